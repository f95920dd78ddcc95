/*
 * Runs a boss's hits, restarts and timed attacks, reaching the concrete T through Self() for its
 * timings, state names, sounds and hooks. The attack coroutines set m_X and m_Z frame by frame and
 * call ResetCollision2D() after them, while Maelstrom() also advances a clock whose events
 * CheckNAtkB() fires. ExecDamage() acts from outside those loops: a killing hit stores m_LastZ and
 * sets m_NextAction to ACTION_DEAD, which the attack loops test after a yielded frame to learn of
 * the death.
 */
#pragma once

// The definitions of cBossBehemothOf<T>, included only by the behemoths' own files, which instantiate it.

#include "game/boss/cBossBehemoth.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossForms.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/mbChaseCourseBehaviours.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"

#include <algorithm>

template <class T> void cBossBehemothOf<T>::Start() {
    T& s = Self();
    StartOnControl(s.STATE_RESTART, s.m_ControlObject);
    s.StartMore();
    if (this->WireSoundObject(T::m_SeObjOrg))
        StartCoroutine(RunAction());
    set_IllSize(2);
}

// Both comparisons are strict, so a height equal to layerY keeps the present layer. With layerY 2,
// layer 18 at height 3 gives 19, and layer 19 at height 1 gives 18. Other layers come back
// unchanged.
template <class T> int32_t cBossBehemothOf<T>::LayerFor(int32_t layer, float height, float layerY) {
    if (layer == 18 && height > layerY)
        return 19;
    if (layer == 19 && height < layerY)
        return 18;
    return layer;
}

template <class T> void cBossBehemothOf<T>::Update() {
    cBossBehaviour::Update();
    // Returning here also skips T's UpdateMore(), which can therefore count on a non-null
    // m_MakeMap.
    if (m_MakeMap == nullptr)
        return;
    Self().UpdateMore();
    const Ref<cChaseEnemy> boss = m_MakeMap->GetBoss();
    if (boss == nullptr || boss->m_Signal == nullptr || boss->GetObject() == nullptr ||
        boss->get_Collision2D() == nullptr)
        return;
    const float height = boss->m_Signal->transform()->position().y - boss->GetObject()->transform()->position().y;
    const Obj<TavroEngine::GameObject> c = boss->get_Collision2D();
    if (const int32_t layer = LayerFor(c->layer(), height, Self().LAYER_Y); layer != c->layer())
        c->set_layer(layer);
}

// Three cases: a hit the boss survives, a killing hit (positive damage with hp 0), and zero or
// negative damage, which skips both blocks. AfterDamage() and the base ExecDamage() run in all
// three, and the base gets diff from ExecDamageShown(), not the raw damageValue.
template <class T> void cBossBehemothOf<T>::ExecDamage(int64_t damageValue, int32_t flag) {
    T& s = Self();
    int64_t diff = 0;
    const int64_t hp = ExecDamageShown(damageValue, diff);
    if (damageValue > 0 && hp != 0) {
        if (flag == 0)
            PlayAudio(s.SE_SWORD_HIT, nullptr);
        if (IsActionMove() && m_Anim != nullptr && m_MakeMap != nullptr)
            m_Anim->SetBool(m_MakeMap->GetPlayerX() >= m_X ? s.STATE_DAMAGE_L : s.STATE_DAMAGE_R, true);
        if (m_ChaseEnemy != nullptr && m_ChaseEnemy->get_Move2D() != nullptr)
            m_ChaseEnemy->get_Move2D()->SetDirection(0, 0);
    } else if (damageValue > 0) {
        // The killing hit is silent on 012 and 013; 032 sounds it as any other unflagged hit.
        if constexpr (T::kKillingHitSounds)
            if (flag == 0)
                PlayAudio(s.SE_SWORD_HIT, nullptr);
        if (m_Anim != nullptr)
            m_Anim->SetBool(s.STATE_DEATH, true);
        const auto collisions = gameObject()->template GetComponentsInChildren<cChaseCollision>();
        for (int32_t i = 0; i < collisions->Length(); ++i) {
            (*collisions)[i]->m_LockOn = false;
            (*collisions)[i]->m_LockOnNext = false;
            if (const Obj<TavroEngine::Collider> c =
                    (*collisions)[i]->gameObject()->template GetComponent<TavroEngine::Collider>();
                c != nullptr)
                c->set_enabled(false);
        }
        // ActionTypeDead() hands m_LastZ to LongDeath(), so the depth at the moment of death is
        // stored before the death is set going.
        s.m_LastZ = m_Z;
        if (m_ChaseEnemy != nullptr && m_ChaseEnemy->get_Move2D() != nullptr)
            m_ChaseEnemy->get_Move2D()->SetDirection(0, 0);
        m_NextAction = eAction::ACTION_DEAD;
        ExecDead();
    }
    s.AfterDamage(damageValue);
    cBossBehaviour::ExecDamage(diff, flag);
}

// The log test asks only whether T declares kLogsJump, whatever its value. The action lasts about
// one second and, as a do-while, at least one frame, even if a single long frame uses up the
// second.
template <class T> IEnumerator cBossBehemothOf<T>::ActionTypeJump() {
    // 012 logs its jump; 013 does not.
    if constexpr (requires { T::kLogsJump; })
        Logger::info("=========== Action Jump");
    m_ActionRunning = true;
    m_Action = eAction::ACTION_JUMP;
    if (m_Anim != nullptr)
        m_Anim->SetBool(Self().STATE_JUMP, true);
    float t = 1.0f;
    do {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    } while (t > 0);
    cBossForms::EndAction(*this);
}

template <class T> IEnumerator cBossBehemothOf<T>::ActionTypeDead() {
    return cBossForms::LongDeath(*this, Self().m_ControlObject, Self().m_LastZ);
}

// One description serves both the restart coroutine and the timed check, so the two work on the
// same prefab and the same restartObj.
template <class T> cBossRestartEffect cBossBehemothOf<T>::RestartEffect() {
    T& s = Self();
    return {&T::m_Restart_00Org, &s.restartObj, s.RESTART_EF_TIME, s.RESTART_EF_SCALE};
}

template <class T> IEnumerator cBossBehemothOf<T>::ActionTypeRestart() {
    return cBossForms::TimedRestart(*this, RestartEffect());
}

template <class T> void cBossBehemothOf<T>::CheckRestart(float& curTime, float deltaTime) {
    cBossForms::CheckRestart(*this, curTime, deltaTime, RestartEffect());
}

template <class T> IEnumerator cBossBehemothOf<T>::RunAction() {
    return cBossForms::RunAction(*this, {&Self().STATE_RUN, &Self().SE_RUN});
}

// m_Z is relative to the map's boss Z, so a distance from the player offset must have GetBossZ()
// taken off: offset 2, distance 10 and boss Z 5 give 7. Loops call this again each frame because a
// stored result would go stale when the boss Z moves.
template <class T> float cBossBehemothOf<T>::Ahead(float distance) const {
    return cMakeMap::GetPlayerOffset() + distance - m_MakeMap->GetBossZ();
}

// Undoes the SetNotCollision2D(true) of Maelstrom(), so an attack that switched collision off must
// leave through here to get it back.
template <class T> void cBossBehemothOf<T>::Closing() {
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

template <class T> void cBossBehemothOf<T>::ShowGuide(Tovrin1::Chase::eActionGuide guide) {
    cBossForms::ShowGuide(*this, guide, m_Guides);
}

template <class T> Obj<TavroEngine::GameObject> cBossBehemothOf<T>::AtBoss(const Obj<TavroEngine::GameObject>& prefab) {
    if (prefab == nullptr)
        return nullptr;
    const Obj<TavroEngine::GameObject> e =
        TavroEngine::Object::Instantiate(prefab, transform()->position(), transform()->rotation());
    e->transform()->set_parent(transform());
    return e;
}

template <class T>
void cBossBehemothOf<T>::TagAttack(const Obj<TavroEngine::GameObject>& target, eStageParamKind kind,
                                   eStageParamKind decel) {
    if (target == nullptr)
        return;
    const Obj<cChaseAttackInfo> info = target->AddComponent<cChaseAttackInfo>();
    info->m_Kind = kind;
    // The stage value goes through int32_t, so a fraction would be cut off before it is stored:
    // 2.7 would become 2.
    info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(decel)));
}

// Colours are read only while none are stored, so a later call cannot take a tinted colour for the
// resting one. If no material has _RimColor, the answer is false and the next call searches again.
template <class T> bool cBossBehemothOf<T>::CaptureRim() {
    const Obj<TavroEngine::GameObject> control = Self().m_ControlObject;
    if (control == nullptr)
        return false;
    if (m_MaterialNum == 0 && m_RimCol.empty()) {
        const auto renderers = control->template GetComponentsInChildren<TavroEngine::Renderer>();
        for (int32_t i = 0; i < renderers->Length(); ++i) {
            const auto materials = (*renderers)[i]->materials();
            for (int32_t j = 0; materials != nullptr && j < materials->Length(); ++j)
                if ((*materials)[j]->HasProperty(System::String(u"_RimColor")))
                    m_RimCol.push_back((*materials)[j]->GetColor(System::String(u"_RimColor")));
        }
        m_MaterialNum = int32_t(m_RimCol.size());
    }
    return m_MaterialNum >= 1;
}

// Colour and material are matched by position alone: k counts the materials with _RimColor in the
// order CaptureRim() walked them, so both walks must skip the same ones. Rate 0 gives back the
// stored colour, 1 gives target.
template <class T> void cBossBehemothOf<T>::SetRim(const TavroEngine::Color& target, float rate) {
    const Obj<TavroEngine::GameObject> control = Self().m_ControlObject;
    if (control == nullptr)
        return;
    size_t k = 0;
    const auto renderers = control->template GetComponentsInChildren<TavroEngine::Renderer>();
    for (int32_t i = 0; i < renderers->Length(); ++i) {
        const auto materials = (*renderers)[i]->materials();
        for (int32_t j = 0; materials != nullptr && j < materials->Length(); ++j) {
            if (!(*materials)[j]->HasProperty(System::String(u"_RimColor")))
                continue;
            // A material the first capture did not see has no colour of its own to come back to: left alone.
            if (k < m_RimCol.size())
                (*materials)[j]->SetColor(System::String(u"_RimColor"),
                                          TavroEngine::Color::Lerp(m_RimCol[k], target, rate));
            ++k;
        }
    }
}

template <class T>
bool cBossBehemothOf<T>::Register(const Ref<cChaseEnemy>& shot, const Obj<TavroEngine::GameObject>& object) {
    // Only a placed projectile joins the stage: a failed entry is nothing to dodge.
    if (shot == nullptr || object == nullptr)
        return false;
    m_MakeMap->AddBullets(shot);
    ++m_Shots;
    return true;
}

template <class T> int32_t cBossBehemothOf<T>::DodgeGrade(float distanceMin, float cool) {
    return int32_t(cBossForms::DodgeGrade(distanceMin, cool));
}

template <class T> void cBossBehemothOf<T>::JudgeDodge(float cool) {
    cBossForms::GradeDodge(*this, m_DistanceMin, cool, {&m_Dodges, &m_CoolDodges});
}

// Sends count comets one by one and holds the boss at x1 during the gaps. The action is neither
// opened nor closed here, so m_ActionRunning and Closing() stay with the caller.
template <class T>
template <class Comet>
IEnumerator cBossBehemothOf<T>::CometVolley(int32_t count, float interval, float holdAhead, float x1,
                                            bool deadCheckWait) {
    m_DistanceMin = 10000.0f;
    SetRandomIndex(count);
    const float pminZ = cMakeMap::GetPlayerOffset() - 2.5f;
    const float pmaxZ = cMakeMap::GetPlayerOffset() + 10.0f;
    const float pmidZ = (pminZ + pmaxZ) * 0.5f;
    for (int32_t i = 0; i < count; ++i) {
        // The low two bits of val choose a quarter of the field: bit 0 the side, bit 1 the half in
        // z. With player offset 0 the halves meet at 3.75, so val 3 lands at x 0.5 to 2, z 3.75 to
        // 10, and val 0 at x -2 to -0.5, z -2.5 to 3.75. When posIdx is too short, i itself is
        // used.
        const int32_t val = i < int32_t(posIdx.size()) ? posIdx[size_t(i)] : i;
        const Ref<Comet> comet = MakeRef<Comet>(m_MakeMap->gameObject());
        const float x =
            (val & 1) != 0 ? TavroEngine::Random::Range(0.5f, 2.0f) : TavroEngine::Random::Range(-2.0f, -0.5f);
        const float z =
            (val & 2) != 0 ? TavroEngine::Random::Range(pmidZ, pmaxZ) : TavroEngine::Random::Range(pminZ, pmidZ);
        Register(comet, comet->EntryDirect(m_MakeMap->transform(), x, 0, z));
        // Dying, 012's volley ends where it stands; 013's still sends every remaining comet, without the gaps.
        if (m_NextAction == eAction::ACTION_DEAD) {
            if (deadCheckWait)
                co_return;
            continue;
        }
        // An interval of zero or less gives no frame at all: the comets then appear together and
        // the boss is not moved.
        for (float t = interval; t > 0;) {
            t -= TavroEngine::Time::deltaTime();
            m_X = x1;
            m_Z = Ahead(holdAhead);
            ResetCollision2D();
            if (deadCheckWait)
                co_yield Run(ActionDeadCheck());
            else
                co_yield nullptr;
            if (m_NextAction == eAction::ACTION_DEAD) {
                if (deadCheckWait)
                    co_return;
                break;
            }
        }
    }
}

template <class T> IEnumerator cBossBehemothOf<T>::Maelstrom() {
    T& s = Self();
    m_ActionRunning = true;
    m_Action = eAction::ACTION_NEAR_ATTACK_B;
    co_yield Run(ActionWaitZ(s.ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(s.ATK_NB_POS_Z0, 1.0f));
    // The earlier of the two charge events decides whether a lead-in is needed. With
    // ATK_NB_CHARGE_TIME -0.5 and ATK_NB_CHARGE_SE0 -0.3, the clock starts at -0.51 and the
    // lead-in lasts 0.5 seconds, ending near 0. The extra 0.01 puts the first event after the
    // clock's start instead of on it.
    float landTime = std::min(s.ATK_NB_CHARGE_TIME, s.ATK_NB_CHARGE_SE0);
    bool dead = false;
    if (landTime < 0) {
        // Events at negative times: a lead-in before the lunge gives them their frames.
        landTime -= 0.01f;
        const float maxTime = -s.ATK_NB_CHARGE_TIME;
        const float ox = m_X, oz = m_Z;
        for (float t = maxTime; t > 0 && !dead;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            CheckNAtkB(landTime, dt);
            const float rate = TavroEngine::Mathf::Clamp01((maxTime - t) / maxTime);
            m_X = ox;
            // The start oz is fixed but the goal is worked out afresh each frame, so the move
            // still ends at the right distance if the boss Z changes.
            m_Z = TavroEngine::Mathf::Lerp(oz, Ahead(s.ATK_NB_POS_Z0), rate);
            ResetCollision2D();
            co_yield nullptr;
            dead = m_NextAction == eAction::ACTION_DEAD;
        }
    }
    // 012 ends at once on a death in the lead-in; 013 runs on through the lunge's set-up (its phases then end
    // at once) to take its effects down.
    if (!(dead && T::NB_DEATH_KEEPS_EFFECTS)) {
        if (m_Anim != nullptr)
            m_Anim->SetBool(s.STATE_ATTACK006, true);
        // The clock restarts at 0 with the lunge and then runs on through the hold. With
        // ATK_NB_WAIT1 0.5, an event set at 0.8 fires about 0.3 seconds into the hold.
        landTime = 0;
        const float oldX = m_X, oldZ = m_Z;
        for (float t = s.ATK_NB_WAIT1; t > 0 && !dead;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            const float rate = TavroEngine::Mathf::Clamp01((s.ATK_NB_WAIT1 - t) / s.ATK_NB_WAIT1);
            m_X = oldX;
            m_Z = TavroEngine::Mathf::Lerp(oldZ, Ahead(s.ATK_NB_POS_Z), rate);
            ResetCollision2D();
            CheckNAtkB(landTime, dt);
            co_yield nullptr;
            dead = m_NextAction == eAction::ACTION_DEAD;
        }
    }
    const float holdX = m_X;
    for (float t = s.ATK_NB_WAIT2; t > 0 && !dead;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        m_X = holdX;
        m_Z = Ahead(s.ATK_NB_POS_Z);
        ResetCollision2D();
        CheckNAtkB(landTime, dt);
        co_yield nullptr;
        dead = m_NextAction == eAction::ACTION_DEAD;
    }
    // Dying, 012 ends here and leaves its charge and storm to the fall (children of the body, they go with it);
    // 013 takes both down and closes the attack, the death included.
    if (dead && T::NB_DEATH_KEEPS_EFFECTS) {
        // Only the running flag is cleared on this path. Closing() is not reached, so collision
        // stays as SetNotCollision2D(true) left it.
        m_ActionRunning = false;
        co_return;
    }
    // The fields outlive the attack, so each is set to null once its object is destroyed;
    // CheckNAtkB() tests them before it makes the next effect.
    for (Obj<TavroEngine::GameObject>* o : {&s.m_ChargeObj, &s.m_StormObj})
        if (*o != nullptr) {
            TavroEngine::Object::Destroy(*o);
            *o = nullptr;
        }
    Closing();
}

// Call it once per step with the same clock. Each event is tested against one window that starts
// at curTime and is deltaTime long, and the clock moves on only at the end, so a long frame still
// catches its events and several can fire in one call.
template <class T> void cBossBehemothOf<T>::CheckNAtkB(float& curTime, float deltaTime) {
    T& s = Self();
    const float c = curTime, dt = deltaTime;
    if (Passes(c, dt, s.ATK_NB_TUTORIAL))
        ShowGuide(s.NbGuide());
    if (Passes(c, dt, s.ATK_NB_CHARGE_TIME)) {
        // A charge of an earlier moment still standing would lose its reference (and never go).
        if (s.m_ChargeObj != nullptr)
            TavroEngine::Object::Destroy(s.m_ChargeObj);
        s.m_ChargeObj = AtBoss(T::m_NearMaelstrom_00Org);
    }
    // The else-if allows one charge sound per call, and the first wins: if ATK_NB_CHARGE_SE0 and
    // ATK_NB_CHARGE_SE1 fall in the same step, only SE_CHARGE plays.
    if (Passes(c, dt, s.ATK_NB_CHARGE_SE0))
        PlayAudio(s.SE_CHARGE, nullptr);
    else if (Passes(c, dt, s.ATK_NB_CHARGE_SE1) || Passes(c, dt, s.ATK_NB_CHARGE_SE2) ||
             Passes(c, dt, s.ATK_NB_CHARGE_SE3))
        PlayAudio(s.SE_CHARGE_END, nullptr);
    if (Passes(c, dt, s.ATK_NB_STORM_TIME)) {
        if (s.m_StormObj != nullptr)
            TavroEngine::Object::Destroy(s.m_StormObj);
        s.m_StormObj = AtBoss(T::m_NearMaelstrom_01Org);
        if (s.m_StormObj != nullptr) {
            s.StormMade(s.m_StormObj);
            TagAttack(s.m_StormObj, eStageParamKind::BOSS_ATTACK_NB, eStageParamKind::BOSS_DECELERATION_NB);
        }
    }
    curTime = c + dt;
}

template <class T> void cBossBehemothOf<T>::CheckNAtkA(float& landTime, float deltaTime) {
    T& s = Self();
    const float c = landTime, dt = deltaTime;
    if (Passes(c, dt, s.ATK_NA_TUTORIAL))
        ShowGuide(s.NaGuide());
    // Removal is tested before creation. In a step that covers both times the standing effect goes
    // and the new one stays; the other order would destroy the new one at once.
    if (Passes(c, dt, s.ATK_NA_CL_TIME2) && s.m_NearRollingAttack != nullptr) {
        TavroEngine::Object::Destroy(s.m_NearRollingAttack);
        s.m_NearRollingAttack = nullptr;
    }
    if (Passes(c, dt, s.ATK_NA_EF_TIME)) {
        s.m_NearRollingAttack = AtBoss(T::m_NearRollingAttack_00Org);
        if (s.m_NearRollingAttack != nullptr) {
            s.m_NearRollingAttack->template AddComponent<mbChaseRoot>();
            TagAttack(s.m_NearRollingAttack, eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA);
        }
    }
    landTime = c + dt;
}
