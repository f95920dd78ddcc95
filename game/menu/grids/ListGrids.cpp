/*
 * Supplies what RowGrid needs to order and hide the items of three lists: makeEntry reads an
 * item's row pointers into an Entry, compareEntries orders two entries, and filterEntry says
 * whether an item is hidden. Entries are built afresh for a sort and for a filter call, so a
 * changed row is picked up at the next one. The friend and gift orders branch on the inherited
 * Type, while the equipment order ignores it. A comparison of 0 leaves neighbours as they stand,
 * because the exchange sort swaps only on a positive result.
 */
#include "game/menu/grids/ListGrids.h"

#include "game/menu/grids/RowGrid.inl.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Transform;
using namespace GridRows;
using S = GridBase::SortType;
using Tovrin1::Model::Gift;

bool FriendGrid::makeEntry(const Obj<Transform>& item, Entry& entry) {
    entry.row = RowOf(item, &IFriend::FriendData);
    return entry.row != nullptr;
}

// Both rows must be non-null: RowGrid calls this only after makeEntry returned true for both
// entries.
int32_t FriendGrid::compareEntries(const Entry& l, const Entry& r) const {
    const Tovrin1::Model::Friend& a = *l.row;
    const Tovrin1::Model::Friend& b = *r.row;
    switch (Type) {
    case S::Login: // later first
        return Compare(b.UpdateDate().Ticks(), a.UpdateDate().Ticks());
    // Swapped arguments put the newest first: ticks 200 on the left against 100 on the right give
    // Compare(100, 200) = -1, so the left stays ahead.
    case S::Entry:
    case S::None:
        return Compare(b.CreationDate().Ticks(), a.CreationDate().Ticks());
    case S::Name:
        return CompareText(a.Name, b.Name);
    case S::Level:
        return Compare(a.Level, b.Level);
    default:
        return 0;
    }
}

namespace {

// One key of the gift table over two rows of one kind.
int32_t CompareGifts(S type, const Gift& a, const Gift& b) {
    switch (type) {
    case S::Rarity: // higher first
        return Compare(int64_t(b.Rarity), int64_t(a.Rarity));
    case S::Count:
        return Compare(a.Count, b.Count);
    case S::ItemType:
        return Compare(int64_t(a.ItemType), int64_t(b.ItemType));
    // Earlier first, in whole seconds: 25000000 against 20000000 ticks differ by half a second,
    // which divides to 0 and counts as a tie.
    case S::LimitedTime:
        return CompareSeconds(a.LimitedTime.Ticks(), b.LimitedTime.Ticks());
    // Any other key falls back to the id, read as a number so that 9 precedes 10. The ids are
    // parsed at each comparison, since this Entry keeps no IdKey.
    default:
        return CompareId(ReadId(a.Id), ReadId(b.Id));
    }
}

} // namespace

bool GiftGrid::makeEntry(const Obj<Transform>& item, Entry& entry) {
    IGift* source = FindInterface<IGift>(item);
    if (source == nullptr)
        return false;
    entry.gift = source->GiftData();
    entry.received = source->ReceivedGiftData();
    return entry.gift != nullptr || entry.received != nullptr;
}

int32_t GiftGrid::compareEntries(const Entry& l, const Entry& r) const {
    // A waiting gift and a received one do not compare: the pair keeps its order.
    if (l.gift != nullptr && r.gift != nullptr)
        return CompareGifts(Type, *l.gift, *r.gift);
    // Reached when at least one side has no waiting gift. An item carrying both rows can therefore
    // still be compared with one that has only a received row.
    if (l.received != nullptr && r.received != nullptr)
        return CompareGifts(Type, *l.received, *r.received);
    return 0;
}

bool GiftGrid::filterEntry(const Entry& entry, const Obj<Transform>&) {
    // When gift is null, received cannot be, because makeEntry rejects an item with neither.
    const GameEnum::Item kind = entry.gift != nullptr ? entry.gift->ItemType : entry.received->ItemType;
    const int32_t filter = int32_t(ItemFilter);
    if (ItemFilter == ItemFilterType::Material)
        return kind != GameEnum::Item::Material && kind != GameEnum::Item::Consume;
    // These filter values sit one below the item kind they show, so filter n keeps only kind n +
    // 1. Renumbering either enumeration, or inserting a value between Kor and Icon, changes what
    // is shown.
    if ((filter >= int32_t(ItemFilterType::Kor) && filter <= int32_t(ItemFilterType::Icon)) ||
        ItemFilter == ItemFilterType::Supporter)
        return int32_t(kind) != filter + 1;
    return false; // None and stray values show everything
}

bool CustomEquipmentGrid::makeEntry(const Obj<Transform>& item, Entry& entry) {
    entry.row = RowOf(item, &ICustomEquipment::CustomEquipmentData);
    return entry.row != nullptr;
}

int32_t CustomEquipmentGrid::compareEntries(const Entry& l, const Entry& r) const {
    // Higher customisation kind first, then higher item kind.
    if (int32_t c = Compare(int64_t(r.row->CustomType), int64_t(l.row->CustomType)); c != 0)
        return c;
    // Decides only between equal customisation kinds; a tie here too returns 0 and the pair keeps
    // its order.
    return Compare(int64_t(r.row->ItemType), int64_t(l.row->ItemType));
}

template class RowGrid<FriendGrid>;
template class RowGrid<GiftGrid>;
template class RowGrid<CustomEquipmentGrid>;

TAVRO_REGISTER_SCRIPT_CLASS(FriendGrid, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(GiftGrid, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(CustomEquipmentGrid, "", "Tovrin1.dll") {}
