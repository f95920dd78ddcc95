#pragma once

// The boot scene "00Entry": Start clears what a previous run of the scene left (HP gauge, music and effects,
// pause, the fade), selects the production asset server and runs the caution sequence: the game manager's start-up
// sequence starts, the caution image fades in over 0.25 s, stays 2 s and one frame, then until the launch reply has
// arrived, fades out over 0.25 s and the scene changes to "QRT_Title" without waiting for the rest of the start-up
// (the title waits for mbGameManager::IsReady). The debug entry pages of this scene are left closed on this path.
// A developer opens them with the stored switch "debug_entry" (1): the scene then shows the debug top menu (test
// scenes, the debug settings, the second way in through "Startup", the title through the server window) instead of
// the caution sequence. Main thread only.

#include "engine/script/api/Rect.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/sys/cDebugSetting.h"
#include "platform/runtime/IEnumerator.h"

#include <functional>
#include <string>
#include <vector>

namespace TavroEngine {
class GUISkin;
class Texture2D;
}

class mbEntryMain : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbEntryMain, MyScriptBehaviour)
public:
    enum class eStat : int32_t { NONE = 0, TOP_MENU = 1, SELECT_SERVER = 2 };

    Obj<TavroEngine::Texture2D> m_caution;
    // The debug entry's skin (set in the scene; none keeps the GUI's current one).
    Obj<TavroEngine::GUISkin> m_skin;

    // Sets the menu flag and changes to "QRT_Title" (halving the resolution where the device class asks).
    static void GotoQRTTitle();
    // The stored developer switch that opens the debug entry in place of the release start.
    static constexpr const char* DEBUG_ENTRY_KEY = "debug_entry";
    // The server window's buttons: label and server index, column by column.
    struct ServerButton {
        const char* label;
        Tovrin1_Debug::eServerIs server;
        int32_t column, row;
    };
    static const std::vector<ServerButton>& ServerButtons();
    // The top menu's buttons, 160 by 128 cells of the centre layout's 853 by 640 group: the game's four rows, each
    // filled from the left, with a test scene's button only while its test behaviour's flag is set (`available`, by
    // the scene's name; "ChargeRoulette" stands for the duel-prompt test); then our own buttons, each in its cell or,
    // when a test scene's button took it, the next free cell in reading order.
    enum class eMenuAction : int32_t { SelectServer, LoadLevel, ChangeScene, CoverAndChangeScene };
    struct MenuButton {
        std::string label;
        std::string scene;
        eMenuAction action;
        TavroEngine::Rect rect;
    };
    static std::vector<MenuButton> TopMenuButtons(const std::function<bool(const std::string&)>& available);
    // A top-menu button's press. A scene change leaves the menu drawn while it waits (for the icons and the game
    // manager's start-up); a second press is ignored until the scene has changed.
    void pressMenuButton(const MenuButton& button);
    // A server button's press: that server's API address goes to the build configuration (which keeps its own in
    // this build), then the server is selected and the caution sequence starts.
    void pressServer(Tovrin1_Debug::eServerIs server);
    eStat stat() const { return m_stat; }
    // The caution object while it is shown (null before and after).
    const Obj<TavroEngine::GameObject>& cautionObject() const { return m_cautionObj; }
    // A debug preparation for a chase started from here: the icon of every orbium set in the player's current
    // weapon is queued with the icon manager, slot by slot (empty slots and the ID 0 skipped). No path of the scene
    // calls it.
    static void load4Chase();

private:
    void Start();
    void Update();
    void OnGUI();
    void gotoQRTTitle(Tovrin1_Debug::eServerIs server);
    static IEnumerator LogoCautionSeq(Obj<mbEntryMain> self);
    void topMenu();
    void selectServer();
    void serverWindow(int32_t id);
    // The debug scene change: ignored while one runs.
    void ChangeScene(const std::string& next);
    static IEnumerator ChangeSceneSeq(Obj<mbEntryMain> self, std::string next);
    // A debug preparation for a battle started from here: the mission data of the mission table's default mission,
    // then the battle's mission, stage and round started. No path of the scene calls it.
    void BattleSetup();
    friend struct mbEntryMainAccess; // tests reach the debug preparation

    eStat m_stat = eStat::NONE;
    float m_wait = 0.5f;
    Obj<TavroEngine::GameObject> m_cautionObj;
    TavroEngine::Rect m_winRect{126, 20, 600, 600};
    bool m_isChangeScene = false;
    static inline bool s_GameManagerSetup = false;
};
