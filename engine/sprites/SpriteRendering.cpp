/*
 * Draws sprites in device batches: one part cuts a run of draws into ranges within the index
 * limit, another feeds such a range to the device's dynamic batching. The splitter sees only
 * counts, so a range may span entries without a sprite, and DrawSpriteBatch passes over those
 * again. The tint is converted and packed once per sprite, and the installed hook then writes it
 * into each vertex together with the world-space position. The hook has to be installed before the
 * first batch, because the device writes sprite vertices through it.
 */
#include "engine/sprites/SpriteRendering.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/TransformType.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/MeshDeviceHooks.h"
#include "engine/render/mesh/TransformVertices.h"
#include "engine/sprites/Sprite.h"

namespace {

// The standard sRGB curve: a straight line near black, then an offset power. Values of 1 and more
// use a plain power, which also gives 1 at 1, so bright tints keep rising. An input of 0.5 gives
// about 0.214.
float SRGBToLinear(float c) {
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.4f);
}

uint8_t PackChannel(float c) {
    // Written as a negated test so that NaN also ends up as 0; converting NaN to an integer is
    // undefined.
    if (!(c > 0.0f))
        return 0;
    if (c > 1.0f)
        return 255;
    // Adding 0.5 makes the truncation round to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
    return uint8_t(c * 255.0f + 0.5f);
}

// The batch layout of a sprite in world space: position, normal, colour, uv, tangent. The normal is minus the
// matrix's third column and the tangent its first column with w = -1, as they stand (a scaled sprite carries the
// scale in them, as every batched vertex of the interleaved kernel does).
static_assert(sizeof(SpriteVertex) == 20, "the interleaved kernel reads position and uv records of 20 bytes");
void TransformSpriteVerticesHook(const float matrix[16], const SpriteRenderData& sprite, int vertexCount,
                                 uint32_t color, bool normal, bool tangent, void* output) {
    // The count is held to the vertices the sprite really has, and a negative one becomes 0, so
    // neither path reads past the array.
    const int count = std::max(0, std::min(vertexCount, int(sprite.vertices.size())));
    auto* out = static_cast<uint8_t*>(output);
    if (normal || !tangent) {
        TransformInterleavedVertices(out, matrix, size_t(count) * sizeof(SpriteVertex),
                                     reinterpret_cast<const uint8_t*>(sprite.vertices.data()), color, normal, tangent);
        return;
    }
    // A tangent without a normal: the batch's stride counts the tangent (the chunk is laid out from the channels the
    // pass asked for), which the interleaved kernel only writes beside a normal.
    Matrix4x4f m;
    std::memcpy(m.m_Data, matrix, sizeof(float) * 16);
    const float t[4] = {matrix[0], matrix[1], matrix[2], -1.0f};
    // Each record takes 12 + 4 + 8 + 16 = 40 bytes, with no gap where the normal would be. The
    // tangent depends on the matrix alone, so all vertices share it.
    for (int i = 0; i < count; ++i) {
        const SpriteVertex& v = sprite.vertices[size_t(i)];
        const Vector3f position = m.MultiplyPoint3(v.pos);
        std::memcpy(out, &position.x, 12);
        out += 12;
        std::memcpy(out, &color, 4);
        out += 4;
        std::memcpy(out, &v.uv.x, 8);
        out += 8;
        std::memcpy(out, t, 16);
        out += 16;
    }
}

} // namespace

void InstallSpriteBatchHook() {
    GetMeshDeviceHooks().transformSpriteVertices = &TransformSpriteVerticesHook;
}

ColorRGBA32 SpriteDrawColor(const ColorRGBAf& color, int activeColorSpace) {
    ColorRGBAf c = color;
    if (activeColorSpace == 1) {
        c.r = SRGBToLinear(c.r);
        c.g = SRGBToLinear(c.g);
        c.b = SRGBToLinear(c.b);
    }
    return ColorRGBA32(PackChannel(c.r), PackChannel(c.g), PackChannel(c.b), PackChannel(c.a));
}

uint32_t GetSpriteVertexChannels(uint32_t requested) {
    // Only the two optional bits are taken from the request; the other three are forced on. A
    // request of 0x12 keeps 0x2 and gives 0xF.
    return (requested & (0x2u | 0x20u)) | 0x1u | 0x4u | 0x8u;
}

bool SpriteAnimationBindingAccepts(const char* attribute, bool objectReferenceCurve) {
    return objectReferenceCurve && attribute != nullptr && std::strcmp(attribute, "m_Sprite") == 0;
}

// Index counts of 1500, -1, 600 and 3000 give three ranges: entry 0 alone, since 1500 + 600 passes
// 2048, then entry 2, then the oversized entry 3 by itself.
void SplitSpriteBatches(const int* indexCounts, const int* vertexCounts, size_t count,
                        std::vector<SpriteBatchRange>& batches) {
    batches.clear();
    SpriteBatchRange pending;
    size_t k = 0;
    while (k < count) {
        if (indexCounts[k] < 0) { // no sprite: passed over
            ++k;
            continue;
        }
        if (pending.indexTotal + indexCounts[k] <= kMaxSpriteBatchIndices) {
            if (pending.indexTotal == 0 && pending.vertexTotal == 0 && pending.count == 0)
                pending.first = k;
            pending.indexTotal += indexCounts[k];
            pending.vertexTotal += vertexCounts[k];
            // Measured from the first entry rather than counted up, so entries passed over in
            // between stay inside the range.
            pending.count = k + 1 - pending.first;
            ++k;
            continue;
        }
        if (pending.indexTotal == 0) {
            batches.push_back({k, 1, indexCounts[k], vertexCounts[k]});
            pending = SpriteBatchRange();
            ++k;
            continue;
        }
        // k stays where it is: the entry that did not fit is tried again against an empty range.
        batches.push_back(pending);
        pending = SpriteBatchRange();
    }
    if (pending.indexTotal > 0)
        batches.push_back(pending);
}

bool DrawSpriteBatch(GfxDevice& device, const SpriteBatchItem* items, size_t count, int indexTotal, int vertexTotal,
                     const VertexChannelBindings& channels, uint32_t channelMask, int activeColorSpace,
                     bool mirrored) {
    // Taken before the batch opens so that each sprite can record it; InsertCPUFence at the end
    // closes the same stretch of work. A refused batch returns before any sprite has recorded the
    // fence.
    const uint32_t fence = device.GetNextCPUFence();
    if (!device.BeginDynamicBatching(channels, channelMask, uint32_t(vertexTotal), uint32_t(indexTotal),
                                     kPrimitiveTriangles))
        return false;
    for (size_t k = 0; k < count; ++k) {
        Sprite* sprite = items[k].sprite;
        if (sprite == nullptr)
            continue;
        SpriteRenderData& rd = sprite->GetRenderData();
        if (rd.indices.empty())
            continue;
        sprite->SetRenderFence(fence);
        const ColorRGBA32 c = SpriteDrawColor(items[k].color, activeColorSpace);
        device.DynamicBatchSprite(items[k].worldMatrix, &rd, int(rd.vertices.size()), rd.indices.data(),
                                  int(rd.indices.size()), c.GetUInt32());
    }
    device.SetInverseScale(1.0f);
    device.EndDynamicBatching(mirrored ? kMirroredScale : 0);
    device.InsertCPUFence();
    return true;
}
