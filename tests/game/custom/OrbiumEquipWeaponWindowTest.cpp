// The equip-weapon window lists exactly the weapons that carry the orbium, each once, in the sorted list's order.

#include "game/custom/UI_OrbiumEquipWeaponWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tovrin1::Model::Weapon;

namespace {

Weapon WeaponWith(const char* id, const char* s1, const char* s2, const char* s3, const char* s4) {
    Weapon w;
    w.Id = std::string(id);
    w.EquippedOrbiumId1 = std::string(s1);
    w.EquippedOrbiumId2 = std::string(s2);
    w.EquippedOrbiumId3 = std::string(s3);
    w.EquippedOrbiumId4 = std::string(s4);
    return w;
}

std::string Ids(const std::vector<const Weapon*>& weapons) {
    std::string ids;
    for (const Weapon* w : weapons)
        ids += (ids.empty() ? "" : " ") + w->Id.value_or("");
    return ids;
}

TEST(OrbiumEquipWeaponWindowTest, ListsTheCarryingWeaponsOnce) {
    const std::vector<Weapon> list = {WeaponWith("101", "0", "0", "0", "0"), WeaponWith("103", "602", "0", "602", "0"),
                                      WeaponWith("104", "0", "0", "0", "602"),
                                      WeaponWith("105", "6020", "60", "0", "0")};
    struct Row {
        NString orbium;
        const char* expected;
    };
    const Row rows[] = {
        {std::string("602"), "103 104"}, // twice on 103: once; a longer or shorter id is another orbium
        {std::string("999"), ""},        // no weapon carries it: an empty list (execute still answers)
        {std::string("0"), ""},          // the empty slot's mark names no orbium
        {std::string(""), ""},           {std::nullopt, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.orbium.value_or("(none)"));
        EXPECT_EQ(Ids(UI_OrbiumEquipWeaponWindow::Carrying(list, row.orbium)), row.expected);
    }
}

} // namespace
