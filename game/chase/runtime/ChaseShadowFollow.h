#pragma once

// The rules the chase's blob shadows share (cChaseShadow in Update, mbChaseShadow and mbChaseShadow2 in LateUpdate):
// the height rate, the followed rotation and position, and the material instances the rate is written into. The
// shadows keep the same public fields, so the rules take the behaviour itself. Included only by the shadows' sources.

#include "engine/script/Obj.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "game/chase/runtime/ChaseShadowMaterials.h"

namespace ChaseShadowFollow {

// The height of the casting object over its base (the base, else the caster's parent, else 0).
template <class S> float Height(S& s) {
    float baseY = 0;
    if (s.m_ReferBase != nullptr) {
        baseY = s.m_ReferBase->transform()->position().y;
    } else if (const Obj<TavroEngine::Transform> parent = s.m_ReferObject->transform()->parent(); parent != nullptr) {
        baseY = parent->position().y;
    }
    return s.m_ReferObject->transform()->position().y - baseY;
}

template <class S> void WriteRate(S& s, ChaseShadowMaterials& materials) {
    if (s.m_ReferObject == nullptr)
        return;
    materials.Write(s, s.m_RateName,
                    cChaseShadowRate::Rate(Height(s), s.m_Ymin, s.m_Ymax, s.m_RateYmin, s.m_RateYmax, s.m_FadeSize));
}

// The caster's local rotation with the locked axes at 0, unless all three are locked.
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

// Each unlocked axis takes the followed point plus `offset`; locked axes keep their value.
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

// Start of the shadows that keep their offset and scale: the offset from the followed point and the own scale.
template <class S> void TakeStartOffsetAndScale(S& s) {
    if (s.m_PosReferObject != nullptr)
        s.m_Offset = s.transform()->localPosition() - FollowedPoint(s);
    if (s.m_UseScale)
        s.m_LocalScale = s.transform()->localScale();
}

// One frame of those shadows: rotation, position with the start offset, scale with the caster.
template <class S> void FollowWithOffsetAndScale(S& s) {
    FollowRotation(s);
    FollowPosition(s, s.m_Offset);
    if (s.m_UseScale)
        s.transform()->set_localScale(
            TavroEngine::Vector3::Scale(s.m_ReferObject->transform()->localScale(), s.m_LocalScale));
}

} // namespace ChaseShadowFollow
