/*
 * Starts a headless platform with one window and view, connects its touches, keys and wheel to the
 * engine, and feeds it input from a script file. Start must succeed before Load and Deliver, which
 * use the platform and the input manager it creates. Load hands the script to the platform, and
 * Deliver advances a frame counter that decides which of its events are due. Stop undoes the
 * engine's global hooks before the platform goes.
 */
#include "tests/game/sys/ScriptedInput.h"

#include <fstream>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/player/InputManager.h"
#include "engine/player/KeyNames.h"
#include "engine/player/SensorInput.h"
#include "engine/player/TouchTracking.h"
#include "platform/ios/Application.h"
#include "platform/ios/Platform.h"
#include "platform/ios/PlatformOptions.h"
#include "platform/ios/Screen.h"
#include "platform/ios/Touch.h"
#include "platform/ios/View.h"
#include "platform/ios/Window.h"
#include "tests/support/TrackingGameView.h"

namespace GameSysTests {

namespace {
using GameView = TrackingGameView;

// Twice the 568 x 320 points set in Start. Touch converts with the same numbers, so the three have
// to change together.
void LandscapePixels(int& width, int& height) {
    width = 1136;
    height = 640;
}
} // namespace

struct ScriptedInput::Platform {
    std::unique_ptr<ios::Application> app;
    std::unique_ptr<ios::Window> window;
    std::unique_ptr<GameView> view;
};

ScriptedInput::ScriptedInput() = default;
ScriptedInput::~ScriptedInput() { Stop(); }

bool ScriptedInput::Start(const std::string& folder) {
    m_Folder = folder;
    ios::Platform::Shutdown();
    ios::PlatformOptions options;
    options.backend = ios::BackendChoice::kHeadless;
    options.homeDirectory = folder + "/home";
    options.captureDirectory = folder + "/captures";
    options.bundlePath = folder;
    options.screenWidth = 568;
    options.screenHeight = 320;
    options.screenGiven = true;
    options.vendorIdentifier = "00000000-0000-4000-8000-000000000001";
    if (!ios::Platform::Start(options))
        return false;
    m_Platform = std::make_unique<Platform>();
    m_Platform->app = std::make_unique<ios::Application>(nullptr);
    // Hardware keys reach the engine by key name, as the shell hands them over.
    m_Platform->app->SetKeyHandler([](const std::string& key, bool down) { SetKeyState(StringToKey(key), down); });
    // So does the wheel of a desktop mouse.
    m_Platform->app->SetScrollHandler(
        [](ios::Point location, float dx, float dy) { ProcessScrollWheel(location, dx, dy); });
    m_Platform->window = std::make_unique<ios::Window>(ios::Screen::Main());
    m_Platform->view = std::make_unique<GameView>(m_Platform->window->Bounds());
    m_Platform->window->AddSubview(m_Platform->view.get());
    m_Platform->window->MakeKeyAndVisible();
    SetTouchEngineView(m_Platform->view.get());
    SetTouchScreenSizeFunction(&LandscapePixels);
    m_Input = static_cast<InputManager*>(
        ::Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    // The manager is put into the context before InputInit, and Stop goes the other way:
    // InputShutdown, then the slot, then the object.
    SetManagerPtrInContext(kInputManagerSlot, m_Input);
    InputInit();
    m_Frame = 0;
    return true;
}

void ScriptedInput::Stop() {
    // A null platform marks a fixture that is not running, so Stop can be called twice, after a
    // failed first Start, or by the destructor.
    if (m_Platform == nullptr)
        return;
    InputShutdown();
    SetManagerPtrInContext(kInputManagerSlot, nullptr);
    DestroySingleObject(m_Input);
    m_Input = nullptr;
    SetTouchScreenSizeFunction(nullptr);
    SetTouchEngineView(nullptr);
    ios::TouchTracker::Get().Reset();
    m_Platform.reset();
    ios::Platform::Shutdown();
}

bool ScriptedInput::Load(const std::string& lines) {
    const std::string path = m_Folder + "/input.jsonl";
    // The stream is a temporary that closes at the end of this statement, so the lines are on disk
    // before LoadInput opens the file.
    std::ofstream(path) << lines;
    return ios::Platform::Get().LoadInput(path);
}

void ScriptedInput::Deliver() { Deliver(1); }

void ScriptedInput::Deliver(int clockFrames) {
    m_Input->ClearFrameInput();
    // The counter is raised before use, so the first frame is 1: Deliver(2) on a fresh start hands
    // over the events of frames 1 and 2. Clearing happens once, before the loop, so events of the
    // earlier clock frames are kept.
    for (int i = 0; i < clockFrames; ++i)
        ios::Platform::Get().DeliverScriptedInput(++m_Frame);
    InputProcessFrame();
}

std::string ScriptedInput::Touch(int64_t frame, const char* phase, float wx, float wy) {
    // World coordinates have their origin at the screen's centre with y up: (0, 0) becomes point
    // (284, 160), and (-568, 320) becomes the top left corner (0, 0).
    const float px = (wx + 568) / 2, py = (640 - (wy + 320)) / 2;
    return "{\"frame\": " + std::to_string(frame) + ", \"type\": \"touch\", \"phase\": \"" + phase +
           "\", \"x\": " + std::to_string(px) + ", \"y\": " + std::to_string(py) + "}\n";
}

std::string ScriptedInput::Tap(int64_t frame, float wx, float wy) {
    return Touch(frame, "began", wx, wy) + Touch(frame + 1, "ended", wx, wy);
}

} // namespace GameSysTests
