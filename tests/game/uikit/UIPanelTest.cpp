// The panel: its defaults and setters, the clip region and what is computed from it (corners, visibility,
// constraining, rectangles), the widget list, and the frame that batches widgets into draw calls and hands out
// render queues across panels.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/SpringPosition.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIDrawCall.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIRoot.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UITexture.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace UIKitTests {
namespace {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Material;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;
using Clipping = UIDrawCall::Clipping;

class UIPanelTest : public UIKitTest {
protected:
    Obj<UIPanel> NewPanel(const char* name = "Panel", const Obj<GameObject>& parent = nullptr, int32_t depth = 0) {
        Obj<UIPanel> p = Add<UIPanel>(name, parent);
        p->set_depth(depth);
        return p;
    }
    // The depth of every widget, in list order.
    static std::vector<int32_t> Depths(const Obj<UIPanel>& p) {
        std::vector<int32_t> d;
        for (int32_t i = 0; i < p->widgets.size; ++i)
            d.push_back(p->widgets[i]->depth());
        return d;
    }
};

TEST_F(UIPanelTest, NewPanelDefaultsAndSettersThatIgnoreNonChanges) {
    Obj<UIPanel> p = NewPanel();
    EXPECT_EQ(p->alpha(), 1.0f);
    EXPECT_EQ(p->depth(), 0);
    EXPECT_EQ(p->startingRenderQueue, 3000);
    EXPECT_EQ(p->renderQueue, UIPanel::RenderQueue::Automatic);
    EXPECT_EQ(p->clipping(), Clipping::None);
    EXPECT_EQ(p->baseClipRegion(), Vector4(0, 0, 300, 200));
    EXPECT_EQ(p->clipSoftness(), Vector2(4, 4));
    EXPECT_FALSE(p->cullWhileDragging);
    EXPECT_EQ(p->drawCallOffset(), Vector3(0, 0, 0)) << "no half-pixel offset on this platform";

    p->set_alpha(1.5f);
    EXPECT_EQ(p->alpha(), 1.0f) << "clamped";
    p->set_alpha(-1);
    EXPECT_EQ(p->alpha(), 0.0f);

    int moves = 0;
    p->onClipMove = UIPanel::OnClippingMoved(System::Unbound([&moves](Obj<UIPanel>) { ++moves; }));
    p->set_clipping(Clipping::SoftClip);
    // Region changes: within 0.001 on every component nothing happens; the first real change does not pause
    // culling, later ones do for 0.15 s.
    p->set_baseClipRegion(Vector4(0.001f, -0.001f, 300, 200));
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(p->baseClipRegion(), Vector4(0, 0, 300, 200));
    p->set_baseClipRegion(Vector4(0.0011f, 0, 300, 200));
    EXPECT_EQ(moves, 1);
    EXPECT_FLOAT_EQ(p->mCullTime, 0.001f);
    p->set_clipRange(Vector4(5, 0, 300, 200));
    EXPECT_EQ(moves, 2);
    EXPECT_GT(p->mCullTime, 0.1f);

    // The offset: 0.0005 on both axes changes nothing.
    p->set_clipOffset(Vector2(0.0005f, 0.0005f));
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(p->clipOffset(), Vector2(0, 0));
    p->set_clipOffset(Vector2(0, 20));
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(p->finalClipRegion(), Vector4(5, 20, 300, 200));
    p->set_clipping(Clipping::None);
    SetScreen(1136, 640);
    EXPECT_EQ(p->finalClipRegion(), Vector4(0, 0, 1136, 640)) << "without clipping: the view, whatever the region";
}

TEST_F(UIPanelTest, NextUnusedDepthAndPanelOrder) {
    EXPECT_EQ(UIPanel::nextUnusedDepth(), 0);
    Obj<UIPanel> a = NewPanel("a", nullptr, 5);
    Obj<UIPanel> b = NewPanel("b", nullptr, 2);
    Obj<UIPanel> c = NewPanel("c", nullptr, 2);
    Step(); // panels join the list when they start
    EXPECT_EQ(UIPanel::nextUnusedDepth(), 6);
    ASSERT_EQ(UIPanel::list.size, 3);
    const bool bFirst = b->GetInstanceID() < c->GetInstanceID();
    EXPECT_EQ(UIPanel::list[0], bFirst ? b : c) << "equal depths by instance ID, lower first";
    EXPECT_EQ(UIPanel::list[1], bFirst ? c : b);
    EXPECT_EQ(UIPanel::list[2], a);
    EXPECT_EQ(UIPanel::CompareFunc(a, Obj<UIPanel>()), 0);
    EXPECT_EQ(UIPanel::CompareFunc(a, a), 0);
    a->set_depth(0);
    EXPECT_EQ(UIPanel::list[0], a) << "a depth change re-sorts the list";
    a->set_enabled(false);
    EXPECT_EQ(UIPanel::nextUnusedDepth(), 3) << "a disabled panel is not counted";
}

TEST_F(UIPanelTest, ClipCountFollowsSoftClipPanelsUpTheChain) {
    Obj<UIPanel> outer = NewPanel("outer");
    Obj<UIPanel> middle = NewPanel("middle", outer->gameObject());
    Obj<UIPanel> inner = NewPanel("inner", middle->gameObject());
    outer->set_clipping(Clipping::SoftClip);
    middle->set_clipping(Clipping::ConstrainButDontClip);
    inner->set_clipping(Clipping::SoftClip);
    Step();
    EXPECT_EQ(inner->parentPanel(), middle);
    EXPECT_EQ(inner->clipCount(), 2);
    EXPECT_EQ(middle->clipCount(), 1);
    EXPECT_TRUE(middle->hasCumulativeClipping());
    EXPECT_FALSE(middle->hasClipping());

    // Affects: a panel affects its own widgets, and those of a panel above it while its chain clips.
    Obj<UIKitTestQuad> top = AddQuad(outer->gameObject(), 0, NewMaterial());
    Obj<UIKitTestQuad> deep = AddQuad(inner->gameObject(), 0, top->mat);
    Step();
    EXPECT_TRUE(inner->Affects(deep));
    EXPECT_TRUE(inner->Affects(top)) << "inner clips, and so does the chain up to the widget's panel";
    EXPECT_FALSE(outer->Affects(deep));
    EXPECT_FALSE(inner->Affects(Obj<UIWidget>()));
    inner->set_clipping(Clipping::None);
    middle->set_clipping(Clipping::None);
    outer->set_clipping(Clipping::None);
    EXPECT_FALSE(inner->Affects(top)) << "without clipping the walk stops at once";
}

TEST_F(UIPanelTest, ClipAreaGeometry) {
    Obj<UIPanel> p = NewPanel();
    p->set_clipping(Clipping::SoftClip);
    p->set_baseClipRegion(Vector4(0, 0, 100, 100));
    Step();

    // Touching an edge counts as visible; a hair outside does not.
    EXPECT_TRUE(p->IsVisible(Vector3(50, 0, 0), Vector3(50, 10, 0), Vector3(60, 10, 0), Vector3(60, 0, 0)));
    EXPECT_FALSE(p->IsVisible(Vector3(50.01f, 0, 0), Vector3(50.01f, 10, 0), Vector3(60, 10, 0), Vector3(60, 0, 0)));
    EXPECT_TRUE(p->IsVisible(Vector3(0, 50, 0)));
    EXPECT_FALSE(p->IsVisible(Vector3(0, 51, 0)));
    p->set_alpha(0);
    EXPECT_FALSE(p->IsVisible(Vector3(0, 0, 0))) << "nothing is visible at alpha 0";
    p->set_alpha(1);
    p->set_clipping(Clipping::ConstrainButDontClip);
    EXPECT_TRUE(p->IsVisible(Vector3(1000, 1000, 0))) << "a panel that does not clip shows every point";
    p->set_clipping(Clipping::SoftClip);

    // Constraining with softness (4, 4): a rectangle from (45, 0) to (55, 10) moves left to end at 46.
    EXPECT_EQ(p->CalculateConstrainOffset(Vector2(45, 0), Vector2(55, 10)), Vector3(-9, 0, 0));

    // Corners in the order bottom-left, top-left, top-right, bottom-right, moved by the clip offset.
    p->set_clipOffset(Vector2(10, 0));
    const Vector3* c = p->localCorners();
    EXPECT_EQ(c[0], Vector3(-40, -50, 0));
    EXPECT_EQ(c[1], Vector3(-40, 50, 0));
    EXPECT_EQ(c[2], Vector3(60, 50, 0));
    EXPECT_EQ(c[3], Vector3(60, -50, 0));

    // Rectangles: whole, even sizes of at least 2.
    p->SetRect(10.4f, 20.6f, 101, 1);
    EXPECT_EQ(p->baseClipRegion(), Vector4(10, 21, 100, 2));
}

TEST_F(UIPanelTest, AnchoringKeepsTheRegionAtLeastAsWideAsTheSoftness) {
    Obj<UIPanel> target = NewPanel("target");
    target->set_clipping(Clipping::SoftClip);
    target->set_baseClipRegion(Vector4(0, 0, 200, 100));
    Obj<UIPanel> p = NewPanel("anchored", target->gameObject());
    p->set_clipping(Clipping::SoftClip);
    p->SetAnchor(target->transform());
    p->leftAnchor->Set(0.5f, 0);
    p->rightAnchor->Set(0.5f, 1);
    Step();
    Step();
    EXPECT_EQ(p->baseClipRegion(), Vector4(0.5f, 0, 4, 100)) << "1 unit wide becomes the softness, 4";
}

TEST_F(UIPanelTest, WidgetsKeepDepthOrderAndLeavingAnEdgeRebuilds) {
    Obj<UIPanel> p = NewPanel();
    Obj<Material> a = NewMaterial();
    Obj<UIKitTestQuad> w1 = AddQuad(p->gameObject(), 1, a);
    Obj<UIKitTestQuad> w3 = AddQuad(p->gameObject(), 3, a);
    Obj<UIKitTestQuad> w2 = AddQuad(p->gameObject(), 2, a);
    Step();
    EXPECT_EQ(Depths(p), (std::vector<int32_t>{1, 2, 3}));
    Obj<UIKitTestQuad> w2b = AddQuad(p->gameObject(), 2, a);
    Step();
    ASSERT_EQ(Depths(p), (std::vector<int32_t>{1, 2, 2, 3}));
    EXPECT_EQ(p->widgets[2], w2b) << "after the widget already at that depth";
    ASSERT_EQ(p->drawCalls.size, 1);
    EXPECT_FALSE(p->mRebuild);

    p->RemoveWidget(w2);
    EXPECT_FALSE(p->mRebuild) << "depth 2 is inside the draw call's range 1..3";
    EXPECT_TRUE(p->drawCalls[0]->isDirty);
    EXPECT_EQ(w2->drawCall, nullptr);
    p->RemoveWidget(w3);
    EXPECT_TRUE(p->mRebuild) << "depth 3 is the draw call's last depth";
}

// A long list of widgets joining in mixed order: each lands after the widgets it does not sort before, so widgets of
// equal depth and material keep the order they joined in, and leaving takes out exactly the widget named.
TEST_F(UIPanelTest, ManyWidgetsJoinInStableOrderAndLeaveByName) {
    Obj<UIPanel> p = NewPanel();
    const Obj<Material> materials[] = {NewMaterial(), NewMaterial()};
    std::vector<Obj<UIKitTestQuad>> joined;
    for (int32_t i = 0; i < 60; ++i)
        joined.push_back(AddQuad(p->gameObject(), 1 + (i * 7) % 5, materials[(i * 3) % 4 == 0 ? 1 : 0]));
    Step();
    std::vector<Obj<UIKitTestQuad>> expected = joined;
    std::stable_sort(expected.begin(), expected.end(), [](const Obj<UIKitTestQuad>& a, const Obj<UIKitTestQuad>& b) {
        return UIWidget::PanelCompareFunc(a, b) < 0;
    });
    auto order = [&p] {
        std::vector<UIWidget*> o;
        for (int32_t i = 0; i < p->widgets.size; ++i)
            o.push_back(p->widgets[i].Get());
        return o;
    };
    auto raw = [](const std::vector<Obj<UIKitTestQuad>>& v) {
        std::vector<UIWidget*> o;
        for (const Obj<UIKitTestQuad>& w : v)
            o.push_back(w.Get());
        return o;
    };
    ASSERT_EQ(order(), raw(expected));

    for (size_t i = 0; i < joined.size(); i += 3) {
        p->RemoveWidget(joined[i]);
        expected.erase(std::find(expected.begin(), expected.end(), joined[i]));
    }
    EXPECT_EQ(order(), raw(expected));
    p->RemoveWidget(joined[0]); // already gone: nothing changes
    EXPECT_EQ(order(), raw(expected));
}

// Widgets with depths 1, 2, 3 (and more) and materials by letter, in one panel: how many draw calls they make.
struct BatchCase {
    const char* materials; // one letter per widget at depths 1, 2, 3, ...; '-' draws nothing, '0' is fully faded
    int32_t drawCalls;
};

TEST_F(UIPanelTest, ConsecutiveWidgetsOfOneMaterialShareADrawCall) {
    const BatchCase cases[] = {
        {"ABA", 3}, {"AAB", 2}, {"AAA", 1}, {"A-A", 1}, {"A0A", 1}, {"ABAB", 4}, {"AABBA", 3},
    };
    const Obj<Material> materials[] = {NewMaterial(), NewMaterial()};
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.materials);
        Obj<UIPanel> p = NewPanel();
        int32_t depth = 1;
        for (const char* m = c.materials; *m != 0; ++m, ++depth) {
            Obj<UIKitTestQuad> w = AddQuad(p->gameObject(), depth, *m == 'B' ? materials[1] : materials[0]);
            if (*m == '-')
                w->set_enabled(false);
            if (*m == '0')
                w->set_alpha(0);
        }
        Step();
        EXPECT_EQ(p->drawCalls.size, c.drawCalls);
        EXPECT_EQ(UIDrawCall::Count(p), c.drawCalls);
        for (int32_t i = 0; i < p->drawCalls.size; ++i) {
            Obj<UIDrawCall> dc = p->drawCalls[i];
            EXPECT_EQ(dc->triangles() % 2, 0);
            EXPECT_LE(dc->depthStart, dc->depthEnd);
            if (i > 0) {
                EXPECT_LT(p->drawCalls[i - 1]->depthEnd, dc->depthStart) << "draw calls follow depth order";
            }
        }
        TavroEngine::Object::DestroyImmediate(p->gameObject());
    }
}

TEST_F(UIPanelTest, AColourChangeRefillsOnlyItsOwnDrawCall) {
    Obj<UIPanel> p = NewPanel();
    const Obj<Material> a = NewMaterial();
    const Obj<Material> b = NewMaterial();
    Obj<UIKitTestQuad> wa = AddQuad(p->gameObject(), 1, a);
    Obj<UIKitTestQuad> wb = AddQuad(p->gameObject(), 2, b);
    Step();
    Step(); // widgets take their first movement check in their second frame
    ASSERT_EQ(p->drawCalls.size, 2);
    Obj<UIDrawCall> dcA = p->drawCalls[0];
    Obj<UIDrawCall> dcB = p->drawCalls[1];
    Obj<TavroEngine::Mesh> meshA = dcA->GetComponent<TavroEngine::MeshFilter>()->sharedMesh();
    Obj<TavroEngine::Mesh> meshB = dcB->GetComponent<TavroEngine::MeshFilter>()->sharedMesh();
    ASSERT_NE(meshA, nullptr);
    ASSERT_NE(meshB, nullptr);

    // Spoil both meshes' colours: a refilled draw call writes its widgets' colours back.
    auto spoiled = MakeRef<System::Array<TavroEngine::Color32>>(4);
    for (auto& c : *spoiled)
        c = TavroEngine::Color32(1, 2, 3, 4);
    meshA->set_colors32(spoiled);
    meshB->set_colors32(spoiled);
    ASSERT_EQ((*meshA->colors())[0], Color(1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 4 / 255.0f));
    wb->set_color(Color(1, 0, 0, 1));
    const int32_t fillsA = wa->fills;
    Step();
    EXPECT_EQ(p->drawCalls[0], dcA) << "no rebuild";
    EXPECT_EQ(p->drawCalls[1], dcB);
    EXPECT_EQ(wa->fills, fillsA);
    EXPECT_EQ((*meshA->colors())[0], Color(1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 4 / 255.0f)) << "A was not refilled";
    EXPECT_EQ((*meshB->colors())[0], Color(1, 0, 0, 1)) << "B was refilled with the new colour";

    // A depth inside A's range with B's material does not fit: the panel rebuilds all its draw calls.
    wb->set_depth(0);
    Step();
    ASSERT_EQ(p->drawCalls.size, 2);
    EXPECT_EQ(p->drawCalls[0]->baseMaterial(), b);
    EXPECT_EQ(p->drawCalls[1]->baseMaterial(), a);
}

// The draw calls' fill appends each visible widget's transformed quads in order to its run's lists, which keep their
// storage from one rebuild to the next: a rebuild with more widgets than the room kept grows them in the middle of
// the run, one with fewer leaves room over, and with normals the lists are written the general way; every time the
// lists hold exactly the widgets' vertices, coordinates and colours, one entry each.
TEST_F(UIPanelTest, ARebuiltRunHoldsEveryWidgetsQuadsInOrderAsItsListsGrowAndShrink) {
    Obj<UIPanel> p = NewPanel();
    const Obj<Material> m = NewMaterial();
    std::vector<Obj<UIKitTestQuad>> quads;
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(p->drawCalls.size, 1);
        Obj<UIDrawCall> dc = p->drawCalls[0];
        std::vector<TavroEngine::Vector3> verts;
        std::vector<TavroEngine::Vector2> uvs;
        std::vector<TavroEngine::Color32> cols;
        for (const Obj<UIKitTestQuad>& q : quads) {
            if (!q->enabled())
                continue;
            const UIGeometry& g = *q->geometry;
            for (int32_t i = 0; i < g.mRtpVerts.size; ++i) {
                verts.push_back(g.mRtpVerts[i]);
                uvs.push_back(g.uvs[i]);
                cols.push_back(g.cols[i]);
            }
        }
        // The draw call hands its lists to its mesh (whole, with the room kept past the end) and empties them.
        EXPECT_EQ(dc->triangles(), int32_t(verts.size()) / 2);
        Obj<TavroEngine::Mesh> mesh = dc->GetComponent<TavroEngine::MeshFilter>()->sharedMesh();
        ASSERT_NE(mesh, nullptr);
        const Ref<System::Array<TavroEngine::Vector3>> meshVerts = mesh->vertices();
        const Ref<System::Array<TavroEngine::Vector2>> meshUVs = mesh->uv();
        const Ref<System::Array<Color>> meshCols = mesh->colors();
        ASSERT_GE(meshVerts->Length(), int32_t(verts.size()));
        ASSERT_EQ(meshUVs->Length(), meshVerts->Length());
        ASSERT_EQ(meshCols->Length(), meshVerts->Length());
        for (size_t i = 0; i < verts.size(); ++i) {
            EXPECT_EQ((*meshVerts)[int32_t(i)], verts[i]) << i;
            EXPECT_EQ((*meshUVs)[int32_t(i)], uvs[i]) << i;
            EXPECT_FLOAT_EQ((*meshCols)[int32_t(i)].g, float(cols[i].g) / 255.0f) << i;
            EXPECT_FLOAT_EQ((*meshCols)[int32_t(i)].a, float(cols[i].a) / 255.0f) << i;
        }
    };
    const auto add = [&](int32_t n) {
        for (int32_t k = 0; k < n; ++k) {
            Obj<UIKitTestQuad> q = AddQuad(p->gameObject(), int32_t(quads.size()) + 1, m, 4 + int32_t(quads.size()));
            q->transform()->set_localPosition(TavroEngine::Vector3(float(quads.size()) * 7, 3, 0));
            q->set_color(Color(1, float(quads.size() % 5) / 4, 0, 1));
            quads.push_back(q);
        }
    };
    add(3);
    Step();
    Step();
    check("first fill");
    add(40);
    Step();
    p->RebuildAllDrawCalls();
    Step();
    check("grown in the middle of the run");
    for (size_t k = 5; k < quads.size(); k += 2)
        quads[k]->set_enabled(false);
    p->RebuildAllDrawCalls();
    Step();
    check("fewer widgets, room left over");
    p->generateNormals = true;
    p->RebuildAllDrawCalls();
    Step();
    check("with normals");
    TavroEngine::Object::DestroyImmediate(p->gameObject());
}

// A full rebuild whose runs keep their materials gives each run back its own draw call (the pool hands out its
// latest first), with the same mesh contents, while the drawn material is still made again from the base material.
TEST_F(UIPanelTest, AFullRebuildGivesEachRunItsDrawCallBackKeepingTheDrawnMaterialWhileItsBaseIsUnchanged) {
    Obj<UIPanel> p = NewPanel();
    const Obj<Material> a = NewMaterial();
    const Obj<Material> b = NewMaterial();
    Obj<UIKitTestQuad> wa = AddQuad(p->gameObject(), 1, a);
    Obj<UIKitTestQuad> wb = AddQuad(p->gameObject(), 2, b, 20);
    Step();
    Step();
    ASSERT_EQ(p->drawCalls.size, 2);
    const Obj<UIDrawCall> dcA = p->drawCalls[0];
    const Obj<UIDrawCall> dcB = p->drawCalls[1];
    const auto vertices = [](const Obj<UIDrawCall>& dc) {
        Ref<System::Array<Vector3>> v = dc->GetComponent<TavroEngine::MeshFilter>()->sharedMesh()->vertices();
        return std::vector<Vector3>(v->Data(), v->Data() + v->Length());
    };
    const std::vector<Vector3> before[2] = {vertices(dcA), vertices(dcB)};
    const int32_t pooled = UIDrawCall::inactiveList().size;
    const auto rebuild = [&] {
        wa->MarkAsChanged();
        wb->MarkAsChanged();
        p->RebuildAllDrawCalls();
        Step();
        ASSERT_EQ(p->drawCalls.size, 2);
        EXPECT_EQ(p->drawCalls[0], dcA);
        EXPECT_EQ(p->drawCalls[1], dcB);
        EXPECT_EQ(wa->drawCall, dcA);
        EXPECT_EQ(wb->drawCall, dcB);
        EXPECT_EQ(vertices(dcA), before[0]);
        EXPECT_EQ(vertices(dcB), before[1]);
        EXPECT_TRUE(dcA->gameObject()->activeSelf());
        EXPECT_EQ(UIDrawCall::inactiveList().size, pooled);
        EXPECT_EQ(dcA->GetComponent<TavroEngine::MeshRenderer>()->sharedMaterial(), dcA->dynamicMaterial());
    };

    // A base material changed since its drawn copy was made: the copy is made again, as it is now.
    Obj<Material> drawnA = dcA->dynamicMaterial();
    const Obj<Material> drawnB = dcB->dynamicMaterial();
    a->set_mainTextureOffset(Vector2(0.25f, 0.5f));
    rebuild();
    EXPECT_NE(dcA->dynamicMaterial(), drawnA) << "made again";
    EXPECT_EQ(dcA->dynamicMaterial()->GetTextureOffset(System::String(u"_MainTex")), Vector2(0.25f, 0.5f));
    EXPECT_EQ(dcB->dynamicMaterial(), drawnB) << "its base unchanged";

    // Nothing changed: both copies stand, the draw calls stay active throughout.
    drawnA = dcA->dynamicMaterial();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        rebuild();
        EXPECT_EQ(dcA->dynamicMaterial(), drawnA);
        EXPECT_EQ(dcB->dynamicMaterial(), drawnB);
    }

    // A run left without widgets: its draw call goes back to the pool, deactivated, its drawn material with it.
    wb->set_enabled(false);
    wa->MarkAsChanged();
    p->RebuildAllDrawCalls();
    Step();
    ASSERT_EQ(p->drawCalls.size, 1);
    EXPECT_EQ(p->drawCalls[0], dcA);
    EXPECT_EQ(dcA->dynamicMaterial(), drawnA);
    EXPECT_EQ(UIDrawCall::inactiveList().size, pooled + 1);
    EXPECT_FALSE(dcB->gameObject()->activeSelf());
    EXPECT_EQ(dcB->dynamicMaterial(), nullptr) << "destroyed on deactivation";
}

// Panels in depth order with their queue mode, start and draw calls; the queues each draw call gets.
struct QueuePanel {
    UIPanel::RenderQueue mode;
    int32_t start;
    int32_t drawCalls;
    std::vector<int32_t> queues;
};

TEST_F(UIPanelTest, RenderQueuesAreHandedOutAcrossPanelsInDepthOrder) {
    using RQ = UIPanel::RenderQueue;
    const std::vector<std::vector<QueuePanel>> cases = {
        {{RQ::Automatic, 0, 3, {3000, 3001, 3002}}, {RQ::Automatic, 0, 2, {3003, 3004}}},
        {{RQ::StartAt, 4000, 2, {4000, 4001}}, {RQ::Automatic, 0, 1, {4002}}},
        {{RQ::Explicit, 3500, 5, {3500, 3500, 3500, 3500, 3500}}, {RQ::Automatic, 0, 1, {3501}}},
        {{RQ::Automatic, 0, 0, {}}, {RQ::Automatic, 0, 1, {3000}}},
    };
    const Obj<Material> materials[] = {NewMaterial(), NewMaterial()};
    for (const std::vector<QueuePanel>& panels : cases) {
        std::vector<Obj<UIPanel>> made;
        for (size_t i = 0; i < panels.size(); ++i) {
            Obj<UIPanel> p = NewPanel("p", nullptr, int32_t(i));
            p->renderQueue = panels[i].mode;
            p->startingRenderQueue = panels[i].start;
            for (int32_t d = 0; d < panels[i].drawCalls; ++d)
                AddQuad(p->gameObject(), d, materials[d % 2]);
            made.push_back(p);
        }
        Step();
        for (size_t i = 0; i < panels.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "panel " << i);
            std::vector<int32_t> queues;
            for (int32_t d = 0; d < made[i]->drawCalls.size; ++d)
                queues.push_back(made[i]->drawCalls[d]->finalRenderQueue());
            EXPECT_EQ(queues, panels[i].queues);
        }
        for (const Obj<UIPanel>& p : made)
            TavroEngine::Object::DestroyImmediate(p->gameObject());
    }
}

TEST_F(UIPanelTest, DrawCallsSitOnTheRoundedPanelPositionAndTheClipRangeTakesTheRest) {
    Obj<GameObject> top = NewObject("top");
    top->AddComponent<TavroEngine::Camera>()->set_orthographic(true);
    Obj<UIPanel> p = NewPanel("p", top);
    AddQuad(p->gameObject(), 0, NewMaterial());
    p->transform()->set_localPosition(Vector3(10.5f, -3.5f, 0));
    top->transform()->set_position(Vector3(100, 0, 0));
    Step();
    ASSERT_EQ(p->drawCalls.size, 1);
    EXPECT_EQ(p->drawCalls[0]->transform()->position(), Vector3(111, -4, 0));
    EXPECT_EQ(p->drawCallClipRange, Vector4(-0.5f, 0.5f, 568, 320)) << "no clipping: half the screen";

    // Several late updates in one frame update the panels once.
    const int32_t fills = p->widgets[0].As<UIKitTestQuad>()->fills;
    p->widgets[0]->MarkAsChanged();
    p->LateUpdate();
    EXPECT_EQ(p->widgets[0].As<UIKitTestQuad>()->fills, fills);
}

TEST_F(UIPanelTest, WidgetsOutsideTheClipAreaAreCulledExceptForAMomentAfterTheRegionMoves) {
    Obj<UIPanel> p = NewPanel();
    p->set_clipping(Clipping::SoftClip);
    p->set_baseClipRegion(Vector4(0, 0, 100, 100)); // the first change: no pause
    Obj<UIKitTestQuad> inside = AddQuad(p->gameObject(), 0, NewMaterial());
    Obj<UIKitTestQuad> outside = AddQuad(p->gameObject(), 1, inside->mat);
    outside->transform()->set_localPosition(Vector3(300, 0, 0));
    Step();
    Step();
    EXPECT_TRUE(inside->mIsVisibleByPanel);
    EXPECT_FALSE(outside->mIsVisibleByPanel);
    ASSERT_EQ(p->drawCalls.size, 1);
    EXPECT_EQ(p->drawCalls[0]->triangles(), 2) << "only the inside widget is drawn";

    // Moving the region pauses culling for 0.15 s of real time: everything counts as visible meanwhile.
    p->set_clipOffset(Vector2(1, 0));
    Step(0.05);
    EXPECT_TRUE(outside->mIsVisibleByPanel);
    EXPECT_EQ(p->drawCalls[0]->triangles(), 4);
    Step(0.2);
    Step(0.02);
    EXPECT_FALSE(outside->mIsVisibleByPanel) << "culled again after the pause";

    // A widget that asks to be hidden off screen is culled by a panel that does not clip as well.
    p->set_clipping(Clipping::ConstrainButDontClip);
    p->cullWhileDragging = true;
    Step();
    EXPECT_TRUE(outside->mIsVisibleByPanel);
    outside->hideIfOffScreen = true;
    outside->MarkAsChanged();
    outside->transform()->set_localPosition(Vector3(301, 0, 0));
    Step();
    EXPECT_FALSE(outside->mIsVisibleByPanel);
}

// A scroll moves a panel's transform and its clip offset the other way. A widget in a clipping list inside another
// clipping list is tested against its own list's clip (through its matrix into that panel, kept while only the panel
// moved) and against the outer one's (through its world corners).
TEST_F(UIPanelTest, AWidgetScrolledOutOfEitherOfTwoNestedClipsIsCulled) {
    Obj<UIPanel> outer = NewPanel("Outer");
    outer->set_clipping(Clipping::SoftClip);
    outer->set_baseClipRegion(Vector4(0, 0, 200, 200));
    Obj<UIPanel> inner = NewPanel("Inner", outer->gameObject(), 1);
    inner->set_clipping(Clipping::SoftClip);
    inner->set_baseClipRegion(Vector4(0, 0, 100, 100));
    outer->cullWhileDragging = inner->cullWhileDragging = true; // no pause of the culling after a clip move
    Obj<UIKitTestQuad> quad = AddQuad(inner->gameObject(), 0, NewMaterial());
    Step();
    Step();
    ASSERT_EQ(quad->panel, inner);
    ASSERT_TRUE(quad->mIsVisibleByPanel);

    auto scroll = [](const Obj<UIPanel>& p, Vector3 by) {
        p->transform()->set_localPosition(p->transform()->localPosition() + by);
        p->set_clipOffset(p->clipOffset() - Vector2(by.x, by.y));
    };
    struct Case {
        const char* name;
        const Obj<UIPanel>& list;
        Vector3 by;
        bool visible;
    } cases[] = {
        {"the inner list, within its clip", inner, Vector3(0, 30, 0), true},
        {"the inner list, past its clip", inner, Vector3(0, 60, 0), false},
        {"the inner list, back", inner, Vector3(0, -90, 0), true},
        {"the outer list, the inner one past its clip", outer, Vector3(250, 0, 0), false},
        {"the outer list, back", outer, Vector3(-250, 0, 0), true},
    };
    for (const Case& c : cases) {
        scroll(c.list, c.by);
        Step();
        EXPECT_EQ(quad->mIsVisibleByPanel, c.visible) << c.name;
        ASSERT_EQ(inner->drawCalls.size, c.visible ? 1 : 0) << c.name;
    }
}

// In a scroll frame a widget of the list keeps the rectangle it spans in the panel (only the panel moved), and the
// clip test reads that rectangle: unless the widget's own rectangle changed in the same frame, or its parent's alpha
// did. A quad 10 wide at x 60 (55 to 65) beside a clip from -50 to 50 that each row moves first.
TEST_F(UIPanelTest, AScrollFrameTestsTheClipWithTheWidgetsCurrentRectangleAndAlpha) {
    Obj<UIPanel> p = NewPanel("List");
    p->set_clipping(Clipping::SoftClip);
    p->set_baseClipRegion(Vector4(0, 0, 100, 100));
    p->cullWhileDragging = true; // no pause of the culling after a clip move
    Obj<UIKitTestQuad> quad = AddQuad(p->gameObject(), 0, NewMaterial());
    quad->transform()->set_localPosition(Vector3(60, 0, 0));
    Step();
    Step();
    ASSERT_FALSE(quad->mIsVisibleByPanel);

    struct Case {
        const char* name;
        float by;      // the view's move along x (the clip moves the other way)
        int32_t width; // set in the same frame
        float alpha;   // the panel's, set in the same frame
        bool visible;
    } cases[] = {
        {"the clip moved over the quad's edge", -8, 10, 1, true},
        {"the clip moved back", 8, 10, 1, false},
        {"a short move while the quad widens into the clip", -2, 30, 1, true},
        {"back while it narrows again", 2, 10, 1, false},
        {"over the edge while the panel fades", -8, 10, 0.5f, true},
        {"still there while it comes back", 1, 10, 1, true},
    };
    for (const Case& c : cases) {
        p->transform()->set_localPosition(p->transform()->localPosition() + Vector3(c.by, 0, 0));
        p->set_clipOffset(p->clipOffset() - Vector2(c.by, 0));
        quad->set_width(c.width);
        p->set_alpha(c.alpha);
        Step();
        EXPECT_EQ(quad->mIsVisibleByPanel, c.visible) << c.name;
        EXPECT_FLOAT_EQ(quad->finalAlpha, c.alpha) << c.name;
        EXPECT_EQ(p->drawCalls.size, c.visible ? 1 : 0) << c.name;
    }
}

TEST_F(UIPanelTest, ConstrainingMovesATargetBackInsideAtOnceOrOnASpring) {
    Obj<UIPanel> p = NewPanel();
    p->set_clipping(Clipping::SoftClip);
    p->set_baseClipRegion(Vector4(0, 0, 100, 100));
    Obj<UIKitTestQuad> q = AddQuad(p->gameObject(), 0, NewMaterial(), 10);
    q->transform()->set_localPosition(Vector3(50, 0, 0)); // spans 45..55; the softness leaves 46 at most
    Step();
    EXPECT_TRUE(p->ConstrainTargetToBounds(q->transform(), true));
    EXPECT_EQ(q->transform()->localPosition(), Vector3(41, 0, 0));
    EXPECT_FALSE(p->ConstrainTargetToBounds(q->transform(), true)) << "inside: nothing to do";

    q->transform()->set_localPosition(Vector3(50, 0, 0));
    EXPECT_TRUE(p->ConstrainTargetToBounds(q->transform(), false));
    Obj<SpringPosition> spring = q->GetComponent<SpringPosition>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->enabled());
    EXPECT_EQ(spring->target, Vector3(41, 0, 0));
    EXPECT_EQ(spring->strength, 13.0f);
    EXPECT_TRUE(spring->ignoreTimeScale);
    EXPECT_FALSE(spring->worldSpace);
    EXPECT_EQ(q->transform()->localPosition(), Vector3(50, 0, 0)) << "the spring moves it over the next frames";
}

TEST_F(UIPanelTest, SpritesOfOneAtlasDrawInOneCallPerRunOfDepths) {
    // Two atlases of two sprites each; sprites at depths 1..6 taking atlases A A A B B A: three runs, three calls.
    auto atlas = [&](const char* name) {
        Obj<UIAtlas> a = NewObject(name)->AddComponent<UIAtlas>();
        a->set_spriteMaterial(NewMaterial());
        for (const char16_t* spriteName : {u"one", u"two"}) {
            auto data = MakeRef<UISpriteData>();
            data->name = System::String(spriteName);
            data->SetRect(0, 0, 2, 2);
            a->spriteList()->Add(data);
        }
        return a;
    };
    const Obj<UIAtlas> a = atlas("A");
    const Obj<UIAtlas> b = atlas("B");
    Obj<UIPanel> p = NewPanel();
    const char* runs = "AAABBA";
    for (int32_t i = 0; runs[i] != 0; ++i) {
        Obj<UISprite> s = Add<UISprite>("sprite", p->gameObject());
        s->set_atlas(runs[i] == 'A' ? a : b);
        s->set_spriteName(System::String(i % 2 == 0 ? u"one" : u"two"));
        s->set_depth(i + 1);
    }
    Step();
    ASSERT_EQ(p->drawCalls.size, 3);
    EXPECT_EQ(p->drawCalls[0]->triangles(), 6);
    EXPECT_EQ(p->drawCalls[1]->triangles(), 4);
    EXPECT_EQ(p->drawCalls[2]->triangles(), 2);
    EXPECT_EQ(p->drawCalls[1]->baseMaterial(), b->spriteMaterial());
}

// The batch asks a material once per run of sprites that draw with it; a texture widget drawing that same material
// with a texture of its own still starts a call of its own, and one showing the material's own texture joins the run.
TEST_F(UIPanelTest, ATextureWidgetOnAnAtlasMaterialBatchesByItsOwnTexture) {
    Obj<UIAtlas> atlas = NewObject("Atlas")->AddComponent<UIAtlas>();
    atlas->set_spriteMaterial(NewMaterial());
    auto data = MakeRef<UISpriteData>();
    data->name = System::String(u"one");
    data->SetRect(0, 0, 2, 2);
    atlas->spriteList()->Add(data);
    const Obj<TavroEngine::Texture2D> other = TavroEngine::Texture2D::Create(2, 2);
    const struct {
        bool ownTexture;
        int32_t drawCalls;
    } cases[] = {{true, 3}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ownTexture);
        Obj<UIPanel> p = NewPanel();
        for (int32_t depth = 1; depth <= 3; ++depth) {
            if (depth == 2) {
                Obj<UITexture> t = Add<UITexture>("texture", p->gameObject());
                t->set_material(atlas->spriteMaterial());
                if (c.ownTexture)
                    t->set_mainTexture(other);
                t->set_depth(depth);
                continue;
            }
            Obj<UISprite> s = Add<UISprite>("sprite", p->gameObject());
            s->set_atlas(atlas);
            s->set_spriteName(System::String(u"one"));
            s->set_depth(depth);
        }
        Step();
        EXPECT_EQ(p->drawCalls.size, c.drawCalls);
        TavroEngine::Object::DestroyImmediate(p->gameObject());
    }
}

} // namespace
} // namespace UIKitTests
