/*
 * Fits box and sphere colliders to other objects by writing centres and sizes in the collider's
 * own local space. Connect and resize work once per frame behind m_UpdateDone, which LateUpdate
 * clears; a connect first brings its target's shape up to date, so the order in which the engine
 * runs their Updates does not matter. Move repositions its spheres in each Update, and the torus
 * builds its ring in Start only.
 */
#include "game/chase/runtime/mbChaseColliderShaping.h"

#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/ChaseViewportClip.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using TavroEngine::Vector3;

// ---- mbChaseColliderConnect

void mbChaseColliderConnect::Start() {
    // The flag is a registered field, so a copy made in mid-frame could arrive with it set and
    // skip its first pass.
    m_UpdateDone = false;
    if (m_OneAction) {
        // Has to be false while UpdateSub runs for the first time, since another connect resting
        // on this box checks it before running this one.
        m_OneActionDone = false;
        UpdateSub();
    }
}

void mbChaseColliderConnect::Update() {
    if (!m_OneActionDone)
        UpdateSub();
}

void mbChaseColliderConnect::LateUpdate() {
    // Closes the one-time pass at the end of the first frame whether or not a box was found, so
    // there is no later retry.
    if (m_OneAction)
        m_OneActionDone = true;
    m_UpdateDone = false;
}

void mbChaseColliderConnect::UpdateSub() {
    // m_UpdateDone is set only at the end, after the recursion below, so the targets must form a
    // chain that ends and never leads back to this object. An early return leaves it clear, and a
    // later call in the same frame tries again.
    if (m_UpdateDone || m_Target == nullptr)
        return;
    const Obj<TavroEngine::BoxCollider> target = m_Target->GetComponent<TavroEngine::BoxCollider>();
    if (target == nullptr)
        return;
    // The box this one rests on settles first, so a chain is right within one frame.
    const Obj<mbChaseColliderConnect> next = m_Target->GetComponent<mbChaseColliderConnect>();
    // A connect that has finished its one-time pass is not run again; the target's resize, if
    // there is one, gets its turn instead. While the connect is still active, it alone is run.
    if (next != nullptr && !next->m_OneActionDone) {
        next->UpdateSub();
    } else if (const Obj<mbChaseColliderResize> resize = m_Target->GetComponent<mbChaseColliderResize>();
               resize != nullptr) {
        resize->Update();
    }
    const Obj<TavroEngine::BoxCollider> box = gameObject()->GetComponent<TavroEngine::BoxCollider>();
    if (box == nullptr)
        return;
    // The centre computed below is in the target's local space. It fits this object only if both
    // share a pose, which this copy ensures; without it the content must place them alike.
    if (m_AutoAttach) {
        const Obj<TavroEngine::Transform> from = m_Target->transform();
        transform()->set_position(from->position());
        transform()->set_rotation(from->rotation());
    }
    box->set_enabled(target->enabled());
    // Read after the target has been settled above; read earlier, these would be last frame's
    // values.
    const Vector3 c = target->center();
    const Vector3 z = target->size();
    const float l = m_Length;
    const Vector3& a = m_Adder;
    const Vector3& o = m_Offset;
    // The box touches the chosen face and extends m_Length outward. For CONNECT_PY with target
    // centre y 1, size y 2 and length 4, the centre is 1 + 1 + 2 = 4, so the box spans 2 to 6 from
    // the target's top at 2. Along the connecting axis m_Offset and m_Adder are ignored; on the
    // other two, m_Adder is the total growth, half on each side.
    switch (m_Side) {
    case eConnectSide::CONNECT_MX:
        box->set_center(Vector3(c.x - z.x / 2 - l / 2, o.y + c.y, o.z + c.z));
        box->set_size(Vector3(l, a.y + z.y, a.z + z.z));
        break;
    case eConnectSide::CONNECT_PX:
        box->set_center(Vector3(c.x + z.x / 2 + l / 2, o.y + c.y, o.z + c.z));
        box->set_size(Vector3(l, a.y + z.y, a.z + z.z));
        break;
    case eConnectSide::CONNECT_MY:
        box->set_center(Vector3(o.x + c.x, c.y - z.y / 2 - l / 2, o.z + c.z));
        box->set_size(Vector3(a.x + z.x, l, a.z + z.z));
        break;
    case eConnectSide::CONNECT_PY:
        box->set_center(Vector3(o.x + c.x, c.y + z.y / 2 + l / 2, o.z + c.z));
        box->set_size(Vector3(a.x + z.x, l, a.z + z.z));
        break;
    case eConnectSide::CONNECT_MZ:
        box->set_center(Vector3(o.x + c.x, o.y + c.y, c.z - z.z / 2 - l / 2));
        box->set_size(Vector3(a.x + z.x, a.y + z.y, l));
        break;
    case eConnectSide::CONNECT_PZ:
        box->set_center(Vector3(o.x + c.x, o.y + c.y, c.z + z.z / 2 + l / 2));
        box->set_size(Vector3(a.x + z.x, a.y + z.y, l));
        break;
    }
    m_UpdateDone = true;
}

// ---- mbChaseColliderResize

void mbChaseColliderResize::Start() {
    m_UpdateDone = false;
    if (!m_Look)
        return;
    // The effect root: the first transform up the hierarchy that carries the course objects' root marker or whose
    // parent carries the stage manager; a hierarchy without either ends at its topmost transform. The marker belongs
    // to the small course behaviours and is found by its class name.
    static const ScriptClass* marker = ScriptingClassFromName("Tovrin1.dll", "", "mbChaseRoot");
    // The walk starts at this object itself, so a marker placed here makes it its own root.
    Obj<TavroEngine::Transform> t = transform();
    for (;;) {
        if (marker != nullptr && t->gameObject()->GetComponent(marker) != nullptr)
            break;
        const Obj<TavroEngine::Transform> parent = t->parent();
        if (parent == nullptr || parent->gameObject()->GetComponent<cMakeMap>() != nullptr)
            break;
        t = parent;
    }
    m_EffRoot = t;
}

void mbChaseColliderResize::Update() {
    if (m_UpdateDone || m_Target == nullptr)
        return;
    // Turning comes first because the local point below depends on the new rotation. The root's up
    // direction keeps the roll tied to the effect and not to the world.
    if (m_Look && m_EffRoot != nullptr)
        transform()->LookAt(m_Target->transform(), m_EffRoot->up());
    const Vector3 p = transform()->InverseTransformPoint(m_Target->transform()->position());
    const float r = m_MyRadius;
    const float big = m_TargetRadius;
    Vector3 center;
    Vector3 size;
    for (int32_t axis = 0; axis < 3; ++axis) {
        // Bounds both spheres along one axis. With the target at 10, its radius 1 and the own
        // radius 2, lo = min(9, -2) = -2 and hi = max(11, 2) = 11, giving centre 4.5 and size 13.
        // A target close to the origin leaves the size at 4.
        const float lo = std::min(p[axis] - big, -r);
        const float hi = std::max(p[axis] + big, r);
        center[axis] = (lo + hi) / 2;
        size[axis] = hi - lo;
    }
    const auto boxes = gameObject()->GetComponents<TavroEngine::BoxCollider>();
    for (const Obj<TavroEngine::BoxCollider>& box : *boxes) {
        box->set_center(center);
        box->set_size(size);
    }
    // When a connect has already called this, the engine's own Update in the same frame returns at
    // the top.
    m_UpdateDone = true;
}

void mbChaseColliderResize::LateUpdate() {
    m_UpdateDone = false;
}

// ---- mbChaseColliderMove

void mbChaseColliderMove::Start() {
    // Spheres are added only here; Update moves what exists, so the number of colliders does not
    // grow during play.
    Place(true);
}
void mbChaseColliderMove::Update() {
    Place(false);
}

// A null target, or a missing sphere when none may be added, ends the pass at that entry.
void mbChaseColliderMove::Place(bool addMissing) {
    if (m_Target == nullptr)
        return;
    Ref<System::Array<Obj<TavroEngine::SphereCollider>>> spheres =
        gameObject()->GetComponents<TavroEngine::SphereCollider>();
    for (int32_t i = 0; i < m_Target->Length(); ++i) {
        const Obj<TavroEngine::GameObject>& target = (*m_Target)[i];
        if (target == nullptr)
            return;
        Obj<TavroEngine::SphereCollider> sphere;
        // Sphere i belongs to target i. With one sphere present and three targets, Start uses the
        // existing one for the first and adds two.
        if (i < spheres->Length())
            sphere = (*spheres)[i];
        else if (addMissing)
            sphere = gameObject()->AddComponent<TavroEngine::SphereCollider>();
        else
            return;
        // The target's world position is converted to this object's local space, so it must be
        // redone as either of them moves.
        sphere->set_center(transform()->InverseTransformPoint(target->transform()->position()));
        sphere->set_radius(m_Radius);
    }
}

// ---- mbChaseColliderTorus

bool mbChaseColliderTorus::AngleOk(float deg) {
    if (!m_Partial)
        return true;
    // The second test lets a range cross 360: with centre 360 and range 50 the limits are 310 and
    // 410, so 315 passes directly and 45 passes as 405. The limits are exclusive, so a range of 0
    // builds nothing.
    const float lo = m_CenterAng - m_RangeAng;
    const float hi = m_CenterAng + m_RangeAng;
    return (lo < deg && deg < hi) || (lo < deg + 360 && deg + 360 < hi);
}

void mbChaseColliderTorus::Start() {
    // Raised before m_Num is used as a divisor below.
    if (m_Num < 2)
        m_Num = 2;
    const Obj<TavroEngine::GameObject> self = gameObject();
    if (!m_Box) {
        // Each sphere fills the ring's width: radii 1 and 5 give r = 2 on a circle of radius a =
        // 3, reaching from 1 to 5.
        const float r = (m_RadiusMax - m_RadiusMin) / 2;
        const float a = (m_RadiusMin + m_RadiusMax) / 2;
        for (int32_t i = 0; i < m_Num; ++i) {
            const float deg = float(i) * 360.0f / float(m_Num);
            if (!AngleOk(deg))
                continue;
            // Angle 0 lies on +x and 90 on +z.
            const float th = deg * ChaseViewportClip::DEG_TO_RAD;
            const Obj<TavroEngine::SphereCollider> sphere = self->AddComponent<TavroEngine::SphereCollider>();
            sphere->set_center(Vector3(a * std::cos(th) + m_Center.x, m_Center.y, a * std::sin(th) + m_Center.z));
            sphere->set_radius(r);
            // With m_StartEnable false the colliders exist but stay off until other code enables
            // them.
            sphere->set_enabled(m_StartEnable);
        }
        return;
    }
    if (m_Slice <= 0)
        m_Slice = 1;
    const float step = (m_RadiusMax - m_RadiusMin) / float(m_Slice);
    for (int32_t d = 0; d < m_Slice; ++d) {
        // Boxes sit in the middle of their slice: radii 1 to 5 in 2 slices give step 2 and circles
        // at 2 and 4. Up to m_Num boxes are made for each slice, so 8 and 2 make 16.
        const float b = m_RadiusMin + step * (float(d) + 0.5f);
        for (int32_t i = 0; i < m_Num; ++i) {
            const float deg = float(i) * 360.0f / float(m_Num);
            if (!AngleOk(deg))
                continue;
            const float th = deg * ChaseViewportClip::DEG_TO_RAD;
            const Obj<TavroEngine::BoxCollider> box = self->AddComponent<TavroEngine::BoxCollider>();
            box->set_center(Vector3(b * std::cos(th) + m_Center.x, m_Center.y, b * std::sin(th) + m_Center.z));
            box->set_size(Vector3(step, m_Height, step));
            box->set_enabled(m_StartEnable);
        }
    }
}

TAVRO_REGISTER_SCRIPT_TYPE(eConnectSide, "", "eConnectSide", "Tovrin1.dll") {
    klass.EnumValue("CONNECT_MX", eConnectSide::CONNECT_MX);
    klass.EnumValue("CONNECT_PX", eConnectSide::CONNECT_PX);
    klass.EnumValue("CONNECT_MY", eConnectSide::CONNECT_MY);
    klass.EnumValue("CONNECT_PY", eConnectSide::CONNECT_PY);
    klass.EnumValue("CONNECT_MZ", eConnectSide::CONNECT_MZ);
    klass.EnumValue("CONNECT_PZ", eConnectSide::CONNECT_PZ);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseColliderConnect, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseColliderConnect::m_Target, &mbChaseColliderConnect::m_Length, &mbChaseColliderConnect::m_Adder,
                 &mbChaseColliderConnect::m_Side, &mbChaseColliderConnect::m_AutoAttach,
                 &mbChaseColliderConnect::m_OneAction, &mbChaseColliderConnect::m_Offset,
                 &mbChaseColliderConnect::m_OneActionDone, &mbChaseColliderConnect::m_UpdateDone>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseColliderResize, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseColliderResize::m_Target, &mbChaseColliderResize::m_MyRadius,
                 &mbChaseColliderResize::m_TargetRadius, &mbChaseColliderResize::m_Look,
                 &mbChaseColliderResize::m_UpdateDone, &mbChaseColliderResize::m_EffRoot>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseColliderMove, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseColliderMove::m_Target, &mbChaseColliderMove::m_Radius>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseColliderTorus, "", "Tovrin1.dll") {
    klass
        .Fields<&mbChaseColliderTorus::m_RadiusMin, &mbChaseColliderTorus::m_RadiusMax, &mbChaseColliderTorus::m_Height,
                &mbChaseColliderTorus::m_Num, &mbChaseColliderTorus::m_Slice, &mbChaseColliderTorus::m_Center,
                &mbChaseColliderTorus::m_StartEnable, &mbChaseColliderTorus::m_Box, &mbChaseColliderTorus::m_Partial,
                &mbChaseColliderTorus::m_CenterAng, &mbChaseColliderTorus::m_RangeAng>();
}
