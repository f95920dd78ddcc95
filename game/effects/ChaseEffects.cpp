/*
 * Fades enemy effects out on request, and connects animations and boss timings to that fade.
 * Setting m_EffStop on an Eff_EnemyEffFade starts the ending: Update ends the particles or
 * switches to the afterglow, and LateUpdate fades the meshes. Start must run first, as it sizes
 * the per-entry lists and works out the colour steps those methods index. Two small behaviours
 * link the flag to animations, one passing it on to an animator and one raising it when an
 * animation ends. Eff_FadeOut_Trigger works apart from the flag, firing an animator at a time read
 * from a boss behaviour by field name.
 */
#include "game/effects/ChaseEffects.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/Time.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <array>

using namespace TavroEngine;

namespace {

// A null list counts as empty, so the loops below need no null check of their own.
int32_t LengthOf(const auto& list) { return list != nullptr ? list->Length() : 0; }

Obj<ParticleSystem> ParticlesOf(const Obj<GameObject>& o) {
    return o != nullptr ? o->GetComponent<ParticleSystem>() : nullptr;
}

// A missing object, renderer or material is passed over quietly, so one incomplete entry does not
// keep the other meshes from fading.
void SetMeshColor(const sMeshObj& mesh, const Color& color) {
    if (mesh.m_eff_mesh_obj == nullptr)
        return;
    const Obj<Renderer> r = mesh.m_eff_mesh_obj->GetComponent<Renderer>();
    if (r == nullptr)
        return;
    if (const Obj<Material> m = r->material(); m != nullptr)
        m->SetColor(System::String(u"_Color"), color);
}

} // namespace

// ---- Eff_EnemyEffFade

void Eff_EnemyEffFade::Start() {
    const int32_t nParticles = LengthOf(m_eff_particle_obj);
    const int32_t nMeshes = LengthOf(m_eff_mesh_objs);
    particles.assign(nParticles, nullptr);
    kazu.assign(nParticles, 0.0f);
    psColor.assign(nParticles, Color());
    // LateUpdate divides by these two, so the lower bound keeps a fade time of 0 from dividing by
    // zero; it becomes a fade of 0.05 seconds.
    m_mesh_fade_in_Clamp = std::clamp(m_mesh_fade_in_time, 0.05f, 10000.0f);
    m_mesh_fade_out_Clamp = std::clamp(m_mesh_fade_out_time, 0.05f, 10000.0f);
    m_P_sys_there = nParticles > 0;
    m_Mesh_there = nMeshes > 0;
    if (m_lightEff) {
        // The afterglow starts empty; the switch-off plays it. The longest index's lifetime sets its run.
        for (int32_t i = 0; i < nParticles && i < LengthOf(m_eff_lifet_obj); ++i) {
            const Obj<ParticleSystem> ps = ParticlesOf((*m_eff_lifet_obj)[i]);
            if (ps == nullptr)
                continue;
            particles[i] = ps;
            kazu[i] = ps->startLifetime();
            ps->Play();
            ps->Clear();
            m_lifetime = kazu[i];
        }
    }
    // A change time of 0 shifts to the sign colour at once: the per-second step would divide by zero and turn every
    // colour into infinities. Any other time, a negative one too, gives its own step.
    m_change_time = m_sign_change_time != 0 ? 1.0f / m_sign_change_time : 0.0f;
    // m_sign_color_on has to be set before Start: StopParticles indexes m_PCC_Color, which gets
    // its size only here.
    if (m_P_sys_there && m_sign_color_on) {
        m_PCC_Color.assign(nParticles, Color());
        for (int32_t i = 0; i < nParticles; ++i) {
            const Obj<ParticleSystem> ps = ParticlesOf((*m_eff_particle_obj)[i]);
            if (ps == nullptr)
                continue;
            psColor[i] = ps->startColor();
            // A step per second: from 0.2 to a sign value of 1.0 in 2 seconds is 0.4, so the
            // colour stands at 0.6 after one second.
            m_PCC_Color[i] = (m_sign_color - psColor[i]) * m_change_time;
        }
    }
    // The mesh steps start from the configured fade-in colour, not from the colour the material
    // has at this moment.
    if (m_Mesh_there) {
        m_CC_Color.assign(nMeshes, Color());
        for (int32_t j = 0; j < nMeshes; ++j)
            m_CC_Color[j] = (m_sign_color - (*m_eff_mesh_objs)[j].m_fade_in_color) * m_change_time;
    }
}

// Called on every frame while the effect is stopping. Without a sign colour emission ends on the
// first call; with one, the objects keep emitting while their colour shifts.
void Eff_EnemyEffFade::StopParticles() {
    const float dt = Time::deltaTime();
    // Particles wait for the longer of the two times, while the meshes in LateUpdate wait for
    // their sum: 1 and 0.5 give 1 here and 1.5 there.
    const float hold = std::max(m_sign_change_time, m_sign_change_Weight);
    for (int32_t i = 0; i < LengthOf(m_eff_particle_obj); ++i) {
        const Obj<GameObject> o = (*m_eff_particle_obj)[i];
        if (o == nullptr)
            continue;
        const Obj<ParticleSystem> ps = o->GetComponent<ParticleSystem>();
        if (m_sign_color_on) {
            // The shift clock is shared and advances per object visited; the colour is not clamped at the sign.
            if (PCC_time < hold) {
                PCC_time += dt;
                if (ps != nullptr)
                    ps->set_startColor(m_sign_change_time != 0 ? psColor[i] + m_PCC_Color[i] * PCC_time
                                                              : m_sign_color);
            }
            if (PCC_time <= hold)
                continue;
        }
        // Only emission is turned off; the object itself stays active.
        if (ps != nullptr)
            ps->set_enableEmission(false);
    }
}

// The first call swaps the particle objects for their afterglow, and m_End keeps later calls from
// starting it again. Those calls only count the afterglow's lifetime and switch its objects off at
// the end.
void Eff_EnemyEffFade::SwitchOffLight() {
    const int32_t nGlow = LengthOf(m_eff_lifet_obj);
    if (!m_End) {
        for (int32_t i = 0; i < LengthOf(m_eff_particle_obj); ++i) {
            if (const Obj<GameObject> o = (*m_eff_particle_obj)[i]; o != nullptr)
                o->SetActiveRecursively(false);
            if (i < nGlow)
                if (const Obj<ParticleSystem> ps = ParticlesOf((*m_eff_lifet_obj)[i]); ps != nullptr)
                    ps->Play();
        }
        m_End = true;
    }
    if (time < m_lifetime) {
        time += Time::deltaTime();
        // Tested inside the branch that still counts, so the objects are switched off once, on the
        // frame that crosses the lifetime.
        if (time >= m_lifetime)
            for (int32_t i = 0; i < nGlow; ++i)
                if (const Obj<GameObject> o = (*m_eff_lifet_obj)[i]; o != nullptr)
                    o->SetActiveRecursively(false);
    }
}

void Eff_EnemyEffFade::Update() {
    if (m_eff_particle_obj == nullptr && m_eff_mesh_objs == nullptr)
        return;
    // A time of 0 or less turns the automatic stop off. Once the time is reached the flag is
    // raised on each frame, so clearing it from outside does not last.
    if (m_EffAutoStopTime > 0) {
        m_AS_Time += Time::deltaTime();
        if (m_AS_Time >= m_EffAutoStopTime)
            m_EffStop = true;
    }
    if (m_P_sys_there && m_EffStop && !m_lightEff)
        StopParticles();
    if (m_EffStop && m_lightEff)
        SwitchOffLight();
}

// C_Size is the progress of the current fade, from 0 to 1, and must be set before the call. At
// 0.25 an alpha of 0.8 becomes 0.2 when fading in and 0.6 when fading out.
void Eff_EnemyEffFade::FadeMeshes(bool fadingOut) {
    for (int32_t j = 0; j < LengthOf(m_eff_mesh_objs); ++j) {
        const sMeshObj& mesh = (*m_eff_mesh_objs)[j];
        Color c = mesh.m_fade_in_color;
        if (!fadingOut) {
            SetMeshColor(mesh, Color(c.r, c.g, c.b, c.a * C_Size));
            continue;
        }
        // The shift keeps moving with CC_time during the fade-out too, so colour and transparency
        // change together. A change time of 0 shows the sign colour from the first frame.
        if (m_sign_color_on)
            c = m_sign_change_time != 0 ? c + m_CC_Color[j] * CC_time : m_sign_color;
        SetMeshColor(mesh, Color(c.r, c.g, c.b, (1.0f - C_Size) * c.a));
    }
}

void Eff_EnemyEffFade::LateUpdate() {
    if (!m_Mesh_there)
        return;
    const float dt = Time::deltaTime();
    // A stop request ends the fade-in for good, even halfway, since the fade-out takes over from
    // the same frame. Meshes of a light effect are faded by neither branch.
    if (M_FDin_time < m_mesh_fade_in_Clamp && !m_EffStop && !m_lightEff) {
        M_FDin_time += dt;
        C_Size = std::clamp(M_FDin_time / m_mesh_fade_in_Clamp, 0.0f, 1.0f);
        FadeMeshes(false);
    }
    if (M_FDout_time < m_mesh_fade_out_Clamp && m_EffStop && !m_lightEff) {
        if (m_sign_color_on) {
            CC_time += dt;
            // The shift and its weight pass before the alpha starts to fall. With times of 1 and
            // 0.5 and a fade of 2, the mesh holds its alpha for 1.5 seconds and is gone after
            // about 3.5.
            if (CC_time >= m_sign_change_time + m_sign_change_Weight)
                M_FDout_time += dt;
        } else {
            M_FDout_time += dt;
        }
        // The clamp absorbs the overshoot of the last frame: 2.1 of 2 seconds counts as 1, so the
        // alpha ends at 0 and not below.
        C_Size = std::clamp(M_FDout_time / m_mesh_fade_out_Clamp, 0.0f, 1.0f);
        FadeMeshes(true);
        // Runs once, because the finished clock also closes the branch around it.
        if (M_FDout_time >= m_mesh_fade_out_Clamp)
            for (const sMeshObj& mesh : *m_eff_mesh_objs)
                if (mesh.m_eff_mesh_obj != nullptr)
                    mesh.m_eff_mesh_obj->SetActiveRecursively(false);
    }
}

// Only a light effect fills these slots in Start; for other effects they are null and nothing is
// destroyed.
void Eff_EnemyEffFade::OnDestroy() {
    for (const Obj<ParticleSystem>& ps : particles)
        if (ps != nullptr)
            Object::Destroy(ps);
    particles.clear();
    kazu.clear();
}

TAVRO_REGISTER_SCRIPT_CLASS(sMeshObj, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&sMeshObj::m_eff_mesh_obj, &sMeshObj::m_fade_in_color>();
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_EnemyEffFade, "", "Tovrin1.dll") {
    klass.Fields<&Eff_EnemyEffFade::m_EffStop, &Eff_EnemyEffFade::m_EffAutoStopTime,
                 &Eff_EnemyEffFade::m_eff_particle_obj, &Eff_EnemyEffFade::m_eff_mesh_objs,
                 &Eff_EnemyEffFade::m_mesh_fade_in_time, &Eff_EnemyEffFade::m_mesh_fade_out_time,
                 &Eff_EnemyEffFade::m_sign_color_on, &Eff_EnemyEffFade::m_sign_color,
                 &Eff_EnemyEffFade::m_sign_change_time, &Eff_EnemyEffFade::m_sign_change_Weight,
                 &Eff_EnemyEffFade::m_eff_lifet_obj, &Eff_EnemyEffFade::m_lightEff>();
}

// ---- Eff_EnemyEffFade_from_AnimFade

void Eff_EnemyEffFade_from_AnimFade::Start() {
    // m_EffFade doubles as the sign that setup succeeded: it is set only when both the fade and
    // the animated object exist, and Update does nothing without it.
    const Obj<Eff_EnemyEffFade> fade = GetComponent<Eff_EnemyEffFade>();
    if (fade == nullptr || m_AnimObj == nullptr)
        return;
    m_anim = m_AnimObj->GetComponent<Animator>();
    m_EffFade = fade;
}

void Eff_EnemyEffFade_from_AnimFade::Update() {
    // The component is looked up again on each frame, so the link ends if the fade is no longer on
    // this object.
    if (m_EffFade == nullptr || m_AnimObj == nullptr || GetComponent<Eff_EnemyEffFade>() == nullptr)
        return;
    if (m_EffFade->m_EffStop && m_anim != nullptr)
        m_anim->SetBool(System::String(u"FadeOut"), true);
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_EnemyEffFade_from_AnimFade, "", "Tovrin1.dll") {
    klass.Fields<&Eff_EnemyEffFade_from_AnimFade::m_AnimObj>();
}

// ---- Eff_whirlwindFadeOut

void Eff_whirlwindFadeOut::Start() {
    if (m_animObj != nullptr && m_ComponentObj != nullptr)
        cObj = m_ComponentObj->GetComponent<Eff_EnemyEffFade>();
}

void Eff_whirlwindFadeOut::Update() {
    if (m_animObj == nullptr || m_ComponentObj == nullptr || cObj == nullptr)
        return;
    const Obj<Animation> anim = m_animObj->GetComponent<Animation>();
    // A frame in which the animation is not playing counts as its end, so it has to be running by
    // the first Update or the effect stops at once.
    if (anim != nullptr && !anim->isPlaying())
        cObj->m_EffStop = true;
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_whirlwindFadeOut, "", "Tovrin1.dll") {
    klass.Fields<&Eff_whirlwindFadeOut::m_animObj, &Eff_whirlwindFadeOut::m_ComponentObj>();
}

// ---- Eff_FadeOut_Trigger, Eff_FadeColorControl

namespace {

// Each id's boss object, its behaviour class and the behaviour's field that holds the end time.
struct EndTimeSource {
    const char* path;
    const char* behaviour;
    const char* field;
};

// An id without a case gets empty strings, and the empty path is what makes Start give up early.
EndTimeSource SourceOf(Eff_FadeOut_Trigger::eEnemy_ID id) {
    using Id = Eff_FadeOut_Trigger::eEnemy_ID;
    switch (id) {
    case Id::boss009_ATK_NA_EF_END:
        return {"boss009(Clone)/control", "cBoss009Behaviour", "ATK_NA_EF_END"};
    case Id::boss009_ATK_NB_EF_END:
        return {"boss009(Clone)/control", "cBoss009Behaviour", "ATK_NB_EF_END"};
    case Id::boss020_ATK_NA_EF_END:
        return {"boss020(Clone)/control", "cBoss020Behaviour", "ATK_NA_EF_END"};
    case Id::boss020_ATK_NB_EF_END:
        return {"boss020(Clone)/control", "cBoss020Behaviour", "ATK_NB_EF_END"};
    }
    return {"", "", ""};
}

} // namespace

const char* Eff_FadeOut_Trigger::BossObjectPath(eEnemy_ID id) {
    return SourceOf(id).path;
}

const char* Eff_FadeOut_Trigger::BossBehaviourClass(eEnemy_ID id) {
    return SourceOf(id).behaviour;
}

const char* Eff_FadeOut_Trigger::EndTimeField(eEnemy_ID id) {
    return SourceOf(id).field;
}

// Each early return leaves t_fadeout at its configured value, so the trigger still fires without
// the boss. A value that is found is read this once; later changes in the behaviour are not
// followed.
void Eff_FadeOut_Trigger::Start() {
    anim = GetComponent<Animator>();
    s_gameObj = BossObjectPath(m_Enemy_ID);
    if (s_gameObj.empty())
        return;
    const Obj<GameObject> boss = GameObject::Find(System::String::FromUTF8(s_gameObj));
    const ScriptClass* behaviourClass = ScriptingClassFromName("Tovrin1.dll", "", BossBehaviourClass(m_Enemy_ID));
    if (boss == nullptr || behaviourClass == nullptr)
        return;
    const Obj<Component> behaviour = boss->GetComponent(behaviourClass);
    const ScriptField* field = nullptr;
    // Climbs through the parent classes until the field turns up, so an end time declared in a
    // base class of the behaviour is found too.
    for (const ScriptClass* klass = behaviourClass; klass != nullptr && field == nullptr; klass = klass->parent)
        field = klass->FindField(EndTimeField(m_Enemy_ID));
    // The value is read from the boss's own instance, which is why a static field is turned down.
    if (behaviour == nullptr || field == nullptr || field->IsStatic())
        return;
    const ScriptValue end = field->GetValue(static_cast<const System::Object*>(behaviour.Get()));
    // A field of another kind than a single float is ignored and the configured time stays.
    if (end.GetKind() == ScriptValueKind::Single)
        t_fadeout = end.GetFloat();
}

void Eff_FadeOut_Trigger::Update() {
    // An end time of 5 and a wait of 1.5 fire at 3.5 seconds. If the wait is longer than the end
    // time, the limit is negative and the first Update fires.
    if (time < t_fadeout - m_EffEndWaitTime) {
        time += TavroEngine::Time::deltaTime();
        return;
    }
    if (anim != nullptr)
        anim->SetTrigger(System::String(u"FadeOut"));
    ++m_Fired;
}

// A new id needs a line here and a case in SourceOf; without the case Start finds no boss for it.
TAVRO_REGISTER_SCRIPT_TYPE(Eff_FadeOut_Trigger::eEnemy_ID, "", "eEnemy_ID", "Tovrin1.dll") {
    klass.EnumValue("boss009_ATK_NA_EF_END", Eff_FadeOut_Trigger::eEnemy_ID::boss009_ATK_NA_EF_END);
    klass.EnumValue("boss009_ATK_NB_EF_END", Eff_FadeOut_Trigger::eEnemy_ID::boss009_ATK_NB_EF_END);
    klass.EnumValue("boss020_ATK_NA_EF_END", Eff_FadeOut_Trigger::eEnemy_ID::boss020_ATK_NA_EF_END);
    klass.EnumValue("boss020_ATK_NB_EF_END", Eff_FadeOut_Trigger::eEnemy_ID::boss020_ATK_NB_EF_END);
}

// t_fadeout is registered along with the settings, so a stored value serves as the fallback when
// the boss lookup fails.
TAVRO_REGISTER_SCRIPT_CLASS(Eff_FadeOut_Trigger, "", "Tovrin1.dll") {
    klass.Fields<&Eff_FadeOut_Trigger::m_Enemy_ID, &Eff_FadeOut_Trigger::m_EffEndWaitTime,
                 &Eff_FadeOut_Trigger::t_fadeout>();
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_FadeColorControl, "", "Tovrin1.dll") {}

