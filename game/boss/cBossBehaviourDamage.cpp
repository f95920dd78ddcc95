// The boss's damage, heal, death and restart: the weapon hits of the frame, hits described by attack records, the
// special-gauge points they give, the damage number, heals, the defeat and the restart coroutines. The hit points
// are the battle's boss record, shared with the HUD's gauge.

#include "game/boss/cBossBehaviour.h"

#include "engine/core/log/Log.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector2.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/hud/cPlayerHpPanel.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/skills/cChaseOrbium00081Beh.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cCoordinate.h"

#include <cmath>

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::GM::cBattleParam;
using Tovrin1::GM::eEffectType;

void cBossBehaviour::CheckDead() {
    // Without a stage there is no hit list to read, so the frame passes with no damage.
    if (m_MakeMap == nullptr)
        return;
    // A copy: a hit may end the boss, and the stage's list is its own.
    const cMakeMap::HitList hits = m_MakeMap->GetEnemyPlayerWepHit();
    // A hit object counts only if it has a cChaseCollision at or below it and passes IsChild.
    // Several hits in one frame are applied one after another, each with its own damage and
    // effect.
    for (const Obj<GameObject>& obj : hits) {
        if (obj == nullptr)
            continue;
        const Obj<cChaseCollision> cc = obj->GetComponentInChildren<cChaseCollision>();
        if (cc != nullptr && IsChild(obj))
            ExecuteDamage(cc);
    }
}

// The path of the weapon hits from CheckDead. The attack record is looked up from the other object
// of the collision; a collision without one does nothing.
void cBossBehaviour::ExecuteDamage(const Obj<cChaseCollision>& cc) {
    const Obj<cChaseAttackInfo> cai = cChaseAttackInfo::GetFromParent(cc->m_OtherObject);
    if (cai == nullptr)
        return;
    // A record marked m_NoHit deals nothing, yet its isCalcDamage flag is still cleared below,
    // just as after a real hit.
    if (!cai->m_NoHit) {
        const auto* defence = m_ChaseEnemy->m_DefenceParam;
        int64_t damage = defence != nullptr ? cChaseAttackInfo::GetDamage(cai, defence) : 1;
        // In a slot other than 0 a weapon hit is still processed, but for 0 points: the hit effect
        // can play, while the trace and genLimitPoint, which need damage above 0, stay silent.
        if (m_Slot != 0)
            damage = 0;
        m_ChaseEnemy->m_LastDamageKind = cai->m_Kind;
        ExecuteDamageSub(cai, damage, 0, false, false);
    }
    cai->set_isCalcDamage(false);
}

// The path for hits given directly by an attack record. Unlike the collision path it keeps the
// damage in every slot and leaves m_LastDamageKind alone; calcDamageType decides whether the
// enemy's damage type is worked out anew.
void cBossBehaviour::ExecuteDamage(const Obj<cChaseAttackInfo>& cai, bool calcDamageType, int32_t flag) {
    if (cai == nullptr)
        return;
    if (!cai->m_NoHit) {
        const auto* defence = m_ChaseEnemy->m_DefenceParam;
        const int64_t damage = defence != nullptr ? cChaseAttackInfo::GetDamage(cai, defence) : 1;
        ExecuteDamageSub(cai, damage, flag, true, calcDamageType);
    }
    cai->set_isCalcDamage(false);
}

// Both ExecuteDamage forms end here. The order matters: the damage type is set before ExecDamage
// and genLimitPoint, since both read it back from the enemy to choose the message and the points.
void cBossBehaviour::ExecuteDamageSub(const Obj<cChaseAttackInfo>& cai, int64_t damage, int32_t flag, bool fromSkill,
                                      bool calcDamageType) {
    const auto* defence = m_ChaseEnemy->m_DefenceParam;
    // Poison deals nothing at the moment of the hit. The amount is handed to a component on the
    // enemy's object, and the return skips the hit effect, the damage number and the gauge points.
    if (cai->m_OrbiumAction == Tovrin1::GM::eOrbiumAction::POISON) {
        const Obj<GameObject> go = m_ChaseEnemy->GetObject();
        // The poison keeps a record of its own because the callers go on to change the one passed
        // in, clearing its isCalcDamage flag once this method returns.
        const Obj<cChaseAttackInfo> copy = go->AddComponent<cChaseAttackInfo>();
        copy->Import(cai);
        const Obj<cChaseOrbium00081Beh> poison = go->AddComponent<cChaseOrbium00081Beh>();
        poison->m_Cai = copy;
        // The copy is the poison's own: it goes when the poison ends.
        poison->m_OwnsCai = true;
        poison->m_Enemy = m_ChaseEnemy;
        poison->m_Behaviour = this;
        poison->m_Damage = damage;
        return;
    }
    const Obj<GameObject> emitter = m_ChaseEnemy->GetEmitter();
    const float factor = defence != nullptr ? cChaseAttackInfo::GetAttributeEffect(cai, defence) : 1.0f;
    // A result other than 0 from CheckIll ends the hit here, before any effect, number or points.
    if (m_ChaseEnemy->CheckIll(cai) != 0)
        return;
    m_ChaseEnemy->SetHitEffect(emitter, m_BodyRadius, cai, true, factor);
    if (fromSkill) {
        // The comparison has to come before ExecDamage, while the record still holds the hit
        // points from before this hit. With 300 left, a limit burst of 300 counts as a defeat and
        // one of 299 does not.
        if (cai->m_Kind == eStageParamKind::LIMIT_BURST && damage >= cBattleParam::instance()->enemy.hp)
            ++m_MakeMap->m_LimitBurstDefeatCount;
        if (calcDamageType)
            m_ChaseEnemy->set_DamageType(cChaseAttackInfo::GetEffectType(cai, defence));
    }
    // Every hit that takes hit points, so a run shows what brought the boss down (its points: "cMakeMap: boss hp").
    if (damage > 0)
        PrintfConsoleTrace("cBossBehaviour: hit by %s for %lld\n", std::string(::ToString(cai->m_Kind)).c_str(),
                           (long long)damage);
    ExecDamage(damage, flag);
    genLimitPoint(cai, damage);
}

// Takes the damage off the shared boss record and returns what addHp gives back. The battle's
// maximum and total, and diff, get the full amount even beyond the hit points left: 250 damage
// against 100 still adds 250 to the total.
int64_t cBossBehaviour::ExecDamage1st(int64_t damageValue, int64_t& diff) {
    const auto& battle = cBattleParam::instance();
    battle->addMaxDamage(damageValue);
    battle->totalDamageCount += damageValue;
    const int64_t hp = battle->enemy.addHp(-damageValue);
    diff = damageValue;
    // Ends the player's wall attack when the boss is marked down but addHp's result is not 0. A
    // hit whose result is 0 leaves the wall attack to run on.
    if (hp != 0 && battle->enemy.isDown && m_MakeMap != nullptr && m_MakeMap->get_ChasePlayer() != nullptr)
        m_MakeMap->get_ChasePlayer()->EndWallAttack();
    return hp;
}

// ExecDamage1st followed by the gauge. The gauge is set from the record, so it must come second or
// it would show the hit points from before the hit.
int64_t cBossBehaviour::ExecDamageShown(int64_t damageValue, int64_t& diff) {
    const int64_t hp = ExecDamage1st(damageValue, diff);
    const auto& enemy = cBattleParam::instance()->enemy;
    if (m_MakeMap != nullptr && m_MakeMap->get_raceView() != nullptr)
        m_MakeMap->get_raceView()->SetEnemyHp(enemy.hp, enemy.hpMax);
    return hp;
}

// Records the amount and shows the number; it takes no hit points itself, which is the work of
// ExecDamage1st and ExecDamageShown.
void cBossBehaviour::ExecDamage(int64_t damageValue, int32_t) {
    if (m_ChaseEnemy == nullptr)
        return;
    m_ChaseEnemy->set_LastDamageValue(damageValue);
    // The lock-on object receives the number. Without it nothing is shown, but the last damage
    // value has already been stored.
    const Obj<GameObject> mark = m_ChaseEnemy->get_LockOnObj();
    if (mark == nullptr)
        return;
    const int32_t value = int32_t(damageValue);
    const char16_t* message = u"SetDamage";
    int32_t sent = value;
    // The damage type picks the message, and so the look of the number; types not listed keep the
    // plain SetDamage.
    switch (m_ChaseEnemy->get_DamageType()) {
    case eEffectType::WEAK:
        message = u"SetDamageW1";
        break;
    case eEffectType::WEAK2:
        message = u"SetDamageW2";
        break;
    case eEffectType::RESIST:
        message = u"SetDamageR1";
        break;
    case eEffectType::ABSORB:
        message = u"SetDamageAB";
        // An absorbed hit is shown without its sign, so -250 is sent as 250.
        sent = int32_t(std::fabs(float(damageValue)));
        break;
    case eEffectType::NO_EFFECT:
        message = u"SetDamageNE";
        break;
    case eEffectType::NO_EFFECT2:
        message = u"SetDamageNE2";
        break;
    default:
        break;
    }
    // DontRequireReceiver lets the message pass quietly when no component on the object handles
    // it.
    mark->SendMessage(System::String(message), MakeRef<System::Boxed<int32_t>>(sent),
                      TavroEngine::SendMessageOptions::DontRequireReceiver);
}

// Turns a damaging hit into special-gauge points. The attack kind picks the source of the points,
// and a kind not listed gives none.
void cBossBehaviour::genLimitPoint(const Obj<cChaseAttackInfo>& cai, int64_t damageValue) {
    if (damageValue <= 0)
        return;
    const eEffectType t = m_ChaseEnemy->get_DamageType();
    float points = 0;
    switch (cai->m_Kind) {
    case eStageParamKind::WALL_ATTACK:
        points = cBattleParam::limitPointOfWallAttack;
        break;
    case eStageParamKind::ORBIUM_ATTACK:
        if (cai->get_orbiumAct() == nullptr)
            return;
        points = cai->get_orbiumAct()->GetLimitPoint(t);
        break;
    case eStageParamKind::LIMIT_BURST:
    case eStageParamKind::PLAYER_WEAPON:
        points = cBattleParam::GetLimitPointOfWeaponAttack(t);
        break;
    default:
        return;
    }
    // The slot is tested here as well because a hit by attack record keeps its damage in every
    // slot, so the test for damage above 0 does not stop it.
    if (points <= 0 || m_Slot != 0)
        return;
    m_ChaseEnemy->EmitGlowtide(m_ChaseEnemy->GetEmitter(), 0.0f, cBattleParam::GetLimitParticleNum(points), points);
    // In a raid the drop comes with each hit that earns points; outside a raid it comes once from
    // ExecDead. The two tests are opposites, so a boss never drops in both ways.
    if (cMissionStartBridge::isRaid())
        m_ChaseEnemy->DropItem();
}

// Heals the shared record up to its maximum. A boss at 0 or below is refused, so a late heal
// cannot bring it back.
void cBossBehaviour::HealHP(int64_t val) {
    auto& enemy = cBattleParam::instance()->enemy;
    if (enemy.hp <= 0)
        return;
    int64_t healed = val;
    int64_t hp = enemy.hp + val;
    // Only what fits is added to the sum. With 900 of 1000 and a heal of 250, healed becomes 100
    // and the hit points 1000, while the panel below still shows 250.
    if (hp > enemy.hpMax) {
        healed = enemy.hpMax - enemy.hp;
        hp = enemy.hpMax;
    }
    m_HealSum += healed;
    enemy.hp = hp;
    if (m_MakeMap != nullptr && m_MakeMap->get_raceView() != nullptr)
        m_MakeMap->get_raceView()->SetEnemyHp(enemy.hp, enemy.hpMax);
    // The number shown is the amount asked for, also when less was healed.
    const Obj<GameObject> trueCamera = cChaseCamera::get_TrueCamera();
    const Obj<TavroEngine::Camera> camera =
        trueCamera != nullptr ? trueCamera->GetComponent<TavroEngine::Camera>() : nullptr;
    const Obj<GameObject> emitter = m_ChaseEnemy != nullptr ? m_ChaseEnemy->GetEmitter() : nullptr;
    // By now the heal and the gauge are done; a missing camera or emitter costs only the number.
    if (camera == nullptr || emitter == nullptr)
        return;
    const Vector3 screen = camera->WorldToScreenPoint(emitter->transform()->position());
    Tovrin1::Common::cPlayerHealPanel panel;
    // Screen points count from a corner and the panel from the middle, hence half the camera's
    // size is taken off: on a width of 720, x 540 becomes 180.
    panel.generateObj(int32_t(val),
                      Vector3(screen.x - camera->pixelWidth() / 2, screen.y - camera->pixelHeight() / 2, -101.0f),
                      cChaseCamera::get_IsFullSpeed());
}

// Display only: it draws a number at the boss's place through the race view and leaves the hit
// points alone.
void cBossBehaviour::SetDamage(int64_t damageValue) {
    const Obj<TavroEngine::Camera> main = TavroEngine::Camera::main();
    if (main == nullptr || m_ChaseEnemy == nullptr || m_MakeMap == nullptr || m_MakeMap->get_raceView() == nullptr)
        return;
    const Vector3 screen = main->WorldToScreenPoint(transform()->position());
    const Vector3 at = Tovrin1::Sys::cCoordinate::ScreenToObject(TavroEngine::Vector2(screen.x, screen.y));
    m_MakeMap->get_raceView()->SetDamage(int32_t(damageValue), Vector3(at.x, at.y, -101.0f), false,
                                         m_ChaseEnemy->get_DamageType());
}

void cBossBehaviour::BarrierHit() {
    if (m_Eff_Barrier == nullptr)
        return;
    if (const Obj<TavroEngine::Animator> anim = m_Eff_Barrier->GetComponentInChildren<TavroEngine::Animator>();
        anim != nullptr)
        anim->SetBool(u"HitFlash", true);
}

// Counts the defeat on every call, also when the next action is not the death, so it should be
// called once per defeat.
void cBossBehaviour::ExecDead() {
    if (m_NextAction == A::ACTION_DEAD) {
        // The running coroutines are stopped first so that no earlier action continues beside the
        // death. In the reverse order, a coroutine begun by StartAction would be stopped too.
        StopAllCoroutines();
        StartAction(A::ACTION_DEAD);
    }
    cBattleParam::instance()->defeatBossCount += 1;
    if (!cMissionStartBridge::isRaid() && m_ChaseEnemy != nullptr)
        m_ChaseEnemy->DropItem();
}

// The plain death only holds the running flag for one frame; classes with a longer death override
// it.
IEnumerator cBossBehaviour::ActionTypeDead() {
    m_ActionRunning = true;
    co_yield nullptr;
    m_ActionRunning = false;
}

IEnumerator cBossBehaviour::ActionTypeRestart() {
    m_ActionRunning = true;
    m_Action = A::ACTION_RESTART;
    m_AimBaseRate = 0;
    SetNotCollision2D(false);
    co_yield Run(ActionTypeRestartSub());
    m_AimBaseRate = 1.0f;
    m_NotCollision2D = true;
    m_ActionRunning = false;
}

// Raises the restart flag on the animators, pins the boss at X 0.5 and Z 0 for half a second, then
// waits RESTART_WAIT. An interruption ends either wait early.
IEnumerator cBossBehaviour::ActionTypeRestartSub(bool inactiveToo) {
    const auto anims = gameObject()->GetComponentsInChildren<TavroEngine::Animator>(inactiveToo);
    for (int32_t i = 0; i < anims->Length(); ++i)
        (*anims)[i]->SetBool(TR_RESTART_ENEMY, true);
    m_Z = 0;
    m_X = 0.5f;
    ResetCollision2D();
    co_yield nullptr;
    bool left = false;
    // The place is written again each frame, so a move made elsewhere in this time does not last.
    // Setting left also skips the second wait.
    for (float t = 0.5f; t > 0 && !left;) {
        t -= TavroEngine::Time::deltaTime();
        m_Z = 0;
        m_X = 0.5f;
        ResetCollision2D();
        if (Interrupted()) {
            left = true;
            break;
        }
        co_yield nullptr;
    }
    for (float t = RESTART_WAIT; t > 0 && !left;) {
        t -= TavroEngine::Time::deltaTime();
        if (Interrupted())
            break;
        co_yield nullptr;
    }
    // After an interruption m_NextAction is left alone, so the action that cut in is not replaced
    // by a random one.
    if (!Interrupted())
        m_NextAction = A::ACTION_RANDOM;
    if (m_MakeMap != nullptr && m_MakeMap->get_ChaseCamera() != nullptr) {
        const float d = m_MakeMap->get_ChaseCamera()->GetPlayerBossDistance();
        // Only a boss that is too close gets an escape length, and it is the missing distance:
        // were the limit 10 and the distance 7, it would be 3.
        if (d < AFTER_PEAKBURST_ESCAPE)
            m_EscapeLength = AFTER_PEAKBURST_ESCAPE - d;
    }
}

// The voice runs beside the restart and is not waited for, so the action can end while it is still
// playing.
IEnumerator cBossBehaviour::VoicedRestart(IEnumerator voice) {
    m_ActionRunning = true;
    m_Action = A::ACTION_RESTART;
    SetNotCollision2D(false);
    StartCoroutine(std::move(voice));
    co_yield Run(ActionTypeRestartSub(false));
    SetNotCollision2D(true);
    m_ActionRunning = false;
}

IEnumerator cBossBehaviour::ActionTypeRestart2() {
    m_ActionRunning = true;
    m_Action = A::ACTION_RESTART2;
    m_NotCollision2D = true;
    co_yield Run(ActionMoveZ(BOSS_RESTART_Z, BOSS_MOVE_SPEED));
    SetNotCollision2D(false);
    m_ActionRunning = false;
}
