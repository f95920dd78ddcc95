#pragma once

#include <cstdint>

// An (old instance ID, new instance ID) entry of a remap table. A plain pair of ints, so sorted tables of them move
// as raw memory when an entry is inserted.
struct InstanceIDPair {
    int32_t first;
    int32_t second;
};
