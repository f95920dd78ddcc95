// The weapon status panel's raised rarity: a preview raises it only when it is given and changes the rarity; the
// rarity shown then is the sum, kept in range at the ends of 64 bits.

#include "game/custom/UI_WeaponStatus.h"
#include "game/network/CallResponses.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

using Tovrin1::Network::PreWeaponValue;

namespace {

TEST(WeaponStatusRarityTest, APreviewRaisesTheRarityOnlyWithARarityChange) {
    struct Row {
        const char* name;
        int64_t rarity;
        bool given;
        int64_t change;
        bool raised;
        int64_t shown;
    };
    const Row rows[] = {
        {"no preview", 3, false, 0, false, 3},
        {"a preview that keeps the rarity", 3, true, 0, false, 3},
        {"a preview one rarity up", 3, true, 1, true, 4},
        {"a preview two up from the lowest", 1, true, 2, true, 3},
        {"a lowered rarity still counts as a change", 4, true, -1, true, 3},
        {"a sum past 64 bits stops at the top", INT64_MAX - 1, true, 5, true, INT64_MAX},
        {"a sum below 64 bits stops at the bottom", INT64_MIN + 1, true, -5, true, INT64_MIN},
    };
    for (const Row& r : rows) {
        PreWeaponValue add;
        add.Rarity = r.change;
        const UI_WeaponStatus::RarityRise got = UI_WeaponStatus::RarityRiseOf(r.rarity, r.given ? &add : nullptr);
        EXPECT_EQ(got.raised, r.raised) << r.name;
        EXPECT_EQ(got.rarity, r.shown) << r.name;
    }
}

} // namespace
