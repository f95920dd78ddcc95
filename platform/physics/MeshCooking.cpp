// Cooking and kit meshes: the kit's own cooked format and the Bullet shapes built from it.
//
// Format (host byte order): a 4-byte tag ("TRIM" or "CVXM"), a 32-bit version (1), then
//   triangle mesh: point count, triangle count, the points (3 floats each), the triangles (3 x 32-bit indices);
//   convex mesh:   point count, the points (3 floats each).
// Creation checks every count against the bytes left and every index against the points before allocating, so a
// stream cut short or altered gives null and an error, never a read past the data.

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/physics/PhysicsKitInternal.h"

namespace physkit {

class TriangleMesh : public TriangleMeshData {};

class ConvexMesh {
public:
    std::vector<float> points;
};

namespace {

constexpr uint32_t kTriangleTag = 0x4D495254; // "TRIM"
constexpr uint32_t kConvexTag = 0x4D585643;   // "CVXM"
constexpr uint32_t kCookedVersion = 1;
// Beyond what any collision mesh needs; keeps a hostile count from asking for gigabytes even when the stream
// claims to hold that much.
constexpr uint32_t kMaxPoints = 1u << 22;
constexpr uint32_t kMaxTriangles = 1u << 22;

std::atomic<int> gLiveMeshes{0};

bool PointsAreFinite(const Vec3* points, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z))
            return false;
    }
    return true;
}

void StorePoints(const Vec3* points, uint32_t count, Stream& out) {
    for (uint32_t i = 0; i < count; ++i)
        out.storeFloat(points[i].x).storeFloat(points[i].y).storeFloat(points[i].z);
}

// Reads the tag and version; false with an error for another kind of data.
bool ReadHeader(Stream& stream, uint32_t tag, const char* kind) {
    if (stream.bytesLeft() < 8 || stream.readDword() != tag || stream.readDword() != kCookedVersion) {
        ReportKitError("The stream does not hold a cooked %s", kind);
        return false;
    }
    return true;
}

bool ReadFloats(Stream& stream, std::vector<float>& out, uint64_t count) {
    if (stream.bytesLeft() < count * sizeof(float))
        return false;
    out.resize(size_t(count));
    if (count != 0)
        stream.readBuffer(out.data(), uint32_t(count * sizeof(float)));
    for (float value : out) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

} // namespace

namespace {
// A typed read through readBuffer into a zeroed value: a read past the end gives 0.
template <class T> T ReadValue(Stream& stream) {
    T value{};
    stream.readBuffer(&value, sizeof value);
    return value;
}
} // namespace

uint8_t Stream::readByte() {
    return ReadValue<uint8_t>(*this);
}
uint16_t Stream::readWord() {
    return ReadValue<uint16_t>(*this);
}
uint32_t Stream::readDword() {
    return ReadValue<uint32_t>(*this);
}
float Stream::readFloat() {
    return ReadValue<float>(*this);
}
double Stream::readDouble() {
    return ReadValue<double>(*this);
}

bool CookTriangleMesh(const Vec3* points, uint32_t pointCount, const uint16_t* indices, uint32_t indexCount,
                      bool flipWinding, Stream& out) {
    if (points == nullptr || pointCount == 0 || pointCount > kMaxPoints || indexCount % 3 != 0 ||
        indexCount / 3 > kMaxTriangles || (indexCount != 0 && indices == nullptr) ||
        !PointsAreFinite(points, pointCount)) {
        ReportKitError("Cannot cook a triangle mesh of %u points and %u indices", pointCount, indexCount);
        return false;
    }
    for (uint32_t i = 0; i < indexCount; ++i) {
        if (indices[i] >= pointCount) {
            ReportKitError("Cannot cook a triangle mesh: index %u names point %u of %u", i, indices[i], pointCount);
            return false;
        }
    }
    out.storeDword(kTriangleTag).storeDword(kCookedVersion).storeDword(pointCount).storeDword(indexCount / 3);
    StorePoints(points, pointCount, out);
    for (uint32_t i = 0; i < indexCount; i += 3) {
        out.storeDword(indices[i]);
        out.storeDword(flipWinding ? indices[i + 2] : indices[i + 1]);
        out.storeDword(flipWinding ? indices[i + 1] : indices[i + 2]);
    }
    return true;
}

bool CookConvexMesh(const Vec3* points, uint32_t pointCount, Stream& out) {
    if (points == nullptr || pointCount == 0 || pointCount > kMaxPoints || !PointsAreFinite(points, pointCount)) {
        ReportKitError("Cannot cook a convex mesh of %u points", pointCount);
        return false;
    }
    out.storeDword(kConvexTag).storeDword(kCookedVersion).storeDword(pointCount);
    StorePoints(points, pointCount, out);
    return true;
}

TriangleMesh* CreateTriangleMesh(Stream& stream) {
    if (!ReadHeader(stream, kTriangleTag, "triangle mesh"))
        return nullptr;
    const uint32_t pointCount = stream.readDword();
    const uint32_t triangleCount = stream.readDword();
    auto mesh = std::make_unique<TriangleMesh>();
    const uint64_t indexCount = uint64_t(triangleCount) * 3;
    bool valid = pointCount != 0 && pointCount <= kMaxPoints && triangleCount <= kMaxTriangles &&
                 stream.bytesLeft() >= uint64_t(pointCount) * 12 + indexCount * 4 &&
                 ReadFloats(stream, mesh->points, uint64_t(pointCount) * 3);
    if (valid) {
        mesh->indices.resize(size_t(indexCount));
        if (indexCount != 0)
            stream.readBuffer(mesh->indices.data(), uint32_t(indexCount * 4));
        for (int index : mesh->indices)
            valid = valid && index >= 0 && uint32_t(index) < pointCount;
    }
    if (!valid) {
        ReportKitError("The cooked triangle mesh is damaged");
        return nullptr;
    }
    if (triangleCount != 0) {
        btIndexedMesh part;
        part.m_numTriangles = int(triangleCount);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = int(pointCount);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->points.data());
        part.m_vertexStride = 3 * sizeof(float);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        mesh->arrays = std::make_unique<btTriangleIndexVertexArray>();
        mesh->arrays->addIndexedMesh(part, PHY_INTEGER);
        mesh->tree = std::make_unique<btBvhTriangleMeshShape>(mesh->arrays.get(), true);
    }
    ++gLiveMeshes;
    return mesh.release();
}

ConvexMesh* CreateConvexMesh(Stream& stream) {
    if (!ReadHeader(stream, kConvexTag, "convex mesh"))
        return nullptr;
    const uint32_t pointCount = stream.readDword();
    auto mesh = std::make_unique<ConvexMesh>();
    if (pointCount == 0 || pointCount > kMaxPoints || !ReadFloats(stream, mesh->points, uint64_t(pointCount) * 3)) {
        ReportKitError("The cooked convex mesh is damaged");
        return nullptr;
    }
    ++gLiveMeshes;
    return mesh.release();
}

void ReleaseTriangleMesh(TriangleMesh* mesh) {
    if (mesh == nullptr)
        return;
    --gLiveMeshes;
    delete mesh;
}

void ReleaseConvexMesh(ConvexMesh* mesh) {
    if (mesh == nullptr)
        return;
    --gLiveMeshes;
    delete mesh;
}

uint32_t GetTriangleCount(const TriangleMesh& mesh) {
    return uint32_t(mesh.indices.size() / 3);
}
uint32_t GetPointCount(const TriangleMesh& mesh) {
    return uint32_t(mesh.points.size() / 3);
}
uint32_t GetPointCount(const ConvexMesh& mesh) {
    return uint32_t(mesh.points.size() / 3);
}
int GetLiveMeshCount() {
    return gLiveMeshes.load();
}

std::unique_ptr<btCollisionShape> MakeTriangleMeshShape(const TriangleMesh& mesh) {
    // A mesh without triangles collides with nothing: an empty shape keeps the actor valid.
    if (!mesh.tree)
        return std::make_unique<btEmptyShape>();
    return std::make_unique<btScaledBvhTriangleMeshShape>(mesh.tree.get(), btVector3(1, 1, 1));
}

std::unique_ptr<btCollisionShape> MakeConvexMeshShape(const ConvexMesh& mesh) {
    auto hull = std::make_unique<btConvexHullShape>(mesh.points.data(), int(mesh.points.size() / 3),
                                                    int(3 * sizeof(float)));
    hull->optimizeConvexHull();
    return hull;
}

} // namespace physkit
