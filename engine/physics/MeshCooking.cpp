/*
 * Turns an engine mesh into a physics-kit mesh by way of a growable byte stream. Extraction copies
 * the positions, gathers the sub-meshes into one triangle list and welds equal positions; cooking
 * has the kit write its own format into the stream; creation has the kit read that stream back.
 * The last two run back to back or apart, with the stream kept in between. The convex flag must be
 * the same at cooking, creation and release, since the kit mesh travels as an untyped pointer.
 */
#include "engine/physics/MeshCooking.h"

#include <cstring>

#include "engine/assets/mesh/TriangleStrips.h"
#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/player/VertexWelding.h"
#include "engine/render/mesh/Mesh.h"

namespace {

constexpr uint32_t kStreamGrowth = 4096;

} // namespace

// --- MemoryStream -------------------------------------------------------------------------------------------------

MemoryStream::MemoryStream(const uint8_t* data, uint32_t size) : m_OwnsBuffer(data == nullptr), m_Capacity(size) {
    // With data the stream borrows the caller's memory, which has to stay alive while the stream
    // uses it; without data it allocates its own, or nothing when size is 0.
    if (data != nullptr) {
        m_Buffer = const_cast<uint8_t*>(data);
    } else {
        m_Buffer = size != 0 ? static_cast<uint8_t*>(TAVRO_MALLOC_ALIGNED(kMemPhysics, size, 16)) : nullptr;
        // A failed allocation leaves an empty stream: reads of one byte or more are refused, and
        // the first store tries to allocate again.
        if (m_Buffer == nullptr)
            m_Capacity = 0;
    }
}

MemoryStream::~MemoryStream() {
    if (m_OwnsBuffer && m_Buffer != nullptr)
        TAVRO_FREE(kMemPhysics, m_Buffer);
}

void MemoryStream::readBuffer(void* out, uint32_t length) {
    // Added in 64 bits: a length near 4 GB must not wrap past the check.
    if (uint64_t(m_ReadPosition) + length > m_Capacity)
        return;
    // An empty stream has a null buffer, and memcpy must not be given null even for 0 bytes.
    if (length != 0)
        std::memcpy(out, m_Buffer + m_ReadPosition, length);
    m_ReadPosition += length;
}

physkit::Stream& MemoryStream::storeBuffer(const void* data, uint32_t length) {
    // An exact fit grows too: with capacity 4096 and 4090 bytes written, storing 6 gives 4096 >=
    // 4096 and the buffer becomes 8192.
    if (uint64_t(m_WritePosition) + length >= m_Capacity) {
        // The new capacity is enough for the store, since the write position is never past the old
        // one: from an empty stream, 10 bytes give 4096 and 5000 bytes give 10000. The 64-bit sum
        // lets a result past 32 bits be seen and refused.
        const uint64_t grown = uint64_t(m_Capacity) + (length > kStreamGrowth ? uint64_t(length) * 2 : kStreamGrowth);
        uint8_t* buffer = grown <= UINT32_MAX
                              ? static_cast<uint8_t*>(TAVRO_MALLOC_ALIGNED(kMemPhysics, size_t(grown), 16))
                              : nullptr;
        if (buffer == nullptr) {
            ErrorString("MemoryStream: out of memory; the store is dropped");
            return *this;
        }
        // The copy has to come before the old block is freed. Only the written bytes move.
        if (m_WritePosition != 0)
            std::memcpy(buffer, m_Buffer, m_WritePosition);
        if (m_OwnsBuffer && m_Buffer != nullptr)
            TAVRO_FREE(kMemPhysics, m_Buffer);
        m_Buffer = buffer;
        m_Capacity = uint32_t(grown);
        // A stream that began on borrowed memory owns its buffer from here on, and the destructor
        // will free it.
        m_OwnsBuffer = true;
    }
    if (length != 0)
        std::memcpy(m_Buffer + m_WritePosition, data, length);
    m_WritePosition += length;
    return *this;
}

uint64_t MemoryStream::bytesLeft() const {
    // What the kit reads is what was written; a stream over foreign memory holds its whole capacity.
    const uint32_t end = m_OwnsBuffer ? m_WritePosition : m_Capacity;
    // Reads are checked against the capacity, so the read position of an owned stream can pass its
    // written end; the count is then 0, not an unsigned wrap.
    return end > m_ReadPosition ? end - m_ReadPosition : 0;
}

// --- Cooking ------------------------------------------------------------------------------------------------------

bool ExtractCollisionMeshData(const Mesh& mesh, std::vector<Vector3f>& vertices, std::vector<uint16_t>& indices,
                              std::vector<int>& remap) {
    if (mesh.GetVertexCount() == 0)
        return false;
    if (mesh.GetVertexData().GetDataPtr() == nullptr) {
        TAVRO_LOG_AT("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible", kError, mesh.GetInstanceID());
        return false;
    }
    // The outputs are filled as the work goes on: after a later false return vertices and indices
    // may hold partial data, while remap is untouched.
    vertices.resize(mesh.GetVertexCount());
    mesh.ExtractVertexArray(vertices.data());
    indices.clear();
    for (size_t subMesh = 0; subMesh < mesh.GetSubMeshCount(); ++subMesh) {
        const SubMesh& range = mesh.GetSubMesh(subMesh);
        const uint16_t* data = mesh.GetSubMeshIndexData(subMesh);
        if (data == nullptr && range.indexCount != 0) {
            TAVRO_LOG_AT("Failed getting triangles. Submesh index is out of bounds.", kError, mesh.GetInstanceID());
            return false;
        }
        if (range.topology == kMeshTriangles) {
            indices.insert(indices.end(), data, data + range.indexCount);
        } else if (range.topology == kMeshTriangleStrip) {
            // The triangles are counted first because Destripify writes through a raw pointer into
            // room that must already exist: 5 triangles take 15 more indices.
            const size_t triangles = CountTrianglesInStrip(data, range.indexCount);
            const size_t start = indices.size();
            indices.resize(start + triangles * 3);
            if (triangles != 0)
                Destripify(data, range.indexCount, indices.data() + start);
        } else {
            TAVRO_LOG_AT("Failed to extract collision data: non-triangle mesh.", kError, mesh.GetInstanceID());
            return false;
        }
    }
    // Loaded meshes are checked against their vertex count; an edited one could still name a missing vertex.
    for (uint16_t index : indices) {
        if (index >= vertices.size()) {
            TAVRO_LOG_AT("Failed getting triangles. Submesh index is out of bounds.", kError, mesh.GetInstanceID());
            return false;
        }
    }
    // The index check above already ran, so welding only declines a mesh over 65,536 positions, which 16-bit
    // indices could not have named; such a mesh is cooked unwelded.
    std::vector<uint16_t> welded;
    WeldVertices(vertices, indices, welded);
    remap.assign(welded.begin(), welded.end());
    return true;
}

bool ExtractMergedMeshData(const Mesh& mesh, std::vector<Vector3f>& positions, std::vector<uint16_t>& indices,
                           std::vector<uint16_t>& map) {
    const uint32_t count = mesh.GetVertexCount();
    // With at most 65,535 vertices, each entry of the identity map below fits 16 bits.
    if (count == 0 || count > 65535)
        return false;
    if (!mesh.GetIsReadable()) {
        TAVRO_LOG_AT("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible", kError,
                     mesh.GetInstanceID());
        return false;
    }
    std::vector<int> remap;
    if (!ExtractCollisionMeshData(mesh, positions, indices, remap))
        return false;
    // Welding leaves the map empty when every position was distinct.
    if (remap.empty()) {
        map.resize(count);
        for (uint32_t v = 0; v < count; ++v)
            map[v] = uint16_t(v);
    } else {
        map.assign(remap.begin(), remap.end());
    }
    return true;
}

bool CookMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags, physkit::Stream& stream) {
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> indices;
    std::vector<int> remap;
    if (!ExtractCollisionMeshData(mesh, vertices, indices, remap))
        return false;
    // With flags of 0 the matrix is ignored, so CookMeshToNewStream can pass a default one.
    if (transformFlags != 0) {
        for (Vector3f& vertex : vertices)
            vertex = matrix.MultiplyVector3(vertex);
    }
    // One triangle goes to the kit twice.
    if (indices.size() == 3)
        indices.insert(indices.end(), {indices[0], indices[1], indices[2]});
    static_assert(sizeof(Vector3f) == sizeof(physkit::Vec3), "positions are handed to the kit as they are");
    const auto* points = reinterpret_cast<const physkit::Vec3*>(vertices.data());
    // The hull is built from the points alone, but the indices were still extracted and checked,
    // so a bad sub-mesh fails a convex cook too.
    if (convex)
        return physkit::CookConvexMesh(points, uint32_t(vertices.size()), stream);
    return physkit::CookTriangleMesh(points, uint32_t(vertices.size()), indices.data(), uint32_t(indices.size()),
                                     (transformFlags & kCookFlipWinding) != 0, stream);
}

void* CreateKitMeshFromStream(bool convex, physkit::Stream& stream) {
    if (convex)
        return physkit::CreateConvexMesh(stream);
    return physkit::CreateTriangleMesh(stream);
}

void* CreateKitMeshFromMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags) {
    MemoryStream stream(nullptr, 0);
    if (!CookMesh(mesh, convex, matrix, transformFlags, stream))
        return nullptr;
    return CreateKitMeshFromStream(convex, stream);
}

MemoryStream* CookMeshToNewStream(const Mesh& mesh, bool convex) {
    MemoryStream* stream = TAVRO_NEW(MemoryStream, kMemPhysics)(nullptr, 0);
    // The result is not passed on: after a failed extraction nothing was stored and the write
    // position is still 0.
    CookMesh(mesh, convex, Matrix4x4f(), 0, *stream);
    return stream;
}

void DeleteMemoryStream(MemoryStream* stream) {
    if (stream != nullptr)
        TAVRO_DELETE(stream, kMemPhysics);
}

void ReleaseKitMesh(bool convex, void* kitMesh) {
    if (convex)
        physkit::ReleaseConvexMesh(static_cast<physkit::ConvexMesh*>(kitMesh));
    else
        physkit::ReleaseTriangleMesh(static_cast<physkit::TriangleMesh*>(kitMesh));
}
