#pragma once

#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/events/TavroEvent.h"

// A colour animated from a start to a target over a duration, one step per frame, reporting each colour to its
// listeners. A graphic's TweenRunner runs at most one tween at a time as a coroutine hosted by the graphic.
namespace TavroEngine::UI::CoroutineTween {

// What a runner steps: a value moved to a share of its way (0 .. 1) over a duration.
class ITweenValue {
public:
    virtual ~ITweenValue() = default;
    virtual void TweenValue(float floatPercentage) const = 0;
    virtual bool ignoreTimeScale() const = 0;
    virtual float duration() const = 0;
    virtual bool ValidTarget() const = 0;
};

struct ColorTween : ITweenValue {
    enum class ColorTweenMode : int32_t { All = 0, RGB = 1, Alpha = 2 };
    // The receivers of each new colour: an event of one colour, made on the first listener.
    class ColorTweenCallback : public Events::TavroEvent<Color> {
        TAVRO_SCRIPT_STANDS_FOR_BASE(ColorTweenCallback)
    };

    // Shared by the copies of a tween (the coroutine steps a copy), as a reference held by a value would be.
    Ref<ColorTweenCallback> m_Target;
    Color m_StartColor;
    Color m_TargetColor;
    ColorTweenMode m_TweenMode = ColorTweenMode::All;
    float m_Duration = 0.0f;
    bool m_IgnoreTimeScale = false;

    Color startColor() const { return m_StartColor; }
    void set_startColor(const Color& value) { m_StartColor = value; }
    Color targetColor() const { return m_TargetColor; }
    void set_targetColor(const Color& value) { m_TargetColor = value; }
    ColorTweenMode tweenMode() const { return m_TweenMode; }
    void set_tweenMode(ColorTweenMode value) { m_TweenMode = value; }
    float duration() const override { return m_Duration; }
    void set_duration(float value) { m_Duration = value; }
    bool ignoreTimeScale() const override { return m_IgnoreTimeScale; }
    void set_ignoreTimeScale(bool value) { m_IgnoreTimeScale = value; }
    float GetDuration() const { return m_Duration; }
    bool GetIgnoreTimescale() const { return m_IgnoreTimeScale; }

    void AddOnChangedCallback(const Events::TavroAction<Color>& callback);
    bool ValidTarget() const override { return m_Target != nullptr; }
    void TweenValue(float floatPercentage) const override;
};

// Runs one tween of T (a value implementing ITweenValue) at a time on its host; only ColorTween is instantiated.
template <class T> class TweenRunner {
public:
    void Init(ScriptBehaviour* coroutineContainer) { m_CoroutineContainer = Obj<ScriptBehaviour>(coroutineContainer); }
    void StartTween(const T& info);

private:
    static IEnumerator Start(T tweenInfo);
    Obj<ScriptBehaviour> m_CoroutineContainer;
    Ref<Coroutine> m_Tween;
};

extern template class TweenRunner<ColorTween>;

} // namespace TavroEngine::UI::CoroutineTween
