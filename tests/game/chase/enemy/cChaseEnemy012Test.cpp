// Enemy type 012, the second flying searchlight: the entry's tuning rows (seven target values) and refused kinds,
// the laser's start angle and swing, and the attack as a trace row (hover, turn aside, sweep with the light, turn to
// the laser's start, wind up, the laser swinging with the type's attack, the fading laser that no longer hits, turn
// back, away, removed).

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/types/cChaseEnemy012.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <cmath>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

// The laser starts ATK01_ROT_OFS beyond the first bearing and swings back towards it; a bearing of exactly 0
// counts as the left side (start +110, negative swing).
TEST(cChaseEnemy012Laser, StartAngleAndSwingFollowTheFirstBearing) {
    const mbChaseEnemy012 b;
    struct Row {
        float yDeg, start, speed;
    };
    for (const Row& r : {Row{30, -80, 50}, Row{-30, 80, -50}, Row{0, 110, -50}}) {
        EXPECT_FLOAT_EQ(b.LaserStart(r.yDeg), r.start) << r.yDeg;
        EXPECT_FLOAT_EQ(b.LaserSpeed(r.yDeg), r.speed) << r.yDeg;
    }
    // With the defaults the swing (1 s at 50 degrees per second) ends about 60 degrees short of the bearing.
    EXPECT_NEAR(30 - (b.LaserStart(30) + b.LaserSpeed(30) * b.ATK01_LASER_TIME), 60, 1e-4);
}

class cChaseEnemy012Test : public ChaseEnemyTest {};

TEST_F(cChaseEnemy012Test, EntryTuningAndRefusedKinds) {
    StartRace();
    struct Row {
        std::vector<int32_t> target;
        float wait1, spd, time, laserSpd, laserTime, move;
    };
    for (const Row& r : {Row{{30, 0, 0, 0, 0, 0, 0}, 0.01f, 0.02f, 0.01f, 0.1f, 0.01f, 1.0f},
                         Row{{30, 50, 50, 120, 15, 80, 8}, 0.5f, 1.0f, 1.2f, 1.5f, 0.8f, 8.0f}}) {
        const Ref<cChaseEnemy012> e = RefAs<cChaseEnemy012>(Enter(12, eItemKind::ENEMY_012_01, 40, r.target));
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->m_X, 2.0f);
        EXPECT_EQ(e->GetObject()->name().ToUTF8(), "enemy012_01");
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_WAIT1, r.wait1);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_SEARCH_SPD, r.spd);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_SEARCH_TIME, r.time);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_LASER_SPD, r.laserSpd);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_LASER_TIME, r.laserTime);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_MOVE_SPD2, r.move);
        EXPECT_TRUE(e->IsFlyType());
    }
    for (const eItemKind k : {eItemKind::ENEMY_012_02, eItemKind::ENEMY_012_03, eItemKind::ENEMY_012_04})
        EXPECT_EQ(Enter(12, k, 40, {30, 0, 0, 0, 0, 0, 0}), nullptr) << "refused before anything is made";
    EXPECT_EQ(Enter(12, eItemKind::ENEMY_012_01, 40, {30, 100, 50, 100, 10}), nullptr) << "five of seven values";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), 2u);
}

// Kind 01 with {30, 100, 50, 100, 10, 100, 10} at lane 0: hovers 1 s, turns aside 1 s, sweeps its light (at most
// 1 s), pauses 1 s, turns to the laser's start 1 s, winds up 1 s, swings its laser for 1 s (an attack of
// ENEMY_012_ATTACK1; no wall attack holds it meanwhile), lets it fade 2 s without hitting, turns back 0.5 s and
// leaves at 10.
TEST_F(ChaseEnemyTest, Enemy012Kind01SweepsItsLightAndSwingsItsLaser) {
    StartRace();
    const Ref<cChaseEnemy012> e =
        RefAs<cChaseEnemy012>(Enter(12, eItemKind::ENEMY_012_01, 20, {30, 100, 50, 100, 10, 100, 10}));
    ASSERT_NE(e, nullptr);
    const float wallLimit = e->m_WallAttackLimit;
    const Obj<mbChaseEnemy012> b = e->m_Beh;
    int32_t lightAt = -1, laserFrom = -1, laserOff = -1, laserGone = -1, goneAt = -1;
    bool limitHeld = true;
    float swingFrom = 0, swingTo = 0;
    for (int32_t f = 0; f < 600 && goneAt < 0; ++f) {
        Frame();
        TraceFrame(f);
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        if (lightAt < 0 && b->m_SearchLightObj != nullptr)
            lightAt = f;
        const Obj<TavroEngine::GameObject> laser = b->m_LaserObj;
        const float angle = e->GetControlObject()->transform()->localEulerAngles().y;
        if (laser != nullptr && laserFrom < 0) {
            laserFrom = f;
            swingFrom = angle;
            const Obj<cChaseAttackInfo> info = laser->GetComponent<cChaseAttackInfo>();
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->m_Kind, eStageParamKind::ENEMY_012_ATTACK1);
        }
        if (laser != nullptr && laserOff < 0 && !laser->GetComponentInChildren<TavroEngine::Collider>()->enabled()) {
            laserOff = f;
            swingTo = angle;
        }
        if (laserFrom >= 0 && laserOff < 0)
            limitHeld = limitHeld && e->m_WallAttackLimit == 0;
        if (laserFrom >= 0 && laser == nullptr && laserGone < 0)
            laserGone = f;
    }
    EXPECT_NEAR(lightAt, 62, 3) << "a frame, the hover and the turn";
    EXPECT_GT(laserFrom - lightAt, 90) << "the sweep, the pause, the turn and the wind-up";
    EXPECT_LE(laserFrom - lightAt, 125);
    EXPECT_NEAR(laserOff - laserFrom, 30, 2) << "1 s of swing";
    EXPECT_TRUE(limitHeld) << "no wall attack during the laser";
    EXPECT_NEAR(laserGone - laserOff, 75, 2) << "2 s of fading laser and the turn back";
    EXPECT_FLOAT_EQ(e->m_WallAttackLimit, wallLimit) << "restored after the fade";
    // The swing turned 50 degrees (the engine's angles lie in 0 to 360).
    EXPECT_NEAR(std::fabs(std::remainder(swingTo - swingFrom, 360.0f)), 50, 3);
    EXPECT_GT(goneAt, laserGone) << "then away";
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
    CompareGolden("enemy012_kind01");
}

} // namespace ChaseStageTests
