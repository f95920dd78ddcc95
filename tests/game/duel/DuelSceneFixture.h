#pragma once

// The duel's scene tests on the chase stage's script loop (time manager on a fake clock: Step(seconds) is one
// frame, scaled by the time scale): the 2D layout is set up, the prompt coefficients are 1.5, 1.2 and 0.7, and the
// duel's statics (tap latch, time scale, shields) start clean and are put back after each test.

#include "engine/script/api/Time.h"
#include "game/duel/Common.h"
#include "game/model/cBattleDuelParam.h"
#include "game/sys/cLayout.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace Tovrin1::Duel {

class DuelSceneTest : public ChaseStageTests::ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        Tovrin1::Sys::cLayout::Setup();
        Tovrin1::GM::cBattleDuelParam::Reset();
        Tovrin1::GM::cBattleDuelParam::dmgCoefficientQtePerfect = 1.5f;
        Tovrin1::GM::cBattleDuelParam::dmgCoefficientQteGood = 1.2f;
        Tovrin1::GM::cBattleDuelParam::dmgCoefficientQteGuard = 0.7f;
        Common::clearClickDown();
        TavroEngine::Time::set_timeScale(1.0f);
    }
    void TearDown() override {
        TavroEngine::Time::set_timeScale(1.0f);
        Common::clearClickDown();
        Tovrin1::GM::cBattleDuelParam::Reset();
        Tovrin1::Sys::cLayout::Remove();
        ChaseStageTest::TearDown();
    }
    // A tap latched for the next frame's consumers, as Common::Update latches one.
    static void Tap() { Common::s_clickDown = true; }
};

} // namespace Tovrin1::Duel
