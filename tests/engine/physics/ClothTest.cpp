// The cloth components over the kit: an interactive cloth made from a mesh in world space, its settings and their
// range messages, pinning to colliders, sleeping while disabled, tearing room, the split render mesh, the random
// acceleration's sequence, the stored form, and the cloth renderer's mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math/Rand.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/GlobalCallbacks.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/ClothRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "platform/physics/PhysicsKit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"

namespace {

// An n x n grid in the XZ plane, 1 wide, with normals up and texture coordinates; `seamAt` > 0 doubles the vertices
// of that column (same place, other texture coordinate), as a texture seam does.
Mesh* MakeGrid(int n, int seamAt = -1, bool seamKeepsUV = false) {
    std::vector<Vector3f> points, normals;
    std::vector<Vector2f> uv;
    std::vector<uint32_t> indices;
    const size_t side = static_cast<size_t>(n);
    // Maps row and column to the vertex index. The main vertices are added row by row, so at[z][x]
    // is z * n + x; in a 5 x 5 grid row 2, column 2 is vertex 12. The tests use such indices
    // directly.
    std::vector<std::vector<uint32_t>> at(side, std::vector<uint32_t>(side));
    std::vector<uint32_t> seamCopies(side);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            at[size_t(z)][size_t(x)] = uint32_t(points.size());
            // Needs n of at least 2, as n - 1 is the divisor. With n = 5, column 1 lies at 0.25 -
            // 0.5 = -0.25.
            points.push_back(Vector3f(float(x) / float(n - 1) - 0.5f, 0, float(z) / float(n - 1) - 0.5f));
            normals.push_back(Vector3f(0, 1, 0));
            uv.push_back(Vector2f(float(x) / float(n - 1), float(z) / float(n - 1)));
        }
    if (seamAt > 0)
        for (int z = 0; z < n; ++z) {
            // Copies come after all n * n main vertices, one per row: with n = 5 and the seam at
            // column 2, vertex 25 copies vertex 2 and vertex 29 copies vertex 22. A seam at column
            // 0 counts as none.
            seamCopies[size_t(z)] = uint32_t(points.size());
            points.push_back(points[at[size_t(z)][size_t(seamAt)]]);
            normals.push_back(Vector3f(0, 1, 0));
            // (9, 9) lies outside the grid's 0 to 1 range, so it can't match the original's
            // coordinate. With seamKeepsUV the copy equals its original in position, normal and
            // coordinate.
            uv.push_back(seamKeepsUV ? uv[at[size_t(z)][size_t(seamAt)]] : Vector2f(9, 9));
        }
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            // Faces right of the seam use the copies.
            auto v = [&](int zz, int xx) {
                // With the seam at column 2, the quads starting at column 1 take the originals for
                // their right edge and those starting at column 2 take the copies for their left
                // edge. The two halves then share no index, just places.
                return seamAt > 0 && xx == seamAt && x >= seamAt ? seamCopies[size_t(zz)] : at[size_t(zz)][size_t(xx)];
            };
            indices.insert(indices.end(),
                           {v(z, x), v(z + 1, x), v(z, x + 1), v(z, x + 1), v(z + 1, x), v(z + 1, x + 1)});
        }
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    mesh->SetVertices(points.data(), points.size());
    mesh->SetNormals(normals.data(), normals.size());
    mesh->SetUv(0, uv.data(), uv.size());
    mesh->SetTriangles(indices.data(), indices.size(), 0);
    return mesh;
}

class ClothTest : public ::testing::Test {
protected:
    void SetUp() override { EnsurePhysicsModuleStarted(); }
    // Game objects go before the meshes, so no cloth component is left that still refers to a mesh
    // being destroyed.
    void TearDown() override {
        for (GameObject* gameObject : made)
            DestroyTestHierarchy(gameObject);
        for (Mesh* mesh : meshes)
            DestroySingleObject(mesh);
    }
    // Position, mesh and tear factor are set before Create, as the cloth is built in world space
    // and its vertex room depends on the tear factor. The fixture takes over the mesh and destroys
    // it at the end, so a mesh may be passed in just once. The returned component can be without a
    // kit cloth, as with an unreadable mesh.
    InteractiveCloth* MakeCloth(Mesh* mesh, const Vector3f& at, float tearFactor = 0) {
        GameObject* gameObject = MakeTestGameObject("cloth");
        made.push_back(gameObject);
        gameObject->GetTransform()->SetPosition(at);
        auto* cloth = AddTestComponent<InteractiveCloth>(*gameObject);
        meshes.push_back(mesh);
        cloth->SetMesh(mesh);
        cloth->SetTearFactor(tearFactor);
        cloth->Create();
        return cloth;
    }
    BoxCollider* MakeBox(const Vector3f& at, const Vector3f& size) {
        GameObject* gameObject = MakeTestGameObject("pin");
        made.push_back(gameObject);
        gameObject->GetTransform()->SetPosition(at);
        auto* box = AddTestComponent<BoxCollider>(*gameObject);
        box->SetSize(size);
        return box;
    }
    // The component's fixed update runs before the kit's step, as in a frame of physics. One step
    // is 0.02 s, so 100 steps are 2 s. The render mesh is not updated here; a test that needs it
    // calls UpdateClothMesh itself.
    static void Steps(Tavro::Cloth& cloth, int count) {
        for (int i = 0; i < count; ++i) {
            cloth.FixedUpdate();
            GetPhysicsScene()->simulate(0.02f);
        }
    }
    std::vector<GameObject*> made;
    std::vector<Mesh*> meshes;
};

TEST_F(ClothTest, AnInteractiveClothIsMadeInWorldSpaceAndHangsFromAPinnedEdge) {
    InteractiveCloth* cloth = MakeCloth(MakeGrid(10), Vector3f(0, 3, 0));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetSimulatedVertexCount(), 100u);
    EXPECT_FALSE(cloth->IsRenderMeshSplit()) << "a grid without seams renders its merged vertices";
    EXPECT_FLOAT_EQ(cloth->GetCurrentPositions()[0].y, 3.0f) << "positions are in the world";
    // The box reaches from z = -0.55 to -0.45 and 0.6 to either side, so it holds the whole first
    // row at z = -0.5. The next row, at -0.5 + 1/9 = -0.39, is outside.
    BoxCollider* pin = MakeBox(Vector3f(0, 3, -0.5f), Vector3f(1.2f, 0.1f, 0.1f));
    EXPECT_TRUE(cloth->AttachToCollider(pin, false, false));
    EXPECT_TRUE(cloth->IsWakePending());
    Steps(*cloth, 100);
    EXPECT_NEAR(cloth->GetCurrentPositions()[0].y, 3.0f, 0.05f) << "the pinned edge stays";
    // Vertex 95 is row 9, column 5: the middle of the edge opposite the pin.
    EXPECT_LT(cloth->GetCurrentPositions()[95].y, 2.5f) << "the free edge hangs down";
    // Moving the game object afterwards does not move the cloth.
    cloth->GetGameObject()->GetTransform()->SetPosition(Vector3f(50, 50, 50));
    Steps(*cloth, 1);
    // Vertex 0 started at x = -0.5; a cloth that followed its game object would have it near 49.5.
    EXPECT_LT(std::fabs(cloth->GetCurrentPositions()[0].x), 1.0f);
}

// After a scene unload the main scene is replaced when it holds nothing; a cloth kept across the load (here one
// pinned to nothing) keeps it, as its component holds the kit cloth the replacement would free.
TEST_F(ClothTest, AClothKeptAcrossALoadKeepsTheMainScene) {
    InteractiveCloth* cloth = MakeCloth(MakeGrid(3), Vector3f(0, 0, 0));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    physkit::Scene* scene = GetPhysicsScene();
    // The cloth is no actor, so by its actor count the scene looks empty. That is the case in
    // which a replacement has to look at the cloths as well.
    ASSERT_EQ(scene->getActorCount(), 0);
    // Invoked by hand in place of a real scene unload.
    GlobalCallbacks::Get()[GlobalCallbacks::kDidUnloadUnusedAssets].Invoke();
    EXPECT_EQ(GetPhysicsScene(), scene);
    EXPECT_EQ(&cloth->GetKitCloth()->getScene(), GetPhysicsScene());
    Steps(*cloth, 2);
}

TEST_F(ClothTest, SettingsKeepTheirRangesAndReachTheKitCloth) {
    InteractiveCloth* cloth = MakeCloth(MakeGrid(4), Vector3f(0, 0, 0));
    // Fetched once and used to the end: the setters called below change the kit cloth in place,
    // unlike a tear factor that crosses zero, which makes a new one.
    physkit::Cloth* kit = cloth->GetKitCloth();
    ASSERT_NE(kit, nullptr);
    // The setters and getters are plain function pointers, so the lambdas in the table can't
    // capture anything and take the cloth as an argument.
    struct Case {
        const char* name;
        void (*set)(InteractiveCloth&);
        float (*get)(const InteractiveCloth&);
        float expected;
        const char* message;
    };
    // Each value lies outside its range and is expected to be clamped to the nearest limit with a
    // message. Where the message asks for more than 0, the stored value is still 0: a thickness of
    // -2 becomes 0.
    const Case cases[] = {
        {"bending 1.5", [](InteractiveCloth& c) { c.SetBendingStiffness(1.5f); },
         [](const InteractiveCloth& c) { return c.GetBendingStiffness(); }, 1.0f, "smaller than or equal to 1"},
        {"bending -1", [](InteractiveCloth& c) { c.SetBendingStiffness(-1); },
         [](const InteractiveCloth& c) { return c.GetBendingStiffness(); }, 0.0f, "greater than or equal to 0"},
        {"stretching 0", [](InteractiveCloth& c) { c.SetStretchingStiffness(0); },
         [](const InteractiveCloth& c) { return c.GetStretchingStiffness(); }, 0.0f, "greater than 0"},
        {"thickness -2", [](InteractiveCloth& c) { c.SetThickness(-2); },
         [](const InteractiveCloth& c) { return c.GetThickness(); }, 0.0f, "greater than 0"},
        {"friction 3", [](InteractiveCloth& c) { c.SetFriction(3); },
         [](const InteractiveCloth& c) { return c.GetFriction(); }, 1.0f, "smaller than or equal to 1"},
        {"pressure -1", [](InteractiveCloth& c) { c.SetPressure(-1); },
         [](const InteractiveCloth& c) { return c.GetPressure(); }, 0.0f, "greater than or equal to 0"},
        {"attachment response 2", [](InteractiveCloth& c) { c.SetAttachmentResponse(2); },
         [](const InteractiveCloth& c) { return c.GetAttachmentResponse(); }, 1.0f, "smaller than or equal to 1"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message logged by an earlier one can't satisfy a later
        // check.
        LogCapture log;
        c.set(*cloth);
        EXPECT_FLOAT_EQ(c.get(*cloth), c.expected) << c.name;
        EXPECT_TRUE(log.Contains(std::string("value must be ") + c.message)) << c.name;
    }
    // The table left the stiffness at 0. A positive value has to reach the kit and raise the
    // bending flag; going back to 0 clears the flag.
    cloth->SetBendingStiffness(0.5f);
    EXPECT_FLOAT_EQ(kit->getBendingStiffness(), 0.5f);
    EXPECT_NE(kit->getFlags() & physkit::kClothBending, 0u);
    cloth->SetBendingStiffness(0);
    EXPECT_EQ(kit->getFlags() & physkit::kClothBending, 0u);
    cloth->SetCollisionResponse(0.3f);
    EXPECT_NE(kit->getFlags() & physkit::kClothCollisionTwoWay, 0u);
    EXPECT_FLOAT_EQ(kit->getCollisionResponseCoefficient(), 0.3f);
    cloth->SetUseGravity(false);
    EXPECT_EQ(kit->getFlags() & physkit::kClothGravity, 0u);
}

TEST_F(ClothTest, TheTearFactorSetsTheRoomAndRemakesTheClothWhenItCrossesZero) {
    InteractiveCloth* cloth = MakeCloth(MakeGrid(5), Vector3f(0, 0, 0), 0.5f);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    // The kit's factor is the component's plus 1: 0.5 gives 1.5, and 2 gives 3.
    EXPECT_FLOAT_EQ(cloth->GetKitCloth()->getTearFactor(), 1.5f);
    EXPECT_NE(cloth->GetKitCloth()->getFlags() & physkit::kClothTearable, 0u);
    EXPECT_EQ(cloth->GetSimulationCapacity(), 50u) << "twice the merged vertices";
    // From 0.5 to 2 the factor stays above zero. The kit cloth is still fetched anew for each
    // check, as a change to or from zero replaces it and a kept pointer would dangle.
    cloth->SetTearFactor(2);
    EXPECT_FLOAT_EQ(cloth->GetKitCloth()->getTearFactor(), 3.0f);
    cloth->SetTearFactor(0);
    EXPECT_EQ(cloth->GetKitCloth()->getFlags() & physkit::kClothTearable, 0u) << "made again, not tearable";
    // Zero is not passed on as 0 + 1. The factor was 3 just before, so reading 1.5 also shows that
    // this is a new kit cloth.
    EXPECT_FLOAT_EQ(cloth->GetKitCloth()->getTearFactor(), 1.5f) << "the kit's default stays";
    EXPECT_EQ(cloth->GetSimulationCapacity(), 25u);
    cloth->SetTearFactor(1);
    EXPECT_NE(cloth->GetKitCloth()->getFlags() & physkit::kClothTearable, 0u);
}

TEST_F(ClothTest, ATornClothLosesItsPressureForGood) {
    InteractiveCloth* cloth = MakeCloth(MakeGrid(6), Vector3f(0, 5, 0), 0.2f);
    cloth->SetPressure(2);
    ASSERT_NE(cloth->GetKitCloth()->getFlags() & physkit::kClothPressure, 0u);
    BoxCollider* pin = MakeBox(Vector3f(0, 5, -0.5f), Vector3f(1.2f, 0.1f, 0.1f));
    cloth->AttachToCollider(pin, true, false);
    // The strong downward pull works against the pinned edge. By the plus-1 rule the tear factor
    // of 0.2 is 1.2 in the kit, a small margin, so the sheet is expected to tear within the 60
    // steps below.
    cloth->SetExternalAcceleration(Vector3f(0, -500, 0));
    for (int i = 0; i < 60 && !cloth->IsTorn(); ++i) {
        Steps(*cloth, 1);
        // Takes the kit's results over after each step, so that torn vertices reach the render
        // mesh whose count is checked below.
        cloth->UpdateClothMesh();
    }
    // On failure this prints the kit's vertex count and the height of vertex 30, the first one of
    // the free edge in a 6 x 6 grid. They tell whether the sheet stretched at all.
    ASSERT_TRUE(cloth->IsTorn()) << cloth->GetKitCloth()->getVertexCount() << " "
                                 << cloth->GetKitCloth()->getPosition(30).y;
    EXPECT_GT(cloth->GetRenderVertexCount(), 36u) << "the torn vertices are drawn too";
    EXPECT_EQ(cloth->GetKitCloth()->getFlags() & physkit::kClothPressure, 0u);
    // The component keeps the new value, but the kit's pressure flag stays cleared once the cloth
    // is torn.
    cloth->SetPressure(3);
    EXPECT_FLOAT_EQ(cloth->GetPressure(), 3.0f);
    EXPECT_EQ(cloth->GetKitCloth()->getFlags() & physkit::kClothPressure, 0u);
}

TEST_F(ClothTest, ASeamWithOtherTextureCoordinatesKeepsTheRenderMeshSplit) {
    // 25 grid vertices and 5 seam copies make 30 in the mesh. The simulation merges by place and
    // has 25; the drawn mesh needs all 30, since a merged vertex can't hold two texture
    // coordinates.
    InteractiveCloth* seamed = MakeCloth(MakeGrid(5, 2, false), Vector3f(0, 0, 0));
    EXPECT_EQ(seamed->GetSimulatedVertexCount(), 25u) << "the copies merge for the simulation";
    EXPECT_TRUE(seamed->IsRenderMeshSplit());
    EXPECT_EQ(seamed->GetRenderVertexCount(), 30u) << "the render mesh keeps the mesh's own vertices";
    Steps(*seamed, 3);
    seamed->UpdateClothMesh();
    // A seam copy is drawn where its merged vertex is.
    const Vector3f* drawn = seamed->GetCurrentPositions();
    // Vertex 25 is the copy made for row 0, and vertex 2 is its original in column 2.
    EXPECT_FLOAT_EQ(drawn[25].y, drawn[2].y);
    // Placed 3 to the side, so the two sheets, each 1 wide, don't touch. Its copies match their
    // originals in full, so nothing is lost by drawing the 25 merged vertices.
    InteractiveCloth* matching = MakeCloth(MakeGrid(5, 2, true), Vector3f(3, 0, 0));
    EXPECT_FALSE(matching->IsRenderMeshSplit());
    EXPECT_EQ(matching->GetRenderVertexCount(), 25u);
}

// A mesh marked not readable makes no cloth and is reported as the collision-mesh extraction reports it.
TEST_F(ClothTest, AnUnreadableMeshMakesNoCloth) {
    Mesh* mesh = MakeGrid(3);
    mesh->SetIsReadable(false);
    // Capturing must start before MakeCloth, as the message comes from the Create call inside it.
    LogCapture log;
    InteractiveCloth* cloth = MakeCloth(mesh, Vector3f(0, 0, 0));
    EXPECT_EQ(cloth->GetKitCloth(), nullptr);
    EXPECT_TRUE(log.Contains("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible"));
}

TEST_F(ClothTest, DisablingPutsTheClothToSleepAndEnablingWakesIt) {
    InteractiveCloth* cloth = MakeCloth(MakeGrid(4), Vector3f(0, 3, 0));
    cloth->SetEnabled(false);
    EXPECT_TRUE(cloth->IsPaused());
    EXPECT_TRUE(cloth->GetKitCloth()->isSleeping());
    EXPECT_NE(cloth->GetKitCloth()->getFlags() & physkit::kClothStatic, 0u) << "asleep as a static cloth";
    // Kept to show both that ten steps asleep leave the height as it is and that ten steps after
    // waking lower it.
    const float y = cloth->GetCurrentPositions()[0].y;
    Steps(*cloth, 10);
    EXPECT_FLOAT_EQ(cloth->GetCurrentPositions()[0].y, y);
    cloth->SetEnabled(true);
    EXPECT_FALSE(cloth->IsPaused());
    EXPECT_EQ(cloth->GetPauseCount(), 0);
    Steps(*cloth, 10);
    EXPECT_LT(cloth->GetCurrentPositions()[0].y, y);
    // The renderer's visibility is a second reason: both must go before the cloth wakes.
    cloth->SetRendererPaused(true);
    // Pause reasons are counted: the renderer's makes 1, disabling 2, and enabling takes back its
    // own, which leaves 1. The cloth therefore stays paused until the renderer's reason goes too.
    cloth->SetEnabled(false);
    cloth->SetEnabled(true);
    EXPECT_TRUE(cloth->IsPaused());
    cloth->SetRendererPaused(false);
    EXPECT_FALSE(cloth->IsPaused());
    // The renderer's reason outlives a deactivation: visible again after it, the cloth wakes.
    cloth->SetRendererPaused(true);
    cloth->GetGameObject()->Deactivate(kNormalDeactivate);
    cloth->GetGameObject()->Activate();
    // Deactivation and activation cancel out, so the one reason left is the renderer's. Were the
    // count cleared on the way, releasing that reason below would take it under zero.
    EXPECT_EQ(cloth->GetPauseCount(), 1);
    cloth->SetRendererPaused(false);
    EXPECT_EQ(cloth->GetPauseCount(), 0);
    EXPECT_FALSE(cloth->IsPaused());
}

TEST_F(ClothTest, TheRandomAccelerationSpreadsOverItsAmplitudeAndRepeatsAfterALevelLoad) {
    InteractiveCloth* cloth = MakeCloth(MakeGrid(3), Vector3f(0, 0, 0));
    cloth->SetRandomAcceleration(Vector3f(1, 0, 0));
    cloth->SetExternalAcceleration(Vector3f(0, 0, 5));
    // Runs fixed updates without stepping the scene and reads the acceleration handed to the kit.
    // The random amplitude is 0 on y and z, so those axes keep the external values 0 and 5 while x
    // varies.
    auto draw = [&](int count) {
        std::vector<float> xs;
        for (int i = 0; i < count; ++i) {
            cloth->FixedUpdate();
            const physkit::Vec3 a = cloth->GetKitCloth()->getExternalAcceleration();
            EXPECT_FLOAT_EQ(a.z, 5.0f);
            EXPECT_FLOAT_EQ(a.y, 0.0f);
            xs.push_back(a.x);
        }
        return xs;
    };
    // Invoked before the first series as well, so that both start from the same seed, whatever was
    // drawn earlier.
    GlobalCallbacks::Get()[GlobalCallbacks::kDidLoadLevel].Invoke();
    const std::vector<float> first = draw(200);
    // Starts at the wrong ends of the range, so that the drawn values set both limits.
    float lo = 1, hi = -1;
    for (float x : first) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_GE(lo, -1.0f);
    EXPECT_LE(hi, 1.0f);
    // If the draws are spread evenly over -1 to 1, one of them misses the part below -0.8 with a
    // chance of 0.9, and all 200 miss it with about 7e-10. A narrower spread would fail here.
    EXPECT_LT(lo, -0.8f);
    EXPECT_GT(hi, 0.8f);
    GlobalCallbacks::Get()[GlobalCallbacks::kDidLoadLevel].Invoke();
    EXPECT_EQ(draw(200), first) << "reseeded with 1 after every level load";
}

TEST_F(ClothTest, TheStoredFormListsTheFieldsInOrderAndTenBytesPerAttachment) {
    InteractiveCloth* cloth = MakeCloth(MakeGrid(3), Vector3f(0, 0, 0));
    TypeTree tree;
    BuildTypeTreeOfObject(*cloth, tree, 0);
    std::vector<std::string> names;
    for (size_t i = 0; i < tree.ChildCount(); ++i)
        names.push_back(tree.Child(i).m_FieldName.c_str());
    // The order is part of the stored layout, so a field that is moved, added or renamed has to
    // fail here. The game object and the enabled switch come before the cloth's own fields.
    const std::vector<std::string> expected = {"m_GameObject",
                                               "m_Enabled",
                                               "m_BendingStiffness",
                                               "m_StretchingStiffness",
                                               "m_Damping",
                                               "m_Thickness",
                                               "m_UseGravity",
                                               "m_SelfCollision",
                                               "m_ExternalAcceleration",
                                               "m_RandomAcceleration",
                                               "m_Mesh",
                                               "m_Friction",
                                               "m_Density",
                                               "m_Pressure",
                                               "m_CollisionResponse",
                                               "m_AttachmentTearFactor",
                                               "m_AttachmentResponse",
                                               "m_TearFactor",
                                               "m_AttachedColliders"};
    EXPECT_EQ(names, expected);
    // Child 8, counted from 0, is m_ExternalAcceleration.
    EXPECT_EQ(tree.Child(8).m_MetaFlags & 0x200000, 0x200000);
    EXPECT_STREQ(tree.Child(8).m_TypeName.c_str(), "Vector3f");

    // Two attachments add 4 + 2 x 10 bytes.
    DynamicArray<uint8_t> none, two;
    WriteObjectToBuffer(*cloth, none, 0);
    cloth->GetAttachedColliders().resize(2);
    WriteObjectToBuffer(*cloth, two, 0);
    // The 4-byte count is also in the buffer with no attachments, so the difference is just 2 x 10
    // bytes.
    EXPECT_EQ(two.size() - none.size(), 20u);

    // Every field reads back into another cloth, the attachment records with their collider.
    BoxCollider* pin = MakeBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // The switches are crossed between the two records, so mixing up either the fields or the
    // records would show.
    cloth->GetAttachedColliders()[0] = ClothAttachment{pin, true, false};
    cloth->GetAttachedColliders()[1] = ClothAttachment{pin, false, true};
    cloth->SetFriction(0.7f);
    cloth->SetDensity(2);
    cloth->SetDamping(0.3f);
    cloth->SetSelfCollision(true);
    cloth->SetRandomAcceleration(Vector3f(1, 2, 3));
    WriteObjectToBuffer(*cloth, two, 0);
    // This cloth starts with a mesh of its own, and reading replaces that reference with the first
    // cloth's mesh. The fixture still destroys both, as it keeps the mesh pointers itself.
    InteractiveCloth* copy = MakeCloth(MakeGrid(3), Vector3f(0, 0, 0));
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, two, 0));
    EXPECT_FLOAT_EQ(copy->GetFriction(), 0.7f);
    EXPECT_FLOAT_EQ(copy->GetDensity(), 2.0f);
    EXPECT_FLOAT_EQ(copy->GetDamping(), 0.3f);
    EXPECT_TRUE(copy->GetSelfCollision());
    EXPECT_EQ(copy->GetRandomAcceleration().z, 3.0f);
    EXPECT_EQ(copy->GetMesh().GetInstanceID(), cloth->GetMesh().GetInstanceID());
    ASSERT_EQ(copy->GetAttachedColliders().size(), 2u);
    EXPECT_EQ(copy->GetAttachedColliders()[0].m_Collider.GetInstanceID(), pin->GetInstanceID());
    EXPECT_TRUE(copy->GetAttachedColliders()[0].m_TwoWayInteraction);
    EXPECT_TRUE(copy->GetAttachedColliders()[1].m_Tearable);

    InteractiveCloth* fresh = MakeCloth(MakeGrid(3), Vector3f(0, 0, 0));
    // Reset gives the defaults of a newly added component, which are checked below.
    fresh->Reset();
    EXPECT_FLOAT_EQ(fresh->GetFriction(), 0.5f);
    EXPECT_FLOAT_EQ(fresh->GetDensity(), 1.0f);
    EXPECT_FLOAT_EQ(fresh->GetAttachmentTearFactor(), 0.5f);
    EXPECT_FLOAT_EQ(fresh->GetAttachmentResponse(), 0.2f);
    EXPECT_FLOAT_EQ(fresh->GetThickness(), 0.2f);
    EXPECT_FLOAT_EQ(fresh->GetStretchingStiffness(), 1.0f);
    EXPECT_TRUE(fresh->GetUseGravity());
}

TEST_F(ClothTest, TheRendererDrawsTheClothsRenderMeshAtItsWorldPlace) {
    InteractiveCloth* cloth = MakeCloth(MakeGrid(5), Vector3f(0, 2, 0));
    auto* renderer = AddTestComponent<ClothRenderer>(*cloth->GetGameObject());
    Steps(*cloth, 5);
    const AABB bounds = renderer->GetWorldAABB();
    // Vertex 12 is the middle of the 5 x 5 grid. Unpinned, the sheet falls flat, so its height is
    // that of the whole box.
    EXPECT_NEAR(bounds.m_Center.y, cloth->GetCurrentPositions()[12].y, 0.05f);
    EXPECT_NEAR(bounds.m_Extent.x, 0.5f, 0.05f);
    const TransformInfo& info = renderer->GetTransformInfo();
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(info.worldMatrix.m_Data[i], Matrix4x4f().m_Data[i]) << "the cloth is in the world already";
    // The local box is the world box seen from the game object (at height 2).
    EXPECT_NEAR(info.localAABB.m_Center.y, bounds.m_Center.y - 2.0f, 1e-4f);
    EXPECT_NEAR(info.localAABB.m_Extent.x, bounds.m_Extent.x, 1e-4f);

    // The stored form ends with the pause switch, unaligned.
    DynamicArray<uint8_t> stored;
    ASSERT_TRUE(WriteObjectToBuffer(*renderer, stored, 0));
    ASSERT_FALSE(stored.empty());
    // The last byte is the switch itself, on by default. A size that is no multiple of 4 shows
    // that no padding follows it.
    EXPECT_EQ(stored[stored.size() - 1], 1u);
    EXPECT_NE(stored.size() % 4, 0u);
}

// Out of sight the cloth sleeps by one reason of the renderer's; back in sight that reason goes, once, also when the
// switch was turned off in between. With the switch off, sight never touches the cloth.
TEST_F(ClothTest, TheRendererPausesTheClothWhileNoCameraSeesIt) {
    InteractiveCloth* cloth = MakeCloth(MakeGrid(3), Vector3f(0, 2, 0));
    auto* renderer = AddTestComponent<ClothRenderer>(*cloth->GetGameObject());
    // Kept as the base for the counts below, so the test doesn't depend on how many reasons a new
    // cloth starts with.
    const int awake = cloth->GetPauseCount();
    renderer->RendererBecameInvisible();
    EXPECT_EQ(cloth->GetPauseCount(), awake + 1);
    DynamicArray<uint8_t> stored;
    ASSERT_TRUE(WriteObjectToBuffer(*renderer, stored, 0));
    // Patches the stored form directly, which relies on the switch being its last byte.
    stored[stored.size() - 1] = 0; // the switch off
    ASSERT_TRUE(ReadObjectFromBuffer(*renderer, stored, 0));
    EXPECT_FALSE(renderer->GetPauseWhenNotVisible());
    EXPECT_EQ(cloth->GetPauseCount(), awake + 1) << "turning the switch off releases nothing yet";
    // The reason taken while the switch was on has to go although the switch is off now; otherwise
    // the cloth would sleep on in full view.
    renderer->RendererBecameVisible();
    EXPECT_EQ(cloth->GetPauseCount(), awake);
    // A second call with no reason held must not release one again, and going out of sight with
    // the switch off must not take one. The count stays at its base after both.
    renderer->RendererBecameVisible();
    renderer->RendererBecameInvisible();
    EXPECT_EQ(cloth->GetPauseCount(), awake);
}

} // namespace
