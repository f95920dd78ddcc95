/*
 * Blends between two colours over time and reports each result to listeners. StartTween replaces
 * any running tween, then either jumps to the end or starts a coroutine that calls TweenValue once
 * per frame.
 */
#include "engine/ui/scripts/ColorTween.h"

#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"

namespace TavroEngine::UI::CoroutineTween {

void ColorTween::AddOnChangedCallback(const Events::TavroAction<Color>& callback) {
    // Created on demand, so a tween without listeners has no valid target and its steps do
    // nothing.
    if (m_Target == nullptr)
        m_Target = MakeRef<ColorTweenCallback>();
    m_Target->AddListener(callback);
}

void ColorTween::TweenValue(float p) const {
    if (!ValidTarget())
        return;
    const float t = Mathf::Clamp01(p);
    Color c(m_StartColor.r + (m_TargetColor.r - m_StartColor.r) * t,
            m_StartColor.g + (m_TargetColor.g - m_StartColor.g) * t,
            m_StartColor.b + (m_TargetColor.b - m_StartColor.b) * t,
            m_StartColor.a + (m_TargetColor.a - m_StartColor.a) * t);
    // Channels outside the mode stay at the start colour: Alpha from (1, 1, 1, 1) to (0, 0, 0, 0)
    // gives (1, 1, 1, 0.5) halfway.
    if (m_TweenMode == ColorTweenMode::Alpha) {
        c.r = m_StartColor.r;
        c.g = m_StartColor.g;
        c.b = m_StartColor.b;
    } else if (m_TweenMode == ColorTweenMode::RGB) {
        c.a = m_StartColor.a;
    }
    m_Target->Invoke(c);
}

// Clang 14 cannot assemble the function-type check's prologue on a static or free coroutine once the coroutine is
// split into its resume and destroy parts ("Cannot represent a difference across sections"), so the fuzzing build's
// function sanitizer leaves this one out.
template <class T>
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
IEnumerator
TweenRunner<T>::Start(T tweenInfo) {
    if (!tweenInfo.ValidTarget())
        co_return;
    float elapsedTime = 0.0f;
    // A duration of 0 skips the loop, which avoids dividing by it. With duration 0.1 and frames of
    // 0.04 the shares are 0.4, 0.8 and a clamped 1.
    while (elapsedTime < tweenInfo.duration()) {
        elapsedTime += tweenInfo.ignoreTimeScale() ? Time::unscaledDeltaTime() : Time::deltaTime();
        tweenInfo.TweenValue(Mathf::Clamp01(elapsedTime / tweenInfo.duration()));
        co_yield nullptr;
    }
    tweenInfo.TweenValue(1.0f);
}

template <class T> void TweenRunner<T>::StartTween(const T& info) {
    ScriptBehaviour* host = m_CoroutineContainer.Get();
    if (host == nullptr) {
        Debug::LogWarning("Coroutine container not configured... did you forget to call Init?");
        return;
    }
    // The old tween is stopped first, even for an inactive host, so it cannot overwrite the new
    // colours.
    if (m_Tween != nullptr) {
        host->StopCoroutine(m_Tween);
        m_Tween = nullptr;
    }
    // An inactive host cannot run coroutines, so the end colour is reported at once.
    if (!host->gameObject()->activeInHierarchy()) {
        info.TweenValue(1.0f);
        return;
    }
    m_Tween = host->StartCoroutine(Start(info));
}

// The member templates are defined in this source file, so another tween type needs its own
// instantiation here to link.
template class TweenRunner<ColorTween>;

} // namespace TavroEngine::UI::CoroutineTween
