/*
 * Builds one name table each for characters, weapons and bikes in which a name's index is its
 * enumeration value, and answers the name conversions from them: value to name is a checked index,
 * name to value a linear search. Number parsing does not consult the tables, only the range
 * between None and Max. The script registrations for these three types walk the same tables, so
 * scripts and parsers share one set of names; the supporter type brings its own list.
 */
#include "game/model/cGM.h"
#include "game/model/eSupporter.h"

#include "platform/runtime/ScriptClassBuilder.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace Tovrin1::GM {

namespace {
// Max is 64 in both the weapon and the bike enumeration because of this count; the two must change
// together, or the last table index no longer equals Max.
constexpr int32_t kModels = 63;

std::string Numbered(char kind, int32_t series, int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%03d%03d", kind, int(series), int(number));
    return text;
}

// There is no p001004, so from p001005 on the value is one below the number: p001005 is 4. The
// table is built on the first call, so even a caller running during static initialisation finds it
// filled.
const std::array<std::string, 8>& CharaNames() {
    static const std::array<std::string, 8> names{"None",    "p001001", "p001002", "p001003",
                                                  "p001005", "p001006", "p001007", "Max"};
    return names;
}

const std::array<std::string, kModels + 2>& WeaponNames() {
    static const auto names = [] {
        std::array<std::string, kModels + 2> n;
        n[0] = "None";
        for (int32_t i = 1; i <= kModels; ++i)
            n[size_t(i)] = Numbered('w', 1, i);
        n[kModels + 1] = "Max";
        return n;
    }();
    return names;
}

const std::array<std::string, kModels + 2>& BikeNames() {
    static const auto names = [] {
        std::array<std::string, kModels + 2> n;
        n[0] = "None";
        // The index runs on across both series: the first loop leaves it at 28 for b001001_06,
        // b002001 takes 29, b002035 takes 63, and "Max" lands on 64.
        size_t v = 1;
        for (int32_t i = 1; i <= 27; ++i)
            n[v++] = Numbered('b', 1, i);
        n[v++] = "b001001_06";
        for (int32_t i = 1; i <= 35; ++i)
            n[v++] = Numbered('b', 2, i);
        n[v] = "Max";
        return n;
    }();
    return names;
}

template <class E, size_t N> std::string NameIn(const std::array<std::string, N>& names, E id) {
    const auto v = int64_t(id);
    return v >= 0 && v < int64_t(N) ? names[size_t(v)] : std::string();
}

// "None" and "Max" are table entries too, so they parse to their members here, while the number
// parse rejects both values. The comparison is exact, including case.
template <class E, size_t N> E ByName(const std::array<std::string, N>& names, std::string_view str, E def) {
    if (str.empty())
        return def;
    for (size_t i = 0; i < N; ++i)
        if (names[i] == str)
            return E(int32_t(i));
    return def;
}

// Decimal digits with an optional sign, as the runtime's integer parse takes them (surrounding blanks allowed).
template <class E> E ByValue(std::string_view str, E def) {
    while (!str.empty() && (str.front() == ' ' || str.front() == '\t'))
        str.remove_prefix(1);
    while (!str.empty() && (str.back() == ' ' || str.back() == '\t'))
        str.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so a plus has to go first.
    if (!str.empty() && str.front() == '+')
        str.remove_prefix(1);
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(str.data(), str.data() + str.size(), v);
    // The end check refuses trailing text ("12x"), and a number too large for 64 bits sets the
    // error code; both give the default.
    if (str.empty() || ec != std::errc() || end != str.data() + str.size())
        return def;
    return v >= 1 && v < int64_t(E::Max) ? E(int32_t(v)) : def;
}

} // namespace

std::string cGM::Name(eCharaId id) {
    return NameIn(CharaNames(), id);
}
std::string cGM::Name(eWeapon id) {
    return NameIn(WeaponNames(), id);
}
std::string cGM::Name(eBike id) {
    return NameIn(BikeNames(), id);
}

eCharaId cGM::enumParse(std::string_view str, eCharaId def) {
    return ByName(CharaNames(), str, def);
}
eWeapon cGM::enumParse(std::string_view str, eWeapon def) {
    return ByName(WeaponNames(), str, def);
}
eBike cGM::enumParse(std::string_view str, eBike def) {
    return ByName(BikeNames(), str, def);
}

eCharaId cGM::intParse(std::string_view str, eCharaId def) {
    return ByValue(str, def);
}
eWeapon cGM::intParse(std::string_view str, eWeapon def) {
    return ByValue(str, def);
}
eBike cGM::intParse(std::string_view str, eBike def) {
    return ByValue(str, def);
}

} // namespace Tovrin1::GM

// The script types carry every member by name, so scenes store the ids by value and content may name them.
TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::GM::eCharaId, "Tovrin1.GM", "eCharaId", "Tovrin1.dll") {
    for (size_t i = 0; i < Tovrin1::GM::CharaNames().size(); ++i)
        klass.EnumValue(Tovrin1::GM::CharaNames()[i].c_str(), Tovrin1::GM::eCharaId(int32_t(i)));
}
TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::GM::eWeapon, "Tovrin1.GM", "eWeapon", "Tovrin1.dll") {
    for (size_t i = 0; i < Tovrin1::GM::WeaponNames().size(); ++i)
        klass.EnumValue(Tovrin1::GM::WeaponNames()[i].c_str(), Tovrin1::GM::eWeapon(int32_t(i)));
}
TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::GM::eBike, "Tovrin1.GM", "eBike", "Tovrin1.dll") {
    for (size_t i = 0; i < Tovrin1::GM::BikeNames().size(); ++i)
        klass.EnumValue(Tovrin1::GM::BikeNames()[i].c_str(), Tovrin1::GM::eBike(int32_t(i)));
}
TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::GM::eSupporter, "Tovrin1.GM", "eSupporter", "Tovrin1.dll") {
    using S = Tovrin1::GM::eSupporter;
    static constexpr const char* kNames[] = {"None", "Nera", "Tev", "Kaelo", "Lisk", "Brunek", "Elvaine", "Max"};
    // The loop includes Max, so the name list must have an entry for every value up to it, in
    // value order.
    for (int32_t i = 0; i <= int32_t(S::Max); ++i)
        klass.EnumValue(kNames[i], S(i));
}
