/*
 * Implements one ordering and greying body for two orbium grids, which differ only in their row
 * interface, their favourite flag and kLimitKeys. RowGrid calls makeEntry to read a row and its
 * id, then compareEntries while sorting or filterEntry while filtering. The favourite and evolve
 * rules appear both in compareEntries and in setEnableFilter, and the two must agree so that the
 * items sorted behind are the ones greyed out. The concrete grid is reached by static_cast, so
 * favouriteFirst() needs no virtual call.
 */
#include "game/menu/grids/OrbiumGrids.h"

#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/RowGrid.inl.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Transform;
using Tovrin1::Model::Orbium;
using namespace GridRows;
using S = GridBase::SortType;

namespace {

// One key of the orbium column, in the asked direction.
int32_t OrbiumKey(S type, const OrbiumGridEntry& l, const OrbiumGridEntry& r, GridBase::OrderType order,
                  bool limitKeys) {
    const Orbium& a = *l.row;
    const Orbium& b = *r.row;
    // The cases leave an ascending result here, and Directed applies the order once at the end.
    int32_t c;
    switch (type) {
    case S::Sort:
        c = CompareText(a.Sort, b.Sort);
        break;
    case S::Rarity:
        c = Compare(int64_t(a.Rarity), int64_t(b.Rarity));
        break;
    case S::Name:
        c = CompareText(a.Name, b.Name);
        break;
    case S::Level:
        c = Compare(a.Level, b.Level);
        break;
    case S::MaxLevel:
        // A grid without the limit keys treats this type as an unknown one and orders by id, still
        // in the asked direction.
        c = limitKeys ? Compare(a.MaxLevel, b.MaxLevel) : CompareId(l.id, r.id);
        break;
    case S::Category:
        c = Compare(int64_t(a.EffectType), int64_t(b.EffectType));
        break;
    case S::Price:
        c = Compare(a.SellPrice, b.SellPrice);
        break;
    case S::EffectValue:
        c = Compare(a.EffectValue(), b.EffectValue());
        break;
    case S::Element:
        c = Compare(int64_t(a.Element()), int64_t(b.Element()));
        break;
    case S::Charge:
        c = limitKeys ? Compare(a.RecoveryTime, b.RecoveryTime) : CompareId(l.id, r.id);
        break;
    default:
        // The range check comes before the conversion, whose result indexes AttackElement. The
        // early return skips Directed on purpose: under Descending a -1 would turn into 1 and put
        // orbium without an attack effect first.
        if (type >= S::AttackElementFire && type <= S::AttackElementNone) {
            // Attack effects first whatever the direction.
            if (int32_t first = MarkedFirst(a.isAttackEffectType(), b.isAttackEffectType()); first != 0)
                return first;
            const size_t element = size_t(MenuHelper::convertSortTypeToElement(type));
            c = Compare(a.AttackElement[element], b.AttackElement[element]);
        } else {
            c = CompareId(l.id, r.id);
        }
        break;
    }
    return Directed(c, order);
}

} // namespace

template <class Grid> int32_t OwnedOrbiumGrid<Grid>::customSort(const Orbium& lhs, const Orbium& rhs) const {
    return compareEntries(EntryOf<Entry>(&lhs), EntryOf<Entry>(&rhs));
}

template <class Grid> int32_t OwnedOrbiumGrid<Grid>::compareEntries(const Entry& l, const Entry& r) const {
    // Each rule returns only when the marks differ; two favourites, or two orbium that are not, go
    // on to the next rule.
    if (static_cast<const Grid*>(this)->favouriteFirst())
        if (int32_t c = MarkedFirst(l.row->Protected, r.row->Protected); c != 0)
            return c;
    if (this->OrbiumFilter == GridBase::OrbiumFilterType::IsEvolve)
        if (int32_t c = MarkedFirst(l.row->IsEvolve, r.row->IsEvolve); c != 0)
            return c;
    const GridBase::SortInfo& info = this->sortSettings();
    // Key 2 breaks ties of key 1: at equal levels, rarity 3 against 5 under Descending gives 1,
    // and the 5 comes first.
    if (int32_t c = OrbiumKey(info.Type1, l, r, info.OrderType1, Grid::kLimitKeys); c != 0)
        return c;
    return OrbiumKey(info.Type2, l, r, info.OrderType2, Grid::kLimitKeys);
}

template <class Grid>
void OwnedOrbiumGrid<Grid>::setEnableFilter(const Orbium& data, const Obj<ListItemBase>& listItem) const {
    // With both rules on, an orbium needs both marks to stay uncovered. With both off this passes
    // false, which takes away a cover left by an earlier filter.
    SetCover(listItem, (static_cast<const Grid*>(this)->favouriteFirst() && !data.Protected) ||
                           (this->OrbiumFilter == GridBase::OrbiumFilterType::IsEvolve && !data.IsEvolve));
}

template <class Grid> bool OwnedOrbiumGrid<Grid>::makeEntry(const Obj<Transform>& item, Entry& entry) {
    const Orbium* row = RowOf(item, &Grid::IOrbium::OrbiumData);
    if (row == nullptr)
        return false;
    entry = EntryOf<Entry>(row);
    return true;
}

// Used for its side effect: the filter pass refreshes the cover of each item that has a row, and
// the false result keeps the item visible.
template <class Grid> bool OwnedOrbiumGrid<Grid>::filterEntry(const Entry& entry, const Obj<Transform>& item) {
    setEnableFilter(*entry.row, ListItemOf(item));
    return false;
}

// The header declares these instantiations extern, so the template bodies defined above are
// emitted here for the other sources to link against.
template class RowGrid<OrbiumGrid>;
template class RowGrid<ChangeWeaponOrbiumGrid>;
template class OwnedOrbiumGrid<OrbiumGrid>;
template class OwnedOrbiumGrid<ChangeWeaponOrbiumGrid>;

TAVRO_REGISTER_SCRIPT_CLASS(OrbiumGrid, "", "Tovrin1.dll") {
    klass.Fields<&OrbiumGrid::FavoritePrior>();
}
// This flag's name differs in case from OrbiumGrid's; the shared body reads both through
// favouriteFirst().
TAVRO_REGISTER_SCRIPT_CLASS(ChangeWeaponOrbiumGrid, "", "Tovrin1.dll") {
    klass.Fields<&ChangeWeaponOrbiumGrid::favoritePrior>();
}
