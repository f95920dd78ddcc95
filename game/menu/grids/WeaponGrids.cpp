/*
 * Turns each weapon row into a small entry, a rank and two sort keys, and orders and greys the
 * cells by those entries. Both row types go through the same key, entry and comparison templates;
 * the grids differ in how entryOf works out the rank. makeEntry reads the row behind a cell,
 * compareEntries orders two entries and filterEntry covers the cell from the same rank, so order
 * and cover agree. The sort settings are read when entries are built and again when they are
 * compared, so they must not change in between.
 */
#include "game/menu/grids/WeaponGrids.h"

#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/RowGrid.inl.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Transform;
using Tovrin1::Model::UnlockWeapon;
using Tovrin1::Model::Weapon;
using namespace GridRows;
using S = GridBase::SortType;

namespace {

// One row type computes its limit level and the other stores it; this pair of overloads lets the
// one WeaponKey template compile for both.
int64_t MaxLevelOf(const Weapon& w) {
    return w.CurrentLimitLevel();
}
int64_t MaxLevelOf(const UnlockWeapon& w) {
    return w.LimitLevel;
}

// The weapon column of the key table: the row's value of `type`, or the fallback (the id).
template <class W> SortKey WeaponKey(S type, const W& w) {
    switch (type) {
    case S::Sort:
        return SortKey::Of(w.Sort);
    case S::Rarity:
        return SortKey::Of(int64_t(w.Rarity));
    case S::Name:
        return SortKey::Of(w.Name);
    case S::Level:
        return SortKey::Of(w.Level);
    case S::MaxLevel:
        return SortKey::Of(MaxLevelOf(w));
    case S::AttackPower:
    case S::AttackElementPhysical:
        return SortKey::Of(w.AttackPower);
    case S::AttackingSpeed:
        return SortKey::Of(w.AttackingSpeed);
    case S::NowOrbiumSlot:
        return SortKey::Of(int64_t(w.getNowOrbiumSlot()));
    case S::MaxOrbiumSlot:
        return SortKey::Of(int64_t(w.getMaxOrbiumSlot()));
    case S::AttackingCount:
        return SortKey::Of(w.AttackingCount);
    case S::TotalAttackPower:
        return SortKey::Of(w.getTotalAttackPower());
    case S::AttackElementNone:
        return SortKey::Of(w.AttackElement[0]);
    default:
        // Relies on the element sort types from Fire to Holy standing together in the enumeration,
        // with nothing else between them: the converted element is used directly as an index into
        // AttackElement.
        if (type >= S::AttackElementFire && type <= S::AttackElementHoly)
            return SortKey::Of(w.AttackElement[size_t(MenuHelper::convertSortTypeToElement(type))]);
        return SortKey();
    }
}

// The entry of a row under the grid's keys, with the first rules' rank.
template <class W> WeaponRowEntry<W> WeaponEntry(const W& row, const GridBase::SortInfo& info, int32_t rank) {
    WeaponRowEntry<W> entry;
    // The entry points at the caller's row and does not copy it, so it is valid only while that
    // row stays in place.
    entry.row = &row;
    entry.id = ReadId(row.Id);
    entry.rank = rank;
    entry.key1 = WeaponKey(info.Type1, row);
    entry.key2 = WeaponKey(info.Type2, row);
    return entry;
}

// Rank first (the first rules), then key 1 and key 2 in their directions.
template <class E> int32_t CompareWeapons(const GridBase::SortInfo& info, const E& l, const E& r) {
    if (l.rank != r.rank)
        return l.rank < r.rank ? -1 : 1;
    // Key 2 counts only when key 1 gives 0. Each key has its own direction, while the rank above
    // has none: descending order never moves the preferred weapons to the end.
    if (int32_t c = Directed(CompareKey(l.key1, r.key1, l.id, r.id), info.OrderType1); c != 0)
        return c;
    return Directed(CompareKey(l.key2, r.key2, l.id, r.id), info.OrderType2);
}

} // namespace

template <class Grid> WeaponGridEntry OwnedWeaponGrid<Grid>::entryOf(const Weapon& row) const {
    // Favourites before the rest, then (with the strengthen filter) strengthenable weapons before the rest.
    const bool favouriteFirst = static_cast<const Grid*>(this)->favouriteFirst();
    const bool strengthenFirst = this->WeaponFilter == GridBase::WeaponFilterType::EnableStrengthen;
    // The weight 2 makes the favourite rule outweigh the strengthen rule. With both on, a
    // strengthenable favourite ranks 0, another favourite 1, a strengthenable non-favourite 2 and
    // the rest 3. With both off every weapon ranks 0.
    const int32_t rank =
        (favouriteFirst && !row.Protected ? 2 : 0) + (strengthenFirst && !row.EnableStrengthen ? 1 : 0);
    return WeaponEntry(row, this->sortSettings(), rank);
}

template <class Grid> int32_t OwnedWeaponGrid<Grid>::customSort(const Weapon& lhs, const Weapon& rhs) const {
    return compareEntries(entryOf(lhs), entryOf(rhs));
}

template <class Grid> int32_t OwnedWeaponGrid<Grid>::compareEntries(const Entry& l, const Entry& r) const {
    return CompareWeapons(this->sortSettings(), l, r);
}

template <class Grid>
void OwnedWeaponGrid<Grid>::setEnableFilter(const Weapon& data, const Obj<ListItemBase>& listItem) const {
    // Any rank but 0 is covered, so with both rules on a favourite that cannot be strengthened
    // (rank 1) is grey although it stands before all non-favourites.
    SetCover(listItem, entryOf(data).rank != 0);
}

template <class Grid> bool OwnedWeaponGrid<Grid>::makeEntry(const Obj<Transform>& item, Entry& entry) const {
    const Weapon* row = RowOf(item, &Grid::IWeapon::WeaponData);
    // A cell without a row gives no entry, and the caller's entry is left untouched.
    if (row == nullptr)
        return false;
    entry = entryOf(*row);
    return true;
}

template <class Grid> bool OwnedWeaponGrid<Grid>::filterEntry(const Entry& entry, const Obj<Transform>& item) {
    SetCover(ListItemOf(item), entry.rank != 0);
    return false;
}

int32_t UnlockWeaponGrid::customSort(const Obj<Transform>& lhs, const Obj<Transform>& rhs) {
    sortStep();
    return RowGrid::customSort(lhs, rhs);
}

void UnlockWeaponGrid::sortStep() const {
    Logger::info("+++++++++++customSort++++++++++");
}

UnlockWeaponGridEntry UnlockWeaponGrid::entryOf(const UnlockWeapon& row) const {
    // With the strengthen filter, the weapons that can be made come first.
    const int32_t rank = WeaponFilter == WeaponFilterType::EnableStrengthen && !row.IsCreate ? 1 : 0;
    return WeaponEntry(row, sortSettings(), rank);
}

int32_t UnlockWeaponGrid::customSort(const UnlockWeapon& lhs, const UnlockWeapon& rhs) const {
    return compareEntries(entryOf(lhs), entryOf(rhs));
}

int32_t UnlockWeaponGrid::compareEntries(const Entry& l, const Entry& r) const {
    return CompareWeapons(sortSettings(), l, r);
}

void UnlockWeaponGrid::setEnableFilter(const UnlockWeapon& data, const Obj<ListItemBase>& listItem) const {
    SetCover(listItem, entryOf(data).rank != 0);
}

bool UnlockWeaponGrid::makeEntry(const Obj<Transform>& item, Entry& entry) const {
    const UnlockWeapon* row = RowOf(item, &IUnlockWeapon::UnlockWeaponData);
    if (row == nullptr)
        return false;
    entry = entryOf(*row);
    return true;
}

bool UnlockWeaponGrid::filterEntry(const Entry& entry, const Obj<Transform>& item) {
    SetCover(ListItemOf(item), entry.rank != 0);
    return false;
}

// The template bodies live in this source file and the header declares these instantiations
// extern, so a new grid needs its lines in both places or it will not link.
template class RowGrid<WeaponGrid>;
template class RowGrid<StrengthenWeaponGrid>;
template class RowGrid<ChangeEquipWeaponGrid>;
template class RowGrid<UnlockWeaponGrid>;
template class OwnedWeaponGrid<WeaponGrid>;
template class OwnedWeaponGrid<StrengthenWeaponGrid>;
template class OwnedWeaponGrid<ChangeEquipWeaponGrid>;

TAVRO_REGISTER_SCRIPT_CLASS(WeaponGrid, "", "Tovrin1.dll") {
    klass.Fields<&WeaponGrid::FavoritePrior>();
}
TAVRO_REGISTER_SCRIPT_CLASS(StrengthenWeaponGrid, "", "Tovrin1.dll") {
    klass.Fields<&StrengthenWeaponGrid::FavoritePrior>();
}
// This grid spells its flag with a small f, unlike the other two; favouriteFirst() hides the
// difference from the shared template.
TAVRO_REGISTER_SCRIPT_CLASS(ChangeEquipWeaponGrid, "", "Tovrin1.dll") {
    klass.Fields<&ChangeEquipWeaponGrid::favoritePrior>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UnlockWeaponGrid, "", "Tovrin1.dll") {}
