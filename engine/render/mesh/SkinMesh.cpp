/*
 * Deforms mesh vertices on the CPU: blend-shape deltas are added first, then each vertex goes
 * through the weighted sum of its bone matrices. DeformSkinnedMesh drives the work from one
 * SkinMeshInfo record and keeps nothing between calls. Blend shapes write to a temporary copy,
 * which then stands in as the skinning source. Skinning tries the packed-layout kernels first and
 * falls back to the portable loops when the record's strides or offsets differ. The record's
 * counts must be set before Allocate, and its matrices and weights filled before the deform runs.
 */
#include "engine/render/mesh/SkinMesh.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/memory/Allocation.h"
#include "engine/render/mesh/BlendShapeData.h"
#include "engine/render/mesh/Mesh.h"

void SkinMeshInfo::Init() {
    *this = SkinMeshInfo();
}

// Makes one block for both arrays, matrices first and weights straight after, with the size
// rounded up to a multiple of 64. With 3 bones and 5 weights that is 192 + 20 = 212 bytes, rounded
// to 256. The counts must be final by now, and an earlier block must be released first because its
// pointer is overwritten here.
void SkinMeshInfo::Allocate() {
    const size_t poseBytes = size_t(boneCount) * sizeof(Matrix4x4f);
    const size_t weightBytes = size_t(blendshapeCount) * sizeof(float);
    const size_t size = (poseBytes + weightBytes + 63) & ~size_t(63);
    allocatedBuffer = size == 0 ? nullptr : TAVRO_MALLOC_ALIGNED(kMemSkinning, size, 64);
    cachedPose = boneCount > 0 ? static_cast<Matrix4x4f*>(allocatedBuffer) : nullptr;
    // Whole matrices come before the weights, so the floats start on a 4-byte boundary without
    // padding.
    blendshapeWeights = blendshapeCount > 0
                            ? reinterpret_cast<float*>(static_cast<uint8_t*>(allocatedBuffer) + poseBytes)
                            : nullptr;
}

// Only allocatedBuffer is freed: the other two pointers lead into the same block, and they are
// cleared so that nothing reads it afterwards.
void SkinMeshInfo::Release() {
    TAVRO_FREE(kMemSkinning, allocatedBuffer);
    allocatedBuffer = nullptr;
    cachedPose = nullptr;
    blendshapeWeights = nullptr;
}

namespace {

// Adds in place, so several frames and channels accumulate on one vertex. The copies through v
// avoid treating raw stream bytes as floats.
void AddScaled(uint8_t* p, const Vector3f& delta, float weight) {
    float v[3];
    std::memcpy(v, p, 12);
    v[0] += delta.x * weight;
    v[1] += delta.y * weight;
    v[2] += delta.z * weight;
    std::memcpy(p, v, 12);
}

// Adds one frame's sparse deltas to the vertices they name. Weights of 0.0001 or less do nothing
// and weights above 1 count as 1; ApplyBlendShapes relies on both when a channel goes past its
// last frame.
void ApplyBlendShapeFrame(const SkinMeshInfo& info, const BlendShapeData& data, size_t frame, float weight,
                          uint8_t* buffer) {
    if (weight <= 0.0001f || frame >= data.shapes.size())
        return;
    weight = std::min(weight, 1.0f);
    const MeshBlendShape& shape = data.shapes[frame];
    const bool normals = info.skinNormals && shape.hasNormals;
    // Tangents follow only when normals do, the same rule as in the skinning loops.
    const bool tangents = normals && info.skinTangents && shape.hasTangents;
    // The sum is made in size_t so that it cannot wrap at 32 bits, then cut to the deltas that
    // exist.
    const size_t end = std::min<size_t>(size_t(shape.firstVertex) + shape.vertexCount, data.vertices.size());
    for (size_t i = shape.firstVertex; i < end; ++i) {
        const BlendShapeVertex& delta = data.vertices[i];
        // The index comes from the shape data and decides where the write lands, so a delta for a
        // vertex outside the buffer is dropped.
        if (delta.index >= uint32_t(info.vertexCount))
            continue;
        uint8_t* vertex = buffer + size_t(delta.index) * size_t(info.inStride);
        AddScaled(vertex, delta.vertex, weight);
        if (normals)
            AddScaled(vertex + info.normalOffset, delta.normal, weight);
        if (tangents)
            AddScaled(vertex + info.tangentOffset, delta.tangent, weight);
    }
}

// Builds the matrix for vertex v as 12 floats, leaving out the fourth row. Bone indices are used
// unchecked; PrepareSkin compares the mesh's highest index with the bone count beforehand.
template <int kBones> void BlendedMatrix(const SkinMeshInfo& info, int v, float out[12]) {
    const Matrix4x4f* poses = info.cachedPose;
    if constexpr (kBones == 1) {
        // With one bone the influence record is a bare index and has no weight.
        const int32_t bone = static_cast<const int32_t*>(info.compactSkin)[v];
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 4; ++r)
                out[r * 3 + c] = 0;
        const float* m = poses[bone].m_Data;
        // Steps over the fourth float of each source column: k = 7 is column 2, row 1, read from
        // m[2 * 4 + 1] = m[9].
        for (int k = 0; k < 12; ++k)
            out[k] = m[(k / 3) * 4 + k % 3];
    } else {
        const float* weights;
        const int32_t* bones;
        if constexpr (kBones == 2) {
            const auto* in = static_cast<const BoneInfluence2*>(info.compactSkin) + v;
            weights = in->weight;
            bones = in->boneIndex;
        } else {
            const auto* in = static_cast<const BoneInfluence*>(info.compactSkin) + v;
            weights = in->weight;
            bones = in->boneIndex;
        }
        for (int k = 0; k < 12; ++k)
            out[k] = 0;
        // The weights are used as stored and not normalised, so a set that does not add up to 1
        // scales the vertex.
        for (int b = 0; b < kBones; ++b) {
            const float* m = poses[bones[b]].m_Data;
            for (int k = 0; k < 12; ++k)
                out[k] += weights[b] * m[(k / 3) * 4 + k % 3];
        }
    }
}

// out = columns 0..3 (each 3 floats) of the blended matrix.
template <int kBones, bool kNormals, bool kTangents> void SkinLoop(const SkinMeshInfo& info) {
    const auto* in = static_cast<const uint8_t*>(info.inVertices);
    auto* out = static_cast<uint8_t*>(info.outVertices);
    for (int v = 0; v < info.vertexCount; ++v) {
        float m[12];
        BlendedMatrix<kBones>(info, v, m);
        const uint8_t* src = in + size_t(v) * size_t(info.inStride);
        uint8_t* dst = out + size_t(v) * size_t(info.outStride);
        float p[3], r[3];
        std::memcpy(p, src, 12);
        // The last term is the translation column. With an identity rotation and translation (10,
        // 0, 0), the point (1, 2, 3) becomes (11, 2, 3).
        for (int k = 0; k < 3; ++k)
            r[k] = m[k] * p[0] + m[3 + k] * p[1] + m[6 + k] * p[2] + m[9 + k];
        std::memcpy(dst, r, 12);
        if constexpr (kNormals) {
            std::memcpy(p, src + info.normalOffset, 12);
            // Directions leave the translation out. The result is not brought back to unit length.
            for (int k = 0; k < 3; ++k)
                r[k] = m[k] * p[0] + m[3 + k] * p[1] + m[6 + k] * p[2];
            std::memcpy(dst + info.normalOffset, r, 12);
        }
        if constexpr (kTangents) {
            float t[4];
            std::memcpy(t, src + info.tangentOffset, 16);
            for (int k = 0; k < 3; ++k)
                r[k] = m[k] * t[0] + m[3 + k] * t[1] + m[6 + k] * t[2];
            std::memcpy(dst + info.tangentOffset, r, 12);
            // The tangent's fourth float is no part of the direction, so it is carried over
            // unchanged.
            std::memcpy(dst + info.tangentOffset + 12, &t[3], 4);
        }
    }
}

// Chooses the channels once per mesh, so the loop over the vertices has no channel tests. Without
// normals it skins positions alone, whatever skinTangents says.
template <int kBones> void SkinByChannels(const SkinMeshInfo& info) {
    if (!info.skinNormals)
        SkinLoop<kBones, false, false>(info);
    else if (info.skinTangents)
        SkinLoop<kBones, true, true>(info);
    else
        SkinLoop<kBones, true, false>(info);
}

// The fixed-layout kernels: one four-lane vector per matrix column (GCC/clang vector extensions, so the same code
// runs on every target), the blend and the products in the portable loops' order so both give the same bits.
typedef float SkinFloat4 __attribute__((vector_size(16)));

// Copying through memcpy lets the matrix sit at any address, with no 16-byte alignment needed.
inline SkinFloat4 LoadColumn(const Matrix4x4f& m, int c) {
    SkinFloat4 v;
    std::memcpy(&v, m.m_Data + c * 4, 16);
    return v;
}

// Packed skinned layouts: position (12 bytes), then normal (12), then tangent (16).
constexpr int PackedSkinStride(bool normals, bool tangents) {
    // Tangents imply normals here: 12 + 12 + 16 = 40 whatever the first argument is. The caller
    // turns away tangents without normals before asking.
    return tangents ? 40 : normals ? 24 : 12;
}

// Runs until the source pointer reaches end, so end must lie a whole number of strides past
// source; when the two are equal, nothing is read or written. The counter v serves only to step
// through the influence records.
template <int kBones, bool kNormals, bool kTangents>
void SkinKernel(const Matrix4x4f* poses, const void* source, const void* end, const void* influences,
                void* destination) {
    constexpr size_t kStride = size_t(PackedSkinStride(kNormals, kTangents));
    const auto* src = static_cast<const uint8_t*>(source);
    const auto* last = static_cast<const uint8_t*>(end);
    auto* dst = static_cast<uint8_t*>(destination);
    for (size_t v = 0; src < last; ++v, src += kStride, dst += kStride) {
        SkinFloat4 col[4];
        if constexpr (kBones == 1) {
            const Matrix4x4f& m = poses[static_cast<const int32_t*>(influences)[v]];
            for (int c = 0; c < 4; ++c)
                col[c] = LoadColumn(m, c);
        } else {
            const float* weights;
            const int32_t* bones;
            if constexpr (kBones == 2) {
                const auto* influence = static_cast<const BoneInfluence2*>(influences) + v;
                weights = influence->weight;
                bones = influence->boneIndex;
            } else {
                const auto* influence = static_cast<const BoneInfluence*>(influences) + v;
                weights = influence->weight;
                bones = influence->boneIndex;
            }
            for (int c = 0; c < 4; ++c)
                col[c] = SkinFloat4{0, 0, 0, 0};
            for (int b = 0; b < kBones; ++b) {
                const Matrix4x4f& m = poses[bones[b]];
                for (int c = 0; c < 4; ++c)
                    col[c] += weights[b] * LoadColumn(m, c);
            }
        }
        float p[4];
        std::memcpy(p, src, 12);
        SkinFloat4 r = col[0] * p[0] + col[1] * p[1] + col[2] * p[2] + col[3];
        // Only 12 of the 16 bytes are stored; the fourth lane would spill into the normal, or into
        // the next vertex in the position-only layout.
        std::memcpy(dst, &r, 12);
        if constexpr (kNormals) {
            std::memcpy(p, src + 12, 12);
            r = col[0] * p[0] + col[1] * p[1] + col[2] * p[2];
            std::memcpy(dst + 12, &r, 12);
        }
        if constexpr (kTangents) {
            // Reads all four tangent floats. The product uses the first three, and p[3] is written
            // back as it came.
            std::memcpy(p, src + 24, 16);
            r = col[0] * p[0] + col[1] * p[1] + col[2] * p[2];
            std::memcpy(dst + 24, &r, 12);
            std::memcpy(dst + 36, &p[3], 4);
        }
    }
}

using SkinKernelFunction = void (*)(const Matrix4x4f*, const void*, const void*, const void*, void*);

} // namespace

// These nine plain functions give each template instance an external name and one common
// signature, which lets SkinVerticesVectorised keep them in a table.
void SkinKernel1BoneP(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d) {
    SkinKernel<1, false, false>(b, s, e, i, d);
}
void SkinKernel1BonePN(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d) {
    SkinKernel<1, true, false>(b, s, e, i, d);
}
void SkinKernel1BonePNT(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d) {
    SkinKernel<1, true, true>(b, s, e, i, d);
}
void SkinKernel2BonesP(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d) {
    SkinKernel<2, false, false>(b, s, e, i, d);
}
void SkinKernel2BonesPN(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d) {
    SkinKernel<2, true, false>(b, s, e, i, d);
}
void SkinKernel2BonesPNT(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d) {
    SkinKernel<2, true, true>(b, s, e, i, d);
}
void SkinKernel4BonesP(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d) {
    SkinKernel<4, false, false>(b, s, e, i, d);
}
void SkinKernel4BonesPN(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d) {
    SkinKernel<4, true, false>(b, s, e, i, d);
}
void SkinKernel4BonesPNT(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d) {
    SkinKernel<4, true, true>(b, s, e, i, d);
}

// The buffer must hold inStride * vertexCount bytes, and info.blendshapes must not be null.
// Copying the whole stream first keeps vertices without deltas, and channels no shape touches, at
// their source values.
void ApplyBlendShapes(const SkinMeshInfo& info, uint8_t* buffer) {
    std::memcpy(buffer, info.inVertices, size_t(info.inStride) * size_t(info.vertexCount));
    const BlendShapeData& data = *info.blendshapes;
    const int channelCount = std::min<int>(info.blendshapeCount, int(data.channels.size()));
    for (int i = 0; i < channelCount; ++i) {
        const float w = info.blendshapeWeights[i];
        // Written as a negated test so that a NaN weight is skipped as well.
        if (!(w > 0.0001f))
            continue;
        const MeshBlendShapeChannel& channel = data.channels[size_t(i)];
        const size_t f0 = size_t(channel.frameIndex);
        const size_t count = size_t(channel.frameCount);
        // A frame without a stored full weight counts as reaching its full shape at 100.
        auto full = [&](size_t f) { return f < data.fullWeights.size() ? data.fullWeights[f] : 100.0f; };
        if (count == 0)
            continue;
        // Below the first frame the shape fades in from nothing: weight 25 with a full weight of
        // 100 applies 0.25. A channel with one frame stays here for larger weights too, and 150 /
        // 100 is then clamped to 1.
        if (w < full(f0) || count == 1) {
            ApplyBlendShapeFrame(info, data, f0, w / full(f0), buffer);
            continue;
        }
        // Starts at the last frame, which is kept when the weight exceeds them all. With frames at
        // 50 and 100 and weight 120, t is 1.4: the earlier frame gets -0.4 and is skipped, the
        // last is clamped to 1.
        size_t k = f0 + count - 1;
        for (size_t f = f0 + 1; f < f0 + count; ++f)
            if (full(f) >= w) {
                k = f;
                break;
            }
        // Blends the two frames around the weight: between 50 and 100, weight 75 gives each of
        // them 0.5.
        const float t = (w - full(k - 1)) / (full(k) - full(k - 1));
        ApplyBlendShapeFrame(info, data, k - 1, 1.0f - t, buffer);
        ApplyBlendShapeFrame(info, data, k, t, buffer);
    }
}

// The kernels stream through the bone matrices and the vertices once; warming the first of them hides the first
// misses before the loop's own access pattern takes over.
void PrefetchSkinInputs(const SkinMeshInfo& info) {
    constexpr size_t kStep = 32;
    const auto* bones = reinterpret_cast<const char*>(info.cachedPose);
    // Warms at most 4096 bytes, which is 64 matrices.
    const size_t boneBytes = bones == nullptr ? 0 : std::min<size_t>(size_t(std::max(info.boneCount, 0)) * 64, 4096);
    for (size_t offset = 0; offset < boneBytes; offset += kStep)
        __builtin_prefetch(bones + offset);
    const auto* vertices = static_cast<const char*>(info.inVertices);
    if (vertices == nullptr || info.vertexCount < 2)
        return;
    // Starts at the second vertex, so the last one must not be counted. Ten vertices of 24 bytes
    // give 216 bytes, or seven prefetches.
    const size_t vertexBytes = std::min<size_t>(size_t(info.inStride) * size_t(info.vertexCount - 1), 512);
    for (size_t offset = 0; offset < vertexBytes; offset += kStep)
        __builtin_prefetch(vertices + info.inStride + offset);
}

bool SkinVerticesVectorised(const SkinMeshInfo& info) {
    if (info.skinTangents && !info.skinNormals)
        return false;
    // The kernels read and write the packed layouts and check nothing: a record laid out otherwise (a stream with
    // more than the skinned channels, another order) goes to the portable loops, which follow its offsets.
    const bool normals = info.skinNormals, tangents = info.skinTangents;
    const int stride = PackedSkinStride(normals, tangents);
    if (info.inStride != stride || info.outStride != stride || (normals && info.normalOffset != 12) ||
        (tangents && info.tangentOffset != 24))
        return false;
    // Rows go by bones per vertex (1, 2, 4), columns by channels (P, PN, PNT).
    static constexpr SkinKernelFunction kKernels[3][3] = {
        {SkinKernel1BoneP, SkinKernel1BonePN, SkinKernel1BonePNT},
        {SkinKernel2BonesP, SkinKernel2BonesPN, SkinKernel2BonesPNT},
        {SkinKernel4BonesP, SkinKernel4BonesPN, SkinKernel4BonesPNT}};
    const int row = info.bonesPerVertex == 1 ? 0 : info.bonesPerVertex == 2 ? 1 : info.bonesPerVertex == 4 ? 2 : -1;
    // Reports the job as taken although nothing is written; the portable loops skin nothing for
    // such a count either.
    if (row < 0)
        return true;
    PrefetchSkinInputs(info);
    const auto* source = static_cast<const uint8_t*>(info.inVertices);
    // A negative vertex count is raised to 0, which makes end equal to source and the kernel a
    // no-op.
    kKernels[row][tangents ? 2 : normals ? 1 : 0](info.cachedPose, source,
                                                  source + size_t(std::max(info.vertexCount, 0)) * size_t(stride),
                                                  info.compactSkin, info.outVertices);
    return true;
}

// Works on a copy of the record so that tangents without normals can be switched off without
// changing the caller's. Bone counts other than 1, 2 and 4 leave the output untouched.
void SkinVerticesGeneric(const SkinMeshInfo& info) {
    const SkinMeshInfo positionsOnly = [&] {
        SkinMeshInfo copy = info;
        if (copy.skinTangents && !copy.skinNormals)
            copy.skinTangents = false;
        return copy;
    }();
    switch (info.bonesPerVertex) {
    case 1: SkinByChannels<1>(positionsOnly); break;
    case 2: SkinByChannels<2>(positionsOnly); break;
    case 4: SkinByChannels<4>(positionsOnly); break;
    default: break;
    }
}

// Handles four cases: a plain copy, shapes only, bones only, or shapes into a temporary followed
// by bones. The plain copies take both sides to have one layout; PrepareSkin sets inStride and
// outStride to the same value.
void DeformSkinnedMesh(SkinMeshInfo& info) {
    const size_t bytes = size_t(info.inStride) * size_t(info.vertexCount);
    // Bones are skinned only with their matrices: a blend-shape record of a mesh with bind poses but no skin weights
    // counts its bones and has none.
    const bool hasBones = info.boneCount > 0 && info.cachedPose != nullptr;
    const bool hasShapes = info.blendshapeCount > 0 && info.blendshapes != nullptr;
    if (!hasBones && !hasShapes) {
        std::memcpy(info.outVertices, info.inVertices, bytes);
        return;
    }
    uint8_t* temp = nullptr;
    if (hasShapes) {
        temp = static_cast<uint8_t*>(TAVRO_MALLOC_ALIGNED(kMemTempAlloc, bytes, 16));
        if (temp == nullptr)
            return; // the out-of-memory report is made; the output keeps last frame's vertices
        ApplyBlendShapes(info, temp);
        if (!hasBones) {
            std::memcpy(info.outVertices, temp, bytes);
            TAVRO_FREE(kMemTempAlloc, temp);
            return;
        }
    }
    // The source is swapped in a copy, so the caller's record is not left pointing at the
    // temporary once it is freed.
    SkinMeshInfo job = info;
    if (temp != nullptr)
        job.inVertices = temp;
    if (!SkinVerticesVectorised(job))
        SkinVerticesGeneric(job);
    TAVRO_FREE(kMemTempAlloc, temp);
}

// Adapts the deform to a job signature. It always returns 0 and leaves the record's own block
// allocated for whoever submitted it.
int DeformSkinnedMeshJob(SkinMeshInfo* info) {
    DeformSkinnedMesh(*info);
    return 0;
}
