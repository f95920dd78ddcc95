// Centring on a child of a scroll view: the nearest item after a drag, paging past the threshold from the input
// file, ties, the empty case, and centring on click with and without a centring parent.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/script/api/Transform.h"
#include "game/uikit/SpringPanel.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UICenterOnChild.h"
#include "game/uikit/UICenterOnClick.h"
#include "game/uikit/UIDragScrollView.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/uikit/UIInputTestSupport.h"
#include "tests/support/LogCapture.h"

namespace UIInputTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

// Names every centring it hears.
class CenterRecorder : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(CenterRecorder, TavroEngine::ScriptBehaviour)
public:
    void Centered(Obj<GameObject> go) { centred.push_back(go != nullptr ? go->name().ToUTF8() : "none"); }
    std::vector<std::string> centred;
};
TAVRO_REGISTER_SCRIPT_CLASS(CenterRecorder, "UIInputTests", "Tovrin1.dll") {
    klass.Method<&CenterRecorder::Centered>();
}

// A horizontal scroll view 400 x 200 centred on the screen; its "Items" object holds four items 400 apart, the
// first in the centre, each 300 wide. Screen pixel (568 + x, 320 + y) is world (x, y).
class UICenterOnChildTest : public UIInputTest {
protected:
    void SetUp() override {
        UIInputTest::SetUp();
        MakeEventCamera("Camera");
        list = MakeObject("List");
        panel = list->AddComponent<UIPanel>();
        panel->set_clipping(UIDrawCall::Clipping::SoftClip);
        panel->set_baseClipRegion(Vector4(0, 0, 400, 200));
        view = list->AddComponent<UIScrollView>();
        view->restrictWithinPanel = false;
        items = MakeObject("Items");
        items->transform()->set_parent(list->transform());
        for (int i = 0; i < 4; ++i) {
            const std::string name = "Item" + std::to_string(i);
            Obj<GameObject> item = MakeTarget(name.c_str(), 400.0f * float(i), 0, 300, 100);
            item->transform()->set_parent(items->transform());
            item->AddComponent<UIDragScrollView>();
        }
        recorder = list->AddComponent<CenterRecorder>();
    }
    Obj<UICenterOnChild> AddCenter() {
        Obj<UICenterOnChild> c = items->AddComponent<UICenterOnChild>();
        c->onCenter = UICenterOnChild::OnCenterCallback(recorder.Get(), &CenterRecorder::Centered);
        return c;
    }
    float ContentX() { return list->transform()->localPosition().x; }
    std::string Drag(int64_t frame, float dx) {
        const float step = dx / 5;
        std::string lines = Touch(frame, "began", 568, 320);
        for (int i = 1; i <= 5; ++i)
            lines += Touch(frame + i, "moved", 568 + step * float(i), 320);
        return lines + Touch(frame + 6, "ended", 568 + dx, 320);
    }
    std::string Centred() { return recorder->centred.empty() ? "" : recorder->centred.back(); }

    Obj<GameObject> list;
    Obj<GameObject> items;
    Obj<UIPanel> panel;
    Obj<UIScrollView> view;
    Obj<CenterRecorder> recorder;
};

// From the input file: with a page threshold of 100, a 150-pixel drag to the left that leaves the centred item
// nearest centres the next item; a 50-pixel one centres the same item again; to the right pages back.
TEST_F(UICenterOnChildTest, APageThresholdMovesOneItemPerLongDrag) {
    Obj<UICenterOnChild> center = AddCenter();
    center->nextPageThreshold = 100;
    Steps(2);
    center->Recenter();
    EXPECT_EQ(Centred(), "Item0");
    Steps(60);

    LoadScript(Drag(70, -150));
    Steps(20);
    EXPECT_EQ(Centred(), "Item1");
    Obj<SpringPanel> spring = list->GetComponent<SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_FLOAT_EQ(spring->strength, 8) << "the default centring strength";
    Steps(200);
    EXPECT_NEAR(ContentX(), -400, 0.5f);

    LoadScript(Drag(300, -50));
    Steps(100);
    EXPECT_EQ(Centred(), "Item1") << "below the threshold: the same item";
    EXPECT_NEAR(ContentX(), -400, 0.5f);

    LoadScript(Drag(400, 150));
    Steps(200);
    EXPECT_EQ(Centred(), "Item0");
    EXPECT_NEAR(ContentX(), 0, 0.5f);
}

// Without paging a drag end centres the nearest item; a tie goes to the earlier child; with no active child the
// callback hears none and no spring starts.
TEST_F(UICenterOnChildTest, NearestItemWinsTiesGoFirstAndNoChildCentresNone) {
    Obj<UICenterOnChild> center = AddCenter();
    Steps(2);
    view->MoveRelative(Vector3(-180, 0, 0));
    center->Recenter();
    EXPECT_EQ(Centred(), "Item0") << "item 0 at -180, item 1 at 220";
    view->MoveRelative(Vector3(-20, 0, 0));
    center->Recenter();
    EXPECT_EQ(Centred(), "Item0") << "both 200 away: the earlier child";

    if (Obj<SpringPanel> spring = list->GetComponent<SpringPanel>())
        spring->set_enabled(false);
    for (int i = 0; i < 4; ++i)
        items->transform()->GetChild(i)->gameObject()->SetActive(false);
    center->Recenter();
    EXPECT_EQ(Centred(), "none");
    EXPECT_EQ(center->centeredObject(), nullptr);
    Obj<SpringPanel> spring = list->GetComponent<SpringPanel>();
    EXPECT_TRUE(spring == nullptr || !spring->enabled());
}

TEST_F(UICenterOnChildTest, WithoutAScrollViewAboveItWarnsAndSwitchesOff) {
    Obj<GameObject> loose = MakeObject("Loose");
    MakeObject("Child")->transform()->set_parent(loose->transform());
    LogCapture log;
    Obj<UICenterOnChild> center = loose->AddComponent<UICenterOnChild>();
    EXPECT_FALSE(center->enabled());
    EXPECT_TRUE(log.Contains("UICenterOnChild requires UIScrollView on a parent object in order to work"))
        << log.Text();
}

// A click centres the item through the centring parent (its strength), or springs the panel itself at 6.
TEST_F(UICenterOnChildTest, ClickCentresThroughTheParentOrThePanel) {
    Obj<GameObject> item2 = items->transform()->GetChild(2)->gameObject();
    Obj<UICenterOnClick> click = item2->AddComponent<UICenterOnClick>();
    Steps(2);
    click->OnClick();
    Obj<SpringPanel> spring = list->GetComponent<SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_FLOAT_EQ(spring->strength, 6);
    EXPECT_FLOAT_EQ(spring->target.x, -800);
    EXPECT_FLOAT_EQ(spring->target.y, 0) << "a horizontal view keeps its y";

    Obj<UICenterOnChild> center = AddCenter();
    center->springStrength = 11;
    click->OnClick();
    EXPECT_EQ(Centred(), "Item2");
    EXPECT_FLOAT_EQ(spring->strength, 11);
    center->set_enabled(false);
    recorder->centred.clear();
    click->OnClick();
    EXPECT_TRUE(recorder->centred.empty()) << "a disabled centring parent: nothing";
}

} // namespace
} // namespace UIInputTests
