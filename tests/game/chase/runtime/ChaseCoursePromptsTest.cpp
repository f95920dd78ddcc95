// Course prompts firing once as the stage's distance run passes their trigger points: the crossing rule, the
// object shown only with no enemy alive, the action guide's sleep, the gauge lessons, the shared pause mode of the
// text boxes and a paused text box that freezes the game until its button.
#include "game/chase/runtime/ChaseCoursePrompts.h"

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/mbChaseAudioPause.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cPauseManager.h"
#include "tests/game/chase/runtime/ChaseViewFixture.h"

namespace ChaseStageTests {
namespace {

using TavroEngine::GameObject;

class PromptTest : public ChaseViewTest {
protected:
    void SetUp() override {
        ChaseViewTest::SetUp();
        BuildStage();
        Step();
        mm->set_enabled(false); // the prompts read the run; the tests set it instead of the stage frame
        mbChaseTextBox::m_PauseMode = ePauseMode::PAUSE_ANY;
        mbChaseTextBox::m_ButtonOn = false;
    }
    void TearDown() override {
        mbChaseTextBox::m_PauseMode = ePauseMode::PAUSE_ANY;
        mbChaseTextBox::m_ButtonOn = false;
        ChaseViewTest::TearDown();
    }
    // One frame at a distance run of `metres`.
    void RunTo(float metres) {
        mm->m_TotalDistance = metres;
        Step();
    }
    template <class T> Obj<T> Prompt(float distance, float checkLength) {
        const Obj<T> prompt = GameObject::Create("CourseObject")->AddComponent<T>();
        prompt->m_MakeMap = mm;
        prompt->m_Distance = distance;
        prompt->m_CheckLength = checkLength;
        return prompt;
    }
};

// Trigger point = distance - check length. Runs per frame; the frame (1-based) in which it fires, 0 for never.
TEST_F(PromptTest, APromptFiresInTheFrameTheRunReachesItsPoint) {
    const struct {
        float point;
        std::vector<float> runs;
        int firedAt;
        const char* what;
    } rows[] = {
        {10, {5, 9.9f, 10, 20}, 3, "reached exactly"},
        {10, {5, 30, 40}, 2, "jumped over in one frame"},
        {10, {20, 30}, 1, "already passed when it starts"},
        {0, {0, 5, 10}, 0, "a point at 0 never fires"},
        {-5, {0, 5}, 0, "nor one below 0"},
    };
    for (const auto& row : rows) {
        mm->m_TotalDistance = 0;
        const Obj<mbChaseTextBox> prompt = Prompt<mbChaseTextBox>(row.point + 4, 4);
        int firedAt = 0;
        for (size_t i = 0; i < row.runs.size(); ++i) {
            RunTo(row.runs[i]);
            if (firedAt == 0 && prompt->m_DispDone)
                firedAt = int(i) + 1;
        }
        EXPECT_EQ(firedAt, row.firedAt) << row.what;
    }
}

TEST_F(PromptTest, DispShowsItsObjectOnlyWhenNoEnemyIsAliveAtTheCrossing) {
    const Obj<mbChaseDisp> disp = Prompt<mbChaseDisp>(10, 0);
    const Obj<TavroEngine::BoxCollider> box = disp->gameObject()->AddComponent<TavroEngine::BoxCollider>();
    Step();
    EXPECT_FALSE(box->enabled()); // hidden at start
    mm->m_EnemyAlive = 1;
    RunTo(12); // crossed with an enemy alive: lost
    mm->m_EnemyAlive = 0;
    RunTo(14);
    EXPECT_FALSE(disp->m_RendererOn);
    EXPECT_FALSE(box->enabled());

    const Obj<mbChaseDisp> later = Prompt<mbChaseDisp>(20, 0);
    const Obj<TavroEngine::BoxCollider> laterBox = later->gameObject()->AddComponent<TavroEngine::BoxCollider>();
    Step();
    RunTo(21);
    EXPECT_TRUE(later->m_RendererOn);
    EXPECT_TRUE(laterBox->enabled());
}

// With lead -1 s at course speed 1 the point moves 18 m back; nothing fires in the first 0.5 s, and a crossing then is
// lost.
TEST_F(PromptTest, ActionGuideSleepsHalfASecondAndLosesCrossingsMeanwhile) {
    mm->m_CameraSpeed = 1;
    const Obj<mbChaseActionGuide> lost = Prompt<mbChaseActionGuide>(30, 2); // point 10
    lost->m_AddTime = -1;
    const Obj<mbChaseActionGuide> kept = Prompt<mbChaseActionGuide>(50, 2); // point 30
    kept->m_AddTime = -1;
    Step(0.2);
    RunTo(15); // lost crosses its point while asleep
    EXPECT_FALSE(lost->m_DispDone);
    StepUntil([&] { return kept->m_SleepCount == 0; }, 120);
    RunTo(29);
    EXPECT_FALSE(kept->m_DispDone);
    RunTo(31);
    EXPECT_TRUE(kept->m_DispDone);
    EXPECT_FALSE(lost->m_DispDone);
}

TEST_F(PromptTest, ChargeGaugesArmTheNextPausedTextBoxAndWakeThePlayer) {
    auto& player = Tovrin1::GM::cBattleParam::instance()->player;
    const struct {
        int32_t id;
        ePauseMode mode;
        bool energy;
    } rows[] = {{0, ePauseMode::PAUSE_ORBIUM, false},
                {1, ePauseMode::PAUSE_LIMIT_BURST, true},
                {5, ePauseMode::PAUSE_ANY, false}}; // marked done, no effect
    float run = 0;
    for (const auto& row : rows) {
        mbChaseTextBox::m_PauseMode = ePauseMode::PAUSE_ANY;
        const int64_t energyBefore = player.energy;
        const Obj<mbChaseChargeGauge> gauge = Prompt<mbChaseChargeGauge>(run + 5, 0);
        gauge->m_ChargeId = row.id;
        Step();
        if (mm->m_ChasePlayer != nullptr)
            mm->m_ChasePlayer->NoOpWaitCount = 3;
        run += 10;
        RunTo(run);
        EXPECT_TRUE(gauge->m_DispDone) << row.id;
        EXPECT_EQ(mbChaseTextBox::m_PauseMode, row.mode) << row.id;
        EXPECT_EQ(player.energy - energyBefore, row.energy ? 10000000 : 0) << row.id;
        if (mm->m_ChasePlayer != nullptr) {
            EXPECT_EQ(mm->m_ChasePlayer->NoOpWaitCount, row.id == 5 ? 3.0f : 0.0f) << row.id;
        }
    }
}

TEST(ChaseTextBoxButtons, TheSharedPauseModeDecidesWhichButtonMayActAndWhichTapCounts) {
    const ePauseMode modes[] = {ePauseMode::PAUSE_ANY, ePauseMode::PAUSE_ORBIUM, ePauseMode::PAUSE_LIMIT_BURST,
                                ePauseMode::PAUSE_OTHER};
    // available[current][asked]
    const bool available[4][4] = {{true, true, true, true},
                                  {false, true, false, false},
                                  {false, false, true, false},
                                  {false, false, false, false}};
    for (int current = 0; current < 4; ++current)
        for (int asked = 0; asked < 4; ++asked) {
            mbChaseTextBox::m_PauseMode = modes[current];
            mbChaseTextBox::m_ButtonOn = false;
            EXPECT_EQ(mbChaseTextBox::isButtonAvailable(modes[asked]), available[current][asked]) << current << asked;
            mbChaseTextBox::SetTap(modes[asked]);
            EXPECT_EQ(mbChaseTextBox::m_ButtonOn, current == asked) << current << asked;
        }
    mbChaseTextBox::m_PauseMode = ePauseMode::PAUSE_ANY;
    mbChaseTextBox::m_ButtonOn = false;
}

// A lesson's paused text box freezes game time and the pause icon until its button is tapped, then puts both back
// and returns the shared mode to PAUSE_ANY.
TEST_F(PromptTest, PausedTextBoxFreezesTheGameUntilTheArmedButton) {
    using Tovrin1::Sys::cPauseManager;
    const bool pauseEnabled = cPauseManager::enable();
    mbChaseTextBox::m_PauseMode = ePauseMode::PAUSE_ORBIUM;
    const Obj<mbChaseTextBox> box = Prompt<mbChaseTextBox>(10, 0);
    box->m_Pause = true;
    Step();
    RunTo(11);
    ASSERT_TRUE(box->m_DispDone);
    ASSERT_TRUE(StepUntil([] { return TavroEngine::Time::timeScale() == 0; }, 10));
    EXPECT_FALSE(cPauseManager::enable());
    EXPECT_TRUE(mbChaseAudioPause::m_Paused) << "the stage's sounds hold while the game stands";
    mbChaseTextBox::SetTap(ePauseMode::PAUSE_LIMIT_BURST); // not the armed button
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(TavroEngine::Time::timeScale(), 0.0f);
    mbChaseTextBox::SetTap(ePauseMode::PAUSE_ORBIUM);
    ASSERT_TRUE(StepUntil([] { return mbChaseTextBox::m_PauseMode == ePauseMode::PAUSE_ANY; }, 10));
    EXPECT_EQ(TavroEngine::Time::timeScale(), 1.0f);
    EXPECT_EQ(cPauseManager::enable(), pauseEnabled);
    EXPECT_FALSE(mbChaseTextBox::m_ButtonOn);
    EXPECT_FALSE(mbChaseAudioPause::m_Paused);
}

} // namespace
} // namespace ChaseStageTests
