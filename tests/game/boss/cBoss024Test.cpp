// The winged bosses 024 and 025 beside their trace rows: the stage tunings read as blocks, the mark's three phases,
// the wind wall's fixed travel time, and the forms' aim reset and recover.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss024Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss024.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cResources.h"
#include "tests/game/boss/BossTestFixture.h"

#include <vector>

namespace BossTests {

using TavroEngine::GameObject;
using AI = Tovrin1::Chase::cChaseEnemy::eAIState;

namespace {

template <class T> void RegisterWingedTemplate() {
    const Obj<GameObject> org = GameObject::Create(u"template");
    GameObject::Create(u"control")->transform()->set_parent(org->transform());
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    assets.emplace_back(T::EFFPATH + T::kFiles[0], org);
    Tovrin1::Sys::cResources::RegistLoadedAssets(std::string("test_template_") + T::kFiles[0], assets);
    T::unload();
}

} // namespace

class cBoss024Test : public BossTest {};

// Each block falls back whole when its first value is not above 0, whatever the others hold; values are clamped and
// stay in the fields; far attack B's first hold only grows.
TEST_F(cBoss024Test, TheWingedBossesReadTheirStageTuningsAsBlocks) {
    const Obj<cBoss024Behaviour> b24 = GameObject::Create(u"boss24")->AddComponent<cBoss024Behaviour>();
    b24->TuneSweep(0, 7, 7);
    EXPECT_FLOAT_EQ(b24->ATK_B_EF_END, 5.0f);
    EXPECT_FLOAT_EQ(b24->ATK_B_EF2_WAIT, 5.9f) << "the sweep starts at 5.9";
    EXPECT_FLOAT_EQ(b24->ATK_B_EF2_END, 2.0f);
    EXPECT_FLOAT_EQ(b24->ATK_B_ROT_DEGREE, 40.0f);
    EXPECT_FLOAT_EQ(b24->ATK_B_WAIT1, 7.9f);
    EXPECT_FLOAT_EQ(b24->ATK_B_TUTORIAL1, 9.0f);
    b24->TuneSweep(1, 0.01f, 120);
    EXPECT_FLOAT_EQ(b24->ATK_B_EF2_END, 0.1f) << "below its range";
    EXPECT_FLOAT_EQ(b24->ATK_B_ROT_DEGREE, 90.0f) << "above its range";
    EXPECT_FLOAT_EQ(b24->ATK_B_WAIT1, 7.9f) << "a shorter attack keeps the longer first hold";

    struct Swoop {
        const char* what;
        float wait3, speed, wait5;
        float expectSpeed, expectGuide;
    } swoops[] = {
        {"no block: 2, 10, 1.5 whatever the others", 0, 5, 9, 1.0f, 4.2f},
        {"a speed of 5: the swoop takes twice as long", 2, 5, 1.5f, 0.5f, 5.1f},
        {"speed above its range", 2, 40, 1.5f, 2.0f, 3.75f},
    };
    for (const Swoop& c : swoops) {
        b24->TuneSwoop(c.wait3, c.speed, c.wait5);
        EXPECT_NEAR(b24->ATK_NA_SPEED, c.expectSpeed, 1e-5f) << c.what;
        EXPECT_NEAR(b24->ATK_NA_TUTORIAL2, c.expectGuide, 1e-5f) << c.what;
        // The mark's coloured phase ends ATK_NA_WAIT6 after the swoop.
        const float swoopEnd = 0.9f + 0.9f + b24->ATK_NA_WAIT3 + 0.9f / b24->ATK_NA_SPEED;
        EXPECT_NEAR(1.0f + 0.833333f + 1.0f / b24->MarkRedSpeed() + 0.166666f, swoopEnd - 0.3f + 0.833333f, 1e-4f)
            << c.what;
    }
    EXPECT_FLOAT_EQ(b24->ATK_NA_WAIT5, 1.5f);

    const Obj<cBoss025Behaviour> b25 = GameObject::Create(u"boss25")->AddComponent<cBoss025Behaviour>();
    struct Waves {
        float p5, p8;
        int32_t expect;
    } waves[] = {{0, 7.9f, 2}, {2, 7.9f, 5}, {2, 1.9f, 1}, {2, 0, 1}};
    for (const Waves& c : waves) {
        b25->TuneWaves(c.p5, 45, 2, c.p8, 3);
        EXPECT_EQ(b25->ATK_NB_ATTACK_COUNT, c.expect) << c.p5 << " " << c.p8;
    }
    b25->TuneWaves(0, 1, 1, 1, 1);
    EXPECT_FLOAT_EQ(b25->ATK_NB_NOTICE_TIME + b25->ATK_NB_WAIT1, 2.43f) << "the first wave's notice";
    EXPECT_FLOAT_EQ(b25->ATK_NB_AFTER_TIME, 3.0f);
}

// The mark: a phase ends when its timer reaches 0 or below (exactly 0 ends it); a template without an animator
// still runs all three phases and goes. The wind wall from 50 ahead at speed 2.5 reaches the player's line after
// 0.4 s and goes 0.9 s after its first update; a wall of speed 0 goes at once instead of dividing by it.
TEST_F(cBoss024Test, TheMarkRunsItsPhasesAndTheWallArrivesInItsFixedTime) {
    using Tovrin1::Chase::cChaseBullet0241;
    using Tovrin1::Chase::cChaseBullet0251;
    float t = 0.5f;
    EXPECT_TRUE(cChaseBullet0241::PhaseOver(t, 0.5f)) << "exactly 0";
    t = 0.5f;
    EXPECT_FALSE(cChaseBullet0241::PhaseOver(t, 0.25f));

    RegisterWingedTemplate<cChaseBullet0241>();
    RegisterWingedTemplate<cChaseBullet0251>();
    StartBossStage();
    const Ref<cChaseBullet0241> mark = MakeRef<cChaseBullet0241>(mm->gameObject());
    // Times in eighths, so that each phase lands exactly on 0.
    mark->LIFE_TIME1 = 0.25f;
    mark->LIFE_TIME2 = 1.0f;
    mark->RED_SPEED = 2.0f; // 0.5 s of warning
    mark->LIFE_TIME3 = 0.25f;
    mark->m_MakeMap = nullptr; // whatever it was made with, it takes the map root's stage manager on entry
    ASSERT_NE(mark->EntryDirect(mm->transform(), 1.1f, 0.1f, 30), nullptr);
    EXPECT_EQ(mark->m_MakeMap, mm);
    EXPECT_EQ(mark->m_Anim, nullptr);
    mm->AddBullets(mark);
    std::vector<AI> states;
    for (int i = 0; i < 40 && mark->m_State != AI::AI_STATE_NONE; ++i) {
        Step(0.125);
        states.push_back(mark->m_State);
    }
    const std::vector<AI> expect = {AI::AI_STATE_APPEAR, AI::AI_STATE_ACCEL1, AI::AI_STATE_ACCEL1, AI::AI_STATE_ACCEL1,
                                    AI::AI_STATE_ACCEL1, AI::AI_STATE_ACCEL2, AI::AI_STATE_ACCEL2, AI::AI_STATE_NONE};
    EXPECT_EQ(states, expect) << "0.25 s shown, 0.5 s of warning, 0.25 s, each ending on exactly 0";

    const Ref<cChaseBullet0251> wall = MakeRef<cChaseBullet0251>(mm->gameObject());
    wall->BULLET_SPEED = 2.5f;
    ASSERT_NE(wall->EntryDirect(mm->transform(), 0, 1.0f, 70, 0), nullptr);
    EXPECT_EQ(wall->m_Y, 0.0f) << "the wall runs on the road";
    mm->AddBullets(wall);
    Step(1.0 / 30);
    EXPECT_EQ(wall->m_State, AI::AI_STATE_ACCEL1);
    EXPECT_FLOAT_EQ(wall->m_Z, 70.0f) << "released, it does not move in that update";
    for (int i = 0; i < 12; ++i)
        Step(1.0 / 30);
    EXPECT_NEAR(wall->m_Z, 20.0f, 1e-3f) << "at the player's line after 0.4 s";
    for (int i = 0; i < 13; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(wall->m_State, AI::AI_STATE_ACCEL1) << "it runs on for half a second";
    for (int i = 0; i < 3; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(wall->m_State, AI::AI_STATE_NONE);

    const Ref<cChaseBullet0251> still = MakeRef<cChaseBullet0251>(mm->gameObject());
    still->BULLET_SPEED = 0;
    ASSERT_NE(still->EntryDirect(mm->transform(), 0, 1.0f, 70, 0), nullptr);
    mm->AddBullets(still);
    Step(1.0 / 30);
    EXPECT_EQ(still->m_State, AI::AI_STATE_NONE);
    cChaseBullet0241::unload();
    cChaseBullet0251::unload();
}

// The aim reset turns the aim off at once and the body back to straight ahead over its time (at once for 0); the
// recover brings the aim back to 1 over its time and leaves it as it was for 0.
TEST_F(cBoss024Test, TheAimResetAndRecoverMoveTheYawAndTheAimOverTheirTimes) {
    bossNumber = 24;
    RegisterFlyerPrefab({});
    StartBossStage();
    const Obj<cBoss024Behaviour> beh = mm->GetBossBehaviour().As<cBoss024Behaviour>();
    ASSERT_NE(beh, nullptr);
    ASSERT_NE(beh->m_ControlObject, nullptr);
    beh->m_LastYdeg = 60;
    beh->StartCoroutine(beh->ActionAimReset(0.5f));
    Step(1.0 / 30);
    EXPECT_EQ(beh->m_AimRate, 0.0f);
    EXPECT_GT(beh->m_LastYdeg, 0.0f);
    for (int i = 0; i < 20; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(beh->m_LastYdeg, 0.0f) << "exactly straight at the end";
    beh->m_LastYdeg = 30;
    beh->StartCoroutine(beh->ActionAimReset(0));
    Step(1.0 / 30);
    EXPECT_EQ(beh->m_LastYdeg, 0.0f) << "at once";
    beh->StartCoroutine(beh->ActionAimRecover(0.3f));
    Step(1.0 / 30);
    EXPECT_GT(beh->m_AimRate, 0.0f);
    EXPECT_LT(beh->m_AimRate, 1.0f);
    for (int i = 0; i < 12; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(beh->m_AimRate, 1.0f);
    beh->m_AimRate = 0.4f;
    beh->StartCoroutine(beh->ActionAimRecover(0));
    Step(1.0 / 30);
    EXPECT_EQ(beh->m_AimRate, 0.4f);
    // Loaded without templates here: the next boss 024 of the run loads its own.
    cBoss024Behaviour::unload();
}

} // namespace BossTests
