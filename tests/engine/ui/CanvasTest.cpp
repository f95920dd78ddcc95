// Canvases, canvas renderers and the canvas manager: filing and sorting of canvases, screen fitting, the render list
// (masks, nested canvases, depths), synchronisation of changed renderers, mask stencil materials and group alpha.
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/camera/Camera.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIVertexData.h"
#include "tests/engine/ui/CanvasTestSupport.h"
#include "tests/support/RenderContent.h"

namespace {

using canvastest::Scene;

TEST(CanvasManager, OverlayCanvasesAreDrawnInSortingOrderWhateverTheEnablingOrder) {
    Scene scene;
    UI::CanvasManager* manager = UI::GetCanvasManager();
    ASSERT_NE(manager, nullptr);
    UI::Canvas* first = scene.MakeCanvas("One", nullptr, UI::kScreenSpaceOverlay);
    // The sorting order is written straight to the field, which files nothing. Disabling and
    // enabling around it makes the manager file the canvas again with its new order.
    first->SetEnabled(false);
    first->m_SortingOrder = 1;
    first->SetEnabled(true);
    UI::Canvas* second = scene.MakeCanvas("Zero", nullptr, UI::kScreenSpaceOverlay);
    // The second canvas is enabled later but has a lower sorting order, so it must come out in
    // front of the first.
    EXPECT_LT(manager->IndexOfCanvas(second), manager->IndexOfCanvas(first));

    // A nested canvas without override sorting is not in the manager's list.
    UI::Canvas* nested = scene.MakeCanvas("Nested", first->GetGameObject(), UI::kWorldSpace);
    EXPECT_EQ(nested->m_ParentCanvas, first);
    // For a canvas that is not in the list, IndexOfCanvas returns the size of the list. Check for
    // that before using the result as an index.
    EXPECT_EQ(manager->IndexOfCanvas(nested), int32_t(manager->GetCanvases().size()));
    // The nested canvas was made with the world-space mode, but the root's mode wins.
    EXPECT_EQ(nested->GetEffectiveRenderMode(), UI::kScreenSpaceOverlay) << "the root's mode";
}

TEST(CanvasManager, SortingOrdersEachRenderModeAmongItself) {
    Scene scene;
    UI::CanvasManager* manager = UI::GetCanvasManager();
    // The manager is shared, so the test counts from what is already listed instead of expecting
    // exactly three canvases.
    const size_t before = manager->GetCanvases().size();
    UI::Canvas* world = scene.MakeCanvas("World", nullptr, UI::kWorldSpace);
    UI::Canvas* overlayHigh = scene.MakeCanvas("High", nullptr, UI::kScreenSpaceOverlay);
    UI::Canvas* overlayLow = scene.MakeCanvas("Low", nullptr, UI::kScreenSpaceOverlay);
    overlayHigh->m_SortingOrder = 5;
    overlayLow->m_SortingOrder = -3;
    // The orders were written to the fields after the canvases had been filed, so the list has to
    // be sorted by hand.
    manager->SortCanvases();
    const std::vector<UI::Canvas*>& list = manager->GetCanvases();
    ASSERT_EQ(list.size(), before + 3);
    // -3 sorts before 5 although the canvas with 5 was made first. The world canvas is not
    // compared with either, because its mode is sorted separately.
    EXPECT_LT(manager->IndexOfCanvas(overlayLow), manager->IndexOfCanvas(overlayHigh));
    EXPECT_EQ(list[size_t(manager->IndexOfCanvas(world))], world);
}

TEST(Canvas, OverlayCanvasCoversTheScreen) {
    // Installed before the canvas is made, so that the canvas has a screen to fit itself to.
    canvastest::InstallScreen(1136, 640);
    Scene scene;
    UI::Canvas* canvas = scene.MakeCanvas("Overlay", nullptr, UI::kScreenSpaceOverlay);
    canvas->SetScaleFactor(2);
    UI::RectTransform* rect = canvas->GetRectTransform();
    // Size in canvas units is pixels divided by the scale factor: 1136 / 2 = 568 and 640 / 2 =
    // 320.
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(568, 320));
    EXPECT_EQ(rect->GetLocalScale(), Vector3f(2, 2, 2));
    // This is the middle of the screen in pixels. It equals the size above just because the factor
    // happens to be 2.
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2f(568, 320));
    // A scale a hair off the factor is set exactly.
    rect->SetLocalScale(Vector3f(2.000005f, 2, 2));
    canvas->UpdateCanvasRectTransform(true);
    EXPECT_EQ(rect->GetLocalScale(), Vector3f(2, 2, 2));

    // Nested canvases set the root's scale factor; a world-space root is never driven.
    UI::Canvas* nested = scene.MakeCanvas("Nested", canvas->GetGameObject(), UI::kWorldSpace);
    // Set on the nested canvas but read back from the root below: the whole tree shares one
    // factor.
    nested->SetScaleFactor(4);
    EXPECT_EQ(canvas->m_ScaleFactor, 4.0f);
    UI::Canvas* world = scene.MakeCanvas("World", nullptr, UI::kWorldSpace);
    world->UpdateCanvasRectTransform(true);
    // The size from before the update is kept, even though a screen of 1136 x 640 is installed.
    EXPECT_EQ(world->GetRectTransform()->GetSizeDelta(), Vector2f(100, 100));
    // The screen is global state; it is put back so that later tests do not fit their canvases to
    // it.
    canvastest::InstallScreen(0, 0);
}

// A camera canvas is scaled so that its height in pixels spans the camera's view at the plane distance:
// tan(30 degrees) x 2 x 100 = 115.47005 units over the viewport's height at a field of view of 60 (0.1804 on a
// screen 640 high).
TEST(Canvas, CameraCanvasSpansTheViewAtItsPlaneDistance) {
    Scene scene;
    Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, 0));
    camera->SetFieldOfView(60);
    UI::Canvas* canvas = scene.MakeCanvas("Camera canvas", nullptr, UI::kScreenSpaceCamera);
    canvas->SetCamera(camera);
    canvas->UpdateCanvasRectTransform(true);
    // Read from the camera instead of written as a number, because this test installs no screen of
    // its own.
    const float height = camera->GetScreenViewportRect(true).height;
    // Fatal, since the height is a divisor in the next check.
    ASSERT_GT(height, 0.0f);
    EXPECT_NEAR(canvas->GetRectTransform()->GetLocalScale().x, 115.47005f / height, 1e-5f);
    // The size stays in pixels and the scale turns it into world units: height x (115.47005 /
    // height) = 115.47005, the view's full height.
    EXPECT_EQ(canvas->GetRectTransform()->GetSizeDelta().y, height);
    // The camera was not made through the scene, so the test destroys it itself.
    DestroyObjectImmediate(camera->GetGameObject());
}

TEST(Canvas, RenderListPlacesMaskPopsAndNestedCanvases) {
    Scene scene;
    UI::Canvas* canvas = scene.MakeCanvas("Canvas", nullptr, UI::kScreenSpaceOverlay);
    GameObject* root = canvas->GetGameObject();
    // The tree under the root, in sibling order: Mask with A and Inner, Inner with B, then C, the
    // nested canvas with N, and D.
    UI::CanvasRenderer* mask = scene.MakeRenderer("Mask", root);
    UI::CanvasRenderer* a = scene.MakeRenderer("A", mask->GetGameObject());
    UI::CanvasRenderer* inner = scene.MakeRenderer("Inner", mask->GetGameObject());
    UI::CanvasRenderer* b = scene.MakeRenderer("B", inner->GetGameObject());
    UI::CanvasRenderer* c = scene.MakeRenderer("C", root);
    UI::Canvas* nested = scene.MakeCanvas("Nested", root, UI::kWorldSpace);
    UI::CanvasRenderer* n = scene.MakeRenderer("N", nested->GetGameObject());
    UI::CanvasRenderer* d = scene.MakeRenderer("D", root);
    mask->SetIsMask(true);
    inner->SetIsMask(true);
    canvas->UpdateCanvas();
    // The second update is needed for N's depth: the root's own update comes before the nested
    // canvas has registered its renderer.
    nested->UpdateCanvas(); // numbered again from the sorting root, now with the nested canvas's renderer

    const UI::CanvasBatchData& data = canvas->m_BatchData;
    // Pops nest like closing brackets: each follows the last descendant of its mask, so Inner's
    // pop comes before Mask's pop, and both come before C.
    const std::vector<const UI::BatchRegistration*> expected = {
        &mask->GetPrimaryRegistration(), &a->GetPrimaryRegistration(),  &inner->GetPrimaryRegistration(),
        &b->GetPrimaryRegistration(),    &inner->GetPopRegistration(),  &mask->GetPopRegistration(),
        &c->GetPrimaryRegistration(),    &d->GetPrimaryRegistration()};
    ASSERT_EQ(data.registrations.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(data.registrations[i], expected[i]) << i;
    // The placeholder is an element without a registration, so from there on the two lists are one
    // apart.
    ASSERT_EQ(data.elements.size(), expected.size() + 1) << "one placeholder for the nested canvas";
    EXPECT_EQ(data.elements[7].nestedCanvas, 1) << "where the nested canvas's first renderer was met";
    // D is registration 7 but element 8, because the placeholder takes element 7. Use elementIndex
    // to get from a registration to its element.
    EXPECT_EQ(d->GetPrimaryRegistration().elementIndex, 8);
    // Depths: C 6, the nested canvas's renderer 7, D 8.
    EXPECT_EQ(c->GetAbsoluteDepth(), 6);
    EXPECT_EQ(n->GetAbsoluteDepth(), 7);
    EXPECT_EQ(d->GetAbsoluteDepth(), 8);
    // Element 5 is the outer mask's pop entry. Its orderKey leads back to element 0, where that
    // mask was pushed.
    EXPECT_EQ(data.elements[5].maskMode, 2);
    EXPECT_EQ(data.elements[5].orderKey, 0) << "a pop entry carries its mask's index";
}

TEST(CanvasRenderer, MaskStencilMaterialsFollowTheBaseStencilValue) {
    Scene scene;
    Material* base = canvastest::MakeCanvasMaterial();
    ASSERT_NE(base, nullptr);
    const int32_t stencil = Tincture::PropertyNameRegistry::Init("_Stencil");
    const int32_t op = Tincture::PropertyNameRegistry::Init("_StencilOp");
    const int32_t readMask = Tincture::PropertyNameRegistry::Init("_StencilReadMask");
    const int32_t writeMask = Tincture::PropertyNameRegistry::Init("_StencilWriteMask");
    const int32_t colorMask = Tincture::PropertyNameRegistry::Init("_ColorMask");
    struct Case {
        float baseStencil;
        float push[3], pop[3]; // ref, read, write
    };
    // Each mask takes the lowest bit above the base value. For base 1 the new bit is 2: push tests
    // the old bits (read 1) and writes bit 2 with reference 1 + 2 = 3. Pop reads old and new bits
    // (3) but writes just the new one (2), so the outer masks' bits survive. For base 3 the new
    // bit is 4 and the reference 7.
    const Case cases[] = {{0, {1, 0, 1}, {1, 1, 1}}, {1, {3, 1, 2}, {3, 3, 2}}, {3, {7, 3, 4}, {7, 7, 4}}};
    UI::CanvasRenderer* renderer = scene.MakeRenderer("Mask", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseStencil);
        base->SetFloat(stencil, c.baseStencil);
        // Each round uses the same material object with another stencil value. Taking it away
        // first makes the next call a real change, so the mask materials are derived anew.
        renderer->SetMaterial(nullptr, nullptr);
        renderer->SetMaterial(base, nullptr);
        renderer->SetIsMask(true);
        auto* push = static_cast<Material*>(PPtrResolveOfClass(renderer->GetMaskPushMaterialID(), Material::kClassID));
        auto* pop = static_cast<Material*>(PPtrResolveOfClass(renderer->GetMaskPopMaterialID(), Material::kClassID));
        // Fatal, because both pointers are used below and an id that does not resolve gives null.
        ASSERT_NE(push, nullptr);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(push->GetFloat(stencil), c.push[0]);
        EXPECT_EQ(push->GetFloat(readMask), c.push[1]);
        EXPECT_EQ(push->GetFloat(writeMask), c.push[2]);
        EXPECT_EQ(push->GetFloat(op), 2);
        EXPECT_EQ(push->GetFloat(colorMask), 15);
        EXPECT_EQ(pop->GetFloat(stencil), c.pop[0]);
        EXPECT_EQ(pop->GetFloat(readMask), c.pop[1]);
        EXPECT_EQ(pop->GetFloat(writeMask), c.pop[2]);
        EXPECT_EQ(pop->GetFloat(op), 1);
        EXPECT_EQ(pop->GetFloat(colorMask), 0);
        // The ids are kept: the materials themselves are gone once the flag is cleared.
        const int32_t pushID = push->GetInstanceID();
        const int32_t popID = pop->GetInstanceID();
        renderer->SetIsMask(false);
        EXPECT_EQ(PPtrResolveOfClass(pushID, Material::kClassID), nullptr) << "destroyed with the flag";
        EXPECT_EQ(PPtrResolveOfClass(popID, Material::kClassID), nullptr) << "destroyed with the flag";
        // An id of 0 means no material, so a renderer whose flag was cleared does not keep an id
        // that resolves to nothing.
        EXPECT_EQ(renderer->GetMaskPushMaterialID(), 0);
        EXPECT_EQ(renderer->GetMaskPopMaterialID(), 0);
    }
    // The renderer lets go of the material before the material is destroyed.
    renderer->Clear();
    DestroyObjectImmediate(base);
}

TEST(CanvasRenderer, ChangesReachTheElementsAtTheNextUpdate) {
    Scene scene;
    UI::Canvas* canvas = scene.MakeCanvas("Canvas", nullptr, UI::kWorldSpace);
    GameObject* groupObject = scene.Make("Group", canvas->GetGameObject(), {"CanvasGroup"});
    // Written straight to the field, so nobody is told; the SendCanvasGroupChanged call below does
    // that.
    groupObject->QueryComponent<UI::CanvasGroup>()->m_Alpha = 0.5f;
    UI::CanvasRenderer* renderer = scene.MakeRenderer("Image", groupObject);
    EXPECT_EQ(renderer->GetAbsoluteDepth(), -1) << "not registered before the canvas's first update";
    Material* material = canvastest::MakeCanvasMaterial();
    const std::vector<UI::UIVertexData> quad = canvastest::Quad(-5, -5, 10, 10);
    renderer->SetVertices(quad.data(), 4);
    renderer->SetMaterial(material, nullptr);
    renderer->SetColor(ColorRGBAf(1, 0, 0, 1));
    groupObject->QueryComponent<UI::CanvasGroup>()->SendCanvasGroupChanged();
    EXPECT_TRUE(canvas->UpdateCanvas());
    // One renderer without a mask or nested canvas makes one element; fatal because element 0 is
    // read next.
    ASSERT_EQ(canvas->m_BatchData.elements.size(), 1u);
    const UI::RenderElement& e = canvas->m_BatchData.elements[0];
    EXPECT_EQ(e.vertexCount, 4);
    EXPECT_EQ(e.material, material->GetInstanceID());
    EXPECT_EQ(e.color, ColorRGBAf(1, 0, 0, 1));
    // The group's alpha is kept apart from the colour, whose own alpha stays 1 above.
    EXPECT_FLOAT_EQ(e.groupAlpha, 0.5f);
    // The quad runs from -5 to 5, so the rectangle taken from its vertices is 10 wide.
    EXPECT_EQ(e.canvasRect.width, 10);
    EXPECT_EQ(renderer->GetAbsoluteDepth(), 0);

    // A colour set to the same value still rebatches; moving a non-pixel-perfect canvas does not.
    canvas->UpdateCanvas();
    renderer->SetColor(ColorRGBAf(1, 0, 0, 1));
    // Calls the synchronisation step alone: a full canvas update would go on to rebuild and the
    // flag could not be observed.
    UI::GetCanvasManager()->UpdateDirtyRenderers(canvas);
    EXPECT_TRUE(canvas->m_BatchData.dirty);
    // Rebuilds and so clears the flag; without this the check after the move would see the
    // colour's leftover.
    canvas->UpdateCanvas();
    canvas->GetGameObject()->GetTransform()->SetPosition(Vector3f(3, 0, 0));
    UI::GetCanvasManager()->UpdateDirtyRenderers(canvas);
    EXPECT_FALSE(canvas->m_BatchData.dirty);

    // Vertex counts from scripts below zero copy nothing.
    renderer->SetVertices(quad.data(), -4);
    EXPECT_EQ(renderer->GetVertexCount(), 0);
    renderer->Clear();
    DestroyObjectImmediate(material);
}

TEST(CanvasGroup, GroupAlphaCombinesEnabledGroupsUpToTheStop) {
    Scene scene;
    GameObject* top = scene.Make("Top", nullptr, {"CanvasGroup"});
    GameObject* bottom = scene.Make("Bottom", top, {"CanvasGroup"});
    auto* upper = top->QueryComponent<UI::CanvasGroup>();
    auto* lower = bottom->QueryComponent<UI::CanvasGroup>();
    upper->m_Alpha = lower->m_Alpha = 0.5f;
    Transform* t = bottom->GetTransform();
    // Walks up from the given transform and multiplies: start 1 x 0.5 x 0.5 = 0.25. A null stop
    // means going up to the root.
    EXPECT_FLOAT_EQ(UI::CanvasGroup::GroupAlpha(t, nullptr, 1), 0.25f);
    // The walk ends before the top object, so just the lower group's 0.5 counts.
    EXPECT_FLOAT_EQ(UI::CanvasGroup::GroupAlpha(t, top->GetTransform(), 1), 0.5f) << "the stop is not included";
    lower->m_IgnoreParentGroups = true;
    // Multiplying the start in would give 0.3 x 0.5 = 0.15. The ignoring group cuts off both its
    // parents and the start value.
    EXPECT_FLOAT_EQ(UI::CanvasGroup::GroupAlpha(t, nullptr, 0.3f), 0.5f) << "start not applied either";
    lower->m_IgnoreParentGroups = false;
    lower->SetEnabled(false);
    // The disabled group is passed over without ending the walk, so the upper group's 0.5 is what
    // remains.
    EXPECT_FLOAT_EQ(UI::CanvasGroup::GroupAlpha(t, nullptr, 1), 0.5f);
    for (float value : {-0.2f, 1.7f}) {
        upper->m_Alpha = value;
        // Writing the field does not limit it; this call does, to the range 0 to 1: -0.2 becomes 0
        // and 1.7 becomes 1.
        upper->CheckConsistency();
        EXPECT_EQ(upper->m_Alpha, value < 0 ? 0.0f : 1.0f);
    }
}

} // namespace
