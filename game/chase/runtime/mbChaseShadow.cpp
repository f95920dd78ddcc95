#include "game/chase/runtime/mbChaseShadow.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

float cChaseShadowRate::Rate(float h, float ymin, float ymax, float rateYmin, float rateYmax, float fadeSize) {
    using TavroEngine::Mathf;
    if (ymin >= ymax)
        return rateYmin;
    if (h > ymax)
        return rateYmax;
    if (h >= ymin)
        return Mathf::Lerp(rateYmin, rateYmax, (h - ymin) / (ymax - ymin));
    if (h + fadeSize <= ymin)
        return 0;
    return Mathf::Lerp(0, rateYmin, h - ymin + fadeSize);
}

namespace {

// The height rate written into every renderer's own material below `self`.
template <class S> void WriteShadowRate(S& s) {
    if (s.m_ReferObject == nullptr)
        return;
    float baseY = 0;
    if (s.m_ReferBase != nullptr) {
        baseY = s.m_ReferBase->transform()->position().y;
    } else {
        const Obj<TavroEngine::Transform> parent = s.m_ReferObject->transform()->parent();
        if (parent != nullptr)
            baseY = parent->position().y;
    }
    const float h = s.m_ReferObject->transform()->position().y - baseY;
    const float rate = cChaseShadowRate::Rate(h, s.m_Ymin, s.m_Ymax, s.m_RateYmin, s.m_RateYmax, s.m_FadeSize);
    const auto renderers = s.template GetComponentsInChildren<TavroEngine::Renderer>();
    for (int32_t i = 0; i < renderers->Length(); ++i) {
        const Obj<TavroEngine::Material> material = (*renderers)[i]->material();
        if (material != nullptr)
            material->SetFloat(s.m_RateName, rate);
    }
}

// The reference's local rotation with the locked axes at 0, unless all three are locked.
template <class S> void FollowRotation(S& s) {
    if (s.m_LockX && s.m_LockY && s.m_LockZ)
        return;
    TavroEngine::Vector3 e = s.m_ReferObject->transform()->localRotation().eulerAngles();
    if (s.m_LockX)
        e.x = 0;
    if (s.m_LockY)
        e.y = 0;
    if (s.m_LockZ)
        e.z = 0;
    s.transform()->set_localRotation(TavroEngine::Quaternion::Euler(e));
}

// The position reference (with its offset in its own directions) in the own parent's frame.
template <class S> TavroEngine::Vector3 FollowedPoint(S& s) {
    const Obj<TavroEngine::Transform> refer = s.m_PosReferObject->transform();
    const TavroEngine::Vector3 world = refer->position() + refer->TransformDirection(s.m_OffsetPos);
    const Obj<TavroEngine::Transform> parent = s.transform()->parent();
    return parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

// Each unlocked axis takes p + offset; locked axes keep their value.
template <class S> void FollowPosition(S& s, const TavroEngine::Vector3& offset) {
    if ((s.m_LockPosX && s.m_LockPosY && s.m_LockPosZ) || s.m_PosReferObject == nullptr)
        return;
    const TavroEngine::Vector3 p = FollowedPoint(s);
    TavroEngine::Vector3 local = s.transform()->localPosition();
    if (!s.m_LockPosX)
        local.x = p.x + offset.x;
    if (!s.m_LockPosY)
        local.y = p.y + offset.y;
    if (!s.m_LockPosZ)
        local.z = p.z + offset.z;
    s.transform()->set_localPosition(local);
}

// The per-renderer copies the rate made would outlive the object otherwise.
void DestroyMaterialInstances(TavroEngine::Component& self) {
    const auto renderers = self.GetComponentsInChildren<TavroEngine::Renderer>(true);
    for (int32_t i = 0; i < renderers->Length(); ++i) {
        const auto materials = (*renderers)[i]->materials();
        if (materials == nullptr)
            continue;
        for (int32_t m = 0; m < materials->Length(); ++m)
            if ((*materials)[m] != nullptr)
                TavroEngine::Object::Destroy((*materials)[m]);
    }
}

} // namespace

void mbChaseShadow::UpdateShadowRate() {
    WriteShadowRate(*this);
}

void mbChaseShadow::Start() {
    if (m_PosReferObject != nullptr)
        m_Offset = transform()->localPosition() - FollowedPoint(*this);
    if (m_UseScale)
        m_LocalScale = transform()->localScale();
    UpdateShadowRate();
}

void mbChaseShadow::LateUpdate() {
    if (m_ReferObject == nullptr)
        return;
    FollowRotation(*this);
    FollowPosition(*this, m_Offset);
    if (m_UseScale) {
        const TavroEngine::Vector3 s = m_ReferObject->transform()->localScale();
        transform()->set_localScale(
            TavroEngine::Vector3(s.x * m_LocalScale.x, s.y * m_LocalScale.y, s.z * m_LocalScale.z));
    }
    UpdateShadowRate();
}

void mbChaseShadow::OnDestroy() {
    DestroyMaterialInstances(*this);
}

void mbChaseShadow2::UpdateShadowRate() {
    WriteShadowRate(*this);
}

void mbChaseShadow2::LateUpdate() {
    if (m_ReferObject == nullptr)
        return;
    FollowRotation(*this);
    FollowPosition(*this, TavroEngine::Vector3());
    if (m_Rot2Scale) {
        const float pitch = m_ReferObject->transform()->localRotation().eulerAngles().x;
        const float s = std::fabs(std::cos((90.0f - pitch) * 0.017453292f)) * m_Scale.y;
        transform()->set_localScale(TavroEngine::Vector3(m_Scale.x, m_Scale.x, std::max(m_Scale.x, s)));
    }
    UpdateShadowRate();
}

void mbChaseShadow2::OnDestroy() {
    DestroyMaterialInstances(*this);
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
