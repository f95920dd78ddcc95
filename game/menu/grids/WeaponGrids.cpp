#include "game/menu/grids/WeaponGrids.h"

#include "game/menu/grids/RowGrid.inl.h"
#include "platform/runtime/ScriptClassBuilder.h"

using Tovrin1::Model::UnlockWeapon;
using Tovrin1::Model::Weapon;
using TavroEngine::Transform;
using namespace GridRows;
using S = GridBase::SortType;

namespace {

int64_t MaxLevelOf(const Weapon& w) { return w.CurrentLimitLevel(); }
int64_t MaxLevelOf(const UnlockWeapon& w) { return w.LimitLevel; }

// The weapon column of the key table, ascending.
template <class W> int32_t WeaponKey(S type, const W& a, const W& b, const IdKey& ia, const IdKey& ib) {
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
    case S::AttackPower:
    case S::AttackElementPhysical:
        return Compare(a.AttackPower, b.AttackPower);
    case S::AttackingSpeed:
        return Compare(a.AttackingSpeed, b.AttackingSpeed);
    case S::NowOrbiumSlot:
        return Compare(a.getNowOrbiumSlot(), b.getNowOrbiumSlot());
    case S::MaxOrbiumSlot:
        return Compare(a.getMaxOrbiumSlot(), b.getMaxOrbiumSlot());
    case S::AttackingCount:
        return Compare(a.AttackingCount, b.AttackingCount);
    case S::TotalAttackPower:
        return Compare(a.getTotalAttackPower(), b.getTotalAttackPower());
    case S::AttackElementNone:
        return Compare(a.AttackElement[0], b.AttackElement[0]);
    default:
        if (type >= S::AttackElementFire && type <= S::AttackElementHoly) {
            const size_t element = size_t(int32_t(type) - int32_t(S::AttackElementPhysical));
            return Compare(a.AttackElement[element], b.AttackElement[element]);
        }
        return CompareId(ia, ib);
    }
}

template <class E> int32_t WeaponKeys(const GridBase::SortInfo& info, const E& l, const E& r) {
    if (int32_t c = Directed(WeaponKey(info.Type1, *l.row, *r.row, l.id, r.id), info.OrderType1); c != 0)
        return c;
    return Directed(WeaponKey(info.Type2, *l.row, *r.row, l.id, r.id), info.OrderType2);
}

} // namespace

template <class Grid>
int32_t OwnedWeaponGrid<Grid>::customSort(const Weapon& lhs, const Weapon& rhs) const {
    return compareEntries(EntryOf<Entry>(&lhs), EntryOf<Entry>(&rhs));
}

template <class Grid> int32_t OwnedWeaponGrid<Grid>::compareEntries(const Entry& l, const Entry& r) const {
    if (static_cast<const Grid*>(this)->favouriteFirst())
        if (int32_t c = MarkedFirst(l.row->Protected, r.row->Protected); c != 0)
            return c;
    if (this->WeaponFilter == GridBase::WeaponFilterType::EnableStrengthen)
        if (int32_t c = MarkedFirst(l.row->EnableStrengthen, r.row->EnableStrengthen); c != 0)
            return c;
    return WeaponKeys(this->sortSettings(), l, r);
}

template <class Grid>
void OwnedWeaponGrid<Grid>::setEnableFilter(const Weapon& data, const Obj<ListItemBase>& listItem) const {
    SetCover(listItem, (static_cast<const Grid*>(this)->favouriteFirst() && !data.Protected) ||
                           (this->WeaponFilter == GridBase::WeaponFilterType::EnableStrengthen && !data.EnableStrengthen));
}

template <class Grid> bool OwnedWeaponGrid<Grid>::makeEntry(const Obj<Transform>& item, Entry& entry) {
    const Weapon* row = RowOf(item, &Grid::IWeapon::WeaponData);
    if (row == nullptr)
        return false;
    entry = EntryOf<Entry>(row);
    return true;
}

template <class Grid> bool OwnedWeaponGrid<Grid>::filterEntry(const Entry& entry, const Obj<Transform>& item) {
    setEnableFilter(*entry.row, ListItemOf(item));
    return false;
}

int32_t UnlockWeaponGrid::customSort(const Obj<Transform>& lhs, const Obj<Transform>& rhs) {
    Logger::info("+++++++++++customSort++++++++++");
    return RowGrid::customSort(lhs, rhs);
}

int32_t UnlockWeaponGrid::customSort(const UnlockWeapon& lhs, const UnlockWeapon& rhs) const {
    return compareEntries(EntryOf<Entry>(&lhs), EntryOf<Entry>(&rhs));
}

int32_t UnlockWeaponGrid::compareEntries(const Entry& l, const Entry& r) const {
    if (WeaponFilter == WeaponFilterType::EnableStrengthen)
        if (int32_t c = MarkedFirst(l.row->IsCreate, r.row->IsCreate); c != 0)
            return c;
    return WeaponKeys(sortSettings(), l, r);
}

void UnlockWeaponGrid::setEnableFilter(const UnlockWeapon& data, const Obj<ListItemBase>& listItem) const {
    SetCover(listItem, WeaponFilter == WeaponFilterType::EnableStrengthen && !data.IsCreate);
}

bool UnlockWeaponGrid::makeEntry(const Obj<Transform>& item, Entry& entry) {
    const UnlockWeapon* row = RowOf(item, &IUnlockWeapon::UnlockWeaponData);
    if (row == nullptr)
        return false;
    entry = EntryOf<Entry>(row);
    return true;
}

bool UnlockWeaponGrid::filterEntry(const Entry& entry, const Obj<Transform>& item) {
    setEnableFilter(*entry.row, ListItemOf(item));
    return false;
}

template class RowGrid<WeaponGrid>;
template class RowGrid<StrengthenWeaponGrid>;
template class RowGrid<ChangeEquipWeaponGrid>;
template class RowGrid<UnlockWeaponGrid>;
template class OwnedWeaponGrid<WeaponGrid>;
template class OwnedWeaponGrid<StrengthenWeaponGrid>;
template class OwnedWeaponGrid<ChangeEquipWeaponGrid>;

TAVRO_REGISTER_SCRIPT_CLASS(WeaponGrid, "", "Tovrin1.dll") { klass.Fields<&WeaponGrid::FavoritePrior>(); }
TAVRO_REGISTER_SCRIPT_CLASS(StrengthenWeaponGrid, "", "Tovrin1.dll") {
    klass.Fields<&StrengthenWeaponGrid::FavoritePrior>();
}
TAVRO_REGISTER_SCRIPT_CLASS(ChangeEquipWeaponGrid, "", "Tovrin1.dll") {
    klass.Fields<&ChangeEquipWeaponGrid::favoritePrior>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UnlockWeaponGrid, "", "Tovrin1.dll") {}
