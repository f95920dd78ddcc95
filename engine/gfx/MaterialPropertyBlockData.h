#pragma once

#include <cstdint>
#include <vector>

// The per-renderer property values handed to SetMaterialProperties: 16-byte property records and their value words.
struct MaterialPropertyBlockData {
    struct Property {
        int32_t nameID = 0;
        int32_t type = 0;
        int32_t rowsAndCols = 0;
        int32_t offset = 0;
    };
    std::vector<Property> properties;
    std::vector<uint32_t> values;
};
