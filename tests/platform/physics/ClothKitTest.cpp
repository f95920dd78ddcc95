// The kit's cloth on its own: a square cloth hangs from pinned corners, drapes over a sphere without passing through
// it, sleeps, tears into new vertices that name their parents, and pulls a body it is pinned to only when the pin is
// two-way. Cooking refuses what it cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/physics/PhysicsKit.h"

namespace {

using physkit::Vec3;

// Cloth is tested here from cooking to release. Each simulation test lays out a grid, cooks it
// into an in-memory stream, creates a mesh from those bytes and gives the scene a descriptor whose
// pointers lead into buffers the test owns. Stepping the scene updates those buffers, and the
// assertions read the outcome there or ask the cloth itself. The fixture makes a new scene for
// each test and gathers the kit's messages in one shared list. Cloths must be released while their
// scene still lives and before their mesh, which the holder of the buffers sees to when it is
// destroyed.
class VectorStream : public physkit::Stream {
public:
    // A read longer than what is left copies nothing and keeps the read position, with no error
    // result: the caller can notice a short stream only through bytesLeft().
    void readBuffer(void* out, uint32_t length) override {
        if (length > bytesLeft())
            return;
        std::memcpy(out, m_Bytes.data() + m_Read, length);
        m_Read += length;
    }
    physkit::Stream& storeBuffer(const void* data, uint32_t length) override {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + length);
        return *this;
    }
    // The subtraction cannot wrap, because m_Read only grows by lengths that were checked against
    // it and the tests never shrink m_Bytes after a read.
    uint64_t bytesLeft() const override { return m_Bytes.size() - m_Read; }
    std::vector<uint8_t> m_Bytes;

private:
    size_t m_Read = 0;
};

// The output handler captures nothing, so it needs a list it can reach without the fixture. The
// list outlives each test, which is why SetUp clears it.
std::vector<std::string>& Messages() {
    static std::vector<std::string> s_Messages;
    return s_Messages;
}

// An n x n grid of vertices in the XZ plane, `size` wide, centred on the origin.
struct Grid {
    std::vector<Vec3> points;
    std::vector<uint16_t> indices;
    // Vertices go row by row: column x of row z has the index z * n + x. n must be at least 2,
    // since n - 1 divides, and at most 256 for the indices to fit 16 bits. With n = 3 and a size
    // of 0.2 the columns lie at x = -0.1, 0 and 0.1.
    Grid(int n, float size) {
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                points.push_back({size * (float(x) / float(n - 1) - 0.5f), 0, size * (float(z) / float(n - 1) - 0.5f)});
        for (int z = 0; z + 1 < n; ++z)
            for (int x = 0; x + 1 < n; ++x) {
                // The corners of one cell; for n = 20 the first has a = 0, b = 1, c = 20, d = 21
                // and gives the triangles (0, 20, 1) and (1, 20, 21). Both wind so that their
                // normals point up, towards +Y.
                const uint16_t a = uint16_t(z * n + x), b = uint16_t(a + 1), c = uint16_t(a + n), d = uint16_t(c + 1);
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
    }
};

// A cloth with buffers of its own, `factor` times the grid for tearing.
struct ClothUnderTest {
    std::vector<Vec3> positions, normals;
    std::vector<uint16_t> indices, parents;
    // The cloth reports through these how much of each buffer is in use; the vectors' own sizes
    // are only the capacity.
    uint32_t vertexCount = 0, indexCount = 0, parentCount = 0;
    physkit::ClothMesh* mesh = nullptr;
    physkit::Cloth* cloth = nullptr;

    // Cooks the grid, loads the mesh and sizes the buffers. The descriptor returned points into
    // this object, so the object must stay where it is, and its vectors must not be resized, while
    // the cloth lives. Call it once per object, as a second call would lose the first mesh.
    physkit::ClothDesc Describe(const Grid& grid, bool tearable, uint32_t factor) {
        VectorStream stream;
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function returning
        // void.
        EXPECT_TRUE(physkit::CookClothMesh(grid.points.data(), uint32_t(grid.points.size()), grid.indices.data(),
                                           uint32_t(grid.indices.size()), tearable, stream));
        mesh = physkit::CreateClothMesh(stream);
        // The factor leaves room for vertices made by tearing: a 10 x 10 grid with a factor of 2
        // has 100 vertices and space for 200.
        positions.resize(grid.points.size() * factor);
        normals.resize(positions.size());
        indices.resize(grid.indices.size() * factor);
        parents.resize(positions.size());
        physkit::ClothDesc desc;
        desc.clothMesh = mesh;
        desc.thickness = 0.05f;
        desc.meshData = {positions.data(), normals.data(), uint32_t(positions.size()),
                         &vertexCount,     indices.data(), uint32_t(indices.size()),
                         &indexCount,      parents.data(), uint32_t(parents.size()),
                         &parentCount};
        return desc;
    }
    ~ClothUnderTest() {
        // Stays null when a test expects no cloth or creation failed; then only the mesh is left
        // to release.
        if (cloth != nullptr)
            cloth->getScene().releaseCloth(cloth);
        physkit::ReleaseClothMesh(mesh);
    }
    // Looks at the vertices in use only, as spare capacity holds zeros that would pass for a
    // height. Without vertices it returns 1e9.
    float LowestY() const {
        float y = 1e9f;
        for (uint32_t i = 0; i < vertexCount; ++i)
            y = std::min(y, positions[i].y);
        return y;
    }
};

class ClothKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Messages().clear();
        // Set before the scene is made, and taken away only after the scene is gone, so messages
        // from both its creation and its destruction are caught.
        physkit::SetOutputHandler([](physkit::OutputKind, const char* message) { Messages().push_back(message); });
        scene = std::make_unique<physkit::Scene>(physkit::SceneDesc{});
    }
    void TearDown() override {
        scene.reset();
        physkit::SetOutputHandler(nullptr);
    }
    physkit::Actor* Box(const Vec3& at, const Vec3& half, bool dynamic, float mass = 1) {
        physkit::ActorDesc actor;
        actor.globalPose.p = at;
        actor.dynamic = dynamic;
        actor.body.mass = mass;
        physkit::Actor* made = scene->createActor(actor);
        physkit::ShapeDesc shape;
        shape.halfExtents = half;
        made->createShape(shape);
        // The mass can be worked out from the shapes only once the shape above has been added.
        if (dynamic)
            made->updateMassFromShapes(mass);
        return made;
    }
    // Sixty steps make one simulated second.
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            scene->simulate(1.0f / 60);
    }
    std::unique_ptr<physkit::Scene> scene;
};

// On this grid vertex 0 is the corner (-1, -1) in x and z, 19 is (1, -1) and 399 is (1, 1). The
// first two get pinned; the last is free and shows the hanging.
TEST_F(ClothKitTest, ACornerPinnedClothHangsAndItsBuffersFollow) {
    Grid grid(20, 2.0f);
    ClothUnderTest c;
    physkit::ClothDesc desc = c.Describe(grid, false, 1);
    desc.globalPose.p = {0, 3, 0};
    c.cloth = scene->createCloth(desc);
    ASSERT_NE(c.cloth, nullptr);
    EXPECT_EQ(c.vertexCount, 400u);
    EXPECT_EQ(c.indexCount, uint32_t(grid.indices.size()));
    EXPECT_FLOAT_EQ(c.positions[0].y, 3.0f) << "the mesh is placed by the descriptor's pose";
    // Pins at the two corners of the first row.
    physkit::Actor* left = Box({-1, 3, -1}, {0.1f, 0.1f, 0.1f}, false);
    physkit::Actor* right = Box({1, 3, -1}, {0.1f, 0.1f, 0.1f}, false);
    EXPECT_TRUE(c.cloth->attachToShape(left->getShape(0), 0));
    EXPECT_TRUE(c.cloth->attachToShape(right->getShape(0), 0));
    // At least the two corners. The count is left open upwards because a pin takes the vertices
    // its shape covers, and the next one lies only about 0.105 from the corner.
    EXPECT_GE(c.cloth->getAttachedVertexCount(), 2);
    Steps(120);
    EXPECT_NEAR(c.positions[0].y, 3.0f, 0.05f) << "a pinned corner stays";
    EXPECT_NEAR(c.positions[19].y, 3.0f, 0.05f);
    // The cloth is 2 long, so hanging straight down from y = 3 its free edge would be near y = 1;
    // the two bounds leave room for swinging and stretch.
    EXPECT_LT(c.positions[399].y, 2.0f) << "the free corners fall and hang";
    EXPECT_GT(c.positions[399].y, -0.5f) << "but the cloth holds together (about its length below the pins)";
    const Vec3 n = c.normals[200];
    EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.0f, 1e-3f);

    // Asleep, nothing moves; woken, it swings on.
    c.cloth->putToSleep();
    EXPECT_TRUE(c.cloth->isSleeping());
    const Vec3 before = c.cloth->getPosition(399);
    Steps(30);
    // Compared exactly: any step that still integrated the cloth would change the value.
    EXPECT_EQ(c.cloth->getPosition(399).y, before.y);
    c.cloth->wakeUp(0.4f);
    c.cloth->setExternalAcceleration({0, 0, 30});
    Steps(30);
    EXPECT_GT(c.cloth->getPosition(399).z, before.z + 0.05f);
}

// The cloth starts at y = 1, 0.4 above the top of the sphere. From its middle it is 1.41 to a
// corner, while the way over the sphere down to the equator is about 0.94, so the corners have
// cloth left to hang below the centre.
TEST_F(ClothKitTest, ClothDrapesOverASphereWithoutPassingThroughIt) {
    physkit::ActorDesc actor;
    physkit::Actor* ball = scene->createActor(actor);
    physkit::ShapeDesc sphere;
    sphere.type = physkit::ShapeType::kSphere;
    sphere.radius = 0.6f;
    ball->createShape(sphere);
    Grid grid(20, 2.0f);
    ClothUnderTest c;
    physkit::ClothDesc desc = c.Describe(grid, false, 1);
    desc.globalPose.p = {0, 1.0f, 0};
    desc.flags |= physkit::kClothBending;
    c.cloth = scene->createCloth(desc);
    ASSERT_NE(c.cloth, nullptr);
    Steps(240);
    float nearest = 1e9f;
    for (uint32_t i = 0; i < c.vertexCount; ++i) {
        const Vec3 p = c.positions[i];
        // The sphere's actor keeps the default pose, so the distance from the origin is the
        // distance from the sphere's centre.
        nearest = std::min(nearest, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    }
    // Contacts are soft: a vertex may sink into the surface by less than the cloth's thickness, never through.
    EXPECT_GT(nearest, 0.6f - 0.05f) << "no vertex inside the sphere";
    // An even grid has no middle vertex; 190 (column 10, row 9) is one of the four around the
    // centre.
    EXPECT_NEAR(c.positions[190].y, 0.6f, 0.15f) << "the middle rests on top";
    EXPECT_LT(c.LowestY(), 0.0f) << "the edges hang down around it";
}

TEST_F(ClothKitTest, AnOverStretchedTearableClothGrowsVerticesThatNameTheirParents) {
    Grid grid(10, 1.0f);
    ClothUnderTest c;
    // Tearing takes both a mesh cooked for it and the flag on the descriptor below; the second
    // cloth in this test has the first without the second.
    physkit::ClothDesc desc = c.Describe(grid, true, 2);
    desc.flags |= physkit::kClothTearable;
    desc.tearFactor = 1.2f;
    desc.globalPose.p = {0, 3, 0};
    c.cloth = scene->createCloth(desc);
    ASSERT_NE(c.cloth, nullptr);
    // Reaches from z = -0.6 to -0.4, so it covers the whole first row at -0.5 but not the second
    // at about -0.39.
    physkit::Actor* pin = Box({0, 3, -0.5f}, {0.6f, 0.1f, 0.1f}, false);
    ASSERT_TRUE(c.cloth->attachToShape(pin->getShape(0), physkit::kClothAttachmentTearable));
    c.cloth->setExternalAcceleration({0, -400, 0});
    Steps(60);
    EXPECT_GT(c.vertexCount, 100u) << "links past the tear factor split their vertices";
    EXPECT_LE(c.vertexCount, 200u) << "never past the buffers";
    EXPECT_EQ(c.parentCount, c.vertexCount);
    // The 100 cooked vertices are their own parents; each one added by tearing names a different
    // vertex.
    for (uint32_t i = 0; i < c.vertexCount; ++i)
        EXPECT_EQ(c.parents[i] == i, i < 100u) << "vertex " << i << " parent " << c.parents[i];
    // Fatal, since an index past the vertex count would make the rest of the buffer meaningless.
    for (uint32_t i = 0; i < c.indexCount; ++i)
        ASSERT_LT(c.indices[i], c.vertexCount);

    // The same cloth without the tearable flag keeps its vertices.
    ClothUnderTest whole;
    physkit::ClothDesc wholeDesc = whole.Describe(grid, true, 2);
    wholeDesc.tearFactor = 1.2f;
    wholeDesc.globalPose.p = {3, 3, 0};
    whole.cloth = scene->createCloth(wholeDesc);
    physkit::Actor* pin2 = Box({3, 3, -0.5f}, {0.6f, 0.1f, 0.1f}, false);
    ASSERT_TRUE(whole.cloth->attachToShape(pin2->getShape(0), 0));
    whole.cloth->setExternalAcceleration({0, -400, 0});
    Steps(60);
    EXPECT_EQ(whole.vertexCount, 100u);
}

TEST_F(ClothKitTest, OnlyATwoWayPinLetsTheClothHoldUpABody) {
    // Builds one rig: a cloth held at one edge by a fixed bar, with a light dynamic bar pinned to
    // the opposite edge by the given flags. The holder is made on the heap because the cloth
    // writes through pointers into it; moving the unique_ptr out leaves the holder in place.
    auto hang = [&](uint32_t flags, float x) {
        Grid grid(8, 1.0f);
        auto c = std::make_unique<ClothUnderTest>();
        physkit::ClothDesc desc = c->Describe(grid, false, 1);
        desc.globalPose.p = {x, 3, 0};
        c->cloth = scene->createCloth(desc);
        physkit::Actor* top = Box({x, 3, -0.5f}, {0.6f, 0.05f, 0.05f}, false);
        physkit::Actor* weight = Box({x, 3, 0.5f}, {0.6f, 0.05f, 0.05f}, true, 0.2f);
        EXPECT_TRUE(c->cloth->attachToShape(top->getShape(0), 0));
        EXPECT_TRUE(c->cloth->attachToShape(weight->getShape(0), flags));
        return std::make_pair(std::move(c), weight);
    };
    auto [twoWay, held] = hang(physkit::kClothAttachmentTwoWay, 0);
    // Five units to the side, so that the two rigs do not touch.
    auto [oneWay, dropped] = hang(0, 5);
    Steps(120);
    EXPECT_GT(held->getGlobalPose().p.y, 1.0f) << "the cloth carries the weight";
    EXPECT_LT(dropped->getGlobalPose().p.y, 0.0f) << "a one-way pin does not pull the body";
    // A body that moves pulls the cloth pinned to it along.
    Grid grid(6, 1.0f);
    ClothUnderTest towed;
    physkit::ClothDesc desc = towed.Describe(grid, false, 1);
    desc.globalPose.p = {10, 3, 0};
    towed.cloth = scene->createCloth(desc);
    physkit::Actor* tug = Box({10, 3, -0.5f}, {0.6f, 0.05f, 0.05f}, true, 5);
    // Without gravity the tug keeps its height, and the plain pin lets no cloth pull it back, so
    // it travels about 3 units in the 60 steps.
    tug->raiseFlag(physkit::kDisableGravity);
    ASSERT_TRUE(towed.cloth->attachToShape(tug->getShape(0), 0));
    tug->setLinearVelocity({3, 0, 0});
    Steps(60);
    // Vertex 0 began at x = 9.5, half a unit behind the tug's centre at 10, and should keep that
    // distance.
    EXPECT_NEAR(towed.positions[0].x, tug->getGlobalPose().p.x - 0.5f, 0.1f) << "the pinned corner goes with the body";
    EXPECT_GT(towed.positions[35].x, 11.5f) << "and the rest of the cloth follows";
    // Releasing the body first drops the pins on it.
    scene->releaseActor(held);
    Steps(5);
}

// A skinned cloth's vertices pushed steadily away from their pose stop at the edge of the region their coefficients
// allow: the maximum distance's sphere, squeezed along the pose's normal (up) by the bias.
TEST_F(ClothKitTest, TheMaximumDistanceBiasSqueezesTheAllowedRegionAlongTheNormal) {
    struct Case {
        float bias;
        Vec3 push;
        float up, side; // the offset reached along the normal and across it
    };
    const float nan = std::nanf("");
    // A positive bias shrinks the reach across the normal, a negative one the reach along it, each
    // by its size: 0.5 leaves 0.5 * (1 - 0.5) = 0.25 sideways, and -0.5 leaves 0.25 upwards.
    const Case cases[] = {
        {0, {0, 40, 0}, 0.5f, 0},    {0, {40, 0, 0}, 0, 0.5f},   // a sphere either way
        {-1, {0, 40, 0}, 0, 0},      {-1, {40, 0, 0}, 0, 0.5f},  // a disc across the normal
        {1, {0, 40, 0}, 0.5f, 0},    {1, {40, 0, 0}, 0, 0},      // a line along it
        {0.5f, {40, 0, 0}, 0, 0.25f}, {-0.5f, {0, 40, 0}, 0.25f, 0},
        {nan, {40, 0, 0}, 0, 0.5f},  {7, {40, 0, 0}, 0, 0},      // not a number: none; beyond 1: 1
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("bias " + std::to_string(k.bias) + " push (" + std::to_string(k.push.x) + ", " +
                     std::to_string(k.push.y) + ")");
        // With neither gravity nor pins, the push and the constraints alone decide where the
        // vertices end.
        scene->setGravity({0, 0, 0});
        Grid grid(3, 0.2f);
        ClothUnderTest c;
        physkit::ClothDesc desc = c.Describe(grid, false, 1);
        c.cloth = scene->createCloth(desc);
        ASSERT_NE(c.cloth, nullptr);
        const std::vector<Vec3> pose = grid.points;
        const std::vector<Vec3> up(pose.size(), Vec3{0, 1, 0});
        const std::vector<physkit::ClothConstrainCoefficients> coefficients(
            pose.size(), physkit::ClothConstrainCoefficients{0.5f, k.bias, 0.5f, 0});
        c.cloth->setConstrainPositions(pose.data(), uint32_t(pose.size()));
        c.cloth->setConstrainNormals(up.data(), uint32_t(up.size()));
        c.cloth->setConstrainCoefficients(coefficients.data(), uint32_t(coefficients.size()));
        c.cloth->setExternalAcceleration(k.push);
        Steps(90);
        // Vertex 4 is the middle of the 3 x 3 grid. After 1.5 s of a steady push it rests against
        // the limit.
        const Vec3 at = c.cloth->getPosition(4);
        EXPECT_NEAR(at.y - pose[4].y, k.up, 0.02f);
        EXPECT_NEAR(at.x - pose[4].x, k.side, 0.02f);
    }
}

TEST_F(ClothKitTest, CookingAndCreationRefuseWhatTheyCannotUse) {
    Grid grid(3, 1.0f);
    const Vec3 bad{NAN, 0, 0};
    const uint16_t pastTheEnd[3] = {0, 1, 9};
    struct Case {
        const char* name;
        const Vec3* points;
        uint32_t pointCount;
        const uint16_t* indices;
        uint32_t indexCount;
    } cases[] = {
        {"no points", grid.points.data(), 0, grid.indices.data(), 3},
        {"no triangles", grid.points.data(), 9, grid.indices.data(), 0},
        {"a broken triangle", grid.points.data(), 9, grid.indices.data(), 4},
        {"an index past the points", grid.points.data(), 9, pastTheEnd, 3},
        {"a point that is no number", &bad, 1, pastTheEnd, 3},
    };
    for (const Case& c : cases) {
        VectorStream stream;
        Messages().clear();
        EXPECT_FALSE(physkit::CookClothMesh(c.points, c.pointCount, c.indices, c.indexCount, false, stream)) << c.name;
        EXPECT_FALSE(Messages().empty()) << c.name;
        // A refusal must leave the stream untouched, so that no half-written mesh can be loaded
        // later.
        EXPECT_TRUE(stream.m_Bytes.empty()) << c.name;
    }
    VectorStream good;
    ASSERT_TRUE(
        physkit::CookClothMesh(grid.points.data(), 9, grid.indices.data(), uint32_t(grid.indices.size()), true, good));
    // One cut ends almost at once, the other lacks just the last byte, so a loader that checks
    // only the beginning would fail here.
    for (size_t cut : {size_t(4), good.m_Bytes.size() - 1}) {
        VectorStream damaged;
        damaged.m_Bytes.assign(good.m_Bytes.begin(), good.m_Bytes.begin() + std::ptrdiff_t(cut));
        EXPECT_EQ(physkit::CreateClothMesh(damaged), nullptr) << "cut at " << cut;
    }
    // Counted against the number before, so that the test does not rely on no other mesh being
    // alive.
    const int live = physkit::GetLiveClothMeshCount();
    physkit::ClothMesh* mesh = physkit::CreateClothMesh(good);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(physkit::IsTearable(*mesh));
    EXPECT_EQ(physkit::GetLiveClothMeshCount(), live + 1);
    // Mesh data too small for the mesh: no cloth.
    std::vector<Vec3> tooFew(4);
    physkit::ClothDesc desc;
    desc.clothMesh = mesh;
    desc.meshData.positions = tooFew.data();
    // The mesh has 9 vertices, so room for 4 is too little.
    desc.meshData.maxVertices = 4;
    EXPECT_EQ(scene->createCloth(desc), nullptr);
    desc.clothMesh = nullptr;
    EXPECT_EQ(scene->createCloth(desc), nullptr);
    EXPECT_EQ(scene->getClothCount(), 0);
    physkit::ReleaseClothMesh(mesh);
    EXPECT_EQ(physkit::GetLiveClothMeshCount(), live);
}

} // namespace
