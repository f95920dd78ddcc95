#pragma once

// The fixture of the kit's input tests: the kit's script-test fixture (script loop, hand-driven real clock that the
// kit's `RealTime` follows, a 1136 x 640 screen), the physics module (the event camera raycasts colliders) and the
// headless platform reading a JSON-lines input file on a landscape screen of the same size. `Step` runs one frame as
// the player does: the input hand-over, the clock, then the behaviours' update, late update and end-of-frame work.
//
// `Recorder` components log every kit event they hear ("A OnPress(true)") into `Events()`, in delivery order.

#include <string>
#include <vector>

#include "engine/render/camera/CameraRect.h"
#include "engine/script/Obj.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/game/uikit/UIKitTestSupport.h"
#include "tests/support/TempDirectory.h"

class UICamera;
class UIPanel;

namespace UIInputTests {

// Every kit event heard by a recorder, "<object name> <event>(<argument>)".
std::vector<std::string>& Events();
// The events whose text starts with `prefix`, then clears nothing.
std::vector<std::string> EventsOf(const std::string& prefix);

class Recorder : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Recorder, TavroEngine::ScriptBehaviour)
public:
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool selected);
    void OnClick();
    void OnDoubleClick();
    void OnDragStart();
    void OnDrag(TavroEngine::Vector2 delta);
    void OnDragOver(Obj<TavroEngine::GameObject> dragged);
    void OnDragOut(Obj<TavroEngine::GameObject> dragged);
    void OnDragEnd();
    void OnDrop(Obj<TavroEngine::GameObject> dragged);
    void OnKey(TavroEngine::KeyCode key);
    void OnScroll(float delta);
    void OnTooltip(bool show);
    void UpdateAnchors();
    // A message of the test's own, with the sender as its argument.
    void Ping(Obj<TavroEngine::GameObject> sender);

private:
    void Log(const std::string& text);
};

class UIInputTest : public UIKitTests::UIKitTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame `seconds` of real time after the previous one.
    void Step(double seconds = 1.0 / 60);
    void Steps(int count, double seconds = 1.0 / 60);
    void LoadScript(const std::string& lines);

    // An orthographic event camera whose world units are screen pixels, centred on the screen: screen pixel (x, y)
    // lies over world (x - 568, y - 320). Depth and layer mask as given.
    Obj<UICamera> MakeEventCamera(const char* name, float depth = 0, int32_t cullingMask = -1);
    // A game object at world (x, y, z) under the fixture's panel, with a box collider of w x h (x 1 deep) and a
    // recorder.
    Obj<TavroEngine::GameObject> MakeTarget(const char* name, float x, float y, float w, float h, float z = 0);
    Obj<TavroEngine::GameObject> MakeObject(const char* name);

    // Input lines in screen pixels (origin bottom left; the file takes points from the top left).
    static std::string Touch(int64_t frame, const char* phase, float px, float py, int finger = 0);
    static std::string Key(int64_t frame, const char* key, bool down);

    TempDirectory m_Temp;
    GameSysTests::ScriptedInput m_Input;
    CameraRect m_SavedWindow;
    Obj<UIPanel> m_Panel;
};

} // namespace UIInputTests
