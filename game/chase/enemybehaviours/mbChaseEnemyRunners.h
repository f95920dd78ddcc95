#pragma once

// The behaviours of enemy types 007 and 008 (the running animals, one field layout) and 014 (the flying bomb): the
// names of their sounds and animator states and their tuning values, which their logic objects read, plus the
// sound body and the appearance of the shared shape. No attacks of their own, an empty Update. 007 and 008 share
// the sound prefab "en_007001", 014 has "en_014001"; each class loads it for itself. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemySound.h"

template <class T> class mbChaseEnemyRunnerOf : public mbChaseEnemySoundOf<T> {
public:
    System::String SE_APPEAR = u"se_appear";
    System::String SE_RUN_LOOP = u"se_chase_mirelurk_footstep_loop";
    System::String SE_CHARGE = u"se_chase_saucer_charge";
    System::String SE_ERASE = u"se_chase_mirelurk_erase";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_DEATH = u"Death_Normal";
    System::String STATE_DAMAGE = u"damage";
    System::String STATE_ATTACK_BACK = u"Attack_BackJump";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float LOCKON_ZPOS = 18.0f;
    float ATK01_DECELERATION = 10.0f;
    float ATTACK_A_SPEED_Z1 = 0.3f;
    float ATTACK_A_SPEED_Z2 = 0.3f;
    float ATTACK_A_SPEED_Z3 = 0.2f;
    float ATTACK_A_Z1 = 27.0f;
    float ATTACK_D_APPEAR_WAIT = 1.0f;
    float ATTACK_D_SPEED_X = 1.5f;
    float ATTACK_D_SPEED_Z = 0.3f;
    float ATTACK_D_APPEAR_POS = 40.0f;
    float ATTACK_D_POS_Z = 60.0f;
    float ATTACK_D_ATTACK_WAIT0 = 3.0f;
    float ATTACK_D_ATTACK_WAIT = 1.5f;
    float ATTACK_D_ATTACK_SPEED = 0.1f;
    float ATTACK_D_ATTACK_WALL = 2.7f;
    float ATTACK_D_ROLL_TIME1 = 0.25f;
    float ATTACK_D_ROLL_TIME2 = 0.25f;
    float DEAD_ALPHA_SPEED = 0.1f;
    float POS_Z_LIMIT = -10.0f;
    float ATTACK_E_APPEAR_POS = 30.0f;

    const System::String& LoopSe() const { return SE_RUN_LOOP; }
    void Update() {}
};

class mbChaseEnemy007 : public mbChaseEnemyRunnerOf<mbChaseEnemy007> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy007, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_007001";
    void Start() { ShapeStart(); }
};

class mbChaseEnemy008 : public mbChaseEnemyRunnerOf<mbChaseEnemy008> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy008, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_007001";
    void Start() { ShapeStart(); }
};

class mbChaseEnemy014 : public mbChaseEnemySoundOf<mbChaseEnemy014> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy014, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_014001";
    System::String SE_APPEAR = u"se_appear";
    System::String SE_FLY_LOOP = u"se_chase_bomb_fly_loop";
    System::String SE_CHARGE = u"se_chase_bomb_charge";
    System::String SE_EXPLOSION = u"se_chase_bomb_explosion";
    System::String SE_SWELL = u"se_chase_bomb_swell";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_DEATH = u"death";
    System::String STATE_DAMAGE = u"damage";
    System::String STATE_ATTACK001 = u"attack001";
    System::String STATE_ATTACK002 = u"attack002";
    System::String STATE_ATTACK003 = u"attack003";
    System::String STATE_ATTACK004 = u"attack004";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float LOCKON_POS_Z = 15.0f;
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
    float ATK02_MOVE_SPD2 = -0.2f;
    float ATK02_MOVE_SPD1X = 0.2f;
    float ATK02_MOVE_SPD1Y = -0.2f;
    float ATK02_FIRE_TIME = 1.0f;
    float ATK02_DECELERATION = 50.0f;
    float ATK03_POS_Z0 = 40.0f;
    float ATK03_POS_Z1 = 20.0f;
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
    float ATK05_EF_TIME = 1.0f;
    float ATK05_SE_TIME = 1.0f;
    float ATK05_BOMB_TIME = 1.5f;
    float ATK05_KILL_TIME = 1.5f;
    float ATK05_DECELERATION = 20.0f;
    float DEAD_MOVE_SPD = -0.4f;
    float POS_Z_LIMIT = -10.0f;

    const System::String& LoopSe() const { return SE_FLY_LOOP; }
    void Start() { ShapeStart(); }
    void Update() {}
};
