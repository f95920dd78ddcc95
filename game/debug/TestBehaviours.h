#pragma once

// The small behaviours of the developers' test scenes: mouse buttons that set attack animation parameters, a 3D
// home button that grows while pressed, GUI buttons that swap the home button sets or load the test scenes and play
// the home parts' in and out animations, a touch effect where the screen is touched, a spinning tyre, an object that
// switches itself off, an empty behaviour and a static list of boss names. Each is driven only by the engine's
// callbacks. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"

#include <array>
#include <string>

namespace TavroEngine {
class Animator;
class GameObject;
} // namespace TavroEngine

class test_botan_anim : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(test_botan_anim, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Animator> anim;
    void Start();
    void Update();
};

class test_botan_anim2 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(test_botan_anim2, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Animator> anim;
    Obj<TavroEngine::GameObject> Eff1, Eff2, Eff3;
    void Start();
    void Update();
};

class Button_Home : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Button_Home, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> Eff_HexLight;
    TavroEngine::Vector3 objScale_original;
    void Start();
    void OnMouseDown();
    void OnMouseUp();
    void OnMouseUpAsButton();
};

class Test_GuiButton : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Test_GuiButton, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> Home_Button_Set1, Home_Button_Set2;
    void OnGUI();
    // One set in the scene: the sets made before are destroyed, then `set` is made.
    void showSet(const Obj<TavroEngine::GameObject>& set);
};

class Test_GuiButton2 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Test_GuiButton2, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> button_menu_set_transform, button_bunner_set_transform, chara_icon_transform,
        header_line_transform, statas_transform;
    void Start();
    void OnGUI();
    // The trigger on the animator of each of the five parts that has one.
    void triggerAll(const char16_t* trigger);
};

class Touch_Test : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Touch_Test, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> Eff_TouchEffect;
    TavroEngine::Vector3 screenPoint, worldPoint;
    void Start();
    void Update();
};

class rotateTire : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(rotateTire, TavroEngine::ScriptBehaviour)
public:
    void Start() {}
    void Update();
};

class ActiveObjects : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(ActiveObjects, TavroEngine::ScriptBehaviour)
public:
    void Start();
    void Update() {}
};

class mbMeshTestMain : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbMeshTestMain, TavroEngine::ScriptBehaviour)
};

// The boss names of the effect test scenes (nothing reads them).
class cEnemyList_pomo_Local {
public:
    static const std::array<const char*, 29> m_EnemyID;
};
