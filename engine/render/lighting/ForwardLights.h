#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math/ColorRGBAf.h"

struct ActiveLight;
struct ActiveLights;
struct RenderNode;
class GfxDevice;

// The per-object light selection of the forward and vertex-lit paths. For each visible object the lights its cull
// kept are ranked by importance and split into at most one main directional light (drawn by the base pass), pixel
// lights (one additive pass each), up to four vertex lights, and the rest, folded into nine RGB spherical-harmonics
// coefficients with the ambient light and the light probes. Vertex-lit-only shaders get the most important lights
// (at most eight) as fixed-function device lights instead. The Setup* functions write a selection into the device's
// built-in values and the global keywords. Main thread only (render loops).

// One object's selection: this header, then numPixelLights + numVertexLights light pointers (pixel lights first).
// Blocks are appended to one byte buffer per loop so that the per-object walk allocates nothing once it has grown.
struct ForwardLightsBlock {
    float sh[27];
    const ActiveLight* mainLight;
    int32_t numPixelLights;
    int32_t numVertexLights;
    float lastPixelLightFade;
    float lastVertexLightFade;

    const ActiveLight* const* GetLights() const {
        return reinterpret_cast<const ActiveLight* const*>(this + 1);
    }
};

enum ForwardLightFlags : uint32_t {
    kForwardLightLightmapped = 1,
    kForwardLightDualLightmaps = 2,
    kForwardLightVertexOnly = 4,
    kForwardLightNoAddPasses = 8,
};

struct LightImportance {
    uint32_t index;
    float importance;
};

// Ranks the candidates, most important first (equal importances in any order).
void SortLightsByImportance(const uint32_t* candidates, int count, const ActiveLights& lights,
                            const RenderNode& node, std::vector<LightImportance>& out);

// Appends a block without lights or ambient (fades 1) and answers its offset: the start of every object's set.
size_t AppendEmptyForwardLightsBlock(std::vector<uint8_t>& buffer);
// Appends one block for the object to the buffer and answers its offset.
size_t ComputeForwardObjectLights(std::vector<uint8_t>& buffer, const uint32_t* lightIndices, int count,
                                  const ActiveLights& lights, const RenderNode& node, uint32_t flags,
                                  int pixelLightBudget, const ColorRGBAf& ambient);
// The block at `latest` (the buffer's last) dropped when its bytes equal the block at `previous`, answering the offset
// the object keeps: neighbours in a queue are mostly lit alike, and one shared block lets the draws' light-set
// comparison end at the offsets. `previous` SIZE_MAX keeps the latest.
size_t ShareEqualForwardLightsBlock(std::vector<uint8_t>& buffer, size_t previous, size_t latest);
inline const ForwardLightsBlock& GetForwardLightsBlock(const std::vector<uint8_t>& buffer, size_t offset) {
    return *reinterpret_cast<const ForwardLightsBlock*>(buffer.data() + offset);
}

// Appends n, then the n most important lights as ActiveLight pointers (n at most 8 and the device's light count).
void SetupVertexLitObjectLights(std::vector<uintptr_t>& out, const uint32_t* lightIndices, int count,
                                const ActiveLights& lights, const RenderNode& node);

// Adds one light to the coefficients, seen from the node's box.
void AddLightToSH(const RenderNode& node, const ActiveLight& light, float sh[27], float weight);
void SetSHConstants(const float sh[27]);
void SetupForwardBaseLights(const ForwardLightsBlock& block);
void SetupForwardAddLight(const ActiveLight& light, float factor);
void SetupFixedFunctionLights(int count, const ActiveLight* const* lights);
// The scissor rectangle of a light's viewport-relative rectangle within the camera's pixel viewport (x, y, width,
// height); offset by the viewport origin when `relative` is false. RestoreScissorRect puts the saved state back.
void SetLightScissorRect(GfxDevice& device, const float rect[4], const int viewport[4], bool relative);
void RestoreScissorRect(bool enabled, const int rect[4]);
