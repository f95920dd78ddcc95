// The viewers' rules without the scene: which model objects count as the bike's lights, and the equipped mark's
// look for a row equipped directly, through a preset only, or neither.

#include "game/custom/ModelView.h"

#include <gtest/gtest.h>

namespace {

TEST(ModelViewTest, OnlyNamesBeginningWithALightPrefixAreLights) {
    const std::pair<const char*, bool> names[] = {{"eff_frontlight", true},       {"eff_taillight", true},
                                                  {"eff_frontlight_01", true},    {"eff_taillight (1)", true},
                                                  {"body_eff_frontlight", false}, {"Eff_frontlight", false},
                                                  {"eff_front", false},           {"", false},
                                                  {"eff_sidelight", false}};
    for (const auto& [name, light] : names)
        EXPECT_EQ(Tovrin1::Custom::IsBikeLightName(name), light) << name;
}

TEST(ModelViewTest, TheEquippedMarkTakesThePresetLookOnlyWithoutTheDirectEquip) {
    struct Row {
        bool equipped, inPreset, shown, presetLook;
    };
    const Row rows[] = {
        {true, true, true, false}, {true, false, true, false}, {false, true, true, true}, {false, false, false, false}};
    for (const Row& r : rows) {
        const Tovrin1::Custom::EquipLook look = Tovrin1::Custom::EquipLookOf(r.equipped, r.inPreset);
        EXPECT_EQ(look.shown, r.shown) << r.equipped << r.inPreset;
        EXPECT_EQ(look.presetLook, r.presetLook) << r.equipped << r.inPreset;
    }
}

} // namespace
