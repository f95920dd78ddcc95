#pragma once

// The orbium grids: owned orbium (OrbiumGrid) and the orbium list of a weapon's slot change (ChangeWeaponOrbiumGrid,
// which has no maximum-level and charge keys). Order: favourites first (when asked), then evolvable orbium (with the
// evolve filter), then key 1 and key 2 of SortInfoData; for the attack-element keys an orbium with an attack effect
// comes before one without, in either direction. No item is hidden; the items the first rules put behind the others
// are greyed out. Main thread only.

#include "game/data/model/OrbiumRows.h"
#include "game/menu/grids/RowGrid.h"

class ListItemBase;

struct OrbiumGridEntry {
    const Tovrin1::Model::Orbium* row = nullptr;
    GridRows::IdKey id;
};

// The body of both orbium grids; `Grid` names its row interface IOrbium, answers favouriteFirst() and says whether
// it has the maximum-level and charge keys (kLimitKeys).
template <class Grid> class OwnedOrbiumGrid : public RowGrid<Grid> {
public:
    using Entry = OrbiumGridEntry;

    using RowGrid<Grid>::customSort;
    int32_t customSort(const Tovrin1::Model::Orbium& lhs, const Tovrin1::Model::Orbium& rhs) const;
    void setEnableFilter(const Tovrin1::Model::Orbium& data, const Obj<ListItemBase>& listItem) const;

    static bool makeEntry(const Obj<TavroEngine::Transform>& item, Entry& entry);
    int32_t compareEntries(const Entry& l, const Entry& r) const;
    bool filterEntry(const Entry& entry, const Obj<TavroEngine::Transform>& item);
};

class OrbiumGrid : public OwnedOrbiumGrid<OrbiumGrid> {
    TAVRO_SCRIPT_CLASS(OrbiumGrid, GridBase)
public:
    class IOrbium {
    public:
        virtual ~IOrbium() = default;
        virtual const Tovrin1::Model::Orbium* OrbiumData() const = 0;
    };
    static constexpr bool kLimitKeys = true;

    bool FavoritePrior = false;
    bool get_FavoritePrior() const { return FavoritePrior; }
    void set_FavoritePrior(bool value) { FavoritePrior = value; }
    bool favouriteFirst() const { return FavoritePrior; }
};

class ChangeWeaponOrbiumGrid : public OwnedOrbiumGrid<ChangeWeaponOrbiumGrid> {
    TAVRO_SCRIPT_CLASS(ChangeWeaponOrbiumGrid, GridBase)
public:
    class IOrbium {
    public:
        virtual ~IOrbium() = default;
        virtual const Tovrin1::Model::Orbium* OrbiumData() const = 0;
    };
    static constexpr bool kLimitKeys = false;

    bool favoritePrior = false;
    bool favouriteFirst() const { return favoritePrior; }
};

extern template class OwnedOrbiumGrid<OrbiumGrid>;
extern template class OwnedOrbiumGrid<ChangeWeaponOrbiumGrid>;
extern template class RowGrid<OrbiumGrid>;
extern template class RowGrid<ChangeWeaponOrbiumGrid>;
