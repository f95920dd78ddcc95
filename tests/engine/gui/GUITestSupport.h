#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/GUIManager.h"
#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUILayout.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "tests/support/TempDirectory.h"

class Font;
class GameObject;

namespace GUITests {

// Mouse event types for Send.
constexpr int32_t kDown = 0, kUp = 1, kDrag = 3;

class BuiltinResourceFile;

// A script behaviour whose OnGUI runs the test's function (or records its name when there is none).
class GUIScript : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(GUIScript, TavroEngine::ScriptBehaviour)
    void OnGUI();
    // The mouse messages are recorded as "<tag> <message>".
    void OnMouseDown() { Record("OnMouseDown"); }
    void OnMouseUp() { Record("OnMouseUp"); }
    void OnMouseUpAsButton() { Record("OnMouseUpAsButton"); }
    void OnMouseDrag() { Record("OnMouseDrag"); }
    void OnMouseEnter() { Record("OnMouseEnter"); }
    void OnMouseExit() { Record("OnMouseExit"); }
    void Record(const char* message);
    std::function<void(GUIScript&)> onGUI;
    std::string tag = "S";
};

std::vector<std::string>& Calls();

// The GUI module over a started script host, a 320 x 480 target, the fixed test font as the built-in font and a
// clean input queue; the game objects made by the test are destroyed afterwards.
class GUITest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    GUIScript* AddGUIScript(const char* name, std::function<void(GUIScript&)> onGUI, bool useLayout = true);
    ::GameObject* GameObjectOf(GUIScript* script);
    // Queues one mouse or key event and runs the frame's input pass; answers how many events stayed queued.
    size_t Send(int32_t type, float x, float y, int32_t button = 0, int32_t clickCount = 1, int32_t modifiers = 0);
    size_t SendKey(uint16_t character, uint16_t keyCode, int32_t modifiers = 0);
    void Repaint() { GetGUIManager().Repaint(); }
    // A press and release of the left button at one point.
    void Click(float x, float y) {
        Send(kDown, x, y);
        Send(kUp, x, y);
    }

    std::vector<int32_t> created;
    Font* font = nullptr;
    // The built-in resources with the default skin, as the game's data holds them; a test that wants another file
    // resets this first.
    std::unique_ptr<BuiltinResourceFile> resources;
};

// The engine's built-in resource file written into a temporary folder as the content builder writes it (with the
// default skin, or without it as older data folders are) and bound where the engine looks for it; on destruction
// everything read from it is destroyed and the file is unbound, so later tests find it missing again. With
// `skinFont` false the skin names no font of its own, so the GUI draws with the built-in font (the tests' font).
class BuiltinResourceFile {
public:
    explicit BuiltinResourceFile(bool withSkin, bool skinFont = true);
    ~BuiltinResourceFile();
    bool written = false;

private:
    TempDirectory m_Folder;
    bool m_OwnManager = false;
};

} // namespace GUITests
