// Event triggers, forwarding, tween playback and sound playback: nested triggers stay silent, forwarding sends only
// the chosen events with their arguments, tweens of a group play in the event's direction and announce once, the
// target is deactivated after a play in the chosen direction, and sounds play once per change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationModule.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/TweenPosition.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIEventTrigger.h"
#include "game/uikit/UIForwardEvents.h"
#include "game/uikit/UIPlaySound.h"
#include "game/uikit/UIPlayTween.h"
#include "game/uikit/UIToggle.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/uikit/UIInputTestSupport.h"

// Tweens carry an animation curve, whose native half is the animation module's.
const bool g_UIEventTriggerTestAnimation = (InitializeAnimationModule(), true);

namespace UIInputTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

// Counts its calls; optionally clicks `other` from inside.
class TriggerCounter : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(TriggerCounter, TavroEngine::ScriptBehaviour)
public:
    void Hit() {
        ++hits;
        if (other != nullptr)
            other->OnClick();
    }
    int hits = 0;
    Obj<UIEventTrigger> other;
};
TAVRO_REGISTER_SCRIPT_CLASS(TriggerCounter, "UIInputTests", "Tovrin1.dll") {
    klass.Method<&TriggerCounter::Hit>();
}

class UIEventTriggerTest : public UIInputTest {
protected:
    void SetUp() override {
        UIInputTest::SetUp();
        Events().clear();
    }
    Obj<TriggerCounter> Counter(const char* name) { return MakeObject(name)->AddComponent<TriggerCounter>(); }
    static EventDelegate::Callback Hit(const Obj<TriggerCounter>& c) {
        return EventDelegate::Callback(c.Get(), &TriggerCounter::Hit);
    }
    // A tween moving its object from x 0 to x 100 in `seconds`.
    static Obj<TweenPosition> Tween(const Obj<GameObject>& go, float seconds, int32_t group = 0) {
        Obj<TweenPosition> tw = go->AddComponent<TweenPosition>();
        tw->from = Vector3(0, 0, 0);
        tw->to = Vector3(100, 0, 0);
        tw->duration = seconds;
        tw->tweenGroup = group;
        tw->ignoreTimeScale = true;
        tw->set_enabled(false);
        return tw;
    }
};

TEST_F(UIEventTriggerTest, TriggersRunTheirEventsListAndNeverNest) {
    Obj<UIEventTrigger> a = MakeObject("A")->AddComponent<UIEventTrigger>();
    Obj<UIEventTrigger> b = MakeObject("B")->AddComponent<UIEventTrigger>();
    Obj<TriggerCounter> ca = Counter("ca");
    Obj<TriggerCounter> cb = Counter("cb");
    Obj<TriggerCounter> release = Counter("release");
    EventDelegate::Add(a->onClick, Hit(ca));
    EventDelegate::Add(b->onClick, Hit(cb));
    EventDelegate::Add(a->onRelease, Hit(release));
    ca->other = b;
    a->OnClick();
    EXPECT_EQ(ca->hits, 1);
    EXPECT_EQ(cb->hits, 0) << "a click from inside another trigger's list does nothing";
    EXPECT_EQ(UIEventTrigger::current, nullptr);
    b->OnClick();
    EXPECT_EQ(cb->hits, 1);
    a->set_enabled(false);
    a->OnPress(true);
    a->OnPress(false);
    EXPECT_EQ(release->hits, 1) << "the enabled flag is not consulted; press true runs onPress only";
}

TEST_F(UIEventTriggerTest, ForwardingSendsOnlyTheChosenEventsWithTheirArguments) {
    Obj<GameObject> target = MakeTarget("Target", 0, 0, 10, 10);
    Obj<UIForwardEvents> fwd = MakeObject("Source")->AddComponent<UIForwardEvents>();
    fwd->target = target;
    fwd->onPress = true;
    fwd->onScroll = true;
    fwd->OnPress(true);
    fwd->OnPress(false);
    fwd->OnClick();
    fwd->OnHover(true);
    fwd->OnDrag(Vector2(1, 2));
    fwd->OnScroll(0.5f);
    EXPECT_EQ(EventsOf("Target"),
              (std::vector<std::string>{"Target OnPress(true)", "Target OnPress(false)", "Target OnScroll(0.5)"}));
}

// Two tweens of the group play forward on click and announce once after the second ends; a tween of another group
// is neither played nor counted.
TEST_F(UIEventTriggerTest, PlayTweenPlaysTheGroupAndAnnouncesOnce) {
    Obj<GameObject> go = MakeObject("Panel");
    Obj<TweenPosition> fast = Tween(go, 0.1f);
    Obj<GameObject> child = MakeObject("Child");
    child->transform()->set_parent(go->transform());
    Obj<TweenPosition> slow = Tween(child, 0.3f);
    Obj<TweenPosition> other = Tween(child, 0.1f, 5);
    Obj<UIPlayTween> play = go->AddComponent<UIPlayTween>();
    play->includeChildren = true;
    Obj<TriggerCounter> done = Counter("done");
    EventDelegate::Add(play->onFinished, Hit(done));
    Step();
    play->OnClick();
    EXPECT_TRUE(fast->enabled());
    EXPECT_TRUE(slow->enabled());
    EXPECT_FALSE(other->enabled());
    EXPECT_EQ(play->mActive, 2);
    Steps(12);
    EXPECT_FALSE(fast->enabled());
    EXPECT_EQ(done->hits, 0);
    Steps(20);
    EXPECT_FALSE(slow->enabled());
    EXPECT_EQ(done->hits, 1);
    EXPECT_NEAR(go->transform()->localPosition().x, 100, 1e-3f);

    play->playDirection = AnimationOrTween::Direction::Reverse;
    play->OnClick();
    Steps(30);
    EXPECT_NEAR(go->transform()->localPosition().x, 0, 1e-3f) << "Reverse plays a click backward";
    EXPECT_EQ(done->hits, 2);
}

// Hover plays forward, hover end back; a drag leaving after a hover plays back once; a target deactivates only
// after a play in the chosen direction; an inactive target plays only with EnableThenPlay.
TEST_F(UIEventTriggerTest, HoverPlaysBothWaysAndTheTargetDeactivatesAfterReverse) {
    Obj<GameObject> target = MakeObject("Target");
    Obj<TweenPosition> tw = Tween(target, 0.1f);
    Obj<UIPlayTween> play = MakeObject("Button")->AddComponent<UIPlayTween>();
    play->tweenTarget = target;
    play->trigger = AnimationOrTween::Trigger::OnHover;
    play->disableWhenFinished = AnimationOrTween::DisableCondition::DisableAfterReverse;
    Step();
    play->OnHover(true);
    EXPECT_EQ(tw->direction(), AnimationOrTween::Direction::Forward);
    Steps(10);
    EXPECT_TRUE(target->activeSelf()) << "after a forward play the target stays";
    play->OnDragOut();
    EXPECT_EQ(tw->direction(), AnimationOrTween::Direction::Reverse);
    Steps(10);
    EXPECT_FALSE(target->activeSelf()) << "deactivated after the reverse play";
    play->OnDragOut();
    EXPECT_FALSE(tw->enabled()) << "only once";

    play->OnHover(true);
    EXPECT_FALSE(target->activeSelf()) << "DoNothing leaves an inactive target alone";
    play->ifDisabledOnPlay = AnimationOrTween::EnableCondition::EnableThenPlay;
    play->OnHover(true);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_TRUE(tw->enabled());
}

// A toggle's object: OnActivateTrue plays forward when it switches on and ignores switching off.
TEST_F(UIEventTriggerTest, PlayTweenFollowsAToggle) {
    Obj<GameObject> go = MakeObject("Check");
    Obj<UIToggle> toggle = go->AddComponent<UIToggle>();
    Obj<TweenPosition> tw = Tween(go, 0.1f);
    Obj<UIPlayTween> play = go->AddComponent<UIPlayTween>();
    play->trigger = AnimationOrTween::Trigger::OnActivateTrue;
    Step();
    tw->set_enabled(false);
    toggle->OnClick();
    EXPECT_TRUE(tw->enabled());
    EXPECT_EQ(tw->direction(), AnimationOrTween::Direction::Forward);
    Steps(10);
    toggle->OnClick();
    EXPECT_FALSE(tw->enabled()) << "switching off is ignored";
}

// The hover state is tracked whether or not the sound may play (kept off here: a play would read the kit's stored
// volume, which the kit's own tests read fresh); a disabled button or behaviour stops the plays.
TEST_F(UIEventTriggerTest, SoundTracksHoverChangesAndNotOnADisabledButton) {
    Obj<GameObject> go = MakeTarget("Speaker", 0, 0, 10, 10);
    Obj<UIPlaySound> sound = go->AddComponent<UIPlaySound>();
    sound->trigger = UIPlaySound::Trigger::OnMouseOver;
    Obj<UIButton> button = go->AddComponent<UIButton>();
    EXPECT_TRUE(sound->canPlay());
    button->set_isEnabled(false);
    EXPECT_FALSE(sound->canPlay());
    sound->OnHover(true);
    EXPECT_TRUE(sound->mIsOver);
    sound->OnHover(false);
    EXPECT_FALSE(sound->mIsOver);
    button->set_isEnabled(true);
    sound->set_enabled(false);
    EXPECT_FALSE(sound->canPlay());
}

} // namespace
} // namespace UIInputTests
