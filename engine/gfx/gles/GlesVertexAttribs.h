#pragma once

#include <cstdint>

struct VertexChannelBindings;
class GfxDeviceGLES;

// The vertex-attribute binding shared by every GL ES buffer draw. The device's mask remembers which attribute
// locations are enabled, so a draw enables or disables only the locations whose state differs. Anything else that
// enables attributes (immediate mode, the blit) ends with DisableAllVertexAttribsGLES, which keeps the mask true.
// Locations: 0 position, 1 colour, 2 normal, 3-10 texture coordinates or the tangent.

// The attribute location of a shader vertex input of the standard table (inputs 1-3 -> 0-2, 5-12 -> 3-10), or -1.
int AttribLocationOfInputGLES(int input);

// Disables every location below the device's attribute count; the device's mask becomes 0.
void DisableAllVertexAttribsGLES(GfxDeviceGLES& device);

// One channel's attribute source: pointer (or offset into the bound buffer), stride, component count, GL type
// (0 = channel absent or of a type GL ES cannot read).
struct VertexAttribSourceGLES {
    const void* pointer = nullptr;
    int stride = 0;
    int components = 0;
    unsigned type = 0;
    // The GL array buffer the pointer is an offset into; -1 leaves the current binding (one buffer for all channels).
    int64_t buffer = -1;
};

// How a buffer class binds: GL ES 2 buffers normalise the colour location and signed bytes on locations 2-10, and
// feed texture-coordinate generation only from a channel the bindings require; GL ES 3 buffers normalise every byte
// format except on location 0 and feed the generation from any channel the mesh has.
enum class VertexAttribRulesGLES { kES2, kES3 };

// Binds the channels the program's bindings require and the mesh provides (`presentMask`, bit per channel), then
// feeds texture-coordinate generation that reads the position or normal. Returns whether location 1 (colour) is fed
// by the colour channel.
bool BindVertexAttribsGLES(GfxDeviceGLES& device, const VertexChannelBindings& bindings,
                           const VertexAttribSourceGLES sources[6], uint32_t presentMask,
                           VertexAttribRulesGLES rules = VertexAttribRulesGLES::kES2);
// What BindVertexAttribsGLES would return, without binding: whether location 1 is fed by the colour channel.
bool VertexColorFedGLES(const VertexChannelBindings& bindings, const VertexAttribSourceGLES sources[6],
                        uint32_t presentMask);
