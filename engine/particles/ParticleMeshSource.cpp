// Meshes in the particle code's own form: the shape module emits from copies of them, mesh-mode particles read their
// streams in place.
#include <algorithm>
#include <cstring>

#include "engine/assets/mesh/TriangleStrips.h"
#include "engine/particles/ParticleGeometry.h"
#include "engine/particles/ParticleModules.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/mesh/Mesh.h"

namespace {

// Only float channels of at least the needed size are read; anything else counts as absent.
template <class T>
bool ReadFloatChannel(const VertexData& vd, int channel, int dimension, uint32_t count, std::vector<T>& out) {
    const ChannelInfo& info = vd.GetChannel(channel);
    // A wider channel still passes: a four-float channel read as Vector3f gives its first three
    // floats, since the copy takes sizeof(T) bytes per vertex.
    if (info.dimension < dimension || info.format != kVertexFormatFloat)
        return false;
    StrideIterator<uint8_t> it = vd.MakeChannelIterator(channel);
    if (!it)
        return false;
    // Sized only after the checks above, so a refused channel leaves the caller's fresh vector
    // empty, which ParticleMeshData reads as "none".
    out.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        std::memcpy(&out[i], &it[i], sizeof(T));
    return true;
}

// Sub-mesh 0's indices, as far as the index buffer holds them.
void ReadFirstSubMeshIndices(const Mesh& mesh, std::vector<uint16_t>& out) {
    out.clear();
    if (mesh.GetSubMeshCount() == 0)
        return;
    const SubMesh& sub = mesh.GetSubMesh(0);
    const uint16_t* indices = mesh.GetSubMeshIndexData(0);
    // The comparison comes first because the unsigned subtraction would wrap if firstByte lay past
    // the end. With a 20-byte buffer, firstByte 8 and indexCount 9, 12 bytes or 6 indices remain,
    // so 6 are copied instead of 9.
    const size_t available =
        sub.firstByte <= mesh.GetIndexBuffer().size() ? (mesh.GetIndexBuffer().size() - sub.firstByte) / 2 : 0;
    const size_t n = std::min<size_t>(sub.indexCount, available);
    if (indices != nullptr)
        out.assign(indices, indices + n);
}

} // namespace

bool ExtractParticleMeshData(const Mesh* mesh, ParticleMeshData& out) {
    if (mesh == nullptr)
        return false;
    const VertexData& vd = mesh->GetVertexData();
    const uint32_t count = mesh->GetVertexCount();
    // Filled locally and moved out at the end, so a failed read cannot leave the caller with half
    // a mesh.
    ParticleMeshData data;
    if (count == 0 || !ReadFloatChannel(vd, kShaderChannelVertex, 3, count, data.positions))
        return false;
    // The results of these optional reads are ignored on purpose: only positions decide success.
    ReadFloatChannel(vd, kShaderChannelNormal, 3, count, data.normals);
    ReadFloatChannel(vd, kShaderChannelTangent, 4, count, data.tangents);
    ReadFloatChannel(vd, kShaderChannelTexCoord0, 2, count, data.uvs);
    const ChannelInfo& color = vd.GetChannel(kShaderChannelColor);
    if (color.dimension > 0 && color.format == kVertexFormatColor) {
        StrideIterator<uint8_t> it = vd.MakeChannelIterator(kShaderChannelColor);
        if (it) {
            data.colors.resize(count);
            for (uint32_t i = 0; i < count; ++i)
                std::memcpy(&data.colors[i], &it[i], 4);
        }
    }
    // Counts all sub-meshes although only the first one's indices are copied. A mesh with none
    // still succeeds, with empty indices and default bounds.
    data.subMeshCount = int32_t(mesh->GetSubMeshCount());
    if (mesh->GetSubMeshCount() > 0) {
        const SubMesh& sub = mesh->GetSubMesh(0);
        data.topology = sub.topology;
        ReadFirstSubMeshIndices(*mesh, data.indices);
        data.boundsCenter = sub.localAABB.GetCenter();
        data.boundsExtents = sub.localAABB.GetExtent();
    }
    out = std::move(data);
    return true;
}

bool BuildTriangleList(const std::vector<uint16_t>& in, int32_t topology, size_t vertexCount,
                       std::vector<uint16_t>& out) {
    // Cleared before the input is read, so in and out must be different vectors. It also means an
    // unusable topology returns false with an empty list.
    out.clear();
    auto valid = [vertexCount](uint16_t a, uint16_t b, uint16_t c) {
        return a < vertexCount && b < vertexCount && c < vertexCount;
    };
    if (topology == kMeshTriangles) {
        // Whole triangles only; a triangle naming a vertex the mesh does not have is dropped.
        for (size_t i = 0; i + 2 < in.size(); i += 3)
            if (valid(in[i], in[i + 1], in[i + 2]))
                out.insert(out.end(), {in[i], in[i + 1], in[i + 2]});
        return true;
    }
    if (topology == kMeshTriangleStrip) {
        // Destripify writes through a raw pointer, so the room for three indices per counted
        // triangle must exist beforehand.
        out.resize(3 * CountTrianglesInStrip(in.data(), in.size()));
        Destripify(in.data(), in.size(), out.data());
        // Then the same vertex-range filter as for lists, in place.
        size_t kept = 0;
        // Adding to i rather than subtracting from size() keeps the test right for lists shorter
        // than three, where size() - 2 would wrap.
        for (size_t i = 0; i + 2 < out.size(); i += 3) {
            if (!valid(out[i], out[i + 1], out[i + 2]))
                continue;
            // kept never passes i, so only triangles already examined are overwritten. If the
            // second of three is bad, the third moves from offset 6 to 3 and the final size is 6.
            std::copy(out.begin() + ptrdiff_t(i), out.begin() + ptrdiff_t(i + 3), out.begin() + ptrdiff_t(kept));
            kept += 3;
        }
        out.resize(kept);
        return true;
    }
    return false;
}

bool BuildTriangleList(const ParticleMeshData& mesh, std::vector<uint16_t>& out) {
    return BuildTriangleList(mesh.indices, mesh.topology, mesh.positions.size(), out);
}

bool GetParticleMeshStreams(const Mesh* mesh, ParticleMeshStreams& out) {
    // Static because the returned streams may point at these constants after the call. Four floats
    // cover the widest float stream, the tangent.
    static const float kZeros[4] = {0, 0, 0, 0};
    static const uint32_t kWhite = 0xFFFFFFFFu;
    out = ParticleMeshStreams();
    if (mesh == nullptr)
        return false;
    const VertexData& vd = mesh->GetVertexData();
    out.vertexCount = mesh->GetVertexCount();
    // A stream the mesh lacks (or holds in a form other than floats) reads as a constant.
    auto stream = [&vd](int channel, int dimension, uint8_t format, const void* fallback,
                        ParticleMeshStreams::Stream& s) {
        const ChannelInfo& info = vd.GetChannel(channel);
        const StrideIterator<uint8_t> it = vd.MakeChannelIterator(channel);
        if (it && info.dimension >= dimension && info.format == format) {
            // Points into the mesh's own vertex data, so the stream is usable only while that data
            // stays in place.
            s = {it.pointer, it.stride};
            return true;
        }
        // Stride 0 keeps the reader on the same constant for every vertex, so drawing code needs
        // no separate path for a missing stream.
        s = {static_cast<const uint8_t*>(fallback), 0};
        return false;
    };
    const bool positions = stream(kShaderChannelVertex, 3, kVertexFormatFloat, kZeros, out.position);
    stream(kShaderChannelNormal, 3, kVertexFormatFloat, kZeros, out.normal);
    stream(kShaderChannelTangent, 4, kVertexFormatFloat, kZeros, out.tangent);
    stream(kShaderChannelColor, 4, kVertexFormatColor, &kWhite, out.color);
    stream(kShaderChannelTexCoord0, 2, kVertexFormatFloat, kZeros, out.uv);
    // Without positions nothing can be drawn, so the count is zeroed as well for callers that look
    // at it instead of the result.
    if (!positions)
        out.vertexCount = 0;
    return out.vertexCount > 0;
}

void ShapeModule::AwakeFromLoad(ParticleSystem& system, const PlaybackSettings& settings) {
    // Done before m_Mesh is resolved again: on a repeated awake the node may still sit in the
    // previous mesh's list, and it would stay there if the new reference is null.
    meshUserNode.RemoveFromList();
    owner = &system;
    meshUserNode.SetData(&system);
    mesh = m_Mesh.Get();
    if (mesh != nullptr)
        mesh->AddObjectUser(meshUserNode);
    // Reads the mesh member, so it must follow the assignment above; with a null mesh it empties
    // the cache.
    RebuildMeshCache();
    ResetSeed(settings);
}

void ParticleRendererSettings::CheckConsistency() {
    // Written as a "greater than" test so that NaN, which fails it, becomes 0 just as negative
    // sizes do.
    m_MaxParticleSize = m_MaxParticleSize > 0.0f ? m_MaxParticleSize : 0.0f;
    m_NormalDirection = m_NormalDirection < 0.0f ? 0.0f : std::min(1.0f, m_NormalDirection);
    if (!(m_NormalDirection >= 0.0f))
        m_NormalDirection = 0.0f;
}

void ParticleRendererSettings::RebuildMeshCache() {
    for (MeshSlot& slot : meshSlots)
        slot = MeshSlot();
    int next = 0;
    // Usable meshes are packed to the front: if m_Mesh[0] is null and m_Mesh[1] is usable, the
    // latter lands in meshSlots[0]. A slot number is therefore not an m_Mesh index.
    for (int k = 0; k < kMeshSlots; ++k) {
        const Mesh* mesh = m_Mesh[k].Get();
        if (mesh == nullptr || mesh->GetSubMeshCount() != 1)
            continue;
        MeshSlot& slot = meshSlots[next++];
        slot.used = true;
        // The ID is kept instead of a pointer, so OnMeshDeleted can match the slot without
        // touching the mesh.
        slot.meshInstanceID = mesh->GetInstanceID();
        // Only the triangle list is kept; the vertices are read from the mesh itself on every draw, which checks
        // that they still hold every vertex the list names (the mesh may have changed since).
        std::vector<uint16_t> indices;
        ReadFirstSubMeshIndices(*mesh, indices);
        // A limit of 65536 lets every 16-bit index through, so only incomplete triangles are
        // dropped here. With an unusable topology the slot stays used but has no indices.
        if (!BuildTriangleList(indices, mesh->GetSubMesh(0).topology, size_t(UINT16_MAX) + 1, slot.indices))
            slot.indices.clear();
        // Highest index plus one: indices 0, 1, 2, 2, 1, 5 give 6. The sum is 32-bit because index
        // 65535 needs 65536 vertices.
        for (uint16_t index : slot.indices)
            slot.indexedVertices = std::max<uint32_t>(slot.indexedVertices, uint32_t(index) + 1);
    }
}

void ParticleRendererSettings::OnMeshDeleted(int32_t meshInstanceID) {
    // Runs through all slots because the same mesh may fill several. Later slots do not move up,
    // so a gap can remain until the next RebuildMeshCache.
    for (MeshSlot& slot : meshSlots)
        if (slot.used && slot.meshInstanceID == meshInstanceID)
            slot = MeshSlot();
}
