// Control IDs, Tab cycling, the event-type filters and the clip stack of the GUI state, without script code.
#include "engine/gui/GUIState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/gui/GUIClipState.h"
#include "engine/gui/GUIWindows.h"
#include "engine/render/texture/RenderTexture.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr int32_t kHintA = 11, kHintB = 22, kHintC = 33;

class GUIStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.SetEvent(InputEvent());
        state.GetCurrentEvent().type = InputEvent::kRepaint;
    }
    std::vector<int32_t> Pass(IDList& ids, std::initializer_list<int32_t> hints, int32_t focus = kGUIFocusNative) {
        state.BeginOnGUI(&ids);
        std::vector<int32_t> out;
        for (int32_t hint : hints)
            out.push_back(state.GetControlID(hint, focus));
        state.EndOnGUI();
        return out;
    }
    GUIState state;
};

// The master event is made current before the copy, so the event lands in the record scripts read.
TEST_F(GUIStateTest, SettingAnEventMakesTheMasterEventCurrentFirst) {
    static InputEvent master;
    static GUIState* target = nullptr;
    target = &state;
    const auto previous = GUIState::SetMakeEventCurrentFunction([] { target->SetCurrentEvent(&master); });
    InputEvent key;
    key.type = 4;
    key.keyCode = 97;
    state.SetEvent(key);
    GUIState::SetMakeEventCurrentFunction(previous);
    EXPECT_EQ(&state.GetCurrentEvent(), &master);
    EXPECT_EQ(master.keyCode, 97);
    state.SetCurrentEvent(nullptr);
}

TEST_F(GUIStateTest, ControlIDsStayStableAcrossPassesAndNewControlsGetEntriesAtTheEnd) {
    IDList ids;
    const std::vector<int32_t> first = Pass(ids, {kHintA, kHintB, kHintA});
    EXPECT_EQ(Pass(ids, {kHintA, kHintB, kHintA}), first);
    EXPECT_NE(first[0], first[2]);

    IDList list;
    const std::vector<int32_t> ab = Pass(list, {kHintA, kHintB});
    const std::vector<int32_t> acb = Pass(list, {kHintA, kHintC, kHintB});
    EXPECT_EQ(acb[0], ab[0]);
    EXPECT_GT(acb[1], ab[1]);             // C is new
    EXPECT_NE(acb[2], ab[1]);             // B, searched after C's new entry, gets a second entry
    EXPECT_EQ(Pass(list, {kHintA, kHintC, kHintB}), acb);
    EXPECT_EQ(Pass(list, {kHintA, kHintB})[1], ab[1]); // without C, B finds its first entry again
}

TEST_F(GUIStateTest, OutsideAPassIDsOnlyGrowAndDuringAUsedEventTheyAreMinusOne) {
    const int32_t a = state.GetControlID(kHintA, kGUIFocusNative);
    EXPECT_GT(state.GetControlID(kHintA, kGUIFocusNative), a);
    IDList ids;
    state.GetCurrentEvent().type = InputEvent::kUsed;
    EXPECT_EQ(Pass(ids, {kHintA, kHintB}), (std::vector<int32_t>{-1, -1}));
    EXPECT_EQ(ids.Count(), 0u);
}

TEST_F(GUIStateTest, TabCyclesThroughFocusableControlsAndWraps) {
    IDList ids;
    state.GetCurrentEvent().type = 4; // KeyDown
    const std::vector<int32_t> fields = Pass(ids, {kHintA, kHintB, kHintC}, kGUIFocusKeyboard);
    std::vector<IDList*> lists{&ids};

    state.keyboardControl = 0; // nothing focused: forward takes the first, backward the last
    Pass(ids, {kHintA, kHintB, kHintC}, kGUIFocusKeyboard);
    EXPECT_EQ(GUIState::CycleKeyboardFocus(lists, true), fields[0]);
    EXPECT_EQ(GUIState::CycleKeyboardFocus(lists, false), fields[2]);

    state.keyboardControl = fields[1];
    Pass(ids, {kHintA, kHintB, kHintC}, kGUIFocusKeyboard);
    EXPECT_EQ(GUIState::CycleKeyboardFocus(lists, true), fields[2]);
    EXPECT_EQ(GUIState::CycleKeyboardFocus(lists, false), fields[0]);

    state.keyboardControl = fields[2]; // the last one wraps to the first
    Pass(ids, {kHintA, kHintB, kHintC}, kGUIFocusKeyboard);
    EXPECT_EQ(GUIState::CycleKeyboardFocus(lists, true), fields[0]);

    IDList passive;
    Pass(passive, {kHintA}, kGUIFocusPassive);
    std::vector<IDList*> none{&passive};
    EXPECT_EQ(GUIState::CycleKeyboardFocus(none, true), 0);
}

TEST_F(GUIStateTest, MouseEventsOutsideTheClipReachOnlyTheHotControl) {
    InputEvent& event = state.GetCurrentEvent();
    event.mousePositionX = 10, event.mousePositionY = 10;
    event.type = 1; // MouseUp
    state.GetClipState().BeginOnGUI(event);
    state.GetClipState().Push(event, Rectf(100, 100, 50, 50), Vector2f(), Vector2f(), false);
    ASSERT_FALSE(state.GetClipState().IsMouseInside());
    state.SetHotControl(5);
    state.keyboardControl = 7;
    EXPECT_EQ(state.GetEventType(event), InputEvent::kIgnore);
    EXPECT_EQ(state.GetTypeForControl(event, 5), 1);
    EXPECT_EQ(state.GetTypeForControl(event, 6), InputEvent::kIgnore);
    event.type = 4;
    EXPECT_EQ(state.GetTypeForControl(event, 5), 4);
    EXPECT_EQ(state.GetTypeForControl(event, 7), 4);
    EXPECT_EQ(state.GetTypeForControl(event, 6), InputEvent::kIgnore);
    state.SetHotControl(0);
    event.type = 0;
    EXPECT_EQ(state.GetTypeForControl(event, 6), InputEvent::kIgnore);
    state.GetClipState().Pop(event);
    state.GetClipState().EndOnGUI(event);
}

TEST_F(GUIStateTest, ClipsMapTheMouseIntoLocalCoordinatesAndCutAtTheParent) {
    GUIClipState& clip = state.GetClipState();
    InputEvent& event = state.GetCurrentEvent();
    event.type = 0;
    event.mousePositionX = 150, event.mousePositionY = 60;
    clip.BeginOnGUI(event);
    clip.Push(event, Rectf(100, 50, 200, 100), Vector2f(), Vector2f(), false);
    EXPECT_FLOAT_EQ(event.mousePositionX, 50.0f);
    EXPECT_FLOAT_EQ(event.mousePositionY, 10.0f);
    clip.Pop(event);
    EXPECT_FLOAT_EQ(event.mousePositionX, 150.0f);

    // An inner group cut at the outer group's left edge keeps its contents in place through the scroll offset.
    clip.Push(event, Rectf(0, 0, 50, 50), Vector2f(), Vector2f(), false);
    clip.Push(event, Rectf(-20, 0, 100, 100), Vector2f(), Vector2f(), false);
    const GUIClipEntry* inner = clip.Top();
    EXPECT_FLOAT_EQ(inner->visibleRect.x, 0.0f);
    EXPECT_FLOAT_EQ(inner->visibleRect.width, 50.0f);
    EXPECT_FLOAT_EQ(inner->visibleRect.height, 50.0f);
    EXPECT_FLOAT_EQ(inner->scrollOffset.x, -20.0f);
    clip.Pop(event);
    // A group entirely right of its parent has no width: the mouse is never inside it.
    clip.Push(event, Rectf(60, 0, 30, 30), Vector2f(), Vector2f(), false);
    EXPECT_FLOAT_EQ(clip.Top()->visibleRect.width, 0.0f);
    EXPECT_FALSE(clip.IsMouseInside());
    clip.Pop(event);
    clip.Pop(event);

    LogCapture log;
    clip.Pop(event); // the root cannot be popped
    EXPECT_TRUE(log.Contains("Invalid GUIClip stack popping"));
    clip.Push(event, Rectf(0, 0, 10, 10), Vector2f(), Vector2f(), false);
    clip.EndOnGUI(event); // one push left over: reported, and only the top entry goes
    EXPECT_TRUE(log.Contains("You are pushing more GUIClips than you are popping"));
    EXPECT_EQ(clip.Depth(), 1u);
    clip.BeginOnGUI(event); // the next pass starts clean
    EXPECT_EQ(clip.Depth(), 1u);
    clip.EndOnGUI(event);

    Matrix4x4f flat;
    flat.SetScale(Vector3f(1, 1, 0));
    clip.BeginOnGUI(event);
    clip.SetMatrix(event, flat);
    EXPECT_TRUE(log.Contains("Ignoring invalid matrix"));
    clip.EndOnGUI(event);
}

TEST_F(GUIStateTest, TheWheelKeepsItsDeltaThroughClips) {
    GUIClipState& clip = state.GetClipState();
    InputEvent& event = state.GetCurrentEvent();
    event.type = 6;
    event.deltaX = 0, event.deltaY = 3;
    clip.BeginOnGUI(event);
    clip.Push(event, Rectf(10, 10, 100, 100), Vector2f(), Vector2f(), false);
    EXPECT_FLOAT_EQ(event.deltaY, 3.0f);
    clip.Pop(event);
    clip.EndOnGUI(event);
    EXPECT_FLOAT_EQ(event.deltaY, 3.0f);
}

// The repaint projection puts a clip's local origin on its corner snapped to a whole pixel, in render space.
TEST_F(GUIStateTest, TheRepaintProjectionSnapsTheCornerAndTakesTheRenderOffset) {
    ASSERT_EQ(GetGfxDevicePtr(), nullptr) << "the device installed here is owned by the device slot";
    GfxDevice* device = CreateNullGfxDevice();
    SetGfxDevice(device);
    GUIClipState::SetTargetSizeFunction([](int* w, int* h) { *w = 200, *h = 100; });
    GUIClipState& clip = state.GetClipState();
    InputEvent& event = state.GetCurrentEvent();
    const auto pixelOfLocalOrigin = [&] {
        Matrix4x4f projection;
        std::copy_n(device->GetProjectionMatrix(), 16, projection.GetPtr());
        const Vector3f ndc = projection.MultiplyPoint3(Vector3f(0, 0, 0));
        return Vector2f((ndc.x + 1) * 0.5f * 200, (1 - ndc.y) * 0.5f * 100);
    };
    struct Case {
        Vector2f renderOffset;
        Vector2f pixel;
    };
    for (const Case& c : {Case{Vector2f(0, 0), Vector2f(10, 21)}, Case{Vector2f(5, 0), Vector2f(5, 21)}}) {
        clip.BeginOnGUI(event);
        clip.Push(event, Rectf(10.4f, 20.6f, 50, 50), Vector2f(), c.renderOffset, false);
        const Vector2f pixel = pixelOfLocalOrigin();
        EXPECT_NEAR(pixel.x, c.pixel.x, 1e-3f) << c.renderOffset.x;
        EXPECT_NEAR(pixel.y, c.pixel.y, 1e-3f) << c.renderOffset.x;
        clip.Pop(event);
        clip.EndOnGUI(event);
    }

    // While a render texture is active the projection and viewport are those of the texture, not the screen.
    auto* target = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    target->Reset();
    target->SetWidth(64);
    target->SetHeight(32);
    target->AwakeFromLoad(kDefaultAwakeFromLoad);
    device->SetActiveRenderTexture(target);
    clip.BeginOnGUI(event);
    Matrix4x4f projection;
    std::copy_n(device->GetProjectionMatrix(), 16, projection.GetPtr());
    const Vector3f corner = projection.MultiplyPoint3(Vector3f(64, 32, 0));
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, -1.0f, 1e-5f);
    int viewport[4] = {};
    device->GetViewport(viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 32);
    clip.EndOnGUI(event);
    device->SetActiveRenderTexture(nullptr);
    DestroySingleObject(target);
    GUIClipState::SetTargetSizeFunction(nullptr);
    DestroyGfxDevice();
}

// A device that samples at texel corners and records whether the world matrix is set.
class HalfTexelDevice : public GfxNullDevice {
public:
    explicit HalfTexelDevice(bool halfTexel) { m_UsesHalfTexelOffset = halfTexel; }
    void OnCall(const char* operation) const override {
        if (std::string(operation) == "SetWorldMatrix")
            ++worldMatrixSets;
    }
    mutable int worldMatrixSets = 0;
};

// A device that needs the half-pixel shift gets it on the GUI projection; the world matrix comes back to the
// identity through the view, with no setting of its own.
TEST_F(GUIStateTest, TheRepaintProjectionTakesTheDevicesHalfPixelShift) {
    ASSERT_EQ(GetGfxDevicePtr(), nullptr) << "the device installed here is owned by the device slot";
    GUIClipState::SetTargetSizeFunction([](int* w, int* h) { *w = 200, *h = 100; });
    InputEvent& event = state.GetCurrentEvent();
    Vector2f pixels[2];
    for (const bool halfTexel : {false, true}) {
        auto* device = new HalfTexelDevice(halfTexel);
        SetGfxDevice(device);
        Matrix4x4f moved;
        moved.SetTranslate(Vector3f(3, 4, 5));
        device->SetWorldMatrix(moved.GetPtr());
        device->worldMatrixSets = 0;
        GUIClipState& clip = state.GetClipState();
        clip.BeginOnGUI(event);
        Matrix4x4f projection;
        std::copy_n(device->GetProjectionMatrix(), 16, projection.GetPtr());
        const Vector3f ndc = projection.MultiplyPoint3(Vector3f(10, 20, 0));
        pixels[halfTexel] = Vector2f((ndc.x + 1) * 0.5f * 200, (1 - ndc.y) * 0.5f * 100);
        const Matrix4x4f identity;
        EXPECT_TRUE(std::equal(identity.GetPtr(), identity.GetPtr() + 16, device->GetWorldMatrix())) << halfTexel;
        EXPECT_EQ(device->worldMatrixSets, 0) << halfTexel;
        clip.EndOnGUI(event);
        DestroyGfxDevice();
    }
    EXPECT_NEAR(pixels[0].x, 10, 1e-3f);
    EXPECT_NEAR(pixels[0].y, 20, 1e-3f);
    EXPECT_NEAR(std::fabs(pixels[1].x - pixels[0].x), 0.5f, 1e-3f);
    EXPECT_NEAR(std::fabs(pixels[1].y - pixels[0].y), 0.5f, 1e-3f);
    GUIClipState::SetTargetSizeFunction(nullptr);
}

// A window shown in one event but not registered again in the next has lost its function: the pass end does not
// call it, so its stale rectangle marks no mouse use, while a registered window over the mouse does.
TEST_F(GUIStateTest, OnlyWindowsRegisteredInTheEventAreCalledAtThePassEnd) {
    int calls = 0;
    const auto function = [&](GUIWindow&) { ++calls; };
    InputEvent& event = state.GetCurrentEvent();
    event.mousePositionX = 20, event.mousePositionY = 20;
    DoWindow(state, 1, Rectf(10, 10, 100, 100), function, nullptr, GUIContent(), nullptr, true);
    state.windows->ReleaseReferences(); // what the manager does at the end of the event that registered it
    for (int32_t type : {int32_t(InputEvent::kRepaint), int32_t(8)}) {
        event.type = type;
        state.mouseUsed = false;
        state.GetClipState().BeginOnGUI(event);
        EndWindows(state);
        state.GetClipState().EndOnGUI(event);
        EXPECT_EQ(calls, 0) << type;
        EXPECT_FALSE(state.mouseUsed) << type;
    }

    event.type = InputEvent::kRepaint;
    DoWindow(state, 1, Rectf(10, 10, 100, 100), function, nullptr, GUIContent(), nullptr, true);
    state.GetClipState().BeginOnGUI(event);
    EndWindows(state);
    state.GetClipState().EndOnGUI(event);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(state.mouseUsed);
}

} // namespace
