/*
 * Gives the two escort vehicles their reaction to hits, their death and, for kind 001, steering
 * animation, sound and flashing. ExecDamage is the centre: ExecDamage1st applies the hit, the race
 * view gets the new hit points, and the remainder decides between a visible reaction and death.
 * The lethal branch stores the vehicle's Z in m_LastZ, queues ACTION_DEAD and calls ExecDead; the
 * ActionTypeDead coroutine then holds the vehicle at that Z. The file-local helpers carry the
 * steps common to both kinds.
 */
#include "game/boss/escort/mbChaseEscort.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseChangeColor.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/mbChaseBlink.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using A = cBossBehaviour::eAction;

namespace Tovrin1::Chase {

// Values up to 2147483647 pass unchanged; 4294967301 goes out as 5 and 3000000000 as -1294967296.
int32_t EscortDamageMessageValue(int64_t damageValue) {
    // The message carries the low 32 bits, as every damage message to a mark does.
    return int32_t(uint32_t(uint64_t(damageValue)));
}

} // namespace Tovrin1::Chase

namespace {

const Tovrin1::GM::cBattlePlayerParam& EscortEnemySide() {
    return Tovrin1::GM::cBattleParam::instance()->enemy;
}

// The steps of a hit that both kinds share after their own reaction: the lethal hit switches every collision off
// and starts the death; a surviving one only stops the vehicle's sideways drift.
void StopDrift(cBossBehaviour& b) {
    // The enemy object and its 2D mover can each be missing, in which case there is no drift to
    // stop.
    if (b.get_ChaseEnemy() != nullptr && b.get_ChaseEnemy()->get_Move2D() != nullptr)
        b.get_ChaseEnemy()->get_Move2D()->SetDirection(0, 0);
}

// Clears the lock-on flags as well as the colliders, so the dying vehicle can neither be hit
// through them nor stay marked as a target. A collision object without a collider still loses its
// flags.
void SwitchCollisionsOff(cBossBehaviour& b) {
    const auto all = b.gameObject()->GetComponentsInChildren<cChaseCollision>();
    for (int32_t i = 0; i < all->Length(); ++i) {
        const Obj<cChaseCollision> cc = (*all)[i];
        cc->m_LockOn = false;
        cc->m_LockOnNext = false;
        if (const Obj<TavroEngine::Collider> col = cc->gameObject()->GetComponent<TavroEngine::Collider>();
            col != nullptr)
            col->set_enabled(false);
    }
}

void SendDamage(cBossBehaviour& b, int64_t damageValue) {
    if (b.get_ChaseEnemy() == nullptr)
        return;
    // The number is shown by the lock-on mark; without a mark the message is dropped and the
    // damage itself, already applied, is unaffected.
    if (const Obj<GameObject> mark = b.get_ChaseEnemy()->get_LockOnObj(); mark != nullptr)
        mark->SendMessage(u"SetDamage",
                          MakeRef<System::Boxed<int32_t>>(Tovrin1::Chase::EscortDamageMessageValue(damageValue)),
                          TavroEngine::SendMessageOptions::DontRequireReceiver);
}

// Folds a missing map and a missing race view into one null, so callers need a single test. The
// pointer is borrowed and is not meant to be kept.
Tovrin1::Chase::cChaseRaceView* RaceView(const Obj<cMakeMap>& mm) {
    return mm != nullptr ? mm->get_raceView().Get() : nullptr;
}

} // namespace

// ---- kind 001 ----

void mbChaseEscort001::unload() {
    m_SeObjOrg = nullptr;
    m_Loaded = false;
}

void mbChaseEscort001::preload() {
    if (m_MakeMap == nullptr)
        return;
    m_SeObjOrg =
        Tovrin1::Sys::cResources::Load("Assets/ABResources/Chase/Escort/SE/vi_001.prefab", &ScriptClassOf<GameObject>())
            .As<GameObject>();
    m_Loaded = true;
}

void mbChaseEscort001::Start() {
    // Comes first because WireSoundObject below needs the template it loads. Without a map nothing
    // is loaded.
    preload();
    m_Anim = GetComponentInChildren<TavroEngine::Animator>();
    m_BodyRadius = 0;
    cBossBehaviour::Start();
    if (m_MakeMap != nullptr && m_MakeMap->GetBoss() != nullptr)
        m_ControlObject = m_MakeMap->GetBoss()->GetControlObject();
    if (WireSoundObject(m_SeObjOrg)) {
        PlayAudio(SE_ENGINE_LOOP, nullptr);
    }
    const auto renderers = GetComponentsInChildren<TavroEngine::Renderer>();
    for (int32_t i = 0; i < renderers->Length(); ++i) {
        // One flash component per renderer, red with 0.3 for both fade times; ExecDamage finds
        // them again by type and triggers them together.
        const Obj<cChaseChangeColor> flash = (*renderers)[i]->gameObject()->AddComponent<cChaseChangeColor>();
        flash->m_TargetColor = TavroEngine::Color::red();
        flash->m_FadeTime1 = 0.3f;
        flash->m_FadeTime2 = 0.3f;
    }
    m_Blink = gameObject()->AddComponent<mbChaseBlink>();
}

void mbChaseEscort001::Update() {
    cBossBehaviour::Update();
    if (m_MakeMap == nullptr)
        return;
    // Sideways movement since the last update, scaled by 60 and limited to -1 to 1: a shift of
    // 0.01 aims at 0.6, and anything from 1/60 up aims at 1. The animator value is then moved
    // towards this target and not set to it outright, which smooths the lean.
    const float target = std::clamp((m_X - m_LastX) * 60.0f, -1.0f, 1.0f);
    if (m_Anim != nullptr) {
        float value = m_Anim->GetFloat(STATE_DIRECTION);
        cMakeMap::ApproximateValue(value, target, 0.1f);
        m_Anim->SetFloat(STATE_DIRECTION, value);
    }
    // Stored last, since the difference above needs the previous position.
    m_LastX = m_X;
}

void mbChaseEscort001::ExecDamage(int64_t damageValue, int32_t) {
    if (Tovrin1_Debug::cDebugSetting::isRevealHp())
        SetDamage(damageValue);
    int64_t diff = 0;
    const int64_t left = ExecDamage1st(damageValue, diff);
    // Comes after ExecDamage1st so that the gauge shows the hit points left by this hit.
    if (auto* view = RaceView(m_MakeMap); view != nullptr)
        view->SetEscortHp(EscortEnemySide().hp, EscortEnemySide().hpMax);
    // Zero left means the hit was lethal.
    if (left != 0) {
        const auto flashes = GetComponentsInChildren<cChaseChangeColor>();
        for (int32_t i = 0; i < flashes->Length(); ++i)
            (*flashes)[i]->set_Trigger(true);
        if (m_Blink != nullptr) {
            // The stage sets the blink time; at zero or below the vehicle flashes but does not
            // blink.
            m_Blink->m_BlinkTime = cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_001);
            if (m_Blink->m_BlinkTime > 0)
                m_Blink->set_Trigger(true);
        }
        if (m_Anim != nullptr)
            m_Anim->SetBool(STATE_DAMAGE_V, true);
        StopDrift(*this);
    } else {
        SwitchCollisionsOff(*this);
        // The place of death, which ActionTypeDead reads in each of its steps, so it must be
        // stored before ExecDead.
        m_LastZ = m_Z;
        StopDrift(*this);
        m_NextAction = A::ACTION_DEAD;
        ExecDead();
    }
    PlayAudio(SE_DAMAGE, nullptr);
    SendDamage(*this, damageValue);
}

IEnumerator mbChaseEscort001::ActionTypeDead() {
    m_ActionRunning = true;
    m_Action = A::ACTION_DEAD;
    MoveZ(m_LastZ, 0.5f);
    co_yield nullptr;
    // The timer starts after one step and one yield, so the hold lasts a frame longer than
    // DEAD_HOLD_TIME. MoveZ is repeated per frame to keep the vehicle at m_LastZ.
    for (float timer = DEAD_HOLD_TIME; timer > 0;) {
        timer -= TavroEngine::Time::deltaTime();
        MoveZ(m_LastZ, 0.5f);
        co_yield nullptr;
    }
    // The next action changes only if it is still the death; one that was queued during the hold
    // is kept.
    if (m_Action == m_NextAction)
        m_NextAction = A::ACTION_RANDOM;
    m_ActionRunning = false;
}

// ---- kind 002 ----

mbChaseEscort002::mbChaseEscort002() {
    bulletPos = MakeRef<System::Array<Vector3>>(3);
    (*bulletPos)[0] = Vector3(0, 6, 0);
    (*bulletPos)[1] = Vector3(-1, 4, 0);
    (*bulletPos)[2] = Vector3(1, 4, 0);
}

void mbChaseEscort002::Start() {
    // Without a map this kind skips its whole start, the base's included, whereas kind 001 goes
    // on.
    if (m_MakeMap == nullptr)
        return;
    preload();
    m_BodyRadius = 0;
    cBossBehaviour::Start();
    if (m_MakeMap->GetBoss() != nullptr)
        m_ControlObject = m_MakeMap->GetBoss()->GetControlObject();
}

void mbChaseEscort002::ExecDamage(int64_t damageValue, int32_t) {
    if (Tovrin1_Debug::cDebugSetting::isRevealHp())
        SetDamage(damageValue);
    int64_t diff = 0;
    const int64_t left = ExecDamage1st(damageValue, diff);
    // Placed ahead of the branch, so the lethal hit throws out energy particles too.
    if (const Ref<cChaseEnemy>& enemy = get_ChaseEnemy(); enemy != nullptr)
        enemy->EmitGlowtide(enemy->GetEmitter(), 0.0f, ENERGY_PARTICLE, float(ENERGY_NUM));
    if (auto* view = RaceView(m_MakeMap); view != nullptr)
        view->SetEnemyHp(EscortEnemySide().hp, EscortEnemySide().hpMax);
    if (left != 0) {
        if (m_Anim != nullptr) {
            // A player level with the vehicle or at a greater X picks STATE_DAMAGE_L: player 3
            // against vehicle 2 gives L, player 1 gives R. Without a map it is R.
            const bool leftSide = m_MakeMap != nullptr && m_MakeMap->GetPlayerX() >= m_X;
            m_Anim->SetBool(leftSide ? STATE_DAMAGE_L : STATE_DAMAGE_R, true);
        }
        StopDrift(*this);
    } else {
        if (m_Anim != nullptr)
            m_Anim->SetBool(STATE_DEATH, true);
        SwitchCollisionsOff(*this);
        m_LastZ = m_Z;
        StopDrift(*this);
        // Set before ExecDead, and compared again at the end of ActionTypeDead.
        m_NextAction = A::ACTION_DEAD;
        ExecDead();
    }
    SendDamage(*this, damageValue);
}

IEnumerator mbChaseEscort002::ActionTypeDead() {
    Logger::info("=========== Action Dead");
    m_ActionRunning = true;
    m_Action = A::ACTION_DEAD;
    MoveZ(m_LastZ, 0.5f);
    co_yield nullptr;
    // Shares kind 001's hold time, so changing that constant alters both deaths.
    for (float timer = mbChaseEscort001::DEAD_HOLD_TIME; timer > 0;) {
        timer -= TavroEngine::Time::deltaTime();
        MoveZ(m_LastZ, 0.5f);
        co_yield nullptr;
    }
    if (m_Action == m_NextAction)
        m_NextAction = A::ACTION_RANDOM;
    m_ActionRunning = false;
}

// The namespace is empty because both behaviours are global classes, unlike the chase objects in
// Tovrin1.Chase.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEscort001, "", "Tovrin1.dll") {
    using C = mbChaseEscort001;
    klass.Fields<&C::SE_ENGINE_LOOP, &C::SE_DAMAGE, &C::STATE_DIRECTION, &C::STATE_DAMAGE_V, &C::STATE_DAMAGE_H,
                 &C::DISTANCE_OFFSET, &C::ATK_A_POS_Z, &C::ATK_B_POS_Z, &C::m_ControlObject, &C::m_LastX, &C::m_LastZ,
                 &C::m_Blink>();
    klass.Method<&C::unload>();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEscort002, "", "Tovrin1.dll") {
    using C = mbChaseEscort002;
    klass.Fields<&C::m_AudioClip, &C::FRONT_TIRE, &C::REAR_TIRE, &C::BIKE_BODY_NAME, &C::STATE_ATTACK01,
                 &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R, &C::STATE_DEATH, &C::DISTANCE_OFFSET, &C::ATK_A_POS_Z,
                 &C::ATK_B_POS_Z, &C::bulletPos, &C::m_ControlObject, &C::m_LastZ>();
}
