#include "Classes/Tavro/DeviceServices.h"
#include "Classes/TavroAppController.h"

#include <GLES3/gl3.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/Tavro/Sensors.h"
#include "Classes/UI/Keyboard/KeyboardDelegate.h"
#include "engine/core/object/hooks/LevelIntegrationHooks.h"
#include "Classes/Tavro/TouchInput.h"
#include "platform/ios/CameraCapture.h"
#include "platform/ios/Device.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/Keyboard.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/View.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/player/InputManager.h"
#include "engine/player/KeyNames.h"
#include "engine/player/PlayerHooks.h"
#include "engine/player/SensorInput.h"
#include "engine/player/TouchTracking.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "platform/ios/Motion.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/PinnedToOneProcessor.h"
#include "tests/support/TextureTexel.h"

namespace {

class DeviceServicesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_Input = static_cast<InputManager*>(
            Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        m_Input->Reset();
        m_PreviousInput = GetManagerPtrFromContext(kInputManagerSlot);
        SetManagerPtrInContext(kInputManagerSlot, m_Input);
        // The program entry's shell preparation looks the controller framework up before the engine starts.
        InitGameControllers();
        InstallDeviceServices();
        // Engine start-up makes the screen manager through the hook the services installed.
        GetPlayerHooks().createScreenManager();
    }
    void TearDown() override {
        RemoveDeviceServices();
        ResetSensors();
        SetManagerPtrInContext(kInputManagerSlot, m_PreviousInput);
        DestroySingleObject(m_Input);
        ShellTest::TearDown();
    }
    InputManager* m_Input = nullptr;
    Object* m_PreviousInput = nullptr;
};

TEST_F(DeviceServicesTest, TheFrameHandOverReachesSensorsControllersAndScreen) {
    EXPECT_NE(GetScreenManagerPtr(), nullptr);
    EXPECT_TRUE(PlayerPrefs::HasStore());

    // Graphics start: sensors on, input frame 1 with the acceleration list cleared.
    GetIosShellHooks().startSensors();
    InputInit();
    EXPECT_TRUE(IsGyroAvailable());

    ios::GameController::Connect(0, true)->SetButton("b", true, 1.0f);
    AddAccelerationEvent(0.5f, 0, 0, 1.0);
    GetIosShellHooks().processSensors();
    InputProcessFrame();
    EXPECT_TRUE(m_Input->GetKey(StringToKey("joystick 1 button 13")));
    // The hand-over opened a new input frame: the next sample drops the old one.
    AddAccelerationEvent(0.25f, 0, 0, 1.1);
    ASSERT_EQ(GetAccelerationEvents().size(), 1u);
    EXPECT_EQ(GetAccelerationEvents()[0].x, 0.25f);

    // The player asks the screen manager through its hooks.
    IosSetSystemSize(1136, 640, 1);
    int width = 0, height = 0;
    GetPlayerHooks().getScreenSize(&width, &height);
    EXPECT_EQ(width, 1136);
    EXPECT_EQ(IosRequestedOrientation(), 0);
    IosRequestResolution(480, 320);
    EXPECT_TRUE(GetPlayerHooks().applyPendingScreenChanges());

    InputShutdown();
    EXPECT_TRUE(GetAccelerationEvents().empty());
}

TEST_F(DeviceServicesTest, RemovingThemLeavesNeutralAnswers) {
    PlayerPrefs::SetInt("kept", 3);
    RemoveDeviceServices();
    EXPECT_EQ(GetScreenManagerPtr(), nullptr);
    EXPECT_EQ(GetPlayerHooks().createScreenManager, nullptr);
    EXPECT_FALSE(PlayerPrefs::HasStore());
    EXPECT_EQ(GetPlayerHooks().flushPreferences, nullptr);
    EXPECT_EQ(GetIosShellHooks().processSensors, nullptr);
    InstallDeviceServices();
    EXPECT_EQ(PlayerPrefs::GetInt("kept", 0), 3);
}

// Every camera frame goes through the shell's frame sampler: the frame callback gets the sampler's GL texture
// holding the frame, the pair of textures alternates, the flip is the sampled image's, and stop frees the sampler.
TEST_F(DeviceServicesTest, CameraFramesBecomeSamplerTexturesForTheFrameCallback) {
    std::unique_ptr<ios::GLContext> context = ios::GLContext::Create(ios::kGLApiGLES3);
    ASSERT_NE(context, nullptr);
    ios::GLContext::SetCurrent(context.get());
    ios::CaptureDevice device{"Back", false, 4, 2};
    device.flipped = true;
    device.rowPadding = 1;
    ios::SetCaptureDevices({device});
    static std::vector<uintptr_t> textures;
    textures.clear();
    ios::SetCameraFrameCallback([](uintptr_t texture, void*) { textures.push_back(texture); });
    ios::CameraCaptureController* camera = ios::TavroCameraCaptureInit(0, 0, 0, 30, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(ios::TavroCameraCaptureIsFlipped(camera)); // no frame sampled yet
    ios::TavroCameraCaptureStart(camera);
    ios::DeliverCameraFrame(camera, 0xFF102030u); // BGRA bytes 30 20 10 FF: red 0x10, green 0x20, blue 0x30
    ios::DeliverCameraFrame(camera, 0xFF405060u);
    ASSERT_EQ(textures.size(), 2u);
    ASSERT_NE(textures[0], 0u);
    ASSERT_NE(textures[1], 0u);
    EXPECT_NE(textures[0], textures[1]);
    EXPECT_EQ(ReadTextureTexelRGB(textures[1], 3, 1), 0x405060u);
    EXPECT_TRUE(ios::TavroCameraCaptureIsFlipped(camera));
    EXPECT_TRUE(glIsTexture(GLuint(textures[0])));
    ios::TavroCameraCaptureStop(camera);
    EXPECT_FALSE(glIsTexture(GLuint(textures[0])));
    EXPECT_FALSE(glIsTexture(GLuint(textures[1])));
    ios::SetCameraFrameCallback(nullptr);
    ios::SetCaptureDevices({});
    ios::GLContext::SetCurrent(nullptr);
}

// The camera asks the device's video capture permission: refused opens nothing; without a game view the rotation
// has no content orientation to follow (0).
TEST_F(DeviceServicesTest, TheCameraAsksTheCapturePermissionAndTheGameViewsOrientation) {
    ios::SetCaptureDevices({{"Back", false, 4, 2}});
    ios::Device::Current().SetCaptureAuthorizationStatus("vide", 2);
    EXPECT_EQ(ios::TavroCameraCaptureInit(0, 0, 0, 30, nullptr), nullptr);
    ios::Device::Current().SetCaptureAuthorizationStatus("vide", 3);
    ios::CameraCaptureController* camera = ios::TavroCameraCaptureInit(0, 0, 0, 30, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(TavroCurrentOrientation(), 0);
    EXPECT_EQ(ios::TavroCameraCaptureVideoRotationDeg(camera), 0);
    ios::TavroCameraCaptureStop(camera);
    RemoveDeviceServices();
    ios::Device::Current().SetCaptureAuthorizationStatus("vide", 2); // the hooks went with the services
    camera = ios::TavroCameraCaptureInit(0, 0, 0, 30, nullptr);
    EXPECT_NE(camera, nullptr);
    ios::TavroCameraCaptureStop(camera);
    ios::Device::Current().SetCaptureAuthorizationStatus("vide", 0);
    ios::SetCaptureDevices({});
    InstallDeviceServices();
}

// A replacing level load takes the on-screen keyboard away, and quitting shuts the touch input down (the device's
// orientation notifications end).
TEST_F(DeviceServicesTest, LevelLoadsHideTheKeyboardAndQuittingShutsInputDown) {
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            ios::RunLoop::Main().RunOnce();
    };
    ios::View gameView(ios::MakeRect(0, 0, 320, 568));
    KeyboardDelegate::SetEngineView(&gameView);
    KeyboardShow(0, false, false, false, false, "text", "");
    settle();
    ASSERT_TRUE(ios::SoftKeyboard::Get().IsVisible());
    ASSERT_NE(GetLevelIntegrationHooks().hideKeyboard, nullptr);
    GetLevelIntegrationHooks().hideKeyboard();
    settle();
    EXPECT_FALSE(ios::SoftKeyboard::Get().IsVisible());
    KeyboardDelegate::Destroy();
    KeyboardDelegate::SetEngineView(nullptr);

    InstallTouchInput(&gameView);
    ios::Device& device = ios::Device::Current();
    while (device.IsGeneratingDeviceOrientationNotifications())
        device.EndGeneratingDeviceOrientationNotifications();
    device.BeginGeneratingDeviceOrientationNotifications();
    ASSERT_NE(GetPlayerHooks().inputShutdown, nullptr);
    GetPlayerHooks().inputShutdown();
    EXPECT_FALSE(device.IsGeneratingDeviceOrientationNotifications());
    InstallTouchInput(nullptr);
}

// The script side's processor type comes from the device (the architecture name), the same fact the hardware report
// sends with the physical memory.
TEST_F(DeviceServicesTest, SystemInfoNamesTheProcessor) {
    static const bool s_Bindings = (RegisterRenderScriptBindings(), true);
    (void)s_Bindings;
    const std::string type = TavroEngine::SystemInfo::processorType().ToUTF8();
    EXPECT_FALSE(type.empty());
    EXPECT_EQ(type, GetProcessorType());
    EXPECT_GT(GetPhysicalMemoryMB(), 0);
}

// SystemInfo.processorCount and the platform's count are the hardware's, even for a process pinned to one processor
// (taskset, a container's share); only the worker pools size themselves by what the process may run on.
TEST_F(DeviceServicesTest, ProcessorCountIsTheHardwareCountWhenPinned) {
    static const bool s_Bindings = (RegisterRenderScriptBindings(), true);
    (void)s_Bindings;
    const int hardware = ios::Device::Current().ProcessorCount();
    int script = 0, platform = 0, pools = 0;
    {
        PinnedToOneProcessor pin;
        ASSERT_TRUE(pin.pinned);
        script = TavroEngine::SystemInfo::processorCount();
        platform = GetProcessorCount();
        pools = ::SystemInfo::GetProcessorCount();
    }
    EXPECT_EQ(script, hardware);
    EXPECT_EQ(platform, hardware);
    EXPECT_EQ(pools, 1);
}

} // namespace
