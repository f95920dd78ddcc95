// GUI elements: the registry's pending changes, the text element's screen rectangle and hit test, and the layer
// without a camera.
#include <gtest/gtest.h>

#include "engine/script/InternalCalls.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/IPersistentManager.h"
#include "engine/core/transform/Transform.h"
#include "engine/gui/GUIClipState.h"
#include "engine/gui/GUIElement.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/engine/gui/GUITestSupport.h"

namespace GUITests {
namespace {

class GUIElementTest : public GUITest {
protected:
    ::GUIText* AddText(const char* text, float x, float y, float z = 0.0f) {
        ::GameObject* gameObject = CreateGameObject("Text", {"Transform"});
        created.push_back(gameObject->GetInstanceID());
        gameObject->GetTransform()->SetLocalPosition(Vector3f(x, y, z));
        auto* element = static_cast<::GUIText*>(AddComponent(*gameObject, ::GUIText::kClassID));
        element->SetText(text);
        element->SetFont(font);
        return element;
    }
};

TEST_F(GUIElementTest, OnlyTheLastRequestOfAnElementCountsAndPendingStaysBounded) {
    GUIElementRegistry registry;
    registry.RequestAdd(5);
    registry.RequestRemove(5);
    registry.RequestRemove(6);
    registry.RequestAdd(6);
    for (int k = 0; k < 10000; ++k) { // enable and disable over and over with no camera drawing
        registry.RequestRemove(7);
        registry.RequestAdd(7);
    }
    EXPECT_EQ(registry.PendingCount(), 3u);
    registry.ApplyPendingChanges();
    EXPECT_EQ(std::vector<int32_t>(registry.Elements().begin(), registry.Elements().end()), (std::vector<int32_t>{6, 7}));
    EXPECT_EQ(registry.PendingCount(), 0u);
}

TEST_F(GUIElementTest, PixelCorrectTextIsPlacedByViewportPositionAndHitOnItsLeftAndBottomEdges) {
    GetRenderManager().SetWindowRect(CameraRect{0, 0, 320, 480});
    // The fixed test font: ten pixels a character.
    ::GUIText* text = AddText("abcd", 0.5f, 0.5f);
    text->SetPixelOffset(Vector2f(0.4f, 0.0f));
    const Rectf r = text->GetScreenRect(Rectf(0, 0, 320, 480));
    EXPECT_FLOAT_EQ(r.x, 160.0f); // floor(160 + 0.4 + 0.5)
    EXPECT_FLOAT_EQ(r.width, 40.0f);
    EXPECT_GE(r.height, 0.0f);
    const Rectf camera(0, 0, 320, 480);
    EXPECT_TRUE(text->HitTest(Vector2f(r.x, r.y), camera));
    EXPECT_FALSE(text->HitTest(Vector2f(r.x + r.width, r.y), camera));
    EXPECT_FALSE(text->HitTest(Vector2f(r.x, r.y + r.height), camera));
    EXPECT_FALSE(text->HitTest(Vector2f(r.x - 1, r.y), camera));

    text->SetText("");
    const Rectf empty = text->GetScreenRect(camera);
    EXPECT_EQ(empty.width, 0.0f);
    EXPECT_EQ(empty.height, 0.0f);
    GetRenderManager().SetWindowRect(CameraRect{});
}

TEST_F(GUIElementTest, TheLayerHitsTheDeepestElementOfItsCameraOnlyAfterADraw) {
    GetRenderManager().SetWindowRect(CameraRect{0, 0, 320, 480});
    ::GUIText* low = AddText("abcd", 0.5f, 0.5f, 1.0f);
    ::GUIText* high = AddText("abcd", 0.5f, 0.5f, 2.0f);
    ::GUIText* ignored = AddText("abcd", 0.1f, 0.1f, 3.0f);
    ignored->GetGameObject()->SetLayer(2); // "Ignore Raycast"
    ::GameObject* gameObject = CreateGameObject("Layer", {"Transform"});
    created.push_back(gameObject->GetInstanceID());
    auto* layer = static_cast<::GUILayer*>(AddComponent(*gameObject, ::GUILayer::kClassID)); // brings its camera
    ASSERT_NE(layer, nullptr);
    const Rectf r = high->GetScreenRect(Rectf(0, 0, 320, 480));
    const Vector2f inside(r.x + 1, r.y + 1);
    EXPECT_EQ(layer->HitTest(inside), nullptr); // registered, but no layer has drawn yet
    layer->RenderGUILayer();
    EXPECT_EQ(layer->HitTest(inside), high);
    const Rectf ri = ignored->GetScreenRect(Rectf(0, 0, 320, 480));
    EXPECT_EQ(layer->HitTest(Vector2f(ri.x + 1, ri.y + 1)), nullptr);
    EXPECT_EQ(layer->HitTest(Vector2f(-5, 10)), nullptr); // outside the camera's viewport
    (void)low;

    // Placement and hits follow the render window, not the screen size the GUI reports (320 x 480 here).
    GetRenderManager().SetWindowRect(CameraRect{0, 0, 640, 960});
    const Rectf wide = high->GetScreenRect(Rectf(0, 0, 640, 960));
    EXPECT_FLOAT_EQ(wide.x, 2.0f * r.x);
    EXPECT_EQ(layer->HitTest(Vector2f(wide.x + 1, wide.y + 1)), high);
    GetRenderManager().SetWindowRect(CameraRect{});
}

// Records the reads it is asked for and has nothing to give.
class ReadRecorder : public IPersistentManager {
public:
    void MakeObjectUnpersistent(int32_t, bool) override {}
    Object* ReadObject(int32_t) override { return nullptr; }
    Object* ReadObjectByInstanceID(int32_t instanceID) override {
        reads.push_back(instanceID);
        return nullptr;
    }
    bool IsObjectAvailable(int32_t) override { return false; }
    std::vector<int32_t> reads;
};

// A registered element that is not loaded (unloaded with its file) is read again by the draw and the hit test, and
// one that cannot be read is left out.
TEST_F(GUIElementTest, TheLayerReadsARegisteredElementThatIsNotLoaded) {
    GetRenderManager().SetWindowRect(CameraRect{0, 0, 320, 480});
    ::GameObject* gameObject = CreateGameObject("Layer", {"Transform"});
    created.push_back(gameObject->GetInstanceID());
    auto* layer = static_cast<::GUILayer*>(AddComponent(*gameObject, ::GUILayer::kClassID));
    ASSERT_NE(layer, nullptr);
    constexpr int32_t kUnloaded = 0x7ffff000;
    ASSERT_EQ(Object::IDToPointer(kUnloaded), nullptr);
    IPersistentManager* installed = GetIPersistentManager();
    ReadRecorder recorder;
    SetIPersistentManager(&recorder);
    GetGUIElementRegistry().RequestAdd(kUnloaded);
    layer->RenderGUILayer();
    EXPECT_EQ(layer->HitTest(Vector2f(10, 10)), nullptr);
    SetIPersistentManager(installed);
    GetGUIElementRegistry().RequestRemove(kUnloaded);
    GetGUIElementRegistry().ApplyPendingChanges();
    GetRenderManager().SetWindowRect(CameraRect{});
    EXPECT_EQ(recorder.reads, (std::vector<int32_t>{kUnloaded, kUnloaded}));
}

// The layer adds no fields: it is stored as a plain behaviour, under that type name; the text, with fields of its
// own, under its own.
TEST_F(GUIElementTest, TheLayerIsStoredAsABehaviour) {
    ::GameObject* gameObject = CreateGameObject("Layer", {"Transform"});
    created.push_back(gameObject->GetInstanceID());
    auto* layer = static_cast<::GUILayer*>(AddComponent(*gameObject, ::GUILayer::kClassID));
    ASSERT_NE(layer, nullptr);
    TypeTree tree;
    BuildTypeTreeOfObject(*layer, tree, 0);
    EXPECT_STREQ(tree.m_TypeName.c_str(), "Behaviour");
    ASSERT_EQ(tree.ChildCount(), 2u);
    EXPECT_STREQ(tree.Child(0).m_FieldName.c_str(), "m_GameObject");
    EXPECT_STREQ(tree.Child(1).m_FieldName.c_str(), "m_Enabled");

    TypeTree textTree;
    BuildTypeTreeOfObject(*AddText("a", 0.5f, 0.5f), textTree, 0);
    EXPECT_STREQ(textTree.m_TypeName.c_str(), "GUIText");
}

} // namespace
} // namespace GUITests

// Scripts set a GUI text's text and colour; they do not read them back (no natives for that).
TEST(GUITextScriptTest, ScriptsSetTextAndColourButReadNeither) {
    RegisterAllInternalCalls();
    EXPECT_NE(ResolveInternalCall("TavroEngine.GUIText::set_text(System.String)"), nullptr);
    EXPECT_NE(ResolveInternalCall("TavroEngine.GUIText::INTERNAL_set_color(TavroEngine.Color&)"), nullptr);
    EXPECT_EQ(ResolveInternalCall("TavroEngine.GUIText::get_text()"), nullptr);
    EXPECT_EQ(ResolveInternalCall("TavroEngine.GUIText::INTERNAL_get_color(TavroEngine.Color&)"), nullptr);
}
