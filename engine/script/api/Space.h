#pragma once

#include <cstdint>

namespace TavroEngine {

// The space a transform's Translate and Rotate work in.
enum class Space : int32_t {
    World = 0,
    Self = 1,
};

} // namespace TavroEngine
