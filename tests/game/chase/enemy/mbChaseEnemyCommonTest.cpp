// The shared members of the later enemy types' behaviours (first family), on a test behaviour and a test logic
// object: a hold that begins with a wall attack drops the enemy and lifts it back, height moves queue, a move of
// no time lands at once, the aim turns the short way and keeps within -180 to 180, the death runs once however
// often the stop test starts it, a closing race stops the coroutines and the running effects, and the exit's
// steps end in the kill state.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/enemybehaviours/mbChaseEnemyCommonImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Tovrin1::Chase {

// The logic half of the test type: the call-backs the shared members make.
class cChaseEnemy098 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseEnemy098, cChaseEnemy)

public:
    static constexpr int32_t EAI_KILL = 3;
    int32_t m_Eai = 0;
    float fadeTime = -1;
    int fadeIns = 0, fadeOuts = 0;
    void SetEai(int32_t eai) { m_Eai = eai; }
    void SetFadeTime(float t) { fadeTime = t; }
    void SetFadeIn(bool val) { ++(val ? fadeIns : fadeOuts); }
};

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy098, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase

class mbChaseEnemy098 : public mbChaseEnemyCommonOf<mbChaseEnemy098, Tovrin1::Chase::cChaseEnemy098> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy098, TavroEngine::ScriptBehaviour)

public:
    static constexpr const char* SE_NAME = "en_098001";
    System::String SE_APPEAR = u"se_appear";
    System::String SE_MOVE = u"se_move";
    System::String STATE_ESCAPE = u"Escape";
    float ATK_APPEAR_Y = 3.0f;
    float ATK_APPEAR_FALL_TIME = 0.5f;
    float ATK_DEFAULT_Y = 1.0f;
    float ATK_DISAPPEAR_RISE_TIME = 1.0f;
    float ATK_DISAPPEAR_FADE_TIME = 0.5f;
    int stops = 0;

    float TurnRate() const { return 15.0f; }
    Obj<TavroEngine::GameObject> InEffect() const { return nullptr; }
    void StopRunningEffects() { ++stops; }
    void Update() { CommonUpdate(); }
};

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy098, "", "Tovrin1.dll") {}

template class mbChaseEnemyCommonOf<mbChaseEnemy098, Tovrin1::Chase::cChaseEnemy098>;

namespace ChaseStageTests {

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy098;

class mbChaseEnemyCommonTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        enemy = MakeRef<cChaseEnemy098>();
        enemy->m_HP = 100;
        const Obj<GameObject> root = GameObject::Create(u"enemy098");
        GameObject::Create(u"control")->transform()->set_parent(root->transform());
        beh = root->AddComponent<mbChaseEnemy098>();
        beh->m_Enemy = enemy;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Step();
    }
    Ref<cChaseEnemy098> enemy;
    Obj<mbChaseEnemy098> beh;
};

TEST_F(mbChaseEnemyCommonTest, AHoldByAWallAttackDropsTheEnemyAndLiftsItBackToItsHeight) {
    beh->m_Y = 2.0f;
    enemy->m_WallAttacked = true;
    beh->StartCoroutine(beh->CheckFreeze());
    Frames(40); // 0.5 s down, then held
    EXPECT_FLOAT_EQ(beh->m_Y, -1.0f);
    enemy->m_WallAttacked = false;
    Frames(30);
    EXPECT_GT(beh->m_Y, -1.0f);
    EXPECT_LT(beh->m_Y, 2.0f) << "the rise takes a second";
    Frames(40);
    EXPECT_FLOAT_EQ(beh->m_Y, 2.0f);
    EXPECT_FALSE(beh->workingMoveHeight);
    // A freeze without a wall attack leaves the height alone.
    enemy->m_FreezeCount = 1.0f;
    beh->StartCoroutine(beh->CheckFreeze());
    Frames(10);
    EXPECT_FLOAT_EQ(beh->m_Y, 2.0f);
    enemy->m_FreezeCount = 0;
}

TEST_F(mbChaseEnemyCommonTest, HeightMovesQueueAndAMoveOfNoTimeLandsAtOnce) {
    beh->m_Y = 0;
    beh->StartCoroutine(beh->ActionMoveHeight(2.0f, 0.5f));
    beh->StartCoroutine(beh->ActionMoveHeight(0.0f, 0.5f));
    float highest = 0;
    for (int i = 0; i < 70; ++i) {
        Step();
        if (i == 15) {
            EXPECT_GT(beh->m_Y, 0.5f) << "the second waits for the first";
        }
        highest = std::max(highest, beh->m_Y);
    }
    EXPECT_FLOAT_EQ(highest, 2.0f) << "the first went the whole way";
    EXPECT_FLOAT_EQ(beh->m_Y, 0.0f) << "the second moved from where the first ended";
    beh->StartCoroutine(beh->ActionMoveHeight(5.0f, 0.0f));
    EXPECT_FLOAT_EQ(beh->m_Y, 5.0f);
    EXPECT_FALSE(beh->workingMoveHeight);
}

TEST(mbChaseEnemyCommonAim, TurnsTheShortWayAndWrapsIntoPlusMinus180) {
    using B = mbChaseEnemyCommonOf<mbChaseEnemy098, cChaseEnemy098>;
    const struct {
        float last, angle, t, expected;
    } rows[] = {
        {170, -170, 0.5f, 180},  // through 180, not back through 0
        {170, -170, 1.0f, -170}, // landed, wrapped
        {-170, 170, 0.5f, -180}, // the other way round
        {10, 50, 0.25f, 20},     // plain lerp
        {0, 90, 5.0f, 90},       // the rate is clamped to the whole way
        {175, -175, 0.75f, -177.5f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.last);
        const float yaw = B::TurnYaw(r.last, r.angle, r.t);
        EXPECT_NEAR(yaw, r.expected, 1e-3f);
        EXPECT_LE(yaw, 180.0f);
        EXPECT_GE(yaw, -180.0f);
    }
}

TEST_F(mbChaseEnemyCommonTest, TheDeathRunsOnceAndEndsInTheKillState) {
    enemy->m_HP = 0;
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(beh->checkStopEnemyUpdate());
    EXPECT_TRUE(beh->m_deadedEnemy);
    Frames(50);
    EXPECT_EQ(enemy->m_Eai, 0) << "held a second";
    Frames(15);
    EXPECT_EQ(enemy->m_Eai, cChaseEnemy098::EAI_KILL);
}

TEST_F(mbChaseEnemyCommonTest, AClosingRaceStopsTheWaitsAndTheRunningEffectsWithoutTheDeath) {
    BuildStage();
    Step();
    beh->m_MakeMap = mm;
    beh->m_ScaleX = 1;
    beh->m_ScaleZ = 1;
    beh->m_Y = 0;
    beh->StartCoroutine(beh->ActionMoveHeight(3.0f, 2.0f));
    Frames(5);
    mm->m_raceStat = eRaceStat::CLOSING;
    const float y = beh->m_Y;
    Frames(10);
    EXPECT_FLOAT_EQ(beh->m_Y, y);
    EXPECT_TRUE(beh->workingMoveHeight) << "a stopped move keeps its flag";
    EXPECT_GT(beh->stops, 0);
    EXPECT_FALSE(beh->m_deadedEnemy);
}

TEST_F(mbChaseEnemyCommonTest, TheExitAimsThenDropsLockOnAndCollisionFadesAndKills) {
    beh->StartCoroutine(beh->ActionRiseFadeOut(0.2f));
    Frames(20);
    EXPECT_FLOAT_EQ(enemy->m_WallAttackLimit, 0.0f);
    EXPECT_EQ(enemy->fadeOuts, 0);
    Frames(40);
    EXPECT_EQ(enemy->fadeOuts, 1);
    EXPECT_FLOAT_EQ(enemy->fadeTime, 0.5f);
    EXPECT_EQ(enemy->m_Eai, 0);
    Frames(40);
    EXPECT_EQ(enemy->m_Eai, cChaseEnemy098::EAI_KILL);
    // The attack direction faces where "control" looks.
    beh->m_LastYDeg = 90;
    const TavroEngine::Vector3 d = beh->calculateAttackDirection();
    EXPECT_NEAR(d.x, -1.0f, 1e-5f);
    EXPECT_NEAR(d.z, 0.0f, 1e-5f);
}

} // namespace ChaseStageTests
