// Automatic layout: marking the layout root, the four passes and their order, property resolution by priority,
// row and column groups, the two fitters and the canvas scaler.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/scripts/CanvasScaler.h"
#include "engine/ui/scripts/Image.h"
#include "engine/ui/scripts/LayoutElement.h"
#include "engine/ui/scripts/LayoutFitters.h"
#include "engine/ui/scripts/LayoutGroup.h"
#include "engine/ui/scripts/LayoutRebuilder.h"
#include "tests/engine/ui/CanvasTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace layouttest {

// Records the layout calls it receives into one shared log.
std::vector<std::string>& CallLog() {
    // One log for the whole program, created on first use. It keeps its entries between tests, so
    // SetUp clears it, and tests clear it again after their own set-up.
    static std::vector<std::string> s_Log;
    return s_Log;
}

// Being both an element and a controller, it is called in all four passes. Its sizes are -1, which
// counts as giving no value, so it records the order without affecting any result.
class LayoutRecorder : public TavroEngine::EventSystems::UIBehaviour,
                       public TavroEngine::UI::ILayoutElement,
                       public TavroEngine::UI::ILayoutController {
    TAVRO_SCRIPT_CLASS(LayoutRecorder, UIBehaviour)
    std::string label;
    void CalculateLayoutInputHorizontal() override { CallLog().push_back("calcH " + label); }
    void CalculateLayoutInputVertical() override { CallLog().push_back("calcV " + label); }
    float minWidth() override { return -1; }
    float preferredWidth() override { return -1; }
    float flexibleWidth() override { return -1; }
    float minHeight() override { return -1; }
    float preferredHeight() override { return -1; }
    float flexibleHeight() override { return -1; }
    int32_t layoutPriority() override { return 0; }
    void SetLayoutHorizontal() override { CallLog().push_back("setH " + label); }
    void SetLayoutVertical() override { CallLog().push_back("setV " + label); }
};

// Carries no label, so a test should put it on one object only if it needs to tell the entries
// apart.
class SelfRecorder : public TavroEngine::EventSystems::UIBehaviour, public TavroEngine::UI::ILayoutSelfController {
    TAVRO_SCRIPT_CLASS(SelfRecorder, UIBehaviour)
    void SetLayoutHorizontal() override { CallLog().push_back("self setH"); }
    void SetLayoutVertical() override { CallLog().push_back("self setV"); }
};

// A layout element of fixed values and priority.
class FixedElement : public TavroEngine::EventSystems::UIBehaviour, public TavroEngine::UI::ILayoutElement {
    TAVRO_SCRIPT_CLASS(FixedElement, UIBehaviour)
    float min = -1, preferred = -1;
    // Tests write these fields directly, which marks nothing for rebuild. Only the width's minimum
    // and preferred size and the priority vary; the other sizes stay at -1, giving no value.
    int32_t priority = 0;
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() override { return min; }
    float preferredWidth() override { return preferred; }
    float flexibleWidth() override { return -1; }
    float minHeight() override { return -1; }
    float preferredHeight() override { return -1; }
    float flexibleHeight() override { return -1; }
    int32_t layoutPriority() override { return priority; }
};

// A group that lays out its children but, unlike the built-in ones, takes no notice of children coming or going.
class QuietGroup : public TavroEngine::EventSystems::UIBehaviour, public TavroEngine::UI::ILayoutGroup {
    TAVRO_SCRIPT_CLASS(QuietGroup, UIBehaviour)
    void SetLayoutHorizontal() override { CallLog().push_back("group setH"); }
    // Logs nothing, so one rebuild of this group leaves exactly one entry.
    void SetLayoutVertical() override {}
};

// The assembly named in these registrations is one of the two that SetUp hands to the script
// manager.
TAVRO_REGISTER_SCRIPT_CLASS(LayoutRecorder, "LayoutTests", "TavroEngine.UI.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(QuietGroup, "LayoutTests", "TavroEngine.UI.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(SelfRecorder, "LayoutTests", "TavroEngine.UI.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(FixedElement, "LayoutTests", "TavroEngine.UI.dll") {}

} // namespace layouttest

namespace {

const bool s_LayoutTestHostStarts = StartScriptHostForTestProgram();

using namespace TavroEngine::UI;
using TavroEngine::RectTransform;
using TavroEngine::Vector2;
using layouttest::CallLog;

// The usual path of a test: build objects with Make and Child, Drain to get rid of the marks that
// building left, make the change under test, check how many roots are queued, then Drain again and
// read the sizes or the call log.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)s_LayoutTestHostStarts;
        EnsureScriptHostStarted();
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Scripts->SetAssemblyNames({"TavroEngine.dll", "TavroEngine.UI.dll"});
        LogCapture quiet;
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        // The log and the rebuild queue are both static and outlive a fixture, so each test starts
        // by emptying them.
        CallLog().clear();
        Drain();
    }
    void TearDown() override {
        // The scene is released before the queue is drained, so roots queued up to and during its
        // destruction do not carry over into the next test. The script manager goes only after
        // that.
        m_Scene.reset();
        Drain();
        DestroySingleObject(m_Scripts);
        FillCommonScriptingClasses(false);
    }
    // Queued layout roots are rebuilt when this event is sent. Until then a property setter on a
    // group has only marked its root, so sizes and positions read before a Drain can be stale.
    static void Drain() { TavroEngine::Canvas::SendWillRenderCanvases(); }
    // The cast is not checked by the helpers below, so the object must have a script-side
    // GameObject wrapper.
    static TavroEngine::GameObject* Wrapper(GameObject* go) {
        return dynamic_cast<TavroEngine::GameObject*>(GetScriptingWrapper(go));
    }
    static Obj<RectTransform> RectOf(GameObject* go) { return Wrapper(go)->transform().As<RectTransform>(); }
    template <class T> static Obj<T> Add(GameObject* go) { return Wrapper(go)->AddComponent<T>(); }
    GameObject* Make(const char* name, GameObject* parent, Vector2 size) {
        GameObject* go = m_Scene->Make(name, parent, {});
        RectOf(go)->set_sizeDelta(size);
        return go;
    }
    // A child with a layout element of the given sizes.
    Obj<RectTransform> Child(GameObject* parent, float min, float preferred, float flexible) {
        // Both axes get the same three values. The 10 x 10 start differs from the sizes the groups
        // assign, so a child that was never placed can be recognised by it.
        GameObject* go = Make("Child", parent, Vector2(10, 10));
        Obj<LayoutElement> element = Add<LayoutElement>(go);
        element->set_minWidth(min);
        element->set_preferredWidth(preferred);
        element->set_flexibleWidth(flexible);
        element->set_minHeight(min);
        element->set_preferredHeight(preferred);
        element->set_flexibleHeight(flexible);
        return RectOf(go);
    }
    // The left edge of a child below a left-anchored parent edge.
    static float Left(const Obj<RectTransform>& r) { return r->anchoredPosition().x - r->sizeDelta().x * r->pivot().x; }

    // Made in SetUp and destroyed in TearDown through DestroySingleObject; the raw pointer frees
    // nothing by itself.
    ScriptRuntimeManager* m_Scripts = nullptr;
    std::unique_ptr<canvastest::Scene> m_Scene = std::make_unique<canvastest::Scene>();
};

TEST_F(LayoutTest, AGraphicMovedOutOfAGroupMarksTheLayoutItLeaves) {
    GameObject* group = Make("Group", nullptr, Vector2(100, 100));
    // This group does not react to losing a child, so the mark counted below has to come from the
    // Image when its parent changes. A built-in group could hide a missing mark by making its own.
    Add<layouttest::QuietGroup>(group);
    GameObject* other = Make("Other", nullptr, Vector2(100, 100));
    GameObject* imageObject = m_Scene->Make("Image", group, {"CanvasRenderer"});
    Add<Image>(imageObject);
    // Building the objects may have queued roots of its own. They are worked off and their log
    // entries dropped, so that only the move is counted.
    Drain();
    CallLog().clear();
    RectOf(imageObject)->SetParent(RectOf(other));
    EXPECT_EQ(LayoutRebuilder::QueuedRootCount(), 1) << "the old group; the new parent controls nothing";
    Drain();
    EXPECT_EQ(CallLog(), std::vector<std::string>{"group setH"});
}

TEST_F(LayoutTest, MarkingFindsTheOutermostGroupOfAnUnbrokenChainOnce) {
    // Neither the object nor its parent has a layout controller, so the walk up finds no root to
    // queue.
    GameObject* plain = Make("Plain", Make("PlainParent", nullptr, Vector2(100, 100)), Vector2(10, 10));
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(plain));
    EXPECT_EQ(LayoutRebuilder::QueuedRootCount(), 0) << "nothing controls it";

    GameObject* outer = Make("Outer", nullptr, Vector2(300, 300));
    GameObject* middle = Make("Middle", outer, Vector2(300, 300));
    GameObject* inner = Make("Inner", middle, Vector2(300, 300));
    for (GameObject* go : {outer, middle, inner})
        Add<VerticalLayoutGroup>(go);
    GameObject* leaf = Make("Leaf", inner, Vector2(10, 10));
    GameObject* sibling = Make("Sibling", inner, Vector2(10, 10));
    // Clears what adding the groups and children queued, or the count of 1 below would prove
    // nothing about the two marks.
    Drain();
    // Both leaves lead up through inner and middle to outer, so the second mark meets a root that
    // is already queued and adds nothing.
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(leaf));
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(sibling));
    EXPECT_EQ(LayoutRebuilder::QueuedRootCount(), 1);
    Drain();
    EXPECT_EQ(LayoutRebuilder::QueuedRootCount(), 0);

    // A disabled group in the middle ends the walk: the group below it is the root.
    Add<layouttest::LayoutRecorder>(outer)->label = "outer";
    Add<layouttest::LayoutRecorder>(inner)->label = "inner";
    // With middle out of action the chain from leaf is leaf, inner, and then a break. Outer is
    // still an enabled group but can no longer be reached, so its recorder must stay silent.
    RectOf(middle)->GetComponent<VerticalLayoutGroup>()->set_enabled(false);
    Drain();
    CallLog().clear();
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(leaf));
    Drain();
    const std::vector<std::string> expected = {"calcH inner", "setH inner", "calcV inner", "setV inner"};
    EXPECT_EQ(CallLog(), expected);
}

TEST_F(LayoutTest, PassesRunChildrenFirstForInputAndParentsFirstWithSelfControllersFirstForControl) {
    GameObject* root = Make("Root", nullptr, Vector2(100, 100));
    GameObject* child = Make("Child", root, Vector2(10, 10));
    Add<layouttest::LayoutRecorder>(child)->label = "child";
    Obj<layouttest::LayoutRecorder> rootRecorder = Add<layouttest::LayoutRecorder>(root);
    rootRecorder->label = "root";
    // Added after the plain recorder on purpose of the check: "self setH" ahead of "setH root"
    // below cannot then come from component order.
    Add<layouttest::SelfRecorder>(root);
    Drain();
    CallLog().clear();
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(root));
    Drain();
    // Both horizontal passes finish before the vertical input starts, so heights can be worked out
    // from final widths. Input runs from child to root, because a parent sums up its children;
    // control runs from root to child, because a child's space comes from its parent.
    const std::vector<std::string> expected = {"calcH child", "calcH root", "self setH", "setH root", "setH child",
                                               "calcV child", "calcV root", "self setV", "setV root", "setV child"};
    EXPECT_EQ(CallLog(), expected);

    // Other stages do nothing.
    CallLog().clear();
    // Built directly and not queued, so that Rebuild can be called with stages of the test's
    // choice.
    LayoutRebuilder rebuilder(RectOf(root));
    rebuilder.Rebuild(CanvasUpdate::Prelayout);
    rebuilder.Rebuild(CanvasUpdate::PostLayout);
    EXPECT_TRUE(CallLog().empty());
    // The null transform is refused in the constructor, before any rebuild could use it.
    EXPECT_THROW(LayoutRebuilder(Obj<RectTransform>()), System::NullReferenceException);
}

TEST_F(LayoutTest, TheHighestPriorityGivingAValueWinsThenTheLargestValue) {
    // A size of -1 means no value given. In the first row the element's priority 1 beats the
    // group's 0, so 50 wins over the larger 200. In the third the preferred 80 is raised to the
    // minimum of 120.
    struct Case {
        float elementMin, elementPreferred, groupMin, groupPreferred;
        int32_t elementPriority;
        float expectedPreferred;
    } cases[] = {
        {-1, 50, 20, 200, 1, 50},  // the element's 50 against the group's minimum 20
        {-1, -1, 20, 200, 1, 200}, // the element gives no preferred size: the group's
        {120, 80, -1, -1, 1, 120}, // preferred never below the minimum
        {-1, 30, -1, 80, 0, 80},   // equal priority: the larger value
    };
    for (const Case& c : cases) {
        GameObject* go = Make("Sized", nullptr, Vector2(10, 10));
        // Both components are FixedElements; the one called group stands for a layout group only
        // by its values and keeps the default priority of 0.
        Obj<layouttest::FixedElement> group = Add<layouttest::FixedElement>(go);
        group->min = c.groupMin;
        group->preferred = c.groupPreferred;
        Obj<layouttest::FixedElement> element = Add<layouttest::FixedElement>(go);
        element->min = c.elementMin;
        element->preferred = c.elementPreferred;
        element->priority = c.elementPriority;
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(RectOf(go)), c.expectedPreferred) << c.expectedPreferred;
    }
    GameObject* bare = Make("Bare", nullptr, Vector2(10, 10));
    // With no layout element on the object, the lookup returns the default passed in, here 7, and
    // leaves the source empty.
    Obj<TavroEngine::Component> source;
    EXPECT_EQ(LayoutUtility::GetLayoutProperty(RectOf(bare), +[](ILayoutElement& e) { return e.minWidth(); }, 7.0f,
                                               source),
              7.0f);
    EXPECT_FALSE(source);
    // A null transform yields 0 here and does not throw, unlike the LayoutRebuilder constructor.
    EXPECT_EQ(LayoutUtility::GetMinWidth(Obj<RectTransform>()), 0.0f);
}

TEST_F(LayoutTest, ARowShrinksBetweenMinimumAndPreferredAndSharesSurplusByFlexibleSize) {
    // Two children of minimum 50 and preferred 100 with a spacing of 10 give 110 and 210. At width
    // 160 the row is (160 - 110) / (210 - 110) = 0.5 of the way, so each child gets 75 and the
    // second starts at 75 + 10 = 85. At width 50 they keep 50 each and run 60 past the edge.
    struct Case {
        float width;
        bool forceExpand;
        int32_t alignment;
        float expectedX0, expectedX1, expectedWidth;
    } cases[] = {
        {300, false, 0, 0, 110, 100},  // upper left
        {300, false, 4, 45, 155, 100}, // middle centre: (300 - 210) / 2
        {300, true, 0, 0, 155, 145},   // force expand: 45 extra each
        {160, false, 0, 0, 85, 75},    // halfway between min and preferred
        {50, false, 0, 0, 60, 50},     // below the minimum sum: minimum, overflowing
    };
    for (const Case& c : cases) {
        GameObject* groupObject = Make("Row", nullptr, Vector2(c.width, 100));
        // Braced initialisers are evaluated left to right, so children[0] is created first and
        // stands first in the row.
        std::vector<Obj<RectTransform>> children = {Child(groupObject, 50, 100, 0), Child(groupObject, 50, 100, 0)};
        Obj<HorizontalLayoutGroup> group = Add<HorizontalLayoutGroup>(groupObject);
        group->set_spacing(10);
        group->set_childForceExpandWidth(c.forceExpand);
        group->set_childAlignment(TavroEngine::TextAnchor(c.alignment));
        // The setters above only mark the row; this lays it out once with all of them applied.
        Drain();
        // These two sums come from the children and the spacing alone, so they are the same for
        // every case, whatever the row's own width.
        EXPECT_FLOAT_EQ(group->minWidth(), 110);
        EXPECT_FLOAT_EQ(group->preferredWidth(), 210);
        EXPECT_FLOAT_EQ(Left(children[0]), c.expectedX0) << c.width << " " << c.forceExpand;
        EXPECT_FLOAT_EQ(Left(children[1]), c.expectedX1) << c.width << " " << c.forceExpand;
        EXPECT_FLOAT_EQ(children[1]->sizeDelta().x, c.expectedWidth) << c.width << " " << c.forceExpand;
    }
}

TEST_F(LayoutTest, AColumnSizesEachChildAcrossOnItsOwnAndSkipsIgnoredOrInactiveChildren) {
    // Across the column, 200 less 10 of padding on each side leaves 180. The child without
    // flexible size stops at its preferred 80, the flexible one takes all 180.
    GameObject* groupObject = Make("Column", nullptr, Vector2(200, 300));
    Obj<RectTransform> fixed = Child(groupObject, 0, 80, 0);
    Obj<RectTransform> ignored = Child(groupObject, 0, 80, 0);
    ignored->GetComponent<LayoutElement>()->set_ignoreLayout(true);
    Obj<RectTransform> inactive = Child(groupObject, 0, 80, 0);
    // Skipped for being inactive, where the child above is skipped for its ignoreLayout flag. If
    // both counted, the preferred height would be 4 * 80 + 3 * 5 = 335 and not 165.
    inactive->gameObject()->SetActive(false);
    Obj<RectTransform> flexible = Child(groupObject, 0, 80, 1);
    Obj<VerticalLayoutGroup> group = Add<VerticalLayoutGroup>(groupObject);
    group->set_padding(MakeRef<TavroEngine::RectOffset>(10, 10, 0, 0));
    // Expansion is off on both axes, so that the children's own flexible sizes alone decide who
    // grows.
    group->set_childForceExpandWidth(false);
    group->set_childForceExpandHeight(false);
    group->set_spacing(5);
    Drain();
    EXPECT_FLOAT_EQ(fixed->sizeDelta().x, 80);
    EXPECT_FLOAT_EQ(Left(fixed), 10);
    EXPECT_FLOAT_EQ(flexible->sizeDelta().x, 180);
    EXPECT_FLOAT_EQ(group->preferredHeight(), 165) << "two children and one spacing";
    // The 135 of free height all go to the flexible child, placed right after the first.
    EXPECT_FLOAT_EQ(flexible->sizeDelta().y, 215);
    // The position is that of the child's centre: 80 for the first child, 5 of spacing and half of
    // 215 make 192.5 below the top.
    EXPECT_FLOAT_EQ(flexible->anchoredPosition().y, -(80 + 5 + 215 * 0.5f));
    EXPECT_FLOAT_EQ(ignored->sizeDelta().x, 10) << "not placed";
}

TEST_F(LayoutTest, ThePaddingIsAnOffsetObjectComparedByIdentity) {
    GameObject* groupObject = Make("Row", nullptr, Vector2(300, 100));
    Obj<RectTransform> child = Child(groupObject, 50, 100, 0);
    Obj<HorizontalLayoutGroup> group = Add<HorizontalLayoutGroup>(groupObject);
    group->set_childForceExpandWidth(false);
    Drain();
    // Keeps a reference to the group's own offset object, so the same object can be handed back
    // below.
    const Ref<TavroEngine::RectOffset> first = group->padding();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->horizontal(), 0) << "a new zero offset to start";

    group->set_padding(first);
    EXPECT_EQ(LayoutRebuilder::QueuedRootCount(), 0) << "the same object again";
    // All zeros like the one it replaces, so a comparison by value would see no change and queue
    // nothing.
    group->set_padding(MakeRef<TavroEngine::RectOffset>(0, 0, 0, 0));
    EXPECT_EQ(LayoutRebuilder::QueuedRootCount(), 1) << "another object with the same values";
    Drain();

    // Changed in place the values mark nothing, and the next rebuild reads them.
    group->padding()->set_left(20);
    EXPECT_EQ(LayoutRebuilder::QueuedRootCount(), 0);
    // The group cannot notice a write into its offset object, so whoever edits one in place has to
    // mark the layout, as here.
    LayoutRebuilder::MarkLayoutForRebuild(group->rectTransform());
    Drain();
    EXPECT_FLOAT_EQ(Left(child), 20);
    // The child's preferred 100 plus the new left padding of 20.
    EXPECT_FLOAT_EQ(group->preferredWidth(), 120);

    // The null is refused before the stored offset is replaced, so the 20 set in place is still
    // there afterwards.
    EXPECT_THROW(group->set_padding(nullptr), System::ArgumentNullException);
    EXPECT_EQ(group->padding()->left(), 20) << "a refused offset loses nothing";
}

// A group property changes by the type's own equality: a cell size a millionth off is a change (the vector's ==
// would call it equal), a NaN spacing set again is none.
TEST_F(LayoutTest, GroupPropertiesChangeByTheirTypesEquality) {
    GameObject* gridObject = Make("Grid", nullptr, Vector2(300, 300));
    Obj<GridLayoutGroup> grid = Add<GridLayoutGroup>(gridObject);
    grid->set_cellSize(Vector2(1, 1));
    // Empties the queue, so that the count of 1 further down belongs to the second cell size only.
    Drain();
    grid->set_cellSize(Vector2(1.000001f, 1));
    // Compared exactly and not with the tolerant float macro, which might accept a cell size still
    // at 1.
    EXPECT_EQ(grid->cellSize().x, 1.000001f);
    EXPECT_EQ(LayoutRebuilder::QueuedRootCount(), 1);
    Drain();

    Obj<VerticalLayoutGroup> column = Add<VerticalLayoutGroup>(Make("Column", nullptr, Vector2(300, 300)));
    column->set_spacing(std::nanf(""));
    Drain();
    // NaN is unequal to itself under ==, so a plain comparison would see a change on each call and
    // queue the column again.
    column->set_spacing(std::nanf(""));
    EXPECT_EQ(LayoutRebuilder::QueuedRootCount(), 0);
}

TEST_F(LayoutTest, AContentSizeFitterTakesThePreferredSizeBeforeItsGroupPlacesChildren) {
    GameObject* parent = Make("Parent", nullptr, Vector2(500, 500));
    GameObject* fitted = Make("Fitted", parent, Vector2(10, 10));
    // Stretched across the 500 wide parent, the object is as wide as its parent plus its
    // sizeDelta. Writing 120 straight into sizeDelta would give 620; the fitter has to reach a
    // rect width of 120.
    RectOf(fitted)->set_anchorMin(Vector2(0, 0));
    RectOf(fitted)->set_anchorMax(Vector2(1, 0));
    Child(fitted, 0, 120, 0);
    // The fitter has no size of its own to offer: the 120 is this group's preferred width, taken
    // from its only child.
    Obj<HorizontalLayoutGroup> group = Add<HorizontalLayoutGroup>(fitted);
    Obj<ContentSizeFitter> fitter = Add<ContentSizeFitter>(fitted);
    fitter->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Drain();
    EXPECT_FLOAT_EQ(RectOf(fitted)->rect().width(), 120) << "whatever the anchors";
    EXPECT_FLOAT_EQ(RectOf(fitted)->rect().height(), 10) << "the vertical axis is unconstrained";
}

TEST_F(LayoutTest, AnAspectRatioFitterDerivesOneSideOrFitsTheParent) {
    // With a ratio of 2 in a 400 x 100 parent, full width would need a height of 200. Fitting
    // inside is therefore bound by the height, giving 200 x 100, and enveloping by the width,
    // giving 400 x 200. The third mode ignores the parent and halves the object's own 300.
    struct Case {
        AspectRatioFitter::AspectMode mode;
        Vector2 expected;
    } cases[] = {
        {AspectRatioFitter::AspectMode::FitInParent, Vector2(200, 100)},
        {AspectRatioFitter::AspectMode::EnvelopeParent, Vector2(400, 200)},
        {AspectRatioFitter::AspectMode::WidthControlsHeight, Vector2(300, 150)},
    };
    for (const Case& c : cases) {
        GameObject* parent = Make("Parent", nullptr, Vector2(400, 100));
        GameObject* go = Make("Fitted", parent, Vector2(300, 40));
        Obj<AspectRatioFitter> fitter = Add<AspectRatioFitter>(go);
        fitter->set_aspectRatio(2);
        fitter->set_aspectMode(c.mode);
        // Read without a Drain, so the fitter must have applied the size by the time
        // set_aspectMode returns.
        const TavroEngine::Rect r = RectOf(go)->rect();
        EXPECT_FLOAT_EQ(r.width(), c.expected.x) << int(c.mode);
        EXPECT_FLOAT_EQ(r.height(), c.expected.y) << int(c.mode);
    }
}

TEST_F(LayoutTest, TheCanvasScalerSetsTheRootCanvasScaleFromTheScreen) {
    using Scaler = CanvasScaler;
    // The 1600 x 600 screen gives a scale of 2 by width and 1 by height. A match of 0.5 takes
    // their geometric mean, the square root of 2, and not 1.5. Expand takes the smaller scale,
    // Shrink the larger. The physical mode divides the dpi by 72, with 96 used when the screen
    // reports 0.
    struct Case {
        Scaler::ScaleMode mode;
        Scaler::ScreenMatchMode match;
        float matchWidthOrHeight, dpi, expectedScale, expectedPixelsPerUnit;
    } cases[] = {
        {Scaler::ScaleMode::ScaleWithScreenSize, Scaler::ScreenMatchMode::MatchWidthOrHeight, 0, 0, 2, 100},
        {Scaler::ScaleMode::ScaleWithScreenSize, Scaler::ScreenMatchMode::MatchWidthOrHeight, 1, 0, 1, 100},
        {Scaler::ScaleMode::ScaleWithScreenSize, Scaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0, std::sqrt(2.0f), 100},
        {Scaler::ScaleMode::ScaleWithScreenSize, Scaler::ScreenMatchMode::Expand, 0, 0, 1, 100},
        {Scaler::ScaleMode::ScaleWithScreenSize, Scaler::ScreenMatchMode::Shrink, 0, 0, 2, 100},
        {Scaler::ScaleMode::ConstantPhysicalSize, Scaler::ScreenMatchMode::Expand, 0, 326, 326.0f / 72, 75},
        {Scaler::ScaleMode::ConstantPhysicalSize, Scaler::ScreenMatchMode::Expand, 0, 0, 96.0f / 72, 75},
    };
    for (const Case& c : cases) {
        // The screen is installed before the scaler is added, so the scaler never works from the
        // previous case's dpi.
        canvastest::InstallScreen(1600, 600, c.dpi);
        GameObject* canvasObject = m_Scene->MakeCanvas("Canvas", nullptr, 0)->GetGameObject();
        // MakeCanvas returns the engine's own canvas; the scale is read through the script-side
        // component on the same object.
        Obj<TavroEngine::Canvas> canvas = Wrapper(canvasObject)->GetComponent<TavroEngine::Canvas>();
        Obj<Scaler> scaler = Add<Scaler>(canvasObject);
        scaler->set_uiScaleMode(c.mode);
        scaler->set_screenMatchMode(c.match);
        scaler->set_matchWidthOrHeight(c.matchWidthOrHeight);
        // Called by hand, since the test runs no frame loop that would do it.
        scaler->Update();
        EXPECT_NEAR(canvas->scaleFactor(), c.expectedScale, 1e-4) << int(c.mode) << " " << int(c.match);
        EXPECT_NEAR(canvas->referencePixelsPerUnit(), c.expectedPixelsPerUnit, 1e-4);
        // Disabling must undo both values, the scale and the pixels per unit, or a removed scaler
        // would leave its last result on the canvas.
        scaler->set_enabled(false);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1) << "restored on disable";
        EXPECT_FLOAT_EQ(canvas->referencePixelsPerUnit(), 100);
    }
    // A nested canvas is left alone.
    ::UI::Canvas* root = m_Scene->MakeCanvas("Root", nullptr, 0);
    GameObject* nested = m_Scene->MakeCanvas("Nested", root->GetGameObject(), 0)->GetGameObject();
    Obj<Scaler> scaler = Add<Scaler>(nested);
    // A factor unlike the default of 1, so that it would show if the nested scaler passed it on to
    // the root canvas read below.
    scaler->set_scaleFactor(3);
    scaler->Update();
    EXPECT_FLOAT_EQ(Wrapper(root->GetGameObject())->GetComponent<TavroEngine::Canvas>()->scaleFactor(), 1);
    // The installed screen is not part of the fixture and TearDown does not touch it, so the 1600
    // x 600 one is replaced here before other tests run.
    canvastest::InstallScreen(0, 0);
}

} // namespace
