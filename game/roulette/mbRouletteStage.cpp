/*
 * Looks up the pieces of the roulette's set by object name, keeps them in fields and switches them
 * on, off or around for the other sequences. scan has to run before the other operations have
 * anything to work on, and m_ChargeMode has to be set before scan, which reads it to choose the
 * starting look and to decide whether the spotlight and prize effects are looked up. A piece that
 * was not found stays null and is passed over by the switching methods. Pillars and pipes come as
 * lit and unlit twins that are swapped through their renderers, while most other effects are
 * switched by activating their objects.
 */
#include "game/roulette/mbRouletteStage.h"

#include "game/effects/MaterialEffects.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "game/duel/Common.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <string>

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(mbRouletteStage, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbRouletteStage::m_ChargeMode>();
}

namespace {

Obj<GameObject> Find(const Obj<GameObject>& root, const std::string& name) {
    return Common::FindOffspring(root, System::String::FromUTF8(name));
}

// Matches the numbering in the set's object names: 3 gives "03". The callers here pass 0 to 9.
std::string TwoDigits(int32_t i) {
    return (i < 10 ? "0" : "") + std::to_string(i);
}

// Accepts null so that the result of Find can be passed straight in.
void SetActive(const Obj<GameObject>& obj, bool flag) {
    if (obj != nullptr)
        obj->SetActive(flag);
}

// Shows or hides through the renderers, so the object itself stays active.
void SetRenderers(const Obj<GameObject>& obj, bool flag) {
    if (obj != nullptr)
        Tovrin1::Sys::cMisc::SetEnableRenderer(obj, flag);
}

} // namespace

// Switches only the renderers on the object itself, not those of its children. A light that
// createSelectLight has hung under a lit pillar therefore keeps its own state when the pillar is
// switched.
void mbRouletteStage::SetEnableRenderSingle(const Obj<GameObject>& obj, bool flag) {
    if (obj == nullptr)
        return;
    const auto renderers = obj->GetComponents<TavroEngine::Renderer>();
    for (int32_t i = 0; renderers != nullptr && i < renderers->Length(); ++i)
        if ((*renderers)[i] != nullptr)
            (*renderers)[i]->set_enabled(flag);
}

void mbRouletteStage::scan() {
    const Obj<GameObject> root = gameObject();
    // Inactive cameras count too, and the first one found is taken.
    if (const auto cameras = root->GetComponentsInChildren<TavroEngine::Camera>(true);
        cameras != nullptr && cameras->Length() > 0)
        m_Camera = (*cameras)[0];
    m_StopButtonOn = Find(root, "Eff_Roulette_buttonON");
    m_StopButtonOff = Find(root, "Eff_Roulette_buttonOFF");
    // The two button objects are laid on the same spot, so swapping one for the other does not
    // shift the button.
    if (m_StopButtonOn != nullptr && m_StopButtonOff != nullptr)
        m_StopButtonOff->transform()->set_position(m_StopButtonOn->transform()->position());
    m_StartButtonDummy = Find(root, "dummy_button");
    const Obj<GameObject> on = Find(root, "pos_Roulette_pillar_00");
    // Lit and unlit pillars bear the same names, so each search starts from its own group; a
    // search from the root could not tell them apart. The pipes below are found in the same way.
    for (int32_t i = 0; i < 10; ++i)
        m_OnSaucers[i] = Find(on, "Eff_Roulette_pillar" + TwoDigits(i));
    const Obj<GameObject> off = Find(root, "pos_Roulette_pillar_OFF_00");
    for (int32_t i = 0; i < 10; ++i) {
        m_OffSaucers[i] = Find(off, "Eff_Roulette_pillar" + TwoDigits(i));
        // The paid roulette starts with its unlit pillars showing, the other one with them hidden.
        SetEnableRenderSingle(m_OffSaucers[i], m_ChargeMode);
    }
    const Obj<GameObject> onPipes = Find(root, "pos_Roulette_Link_ON_ALL_00");
    SetActive(onPipes, true);
    const Obj<GameObject> offPipes = Find(root, "pos_Roulette_Link_OFF_ALL_00");
    for (int32_t i = 0; i < 10; ++i) {
        m_OnPipes[i] = Find(onPipes, "Eff_Roulette_Link_" + TwoDigits(i));
        m_OffPipes[i] = Find(offPipes, "Eff_Roulette_Link_" + TwoDigits(i));
        // Exactly one pipe of each pair shows: the lit one normally, the unlit one for the paid
        // roulette.
        SetRenderers(m_OnPipes[i], !m_ChargeMode);
        SetRenderers(m_OffPipes[i], m_ChargeMode);
    }
    SetActive(offPipes, true);
    m_CursorEffect = Find(root, "pos_Roulette_Cursor_00");
    SetActive(m_CursorEffect, false);
    SetActive(Find(root, "BonusItem"), true);
    m_BonusFlash = Find(root, "pos_bonusItem_Hide_00");
    SetActive(m_BonusFlash, false);
    m_BonusCursor = Find(root, "pos_Roulette_bonuslight_01");
    SetActive(m_BonusCursor, false);
    if (const Obj<GameObject> point = Find(root, "point"); point != nullptr) {
        point->SetActive(true);
        m_GaugeBreak = Find(point, "pos_point_00");
        SetActive(m_GaugeBreak, false);
        m_GaugeFlash = Find(point, "pos_Gauge added_00");
        SetActive(m_GaugeFlash, false);
    }
    // The wisp template is looked up from the scene's manager object, not from this set, so it is
    // found only if that manager can be found when scan runs.
    if (const Obj<GameObject> manager = GameObject::Find(System::String(u"mbRouletteManager")); manager != nullptr)
        m_WispEffect = Find(manager, "Eff_particle2D");
    SetActive(m_WispEffect, false);
    m_TurnTable = Find(root, "RouletteTurnTable");
    m_RareDropFlash = Find(root, "RareDropBonusItem");
    // From here on everything belongs to the paid roulette. Otherwise these fields stay null, and
    // the spotlight and prize effect methods do nothing.
    if (!m_ChargeMode)
        return;
    const Obj<GameObject> veyl = Find(root, "Eff_veyl");
    SetActive(veyl, true);
    // Each prize effect starts hidden under its shown top.
    const auto hidden = [](const Obj<GameObject>& top, const char* name) {
        const Obj<GameObject> found = Find(top, name);
        SetActive(found, false);
        return found;
    };
    if (const Obj<GameObject> red = Find(veyl, "veyl_red"); red != nullptr) {
        m_GetEffectRed_Top = red;
        red->SetActive(true);
        m_GetEffectRed_Flash = hidden(red, "Class1_only");
        m_GetEffectRed_LV1 = hidden(red, "Class1_or_more");
        m_GetEffectRed_LV3 = hidden(red, "Class3_or_more");
        m_GetEffectRed_LV6 = hidden(red, "Class6_or_more");
    }
    if (const Obj<GameObject> yellow = Find(veyl, "veyl_yerrow"); yellow != nullptr) {
        m_GetEffectYellow_Top = yellow;
        yellow->SetActive(true);
        m_GetEffectYellow_Flash = hidden(yellow, "ALL");
        m_GetEffectYellow_LV1 = hidden(yellow, "Class1_or_more");
        m_GetEffectYellow_LV3 = hidden(yellow, "Class3_or_more");
        m_GetEffectYellow_LV6 = hidden(yellow, "Class6_or_more");
    }
    m_ChargeSpotLight = Find(root, "spotlight_rot");
    SetActive(m_ChargeSpotLight, false);
    if (const Obj<GameObject> rot = Find(root, "Eff_spotlight_rot"); rot != nullptr) {
        rot->SetActive(true);
        m_ChargeSpotLightEffect = Find(rot, "Eff_spotlight_pos");
        SetActive(m_ChargeSpotLightEffect, true);
        m_ChargeSpotLightEffect00 = Find(m_ChargeSpotLightEffect, "Eff_spotlight_00");
        m_ChargeSpotLightEffect01 = Find(m_ChargeSpotLightEffect, "Eff_spotlight_01");
        m_ChargeSpotLightEffect02 = Find(m_ChargeSpotLightEffect, "Eff_spotlight_02");
    }
    // Has to follow the lookups above, since it moves the beams just stored in the fields to their
    // hidden place.
    switchSpotLight(0);
    m_DirectionalLight = Find(root, "Directional light");
    SetActive(m_DirectionalLight, true);
    if (const Obj<GameObject> bg = Find(root, "Eff_Roulette_BG_00"); bg != nullptr)
        m_BG_Color = bg->GetComponent<Eff_MaterialColor>();
}

// Can be called again at will, as each call sets the full state for the given flag. The objects
// are looked up anew each time instead of being kept by scan.
void mbRouletteStage::switchNeon(bool flag) {
    const Obj<GameObject> root = gameObject();
    // The neon's animators: those on the "pos" objects run only while it is lit; every one turns grey while off (the
    // paid roulette's controllers name that "charge_gray"). Its particles show only while lit.
    if (const Obj<GameObject> neon = Find(root, "pos_neon_All"); neon != nullptr) {
        const System::String gray(m_ChargeMode ? u"charge_gray" : u"gray");
        if (const auto animators = neon->GetComponentsInChildren<TavroEngine::Animator>(); animators != nullptr)
            for (const auto& animator : *animators) {
                if (animator == nullptr)
                    continue;
                // Speed 0 freezes the animator at its current pose, and speed 1 lets it go on from
                // there.
                if (animator->gameObject()->name() == System::String(u"pos"))
                    animator->set_speed(flag ? 1.0f : 0.0f);
                animator->SetBool(gray, !flag);
            }
        // Hidden ones too: the ones switched off were inactive and would never come back on.
        if (const auto systems = neon->GetComponentsInChildren<TavroEngine::ParticleSystem>(true); systems != nullptr)
            for (const auto& system : *systems)
                if (system != nullptr)
                    system->gameObject()->SetActive(flag);
    }
    // Goes through the direct children instead of using Find, which returns a single object, so
    // that every launch pad with this name is switched.
    const Obj<TavroEngine::Transform> t = root->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        const Obj<GameObject> child = t->GetChild(i)->gameObject();
        if (child->name() == System::String(u"Eff_LaunchPad_01"))
            child->SetActive(flag);
    }
    SetActive(Find(root, "pos_Serchlight_ALL_00"), flag);
    if (const Obj<GameObject> cloud = Find(root, "cloud"); cloud != nullptr)
        if (const auto animators = cloud->GetComponentsInChildren<TavroEngine::Animator>(); animators != nullptr)
            for (const auto& animator : *animators)
                if (animator != nullptr)
                    animator->SetBool(System::String(u"gray"), !flag);
}

// Beams are hidden by moving them 1000 units down, not by deactivating them. Level 1 shows only
// the first beam, while level 2 already shows all three.
void mbRouletteStage::switchSpotLight(int32_t level) {
    SetActive(m_ChargeSpotLight, level > 0);
    const int32_t shown = level == 0 ? 0 : level == 1 ? 1 : 3;
    int32_t i = 0;
    // The counter advances in the condition even when a beam is missing, so each beam keeps its
    // place: at level 1 without the first beam, the second one still stays hidden.
    for (const Obj<GameObject>& beam : {m_ChargeSpotLightEffect00, m_ChargeSpotLightEffect01, m_ChargeSpotLightEffect02})
        if (const bool show = i++ < shown; beam != nullptr)
            beam->transform()->set_localPosition(show ? Vector3(0, 0, 0) : Vector3(0, -1000, 0));
}

void mbRouletteStage::setSpotLightAngle(float angle) {
    if (m_ChargeSpotLight != nullptr)
        m_ChargeSpotLight->transform()->set_localEulerAngles(Vector3(0, angle, 0));
    if (m_ChargeSpotLightEffect != nullptr) {
        const float r = angle * 3.1415927f / 180.0f;
        const Obj<TavroEngine::Transform> t = m_ChargeSpotLightEffect->transform();
        t->set_localPosition(Vector3(-1.2f * std::sin(r), t->localPosition().y, -1.2f * std::cos(r)));
    }
}

// Only adds pieces, never hides any: after rarity 2, a call with rarity 0 would leave the higher
// levels showing unless stopGetEffect comes in between.
void mbRouletteStage::startGetEffect(int32_t rarity) {
    SetActive(m_GetEffectRed_Flash, true);
    SetActive(m_GetEffectRed_LV1, true);
    if (rarity >= 1)
        SetActive(m_GetEffectRed_LV3, true);
    if (rarity >= 2)
        SetActive(m_GetEffectRed_LV6, true);
}

// Hides the pieces but leaves their top objects active, so that startGetEffect can show them again
// by activating the pieces alone.
void mbRouletteStage::stopGetEffect() {
    for (const auto& obj :
         {m_GetEffectRed_Flash, m_GetEffectRed_LV1, m_GetEffectRed_LV3, m_GetEffectRed_LV6, m_GetEffectYellow_Flash,
          m_GetEffectYellow_LV1, m_GetEffectYellow_LV3, m_GetEffectYellow_LV6})
        SetActive(obj, false);
}

float mbRouletteStage::getTableTurn() {
    return m_TurnTable != nullptr ? m_TurnTable->transform()->eulerAngles().y : 0.0f;
}

// Sets an absolute world angle and keeps the table's other two angles. The pillars are set after
// the table, so that its turn cannot carry them along.
void mbRouletteStage::setTableTurn(float rot_y) {
    if (m_TurnTable == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = m_TurnTable->transform();
    const Vector3 e = t->eulerAngles();
    t->set_eulerAngles(Vector3(e.x, rot_y, e.z));
    // The pillars keep their own orientation however the table turns.
    for (int32_t i = 0; i < 10; ++i)
        for (const auto& pillar : {m_OnSaucers[i], m_OffSaucers[i]})
            if (pillar != nullptr)
                pillar->transform()->set_eulerAngles(Vector3(-90, 0, 0));
}

// Gives the plain state that selectSaucer builds on. selectSaucer only lights, so this has to be
// called first when a lit pocket should go dark.
void mbRouletteStage::unselectAll() {
    for (int32_t i = 0; i < 10; ++i) {
        SetRenderers(m_OnPipes[i], false);
        SetEnableRenderSingle(m_OnSaucers[i], false);
        SetRenderers(m_OffPipes[i], true);
        SetEnableRenderSingle(m_OffSaucers[i], true);
    }
}

// Calls add up: pockets 3 and 4 together light pipes 2, 3 and 4, with pipe 3 shared by both.
void mbRouletteStage::selectSaucer(int32_t index) {
    if (index < 0 || index > 9)
        return;
    SetEnableRenderSingle(m_OnSaucers[index], true);
    SetEnableRenderSingle(m_OffSaucers[index], false);
    // Adding 9 steps back by one without going negative: pocket 0 gives pipes 0 and 9, pocket 5
    // gives 5 and 4.
    for (const int32_t pipe : {index, (index + 9) % 10}) {
        SetRenderers(m_OnPipes[pipe], true);
        SetRenderers(m_OffPipes[pipe], false);
    }
}

namespace {
Obj<TavroEngine::Animator> ButtonAnimator(const Obj<GameObject>& button) {
    return button != nullptr ? button->GetComponent<TavroEngine::Animator>() : Obj<TavroEngine::Animator>();
}
} // namespace

// "ForceEnd" and "Stop" stay set until this clears them, as setStoptButtonActive(true) sets only
// "Start". Call it before the button is used for another round.
void mbRouletteStage::setStopButtonReStart() {
    if (const Obj<TavroEngine::Animator> animator = ButtonAnimator(m_StopButtonOn); animator != nullptr) {
        animator->SetBool(System::String(u"ForceEnd"), false);
        animator->SetBool(System::String(u"Start"), false);
        animator->SetBool(System::String(u"Stop"), false);
    }
}

void mbRouletteStage::setStoptButtonActive(bool flag) {
    const Obj<TavroEngine::Animator> animator = ButtonAnimator(m_StopButtonOn);
    if (animator == nullptr)
        return;
    if (flag) {
        animator->SetBool(System::String(u"Start"), true);
    } else {
        animator->StopPlayback();
        animator->SetBool(System::String(u"ForceEnd"), true);
    }
}

void mbRouletteStage::startStopButtonBlink() {
    if (const Obj<TavroEngine::Animator> animator = ButtonAnimator(m_StopButtonOn); animator != nullptr)
        animator->SetBool(System::String(u"Stop"), true);
}

// A missing animator counts as stopped, so a caller waiting for the end is not held up forever.
bool mbRouletteStage::isButtonStop() {
    const Obj<TavroEngine::Animator> animator = ButtonAnimator(m_StopButtonOn);
    return animator == nullptr || animator->GetCurrentAnimatorStateInfo(0).IsName(System::String(u"End"));
}

// The template stays inactive and only the copy is shown. The copy hangs under the lit pillar with
// no offset, so it goes where the pillar goes.
void mbRouletteStage::createSelectLight(int32_t index, float time) {
    if (index < 0 || index >= 10 || m_CursorEffect == nullptr || m_OnSaucers[index] == nullptr)
        return;
    const Obj<GameObject> light = TavroEngine::Object::Instantiate(m_CursorEffect);
    if (light == nullptr)
        return;
    light->transform()->SetParent(m_OnSaucers[index]->transform(), false);
    light->transform()->set_localPosition(Vector3(0, 0, 0));
    light->transform()->set_localScale(Vector3(1, 1, 1));
    // The lifetime is set before the copy is activated; a time of 2 gives 7 seconds.
    light->AddComponent<::cChaseAutoKill>()->m_KillTime = time + 5.0f;
    light->SetActive(true);
}

// Unlike the other methods that take an index, a bad one throws here instead of being ignored. A
// valid index can still return null when the set lacks that pillar.
Obj<GameObject> mbRouletteStage::getOnSaucer(int32_t index) {
    if (index < 0 || index >= 10)
        throw System::IndexOutOfRangeException();
    return m_OnSaucers[index];
}

} // namespace Tovrin1::Duel
