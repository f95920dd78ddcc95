/*
 * Runs two kinds of shadow object that follow a reference object, with the shared steps in
 * ChaseShadowFollow and the per-object state in the behaviour and its m_Materials. In LateUpdate
 * both place the shadow first and update its rate afterwards, and OnDestroy releases what
 * m_Materials holds. The second kind can also stretch with the pitch of its reference object.
 */
#include "game/chase/runtime/mbChaseShadow.h"

#include "game/chase/runtime/ChaseShadowFollow.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

// The rules are cChaseShadow's (ChaseShadowFollow.h), run after the frame's animation.

void mbChaseShadow::UpdateShadowRate() {
    ChaseShadowFollow::WriteRate(*this, m_Materials);
}

void mbChaseShadow::Start() {
    // The start offset and scale are taken before LateUpdate first moves the object, since the
    // following works with them.
    ChaseShadowFollow::TakeStartOffsetAndScale(*this);
    UpdateShadowRate();
}

void mbChaseShadow::LateUpdate() {
    // Without a reference object the shadow keeps its last pose and rate.
    if (m_ReferObject == nullptr)
        return;
    ChaseShadowFollow::FollowWithOffsetAndScale(*this);
    UpdateShadowRate();
}

void mbChaseShadow::OnDestroy() {
    m_Materials.DestroyAll(*this);
}

void mbChaseShadow2::UpdateShadowRate() {
    ChaseShadowFollow::WriteRate(*this, m_Materials);
}

void mbChaseShadow2::LateUpdate() {
    if (m_ReferObject == nullptr)
        return;
    ChaseShadowFollow::FollowRotation(*this);
    // The zero vector means that this kind follows without an extra offset.
    ChaseShadowFollow::FollowPosition(*this, TavroEngine::Vector3());
    if (m_Rot2Scale) {
        const float pitch = m_ReferObject->transform()->localRotation().eulerAngles().x;
        // The factor converts degrees to radians, and the cosine of 90 minus the pitch is the sine
        // of the pitch. With m_Scale.y 3, a pitch of 90 gives 3, 30 gives 1.5 and 0 gives about 0.
        // The absolute value makes a pitch of 270 count like 90.
        const float s = std::fabs(std::cos((90.0f - pitch) * 0.017453292f)) * m_Scale.y;
        // Only z stretches, and it never falls below m_Scale.x, so a level reference object gives
        // a uniform scale.
        transform()->set_localScale(TavroEngine::Vector3(m_Scale.x, m_Scale.x, std::max(m_Scale.x, s)));
    }
    UpdateShadowRate();
}

void mbChaseShadow2::OnDestroy() {
    m_Materials.DestroyAll(*this);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseShadow, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseShadow::m_ReferBase, &mbChaseShadow::m_ReferObject, &mbChaseShadow::m_PosReferObject,
                 &mbChaseShadow::m_Ymin, &mbChaseShadow::m_Ymax, &mbChaseShadow::m_RateYmin, &mbChaseShadow::m_RateYmax,
                 &mbChaseShadow::m_FadeSize, &mbChaseShadow::m_LockX, &mbChaseShadow::m_LockY, &mbChaseShadow::m_LockZ,
                 &mbChaseShadow::m_LockPosX, &mbChaseShadow::m_LockPosY, &mbChaseShadow::m_LockPosZ,
                 &mbChaseShadow::m_RateName, &mbChaseShadow::m_OffsetPos, &mbChaseShadow::m_UseScale,
                 &mbChaseShadow::m_LocalScale, &mbChaseShadow::m_Offset, &mbChaseShadow::m_updatePos,
                 &mbChaseShadow::m_posOfs>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseShadow2, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseShadow2::m_ReferBase, &mbChaseShadow2::m_ReferObject, &mbChaseShadow2::m_PosReferObject,
                 &mbChaseShadow2::m_Ymin, &mbChaseShadow2::m_Ymax, &mbChaseShadow2::m_RateYmin,
                 &mbChaseShadow2::m_RateYmax, &mbChaseShadow2::m_FadeSize, &mbChaseShadow2::m_LockX,
                 &mbChaseShadow2::m_LockY, &mbChaseShadow2::m_LockZ, &mbChaseShadow2::m_LockPosX,
                 &mbChaseShadow2::m_LockPosY, &mbChaseShadow2::m_LockPosZ, &mbChaseShadow2::m_RateName,
                 &mbChaseShadow2::m_OffsetPos, &mbChaseShadow2::m_Rot2Scale, &mbChaseShadow2::m_Scale>();
}
