// Enemy types 024 and 025, the riders: the entry's worked values per kind (jump-in sides and the drive-off clamp,
// the tuning fallbacks), the refused kinds and short lists, the tyres, the life limit of 024 kind 01 (aged twice a
// frame while its machine runs), a second hit in the killing frame, 025's shield blow pushing the player, the
// drift's throw timing and the side fan's aim test.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletCaster.h"
#include "game/chase/enemy/types/cChaseEnemy024.h"
#include "game/chase/enemy/types/cChaseEnemy025.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;

// Riders are made here through Enter, which takes a kind, a lane value and a target list, and
// gives null when it refuses the entry. The entry turns that list into tuning on the rider's
// behaviour (m_Beh), so the tests either read those fields at once or overwrite them before
// driving the attack. Driving goes two ways: Frame runs the whole stage, while direct calls to
// TurnTires, CheckAtk2 and AimOk advance one operation with nothing else moving in between.
// StartRace comes first in each test, before the entries that use the stage and its player.
class cChaseEnemy024Test : public ChaseEnemyTest {};

// Target 0 of -60 puts the course depth at the player's base minus 20: depth 0.
TEST_F(cChaseEnemy024Test, Kind01JumpsInFromTheLanesSideAndClampsItsDriveOff) {
    StartRace();
    struct Row {
        int32_t posX, t0;
        float jumpX1, posX2;
    };
    // With target 0 at -60 the drive-off ends 0.9 across from the rider's own lane, towards the
    // other side: lane 1.0 gives 0.1, lane 0.0 gives 0.9. At 3000 the sideways travel would leave
    // the course, so it stops at 2.5 on the far side. Lane value 20, the centre, counts as the
    // left for the jump-in and starts from -5.
    for (const Row& r : {Row{30, -60, 5.0f, 0.1f}, Row{20, -60, -5.0f, 0.9f}, Row{30, 3000, 5.0f, -2.5f},
                         Row{10, 3000, -5.0f, 2.5f}}) {
        const Ref<cChaseEnemy024> e = RefAs<cChaseEnemy024>(Enter(24, eItemKind::ENEMY_024_01, r.posX, {r.t0, 25}));
        ASSERT_NE(e, nullptr);
        const mbChaseEnemy024& b = *e->m_Beh;
        EXPECT_FLOAT_EQ(b.JUMP_IN_X1, r.jumpX1) << r.posX;
        EXPECT_NEAR(b.ATK1_POS_X2, r.posX2, 1e-4f) << r.posX << " " << r.t0;
        EXPECT_FLOAT_EQ(b.JUMP_IN_X2, float(r.posX - 20) * 0.1f);
        EXPECT_FLOAT_EQ(b.ATK1_POS_Z2, b.ATK1_POS_Z1 + 3.0f);
        EXPECT_FLOAT_EQ(b.ATK1_BULLET_SPEED, 2.5f);
        EXPECT_FLOAT_EQ(e->m_LifeTime, 5.0f);
        EXPECT_FLOAT_EQ(e->m_Z, -5.0f);
    }
}

TEST_F(cChaseEnemy024Test, TheKindsTakeTheirTuningOrItsFallbacks) {
    StartRace();
    // Times in the list are hundredths of a second: 150 becomes a wait of 1.5 and 250 an interval
    // of 2.5. The last value is a flag, so 1 turns the jump on.
    const Ref<cChaseEnemy024> k2 =
        RefAs<cChaseEnemy024>(Enter(24, eItemKind::ENEMY_024_02, 30, {30, 150, 99, 0, 40, 250, 3, 1}));
    ASSERT_NE(k2, nullptr);
    EXPECT_FLOAT_EQ(k2->m_Beh->JUMP_IN_WAIT2, 1.5f);
    EXPECT_FLOAT_EQ(k2->m_Beh->ATK2_POS_X2, 1.0f) << "angle 0: straight back";
    EXPECT_FLOAT_EQ(k2->m_Beh->ATK2_SPEED_Z, 20.0f);
    EXPECT_FLOAT_EQ(k2->m_Beh->ATK2_FIRE_INTERVAL, 2.5f);
    EXPECT_EQ(k2->m_Beh->ATK2_FIRE_NUM, 3);
    EXPECT_TRUE(k2->m_Beh->ATK2_JUMP);
    EXPECT_FLOAT_EQ(k2->m_X, 1.0f);
    // The 0 in seventh place is the fire angle, which is raised to 1. The first value is a depth
    // in thirds: 30 stands 10 ahead of the player's base.
    const Ref<cChaseEnemy024> k5 =
        RefAs<cChaseEnemy024>(Enter(24, eItemKind::ENEMY_024_05, 20, {30, 100, 10, 10, 100, 10, 0, 100}));
    ASSERT_NE(k5, nullptr);
    EXPECT_FLOAT_EQ(k5->m_Beh->ATK5_FIRE_ANGLE, 1.0f) << "at least 1";
    EXPECT_FLOAT_EQ(k5->m_Beh->ATK5_FIRE_TIME, 1.0f);
    EXPECT_FLOAT_EQ(k5->m_Beh->ATK5_MOVE_SPEED2, 10.0f);
    EXPECT_FLOAT_EQ(k5->m_Z, cMakeMap::GetPlayerOffset() + 10.0f);
    // The swarm kinds steer by the boss: on this stage, which has none, the entry is made and the attack ends at
    // its first look for the boss, logged.
    {
        LogCapture log;
        const Ref<cChaseEnemy024> lone = RefAs<cChaseEnemy024>(Enter(24, eItemKind::ENEMY_024_03, 20, {30, 0, 150}));
        ASSERT_NE(lone, nullptr);
        // The wait ends as soon as the message is logged; 120 frames, 4 s, is only the upper
        // bound.
        for (int32_t f = 0; f < 120 && log.Text().find("needs a boss") == std::string::npos; ++f)
            Frame();
        EXPECT_NE(log.Text().find("the swarm attack needs a boss on the stage"), std::string::npos);
    }
    // A bare enemy is enough of a boss for these entries. It must be on the stage before the swarm
    // kinds are entered, and it is taken off again at the end of the test.
    const Ref<cChaseEnemy> boss = MakeRef<cChaseEnemy>();
    mm->set_ChaseBoss(boss);
    // A time of 0 becomes 0.01 and not zero, while 150 is taken as 1.5. The same floor shows in
    // the next two entries, wherever their lists hold a 0 for a time.
    const Ref<cChaseEnemy024> k3 = RefAs<cChaseEnemy024>(Enter(24, eItemKind::ENEMY_024_03, 20, {30, 0, 150}));
    ASSERT_NE(k3, nullptr);
    EXPECT_FLOAT_EQ(k3->m_Beh->ATK3_MOVE_TIME1, 0.01f);
    EXPECT_FLOAT_EQ(k3->m_Beh->ATK3_MOVE_TIME2, 1.5f);
    const Ref<cChaseEnemy025> s4 = RefAs<cChaseEnemy025>(Enter(25, eItemKind::ENEMY_025_04, 20, {30, 200, 0}));
    ASSERT_NE(s4, nullptr);
    EXPECT_FLOAT_EQ(s4->m_Beh->ATK4_MOVE_TIME, 2.0f);
    EXPECT_FLOAT_EQ(s4->m_Beh->ATK4_ATTACK_TIME, 0.01f);
    // Speeds here are tenths: 80 gives the approach 8.0, which the return reuses, and 20 gives the
    // blow 2.0.
    const Ref<cChaseEnemy025> s1 =
        RefAs<cChaseEnemy025>(Enter(25, eItemKind::ENEMY_025_01, 25, {30, 80, 10, 10, 100, 0, 20}));
    ASSERT_NE(s1, nullptr);
    EXPECT_FLOAT_EQ(s1->m_Beh->ATK1_BLOW_WAIT, 0.01f);
    EXPECT_FLOAT_EQ(s1->m_Beh->ATK1_BLOW_SPEED2, 2.0f);
    EXPECT_FLOAT_EQ(s1->m_Beh->ATK5_MOVE_SPEED2, 8.0f) << "the return takes the approach's speed";
    EXPECT_FLOAT_EQ(s1->m_LifeTime, 1000.0f);
    mm->set_ChaseBoss(nullptr);
}

TEST_F(cChaseEnemy024Test, RefusedKindsAndShortListsMakeNothing) {
    StartRace();
    const int32_t before = int32_t(mm->get_ChaseEnemies().size());
    LogCapture log;
    // Eight values are given so that the kind, not the length of the list, is what gets refused.
    EXPECT_EQ(Enter(25, eItemKind::ENEMY_025_05, 20, {30, 0, 0, 0, 0, 0, 0, 0}), nullptr);
    // This must come before the one-value list below: the first short list uses up the type's
    // single log line, which is why "has 3" is found later and "has 1" is not.
    EXPECT_EQ(Enter(24, eItemKind::ENEMY_024_02, 20, {30, 100, 0}), nullptr);
    EXPECT_EQ(Enter(24, eItemKind::ENEMY_024_01, 20, {30}), nullptr) << "logged once per type";
    EXPECT_EQ(Enter(24, eItemKind::ENEMY_025_01, 20, {30, 0, 0, 0, 0, 0, 0}), nullptr) << "another type's kind";
    EXPECT_EQ(int32_t(mm->get_ChaseEnemies().size()), before);
    EXPECT_NE(log.Text().find("cChaseEnemy025: entry ENEMY_025_05 is not a kind of this type"), std::string::npos);
    EXPECT_NE(log.Text().find("cChaseEnemy024: entry ENEMY_024_02 needs 8 target values, has 3"), std::string::npos);
    EXPECT_EQ(log.Text().find("has 1"), std::string::npos);
    Step();
    // The enemy list alone would not show a behaviour that was instantiated and then dropped, so
    // the stage's children are searched as well, inactive ones included.
    const auto all = mm->gameObject()->GetComponentsInChildren<mbChaseEnemy024>(true);
    EXPECT_EQ(all->Length(), 0) << "no instance left behind";
}

TEST_F(cChaseEnemy024Test, TheTyresTurnAFixedStepPerFrameAndWrap) {
    StartRace();
    const Ref<cChaseEnemy024> e =
        RefAs<cChaseEnemy024>(Enter(24, eItemKind::ENEMY_024_05, 20, {30, 100, 10, 10, 100, 10, 10, 100}));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->m_FrontTireObj, nullptr);
    ASSERT_NE(e->m_RearTireObj, nullptr);
    EXPECT_EQ(e->m_body->name(), System::String(u"bi_002_008_body"));
    EXPECT_NE(e->m_Signal, nullptr);
    EXPECT_TRUE(e->IsChild(e->m_Beh->m_BikeObject)) << "the clone's own bike";
    // Each call adds about 19.0986 degrees, so 18 calls from 0 reach 343.77. The nineteenth makes
    // 362.87, which wraps to 2.87.
    for (int i = 0; i < 18; ++i)
        e->TurnTires();
    EXPECT_NEAR(e->m_TireAngle, 343.77454f, 1e-3f);
    e->TurnTires();
    EXPECT_NEAR(e->m_TireAngle, 2.873108f, 1e-3f);
    // The tyre still shows the angle of 18 steps after 19 calls: TurnTires writes the current
    // angle to the transform first and advances it afterwards, so the transform stays one step
    // behind m_TireAngle.
    EXPECT_NEAR(e->m_FrontTireObj->transform()->localEulerAngles().x, 343.77454f, 1e-2f);
}

TEST_F(cChaseEnemy024Test, Kind01AgesTwiceAFrameAndFadesAtItsLimitAfterHalfIt) {
    StartRace();
    const Ref<cChaseEnemy024> e = RefAs<cChaseEnemy024>(Enter(24, eItemKind::ENEMY_024_01, 30, {60, 10}));
    ASSERT_NE(e, nullptr);
    int32_t diedAt = -1;
    bool shot = false;
    // The drum takes the stage's deceleration as it stands, fraction and all.
    SetParam(eStageParamKind::BOSS_DECELERATION_B, 7.5f);
    for (int32_t f = 1; f <= 120 && diedAt < 0; ++f) {
        Frame();
        // The drum is looked for in every frame until the first one is found, and its attack info
        // is read in that same frame, while the drum still exists.
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            if (const Ref<cChaseBulletE0244> drum = RefAs<cChaseBulletE0244>(b); drum != nullptr && !shot) {
                shot = true;
                const Obj<cChaseAttackInfo> cai = drum->GetObject()->GetComponent<cChaseAttackInfo>();
                ASSERT_NE(cai, nullptr);
                EXPECT_FLOAT_EQ(cai->m_SpeedDeceleration, 7.5f);
            }
        TraceFrame(f);
        if (e->m_Eai == cChaseEnemy024::EAI_DEAD)
            diedAt = f;
    }
    // 5.0 s of age at two frame times a frame: 2.5 s, give or take the frame before the machine started.
    EXPECT_NEAR(diedAt, 75, 2);
    EXPECT_EQ(e->m_State, AI::AI_STATE_DEAD);
    EXPECT_GT(e->m_HP, 0) << "the limit leaves the hit points";
    EXPECT_TRUE(shot) << "its shot left 2.1 s after the start";
    // It fades out (0.02 a 30 fps frame) and is removed.
    for (int32_t f = 0; f < 70; ++f) {
        Frame();
        TraceFrame(diedAt + 1 + f);
    }
    EXPECT_EQ(e->GetObject(), nullptr);
    EXPECT_EQ(e->m_Eai, cChaseEnemy024::EAI_NONE);
    CompareGolden("enemy024_kind01");
}

TEST_F(cChaseEnemy024Test, ASecondHitInTheKillingFrameCountsNothing) {
    StartRace();
    const Ref<cChaseEnemy024> e =
        RefAs<cChaseEnemy024>(Enter(24, eItemKind::ENEMY_024_05, 20, {30, 100, 10, 10, 100, 10, 10, 100}));
    ASSERT_NE(e, nullptr);
    Frame();
    // Exactly the damage of one hit, so the first brings the hit points to 0 and the second meets
    // a rider already dead.
    e->m_HP = 10;
    Hit(*e, 10);
    EXPECT_EQ(e->m_State, AI::AI_STATE_DEAD);
    EXPECT_EQ(e->m_Eai, cChaseEnemy024::EAI_DEAD);
    EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    // The total is static and may already hold other kills, so it is read after the first hit and
    // compared, not checked against a fixed number.
    const int32_t kills = cMakeMap::m_TotalDeadCount;
    Hit(*e, 10);
    EXPECT_EQ(cMakeMap::m_TotalDeadCount, kills);
}

TEST_F(cChaseEnemy024Test, TheDriftThrowsWhenItsIntervalFallsInTheFrameAndRestartsThere) {
    StartRace();
    const Ref<cChaseEnemy024> e =
        RefAs<cChaseEnemy024>(Enter(24, eItemKind::ENEMY_024_02, 30, {30, 150, 99, 0, 40, 250, 3, 1}));
    ASSERT_NE(e, nullptr);
    mbChaseEnemy024& b = *e->m_Beh;
    // Replaces the 2.5 s from the list. Eight quarter-second frames add up to exactly 2.0, with no
    // rounding to shift the throwing frame.
    b.ATK2_FIRE_INTERVAL = 2.0f;
    b.ATK2_ACT_TIME = 1.5f;
    auto grenades = [&] {
        size_t n = 0;
        for (const Ref<cChaseEnemy>& g : mm->GetBullets())
            n += RefAs<cChaseBulletE0241>(g) != nullptr ? 1 : 0;
        return n;
    };
    // Quarter-second frames: a throw in frames 8, 16 and 24 (the throwing frame's time is not carried), then none.
    int32_t fireCount = 3;
    float curTime = 0;
    std::vector<int32_t> throws;
    for (int32_t frame = 1; frame <= 40; ++frame) {
        const size_t before = grenades();
        // The count is the caller's to check: CheckAtk2 lowers it with each throw, and once it
        // reaches 0 the loop stops calling.
        if (fireCount >= 1)
            b.CheckAtk2(fireCount, curTime, 0.25f);
        if (grenades() > before)
            throws.push_back(frame);
    }
    EXPECT_EQ(throws, (std::vector<int32_t>{8, 16, 24}));
    EXPECT_EQ(fireCount, 0);
    // One long frame over both time points: the motion and the throw in the same call.
    fireCount = 1;
    curTime = 0;
    const size_t before = grenades();
    // 2.5 s passes the motion at 1.5 and the throw at 2.0 in one call. The time then restarts at
    // 0, and the 0.5 s left over is dropped.
    b.CheckAtk2(fireCount, curTime, 2.5f);
    EXPECT_EQ(grenades(), before + 1);
    EXPECT_EQ(fireCount, 0);
    EXPECT_FLOAT_EQ(curTime, 0);
}

TEST_F(cChaseEnemy024Test, TheSideFanNeedsItsTimeItsReachAndItsOpening) {
    StartRace();
    const Ref<cChaseEnemy024> e =
        RefAs<cChaseEnemy024>(Enter(24, eItemKind::ENEMY_024_05, 20, {30, 100, 10, 10, 100, 10, 0, 100}));
    ASSERT_NE(e, nullptr);
    mbChaseEnemy024& b = *e->m_Beh;
    b.ATK5_FIRE_DISTANCE = 1;
    b.ATK5_FIRE_ANGLE = 10;
    const Obj<TavroEngine::Transform> t = b.transform();
    const TavroEngine::Vector3 player = mm->GetPlayer()->transform()->position();
    // The rider placed so that the player sits at (x, 0, z) in its own frame.
    auto place = [&](float x, float z) {
        // TransformPoint brings in the rider's rotation and scale, so taking its position off
        // leaves the pure offset to the player. Moving the rider to the player minus that offset
        // is right whatever way it faces.
        const TavroEngine::Vector3 offset = t->TransformPoint(TavroEngine::Vector3(x, 0, z)) - t->position();
        t->set_position(player - offset);
    };
    struct Row {
        float x, z, fireTime;
        bool ok;
    };
    // The opening of 10 degrees is the whole fan, 5 to each side: (0.5, 0.05) lies 5.7 degrees off
    // the side axis and fails. 1.2 is beyond the reach of 1, and both sides count alike.
    for (const Row& r : {Row{0.5f, 0, 1, true}, Row{-0.5f, 0, 1, true}, Row{0.5f, 0.05f, 1, false},
                         Row{1.2f, 0, 1, false}, Row{0.5f, 0, 0, false}}) {
        place(r.x, r.z);
        b.ATK5_FIRE_TIME = r.fireTime;
        // No row places the player at 99, so the value survives only if AimOk returns before
        // measuring. The rows refused for angle or reach still get their distance written.
        b.m_RelPlayerX = 99;
        EXPECT_EQ(b.AimOk(), r.ok) << r.x << " " << r.z << " " << r.fireTime;
        if (r.fireTime == 0)
            EXPECT_FLOAT_EQ(b.m_RelPlayerX, 99) << "no fire time: nothing measured";
        else
            EXPECT_NEAR(b.m_RelPlayerX, r.x, 1e-3f);
    }
}

} // namespace ChaseStageTests
