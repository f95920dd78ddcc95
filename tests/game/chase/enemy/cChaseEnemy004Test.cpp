// Enemy type 004 on the common frame: the entry's worked values (lanes, the run's tuning from the target list),
// a foreign kind's bare body and the short lists it refuses before anything is made, the row of marks, and its three
// deaths (weapon, fence, a hit during a freeze).

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/types/cChaseEnemy004.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;

class cChaseEnemy004Test : public ChaseEnemyTest {
protected:
    // Live game objects named `name` in the scene.
    static int32_t Count(const char16_t* name) {
        const auto all = TavroEngine::Object::FindObjectsOfType<TavroEngine::GameObject>();
        int32_t n = 0;
        for (int32_t i = 0; i < all->Length(); ++i)
            n += (*all)[i]->name() == System::String(name);
        return n;
    }
    Ref<cChaseEnemy004> Enter004(eItemKind kind, int32_t posX, std::vector<int32_t> target) {
        return RefAs<cChaseEnemy004>(Enter(4, kind, posX, std::move(target)));
    }
};

TEST_F(cChaseEnemy004Test, EntryTakesTheLaneAndTheRunFromTheTargetList) {
    StartRace();
    struct Row {
        int32_t posX;
        float lane;
    };
    for (const Row& r : {Row{20, 0.0f}, Row{50, 3.0f}, Row{0, -2.0f}}) {
        SCOPED_TRACE(r.posX);
        const Ref<cChaseEnemy004> e = Enter004(eItemKind::ENEMY_004_02, r.posX, {30, 100, 1, 25, 4});
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->m_X, r.lane);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_POS_X0, r.lane);
    }
    // {30, 100, 1, 25, 4}: firing depth 20 + 30 x 0.1 / 0.3 = 30, speed 2, wait 1, start 28, interval 0.25, 4 shots.
    const Ref<cChaseEnemy004> e = Enter004(eItemKind::ENEMY_004_01, 20, {30, 100, 1, 25, 4});
    ASSERT_NE(e, nullptr);
    const mbChaseEnemy004& b = *e->m_Beh;
    EXPECT_FLOAT_EQ(b.ATK01_POS_Z1, 30.0f);
    EXPECT_FLOAT_EQ(b.ATK01_SPEED1, 2.0f);
    EXPECT_FLOAT_EQ(b.ATK01_WAIT1, 1.0f);
    EXPECT_FLOAT_EQ(b.ATK01_POS_Z0, 28.0f);
    EXPECT_FLOAT_EQ(e->m_Z, 28.0f);
    EXPECT_FLOAT_EQ(b.ATK01_FIRE_INTERVAL, 0.25f);
    EXPECT_EQ(b.ATK01_FIRE_COUNT, 4);
    EXPECT_EQ(e->m_Target, 30);
    EXPECT_EQ(e->GetObject()->name(), System::String(u"ENEMY_004_01"));
    EXPECT_EQ(e->m_State, AI::AI_STATE_RUN);
    EXPECT_EQ(e->m_Eai, cChaseEnemy004::EAI_01_RUN);
    EXPECT_EQ(e->get_Collision2D()->layer(), 19);
}

// The row of marks: with four, at 25, 50, 75 and 100 % of the way from the enemy's depth to the player's base
// depth; from depth 30 that is 27.5, 25, 22.5 and 20.
TEST(cChaseEnemy004Marks, TheMarksRunEvenlyToThePlayersBaseDepth) {
    const float want[] = {27.5f, 25.0f, 22.5f, 20.0f};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(mbChaseEnemy004::MarkZ(30.0f, 20.0f, i, 4), want[i]) << i;
    EXPECT_FLOAT_EQ(mbChaseEnemy004::MarkZ(30.0f, 20.0f, 0, 1), 20.0f);
}

// A kind of another type still makes the body (the entry makes the prefab before it looks at the kind) but gives
// it no parent, name, place, pattern or state, so the machine never runs; a short list of a kind of its own is
// refused before anything is made. Each is logged once per type and stage.
TEST_F(cChaseEnemy004Test, AForeignKindStandsWithoutAPatternAShortListMakesNothing) {
    StartRace();
    LogCapture log;
    const int32_t before = Count(u"enemy004(Clone)") + Count(u"ENEMY_004_01");
    EXPECT_EQ(Enter004(eItemKind::ENEMY_004_01, 20, {30, 100, 1, 25}), nullptr);
    EXPECT_EQ(Count(u"enemy004(Clone)") + Count(u"ENEMY_004_01"), before) << "short: nothing made";
    const Ref<cChaseEnemy004> e = Enter004(eItemKind::ENEMY_005_01, 50, {30, 100, 1, 25, 4});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_Type, cChaseEnemy::eAIType::AI_NONE);
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
    EXPECT_EQ(e->GetObject()->name(), System::String(u"enemy004(Clone)")) << "not named";
    EXPECT_EQ(e->GetObject()->transform()->parent(), nullptr) << "not parented";
    EXPECT_FLOAT_EQ(e->m_X, 0.0f) << "the base's lane";
    EXPECT_NE(e->get_Collision2D(), nullptr) << "the entry's tail ran";
    EXPECT_EQ(e->get_Collision2D()->layer(), 19);
    for (int32_t frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE) << "the state machine never runs";
    EXPECT_EQ(e->m_Eai, cChaseEnemy004::EAI_01_RUN);
    int32_t logged = 0;
    for (const LogCapture::Entry& line : log.Entries())
        logged += line.text.find("cChaseEnemy004: entry") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

// Deaths: by weapon (glowtide, no knock-hit), by fence (the fence's entry taken off the list, no glowtide) and by a
// hit during a freeze; each counted once, and each enemy gone one second after its death (the frozen one once its
// freeze is over).
TEST_F(cChaseEnemy004Test, DiesByWeaponFenceAndAHitWhileFrozen) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_004_HP, 200);
    SetParam(eStageParamKind::ENEMY_004_PARTICLE, 3);
    const Ref<cChaseEnemy004> byWeapon = Enter004(eItemKind::ENEMY_004_01, 20, {30, 100, 1, 25, 4});
    const Ref<cChaseEnemy004> byFence = Enter004(eItemKind::ENEMY_004_01, 0, {30, 100, 1, 25, 4});
    const Ref<cChaseEnemy004> frozen = Enter004(eItemKind::ENEMY_004_01, 40, {30, 100, 1, 25, 4});
    ASSERT_TRUE(byWeapon != nullptr && byFence != nullptr && frozen != nullptr);
    for (int32_t f = 0; f < 10; ++f)
        Frame();
    const int32_t defeated = Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount;

    EXPECT_GT(WeaponHit(*byWeapon), 0);
    EXPECT_TRUE(byWeapon->IsAlive());
    for (int32_t i = 0; i < 10 && byWeapon->IsAlive(); ++i)
        WeaponHit(*byWeapon, 10);
    EXPECT_EQ(byWeapon->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    EXPECT_EQ(byWeapon->m_Eai, cChaseEnemy004::EAI_DEAD);
    EXPECT_EQ(WeaponHit(*byWeapon, 10), 0) << "a hit after death is ignored";

    const Obj<TavroEngine::GameObject> fence =
        byFence->GetObject()->GetComponentInChildren<cChaseCollision>()->gameObject();
    mm->GetEnemyFenceHit().push_back(fence);
    Frame();
    EXPECT_EQ(byFence->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    EXPECT_EQ(byFence->m_HP, 0);
    EXPECT_TRUE(mm->GetEnemyFenceHit().empty()) << "the fence hit is counted once";

    // Frozen as the thunder freezes: the body stops and the count runs 1.5 s.
    frozen->get_Move2D()->m_Freeze = true;
    frozen->get_Move2D()->SetDirection(0, 0);
    frozen->m_FreezeCount = cChaseEnemy::THUNDER_FREEZE_COUNT;
    // The body's last step lands within two frames; from then on nothing moves.
    Frame();
    Frame();
    const float zFrozen = frozen->m_Z;
    for (int32_t f = 0; f < 5; ++f)
        Frame();
    EXPECT_NEAR(frozen->m_Z, zFrozen, 1e-4f) << "its state machine and run stand while frozen";
    for (int32_t i = 0; i < 10 && frozen->IsAlive(); ++i)
        WeaponHit(*frozen, 10);
    EXPECT_EQ(frozen->m_State, AI::AI_STATE_DEAD);
    EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount, defeated + 3);
    // The frozen one's run waits out the freeze before its death second.
    for (int32_t f = 0; f < 90; ++f)
        Frame();
    for (const Ref<cChaseEnemy004>& e : {byWeapon, byFence, frozen}) {
        EXPECT_EQ(e->GetObject(), nullptr);
        EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
    }
}

} // namespace ChaseStageTests
