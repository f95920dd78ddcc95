#include "engine/render/mesh/TransformVertices.h"

#include <cmath>
#include <cstring>

namespace {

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

void MulDirection(const float m[16], float scale, const float d[3], float out[3]) {
    for (int r = 0; r < 3; ++r)
        out[r] = (m[r] * scale) * d[0] + (m[4 + r] * scale) * d[1] + (m[8 + r] * scale) * d[2];
}

size_t TransformLoop(const TransformVerticesInputs& in, uint8_t* out, const float m[16], size_t count, float scale,
                     bool sameStride) {
    size_t outStride = 12;
    if (in.normal.data) outStride += 12;
    if (in.color.data) outStride += 4;
    if (in.uv.data) outStride += 8;
    if (in.uv2.data) outStride += 8;
    if (in.tangent.data) outStride += 16;
    for (size_t v = 0; v < count; ++v) {
        uint8_t* o = out + v * outStride;
        auto at = [&](const TransformInput& input) {
            return input.data + v * (sameStride ? in.position.stride : input.stride);
        };
        float a[4], r[3];
        std::memcpy(a, at(in.position), 12);
        if (sameStride)
            MulPointFromTranslation(m, a, r);
        else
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
            std::memcpy(o + 12, &a[3], 4);
            o += 16;
        }
    }
    return outStride;
}

} // namespace

size_t TransformVerticesGeneric(const TransformVerticesInputs& in, uint8_t* output, const float matrix[16],
                                size_t vertexCount) {
    const float s = std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1] + matrix[2] * matrix[2]);
    const float k = s > 1e-6f ? 1.0f / s : 1.0f;
    return TransformLoop(in, output, matrix, vertexCount, k, false);
}

size_t TransformVertices(const TransformVerticesInputs& in, uint8_t* output, const float matrix[16],
                         size_t vertexCount, bool forcePortable) {
    if (forcePortable || (in.color.data && in.uv2.data && !in.uv.data) || (in.tangent.data && !in.normal.data))
        return TransformVerticesGeneric(in, output, matrix, vertexCount);
    // The fixed-layout kernel: every channel read with the position stride, directions by the 3x3 part as it is.
    return TransformLoop(in, output, matrix, vertexCount, 1.0f, true);
}

void TransformInterleavedVertices(uint8_t* output, const float matrix[16], size_t inputBytes, const uint8_t* input,
                                  uint32_t color, bool hasNormals, bool hasTangents) {
    const bool normals = hasNormals;
    const bool tangents = hasNormals && hasTangents;
    const float normal[3] = {-matrix[8], -matrix[9], -matrix[10]};
    const float tangent[4] = {matrix[0], matrix[1], matrix[2], -1.0f};
    for (size_t offset = 0; offset + 20 <= inputBytes; offset += 20) {
        float p[3], r[3];
        std::memcpy(p, input + offset, 12);
        MulPointQuad(matrix, p, r);
        std::memcpy(output, r, 12);
        output += 12;
        if (normals) {
            std::memcpy(output, normal, 12);
            output += 12;
        }
        std::memcpy(output, &color, 4);
        output += 4;
        std::memcpy(output, input + offset + 12, 8);
        output += 8;
        if (tangents) {
            std::memcpy(output, tangent, 16);
            output += 16;
        }
    }
}
