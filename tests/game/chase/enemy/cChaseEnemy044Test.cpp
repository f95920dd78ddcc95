// Enemy type 044, the rushing bike rider: the entry's tuning (no weaving below 1), the knock's lane offset, and the
// ride end to end on the content's animator: closing to the player's depth, the dash ahead, the turn (no damage
// motion, no wall-attack reach), the rush back carrying its attack with the shoot-out flash, one knock of a player
// in its damage state however long it lasts, and the removal at its depth.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/bullet/cChaseBulletRiders.h"
#include "game/chase/enemy/types/cChaseEnemy044.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <cmath>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

TEST(cChaseEnemy044Knock, TheLaneOffsetOfTheKnock) {
    EXPECT_FLOAT_EQ(mbChaseEnemy044::KnockLaneAdd(0, 1.0f, 0.5f), 0.5f) << "to lane +1 from 0.5";
    EXPECT_FLOAT_EQ(mbChaseEnemy044::KnockLaneAdd(1, 1.0f, 0.5f), -1.5f) << "to lane -1 from 0.5";
}

class cChaseEnemy044Test : public ChaseEnemyTest {};

TEST_F(cChaseEnemy044Test, TheEntryTakesItsTuning) {
    StartRace();
    const Ref<cChaseEnemy044> a = RefAs<cChaseEnemy044>(Enter(44, eItemKind::ENEMY_044_01, 20, {30, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(a, nullptr);
    const mbChaseEnemy044& b = *a->m_Beh;
    for (const float v :
         {b.ATK01_MOVE_SPD1, b.ATK01_MOVE_SPD2X, b.ATK01_MOVE_SPD2Z, b.ATK01_MOVE_DIST, b.ATK01_MOVE_SPD4})
        EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_FLOAT_EQ(b.ATK01_WAIT1, -1.0f) << "no weaving";
    EXPECT_FLOAT_EQ(a->m_Xadd, 0.5f);
    EXPECT_EQ(a->m_Type, cChaseEnemy::eAIType::AI_PATTERN1);
    EXPECT_EQ(a->GetObject()->name(), System::String(u"enemy044_01"));
    EXPECT_NE(a->m_ScaleObj, nullptr);
    const Ref<cChaseEnemy044> c =
        RefAs<cChaseEnemy044>(Enter(44, eItemKind::ENEMY_044_01, 30, {30, 20, 15, 10, 250, 200, 30}));
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK01_MOVE_SPD1, 2.0f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK01_MOVE_SPD2X, 1.5f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK01_MOVE_SPD2Z, 1.0f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK01_WAIT1, 2.5f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK01_MOVE_DIST, 20.0f);
    EXPECT_FLOAT_EQ(c->m_Beh->ATK01_MOVE_SPD4, 3.0f);
    EXPECT_FLOAT_EQ(c->m_X, 1.0f);
    EXPECT_FLOAT_EQ(c->m_Xadd, -0.5f);
    const size_t before = mm->get_ChaseEnemies().size();
    for (const eItemKind k : {eItemKind::ENEMY_044_02, eItemKind::ENEMY_044_03, eItemKind::ENEMY_044_04})
        EXPECT_EQ(Enter(44, k, 20, {30, 0, 0, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(Enter(44, eItemKind::ENEMY_044_01, 20, {30, 0, 0, 0, 0, 0}), nullptr) << "short";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before);
}

// Without weaving: it closes to the player's depth, dashes 5 ahead, turns, and rushes back down its lane with the
// attack and the flash; the player kept in its damage state through the rush is knocked once.
TEST_F(cChaseEnemy044Test, TheRushKnocksAPlayerInItsDamageStateOnce) {
    StartRace();
    const Ref<cChaseEnemy044> e =
        RefAs<cChaseEnemy044>(Enter(44, eItemKind::ENEMY_044_01, 20, {30, 20, 10, 10, 0, 50, 30}));
    ASSERT_NE(e, nullptr);
    int32_t turnAt = -1, rushAt = -1, goneAt = -1, knocks = 0, flashes = 0;
    float closestZ = 100;
    for (int32_t f = 0; f < 900 && goneAt < 0; ++f) {
        const size_t bullets = mm->GetBullets().size();
        const Obj<cChasePlayer> player = mm->get_ChasePlayer();
        if (rushAt >= 0)
            player->DamageCameraCount = 1.0f;
        player->LaneAdd = 0;
        Frame();
        TraceFrame(f);
        for (size_t i = bullets; i < mm->GetBullets().size(); ++i)
            flashes += RefAs<cChaseBulletE0441>(mm->GetBullets()[i]) != nullptr;
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        if (turnAt < 0)
            closestZ = std::min(closestZ, std::fabs(e->m_Z - mm->GetPlayerZ()));
        if (turnAt < 0 && !e->m_Beh->m_damageMotionEnable) {
            turnAt = f;
            EXPECT_FLOAT_EQ(e->m_WallAttackLimit, 0.0f);
            EXPECT_GT(e->m_Z, mm->GetPlayerZ() + 3.0f) << "the dash ahead (the mover arrives a little short)";
        }
        if (rushAt < 0 && e->m_Beh->m_rushEffect != nullptr) {
            rushAt = f;
            const Obj<cChaseAttackInfo> cai = e->m_Beh->m_rushEffect->GetComponent<cChaseAttackInfo>();
            ASSERT_NE(cai, nullptr);
            EXPECT_EQ(cai->m_Kind, eStageParamKind::ENEMY_044_ATTACK1);
        }
        if (rushAt >= 0 && player->LaneAdd != 0)
            ++knocks;
    }
    mm->get_ChasePlayer()->DamageCameraCount = 0;
    EXPECT_LT(closestZ, 0.15f) << "it closed to the player's depth";
    ASSERT_GE(turnAt, 0);
    ASSERT_GE(rushAt, turnAt);
    EXPECT_EQ(flashes, 1);
    EXPECT_EQ(knocks, 1) << "one knock a rush";
    EXPECT_GT(goneAt, rushAt) << "removed at its depth";
    CompareGolden("enemy044_kind01");
}

} // namespace ChaseStageTests
