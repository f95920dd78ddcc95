/*
 * Registers three enemy behaviours with the script class builder, giving each its stored fields,
 * the shared sound-shape logic and a preload/unload pair. 007 and 008 go through one macro because
 * their field lists match, while 014 spells out its own. Each Start only forwards to the inherited
 * ShapeStart.
 */
#include "game/chase/enemybehaviours/mbChaseEnemyRunners.h"

#include "game/chase/enemy/types/cChaseEnemy007.h"
#include "game/chase/enemy/types/cChaseEnemy008.h"
#include "game/chase/enemy/types/cChaseEnemy014.h"

#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

// Fields in declaration order (the prefabs' stored layout).
#define TAVRO_RUNNER_FIELDS(C)                                                                                         \
    klass.Fields<&C::SE_APPEAR, &C::SE_RUN_LOOP, &C::SE_CHARGE, &C::SE_ERASE, &C::SE_SWORD_HIT,                        \
                 TAVRO_RUNNER_VALUE_FIELDS(C), TAVRO_SOUND_SHAPE_FIELDS(C)>();                                         \
    TAVRO_SOUND_SHAPE_LOGIC(C);                                                                                        \
    klass.Method("preload", &C::preload);                                                                              \
    klass.Method("unload", &C::unload)

// Here, where the logic classes that m_Enemy is typed as are complete.
void mbChaseEnemy007::Start() {
    ShapeStart();
}
void mbChaseEnemy008::Start() {
    ShapeStart();
}
void mbChaseEnemy014::Start() {
    ShapeStart();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy007, "", "Tovrin1.dll") {
    // The macro expands to several statements on klass, so it works only inside a registration
    // body; this semicolon ends its last one.
    TAVRO_RUNNER_FIELDS(mbChaseEnemy007);
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy008, "", "Tovrin1.dll") {
    TAVRO_RUNNER_FIELDS(mbChaseEnemy008);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy014, "", "Tovrin1.dll") {
    using C = mbChaseEnemy014;
    // The runner macro cannot serve here: this class has no SE_RUN_LOOP or SE_ERASE. Keep the
    // order, sound names, bomb values, then shape fields, or it stops matching the prefabs' stored
    // layout.
    klass.Fields<&C::SE_APPEAR, &C::SE_FLY_LOOP, &C::SE_CHARGE, &C::SE_EXPLOSION, &C::SE_SWELL, &C::SE_SWORD_HIT,
                 TAVRO_BOMB_VALUE_FIELDS(C), TAVRO_SOUND_SHAPE_FIELDS(C)>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
