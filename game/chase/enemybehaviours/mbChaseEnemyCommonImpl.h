/*
 * Drives an enemy from its appearance through aimed waits and holds to its exit or death, as
 * coroutines that work on shared fields. CommonStartScales and CommonStartTail set up the scales,
 * animator and start height; CommonUpdate then refreshes the plane position each time it runs and
 * applies the stop test. That test also starts the death, so the coroutines call it between steps
 * and simply return when it holds. Height changes go through ActionMoveHeight, whose flag lets one
 * move at a time write m_Y. Calls through self() let a type put its own version in place of a
 * shared one.
 */
#pragma once

// The definitions of mbChaseEnemyCommonOf, included by the behaviours' own sources (where the logic class is
// complete), which instantiate it.

#include "game/chase/enemybehaviours/mbChaseEnemyCommon.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"

#include <algorithm>
#include <cmath>

template <class T, class TEnemy, class TBase> bool mbChaseEnemyCommonOf<T, TEnemy, TBase>::checkStopEnemyUpdate() {
    // A closing race stops the behaviour without starting a death, even at 0 hit points. Without a
    // logic object the answer is false and the coroutines carry on, so they test the enemy
    // themselves before using it.
    if (this->m_MakeMap != nullptr && this->m_MakeMap->IsRaceStatClosing())
        return true;
    TEnemy* e = Enemy();
    if (e == nullptr)
        return false;
    if (e->CurrentHP() == 0 || e->m_State == Tovrin1::Chase::cChaseEnemy::eAIState::AI_STATE_DEAD) {
        // Each call on a dead enemy starts another ActionDead; DeadFlag makes the later ones end
        // at once. This is why the test may be called freely from Update and from several
        // coroutines.
        this->StartCoroutine(self().ActionDead());
        return true;
    }
    return false;
}

template <class T, class TEnemy, class TBase>
void mbChaseEnemyCommonOf<T, TEnemy, TBase>::SetAnimationParameter(const System::String& stateName, bool value) {
    // The base must be named: an unqualified call would find this overload again and recurse.
    if constexpr (kSecondFamily)
        return mbChaseEnemy::SetAnimationParameter(stateName, value);
    if (this->m_Anim != nullptr)
        this->m_Anim->SetBool(stateName, value);
}

template <class T, class TEnemy, class TBase>
void mbChaseEnemyCommonOf<T, TEnemy, TBase>::SetAnimationParameter(const System::String& stateName, float value) {
    if constexpr (kSecondFamily)
        return mbChaseEnemy::SetAnimationParameter(stateName, value);
    if (this->m_Anim != nullptr)
        this->m_Anim->SetFloat(stateName, value);
}

template <class T, class TEnemy, class TBase>
bool mbChaseEnemyCommonOf<T, TEnemy, TBase>::checkCurrentAnimation(const System::String& animationName) const {
    // Without an animator there is no motion to wait for; an animator (with a controller or not) answers by the
    // state it plays.
    if (this->m_Anim == nullptr)
        return true;
    return this->m_Anim->GetCurrentAnimatorStateInfo(0).IsName(animationName);
}

template <class T, class TEnemy, class TBase>
float mbChaseEnemyCommonOf<T, TEnemy, TBase>::TurnYaw(float last, float angle, float t) {
    // One correction by 360 is enough while both angles lie within -180 to 180. From 170 towards
    // -170 the target becomes 190, so at t = 0.75 the yaw reaches 185 and is wrapped to -175,
    // instead of turning back through 0.
    if (angle > last + 180.0f)
        angle -= 360.0f;
    else if (angle < last - 180.0f)
        angle += 360.0f;
    // The clamp keeps a long frame from turning past the target.
    float yaw = last + (angle - last) * std::clamp(t, 0.0f, 1.0f);
    if (yaw > 180.0f)
        yaw -= 360.0f;
    else if (yaw < -180.0f)
        yaw += 360.0f;
    return yaw;
}

template <class T, class TEnemy, class TBase> void mbChaseEnemyCommonOf<T, TEnemy, TBase>::RecordFirstDeg() {
    TEnemy* e = Enemy();
    if (this->m_memoryFirstDeg || e == nullptr)
        return;
    // The logic object's control transform: through its call-back where the type offers one (056, 057, 060, ...).
    Obj<TavroEngine::Transform> control;
    if constexpr (requires { e->GetControlTransform(); })
        control = e->GetControlTransform();
    else if (e->GetControlObject() != nullptr)
        control = e->GetControlObject()->transform();
    // Without a control transform the flag stays unset, so a later aim step tries again. With a
    // control that has no parent the record counts as done and m_firstDeg keeps its value.
    if (control == nullptr)
        return;
    if (const Obj<TavroEngine::Transform> up = control->parent(); up != nullptr)
        this->m_firstDeg = up->eulerAngles();
    this->m_memoryFirstDeg = true;
}

template <class T, class TEnemy, class TBase>
void mbChaseEnemyCommonOf<T, TEnemy, TBase>::TurnControlTowards(float yDeg) {
    RecordFirstDeg();
    // The rate gives a share of the remaining angle, not degrees: at rate 5 a frame of 0.02
    // seconds covers a tenth of it, so the turn slows as it closes in. m_LastYDeg advances even
    // when there is no "control" node to rotate.
    this->m_LastYDeg = TurnYaw(this->m_LastYDeg, yDeg, self().TurnRate() * TavroEngine::Time::deltaTime());
    if (const Obj<TavroEngine::Transform> control = this->transform()->Find(u"control"); control != nullptr)
        control->set_localRotation(TavroEngine::Quaternion::Euler(0, this->m_LastYDeg, 0));
}

template <class T, class TEnemy, class TBase> void mbChaseEnemyCommonOf<T, TEnemy, TBase>::aimForPlayerDirection() {
    if constexpr (kSecondFamily) {
        // Named through `this`, so the call is looked up only for the second family (the first never derives it).
        this->mbChaseEnemy::aimForPlayerDirection();
        return;
    }
    // Without a player the yaw stays as it is, but the parent's angles are still recorded.
    if (this->m_MakeMap == nullptr || this->m_MakeMap->GetPlayer() == nullptr) {
        RecordFirstDeg();
        return;
    }
    // The player is taken into the space of the behaviour's own transform, so turning the child
    // "control" does not feed back into the angle. A player straight along local -z gives 0, and
    // one along -x gives 90.
    const TavroEngine::Vector3 local =
        this->transform()->InverseTransformPoint(this->m_MakeMap->GetPlayer()->transform()->position());
    TurnControlTowards(std::atan2(local.x, -local.z) * -57.29578f);
}

template <class T, class TEnemy, class TBase>
TavroEngine::Vector3 mbChaseEnemyCommonOf<T, TEnemy, TBase>::calculateAttackDirection() const {
    // Undoes the angle convention of the aim: yaw 0 gives (0, 0, -1) and yaw 90 gives (-1, 0, 0).
    // It follows the yaw reached so far, so the direction lags behind a player the turn has not
    // caught up with.
    const float r = this->m_LastYDeg * 0.017453292f;
    return TavroEngine::Vector3(-std::sin(r), 0, -std::cos(r));
}

template <class T, class TEnemy, class TBase>
void mbChaseEnemyCommonOf<T, TEnemy, TBase>::EffectStop(const Obj<TavroEngine::GameObject>& effect) {
    mbChaseEnemy::StopEffectFades(effect);
}

template <class T, class TEnemy, class TBase> void mbChaseEnemyCommonOf<T, TEnemy, TBase>::ResetCollision2D() {
    // The reverse of CommonUpdate's division: plane depth m_Z goes into the body's y. The scales
    // must be set first, or the body lands on the origin.
    if (this->m_Enemy != nullptr && this->m_Enemy->get_Collision2D() != nullptr)
        this->m_Enemy->get_Collision2D()->transform()->set_position(
            TavroEngine::Vector3(this->m_X * this->m_ScaleX, this->m_Z * this->m_ScaleZ, 0));
}

template <class T, class TEnemy, class TBase> IEnumerator mbChaseEnemyCommonOf<T, TEnemy, TBase>::CheckFreeze() {
    TEnemy* e = Enemy();
    const auto held = [e] {
        return e != nullptr && (e->m_WallAttacked || e->get_FreezeCount() > 0 || e->get_SuctionCount() > 0);
    };
    // A free enemy still waits one frame, which gives loops such as ActionWait their step per
    // frame.
    if (!held()) {
        co_yield nullptr;
        co_return;
    }
    // Both are taken before the drop starts, because the drop changes m_Y and the wall flag is
    // clear once the hold is over. They decide whether to rise again and how far.
    const bool byWall = e->m_WallAttacked;
    const float height = this->m_Y;
    // Started without waiting, so the loop below keeps testing for death during the drop. If the
    // hold ends within the half second, the rise queues behind the drop in ActionMoveHeight.
    if (byWall)
        this->StartCoroutine(ActionMoveHeight(-1.0f, 0.5f));
    while (held()) {
        if (e->get_SuctionCount() > 0)
            this->m_Suctioned = true;
        if (self().checkStopEnemyUpdate())
            co_return;
        if constexpr (!HoldTestsHitPoints()) {
            if (!byWall && e->m_WallAttacked) {
                // A wall attack during another hold is a hold of its own: the drop and the rise are its.
                co_yield Run(CheckFreeze());
                co_return;
            }
        }
        co_yield nullptr;
    }
    // In this variant only a wall hold ends here without a further frame; other holds go on to the
    // yield at the end.
    if constexpr (HoldTestsHitPoints()) {
        if (byWall) {
            co_yield Run(ActionMoveHeight(height, 1.0f));
            if (e->CurrentHP() == 0)
                co_yield Run(self().ActionDead());
            co_return;
        }
    }
    if (byWall) {
        co_yield Run(ActionMoveHeight(height, 1.0f));
        if (self().checkStopEnemyUpdate()) {
            if constexpr (StopWaitsForDeath())
                co_yield Run(self().ActionDead());
            co_return;
        }
    }
    co_yield nullptr;
}

template <class T, class TEnemy, class TBase> IEnumerator mbChaseEnemyCommonOf<T, TEnemy, TBase>::ActionDead() {
    // The flag is held by reference, so setting it below marks the death in whichever field the
    // type names.
    bool& dead = self().DeadFlag();
    if (dead)
        co_return;
    self().BeforeDeath();
    dead = true;
    TEnemy* e = Enemy();
    const Obj<cChaseMove2D> mover = e != nullptr ? e->get_Move2D() : nullptr;
    if (mover != nullptr)
        mover->m_UseTarget = false;
    // The enemy stands still for about a second before the kill state, with the direction zeroed
    // on each frame.
    for (float timer = 1.0f; timer > 0;) {
        timer -= TavroEngine::Time::deltaTime();
        if (mover != nullptr)
            mover->SetDirection(0, 0);
        co_yield nullptr;
    }
    if (mover != nullptr)
        mover->SetDirection(0, 0);
    // Runs once by default. With KillEveryFrame it does not end by itself, so a coroutine waiting
    // on this death does not resume.
    do {
        if (TEnemy* still = Enemy(); still != nullptr)
            still->SetEai(TEnemy::EAI_KILL);
        co_yield nullptr;
    } while (KillEveryFrame());
}

template <class T, class TEnemy, class TBase>
IEnumerator mbChaseEnemyCommonOf<T, TEnemy, TBase>::ActionMoveHeight(float targetHeight, float time) {
    // Waiting moves look at the flag once a frame, and the first to find it clear goes next.
    while (this->MoveHeightFlag())
        co_yield nullptr;
    this->MoveHeightFlag() = true;
    // Worked out only after the queue, since the move before may have changed m_Y. From 0 to -1 in
    // 0.5 seconds gives -2 a second; a time of 0 skips the loop and sets the target directly.
    const float speed = time > 0 ? (targetHeight - this->m_Y) / time : 0;
    for (float remaining = time; remaining > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        remaining -= dt;
        // The flag stays set: the enemy is gone or the race over.
        if constexpr (HoldTestsHitPoints()) {
            if (const TEnemy* e = Enemy(); e == nullptr || e->CurrentHP() == 0)
                co_return;
        } else if (self().checkStopEnemyUpdate()) {
            co_return;
        }
        this->m_Y += speed * dt;
        // The last frame may carry the height past the target, so it is held there in either
        // direction.
        if ((speed > 0 && this->m_Y > targetHeight) || (speed < 0 && this->m_Y < targetHeight))
            this->m_Y = targetHeight;
        self().AfterHeightStep();
        co_yield nullptr;
    }
    this->m_Y = targetHeight;
    this->MoveHeightFlag() = false;
}

template <class T, class TEnemy, class TBase> IEnumerator mbChaseEnemyCommonOf<T, TEnemy, TBase>::ActionAppear() {
    TEnemy* e = Enemy();
    if (e != nullptr)
        e->SetCollision2D(true);
    if (self().checkStopEnemyUpdate())
        co_return;
    if (e != nullptr)
        e->SetFadeIn(true);
    co_yield nullptr;
    if (const Obj<TavroEngine::GameObject> org = self().InEffect(); org != nullptr) {
        const Obj<TavroEngine::GameObject> fx =
            TavroEngine::Object::Instantiate(org, this->transform()->position(), this->transform()->rotation());
        // Raised by m_Y in world space before it is parented, so the effect opens at the enemy's
        // appearance height and follows the behaviour from there.
        fx->transform()->set_position(fx->transform()->position() + TavroEngine::Vector3(0, this->m_Y, 0));
        fx->transform()->set_parent(this->transform());
    }
    // Not waited for: ActionAppear ends while the enemy is still sinking, so time counted after it
    // overlaps the fall.
    this->StartCoroutine(ActionMoveHeight(self().ATK_DEFAULT_Y, self().ATK_APPEAR_FALL_TIME));
}

template <class T, class TEnemy, class TBase>
IEnumerator mbChaseEnemyCommonOf<T, TEnemy, TBase>::ActionWait(float waitTime, bool aimmingEnable) {
    for (float remaining = waitTime; remaining > 0;) {
        remaining -= TavroEngine::Time::deltaTime();
        if (aimmingEnable)
            self().aimForPlayerDirection();
        // Time spent held is not counted, as each pass takes off one frame: a wait of 1 second
        // with a hold of 3 takes about 4. The stop test comes after the hold to catch a death
        // during it. An early return looks like a finished wait to the caller, which must test
        // again.
        co_yield Run(self().CheckFreeze());
        if (self().checkStopEnemyUpdate())
            co_return;
    }
}

template <class T, class TEnemy, class TBase>
IEnumerator mbChaseEnemyCommonOf<T, TEnemy, TBase>::ActionAppearAimed(float waitTime) {
    co_yield Run(ActionAppear());
    // ActionAppear may have returned early on a stop, and this is the only way to notice it here.
    if (self().checkStopEnemyUpdate())
        co_return;
    for (float remaining = waitTime; remaining > 0;) {
        self().aimForPlayerDirection();
        remaining -= TavroEngine::Time::deltaTime();
        if (self().checkStopEnemyUpdate())
            co_return;
        co_yield Run(self().CheckFreeze());
    }
}

template <class T, class TEnemy, class TBase>
IEnumerator mbChaseEnemyCommonOf<T, TEnemy, TBase>::ActionRiseFadeOut(float waitTime) {
    for (float remaining = waitTime; remaining > 0;) {
        remaining -= TavroEngine::Time::deltaTime();
        self().aimForPlayerDirection();
        if (self().checkStopEnemyUpdate()) {
            if constexpr (StopWaitsForDeath())
                co_yield Run(self().ActionDead());
            co_return;
        }
        co_yield Run(self().CheckFreeze());
    }
    TEnemy* e = Enemy();
    // From here on the loops no longer go through CheckFreeze, so a freeze or suction does not
    // pause the exit.
    if (e != nullptr) {
        e->m_WallAttackLimit = 0;
        e->SetVisibleLockOn(false);
        e->SetCollision2D(false);
    }
    SetAnimationParameter(self().STATE_ESCAPE, true);
    // The fade takes the last part of the rise: with a rise of 2 seconds and a fade of 0.5, the
    // motion plays 1.5 seconds before fading. If the fade is as long as the rise or longer, this
    // loop is skipped.
    for (float t = self().ATK_DISAPPEAR_RISE_TIME - self().ATK_DISAPPEAR_FADE_TIME; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        if (self().checkStopEnemyUpdate()) {
            if constexpr (StopWaitsForDeath())
                co_yield Run(self().ActionDead());
            co_return;
        }
        co_yield nullptr;
    }
    if (e != nullptr) {
        // The fade gets the same length as the loop below waits, so the kill state is set when
        // that time is up.
        e->SetFadeTime(self().ATK_DISAPPEAR_FADE_TIME);
        e->SetFadeIn(false);
    }
    for (float t = self().ATK_DISAPPEAR_FADE_TIME; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        if (self().checkStopEnemyUpdate()) {
            if constexpr (StopWaitsForDeath())
                co_yield Run(self().ActionDead());
            co_return;
        }
        co_yield nullptr;
    }
    if (e != nullptr)
        e->SetEai(TEnemy::EAI_KILL);
}

template <class T, class TEnemy, class TBase> IEnumerator mbChaseEnemyCommonOf<T, TEnemy, TBase>::StartAction() {
    // The sounds begin a frame after Start, and lock-on comes only after the further 0.2 seconds.
    co_yield nullptr;
    this->PlayAudio(self().SE_APPEAR, nullptr);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.2f);
    this->PlayAudio(self().SE_MOVE, nullptr);
    if (this->m_Enemy != nullptr)
        this->m_Enemy->SetVisibleLockOn(true);
}

template <class T, class TEnemy, class TBase> void mbChaseEnemyCommonOf<T, TEnemy, TBase>::CommonStartScales() {
    // Without a map the scales stay as they were; CommonUpdate checks them for 0 before dividing.
    if (this->m_MakeMap == nullptr)
        return;
    this->m_ScaleX = cMakeMap::GetLaneSize();
    this->m_ScaleZ = cMakeMap::GetCollision2DScaleY();
}

template <class T, class TEnemy, class TBase> void mbChaseEnemyCommonOf<T, TEnemy, TBase>::CommonStartTail() {
    if (this->m_SeObjOrg != nullptr)
        this->m_Anim = mbChaseEnemy::WireSoundBody(*this, this->m_SeObjOrg, this->m_SeBody);
    else
        this->m_Anim = this->template GetComponentInChildren<TavroEngine::Animator>();
    this->StartCoroutine(self().StartAction());
    // The height from which ActionAppear's move sinks to ATK_DEFAULT_Y, so it has to be set before
    // that move works out its speed.
    this->m_Y = self().ATK_APPEAR_Y;
}

template <class T, class TEnemy, class TBase> void mbChaseEnemyCommonOf<T, TEnemy, TBase>::CommonUpdate() {
    if (this->m_MakeMap == nullptr)
        return;
    TEnemy* e = Enemy();
    // The 2D body is the source of the plane position: with a lane size of 2, a body at x = 3
    // gives lane 1.5. m_Y is left to the height moves.
    if (e != nullptr && e->get_Collision2D() != nullptr && this->m_ScaleX != 0 && this->m_ScaleZ != 0) {
        const TavroEngine::Vector3 p = e->get_Collision2D()->transform()->position();
        this->m_X = p.x / this->m_ScaleX;
        this->m_Z = p.y / this->m_ScaleZ;
    }
    // This test starts the death even when no coroutine is testing. While it holds,
    // StopRunningEffects is called on every update, so it must bear repeated calls.
    if (self().checkStopEnemyUpdate())
        self().StopRunningEffects();
}
