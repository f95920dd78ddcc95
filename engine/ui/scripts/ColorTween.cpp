#include "engine/ui/scripts/ColorTween.h"

#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"

namespace TavroEngine::UI::CoroutineTween {

void ColorTween::AddOnChangedCallback(Callback callback) {
    if (!m_Target) {
        m_Target = std::move(callback);
        return;
    }
    Callback first = std::move(m_Target);
    m_Target = [first = std::move(first), second = std::move(callback)](const Color& c) {
        first(c);
        second(c);
    };
}

void ColorTween::TweenValue(float p) const {
    if (!ValidTarget())
        return;
    const float t = Mathf::Clamp01(p);
    Color c(m_StartColor.r + (m_TargetColor.r - m_StartColor.r) * t,
            m_StartColor.g + (m_TargetColor.g - m_StartColor.g) * t,
            m_StartColor.b + (m_TargetColor.b - m_StartColor.b) * t,
            m_StartColor.a + (m_TargetColor.a - m_StartColor.a) * t);
    if (m_TweenMode == ColorTweenMode::Alpha) {
        c.r = m_StartColor.r;
        c.g = m_StartColor.g;
        c.b = m_StartColor.b;
    } else if (m_TweenMode == ColorTweenMode::RGB) {
        c.a = m_StartColor.a;
    }
    m_Target(c);
}

// Clang 14 cannot assemble the function-type check's prologue on a static or free coroutine once the coroutine is
// split into its resume and destroy parts ("Cannot represent a difference across sections"), so the fuzzing build's
// function sanitizer leaves this one out.
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
IEnumerator
TweenRunner::Start(ColorTween tweenInfo) {
    if (!tweenInfo.ValidTarget())
        co_return;
    float elapsedTime = 0.0f;
    while (elapsedTime < tweenInfo.m_Duration) {
        elapsedTime += tweenInfo.m_IgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        tweenInfo.TweenValue(Mathf::Clamp01(elapsedTime / tweenInfo.m_Duration));
        co_yield nullptr;
    }
    tweenInfo.TweenValue(1.0f);
}

void TweenRunner::StartTween(const ColorTween& info) {
    ScriptBehaviour* host = m_CoroutineContainer.Get();
    if (host == nullptr) {
        Debug::LogWarning("Coroutine container not configured... did you forget to call Init?");
        return;
    }
    if (m_Tween != nullptr) {
        host->StopCoroutine(m_Tween);
        m_Tween = nullptr;
    }
    if (!host->gameObject()->activeInHierarchy()) {
        info.TweenValue(1.0f);
        return;
    }
    m_Tween = host->StartCoroutine(Start(info));
}

} // namespace TavroEngine::UI::CoroutineTween
