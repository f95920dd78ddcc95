/*
 * Drives an effect's fade from a per-frame clock stepper. Start copies the time settings into the
 * stepper and turns each colour change into a rate per second, so Update only multiplies rates by
 * elapsed tint time. The stop flag, set from outside or by the automatic stop, selects between
 * fading in and fading out. Light mode bypasses the stepper and uses its own lifetime clock. Start
 * must run before Update, because it sizes the tables that Update indexes.
 */
#include "game/debug/Eff_EnemyEffFade_test00.h"

#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Time.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::ParticleSystem;

float cEffFadeTimes::stepMesh(float dt, bool stop) {
    // The test also keeps a zero fadeIn out of the division. With fadeIn 0.5, a clock at 0.1 gives
    // the factor 0.2.
    if (inTime < fadeIn && !stop) {
        inTime += dt;
        size = std::clamp(inTime * (1 / fadeIn), 0.0f, 1.0f);
        return size;
    }
    if (outTime < fadeOut && stop) {
        if (signOn) {
            tintTime += dt;
            // The fade-out clock waits until the tint clock has passed the change time plus the
            // hold. With the defaults that is 0.7 + 0.7 = 1.4 seconds, during which outTime stays
            // 0 and the answer stays 1.
            if (tintTime >= signChange + signHold())
                outTime += dt;
        } else {
            outTime += dt;
        }
        size = std::clamp(outTime * (1 / fadeOut), 0.0f, 1.0f);
        return 1 - size;
    }
    // The clock in question has run out and `size` keeps its last value: after a full fade-in the
    // answer stays 1, after a full fade-out it stays 0.
    return stop ? 1 - size : size;
}

bool cEffFadeTimes::stepParticle(float dt) {
    // Without a sign colour there is nothing to wait for, so emission goes off in the first
    // stopped frame.
    if (!signOn)
        return true;
    if (particleTint < signHold())
        particleTint += dt;
    // At or past the tint's length: a clock that lands exactly on it (and so stops counting) still stops the
    // emission, which "past" alone would never do.
    return particleTint >= signHold();
}

namespace {

// A null array counts as empty, so loops over it need no check of their own.
template <class T> int32_t Count(const Ref<System::Array<T>>& a) {
    return a != nullptr ? a->Length() : 0;
}

// Null when the object or its renderer is missing, which lets the caller skip a mesh with a single
// test.
Obj<TavroEngine::Material> MaterialOf(const Obj<GameObject>& obj) {
    if (obj == nullptr)
        return nullptr;
    const Obj<TavroEngine::Renderer> r = obj->GetComponent<TavroEngine::Renderer>();
    return r != nullptr ? r->material() : Obj<TavroEngine::Material>();
}

} // namespace

void Eff_EnemyEffFade_test00::Start() {
    // The stepper works on copies: changing these settings after Start does not alter the running
    // fade times.
    m_times.fadeIn = m_mesh_fade_in_time;
    m_times.fadeOut = m_mesh_fade_out_time;
    m_times.signChange = m_sign_change_time;
    m_times.signWeight = m_sign_change_Weight;
    m_times.signOn = m_sign_color_on;
    const float change = 1 / m_sign_change_time;
    const int32_t n = Count(m_eff_particle_obj);
    // The tables are sized by the particle objects, and the same index also pairs each of them
    // with its lifetime object.
    m_particles.assign(size_t(n), nullptr);
    m_psColor.assign(size_t(n), Color(1, 1, 1, 1));
    m_PCC_Color.assign(size_t(n), Color(0, 0, 0, 0));
    for (int32_t i = 0; i < n; ++i) {
        if (m_lightEff && i < Count(m_eff_lifet_obj) && (*m_eff_lifet_obj)[i] != nullptr) {
            if (const Obj<ParticleSystem> ps = (*m_eff_lifet_obj)[i]->GetComponent<ParticleSystem>(); ps != nullptr) {
                m_particles[size_t(i)] = ps;
                // One lifetime serves the whole effect: the last particle system found sets it.
                m_lifetime = ps->startLifetime();
                ps->Play();
                ps->Clear();
            }
        }
        if (m_sign_color_on && (*m_eff_particle_obj)[i] != nullptr)
            if (const Obj<ParticleSystem> ps = (*m_eff_particle_obj)[i]->GetComponent<ParticleSystem>();
                ps != nullptr) {
                m_psColor[size_t(i)] = ps->startColor();
                // Colour change per second: from white to the sign colour (1, 0, 0, 1) in 0.7
                // seconds, green and blue each change by about -1.43 per second.
                m_PCC_Color[size_t(i)] = (m_sign_color - m_psColor[size_t(i)]) * change;
            }
    }
    const int32_t meshes = Count(m_eff_mesh_objs);
    m_CC_Color.assign(size_t(meshes), Color(0, 0, 0, 0));
    for (int32_t m = 0; m < meshes; ++m) {
        m_CC_Color[size_t(m)] = (m_sign_color - (*m_eff_mesh_objs)[m].m_fade_in_color) * change;
    }
}

void Eff_EnemyEffFade_test00::Update() {
    if (m_eff_particle_obj == nullptr && m_eff_mesh_objs == nullptr)
        return;
    const float dt = TavroEngine::Time::deltaTime();
    // Zero or less means no automatic stop. Past the time the flag is set again each frame, so
    // clearing it from outside does not last.
    if (m_EffAutoStopTime > 0) {
        m_AS_Time += dt;
        if (m_AS_Time >= m_EffAutoStopTime)
            m_EffStop = true;
    }
    if (m_EffStop && !m_lightEff)
        for (int32_t i = 0; i < Count(m_eff_particle_obj); ++i) {
            const Obj<GameObject> obj = (*m_eff_particle_obj)[i];
            const Obj<ParticleSystem> ps = obj != nullptr ? obj->GetComponent<ParticleSystem>() : nullptr;
            // Stepped before the null check, so an entry without a particle system still advances
            // the clock that all entries share.
            const bool off = m_times.stepParticle(dt);
            if (ps == nullptr)
                continue;
            if (m_sign_color_on)
                ps->set_startColor(m_psColor[size_t(i)] + m_PCC_Color[size_t(i)] * m_times.particleTint);
            if (off)
                ps->set_enableEmission(false);
        }
    if (Count(m_eff_mesh_objs) > 0 && !m_lightEff) {
        // Stepped once per frame, outside the loop, so the number of meshes does not change the
        // fade's speed.
        const float alpha = m_times.stepMesh(dt, m_EffStop);
        for (int32_t m = 0; m < Count(m_eff_mesh_objs); ++m) {
            const Obj<TavroEngine::Material> mat = MaterialOf((*m_eff_mesh_objs)[m].m_eff_mesh_obj);
            if (mat == nullptr)
                continue;
            const Color in = (*m_eff_mesh_objs)[m].m_fade_in_color;
            // The factor scales the mesh's own alpha: a fade-in colour with alpha 0.8 at factor
            // 0.5 is drawn at 0.4.
            Color c(in.r, in.g, in.b, in.a * alpha);
            if (m_EffStop && m_sign_color_on) {
                const Color d = m_CC_Color[size_t(m)] * m_times.tintTime;
                c = Color(in.r + d.r, in.g + d.g, in.b + d.b, in.a * alpha + d.a);
            }
            mat->SetColor(System::String(u"_Color"), c);
        }
    }
    if (m_EffStop && m_lightEff) {
        // The swap is done once, in the first stopped frame; m_End keeps the systems from being
        // started again every frame.
        if (!m_End) {
            for (int32_t i = 0; i < Count(m_eff_particle_obj); ++i) {
                if ((*m_eff_particle_obj)[i] != nullptr)
                    (*m_eff_particle_obj)[i]->SetActive(false);
                // m_particles was sized in Start, so the particle object array must not grow
                // afterwards.
                if (m_particles[size_t(i)] != nullptr)
                    m_particles[size_t(i)]->Play();
            }
            m_End = true;
        }
        if (m_time < m_lifetime) {
            m_time += dt;
            // The clock crosses the lifetime in one frame only, and the enclosing test then ends
            // the counting, so the objects are not switched off repeatedly.
            if (m_time > m_lifetime)
                for (int32_t i = 0; i < Count(m_eff_lifet_obj); ++i)
                    if ((*m_eff_lifet_obj)[i] != nullptr)
                        (*m_eff_lifet_obj)[i]->SetActive(false);
        }
    }
}

void Eff_EnemyEffFade_test00::OnDestroy() {
    // The lifetime objects' particle systems go with the effect.
    for (Obj<ParticleSystem>& ps : m_particles) {
        // Entries are non-null only where Start found a system in light mode; in the normal mode
        // this loop destroys nothing.
        if (ps != nullptr)
            TavroEngine::Object::Destroy(ps);
        ps = nullptr;
    }
    m_particles.clear();
    for (int32_t m = 0; m < Count(m_eff_mesh_objs); ++m) {
        const Obj<GameObject> obj = (*m_eff_mesh_objs)[m].m_eff_mesh_obj;
        const Obj<TavroEngine::Renderer> r = obj != nullptr ? obj->GetComponent<TavroEngine::Renderer>() : nullptr;
        if (r == nullptr)
            continue;
        // Only a material with "Clone" in its name is destroyed. Any other may be in use elsewhere
        // and is merely detached.
        if (const Obj<TavroEngine::Material> mat = r->sharedMaterial();
            mat != nullptr && mat->name().ToUTF8().find("Clone") != std::string::npos)
            TavroEngine::Object::Destroy(mat);
        r->set_sharedMaterial(nullptr);
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_EnemyEffFade_test00, "", "Tovrin1.dll") {
    // Only the settings are registered; clocks, rates and captured colours are private and start
    // afresh with each object.
    klass.Fields<&Eff_EnemyEffFade_test00::m_EffStop, &Eff_EnemyEffFade_test00::m_EffAutoStopTime,
                 &Eff_EnemyEffFade_test00::m_eff_particle_obj, &Eff_EnemyEffFade_test00::m_eff_mesh_objs,
                 &Eff_EnemyEffFade_test00::m_mesh_fade_in_time,
                 &Eff_EnemyEffFade_test00::m_mesh_fade_out_time, &Eff_EnemyEffFade_test00::m_sign_color_on,
                 &Eff_EnemyEffFade_test00::m_sign_color, &Eff_EnemyEffFade_test00::m_sign_change_time,
                 &Eff_EnemyEffFade_test00::m_sign_change_Weight, &Eff_EnemyEffFade_test00::m_eff_lifet_obj,
                 &Eff_EnemyEffFade_test00::m_lightEff>();
}
