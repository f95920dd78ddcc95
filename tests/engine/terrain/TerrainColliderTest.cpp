// The terrain collider in a real physics scene: bodies land on the height field at the terrain's height, the shape
// follows the terrain's position but not its rotation, tree capsules appear while the world plays, and the shapes go
// with the terrain data.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/hooks/IPhysics.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/script/InternalCalls.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainModule.h"
#include "platform/physics/PhysicsKit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/terrain/TerrainFixtures.h"

namespace {

// The physics class list records the terrain collider and the physics bindings its data setter, with no terrain
// class registered yet (a suite of its own: nothing here has started the terrain module).
TEST(TerrainColliderRegistrationTest, ThePhysicsModuleRegistersTheTerrainColliderAndItsScriptCall) {
    EnsurePhysicsModuleStarted();
    ASSERT_EQ(Object::ClassIDToRTTI(TerrainData::kClassID), nullptr) << "the terrain module started already";
    EXPECT_NE(Object::ClassIDToRTTI(TerrainCollider::kClassID), nullptr);
    EXPECT_EQ(Object::GetSuperClassID(TerrainCollider::kClassID), 56);
    EXPECT_NE(ResolveInternalCall("TavroEngine.TerrainCollider::set_terrainData"), nullptr);
}

class TerrainColliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTerrainModuleStarted();
        terrain_fixtures::InstallTreePrototypeStandIn();
        scene = GetPhysicsScene();
        ASSERT_NE(scene, nullptr);
        actorsBefore = scene->getActorCount();
        // A slope: sample (x, z) = 1000 x, scale.y 32766 so one sample unit is one world unit; spacing 2 along x,
        // 1 along z. Height at world x: 500 x.
        data = terrain_fixtures::MakeTerrainData("ground", 1, Vector3f(2, 32766, 1),
                                                 [](int x, int) { return int16_t(1000 * x); });
    }
    void TearDown() override {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyObjectImmediate(*it);
        if (data != nullptr)
            DestroyObjectImmediate(data);
        GameObject::SetWorldPlaying(true);
        EXPECT_EQ(scene->getActorCount(), actorsBefore);
    }
    TerrainCollider* Collider(const Vector3f& position) {
        GameObject* gameObject = terrain_fixtures::MakeGameObject("terrain", true);
        gameObject->GetTransform()->SetPosition(position);
        objects.push_back(gameObject);
        auto* collider = static_cast<TerrainCollider*>(
            Object::Produce(TerrainCollider::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        collider->Reset();
        gameObject->AttachComponent(*collider);
        collider->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        collider->SetTerrainData(PPtr<TerrainData>(data));
        return collider;
    }
    // A tree prefab whose capsule has radius 0.5, height 2 and centre (1, 1, 0).
    GameObject* CapsulePrefab(const char* name, int layer) {
        GameObject* prefab = terrain_fixtures::MakeGameObject(name);
        objects.push_back(prefab);
        prefab->SetLayer(layer);
        auto* capsule = static_cast<CapsuleCollider*>(
            Object::Produce(CapsuleCollider::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        capsule->Reset();
        prefab->AttachComponent(*capsule);
        capsule->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        capsule->SetRadius(0.5f);
        capsule->SetHeight(2);
        capsule->SetCenter(Vector3f(1, 1, 0));
        return prefab;
    }
    float GroundAt(float x, float z) {
        physkit::RaycastHit hit;
        if (!scene->raycastClosest({x, 5000, z}, {0, -1, 0}, 10000, ~0u, hit))
            return -12345;
        return hit.point.y;
    }

    physkit::Scene* scene = nullptr;
    int actorsBefore = 0;
    TerrainData* data = nullptr;
    std::vector<Object*> objects;
};

TEST_F(TerrainColliderTest, TheHeightFieldLiesWhereTheTerrainIs) {
    TerrainCollider* collider = Collider(Vector3f(100, 10, -50));
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(collider->GetShape()->getType(), physkit::ShapeType::kHeightField);
    EXPECT_FLOAT_EQ(collider->GetInverseSize().x, 1.0f / 64.0f);
    // World x 100 + 2i is sample row i: height 1000 i; between samples the slope is linear.
    EXPECT_NEAR(GroundAt(100 + 2 * 3, -50 + 7), 10 + 3000, 0.05f);
    EXPECT_NEAR(GroundAt(100 + 5, -50 + 16.5f), 10 + 2500, 0.05f);
    EXPECT_EQ(GroundAt(99, -40), -12345); // off the terrain

    // Moving the terrain moves the shape; a rotation is ignored.
    Transform* transform = collider->GetGameObject()->GetTransform();
    transform->SetPosition(Vector3f(0, 0, 0));
    transform->SetRotation(Quaternionf(0, 0.38268343f, 0, 0.92387953f));
    EXPECT_NEAR(GroundAt(2 * 3, 7), 3000, 0.05f);
    const physkit::Pose pose = collider->GetShape()->getGlobalPose();
    EXPECT_FLOAT_EQ(pose.q.w, 1);
}

// Terrain reaches the kit's height fields through the physics module's interface: without the module it makes
// none; with it the field is made on first use and released with the data.
TEST_F(TerrainColliderTest, HeightFieldsAreMadeThroughThePhysicsInterface) {
    IPhysics* module = GetIPhysics();
    ASSERT_NE(module, nullptr);
    const int fieldsBefore = physkit::getHeightFieldCount();
    SetIPhysics(nullptr);
    TerrainData* other =
        terrain_fixtures::MakeTerrainData("other", 1, Vector3f(2, 32766, 1), [](int, int) { return int16_t(0); });
    EXPECT_EQ(other->GetHeightmap().GetPhysicsHeightField(), nullptr);
    SetIPhysics(module);
    EXPECT_EQ(physkit::getHeightFieldCount(), fieldsBefore);
    EXPECT_NE(other->GetHeightmap().GetPhysicsHeightField(), nullptr);
    EXPECT_EQ(physkit::getHeightFieldCount(), fieldsBefore + 1);
    DestroyObjectImmediate(other);
    EXPECT_EQ(physkit::getHeightFieldCount(), fieldsBefore);
}

TEST_F(TerrainColliderTest, ShapesFollowTheDataAndOnlyTheDestructionAnnouncementDropsThem) {
    TerrainCollider* collider = Collider(Vector3f(0, 0, 0));
    physkit::Shape* shape = collider->GetShape();
    ASSERT_NE(shape, nullptr);
    collider->SetTerrainData(PPtr<TerrainData>(data)); // the same data: nothing happens
    EXPECT_EQ(collider->GetShape(), shape);

    for (int32_t flags : {int32_t(kTerrainWillBeDestroyed | kTerrainHeightmap), int32_t(kTerrainFlushEverythingImmediately)}) {
        MessageArgument argument = MessageArgument::FromInt(flags);
        collider->GetGameObject()->SendMessageAny(kOnTerrainChanged, argument);
        EXPECT_NE(collider->GetShape(), nullptr) << flags;
    }
    MessageArgument destroyed = MessageArgument::FromInt(kTerrainWillBeDestroyed);
    collider->GetGameObject()->SendMessageAny(kOnTerrainChanged, destroyed);
    EXPECT_EQ(collider->GetShape(), nullptr);

    // A refreshed height map makes the listed colliders' shapes anew.
    collider->SetTerrainData(PPtr<TerrainData>());
    collider->SetTerrainData(PPtr<TerrainData>(data));
    ASSERT_NE(collider->GetShape(), nullptr);
    data->GetHeightmap().UpdatePhysics();
    EXPECT_NE(collider->GetShape(), nullptr);
    EXPECT_NEAR(GroundAt(4, 4), 2000, 0.05f);

    // Destroying the data removes the shape even without a terrain telling the collider.
    DestroyObjectImmediate(data);
    data = nullptr;
    EXPECT_EQ(collider->GetShape(), nullptr);
    EXPECT_EQ(scene->getActorCount(), actorsBefore);
}

TEST_F(TerrainColliderTest, TreesGetCapsulesOnlyWhileTheWorldPlays) {
    GameObject* prefab = CapsulePrefab("Pine", 4);
    TreeDatabase& trees = data->GetTreeDatabase();
    trees.GetTreePrototypes().resize(2);
    trees.GetTreePrototypes()[0].prefab = PPtr<GameObject>(prefab);
    TreeInstance tree;
    tree.position = Vector3f(0.5f, 0.25f, 0.5f);
    tree.widthScale = -2;
    tree.heightScale = 0.5f;
    tree.index = 0;
    TreeInstance bare = tree;
    bare.index = 1; // its prototype has no prefab: no capsule
    trees.GetInstances() = {tree, bare};

    GameObject::SetWorldPlaying(false);
    TerrainCollider* still = Collider(Vector3f(0, 0, 0));
    EXPECT_NE(still->GetShape(), nullptr);
    EXPECT_TRUE(still->GetTreeShapes().empty());

    GameObject::SetWorldPlaying(true);
    TerrainCollider* collider = Collider(Vector3f(10, 0, 0));
    ASSERT_EQ(collider->GetTreeShapes().size(), 1u);
    const physkit::Shape& shape = *collider->GetTreeShapes()[0];
    // |w| r = 1; max(1e-5, |2 x 0.5| - 2) stays at the smallest height.
    EXPECT_EQ(shape.desc().flags, physkit::kTerrainShapeDefaultFlags);
    EXPECT_EQ(collider->GetShape()->desc().flags, physkit::kTerrainShapeDefaultFlags);
    EXPECT_FLOAT_EQ(shape.desc().radius, 1.0f);
    EXPECT_FLOAT_EQ(shape.desc().height, 0.00001f);
    EXPECT_EQ(shape.getGroup(), 4);
    // Size 64 x 32766 x 32: x = 0.5 x 64 + 10 + 1 x (-2); the centre uses the signed width scale.
    const physkit::Pose pose = shape.getGlobalPose();
    EXPECT_FLOAT_EQ(pose.p.x, 32 + 10 - 2);
    EXPECT_FLOAT_EQ(pose.p.y, 0.25f * 32766 + 0.5f);
    EXPECT_FLOAT_EQ(pose.p.z, 16);

    // A material set on the collider is reported and reaches the live shape; the remade shapes have material 0, the
    // capsules too.
    auto* material = static_cast<PhysicMaterial*>(
        Object::Produce(PhysicMaterial::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    objects.push_back(material);
    ASSERT_NE(material->GetMaterialIndex(), 0);
    {
        LogCapture log;
        collider->SetMaterial(material);
        EXPECT_TRUE(log.Contains("Setting the Material property is not supported for Colliders of type "
                                 "TerrainCollider."));
    }
    EXPECT_EQ(collider->GetShape()->getMaterial(), material->GetMaterialIndex());
    collider->RecreateShape();
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(collider->GetShape()->getMaterial(), 0);
    ASSERT_EQ(collider->GetTreeShapes().size(), 1u);
    EXPECT_EQ(collider->GetTreeShapes()[0]->getMaterial(), 0);

    collider->Cleanup();
    EXPECT_TRUE(collider->GetTreeShapes().empty());
}

// Terrain data and tree prefabs stored in files not loaded yet are read through their references: the collider
// gets its height field, joins the height map's list (so a refresh remakes it) and gives the tree its capsule.
TEST_F(TerrainColliderTest, DataAndTreePrefabsNotLoadedYetAreReadFromTheirFiles) {
    const int32_t unreadData = 0x3fffff10, unreadPrefab = 0x3fffff11; // positive: IDs of objects in files
    ASSERT_EQ(Object::IDToPointer(unreadData), nullptr);
    ASSERT_EQ(Object::IDToPointer(unreadPrefab), nullptr);
    GameObject* prefab = CapsulePrefab("Unread pine", 4);
    TreeDatabase& trees = data->GetTreeDatabase();
    trees.GetTreePrototypes().resize(1);
    trees.GetTreePrototypes()[0].prefab = PPtr<GameObject>::FromInstanceID(unreadPrefab);
    TreeInstance tree;
    tree.position = Vector3f(0.5f, 0, 0.5f);
    tree.index = 0;
    trees.GetInstances() = {tree};

    terrain_fixtures::UnloadedFile file({{unreadData, data}, {unreadPrefab, prefab}});
    TerrainCollider* collider = Collider(Vector3f(0, 0, 0));
    collider->SetTerrainData(PPtr<TerrainData>());
    ASSERT_EQ(collider->GetShape(), nullptr);
    collider->SetTerrainData(PPtr<TerrainData>::FromInstanceID(unreadData));
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_NEAR(GroundAt(4, 4), 2000, 0.05f);
    ASSERT_EQ(collider->GetTreeShapes().size(), 1u);
    EXPECT_EQ(collider->GetTreeShapes()[0]->getGroup(), 4);

    // Listed with the height map, so a refresh of its physics data makes the shape anew.
    EXPECT_FALSE(data->GetHeightmap().GetColliders().empty());
    data->GetHeightmap().UpdatePhysics();
    EXPECT_NE(collider->GetShape(), nullptr);
}

TEST_F(TerrainColliderTest, NoDataOrAnUnusableGridMakesNoShape) {
    TerrainCollider* collider = Collider(Vector3f(0, 0, 0));
    collider->SetTerrainData(PPtr<TerrainData>());
    EXPECT_EQ(collider->GetShape(), nullptr);
    collider->SetTerrainData(PPtr<TerrainData>::FromInstanceID(424242));
    EXPECT_EQ(collider->GetShape(), nullptr);
}

TEST_F(TerrainColliderTest, TheStoredFormHoldsTheFlagsTheDataAndTheTreeOption) {
    TerrainCollider* collider = Collider(Vector3f(0, 0, 0));
    collider->SetCreateTreeColliders(false);
    DynamicArray<uint8_t> buffer(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectToBuffer(*collider, buffer, 0));
    // Game object (8), trigger and enabled flags padded to 4, the data reference (8), the tree option.
    EXPECT_EQ(buffer.size(), 21u);
    auto* copy = static_cast<TerrainCollider*>(
        Object::Produce(TerrainCollider::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    objects.push_back(copy);
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));
    EXPECT_EQ(copy->GetTerrainData().GetInstanceID(), data->GetInstanceID());
    EXPECT_FALSE(copy->GetCreateTreeColliders());
    EXPECT_TRUE(copy->GetEnabled());
}

} // namespace
