/*
 * Drives barrier, laser and ice sword effects by moving their clocks each frame and switching
 * particle systems, renderers and objects to match. The barriers record their full points and
 * particle sizes in Start, and Update measures the warning colours and the shrinking against them.
 * In a barrier's Update the clocks move first, then the end is judged, and the main particle list
 * is walked after that with the result. A barrier that ends disables itself but still finishes the
 * running Update, which is where its objects are switched off. The lasers leave their ending to
 * the attached Eff_EnemyEffFade components, which they tell through m_EffStop.
 */
#include "game/effects/Barriers.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::ParticleSystem;
using TavroEngine::Time;
using TavroEngine::Vector3;

namespace {

// Passes null through, so callers need one test for both a missing object and a missing particle
// system.
Obj<ParticleSystem> SystemOf(const Obj<GameObject>& o) {
    return o != nullptr ? o->GetComponent<ParticleSystem>() : nullptr;
}

// An empty list slot and an entry without an object both come out as null, so the loops skip them
// with a single test.
template <class T> Obj<GameObject> ObjectOf(const Ref<T>& entry) {
    return entry != nullptr ? entry->m_particleObj : nullptr;
}

// Keeps one size per list entry, in list order, because the shrinking looks sizes up by index. An
// entry without a particle system still adds a 0; leaving it out would shift every later size onto
// the wrong object.
template <class T> std::vector<float> StartSizes(const Ref<System::Array<Ref<T>>>& list) {
    std::vector<float> sizes;
    if (list != nullptr)
        for (const Ref<T>& e : *list) {
            const Obj<ParticleSystem> ps = SystemOf(ObjectOf(e));
            sizes.push_back(ps != nullptr ? ps->startSize() : 0.0f);
        }
    return sizes;
}

} // namespace

// With the default limits the second is the lower one, so it is tested first; the other way round
// its colour would never be reached. For S = 100 and limits 0.5 and 0.3, P = 25 gives the second
// colour, P = 40 the first and P = 50 none, as the comparison is strict. On false, out is left as
// it was.
bool BarrierColour(float P, float S, float first, float second, const Color& firstColour, const Color& secondColour,
                   Color& out) {
    if (P < second * S) {
        out = secondColour;
        return true;
    }
    if (P < first * S) {
        out = firstColour;
        return true;
    }
    return false;
}

TAVRO_REGISTER_SCRIPT_CLASS(sBarrierParticle, "", "Tovrin1.dll") {
    klass.Fields<&sBarrierParticle::m_particleObj, &sBarrierParticle::m_collorNotApply>();
}
// These five entry classes add no fields of their own; the two they use are registered by their
// base, sBarrierParticle.
TAVRO_REGISTER_SCRIPT_CLASS(sBarrierPara2Obj, "", "Tovrin1.dll") { klass.Flags(kClassSerializable); }
TAVRO_REGISTER_SCRIPT_CLASS(sBarrierPara2HitObj, "", "Tovrin1.dll") { klass.Flags(kClassSerializable); }
TAVRO_REGISTER_SCRIPT_CLASS(sBarrierPara2FadeObj, "", "Tovrin1.dll") { klass.Flags(kClassSerializable); }
TAVRO_REGISTER_SCRIPT_CLASS(sBarrierObj, "", "Tovrin1.dll") { klass.Flags(kClassSerializable); }
TAVRO_REGISTER_SCRIPT_CLASS(sBarrierFadeObj, "", "Tovrin1.dll") { klass.Flags(kClassSerializable); }

// ---- the full barriers

TAVRO_REGISTER_SCRIPT_CLASS(MagicBarrierBase, "", "Tovrin1.dll") {
    // Only the public settings are registered. The private start values and clocks are worked out
    // by Start and Update.
    klass.Fields<&MagicBarrierBase::m_barrierLifePoint, &MagicBarrierBase::m_barrierLifeTime,
                 &MagicBarrierBase::m_hitTrigger, &MagicBarrierBase::m_fadeIn, &MagicBarrierBase::m_fadeInObj,
                 &MagicBarrierBase::m_LifeColorOn, &MagicBarrierBase::m_barrier1DownCollor,
                 &MagicBarrierBase::m_barrier2DownCollor, &MagicBarrierBase::m_1DCinCollor,
                 &MagicBarrierBase::m_2DCinCollor, &MagicBarrierBase::m_EndInSize_On,
                 &MagicBarrierBase::m_particle_EndInSizeTime, &MagicBarrierBase::m_particle_EndSize,
                 &MagicBarrierBase::m_flickerOn, &MagicBarrierBase::m_1DCinIntime, &MagicBarrierBase::m_1DCintime,
                 &MagicBarrierBase::m_1DCinDead, &MagicBarrierBase::m_2DCinIntime, &MagicBarrierBase::m_2DCintime,
                 &MagicBarrierBase::m_2DCinDead, &MagicBarrierBase::m_rotationObj, &MagicBarrierBase::m_rotaSpeedo,
                 &MagicBarrierBase::m_barrierParticleObjs, &MagicBarrierBase::m_barrierParticleHitObjs,
                 &MagicBarrierBase::m_barrierParticleFadeObjs>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_MagicBarrierPara2, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_Boss006_Type003_MagicBarrierPara, "", "Tovrin1.dll") {
    klass.Fields<&Eff_Boss006_Type003_MagicBarrierPara::m_time_Brot>();
}

// The total is static and is not reset here, so a barrier that appears later takes up the angle
// the others have already reached.
float Eff_MagicBarrierPara2::RotationClock(float dt) {
    // Advanced once a frame however many barriers run: LateUpdate re-arms the flag.
    if (s_UpdateFlag) {
        s_time_Brot += dt;
        s_UpdateFlag = false;
    }
    return s_time_Brot;
}

void MagicBarrierBase::Start() {
    // Progress per second for the shrinking: 3 seconds give a third. A time of 0 makes this
    // infinite, but it then goes unused, because the window 0 < t < 0 in Shrink is empty and
    // m_EndS_Start stays false.
    m_st = 1 / m_particle_EndInSizeTime;
    // The hit comparison value starts level with the points, so merely starting does not count as
    // a hit.
    m_startHP = m_hitHP = m_barrierLifePoint;
    m_ps = StartSizes(m_barrierParticleObjs);
    m_fadeIn = true;
}

// Clears its own request at the end, so the systems are started once per request and not on each
// frame.
void MagicBarrierBase::fadein() {
    if (m_fadeInObj != nullptr)
        for (const Obj<GameObject>& o : *m_fadeInObj)
            if (const Obj<ParticleSystem> ps = SystemOf(o); ps != nullptr)
                ps->Play();
    m_fadeIn = false;
}

// Above both limits nothing is set and the system keeps the colour it has. The end of the barrier
// calls this for the fade particles as well, so they match the state it ended in.
void MagicBarrierBase::Colour(const Ref<sBarrierParticle>& entry) {
    if (!m_LifeColorOn || entry == nullptr || entry->m_collorNotApply)
        return;
    Color c;
    if (const Obj<ParticleSystem> ps = SystemOf(entry->m_particleObj);
        ps != nullptr && BarrierColour(m_barrierLifePoint, m_startHP, m_1DCinCollor, m_2DCinCollor,
                                       m_barrier1DownCollor, m_barrier2DownCollor, c))
        ps->set_startColor(c);
}

// Acts only in the last m_particle_EndInSizeTime seconds, with m_sizeTime as the progress from 0
// towards 1. Halfway, a start size of 2 and an end share of 0.5 give 2 × (1 - 0.5 + 0.5 × 0.5) =
// 1.5. The index check covers entries beyond the sizes recorded in Start.
void MagicBarrierBase::Shrink(const Obj<GameObject>& o, size_t i, float t) {
    if (!m_EndInSize_On || !(t > 0 && t < m_particle_EndInSizeTime))
        return;
    m_EndS_Start = true;
    if (const Obj<ParticleSystem> ps = SystemOf(o); ps != nullptr && i < m_ps.size())
        ps->set_startSize(m_ps[i] * (1 - m_sizeTime + m_sizeTime * m_particle_EndSize));
}

// Shows the object only in the later part of each period: with a period of 1 and a dead share of
// 0.5 the renderer is off while the clock is below 0.5 and on from there until the clock returns
// to 0. Below m_2DCinIntime seconds the second set of values takes over with its own clock; at the
// default of 0 that cannot happen while time is left. The caller must pass an object that is not
// null.
void MagicBarrierBase::Blink(const Obj<GameObject>& o, float t, float dt) {
    if (t >= m_1DCinIntime)
        return;
    const bool fast = t < m_2DCinIntime;
    float& clock = fast ? m_2Dtime : m_1Dtime;
    const float period = fast ? m_2DCintime : m_1DCintime;
    const float dead = fast ? m_2DCinDead : m_1DCinDead;
    clock += dt;
    if (clock >= period)
        clock = 0;
    if (const Obj<TavroEngine::Renderer> r = o->GetComponent<TavroEngine::Renderer>(); r != nullptr)
        r->set_enabled(period * dead <= clock && clock < period);
}

void MagicBarrierBase::Update() {
    const float dt = Time::deltaTime();
    const float clock = RotationClock(dt);
    if (m_barrierLifeTime > 0)
        m_barrierLifeTime -= dt;
    // The flag was raised by Shrink in an earlier frame, so the first shrinking frame still shows
    // the full size.
    if (m_EndS_Start)
        m_sizeTime += m_st * dt;
    // The angle is set from the total clock, not added to the last one: 90 degrees a second at
    // clock 2 gives 180.
    if (m_rotationObj != nullptr)
        m_rotationObj->transform()->set_localEulerAngles(Vector3(0, m_rotaSpeedo * clock, 0));
    // The life time otherwise only falls, so a value above last frame's means it was raised from
    // outside. With the points still full, the fade-in plays again. The first Update also passes
    // when there is time left, as m_UpLifeTime starts at 0.
    if (m_barrierLifePoint == m_startHP && m_barrierLifeTime > m_UpLifeTime)
        m_fadeIn = true;
    if (m_fadeIn)
        fadein();
    m_UpLifeTime = m_barrierLifeTime;
    // A hit is either a drop in points since the last frame or the trigger set from outside. Both
    // are consumed below, so one hit counts for one frame, and a frame without a hit stops the hit
    // particles.
    const bool struck = m_barrierLifePoint < m_hitHP || m_hitTrigger;
    if (m_barrierParticleHitObjs != nullptr)
        for (const Ref<sBarrierPara2HitObj>& e : *m_barrierParticleHitObjs)
            if (const Obj<ParticleSystem> ps = SystemOf(ObjectOf(e)); ps != nullptr)
                struck ? ps->Play() : ps->Stop();
    m_hitHP = m_barrierLifePoint;
    m_hitTrigger = false;
    const float t = m_barrierLifeTime;
    const bool over = t <= 0 || m_barrierLifePoint <= 0;
    if (over && m_barrierParticleFadeObjs != nullptr)
        for (const Ref<sBarrierPara2FadeObj>& e : *m_barrierParticleFadeObjs) {
            if (ObjectOf(e) == nullptr)
                continue;
            // The colour has to be set before Play so that the burst starts with it. At 0 points
            // the second colour applies for any positive start value and limit.
            Colour(e);
            if (const Obj<ParticleSystem> ps = SystemOf(ObjectOf(e)); ps != nullptr)
                ps->Play();
            set_enabled(false);
        }
    // This does not leave the method: the loops below must still run once to switch the barrier's
    // objects off.
    if (over)
        set_enabled(false);
    if (m_barrierParticleObjs == nullptr)
        return;
    if (m_flickerOn)
        for (const Ref<sBarrierPara2Obj>& e : *m_barrierParticleObjs)
            if (ObjectOf(e) != nullptr)
                Blink(ObjectOf(e), t, dt);
    for (int32_t i = 0; i < m_barrierParticleObjs->Length(); ++i) {
        const Ref<sBarrierPara2Obj>& e = (*m_barrierParticleObjs)[i];
        if (ObjectOf(e) == nullptr)
            continue;
        Colour(e);
        Shrink(ObjectOf(e), size_t(i), t);
        if (over)
            ObjectOf(e)->SetActiveRecursively(false);
    }
    if (m_barrierParticleHitObjs != nullptr)
        for (int32_t i = 0; i < m_barrierParticleHitObjs->Length(); ++i) {
            const Obj<GameObject> o = ObjectOf((*m_barrierParticleHitObjs)[i]);
            if (o == nullptr)
                continue;
            Shrink(o, size_t(i), t);
            if (m_barrierLifePoint > 0) {
                m_endTime = 0;
            } else {
                m_endTime += dt;
                if (m_endTime >= 0.1f)
                    o->SetActiveRecursively(false);
            }
            // When the time runs out, the hit objects go off in the same frame, whatever points
            // are left.
            if (t <= 0)
                o->SetActiveRecursively(false);
        }
}

// ---- the reduced barrier

TAVRO_REGISTER_SCRIPT_CLASS(Eff_MagicBarrierPara, "", "Tovrin1.dll") {
    klass.Fields<&Eff_MagicBarrierPara::m_barrierHP, &Eff_MagicBarrierPara::m_barrierTime,
                 &Eff_MagicBarrierPara::m_barrier1DownCollor, &Eff_MagicBarrierPara::m_barrier2DownCollor,
                 &Eff_MagicBarrierPara::m_1DCin, &Eff_MagicBarrierPara::m_2DCin,
                 &Eff_MagicBarrierPara::m_particle_EndInSizeTime, &Eff_MagicBarrierPara::m_particle_EndSize,
                 &Eff_MagicBarrierPara::m_particleObjs, &Eff_MagicBarrierPara::m_particleFadeObjs>();
}

// The time is copied, so changing m_barrierTime later has no effect on a running barrier. The full
// barriers count their public field down instead.
void Eff_MagicBarrierPara::Start() {
    m_startHP = m_barrierHP;
    m_lifeTime = m_barrierTime;
    m_st = 1 / m_particle_EndInSizeTime;
    m_ps = StartSizes(m_particleObjs);
}

void Eff_MagicBarrierPara::Colour(const Ref<sBarrierParticle>& entry) {
    if (entry == nullptr || entry->m_collorNotApply)
        return;
    Color c;
    if (const Obj<ParticleSystem> ps = SystemOf(entry->m_particleObj);
        ps != nullptr &&
        BarrierColour(m_barrierHP, m_startHP, m_1DCin, m_2DCin, m_barrier1DownCollor, m_barrier2DownCollor, c))
        ps->set_startColor(c);
}

// Follows the same course as the full barriers without hits, blinking, rotation or fade-in.
// Colours and shrinking have no switch here and are always on.
void Eff_MagicBarrierPara::Update() {
    const float dt = Time::deltaTime();
    if (m_lifeTime >= 0)
        m_lifeTime -= dt;
    if (m_EndS_Start)
        m_sizeTime += m_st * dt;
    const bool over = m_lifeTime <= 0 || m_barrierHP <= 0;
    if (over) {
        if (m_particleFadeObjs != nullptr)
            for (const Ref<sBarrierFadeObj>& e : *m_particleFadeObjs) {
                Colour(e);
                if (const Obj<ParticleSystem> ps = SystemOf(ObjectOf(e)); ps != nullptr)
                    ps->Play();
            }
        set_enabled(false);
    }
    if (m_particleObjs == nullptr)
        return;
    for (int32_t i = 0; i < m_particleObjs->Length(); ++i) {
        const Obj<GameObject> o = ObjectOf((*m_particleObjs)[i]);
        if (o == nullptr)
            continue;
        Colour((*m_particleObjs)[i]);
        // The shrink starts once less than m_particle_EndInSizeTime seconds remain; m_sizeTime
        // begins to move on the next frame.
        if (m_lifeTime > 0 && m_lifeTime < m_particle_EndInSizeTime) {
            m_EndS_Start = true;
            if (const Obj<ParticleSystem> ps = SystemOf(o); ps != nullptr && size_t(i) < m_ps.size())
                ps->set_startSize(m_ps[size_t(i)] * (1 - m_sizeTime + m_sizeTime * m_particle_EndSize));
        }
        if (over)
            o->SetActiveRecursively(false);
    }
}

// ---- lasers and the ice sword

TAVRO_REGISTER_SCRIPT_CLASS(LaserGunBase, "", "Tovrin1.dll") {
    klass.Fields<&LaserGunBase::m_laserScale, &LaserGunBase::m_laserLife, &LaserGunBase::m_laserObj,
                 &LaserGunBase::m_laserGrandObj, &LaserGunBase::m_AnimObj, &LaserGunBase::m_fadeOutAnimObj,
                 &LaserGunBase::m_scaleControl>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_Boss009_Type002_LaserGun_scale, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_Boss012_Type002_LaserGun_scale, "", "Tovrin1.dll") {
    klass.Fields<&Eff_Boss012_Type002_LaserGun_scale::m_laserRotation,
                 &Eff_Boss012_Type002_LaserGun_scale::m_colliderLastTime>();
}

// An animation time of 2 sets the animator to half speed, so a clip of one second lasts two. The
// time must not be 0.
void LaserGunBase::StartLaser(float animationTime) {
    if (m_AnimObj != nullptr)
        if (const Obj<TavroEngine::Animator> a = m_AnimObj->GetComponent<TavroEngine::Animator>(); a != nullptr)
            a->set_speed(1 / animationTime);
    // The default control of 0.2 means a laser scale of 5 keeps the authored size. The beam grows
    // in x and y and the road mark in x and z; the remaining axis of each is left alone.
    const float k = m_scaleControl * m_laserScale;
    if (m_laserObj != nullptr) {
        const Vector3 s = m_laserObj->transform()->localScale();
        m_laserObj->transform()->set_localScale(Vector3(s.x * k, s.y * k, s.z));
    }
    if (m_laserGrandObj != nullptr) {
        const Vector3 s = m_laserGrandObj->transform()->localScale();
        m_laserGrandObj->transform()->set_localScale(Vector3(s.x * k, s.y, s.z * k));
    }
    // Collected once, so an effect attached after the start is not told to stop.
    fade = gameObject()->GetComponentsInChildren<Eff_EnemyEffFade>(false);
    anim = m_fadeOutAnimObj != nullptr ? m_fadeOutAnimObj->GetComponent<TavroEngine::Animator>() : nullptr;
}

// Past the beam's life this repeats on every frame, which does no harm: it only sets the same
// flags to true again.
void LaserGunBase::Update() {
    time += Time::deltaTime();
    if (time < m_laserLife)
        return;
    if (fade != nullptr)
        for (const Obj<Eff_EnemyEffFade>& f : *fade)
            if (f != nullptr)
                f->m_EffStop = true;
    if (anim != nullptr)
        anim->SetBool(System::String(u"FadeOut"), true);
}

void Eff_Boss012_Type002_LaserGun_scale::Start() {
    StartLaser(m_laserRotation);
    const auto colliders = gameObject()->GetComponentsInChildren<cChaseColliderSet>(false);
    // The off time is fixed at the start: a life of 1 and a last time of 0.5 give 1.5. Changing
    // m_laserLife afterwards moves the fade-out but not these times.
    for (const Obj<cChaseColliderSet>& c : *colliders)
        c->m_OffTime = m_laserLife + m_colliderLastTime;
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_Boss022_Type001_IceSword_00, "", "Tovrin1.dll") {
    klass.Fields<&Eff_Boss022_Type001_IceSword_00::m_attack, &Eff_Boss022_Type001_IceSword_00::m_attackTime,
                 &Eff_Boss022_Type001_IceSword_00::m_parObj, &Eff_Boss022_Type001_IceSword_00::stop>();
}

// Setting m_attack from outside plays the particles before the delay is over. The stop flag then
// blocks a repeat; since m_attack stays true, clearing stop would play them again on the next
// frame.
void Eff_Boss022_Type001_IceSword_00::Update() {
    if (m_attackTime > 0)
        m_attackTime -= Time::deltaTime();
    if (m_attackTime <= 0) {
        m_attackTime = 0;
        m_attack = true;
    }
    if (m_attack && !stop) {
        if (m_parObj != nullptr)
            for (const Obj<ParticleSystem>& ps : *m_parObj)
                if (ps != nullptr)
                    ps->Play();
        stop = true;
    }
}
