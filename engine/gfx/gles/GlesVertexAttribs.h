#pragma once

#include <cstdint>

struct VertexChannelBindings;
class GfxDeviceGLES;

// The vertex-attribute binding shared by every GL ES buffer draw. The device's record remembers which attribute
// locations are enabled, so a draw enables or disables only the locations whose state differs, and what each
// location was last pointed at, so a GL ES 2 draw of the mesh drawn before repeats no glVertexAttribPointer (the
// driver revalidates its vertex arrays after each one, a large part of a small draw's cost); a GL ES 3 draw points
// every location it feeds, binding GL_ARRAY_BUFFER only when a location reads another buffer than the location
// pointed before it, and leaves the last one bound. Anything else that points or
// enables attributes (immediate mode, the blit) ends with DisableAllVertexAttribsGLES, which keeps the record true;
// a deleted GL buffer (DeleteGlesBuffers) makes it forget every pointer, since GL points the locations that read it
// back at client memory and the name may come back for another buffer.
// Locations: 0 position, 1 colour, 2 normal, 3-10 texture coordinates or the tangent.

// One location's glVertexAttribPointer arguments and the array buffer bound when it was called.
struct VertexAttribPointerGLES {
    int64_t buffer = -1;
    const void* pointer = nullptr;
    int stride = 0;
    int components = 0;
    unsigned type = 0;
    bool normalized = false;

    bool operator==(const VertexAttribPointerGLES&) const = default;
};

// A context's attribute state as the device set it: enabled locations, and the locations whose pointer is known
// (`known`, bit per location) with what it is. A context's state, so one record per device.
struct VertexAttribRecordGLES {
    static constexpr int kLocations = 16;
    uint32_t enabled = 0;
    uint32_t known = 0;
    uint64_t bufferDeletions = 0; // GlesBufferDeletionCount() when the pointers were last checked
    VertexAttribPointerGLES pointers[kLocations];
};

// The attribute location of a shader vertex input of the standard table (inputs 1-3 -> 0-2, 5-12 -> 3-10), or -1.
int AttribLocationOfInputGLES(int input);

// Disables every location below the device's attribute count; the device's mask becomes 0 and no pointer is known.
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
// feeds texture-coordinate generation that reads the position or normal. `arrayBuffer` is the GL buffer (0: client
// memory) of the sources without a buffer of their own, bound here before a location is pointed at one of them (-1:
// they read whatever is bound, and such locations are pointed again at every draw). Returns whether location 1
// (colour) is fed by the colour channel.
bool BindVertexAttribsGLES(GfxDeviceGLES& device, const VertexChannelBindings& bindings,
                           const VertexAttribSourceGLES sources[6], uint32_t presentMask,
                           VertexAttribRulesGLES rules = VertexAttribRulesGLES::kES2, int64_t arrayBuffer = -1);
// What BindVertexAttribsGLES would return, without binding: whether location 1 is fed by the colour channel.
bool VertexColorFedGLES(const VertexChannelBindings& bindings, const VertexAttribSourceGLES sources[6],
                        uint32_t presentMask);
