/*
 * Compares bikes for two grids and sets the cover on their cells, for owned and unlockable records
 * alike. Both ways into a comparison, from bare records or from prepared entries, end in the same
 * entry comparison: the filter's marks first, then the two sort keys. The cover tests read the
 * same flags as the mark comparisons, so a change to one usually needs the other changed too.
 */
#include "game/menu/grids/BikeGrids.h"

#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/RowGrid.inl.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Transform;
using Tovrin1::Model::Bike;
using Tovrin1::Model::UnlockBike;
using namespace GridRows;
using S = GridBase::SortType;

namespace {

// Overloaded so that the shared key template can read the maximum level from either record:
// computed for one, stored in the other.
int64_t MaxLevelOf(const Bike& b) {
    return b.CurrentLimitLevel();
}
int64_t MaxLevelOf(const UnlockBike& b) {
    return b.MaxLevel;
}

// The bike column of the key table, ascending.
template <class B> int32_t BikeKey(S type, const B& a, const B& b, const IdKey& ia, const IdKey& ib) {
    switch (type) {
    case S::Sort:
        return CompareText(a.Sort, b.Sort);
    case S::Rarity:
        return Compare(int64_t(a.Rarity), int64_t(b.Rarity));
    case S::Name:
        return CompareText(a.Name, b.Name);
    case S::Level:
        return Compare(a.Level, b.Level);
    case S::MaxLevel:
        return Compare(MaxLevelOf(a), MaxLevelOf(b));
    case S::HitPoint:
        return Compare(a.HitPoint, b.HitPoint);
    case S::Handling:
        return Compare(a.Handling, b.Handling);
    case S::Acceleration:
        return Compare(a.Acceleration, b.Acceleration);
    case S::Defence:
    case S::DefenceElementPhysical:
        return Compare(a.Defence, b.Defence);
    case S::DefenceElementNone:
        return Compare(a.DefenceElement[0], b.DefenceElement[0]);
    default:
        // Relies on the enum keeping Fire to Holy contiguous. None and Physical are taken above,
        // Physical from the plain `Defence` value and not from the element array.
        if (type >= S::DefenceElementFire && type <= S::DefenceElementHoly) {
            const size_t element = size_t(MenuHelper::convertSortTypeToElement(type));
            return Compare(a.DefenceElement[element], b.DefenceElement[element]);
        }
        // A sort type without a bike column falls back to the id.
        return CompareId(ia, ib);
    }
}

// The second key is read only on a tie, and each key has its own direction: with Rarity then
// Level, rarities 4 and 3 settle it, while 4 and 4 leave it to the levels.
template <class E> int32_t BikeKeys(const GridBase::SortInfo& info, const E& l, const E& r) {
    if (int32_t c = Directed(BikeKey(info.Type1, *l.row, *r.row, l.id, r.id), info.OrderType1); c != 0)
        return c;
    return Directed(BikeKey(info.Type2, *l.row, *r.row, l.id, r.id), info.OrderType2);
}

} // namespace

int32_t BikeGrid::customSort(const Bike& lhs, const Bike& rhs) const {
    return compareEntries(EntryOf<Entry>(&lhs), EntryOf<Entry>(&rhs));
}

// The marks skip `Directed`, so reversing the sort order does not reverse them. With both filters
// on, a difference in `Protected` decides before `EnableStrengthen` is looked at.
int32_t BikeGrid::compareEntries(const Entry& l, const Entry& r) const {
    if (FavoritePrior)
        if (int32_t c = MarkedFirst(l.row->Protected, r.row->Protected); c != 0)
            return c;
    if (BikeFilter == BikeFilterType::IsStrengthen)
        if (int32_t c = MarkedFirst(l.row->EnableStrengthen, r.row->EnableStrengthen); c != 0)
            return c;
    return BikeKeys(sortSettings(), l, r);
}

// Either failed condition is enough: with both filters on, a protected bike that cannot be
// strengthened is still covered.
void BikeGrid::setEnableFilter(const Bike& data, const Obj<ListItemBase>& listItem) const {
    SetCover(listItem, (FavoritePrior && !data.Protected) ||
                           (BikeFilter == BikeFilterType::IsStrengthen && !data.EnableStrengthen));
}

// False when the item yields no record; `entry` is then left as it was.
bool BikeGrid::makeEntry(const Obj<Transform>& item, Entry& entry) {
    const Bike* row = RowOf(item, &IBike::BikeData);
    if (row == nullptr)
        return false;
    entry = EntryOf<Entry>(row);
    return true;
}

// The result is false whether or not the cell was covered.
bool BikeGrid::filterEntry(const Entry& entry, const Obj<Transform>& item) {
    setEnableFilter(*entry.row, ListItemOf(item));
    return false;
}

int32_t UnlockBikeGrid::customSort(const UnlockBike& lhs, const UnlockBike& rhs) const {
    return compareEntries(EntryOf<Entry>(&lhs), EntryOf<Entry>(&rhs));
}

int32_t UnlockBikeGrid::compareEntries(const Entry& l, const Entry& r) const {
    if (BikeFilter == BikeFilterType::IsCreate)
        if (int32_t c = MarkedFirst(l.row->IsCreate, r.row->IsCreate); c != 0)
            return c;
    return BikeKeys(sortSettings(), l, r);
}

void UnlockBikeGrid::setEnableFilter(const UnlockBike& data, const Obj<ListItemBase>& listItem) const {
    SetCover(listItem, BikeFilter == BikeFilterType::IsCreate && !data.IsCreate);
}

bool UnlockBikeGrid::makeEntry(const Obj<Transform>& item, Entry& entry) {
    const UnlockBike* row = RowOf(item, &IUnlockBike::UnlockBikeData);
    if (row == nullptr)
        return false;
    entry = EntryOf<Entry>(row);
    return true;
}

bool UnlockBikeGrid::filterEntry(const Entry& entry, const Obj<Transform>& item) {
    setEnableFilter(*entry.row, ListItemOf(item));
    return false;
}

// The template's bodies come from the `.inl.h`, so these lines instantiate them here for both
// grids.
template class RowGrid<BikeGrid>;
template class RowGrid<UnlockBikeGrid>;

TAVRO_REGISTER_SCRIPT_CLASS(BikeGrid, "", "Tovrin1.dll") {
    klass.Fields<&BikeGrid::FavoritePrior>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UnlockBikeGrid, "", "Tovrin1.dll") {}
