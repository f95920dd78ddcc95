#pragma once

#include <memory>
#include <vector>

// Texture atlas layout: images are placed largest first into a binary tree of free rectangles; the atlas grows in
// powers of two up to a maximum, and when even maximum x maximum is too small every image larger than 4x4 shrinks
// to three quarters and placement starts again (at most 100 times). `ComputeAtlasLayout` is the pure placement;
// `Texture2D::PackTextures` (defined in AtlasPacking.cpp) re-creates an atlas texture from it and copies the pixels:
// DXT blocks directly when every input is DXT1/DXT5 at its own size, else blitted level by level. Main thread
// (the atlas is uploaded to the device).
struct AtlasNode {
    std::unique_ptr<AtlasNode> child[2];
    float x = 0, y = 0, width = 0, height = 0;
    bool used = false;

    void Clear() {
        child[0].reset();
        child[1].reset();
        used = false;
    }
    // The leaf that took a w x h image (with padding p), or null. align keeps splits on 4-pixel blocks.
    AtlasNode* Insert(float w, float h, float p, bool align);
};

struct AtlasInput {
    int width = 0, height = 0;
    bool blockCompressed = false; // DXT1 or DXT5
    bool dxt5 = false;
    bool hasMipMap = false;
};

struct AtlasRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct AtlasLayout {
    int width = 0, height = 0;
    // 0 uncompressed atlas, 1 DXT1, 2 DXT5.
    int compressedKind = 0;
    bool hasMipMap = false;
    std::vector<int> packedWidth, packedHeight; // per input, after halving and shrinking
    std::vector<int> x, y;                      // per input, the node's corner in pixels
    std::vector<float> nodeWidth, nodeHeight;   // per input, the node's size (image plus padding or more)
    std::vector<AtlasRect> rects;               // per input, normalised
    std::vector<int> order;                     // input indices, largest area first
};

// False after 100 shrink passes that still do not fit.
bool ComputeAtlasLayout(const std::vector<AtlasInput>& inputs, int maximumSize, int padding, AtlasLayout& layout);
