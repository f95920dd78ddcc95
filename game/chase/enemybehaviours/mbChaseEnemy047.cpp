/*
 * Starts the enemy's run and cast, answers hits and death, and drops the ice block of its spell.
 * Start launches the attack and then the appearance, while the rush and cast steps come from the
 * shared template instantiated below. A cast ends in createHoarvelEffect, which hands the block to
 * the map and keeps a reference in m_hoarvelBullet. ActionDead uses that reference to cut the
 * block loose before the enemy is killed.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy047.h"

#include "game/chase/bullet/cChaseBulletIceCaster.h"
#include "game/chase/enemy/types/cChaseEnemy047.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRushCasterImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

using Tovrin1::Chase::cChaseEnemy047;

template class mbChaseEnemyRushCasterOf<mbChaseEnemy047, cChaseEnemy047,
                                        mbChaseEnemyLinkedOf<mbChaseEnemy047, cChaseEnemy047>>;

// Defined here because the header only forward-declares cChaseBulletE0471, and releasing
// m_hoarvelBullet can need the complete type.
mbChaseEnemy047::~mbChaseEnemy047() = default;

mbChaseEnemy047::mbChaseEnemy047() {
    BODY_ROOT = u"en_011_003_body";
}

void mbChaseEnemy047::Start() {
    StartAttack();
    // Without its sound prefab the enemy still takes its animator and appears.
    start(m_SeObjOrg);
    StartCoroutine(StartAction());
}

// Only an enemy in its run state takes the damage motion; in another state it just cries, so a
// cast is not broken by the motion. Without an animator there is neither motion nor cry.
void mbChaseEnemy047::Damage() {
    if (m_Anim == nullptr)
        return;
    if (m_Anim->GetCurrentAnimatorStateInfo(0).IsName(SINFO_RUN))
        SetAnimationParameter(STATE_DAMAGE, true);
    else
        PlayAudio(SE_CRY, nullptr);
}

float mbChaseEnemy047::get_Collision2DX() const {
    // The body lives in scaled units, so the place is multiplied on the way in and divided on the
    // way out. With m_X = 2 and m_ScaleX = 1.5 the call gets 3.0, and a body at x = 3.0 reads back
    // as 2. The scale must not be zero.
    return EnemyBodyPos(m_Enemy.Get(), m_X * m_ScaleX, m_Z * m_ScaleZ).x / m_ScaleX;
}

float mbChaseEnemy047::get_Collision2DZ() const {
    // Course depth is the y axis of the 2D body, hence .y with the Z scale.
    return EnemyBodyPos(m_Enemy.Get(), m_X * m_ScaleX, m_Z * m_ScaleZ).y / m_ScaleZ;
}

void mbChaseEnemy047::ResetCollision2D() {
    ResetEnemyBody(m_Enemy.Get(), m_X * m_ScaleX, m_Z * m_ScaleZ);
}

IEnumerator mbChaseEnemy047::CheckWallAttack() {
    while (m_Enemy != nullptr && m_Enemy->m_WallAttacked)
        co_yield nullptr;
    co_yield nullptr;
}

IEnumerator mbChaseEnemy047::DamageAction() {
    co_yield nullptr;
    StopAudio(SE_RUN_LOOP);
    SetAnimationParameter(STATE_DAMAGE, true);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.5f);
    PlayAudio(SE_RUN_LOOP, nullptr);
}

IEnumerator mbChaseEnemy047::ActionDead() {
    if (m_deadedEnemy)
        co_return;
    // The block in the air no longer reports to this behaviour.
    if (m_hoarvelBullet != nullptr)
        m_hoarvelBullet->m_ParentObj = nullptr;
    co_yield StartCoroutine(actionDeadCoroutine(m_Enemy));
    // Enemy() is asked again after the wait, since the death coroutine spans frames.
    if (cChaseEnemy047* e = Enemy(); e != nullptr)
        e->SetEai(cChaseEnemy047::EAI_KILL);
}

void mbChaseEnemy047::createHoarvelEffect() {
    using Tovrin1::Chase::cChaseBulletE0471;
    if (m_MakeMap == nullptr)
        return;
    m_hoarvelBullet = MakeRef<cChaseBulletE0471>(m_MakeMap->gameObject());
    m_hoarvelBullet->m_Angle = m_firstDeg;
    m_hoarvelBullet->m_ParentObj = gameObject();
    m_hoarvelBullet->BULLET_SPEED = get_ATK02_BULLET_SPD();
    m_hoarvelBullet->BULLET_SCALE = get_ATK02_BULLET_SCALE();
    m_hoarvelBullet->FALL_TIME = m_ATK02_BULLET_WAIT;
    // The block is aimed at the player's place at this moment and is not re-aimed here. If no
    // object results, the reference is dropped, so neither the map nor ActionDead deals with a
    // block that never appeared.
    if (m_hoarvelBullet->EntryDirect(m_MakeMap->transform(), m_MakeMap->GetPlayerX(), ATK02_BULLET_Y,
                                     m_MakeMap->GetPlayerZ()) == nullptr) {
        m_hoarvelBullet = nullptr;
        return;
    }
    m_MakeMap->AddBullets(m_hoarvelBullet);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy047, "", "Tovrin1.dll") {
    using C = mbChaseEnemy047;
    klass.Fields<&C::BODY_ROOT, &C::SIGNAL_POSY, &C::SE_APPEAR, &C::SE_RUN_LOOP, &C::SE_MAGIC_CAST, &C::SE_FALL_ICE,
                 &C::SE_CRASH_ICE, &C::SE_CRY, &C::SE_SWORD_HIT, &C::SINFO_RUN, &C::STATE_DEATH, &C::STATE_ATTACK1,
                 &C::STATE_DIRECTION, &C::LOCKON_POS_Z, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT,
                 &C::ATK01_ROT_SCALE, &C::ATK01_WAIT2, &C::ATK01_EF1_TIME, &C::ATK01_EF_TIME, &C::ATK01_EF_LIFE,
                 &C::ATK01_MOTION_SPD, &C::ATK01_POS_ZE, &C::ATK01_DECELERATION, &C::ATK01_WALL_LIMIT,
                 &C::ATK01_TIME_SCALE1, &C::ATK01_TIME_SCALE2, &C::ATK02_WAIT1, &C::ATK02_WAIT2A, &C::ATK02_DIR_WAIT1,
                 &C::ATK02_DIR_WAIT2, &C::ATK02_FRONT_DEGREE, &C::ATK02_BULLET_Y, &C::SE_VOLUME_WALL_HIT,
                 &C::POS_Z_LIMIT, &C::m_Side>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    RegisterRushCasterTuning(klass).Method("get_ATK02_BULLET_WAIT", &C::get_ATK02_BULLET_WAIT).Method("set_ATK02_BULLET_WAIT", &C::set_ATK02_BULLET_WAIT);
    klass.Fields<&C::m_RunSe>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
