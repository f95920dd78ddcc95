/*
 * Steers one enemy through an attack run built from nested coroutines: it appears, rides, follows
 * the player's depth, releases its acid and drops back until the logic object is told to remove
 * it. Update copies the 2D body's position into m_X and m_Z, and the coroutines read these to
 * choose the velocity they hand to the mover. Holds are waited out in CheckFreeze, which also
 * gives the movement loops their frame yield. The effect templates are static and filled by
 * preload; a template that is null just leaves its effect out.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy065.h"

#include "engine/script/api/Random.h"
#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/types/cChaseEnemy065.h"
#include "game/chase/enemybehaviours/mbChaseEnemyCommonImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseBulletE0651;
using Tovrin1::Chase::cChaseEnemy065;
using Tovrin1::Chase::eItemKind;

// While m_Loaded is set, a repeated call returns before it touches the templates. They are shared
// by every 065 behaviour, so one load serves them all.
void mbChaseEnemy065::preload() {
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    const std::string ne = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne016_002/";
    m_InEffect00Org = LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_in_00.prefab");
    s_AcidShootOutL00Org = LoadEnemyPrefab(ne + "Eff_ne016_002_ShotOut_00_L.prefab");
    s_AcidShootOutR00Org = LoadEnemyPrefab(ne + "Eff_ne016_002_ShotOut_00_R.prefab");
}

// Drops the templates only. Effects already instantiated from them are separate objects and stay
// until their own owner destroys them.
void mbChaseEnemy065::unload() {
    m_InEffect00Org = s_AcidShootOutL00Org = s_AcidShootOutR00Org = nullptr;
    mbChaseEnemySoundOf::unload();
}

void mbChaseEnemy065::Start() {
    CommonStartScales();
    if (m_MakeMap != nullptr && m_Enemy != nullptr) {
        cChaseEnemy065* e = Enemy();
        using AI = Tovrin1::Chase::cChaseEnemy::eAIType;
        // Only these two kinds start the sequence from here; with another kind m_Type is left as
        // it was.
        if (e->m_Kind == eItemKind::ENEMY_065_02 || e->m_Kind == eItemKind::ENEMY_065_01) {
            e->m_Type = e->m_Kind == eItemKind::ENEMY_065_02 ? AI::AI_PATTERN2 : AI::AI_PATTERN1;
            StartCoroutine(ActionAttack1());
        }
    }
    if (m_SeObjOrg == nullptr) {
        // Silent: the start sounds' coroutine is under way before the animator is looked up (m_Y stays 0).
        StartCoroutine(StartAction());
        m_Anim = GetComponentInChildren<TavroEngine::Animator>();
        return;
    }
    CommonStartTail();
}

void mbChaseEnemy065::Update() {
    if (m_MakeMap == nullptr)
        return;
    cChaseEnemy065* e = Enemy();
    // The body's y is the depth on the road. Both scales are divisors, hence the zero tests: a
    // body y of 22 with m_ScaleZ 2.2 gives m_Z 10. When a test fails, m_X and m_Z keep their last
    // values.
    if (e != nullptr && e->get_Collision2D() != nullptr && m_ScaleX != 0 && m_ScaleZ != 0) {
        const Vector3 p = e->get_Collision2D()->transform()->position();
        m_X = p.x / m_ScaleX;
        m_Z = p.y / m_ScaleZ;
    }
    if (checkStopEnemyUpdate()) {
        if (m_MakeMap->IsRaceStatClosing() && !m_closedRace) {
            m_closedRace = true;
            destroyShadow();
        }
        // Reached on every stopped frame; after the first one the handle is null and the call does
        // nothing.
        stopAcidShootOutEffect();
    }
}

// A null logic object counts as not held, so CheckFreeze enters its waiting loop only with an
// object to query.
bool mbChaseEnemy065::Held() const {
    const cChaseEnemy065* e = Enemy();
    return e != nullptr && (e->m_WallAttacked || e->get_FreezeCount() > 0 || e->get_SuctionCount() > 0);
}

Obj<cChaseMove2D> mbChaseEnemy065::Mover() const {
    const cChaseEnemy065* e = Enemy();
    return e != nullptr ? e->get_Move2D() : nullptr;
}

void mbChaseEnemy065::destroyShadow() {
    const Obj<Transform> t = transform();
    // Looks at direct children only, and goes on after a match, so several children named "shadow"
    // all go.
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->name() == u"shadow")
            TavroEngine::Object::Destroy(t->GetChild(i)->gameObject());
}

// Ends only the coroutine it stands in. The caller resumes after its co_yield, so it has to test
// again after each nested step, or the next phase would start on a stopped enemy. It expands to a
// bare if: an else written after it would attach to that if.
#define TAVRO_STOP_TEST()                                                                                              \
    if (checkStopEnemyUpdate())                                                                                        \
    co_return

IEnumerator mbChaseEnemy065::ActionAttack1() {
    co_yield Run(ActionAppear());
    TAVRO_STOP_TEST();
    co_yield Run(ActionMove1());
    TAVRO_STOP_TEST();
    co_yield Run(ActionMove2());
    TAVRO_STOP_TEST();
    co_yield Run(ActionAcid());
    TAVRO_STOP_TEST();
    co_yield Run(ActionMove3());
    TAVRO_STOP_TEST();
    if (cChaseEnemy065* e = Enemy(); e != nullptr)
        e->SetEai(cChaseEnemy065::EAI_KILL);
}

IEnumerator mbChaseEnemy065::ActionAppear() {
    cChaseEnemy065* e = Enemy();
    // The collision goes on before the stop test and the fade-in after it, so an enemy stopped at
    // this point can be hit but does not begin to fade in.
    if (e != nullptr)
        e->SetCollision2D(true);
    TAVRO_STOP_TEST();
    if (e != nullptr)
        e->SetFadeIn(true);
    co_yield nullptr;
    // At road height: no height offset and no height move.
    if (m_InEffect00Org != nullptr)
        TavroEngine::Object::Instantiate(m_InEffect00Org, transform()->position(), transform()->rotation())
            ->transform()
            ->set_parent(transform());
}

// With speedZ 2 and m_ScaleZ 2.2, v starts at 2. At m_Z 11 with targetZ 10 the enemy has overshot,
// so v turns to -1; the distance 1 is half of speedZ, which halves v again to -0.5. A speedZ of 0
// never reaches the division, because a distance is not below 0.
bool mbChaseEnemy065::setDirection(float targetZ, float speedZ) {
    const Obj<cChaseMove2D> mover = Mover();
    float v = speedZ * m_ScaleZ / 2.2f;
    const float distance = std::abs(targetZ - m_Z);
    if (distance < 0.1f) {
        if (mover != nullptr)
            mover->SetDirection(0, 0);
        return false;
    }
    if ((speedZ > 0 && m_Z > targetZ) || (speedZ < 0 && m_Z < targetZ))
        v *= -0.5f;
    if (distance < std::abs(speedZ))
        v = v * distance / std::abs(speedZ);
    if (mover != nullptr)
        mover->SetDirection(0, v);
    return true;
}

IEnumerator mbChaseEnemy065::ActionMove1() {
    float remaining = get_ATK01_MOVE_TIME1();
    float speed = get_ATK01_MOVE_SPD1();
    if (cChaseEnemy065* e = Enemy(); e != nullptr && e->m_Kind == eItemKind::ENEMY_065_01)
        speed = -speed;
    // The target lies ten scaled ride lengths away, so the timer normally ends the ride and
    // setDirection's result is ignored. With m_ScaleZ 2, speed 0.5 and a time of 1 the target is
    // m_Z + 10, or m_Z - 10 for kind 01.
    const float target = m_Z + m_ScaleZ * 10.0f * speed * get_ATK01_MOVE_TIME1();
    while (remaining > 0) {
        setDirection(target, speed);
        remaining -= TavroEngine::Time::deltaTime();
        TAVRO_STOP_TEST();
        // A hold is waited out inside this call, so held frames take nothing from the remaining
        // time.
        co_yield Run(CheckFreeze());
    }
    if (const Obj<cChaseMove2D> mover = Mover(); mover != nullptr) {
        mover->m_UseTarget = false;
        mover->SetDirection(0, 0);
    }
}

IEnumerator mbChaseEnemy065::ActionMove2() {
    for (float remaining = get_ATK01_MOVE_TIME2(); remaining > 0;) {
        remaining -= TavroEngine::Time::deltaTime();
        // The player's depth is read anew each frame, so the enemy follows a moving player.
        // Without a map its own depth is the target, which makes setDirection stop it.
        setDirection(m_MakeMap != nullptr ? m_MakeMap->GetPlayerZ() : m_Z, get_ATK01_MOVE_SPD2());
        TAVRO_STOP_TEST();
        co_yield Run(CheckFreeze());
    }
    if (const Obj<cChaseMove2D> mover = Mover(); mover != nullptr)
        mover->SetDirection(0, 0);
}

IEnumerator mbChaseEnemy065::aimForPlayerDirection(float side, float aimTime) {
    for (float remaining = aimTime; remaining > 0;) {
        remaining -= TavroEngine::Time::deltaTime();
        // The share of aimTime that has passed: with 0.5 s and 0.3 s remaining the rate is 0.4 *
        // side. A side of 0 gives 0 from the first frame, so the lean is reset at once, not ramped
        // back. An aimTime of 0 or less skips the loop, and with it the division.
        const float rate = side * std::clamp((aimTime - remaining) / aimTime, 0.0f, 1.0f);
        SetAnimationParameter(STATE_DIRECTION, rate);
        TAVRO_STOP_TEST();
        co_yield nullptr;
    }
}

IEnumerator mbChaseEnemy065::ActionAcid() {
    // Towards the player: right when the player is level with the enemy.
    const float side = m_MakeMap != nullptr && m_X > m_MakeMap->GetPlayerX() ? -1.0f : 1.0f;
    co_yield Run(aimForPlayerDirection(side, ATK_AIM_TIME));
    TAVRO_STOP_TEST();
    m_motionDamageEnable = false;
    SetAnimationParameter(STATE_ATTACK, true);
    // The animator needs some frames to leave the run state after the request; the motion's clock
    // below must not start before that.
    while (checkCurrentAnimation(ATK_RUN_MOTION_KINETRA_NAME)) {
        TAVRO_STOP_TEST();
        // A hold before the release gives up the attack: the flag is restored, the damage motion
        // is requested, and after the hold ActionAttack1 goes on to ActionMove3 without acid.
        if (Held()) {
            m_motionDamageEnable = true;
            SetAnimationParameter(STATE_DAMAGE, true);
            co_yield Run(CheckFreeze());
            co_return;
        }
        co_yield nullptr;
    }
    // With the default 19 frames this is 19 / 30 * 0.7692308, about 0.487 s, so the acid leaves
    // roughly 0.426 s after the run state ends.
    for (float remaining = ATK_ACID_MOTION_FRAME / FRAME_PER_SEC * INV_MOTION_SPD; remaining > 0;) {
        remaining -= TavroEngine::Time::deltaTime();
        TAVRO_STOP_TEST();
        // Also true once remaining has gone below 0, so one long frame cannot skip the release. It
        // comes before the hold test: a hold first seen in the release frame no longer prevents
        // the acid.
        if (remaining < ATK_SMOKE_CREATE_TIMING)
            createAttackSmoke(side);
        if (Held()) {
            m_motionDamageEnable = true;
            SetAnimationParameter(STATE_DAMAGE, true);
            co_yield Run(CheckFreeze());
            co_return;
        }
        co_yield nullptr;
    }
    m_motionDamageEnable = true;
    for (float remaining = get_ATK01_ATKED_WAIT(); remaining > 0;) {
        remaining -= TavroEngine::Time::deltaTime();
        TAVRO_STOP_TEST();
        co_yield Run(CheckFreeze());
    }
    // Back to straight, while the leave begins.
    StartCoroutine(aimForPlayerDirection(0, ATK_AIM_TIME));
}

// Called on each frame of the release window; the latch lets the first call through and is not
// reset in this class.
void mbChaseEnemy065::createAttackSmoke(float side) {
    if (m_createdAttack)
        return;
    m_createdAttack = true;
    startAcidShootOutEffect(side);
    startAcidEffect(side);
    PlayAudio(SE_SMOKE, nullptr);
}

void mbChaseEnemy065::startAcidEffect(float side) {
    if (m_MakeMap == nullptr)
        return;
    const Ref<cChaseBulletE0651> acid = MakeRef<cChaseBulletE0651>(m_MakeMap->gameObject());
    acid->ATK_POISON_RATE = get_ATK01_POISON_RATE();
    acid->ATK_POISON_SLIP_TIME = get_ATK01_POISON_SLIP_TIME();
    acid->ATK_POISON_SLIP_INTERVAL = get_ATK01_POISON_SLIP_INTERVAL();
    acid->ATK_POISON_SLIP_DAMAGE = get_ATK01_POISON_SLIP_DAMAGE();
    acid->BULLET_DIRECTION = Vector3(side, 0, 0);
    acid->BULLET_DISTANCE = get_ATK01_ACID_DISTANCE();
    acid->m_ScaleX = m_ScaleX;
    acid->m_ScaleZ = m_ScaleZ;
    // The acid starts 0.8 to the attacked side and 1.2 above the enemy. Its parameters are set
    // before the entry, and it joins the map's bullets only if the entry returned an object.
    if (acid->EntryDirect(m_MakeMap->transform(), m_X + side * 0.8f, m_Y + 1.2f, m_Z) != nullptr)
        m_MakeMap->AddBullets(acid);
}

void mbChaseEnemy065::startAcidShootOutEffect(float side) {
    cChaseEnemy065* e = Enemy();
    if (e == nullptr || e->GetControlObject() == nullptr)
        return;
    const Obj<GameObject> org = side <= 0 ? s_AcidShootOutL00Org : s_AcidShootOutR00Org;
    if (org == nullptr)
        return;
    // Parenting to the control object makes the effect move with the enemy after the release.
    const Obj<Transform> root = e->GetControlObject()->transform();
    m_acidShootOutEffect = TavroEngine::Object::Instantiate(org, root->position(), root->rotation());
    m_acidShootOutEffect->transform()->set_parent(root);
}

// Clearing the handle makes repeated calls harmless; Update, the death and both effect-stopping
// hooks all end up here.
void mbChaseEnemy065::stopAcidShootOutEffect() {
    if (m_acidShootOutEffect != nullptr)
        TavroEngine::Object::Destroy(m_acidShootOutEffect);
    m_acidShootOutEffect = nullptr;
}

IEnumerator mbChaseEnemy065::ActionMove3() {
    // Aims 10 beyond the removal limit, so the enemy is still travelling when it crosses the limit
    // and does not settle just short of it.
    const float target = POS_Z_LIMIT - 10.0f;
    cChaseEnemy065* e = Enemy();
    while (true) {
        if (m_Z <= POS_Z_LIMIT) {
            if (e != nullptr)
                e->SetEai(cChaseEnemy065::EAI_KILL);
            co_return;
        }
        if (const Obj<cChaseMove2D> mover = Mover(); mover != nullptr)
            mover->SetTargetEnemy(m_X, target, get_ATK01_MOVE_SPD1(), get_ATK01_MOVE_SPD1());
        TAVRO_STOP_TEST();
        co_yield Run(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy065::ActionDead() {
    // A second call ends at once, so the slide and the removal request are not run twice.
    if (m_enemyDeaded)
        co_return;
    stopAcidShootOutEffect();
    m_enemyDeaded = true;
    const Obj<cChaseMove2D> mover = Mover();
    if (mover != nullptr)
        mover->m_UseTarget = false;
    float drift = TavroEngine::Random::Range(0.01f, 0.1f);
    if (TavroEngine::Random::Range(0, 2) == 0)
        drift = -drift;
    // There is no stop test here: the slide lasts its full second even when the enemy's updates
    // are stopped. Freeze, target and direction are written again each frame, so a hold set in
    // between cannot pin the enemy.
    for (float remaining = 1.0f; remaining > 0;) {
        remaining -= TavroEngine::Time::deltaTime();
        if (mover != nullptr) {
            // Slides back down the road with a slight sideways drift, whatever held it.
            mover->m_Freeze = false;
            mover->m_UseTarget = false;
            mover->SetDirection(drift, -DEAD_SPEED);
        }
        co_yield nullptr;
    }
    if (mover != nullptr)
        mover->SetDirection(0, 0);
    if (cChaseEnemy065* e = Enemy(); e != nullptr)
        e->SetEai(cChaseEnemy065::EAI_KILL);
    co_yield nullptr;
}

// Yields one frame when nothing holds the enemy, otherwise waits until the hold ends and then one
// frame more. At 0 HP it returns while still held, so a dead enemy does not wait for its release.
IEnumerator mbChaseEnemy065::CheckFreeze() {
    if (!Held()) {
        co_yield nullptr;
        co_return;
    }
    cChaseEnemy065* e = Enemy();
    while (Held()) {
        // Records that suction has ever held this enemy; the flag is not cleared when the suction
        // ends.
        if (e->get_SuctionCount() > 0)
            m_Suctioned = true;
        if (e->CurrentHP() == 0)
            co_return;
        co_yield nullptr;
    }
    co_yield nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy065, "", "Tovrin1.dll") {
    using C = mbChaseEnemy065;
    klass.Fields<&C::SE_APPEAR, &C::SE_MOVE, &C::SE_SWORD_HIT, &C::SE_SMOKE, &C::SE_CHARGE, &C::SE_DEAD,
                 &C::STATE_DAMAGE, &C::STATE_DEATH, &C::STATE_DIRECTION, &C::STATE_ATTACK,
                 &C::ATK_RUN_MOTION_KINETRA_NAME, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK_AIM_TIME,
                 &C::DEAD_SPEED, &C::ATK_ACID_MOTION_FRAME, &C::POS_Z_LIMIT, &C::m_MakeMap, &C::m_Anim, &C::m_SeBody>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Fields<&C::m_acidShootOutEffect, TAVRO_COMMON_PLANE_FIELDS(C), &C::m_Suctioned, &C::m_motionDamageEnable,
                 &C::m_enemyDeaded, &C::m_createdAttack, &C::m_closedRace>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
