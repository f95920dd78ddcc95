/*
 * Fades a colour property of the renderer's materials to a target colour and back. Start records
 * each material's own colour, Update waits for m_Trigger and starts ActionFade, and the coroutine
 * calls Apply once per frame. Both halves blend from the recorded colours, not the current ones,
 * so repeated fades do not drift.
 */
#include "game/chase/runtime/cChaseChangeColor.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

TAVRO_REGISTER_SCRIPT_CLASS(cChaseChangeColor, "", "Tovrin1.dll") {
    klass
        .Fields<&cChaseChangeColor::m_ColorProperty, &cChaseChangeColor::m_TargetColor, &cChaseChangeColor::m_FadeTime1,
                &cChaseChangeColor::m_FadeTime2, &cChaseChangeColor::m_Ease1, &cChaseChangeColor::m_Ease2>();
}

void cChaseChangeColor::Start() {
    const Obj<TavroEngine::Renderer> renderer = GetComponent<TavroEngine::Renderer>();
    // Leaving here keeps the arrays null, which ActionFade takes as nothing to fade.
    if (renderer == nullptr)
        return;
    const auto materials = renderer->materials();
    if (materials == nullptr || materials->Length() == 0)
        return;
    m_Colors = MakeRef<System::Array<TavroEngine::Color>>(materials->Length());
    m_Materials = materials;
    m_HasColor = MakeRef<System::Array<bool>>(materials->Length());
    for (int32_t i = 0; i < materials->Length(); ++i) {
        const auto& m = (*materials)[i];
        (*m_HasColor)[i] = m != nullptr && m->HasProperty(m_ColorProperty);
        (*m_Colors)[i] = (*m_HasColor)[i] ? m->GetColor(m_ColorProperty) : TavroEngine::Color::white();
    }
}

void cChaseChangeColor::Update() {
    // A trigger set during a fade is not cleared here, so it starts another one afterwards.
    if (m_Running || !m_Trigger)
        return;
    // The trigger is handed down to the fades below this object, even if it has no colours itself.
    // Running ones are passed over so they do not queue a second fade.
    const auto others = gameObject()->GetComponentsInChildren<cChaseChangeColor>();
    for (int32_t i = 0; i < others->Length(); ++i) {
        const Obj<cChaseChangeColor>& other = (*others)[i];
        if (other.Get() != this && !other->m_Running)
            other->m_Trigger = true;
    }
    m_Trigger = false;
    StartCoroutine(ActionFade());
}

void cChaseChangeColor::Apply(bool out, float e) {
    if (m_Materials == nullptr)
        return;
    const int32_t n = std::min(m_Materials->Length(), m_Colors->Length());
    for (int32_t i = 0; i < n; ++i) {
        const Obj<TavroEngine::Material>& m = (*m_Materials)[i];
        if (m == nullptr || !(*m_HasColor)[i])
            continue;
        const TavroEngine::Color own = (*m_Colors)[i];
        m->SetColor(m_ColorProperty, out ? TavroEngine::Color::Lerp(own, m_TargetColor, e)
                                         : TavroEngine::Color::Lerp(m_TargetColor, own, e));
    }
}

IEnumerator cChaseChangeColor::ActionFade() {
    if (m_Colors == nullptr)
        co_return;
    m_Running = true;
    for (const bool out : {true, false}) {
        const cChaseInterpolate::Function f = cChaseInterpolate::Ease(out ? m_Ease1 : m_Ease2);
        const float total = out ? m_FadeTime1 : m_FadeTime2;
        float t = total;
        while (t > 0) {
            t -= TavroEngine::Time::deltaTime();
            // With a total of 0.5 and a frame of 0.1 the first rate is 0.2. The clamp makes the
            // last frame land on exactly 1, and a total of 0 skips the loop and so the division.
            const float rate = std::clamp((total - t) / total, 0.0f, 1.0f);
            // Without an ease function the fade is linear.
            Apply(out, f != nullptr ? f(0, 1, rate, 1) : rate);
            co_yield nullptr;
        }
    }
    m_Running = false;
    co_yield nullptr;
}
