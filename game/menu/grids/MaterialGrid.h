#pragma once

// The material grid (owned items: materials, tickets, veyl stones). It hides the items of other material kinds and,
// with the possession filter, the items the player has none of; with that filter items in stock also come first.
// Then key 1 and key 2 of SortInfoData (names compared as the player reads them, localised). It never greys an item
// out. Main thread only.

#include "game/data/model/Item.h"
#include "game/menu/grids/RowGrid.h"

class ListItemBase;

class MaterialGrid : public RowGrid<MaterialGrid> {
    TAVRO_SCRIPT_CLASS(MaterialGrid, GridBase)
public:
    class IMaterial {
    public:
        virtual ~IMaterial() = default;
        virtual const Tovrin1::Model::Item* MaterialData() const = 0;
    };
    struct Entry {
        const Tovrin1::Model::Item* row = nullptr;
        GridRows::IdKey id;
        System::String localName; // Localization.Get of the name, read once
    };

    using RowGrid::customSort;
    int32_t customSort(const Tovrin1::Model::Item& lhs, const Tovrin1::Model::Item& rhs) const;
    // Switches the cover off: this grid hides instead of greying out.
    void setEnableFilter(const Tovrin1::Model::Item& data, const Obj<ListItemBase>& listItem) const;

    static bool makeEntry(const Obj<TavroEngine::Transform>& item, Entry& entry);
    int32_t compareEntries(const Entry& l, const Entry& r) const;
    bool filterEntry(const Entry& entry, const Obj<TavroEngine::Transform>& item);
};

extern template class RowGrid<MaterialGrid>;
