#pragma once

// The behaviours of enemy types 007 and 008 (the running animals, one field layout) and 014 (the flying bomb): the
// names of their sounds and animator states and their tuning values, which their logic objects read, plus the
// sound body and the appearance of the shared shape. No attacks of their own, an empty Update. 007 and 008 share
// the sound prefab "en_007001", 014 has "en_014001"; each class loads it for itself. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemySound.h"
#include "game/chase/enemybehaviours/mbChaseEnemyValues.h"

namespace Tovrin1::Chase {
class cChaseEnemy007;
class cChaseEnemy008;
class cChaseEnemy014;
} // namespace Tovrin1::Chase

template <class T, class TEnemy>
class mbChaseEnemyRunnerOf : public mbChaseEnemySoundOf<T, TEnemy>, public ChaseEnemyRunnerValues {
public:
    System::String SE_APPEAR = u"se_appear";
    System::String SE_RUN_LOOP = u"se_chase_mirelurk_footstep_loop";
    System::String SE_CHARGE = u"se_chase_saucer_charge";
    System::String SE_ERASE = u"se_chase_mirelurk_erase";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";

    const System::String& LoopSe() const { return SE_RUN_LOOP; }
    void Update() {}
    // These behaviours only start sounds: their logic objects stop nothing through them.
    void StopAudio(const System::String&) = delete;
};

class mbChaseEnemy007 : public mbChaseEnemyRunnerOf<mbChaseEnemy007, Tovrin1::Chase::cChaseEnemy007> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy007, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_007001";
    void Start();
};

class mbChaseEnemy008 : public mbChaseEnemyRunnerOf<mbChaseEnemy008, Tovrin1::Chase::cChaseEnemy008> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy008, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_007001";
    void Start();
};

class mbChaseEnemy014 : public mbChaseEnemySoundOf<mbChaseEnemy014, Tovrin1::Chase::cChaseEnemy014>,
                        public ChaseEnemyBombValues {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy014, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_014001";
    System::String SE_APPEAR = u"se_appear";
    System::String SE_FLY_LOOP = u"se_chase_bomb_fly_loop";
    System::String SE_CHARGE = u"se_chase_bomb_charge";
    System::String SE_EXPLOSION = u"se_chase_bomb_explosion";
    System::String SE_SWELL = u"se_chase_bomb_swell";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";

    const System::String& LoopSe() const { return SE_FLY_LOOP; }
    void Start();
    void Update() {}
    void StopAudio(const System::String&) = delete;
};
