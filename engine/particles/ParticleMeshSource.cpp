// Meshes in the particle code's own form: the shape module emits from them, mesh-mode particles copy them.
#include <cstring>

#include "engine/particles/ParticleModules.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/mesh/Mesh.h"

namespace {

// Only float channels of at least the needed size are read; anything else counts as absent.
template <class T>
bool ReadFloatChannel(const VertexData& vd, int channel, int dimension, uint32_t count, std::vector<T>& out) {
    const ChannelInfo& info = vd.GetChannel(channel);
    if (info.dimension < dimension || info.format != kVertexFormatFloat)
        return false;
    StrideIterator<uint8_t> it = vd.MakeChannelIterator(channel);
    if (!it)
        return false;
    out.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        std::memcpy(&out[i], &it[i], sizeof(T));
    return true;
}

} // namespace

bool ExtractParticleMeshData(const Mesh* mesh, ParticleMeshData& out) {
    if (mesh == nullptr)
        return false;
    const VertexData& vd = mesh->GetVertexData();
    const uint32_t count = mesh->GetVertexCount();
    ParticleMeshData data;
    if (count == 0 || !ReadFloatChannel(vd, kShaderChannelVertex, 3, count, data.positions))
        return false;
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
    data.subMeshCount = int32_t(mesh->GetSubMeshCount());
    if (mesh->GetSubMeshCount() > 0) {
        const SubMesh& sub = mesh->GetSubMesh(0);
        data.topology = sub.topology;
        const uint16_t* indices = mesh->GetSubMeshIndexData(0);
        const size_t available =
            sub.firstByte <= mesh->GetIndexBuffer().size() ? (mesh->GetIndexBuffer().size() - sub.firstByte) / 2 : 0;
        const size_t n = std::min<size_t>(sub.indexCount, available);
        if (indices != nullptr)
            data.indices.assign(indices, indices + n);
        data.boundsCenter = sub.localAABB.GetCenter();
        data.boundsExtents = sub.localAABB.GetExtent();
    }
    out = std::move(data);
    return true;
}

bool BuildTriangleList(const ParticleMeshData& mesh, std::vector<uint16_t>& out) {
    out.clear();
    const size_t vertexCount = mesh.positions.size();
    auto valid = [vertexCount](uint16_t a, uint16_t b, uint16_t c) {
        return a < vertexCount && b < vertexCount && c < vertexCount;
    };
    const std::vector<uint16_t>& in = mesh.indices;
    if (mesh.topology == kMeshTriangles) {
        // Whole triangles only; a triangle naming a vertex the mesh does not have is dropped.
        for (size_t i = 0; i + 2 < in.size(); i += 3)
            if (valid(in[i], in[i + 1], in[i + 2]))
                out.insert(out.end(), {in[i], in[i + 1], in[i + 2]});
        return true;
    }
    if (mesh.topology == kMeshTriangleStrip) {
        for (size_t i = 0; i + 2 < in.size(); ++i) {
            uint16_t a = in[i], b = in[i + 1], c = in[i + 2];
            if (a == b || b == c || a == c || !valid(a, b, c))
                continue;
            if (i & 1)
                std::swap(a, b);
            out.insert(out.end(), {a, b, c});
        }
        return true;
    }
    return false;
}

void ShapeModule::AwakeFromLoad(const PlaybackSettings& settings) {
    ParticleMeshData data;
    const bool have = ExtractParticleMeshData(m_Mesh.Get(), data);
    RebuildMeshCache(have ? &data : nullptr);
    ResetSeed(settings);
}

void ParticleRendererSettings::CheckConsistency() {
    m_MaxParticleSize = m_MaxParticleSize > 0.0f ? m_MaxParticleSize : 0.0f;
    m_NormalDirection = m_NormalDirection < 0.0f ? 0.0f : std::min(1.0f, m_NormalDirection);
    if (!(m_NormalDirection >= 0.0f))
        m_NormalDirection = 0.0f;
}

void ParticleRendererSettings::RebuildMeshCache(const ParticleMeshData* const meshes[kMeshSlots],
                                                const int32_t instanceIDs[kMeshSlots]) {
    for (MeshSlot& slot : meshSlots)
        slot = MeshSlot();
    int next = 0;
    for (int k = 0; k < kMeshSlots; ++k) {
        const ParticleMeshData* mesh = meshes[k];
        if (mesh == nullptr || mesh->subMeshCount != 1)
            continue;
        MeshSlot& slot = meshSlots[next++];
        slot.used = true;
        slot.meshInstanceID = instanceIDs[k];
        slot.data = *mesh;
        if (!BuildTriangleList(*mesh, slot.indices))
            slot.indices.clear();
    }
}

void ParticleRendererSettings::RebuildMeshCache() {
    ParticleMeshData data[kMeshSlots];
    const ParticleMeshData* meshes[kMeshSlots] = {};
    int32_t ids[kMeshSlots] = {};
    for (int k = 0; k < kMeshSlots; ++k) {
        if (ExtractParticleMeshData(m_Mesh[k].Get(), data[k])) {
            meshes[k] = &data[k];
            ids[k] = m_Mesh[k].GetInstanceID();
        }
    }
    RebuildMeshCache(meshes, ids);
}

void ParticleRendererSettings::OnMeshDeleted(int32_t meshInstanceID) {
    for (MeshSlot& slot : meshSlots)
        if (slot.used && slot.meshInstanceID == meshInstanceID)
            slot = MeshSlot();
}
