/*
 * Spawns, triggers and adjusts particle effects through four behaviours that share no state with
 * one another. The first walks its list at start and sends the flagged entries through the same
 * index-based spawn that outside callers use. The second waits for its switch and then fires a
 * single time. The third copies live particles into a buffer in LateUpdate, rewrites the youngest
 * and hands them back. The fourth records start values in Start and multiplies those records in
 * each Update, so Start must have run first.
 */
#include "game/effects/ParticlePlayback.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::ParticleSystem;
using TavroEngine::Quaternion;
using TavroEngine::Transform;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(cEff_DemoAnimEffect, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cEff_DemoAnimEffect::m_effectObject, &cEff_DemoAnimEffect::m_position,
                 &cEff_DemoAnimEffect::m_rotation, &cEff_DemoAnimEffect::m_justStart>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_DemoAnimEffect, "", "Tovrin1.dll") {
    klass.Fields<&Eff_DemoAnimEffect::m_particle>();
    klass.Method<&Eff_DemoAnimEffect::ParticlePlay>();
}

void Eff_DemoAnimEffect::Start() {
    if (m_particle == nullptr)
        return;
    for (int32_t i = 0; i < m_particle->Length(); ++i)
        if ((*m_particle)[i] != nullptr && (*m_particle)[i]->m_justStart)
            ParticlePlay(i);
}

// The range check lives here because an ID can come from outside as well as from Start: with 3
// entries, IDs 0 to 2 spawn and any other value is ignored.
void Eff_DemoAnimEffect::ParticlePlay(int32_t ID) {
    if (m_particle == nullptr || ID < 0 || ID >= m_particle->Length())
        return;
    const Ref<cEff_DemoAnimEffect>& entry = (*m_particle)[ID];
    if (entry == nullptr || entry->m_effectObject == nullptr)
        return;
    const Obj<Transform> self = transform();
    const Obj<GameObject> made =
        TavroEngine::Object::Instantiate(entry->m_effectObject, self->position(), self->rotation());
    if (made == nullptr)
        return;
    const Obj<Transform> t = made->transform();
    // Parenting comes before the offsets, so m_position and m_rotation are added in this object's
    // local space rather than in world space.
    t->set_parent(self);
    t->set_localPosition(t->localPosition() + entry->m_position);
    t->set_localEulerAngles(t->localEulerAngles() + entry->m_rotation);
    t->set_localScale(self->lossyScale());
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_ParticleSystemPlay, "", "Tovrin1.dll") {
    klass.Fields<&Eff_ParticleSystemPlay::m_on>();
}

// One shot: m_b is cleared even when no particle system was found, so one added later is not
// played, and switching m_on off and on again does not replay.
void Eff_ParticleSystemPlay::Update() {
    if (!m_on || !m_b)
        return;
    if (const Obj<ParticleSystem> ps = GetComponent<ParticleSystem>(); ps != nullptr)
        ps->Play();
    m_b = false;
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_ParticleSystem_Thunder, "", "Tovrin1.dll") {
    klass.Fields<&Eff_ParticleSystem_Thunder::m_parentObj>();
    klass.Method<&Eff_ParticleSystem_Thunder::SetParentObject>();
}

// An assigned m_parentObj wins over the transform's parent. For a root object with none assigned
// it stays null, and LateUpdate does nothing until SetParentObject supplies one.
void Eff_ParticleSystem_Thunder::Start() {
    if (m_parentObj == nullptr && transform()->parent() != nullptr)
        m_parentObj = transform()->parent()->gameObject();
    m_beforeParentDegreeY = m_parentObj != nullptr ? m_parentObj->transform()->eulerAngles().y : 0.0f;
    m_particles = MakeRef<System::Array<ParticleSystem::Particle>>(50);
}

void Eff_ParticleSystem_Thunder::LateUpdate() {
    if (m_parentObj == nullptr)
        return;
    const float yaw = m_parentObj->transform()->eulerAngles().y;
    const Obj<ParticleSystem> ps = GetComponent<ParticleSystem>();
    if (ps != nullptr) {
        const int32_t n = ps->particleCount();
        // The buffer only grows. With 50 slots and 60 live particles it becomes 60, and a later
        // frame with 55 reuses it. The old contents can be dropped because GetParticles refills it
        // next.
        if (m_particles == nullptr || m_particles->Length() < n) {
            m_particles = MakeRef<System::Array<ParticleSystem::Particle>>(n);
            ++m_Extensions;
            Logger::info("Eff_ParticleSystem_Thunder : Array Length Extend");
        }
        ps->GetParticles(m_particles);
        // Lifetime counts down, so a new particle is one still close to INIT_LIFE_TIME. With a
        // 0.02 s frame the limit is 1.5 - 0.03 = 1.47: a particle at 1.48 is turned, one at 1.46
        // keeps its rotation.
        const float young = INIT_LIFE_TIME - 1.5f * TavroEngine::Time::deltaTime();
        const Quaternion qY = Quaternion::AngleAxis(-90, Vector3::up());
        for (int32_t i = 0; i < n; ++i) {
            ParticleSystem::Particle& p = (*m_particles)[i];
            if (!(p.lifetime() > young))
                continue;
            const float r = TavroEngine::Random::Range(0.0f, 360.0f) * 0.017453292f;
            // Sine and cosine of the same r give a unit quaternion about x that rolls by twice r,
            // so r = 45 degrees means a 90 degree roll.
            const Quaternion qX(std::sin(r), 0, 0, std::cos(r));
            float angle = 0;
            Vector3 axis;
            (qY * qX).ToAngleAxis(angle, axis);
            p.set_rotation(angle);
            p.set_axisOfRotation(axis);
        }
        // Passing n keeps stale slots beyond the live particles from being written back.
        ps->SetParticles(m_particles, n);
    }
    m_beforeParentDegreeY = yaw;
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_MolotovCocktailControl, "", "Tovrin1.dll") {
    klass.Fields<&Eff_MolotovCocktailControl::m_particle, &Eff_MolotovCocktailControl::m_animator,
                 &Eff_MolotovCocktailControl::m_angle, &Eff_MolotovCocktailControl::m_pLife,
                 &Eff_MolotovCocktailControl::m_Control>();
}

// The three vectors are index-aligned with m_particle. A null entry keeps its slot, with a null
// renderer and zero values, so later indices do not shift.
void Eff_MolotovCocktailControl::Start() {
    const size_t n = m_particle != nullptr ? size_t(m_particle->Length()) : 0;
    pr.assign(n, nullptr);
    m_pl.assign(n, 0);
    m_ls.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const Obj<ParticleSystem>& ps = (*m_particle)[int32_t(i)];
        if (ps == nullptr)
            continue;
        pr[i] = ps->GetComponent<TavroEngine::ParticleSystemRenderer>();
        m_pl[i] = ps->startLifetime();
        m_ls[i] = pr[i] != nullptr ? pr[i]->lengthScale() : 0.0f;
    }
}

void Eff_MolotovCocktailControl::Update() {
    if (m_animator != nullptr)
        m_animator->SetFloat(System::String(u"angle"), m_angle);
    // The list may have been replaced since Start: only the entries both lists hold are driven.
    const size_t n = m_particle != nullptr ? std::min(pr.size(), size_t(m_particle->Length())) : 0;
    if (n != pr.size() && !m_ListChangedLogged) {
        m_ListChangedLogged = true;
        Logger::error("Eff_MolotovCocktailControl: m_particle changed after Start; " + std::to_string(n) + " of " +
                      std::to_string(pr.size()) + " systems driven");
    }
    for (size_t i = 0; i < n; ++i) {
        const Obj<ParticleSystem>& ps = (*m_particle)[int32_t(i)];
        if (ps == nullptr)
            continue;
        // Multiplying the recorded value, not the current one, keeps the factor from compounding:
        // a 2 s start lifetime with m_pLife 0.5 stays at 1 s every frame.
        ps->set_startLifetime(m_pLife * m_pl[i]);
        // The clamp means the stretch never exceeds its recorded size for a positive length scale:
        // m_pLife 1 and m_Control 0.25 give a quarter of it, m_pLife 8 gives all of it.
        if (pr[i] != nullptr)
            if (const Obj<TavroEngine::ParticleSystemRenderer> r =
                    ps->GetComponent<TavroEngine::ParticleSystemRenderer>();
                r != nullptr)
                r->set_lengthScale(std::clamp(m_pLife * m_Control, 0.0f, 1.0f) * m_ls[i]);
    }
}
