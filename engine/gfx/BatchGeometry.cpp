/*
 * Fills index and vertex buffers that several meshes share. The two index appenders join strips by
 * repeating indices, the static one copying values as they are and the dynamic one rebasing them,
 * while the sprite path leaves the vertices to an installed hook and shifts the indices itself.
 */
#include "engine/gfx/BatchGeometry.h"

#include <cstring>

#include "engine/gfx/MeshDeviceHooks.h"

void AppendStaticBatchIndices(uint16_t* destination, int& count, const uint16_t* source, int indexCount, bool strip) {
    uint16_t* out = destination + count;
    if (strip && count > 0) {
        *out++ = destination[count - 1];
        *out++ = source[0];
    }
    std::memcpy(out, source, size_t(indexCount) * sizeof(uint16_t));
    out += indexCount;
    // Together with the two join indices this keeps the count even: a strip of 5 leaves 6, the
    // next one joins at 6 and 7, and its own first index lands at 8.
    if (strip && (indexCount & 1) != 0)
        *out++ = source[indexCount - 1];
    count = int(out - destination);
}

int AppendDynamicBatchIndices(uint16_t* destination, size_t writtenBefore, const uint16_t* source, int indexCount,
                              uint32_t firstVertex, uint32_t destinationBase, bool strip) {
    uint16_t* out = destination;
    // The join needs indices before it: a batch whose earlier meshes wrote none (quads of fewer than four indices)
    // has vertices but nothing to join to.
    if (strip && destinationBase != 0 && writtenBefore > 0 && indexCount > 0) {
        *out = out[-1];
        ++out;
        *out++ = uint16_t(source[0] - firstVertex + destinationBase);
    }
    // Source 12 with first vertex 10 and base 100 gives 102. The sum is unsigned, so a step below
    // zero wraps and the cast still keeps the right low 16 bits.
    for (int i = 0; i < indexCount; ++i)
        *out++ = uint16_t(source[i] - firstVertex + destinationBase);
    if (strip && (indexCount & 1) != 0)
        *out++ = uint16_t(source[indexCount - 1] - firstVertex + destinationBase);
    return int(out - destination);
}

bool AppendBatchGeometry(uint8_t* vertices, uint16_t* indices, uint32_t channelMask, const float matrix[16],
                         const SpriteRenderData& sprite, int vertexCount, const uint16_t* sourceIndices,
                         int indexCount, uint32_t color, uint32_t baseVertex) {
    const auto transform = GetMeshDeviceHooks().transformSpriteVertices;
    if (transform == nullptr)
        return false;
    transform(matrix, sprite, vertexCount, color, (channelMask & (1u << 1)) != 0, (channelMask & (1u << 5)) != 0,
              vertices);
    if (baseVertex == 0) {
        std::memcpy(indices, sourceIndices, size_t(indexCount) * sizeof(uint16_t));
    } else {
        for (int i = 0; i < indexCount; ++i)
            indices[i] = uint16_t(sourceIndices[i] + baseVertex);
    }
    return true;
}
