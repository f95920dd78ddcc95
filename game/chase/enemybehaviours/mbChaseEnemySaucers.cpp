/*
 * Registers the three saucer behaviours with the script runtime and defines their Start methods.
 * Two macros list the shared fields for each class, split where 002 adds its own two. The order in
 * those lists is the order in which prefab values are stored, so moving, adding or dropping an
 * entry would put stored values out of step with their fields.
 */
#include "game/chase/enemybehaviours/mbChaseEnemySaucers.h"

#include "game/chase/enemy/cChaseEnemy001.h"
#include "game/chase/enemy/cChaseEnemy002.h"

#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

// Fields in declaration order (the stored layout of the prefabs); 002 alone stores ATK02_WAIT_3 and ATK02_WAIT_4.
#define TAVRO_SAUCER_FIELDS_HEAD(C)                                                                                    \
    &C::SE_APPEAR, &C::SE_RUN_LOOP, &C::SE_CHARGE, &C::SE_THUNDER_BULLET, &C::SE_SWORD_HIT, &C::STATE_DEATH,           \
        &C::STATE_DAMAGE, &C::STATE_ATTACK1, &C::STATE_ATTACK2, &C::STATE_ATTACK3, &C::STATE_ATTACK4,                  \
        &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK01_DECELERATION, &C::ATK01_POS_Z0, &C::ATK01_POS_Z1,     \
        &C::ATK01_POS_Z2, &C::ATK01_POS_Y, &C::ATK01_POS_ZE, &C::ATK01_MOVE_SPD1, &C::ATK01_MOVE_SPD2,                 \
        &C::ATK01_MOVE_SPD3, &C::ATK01_WAIT1, &C::ATK01_WAIT2, &C::ATK02_DECELERATION, &C::ATK02_POS_Y,                \
        &C::ATK02_POS_Z0, &C::ATK02_POS_ZE, &C::ATK02_OFS_Z, &C::ATK02_WAIT_1, &C::ATK02_WAIT_2
#define TAVRO_SAUCER_FIELDS_TAIL(C) &C::ATK02_MOVE_SPDX, &C::ATK02_MOVE_SPDZ, &C::DEAD_MOVE_SPD, TAVRO_SOUND_SHAPE_FIELDS(C)

// Here, where the logic classes that m_Enemy is typed as are complete.
void mbChaseEnemy001::Start() {
    // The header only forward-declares the logic classes, so this call has to be compiled here,
    // after their headers.
    ShapeStart();
}
void mbChaseEnemy002::Start() {
    ShapeStart();
}
void mbChaseEnemy003::Start() {
    ShapeStart();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy001, "", "Tovrin1.dll") {
    klass.Fields<TAVRO_SAUCER_FIELDS_HEAD(mbChaseEnemy001), TAVRO_SAUCER_FIELDS_TAIL(mbChaseEnemy001)>();
    TAVRO_SOUND_SHAPE_LOGIC(mbChaseEnemy001);
    klass.Method("preload", &mbChaseEnemy001::preload);
    klass.Method("unload", &mbChaseEnemy001::unload);
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy002, "", "Tovrin1.dll") {
    // The two extra waits go between ATK02_WAIT_2 and ATK02_MOVE_SPDX. In C++ they are members of
    // the derived class, behind all the inherited ones, so this list alone sets their stored
    // place.
    klass.Fields<TAVRO_SAUCER_FIELDS_HEAD(mbChaseEnemy002), &mbChaseEnemy002::ATK02_WAIT_3,
                 &mbChaseEnemy002::ATK02_WAIT_4, TAVRO_SAUCER_FIELDS_TAIL(mbChaseEnemy002)>();
    TAVRO_SOUND_SHAPE_LOGIC(mbChaseEnemy002);
    klass.Method("preload", &mbChaseEnemy002::preload);
    klass.Method("unload", &mbChaseEnemy002::unload);
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy003, "", "Tovrin1.dll") {
    // Shares 001's field list unchanged, and its enemy type too, which is why no logic header of
    // its own is included above.
    klass.Fields<TAVRO_SAUCER_FIELDS_HEAD(mbChaseEnemy003), TAVRO_SAUCER_FIELDS_TAIL(mbChaseEnemy003)>();
    TAVRO_SOUND_SHAPE_LOGIC(mbChaseEnemy003);
    klass.Method("preload", &mbChaseEnemy003::preload);
    klass.Method("unload", &mbChaseEnemy003::unload);
}
