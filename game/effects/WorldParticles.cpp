/*
 * Works out how far an effect or its followed object moved and writes the result into live
 * particles, using the sequence GetParticles, edit, SetParticles. In the offset class a coroutine
 * started by Start leaves the displacement in toOther_s, and Update turns it into a velocity. In
 * the following class SetParentObject or Start records a base position, and Update adds the
 * movement since then. The marker class keeps a peak count across frames to choose a marker for
 * each particle.
 */
#include "game/effects/WorldParticles.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using TavroEngine::GameObject;
using TavroEngine::ParticleSystem;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Particles = System::Array<ParticleSystem::Particle>;

// ---- Eff_ParticleWorldOffset

TAVRO_REGISTER_SCRIPT_CLASS(Eff_ParticleWorldOffset, "", "Tovrin1.dll") {
    klass.Fields<&Eff_ParticleWorldOffset::m_refer_pos, &Eff_ParticleWorldOffset::m_control>();
    klass.Method<&Eff_ParticleWorldOffset::distance>();
    klass.Method<&Eff_ParticleWorldOffset::distance_player_local>();
}

void Eff_ParticleWorldOffset::Start() {
    // A null name is not looked up. An unset name and one that finds nothing both fall back to the
    // effect's own movement.
    obj = m_refer_pos.IsNull() ? nullptr : GameObject::Find(m_refer_pos);
    if (obj == nullptr)
        StartCoroutine<&Eff_ParticleWorldOffset::distance>();
    else
        StartCoroutine<&Eff_ParticleWorldOffset::distance_player_local>();
}

// The result points backwards, old position minus new: moving from x = 2 to x = 5 gives -3, which
// Update multiplies by m_control (120 by default) to get a velocity of -360.
IEnumerator Eff_ParticleWorldOffset::distance() {
    for (bool first = true;; first = false) {
        if (!first)
            toOther_a = toOther;
        toOther = transform()->position();
        toOther_s = toOther_a - toOther;
        co_yield nullptr;
    }
}

// Compares offsets from the reference object instead of positions, so when both move by the same
// amount the displacement is zero.
IEnumerator Eff_ParticleWorldOffset::distance_player_local() {
    for (bool first = true;; first = false) {
        if (!first)
            toOther_a = toOther_s_m;
        toOther = transform()->position();
        // Once the reference object is gone, its last known position stays in use.
        toOther_p = obj != nullptr ? obj->transform()->position() : toOther_p;
        toOther_s_m = toOther - toOther_p;
        toOther_s = toOther_a - toOther_s_m;
        co_yield nullptr;
    }
}

void Eff_ParticleWorldOffset::Update() {
    if (const Obj<ParticleSystem> ps = GetComponent<ParticleSystem>(); ps != nullptr) {
        // The extra element keeps the array from being empty when there are no particles; the loop
        // and SetParticles use the returned count n, not the array length.
        const Ref<Particles> live = MakeRef<Particles>(ps->particleCount() + 1);
        const int32_t n = ps->GetParticles(live);
        for (int32_t i = 0; i < n; ++i)
            (*live)[i].set_velocity(toOther_s * m_control);
        ps->SetParticles(live, n);
    }
    // Cancels on every frame any rotation the effect was given or takes from its parent.
    transform()->set_eulerAngles(Vector3::zero());
}

// ---- Eff_ParticleWorld_FollowingObject

TAVRO_REGISTER_SCRIPT_CLASS(Eff_ParticleWorld_FollowingObject, "", "Tovrin1.dll") {
    klass.Fields<&Eff_ParticleWorld_FollowingObject::m_parentObj,
                 &Eff_ParticleWorld_FollowingObject::m_particleSystems>();
    klass.Method<&Eff_ParticleWorld_FollowingObject::SetParentObject>();
}

void Eff_ParticleWorld_FollowingObject::SetParentObject(const Obj<GameObject>& obj) {
    m_parentObj = obj;
    // Object and base position change together; with the old base, the next Update would shift the
    // particles by the distance between the two objects.
    m_beforeParentPosition = obj != nullptr ? obj->transform()->position() : Vector3::zero();
}

// The buffer grows but does not shrink, and old contents are dropped, so callers must fill it
// after this call. A request for 40 keeps a buffer of 50.
void Eff_ParticleWorld_FollowingObject::setArrayLength(int32_t length) {
    if (m_particles != nullptr && m_particles->Length() >= length)
        return;
    m_particles = MakeRef<Particles>(length);
    ++m_Extensions;
    Logger::info("Eff_ParticleWorld_FllowingObject : Array Length Extend");
}

void Eff_ParticleWorld_FollowingObject::setParticlePosition(const Obj<ParticleSystem>& particleSystem,
                                                            const Vector3& delt) {
    if (particleSystem == nullptr)
        return;
    const int32_t n = particleSystem->particleCount();
    setArrayLength(n);
    particleSystem->GetParticles(m_particles);
    for (int32_t i = 0; i < n; ++i)
        (*m_particles)[i].set_position((*m_particles)[i].position() + delt);
    // The shared buffer can be longer than this system's count, so n marks where its own particles
    // end.
    particleSystem->SetParticles(m_particles, n);
}

void Eff_ParticleWorld_FollowingObject::Start() {
    if (m_parentObj == nullptr && transform()->parent() != nullptr)
        m_parentObj = transform()->parent()->gameObject();
    m_beforeParentPosition = m_parentObj != nullptr ? m_parentObj->transform()->position() : Vector3::zero();
    setArrayLength(50);
    // Cleared after the first allocation, so that the count covers later growth alone.
    m_Extensions = 0;
}

void Eff_ParticleWorld_FollowingObject::Update() {
    if (m_parentObj == nullptr)
        return;
    const Vector3 p = m_parentObj->transform()->position();
    const Vector3 delt = p - m_beforeParentPosition;
    const Obj<ParticleSystem> own = GetComponent<ParticleSystem>();
    setParticlePosition(own, delt);
    if (m_particleSystems != nullptr)
        for (const Obj<ParticleSystem>& ps : *m_particleSystems)
            if (ps != nullptr && ps != own)
                setParticlePosition(ps, delt);
    m_beforeParentPosition = p;
}

// ---- Eff_Particle_Pos

TAVRO_REGISTER_SCRIPT_CLASS(Eff_Particle_Pos, "", "Tovrin1.dll") {
    klass
        .Fields<&Eff_Particle_Pos::m_obj, &Eff_Particle_Pos::m_fade, &Eff_Particle_Pos::test1, &Eff_Particle_Pos::test2,
                &Eff_Particle_Pos::test3, &Eff_Particle_Pos::test4, &Eff_Particle_Pos::test5, &Eff_Particle_Pos::test6,
                &Eff_Particle_Pos::test7, &Eff_Particle_Pos::test8, &Eff_Particle_Pos::test9, &Eff_Particle_Pos::test10,
                &Eff_Particle_Pos::test11, &Eff_Particle_Pos::test12, &Eff_Particle_Pos::maxScale>();
}

void Eff_Particle_Pos::Start() {
    const Vector3 s = transform()->lossyScale();
    maxScale = std::max(s.x, std::max(s.y, s.z));
    if (!m_fade)
        return;
    if (const Obj<ParticleSystem> ps = GetComponent<ParticleSystem>(); ps != nullptr) {
        m_Collor = ps->startColor();
        m_pL = 1 / ps->duration();
    }
}

void Eff_Particle_Pos::Update() {
    const Obj<ParticleSystem> ps = GetComponent<ParticleSystem>();
    if (ps == nullptr)
        return;
    const Ref<Particles> live = MakeRef<Particles>(ps->particleCount());
    const int32_t n = ps->GetParticles(live);
    // c holds the highest count seen since the system was last empty, so c >= n whenever the loop
    // below runs.
    if (c < n)
        c = n;
    else if (n < 1)
        c = 0;
    const float turns[12] = {test1, test2, test3, test4, test5, test6, test7, test8, test9, test10, test11, test12};
    const int32_t markers = m_obj != nullptr ? m_obj->Length() : 0;
    for (int32_t i = 0; i < n; ++i) {
        // A particle whose marker is missing keeps its own position.
        const int32_t m = MarkerOf(c, n, i);
        if (m < markers && (*m_obj)[m] != nullptr)
            (*live)[i].set_position((*m_obj)[m]->localPosition() * maxScale);
        // Particle 6 takes test1 and particle 17 takes test12.
        if (i >= 6 && i <= 17)
            (*live)[i].set_rotation(turns[i - 6]);
    }
    ps->SetParticles(live, n);
    if (m_fade) {
        // m_pL is one over the duration: with 4 seconds, time falls from 1 to 0.75 after one
        // second. The colour saved in Start is scaled, so the fade does not compound.
        time -= TavroEngine::Time::deltaTime() * m_pL;
        ps->set_startColor(m_Collor * time);
    }
}
