// Enemy type 021, the running beast without a behaviour: the side it enters on, pattern 1's run as a trace row
// with its golden (forward beyond 30, back below 20, 3 s alongside, away behind -5), pattern 4's rise out of the
// road, and its death: only a fence (fading until its opacity is 0, leaving in that frame); a hit that takes its hit
// points to 0 leaves it running.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/types/cChaseEnemy021.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;

// Follows type 021 enemies from entry to removal by reading their state, position and opacity
// after each simulated frame. Every test starts the race first and then enters its enemies through
// one shared helper, which also registers them with the map so that the following frames move
// them. Events are caught by comparing the state before and after a frame, or by looping until the
// state changes. The tests hold a Ref to each enemy, so its last state and depth can still be read
// once its game object is gone.
class cChaseEnemy021Test : public ChaseEnemyTest {
protected:
    // Hands the group flag and an empty value list straight to EntryEnemy. A refused entry returns
    // null before the enemy is registered, so it never counts in get_ChaseEnemies.
    Ref<cChaseEnemy021> Enter021(eItemKind kind, int32_t posX, bool group = false) {
        const Ref<cChaseEnemy021> e = RefAs<cChaseEnemy021>(cChaseEnemy::CreateEnemy(21, mm->gameObject()));
        if (e == nullptr || e->EntryEnemy(mm->transform(), kind, posX, group, 0, {}) == nullptr)
            return nullptr;
        mm->AddChaseEnemies(e);
        return e;
    }
};

TEST_F(cChaseEnemy021Test, AloneItEntersOnTheSideAwayFromThePlayer) {
    StartRace();
    struct Row {
        float lane;
        bool group;
        eItemKind kind;
        float x, side, xadd;
    };
    // Alone, kinds 01 and 02 take the side from the player's lane: lane 0 gives x 2, lane 3.75
    // gives x -2. In a group posX decides instead, 1 - 2 = -1 with side 0, although the player is
    // in lane 0 again. Kind 04 uses posX even when alone, 3 - 2 = 1. In each row m_Xadd has the
    // opposite sign to m_X, so it points back towards the middle.
    for (const Row& r : {Row{0, false, eItemKind::ENEMY_021_01, 2.0f, 2.0f, -0.5f},
                         Row{3.75f, false, eItemKind::ENEMY_021_02, -2.0f, -2.0f, 0.5f},
                         Row{0, true, eItemKind::ENEMY_021_01, -1.0f, 0.0f, 0.5f},
                         Row{0, false, eItemKind::ENEMY_021_04, 1.0f, 1.0f, -0.5f}}) {
        // Set before the entry, because the side is chosen there from the lane the player is in at
        // that moment.
        mm->get_ChasePlayer()->LaneNow = r.lane;
        const int32_t posX = r.kind == eItemKind::ENEMY_021_04 ? 3 : 1;
        const Ref<cChaseEnemy021> e = Enter021(r.kind, posX, r.group);
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->m_X, r.x);
        EXPECT_FLOAT_EQ(e->m_side, r.side);
        EXPECT_FLOAT_EQ(e->m_Xadd, r.xadd);
        EXPECT_FLOAT_EQ(e->m_Z, r.kind == eItemKind::ENEMY_021_04 ? 40.0f : -10.0f);
    }
    mm->get_ChasePlayer()->LaneNow = 0;
    EXPECT_EQ(Enter021(eItemKind::ENEMY_020_01, 1), nullptr) << "another type's kind makes nothing";
    // One enemy for each of the four rows; the refused kind added nothing.
    EXPECT_EQ(mm->get_ChaseEnemies().size(), 4u);
}

TEST_F(cChaseEnemy021Test, Pattern1RunsAheadSettlesKeepsPaceAndFallsBack) {
    StartRace();
    const Ref<cChaseEnemy021> e = Enter021(eItemKind::ENEMY_021_01, 1);
    ASSERT_NE(e, nullptr);
    float maxZ = -100, zAtRun = 0;
    int32_t runFrom = -1, runTo = -1, killAt = -1;
    AI prev = e->m_State;
    // The 900 frames (30 s) are only an upper bound; the loop normally ends when the removed
    // enemy's state returns to AI_STATE_NONE.
    for (int32_t f = 0; f < 900 && e->m_State != AI::AI_STATE_NONE; ++f) {
        Frame();
        TraceFrame(f);
        maxZ = std::max(maxZ, e->m_Z);
        // Comparing with the previous frame's state catches the first frame of the run, so zAtRun
        // is the depth at which the enemy settled, not a later one.
        if (e->m_State == AI::AI_STATE_RUN && prev != AI::AI_STATE_RUN) {
            runFrom = f;
            zAtRun = e->m_Z;
        }
        if (e->m_State == AI::AI_STATE_DECELE && prev == AI::AI_STATE_RUN)
            runTo = f;
        if (e->m_State == AI::AI_STATE_KILL && killAt < 0)
            killAt = f;
        prev = e->m_State;
    }
    EXPECT_GT(maxZ, 30.0f);
    // Settling begins in the first frame below depth 20, and one frame's step back is less than 1,
    // hence the window from 19 to 20.
    EXPECT_LT(zAtRun, 20.0f);
    EXPECT_GT(zAtRun, 19.0f);
    // At 30 frames a second 3 s are 90 frames. If either change of state were missed, its -1 would
    // put the difference far from 90 and fail here.
    EXPECT_NEAR(runTo - runFrom, 90, 2) << "3 s alongside";
    EXPECT_LT(e->m_Z, -5.0f) << "left behind depth -5";
    EXPECT_GT(killAt, runTo);
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
    EXPECT_EQ(e->GetObject(), nullptr);
    CompareGolden("enemy021_pattern1");
}

TEST_F(cChaseEnemy021Test, Pattern4RisesOutOfTheRoadAndRunsBackDiagonally) {
    StartRace();
    const Ref<cChaseEnemy021> e = Enter021(eItemKind::ENEMY_021_04, 3);
    ASSERT_NE(e, nullptr);
    Frame();
    Frame();
    EXPECT_EQ(e->m_State, AI::AI02_STATE_RUN);
    EXPECT_LT(e->m_Y, 0.0f) << "below the road";
    // Stops in the first frame after the rise, so the height is read just as the enemy reaches the
    // road and must be exactly 0, with no overshoot.
    while (e->m_State == AI::AI02_STATE_RUN)
        Frame();
    EXPECT_FLOAT_EQ(e->m_Y, 0.0f);
    // Taken after the rise, so that only the diagonal run back counts. The entry gave x 1 and
    // m_Xadd -0.5, so x has to fall.
    const float x0 = e->m_X;
    for (int32_t f = 0; f < 20; ++f)
        Frame();
    EXPECT_LT(e->m_X, x0) << "from lane 1 towards the middle";
    EXPECT_LT(e->m_Z, 40.0f);
}

// A fence: the death effects, no glowtide, then 50 frames of fading; the frame the opacity reaches 0 it leaves.
// Weapon hits that take its hit points to 0 only report the damage: it runs on, uncounted, and leaves by itself.
TEST_F(cChaseEnemy021Test, DiesByAFenceOnlyNotByAHitTakingItsHitPoints) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_021_HP, 150);
    const Ref<cChaseEnemy021> fenced = Enter021(eItemKind::ENEMY_021_03, 1);
    const Ref<cChaseEnemy021> struck = Enter021(eItemKind::ENEMY_021_02, 1, true);
    ASSERT_TRUE(fenced != nullptr && struck != nullptr);
    for (int32_t f = 0; f < 20; ++f)
        Frame();
    const int32_t defeated = Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount;
    // Stands in for a real fence contact: the enemy's collision object is put in the map's list of
    // fence hits, which the next Frame handles.
    mm->GetEnemyFenceHit().push_back(fenced->GetObject()->GetComponentInChildren<cChaseCollision>()->gameObject());
    Frame();
    EXPECT_EQ(fenced->m_State, AI::AI_STATE_DEAD);
    EXPECT_EQ(fenced->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    int32_t frames = 0;
    // Counts the fading frames after the one in which the enemy died; the limit of 100 ends the
    // loop if the fade never finishes.
    while (fenced->m_State == AI::AI_STATE_DEAD && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(fenced->m_State, AI::AI_STATE_KILL) << "it left in the frame its opacity reached 0";
    EXPECT_FLOAT_EQ(fenced->m_Alpha, 0.0f);
    EXPECT_NEAR(frames, 50, 1);

    EXPECT_GT(WeaponHit(*struck), 0);
    for (int32_t i = 0; i < 5 && struck->m_HP > 0; ++i)
        WeaponHit(*struck, 10);
    // Exactly 0 although the hits may deal more than was left, so the hit points do not go
    // negative.
    EXPECT_EQ(struck->m_HP, 0);
    EXPECT_NE(struck->m_State, AI::AI_STATE_DEAD);
    EXPECT_EQ(struck->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::NOTHING);
    EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount, defeated + 1) << "the fence's death only";
    bool dead = false;
    for (int32_t f = 0; f < 900 && struck->m_State != AI::AI_STATE_NONE; ++f) {
        Frame();
        // Recorded in each frame, because the state is back at AI_STATE_NONE by the end and a
        // death on the way would no longer show.
        dead = dead || struck->m_State == AI::AI_STATE_DEAD;
    }
    EXPECT_FALSE(dead);
    EXPECT_LT(struck->m_Z, -5.0f) << "it fell back and left behind depth -5";
    EXPECT_EQ(struck->m_State, AI::AI_STATE_NONE);
    EXPECT_EQ(fenced->m_State, AI::AI_STATE_NONE);
    // Counted again after both have gone: leaving by itself adds no defeat.
    EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount, defeated + 1);
}

} // namespace ChaseStageTests
