/*
 * The bomb's life runs as coroutines that share one stop test. DestructStart begins the attack and
 * the appearance, DestructUpdate refreshes the plane position, and ActionAttack1 goes through
 * approach, swell and blast, waiting on CheckFreeze in each pass. Both the update and the attack
 * poll checkStopEnemyUpdate, which may itself start the death routine; m_enemyDeaded lets the one
 * here run just once. m_firstDeg has to be taken before the destruct effects start.
 */
#pragma once

// The definitions of mbChaseEnemyDestructOf, included by the bombs' behaviour sources only (each instantiates its
// own, with its logic class complete).

#include "game/chase/enemybehaviours/mbChaseEnemyDestruct.h"

#include "engine/script/api/Mathf.h"
#include "game/chase/runtime/mbChaseRenderCtrl.h"
#include "game/data/util/Logger.h"
#include "game/effects/ParticleScaleSeek.h"

#include <cmath>

template <class T, class TEnemy> void mbChaseEnemyDestructOf<T, TEnemy>::preload() {
    // Tested ahead of the base's preload, so a repeated call loads neither the sound prefab nor
    // the appear effect a second time.
    if (mbChaseEnemySoundOf<T, TEnemy>::m_Loaded)
        return;
    mbChaseEnemySoundOf<T, TEnemy>::preload();
    m_InEffect00Org = LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_in_00.prefab");
}

template <class T, class TEnemy> void mbChaseEnemyDestructOf<T, TEnemy>::unload() {
    mbChaseEnemySoundOf<T, TEnemy>::unload();
    // A type may keep its appear effect (kUnloadKeepsInEffect, 032); the next preload loads it again either way.
    if constexpr (!requires { requires T::kUnloadKeepsInEffect; })
        m_InEffect00Org = nullptr;
}

// Turns the short way round: a target over 180 degrees away is moved by a full turn, and the
// result is wrapped back. From 175 towards -165 the target becomes 195; with dt 1/30 the factor is
// 0.5, giving 185, returned as -175. One correction is enough while both inputs stay within +-180.
// The clamp keeps a long frame from overshooting.
template <class T, class TEnemy> float mbChaseEnemyDestructOf<T, TEnemy>::YawStep(float last, float angle, float dt) {
    if (angle > last + 180.0f)
        angle -= 360.0f;
    else if (angle < last - 180.0f)
        angle += 360.0f;
    float y = TavroEngine::Mathf::Lerp(last, angle, TavroEngine::Mathf::Clamp01(dt * 15.0f));
    if (y > 180.0f)
        y -= 360.0f;
    else if (y < -180.0f)
        y += 360.0f;
    return y;
}

// The attack begins before the sound prefab is looked at, so a missing prefab skips the sound body
// and StartAction but not the attack.
template <class T, class TEnemy> void mbChaseEnemyDestructOf<T, TEnemy>::DestructStart() {
    if (this->m_MakeMap != nullptr) {
        this->ScalesFromStage();
        if (this->m_Enemy != nullptr)
            static_cast<T*>(this)->StartAttack(this->m_Enemy->m_Kind);
    }
    if (this->m_SeObjOrg == nullptr) {
        if constexpr (T::kLogMissing)
            Logger::error("null : m_SeObjOrg");
        return;
    }
    this->m_Anim = mbChaseEnemy::WireSoundBody(*this, this->m_SeObjOrg, this->m_SeBody);
    if constexpr (T::kLogMissing)
        if (this->m_Anim == nullptr)
            Logger::error("null : m_Anim");
    this->StartCoroutine(this->StartAction());
}

template <class T, class TEnemy> void mbChaseEnemyDestructOf<T, TEnemy>::DestructUpdate() {
    if (this->m_MakeMap == nullptr)
        return;
    this->TrackPlane();
    // The second test is for a closing race, which starts no death routine that could stop the
    // effects.
    if (checkStopEnemyUpdate() && this->m_MakeMap->IsRaceStatClosing())
        stopDestructEffects();
}

// True means the caller must give up its work. A closing race comes first and starts nothing;
// without a logic object the answer is false. Each call on a dead enemy starts ActionDead again,
// so that routine must end at once on a repeat.
template <class T, class TEnemy> bool mbChaseEnemyDestructOf<T, TEnemy>::checkStopEnemyUpdate() {
    if (this->m_MakeMap != nullptr && this->m_MakeMap->IsRaceStatClosing())
        return true;
    if (this->m_Enemy == nullptr)
        return false;
    if (this->m_Enemy->CurrentHP() != 0 && this->m_Enemy->m_State != cChaseEnemy::eAIState::AI_STATE_DEAD)
        return false;
    // The type's own death second when it declares one (032 and 033).
    this->StartCoroutine(static_cast<T*>(this)->ActionDead());
    return true;
}

// Yields at least one frame unless a stop is found, so the attack loops use it as their frame
// step. While frozen the caller stays suspended and its timer stands still. A stop is not
// reported: the caller has to ask checkStopEnemyUpdate itself.
template <class T, class TEnemy> IEnumerator mbChaseEnemyDestructOf<T, TEnemy>::CheckFreeze() {
    if (!this->Frozen()) {
        co_yield nullptr;
        co_return;
    }
    while (this->Frozen()) {
        if (this->m_Enemy->get_SuctionCount() > 0)
            this->m_Suctioned = true;
        if (checkStopEnemyUpdate())
            co_return;
        co_yield nullptr;
    }
    co_yield nullptr;
}

template <class T, class TEnemy> IEnumerator mbChaseEnemyDestructOf<T, TEnemy>::ActionDead() {
    if (m_enemyDeaded)
        co_return;
    // Set before the first yield, so a routine started in the next frame finds it and leaves.
    m_enemyDeaded = true;
    stopDestructEffects();
    TEnemy* e = this->Enemy();
    const Obj<cChaseMove2D> mover = e != nullptr ? e->get_Move2D() : nullptr;
    if (mover != nullptr)
        mover->m_UseTarget = false;
    float time1 = 1.0f;
    do {
        time1 -= TavroEngine::Time::deltaTime();
        if (mover != nullptr)
            mover->SetDirection(0, 0);
        SetAnimationParameter(STATE_DEATH, true);
        co_yield nullptr;
    } while (time1 > 0);
    if (mover != nullptr)
        mover->SetDirection(0, 0);
    if (TEnemy* still = this->Enemy(); still != nullptr)
        still->SetEai(TEnemy::EAI_KILL);
    co_yield nullptr;
}

template <class T, class TEnemy>
void mbChaseEnemyDestructOf<T, TEnemy>::setMoveSpeedForPlayer(float minimumDistance, float speedValue) {
    TEnemy* e = this->Enemy();
    if (e == nullptr || this->m_MakeMap == nullptr || e->get_Move2D() == nullptr)
        return;
    const float dx = this->m_MakeMap->GetPlayerX() - this->m_X;
    const float dz = this->m_MakeMap->GetPlayerZ() - this->m_Z;
    // With the player 0.3 and 0.4 away the distance is 0.5, under 0.6, so the bomb stops but goes
    // on turning; once the player moves off, the next call sets the speed again.
    if (Halts(dx, dz, minimumDistance)) {
        e->get_Move2D()->SetSpeed(0);
    } else {
        e->get_Move2D()->SetDirection(dx, dz);
        e->get_Move2D()->SetSpeed(speedValue);
    }
    aimForPlayerDirection();
}

// The flag is set even when control has no parent, leaving m_firstDeg at its default; without a
// logic object it stays unset and a later call tries again.
template <class T, class TEnemy> void mbChaseEnemyDestructOf<T, TEnemy>::RememberFirstDeg() {
    TEnemy* e = this->Enemy();
    if (e == nullptr || m_memoryFirstDeg)
        return;
    const Obj<TavroEngine::Transform> control = e->GetControlTransform();
    if (control != nullptr && control->parent() != nullptr)
        m_firstDeg = control->parent()->eulerAngles();
    m_memoryFirstDeg = true;
}

template <class T, class TEnemy> void mbChaseEnemyDestructOf<T, TEnemy>::aimForPlayerDirection() {
    if (this->Enemy() == nullptr || this->m_MakeMap == nullptr)
        return;
    RememberFirstDeg();
    const Obj<TavroEngine::GameObject> player = this->m_MakeMap->GetPlayer();
    if (player != nullptr)
        aimForTargetDirection(player->transform()->position());
}

template <class T, class TEnemy>
void mbChaseEnemyDestructOf<T, TEnemy>::aimForTargetDirection(const TavroEngine::Vector3& target) {
    if (this->Enemy() == nullptr)
        return;
    RememberFirstDeg();
    const Obj<TavroEngine::Transform> child = this->transform()->Find(System::String(u"control"));
    if (child == nullptr)
        return;
    // Measured in the root's space, so the child's own turn does not feed back into the angle. A
    // target along local -z gives 0, one at (1, 0, -1) gives -45.
    const TavroEngine::Vector3 local = this->transform()->InverseTransformPoint(target);
    const float angle = std::atan2(local.x, -local.z) * -57.29578f;
    m_LastYDeg = YawStep(m_LastYDeg, angle, TavroEngine::Time::deltaTime());
    child->set_localRotation(TavroEngine::Quaternion::Euler(0, m_LastYDeg, 0));
}

template <class T, class TEnemy> void mbChaseEnemyDestructOf<T, TEnemy>::startDestructEffects() {
    TEnemy* e = this->Enemy();
    if (this->m_MakeMap == nullptr || e == nullptr)
        return;
    const Ref<typename T::Destruct0> d0 = MakeRef<typename T::Destruct0>(this->m_MakeMap->gameObject());
    // Taken by the aim steps of the approach, so the effects have to start after at least one of
    // them.
    d0->m_Angle = m_firstDeg;
    m_destruct00 = d0->EntryDirect(this->transform(), this->m_X, this->m_Y, this->m_Z);
    if (m_destruct00 != nullptr) {
        m_destruct00->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1) * ATK01_BOMB_SCALE);
        m_destruct00->transform()->set_localPosition(TavroEngine::Vector3(0, ATK01_POS_Y, 0));
    }
    const Obj<TavroEngine::GameObject> under = e->m_ScaleObj != nullptr ? e->m_ScaleObj : e->GetControlObject();
    if (under == nullptr)
        return;
    const Ref<typename T::Destruct1> d1 = MakeRef<typename T::Destruct1>(this->m_MakeMap->gameObject());
    m_destruct01 = d1->EntryDirect(under->transform(), 0, 0, 0);
    if (m_destruct01 != nullptr)
        // The effect's own component (on its root), as its prefab carries it.
        if (const Obj<Eff_SeekParticleScale> seek = m_destruct01->GetComponent<Eff_SeekParticleScale>();
            seek != nullptr)
            seek->m_ScaleControl = ATK01_BOMB_SCALE * 0.05f;
}

template <class T, class TEnemy> void mbChaseEnemyDestructOf<T, TEnemy>::stopDestructEffects() {
    EffectStop(m_destruct00);
    EffectStop(m_destruct01);
}

template <class T, class TEnemy>
void mbChaseEnemyDestructOf<T, TEnemy>::EffectStop(const Obj<TavroEngine::GameObject>& effect) {
    if (effect == nullptr)
        return;
    const auto fades = effect->template GetComponentsInChildren<Eff_EnemyEffFade>();
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
}

template <class T, class TEnemy> IEnumerator mbChaseEnemyDestructOf<T, TEnemy>::ActionAttack1() {
    TEnemy* e = this->Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (checkStopEnemyUpdate())
        co_return;
    e->SetFadeIn(true);
    co_yield nullptr;
    float timer = ATK01_WAIT1;
    if (m_InEffect00Org != nullptr) {
        const Obj<TavroEngine::Transform> t = this->transform();
        TavroEngine::Object::Instantiate(m_InEffect00Org, t->position(), t->rotation())->transform()->set_parent(t);
    }
    // The approach.
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        setMoveSpeedForPlayer(ATK01_STOP_DIST1, ATK01_MOVE_SPD);
        if (checkStopEnemyUpdate())
            co_return;
        co_yield this->StartCoroutine(CheckFreeze());
    }
    // The swell.
    timer = ATK01_WAIT2;
    SetAnimationParameter(STATE_ATTACK004, true);
    startDestructEffects();
    this->PlayAudio(SE_SWELL, nullptr);
    this->PlayAudio(SE_CHARGE, nullptr);
    while (timer > 0) {
        setMoveSpeedForPlayer(ATK01_STOP_DIST1, ATK01_MOVE_SPD);
        timer -= TavroEngine::Time::deltaTime();
        // The scale and the timer step in the same pass, so a freeze holds both. With ATK01_WAIT2
        // at 1.5 the rate is 1.333 a second, and a scale of 1 reaches 3 as the timer runs out.
        if (const Obj<mbChasePostST> hips = e->GetHipsPostST(); hips != nullptr)
            hips->m_Scale = SwellStep(hips->m_Scale, TavroEngine::Time::deltaTime(), ATK01_WAIT2);
        co_yield this->StartCoroutine(CheckFreeze());
        if (checkStopEnemyUpdate()) {
            stopDestructEffects();
            // Covers a closing race, for which the test starts no death; if this routine has
            // already begun, the flag ends the second one at once.
            if constexpr (T::kDeadAfterSwellStop)
                co_yield this->StartCoroutine(ActionDead());
            co_return;
        }
    }
    // The blast.
    stopDestructEffects();
    SetAnimationParameter(STATE_ATTACK004, false);
    if constexpr (T::kStopFlyLoopAtBlast)
        this->StopAudio(SE_FLY_LOOP);
    // A false result ends the attack here: no sound, no PlayBlast and no hand-over follow.
    if (!static_cast<T*>(this)->createExplosion())
        co_return;
    this->PlayAudio(SE_EXPLOSION, nullptr);
    static_cast<T*>(this)->PlayBlast();
    timer = 0.1f;
    while (timer > 0) {
        // At 0.04 s a frame this takes three passes (0.06, 0.02, -0.02); frozen time adds to it.
        timer -= TavroEngine::Time::deltaTime();
        co_yield this->StartCoroutine(CheckFreeze());
    }
    if (TEnemy* still = this->Enemy(); still != nullptr)
        still->SetEai(TEnemy::EAI_KILL);
}
