// The endless list: items lined up along the scroll axis, every item announced once at start, an item that drifts
// past half the strip jumping to the other end with its new place, culling outside the view but not under a
// finger, and lists it does not handle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UIWrapContent.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/uikit/UIInputTestSupport.h"

namespace UIInputTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

// Logs "<item> <slot> <realIndex>" for every announcement.
class WrapRecorder : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(WrapRecorder, TavroEngine::ScriptBehaviour)
public:
    void Initialize(Obj<GameObject> go, int32_t wrapIndex, int32_t realIndex) {
        log.push_back(go->name().ToUTF8() + " " + std::to_string(wrapIndex) + " " + std::to_string(realIndex));
    }
    std::vector<std::string> log;
};
TAVRO_REGISTER_SCRIPT_CLASS(WrapRecorder, "UIInputTests", "Tovrin1.dll") {
    klass.Method<&WrapRecorder::Initialize>();
}

// A 400 x 200 clipped scroll view centred on the screen whose "Items" object holds ten items of size 100, made in
// reverse order so that lining up has to sort them.
class UIWrapContentTest : public UIInputTest {
protected:
    void Make(UIScrollView::Movement movement) {
        MakeEventCamera("Camera");
        list = MakeObject("List");
        panel = list->AddComponent<UIPanel>();
        panel->set_clipping(UIDrawCall::Clipping::SoftClip);
        panel->set_baseClipRegion(Vector4(0, 0, 400, 200));
        view = list->AddComponent<UIScrollView>();
        view->movement = movement;
        Obj<GameObject> items = MakeObject("Items");
        items->transform()->set_parent(list->transform());
        for (int i = 9; i >= 0; --i) {
            Obj<GameObject> item = MakeObject(("Item" + std::to_string(i)).c_str());
            item->transform()->set_parent(items->transform());
            const float at = 10.0f * float(i);
            item->transform()->set_localPosition(movement == UIScrollView::Movement::Vertical ? Vector3(0, -at, 0)
                                                                                              : Vector3(at, 0, 0));
        }
        recorder = items->AddComponent<WrapRecorder>();
        wrap = items->AddComponent<UIWrapContent>();
        wrap->onInitializeItem = UIWrapContent::OnInitializeItem(recorder.Get(), &WrapRecorder::Initialize);
        Steps(2);
    }
    Obj<GameObject> Item(int i) {
        Obj<TavroEngine::Transform> t = list->transform()->GetChild(0);
        return t->Find(System::String::FromUTF8("Item" + std::to_string(i)))->gameObject();
    }
    using Log = std::vector<std::string>;

    Obj<GameObject> list;
    Obj<UIPanel> panel;
    Obj<UIScrollView> view;
    Obj<WrapRecorder> recorder;
    Obj<UIWrapContent> wrap;
};

TEST_F(UIWrapContentTest, TenItemsWrapAroundAndAnnounceTheirNewPlace) {
    Make(UIScrollView::Movement::Horizontal);
    // Lined up 0..900, then items 6 to 9 (more than half the strip right of the centre) go to the left side.
    EXPECT_EQ(recorder->log, (Log{"Item0 0 0", "Item1 1 1", "Item2 2 2", "Item3 3 3", "Item4 4 4", "Item5 5 5",
                                  "Item6 6 -4", "Item7 7 -3", "Item8 8 -2", "Item9 9 -1"}))
        << "every item once at start";
    EXPECT_FLOAT_EQ(Item(3)->transform()->localPosition().x, 300);
    EXPECT_FALSE(view->restrictWithinPanel);
    EXPECT_EQ(view->dragEffect, UIScrollView::DragEffect::Momentum);
    EXPECT_TRUE(Item(2)->activeSelf());
    EXPECT_FALSE(Item(4)->activeSelf()) << "culled: 400 from the centre, the view reaches 200 + one item";

    recorder->log.clear();
    view->MoveRelative(Vector3(-550, 0, 0));
    EXPECT_EQ(recorder->log, (Log{"Item0 0 10", "Item6 6 6", "Item7 7 7", "Item8 8 8", "Item9 9 9"}))
        << "past -500 from the centre: 1000 to the right";
    EXPECT_FLOAT_EQ(Item(0)->transform()->localPosition().x, 1000);
    EXPECT_TRUE(Item(6)->activeSelf());
    EXPECT_FALSE(Item(1)->activeSelf());

    recorder->log.clear();
    view->MoveRelative(Vector3(550, 0, 0));
    EXPECT_EQ(recorder->log, (Log{"Item0 0 0", "Item6 6 -4", "Item7 7 -3", "Item8 8 -2", "Item9 9 -1"})) << "and back";
}

TEST_F(UIWrapContentTest, VerticalListsCountDownwardsAndAPressedItemStaysOn) {
    Make(UIScrollView::Movement::Vertical);
    EXPECT_FLOAT_EQ(Item(3)->transform()->localPosition().y, -300);
    EXPECT_FALSE(Item(5)->activeSelf());
    recorder->log.clear();
    view->MoveRelative(Vector3(0, 550, 0));
    EXPECT_EQ(recorder->log, (Log{"Item0 0 -10", "Item6 6 -6", "Item7 7 -7", "Item8 8 -8", "Item9 9 -9"}));

    // Items 4 and 5 are in view; pressed (here through the controller pointer) item 5 stays on when scrolled out.
    ASSERT_TRUE(Item(4)->activeSelf());
    ASSERT_TRUE(Item(5)->activeSelf());
    UICamera::controller->pressed = Item(5);
    view->MoveRelative(Vector3(0, 200, 0));
    UICamera::controller->pressed = nullptr;
    EXPECT_TRUE(Item(5)->activeSelf());
    EXPECT_FALSE(Item(4)->activeSelf()) << "its neighbour, not pressed, is off";
}

TEST_F(UIWrapContentTest, UnrestrictedListsAreNotHandled) {
    Make(UIScrollView::Movement::Unrestricted);
    EXPECT_TRUE(recorder->log.empty());
    EXPECT_FLOAT_EQ(Item(3)->transform()->localPosition().x, 30) << "not lined up";
    EXPECT_FALSE(view->restrictWithinPanel) << "the settings still change";
}

} // namespace
} // namespace UIInputTests
