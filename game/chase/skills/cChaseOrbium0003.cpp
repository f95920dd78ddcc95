/*
 * Casts the cure. Start finds the stage, derives the number of casts from the connected action and
 * gives the convoy heal at once; the coroutine FireActionOne then makes the player's casts. Both
 * follow one order: build the tier's effect, enter it, and only on a non-null object heal and add
 * the effect to the stage's bullets. UpdateEnemy then keeps the effect on its target while its
 * life runs. The tiers share this code and differ in the path and static template behind
 * Template().
 */
#include "game/chase/skills/cChaseOrbium0003.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using TavroEngine::GameObject;
using TavroEngine::Transform;
using Tovrin1::GM::eOrbiumAction;

namespace Tovrin1::Chase {

// The null return is the signal the callers rely on to skip both the heal and the registration, so
// it must stay tied to a missing template. No field is touched before that check.
Obj<GameObject> cChaseOrbiumCure::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    const Obj<GameObject> org = Template();
    if (org == nullptr) {
        Logger::warning(std::string(GetScriptClass().name) + ": no template; nothing entered, nothing healed");
        return nullptr;
    }
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_Object = InstantiateSkill(org, parent);
    SetCollisionSingleHit(true);
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseOrbiumCure::UpdateEnemy(float px, float) {
    // Following happens only in ACCEL1; while the effect is still in APPEAR the coordinates given
    // at entry stand.
    if (m_State == eAIState::AI_STATE_ACCEL1 && m_MakeMap != nullptr) {
        if (m_Type != 0) {
            if (const Ref<cChaseEnemy> boss = m_MakeMap->GetBoss(); boss != nullptr) {
                // m_Y is left alone, so the height from entry stays. The slot offset is added as
                // in Start: m_Z 2 with a GetBossZ of 30 gives 32, and the effect does not jump
                // when following begins.
                m_X = boss->m_X;
                m_Z = boss->m_Z + m_MakeMap->GetBossZ();
            }
        } else {
            m_X = px;
            m_Y = m_MakeMap->GetPlayerY();
            m_Z = m_MakeMap->GetPlayerZ();
        }
    }
    // Called in every state and also without a stage, so the effect still ages when it has nothing
    // to follow.
    StepSkillLife(*this, LIFE_TIME);
}

// Defines the static loaders of one tier. Template and flag are cleared together, so m_Loaded does
// not stay set for a dropped template.
#define TAVRO_CHASE_ORBIUM_CURE_STATICS(Name)                                                                          \
    void Name::preload() {                                                                                             \
        LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH);                                                                \
    }                                                                                                                  \
    void Name::unload() {                                                                                              \
        m_BulletOrg = nullptr;                                                                                         \
        m_Loaded = false;                                                                                              \
    }
TAVRO_CHASE_ORBIUM_CURE_STATICS(cChaseOrbium0003010)
TAVRO_CHASE_ORBIUM_CURE_STATICS(cChaseOrbium0003020)
TAVRO_CHASE_ORBIUM_CURE_STATICS(cChaseOrbium0003030)
#undef TAVRO_CHASE_ORBIUM_CURE_STATICS

namespace {

// The tier's effect, or null for an action that is not a cure.
Ref<cChaseOrbiumCure> MakeCure(eOrbiumAction action, const Obj<GameObject>& hub, int32_t type) {
    // Building a tier also loads its template, because the constructor calls preload. A null
    // result makes the callers skip effect and heal alike.
    switch (action) {
    case eOrbiumAction::CURE:
        return MakeRef<cChaseOrbium0003010>(hub, type);
    case eOrbiumAction::CURE_II:
        return MakeRef<cChaseOrbium0003020>(hub, type);
    case eOrbiumAction::CURE_III:
        return MakeRef<cChaseOrbium0003030>(hub, type);
    default:
        return nullptr;
    }
}

} // namespace

} // namespace Tovrin1::Chase

namespace {

// The player's heal: through the stage's player, or (a stage without a rider object) on the battle record by the
// player's own rule (nothing for a fallen rider, never above the maximum).
void HealPlayer(const Obj<cMakeMap>& mm, int64_t amount) {
    if (const Obj<cChasePlayer> player = mm != nullptr ? mm->get_ChasePlayer() : nullptr; player != nullptr) {
        player->HealHP(amount);
        return;
    }
    // Second choice when the stage has no player: the current player object, which applies its own
    // HealHP. Only without either is the battle record written directly.
    if (cChasePlayer::s_Current != nullptr) {
        cChasePlayer::s_Current->HealHP(amount);
        return;
    }
    auto& p = Tovrin1::GM::cBattleParam::instance()->player;
    if (p.hp <= 0)
        return;
    // Adds no more than the room left: hp 900 of 1000 with amount 250 adds 100. A negative amount
    // adds 0. The inner max keeps the upper bound at 0 when hp is above hpMax, since std::clamp
    // needs low <= high.
    p.hp += std::clamp<int64_t>(amount, 0, std::max<int64_t>(0, p.hpMax - p.hp));
}

} // namespace

void cChaseOrbium0003Beh::Start() {
    using namespace Tovrin1::Chase;
    mm = GetComponent<cMakeMap>();
    // The regeneration support may sit on another object of the stage: it heals the stage's player all the same.
    if (mm == nullptr && cMakeMap::GetMapRoot() != nullptr)
        mm = cMakeMap::GetMapRoot()->GetComponentInChildren<cMakeMap>();
    m_FireNum = 1;
    // Returns before the coroutine starts, so the code below can use mm and the action unchecked.
    if (m_OrbiumAction == nullptr || mm == nullptr) {
        Logger::warning("cChaseOrbium0003Beh: no stage or action; nothing healed");
        TavroEngine::Object::Destroy(Obj<cChaseOrbium0003Beh>(this));
        return;
    }
    const auto& ma = *m_OrbiumAction;
    if (ma.get_isConnect()) {
        if (ma.get_action2() == eOrbiumAction::TRIPLE)
            m_FireNum = 3;
        else if (ma.get_action2() == eOrbiumAction::DOUBLE)
            m_FireNum = 2;
    }
    // Runs once, outside the cast loop. ZODEROD leaves m_FireNum at 1, so the player still gets
    // one ordinary cast from the coroutine afterwards.
    if (ma.get_isConnect() && ma.get_action2() == eOrbiumAction::ZODEROD &&
        cMakeMap::m_MissionGoal == Tovrin1::GM::eMissionGoal::CONVOY) {
        const Ref<cChaseEnemy> boss = mm->GetBoss();
        const Ref<cChaseOrbiumCure> cure = boss != nullptr ? MakeCure(ma.get_action1(), mm->gameObject(), 1) : nullptr;
        if (cure != nullptr &&
            cure->EntryDirect(mm->transform(), boss->m_X, 0, boss->m_Z + mm->GetBossZ()) != nullptr) {
            // A missing boss behaviour skips only this heal; the entered effect is registered all
            // the same.
            if (const Obj<cBossBehaviour> behaviour = mm->GetBossBehaviour(); behaviour != nullptr)
                behaviour->HealHP(ma.get_attack());
            mm->AddBullets(cure);
        }
    }
    StartCoroutine(FireActionOne());
}

// The end test sits at the top of the loop, so the last cast is followed by a full interval too:
// with m_FireNum 3 the casts come at about 0, 1 and 2 s, and the behaviour goes at about 3 s.
IEnumerator cChaseOrbium0003Beh::FireActionOne() {
    using namespace Tovrin1::Chase;
    for (int32_t i = 0;; ++i) {
        if (i >= m_FireNum) {
            co_yield nullptr;
            TavroEngine::Object::Destroy(Obj<cChaseOrbium0003Beh>(this));
            co_return;
        }
        // Tested again on each pass, because a second passes between casts and the stage may have
        // changed meanwhile.
        if (mm != nullptr && m_OrbiumAction != nullptr) {
            const Ref<cChaseOrbiumCure> cure = MakeCure(m_OrbiumAction->get_action1(), mm->gameObject(), 0);
            if (cure != nullptr &&
                cure->EntryDirect(mm->transform(), mm->GetPlayerX(), 1.0f, mm->GetPlayerZ()) != nullptr) {
                HealPlayer(mm, m_SupportSkill ? m_SSHealVal : m_OrbiumAction->get_attack());
                if (m_SupportSkill)
                    PrintfConsoleTrace("cChaseOrbium0003Beh: the supporter's regeneration heals %lld, hit points %lld\n",
                                  (long long)m_SSHealVal, (long long)Tovrin1::GM::cBattleParam::instance()->player.hp);
                mm->AddBullets(cure);
            }
        }
        co_yield MakeRef<TavroEngine::WaitForSeconds>(INTERVAL_TIME);
    }
}

// Made at run time by the tap (or the regeneration support); nothing of it is stored.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0003Beh, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbiumCure, "Tovrin1.Chase", "Tovrin1.dll") {}
// The static loaders are registered for each tier; creating an effect does not depend on that, as
// its constructor preloads by itself.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0003010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium0003010::preload>().Method<&cChaseOrbium0003010::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0003020, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium0003020::preload>().Method<&cChaseOrbium0003020::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0003030, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium0003030::preload>().Method<&cChaseOrbium0003030::unload>();
}
} // namespace Tovrin1::Chase
