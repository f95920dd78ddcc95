#pragma once

#include <cstdint>

#include "engine/core/utility/DynamicArray.h"

// The per-renderer property values handed to SetMaterialProperties for the next draw: 16-byte entries (property ID,
// rows and columns of a value, the dimension of a texture, 0 for values, the array size, and the index of the
// entry's first value) and the float values. A texture entry's value holds the texture ID's bits. The entries are the
// block's own records, byte for byte, as the command stream carries them between threads. Both arrays are
// dynamic arrays (label DynamicArray): the render thread's block views the bytes copied into the command stream
// without owning them (assign_external), and a device keeps a copy of its own of the block it was handed.
struct MaterialPropertyBlockData {
    struct Property {
        int32_t nameID = 0;
        uint8_t rows = 0;
        uint8_t columns = 0;
        uint8_t textureDimension = 0;
        uint8_t padding = 0;
        int32_t arraySize = 0;
        int32_t offset = 0;
    };
    static_assert(sizeof(Property) == 16, "property entries are 16 bytes");
    DynamicArray<Property> properties;
    DynamicArray<float> values;
};
