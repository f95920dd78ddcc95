/*
 * Packs a mesh's vertex channels, indices and skin into bit vectors and rebuilds the mesh from
 * them. Compress fills a vector for each channel it finds; Decompress checks counts, indices,
 * weights and bones first and writes to the mesh after that. Normals and tangents keep x, y and
 * sign bits, from which UnpackDirection recovers z. Skin weights are runs of varying length whose
 * end shows only in their running sum of 31, so both methods must keep to the same rule.
 */
#include "engine/render/mesh/CompressedMesh.h"

#include <cmath>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/render/mesh/Mesh.h"

namespace {

struct CompressionBits {
    int positions, uv, normals;
};
// One row per level: level 1 takes 20, 16 and 8 bits, level 3 takes 10, 8 and 6.
const CompressionBits kCompressionBits[3] = {{20, 16, 8}, {16, 10, 8}, {10, 8, 6}};

// Splits a channel into x, y pairs and sign bits. A normal adds one bit per vertex (z), a tangent
// two (z, then w), and Decompress indexes the bits by the same spacing.
void PackDirections(const VertexData& vd, int channel, uint32_t n, int bits, PackedFloatVector& xy,
                    PackedIntVector& signs, bool withW) {
    StrideIterator<uint8_t> it = vd.MakeChannelIterator(channel);
    std::vector<float> pairs(size_t(n) * 2);
    std::vector<uint32_t> signBits;
    for (uint32_t v = 0; v < n; ++v) {
        float c[4] = {0, 0, 0, 0};
        std::memcpy(c, &it[v], withW ? 16 : 12);
        pairs[v * 2] = c[0];
        pairs[v * 2 + 1] = c[1];
        // A component of exactly 0 is stored as not positive.
        signBits.push_back(c[2] > 0.0f ? 1 : 0);
        if (withW)
            signBits.push_back(c[3] > 0.0f ? 1 : 0);
    }
    xy.PackFloats(pairs.data(), 2, 8, n, bits, false);
    signs.PackInts(signBits.data(), signBits.size());
}

// Takes z from the unit length of the direction: x = 0.6 and y = 0 leave 0.64, so z is 0.8, or
// -0.8 when the sign bit is clear.
void UnpackDirection(float x, float y, bool positiveZ, float out[3]) {
    const float s = 1.0f - x * x - y * y;
    float z = 0.0f;
    if (s >= 0.0f) {
        z = std::sqrt(s);
    } else {
        // Rounding can push a pair outside the unit circle: 0.8 and 0.61 give squares of 1.0121
        // together. The pair is scaled back to length 1 and z stays 0. The length is above 1 here,
        // so the division cannot meet a zero.
        const float length = std::sqrt(x * x + y * y);
        x /= length;
        y /= length;
    }
    out[0] = x;
    out[1] = y;
    out[2] = positiveZ ? z : -z;
}

} // namespace

void CompressedMesh::Compress(Mesh& mesh, int level) {
    // Levels outside 1 to 3 take the nearest row: 0 packs like 1, and 7 like 3.
    const CompressionBits bits = kCompressionBits[level < 1 ? 0 : (level > 3 ? 2 : level - 1)];
    const VertexData& vd = mesh.GetVertexData();
    const uint32_t n = vd.GetVertexCount();
    *this = CompressedMesh();
    if (StrideIterator<uint8_t> p = vd.MakeChannelIterator(kShaderChannelVertex))
        m_Vertices.PackFloats(reinterpret_cast<const float*>(p.pointer), 3, p.stride, n, bits.positions, false);
    const std::vector<uint8_t>& ib = mesh.GetIndexBuffer();
    std::vector<uint16_t> indices(ib.size() / 2);
    if (!indices.empty())
        std::memcpy(indices.data(), ib.data(), indices.size() * 2);
    m_Triangles.PackInts(indices.data(), indices.size());
    StrideIterator<uint8_t> uv = vd.MakeChannelIterator(kShaderChannelTexCoord0);
    StrideIterator<uint8_t> uv2 = vd.MakeChannelIterator(kShaderChannelTexCoord1);
    if (uv && uv2) {
        // Both sets share one vector, all of the first before all of the second. With 100 vertices
        // the second set starts at float 200. Decompress tells from the 4 floats per vertex that
        // there are two sets.
        std::vector<float> both(size_t(n) * 4);
        for (uint32_t v = 0; v < n; ++v) {
            std::memcpy(&both[v * 2], &uv[v], 8);
            std::memcpy(&both[size_t(n) * 2 + v * 2], &uv2[v], 8);
        }
        m_UV.PackFloats(both.data(), 2, 8, size_t(n) * 2, bits.uv, true);
    } else if (uv) {
        m_UV.PackFloats(reinterpret_cast<const float*>(uv.pointer), 2, uv.stride, n, bits.uv, true);
    } else if (uv2) {
        ErrorString("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. UVs "
                    "will be dropped.");
    }
    if (vd.HasChannel(kShaderChannelNormal))
        PackDirections(vd, kShaderChannelNormal, n, bits.normals, m_Normals, m_NormalSigns, false);
    if (vd.HasChannel(kShaderChannelTangent))
        PackDirections(vd, kShaderChannelTangent, n, bits.normals, m_Tangents, m_TangentSigns, true);
    if (StrideIterator<uint8_t> c = vd.MakeChannelIterator(kShaderChannelColor)) {
        std::vector<uint32_t> colors(n);
        for (uint32_t v = 0; v < n; ++v)
            std::memcpy(&colors[v], &c[v], 4);
        m_Colors.PackInts(colors.data(), colors.size());
    }
    const std::vector<BoneInfluence>& skin = mesh.GetSkin();
    if (!skin.empty()) {
        std::vector<uint32_t> weights, bones;
        for (const BoneInfluence& in : skin) {
            // The last influence with a weight decides how the vertex is closed below. It stays 0
            // when none has one, so at least one weight is written per vertex and weights.back()
            // has an element of this vertex to change.
            int last = 0;
            for (int k = 1; k < 4; ++k)
                if (in.weight[k] != 0.0f)
                    last = k;
            uint32_t sum = 0;
            for (int j = 0; j < 3 && j <= last && sum <= 30; ++j) {
                // Weights are cut down to 31 steps. Two weights of 0.5 give 15 and 15, and the
                // closing step raises the second to 16 so that the sum is 31.
                const uint32_t q = uint32_t(std::max(0.0f, in.weight[j]) * 31.0f);
                weights.push_back(q);
                bones.push_back(uint32_t(in.boneIndex[j]));
                sum += q;
            }
            // A fourth weight is implied, so just its bone is stored: four weights of 0.25 write
            // 7, 7 and 7, and the reader takes 31 - 21 = 10 for the last.
            if (last == 3 && sum <= 30)
                bones.push_back(uint32_t(in.boneIndex[3]));
            else if (last <= 2 && sum <= 30)
                weights.back() += 31 - sum;
        }
        m_Weights.PackInts(weights.data(), weights.size());
        m_BoneIndices.PackInts(bones.data(), bones.size());
    }
}

// Returns false, with an error logged, before anything in the mesh is written; once the writing
// starts nothing fails any more.
bool CompressedMesh::Decompress(Mesh& mesh) const {
    const uint32_t n = m_Vertices.m_NumItems / 3;
    const uint64_t n64 = n;
    // Items of zero bits take no bytes, so the data's size bounds no count: each per-vertex vector may hold at
    // most what Compress writes for n vertices, and the triangles and bind poses stay under limits no real mesh
    // comes near. Otherwise a few bytes could ask for gigabytes and billions of unpacking steps.
    constexpr uint32_t kMaxIndices = 1u << 24;
    constexpr uint32_t kMaxBindPoses = 1u << 16;
    auto within = [](uint32_t count, uint64_t least, uint64_t most) {
        return count == 0 || (count >= least && count <= most);
    };
    // Everything is checked before the mesh changes: the sizes come from a file.
    const bool fits = m_Vertices.IsConsistent() && m_UV.IsConsistent() && m_BindPoses.IsConsistent() &&
                      m_Normals.IsConsistent() && m_Tangents.IsConsistent() && m_Weights.IsConsistent() &&
                      m_NormalSigns.IsConsistent() && m_TangentSigns.IsConsistent() &&
                      m_BoneIndices.IsConsistent() && m_Triangles.IsConsistent() && m_Colors.IsConsistent() &&
                      n < 65536 && m_Triangles.m_BitSize <= 16 && m_Triangles.m_NumItems <= kMaxIndices &&
                      m_BindPoses.m_NumItems / 16 <= kMaxBindPoses && within(m_UV.m_NumItems, n64 * 2, n64 * 4) &&
                      within(m_Normals.m_NumItems, n64 * 2, n64 * 2) && m_NormalSigns.m_NumItems <= n64 &&
                      (m_Normals.m_NumItems == 0 || m_NormalSigns.m_NumItems >= n64) &&
                      within(m_Tangents.m_NumItems, n64 * 2, n64 * 2) && m_TangentSigns.m_NumItems <= n64 * 2 &&
                      (m_Tangents.m_NumItems == 0 || m_TangentSigns.m_NumItems >= n64 * 2) &&
                      within(m_Colors.m_NumItems, n64, n64) && m_Weights.m_NumItems <= n64 * 3 &&
                      m_BoneIndices.m_NumItems <= n64 * 4;
    // Sized 0 when the counts do not fit, so that a wrong count from the file is not used for an
    // allocation.
    std::vector<uint16_t> indices(fits ? m_Triangles.m_NumItems : 0);
    if (!fits || !m_Triangles.UnpackInts(indices.data())) {
        ErrorString("Compressed mesh: the packed data does not match its counts");
        return false;
    }
    for (uint16_t index : indices) {
        if (index >= n) {
            ErrorString("Compressed mesh: an index refers to a vertex that does not exist");
            return false;
        }
    }
    std::vector<uint32_t> weights(m_Weights.m_NumItems), bones(m_BoneIndices.m_NumItems);
    m_Weights.UnpackInts(weights.data());
    m_BoneIndices.UnpackInts(bones.data());
    std::vector<BoneInfluence> skin;
    // Without weights the mesh gets no skin, whatever bones are stored.
    if (!weights.empty()) {
        skin.resize(n);
        // Two cursors, because a vertex that uses four bones stores one bone more than it stores
        // weights.
        size_t w = 0, b = 0;
        for (uint32_t v = 0; v < n; ++v) {
            BoneInfluence& in = skin[v];
            uint32_t sum = 0;
            for (int j = 0; j < 4; ++j) {
                if (w >= weights.size() || b >= bones.size()) {
                    ErrorString("Compressed mesh: the skin weights end before the vertices");
                    return false;
                }
                in.weight[j] = float(double(weights[w++]) / 31.0);
                in.boneIndex[j] = int32_t(bones[b++]);
                sum += weights[w - 1];
                // A sum of 31 ends the vertex; the next weight belongs to the next one. The weight
                // is capped at 1, as a stored step may be above 31.
                if (sum >= 31) {
                    in.weight[j] = std::min(in.weight[j], 1.0f);
                    break;
                }
                // Three weights that do not reach 31 mean that a fourth bone follows and takes the
                // rest.
                if (j == 2) {
                    if (b >= bones.size()) {
                        ErrorString("Compressed mesh: the skin weights end before the vertices");
                        return false;
                    }
                    in.weight[3] = float(double(31 - sum) / 31.0);
                    in.boneIndex[3] = int32_t(bones[b++]);
                    break;
                }
            }
        }
    }
    // Sixteen floats make a pose. The bones are checked against the larger of this count and the
    // poses the mesh already holds, and at least 1, so a skin without poses may still name bone 0.
    const size_t bindPoseCount = m_BindPoses.m_NumItems / 16;
    for (const BoneInfluence& in : skin)
        for (int k = 0; k < 4; ++k)
            if (in.boneIndex[k] < 0 || size_t(in.boneIndex[k]) >= std::max<size_t>(1, std::max(bindPoseCount, mesh.GetBindPoses().size()))) {
                ErrorString("Compressed mesh: a bone index refers to a bone that does not exist");
                return false;
            }

    mesh.m_IndexBuffer.resize(indices.size() * 2);
    // A mesh without triangles has no index storage to copy from (a null pointer memcpy may not take).
    if (!indices.empty())
        std::memcpy(mesh.m_IndexBuffer.data(), indices.data(), indices.size() * 2);
    uint32_t channels = 0;
    if (m_Vertices.m_NumItems) channels |= kVertexChannelPosition;
    if (m_Normals.m_NumItems) channels |= kVertexChannelNormal;
    if (m_Colors.m_NumItems) channels |= kVertexChannelColor;
    if (m_UV.m_NumItems) channels |= kVertexChannelUV;
    // With 100 vertices, 200 floats are one UV set and 400 are two.
    if (m_UV.m_NumItems == uint64_t(n) * 4 && n > 0) channels |= kVertexChannelUV2;
    if (m_Tangents.m_NumItems) channels |= kVertexChannelTangent;
    // The skin goes in before the resize below, since GetStreamsLayout picks the split streams by
    // it.
    mesh.m_Skin = std::move(skin);
    VertexData& vd = mesh.GetVertexDataForWriting();
    // Unpacked as floats; a frozen mesh's compressed layout is made from them at the end.
    vd.Resize(n, channels, mesh.GetStreamsLayout(), g_VertexFormatsFloat);
    if (StrideIterator<uint8_t> p = vd.MakeChannelIterator(kShaderChannelVertex))
        m_Vertices.UnpackFloats(reinterpret_cast<float*>(p.pointer), 3, p.stride, 0, n);
    if (StrideIterator<uint8_t> uv = vd.MakeChannelIterator(kShaderChannelTexCoord0))
        m_UV.UnpackFloats(reinterpret_cast<float*>(uv.pointer), 2, uv.stride, 0, n);
    if (StrideIterator<uint8_t> uv2 = vd.MakeChannelIterator(kShaderChannelTexCoord1))
        m_UV.UnpackFloats(reinterpret_cast<float*>(uv2.pointer), 2, uv2.stride, size_t(n) * 2, n);
    if (bindPoseCount > 0) {
        mesh.GetBindPoses().resize(bindPoseCount);
        // A stride of 64 bytes is one matrix of 16 floats.
        m_BindPoses.UnpackFloats(mesh.GetBindPoses()[0].m_Data, 16, 64, 0, int64_t(bindPoseCount));
    }
    // The first pass writes normals, the second tangents; a channel the mesh did not get is
    // skipped.
    for (int pass = 0; pass < 2; ++pass) {
        const bool tangents = pass == 1;
        StrideIterator<uint8_t> out = vd.MakeChannelIterator(tangents ? kShaderChannelTangent : kShaderChannelNormal);
        if (!out)
            continue;
        const PackedFloatVector& xy = tangents ? m_Tangents : m_Normals;
        const PackedIntVector& signVector = tangents ? m_TangentSigns : m_NormalSigns;
        std::vector<float> pairs(size_t(n) * 2);
        std::vector<uint32_t> signs(signVector.m_NumItems);
        xy.UnpackFloats(pairs.data(), 2, 8, 0, n);
        signVector.UnpackInts(signs.data());
        for (uint32_t v = 0; v < n; ++v) {
            float d[4];
            UnpackDirection(pairs[v * 2], pairs[v * 2 + 1], signs[tangents ? v * 2 : v] != 0, d);
            // The second sign bit of a tangent gives its w as 1 or -1. A normal copies 12 bytes,
            // so its fourth value is not stored.
            d[3] = tangents ? (signs[v * 2 + 1] != 0 ? 1.0f : -1.0f) : 0.0f;
            std::memcpy(&out[v], d, tangents ? 16 : 12);
        }
    }
    if (StrideIterator<uint8_t> c = vd.MakeChannelIterator(kShaderChannelColor)) {
        std::vector<uint32_t> colors(m_Colors.m_NumItems);
        m_Colors.UnpackInts(colors.data());
        for (uint32_t v = 0; v < n; ++v)
            std::memcpy(&c[v], &colors[v], 4);
    }
    // GetChannelsLayout answers with one of the shared format tables, so comparing the pointers is
    // enough to see whether the floats must be converted.
    if (mesh.GetChannelsLayout() != g_VertexFormatsFloat)
        vd.Resize(n, channels, mesh.GetStreamsLayout(), mesh.GetChannelsLayout());
    return true;
}
