#pragma once

#include <cstdint>

namespace TavroEngine {

// What made a local-to-world matrix: the engine transform and its world matrix stamp (the engine transform's note:
// the stamp moves whenever the transform's cached matrix is dropped). Empty where the matrix came through the
// binding; an empty stamp never stands (see LocalToWorldWithStamp in Transform.h).
struct WorldMatrixStamp {
    // The engine transform's address and instance ID (an address alone could be a later object's).
    const void* transform = nullptr;
    int32_t instanceID = 0;
    uint32_t count = 0;
};

} // namespace TavroEngine
