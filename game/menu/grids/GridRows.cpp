/*
 * Builds comparable keys from row ids, so that numeric ids sort by value and others by text.
 */
#include "game/menu/grids/RowGrid.inl.h"

#include <charconv>

namespace GridRows {

IdKey ReadId(const NString& id) {
    IdKey key;
    // The key only points at the id, so the string must outlive it.
    key.text = &id;
    if (!id || id->empty())
        return key;
    const char* first = id->data();
    const char* last = first + id->size();
    auto [end, error] = std::from_chars(first, last, key.value);
    // The whole text must parse: "12" counts as a number, "12a" or an overflowing value as text.
    key.number = error == std::errc() && end == last;
    return key;
}

int32_t CompareId(const IdKey& a, const IdKey& b) {
    if (a.number && b.number)
        return Compare(a.value, b.value);
    // Numbers go before text: "9", "10", "a1".
    if (a.number != b.number)
        return a.number ? -1 : 1;
    static const NString kAbsent;
    return CompareText(a.text != nullptr ? *a.text : kAbsent, b.text != nullptr ? *b.text : kAbsent);
}

void LogMissingRow(const Obj<TavroEngine::Transform>& item) {
    Logger::error("GridBase: the item \"" + (item != nullptr ? item->name().ToUTF8() : std::string("null")) +
                  "\" carries no row for its grid");
}

} // namespace GridRows
