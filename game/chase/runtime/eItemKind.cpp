/*
 * Translates item kinds and item groups between their numeric values and their names, and
 * registers both enums, plus the entry kinds, with the script runtime. Kind names come from one
 * constant table indexed by the enum value; ToString reads it directly and ParseItemKind searches
 * a map built from it. Group names are generated once by GroupName, which both the group's
 * ToString and its registration use. A name changed in either source therefore changes lookup and
 * registration together.
 */
#include "game/chase/runtime/eItemKind.h"

#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>
#include <string>
#include <vector>
#include <unordered_map>

namespace Tovrin1::Chase {

namespace {

// The position in this list is the enum value, so the order must match eItemKind exactly: NONE is
// 0, FENCE01 is 13 and ENEMY_001_01 is 28. A value cannot be computed from the number in a name,
// because some enemies have five variants instead of four, some numbers are absent (ENEMY_066,
// BOSS016), and FENCE08 to FENCE16 stand far behind FENCE07. Near twins such as BOSS01 and BOSS001
// are separate kinds. Too many names fail to compile, but too few leave null pointers at the end,
// which ToString and ParseItemKind must not turn into a string_view.
constexpr const char* kItemKindNames[kItemKindCount] = {
    "NONE", "ENERGY00", "ENERGY01", "ENERGY02", "ENERGY03", "ENERGY01H", "ENERGY03H", "ITEMBOX01", "ITEMBOX02",
    "ITEMBOX03", "ARTSCORE01", "ARTSCORE02", "ARTSCORE03", "FENCE01", "FENCE02", "FENCE03", "FENCE04", "FENCE05",
    "FENCE06", "FENCE07", "GOAL01", "TEXT_BOX", "TEXT_BOX_WAIT", "FINGER_ICON", "SET_VAR_000", "SET_VAR_001",
    "SET_VAR_002", "SET_VAR_003", "ENEMY_001_01", "ENEMY_001_02", "ENEMY_001_03", "ENEMY_001_04", "ENEMY_002_01",
    "ENEMY_002_02", "ENEMY_002_03", "ENEMY_002_04", "ENEMY_003_01", "ENEMY_003_02", "ENEMY_003_03", "ENEMY_003_04",
    "ENEMY_004_01", "ENEMY_004_02", "ENEMY_004_03", "ENEMY_004_04", "ENEMY_005_01", "ENEMY_005_02", "ENEMY_005_03",
    "ENEMY_005_04", "ENEMY_006_01", "ENEMY_006_02", "ENEMY_006_03", "ENEMY_006_04", "ENEMY_007_01", "ENEMY_007_02",
    "ENEMY_007_03", "ENEMY_007_04", "ENEMY_007_05", "ENEMY_008_01", "ENEMY_008_02", "ENEMY_008_03", "ENEMY_008_04",
    "ENEMY_008_05", "ENEMY_009_01", "ENEMY_009_02", "ENEMY_009_03", "ENEMY_009_04", "ENEMY_009_05", "ENEMY_010_01",
    "ENEMY_010_02", "ENEMY_010_03", "ENEMY_010_04", "ENEMY_010_05", "ENEMY_011_01", "ENEMY_011_02", "ENEMY_011_03",
    "ENEMY_011_04", "ENEMY_012_01", "ENEMY_012_02", "ENEMY_012_03", "ENEMY_012_04", "ENEMY_013_01", "ENEMY_013_02",
    "ENEMY_013_03", "ENEMY_013_04", "ENEMY_014_01", "ENEMY_014_02", "ENEMY_014_03", "ENEMY_014_04", "ENEMY_014_05",
    "ENEMY_015_01", "ENEMY_015_02", "ENEMY_015_03", "ENEMY_015_04", "ENEMY_016_01", "ENEMY_016_02", "ENEMY_016_03",
    "ENEMY_016_04", "ENEMY_017_01", "ENEMY_017_02", "ENEMY_017_03", "ENEMY_017_04", "ENEMY_018_01", "ENEMY_018_02",
    "ENEMY_018_03", "ENEMY_018_04", "ENEMY_019_01", "ENEMY_019_02", "ENEMY_019_03", "ENEMY_019_04", "ENEMY_020_01",
    "ENEMY_020_02", "ENEMY_020_03", "ENEMY_020_04", "ENEMY_021_01", "ENEMY_021_02", "ENEMY_021_03", "ENEMY_021_04",
    "ENEMY_022_01", "ENEMY_022_02", "ENEMY_022_03", "ENEMY_022_04", "ENEMY_023_01", "ENEMY_023_02", "ENEMY_023_03",
    "ENEMY_023_04", "ENEMY_024_01", "ENEMY_024_02", "ENEMY_024_03", "ENEMY_024_04", "ENEMY_024_05", "ENEMY_025_01",
    "ENEMY_025_02", "ENEMY_025_03", "ENEMY_025_04", "ENEMY_025_05", "ENEMY_026_01", "ENEMY_026_02", "ENEMY_026_03",
    "ENEMY_026_04", "ENEMY_027_01", "ENEMY_027_02", "ENEMY_027_03", "ENEMY_027_04", "ENEMY_028_01", "ENEMY_028_02",
    "ENEMY_028_03", "ENEMY_028_04", "ENEMY_029_01", "ENEMY_029_02", "ENEMY_029_03", "ENEMY_029_04", "ENEMY_030_01",
    "ENEMY_030_02", "ENEMY_030_03", "ENEMY_030_04", "ENEMY_031_01", "ENEMY_031_02", "ENEMY_031_03", "ENEMY_031_04",
    "ENEMY_032_01", "ENEMY_032_02", "ENEMY_032_03", "ENEMY_032_04", "ENEMY_033_01", "ENEMY_033_02", "ENEMY_033_03",
    "ENEMY_033_04", "ENEMY_034_01", "ENEMY_034_02", "ENEMY_034_03", "ENEMY_034_04", "ENEMY_035_01", "ENEMY_035_02",
    "ENEMY_035_03", "ENEMY_035_04", "ENEMY_036_01", "ENEMY_036_02", "ENEMY_036_03", "ENEMY_036_04", "ENEMY_037_01",
    "ENEMY_037_02", "ENEMY_037_03", "ENEMY_037_04", "ENEMY_038_01", "ENEMY_038_02", "ENEMY_038_03", "ENEMY_038_04",
    "ENEMY_039_01", "ENEMY_039_02", "ENEMY_039_03", "ENEMY_039_04", "ENEMY_040_01", "ENEMY_040_02", "ENEMY_040_03",
    "ENEMY_040_04", "ENEMY_041_01", "ENEMY_041_02", "ENEMY_041_03", "ENEMY_041_04", "ENEMY_042_01", "ENEMY_042_02",
    "ENEMY_042_03", "ENEMY_042_04", "ENEMY_043_01", "ENEMY_043_02", "ENEMY_043_03", "ENEMY_043_04", "ENEMY_044_01",
    "ENEMY_044_02", "ENEMY_044_03", "ENEMY_044_04", "ENEMY_045_01", "ENEMY_045_02", "ENEMY_045_03", "ENEMY_045_04",
    "ENEMY_046_01", "ENEMY_046_02", "ENEMY_046_03", "ENEMY_046_04", "ENEMY_047_01", "ENEMY_047_02", "ENEMY_047_03",
    "ENEMY_047_04", "ENEMY_048_01", "ENEMY_048_02", "ENEMY_048_03", "ENEMY_048_04", "ENEMY_049_01", "ENEMY_049_02",
    "ENEMY_049_03", "ENEMY_049_04", "ENEMY_050_01", "ENEMY_050_02", "ENEMY_050_03", "ENEMY_050_04", "ENEMY_051_01",
    "ENEMY_051_02", "ENEMY_051_03", "ENEMY_051_04", "ENEMY_052_01", "ENEMY_052_02", "ENEMY_052_03", "ENEMY_052_04",
    "ENEMY_053_01", "ENEMY_053_02", "ENEMY_053_03", "ENEMY_053_04", "ENEMY_054_01", "ENEMY_054_02", "ENEMY_054_03",
    "ENEMY_054_04", "ENEMY_055_01", "ENEMY_055_02", "ENEMY_055_03", "ENEMY_055_04", "ENEMY_056_01", "ENEMY_056_02",
    "ENEMY_056_03", "ENEMY_056_04", "ENEMY_057_01", "ENEMY_057_02", "ENEMY_057_03", "ENEMY_057_04", "ENEMY_058_01",
    "ENEMY_058_02", "ENEMY_058_03", "ENEMY_058_04", "ENEMY_059_01", "ENEMY_059_02", "ENEMY_059_03", "ENEMY_059_04",
    "ENEMY_060_01", "ENEMY_060_02", "ENEMY_060_03", "ENEMY_060_04", "ENEMY_061_01", "ENEMY_061_02", "ENEMY_061_03",
    "ENEMY_061_04", "ENEMY_062_01", "ENEMY_062_02", "ENEMY_062_03", "ENEMY_062_04", "ENEMY_063_01", "ENEMY_063_02",
    "ENEMY_063_03", "ENEMY_063_04", "ENEMY_064_01", "ENEMY_064_02", "ENEMY_064_03", "ENEMY_064_04", "ENEMY_065_01",
    "ENEMY_065_02", "ENEMY_065_03", "ENEMY_065_04", "ENEMY_068_01", "ENEMY_068_02", "ENEMY_068_03", "ENEMY_068_04",
    "ENEMY_069_01", "ENEMY_069_02", "ENEMY_069_03", "ENEMY_069_04", "ENEMY_070_01", "ENEMY_070_02", "ENEMY_070_03",
    "ENEMY_070_04", "ENEMY_071_01", "ENEMY_071_02", "ENEMY_071_03", "ENEMY_071_04", "ENEMY_072_01", "ENEMY_072_02",
    "ENEMY_072_03", "ENEMY_072_04", "ENEMY_073_01", "ENEMY_073_02", "ENEMY_073_03", "ENEMY_073_04", "ENEMY_074_01",
    "ENEMY_074_02", "ENEMY_074_03", "ENEMY_074_04", "ENEMY_075_01", "ENEMY_075_02", "ENEMY_075_03", "ENEMY_075_04",
    "ENEMY_076_01", "ENEMY_076_02", "ENEMY_076_03", "ENEMY_076_04", "ENEMY_077_01", "ENEMY_077_02", "ENEMY_077_03",
    "ENEMY_077_04", "ENEMY_078_01", "ENEMY_078_02", "ENEMY_078_03", "ENEMY_078_04", "ENEMY_079_01", "ENEMY_079_02",
    "ENEMY_079_03", "ENEMY_079_04", "ENEMY_080_01", "ENEMY_080_02", "ENEMY_080_03", "ENEMY_080_04", "ENEMY_084_01",
    "ENEMY_084_02", "ENEMY_084_03", "ENEMY_084_04", "ENEMY_02_01", "ENEMY_02_02", "ENEMY_02_03", "ENEMY_02_04",
    "ENEMY_02_05", "ENEMY_03_01", "ENEMY_03_02", "ENEMY_03_03", "ENEMY_03_04", "GROUP_START", "GROUP_END",
    "GROUP1_START", "GROUP1_END", "GROUP2_START", "GROUP2_END", "GIMIC_START", "GIMIC_END", "BOSS_MOVE_A",
    "BOSS_MOVE_B", "BOSS_MOVE_C", "BOSS_MOVE_D", "BOSS_MOVE_E", "BOSS_COURSE_A", "BOSS_COURSE_B", "BOSS_ATK_A",
    "BOSS_ATK_B", "BOSS_ATK_C", "BOSS_ATK_D", "BOSS_ATK_E", "BOSS_ATK_F", "BOSS_NEAR_ATK_A", "BOSS_NEAR_ATK_B",
    "BOSS_NEAR_ATK_C", "BOSS_RESTART", "BOSS001", "BOSS002", "BOSS003", "BOSS004", "BOSS005", "BOSS006", "BOSS007",
    "BOSS008", "BOSS009", "BOSS010", "BOSS011", "BOSS012", "BOSS013", "BOSS014", "BOSS015", "BOSS017", "BOSS018",
    "BOSS019", "BOSS020", "BOSS021", "BOSS022", "BOSS023", "BOSS024", "BOSS025", "BOSS026", "BOSS027", "BOSS028",
    "BOSS029", "BOSS030", "BOSS031", "BOSS032", "BOSS033", "BOSS034", "BOSS035", "BOSS036", "BOSS037", "BOSS038",
    "BOSS039", "BOSS040", "BOSS041", "BOSS042", "BOSS043", "BOSS044", "BOSS045", "BOSS046", "BOSS047", "BOSS048",
    "BOSS049", "BOSS050", "BOSS051", "BOSS052", "BOSS053", "BOSS054", "BOSS055", "BOSS056", "BOSS057", "BOSS058",
    "BOSS059", "BOSS060", "BOSS061", "BOSS062", "BOSS063", "BOSS064", "BOSS065", "BOSS066", "BOSS067", "BOSS068",
    "BOSS069", "BOSS070", "BOSS071", "BOSS072", "BOSS073", "BOSS074", "BOSS075", "BOSS076", "BOSS077", "BOSS078",
    "BOSS079", "BOSS080", "ESCORT001", "ESCORT001_01", "ESCORT001_02", "ESCORT001_03", "ESCORT002", "BOSS01",
    "BOSS02", "BOSS03", "BOSS04", "FENCE08", "FENCE09", "FENCE10", "FENCE11", "FENCE12", "FENCE13", "FENCE14",
    "FENCE15", "FENCE16", "BOSS081", "BOSS082", "BOSS083", "BOSS084", "BOSS085", "BOSS086", "BOSS087", "BOSS088",
    "TUTORIAL_SWIPE_UP", "TUTORIAL_SWIPE_DOWN", "TUTORIAL_TAP",
};

// Gives the group name for a value, or an empty string for a value outside the list. Both results
// refer to static strings, so callers may keep a view or pointer to them while the program runs
// normally. The list has 96 names: 7 leading ones, 84 enemy types and 5 trailing ones.
const std::string& GroupName(int32_t value) {
    // Built on the first call and not changed afterwards. Growing the vector later could move its
    // strings and break the views already handed out.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"NONE", "ENERGY", "FEVERGEAR", "ITEMBOX", "ARTSCORE", "FENCE", "SET_VAR"};
        // Enemy type t lands at index t + 6, so ENEMY_001 is 7 and ENEMY_084 is 90. Unlike the
        // kind table, this run has no gaps: types without any kind, such as 66, still take up a
        // value.
        for (int type = 1; type <= 84; ++type) {
            // The longest text, such as ENEMY_084, needs 9 characters and the terminator, so 16
            // bytes are enough.
            char text[16];
            std::snprintf(text, sizeof text, "ENEMY_%03d", type);
            n.emplace_back(text);
        }
        // These follow the enemy run, from GROUP at 91 to ESCORT_APPEAR at 95. Adding another
        // enemy type above would shift all five, and eItemGroup would have to move with them.
        for (const char* tail : {"GROUP", "BOSS_APPEAR", "BOSS_MOVE", "BOSS_ATK", "ESCORT_APPEAR"})
            n.emplace_back(tail);
        return n;
    }();
    // A static empty string is needed because the function returns a reference; a temporary would
    // be gone by the time the caller reads it.
    static const std::string none;
    return value >= 0 && value < int32_t(names.size()) ? names[size_t(value)] : none;
}

} // namespace

// The range check covers values cast from plain integers: -1 or kItemKindCount gives an empty view
// instead of a read outside the table. The view points at a string literal, so it needs no owner.
std::string_view ToString(eItemKind kind) {
    const int32_t value = int32_t(kind);
    return value >= 0 && value < kItemKindCount ? std::string_view(kItemKindNames[value]) : std::string_view();
}

// The match is exact, including case and leading zeros: "FENCE01" gives 13, while "fence01" and
// "FENCE1" give nullopt. The name is only read during the call, so a view of a temporary string is
// fine.
std::optional<eItemKind> ParseItemKind(std::string_view name) {
    // The map is filled once, on the first call, and saves comparing against the whole table each
    // time. Its keys are views of the literals in kItemKindNames, so no text is copied and the
    // keys stay valid.
    static const std::unordered_map<std::string_view, int32_t> byName = [] {
        std::unordered_map<std::string_view, int32_t> map;
        // emplace keeps an existing key, so if a name were ever listed twice, parsing would return
        // the lower value.
        for (int32_t i = 0; i < kItemKindCount; ++i)
            map.emplace(kItemKindNames[i], i);
        return map;
    }();
    const auto found = byName.find(name);
    // An unknown name is kept apart from the kind NONE, which is itself a valid name with value 0.
    if (found == byName.end())
        return std::nullopt;
    return eItemKind(found->second);
}

// The returned view stays valid because GroupName returns a reference to a static string and not a
// copy.
std::string_view ToString(eItemGroup group) {
    return GroupName(int32_t(group));
}

} // namespace Tovrin1::Chase

// Registers the values 0 to kItemKindCount - 1 under the same names that ParseItemKind accepts.
// This relies on eItemKind being numbered without gaps.
TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Chase::eItemKind, "Tovrin1.Chase", "eItemKind", "Tovrin1.dll") {
    for (int32_t i = 0; i < Tovrin1::Chase::kItemKindCount; ++i)
        klass.EnumValue(Tovrin1::Chase::kItemKindNames[i], Tovrin1::Chase::eItemKind(i));
}

// GroupName returns an empty string past its last name, so kItemGroupCount must not exceed 96, or
// values would be registered without a name. The c_str pointers refer to its static strings and
// outlast this loop.
TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Chase::eItemGroup, "Tovrin1.Chase", "eItemGroup", "Tovrin1.dll") {
    for (int32_t i = 0; i < Tovrin1::Chase::kItemGroupCount; ++i)
        klass.EnumValue(Tovrin1::Chase::GroupName(i).c_str(), Tovrin1::Chase::eItemGroup(i));
}

// These three are written out by hand, so a new eEntryKind value needs its own line here.
TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Chase::eEntryKind, "Tovrin1.Chase", "eEntryKind", "Tovrin1.dll") {
    using Tovrin1::Chase::eEntryKind;
    klass.EnumValue("NORMAL", eEntryKind::NORMAL);
    klass.EnumValue("JUMP", eEntryKind::JUMP);
    klass.EnumValue("DRIFT", eEntryKind::DRIFT);
}
