#pragma once

// The shared body of the concrete item grids. A grid reads each item through the row interface its list items
// implement; reading that row means searching the item's behaviours, so the grid's sort reads every item's row once,
// runs the kit list's neighbour-exchange sort over those rows and puts the list into that order. The result is the
// order the kit's own sort through customSort(Transform, Transform) gives (the comparison is the same function of the
// rows), at the cost of the row comparisons alone, which keeps a list of a thousand items cheap to re-sort.
//
// `Grid` (the concrete class, which derives from RowGrid<Grid>) supplies:
//   struct Entry;                                           what one item's comparison needs, read once
//   bool makeEntry(const Obj<Transform>&, Entry&) const;     false for an item without a row (may be static)
//   int32_t compareEntries(const Entry&, const Entry&) const;
//   bool filterEntry(const Entry&, const Obj<Transform>&);   the item's pass: true hides it
// An item without a row is a screen's mistake: it is logged, never hidden, and sorts after every item with one.
// The member bodies are in RowGrid.inl.h, instantiated once in the grid's source. Main thread only.

#include <optional>
#include <string>

#include "game/menu/grids/GridBase.h"

namespace GridRows {
// An id read once as a 64-bit decimal integer (the rows' fallback key). An id that is not one (the server never sends
// such) orders after every numeric id, by its text.
struct IdKey {
    int64_t value = 0;
    bool number = false;
    const std::optional<std::string>* text = nullptr;
};

// One item's value of one sort key, read once per sort: a number, a text of the row, or "use the fallback key".
struct SortKey {
    enum class Kind : uint8_t { Fallback, Number, Text };
    Kind kind = Kind::Fallback;
    int64_t number = 0;
    const std::optional<std::string>* text = nullptr;

    static SortKey Of(int64_t value) { return {Kind::Number, value, nullptr}; }
    static SortKey Of(const std::optional<std::string>& value) { return {Kind::Text, 0, &value}; }
};
} // namespace GridRows

template <class Grid> class RowGrid : public GridBase {
public:
    int32_t customSort(const Obj<TavroEngine::Transform>& lhs, const Obj<TavroEngine::Transform>& rhs) override;
    bool customFilter(const Obj<TavroEngine::Transform>& obj) override;

protected:
    // The kit's sort of the children, reading each row once; every comparison it makes is one of customSort's, so
    // a grid that marks its comparisons (sortStep) marks each one.
    void Sort(TransformList& list) override;
    void sortStep() const {}
    // SortInfoData, or the defaults when a screen has cleared it.
    const SortInfo& sortSettings() const { return SortInfoData != nullptr ? *SortInfoData : DefaultSortInfo(); }
    static const SortInfo& DefaultSortInfo();
};
