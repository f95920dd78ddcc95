// Immediate mode and vertex layouts of the Metal device.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/MetalVBO.h"
#include "engine/gfx/metal/MetalVertexLayouts.h"

// Describes vertex data to Metal and runs immediate mode. Layouts are built once per key and
// cached, in one form for channel bindings and another for the 76-byte immediate vertex. In
// immediate mode the normal, colour and coordinate calls change a current vertex, ImmediateVertex
// appends a copy of it to a list, and ImmediateEnd hands the list to the dynamic VBO. Attributes
// must therefore be set before the vertex they belong to, and they carry over to later vertices
// until changed.
uint32_t MetalVertexFormat(int format, int dimension) {
    switch (format) {
    case 0:
        // Dimensions 1 to 4 give 28 to 31, so three components give 30, the number GetImmediate
        // uses for positions. Combinations without an entry give 0.
        return dimension >= 1 && dimension <= 4 ? uint32_t(27 + dimension) : 0;
    case 1:
        return dimension >= 2 && dimension <= 4 ? uint32_t(23 + dimension) : 0;
    case 2:
        return 9;
    case 3:
        return dimension >= 2 && dimension <= 4 ? uint32_t(dimension - 1) : 0;
    }
    return 0;
}

// Finds or builds the layout for one set of inputs; the cache keeps ownership. The query answers
// shape the cached result but are not in the key, so they must not depend on anything the key
// leaves out.
const MetalVertexLayout* VertexLayoutCacheMetal::Get(const VertexChannelBindings& bindings,
                                                     const VertexChannelDesc channels[6], uint32_t strides,
                                                     uint32_t positionMask, uint32_t normalMask,
                                                     const UnitQueries& queries) {
    std::array<uint8_t, 76> key{};
    // The parts fill the key exactly: 4 + 40 + 24 + 4 + 4 = 76 bytes. Anything new that affects
    // the layout needs a place here, or different layouts would share one entry.
    std::memcpy(key.data(), &strides, 4);
    std::memcpy(key.data() + 4, &bindings, 40);
    std::memcpy(key.data() + 44, channels, 24);
    std::memcpy(key.data() + 68, &positionMask, 4);
    std::memcpy(key.data() + 72, &normalMask, 4);
    auto& slot = m_Layouts[key];
    if (slot)
        return slot.get();
    auto desc = std::make_shared<metal::VertexDescriptor>();
    auto layout = std::make_unique<MetalVertexLayout>();
    // A single channel feeding any of inputs 1 to 12 selects the fixed-function range, and inputs
    // 13 to 28 are then ignored.
    bool fixedFunction = false;
    for (int input = 1; input <= 12; ++input)
        fixedFunction = fixedFunction || bindings.sources[input] < kShaderChannelCount;
    // Stream 4 becomes buffer 5, and format 0 with dimension 4 gives 31: the same constant
    // attribute that GetImmediate adds.
    const VertexChannelDesc kDefault{4, 0, 0, 4};
    bool streamUsed[4] = {false, false, false, false};
    int attribute = 0;
    const int first = fixedFunction ? 1 : 13, last = fixedFunction ? 12 : 28;
    for (int input = first; input <= last; ++input) {
        int channel = bindings.sources[input];
        const bool bound = (bindings.targetMask >> input) & 1u;
        if (fixedFunction && input >= 5) {
            const int unit = input - 5;
            // A unit that needs the position or normal reads that channel even when its input is
            // not bound.
            if (queries.needsPosition && queries.needsPosition(queries.context, unit))
                channel = kShaderChannelVertex;
            else if (queries.needsNormal && queries.needsNormal(queries.context, unit))
                channel = kShaderChannelNormal;
            else if (!bound || channel >= kShaderChannelCount)
                continue;
        } else if (fixedFunction) {
            // A fixed-function input marked bound but fed by no channel reads the default word (the constant).
            if (!bound)
                continue;
        } else if (!bound || channel >= kShaderChannelCount) {
            continue;
        }
        // Fixed-function attributes are numbered without gaps, so inputs 1, 2 and 5 become 0, 1
        // and 2. The others keep their place: 13 and 15 become 0 and 2.
        const int number = fixedFunction ? attribute++ : input - 13;
        if (number >= 31)
            break;
        VertexChannelDesc c = channel < kShaderChannelCount ? channels[channel] : kDefault;
        if (channel >= kShaderChannelCount || c.dimension == 0) {
            c = kDefault;
            layout->usesConstantColor = true;
        }
        metal::VertexAttributeDescriptor& a = desc->attributes[number];
        a.format = MetalVertexFormat(c.format, c.dimension);
        a.offset = c.offset;
        // Shifted by one because vertex buffer 0 holds the constants (MetalConstRing::Bind).
        a.bufferIndex = uint32_t(c.stream) + 1;
        if (c.stream < 4)
            streamUsed[c.stream] = true;
    }
    for (int s = 0; s < 4; ++s) {
        // One byte per stream, lowest first: 0x1820 means a stride of 32 for stream 0 and 24 for
        // stream 1.
        const uint32_t stride = (strides >> (8 * s)) & 0xFFu;
        if (streamUsed[s] && stride != 0)
            desc->layouts[s + 1] = metal::VertexBufferLayoutDescriptor{stride, 1, 1};
    }
    // Step function 0 with rate 0 makes every vertex read the same 16 bytes.
    if (layout->usesConstantColor)
        desc->layouts[5] = metal::VertexBufferLayoutDescriptor{16, 0, 0};
    layout->descriptor = std::move(desc);
    slot = std::move(layout);
    return slot.get();
}

// Attribute numbers follow the order of the add calls, so without a normal the colour moves from 2
// to 1. The constant colour is added last and leaves the other numbers unchanged.
const MetalVertexLayout* VertexLayoutCacheMetal::GetImmediate(int texUnitCount, uint32_t flags, uint32_t positionMask,
                                                              uint32_t normalMask) {
    const std::array<uint32_t, 4> key{uint32_t(texUnitCount), flags, positionMask, normalMask};
    auto& slot = m_Immediate[key];
    if (slot)
        return slot.get();
    auto desc = std::make_shared<metal::VertexDescriptor>();
    int n = 0;
    auto add = [&](uint32_t format, uint32_t offset, uint32_t buffer) {
        if (n < 31)
            desc->attributes[n++] = metal::VertexAttributeDescriptor{format, offset, buffer};
    };
    if (flags & 1)
        add(30, 0, 1);
    if (flags & 2)
        add(30, 12, 1);
    if (flags & 4)
        add(9, 24, 1);
    // With no units counted, only units 0 and 1 are considered, each wanted if its flag (8 or 16)
    // or its bit in either mask is set.
    for (int unit = 0; unit < std::max(texUnitCount, 2) && unit < 8; ++unit) {
        const bool wanted = texUnitCount >= 1
                                ? unit < texUnitCount
                                : ((flags >> (3 + unit)) & 1u) || ((positionMask | normalMask) >> unit & 1u);
        if (!wanted)
            continue;
        // Position and normal sources win over stored coordinates. Units 0 to 3 read offsets 28,
        // 40, 52 and 64; units 4 to 7 share 64, as the vertex has room for four sets.
        const uint32_t offset = (positionMask >> unit) & 1u ? 0u
                                : (normalMask >> unit) & 1u ? 12u
                                                            : uint32_t(28 + 12 * std::min(unit, 3));
        add(30, offset, 1);
    }
    desc->layouts[1] = metal::VertexBufferLayoutDescriptor{76, 1, 1};
    auto layout = std::make_unique<MetalVertexLayout>();
    if (flags & 32) {
        add(31, 0, 5);
        desc->layouts[5] = metal::VertexBufferLayoutDescriptor{16, 0, 0};
        layout->usesConstantColor = true;
    }
    layout->descriptor = std::move(desc);
    slot = std::move(layout);
    return slot.get();
}

const MetalVertexLayout* GfxDeviceMetal::GetVertexLayoutMetal(const VertexChannelBindings& bindings,
                                                              const VertexChannelDesc channels[6], uint32_t strides) {
    VertexLayoutCacheMetal::UnitQueries queries;
    queries.context = this;
    queries.needsPosition = [](const void* device, int unit) {
        return static_cast<const GfxDeviceMetal*>(device)->TexGenQueryUnitA(unit);
    };
    queries.needsNormal = [](const void* device, int unit) {
        return static_cast<const GfxDeviceMetal*>(device)->TexGenQueryUnitB(unit);
    };
    return m_LayoutCache->Get(bindings, channels, strides, m_TexGenPositionMask, m_TexGenNormalMask, queries);
}

// Treats the masked channels as packed in channel order in stream 0: sizes of 12, 12 and 4 would
// give offsets 0, 12 and 24 and a stride of 28. Offsets and stride are one byte each, so the
// vertex must stay below 256 bytes.
const MetalVertexLayout* GfxDeviceMetal::GetVertexLayoutForChannelsMetal(const VertexChannelBindings& bindings,
                                                                         uint32_t channelMask) {
    VertexChannelDesc channels[kShaderChannelCount];
    int offset = 0;
    for (int c = 0; c < kShaderChannelCount; ++c) {
        if (!(channelMask & (1u << c)))
            continue;
        channels[c] = VertexChannelDesc{0, uint8_t(offset), uint8_t(GetDefaultVertexChannelFormat(c)),
                                        uint8_t(GetDefaultVertexChannelDimension(c))};
        offset += GetDefaultVertexChannelSize(c);
    }
    return GetVertexLayoutMetal(bindings, channels, uint32_t(offset & 0xFF));
}

const MetalVertexLayout* GfxDeviceMetal::GetImmediateVertexLayoutMetal(int texUnitCount, uint32_t flags) {
    return m_LayoutCache->GetImmediate(texUnitCount, flags, m_TexGenPositionMask, m_TexGenNormalMask);
}

// --- Immediate mode ------------------------------------------------------------------------------------------------
namespace {
// Position 12, normal 12, colour 4 and four coordinate sets of 12 bytes make 76.
constexpr int kImmediateStride = 76;
// A threshold, not a hard limit: 2044 divides by 4 but not by 3, so triangles run on to 2046.
constexpr int kImmediateBatch = 2044;
} // namespace

void GfxDeviceMetal::ImmediateBegin(GfxPrimitiveType topology) {
    m_ImmediateMode = topology;
    m_ImmediateVertices.clear();
    m_ImmediateColorSet = false;
}

void GfxDeviceMetal::ImmediateVertex(float x, float y, float z) {
    const int count = int(m_ImmediateVertices.size() / kImmediateStride);
    // Batches are cut only at primitive boundaries, so no primitive is split across draws.
    if (count >= kImmediateBatch && count % (m_ImmediateMode == kPrimitiveTriangles ? 3 : 4) == 0) {
        // ImmediateBegin clears the colour flag; without restoring it, later batches of the same
        // list would lose their vertex colours in fixed function.
        const bool colorSet = m_ImmediateColorSet;
        const int mode = m_ImmediateMode;
        ImmediateEnd();
        ImmediateBegin(GfxPrimitiveType(mode));
        m_ImmediateColorSet = colorSet;
    }
    const float position[3] = {x, y, z};
    std::memcpy(m_CurrentVertex, position, 12);
    m_ImmediateVertices.insert(m_ImmediateVertices.end(), m_CurrentVertex, m_CurrentVertex + kImmediateStride);
}

void GfxDeviceMetal::ImmediateNormal(float x, float y, float z) {
    const float normal[3] = {x, y, z};
    std::memcpy(m_CurrentVertex + 12, normal, 12);
}

void GfxDeviceMetal::ImmediateColor(float r, float g, float b, float a) {
    const float in[4] = {r, g, b, a};
    // The test !(x > 0) also turns NaN into 0. Between the limits the value is rounded: 0.5 gives
    // 128.
    for (int i = 0; i < 4; ++i)
        m_CurrentVertex[24 + i] = !(in[i] > 0.0f) ? 0 : in[i] > 1.0f ? 255 : uint8_t(int(in[i] * 255.0f + 0.5f));
    m_ImmediateColorSet = true;
}

void GfxDeviceMetal::ImmediateTexCoordAll(float x, float y, float z) {
    const float uv[3] = {x, y, z};
    for (int unit = 0; unit < 4; ++unit)
        std::memcpy(m_CurrentVertex + 28 + 12 * unit, uv, 12);
}

void GfxDeviceMetal::ImmediateTexCoord(int unit, float x, float y, float z) {
    // Unit 4 would write at offset 28 + 48 = 76, just past the end of the vertex.
    if (unit < 0 || unit >= 4) {
        char message[96];
        std::snprintf(message, sizeof(message), "Invalid unit for GL texcoord (got %i but only 0..%i valid)", unit, 3);
        ErrorString(message);
        return;
    }
    const float uv[3] = {x, y, z};
    std::memcpy(m_CurrentVertex + 28 + 12 * unit, uv, 12);
}

void GfxDeviceMetal::ImmediateEnd() {
    const int count = int(m_ImmediateVertices.size() / kImmediateStride);
    if (count == 0)
        return;
    int units = 0;
    // With a vertex program active, m_ChannelBindings is used as it stands and units stays 0.
    if (m_ActivePrograms[kShaderVertex] == nullptr) {
        // Fixed function: the position, and the colour and coordinates the generated program must read from the
        // vertices (without them it would draw with the constant colour and no coordinates).
        m_ChannelBindings = VertexChannelBindings();
        m_ChannelBindings.Bind(kShaderChannelVertex, 1);
        if (m_ImmediateColorSet)
            m_ChannelBindings.Bind(kShaderChannelColor, 2);
        units = m_TexUnitCount;
        // Inputs from 5 up are the texture units, as in VertexLayoutCacheMetal::Get; all of them
        // name the same source channel here.
        for (int u = 0; u < units; ++u)
            m_ChannelBindings.Bind(kShaderChannelTexCoord0, 5 + u);
    }
    // The layout holds what the inputs read: position, normal, colour, the first two units' coordinates (the
    // low five bits of the channel mask are the immediate layout's flags).
    const uint32_t flags = m_ChannelBindings.sourceMask & 31u;
    static_cast<DynamicMetalVBO&>(GetDynamicVBO())
        .DrawImmediateVertices(m_ImmediateMode, units, flags, m_ChannelBindings, count, m_ImmediateVertices.data());
    // The draw was given a pointer into this vector, so it can be cleared only after that call
    // returns.
    m_ImmediateVertices.clear();
}

