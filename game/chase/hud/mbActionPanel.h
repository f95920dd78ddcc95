#pragma once

// The action caption: when a boss starts a named attack (or the duel presents a support skill) a bar with the
// action's name shows at the top for three seconds, element icons in front of the name (at most four slots; more
// icons share the four slots' width). It waits 0.125 s closed, opens over 0.0825 s, holds, closes over the last
// 0.0825 s; a caption with icons removes itself 0.1 s after closing, one without stays closed until its creator
// destroys it. A new caption hides the previous one at once. Built at run time; each element icon is an instance of
// "Assets/ABResources/ChaseUI4c/ElementIconPanel/ElementIconPanel" + the element id + ".prefab". Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Chase {

class cElementIconPanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cElementIconPanel, System::Object)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/ElementIconPanel/ElementIconPanel";
    static std::string PrefabPath(int32_t id) { return std::string(PREFAB_PATH) + std::to_string(id) + ".prefab"; }
    void launchObj(int32_t id, float scale);
    Obj<TavroEngine::GameObject> m_Object;
};

class mbActionPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbActionPanel, TavroEngine::ScriptBehaviour)
public:
    static constexpr int32_t MAX_ICON = 4;
    static constexpr float ICON_WIDTH = 84, ICON_SCALE = 0.4f, DELAY_TIME = 0.125f, DISP_TIME = 3.0f,
                           FADE_TIME = 0.0825f, DESTROY_TIME = 0.1f;

    // The layout of a caption: the name's x, each icon's x relative to the name, and the bar's length, for a name
    // `textWidth` wide and `count` icons.
    struct Layout {
        float nameX, barLength;
        std::vector<float> iconX;
    };
    static Layout LayoutFor(float textWidth, int32_t count);
    // The caption's height share `t` seconds after its delay.
    static float OpenRate(float t, bool closing);

    // Null while the stage is closing its race.
    static Obj<TavroEngine::GameObject> create(const System::String& text, const std::vector<int32_t>& table);

    void Start();
    void Update();
    void OnDestroy();

    // The caption it shows.
    System::String m_Text;
    std::vector<Ref<cElementIconPanel>> m_ElementIcon;
    bool m_HasIcons = false;
    float m_Time = 0;
    float m_Delay = 0;
    static inline Obj<TavroEngine::GameObject> m_PanelObject;

private:
    void DestroyIcons();
};

} // namespace Tovrin1::Chase
