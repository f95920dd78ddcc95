#pragma once

// The supporter grid: key 1 and key 2 of SortInfoData over the supporters (names localised; "recently used" puts the
// supporter that went out last first when ascending; every other key falls back to the sortie time, earlier first).
// It neither hides nor greys out. Main thread only.

#include "game/data/model/StoreRows.h"
#include "game/menu/grids/RowGrid.h"

class SupporterGrid : public RowGrid<SupporterGrid> {
    TAVRO_SCRIPT_CLASS(SupporterGrid, GridBase)
public:
    class ISupporter {
    public:
        virtual ~ISupporter() = default;
        virtual const Tovrin1::Model::Supporter* SupporterData() const = 0;
        virtual System::String SupporterName() const = 0;
    };
    struct Entry {
        const Tovrin1::Model::Supporter* row = nullptr;
        System::String localName;
    };

    using RowGrid::customSort;
    int32_t customSort(const Tovrin1::Model::Supporter& lhs, const Tovrin1::Model::Supporter& rhs) const;

    static bool makeEntry(const Obj<TavroEngine::Transform>& item, Entry& entry);
    int32_t compareEntries(const Entry& l, const Entry& r) const;
    bool filterEntry(const Entry&, const Obj<TavroEngine::Transform>&) { return false; }
};

extern template class RowGrid<SupporterGrid>;
