#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/object/base/ListNode.h"
#include "engine/render/mesh/MeshIntermediateUser.h"
#include "engine/core/object/base/NamedObject.h"
#include "engine/render/mesh/BlendShapeData.h"
#include "engine/render/mesh/VertexData.h"

class MessageDefinition;
class VBO;

// Renderable geometry: vertex data, 16-bit indices split into sub-meshes, bounds, skin (influences, bind poses,
// bone name hashes) and blend shapes, plus what the engine derives from them (the device buffer, skin caches, an
// internal ID for batching). Main thread only; a loaded mesh is read by its transfer body (MeshTransfer.h), checked
// (`ValidateLoadedData`) and prepared in AwakeFromLoad. Editing goes through the Set* operations below, which mark
// vertices or indices dirty; GetSharedVBO uploads what is dirty. Renderers draw sub-meshes from that buffer.

struct SubMesh {
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    int32_t topology = 0; // GfxPrimitiveType
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    AABB localAABB;
    // Not saved; worked out from the indices when the bounds are first recalculated after they were set. Ascending:
    // the indices reach exactly the vertices firstVertex .. firstVertex + vertexCount - 1, each for the first time
    // in ascending order (the quad lists of the UI kits), so the box of the indexed vertices is the box of that run
    // of vertices taken in order, bit for bit.
    enum class VisitOrder : uint8_t { Unknown, Ascending, Other };
    VisitOrder visitOrder = VisitOrder::Unknown;

    static const char* GetTypeString() { return "SubMesh"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct BoneInfluence {
    float weight[4] = {0, 0, 0, 0};
    int32_t boneIndex[4] = {0, 0, 0, 0};

    static const char* GetTypeString() { return "BoneInfluence"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(BoneInfluence) == 32);

struct alignas(16) BoneInfluence2 {
    float weight[2];
    int32_t boneIndex[2];
};

struct MinMaxBox {
    Vector3f min, max;
};

enum MeshTopology : int32_t {
    kMeshTriangles = 0,
    kMeshTriangleStrip = 1,
    kMeshQuads = 2,
    kMeshLines = 3,
    kMeshLineStrip = 4,
    kMeshPoints = 5,
};

enum SetIndicesOptions : uint32_t {
    kIndices16Bit = 1,
    kIndicesRebuildCollision = 4,
    kIndicesOnlyResize = 8,
    kIndicesWholeMeshRange = 0x10,
    kIndicesNoBounds = 0x20,
};

class Mesh : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(Mesh, NamedObject, 43, false)

    Mesh(MemLabelId label, ObjectCreationMode mode);
    ~Mesh() override;

    // Deletes the device buffer and frees the internal ID; safe to call again.
    bool ReleaseResources() override;
    // After loading: checks the data (an inconsistent mesh is emptied), prepares it for rendering, takes an ID.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // On the loading thread: cooks the collision meshes `m_MeshUsageFlags` asks for (0x4 triangle mesh, 0x2 convex
    // mesh) into streams; AwakeFromLoad on the main thread turns them into the shared kit meshes.
    void AfterLoadOnLoadingThread() override;
    bool SkipInGarbageScan() const override { return true; }
    void PrepareForRendering(bool notReadable);
    void Clear(bool keepVertexLayout);
    void SetChannelsDirty(uint32_t channels, bool indicesChanged);
    void MarkDynamic() { m_Dynamic = true; }
    bool IsDynamic() const { return m_Dynamic; }
    // Handed to the vertex buffer when the mesh creates it; the text-mesh builder sets it on its meshes.
    void SetBufferFlag(bool flag) { m_BufferFlag = flag; }
    bool GetBufferFlag() const { return m_BufferFlag; }

    // Checks what a transfer read against itself: sub-mesh ranges against the index buffer, indices against the
    // vertex count, skin size and bone indices against the vertices and bind poses, blend-shape ranges and vertex
    // indices, and the vertex layout against its data. Logs the first problem and answers false.
    bool ValidateLoadedData() const;

    // Accessors.
    uint32_t GetAvailableChannels() const { return m_VertexData.GetChannelMask(); }
    uint32_t GetVertexCount() const { return m_VertexData.GetVertexCount(); }
    size_t GetSubMeshCount() const { return m_SubMeshes.size(); }
    const SubMesh& GetSubMesh(size_t i) const { return m_SubMeshes[i]; }
    bool GetIsReadable() const { return m_IsReadable; }
    // The object this mesh was made for by InstantiateMesh (a mesh filter's own copy); 0 for a shared mesh.
    int32_t GetOwnerInstanceID() const { return m_OwnerInstanceID; }
    // The mesh `owner` may edit without touching a shared one: `existing` itself when the owner already owns it;
    // else a copy of it named "<name> Instance" when it holds vertex data on the CPU; else `existing` (or a new
    // empty mesh when null) taken over in place and named after the owner.
    static Mesh* InstantiateMesh(Mesh* existing, Object& owner);
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    const uint16_t* GetSubMeshIndexData(size_t i) const;
    size_t GetTotalIndexCount() const { return m_IndexBuffer.size() / 2; }
    int GetPrimitiveCount() const;
    const VertexData& GetVertexData() const { return m_VertexData; }
    VertexData& GetVertexDataForWriting() { return m_VertexData; }
    const std::vector<uint8_t>& GetIndexBuffer() const { return m_IndexBuffer; }
    const AABB& GetLocalAABB() const { return m_LocalAABB; }
    int GetInternalMeshID() const { return m_InternalMeshID; }
    uint8_t GetStreamCompression() const { return m_StreamCompression; }
    void SetStreamCompression(uint8_t value) { m_StreamCompression = value; }
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t value) { m_MeshCompression = value; }
    bool AreVerticesDirty() const { return m_VerticesDirty; }
    bool AreIndicesDirty() const { return m_IndicesDirty; }
    uint32_t GetUploadedChannels() const { return m_UploadedChannels; }
    VBO* GetVBOIfExists() const { return m_VBO; }
    bool GetColorsInDeviceOrder() const { return m_ColorsInDeviceOrder; }
    // Brings the colours-in-device-order flag (and the colours with it) to the order the device wants.
    void MatchDeviceColorOrder();

    // Skin.
    std::vector<BoneInfluence>& GetSkin() { return m_Skin; }
    const std::vector<BoneInfluence>& GetSkin() const { return m_Skin; }
    std::vector<Matrix4x4f>& GetBindPoses() { return m_BindPose; }
    const std::vector<Matrix4x4f>& GetBindPoses() const { return m_BindPose; }
    BlendShapeData& GetBlendShapeData() { return m_Shapes; }
    const BlendShapeData& GetBlendShapeData() const { return m_Shapes; }
    const void* GetSkinInfluences(int bonesPerVertex);
    int GetMaxBoneIndex();
    const std::vector<MinMaxBox>& GetBonesBounds();

    // Layouts the mesh asks for (split streams when skinned or with blend shapes; float formats on this platform,
    // whose devices all read float vertex data).
    const uint32_t* GetStreamsLayout() const;
    const VertexChannelFormat* GetChannelsLayout() const;
    // Both answer the channels added; the short form takes the mesh's own stream and format layouts.
    uint32_t ResizeVertices(uint32_t count, uint32_t channels, const VertexStreamsLayout& streams,
                            const VertexFormatLayout& formats);
    uint32_t ResizeVertices(uint32_t count, uint32_t channels);
    void InitChannelsToDefault(uint32_t first, uint32_t count, uint32_t channels);

    // Editing (refusals log and leave the mesh as it was).
    void SetVertices(const Vector3f* data, size_t count);
    void SetNormals(const Vector3f* data, size_t count);
    void SetTangents(const Vector4f* data, size_t count);
    void SetUv(int index, const Vector2f* data, size_t count);
    void SetColors(const ColorRGBA32* data, size_t count);
    void SetColorsConverting(const ColorRGBAf* data, size_t count);
    bool SetIndices(const void* data, size_t count, size_t subMesh, int topology, uint32_t options);
    bool SetTriangles(const uint32_t* data, size_t count, size_t subMesh, int topology = kMeshTriangles) {
        return SetIndices(data, count, subMesh, topology, kIndicesRebuildCollision);
    }
    void SetSubMeshCount(size_t count, bool recalculateBounds);
    void GetTriangles(std::vector<uint32_t>& out, size_t subMesh) const;
    void GetTriangles(std::vector<uint32_t>& out) const;
    void SetBounds(const AABB& box);
    void RecalculateBounds();
    void RecalculateNormals();
    uint32_t UpdateSubMeshVertexRange(size_t subMesh);
    // For a writer that knows the range its indices cover (UpdateSubMeshVertexRange would read them to learn it).
    void SetSubMeshVertexRange(size_t subMesh, uint32_t firstVertex, uint32_t vertexCount) {
        m_SubMeshes[subMesh].firstVertex = firstVertex;
        m_SubMeshes[subMesh].vertexCount = vertexCount;
        m_SubMeshes[subMesh].visitOrder = SubMesh::VisitOrder::Unknown;
    }
    // For a writer that has the box of a sub-mesh's vertices at hand.
    void SetSubMeshBounds(size_t subMesh, const AABB& box) { m_SubMeshes[subMesh].localAABB = box; }
    void ExtractVertexArray(Vector3f* out) const;
    void ExtractUvArray(int index, Vector2f* out) const;
    void ExtractNormalArray(Vector3f* out) const;
    void ExtractColorArray(ColorRGBAf* out) const;
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);

    // Cooked physics meshes (opaque kit handles from the physics module), made on first request and shared by the
    // unscaled mesh colliders; null without physics or when the mesh cannot be cooked. After positions or indices
    // change the next request cooks again; the handles in use until then stay alive until the mesh releases its
    // resources, after "OnDidModifyMeshDelete" has told their colliders.
    void* GetTriangleCollisionMesh();
    void* GetConvexCollisionMesh();
    // Set, mesh colliders on this mesh cook a kit mesh of their own even when unscaled, never the shared ones (for a
    // mesh whose shared cooking does not fit its colliders). Clear by default; nothing in the engine sets it.
    bool GetForbidsSharedCollisionMesh() const { return m_ForbidsSharedCollisionMesh; }
    void SetForbidsSharedCollisionMesh(bool forbid) { m_ForbidsSharedCollisionMesh = forbid; }

    // Device buffers.
    VBO* GetSharedVBO(uint32_t wantedChannels);
    void UpdateVertexBuffer(uint32_t wantedChannels);
    void GetVertexBufferData(uint32_t channels, VertexDataRecord& out);
    void GetIndexBufferData(IndexDataRecord& out) const;
    bool UploadToVBO(uint32_t channels, VBO& vbo);
    void EnsureChannels(uint32_t channels);

    // Render fence: a batch that reads this mesh on the device's side stores its fence here.
    void SetRenderFence(uint32_t fence) {
        m_RenderFence = fence;
        m_RenderFencePending = true;
    }
    void WaitOnRenderThreadUse();

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    template <class TransferFunction> void TransferFields(TransferFunction& transfer);

    // Fields read and written by the transfer body.
    std::vector<SubMesh> m_SubMeshes;
    BlendShapeData m_Shapes;
    std::vector<Matrix4x4f> m_BindPose;
    std::vector<uint32_t> m_BoneNameHashes;
    uint32_t m_RootBoneNameHash = 0;
    uint8_t m_MeshCompression = 0;
    uint8_t m_StreamCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    std::vector<uint8_t> m_IndexBuffer;
    std::vector<BoneInfluence> m_Skin;
    VertexData m_VertexData;
    AABB m_LocalAABB;
    int32_t m_MeshUsageFlags = 0;

    // Objects (mesh renderers) told about changes: "OnDidModifyMesh" after vertex or index edits,
    // "OnDidModifyMeshBounds" after the bounds change, "OnDidModifyMeshDelete" when the mesh goes away.
    void AddObjectUser(ListNode<Object>& node) { m_ObjectUsers.push_back(node); }
    void NotifyObjectUsers(const MessageDefinition& message);
    // One-frame draws of the mesh (intermediate renderers), told by NotifyUsers: kMeshUsersChanged after the bounds
    // change, kMeshUsersDeleted when the mesh releases its resources; a user leaves the list by unlinking its node.
    void AddIntermediateUser(ListNode<MeshIntermediateUser>& node) { m_IntermediateUsers.push_back(node); }
    void NotifyUsers(int event);

private:
    List<Object> m_ObjectUsers;
    List<MeshIntermediateUser> m_IntermediateUsers;
    // The bounds notification: "OnDidModifyMeshBounds" to the object users, "changed" to the intermediate users.
    void NotifyBoundsChanged();
    void ClearSkinCaches();
    bool IsFrozen() const { return m_StreamCompression != 0; }
    bool PrepareSetChannel(const void* data, size_t count, int channel, const char* name);
    void RecalculateSubMeshBounds(size_t subMesh);
    void RecalculateRangeBounds(size_t subMesh);
    // Whether the sub-mesh's indices visit its vertex range in ascending order (SubMesh::visitOrder), learnt once.
    bool VisitsRangeInOrder(size_t subMesh);

    std::vector<MinMaxBox> m_CachedBonesBounds;
    std::vector<BoneInfluence2> m_CachedSkin2;
    std::vector<int32_t> m_CachedSkin1;
    void* GetCollisionMesh(bool convex);
    void ReleaseCollisionMeshes();
    void* m_CollisionMeshes[2] = {nullptr, nullptr}; // triangle mesh, convex mesh
    bool m_CollisionMeshesStale = false;
    bool m_ForbidsSharedCollisionMesh = false;
    void* m_CookedCollisionStreams[2] = {nullptr, nullptr}; // cooked on the loading thread, not yet kit meshes
    void AdoptCookedCollisionStreams(bool adopt);
    std::vector<std::pair<bool, void*>> m_RetiredCollisionMeshes; // (convex, handle) still used by shapes
    int32_t m_MaxBoneIndex = -1;
    uint32_t m_RenderFence = 0;
    bool m_RenderFencePending = false;
    VBO* m_VBO = nullptr;
    uint32_t m_UploadedChannels = 0;
    bool m_VerticesDirty = true;
    bool m_IndicesDirty = true;
    bool m_Dynamic = false;
    bool m_BufferFlag = false;
    bool m_ColorsInDeviceOrder = false;
    int m_InternalMeshID = 0;
    int32_t m_OwnerInstanceID = 0;
};

// Transforms and recomputes normals: the kernel behind Mesh::RecalculateNormals (zero normals stay zero).
void CalculateVertexNormals(const uint8_t* positions, size_t positionStride, const uint32_t* indices,
                            size_t vertexCount, size_t triangleCount, uint8_t* normals, size_t normalStride);
// Grows each bone's box (one per bind pose) to contain the positions of the vertices it influences, moved by every
// blend shape as well when there are blend-shape vertices: the computation behind Mesh::GetBonesBounds.
void CalculateBonesBounds(const std::vector<Matrix4x4f>& bindPoses, StrideIterator<uint8_t> positions,
                          const std::vector<BoneInfluence>& skin, uint32_t vertexCount, const BlendShapeData& shapes,
                          std::vector<MinMaxBox>& boxes);
// Mesh IDs: process-wide small integers from 1, released ones reused last first.
int AllocateMeshID();
void ReleaseMeshID(int id);
