// Mesh colliders: shared and own kit meshes, rebuilding on scale, mesh and flag changes, and the mesh going away.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "platform/physics/PhysicsKit.h"
#include "tests/support/CapsuleAxis.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"

namespace {

// Checks how mesh colliders obtain, share, own and give back their kit meshes, and how the other
// collider kinds fit themselves to a mesh's bounds. The fixture notes the number of live kit
// meshes before a test and compares it again after tear-down, so each test here is also a leak
// check. Game objects and meshes come from the two Make helpers, which record them for tear-down.
// A test that destroys a game object itself has to take it out of `made`, while a mesh may be
// destroyed freely because it is recorded by instance ID.
class MeshColliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsurePhysicsModuleStarted();
        // Taken before the test has made any mesh, so whatever gets cooked from here on has to be
        // released again by the end of tear-down.
        meshesBefore = physkit::GetLiveMeshCount();
        // Spans -1 to 1 in x and z at height 0. The two triangles meet along the line x + z = 0,
        // and both wind so that their normal points up, towards the rays cast from above.
        square = MakeMesh({{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}}, {0, 2, 1, 1, 2, 3});
    }
    void TearDown() override {
        // Game objects go first, so the colliders have let go of their meshes before the meshes
        // themselves are destroyed.
        for (GameObject* gameObject : made)
            DestroyTestHierarchy(gameObject);
        // Looked up by ID, since a test may already have destroyed a mesh; a kept pointer would
        // dangle there.
        for (int32_t id : meshes) {
            if (Object* mesh = Object::IDToPointer(id))
                DestroySingleObject(mesh);
        }
        // Every kit mesh went with its shape or its Mesh.
        EXPECT_EQ(physkit::GetLiveMeshCount(), meshesBefore);
    }

    // Empty arrays skip their setter, which lets a test ask for a mesh without vertices, or with
    // vertices but no triangles. The mesh belongs to the fixture.
    Mesh* MakeMesh(const std::vector<Vector3f>& points, const std::vector<uint32_t>& indices) {
        auto* mesh = static_cast<Mesh*>(
            Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        if (!points.empty())
            mesh->SetVertices(points.data(), points.size());
        if (!indices.empty())
            mesh->SetTriangles(indices.data(), indices.size(), 0);
        meshes.push_back(mesh->GetInstanceID());
        return mesh;
    }
    // The mesh is assigned after the component is on its game object, so for an active object the
    // shape is built by SetSharedMesh. Objects are appended to `made`: the first collider of a
    // test sits at made[0], the newest at made.back().
    MeshCollider* MakeCollider(Mesh* mesh, bool active = true) {
        GameObject* gameObject = MakeTestGameObject("mesh", active);
        made.push_back(gameObject);
        auto* collider = AddTestComponent<MeshCollider>(*gameObject);
        collider->SetSharedMesh(mesh);
        return collider;
    }

    int meshesBefore = 0;
    Mesh* square = nullptr;
    std::vector<GameObject*> made;
    std::vector<int32_t> meshes;
};

} // namespace

TEST_F(MeshColliderTest, UnscaledCollidersShareTheMeshsKitMesh) {
    MeshCollider* a = MakeCollider(square);
    MeshCollider* b = MakeCollider(square);
    ASSERT_NE(a->GetShape(), nullptr);
    ASSERT_NE(b->GetShape(), nullptr);
    EXPECT_TRUE(a->UsesSharedKitMesh());
    EXPECT_EQ(a->GetKitMesh(), b->GetKitMesh());
    EXPECT_EQ(a->GetKitMesh(), square->GetTriangleCollisionMesh());
    EXPECT_EQ(a->GetShape()->getType(), physkit::ShapeType::kMesh);

    // Removes one of the two users of the shared kit mesh. The pointer also has to leave `made`,
    // or tear-down would destroy the object twice.
    DestroyTestHierarchy(made[0]);
    made.erase(made.begin());
    ASSERT_NE(b->GetShape(), nullptr);
    physkit::RaycastHit hit;
    // The ray starts at height 3 and goes straight down onto the square, so a hit on b's shape
    // shows that the shared kit mesh outlived a.
    EXPECT_TRUE(GetPhysicsScene()->raycastClosest({0.5f, 3, 0.5f}, {0, -1, 0}, 10, ~0u, hit));
    EXPECT_EQ(hit.shape, b->GetShape());

    // Switching to convex replaces the shape with one of another type, built on the Mesh's
    // separate convex kit mesh, which is shared in the same way.
    b->SetConvex(true);
    ASSERT_NE(b->GetShape(), nullptr);
    EXPECT_EQ(b->GetShape()->getType(), physkit::ShapeType::kConvexMesh);
    EXPECT_EQ(b->GetKitMesh(), square->GetConvexCollisionMesh());
}

TEST_F(MeshColliderTest, AScaledColliderCooksItsOwnKitMeshAndReturnsToTheSharedOne) {
    MeshCollider* collider = MakeCollider(square);
    Transform* transform = collider->GetGameObject()->GetTransform();
    transform->SetLocalScale(Vector3f(2, 2, 2));
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_FALSE(collider->UsesSharedKitMesh());
    const void* own = collider->GetKitMesh();
    // The scale is baked into a separately cooked kit mesh, so the one the Mesh hands out stays
    // unscaled for other colliders.
    EXPECT_NE(own, square->GetTriangleCollisionMesh());
    physkit::RaycastHit hit;
    // The unscaled square ends at 1 and the doubled one at 2, so x = z = 1.5 lies only on the
    // scaled surface.
    EXPECT_TRUE(GetPhysicsScene()->raycastClosest({1.5f, 3, 1.5f}, {0, -1, 0}, 10, ~0u, hit)); // only when scaled

    // Another scale cooks again and releases the previous own mesh (counted by the fixture's tear-down).
    transform->SetLocalScale(Vector3f(3, 1, 3));
    EXPECT_FALSE(collider->UsesSharedKitMesh());
    transform->SetLocalScale(Vector3f(1, 1, 1));
    EXPECT_TRUE(collider->UsesSharedKitMesh());
    EXPECT_EQ(collider->GetKitMesh(), square->GetTriangleCollisionMesh());

    // Destroyed while scaled and without a deactivation first, it still releases its own kit mesh.
    transform->SetLocalScale(Vector3f(2, 2, 2));
    ASSERT_FALSE(collider->UsesSharedKitMesh());
    // Counted while the own kit mesh is alive. A drop of exactly one afterwards means that mesh
    // was released and the shared one, still held by the Mesh, was not.
    const int live = physkit::GetLiveMeshCount();
    DestroyTestHierarchy(made.back());
    made.pop_back();
    EXPECT_EQ(physkit::GetLiveMeshCount(), live - 1);
}

// A mesh that forbids sharing its cooking gives even an unscaled collider a kit mesh of its own, released with it.
TEST_F(MeshColliderTest, AMeshThatForbidsSharingGivesEachColliderItsOwnKitMesh) {
    // Set before the colliders exist, so it already holds when each of them chooses its kit mesh.
    square->SetForbidsSharedCollisionMesh(true);
    MeshCollider* a = MakeCollider(square);
    MeshCollider* b = MakeCollider(square);
    ASSERT_NE(a->GetShape(), nullptr);
    ASSERT_NE(b->GetShape(), nullptr);
    EXPECT_FALSE(a->UsesSharedKitMesh());
    EXPECT_NE(a->GetKitMesh(), b->GetKitMesh());
    const int live = physkit::GetLiveMeshCount();
    DestroyTestHierarchy(made[0]);
    made.erase(made.begin());
    // Only a's kit mesh goes; the ray below then confirms that b still collides with its own.
    EXPECT_EQ(physkit::GetLiveMeshCount(), live - 1);
    physkit::RaycastHit hit;
    EXPECT_TRUE(GetPhysicsScene()->raycastClosest({0.5f, 3, 0.5f}, {0, -1, 0}, 10, ~0u, hit));
}

TEST_F(MeshColliderTest, MeshAssignmentsAndMeshesWithoutTriangles) {
    MeshCollider* collider = MakeCollider(square);
    physkit::Shape* shape = collider->GetShape();
    collider->SetSharedMesh(square); // the mesh it was built from: nothing happens
    // The same shape pointer stands for no rebuild having taken place.
    EXPECT_EQ(collider->GetShape(), shape);

    // On an inactive game object the collider remembers its mesh but builds no shape.
    MeshCollider* asleep = MakeCollider(nullptr, false);
    asleep->SetSharedMesh(square);
    EXPECT_EQ(asleep->GetSharedMesh(), square);
    EXPECT_EQ(asleep->GetShape(), nullptr);

    // Two ways for a mesh to have nothing to cook: no vertices at all, and three vertices that no
    // triangle uses.
    const struct {
        const char* name;
        std::vector<Vector3f> points;
        std::vector<uint32_t> indices;
    } empty[] = {{"no vertices", {}, {}}, {"no triangles", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {}}};
    for (const auto& row : empty) {
        MeshCollider* none = MakeCollider(MakeMesh(row.points, row.indices));
        EXPECT_EQ(none->GetShape(), nullptr) << row.name;
    }
}

TEST_F(MeshColliderTest, DestroyingTheMeshRemovesTheShape) {
    MeshCollider* collider = MakeCollider(square);
    MeshCollider* scaled = MakeCollider(square);
    // Scaled so that the test covers both cases: a shape on the shared kit mesh and one on a kit
    // mesh of the collider's own.
    scaled->GetGameObject()->GetTransform()->SetLocalScale(Vector3f(2, 2, 2));
    ASSERT_NE(collider->GetShape(), nullptr);
    ASSERT_NE(scaled->GetShape(), nullptr);
    // The colliders outlive their mesh. Both have to drop their shapes, and the reference then
    // reads as null; tear-down later finds no object under this ID and skips it.
    DestroySingleObject(square);
    EXPECT_EQ(collider->GetShape(), nullptr);
    EXPECT_EQ(scaled->GetShape(), nullptr);
    EXPECT_EQ(collider->GetSharedMesh(), nullptr);
}

TEST_F(MeshColliderTest, EditedMeshesCookAgainForTheNextShape) {
    MeshCollider* collider = MakeCollider(square);
    const void* before = collider->GetKitMesh();
    // The same square lifted from height 0 to 1. The triangles stay as they were, so the height of
    // a ray hit tells the old kit mesh from the new one.
    const Vector3f raised[4] = {{-1, 1, -1}, {1, 1, -1}, {-1, 1, 1}, {1, 1, 1}};
    square->SetVertices(raised, 4);
    // The shape in place still stands on the old kit mesh; a rebuild takes the new one.
    collider->SetConvex(false);
    EXPECT_NE(collider->GetKitMesh(), before);
    physkit::RaycastHit hit;
    ASSERT_TRUE(GetPhysicsScene()->raycastClosest({0.5f, 3, 0.5f}, {0, -1, 0}, 10, ~0u, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
}

TEST_F(MeshColliderTest, ANewColliderTakesTheMeshItsGameObjectDraws) {
    GameObject* gameObject = MakeTestGameObject("drawn");
    made.push_back(gameObject);
    auto* filter = AddTestComponent<MeshFilter>(*gameObject);
    // The filter needs its mesh before Reset runs, because Reset takes the collider's mesh from
    // there.
    filter->SetSharedMesh(square);
    auto* collider = AddTestComponent<MeshCollider>(*gameObject);
    collider->Reset();
    EXPECT_EQ(collider->GetSharedMesh(), square);
    EXPECT_NE(collider->GetShape(), nullptr);
}

// Added to a game object, box, sphere, capsule and wheel colliders fit themselves to its mesh's bounds (the capsule keeps
// its axis); without anything to fit to they take their defaults again.
TEST_F(MeshColliderTest, BoxSphereAndCapsuleCollidersFitThemselvesToTheMeshBounds) {
    // The bounds run from (-1, 0, -2) to (3, 4, 2): centre (1, 2, 0), size (4, 4, 4), extents (2,
    // 2, 2). The expected values below all follow from these.
    Mesh* mesh = MakeMesh({{-1, 0, -2}, {3, 4, 2}, {3, 0, -2}}, {0, 1, 2});
    GameObject* fitted = MakeTestGameObject("fitted");
    made.push_back(fitted);
    AddTestComponent<MeshFilter>(*fitted)->SetSharedMesh(mesh);
    auto* box = AddTestComponent<BoxCollider>(*fitted);
    box->ResetToFit();
    EXPECT_EQ(box->GetSize(), Vector3f(4, 4, 4));
    EXPECT_EQ(box->GetCenter(), Vector3f(1, 2, 0));
    auto* capsule = AddTestComponent<CapsuleCollider>(*fitted);
    // Puts the capsule on axis 2 before fitting, so the check further down can tell that the fit
    // left the axis alone.
    ASSERT_TRUE(LoadCapsuleDirection(*capsule, 2));
    capsule->ResetToFit();
    EXPECT_EQ(capsule->GetRadius(), 2.0f);
    // The height is the full size along the axis, 4, while the radius is an extent, 2.
    EXPECT_EQ(capsule->GetHeight(), 4.0f);
    EXPECT_EQ(capsule->GetCenter(), Vector3f(1, 2, 0));
    EXPECT_EQ(capsule->GetDirection(), 2);
    auto* probe = AddTestComponent<RaycastCollider>(*fitted);
    probe->ResetToFit();
    EXPECT_EQ(probe->GetLength(), 2.0f); // the Y extent
    EXPECT_EQ(probe->GetCenter(), Vector3f(1, 2, 0));
    auto* sphere = AddTestComponent<SphereCollider>(*fitted);
    sphere->ResetToFit();
    EXPECT_EQ(sphere->GetRadius(), 2.0f); // the largest of the extents (2, 2, 2)
    EXPECT_EQ(sphere->GetCenter(), Vector3f(1, 2, 0));
    // The wheel fits its radius and travel to the Y extent, takes the fitted curves and keeps spring and mass.
    LogCapture noBody; // a wheel without a rigid body says so
    auto* wheel = AddTestComponent<WheelCollider>(*fitted);
    // Spring and mass get values of their own first; otherwise keeping them could not be told from
    // resetting them.
    wheel->SetSuspensionSpring(JointSpring{5, 1, 0});
    wheel->SetMass(3);
    wheel->ResetToFit();
    EXPECT_EQ(wheel->GetRadius(), 2.0f);
    EXPECT_FLOAT_EQ(wheel->GetSuspensionDistance(), 0.2f);
    EXPECT_EQ(wheel->GetCenter(), Vector3f(1, 2, 0));
    EXPECT_EQ(wheel->GetForwardFriction().extremumValue, 20000.0f);
    EXPECT_EQ(wheel->GetSidewaysFriction().stiffnessFactor, 1.0f);
    EXPECT_EQ(wheel->GetSuspensionSpring().spring, 5.0f);
    EXPECT_EQ(wheel->GetMass(), 3.0f);

    // Through a renderer the bounds come back into the object's own space, whatever its scale.
    for (const Vector3f scale : {Vector3f(2, 2, 2), Vector3f(1, 3, 0.5f)}) {
        GameObject* drawn = MakeTestGameObject("drawn");
        made.push_back(drawn);
        // For (1, 3, 0.5) the drawn bounds are 4 x 12 x 2 in the world. Brought back into the
        // object's space they have to be 4 x 4 x 4 again, within a small tolerance for the
        // rounding on the way.
        drawn->GetTransform()->SetLocalScale(scale);
        AddTestComponent<MeshFilter>(*drawn)->SetSharedMesh(mesh);
        AddTestComponent<MeshRenderer>(*drawn);
        auto* drawnBox = AddTestComponent<BoxCollider>(*drawn);
        drawnBox->ResetToFit();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(drawnBox->GetSize()[axis], 4.0f, 1e-4f) << scale.x << " " << scale.y;
            EXPECT_NEAR(drawnBox->GetCenter()[axis], Vector3f(1, 2, 0)[axis], 1e-4f) << scale.x << " " << scale.y;
        }
    }

    // No mesh filter or renderer here, so there is nothing to fit to. Each collider is first moved
    // off its defaults to make the return to them visible.
    GameObject* bare = MakeTestGameObject("bare");
    made.push_back(bare);
    auto* plainBox = AddTestComponent<BoxCollider>(*bare);
    plainBox->SetSize(Vector3f(5, 5, 5));
    plainBox->SetCenter(Vector3f(1, 1, 1));
    plainBox->ResetToFit();
    EXPECT_EQ(plainBox->GetSize(), Vector3f(1, 1, 1));
    EXPECT_EQ(plainBox->GetCenter(), Vector3f(0, 0, 0));
    auto* plainCapsule = AddTestComponent<CapsuleCollider>(*bare);
    plainCapsule->SetRadius(3);
    plainCapsule->SetHeight(7);
    plainCapsule->ResetToFit();
    EXPECT_EQ(plainCapsule->GetRadius(), 0.5f);
    EXPECT_EQ(plainCapsule->GetHeight(), 1.0f);
    auto* plainSphere = AddTestComponent<SphereCollider>(*bare);
    plainSphere->SetRadius(3);
    plainSphere->SetCenter(Vector3f(1, 1, 1));
    plainSphere->ResetToFit();
    EXPECT_EQ(plainSphere->GetRadius(), 0.5f);
    EXPECT_EQ(plainSphere->GetCenter(), Vector3f(0, 0, 0));
}

// Every hit of RaycastAll carries the same record as the closest hit, face index included: the second triangle of
// the square lies where x + z > 0.
TEST_F(MeshColliderTest, RaycastAllReportsTheFaceIndexLikeTheClosestHit) {
    MakeCollider(square);
    PhysicsManager* manager = GetPhysicsManagerPtr();
    ASSERT_NE(manager, nullptr);
    PhysicsManager::RaycastHit closest;
    ASSERT_TRUE(manager->RaycastClosest(Vector3f(0.5f, 3, 0.5f), Vector3f(0, -1, 0), 10, ~0u, closest));
    // Here x + z is 1, so the ray meets the second triangle, index 1. A face index left at zero
    // would fail.
    EXPECT_EQ(closest.faceIndex, 1);
    const std::vector<PhysicsManager::RaycastHit> all =
        manager->RaycastAll(Vector3f(0.5f, 3, 0.5f), Vector3f(0, -1, 0), 10, ~0u);
    // One collider in the ray's path gives exactly one hit, which can then be compared field by
    // field with the closest one.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].faceIndex, closest.faceIndex);
    EXPECT_EQ(all[0].u, closest.u);
    EXPECT_EQ(all[0].v, closest.v);
}
