/*
 * Gives an enemy's prefab its sounds, animator parameters and timed actions, partly as static
 * helpers that other behaviours call with their own sound body. start takes the stage's scales and
 * wires the sound body; update then turns the enemy's collision position into stage units.
 * waitCoroutine paces itself on checkFreezeCoroutine, which lasts as long as the enemy is held and
 * otherwise one frame. checkStopEnemyUpdate marks a death in m_needActionDead, and
 * actionDeadCoroutine runs the still second once.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseEnemy;

// ---- sounds ----

void mbChaseEnemy::PlayOn(const Obj<GameObject>& seBody, const System::String& str, const Obj<GameObject>& targetObj) {
    if (seBody == nullptr)
        return;
    const Obj<cChaseAudioClip> clip = seBody->GetComponent<cChaseAudioClip>();
    if (clip == nullptr)
        return;
    // The trace hears of a sound only when the sound prefab instance has a child of that name; the
    // play request goes out either way.
    if (clip->m_ReferAudioObj != nullptr && clip->m_ReferAudioObj->transform()->Find(str) != nullptr)
        Tovrin1::Chase::ChaseSoundTrace::Started(str.ToUTF8());
    clip->PlayAudioTarget(str, targetObj, false);
}

void mbChaseEnemy::StopOn(const Obj<GameObject>& seBody, const System::String& str) {
    if (seBody == nullptr)
        return;
    if (const Obj<cChaseAudioClip> clip = seBody->GetComponent<cChaseAudioClip>(); clip != nullptr)
        clip->StopAudio(str);
}

void mbChaseEnemy::PlayAudio(const System::String& str, const Obj<GameObject>& targetObj) {
    PlayOn(m_SeBody, str, targetObj);
}

void mbChaseEnemy::StopAudio(const System::String& str) {
    StopOn(m_SeBody, str);
}

void mbChaseEnemy::StopEffectFades(const Obj<TavroEngine::GameObject>& effect) {
    if (effect == nullptr)
        return;
    const auto fades = effect->GetComponentsInChildren<Eff_EnemyEffFade>();
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
}

Obj<TavroEngine::Animator> mbChaseEnemy::WireSoundBody(TavroEngine::ScriptBehaviour& self,
                                                       const Obj<GameObject>& seObjOrg, Obj<GameObject>& seBody) {
    const Obj<TavroEngine::Transform> t = self.transform();
    const Obj<GameObject> body = TavroEngine::Object::Instantiate(seObjOrg, t->position(), t->rotation());
    body->transform()->set_parent(t);
    const Obj<TavroEngine::Animator> anim = self.GetComponentInChildren<TavroEngine::Animator>();
    if (anim == nullptr)
        return anim;
    const Obj<GameObject> holder = anim->gameObject();
    Obj<cChaseAudioClip> clip = holder->GetComponent<cChaseAudioClip>();
    // A clip component already on the animator's object is reused, so wiring it again only points
    // it at the new instance.
    if (clip == nullptr)
        clip = holder->AddComponent<cChaseAudioClip>();
    clip->m_ReferAudioObj = body;
    seBody = holder;
    return anim;
}

// ---- animator ----

void mbChaseEnemy::SetAnimationParameter(const System::String& stateName, bool enable) {
    if (m_Anim == nullptr)
        return;
    // With damage motion off, both setting and clearing the Damage parameter are dropped; other
    // names pass.
    if (!m_enableDamageMotion && stateName == STATE_DAMAGE)
        return;
    m_Anim->SetBool(stateName, enable);
}

void mbChaseEnemy::SetAnimationParameter(const System::String& stateName, float value) {
    if (m_Anim != nullptr)
        m_Anim->SetFloat(stateName, value);
}

bool mbChaseEnemy::checkCurrentAnimation(const System::String& animationName) {
    // No animator counts as being in the asked state, so a loop that waits for that state ends
    // instead of running on.
    if (m_Anim == nullptr)
        return true;
    return m_Anim->GetCurrentAnimatorStateInfo(0).IsName(animationName);
}

// ---- holds and death ----

bool mbChaseEnemy::checkFreeze(const cChaseEnemy* enemy) {
    return enemy != nullptr && (enemy->m_WallAttacked || enemy->get_FreezeCount() > 0 || enemy->get_SuctionCount() > 0);
}

IEnumerator mbChaseEnemy::checkFreezeCoroutine(EnemyRef enemy) {
    while (checkFreeze(enemy.Get())) {
        if (enemy->get_SuctionCount() > 0)
            m_Suctioned = true;
        co_yield nullptr;
    }
    // Yielded even when nothing held the enemy, so a loop that waits on this coroutine takes at
    // least one frame per pass.
    co_yield nullptr;
}

IEnumerator mbChaseEnemy::freezeAttackCoroutine(EnemyRef enemy) {
    // Must come before the parameter is set, since SetAnimationParameter drops Damage while the
    // flag is off.
    m_enableDamageMotion = true;
    SetAnimationParameter(STATE_DAMAGE, true);
    co_yield StartCoroutine(checkFreezeCoroutine(enemy));
}

IEnumerator mbChaseEnemy::actionDeadCoroutine(EnemyRef enemy) {
    if (m_deadedEnemy)
        co_return;
    // Set before the first yield, so a second call made while the first is still counting ends at
    // once.
    m_deadedEnemy = true;
    co_yield nullptr;
    if (enemy != nullptr && enemy->get_Move2D() != nullptr) {
        enemy->get_Move2D()->m_UseTarget = false;
        enemy->get_Move2D()->SetDirection(0, 0);
    }
    float timer = 1.0f;
    timer -= TavroEngine::Time::deltaTime();
    co_yield nullptr;
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
}

bool mbChaseEnemy::checkStopEnemyUpdate(const cChaseEnemy* enemy) {
    // A closing race stops the update without marking a death, and a missing enemy does not stop
    // it. Zero hit points or the dead state do, and each such call runs stopAllEffect again, so an
    // override must bear repeats.
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing())
        return true;
    if (enemy == nullptr)
        return false;
    if (enemy->CurrentHP() != 0 && enemy->m_State != cChaseEnemy::eAIState::AI_STATE_DEAD)
        return false;
    m_needActionDead = true;
    stopAllEffect();
    return true;
}

IEnumerator mbChaseEnemy::waitCoroutine(float waitTime, EnemyRef enemy, bool enableAimming,
                                        dCoroutineUpdateFunction updateFunc) {
    // The timer loses one frame's time per pass, and a pass lasts as long as the enemy is held, so
    // held time is not counted. With 0.02 s frames a wait of 0.05 takes three passes (0.03, 0.01,
    // -0.01), however long a freeze in between lasts.
    float timer = waitTime;
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        if (updateFunc && !updateFunc.Invoke())
            co_return;
        if (enableAimming)
            aimForPlayerDirection();
        if (checkStopEnemyUpdate(enemy.Get()))
            co_return;
        co_yield StartCoroutine(checkFreezeCoroutine(enemy));
    }
}

// ---- aiming ----

void mbChaseEnemy::aimForPlayerDirection() {
    if (m_controlTrans == nullptr)
        m_controlTrans = transform()->FindChild(u"control");
    if (m_controlTrans == nullptr || m_MakeMap == nullptr)
        return;
    if (!m_memoryFirstDeg) {
        if (const Obj<TavroEngine::Transform> parent = m_controlTrans->parent(); parent != nullptr)
            m_firstDeg = parent->eulerAngles();
        m_memoryFirstDeg = true;
    }
    const Obj<GameObject> player = m_MakeMap->GetPlayer();
    if (player == nullptr)
        return;
    const Vector3 p = transform()->InverseTransformPoint(player->transform()->position());
    // Zero when the player lies along local -z, and signed: a player at (1, 0, -1) gives -45.
    float a = std::atan2(p.x, -p.z) * -57.29578f;
    // Brings the target within half a turn of the last angle, so the body takes the short way.
    // From 178 with a target of -170, the target becomes 190; at k = 0.3 the step is 3.6, giving
    // 181.6, which is stored as -178.4.
    if (a > m_LastYDeg + 180)
        a -= 360;
    else if (a < m_LastYDeg - 180)
        a += 360;
    // Capped at 1 so a long frame lands on the target angle instead of swinging past it.
    const float k = std::clamp(MOVE_TIME_K * TavroEngine::Time::deltaTime(), 0.0f, 1.0f);
    float y = m_LastYDeg + (a - m_LastYDeg) * k;
    if (y > 180)
        y -= 360;
    else if (y < -180)
        y += 360;
    // Stored without m_YDegOffset, or the next frame would ease from a shifted angle.
    m_LastYDeg = y;
    m_controlTrans->set_localRotation(TavroEngine::Quaternion::Euler(0, y + m_YDegOffset, 0));
}

// ---- set-up and frame for derived types ----

void mbChaseEnemy::start(const Obj<GameObject>& seObjOrg) {
    // Without a stage the scales keep their default of 0, and update then leaves the position
    // alone rather than divide by zero.
    if (m_MakeMap != nullptr) {
        m_ScaleX = cMakeMap::GetLaneSize();
        m_ScaleZ = cMakeMap::GetCollision2DScaleY();
    }
    if (seObjOrg == nullptr) {
        m_Anim = GetComponentInChildren<TavroEngine::Animator>();
        return;
    }
    m_Anim = WireSoundBody(*this, seObjOrg, m_SeBody);
}

void mbChaseEnemy::update(const cChaseEnemy* enemy) {
    if (enemy == nullptr || enemy->get_Collision2D() == nullptr || m_ScaleX == 0 || m_ScaleZ == 0)
        return;
    // The collision plane's y is the depth, hence p.y goes into m_Z; m_Y is not touched here.
    const Vector3 p = enemy->get_Collision2D()->transform()->position();
    m_X = p.x / m_ScaleX;
    m_Z = p.y / m_ScaleZ;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy, "", "Tovrin1.dll") {
    using C = mbChaseEnemy;
    klass.Fields<&C::m_SeBody, &C::m_Anim, &C::STATE_DAMAGE, &C::m_enableDamageMotion, &C::m_needActionDead,
                 &C::m_deadedEnemy, &C::m_MakeMap, &C::m_X, &C::m_Y, &C::m_Z, &C::m_Suctioned, &C::m_ScaleX,
                 &C::m_ScaleZ, &C::m_firstDeg, &C::m_memoryFirstDeg, &C::m_LastYDeg, &C::MOVE_TIME_K, &C::m_YDegOffset,
                 &C::m_controlTrans>();
}
