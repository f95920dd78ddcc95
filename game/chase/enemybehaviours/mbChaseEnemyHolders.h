#pragma once

// The behaviours of enemy types 005, 006, 010, 015, 016, 018 and 019: holders of the animator names and tuning
// values a prefab may set, read by the type's logic object (which keeps all the behaviour, sounds included). No
// statics (018 and 019: an empty preload and unload), no sound body, no link to the logic object or the stage; Start
// and Update do nothing. Pairs share one field layout and its defaults (mbChaseEnemyValues.h).

#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/enemybehaviours/mbChaseEnemyValues.h"

template <class Values> class mbChaseEnemyHolderOf : public TavroEngine::ScriptBehaviour, public Values {};

#define TAVRO_CHASE_ENEMY_HOLDER(NAME, VALUES)                                                                         \
    class NAME : public mbChaseEnemyHolderOf<VALUES> {                                                                 \
        TAVRO_SCRIPT_CLASS(NAME, TavroEngine::ScriptBehaviour)                                                         \
    public:                                                                                                            \
        void Start() {}                                                                                                \
        void Update() {}                                                                                               \
    }

TAVRO_CHASE_ENEMY_HOLDER(mbChaseEnemy005, ChaseEnemyDrillValues);
TAVRO_CHASE_ENEMY_HOLDER(mbChaseEnemy006, ChaseEnemyDrillValues);
TAVRO_CHASE_ENEMY_HOLDER(mbChaseEnemy010, ChaseEnemyRunnerValues);
TAVRO_CHASE_ENEMY_HOLDER(mbChaseEnemy015, ChaseEnemyBombValues);
TAVRO_CHASE_ENEMY_HOLDER(mbChaseEnemy016, ChaseEnemyBombValues);
// The spinners' behaviours are loaded with their types (preload and unload, called by the logic's own); they hold no
// assets of their own, so both do nothing.
#define TAVRO_CHASE_ENEMY_LOADED_HOLDER(NAME, VALUES)                                                                  \
    class NAME : public mbChaseEnemyHolderOf<VALUES> {                                                                 \
        TAVRO_SCRIPT_CLASS(NAME, TavroEngine::ScriptBehaviour)                                                         \
    public:                                                                                                            \
        static void preload() {}                                                                                       \
        static void unload() {}                                                                                        \
        void Start() {}                                                                                                \
        void Update() {}                                                                                               \
    }

TAVRO_CHASE_ENEMY_LOADED_HOLDER(mbChaseEnemy018, ChaseEnemySpinValues);
TAVRO_CHASE_ENEMY_LOADED_HOLDER(mbChaseEnemy019, ChaseEnemySpinValues);
