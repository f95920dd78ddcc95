#pragma once

#include <functional>

#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"

// A colour animated from a start to a target over a duration, one step per frame, reporting each colour to its
// callback. A graphic's TweenRunner runs at most one tween at a time as a coroutine hosted by the graphic.
namespace TavroEngine::UI::CoroutineTween {

struct ColorTween {
    enum class ColorTweenMode : int32_t { All = 0, RGB = 1, Alpha = 2 };
    using Callback = std::function<void(const Color&)>;

    Callback m_Target;
    Color m_StartColor;
    Color m_TargetColor;
    ColorTweenMode m_TweenMode = ColorTweenMode::All;
    float m_Duration = 0.0f;
    bool m_IgnoreTimeScale = false;

    void AddOnChangedCallback(Callback callback);
    bool ValidTarget() const { return static_cast<bool>(m_Target); }
    void TweenValue(float floatPercentage) const;
};

class TweenRunner {
public:
    void Init(ScriptBehaviour* coroutineContainer) { m_CoroutineContainer = Obj<ScriptBehaviour>(coroutineContainer); }
    void StartTween(const ColorTween& info);

private:
    static IEnumerator Start(ColorTween tweenInfo);
    Obj<ScriptBehaviour> m_CoroutineContainer;
    Ref<Coroutine> m_Tween;
};

} // namespace TavroEngine::UI::CoroutineTween
