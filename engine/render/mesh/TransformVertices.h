#pragma once

#include <cstddef>
#include <cstdint>

// Transforms a run of vertices into world space for batching, packing the present channels tightly: position
// (3 floats), normal (3 floats), colour (4 bytes), uv, uv2 (2 floats each), tangent (4 floats). Each input is a
// (pointer, stride) pair from the channel iterators; a null pointer means the channel is absent (positions are
// required). The fixed-layout kernels (three tables of six, by geometry channels and by the 0 to 20 bytes of colour,
// uv and uv2 copied as one block) read every channel with the position stride and do not remove the matrix's
// scale from normals; the portable path divides normals and tangent directions by the first column's length.
struct TransformInput {
    const uint8_t* data = nullptr;
    size_t stride = 0;
};

struct TransformVerticesInputs {
    TransformInput position, normal, color, uv, uv2, tangent;
};

// Returns the output bytes per vertex.
size_t TransformVertices(const TransformVerticesInputs& in, uint8_t* output, const float matrix[16],
                         size_t vertexCount, bool forcePortable);
size_t TransformVerticesGeneric(const TransformVerticesInputs& in, uint8_t* output, const float matrix[16],
                                size_t vertexCount);
// Packed quad vertices (position, uv; 20 bytes each) into position, [normal,] colour, uv[, tangent], through the
// quad kernel for the flags: position, colour and uv; with normals; with normals and tangents.
void TransformInterleavedKernelPCU(uint8_t* output, const float matrix[16], size_t inputBytes, const uint8_t* input,
                                   uint32_t color);
void TransformInterleavedKernelPNCU(uint8_t* output, const float matrix[16], size_t inputBytes, const uint8_t* input,
                                    uint32_t color);
void TransformInterleavedKernelPNCUT(uint8_t* output, const float matrix[16], size_t inputBytes,
                                     const uint8_t* input, uint32_t color);
void TransformInterleavedVertices(uint8_t* output, const float matrix[16], size_t inputBytes, const uint8_t* input,
                                  uint32_t color, bool hasNormals, bool hasTangents);
