#pragma once

// The least of the duel camera on the scene object "DuelCamera": the two camera rigs "MainCamera" and "SubCamera"
// (found among its descendants on first use, looked up again once destroyed) that receive the situation camera
// clips. Switching rigs and playing clips come with the duel camera itself, completed in place. Main thread.

#include "engine/script/api/ScriptBehaviour.h"

#include <string>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

class mbDuelCamera : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelCamera, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> MainCamera();
    Obj<TavroEngine::GameObject> SubCamera();
    // Starts the clip on both rigs (where they hold it) and remembers its name.
    void playAnimationExtension(const std::string& anime_name);
    // The main rig's animation is playing a clip.
    bool isPlaying();
    void stop();
    // Time and length of the clip on the main rig (0 without it).
    float getAnimationTime(const std::string& label);
    float getAnimationLength(const std::string& label);

    std::string m_LastAnimationName = "None";

    Obj<TavroEngine::GameObject> m_MainCamera;
    Obj<TavroEngine::GameObject> m_SubCamera;
};

} // namespace Tovrin1::Duel
