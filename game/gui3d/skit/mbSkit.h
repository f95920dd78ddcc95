#pragma once

// The story chat scene "SimpleChat": mbSkit on the scene's root loads the skit's backdrop bundle, builds the four
// presentation components, opens the backdrop, then the window and portraits, shows the skit line by line (each
// advanced by a tap that ends anywhere, with "se_ui_tap_general"), lets the skip button cut it short, closes
// everything and changes to NextScene with fade and loading screen. Whoever starts the scene leaves the skit in
// SkitData and the scene to follow in NextScene (both static, never cleared here). Started without a skit, the
// scene shows a small test selector (immediate-mode GUI) first. A stand-alone start (DebugStart) sets up the game's
// parameters and the common 2D parts and returns to "00Entry". Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/gui3d/skit/cSkitData.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <string>
#include <vector>

class mbAtlas;
namespace Tovrin1::Sys {
class cAtlasManager;
}
namespace Tovrin1::Common {
class mbAudioStore;
}

namespace Tovrin1::Skit {

class mbChatWindow;
class mbChatScenery;
class mbChatCharacter;
class mbChatAttachment;

class mbSkit : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbSkit, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SCENE_NAME = "SimpleChat";
    static constexpr const char* BACK_BUNDLE_PREFIX = "SkitBack_";
    static constexpr const char* BACK_PREFAB_FOLDER = "Assets/Fixdata/Skit/atlas/";
    static constexpr const char* TAP_SE = "se_ui_tap_general";
    static constexpr const char* SKIP_SE = "se_ui_skip";
    // Where a stand-alone start returns to: the boot scene.
    static constexpr const char* DEBUG_NEXT_SCENE = "00Entry";

    static inline Ref<cSkitData> SkitData;
    static inline std::string NextScene;

    bool DebugStart = false;
    Obj<mbChatWindow> m_Window;
    Obj<mbChatScenery> m_Scenery;
    Obj<mbChatCharacter> m_Charcter;
    Obj<mbChatAttachment> m_Attachment;
    Ref<cSkitData> m_SkitData;
    Obj<mbAtlas> m_SkitAtlas;
    Obj<mbAtlas> m_BackAtlas;
    Obj<Tovrin1::Common::mbAudioStore> m_AudioStore;
    Ref<Tovrin1::Sys::cAtlasManager> m_SkitAtlasManager;
    bool m_Debug = false;
    std::vector<int32_t> m_SkitList;
    std::vector<System::String> m_DebugViewList;
    std::vector<System::String> m_DebugMapList;
    int32_t m_DebugSelect = 0;
    float m_DebugListScroll = 0;
    eMap m_MapID = eMap::m001001;
    std::vector<std::string> m_AssetList;

    Ref<cSkitData> getSkitData() const { return m_SkitData; }
    Obj<mbAtlas> SkitAtlas() const { return m_SkitAtlas; }
    // "SkitBack_" + the map's enumeration name; empty without a skit or without a map.
    std::string BackAssetName() const;
    const std::vector<std::string>& createAssetList();
    void loadAssetBundle();
    static bool isLoading();
    void releaseAssetBundle();
    // Plays a clip of the scene's sound store by name.
    void playSe(const std::string& name);

    static void setupTestData();
    // A new object "SimpleChat" with the behaviour when SkitData is set; none otherwise.
    static Obj<mbSkit> startSkit();

    // The selector's start button: the chosen skit with the chosen map.
    void startSelected();

    void Start();
    void Update() {}
    void OnGUI();
    IEnumerator selectSkit();
    IEnumerator sequence();

    // Where the scene is, for tests and the debug pages.
    enum class eStep : int32_t { Selecting, Loading, Building, Opening, Lines, Closing, Done };
    eStep step() const { return m_step; }
    int32_t lineIndex() const { return m_line; }

private:
    bool m_assetListMade = false;
    eStep m_step = eStep::Loading;
    int32_t m_line = -1;
};

} // namespace Tovrin1::Skit
