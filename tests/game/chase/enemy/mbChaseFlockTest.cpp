// The flock of a swarm: groups by id, their leader, the three steering terms for one and two members, the 8-sample
// ring (nothing moves in the first 7 frames awake, the 8th does), sleep and wake, the leader passing on when removed,
// the nearest member and its ties, a member whose enemy is gone, and the groups emptied by the stage's unload. The
// members' enemies are parked gunships (type 004, kind 02: no run of their own), each with its 2D body.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/mbChaseFlock.h"
#include "game/chase/enemy/types/cChaseEnemy004.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using TavroEngine::Vector3;

class mbChaseFlockTest : public ChaseEnemyTest {
protected:
    struct Member {
        Ref<cChaseEnemy> enemy;
        Obj<mbChaseFlock> flock;
    };
    // A member at 2D position (x, y) joining group `id`.
    Member Join(float x, float y, int32_t id) {
        const Ref<cChaseEnemy> e = Enter(4, eItemKind::ENEMY_004_02, 20, {30, 100, 1, 25, 4});
        EXPECT_NE(e, nullptr);
        e->get_Move2D()->SetDirection(0, 0);
        e->get_Collision2D()->transform()->set_position(Vector3(x, y, 0));
        const Obj<mbChaseFlock> f = e->GetObject()->AddComponent<mbChaseFlock>();
        f->SetParam(0.5f, 3.0f, 0.25f);
        f->m_MakeMap = mm;
        f->AddFlock(e, id);
        return {e, f};
    }
    static Vector3 Pos(const Member& m) { return m.enemy->get_Collision2D()->transform()->position(); }
};

TEST_F(mbChaseFlockTest, OneMemberLeadsAndSteersByNothing) {
    StartRace();
    const Member a = Join(1.0f, 4.0f, 7);
    EXPECT_TRUE(a.flock->m_IsLeader);
    EXPECT_EQ(a.flock->GetFlockIndex(), 0);
    const Vector3 c = a.flock->FlockCenter(-1);
    EXPECT_FLOAT_EQ(c.x, 1.0f);
    EXPECT_FLOAT_EQ(c.y, 4.0f);
    EXPECT_FLOAT_EQ(c.z, 0.0f);
    a.flock->m_FlockCenter = c;
    EXPECT_EQ(a.flock->FlockSeparation2(-1), Vector3());
    EXPECT_EQ(a.flock->FlockAlignment(-1), Vector3());
    EXPECT_EQ(a.flock->FlockCohesion(-1), Vector3());
    EXPECT_EQ(a.flock->GetFlockCount(5), 0) << "no group at that index";
}

// Two members: separation (C - P) x S over 1, each one's cohesion the other's velocity x K, alignment the other's
// offset from the centre (negated) when within the radius.
TEST_F(mbChaseFlockTest, TwoMembersTerms) {
    StartRace();
    const Member a = Join(0.0f, 0.0f, 1);
    const Member b = Join(2.0f, 0.0f, 1);
    EXPECT_TRUE(a.flock->m_IsLeader);
    EXPECT_FALSE(b.flock->m_IsLeader);
    EXPECT_EQ(a.flock->GetFlockCount(-1), 2);
    a.flock->m_FlockCenter = a.flock->FlockCenter(-1);
    EXPECT_FLOAT_EQ(a.flock->m_FlockCenter.x, 1.0f);
    const Vector3 sep = a.flock->FlockSeparation2(-1);
    EXPECT_FLOAT_EQ(sep.x, (1.0f - 0.0f) * 0.5f);
    b.flock->m_Velocity = Vector3(4.0f, -2.0f, 9.0f);
    const Vector3 coh = a.flock->FlockCohesion(-1);
    EXPECT_FLOAT_EQ(coh.x, 4.0f * 0.25f);
    EXPECT_FLOAT_EQ(coh.y, -2.0f * 0.25f);
    EXPECT_FLOAT_EQ(coh.z, 0.0f);
    const Vector3 ali = a.flock->FlockAlignment(-1);
    EXPECT_FLOAT_EQ(ali.x, -1.0f) << "the other is 1 from the centre, within 3";
    // Rotation: at right angles to the line from the centre, d = P - C.
    a.flock->SetFlockRotation(-1, 2.0f);
    EXPECT_FLOAT_EQ(b.flock->m_RotForce.x, 2.0f * 0.0f);
    EXPECT_FLOAT_EQ(b.flock->m_RotForce.y, -(2.0f * 1.0f));
}

// Awake, the first 7 updates fill the ring and move nothing; the 8th moves the body by the common force. Asleep
// nothing moves; woken, the filling starts again.
TEST_F(mbChaseFlockTest, TheRingFillsForSevenFramesAndTheEighthMoves) {
    StartRace();
    const Member a = Join(0.0f, 5.0f, 3);
    a.flock->SetFlockForce(-1, Vector3(3.0f, 0, 0));
    Frame(); // Start runs; the member's first update.
    std::vector<float> xs;
    for (int32_t f = 0; f < 9; ++f) {
        xs.push_back(Pos(a).x);
        Frame();
    }
    xs.push_back(Pos(a).x);
    // Updates 1 to 7 (frames 0 to 6 here, the first was before the loop) leave it; update 8 moves it.
    int32_t firstMove = -1;
    for (size_t i = 1; i < xs.size() && firstMove < 0; ++i)
        if (xs[i] != xs[i - 1])
            firstMove = int32_t(i);
    EXPECT_EQ(firstMove, 7) << "the 8th update moves it";
    EXPECT_TRUE(a.flock->m_full);
    a.flock->set_Sleep(true);
    const float asleep = Pos(a).x;
    for (int32_t f = 0; f < 5; ++f)
        Frame();
    EXPECT_FLOAT_EQ(Pos(a).x, asleep);
    a.flock->set_Sleep(false);
    EXPECT_EQ(a.flock->m_History, 0);
    EXPECT_FALSE(a.flock->m_full);
    const float woken = Pos(a).x;
    for (int32_t f = 0; f < 7; ++f)
        Frame();
    EXPECT_FLOAT_EQ(Pos(a).x, woken) << "7 updates of filling again";
    Frame();
    EXPECT_GT(Pos(a).x, woken) << "and the 8th moves";
}

TEST_F(mbChaseFlockTest, TheLeaderPassesOnAndTheLastLeavesTheGroupBehind) {
    StartRace();
    const Member a = Join(0.0f, 0.0f, 9);
    const Member b = Join(1.0f, 0.0f, 9);
    const Member c = Join(2.0f, 0.0f, 9);
    b.flock->set_Sleep(true);
    c.flock->set_Sleep(true);
    EXPECT_EQ(a.flock->GetFlockSleep(-1), 2);
    a.flock->RemoveFlock();
    EXPECT_FALSE(a.flock->m_IsLeader);
    EXPECT_TRUE(b.flock->m_IsLeader) << "the second is first now";
    EXPECT_EQ(b.flock->GetFlockCount(-1), 2);
    b.flock->RemoveFlock();
    EXPECT_TRUE(c.flock->m_IsLeader);
    c.flock->RemoveFlock();
    EXPECT_EQ(c.flock->GetFlockIndex(), -1) << "the empty group is dropped";
    EXPECT_TRUE(mbChaseFlock::m_FlockList.empty());
}

TEST_F(mbChaseFlockTest, TheNearestMemberTiesKeepTheEarlier) {
    StartRace();
    const Member a = Join(-1.0f, 0.0f, 2);
    const Member b = Join(1.0f, 0.0f, 2);
    a.flock->GetNearestFlock(-1, Vector3(0, 0, 0));
    EXPECT_TRUE(a.flock->get_Nearest()) << "a tie keeps the earlier";
    EXPECT_FALSE(b.flock->get_Nearest());
    a.flock->GetNearestFlock(-1, Vector3(0.9f, 0, 0));
    EXPECT_FALSE(a.flock->get_Nearest()) << "the previous mark is cleared";
    EXPECT_TRUE(b.flock->get_Nearest());
    a.flock->GetNearestFlock(-1, Vector3(200000.0f, 0, 0));
    EXPECT_FALSE(a.flock->get_Nearest() || b.flock->get_Nearest()) << "100000 or more away is never marked";
}

// A member whose enemy is gone counts in no sum; the stage's unload leaves no group behind.
TEST_F(mbChaseFlockTest, AGoneMemberIsSkippedAndTheUnloadEmptiesTheGroups) {
    StartRace();
    const Member a = Join(0.0f, 0.0f, 4);
    const Member b = Join(4.0f, 0.0f, 4);
    b.flock->m_Enemy = nullptr;
    const Vector3 c = a.flock->FlockCenter(-1);
    EXPECT_FLOAT_EQ(c.x, 0.0f) << "only the live member";
    a.flock->m_FlockCenter = c;
    EXPECT_EQ(a.flock->FlockSeparation2(-1), Vector3());
    for (int32_t f = 0; f < 10; ++f)
        Frame();
    EXPECT_FALSE(mbChaseFlock::m_FlockList.empty());
    cChaseEnemy::unloadAll();
    EXPECT_TRUE(mbChaseFlock::m_FlockList.empty());
}

} // namespace ChaseStageTests
