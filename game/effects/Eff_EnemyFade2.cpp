/*
 * Drives an enemy renderer's fade from two flags. Start finds the body root and the shadow and
 * stores the shadow's full rates. An Update that sees m_DoStart without m_DoneStart calls ReStart,
 * which puts the fade materials on and zeroes the clocks. After the delay, Update turns elapsed
 * time into m_fade_in_mask and m_hosei, and from those sets the shadow rates and shader colours.
 * Material swaps go through the two Replace functions, which destroy the renderer's old copies.
 */
#include "game/effects/Eff_EnemyFade2.h"

#include "engine/audio/api/Audio.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using namespace TavroEngine;

bool Eff_EnemyFade2::IsInstanceCopy(const Obj<Material>& m) {
    // The text matches anywhere in the name, so an asset material whose name holds it counts as a
    // copy too.
    return m != nullptr && m->name().Contains(INSTANCE_TEXT);
}

void Eff_EnemyFade2::ReplaceInstanceMaterial(const Obj<Renderer>& renderer, const Obj<Material>& material) {
    // The old copy goes before the new material is set, so the argument must not be the copy the
    // renderer already holds.
    if (const Obj<Material> old = renderer->sharedMaterial(); IsInstanceCopy(old))
        Object::Destroy(old);
    renderer->set_sharedMaterial(material);
}

void Eff_EnemyFade2::ReplaceInstanceMaterialArray(const Obj<Renderer>& renderer,
                                                  const Ref<System::Array<Obj<Material>>>& materials) {
    const auto old = renderer->sharedMaterials();
    for (int32_t i = 0; old != nullptr && i < old->Length(); ++i)
        if (IsInstanceCopy((*old)[i]))
            Object::Destroy((*old)[i]);
    renderer->set_sharedMaterials(materials);
}

void Eff_EnemyFade2::PutFadeMaterials() {
    if (const Obj<Renderer> r = GetComponent<Renderer>(); r != nullptr) {
        // A non-null array wins even when it has no elements; the single material is used when the
        // array is null.
        if (m_material_fade_ins != nullptr)
            ReplaceInstanceMaterialArray(r, m_material_fade_ins);
        else
            ReplaceInstanceMaterial(r, m_material_fade_in);
    }
}

// Leaves m_DoStart alone, so a caller must set that too for the fade to run. m_trigger_time is not
// rewound either: once the m_start_time delay is spent, later fades begin without it.
void Eff_EnemyFade2::ReStart() {
    PutFadeMaterials();
    // m_fade_in is the divisor and has to be above 0. Update reads m_fade_in afresh but uses this
    // stored inverse, so the two disagree if the length changes during a fade.
    m_fadeIn_time = 1.0f / m_fade_in;
    // Update cuts emission while this half is at most m_fadeIn_time, which holds for lengths up to
    // about 1.41: length 1 gives 0.5 <= 1, length 2 gives 1 > 0.5.
    m_fade_in_half = m_fade_in * 0.5f;
    m_DoneStart = true;
    time0 = 0;
    c_time0 = 0;
}

void Eff_EnemyFade2::Start() {
    m_First = true;
    m_trigger_time = 0;
    // The walk starts at this object and takes the nearest "control". Without one, or when it has
    // no parent, m_BodyRoot stays null and the shadow and sound steps are skipped.
    for (Obj<Transform> t = transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject()->name() == System::String(u"control")) {
            m_BodyRoot = t->parent();
            break;
        }
    }
    if (m_BodyRoot != nullptr) {
        const auto all = m_BodyRoot->GetComponentsInChildren<Transform>(false);
        for (int32_t i = 0; i < all->Length(); ++i) {
            if ((*all)[i]->gameObject()->name() != System::String(u"shadow"))
                continue;
            m_ShadowObject = (*all)[i]->gameObject();
            m_Shadow = m_ShadowObject->GetComponent<cChaseShadow>();
            if (m_Shadow != nullptr) {
                // Kept apart from the live rates because Update writes stored rate times v;
                // scaling the live rate on each frame would compound.
                m_RateYmin = m_Shadow->m_RateYmin;
                m_RateYmax = m_Shadow->m_RateYmax;
            }
            break;
        }
    }
    m_fade_in_half = m_fade_in * 0.5f;
}

void Eff_EnemyFade2::Update() {
    if (!m_DoStart)
        return;
    if (!m_DoneStart)
        ReStart();
    const float dt = Time::deltaTime();
    m_trigger_time += dt;
    if (m_trigger_time >= m_start_time) {
        time0 += dt;
        c_time0 += dt;
        const float f = m_fade_in;
        float t = 0;
        float c = 0;
        if (!reverse) {
            // Fading in counts the time left, fading out the time spent, so one formula serves
            // both. With m_fade_in 2 and 0.5 s elapsed, a fade-in gets mask 0.75 and opacity 0.25,
            // a fade-out mask 0.25 and opacity 0.75.
            t = std::clamp(f - time0, 0.0f, f);
            c = std::clamp(f - c_time0, 0.0f, f);
            if (time0 >= f) {
                if (const Obj<Renderer> r = GetComponent<Renderer>(); r != nullptr) {
                    if (m_material_bases != nullptr)
                        ReplaceInstanceMaterialArray(r, m_material_bases);
                    else
                        ReplaceInstanceMaterial(r, m_material_base);
                }
                // Returning here keeps the fade colours off the base materials just put on. With
                // m_DoneStart cleared, the next request goes through ReStart.
                m_DoStart = false;
                m_DoneStart = false;
                return;
            }
        } else {
            t = time0;
            c = c_time0;
            // No return here: this last frame still has to write the end values below. m_DoneStart
            // stays set, so the clocks rewind only when ReStart is called.
            if (time0 >= f)
                m_DoStart = false;
        }
        // With m_fade_in 1 and m_color_start_time 0.5, c at 0.75 gives k 0.5. On a fade-in c runs
        // down, so the blend is gone for the last 0.5 s. The last case tests for equal times
        // because c would then equal both and the division would be 0 by 0.
        float k = 0;
        if (c < m_color_start_time)
            k = 0;
        else if (c > f)
            k = f;
        else
            k = m_color_start_time >= f ? 0.0f : (c - m_color_start_time) / (f - m_color_start_time);
        m_fade_in_mask = std::clamp(t * m_fadeIn_time, 0.0f, 1.0f);
        m_hosei = k * m_fadeIn_time;
        const float v = 1.0f - m_fade_in_mask;
        if (m_ShadowObject != nullptr) {
            if (const Obj<cChaseShadow> shadow = m_ShadowObject->GetComponent<cChaseShadow>(); shadow != nullptr) {
                shadow->m_RateYmin = m_RateYmin * v;
                shadow->m_RateYmax = m_RateYmax * v;
                if (m_First) {
                    shadow->UpdateShadowRate();
                    m_First = false;
                }
            }
        }
        // Looping sounds lose m_fadeIn_time per second, a full volume of 1 over the whole fade;
        // one starting at 0.5 is silent halfway. Sounds that do not loop play on unchanged.
        if (reverse && m_BodyRoot != nullptr) {
            const auto sources = m_BodyRoot->GetComponentsInChildren<AudioSource>(false);
            for (int32_t i = 0; i < sources->Length(); ++i) {
                const Obj<AudioSource> s = (*sources)[i];
                if (s->loop() && s->isPlaying())
                    s->set_volume(std::clamp(s->volume() - m_fadeIn_time * dt, 0.0f, 1.0f));
            }
        }
        const Obj<Renderer> r = GetComponent<Renderer>();
        // The exact comparison relies on the clamp above, which pins an overshooting mask to 1. A
        // positive m_LastAlpha means some opacity was written before.
        if (m_alpha_out && m_LastAlpha > 0 && m_fade_in_mask == 1.0f) {
            if (r != nullptr)
                r->set_enabled(false);
            m_LastAlpha = 0;
        } else {
            // With m_alpha_out the blend follows the mask from the first frame; otherwise it waits
            // for m_color_start_time through m_hosei.
            const float b = m_alpha_out ? m_fade_in_mask : m_hosei;
            if (r != nullptr) {
                const auto materials = r->materials();
                for (int32_t i = 0; materials != nullptr && i < materials->Length(); ++i) {
                    const Obj<Material> m = (*materials)[i];
                    const Color col = m->GetColor(System::String(u"_Color"));
                    m->SetColor(System::String(u"_Color"), Color(col.r, col.g, col.b, v));
                    m->SetColor(System::String(u"_Blend"), Color(color_R, color_G, color_B, b));
                }
            }
            m_LastAlpha = v;
        }
    }
    // Emission is cut on every fading-out frame, the delay frames included, for fades short enough.
    if (reverse && m_DoStart && m_fade_in_half <= m_fadeIn_time && m_eff_particle_obj != nullptr)
        for (int32_t i = 0; i < m_eff_particle_obj->Length(); ++i)
            if (const Obj<GameObject> o = (*m_eff_particle_obj)[i]; o != nullptr)
                if (const Obj<ParticleSystem> ps = o->GetComponent<ParticleSystem>(); ps != nullptr)
                    ps->set_enableEmission(false);
}

void Eff_EnemyFade2::OnDestroy() {
    // There is no name test here: whatever materials() returns is destroyed, for child renderers
    // too, so it has to return copies and not shared assets.
    const auto renderers = gameObject()->GetComponentsInChildren<Renderer>(true);
    for (int32_t i = 0; i < renderers->Length(); ++i) {
        const auto materials = (*renderers)[i]->materials();
        for (int32_t j = 0; materials != nullptr && j < materials->Length(); ++j)
            Object::Destroy((*materials)[j]);
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_EnemyFade2, "", "Tovrin1.dll") {
    klass.Fields<&Eff_EnemyFade2::m_material_fade_in, &Eff_EnemyFade2::m_material_base,
                 &Eff_EnemyFade2::m_material_fade_ins, &Eff_EnemyFade2::m_material_bases, &Eff_EnemyFade2::m_fade_in,
                 &Eff_EnemyFade2::m_start_time, &Eff_EnemyFade2::m_color_start_time, &Eff_EnemyFade2::color_R,
                 &Eff_EnemyFade2::color_G, &Eff_EnemyFade2::color_B, &Eff_EnemyFade2::m_eff_particle_obj,
                 &Eff_EnemyFade2::m_DoStart, &Eff_EnemyFade2::reverse, &Eff_EnemyFade2::m_alpha_out>();
}
