#pragma once

// The bike grids: owned bikes (BikeGrid) and the bikes that can be made (UnlockBikeGrid). Order: favourites first
// (owned bikes, when asked), then the items the filter prefers (strengthenable bikes, or makeable ones), then key 1
// and key 2 of SortInfoData; ties keep child order. No item is hidden; the items the first rules put behind the
// others are greyed out. Main thread only.

#include "game/data/model/BikeRows.h"
#include "game/menu/grids/RowGrid.h"

class ListItemBase;

class BikeGrid : public RowGrid<BikeGrid> {
    TAVRO_SCRIPT_CLASS(BikeGrid, GridBase)
public:
    class IBike {
    public:
        virtual ~IBike() = default;
        virtual const Tovrin1::Model::Bike* BikeData() const = 0;
    };
    struct Entry {
        const Tovrin1::Model::Bike* row = nullptr;
        GridRows::IdKey id;
    };

    bool FavoritePrior = false;
    bool get_FavoritePrior() const { return FavoritePrior; }
    void set_FavoritePrior(bool value) { FavoritePrior = value; }

    using RowGrid::customSort;
    int32_t customSort(const Tovrin1::Model::Bike& lhs, const Tovrin1::Model::Bike& rhs) const;
    void setEnableFilter(const Tovrin1::Model::Bike& data, const Obj<ListItemBase>& listItem) const;

    static bool makeEntry(const Obj<TavroEngine::Transform>& item, Entry& entry);
    int32_t compareEntries(const Entry& l, const Entry& r) const;
    bool filterEntry(const Entry& entry, const Obj<TavroEngine::Transform>& item);
};

class UnlockBikeGrid : public RowGrid<UnlockBikeGrid> {
    TAVRO_SCRIPT_CLASS(UnlockBikeGrid, GridBase)
public:
    class IUnlockBike {
    public:
        virtual ~IUnlockBike() = default;
        virtual const Tovrin1::Model::UnlockBike* UnlockBikeData() const = 0;
    };
    struct Entry {
        const Tovrin1::Model::UnlockBike* row = nullptr;
        GridRows::IdKey id;
    };

    using RowGrid::customSort;
    int32_t customSort(const Tovrin1::Model::UnlockBike& lhs, const Tovrin1::Model::UnlockBike& rhs) const;
    void setEnableFilter(const Tovrin1::Model::UnlockBike& data, const Obj<ListItemBase>& listItem) const;

    static bool makeEntry(const Obj<TavroEngine::Transform>& item, Entry& entry);
    int32_t compareEntries(const Entry& l, const Entry& r) const;
    bool filterEntry(const Entry& entry, const Obj<TavroEngine::Transform>& item);
};

extern template class RowGrid<BikeGrid>;
extern template class RowGrid<UnlockBikeGrid>;
