#pragma once

#include <cstdint>
#include <memory>

#include "Classes/Tavro/GlesHelper.h"

namespace ios {
class MetalLayer;
struct MetalDrawable;
} // namespace ios
namespace metal {
class CommandQueue;
class Device;
class Texture;
} // namespace metal

// One display's Metal surface: the layer's drawable for the frame, the textures the engine renders into when it
// renders off-screen or multisampled, and separate depth and stencil textures. The texture fields own their
// textures; the layer and the device belong to others, the command queue to the display connection.
struct TavroDisplaySurfaceMTL : TavroDisplaySurfaceBase {
    ios::MetalLayer* layer = nullptr;
    metal::Device* device = nullptr;
    std::shared_ptr<metal::CommandQueue> commandQueue;
    std::shared_ptr<ios::MetalDrawable> drawable; // held from the display's frame start to its frame end
    std::shared_ptr<metal::Texture> systemColorRB; // the drawable's texture, held with it
    std::shared_ptr<metal::Texture> targetColorRT;
    std::shared_ptr<metal::Texture> targetAAColorRT;
    std::shared_ptr<metal::Texture> depthRB;
    std::shared_ptr<metal::Texture> stencilRB;
    unsigned colorFormat = 0;
    unsigned depthFormat = 0; // not used on Metal

    TavroDisplaySurfaceMTL();
    ~TavroDisplaySurfaceMTL() override;
};

// Sets the capability flags for Metal: multisampling is there; discarding and packed depth-stencil are GL ideas.
void InitRenderingMTL();

void BuildSystemSurfaceMTL(TavroDisplaySurfaceMTL* surface);
void ReleaseSystemSurfaceMTL(TavroDisplaySurfaceMTL* surface);
void BuildTargetSurfaceMTL(TavroDisplaySurfaceMTL* surface);
void ReleaseTargetSurfaceMTL(TavroDisplaySurfaceMTL* surface);
void BuildDepthBufferMTL(TavroDisplaySurfaceMTL* surface);
void ReleaseDepthBufferMTL(TavroDisplaySurfaceMTL* surface);
void BuildEngineBuffersMTL(TavroDisplaySurfaceMTL* surface);
void ReleaseEngineBuffersMTL(TavroDisplaySurfaceMTL* surface);
// Screenshot, scale to the screen when rendering off-screen, then the render delegate's frame-resolved call.
void PreparePresentMTL(TavroDisplaySurfaceMTL* surface);
void PresentSurfaceMTL(TavroDisplaySurfaceMTL* surface);
// Before the player loop: the next frame number, and the engine's frame start on the main display's buffers.
void PrepareFrameRenderingMTL();
// Per display when the device begins its frame: takes the layer's next drawable and attaches it.
void StartDisplayFrameMTL(TavroDisplaySurfaceMTL* surface);
void EndDisplayFrameMTL(TavroDisplaySurfaceMTL* surface);
// After every display ended its frame: commits the frame's one command buffer.
void TeardownFrameRenderingMTL();

// The frame counter (process-wide, 0 at start, one up per frame); the reset is for tests.
uint32_t CurrentFrameNumberMTL();
void ResetFrameCounterMTL();
