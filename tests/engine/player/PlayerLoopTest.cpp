/*
 * Runs PlayerLoop against a fake clock, a recording graphics device and recording hooks, and
 * checks which steps a frame takes and in what order. Hooks, module slots and device calls append
 * to the one list gCalls, so a test clears it, runs a frame and then compares or searches it. The
 * fixture replaces process-wide hooks and slots in SetUp and puts the saved ones back in TearDown.
 * The last test stands outside the fixture because it needs the hook the player itself installed.
 */
#include "engine/player/PlayerLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/InputManager.h"
#include "engine/player/PlayerHooks.h"
#include "engine/player/TimeManager.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/render/texture/TextureFormatInfo.h"
#include "tests/support/LogCapture.h"

namespace {

// One log for all sources keeps their relative order: module slots appear as their number, hooks
// and device calls as a name.
std::vector<std::string> gCalls;
// Moves only when a test moves it, so frames run back to back read the same time.
double gNow = 0.0;
double FakeClock() {
    return gNow;
}

// The slots are plain function pointers without an argument, so the slot number has to be part of
// the function's type.
template <int Slot> void RecordSlot() {
    gCalls.push_back(std::to_string(Slot));
}

// Entry i must record i. If kSlotCount grew past these 21 entries, the remaining ones would be
// null pointers and SetUp would copy them into the slots.
void (*const kSlotRecorders[ModuleCallbacks::kSlotCount])() = {
    &RecordSlot<0>,  &RecordSlot<1>,  &RecordSlot<2>,  &RecordSlot<3>,  &RecordSlot<4>,  &RecordSlot<5>,
    &RecordSlot<6>,  &RecordSlot<7>,  &RecordSlot<8>,  &RecordSlot<9>,  &RecordSlot<10>, &RecordSlot<11>,
    &RecordSlot<12>, &RecordSlot<13>, &RecordSlot<14>, &RecordSlot<15>, &RecordSlot<16>, &RecordSlot<17>,
    &RecordSlot<18>, &RecordSlot<19>, &RecordSlot<20>};

// The lambda needs no capture, since gCalls has namespace scope and the name is a literal.
#define RECORD(name) [] { gCalls.push_back(name); }

// The four flags at the end set the state a test wants the loop to meet. IsValidState and
// GetFrameStatsAtEnd answer without recording, so the expected lists do not depend on how often
// the loop asks.
class RecordingDevice : public GfxNullDevice {
public:
    bool IsValidState() override { return valid; }
    bool IsReady() override {
        gCalls.push_back("isReady");
        return ready;
    }
    bool HandleInvalidState() override {
        gCalls.push_back("handleInvalid");
        return recovers;
    }
    void BeginFrame() override {
        gCalls.push_back("beginFrame");
        GfxNullDevice::BeginFrame();
    }
    void EndFrame() override {
        gCalls.push_back("endFrame");
        GfxNullDevice::EndFrame();
    }
    // The loop presents through the end-of-frame present; a direct PresentFrame would be recorded apart.
    void PresentFrame() override { gCalls.push_back("presentFrame"); }
    void EndOfFramePresent(const GfxPresentRecord*) override { gCalls.push_back("present"); }
    void BeginFrameStats() override { gCalls.push_back("beginStats"); }
    bool GetFrameStatsAtEnd() const override { return statsAtEnd; }
    bool valid = true;
    bool ready = true;
    bool statsAtEnd = true;
    // What HandleInvalidState answers. It does not touch valid, so a device can report recovery
    // and still be invalid when the frame comes to draw.
    bool recovers = false;
};

// Calls PlayerLoop from inside a running frame and keeps the result of the latest inner call.
class RecursiveHook : public PlayerLoopHook {
public:
    void Execute() override {
        gCalls.push_back("hook");
        innerResult = PlayerLoop();
    }
    bool innerResult = false;
};

class PlayerLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        gNow = 10.0;
        // Set before the managers are made, so a time read while they are being made is already
        // the fake one.
        SetRealClockFunction(&FakeClock);
        // Copies, not references: the lines below overwrite the process-wide originals, and
        // TearDown assigns these back.
        m_SavedHooks = GetPlayerHooks();
        m_SavedSlots = GetModuleCallbacks();
        time = Make<TimeManager>(kTimeManagerSlot);
        input = Make<InputManager>(kInputManagerSlot);
        build = Make<BuildSettings>(kBuildSettingsSlot);
        for (int slot = 0; slot < ModuleCallbacks::kSlotCount; ++slot)
            GetModuleCallbacks().slots[slot] = kSlotRecorders[slot];
        PlayerHooks& hooks = GetPlayerHooks();
        hooks.updateWebStreams = RECORD("webStreams");
        hooks.updatePreloading = RECORD("preloading");
        hooks.sceneBeginFrame = RECORD("sceneBegin");
        hooks.trimRenderTexturePool = RECORD("rtPool");
        hooks.trimTextMeshes = RECORD("textMeshes");
        hooks.deliverPlatformEvents = RECORD("platformEvents");
        hooks.audioFixedUpdate = RECORD("audioFixed");
        hooks.guiProcessInput = RECORD("guiInput");
        // Not recorded itself; its answer shows up as the argument of sendMouseEvents, so the
        // usual entry is "mouseEvents1".
        hooks.guiUsedMouse = [] { return true; };
        hooks.sendMouseEvents = [](int used) { gCalls.push_back("mouseEvents" + std::to_string(used)); };
        hooks.particlesBeginUpdate = RECORD("particlesBegin");
        hooks.audioUpdate = RECORD("audioUpdate");
        hooks.particleEmittersUpdate = RECORD("emitters");
        hooks.particlesEndUpdate = RECORD("particlesEnd");
        hooks.updateRenderers = RECORD("renderers");
        hooks.updateSkinnedMeshes = RECORD("skinning");
        hooks.deliverQueuedSendMessages = RECORD("sendMessages");
        hooks.audioEndOfFrame = RECORD("audioEnd");
        hooks.renderOffscreenCameras = RECORD("offscreen");
        hooks.renderCameras = RECORD("cameras");
        hooks.guiRepaint = RECORD("guiRepaint");
        hooks.sceneEndFrame = RECORD("sceneEnd");
        hooks.clearInputEvents = RECORD("clearEvents");
        hooks.releaseDeferredScriptReferences = RECORD("scriptReleases");
        hooks.replaceFailedShaders = RECORD("failedShaders");
        hooks.deliverGameCenterResult = RECORD("gameCenter");
    }
    void TearDown() override {
        SetGfxDevice(nullptr);
        // One test stops the world, and the flag outlives the fixture, so it is set back for the
        // tests that follow.
        GameObject::SetWorldPlaying(true);
        GetPlayerHooks() = m_SavedHooks;
        GetModuleCallbacks() = m_SavedSlots;
        for (int slot : {kTimeManagerSlot, kInputManagerSlot, kBuildSettingsSlot}) {
            // The managers are looked up in the context rather than through the fixture's
            // pointers, so an emptied slot is skipped.
            if (Object* manager = GetManagerPtrFromContext(slot))
                DestroySingleObject(manager);
        }
        SetRealClockFunction(nullptr);
    }

    // Brings a manager to the state of a loaded one, with Reset and then AwakeFromLoad, before the
    // context makes it visible to the loop.
    template <typename T> static T* Make(int slot) {
        T* manager = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        manager->Reset();
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        SetManagerPtrInContext(slot, manager);
        return manager;
    }

    // Runs frames until one takes exactly one fixed step, and answers that frame's calls.
    std::vector<std::string> FrameWithOneFixedStep(PlayerLoopHook* hook = nullptr) {
        // Each frame moves the clock by 0.02 and starts a new list, so only the last frame's calls
        // are answered. A present zeroes the fixed step count, so with a device that presents, the
        // early exit is not taken and the tenth frame is the one returned. Ten frames are the
        // upper limit in either case.
        for (int i = 0; i < 10; ++i) {
            gCalls.clear();
            gNow += 0.02;
            PlayerLoop(false, true, hook);
            if (GetPlayerLoopTimings().cpuFixedUpdateCount == 1 || i == 9)
                break;
        }
        return gCalls;
    }

    TimeManager* time = nullptr;
    InputManager* input = nullptr;
    BuildSettings* build = nullptr;
    PlayerHooks m_SavedHooks;
    ModuleCallbacks m_SavedSlots;
};

TEST_F(PlayerLoopTest, APlayingFrameRunsEveryStepInItsOrder) {
    auto* device = new RecordingDevice();
    SetGfxDevice(device);
    const std::vector<std::string> calls = FrameWithOneFixedStep();
    ASSERT_EQ(GetPlayerLoopTimings().cpuFixedUpdateCount, 0); // zeroed by the present
    // Compared as a whole, so an added, missing or moved step fails. Slot 13 runs twice, once in
    // the fixed step and once after the update behaviours, while slots 6 and 12 do not run in such
    // a frame. A change to the order in PlayerLoop has to be made here too.
    const std::vector<std::string> expected = {
        "20", "webStreams", "preloading", "sceneBegin", "rtPool", "textMeshes", "17", "platformEvents",
        // the fixed step
        "8", "audioFixed", "3", "13", "4", "10", "0",
        "5", "9", "guiInput", "mouseEvents1", "11",
        // after the update behaviours
        "2", "13", "1", "particlesBegin", "audioUpdate", "emitters", "7", "particlesEnd", "renderers", "skinning",
        "sendMessages", "audioEnd", "18", "19", "14", "15",
        // rendering and present
        "isReady", "beginFrame", "offscreen", "cameras", "16", "guiRepaint", "endFrame", "present",
        "sceneEnd", "clearEvents", "scriptReleases", "failedShaders", "gameCenter", "beginStats"};
    EXPECT_EQ(calls, expected);
}

TEST_F(PlayerLoopTest, AStoppedWorldCountsFixedStepsButRunsNothingInThem) {
    GameObject::SetWorldPlaying(false);
    input->SetKeyState(97, true); // "a": the horizontal axis's alternative negative key
    // No device is set, so no present zeroes the fixed step count before it is checked below.
    for (int i = 0; i < 4; ++i) {
        gCalls.clear();
        gNow += 0.1;
        PlayerLoop(true, false, nullptr);
    }
    EXPECT_GE(GetPlayerLoopTimings().cpuFixedUpdateCount, 1);
    for (const char* absent : {"8", "audioFixed", "3", "4", "10", "0", "5", "9", "2", "1", "mouseEvents1", "7"})
        EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), absent), 0) << absent;
    // Without rendering nothing draws; without a device nothing presents.
    for (const char* absent : {"sceneBegin", "cameras", "skinning", "present", "audioEnd"})
        EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), absent), 0) << absent;
    // The axes are not processed: the held key moved nothing.
    EXPECT_EQ(input->GetAxisValue("Horizontal"), 0.0f);

    // The counterpart to the check above: the key is still held from before, and only the world's
    // state has changed.
    GameObject::SetWorldPlaying(true);
    gNow += 0.1;
    PlayerLoop(true, false, nullptr);
    EXPECT_LT(input->GetAxisValue("Horizontal"), 0.0f) << "the same key moves the axis once the world plays";
}

TEST_F(PlayerLoopTest, AFrameWithoutTimeTellsPhysicsBeforeTheFixedSteps) {
    // With a time scale of zero the frame has no game time, and slot 6 has to be called before the
    // platform events are delivered.
    time->SetTimeScale(0.0f);
    gCalls.clear();
    PlayerLoop();
    auto six = std::find(gCalls.begin(), gCalls.end(), "6");
    auto events = std::find(gCalls.begin(), gCalls.end(), "platformEvents");
    ASSERT_NE(six, gCalls.end());
    EXPECT_LT(six - gCalls.begin(), events - gCalls.begin());
    // The clock has not moved for this frame either, yet slot 6 stays silent: a standing clock
    // alone does not bring the call.
    time->SetTimeScale(1.0f);
    gCalls.clear();
    PlayerLoop();
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "6"), 0);
}

TEST_F(PlayerLoopTest, ARecursiveCallIsRefusedAndTheOuterFrameGoesOn) {
    RecursiveHook hook;
    LogCapture log;
    gCalls.clear();
    // The hook runs at two points of the outer frame, which gives two "hook" entries. Each inner
    // call answers true although it is refused, and slot 20 is recorded once because the inner
    // calls run no steps. With no device set, the frame's last entry is "gameCenter" rather than
    // "beginStats".
    EXPECT_TRUE(PlayerLoop(false, true, &hook));
    EXPECT_TRUE(hook.innerResult);
    EXPECT_TRUE(log.Contains("PlayerLoop called recursively!"));
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "hook"), 2);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "20"), 1);
    EXPECT_EQ(gCalls.back(), "gameCenter");
    EXPECT_FALSE(IsPlayerLoopRunning());
    // The guard is down again: the next frame runs.
    gCalls.clear();
    EXPECT_TRUE(PlayerLoop());
    EXPECT_FALSE(gCalls.empty());
}

TEST_F(PlayerLoopTest, ALostDeviceSkipsTheFrameOrRecovers) {
    auto* device = new RecordingDevice();
    device->valid = false;
    SetGfxDevice(device);
    LogCapture log;
    gCalls.clear();
    EXPECT_FALSE(PlayerLoop());
    // The loop gives up before its first step: not even slot 20 is recorded.
    EXPECT_EQ(gCalls, std::vector<std::string>{"handleInvalid"});
    EXPECT_TRUE(log.Contains("Skipped frame because GfxDevice is in invalid state (device lost)"));

    // Only the answer to HandleInvalidState changes; valid stays false, so the later check before
    // drawing still fails.
    device->recovers = true;
    gCalls.clear();
    EXPECT_TRUE(PlayerLoop());
    // Recovered for the frame, but still invalid when drawing: the cameras are skipped, the frame still ends.
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "cameras"), 0);
    EXPECT_EQ(gCalls.back(), "beginStats");
}

TEST_F(PlayerLoopTest, ADeviceThatIsNotReadyIsNotDrawnOnAndTheFrameStillEnds) {
    auto* device = new RecordingDevice();
    device->ready = false;
    SetGfxDevice(device);
    const std::vector<std::string> calls = FrameWithOneFixedStep();
    // The device must have been asked; otherwise the missing draw calls below could have another
    // cause.
    const auto isReady = std::find(calls.begin(), calls.end(), "isReady");
    ASSERT_NE(isReady, calls.end());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "beginFrame"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "cameras"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "guiRepaint"), 0);
    EXPECT_EQ(calls.back(), "beginStats");
}

TEST_F(PlayerLoopTest, AGUITextFieldTakingTheKeyboardReleasesAllInputAtFrameEnd) {
    input->SetKeyState(97, true);
    PlayerLoop();
    EXPECT_TRUE(input->GetKey(97)); // held keys survive an ordinary frame

    // Replaces the recorder for the rest of the test, so the flag is set during input processing
    // in both frames that follow.
    GetPlayerHooks().guiProcessInput = [] { GetInputManagerPtr()->guiTextInput = true; };
    PlayerLoop();
    EXPECT_FALSE(input->GetKey(97));

    // A field that already had the keyboard does not reset input again.
    input->SetKeyState(98, true);
    // guiTextInput was already true when this frame began, so there is no change to react to. A
    // different key is used because 97 was released by the frame before.
    PlayerLoop();
    EXPECT_TRUE(input->GetKey(98));
}

// A fixed 100 by 50 screen, so the pointer cases can be written as plain numbers.
class SizedScreen : public ScreenManager {
public:
    int32_t GetWidth() const override { return 100; }
    int32_t GetHeight() const override { return 50; }
};

// The pointer counts as inside up to and including the screen's edges; batch frames leave the flag alone.
TEST_F(PlayerLoopTest, EachFrameTellsTheScreenManagerWhetherThePointerIsInside) {
    InitScreenManager(TAVRO_NEW(SizedScreen, kMemManager)());
    struct Case {
        float x, y;
        bool inside;
    };
    // (100, 50) lies on both far edges and counts as inside, while 100.5 is just past the width
    // and -0.5 just before zero. The last case is outside and leaves the flag false, which the
    // batch check below relies on.
    for (const Case& c : {Case{0, 0, true}, Case{100, 50, true}, Case{50, 25, true}, Case{100.5f, 10, false},
                          Case{10, -1, false}, Case{-0.5f, 10, false}, Case{10, 51, false}}) {
        input->mousePosition[0] = c.x;
        input->mousePosition[1] = c.y;
        PlayerLoop();
        EXPECT_EQ(GetScreenManager()->GetCursorInsideWindow(), c.inside) << c.x << "," << c.y;
    }
    // This position is inside, so a batch frame that updated the flag would turn it true; it has
    // to keep the false of the last case.
    input->mousePosition[0] = 10;
    input->mousePosition[1] = 10;
    PlayerLoop(true, false, nullptr);
    EXPECT_FALSE(GetScreenManager()->GetCursorInsideWindow());
    ReleaseScreenManager();
}

// A clock that moves one tick per read gives each timed phase exactly one tick: the behaviour phase counts Update
// and LateUpdate, not the fourth list's pass.
TEST_F(PlayerLoopTest, EachTimedPhaseAddsItsOwnSpanOnly) {
    // Static, so that the lambda can reach it without a capture. A phase that reads 7 at its start
    // and 8 at its end adds one tick, however long it really took.
    static uint64_t s_Ticks = 0;
    SetPlayerLoopClockFunction([] { return ++s_Ticks; });
    // The timings are shared by the process and add up, so what earlier frames left must go before
    // exact values can be compared.
    GetPlayerLoopTimings() = PlayerLoopTimings{};
    PlayerLoop(false, false, nullptr);
    SetPlayerLoopClockFunction(nullptr);
    const PlayerLoopTimings& timings = GetPlayerLoopTimings();
    EXPECT_EQ(timings.dynamicBehaviourManagerTime, 2u);
    // Compared with the step count instead of a fixed number, so the check holds however many
    // fixed steps the frame takes.
    EXPECT_EQ(timings.fixedBehaviourManagerTime, uint64_t(timings.cpuFixedUpdateCount));
    // Masks 4, 2 and 2 again, and mask 1 in each fixed step; nothing is rendered.
    EXPECT_EQ(timings.coroutineTime, 3u + uint64_t(timings.cpuFixedUpdateCount));
    EXPECT_EQ(timings.renderTime, 0u);
}

TEST_F(PlayerLoopTest, MouseEventsGoToScriptsOnlyWhenTheBuildUsesThem) {
    build->usesOnMouseEvents = false;
    gCalls.clear();
    PlayerLoop();
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "mouseEvents1"), 0);
    build->usesOnMouseEvents = true;
    // The answer only changes the argument: the events are still sent, now recorded as
    // "mouseEvents0".
    GetPlayerHooks().guiUsedMouse = [] { return false; };
    gCalls.clear();
    PlayerLoop();
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "mouseEvents0"), 1);
}

TEST_F(PlayerLoopTest, AnAppliedResolutionChangeDropsTheDrawnAndPresentedFlags) {
    SetGfxDevice(new RecordingDevice());
    PlayerLoop();
    EXPECT_TRUE(IsPlayerPresentedOnce());
    // An answer of true means a change was applied. The flags have to be down after the frame,
    // although the frame before left the presented flag set.
    GetPlayerHooks().applyPendingScreenChanges = [] { return true; };
    PlayerLoop();
    EXPECT_FALSE(IsPlayerPresentedOnce());
    EXPECT_FALSE(IsPlayerFrameDrawn());
}

// A device that begins its statistics at frame start presents a drawn frame at the start of the next one; after an
// applied resolution change the next frame presents at once after drawing.
TEST_F(PlayerLoopTest, StatisticsAtFrameStartPresentTheDrawnFrameAtTheNextStart) {
    auto* device = new RecordingDevice();
    device->statsAtEnd = false;
    SetGfxDevice(device);
    auto count = [](const char* name) { return std::count(gCalls.begin(), gCalls.end(), name); };
    auto frame = [&] {
        gCalls.clear();
        gNow += 0.02;
        EXPECT_TRUE(PlayerLoop());
    };
    // This frame only brings the flags to a known state, nothing drawn and nothing presented; the
    // frames after it are the ones checked.
    GetPlayerHooks().applyPendingScreenChanges = [] { return true; };
    frame();
    GetPlayerHooks().applyPendingScreenChanges = nullptr;

    frame();
    ASSERT_FALSE(gCalls.empty());
    EXPECT_EQ(gCalls.front(), "beginStats") << "nothing drawn to present at the start";
    EXPECT_EQ(count("beginStats"), 1) << "not again at the end of the frame";
    EXPECT_EQ(count("present"), 1) << "the first frame after the change presents after drawing";
    EXPECT_FALSE(IsPlayerFrameDrawn());

    frame();
    EXPECT_EQ(gCalls.front(), "beginStats");
    EXPECT_EQ(count("present"), 0) << "the drawn frame waits for the next start";
    EXPECT_TRUE(IsPlayerFrameDrawn());

    // The single present at the front belongs to the picture drawn one frame earlier. What this
    // frame draws waits in turn, so no second present follows.
    frame();
    ASSERT_GE(gCalls.size(), 2u);
    EXPECT_EQ(gCalls[0], "present");
    EXPECT_EQ(gCalls[1], "beginStats");
    EXPECT_EQ(count("present"), 1);
}

// The frame's pool step ages the temporary render textures given back: one unused for 15 frames is still there for
// reuse, and the 16th frame destroys it.
TEST(PlayerLoopPoolTest, EveryFrameDestroysTemporaryTexturesUnusedForMoreThan15Frames) {
    // Read from the live hooks: the fixture would have put a recorder here, which is why this test
    // does not use it.
    const auto trim = GetPlayerHooks().trimRenderTexturePool;
    ASSERT_NE(trim, nullptr) << "the player installs the pool's frame step";
    RenderTexturePool& pool = GetRenderTexturePool();
    RenderTexture* texture = pool.GetTemporary(32, 32, 0, kRenderTexFormatARGB32, 0, 0, 1);
    ASSERT_NE(texture, nullptr);
    // Taken while the texture is alive. The checks go through the ID, since the pointer must not
    // be used once the pool has destroyed the texture.
    const int32_t id = texture->GetInstanceID();
    pool.ReleaseTemporary(texture);
    for (int frame = 0; frame < 15; ++frame)
        trim();
    EXPECT_NE(Object::IDToPointer(id), nullptr) << "15 frames unused: kept";
    trim();
    EXPECT_EQ(Object::IDToPointer(id), nullptr) << "the 16th frame destroys it";
}

} // namespace
