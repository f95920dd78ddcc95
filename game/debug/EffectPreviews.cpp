/*
 * Preview behaviours that mostly look up their objects, pass plain numbers to the pure functions
 * at the top and write the results to materials, particles or transforms. The fade switch, the
 * particle aura and the guard mask work every frame, so changed inputs show at once. The atlas
 * cell and the ailment row are set up once in Start. Missing objects or components generally make
 * a behaviour skip its work, in some cases with a console message.
 */
#include "game/debug/EffectPreviews.h"

#include "engine/core/log/Log.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "game/effects/GuiEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace EffectPreview {

// Adding 540 is half a turn plus a full one: the half turn puts 0 at opposite yaws, the full one
// keeps x positive for angles from 0 to 360, where the integer cast rounds down. Yaws 190 and 10
// give 720, folded to 0; equal yaws give 540, folded to 180.
float YawDifference(float referYaw, float cameraYaw) {
    const float x = referYaw - cameraYaw + 540.0f;
    return x - 360.0f * float(int32_t(x / 360.0f));
}

// Facing lies at both ends of the range, so each test has a mirror near 360. With angleA 25 and
// angleFade 20, d = 35 gives (45 - 35) / 20 = 0.5, and d = 325 gives the same. A zero angleFade
// never reaches a division, since the first test and the later ones then share their limits.
float AngleAlpha(float d, float angleA, float angleFade) {
    if (d < angleA || d > 360.0f - angleA)
        return 1.0f;
    if (d < angleA + angleFade)
        return (angleA + angleFade - d) / angleFade;
    if (d > 360.0f - angleA - angleFade)
        return (d - (360.0f - angleA - angleFade)) / angleFade;
    return 0.0f;
}

float FrontAlpha(float d) {
    if (d >= 20.0f && d <= 340.0f)
        return 1.0f;
    // The ramp is mirrored around 0: d = 5 gives 0.25 and d = 350 gives 0.5.
    return d < 20.0f ? d / 20.0f : (360.0f - d) / 20.0f;
}

// Columns and rows must be at least 1, because both are divisors; the callers check this. A cell
// number past the last one wraps around to the start of the atlas.
AtlasCell AtlasCellOf(int32_t columns, int32_t rows, int32_t cell, bool trimmed, float trim) {
    const float X = float(columns), Y = float(rows), N = float(cell);
    // The second term is a multiple of `rows` and drops out when r is taken modulo `rows`, leaving
    // the row cell / columns.
    const int32_t w = cell / columns + rows * (cell % rows);
    const float c = N - X * std::floor(N / X);
    const float r = float(w) - Y * std::floor(float(w) / Y);
    // Rows count from the top but the offset from the bottom, hence the subtraction from 1. In a 4
    // x 2 atlas cell 5 is column 1, row 1: scale (0.25, 0.5), offset (0.25, 0).
    AtlasCell out{Vector2(1.0f / X, 1.0f / Y), Vector2(c / X, 1.0f - (1.0f / Y + r / Y))};
    if (trimmed) {
        out.scale = Vector2(1.0f / X - trim / X, 1.0f / Y - trim / Y);
        // Half of what the scale lost goes to the offset, which keeps the cell centred. With 4
        // columns and trim 0.024 the width falls from 0.25 to 0.244 and the offset moves by 0.003.
        out.offset = Vector2(out.offset.x + trim / X * 0.5f, out.offset.y + trim / Y * 0.5f);
    }
    return out;
}

Vector2 GuardMaskScale(int32_t width, int32_t height, float konto) {
    // Integer division drops the fraction: 1920 x 1080 has aspect 1 and, with konto 0.01, gives
    // (19.2, 10.8). The height test avoids a division by zero.
    const int32_t aspect = height > 0 ? width / height : 0;
    return Vector2(konto * float(aspect) * float(width), konto * float(height));
}

} // namespace EffectPreview

namespace {
// The "control" node the previews work below; a missing one is reported once per object and the step skipped.
Obj<GameObject> ControlOf(const Obj<GameObject>& object, const char* who) {
    Obj<GameObject> control = FindDeep(object, System::String(u"control"), false);
    if (control == nullptr)
        PrintfConsole("%s: %s has no \"control\" node\n", who, object->name().ToUTF8().c_str());
    return control;
}
} // namespace

// ---- the fade switch

void Fade2_DoStart_test::Update() {
    // Only active nodes are found, so a "control" switched off for a while, or made later, is picked up again.
    const Obj<GameObject> control = FindDeep(gameObject(), System::String(u"control"), false);
    if (control == nullptr) {
        if (!m_ReportedMissing)
            PrintfConsole("Fade2_DoStart_test: %s has no \"control\" node\n", gameObject()->name().ToUTF8().c_str());
        m_ReportedMissing = true;
        return;
    }
    // Finding the node re-arms the message, so a later loss is reported again.
    m_ReportedMissing = false;
    const auto renderers = control->GetComponentsInChildren<TavroEngine::Renderer>(false);
    for (int32_t i = 0; i < renderers->Length(); ++i) {
        if (Obj<Eff_EnemyFade2> fade = (*renderers)[i]->GetComponent<Eff_EnemyFade2>()) {
            fade->reverse = true;
            // The switch is copied every frame, off as well as on, so these flags cannot be set
            // independently while this behaviour runs.
            fade->m_DoStart = _on;
        }
    }
    const auto stops = control->GetComponentsInChildren<Eff_EnemyEffFade>(false);
    for (int32_t i = 0; i < stops->Length(); ++i)
        if (Obj<Eff_EnemyEffFade> first = (*stops)[i]->GetComponent<Eff_EnemyEffFade>())
            first->m_EffStop = _on;
}

// ---- the particle aura

void Eff_AlphaRotY_ParticleColorControl::Start() {
    m_Particles = GetComponent<TavroEngine::ParticleSystem>();
    if (m_Particles == nullptr)
        PrintfConsole("Eff_AlphaRotY_ParticleColorControl: %s has no particle system\n",
                      gameObject()->name().ToUTF8().c_str());
    else
        m_sc = m_Particles->startColor();
    if (m_fade_script_obj != nullptr)
        script = m_fade_script_obj->GetComponent<Eff_EnemyEffFade>();
}

void Eff_AlphaRotY_ParticleColorControl::Update() {
    const Obj<TavroEngine::Camera> camera = TavroEngine::Camera::main();
    if (camera == nullptr || m_Particles == nullptr)
        return;
    // A linked fade script overrides this object's own stop flag every frame; without one the own
    // flag counts.
    if (m_fade_script_obj != nullptr && script != nullptr)
        m_EffStop = script->m_EffStop;
    // Without a reference object there is no yaw to follow: the base colour is restored and the
    // stop fade is not advanced.
    if (m_refer == nullptr) {
        m_Particles->set_startColor(m_sc);
        return;
    }
    const float d =
        EffectPreview::YawDifference(m_refer->transform()->eulerAngles().y, camera->transform()->eulerAngles().y);
    alpha = EffectPreview::AngleAlpha(d, angleA, angle_fadeA);
    if (TrontLight_alpha)
        alpha_F = EffectPreview::FrontAlpha(d);
    if (m_EffStop) {
        time += TavroEngine::Time::deltaTime();
        // Falls from 1 to 0 over m_fadeTime: with 0.5 seconds, 0.2 seconds after the stop leave
        // 0.6. The object is switched off in the frame that reaches the end.
        m_fOut = 1.0f - time * (1.0f / m_fadeTime);
        if (time >= m_fadeTime)
            gameObject()->SetActive(false);
    }
    // The factors multiply: yaw alpha 0.5, front alpha 1 and fade 0.6 on a base alpha of 1 give
    // 0.3.
    m_Particles->set_startColor(TavroEngine::Color(m_sc.r, m_sc.g, m_sc.b, m_fOut * alpha_F * alpha * m_sc.a));
    ++m_Frame;
}

// ---- the atlas cell

void Eff_TexAtlasOffset2::Start() {
    const Obj<TavroEngine::Renderer> renderer = GetComponent<TavroEngine::Renderer>();
    if (renderer == nullptr || renderer->material() == nullptr)
        return;
    const Obj<TavroEngine::Material> material = renderer->material();
    // A filled list replaces the single cell settings entirely, even if each of its entries is
    // skipped.
    if (m_ParticlesID != nullptr && m_ParticlesID->Length() > 0) {
        for (int32_t i = 0; i < m_ParticlesID->Length(); ++i) {
            const Ref<cTexAtlasOffsetPara>& entry = (*m_ParticlesID)[i];
            // A partition below 1 would divide by zero in AtlasCellOf, so such an entry leaves its
            // texture property as it was.
            if (entry == nullptr || entry->m_Partition_X < 1 || entry->m_Partition_Y < 1)
                continue;
            const auto cell = EffectPreview::AtlasCellOf(entry->m_Partition_X, entry->m_Partition_Y, entry->m_Tex_ID,
                                                         entry->t_AntialiasCut, m_AntialiasingCut);
            material->SetTextureScale(entry->m_TexName, cell.scale);
            material->SetTextureOffset(entry->m_TexName, cell.offset);
        }
        return;
    }
    if (m_Partition_X < 1 || m_Partition_Y < 1)
        return;
    const auto cell =
        EffectPreview::AtlasCellOf(m_Partition_X, m_Partition_Y, m_Tex_ID, t_AntialiasCut, m_AntialiasingCut);
    material->set_mainTextureScale(cell.scale);
    material->set_mainTextureOffset(cell.offset);
}

// ---- the guard mask

void Eff_qte_guard_test::Update() {
    const int32_t width = TavroEngine::Screen::width(), height = TavroEngine::Screen::height();
    // Recomputed each frame, so the mask follows a change of screen size.
    const Vector2 scale = EffectPreview::GuardMaskScale(width, height, m_konto);
    m_W = scale.x;
    m_H = scale.y;
    if (const Obj<TavroEngine::Renderer> renderer = GetComponent<TavroEngine::Renderer>())
        if (renderer->material() != nullptr)
            renderer->material()->SetTextureScale(System::String(u"_MaskTex"), scale);
    // One unit of scale per pixel: a 1920 x 1080 screen gives (1920, 1080, 1).
    ratio = Vector3(float(width), float(height), 1.0f);
    transform()->set_localScale(ratio);
}

// ---- the ailment row

void Eff_EnemyAilments_test::Start() {
    if (Eff_Ailments_Obj == nullptr)
        return;
    const Obj<TavroEngine::Transform> row = transform();
    for (int32_t i = 0; i < row->childCount(); ++i) {
        const Obj<TavroEngine::Transform> child = row->GetChild(i);
        // Made at the child's present pose, before the child is moved into the row.
        const Obj<GameObject> effect =
            TavroEngine::Object::Instantiate(Eff_Ailments_Obj, child->position(), child->rotation());
        // A child without its "control" node is broken scene data: the row ends there, its effect left where it
        // was made and the children after it unplaced, instead of standing the rest in a row with a gap.
        const Obj<GameObject> control = ControlOf(child->gameObject(), "Eff_EnemyAilments_test");
        if (control == nullptr)
            return;
        // Attached before the child moves, so the effect travels with it to its place in the row.
        effect->transform()->SetParent(control->transform(), true);
        // Places lie 5 units apart along z. Counting goes on from the registered ObjININT:
        // starting at 0 gives 0, 5, 10, starting at 2 gives 10, 15, 20.
        child->set_position(Vector3(0, 0, 5.0f * float(ObjININT)));
        ++ObjININT;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(Fade2_DoStart_test, "", "Tovrin1.dll") {
    klass.Field<&Fade2_DoStart_test::_on>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_AlphaRotY_ParticleColorControl, "", "Tovrin1.dll") {
    using C = Eff_AlphaRotY_ParticleColorControl;
    // The computed alphas, the fade clock and the captured colour are left out: they are working
    // values, not settings.
    klass.Fields<&C::m_EffStop, &C::angleA, &C::angle_fadeA, &C::m_refer, &C::m_fade_script_obj, &C::TrontLight_alpha,
                 &C::m_fadeTime>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cTexAtlasOffsetPara, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cTexAtlasOffsetPara::m_Partition_X, &cTexAtlasOffsetPara::m_Partition_Y,
                 &cTexAtlasOffsetPara::m_Tex_ID, &cTexAtlasOffsetPara::m_TexName,
                 &cTexAtlasOffsetPara::t_AntialiasCut>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_TexAtlasOffset2, "", "Tovrin1.dll") {
    using C = Eff_TexAtlasOffset2;
    klass.Fields<&C::m_Partition_X, &C::m_Partition_Y, &C::m_Tex_ID, &C::m_TexName, &C::t_AntialiasCut,
                 &C::m_ParticlesID, &C::m_AntialiasingCut>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_qte_guard_test, "", "Tovrin1.dll") {
    // Except for m_konto these are results: Update overwrites ratio, m_W and m_H every frame, so
    // values set beforehand do not last.
    klass.Fields<&Eff_qte_guard_test::ratio, &Eff_qte_guard_test::m_W, &Eff_qte_guard_test::m_H,
                 &Eff_qte_guard_test::m_konto>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_EnemyAilments_test, "", "Tovrin1.dll") {
    klass.Fields<&Eff_EnemyAilments_test::Eff_Ailments_Obj, &Eff_EnemyAilments_test::ObjININT>();
}
