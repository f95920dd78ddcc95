// The tutorial finger on a running stage: it stops the ride in the first frame whose distance reaches its trigger
// point (time scale 0, the gesture's child shown), waits through the wrong gesture, ends on its own (the jump handed
// to the stage, the time scale and the pause switch restored) and never triggers twice; a tap waits for the floor
// hit and hides a frame after it; without its own input, the end of a single touch ends the wait, two fingers never.

#include <gtest/gtest.h>

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/mbTutorialFinger.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/ChaseCoursePrompts.h"
#include "game/chase/runtime/cChaseInput.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/TempDirectory.h"

namespace ChaseStageTests {

using Tovrin1::Chase::eOperate;
using Tovrin1::Chase::mbTutorialFinger;
using Type = mbTutorialFinger::eFingerType;

class mbTutorialFingerTest : public ChaseStageTest {
protected:
    // A finger with its three gesture children, armed `ahead` metres beyond the stage's distance now.
    Obj<mbTutorialFinger> Arm(Type type, float ahead, float check) {
        const Obj<TavroEngine::GameObject> root = TavroEngine::GameObject::Create(u"Tutorial_FingerAction");
        const Obj<mbTutorialFinger> finger = root->AddComponent<mbTutorialFinger>();
        finger->m_Objects = MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(3);
        for (int i = 0; i < 3; ++i) {
            const Obj<TavroEngine::GameObject> child = TavroEngine::GameObject::Create(u"gesture");
            child->transform()->set_parent(root->transform());
            child->AddComponent<TavroEngine::Animation>();
            child->SetActive(false);
            (*finger->m_Objects)[i] = child;
        }
        finger->m_MakeMap = mm;
        finger->m_Distance = mm->get_TotalDistance() + ahead;
        finger->m_CheckLength = check;
        finger->m_ReserveType = type;
        return finger;
    }
    bool Shown(const Obj<mbTutorialFinger>& f, int i) { return (*f->m_Objects)[i]->activeSelf(); }
};

TEST_F(mbTutorialFingerTest, ASwipeFingerStopsTheRideWaitsForItsOwnGestureAndTriggersOnce) {
    BuildStage(true);
    ASSERT_TRUE(StepUntil([this] { return mm->IsRaceStatRace(); }));
    const float scale = TavroEngine::Time::timeScale();
    // The stage's distance stands still in this course: the trigger point is moved instead. Ahead of the
    // distance nothing happens; once the point lies behind it (by far more than a frame's travel), the next frame
    // triggers.
    const Obj<mbTutorialFinger> finger = Arm(Type::SwipeUp, 6, 2);
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_EQ(finger->shown, 0) << "not before the trigger point";
    EXPECT_EQ(finger->m_LastDistance, mm->get_TotalDistance());
    finger->m_LastDistance = 0;
    finger->m_Distance = mm->get_TotalDistance() - 3;
    Step();
    EXPECT_EQ(finger->get_CurrentType(), Type::SwipeUp) << "in the first frame whose distance reaches it";
    Step();
    EXPECT_EQ(finger->shown, 1);
    EXPECT_TRUE(finger->waiting);
    EXPECT_EQ(finger->get_CurrentType(), Type::SwipeUp);
    EXPECT_TRUE(Shown(finger, 0));
    EXPECT_EQ(TavroEngine::Time::timeScale(), 0) << "the game is frozen";
    EXPECT_EQ(mbChaseTextBox::m_PauseMode, ePauseMode::PAUSE_OTHER);
    const float frozenAt = mm->get_TotalDistance();

    // The wrong gesture keeps the wait (and stays pending in the finger's input).
    finger->m_Input->m_operate = eOperate::SLIDE;
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_TRUE(finger->waiting);
    EXPECT_EQ(finger->m_Input->m_operate, eOperate::SLIDE);
    EXPECT_EQ(mm->get_TotalDistance(), frozenAt) << "the ride stands still";

    finger->m_Input->m_operate = eOperate::JUMP;
    Step();
    EXPECT_FALSE(finger->waiting);
    EXPECT_TRUE(mm->get_InputJump()) << "the jump is handed to the stage, carried out as the game resumes";
    Step();
    EXPECT_EQ(finger->get_CurrentType(), Type::None) << "hidden in the frame the swipe is recognised";
    EXPECT_FALSE(Shown(finger, 0));
    EXPECT_EQ(TavroEngine::Time::timeScale(), scale);
    EXPECT_EQ(mbChaseTextBox::m_PauseMode, ePauseMode::PAUSE_ANY);

    // Back behind the trigger point and past it again: one trigger only.
    finger->m_LastDistance = 0;
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_EQ(finger->shown, 1);
}

TEST_F(mbTutorialFingerTest, ATapFingerWaitsForTheFloorHitAndHidesAFrameAfterIt) {
    BuildStage(true);
    ASSERT_TRUE(StepUntil([this] { return mm->IsRaceStatRace(); }));
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    player->TappedFloor = true;
    const Obj<mbTutorialFinger> finger = Arm(Type::Tap, -4, 1);
    ASSERT_TRUE(StepUntil([&] { return finger->waiting; }));
    EXPECT_FALSE(player->TappedFloor) << "only a new tap counts";
    EXPECT_TRUE(Shown(finger, 2));
    finger->m_Input->m_operate = eOperate::JUMP;
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_TRUE(finger->waiting) << "a swipe is not a tap";
    player->TappedFloor = true;
    Step();
    EXPECT_FALSE(finger->waiting);
    EXPECT_TRUE(Shown(finger, 2)) << "still shown in the tap's frame";
    Step();
    Step();
    EXPECT_FALSE(Shown(finger, 2));
    EXPECT_GT(TavroEngine::Time::timeScale(), 0);
}

// Without the finger's own input the wait ends with a single touch's end: two fingers lifted together (whose end
// the emulated mouse reports as a release) do not end it; one finger's tap does.
TEST_F(mbTutorialFingerTest, WithoutItsInputOnlyTheEndOfASingleTouchEndsTheWait) {
    BuildStage(true);
    ASSERT_TRUE(StepUntil([this] { return mm->IsRaceStatRace(); }));
    TempDirectory folder;
    GameSysTests::ScriptedInput touches;
    ASSERT_TRUE(touches.Start(folder.Path()));
    const Obj<mbTutorialFinger> finger = Arm(Type::SwipeUp, -4, 1);
    const auto frame = [&] {
        touches.Deliver();
        Step();
    };
    for (int i = 0; i < 10 && !finger->waiting; ++i)
        frame();
    ASSERT_TRUE(finger->waiting);
    finger->m_Input = nullptr;
    const int64_t f = touches.frame();
    using In = GameSysTests::ScriptedInput;
    // Two fingers down together, lifted together; later one finger's tap.
    const std::string two = In::Touch(f + 1, "began", -100, 0) + In::Touch(f + 1, "began", 100, 0);
    ASSERT_TRUE(touches.Load(two + In::Touch(f + 2, "ended", -100, 0) + In::Touch(f + 2, "ended", 100, 0) +
                             In::Tap(f + 4, 0, 0)));
    frame();
    frame();
    ASSERT_TRUE(TavroEngine::Input::GetMouseButtonUp(0)) << "the emulated mouse is released";
    ASSERT_EQ(TavroEngine::Input::touchCount(), 2);
    EXPECT_TRUE(finger->waiting) << "two fingers are no single touch";
    frame();
    frame();
    frame();
    EXPECT_FALSE(finger->waiting) << "one finger's end";
    touches.Stop();
}

} // namespace ChaseStageTests
