/*
 * Turns scene state into visible change once per update. Two behaviours run a pair of yaws through
 * AngleLawPhi and then AngleLaw to get a visibility, one turns the camera's distance from a line
 * into an opacity, and others pace or end an effect by timers. The results leave through
 * SetOwnColor, a flare's brightness, particle start colours, animator values or the active state.
 * Several Start methods look up objects and work out constants that Update then relies on. When a
 * needed reference is missing, the update returns early and the last look stays.
 */
#include "game/effects/MaterialEffects.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/LensFlare.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/mbChaseLoadAudio.h"
#include "game/effects/GuiEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Renderer;
using TavroEngine::Time;
using TavroEngine::Transform;
using TavroEngine::Vector3;

namespace {

// A null renderer is ignored, so the callers hand over the result of GetComponent unchecked.
void SetOwnColor(const Obj<Renderer>& r, const Color& c) {
    if (r != nullptr)
        r->material()->SetColor(System::String(u"_Color"), c);
}

} // namespace

// The 540 is a half turn plus a full one: the half turn makes opposite yaws give 0, the full one
// keeps x positive so that the truncating division works as a floor. For yaws in 0..360 the result
// lies in 0..360. Yaws 10 and 190 give x = 360 and φ = 0; equal yaws give 540 and φ = 180.
float AngleLawPhi(float referYaw, float cameraYaw) {
    const float x = referYaw - cameraYaw + 540;
    const int32_t n = int32_t(x) / 360;
    return x - 360.0f * float(n);
}

// Symmetric around 0, with φ expected in 0..360 as AngleLawPhi returns it. With A = 25 and W = 20,
// φ = 35 gives (45 - 35) / 20 = 0.5, and so does 325 on the other side; from 45 to 315 the result
// is 0. With W = 0 the first test already takes both edges, so neither division is reached.
float AngleLaw(float phi, float A, float W) {
    if (phi < A || phi > 360 - A)
        return 1;
    if (phi < A + W)
        return (A + W - phi) / W;
    if (phi > 360 - A - W)
        return (phi - (360 - A - W)) / W;
    return 0;
}

// ---- Eff_AlphaRotY_OrbiumCR_Refer

TAVRO_REGISTER_SCRIPT_CLASS(Eff_AlphaRotY_OrbiumCR_Refer, "", "Tovrin1.dll") {
    klass.Fields<&Eff_AlphaRotY_OrbiumCR_Refer::angleA, &Eff_AlphaRotY_OrbiumCR_Refer::angle_fadeA,
                 &Eff_AlphaRotY_OrbiumCR_Refer::color_R, &Eff_AlphaRotY_OrbiumCR_Refer::color_G,
                 &Eff_AlphaRotY_OrbiumCR_Refer::color_B, &Eff_AlphaRotY_OrbiumCR_Refer::color_A,
                 &Eff_AlphaRotY_OrbiumCR_Refer::_refer, &Eff_AlphaRotY_OrbiumCR_Refer::TrontLight_alpha>();
}

// Fades out the view straight on: 0 at φ = 0, 0.25 at 5, and 1 from 20 to 340. Multiplied with the
// angle law, this leaves the effect brightest to either side of the facing direction.
float Eff_AlphaRotY_OrbiumCR_Refer::FrontDimming(float phi) {
    if (phi < 20)
        return phi / 20;
    if (phi > 340)
        return (360 - phi) / 20;
    return 1;
}

void Eff_AlphaRotY_OrbiumCR_Refer::Update() {
    const Obj<TavroEngine::Camera> cam = TavroEngine::Camera::main();
    if (cam == nullptr)
        return;
    const Obj<Renderer> r = GetComponent<Renderer>();
    // Without a reference there is no angle to judge, so the plain colour is shown at its full set
    // alpha.
    if (_refer == nullptr) {
        SetOwnColor(r, Color(color_R, color_G, color_B, color_A));
        return;
    }
    const float phi = AngleLawPhi(_refer->transform()->eulerAngles().y, cam->transform()->eulerAngles().y);
    const float f = AngleLaw(phi, angleA, angle_fadeA);
    // alpha_F starts at 1, so the product below is the angle law alone as long as the flag has
    // never been on.
    if (TrontLight_alpha)
        alpha_F = FrontDimming(phi);
    SetOwnColor(r, Color(color_R, color_G, color_B, color_A * f * alpha_F));
}

void Eff_AlphaRotY_OrbiumCR_Refer::OnDestroy() {
    const Obj<Renderer> r = GetComponent<Renderer>();
    if (r == nullptr)
        return;
    // The renderer's own copy, never the shared asset material: a prefab's "(Clone)" material is shared by every
    // copy of the effect, and destroying it would blank all of them. Before the first Update no copy exists yet;
    // asking for it makes one, which holds the shared name and so is the one destroyed.
    if (const Obj<TavroEngine::Material> m = r->material();
        m != nullptr && m->name().ToUTF8().find("Clone") != std::string::npos)
        TavroEngine::Object::Destroy(m);
    // Done whether or not the name test led to a destroy, so the renderer lets go of its material
    // in both cases.
    r->set_material(nullptr);
}

// ---- Eff_LensFlare_AlphaRotY

TAVRO_REGISTER_SCRIPT_CLASS(Eff_LensFlare_AlphaRotY, "", "Tovrin1.dll") {
    klass.Fields<&Eff_LensFlare_AlphaRotY::angleA, &Eff_LensFlare_AlphaRotY::angle_fadeA, &Eff_LensFlare_AlphaRotY::lf,
                 &Eff_LensFlare_AlphaRotY::_refer>();
}

void Eff_LensFlare_AlphaRotY::Update() {
    const Obj<TavroEngine::Camera> cam = TavroEngine::Camera::main();
    if (cam == nullptr || lf == nullptr || _refer == nullptr)
        return;
    // The yaw is read from the parent, not from the reference itself; a reference at the root of
    // the scene leaves the brightness untouched.
    const Obj<TavroEngine::Transform> parent = _refer->transform()->parent();
    if (parent == nullptr)
        return;
    const float phi = AngleLawPhi(parent->eulerAngles().y, cam->transform()->eulerAngles().y);
    lf->set_brightness(AngleLaw(phi, angleA, angle_fadeA));
}

// ---- Eff_VectorDot_OrbiumCR

TAVRO_REGISTER_SCRIPT_CLASS(Eff_VectorDot_OrbiumCR, "", "Tovrin1.dll") {
    klass.Fields<&Eff_VectorDot_OrbiumCR::m_Base, &Eff_VectorDot_OrbiumCR::m_Vector_pos,
                 &Eff_VectorDot_OrbiumCR::m_FadeIn, &Eff_VectorDot_OrbiumCR::m_FadeOut,
                 &Eff_VectorDot_OrbiumCR::m_ScaleControl, &Eff_VectorDot_OrbiumCR::color_R,
                 &Eff_VectorDot_OrbiumCR::color_G, &Eff_VectorDot_OrbiumCR::color_B, &Eff_VectorDot_OrbiumCR::color_A,
                 &Eff_VectorDot_OrbiumCR::m_reverse, &Eff_VectorDot_OrbiumCR::alpha, &Eff_VectorDot_OrbiumCR::length>();
}

// Pythagoras without a root: the squared length of u less the squared length of its projection on
// v. For start (0,0,0), end (0,0,2) and target (3,0,4) this is 25 - 8 * 8 / 4 = 9. Start and end
// must differ, since the squared length of v is the divisor.
float Eff_VectorDot_OrbiumCR::calcDistance(const Vector3& start, const Vector3& end, const Vector3& target) {
    const Vector3 u = target - start, v = end - start;
    const float uv = Vector3::Dot(u, v);
    return Vector3::SqrMagnitude(u) - uv * uv / Vector3::SqrMagnitude(v);
}

void Eff_VectorDot_OrbiumCR::Start() {
    // Prepares the slope of the ramp that AlphaAt applies. Here the ramp climbs from 0.02 to
    // m_FadeIn.
    if (m_FadeIn <= m_FadeOut) {
        c_revise = 1 / (m_FadeIn - 0.02f);
    } else {
        // Here the ramp ends at m_FadeIn and is m_FadeOut wide: 1 and 0.5 give a ramp from 0.5 to
        // 1 and a slope of 2.
        revise_FadeOut = std::clamp(m_FadeIn - m_FadeOut, 0.0f, m_FadeIn);
        c_revise = 1 / (m_FadeIn - revise_FadeOut);
    }
}

float Eff_VectorDot_OrbiumCR::AlphaAt(float scaledDistance) const {
    const float d = m_FadeIn <= m_FadeOut ? 0.02f : revise_FadeOut;
    const float a = std::clamp(c_revise * (scaledDistance - d), 0.0f, 1.0f);
    return m_reverse ? 1 - a : a;
}

void Eff_VectorDot_OrbiumCR::Update() {
    const Obj<TavroEngine::Camera> cam = TavroEngine::Camera::main();
    // Both transforms must have a parent, although only their own positions enter the distance.
    if (m_Base == nullptr || m_Base->parent() == nullptr || m_Vector_pos == nullptr ||
        m_Vector_pos->parent() == nullptr || cam == nullptr)
        return;
    length = m_ScaleControl *
             std::sqrt(calcDistance(m_Base->position(), m_Vector_pos->position(), cam->transform()->position()));
    alpha = AlphaAt(length);
    SetOwnColor(GetComponent<Renderer>(), Color(color_R, color_G, color_B, alpha * color_A));
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_VectorDot_OrbiumCR_Scale, "", "Tovrin1.dll") {
    klass.Fields<&Eff_VectorDot_OrbiumCR_Scale::m_ScaleControl>();
}

void Eff_VectorDot_OrbiumCR_Scale::Start() {
    cs = gameObject()->GetComponentsInChildren<Eff_VectorDot_OrbiumCR>(false);
    if (cs != nullptr && cs->Length() > 0) {
        // The last behaviour found supplies the base fades for the whole group; the others' own
        // values are overwritten in Update.
        const Obj<Eff_VectorDot_OrbiumCR>& last = (*cs)[cs->Length() - 1];
        FadeIn = last->m_FadeIn;
        FadeOut = last->m_FadeOut;
    }
}

void Eff_VectorDot_OrbiumCR_Scale::Update() {
    if (cs == nullptr)
        return;
    const Vector3 s = transform()->localScale();
    // The smallest axis decides, so a scale of (2, 3, 4) counts as 2. The fades are set from the
    // values kept in Start, not from the current ones, so the factor doesn't build up from frame
    // to frame.
    const float least = std::min(s.x, std::min(s.y, s.z));
    for (const Obj<Eff_VectorDot_OrbiumCR>& c : *cs)
        if (c != nullptr) {
            c->m_FadeIn = m_ScaleControl * least * FadeIn;
            c->m_FadeOut = m_ScaleControl * least * FadeOut;
        }
}

// ---- Eff_MaterialColor

TAVRO_REGISTER_SCRIPT_CLASS(Eff_MaterialColor, "", "Tovrin1.dll") {
    klass.Fields<&Eff_MaterialColor::m_color, &Eff_MaterialColor::m_FullTime, &Eff_MaterialColor::m_ParticleSystem>();
}

void Eff_MaterialColor::Start() {
    // Decided once: two or more entries select the particle systems, while an empty or one-entry
    // array selects this object's renderer.
    m_ParticleFullTime = m_ParticleSystem != nullptr && m_ParticleSystem->Length() >= 2;
    if (!m_FullTime)
        Apply();
}

void Eff_MaterialColor::Update() {
    if (m_FullTime)
        Apply();
}

void Eff_MaterialColor::Apply() {
    if (!m_ParticleFullTime) {
        SetOwnColor(GetComponent<Renderer>(), m_color);
        return;
    }
    // The array can be used without a null test because the flag is set only when Start found it
    // non-null.
    for (const Obj<GameObject>& o : *m_ParticleSystem)
        if (o != nullptr)
            if (const Obj<TavroEngine::ParticleSystem> ps = o->GetComponent<TavroEngine::ParticleSystem>();
                ps != nullptr)
                ps->set_startColor(m_color);
}

// ---- Eff_LightOnOff

TAVRO_REGISTER_SCRIPT_CLASS(Eff_LightOnOff, "", "Tovrin1.dll") {}

void Eff_LightOnOff::Update() {
    const bool off = GameObject::Find(System::String(u"Light_Off")) != nullptr;
    gameObject()->SetActiveRecursively(!off);
}

// ---- Eff_AnimeLife, Eff_KinetraParameterAccess

TAVRO_REGISTER_SCRIPT_CLASS(Eff_AnimeLife, "", "Tovrin1.dll") {
    klass.Fields<&Eff_AnimeLife::m_animTime, &Eff_AnimeLife::m_stopRatio, &Eff_AnimeLife::m_fadeWaitTime>();
}

void Eff_AnimeLife::Start() {
    const Obj<GameObject> anim = FindDeep(gameObject(), System::String(u"anim"));
    if (anim == nullptr)
        return;
    m_Found = true;
    m_animator = anim->GetComponent<TavroEngine::Animator>();
    // m_animTime is a divisor and must not be 0. A time of 4 with a stop ratio of 0.5 gives speed
    // 0.25 and a freeze from second 2.
    m_t = 1 / m_animTime;
    m_r_t = m_animTime * m_stopRatio;
}

void Eff_AnimeLife::Update() {
    if (!m_Found)
        return;
    m_Speed = m_t;
    if (m_stopRatio > 0) {
        m_time += Time::deltaTime();
        // The wait is compared before it grows, so the freeze lasts until the sum has passed
        // m_fadeWaitTime, and a wait of 0 still freezes one frame. Once passed, the test stays
        // false and the speed returns to m_t for good.
        if (m_time >= m_r_t && m_WaitTime <= m_fadeWaitTime) {
            m_WaitTime += Time::deltaTime();
            m_Speed = 0;
        }
    }
    if (m_animator != nullptr)
        m_animator->set_speed(m_Speed);
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_KinetraParameterAccess, "", "Tovrin1.dll") {
    klass.Fields<&Eff_KinetraParameterAccess::Obj_anim, &Eff_KinetraParameterAccess::W_pos>();
}

void Eff_KinetraParameterAccess::Update() {
    if (Obj_anim == nullptr)
        return;
    // Fetched anew each update, so Obj_anim may be exchanged while running. XPos maps 2 to 0 and
    // 20 to about 1, with no clamping.
    anim = Obj_anim->GetComponent<TavroEngine::Animator>();
    if (anim != nullptr)
        anim->SetFloat(System::String(u"X_pos"), XPos(W_pos));
}

// ---- Eff_MagicGrade

TAVRO_REGISTER_SCRIPT_CLASS(sScaleObj, "", "Tovrin1.dll") {
    // sScaleObj and sSEdata are plain objects held in the arrays of Eff_MagicGrade, not
    // behaviours, and carry this flag, which the behaviours here don't set.
    klass.Flags(kClassSerializable);
    klass.Fields<&sScaleObj::m_ScaleObj, &sScaleObj::m_Scale>();
}
TAVRO_REGISTER_SCRIPT_CLASS(sSEdata, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&sSEdata::m_SeName, &sSEdata::m_startTime, &sSEdata::m_stopTime>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_MagicGrade, "", "Tovrin1.dll") {
    klass.Fields<&Eff_MagicGrade::m_FadeOutTime, &Eff_MagicGrade::m_FadeOutBack, &Eff_MagicGrade::m_ScaleObjs,
                 &Eff_MagicGrade::m_SE_PlayAudios>();
}

void Eff_MagicGrade::Start() {
    m_AnimObj = FindDeep(gameObject(), System::String(u"anim"));
    if (m_AnimObj == nullptr)
        return;
    m_get_Anim = m_AnimObj->GetComponent<TavroEngine::Animator>();
    const Obj<Transform> parent = m_AnimObj->transform()->parent();
    // What gets destroyed at the end is the parent of "anim", taking the animated object with it.
    // Without a parent, the scale and sound setup below is skipped too.
    m_KillObj = parent != nullptr ? parent->gameObject() : nullptr;
    if (m_KillObj == nullptr)
        return;
    if (m_ScaleObjs != nullptr)
        for (const Ref<sScaleObj>& s : *m_ScaleObjs)
            if (s != nullptr && s->m_ScaleObj != nullptr && s->m_Scale != Vector3::one())
                s->m_ScaleObj->transform()->set_localScale(s->m_Scale);
    if (const Obj<mbChaseLoadAudio> load = GetComponent<mbChaseLoadAudio>();
        load != nullptr && !System::String::IsNullOrEmpty(load->m_AppearSeLoop))
        load->m_AppearSeLoopStop = m_FadeOutTime;
    const auto players = GetComponents<mbChasePlayAudio>();
    if (players == nullptr)
        return;
    // A lone player starts with the fade-out, whatever m_SE_PlayAudios holds.
    if (players->Length() == 1) {
        (*players)[0]->m_StartTime = m_FadeOutTime;
        return;
    }
    for (const Obj<mbChasePlayAudio>& p : *players)
        if (m_SE_PlayAudios != nullptr)
            for (const Ref<sSEdata>& e : *m_SE_PlayAudios)
                if (e != nullptr && p->m_SeName == e->m_SeName) {
                    // The start counts from the fade-out, the stop is taken as given: a fade-out
                    // at 3 with a start of 0.5 gives 3.5. If several entries share a name, the
                    // last one wins.
                    p->m_StartTime = m_FadeOutTime + e->m_startTime;
                    p->m_StopTime = e->m_stopTime;
                }
}

void Eff_MagicGrade::Update() {
    if (m_AnimObj == nullptr)
        return;
    time += Time::deltaTime();
    if (time >= m_FadeOutTime && m_get_Anim != nullptr)
        m_get_Anim->SetBool(System::String(u"FadeOut"), true);
    // With the defaults the fade flag is set from second 3 and the end comes at second 5.
    // Disabling the behaviour stops the timer, so the destroy is requested once.
    if (time >= m_FadeOutTime + m_FadeOutBack) {
        if (m_KillObj != nullptr)
            TavroEngine::Object::Destroy(m_KillObj);
        set_enabled(false);
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(Orbium_Check, "", "Tovrin1.dll") {
    // Only exposes a texture reference; the class has no update.
    klass.Fields<&Orbium_Check::textureNomal>();
}
