/*
 * Registers the two rider behaviours, 024 and 025, with the script runtime by handing it pointers
 * to their instance fields; no game logic runs here. Each macro expands to a comma-separated run
 * of member pointers of the class given as C, so one list serves both types wherever their stored
 * orders agree, and the stretches between the macros spell out what differs. Moving a field within
 * a list, or a macro within a registration, changes that type's stored order. A field that needs
 * flags of its own breaks the list and gets a separate call.
 */
#include "game/chase/enemybehaviours/mbChaseEnemyRiders.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/script/api/Collider.h"
#include "game/chase/bullet/cChaseBulletCaster.h"
#include "game/chase/enemy/mbChaseFlock.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

// The groups that types 024 and 025 share, each in the stored order.
#define TAVRO_RIDER_STATE_NAMES(C)                                                                                     \
    &C::STATE_DIR, &C::STATE_SPEED, &C::STATE_ENABLE_JUMP, &C::STATE_ENABLE_JUMP2, &C::STATE_ENABLE_SLIDE,             \
        &C::STATE_ATTACK01, &C::STATE_ATTACK02, &C::STATE_ATTACK03, &C::STATE_ATTACK04, &C::STATE_DAMAGE_L,            \
        &C::STATE_DAMAGE_R, &C::STATE_DEATH_L, &C::STATE_DEATH_R, &C::STATE_ATTACK07_R, &C::STATE_ATTACK07_L,          \
        &C::STATE_TARGET_INSITE
// Attacks 3 to 5 form one unbroken run in the stored order of both types, which is what lets them
// share a list. The members belong to the base template, so each class brings its own defaults:
// ATK3_FLOCK_ID starts as 2400 + 3 = 2403 in 024 and 2500 + 3 = 2503 in 025. A name added here
// must exist in both classes, or one of the registrations stops compiling.
#define TAVRO_RIDER_ATK345(C)                                                                                          \
    &C::ATK3_POS_Z1, &C::ATK3_POS_Z2, &C::ATK3_DECELERATION, &C::ATK3_MOVE_TIME1, &C::ATK3_ATTACK_TIME1,               \
        &C::ATK3_ATTACK_TIME2, &C::ATK3_ATTACK_TIME3, &C::ATK3_BACK_TIME, &C::ATK3_DEAD_TIME, &C::ATK3_TIME_SCALE,     \
        &C::ATK3_MOVE_TIME2, &C::ATK3_MOVE_SPEEDX, &C::ATK3_MOVE_ACCELX, &C::ATK3_MOVE_SPEEDZ, &C::ATK3_MOVE_ACCELZ,   \
        &C::ATK3_DISTANCE_MAX, &C::ATK3_ROT_SPEED, &C::ATK3_TARGET_POS_Z1, &C::ATK3_TARGET_POS_Z2,                     \
        &C::ATK3_TARGET_POS_Z3, &C::ATK3_TARGET_POS_ZC, &C::ATK3_FLOCK_ID, &C::ATK3_FLOCK_SEPARATION,                  \
        &C::ATK3_FLOCK_ALIGNMENT, &C::ATK3_FLOCK_COHESION, &C::ATK4_POS_Z1, &C::ATK4_POS_ZOFF, &C::ATK4_POS_Z2,        \
        &C::ATK4_POS_ZA, &C::ATK4_MOVE_SPEEDX, &C::ATK4_MOVE_ACCELX, &C::ATK4_MOVE_SPEEDZ, &C::ATK4_MOVE_ACCELZ,       \
        &C::ATK4_ROT_SPEED, &C::ATK4_MOVE_TIME, &C::ATK4_BACK_TIME, &C::ATK4_JUDGE_TIME, &C::ATK4_ATTACK_TIME,         \
        &C::ATK4_ACT_TIME, &C::ATK4_FIRE_EF_TIME, &C::ATK4_FIRE_SE_TIME, &C::ATK4_FIRE_POS_X, &C::ATK4_FIRE_POS_Y,     \
        &C::ATK4_FIRE_POS_Z, &C::ATK4_FIRE_TOP_Y, &C::ATK4_TARGET_POS_Y, &C::ATK4_TARGET_POS_Z,                        \
        &C::ATK4_THROWING_TIME, &C::ATK4_FLOCK_ID, &C::ATK4_FLOCK_SEPARATION, &C::ATK4_FLOCK_ALIGNMENT,                \
        &C::ATK4_FLOCK_COHESION, &C::ATK5_MOVE_SPEED1, &C::ATK5_MOVE_SPEED_X, &C::ATK5_MOVE_SPEED_Z,                   \
        &C::ATK5_FIRE_TIME, &C::ATK5_FIRE_DISTANCE, &C::ATK5_FIRE_ANGLE, &C::ATK5_AIM_TIME, &C::ATK5_ONE_TIME,         \
        &C::ATK5_ONE_TIME2, &C::ATK5_MOVE_SPEED2, &C::ATK5_POS_Z2, &C::ATK5_DECELERATION
// This group stops right before m_Enemy, which is registered with flags of its own and so cannot
// sit inside a plain list.
#define TAVRO_RIDER_REFERENCES(C)                                                                                      \
    &C::m_MakeMap, &C::m_BikeObject, &C::m_HumanObject, &C::m_Flock, &C::m_ScaleX, &C::m_ScaleZ, &C::m_X, &C::m_Y,     \
        &C::m_Z, &C::m_SeBody
// Follows m_Enemy in both types and ends where 025 places m_BarrierAttackObj; joining it to the
// next group would leave no room for that field.
#define TAVRO_RIDER_ANIMS(C) &C::m_Anims, &C::m_Lockon, &C::m_BikeAS
// The closing group of both registrations, kept apart from the animator group for the sake of
// 025's extra field.
#define TAVRO_RIDER_STATE(C)                                                                                           \
    &C::m_AttackRangeObj, &C::m_Freezed, &C::m_direction, &C::m_target, &C::m_RelPlayerX, &C::m_RangeZ

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy024, "", "Tovrin1.dll") {
    using C = mbChaseEnemy024;
    // The chain is cut at ATK2_ACT_TIME because in 024 that value is run-time state and is
    // registered private; the list then resumes with ATK2_FIRE_NUM. The separate call keeps the
    // field at its place in the order.
    klass
        .Fields<&C::FRONT_TIRE, &C::REAR_TIRE, &C::BIKE_BODY_NAME, &C::SE_ENGINE_LOOP, &C::SE_EXPLOSION_GRENADE,
                &C::SE_LASER_LOOP, &C::SE_SWORD_HIT, TAVRO_RIDER_STATE_NAMES(C), &C::WALL_ATTACK_RADIUS,
                &C::WALL_ATTACK_LIMIT, &C::JUMP_IN_X1, &C::JUMP_IN_X2, &C::JUMP_IN_Z1, &C::JUMP_IN_Z2,
                &C::JUMP_IN_WAIT1, &C::JUMP_IN_WAIT2, &C::MOVE_IN_WAIT, &C::DEAD_SPEED, &C::ATK1_POS_X1,
                &C::ATK1_POS_Z1, &C::ATK1_POS_ZOFF, &C::ATK1_POS_X2, &C::ATK1_POS_Z2, &C::ATK1_SPEED_Z,
                &C::ATK1_ACT_FIRE_TIME, &C::ATK1_FIRE_TIME, &C::ATK1_JUMP_IN_WAIT2, &C::ATK1_BULLET_SPEED,
                &C::ATK1_DECELERATION, &C::ATK2_POS_X1, &C::ATK2_POS_Z1, &C::ATK2_POS_ZOFF, &C::ATK2_POS_X2,
                &C::ATK2_POS_Z2, &C::ATK2_SPEED_Z, &C::ATK2_MOVE_TIME, &C::ATK2_FIRE_INTERVAL, &C::ATK2_ACT_FIRE_TIME>()
        .Field<&C::ATK2_ACT_TIME>(kFieldPrivate)
        .Fields<&C::ATK2_FIRE_NUM, &C::ATK2_FIRE_SE_TIME, &C::ATK2_FIRE_POS_X, &C::ATK2_FIRE_POS_Y, &C::ATK2_FIRE_POS_Z,
                &C::ATK2_FIRE_TOP_Y, &C::ATK2_TARGET_POS_Y, &C::ATK2_TARGET_POS_Z, &C::ATK2_REFLECT_POS_Y,
                &C::ATK2_REFLECT_POS_Z, &C::ATK2_THROWING_TIME1, &C::ATK2_THROWING_TIME2, &C::ATK2_JUMP,
                &C::ATK2_DECELERATION, TAVRO_RIDER_ATK345(C), TAVRO_RIDER_REFERENCES(C)>()
        .Field<&C::m_Enemy>(kFieldPublic | kFieldNotSerialized)
        .Fields<TAVRO_RIDER_ANIMS(C), TAVRO_RIDER_STATE(C)>();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy025, "", "Tovrin1.dll") {
    using C = mbChaseEnemy025;
    // Here ATK2_ACT_TIME is an ordinary tuning value and stays in the plain list, unlike in 024.
    // The live barrier object is registered private, between the animator group and the closing
    // state group.
    klass
        .Fields<&C::FRONT_TIRE, &C::REAR_TIRE, &C::BIKE_BODY_NAME, &C::SE_ENGINE_LOOP, &C::SE_EXPLOSION_GRENADE,
                &C::SE_LANDING, &C::SE_LASER_LOOP, &C::SE_SHIELD_LOOP, &C::SE_SWORD_HIT, TAVRO_RIDER_STATE_NAMES(C),
                &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::JUMP_IN_WAIT1, &C::JUMP_IN_WAIT2, &C::MOVE_IN_WAIT,
                &C::DEAD_SPEED, &C::ATK1_ARIA_SHIELD_WAIT, &C::ATK1_BLOW_WAIT, &C::ATK1_BLOW_SPEED2,
                &C::ATK1_BLOW_RANGE_X, &C::ATK1_BLOW_RANGE_Z, &C::ATK1_FADE_WAIT, &C::ATK1_DECELERATION,
                &C::ATK1_POS_ZOFF, &C::ATK1_POS_Z2, &C::ATK2_POS_Z1, &C::ATK2_POS_ZOFF, &C::ATK2_POS_Z2,
                &C::ATK2_SPEED_Z, &C::ATK2_MOVE_TIME, &C::ATK2_ACT_TIME, &C::ATK2_FIRE_EF_TIME, &C::ATK2_FIRE_SE_TIME,
                &C::ATK2_FIRE_POS_X, &C::ATK2_FIRE_POS_Y, &C::ATK2_FIRE_POS_Z, &C::ATK2_FIRE_TOP_Y,
                &C::ATK2_TARGET_POS_Y, &C::ATK2_TARGET_POS_Z, &C::ATK2_REFLECT_POS_Y, &C::ATK2_REFLECT_POS_Z,
                &C::ATK2_THROWING_TIME1, &C::ATK2_THROWING_TIME2, &C::ATK2_DECELERATION, TAVRO_RIDER_ATK345(C),
                TAVRO_RIDER_REFERENCES(C)>()
        .Field<&C::m_Enemy>(kFieldPublic | kFieldNotSerialized)
        .Fields<TAVRO_RIDER_ANIMS(C)>()
        .Field<&C::m_BarrierAttackObj>(kFieldPrivate)
        .Fields<TAVRO_RIDER_STATE(C)>();
    // StopAudio is declared by 025 alone, so 024 has no matching line; it forwards to the common
    // stop helper with m_SeBody as the sounding object.
    klass.Method<&C::StopAudio>();
}
