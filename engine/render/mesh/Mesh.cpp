/*
 * Keeps a mesh's vertices, indices, skin and blend shapes, and what is derived from them: bounds,
 * device buffers, skin caches and cooked collision meshes. Loading validates the data and then
 * prepares it for rendering. The setters wait for the render thread, fit the vertex layout, copy
 * the values and report through SetChannelsDirty, which marks the derived data as out of date.
 * GetSharedVBO and GetCollisionMesh bring their part up to date when it is next asked for.
 * SetIndices and RecalculateBounds keep the sub-meshes' vertex ranges and boxes in step with the
 * index buffer.
 */
#include "engine/render/mesh/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#if defined(__SSE__)
#include <immintrin.h>
#endif

#include "engine/assets/mesh/TriangleStrips.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Matrix3x3.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/IPhysics.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/core/utility/IdFreeList.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VBO.h"
#include "engine/serialize/TransferUtility.h"

namespace {

// A channel's values into its interleaved slots, four to a pass: each element is copied as bytes of its own size
// (the same bits as element assignment), and the loop's own steps are paid once per four vertices instead of once
// per vertex, which was about half of each setter's cost over a UI batch.
template <class T> void CopyIntoStride(const StrideIterator<T>& out, const T* data, size_t count) {
    // The steps are in bytes, as the stride spans a whole vertex record. Five values take one pass
    // of four and one step of the loop after it.
    uint8_t* to = reinterpret_cast<uint8_t*>(out.pointer);
    const size_t stride = out.stride;
    size_t i = 0;
    for (; i + 4 <= count; i += 4, to += 4 * stride) {
        std::memcpy(to, data + i, sizeof(T));
        std::memcpy(to + stride, data + i + 1, sizeof(T));
        std::memcpy(to + 2 * stride, data + i + 2, sizeof(T));
        std::memcpy(to + 3 * stride, data + i + 3, sizeof(T));
    }
    for (; i < count; ++i, to += stride)
        std::memcpy(to, data + i, sizeof(T));
}

// The meshes' small IDs: one allocator for the process.
IdFreeList& MeshIDs() {
    // Built at the first call, so a mesh created early does not depend on the order in which
    // statics are set up.
    static IdFreeList ids;
    return ids;
}

// A bounds walk starts with the low corner at plus infinity and the high corner at minus infinity,
// so the first point replaces both.
const Vector3f kMeshInfinity(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::infinity());

// Inlined so a bounds loop keeps the box in registers (as a call it went through memory for every vertex).
[[gnu::always_inline]] inline void GrowBox(Vector3f& lo, Vector3f& hi, const Vector3f& p) {
    lo = Vector3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
    hi = Vector3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
}

// The box is stored as centre and half size: corners (0, 0, 0) and (2, 4, 6) give (1, 2, 3) for
// both. At least one point must have been grown in, because the infinite start corners would give
// a NaN centre.
AABB BoxFromMinMax(const Vector3f& lo, const Vector3f& hi) {
    return AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
}

// The matrix is stored by columns, with the translation in elements 12 to 14. The bottom row is
// not read, so there is no perspective divide.
Vector3f MultiplyPoint(const Matrix4x4f& m, const Vector3f& p) {
    return Vector3f(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                    m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
}

// Copied as bytes, since a channel lies inside an untyped vertex buffer.
Vector3f ReadVector3(const uint8_t* p) {
    Vector3f v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

// GrowBox over positions[from .. to - 1] in order, `count` being the channel's vertex count. On SSE one vector min and
// max per vertex: MINPS(p, lo) is (p < lo ? p : lo) and MAXPS(p, hi) is (p > hi ? p : hi) lane by lane, which is
// std::min(lo, p) and std::max(hi, p), so signed zeros and NaNs come out as GrowBox's, bit for bit. Every vertex but
// the channel's last is read with 16 bytes (the 4 past its z are the next record's or its own); the last with 12.
void GrowBoxOver(Vector3f& lo, Vector3f& hi, const StrideIterator<uint8_t>& positions, uint32_t from, uint32_t to,
                 uint32_t count) {
#if defined(__SSE__)
    // An empty range leaves the box as it is. Past this test the range holds a vertex, so count is
    // at least 1 and count - 1 below cannot wrap.
    if (from >= to)
        return;
    __m128 l = _mm_setr_ps(lo.x, lo.y, lo.z, 0.0f);
    __m128 h = _mm_setr_ps(hi.x, hi.y, hi.z, 0.0f);
    // The channel's last vertex is kept out of the 16-byte loads, which could read past the end of
    // the data. For 10 vertices wide is 9: two passes take 0 to 7, the single loop takes 8, and
    // the 12-byte loop takes 9.
    const uint32_t wide = std::min(to, count - 1);
    uint32_t v = from;
    // Four vertices a pass, still folded in one chain in vertex order (min and max of -0 and NaN depend on the
    // order, so the same order keeps the same bits).
    if (v < wide) {
        const uint8_t* at = &positions[v];
        const size_t stride = positions.stride;
        for (; v + 4 <= wide; v += 4, at += 4 * stride) {
            const __m128 p0 = _mm_loadu_ps(reinterpret_cast<const float*>(at));
            const __m128 p1 = _mm_loadu_ps(reinterpret_cast<const float*>(at + stride));
            const __m128 p2 = _mm_loadu_ps(reinterpret_cast<const float*>(at + 2 * stride));
            const __m128 p3 = _mm_loadu_ps(reinterpret_cast<const float*>(at + 3 * stride));
            // The innermost call takes p0, so the vertices fold in as p0, p1, p2, p3, just as the
            // single loop would do it.
            l = _mm_min_ps(p3, _mm_min_ps(p2, _mm_min_ps(p1, _mm_min_ps(p0, l))));
            h = _mm_max_ps(p3, _mm_max_ps(p2, _mm_max_ps(p1, _mm_max_ps(p0, h))));
        }
    }
    for (; v < wide; ++v) {
        const __m128 p = _mm_loadu_ps(reinterpret_cast<const float*>(&positions[v]));
        l = _mm_min_ps(p, l);
        h = _mm_max_ps(p, h);
    }
    for (; v < to; ++v) {
        const Vector3f q = ReadVector3(&positions[v]);
        const __m128 p = _mm_setr_ps(q.x, q.y, q.z, 0.0f);
        l = _mm_min_ps(p, l);
        h = _mm_max_ps(p, h);
    }
    // The fourth lane holds whatever followed the z values and is dropped here.
    alignas(16) float out[4];
    _mm_store_ps(out, l);
    lo = Vector3f(out[0], out[1], out[2]);
    _mm_store_ps(out, h);
    hi = Vector3f(out[0], out[1], out[2]);
#else
    (void)count;
    for (uint32_t v = from; v < to; ++v)
        GrowBox(lo, hi, ReadVector3(&positions[v]));
#endif
}

// What SetIndices learns in the one pass that checks the given indices: their least and greatest stored (16-bit)
// values, the sub-mesh's vertex range, and whether they visit that range in ascending order (each index the next
// unseen vertex or one seen already, the first being the least), as Mesh::VisitsRangeInOrder would find it.
struct IndexScan {
    bool inRange = true;
    bool ascending = true;
    // The limits start crossed, so the first index sets both. An empty list leaves them crossed,
    // and callers must test the count before using them.
    uint16_t lo = 0xFFFF;
    uint16_t hi = 0;
};

template <class Index> IndexScan ScanIndices(const Index* in, size_t count, uint32_t vertexCount) {
    IndexScan scan;
    if (count == 0)
        return scan;
    // Everything is judged against the first index: a later one below it means the range is not
    // visited in ascending order.
    const uint32_t start = uint16_t(in[0]);
    uint32_t next = start;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t given = in[i];
        // Compared at full width, before the value is cut to 16 bits: 65537 would turn into 1 and
        // look valid. The scan stops here, so the other fields are unfinished when inRange is
        // false.
        if (given >= vertexCount) {
            scan.inRange = false;
            return scan;
        }
        const uint16_t index = uint16_t(given);
        scan.lo = std::min(scan.lo, index);
        scan.hi = std::max(scan.hi, index);
        // The indices 4, 5, 6, 4, 6, 7 are ascending, as next moves from 4 to 8 and the repeats
        // lie behind it. In 4, 6, 5 the 6 jumps ahead of next and ends it.
        if (index == next)
            ++next;
        else if (index > next || index < start)
            scan.ascending = false;
    }
    return scan;
}

} // namespace

int AllocateMeshID() {
    return int(MeshIDs().Allocate());
}

// An ID of 0 marks a mesh without one, so 0 and negative values are ignored.
void ReleaseMeshID(int id) {
    if (id > 0)
        MeshIDs().Free(uint32_t(id));
}

// Gives the owner a mesh of its own. A mesh it already owns comes back unchanged, one with vertex
// data is copied, and one without is reset and taken over; with no mesh at all an empty one is
// made.
Mesh* Mesh::InstantiateMesh(Mesh* existing, Object& owner) {
    if (existing != nullptr && existing->m_OwnerInstanceID == owner.GetInstanceID())
        return existing;
    // Logged as an error, but the call still goes on and makes the mesh.
    if (!GameObject::IsWorldPlaying())
        TAVRO_LOG_AT(
            "Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. Please "
            "use MeshFilter.sharedMesh instead.",
            kError, owner.GetInstanceID());
    if (existing != nullptr && existing->m_VertexData.GetDataPtr() != nullptr) {
        auto* copy = static_cast<Mesh*>(Object::Produce(kClassID, 0, kMemGeometry, ObjectCreationMode::CreateDefault));
        CopySerialized(*existing, *copy); // ends with the copy's AwakeFromLoad
        copy->SetName(ConcatStrings(existing->GetName(), " Instance").c_str());
        // The mark that makes the next call for this owner return the copy itself instead of
        // copying again.
        copy->m_OwnerInstanceID = owner.GetInstanceID();
        return copy;
    }
    Mesh* mesh = existing != nullptr
                     ? existing
                     : static_cast<Mesh*>(Object::Produce(kClassID, 0, kMemGeometry, ObjectCreationMode::CreateDefault));
    mesh->Reset();
    mesh->SetName(owner.GetName());
    mesh->m_OwnerInstanceID = owner.GetInstanceID();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return mesh;
}

Mesh::Mesh(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {
    // A new mesh has one empty sub-mesh, so SetIndices can fill sub-mesh 0 without a call to
    // SetSubMeshCount.
    m_SubMeshes.resize(1);
}

Mesh::~Mesh() {
    // The users are told first and the list is emptied after that: ReleaseResources sends the same
    // message, and they would otherwise hear it twice.
    NotifyObjectUsers(kOnDidModifyMeshDelete);
    m_ObjectUsers.clear();
    ReleaseResources();
}

void Mesh::NotifyObjectUsers(const MessageDefinition& message) {
    if (m_ObjectUsers.empty())
        return;
    // A user may leave the list (or destroy others) while it is told: walk a copy of the instance IDs.
    // On the frame's temporary stack: a mesh rewritten every frame (a pooled HUD number) allocates nothing here.
    DynamicArray<int32_t> users(kMemTempAlloc);
    for (ListNode<Object>* node = m_ObjectUsers.begin(); node != m_ObjectUsers.end(); node = node->GetNext())
        users.push_back(node->GetData()->GetInstanceID());
    for (int32_t id : users) {
        // Looked up again for each ID: a user destroyed by an earlier message in this loop gives
        // null and is passed over.
        Object* user = Object::IDToPointer(id);
        if (user == nullptr)
            continue;
        // Every message names the mesh, so users holding several meshes know which one changed or goes.
        MessageArgument argument = MessageArgument::FromPointer(this, Mesh::kClassID);
        GameObject::SendMessageToObject(*user, message, argument);
    }
}

void Mesh::NotifyUsers(int event) {
    NotifyIntermediateUsers(m_IntermediateUsers, event);
}

void NotifyIntermediateUsers(List<MeshIntermediateUser>& users, int event) {
    // A user may unlink itself while it is told: take the next node first.
    for (ListNode<MeshIntermediateUser>* node = users.begin(); node != users.end();) {
        ListNode<MeshIntermediateUser>* next = node->GetNext();
        MeshIntermediateUser* user = node->GetData();
        if (event == kMeshUsersDeleted)
            user->OnMeshDestroyed();
        else if (event == kMeshUsersChanged)
            user->OnMeshChanged();
        node = next;
    }
}

// Object users get a message of their own for bounds, while intermediate users are told of a plain
// change.
void Mesh::NotifyBoundsChanged() {
    NotifyObjectUsers(kOnDidModifyMeshBounds);
    NotifyUsers(kMeshUsersChanged);
}

// Lets go of everything made from the mesh data, but not of the data itself, so the buffers can be
// built again later.
bool Mesh::ReleaseResources() {
    // Comes first, as the render thread may still be drawing from the buffer deleted below.
    WaitOnRenderThreadUse();
    // The colliders on the cooked meshes drop their shapes before the meshes go.
    NotifyObjectUsers(kOnDidModifyMeshDelete);
    NotifyUsers(kMeshUsersDeleted);
    ReleaseCollisionMeshes();
    if (m_VBO != nullptr) {
        if (IsGfxDevice())
            GetGfxDevice().DeleteVBO(m_VBO);
        // The pointer is dropped even when there is no device left to delete the buffer.
        m_VBO = nullptr;
        // No channels uploaded and both parts dirty: the next GetSharedVBO fills a new buffer
        // completely.
        m_UploadedChannels = 0;
        m_VerticesDirty = m_IndicesDirty = true;
    }
    // Set to 0 after the release, so a second call does not free the ID twice and AwakeFromLoad
    // takes a new one.
    if (m_InternalMeshID != 0) {
        ReleaseMeshID(m_InternalMeshID);
        m_InternalMeshID = 0;
    }
    return true;
}

// Must run before vertex or index memory is changed or freed. The pending flag is cleared
// afterwards, so a chain of setters waits once.
void Mesh::WaitOnRenderThreadUse() {
    if (m_RenderFencePending) {
        if (IsGfxDevice())
            GetGfxDevice().WaitOnCPUFence(m_RenderFence);
        m_RenderFencePending = false;
    }
}

void Mesh::AwakeFromLoad(AwakeFromLoadMode mode) {
    // The collision-mesh cache first: data not fresh from disk replaces what earlier kit meshes were cooked from, and
    // a load on the loading thread hands over the streams it cooked there.
    if ((mode & kDidLoadFromDisk) == 0 && (m_CollisionMeshes[0] != nullptr || m_CollisionMeshes[1] != nullptr))
        m_CollisionMeshesStale = true;
    // Runs after the stale mark above, because streams are not turned into kit meshes while that
    // mark is set.
    AdoptCookedCollisionStreams((mode & kDidLoadThreaded) != 0);
    if (!ValidateLoadedData()) {
        // Bad data from a file: keep the mesh usable and empty rather than index past its arrays later.
        ErrorString((std::string("Mesh '") + GetName() + "' has inconsistent data and is emptied").c_str());
        // Clear leaves the bind poses alone, so they are emptied here.
        m_BindPose.clear();
        m_Skin.clear();
        m_Shapes.Clear();
        Clear(false);
    }
    PrepareForRendering(!m_IsReadable);
    // A mesh that awakes again keeps the ID it has.
    if (m_InternalMeshID == 0)
        m_InternalMeshID = AllocateMeshID();
}

void Mesh::AfterLoadOnLoadingThread() {
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return;
    // Cooking reads only this mesh and fills its own stream, so it may run here; kit meshes are made on the main
    // thread. Data that fails the load checks is not cooked (AwakeFromLoad empties it).
    if (!ValidateLoadedData())
        return;
    // Slot 0 is the triangle mesh and slot 1 the convex one, as in GetCollisionMesh. A slot that
    // already holds a stream is not cooked again.
    const bool wanted[2] = {(m_MeshUsageFlags & 0x4) != 0, (m_MeshUsageFlags & 0x2) != 0};
    for (int kind = 0; kind < 2; ++kind) {
        if (wanted[kind] && m_CookedCollisionStreams[kind] == nullptr)
            m_CookedCollisionStreams[kind] = physics->CookMeshToNewStream(*this, kind == 1);
    }
}

void Mesh::AdoptCookedCollisionStreams(bool adopt) {
    IPhysics* physics = GetIPhysics();
    // A stream becomes a kit mesh if the caller allows it, the slot is empty, the cached meshes
    // are not stale and the mesh has vertices.
    for (int kind = 0; kind < 2; ++kind) {
        void*& stream = m_CookedCollisionStreams[kind];
        if (stream == nullptr || physics == nullptr)
            continue;
        // A stream not handed over (the awake is not a threaded load's) is only freed.
        if (adopt && m_CollisionMeshes[kind] == nullptr && !m_CollisionMeshesStale && m_VertexData.GetVertexCount() > 0)
            m_CollisionMeshes[kind] = physics->CreateNxMeshFromStream(kind == 1, stream);
        // The stream is freed whether it was used or not, and the slot is set to null so that it
        // is not freed again on release.
        physics->DeleteMemoryStream(stream);
        stream = nullptr;
    }
}

// Checks everything that later code uses as an index or offset. The order matters: the index
// buffer's size is known to be even before sub-meshes are measured against it, and the vertex
// count is checked before indices are compared with it.
bool Mesh::ValidateLoadedData() const {
    if (!m_VertexData.IsConsistent())
        return false;
    const uint32_t vertexCount = m_VertexData.GetVertexCount();
    if ((m_IndexBuffer.size() & 1) != 0) {
        ErrorString("Mesh: the index buffer has an odd byte count");
        return false;
    }
    // The end is summed in 64 bits, so a large count cannot wrap into the buffer. A sub-mesh at
    // byte 6 with 3 indices needs 12 bytes, and an odd offset is refused since it would split an
    // index.
    for (const SubMesh& sub : m_SubMeshes) {
        if (sub.topology < kMeshTriangles || sub.topology > kMeshPoints ||
            uint64_t(sub.firstByte) + uint64_t(sub.indexCount) * 2 > m_IndexBuffer.size() ||
            (sub.firstByte & 1u) != 0) {
            ErrorString("Mesh: a sub-mesh lies outside the index buffer");
            return false;
        }
    }
    // Walks the whole buffer, so indices that belong to no sub-mesh must be valid too.
    for (size_t i = 0; i + 1 < m_IndexBuffer.size(); i += 2) {
        uint16_t index;
        std::memcpy(&index, &m_IndexBuffer[i], 2);
        if (index >= vertexCount) {
            ErrorString("Mesh: an index refers to a vertex that does not exist");
            return false;
        }
    }
    if (!m_Skin.empty()) {
        if (m_Skin.size() != vertexCount) {
            ErrorString("Mesh: the skin does not have one influence per vertex");
            return false;
        }
        // Without bind poses, bone 0 is still accepted, as the limit is at least 1.
        for (const BoneInfluence& influence : m_Skin) {
            for (int k = 0; k < 4; ++k) {
                // A bone with no weight is never read, but the kernels index with it all the same.
                if (influence.boneIndex[k] < 0 || size_t(influence.boneIndex[k]) >= std::max<size_t>(m_BindPose.size(), 1)) {
                    ErrorString("Mesh: a bone index refers to a bone that does not exist");
                    return false;
                }
            }
        }
    }
    // The blend shapes are checked last, against the same vertex count.
    return m_Shapes.IsConsistent(vertexCount);
}

// Fits the layout, uploads a mesh that has no skin and, if scripts may not read it, frees the
// memory the device no longer needs.
void Mesh::PrepareForRendering(bool notReadable) {
    // The argument can only take readability away; passing false does not give it back.
    if (notReadable)
        m_IsReadable = false;
    ClearSkinCaches();
    // The counts stay the same. The call is there for the layout, which is changed if the current
    // skin, shapes or compression ask for another one.
    ResizeVertices(GetVertexCount(), GetAvailableChannels());
    MatchDeviceColorOrder();
    if (m_IsReadable) {
        if (m_Skin.empty())
            UpdateVertexBuffer(GetAvailableChannels());
        return;
    }
    // A skinned mesh keeps its vertices in memory and is not uploaded here.
    if (!m_Skin.empty())
        return;
    // Colours are asked for now because EnsureChannels cannot add them once the vertex data is
    // freed. A mesh that keeps its vertices can still get them later.
    UpdateVertexBuffer(GetAvailableChannels() | (m_KeepVertices ? 0u : uint32_t(kVertexChannelColor)));
    // The data stays as long as the buffer draws straight from it.
    if (!m_KeepVertices && (m_VBO == nullptr || !m_VBO->IsUsingSourceVertices()))
        m_VertexData.Deallocate();
    // The swap frees the storage as well as the contents.
    if (!m_KeepIndices && (m_VBO == nullptr || !m_VBO->IsUsingSourceIndices()))
        std::vector<uint8_t>().swap(m_IndexBuffer);
}

void Mesh::MatchDeviceColorOrder() {
    // Every device this engine drives takes the colour bytes in the order they were written, so the two orders
    // have the same bytes and only the flag follows the device.
    const bool wanted = GetDeviceCaps().swapVertexColorBytes;
    if (m_ColorsInDeviceOrder != wanted)
        m_ColorsInDeviceOrder = wanted;
}

// An empty list or a maximum of -1 means not built yet. The getters below fill each cache again
// when asked, so this must run whenever the skin changes.
void Mesh::ClearSkinCaches() {
    m_CachedBonesBounds.clear();
    m_CachedSkin2.clear();
    m_CachedSkin1.clear();
    m_MaxBoneIndex = -1;
}

// Empties the geometry, the blend shapes and the skin. The bind poses and the mesh's own box are
// left as they were.
void Mesh::Clear(bool keepVertexLayout) {
    WaitOnRenderThreadUse();
    // Read before the vertex data goes, so that the call at the end names the channels the mesh
    // used to have.
    const uint32_t mask = GetAvailableChannels();
    // One empty sub-mesh remains, as in a new mesh.
    m_SubMeshes.assign(1, SubMesh());
    m_Shapes.Clear();
    m_IndexBuffer.clear();
    if (GetVertexCount() != 0) {
        // Keeping the layout means keeping the channel set at zero vertices; otherwise the storage
        // and the channels go together.
        if (keepVertexLayout) {
            m_VertexData.Resize(0, mask, GetStreamsLayout(), GetChannelsLayout());
        } else {
            VertexData empty;
            m_VertexData.Swap(empty);
        }
    }
    m_Skin.clear();
    m_ColorsInDeviceOrder = false;
    ClearSkinCaches();
    SetChannelsDirty(mask, true);
}

// The one place where an edit marks derived data. Call it after the new values are in, since it
// tells the users at the end.
void Mesh::SetChannelsDirty(uint32_t channels, bool indicesChanged) {
    // Collision shapes depend on positions and indices alone, so a change of colours or UVs does
    // not cost a new cooking. GetCollisionMesh does the replacing.
    if (((channels & kVertexChannelPosition) != 0 || indicesChanged) &&
        (m_CollisionMeshes[0] != nullptr || m_CollisionMeshes[1] != nullptr))
        m_CollisionMeshesStale = true;
    if (channels != 0)
        m_VerticesDirty = true;
    if (indicesChanged)
        m_IndicesDirty = true;
    // The bone boxes are made from positions. Emptying them makes GetBonesBounds compute them
    // again.
    if ((channels & kVertexChannelPosition) != 0 || indicesChanged)
        m_CachedBonesBounds.clear();
    // Sent even when no channel is named, as after a change of indices.
    NotifyObjectUsers(kOnDidModifyMesh);
}

// Null if the indices were freed, the sub-mesh does not exist or it starts at the buffer's end.
// Callers must still limit the count to the bytes that follow.
const uint16_t* Mesh::GetSubMeshIndexData(size_t i) const {
    if (m_IndexBuffer.empty() || i >= m_SubMeshes.size() || m_SubMeshes[i].firstByte >= m_IndexBuffer.size())
        return nullptr;
    return reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + m_SubMeshes[i].firstByte);
}

int Mesh::GetPrimitiveCount() const {
    int total = 0;
    for (const SubMesh& sub : m_SubMeshes) {
        const int n = int(sub.indexCount);
        switch (sub.topology) {
        case kMeshTriangles: total += n / 3; break;
        case kMeshTriangleStrip: total += n - 2; break;
        // A quad counts as two triangles, so 8 indices give 4.
        case kMeshQuads: total += n / 4 * 2; break;
        case kMeshLines: total += n / 2; break;
        case kMeshLineStrip: total += n - 1; break;
        case kMeshPoints: total += n; break;
        default: break;
        }
    }
    return total;
}

// Skins and blend shapes choose the split streams. After either is added or removed, a resize is
// needed to bring the vertex data in line.
const uint32_t* Mesh::GetStreamsLayout() const {
    return (!m_Skin.empty() || !m_Shapes.channels.empty()) ? kVertexStreamsSplit : kVertexStreamsSingle;
}

const VertexChannelFormat* Mesh::GetChannelsLayout() const {
    // A frozen mesh's streams take the compressed layout its flag asks for, where the device reads half vertex
    // data. Skinned and blend-shape meshes stay in floats: the skinning and blend-shape kernels read and write
    // float positions, normals and tangents in the mesh's own layout.
    const bool skinned = !m_Skin.empty() || !m_Shapes.channels.empty();
    if (!skinned && GetDeviceCaps().hasHalfVertexFormats) {
        if (m_StreamCompression == 1)
            return g_VertexFormatsHalf;
        if (m_StreamCompression == 2)
            return g_VertexFormatsByte;
    }
    return g_VertexFormatsFloat;
}

uint32_t Mesh::ResizeVertices(uint32_t count, uint32_t channels) {
    const uint32_t* streams = GetStreamsLayout();
    const VertexChannelFormat* formats = GetChannelsLayout();
    VertexStreamsLayout streamLayout = {streams[0], streams[1], streams[2], streams[3]};
    VertexFormatLayout formatLayout;
    std::copy(formats, formats + 6, formatLayout);
    return ResizeVertices(count, channels, streamLayout, formatLayout);
}

// Changes the storage only when something differs, and returns the channels that were not there
// before, whose values the caller has to fill.
uint32_t Mesh::ResizeVertices(uint32_t count, uint32_t channels, const VertexStreamsLayout& streamLayout,
                              const VertexFormatLayout& formatLayout) {
    const uint32_t oldChannels = GetAvailableChannels();
    // Null data with a count above 0 means the vertices were freed after an upload, and that alone
    // calls for new storage.
    if (count != GetVertexCount() || channels != oldChannels || !m_VertexData.HasStreamLayout(streamLayout) ||
        !m_VertexData.HasChannelFormats(formatLayout) || (m_VertexData.GetDataPtr() == nullptr && count != 0)) {
        WaitOnRenderThreadUse();
        m_VertexData.Resize(count, channels, streamLayout, formatLayout);
        // The skin needs one influence per vertex, which ValidateLoadedData also demands.
        if (!m_Skin.empty())
            m_Skin.resize(count);
    }
    // Old positions and normals and new positions, normals and UVs return the UV bit.
    return GetAvailableChannels() & ~oldChannels;
}

// Gives new vertices their starting values: opaque white for colours, the first UV set for the
// second one if there is a first, and zero bytes for the rest. Channels the mesh does not have are
// skipped.
void Mesh::InitChannelsToDefault(uint32_t first, uint32_t count, uint32_t channels) {
    const VertexData& vd = m_VertexData;
    for (int c = 0; c < kShaderChannelCount; ++c) {
        if ((channels & (1u << c)) == 0 || !vd.HasChannel(c))
            continue;
        StrideIterator<uint8_t> it = vd.MakeChannelIterator(c);
        const size_t bytes = size_t(GetVertexFormatSize(vd.GetChannel(c).format)) * vd.GetChannel(c).dimension;
        for (uint32_t v = first; v < first + count; ++v) {
            uint8_t* p = &it[v];
            if (c == kShaderChannelColor)
                std::memset(p, 255, 4);
            else if (c == kShaderChannelTexCoord1 && vd.HasChannel(kShaderChannelTexCoord0))
                std::memcpy(p, &vd.MakeChannelIterator(kShaderChannelTexCoord0)[v], bytes);
            else
                std::memset(p, 0, bytes);
        }
    }
}

// Replaces the positions and, with them, the vertex count. Each refusal comes before the first
// change, so a refused call leaves the mesh as it was.
void Mesh::SetVertices(const Vector3f* data, size_t count) {
    if (IsFrozen())
        return;
    // Indices have 16 bits, and 65535 vertices is the most this test lets through.
    if (count >= 65536) {
        ErrorString("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.");
        return;
    }
    // Fewer vertices are accepted if no stored index points past them: going from 4 to 3 fails
    // while index 3 is in use.
    if (count < GetVertexCount()) {
        for (size_t i = 0; i + 1 < m_IndexBuffer.size(); i += 2) {
            uint16_t index;
            std::memcpy(&index, &m_IndexBuffer[i], 2);
            if (index >= count) {
                ErrorString("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                            "referenced by the triangles array.");
                return;
            }
        }
    }
    WaitOnRenderThreadUse();
    const uint32_t old = GetVertexCount();
    const uint32_t mask = GetAvailableChannels();
    // Setting the same number of positions again keeps the storage and the other channels
    // untouched.
    if (count != old || (mask & kVertexChannelPosition) == 0) {
        ResizeVertices(uint32_t(count), mask | kVertexChannelPosition);
        // Going from 4 to 6 vertices fills the other channels of vertices 4 and 5. Positions are
        // left out, as they are all written below.
        if (old != 0 && old < count && (mask & ~uint32_t(kVertexChannelPosition)) != 0)
            InitChannelsToDefault(old, uint32_t(count) - old, mask & ~uint32_t(kVertexChannelPosition));
    }
    // Taken after the resize, which may have moved the data.
    StrideIterator<Vector3f> positions = m_VertexData.MakeChannelIterator<Vector3f>(kShaderChannelVertex);
    // Positions alone in their stream are one block: copied at once (the script API's vertices setter).
    if (positions.stride == sizeof(Vector3f) && count != 0)
        std::memcpy(positions.pointer, data, count * sizeof(Vector3f));
    else
        CopyIntoStride(positions, data, count);
    SetChannelsDirty(kVertexChannelPosition, false);
    // With an unchanged count the old bounds stay, and the caller must ask for new ones if the
    // positions moved.
    if (count != old)
        RecalculateBounds();
}

// The shared first half of the channel setters. True means the channel exists at the right size
// and the caller must copy its values and mark it dirty; false means there is nothing left to do.
bool Mesh::PrepareSetChannel(const void* data, size_t count, int channel, const char* name) {
    if (IsFrozen())
        return false;
    WaitOnRenderThreadUse();
    const uint32_t bit = 1u << channel;
    // Null or empty input takes the channel out of the mesh. The change is reported here because
    // the caller returns at once.
    if (data == nullptr || count == 0) {
        ResizeVertices(GetVertexCount(), GetAvailableChannels() & ~bit);
        SetChannelsDirty(bit, false);
        return false;
    }
    // The vertex count is set by SetVertices alone, so positions must go in before the other
    // channels.
    if (count != GetVertexCount()) {
        char message[256];
        std::snprintf(message, sizeof(message),
                      "Mesh.%s is out of bounds. The supplied array needs to be the same size as the Mesh.vertices "
                      "array.",
                      name);
        ErrorString(message);
        return false;
    }
    // A channel that is already there is left in place, and the values are then written over the
    // old ones.
    ResizeVertices(GetVertexCount(), GetAvailableChannels() | bit);
    return true;
}

void Mesh::SetNormals(const Vector3f* data, size_t count) {
    if (!PrepareSetChannel(data, count, kShaderChannelNormal, "normals"))
        return;
    CopyIntoStride(m_VertexData.MakeChannelIterator<Vector3f>(kShaderChannelNormal), data, count);
    SetChannelsDirty(kVertexChannelNormal, false);
}

void Mesh::SetTangents(const Vector4f* data, size_t count) {
    if (!PrepareSetChannel(data, count, kShaderChannelTangent, "tangents"))
        return;
    CopyIntoStride(m_VertexData.MakeChannelIterator<Vector4f>(kShaderChannelTangent), data, count);
    SetChannelsDirty(kVertexChannelTangent, false);
}

void Mesh::SetUv(int index, const Vector2f* data, size_t count) {
    // Other set numbers are ignored without an error.
    if (index != 0 && index != 1)
        return;
    const int channel = index == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1;
    if (!PrepareSetChannel(data, count, channel, index == 0 ? "uv" : "uv2"))
        return;
    CopyIntoStride(m_VertexData.MakeChannelIterator<Vector2f>(channel), data, count);
    // The channel mask has one bit per shader channel, at the channel's own number.
    SetChannelsDirty(1u << channel, false);
}

void Mesh::SetColors(const ColorRGBA32* data, size_t count) {
    if (!PrepareSetChannel(data, count, kShaderChannelColor, "colors"))
        return;
    CopyIntoStride(m_VertexData.MakeChannelIterator<ColorRGBA32>(kShaderChannelColor), data, count);
    // The flag follows the device, as in MatchDeviceColorOrder.
    m_ColorsInDeviceOrder = GetDeviceCaps().swapVertexColorBytes;
    SetChannelsDirty(kVertexChannelColor, false);
}

void Mesh::SetColorsConverting(const ColorRGBAf* data, size_t count) {
    if (!PrepareSetChannel(data, count, kShaderChannelColor, "colors"))
        return;
    auto toByte = [](float v) -> uint8_t {
        // Clamp first (NaN counts as 0), then 1.0 is 255 and anything else rounds.
        const float c = v >= 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f);
        // A value of 0.5 gives 127.5 + 0.5 and is stored as 128.
        return c == 1.0f ? 255 : uint8_t(c * 255.0f + 0.5f);
    };
    StrideIterator<ColorRGBA32> out = m_VertexData.MakeChannelIterator<ColorRGBA32>(kShaderChannelColor);
    for (size_t i = 0; i < count; ++i)
        out[i] = ColorRGBA32(toByte(data[i].r), toByte(data[i].g), toByte(data[i].b), toByte(data[i].a));
    m_ColorsInDeviceOrder = GetDeviceCaps().swapVertexColorBytes;
    SetChannelsDirty(kVertexChannelColor, false);
}

// Replaces one sub-mesh's indices and moves the later sub-meshes along. The input is checked
// before the buffer changes; after that the vertex range, the visit order and, unless the options
// say no, the boxes are brought up to date.
bool Mesh::SetIndices(const void* data, size_t count, size_t s, int topology, uint32_t options) {
    WaitOnRenderThreadUse();
    // Null is accepted for a call that just resizes, or for an empty list.
    if (data == nullptr && count != 0 && (options & kIndicesOnlyResize) == 0) {
        ErrorString("failed setting triangles. triangles is NULL");
        return false;
    }
    if (s >= m_SubMeshes.size()) {
        ErrorString("Failed setting triangles. Submesh index is out of bounds.");
        return false;
    }
    // This is asked of triangle lists alone; other topologies take any count.
    if (topology == kMeshTriangles && count % 3 != 0) {
        ErrorString("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return false;
    }
    // The buffer holds 16-bit indices and sub-mesh offsets are 32-bit byte counts.
    if (uint64_t(m_IndexBuffer.size()) + uint64_t(count) * 2 > UINT32_MAX) {
        ErrorString("Failed setting triangles. Too many indices.");
        return false;
    }
    const bool is16 = (options & kIndices16Bit) != 0;
    const bool copies = (options & kIndicesOnlyResize) == 0;
    // Forgotten before the scan. If the scan refuses the input, VisitsRangeInOrder works the order
    // out again from the indices that are still stored.
    m_SubMeshes[s].visitOrder = SubMesh::VisitOrder::Unknown;
    IndexScan scan;
    if (copies) {
        scan = is16 ? ScanIndices(static_cast<const uint16_t*>(data), count, GetVertexCount())
                    : ScanIndices(static_cast<const uint32_t*>(data), count, GetVertexCount());
        if (!scan.inRange) {
            ErrorString("Failed setting triangles. Some indices are referencing out of bounds vertices.");
            return false;
        }
    }
    SubMesh& sub = m_SubMeshes[s];
    // Both limits are cut to the buffer, so a sub-mesh whose indices were freed is treated as
    // having none to replace.
    const size_t first = std::min<size_t>(sub.firstByte, m_IndexBuffer.size());
    const size_t oldBytes = std::min<size_t>(size_t(sub.indexCount) * 2, m_IndexBuffer.size() - first);
    const size_t newBytes = count * 2;
    // The difference is put in behind the old bytes or taken out at their front. Going from 3 to 6
    // indices adds 6 bytes, and a following sub-mesh moves from byte 6 to byte 12.
    if (newBytes > oldBytes)
        m_IndexBuffer.insert(m_IndexBuffer.begin() + ptrdiff_t(first + oldBytes), newBytes - oldBytes, 0);
    else
        m_IndexBuffer.erase(m_IndexBuffer.begin() + ptrdiff_t(first),
                            m_IndexBuffer.begin() + ptrdiff_t(first + oldBytes - newBytes));
    sub.indexCount = uint32_t(count);
    sub.topology = topology;
    // Goes upwards, as each offset is built on the one just corrected before it.
    for (size_t i = s + 1; i < m_SubMeshes.size(); ++i)
        m_SubMeshes[i].firstByte = m_SubMeshes[i - 1].firstByte + 2 * m_SubMeshes[i - 1].indexCount;
    if (copies) {
        uint8_t* out = m_IndexBuffer.data() + first;
        if (is16) {
            if (count != 0)
                std::memcpy(out, data, count * 2);
        } else {
            // Wider input is stored as its low 16 bits; the scan has already compared the full
            // values with the vertex count.
            const uint32_t* in = static_cast<const uint32_t*>(data);
            for (size_t i = 0; i < count; ++i) {
                const uint16_t index = uint16_t(in[i]);
                std::memcpy(out + i * 2, &index, 2);
            }
        }
    }
    // Here the caller vouches for sub-mesh 0 covering all vertices. Its range and box come from
    // the mesh without a look at the indices, so the mesh's box must be up to date.
    if ((options & kIndicesWholeMeshRange) != 0) {
        m_SubMeshes[0].firstVertex = 0;
        m_SubMeshes[0].vertexCount = GetVertexCount();
        m_SubMeshes[0].localAABB = m_LocalAABB;
    } else if (copies) {
        // The scan over the given indices found what the walks over the stored ones would: the stored values are
        // the given ones' low 16 bits, which is what it compared.
        if (count == 0) {
            sub.firstVertex = sub.vertexCount = 0;
        } else {
            // Indices from 4 to 7 give first vertex 4 and a count of 4.
            sub.firstVertex = scan.lo;
            sub.vertexCount = uint32_t(scan.hi - scan.lo) + 1;
            sub.visitOrder = scan.ascending ? SubMesh::VisitOrder::Ascending : SubMesh::VisitOrder::Other;
        }
        if ((options & kIndicesNoBounds) == 0) {
            // An ascending list visits the range without gaps, so the box can be read from the
            // vertices in one run. Any other list may skip vertices, and then the indices must be
            // walked.
            if (count != 0 && scan.ascending)
                RecalculateRangeBounds(s);
            else
                RecalculateSubMeshBounds(s);
            NotifyBoundsChanged();
        }
    } else {
        // No values were given, so the range is taken from what the buffer holds after the resize.
        UpdateSubMeshVertexRange(s);
        if ((options & kIndicesNoBounds) == 0) {
            RecalculateSubMeshBounds(s);
            NotifyBoundsChanged();
        }
    }
    // No vertex channel changed, hence the mask of 0; the index flag alone marks the collision
    // meshes and bone boxes.
    SetChannelsDirty(0, true);
    return true;
}

// Sets the range from the least and greatest stored index and returns its vertex count, or 0 when
// there are no indices.
uint32_t Mesh::UpdateSubMeshVertexRange(size_t s) {
    SubMesh& sub = m_SubMeshes[s];
    const uint16_t* indices = GetSubMeshIndexData(s);
    if (sub.indexCount == 0 || indices == nullptr) {
        sub.firstVertex = sub.vertexCount = 0;
        return 0;
    }
    // The count is cut to the bytes that are really there.
    const size_t available = (m_IndexBuffer.size() - sub.firstByte) / 2;
    const size_t n = std::min<size_t>(sub.indexCount, available);
    // The bytes are copied out in blocks of a fixed size (the buffer is bytes, not 16-bit values), so that the scan
    // of a whole block is a loop of known length the compiler turns into vector minimum and maximum: canvas batch
    // rebuilds scan every index of a mesh twice. A short last block is padded with a copy of its first index.
    constexpr size_t kBlock = 256;
    uint16_t lo = 0xFFFF, hi = 0;
    const uint8_t* bytes = m_IndexBuffer.data() + sub.firstByte;
    alignas(32) uint16_t block[kBlock];
    for (size_t start = 0; start < n; start += kBlock) {
        const size_t count = std::min(kBlock, n - start);
        std::memcpy(block, bytes + start * 2, count * 2);
        // For 300 indices the second block has 44 of its own and 212 copies of the first of them,
        // which cannot change the minimum or maximum.
        for (size_t i = count; i < kBlock; ++i)
            block[i] = block[0];
        uint16_t blockLo = 0xFFFF, blockHi = 0;
        for (size_t i = 0; i < kBlock; ++i) {
            blockLo = block[i] < blockLo ? block[i] : blockLo;
            blockHi = block[i] > blockHi ? block[i] : blockHi;
        }
        lo = std::min(lo, blockLo);
        hi = std::max(hi, blockHi);
    }
    sub.firstVertex = lo;
    // Both ends belong to the range, hence the 1: a sub-mesh that uses a single vertex has a count
    // of 1.
    sub.vertexCount = uint32_t(hi - lo) + 1;
    return sub.vertexCount;
}

// Walks the indices, so vertices that no index names do not count here, though they do in the
// mesh's own box. Blend shapes are left out.
void Mesh::RecalculateSubMeshBounds(size_t s) {
    SubMesh& sub = m_SubMeshes[s];
    const uint16_t* indices = GetSubMeshIndexData(s);
    StrideIterator<uint8_t> positions = m_VertexData.MakeChannelIterator(kShaderChannelVertex);
    if (sub.indexCount == 0 || indices == nullptr || !positions) {
        sub.localAABB = AABB();
        return;
    }
    Vector3f lo = kMeshInfinity, hi = -kMeshInfinity;
    const size_t n = std::min<size_t>(sub.indexCount, (m_IndexBuffer.size() - sub.firstByte) / 2);
    const uint32_t vertexCount = GetVertexCount();
    for (size_t i = 0; i < n; ++i) {
        uint16_t index;
        std::memcpy(&index, indices + i, 2);
        // An index past the vertices is passed over rather than read.
        if (index < vertexCount)
            GrowBox(lo, hi, ReadVector3(&positions[index]));
    }
    sub.localAABB = BoxFromMinMax(lo, hi);
}

// A sub-mesh whose indices visit its vertex range in ascending order: its box is the range's, read once in vertex
// order (the same minima and maxima as the walk over its indices, which reads vertices again).
void Mesh::RecalculateRangeBounds(size_t s) {
    SubMesh& sub = m_SubMeshes[s];
    StrideIterator<uint8_t> positions = m_VertexData.MakeChannelIterator(kShaderChannelVertex);
    // The indices themselves are not read, so firstVertex and vertexCount must be current and lie
    // within the vertices.
    if (sub.indexCount == 0 || !positions) {
        sub.localAABB = AABB();
        return;
    }
    Vector3f lo = kMeshInfinity, hi = -kMeshInfinity;
    GrowBoxOver(lo, hi, positions, sub.firstVertex, sub.firstVertex + sub.vertexCount, GetVertexCount());
    sub.localAABB = BoxFromMinMax(lo, hi);
}

void Mesh::SetSubMeshCount(size_t n, bool recalculate) {
    WaitOnRenderThreadUse();
    // With no sub-mesh left, SetIndices refuses every index until the count is raised again.
    if (n == 0) {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
    } else if (n < m_SubMeshes.size()) {
        // Cuts the buffer where the first dropped sub-mesh starts, which relies on the sub-meshes
        // lying in it one after the other.
        m_IndexBuffer.resize(std::min<size_t>(m_SubMeshes[n].firstByte, m_IndexBuffer.size()));
        m_SubMeshes.resize(n);
    } else if (n > m_SubMeshes.size()) {
        SubMesh added;
        // Added sub-meshes start at the buffer's end and hold no indices yet.
        added.firstByte = uint32_t(m_IndexBuffer.size());
        m_SubMeshes.resize(n, added);
        if (recalculate)
            RecalculateBounds();
    }
}

// Appends to the list without clearing it, so the overload below can collect several sub-meshes.
void Mesh::GetTriangles(std::vector<uint32_t>& out, size_t s) const {
    if (s >= m_SubMeshes.size()) {
        ErrorString("Failed getting triangles. Submesh index is out of bounds.");
        return;
    }
    const SubMesh& sub = m_SubMeshes[s];
    const uint16_t* indices = GetSubMeshIndexData(s);
    if (indices == nullptr)
        return;
    // Lines and points have no triangles, whatever their index count.
    if (sub.topology != kMeshTriangles && sub.topology != kMeshQuads && sub.topology != kMeshTriangleStrip) {
        ErrorString("Failed getting triangles. Submesh topology is lines or points.");
        return;
    }
    const size_t n = std::min<size_t>(sub.indexCount, (m_IndexBuffer.size() - sub.firstByte) / 2);
    // An empty sub-mesh adds nothing (and its empty copy would have no storage to copy into).
    if (n == 0)
        return;
    std::vector<uint16_t> local(n);
    std::memcpy(local.data(), indices, n * 2);
    switch (sub.topology) {
    case kMeshTriangles:
        out.insert(out.end(), local.begin(), local.end());
        break;
    case kMeshQuads:
        // A quad a, b, c, d becomes a, b, c and a, c, d, which keeps the winding. Indices left
        // over after the last whole quad are dropped.
        for (size_t i = 0; i + 3 < n; i += 4) {
            const uint32_t q[6] = {local[i], local[i + 1], local[i + 2], local[i], local[i + 2], local[i + 3]};
            out.insert(out.end(), q, q + 6);
        }
        break;
    case kMeshTriangleStrip:
        AppendStripTriangles(local.data(), n, out);
        break;
    default:
        break;
    }
}

void Mesh::GetTriangles(std::vector<uint32_t>& out) const {
    // Cleared once here; the sub-meshes then follow in their own order.
    out.clear();
    for (size_t s = 0; s < m_SubMeshes.size(); ++s)
        GetTriangles(out, s);
}

// Sets the mesh's box alone. The sub-mesh boxes stay, and the next RecalculateBounds replaces this
// one.
void Mesh::SetBounds(const AABB& box) {
    m_LocalAABB = box;
    NotifyBoundsChanged();
}

// Answers whether the sub-mesh's box may be read from its vertex range instead of its indices. The
// walk is done once and its result kept in visitOrder until SetIndices resets it.
bool Mesh::VisitsRangeInOrder(size_t s) {
    SubMesh& sub = m_SubMeshes[s];
    const uint16_t* indices = GetSubMeshIndexData(s);
    // Indices released after upload, or cut short, are left to the general walk (which reads what is there).
    if (sub.indexCount == 0 || indices == nullptr || (m_IndexBuffer.size() - sub.firstByte) / 2 < sub.indexCount ||
        uint64_t(sub.firstVertex) + sub.vertexCount > GetVertexCount())
        return false;
    if (sub.visitOrder == SubMesh::VisitOrder::Unknown) {
        // Every index is either the next unseen vertex or one already seen (all of firstVertex .. next - 1 are).
        uint32_t next = sub.firstVertex;
        bool ascending = true;
        for (uint32_t i = 0; i < sub.indexCount && ascending; ++i) {
            uint16_t index;
            std::memcpy(&index, indices + i, 2);
            if (index == next)
                ++next;
            else if (index > next || index < sub.firstVertex)
                ascending = false;
        }
        // The range 0 to 3 with indices 0, 1, 2, 2, 1, 3 ends with next at 4 and passes. Ending
        // short of the range's end means that some of its vertices are not visited.
        ascending = ascending && next == sub.firstVertex + sub.vertexCount;
        sub.visitOrder = ascending ? SubMesh::VisitOrder::Ascending : SubMesh::VisitOrder::Other;
    }
    return sub.visitOrder == SubMesh::VisitOrder::Ascending;
}

// Rebuilds the mesh's box and the boxes of all sub-meshes, then tells the users.
void Mesh::RecalculateBounds() {
    StrideIterator<uint8_t> positions = m_VertexData.MakeChannelIterator(kShaderChannelVertex);
    const uint32_t count = GetVertexCount();
    // A sub-mesh whose indices visit vertices 0 .. n - 1 in ascending order (one, for the UI kits' batches) takes
    // its box from the whole-mesh walk as it passes vertex n - 1: the same minima and maxima in the same order as
    // the walk over its indices, which would read every vertex again, some twice.
    size_t prefixSub = m_SubMeshes.size();
    if (count != 0 && positions)
        for (size_t s = 0; s < m_SubMeshes.size(); ++s)
            if (m_SubMeshes[s].firstVertex == 0 && VisitsRangeInOrder(s)) {
                // One sub-mesh is enough: the others are walked by their indices at the end.
                prefixSub = s;
                break;
            }
    if (count == 0 || !positions) {
        m_LocalAABB = AABB();
    } else {
        Vector3f lo = kMeshInfinity, hi = -kMeshInfinity;
        // Without such a sub-mesh the prefix is 0, and the first walk does nothing.
        const uint32_t prefix = prefixSub < m_SubMeshes.size() ? m_SubMeshes[prefixSub].vertexCount : 0;
        GrowBoxOver(lo, hi, positions, 0, prefix, count);
        if (prefixSub < m_SubMeshes.size())
            m_SubMeshes[prefixSub].localAABB = BoxFromMinMax(lo, hi);
        // Goes on from the same corners. With 100 vertices and a prefix of 40, the first call
        // reads 0 to 39, the sub-mesh's box is taken, and this call reads 40 to 99.
        GrowBoxOver(lo, hi, positions, prefix, count, count);
        // The mesh's box also takes in where each delta moves its vertex on its own at full
        // weight. This comes after the sub-mesh's box was taken, so that one does not include it.
        for (const BlendShapeVertex& delta : m_Shapes.vertices)
            if (delta.index < count)
                GrowBox(lo, hi, ReadVector3(&positions[delta.index]) + delta.vertex);
        m_LocalAABB = BoxFromMinMax(lo, hi);
    }
    for (size_t s = 0; s < m_SubMeshes.size(); ++s)
        if (s != prefixSub)
            RecalculateSubMeshBounds(s);
    NotifyBoundsChanged();
}

void Mesh::RecalculateNormals() {
    if (IsFrozen())
        return;
    WaitOnRenderThreadUse();
    if (GetVertexCount() > 0) {
        // The channel must exist before the iterators below are made, since adding it may move the
        // vertex data.
        ResizeVertices(GetVertexCount(), GetAvailableChannels() | kVertexChannelNormal);
        std::vector<uint32_t> triangles;
        // Sub-meshes of lines or points add no triangles, so vertices used by them alone end with
        // a zero normal.
        GetTriangles(triangles);
        StrideIterator<uint8_t> positions = m_VertexData.MakeChannelIterator(kShaderChannelVertex);
        StrideIterator<uint8_t> normals = m_VertexData.MakeChannelIterator(kShaderChannelNormal);
        CalculateVertexNormals(positions.pointer, positions.stride, triangles.data(), GetVertexCount(),
                               triangles.size() / 3, normals.pointer, normals.stride);
    }
    SetChannelsDirty(kVertexChannelNormal, false);
}

// The output must have room for all vertices. It is left untouched if the mesh has no positions.
void Mesh::ExtractVertexArray(Vector3f* out) const {
    StrideIterator<uint8_t> it = m_VertexData.MakeChannelIterator(kShaderChannelVertex);
    // A stride of one vector means the positions are packed and can be copied as one block.
    if (it && it.stride == sizeof(Vector3f)) {
        std::memcpy(out, it.pointer, size_t(GetVertexCount()) * sizeof(Vector3f));
        return;
    }
    for (uint32_t v = 0; it && v < GetVertexCount(); ++v)
        std::memcpy(&out[v], &it[v], sizeof(Vector3f));
}

// Normals and uv may be stored as halves or bytes (a frozen mesh's compressed layout): read back as floats.
void Mesh::ExtractNormalArray(Vector3f* out) const {
    ReadChannelAsFloats(m_VertexData, kShaderChannelNormal, 3, &out[0].x);
}

void Mesh::ExtractUvArray(int index, Vector2f* out) const {
    ReadChannelAsFloats(m_VertexData, index == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1, 2, &out[0].x);
}

void Mesh::ExtractColorArray(ColorRGBAf* out) const {
    StrideIterator<uint8_t> it = m_VertexData.MakeChannelIterator(kShaderChannelColor);
    for (uint32_t v = 0; it && v < GetVertexCount(); ++v) {
        const uint8_t* c = &it[v];
        out[v] = ColorRGBAf(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
    }
}

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix) {
    WaitOnRenderThreadUse();
    const uint32_t count = source.GetVertexCount();
    const uint32_t mask = source.GetAvailableChannels();
    // Laid out by this mesh's own layouts; the skin follows the vertices, and blend shapes are not baked.
    ResizeVertices(count, mask);
    const VertexData& from = source.m_VertexData;
    // Normals go through the inverse transpose of the 3x3 part.
    Matrix3x3f normalMatrix(matrix);
    // Under a scale of (2, 1, 1) the direction (1, 1, 0) becomes (0.5, 1, 0) and stays at a right
    // angle to the stretched surface, where the plain matrix would tilt it.
    normalMatrix.InvertTranspose();
    for (int c = 0; c < kShaderChannelCount; ++c) {
        if (!from.HasChannel(c))
            continue;
        StrideIterator<uint8_t> src = from.MakeChannelIterator(c);
        StrideIterator<uint8_t> dst = m_VertexData.MakeChannelIterator(c);
        const size_t bytes = size_t(GetVertexFormatSize(from.GetChannel(c).format)) * from.GetChannel(c).dimension;
        for (uint32_t v = 0; v < count; ++v) {
            if (c == kShaderChannelVertex) {
                const Vector3f p = MultiplyPoint(matrix, ReadVector3(&src[v]));
                std::memcpy(&dst[v], &p, sizeof(p));
            } else if (c == kShaderChannelNormal || c == kShaderChannelTangent) {
                // The whole element is copied first, so a tangent's w is kept when x, y and z are
                // written over below.
                std::memcpy(&dst[v], &src[v], bytes);
                Vector3f n = normalMatrix.MultiplyVector3(ReadVector3(&src[v]));
                const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
                // A vector too short to be normalised becomes zero, which avoids a division by
                // nearly nothing.
                n = length > 1e-5f ? n * (1.0f / length) : Vector3f(0, 0, 0);
                std::memcpy(&dst[v], &n, sizeof(n));
            } else {
                std::memcpy(&dst[v], &src[v], bytes);
            }
        }
    }
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_Skin = source.m_Skin;
    m_ColorsInDeviceOrder = source.m_ColorsInDeviceOrder;
    m_LocalAABB = source.m_LocalAABB;
    // The channels are the source's, and the index flag is set as its index buffer came along.
    SetChannelsDirty(mask, true);
    ClearSkinCaches();
}

// Device buffers.

VBO* Mesh::GetSharedVBO(uint32_t wanted) {
    // A request for nothing counts as one for positions, so the channel test below still works.
    if (wanted == 0)
        wanted = kVertexChannelPosition;
    // Such a mesh may have freed its vertices after the upload, so there is nothing to upload
    // again and the buffer is returned as it is.
    if (!m_IsReadable && !m_KeepVertices && m_VBO != nullptr)
        return m_VBO;
    // A dynamic buffer can lose its contents on the device, so its vertices are sent once more.
    if (m_Dynamic && m_VBO != nullptr && m_VBO->IsVertexBufferLost())
        m_VerticesDirty = true;
    // With positions and normals uploaded, a request for positions and UVs finds the UV bit
    // missing and uploads.
    if ((wanted & ~m_UploadedChannels) != 0 || m_VerticesDirty || m_IndicesDirty)
        UpdateVertexBuffer(wanted);
    return m_VBO;
}

void Mesh::UpdateVertexBuffer(uint32_t wanted) {
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    // A mesh without indices has nothing to draw and keeps no buffer.
    if (m_IndexBuffer.empty()) {
        if (m_VBO != nullptr) {
            device.DeleteVBO(m_VBO);
            m_VBO = nullptr;
        }
        return;
    }
    if (m_VBO == nullptr) {
        m_VBO = device.CreateVBO();
        // The dirty flags stay set when no buffer could be made, so a later call tries again.
        if (m_VBO == nullptr)
            return;
        m_VBO->SetFlag(m_BufferFlag ? 1 : 0);
    }
    // The channels of earlier uploads are included, so a request for a new one does not drop those
    // that other users draw with.
    const uint32_t all = wanted | m_UploadedChannels;
    if (m_VerticesDirty || (wanted & ~m_UploadedChannels) != 0) {
        if (m_Dynamic)
            m_VBO->SetVertexStreamMode(0, 2);
        VertexDataRecord record;
        GetVertexBufferData(all, record);
        m_VBO->UpdateVertexData(record);
    }
    if (m_IndicesDirty) {
        if (m_Dynamic)
            m_VBO->SetIndicesDynamic(true);
        IndexDataRecord record;
        GetIndexBufferData(record);
        m_VBO->UpdateIndexData(record);
    }
    // Cleared after both uploads; until the next edit GetSharedVBO returns the buffer without
    // work.
    m_VerticesDirty = m_IndicesDirty = false;
    m_UploadedChannels = all;
}

// Adds white colours to a mesh that has none, provided its vertices are still in memory. Other
// missing channels are not made up here.
void Mesh::EnsureChannels(uint32_t channels) {
    if (m_VertexData.GetDataPtr() != nullptr && (channels & kVertexChannelColor) != 0 &&
        !m_VertexData.HasChannel(kShaderChannelColor)) {
        ResizeVertices(GetVertexCount(), GetAvailableChannels() | kVertexChannelColor);
        InitChannelsToDefault(0, GetVertexCount(), kVertexChannelColor);
    }
}

// Describes the vertex data for the device. The record points into the mesh's own storage, so it
// must be used before the next resize or release.
void Mesh::GetVertexBufferData(uint32_t channels, VertexDataRecord& out) {
    // Runs before the layout is read, because adding colours changes strides and offsets.
    EnsureChannels(channels);
    out = VertexDataRecord();
    for (int c = 0; c < kShaderChannelCount; ++c) {
        const ChannelInfo& info = m_VertexData.GetChannel(c);
        out.channels[c] = VertexChannelDesc{info.stream, info.offset, info.format, info.dimension};
    }
    for (int s = 0; s < 4; ++s) {
        const StreamInfo& stream = m_VertexData.GetStream(s);
        out.streams[s].channelMask = stream.channelMask;
        out.streams[s].offset = stream.offset;
        out.streams[s].stride = stream.stride;
    }
    VertexChannelDesc& uv = out.channels[kShaderChannelTexCoord0];
    VertexChannelDesc& uv2 = out.channels[kShaderChannelTexCoord1];
    // Without a second UV set the record lets it read the first one's bytes, in the same stream
    // and at the same offset, which takes no memory.
    if (uv2.dimension == 0 && uv.dimension != 0) {
        uv2 = uv;
        out.streams[uv.stream].channelMask |= kVertexChannelUV2;
    }
    out.data = m_VertexData.GetDataPtr();
    out.dataSize = int32_t(m_VertexData.GetDataSize());
    out.vertexCount = int32_t(m_VertexData.GetVertexCount());
}

void Mesh::GetIndexBufferData(IndexDataRecord& out) const {
    out = IndexDataRecord();
    out.indices = m_IndexBuffer.empty() ? nullptr : reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    out.count = int32_t(m_IndexBuffer.size() / 2);
    // One bit for each topology in use. The mask with 31 keeps the shift within the width of the
    // type.
    for (const SubMesh& sub : m_SubMeshes)
        out.extra |= 1u << (sub.topology & 31);
}

// Fills a buffer that belongs to the caller. The mesh's own buffer and dirty flags are not
// touched, and false means there were no indices to upload.
bool Mesh::UploadToVBO(uint32_t channels, VBO& vbo) {
    if (m_IndexBuffer.empty())
        return false;
    VertexDataRecord vertices;
    GetVertexBufferData(channels, vertices);
    vbo.UpdateVertexData(vertices);
    IndexDataRecord indices;
    GetIndexBufferData(indices);
    vbo.UpdateIndexData(indices);
    return true;
}

// Skin data.

const void* Mesh::GetSkinInfluences(int bonesPerVertex) {
    if (m_Skin.empty())
        return nullptr;
    if (bonesPerVertex == 4)
        return m_Skin.data();
    if (bonesPerVertex == 2) {
        if (m_CachedSkin2.empty()) {
            m_CachedSkin2.resize(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v) {
                const BoneInfluence& in = m_Skin[v];
                const float sum = in.weight[0] + in.weight[1];
                // The two weights kept are scaled to a sum of 1: 0.6 and 0.2 become 0.75 and 0.25.
                // If both are 0 they stay 0, without a division.
                const float k = sum != 0.0f ? 1.0f / sum : 0.0f;
                m_CachedSkin2[v] = {{in.weight[0] * k, in.weight[1] * k}, {in.boneIndex[0], in.boneIndex[1]}};
            }
        }
        return m_CachedSkin2.data();
    }
    if (bonesPerVertex == 1) {
        if (m_CachedSkin1.empty()) {
            m_CachedSkin1.resize(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v)
                m_CachedSkin1[v] = m_Skin[v].boneIndex[0];
        }
        return m_CachedSkin1.data();
    }
    return nullptr;
}

// The greatest bone index of the skin, counting bones with no weight as well; 0 for a mesh without
// a skin.
int Mesh::GetMaxBoneIndex() {
    if (m_MaxBoneIndex == -1) {
        m_MaxBoneIndex = 0;
        for (const BoneInfluence& in : m_Skin)
            for (int k = 0; k < 4; ++k)
                m_MaxBoneIndex = std::max(m_MaxBoneIndex, in.boneIndex[k]);
    }
    return m_MaxBoneIndex;
}

const std::vector<MinMaxBox>& Mesh::GetBonesBounds() {
    // The cache is emptied when positions or indices change, so a matching size means it is
    // current. A mesh without bind poses gives the empty list.
    if (m_CachedBonesBounds.size() == m_BindPose.size())
        return m_CachedBonesBounds;
    // The boxes start inside out. A bone that moves no vertex keeps its box that way, with the
    // minimum above the maximum.
    m_CachedBonesBounds.assign(m_BindPose.size(), MinMaxBox{kMeshInfinity, -kMeshInfinity});
    CalculateBonesBounds(m_BindPose, m_VertexData.MakeChannelIterator(kShaderChannelVertex), m_Skin, GetVertexCount(),
                         m_Shapes, m_CachedBonesBounds);
    return m_CachedBonesBounds;
}

// Grows each bone's box over the vertices it influences, taken into the bone's space by its bind
// pose. The boxes must come in with their start values, since this only widens them.
void CalculateBonesBounds(const std::vector<Matrix4x4f>& bindPoses, StrideIterator<uint8_t> positions,
                          const std::vector<BoneInfluence>& skin, uint32_t vertexCount, const BlendShapeData& shapes,
                          std::vector<MinMaxBox>& boxes) {
    // A skin shorter than the vertices (or bone indices past the bind poses) would be read past its end: such a mesh
    // leaves the boxes as they are.
    if (!positions || skin.size() < vertexCount || boxes.size() < bindPoses.size())
        return;
    auto grow = [&](int bone, const Vector3f& p) {
        MinMaxBox& box = boxes[size_t(bone)];
        GrowBox(box.min, box.max, MultiplyPoint(bindPoses[size_t(bone)], p));
    };
    auto influences = [&](const BoneInfluence& in, int k) {
        const int bone = in.boneIndex[k];
        // A bone without weight or outside the bind poses is passed over.
        return in.weight[k] > 0.0f && bone >= 0 && size_t(bone) < bindPoses.size();
    };
    if (shapes.vertices.empty()) {
        for (uint32_t v = 0; v < vertexCount; ++v) {
            const Vector3f p = ReadVector3(&positions[v]);
            for (int k = 0; k < 4; ++k)
                if (influences(skin[v], k))
                    grow(skin[v].boneIndex[k], p);
        }
        return;
    }
    // The two scratch arrays live on the stack while each is under 2000 bytes.
    constexpr size_t kStackVertices = (2000 - 1) / sizeof(Vector3f);
    // At 12 bytes a vector this is room for 166 vertices, or 1992 bytes; a larger mesh uses the
    // heap.
    Vector3f stackLo[kStackVertices], stackHi[kStackVertices];
    std::vector<Vector3f> heapLo, heapHi;
    Vector3f* lo = stackLo;
    Vector3f* hi = stackHi;
    if (vertexCount > kStackVertices) {
        heapLo.resize(vertexCount);
        heapHi.resize(vertexCount);
        lo = heapLo.data();
        hi = heapHi.data();
    }
    // Each vertex starts as a box of no size at its rest position.
    for (uint32_t v = 0; v < vertexCount; ++v)
        lo[v] = hi[v] = ReadVector3(&positions[v]);
    // Each delta is added to the rest position by itself, so deltas of several shapes on one
    // vertex are not summed.
    for (const BlendShapeVertex& delta : shapes.vertices) {
        if (delta.index >= vertexCount)
            continue;
        GrowBox(lo[delta.index], hi[delta.index], ReadVector3(&positions[delta.index]) + delta.vertex);
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
        for (int k = 0; k < 4; ++k)
            if (influences(skin[v], k)) {
                grow(skin[v].boneIndex[k], lo[v]);
                grow(skin[v].boneIndex[k], hi[v]);
            }
}

// Makes smooth normals by adding up, at each vertex, the normals of the triangles around it. The
// strides let positions and normals lie in the same interleaved buffer.
void CalculateVertexNormals(const uint8_t* positions, size_t positionStride, const uint32_t* indices,
                            size_t vertexCount, size_t triangleCount, uint8_t* normals, size_t normalStride) {
    const Vector3f zero(0, 0, 0);
    // The normals serve as running sums, so old values must go first.
    for (size_t v = 0; v < vertexCount; ++v)
        std::memcpy(normals + v * normalStride, &zero, sizeof(zero));
    for (size_t t = 0; t < triangleCount; ++t) {
        const uint32_t i[3] = {indices[t * 3], indices[t * 3 + 1], indices[t * 3 + 2]};
        if (i[0] >= vertexCount || i[1] >= vertexCount || i[2] >= vertexCount)
            continue;
        const Vector3f p0 = ReadVector3(positions + i[0] * positionStride);
        const Vector3f e1 = ReadVector3(positions + i[1] * positionStride) - p0;
        const Vector3f e2 = ReadVector3(positions + i[2] * positionStride) - p0;
        // The cross product is not normalised. Its length is twice the triangle's area, so large
        // triangles count for more. Corners (0, 0, 0), (1, 0, 0) and (0, 1, 0) give (0, 0, 1).
        const Vector3f face(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x);
        for (uint32_t k : i) {
            Vector3f n = ReadVector3(normals + k * normalStride) + face;
            std::memcpy(normals + k * normalStride, &n, sizeof(n));
        }
    }
    for (size_t v = 0; v < vertexCount; ++v) {
        Vector3f n = ReadVector3(normals + v * normalStride);
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // A vertex that no triangle uses keeps the zero normal instead of being divided by 0.
        if (length != 0.0f) {
            n = n * (1.0f / length);
            std::memcpy(normals + v * normalStride, &n, sizeof(n));
        }
    }
}

// --- Cooked physics meshes -----------------------------------------------------------------------------------------

void* Mesh::GetTriangleCollisionMesh() {
    return GetCollisionMesh(false);
}

void* Mesh::GetConvexCollisionMesh() {
    return GetCollisionMesh(true);
}

// Returns the kit's mesh for this geometry and makes it at the first request, or null without a
// physics module. A handle that came back null is asked for again at the next call.
void* Mesh::GetCollisionMesh(bool convex) {
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return nullptr;
    // Both kinds are retired together, even if just one is wanted now, because they were made from
    // the same old data.
    if (m_CollisionMeshesStale) {
        // Shapes may still stand on the old handles: they are kept until the mesh releases its resources.
        for (int kind = 0; kind < 2; ++kind) {
            if (m_CollisionMeshes[kind] != nullptr)
                m_RetiredCollisionMeshes.emplace_back(kind == 1, m_CollisionMeshes[kind]);
            m_CollisionMeshes[kind] = nullptr;
        }
        m_CollisionMeshesStale = false;
    }
    void*& handle = m_CollisionMeshes[convex ? 1 : 0];
    if (handle == nullptr)
        handle = physics->CreateNxMeshFromMesh(*this, convex, Matrix4x4f(), 0);
    return handle;
}

void Mesh::ReleaseCollisionMeshes() {
    IPhysics* physics = GetIPhysics();
    // The two kinds have different release calls, which is why the retired list stores the kind
    // with each handle.
    auto release = [physics](bool convex, void* handle) {
        if (handle == nullptr || physics == nullptr)
            return;
        if (convex)
            physics->ReleaseNxConvexMesh(handle);
        else
            physics->ReleaseNxTriangleMesh(handle);
    };
    release(false, m_CollisionMeshes[0]);
    release(true, m_CollisionMeshes[1]);
    // Streams cooked on the loading thread but not yet taken over are freed here as well.
    for (void*& stream : m_CookedCollisionStreams) {
        if (stream != nullptr && physics != nullptr)
            physics->DeleteMemoryStream(stream);
        stream = nullptr;
    }
    for (const auto& retired : m_RetiredCollisionMeshes)
        release(retired.first, retired.second);
    // The slots are emptied so that a later request cooks anew and a second release finds nothing.
    m_CollisionMeshes[0] = m_CollisionMeshes[1] = nullptr;
    m_RetiredCollisionMeshes.clear();
    m_CollisionMeshesStale = false;
}
