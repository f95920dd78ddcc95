/*
 * Holds the fixed set-up values of the boss types in one constant table and looks a row up by its
 * boss number. The table is built at compile time and does not change, so the pointers handed out
 * stay valid for the whole run and need no release.
 */
#include "game/boss/cChaseBossTypes.h"

#include <iterator>

namespace {

using IK = Tovrin1::Chase::eItemKind;
// Adjacent string literals are joined by the compiler, so "003B" becomes
// "Assets/ABResources/Chase/Boss/boss003B.prefab"; the argument must therefore be a literal, not a
// variable.
#define TAVRO_BOSS_PREFAB(n) "Assets/ABResources/Chase/Boss/boss" n ".prefab"

// The values are matched to the struct's fields by position, so a field added or moved there must
// be added or moved in every row. In row 3 the run 2.0f, 5, 1.0f, 2.0f, 1, 15 reads as mass 2,
// distance offset 5, radius 1, length 2, lock-on height 1 and limit 15. An offset of 0, as in rows
// 6 and 19, counts as declared; -1 does not.
constexpr cChaseBossTypeRow kRows[] = {
    {1, IK::BOSS001, TAVRO_BOSS_PREFAB("001"), nullptr, 2.0f, -1, 1.0f, 2.0f, 1, 15, false, true},
    {2, IK::BOSS002, TAVRO_BOSS_PREFAB("002"), nullptr, 2.0f, -1, 1.0f, 2.0f, 1, 15, false, true},
    {3, IK::BOSS003, TAVRO_BOSS_PREFAB("003"), TAVRO_BOSS_PREFAB("003B"), 2.0f, 5, 1.0f, 2.0f, 1, 15, false, true},
    {4, IK::BOSS004, TAVRO_BOSS_PREFAB("004"), TAVRO_BOSS_PREFAB("004B"), 2.0f, 5, 1.0f, 2.0f, 1, 15, false, true},
    {5, IK::BOSS005, TAVRO_BOSS_PREFAB("005"), nullptr, 10.0f, -1, 1.8f, 2.4f, 1, 15, true, false},
    {6, IK::BOSS006, TAVRO_BOSS_PREFAB("006"), nullptr, 10.0f, 0, 1.8f, 2.4f, 1, 15, true, false},
    {7, IK::BOSS007, TAVRO_BOSS_PREFAB("007"), nullptr, 3.0f, 10, 2.0f, 0.0f, 1, 15, true, false},
    {8, IK::BOSS008, TAVRO_BOSS_PREFAB("008"), nullptr, 3.0f, 10, 2.0f, 0.0f, 1, 15, true, false},
    {9, IK::BOSS009, TAVRO_BOSS_PREFAB("009"), nullptr, 10.0f, 9, 2.5f, 4.0f, 0, 15, true, false},
    {10, IK::BOSS010, TAVRO_BOSS_PREFAB("010"), nullptr, 10.0f, -1, 2.0f, 2.0f, 1, 15, true, false},
    {11, IK::BOSS011, TAVRO_BOSS_PREFAB("011"), nullptr, 10.0f, -1, 2.0f, 2.0f, 1, 15, true, false},
    {12, IK::BOSS012, TAVRO_BOSS_PREFAB("012"), nullptr, 10.0f, 17, 2.0f, 4.0f, 0, 18, true, false},
    {13, IK::BOSS013, TAVRO_BOSS_PREFAB("013"), nullptr, 10.0f, 17, 2.0f, 4.0f, 0, 18, true, false},
    {14, IK::BOSS014, TAVRO_BOSS_PREFAB("014"), nullptr, 3.0f, -1, 2.0f, 4.0f, 0, 15, true, false},
    {15, IK::BOSS015, TAVRO_BOSS_PREFAB("015"), nullptr, 10.0f, -1, 1.0f, 0.0f, 0, 18, true, false},
    {17, IK::BOSS017, TAVRO_BOSS_PREFAB("017"), nullptr, 10.0f, 10, 2.0f, 2.0f, 0, -100, true, false},
    {18, IK::BOSS018, TAVRO_BOSS_PREFAB("018"), nullptr, 10.0f, 10, 2.0f, 2.0f, 0, -100, true, false},
    // 019 to 085: the 2D body's target object is the class's own (control object or emitter, cChaseBossPlainTypes.h).
    {19, IK::BOSS019, TAVRO_BOSS_PREFAB("019"), nullptr, 2.0f, 0, 0.6f, 1.2f, 1, 15, false, true},
    {20, IK::BOSS020, TAVRO_BOSS_PREFAB("020"), nullptr, 10.0f, 9, 2.5f, 4.0f, 0, 15, true, false},
    {21, IK::BOSS021, TAVRO_BOSS_PREFAB("021"), nullptr, 2.0f, -1, 1.0f, 2.0f, 1, 15, false, true},
    {22, IK::BOSS022, TAVRO_BOSS_PREFAB("022"), nullptr, 2.0f, -1, 1.8f, 2.4f, 1, 15, true, false},
    {23, IK::BOSS023, TAVRO_BOSS_PREFAB("023"), nullptr, 3.0f, 10, 2.0f, 0.0f, 1, 15, true, false},
    {24, IK::BOSS024, TAVRO_BOSS_PREFAB("024"), nullptr, 3.0f, 10, 2.0f, 0.0f, 0, 15, true, false},
    {25, IK::BOSS025, TAVRO_BOSS_PREFAB("025"), nullptr, 3.0f, 10, 1.3f, 1.5f, 0, 15, true, false},
    {31, IK::BOSS031, TAVRO_BOSS_PREFAB("031"), nullptr, 3.0f, 10, 2.0f, 0.0f, 1, 15, true, false},
    {32, IK::BOSS032, TAVRO_BOSS_PREFAB("032"), nullptr, 10.0f, 17, 2.0f, 4.0f, 0, -100, true, false},
    {47, IK::BOSS047, TAVRO_BOSS_PREFAB("047"), nullptr, 3.0f, 10, 1.3f, 1.5f, 0, 15, true, false},
    {50, IK::BOSS050, TAVRO_BOSS_PREFAB("050"), nullptr, 3.0f, 10, 1.3f, 1.5f, 0, 15, true, false},
    {53, IK::BOSS053, TAVRO_BOSS_PREFAB("053"), nullptr, 10.0f, 17, 1.5f, 2.5f, 0, -100, true, false},
    {54, IK::BOSS054, TAVRO_BOSS_PREFAB("054"), nullptr, 10.0f, 17, 1.5f, 2.5f, 0, -100, true, false},
    {57, IK::BOSS057, TAVRO_BOSS_PREFAB("057"), nullptr, 2.0f, 5, 1.0f, 2.0f, 1, 15, false, true},
    {65, IK::BOSS065, TAVRO_BOSS_PREFAB("065"), nullptr, 3.0f, 10, 1.3f, 1.5f, 0, -100, true, false},
    {85, IK::BOSS085, TAVRO_BOSS_PREFAB("085"), nullptr, 2.0f, 4, 0.9f, 1.7f, 0.3f, 15, true, false},
};

#undef TAVRO_BOSS_PREFAB

} // namespace

// The numbers have gaps, so a row's index can't stand in for its number: boss 17 sits at index 15.
// The scan compares numbers and stops at the first match, so a second row with the same number
// would not be reached.
const cChaseBossTypeRow* FindChaseBossType(int32_t number) {
    for (const cChaseBossTypeRow& row : kRows)
        if (row.number == number)
            return &row;
    // Numbers such as 16 or 26 end here, so a caller must test the result before reading it.
    return nullptr;
}
