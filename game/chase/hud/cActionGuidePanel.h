#pragma once

// The jump / slide / move hint at the right of the screen: six clips on one instance, the tutorial's three after
// the normal three; each play switches the instruction parts off and restarts the chosen clip. Hidden while paused.
// The race view creates it and plays it when the course or a boss attack asks. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/hud/cHudPanel.h"
#include "platform/runtime/Array.h"

#include <cstdint>

namespace TavroEngine {
class Animation;
class GameObject;
} // namespace TavroEngine

namespace Tovrin1::Chase {

enum class eActionGuide : int32_t;

class mbActionGuidePanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbActionGuidePanel, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Animation> m_anim;
    Ref<System::Array<System::String>> m_animNames;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_objs;
    bool m_show = true;

    void Awake() { m_show = true; }
    void Update();
};

class cActionGuidePanel : public cHudPanel {
    TAVRO_SCRIPT_CLASS(cActionGuidePanel, cHudPanel)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/ActionGuidePanel/ActionGuidePanel.prefab";
    static constexpr int32_t CLIP_COUNT = 6;

    // The clip index a guide plays: Clamp(id, 0, 2), plus 3 in the tutorial.
    static int32_t ClipIndex(eActionGuide id, bool isTutorial);

    cActionGuidePanel();
    void play(eActionGuide id, bool isTutorial);

    Obj<mbActionGuidePanel> m_script;
    // The clip the race view asked for last and how often it asked.
    int32_t lastClip = -1;
    int32_t plays = 0;
};

} // namespace Tovrin1::Chase
