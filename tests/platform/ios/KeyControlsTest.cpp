/*
 * Checks the path from a named key change to what the game hears, first through KeyControls alone
 * and then through a headless run fed from an input file; the window placement arithmetic is
 * tested in between. The key table replays each list of changes through a fresh KeyControls and
 * compares the flattened log of its results. The run test writes a script with one JSON event per
 * line, registers a delegate that logs to g_Heard, and compares that list once ApplicationMain has
 * returned. g_Heard outlives the delegate, so it is cleared before the run.
 */
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/ios/Application.h"
#include "platform/ios/KeyControls.h"
#include "platform/ios/Motion.h"
#include "platform/ios/Platform.h"
#include "platform/ios/WindowPlacement.h"
#include "tests/platform/ios/PlatformTestFixture.h"

using namespace ios;

namespace {

// What the game hears for each key change, written as "name+" / "name-", with "steer N" when the tilt changed and
// "quit" for Ctrl+Q.
std::vector<std::string> Play(const std::vector<std::tuple<std::string, bool, bool>>& changes) {
    // One instance serves the whole list, because held keys, the tilt and the Ctrl state carry
    // over from one change to the next.
    KeyControls keys;
    std::vector<std::string> heard;
    for (const auto& [name, down, typing] : changes) {
        const KeyControls::Result result = keys.OnKey(name, down, typing);
        for (const KeyControls::Key& key : result.keys)
            heard.push_back(key.name + (key.down ? "+" : "-"));
        // Within one change the keys are logged before the tilt, and the tilt only when it moved:
        // "a" pressed while left and right are both held adds "a+" and no steer entry.
        if (result.steerChanged)
            heard.push_back("steer " + std::to_string(result.steer));
        if (result.quit)
            heard.push_back("quit");
    }
    return heard;
}

using Changes = std::vector<std::tuple<std::string, bool, bool>>;
using Heard = std::vector<std::string>;

} // namespace

TEST(KeyControlsTest, KeysBecomeTheTiltAndTheUpArrowTheGameReads) {
    struct Case {
        const char* what;
        // Each tuple is the key's name, whether it went down, and whether text is being typed at
        // that moment.
        Changes changes;
        Heard heard;
    };
    // In the both-sides case the tilt goes -1, then 0 once right joins left. Letting left go keeps
    // 0, since "a" still holds that side, and letting right go leaves "a" alone: -1. In the typing
    // case the last "return" goes up after typing ended and is still not heard, because its press
    // was not passed on.
    const Case cases[] = {
        {"arrows and letters steer, still heard by name",
         {{"left", true, false}, {"left", false, false}, {"d", true, false}, {"d", false, false}},
         {"left+", "steer -1", "left-", "steer 0", "d+", "steer 1", "d-", "steer 0"}},
        {"both sides held level out; one side of a side pair held keeps it",
         {{"left", true, false},
          {"right", true, false},
          {"a", true, false},
          {"left", false, false},
          {"right", false, false}},
         {"left+", "steer -1", "right+", "steer 0", "a+", "left-", "right-", "steer -1"}},
        {"space is also the up arrow, and up is not released while space holds it",
         {{"space", true, false}, {"up", true, false}, {"space", false, false}, {"up", false, false}},
         {"space+", "up+", "space-", "up-"}},
        {"the up arrow alone passes as itself", {{"up", true, false}, {"up", false, false}}, {"up+", "up-"}},
        {"typing: the keyboard's keys are its own (no jump, no steering, no back key)",
         {{"space", true, true},
          {"space", false, true},
          {"a", true, true},
          {"a", false, true},
          {"return", true, true},
          {"return", false, false},
          {"left shift", true, true}},
         {"left shift+"}},
        {"a key pressed before the typing began is heard going up",
         {{"s", true, false}, {"s", false, true}},
         {"s+", "s-"}},
        {"a steer key held into a text field is still let go",
         {{"right", true, false}, {"right", false, true}},
         {"right+", "steer 1", "right-", "steer 0"}},
        {"Ctrl+Q quits, with either Ctrl, also while typing",
         {{"q", true, false}, {"q", false, false}, {"right ctrl", true, false}, {"q", true, true}},
         {"q+", "q-", "right ctrl+", "quit"}},
        {"Q after Ctrl was let go does not quit",
         {{"left ctrl", true, false}, {"left ctrl", false, false}, {"q", true, false}},
         {"left ctrl+", "left ctrl-", "q+"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Play(c.changes), c.heard) << c.what;
}

TEST(KeyControlsTest, SteeringTiltsTheDeviceByTheFullGradeAngle) {
    float attitude[4];
    KeyControls::SteerAttitude(1, attitude);
    // The attitude is a quaternion in x, y, z, w order. A turn by angle t about x has x =
    // sin(t/2), so 2 * asin(x) gives the signed angle back; 30 degrees would be x = 0.2588.
    EXPECT_NEAR(2.0 * std::asin(attitude[0]) * 180.0 / M_PI, KeyControls::kSteerDegrees, 1e-4);
    EXPECT_FLOAT_EQ(attitude[1], 0.0f);
    EXPECT_FLOAT_EQ(attitude[2], 0.0f);
    KeyControls::SteerAttitude(-1, attitude);
    EXPECT_NEAR(2.0 * std::asin(attitude[0]) * 180.0 / M_PI, -KeyControls::kSteerDegrees, 1e-4);
    KeyControls::SteerAttitude(0, attitude);
    EXPECT_FLOAT_EQ(attitude[0], 0.0f);
    EXPECT_FLOAT_EQ(attitude[3], 1.0f);
}

TEST(WindowPlacementTest, TheWindowIsShrunkWithItsAspectAndCentredInTheUsableArea) {
    struct Case {
        const char* what;
        int frameWidth, frameHeight;
        float zoom;
        WindowRect usable, placed;
    };
    // The zoomed frame is shrunk by the smaller of the two side ratios, never enlarged, and
    // fractions are dropped. Portrait: 800/1136 = 0.704, so the width is 450 and x is (1280 - 450)
    // / 2 = 415. Zoomed: 2272x1280 gives 1280/2272 = 0.563, so the height is 721 and y is 39. In
    // the tiny case the height would come to 0 and is held at 1.
    const Case cases[] = {
        {"fits: centred as it is", 1136, 640, 1.0f, {0, 0, 1280, 800}, {72, 80, 1136, 640}},
        {"too tall (portrait on a landscape display): the height decides",
         640,
         1136,
         1.0f,
         {0, 0, 1280, 800},
         {415, 0, 450, 800}},
        {"zoomed past the display: the width decides", 1136, 640, 2.0f, {0, 0, 1280, 800}, {0, 39, 1280, 721}},
        {"the usable area's offset (a task bar on top) moves it",
         1136,
         640,
         1.0f,
         {0, 40, 1366, 728},
         {115, 84, 1136, 640}},
        {"a second display to the right", 1136, 640, 0.5f, {1920, 0, 1920, 1080}, {2596, 380, 568, 320}},
        {"an unknown display keeps the size at the corner", 1136, 640, 1.0f, {0, 0, 0, 0}, {0, 0, 1136, 640}},
        {"a tiny display still gets a window", 1136, 640, 1.0f, {0, 0, 1, 1}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceWindow(c.frameWidth, c.frameHeight, c.zoom, c.usable), c.placed) << c.what;
}

namespace {

// Global because ApplicationMain gets the delegate from the registered factory, so the test has no
// instance of its own to ask.
std::vector<std::string> g_Heard;

class QuietDelegate : public ApplicationDelegate {
public:
    bool DidFinishLaunching(Application& app, const LaunchOptions&) override {
        app.SetKeyHandler([](const std::string& key, bool down) { g_Heard.push_back(key + (down ? "+" : "-")); });
        app.SetScrollHandler([](Point at, float dx, float dy) {
            char text[96];
            // %g drops trailing zeros, so 50.5 and -2 are logged just as the script writes them,
            // and the dx left out there shows as 0.
            std::snprintf(text, sizeof(text), "scroll %g,%g by %g,%g", at.x, at.y, dx, dy);
            g_Heard.push_back(text);
        });
        return true;
    }
    void DidBecomeActive(Application&) override {
        // The tilt of the steer key held at frame 2, as the chase would read it in the frame after.
        RunLoop::Main().PerformAfterDelay(4.0 / 60.0, []() {
            // Rounded to whole degrees, so that a float attitude can be compared as exact text.
            g_Heard.push_back("roll " + std::to_string(int(std::lround(
                                            2.0 * std::asin(MotionManager::SensorState().attitude.x) * 180.0 / M_PI))));
        });
    }
    void WillTerminate(Application&) override { g_Heard.push_back("terminate"); }
};

class KeyControlsRunTest : public HeadlessPlatformTest {};

} // namespace

TEST_F(KeyControlsRunTest, AnInputFilesKeysSteerJumpAndQuitAndItsWheelReachesTheGame) {
    const std::string path = m_Temp.Path() + "/keys.jsonl";
    FILE* file = std::fopen(path.c_str(), "w");
    // The two events of frame 12 depend on their order: Ctrl has to be down before Q for the pair
    // to quit.
    std::fputs("{\"frame\": 2, \"type\": \"key\", \"key\": \"left\", \"down\": true}\n"
               "{\"frame\": 8, \"type\": \"key\", \"key\": \"left\", \"down\": false}\n"
               "{\"frame\": 9, \"type\": \"key\", \"key\": \"space\", \"down\": true}\n"
               "{\"frame\": 10, \"type\": \"key\", \"key\": \"space\", \"down\": false}\n"
               "{\"frame\": 11, \"type\": \"scroll\", \"x\": 100, \"y\": 50.5, \"dy\": -2}\n"
               "{\"frame\": 12, \"type\": \"key\", \"key\": \"left ctrl\", \"down\": true}\n"
               "{\"frame\": 12, \"type\": \"key\", \"key\": \"q\", \"down\": true}\n"
               "{\"frame\": 600, \"type\": \"key\", \"key\": \"x\", \"down\": true}\n",
               file);
    // Closing flushes the text to disk, which has to happen before the platform is started with
    // this file.
    std::fclose(file);
    PlatformOptions options = DefaultOptions();
    options.inputFile = path;
    // The limit lies beyond the key at frame 600: if Ctrl+Q did not quit, that key would be heard
    // and the run would still end.
    options.maxFrames = 900;
    StartPlatform(options);
    g_Heard.clear();
    RegisterApplicationDelegateClass("QuietDelegate", []() { return std::make_unique<QuietDelegate>(); });
    EXPECT_EQ(ApplicationMain(0, nullptr, "QuietDelegate"), 0);
    // Steering reaches the game as motion, not through the key handler, so it shows only as the
    // roll. "q+" is heard before the end because nothing is being typed, unlike in the table's
    // quit case.
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"left+", "roll -30", "left-", "space+", "up+", "space-", "up-",
                                                 "scroll 100,50.5 by 0,-2", "left ctrl+", "q+", "terminate"}));
    EXPECT_LT(Platform::Get().Frame(), 600);                        // Ctrl+Q ended the run; the later key never came
    EXPECT_FLOAT_EQ(MotionManager::SensorState().attitude.w, 1.0f); // let go: level again
}
