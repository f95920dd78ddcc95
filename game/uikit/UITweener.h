#pragma once

// The base of the kit's tweens: a behaviour that moves one property of its game object from `from` to `to` over
// `duration` seconds. The base owns the timing (start delay, play direction as the sign of the progress per second,
// the kit's unscaled clock RealTime when `ignoreTimeScale`, else the engine's scaled time), the easing (six methods,
// a steeper variant, then `animationCurve`), the play styles (once, loop, ping-pong) and the finish of a `Once`
// tween: the last sample, switching itself off, then `onFinished` (a list of EventDelegate) and the message
// `callWhenFinished` to `eventReceiver`, with the static `current` naming the sender meanwhile. A tween that
// finishes inside another tween's finish sends nothing (no nested notifications).
//
// Each concrete tween (TweenAlpha, TweenColor, TweenPosition, ...) drives one property through `OnUpdate` and is
// started by its static `Begin`, which goes through `Begin<T>`: find or add the tween (group 0) and restart it from
// factor 0 forwards. Everything runs in the engine's per-frame update on the main thread; `Start` runs one update
// at once, `Play` too.

#include <cstdint>

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/Obj.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/uikit/AnimationOrTween.h"
#include "game/uikit/EventDelegate.h"

class UITable;

class UITweener : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UITweener, TavroEngine::ScriptBehaviour)
public:
    enum class Method : int32_t { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, BounceIn = 4, BounceOut = 5 };
    enum class Style : int32_t { Once = 0, Loop = 1, PingPong = 2 };

    // The tween whose finished notifications are running, else null.
    static Obj<UITweener> current;

    UITweener();

    float amountPerDelta();
    float tweenFactor() const { return mFactor; }
    void set_tweenFactor(float value);
    AnimationOrTween::Direction direction() const {
        return mAmountPerDelta < 0 ? AnimationOrTween::Direction::Reverse : AnimationOrTween::Direction::Forward;
    }

    void SetOnFinished(const EventDelegate::Callback& del);
    void SetOnFinished(const Ref<EventDelegate>& del);
    void AddOnFinished(const EventDelegate::Callback& del);
    void AddOnFinished(const Ref<EventDelegate>& del);
    void RemoveOnFinished(const Ref<EventDelegate>& del);

    void Play() { Play(true); }
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void ResetToBeginning();
    void Toggle();
    // Eases `factor` (clamped to 0..1), applies the curve and hands the result to OnUpdate.
    void Sample(float factor, bool isFinished);

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    // The first T on `go` (of group 0 when the first is in another group), else a new one, restarted for
    // `duration` seconds from factor 0 forwards, style Once, a fresh identity curve and no finish message; with a
    // duration of 0 or less (or not a number) it shows its end at once and is switched off.
    template <class T> static Obj<T> Begin(const Obj<TavroEngine::GameObject>& go, float duration);

    // Easing of a factor in 0..1 by `method`, as Sample does before the curve.
    static float Ease(Method method, bool steeper, float val);

    Method method = Method::Linear;
    Style style = Style::Once;
    Ref<TavroEngine::AnimationCurve> animationCurve;
    bool ignoreTimeScale = true;
    float delay = 0;
    float duration = 1;
    bool steeperCurves = false;
    int32_t tweenGroup = 0;
    Ref<EventDelegate::List> onFinished = MakeRef<EventDelegate::List>();
    Obj<TavroEngine::GameObject> eventReceiver;
    System::String callWhenFinished;

    bool mStarted = false;
    float mStartTime = 0;
    float mDuration = 0;
    float mAmountPerDelta = 1000;
    float mFactor = 0;
    Ref<EventDelegate::List> mTemp;

protected:
    virtual void Start();
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    void Update();
    void Reset();
    void OnDisable();

    static Ref<TavroEngine::AnimationCurve> IdentityCurve();
    // The table step of the size and scale tweens: with `updateTable`, the nearest table above the object (found
    // once and kept in `table`) lays its rows out again; without one, `updateTable` is cleared.
    void UpdateTable(bool& updateTable, Obj<UITable>& table);

private:
    void Finish();
    // The restart of Begin<T>, shared by every T.
    static void Restart(UITweener& tween, float duration);
};

TAVRO_DECLARE_SCRIPT_TYPE(UITweener::Method)
TAVRO_DECLARE_SCRIPT_TYPE(UITweener::Style)

template <class T> Obj<T> UITweener::Begin(const Obj<TavroEngine::GameObject>& go, float duration) {
    static_assert(std::is_base_of_v<UITweener, T>, "Begin<T> takes a tween class");
    Obj<T> comp = go->template GetComponent<T>();
    if (comp != nullptr && comp->tweenGroup != 0) {
        comp = nullptr;
        Ref<System::Array<Obj<T>>> all = go->template GetComponents<T>();
        for (const Obj<T>& each : *all)
            if (each != nullptr && each->tweenGroup == 0) {
                comp = each;
                break;
            }
    }
    if (comp == nullptr)
        comp = go->template AddComponent<T>();
    if (comp != nullptr)
        Restart(*comp, duration);
    return comp;
}
