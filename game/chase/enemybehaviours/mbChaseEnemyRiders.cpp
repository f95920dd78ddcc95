#include "game/chase/enemybehaviours/mbChaseEnemyRiders.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy023, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseEnemy023::SE_FALL_ICE, &mbChaseEnemy023::SE_CRASH_ICE>();
}
#define TAVRO_RIDER_FIELDS(C)                                                                                          \
    klass.Fields<&C::SE_EXPLOSION_GRENADE, &C::SE_LASER_LOOP, &C::ATK2_POS_Z1, &C::ATK2_POS_Z2, &C::ATK2_MOVE_TIME,    \
                 &C::ATK2_REFLECT_POS_Y, &C::ATK2_REFLECT_POS_Z, &C::ATK2_DECELERATION, &C::ATK3_DECELERATION>()
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy024, "", "Tovrin1.dll") {
    TAVRO_RIDER_FIELDS(mbChaseEnemy024);
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy025, "", "Tovrin1.dll") {
    TAVRO_RIDER_FIELDS(mbChaseEnemy025);
}
