#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/gfx/GfxDeviceTypes.h"
#include "platform/metal/MetalStandIn.h"

// What the Metal device shares between its parts: the host shell's side (device object, command queue, screen size,
// present), the render-pass state of the frame being recorded, render surfaces and the per-frame rings. Only the
// thread that owns the device touches these, except the completed-frame number, which the command buffer's
// completion handler stores from the stand-in's completion thread.

class GfxDeviceStats;
class GfxDeviceMetal;

// The host shell's part: it owns the Metal device object and the command queue, presents and commits.
struct MetalHostHooks {
    metal::Device* device = nullptr;
    std::shared_ptr<metal::CommandQueue> commandQueue;
    int screenWidth = 0;
    int screenHeight = 0;
    bool osVersionAtLeast81 = true;
    void (*startFrameRendering)() = nullptr;
    void (*presentFrame)(const GfxDeviceStats& stats) = nullptr;
    // `classNamed:` on the Metal framework bundle the shell loaded; null (nothing found) without one.
    bool (*classNamed)(const char* name) = nullptr;
};
MetalHostHooks& GetMetalHostHooks();

// The descriptor classes the device makes its descriptors of, looked up by name on the framework bundle when the
// device is made (the program does not link to the framework). Answers how many of the kMetalClassCount were found.
inline constexpr int kMetalClassCount = 14;
int ResolveMetalClasses();
// Whether the class of that name was found by the last ResolveMetalClasses.
bool IsMetalClassResolved(const char* name);

// A render surface on Metal: the engine's record, the load and store hints the next pass reads, and the texture
// (plus the resolve texture of a multisampled colour surface or the stencil texture of a depth surface).
struct MetalSurface : RenderSurfaceBase {
    enum : uint32_t { kFlagMipMaps = 0x2, kFlagSRGB = 0x4, kFlagNeverUsed = 0x40, kFlagAutoMips = 0x80 };
    enum : uint8_t { kLoadDiscard = 2, kStoreDiscard = 1 };
    uint8_t loadHint = 0;
    uint8_t storeHint = 0;
    bool isHostSurface = false;
    std::shared_ptr<metal::Texture> texture;
    std::shared_ptr<metal::Texture> extraTexture;
    bool IsPlaceholder() const { return (flags & kFlagNeverUsed) != 0; }
};

struct MetalTargets {
    MetalSurface* color[4] = {nullptr, nullptr, nullptr, nullptr};
    MetalSurface* depth = nullptr;
    int colorCount = 0;
    int mipLevel = 0;
    int face = 0;
    bool operator==(const MetalTargets& o) const {
        for (int i = 0; i < 4; ++i)
            if (color[i] != o.color[i])
                return false;
        return depth == o.depth && colorCount == o.colorCount && mipLevel == o.mipLevel && face == o.face;
    }
};

enum MetalPassState : int { kPassTargetsSet = 0, kPassEncoding = 1, kPassEnded = 2 };

struct MetalFrameState {
    std::shared_ptr<metal::CommandQueue> commandQueue;
    std::shared_ptr<metal::CommandBuffer> commandBuffer;
    std::unique_ptr<metal::RenderCommandEncoder> encoder;
    int passState = kPassTargetsSet;
    MetalTargets targets;
    int viewport[4] = {0, 0, 0, 0};
    int scissor[4] = {0, 0, 0, 0};
    MetalSurface backbufferColor;
    MetalSurface backbufferDepth;
    GfxDeviceMetal* device = nullptr;
    // Held by the completion thread while it reaches `device`, and by the device while it comes and goes.
    std::mutex deviceLock;
    // The API device `device` was made with: every buffer, texture and library comes from it (GetMetalDevice).
    metal::Device* apiDevice = nullptr;
    std::atomic<int> currentFrame{0};
    std::atomic<int> completedFrame{0};
};
MetalFrameState& GetMetalFrameState();
metal::Device* GetMetalDevice();

// Host-shell entry points of the frame.
void BeginFrameMetal(MetalSurface* colorSurface, MetalSurface* depthSurface, int frame);
std::shared_ptr<metal::CommandBuffer> TakeCommandBufferMetal();
std::shared_ptr<metal::CommandBuffer> GetCommandBufferMetal();
// Called from the command buffer's completion handler (the stand-in's completion thread): the device's
// SetCompletedFrameIndex, or only the process-wide number when no device is there.
void FrameCompletedMetal(int frame);
void SetBackbufferSurfacesMetal(const MetalSurface* colorSurface, const MetalSurface* depthSurface);

// Render-pass state.
void EndRenderPassMetal();
void SetRenderTargetsMetal(const MetalTargets& targets);
void BeginRenderPassMetal(uint32_t clearFlags, const float color[4], float depth, int stencil);
void EnsureRenderPassMetal();
// False when the clear became the load actions of a new pass; true when the caller must draw it as a quad.
bool ClearMetal(uint32_t flags, const float color[4], float depth, int stencil);
void SetViewportMetal(const int rect[4]);
void SetScissorMetal(const int rect[4]);
void DisableScissorMetal();
void ResetMetalFrameState();

// Host surfaces (the drawable and its depth buffer).
MetalSurface* CreateHostSurfaceMetal(bool isColor, int width, int height, bool isHostSurface);
// Registers the host's texture under the surface's texture ID, or under a new ID when there is no surface.
TextureID BindHostTextureMetal(MetalSurface* surface, std::shared_ptr<metal::Texture> texture);
void InitSurfaceMetal(MetalSurface& surface, bool isColor, TextureID texture, uint32_t flags, int width, int height,
                      int samples, bool isHostSurface);

// Engine values to the API's.
uint32_t MetalPrimitiveType(int topology);
int MetalPrimitiveCount(int elementCount, int topology);
uint32_t MetalCompareFunction(int function);
uint32_t MetalBlendFactor(int factor);
uint32_t MetalBlendOperation(int op);
uint32_t MetalStencilOperation(int op);
uint32_t GetRenderTextureMetalFormat(int format, bool srgb);
int GetReadbackFormatMetal(uint32_t pixelFormat);

// Half floats by truncation (the mantissa is cut, never rounded up): one value, or `count` values into `out`.
uint16_t FloatToHalf(float value);
void FloatToHalf(const float* values, uint16_t* out, int count);

constexpr int RoundUp64(int value) {
    return (value + 63) & ~63;
}

// One record of a per-frame ring (three per ring, one per frame modulo 3).
struct MetalRingBuffer {
    std::shared_ptr<metal::Buffer> buffer;
    int capacity = 0;
    int used = 0;
    int frame = 0;
};
uint8_t* ReserveRing(MetalRingBuffer& record, int length);
void BeginRingFrame(MetalRingBuffer records[3], MetalRingBuffer*& current, int frame);
