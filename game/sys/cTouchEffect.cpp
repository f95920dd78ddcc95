/*
 * Animates a fixed pool of colour planes, in which a plane's active flag alone tells whether its
 * slot is in use. Update first ages the active marks and switches off the expired ones, then looks
 * for a new press, so a slot that ends in a frame can be taken again in that same frame. Size and
 * alpha are worked out afresh from the slot's start time through show, so nothing adds up from
 * frame to frame.
 */
#include "game/sys/cTouchEffect.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/sys/Layers.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cInput.h"
#include "game/sys/cMisc.h"

namespace Tovrin1::Common {

using Sys::eOriginIs;
using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

void cTouchEffect::Start() {
    if (s_root != nullptr)
        return;
    s_root = GameObject::Create(System::String(u"TouchEffect"));
    TavroEngine::Object::DontDestroyOnLoad(s_root);
    for (Mark& m : s_marks) {
        m.obj = Sys::cObjUtil::GenerateColorPlane(SIZE, SIZE, Color(1, 1, 1, START_ALPHA), eOriginIs::CENTER);
        m.obj->set_name(System::String(u"TouchEffectMark"));
        m.obj->transform()->set_parent(s_root->transform());
        m.obj->SetActive(false);
    }
}

// Linear over LIFE: at age 0.15 t is 0.5, which gives scale 2/3 (48 of the 72 units) and alpha
// 0.3. Callers keep age from 0 to below LIFE.
void cTouchEffect::show(Mark& m, float age) {
    const float t = age / LIFE;
    const float scale = START_SCALE + (1 - START_SCALE) * t;
    m.obj->transform()->set_localScale(Vector3(scale, scale, 1));
    Sys::cMisc::SetSharedMaterialColor(m.obj, Color(1, 1, 1, START_ALPHA * (1 - t)));
}

void cTouchEffect::Update() {
    if (s_root == nullptr)
        return;
    const float now = TavroEngine::Time::realtimeSinceStartup();
    for (Mark& m : s_marks) {
        if (m.obj == nullptr || !m.obj->activeSelf())
            continue;
        const float age = now - m.startTime;
        // A negative age ends the mark too, since t below 0 would push alpha over START_ALPHA.
        if (age >= LIFE || age < 0)
            m.obj->SetActive(false);
        else
            show(m, age);
    }
    Vector3 pos;
    if (!Sys::cInput::GetTouchDown(pos))
        return;
    // A free mark, else the one that started first.
    Mark* use = nullptr;
    for (Mark& m : s_marks) {
        if (m.obj == nullptr)
            continue;
        if (!m.obj->activeSelf()) {
            use = &m;
            break;
        }
        if (use == nullptr || m.startTime < use->startTime)
            use = &m;
    }
    if (use == nullptr)
        return;
    const Vector3 at = Sys::cCoordinate::ScreenToObject({pos.x, pos.y});
    use->obj->transform()->set_position(Vector3(at.x, at.y, Sys::eGUI3Dz::TOUCH_EFFECT));
    use->startTime = now;
    use->obj->SetActive(true);
    // The ageing loop has already run in this frame, so without this call a reused mark would
    // appear with its last size and alpha.
    show(*use, 0);
}

void cTouchEffect::End() {
    for (Mark& m : s_marks)
        m = Mark{};
    // The marks go with their parent.
    Sys::cMisc::DestroyObj(s_root);
}

} // namespace Tovrin1::Common
