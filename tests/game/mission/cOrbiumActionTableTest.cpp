#include "game/model/cOrbiumActionTable.h"
#include "game/data/model/OrbiumRows.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"

#include <gtest/gtest.h>

using Tovrin1::GM::cOrbium;
using Tovrin1::GM::cOrbiumActionTable;
using Tovrin1::GM::eOrbiumAction;

namespace {

std::shared_ptr<cOrbium> Orb(int32_t id) {
    auto o = std::make_shared<cOrbium>();
    o->initialize(id, 0);
    return o;
}

} // namespace

// The table's ranges at their edges: the first orbs, the upgrades the kinds' tier tables read, the barriers, the
// assists and supports; ids between and past the rows have no action.
TEST(OrbiumActionTableTest, ActionsByOrbiumId) {
    const struct {
        int32_t id;
        eOrbiumAction action;
    } cases[] = {{1, eOrbiumAction::FIRE},       {3, eOrbiumAction::FIRE_III},  {6, eOrbiumAction::BLIZZARD_III},
                 {7, eOrbiumAction::THUNDER},    {12, eOrbiumAction::GALE_III}, {13, eOrbiumAction::GRAVITY},
                 {14, eOrbiumAction::NONE},      {15, eOrbiumAction::DRAIN},    {16, eOrbiumAction::CURE},
                 {17, eOrbiumAction::POISON},    {20, eOrbiumAction::BARRIER},  {21, eOrbiumAction::SLOW},
                 {23, eOrbiumAction::HASTE},     {25, eOrbiumAction::TRIPLE},   {26, eOrbiumAction::ZODEROD},
                 {39, eOrbiumAction::NONE},      {40, eOrbiumAction::BLIZZARD}, {51, eOrbiumAction::BLIZZARD},
                 {52, eOrbiumAction::THUNDER},   {63, eOrbiumAction::THUNDER},  {64, eOrbiumAction::GALE},
                 {75, eOrbiumAction::GALE},      {88, eOrbiumAction::COMET},    {101, eOrbiumAction::COMET},
                 {106, eOrbiumAction::QUAKE},    {111, eOrbiumAction::BIO},     {116, eOrbiumAction::MBARRIER},
                 {120, eOrbiumAction::MBARRIER}, {121, eOrbiumAction::BARRIER}, {124, eOrbiumAction::BARRIER},
                 {125, eOrbiumAction::NONE},     {0, eOrbiumAction::NONE},      {-1, eOrbiumAction::NONE}};
    for (const auto& c : cases)
        EXPECT_EQ(cOrbiumActionTable::ActionOf(c.id), c.action) << c.id;
    // Quake and bio sit among the support numbers but cast on their own.
    EXPECT_FALSE(cOrbiumActionTable::IsSupport(eOrbiumAction::QUAKE));
    EXPECT_FALSE(cOrbiumActionTable::IsSupport(eOrbiumAction::BIO));
    EXPECT_TRUE(cOrbiumActionTable::IsSupport(eOrbiumAction::DOUBLE));
}

// A weapon's slots: each spell becomes its slot's action with the orbium's attack, element and recharge, charged;
// an empty slot and an unknown orbium stay empty; a support in a paired slot lends itself to its partner and has no
// action of its own; without the pairing it lends nothing.
TEST(OrbiumActionTableTest, SlotsMakeChargedActionsAndPairedSupports) {
    std::vector<cOrbiumActionTable::Slot> slots(4);
    slots[0] = {Orb(7), 150, 3, 30, 0};
    slots[1] = {Orb(25), 0, 0, 0, 0};
    slots[2] = {Orb(20), 500, 0, 0, 12};
    slots[3] = {Orb(14), 10, 0, 0, 0};
    auto paired = cOrbiumActionTable::MakeActions(slots, 1);
    ASSERT_EQ(paired.size(), 4u);
    ASSERT_NE(paired[0], nullptr);
    EXPECT_EQ(paired[0]->get_action1(), eOrbiumAction::THUNDER);
    EXPECT_EQ(paired[0]->get_action2(), eOrbiumAction::TRIPLE);
    EXPECT_TRUE(paired[0]->get_isConnect());
    EXPECT_EQ(paired[0]->get_action1ID(), 7);
    EXPECT_EQ(paired[0]->get_attack(), 150);
    EXPECT_EQ(paired[0]->get_element(), 3);
    EXPECT_EQ(paired[0]->index, 0);
    EXPECT_TRUE(paired[0]->isFullCharge());
    EXPECT_FLOAT_EQ(paired[0]->chargeRate, 1.0f / 30.0f);
    // The hit's power is the attack in the orbium's element.
    ASSERT_EQ(paired[0]->get_attackParam().elementPow.size(), 4u);
    EXPECT_FLOAT_EQ(paired[0]->get_attackParam().elementPow[3], 150.0f);
    EXPECT_EQ(paired[1], nullptr) << "the support has no button";
    ASSERT_NE(paired[2], nullptr);
    EXPECT_EQ(paired[2]->get_action1(), eOrbiumAction::BARRIER);
    EXPECT_FALSE(paired[2]->get_isConnect());
    EXPECT_FLOAT_EQ(paired[2]->get_attackParam().physicPow, 500.0f);
    EXPECT_FLOAT_EQ(paired[2]->get_Duration(), 12.0f);
    EXPECT_FLOAT_EQ(paired[2]->chargeRate, 0.0f) << "no recharge time: it does not recharge";
    EXPECT_EQ(paired[3], nullptr) << "an orbium the table does not know";

    const auto single = cOrbiumActionTable::MakeActions(slots, 2);
    ASSERT_NE(single[0], nullptr);
    EXPECT_EQ(single[0]->get_action2(), eOrbiumAction::NONE) << "slots 0-1 are not paired";

    slots[0].orbium = nullptr;
    EXPECT_EQ(cOrbiumActionTable::MakeActions(slots, 1)[0], nullptr);
}

// The battle orbium of an owned orbium takes its growth and skill values from the player's row, over its kind's
// table; a row without a top level or level keeps the table's top level and starts at level 1.
TEST(OrbiumActionTableTest, ABattleOrbiumFromThePlayersRow) {
    Tovrin1::Model::Orbium row;
    row.Id = std::string("77");
    row.OrbiumId = std::string("3");
    row.Level = 7;
    row.MaxLevel = 30;
    row.Exp = 1234;
    row.Rarity = GameEnum::Rarity::Sr;
    row.AttackPower = 10;
    row.AttackElement[2] = 50;
    row.RecoveryTime = 1500;
    row.LimitPoint = 4;
    row.Probability = 35;
    row.Duration = 6;
    row.Value2 = 8;
    row.Value3 = 9;
    cOrbium orb;
    orb.initialize(row);
    EXPECT_EQ(orb.getID(), 3);
    EXPECT_EQ(orb.getStrId(), "77");
    EXPECT_EQ(orb.getLevel(), 7);
    EXPECT_EQ(orb.getMaxLevel(), 30);
    EXPECT_EQ(orb.getExp(), 1234);
    EXPECT_EQ(orb.getRarity(), int32_t(GameEnum::Rarity::Sr));
    EXPECT_EQ(orb.getElement(), 2);
    EXPECT_EQ(orb.getEffectValue(), 50);
    EXPECT_EQ(orb.getAttackElement(2), 50);
    EXPECT_EQ(orb.getAttackElement(10), 0);
    EXPECT_EQ(orb.getRecoveryTime(), 1500);
    EXPECT_EQ(orb.getLimitPoint(), 4);
    EXPECT_EQ(orb.getProbability(), 35);
    EXPECT_EQ(orb.getDuration(), 6);
    EXPECT_EQ(orb.getValue2(), 8);
    EXPECT_EQ(orb.getValue3(), 9);
    // The kind's growth at the row's level: above its level-1 values.
    EXPECT_GT(orb.getAttack(), Orb(3)->getAttack());
    EXPECT_GT(orb.getHp(), Orb(3)->getHp());

    Tovrin1::Model::Orbium bare;
    bare.OrbiumId = std::string("3");
    cOrbium fromBare;
    fromBare.initialize(bare);
    EXPECT_EQ(fromBare.getLevel(), 1);
    EXPECT_EQ(fromBare.getMaxLevel(), Orb(3)->getMaxLevel());
    EXPECT_EQ(fromBare.getRarity(), Orb(3)->getRarity());
    EXPECT_EQ(fromBare.getAttack(), Orb(3)->getAttack());
}
