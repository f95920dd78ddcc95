// Keyboard stub, the MD5 wrapper, device facts, bundle info, motion sensors and game controllers.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ios/Device.h"
#include "platform/ios/Digest.h"
#include "platform/ios/InputEvent.h"
#include "platform/ios/Keyboard.h"
#include "platform/ios/Motion.h"
#include "platform/ios/NotificationCenter.h"
#include "platform/ios/PlatformOptions.h"
#include "platform/ios/RunLoop.h"
#include "tests/platform/ios/PlatformTestFixture.h"
#include "tests/support/LogCapture.h"

using namespace ios;

namespace {
class ServicesTest : public HeadlessPlatformTest {};
} // namespace

TEST_F(ServicesTest, KeyboardComesUpForTheFirstResponderAndReportsItsFrame) {
    std::vector<std::string> seen;
    Rect shownFrame;
    NotificationCenter& center = NotificationCenter::Default();
    for (const char* name : {kKeyboardDidShowNotification, kKeyboardWillHideNotification})
        center.AddObserver(name, nullptr, [&](const Notification& n) {
            // The observer writes to locals of this test, so it is registered with this as its
            // owner and removed at the end by that owner.
            seen.push_back(n.name);
            shownFrame = n.keyboardFrameEnd;
        }, this);

    Toolbar bar(MakeRect(0, 0, 320, 48));
    TextInputView field(MakeRect(0, 0, 160, 30), false);
    bool done = false, cancelled = false, returned = false;
    // The custom item holds the field itself, and setting the items makes the field a subview of
    // the bar, as the next check shows.
    bar.SetItems({BarButtonItem{BarButtonItem::Kind::kCustom, nullptr, &field},
                  BarButtonItem{BarButtonItem::Kind::kDone, [&]() { done = true; }, nullptr},
                  BarButtonItem{BarButtonItem::Kind::kCancel, [&]() { cancelled = true; }, nullptr}});
    EXPECT_EQ(field.Superview(), &bar);
    // The assignment records the call and its value, true, is also the handler's answer.
    field.SetShouldReturn([&]() { return returned = true; });
    field.SetText("old");

    field.BecomeFirstResponder();
    EXPECT_TRUE(field.IsFirstResponder());
    EXPECT_TRUE(seen.empty()); // the keyboard finishes coming up in a later turn
    RunLoop::Main().RunOnce();
    ASSERT_EQ(seen, (std::vector<std::string>{kKeyboardDidShowNotification}));
    // The screen is 320 by 568 points and the keyboard 216 high, so its top edge is at 352.
    // Checked before the keyboard is dismissed, because the hide notification overwrites
    // shownFrame.
    EXPECT_EQ(shownFrame, MakeRect(0, 568 - 216, 320, 216));

    // With everything selected, the first typed text replaces "old". The field then goes from
    // "h\xC3\xA9" to "h" and to "hi": Backspace has to remove both bytes of the two-byte UTF-8
    // character, or a stray \xC3 would stay in the text.
    field.SelectAll();
    SoftKeyboard::Get().TypeText("h\xC3\xA9");
    SoftKeyboard::Get().Backspace();
    SoftKeyboard::Get().TypeText("i");
    EXPECT_EQ(field.Text(), "hi");
    SoftKeyboard::Get().PressReturn();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(SoftKeyboard::Get().PressToolbarButton(BarButtonItem::Kind::kDone));
    EXPECT_TRUE(SoftKeyboard::Get().PressToolbarButton(BarButtonItem::Kind::kCancel));
    EXPECT_TRUE(done && cancelled);

    SoftKeyboard::Get().Dismiss();
    EXPECT_FALSE(field.IsFirstResponder());
    EXPECT_EQ(seen.back(), kKeyboardWillHideNotification);
    // Hidden means moved down until its top edge meets the bottom of the screen.
    EXPECT_EQ(SoftKeyboard::Get().Frame().MinY(), 568.0f);
    SoftKeyboard::Get().TypeText("lost"); // no focus: nowhere to go
    EXPECT_EQ(field.Text(), "hi");
    center.RemoveObserversOwnedBy(this);
}

TEST_F(ServicesTest, ShowAndHideInOneTurnPostsNoStaleShow) {
    int shows = 0;
    NotificationCenter::Default().AddObserver(kKeyboardDidShowNotification, nullptr,
                                              [&](const Notification&) { ++shows; }, this);
    {
        TextInputView view(MakeRect(0, 0, 100, 100), true);
        // Becoming first responder only queues the show for a later turn. The view is destroyed
        // before that turn runs, so the queued show must find the focus gone and post nothing.
        view.BecomeFirstResponder();
        view.PressReturn();
        EXPECT_EQ(view.Text(), "\n"); // multi-line: return is a line break
    } // destroyed while focused
    EXPECT_EQ(SoftKeyboard::Get().FirstResponder(), nullptr);
    RunLoop::Main().RunOnce();
    EXPECT_EQ(shows, 0);
    NotificationCenter::Default().RemoveObserversOwnedBy(this);
}

TEST_F(ServicesTest, DeviceFactsComeFromTheOptions) {
    PlatformOptions options = DefaultOptions();
    // The model is the machine name without its numbers, and 1 is UIKit's idiom value for the
    // iPad.
    options.machineName = "iPad4,4";
    options.systemVersion = "7.1.2";
    // The fixture sets a fixed identifier; without one the device has to generate its own.
    options.vendorIdentifier.clear();
    StartPlatform(options);
    Device& device = Device::Current();
    EXPECT_EQ(device.Model(), "iPad");
    EXPECT_EQ(device.UserInterfaceIdiom(), 1);
    EXPECT_EQ(device.SystemName(), "iOS");
    EXPECT_TRUE(device.SystemVersionAtLeast("7.0"));
    EXPECT_FALSE(device.SystemVersionAtLeast("8.0"));
    // Versions compare number by number, not as text: 10 is above 2, although "8.10" sorts before
    // "8.2". A missing part counts as 0, so "8" equals "8.0".
    EXPECT_EQ(Device::CompareVersions("8.10", "8.2"), 1);
    EXPECT_EQ(Device::CompareVersions("8", "8.0"), 0);
    EXPECT_EQ(Device::CompareVersions("6.1", "7"), -1);
    EXPECT_GE(device.ProcessorCount(), 1);
    EXPECT_GT(device.PhysicalMemoryBytes(), 0u);

    // The generated vendor identifier is kept in the home folder, for the user only.
    std::optional<std::string> id = device.IdentifierForVendor();
    ASSERT_TRUE(id.has_value());
    // A UUID in text form: 32 hex digits and 4 hyphens.
    EXPECT_EQ(id->size(), 36u);
    std::string kept = options.homeDirectory + "/Library/Preferences/vendor-identifier";
    EXPECT_EQ(std::filesystem::status(kept).permissions() & std::filesystem::perms::group_read,
              std::filesystem::perms::none);
    // The options still carry no identifier, so getting the same one after a restart shows that it
    // was read back from the home folder.
    StartPlatform(options);
    EXPECT_EQ(Device::Current().IdentifierForVendor(), id);
    {
        ScopedFault absent(Fault::kVendorIdentifierAbsent);
        EXPECT_FALSE(Device::Current().IdentifierForVendor().has_value());
    }
}

TEST_F(ServicesTest, BundleInfoIsReadAndABadFileIsReported) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the bundle is asked. The platform was already running by then, so the file is not read for
    // good at its start.
    std::ofstream(m_Temp.Path() + "/Info.json") << R"({"UIStatusBarHidden": false, "UIStatusBarStyle": "UIStatusBarStyleBlackOpaque"})";
    EXPECT_EQ(Bundle::Main().Path(), m_Temp.Path());
    // The result is an optional: a missing key would not compare equal to false.
    EXPECT_EQ(Bundle::Main().InfoBool("UIStatusBarHidden"), false);
    EXPECT_EQ(Bundle::Main().InfoString("UIStatusBarStyle"), "UIStatusBarStyleBlackOpaque");
    EXPECT_FALSE(Bundle::Main().InfoString("Missing").has_value());

    std::ofstream(m_Temp.Path() + "/Info.json") << "{not json";
    // Capturing begins before the restart, so the report is caught whether the file is read at the
    // start or at the first question.
    LogCapture log;
    StartPlatform(DefaultOptions());
    EXPECT_FALSE(Bundle::Main().InfoBool("UIStatusBarHidden").has_value());
    EXPECT_TRUE(log.Contains("Info.json is not a JSON object"));
}

TEST_F(ServicesTest, MotionFollowsTheInputAndAbsentSensorsStayOff) {
    MotionManager motion;
    EXPECT_TRUE(motion.IsGyroAvailable());
    motion.StartDeviceMotionUpdates();
    ASSERT_NE(motion.GetDeviceMotion(), nullptr);
    EXPECT_DOUBLE_EQ(motion.GetDeviceMotion()->gravity.z, -1.0); // flat, screen up

    // Tilted 90 degrees about x: gravity runs along the device's y axis.
    InputEvent tilt;
    tilt.type = InputEvent::Type::kMotion;
    tilt.motionMask = InputEvent::kAttitude;
    // Sine and cosine of 45 degrees, half the turn: x = sin(90/2) and w = cos(90/2) make a
    // quaternion of 90 degrees about x.
    float half = 0.70710678f;
    float attitude[4] = {half, 0.0f, 0.0f, half};
    std::copy(attitude, attitude + 4, tilt.attitude);
    // The sensor state is shared, not held by one manager, so a static call changes what the
    // manager above reports.
    MotionManager::Apply(tilt);
    EXPECT_NEAR(motion.GetDeviceMotion()->gravity.y, -1.0, 1e-6);
    EXPECT_NEAR(motion.GetDeviceMotion()->gravity.z, 0.0, 1e-6);

    std::vector<double> samples;
    motion.SetAccelerometerUpdateInterval(0.05);
    motion.StartAccelerometerUpdates([&](const AccelerometerSample& s) {
        samples.push_back(s.timestamp);
        EXPECT_NEAR(s.acceleration.y, -1.0, 1e-6);
    });
    // The empty link keeps a vsync due in every frame, so each turn moves the clock by 1/60 s.
    // Twelve turns are 0.2 s, room for the three samples asked for at 0.05 s apart.
    DisplayLink link([](DisplayLink&) {});
    link.AddToRunLoop(RunLoop::Main());
    for (int i = 0; i < 12; ++i)
        RunLoop::Main().RunOnce();
    // Every third vsync at most: 0.05 s is three frames.
    ASSERT_GE(samples.size(), 3u);
    EXPECT_NEAR(samples[1] - samples[0], 0.05, 1e-9);

    // The faults are in place before the second manager is started: its device motion stays null,
    // and its accelerometer start is ignored without becoming active.
    ScopedFault noGyro(Fault::kGyroAbsent);
    ScopedFault noAccelerometer(Fault::kAccelerometerAbsent);
    MotionManager absent;
    absent.StartDeviceMotionUpdates();
    EXPECT_EQ(absent.GetDeviceMotion(), nullptr);
    absent.StartAccelerometerUpdates([](const AccelerometerSample&) {});
    EXPECT_FALSE(absent.IsAccelerometerActive());
}

TEST_F(ServicesTest, GameControllersFollowPadInputAndVanishWithoutTheFramework) {
    LogCapture log;
    InputEvent event;
    event.type = InputEvent::Type::kPad;
    event.pad = 0;
    event.action = "button";
    event.control = "a";
    event.down = true;
    event.value = 1.0f;
    Platform::Get().Dispatch(event); // not connected yet
    EXPECT_TRUE(log.Contains("not connected"));

    // The same event is reused with only some fields changed; the button fields left over from
    // before play no part in connecting.
    event.action = "connect";
    Platform::Get().Dispatch(event);
    ASSERT_EQ(GameController::Controllers().size(), 1u);
    GameController* pad = GameController::Controllers()[0];
    int pauses = 0;
    pad->SetPauseHandler([&](GameController&) { ++pauses; });
    event.action = "button";
    Platform::Get().Dispatch(event);
    EXPECT_TRUE(pad->Gamepad().a.pressed);
    event.action = "stick";
    event.control = "left";
    event.value = 0.25f;
    // Stick axes run from -1 to 1: 0.25 passes as it is and -2 is held at -1.
    event.value2 = -2.0f;
    Platform::Get().Dispatch(event);
    EXPECT_FLOAT_EQ(pad->Gamepad().leftThumbstick.x, 0.25f);
    EXPECT_FLOAT_EQ(pad->Gamepad().leftThumbstick.y, -1.0f); // clamped
    event.action = "pause";
    Platform::Get().Dispatch(event);
    EXPECT_EQ(pauses, 1);

    // Pad 0 is still connected, so the empty list comes from the missing framework alone.
    ScopedFault noFramework(Fault::kGameControllersAbsent);
    EXPECT_FALSE(GameController::FrameworkAvailable());
    EXPECT_TRUE(GameController::Controllers().empty());
}

// The MD5 wrapper: RFC 1321's test vectors, the empty range among them, and 1 for done.
TEST(DigestTest, MD5OfRFC1321Vectors) {
    const struct {
        std::string text;
        const char* hex;
    } cases[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"},
                 {"abc", "900150983cd24fb0d6963f7d28e17f72"},
                 {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"}};
    for (const auto& c : cases) {
        uint8_t digest[ios::kMD5DigestLength] = {};
        EXPECT_EQ(ios::MD5(c.text.data(), c.text.size(), digest), 1);
        std::string hex;
        char byte[3];
        for (uint8_t d : digest) {
            // Two digits for each byte, with a leading zero: the first digest has a 00 byte that a
            // plain %x would shorten to "0". The buffer holds the two digits and the terminator.
            std::snprintf(byte, sizeof(byte), "%02x", d);
            hex += byte;
        }
        EXPECT_EQ(hex, c.hex) << c.text;
    }
}

TEST(PlatformOptionsTest, EnvironmentThenFlagsAndBadValuesAreRefused) {
    // The environment belongs to the whole process, so each variable set in this test is unset
    // again before it ends.
    setenv("TAVRO_PLATFORM", "sdl2", 1);
    setenv("TAVRO_CAPTURE_EVERY", "10", 1);
    char program[] = "game", headless[] = "--headless", screen[] = "--screen=568x320", engineFlag[] = "-batchmode",
         scale[] = "--scale=3", fonts[] = "--font-dirs=/fonts/a:/fonts/b";
    // "-batchmode" is not one of the platform's flags and is passed over without an error.
    char* argv[] = {program, headless, screen, engineFlag, scale, fonts};
    PlatformOptions options;
    std::string error;
    EXPECT_TRUE(ParsePlatformOptions(6, argv, options, error)) << error;
    EXPECT_EQ(options.fontDirectories, "/fonts/a:/fonts/b");
    EXPECT_EQ(options.backend, BackendChoice::kHeadless); // the flag wins over the environment
    EXPECT_EQ(options.captureEvery, 10);
    EXPECT_FLOAT_EQ(options.screenWidth, 568.0f);
    EXPECT_FLOAT_EQ(options.screenHeight, 320.0f);
    EXPECT_FLOAT_EQ(options.screenScale, 3.0f);
    EXPECT_EQ(options.gfxThreading, 0); // the device directly unless told
    for (const auto& [flag, mode] : {std::pair{"--gfx-threading=threaded", 1}, std::pair{"--gfx-threading=direct", 0},
                                     std::pair{"--gfx-threading=unthreaded", 2}}) {
        // argv takes writable char pointers, so the literal is copied into a string that lives as
        // long as the parse.
        std::string copy(flag);
        char* args[] = {program, copy.data()};
        PlatformOptions o;
        EXPECT_TRUE(ParsePlatformOptions(2, args, o, error)) << error;
        EXPECT_EQ(o.gfxThreading, mode) << flag;
    }
    // Drawing every headless frame: off unless asked, a bare flag or the environment.
    EXPECT_FALSE(options.drawEveryFrame);
    // An empty environment entry means the variable is not set. The last row passes an unrelated
    // flag, so there only the variable can turn the drawing on.
    for (const auto& [flag, environment, drawn] :
         {std::tuple{"--draw-every-frame", "", true}, std::tuple{"--draw-every-frame=0", "", false},
          std::tuple{"--headless", "1", true}}) {
        std::string copy(flag);
        char* args[] = {program, copy.data()};
        if (*environment != '\0')
            setenv("TAVRO_DRAW_EVERY_FRAME", environment, 1);
        PlatformOptions o;
        EXPECT_TRUE(ParsePlatformOptions(2, args, o, error)) << error;
        EXPECT_EQ(o.drawEveryFrame, drawn) << flag;
        // Unset within the loop, so that one row's variable cannot decide the next row's result.
        unsetenv("TAVRO_DRAW_EVERY_FRAME");
    }
    unsetenv("TAVRO_PLATFORM");
    unsetenv("TAVRO_CAPTURE_EVERY");
    // The cameras: from the environment or the flag, checked as they are read.
    {
        setenv("TAVRO_CAMERAS", "Back", 1);
        char camerasFlag[] = "--cameras=Back,Face:front";
        char* args[] = {program, camerasFlag};
        PlatformOptions o;
        // With a count of 1 the parser does not see the cameras flag, though it is in the array,
        // so the value comes from the environment. The count of 2 below brings the flag in, and it
        // wins.
        EXPECT_TRUE(ParsePlatformOptions(1, args, o, error)) << error;
        EXPECT_EQ(o.cameras, "Back");
        EXPECT_TRUE(ParsePlatformOptions(2, args, o, error)) << error;
        EXPECT_EQ(o.cameras, "Back,Face:front");
        unsetenv("TAVRO_CAMERAS");
    }

    // These are the platform's own flags, so a bad value is an error: a size without a height, a
    // scale of 0, a negative interval, a word where a number belongs, an unknown choice, or no
    // value at all.
    const char* bad[] = {"--screen=10", "--scale=0", "--capture-every=-2", "--max-frames=x", "--platform=metal",
                         "--input", "--gfx-threading=sometimes", "--gfx-threading=settings", "--cameras=Face:sideways"};
    for (const char* flag : bad) {
        std::string copy(flag);
        char* args[] = {program, copy.data()};
        PlatformOptions o;
        EXPECT_FALSE(ParsePlatformOptions(2, args, o, error)) << flag;
        EXPECT_FALSE(error.empty());
    }
}
