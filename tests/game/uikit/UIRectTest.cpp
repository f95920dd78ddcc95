// Rectangles and anchors: defaults, the once-per-frame anchoring order (targets first), the enabling mode, anchor
// offsets and their rounding, parent and root lookups with the children lists, and invalidation down the tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/player/TimeManager.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UIRoot.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/uikit/UICoreFixture.h"

namespace UICoreTests {
using namespace TavroEngine;

// Records "name:OnAnchor" and "name:OnUpdate" in the script events.
class UICoreRectProbe : public UIRect {
    TAVRO_SCRIPT_CLASS(UICoreRectProbe, UIRect)
public:
    float alpha() override { return 1; }
    void set_alpha(float) override {}
    float CalculateFinalAlpha(int32_t) override { return finalAlpha; }
    // Both corner getters hand out the same array, which nothing in the probe writes, so the probe
    // has no geometry of its own. Tests that need real sides use a UIWidget instead.
    Vector3* localCorners() override { return corners; }
    Vector3* worldCorners() override { return corners; }
    void OnAnchor() override { Record("OnAnchor"); }
    void SetRect(float, float, float, float) override {}
    void OnStart() override {}
    void OnUpdate() override { Record("OnUpdate"); }

private:
    // The object's name is the prefix, so a test can filter one rect's events with
    // ScriptEventsOf("A:"). Two live probes of the same name could not be told apart.
    void Record(const char* what) { ScriptEvents().push_back(cachedGameObject()->name().ToUTF8() + ":" + what); }
    Vector3 corners[4];
};

TAVRO_REGISTER_SCRIPT_CLASS(UICoreRectProbe, "UICoreTests", "Tovrin1.dll") {}

class UIRectTest : public UICoreTest {
protected:
    // A new engine frame number without running the loop, so a test calls Update in the order it wants.
    void AdvanceFrameNumber() {
        // Rects remember the frame they were last updated in, so a second Update within one frame
        // number does nothing. Clearing the events here also drops whatever an earlier NextFrame
        // recorded.
        time->AdvanceFrame();
        ScriptEvents().clear();
    }
};

TEST_F(UIRectTest, ANewRectHasFreeEdgesAtTheTargetsSides) {
    Obj<UICoreRectProbe> r = Add<UICoreRectProbe>("R");
    EXPECT_EQ(r->leftAnchor->relative, 0);
    EXPECT_EQ(r->rightAnchor->relative, 1);
    EXPECT_EQ(r->bottomAnchor->relative, 0);
    EXPECT_EQ(r->topAnchor->relative, 1);
    EXPECT_FALSE(r->leftAnchor->target || r->rightAnchor->target || r->bottomAnchor->target || r->topAnchor->target);
    EXPECT_EQ(r->updateAnchors, UIRect::AnchorUpdate::OnUpdate);
    EXPECT_EQ(r->finalAlpha, 1);
    EXPECT_TRUE(r->mChanged);
    // A value of -1 means that no frame has been handled yet, so the first Update is not skipped.
    EXPECT_EQ(r->mUpdateFrame, -1);
    EXPECT_FALSE(r->isAnchored());
}

TEST_F(UIRectTest, ARectIsAnchoredAfterItsTargetAndEachRunsOncePerFrame) {
    Obj<UICoreRectProbe> a = Add<UICoreRectProbe>("A");
    Obj<UICoreRectProbe> b = Add<UICoreRectProbe>("B");
    // Only the target is set, after both rects were added and before the first frame. The anchor's
    // own rect reference is not filled in by the test.
    a->leftAnchor->target = b->cachedTransform();
    // Both rects get their start and first update here, so the hand-made calls below begin from a
    // settled state.
    NextFrame();

    AdvanceFrameNumber();
    // A is called first on purpose, although it depends on B. Its update must pull B's in before
    // anchoring, which leaves the following b->Update() and the repeated a->Update() with nothing
    // to do.
    a->Update();
    b->Update();
    a->Update();
    EXPECT_EQ(ScriptEvents(), (std::vector<std::string>{"B:OnUpdate", "A:OnAnchor", "A:OnUpdate"}))
        << "B runs first, inside A's update, and neither runs twice";

    ScriptEvents().clear();
    NextFrame();
    NextFrame();
    EXPECT_EQ(ScriptEventsOf("B:"), (std::vector<std::string>{"B:OnUpdate", "B:OnUpdate"}))
        << "a rect without anchors still updates, once a frame";
    // The default mode anchors on each update, so two frames give two OnAnchor events. The
    // OnEnable test below expects one over several frames.
    EXPECT_EQ(ScriptEventsOf("A:OnAnchor").size(), 2u);
}

// A target written straight into any one side's field, after the rect has started and without ResetAnchors, anchors
// the rect at its next update; with the target gone again, the rect updates unanchored.
TEST_F(UIRectTest, ATargetOnAnyOneSideAloneAnchorsTheRectAtItsNextUpdate) {
    Obj<UICoreRectProbe> target = Add<UICoreRectProbe>("T");
    const struct {
        const char* side;
        // A pointer to member lets one loop body reach all four anchor fields. Checking each side
        // alone would catch an update that looks at only some of them.
        Ref<UIRect::AnchorPoint> UIRect::*anchor;
    } sides[] = {{"left", &UIRect::leftAnchor},
                 {"bottom", &UIRect::bottomAnchor},
                 {"right", &UIRect::rightAnchor},
                 {"top", &UIRect::topAnchor}};
    for (const auto& side : sides) {
        // A new rect for each side keeps the state of the previous side out. It runs one frame
        // without any target, so the target written below arrives after the start.
        Obj<UICoreRectProbe> r = Add<UICoreRectProbe>("R");
        NextFrame();
        ((*r).*side.anchor)->target = target->cachedTransform();
        AdvanceFrameNumber();
        r->Update();
        EXPECT_EQ(ScriptEventsOf("R:"), (std::vector<std::string>{"R:OnAnchor", "R:OnUpdate"})) << side.side;

        ((*r).*side.anchor)->target = nullptr;
        // Without a new frame number the second Update would count as already done and record
        // nothing, and the check for a lone OnUpdate would fail.
        AdvanceFrameNumber();
        r->Update();
        EXPECT_EQ(ScriptEventsOf("R:"), (std::vector<std::string>{"R:OnUpdate"})) << side.side;
        // The next pass creates another object named "R", so this one must be gone before frames
        // run again, or both would record under the same prefix.
        TavroEngine::Object::DestroyImmediate(r->gameObject());
    }
}

TEST_F(UIRectTest, OnEnableModeAnchorsOnceAfterEachEnablingOrReset) {
    Obj<UICoreRectProbe> b = Add<UICoreRectProbe>("B");
    Obj<UICoreRectProbe> a = Add<UICoreRectProbe>("A");
    // The mode is set before the first frame, so the initial enabling uses it: three frames then
    // give one OnAnchor but still three OnUpdate events.
    a->updateAnchors = UIRect::AnchorUpdate::OnEnable;
    a->leftAnchor->target = b->cachedTransform();
    NextFrame();
    NextFrame();
    NextFrame();
    EXPECT_EQ(ScriptEventsOf("A:OnAnchor").size(), 1u);
    EXPECT_EQ(ScriptEventsOf("A:OnUpdate").size(), 3u);

    ScriptEvents().clear();
    // No frame runs between the two calls. Switching the component off and on is enough to arm one
    // more anchoring, which the first of the two frames uses up.
    a->set_enabled(false);
    a->set_enabled(true);
    NextFrame();
    NextFrame();
    EXPECT_EQ(ScriptEventsOf("A:OnAnchor").size(), 1u) << "again after enabling";

    ScriptEvents().clear();
    a->ResetAnchors();
    NextFrame();
    NextFrame();
    EXPECT_EQ(ScriptEventsOf("A:OnAnchor").size(), 1u) << "again after a reset";
}

TEST_F(UIRectTest, AnchorOffsetsRoundHalvesUpAndTheNearestCandidateWinsTiesLast) {
    struct SetCase {
        float absolute;
        int32_t stored;
    };
    // The stored offset is floor(x + 0.5): -2.5 becomes floor(-2.0) = -2, and -0.6 becomes
    // floor(-0.1) = -1. Rounding halves away from zero would give -3 for the first case.
    for (const SetCase& c : {SetCase{-2.5f, -2}, SetCase{2.5f, 3}, SetCase{-0.6f, -1}, SetCase{7.49f, 7}}) {
        UIRect::AnchorPoint ap;
        ap.Set(0.5f, c.absolute);
        EXPECT_EQ(ap.absolute, c.stored) << c.absolute;
        EXPECT_EQ(ap.relative, 0.5f);
    }

    struct NearestCase {
        float abs0, abs1, abs2;
        float relative;
        int32_t absolute;
    };
    // The candidates stand for relative 0, 0.5 and 1 and are compared by magnitude. One of the
    // first two wins only if it is strictly smaller than both others. In 10, -10, 30 the first two
    // tie, so neither wins and the third is taken with its 30, although it is the farthest.
    for (const NearestCase& c : {NearestCase{10, -10, 30, 1, 30}, NearestCase{3, 10, 30, 0, 3},
                                 NearestCase{10, -4, 30, 0.5f, -4}, NearestCase{5, 5, 5, 1, 5}}) {
        UIRect::AnchorPoint ap;
        ap.SetToNearest(c.abs0, c.abs1, c.abs2);
        EXPECT_EQ(ap.relative, c.relative) << c.abs0 << ", " << c.abs1 << ", " << c.abs2;
        EXPECT_EQ(ap.absolute, c.absolute);
    }
}

TEST_F(UIRectTest, SetHorizontalUsesTheTargetsSidesOrAPlainTransformsPosition) {
    Obj<TavroEngine::GameObject> plain = Make("Plain", nullptr, Vector3(30, 40, 0));
    UIRect::AnchorPoint toPlain(0.75f);
    toPlain.target = plain->transform();
    // The offset is the plain distance from the target's position: 50 - 30 = 20. The vertical call
    // gives 45.5 - 40 = 5.5, which rounds up to 6.
    toPlain.SetHorizontal(nullptr, 50);
    EXPECT_EQ(toPlain.absolute, 20) << "relative plays no part for a plain transform";
    toPlain.SetVertical(nullptr, 45.5f);
    EXPECT_EQ(toPlain.absolute, 6);

    Obj<UIWidget> wide = Add<UIWidget>("Wide");
    wide->mWidth = 200;
    UIRect::AnchorPoint toRect(0.75f);
    toRect.target = wide->cachedTransform();
    // With rect set, the offset is measured from a point between the target's sides. toPlain
    // leaves it unset and so falls back to the transform's position.
    toRect.rect = wide;
    toRect.SetHorizontal(nullptr, 60);
    EXPECT_EQ(toRect.absolute, 10) << "three quarters across -100..100 is 50";
    // The expected -25 follows from a widget height of 100: three quarters across -50..50 is 25,
    // and 0 - 25 = -25.
    toRect.SetVertical(nullptr, 0);
    EXPECT_EQ(toRect.absolute, -25);

    UIRect::AnchorPoint free;
    // Setting an offset needs a target to measure from and throws without one, while GetSides
    // answers null in the same state.
    EXPECT_THROW(free.SetHorizontal(nullptr, 1), System::NullReferenceException);
    EXPECT_EQ(free.GetSides(nullptr), nullptr);
    EXPECT_EQ(toPlain.GetSides(nullptr), nullptr) << "a plain transform has no sides";
}

TEST_F(UIRectTest, WithoutCamerasGetLocalPosIsTheRectsOwnPosition) {
    Obj<TavroEngine::GameObject> target = Make("Target", nullptr, Vector3(300, 300, 0));
    Obj<UICoreRectProbe> r = Add<UICoreRectProbe>("R", nullptr, Vector3(1.25f, 2.5f, 3));
    r->leftAnchor->target = target->transform();
    // The target stands at (300, 300, 0), far from the rect, so a result taken from the target
    // would show at once.
    EXPECT_EQ(r->GetLocalPos(r->leftAnchor, nullptr), Vector3(1.25f, 2.5f, 3));

    Vector3* sides = r->GetSides(nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sides[i], Vector3(1.25f, 2.5f, 3)) << "a rect without a camera has all sides at its position";
}

TEST_F(UIRectTest, ParentRootAndChildrenFollowTheHierarchy) {
    Obj<UIRoot> root1 = Add<UIRoot>("Root 1");
    Obj<UIRoot> root2 = Add<UIRoot>("Root 2");
    Obj<UICoreRectProbe> p1 = Add<UICoreRectProbe>("P1", root1->gameObject());
    Obj<UICoreRectProbe> p2 = Add<UICoreRectProbe>("P2", root2->gameObject());
    // The plain object carries no rect, so the parent lookup from C has to climb past it to reach
    // P1.
    Obj<TavroEngine::GameObject> between = Make("Plain", p1->gameObject());
    Obj<UICoreRectProbe> c = Add<UICoreRectProbe>("C", between);
    NextFrame();

    EXPECT_EQ(c->parent(), p1) << "the nearest rect above, across plain objects";
    EXPECT_FALSE(p1->parent());
    EXPECT_EQ(c->root(), root1);
    EXPECT_TRUE(p1->mRootSet) << "cached on the topmost rect";
    EXPECT_EQ(p1->mChildren.IndexOf(c), 0);

    // Moving the transform alone leaves the cached links as they were. The stale root has to be
    // checked before ParentHasChanged, which renews parent and root and moves C from one children
    // list to the other.
    between->transform()->set_parent(p2->cachedTransform());
    EXPECT_EQ(c->root(), root1) << "not seen before the parent change is told";
    c->ParentHasChanged();
    EXPECT_EQ(c->parent(), p2);
    EXPECT_EQ(c->root(), root2);
    EXPECT_EQ(p1->mChildren.size, 0);
    EXPECT_EQ(p2->mChildren.IndexOf(c), 0);

    c->gameObject()->SetActive(false);
    EXPECT_EQ(p2->mChildren.size, 0) << "a disabled rect leaves its parent's list";
    // No frame runs before the next check: C has already started, so enabling it is enough to put
    // it back in the list.
    c->gameObject()->SetActive(true);
    EXPECT_EQ(p2->mChildren.IndexOf(c), 0) << "and joins again once started";

    // Both flags are cleared by hand so that each Invalidate call shows exactly what it marks. C
    // must be among P2's children at this point for the second call to reach it.
    p2->mChanged = false;
    c->mChanged = false;
    p2->Invalidate(false);
    EXPECT_TRUE(p2->mChanged);
    EXPECT_FALSE(c->mChanged);
    p2->Invalidate(true);
    EXPECT_TRUE(c->mChanged) << "down the tree";
}

} // namespace UICoreTests
