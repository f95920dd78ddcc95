/*
 * Runs one enemy through either a rush or a spell cast, chosen by the kind of its logic object,
 * and finishes with EAI_KILL unless a stop comes first. Both main attacks are coroutines whose
 * timed waits pass through CheckFreeze, so a hold stretches them. They ask checkStopEnemyUpdate
 * between steps and leave when it returns true, because the fade or the death has then taken over.
 * Side coroutines handle the effects and the turning pose in parallel, sharing m_Suctioned and
 * m_Side with the main ones. The effects are spawned from prefabs, so preload has to come before
 * the attack.
 */
#pragma once

// The definitions of mbChaseEnemyRushCasterOf, included by the sources of 046's and 047's behaviours only.

#include "game/chase/enemybehaviours/mbChaseEnemyRushCaster.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/enemybehaviours/mbChaseEnemy028.h"
#include "game/chase/enemybehaviours/mbChaseEnemyShape.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

template <class T, class TEnemy, class TBase> void mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::preload() {
    // m_Loaded is tested before the base preload runs, so a call on a loaded behaviour leaves the
    // prefabs as they are.
    if (TBase::m_Loaded)
        return;
    TBase::preload();
    LoadCasterEffects(m_InEffect00Org, m_OutEffect00Org, m_Aria_00Org);
    m_ScratchAttack_00Org = LoadEnemyPrefab(T::EFFPATH + T::kRushFile);
    m_ScratchAttack_01Org = LoadEnemyPrefab(T::EFFPATH + T::kScratchFile);
}

template <class T, class TEnemy, class TBase> void mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::unload() {
    TBase::unload();
    m_InEffect00Org = m_OutEffect00Org = m_Aria_00Org = m_ScratchAttack_00Org = m_ScratchAttack_01Org = nullptr;
}

template <class T, class TEnemy, class TBase> void mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::StartAttack() {
    if (this->m_MakeMap == nullptr)
        return;
    this->ScalesFromStage();
    if (this->m_Enemy == nullptr)
        return;
    // A kind that matches neither constant starts no attack. The coroutine is not waited for, so
    // this returns while the attack still runs.
    if (this->m_Enemy->m_Kind == T::kCastKind)
        this->StartCoroutine(ActionAttack2());
    else if (this->m_Enemy->m_Kind == T::kRushKind)
        this->StartCoroutine(ActionAttack1());
}

template <class T, class TEnemy, class TBase> void mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::RushCasterUpdate() {
    FollowRunLoop(*this, SINFO_RUN, SE_RUN_LOOP, m_RunSe);
    if (this->m_MakeMap == nullptr)
        return;
    this->TrackPlane();
    // A death or the race's close is noticed within a frame even while no attack runs.
    checkStopEnemyUpdate();
}

template <class T, class TEnemy, class TBase>
Obj<TavroEngine::GameObject>
mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::SpawnAt(const Obj<TavroEngine::GameObject>& org,
                                                    const Obj<TavroEngine::GameObject>& at) {
    return SpawnEnemyEffect(org, at);
}

template <class T, class TEnemy, class TBase> void mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::FadeOutEffect() {
    SpawnAt(m_OutEffect00Org, this->gameObject());
}

template <class T, class TEnemy, class TBase>
void mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::PlayAudioSmall(const System::String& str,
                                                                const Obj<TavroEngine::GameObject>& targetObj) {
    this->PlayAudio(str, targetObj);
    // The scaling follows PlayAudio because it works on the audio sources found below the target.
    // It multiplies the current volume: a source at 0.8 with a factor of 0.5 ends at 0.4. Without
    // a target the sound plays unscaled.
    if (this->m_SeBody == nullptr || targetObj == nullptr)
        return;
    const auto sources = targetObj->GetComponentsInChildren<TavroEngine::AudioSource>();
    for (int32_t i = 0; i < sources->Length(); ++i)
        (*sources)[i]->set_volume((*sources)[i]->volume() * SE_VOLUME_WALL_HIT);
}

template <class T, class TEnemy, class TBase> bool mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::checkStopEnemyUpdate() {
    // The closing race is tested before death, so an enemy that dies while the race closes only
    // fades out; ActionDead is not started from here.
    if (this->m_MakeMap != nullptr && this->m_MakeMap->IsRaceStatClosing()) {
        if (TEnemy* e = this->Enemy(); e != nullptr)
            e->SetFadeIn(false);
        return true;
    }
    if (this->m_Enemy == nullptr)
        return false;
    if (this->HP() != 0 && this->m_Enemy->m_State != Tovrin1::Chase::cChaseEnemy::eAIState::AI_STATE_DEAD)
        return false;
    this->StartCoroutine(static_cast<T*>(this)->ActionDead());
    // The rush may have left the animator at ATK01_MOTION_SPD, and the death should not play at
    // that speed.
    if (this->m_Anim != nullptr)
        this->m_Anim->set_speed(1.0f);
    return true;
}

template <class T, class TEnemy, class TBase>
void mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::SetAttackBool(bool value) {
    // 047 goes through the base's animator parameter (a virtual a derived type may take over); 046 sets it itself.
    if constexpr (std::is_base_of_v<mbChaseEnemy, TBase>)
        this->SetAnimationParameter(STATE_ATTACK1, value);
    else
        this->m_Anim->SetBool(STATE_ATTACK1, value);
}

template <class T, class TEnemy, class TBase> IEnumerator mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::CheckFreeze() {
    // A caster on the behaviour base (047) waits out the base's own hold; the other (046) holds here alike.
    if constexpr (std::is_base_of_v<mbChaseEnemy, TBase>) {
        co_yield this->StartCoroutine(this->checkFreezeCoroutine(this->m_Enemy));
        co_return;
    }
    // m_Suctioned is raised during the hold and not cleared here, so the rush and its effect can
    // still see the suction once the hold is over.
    while (this->Frozen()) {
        if (this->m_Enemy != nullptr && this->m_Enemy->get_SuctionCount() > 0)
            this->m_Suctioned = true;
        co_yield nullptr;
    }
    // One frame passes even when nothing holds the enemy. The attack loops have no other wait, so
    // without this yield they could burn through their whole time in a single frame.
    co_yield nullptr;
}

template <class T, class TEnemy, class TBase>
IEnumerator mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::Drift(float t, float x, float z, float spd) {
    // The caller must have ruled out a null enemy, as it is used untested here. At HP 0 the loop
    // merely ends, and the caller's checkStopEnemyUpdate afterwards deals with the death. A time
    // of zero or less skips the loop.
    TEnemy* e = this->Enemy();
    while (t > 0 && this->HP() != 0) {
        t -= TavroEngine::Time::deltaTime();
        if (e->get_Move2D() != nullptr)
            e->get_Move2D()->SetTargetEnemy(x, z, 0.1f, spd);
        co_yield this->StartCoroutine(CheckFreeze());
    }
}

template <class T, class TEnemy, class TBase> IEnumerator mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::ActionAttack1() {
    TEnemy* e = this->Enemy();
    if (e == nullptr || this->m_MakeMap == nullptr)
        co_return;
    e->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (checkStopEnemyUpdate())
        co_return;
    e->SetFadeIn(true);
    co_yield nullptr;
    const Obj<cChaseMove2D> mover = e->get_Move2D();
    const float sx = cMakeMap::GetLaneSize();
    const float sz = 0.3f;
    SpawnAt(m_InEffect00Org, this->gameObject());
    float time1 = m_ATK01_WAIT1;
    // Types without kRenewRunAhead set the run direction once, here; the others set it again on
    // each pass of the wait below.
    if constexpr (!T::kRenewRunAhead)
        if (mover != nullptr)
            mover->SetDirection(0, m_ATK01_MOVE_SPD1);
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        if constexpr (T::kRenewRunAhead)
            if (mover != nullptr)
                mover->SetDirection(0, m_ATK01_MOVE_SPD1);
        if (checkStopEnemyUpdate())
            co_return;
        co_yield this->StartCoroutine(CheckFreeze());
    }
    if (this->m_Anim != nullptr) {
        SetAttackBool(true);
        this->m_Anim->set_speed(ATK01_MOTION_SPD);
    }
    time1 = ATK01_WAIT2;
    // Turns the distance into depth units of 0.3 each: an m_ATK01_ATTACK_Z of 3 starts the rush
    // once the enemy is less than 10 units beyond the player. If it never gets that close,
    // ATK01_WAIT2 running out starts the rush instead.
    const float attackZ = m_ATK01_ATTACK_Z / sz;
    // The absolute value keeps the approach heading for lower depths, whichever sign the speed
    // holds.
    if (mover != nullptr)
        mover->SetDirection(0, -std::fabs(m_ATK01_MOVE_SPD1));
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        co_yield this->StartCoroutine(CheckFreeze());
        if (this->m_Z < this->m_MakeMap->GetPlayerZ() + attackZ)
            break;
    }
    e->m_WallAttackLimit = 0;
    // Not waited for: the effects run on their own clock beside the movement below.
    this->StartCoroutine(ActionAttack1A());
    // Lane and depth units differ in size, so both differences are scaled to a common measure
    // before an angle is taken from them.
    const float dx = sx * (this->m_MakeMap->GetPlayerX() - this->m_X);
    const float dz = sz * (this->m_MakeMap->GetPlayerZ() - this->m_Z);
    // Zero degrees points straight down the road: dx 0 and dz -3 give atan2(3, 0) = 90, minus 90
    // is 0. With dx 3 and dz -3 it is 45 - 90 = -45, and with dx -3 it is 45.
    const float yDeg = std::atan2(-dz, dx) * 57.29578f - 90.0f;
    const Obj<TavroEngine::GameObject> ctrlObj = e->GetControlObject();
    const TavroEngine::Vector3 diff = TavroEngine::Vector3(dx, 0, dz).normalized();
    float lap = 0;
    // Length over speed, stretched by ATK01_TIME_SCALE1. This is the longest the leg may last;
    // arriving or crossing a lane limit can end it sooner.
    time1 = m_ATK01_POS_LEN * ATK01_TIME_SCALE1 / m_ATK01_MOVE_SPD2;
    // The step is measured along the scaled direction and then divided back into lane and depth
    // units. With a length of 6 and a diff.z of -0.8, z2 lies 4.8 / 0.3 = 16 units below m_Z.
    const float x2 = this->m_X + m_ATK01_POS_LEN * diff.x / sx;
    const float z2 = this->m_Z + m_ATK01_POS_LEN * diff.z / sz;
    e->set_FreezeCancel(true);
    e->set_SuctionCancel(true);
    e->SetCollision2D(false);
    while (time1 > 0 && this->m_X >= -ATK01_WALL_LIMIT && this->m_X <= ATK01_WALL_LIMIT) {
        // A cleared m_UseTarget means the mover no longer follows the target. The target is first
        // set further down in this loop, so the flag is ignored for the first 0.1 seconds.
        if (lap > 0.1f && mover != nullptr && !mover->m_UseTarget)
            break;
        lap += TavroEngine::Time::deltaTime();
        // The turn grows with time and is complete after 1 / ATK01_ROT_SCALE seconds; a scale of 4
        // would take 0.25 seconds.
        const float rate = TavroEngine::Mathf::Clamp01(lap * ATK01_ROT_SCALE);
        if (ctrlObj != nullptr)
            ctrlObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, yDeg * rate, 0));
        time1 -= TavroEngine::Time::deltaTime();
        if (mover != nullptr)
            mover->SetTargetEnemy(x2, z2, m_ATK01_MOVE_SPD2, m_ATK01_MOVE_SPD2);
        if (checkStopEnemyUpdate())
            co_return;
        co_yield this->StartCoroutine(CheckFreeze());
        // A suction cuts only this leg short. The second leg still runs from wherever the enemy
        // is.
        if (this->m_Suctioned)
            break;
    }
    // The second leg keeps the lane reached and runs straight to ATK01_POS_ZE, its time taken from
    // the depth that remains.
    time1 = std::fabs(this->m_Z - ATK01_POS_ZE) * ATK01_TIME_SCALE2 / m_ATK01_MOVE_SPD2;
    const float x3 = this->m_X;
    // Counting down from 1 undoes the turn late: with an ATK01_ROT_SCALE of 4 the rate stays at 1
    // for 0.75 seconds, then falls to 0 over the next 0.25.
    lap = 1.0f;
    while (time1 > 0 && this->HP() != 0) {
        time1 -= TavroEngine::Time::deltaTime();
        lap -= TavroEngine::Time::deltaTime();
        const float rate = TavroEngine::Mathf::Clamp01(lap * ATK01_ROT_SCALE);
        if (ctrlObj != nullptr)
            ctrlObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, yDeg * rate, 0));
        if (mover != nullptr)
            mover->SetTargetEnemy(x3, ATK01_POS_ZE, m_ATK01_MOVE_SPD2, m_ATK01_MOVE_SPD2);
        co_yield this->StartCoroutine(CheckFreeze());
    }
    // The loop above leaves at HP 0 without starting the death, so it is caught here, before
    // EAI_KILL could be set.
    if (checkStopEnemyUpdate())
        co_return;
    e->SetEai(TEnemy::EAI_KILL);
}

template <class T, class TEnemy, class TBase> IEnumerator mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::ActionAttack1A() {
    TEnemy* e = this->Enemy();
    if (this->m_Anim != nullptr)
        SetAttackBool(false);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(std::max(ATK01_EF1_TIME, 0.01f));
    const Obj<TavroEngine::GameObject> ctrl = e != nullptr ? e->GetControlObject() : nullptr;
    if (ctrl == nullptr)
        co_return;
    // At the behaviour's place, under the control object.
    SpawnEnemyEffect(m_ScratchAttack_01Org, this->gameObject(), ctrl);
    // Both times count from the start of the coroutine, so only the difference is waited: 0.2 and
    // 0.5 leave 0.3. The lower bound of 0.01 keeps the wait positive when the two are equal or
    // reversed.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(std::max(ATK01_EF_TIME - ATK01_EF1_TIME, 0.01f));
    const Obj<TavroEngine::GameObject> obj = SpawnEnemyEffect(m_ScratchAttack_00Org, this->gameObject(), ctrl);
    if (obj != nullptr) {
        // Only this second effect gets attack info and is destroyed below; the scratch effect
        // before it gets neither here.
        const Obj<cChaseAttackInfo> cai = obj->AddComponent<cChaseAttackInfo>();
        cai->m_Kind = T::kRushAttack;
        cai->m_SpeedDeceleration = ATK01_DECELERATION;
    }
    // The life is counted without CheckFreeze, so it runs on while the enemy is held.
    float time1 = ATK01_EF_LIFE;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
        // A suction ends the rush effect on its next frame.
        if (this->m_Suctioned)
            break;
    }
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
}

template <class T, class TEnemy, class TBase> IEnumerator mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::ActionAttack2() {
    TEnemy* e = this->Enemy();
    if (e == nullptr || this->m_MakeMap == nullptr)
        co_return;
    e->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (checkStopEnemyUpdate())
        co_return;
    e->SetFadeIn(true);
    co_yield nullptr;
    SpawnAt(m_InEffect00Org, this->gameObject());
    float time1 = ATK02_WAIT1;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        co_yield this->StartCoroutine(CheckFreeze());
    }
    // The target lies as far ahead as the speed covers in the wait: 2 seconds at a speed of 3 put
    // it 6 units on.
    float z2 = this->m_Z + m_ATK02_WAIT2 * m_ATK02_MOVE_SPD2;
    float x1 = this->m_X;
    co_yield this->StartCoroutine(Drift(m_ATK02_WAIT2, x1, z2, m_ATK02_MOVE_SPD2));
    if (checkStopEnemyUpdate())
        co_return;
    SpawnAt(m_Aria_00Org, this->gameObject());
    this->PlayAudio(SE_MAGIC_CAST, nullptr);
    // The limit is zero while the spell is being cast and is put back after Fire, so the old value
    // has to be kept here.
    const float wallAttackLimit = e->m_WallAttackLimit;
    e->m_WallAttackLimit = 0;
    const float dx = cMakeMap::GetLaneSize() * (this->m_MakeMap->GetPlayerX() - this->m_X);
    const float dz = 0.3f * (this->m_MakeMap->GetPlayerZ() - this->m_Z);
    // The same side rule as the fire beast's cast.
    m_Side = mbChaseEnemy028::CastSide(dx, dz, ATK02_FRONT_DEGREE);
    // Side 0 means no turn, so neither the turn nor the later reset touches the direction
    // parameter.
    if (m_Side != 0)
        this->StartCoroutine(ActionAttack2A());
    // The target is still the one computed before the cast, so the enemy keeps to that point
    // instead of setting off anew.
    co_yield this->StartCoroutine(Drift(ATK02_WAIT2A, x1, z2, m_ATK02_MOVE_SPD2));
    if (checkStopEnemyUpdate())
        co_return;
    static_cast<T*>(this)->Fire();
    if (m_Side != 0)
        this->StartCoroutine(ActionAttack2B());
    e->m_WallAttackLimit = wallAttackLimit;
    // One second is held back for the fade: an m_ATK02_WAIT3 of 3 gives 2 seconds of drift. At 1
    // or less the drift is skipped, yet the fade still lasts its full second.
    time1 = m_ATK02_WAIT3 - 1.0f;
    z2 = this->m_Z + time1 * m_ATK02_MOVE_SPD2;
    x1 = this->m_X;
    co_yield this->StartCoroutine(Drift(time1, x1, z2, m_ATK02_MOVE_SPD2));
    if (checkStopEnemyUpdate())
        co_return;
    // The last second: the fade-out in place.
    time1 = 1.0f;
    e->SetFadeIn(false);
    // Following the target is switched off as well as the direction zeroed, since Drift has left a
    // target set.
    if (e->get_Move2D() != nullptr) {
        e->get_Move2D()->m_UseTarget = false;
        e->get_Move2D()->SetDirection(0, 0);
    }
    while (time1 > 0 && this->HP() != 0) {
        time1 -= TavroEngine::Time::deltaTime();
        co_yield this->StartCoroutine(CheckFreeze());
    }
    if (checkStopEnemyUpdate())
        co_return;
    e->SetEai(TEnemy::EAI_KILL);
}

template <class T, class TEnemy, class TBase> IEnumerator mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::ActionAttack2A() {
    float time1 = ATK02_DIR_WAIT1;
    // Blends the direction from 0 to m_Side: with half of ATK02_DIR_WAIT1 gone, a side of -1 gives
    // -0.5. The clamp holds the full value when the last frame overshoots. A hold does not pause
    // the blend.
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        if (this->m_Anim != nullptr)
            this->m_Anim->SetFloat(STATE_DIRECTION,
                                   m_Side * TavroEngine::Mathf::Clamp01((ATK02_DIR_WAIT1 - time1) / ATK02_DIR_WAIT1));
        co_yield nullptr;
    }
}

template <class T, class TEnemy, class TBase> IEnumerator mbChaseEnemyRushCasterOf<T, TEnemy, TBase>::ActionAttack2B() {
    float time1 = ATK02_DIR_WAIT2;
    // The direction drops to 0 at once, without a blend, and is written again every frame until
    // ATK02_DIR_WAIT2 has passed.
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        if (this->m_Anim != nullptr)
            this->m_Anim->SetFloat(STATE_DIRECTION, 0);
        co_yield nullptr;
    }
}

// The attack properties the logic object sets at entry, the rush's five and the cast's five: reachable by name, not
// stored. The type's own cast value follows on the builder returned.
template <class C> ScriptClassBuilder<C>& RegisterRushCasterTuning(ScriptClassBuilder<C>& klass) {
    // The strings are what a lookup by name finds, so renaming an accessor without its string
    // still compiles. C must offer a getter and a setter for each value listed.
    klass.Method("get_ATK01_WAIT1", &C::get_ATK01_WAIT1);
    klass.Method("set_ATK01_WAIT1", &C::set_ATK01_WAIT1);
    klass.Method("get_ATK01_MOVE_SPD1", &C::get_ATK01_MOVE_SPD1);
    klass.Method("set_ATK01_MOVE_SPD1", &C::set_ATK01_MOVE_SPD1);
    klass.Method("get_ATK01_ATTACK_Z", &C::get_ATK01_ATTACK_Z);
    klass.Method("set_ATK01_ATTACK_Z", &C::set_ATK01_ATTACK_Z);
    klass.Method("get_ATK01_MOVE_SPD2", &C::get_ATK01_MOVE_SPD2);
    klass.Method("set_ATK01_MOVE_SPD2", &C::set_ATK01_MOVE_SPD2);
    klass.Method("get_ATK01_POS_LEN", &C::get_ATK01_POS_LEN);
    klass.Method("set_ATK01_POS_LEN", &C::set_ATK01_POS_LEN);
    klass.Method("get_ATK02_WAIT2", &C::get_ATK02_WAIT2);
    klass.Method("set_ATK02_WAIT2", &C::set_ATK02_WAIT2);
    klass.Method("get_ATK02_MOVE_SPD2", &C::get_ATK02_MOVE_SPD2);
    klass.Method("set_ATK02_MOVE_SPD2", &C::set_ATK02_MOVE_SPD2);
    klass.Method("get_ATK02_BULLET_SPD", &C::get_ATK02_BULLET_SPD);
    klass.Method("set_ATK02_BULLET_SPD", &C::set_ATK02_BULLET_SPD);
    klass.Method("get_ATK02_BULLET_SCALE", &C::get_ATK02_BULLET_SCALE);
    klass.Method("set_ATK02_BULLET_SCALE", &C::set_ATK02_BULLET_SCALE);
    klass.Method("get_ATK02_WAIT3", &C::get_ATK02_WAIT3);
    klass.Method("set_ATK02_WAIT3", &C::set_ATK02_WAIT3);
    return klass;
}
