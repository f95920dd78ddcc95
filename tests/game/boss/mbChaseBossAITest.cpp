// The boss action scheduler on boss 001's stage, with a behaviour that writes down what it is asked to do and does
// nothing itself: phases by HP, weighted picks, the one-pass pick over tables that give nothing, the minimum
// interval, the saved place, and the conditions under which a run starts.

#include <gtest/gtest.h>

#include "engine/core/math/Rand.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/boss/cChaseBoss001.h"
#include "game/boss/mbChaseBossAI.h"
#include "game/chase/stage/ChaseStageRecords.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/boss/BossTestFixture.h"
#include "tests/support/LogCapture.h"

#include <initializer_list>
#include <utility>
#include <vector>

// A boss behaviour that only records the requests, with the stage time of each.
class cBossRecorder : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBossRecorder, cBossBehaviour)
public:
    std::vector<std::pair<float, eAction>> asked;
    float now = 0;
    void SetAction(eAction act) override { asked.emplace_back(now, act); }
    void Update() override {}
    void Start() override {}
};
TAVRO_REGISTER_SCRIPT_CLASS(cBossRecorder, "", "Tovrin1.dll") {}

namespace BossTests {

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using Tovrin1::GM::cBattleParam;

namespace {

using Candidates = std::initializer_list<std::pair<K, int32_t>>;

Ref<System::Array<Ref<cChaseBossOne>>> Table(Candidates rows, bool missing = false) {
    if (missing)
        return nullptr;
    auto table = MakeRef<System::Array<Ref<cChaseBossOne>>>(int32_t(rows.size()));
    int32_t i = 0;
    for (const auto& [kind, rate] : rows) {
        auto one = MakeRef<cChaseBossOne>();
        one->kind = kind;
        one->rate = rate;
        (*table)[i++] = one;
    }
    return table;
}

Ref<cChaseBossEntry> Phase(float hpRate, Candidates far, Candidates near, float interval = 0.5f) {
    auto e = MakeRef<cChaseBossEntry>();
    e->hpRate = hpRate;
    e->farInterval = e->nearInterval = interval;
    e->farDuration = e->nearDuration = 1000;
    e->farTable = Table(far);
    e->nearTable = Table(near);
    return e;
}

void SetTable(std::initializer_list<Ref<cChaseBossEntry>> phases) {
    cChaseBossEntry::_data = MakeRef<System::Array<Ref<cChaseBossEntry>>>(int32_t(phases.size()));
    int32_t i = 0;
    for (const auto& p : phases)
        (*cChaseBossEntry::_data)[i++] = p;
}

} // namespace

class mbChaseBossAITest : public BossTest {
protected:
    void Start(std::initializer_list<Ref<cChaseBossEntry>> phases) {
        SetTable(phases);
        StartBossStage(6);
        GetScriptingRand().SetSeed(7);
        // The prefab's own behaviour stands still at the stage's boss distance.
        Behaviour()->StopAllCoroutines();
        Behaviour()->set_enabled(false);
        Behaviour()->m_Z = 0;
        Boss()->m_Z = 0;
        recorder = GameObject::Create(u"recorder")->AddComponent<cBossRecorder>();
        recorder->SetMakeMap(mm);
        mm->m_BossBehaviour = recorder;
        trueCamera = GameObject::Create(u"trueCamera");
        trueCamera->AddComponent<TavroEngine::Camera>();
        cChaseCamera::m_TrueCamera = trueCamera;
        ai = mm->m_BossAI;
        // A run the stage's first frames started holds the prefab's behaviour: start afresh with the recorder.
        ai->StopAllCoroutines();
        ai->m_ActionRunning = false;
        ai->Setup();
        SetBossDistance(30); // far from the player, inside the range that takes every action
        auto& enemy = cBattleParam::instance()->enemy;
        enemy.hp = enemy.hpMax = 1000;
    }
    void Run(float seconds) {
        const float frame = 1.0f / 30.0f;
        for (float t = 0; t < seconds; t += frame) {
            recorder->now += frame;
            cChaseCamera::m_TrueCamera = trueCamera;
            Step(frame);
        }
    }
    std::vector<A> Actions() const {
        std::vector<A> out;
        for (const auto& [t, a] : recorder->asked)
            out.push_back(a);
        return out;
    }

    Obj<cBossRecorder> recorder;
    Obj<GameObject> trueCamera;
    Obj<mbChaseBossAI> ai;
};

TEST_F(mbChaseBossAITest, PhasesFollowTheHpRateAndNeverGoBack) {
    Start({Phase(0.8f, {{K::BOSS_ATTACK_A, 100}}, {}), Phase(0.4f, {{K::BOSS_ATTACK_B, 100}}, {}),
           Phase(0.0f, {{K::BOSS_ATTACK_C, 100}}, {})});
    ASSERT_TRUE(ai->IsAvailable());
    auto& enemy = cBattleParam::instance()->enemy;
    struct Row {
        int64_t hp;
        A expect;
        int32_t phase;
    };
    for (const Row& row : {Row{900, A::ACTION_ATTACK_A, 0}, Row{790, A::ACTION_ATTACK_B, 1},
                           Row{390, A::ACTION_ATTACK_C, 2}, Row{900, A::ACTION_ATTACK_C, 2}}) {
        enemy.hp = row.hp;
        recorder->asked.clear();
        Run(2.5f);
        ASSERT_FALSE(recorder->asked.empty()) << row.hp;
        EXPECT_EQ(recorder->asked.back().second, row.expect) << row.hp;
        EXPECT_EQ(ai->m_Index, row.phase) << row.hp;
    }
}

TEST_F(mbChaseBossAITest, RatesZeroAndHundredAndTheMinimumInterval) {
    Start({Phase(0.0f, {{K::BOSS_ATTACK_A, 0}, {K::BOSS_ATTACK_B, 100}}, {})});
    Run(10.0f);
    const auto actions = Actions();
    ASSERT_GE(actions.size(), 3u);
    for (A a : actions)
        EXPECT_EQ(a, A::ACTION_ATTACK_B) << "a candidate of rate 0 is never taken";
    // An interval of 0.5 s is raised to 2.0 s, after the 0.1 s settle.
    for (size_t i = 1; i < recorder->asked.size(); ++i)
        EXPECT_GE(recorder->asked[i].first - recorder->asked[i - 1].first, 2.1f - 1.0f / 30.0f) << i;
}

TEST_F(mbChaseBossAITest, RatesBelowAHundredStillPickInEveryTurn) {
    // The draw goes round the table until one is taken: a turn never passes without an action.
    LogCapture log;
    Start({Phase(0.0f, {{K::BOSS_ATTACK_A, 30}, {K::BOSS_ATTACK_B, 20}}, {})});
    Run(30.0f);
    EXPECT_FALSE(log.Contains("mbChaseBossAI: phase 0"));
    // A turn is the 0.1 s settle and the 2.0 s minimum interval: 30 s hold at least 13 of them.
    EXPECT_GE(ai->m_Picks, 13);
    for (size_t i = 1; i < recorder->asked.size(); ++i)
        EXPECT_LT(recorder->asked[i].first - recorder->asked[i - 1].first, 2.1f + 1.0f + 0.1f) << i;
}

TEST_F(mbChaseBossAITest, ATableThatGivesNothingMakesNoPickInsteadOfLoopingForEver) {
    struct Row {
        const char* what;
        bool missingNear;
        float distance;
    };
    for (const Row& row : {Row{"every rate 0", false, 30}, Row{"no near table", true, 3}}) {
        LogCapture log;
        auto phase = Phase(0.0f, {{K::BOSS_ATTACK_A, 0}, {K::BOSS_ATTACK_B, 0}}, {{K::BOSS_ATTACK_NA, 100}});
        if (row.missingNear)
            phase->nearTable = nullptr;
        Start({phase});
        SetBossDistance(row.distance);
        Run(5.0f);
        EXPECT_TRUE(recorder->asked.empty()) << row.what;
        EXPECT_EQ(ai->m_Picks, 0) << row.what;
        EXPECT_TRUE(log.Contains("mbChaseBossAI: phase 0")) << row.what;
        EXPECT_TRUE(ai->m_ActionRunning) << row.what << ": the run goes on and tries again";
        TearDown();
        SetUp();
    }
}

TEST_F(mbChaseBossAITest, ASavedPlaceIsRestoredOnceAndResetDropsIt) {
    Start({Phase(0.5f, {{K::BOSS_ATTACK_A, 100}}, {}), Phase(0.2f, {{K::BOSS_ATTACK_B, 100}}, {}),
           Phase(0.0f, {{K::BOSS_ATTACK_C, 100}, {K::BOSS_ATTACK_D, 100}}, {})});
    cBattleParam::instance()->enemy.hp = 100; // 10 %: phase 2 holds
    mbChaseBossAI::s_Index = 2;
    mbChaseBossAI::s_NearIndex = 3;
    mbChaseBossAI::s_FarIndex = 1;
    mbChaseBossAI::s_LapTime = 4.5f;
    mbChaseBossAI::s_Saved = true;
    Run(0.2f);
    EXPECT_EQ(ai->m_Index, 2);
    EXPECT_TRUE((*ai->m_Escaped)[2]);
    EXPECT_FALSE(mbChaseBossAI::s_Saved);
    ASSERT_FALSE(recorder->asked.empty());
    EXPECT_EQ(recorder->asked.front().second, A::ACTION_ATTACK_D) << "far position 1 of phase 2";

    ai->SaveParameter();
    EXPECT_TRUE(mbChaseBossAI::s_Saved);
    mbChaseBossAI::ResetParameter();
    EXPECT_FALSE(mbChaseBossAI::s_Saved);
}

TEST_F(mbChaseBossAITest, NoRunStartsWhilePausedOrOutOfTheRace) {
    Start({Phase(0.0f, {{K::BOSS_ATTACK_A, 100}}, {})});
    ai->StopAllCoroutines();
    // The stage's own opening would start the race once its fade-in is over; the race state is the test's here.
    mm->StopAllCoroutines();
    ai->m_ActionRunning = false;
    mm->m_Pause = true;
    Run(0.5f);
    EXPECT_FALSE(ai->m_ActionRunning) << "paused";
    mm->m_Pause = false;
    mm->m_raceStat = eRaceStat::OPENING;
    Run(0.5f);
    EXPECT_FALSE(ai->m_ActionRunning) << "not racing";
    mm->m_raceStat = eRaceStat::RACE;
    Run(0.1f);
    EXPECT_TRUE(ai->m_ActionRunning);
}

} // namespace BossTests

namespace BossTests {

TEST_F(mbChaseBossAITest, AFullSpecialGaugeStartsTheSpecialAndThePickMovesOn) {
    Start({Phase(0.0f, {{K::BOSS_ATTACK_A, 100}, {K::BOSS_ATTACK_B, 100}}, {})});
    cBattleParam::instance()->enemy.peakburst = 1.0f;
    Run(0.1f);
    ASSERT_FALSE(recorder->asked.empty());
    EXPECT_EQ(recorder->asked.front().second, A::ACTION_ATTACK_B) << "the candidate at the special's turn is passed";
    EXPECT_EQ(cBattleParam::instance()->enemy.peakburst, 0.0f);
    EXPECT_TRUE(mbChaseBossAI::s_Saved) << "the stage saved the scheduler's place for the special";
    EXPECT_EQ(mbChaseBossAI::s_FarIndex, 0);
}

} // namespace BossTests
