/*
 * Drives the chase HUD's speed meter, its needle and the progress strip. In mbSpeedMeter, Awake
 * builds a glow copy of each bar and Start fetches the sprite's atlas data and the stretch timers;
 * updateGauge and levelUp then set lamps, bars and timers, which Update animates. A hit shakes the
 * meter in one of two ways: by its own random offset in Update, or by copying an HP gauge's offset
 * in LateUpdate. The needle and strip classes turn shares into an angle or an x position, and the
 * strip's Update blinks its warnings.
 */
#include "game/chase/hud/mbSpeedMeter.h"

#include "engine/audio/api/Audio.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/mbHpGaugeParts.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cEtc.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovrin1::Chase {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace {
// A null array counts as empty, so the loops over script-assigned arrays need no check of their
// own.
template <class T> int32_t LengthOf(const Ref<System::Array<T>>& a) {
    return a != nullptr ? a->Length() : 0;
}
// An index past the end gives a default value, a null object for the bar and lamp arrays, which
// SetActive ignores. The lower end is not checked, so i must not be negative.
template <class T> T At(const Ref<System::Array<T>>& a, int32_t i) {
    return i < LengthOf(a) ? (*a)[i] : T();
}
void SetActive(const Obj<GameObject>& obj, bool f) {
    if (obj != nullptr)
        obj->SetActive(f);
}
} // namespace

// ---- speed meter ----

void mbSpeedMeter::Awake() {
    // The lowest lamp and bar start lit. This has to come before the glow copies are made, as they
    // take over the active state of their bars.
    for (int32_t i = 0; i < LengthOf(m_Levels); ++i)
        SetActive((*m_Levels)[i], i == 0);
    for (int32_t i = 0; i < LengthOf(m_Bars); ++i)
        SetActive((*m_Bars)[i], i == 0);
    m_LightBars = MakeRef<System::Array<Obj<GameObject>>>(LengthOf(m_Bars));
    for (int32_t i = 0; i < LengthOf(m_Bars); ++i) {
        const Obj<GameObject> bar = (*m_Bars)[i];
        if (bar == nullptr)
            continue;
        const Obj<GameObject> light = GameObject::Create(System::String(u"L_") + bar->name());
        light->set_layer(bar->layer());
        const Obj<TavroEngine::MeshFilter> barFilter = bar->GetComponent<TavroEngine::MeshFilter>();
        light->AddComponent<TavroEngine::MeshFilter>()->set_sharedMesh(barFilter != nullptr ? barFilter->sharedMesh()
                                                                                            : nullptr);
        const Obj<TavroEngine::MeshRenderer> renderer = light->AddComponent<TavroEngine::MeshRenderer>();
        // Without its shader the glow copies stay undrawn (their renderer off) rather than failing: a renderer with
        // no material would draw with the error shader over the bar.
        const Obj<TavroEngine::Shader> additive =
            s_lightMaterial == nullptr ? TavroEngine::Shader::Find(u"GUI3D/Additive Back") : nullptr;
        if (additive != nullptr) {
            // One material serves the glow copies: the first bar that finds the shader creates it
            // and gives it that bar's texture, and later bars reuse it.
            s_lightMaterial = TavroEngine::Material::Create(additive);
            const Obj<TavroEngine::Renderer> barRenderer = bar->GetComponent<TavroEngine::Renderer>();
            if (s_lightMaterial != nullptr && barRenderer != nullptr && barRenderer->sharedMaterial() != nullptr)
                s_lightMaterial->set_mainTexture(barRenderer->sharedMaterial()->mainTexture());
            if (s_lightMaterial != nullptr)
                s_lightMaterial->set_color(Color(1, 1, 1, 1));
        }
        renderer->set_sharedMaterial(s_lightMaterial);
        renderer->set_enabled(s_lightMaterial != nullptr);
        const Obj<TavroEngine::Transform> t = light->transform(), bt = bar->transform();
        t->set_parent(bt->parent());
        t->set_localScale(bt->localScale());
        // The copy sits under the bar's parent, moved by -1 in z and slightly left, by 1 unit for
        // the first bar and 2 for the others.
        t->set_localPosition(bt->localPosition() + (i == 0 ? Vector3(-1, 0, -1) : Vector3(-2, 0, -1)));
        light->SetActive(bar->activeSelf());
        (*m_LightBars)[i] = light;
    }
    m_shakeTime = 0;
    m_shakeRadius = 5 * (Sys::cLayout::instance() != nullptr ? Sys::cLayout::instance()->guiScale() : 1.0f);
    m_showScale = Vector3(0, 0, 0);
    // Makes the next Update take the current local position as the shake's home.
    m_Start = false;
}

// Until this has run, updateBar switches bars on and off but leaves their meshes alone, and
// levelUp starts no stretch, because both find their data null.
void mbSpeedMeter::Start() {
    if (const Ref<Common::cChaseDuelAtlas> atlas = Common::cChaseDuelAtlas::instance())
        m_BarAtlasInfo = atlas->GetInfo(BAR_SPRITE);
    if (m_Levels != nullptr)
        m_StretchTimes = MakeRef<System::Array<float>>(m_Levels->Length());
}

// Lights lamps and bars 0 to level and shows rate on the bar after them. With level 1 and rate
// 0.5, bars 0 and 1 are on and bar 2 is half filled. The lower bars are only switched on here;
// their meshes keep the length updateBar last wrote.
void mbSpeedMeter::updateGauge(int32_t level, float rate) {
    for (int32_t i = 0; i < LengthOf(m_Levels); ++i) {
        const Obj<GameObject> lamp = (*m_Levels)[i];
        if (lamp == nullptr)
            continue;
        const bool on = i <= level;
        lamp->SetActive(on);
        SetActive(At(m_Bars, i), on);
        if (on)
            SetActive(At(m_LightBars, i), true);
    }
    // Must follow the loop, which has just switched this bar off. At the top level the index is
    // past the last bar and the call does nothing.
    updateBar(level + 1, rate);
}

// Redraws the bar as a slanted strip, with mesh and texture cut at the same share so the sprite is
// cropped, not squeezed. The glow shows only on a full bar, and a zero share hides the bar. rate
// is used unclamped, so pass 0 to 1.
void mbSpeedMeter::updateBar(int32_t index, float rate) {
    if (index < 0 || index >= LengthOf(m_Bars) || (*m_Bars)[index] == nullptr)
        return;
    const Obj<GameObject> bar = (*m_Bars)[index];
    SetActive(At(m_LightBars, index), rate >= 1);
    if (rate == 0) {
        bar->SetActive(false);
        return;
    }
    bar->SetActive(true);
    const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(bar);
    if (mesh == nullptr || m_BarAtlasInfo == nullptr)
        return;
    const auto vertices = mesh->vertices();
    const auto uv = mesh->uv();
    if (LengthOf(vertices) < 4 || LengthOf(uv) < 4)
        return;
    const Sys::cAtlasInfo& info = *m_BarAtlasInfo;
    // T and H are pixels per uv unit, so 14 / T is 14 pixels in uv. A sprite 118 pixels wide
    // covering 0.25 of the atlas gives T = 472. The fallback of 1 avoids dividing by zero.
    const float T = float(info.width > 0 ? float(info.texWid) / info.width : 1);
    const float H = float(info.height > 0 ? float(info.texHei) / info.height : 1);
    const float Y = (*vertices)[0].y;
    // For a 118 pixel sprite at rate 0.5, reach is 0.5 * 100 + 2 = 52: the upper edge runs from x
    // 14 to 65 and the lower from 0 to 51, 14 units further left. In the texture the right corners
    // lie at pixels 66 and 52; at rate 1 the upper one reaches 116.
    const float reach = rate * float(info.texWid - 18) + 2;
    (*vertices)[0].x = 14;
    (*vertices)[3].x = 0;
    (*vertices)[1].x = reach + 13;
    (*vertices)[2].x = reach - 1;
    (*vertices)[2].y = (*vertices)[3].y = Y - 14;
    (*uv)[3].x = info.x + 2 / T;
    (*uv)[0].x = (*uv)[3].x + 14 / T;
    (*uv)[2].x = (*uv)[3].x + rate * (info.width - 18 / T);
    (*uv)[1].x = (*uv)[2].x + 14 / T;
    (*uv)[0].y = (*uv)[1].y = info.y + info.height;
    (*uv)[2].y = (*uv)[3].y = info.y + info.height - 14 / H;
    Sys::cMisc::updateMesh(mesh, vertices, uv, mesh->triangles(), mesh->colors());
}

// Fills the bar first, because updateGauge does not lengthen the bars it lights, then plays the
// effect and starts the lamp's stretch.
void mbSpeedMeter::levelUp(int32_t level) {
    updateBar(level, 1);
    if (level < 0 || level >= LengthOf(m_Bars))
        return;
    const Obj<GameObject> effect = Sys::cMisc::CreateObj(LEVEL_UP_EFFECT);
    if (effect == nullptr)
        return;
    if (const Obj<TavroEngine::AudioSource> audio = effect->GetComponent<TavroEngine::AudioSource>())
        audio->set_enabled(false);
    // An auto-kill component already on the effect is switched on and keeps its own time; only one
    // added here gets 0.45 s.
    Obj<cChaseAutoKill> kill = effect->GetComponent<cChaseAutoKill>();
    if (kill != nullptr) {
        kill->set_enabled(true);
    } else {
        kill = effect->AddComponent<cChaseAutoKill>();
        kill->m_KillTime = 0.45f;
    }
    const Obj<GameObject> lamp = At(m_Levels, level);
    if (lamp != nullptr) {
        effect->transform()->set_parent(lamp->transform()->parent());
        effect->transform()->set_localPosition(lamp->transform()->localPosition() + Vector3(0, 0, 6));
    }
    effect->transform()->set_localScale(Vector3(0.25f, 0.25f, 1));
    if (level < LengthOf(m_StretchTimes))
        (*m_StretchTimes)[level] = StretchTime;
}

// With a gauge the meter follows that gauge's shake and m_shakeTime waits untouched; with null it
// shakes by itself for half a second.
void mbSpeedMeter::AnimDamage(const Obj<mbHpGaugeParts>& gauge) {
    m_shakeTime = 0.5f;
    m_HpGp = gauge;
}

void mbSpeedMeter::Update() {
    const float dt = TavroEngine::Time::deltaTime();
    for (int32_t i = 0; i < LengthOf(m_StretchTimes) && i < LengthOf(m_Levels); ++i) {
        float& t = (*m_StretchTimes)[i];
        if (t <= 0 || (*m_Levels)[i] == nullptr)
            continue;
        t -= dt;
        // The timer runs down, so the sine is read backwards: at 0.75 s left the scale is 0.25, at
        // 0.5 s it is 1 and at 0.25 s it is 1.75. The step that passes zero writes exactly 1, so
        // the lamp ends at its normal size.
        const float s = t >= 0 ? std::sin(2 * std::numbers::pi_v<float> * t) * 0.75f + 1 : 1;
        (*m_Levels)[i]->transform()->set_localScale(Vector3(s, s, 1));
    }
    if (m_LightBars != nullptr) {
        // One clock serves the glow copies, so a bar that has just filled pulses in step with the
        // others.
        m_BlinkTime += dt;
        const float a = Common::cEtc::CalcBlinkAlpha(m_BlinkTime, m_BlinkSpan, 0, 0.3515625f);
        for (int32_t i = 0; i < m_LightBars->Length(); ++i)
            if ((*m_LightBars)[i] != nullptr)
                Sys::cMisc::SetMeshColor((*m_LightBars)[i], Color(1, 1, 1, a));
    }
    // Home is taken on the first Update, so placement done after Awake is included. Both shakes
    // write home plus an offset, so code that moves the meter later must change m_HomePos too.
    if (!m_Start) {
        m_HomePos = transform()->localPosition();
        m_Start = true;
    }
    if (m_HpGp == nullptr && m_shakeTime > 0) {
        m_shakeTime -= dt;
        // The step that ends the shake uses a zero offset, which puts the meter back exactly at
        // home.
        const Vector2 ofs = m_shakeTime > 0 ? TavroEngine::Random::insideUnitCircle() * m_shakeRadius : Vector2(0, 0);
        transform()->set_localPosition(m_HomePos + Vector3(ofs.x, ofs.y, 0));
    }
}

// Runs after the Update calls of the frame, so m_HomePos is set and the gauge has had its turn to
// move its offset.
void mbSpeedMeter::LateUpdate() {
    if (m_HpGp == nullptr)
        return;
    transform()->set_localPosition(m_HomePos + Vector3(m_HpGp->m_LocalOfs.x, m_HpGp->m_LocalOfs.y, 0));
    if (m_HpGp->m_shakeTime <= 0) {
        // Clearing the time before letting go of the gauge matters: the half second set by
        // AnimDamage would otherwise start the meter's own shake in the next Update.
        m_shakeTime = 0;
        m_HpGp = nullptr;
    }
}

// ---- needle ----

void mbSpeedMeterParts::setNeedle(float rate) {
    // The half turn is centred on upright: share 0 gives -90 degrees, 0.5 gives 0 and 0.75 gives
    // 45. Shares outside 0 to 1 stop at the ends.
    if (m_needle != nullptr)
        m_needle->transform()->set_eulerAngles(Vector3(0, 0, -90 + 180 * std::clamp(rate, 0.0f, 1.0f)));
}

// ---- progress strip ----

void mbProgressParts::setIconLocation(const Obj<TavroEngine::Transform>& icon, float rate) {
    // Only x changes, so an icon keeps the height and depth it was given.
    if (icon == nullptr)
        return;
    Vector3 p = icon->localPosition();
    p.x = PROGRESS_X0 + (PROGRESS_X1 - PROGRESS_X0) * std::clamp(rate, 0.0f, 1.0f);
    icon->set_localPosition(p);
}

void mbProgressParts::setPlayerLocation(float rate) {
    if (m_player != nullptr)
        setIconLocation(m_player->transform(), rate);
}

void mbProgressParts::setBossLocation(float rate) {
    if (m_boss != nullptr)
        setIconLocation(m_boss->transform(), rate);
}

void mbProgressParts::setBossVisible(bool f) {
    SetActive(m_boss, f);
}

// Swaps the icon object behind m_boss, so setBossLocation and setBossVisible go on working for the
// guest. Without the atlas or the sprite the boss icon stays as it is.
void mbProgressParts::changeBoss2Guest() {
    const Ref<Common::cChaseDuelAtlas> atlas = Common::cChaseDuelAtlas::instance();
    if (m_boss == nullptr || atlas == nullptr || atlas->GetInfo("progres_g") == nullptr)
        return;
    const Obj<GameObject> guest =
        atlas->GenerateObj(MakeRef<Sys::cAtlasMeshSpec>("progres_g", Sys::eOriginIs::CENTER, 0.0f, 0.0f, false));
    const Obj<TavroEngine::Transform> old = m_boss->transform();
    // The guest icon takes the boss icon's layer and shown state too, so a hidden boss stays hidden as a guest.
    guest->set_layer(m_boss->layer());
    guest->transform()->set_parent(old->parent());
    guest->transform()->set_localPosition(old->localPosition());
    guest->transform()->set_localScale(Vector3(1, 1, 1));
    guest->SetActive(m_boss->activeSelf());
    // The old icon goes last, since its parent, position and shown state are read above.
    Sys::cMisc::DestroyObj(m_boss);
    m_boss = guest;
}

void mbProgressParts::Start() {
    SetActive(m_remainFuel, false);
    m_remainCol = Color(1, 1, 1, 1);
    m_remainBlinkTime = 0;
    m_timeBlink = false;
    m_timeBlinkTime = 0;
}

// Three independent blinks, each with its own clock. The clocks for m_remain and m_timeEffect
// advance only while their object is active, so a blink resumes where it stopped.
void mbProgressParts::Update() {
    const float dt = TavroEngine::Time::deltaTime();
    if (m_remain != nullptr && m_remain->activeSelf() && m_remainMat != nullptr) {
        m_remainBlinkTime += dt;
        m_remainCol.a = Common::cEtc::CalcBlinkAlpha(m_remainBlinkTime, 0.5f, 0, 1);
        m_remainMat->set_color(m_remainCol);
    }
    if (m_timeBlink) {
        m_timeBlinkTime += dt;
        const float a = Common::cEtc::CalcBlinkAlpha(m_timeBlinkTime, 0.5f, 0, 1);
        const Obj<TavroEngine::Renderer> r =
            m_time != nullptr ? m_time->GetComponent<TavroEngine::Renderer>() : Obj<TavroEngine::Renderer>();
        if (r != nullptr && r->material() != nullptr) {
            // The colour is read back first so that only its alpha changes and a tint set
            // elsewhere survives.
            Color c = r->material()->color();
            c.a = a;
            r->material()->set_color(c);
        }
    }
    if (m_timeEffect != nullptr && m_timeEffect->activeSelf()) {
        m_effectTime += dt;
        const float a = Common::cEtc::CalcBlinkAlpha(m_effectTime, 0.75f, 0.25f, 0.85f);
        Sys::cMisc::SetMeshColor(m_timeEffect, Color(m_effectColor.r, m_effectColor.g, m_effectColor.b, a));
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(mbSpeedMeter, "Tovrin1.Chase", "Tovrin1.dll") {
    // The listed fields are the ones this code reads but does not set; timers, glow copies and
    // atlas data are made in Awake and Start.
    klass.Fields<&mbSpeedMeter::m_Bars, &mbSpeedMeter::m_Levels, &mbSpeedMeter::m_BlinkSpan>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbSpeedMeterParts, "", "Tovrin1.dll") {
    klass.Fields<&mbSpeedMeterParts::m_needle, &mbSpeedMeterParts::m_speed>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbProgressParts, "", "Tovrin1.dll") {
    klass.Fields<&mbProgressParts::m_time, &mbProgressParts::m_timeFrame, &mbProgressParts::m_timeEffect,
                 &mbProgressParts::m_player, &mbProgressParts::m_boss, &mbProgressParts::m_guard,
                 &mbProgressParts::m_remain, &mbProgressParts::m_remainText, &mbProgressParts::m_remainFuel,
                 &mbProgressParts::m_remainMat>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbSpeedProgressPanel, "", "Tovrin1.dll") {
    klass.Fields<&mbSpeedProgressPanel::m_progress, &mbSpeedProgressPanel::m_PopupSe,
                 &mbSpeedProgressPanel::m_CountDownSe>();
}

} // namespace Tovrin1::Chase
