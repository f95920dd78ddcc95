// Animation playback on the kit's real time: runs forward and back with their end reported once, the restart
// rules at either end, deactivation after a run in the chosen direction, a zero step, the hover trigger's two
// states, and the toggle's check animation finished at once at start.

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/script/bindings/BindingSupport.h"
#include "game/uikit/ActiveAnimation.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/UIPlayAnimation.h"
#include "game/uikit/UIToggle.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/uikit/UIKitTestSupport.h"
#include "tests/support/AnimationClipFixtures.h"

const bool g_ActiveAnimationTestAnimation = (InitializeAnimationModule(), true);

namespace KitTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Direction = AnimationOrTween::Direction;

class FinishCounter : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(FinishCounter, TavroEngine::ScriptBehaviour)
public:
    void Done() { ++count; }
    int count = 0;
};
TAVRO_REGISTER_SCRIPT_CLASS(FinishCounter, "KitTests", "Tovrin1.dll") {
    klass.Method<&FinishCounter::Done>();
}

// An object whose animation "slide" moves it from x 0 to x 100 over one second.
class ActiveAnimationTest : public UIKitTests::UIKitTest {
protected:
    void SetUp() override {
        UIKitTests::UIKitTest::SetUp();
        // The kit's clock is made on first use and steps from the frame after; a game has it running long before.
        RealTime::time();
        Step();
        Step();
    }
    Obj<TavroEngine::Animation> MakeSlide(const char* name) {
        Obj<GameObject> go = NewObject(name);
        Obj<TavroEngine::Animation> anim = go->AddComponent<TavroEngine::Animation>();
        ::AnimationClip* clip = animfixtures::NewClip("slide");
        animfixtures::AddPositionCurve(*clip, "", animfixtures::MakeVec3Curve({{0, {0, 0, 0}}, {1, {100, 0, 0}}}));
        clip->ClipWasModified(false);
        anim->AddClip(Obj<TavroEngine::AnimationClip>(WrapperAs<TavroEngine::AnimationClip>(clip)),
                      System::String(u"slide"));
        anim->set_playAutomatically(false);
        // The default clip, which plays without a clip name.
        static_cast<::Animation*>(anim->GetCachedPtr())->SetClip(clip);
        return anim;
    }
    static float X(const Obj<TavroEngine::Animation>& a) { return a->transform()->localPosition().x; }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            Step(0.1);
    }
};

TEST_F(ActiveAnimationTest, RunsForwardAndBackReportingEachEndOnce) {
    Obj<TavroEngine::Animation> anim = MakeSlide("Slide");
    Obj<FinishCounter> counter = NewObject("Counter")->AddComponent<FinishCounter>();
    Obj<ActiveAnimation> aa = ActiveAnimation::Play(anim, Direction::Toggle);
    ASSERT_NE(aa, nullptr);
    EventDelegate::Add(aa->onFinished, EventDelegate::Callback(counter.Get(), &FinishCounter::Done));
    EXPECT_EQ(aa->mLastDirection, Direction::Forward) << "the first toggle plays forward";
    EXPECT_FALSE(anim->enabled()) << "the runner advances the animation itself";
    Run(5);
    const float half = X(anim);
    EXPECT_NEAR(half, 50, 1.0f) << "half way after half the clip (eased keys meet in the middle)";
    Step(0);
    EXPECT_FLOAT_EQ(X(anim), half) << "a zero step changes nothing";
    Run(6);
    EXPECT_FLOAT_EQ(X(anim), 100);
    EXPECT_FALSE(aa->enabled());
    EXPECT_EQ(counter->count, 1);
    Run(3);
    EXPECT_EQ(counter->count, 1) << "once";

    aa = ActiveAnimation::Play(anim, System::String(), Direction::Toggle, AnimationOrTween::EnableCondition::DoNothing,
                               AnimationOrTween::DisableCondition::DisableAfterForward);
    EXPECT_EQ(aa->mLastDirection, Direction::Reverse) << "the second toggle plays back";
    Run(12);
    EXPECT_NEAR(X(anim), 0, 1e-4f) << "clamped at 0";
    EXPECT_TRUE(anim->gameObject()->activeSelf()) << "DisableAfterForward leaves a reverse run's object active";

    // A reverse play of a state at 0 starts from its end; with DisableAfterReverse the object goes.
    ActiveAnimation::Play(anim, System::String(), Direction::Reverse, AnimationOrTween::EnableCondition::DoNothing,
                          AnimationOrTween::DisableCondition::DisableAfterReverse);
    EXPECT_FLOAT_EQ(X(anim), 100);
    Run(12);
    EXPECT_FALSE(anim->gameObject()->activeSelf());
    EXPECT_EQ(ActiveAnimation::Play(anim, Direction::Forward), nullptr) << "inactive and DoNothing: no run";
    EXPECT_NE(ActiveAnimation::Play(anim, System::String(), Direction::Forward,
                                    AnimationOrTween::EnableCondition::EnableThenPlay,
                                    AnimationOrTween::DisableCondition::DoNotDisable),
              nullptr);
    EXPECT_TRUE(anim->gameObject()->activeSelf());
}

TEST_F(ActiveAnimationTest, FinishJumpsToTheEndAndTheNextStepReportsIt) {
    Obj<TavroEngine::Animation> anim = MakeSlide("Slide");
    Obj<FinishCounter> counter = NewObject("Counter")->AddComponent<FinishCounter>();
    Obj<ActiveAnimation> aa = ActiveAnimation::Play(anim, Direction::Forward);
    EventDelegate::Add(aa->onFinished, EventDelegate::Callback(counter.Get(), &FinishCounter::Done));
    Run(2);
    aa->Finish();
    EXPECT_EQ(counter->count, 0);
    Run(1);
    EXPECT_FLOAT_EQ(X(anim), 100);
    EXPECT_EQ(counter->count, 1);
}

// Hover plays forward, leaving plays back, a second hover without leaving does nothing; a click trigger plays
// forward every time.
TEST_F(ActiveAnimationTest, HoverTriggerHasTwoStatesAndClickAlwaysPlaysForward) {
    Obj<TavroEngine::Animation> anim = MakeSlide("Slide");
    Obj<UIPlayAnimation> play = NewObject("Button")->AddComponent<UIPlayAnimation>();
    play->target = anim;
    play->trigger = AnimationOrTween::Trigger::OnHover;
    Step();
    play->OnHover(true);
    Obj<ActiveAnimation> aa = anim->GetComponent<ActiveAnimation>();
    ASSERT_NE(aa, nullptr);
    EXPECT_EQ(aa->mLastDirection, Direction::Forward);
    Run(3);
    const float x = X(anim);
    play->OnHover(true);
    Run(1);
    EXPECT_GT(X(anim), x) << "a repeated hover does not restart the run";
    play->OnHover(false);
    EXPECT_EQ(aa->mLastDirection, Direction::Reverse);

    play->trigger = AnimationOrTween::Trigger::OnClick;
    play->OnClick();
    EXPECT_EQ(aa->mLastDirection, Direction::Forward);
    play->OnClick();
    EXPECT_EQ(aa->mLastDirection, Direction::Forward);
}

TEST_F(ActiveAnimationTest, ToggleFinishesItsCheckAnimationAtStartAndPlaysItLater) {
    Obj<TavroEngine::Animation> anim = MakeSlide("Mark");
    Obj<UIToggle> toggle = NewObject("Check")->AddComponent<UIToggle>();
    toggle->activeAnimation = anim;
    toggle->startsActive = true;
    Step();
    Step();
    EXPECT_FLOAT_EQ(X(anim), 100) << "at start the animation jumps to its end";
    toggle->OnClick();
    Run(4);
    EXPECT_GT(X(anim), 0);
    EXPECT_LT(X(anim), 100) << "later changes play it";
    Run(10);
    EXPECT_NEAR(X(anim), 0, 1e-4f);
}

} // namespace
} // namespace KitTests
