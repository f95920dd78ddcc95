// GUI events driven end to end by the headless platform's input file: scripted touches become touches, the touch
// tracking's mouse emulation queues mouse events, and the GUI pass consumes them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/transform/Transform.h"
#include "engine/gui/GUIElement.h"
#include "engine/gui/api/SendMouseEvents.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "tests/support/LogCapture.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/player/InputEventQueue.h"
#include "engine/player/InputManager.h"
#include "engine/player/TouchTracking.h"
#include "platform/ios/Platform.h"
#include "platform/ios/Application.h"
#include "platform/ios/PlatformOptions.h"
#include "platform/ios/Screen.h"
#include "platform/ios/Touch.h"
#include "platform/ios/View.h"
#include "platform/ios/Window.h"
#include "tests/engine/gui/GUITestSupport.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TrackingGameView.h"

namespace GUITests {
namespace {

using GUIEngineView = TrackingGameView;

// The screen in pixels: the headless phone has 320 x 568 points at scale 2.
void ScriptedScreenSize(int& width, int& height) {
    width = 640;
    height = 1136;
}

class GUIInputScriptTest : public GUITest {
protected:
    void SetUp() override {
        GUITest::SetUp();
        ios::Platform::Shutdown();
        ios::PlatformOptions options;
        options.backend = ios::BackendChoice::kHeadless;
        options.homeDirectory = m_Temp.Path() + "/home";
        options.captureDirectory = m_Temp.Path() + "/captures";
        options.bundlePath = m_Temp.Path();
        options.vendorIdentifier = "00000000-0000-4000-8000-000000000001";
        ASSERT_TRUE(ios::Platform::Start(options));
        m_Window = std::make_unique<ios::Window>(ios::Screen::Main());
        m_View = std::make_unique<GUIEngineView>(m_Window->Bounds());
        m_Window->AddSubview(m_View.get());
        m_Window->MakeKeyAndVisible();
        SetTouchEngineView(m_View.get());
        SetTouchScreenSizeFunction(&ScriptedScreenSize);
        m_Input = static_cast<InputManager*>(
            Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        SetManagerPtrInContext(kInputManagerSlot, m_Input);
        InputInit();
        GUIClipState::SetTargetSizeFunction([](int* w, int* h) { *w = 640, *h = 1136; });
    }
    void TearDown() override {
        InputShutdown();
        SetManagerPtrInContext(kInputManagerSlot, nullptr);
        DestroySingleObject(m_Input);
        SetTouchScreenSizeFunction(nullptr);
        SetTouchEngineView(nullptr);
        ios::TouchTracker::Get().Reset();
        m_View.reset();
        m_Window.reset();
        ios::Platform::Shutdown();
        GUITest::TearDown();
    }
    void LoadScript(const std::string& lines) {
        const std::string path = m_Temp.Path() + "/input.jsonl";
        std::ofstream(path) << lines;
        ASSERT_TRUE(ios::Platform::Get().LoadInput(path));
    }
    // One frame: the script's events of the frame, the input hand-over, the GUI's input pass and a repaint.
    // Answers the events the GUI left in the queue.
    std::vector<InputEvent> Frame(int64_t frame) {
        ios::Platform::Get().DeliverScriptedInput(frame);
        m_Input->ClearFrameInput();
        GetInputEventQueue()->Clear();
        InputProcessFrame();
        GetGUIManager().ProcessInputEvents();
        std::vector<InputEvent> left;
        for (size_t k = 0; k < GetInputEventQueue()->Count(); ++k)
            left.push_back(GetInputEventQueue()->At(k));
        Repaint();
        return left;
    }

    TempDirectory m_Temp;
    std::unique_ptr<ios::Window> m_Window;
    std::unique_ptr<GUIEngineView> m_View;
    InputManager* m_Input = nullptr;
};

TEST_F(GUIInputScriptTest, ATapOnAButtonClicksOnReleaseAndItsEventsLeaveTheQueue) {
    int clicks = 0;
    AddGUIScript("Buttons", [&](GUIScript&) {
        if (TavroEngine::GUI::Button(TavroEngine::Rect(40, 20, 200, 80), System::String(u"Tap")))
            ++clicks;
    });
    LoadScript("{\"frame\": 1, \"type\": \"touch\", \"phase\": \"began\", \"x\": 50, \"y\": 25}\n"
               "{\"frame\": 3, \"type\": \"touch\", \"phase\": \"ended\", \"x\": 50, \"y\": 25}\n");
    std::vector<InputEvent> left = Frame(1);
    for (const InputEvent& e : left)
        EXPECT_NE(e.type, InputEvent::kMouseDown) << "the press was used";
    EXPECT_EQ(clicks, 0);
    Frame(2);
    Frame(3);
    left = Frame(4); // the touch tracking reports the end one hand-over later
    EXPECT_EQ(clicks, 1);
    for (const InputEvent& e : left)
        EXPECT_FALSE(e.type == InputEvent::kMouseUp && e.mousePositionX < 1000) << "the release was used";
}

TEST_F(GUIInputScriptTest, AWindowFollowsADraggedFinger) {
    TavroEngine::Rect window(100, 100, 300, 200);
    AddGUIScript("Windows", [&](GUIScript&) {
        window = TavroEngine::GUI::Window(2, window, TavroEngine::GUI::WindowFunction([](int32_t) {
                                              TavroEngine::GUI::DragWindow(TavroEngine::Rect(0, 0, 10000, 20));
                                          }),
                                          System::String(u"Drag me"));
    });
    LoadScript("{\"frame\": 1, \"type\": \"touch\", \"phase\": \"began\", \"x\": 60, \"y\": 55}\n"
               "{\"frame\": 2, \"type\": \"touch\", \"phase\": \"moved\", \"x\": 80, \"y\": 65}\n"
               "{\"frame\": 3, \"type\": \"touch\", \"phase\": \"moved\", \"x\": 100, \"y\": 75}\n"
               "{\"frame\": 4, \"type\": \"touch\", \"phase\": \"ended\", \"x\": 100, \"y\": 75}\n");
    for (int64_t frame = 1; frame <= 6; ++frame)
        Frame(frame);
    // 40 x 20 points moved: 80 x 40 pixels.
    EXPECT_FLOAT_EQ(window.m_XMin, 180.0f);
    EXPECT_FLOAT_EQ(window.m_YMin, 140.0f);
}

// The input method's composition from the input file reaches the input manager through the application's handler
// (as the shell installs it), and a focused layout text field makes room for it without typing it.
TEST_F(GUIInputScriptTest, AComposedTextWidensTheFocusedLayoutFieldUntilItEnds) {
    auto owned = std::make_unique<ios::Application>(nullptr);
    ios::Application* app = ios::Application::Shared();
    ASSERT_EQ(app, owned.get());
    app->SetCompositionHandler([this](const std::string& text) { m_Input->compositionString = text; });
    TavroEngine::Rect field;
    System::String text(u"abc");
    AddGUIScript("Field", [&](GUIScript&) {
        text = TavroEngine::GUILayout::TextField(text, {TavroEngine::GUILayout::ExpandWidth(false)});
        field = TavroEngine::GUILayoutUtility::GetLastRect();
    });
    LoadScript("{\"frame\": 2, \"type\": \"composition\", \"text\": \"xy\"}\n"
               "{\"frame\": 3, \"type\": \"touch\", \"phase\": \"began\", \"x\": 5, \"y\": 5}\n"
               "{\"frame\": 4, \"type\": \"touch\", \"phase\": \"ended\", \"x\": 5, \"y\": 5}\n"
               "{\"frame\": 8, \"type\": \"composition\", \"text\": \"\"}\n");
    std::vector<float> widths;
    for (int64_t frame = 1; frame <= 8; ++frame) {
        Frame(frame);
        widths.push_back(field.m_Width);
    }
    app->SetCompositionHandler(nullptr);
    const float plain = widths[0];
    EXPECT_FLOAT_EQ(widths[1], plain) << "composing while the field has no focus reserves nothing";
    EXPECT_FLOAT_EQ(widths[6], plain + 20.0f) << "focused: two composed characters of 10 pixels";
    EXPECT_FLOAT_EQ(widths[7], plain) << "the composition ended";
    EXPECT_EQ(text.ToUTF8(), "abc") << "the composition is not typed";
}

// The mouse messages of a GUI text element under a tapped finger: press, then click and release on the same element;
// a press dragged off the element and released elsewhere gets only its release.
TEST_F(GUIInputScriptTest, ATapOnAGUITextSendsItsMouseMessages) {
    // Cameras reach the sender as script wrappers: the engine's script classes must be loaded.
    auto* scripts = StartTestScriptRuntime(false);
    GetRenderManager().SetWindowRect(CameraRect{0, 0, 640, 1136});
    ::GameObject* cameraObject = CreateGameObject("Camera", {"Transform"});
    created.push_back(cameraObject->GetInstanceID());
    auto* layer = static_cast<::GUILayer*>(AddComponent(*cameraObject, ::GUILayer::kClassID));
    ASSERT_NE(layer, nullptr);
    // No physics module here: an event mask of 0 leaves the camera to the GUI channel.
    static_cast<::Camera*>(cameraObject->QueryComponentExactClassID(::Camera::kClassID))->SetEventMask(0);
    GUIScript* receiver = AddGUIScript("Label", [](GUIScript&) {});
    ::GameObject* textObject = GameObjectOf(receiver);
    textObject->GetTransform()->SetLocalPosition(Vector3f(0.5f, 0.5f, 0.0f));
    auto* text = static_cast<::GUIText*>(AddComponent(*textObject, ::GUIText::kClassID));
    text->SetText("abcdefgh");
    text->SetFont(font);
    TavroEngine::SendMouseEvents::Reset();
    // The text sits right of and below the screen centre (320, 568 pixels): 162, 288 points is on it, 10, 10 is not.
    LoadScript("{\"frame\": 1, \"type\": \"touch\", \"phase\": \"began\", \"x\": 162, \"y\": 288}\n"
               "{\"frame\": 3, \"type\": \"touch\", \"phase\": \"ended\", \"x\": 162, \"y\": 288}\n"
               "{\"frame\": 6, \"type\": \"touch\", \"phase\": \"began\", \"x\": 162, \"y\": 288}\n"
               "{\"frame\": 7, \"type\": \"touch\", \"phase\": \"moved\", \"x\": 10, \"y\": 10}\n"
               "{\"frame\": 8, \"type\": \"touch\", \"phase\": \"ended\", \"x\": 10, \"y\": 10}\n");
    auto mouseCalls = [] {
        std::vector<std::string> calls;
        for (const std::string& c : Calls())
            if (c.find(" OnMouse") != std::string::npos)
                calls.push_back(c);
        Calls().clear();
        return calls;
    };
    std::vector<std::string> tap, dragOff;
    for (int64_t frame = 1; frame <= 10; ++frame) {
        Frame(frame);
        layer->RenderGUILayer();
        TavroEngine::SendMouseEvents::DoSendMouseEvents(0, 1);
        for (const std::string& c : mouseCalls())
            (frame < 6 ? tap : dragOff).push_back(c);
    }
    // The press step comes before the hover step of the same frame; the pointer stays over the text after release.
    const std::vector<std::string> expectedTap = {"Label OnMouseDown", "Label OnMouseEnter", "Label OnMouseDrag",
                                                  "Label OnMouseUpAsButton", "Label OnMouseUp"};
    EXPECT_EQ(tap, expectedTap);
    ASSERT_FALSE(dragOff.empty());
    EXPECT_EQ(dragOff.back(), "Label OnMouseUp");
    for (const std::string& c : dragOff)
        EXPECT_NE(c, "Label OnMouseUpAsButton");
    GetRenderManager().SetWindowRect(CameraRect{});
    DestroySingleObject(scripts);
}

} // namespace
} // namespace GUITests
