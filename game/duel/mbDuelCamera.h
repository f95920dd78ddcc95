#pragma once

// The least of the duel camera on the scene object "DuelCamera": the two camera rigs "MainCamera" and "SubCamera"
// (found among its descendants on first use, looked up again once destroyed) that receive the situation camera
// clips. Switching rigs and playing clips come with the duel camera itself, completed in place. Main thread.

#include "engine/script/api/ScriptBehaviour.h"

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

class mbDuelCamera : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelCamera, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> MainCamera();
    Obj<TavroEngine::GameObject> SubCamera();

    Obj<TavroEngine::GameObject> m_MainCamera;
    Obj<TavroEngine::GameObject> m_SubCamera;
};

} // namespace Tovrin1::Duel
