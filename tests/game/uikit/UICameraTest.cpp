// The event camera driven by the headless platform's input file (touches) and by the engine's key and mouse state:
// the press, drag, click and selection machine, delivery rules, the camera registry and the frame loop.

#include <gtest/gtest.h>

#include "engine/player/InputManager.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UIButtonMessage.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIRoot.h"
#include "game/uikit/UIWidget.h"
#include "tests/game/uikit/UIInputTestSupport.h"

namespace UIInputTests {
namespace {

using Strings = std::vector<std::string>;
using TavroEngine::GameObject;
using TavroEngine::KeyCode;

class UICameraTest : public UIInputTest {
protected:
    void SetUp() override {
        UIInputTest::SetUp();
        camera = MakeEventCamera("Camera");
    }
    static Strings Without(const std::string& event) {
        Strings out;
        for (const std::string& e : Events())
            if (e.find(event) == std::string::npos)
                out.push_back(e);
        return out;
    }
    Obj<UICamera> camera;
};

// Screen centre (568, 320) is world (0, 0).
TEST_F(UICameraTest, ATapPressesSelectsAndClicksOnce) {
    MakeTarget("A", 0, 0, 100, 100);
    LoadScript(Touch(1, "began", 568, 320) + Touch(3, "ended", 568, 320));
    Step();
    EXPECT_EQ(Events(), (Strings{"A OnPress(true)", "A OnSelect(true)"})) << "the selection arrives at the frame's end";
    ASSERT_NE(UICamera::hoveredObject, nullptr);
    EXPECT_TRUE(UICamera::IsPressed(UICamera::hoveredObject));
    Steps(4);
    EXPECT_EQ(Events(), (Strings{"A OnPress(true)", "A OnSelect(true)", "A OnPress(false)", "A OnClick"}));
    EXPECT_EQ(UICamera::touchCount(), 0);
    ASSERT_NE(UICamera::selectedObject(), nullptr);
    EXPECT_EQ(UICamera::selectedObject()->name().ToUTF8(), "A");
}

// Touch thresholds are 40 pixels for both the drag and the click: 39 pixels still clicks, 41 starts a drag whose
// release over the same object is no click.
TEST_F(UICameraTest, TouchTravelDecidesBetweenClickAndDrag) {
    struct Case {
        float move;
        Strings expected;
    };
    const Case cases[] = {
        {39, {"A OnPress(true)", "A OnPress(false)", "A OnClick"}},
        {41,
         {"A OnPress(true)", "A OnDragStart", "A OnDragOver(A)", "A OnDrag(41, 0)", "A OnDragOut(A)", "A OnDragEnd",
          "A OnPress(false)"}},
    };
    MakeTarget("A", 0, 0, 200, 100);
    UICamera::set_selectedObject(UICamera::hoveredObject = MakeTarget("Other", 300, 0, 10, 10));
    int64_t frame = 1;
    for (const Case& c : cases) {
        Events().clear();
        LoadScript(Touch(frame, "began", 540, 320) + Touch(frame + 2, "moved", 540 + c.move, 320) +
                   Touch(frame + 4, "ended", 540 + c.move, 320));
        Steps(8);
        frame += 40; // far enough apart for the touch screen to count single taps
        Steps(32);
        EXPECT_EQ(Without("OnSelect"), c.expected) << c.move << " pixels";
    }
}

// Leaving the pressed object before the threshold starts the drag at once; a release over another object drops.
TEST_F(UICameraTest, ADragOntoAnotherObjectDropsOnIt) {
    MakeTarget("A", -100, 0, 100, 100);
    MakeTarget("B", 100, 0, 100, 100);
    LoadScript(Touch(1, "began", 468, 320) + Touch(3, "moved", 668, 320) + Touch(5, "moved", 678, 320) +
               Touch(7, "ended", 678, 320));
    Steps(10);
    const Strings expected = {"A OnPress(true)", "A OnSelect(true)", "A OnDragStart",    "A OnDragOver(A)",
                              "A OnDragOut(A)",  "B OnDragOver(A)",  "A OnDrag(200, 0)", "A OnDrag(10, 0)",
                              "B OnDragOut(A)",  "A OnDragEnd",      "A OnPress(false)", "B OnDrop(A)"};
    EXPECT_EQ(Events(), expected);
}

// The kit's own rule, on a pointer that lives from click to click (the mouse, here the touch screen's emulated
// mouse): clicks 0.34 s apart are a double click, 0.35 s apart they are not.
TEST_F(UICameraTest, DoubleClicksNeedLessThanAThirdOfASecondAndABit) {
    camera->useTouch = false;
    camera->useMouse = true;
    MakeTarget("A", 0, 0, 100, 100);
    for (double gap : {0.34, 0.35}) {
        Events().clear();
        const int64_t f = m_Input.frame();
        LoadScript(Touch(f + 1, "began", 568, 320) + Touch(f + 2, "ended", 568, 320) + Touch(f + 4, "began", 568, 320) +
                   Touch(f + 5, "ended", 568, 320));
        // Every frame lasts 1/8 s but the fourth, which makes the releases `gap` apart whether the kit's clock
        // updates before or after the camera in a frame, and whatever the touch screen's hand-over delay.
        for (int i = 1; i <= 12; ++i)
            Step(i == 4 ? gap - 0.25 : 0.125);
        ASSERT_EQ(EventsOf("A OnClick").size(), 2u) << gap;
        EXPECT_EQ(EventsOf("A OnDoubleClick").size(), gap < 0.345 ? 1u : 0u) << gap;
    }
}

// Touches are new pointers each time: their double clicks are the touch screen's repeated taps.
TEST_F(UICameraTest, RepeatedTapsOfTheTouchScreenAreDoubleClicks) {
    MakeTarget("A", 0, 0, 100, 100);
    for (int gapFrames : {20, 40}) {
        Events().clear();
        const int64_t f = m_Input.frame();
        LoadScript(Touch(f + 1, "began", 568, 320) + Touch(f + 2, "ended", 568, 320) +
                   Touch(f + 2 + gapFrames, "began", 568, 320) + Touch(f + 3 + gapFrames, "ended", 568, 320));
        Steps(gapFrames + 60);
        const Strings tap = {"A OnPress(true)", "A OnPress(false)", "A OnClick"};
        Strings expected = tap;
        expected.insert(expected.end(), tap.begin(), tap.end());
        if (gapFrames == 20)
            expected.push_back("A OnDoubleClick");
        EXPECT_EQ(Without("OnSelect"), expected) << gapFrames << " frames apart";
    }
}

TEST_F(UICameraTest, WithoutMultiTouchOnlyTheFirstFingerCountsAsTouchOne) {
    camera->allowMultiTouch = false;
    MakeTarget("A", -200, 0, 100, 100);
    MakeTarget("B", 200, 0, 100, 100);
    LoadScript(Touch(1, "began", 368, 320, 0) + Touch(2, "began", 768, 320, 1) + Touch(4, "ended", 368, 320, 0) +
               Touch(4, "ended", 768, 320, 1));
    Step();
    EXPECT_EQ(UICamera::currentTouchID, 1);
    Steps(5);
    EXPECT_TRUE(EventsOf("B").empty());
    EXPECT_EQ(EventsOf("A OnClick").size(), 1u);
}

// A desktop with a touch screen: the mouse is read only in frames without any touch.
TEST_F(UICameraTest, WithTouchesAndMouseTheMouseWaitsForFramesWithoutTouches) {
    camera->useMouse = true;
    MakeTarget("A", -200, 0, 100, 100);
    MakeTarget("B", 200, 0, 100, 100);
    LoadScript(Touch(1, "began", 368, 320) + Touch(3, "ended", 368, 320));
    Step();
    // The touch screen also moves the emulated mouse; put the mouse elsewhere while the finger is down.
    m_Input.input()->mousePosition[0] = 768;
    m_Input.input()->mousePosition[1] = 320;
    Frame(1, 1.0 / 60); // a frame without the input hand-over: the finger is still down
    EXPECT_TRUE(EventsOf("B").empty()) << "a finger is down: no mouse";
    Steps(4);
    m_Input.input()->mousePosition[0] = 768;
    Steps(2);
    EXPECT_EQ(EventsOf("B"), (Strings{"B OnHover(true)"})) << "no finger: the mouse hovers";
}

TEST_F(UICameraTest, PausingReleasesHeldFingersWithoutAClick) {
    MakeTarget("A", 0, 0, 100, 100);
    LoadScript(Touch(1, "began", 568, 320));
    Steps(2);
    ASSERT_EQ(UICamera::touchCount(), 1);
    camera->gameObject()->SendMessage(System::String(u"OnApplicationPause"));
    EXPECT_EQ(Events().back(), "A OnPress(false)");
    EXPECT_TRUE(EventsOf("A OnClick").empty());
    EXPECT_EQ(UICamera::touchCount(), 0);
    EXPECT_EQ(UICamera::GetTouch(0)->pressed, nullptr) << "the touch was removed: a new pointer";
}

// One delivery rule: an inactive receiver gets nothing and neither does the generic handler; the generic handler as
// the receiver hears it once; an event raised by a handler during a delivery is dropped.
class Reentrant : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Reentrant, TavroEngine::ScriptBehaviour)
public:
    void OnClick() {
        ++clicks;
        UICamera::Notify(gameObject(), System::String(u"OnClick"));
    }
    int clicks = 0;
};
TAVRO_REGISTER_SCRIPT_CLASS(Reentrant, "UIInputTests", "Tovrin1.dll") {
    klass.Method<&Reentrant::OnClick>();
}

TEST_F(UICameraTest, NotifyReachesActiveReceiversAndTheGenericHandlerOnce) {
    Obj<GameObject> a = MakeTarget("A", 0, 0, 10, 10);
    Obj<GameObject> generic = MakeTarget("G", 500, 0, 10, 10);
    UICamera::genericEventHandler = generic;
    UICamera::Notify(a, System::String(u"OnPress"), true);
    UICamera::Notify(generic, System::String(u"OnClick"));
    a->SetActive(false);
    UICamera::Notify(a, System::String(u"OnClick"));
    UICamera::Notify(nullptr, System::String(u"OnClick"));
    EXPECT_EQ(Events(), (Strings{"A OnPress(true)", "G OnPress(true)", "G OnClick"}));

    Obj<Reentrant> self = MakeObject("R")->AddComponent<Reentrant>();
    UICamera::genericEventHandler = nullptr;
    UICamera::Notify(self->gameObject(), System::String(u"OnClick"));
    EXPECT_EQ(self->clicks, 1);
}

TEST_F(UICameraTest, TheFirstEnabledCameraOfHighestDepthHandlesEvents) {
    Obj<UICamera> second = MakeEventCamera("Second");
    Obj<UICamera> deep = MakeEventCamera("Deep", -1);
    ASSERT_EQ(UICamera::list.size, 3);
    EXPECT_EQ(UICamera::eventHandler(), camera) << "equal depths keep the order they were enabled in";
    EXPECT_EQ(UICamera::list[2], deep);
    camera->set_enabled(false);
    EXPECT_EQ(UICamera::eventHandler(), second);
    EXPECT_EQ(UICamera::mainCamera(), second->cachedCamera());
    second->gameObject()->SetActive(false);
    EXPECT_EQ(UICamera::eventHandler(), deep);
    EXPECT_EQ(UICamera::list.size, 1) << "a disabled camera leaves the list";
    deep->cachedCamera()->set_cullingMask(1 << 5);
    EXPECT_EQ(UICamera::FindCameraForLayer(5), deep);
    EXPECT_EQ(UICamera::FindCameraForLayer(4), nullptr);
}

// Viewport edges count as inside; a point beyond them is not tested at all.
TEST_F(UICameraTest, RaycastsTestPointsUpToTheViewportEdge) {
    Obj<GameObject> wall = MakeTarget("Wall", 0, 0, 2000, 2000);
    struct Case {
        float x, y;
        bool hits;
    };
    const Case cases[] = {{0, 0, true}, {1136, 640, true}, {-1, 320, false}, {568, 641, false}};
    for (const Case& c : cases) {
        UICamera::hoveredObject = nullptr;
        EXPECT_EQ(UICamera::Raycast(TavroEngine::Vector3(c.x, c.y, 0)), c.hits) << c.x << ", " << c.y;
        EXPECT_EQ(UICamera::hoveredObject == wall, c.hits);
    }
    EXPECT_EQ(UICamera::currentCamera, camera->cachedCamera()) << "set for every camera tried";
}

// Among overlapping colliders of a world camera, the nearest wins.
TEST_F(UICameraTest, AWorldCameraHitsTheNearestCollider) {
    camera->eventType = UICamera::EventType::World_3D;
    MakeTarget("Far", 0, 0, 100, 100, 50);
    Obj<GameObject> nearOne = MakeTarget("Near", 0, 0, 100, 100, -50);
    ASSERT_TRUE(UICamera::Raycast(TavroEngine::Vector3(568, 320, 0)));
    EXPECT_EQ(UICamera::hoveredObject, nearOne);
    EXPECT_NEAR(UICamera::lastWorldPosition.z, -50.5f, 1e-3f);
}

// Over widgets, the highest raycast depth wins whatever the distance; candidates whose widget is not visible, or
// whose hit point lies outside a clipping panel above them, are passed over for the next.
TEST_F(UICameraTest, WidgetsAreRankedByRaycastDepthAndFilteredByVisibilityAndClipping) {
    auto panel = [&](const char* name, int32_t depth) {
        Obj<GameObject> go = MakeObject(name);
        Obj<UIPanel> p = go->AddComponent<UIPanel>();
        p->set_depth(depth);
        return p;
    };
    auto widget = [&](const char* name, const Obj<UIPanel>& parent, float z) {
        Obj<GameObject> go = MakeTarget(name, 0, 0, 100, 100, z);
        go->transform()->set_parent(parent->transform());
        Obj<UIWidget> w = go->AddComponent<UIWidget>();
        w->set_width(100);
        w->set_height(100);
        return w;
    };
    Obj<UIPanel> low = panel("Low", 0);
    Obj<UIPanel> high = panel("High", 1);
    Obj<UIWidget> nearOne = widget("Near", low, -20);
    Obj<UIWidget> farOne = widget("Far", high, 20);
    Steps(2);
    const TavroEngine::Vector3 centre(568, 320, 0);
    ASSERT_TRUE(UICamera::Raycast(centre));
    EXPECT_EQ(UICamera::hoveredObject, farOne->gameObject()) << "panel depth 1 beats the nearer widget of depth 0";

    farOne->set_alpha(0);
    Steps(2);
    ASSERT_TRUE(UICamera::Raycast(centre));
    EXPECT_EQ(UICamera::hoveredObject, nearOne->gameObject()) << "an invisible widget is passed over";

    farOne->set_alpha(1);
    high->set_clipping(UIDrawCall::Clipping::SoftClip);
    high->set_baseClipRegion(TavroEngine::Vector4(300, 0, 100, 100));
    Steps(2);
    ASSERT_TRUE(UICamera::Raycast(centre));
    EXPECT_EQ(UICamera::hoveredObject, nearOne->gameObject()) << "outside the clip area of its panel";

    // A plain collider ranks at 0, ahead of nothing; one whose widgets below are all disabled never wins.
    Obj<GameObject> plain = MakeTarget("Plain", 0, 0, 100, 100, -40);
    nearOne->set_depth(-5);
    Steps(2);
    ASSERT_TRUE(UICamera::Raycast(centre));
    EXPECT_EQ(UICamera::hoveredObject, plain);
    Obj<GameObject> holder = MakeTarget("Holder", 0, 0, 100, 100, -60);
    Obj<GameObject> inner = MakeObject("Inner");
    inner->transform()->set_parent(holder->transform());
    inner->AddComponent<UIWidget>()->set_enabled(false);
    holder->transform()->set_parent(low->transform());
    Steps(2);
    ASSERT_TRUE(UICamera::Raycast(centre));
    EXPECT_EQ(UICamera::hoveredObject, plain);
}

TEST_F(UICameraTest, SelectingTwiceInAFrameSelectsTheSecondObjectOnly) {
    Obj<GameObject> a = MakeTarget("A", 0, 0, 10, 10);
    Obj<GameObject> b = MakeTarget("B", 50, 0, 10, 10);
    Obj<GameObject> c = MakeTarget("C", 100, 0, 10, 10);
    UICamera::set_selectedObject(a);
    Step();
    Events().clear();
    UICamera::set_selectedObject(b);
    UICamera::set_selectedObject(c);
    EXPECT_EQ(UICamera::selectedObject(), a) << "nothing changes before the frame's end";
    Step();
    EXPECT_EQ(Events(), (Strings{"A OnSelect(false)", "C OnSelect(true)"}));
    EXPECT_FALSE(UICamera::inputHasFocus);
    UICamera::set_selectedObject(nullptr);
    Step();
    EXPECT_EQ(UICamera::selectedObject(), nullptr);
}

// Keys reach the selected object only: W and the up arrow both step up, Tab and the cancel key go as they are, the
// submit key presses and clicks the selection.
TEST_F(UICameraTest, KeysDriveTheSelectedObject) {
    camera->useKeyboard = true;
    Obj<GameObject> a = MakeTarget("A", 0, 0, 10, 10);
    LoadScript(Key(1, "w", true) + Key(2, "w", false) + Key(3, "up", true) + Key(4, "up", false) + Key(5, "tab", true) +
               Key(6, "tab", false) + Key(7, "return", true) + Key(8, "return", false));
    Step(); // nothing selected: W goes nowhere
    EXPECT_TRUE(Events().empty());
    UICamera::set_selectedObject(a);
    Events().clear();
    Steps(8);
    const std::string up = std::to_string(int32_t(KeyCode::UpArrow));
    const std::string tab = std::to_string(int32_t(KeyCode::Tab));
    EXPECT_EQ(Events(), (Strings{"A OnSelect(true)", "A OnKey(" + up + ")", "A OnKey(" + tab + ")", "A OnPress(true)",
                                 "A OnPress(false)", "A OnClick"}));
}

// A held stick steps once every 0.25 s of real time (both axes share the pause); with the mouse in use a cancel key
// reaches the selection as Escape and drops it at the end of the frame.
TEST_F(UICameraTest, TheStickRepeatsEveryQuarterSecondAndCancelDropsTheSelection) {
    camera->useController = true;
    camera->useMouse = true;
    Obj<GameObject> a = MakeTarget("A", 0, 0, 10, 10);
    UICamera::set_selectedObject(a);
    Step();
    Events().clear();
    m_Input.input()->SetJoystickAxisValue(1, 1, -1); // the vertical axis reads inverted: stick up
    Steps(7, 0.1);
    const std::string up = "A OnKey(" + std::to_string(int32_t(KeyCode::UpArrow)) + ")";
    EXPECT_EQ(Events(), (Strings{up, up, up})) << "at 0, 0.3 and 0.6 s";
    m_Input.input()->SetJoystickAxisValue(1, 1, 0);
    Events().clear();
    LoadScript(Key(m_Input.frame() + 1, "escape", true) + Key(m_Input.frame() + 2, "escape", false));
    Step();
    EXPECT_EQ(Events(), (Strings{"A OnKey(" + std::to_string(int32_t(KeyCode::Escape)) + ")", "A OnSelect(false)"}));
    EXPECT_EQ(UICamera::selectedObject(), nullptr);
    EXPECT_FALSE(UICamera::inputHasFocus);
}

// The mouse: 4 pixels start a drag, but the release is still a click until the press has travelled 10 pixels.
TEST_F(UICameraTest, MouseDragsStartEarlyAndStillClickWithinTenPixels) {
    camera->useTouch = false;
    camera->useMouse = true;
    MakeTarget("A", 0, 0, 200, 100);
    InputManager* input = m_Input.input();
    auto mouse = [&](float x, int button) { // button: 1 down, 0 held/up as set, -1 release
        input->mousePosition[0] = x;
        input->mousePosition[1] = 320;
        if (button != 0)
            input->SetKeyState(323, button > 0);
        Frame(1, 1.0 / 60);
        input->ClearFrameInput();
    };
    for (float travel : {5.0f, 11.0f}) {
        Events().clear();
        mouse(560, 1);
        mouse(560 + travel, 0);
        mouse(560 + travel, -1);
        const Strings clicks = EventsOf("A OnClick");
        EXPECT_EQ(EventsOf("A OnDragStart").size(), 1u) << travel;
        EXPECT_EQ(clicks.size(), travel < 10 ? 1u : 0u) << travel;
        EXPECT_EQ(EventsOf("A OnHover(true)").size(), 1u) << "a mouse release hovers the object under it";
    }
}

// A mouse resting over an object shows its tooltip after the delay; a held shift key shows it at once.
TEST_F(UICameraTest, TooltipsFollowTheHoverDelay) {
    camera->useTouch = false;
    camera->useMouse = true;
    MakeTarget("A", 0, 0, 200, 100);
    InputManager* input = m_Input.input();
    input->mousePosition[0] = 568;
    input->mousePosition[1] = 320;
    Step();
    EXPECT_EQ(Events(), (Strings{"A OnHover(true)"}));
    Step(0.4);
    EXPECT_TRUE(EventsOf("A OnTooltip").empty());
    Step(0.7);
    Step(); // the kit's clock may take its reading after the camera in a frame
    EXPECT_EQ(EventsOf("A OnTooltip"), (Strings{"A OnTooltip(true)"}));
    input->mousePosition[0] = 2000; // off the screen: leaving hides it
    Step();
    EXPECT_EQ(EventsOf("A OnTooltip"), (Strings{"A OnTooltip(true)", "A OnTooltip(false)"}));
    EXPECT_EQ(Events().back(), "A OnHover(false)");
}

TEST_F(UICameraTest, AScreenSizeChangeReanchorsEveryRootBeforeTheResizeListeners) {
    Obj<GameObject> root = MakeObject("Root");
    root->AddComponent<UIRoot>();
    Obj<GameObject> child = MakeTarget("Child", 0, 0, 10, 10);
    child->transform()->set_parent(root->transform());
    UICamera::onScreenResize = UICamera::OnScreenResize([] { Events().push_back("resize"); });
    Steps(2);
    EXPECT_TRUE(Events().empty());
    SetScreen(1024, 768);
    Steps(2);
    EXPECT_EQ(Events(), (Strings{"Child UpdateAnchors", "resize"})) << "once per change";
}

// The older message sender: one chosen event sends the message with the sender as argument, to the target or to it
// and its active children.
TEST_F(UICameraTest, AButtonMessageSendsOnItsTriggerOnly) {
    Obj<GameObject> button = MakeTarget("Button", 0, 0, 100, 100);
    Obj<GameObject> child = MakeTarget("Child", 0, 200, 1, 1);
    Obj<GameObject> hidden = MakeTarget("Hidden", 0, 200, 1, 1);
    child->transform()->set_parent(button->transform());
    hidden->transform()->set_parent(button->transform());
    hidden->SetActive(false);
    Obj<UIButtonMessage> message = button->AddComponent<UIButtonMessage>();
    message->functionName = System::String(u"Ping");
    message->trigger = UIButtonMessage::Trigger::OnRelease;
    message->includeChildren = true;
    // The finger slides off before the release: the release still sends.
    LoadScript(Touch(1, "began", 568, 320) + Touch(3, "moved", 900, 320) + Touch(5, "ended", 900, 320));
    Steps(7);
    EXPECT_EQ(EventsOf("Button Ping"), (Strings{"Button Ping(Button)"}));
    EXPECT_EQ(EventsOf("Child Ping"), (Strings{"Child Ping(Button)"}));
    EXPECT_TRUE(EventsOf("Hidden").empty());
    EXPECT_EQ(message->target, button) << "an empty target becomes the own object";
    Events().clear();
    message->functionName = System::String();
    UICamera::Notify(button, System::String(u"OnPress"), false);
    EXPECT_TRUE(EventsOf("Button Ping").empty()) << "no name, no message";
}

TEST_F(UICameraTest, NewPointersCountAsPressesAndTouchesAreMadeOnce) {
    const Ref<UICamera::MouseOrTouch> fresh = MakeRef<UICamera::MouseOrTouch>();
    EXPECT_EQ(fresh->clickNotification, UICamera::ClickNotification::Always);
    EXPECT_TRUE(fresh->touchBegan);
    EXPECT_EQ(UICamera::GetTouch(-2), UICamera::GetMouse(1));
    const Ref<UICamera::MouseOrTouch> five = UICamera::GetTouch(5);
    EXPECT_EQ(UICamera::GetTouch(5), five);
    UICamera::RemoveTouch(5);
    EXPECT_NE(UICamera::GetTouch(5), five);
    EXPECT_THROW(UICamera::GetMouse(3), System::Exception);
}

} // namespace
} // namespace UIInputTests
