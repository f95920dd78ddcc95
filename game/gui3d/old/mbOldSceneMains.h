#pragma once

// The main behaviours of the older 2D-layer scenes. mbHomeTopMain, the older home top ("HomeTop"): the common
// furniture with the home caption (menu bar with home, gacha, friends and etc disabled, rider, message line, status
// panel), no back bar, a menu callback that lets every selection through, and a vertical scroll bar whose drag
// brings a hidden "00entry" button (back to the boot scene) down into view. mbFriendTopMain ("FriendTop"): the
// friend caption and a scrolling list of six friend functions; the five friend sub-screens show only their caption,
// the message line, the status panel and a back bar to "FriendTop"; mbGachaTopMain ("GachaTop") is a placeholder
// with its caption. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/gui3d/old/cCommonMenu.h"

#include <array>
#include <memory>
#include <string>

namespace Tovrin1::Sys {
class mbGuiScrollBar;
}
namespace Tovrin1::Common {
class cScrollSelect;
}

class mbHomeTopMain : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbHomeTopMain, TavroEngine::ScriptBehaviour)
public:
    static constexpr float ENTRY_BUTTON_HEIGHT = 128;
    // The boot scene's level name (scene names are case-sensitive; the button's label keeps its own spelling).
    static constexpr const char* ENTRY_LEVEL = "00Entry";

    static void fromPause(bool f) { s_fromPause = f; }
    void Start();
    void Update() {}
    void OnGUI();
    bool callback(Tovrin1::Common::eCaption cap);
    const Obj<Tovrin1::Sys::mbGuiScrollBar>& scrollBar() const { return m_ScrollBar; }

    Obj<Tovrin1::Sys::mbGuiScrollBar> m_ScrollBar;

private:
    static inline bool s_fromPause = false;
};

// The friend menu: its entries, and what a tap on each does (a scene, or the bulletin board's web page).
class mbFriendTopMain : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbFriendTopMain, TavroEngine::ScriptBehaviour)
public:
    struct Entry {
        const char* text;
        const char* scene; // null: the bulletin board
    };
    static constexpr std::array<Entry, 6> ENTRIES{{{"フレンドリスト", "FriendList"},
                                                   {"フレンド検索", "FriendSearch"},
                                                   {"フレント承認待ち", "FriendAccept"},
                                                   {"フレンド申請中", "FriendRequest"},
                                                   {"掲示板", nullptr},
                                                   {"招待・特典コード入力", "FriendInvite"}}};
    // The board is an outside service; only its path is the game's.
    static constexpr const char* BOARD_URL = "https://board.tavro.invalid/communities/view/4864";

    void Start();
    void Update();
    void OnGUI() {}
    void setup();
    // The scene a tap on entry `idx` changes to: empty for the board and for indexes outside the list.
    static std::string SceneOf(int32_t idx);
    void onTap(int32_t idx);
    const std::shared_ptr<Tovrin1::Common::cScrollSelect>& select() const { return m_select; }

private:
    std::shared_ptr<Tovrin1::Common::cScrollSelect> m_select;
};

// The five friend sub-screens: caption, message, the status panel and the back bar to "FriendTop" (Start is
// FriendSubScreenStart with the screen's message); each a behaviour of its own.
void FriendSubScreenStart(const char* message);

#define TAVRO_FRIEND_SUB_MAIN(Name, Message, Extra)                                                                    \
    class Name : public TavroEngine::ScriptBehaviour {                                                                 \
        TAVRO_SCRIPT_CLASS(Name, TavroEngine::ScriptBehaviour)                                                         \
    public:                                                                                                            \
        static constexpr const char* MESSAGE = Message;                                                                \
        void Start() { FriendSubScreenStart(MESSAGE); }                                                                \
        void Update() {}                                                                                               \
        void OnGUI() {}                                                                                                \
        void setup() {}                                                                                                \
        Extra                                                                                                          \
    };
TAVRO_FRIEND_SUB_MAIN(mbFriendListMain, "フレンド一覧", )
TAVRO_FRIEND_SUB_MAIN(mbFriendSearchMain, "フレンド検索", )
TAVRO_FRIEND_SUB_MAIN(mbFriendRequestMain, "フレンド申請中リスト", )
TAVRO_FRIEND_SUB_MAIN(mbFriendInviteMain, "招待・特典コード入力", )
// The approval screen carries the friend menu's mapping without the board (no list calls it).
TAVRO_FRIEND_SUB_MAIN(mbFriendAcceptMain, "フレンド承認", void onTap(int32_t idx);)
#undef TAVRO_FRIEND_SUB_MAIN

class mbGachaTopMain : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbGachaTopMain, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* MESSAGE = "(ガチャ制作中)";
    void Start();
    void Update() {}
    void OnGUI() {}
};
