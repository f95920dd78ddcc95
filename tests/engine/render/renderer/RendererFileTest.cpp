// A scene with a mesh renderer and a camera written to a serialized file and read back on the main thread and on the
// loading thread: references between them hold, the renderer enters the scene through the update list, sub-set
// indices past the mesh's sub-meshes (as a file may hold them) are clamped, and writing what was read gives the same
// bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/files/PathNames.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializationSetup.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "tests/support/RenderContent.h"
#include "tests/support/TempDirectory.h"

namespace {

// The bool parameter picks how Load reads the file: false reads each object by its instance id as
// it is asked for, true reads the whole file through the threaded path and then integrates it. The
// state set up here is global to the process, so a test must leave none of it behind.
class RendererFileTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Tincture::InitializeGlobalProperties();
        InitializeEngineSerialization();
        SetBaseDirectory(m_Folder.Path());
        InitPersistentManager();
    }
    // The objects go while the persistent manager and the global properties still exist; the rest
    // is then undone in the reverse order of SetUp.
    void TearDown() override {
        // Ids are kept instead of pointers because destroying a game object also destroys its
        // components, which are listed too. Their ids then resolve to null and are skipped, so
        // nothing is destroyed twice.
        for (int32_t id : m_Loaded)
            if (auto* gameObject = dynamic_object_cast<GameObject>(Object::IDToPointer(id)))
                DestroyObjectImmediate(gameObject);
        // Takes what belongs to no game object, such as the material and the mesh.
        for (int32_t id : m_Loaded)
            if (Object* object = Object::IDToPointer(id))
                DestroySingleObject(object);
        Renderer::UpdateAllRenderers();
        CleanupPersistentManager();
        ClearBaseDirectory();
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
    }

    // Returns the objects in local id order, so entry i holds local id i + 1. An object that fails
    // to load is left out and shifts the later entries, so callers check the size before indexing.
    std::vector<SerializedObjectToWrite> Load(const std::string& path, int count, bool threaded) {
        PersistentManager& manager = *GetPersistentManager();
        if (threaded) {
            EXPECT_FALSE(manager.LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, false, nullptr));
            // In this mode the loop below only looks objects up by id, so they must be integrated
            // before it.
            manager.IntegrateThreadedObjects();
        }
        std::vector<SerializedObjectToWrite> objects;
        for (int32_t localID = 1; localID <= count; ++localID) {
            const int32_t id = manager.InstanceIDFromPathAndLocalID(path, localID);
            Object* object = threaded ? Object::IDToPointer(id) : manager.ReadAndActivateObject(id);
            EXPECT_NE(object, nullptr) << localID;
            if (object != nullptr) {
                objects.push_back({object, localID});
                // Recorded at once, so TearDown also destroys the objects when a later ASSERT ends
                // the test early.
                m_Loaded.push_back(id);
            }
        }
        return objects;
    }

    // As a member it is built before SetUp and outlives TearDown, so the folder's path is valid
    // for as long as the manager uses it.
    TempDirectory m_Folder;
    std::vector<int32_t> m_Loaded;
};

TEST_P(RendererFileTest, MeshRendererAndCameraRoundTrip) {
    const std::string path = "scene.assets";
    Mesh* mesh = RenderContent::MakeSplitCubesMesh(3);
    Material* material = RenderContent::MakeUnlitColorMaterial(ColorValue{0, 1, 0, 1});
    ::Shader* shader = material->GetShader();
    // The position must not show in the world bounds checked later: the last sub-mesh is centred
    // on (4, 0, 0), and applying this position would give (5, 2, 3).
    GameObject* cube = RenderContent::MakeMeshObject("Cube", mesh, material, Vector3f(1, 2, 3));
    auto* renderer = cube->QueryComponent<MeshRenderer>();
    renderer->SetSubsetIndex(0, 1000);
    renderer->SetSortingOrder(-3);
    Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, -10));
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    camera->SetNormalizedViewportRect(CameraRect{0.1f, 0.2f, 0.5f, 0.6f});
    camera->SetDepth(3);
    camera->SetCullingMask(0x5u);
    GameObject* cameraObject = camera->GetGameObject();

    // Local ids run from 1 without gaps because Load counts through them; the renderer, id 7,
    // comes back as loaded[6] and the camera, id 10, as loaded[9].
    const std::vector<SerializedObjectToWrite> objects = {
        {shader, 1}, {material, 2}, {mesh, 3}, {cube, 4}, {cube->GetComponentAt(0), 5}, {cube->GetComponentAt(1), 6},
        {renderer, 7}, {cameraObject, 8}, {cameraObject->GetComponentAt(0), 9}, {camera, 10}};
    ASSERT_EQ(cube->GetComponentAt(1)->GetClassID(), MeshFilter::kClassID);
    std::vector<uint8_t> first;
    ASSERT_TRUE(WriteSerializedFile(path, objects, first));
    ASSERT_TRUE(WriteSerializedFileToDisk(path, objects, path));
    // The originals and the manager that wrote them are gone before the load, so the checks below
    // cannot be met by objects still alive from the set-up.
    DestroyObjectImmediate(cube);
    DestroyObjectImmediate(cameraObject);
    DestroySingleObject(material);
    DestroySingleObject(mesh);
    Renderer::UpdateAllRenderers();
    CleanupPersistentManager();
    InitPersistentManager();

    std::vector<SerializedObjectToWrite> loaded = Load(path, 10, GetParam());
    ASSERT_EQ(loaded.size(), 10u);
    auto* loadedRenderer = dynamic_object_cast<MeshRenderer>(loaded[6].object);
    auto* loadedCamera = dynamic_object_cast<Camera>(loaded[9].object);
    ASSERT_NE(loadedRenderer, nullptr);
    ASSERT_NE(loadedCamera, nullptr);

    EXPECT_EQ(loadedRenderer->GetCachedMesh(), loaded[2].object) << "the filter handed its mesh over";
    EXPECT_EQ(loadedRenderer->GetMaterial(0).Get(), loaded[1].object);
    // The index comes back as stored; clamping happens where it is used, which also lets the
    // second write reproduce it.
    EXPECT_EQ(loadedRenderer->GetSubsetIndices(), (std::vector<uint32_t>{1000}));
    // The order fills the upper 16 bits: -3 is 0x10000 - 3 = 0xfffd, above a layer part of 0.
    EXPECT_EQ(loadedRenderer->GetSortKey(), 0xfffd0000u);
    // Objects of an asset file are assets: their renderers stay out of the scene.
    Renderer::UpdateAllRenderers();
    EXPECT_FALSE(loadedRenderer->IsInScene());
    // As a level load does: the objects leave the file and the game object is activated.
    for (const SerializedObjectToWrite& object : loaded)
        GetPersistentManager()->MakeObjectUnpersistent(object.object->GetInstanceID(), false);
    auto* loadedCube = static_cast<GameObject*>(loaded[3].object);
    // Deactivated first so that Activate is a real change of state, which queues the renderer now
    // that it is no longer persistent.
    loadedCube->Deactivate(kNormalDeactivate);
    loadedCube->Activate();
    EXPECT_FALSE(loadedRenderer->IsInScene()) << "entering waits for the update list";
    Renderer::UpdateAllRenderers();
    EXPECT_TRUE(loadedRenderer->IsInScene());
    // Statically batched (sub-set indices present): placed by the identity, drawing the last sub-mesh.
    EXPECT_EQ(loadedRenderer->GetWorldAABB().GetCenter(), Vector3f(4, 0, 0));

    EXPECT_EQ(loadedCamera->GetClearFlags(), uint32_t(Camera::kSolidColor));
    EXPECT_EQ(loadedCamera->GetBackgroundColor(), ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(loadedCamera->GetNormalizedViewportRect(), (CameraRect{0.1f, 0.2f, 0.5f, 0.6f}));
    EXPECT_EQ(loadedCamera->GetDepth(), 3.0f);
    EXPECT_EQ(loadedCamera->GetCullingMask(), 0x5u);

    std::vector<uint8_t> second;
    ASSERT_TRUE(WriteSerializedFile(path, loaded, second));
    // Comparing whole files also covers fields with no check of their own. The cube is active
    // again by now, so its state matches the first write.
    EXPECT_EQ(first, second);
}

INSTANTIATE_TEST_SUITE_P(MainAndLoadingThread, RendererFileTest, ::testing::Bool());

} // namespace
