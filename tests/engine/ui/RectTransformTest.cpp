// The rect transform: its rectangle and local position from the layout values and the parent's rectangle, the
// setters' tolerance, moves made through the plain transform, and the script side's edge insets and sizes.
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/culling/CullingGeometry.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/api/CanvasScripting.h"
#include "tests/engine/ui/CanvasTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderContent.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace {

// Builds small scenes of rect transforms, sets their layout values through native or script calls,
// and compares the results with numbers worked out by hand or with the camera's own rays. The
// layout tests work on native objects in a local Scene. Tests that go through script wrappers
// first start the script host, then create a script runtime, and destroy that runtime at their
// end. Tests with a camera also set the render manager's window rectangle and put an empty one
// back, because it is shared by the whole program.
const bool s_ScriptHostStarts = StartScriptHostForTestProgram();

using canvastest::Scene;

// One row of inputs and expected results. `rect` is measured from the child's own pivot, while
// `local` is where that pivot lies relative to the parent's pivot, so a pivot of 0 gives a
// rectangle starting at (0, 0) wherever the child is placed.
struct LayoutCase {
    const char* name;
    Vector2f anchorMin, anchorMax, sizeDelta, pivot;
    Rectf rect;
    Vector2f local;
};

// The size is the anchor span times the parent's size plus the size delta, and with no anchored
// position the pivot sits at its own fraction of the anchor span. For "right half" the width is (1
// - 0.5) * 200 + 0 = 100, and the pivot lands at x = -100 + 0.5 * 200 = 0 and y = -50 + 0 * 100 =
// -50.
TEST(RectTransform, RectangleAndLocalPositionFollowTheParentRectangle) {
    // The parent: 200 x 100 around its pivot, so its rectangle is (-100, -50, 200, 100).
    const LayoutCase cases[] = {
        {"defaults", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0.5f, 0.5f}, {-50, -50, 100, 100}, {0, 0}},
        {"stretch", {0, 0}, {1, 1}, {0, 0}, {0.5f, 0.5f}, {-100, -50, 200, 100}, {0, 0}},
        {"lower-left corner, pivot 0", {0, 0}, {0, 0}, {20, 10}, {0, 0}, {0, 0, 20, 10}, {-100, -50}},
        {"right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 100, 100}, {0, -50}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each row keeps the anchors and pivot of one case from leaking into the
        // next.
        Scene scene;
        GameObject* parent = scene.Make("Parent", nullptr, {});
        scene.Rect(parent)->SetSizeDelta(Vector2f(200, 100));
        UI::RectTransform* child = scene.Rect(scene.Make("Child", parent, {}));
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetSizeDelta(c.sizeDelta);
        child->SetPivot(c.pivot);
        // The rectangle's corner is minus the pivot times the size: the default case gives -0.5 *
        // 100 = -50 on both axes, a pivot of 0 gives 0.
        const Rectf r = child->GetRect();
        EXPECT_FLOAT_EQ(r.x, c.rect.x);
        EXPECT_FLOAT_EQ(r.y, c.rect.y);
        EXPECT_FLOAT_EQ(r.width, c.rect.width);
        EXPECT_FLOAT_EQ(r.height, c.rect.height);
        EXPECT_FLOAT_EQ(child->GetLocalPosition().x, c.local.x);
        EXPECT_FLOAT_EQ(child->GetLocalPosition().y, c.local.y);
    }
}

// A step of 0.00005 leaves both the stored value and the local position at exactly 0, while a step
// of 0.0001 is taken, so the bound itself counts as a change. The second call is compared with 0,
// not with 0.00005, since the first one was dropped.
TEST(RectTransform, SettersIgnoreChangesBelowTheTolerance) {
    Scene scene;
    UI::RectTransform* rect = scene.Rect(scene.Make("Rect", nullptr, {}));
    rect->SetAnchoredPosition(Vector2f(0.00005f, 0));
    EXPECT_EQ(rect->GetAnchoredPosition().x, 0.0f);
    EXPECT_EQ(rect->GetLocalPosition().x, 0.0f);
    rect->SetAnchoredPosition(Vector2f(0.0001f, 0));
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().x, 0.0001f);
    EXPECT_NEAR(rect->GetLocalPosition().x, 0.0001f, 1e-6f);
}

// The child keeps its default centred anchors and the parent's rectangle is centred on its pivot,
// so anchored and local position are the same numbers here. Writing the local position (15, 26)
// must therefore replace the anchored (5, 6), not add to it.
TEST(RectTransform, MovingTheTransformMovesTheAnchoredPositionAndKeepsTheSize) {
    Scene scene;
    GameObject* parent = scene.Make("Parent", nullptr, {});
    UI::RectTransform* rect = scene.Rect(scene.Make("Child", parent, {}));
    rect->SetAnchoredPosition(Vector2f(5, 6));
    rect->SetLocalPosition(Vector3f(15, 26, 3));
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().x, 15);
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().y, 26);
    EXPECT_FLOAT_EQ(rect->GetRect().width, 100);
    EXPECT_FLOAT_EQ(rect->GetLocalPosition().z, 3) << "z is never changed by the rect transform";
}

// The child is stretched over A's 100 x 100, then moved under B, which is 400 x 300 and centred at
// (30, 40). With anchors at 0 and 1, the child stays 100 x 100 only if its size delta becomes
// (-300, -200), and it stays in place only if its position relative to B becomes (-30, -40).
TEST(RectTransform, ReparentingKeepsTheWorldPositionAndSize) {
    Scene scene;
    GameObject* a = scene.Make("A", nullptr, {});
    GameObject* b = scene.Make("B", nullptr, {});
    scene.Rect(b)->SetSizeDelta(Vector2f(400, 300));
    scene.Rect(b)->SetAnchoredPosition(Vector2f(30, 40));
    UI::RectTransform* child = scene.Rect(scene.Make("Child", a, {}));
    child->SetAnchorMin(Vector2f(0, 0));
    child->SetAnchorMax(Vector2f(1, 1));
    // Both values are taken before the move, since SetParent rewrites the layout values they come
    // from.
    const Vector3f world = child->GetPosition();
    const Rectf before = child->GetRect();
    ASSERT_TRUE(child->SetParent(b->GetTransform(), true));
    EXPECT_NEAR(child->GetPosition().x, world.x, 1e-4f);
    EXPECT_NEAR(child->GetPosition().y, world.y, 1e-4f);
    EXPECT_FLOAT_EQ(child->GetRect().width, before.width);
    EXPECT_FLOAT_EQ(child->GetRect().height, before.height);
}

TEST(RectTransform, ScriptSideInsetsAndSizesFromTheParent) {
    // The host has to run before the runtime object loads the engine's script assembly; without
    // that there would be no script class to wrap the native rect transform in.
    EnsureScriptHostStarted();
    auto* scripts = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    scripts->SetAssemblyNames({"TavroEngine.dll"});
    {
        LogCapture quiet;
        scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    Scene scene;
    GameObject* parent = scene.Make("Parent", nullptr, {});
    scene.Rect(parent)->SetSizeDelta(Vector2f(400, 300));
    UI::RectTransform* native = scene.Rect(scene.Make("Child", parent, {}));
    // The wrapper and the native object stand for the same rect transform: the test calls the
    // script side and reads most results from the native side, which shows that the calls reach
    // the engine's data.
    auto* rect = dynamic_cast<TavroEngine::RectTransform*>(GetScriptingWrapper(native));
    ASSERT_NE(rect, nullptr);
    using Edge = TavroEngine::RectTransform::Edge;

    // Both x anchors go to the parent's right edge, and the pivot is placed inwards from there by
    // the inset plus the part of the size right of the pivot: -(10 + 100 * (1 - 0.5)) = -60.
    rect->SetInsetAndSizeFromParentEdge(Edge::Right, 10, 100);
    EXPECT_FLOAT_EQ(native->GetAnchorMin().x, 1);
    EXPECT_FLOAT_EQ(native->GetAnchorMax().x, 1);
    EXPECT_FLOAT_EQ(native->GetSizeDelta().x, 100);
    EXPECT_FLOAT_EQ(native->GetAnchoredPosition().x, -60);
    EXPECT_FLOAT_EQ(native->GetAnchorMin().y, 0.5f) << "the other axis is left alone";

    // From the left edge the offset is positive: 10 + 100 * 0.5 = 60. The top edge works like the
    // right one: -(5 + 20 * 0.5) = -15.
    rect->SetInsetAndSizeFromParentEdge(Edge::Left, 10, 100);
    EXPECT_FLOAT_EQ(native->GetAnchorMax().x, 0);
    EXPECT_FLOAT_EQ(native->GetAnchoredPosition().x, 60);
    rect->SetInsetAndSizeFromParentEdge(Edge::Top, 5, 20);
    EXPECT_FLOAT_EQ(native->GetAnchorMin().y, 1);
    EXPECT_FLOAT_EQ(native->GetAnchoredPosition().y, -15);

    native->SetAnchorMin(Vector2f(0.25f, 0));
    native->SetAnchorMax(Vector2f(0.75f, 0));
    // The anchors are kept and the size delta makes up the difference. They span (0.75 - 0.25) *
    // 400 = 200 of the parent's width, so a wanted width of 200 leaves a delta of 0.
    rect->SetSizeWithCurrentAnchors(TavroEngine::RectTransform::Axis::Horizontal, 200);
    EXPECT_FLOAT_EQ(native->GetSizeDelta().x, 0);
    EXPECT_FLOAT_EQ(rect->rect().width(), 200);

    // The caller supplies the array and GetLocalCorners fills it in place. Entry 0 is the
    // lower-left corner and entry 2 the one diagonally opposite, for 100 x 50 around a centred
    // pivot (-50, -25) and (50, 25).
    auto corners = Ref<System::Array<TavroEngine::Vector3>>(new System::Array<TavroEngine::Vector3>(4));
    native->SetSizeDelta(Vector2f(100, 50));
    native->SetAnchorMin(Vector2f(0.5f, 0.5f));
    native->SetAnchorMax(Vector2f(0.5f, 0.5f));
    rect->GetLocalCorners(corners);
    EXPECT_FLOAT_EQ((*corners)[0].x, -50);
    EXPECT_FLOAT_EQ((*corners)[0].y, -25);
    EXPECT_FLOAT_EQ((*corners)[2].x, 50);
    EXPECT_FLOAT_EQ((*corners)[2].y, 25);
    DestroySingleObject(scripts);
    FillCommonScriptingClasses(false);
}

TEST(RectTransformUtility, ContainsScreenPointAndSnapsToPixels) {
    Scene scene;
    UI::RectTransform* rect = scene.Rect(scene.Make("Rect", nullptr, {}));
    // A null rectangle contains every point asked here, even one a million pixels away. Without a
    // camera, screen coordinates are used directly as x and y, so the default 100 x 100 rectangle
    // ends at 50.
    EXPECT_TRUE(UI::RectangleContainsScreenPoint(nullptr, Vector2f(1e6f, 0), nullptr));
    EXPECT_TRUE(UI::RectangleContainsScreenPoint(rect, Vector2f(50, 0), nullptr)) << "an edge counts as inside";
    EXPECT_TRUE(UI::RectangleContainsScreenPoint(rect, Vector2f(0, 0), nullptr));
    EXPECT_FALSE(UI::RectangleContainsScreenPoint(rect, Vector2f(50.5f, 0), nullptr));

    // The offset of ancestors: a fraction of exactly one half snaps down (0.4999, not 0.5).
    GameObject* a = scene.Make("A", nullptr, {});
    GameObject* b = scene.Make("B", a, {});
    scene.Rect(a)->SetLocalPosition(Vector3f(10.5f, 10.6f, 0));
    // The result is the correction to add, not the snapped position. B lies at its parent's place:
    // x = 10.5 goes down to 10, giving -0.5, and y = 10.6 goes up to 11, giving 0.4.
    const Vector3f offset = UI::PixelSnapOffset(b->GetTransform(), nullptr, 1.0f);
    EXPECT_NEAR(offset.x, -0.5f, 1e-5f);
    EXPECT_NEAR(offset.y, 0.4f, 1e-5f);
}

// The utility's screen ray is the camera's own ray of (x, y, 0), fractional pixel viewport and all; without a camera
// it runs from (x, y, -100) along +z and meets an unrotated rectangle at the origin after 100 units.
TEST(RectTransformUtility, ScreenRaysAreTheCamerasOwn) {
    EnsureScriptHostStarted();
    ScriptRuntimeManager* scripts = canvastest::MakeUIScriptRuntime();
    GetRenderManager().SetWindowRect(CameraRect{0, 0, 333, 217});
    {
        Obj<TavroEngine::GameObject> viewer = TavroEngine::GameObject::Create(System::String(u"Camera"));
        viewer->transform()->set_position(TavroEngine::Vector3(1, 2, -3));
        Obj<TavroEngine::Camera> camera = viewer->AddComponent<TavroEngine::Camera>();
        // In a 333 x 217 window this viewport starts near pixel (43.29, 15.19) and is about 203.13
        // x 167.09 in size. The first point lies outside it and the second inside, so the rays
        // must agree in both places.
        camera->set_rect(TavroEngine::Rect(0.13f, 0.07f, 0.61f, 0.77f));
        for (const TavroEngine::Vector2 point : {TavroEngine::Vector2(10.25f, 20.5f), TavroEngine::Vector2(200, 150)}) {
            const TavroEngine::Ray ray = TavroEngine::RectTransformUtility::ScreenPointToRay(camera, point);
            const TavroEngine::Ray expected = camera->ScreenPointToRay(TavroEngine::Vector3(point.x, point.y, 0));
            // Exactly (the vectors' == allows for rounding).
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(ray.m_Origin[i], expected.m_Origin[i]) << i;
                EXPECT_EQ(ray.m_Direction[i], expected.m_Direction[i]) << i;
            }
        }
        // The camera object was made through the script API, not by a Scene, so no scene cleans it
        // up and the test destroys its native object itself, before the runtime goes.
        DestroyObjectImmediate(static_cast<GameObject*>(viewer->GetCachedPtr()), true);
    }
    const TavroEngine::Ray free = TavroEngine::RectTransformUtility::ScreenPointToRay(nullptr, {10, 20});
    EXPECT_EQ(free.m_Origin, TavroEngine::Vector3(10, 20, -100));
    EXPECT_EQ(free.m_Direction, TavroEngine::Vector3(0, 0, 1));
    {
        Scene scene;
        UI::RectTransform* native = scene.Rect(scene.Make("Rect", nullptr, {}));
        Obj<TavroEngine::RectTransform> rect(dynamic_cast<TavroEngine::RectTransform*>(GetScriptingWrapper(native)));
        TavroEngine::Vector3 world;
        ASSERT_TRUE(
            TavroEngine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, {10, 20}, nullptr, world));
        EXPECT_EQ(world, TavroEngine::Vector3(10, 20, 0));
    }
    GetRenderManager().SetWindowRect(CameraRect{});
    DestroySingleObject(scripts);
    FillCommonScriptingClasses(false);
}

// Through a camera, a rectangle contains a screen point exactly when the camera's own ray of it meets one of the
// rectangle's two triangles by the engine's test: a rectangle seen off-axis through a fractional viewport, and one so
// small that the engine's test no longer takes its triangles.
TEST(RectTransformUtility, CameraHitsAreTheEnginesRayAndTriangleTest) {
    GetRenderManager().SetWindowRect(CameraRect{0, 0, 333, 217});
    Scene scene;
    Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(3, 2, -300));
    camera->SetNormalizedViewportRect(CameraRect{0.13f, 0.07f, 0.61f, 0.77f});
    for (const float scale : {1.0f, 0.00001f}) {
        UI::RectTransform* rect = scene.Rect(scene.Make("Rect", nullptr, {}));
        rect->SetLocalScale(Vector3f(scale, scale, scale));
        rect->SetLocalRotation(EulerToQuaternion(Vector3f(0.3f, 0.4f, 0)));
        const Rectf r = rect->GetRect();
        // The corners run round the rectangle from the lower left: up, right, down. The triangles
        // 0-1-2 and 0-2-3 then share the diagonal and cover it without a gap. They are moved to
        // world space because the camera's rays are in world space.
        Vector3f corners[4] = {Vector3f(r.x, r.y, 0), Vector3f(r.x, r.y + r.height, 0),
                               Vector3f(r.x + r.width, r.y + r.height, 0), Vector3f(r.x + r.width, r.y, 0)};
        for (Vector3f& corner : corners)
            corner = rect->TransformPoint(corner);
        const Vector3f centre = camera->WorldToScreenPoint(Vector3f(0, 0, 0));
        int hits = 0;
        // Samples 81 points on a slanted line through the rectangle's centre on screen, 10 pixels
        // to either side in x and 5 in y. At i = 0 the ray aims at the centre, so even the tiny
        // rectangle is aimed at directly.
        for (int i = -40; i <= 40; ++i) {
            const Vector2f point(centre.x + float(i) * 0.25f, centre.y + float(i) * 0.125f);
            const Ray ray = camera->ScreenPointToRay(Vector3f(point.x, point.y, 0));
            const bool expected = IntersectRayTriangle(ray, corners[0], corners[1], corners[2]) ||
                                  IntersectRayTriangle(ray, corners[0], corners[2], corners[3]);
            hits += expected ? 1 : 0;
            EXPECT_EQ(UI::RectangleContainsScreenPoint(rect, point, camera), expected) << scale << " " << i;
        }
        // Guards the comparison above against agreeing on nothing: at full size some samples must
        // hit, and at a scale of 0.00001, a rectangle 0.001 units wide, none may.
        EXPECT_EQ(hits > 0, scale == 1.0f);
    }
    DestroyObjectImmediate(camera->GetGameObject());
    GetRenderManager().SetWindowRect(CameraRect{});
}

// A canvas group is a raycast filter like the UI's graphics: asked through the interface it answers blocksRaycasts.
// A canvas renderer takes 65535 vertices; 65536 warn (with the limit formatted as a 16-bit value) and are cleared.
TEST(CanvasScriptClasses, AGroupIsARaycastFilterAndARendererRefusesTooManyVertices) {
    EnsureScriptHostStarted();
    ScriptRuntimeManager* scripts = canvastest::MakeUIScriptRuntime();
    {
        Scene scene;
        GameObject* groupObject = scene.Make("Group", nullptr, {"CanvasGroup"});
        auto* group = groupObject->QueryComponent<UI::CanvasGroup>();
        auto* filter = dynamic_cast<TavroEngine::ICanvasRaycastFilter*>(GetScriptingWrapper(group));
        ASSERT_NE(filter, nullptr);
        EXPECT_TRUE(filter->IsRaycastLocationValid({5, 5}, nullptr));
        // The flag is the one thing that changes between the two questions; point and camera stay
        // the same, so the answer must come from it.
        group->m_BlocksRaycasts = false;
        EXPECT_FALSE(filter->IsRaycastLocationValid({5, 5}, nullptr));

        UI::CanvasRenderer* native = scene.MakeRenderer("Renderer", nullptr);
        auto* renderer = dynamic_cast<TavroEngine::CanvasRenderer*>(GetScriptingWrapper(native));
        ASSERT_NE(renderer, nullptr);
        auto vertices = MakeRef<System::Collections::Generic::List<TavroEngine::UIVertex>>();
        for (int i = 0; i < 65535; ++i)
            vertices->Add(TavroEngine::UIVertex());
        // The capture begins after the setup, so the text searched comes from the SetVertices
        // calls. The first call, exactly at the limit, has to stay silent.
        LogCapture log;
        renderer->SetVertices(vertices);
        EXPECT_EQ(native->GetVertexCount(), 65535);
        EXPECT_FALSE(log.Contains("Number of vertices set exceeds"));
        // One more vertex makes 65536, which no longer fits in 16 bits. The refusal empties the
        // caller's list and also drops the 65535 vertices the renderer took before, so nothing
        // stale remains to be drawn.
        vertices->Add(TavroEngine::UIVertex());
        renderer->SetVertices(vertices);
        EXPECT_TRUE(log.Contains("Number of vertices set exceeds 65535, rendering of this element will be skipped"))
            << log.Text();
        EXPECT_EQ(vertices->Count(), 0);
        EXPECT_EQ(native->GetVertexCount(), 0);
    }
    DestroySingleObject(scripts);
    FillCommonScriptingClasses(false);
}

} // namespace
