/*
 * Small behaviours for course objects: one stretches its children to span the distance to a
 * target, one keeps facing a target, and one sets the playback speed of particle systems. The
 * stretch measures the target in local space along one axis and applies the length as a scale
 * factor on another.
 */
#include "game/chase/runtime/mbChaseCourseBehaviours.h"

#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace {

bool IsResizeAxis(eChaseResizeAxis axis) {
    return int32_t(axis) >= 0 && int32_t(axis) <= 2;
}

float& AxisOf(TavroEngine::Vector3& v, eChaseResizeAxis axis) {
    // Any value other than X or Y falls through to z, so callers check IsResizeAxis first.
    return axis == eChaseResizeAxis::AXIS_X ? v.x : axis == eChaseResizeAxis::AXIS_Y ? v.y : v.z;
}

} // namespace

float mbChaseResize::StretchLength(float h, float myRadius, float targetRadius, eChaseResizeAxis axis) {
    if (!IsResizeAxis(axis))
        return 0;
    // Covers both radii along the axis: h = 10, own radius 1 and target radius 2 give near = -1,
    // far = 12 and a length of 13.
    const float near = std::min(-myRadius, h - targetRadius);
    const float far = std::max(myRadius, h + targetRadius);
    return far - near;
}

void mbChaseResize::Update() {
    if (m_UpdateDone || m_Target == nullptr)
        return;
    const Obj<TavroEngine::Transform> self = transform();
    // Done before the conversion below, whose result depends on this rotation.
    if (m_Look)
        self->LookAt(m_Target->transform());
    TavroEngine::Vector3 p = self->InverseTransformPoint(m_Target->transform()->position());
    const float h = IsResizeAxis(m_Axis1) ? AxisOf(p, m_Axis1) : 0.0f;
    // An invalid m_Axis1 gives length 0, which flattens the children along m_Axis2.
    const float length = StretchLength(h, m_MyRadius, m_TargetRadius, m_Axis1);
    if (IsResizeAxis(m_Axis2)) {
        // Starts from m_Scale and not from the children's current scale, so repeated runs do not
        // multiply up.
        TavroEngine::Vector3 scale = m_Scale;
        AxisOf(scale, m_Axis2) *= length;
        const int32_t count = self->childCount();
        for (int32_t i = 0; i < count; ++i)
            self->GetChild(i)->set_localScale(scale);
    }
    m_UpdateDone = true;
}

void mbChaseLookAt::LateUpdate() {
    // Runs after the updates, so it faces where the target stands once this frame's Update calls
    // have moved it.
    if (m_Target != nullptr)
        transform()->LookAt(m_Target->transform(), TavroEngine::Vector3::up());
}

void mbChasePyxenSpeed::Start() {
    // Exactly 1 is the systems' own speed: they are left untouched.
    if (m_Speed == 1.0f)
        return;
    // The systems are gathered once, so any added below this object later keep their own speed.
    const auto systems = GetComponentsInChildren<TavroEngine::ParticleSystem>();
    for (int32_t i = 0; i < systems->Length(); ++i)
        (*systems)[i]->set_playbackSpeed(m_Speed);
}

TAVRO_REGISTER_SCRIPT_TYPE(eChaseResizeAxis, "", "eChaseResizeAxis", "Tovrin1.dll") {
    klass.EnumValue("AXIS_X", eChaseResizeAxis::AXIS_X);
    klass.EnumValue("AXIS_Y", eChaseResizeAxis::AXIS_Y);
    klass.EnumValue("AXIS_Z", eChaseResizeAxis::AXIS_Z);
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseResize, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseResize::m_Target, &mbChaseResize::m_Scale, &mbChaseResize::m_Axis1, &mbChaseResize::m_Axis2,
                 &mbChaseResize::m_MyRadius, &mbChaseResize::m_TargetRadius, &mbChaseResize::m_Look,
                 &mbChaseResize::m_UpdateDone>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseLookAt, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseLookAt::m_Target>();
}
// mbChaseColliderResize::Start looks this class up by its registered name and module; changing
// either here alone would stop its root search from finding the marker.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseRoot, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseInstanceID, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseInstanceID::m_InstanceID>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChasePyxenSpeed, "", "Tovrin1.dll") {
    klass.Fields<&mbChasePyxenSpeed::m_Speed>();
}
