// The screens' helpers over the kit: labels and sprites found by a child path, an atlas given before a name,
// scales multiplied, click callbacks appended, grid layouts that scroll their list back, and a new atlas instance per
// call on a prefab.

#include <gtest/gtest.h>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/uikit/KitTestSupport.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace LoomUtilsTests {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using TavroLibs::LoomUtils;

// Calls the LoomUtils helpers on small object trees built in each test and checks what they leave
// on the components. The first fixture looks at results directly: sprite names, scales, click
// counts, instances. The second puts a grid under a scroll view that only writes down what it is
// asked, so the order of calls can be compared frame by frame. The probe and the recording view
// are registered script classes, because both are added to objects as components.
class LoomUtilsProbe : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(LoomUtilsProbe, TavroEngine::ScriptBehaviour)
public:
    void Clicked() { ++clicks; }
    int clicks = 0;
};

} // namespace LoomUtilsTests

TAVRO_REGISTER_SCRIPT_CLASS_NAMED(LoomUtilsTests::LoomUtilsProbe, "LoomUtilsTests", "LoomUtilsProbe", "Tovrin1.dll") {
    // The button test names its callback by the text "Clicked", so the method has to be known to
    // the class registry under that name.
    klass.Method<&LoomUtilsTests::LoomUtilsProbe::Clicked>();
}

namespace LoomUtilsTests {

class LoomUtilsTest : public KitTests::KitTest {
protected:
    // The sprites keep the order of the names given, so the first name is the atlas's first
    // sprite. Only the names are filled in, which is all that lookups by name need.
    Obj<UIAtlas> NewAtlas(const char* name, std::initializer_list<const char16_t*> sprites) {
        Obj<UIAtlas> atlas = Make(name)->AddComponent<UIAtlas>();
        for (const char16_t* s : sprites) {
            // A new record for each name: the list holds references, so one shared record would
            // end up with the last name in every entry.
            auto sd = MakeRef<UISpriteData>();
            sd->name = System::String(s);
            atlas->mSprites->Add(sd);
        }
        return atlas;
    }
};

TEST_F(LoomUtilsTest, SpritesByPathAtlasBeforeNameAndScales) {
    Obj<GameObject> screen = Make("Screen"), frame = Make("Frame", screen), icon = Make("Icon", frame);
    Obj<UISprite> sprite = icon->AddComponent<UISprite>();
    EXPECT_EQ(LoomUtils::findSprite(screen, System::String(u"Frame/Icon")), sprite) << "a path finds a grandchild";

    Obj<UIAtlas> atlas = NewAtlas("Atlas", {u"first", u"wanted"});
    // "wanted" is the second entry of the atlas. A sprite that ended up as "first" would show that
    // assigning the atlas came after the name and replaced it.
    LoomUtils::setSprite(screen, System::String(u"Frame/Icon"), atlas, System::String(u"wanted"));
    EXPECT_EQ(sprite->atlas(), atlas);
    EXPECT_EQ(sprite->spriteName(), System::String(u"wanted")) << "not the atlas's first sprite";
    // This form takes the object that carries the sprite, without a path or an atlas, and returns
    // the sprite it changed.
    EXPECT_EQ(LoomUtils::setSprite(icon, System::String(u"first")), sprite);
    EXPECT_EQ(sprite->spriteName(), System::String(u"first"));

    Obj<UIAtlas> other = NewAtlas("Other", {u"first"});
    // Both atlases hold a sprite called "first", so the name proves nothing here and the check is
    // on the atlas.
    LoomUtils::setSprite(sprite, other->gameObject(), System::String(u"first"));
    EXPECT_EQ(sprite->atlas(), other) << "the atlas on the object given";

    icon->transform()->set_localScale(Vector3(0.5f, 0.5f, 1));
    // The given scale is a factor on the present one: 0.5 * 2 is 1 on x and y. Plain assignment
    // would leave (2, 2, 1).
    LoomUtils::setLocalScale(sprite, Vector3(2, 2, 1));
    EXPECT_EQ(icon->transform()->localScale(), Vector3(1, 1, 1));

    // A path that leads nowhere throws, so callers cannot probe for an optional child by comparing
    // the result with null.
    EXPECT_THROW(LoomUtils::findSprite(screen, System::String(u"Frame/Missing")), System::NullReferenceException);
}

TEST_F(LoomUtilsTest, ButtonEventsAddUp) {
    Obj<GameObject> button = Make("Button");
    button->AddComponent<UIButton>();
    Obj<LoomUtilsProbe> target = Make("Screen")->AddComponent<LoomUtilsProbe>();
    LoomUtils::setButtonEvent(button, target, System::String(u"Clicked"));
    LoomUtils::setButtonEvent(button, target, System::String(u"Clicked"));
    // Runs the button's list of callbacks directly, with no input event involved.
    EventDelegate::Execute(button->GetComponent<UIButton>()->onClick);
    EXPECT_EQ(target->clicks, 2) << "hooked twice, called twice";
}

// Each call makes an instance of its own that stays in the scene; the prefab's own atlas is never handed out.
TEST_F(LoomUtilsTest, EveryAtlasFromAPrefabIsANewInstanceThatStays) {
    Obj<UIAtlas> prefabAtlas = NewAtlas("IconAtlas", {u"icon"});
    Obj<GameObject> prefab = prefabAtlas->gameObject();
    // Counts afresh at each call. The prefab is an ordinary scene object in this test, so it is
    // left out by identity; an instance is recognised by having exactly the prefab's name.
    const auto instances = [&] {
        int count = 0;
        const Ref<System::Array<Obj<GameObject>>> all = TavroEngine::Object::FindObjectsOfType<GameObject>();
        for (const Obj<GameObject>& go : *all)
            count += go != nullptr && go != prefab && go->name() == prefab->name() ? 1 : 0;
        return count;
    };
    const Obj<UIAtlas> first = LoomUtils::makeAtlas(prefab);
    ASSERT_NE(first, nullptr);
    // The helper made this object, not the fixture, so it is added to the fixture's list by hand.
    // The assertion above ends the test before a null atlas could be dereferenced.
    m_Objects.push_back(first->gameObject());
    EXPECT_NE(first, prefabAtlas) << "the atlas of an instance";
    EXPECT_NE(first->GetSprite(System::String(u"icon")), nullptr);
    const Obj<UIAtlas> second = LoomUtils::makeAtlas(prefab);
    ASSERT_NE(second, nullptr);
    m_Objects.push_back(second->gameObject());
    EXPECT_NE(second, first);
    // The prefab is not counted, so a second call that reused the first instance would give 1.
    EXPECT_EQ(instances(), 2) << "one more instance per call";
    EXPECT_TRUE(second->gameObject()->transform()->parent() == nullptr) << "a root object";
}

} // namespace LoomUtilsTests

namespace LoomUtilsTests {

// Records the scroll view calls the helpers make through the view's overridable slots.
class RecordingScrollView : public UIScrollView {
    TAVRO_SCRIPT_CLASS(RecordingScrollView, UIScrollView)
public:
    // Records the call without passing it on to UIScrollView, so nothing scrolls. The amounts are
    // cut to whole numbers: 0.5 would be recorded as 0.
    void SetDragAmount(float x, float y, bool updateScrollbars) override {
        calls.push_back("SetDragAmount(" + std::to_string(int(x)) + "," + std::to_string(int(y)) + "," +
                        (updateScrollbars ? "true" : "false") + ")");
    }
    void UpdateScrollbars(bool recalculateBounds) override {
        calls.push_back(std::string("UpdateScrollbars(") + (recalculateBounds ? "true" : "false") + ")");
    }
    // Kept in call order. The tests compare the whole list, so an extra, missing or swapped call
    // fails, and they clear it before each new stretch.
    std::vector<std::string> calls;
};

} // namespace LoomUtilsTests

TAVRO_REGISTER_SCRIPT_CLASS_NAMED(LoomUtilsTests::RecordingScrollView, "LoomUtilsTests", "RecordingScrollView",
                                  "Tovrin1.dll") {}

namespace LoomUtilsTests {

// A list of items laid out by a grid under a scroll view that records what it is asked.
class LoomUtilsListTest : public UIKitTests::UIKitTest {
protected:
    // Builds List (panel and recording view) over Grid over three Items, then lets one frame pass.
    void SetUp() override {
        UIKitTest::SetUp();
        Obj<GameObject> go = NewObject("List");
        go->AddComponent<UIPanel>();
        view = go->AddComponent<RecordingScrollView>();
        Obj<GameObject> gridObject = NewObject("Grid");
        gridObject->transform()->set_parent(go->transform());
        grid = gridObject->AddComponent<UIGrid>();
        for (int i = 0; i < 3; ++i)
            NewObject("Item")->transform()->set_parent(gridObject->transform());
        Step();
        // Drops whatever the view was asked during the start-up frame, so each test begins with an
        // empty record.
        view->calls.clear();
    }

    Obj<RecordingScrollView> view;
    Obj<UIGrid> grid;
};

TEST_F(LoomUtilsListTest, EveryLayoutOfTheGridScrollsTheListBackToItsStart) {
    // One reset is these two calls in this order: back to the start without touching the bars,
    // then the bars with bounds worked out anew.
    const std::vector<std::string> reset = {"SetDragAmount(0,0,false)", "UpdateScrollbars(true)"};
    LoomUtils::resetScroll(view->gameObject(), grid->gameObject());
    EXPECT_EQ(view->calls, reset) << "the grid laid out at once";
    view->calls.clear();
    Step();
    EXPECT_EQ(view->calls, reset) << "and again at its next update";
    view->calls.clear();
    // A frame without a layout makes no calls, so the reset hangs on the grid's layouts and not on
    // frames.
    Step();
    EXPECT_TRUE(view->calls.empty());
    // Asks for one more layout long after resetScroll returned; the reset still follows, so the
    // hook is not used up by the first layout.
    grid->set_repositionNow(true);
    Step();
    EXPECT_EQ(view->calls, reset) << "every later layout of that grid resets the view too";

    view->calls.clear();
    LoomUtils::resetScroll(view->gameObject());
    EXPECT_EQ(view->calls, std::vector<std::string>{"SetDragAmount(0,0,false)"}) << "the bars are left alone";
}

TEST_F(LoomUtilsListTest, TextsGoToLabelsByChildPath) {
    Obj<GameObject> screen = NewObject("Screen"), frame = NewObject("Frame"), title = NewObject("Title");
    frame->transform()->set_parent(screen->transform());
    title->transform()->set_parent(frame->transform());
    Obj<UILabel> label = title->AddComponent<UILabel>();
    // The path is relative to the screen and does not name it. The label found is returned, so a
    // caller can go on with it.
    EXPECT_EQ(LoomUtils::setText(screen, System::String(u"Frame/Title"), System::String(u"Hello")), label);
    EXPECT_EQ(label->text(), System::String(u"Hello"));
}

} // namespace LoomUtilsTests
