/*
 * Parses the orbium prefab text into a fixed static table and finds rows by action and variation.
 * Load replaces the whole table; getPrefabIndex then yields an index for getPath. A miss yields
 * Max, which lies outside the table, so getPath answers it with an empty path.
 */
#include "game/model/cOrbiumPrefabPathDB.h"

#include "engine/core/log/Log.h"

#include <charconv>

namespace Tovrin1::GM {

namespace {

// Carriage returns count as blanks, so text with Windows line ends parses the same.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The next field up to a tab or comma (the path, last, takes the rest of the line).
std::string_view Field(std::string_view& line) {
    // Each call consumes its field from the front of `line`, so calls must follow column order.
    // Once no separator is left, later fields come out empty.
    const size_t cut = line.find_first_of("\t,");
    const std::string_view field = Trim(line.substr(0, cut));
    line = cut == std::string_view::npos ? std::string_view() : line.substr(cut + 1);
    return field;
}

// The whole field must be a number: an empty field and "1a" both fail.
bool Number(std::string_view s, int32_t& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

} // namespace

int32_t cOrbiumPrefabPathDB::Load(std::string_view text) {
    Clear();
    int32_t count = 0;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        std::string_view line = Trim(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (line.empty() || line.front() == '#')
            continue;
        int32_t action = 0, variation = 0;
        const std::string_view a = Field(line), v = Field(line), path = Trim(line);
        if (!Number(a, action) || !Number(v, variation) || variation < 0 ||
            variation >= int32_t(eOrbiumVariation::Max)) {
            WarningString("cOrbiumPrefabPathDB: a row that does not parse is dropped");
            continue;
        }
        // Checked after parsing, so dropped rows do not use up a place.
        if (count >= Max) {
            WarningString("cOrbiumPrefabPathDB: rows past the twentieth are dropped");
            break;
        }
        s_rows[size_t(count++)] = Row{eOrbiumAction(action), eOrbiumVariation(variation), std::string(path)};
    }
    // Set even when no row was accepted, so an empty table still counts as loaded.
    s_loaded = true;
    return count;
}

void cOrbiumPrefabPathDB::Clear() {
    s_rows.fill(Row{});
    s_loaded = false;
}

int32_t cOrbiumPrefabPathDB::getPrefabIndex(eOrbiumAction action, eOrbiumVariation variation) {
    for (int32_t i = 0; i < Max; ++i) {
        const Row& row = s_rows[size_t(i)];
        // Unfilled rows hold NONE and Normal with an empty path; the path check keeps them from
        // matching a search for that pair.
        if (row.action == action && row.variation == variation && !row.path.empty())
            return i;
    }
    return Max;
}

const std::string& cOrbiumPrefabPathDB::getPath(int32_t row) {
    static const std::string empty;
    return row >= 0 && row < Max ? s_rows[size_t(row)].path : empty;
}

} // namespace Tovrin1::GM
