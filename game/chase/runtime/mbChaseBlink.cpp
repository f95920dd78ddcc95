/*
 * Three small behaviours that act on an object's renderers or pose. The blink passes from a
 * trigger flag to a coroutine, with m_Running keeping a second one from starting; the other two
 * work directly, on a call by name or after each frame's updates.
 */
#include "game/chase/runtime/mbChaseBlink.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

void mbChaseBlink::Update() {
    if (m_Running || !m_Trigger)
        return;
    m_Trigger = false;
    StartCoroutine(ActionBlink());
}

IEnumerator mbChaseBlink::ActionBlink() {
    m_Running = true;
    // With a time of 0 or less the loop is skipped and no renderer is touched.
    float t = m_BlinkTime;
    bool shown = true;
    while (t > 0) {
        t -= TavroEngine::Time::deltaTime();
        // The sign of the sine picks the state: t = 0.1 gives sin(6.05) < 0, hidden, and t = 0.05
        // gives sin(3.02) > 0, shown. The t <= 0 test forces the last pass visible.
        const bool visible = t <= 0 || std::sin(t * BLINK_SPEED) >= 0;
        if (visible != shown) {
            Tovrin1::Sys::cMisc::SetEnableRenderer(gameObject(), visible);
            shown = visible;
        }
        co_yield nullptr;
    }
    m_Running = false;
    co_yield nullptr;
}

void mbChaseEvent::SetDisp(System::String str, bool val) {
    if (m_Objects == nullptr)
        return;
    // No early exit: all entries with this name are switched, and null entries are skipped.
    for (const Obj<TavroEngine::GameObject>& obj : *m_Objects)
        if (obj != nullptr && obj->name() == str)
            Tovrin1::Sys::cMisc::SetEnableRenderer(obj, val);
}

void mbChaseIgnoreScale::LateUpdate() {
    if (m_ReferObj == nullptr)
        return;
    const Obj<TavroEngine::Transform> refer = m_ReferObj->transform();
    // Rotation and position are copied but scale is not, so the other object's scale has no effect
    // here.
    transform()->set_rotation(refer->rotation());
    transform()->set_position(refer->position());
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseBlink, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseBlink::m_BlinkTime, &mbChaseBlink::m_Trigger, &mbChaseBlink::m_Running>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEvent, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseEvent::m_Objects>();
    klass.Methods<&mbChaseEvent::DispOn, &mbChaseEvent::DispOff, &mbChaseEvent::SetDisp>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseIgnoreScale, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseIgnoreScale::m_ReferObj>();
}
