#pragma once

// Destroys its game object once m_KillTime seconds of scaled time have run out. The chase sound wrapper puts it on
// the detached objects that carry a one-shot to its end.

#include "engine/script/api/ScriptBehaviour.h"

class cChaseAutoKill : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseAutoKill, TavroEngine::ScriptBehaviour)
public:
    float m_KillTime = 0;

    void Update();
};
