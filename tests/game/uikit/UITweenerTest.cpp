// The tween base: easing, timing on the scaled and the unscaled clock, play styles, direction controls, the finish
// with its notifications, and Begin<T>. A recording tween pins what is sampled.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/AnimationModule.h"
#include "engine/player/TimeManager.h"
#include "engine/script/api/GameObject.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/TweenScale.h"
#include "game/uikit/UITweener.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/uikit/UIKitTestSupport.h"
#include "tests/support/LogCapture.h"

// Tweens carry an animation curve, whose native half is the animation module's.
const bool g_UITweenerTestAnimation = (InitializeAnimationModule(), true);

namespace KitTests {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Method = UITweener::Method;
using Style = UITweener::Style;

struct Sampled {
    float factor;
    bool finished;
};

class RecordingTween : public UITweener {
    TAVRO_SCRIPT_CLASS(RecordingTween, UITweener)
public:
    std::vector<Sampled> samples;
    std::vector<std::string> messages;
    void Finished(Ref<System::Object> sender) {
        messages.push_back(dynamic_cast<UITweener*>(sender.Get()) == this ? "self" : "other");
    }

protected:
    void OnUpdate(float factor, bool isFinished) override { samples.push_back({factor, isFinished}); }
};
TAVRO_REGISTER_SCRIPT_CLASS(RecordingTween, "KitTests", "Tovrin1.dll") {
    klass.Method<&RecordingTween::Finished>();
}

std::vector<std::string>& TweenLog() {
    static std::vector<std::string> log;
    return log;
}

class UITweenerTest : public UIKitTests::UIKitTest {
protected:
    void SetUp() override {
        UIKitTests::UIKitTest::SetUp();
        TweenLog().clear();
        RealTime::time(); // the clock first, so it steps before the tweens in every frame
    }
    // A scaled-time tween that has not started yet, on an object of its own.
    Obj<RecordingTween> NewTween(float duration, Style style = Style::Once) {
        Obj<GameObject> go = GameObject::Create(System::String(u"Tweened"));
        Obj<RecordingTween> tween = go->AddComponent<RecordingTween>();
        tween->ignoreTimeScale = false;
        tween->duration = duration;
        tween->style = style;
        return tween;
    }
    // Steps one frame of `seconds` and answers the last sample (factor -1 when none was taken).
    Sampled StepSample(const Obj<RecordingTween>& tween, double seconds) {
        tween->samples.clear();
        Step(seconds);
        return tween->samples.empty() ? Sampled{-1, false} : tween->samples.back();
    }
};

TEST(UITweenerEasing, MethodsAndTheirSteeperVariants) {
    const struct {
        Method method;
        bool steeper;
        float in, out;
    } rows[] = {
        {Method::Linear, false, 0.3f, 0.3f},          {Method(17), false, 0.3f, 0.3f}, // any other number is linear
        {Method::EaseIn, false, 0.0f, 0.0f},          {Method::EaseIn, false, 0.5f, 0.29289323f},
        {Method::EaseIn, false, 1.0f, 1.0f},          {Method::EaseIn, true, 0.5f, 0.085786462f},
        {Method::EaseOut, false, 0.5f, 0.70710677f},  {Method::EaseOut, true, 0.5f, 0.91421354f},
        {Method::EaseInOut, false, 0.25f, 0.090845f}, {Method::EaseInOut, false, 0.5f, 0.5f},
        {Method::EaseInOut, true, 0.5f, 0.5f},        {Method::EaseInOut, true, 0.25f, 0.0165057f},
        {Method::EaseInOut, true, 1.0f, 1.0f},        {Method::BounceIn, false, 0.5f, 0.765625f},
        {Method::BounceIn, false, 1.0f, 1.0f},        {Method::BounceIn, true, 0.5f, 0.765625f}, // no steeper variant
        {Method::BounceOut, false, 0.5f, 0.234375f},  {Method::BounceOut, false, 0.0f, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << int(row.method) << " steeper " << row.steeper << " at " << row.in);
        EXPECT_NEAR(UITweener::Ease(row.method, row.steeper, row.in), row.out, 2e-6f);
    }
    // The bounce's segments meet where they hand over, each reaching 1 there.
    for (float edge : {0.363636f, 0.727272f, 0.90909f}) {
        SCOPED_TRACE(edge);
        const float below = UITweener::Ease(Method::BounceIn, false, std::nextafter(edge, 0.0f));
        const float at = UITweener::Ease(Method::BounceIn, false, edge);
        EXPECT_NEAR(below, 1.0f, 1e-5f);
        EXPECT_NEAR(at, 1.0f, 1e-5f);
    }
}

TEST_F(UITweenerTest, AOnceTweenAdvancesOnScaledTimeFinishesAtItsEndAndNotifies) {
    Obj<RecordingTween> tween = NewTween(1.0f);
    tween->eventReceiver = tween->gameObject();
    tween->callWhenFinished = System::String(u"Finished");
    int finishes = 0;
    tween->AddOnFinished(EventDelegate::Callback(System::Unbound([&finishes] {
        ++finishes;
        EXPECT_NE(UITweener::current, nullptr) << "the sender is named while its notifications run";
    })));

    // The first frame runs Start (one update) and then Update: the factor advances twice.
    EXPECT_FLOAT_EQ(StepSample(tween, 0.25).factor, 0.5f);
    EXPECT_FLOAT_EQ(StepSample(tween, 0.25).factor, 0.75f);
    const Sampled end = StepSample(tween, 0.25);
    EXPECT_FLOAT_EQ(end.factor, 1.0f);
    EXPECT_FALSE(end.finished) << "a factor of exactly 1 is not past the end yet";
    EXPECT_EQ(finishes, 0);
    const Sampled last = StepSample(tween, 0.25);
    EXPECT_FLOAT_EQ(last.factor, 1.0f);
    EXPECT_TRUE(last.finished);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(tween->messages, std::vector<std::string>{"self"}) << "the message carries the tween";
    EXPECT_EQ(UITweener::current, nullptr);

    // At time scale 0 a scaled tween does not move.
    m_Time->SetTimeScale(0);
    tween->ResetToBeginning();
    tween->set_enabled(true);
    Step(0.25);
    Step(0.25);
    EXPECT_EQ(tween->tweenFactor(), 0.0f);
}

TEST_F(UITweenerTest, UnscaledTweensRunWhileTheGameIsPaused) {
    Obj<RecordingTween> scaled = NewTween(1.0f);
    Obj<RecordingTween> unscaled = NewTween(1.0f);
    unscaled->ignoreTimeScale = true;
    unscaled->delay = 0.25f;
    m_Time->SetTimeScale(0);
    // New tweens start before the clock steps in their first frame, so the delay counts from the clock's last
    // value (0 here): it is over at 0.25, and the frame that gets there advances by its whole time.
    const struct {
        double step;
        float factor;
    } frames[] = {{0.125, 0.0f}, {0.125, 0.125f}, {0.25, 0.375f}, {0.25, 0.625f}};
    for (const auto& frame : frames) {
        Step(frame.step);
        EXPECT_FLOAT_EQ(unscaled->tweenFactor(), frame.factor) << "at " << RealTime::time();
    }
    EXPECT_FLOAT_EQ(unscaled->mStartTime, 0.25f);
    EXPECT_EQ(scaled->tweenFactor(), 0.0f) << "a scaled tween stays at time scale 0";
    EXPECT_TRUE(scaled->samples.size() > 0 && scaled->samples.back().factor == 0.0f);
}

TEST_F(UITweenerTest, PlayStylesWrapTheFactor) {
    const struct {
        const char* what;
        Style style;
        float start, amount;
        float factor, sampled;
        bool reversed;
    } rows[] = {
        {"ping-pong past 1 by 0.3 turns back from 0.7", Style::PingPong, 0.9f, 1.6f, 0.7f, 0.7f, true},
        {"ping-pong past 0 by 0.3 turns forward from 0.3", Style::PingPong, 0.1f, -1.6f, 0.3f, 0.3f, true},
        {"a loop wraps past 1", Style::Loop, 0.9f, 1.6f, 0.3f, 0.3f, false},
        {"a loop played in reverse stays below 0 at the start value", Style::Loop, 0.1f, -1.6f, -0.3f, 0.0f, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Obj<RecordingTween> tween = NewTween(1.0f, row.style);
        Step(0.25); // started
        tween->mFactor = row.start;
        tween->mAmountPerDelta = row.amount;
        tween->mDuration = tween->duration; // keep the chosen step
        const Sampled s = StepSample(tween, 0.25);
        EXPECT_NEAR(tween->tweenFactor(), row.factor, 1e-5f);
        EXPECT_NEAR(s.factor, row.sampled, 1e-5f);
        EXPECT_FALSE(s.finished);
        EXPECT_EQ(tween->mAmountPerDelta < 0, (row.amount < 0) != row.reversed);
        EXPECT_TRUE(tween->enabled()) << "loops and ping-pongs never finish";
    }
}

TEST_F(UITweenerTest, ZeroDurationFinishesAtOnceAndBeginRestarts) {
    Obj<RecordingTween> tween = NewTween(0.0f);
    const Sampled s = StepSample(tween, 0.25);
    EXPECT_EQ(s.factor, 1.0f);
    EXPECT_TRUE(s.finished);
    EXPECT_FALSE(tween->enabled());

    // Begin restarts whatever the tween was doing; an instant one already shows its end.
    Obj<GameObject> go = GameObject::Create(System::String(u"Scaled"));
    Obj<TweenScale> first = TweenScale::Begin(go, 0.5f, Vector3(2, 2, 2));
    first->tweenGroup = 3;
    first->style = Style::PingPong;
    Obj<TweenScale> grouped = TweenScale::Begin(go, 0.5f, Vector3(2, 2, 2));
    EXPECT_NE(grouped, first) << "only a tween of group 0 is reused";
    Obj<TweenScale> again = TweenScale::Begin(go, 0.0f, Vector3(3, 3, 3));
    EXPECT_EQ(again, grouped);
    EXPECT_FALSE(again->enabled());
    EXPECT_EQ(go->transform()->localScale().x, 3.0f);
    EXPECT_EQ(again->style, Style::Once);
    EXPECT_EQ(first->style, Style::PingPong);
}

TEST_F(UITweenerTest, DirectionControls) {
    Obj<RecordingTween> tween = NewTween(1.0f);
    Step(0.25);
    EXPECT_EQ(tween->direction(), AnimationOrTween::Direction::Forward);
    tween->PlayReverse(); // one update at once
    EXPECT_EQ(tween->direction(), AnimationOrTween::Direction::Reverse);
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 0.25f);

    tween->duration = 0.5f; // a new duration turns it forward at the next update
    Step(0.125);
    EXPECT_EQ(tween->direction(), AnimationOrTween::Direction::Forward);
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 0.5f);

    tween->Toggle(); // past the start: reverses the present direction, no update now
    EXPECT_EQ(tween->direction(), AnimationOrTween::Direction::Reverse);
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 0.5f);
    tween->ResetToBeginning(); // the end a reverse play starts from
    EXPECT_EQ(tween->tweenFactor(), 1.0f);
    EXPECT_EQ(tween->samples.back().factor, 1.0f);
    tween->mFactor = 0;
    tween->Toggle(); // at the beginning: forward
    EXPECT_EQ(tween->direction(), AnimationOrTween::Direction::Forward);

    tween->set_tweenFactor(4);
    EXPECT_EQ(tween->tweenFactor(), 1.0f);
}

// The finish's notification list: one-shot entries go, lasting ones stay, callbacks added meanwhile come first,
// and a tween finishing inside another's notifications sends none of its own.
class FinishListener : public System::Object {
    TAVRO_SCRIPT_CLASS(FinishListener, System::Object)
public:
    std::string name;
    Obj<RecordingTween> own;
    Obj<RecordingTween> other;
    Ref<EventDelegate> addDuring;
    bool finishOther = false;
    bool throwOnce = false;
    void Run() {
        TweenLog().push_back(name);
        if (addDuring != nullptr) {
            own->AddOnFinished(addDuring);
            addDuring = nullptr;
        }
        if (finishOther && other != nullptr) {
            other->duration = 0;
            other->set_enabled(true);
            other->Play(true); // finishes now, inside these notifications
        }
        if (throwOnce) {
            throwOnce = false;
            throw std::runtime_error("listener failed");
        }
    }
    EventDelegate::Callback Callback() { return EventDelegate::Callback(this, &FinishListener::Run); }
};
TAVRO_REGISTER_SCRIPT_CLASS(FinishListener, "KitTests", "Tovrin1.dll") {}

TEST_F(UITweenerTest, FinishNotificationsKeepLastingEntriesAndAreNotNested) {
    Obj<RecordingTween> tween = NewTween(0.0f);
    Obj<RecordingTween> inner = NewTween(0.0f);
    inner->set_enabled(false);
    auto once = MakeRef<FinishListener>();
    once->name = "once";
    auto lasting = MakeRef<FinishListener>();
    lasting->name = "lasting";
    lasting->own = tween;
    auto late = MakeRef<FinishListener>();
    late->name = "late";
    lasting->addDuring = MakeRef<EventDelegate>(late->Callback());
    lasting->other = inner;
    lasting->finishOther = true;
    auto innerListener = MakeRef<FinishListener>();
    innerListener->name = "inner";
    inner->AddOnFinished(innerListener->Callback());

    EventDelegate::Add(tween->onFinished, once->Callback(), true);
    tween->AddOnFinished(lasting->Callback());
    Step(0.25);
    EXPECT_EQ(TweenLog(), (std::vector<std::string>{"once", "lasting"}));
    EXPECT_FALSE(inner->enabled()) << "the inner tween finished";
    ASSERT_EQ(tween->onFinished->Count(), 2);

    TweenLog().clear();
    lasting->finishOther = false;
    tween->set_enabled(true);
    Step(0.25);
    EXPECT_EQ(TweenLog(), (std::vector<std::string>{"late", "lasting"})) << "added meanwhile: first at the next finish";

    // A callback that throws does not leave the sender named: later finishes still notify.
    TweenLog().clear();
    late->throwOnce = true;
    tween->set_enabled(true);
    {
        LogCapture quiet;
        Step(0.25);
    }
    EXPECT_EQ(UITweener::current, nullptr);
    TweenLog().clear();
    innerListener->name = "inner again";
    inner->set_enabled(true);
    Step(0.25);
    EXPECT_EQ(TweenLog(), std::vector<std::string>{"inner again"});
}

} // namespace KitTests
