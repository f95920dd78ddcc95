// The 2D layer's touch registry, back key and scroll bar driven by the headless platform's input file: scripted
// touches become the engine's touches (and its emulated mouse), scripted keys the engine's keys.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/player/InputManager.h"
#include "engine/player/TimeManager.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cFade.h"
#include "game/sys/cInput.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/Layers.h"
#include "game/sys/cResources.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cTexObj.h"
#include "game/sys/mbGuiScrollBar.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/TempDirectory.h"

namespace Gui3DInputTests {

// Counts the messages the registry's default callback sends.
class TapCounter : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(TapCounter, TavroEngine::ScriptBehaviour)
public:
    void Tap() { ++taps; }
    void Touch() { ++touches; }
    int taps = 0;
    int touches = 0;
};
TAVRO_REGISTER_SCRIPT_CLASS(TapCounter, "Gui3DInputTests", "Tovrin1Tests.dll") {
    klass.Method<&TapCounter::Tap>();
    klass.Method<&TapCounter::Touch>();
}

using namespace Tovrin1::Sys;
using Gui3DTests::Gui3DTest;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

struct Call {
    std::string button;
    eButtonStat stat;
    float touchTime;
};

class Gui3DInputScriptTest : public Gui3DTest {
protected:
    void SetUp() override {
        Gui3DTest::SetUp();
        ASSERT_TRUE(m_Scripted.Start(m_Temp.Path()));
        m_Input = m_Scripted.input();
        cTexObj::Setup();
        cButtonReceiver::Setup();
    }
    void TearDown() override {
        cButtonReceiver::Remove();
        cTexObj::Remove();
        cEscape::SetFunc(nullptr);
        cEscape::set_disable(cEscape::eDisableFlag::NONE);
        m_Scripted.Stop();
        Gui3DTest::TearDown();
    }
    void LoadScript(const std::string& lines) { ASSERT_TRUE(m_Scripted.Load(lines)); }
    // One frame: the frame's clock, the input hand-over, then the game's per-frame services.
    void Step() {
        AdvanceTime(1.0 / 60);
        m_Scripted.Deliver();
        m_Input->ProcessAxes(1.0f / 60); // the player loop's axis step (the wheel's axis)
        cButtonReceiver::Update();
        cEscape::Update();
        for (const Obj<mbGuiScrollBar>& bar : m_Bars)
            bar->Update();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            Step();
    }
    // A square button of `size` world units centred at world (x, y) at depth z, recording its calls.
    Obj<GameObject> Button(const char* name, float x, float y, float z, float size, bool useUp) {
        Obj<GameObject> obj = cTexObj::Generate(Obj<TavroEngine::Texture>(TavroEngine::Texture2D::Create(4, 4)), size,
                                                size, TavroEngine::Color(1, 1, 1, 1), eOriginIs::CENTER);
        obj->set_name(System::String::FromUTF8(name));
        obj->transform()->set_position({x, y, z});
        const std::string label = name;
        cButtonReceiver::Regist(obj, [this, label, useUp](cButtonInfo& info) {
            calls.push_back({label, info.m_stat, info.m_touchTime});
            return useUp;
        });
        return obj;
    }
    std::vector<eButtonStat> StatsOf(const std::string& name) const {
        std::vector<eButtonStat> out;
        for (const Call& c : calls)
            if (c.button == name)
                out.push_back(c.stat);
        return out;
    }
    eButtonStat StatOf(const Obj<GameObject>& obj) const {
        for (const auto& b : cButtonReceiver::instance()->buttons())
            if (b->m_info->m_obj == obj)
                return b->stat();
        return eButtonStat(-1);
    }
    static std::string Touch(int frame, const char* phase, float wx, float wy) {
        return GameSysTests::ScriptedInput::Touch(frame, phase, wx, wy);
    }

    TempDirectory m_Temp;
    GameSysTests::ScriptedInput m_Scripted;
    InputManager* m_Input = nullptr;
    std::vector<Call> calls;
    std::vector<Obj<mbGuiScrollBar>> m_Bars;
};

// A button's properties are its info's fields: what a callback receives sees what was set on the button.
TEST(Gui3DButtonTest, TheButtonsPropertiesAreItsInfosFields) {
    cButtonReceiver::cButton button(nullptr, TavroEngine::Bounds(), nullptr);
    const Ref<System::Object> data = MakeRef<System::Object>();
    button.set_stat(eButtonStat::TAP);
    button.set_touchTime(0.5f);
    button.set_mousePosition(TavroEngine::Vector3(1, 2, 3));
    button.set_userData(data);
    const cButtonInfo& info = *button.m_info;
    EXPECT_EQ(info.m_stat, eButtonStat::TAP);
    EXPECT_EQ(info.m_touchTime, 0.5f);
    EXPECT_EQ(info.m_mousePosition, TavroEngine::Vector3(1, 2, 3));
    EXPECT_EQ(info.m_userData, data);
    EXPECT_EQ(button.obj(), nullptr);
}

TEST_F(Gui3DInputScriptTest, APressAndLiftInsideTapsTheNearestButtonFirst) {
    // B lies in front of A and uses up the touch; A changes state all the same but hears nothing.
    Obj<GameObject> a = Button("A", 0, 0, -100, 200, false);
    Obj<GameObject> b = Button("B", 0, 0, -200, 100, true);
    LoadScript(Touch(1, "began", 0, 0) + Touch(2, "stationary", 0, 0) + Touch(3, "stationary", 0, 0) +
               Touch(4, "ended", 0, 0));
    Step();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].button, "B");
    EXPECT_EQ(calls[0].stat, eButtonStat::TOUCH);
    EXPECT_EQ(calls[0].touchTime, 0) << "a press starts at no held time";
    EXPECT_EQ(StatOf(a), eButtonStat::TOUCH);
    Steps(6);
    const std::vector<eButtonStat> seen = StatsOf("B");
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.back(), eButtonStat::TAP);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), eButtonStat::TAP), 1);
    EXPECT_GT(calls[seen.size() - 2].touchTime, 0) << "held time grows while the finger stays";
    EXPECT_TRUE(StatsOf("A").empty());
    EXPECT_EQ(StatOf(a), eButtonStat::NONE) << "TAP lasts one frame";
    EXPECT_EQ(cButtonReceiver::instance()->buttons().front()->m_info->m_obj, b) << "sorted nearest first";
    EXPECT_TRUE(cButtonReceiver::IsContain(a, {568 + 90, 320}));
    EXPECT_FALSE(cButtonReceiver::IsContain(b, {568 + 90, 320}));
}

TEST_F(Gui3DInputScriptTest, ThePointerIsTheFirstTouchOrElseMouseButtonZero) {
    LoadScript(Touch(1, "began", 10, 20) + Touch(2, "stationary", 10, 20) + Touch(3, "cancelled", 10, 20) +
               Touch(8, "began", 10, 20) + Touch(10, "ended", 10, 20));
    struct Seen {
        bool down, held, up;
    };
    std::vector<Seen> seen;
    Vector3 pos;
    for (int i = 0; i < 12; ++i) {
        Step();
        seen.push_back({cInput::GetTouchDown(pos), cInput::GetTouch(), cInput::GetTouchUp()});
        if (i == 0) {
            EXPECT_EQ(pos, Vector3(568 + 10, 320 + 20, 0)) << "screen pixels, origin bottom left";
        }
    }
    EXPECT_TRUE(seen[0].down && !seen[0].held) << "the press frame is not a held frame";
    EXPECT_TRUE(seen[1].held);
    for (int i = 2; i < 7; ++i) {
        EXPECT_FALSE(seen[size_t(i)].held || seen[size_t(i)].up) << "a cancelled touch is neither held nor lifted";
    }
    int ups = 0;
    for (const Seen& s : seen)
        ups += s.up ? 1 : 0;
    EXPECT_EQ(ups, 1) << "only the lift of the second touch";
    EXPECT_FALSE(cInput::GetTouchDown(pos));
    EXPECT_EQ(pos, Vector3(0, 0, 0)) << "a false answer gives the zero vector";

    // No touches: mouse button 0 stands in.
    m_Input->mousePosition[0] = 40;
    m_Input->mousePosition[1] = 50;
    m_Input->SetKeyState(323, true);
    EXPECT_TRUE(cInput::GetTouchDown(pos));
    EXPECT_EQ(pos, Vector3(40, 50, 0));
    m_Input->ClearFrameInput();
    EXPECT_TRUE(cInput::GetTouch());
    m_Input->SetKeyState(323, false);
    EXPECT_TRUE(cInput::GetTouchUp());
}

TEST_F(Gui3DInputScriptTest, WithoutACallbackTheObjectHearsTapAndTouch) {
    Obj<GameObject> obj = cTexObj::Generate(Obj<TavroEngine::Texture>(TavroEngine::Texture2D::Create(4, 4)), 100, 100,
                                            TavroEngine::Color(1, 1, 1, 1), eOriginIs::CENTER);
    Obj<TapCounter> counter = obj->AddComponent<TapCounter>();
    cButtonReceiver::Regist(obj);
    LoadScript(Touch(1, "began", 0, 0) + Touch(2, "stationary", 0, 0) + Touch(3, "ended", 0, 0));
    Steps(6);
    EXPECT_EQ(counter->taps, 1);
    EXPECT_GE(counter->touches, 1);
    EXPECT_EQ(StatOf(obj), eButtonStat::NONE);
}

TEST_F(Gui3DInputScriptTest, SlidingOffReleasesAndSlidingOnNeverTaps) {
    Obj<GameObject> a = Button("A", 0, 0, -100, 200, true);
    // Press inside, leave, lift outside: one RELEASE, no TAP. Then press outside, enter, lift inside: NONE only.
    LoadScript(Touch(1, "began", 60, 0) + Touch(3, "moved", 300, 0) + Touch(5, "ended", 300, 0) +
               Touch(10, "began", 300, 0) + Touch(12, "moved", 60, 0) + Touch(14, "ended", 60, 0));
    Steps(8);
    std::vector<eButtonStat> first = StatsOf("A");
    EXPECT_EQ(std::count(first.begin(), first.end(), eButtonStat::RELEASE), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), eButtonStat::TAP), 0);
    EXPECT_EQ(first.front(), eButtonStat::TOUCH);
    calls.clear();
    Steps(10);
    const std::vector<eButtonStat> second = StatsOf("A");
    ASSERT_FALSE(second.empty());
    for (eButtonStat s : second)
        EXPECT_EQ(s, eButtonStat::NONE);
}

TEST_F(Gui3DInputScriptTest, LayersCoverTheButtonsBelowUntilPopped) {
    Obj<GameObject> a = Button("A", 0, 0, -100, 200, true);
    cButtonReceiver::PushLayer();
    Obj<GameObject> c = Button("C", 300, 0, -100, 100, true);
    LoadScript(Touch(1, "began", 0, 0) + Touch(2, "ended", 0, 0) + Touch(5, "began", 300, 0) +
               Touch(6, "ended", 300, 0) + Touch(10, "began", 0, 0) + Touch(11, "ended", 0, 0) +
               Touch(14, "began", 300, 0) + Touch(15, "ended", 300, 0));
    Steps(8);
    EXPECT_TRUE(StatsOf("A").empty()) << "covered by the pushed layer";
    EXPECT_EQ(StatsOf("C").back(), eButtonStat::TAP);
    cButtonReceiver::PopLayer();
    ASSERT_EQ(cButtonReceiver::instance()->buttons().size(), 1u) << "the layer's own buttons go with it";
    calls.clear();
    Steps(10);
    EXPECT_EQ(StatsOf("A").back(), eButtonStat::TAP);
    EXPECT_TRUE(StatsOf("C").empty());
    // A pop without a push removes every live button; a deactivated one is kept but hears nothing.
    a->SetActive(false);
    Steps(1);
    EXPECT_EQ(cButtonReceiver::instance()->buttons().size(), 1u);
    cButtonReceiver::PopLayer();
    EXPECT_TRUE(cButtonReceiver::instance()->buttons().empty());
}

TEST_F(Gui3DInputScriptTest, TheBackKeyCallsItsHandlerUnlessBlocked) {
    int calledBack = 0;
    cEscape::SetFunc([&] {
        ++calledBack;
        return true;
    });
    auto press = [](int frame) {
        return "{\"frame\": " + std::to_string(frame) + ", \"type\": \"key\", \"key\": \"escape\", \"down\": true}\n" +
               "{\"frame\": " + std::to_string(frame + 1) +
               ", \"type\": \"key\", \"key\": \"escape\", \"down\": false}\n";
    };
    // The scene manager's fade is the 2D layer's, as the game's service installation makes it (not the fallback fade
    // another test may have left running).
    auto keptFadeQuery = SysServices().fadeIsFade;
    SysServices().fadeIsFade = [] { return cFadeScreen::IsFade(); };
    LoadScript(press(1) + press(5) + press(9) + press(13));
    Steps(3);
    EXPECT_EQ(calledBack, 1);

    cEscape::DisableOn(cEscape::eDisableFlag::BACK);
    cEscape::DisableOn(cEscape::eDisableFlag::SCENE_CHANGE);
    cEscape::DisableOff(cEscape::eDisableFlag::BACK);
    Steps(4);
    EXPECT_EQ(calledBack, 1) << "the sign-bit flag still blocks";
    EXPECT_EQ(cEscape::ToString(cEscape::disable()), "SCENE_CHANGE");
    cEscape::DisableOff(cEscape::eDisableFlag::SCENE_CHANGE);

    // During a screen fade the key is dropped, not kept for later: after the fade only the next press counts.
    cFadeScreen::Setup();
    cFadeScreen::FadeSet(0.5f);
    Steps(4);
    EXPECT_EQ(calledBack, 1);
    cFadeScreen::FadeSet(0);
    Steps(4);
    EXPECT_EQ(calledBack, 2);
    cFadeScreen::Remove();
    SysServices().fadeIsFade = keptFadeQuery;
}

TEST_F(Gui3DInputScriptTest, TheScrollBarFollowsDragsThatStartInItsArea) {
    cLayout::Setup();
    cLayout::instance()->Update();
    cResources::Setup();
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> parts;
    for (const char* part : {"top", "middle", "bottom", "knob"}) {
        std::string path = mbGuiScrollBar::ASSET_PATH;
        path.append("scrollbar_").append(part).append(".prefab");
        parts.push_back({path, GameObject::Create(System::String::FromUTF8(part))});
    }
    cResources::RegistLoadedAssets("ScrollBar", parts);
    auto param = MakeRef<cScrollBarParameter>();
    param->touch_area = TavroEngine::Rect(0, 0, 300, 640); // design units, left layout: world x -568 .. -268
    param->scroll_max = 1000;
    m_Bars.push_back(mbGuiScrollBar::create(param));
    Obj<mbGuiScrollBar> bar = m_Bars.back();
    // Drag down 100 design units inside the area; then a drag from outside that crosses into it.
    LoadScript(Touch(1, "began", -500, 200) + Touch(2, "moved", -500, 150) + Touch(3, "stationary", -500, 150) +
               Touch(4, "moved", -500, 100) + Touch(5, "ended", -500, 100) + Touch(10, "began", 0, 200) +
               Touch(11, "moved", -500, 150) + Touch(12, "moved", -500, 0) + Touch(13, "ended", -500, 0));
    Steps(8);
    EXPECT_FLOAT_EQ(bar->ScrollPoint(), 100);
    EXPECT_GT(bar->getHoldTime(), 0);
    EXPECT_LE(bar->getHoldTime(), 3.0f / 60 + 1e-4) << "a stationary finger adds no held time";
    Steps(8);
    EXPECT_FLOAT_EQ(bar->ScrollPoint(), 100) << "a drag from outside never scrolls";

    // The wheel scrolls only in the authoring tool: the player's pointer is the first touch, and a wheel there
    // leaves the value alone.
    const auto wheel = [](int64_t frame, int steps) {
        return "{\"frame\": " + std::to_string(frame) + ", \"type\": \"scroll\", \"x\": 400, \"y\": 100, \"dy\": " +
               std::to_string(steps) + "}\n";
    };
    LoadScript(wheel(m_Scripted.frame() + 1, 1));
    Steps(2);
    EXPECT_FLOAT_EQ(bar->ScrollPoint(), 100) << "no wheel in the player";

    // In the authoring tool one step up (0.1 of the axis) is a fortieth of the range, towards the top of the bar
    // (the value grows on this reversed bar); the value stays in its range, and the mouse button drags as the
    // finger does.
    const ApplicationPlatformHooks saved = GetApplicationPlatformHooks();
    ApplicationPlatformHooks hooks = saved;
    hooks.isEditorHost = [] { return true; };
    SetApplicationPlatformHooks(hooks);
    const int64_t f = m_Scripted.frame();
    LoadScript(wheel(f + 1, 1) + wheel(f + 3, -2) + wheel(f + 5, -100));
    Step();
    EXPECT_FLOAT_EQ(bar->ScrollPoint(), 125);
    Steps(2);
    EXPECT_FLOAT_EQ(bar->ScrollPoint(), 75);
    Steps(2);
    EXPECT_FLOAT_EQ(bar->ScrollPoint(), 0) << "clamped to the minimum";
    EXPECT_EQ(bar->part(3)->transform()->localPosition(),
              cLayout::instance()->GetPosition(eLayout::LEFT, 6, 25 + bar->scrollBarLength(), -100))
        << "the knob placed at once";
    const int64_t g = m_Scripted.frame();
    LoadScript(Touch(g + 1, "began", -500, 200) + Touch(g + 2, "moved", -500, 150) +
               Touch(g + 3, "ended", -500, 150));
    Steps(4);
    EXPECT_FLOAT_EQ(bar->ScrollPoint(), 50) << "button 0 pressed, held and released drags the bar";
    SetApplicationPlatformHooks(saved);
    m_Bars.clear();
    cResources::Remove();
    cLayout::Remove();
}

} // namespace Gui3DInputTests
