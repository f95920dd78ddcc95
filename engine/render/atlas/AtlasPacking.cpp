/*
 * Packs a set of textures into one atlas texture and reports where each landed as normalised
 * rectangles. Control runs from Texture2D::PackTextures, which folds duplicates and skips nulls,
 * to PackUniqueTextures, which asks ComputeAtlasLayout for positions and a format kind before it
 * creates the atlas and copies pixels. That kind picks the copy path: whole DXT blocks, or a blit
 * that can scale and decode. The node tree lives just for the layout call; what the copy needs is
 * carried over in per-input arrays indexed like the inputs.
 */
#include "engine/render/atlas/AtlasPacking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/math/Rect.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/image/Blitter.h"
#include "engine/render/image/Image.h"
#include "engine/render/texture/Texture2D.h"

namespace {

// Doubles from 1, so 100 gives 128 and 0 gives 1. The cap at 1 << 30 keeps the shift from
// overflowing a signed int.
int NextPowerOfTwoAtLeast(int value) {
    int result = 1;
    while (result < value && result < (1 << 30))
        result <<= 1;
    return result;
}

// Distance to the second child of a split. With align it rounds up to a multiple of 4, so 102
// becomes 104 and 100 stays 100, which lets a DXT block begin at that edge.
int BlockAlignedStep(float size, bool align) {
    int step = int(size);
    if (align)
        step = (step + 3) & ~3;
    return step;
}

// Halves a side until it fits: 3000 with a maximum of 1024 goes to 1500 and then 750.
// ComputeAtlasLayout passes a maximum of at least 8, so a side that is halved at all ends at 4 or
// more.
int ReducedSide(int side, int maximum) {
    if (side <= maximum || side < 5)
        return side;
    int half = side;
    while (true) {
        const int before = half;
        half = before / 2;
        if (half <= maximum || before <= 9)
            return half;
    }
}

} // namespace

// Walks down to the first free leaf that fits, then splits it until a leaf matches the image. In
// an empty 256 x 256 node with p = 2, a 100 x 50 image first cuts off a 52-high strip, because the
// spare height of 206 exceeds the spare width of 156, then a 102-wide piece of that strip, and
// takes the 102 x 52 leaf.
AtlasNode* AtlasNode::Insert(float w, float h, float p, bool align) {
    if (child[0] != nullptr) {
        if (AtlasNode* node = child[0]->Insert(w, h, p, align))
            return node;
        return child[1]->Insert(w, h, p, align);
    }
    // Padding counts once per axis, so a leaf must hold w + p by h + p; the half pixel tolerates
    // float rounding.
    if (used || width - p + 0.5f < w || height - p + 0.5f < h)
        return nullptr;
    const float dw = width - w, dh = height - h;
    // A leftover of at most two paddings on both axes is not split further. Under align, a
    // leftover of less than one 4-pixel block on both axes is accepted too.
    if ((dw <= 2.0f * p && dh <= 2.0f * p) || (align && dw < 4.0f && dh < 4.0f)) {
        used = true;
        return this;
    }
    child[0] = std::make_unique<AtlasNode>();
    child[1] = std::make_unique<AtlasNode>();
    // The cut goes across the larger leftover. In the example above this leaves 256 x 204 free in
    // one piece, where the other cut would leave 154 x 256.
    if (dw > dh) {
        const int s = BlockAlignedStep(w + p, align);
        *child[0] = AtlasNode{{}, x, y, w + p, height, false};
        *child[1] = AtlasNode{{}, x + float(s), y, width - float(s), height, false};
    } else {
        const int s = BlockAlignedStep(h + p, align);
        *child[0] = AtlasNode{{}, x, y, width, h + p, false};
        *child[1] = AtlasNode{{}, x, y + float(s), width, height - float(s), false};
    }
    // child[0] is now exact on one axis, so this call either takes it or makes the one split still
    // needed on the other axis.
    return child[0]->Insert(w, h, p, align);
}

// Sizes and kind are settled first, then placement is retried from an empty tree until each image
// has a node. The layout is written on success alone; on false it keeps its old content.
bool ComputeAtlasLayout(const std::vector<AtlasInput>& inputs, int maximumSize, int padding, AtlasLayout& layout) {
    const int maximum = std::max(maximumSize, 8);
    const size_t count = inputs.size();
    std::vector<int> widths(count), heights(count);
    int kind = 1;
    bool anyMips = false, allMips = true;
    for (size_t i = 0; i < count; ++i) {
        widths[i] = ReducedSide(inputs[i].width, maximum);
        heights[i] = ReducedSide(inputs[i].height, maximum);
        // Copying blocks directly needs an image at its own size, so one halved or uncompressed
        // input forces kind 0 on the whole atlas. A DXT5 input lifts kind 1 to 2, and once the
        // kind is 0 it stays 0.
        if (widths[i] != inputs[i].width || heights[i] != inputs[i].height || !inputs[i].blockCompressed)
            kind = 0;
        else if (inputs[i].dxt5 && kind == 1)
            kind = 2;
        anyMips = anyMips || inputs[i].hasMipMap;
        allMips = allMips && inputs[i].hasMipMap;
    }
    if (anyMips && !allMips)
        kind = 0;

    std::vector<int> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = int(i);
    // Areas are compared in 64 bits to avoid int overflow, and the stable sort keeps equal areas
    // in input order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return int64_t(widths[size_t(a)]) * heights[size_t(a)] > int64_t(widths[size_t(b)]) * heights[size_t(b)];
    });

    int64_t total = 0;
    for (size_t i = 0; i < count; ++i)
        total += int64_t(widths[i]) * heights[i];
    // The first guess uses pixel area without padding. Two 300 x 300 images total 180000: the
    // root, 424, rounds up to a width of 512, and 180000 / 512 = 351 to a height of 512. They do
    // not fit there, so the loop below doubles the height to 1024.
    int atlasWidth = std::min(maximum, NextPowerOfTwoAtLeast(int(std::sqrt(double(total)))));
    int atlasHeight = std::min(maximum, NextPowerOfTwoAtLeast(int(std::min<int64_t>(total / atlasWidth, 1 << 30))));

    std::vector<AtlasNode*> nodes(count, nullptr);
    AtlasNode root;
    int shrinkPasses = 0;
    while (true) {
        // Clearing frees the child nodes, so pointers stored by a failed pass are stale. They are
        // read only after a pass that placed everything and so overwrote them all.
        root.Clear();
        root.x = root.y = 0;
        root.width = float(atlasWidth);
        root.height = float(atlasHeight);
        bool placed = true;
        for (int index : order) {
            nodes[size_t(index)] = root.Insert(float(widths[size_t(index)]), float(heights[size_t(index)]),
                                               float(padding), kind != 0);
            if (nodes[size_t(index)] == nullptr) {
                placed = false;
                break;
            }
        }
        if (placed)
            break;
        if (atlasWidth == maximum && atlasHeight == maximum) {
            if (shrinkPasses == 100)
                return false;
            ++shrinkPasses;
            for (size_t i = 0; i < count; ++i)
                if (widths[i] > 4 && heights[i] > 4) {
                    // Integer steps: 100 becomes 75, then 56. The placement order is not sorted
                    // again after shrinking.
                    widths[i] = widths[i] * 3 / 4;
                    heights[i] = heights[i] * 3 / 4;
                }
            // Resized images cannot be copied as blocks, so the kind drops to uncompressed, which
            // also turns off block alignment for the next pass.
            kind = 0;
        } else if (atlasWidth == maximum) {
            atlasHeight *= 2;
        } else if (atlasHeight == maximum) {
            atlasWidth *= 2;
        } else if (atlasWidth < atlasHeight) {
            // The shorter side doubles, and on a tie the height does, which keeps the atlas close
            // to square.
            atlasWidth *= 2;
        } else {
            atlasHeight *= 2;
        }
    }

    layout.width = atlasWidth;
    layout.height = atlasHeight;
    layout.compressedKind = kind;
    layout.hasMipMap = anyMips;
    layout.packedWidth = widths;
    layout.packedHeight = heights;
    layout.order = order;
    layout.x.assign(count, 0);
    layout.y.assign(count, 0);
    layout.rects.assign(count, AtlasRect());
    layout.nodeWidth.assign(count, 0.0f);
    layout.nodeHeight.assign(count, 0.0f);
    const float W = float(atlasWidth), H = float(atlasHeight);
    for (size_t i = 0; i < count; ++i) {
        // The nodes belong to the local root, so positions and sizes are copied out before it is
        // destroyed.
        const float nx = nodes[i]->x, ny = nodes[i]->y;
        layout.x[i] = int(nx);
        layout.y[i] = int(ny);
        layout.nodeWidth[i] = nodes[i]->width;
        layout.nodeHeight[i] = nodes[i]->height;
        // The rectangle covers the image without its padding. A 100-wide image at x = 102 in a
        // 256-wide atlas gets x = 0.3984375 and width 202/256 - 102/256 = 0.390625.
        layout.rects[i] = AtlasRect{nx / W, ny / H, (float(widths[i]) + nx) / W - nx / W,
                                    (float(heights[i]) + ny) / H - ny / H};
    }
    return true;
}

namespace {

// Block copy of one input into a DXT atlas, level by level, while the placement stays on 4-pixel blocks.
void CopyCompressedIntoAtlas(Texture2D& atlas, Texture2D& input, int x, int y, float nodeWidth, float nodeHeight) {
    if (!input.HasPixelMemory()) {
        ErrorString(("Could not read texture data for texture '" + std::string(input.GetName()) +
                     "'. Make sure that Read/Write access is enabled in the texture importer advanced settings\n")
                        .c_str());
        return;
    }
    const int atlasFormat = atlas.GetTextureFormat(), inputFormat = input.GetTextureFormat();
    const int blockBytes = atlasFormat == kTexFormatDXT1 ? 8 : 16;
    const int levels = std::min(input.CountDataMipmaps(), atlas.CountDataMipmaps());
    int inputWidth = input.GetDataWidth(), inputHeight = input.GetDataHeight();
    int atlasWidth = atlas.GetDataWidth(), atlasHeight = atlas.GetDataHeight();
    const uint8_t* source = input.GetRawImageData(0);
    uint8_t* atlasLevel = atlas.GetRawImageData(0);
    for (int level = 0; level < levels; ++level) {
        // Offset in whole blocks: for DXT1 in a 256-wide atlas, x = 8 and y = 4 give 256 * 1 / 4 +
        // 2 = 66 blocks, or 528 bytes.
        uint8_t* destination =
            atlasLevel + int64_t(blockBytes) * (int64_t(atlasWidth) * (y / 4) / 4 + x / 4);
        // The formats differ just when a DXT1 input goes into a DXT5 atlas, since a DXT5 input
        // keeps the layout from choosing kind 1.
        if (inputFormat == atlasFormat)
            PadCompressedImageBlocks(atlasFormat, source, inputWidth, inputHeight, destination, atlasWidth,
                                     atlasHeight, false);
        else
            ConvertDXT1ToDXT5Blocks(source, inputWidth, inputHeight, destination, atlasWidth);
        const bool nodeTooSmall = nodeWidth < 8.0f || nodeHeight < 8.0f;
        // Both pointers must move past the current level before the sizes are halved.
        source += CalculateImageSize(inputWidth, inputHeight, inputFormat);
        atlasLevel += CalculateImageSize(atlasWidth, atlasHeight, atlasFormat);
        x /= 2;
        y /= 2;
        // A corner at x = 8 is copied at 8 and 4, then stops at 2, which is inside a block. The
        // levels below keep the zeroes written by PackUniqueTextures.
        if (x % 4 != 0 || y % 4 != 0 || nodeTooSmall)
            break;
        // A DXT level occupies at least one 4 x 4 block, so the sides stop at 4.
        inputWidth = std::max(inputWidth / 2, 4);
        inputHeight = std::max(inputHeight / 2, 4);
        atlasWidth = std::max(atlasWidth / 2, 4);
        atlasHeight = std::max(atlasHeight / 2, 4);
        nodeWidth /= 2.0f;
        nodeHeight /= 2.0f;
    }
}

// Blit of one input into an uncompressed atlas; compressed or unreadable-as-view inputs are decoded into `scratch`.
void BlitIntoAtlas(Texture2D& atlas, Texture2D& input, int x, int y, int copyWidth, int copyHeight, Image& scratch) {
    const int levels = std::min(atlas.CountDataMipmaps(), input.CountDataMipmaps());
    int levelWidth = input.GetDataWidth(), levelHeight = input.GetDataHeight();
    for (int level = 0; level < levels; ++level) {
        const ImageReference destination = atlas.GetImageReference(0, level).ClipImage(x, y, copyWidth, copyHeight);
        ImageReference source = input.GetImageReference(0, level);
        if (source.data == nullptr) {
            // The level's size picks the level, and a same-sized destination takes it unscaled.
            scratch.SetImage(levelWidth, levelHeight, kTexFormatRGBA32, false);
            if (scratch.GetImageData() != nullptr && input.ExtractImage(scratch.GetReference()))
                source = scratch.GetReference();
        }
        // Sizes differ when the layout halved or shrank the input; the bilinear blit then does the
        // scaling.
        if (source.data != nullptr && destination.data != nullptr)
            destination.BlitImage(source, source.width == copyWidth && source.height == copyHeight ? kBlitCopy : kBlitBilinear);
        copyWidth /= 2;
        copyHeight /= 2;
        x /= 2;
        y /= 2;
        levelWidth = std::max(levelWidth / 2, 1);
        levelHeight = std::max(levelHeight / 2, 1);
    }
}

bool PackUniqueTextures(Texture2D& atlas, int maximumSize, const std::vector<Texture2D*>& textures,
                        std::vector<Rectf>& rects, int padding, int creationFlags) {
    std::vector<AtlasInput> inputs(textures.size());
    bool allFourBit = true;
    for (size_t i = 0; i < textures.size(); ++i) {
        const int format = textures[i]->GetTextureFormat();
        inputs[i].width = textures[i]->GetDataWidth();
        inputs[i].height = textures[i]->GetDataHeight();
        inputs[i].blockCompressed = format == kTexFormatDXT1 || format == kTexFormatDXT5;
        inputs[i].dxt5 = format == kTexFormatDXT5;
        inputs[i].hasMipMap = textures[i]->HasMipMap();
        allFourBit = allFourBit && (format == kTexFormatARGB4444 || format == kTexFormatRGBA4444);
    }
    AtlasLayout layout;
    // The layout is computed before the atlas is touched, so a failure here leaves it unchanged.
    if (!ComputeAtlasLayout(inputs, maximumSize, padding, layout))
        return false;

    const DeviceCaps& caps = GetDeviceCaps();
    int format = kTexFormatARGB32;
    if (layout.compressedKind == 1)
        format = kTexFormatDXT1;
    else if (layout.compressedKind == 2)
        format = kTexFormatDXT5;
    else if (allFourBit && caps.textureFormatSupported[kTexFormatARGB4444])
        format = kTexFormatARGB4444;
    else if (allFourBit && caps.textureFormatSupported[kTexFormatRGBA4444])
        format = kTexFormatRGBA4444;
    // The atlas gets a mip chain as soon as one input has one.
    const int flags = creationFlags | (layout.hasMipMap ? Texture2D::kMipmapMask : 0);
    if (!atlas.InitTexture(layout.width, layout.height, format, flags, 1))
        return false;
    // Padding and unused space are never written by the copies, so they must start as zero.
    std::memset(atlas.GetRawImageData(0), 0, size_t(atlas.GetCompleteImageSize()));

    Image scratch;
    for (int index : layout.order) {
        const size_t i = size_t(index);
        Texture2D& input = *textures[i];
        const int w = layout.packedWidth[i], h = layout.packedHeight[i];
        const float nodeWidth = layout.nodeWidth[i], nodeHeight = layout.nodeHeight[i];
        if (layout.compressedKind != 0)
            CopyCompressedIntoAtlas(atlas, input, layout.x[i], layout.y[i], nodeWidth, nodeHeight);
        else
            BlitIntoAtlas(atlas, input, layout.x[i], layout.y[i],
                          std::min(std::max(1, int(nodeWidth) - padding), w),
                          std::min(std::max(1, int(nodeHeight) - padding), h), scratch);
    }
    rects.resize(textures.size());
    for (size_t i = 0; i < textures.size(); ++i)
        rects[i] = Rectf(layout.rects[i].x, layout.rects[i].y, layout.rects[i].width, layout.rects[i].height);
    return true;
}

} // namespace

bool Texture2D::PackTextures(Texture2D& atlas, int maximumSize, int count, Texture2D* const* textures, Rectf* rects,
                             int padding, bool upload, bool makeUnreadable) {
    maximumSize = std::min(maximumSize, GetDeviceCaps().maxTextureSize);
    std::vector<Texture2D*> unique;
    std::vector<int> slots(size_t(std::max(count, 0)), -1);
    for (int i = 0; i < count; ++i) {
        if (textures[i] == nullptr) {
            rects[i] = Rectf(0, 0, 0, 0);
            continue;
        }
        const auto seen = std::find(unique.begin(), unique.end(), textures[i]);
        // When the texture is new, this index equals the size of the list before the push, which
        // is the slot it is about to take. Inputs A, B, A give slots 0, 1, 0.
        slots[size_t(i)] = int(seen - unique.begin());
        if (seen == unique.end())
            unique.push_back(textures[i]);
    }
    // With nothing but null entries no packing happens, yet the upload below still runs and the
    // result is true.
    if (!unique.empty()) {
        std::vector<Rectf> uniqueRects;
        if (!PackUniqueTextures(atlas, maximumSize, unique, uniqueRects, padding, upload ? 0 : kKeepPreviousMemory))
            return false;
        for (int i = 0; i < count; ++i)
            if (slots[size_t(i)] >= 0)
                rects[i] = uniqueRects[size_t(slots[size_t(i)])];
    }
    if (upload) {
        // A compressed atlas keeps the mip levels that were copied block by block.
        if (!IsCompressedTextureFormat(atlas.GetTextureFormat()))
            atlas.RebuildMipMap();
        // Not readable, and marked made-unreadable too: a packed atlas has no file to be read again from, so its device
        // texture is kept through unloads rather than lost (a cleared flag would send its reload to a file read).
        if (makeUnreadable)
            atlas.MarkUnreloadable();
        atlas.AwakeFromLoad(AwakeFromLoadMode(0));
    }
    return true;
}
