/*
 * Holds four plain blocks of animator names and tuning numbers, each with a macro that lists the
 * same fields as member pointers. A behaviour inherits one block and passes its own class name to
 * the macro when it registers its fields, so a value stored on the prefab replaces the initialiser
 * written here. Block and macro are matched by hand only: a field added, removed or moved in one
 * needs the same change at the same place in the other. The blocks have no common base, so equal
 * names in two of them are separate fields.
 */
#pragma once

// The animator names and tuning values that enemy types read from the behaviour on their prefab, one plain block
// per field layout that several types share (no script class of their own: each behaviour class derives from one
// and lists its fields with the block's macro, in the stored order). Defaults are the values a prefab that stores
// nothing gives its logic object.

#include "platform/runtime/String.h"

// Types 005 and 006 (the drills).
struct ChaseEnemyDrillValues {
    // Case and suffix are part of a name: this entry is "Death" here, "Death_Normal" for the
    // runners and "death" for the bombs, so a default copied from another block names something
    // else.
    System::String STATE_DEATH = u"Death";
    System::String STATE_DIRECTION = u"Direction";
    // Where a behaviour uses the shared damage code, this is an animator parameter and not a
    // state, in spite of its prefix: DamageAction sets it as a bool, DamageTriggerOrCry as a
    // trigger.
    System::String STATE_DAMAGE = u"damage";
    System::String STATE_ATTACK1 = u"Attack";
    System::String STATE_ATTACK2 = u"Attack2";
    System::String STATE_ATTACK2_DIRECTION = u"Attack2_Direction";
    // This field and WALL_ATTACK_LIMIT stand in all four blocks with the same defaults, 0.3 and 5.
    // A new default for every type takes four edits, and a prefab that stores its own value still
    // keeps it.
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float ATK01_DECELERATION = 10.0f;
    float ATK02_DECELERATION = 10.0f;
    // The name varies by block: LOCKON_ZPOS here and for the runners (18 in both), LOCKON_POS_Z
    // for the bombs and LOCKOFF_POS_Z for the spinners (15 in both). A template over the blocks
    // cannot read it under one name.
    float LOCKON_ZPOS = 18.0f;
    float DEAD_Y0 = -0.8f;
    float DEAD_Y = -1.3f;
    float AFTER_SHELLING_WAIT = 1.5f;
    // Equal defaults do not make the two positions one setting; a prefab can store them apart. The
    // two speeds below differ in sign, 1.8 and -0.5, so the sign must be stored with the value.
    float DRILL_ATTACK_MOVE_POS1 = 20.0f;
    float DRILL_ATTACK_MOVE_POS2 = 20.0f;
    float DRILL_ATTACK_MOVE_SPEED1 = 1.8f;
    float DRILL_ATTACK_MOVE_SPEED2 = -0.5f;
    float DRILL_ATTACK_WAIT_TIME = 1.7f;
    // Each height is followed by its speed: 1.0 with 0.1, then -2.0 with 0.4. Here only the
    // heights carry a sign.
    float DRILL_ATTACK_Y1 = 1.0f;
    float DRILL_ATTACK_SPEED_Y1 = 0.1f;
    float DRILL_ATTACK_Y2 = -2.0f;
    float DRILL_ATTACK_SPEED_Y2 = 0.4f;
    float DRILL_ATTACK_SPEED_X = 10.0f;
    float DRILL_ATTACK_ANGLE_SCALE = 2.0f;
    float ATTACK_BOMB_WAIT = 0.15f;
    float LANE_X_SIZE = 3.0f;
    float MOVE_X_SPEED = 0.8f;
};

// Types 007, 008 (with their sounds) and 010 (the runners).
struct ChaseEnemyRunnerValues {
    System::String STATE_DEATH = u"Death_Normal";
    System::String STATE_DAMAGE = u"damage";
    System::String STATE_ATTACK_BACK = u"Attack_BackJump";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float LOCKON_ZPOS = 18.0f;
    float ATK01_DECELERATION = 10.0f;
    // Three speeds, 0.3, 0.3 and 0.2, but a single Z value: there is no ATTACK_A_Z2 or ATTACK_A_Z3
    // to go with the other two.
    float ATTACK_A_SPEED_Z1 = 0.3f;
    float ATTACK_A_SPEED_Z2 = 0.3f;
    float ATTACK_A_SPEED_Z3 = 0.2f;
    float ATTACK_A_Z1 = 27.0f;
    float ATTACK_D_APPEAR_WAIT = 1.0f;
    float ATTACK_D_SPEED_X = 1.5f;
    float ATTACK_D_SPEED_Z = 0.3f;
    float ATTACK_D_APPEAR_POS = 40.0f;
    float ATTACK_D_POS_Z = 60.0f;
    // A field of its own, by default twice ATTACK_D_ATTACK_WAIT (3.0 against 1.5); changing one
    // leaves the other as it is.
    float ATTACK_D_ATTACK_WAIT0 = 3.0f;
    float ATTACK_D_ATTACK_WAIT = 1.5f;
    float ATTACK_D_ATTACK_SPEED = 0.1f;
    float ATTACK_D_ATTACK_WALL = 2.7f;
    float ATTACK_D_ROLL_TIME1 = 0.25f;
    float ATTACK_D_ROLL_TIME2 = 0.25f;
    float DEAD_ALPHA_SPEED = 0.1f;
    // The bombs and spinners have the same -10 as their last field; here ATTACK_E_APPEAR_POS still
    // follows, and the macro keeps that order.
    float POS_Z_LIMIT = -10.0f;
    float ATTACK_E_APPEAR_POS = 30.0f;
};

// Types 014 (with its sounds), 015 and 016 (the bombs).
struct ChaseEnemyBombValues {
    System::String STATE_DEATH = u"death";
    System::String STATE_DAMAGE = u"damage";
    // The state names run from 001 to 004, while the tuning groups below are ATK01, ATK02, ATK03
    // and ATK05. Code must not build one number from the other.
    System::String STATE_ATTACK001 = u"attack001";
    System::String STATE_ATTACK002 = u"attack002";
    System::String STATE_ATTACK003 = u"attack003";
    System::String STATE_ATTACK004 = u"attack004";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float LOCKON_POS_Z = 15.0f;
    // The numbers in the names do not sort the values: Z0, Z1 and Z2 are 50, 23 and 27, and ZE is
    // -5.
    float ATK01_POS_Z0 = 50.0f;
    float ATK01_POS_Z1 = 23.0f;
    float ATK01_POS_Z2 = 27.0f;
    float ATK01_POS_Y = 0.1f;
    float ATK01_POS_ZE = -5.0f;
    float ATK01_MOVE_SPD1T = 2.0f;
    float ATK01_MOVE_SPD1X = 0.2f;
    float ATK01_MOVE_SPD1Y = -0.2f;
    float ATK01_MOVE_SPD2 = -0.33f;
    float ATK01_MOVE_SPD3 = -2.5f;
    float ATK01_WAIT = 4.0f;
    float ATK01_BOMB_TIME = 1.4f;
    float ATK01_DECELERATION = 50.0f;
    float ATK02_POS_Y = 0.1f;
    float ATK02_POS_Z0 = 50.0f;
    float ATK02_POS_Z1 = 39.0f;
    float ATK02_POS_ZE = -1.0f;
    // SPD2 stands before SPD1X and SPD1Y, unlike in the ATK01 fields. That is the stored order and
    // the macro repeats it, so do not sort these by name.
    float ATK02_MOVE_SPD2 = -0.2f;
    float ATK02_MOVE_SPD1X = 0.2f;
    float ATK02_MOVE_SPD1Y = -0.2f;
    float ATK02_FIRE_TIME = 1.0f;
    float ATK02_DECELERATION = 50.0f;
    float ATK03_POS_Z0 = 40.0f;
    float ATK03_POS_Z1 = 20.0f;
    // By their numbers the scales pair with the y values below: 8 with 0.5 and 24 with -1.0.
    // Nothing links them, so a changed scale leaves its y as it was.
    float ATK03_SCALE_1 = 8.0f;
    float ATK03_SCALE_2 = 24.0f;
    float ATK03_SCALE_POSY1 = 0.5f;
    float ATK03_SCALE_POSY2 = -1.0f;
    float ATK03_OFFSET_X = 0.5f;
    float ATK03_OFFSET_ROOM = 0.3f;
    float ATK03_MOVE_SPD_X = 0.8f;
    float ATK03_MOVE_SPD_Z1 = 1.0f;
    float ATK03_MOVE_SPD_Z2 = 0.2f;
    float ATK03_YOKOKU_TIME = 1.4f;
    float ATK03_DECELERATION = 20.0f;
    float ATK05_POS_Z0 = 5.0f;
    // Four independent times, 1.0 twice and then 1.5 twice; equal defaults are no link between
    // them.
    float ATK05_EF_TIME = 1.0f;
    float ATK05_SE_TIME = 1.0f;
    float ATK05_BOMB_TIME = 1.5f;
    float ATK05_KILL_TIME = 1.5f;
    float ATK05_DECELERATION = 20.0f;
    float DEAD_MOVE_SPD = -0.4f;
    float POS_Z_LIMIT = -10.0f;
};

// Types 018 and 019 (the spinners). Strings and floats interleave; the right-hand turn ends carry " 0" after the
// left-hand name.
struct ChaseEnemySpinValues {
    // Death, damage and both attacks have a right and a left name. There is no plain STATE_DAMAGE,
    // so a behaviour that uses DamageAction or DamageTriggerOrCry has to declare one itself.
    System::String STATE_DEATH_RIGHT = u"death_right";
    System::String STATE_DEATH_LEFT = u"death_left";
    System::String STATE_DAMAGE_RIGHT = u"damage_right";
    System::String STATE_DAMAGE_LEFT = u"damage_left";
    System::String STATE_ATTACK001_RIGHT = u"attack001_right";
    System::String STATE_ATTACK001_LEFT = u"attack001_left";
    System::String STATE_ATTACK002_RIGHT = u"attack002_right";
    System::String STATE_ATTACK002_LEFT = u"attack002_left";
    System::String STATE_RIGHT_ROTATION = u"right_rotation";
    // The switch name is the rotation's name plus "_switch", but it is a separate string: renaming
    // one does not rename the other.
    System::String STATE_RIGHT_ROTATION_SW = u"right_rotation_switch";
    System::String STATE_LEFT_ROTATION = u"left_rotation";
    System::String STATE_LEFT_ROTATION_SW = u"left_rotation_switch";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float LOCKOFF_POS_Z = 15.0f;
    float ATK01_POS_Z0 = -5.0f;
    float ATK01_POS_ZA = 20.0f;
    float ATK01_POS_Z1 = 30.0f;
    float ATK01_POS_Y = 0.1f;
    float ATK01_POS_ZE = 10.0f;
    float ATK01_MOVE_SPD1 = 1.0f;
    float ATK01_MOVE_SPD2 = 0.6f;
    float ATK01_MOVE_SPD3 = -1.0f;
    // Left comes before right here, the reverse of the STATE_ pairs above. The two strings differ
    // only in the ending " 0", so trimming it would make both turns match the left one.
    System::String ATK01_TURN_L_END = u"attack001_00";
    System::String ATK01_TURN_R_END = u"attack001_00 0";
    float ATK01_WAIT2 = 2.0f;
    float ATK01_DECELERATION = 10.0f;
    // Deceleration precedes the wait here, while ATK01 has the wait first. Both are floats, so
    // swapping them in the macro would still compile.
    float ATK02_DECELERATION = 10.0f;
    float ATK02_WAIT2 = 2.2f;
    float ATK02_POS_Y = 0.1f;
    float ATK02_POS_Z0 = -5.0f;
    float ATK02_POS_ZA = 20.0f;
    // Apart from the wait (2.2 against 2.0), this is the only number whose default differs from
    // ATK01's: 40 against 30.
    float ATK02_POS_Z1 = 40.0f;
    float ATK02_POS_ZE = 10.0f;
    float ATK02_MOVE_SPD1 = 1.0f;
    float ATK02_MOVE_SPD2 = 0.6f;
    float ATK02_MOVE_SPD3 = -1.0f;
    // Sits among the ATK02 fields, between the speeds and the turn ends, because the stored order
    // has it there; moving it beside POS_Z_LIMIT would shift the fields after it.
    float DEAD_MOVE_SPD = -0.4f;
    System::String ATK02_TURN_L_END = u"attack002_00";
    System::String ATK02_TURN_R_END = u"attack002_00 0";
    float ATK03_POS_Z0 = -5.0f;
    float ATK03_MOVE_SPD1 = 0.6f;
    float ATK03_MOVE_SPD2 = 0.6f;
    float ATK03_POS_ZA = 20.0f;
    float ATK03_MOVE_SPDX = 0.4f;
    float ATK04_POS_Z0 = -5.0f;
    float POS_Z_LIMIT = -10.0f;
};

// The blocks' fields in their stored order, for `klass.Fields<...>()`.
#define TAVRO_DRILL_VALUE_FIELDS(C)                                                                                    \
    &C::STATE_DEATH, &C::STATE_DIRECTION, &C::STATE_DAMAGE, &C::STATE_ATTACK1, &C::STATE_ATTACK2,                      \
        &C::STATE_ATTACK2_DIRECTION, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK01_DECELERATION,            \
        &C::ATK02_DECELERATION, &C::LOCKON_ZPOS, &C::DEAD_Y0, &C::DEAD_Y, &C::AFTER_SHELLING_WAIT,                     \
        &C::DRILL_ATTACK_MOVE_POS1, &C::DRILL_ATTACK_MOVE_POS2, &C::DRILL_ATTACK_MOVE_SPEED1,                          \
        &C::DRILL_ATTACK_MOVE_SPEED2, &C::DRILL_ATTACK_WAIT_TIME, &C::DRILL_ATTACK_Y1, &C::DRILL_ATTACK_SPEED_Y1,      \
        &C::DRILL_ATTACK_Y2, &C::DRILL_ATTACK_SPEED_Y2, &C::DRILL_ATTACK_SPEED_X, &C::DRILL_ATTACK_ANGLE_SCALE,        \
        &C::ATTACK_BOMB_WAIT, &C::LANE_X_SIZE, &C::MOVE_X_SPEED

// C is the registering behaviour, not the block. The fields are inherited, so &C::POS_Z_LIMIT has
// the type float ChaseEnemyRunnerValues::*; a field of the same name declared in the behaviour
// would hide the block's and be listed instead.
#define TAVRO_RUNNER_VALUE_FIELDS(C)                                                                                   \
    &C::STATE_DEATH, &C::STATE_DAMAGE, &C::STATE_ATTACK_BACK, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT,           \
        &C::LOCKON_ZPOS, &C::ATK01_DECELERATION, &C::ATTACK_A_SPEED_Z1, &C::ATTACK_A_SPEED_Z2, &C::ATTACK_A_SPEED_Z3,  \
        &C::ATTACK_A_Z1, &C::ATTACK_D_APPEAR_WAIT, &C::ATTACK_D_SPEED_X, &C::ATTACK_D_SPEED_Z,                         \
        &C::ATTACK_D_APPEAR_POS, &C::ATTACK_D_POS_Z, &C::ATTACK_D_ATTACK_WAIT0, &C::ATTACK_D_ATTACK_WAIT,              \
        &C::ATTACK_D_ATTACK_SPEED, &C::ATTACK_D_ATTACK_WALL, &C::ATTACK_D_ROLL_TIME1, &C::ATTACK_D_ROLL_TIME2,         \
        &C::DEAD_ALPHA_SPEED, &C::POS_Z_LIMIT, &C::ATTACK_E_APPEAR_POS

// Expands to a bare comma list with no comma at the end, so more fields can follow it in the same
// argument list. Each line but the last needs its closing backslash, or the macro ends early.
#define TAVRO_BOMB_VALUE_FIELDS(C)                                                                                     \
    &C::STATE_DEATH, &C::STATE_DAMAGE, &C::STATE_ATTACK001, &C::STATE_ATTACK002, &C::STATE_ATTACK003,                  \
        &C::STATE_ATTACK004, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::LOCKON_POS_Z, &C::ATK01_POS_Z0,        \
        &C::ATK01_POS_Z1, &C::ATK01_POS_Z2, &C::ATK01_POS_Y, &C::ATK01_POS_ZE, &C::ATK01_MOVE_SPD1T,                   \
        &C::ATK01_MOVE_SPD1X, &C::ATK01_MOVE_SPD1Y, &C::ATK01_MOVE_SPD2, &C::ATK01_MOVE_SPD3, &C::ATK01_WAIT,          \
        &C::ATK01_BOMB_TIME, &C::ATK01_DECELERATION, &C::ATK02_POS_Y, &C::ATK02_POS_Z0, &C::ATK02_POS_Z1,              \
        &C::ATK02_POS_ZE, &C::ATK02_MOVE_SPD2, &C::ATK02_MOVE_SPD1X, &C::ATK02_MOVE_SPD1Y, &C::ATK02_FIRE_TIME,        \
        &C::ATK02_DECELERATION, &C::ATK03_POS_Z0, &C::ATK03_POS_Z1, &C::ATK03_SCALE_1, &C::ATK03_SCALE_2,              \
        &C::ATK03_SCALE_POSY1, &C::ATK03_SCALE_POSY2, &C::ATK03_OFFSET_X, &C::ATK03_OFFSET_ROOM, &C::ATK03_MOVE_SPD_X, \
        &C::ATK03_MOVE_SPD_Z1, &C::ATK03_MOVE_SPD_Z2, &C::ATK03_YOKOKU_TIME, &C::ATK03_DECELERATION, &C::ATK05_POS_Z0, \
        &C::ATK05_EF_TIME, &C::ATK05_SE_TIME, &C::ATK05_BOMB_TIME, &C::ATK05_KILL_TIME, &C::ATK05_DECELERATION,        \
        &C::DEAD_MOVE_SPD, &C::POS_Z_LIMIT

// Mixes String and float member pointers, as the block does. A name left out here still compiles,
// but that field is not registered by this list.
#define TAVRO_SPIN_VALUE_FIELDS(C)                                                                                     \
    &C::STATE_DEATH_RIGHT, &C::STATE_DEATH_LEFT, &C::STATE_DAMAGE_RIGHT, &C::STATE_DAMAGE_LEFT,                        \
        &C::STATE_ATTACK001_RIGHT, &C::STATE_ATTACK001_LEFT, &C::STATE_ATTACK002_RIGHT, &C::STATE_ATTACK002_LEFT,      \
        &C::STATE_RIGHT_ROTATION, &C::STATE_RIGHT_ROTATION_SW, &C::STATE_LEFT_ROTATION, &C::STATE_LEFT_ROTATION_SW,    \
        &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::LOCKOFF_POS_Z, &C::ATK01_POS_Z0, &C::ATK01_POS_ZA,          \
        &C::ATK01_POS_Z1, &C::ATK01_POS_Y, &C::ATK01_POS_ZE, &C::ATK01_MOVE_SPD1, &C::ATK01_MOVE_SPD2,                 \
        &C::ATK01_MOVE_SPD3, &C::ATK01_TURN_L_END, &C::ATK01_TURN_R_END, &C::ATK01_WAIT2, &C::ATK01_DECELERATION,      \
        &C::ATK02_DECELERATION, &C::ATK02_WAIT2, &C::ATK02_POS_Y, &C::ATK02_POS_Z0, &C::ATK02_POS_ZA,                  \
        &C::ATK02_POS_Z1, &C::ATK02_POS_ZE, &C::ATK02_MOVE_SPD1, &C::ATK02_MOVE_SPD2, &C::ATK02_MOVE_SPD3,             \
        &C::DEAD_MOVE_SPD, &C::ATK02_TURN_L_END, &C::ATK02_TURN_R_END, &C::ATK03_POS_Z0, &C::ATK03_MOVE_SPD1,          \
        &C::ATK03_MOVE_SPD2, &C::ATK03_POS_ZA, &C::ATK03_MOVE_SPDX, &C::ATK04_POS_Z0, &C::POS_Z_LIMIT
