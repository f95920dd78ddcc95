/*
 * Drives the fire rusher: entry, wind-up, straight rush and exit, run as nested coroutines started
 * from Start. Update follows the enemy's plane position and clears the effects whenever the stop
 * test holds, while the coroutines test the same condition after each wait and leave on their own.
 * During the rush catchFirePlayer watches the player's damage state and may set a burn. The rush
 * effect itself carries the attack data, and the shoot-out flash is a separate bullet given to the
 * map.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy058.h"

#include "engine/script/api/Random.h"
#include "game/chase/bullet/cChaseBulletE0581.h"
#include "game/chase/enemy/types/cChaseEnemy058.h"
#include "game/chase/enemybehaviours/mbChaseEnemySecondFamilyImpl.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy058;
using Kind = Tovrin1::Chase::eItemKind;

void mbChaseEnemy058::preload() {
    // Repeated calls return here while the type's flag is set, so the prefabs are loaded once
    // until the flag is cleared.
    if (s_Loaded)
        return;
    mbChaseEnemyLinkedOf::preload();
    s_InEffect00Org = LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_in_00.prefab");
    s_Flap_00Org =
        LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_003/Eff_ne014_003_dust_00.prefab");
    s_Rush_00Org =
        LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_003/Eff_ne014_003_Rush_00.prefab");
}

void mbChaseEnemy058::unload() {
    mbChaseEnemyLinkedOf::unload();
    s_InEffect00Org = s_Flap_00Org = s_Rush_00Org = nullptr;
}

void mbChaseEnemy058::Start() {
    // The stage's scales are in place before the attack's first step runs (inside StartCoroutine).
    ScalesFromStage();
    if (m_MakeMap != nullptr && m_Enemy != nullptr && m_Enemy->m_Kind == Kind::ENEMY_058_01)
        StartCoroutine(actionAttack1Coroutine());
    start(m_SeObjOrg);
    StartCoroutine(startActionCoroutine());
    // Comes after both coroutines have run their first step, so the entry height replaces whatever
    // they wrote to m_Y. Kinds without an attack get it as well.
    m_Y = ATK_APPEAR_Y;
}

void mbChaseEnemy058::Update() {
    if (m_MakeMap == nullptr)
        return;
    TrackPlane();
    // May hold for many frames in a row; the destroy methods clear their handles, so repeated
    // calls do nothing more.
    if (checkStopEnemyUpdate())
        StopRunningEffects();
}

// A latch on the damage camera count. With counts 0, 3, 2, 0, 3 on successive calls it rolls at
// the first 3 and at the second 3; the 0 between them opens the latch again. A failed roll also
// closes it, so one hit cannot be rolled again frame after frame.
void mbChaseEnemy058::catchFirePlayer() {
    if (m_MakeMap == nullptr || m_MakeMap->get_DamageCameraCount() <= 0) {
        m_hittedFireEffect = false;
        return;
    }
    if (m_hittedFireEffect)
        return;
    m_hittedFireEffect = true;
    constexpr auto fire = GameEnum::Element::Fire;
    const float rate = cChaseAttackInfo::GetPlayerIllRate(m_ATK01_FIRE_RATE, fire);
    // A rate of 30 burns on a roll of 29.9 but not on 30. A rate of 0 never burns, as no roll is
    // below 0.
    if (!(TavroEngine::Random::Range(0.0f, 100.0f) < rate))
        return;
    cChasePlayer::SetIllTime(int32_t(fire), m_ATK01_FIRE_SLIP_TIME);
    cChasePlayer::SetIllInterval(int32_t(fire), m_ATK01_FIRE_SLIP_INTERVAL);
    // The slip damage loses its fraction before the player's rate is applied: 12.7 goes in as 12.
    cChasePlayer::SetIllDamage(int32_t(fire),
                               float(cChaseAttackInfo::GetPlayerIllDamage(int64_t(m_ATK01_FIRE_SLIP_DAMAGE), fire)));
}

void mbChaseEnemy058::createFlapEffect() {
    if (s_Flap_00Org == nullptr) {
        Logger::error("FlapEffect is null.");
        return;
    }
    m_flapEffect = TavroEngine::Object::Instantiate(s_Flap_00Org, transform()->position(), transform()->rotation());
    m_flapEffect->transform()->set_parent(transform());
    m_flapEffect->transform()->set_localScale(Vector3(0.5f, 0.5f, 0.5f));
}

void mbChaseEnemy058::destroyFlapEffect() {
    if (m_flapEffect != nullptr)
        TavroEngine::Object::Destroy(m_flapEffect);
    m_flapEffect = nullptr;
}

void mbChaseEnemy058::createRushEffect() {
    // Made before the prefab test, so the flash appears even when the trail cannot be made.
    createRushShootOutEffect();
    if (s_Rush_00Org == nullptr) {
        Logger::error("DashEffect is null.");
        return;
    }
    // Only the starting pose comes from the control transform; the parent is always the enemy's
    // own transform.
    const Obj<Transform> from = m_controlTrans != nullptr ? m_controlTrans : transform();
    m_rushEffect = TavroEngine::Object::Instantiate(s_Rush_00Org, from->position(), from->rotation());
    const Vector3 euler = m_rushEffect->transform()->localEulerAngles();
    // Turned while the effect has no parent yet, so a yaw of 30 becomes 210 in world terms, and
    // only then attached.
    m_rushEffect->transform()->set_localEulerAngles(Vector3(euler.x, euler.y + 180.0f, euler.z));
    m_rushEffect->transform()->set_parent(transform());
    // This component makes the trail the hitting part, so destroying the trail also ends the
    // attack.
    const Obj<cChaseAttackInfo> info = m_rushEffect->AddComponent<cChaseAttackInfo>();
    info->m_Kind = eStageParamKind::ENEMY_058_ATTACK1;
    info->m_SpeedDeceleration = 10.0f;
}

void mbChaseEnemy058::destroyRushEffect() {
    if (m_rushEffect != nullptr)
        TavroEngine::Object::Destroy(m_rushEffect);
    m_rushEffect = nullptr;
}

void mbChaseEnemy058::createRushShootOutEffect() {
    using Tovrin1::Chase::cChaseBulletE0581;
    if (m_MakeMap == nullptr)
        return;
    const Ref<cChaseBulletE0581> flash = MakeRef<cChaseBulletE0581>(m_MakeMap->gameObject());
    if (flash->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z) != nullptr)
        m_MakeMap->AddBullets(flash);
}

// ---- the coroutines ----

IEnumerator mbChaseEnemy058::actionAttack1Coroutine() {
    cChaseEnemy058* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    co_yield Run(actionAppearCoroutine(m_ATK01_APPEAR_WAIT_TIME));
    if (checkStopEnemyUpdate())
        co_return;
    co_yield Run(actionRushCoroutine());
    if (checkStopEnemyUpdate())
        co_return;
    // The enemy is fetched again because many frames have passed since the first fetch and it may
    // be gone.
    if (cChaseEnemy058* left = Enemy(); left != nullptr)
        left->SetEai(cChaseEnemy058::EAI_KILL);
}

// Every normal way out returns to actionAttack1Coroutine, which then sets the kill state. The
// exits by hold, road edge and wall first play the rise and fade; reaching RUSH_END_Z skips them.
IEnumerator mbChaseEnemy058::actionRushCoroutine() {
    cChaseEnemy058* e = Enemy();
    if (e == nullptr)
        co_return;
    m_enableDamageMotion = false;
    SetAnimationParameter(STATE_RUSH, true);
    createFlapEffect();
    e->SetCollision2D(false);
    // The wind-up: turning towards the player until the rush motion plays.
    while (!checkCurrentAnimation(ATK01_ATK_MOTION_KINETRA_NAME)) {
        aimForPlayerDirection();
        if (checkStopEnemyUpdate()) {
            destroyFlapEffect();
            co_return;
        }
        // A hold here gives up the rush for good: the freeze is waited out, then the enemy leaves
        // without having attacked.
        if (Held()) {
            SetAnimationParameter(STATE_DAMAGE, true);
            SetAnimationParameter(STATE_RUSH, false);
            destroyFlapEffect();
            co_yield Run(checkFreezeCoroutine());
            co_yield Run(actionRiseFadeOutCoroutine(m_ATK01_WALL_WAIT_TIME));
            co_return;
        }
        co_yield nullptr;
    }
    // The motion up to the launch, the facing held.
    for (float t = ATK01_ATK_MOTION_TIME; t > 0;) {
        // Runs for 1.35 seconds by default, about 81 passes at 60 frames a second. Nothing aims in
        // this loop, so the player can step out of the line.
        t -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate()) {
            destroyFlapEffect();
            co_return;
        }
        if (Held()) {
            SetAnimationParameter(STATE_RUSH, false);
            SetAnimationParameter(STATE_DAMAGE, true);
            destroyFlapEffect();
            co_yield Run(checkFreezeCoroutine());
            co_yield Run(actionRiseFadeOutCoroutine(m_ATK01_WALL_WAIT_TIME));
            co_return;
        }
        co_yield nullptr;
    }
    // Taken once, before the loop, so the rush stays a straight line and does not follow the
    // player.
    const Vector3 direction = calculateAttackDirection();
    destroyFlapEffect();
    createRushEffect();
    PlayAudio(SE_RUSH, nullptr);
    const Obj<cChaseMove2D> mover = e->get_Move2D();
    for (;;) {
        if (m_Z <= RUSH_END_Z) {
            destroyRushEffect();
            co_return;
        }
        if (mover != nullptr) {
            // Written again on each pass, so the rush goes on at full speed after a freeze,
            // whatever the mover held meanwhile.
            mover->SetDirection(direction.x, direction.z);
            mover->SetSpeed(m_ATK01_RUSH_SPD);
        }
        if (checkStopEnemyUpdate()) {
            destroyRushEffect();
            StopAudio(SE_RUSH);
            co_return;
        }
        catchFirePlayer();
        // The sign test counts only outward movement. At m_X = 3 with direction.x = -0.5 the enemy
        // crosses the road and leaves once m_X is below -2.5; with direction.x = 0 it never leaves
        // sideways.
        if ((direction.x > 0 && m_X > RUSH_LANE_BOUND) || (direction.x < 0 && m_X < -RUSH_LANE_BOUND)) {
            // Off the road sideways: back on the collision plane, then the exit.
            destroyRushEffect();
            e->SetCollision2D(true);
            m_enableDamageMotion = true;
            SetAnimationParameter(STATE_RUSH, false);
            if (mover != nullptr)
                mover->SetDirection(0, 0);
            StopAudio(SE_RUSH);
            co_yield Run(actionRiseFadeOutCoroutine(m_ATK01_WALL_WAIT_TIME));
            co_return;
        }
        // After a wall attack the enemy plays its damage motion and waits out a freeze before the
        // exit.
        if (e->m_WallAttacked) {
            destroyRushEffect();
            SetAnimationParameter(STATE_RUSH, false);
            if (mover != nullptr)
                mover->SetDirection(0, 0);
            m_enableDamageMotion = true;
            SetAnimationParameter(STATE_DAMAGE, true);
            co_yield Run(checkFreezeCoroutine());
            co_yield Run(actionRiseFadeOutCoroutine(m_ATK01_WALL_WAIT_TIME));
            co_return;
        }
        // The only point where a continuing pass gives up the frame; without it the loop would
        // spin inside one frame.
        co_yield Run(checkFreezeCoroutine());
    }
}

bool mbChaseEnemy058::Held() const {
    return checkFreeze(m_Enemy.Get());
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy058, "", "Tovrin1.dll") {
    using C = mbChaseEnemy058;
    // The m_ATK01 tuning values are not in this list; the logic object sets them at entry.
    klass.Fields<&C::SE_APPEAR, &C::SE_MOVE, &C::SE_RUSH, &C::SE_SWORD_HIT, &C::SE_DAMAGE, &C::SE_DEATH, &C::SE_SCREAM,
                 &C::STATE_RUSH, &C::STATE_DEATH, &C::STATE_ESCAPE, &C::ATK01_ATK_MOTION_KINETRA_NAME,
                 &C::ATK01_ATK_MOTION_TIME, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK_APPEAR_Y,
                 &C::ATK_APPEAR_FALL_TIME, &C::ATK_DEFAULT_Y, &C::ATK_DISAPPEAR_Y, &C::ATK_DISAPPEAR_RISE_TIME,
                 &C::ATK_DISAPPEAR_FADE_TIME, &C::POS_Z_LIMIT, &C::m_flapEffect, &C::m_rushEffect,
                 &C::m_workingMoveHeight, &C::m_hittedFireEffect>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
