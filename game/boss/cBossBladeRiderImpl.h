/*
 * Rolls a boss at the player along a straight line and handles its split into copies, from their
 * creation to their removal. Charge() takes one path from AimRoll(), follows it without aiming
 * again, and gathers the closest approach in m_DistanceMin for Judge(). Slot 0 is the main body
 * and higher slots are copies: SpawnCopies() fills them, SplitHit() and CopyHit() send copies into
 * their death action, and CopyDeath() empties the slot. The hit paths store m_LastZ before they
 * start a death, because the death coroutines read it.
 */
#pragma once

// The definitions of cBossBladeRiderOf's shared steps (cBossSettings.h), included only by the blade riders' own
// files (bosses 003 and 004), which instantiate them over the rider frame.

#include "game/boss/cBossRiderImpl.h"
#include "game/boss/cBossSettings.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossForms.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/Eff_EnemyFade2.h"

#include <algorithm>
#include <cmath>
#include <string>

// Works in a flat space where x is scaled by the lane size and z by 0.3; b and p must already be
// in it. The roll covers the full ATK_NB_LENGTH however near the player is, unless a wall cuts it
// short. If b and p coincide, the direction is zero and the roll ends where it began.
template <class T, class Base>
typename cBossBladeRiderOf<T, Base>::Roll cBossBladeRiderOf<T, Base>::AimRoll(TavroEngine::Vector3 b,
                                                                              TavroEngine::Vector3 p, float sx) const {
    using TavroEngine::Vector3;
    const float wallX = ATK_NB_LIMIT_X * sx, wallZ = ATK_NB_LIMIT_Z2 * 0.3f, len = ATK_NB_LENGTH;
    Roll r{b, ATK_NB_WAIT2, false, false};
    Vector3 u = p - b;
    const float m = u.magnitude();
    u = m > 1e-5f ? u / m : Vector3(0, 0, 0);
    Vector3 e = b + u * len;
    // k is the share of the path covered on reaching the z limit. From (0, 0, 6) straight down z
    // with length 10 and wallZ 1, k is 0.5 and the roll ends at (0, 0, 1). It counts only if x
    // there lies between the side walls; otherwise a side wall was met first and the next test
    // takes over.
    if (std::fabs(u.z) > 0.01f && e.z < wallZ) {
        const float k = (wallZ - b.z) / (u.z * len);
        const float x = b.x + u.x * len * k;
        if (-wallX < x && x < wallX) {
            e = Vector3(x, 0, wallZ);
            r.clipped = true;
        }
    }
    // Only a side wall counts as a crash. From (0, 0, 6) along (0.6, 0, -0.8) with length 10,
    // wallZ 1 and wallX 3, the z limit would be met at x 3.75, outside the walls. The side wall
    // then gives k 0.5 and the end (3, 0, 2).
    if (!r.clipped && std::fabs(u.x) > 0.01f && e.x < -wallX) {
        const float k = (-wallX - b.x) / (u.x * len);
        e = Vector3(-wallX, 0, b.z + u.z * len * k);
        r.crash = true;
    } else if (!r.clipped && std::fabs(u.x) > 0.01f && e.x > wallX) {
        const float k = (wallX - b.x) / (u.x * len);
        e = Vector3(wallX, 0, b.z + u.z * len * k);
        r.crash = true;
    }
    // A shortened path takes proportionally less time, which keeps the average speed: half the
    // length takes half of ATK_NB_WAIT2. The minimum below then slows very short rolls.
    if (r.clipped || r.crash)
        r.time = r.time * (e - b).magnitude() / len;
    r.time = std::max(r.time, ATK_NB_MIN_TIME);
    r.end = e;
    return r;
}

template <class T, class Base> IEnumerator cBossBladeRiderOf<T, Base>::Charge(float piyoWait) {
    using TavroEngine::Vector3;
    using eAction = cBossBehaviour::eAction;
    T& s = static_cast<T&>(*this);
    const cMakeMap& mm = *s.m_MakeMap;
    const float sx = cMakeMap::GetLaneSize();
    // Only the aim is clamped, to between 0 and 10 past the player offset; the distance checks in
    // the loop use the player's real position.
    const Vector3 p(mm.GetPlayerX() * sx, 0,
                    std::clamp(mm.GetPlayerZ(), cMakeMap::GetPlayerOffset(), cMakeMap::GetPlayerOffset() + 10) * 0.3f);
    const Vector3 bp(s.m_X * sx, 0, (s.m_Z + mm.GetBossZ()) * 0.3f);
    const Roll roll = AimRoll(bp, p, sx);
    s.m_DistanceMin = T::LARGE_NUM;
    const float t = roll.time;
    // A crash accelerates right up to the wall, while a roll that ends in the open also slows down
    // before it stops.
    const auto ease = cChaseInterpolate::EaseFunction(roll.crash ? cChaseInterpolate::EaseType::EaseInQuad
                                                                 : cChaseInterpolate::EaseType::EaseInOutQuad);
    const auto disable = [](const Obj<TavroEngine::GameObject>& o) {
        if (o == nullptr)
            return;
        const auto cs = o->GetComponentsInChildren<TavroEngine::Collider>(true);
        for (int32_t i = 0; i < cs->Length(); ++i)
            (*cs)[i]->set_enabled(false);
    };
    bool clearance = true, semiAuto = false;
    for (float time1 = t; time1 > 0;) {
        time1 -= TavroEngine::Time::deltaTime();
        const float rate = std::clamp((t - time1) / t, 0.0f, 1.0f);
        const float rx = ease(bp.x, roll.end.x - bp.x, rate, 1), rz = ease(bp.z, roll.end.z - bp.z, rate, 1);
        s.m_X = rx / sx;
        // Turns the flat position back into m_Z, reversing the sum used for bp. GetBossZ() is read
        // afresh, so the path stays put while the boss Z moves.
        s.m_Z = rz / 0.3f - mm.GetBossZ();
        s.ResetCollision2D();
        const float dx = rx - mm.GetPlayerX() * sx, dz = rz - mm.GetPlayerZ() * 0.3f;
        const float d = std::sqrt(dx * dx + dz * dz);
        // A jump under semi-automatic input discards the distance so far, and semiAuto keeps later
        // frames from measuring it again during this roll.
        if (mm.IsJumping() && mm.get_InputSemiAuto()) {
            s.m_DistanceMin = T::LARGE_NUM;
            semiAuto = true;
        }
        // Zero marks the player as caught. It comes after the reset above so that it wins within a
        // frame, and the test for m_DistanceMin > 0 below keeps a distance from replacing it.
        if (mm.get_DamageCameraCount() > 0 || mm.get_BarrierWaitCount() > 0)
            s.m_DistanceMin = 0;
        // A jump close to the spin carries the player over it.
        if (clearance && s.ChargeSpin() != nullptr && mm.IsJumping() && d < ATK_NB_RADIUS) {
            disable(s.ChargeSpin());
            clearance = false;
        }
        if (!semiAuto && clearance && !mm.get_PlayerInvincible() && s.m_DistanceMin > 0 && !mm.IsJumping())
            s.m_DistanceMin = std::min(s.m_DistanceMin, d);
        s.CheckAtkNB(s.m_Clock, TavroEngine::Time::deltaTime());
        co_yield s.Run(s.ActionDeadCheck());
        if (s.m_NextAction == eAction::ACTION_DEAD)
            co_return;
    }
    disable(s.ChargeSpin());
    s.ChargeFaded();
    float hold = ATK_NB_AFTER_WAIT;
    // The boss is stunned only if it hit a side wall without catching the player. The stun runs as
    // its own coroutine beside the hold, and both last piyoWait.
    if (roll.crash && s.m_DistanceMin > 0) {
        hold = piyoWait;
        s.StartCoroutine(s.ActionTypeNAtkB1(piyoWait));
    } else
        s.SetAnimTrigger(s.STATE_LOOP_OFF);
    s.Judge(ATK_NB_COOL);
    co_yield s.Run(s.Hold(hold, nullptr, s.m_X, s.m_Z));
    if (s.m_HoldDead)
        co_return;
    s.ChargeDone();
    s.Closing();
}

template <class T, class Base> void cBossBladeRiderOf<T, Base>::Judge(float limit) {
    cBossForms::GradeDodge(*this, this->m_DistanceMin, limit, {&m_Dodges, &m_CoolDodges});
}

template <class T, class Base> IEnumerator cBossBladeRiderOf<T, Base>::Open(eAction action) {
    T& s = static_cast<T&>(*this);
    s.m_ActionRunning = true;
    s.m_Action = action;
    co_yield s.Run(s.ActionWaitZ(ACTION_WAIT));
}

// Stores the right hand's position in the control object's local space, or zero when the control
// object, the boss or the hand is absent.
template <class T, class Base> void cBossBladeRiderOf<T, Base>::HandToControl() {
    T& s = static_cast<T&>(*this);
    const Ref<typename T::Entity> boss = RefAs<typename T::Entity>(s.m_MakeMap->GetBoss());
    if (s.m_ControlObject == nullptr || boss == nullptr || boss->get_RightHand() == nullptr) {
        s.m_HandPos = TavroEngine::Vector3(0, 0, 0);
        return;
    }
    s.m_HandPos = s.m_ControlObject->transform()->InverseTransformPoint(boss->get_RightHand()->transform()->position());
}

// With all set, each collider on a collision part's object is switched off; without it, only the
// one GetComponent() returns. Lock-on is cleared either way.
template <class T, class Base>
void cBossBladeRiderOf<T, Base>::DropLockOn(const Obj<TavroEngine::GameObject>& root, bool all) {
    if (root == nullptr)
        return;
    const auto cs = root->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < cs->Length(); ++i) {
        (*cs)[i]->m_LockOn = (*cs)[i]->m_LockOnNext = false;
        if (all) {
            const auto cols = (*cs)[i]->gameObject()->template GetComponents<TavroEngine::Collider>();
            for (int32_t j = 0; j < cols->Length(); ++j)
                (*cols)[j]->set_enabled(false);
        } else if (const Obj<TavroEngine::Collider> c =
                       (*cs)[i]->gameObject()->template GetComponent<TavroEngine::Collider>())
            c->set_enabled(false);
    }
}

template <class T, class Base>
Obj<TavroEngine::GameObject> cBossBladeRiderOf<T, Base>::Place(const Obj<TavroEngine::GameObject>& prefab,
                                                               const Obj<TavroEngine::GameObject>& at) {
    return at != nullptr ? Base::Effect(prefab, at->transform()) : nullptr;
}

template <class T, class Base> void cBossBladeRiderOf<T, Base>::SetUnconscious(bool on) {
    if (const Ref<Tovrin1::Chase::cChaseEnemy> boss = this->m_MakeMap->GetBoss())
        boss->m_Unconscious = on;
}

template <class T, class Base> IEnumerator cBossBladeRiderOf<T, Base>::ActionTypeAtkA1(float waitTime) {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(waitTime);
    this->PlayAudio(SE_WEAPON_CATCH, nullptr);
}

// Any hit ends a copy: no hit points are looked at. The running coroutines are stopped before the
// death action starts, so the stop cannot take that action with it.
template <class T, class Base>
void cBossBladeRiderOf<T, Base>::CopyHit(int32_t flag, int64_t applied, bool anyHit, bool all) {
    T& s = static_cast<T&>(*this);
    if (anyHit || flag == 0)
        s.PlayAudio(SE_SWORD_HIT, nullptr);
    s.StopAllCoroutines();
    DropLockOn(s.gameObject(), all);
    if (s.m_MakeMap != nullptr && s.m_MakeMap->get_raceView() != nullptr)
        s.m_MakeMap->get_raceView()->DestroyBossGauge(s.m_Slot);
    s.m_LastZ = s.m_Z;
    s.StartAction(eAction::ACTION_DEAD);
    s.ExecDead();
    s.cBossBehaviour::ExecDamage(applied, flag);
}

template <class T, class Base>
void cBossBladeRiderOf<T, Base>::MainBodyHit(int64_t damageValue, int32_t flag, bool alive, int64_t applied) {
    T& s = static_cast<T&>(*this);
    const auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    if (s.m_MakeMap != nullptr && s.m_MakeMap->get_raceView() != nullptr)
        s.m_MakeMap->get_raceView()->SetEnemyHp(enemy.hp, enemy.hpMax);
    if (damageValue <= 0) {
        s.cBossBehaviour::ExecDamage(applied, flag);
        return;
    }
    // Without a map, or with the player level with the boss, the L states are used.
    const bool left = s.m_MakeMap == nullptr || s.m_MakeMap->GetPlayerX() >= s.m_X;
    if (flag == 0)
        s.PlayAudio(SE_SWORD_HIT, nullptr);
    if (alive) {
        if (s.IsActionMove())
            s.SetAnimBool(left ? STATE_DAMAGE_L : STATE_DAMAGE_R, true);
    } else {
        s.SetAnimTrigger(left ? STATE_DEATH_L : STATE_DEATH_R);
        DropLockOn(s.gameObject(), false);
        s.m_LastZ = s.m_Z;
        // Nothing is stopped here, unlike in CopyHit(): a running Charge() sees this value after
        // its next ActionDeadCheck() and returns.
        s.m_NextAction = eAction::ACTION_DEAD;
    }
    if (s.m_ChaseEnemy != nullptr && s.m_ChaseEnemy->get_Move2D() != nullptr)
        s.m_ChaseEnemy->get_Move2D()->SetDirection(0, 0);
    if (!alive)
        s.ExecDead();
    s.cBossBehaviour::ExecDamage(applied, flag);
}

template <class T, class Base> void cBossBladeRiderOf<T, Base>::CopyFades() {
    T& s = static_cast<T&>(*this);
    if (s.m_ControlObject == nullptr)
        return;
    const auto fades = s.m_ControlObject->template GetComponentsInChildren<Eff_EnemyFade2>(true);
    for (int32_t i = 0; i < fades->Length(); ++i) {
        (*fades)[i]->reverse = true;
        (*fades)[i]->m_DoStart = true;
        (*fades)[i]->m_fade_in = ATK_NA_FADE;
        (*fades)[i]->m_start_time = ATK_NA_FADE * 0.5f;
    }
}

// Lets go only if the player's tapped enemy is this very one, so a target chosen since then is
// kept.
template <class T, class Base> void cBossBladeRiderOf<T, Base>::ReleaseTap(const Ref<Tovrin1::Chase::cChaseEnemy>& e) {
    if (e == nullptr)
        return;
    if (const Obj<cChasePlayer> player = this->m_MakeMap->get_ChasePlayer();
        player != nullptr && player->TappedEnemy == e) {
        player->TappedEnemy = nullptr;
        e->set_Targeted(false);
    }
}

template <class T, class Base> void cBossBladeRiderOf<T, Base>::Start() {
    T& s = static_cast<T&>(*this);
    // A copy's entity is remembered before the base set-up and put back after it, so whatever
    // those calls assign, the copy ends up with its own entity and control object.
    const Ref<Tovrin1::Chase::cChaseEnemy> own = s.m_ChaseEnemy;
    Base::Start();
    s.StartControl();
    if (s.m_Slot != 0 && own != nullptr) {
        s.m_ChaseEnemy = own;
        s.m_ControlObject = own->GetControlObject();
    }
    if constexpr (T::kStartDisarmsStun)
        m_AcceptPiyo = false;
    s.StartDone();
}

template <class T, class Base> IEnumerator cBossBladeRiderOf<T, Base>::ActionTypeDead() {
    T& s = static_cast<T&>(*this);
    if (s.m_Slot <= 0)
        return cBossForms::StandardDeath(s, T::m_FadeInM_00Org, s.m_ControlObject, s.m_LastZ, true);
    return CopyDeath();
}

template <class T, class Base> IEnumerator cBossBladeRiderOf<T, Base>::ActionTypeNAtkA1(float waitTime) {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(waitTime);
    this->ShowGuide(int32_t(ATK_NA_TUTORIAL_MARK));
}

template <class T, class Base> IEnumerator cBossBladeRiderOf<T, Base>::ActionTypeNAtkB1(float waitTime) {
    T& s = static_cast<T&>(*this);
    s.SetAnimTrigger(STATE_DAMAGE_SPIN);
    // A rider whose stun sounds with its mark only (004) plays no loop when the mark's template is missing.
    const bool marked = !T::kStunNeedsMark || T::m_Rush_ConfuMark_00Org != nullptr;
    const Obj<TavroEngine::GameObject> mark = marked ? Place(T::m_Rush_ConfuMark_00Org, s.gameObject()) : nullptr;
    if (marked)
        s.PlayAudio(SE_STUN_LOOP, nullptr);
    SetUnconscious(true);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(waitTime);
    // Recorded before Destroy(), because whether to stop the loop sound still depends on it
    // afterwards.
    const bool markStood = mark != nullptr;
    if (markStood)
        TavroEngine::Object::Destroy(mark);
    if (!T::kStunNeedsMark || markStood)
        s.StopAudio(SE_STUN_LOOP);
    SetUnconscious(false);
    s.SetAnimTrigger(STATE_SPIN_OFF);
}

template <class T, class Base>
void cBossBladeRiderOf<T, Base>::SplitHit(int64_t applied, int32_t flag, bool spareDying, bool all) {
    T& s = static_cast<T&>(*this);
    const auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    const Ref<Tovrin1::Chase::cChaseRaceView> view = s.m_MakeMap != nullptr ? s.m_MakeMap->get_raceView() : nullptr;
    // The stop must come before ActionTypeNAtkA2() is started below, or it would end that
    // coroutine too.
    s.StopAllCoroutines();
    m_AcceptPiyo = false;
    if (view != nullptr)
        view->SetEnemyHp(enemy.hp, enemy.hpMax);
    s.cBossBehaviour::ExecDamage(applied, flag);
    s.StartCoroutine(s.ActionTypeNAtkA2());
    if (s.m_MakeMap == nullptr)
        return;
    // ATK_NA_BUNSIN_NUM includes the main body, so a value of 4 means copies 1 to 3.
    for (int32_t i = 1; i < T::ATK_NA_BUNSIN_NUM; ++i) {
        const Ref<typename T::Entity> e = RefAs<typename T::Entity>(s.m_MakeMap->get_ChaseBosses()[size_t(i)]);
        const Obj<TavroEngine::GameObject> o = e != nullptr ? e->GetObject() : nullptr;
        const Obj<T> c = o != nullptr ? o->template GetComponentInChildren<T>() : nullptr;
        // An empty slot is skipped. With spareDying, so is a copy already in its death action,
        // which would otherwise begin its fade again.
        if (c == nullptr || (spareDying && c->m_ActionRunning && c->m_Action == eAction::ACTION_DEAD))
            continue;
        c->StopAllCoroutines();
        DropLockOn(o, all);
        if (view != nullptr)
            view->DestroyBossGauge(i);
        // The copy dies at the main body's depth, not at its own.
        c->m_LastZ = s.m_Z;
        c->StartAction(eAction::ACTION_DEAD);
    }
}

template <class T, class Base> IEnumerator cBossBladeRiderOf<T, Base>::SpawnCopies(CopyPrep prep) {
    using Tovrin1::Chase::cChaseEnemy;
    T& s = static_cast<T&>(*this);
    float lag = 0;
    for (int32_t i = 1; i < T::ATK_NA_BUNSIN_NUM; ++i) {
        const Ref<cChaseEnemy> e = cChaseEnemy::CreateBoss(cMakeMap::get_bossKind(), s.m_MakeMap->gameObject());
        if (e == nullptr)
            break;
        e->EntryEnemy(s.m_MakeMap->transform(), cMakeMap::get_bossKind(), 2, false, 0, 0, i);
        const Obj<TavroEngine::GameObject> o = e->GetObject();
        const Obj<T> c = o != nullptr ? o->template GetComponentInChildren<T>() : nullptr;
        if (c == nullptr) {
            Logger::error(std::string(T::kName) + ": copy " + std::to_string(i) + " did not enter; the split stops");
            break;
        }
        c->ResetCollision2D();
        s.m_MakeMap->SetChaseBossSlot(i, e);
        // Copies start a frame apart, so each later one waits less and all finish waiting
        // together. With ATK_NA_WAIT2 1.0 and frames of 0.02 seconds, copies 1, 2 and 3 wait 1.0,
        // 0.98 and 0.96.
        c->ATK_NA_WAIT2 = ATK_NA_WAIT2 - lag;
        (s.*prep)(*c, e, i);
        co_yield nullptr;
        lag += TavroEngine::Time::deltaTime();
        c->StartAction(eAction::ACTION_NEAR_ATTACK_A);
    }
}

template <class T, class Base> IEnumerator cBossBladeRiderOf<T, Base>::CopyDeath() {
    T& s = static_cast<T&>(*this);
    s.m_ActionRunning = true;
    s.m_Action = eAction::ACTION_DEAD;
    s.MoveZ(s.m_LastZ, 0.5f);
    co_yield nullptr;
    s.CopySmoke();
    CopyFades();
    const auto& bosses = s.m_MakeMap->get_ChaseBosses();
    const Ref<typename T::Entity> e = size_t(s.m_Slot) < bosses.size()
                                          ? RefAs<typename T::Entity>(bosses[size_t(s.m_Slot)])
                                          : Ref<typename T::Entity>();
    // For a T with this flag, a copy without an entity is held for ten seconds and its action
    // ended; it is not destroyed here.
    if constexpr (T::kCopyHeldWithoutEntity) {
        if (e == nullptr) {
            for (float t = 10; t > 0; t -= TavroEngine::Time::deltaTime()) {
                s.MoveZ(s.m_LastZ, 0.5f);
                co_yield nullptr;
            }
            cBossForms::EndAction(s);
            co_return;
        }
    }
    // The player must let go of the entity before its collision and slot are removed below.
    ReleaseTap(e);
    for (float t = s.CopyFadeTime(); t > 0; t -= TavroEngine::Time::deltaTime()) {
        s.MoveZ(s.m_LastZ, 0.5f);
        co_yield nullptr;
    }
    co_yield nullptr;
    if (e != nullptr)
        e->DestroyCollision2D();
    // The slot is emptied before the object goes, so SplitHit() finds null there and passes over
    // it. Destroying the parent, where there is one, takes this object with it.
    s.m_MakeMap->SetChaseBossSlot(s.m_Slot, nullptr);
    TavroEngine::Object::Destroy(s.transform()->parent() != nullptr ? s.transform()->parent()->gameObject()
                                                                    : s.gameObject());
}
