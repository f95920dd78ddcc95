#pragma once

// The behaviours of enemy types 001, 002 and 003 (one field layout, the saucer family): the names of their sounds
// and animator states and their tuning values, which the logic objects (cChaseEnemy001 to 003) read; a prefab may
// store other values. They wire the sound body and play the appearance; they have no attacks of their own and an
// empty Update. The three share the sound prefab "en_001001", each class loading it for itself.

#include "game/chase/enemybehaviours/mbChaseEnemySound.h"

namespace Tovrin1::Chase {
class cChaseEnemy001;
class cChaseEnemy002;
} // namespace Tovrin1::Chase

template <class T, class TEnemy> class mbChaseEnemySaucerOf : public mbChaseEnemySoundOf<T, TEnemy> {
public:
    System::String SE_APPEAR = u"se_appear";
    System::String SE_RUN_LOOP = u"se_chase_saucer_run_loop";
    System::String SE_CHARGE = u"se_chase_saucer_charge";
    System::String SE_THUNDER_BULLET = u"se_chase_saucer_thunder_bullet";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_DEATH = u"death";
    System::String STATE_DAMAGE = u"damage";
    System::String STATE_ATTACK1 = u"attack001";
    System::String STATE_ATTACK2 = u"attack002";
    System::String STATE_ATTACK3 = u"Attack003";
    System::String STATE_ATTACK4 = u"Attack004";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float ATK01_DECELERATION = 10.0f;
    float ATK01_POS_Z0 = 40.0f;
    float ATK01_POS_Z1 = 39.0f;
    float ATK01_POS_Z2 = 27.0f;
    float ATK01_POS_Y = 0.1f;
    float ATK01_POS_ZE = -5.0f;
    float ATK01_MOVE_SPD1 = -0.2f;
    float ATK01_MOVE_SPD2 = -0.33f;
    float ATK01_MOVE_SPD3 = -2.5f;
    float ATK01_WAIT1 = 1.0f;
    float ATK01_WAIT2 = 1.2f;
    float ATK02_DECELERATION = 10.0f;
    float ATK02_POS_Y = 0.1f;
    float ATK02_POS_Z0 = 45.0f;
    float ATK02_POS_ZE = -1.0f;
    float ATK02_OFS_Z = 4.0f;
    float ATK02_WAIT_1 = 0.5f;
    float ATK02_WAIT_2 = 0.2f;
    float ATK02_MOVE_SPDX = 2.0f;
    float ATK02_MOVE_SPDZ = 2.0f;
    float DEAD_MOVE_SPD = -0.4f;

    const System::String& LoopSe() const { return SE_RUN_LOOP; }
    void Update() {}
    // These behaviours only start sounds: their logic objects stop nothing through them.
    void StopAudio(const System::String&) = delete;
};

class mbChaseEnemy001 : public mbChaseEnemySaucerOf<mbChaseEnemy001, Tovrin1::Chase::cChaseEnemy001> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy001, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_001001";
    void Start();
};

class mbChaseEnemy002 : public mbChaseEnemySaucerOf<mbChaseEnemy002, Tovrin1::Chase::cChaseEnemy002> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy002, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_001001";
    // Only type 002 has (and stores, after ATK02_WAIT_2) these two.
    float ATK02_WAIT_3 = 0.2f;
    float ATK02_WAIT_4 = 0.2f;
    mbChaseEnemy002() { SE_THUNDER_BULLET = u"se_chase_saucer_thunder"; }
    void Start();
};

// Its logic object is typed as 001's; 003's own logic never links itself.
class mbChaseEnemy003 : public mbChaseEnemySaucerOf<mbChaseEnemy003, Tovrin1::Chase::cChaseEnemy001> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy003, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_001001";
    void Start();
};
