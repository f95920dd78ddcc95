#pragma once

#include <cstdint>

// Fixed records of the client's texture, program, surface, read-back and query commands, shared with the worker.
// Pointers travel as 8-byte units; a result pointer names a main-thread variable the worker fills before it replies.

struct CombinerRecord {
    uint64_t combiners; // ClientTextureCombiners
    uint64_t sheet;
};
// CreateTextureCombiners: the combiners (ClientTextureCombiners) as a unit of their own, then this.
struct CreateCombinersRecord {
    int32_t count;
    uint32_t flags; // byte 0 vertex colour, byte 1 added specular
};
struct TextureParamsRecord {
    int32_t texture, dimension, filter, wrap, anisoLevel;
    uint8_t hasMipMap;
    uint8_t unused[3];
    int32_t colorSpace;
};
struct QueryRecord {
    int32_t args[6];
    uint64_t result;
};
struct ExtensionQueryRecord {
    int32_t args[3];
    uint64_t result;
};
struct ProgramRecord {
    uint64_t source, output, result;
};
// The sub-program and fog mode, and where the made parameters go.
struct ShaderParametersRecord {
    uint64_t program;
    int32_t fogMode;
    int32_t unused;
    uint64_t result;
};
struct ShadersRecord {
    uint64_t programs[6];
    uint64_t params[6];
    int32_t sizes[6];
};
// Surface creation: the surface (ClientRenderSurface) as a unit of their own, then the arguments.
struct ColorSurfaceRecord {
    int32_t texture, width, height, samples, depth, dimension, format;
    uint32_t createFlags;
};
struct DepthSurfaceRecord {
    int32_t texture, width, height, samples, dimension, depthFormat;
    uint32_t createFlags;
};
struct RenderTargetsRecord {
    uint64_t colors[4];
    uint64_t depth;
    int32_t count, mipLevel, face;
};
struct SurfacePairRecord {
    uint64_t first, second;
};
struct SurfaceFlagsRecord {
    uint64_t surface;
    uint32_t flags, keepFlags;
};
struct GrabRecord {
    uint64_t color, depth;
    int32_t x, y, width, height;
};
struct ScreenshotRecord {
    int32_t left, bottom, width, height;
    uint64_t pixels;
    uint64_t result; // bool
};
struct ReadbackRecord {
    uint64_t image;
    int32_t left, bottom, width, height, destX, destY;
    uint64_t result; // bool
};
