#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "platform/physics/PhysicsKit.h"

class Mesh;

// The engine's memory-backed stream for the kit's cooking. Built empty (it then owns what it grows) or over memory
// it reads and does not own. A store that would reach the capacity grows the buffer by 4096 bytes, or by twice
// the length when the length is larger; a read past the capacity changes nothing.
class MemoryStream : public physkit::Stream {
public:
    MemoryStream(const uint8_t* data, uint32_t size);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    void readBuffer(void* out, uint32_t length) override;
    physkit::Stream& storeBuffer(const void* data, uint32_t length) override;
    uint64_t bytesLeft() const override;

    uint32_t GetReadPosition() const { return m_ReadPosition; }
    uint32_t GetWritePosition() const { return m_WritePosition; }
    uint32_t GetCapacity() const { return m_Capacity; }
    const uint8_t* GetData() const { return m_Buffer; }

private:
    bool m_OwnsBuffer;
    uint32_t m_ReadPosition = 0;
    uint32_t m_WritePosition = 0;
    uint32_t m_Capacity;
    uint8_t* m_Buffer;
};

// Transform flag that turns the triangles' winding over (a mirroring scale).
inline constexpr int kCookFlipWinding = 4;

// The mesh's triangles for collision: its positions welded to distinct points and the triangles of every sub-mesh
// (strips turned into lists). False for a mesh without vertices (silently), without CPU-side data, with a sub-mesh
// that is not triangles, or with a sub-mesh index out of range (each with its error).
bool ExtractCollisionMeshData(const Mesh& mesh, std::vector<Vector3f>& vertices, std::vector<uint16_t>& indices,
                              std::vector<int>& remap);

// The collision extraction with its vertex map kept, for the cloth: merged positions, the triangles over them and,
// per source vertex of the mesh, its merged vertex. False for a mesh without vertices (silently), one marked not
// readable (logged as a mesh without CPU-side data is) or one past 16-bit indices.
bool ExtractMergedMeshData(const Mesh& mesh, std::vector<Vector3f>& positions, std::vector<uint16_t>& indices,
                           std::vector<uint16_t>& map);

// Cooks the mesh into the stream: the positions through the matrix's 3x3 part when the transform flags are not 0,
// a lone triangle doubled, a convex hull from the points or a triangle mesh.
bool CookMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags, physkit::Stream& stream);
// A kit mesh made from the mesh (a physkit::ConvexMesh when `convex`, else a physkit::TriangleMesh), or null.
void* CreateKitMeshFromMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags);
// Cooking ahead of use: a new stream the caller frees with DeleteMemoryStream (empty when cooking failed), and the
// kit mesh made from such a stream later.
MemoryStream* CookMeshToNewStream(const Mesh& mesh, bool convex);
void DeleteMemoryStream(MemoryStream* stream);
void* CreateKitMeshFromStream(bool convex, physkit::Stream& stream);
void ReleaseKitMesh(bool convex, void* kitMesh);
