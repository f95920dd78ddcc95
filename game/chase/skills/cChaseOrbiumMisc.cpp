/*
 * Turns a skill action into its effect on the stage. FireOrbium picks one of three routes by
 * spell: a behaviour added to the stage object and handed the action, a barrier whose state lives
 * in static members of its behaviour class, or an object entered at once. The last route goes
 * through entry, which creates the object, writes its attack record and only then adds it to the
 * bullet list. The position and prefab helpers stand apart from that flow and keep no state of
 * their own.
 */
#include "game/chase/skills/cChaseOrbiumMisc.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/skills/cChaseOrbium0001.h"
#include "game/chase/skills/cChaseOrbium0002.h"
#include "game/chase/skills/cChaseOrbium0003.h"
#include "game/chase/skills/cChaseOrbium0004.h"
#include "game/chase/skills/cChaseOrbium0005.h"
#include "game/chase/skills/cChaseOrbium0006.h"
#include "game/chase/skills/cChaseOrbium0007.h"
#include "game/chase/skills/cChaseOrbium0008.h"
#include "game/chase/skills/cChaseOrbium0009.h"
#include "game/chase/skills/cChaseOrbium0010.h"
#include "game/chase/skills/cChaseOrbium0011.h"
#include "game/chase/skills/cChaseOrbium1001.h"
#include "game/chase/skills/cChaseOrbium1003.h"
#include "game/chase/skills/cChaseOrbium1004.h"
#include "game/chase/skills/cChaseOrbiumBarrier.h"
#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/skills/cChaseOrbiumKinds.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::GM::cOrbiumAction;
using Tovrin1::GM::eOrbiumAction;
using Voice = cMakeMap::eVoicePlayer;

namespace {

// A kind behaviour on the stage object holding the action (and the spell's id when the kind takes it).
template <class Beh>
void AddKind(cMakeMap& mm, const std::shared_ptr<cOrbiumAction>& ma, bool withId, int32_t voice = -1) {
    // The default of -1 means no voice line; gravity and poison rely on it.
    if (voice >= 0)
        mm.PlayVoice(Voice(voice));
    // The action and id are written after AddComponent returns, so while the component is being
    // added they still hold their defaults.
    const Obj<Beh> beh = mm.gameObject()->AddComponent<Beh>();
    beh->m_OrbiumAction = ma;
    if (withId)
        beh->m_ID = ma->get_action1ID();
}

// A barrier that is up is renewed; otherwise its behaviour raises it.
template <class Beh> void FireBarrier(cMakeMap& mm, const std::shared_ptr<cOrbiumAction>& ma) {
    mm.PlayVoice(Voice::VO_ORBIUM_BARRIER);
    const float life = std::max(ma->get_Duration(), cChaseOrbiumMisc::LIFE_MIN);
    // The barrier's state is static, one set per behaviour class, so a nonzero m_HP means that
    // class's barrier is up and no second component is added.
    if (Beh::m_HP != 0) {
        if (Beh::m_IsSupportSkill) {
            // A support barrier gains time and keeps its HP: with a Duration of 2 raised to the
            // minimum of 3 and 4 s left, it now has 7 s.
            Beh::m_TimeLeft += life;
            if (Beh::m_BarrierParam != nullptr)
                Beh::m_BarrierParam->m_barrierLifeTime += life;
        } else {
            // Any other barrier starts over instead of stacking: full HP and the time set to life,
            // so the same 4 s left becomes 3 s.
            Beh::m_HP = Beh::m_MaxHP;
            Beh::m_TimeLeft = life;
            if (Beh::m_BarrierParam != nullptr)
                Beh::m_BarrierParam->m_barrierLifeTime = life;
        }
        return;
    }
    mm.gameObject()->AddComponent<Beh>();
    // Only a newly raised barrier gets here; a renewal has returned and leaves the action, id and
    // fire time as they were.
    Beh::m_OrbiumAction = ma;
    Beh::m_ID = ma->get_action1ID();
    Beh::m_FireTime = TavroEngine::Time::realtimeSinceStartup();
}

template <class Assist> void FireAssist(cMakeMap& mm, const std::shared_ptr<cOrbiumAction>& ma) {
    const Ref<Assist> object = MakeRef<Assist>(mm.gameObject());
    // Must precede entry: EntryDirect calls OnEntered, and EffectTime falls back to its plain 5 s
    // while the action is unset.
    object->m_OrbiumAction = ma;
    cChaseOrbiumMisc::entry(Obj<cMakeMap>(&mm), ma, object, 0.0f);
}

} // namespace

void cChaseOrbiumMisc::FireOrbium(const std::shared_ptr<cOrbiumAction>& ma, const Obj<GameObject>& obj) {
    const Obj<cMakeMap> mm = obj != nullptr ? obj->GetComponent<cMakeMap>() : nullptr;
    if (ma == nullptr || mm == nullptr)
        return;
    using namespace Tovrin1::Chase;
    // The grades of a spell share one behaviour. An action value without a case of its own falls
    // to the generic object, which enters at height 1 where the assists use 0.
    switch (ma->get_action1()) {
    case eOrbiumAction::GALE:
    case eOrbiumAction::GALE_II:
    case eOrbiumAction::GALE_III:
        AddKind<cChaseOrbium0001Beh>(*mm, ma, true, int32_t(Voice::VO_ORBIUM_GALE));
        break;
    case eOrbiumAction::GRAVITY:
        AddKind<cChaseOrbium0002Beh>(*mm, ma, false);
        break;
    case eOrbiumAction::CURE:
    case eOrbiumAction::CURE_II:
    case eOrbiumAction::CURE_III:
        // Cure is added without AddKind, so no voice is played from here and no id is passed.
        mm->gameObject()->AddComponent<cChaseOrbium0003Beh>()->m_OrbiumAction = ma;
        break;
    case eOrbiumAction::THUNDER:
    case eOrbiumAction::THUNDER_II:
    case eOrbiumAction::THUNDER_III:
        AddKind<cChaseOrbium0004Beh>(*mm, ma, true, int32_t(Voice::VO_ORBIUM_THUNDER));
        break;
    case eOrbiumAction::FIRE:
    case eOrbiumAction::FIRE_II:
    case eOrbiumAction::FIRE_III:
        AddKind<cChaseOrbium0005Beh>(*mm, ma, true, int32_t(Voice::VO_ORBIUM_FIRE));
        break;
    case eOrbiumAction::BLIZZARD:
    case eOrbiumAction::BLIZZARD_II:
    case eOrbiumAction::BLIZZARD_III:
        AddKind<cChaseOrbium0006Beh>(*mm, ma, true, int32_t(Voice::VO_ORBIUM_BLIZZARD));
        break;
    case eOrbiumAction::DRAIN:
        AddKind<cChaseOrbium0007Beh>(*mm, ma, true, int32_t(Voice::VO_ORBIUM_DRAIN));
        break;
    case eOrbiumAction::POISON:
        AddKind<cChaseOrbium0008Beh>(*mm, ma, false);
        break;
    case eOrbiumAction::COMET:
        AddKind<cChaseOrbium0009Beh>(*mm, ma, true, int32_t(Voice::VO_ORBIUM_COMET));
        break;
    case eOrbiumAction::QUAKE:
        AddKind<cChaseOrbium0010Beh>(*mm, ma, true, int32_t(Voice::VO_ORBIUM_QUAKE));
        break;
    case eOrbiumAction::BIO:
        AddKind<cChaseOrbium0011Beh>(*mm, ma, true, int32_t(Voice::VO_ORBIUM_BIO));
        break;
    case eOrbiumAction::BARRIER:
        FireBarrier<cChaseOrbium0012Beh>(*mm, ma);
        break;
    case eOrbiumAction::MBARRIER:
        FireBarrier<cChaseOrbium0013Beh>(*mm, ma);
        break;
    case eOrbiumAction::SLOW:
        FireAssist<cChaseOrbium1001010>(*mm, ma);
        break;
    case eOrbiumAction::PROTECT:
        FireAssist<cChaseOrbium1003010>(*mm, ma);
        break;
    case eOrbiumAction::HASTE:
        FireAssist<cChaseOrbium1004010>(*mm, ma);
        break;
    default:
        entry(mm, ma, MakeRef<cChaseOrbiumBase>(obj, ma), 1.0f);
        break;
    }
}

void cChaseOrbiumMisc::entry(const Obj<cMakeMap>& mm, const std::shared_ptr<cOrbiumAction>& ma,
                             const Ref<cChaseEnemy>& enemy, float y) {
    // Checked here as well, because GetPlayerX is called on mm before the other overload can test
    // it.
    if (mm == nullptr)
        return;
    entry(mm, ma, enemy, Vector3(mm->GetPlayerX(), y, cMakeMap::GetPlayerOffset()));
}

void cChaseOrbiumMisc::entry(const Obj<cMakeMap>& mm, const std::shared_ptr<cOrbiumAction>& ma,
                             const Ref<cChaseEnemy>& enemy, const Vector3& pos) {
    if (ma == nullptr || enemy == nullptr || mm == nullptr)
        return;
    const Obj<GameObject> obj = enemy->EntryDirect(mm->transform(), pos.x, pos.y, pos.z);
    // Returning now keeps an enemy without an object or attack record out of the bullet list.
    if (obj == nullptr)
        return;
    const Obj<cChaseAttackInfo> cai = obj->AddComponent<cChaseAttackInfo>();
    cai->m_Kind = eStageParamKind::ORBIUM_ATTACK;
    cai->set_orbiumAct(ma);
    cai->m_OrbiumAction = ma->get_action1();
    cai->m_Element = GameEnum::Element(ma->get_element());
    cai->m_Attack = ma->get_attack();
    cai->m_NoHit = false;
    cai->m_Zoderod = false;
    // Comes last, so whatever walks the bullet list finds the attack record complete.
    mm->AddBullets(enemy);
}

void cChaseOrbiumMisc::loadPrefab(Ref<System::Array<Obj<GameObject>>>& prefabs,
                                  const Ref<System::Array<System::String>>& paths, int32_t index) {
    if (paths == nullptr || index < 0 || index >= paths->Length())
        return;
    if (prefabs == nullptr)
        prefabs = MakeRef<System::Array<Obj<GameObject>>>(paths->Length());
    // The array may come from an earlier call with fewer paths, so its own length is tested too. A
    // filled slot is kept; one that a load left null is tried again on the next call.
    if (index >= prefabs->Length() || (*prefabs)[index] != nullptr)
        return;
    (*prefabs)[index] = Tovrin1::Sys::cResources::Load((*paths)[index].ToUTF8()).As<GameObject>();
}

void cChaseOrbiumMisc::unloadPrefab(Ref<System::Array<Obj<GameObject>>>& prefabs) {
    if (prefabs == nullptr)
        return;
    // Emptying the slots first drops the templates even if something else still holds the array;
    // the null array then lets loadPrefab start afresh.
    for (int32_t i = 0; i < prefabs->Length(); ++i)
        (*prefabs)[i] = nullptr;
    prefabs = nullptr;
}

namespace {

float WorldY(const Obj<GameObject>& obj) {
    return obj != nullptr ? obj->transform()->position().y : 0.0f;
}

} // namespace

Vector3 cChaseOrbiumMisc::GetPosition(const Ref<cChaseEnemy>& enemy, const Obj<cMakeMap>& mm, const Vector3& scale,
                                      bool isBoss) {
    if (enemy == nullptr)
        return Vector3();
    const Obj<GameObject> emitter = enemy->GetEmitter();
    const Obj<GameObject> control = enemy->GetControlObject();
    // A boss's emitter is taken into the player base's space, the scale is divided out and the
    // player's z is added: local (3, 2, 10) with scale (2, 1, 0.5) and player z 40 gives (1.5, 2,
    // 60).
    if (emitter != nullptr && isBoss && mm != nullptr && mm->GetPlayerBase(0) != nullptr) {
        const Vector3 local =
            mm->GetPlayerBase(0)->transform()->InverseTransformPoint(emitter->transform()->position());
        // A zero scale leaves the component undivided rather than giving infinity.
        const auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        return Vector3(div(local.x, scale.x), div(local.y, scale.y), mm->GetPlayerZ() + div(local.z, scale.z));
    }
    // Only the emitter's height above the control object counts: 1.5 over 0.5 raises m_Y by 1.
    // Without a control object there is no reference height, so m_Y stays unchanged.
    if (emitter != nullptr)
        return Vector3(enemy->m_X, enemy->m_Y + (control != nullptr ? WorldY(emitter) - WorldY(control) : 0.0f),
                       enemy->m_Z);
    // Without an emitter the aim is the middle of the bounds, measured from the control object:
    // bounds from 0 to 2 and a control at 0.5 give m_Y + 0.5.
    Vector3 min, max;
    enemy->GetBounds(min, max);
    return Vector3(enemy->m_X, enemy->m_Y + ((max.y + min.y) / 2 - WorldY(control)), enemy->m_Z);
}

Vector3 cChaseOrbiumMisc::GetWorldPosition(const Ref<cChaseEnemy>& enemy) {
    if (enemy == nullptr)
        return Vector3();
    if (const Obj<GameObject> emitter = enemy->GetEmitter(); emitter != nullptr)
        return emitter->transform()->position();
    const Obj<GameObject> control = enemy->GetControlObject();
    const Obj<GameObject> base = control != nullptr ? control : enemy->GetObject();
    Vector3 p = base != nullptr ? base->transform()->position() : Vector3();
    Vector3 min, max;
    enemy->GetBounds(min, max);
    // With a control object its own height cancels out, leaving the middle of the bounds: 0.5 + (0
    // + 2) / 2 - 0.5 = 1.
    p.y += (min.y + max.y) / 2 - WorldY(control);
    return p;
}
