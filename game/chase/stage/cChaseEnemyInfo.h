#pragma once

// Marks the objects of a chase actor: the collision dispatch walks up from a touched collider to the first of these
// and takes the actor it names.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "platform/runtime/Ref.h"

class cChaseEnemyInfo : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseEnemyInfo, TavroEngine::ScriptBehaviour)
public:
    Ref<Tovrin1::Chase::cChaseEnemy> m_Enemy;
};
