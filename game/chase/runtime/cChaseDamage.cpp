/*
 * Draws a full-screen tint by stretching one generated quad over the screen and recolouring its
 * mesh. Start builds the quad, a fade coroutine writes m_color through fadeSet once a frame, and
 * Update hands that colour to the mesh. The two sides share only m_color, so fades run to their
 * end even when no quad could be made.
 */
#include "game/chase/runtime/cChaseDamage.h"

#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/sys/cMeshMaker.h"
#include "game/sys/cTexObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

TAVRO_REGISTER_SCRIPT_CLASS(cChaseDamage, "", "Tovrin1.dll") {
    klass.Fields<&cChaseDamage::m_tex, &cChaseDamage::m_Z, &cChaseDamage::m_FadeRate, &cChaseDamage::m_FadeOutTime,
                 &cChaseDamage::m_FadeInTime, &cChaseDamage::m_FadeColor>();
}

void cChaseDamage::Start() {
    // A rate of 0 or less would multiply each fade down to alpha 0 and the quad would never show.
    if (m_FadeRate <= 0)
        m_FadeRate = 0.1f;
    if (m_FadeOutTime <= 0)
        m_FadeOutTime = 0.1f;
    if (m_FadeInTime <= 0)
        m_FadeInTime = 0.1f;
    if (Tovrin1::Sys::cTexObj::instance() == nullptr)
        return; // no 2D layer: the tint is kept as a colour only
    m_obj = Tovrin1::Sys::cTexObj::Generate(Obj<TavroEngine::Texture>(m_tex), float(TavroEngine::Screen::width()),
                                            float(TavroEngine::Screen::height()), TavroEngine::Color::white(),
                                            Tovrin1::Sys::eOriginIs::CENTER);
    if (m_obj == nullptr)
        return;
    m_obj->set_name(System::String(OBJ_NAME));
    m_obj->transform()->set_parent(transform());
    m_obj->transform()->set_localPosition(TavroEngine::Vector3(0, 0, m_Z));
    if (const Obj<TavroEngine::MeshFilter> filter = m_obj->GetComponent<TavroEngine::MeshFilter>(); filter != nullptr)
        m_mesh = MakeRef<Tovrin1::Sys::cMesh>(filter->mesh());
}

void cChaseDamage::Update() {
    if (m_obj == nullptr)
        return;
    const Obj<TavroEngine::Renderer> renderer = m_obj->GetComponent<TavroEngine::Renderer>();
    // The colour is not sent to the mesh at alpha 0; switching the renderer off is what hides the
    // last tint.
    if (m_color.a <= 0) {
        if (renderer != nullptr)
            renderer->set_enabled(false);
        return;
    }
    if (renderer != nullptr)
        renderer->set_enabled(true);
    if (m_mesh != nullptr) {
        m_mesh->SetColor(m_color);
        m_mesh->Update();
    }
}

void cChaseDamage::fadeSet(TavroEngine::Color color, float alpha) {
    m_color = TavroEngine::Color(color.r, color.g, color.b, alpha * m_FadeRate);
}

void cChaseDamage::fadeIn(TavroEngine::Color color, float time) { StartCoroutine(coroutineFade(color, 1.0f, time)); }

void cChaseDamage::fadeOut(TavroEngine::Color color, float time) {
    StartCoroutine(coroutineFade(color, -1.0f, time));
}

IEnumerator cChaseDamage::coroutineFade(TavroEngine::Color color, float direction, float time) {
    m_IsFading = true;
    const float start = direction >= 0 ? 0.0f : 1.0f;
    const float goal = direction >= 0 ? 1.0f : 0.0f;
    // A time of 0 or less has no frames to spread over: the goal at once (the step below would divide by it).
    if (time <= 0) {
        fadeSet(color, goal);
        m_IsFading = false;
        co_return;
    }
    const float end = time;
    for (;;) {
        // The remaining time stops at 0, so the last step has k = 0 and lands exactly on the goal.
        // Fading in over 0.5 s with a first frame of 0.1 s leaves 0.4 s: k is 0.8, alpha 0.2, and
        // at a rate of 0.5 the tint gets 0.1.
        time = std::max(0.0f, time - TavroEngine::Time::deltaTime());
        const float k = time / end;
        fadeSet(color, start * k + goal * (1.0f - k));
        co_yield nullptr;
        // Tested after the yield, so m_IsFading stays true through the frame that shows the goal.
        if (time <= 0)
            break;
    }
    m_IsFading = false;
}
