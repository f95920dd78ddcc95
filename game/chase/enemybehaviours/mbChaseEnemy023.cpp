/*
 * Runs the caster that warps and then attacks with fire or ice, by its kind. Both kinds go through
 * Attack, which chains ActionWarpOut, ActionWarp and ActionCantillateMagic and then creates the
 * bullets. Update works beside it, turning the control child toward the player and ending the ice
 * effect when the enemy must stop. The two share m_hoarvelBullet, which either may find already
 * cleared, and m_Stopped carries the outcome of a wait from the inner coroutines to the code that
 * reads it next.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy023.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "game/chase/bullet/cChaseBulletCaster.h"
#include "game/chase/enemy/types/cChaseEnemy023.h"
#include "game/chase/player/cChasePlayer.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy023;
using Tovrin1::Chase::eItemKind;
namespace Bullets = Tovrin1::Chase;

// Defaulted here and not inline, at a point where the bullet types held by the class are complete.
mbChaseEnemy023::mbChaseEnemy023() = default;
mbChaseEnemy023::~mbChaseEnemy023() = default;

void mbChaseEnemy023::preload() {
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    PreloadWarpEffects();
}

void mbChaseEnemy023::unload() {
    mbChaseEnemySoundOf::unload();
    UnloadWarpEffects();
}

// Kind 02 gets the ice attack and kind 01 the fire attack; with another kind, or without a map, no
// attack starts. The sound body is wired in either case.
void mbChaseEnemy023::Start() {
    if (m_MakeMap != nullptr) {
        ScalesFromStage();
        if (m_Enemy != nullptr && m_Enemy->m_Kind == eItemKind::ENEMY_023_02)
            StartCoroutine(ActionAttack2());
        else if (m_Enemy != nullptr && m_Enemy->m_Kind == eItemKind::ENEMY_023_01)
            StartCoroutine(ActionAttack1());
    }
    if (m_SeObjOrg == nullptr)
        return;
    m_Anim = mbChaseEnemy::WireSoundBody(*this, m_SeObjOrg, m_SeBody);
    StartCoroutine(StartAction());
}

namespace {
// A coroutine that ends at once, so that a repeated death still hands its caller something to
// start and wait for.
IEnumerator NoDeathSecond() {
    co_return;
}
} // namespace

// A plain function that returns a coroutine, not a coroutine itself. The flag is therefore set at
// the call, before the death second has run a single step, and two calls in the same frame cannot
// both start it.
IEnumerator mbChaseEnemy023::ActionDead() {
    if (m_enemyDeaded)
        return NoDeathSecond();
    m_enemyDeaded = true;
    return mbChaseEnemyWarperOf::ActionDead();
}

// Ends the ice early and lets go of it, so a second call does nothing. The fire bullets are not
// kept, so they are not affected.
void mbChaseEnemy023::stopAllEffects() {
    if (m_hoarvelBullet == nullptr)
        return;
    m_hoarvelBullet->StopEffect();
    m_hoarvelBullet = nullptr;
}

void mbChaseEnemy023::Update() {
    if (m_MakeMap == nullptr)
        return;
    TrackPlane();
    aimForPlayerDirection();
    // Asked every frame, because the attack itself may be in the middle of a wait when the stop
    // comes.
    if (checkStopEnemyUpdate() && m_hoarvelBullet != nullptr)
        stopAllEffects();
}

void mbChaseEnemy023::aimForPlayerDirection() {
    cChaseEnemy023* e = Enemy();
    if (e == nullptr || m_MakeMap == nullptr)
        return;
    // The parent's angles are read once, on the first pass that has a logic object and a map, and
    // kept. The ice later takes them as its angle, so it does not follow the turning toward the
    // player.
    if (!m_memoryFirstDeg) {
        const Obj<TavroEngine::Transform> control = e->GetControlTransform();
        if (control != nullptr && control->parent() != nullptr)
            m_firstDeg = control->parent()->eulerAngles();
        m_memoryFirstDeg = true;
    }
    const Obj<GameObject> player = m_MakeMap->GetPlayer();
    if (player == nullptr)
        return;
    // Measured in the space of this transform and not of the control child, which is the part
    // being turned; otherwise each turn would change the next measurement.
    const TavroEngine::Vector3 p = transform()->InverseTransformPoint(player->transform()->position());
    // Zero means the player is straight along local -z. A player at local (5, 0, -5) gives
    // atan2(5, 5), which is 45 degrees, and so -45 after the change of sign.
    float a = std::atan2(p.x, -p.z) * -57.29578f;
    // Brings the new angle within half a turn of the last one, so the turn goes the short way
    // round. From 170 toward -170 the goal becomes 190, a turn of 20 degrees and not of 340.
    if (a > m_LastYDeg + 180)
        a -= 360;
    else if (a < m_LastYDeg - 180)
        a += 360;
    // Covers a share of the remaining angle that grows with the frame time. At 1/60 second the
    // share is 0.25, so from 170 toward 190 it reaches 175. The clamp stops a frame longer than
    // 1/15 second from overshooting.
    float y = m_LastYDeg + (a - m_LastYDeg) * std::clamp(TavroEngine::Time::deltaTime() * 15.0f, 0.0f, 1.0f);
    // Folds the result back into -180 to 180, so 185 is kept as -175. The single correction of the
    // goal above is enough only while the last angle stays in this range.
    if (y > 180)
        y -= 360;
    else if (y < -180)
        y += 360;
    m_LastYDeg = y;
    if (const Obj<TavroEngine::Transform> control = transform()->FindChild(u"control"); control != nullptr)
        control->set_localRotation(TavroEngine::Quaternion::Euler(0, y, 0));
}

void mbChaseEnemy023::Dissapear() {
    // The sound body keeps the name an instantiated copy gets, the prefab's name with (Clone)
    // behind it, and this text has to match it for the body to be recognised.
    HideForWarp(System::String(SE_NAME) + System::String(u"(Clone)"));
    if (m_Enemy != nullptr && m_MakeMap != nullptr) {
        const Ref<Bullets::cChaseBulletE0231> out = MakeRef<Bullets::cChaseBulletE0231>(m_MakeMap->gameObject());
        // The vanishing effect is entered under this transform, unlike the fire and ice, which go
        // under the map's.
        if (out->EntryDirect(transform(), m_X, m_Y, m_Z) != nullptr)
            m_MakeMap->AddBullets(out);
    }
}

IEnumerator mbChaseEnemy023::ActionWarpOut() {
    if (m_MakeMap != nullptr) {
        const Ref<Bullets::cChaseBulletE0232> in = MakeRef<Bullets::cChaseBulletE0232>(m_MakeMap->gameObject());
        if (in->EntryDirect(transform(), m_X, m_Y, m_Z) != nullptr)
            m_MakeMap->AddBullets(in);
    }
    PlayAudio(SE_WARP_OUT, nullptr);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_APPEAR);
    // The result goes to a flag of its own. Attack starts this coroutine without waiting for it
    // and begins a wait at the same time, so with a shared flag one could overwrite the other's
    // answer.
    co_yield StartCoroutine(Wait(ATK01_WARP_OUT_TIME, eStopTest::After, &mbChaseEnemy023::m_WarpOutStopped));
}

// Vanishes and comes back warpMax times; zero or less does nothing. Unlike the waits after a
// return, those while hidden test for a stop at their end, and a stop there leaves before the
// enemy is shown again.
IEnumerator mbChaseEnemy023::ActionWarp(int32_t warpMax) {
    cChaseEnemy023* e = Enemy();
    if (e == nullptr)
        co_return;
    // Read before the first vanishing, so that each return can give back the full reach.
    const float wallLimit = e->m_WallAttackLimit;
    FindHipsColliders(m_scaleObj);
    for (int32_t i = 0; i < warpMax; ++i) {
        Dissapear();
        e->SetWarpIn(true);
        co_yield StartCoroutine(Wait(ATK01_WARP_IN_TIME, eStopTest::After));
        if (m_Stopped)
            co_return;
        const float x2 = WarpX(m_X, TavroEngine::Random::Range(0.5f, 2.0f));
        const float z2 = TavroEngine::Random::Range(ATK01_POS_Z2, ATK01_POS_Z1);
        if (e->get_Move2D() != nullptr)
            e->get_Move2D()->SetTargetEnemy(x2, z2, 10.0f, 10.0f);
        co_yield StartCoroutine(Wait(ATK01_WARP_OFF_TIME, eStopTest::After));
        if (m_Stopped)
            co_return;
        co_yield StartCoroutine(ActionWarpOut());
        // ActionWarpOut reports to a different flag, so the stop is tested here directly and
        // passed on through m_Stopped.
        if (checkStopEnemyUpdate()) {
            m_Stopped = true;
            co_return;
        }
        e->SetVisibleLockOn(true);
        e->SetCollision2D(true);
        e->m_WallAttackLimit = wallLimit;
        SetColliders(true);
        e->SetWarpIn(false);
        // After the last return there is no pause, and the cast can follow at once.
        if (i == warpMax - 1)
            co_return;
        co_yield StartCoroutine(Wait(ATK01_WARP_ON_TIME, eStopTest::Before));
        if (m_Stopped)
            co_return;
    }
}

// Starts the casting motion, waits, shows the casting effect and waits again. It takes the wall
// reach away but does not give it back; Attack does that after the bullet is made.
IEnumerator mbChaseEnemy023::ActionCantillateMagic(float waitTime2, float waitTime3) {
    if (m_Enemy != nullptr)
        m_Enemy->m_WallAttackLimit = 0;
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK2);
    co_yield StartCoroutine(Wait(waitTime2, eStopTest::Before));
    if (m_Stopped)
        co_return;
    Spawn(m_Aria_00Org);
    co_yield StartCoroutine(Wait(waitTime3, eStopTest::Before));
    if (m_Stopped)
        co_return;
    StopAudio(SE_MAGIC_CAST);
}

void mbChaseEnemy023::createFireEffect() {
    if (m_MakeMap == nullptr)
        return;
    const Ref<Bullets::cChaseBulletE0233> fire = MakeRef<Bullets::cChaseBulletE0233>(m_MakeMap->gameObject());
    fire->BULLET_SCALE = ATK01_BULLET_SCALE;
    fire->BULLET_SPEED = ATK01_BULLET_SPEED;
    // The second bullet is made only if the first could be entered, and takes the same place and
    // scale.
    if (fire->EntryDirect(m_MakeMap->transform(), m_X, ATK01_BULLET_Y, m_Z) == nullptr)
        return;
    m_MakeMap->AddBullets(fire);
    const Ref<Bullets::cChaseBulletE0234> hit = MakeRef<Bullets::cChaseBulletE0234>(m_MakeMap->gameObject());
    hit->BULLET_SCALE = ATK01_BULLET_SCALE;
    if (hit->EntryDirect(m_MakeMap->transform(), m_X, ATK01_BULLET_Y, m_Z) != nullptr)
        m_MakeMap->AddBullets(hit);
}

void mbChaseEnemy023::createHoarvelEffect() {
    if (m_MakeMap == nullptr)
        return;
    // Kept in a member, unlike the fire, so that Update can end it while it is still running.
    m_hoarvelBullet = MakeRef<Bullets::cChaseBulletE0236>(m_MakeMap->gameObject());
    m_hoarvelBullet->m_Angle = m_firstDeg;
    m_hoarvelBullet->m_ParentObj = gameObject();
    m_hoarvelBullet->BULLET_SPEED = ATK02_BULLET_SPEED;
    m_hoarvelBullet->BULLET_SCALE = ATK02_BULLET_SCALE;
    // Entered at the player's position on the course and not at the caster's. If that fails the
    // member is cleared, so later stops do not act on ice that never appeared.
    if (m_hoarvelBullet->EntryDirect(m_MakeMap->transform(), m_MakeMap->GetPlayerX(), ATK02_BULLET_Y,
                                     m_MakeMap->GetPlayerZ()) == nullptr)
        m_hoarvelBullet = nullptr;
    else
        m_MakeMap->AddBullets(m_hoarvelBullet);
}

IEnumerator mbChaseEnemy023::ActionAttack1() {
    co_yield StartCoroutine(Attack(false));
}

IEnumerator mbChaseEnemy023::ActionAttack2() {
    co_yield StartCoroutine(Attack(true));
}

IEnumerator mbChaseEnemy023::Attack(bool ice) {
    cChaseEnemy023* e = Enemy();
    if (e == nullptr)
        co_return;
    // Saved before the cast sets the limit to zero, and put back after the shot.
    const float wallLimit = e->m_WallAttackLimit;
    e->m_Type = ice ? cChaseEnemy::eAIType::AI_PATTERN2 : cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (checkStopEnemyUpdate())
        co_return;
    co_yield nullptr;
    // Started without waiting, so the appearance plays while the first wait is already counting.
    StartCoroutine(ActionWarpOut());
    if (!ice && checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(Wait(ice ? ATK02_WAIT1 : ATK01_WAIT1, eStopTest::Before));
    if (m_Stopped)
        co_return;
    co_yield StartCoroutine(ActionWarp(int32_t(ice ? ATK02_WARP_NUM : ATK01_WARP_NUM)));
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(ActionCantillateMagic(ice ? ATK02_WAIT2 : ATK01_WAIT2, ice ? ATK02_WAIT3 : ATK01_WAIT3));
    if (checkStopEnemyUpdate())
        co_return;
    if (ice) {
        PlayAudio(SE_MAKE_ICE, nullptr);
        createHoarvelEffect();
    } else {
        PlayAudio(SE_FIRE, nullptr);
        createFireEffect();
    }
    e->m_WallAttackLimit = wallLimit;
    co_yield StartCoroutine(Wait(ice ? ATK02_WAIT4 : ATK01_WAIT4, eStopTest::Before));
    if (m_Stopped) {
        // The ice no longer calls back into a behaviour that has stopped.
        if (ice && m_hoarvelBullet != nullptr)
            m_hoarvelBullet->m_ParentObj = nullptr;
        co_return;
    }
    co_yield StartCoroutine(Wait(ice ? ATK02_WAIT5 : ATK01_WAIT5, eStopTest::Before));
    if (m_Stopped)
        co_return;
    Dissapear();
    // The stop is tested only after this whole wait; if it came, the logic object is not told to
    // end from here.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ice ? ATK02_WAIT6 : ATK01_WAIT6);
    if (checkStopEnemyUpdate())
        co_return;
    // Fetched again, because the logic object may have gone during the waits.
    if (cChaseEnemy023* still = Enemy(); still != nullptr)
        still->SetEai(cChaseEnemy023::EAI_KILL);
}

// The logic object and the falling ice are run-time script objects, never part of a prefab.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy023, "", "Tovrin1.dll") {
    using C = mbChaseEnemy023;
    klass
        .Fields<&C::SE_APPEAR, &C::SE_RUN_LOOP, &C::SE_MAGIC_CAST, &C::SE_WARP, &C::SE_WARP_OUT, &C::SE_FIRE,
                &C::SE_FIRE_HIT, &C::SE_CRY, &C::SE_SCREAM, &C::SE_MAKE_ICE, &C::SE_FALL_ICE, &C::SE_CRASH_ICE,
                &C::SE_SWORD_HIT, &C::STATE_DEATH, &C::STATE_DAMAGE, &C::STATE_ATTACK2, &C::STATE_APPEAR,
                &C::STATE_DISAPPEAR, &C::STATE_INFO_RUN, &C::LOCKON_POS_Z, &C::WALL_ATTACK_RADIUS,
                &C::WALL_ATTACK_LIMIT, &C::ATK01_SCALE, &C::ATK01_POS_Z1, &C::ATK01_POS_Z2, &C::ATK01_POS_ZE,
                &C::ATK01_WAIT1, &C::ATK01_WARP_NUM, &C::ATK01_BULLET_SPEED, &C::ATK01_BULLET_SCALE, &C::ATK01_BULLET_Y,
                &C::ATK01_WARP_IN_TIME, &C::ATK01_WARP_OFF_TIME, &C::ATK01_WARP_OUT_TIME, &C::ATK01_WARP_ON_TIME,
                &C::ATK01_WAIT2, &C::ATK01_WAIT3, &C::ATK01_WAIT4, &C::ATK01_WAIT5, &C::ATK01_WAIT6, &C::ATK02_SCALE,
                &C::ATK02_POS_Z1, &C::ATK02_POS_Z2, &C::ATK02_POS_ZE, &C::ATK02_WAIT1, &C::ATK02_WARP_NUM,
                &C::ATK02_BULLET_SPEED, &C::ATK02_BULLET_SCALE, &C::ATK02_BULLET_Y, &C::ATK02_WAIT2, &C::ATK02_WAIT3,
                &C::ATK02_WAIT4, &C::ATK02_WAIT5, &C::ATK02_WAIT6>()
        .Field<&C::m_hoarvelBullet>(kFieldPublic | kFieldNotSerialized)
        .Fields<&C::POS_Z_LIMIT, &C::m_MakeMap, &C::m_ScaleX, &C::m_ScaleZ, &C::m_X, &C::m_Y, &C::m_Z, &C::m_SeBody,
                &C::m_Anim>()
        .Field<&C::m_Enemy>(kFieldPublic | kFieldNotSerialized)
        .Fields<&C::m_scaleObj, &C::m_Colliders, &C::m_enemyDeaded, &C::m_firstDeg, &C::m_memoryFirstDeg,
                &C::m_LastYDeg>();
    // Registered by name next to the fields; the string stands apart from the member's own name
    // and does not follow a rename.
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
