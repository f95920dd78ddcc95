#pragma once

// Member bodies of RowGrid and the comparisons the grids share; included by the grid sources only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/ReplyValue.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/menu/grids/RowGrid.h"
#include "game/menu/grids/TextCollation.h"

namespace GridRows {

using NString = std::optional<std::string>;

inline int32_t Compare(int64_t a, int64_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Texts in the collation of the player's locale (TextCollation.h); an absent text comes first.
inline int32_t CompareText(const NString& a, const NString& b) {
    if (!a || !b)
        return Compare(a ? 1 : 0, b ? 1 : 0);
    return Collate(*a, *b);
}

IdKey ReadId(const NString& id);
int32_t CompareId(const IdKey& a, const IdKey& b);

// One key's result in the asked direction: descending swaps the two sides. An order that names no member counts as
// ascending.
inline int32_t Directed(int32_t ascending, GridBase::OrderType order) {
    return order == GridBase::OrderType::Descending ? -ascending : ascending;
}

// The first of the item's behaviours that implements `Interface`, or null.
template <class Interface> Interface* FindInterface(const Obj<TavroEngine::Transform>& item) {
    if (item == nullptr)
        return nullptr;
    Obj<TavroEngine::GameObject> go = item->gameObject();
    // The list item itself usually implements the interface.
    if (Obj<ListItemBase> listItem = go->GetComponent<ListItemBase>(); listItem != nullptr)
        if (auto* found = dynamic_cast<Interface*>(listItem.Get()))
            return found;
    // Any script behaviour may be the row's source, not only the game's own base.
    Ref<System::Array<Obj<TavroEngine::ScriptBehaviour>>> behaviours =
        go->GetComponents<TavroEngine::ScriptBehaviour>();
    for (int32_t i = 0; behaviours != nullptr && i < behaviours->Length(); ++i)
        if (auto* found = dynamic_cast<Interface*>((*behaviours)[i].Get()))
            return found;
    return nullptr;
}

inline Obj<ListItemBase> ListItemOf(const Obj<TavroEngine::Transform>& item) {
    return item->gameObject()->GetComponent<ListItemBase>();
}

// The one of two items that has the mark comes first.
inline int32_t MarkedFirst(bool l, bool r) {
    return l == r ? 0 : (l ? -1 : 1);
}

// Whole seconds from b to a, fractions dropped: times less than a second apart compare equal.
inline int32_t CompareSeconds(int64_t aTicks, int64_t bTicks) {
    return Compare((aTicks - bTicks) / int64_t(10000000), 0);
}

inline void SetCover(const Obj<ListItemBase>& listItem, bool on) {
    if (listItem != nullptr)
        listItem->enableFilter(on);
}

// The entry of a row whose fallback key is its id.
template <class E> E EntryOf(decltype(E::row) row) {
    E entry;
    entry.row = row;
    entry.id = ReadId(row->Id);
    return entry;
}

// A row through the item's row interface, or null.
template <class Interface, class Row>
const Row* RowOf(const Obj<TavroEngine::Transform>& item, const Row* (Interface::*property)() const) {
    Interface* source = FindInterface<Interface>(item);
    return source != nullptr ? (source->*property)() : nullptr;
}

// Two values of one key (both items read it for the same key, so their kinds agree).
inline int32_t CompareKey(const SortKey& a, const SortKey& b, const IdKey& ia, const IdKey& ib) {
    switch (a.kind) {
    case SortKey::Kind::Number:
        return Compare(a.number, b.number);
    case SortKey::Kind::Text:
        return CompareText(*a.text, *b.text);
    default:
        return CompareId(ia, ib);
    }
}

void LogMissingRow(const Obj<TavroEngine::Transform>& item);

// The kit list's sort (BetterList::Sort) over any array: neighbours swap only when `greater` holds, each pass after
// the first resumes just before the first exchange of the pass before, and at most `size` passes run.
template <class T, class Greater> void ExchangeSort(T* items, int32_t size, Greater&& greater) {
    const int32_t limit = size - 1;
    int32_t start = 0;
    int32_t i = 0;
    bool clean = true;
    int32_t passes = 0;
    while (true) {
        while (i < limit) {
            if (greater(items[i], items[i + 1])) {
                std::swap(items[i], items[i + 1]);
                clean = false;
            } else if (clean) {
                start = i == 0 ? 0 : i - 1;
            }
            ++i;
        }
        if (clean || ++passes >= size)
            return;
        clean = true;
        i = start;
    }
}

} // namespace GridRows

template <class Grid>
int32_t RowGrid<Grid>::customSort(const Obj<TavroEngine::Transform>& lhs, const Obj<TavroEngine::Transform>& rhs) {
    typename Grid::Entry l;
    typename Grid::Entry r;
    const Grid& grid = *static_cast<const Grid*>(this);
    const bool hasL = grid.makeEntry(lhs, l);
    const bool hasR = grid.makeEntry(rhs, r);
    if (!hasL || !hasR)
        return GridRows::Compare(hasL ? 0 : 1, hasR ? 0 : 1);
    return grid.compareEntries(l, r);
}

template <class Grid> bool RowGrid<Grid>::customFilter(const Obj<TavroEngine::Transform>& obj) {
    typename Grid::Entry entry;
    if (!static_cast<const Grid*>(this)->makeEntry(obj, entry)) {
        GridRows::LogMissingRow(obj);
        return false;
    }
    return static_cast<Grid*>(this)->filterEntry(entry, obj);
}

template <class Grid> void RowGrid<Grid>::Sort(TransformList& list) {
    const int32_t count = list.size;
    if (count < 2)
        return;
    struct Slot {
        typename Grid::Entry entry;
        bool hasRow = false;
    };
    const Grid& grid = *static_cast<const Grid*>(this);
    std::vector<Slot> slots(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        slots[size_t(i)].hasRow = grid.makeEntry(list[i], slots[size_t(i)].entry);
    // Exchange indexes, not entries: a swap then moves one integer.
    std::vector<int32_t> order(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        order[size_t(i)] = i;
    GridRows::ExchangeSort(order.data(), count, [&](int32_t a, int32_t b) {
        grid.sortStep();
        const Slot& l = slots[size_t(a)];
        const Slot& r = slots[size_t(b)];
        if (!l.hasRow || !r.hasRow)
            return !l.hasRow && r.hasRow;
        return grid.compareEntries(l.entry, r.entry) > 0;
    });
    std::vector<Obj<TavroEngine::Transform>> sorted(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        sorted[size_t(i)] = list[order[size_t(i)]];
    for (int32_t i = 0; i < count; ++i)
        list[i] = std::move(sorted[size_t(i)]);
}

template <class Grid> const GridBase::SortInfo& RowGrid<Grid>::DefaultSortInfo() {
    static const Ref<SortInfo> kDefaults = MakeRef<SortInfo>();
    return *kDefaults;
}
