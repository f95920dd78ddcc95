/*
 * Raises, damages and ends a barrier of either kind through BarrierRefs, whose reference members
 * write straight into that kind's class-wide state. RaiseBarrier enters the object first, then
 * settles points and time and passes the time on with SetLife. From then on the effect's
 * m_barrierLifeTime is the clock: BarrierSetDamage shortens it, and UpdateEnemy copies it back and
 * clears the state when it runs out.
 */
#include "game/chase/skills/cChaseOrbiumBarrierShared.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/mbChaseCourseBehaviours.h"
#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/Barriers.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using TavroEngine::GameObject;
using TavroEngine::Transform;

namespace {

// The barrier's sound on the sound component under the effect's parent; without one the sound is skipped.
void PlayBarrierSound(const Obj<Eff_MagicBarrierPara2>& param, const char* name) {
    // The trace comes before the null check, so a sound is recorded even when there is no effect
    // to play it on.
    Tovrin1::Chase::ChaseSoundTrace::Started(name);
    if (param == nullptr)
        return;
    const Obj<Transform> parent = param->transform()->parent();
    // An effect without a parent is searched itself, so the lookup has an object to start from in
    // either case.
    const Obj<GameObject> owner = parent != nullptr ? parent->gameObject() : param->gameObject();
    if (const Obj<cChaseAudioClip> clip = owner->GetComponentInChildren<cChaseAudioClip>(); clip != nullptr)
        clip->PlayAudio(System::String::FromUTF8(name));
}

} // namespace

int64_t BarrierSetDamage(const BarrierRefs& r, int64_t damage) {
    if (r.hp <= 0)
        return damage;
    int64_t result = 0;
    // With 100 points, a damage of 30 leaves 70 and lets 0 through; with 50 points, a damage of
    // 120 leaves 0 and lets 70 through. Damage equal to the points takes the else branch, so the
    // barrier is used up and nothing gets through.
    if (damage < r.hp) {
        r.hp -= damage;
    } else {
        result = damage - r.hp;
        r.hp = 0;
    }
    if (r.param != nullptr) {
        r.param->m_hitTrigger = true;
        // Used up: the effect fades at once, and the object's next updates end the barrier with the break sound.
        if (r.hp == 0 && r.param->m_barrierLifeTime > 0.1f)
            r.param->m_barrierLifeTime = 0.1f;
        PlayBarrierSound(r.param, r.hitSe);
    }
    return result;
}

bool RaiseBarrier(const BarrierRefs& r, const Obj<cMakeMap>& mm, float& ssDuration, int64_t ssMaxHP,
                  const Ref<Tovrin1::Chase::cChaseOrbiumBarrierObject>& barrier) {
    using namespace Tovrin1::Chase;
    if (mm == nullptr || barrier == nullptr)
        return false;
    // Entering comes before any state is touched: if it answers null, the points, the time and the
    // supporter's duration stay as they were.
    const Obj<GameObject> obj = barrier->EntryDirect(mm->transform(), mm->GetPlayerX(), 0, mm->GetPlayerZ());
    if (obj == nullptr)
        return false;
    const Obj<cChaseAttackInfo> cai = obj->AddComponent<cChaseAttackInfo>();
    cai->m_Kind = eStageParamKind::ORBIUM_ATTACK;
    // Points still left mean the barrier is only being rebuilt, so this block is skipped and the
    // new object takes over the running time.
    if (r.hp == 0) {
        if (ssDuration <= 0) {
            r.hp = r.maxHP = r.action != nullptr ? r.action->get_attack() : 0;
            // Without an action the barrier has 0 points but still lives LIFE_MIN seconds; with
            // one, a shorter duration is raised to that minimum.
            r.timeLeft = std::max(r.action != nullptr ? r.action->get_Duration() : 0.0f, cChaseOrbiumMisc::LIFE_MIN);
            r.isSupportSkill = false;
        } else {
            r.timeLeft = ssDuration;
            // The supporter's duration is spent here through the reference, so the next barrier
            // raised from 0 points uses the action unless the caller sets it again.
            ssDuration = 0;
            r.hp = r.maxHP = ssMaxHP;
            r.isSupportSkill = true;
            PrintfConsoleTrace("cChaseOrbiumBarrier: the supporter's barrier %d, %lld points for %d s\n", r.id,
                          (long long)r.maxHP, int32_t(r.timeLeft));
        }
    }
    // This must follow the block above: EntryDirect gave the effect only the object's default
    // m_LifeTime, and r.timeLeft is settled just now.
    barrier->SetLife(r.timeLeft);
    if (r.action != nullptr) {
        cai->set_orbiumAct(r.action);
        cai->m_OrbiumAction = r.action->get_action1();
        cai->m_OrbiumAction2 = r.action->get_action2();
        cai->m_Element = GameEnum::Element(r.action->get_element());
        cai->m_Attack = r.action->get_attack();
    }
    cai->m_NoHit = false;
    cai->m_ID = Tovrin1::Model::eOrbium(r.id);
    mm->AddBullets(barrier);
    return true;
}

namespace Tovrin1::Chase {

cChaseOrbiumBarrierObject::cChaseOrbiumBarrierObject(const Obj<GameObject>& obj, int32_t id,
                                                     std::shared_ptr<GM::cOrbiumAction> orbiumAction,
                                                     int32_t prefabIndex)
    : cChaseEnemy(obj), m_PrefabIndex(prefabIndex), m_OrbiumAction(std::move(orbiumAction)), m_ID(id) {}

// Builds the barrier at the player's place and rotation, or at the template's own when there is no
// player, and makes its effect the kind's current one.
Obj<GameObject> cChaseOrbiumBarrierObject::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    // An id outside the tier table has no prefab: nothing is raised rather than a template picked by -1.
    if (m_PrefabIndex < 0) {
        Logger::warning(std::string(GetScriptClass().name) + ": orbium " + std::to_string(m_ID) +
                        " has no barrier tier; not raised");
        return nullptr;
    }
    const Obj<GameObject> org = Template();
    if (org == nullptr) {
        Logger::warning(std::string(GetScriptClass().name) + ": no template for the barrier; nothing raised");
        return nullptr;
    }
    m_X = x;
    m_Y = y;
    m_Z = z;
    const Obj<GameObject> player = m_MakeMap != nullptr ? m_MakeMap->GetPlayer() : nullptr;
    m_Object = player != nullptr ? TavroEngine::Object::Instantiate(org, player->transform()->position(),
                                                                    player->transform()->rotation())
                                 : InstantiateSkill(org, nullptr);
    if (parent != nullptr)
        m_Object->transform()->set_parent(parent);
    m_Object->AddComponent<mbChaseInstanceID>()->m_InstanceID = m_Object->GetInstanceID();
    const BarrierRefs r = State();
    // r is const, but its members are references, so this replaces the class-wide m_BarrierParam.
    // Objects of the same kind entered earlier follow the new effect from their next update.
    r.param = m_Object->GetComponentInChildren<Eff_MagicBarrierPara2>();
    if (r.param != nullptr)
        r.param->m_barrierLifeTime = m_LifeTime;
    else
        Logger::warning(std::string(GetScriptClass().name) + ": the barrier prefab has no Eff_MagicBarrierPara2");
    SetCollisionSingleHit(true);
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseOrbiumBarrierObject::SetLife(float life) {
    m_LifeTime = life;
    // The object outlasts its effect by FADE_TIME: a life of 5 s gives a wait of 6 s.
    m_WaitCount = life + FADE_TIME;
    if (const BarrierRefs r = State(); r.param != nullptr)
        r.param->m_barrierLifeTime = life;
}

void cChaseOrbiumBarrierObject::UpdateEnemy(float px, float) {
    // The first update only starts the timer. It computes the wait again from m_LifeTime, so a
    // SetLife call made after entry still counts.
    if (m_State == eAIState::AI_STATE_APPEAR) {
        m_State = eAIState::AI_STATE_ACCEL1;
        m_WaitCount = m_LifeTime + FADE_TIME;
        return;
    }
    if (m_State != eAIState::AI_STATE_ACCEL1)
        return;
    CheckCollisionOff();
    // x comes from the caller and z from the stage, so the barrier stays on the player in both
    // directions.
    m_X = px;
    if (m_MakeMap != nullptr)
        m_Z = m_MakeMap->GetPlayerZ();
    if (m_WaitCount > 0) {
        m_WaitCount -= TavroEngine::Time::deltaTime();
        // The kind's running barrier, whichever object raised it: an object still in its last second when a new
        // barrier of its kind goes up lives on with that barrier, and the first of them to see it end plays the end
        // sound and clears the state.
        const BarrierRefs r = State();
        if (r.param != nullptr) {
            r.timeLeft = r.param->m_barrierLifeTime;
            // A renewal reaches the object here: with 3 s left on the wait and 10 s on the effect,
            // the wait rises to 11 s.
            m_WaitCount = std::max(m_WaitCount, r.timeLeft + FADE_TIME);
            if (r.param->m_barrierLifeTime < 0.01f) {
                // The sound goes first because it needs both values cleared below: hp chooses
                // between break and erase, and param leads to the sound component.
                PlayBarrierSound(r.param, r.hp <= 0 ? r.breakSe : r.eraseSe);
                r.timeLeft = 0;
                r.hp = 0;
                // Dropping the effect keeps this end from running twice: later updates, and other
                // objects of the kind, find a null param and just count down their own wait.
                r.param = nullptr;
            }
        }
    }
    if (m_WaitCount <= 0)
        EndSkillObject(*this);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbiumBarrierObject, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
