// A scene with an interactive cloth pinned to a box collider and a skinned cloth on its renderer, written to a
// serialized file and read back: every stored field and the attachment's collider come back, the loaded cloths make
// their kit cloths when their game objects become active, and writing what was read gives the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/files/PathNames.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/SkinnedCloth.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializationSetup.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "platform/physics/PhysicsKit.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestComponents.h"

namespace {

// Writes a mesh, a pinned cloth and a skinned cloth to a file, destroys them, reads them back
// through a new persistent manager and writes the result again. The local ids tie the steps
// together: they are handed out while the object list is filled, and the reading loop asks for the
// same numbers in the same order. So the loaded list lines up with the written one, and the two
// byte buffers can be compared. Activation comes last, after the objects have left the file, and
// the kit cloths are checked after it. The fixture holds the temporary folder and the instance ids
// that its teardown destroys.
Mesh* MakeStrip() {
    const Vector3f points[6] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 0, 2}, {1, 0, 2}};
    const Vector3f normals[6] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    // Vertices lie two to a row, so index = 2 * z + x. The order 0, 2, 1 goes along z first and
    // then x; (0, 0, 1) x (1, 0, 0) is +y, which agrees with the normals.
    const uint32_t indices[12] = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5};
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    mesh->SetVertices(points, 6);
    mesh->SetNormals(normals, 6);
    mesh->SetTriangles(indices, 12, 0);
    return mesh;
}

class ClothSceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsurePhysicsModuleStarted();
        InitializeEngineSerialization();
        SetBaseDirectory(m_Folder.Path());
        InitPersistentManager();
    }
    // Game objects go first. The second pass looks the ids up again and destroys what is still
    // there, such as the mesh; an id whose object went with its game object gives null and is
    // skipped. The manager and the base directory go last.
    void TearDown() override {
        for (int32_t id : m_Loaded)
            if (auto* gameObject = dynamic_object_cast<GameObject>(Object::IDToPointer(id)))
                DestroyObjectImmediate(gameObject);
        for (int32_t id : m_Loaded)
            if (Object* object = Object::IDToPointer(id))
                DestroySingleObject(object);
        CleanupPersistentManager();
        ClearBaseDirectory();
    }
    TempDirectory m_Folder;
    // Instance ids, not pointers: destroying one entry may destroy others in the list, and a stale
    // pointer could not be tested for that.
    std::vector<int32_t> m_Loaded;
};

TEST_F(ClothSceneFileTest, ASceneWithClothRoundTrips) {
    const std::string path = "cloth.level";
    Mesh* mesh = MakeStrip();
    GameObject* pinObject = MakeTestGameObject("pin");
    auto* pin = AddTestComponent<BoxCollider>(*pinObject);
    // Centred on the origin the box spans x from -0.6 to 0.6 and z from -0.05 to 0.05, so of the
    // strip's six vertices it holds vertex 0 but not vertex 1 at x = 1. The attached vertex count
    // checked at the end rests on this overlap.
    pin->SetSize(Vector3f(1.2f, 0.1f, 0.1f));
    GameObject* clothObject = MakeTestGameObject("cloth");
    auto* cloth = AddTestComponent<InteractiveCloth>(*clothObject);
    cloth->SetMesh(mesh);
    // No two of the scalars set below are equal, so two fields swapped in the file would fail the
    // comparisons.
    cloth->SetFriction(0.25f);
    cloth->SetDensity(3);
    cloth->SetTearFactor(0.5f);
    cloth->SetPressure(1.5f);
    cloth->SetCollisionResponse(0.4f);
    cloth->SetAttachmentTearFactor(2);
    cloth->SetAttachmentResponse(0.6f);
    cloth->SetBendingStiffness(0.3f);
    cloth->SetThickness(0.05f);
    cloth->SetExternalAcceleration(Vector3f(1, 2, 3));
    // Both records name the same collider but have opposite switches, so each record has to keep
    // its own.
    cloth->GetAttachedColliders() = {ClothAttachment{pin, true, true}, ClothAttachment{pin, false, false}};
    GameObject* character = MakeTestGameObject("character");
    auto* renderer = AddTestComponent<SkinnedMeshRenderer>(*character);
    renderer->SetMesh(mesh);
    auto* skinned = AddTestComponent<Tavro::SkinnedCloth>(*character);
    skinned->SetWorldAccelerationScale(0.75f);
    // Nothing here resizes the array, so it must already have at least three entries. The loaded
    // one is expected to have 6, one for each strip vertex.
    skinned->GetCoefficients()[2] = {0.2f, 0.1f, 0.3f, 0.4f};

    std::vector<SerializedObjectToWrite> objects = {{mesh, 1}};
    for (GameObject* gameObject : {pinObject, clothObject, character}) {
        // size() + 1 is taken before the push: the mesh has 1, the pin object gets 2 and its
        // components follow from 3.
        objects.push_back({gameObject, int32_t(objects.size() + 1)});
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            objects.push_back({gameObject->GetComponentAt(i), int32_t(objects.size() + 1)});
    }
    std::vector<uint8_t> first;
    ASSERT_TRUE(WriteSerializedFile(path, objects, first));
    ASSERT_TRUE(WriteSerializedFileToDisk(path, objects, path));
    const int count = int(objects.size());
    // The cloth goes before the box it is attached to, and the mesh after both of its users. From
    // here on the pointers in the object list dangle; just the count taken above is still used.
    for (GameObject* gameObject : {character, clothObject, pinObject})
        DestroyTestHierarchy(gameObject);
    DestroySingleObject(mesh);
    CleanupPersistentManager();
    InitPersistentManager();

    PersistentManager& manager = *GetPersistentManager();
    std::vector<SerializedObjectToWrite> loaded;
    for (int32_t localID = 1; localID <= count; ++localID) {
        const int32_t id = manager.InstanceIDFromPathAndLocalID(path, localID);
        Object* object = manager.ReadAndActivateObject(id);
        ASSERT_NE(object, nullptr) << localID;
        loaded.push_back({object, localID});
        // Recorded inside the loop, so that a failing ASSERT, which leaves the test at once, still
        // lets the teardown destroy what was read so far.
        m_Loaded.push_back(id);
    }
    InteractiveCloth* loadedCloth = nullptr;
    Tavro::SkinnedCloth* loadedSkinned = nullptr;
    BoxCollider* loadedPin = nullptr;
    for (const SerializedObjectToWrite& entry : loaded) {
        loadedCloth = loadedCloth ? loadedCloth : dynamic_object_cast<InteractiveCloth>(entry.object);
        loadedSkinned = loadedSkinned ? loadedSkinned : dynamic_object_cast<Tavro::SkinnedCloth>(entry.object);
        loadedPin = loadedPin ? loadedPin : dynamic_object_cast<BoxCollider>(entry.object);
    }
    ASSERT_NE(loadedCloth, nullptr);
    ASSERT_NE(loadedSkinned, nullptr);
    ASSERT_NE(loadedPin, nullptr);
    EXPECT_EQ(loadedCloth->GetMesh().GetInstanceID(), loaded[0].object->GetInstanceID());
    EXPECT_FLOAT_EQ(loadedCloth->GetFriction(), 0.25f);
    EXPECT_FLOAT_EQ(loadedCloth->GetDensity(), 3);
    EXPECT_FLOAT_EQ(loadedCloth->GetTearFactor(), 0.5f);
    EXPECT_FLOAT_EQ(loadedCloth->GetPressure(), 1.5f);
    EXPECT_FLOAT_EQ(loadedCloth->GetCollisionResponse(), 0.4f);
    EXPECT_FLOAT_EQ(loadedCloth->GetAttachmentTearFactor(), 2);
    EXPECT_FLOAT_EQ(loadedCloth->GetAttachmentResponse(), 0.6f);
    EXPECT_FLOAT_EQ(loadedCloth->GetBendingStiffness(), 0.3f);
    EXPECT_FLOAT_EQ(loadedCloth->GetThickness(), 0.05f);
    EXPECT_EQ(loadedCloth->GetExternalAcceleration(), Vector3f(1, 2, 3));
    ASSERT_EQ(loadedCloth->GetAttachedColliders().size(), 2u);
    EXPECT_EQ(loadedCloth->GetAttachedColliders()[0].m_Collider.GetInstanceID(), loadedPin->GetInstanceID());
    EXPECT_TRUE(loadedCloth->GetAttachedColliders()[0].m_TwoWayInteraction);
    EXPECT_TRUE(loadedCloth->GetAttachedColliders()[0].m_Tearable);
    EXPECT_FALSE(loadedCloth->GetAttachedColliders()[1].m_Tearable);
    EXPECT_FLOAT_EQ(loadedSkinned->GetWorldAccelerationScale(), 0.75f);
    ASSERT_EQ(loadedSkinned->GetCoefficients().size(), 6u);
    EXPECT_FLOAT_EQ(loadedSkinned->GetCoefficients()[2].collisionSphereDistance, 0.4f);

    std::vector<uint8_t> second;
    ASSERT_TRUE(WriteSerializedFile(path, loaded, second));
    // Comparable because the loaded list repeats the order and the local ids of the written one.
    EXPECT_EQ(first, second);

    // As a level load does: the objects leave the file and their game objects become active; each cloth makes its
    // kit cloth, the interactive one pinned to the loaded box, the skinned one linked to its renderer.
    for (const SerializedObjectToWrite& entry : loaded)
        manager.MakeObjectUnpersistent(entry.object->GetInstanceID(), false);
    // A second loop, so that every object has left the file before the first cloth is made.
    for (const SerializedObjectToWrite& entry : loaded)
        if (auto* gameObject = dynamic_object_cast<GameObject>(entry.object)) {
            // Deactivating first makes the following Activate a real change of state, even for an
            // object that is already active.
            gameObject->Deactivate(kNormalDeactivate);
            gameObject->Activate();
        }
    ASSERT_NE(loadedCloth->GetKitCloth(), nullptr);
    EXPECT_GT(loadedCloth->GetKitCloth()->getAttachedVertexCount(), 0);
    ASSERT_NE(loadedSkinned->GetKitCloth(), nullptr);
    EXPECT_EQ(loadedSkinned->GetGameObject()->QueryComponent<SkinnedMeshRenderer>()->GetCloth(), loadedSkinned);
}

} // namespace
