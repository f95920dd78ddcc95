/*
 * Drives the blizzard caster through coroutines that advance a frame at a time beside Update.
 * Start launches ActionAttack1, whose wait, cast and blizzard phases each set the drift speed,
 * test for fire hits, death and depth, and then yield through CheckFreeze. ActionHitFire runs
 * nested inside whichever phase notices m_HitFire, and that phase's timer stands still meanwhile.
 * m_stoppedBlizzard, once set, bars later spells, and m_enemyDeaded lets the death sequence run
 * once. checkStopEnemyUpdate is the common exit: when it returns true, the coroutine that called
 * it must end.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy052.h"

#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/types/cChaseEnemy052.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/effects/MaterialEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseBulletE0521;
using Tovrin1::Chase::cChaseEnemy052;
using Tovrin1::Chase::eItemKind;

namespace {
using AI = Tovrin1::Chase::cChaseEnemy::eAIState;
}

// The prefabs are static and shared by every instance of the type, so a call made while they are
// loaded returns at once.
void mbChaseEnemy052::preload() {
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    m_InEffect00Org = LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_in_00.prefab");
    m_InEffect01Org =
        LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne013_001/Eff_ne013_001_FadeIn_00.prefab");
    m_Aria_00Org = LoadEnemyPrefab(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_01.prefab");
}

void mbChaseEnemy052::unload() {
    // Instances still running see null afterwards, which is why the code that spawns these effects
    // tests the prefab first.
    m_InEffect00Org = m_InEffect01Org = m_Aria_00Org = nullptr;
    mbChaseEnemySoundOf::unload();
}

// The height rests at 0.15, rises linearly to 0.27 between 0.165 s and 0.2 s, holds until 0.4 s
// and sinks back by 0.7 s. At 0.55 s half the fall is done: 0.15 + 0.12 * 0.5 = 0.21. The pieces
// meet at their borders, so a changed border or height must be changed in both neighbours.
float mbChaseEnemy052::calcPosY(float time) {
    if (time < 0.165f)
        return 0.15f;
    if (time < 0.2f)
        return 0.15f + (time - 0.165f) * 0.12f / (0.2f - 0.165f);
    if (time < 0.4f)
        return 0.27f;
    if (time < 0.7f)
        return 0.15f + 0.12f * (1.0f - (time - 0.4f) / (0.7f - 0.4f));
    return 0.15f;
}

void mbChaseEnemy052::Start() {
    if (m_MakeMap != nullptr) {
        // The scales of the plane the 2D body moves in (a lane and a course unit).
        ScalesFromStage();
        // The attack does not depend on the sound prefab tested below; SetAnimationParameter
        // accepts a missing animator.
        if (m_Enemy != nullptr && m_Enemy->m_Kind == eItemKind::ENEMY_052_01)
            StartCoroutine(ActionAttack1());
    }
    // Without the sound prefab nothing is set up: no animator, no appearance.
    if (m_SeObjOrg == nullptr)
        return;
    m_Anim = mbChaseEnemy::WireSoundBody(*this, m_SeObjOrg, m_SeBody);
    StartCoroutine(StartAction());
}

void mbChaseEnemy052::searchChaseCollision() {
    if (m_chaseCollision != nullptr)
        return;
    const auto all = GetComponentsInChildren<cChaseCollision>();
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == System::String(u"hitcollision")) {
            m_chaseCollision = (*all)[i];
            return;
        }
}

void mbChaseEnemy052::Update() {
    if (m_MakeMap == nullptr)
        return;
    TrackPlane();
    cChaseEnemy052* e = Enemy();
    if (e != nullptr && e->ReduceAppearEnemy052()) {
        // Another enemy of the type vanished: the move loop starts again, once a frame while the signal stands.
        StopAudio(SE_MOVE);
        PlayAudio(SE_MOVE, nullptr);
        StartCoroutine(e->ReduceFlagClear());
    }
    // The result is not needed here; the call is made so that death is noticed even when no attack
    // coroutine is running.
    checkStopEnemyUpdate();
}

// A closing race returns true without a death, a missing enemy returns false, and zero HP or the
// dead state starts ActionDead and returns true. Update and the coroutines may all call this in
// one frame; the extra ActionDead coroutines end at their m_enemyDeaded test.
bool mbChaseEnemy052::checkStopEnemyUpdate() {
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing())
        return true;
    if (m_Enemy == nullptr)
        return false;
    if (m_Enemy->CurrentHP() != 0 && m_Enemy->m_State != AI::AI_STATE_DEAD)
        return false;
    StartCoroutine(ActionDead());
    return true;
}

void mbChaseEnemy052::SetAnimationParameter(const System::String& stateName, bool value) {
    if (m_Anim != nullptr)
        m_Anim->SetBool(stateName, value);
}

void mbChaseEnemy052::setMoveSpeed(float speed) {
    if (m_Enemy == nullptr || m_Enemy->get_Move2D() == nullptr || m_MakeMap == nullptr)
        return;
    m_Enemy->get_Move2D()->SetDirection(0, -1.0f);
    // With a camera speed of 2 and a correction of 0 the drift is 3.8 * 2 = 7.6; the fire-hit
    // value of 10 makes it 17.6. A correction of -10 would give -2.4, which the floor turns into 0
    // so that the enemy never reverses.
    m_Enemy->get_Move2D()->SetSpeed(std::max(ATK01_SPEED_COEFFICIENT * m_MakeMap->get_CameraSpeed() + speed, 0.0f));
}

IEnumerator mbChaseEnemy052::StartAction() {
    co_yield nullptr;
    PlayAudio(SE_CROSS_LIGHT, nullptr);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.5f);
    PlayAudio(SE_MOVE, nullptr);
    if (m_Enemy != nullptr) {
        m_Enemy->SetVisibleLockOn(true);
        // ActionAttack1 switches the 2D collision on at its start, and this switches it off about
        // half a second later, so the order of the two coroutines matters.
        m_Enemy->SetCollision2D(false);
    }
}

IEnumerator mbChaseEnemy052::ActionAttack1() {
    // The pointer is kept across all the yields below, so the enemy must outlive this coroutine.
    cChaseEnemy052* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (checkStopEnemyUpdate())
        co_return;
    e->SetFadeIn(true);
    co_yield nullptr;
    for (const Obj<GameObject>& org : {m_InEffect00Org, m_InEffect01Org})
        if (org != nullptr)
            TavroEngine::Object::Instantiate(org, transform()->position(), transform()->rotation())
                ->transform()
                ->set_parent(transform());

    // The wait.
    float timer = ATK01_WAIT1;
    while (timer > 0) {
        setMoveSpeed(ATK01_MOVE_SPD_CORRECTION);
        // The timer is not reduced while the hit runs. With the defaults, a hit adds its 1.4 s
        // push and 3.0 s recovery to the 3.0 s wait, unless the enemy reaches the vanish depth
        // first.
        if (m_HitFire) {
            co_yield Run(ActionHitFire());
            if (checkStopEnemyUpdate())
                co_return;
        }
        timer -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        if (m_Z <= VANISH_Z) {
            e->SetEai(cChaseEnemy052::EAI_KILL);
            co_return;
        }
        // This is the loop's only regular yield. It also holds the timer while the enemy is
        // frozen, so a freeze does not use up the wait.
        co_yield Run(CheckFreeze());
    }

    // The cast.
    timer = ATK01_WAIT2;
    // A cancelled spell shows no circle, but the enemy still spends the cast time drifting.
    if (!m_stoppedBlizzard) {
        startMagicCastEffect();
        PlayAudio(SE_MAGIC_CAST, nullptr);
    }
    while (timer > 0) {
        setMoveSpeed(ATK01_MOVE_SPD_CORRECTION);
        timer -= TavroEngine::Time::deltaTime();
        if (m_HitFire) {
            StopAudio(SE_MAGIC_CAST);
            stopMagicCastEffect();
            co_yield Run(ActionHitFire());
            if (checkStopEnemyUpdate())
                co_return;
        }
        if (checkStopEnemyUpdate()) {
            stopMagicCastEffect();
            StopAudio(SE_MAGIC_CAST);
            co_return;
        }
        // A wall attack cancels the spell without leaving the loop, so the drift goes on to the
        // next phase.
        if (e->m_WallAttacked) {
            m_stoppedBlizzard = true;
            stopMagicCastEffect();
        }
        if (m_Z <= VANISH_Z) {
            e->SetEai(cChaseEnemy052::EAI_KILL);
            co_return;
        }
        co_yield Run(CheckFreeze());
    }
    stopMagicCastEffect();
    StopAudio(SE_MAGIC_CAST);

    // The blizzard, until the enemy has drifted back to the vanish depth.
    if (!m_stoppedBlizzard) {
        startBlizzardEffect();
        PlayAudio(SE_BLIZZARD, nullptr);
    }
    timer = ATK01_BLIZZARD_TIME;
    // Depth ends this loop, not the timer: after the blizzard has run out the enemy keeps drifting
    // until it reaches VANISH_Z.
    for (;;) {
        // Taken before this frame's step, so it is 0 on the first pass. With 3.5 s left of 5.0 it
        // is 1.5, the age at which an interrupted blizzard is told to fade.
        const float elapsed = ATK01_BLIZZARD_TIME - timer;
        if (m_Z <= VANISH_Z) {
            stopBlizzardEffect(elapsed);
            StopAudio(SE_BLIZZARD);
            StopAudio(SE_MOVE);
            e->VanishEnemy052();
            e->SetEai(cChaseEnemy052::EAI_KILL);
            co_return;
        }
        // Once the timer falls below zero this block is skipped, so the regular end of the
        // blizzard is handled once.
        if (timer >= 0) {
            timer -= TavroEngine::Time::deltaTime();
            if (timer < 0) {
                StopAudio(SE_BLIZZARD);
                stopBlizzardEffect(ATK01_BLIZZARD_TIME);
            }
        }
        setMoveSpeed(ATK01_MOVE_SPD_CORRECTION);
        if (m_HitFire) {
            StopAudio(SE_BLIZZARD);
            stopBlizzardEffect(elapsed);
            co_yield Run(ActionHitFire());
            if (checkStopEnemyUpdate())
                co_return;
        }
        if (checkStopEnemyUpdate()) {
            StopAudio(SE_BLIZZARD);
            stopBlizzardEffect(elapsed);
            co_return;
        }
        if (e->m_WallAttacked) {
            m_stoppedBlizzard = true;
            stopBlizzardEffect(elapsed);
        }
        co_yield Run(CheckFreeze());
    }
}

// Pushes the enemy back for FIRE_HIT_TIME, then lets it recover. m_HitFire stays set through the
// push, so a further hit in that time changes nothing; it is cleared before the recovery, where a
// new hit can be seen again.
IEnumerator mbChaseEnemy052::ActionHitFire() {
    m_stoppedBlizzard = true;
    if (checkStopEnemyUpdate())
        co_return;
    cChaseEnemy052* e = Enemy();
    SetAnimationParameter(STATE_DAMAGE, false);
    SetAnimationParameter(STATE_FIRE_HIT, true);
    const Obj<cChaseMove2D> mover = e != nullptr ? e->get_Move2D() : nullptr;
    if (mover != nullptr) {
        mover->SetDirection(0, 0);
        mover->m_UseTarget = false;
    }
    // Not awaited: the anchor bobs beside the push on its own clock, which runs on even while
    // CheckFreeze holds the push.
    StartCoroutine(setGaugePosition());
    for (float timer = FIRE_HIT_TIME; timer > 0;) {
        setMoveSpeed(ATK01_FIRE_HIT_DECELERATION);
        timer -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        if (m_Z <= VANISH_Z) {
            if (e != nullptr)
                e->SetEai(cChaseEnemy052::EAI_KILL);
            // Only the hit ends here; the calling phase finds the same depth in its own test and
            // ends the attack.
            co_return;
        }
        co_yield Run(CheckFreeze());
    }
    m_HitFire = false;
    if (mover != nullptr)
        mover->SetDirection(0, 0);
    for (float timer = ATK01_FIRE_HIT_DECELERATION_TIME; timer > 0;) {
        setMoveSpeed(ATK01_FIRE_HIT_DECELERATION);
        if (m_HitFire) {
            // A hit during recovery starts the whole reaction afresh, and the rest of this
            // recovery is dropped.
            co_yield Run(ActionHitFire());
            co_return;
        }
        timer -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        if (m_Z <= VANISH_Z) {
            if (e != nullptr)
                e->SetEai(cChaseEnemy052::EAI_KILL);
            co_return;
        }
        co_yield Run(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy052::setGaugePosition() {
    const Obj<Transform> anchor = GetTransform(gameObject(), u"gaugeAttackPoint");
    if (anchor == nullptr)
        co_return;
    for (float t = 0; t < FIRE_HIT_TIME;) {
        t += TavroEngine::Time::deltaTime();
        const Vector3 p = anchor->localPosition();
        // Only the height changes. The last step has t at 1.4 s or more, where calcPosY gives
        // 0.15, so the anchor is left at rest.
        anchor->set_localPosition(Vector3(p.x, calcPosY(t), p.z));
        co_yield nullptr;
    }
}

// Takes at least one frame when nothing stops it, which keeps the calling loops from spinning
// within a frame. A stop during the freeze ends only this wait; the caller makes its own test on
// its next pass.
IEnumerator mbChaseEnemy052::CheckFreeze() {
    while (Frozen()) {
        if (m_Enemy->get_SuctionCount() > 0)
            m_Suctioned = true;
        if (checkStopEnemyUpdate())
            co_return;
        co_yield nullptr;
    }
    co_yield nullptr;
}

IEnumerator mbChaseEnemy052::ActionDead() {
    if (m_enemyDeaded)
        co_return;
    // Set before the first yield, so a second coroutine started in the same frame already finds
    // it.
    m_enemyDeaded = true;
    cChaseEnemy052* e = Enemy();
    const Obj<cChaseMove2D> mover = e != nullptr ? e->get_Move2D() : nullptr;
    if (mover != nullptr)
        mover->m_UseTarget = false;
    float time1 = 1.0f;
    // Holds the enemy still for about a second, clearing the direction each frame because
    // setMoveSpeed may have set it again.
    do {
        time1 -= TavroEngine::Time::deltaTime();
        if (mover != nullptr)
            mover->SetDirection(0, 0);
        co_yield nullptr;
    } while (time1 > 0);
    if (mover != nullptr)
        mover->SetDirection(0, 0);
    if (e == nullptr)
        co_return;
    e->SetEai(cChaseEnemy052::EAI_KILL);
    // Raises the signal that other enemies of the type pick up in Update through
    // ReduceAppearEnemy052. It stands outside the loop below so that it is raised once.
    e->VanishEnemy052();
    // Held in the kill state until the logic object removes the enemy, and with it this behaviour.
    for (;;) {
        e->SetEai(cChaseEnemy052::EAI_KILL);
        co_yield nullptr;
    }
}

void mbChaseEnemy052::startMagicCastEffect() {
    if (m_Aria_00Org == nullptr)
        return;
    m_magicCastEffect =
        TavroEngine::Object::Instantiate(m_Aria_00Org, transform()->position(), transform()->rotation());
    m_magicCastEffect->transform()->set_parent(transform());
    // Set after the parent, so the factor of 2 is relative to this enemy.
    m_magicCastEffect->transform()->set_localScale(Vector3(2, 2, 2));
}

void mbChaseEnemy052::stopMagicCastEffect() {
    DestroyEffect(m_magicCastEffect);
}

void mbChaseEnemy052::startBlizzardEffect() {
    if (m_MakeMap == nullptr)
        return;
    const Ref<cChaseBulletE0521> bullet = MakeRef<cChaseBulletE0521>(m_MakeMap->gameObject());
    m_blizzardEffect = bullet->EntryDirect(transform(), m_X, m_Y, m_Z);
    setBlizzardLifeTime(ATK01_BLIZZARD_TIME);
    // The map receives the projectile only if its object came into being; this behaviour keeps
    // just the object, to end it early.
    if (m_blizzardEffect != nullptr)
        m_MakeMap->AddBullets(bullet);
}

void mbChaseEnemy052::setBlizzardLifeTime(float lifeTime) {
    if (m_blizzardEffect == nullptr)
        return;
    if (const Obj<Eff_MagicGrade> grade = m_blizzardEffect->GetComponent<Eff_MagicGrade>(); grade != nullptr)
        grade->m_FadeOutTime = lifeTime;
}

// Moves the fade-out time to the blizzard's present age: stopped after 1.5 s, it goes from 5.0 to
// 1.5, so the fade is due now.
void mbChaseEnemy052::stopBlizzardEffect(float stopTime) {
    if (m_blizzardEffect == nullptr)
        return;
    setBlizzardLifeTime(stopTime);
    // The hurting parts go at once; the rest fades out by itself.
    const auto all = m_blizzardEffect->GetComponentsInChildren<Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == u"bomb")
            TavroEngine::Object::Destroy((*all)[i]->gameObject());
    // The object is left to finish its fade, and with the reference gone later calls return at
    // once, so the phases may call this repeatedly.
    m_blizzardEffect = nullptr;
}

// Returns the first match in the order the engine lists the children, or null when the parent is
// null or no name matches.
Obj<Transform> mbChaseEnemy052::GetTransform(const Obj<GameObject>& parent, const System::String& objectName) {
    if (parent == nullptr)
        return nullptr;
    const auto all = parent->GetComponentsInChildren<Transform>();
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == objectName)
            return (*all)[i];
    return nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy052, "", "Tovrin1.dll") {
    using C = mbChaseEnemy052;
    klass.Fields<&C::SE_CROSS_LIGHT, &C::SE_APPEAR, &C::SE_MOVE, &C::SE_JUMP, &C::SE_MAGIC_CAST, &C::SE_BLIZZARD,
                 &C::SE_SWORD_HIT, &C::SE_DAMAGE, &C::SE_DEAD, &C::SE_SCREAM, &C::STATE_DEATH, &C::STATE_DAMAGE,
                 &C::STATE_FIRE_HIT, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::LOCKON_POS_Z, &C::ATK01_POS_Z0,
                 &C::ATK01_POS_Y, &C::ATK01_WAIT1, &C::ATK01_MOVE_SPD_CORRECTION, &C::ATK01_FIRE_HIT_DECELERATION,
                 &C::ATK01_FIRE_HIT_DECELERATION_TIME, &C::ATK01_WAIT2, &C::ATK01_BLIZZARD_TIME, &C::ATK01_DECELERATION,
                 &C::DEAD_MOVE_SPD, &C::POS_Z_LIMIT, &C::m_MakeMap, &C::m_Anim>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Fields<TAVRO_SHAPE_PLANE_FIELDS(C), &C::m_HitFire>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
