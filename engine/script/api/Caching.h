#pragma once

#include <cstdint>

namespace TavroEngine {

// The download cache as script code sees it (the current cache of the engine's caching manager). Read-only.
struct Caching {
    // Deletes the cached downloads; false when something could not be deleted.
    static bool CleanCache();
    // Bytes: maximum minus occupied.
    static int64_t spaceFree();
    static int64_t maximumAvailableDiskSpace();
    static int64_t spaceOccupied();
    // Seconds an unused entry is kept.
    static int32_t expirationDelay();
    static bool enabled();
    // Whether the cache has read its index.
    static bool ready();
};

} // namespace TavroEngine
