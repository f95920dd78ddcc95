/*
 * Pushes an object along m_Direction while a probe point overlaps the boss's colliders, then eases
 * it back. The whole state is one length, m_StretchLength: CheckTargets and UpdateObj lengthen it,
 * Probe and Place turn it into positions, and LateUpdate decides between pushing, waiting and
 * recovering. Arm must follow each push, because it sets the delay and the length and time from
 * which the recovery is computed.
 */
#include "game/chase/runtime/mbChasePrevent.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <initializer_list>

namespace {

Obj<TavroEngine::GameObject> PreventFrame(const char* name, const Obj<TavroEngine::Transform>& parent,
                                          const TavroEngine::Vector3& position) {
    const Obj<TavroEngine::GameObject> frame = TavroEngine::GameObject::Create(System::String::FromUTF8(name));
    const Obj<TavroEngine::Transform> t = frame->transform();
    // Parenting comes first, so that the scale, rotation and position written next are relative to
    // the new parent.
    t->set_parent(parent);
    t->set_localScale(TavroEngine::Vector3(1, 1, 1));
    t->set_localRotation(TavroEngine::Quaternion::identity());
    t->set_localPosition(position);
    return frame;
}

} // namespace

void mbChasePrevent::Start() {
    m_MakeMapObject = cMakeMap::get_MapRoot();
    if (m_MakeMapObject != nullptr) {
        m_MakeMap = m_MakeMapObject->GetComponentInChildren<cMakeMap>();
        if (m_MakeMap != nullptr) {
            // Without a boss m_Targets stays null, which makes LateUpdate return before it creates
            // the frames.
            const Obj<TavroEngine::GameObject> boss = m_MakeMap->GetBossObj();
            if (boss != nullptr)
                m_Targets = MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(
                    std::initializer_list<Obj<TavroEngine::GameObject>>{boss});
        }
    }
    // The rest position is taken before any push has moved the object; DummyCamera0 is later
    // placed on it.
    m_Center = transform()->localPosition();
}

TavroEngine::Vector3 mbChasePrevent::Probe() {
    // DummyCamera1 sits at m_CollisionCenter inside DummyCamera0, so the probe has the same push
    // as the object but starts from that offset.
    return m_DummyCamera1->transform()->TransformPoint(m_Direction * m_StretchLength);
}

void mbChasePrevent::Place() {
    // DummyCamera2 converts the push from the rest frame to a world position. With the default
    // m_Direction and a length of 2 its local position is (0, 1.4142, 1.4142); a length of 0 gives
    // the rest position.
    m_DummyCamera2->transform()->set_localPosition(m_Direction * m_StretchLength);
    transform()->set_position(m_DummyCamera2->transform()->position());
}

void mbChasePrevent::Arm(float length) {
    m_DelayCount = m_Delay;
    m_MaxLength = length;
    // Recovery time grows with the push: a length of 3 at m_RecoverSpeed 1.5 takes 2 seconds. The
    // speed must not be 0.
    m_MaxTime = m_MaxTimeCount = length / m_RecoverSpeed;
}

void mbChasePrevent::LateUpdate() {
    if (m_Targets == nullptr)
        return;
    // The missing DummyCamera1 marks the first run. The frames must exist before CheckTargets,
    // since Probe uses DummyCamera1.
    if (m_DummyCamera1 == nullptr) {
        const Obj<TavroEngine::Transform> self = transform();
        m_DummyCamera0 = PreventFrame("DummyCamera0", self->parent(), m_Center);
        m_DummyCamera0->transform()->set_localScale(self->localScale());
        m_DummyCamera0->transform()->set_localRotation(self->localRotation());
        m_DummyCamera1 = PreventFrame("DummyCamera1", m_DummyCamera0->transform(), m_CollisionCenter);
        m_DummyCamera2 = PreventFrame("DummyCamera2", m_DummyCamera0->transform(), TavroEngine::Vector3());
    }
    // Kept because CheckTargets changes m_StretchLength; the recovery below needs the length at
    // which the object now stands.
    const float saved = m_StretchLength;
    CheckTargets();
    if (m_HitCount >= 1) {
        // The second pass starts from the pushed length, so a collider that the first push led
        // into also adds its share before the object is placed.
        CheckTargets();
        Place();
        Arm(m_StretchLength);
        return;
    }
    if (m_DelayCount > 0) {
        // The frame that brings the delay to 0 still returns, so recovery starts one frame later.
        m_DelayCount = TavroEngine::Mathf::Max(m_DelayCount - TavroEngine::Time::deltaTime(), 0.0f);
        return;
    }
    if (saved <= 0)
        return;
    m_MaxTimeCount -= TavroEngine::Time::deltaTime();
    float length = 0;
    if (m_MaxTimeCount < 0) {
        m_MaxTimeCount = 0;
    } else {
        const auto ease = cChaseInterpolate::EaseFunction(m_RecoverEase);
        // The ease gets the start length, a change of minus that length and the elapsed share of
        // the time. With m_MaxTime 2 and m_MaxTimeCount 1.5 the share is 0.25.
        length = ease(m_MaxLength, -m_MaxLength, (m_MaxTime - m_MaxTimeCount) / m_MaxTime, 1);
    }
    m_StretchLength = length;
    CheckTargets();
    if (m_HitCount >= 1) {
        // The shorter length would collide: hold at the last safe one and wait again.
        m_StretchLength = saved;
        // The delay starts over and the next easing begins from the held length. Place isn't
        // needed, because the object hasn't been moved in this frame.
        Arm(saved);
        return;
    }
    m_StretchLength = TavroEngine::Mathf::Max(m_StretchLength, 0.0f);
    Place();
}

void mbChasePrevent::CheckTargets() {
    // The count covers one pass only, so LateUpdate can read it directly after each call.
    m_HitCount = 0;
    if (m_Targets == nullptr)
        return;
    for (const Obj<TavroEngine::GameObject>& target : *m_Targets) {
        if (target == nullptr)
            continue;
        const auto collisions = target->GetComponentsInChildren<cChaseCollision>();
        for (int32_t i = 0; i < collisions->Length(); ++i) {
            const Obj<TavroEngine::GameObject> obj = (*collisions)[i]->gameObject();
            if (obj->layer() == cMakeMap::LAYER_HIT_ENEMY)
                UpdateObj(obj);
        }
    }
}

void mbChasePrevent::UpdateObj(const Obj<TavroEngine::GameObject>& obj) {
    using TavroEngine::Vector3;
    const Obj<TavroEngine::Transform> t = obj->transform();
    Vector3 probe = Probe();
    const auto spheres = obj->GetComponents<TavroEngine::SphereCollider>();
    for (int32_t i = 0; i < spheres->Length(); ++i) {
        const Obj<TavroEngine::SphereCollider> sphere = (*spheres)[i];
        if (!sphere->enabled())
            continue;
        const Vector3 centre = t->TransformPoint(sphere->center());
        // Both radii are added so that the probe can be tested as a point. With scale 2, radius
        // 1.5 and m_Radius 1 the reach is 4; a distance of 3.5 then lengthens the push by 0.5.
        const float reach = t->lossyScale().x * sphere->radius() + m_Radius;
        const float d = Vector3::Distance(probe, centre);
        if (d < reach) {
            m_StretchLength += reach - d;
            // The probe depends on m_StretchLength, so it is taken again and the next collider is
            // tested against the pushed position.
            probe = Probe();
            ++m_HitCount;
        }
    }
    const auto capsules = obj->GetComponents<TavroEngine::CapsuleCollider>();
    for (int32_t i = 0; i < capsules->Length(); ++i) {
        const Obj<TavroEngine::CapsuleCollider> capsule = (*capsules)[i];
        if (!capsule->enabled())
            continue;
        const int32_t dir = capsule->direction();
        const Vector3 axis = dir == 0 ? Vector3::right() : dir == 1 ? Vector3::up() : Vector3::forward();
        // Distance from the centre to the centre of each round cap: height 4 and radius 1 give 1,
        // so the inner segment is 2 long.
        const float half = capsule->height() * 0.5f - capsule->radius();
        const Vector3 p0 = t->TransformPoint(capsule->center() - axis * half);
        const Vector3 p1 = t->TransformPoint(capsule->center() + axis * half);
        const Vector3 seg = p1 - p0;
        const float len = seg.magnitude();
        // A capsule without a segment is a sphere at its centre.
        const float along = len > 0 ? Vector3::Dot(probe - p0, seg * (1.0f / len)) / len : 0.0f;
        // The clamp keeps the nearest point on the segment. A probe projected 3 along a segment of
        // length 2 gives 1.5, which becomes 1 and selects p1.
        const Vector3 nearest = Vector3::Lerp(p0, p1, TavroEngine::Mathf::Clamp01(along));
        const float reach = t->lossyScale().x * capsule->radius() + m_Radius;
        const float d = Vector3::Distance(probe, nearest);
        if (d < reach) {
            // Capsules push by one and a half times the overlap, so an overlap of 0.4 adds 0.6,
            // where a sphere would add 0.4.
            m_StretchLength += (reach - d) * 1.5f;
            probe = Probe();
            ++m_HitCount;
        }
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChasePrevent, "", "Tovrin1.dll") {
    klass.Fields<&mbChasePrevent::m_MakeMapObject, &mbChasePrevent::m_MakeMap, &mbChasePrevent::m_CollisionCenter,
                 &mbChasePrevent::m_Radius, &mbChasePrevent::m_Targets, &mbChasePrevent::m_Direction,
                 &mbChasePrevent::m_Center, &mbChasePrevent::m_StretchLength, &mbChasePrevent::m_Delay,
                 &mbChasePrevent::m_DelayCount, &mbChasePrevent::m_RecoverSpeed, &mbChasePrevent::m_RecoverEase,
                 &mbChasePrevent::m_HitCount, &mbChasePrevent::m_DummyCamera0, &mbChasePrevent::m_DummyCamera1,
                 &mbChasePrevent::m_DummyCamera2, &mbChasePrevent::m_MaxLength, &mbChasePrevent::m_MaxTime,
                 &mbChasePrevent::m_MaxTimeCount>();
}
