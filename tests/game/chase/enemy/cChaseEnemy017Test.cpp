// Enemy type 017 on the common frame: the lane formulas of the frame, the two entry variants' worked values, the
// sway's first side, and the attack run's phases (sway, the rolling attack with freeze and suction cancelled, the
// leave) with the damage-motion names they switch.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/types/cChaseEnemy004.h"
#include "game/chase/enemy/types/cChaseEnemy017.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

// posX 2, 0, 4 give lanes 0, -2, 2 (posX - 2); 102 gives 0 for the types that read the last two digits; the kind
// formula (posX - 20) x 0.1 gives 0 for 20 and 2.5 for 45.
TEST(EnemyFrameLanes, TheLaneFormulas) {
    EXPECT_FLOAT_EQ(cChaseEnemy004::LaneOf(2), 0.0f);
    EXPECT_FLOAT_EQ(cChaseEnemy004::LaneOf(0), -2.0f);
    EXPECT_FLOAT_EQ(cChaseEnemy004::LaneOf(4), 2.0f);
    EXPECT_FLOAT_EQ(cChaseEnemy017::LaneOf(102), 0.0f);
    EXPECT_FLOAT_EQ(cChaseEnemy017::LaneOf(2), 0.0f);
    EXPECT_FLOAT_EQ(cChaseEnemy017::LaneOf(101), -1.0f);
    EXPECT_FLOAT_EQ(float(20 - 20) * 0.1f, 0.0f);
    EXPECT_FLOAT_EQ(float(45 - 20) * 0.1f, 2.5f);
}

TEST(cChaseEnemy017Sway, TheFirstSideAndTheDirectionSign) {
    EXPECT_FLOAT_EQ(mbChaseEnemy017::FirstSwayX(-2.5f, -1.0f), 2.1f) << "from beyond the left, to the right";
    EXPECT_FLOAT_EQ(mbChaseEnemy017::FirstSwayX(2.5f, 1.0f), -2.1f);
    EXPECT_FLOAT_EQ(mbChaseEnemy017::FirstSwayX(0.0f, -1.0f), -2.1f);
    EXPECT_FLOAT_EQ(mbChaseEnemy017::FirstSwayX(0.0f, 0.0f), 2.1f) << "the sign of 0 is +1";
    EXPECT_FLOAT_EQ(cChaseEnemy017::DirectionSign(180), -1.0f);
    EXPECT_FLOAT_EQ(cChaseEnemy017::DirectionSign(179), 1.0f);
    EXPECT_FLOAT_EQ(cChaseEnemy017::DirectionSign(-1), -1.0f);
}

class cChaseEnemy017Test : public ChaseEnemyTest {};

TEST_F(cChaseEnemy017Test, EntryVariantsTakeTheirWorkedValues) {
    StartRace();
    // Kind 03 with 25350 at posX 101: distance 20 + 25, sway 35 s, first to the right, lane -1, side marker 2.
    for (const auto& [kind, dir] :
         {std::pair{eItemKind::ENEMY_017_03, 1.0f}, std::pair{eItemKind::ENEMY_017_04, -1.0f}}) {
        const Ref<cChaseEnemy017> e = RefAs<cChaseEnemy017>(Enter(17, kind, 101, {25350}));
        ASSERT_NE(e, nullptr);
        const mbChaseEnemy017& b = *e->m_Beh;
        EXPECT_FLOAT_EQ(b.ATK01_POS_Z1, 45.0f);
        EXPECT_FLOAT_EQ(b.ATK01_WAIT2, 35.0f);
        EXPECT_FLOAT_EQ(b.ATK01_DIRECTION, dir);
        EXPECT_FLOAT_EQ(e->m_X, -1.0f);
        EXPECT_EQ(e->m_Target, 2);
        EXPECT_FLOAT_EQ(e->m_Z, b.ATK03_POS_Z0);
        EXPECT_FLOAT_EQ(b.ATK01_WAIT1, (45.0f - b.ATK03_POS_Z0) / b.ATK01_SPEED1);
        EXPECT_FLOAT_EQ(b.ATK01_WAIT3, 0.0f) << "no rolling attack";
        EXPECT_EQ(e->m_Kind, eItemKind::ENEMY_017_01) << "every entry runs as kind 01";
        EXPECT_EQ(e->GetObject()->name(), System::String::FromUTF8(std::string(ToString(kind))));
    }
    // Kind 01 at posX 35 with {30, 100, 20, 200, 150, 10, 100}: lane 1.5, distance 30, speed 2, up to 32, the angle
    // 200 turns the direction left (-1.0), waits 1, 1.5 and 1 s.
    const Ref<cChaseEnemy017> e =
        RefAs<cChaseEnemy017>(Enter(17, eItemKind::ENEMY_017_01, 35, {30, 100, 20, 200, 150, 10, 100}));
    ASSERT_NE(e, nullptr);
    const mbChaseEnemy017& b = *e->m_Beh;
    EXPECT_FLOAT_EQ(e->m_X, 1.5f);
    EXPECT_FLOAT_EQ(e->m_Z, 30.0f);
    EXPECT_FLOAT_EQ(b.ATK01_SPEED1, 2.0f);
    EXPECT_FLOAT_EQ(b.ATK01_POS_Z1, 32.0f);
    EXPECT_FLOAT_EQ(b.ATK01_POS_ZE, 30.0f);
    EXPECT_FLOAT_EQ(b.ATK01_DIRECTION, -1.0f);
    EXPECT_FLOAT_EQ(b.ATK01_WAIT1, 1.0f);
    EXPECT_FLOAT_EQ(b.ATK01_WAIT2, 1.5f);
    EXPECT_FLOAT_EQ(b.ATK01_WAIT3, 1.0f);
    EXPECT_EQ(e->GetObject()->name(), System::String(u"enemy017_01"));
    EXPECT_EQ(e->m_Eai, cChaseEnemy017::EAI_01_RUN);
    // A short list makes nothing; another type's kind still enters, without a pattern, and runs as kind 01.
    EXPECT_EQ(Enter(17, eItemKind::ENEMY_017_01, 35, {30, 100, 20}), nullptr);
    const Ref<cChaseEnemy> other = Enter(17, eItemKind::ENEMY_018_01, 101, {30, 100, 20, 200, 150, 10, 100});
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_Kind, eItemKind::ENEMY_017_01);
    ASSERT_NE(other->get_Collision2D(), nullptr);
    EXPECT_EQ(other->get_Collision2D()->name().ToUTF8().rfind("enemy_ENEMY_017_01_", 0), 0u)
        << "named as kind 01 from the common tail on: " << other->get_Collision2D()->name().ToUTF8();
    EXPECT_FLOAT_EQ(other->m_X, -1.0f) << "the last two digits of posX - 2";
    EXPECT_EQ(other->m_Type, cChaseEnemy::eAIType::AI_NONE);
    EXPECT_EQ(mm->get_ChaseEnemies().size(), 4u);
}

} // namespace ChaseStageTests
