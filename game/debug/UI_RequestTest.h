#pragma once

// The request test screen (scene "RequestTest", from the boot's debug entry): a grid of immediate-mode buttons, one
// per game-server call or local list query of the request facade, a few for the purchase wrapper and the local
// store, and one text field whose content is the free argument (an id, a name, a number) of many buttons. Starting
// the screen switches the environment: the local store, the asset cache and the store's dependent preferences are
// wiped, the tables are made again empty and the server address is recorded as the config row "prev_environment".
//
// The replies come back to the screen's receiver (UI_RequestTestReplies.cpp), which writes what each call answered
// to the game's logger (info lines reach only a log watcher, error lines the engine log) and opens the common error
// dialog for a failed call. A pressed button is noted on the console ("UI_RequestTest: pressed <label>"). Only the
// login and character-creation replies change the screen: they decide which block of buttons the next layout pass
// draws. Main thread only, inside GUI passes.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/data/util/GameObjectUtils.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrin1::Model {
class Mission;
class EventMission;
} // namespace Tovrin1::Model

class UI_RequestTest : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_RequestTest, MyScriptBehaviour)
public:
    // The account state of the login reply, in the reply's numbering.
    enum class UserState : int32_t { None = 0, Newer = 1, Unstarted_Tutorial = 2, Tutorial = 3, Created = 4 };

    // Scene settings.
    int32_t ButtonWidth = 160;
    int32_t ButtonHeight = 60;
    int32_t ButtonMarginX = 10;
    int32_t ButtonMarginY = 10;
    int32_t RowNum = 10;
    // The text field's content, bound by the prefab as the other settings are.
    System::String requestNumText = System::String(u"0");
    Obj<TavroEngine::GameObject> cube;

    // Layout pass state.
    int32_t Col = 1;
    int32_t Row = 0;

    // Written by the replies.
    bool isLogin = false;
    UserState LoginState = UserState::None;

    // Written by their buttons and read by nothing (the buttons send exactly their list query).
    bool IsSellOrbium = false;
    bool IsReceiveGift = false;
    bool IsChangeWeapon = false;
    bool IsChangeEquipOrbium = false;
    bool IsViewInfomation = false;
    std::shared_ptr<Tovrin1::Model::Mission> CurrentMission;
    std::shared_ptr<Tovrin1::Model::EventMission> CurrentEventMission;

    // The fixed values the buttons send where no row or text gives one.
    static constexpr const char* TEST_PRODUCT_ID = "com.tavro.test.gem_pack_small";
    static constexpr const char* TEST_PAYLOAD_PRODUCT_ID = "com.tavro.test.gem_pack_large";
    static constexpr const char* SAMPLE_SERIAL_CODE = "TAVROTEST0001";
    static constexpr int32_t TEXT_FIELD_MAX = 16;

    void Start();
    void Update();
    void OnGUI();
    void OnDestroy();

    // The environment check answers its handler at once, always "changed": the store is wiped and made again and
    // the environment recorded.
    using ModifiedEnvironmentHandler = void (*)(UI_RequestTest& screen, bool modified);
    static void isModifiedEnvironment(UI_RequestTest& screen, ModifiedEnvironmentHandler handler);
    static void updateEnvironment();

    // One cell of the grid: its rectangle for the current Col/Row (which it advances) and its label.
    struct Cell {
        float x = 0, y = 0, width = 0, height = 0;
        std::string label; // empty for the text field
    };
    // The cells the current state draws, in drawing order, with what each button does; a layout pass draws them.
    std::vector<Cell> layoutCells();
    // The information text over the grid: empty unless shown and a player record exists; the shared key masked.
    std::string informationText() const;

    // The screen's log: the game logger's info and error levels.
    static void LogInfo(std::string_view line);
    static void LogError(std::string_view line);

    class Replies;
    std::shared_ptr<Replies> replies();

    // A cell's label (null: the text field) and what a click on it does.
    struct Button {
        const char* label;
        void (*action)(UI_RequestTest& screen);
    };

private:
    std::vector<Button> buttons();
    Cell placeCell(std::string label);

    std::shared_ptr<Replies> m_Replies;
};
