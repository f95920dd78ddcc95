/*
 * Runs the guard prompt, its result caption and the barrier that a won guard raises. The barrier's
 * update holds its own scaled clock against the timings and adds one prompt per timing to a shared
 * object. Each prompt judges its tap, and when its clock has ended with a win, the barrier opens
 * for that timing's hold time. While it stands, hit plays the reactions and getDamageRatio returns
 * the guard coefficient. The prompts share a static holder count and a saved time scale for the
 * slow motion. A round runs start, addTimingData, update per frame and end; clean comes last
 * because it drops the prefabs that start needs.
 */
#include "game/duel/mbQteGuard.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/core/log/Log.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/Common.h"
#include "game/duel/cBattler.h"
#include "game/duel/cQteBarrier.h"
#include "game/duel/mbAbilityInfo.h"
#include "game/effects/mbQteRing.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/model/cBattleDuelParam.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cSe.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Time;
using TavroEngine::Vector3;
using Tovrin1::Common::cCommonString;
using Tovrin1::Common::eFont;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;
using Tovrin1::Sys::eOriginIs;

TAVRO_REGISTER_SCRIPT_CLASS(cBattler, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbQteGuard, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbQteResultString, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cQteBarrier, "Tovrin1.Duel", "Tovrin1.dll") {}

namespace guard {

// Gives null when the path does not load; the callers check for that, so a missing prefab only
// leaves its piece out.
Obj<GameObject> Spawn(const char* path) {
    const Obj<GameObject> prefab = Tovrin1::Sys::cResources::Load(path).As<GameObject>();
    return prefab != nullptr ? TavroEngine::Object::Instantiate(prefab) : nullptr;
}

Obj<GameObject> Prefab(const char* path) {
    return Tovrin1::Sys::cResources::Load(path).As<GameObject>();
}

void Show(const Obj<GameObject>& obj, bool show) {
    if (obj != nullptr)
        obj->SetActive(show);
}

// Takes the handle by reference and nulls it, so a second call on the same handle does nothing.
void Destroy(Obj<GameObject>& obj) {
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
    obj = nullptr;
}

// The false argument takes the object's pose as local to the parent instead of keeping its world
// pose. Only the object may be null; the parent must exist.
void Adopt(const Obj<GameObject>& obj, const Obj<GameObject>& parent, float scale) {
    if (obj == nullptr)
        return;
    obj->transform()->SetParent(parent->transform(), false);
    obj->transform()->set_localScale(Vector3(scale, scale, scale));
}

void Se(std::string_view path) {
    Tovrin1::Sys::cSe::PlayOneShot(std::string(path));
}

// The object must not be null. With a queued clip, each animation goes on to that clip after the
// first one.
void PlayAll(const Obj<GameObject>& obj, const char16_t* clip, const char16_t* queued = nullptr) {
    const auto animations = obj->GetComponentsInChildren<TavroEngine::Animation>(true);
    for (int32_t i = 0; animations != nullptr && i < animations->Length(); ++i) {
        (*animations)[i]->Play(System::String(clip));
        if (queued != nullptr)
            (*animations)[i]->PlayQueued(System::String(queued));
    }
}

void SetWorldZ(const Obj<GameObject>& obj, float z) {
    Vector3 p = obj->transform()->position();
    p.z = z;
    obj->transform()->set_position(p);
}

} // namespace guard

// ---- guard ----

void mbQteGuard::Awake() {
    transform()->set_localScale(Vector3(1, 1, 1));
    cLayout::SetScale(transform());
    m_ActiveCircle = guard::Spawn(RING_ACTIVE);
    guard::Adopt(m_ActiveCircle, gameObject(), 1);
    guard::Show(m_ActiveCircle, false);
    m_FixedCircle = guard::Spawn(RING_FIXED);
    guard::Adopt(m_FixedCircle, gameObject(), 1);
    guard::Show(m_FixedCircle, false);
    m_HitEffect = guard::Spawn(cQuickTimeActionTap::REACTION_HIT);
    m_JustEffect = guard::Spawn(cQuickTimeActionTap::REACTION_JUST);
    // The scales come to about 0.37 for the hit effect and 1.48 for the just effect. Both effects
    // stay inactive until Update shows the outcome of a tap.
    for (const auto& [effect, scale] : {std::pair{m_HitEffect, 0.5f / 1.35f}, std::pair{m_JustEffect, 2.0f / 1.35f}}) {
        if (effect == nullptr)
            continue;
        if (const Obj<mbQteRing> ring = effect->GetComponent<mbQteRing>(); ring != nullptr)
            ring->setOfficialMode();
        guard::Adopt(effect, gameObject(), scale);
        effect->SetActive(false);
    }
    // READY stands at its layout position on the screen: placed before it joins the ring (which keeps the world
    // pose), not as an offset inside the scaled ring.
    setTapText("READY", 1, true);
}

// Swaps the text by destroying the old object and generating a new one. If none can be generated
// the prompt runs on without text, while m_TapTextString still tells which text is due.
void mbQteGuard::setTapText(const char* text, float scale, bool placed) {
    m_TapTextString = text;
    guard::Destroy(m_TapText);
    m_TapText = cCommonString::GenerateObj(eFont::HTECHNO2, System::String::FromUTF8(text), eOriginIs::CENTER);
    if (m_TapText != nullptr && placed)
        cLayout::SetPosition(m_TapText->transform(), eLayout::CENTER, 426, 320, -100);
    // As a child of the fixed ring, the text disappears whenever that ring is hidden or destroyed.
    if (m_TapText != nullptr && m_FixedCircle != nullptr)
        m_TapText->transform()->SetParent(m_FixedCircle->transform(), true);
    // Set after joining the ring, because keeping the world pose in SetParent rewrites the local
    // scale.
    if (m_TapText != nullptr)
        m_TapText->transform()->set_localScale(Vector3(scale, scale, scale));
}

void mbQteGuard::Start() {
    m_ReturnTimeScale = Time::timeScale();
    // The first guard in saves the time scale; every running guard slows it by 0.125; the last one out restores
    // the saved scale (each guard restoring what it saw left two overlapping guards stuck at 0.125).
    if (s_Holders == 0)
        s_SavedTimeScale = Time::timeScale();
    ++s_Holders;
    // Marks that this guard is counted in s_Holders, so that releaseSlowMotion gives its share
    // back exactly once.
    m_HoldsSlowMotion = true;
    // With a saved scale of 1, one running guard gives 0.125 and two give 0.015625.
    Time::set_timeScale(s_SavedTimeScale * std::pow(SLOW_FACTOR, float(s_Holders)));
    m_DelayTime = DELAY_TIME;
    Common::clearClickDown();
}

// Reached from the tap, the timeout, the end of the clock, destroy and OnDestroy. The flag lets
// only the first of these through, so one guard never lowers the count twice. At a count of 0 the
// power is 1 and the saved scale is back.
void mbQteGuard::releaseSlowMotion() {
    if (!m_HoldsSlowMotion)
        return;
    m_HoldsSlowMotion = false;
    s_Holders = std::max(s_Holders - 1, 0);
    Time::set_timeScale(s_SavedTimeScale * std::pow(SLOW_FACTOR, float(s_Holders)));
}

void mbQteGuard::Update() {
    // A pause freezes the delay and the prompt clock, and no tap is read meanwhile.
    if (Tovrin1::Sys::cPauseManager::isPause())
        return;
    // With one guard on a saved scale of 1, a frame of 1/60 s adds 1/60 × 0.125 × 8 = 1/60 s, so
    // the delay lasts about 30 such frames. The frame that uses it up falls through and already
    // advances m_Time.
    if (m_DelayTime > 0) {
        m_DelayTime -= CLOCK_SPEED * Time::deltaTime();
        if (m_DelayTime > 0)
            return;
        guard::Se(AssetPaths::SE_QTE_INTERACTION);
        guard::Show(m_ActiveCircle, true);
        guard::Show(m_FixedCircle, true);
    }
    m_Time += CLOCK_SPEED * Time::deltaTime();
    if (m_ActiveCircle != nullptr) {
        // The ring matches its full size at 0.8 s and keeps growing: 0.875 at the start of the
        // success window, 1.5 at its end.
        const float s = m_Time / JUST_TIME;
        m_ActiveCircle->transform()->set_localScale(Vector3(s, s, s));
    }
    // The outcome is drawn from 0.7 s at the earliest: after a tap at 0.3 s the rings stay until
    // then, although the Miss is already decided. The hit effect appears for a Miss too; only the
    // just effect needs a Perfect.
    if (m_Tapped) {
        if (m_Time >= JUST_BEFORE_TIME && !m_EffectShown) {
            m_EffectShown = true;
            if (m_Result == eResult::Perfect)
                guard::Show(m_JustEffect, true);
            guard::Show(m_HitEffect, true);
            guard::Show(m_FixedCircle, false);
            guard::Show(m_ActiveCircle, false);
        }
    } else if (!m_End) {
        TavroEngine::Vector2 pos;
        // A press on the pause icon does not count as a tap, so the prompt goes on waiting.
        m_Tapped = Common::anywhereClickDown(pos) && !Tovrin1::Sys::cPauseManager::IsTouchPauseIcon(pos);
        if (m_Tapped) {
            if (m_Time >= JUST_BEFORE_TIME && m_Time <= JUST_AFTER_TIME) {
                guard::Se(AssetPaths::SE_QTE_PERFECT);
                m_Result = eResult::Perfect;
                mbQteResultString::Generate("GUARD SUCCESS", eLayout::CENTER, Vector3(426, 200, -100));
            } else {
                guard::Se(AssetPaths::SE_QTE_MISS);
                m_Result = eResult::Miss;
            }
            cQuickTimeAction::popupCompliment(m_Result, eLayout::CENTER, Vector3(426, 400, -600));
            // Released at the tap, while m_End stays false until the clock reaches 1.25 s. With
            // the slow motion gone and a time scale of 1, the clock runs at 8 times real speed, so
            // after a tap at 0.7 s the remaining 0.55 s pass in about 0.07 s.
            releaseSlowMotion();
            PrintfConsoleTrace("mbQteGuard: tapped at %.2f s, %s\n", double(m_Time), ResultName(m_Result));
        } else if (m_Time >= END_TIME) {
            m_Result = eResult::Miss;
            // Setting m_End here keeps this branch from running again and the closing block below
            // from acting on an untapped prompt.
            m_End = true;
            releaseSlowMotion();
            guard::Show(m_FixedCircle, false);
            guard::Show(m_ActiveCircle, false);
            guard::Se(AssetPaths::SE_QTE_MISS);
            cQuickTimeAction::popupCompliment(eResult::Miss, eLayout::CENTER, Vector3(426, 400, -600));
            PrintfConsoleTrace("mbQteGuard: not tapped, Miss\n");
        }
    }
    // The texts change only while no tap has come, and each flag lets its change happen once,
    // since every change rebuilds the text object. LATE shows only briefly, from just after 1.2 s
    // to the timeout at 1.25 s.
    if (!m_Tapped) {
        if (m_Time >= JUST_BEFORE_TIME && m_JustText) {
            m_JustText = false;
            setTapText("[c黄]TAP", 1.5f);
        }
        if (m_Time > JUST_AFTER_TIME && m_LateText) {
            m_LateText = false;
            setTapText("[e白]LATE", 1);
        }
    }
    // Reached by tapped prompts only. Owners wait for m_End, so the result counts for them from
    // here and not from the tap.
    if (!m_End && m_Time >= END_TIME) {
        m_End = true;
        releaseSlowMotion();
    }
}

// Returns 1 as long as the result is None, so asking before the tap gives full damage. Update
// itself assigns only Perfect or Miss.
float mbQteGuard::getDamageRatio() const {
    return m_Result == eResult::Good || m_Result == eResult::Perfect
               ? Tovrin1::GM::cBattleDuelParam::dmgCoefficientQteGuard
               : 1.0f;
}

// Destroys the whole game object, not just this component. The barrier puts all its prompts on one
// object, so destroying one of them there takes the others along; cQteBarrier::end therefore
// destroys them together.
void mbQteGuard::destroy() {
    guard::Destroy(m_ActiveCircle);
    guard::Destroy(m_FixedCircle);
    guard::Destroy(m_HitEffect);
    guard::Destroy(m_JustEffect);
    // An aborted prompt never leaves the game in slow motion.
    releaseSlowMotion();
    if (gameObject() != nullptr)
        TavroEngine::Object::Destroy(gameObject());
}

void mbQteGuard::resetShader(const Obj<GameObject>& obj, const std::string& shader_name) {
    if (obj == nullptr)
        return;
    const Obj<TavroEngine::Shader> shader = TavroEngine::Shader::Find(System::String::FromUTF8(shader_name));
    const auto renderers = obj->GetComponentsInChildren<TavroEngine::Renderer>(true);
    for (int32_t i = 0; renderers != nullptr && i < renderers->Length(); ++i) {
        const Obj<TavroEngine::Material> material = (*renderers)[i]->material();
        if (material != nullptr)
            material->set_shader(shader);
    }
}

// ---- result caption ----

Obj<GameObject> mbQteResultString::Generate(const std::string& str, eLayout layout, const Vector3& position) {
    // The caption object carries the text (when the 2D layer serves the font) and the behaviour.
    const Obj<GameObject> caption = GameObject::Create(System::String(u"mbQteResultString"));
    // Without a text the caption is still created and removes itself after its second.
    if (const Obj<GameObject> text =
            cCommonString::GenerateObj(eFont::NRODIN1, System::String::FromUTF8(str), eOriginIs::CENTER);
        text != nullptr)
        text->transform()->SetParent(caption->transform(), false);
    cLayout::SetPosition(caption->transform(), layout, position.x, position.y, position.z);
    // Starts at scale 0 so that nothing shows before the first Update unfolds it.
    caption->transform()->set_localScale(Vector3(0, 0, 0));
    cLayout::SetScale(caption->transform());
    caption->AddComponent<mbQteResultString>()->m_Text = str;
    return caption;
}

// Only the height is animated; the width stays at m_MaxRatio. At 0.125 s the factor is 4 × 0.125 =
// 0.5, at 0.9 s it is 4 × (1 - 0.9) = 0.4. The literal 4 and 1 stand for 1 / SCALE_TIME and
// END_TIME, so they have to change along with those constants.
void mbQteResultString::Update() {
    m_Time += Time::deltaTime();
    float r = 1;
    if (m_Time < SCALE_TIME)
        r = std::clamp(4 * m_Time, 0.0f, 1.0f);
    else if (m_Time > END_TIME - SCALE_TIME)
        r = std::clamp(4 * (1 - m_Time), 0.0f, 1.0f);
    transform()->set_localScale(Vector3(m_MaxRatio, m_MaxRatio * r, 1));
    cLayout::SetScale(transform());
    if (m_Time >= END_TIME)
        destroy();
}

void mbQteResultString::destroy() {
    TavroEngine::Object::Destroy(gameObject());
}

// ---- barrier ----

cQteBarrier::cQteBarrier()
    : m_HitPrefab(guard::Prefab(HIT_PREFAB)), m_BarrierPrefab(guard::Prefab(BARRIER_PREFAB)),
      m_ScreenEffectPrefab(guard::Prefab(SCREEN_EFFECT_PREFAB)),
      m_ScreenReactionPrefab(guard::Prefab(SCREEN_REACTION_PREFAB)) {}

namespace guard {
// Null when there is no player, no player object or no such bone; the callers then skip the
// effects on the body.
Obj<GameObject> PlayerHips() {
    if (Common::Player == nullptr || Common::Player->getGameObject() == nullptr)
        return nullptr;
    return Common::FindOffspring(Common::Player->getGameObject(), System::String(u"Hips"));
}

// A negative sx mirrors the shield, which lets one prefab serve both screen edges. It is placed at
// z 1000, and openShield later brings it to -100.
Obj<GameObject> ScreenShield(const Obj<GameObject>& prefab, float sx, eLayout layout, float x) {
    if (prefab == nullptr)
        return nullptr;
    const Obj<GameObject> shield = TavroEngine::Object::Instantiate(prefab);
    shield->transform()->set_localScale(Vector3(sx, 0.5f, 1));
    cLayout::SetScale(shield->transform());
    cLayout::SetPosition(shield->transform(), layout, x, 320, 1000);
    return shield;
}
} // namespace guard

// Overwrites the handles of the screen shields and of the prompt parent, so a running round has to
// be closed with end before start is called again.
void cQteBarrier::start() {
    m_TapTime = 0;
    m_HitBarriers.clear();
    if (const Obj<GameObject> hips = guard::PlayerHips(); hips != nullptr && m_BarrierPrefab != nullptr) {
        guard::Destroy(m_ActiveBarrier);
        m_ActiveBarrier = TavroEngine::Object::Instantiate(m_BarrierPrefab, hips->transform()->position(),
                                                           hips->transform()->rotation());
        // Created at the hips' world pose and then attached with that pose kept, so it follows the
        // body. It stays inactive until update copies m_IsBarrier to it.
        m_ActiveBarrier->transform()->SetParent(hips->transform(), true);
        m_ActiveBarrier->SetActive(false);
    }
    m_ScreenEffectRight = guard::ScreenShield(m_ScreenEffectPrefab, -0.5f, eLayout::RIGHT, 773);
    m_ScreenEffectLeft = guard::ScreenShield(m_ScreenEffectPrefab, 0.5f, eLayout::LEFT, 80);
    m_Parent = GameObject::Create(System::String(u"DuelBarrier"));
}

// Keeps one prompt slot and one open flag per timing, under the same index as the timing. These
// lists have to stay equally long, since update and openBarrier index them with one number.
void cQteBarrier::addTimingData(const Ref<System::Array<Ref<cQtePlayData>>>& datas) {
    m_TimingDatas = datas;
    if (datas == nullptr)
        return;
    m_GuardQtes.assign(size_t(datas->Length()), nullptr);
    m_OpenFlags.assign(size_t(datas->Length()), false);
}

void cQteBarrier::update() {
    if (Tovrin1::Sys::cPauseManager::isPause())
        return;
    const float dt = Time::deltaTime();
    // The expiry has to come before the shake: closeShield zeroes m_ShakeTime, so a shield that
    // has just folded is not opened again by the block below.
    if (m_IsBarrier) {
        m_RestTime -= dt;
        if (m_RestTime <= 0) {
            m_IsBarrier = false;
            closeShield(m_ScreenEffectRight);
            closeShield(m_ScreenEffectLeft);
        }
    }
    if (m_ShakeTime > 0) {
        m_ShakeTime -= dt;
        if (m_ShakeTime <= 0) {
            openShield(m_ScreenEffectRight);
            openShield(m_ScreenEffectLeft);
        }
    }
    // This clock advances with scaled time, so it slows down too while a prompt holds the slow
    // motion.
    m_TapTime += dt;
    for (int32_t i = 0; m_TimingDatas != nullptr && i < m_TimingDatas->Length(); ++i) {
        const Ref<cQtePlayData>& timing = (*m_TimingDatas)[i];
        if (timing == nullptr)
            continue;
        Obj<mbQteGuard>& qte = m_GuardQtes[size_t(i)];
        // EndTime is the moment the prompt appears here, not the moment it is over. The filled
        // slot prevents a second prompt for the same timing.
        if (qte == nullptr && m_TapTime >= timing->EndTime && m_Parent != nullptr) {
            qte = m_Parent->AddComponent<mbQteGuard>();
            // A barrier still standing from an earlier guard folds when the next prompt appears.
            // closeShield zeroes m_RestTime, so m_IsBarrier drops in the next update.
            if (m_RestTime > 0) {
                closeShield(m_ScreenEffectRight);
                closeShield(m_ScreenEffectLeft);
            }
        }
        // Stays true on every later update for a won prompt; the open flag in openBarrier makes
        // sure the barrier is raised once per timing.
        if (qte != nullptr && qte->isEnd() &&
            (qte->getResult() == eResult::Good || qte->getResult() == eResult::Perfect))
            openBarrier(i);
    }
    if (m_ActiveBarrier != nullptr)
        m_ActiveBarrier->SetActive(m_IsBarrier);
}

// Raises the barrier for the timing's HoldTime and shows the damage change as text. A non-empty
// flag list implies that m_TimingDatas is set, because addTimingData fills the list and end clears
// both.
void cQteBarrier::openBarrier(int32_t index) {
    if (m_OpenFlags.empty())
        return;
    // The empty check above is needed for this clamp as well: with no flags the upper bound would
    // be -1, below the lower one, which std::clamp does not allow.
    const auto k = size_t(std::clamp(index, 0, int32_t(m_OpenFlags.size()) - 1));
    if (m_OpenFlags[k])
        return;
    m_RestTime = (*m_TimingDatas)[int32_t(k)]->HoldTime;
    m_IsBarrier = true;
    openShield(m_ScreenEffectRight);
    openShield(m_ScreenEffectLeft);
    m_OpenFlags[k] = true;
    const float ratio = m_GuardQtes[k] != nullptr ? m_GuardQtes[k]->getDamageRatio() : 1.0f;
    // Rounds to the nearest percent and gives the change from full damage: a ratio of 0.5 becomes
    // 50 - 100 = -50, a ratio of 1 becomes 0.
    const auto percent = int32_t(std::floor(100 * ratio + 0.5f)) - 100;
    m_ShieldPercent = percent;
    const System::String text =
        System::String::Format(Localization::Get(System::String(u"Text_On_QTE_Barrier_Shield")), percent);
    m_Info = mbAbilityInfo::create(text);
    if (m_Info != nullptr)
        guard::SetWorldZ(m_Info, -750);
}

void cQteBarrier::openShield(const Obj<GameObject>& obj) {
    if (obj == nullptr)
        return;
    s_IsBarrierOn = true;
    guard::SetWorldZ(obj, -100);
    guard::PlayAll(obj, u"Eff_qte_guard_interaction_02_in");
}

// Besides playing the clip it ends the hold and shake timers, which both shields share, so closing
// one shield already stops the timing for the other.
void cQteBarrier::closeShield(const Obj<GameObject>& obj) {
    if (obj == nullptr)
        return;
    s_IsBarrierOn = false;
    m_RestTime = 0;
    m_ShakeTime = 0;
    guard::PlayAll(obj, u"Eff_qte_guard_interaction_02_out");
}

// Returns to the open state by way of the queued clip; when SHAKE_TIME has run out, update also
// calls openShield. A new hit restarts the timer.
void cQteBarrier::shakeShield(const Obj<GameObject>& obj) {
    if (obj == nullptr)
        return;
    m_ShakeTime = SHAKE_TIME;
    guard::PlayAll(obj, u"Eff_qte_guard_interaction_02_guard", u"Eff_qte_guard_interaction_02_in");
}

// Without a standing barrier a hit shows nothing here. The body spark needs the hips, while the
// screen reaction at pos and the shaking do not depend on them.
void cQteBarrier::hit(const Vector3& pos) {
    if (!m_IsBarrier)
        return;
    if (const Obj<GameObject> hips = guard::PlayerHips(); hips != nullptr && m_HitPrefab != nullptr) {
        const Obj<GameObject> spark =
            TavroEngine::Object::Instantiate(m_HitPrefab, hips->transform()->position(), hips->transform()->rotation());
        spark->transform()->SetParent(hips->transform(), true);
        // Kept so that end can remove the sparks, which hang on the player's hips and not on the
        // barrier's own parent.
        m_HitBarriers.push_back(spark);
        const auto particles = spark->GetComponentsInChildren<TavroEngine::ParticleSystem>(true);
        for (int32_t i = 0; particles != nullptr && i < particles->Length(); ++i)
            (*particles)[i]->set_startColor(TavroEngine::Color(0.75f, 0.75f, 1.0f, 1.0f));
    }
    if (m_ScreenReactionPrefab != nullptr) {
        const Obj<GameObject> reaction = TavroEngine::Object::Instantiate(m_ScreenReactionPrefab);
        cLayout::SetPosition(reaction->transform(), eLayout::CENTER, pos.x, pos.y, pos.z);
        reaction->transform()->set_localScale(Vector3(0.45f, 0.45f, 1));
        cLayout::SetScale(reaction->transform());
    }
    shakeShield(m_ScreenEffectRight);
    shakeShield(m_ScreenEffectLeft);
}

// Depends on the barrier standing at the moment of the call, so a hit after the hold time counts
// in full.
float cQteBarrier::getDamageRatio() const {
    return m_IsBarrier ? Tovrin1::GM::cBattleDuelParam::dmgCoefficientQteGuard : 1.0f;
}

// Destroys the prompts through their own destroy before the parent goes, so that each gives back
// its share of the slow motion. The prefabs stay loaded, so start can run again.
void cQteBarrier::end() {
    m_TimingDatas = nullptr;
    for (Obj<mbQteGuard>& qte : m_GuardQtes)
        if (qte != nullptr)
            qte->destroy();
    m_GuardQtes.clear();
    m_OpenFlags.clear();
    guard::Destroy(m_ActiveBarrier);
    for (auto it = m_HitBarriers.rbegin(); it != m_HitBarriers.rend(); ++it)
        guard::Destroy(*it);
    m_HitBarriers.clear();
    guard::Destroy(m_ScreenEffectRight);
    guard::Destroy(m_ScreenEffectLeft);
    guard::Destroy(m_Parent);
    guard::Destroy(m_Info);
    m_IsBarrier = false;
}

// Only lets go of the prefabs; objects already spawned are removed by end. A start after this
// builds no barrier or shields.
void cQteBarrier::clean() {
    m_HitPrefab = m_BarrierPrefab = m_ScreenEffectPrefab = m_ScreenReactionPrefab = nullptr;
}

} // namespace Tovrin1::Duel
