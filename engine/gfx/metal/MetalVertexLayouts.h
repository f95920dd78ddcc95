#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/gfx/VertexData.h"
#include "platform/metal/MetalStandIn.h"

// A vertex layout a pipeline is built for: the API's vertex descriptor and whether it reads the device's constant
// white colour (buffer index 5). The record's address is part of the pipeline key, so records never move.
struct MetalVertexLayout {
    std::shared_ptr<const metal::VertexDescriptor> descriptor;
    bool usesConstantColor = false;
};

// One layout per distinct (bindings, channels, strides, texture-generation masks), and per distinct immediate-mode
// key; built once, kept for the device's life.
class VertexLayoutCacheMetal {
public:
    struct UnitQueries {
        // Per texture unit: coordinates from the position (A) or the normal (B) when generation needs them.
        bool (*needsPosition)(const void* context, int unit) = nullptr;
        bool (*needsNormal)(const void* context, int unit) = nullptr;
        const void* context = nullptr;
    };
    const MetalVertexLayout* Get(const VertexChannelBindings& bindings, const VertexChannelDesc channels[6],
                                 uint32_t strides, uint32_t positionMask, uint32_t normalMask,
                                 const UnitQueries& queries);
    const MetalVertexLayout* GetImmediate(int texUnitCount, uint32_t flags, uint32_t positionMask, uint32_t normalMask);
    int Size() const { return int(m_Layouts.size() + m_Immediate.size()); }

private:
    std::map<std::array<uint8_t, 76>, std::unique_ptr<MetalVertexLayout>> m_Layouts;
    std::map<std::array<uint32_t, 4>, std::unique_ptr<MetalVertexLayout>> m_Immediate;
};

// API vertex format of a channel description (0 when the channel cannot be read).
uint32_t MetalVertexFormat(int format, int dimension);
