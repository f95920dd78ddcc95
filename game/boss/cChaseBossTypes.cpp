#include "game/boss/cChaseBossTypes.h"

#include <iterator>

namespace {

using K = Tovrin1::Chase::eItemKind;
#define TAVRO_BOSS_PREFAB(n) "Assets/ABResources/Chase/Boss/boss" n ".prefab"

constexpr cChaseBossTypeRow kRows[] = {
    {1, K::BOSS001, TAVRO_BOSS_PREFAB("001"), nullptr, 2.0f, -1, 1.0f, 2.0f, 1, 15, false, true},
    {2, K::BOSS002, TAVRO_BOSS_PREFAB("002"), nullptr, 2.0f, -1, 1.0f, 2.0f, 1, 15, false, true},
    {3, K::BOSS003, TAVRO_BOSS_PREFAB("003"), TAVRO_BOSS_PREFAB("003B"), 2.0f, 5, 1.0f, 2.0f, 1, 15, false, true},
    {4, K::BOSS004, TAVRO_BOSS_PREFAB("004"), TAVRO_BOSS_PREFAB("004B"), 2.0f, 5, 1.0f, 2.0f, 1, 15, false, true},
    {5, K::BOSS005, TAVRO_BOSS_PREFAB("005"), nullptr, 10.0f, -1, 1.8f, 2.4f, 1, 15, true, false},
    {6, K::BOSS006, TAVRO_BOSS_PREFAB("006"), nullptr, 10.0f, 0, 1.8f, 2.4f, 1, 15, true, false},
    {7, K::BOSS007, TAVRO_BOSS_PREFAB("007"), nullptr, 3.0f, 10, 2.0f, 0.0f, 1, 15, true, false},
    {8, K::BOSS008, TAVRO_BOSS_PREFAB("008"), nullptr, 3.0f, 10, 2.0f, 0.0f, 1, 15, true, false},
    {9, K::BOSS009, TAVRO_BOSS_PREFAB("009"), nullptr, 10.0f, 9, 2.5f, 4.0f, 0, 15, true, false},
    {10, K::BOSS010, TAVRO_BOSS_PREFAB("010"), nullptr, 10.0f, -1, 2.0f, 2.0f, 1, 15, true, false},
    {11, K::BOSS011, TAVRO_BOSS_PREFAB("011"), nullptr, 10.0f, -1, 2.0f, 2.0f, 1, 15, true, false},
    {12, K::BOSS012, TAVRO_BOSS_PREFAB("012"), nullptr, 10.0f, 17, 2.0f, 4.0f, 0, 18, true, false},
    {13, K::BOSS013, TAVRO_BOSS_PREFAB("013"), nullptr, 10.0f, 17, 2.0f, 4.0f, 0, 18, true, false},
    {14, K::BOSS014, TAVRO_BOSS_PREFAB("014"), nullptr, 3.0f, -1, 2.0f, 4.0f, 0, 15, true, false},
    {15, K::BOSS015, TAVRO_BOSS_PREFAB("015"), nullptr, 10.0f, -1, 1.0f, 0.0f, 0, 18, true, false},
    {17, K::BOSS017, TAVRO_BOSS_PREFAB("017"), nullptr, 10.0f, 10, 2.0f, 2.0f, 0, -100, true, false},
    {18, K::BOSS018, TAVRO_BOSS_PREFAB("018"), nullptr, 10.0f, 10, 2.0f, 2.0f, 0, -100, true, false},
};

#undef TAVRO_BOSS_PREFAB

} // namespace

const cChaseBossTypeRow* FindChaseBossType(int32_t number) {
    for (const cChaseBossTypeRow& row : kRows)
        if (row.number == number)
            return &row;
    return nullptr;
}
