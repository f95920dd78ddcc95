/*
 * Runs the shadow through the shared ChaseShadowFollow steps, handing itself over so that they
 * work on its own fields: Start takes the offset and scale, then Start and Update both end by
 * writing the material strength. Update does nothing while m_ReferObject is null, so the rate
 * written last stays. The instances in m_Materials are kept until OnDestroy.
 */
#include "game/chase/runtime/cChaseShadow.h"

#include "game/chase/runtime/ChaseShadowFollow.h"
#include "platform/runtime/ScriptClassBuilder.h"

// The rules are the ones mbChaseShadow follows (ChaseShadowFollow.h); this one runs them in Update.

void cChaseShadow::Start() {
    ChaseShadowFollow::TakeStartOffsetAndScale(*this);
    UpdateShadowRate();
}

void cChaseShadow::Update() {
    if (m_ReferObject == nullptr)
        return;
    ChaseShadowFollow::FollowWithOffsetAndScale(*this);
    UpdateShadowRate();
}

float cChaseShadow::ShadowRate(float h) const {
    return cChaseShadowRate::Rate(h, m_Ymin, m_Ymax, m_RateYmin, m_RateYmax, m_FadeSize);
}

void cChaseShadow::UpdateShadowRate() {
    ChaseShadowFollow::WriteRate(*this, m_Materials);
}

void cChaseShadow::OnDestroy() {
    m_Materials.DestroyAll(*this);
}

// m_Materials is not among the registered fields; it is runtime state that OnDestroy releases.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseShadow, "", "Tovrin1.dll") {
    klass.Fields<&cChaseShadow::m_ReferBase, &cChaseShadow::m_ReferObject, &cChaseShadow::m_PosReferObject,
                 &cChaseShadow::m_Ymin, &cChaseShadow::m_Ymax, &cChaseShadow::m_RateYmin, &cChaseShadow::m_RateYmax,
                 &cChaseShadow::m_FadeSize, &cChaseShadow::m_LockX, &cChaseShadow::m_LockY, &cChaseShadow::m_LockZ,
                 &cChaseShadow::m_LockPosX, &cChaseShadow::m_LockPosY, &cChaseShadow::m_LockPosZ,
                 &cChaseShadow::m_RateName, &cChaseShadow::m_OffsetPos, &cChaseShadow::m_UseScale,
                 &cChaseShadow::m_LocalScale, &cChaseShadow::m_Offset, &cChaseShadow::m_updatePos,
                 &cChaseShadow::m_posOfs>();
    klass.Method<&cChaseShadow::UpdateShadowRate>();
}
