#include "game/chase/runtime/cChaseShadow.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Vector3;

Vector3 cChaseShadow::FollowedPoint() {
    const Obj<TavroEngine::Transform> t = m_PosReferObject->transform();
    return t->position() + t->TransformDirection(m_OffsetPos);
}

Vector3 cChaseShadow::InParentSpace(const Vector3& world) {
    const Obj<TavroEngine::Transform> parent = transform()->parent();
    return parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

void cChaseShadow::Start() {
    if (m_PosReferObject != nullptr)
        m_Offset = transform()->localPosition() - InParentSpace(FollowedPoint());
    if (m_UseScale)
        m_LocalScale = transform()->localScale();
    UpdateShadowRate();
}

void cChaseShadow::Update() {
    if (m_ReferObject == nullptr)
        return;
    const Obj<TavroEngine::Transform> self = transform();
    const Obj<TavroEngine::Transform> refer = m_ReferObject->transform();
    if (!(m_LockX && m_LockY && m_LockZ)) {
        const Vector3 e = refer->localRotation().eulerAngles();
        self->set_localRotation(
            TavroEngine::Quaternion::Euler(m_LockX ? 0.0f : e.x, m_LockY ? 0.0f : e.y, m_LockZ ? 0.0f : e.z));
    }
    if (!(m_LockPosX && m_LockPosY && m_LockPosZ) && m_PosReferObject != nullptr) {
        const Vector3 q = InParentSpace(FollowedPoint());
        Vector3 local = self->localPosition();
        if (!m_LockPosX)
            local.x = q.x + m_Offset.x;
        if (!m_LockPosY)
            local.y = q.y + m_Offset.y;
        if (!m_LockPosZ)
            local.z = q.z + m_Offset.z;
        self->set_localPosition(local);
    }
    if (m_UseScale)
        self->set_localScale(Vector3::Scale(refer->localScale(), m_LocalScale));
    UpdateShadowRate();
}

float cChaseShadow::ShadowRate(float h) const {
    if (m_Ymax <= m_Ymin)
        return m_RateYmin;
    if (h > m_Ymax)
        return m_RateYmax;
    if (h >= m_Ymin)
        return TavroEngine::Mathf::Lerp(m_RateYmin, m_RateYmax, (h - m_Ymin) / (m_Ymax - m_Ymin));
    if (h + m_FadeSize <= m_Ymin)
        return 0;
    // The fade parameter is the depth into the band, not divided by its size; Lerp clamps it.
    return TavroEngine::Mathf::Lerp(0, m_RateYmin, h - m_Ymin + m_FadeSize);
}

void cChaseShadow::UpdateShadowRate() {
    if (m_ReferObject == nullptr)
        return;
    const Obj<TavroEngine::Transform> refer = m_ReferObject->transform();
    float floor = 0;
    if (m_ReferBase != nullptr)
        floor = m_ReferBase->transform()->position().y;
    else if (const Obj<TavroEngine::Transform> parent = refer->parent(); parent != nullptr)
        floor = parent->position().y;
    const float rate = ShadowRate(refer->position().y - floor);
    const auto renderers = gameObject()->GetComponentsInChildren<TavroEngine::Renderer>();
    for (const Obj<TavroEngine::Renderer>& renderer : *renderers)
        renderer->material()->SetFloat(m_RateName, rate);
}

void cChaseShadow::OnDestroy() {
    const auto renderers = gameObject()->GetComponentsInChildren<TavroEngine::Renderer>(true);
    for (const Obj<TavroEngine::Renderer>& renderer : *renderers) {
        const auto materials = renderer->materials();
        for (const Obj<TavroEngine::Material>& material : *materials)
            if (material != nullptr)
                TavroEngine::Object::Destroy(material);
    }
}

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
