// The pieces of bosses 019 to 032 that a trace does not pin down, as tables: the explosive's arc, the tyre turn, the
// spin dash's cut, the parked rocket, the restart that gives the aim back once the body runs, and the entries
// that refuse (a ray ball under another boss, a pyramid without its stages).

#include <gtest/gtest.h>

#include "engine/animation/animator/AnimatorManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss020Behaviour.h"
#include "game/boss/types/cBoss021Behaviour.h"
#include "game/boss/types/cBoss022Behaviour.h"
#include "game/boss/types/cBoss023Behaviour.h"
#include "game/boss/types/cBoss024Behaviour.h"
#include "game/boss/types/cBoss031Behaviour.h"
#include "game/boss/types/cBoss032Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss020.h"
#include "game/chase/bullet/cChaseBulletBoss021.h"
#include "game/chase/bullet/cChaseBulletBoss022.h"
#include "game/chase/bullet/cChaseBulletBoss023.h"
#include "game/chase/bullet/cChaseBulletBoss031.h"
#include "game/chase/enemy/types/cChaseEnemy032.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "tests/game/boss/BossTestFixture.h"
#include "tests/support/QuietLogCapture.h"
#include "tests/game/chase/enemy/EnemyAnimators.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace BossTests {

using TavroEngine::GameObject;

namespace {

// A template for class T at its path: a root with a "control" child, and `parts` under the control.
template <class T> Obj<GameObject> RegisterLaterTemplate(std::initializer_list<const char16_t*> parts = {}) {
    const Obj<GameObject> org = GameObject::Create(u"template");
    const Obj<GameObject> control = GameObject::Create(u"control");
    control->transform()->set_parent(org->transform());
    for (const char16_t* part : parts)
        GameObject::Create(part)->transform()->set_parent(control->transform());
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    assets.emplace_back(T::EFFPATH + T::kFiles[0], org);
    // One group per class: a group registered again under its name replaces the earlier one.
    Tovrin1::Sys::cResources::RegistLoadedAssets(std::string("test_template_") + T::kFiles[0], assets);
    T::unload();
    return control;
}

} // namespace

class cBoss019To032Test : public BossTest {
protected:
    // Rider 021 on its stage with its third helicopter's templates, every action stopped, ready for a routine to be
    // started by hand; null when the stage has no such boss.
    Obj<cBoss021Behaviour> StartRider021WithHelicopterTemplates() {
        namespace C = Tovrin1::Chase;
        bossNumber = 21;
        RegisterLaterTemplate<C::cChaseBullet0214>({u"body"});
        RegisterLaterTemplate<C::cChaseBullet0217>();
        RegisterLaterTemplate<C::cChaseBullet0218>();
        RegisterLaterTemplate<C::cChaseBullet0219>();
        StartBossStage();
        const Obj<cBoss021Behaviour> beh = mm->GetBossBehaviour().As<cBoss021Behaviour>();
        if (beh != nullptr) {
            beh->StopAllCoroutines();
            beh->m_ActionRunning = true;
        }
        return beh;
    }
    static void UnloadHelicopterTemplates() {
        namespace C = Tovrin1::Chase;
        C::cChaseBullet0214::unload();
        C::cChaseBullet0217::unload();
        C::cChaseBullet0218::unload();
        C::cChaseBullet0219::unload();
    }
    // Boss 020's aim weight ten seconds after its restart would have given it back, with or without the content's
    // controller on its animator.
    // Whether a switched-off collision under rider boss `boss` keeps its lock-on and collider through the fatal hit,
    // while an active one loses both.
    bool FatalHitLeavesTheInactiveCollision(int32_t boss) {
        bossNumber = boss;
        StartBossStage();
        const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
        if (beh == nullptr) {
            ADD_FAILURE() << "no boss " << boss;
            return false;
        }
        const auto collisionAt = [&](const char16_t* name, bool active) {
            const Obj<GameObject> o = GameObject::Create(name);
            o->transform()->set_parent(beh->transform());
            const Obj<cChaseCollision> cc = o->AddComponent<cChaseCollision>();
            o->AddComponent<TavroEngine::BoxCollider>();
            cc->m_LockOn = true;
            o->SetActive(active);
            return o;
        };
        const Obj<GameObject> awake = collisionAt(u"awake", true), asleep = collisionAt(u"asleep", false);
        auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
        enemy.hp = enemy.hpMax = 10;
        beh->ExecDamage(10, 1);
        const auto state = [](const Obj<GameObject>& o) {
            return o->GetComponent<cChaseCollision>()->m_LockOn &&
                   o->GetComponent<TavroEngine::BoxCollider>()->enabled();
        };
        EXPECT_FALSE(state(awake)) << "the active collision is cleared";
        return state(asleep);
    }
    // The frame (at 30 a second) on which boss `boss`'s restart ends, checking what holds while it runs.
    int VoicedRestartEnd(int32_t boss) {
        bossNumber = boss;
        if (boss == 22)
            RegisterFlyerPrefab({});
        StartBossStage();
        const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
        if (beh == nullptr) {
            ADD_FAILURE() << "no boss " << boss;
            return -1;
        }
        const Obj<cBoss022Behaviour> b22 = beh.As<cBoss022Behaviour>();
        // The stage's first action gives way, as the scheduler's restart request makes it.
        beh->StopAllCoroutines();
        beh->m_NextAction = beh->m_Action = cBossBehaviour::eAction::ACTION_RESTART;
        beh->StartCoroutine(beh->ActionTypeRestart());
        EXPECT_TRUE(beh->m_ActionRunning);
        if (b22 != nullptr) {
            EXPECT_EQ(b22->m_AimRate, 0.0f) << "the restart takes the aim off";
        }
        int end = -1;
        for (int f = 1; f <= 150; ++f) {
            Step(1.0 / 30);
            if (!beh->m_ActionRunning) {
                end = f;
                break;
            }
            if (f < 15) {
                // The half second held in place.
                EXPECT_EQ(beh->m_X, 0.5f) << f;
                EXPECT_EQ(beh->m_Z, 0.0f) << f;
            }
            EXPECT_FALSE(beh->get_NotCollision2D()) << f;
        }
        EXPECT_TRUE(beh->get_NotCollision2D());
        EXPECT_EQ(beh->m_NextAction, cBossBehaviour::eAction::ACTION_RANDOM);
        if (b22 != nullptr) {
            for (int f = 0; f < int(b22->ATK_RS_AIMON_TIME * 30) + 2; ++f)
                Step(1.0 / 30);
            EXPECT_EQ(b22->m_AimRate, 1.0f) << "the aim fades back in";
        }
        return end;
    }
    // Boss 020 on its stage with a control object, its coroutines stopped and no action of the scheduler's to come.
    Obj<cBoss020Behaviour> QuietBoss020() {
        bossNumber = 20;
        RegisterFlyerPrefab({});
        StartBossStage();
        const Obj<cBoss020Behaviour> beh = mm->GetBossBehaviour().As<cBoss020Behaviour>();
        if (beh == nullptr || beh->m_ControlObject == nullptr) {
            ADD_FAILURE() << "no boss 020 with a control object";
            return nullptr;
        }
        beh->StopAllCoroutines();
        beh->m_ActionRunning = true;
        return beh;
    }
    float AimAfterRestart(bool controller) {
        bossNumber = 20;
        RegisterFlyerPrefab({});
        StartBossStage();
        const Obj<cBoss020Behaviour> beh = mm->GetBossBehaviour().As<cBoss020Behaviour>();
        if (beh == nullptr || beh->m_Anim == nullptr) {
            ADD_FAILURE() << "no boss 020 with an animator";
            return -1;
        }
        if (controller && !ChaseStageTests::AttachContentAnimator(beh->m_Anim, "models/bosses/Boss009Scorpion.gltf",
                                                                  "boss/animators/boss009_scorpion.json"))
            return -1;
        beh->StartCoroutine(beh->ActionTypeRestart());
        EXPECT_EQ(beh->m_AimRate, 0.0f) << "the restart takes the aim off";
        const float total = 0.5f + beh->RESTART_WAIT + beh->ATK_RS_AIMON_TIME + 10.0f;
        for (int i = 0; i < int(total * 30); ++i) {
            Step(1.0 / 30);
            if (AnimatorManager* animators = GetAnimatorManager(); animators != nullptr)
                animators->Update(false, 1.0f / 30.0f);
        }
        return beh->m_AimRate;
    }
};

// Boss 020's explosive: TOP_Y 10 from height 2 gives D = -8, k1 = (16 - sqrt 320) / 4 = -0.472 (in [-1, 0], taken)
// and a = D / k^2 = -35.89; the shell peaks at 10 at 47 % of its flight and comes down to 0 at its end.
TEST_F(cBoss019To032Test, TheExplosivesArcPeaksAtItsTopAndLandsAtZero) {
    using Tovrin1::Chase::cChaseBullet0203;
    RegisterLaterTemplate<cChaseBullet0203>();
    const Obj<GameObject> stage = GameObject::Create(u"stage");
    const Ref<cChaseBullet0203> shell = MakeRef<cChaseBullet0203>(stage);
    shell->TOP_Y = 10.0f;
    ASSERT_NE(shell->EntryDirect(stage->transform(), 0, 2.0f, 100, 180, 0), nullptr);
    EXPECT_NEAR(shell->m_pK, -0.472f, 1e-3f);
    EXPECT_NEAR(shell->m_pA, -35.89f, 1e-2f);
    EXPECT_NEAR(shell->GetPos(0).y, 2.0f, 1e-4f);
    EXPECT_NEAR(shell->GetPos(-shell->m_pK).y, 10.0f, 1e-4f);
    EXPECT_NEAR(shell->GetPos(1).y, 0.0f, 1e-3f);
    cChaseBullet0203::unload();
}

// Boss 021's tyres: 6 units a second on a 0.6 radius in its own degrees (57.29576), wrapped by exactly 360.
TEST_F(cBoss019To032Test, TheTyreAngleTurnsByTheFrameAndWrapsAt360) {
    struct Case {
        float angle, dt, expect;
    } cases[] = {
        {0, 1.0f / 30, 19.098587f},
        {350, 1.0f / 30, 9.098587f}, // 369.098587 less 360
        {340.901413f, 1.0f / 30, 0.0f},
        {120, 0, 120},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(cBoss021Behaviour::NextTireAngle(c.angle, c.dt), c.expect, 1e-3f) << c.angle << " +" << c.dt;
}

// Boss 021's spin dash: a dash straight at the player keeps its length; one toward the side is cut at the side
// limit, one toward the back at the depth limit, and its share of the length shortens its time.
TEST_F(cBoss019To032Test, TheSpinDashIsCutAtTheSideAndDepthLimits) {
    const float sx = cMakeMap::GetLaneSize(), sz = 0.3f;
    const float L = 2.0f * sx, Z = 18.0f * sz;
    struct Case {
        const char* what;
        float bx, bz, px, pz;
        float tx, tz, r;
    } cases[] = {
        {"straight back at the player", 0, 40 * sz, 0, 20 * sz, 0, 40 * sz - 5.0f, 1.0f},
        {"across toward the side", 1.5f * sx, 40 * sz, 5.0f * sx, 40 * sz, L, 40 * sz, (L - 1.5f * sx) / 5.0f},
        {"down past the depth limit", 0, 20 * sz, 0, 0, 0, Z, (20 * sz - Z) / 5.0f},
    };
    for (const Case& c : cases) {
        float tx = 0, tz = 0, r = 0;
        cBoss021Behaviour::PlanDash(c.bx, c.bz, c.px, c.pz, 5.0f, L, Z, tx, tz, r);
        EXPECT_NEAR(tx, c.tx, 1e-4f) << c.what;
        EXPECT_NEAR(tz, c.tz, 1e-4f) << c.what;
        EXPECT_NEAR(r, c.r, 1e-4f) << c.what;
    }
}

// Boss 021's rocket: parked at its muzzle it follows the muzzle and waits however long; released, it flies from
// the muzzle to (m_TargetX, 0, BULLET_Z) in LIFE_SPAN1 and leaves its burst there.
TEST_F(cBoss019To032Test, AParkedRocketWaitsAtItsMuzzleAndLandsOnItsPoint) {
    using Tovrin1::Chase::cChaseBullet0215;
    using Tovrin1::Chase::cChaseBullet0216;
    bossNumber = 21;
    RegisterLaterTemplate<cChaseBullet0215>();
    RegisterLaterTemplate<cChaseBullet0216>();
    StartBossStage();
    const Obj<GameObject> muzzle = GameObject::Create(u"muzzleR1");
    muzzle->transform()->set_parent(mm->transform());
    const Ref<cChaseBullet0215> rocket = MakeRef<cChaseBullet0215>(mm->gameObject());
    rocket->m_Target = muzzle->transform();
    rocket->m_Wait = true;
    rocket->m_TargetX = 1.9f;
    rocket->BULLET_Z = -13.0f;
    ASSERT_NE(rocket->EntryDirect(mm->transform(), 0, 0, 20.0f), nullptr);
    mm->AddBullets(rocket);
    Step(1.0 / 30);
    // The muzzle a little above and ahead of where the stage put the parked rocket.
    muzzle->transform()->set_position(rocket->GetObject()->transform()->position() +
                                      TavroEngine::Vector3(0.5f, 1.5f, 0));
    for (int i = 0; i < 90; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(rocket->m_State, Tovrin1::Chase::cChaseEnemy::eAIState::AI_STATE_APPEAR) << "still parked";
    rocket->m_Wait = false;
    bool burst = false;
    for (int i = 0; i < 60 && !burst; ++i) {
        Step(1.0 / 30);
        for (const Ref<Tovrin1::Chase::cChaseEnemy>& b : mm->GetBullets())
            if (const auto* s = dynamic_cast<cChaseBullet0216*>(b.Get()); s != nullptr) {
                burst = true;
                EXPECT_NEAR(s->m_Z, -13.0f, 1e-3f) << "the burst sits on the rocket's point";
                // Where the rocket is in the frame it lands: its point, or one frame's flight past it.
                EXPECT_NEAR(s->m_X, 1.9f, std::fabs(rocket->m_AddX) / 30 + 1e-3f);
            }
    }
    EXPECT_TRUE(burst) << "the rocket landed and burst";
    cChaseBullet0215::unload();
    cChaseBullet0216::unload();
}

// Boss 021's ray ball reads boss 021's fields every frame: under another boss it makes nothing; its pyramid without
// the three stages it switches refuses too.
TEST_F(cBoss019To032Test, TheRayBallAndThePyramidRefuseWhatTheyCannotRun) {
    using Tovrin1::Chase::cChaseBullet0211;
    using Tovrin1::Chase::cChaseBullet02112;
    bossNumber = 20;
    RegisterFlyerPrefab({});
    RegisterLaterTemplate<cChaseBullet0211>();
    const Obj<GameObject> pyramidControl = RegisterLaterTemplate<cChaseBullet02112>();
    StartBossStage();
    const Ref<cChaseBullet0211> ball = MakeRef<cChaseBullet0211>(mm->gameObject());
    EXPECT_EQ(ball->EntryDirect(mm->transform(), 0, 1, 60), nullptr);
    EXPECT_EQ(ball->GetObject(), nullptr) << "nothing made";
    const Ref<cChaseBullet02112> pyramid = MakeRef<cChaseBullet02112>(mm->gameObject());
    EXPECT_EQ(pyramid->EntryDirect(mm->transform(), 0, 0, 20), nullptr);
    EXPECT_EQ(pyramid->GetObject(), nullptr);
    for (const char16_t* part : {u"Eff_Boss010_Type001_Pyramid_00_start", u"Eff_Boss010_Type001_Pyramid_01_loop",
                                 u"Eff_Boss010_Type001_Pyramid_02_end"})
        GameObject::Create(part)->transform()->set_parent(pyramidControl->transform());
    const Ref<cChaseBullet02112> whole = MakeRef<cChaseBullet02112>(mm->gameObject());
    EXPECT_NE(whole->EntryDirect(mm->transform(), 0, 0, 20), nullptr) << "with its stages it enters";
    cChaseBullet0211::unload();
    cChaseBullet02112::unload();
}

// The restart gives the aim back once the body runs again, however long that takes: with the content's controller
// its restart state returns to "Base Layer.Run_Normal" and the aim fades in; an animator with no controller never
// gets there, and the aim stays off.
TEST_F(cBoss019To032Test, TheRestartGivesTheAimBackOnceTheBodyRunsAgain) {
    EXPECT_EQ(AimAfterRestart(true), 1.0f);
}

TEST_F(cBoss019To032Test, WithoutTheRunStateTheAimStaysOff) {
    EXPECT_EQ(AimAfterRestart(false), 0.0f);
}

// The stage tunings boss 022 reads at each attack's start, through the one reader: a block whose first value is not
// above 0 takes its fallbacks whatever the others hold; values are clamped to their ranges and stay in the fields.
TEST_F(cBoss019To032Test, Boss022ReadsItsStageTuningsAsBlocks) {
    using K = eStageParamKind;
    InstallBossVariables(18);
    const Obj<cBoss022Behaviour> beh = GameObject::Create(u"boss")->AddComponent<cBoss022Behaviour>();
    struct Case {
        const char* what;
        K first, second;
        float v1, v2;
        void (cBoss022Behaviour::*tune)();
        float cBoss022Behaviour::*field1;
        float cBoss022Behaviour::*field2;
        float expect1, expect2;
    } cases[] = {
        {"far A at 0: the fallback 10 (a crack at 4 x 10 = 40)", K::BOSSVAR_001, K::BOSSVAR_001, 0, 0,
         &cBoss022Behaviour::TuneAtkA, &cBoss022Behaviour::ATK_A_BULLET_SPEED, nullptr, 10, 0},
        {"far A above its range", K::BOSSVAR_001, K::BOSSVAR_001, 45, 45, &cBoss022Behaviour::TuneAtkA,
         &cBoss022Behaviour::ATK_A_BULLET_SPEED, nullptr, 30, 0},
        {"far B: 9 cut to 5, the second in range", K::BOSSVAR_002, K::BOSSVAR_003, 9, 0.5f,
         &cBoss022Behaviour::TuneAtkB, &cBoss022Behaviour::ATK_B_SLOW_OFF, &cBoss022Behaviour::ATK_B_WAIT3, 5, 0.5f},
        {"far B's block falls back whole when its first is 0", K::BOSSVAR_002, K::BOSSVAR_003, 0, 4,
         &cBoss022Behaviour::TuneAtkB, &cBoss022Behaviour::ATK_B_SLOW_OFF, &cBoss022Behaviour::ATK_B_WAIT3, 2, 3},
        {"near C below its range", K::BOSSVAR_010, K::BOSSVAR_011, 0.001f, 20, &cBoss022Behaviour::TuneNAtkC,
         &cBoss022Behaviour::ATK_NC_TORNADE_TIME, &cBoss022Behaviour::ATK_NC_STAIN_SCALE, 0.01f, 10},
    };
    for (const Case& c : cases) {
        cMakeMap::SetStageParam(c.first, c.v1);
        cMakeMap::SetStageParam(c.second, c.v2);
        ((*beh).*c.tune)();
        EXPECT_NEAR((*beh).*c.field1, c.expect1, 1e-5f) << c.what;
        if (c.field2 != nullptr) {
            EXPECT_NEAR((*beh).*c.field2, c.expect2, 1e-5f) << c.what;
        }
        cMakeMap::SetStageParam(c.first, 0);
        cMakeMap::SetStageParam(c.second, 0);
    }
    EXPECT_EQ(beh->ATK_A_BULLET_SPEED0 * 10.0f, 40.0f);
    cMakeMap::m_StageParam = nullptr;
}

// Boss 022's slow-motion window, run as the attack runs it: the time scale lowered for the window and restored at
// its end whatever happened; a slide with more of the window left than the threshold a nice dodge, with less a cool
// one; a slide under semi-automatic input nice; a window run out without a slide cool; a hit seen in any frame
// nothing, even with a slide after it.
TEST_F(cBoss019To032Test, TheSlowMotionWindowGradesHowLateTheSlideCame) {
    struct Case {
        const char* what;
        int32_t slideFrame; // -1: no slide
        bool semi;
        int32_t hitFrame; // -1: no hit
        int32_t nice, cool;
    } cases[] = {{"an early slide", 20, false, -1, 1, 0},
                 {"a late slide", 380, false, -1, 0, 1},
                 {"a late slide, semi-automatic", 380, true, -1, 1, 0},
                 {"no slide: the window runs out", -1, false, -1, 0, 1},
                 {"a hit, then a slide", 60, false, 10, 0, 0}};
    for (const Case& c : cases) {
        bossNumber = 22;
        RegisterFlyerPrefab({});
        StartBossStage();
        const Obj<cBoss022Behaviour> beh = mm->GetBossBehaviour().As<cBoss022Behaviour>();
        ASSERT_NE(beh, nullptr);
        const Obj<cPlayer01Behaviour> rider = mm->GetPlayerBehavior();
        ASSERT_NE(rider, nullptr);
        beh->StopAllCoroutines();
        beh->m_ActionRunning = true; // the scheduler starts nothing meanwhile
        beh->m_Dodges = beh->m_CoolDodges = 0;
        mm->set_InputSemiAuto(c.semi);
        TavroEngine::Time::set_timeScale(1.0f);
        const float window = beh->ATK_B_SLOW_OFF / beh->ATK_B_SLOW_TIME;
        beh->StartCoroutine(beh->ActionTypeAtkB1());
        EXPECT_NEAR(TavroEngine::Time::timeScale(), beh->ATK_B_SLOW_TIME / beh->ATK_B_SLOW_OFF, 1e-6f) << c.what;
        // The window counts scaled time: a frame of 1/30 s takes 1/30 times the lowered scale from it.
        const int32_t frames = int32_t(window / (beh->ATK_B_SLOW_TIME / beh->ATK_B_SLOW_OFF / 30.0f)) + 10;
        int32_t f = 0;
        for (; f < frames && beh->m_Dodges + beh->m_CoolDodges == 0 && TavroEngine::Time::timeScale() != 1.0f; ++f) {
            if (c.hitFrame >= 0 && f >= c.hitFrame && f < c.hitFrame + 3)
                mm->set_DamageCameraCountW(1.0f);
            else
                mm->set_DamageCameraCountW(0.0f);
            if (c.slideFrame >= 0 && f >= c.slideFrame)
                rider->m_SlideKind = 0;
            Step(1.0 / 30.0);
        }
        EXPECT_EQ(beh->m_Dodges, c.nice) << c.what;
        EXPECT_EQ(beh->m_CoolDodges, c.cool) << c.what;
        EXPECT_EQ(TavroEngine::Time::timeScale(), 1.0f) << c.what << ": restored";
        if (c.slideFrame >= 0) {
            EXPECT_LE(f, c.slideFrame + 2) << c.what << ": the slide ends the window";
        }
        mm->set_InputSemiAuto(false);
        TearDown();
        SetUp();
    }
}

// Boss 022's near attack C judgement waits for the tornado to count itself in: with no spot placed it ends without a
// grade, so a tornado that counts in later (another attack's) is not graded by it.
TEST_F(cBoss019To032Test, NearAttackCsJudgementEndsWithoutAGradeWhenNoSpotWasPlaced) {
    bossNumber = 22;
    RegisterFlyerPrefab({});
    StartBossStage();
    const Obj<cBoss022Behaviour> beh = mm->GetBossBehaviour().As<cBoss022Behaviour>();
    ASSERT_NE(beh, nullptr);
    beh->m_Stain = nullptr;
    beh->StartCoroutine(beh->ActionTypeNAtkC1());
    for (int i = 0; i < 5; ++i)
        Step(1.0 / 30);
    beh->m_BulletNum = 1; // a tornado counts in ...
    Step(1.0 / 30);
    beh->m_DistanceMin = 3.0f;
    beh->m_BulletNum = 0; // ... and ends
    for (int i = 0; i < 5; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(beh->m_Dodges + beh->m_CoolDodges, 0) << "nothing graded";
}

// Boss 023: the pillar count from BOSSVAR_002 (below 1 the count stays), the ring's headings, and a node's distance
// to its beam (sideways within the beam's length, to its far end beyond it, nothing behind the emitter).
TEST_F(cBoss019To032Test, Boss023sPillarCountRingHeadingsAndBeamDistance) {
    struct Pillars {
        float var2;
        int32_t current, expect;
    } pillars[] = {{1, 1, 4}, {2, 1, 3}, {3.9f, 1, 2}, {4, 1, 1}, {9, 1, 1}, {0.9f, 3, 3}, {0, 2, 2}};
    for (const Pillars& c : pillars)
        EXPECT_EQ(cBoss023Behaviour::PillarCount(c.var2, c.current), c.expect) << c.var2;
    const float angles[8] = {292.5f, 337.5f, 22.5f, 67.5f, 112.5f, 157.5f, 202.5f, 247.5f};
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_NEAR(cBoss023Behaviour::RingAngle(i, 8), angles[i], 1e-4f) << i;
    using Tovrin1::Chase::cChaseBullet0232;
    EXPECT_NEAR(cChaseBullet0232::BeamDistance(TavroEngine::Vector3(0.5f, 0, 2), 4), 0.5f, 1e-5f);
    EXPECT_NEAR(cChaseBullet0232::BeamDistance(TavroEngine::Vector3(3, 0, 8), 4), 5.0f, 1e-5f);
    EXPECT_LT(cChaseBullet0232::BeamDistance(TavroEngine::Vector3(0.1f, 0, -1), 4), 0) << "behind: not measured";
}

// Boss 023's ring nodes each name the next one: a closed ring is still freed once the stage and the attack let go of
// its nodes (strong links kept all eight alive for the rest of the run).
TEST_F(cBoss019To032Test, Boss023sClosedRingIsFreedOnceNothingElseHoldsIt) {
    using Tovrin1::Chase::cChaseBullet0232;
    bossNumber = 23;
    StartBossStage();
    std::vector<System::WeakReference<cChaseBullet0232>> watched;
    {
        std::vector<Ref<cChaseBullet0232>> ring;
        for (int i = 0; i < 3; ++i)
            ring.push_back(MakeRef<cChaseBullet0232>(mm->gameObject()));
        for (size_t i = 0; i < ring.size(); ++i) {
            ring[i]->m_Target = ring[(i + 1) % ring.size()].Get();
            watched.emplace_back(ring[i].Get());
        }
    }
    for (size_t i = 0; i < watched.size(); ++i)
        EXPECT_FALSE(watched[i].IsAlive()) << "node " << i;
}

// Boss 023 loads its servants' type (032) with its own projectiles when the stage loads, and lets it go with them:
// the near attack that summons them finds their templates ready.
TEST_F(cBoss019To032Test, Boss023LoadsAndUnloadsItsServantsType) {
    using Tovrin1::Chase::cChaseEnemy032;
    cChaseEnemy032::unload();
    bossNumber = 23;
    RegisterFlyerPrefab({});
    StartBossStage();
    EXPECT_TRUE(cChaseEnemy032::m_Loaded);
    cBoss023Behaviour::unload();
    EXPECT_FALSE(cChaseEnemy032::m_Loaded);
}

// Boss 020's impact measures for boss 020 only: under boss 021 it makes nothing.
TEST_F(cBoss019To032Test, Boss020sImpactRefusesUnderAnotherBoss) {
    using Tovrin1::Chase::cChaseBullet0201;
    bossNumber = 21;
    RegisterLaterTemplate<cChaseBullet0201>();
    StartBossStage();
    const Ref<cChaseBullet0201> shot = MakeRef<cChaseBullet0201>(mm->gameObject());
    EXPECT_EQ(shot->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
    EXPECT_EQ(shot->GetObject(), nullptr);
    cChaseBullet0201::unload();
}

// Boss 020's four projectiles keep their templates' rigid-body settings under boss 020; boss 009's impact takes the
// boss's (interpolated, continuous).
TEST_F(cBoss019To032Test, Boss020sShotsKeepTheirTemplatesRigidBodySettings) {
    using namespace Tovrin1::Chase;
    using TavroEngine::RigidbodyInterpolation;
    bossNumber = 20;
    RegisterFlyerPrefab({});
    const Obj<GameObject> c1 = RegisterLaterTemplate<cChaseBullet0201>();
    const Obj<GameObject> c2 = RegisterLaterTemplate<cChaseBullet0202>();
    const Obj<GameObject> c3 = RegisterLaterTemplate<cChaseBullet0203>();
    const Obj<GameObject> c4 = RegisterLaterTemplate<cChaseBullet0204>();
    for (const Obj<GameObject>& c : {c1, c2, c3, c4})
        c->AddComponent<TavroEngine::Rigidbody>()->set_interpolation(RigidbodyInterpolation::None);
    StartBossStage();
    const auto interpolation = [](const Obj<GameObject>& o) {
        const Obj<TavroEngine::Rigidbody> body = o->GetComponentInChildren<TavroEngine::Rigidbody>();
        return body == nullptr
                   ? -1
                   : static_cast<::Rigidbody*>(::Object::IDToPointer(body->GetInstanceID()))->GetInterpolation();
    };
    const Obj<GameObject> shots[] = {
        MakeRef<cChaseBullet0201>(mm->gameObject())->EntryDirect(mm->transform(), 0, 0, 40),
        MakeRef<cChaseBullet0202>(mm->gameObject())->EntryDirect(mm->transform(), 0, 0, 40, 0),
        MakeRef<cChaseBullet0203>(mm->gameObject())->EntryDirect(mm->transform(), 0, 2, 40, 180, 0),
        MakeRef<cChaseBullet0204>(mm->gameObject())->EntryDirect(mm->transform(), 0, 0, 40, 0),
    };
    for (size_t i = 0; i < std::size(shots); ++i) {
        ASSERT_NE(shots[i], nullptr) << i;
        EXPECT_EQ(interpolation(shots[i]), int(RigidbodyInterpolation::None)) << i;
    }
    // The ground fire keeps its heading turned back along the course, in radians.
    const Ref<cChaseBullet0204> fire = MakeRef<cChaseBullet0204>(mm->gameObject());
    ASSERT_NE(fire->EntryDirect(mm->transform(), 0, 0, 40, 90), nullptr);
    EXPECT_FLOAT_EQ(fire->m_Angle, 270 * 0.017453292f);
    cChaseBullet0201::unload();
    cChaseBullet0202::unload();
    cChaseBullet0203::unload();
    cChaseBullet0204::unload();
}

// The riders 019 and 021: the fatal hit clears the lock-on and collider of their active collisions only.
TEST_F(cBoss019To032Test, Rider019sFatalHitWalksTheActiveCollisionsOnly) {
    EXPECT_TRUE(FatalHitLeavesTheInactiveCollision(19));
}

TEST_F(cBoss019To032Test, Rider021sFatalHitWalksTheActiveCollisionsOnly) {
    EXPECT_TRUE(FatalHitLeavesTheInactiveCollision(21));
}

// The public fields the bosses carry: 025 and 031 keep the base's restart and have no aim-on time of their own;
// 032's two shot points and its close combat's camera path are stored like its other private fields.
TEST_F(cBoss019To032Test, TheBossesCarryTheirOwnFieldsOnly) {
    struct Row {
        const char* field;
        bool present;
    };
    const auto check = [](const Obj<cBossBehaviour>& beh, std::initializer_list<Row> rows) {
        ASSERT_NE(beh, nullptr);
        for (const Row& r : rows)
            EXPECT_EQ(beh->GetScriptClass().FindField(r.field) != nullptr, r.present)
                << beh->GetScriptClass().fullName << "." << r.field;
    };
    check(GameObject::Create(u"b24")->AddComponent<cBoss024Behaviour>(), {{"ATK_RS_AIMON_TIME", true}});
    check(GameObject::Create(u"b25")->AddComponent<cBoss025Behaviour>(), {{"ATK_RS_AIMON_TIME", false}});
    check(GameObject::Create(u"b31")->AddComponent<cBoss031Behaviour>(), {{"ATK_RS_AIMON_TIME", false}});
    check(GameObject::Create(u"b32")->AddComponent<cBoss032Behaviour>(),
          {{"bulletPosA", true}, {"bulletPosC", true}, {"m_index", true}, {"m_CameraSPos", true}, {"m_CameraSAng", true},
           {"sum", true}, {"m_totalSum", true}, {"m_Back", true}});
}

// Rider 021's third helicopter with no time between pairs: every pair of marks is fired at in the same frame.
TEST_F(cBoss019To032Test, Rider021sHelicopterWithNoIntervalFiresEveryPairAtOnce) {
    namespace C = Tovrin1::Chase;
    const Obj<cBoss021Behaviour> beh = StartRider021WithHelicopterTemplates();
    ASSERT_NE(beh, nullptr);
    beh->ATK_NC_WAITH1 = beh->ATK_NC_WAITH2 = beh->ATK_NC_WAITH3 = beh->ATK_NC_WAITH4 = 0;
    beh->ATK_NC_WAITH5INT = 0;
    beh->ATK_NC_MARK_NUM = 3;
    beh->StartCoroutine(beh->HeliAction3());
    int firstShots = 0;
    for (int f = 0; f < 30 && firstShots == 0; ++f) {
        for (const Ref<C::cChaseEnemy>& b : mm->GetBullets())
            firstShots += dynamic_cast<C::cChaseBullet0219*>(b.Get()) != nullptr;
        if (firstShots == 0)
            Step(1.0 / 30);
    }
    EXPECT_EQ(firstShots, 6);
    UnloadHelicopterTemplates();
}

// Rider 021's death routine takes no notice of its helicopter: one up when the boss falls stays up (in a boss mission
// the kill's mission clear takes every projectile away; the routine runs here alone, with no clear).
TEST_F(cBoss019To032Test, Rider021sHelicopterStaysUpThroughTheBosssDeath) {
    namespace C = Tovrin1::Chase;
    const Obj<cBoss021Behaviour> beh = StartRider021WithHelicopterTemplates();
    ASSERT_NE(beh, nullptr);
    beh->StartCoroutine(beh->HeliAction3());
    const auto helicopter = [&]() -> C::cChaseBullet0214* {
        for (const Ref<C::cChaseEnemy>& b : mm->GetBullets())
            if (auto* h = dynamic_cast<C::cChaseBullet0214*>(b.Get()); h != nullptr)
                return h;
        return nullptr;
    };
    // In, and past its appearance (its flight lasts 1000 s).
    const auto flying = [&] {
        return helicopter() != nullptr && helicopter()->m_State == C::cChaseEnemy::eAIState::AI_STATE_ACCEL1;
    };
    for (int f = 0; f < 90 && !flying(); ++f)
        Step(1.0 / 30);
    ASSERT_NE(helicopter(), nullptr);
    ASSERT_EQ(helicopter()->m_State, C::cChaseEnemy::eAIState::AI_STATE_ACCEL1);
    beh->StartCoroutine(beh->ActionTypeDead());
    for (int f = 0; f < 30; ++f)
        Step(1.0 / 30);
    ASSERT_NE(helicopter(), nullptr) << "the helicopter is still on the stage";
    EXPECT_NE(helicopter()->m_State, C::cChaseEnemy::eAIState::AI_STATE_NONE);
    UnloadHelicopterTemplates();
}

// Rider 021's near attacks B and C: while their holds keep the boss a distance ahead of the player they also keep it
// on the lane it had when the first hold began, whatever moved it meanwhile.
TEST_F(cBoss019To032Test, Rider021sTrackingHoldsKeepTheirLane) {
    struct Row {
        const char* name;
        IEnumerator (cBoss021Behaviour::*attack)();
        cBossBehaviour::eAction action;
        double intoHold; // seconds after the start that fall inside the held phase
    } rows[] = {{"near attack B", &cBoss021Behaviour::ActionTypeNAtkB, cBossBehaviour::eAction::ACTION_NEAR_ATTACK_B, 3.0},
                {"near attack C", &cBoss021Behaviour::ActionTypeNAtkC, cBossBehaviour::eAction::ACTION_NEAR_ATTACK_C, 3.5}};
    bossNumber = 21;
    StartBossStage();
    const Obj<cBoss021Behaviour> beh = mm->GetBossBehaviour().As<cBoss021Behaviour>();
    ASSERT_NE(beh, nullptr);
    for (const Row& r : rows) {
        beh->StopAllCoroutines();
        beh->StartCoroutine(((*beh).*r.attack)());
        for (int f = 0; f < int(r.intoHold * 30); ++f)
            Step(1.0 / 30);
        ASSERT_TRUE(beh->m_ActionRunning && beh->m_Action == r.action) << r.name << " is still holding";
        const float lane = beh->m_X;
        beh->m_X = lane + 1.25f;
        Step(1.0 / 30);
        EXPECT_EQ(beh->m_X, lane) << r.name;
    }
}

// Rider 021's near attack A hands every mine of its row to the stage, also those whose entry made no object (the
// stage drops them on its next pass): with no mine template loaded the stage is given all six.
TEST_F(cBoss019To032Test, Rider021sMinesAreAllHandedToTheStage) {
    using Tovrin1::Chase::cChaseBullet0212;
    bossNumber = 21;
    StartBossStage();
    const Obj<cBoss021Behaviour> beh = mm->GetBossBehaviour().As<cBoss021Behaviour>();
    ASSERT_NE(beh, nullptr);
    beh->StopAllCoroutines();
    beh->StartCoroutine(beh->ActionTypeNAtkA());
    // Held here, so that no mine's address is taken again by a later one.
    std::vector<Ref<Tovrin1::Chase::cChaseEnemy>> seen;
    for (int f = 0; f < 8 * 30 && beh->m_ActionRunning; ++f) {
        Step(1.0 / 30);
        for (const Ref<Tovrin1::Chase::cChaseEnemy>& b : mm->GetBullets())
            if (dynamic_cast<const cChaseBullet0212*>(b.Get()) != nullptr) {
                EXPECT_EQ(b->GetObject(), nullptr) << "no template, no object";
                if (std::find(seen.begin(), seen.end(), b) == seen.end())
                    seen.push_back(b);
            }
    }
    EXPECT_FALSE(beh->m_ActionRunning) << "the attack closed";
    EXPECT_EQ(seen.size(), 6u);
}

// Caster 031's far attack B: the tornado its sweep starts stands where the boss was in the pass before, as each
// pass runs its events before it moves the boss on.
TEST_F(cBoss019To032Test, Caster031sTornadoStandsWhereTheBossWasBeforeThePass) {
    using Tovrin1::Chase::cChaseBullet0311;
    bossNumber = 31;
    RegisterFlyerPrefab({});
    RegisterLaterTemplate<cChaseBullet0311>();
    StartBossStage();
    const Obj<cBoss031Behaviour> beh = mm->GetBossBehaviour().As<cBoss031Behaviour>();
    ASSERT_NE(beh, nullptr);
    beh->StopAllCoroutines();
    beh->ATK_B_EF1_WAIT = 0.4f; // in the middle of the 0.77 s sweep from 30 to 60 ahead
    beh->ATK_B_PILLAR_SPD0 = 0.01f; // the tornado stays about where it is put
    beh->StartCoroutine(beh->ActionTypeAtkB());
    float before = beh->m_Z;
    bool found = false;
    for (int f = 0; f < 300 && !found; ++f) {
        SetBossDistance(40);
        before = beh->m_Z;
        Step(1.0 / 10);
        for (const Ref<Tovrin1::Chase::cChaseEnemy>& b : mm->GetBullets())
            if (dynamic_cast<cChaseBullet0311*>(b.Get()) != nullptr) {
                found = true;
                ASSERT_GT(std::fabs(beh->m_Z - before), 1.0f) << "the boss moved in that pass";
                EXPECT_NEAR(b->m_Z, mm->GetBossZ() + before, 0.5f);
            }
    }
    EXPECT_TRUE(found);
    cChaseBullet0311::unload();
}

// Rider 021's death fades out only the parts of its body that show; a part switched off keeps its fade as it was.
TEST_F(cBoss019To032Test, Rider021sDeathFadesOutTheShowingPartsOnly) {
    bossNumber = 21;
    StartBossStage();
    const Obj<cBoss021Behaviour> beh = mm->GetBossBehaviour().As<cBoss021Behaviour>();
    ASSERT_NE(beh, nullptr);
    ASSERT_NE(beh->m_ControlObject, nullptr);
    const auto part = [&](const char16_t* name, bool active) {
        const Obj<GameObject> o = GameObject::Create(name);
        o->transform()->set_parent(beh->m_ControlObject->transform());
        const Obj<Eff_EnemyFade2> fade = o->AddComponent<Eff_EnemyFade2>();
        o->SetActive(active);
        return fade;
    };
    const Obj<Eff_EnemyFade2> shown = part(u"shown", true), hidden = part(u"hidden", false);
    beh->StopAllCoroutines();
    beh->StartCoroutine(beh->ActionTypeDead());
    Step(1.0 / 30);
    Step(1.0 / 30);
    EXPECT_TRUE(shown->reverse);
    EXPECT_FALSE(hidden->reverse);
    EXPECT_FALSE(hidden->m_DoStart);
}

// A sound body without its clip component: the start gives it one and hands the sound object's copy over; with no
// sound object the start says so in its info line.
TEST_F(cBoss019To032Test, Boss020sStartAddsAClipToItsSoundBodyAndTellsAMissingSoundObject) {
    bossNumber = 20;
    RegisterFlyerPrefab({});
    {
        QuietLogCapture quiet;
        cBoss020Behaviour::unload();
        StartBossStage();
        EXPECT_GT(quiet.Count("SE OBJ ORG null"), 0);
    }
    const Obj<GameObject> sounds = GameObject::Create(u"bo_005001");
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_boss020_sounds",
                                                 {{cBoss020Behaviour::kSePath, Obj<TavroEngine::Object>(sounds)}});
    cBoss020Behaviour::unload();
    StartBossStage();
    const Obj<cBoss020Behaviour> beh = mm->GetBossBehaviour().As<cBoss020Behaviour>();
    ASSERT_NE(beh, nullptr);
    ASSERT_NE(beh->m_SeObjOrg, nullptr) << "the sound object is loaded";
    ASSERT_NE(beh->m_SeBody, nullptr);
    const Obj<cChaseAudioClip> clip = beh->m_SeBody->GetComponent<cChaseAudioClip>();
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->m_ReferAudioObj, nullptr);
    EXPECT_NE(clip->m_ReferAudioObj, sounds) << "the copy, not the template";
}

// Boss 020's aim fades: an aim-on whose time has run out clears the mode even when an aim-off began in the frame
// between, and that aim-off stops at its next step; with the enemy at 0 HP the body is put straight and then turns on
// toward the player by the aim weight it holds.
TEST_F(cBoss019To032Test, Boss020sSpentAimOnEndsAnAimOffStartedJustBefore) {
    const Obj<cBoss020Behaviour> beh = QuietBoss020();
    ASSERT_NE(beh, nullptr);
    Step(0.25);
    beh->StartCoroutine(beh->ActionAimOn(0.1f)); // its one pass spends the countdown; it has not resumed yet
    beh->m_LastYDeg = 40;
    beh->StartCoroutine(beh->ActionAimOff(1.0f));
    EXPECT_EQ(beh->m_aimFadeMode, cBoss020Behaviour::eBossAimFadeMode::AIM_OFF);
    Step(0.25);
    EXPECT_EQ(beh->m_aimFadeMode, cBoss020Behaviour::eBossAimFadeMode::NO);
    for (int i = 0; i < 8; ++i)
        Step(0.25);
    EXPECT_EQ(beh->m_AimRate, -1.0f);
    EXPECT_EQ(beh->m_LastYDeg, 40.0f) << "the aim-off was stopped before its end";
}

TEST_F(cBoss019To032Test, Boss020TurnsOnFromStraightAheadWhileItsHpIsZero) {
    const Obj<cBoss020Behaviour> beh = QuietBoss020();
    ASSERT_NE(beh, nullptr);
    Step(1.0 / 30);
    auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    enemy.hp = 0;
    mm->GetPlayer()->transform()->set_position(beh->m_ControlObject->transform()->parent()->TransformPoint(
        TavroEngine::Vector3(10, 0, -10)));
    beh->m_AimRate = 1;
    beh->m_LastYDeg = 30;
    beh->Update();
    EXPECT_NE(beh->m_LastYDeg, 0.0f) << "the turn runs on from 0";
    EXPECT_LT(std::fabs(beh->m_LastYDeg), 30.0f) << "from straight ahead, not from the old yaw";
    beh->m_AimRate = 0;
    beh->Update();
    EXPECT_EQ(beh->m_LastYDeg, 0.0f) << "no weight: straight ahead";
}

// The voiced restarts of 021 and 022: held at X 0.5, Z 0 with the 2D collision on while they run, then the base's
// RESTART_WAIT, the next action chosen and the collision off again, ending on their frame; 022's aim is off through
// it and fades back in after.
TEST_F(cBoss019To032Test, Rider021sVoicedRestartHoldsTheBossAndEndsOnItsFrame) {
    EXPECT_EQ(VoicedRestartEnd(21), 63);
}

TEST_F(cBoss019To032Test, Boss022sVoicedRestartHoldsTheBossAndEndsOnItsFrame) {
    EXPECT_EQ(VoicedRestartEnd(22), 63);
}

// Boss 020's stored fields in its own order (each attack's distance after its times, unlike 009's), its aim fades'
// times and the aim lean private.
TEST_F(cBoss019To032Test, Boss020StoresItsFieldsInItsOwnOrder) {
    const ScriptClass& k = ScriptClassOf<cBoss020Behaviour>();
    std::vector<std::string> stored, kept;
    for (const ScriptField& f : k.fields)
        (f.IsPublic() ? stored : kept).push_back(f.name);
    const std::vector<std::string> order = {
        "STATE_ATTACK001A", "STATE_ATTACK001B", "STATE_ATTACK001C", "STATE_ATTACK002", "STATE_ATTACK005L",
        "STATE_ATTACK005R", "STATE_ATTACK006", "STATE_DAMAGE_L", "STATE_DAMAGE_R", "STATE_DEATH", "STATE_RESTART",
        "SE_MOVE_LOOP", "SE_THUNDER_CIRCLE_LOOP", "SE_SWORD_HIT", "WALL_ATTACK_RADIUS", "WALL_ATTACK_LIMIT",
        "ACTION_WAIT", "ATK_A_WAIT1", "ATK_A_WAIT2", "ATK_A_WAIT3", "ATK_A_WAIT4", "ATK_A_INTERVAL", "ATK_A_LANDING_X",
        "ATK_A_LANDING_Z", "ATK_A_LANDING_I", "ATK_A_XSCALE", "ATK_A_POS_Z", "ATK_A_EF_SCALE", "ATK_A_TUTORIAL",
        "ATK_A_TUTORIAL_MARK", "ATK_A_COOL", "ATK_B_WAIT1", "ATK_B_WAIT2", "ATK_B_INTERVAL", "ATK_B_POS_Z",
        "ATK_NA_WAIT1", "ATK_NA_WAIT2", "ATK_NA_EF_WAIT", "ATK_NA_EF_END", "ATK_NA_EF_SCALE", "ATK_NA_POS_Z",
        "ATK_NA_TUTORIAL", "ATK_NB_WAIT1", "ATK_NB_WAIT2", "ATK_NB_WAIT3", "ATK_NB_EF_WAIT", "ATK_NB_EF_INTERVAL",
        "ATK_NB_EF_TOP", "ATK_NB_EF_TIME1", "ATK_NB_EF_TIME2", "ATK_NB_POS_Z", "ATK_NB_TUTORIAL", "m_DistanceMin",
        "m_BulletNum", "m_ControlObject", "m_LastZ", "m_LaserGunObj", "m_AimRate", "m_LastYDeg", "ATK_RS_AIMON_TIME"};
    EXPECT_EQ(stored, order);
    for (const char* name : {"m_Angle1", "m_Angle2", "ATK_AIMOFF_TIME", "ATK_AIMON_TIME"})
        EXPECT_NE(std::find(kept.begin(), kept.end(), name), kept.end()) << name;
}

} // namespace BossTests
