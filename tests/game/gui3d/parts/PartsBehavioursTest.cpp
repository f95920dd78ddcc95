// The small behaviours of the 2D layer's prefabs: the colour behaviours' switch, the prefab stores and the common
// background.

#include <gtest/gtest.h>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/parts/mbAnimMaterial.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "game/sys/Layers.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTexObj.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/support/LogCapture.h"

namespace Gui3DTests {

using TavroEngine::Color;
using TavroEngine::GameObject;
using Tovrin1::Common::mbTextureStore;

// Fixture for the prefab parts. cTexObj is set up after the base fixture and removed before it, so
// the planes a test builds with Plane live inside both. Tests change a behaviour's fields
// directly, then call Frame() to let it run and look at the meshes, materials or layers it leaves
// behind.
class PartsBehavioursTest : public Gui3DTest {
protected:
    void SetUp() override {
        Gui3DTest::SetUp();
        Tovrin1::Sys::cTexObj::Setup();
    }
    void TearDown() override {
        Tovrin1::Sys::cTexObj::Remove();
        Gui3DTest::TearDown();
    }
    // Makes a 4 x 4 white quad centred on its origin. A null parent leaves the quad without one;
    // otherwise it hangs below the parent, which is what the searches through children need.
    static Obj<GameObject> Plane(const char* name, const Obj<GameObject>& parent) {
        Obj<GameObject> obj =
            Tovrin1::Sys::cTexObj::Generate(Obj<TavroEngine::Texture>(TavroEngine::Texture2D::Create(4, 4)), 4, 4,
                                            Color(1, 1, 1, 1), Tovrin1::Sys::eOriginIs::CENTER);
        obj->set_name(System::String::FromUTF8(name));
        if (parent != nullptr)
            obj->transform()->set_parent(parent->transform());
        return obj;
    }
};

// The static switch of mbAnimMaterial reaches an inactive child, that of mbAnimMaterialColor does not; a switched
// behaviour colours vertices, the other its materials.
TEST_F(PartsBehavioursTest, TheColourSwitchReachesInactiveBehavioursOnlyForAnimMaterial) {
    Obj<GameObject> root = Plane("Root", nullptr);
    Obj<GameObject> child = Plane("Child", root);
    // The child is switched off before the components are added, so their Awake has not run when
    // the static switches come.
    child->SetActive(false);
    Obj<mbAnimMaterial> mat = child->AddComponent<mbAnimMaterial>();
    Obj<mbAnimMaterialColor> matColor = child->AddComponent<mbAnimMaterialColor>();
    // Both calls get the root while the behaviours sit on its child, so a switch has to search
    // downwards to find them.
    mbAnimMaterial::ChangeToAnimMeshColor(root);
    mbAnimMaterialColor::ChangeToAnimMeshColor(root);
    // Awake runs when the child first becomes active: only then the default material animator is made.
    EXPECT_TRUE(mat->mesh);
    EXPECT_NE(mat->m_animMeshColor, nullptr);
    EXPECT_EQ(matColor->m_animMeshColor, nullptr);
    // An empty list, a null list and a null object must each pass without effect. There is nothing
    // to compare: the test fails here if a call throws or crashes. The cast names the list
    // overload.
    std::vector<Obj<GameObject>> none;
    mbAnimMaterial::ChangeToAnimMeshColor(&none);
    mbAnimMaterial::ChangeToAnimMeshColor(static_cast<const std::vector<Obj<GameObject>>*>(nullptr));
    mbAnimMaterial::ChangeToAnimMeshColor(Obj<GameObject>());
}

TEST_F(PartsBehavioursTest, AnUnchangedColourIsAppliedOnceAfterStart) {
    Obj<GameObject> root = Plane("Root", nullptr);
    Obj<mbAnimMaterialColor> behaviour = root->AddComponent<mbAnimMaterialColor>();
    // Set before the first frame, so the colour is in place when LateUpdate first compares it.
    behaviour->m_materialColor = Color(0.5f, 0.5f, 0.5f, 1);
    Frame(); // Start collects the material copy, LateUpdate applies the colour
    Obj<TavroEngine::Material> copy = Tovrin1::Sys::cMisc::GetRenderer(root)->sharedMaterial();
    EXPECT_EQ(copy->color(), Color(0.5f, 0.5f, 0.5f, 1));
    // Red is written behind the behaviour's back. If LateUpdate wrote its colour every frame, the
    // grey would be back after the next Frame().
    copy->set_color(Color(1, 0, 0, 1));
    Frame();
    EXPECT_EQ(copy->color(), Color(1, 0, 0, 1)) << "the same colour is not written again";
    TavroEngine::Object::DestroyImmediate(root);
    Frame(); // destroyed at the end of the frame
    EXPECT_EQ(copy, nullptr) << "the copy goes with the behaviour";
}

TEST_F(PartsBehavioursTest, StoresFindTheFirstEntryOfTheExactName) {
    Obj<GameObject> holder = GameObject::Create(System::String(u"Store"));
    // m_Textures is not assigned yet, so the first lookup meets a store without an array and must
    // answer null with a log line.
    Obj<mbTextureStore> store = holder->AddComponent<mbTextureStore>();
    {
        LogCapture log;
        EXPECT_EQ(store->getTexture(System::String(u"bg")), nullptr);
        EXPECT_TRUE(log.Contains("This prefab has no Textures.")) << log.Text();
    }
    // Two textures share one name and differ in size, so the answer shows which entry was taken:
    // the one with the lower index.
    Obj<TavroEngine::Texture2D> wide = TavroEngine::Texture2D::Create(256, 128);
    wide->set_name(System::String(u"bg"));
    Obj<TavroEngine::Texture2D> second = TavroEngine::Texture2D::Create(8, 8);
    second->set_name(System::String(u"bg"));
    // Three slots with the first left null: the search has to step over an empty entry instead of
    // reading its name.
    store->m_Textures = MakeRef<System::Array<Obj<TavroEngine::Texture>>>(3);
    (*store->m_Textures)[1] = wide; // entry 0 stays empty
    (*store->m_Textures)[2] = second;
    EXPECT_EQ(store->getTexture(System::String(u"bg")), wide);

    const auto size = [](const Obj<GameObject>& obj) {
        return Tovrin1::Sys::cMisc::GetSharedMesh(obj)->bounds().size();
    };
    // Without a size the plane takes the texture's own, 256 x 128. The call below passes 64 x 64,
    // which replaces it.
    Obj<GameObject> plane = store->createTexObj(System::String(u"bg"), Tovrin1::Sys::eOriginIs::CENTER);
    ASSERT_NE(plane, nullptr);
    EXPECT_FLOAT_EQ(size(plane).x, 256);
    EXPECT_FLOAT_EQ(size(plane).y, 128);
    Obj<GameObject> square =
        store->createTexObj(System::String(u"bg"), Tovrin1::Sys::eOriginIs::CENTER, TavroEngine::Vector2(64, 64));
    EXPECT_FLOAT_EQ(size(square).x, 64);

    LogCapture log;
    // The name differs from the stored one in case alone, so a null here shows that the comparison
    // is exact.
    EXPECT_EQ(store->createTexObj(System::String(u"BG"), Tovrin1::Sys::eOriginIs::CENTER), nullptr);
    EXPECT_TRUE(log.Contains("This prefab does't have [BG].")) << log.Text();
}

TEST_F(PartsBehavioursTest, TheCommonBackgroundKeepsItsLayerAndHidesInMenuDebug) {
    // The setting is static and outlives the test, so its value is kept and put back at the end.
    // The loop uses EXPECT, which carries on after a failure, so the restoring line is still
    // reached.
    const bool wasMenuDebug = Tovrin1_Debug::cDebugSetting::isMenuDebug();
    for (bool menuDebug : {false, true}) {
        Tovrin1_Debug::cDebugSetting::set_isMenuDebug(menuDebug);
        Obj<GameObject> holder = GameObject::Create(System::String(u"Bg"));
        Obj<mbCommonBg> bg = holder->AddComponent<mbCommonBg>();
        // The geometry is a child of the holder, while the camera sits on the holder itself.
        bg->m_obj = Plane("Geometry", holder);
        bg->m_camera = holder->AddComponent<TavroEngine::Camera>();
        Frame();
        const int32_t layer = Tovrin1::Sys::eLayer::mdl_enemy;
        EXPECT_EQ(bg->m_obj->layer(), layer);
        // The mask holds the background's layer bit and no other, so this camera draws nothing
        // from the other layers.
        EXPECT_EQ(bg->m_camera->cullingMask(), 1 << layer);
        EXPECT_EQ(bg->visible(), !menuDebug);
        EXPECT_EQ(bg->m_camera->enabled(), !menuDebug);
        if (!menuDebug) {
            // Parented after the layer was first handed out, so it can get the layer only if the
            // behaviour goes through the children again in a later frame.
            Obj<GameObject> late = Plane("Late", bg->m_obj);
            Frame();
            EXPECT_EQ(late->layer(), layer) << "objects added later follow";
        }
        // Each round removes its own background, so the second one does not run beside the first.
        TavroEngine::Object::DestroyImmediate(holder);
    }
    Tovrin1_Debug::cDebugSetting::set_isMenuDebug(wasMenuDebug);
}

} // namespace Gui3DTests
