// Skinned cloth over the kit: its coefficient records and their fade, the acceleration from the character's motion,
// the cloth frame stepping it in a cloth scene from the skinned pose handed over by the renderer and writing the
// result back into the renderer's buffer, the renderer link, and the stored form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/SkinnedCloth.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/TimeManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "platform/physics/PhysicsKit.h"
#include "tests/support/GlesPictureTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"

namespace {

double gNow = 0;
double TestClock() {
    return gNow;
}

// An n x n sheet lying in the XZ plane (1 wide, its first row at z = 0), normals +y; the first row's two corners are
// doubled (same place), so the simulated particles are fewer than the mesh's vertices.
Mesh* MakeSheet(int n, bool skinned = false) {
    std::vector<Vector3f> points, normals;
    std::vector<uint32_t> indices;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            points.push_back(Vector3f(float(x) / float(n - 1) - 0.5f, 0, float(y) / float(n - 1)));
            normals.push_back(Vector3f(0, 1, 0));
        }
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x) {
            const uint32_t a = uint32_t(y * n + x), b = a + 1, c = a + uint32_t(n), d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    points.push_back(points[0]);
    normals.push_back(normals[0]);
    points.push_back(points[size_t(n - 1)]);
    normals.push_back(normals[size_t(n - 1)]);
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    if (skinned) {
        // One bone, the renderer's own transform, moving every vertex with it.
        mesh->Reset();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        mesh->GetSkin().resize(points.size());
        for (BoneInfluence& influence : mesh->GetSkin()) {
            influence.weight[0] = 1;
            influence.boneIndex[0] = 0;
        }
        mesh->GetBindPoses().resize(1);
    }
    mesh->SetVertices(points.data(), points.size());
    mesh->SetNormals(normals.data(), normals.size());
    mesh->SetTriangles(indices.data(), indices.size(), 0);
    return mesh;
}

// The renderer's skinned copy as the skinned mesh renderer keeps it: position and normal interleaved.
struct SkinnedVertex {
    Vector3f position, normal;
};

// A time manager on a clock the test moves.
struct TestTime {
    TimeManager* time = nullptr;
    void Start() {
        gNow = 10;
        SetRealClockFunction(&TestClock);
        ASSERT_EQ(GetManagerPtrFromContext(kTimeManagerSlot), nullptr);
        time = static_cast<TimeManager*>(
            Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        time->Reset();
        time->AwakeFromLoad(kDefaultAwakeFromLoad);
        time->SetFixedDeltaTime(0.02f);
        time->SetMaximumAllowedTimestep(1.0f);
        SetManagerPtrInContext(kTimeManagerSlot, time);
        // The first frame after a reset and the nominal one after it: from here on a frame takes the clock's time.
        time->AdvanceFrame();
        time->AdvanceFrame();
    }
    void Stop() {
        SetManagerPtrInContext(kTimeManagerSlot, nullptr);
        DestroySingleObject(time);
        SetRealClockFunction(nullptr);
    }
    // Moves the clock on by one frame of `dt`.
    void Frame(float dt) {
        gNow += dt;
        time->AdvanceFrame();
    }
};

class SkinnedClothTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsurePhysicsModuleStarted();
        clock.Start();
    }
    void TearDown() override {
        for (GameObject* gameObject : made)
            DestroyTestHierarchy(gameObject);
        for (Mesh* mesh : meshes)
            DestroySingleObject(mesh);
        clock.Stop();
    }
    void Frame(float dt) { clock.Frame(dt); }
    Tavro::SkinnedCloth* MakeCloth(Mesh* mesh, bool withRenderer = true) {
        GameObject* gameObject = MakeTestGameObject("character");
        made.push_back(gameObject);
        if (mesh != nullptr)
            meshes.push_back(mesh);
        if (withRenderer) {
            renderer = AddTestComponent<SkinnedMeshRenderer>(*gameObject);
            renderer->SetMesh(mesh);
        }
        return AddTestComponent<Tavro::SkinnedCloth>(*gameObject);
    }
    // The mesh's own vertices as the skinning would give them for a character standing at the origin.
    static std::vector<SkinnedVertex> BindPose(Mesh& mesh) {
        std::vector<Vector3f> points(mesh.GetVertexCount());
        mesh.ExtractVertexArray(points.data());
        std::vector<SkinnedVertex> pose;
        for (const Vector3f& p : points)
            pose.push_back({p, Vector3f(0, 1, 0)});
        return pose;
    }
    static void HandOver(Tavro::SkinnedCloth& cloth, std::vector<SkinnedVertex>& buffer, bool normals = true) {
        cloth.SetUpSkinnedBuffers(&buffer[0].position, normals ? &buffer[0].normal : nullptr, nullptr,
                                  int(sizeof(SkinnedVertex)));
    }

    TestTime clock;
    SkinnedMeshRenderer* renderer = nullptr;
    std::vector<GameObject*> made;
    std::vector<Mesh*> meshes;
};

TEST_F(SkinnedClothTest, CreateSizesTheCoefficientsToTheParticlesAndLinksTheRenderer) {
    Tavro::SkinnedCloth* cloth = MakeCloth(MakeSheet(4));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(renderer->GetCloth(), cloth);
    // 18 vertices, the two doubled corners welded: 16 particles, each with the default record.
    ASSERT_EQ(cloth->GetCoefficients().size(), 16u);
    // Its vertex map is its own: the render mesh is not split and the current arrays are the simulation's.
    EXPECT_FALSE(cloth->IsRenderMeshSplit());
    EXPECT_NE(cloth->GetCurrentPositions(), nullptr);
    const ClothConstrainCoefficients& first = cloth->GetCoefficients()[0];
    EXPECT_EQ(first.maxDistance, 0.05f);
    EXPECT_EQ(first.maxDistanceBias, 0.0f);
    EXPECT_EQ(first.collisionSphereRadius, 0.5f);
    EXPECT_EQ(first.collisionSphereDistance, 0.0f);
    // Made at load: the fade starts at 0, so the kit is sent every distance times 0.
    ASSERT_EQ(cloth->GetKitCloth()->getConstrainCoefficients().size(), 16u);
    EXPECT_EQ(cloth->GetKitCloth()->getConstrainCoefficients()[5].maxDistance, 0.0f);
    // The cloth lives in a cloth scene, not in the main scene, and does not collide.
    EXPECT_NE(&cloth->GetKitCloth()->getScene(), GetPhysicsScene());
    EXPECT_NE(cloth->GetKitCloth()->getFlags() & physkit::kClothDisableCollision, 0u);

    // A longer array is cut to the particles on the next creation.
    cloth->GetCoefficients().resize(40);
    cloth->Create();
    EXPECT_EQ(cloth->GetCoefficients().size(), 16u);

    // A cloth destroyed while its renderer stays takes the renderer's link with it.
    DestroyObjectImmediate(cloth);
    EXPECT_EQ(renderer->GetCloth(), nullptr);

    // Without a renderer there is no kit cloth and nothing is linked.
    Tavro::SkinnedCloth* alone = MakeCloth(nullptr, false);
    EXPECT_EQ(alone->GetKitCloth(), nullptr);
    alone->LateUpdate();
}

// Without a skinned mesh renderer an enable still starts the fade again; a mesh that yields no particles goes on to
// the cooking, which reports it, and no kit cloth is made.
TEST_F(SkinnedClothTest, WithoutARendererOrParticlesTheFadeRestartsAndTheCookingFailureIsReported) {
    Tavro::SkinnedCloth* alone = MakeCloth(nullptr, false);
    Frame(0.2f);
    alone->LateUpdate();
    ASSERT_EQ(alone->GetFadeWeight(), 1.0f);
    alone->SetEnabled(false);
    alone->SetEnabled(true);
    EXPECT_EQ(alone->GetFadeWeight(), 0.0f);

    LogCapture log;
    auto* empty =
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    Tavro::SkinnedCloth* bare = MakeCloth(empty);
    EXPECT_EQ(bare->GetKitCloth(), nullptr);
    EXPECT_TRUE(log.Contains("Failed cooking cloth"));
    EXPECT_TRUE(bare->GetCoefficients().empty());
}

TEST_F(SkinnedClothTest, EnablingFadesTheDistancesInOverATenthOfASecondAndThenSendsNothing) {
    Tavro::SkinnedCloth* cloth = MakeCloth(MakeSheet(3));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    for (ClothConstrainCoefficients& c : cloth->GetCoefficients()) {
        c.maxDistance = 0.2f;
        c.maxDistanceBias = -0.5f;
    }
    cloth->SetEnabled(false);
    EXPECT_EQ(renderer->GetCloth(), nullptr) << "a disabled cloth leaves the renderer to plain skinning";
    EXPECT_TRUE(cloth->IsPaused());
    const physkit::Cloth& kit = *cloth->GetKitCloth();
    const uint32_t sentBefore = kit.getConstrainCoefficientsSetCount();
    cloth->SetEnabled(true);
    EXPECT_EQ(renderer->GetCloth(), cloth);
    EXPECT_FALSE(cloth->IsPaused());
    EXPECT_EQ(kit.getConstrainCoefficientsSetCount(), sentBefore) << "enabling sends nothing at once";

    // Frames of 0.04 s: 0.4, 0.8, then 1 (the unscaled array), then no more sends.
    const float expected[3] = {0.08f, 0.16f, 0.2f};
    for (float distance : expected) {
        Frame(0.04f);
        cloth->LateUpdate();
        EXPECT_NEAR(kit.getConstrainCoefficients()[0].maxDistance, distance, 1e-6f);
        EXPECT_EQ(kit.getConstrainCoefficients()[0].maxDistanceBias, -0.5f) << "only the distance is faded";
    }
    EXPECT_EQ(cloth->GetFadeWeight(), 1.0f);
    const uint32_t sentAtOne = kit.getConstrainCoefficientsSetCount();
    Frame(0.04f);
    cloth->LateUpdate();
    EXPECT_EQ(kit.getConstrainCoefficientsSetCount(), sentAtOne);
}

TEST_F(SkinnedClothTest, TheCharactersMotionThroughTheWorldPushesTheClothBack) {
    Tavro::SkinnedCloth* cloth = MakeCloth(MakeSheet(3));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    Transform& root = *cloth->GetGameObject()->GetTransform();

    // Standing still with no accelerations set: the kit gets exactly zero.
    Frame(0.1f);
    cloth->LateUpdate();
    const physkit::Vec3 still = cloth->GetKitCloth()->getExternalAcceleration();
    EXPECT_EQ(still.x, 0.0f);
    EXPECT_EQ(still.y, 0.0f);
    EXPECT_EQ(still.z, 0.0f);

    // Moving at 2 units per second along x from the enable on: the first frame's acceleration is v x k (the
    // previous velocity was 0), later frames only feel the drag 0.5 x |v| x v.
    cloth->SetEnabled(false);
    cloth->SetEnabled(true);
    root.SetPosition(Vector3f(0.2f, 0, 0));
    Frame(0.1f);
    cloth->LateUpdate();
    EXPECT_NEAR(cloth->GetKitCloth()->getExternalAcceleration().x, -0.5f * 2 * 2 - 2 / 0.1f, 1e-3f);
    root.SetPosition(Vector3f(0.4f, 0, 0));
    Frame(0.1f);
    cloth->LateUpdate();
    EXPECT_NEAR(cloth->GetKitCloth()->getExternalAcceleration().x, -0.5f * 2 * 2, 1e-3f);

    // The random part spreads over its amplitude around the external acceleration.
    cloth->SetExternalAcceleration(Vector3f(0, 0, 3));
    cloth->SetRandomAcceleration(Vector3f(0, 0, 1));
    float lo = 10, hi = -10;
    for (int i = 0; i < 200; ++i) {
        Frame(0.1f);
        cloth->LateUpdate();
        lo = std::min(lo, cloth->GetKitCloth()->getExternalAcceleration().z);
        hi = std::max(hi, cloth->GetKitCloth()->getExternalAcceleration().z);
    }
    EXPECT_GE(lo, 2.0f);
    EXPECT_LE(hi, 4.0f);
    EXPECT_LT(lo, 2.2f);
    EXPECT_GT(hi, 3.8f);
}

TEST_F(SkinnedClothTest, TheClothFrameKeepsEachParticleWithinItsDistanceOfTheSkinnedPoseAndWritesItBack) {
    Mesh* mesh = MakeSheet(5);
    Tavro::SkinnedCloth* cloth = MakeCloth(mesh);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    PhysicsManager& manager = *GetPhysicsManagerPtr();
    // The first row is held on its pose; every other particle may leave it by 0.1.
    for (size_t i = 0; i < cloth->GetCoefficients().size(); ++i)
        cloth->GetCoefficients()[i].maxDistance = i < 5 ? 0.0f : 0.1f;
    // The character is turned a quarter round y; the skinning hands over the pose in world orientation, the
    // read-back turns it into the root's own.
    Transform& root = *cloth->GetGameObject()->GetTransform();
    root.SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), float(M_PI / 2)));
    std::vector<SkinnedVertex> local = BindPose(*mesh);
    std::vector<SkinnedVertex> world = local;
    for (SkinnedVertex& v : world) {
        v.position = RotateVectorByQuat(root.GetRotation(), v.position);
        v.normal = RotateVectorByQuat(root.GetRotation(), v.normal);
    }
    std::vector<SkinnedVertex> buffer;
    for (int frame = 0; frame < 30; ++frame) {
        Frame(0.02f);
        cloth->LateUpdate();
        buffer = world;
        HandOver(*cloth, buffer);
        manager.UpdateClothStep();
    }
    EXPECT_EQ(cloth->GetFadeWeight(), 1.0f);
    float sagged = 0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        const float away = Magnitude(buffer[i].position - local[i].position);
        const bool top = local[i].position.z == 0;
        if (top)
            EXPECT_LT(away, 1e-5f) << "vertex " << i << " is held on its pose, in the root's orientation";
        else
            EXPECT_LE(away, 0.1f + 1e-4f) << "vertex " << i << " stays within its distance";
        if (!top)
            sagged = std::max(sagged, local[i].position.y - buffer[i].position.y);
        EXPECT_NEAR(Magnitude(buffer[i].normal), 1.0f, 0.05f);
    }
    EXPECT_GT(sagged, 0.05f) << "the free particles fell under gravity";

    // A frame in which the renderer hands nothing over (unseen, or its buffer gone) writes nowhere.
    std::vector<SkinnedVertex> handed = world;
    HandOver(*cloth, handed);
    manager.UpdateClothStep();
    handed.assign(handed.size(), SkinnedVertex{Vector3f(5, 5, 5), Vector3f(5, 5, 5)});
    manager.UpdateClothStep();
    EXPECT_EQ(handed[7].position, Vector3f(5, 5, 5));

    // A renderer without normals: only positions go over and come back.
    buffer = world;
    HandOver(*cloth, buffer, false);
    for (SkinnedVertex& v : buffer)
        v.normal = Vector3f(7, 7, 7);
    manager.UpdateClothStep();
    EXPECT_EQ(buffer[3].normal, Vector3f(7, 7, 7));

    // A new mesh on the renderer rebuilds the cloth at the next hand-over, before any constraint is written.
    Mesh* other = MakeSheet(3);
    meshes.push_back(other);
    renderer->SetMesh(other);
    std::vector<SkinnedVertex> small = BindPose(*other);
    HandOver(*cloth, small);
    EXPECT_EQ(cloth->GetCoefficients().size(), 9u);
    EXPECT_EQ(cloth->GetKitCloth()->getVertexCount(), 9u);
}

TEST_F(SkinnedClothTest, AClothSceneLeftWithoutClothIsReleasedByTheFrame) {
    Tavro::SkinnedCloth* cloth = MakeCloth(MakeSheet(3));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    physkit::Scene* scene = &cloth->GetKitCloth()->getScene();
    EXPECT_GE(GetClothSceneSlotCount(), 1);
    // A second cloth goes to another (empty) scene when there is one: the least loaded.
    Tavro::SkinnedCloth* second = MakeCloth(MakeSheet(3));
    if (GetClothSceneSlotCount() > 1) {
        EXPECT_NE(&second->GetKitCloth()->getScene(), scene);
    }
    const int live = GetLiveClothSceneCount();
    DestroyTestHierarchy(made.back());
    made.pop_back();
    Frame(0.02f);
    // The player loop's physics frame slot runs the cloth frame.
    ModuleCallbacks::Function frame = GetModuleCallbacks().slots[ModuleCallbacks::kPhysicsFrameUpdate];
    ASSERT_NE(frame, nullptr);
    frame();
    EXPECT_EQ(GetLiveClothSceneCount(), GetClothSceneSlotCount() > 1 ? live - 1 : live);
    EXPECT_EQ(&cloth->GetKitCloth()->getScene(), scene);
}

TEST_F(SkinnedClothTest, TheStoredFormListsItsFieldsAndSixteenBytesPerRecord) {
    Tavro::SkinnedCloth* cloth = MakeCloth(MakeSheet(3));
    TypeTree tree;
    BuildTypeTreeOfObject(*cloth, tree, 0);
    std::vector<std::string> names;
    for (size_t i = 0; i < tree.ChildCount(); ++i)
        names.push_back(tree.Child(i).m_FieldName.c_str());
    ASSERT_GE(names.size(), 3u);
    const std::vector<std::string> own(names.end() - 3, names.end());
    EXPECT_EQ(own, (std::vector<std::string>{"m_WorldVelocityScale", "m_WorldAccelerationScale", "m_Coefficients"}));
    EXPECT_EQ(names[2], "m_BendingStiffness");
    const TypeTree& coefficients = tree.Child(tree.ChildCount() - 1);
    EXPECT_EQ(coefficients.m_MetaFlags & 1, 1);
    EXPECT_STREQ(coefficients.Child(0).Child(1).m_TypeName.c_str(), "ClothConstrainCoefficients");

    DynamicArray<uint8_t> nine, ten;
    WriteObjectToBuffer(*cloth, nine, 0);
    cloth->GetCoefficients().push_back({1, 2, 3, 4});
    cloth->SetWorldVelocityScale(0.25f);
    WriteObjectToBuffer(*cloth, ten, 0);
    EXPECT_EQ(ten.size() - nine.size(), 16u);

    Tavro::SkinnedCloth* copy = MakeCloth(nullptr, false);
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, ten, 0));
    EXPECT_EQ(copy->GetWorldVelocityScale(), 0.25f);
    ASSERT_EQ(copy->GetCoefficients().size(), 10u);
    EXPECT_EQ(copy->GetCoefficients()[9].maxDistanceBias, 2.0f);
    EXPECT_EQ(copy->GetCoefficients()[9].collisionSphereDistance, 4.0f);
    copy->Reset();
    EXPECT_EQ(copy->GetWorldVelocityScale(), 0.5f);
    EXPECT_EQ(copy->GetWorldAccelerationScale(), 1.0f);
}

// The whole road on the GL ES 2 device: the cloth frame skins the cloth-linked renderer into its CPU copy, the
// renderer hands the pose to its cloth, the cloth scene is stepped, and the simulated sheet is what the renderer's
// copy holds and draws.
class SkinnedClothDrawTest : public GlesPictureTest {
protected:
    SkinnedClothDrawTest() : GlesPictureTest(0) {}
    void SetUp() override {
        GlesPictureTest::SetUp();
        EnsurePhysicsModuleStarted();
        clock.Start();
    }
    void TearDown() override {
        GameObject::SetWorldPlaying(wasPlaying);
        clock.Stop();
        GlesPictureTest::TearDown();
    }
    TestTime clock;
    bool wasPlaying = GameObject::IsWorldPlaying();
};

TEST_F(SkinnedClothDrawTest, TheRendererDrawsTheSimulatedClothFromItsSkinnedPose) {
    if (!DeviceInstalled())
        GTEST_SKIP();
    Mesh* mesh = MakeSheet(5, true);
    m_Assets.push_back(mesh);
    GameObject* character = CreateGameObject("Character", {"Transform", "SkinnedMeshRenderer"});
    m_Objects.push_back(character);
    character->GetTransform()->SetPosition(Vector3f(3, 1, 0));
    auto* renderer = character->QueryComponent<SkinnedMeshRenderer>();
    renderer->SetBones({PPtr<Transform>(character->GetTransform())});
    renderer->SetMesh(PPtr<Mesh>(mesh));
    renderer->AwakeFromLoad(kDefaultAwakeFromLoad);
    auto* cloth = AddTestComponent<Tavro::SkinnedCloth>(*character);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    for (size_t i = 0; i < cloth->GetCoefficients().size(); ++i)
        cloth->GetCoefficients()[i].maxDistance = i < 5 ? 0.0f : 0.1f;
    GameObject::SetWorldPlaying(true);
    renderer->BecameVisible();

    for (int frame = 0; frame < 30; ++frame) {
        clock.Frame(0.02f);
        cloth->LateUpdate();
        GetPhysicsManagerPtr()->UpdateClothStep();
    }
    ASSERT_NE(renderer->GetVBO(), nullptr);
    const std::vector<uint8_t>& copy = renderer->GetCPUSkinBuffer();
    const size_t stride = copy.size() / mesh->GetVertexCount();
    ASSERT_GE(stride, sizeof(Vector3f));
    std::vector<Vector3f> pose(mesh->GetVertexCount());
    mesh->ExtractVertexArray(pose.data());
    float sagged = 0;
    for (size_t i = 0; i < pose.size(); ++i) {
        Vector3f drawn;
        std::memcpy(&drawn, copy.data() + i * stride, sizeof(drawn));
        if (pose[i].z == 0)
            EXPECT_LT(Magnitude(drawn - pose[i]), 1e-4f) << "vertex " << i << " is held on the skinned pose";
        else
            EXPECT_LE(Magnitude(drawn - pose[i]), 0.1f + 1e-4f) << "vertex " << i;
        sagged = std::max(sagged, pose[i].y - drawn.y);
    }
    EXPECT_GT(sagged, 0.05f) << "the renderer's copy holds the simulated cloth, not the skinned pose";
}

} // namespace
