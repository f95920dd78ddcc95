/*
 * Moves orbium between four slots and a list as a small state machine. reset comes first, then
 * fill, then the taps: Status says whether SelectNumber is a slot or a list index, and the next
 * tap either completes the move or drops the choice. Both tap methods place list entries through
 * placeEntry, which keeps slot and list in step, and each move returns an OrbiumMove telling the
 * caller what to redraw.
 */
#include "game/custom/WeaponOrbiumWork.h"

using Tovrin1::Model::Orbium;
using Tovrin1::Model::Weapon;

namespace Tovrin1::Custom {

namespace {
using Kind = OrbiumMove::Kind;
using ListChange = OrbiumMove::ListChange;
using Sound = OrbiumMoveSound;
} // namespace

Orbium WeaponOrbiumWork::Empty() {
    Orbium o;
    o.Id = std::string(Orbium::EmptyOrbiumId);
    return o;
}

bool WeaponOrbiumWork::PluralMarkOf(const Orbium& o, const std::vector<const Orbium*>* slots, bool previous) {
    if (!o.IsImpossiblePluralEquip)
        return false;
    if (slots == nullptr)
        return previous;
    // The OrbiumId test keeps slots without one from counting as a kind.
    for (const Orbium* e : *slots)
        if (e != nullptr && e->OrbiumId && o.isSameKindOrbium(*e))
            return true;
    return false;
}

void WeaponOrbiumWork::reset(int32_t unlockSlots) {
    Slots.fill(Empty());
    List.clear();
    // SelectNumber may keep its old value, because it is read only while Status is Equip or List.
    Status = OrbiumSelectedStatus::None;
    IsChanged = false;
    UnlockSlots = unlockSlots;
}

// Slots that no row matches are left as they were, so reset has to run before this. `sortedRows`
// must not be this object's own List, which is cleared first. With slots naming 7 and 9 and rows
// 3, 7, 9, 12, the list becomes 3, 12, or 12, 3 when 12 is the tutorial's.
void WeaponOrbiumWork::fill(const Weapon& weapon, const std::vector<Orbium>& sortedRows,
                            const std::optional<std::string>& tutorialOrbiumId) {
    List.clear();
    const NString* const equipped[kSlots] = {&weapon.EquippedOrbiumId1, &weapon.EquippedOrbiumId2,
                                             &weapon.EquippedOrbiumId3, &weapon.EquippedOrbiumId4};
    std::vector<const Orbium*> rest;
    for (const Orbium& row : sortedRows) {
        bool placed = false;
        for (int32_t i = 0; i < kSlots && !placed; ++i)
            if (row.Id.value_or("") == equipped[i]->value_or("")) {
                Slots[size_t(i)] = row;
                placed = true;
            }
        if (!placed)
            rest.push_back(&row);
    }
    const Orbium* first = nullptr;
    if (tutorialOrbiumId)
        for (const Orbium* row : rest)
            if (row->Id == tutorialOrbiumId) {
                first = row;
                List.push_back(*row);
                break;
            }
    for (const Orbium* row : rest)
        if (row != first)
            List.push_back(*row);
}

// Both indices must be in range; the callers check them. An exchange keeps the list's length and
// every order. Placing entry 1 of A, B, C into an empty slot leaves A, C, so C moves from order 2
// to 1.
ListChange WeaponOrbiumWork::placeEntry(int32_t order, int32_t slot) {
    Orbium former = Slots[size_t(slot)];
    Slots[size_t(slot)] = List[size_t(order)];
    if (HasAsset(former)) {
        List[size_t(order)] = std::move(former);
        return ListChange::Replaced;
    }
    List.erase(List.begin() + order);
    return ListChange::Removed;
}

OrbiumMove WeaponOrbiumWork::tapSlot(int32_t n) {
    // A slot past the highest released one has its button off.
    if (n < 0 || n >= kSlots || n >= UnlockSlots)
        return {};
    switch (Status) {
    case OrbiumSelectedStatus::None:
        Status = OrbiumSelectedStatus::Equip;
        SelectNumber = n;
        return {Kind::SlotSelected, Sound::Select};
    case OrbiumSelectedStatus::Equip: {
        Status = OrbiumSelectedStatus::None;
        if (n == SelectNumber)
            return {Kind::Deselected, Sound::Release};
        // Read before the swap, as the sound depends on what the first chosen slot held, not on
        // the slot tapped second.
        const bool held = Filled(Slots[size_t(SelectNumber)]);
        std::swap(Slots[size_t(n)], Slots[size_t(SelectNumber)]);
        IsChanged = true;
        return {Kind::Swapped, held ? Sound::Exchange : Sound::Release};
    }
    case OrbiumSelectedStatus::List: {
        if (SelectNumber < 0 || size_t(SelectNumber) >= List.size())
            return {};
        // IsChanged is already true here, and the plural rule already tested against all four
        // slots, by the tapListItem call that chose this entry.
        const int32_t order = SelectNumber;
        Status = OrbiumSelectedStatus::None;
        return {Kind::PlacedFromList, Sound::None, placeEntry(order, n), order};
    }
    }
    return {};
}

bool WeaponOrbiumWork::pluralRefused(const Orbium& o) const {
    if (!o.IsImpossiblePluralEquip)
        return false;
    for (int32_t j = 0; j < kSlots; ++j) {
        // The chosen slot is the one about to be replaced: its own kind does not count.
        if (Status == OrbiumSelectedStatus::Equip && j == SelectNumber)
            continue;
        if (Filled(Slots[size_t(j)]) && o.isSameKindOrbium(Slots[size_t(j)]))
            return true;
    }
    return false;
}

OrbiumMove WeaponOrbiumWork::tapListItem(int32_t order) {
    IsChanged = true;
    if (order < 0 || size_t(order) >= List.size())
        return {};
    // Tested ahead of the switch, so a refusal leaves Status and SelectNumber as they were and an
    // earlier choice stands.
    if (pluralRefused(List[size_t(order)]))
        return {Kind::Refused, Sound::None, ListChange::None, order};
    switch (Status) {
    case OrbiumSelectedStatus::None:
        Status = OrbiumSelectedStatus::List;
        SelectNumber = order;
        return {Kind::ListSelected};
    case OrbiumSelectedStatus::Equip: {
        Status = OrbiumSelectedStatus::None;
        return {Kind::PlacedFromList, Sound::Equip, placeEntry(order, SelectNumber), order};
    }
    case OrbiumSelectedStatus::List:
        // The quick equip: the first released slot without an orbium; with none the entry stays chosen.
        for (int32_t j = 0; j < UnlockSlots && j < kSlots; ++j)
            if (!HasAsset(Slots[size_t(j)])) {
                Status = OrbiumSelectedStatus::None;
                return {Kind::PlacedFromList, Sound::None, placeEntry(order, j), order};
            }
        return {};
    }
    return {};
}

OrbiumMove WeaponOrbiumWork::remove() {
    if (Status != OrbiumSelectedStatus::Equip || !Filled(Slots[size_t(SelectNumber)]))
        return {};
    // The orbium is copied to the list before its slot is overwritten. With 5 entries before, it
    // gets order 5.
    List.push_back(Slots[size_t(SelectNumber)]);
    Slots[size_t(SelectNumber)] = Empty();
    Status = OrbiumSelectedStatus::None;
    IsChanged = true;
    return {Kind::Removed, Sound::None, ListChange::Added, int32_t(List.size()) - 1};
}

bool WeaponOrbiumWork::cancel() {
    if (Status == OrbiumSelectedStatus::None)
        return false;
    Status = OrbiumSelectedStatus::None;
    return true;
}

// With no slot chosen this gives all four. The pointers lead into Slots, so they show later moves
// and must not outlive this object.
std::vector<const Orbium*> WeaponOrbiumWork::otherSlots() const {
    std::vector<const Orbium*> slots;
    for (int32_t j = 0; j < kSlots; ++j)
        if (!(Status == OrbiumSelectedStatus::Equip && j == SelectNumber))
            slots.push_back(&Slots[size_t(j)]);
    return slots;
}

// Empty slots are included, so the result has four entries and an entry's position is its slot
// number.
std::vector<const Orbium*> WeaponOrbiumWork::equipList() const {
    std::vector<const Orbium*> slots;
    for (const Orbium& o : Slots)
        slots.push_back(&o);
    return slots;
}

} // namespace Tovrin1::Custom
