/*
 * Drives falls as small state machines stepped in Update: a timer or an outside caller sets
 * m_EffStart, the fall runs until the impact sets m_End, and a clean-up clock then counts to
 * m_lifeTime. FallWithShadowBase holds this sequence and calls FallFrame and ImpactFrame, through
 * which its two subclasses set their animation speed. Their Start must have found the animation
 * and the shadow first, and whatever is missing is skipped. Eff_IceFall repeats the sequence on
 * its own, without a shadow or a fall duration. Both share the list helpers at the top.
 */
#include "game/effects/FallingEffects.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/effects/GuiEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::ParticleSystem;
using TavroEngine::Time;
using TavroEngine::Vector3;
using Objects = Ref<System::Array<Obj<GameObject>>>;

namespace {

// Lets the helpers below accept a null list and empty slots, so callers pass their lists
// unchecked.
template <class F> void Each(const Objects& list, F f) {
    if (list != nullptr)
        for (const Obj<GameObject>& o : *list)
            if (o != nullptr)
                f(o);
}

void Deactivate(const Objects& list) {
    Each(list, [](const Obj<GameObject>& o) { o->SetActiveRecursively(false); });
}
// The objects stay active, so particles already in the air can live on. The clean-up deactivates
// them later.
void StopEmission(const Objects& list) {
    Each(list, [](const Obj<GameObject>& o) {
        if (const Obj<ParticleSystem> ps = o->GetComponent<ParticleSystem>(); ps != nullptr)
            ps->set_enableEmission(false);
    });
}
// Answers whether any start object was there to play.
bool PlayAll(const Objects& list) {
    bool any = false;
    Each(list, [&any](const Obj<GameObject>& o) {
        // Set before the component is looked up, so an object without a particle system counts as
        // well.
        any = true;
        if (const Obj<ParticleSystem> ps = o->GetComponent<ParticleSystem>(); ps != nullptr)
            ps->Play();
    });
    return any;
}

} // namespace

TAVRO_REGISTER_SCRIPT_CLASS(FallWithShadowBase, "", "Tovrin1.dll") {
    klass.Fields<&FallWithShadowBase::m_EffStart, &FallWithShadowBase::m_EffAutoStartTime,
                 &FallWithShadowBase::m_playSpeed, &FallWithShadowBase::m_particle_StopObj,
                 &FallWithShadowBase::m_particle_StopEmissionObj, &FallWithShadowBase::m_particle_StartObj,
                 &FallWithShadowBase::m_shadowSizeA, &FallWithShadowBase::m_shadowSizeB,
                 &FallWithShadowBase::m_shadowColor, &FallWithShadowBase::m_shadowFadeInColor,
                 &FallWithShadowBase::m_shadowFadeOutColor, &FallWithShadowBase::m_lifeTime>();
}
// The public fields of these two are those of FallWithShadowBase, registered above.
TAVRO_REGISTER_SCRIPT_CLASS(Eff_Boss022_Type001_IceFall, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_RockFall, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_IceFall, "", "Tovrin1.dll") {
    klass.Fields<&Eff_IceFall::m_EffStart, &Eff_IceFall::m_EffAutoStartTime, &Eff_IceFall::m_particle_StopObj,
                 &Eff_IceFall::m_particle_StopEmissionObj, &Eff_IceFall::m_particle_StartObj,
                 &Eff_IceFall::m_lifeTime>();
}

// With a delay of 1 and a fall of 1 the span is 2 seconds. If the timer started the fall at 1.02,
// lossTime is -0.02 and the span 2.02, so 1.01 seconds after creation would give 0.5.
float FallWithShadowBase::ShadowRatio(float sinceCreation, float playSpeed, float delay, float lossTime) {
    const float span = playSpeed + delay - lossTime;
    // A span of no length has nothing left to wait for (and no division to make). A negative span (no
    // timer and a short fall) keeps the shadow at its start size until the fall begins.
    if (span == 0)
        return 1;
    return std::clamp(sinceCreation / span, 0.0f, 1.0f);
}

void FallWithShadowBase::FindShadow() {
    m_shadObj = FindDeep(gameObject(), System::String(u"shadow_00"));
}

// Sizes and colours the shadow for this frame. The scale runs in a straight line from
// m_shadowSizeA to m_shadowSizeB: from 1 to 3, b = 0.5 gives 2.
void FallWithShadowBase::Shadow(float b, float dt) {
    if (m_shadObj == nullptr)
        return;
    m_shadObj->transform()->set_localScale(Vector3::one() * (m_shadowSizeA + b * (m_shadowSizeB - m_shadowSizeA)));
    const Obj<TavroEngine::Renderer> r = m_shadObj->GetComponent<TavroEngine::Renderer>();
    // A share of 0 paints white and 1 paints m_shadowColor. For a channel of 0.2, a share of 0.5
    // gives 1 - 0.8 * 0.5 = 0.6. The clamp matters because both fade counters can overshoot their
    // end.
    const auto paint = [&](float share) {
        if (r != nullptr)
            r->material()->SetColor(System::String(u"_Color"),
                                    Color::white() - (Color::white() - m_shadowColor) * std::clamp(share, 0.0f, 1.0f));
    };
    if (!m_sA) {
        // The fade-in takes the shorter of its own time and the time to the impact, so a quick
        // fall still reaches the full colour.
        m_sA_Time += dt / std::min(m_shadowFadeInColor, m_EffAutoStartTime + m_playSpeed);
        paint(m_sA_Time);
        if (m_sA_Time > 1)
            m_sA = true;
    }
    // Update sets m_End after calling Shadow, so the fade back to white begins on the frame after
    // the impact. It is painted after the fade-in and wins if both are running.
    if (m_End && !m_sB) {
        m_sB_Time -= dt / m_shadowFadeOutColor;
        paint(m_sB_Time);
        if (m_sB_Time <= 0)
            m_sB = true;
    }
}

void FallWithShadowBase::Update() {
    const float dt = Time::deltaTime();
    // A negative delay switches the timer off and leaves the start to whoever sets m_EffStart.
    if (m_EffAutoStartTime >= 0) {
        m_AS_Time += dt;
        if (m_AS_Time >= m_EffAutoStartTime)
            m_EffStart = true;
    }
    const float b = ShadowRatio(m_AS_Time, m_playSpeed, m_EffAutoStartTime, m_lossTime);
    // Taken while it is still 0, not once: a timer start that lands exactly on the delay gives 0, and the next
    // frame then takes the one frame it overshot, which the shadow's span grows by.
    if (m_EffStart && m_lossTime == 0)
        m_lossTime = m_EffAutoStartTime - m_AS_Time;
    Shadow(b, dt);
    // Repeated on each falling frame, the impact frame included, so an object on the stop list
    // that is reactivated during the fall is switched off again.
    if (m_EffStart && !m_End) {
        FallFrame();
        Deactivate(m_particle_StopObj);
        StopEmission(m_particle_StopEmissionObj);
        // Measured from the planned start, not from the frame that noticed it. The clamp gives
        // even a fall of 0 seconds a tenth of a second before the impact.
        if (m_AS_Time - m_EffAutoStartTime > std::clamp(m_playSpeed, 0.1f, 600.0f)) {
            PlayAll(m_particle_StartObj);
            ImpactFrame();
            m_End = true;
        }
    }
    // The clean-up clock runs from the impact frame itself. It stops once it reaches the life time, and the clean-up
    // comes on the frame it gets there: a life time of 0 or less is never reached, so nothing is cleaned up.
    if (m_End && time < m_lifeTime) {
        time += dt;
        if (time >= m_lifeTime) {
            Deactivate(m_particle_StartObj);
            Deactivate(m_particle_StopEmissionObj);
            m_Cleaned = true;
        }
    }
}

// Without an "anim" child the shadow is not looked up either, but the base's timer, particles and
// clean-up still run.
void Eff_Boss022_Type001_IceFall::Start() {
    const Obj<GameObject> a = FindDeep(gameObject(), System::String(u"anim"));
    if (a == nullptr)
        return;
    anim = a->GetComponent<TavroEngine::Animator>();
    // Stretches one second of animation over the delay: 2 seconds give speed 0.5. The clamp
    // prevents a division by zero, and a delay of 0 gives speed 100.
    if (anim != nullptr)
        anim->set_speed(1 / std::clamp(m_EffAutoStartTime, 0.01f, 600.0f));
    FindShadow();
}

void Eff_Boss022_Type001_IceFall::FallFrame() {
    if (anim == nullptr)
        return;
    anim->SetBool(System::String(u"Fall"), true);
    // m_playSpeed is a duration, hence the reciprocal: a fall of 0.5 seconds plays at speed 2.
    anim->set_speed(1 / std::clamp(m_playSpeed, 0.01f, 600.0f));
}

void Eff_RockFall::Start() {
    m_AnimObj = FindDeep(gameObject(), System::String(u"anim"));
    if (m_AnimObj == nullptr)
        return;
    anim = m_AnimObj->GetComponent<TavroEngine::Animation>();
    // Freezes the animation until FallFrame gives it a speed. anim has to be set first, as
    // SetSpeed returns at once without it.
    SetSpeed(0);
    FindShadow();
}

void Eff_RockFall::SetSpeed(float speed) {
    if (anim == nullptr)
        return;
    // Speed belongs to the single animation state here, so each one is set.
    for (int32_t i = 0; i < anim->GetStateCount(); ++i)
        anim->GetStateAtIndex(i)->set_speed(speed);
}

void Eff_RockFall::FallFrame() {
    SetSpeed(1 / std::clamp(m_playSpeed, 0.01f, 600.0f));
}

// Comes after FallFrame on the impact frame and so has the last word. What still plays runs at
// normal speed, no longer scaled by the fall time.
void Eff_RockFall::ImpactFrame() {
    SetSpeed(1);
}

void Eff_IceFall::Update() {
    const float dt = Time::deltaTime();
    // Unlike in FallWithShadowBase, a delay of 0 also means no timer, and since 0 is the default,
    // m_EffStart must then be set from outside.
    if (m_EffAutoStartTime > 0) {
        m_AS_Time += dt;
        if (m_AS_Time >= m_EffAutoStartTime)
            m_EffStart = true;
    }
    // Start and impact share one frame here: the animation, the stop lists and the impact
    // particles are handled together.
    if (m_EffStart && !m_End) {
        if (const Obj<GameObject> a = FindDeep(gameObject(), System::String(u"anim")); a != nullptr)
            if (const Obj<TavroEngine::Animation> legacy = a->GetComponent<TavroEngine::Animation>(); legacy != nullptr)
                legacy->Play();
        Deactivate(m_particle_StopObj);
        StopEmission(m_particle_StopEmissionObj);
        // Ends the phase when at least one start object was there. With none, m_End stays false,
        // the block runs again on the next frame and the clean-up clock does not start.
        if (PlayAll(m_particle_StartObj))
            m_End = true;
    }
    // As the shadowed falls: the clean-up clock starts on the impact frame.
    if (m_End && time < m_lifeTime) {
        time += dt;
        if (time >= m_lifeTime) {
            Deactivate(m_particle_StartObj);
            Deactivate(m_particle_StopEmissionObj);
        }
    }
}
