// Mesh cooking: the memory stream's growth and bounds, what a mesh turns into for the kit, and kit meshes that
// collide in a scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/object/hooks/IPhysics.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/physics/MeshCooking.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/render/mesh/Mesh.h"
#include "platform/physics/PhysicsKit.h"
#include "tests/support/LogCapture.h"

namespace {

// Exercises the way from a Mesh to a kit mesh: CookMesh writes cooked data into a MemoryStream,
// CreateKitMeshFromStream builds a kit mesh from such data, and CreateKitMeshFromMesh goes from
// Mesh to kit mesh in one call. The tests cover the stream's own rules, the cooked layout, refused
// input, collision in a scene, the module interface and cooking on a second thread. Engine meshes
// are held by MeshPtr, which destroys them through the object system. Kit meshes made directly
// belong to the test and are released by hand or by KitTriangles, after any actor that uses them.
struct MeshDeleter {
    void operator()(Mesh* mesh) const { DestroySingleObject(mesh); }
};
using MeshPtr = std::unique_ptr<Mesh, MeshDeleter>;

// Empty arrays skip their setter, so a mesh without any data can be made as well. The check on
// SetTriangles makes a rejected index list fail here rather than later as a puzzling cooking
// result.
MeshPtr MakeMesh(const std::vector<Vector3f>& points, const std::vector<uint32_t>& indices,
                 int topology = kMeshTriangles) {
    MeshPtr mesh(static_cast<Mesh*>(
        Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault)));
    if (!points.empty())
        mesh->SetVertices(points.data(), points.size());
    if (!indices.empty()) {
        EXPECT_TRUE(mesh->SetTriangles(indices.data(), indices.size(), 0, topology));
    }
    return mesh;
}

// A unit square in the XZ plane at height 0, two triangles facing up; as a list and as a strip.
const std::vector<Vector3f> kSquare = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
const std::vector<uint32_t> kSquareList = {0, 2, 1, 1, 2, 3};

// The physics module installs the kit's message handler and makes the scenes.
class MeshCookingTest : public ::testing::Test {
protected:
    void SetUp() override { EnsurePhysicsModuleStarted(); }
};

// Releases its triangle mesh at the end of the scope, also when an ASSERT leaves the test early.
// Code that releases the mesh itself has to set the pointer to null afterwards, and a copy would
// release the same mesh twice.
struct KitTriangles {
    physkit::TriangleMesh* mesh = nullptr;
    ~KitTriangles() { physkit::ReleaseTriangleMesh(mesh); }
};

} // namespace

TEST(MemoryStreamTest, GrowsByItsStepsAndNeverReadsPastItsCapacity) {
    const struct {
        uint32_t firstStore;
        uint32_t capacityAfter;
    } growth[] = {{4, 4096}, {5000, 10000}, {4096, 4096}};
    for (const auto& row : growth) {
        // Null data with size 0 gives an empty stream that grows as it is written. The rows show
        // the first step: 4 and 4096 bytes both get 4096, while 5000 bytes get twice their size,
        // 10000.
        MemoryStream stream(nullptr, 0);
        std::vector<uint8_t> bytes(row.firstStore, 7);
        stream.storeBuffer(bytes.data(), row.firstStore);
        EXPECT_EQ(stream.GetCapacity(), row.capacityAfter) << row.firstStore;
        EXPECT_EQ(stream.GetWritePosition(), row.firstStore);
    }
    // A store that fills the buffer exactly grows it too.
    MemoryStream stream(nullptr, 0);
    std::vector<uint8_t> bytes(4092, 1);
    stream.storeBuffer(bytes.data(), 4092);
    // 4092 + 4 reaches 4096 exactly, and the capacity still moves on to 8192.
    stream.storeDword(0x01020304);
    EXPECT_EQ(stream.GetCapacity(), 8192u);

    const uint8_t three[3] = {1, 2, 3};
    MemoryStream reader(three, 3);
    // Four bytes are wanted and three are there, so the read gives 0 and leaves the position
    // alone. The byte read after it therefore still starts at the first byte.
    EXPECT_EQ(reader.readDword(), 0u);
    EXPECT_EQ(reader.GetReadPosition(), 0u);
    EXPECT_EQ(reader.readByte(), 1u);
    EXPECT_EQ(reader.GetReadPosition(), 1u);
}

TEST_F(MeshCookingTest, TrianglesListsAndStripsCookAlikeAndALoneTriangleIsDoubled) {
    MeshPtr list = MakeMesh(kSquare, kSquareList);
    // The same square as a strip, with a degenerate triangle that is dropped.
    MeshPtr strip = MakeMesh(kSquare, {0, 2, 1, 3, 3}, kMeshTriangleStrip);
    MeshPtr lone = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    KitTriangles fromList, fromStrip, fromLone;
    fromList.mesh = static_cast<physkit::TriangleMesh*>(CreateKitMeshFromMesh(*list, false, Matrix4x4f(), 0));
    fromStrip.mesh = static_cast<physkit::TriangleMesh*>(CreateKitMeshFromMesh(*strip, false, Matrix4x4f(), 0));
    fromLone.mesh = static_cast<physkit::TriangleMesh*>(CreateKitMeshFromMesh(*lone, false, Matrix4x4f(), 0));
    // All three are held by KitTriangles, so if one failed to cook, the others are still released
    // on the way out.
    ASSERT_TRUE(fromList.mesh && fromStrip.mesh && fromLone.mesh);
    EXPECT_EQ(physkit::GetTriangleCount(*fromList.mesh), 2u);
    EXPECT_EQ(physkit::GetTriangleCount(*fromStrip.mesh), 2u);
    // One triangle goes in and two come out. The strip's five indices name three triangles, of
    // which the degenerate one is lost.
    EXPECT_EQ(physkit::GetTriangleCount(*fromLone.mesh), 2u);

    // The cooked bytes of list and strip are the same; so are the strip's triangles' facings.
    MemoryStream a(nullptr, 0), b(nullptr, 0);
    // The strip 0 2 1 3 3 reads as 0 2 1, then 2 1 3 turned round to 1 2 3 because every second
    // strip triangle is flipped, then 1 3 3, which has no area. What remains is the list's 0 2 1,
    // 1 2 3, in the same order.
    ASSERT_TRUE(CookMesh(*list, false, Matrix4x4f(), 0, a));
    ASSERT_TRUE(CookMesh(*strip, false, Matrix4x4f(), 0, b));
    ASSERT_EQ(a.GetWritePosition(), b.GetWritePosition());
    EXPECT_EQ(std::vector<uint8_t>(a.GetData(), a.GetData() + a.GetWritePosition()),
              std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetWritePosition()));

    // Duplicate positions weld: a cube's 24 corner copies become 8 points of the hull.
    std::vector<Vector3f> corners;
    // The three low bits of i choose the sign of x, y and z: i = 5, binary 101, gives (1, -1, 1).
    // Three rounds over the 8 corners make 24 points.
    for (int copy = 0; copy < 3; ++copy)
        for (int i = 0; i < 8; ++i)
            corners.push_back(Vector3f(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f));
    // A fan around corner 0, 22 triangles in all, which uses each of the 24 corners at least once.
    // It is not a proper cube surface; only the hull's point count is checked.
    std::vector<uint32_t> fan;
    for (uint32_t i = 0; i + 2 < corners.size(); ++i)
        fan.insert(fan.end(), {0, i + 1, i + 2});
    MeshPtr cube = MakeMesh(corners, fan);
    auto* hull = static_cast<physkit::ConvexMesh*>(CreateKitMeshFromMesh(*cube, true, Matrix4x4f(), 0));
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(physkit::GetPointCount(*hull), 8u);
    physkit::ReleaseConvexMesh(hull);
}

TEST_F(MeshCookingTest, MatrixAndWindingApplyOnlyWithTransformFlags) {
    MeshPtr mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 3, 4));
    // Cooks with the given flags and reads the result back from the same stream. Read and write
    // positions are separate, so reading begins at the first byte although the stream has just
    // been written. The 36 bytes are three points of three floats, the 12 bytes one triangle of
    // three indices.
    auto cooked = [&](int flags) {
        MemoryStream stream(nullptr, 0);
        EXPECT_TRUE(CookMesh(*mesh, false, scale, flags, stream));
        // Tag, version, counts, then the points and the triangles.
        for (int i = 0; i < 4; ++i)
            stream.readDword();
        std::vector<float> points(9);
        stream.readBuffer(points.data(), 36);
        std::vector<uint32_t> triangle(3);
        stream.readBuffer(triangle.data(), 12);
        return std::make_pair(points, triangle);
    };
    // Element 3 is the x of the second point, (1, 0, 0). With flags 0 the matrix is ignored and it
    // stays 1; with flag 1 the x scale of 2 applies.
    EXPECT_EQ(cooked(0).first[3], 1.0f);
    EXPECT_EQ(cooked(1).first[3], 2.0f);
    EXPECT_EQ(cooked(0).second, (std::vector<uint32_t>{0, 1, 2}));
    // Flipping swaps the last two corners, so the triangle faces the other way.
    EXPECT_EQ(cooked(kCookFlipWinding).second, (std::vector<uint32_t>{0, 2, 1}));
}

TEST_F(MeshCookingTest, MeshesThatCannotBeCookedSayWhy) {
    LogCapture log;
    MeshPtr empty = MakeMesh({}, {});
    EXPECT_EQ(CreateKitMeshFromMesh(*empty, false, Matrix4x4f(), 0), nullptr);
    // A mesh with no data is not an error: no kit mesh, and no message either. This has to be
    // checked before the cases below write to the same log.
    EXPECT_TRUE(log.Text().empty()) << log.Text();

    // The four indices are valid but form two lines, so there is no surface to cook.
    MeshPtr lines = MakeMesh(kSquare, {0, 1, 2, 3}, kMeshLines);
    EXPECT_EQ(CreateKitMeshFromMesh(*lines, false, Matrix4x4f(), 0), nullptr);
    EXPECT_TRUE(log.Contains("Failed to extract collision data: non-triangle mesh."));

    MeshPtr hidden = MakeMesh(kSquare, kSquareList);
    hidden->GetVertexDataForWriting().Deallocate(); // the count stays, the CPU-side data goes
    ASSERT_EQ(hidden->GetVertexCount(), 4u);
    EXPECT_EQ(CreateKitMeshFromMesh(*hidden, false, Matrix4x4f(), 0), nullptr);
    EXPECT_TRUE(log.Contains("marked as non-accessible"));

    // A failed cooking ahead of use leaves an empty stream, from which no kit mesh is made.
    MemoryStream* stream = CookMeshToNewStream(*lines, true);
    // The caller gets a stream even when cooking failed, so failure shows as a write position of
    // 0, and the stream still has to be deleted.
    EXPECT_EQ(stream->GetWritePosition(), 0u);
    EXPECT_EQ(CreateKitMeshFromStream(true, *stream), nullptr);
    DeleteMemoryStream(stream);
    // A null stream is accepted too, so callers need no check of their own.
    DeleteMemoryStream(nullptr);
}

TEST_F(MeshCookingTest, DamagedCookedStreamsAreRefused) {
    MeshPtr mesh = MakeMesh(kSquare, kSquareList);
    MemoryStream good(nullptr, 0);
    ASSERT_TRUE(CookMesh(*mesh, false, Matrix4x4f(), 0, good));
    // Copies up to the write position only; the capacity beyond it is not part of the cooked data.
    const std::vector<uint8_t> bytes(good.GetData(), good.GetData() + good.GetWritePosition());
    LogCapture log;
    // Takes its bytes by value, so each case damages its own copy. The kit mesh is released again
    // at once, which is also done with null when creation was refused.
    auto create = [](std::vector<uint8_t> data) {
        MemoryStream stream(data.data(), uint32_t(data.size()));
        auto* made = static_cast<physkit::TriangleMesh*>(CreateKitMeshFromStream(false, stream));
        const bool ok = made != nullptr;
        physkit::ReleaseTriangleMesh(made);
        return ok;
    };
    // The undamaged bytes have to work first, or the refusals below would prove nothing.
    EXPECT_TRUE(create(bytes));
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_FALSE(create(cut));
    std::vector<uint8_t> badIndex = bytes;
    // The last four bytes are the last index, lowest byte first. It becomes 200, while the square
    // only has points 0 to 3.
    badIndex[badIndex.size() - 4] = 200; // the last index names a point that does not exist
    EXPECT_FALSE(create(badIndex));
    std::vector<uint8_t> hugeCount = bytes;
    // The count becomes 0x3FFFFFFF. At 12 bytes a triangle that is 12884901876 bytes, more than 32
    // bits can hold, so a size worked out in 32 bits would wrap round.
    hugeCount[12] = 0xFF, hugeCount[13] = 0xFF, hugeCount[14] = 0xFF, hugeCount[15] = 0x3F; // triangle count
    EXPECT_FALSE(create(hugeCount));
    // These bytes are intact but hold a triangle mesh, so asking for a convex one is refused with
    // a message of its own.
    MemoryStream convex(bytes.data(), uint32_t(bytes.size()));
    EXPECT_EQ(CreateKitMeshFromStream(true, convex), nullptr);
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_TRUE(log.Contains("does not hold a cooked convex mesh"));
}

TEST_F(MeshCookingTest, AConvexMeshFallsOntoATriangleMeshAndRests) {
    physkit::Scene* scene = GetPhysicsScene();
    ASSERT_NE(scene, nullptr);
    const int meshesBefore = physkit::GetLiveMeshCount();
    Matrix4x4f wide;
    // Together with flag 1 in the cooking call this stretches the floor to -10 to 10 in x and z,
    // and leaves its height at 0.
    wide.SetScale(Vector3f(10, 1, 10));
    MeshPtr ground = MakeMesh(kSquare, kSquareList);
    KitTriangles floor;
    floor.mesh = static_cast<physkit::TriangleMesh*>(CreateKitMeshFromMesh(*ground, false, wide, 1));
    // A cube with corners half a unit from its origin, so at rest on the floor its origin is 0.5
    // above it.
    std::vector<Vector3f> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(Vector3f(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
    MeshPtr box = MakeMesh(corners, {0, 1, 2});
    auto* hull = static_cast<physkit::ConvexMesh*>(CreateKitMeshFromMesh(*box, true, Matrix4x4f(), 0));
    ASSERT_TRUE(floor.mesh != nullptr && hull != nullptr);
    EXPECT_EQ(physkit::GetLiveMeshCount(), meshesBefore + 2);

    // The description is left as it is, without `dynamic`, so the floor stays in place while the
    // body falls.
    physkit::ActorDesc groundDesc;
    physkit::Actor* groundActor = scene->createActor(groundDesc);
    physkit::ShapeDesc groundShape;
    groundShape.type = physkit::ShapeType::kMesh;
    groundShape.triangleMesh = floor.mesh;
    physkit::Shape* groundKitShape = groundActor->createShape(groundShape);
    ASSERT_NE(groundKitShape, nullptr);

    physkit::ActorDesc bodyDesc;
    bodyDesc.dynamic = true;
    bodyDesc.globalPose.p = {0, 2, 0};
    physkit::Actor* body = scene->createActor(bodyDesc);
    physkit::ShapeDesc hullShape;
    hullShape.type = physkit::ShapeType::kConvexMesh;
    hullShape.convexMesh = hull;
    ASSERT_NE(body->createShape(hullShape), nullptr);
    // Without a mesh the kit refuses the shape.
    LogCapture log;
    // Asks for a convex shape without giving a mesh. The refusal returns null, and the body goes
    // on with the hull it already has.
    physkit::ShapeDesc missing;
    missing.type = physkit::ShapeType::kConvexMesh;
    EXPECT_EQ(body->createShape(missing), nullptr);

    // 150 steps of 0.02 make three seconds, time for the body to fall from height 2 and settle.
    for (int step = 0; step < 150; ++step)
        scene->simulate(0.02f);
    const float restingHeight = body->getGlobalPose().p.y;
    EXPECT_NEAR(restingHeight, 0.5f, 0.1f);
    physkit::RaycastHit hit;
    // Cast at x = z = 5, well away from the body near the origin, so the ray can only meet the
    // widened floor.
    EXPECT_TRUE(scene->raycastClosest({5, 5, 5}, {0, -1, 0}, 10, ~0u, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // A hit on a triangle names the mesh shape, whatever the triangle's index.
    EXPECT_EQ(hit.shape, groundKitShape);

    // Actors go before the kit meshes their shapes stand on.
    scene->releaseActor(body);
    scene->releaseActor(groundActor);
    physkit::ReleaseConvexMesh(hull);
    physkit::ReleaseTriangleMesh(floor.mesh);
    // Released by hand so that the live count can be checked inside the test; null keeps the
    // destructor from releasing it again.
    floor.mesh = nullptr;
    EXPECT_EQ(physkit::GetLiveMeshCount(), meshesBefore);
}

TEST_F(MeshCookingTest, TheModuleCooksForMeshesAheadOfUseThroughItsInterface) {
    IPhysics* physics = GetIPhysics();
    ASSERT_NE(physics, nullptr);
    MeshPtr mesh = MakeMesh(kSquare, kSquareList);
    // The interface passes streams and kit meshes as void pointers, so the test has to cast to the
    // right kit type itself and pick the matching release call.
    void* stream = physics->CookMeshToNewStream(*mesh, false);
    void* kitMesh = physics->CreateNxMeshFromStream(false, stream);
    // The stream can go as soon as the kit mesh is made; the triangle count is read after that.
    physics->DeleteMemoryStream(stream);
    ASSERT_NE(kitMesh, nullptr);
    EXPECT_EQ(physkit::GetTriangleCount(*static_cast<physkit::TriangleMesh*>(kitMesh)), 2u);
    physics->ReleaseNxTriangleMesh(kitMesh);
    // The four points lie in one plane, and a convex kit mesh is made from them all the same.
    void* hull = physics->CreateNxMeshFromMesh(*mesh, true, Matrix4x4f(), 0);
    ASSERT_NE(hull, nullptr);
    physics->ReleaseNxConvexMesh(hull);
    EXPECT_EQ(physics->GetGravity().y, GetPhysicsManagerPtr()->GetGravity().y);
    // Cooking into a stream of the caller's: true with the cooked data written, false with nothing written.
    MemoryStream cooked(nullptr, 0);
    EXPECT_TRUE(physics->CookMesh(*mesh, false, Matrix4x4f(), 0, &cooked));
    EXPECT_GT(cooked.GetWritePosition(), 0u);
    MeshPtr lines = MakeMesh(kSquare, {0, 1, 2, 3}, kMeshLines);
    MemoryStream nothing(nullptr, 0);
    EXPECT_FALSE(physics->CookMesh(*lines, false, Matrix4x4f(), 0, &nothing));
    EXPECT_EQ(nothing.GetWritePosition(), 0u);
}

// A mesh loaded on the loading thread cooks there what its usage flags ask for; the main thread's awake turns the
// streams into the shared kit meshes, the same as cooking on first request.
TEST_F(MeshCookingTest, CookingOnTheLoadingThreadGivesTheSameKitMeshes) {
    const std::vector<Vector3f> box = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                       {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
    const std::vector<uint32_t> faces = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                         2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    MeshPtr loaded = MakeMesh(box, faces);
    MeshPtr onMain = MakeMesh(box, faces);
    // Both flags are set so that the triangle mesh and the convex mesh are each cooked ahead.
    // `onMain` gets no flags here and cooks when first asked.
    loaded->m_MeshUsageFlags = 0x4 | 0x2;
    std::thread loader([&] { loaded->AfterLoadOnLoadingThread(); });
    // The loading step has to be finished before the awake call below uses what it cooked.
    loader.join();
    loaded->AwakeFromLoad(kPersistentManagerAwakeFromLoadMode);

    // These kit meshes belong to their Mesh objects, so the test does not release them.
    auto* triangles = static_cast<physkit::TriangleMesh*>(loaded->GetTriangleCollisionMesh());
    auto* hull = static_cast<physkit::ConvexMesh*>(loaded->GetConvexCollisionMesh());
    ASSERT_NE(triangles, nullptr);
    ASSERT_NE(hull, nullptr);
    auto* mainTriangles = static_cast<physkit::TriangleMesh*>(onMain->GetTriangleCollisionMesh());
    auto* mainHull = static_cast<physkit::ConvexMesh*>(onMain->GetConvexCollisionMesh());
    ASSERT_NE(mainTriangles, nullptr);
    ASSERT_NE(mainHull, nullptr);
    EXPECT_EQ(physkit::GetTriangleCount(*triangles), physkit::GetTriangleCount(*mainTriangles));
    EXPECT_EQ(physkit::GetPointCount(*triangles), physkit::GetPointCount(*mainTriangles));
    EXPECT_EQ(physkit::GetPointCount(*hull), physkit::GetPointCount(*mainHull));

    // The same ray meets a static actor on either kit mesh at the same place.
    physkit::Scene* scene = GetPhysicsScene();
    // Starts at -1, a distance no hit can give, so a ray that misses fails the check against 4.
    float distances[2] = {-1, -1};
    int slot = 0;
    for (physkit::TriangleMesh* mesh : {triangles, mainTriangles}) {
        physkit::ShapeDesc shape;
        shape.type = physkit::ShapeType::kMesh;
        shape.triangleMesh = mesh;
        physkit::ActorDesc actorDesc;
        // Placed at z = 20, away from the origin, and the ray is cast there too.
        actorDesc.globalPose.p = {0, 0, 20};
        physkit::Actor* actor = scene->createActor(actorDesc);
        ASSERT_NE(actor, nullptr);
        ASSERT_NE(actor->createShape(shape), nullptr);
        physkit::RaycastHit hit;
        if (scene->raycastClosest({0, 5, 20}, {0, -1, 0}, 100, 0xffffffffu, hit))
            distances[slot] = hit.distance;
        ++slot;
        // Released before the next round, so that each ray meets only the kit mesh of its own
        // round.
        scene->releaseActor(actor);
    }
    // From height 5 down to the cube's top at 1 is a distance of 4.
    EXPECT_NEAR(distances[0], 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(distances[0], distances[1]);
}
