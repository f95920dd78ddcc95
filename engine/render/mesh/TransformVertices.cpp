/*
 * Multiplies vertices by a 4x4 matrix and writes them as tightly packed records. TransformVertices
 * chooses between a table of kernels specialised at compile time, for interleaved input, and a
 * general loop that follows each channel's own stride; both write the same channel order.
 * TransformInterleavedVertices serves packed quads, whose normal, tangent and colour are made up
 * rather than read. Nothing here allocates, keeps state or checks the room in the output, so the
 * caller must provide vertex count times output stride bytes.
 */
#include "engine/render/mesh/TransformVertices.h"

#include <cmath>
#include <cstring>

namespace {

// The matrix is stored by columns, with the translation in elements 12 to 14. The three point
// functions compute the same sum but add in a different order, which can change the last bits of a
// float result, so swapping one for another may alter output. The out array must not overlap p,
// since p is read again for each row.
void MulPoint(const float m[16], const float p[3], float out[3]) {
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
}

// The fixed-layout kernels' sums: the translation first, then each column in turn.
void MulPointFromTranslation(const float m[16], const float p[3], float out[3]) {
    for (int r = 0; r < 3; ++r)
        out[r] = ((m[12 + r] + m[r] * p[0]) + m[4 + r] * p[1]) + m[8 + r] * p[2];
}

// The quad kernels' sums: translation plus x, then y plus z.
void MulPointQuad(const float m[16], const float p[3], float out[3]) {
    for (int r = 0; r < 3; ++r)
        out[r] = (m[12 + r] + m[r] * p[0]) + (m[4 + r] * p[1] + m[8 + r] * p[2]);
}

// Leaves the translation out, as a direction has no place. The factor scales the matrix rather
// than the result: with a matrix that doubles lengths and a scale of 0.5, the direction (1, 0, 0)
// gives (2 * 0.5) * 1 = 1 and keeps its length.
void MulDirection(const float m[16], float scale, const float d[3], float out[3]) {
    for (int r = 0; r < 3; ++r)
        out[r] = (m[r] * scale) * d[0] + (m[4 + r] * scale) * d[1] + (m[8 + r] * scale) * d[2];
}

// Sums the widths of the present channels first, since each vertex's output address is computed
// from that stride; position with uv gives 12 + 8 = 20. The write order below must match the
// widths counted here and the order used by the stream kernels.
size_t TransformLoop(const TransformVerticesInputs& in, uint8_t* out, const float m[16], size_t count, float scale) {
    size_t outStride = 12;
    if (in.normal.data) outStride += 12;
    if (in.color.data) outStride += 4;
    if (in.uv.data) outStride += 8;
    if (in.uv2.data) outStride += 8;
    if (in.tangent.data) outStride += 16;
    for (size_t v = 0; v < count; ++v) {
        uint8_t* o = out + v * outStride;
        auto at = [&](const TransformInput& input) {
            return input.data + v * input.stride;
        };
        float a[4], r[3];
        // Copying through a local array avoids any demand that the byte pointers be aligned for
        // floats. Only three of the four elements are filled here, which is all MulPoint reads.
        std::memcpy(a, at(in.position), 12);
        MulPoint(m, a, r);
        std::memcpy(o, r, 12);
        o += 12;
        if (in.normal.data) {
            std::memcpy(a, at(in.normal), 12);
            MulDirection(m, scale, a, r);
            std::memcpy(o, r, 12);
            o += 12;
        }
        if (in.color.data) {
            std::memcpy(o, at(in.color), 4);
            o += 4;
        }
        if (in.uv.data) {
            std::memcpy(o, at(in.uv), 8);
            o += 8;
        }
        if (in.uv2.data) {
            std::memcpy(o, at(in.uv2), 8);
            o += 8;
        }
        if (in.tangent.data) {
            std::memcpy(a, at(in.tangent), 16);
            MulDirection(m, scale, a, r);
            std::memcpy(o, r, 12);
            // The fourth tangent component is not part of the direction, so it passes through
            // untransformed.
            std::memcpy(o + 12, &a[3], 4);
            o += 16;
        }
    }
    return outStride;
}

// The stream kernels: positions, positions and normals, or positions, normals and tangents (the table), followed
// by `BlockBytes` bytes (0 to 20) copied unchanged as one block. Every input is read with the position stride: the
// normal right after the position, the block from the first present of colour, uv and uv2, the tangent from its own
// start. Directions go through the 3x3 part as it is.
using StreamKernel = void (*)(const uint8_t* in, const uint8_t* inEnd, const uint8_t* block, const float m[16],
                              uint8_t* out, size_t stride, const uint8_t* tangent);

// These values are also the row numbers of kStreamKernels, so the two orders must stay the same.
enum { kGeometryP, kGeometryPN, kGeometryPNT };

template <int Geometry, int BlockBytes>
void TransformStreamKernel(const uint8_t* in, const uint8_t* inEnd, const uint8_t* block, const float m[16],
                           uint8_t* out, size_t stride, const uint8_t* tangent) {
    // The loop stops on equality, so inEnd must lie a whole number of strides after in.
    for (; in != inEnd; in += stride) {
        float a[4], r[3];
        std::memcpy(a, in, 12);
        MulPointFromTranslation(m, a, r);
        std::memcpy(out, r, 12);
        out += 12;
        if constexpr (Geometry != kGeometryP) {
            std::memcpy(a, in + 12, 12);
            MulDirection(m, 1.0f, a, r);
            std::memcpy(out, r, 12);
            out += 12;
        }
        // With no block bytes the copy and the advance are both compiled out, so the block pointer
        // may then be null.
        if constexpr (BlockBytes > 0) {
            std::memcpy(out, block, BlockBytes);
            out += BlockBytes;
            block += stride;
        }
        if constexpr (Geometry == kGeometryPNT) {
            std::memcpy(a, tangent, 16);
            MulDirection(m, 1.0f, a, r);
            std::memcpy(out, r, 12);
            std::memcpy(out + 12, &a[3], 4);
            out += 16;
            tangent += stride;
        }
    }
}

// The column is the block size divided by 4: 1 is colour alone, 2 one uv set, 3 colour and one uv
// set, 4 both uv sets, 5 all three.
template <int Geometry> constexpr StreamKernel kStreamKernelRow[6] = {
    TransformStreamKernel<Geometry, 0>,  TransformStreamKernel<Geometry, 4>,  TransformStreamKernel<Geometry, 8>,
    TransformStreamKernel<Geometry, 12>, TransformStreamKernel<Geometry, 16>, TransformStreamKernel<Geometry, 20>,
};

const StreamKernel* const kStreamKernels[3] = {kStreamKernelRow<kGeometryP>, kStreamKernelRow<kGeometryPN>,
                                               kStreamKernelRow<kGeometryPNT>};

// The quad kernels: packed (position, uv) input, 20 bytes each, into position, [normal,] colour, uv[, tangent]. The
// normal is the matrix's -z column and the tangent its x column with w -1.
template <bool Normals, bool Tangents>
void TransformQuadKernel(uint8_t* output, const float matrix[16], size_t inputBytes, const uint8_t* input,
                         uint32_t color) {
    // Both vectors are the same for the whole call, so they are built once. They are not
    // normalised, so a scale in the matrix stays in them. The identity matrix gives the normal (0,
    // 0, -1) and the tangent (1, 0, 0, -1).
    const float normal[3] = {-matrix[8], -matrix[9], -matrix[10]};
    const float tangent[4] = {matrix[0], matrix[1], matrix[2], -1.0f};
    // A trailing piece shorter than one vertex is ignored: 50 input bytes yield two vertices.
    for (size_t offset = 0; offset + 20 <= inputBytes; offset += 20) {
        float p[3], r[3];
        std::memcpy(p, input + offset, 12);
        MulPointQuad(matrix, p, r);
        std::memcpy(output, r, 12);
        output += 12;
        if constexpr (Normals) {
            std::memcpy(output, normal, 12);
            output += 12;
        }
        std::memcpy(output, &color, 4);
        output += 4;
        std::memcpy(output, input + offset + 12, 8);
        output += 8;
        if constexpr (Tangents) {
            std::memcpy(output, tangent, 16);
            output += 16;
        }
    }
}

} // namespace

void TransformInterleavedKernelPCU(uint8_t* output, const float matrix[16], size_t inputBytes, const uint8_t* input,
                                   uint32_t color) {
    TransformQuadKernel<false, false>(output, matrix, inputBytes, input, color);
}

void TransformInterleavedKernelPNCU(uint8_t* output, const float matrix[16], size_t inputBytes, const uint8_t* input,
                                    uint32_t color) {
    TransformQuadKernel<true, false>(output, matrix, inputBytes, input, color);
}

void TransformInterleavedKernelPNCUT(uint8_t* output, const float matrix[16], size_t inputBytes,
                                     const uint8_t* input, uint32_t color) {
    TransformQuadKernel<true, true>(output, matrix, inputBytes, input, color);
}

size_t TransformVerticesGeneric(const TransformVerticesInputs& in, uint8_t* output, const float matrix[16],
                                size_t vertexCount) {
    // Only the first column is measured, so the result restores unit length for a uniform scale. A
    // matrix scaled by 2 gives s = 2 and k = 0.5. A column of almost no length uses 1 instead,
    // which avoids dividing by zero.
    const float s = std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1] + matrix[2] * matrix[2]);
    const float k = s > 1e-6f ? 1.0f / s : 1.0f;
    return TransformLoop(in, output, matrix, vertexCount, k);
}

size_t TransformVertices(const TransformVerticesInputs& in, uint8_t* output, const float matrix[16],
                         size_t vertexCount, bool forcePortable) {
    // Two channel sets have no kernel. Colour with uv2 but no uv would count as a 12-byte block
    // starting at the colour, which is right only if uv2 follows it directly. Tangents without
    // normals have no row in the table. A caller whose channels do not share the position stride,
    // or whose normal does not follow the position, must ask for the portable path itself, as that
    // is not checked here.
    if (forcePortable || (in.color.data && in.uv2.data && !in.uv.data) || (in.tangent.data && !in.normal.data))
        return TransformVerticesGeneric(in, output, matrix, vertexCount);
    const int geometry = in.tangent.data ? kGeometryPNT : in.normal.data ? kGeometryPN : kGeometryP;
    // Counts the block in 4-byte units, which is also the table column: colour, uv and uv2 give 1
    // + 2 + 2 = 5, or 20 bytes.
    const int index = (in.color.data ? 1 : 0) + (in.uv.data ? 2 : 0) + (in.uv2.data ? 2 : 0);
    const uint8_t* block = in.color.data ? in.color.data : in.uv.data ? in.uv.data : in.uv2.data;
    const size_t stride = in.position.stride;
    kStreamKernels[geometry][index](in.position.data, in.position.data + vertexCount * stride, block, matrix, output,
                                    stride, in.tangent.data);
    // Must agree with what the chosen kernel wrote per vertex. Position, normal, colour, uv and
    // tangent give 12 + 12 + 3 * 4 + 16 = 52.
    return 12 + (geometry != kGeometryP ? 12 : 0) + size_t(index) * 4 + (geometry == kGeometryPNT ? 16 : 0);
}

void TransformInterleavedVertices(uint8_t* output, const float matrix[16], size_t inputBytes, const uint8_t* input,
                                  uint32_t color, bool hasNormals, bool hasTangents) {
    // Tangents are written only together with normals; asking for tangents alone selects the plain
    // kernel. The output strides are 52, 36 and 24 bytes in the order of the branches.
    if (hasNormals && hasTangents)
        TransformInterleavedKernelPNCUT(output, matrix, inputBytes, input, color);
    else if (hasNormals)
        TransformInterleavedKernelPNCU(output, matrix, inputBytes, input, color);
    else
        TransformInterleavedKernelPCU(output, matrix, inputBytes, input, color);
}
