#include "engine/gfx/gles/GlesVertexAttribs.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <bit>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/VertexData.h"
#include "engine/gfx/gles/GlesFunctions.h"

namespace {
int AttribCount() {
    return std::clamp(GetDeviceCaps().maxVertexAttributes, 0, VertexAttribRecordGLES::kLocations);
}

// The channel that feeds the location of an assignment input, or -1 when none does (no location, no such channel,
// the mesh lacks it or GL cannot read its type). `count` is the device's attribute count.
int ChannelFeedingInput(int input, int location, int count, const VertexChannelBindings& bindings,
                        const VertexAttribSourceGLES sources[6], uint32_t presentMask) {
    const int channel = bindings.sources[input];
    if (location < 0 || location >= count || channel < 0 || channel >= kShaderChannelCount ||
        (presentMask & (1u << channel)) == 0 || sources[channel].type == 0)
        return -1;
    return channel;
}

// The device whose record last bound attributes: another device's draws on the same context leave this one's
// pointers unknown.
const GfxDeviceGLES* g_LastBinder = nullptr;
} // namespace

bool VertexColorFedGLES(const VertexChannelBindings& bindings, const VertexAttribSourceGLES sources[6],
                        uint32_t presentMask) {
    for (int input = 1; input <= 12; ++input) {
        const int location = AttribLocationOfInputGLES(input);
        if (location == 1 &&
            ChannelFeedingInput(input, location, AttribCount(), bindings, sources, presentMask) == kShaderChannelColor)
            return true;
    }
    return false;
}

int AttribLocationOfInputGLES(int input) {
    if (input >= 1 && input <= 3)
        return input - 1;
    if (input >= 5 && input <= 12)
        return input - 2;
    return -1;
}

void DisableAllVertexAttribsGLES(GfxDeviceGLES& device) {
    GlesFunctions& gl = GetGlesFunctions();
    for (int location = 0; location < AttribCount(); ++location)
        gl.DisableVertexAttribArray(GLuint(location));
    VertexAttribRecordGLES& record = device.VertexAttribRecord();
    record.enabled = 0;
    record.known = 0;
}

bool BindVertexAttribsGLES(GfxDeviceGLES& device, const VertexChannelBindings& bindings,
                           const VertexAttribSourceGLES sources[6], uint32_t presentMask, VertexAttribRulesGLES rules,
                           int64_t arrayBuffer) {
    const bool es3 = rules == VertexAttribRulesGLES::kES3;
    GlesFunctions& gl = GetGlesFunctions();
    const int count = AttribCount();
    VertexAttribRecordGLES& record = device.VertexAttribRecord();
    uint32_t& enabled = record.enabled;
    if (g_LastBinder != &device || record.bufferDeletions != GlesBufferDeletionCount()) {
        record.known = 0;
        record.bufferDeletions = GlesBufferDeletionCount();
        g_LastBinder = &device;
    }
    uint32_t wanted = 0;
    bool colorFromMesh = false;
    // The array buffer is bound only to point a location (a draw reads the locations, not the binding), and then
    // only when the channel lives in another buffer than the one bound last; -1: not bound here yet.
    int64_t boundBuffer = -1;
    // Points a location at a source. GL ES 2 skips a location that already points there; GL ES 3 points every
    // location at each draw, binding the array buffer only when the source's differs from the previous one's.
    auto point = [&](int location, const VertexAttribSourceGLES& source, bool normalized) {
        const int64_t buffer = source.buffer >= 0 ? source.buffer : arrayBuffer;
        const VertexAttribPointerGLES wantedPointer{buffer,      source.pointer, source.stride, source.components,
                                                    source.type, normalized};
        const uint32_t bit = 1u << location;
        if (!es3 && buffer >= 0 && (record.known & bit) != 0 && record.pointers[location] == wantedPointer)
            return;
        if (buffer >= 0 && buffer != boundBuffer) {
            gl.BindBuffer(GL_ARRAY_BUFFER, GLuint(buffer));
            boundBuffer = buffer;
        }
        gl.VertexAttribPointer(GLuint(location), source.components, GLenum(source.type),
                               normalized ? GL_TRUE : GL_FALSE, source.stride, source.pointer);
        record.pointers[location] = wantedPointer;
        record.known = buffer >= 0 ? record.known | bit : record.known & ~bit;
    };
    // The inputs the bindings feed (1-3 and 5-12 have locations), in ascending order.
    for (uint32_t inputs = bindings.targetMask & 0x1FEEu; inputs != 0; inputs &= inputs - 1) {
        const int input = std::countr_zero(inputs);
        const int location = AttribLocationOfInputGLES(input);
        const int channel = ChannelFeedingInput(input, location, count, bindings, sources, presentMask);
        if (channel < 0)
            continue;
        const VertexAttribSourceGLES& source = sources[channel];
        // GL ES 2: colours always, elsewhere signed byte channels read as [-1, 1]; GL ES 3: every byte channel. The
        // position never.
        const bool byteType = source.type == GL_BYTE || source.type == GL_UNSIGNED_BYTE;
        const bool normalized =
            es3 ? location != 0 && byteType : location == 1 || (location >= 2 && source.type == GL_BYTE);
        if ((enabled & (1u << location)) == 0)
            gl.EnableVertexAttribArray(GLuint(location));
        point(location, source, normalized);
        wanted |= 1u << location;
        colorFromMesh = colorFromMesh || (location == 1 && channel == kShaderChannelColor);
    }
    // Texture-coordinate generation that reads the position or the normal gets that channel as its coordinates.
    for (int channel : {int(kShaderChannelVertex), int(kShaderChannelNormal)}) {
        const bool position = channel == kShaderChannelVertex;
        // GL ES 2 feeds the generation only from a channel the program's assignment requires (and the mesh has),
        // GL ES 3 from any channel the mesh has.
        if ((!es3 && (bindings.sourceMask & (1u << channel)) == 0) || (presentMask & (1u << channel)) == 0 ||
            sources[channel].type == 0 || !(position ? device.TexGenQueryAnyA() : device.TexGenQueryAnyB()))
            continue;
        const int units = std::min(8, GetDeviceCaps().maxTextureImageUnits);
        for (int unit = 0; unit < units; ++unit) {
            const int location = 3 + unit;
            if (location >= count || !(position ? device.TexGenQueryUnitA(unit) : device.TexGenQueryUnitB(unit)))
                continue;
            if ((enabled & (1u << location)) == 0 && (wanted & (1u << location)) == 0)
                gl.EnableVertexAttribArray(GLuint(location));
            point(location, sources[channel], false);
            wanted |= 1u << location;
        }
    }
    // Only locations below the count are ever enabled; they are disabled in ascending order.
    const uint32_t belowCount = count >= 32 ? ~0u : (1u << count) - 1u;
    for (uint32_t stale = enabled & ~wanted & belowCount; stale != 0; stale &= stale - 1)
        gl.DisableVertexAttribArray(GLuint(std::countr_zero(stale)));
    enabled = wanted;
    return colorFromMesh;
}
