/*
 * Turns the current touch into short-lived effect objects, one frame at a time. A new touch spawns
 * the touch-down effect and restarts the trail; a continuing one adds movement and time to a
 * carried distance, then spends it in fixed steps that each place a swipe effect. Once spawned, an
 * effect is driven by its own fade behaviour, with no further call from the service.
 */
#include "game/gui3d/parts/cTouchEffect.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebug.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cInput.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Common {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1_Debug::cDebug;

namespace {

// Without the resource service the result is null. A null touch-down prefab turns off every effect
// in update; a null swipe prefab leaves out just the swipe effects.
Obj<GameObject> LoadEffect(const char* path) {
    const Obj<GameObject> prefab =
        Sys::cResources::instance() != nullptr ? Sys::cResources::LoadGameObject(path) : Obj<GameObject>();
    cDebug::Assert(prefab != nullptr, std::string("no prefab:") + path);
    return prefab;
}

} // namespace

cTouchEffect::cTouchEffect() {
    m_prefab = LoadEffect(PREFAB);
    m_prefab2 = LoadEffect(PREFAB_SWIPE);
    // The scale is read once, so a later change needs End and then Start. At scale 1 holding earns
    // 100 / 0.15, about 667 units per second.
    const float g = Sys::cLayout::instance() != nullptr ? Sys::cLayout::instance()->guiScale() : 1.0f;
    m_swipeDist = SWIPE_SPACING * g;
    m_timeDist = m_swipeDist / HOLD_INTERVAL;
}

void cTouchEffect::Start() {
    if (s_inst == nullptr)
        s_inst = MakeRef<cTouchEffect>();
}

void cTouchEffect::End() { s_inst = nullptr; }

void cTouchEffect::Update() {
    if (s_inst != nullptr)
        s_inst->update();
}

void cTouchEffect::update() {
    if (m_prefab == nullptr)
        return;
    Vector3 touch;
    // A new touch must reset the previous point and the carried distance, or the next frame would
    // draw a trail from where the last touch ended.
    if (Sys::cInput::GetTouchDown(touch)) {
        const Vector3 p = getPos(touch);
        genObj(m_prefab, p);
        m_prevPos = p;
        m_nowDist = 0;
        return;
    }
    if (!Sys::cInput::GetTouch(touch))
        return;
    const Vector3 p = getPos(touch);
    m_nowDist += Vector3::Distance(m_prevPos, p);
    m_nowDist += TavroEngine::Time::deltaTime() * m_timeDist;
    // With a spacing of 100 and a total of 250, effects land on the touch and at 150 / 250 = 60%
    // of the way from the previous point; the remaining 50 carries over to the next frame.
    const float total = m_nowDist;
    float d = total;
    Vector3 q = p;
    // The first effect lands on the touch, the next ones step back towards the previous point. A spacing of 0 or
    // less (a layout without scale) would never end the loop: it spawns nothing.
    while (m_swipeDist > 0 && d >= m_swipeDist) {
        if (m_prefab2 != nullptr)
            genObj(m_prefab2, q);
        d -= m_swipeDist;
        const float f = total > 0 ? d / total : 0;
        q = Vector3(m_prevPos.x + (p.x - m_prevPos.x) * f, m_prevPos.y + (p.y - m_prevPos.y) * f,
                    m_prevPos.z + (p.z - m_prevPos.z) * f);
    }
    m_nowDist = d;
    m_prevPos = p;
}

Vector3 cTouchEffect::getPos(const Vector3& touchPos) {
    const Vector3 p = Sys::cCoordinate::ScreenToObject({touchPos.x, touchPos.y});
    return Vector3(p.x, p.y, DEPTH);
}

void cTouchEffect::genObj(const Obj<GameObject>& prefab, const Vector3& pos) {
    const Obj<GameObject> obj = TavroEngine::Object::Instantiate(prefab, pos, TavroEngine::Quaternion::identity());
    cDebug::Assert(obj != nullptr, "instantiate fail");
    if (obj == nullptr)
        return;
    if (Sys::cLayout::instance() != nullptr)
        Sys::cLayout::SetScale(obj->transform());
    Sys::cGUIRoot::Add(obj);
}

void mbTouchEffectFade::Start() {
    m_started = TavroEngine::Time::realtimeSinceStartup();
    // Scale and alpha are kept as fixed bases: show multiplies them afresh, so its changes do not
    // compound from frame to frame.
    m_scale = transform()->localScale();
    if (const Obj<TavroEngine::Renderer> r = GetComponent<TavroEngine::Renderer>(); r != nullptr && r->material() != nullptr)
        m_alpha = r->material()->color().a;
    show();
}

void mbTouchEffectFade::Update() {
    m_age = TavroEngine::Time::realtimeSinceStartup() - m_started;
    // The negated test also catches a life that is zero, negative or not a number, ending the
    // object at its first Update.
    if (m_age >= m_life || !(m_life > 0)) {
        TavroEngine::Object::Destroy(gameObject());
        return;
    }
    show();
}

void mbTouchEffectFade::show() {
    const float t = m_life > 0 ? std::clamp(m_age / m_life, 0.0f, 1.0f) : 1.0f;
    const float s = m_startScale + (1 - m_startScale) * t;
    transform()->set_localScale(Vector3(m_scale.x * s, m_scale.y * s, m_scale.z));
    if (const Obj<TavroEngine::Renderer> r = GetComponent<TavroEngine::Renderer>(); r != nullptr) {
        if (const Obj<TavroEngine::Material> m = r->material(); m != nullptr) {
            TavroEngine::Color c = m->color();
            c.a = m_alpha * (1 - t);
            m->set_color(c);
        }
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(mbTouchEffectFade, "Tovrin1.Common", "Tovrin1.dll") {
    klass.Fields<&mbTouchEffectFade::m_life, &mbTouchEffectFade::m_startScale>();
}

} // namespace Tovrin1::Common
