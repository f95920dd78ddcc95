#include "game/chase/enemybehaviours/mbChaseEnemyRunners.h"

#include "platform/runtime/ScriptClassBuilder.h"

// Fields in declaration order (the prefabs' stored layout).
#define TAVRO_RUNNER_FIELDS(C)                                                                                         \
    klass.Fields<&C::SE_APPEAR, &C::SE_RUN_LOOP, &C::SE_CHARGE, &C::SE_ERASE, &C::SE_SWORD_HIT, &C::STATE_DEATH,       \
                 &C::STATE_DAMAGE, &C::STATE_ATTACK_BACK, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT,               \
                 &C::LOCKON_ZPOS, &C::ATK01_DECELERATION, &C::ATTACK_A_SPEED_Z1, &C::ATTACK_A_SPEED_Z2,                \
                 &C::ATTACK_A_SPEED_Z3, &C::ATTACK_A_Z1, &C::ATTACK_D_APPEAR_WAIT, &C::ATTACK_D_SPEED_X,               \
                 &C::ATTACK_D_SPEED_Z, &C::ATTACK_D_APPEAR_POS, &C::ATTACK_D_POS_Z, &C::ATTACK_D_ATTACK_WAIT0,         \
                 &C::ATTACK_D_ATTACK_WAIT, &C::ATTACK_D_ATTACK_SPEED, &C::ATTACK_D_ATTACK_WALL,                        \
                 &C::ATTACK_D_ROLL_TIME1, &C::ATTACK_D_ROLL_TIME2, &C::DEAD_ALPHA_SPEED, &C::POS_Z_LIMIT,              \
                 &C::ATTACK_E_APPEAR_POS>();                                                                           \
    klass.Method("preload", &C::preload);                                                                              \
    klass.Method("unload", &C::unload)

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy007, "", "Tovrin1.dll") {
    TAVRO_RUNNER_FIELDS(mbChaseEnemy007);
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy008, "", "Tovrin1.dll") {
    TAVRO_RUNNER_FIELDS(mbChaseEnemy008);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy014, "", "Tovrin1.dll") {
    using C = mbChaseEnemy014;
    klass.Fields<&C::SE_APPEAR, &C::SE_FLY_LOOP, &C::SE_CHARGE, &C::SE_EXPLOSION, &C::SE_SWELL, &C::SE_SWORD_HIT,
                 &C::STATE_DEATH, &C::STATE_DAMAGE, &C::STATE_ATTACK001, &C::STATE_ATTACK002, &C::STATE_ATTACK003,
                 &C::STATE_ATTACK004, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::LOCKON_POS_Z, &C::ATK01_POS_Z0,
                 &C::ATK01_POS_Z1, &C::ATK01_POS_Z2, &C::ATK01_POS_Y, &C::ATK01_POS_ZE, &C::ATK01_MOVE_SPD1T,
                 &C::ATK01_MOVE_SPD1X, &C::ATK01_MOVE_SPD1Y, &C::ATK01_MOVE_SPD2, &C::ATK01_MOVE_SPD3, &C::ATK01_WAIT,
                 &C::ATK01_BOMB_TIME, &C::ATK01_DECELERATION, &C::ATK02_POS_Y, &C::ATK02_POS_Z0, &C::ATK02_POS_Z1,
                 &C::ATK02_POS_ZE, &C::ATK02_MOVE_SPD2, &C::ATK02_MOVE_SPD1X, &C::ATK02_MOVE_SPD1Y, &C::ATK02_FIRE_TIME,
                 &C::ATK02_DECELERATION, &C::ATK03_POS_Z0, &C::ATK03_POS_Z1, &C::ATK03_SCALE_1, &C::ATK03_SCALE_2,
                 &C::ATK03_SCALE_POSY1, &C::ATK03_SCALE_POSY2, &C::ATK03_OFFSET_X, &C::ATK03_OFFSET_ROOM,
                 &C::ATK03_MOVE_SPD_X, &C::ATK03_MOVE_SPD_Z1, &C::ATK03_MOVE_SPD_Z2, &C::ATK03_YOKOKU_TIME,
                 &C::ATK03_DECELERATION, &C::ATK05_POS_Z0, &C::ATK05_EF_TIME, &C::ATK05_SE_TIME, &C::ATK05_BOMB_TIME,
                 &C::ATK05_KILL_TIME, &C::ATK05_DECELERATION, &C::DEAD_MOVE_SPD, &C::POS_Z_LIMIT>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
