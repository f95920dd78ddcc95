// The collider display's outlines as segment lists (the picture test draws them): counts per shape, the torus
// spans and scale compensation, the layer colours and the visibility gate.
#include "game/chase/runtime/mbChaseDispCollider.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/script/api/Collider.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/runtime/ChaseViewFixture.h"

namespace ChaseStageTests {
namespace {

using TavroEngine::Vector3;
using Shape = mbChaseDispCollider::eShapeType;

class DispColliderTest : public ChaseViewTest {
protected:
    // The stage with the map root its course set-up finds, before any display starts.
    void BuildSetStage() {
        BuildStage();
        cMakeMap::m_MapRoot = mm->gameObject();
    }
    Obj<mbChaseDispCollider> DisplayOn(const Obj<TavroEngine::GameObject>& obj) {
        const Obj<mbChaseDispCollider> disp = obj->AddComponent<mbChaseDispCollider>();
        disp->m_c1 = view;
        return disp;
    }
    int32_t Segments(const Obj<mbChaseDispCollider>& disp) {
        disp->m_Lines = MakeRef<System::Collections::Generic::List<Vector3>>();
        disp->CollectLines();
        EXPECT_EQ(disp->m_Lines->Count() % 2, 0);
        return disp->m_Lines->Count() / 2;
    }
};

TEST_F(DispColliderTest, EachShapeGivesItsSegmentsWhenWhollyInView) {
    const Obj<TavroEngine::GameObject> sphere = Thing(Vector3(0, 0, 0));
    sphere->AddComponent<TavroEngine::SphereCollider>();
    EXPECT_EQ(Segments(DisplayOn(sphere)), 72); // three great circles of 24

    const Obj<TavroEngine::GameObject> capsule = Thing(Vector3(0, 0, 0));
    capsule->AddComponent<TavroEngine::CapsuleCollider>();
    EXPECT_EQ(Segments(DisplayOn(capsule)), 4 + 2 * 72);

    const Obj<TavroEngine::GameObject> box = Thing(Vector3(0, 0, 0));
    box->AddComponent<TavroEngine::BoxCollider>();
    const Obj<TavroEngine::BoxCollider> off = box->AddComponent<TavroEngine::BoxCollider>();
    off->set_enabled(false);
    EXPECT_EQ(Segments(DisplayOn(box)), 12); // the disabled box draws nothing

    // A box wider than the view keeps only what is seen: no end lies outside the viewport.
    const Obj<TavroEngine::GameObject> wide = Thing(Vector3(0, 0, 0));
    wide->AddComponent<TavroEngine::BoxCollider>()->set_size(Vector3(100, 1, 1));
    const Obj<mbChaseDispCollider> wideDisp = DisplayOn(wide);
    EXPECT_GT(Segments(wideDisp), 0);
    for (int32_t i = 0; i < wideDisp->m_Lines->Count(); ++i) {
        const Vector3 v = view->WorldToViewportPoint((*wideDisp->m_Lines)[i]);
        EXPECT_GE(v.x, -1e-3f);
        EXPECT_LE(v.x, 1 + 1e-3f);
    }
}

TEST_F(DispColliderTest, TorusDrawsRingLinesAndCrossSectionsOverItsSpan) {
    const struct {
        float from, to;
        int32_t circles;
    } rows[] = {
        {0, 360, 8}, // the circle at 360° is the one at 0°: not drawn twice
        {0, 180, 9}, // 0°, 22.5°, ... 180°
    };
    for (const auto& row : rows) {
        const Obj<TavroEngine::GameObject> obj = Thing(Vector3(0, 0, 0));
        const Obj<mbChaseDispCollider> disp = DisplayOn(obj);
        disp->m_Shape = Shape::TORUS;
        disp->m_TorusAng1 = row.from;
        disp->m_TorusAng2 = row.to;
        EXPECT_EQ(Segments(disp), 4 * 24 + row.circles * 12) << row.to;
    }
    // An empty or reversed span draws nothing (and ends).
    const Obj<TavroEngine::GameObject> obj = Thing(Vector3(0, 0, 0));
    const Obj<mbChaseDispCollider> disp = DisplayOn(obj);
    disp->m_Shape = Shape::TORUS;
    disp->m_TorusAng1 = 90;
    disp->m_TorusAng2 = 90;
    EXPECT_EQ(Segments(disp), 0);
    disp->m_TorusAng2 = 10;
    EXPECT_EQ(Segments(disp), 0);
}

// Scaled by 2: the ring radius (3) doubles; the tube radius (1) stays in world units only with m_NoScale2.
TEST_F(DispColliderTest, TorusTubeKeepsItsWorldRadiusWhenAskedOnAScaledObject) {
    const struct {
        bool noScale2;
        float outermost;
    } rows[] = {{true, 7.0f}, {false, 8.0f}};
    for (const auto& row : rows) {
        const Obj<TavroEngine::GameObject> obj = Thing(Vector3(0, 0, 10)); // far enough to be seen whole
        obj->transform()->set_localScale(Vector3(2, 2, 2));
        const Obj<mbChaseDispCollider> disp = DisplayOn(obj);
        disp->m_Shape = Shape::TORUS;
        disp->m_NoScale2 = row.noScale2;
        Segments(disp);
        float outermost = 0;
        for (int32_t i = 0; i < disp->m_Lines->Count(); ++i)
            outermost = std::max(outermost, (*disp->m_Lines)[i].x);
        EXPECT_NEAR(outermost, row.outermost, 1e-3f) << row.noScale2;
    }
}

TEST_F(DispColliderTest, StartTakesTheLayerColourUnlessATorusIsDrawn) {
    BuildSetStage();
    const struct {
        int32_t layer;
        TavroEngine::Color colour;
    } rows[] = {{10, {0.5f, 0, 0, 0.3f}},     {11, {1, 0, 0, 0.3f}}, {12, {1, 1, 0, 0.3f}},
                {13, {1, 0.5f, 0, 0.3f}},     {14, {0, 1, 0, 0.3f}}, {24, {0, 0.5f, 0.5f, 0.3f}},
                {0, {0.5f, 0.5f, 0.5f, 0.3f}}};
    for (const auto& row : rows) {
        const Obj<mbChaseDispCollider> disp = Thing(Vector3(0, 0, 0), row.layer)->AddComponent<mbChaseDispCollider>();
        disp->Start();
        EXPECT_EQ(disp->m_MakeMap, mm);
        EXPECT_EQ(disp->m_c1, view);
        EXPECT_EQ(disp->m_Color, row.colour) << row.layer;
    }
    const Obj<mbChaseDispCollider> torus = Thing(Vector3(0, 0, 0), 10)->AddComponent<mbChaseDispCollider>();
    torus->m_Shape = Shape::TORUS;
    torus->m_Color = TavroEngine::Color(0, 0, 1, 1);
    torus->Start();
    EXPECT_EQ(torus->m_Color, TavroEngine::Color(0, 0, 1, 1));
}

// Before the third stage frame, behind the camera or beyond the display range nothing is rebuilt (the gate stops
// before any drawing starts).
TEST_F(DispColliderTest, NothingIsRebuiltOutsideTheVisibilityGate) {
    BuildSetStage();
    const struct {
        Vector3 position;
        int32_t updateCount;
    } rows[] = {{{0, 0, 0}, 2}, {{0, 0, -15}, 3}, {{0, 0, 250}, 3}};
    for (const auto& row : rows) {
        const Obj<TavroEngine::GameObject> obj = Thing(row.position, 10);
        obj->AddComponent<TavroEngine::SphereCollider>();
        const Obj<mbChaseDispCollider> disp = obj->AddComponent<mbChaseDispCollider>();
        disp->Start();
        mm->m_updateCount = row.updateCount;
        disp->m_Lines->Add(Vector3(1, 2, 3)); // a marker the rebuild would clear
        disp->OnRenderObject();
        EXPECT_EQ(disp->m_Lines->Count(), 1) << row.position.z;
    }
}

} // namespace
} // namespace ChaseStageTests
