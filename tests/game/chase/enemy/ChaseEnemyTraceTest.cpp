// The enemies' golden traces: one row per type and kind, each stepping a stage at 1/30 s from a fixed seed,
// writing every live chase object per frame and checking the run against its golden file and against the worked
// values of the type's own description, so a golden cannot bless a wrong run.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/cChaseEnemy001.h"
#include "game/chase/enemy/cChaseEnemy002.h"
#include "game/chase/enemy/cChaseEnemy003.h"
#include "game/chase/enemy/types/cChaseEnemy004.h"
#include "game/chase/enemy/types/cChaseEnemy017.h"
#include "game/chase/enemy/types/cChaseEnemy020.h"
#include "game/chase/enemy/types/cChaseEnemy022.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleDamage.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

class ChaseEnemyTraceTest : public ChaseEnemyTest {
protected:
    // What a zig-zagging 001 did, frame by frame until it went: the lane of each pause, the frame its ball left and
    // the frame the pause numbered `lastCountedPause` ended.
    struct ZigZagRun {
        std::vector<float> pauseX;
        int32_t pauses = 0, shotFrame = -1, lastCountedPauseEnd = -1;
    };
    struct FrameBefore {
        int32_t moveCount;
        float wait;
        int32_t children;
    };
    ZigZagRun WalkZigZag(const Ref<cChaseEnemy001>& e, int32_t lastCountedPause,
                         const std::function<void(int32_t, const FrameBefore&)>& onFrame = {}) {
        ZigZagRun run;
        int32_t prevEai = e->m_Eai;
        for (int32_t f = 0; f < 900 && e->GetObject() != nullptr; ++f) {
            const FrameBefore before{e->m_MoveCount, e->m_WaitCount, e->GetObject()->transform()->childCount()};
            Frame();
            TraceFrame(f);
            if (e->GetObject() == nullptr)
                break;
            if (e->m_Eai == cChaseEnemy001::EAI_02_PAUSE1 && prevEai != cChaseEnemy001::EAI_02_PAUSE1) {
                ++run.pauses;
                run.pauseX.push_back(e->m_X1);
            }
            if (onFrame)
                onFrame(f, before);
            if (prevEai == cChaseEnemy001::EAI_02_PAUSE1 && e->m_Eai == cChaseEnemy001::EAI_02_DECELE1 &&
                run.pauses == lastCountedPause)
                run.lastCountedPauseEnd = f;
            if (run.shotFrame < 0 && !mm->GetBullets().empty())
                run.shotFrame = f;
            prevEai = e->m_Eai;
        }
        return run;
    }
};

// Kind 02, target[0] 303 at lane 0: lanes X 1 then -2 alternately, three counted pauses of 0.5 s, the cue when 0.2 s
// of the third are left and the thunder ball as it ends.
TEST_F(ChaseEnemyTraceTest, Enemy001Kind02ZigZagsThreePausesAndFiresAtTheThird) {
    StartRace();
    const Ref<cChaseEnemy001> e = RefAs<cChaseEnemy001>(Enter(1, eItemKind::ENEMY_001_02, 0, {303}));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_MoveCount, 3);
    EXPECT_FLOAT_EQ(e->m_X0, -2.0f);
    EXPECT_FLOAT_EQ(e->m_X1, 1.0f);
    EXPECT_FLOAT_EQ(e->m_Z, 45.0f);
    int32_t cueFrame = -1;
    const ZigZagRun run = WalkZigZag(e, 3, [&](int32_t f, const FrameBefore& before) {
        if (cueFrame < 0 && before.moveCount == 1 && e->m_Eai == cChaseEnemy001::EAI_02_PAUSE1 &&
            e->GetObject()->transform()->childCount() > before.children) {
            cueFrame = f;
            EXPECT_GE(before.wait, 0.2f);
            EXPECT_LT(e->m_WaitCount, 0.2f);
        }
    });
    const std::vector<float>& pauseX = run.pauseX;
    const int32_t pauses = run.pauses, shotFrame = run.shotFrame, thirdPauseEnd = run.lastCountedPauseEnd;
    ASSERT_GE(pauseX.size(), 3u);
    // The pause lanes: the target lane of each move, 1 first, then -2, then 1.
    EXPECT_FLOAT_EQ(pauseX[0], 1.0f);
    EXPECT_FLOAT_EQ(pauseX[1], -2.0f);
    EXPECT_FLOAT_EQ(pauseX[2], 1.0f);
    EXPECT_GT(cueFrame, 0) << "the cue comes in the third pause";
    EXPECT_EQ(shotFrame, thirdPauseEnd) << "the shot leaves as the third pause ends";
    EXPECT_EQ(e->m_MoveCount, 0);
    // Removed below Z -1 during its twelfth move, the object gone the frame after.
    EXPECT_EQ(pauses, 11);
    EXPECT_EQ(e->GetObject(), nullptr);
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
    CompareGolden("enemy001_kind02_t303");
}

// Kind 01 reads its whole motion from the entry: posX 0 and target {25, 40, 3000, 10, 10, 50, 2, 50, 10} give
// X0 -2, Z 45 (the player's base 20 plus 25), X1 2, life 30 s, speeds 1 and 1, pauses of 0.5 s, two counted moves,
// ball speed 5 and scale 1; its pauses alternate between X1 and X0 and the ball leaves as the second pause ends.
TEST_F(ChaseEnemyTraceTest, Enemy001Kind01TakesItsMotionFromTheEntry) {
    StartRace();
    const Ref<cChaseEnemy001> e =
        RefAs<cChaseEnemy001>(Enter(1, eItemKind::ENEMY_001_01, 0, {25, 40, 3000, 10, 10, 50, 2, 50, 10}));
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->m_X0, -2.0f);
    EXPECT_FLOAT_EQ(e->m_X, -2.0f);
    EXPECT_FLOAT_EQ(e->m_Z, 45.0f);
    EXPECT_FLOAT_EQ(e->m_X1, 2.0f);
    EXPECT_FLOAT_EQ(e->m_LifeTime, 30.0f);
    EXPECT_FLOAT_EQ(e->m_MoveSpeedX, 1.0f);
    EXPECT_FLOAT_EQ(e->m_MoveSpeedZ, 1.0f);
    EXPECT_FLOAT_EQ(e->m_PauseTime, 0.5f);
    EXPECT_EQ(e->m_MoveCount, 2);
    EXPECT_FLOAT_EQ(e->m_BulletSpeed, 5.0f);
    EXPECT_FLOAT_EQ(e->m_BulletScale, 1.0f);
    const ZigZagRun run = WalkZigZag(e, 2);
    const std::vector<float>& pauseX = run.pauseX;
    const int32_t shotFrame = run.shotFrame, secondPauseEnd = run.lastCountedPauseEnd;
    ASSERT_GE(pauseX.size(), 2u);
    EXPECT_FLOAT_EQ(pauseX[0], 2.0f);
    EXPECT_FLOAT_EQ(pauseX[1], -2.0f);
    EXPECT_GT(secondPauseEnd, 0);
    EXPECT_EQ(shotFrame, secondPauseEnd) << "the ball leaves as the second counted pause ends";
    CompareGolden("enemy001_kind01");
}

// Pattern 1 with the defaults: starts at Z 40, attacks from Z 39 (second stage), speeds up below Z 27 (third
// stage), loses its lock-on below Z 15 and is gone below Z -5.
TEST_F(ChaseEnemyTraceTest, Enemy003Pattern1RamsInThreeStages) {
    StartRace();
    const Ref<cChaseEnemy003> e = RefAs<cChaseEnemy003>(Enter(3, eItemKind::ENEMY_003_01, 2, {0}));
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->m_Z, 40.0f);
    EXPECT_FLOAT_EQ(e->m_X, 0.0f);
    // A mark of its own (the test race view makes none), so the loss of the lock-on shows.
    e->m_LockOnObj = TavroEngine::GameObject::Create(u"mark");
    e->m_LockOnOk = true;
    float zAtStage2 = 0, zAtStage3 = 0, zAtLockLoss = 0, zAtKill = 0;
    bool attackOn = false;
    int32_t prev = e->m_Eai;
    for (int32_t f = 0; f < 900 && e->GetObject() != nullptr; ++f) {
        const float zBefore = e->m_Z;
        const bool lockBefore = e->m_LockOnOk;
        Frame();
        TraceFrame(f);
        if (prev != e->m_Eai && e->m_Eai == cChaseEnemy003::EAI_01_DECELE2) {
            zAtStage2 = e->m_Z;
            attackOn = e->GetObject()->GetComponentInChildren<TavroEngine::SphereCollider>() != nullptr;
        }
        if (prev != e->m_Eai && e->m_Eai == cChaseEnemy003::EAI_01_DECELE3)
            zAtStage3 = e->m_Z;
        if (lockBefore && !e->m_LockOnOk)
            zAtLockLoss = e->m_Z;
        if (prev != e->m_Eai && e->m_Eai == cChaseEnemy003::EAI_KILL)
            zAtKill = e->m_Z;
        prev = e->m_Eai;
        (void)zBefore;
    }
    EXPECT_LT(zAtStage2, 39.0f);
    EXPECT_GT(zAtStage2, 38.0f);
    EXPECT_TRUE(attackOn) << "the attack colliders are on from the second stage";
    EXPECT_LT(zAtStage3, 27.0f);
    EXPECT_GT(zAtStage3, 26.0f);
    EXPECT_LT(zAtLockLoss, 15.0f);
    EXPECT_GT(zAtLockLoss, 13.0f);
    EXPECT_LT(zAtKill, -5.0f);
    EXPECT_EQ(e->GetObject(), nullptr);
    CompareGolden("enemy003_pattern1");
}

// Pattern 2 with target[0] 201 at posX 4: lanes X 2 and -1 (the first move to -1), two counted pauses of 0.5 s, the
// cue when 0.2 s of the second are left and the one thunder ball as it ends; no further shot.
TEST_F(ChaseEnemyTraceTest, Enemy003Pattern2ZigZagsTwoPausesAndFiresAtTheSecond) {
    StartRace();
    const Ref<cChaseEnemy003> e = RefAs<cChaseEnemy003>(Enter(3, eItemKind::ENEMY_003_02, 4, {201}));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_SubInfo, 2);
    EXPECT_FLOAT_EQ(e->m_X0, 2.0f);
    EXPECT_FLOAT_EQ(e->m_X1, -1.0f);
    EXPECT_FLOAT_EQ(e->m_Z, 45.0f);
    std::vector<float> pauseX;
    std::vector<int32_t> pauseFrames;
    int32_t pauses = 0, pauseStart = -1, cueFrame = -1, shotFrame = -1, secondPauseEnd = -1, shots = 0;
    int32_t prevEai = e->m_Eai;
    for (int32_t f = 0; f < 900 && e->GetObject() != nullptr; ++f) {
        const int32_t countBefore = e->m_SubInfo;
        const float waitBefore = e->m_WaitCount;
        const size_t startsBefore = e->GetObject()->transform()->childCount();
        const size_t bulletsBefore = mm->GetBullets().size();
        Frame();
        TraceFrame(f);
        if (e->GetObject() == nullptr)
            break;
        if (e->m_Eai == cChaseEnemy003::EAI_02_PAUSE1 && prevEai != cChaseEnemy003::EAI_02_PAUSE1) {
            ++pauses;
            pauseX.push_back(e->m_X1);
            pauseStart = f;
        }
        if (prevEai == cChaseEnemy003::EAI_02_PAUSE1 && e->m_Eai == cChaseEnemy003::EAI_02_DECELE1) {
            pauseFrames.push_back(f - pauseStart);
            if (pauses == 2)
                secondPauseEnd = f;
        }
        if (cueFrame < 0 && countBefore == 1 && e->m_Eai == cChaseEnemy003::EAI_02_PAUSE1 &&
            e->GetObject()->transform()->childCount() > int32_t(startsBefore)) {
            cueFrame = f;
            EXPECT_GE(waitBefore, 0.2f);
            EXPECT_LT(e->m_WaitCount, 0.2f);
        }
        if (mm->GetBullets().size() > bulletsBefore) {
            ++shots;
            if (shotFrame < 0)
                shotFrame = f;
        }
        prevEai = e->m_Eai;
    }
    ASSERT_GE(pauseX.size(), 2u);
    EXPECT_FLOAT_EQ(pauseX[0], -1.0f);
    EXPECT_FLOAT_EQ(pauseX[1], 2.0f);
    ASSERT_GE(pauseFrames.size(), 2u);
    EXPECT_NEAR(pauseFrames[0], 15, 1) << "a pause of 0.5 s";
    EXPECT_NEAR(pauseFrames[1], 15, 1);
    EXPECT_GT(cueFrame, 0) << "the cue comes in the second pause";
    EXPECT_EQ(shotFrame, secondPauseEnd) << "the shot leaves as the second pause ends";
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(e->m_SubInfo, 0);
    EXPECT_EQ(e->GetObject(), nullptr);
    CompareGolden("enemy003_pattern2");
}

// The input file's frame-stamped weapon hits on a kind-02 saucer of 300 hit points, each brought by the collision
// dispatch (the weapon touching the saucer's body collision): two it survives (the damage motion, the hit sound),
// the third kills it (death sound twice, the kill counted once), then 50 frames of fading, the kill step and the
// object gone. Weapon level 1 takes 100 points, level 3 140 (the weapon's power, no defence, no spread).
TEST_F(ChaseEnemyTraceTest, Enemy001TakesTheInputFilesHitsAndDies) {
    Tovrin1::GM::cBattleDamage::random01 = [] { return 0.5f; };
    StartRace();
    SetParam(eStageParamKind::ENEMY_001_HP, 300);
    const Ref<cChaseEnemy001> e = RefAs<cChaseEnemy001>(Enter(1, eItemKind::ENEMY_001_02, 0, {303}));
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->m_HP, 300);
    std::map<int32_t, int32_t> hits;
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/tests/support/golden/chase/enemy001_kind02_hits.jsonl");
    for (std::string line; std::getline(in, line);) {
        int32_t frame = 0, level = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "{\"frame\": %d, \"weapon_level\": %d}", &frame, &level), 2) << line;
        hits[frame] = level;
    }
    ASSERT_EQ(hits.size(), 3u);
    const int32_t defeated = Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount;
    int32_t deadAt = -1, goneAt = -1;
    std::vector<int64_t> taken;
    for (int32_t f = 0; f < 200 && goneAt < 0; ++f) {
        Frame();
        if (const auto hit = hits.find(f); hit != hits.end()) {
            const size_t bullets = mm->GetBullets().size();
            taken.push_back(WeaponHit(*e, hit->second));
            EXPECT_GT(mm->GetBullets().size(), bullets) << "the hit flash of frame " << f;
            if (deadAt < 0 && e->m_State == cChaseEnemy::eAIState::AI_STATE_DEAD)
                deadAt = f;
        }
        TraceFrame(f);
        if (e->GetObject() == nullptr)
            goneAt = f;
    }
    EXPECT_EQ(taken, (std::vector<int64_t>{100, 100, 100})) << "the third takes what is left";
    EXPECT_EQ(deadAt, 95) << "the third hit kills";
    EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount, defeated + 1);
    EXPECT_NEAR(goneAt - deadAt, 52, 1) << "50 frames of fading, the kill step, then gone";
    Tovrin1::GM::cBattleDamage::random01 = nullptr;
    CompareGolden("enemy001_kind02_hits");
}

namespace {
// Kind ENEMY_002_01: 20 ahead of the player, lanes 0 and 1, lifetime 30 s, speed factors 1, pause 0.4 s, `count`
// counted pauses, wheel scale 30 x 0.0333.
std::vector<int32_t> Target002(int32_t count) {
    return {20, 30, 3000, 10, 10, 40, count, 30};
}
} // namespace

// m_MoveCount 0: no attack pause, no wheel. m_MoveCount 2: the first pause lasts m_PauseTime and does nothing, the
// second lasts ATK02_WAIT_1 and carries the wheel (from 0.2 s left to 0.1 s left); the count is 0 afterwards.
TEST_F(ChaseEnemyTraceTest, Enemy002WheelComesOnceInTheAttackPause) {
    for (const int32_t count : {0, 2}) {
        SCOPED_TRACE(count);
        if (mm == nullptr)
            StartRace();
        trace.clear();
        const Ref<cChaseEnemy002> e = RefAs<cChaseEnemy002>(Enter(2, eItemKind::ENEMY_002_01, 20, Target002(count)));
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->m_Z, 40.0f);
        EXPECT_EQ(e->m_MoveCount, count);
        std::vector<float> pauseLengths;
        int32_t wheelFrames = 0, pauses = 0;
        float wheelFirstWait = -1, wheelLastWait = -1;
        int32_t prev = e->m_Eai;
        for (int32_t f = 0; f < 240; ++f) {
            Frame();
            TraceFrame(f);
            if (e->m_Eai == cChaseEnemy002::EAI_02_PAUSE1 && prev != cChaseEnemy002::EAI_02_PAUSE1) {
                ++pauses;
                pauseLengths.push_back(e->m_WaitCount);
            }
            if (e->m_WheelThunder != nullptr) {
                ++wheelFrames;
                if (wheelFirstWait < 0)
                    wheelFirstWait = e->m_WaitCount;
                wheelLastWait = e->m_WaitCount;
            }
            prev = e->m_Eai;
        }
        ASSERT_GE(pauseLengths.size(), 2u);
        if (count == 0) {
            EXPECT_EQ(wheelFrames, 0);
            EXPECT_FLOAT_EQ(pauseLengths[0], 0.4f);
            EXPECT_FLOAT_EQ(pauseLengths[1], 0.4f);
        } else {
            EXPECT_FLOAT_EQ(pauseLengths[0], 0.4f) << "the first pause is a plain one";
            EXPECT_FLOAT_EQ(pauseLengths[1], 0.5f) << "the attack pause";
            EXPECT_EQ(wheelFrames, 3) << "from below 0.2 s left to below 0.1 s left";
            EXPECT_LT(wheelFirstWait, 0.2f);
            EXPECT_GE(wheelLastWait, 0.1f);
            EXPECT_EQ(e->m_MoveCount, 0);
        }
        CompareGolden("enemy002_count" + std::to_string(count));
        if (e->GetObject() != nullptr)
            TavroEngine::Object::Destroy(e->GetObject());
        e->m_Object = nullptr;
    }
}

// 004 kind 01 with {30, 100, 1, 25, 4} at lane 0: up the course from 28 towards 30 for at most 1 s, four marks 0.1 s
// apart at 25, 50, 75 and 100 % of the way from its depth to the player's base depth 20, the first shot 2 s after
// the marks began, one shot per mark 0.25 s apart (each replacing its mark, with the shot sound), away for 1 s and
// removed; no mark is left on the road.
TEST_F(ChaseEnemyTraceTest, Enemy004Kind01MarksTheRoadAndFiresAtEachMark) {
    StartRace();
    const Ref<cChaseEnemy004> e = RefAs<cChaseEnemy004>(Enter(4, eItemKind::ENEMY_004_01, 20, {30, 100, 1, 25, 4}));
    ASSERT_NE(e, nullptr);
    std::vector<int32_t> markFrames, shotFrames;
    std::vector<float> markZ, shotZ;
    std::vector<Ref<cChaseEnemy>> marks;
    int32_t shotSounds = 0, loops = 0, goneAt = -1;
    float zAtMarks = 0;
    for (int32_t f = 0; f < 240 && goneAt < 0; ++f) {
        const size_t before = mm->GetBullets().size();
        Frame();
        for (size_t i = before; i < mm->GetBullets().size(); ++i) {
            const Ref<cChaseEnemy>& b = mm->GetBullets()[i];
            if (RefAs<cChaseBulletE0041>(b) != nullptr) {
                if (markFrames.empty())
                    zAtMarks = e->m_Beh->m_markZ;
                markFrames.push_back(f);
                markZ.push_back(b->m_Z);
                marks.push_back(b);
            } else if (RefAs<cChaseBulletE0042>(b) != nullptr) {
                shotFrames.push_back(f);
                shotZ.push_back(b->m_Z);
                // The shot replaced its mark.
                EXPECT_EQ(marks.at(shotFrames.size() - 1)->GetObject(), nullptr);
            }
        }
        for (const std::string& s : soundsThisFrame) {
            shotSounds += s == "se_chase_rotorwasp_shot";
            loops += s == "se_chase_rotorwasp_fly_loop";
        }
        TraceFrame(f);
        if (e->GetObject() == nullptr)
            goneAt = f;
    }
    ASSERT_EQ(markFrames.size(), 4u);
    ASSERT_EQ(shotFrames.size(), 4u);
    EXPECT_GE(zAtMarks, 28.0f);
    EXPECT_LE(zAtMarks, 30.0f);
    for (int32_t i = 0; i < 4; ++i) {
        const float want = zAtMarks + (20.0f - zAtMarks) * float(i + 1) / 4.0f;
        EXPECT_NEAR(markZ[size_t(i)], want, 1e-4f) << i;
        EXPECT_NEAR(shotZ[size_t(i)], want, 1e-4f) << i;
        if (i > 0) {
            EXPECT_NEAR(markFrames[size_t(i)] - markFrames[size_t(i) - 1], 3, 1) << "0.1 s apart";
            EXPECT_NEAR(shotFrames[size_t(i)] - shotFrames[size_t(i) - 1], 8, 1) << "0.25 s apart";
        }
    }
    EXPECT_NEAR(shotFrames[0] - markFrames[0], 60, 2) << "the first shot 2 s after the marks began";
    EXPECT_EQ(shotSounds, 4);
    EXPECT_EQ(loops, 1);
    EXPECT_GT(goneAt, shotFrames.back() + 30) << "away for a second after the last shot";
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
    for (const Ref<cChaseEnemy>& m : marks)
        EXPECT_EQ(m->GetObject(), nullptr);
    CompareGolden("enemy004_kind01");
}

// 017 kind 01 at lane 0 with {30, 100, 20, 0, 400, 30, 100}: up from 30 towards 32, a sway first to the right (the
// damage motions RR, then LL and RR again after each reversal) at 3 lanes a second for 4 s with half-second stops, the
// rolling attack for 1 s (its effect carries the type's attack; freeze and suction are cancelled meanwhile), a hold of
// 1 s, the leave (RB and LB) for 1 s, and removal.
TEST_F(ChaseEnemyTraceTest, Enemy017Kind01SwaysRollsAndLeaves) {
    StartRace();
    const Ref<cChaseEnemy017> e =
        RefAs<cChaseEnemy017>(Enter(17, eItemKind::ENEMY_017_01, 20, {30, 100, 20, 0, 400, 30, 100}));
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy017> b = e->m_Beh;
    std::vector<std::string> damageNames;
    int32_t rollFrom = -1, rollTo = -1, goneAt = -1, cancelledFrames = 0;
    float maxX = -10, minX = 10;
    for (int32_t f = 0; f < 300 && goneAt < 0; ++f) {
        Frame();
        TraceFrame(f);
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        const std::string name = b->STATE_DAMAGE_RIGHT1.ToUTF8();
        if (damageNames.empty() || damageNames.back() != name)
            damageNames.push_back(name);
        const Obj<cChaseAttackInfo> roll = e->GetObject()->GetComponentInChildren<cChaseAttackInfo>();
        const bool rolling = roll != nullptr && roll->m_Kind == eStageParamKind::ENEMY_017_ATTACK1 &&
                             roll->GetComponentInChildren<TavroEngine::Collider>() != nullptr &&
                             roll->GetComponentInChildren<TavroEngine::Collider>()->enabled();
        if (rolling && rollFrom < 0)
            rollFrom = f;
        if (!rolling && rollFrom >= 0 && rollTo < 0)
            rollTo = f;
        cancelledFrames += e->get_FreezeCancel() && e->get_SuctionCancel();
        maxX = std::max(maxX, e->m_X);
        minX = std::min(minX, e->m_X);
    }
    EXPECT_EQ(damageNames, (std::vector<std::string>{"Damage_Right", "Damage_Right_Right", "Damage_Left_Left",
                                                     "Damage_Right_Right", "Damage_Right_Back"}));
    EXPECT_GT(maxX, 2.0f) << "it reached the right side";
    EXPECT_LT(minX, -2.0f) << "and over to the left";
    ASSERT_GT(rollFrom, 0);
    EXPECT_NEAR(rollTo - rollFrom, 30, 2) << "the rolling attack lasts 1 s";
    EXPECT_NEAR(cancelledFrames, 30, 2) << "freeze and suction are cancelled while it rolls";
    EXPECT_NEAR(goneAt - rollTo, 60, 3) << "the hold and the leave, a second each";
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
    CompareGolden("enemy017_kind01");
}

// 020 kind 01 at lane 0 with {30, 100, 2, 100, 50, 10, 0}: fades in (0.5 s), runs 1 s at 2 (from 30 to 28) with its
// foot smoke, taunts 1 s over the warning area, winds up 0.5 s, the needles hit for 2 s (they carry the type's
// attack) and fade for 2 s, the warning area and needles go 0.5 s later, a second taunt of 2 s, away at 10, removed.
TEST_F(ChaseEnemyTraceTest, Enemy020Kind01RunsTauntsAndBurstsItsNeedles) {
    StartRace();
    const Ref<cChaseEnemy020> e =
        RefAs<cChaseEnemy020>(Enter(20, eItemKind::ENEMY_020_01, 20, {30, 100, 2, 100, 50, 10, 0}));
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy020> b = e->m_Beh;
    int32_t smokeAt = -1, warnAt = -1, hitFrom = -1, hitTo = -1, goneNeedles = -1, goneAt = -1;
    float zAtWarn = 0;
    for (int32_t f = 0; f < 600 && goneAt < 0; ++f) {
        Frame();
        TraceFrame(f);
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        if (smokeAt < 0 && b->FootSmoke() != nullptr)
            smokeAt = f;
        if (warnAt < 0 && b->WarningArea() != nullptr) {
            warnAt = f;
            zAtWarn = e->m_Z;
        }
        const Obj<TavroEngine::GameObject> needles = b->ThousandNeedle();
        const bool hurting = needles != nullptr && needles->GetComponent<cChaseAttackInfo>() != nullptr &&
                             needles->GetComponent<cChaseAttackInfo>()->m_Kind == eStageParamKind::ENEMY_020_ATTACK1 &&
                             needles->GetComponentInChildren<TavroEngine::Collider>() != nullptr &&
                             needles->GetComponentInChildren<TavroEngine::Collider>()->enabled();
        if (hurting && hitFrom < 0)
            hitFrom = f;
        if (!hurting && hitFrom >= 0 && hitTo < 0)
            hitTo = f;
        if (hitTo >= 0 && goneNeedles < 0 && needles == nullptr)
            goneNeedles = f;
    }
    EXPECT_NEAR(smokeAt, 16, 2) << "the run starts after the fade-in";
    EXPECT_NEAR(warnAt - smokeAt, 30, 2) << "a second of running";
    EXPECT_NEAR(zAtWarn, 28.0f, 0.2f);
    EXPECT_NEAR(hitFrom - warnAt, 45, 2) << "the taunt and the wind-up";
    EXPECT_NEAR(hitTo - hitFrom, 60, 2) << "the needles hit for 2 s";
    EXPECT_NEAR(goneNeedles - hitTo, 75, 3) << "their fading and the half second after it";
    EXPECT_GT(goneAt, goneNeedles + 60) << "the second taunt, then away";
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
    CompareGolden("enemy020_kind01");
}

// 022 kind 01 at lane 1 with {30, 100, 2, 10, 10}: visible 1 s after its fade-in, two warps (hidden 1.5 s each,
// fences and gates ignored meanwhile, reappearing across the centre line, the second 0.5 s after the first), the
// cast (2 s), one magic bullet of scale 1 and speed 10, vanished 3.5 s after the shot and removed a second later.
TEST_F(ChaseEnemyTraceTest, Enemy022Kind01WarpsTwiceCastsAndFiresOnce) {
    StartRace();
    const Ref<cChaseEnemy022> e = RefAs<cChaseEnemy022>(Enter(22, eItemKind::ENEMY_022_01, 30, {30, 100, 2, 10, 10}));
    ASSERT_NE(e, nullptr);
    std::vector<int32_t> hideFrames, showFrames;
    std::vector<float> shownX;
    int32_t shotAt = -1, goneAt = -1, bullets = 0;
    bool hidden = false;
    for (int32_t f = 0; f < 400 && goneAt < 0; ++f) {
        const size_t before = mm->GetBullets().size();
        Frame();
        TraceFrame(f);
        for (size_t i = before; i < mm->GetBullets().size(); ++i)
            if (RefAs<cChaseBulletE0222>(mm->GetBullets()[i]) != nullptr) {
                ++bullets;
                shotAt = f;
            }
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        const bool nowHidden = !e->m_enableHitFence;
        if (nowHidden && !hidden)
            hideFrames.push_back(f);
        if (!nowHidden && hidden) {
            showFrames.push_back(f);
            shownX.push_back(e->m_X);
        }
        hidden = nowHidden;
    }
    ASSERT_EQ(hideFrames.size(), 2u);
    ASSERT_EQ(showFrames.size(), 2u);
    EXPECT_NEAR(hideFrames[0], 31, 2) << "a frame, then 1 s after the fade-in";
    // Each wait's last step still yields once: a frame more than its time per wait.
    EXPECT_NEAR(showFrames[0] - hideFrames[0], 45 + 3, 2) << "hidden, moving, reappearing: 0.5 s each";
    EXPECT_NEAR(hideFrames[1] - showFrames[0], 15, 2) << "0.5 s between the warps";
    EXPECT_LT(shownX[0], 0.0f) << "from lane 1 across the centre line";
    EXPECT_GT(shownX[1], 0.0f) << "and back";
    EXPECT_EQ(bullets, 1);
    EXPECT_NEAR(shotAt - showFrames[1], 60, 2) << "the cast: 1 s to the circle, 1 s to the shot";
    EXPECT_NEAR(goneAt - shotAt, 135 + 2, 3) << "vanished 3.5 s after the shot, removed a second later";
    EXPECT_EQ(e->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
    CompareGolden("enemy022_kind01");
}

} // namespace ChaseStageTests
