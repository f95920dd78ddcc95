#pragma once

// The title screen on the menu boxes' fixture, against the test game server on loopback: the screen's object with
// every scene reference it reads (the filter, the tap layer and button, the name panel and field, the title menu
// with its four pages, two confirmation boxes and the execute button, the version label), the update box, the game
// manager (which steps the server client and the database each frame, its start-up stood in as done), the scene
// manager's loader recording the scenes asked for, and the browser recording the addresses opened. The mission
// flow's links record their calls.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Tavro/WWWConnection.h"

#include "game/screens/UI_Title.h"
#include "game/screens/UpdateMessageBox.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"
#include "tests/game/screens/PrefabStore.h"
#include "tools/gameserver/TestGameServer.h"

class Database;

namespace TitleTests {

class TitleTest : public MenuWidgetTests::MenuBoxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The title scene: builds the screen, wakes it and runs its first frames (the tap layer is released).
    void LoadTitle();
    void Frame();
    template <class F> bool RunUntil(F done, double seconds = 60);
    // Runs `seconds` of game time in frames of 1/60 s.
    void RunFor(double seconds);

    // The request paths the server has logged, in order, and their count.
    std::vector<std::string> Paths() const;
    int Count(const std::string& path) const;
    // The fields of the last request to `path`.
    ReplyMap LastData(const std::string& path) const;
    std::string BoxMessage() const;
    static int Dialogs();
    void InjectCode(const std::string& path, int code);

    // Login of a new player answered, up to the name panel.
    void TapToName();
    // Name entered and decided; the tutorial question is open.
    void DecideName(const char16_t* name);

    Obj<UI_Title> title;
    Obj<UpdateMessageBox> updateBox;
    std::unique_ptr<TestGameServer> server;
    std::unique_ptr<Database> db;
    std::vector<std::string> loaded;
    static std::vector<std::string> s_urls;
    int prologueStarts = 0, rouletteStarts = 0;
    bool missionStartBusy = false;

private:
    std::string m_folder;
    TestPrefabStore m_alarmPrefab; // the move to the main menu waits on an alarm
};

template <class F> bool TitleTest::RunUntil(F done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        Frame();
        if (done())
            return true;
        WWWTransportWait(2);
    }
    return false;
}

} // namespace TitleTests
