#pragma once

// Two placeholder top screens of the older customisation mode drawn with the immediate-mode GUI: a vertical select
// list whose one entry loads a scene, and a "戻る" button that loads the scene before. mbCustomBikeTop and
// mbCustomRevolverTop behave the same; their shared body is mbCustomListTop. Main thread only.

#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <string>
#include <vector>

namespace Tovrin1::GM {
class cViewerSelectItem;
}

namespace Tovrin1::Custom {

class mbCustomListTop : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCustomListTop, TavroEngine::ScriptBehaviour)
public:
    mbCustomListTop();
    void Awake();
    void createList();
    void Update();
    void OnGUI();
    // The scene an entry leads to: the next scene of the first entry of that name ("" for none).
    std::string nextSceneOf(const std::string& item) const;
    const Ref<GM::cViewerSelectItem>& menu() const { return m_VerticalMenu; }

    std::vector<std::string> m_MenuItems{"00entry"};
    std::vector<std::string> m_NextScenes{"00entry"};
    std::string m_PrevScene = "Custom";
    const std::string& PrevScene() const { return m_PrevScene; }
    void set_PrevScene(std::string scene) { m_PrevScene = std::move(scene); }

private:
    Ref<GM::cViewerSelectItem> m_VerticalMenu;
    Ref<TavroEngine::GUIStyle> m_ButtonStyle;
};

class mbCustomBikeTop : public mbCustomListTop {
    TAVRO_SCRIPT_CLASS(mbCustomBikeTop, mbCustomListTop)
};

class mbCustomRevolverTop : public mbCustomListTop {
    TAVRO_SCRIPT_CLASS(mbCustomRevolverTop, mbCustomListTop)
};

} // namespace Tovrin1::Custom
