#pragma once

// The least of the behaviours of enemy types 023 (the warping caster) and 024 and 025 (the boss-class riders) that
// their projectiles ask for: the sound names the projectiles play through them, the tuning values the projectiles
// read, the logic object, and PlayAudio on the sound body. The types' own issue completes them in place (their
// attacks, Start and the rest of their fields). Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "platform/runtime/String.h"

class mbChaseEnemy023 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy023, TavroEngine::ScriptBehaviour)
public:
    System::String SE_FALL_ICE = u"se_chase_nightmare_fall_ice";
    System::String SE_CRASH_ICE = u"se_chase_nightmare_crash_ice";
    Obj<TavroEngine::GameObject> m_SeBody;
    Ref<Tovrin1::Chase::cChaseEnemy> m_Enemy;
    void PlayAudio(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj) {
        mbChaseEnemy::PlayOn(m_SeBody, str, targetObj);
    }
};

// Types 024 and 025 share these members (025 is 024's twin).
template <class T> class mbChaseEnemyRiderOf : public TavroEngine::ScriptBehaviour {
public:
    System::String SE_EXPLOSION_GRENADE = u"se_chase_haldor_zako_explosion_grenade";
    System::String SE_LASER_LOOP = u"se_chase_haldor_zako_laser_loop";
    float ATK2_POS_Z1 = 60.0f;
    float ATK2_POS_Z2 = -10.0f;
    float ATK2_MOVE_TIME = 4.5f;
    float ATK2_REFLECT_POS_Y = 0.5f;
    float ATK2_REFLECT_POS_Z = 0.0f;
    float ATK2_DECELERATION = 10.0f;
    float ATK3_DECELERATION = 10.0f;
    Obj<TavroEngine::GameObject> m_SeBody;
    Ref<Tovrin1::Chase::cChaseEnemy> m_Enemy;
    void PlayAudio(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj) {
        mbChaseEnemy::PlayOn(m_SeBody, str, targetObj);
    }
};

class mbChaseEnemy024 : public mbChaseEnemyRiderOf<mbChaseEnemy024> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy024, TavroEngine::ScriptBehaviour)
};
class mbChaseEnemy025 : public mbChaseEnemyRiderOf<mbChaseEnemy025> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy025, TavroEngine::ScriptBehaviour)
};
