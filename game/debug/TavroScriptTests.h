#pragma once

// The developer test scripts of the second script assembly "TavroScript" (script namespace TavroScript): two animator
// drivers for character and enemy models worked from the keyboard, a screenshot taker, a press-and-release effect of
// a clickable 3D button and a touch-effect spawner. A test scene attaches them; nothing in the game refers to them.
// Each is driven only by the engine's callbacks. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/IEnumerator.h"

#include <string>

namespace TavroEngine {
class Animator;
class GameObject;
} // namespace TavroEngine

namespace TavroScript {

// "Direction" and "Speed" from the horizontal and vertical axes; F and G hold the left and right attacks unless
// that attack's state already plays.
class NewBehaviourScript : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(NewBehaviourScript, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Animator> anim;
    void Start();
    void FixedUpdate();
};

// As above, with H holding "Death_Normal".
class EnemyBehaviourScript : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(EnemyBehaviourScript, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Animator> anim;
    void Start();
    void FixedUpdate();
};

// While "s" is held, one screenshot a frame to "capture.png" in the current directory.
class Capture : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Capture, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* FILE_NAME = "capture.png";
    void Start();
    void Update();
    IEnumerator screenShot(std::string path);
};

// Shrinks to 85 % while pressed, restores on release; a click plays the default clip and starts the timer.
class Test_Button_Home : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Test_Button_Home, TavroEngine::ScriptBehaviour)
public:
    int32_t OnButton = 0;
    float timer = 0;
    float waitingTime = 0.7f;
    TavroEngine::Vector3 objScale_original;
    Obj<TavroEngine::GameObject> FadeObject;
    void Start();
    void Update();
    void OnMouseDown();
    void OnMouseUp();
    void OnMouseUpAsButton();
};

// The touch effect where "Fire1" goes down, through this object's camera; the scene's game manager removed.
class Touch_Test : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Touch_Test, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> Eff_TouchEffect;
    void Start();
    void Update();
};

} // namespace TavroScript
