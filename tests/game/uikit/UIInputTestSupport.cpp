/*
 * Turns what the kit does to test objects into text that tests can compare, and plays scripted
 * input into the kit one frame at a time. Recorders append their events to one process-wide list,
 * which SetUp and TearDown both empty. A test builds an event camera and targets, loads lines made
 * by Touch and Key, steps frames and then reads the list. Step hands over the input before the
 * base fixture moves the clock and runs the scripts, so behaviours see that input in the same
 * frame.
 */
#include "tests/game/uikit/UIInputTestSupport.h"

#include <cstdio>

#include "engine/physics/PhysicsManager.h"
#include "engine/player/InputManager.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIPanel.h"
#include "platform/ios/Backend.h"
#include "platform/ios/Platform.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace UIInputTests {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Matches the start of the text only, and no space is required after a name: "A" also finds the
// events of "AB", while "A " does not. An entry shorter than the prefix does not match. The result
// is a copy, so later events do not show up in it.
std::vector<std::string> EventsOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& e : Events())
        if (e.compare(0, prefix.size(), prefix) == 0)
            out.push_back(e);
    return out;
}

namespace {
// A null object reads as "none", so handlers can log an absent object without a check of their
// own.
std::string NameOf(const Obj<TavroEngine::GameObject>& go) {
    return go != nullptr ? go->name().ToUTF8() : std::string("none");
}
std::string Bool(bool b) {
    return b ? "true" : "false";
}
} // namespace

void Recorder::Log(const std::string& text) {
    Events().push_back(NameOf(gameObject()) + " " + text);
}
void Recorder::OnHover(bool isOver) {
    Log("OnHover(" + Bool(isOver) + ")");
}
void Recorder::OnPress(bool isPressed) {
    Log("OnPress(" + Bool(isPressed) + ")");
}
void Recorder::OnSelect(bool selected) {
    Log("OnSelect(" + Bool(selected) + ")");
}
void Recorder::OnClick() {
    Log("OnClick");
}
void Recorder::OnDoubleClick() {
    Log("OnDoubleClick");
}
void Recorder::OnDragStart() {
    Log("OnDragStart");
}
void Recorder::OnDrag(TavroEngine::Vector2 delta) {
    char text[64];
    // %g drops trailing zeros and keeps six significant digits: a delta of (5, -0.5) logs
    // "OnDrag(5, -0.5)", which is the form expected strings must take.
    std::snprintf(text, sizeof text, "OnDrag(%g, %g)", double(delta.x), double(delta.y));
    Log(text);
}
void Recorder::OnDragOver(Obj<TavroEngine::GameObject> dragged) {
    Log("OnDragOver(" + NameOf(dragged) + ")");
}
void Recorder::OnDragOut(Obj<TavroEngine::GameObject> dragged) {
    Log("OnDragOut(" + NameOf(dragged) + ")");
}
void Recorder::OnDragEnd() {
    Log("OnDragEnd");
}
void Recorder::OnDrop(Obj<TavroEngine::GameObject> dragged) {
    Log("OnDrop(" + NameOf(dragged) + ")");
}
void Recorder::OnKey(TavroEngine::KeyCode key) {
    Log("OnKey(" + std::to_string(int32_t(key)) + ")");
}
void Recorder::OnScroll(float delta) {
    char text[64];
    std::snprintf(text, sizeof text, "OnScroll(%g)", double(delta));
    Log(text);
}
void Recorder::OnTooltip(bool show) {
    Log("OnTooltip(" + Bool(show) + ")");
}

void Recorder::UpdateAnchors() {
    Log("UpdateAnchors");
}
void Recorder::Ping(Obj<TavroEngine::GameObject> sender) {
    Log("Ping(" + NameOf(sender) + ")");
}

void UIInputTest::SetUp() {
    EnsurePhysicsModuleStarted(); // before the script manager maps the engine's classes to script classes
    UIKitTest::SetUp();
    // The render manager outlives the test, so its window rectangle is kept here and put back in
    // TearDown.
    m_SavedWindow = GetRenderManager().GetWindowRect();
    GetRenderManager().SetWindowRect(CameraRect{0, 0, 1136, 640});
    ASSERT_TRUE(m_Input.Start(m_Temp.Path()));
    Events().clear();
    // The selection, current key and control scheme are static members of UICamera and would
    // otherwise carry over from one test to the next.
    UICamera::ResetStaticState();
    // A panel at the origin for the targets, so widgets among them find one instead of making a UI of their own.
    m_Panel = MakeObject("UI")->AddComponent<UIPanel>();
    // Pointers start with a click time of 0: a click in the first 0.35 s of real time would count as a double one.
    UIKitTest::Step(1.0);
}

// The kit's static state goes first, while the objects it may refer to still exist. The events are
// cleared last, after the base has destroyed the recorders, so nothing logged during destruction
// reaches the next test.
void UIInputTest::TearDown() {
    UICamera::ResetStaticState();
    m_Input.Stop();
    GetRenderManager().SetWindowRect(m_SavedWindow);
    UIKitTest::TearDown();
    Events().clear();
}

void UIInputTest::Step(double seconds) {
    // The platform's clock keeps step with the frames, so the touch screen counts repeated taps in real time.
    ios::Platform::Get().Backend().AdvanceTo(m_Input.frame() + 1, false);
    m_Input.Deliver();
    // Runs after Deliver, so the axes are worked out from this frame's input and are ready before
    // any behaviour updates.
    m_Input.input()->ProcessAxes(float(seconds)); // the player loop's axis step (sticks, scroll wheel)
    UIKitTest::Step(seconds);
}

// `seconds` is the length of each frame, not the total: Steps(4, 0.5) moves the clock on by two
// seconds. A count of zero or less runs nothing.
void UIInputTest::Steps(int count, double seconds) {
    for (int i = 0; i < count; ++i)
        Step(seconds);
}

void UIInputTest::LoadScript(const std::string& lines) {
    // A failed assertion leaves only this helper. The test is marked as failed but its body
    // carries on.
    ASSERT_TRUE(m_Input.Load(lines));
}

Obj<TavroEngine::GameObject> UIInputTest::MakeObject(const char* name) {
    return NewObject(name);
}

Obj<UICamera> UIInputTest::MakeEventCamera(const char* name, float depth, int32_t cullingMask) {
    Obj<TavroEngine::GameObject> go = MakeObject(name);
    go->transform()->set_position(TavroEngine::Vector3(0, 0, -500));
    Obj<TavroEngine::Camera> cam = go->AddComponent<TavroEngine::Camera>();
    cam->set_orthographic(true);
    // The orthographic size is half the view's height: 2 x 320 = 640 units over 640 pixels, which
    // makes one unit one pixel. Another screen height needs another size here.
    cam->set_orthographicSize(320);
    cam->set_nearClipPlane(0.3f);
    cam->set_farClipPlane(1000);
    cam->set_depth(depth);
    cam->set_cullingMask(cullingMask);
    // Added after the Camera is fully set up, so whatever it reads from that camera on being added
    // is already final.
    return go->AddComponent<UICamera>();
}

Obj<TavroEngine::GameObject> UIInputTest::MakeTarget(const char* name, float x, float y, float w, float h, float z) {
    Obj<TavroEngine::GameObject> go = MakeObject(name);
    go->transform()->set_parent(m_Panel->transform());
    go->transform()->set_position(TavroEngine::Vector3(x, y, z));
    go->AddComponent<TavroEngine::BoxCollider>()->set_size(TavroEngine::Vector3(w, h, 1));
    go->AddComponent<Recorder>();
    return go;
}

// The file takes points, two pixels each, with y running down. Pixel (568, 480) becomes x = 568 /
// 2 = 284 and y = (640 - 480) / 2 = 80. The phase goes in unescaped and must stay short, as the
// line is cut at the buffer's 200 bytes.
std::string UIInputTest::Touch(int64_t frame, const char* phase, float px, float py, int finger) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "{\"frame\": %lld, \"type\": \"touch\", \"phase\": \"%s\", \"x\": %g, \"y\": %g, \"finger\": %d}\n",
                  static_cast<long long>(frame), phase, double(px) / 2, double(640 - py) / 2, finger);
    return line;
}

std::string UIInputTest::Key(int64_t frame, const char* key, bool down) {
    return "{\"frame\": " + std::to_string(frame) + ", \"type\": \"key\", \"key\": \"" + key +
           "\", \"down\": " + (down ? "true" : "false") + "}\n";
}

// Lists the handlers on the script class. A handler added to Recorder needs its own line here too,
// or the class will not know it.
TAVRO_REGISTER_SCRIPT_CLASS(Recorder, "UIInputTests", "Tovrin1.dll") {
    klass.Method<&Recorder::OnHover>();
    klass.Method<&Recorder::OnPress>();
    klass.Method<&Recorder::OnSelect>();
    klass.Method<&Recorder::OnClick>();
    klass.Method<&Recorder::OnDoubleClick>();
    klass.Method<&Recorder::OnDragStart>();
    klass.Method<&Recorder::OnDrag>();
    klass.Method<&Recorder::OnDragOver>();
    klass.Method<&Recorder::OnDragOut>();
    klass.Method<&Recorder::OnDragEnd>();
    klass.Method<&Recorder::OnDrop>();
    klass.Method<&Recorder::OnKey>();
    klass.Method<&Recorder::OnScroll>();
    klass.Method<&Recorder::OnTooltip>();
    klass.Method<&Recorder::UpdateAnchors>();
    klass.Method<&Recorder::Ping>();
}

} // namespace UIInputTests
