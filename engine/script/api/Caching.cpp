/*
 * Forwards each question about the download cache to the engine binding named in its string, and
 * keeps none of the answers.
 */
#include "engine/script/api/Caching.h"

#include "engine/script/InternalCalls.h"

namespace TavroEngine {

bool Caching::CleanCache() {
    // Built once, on the first call, and reused after that.
    static InternalCall<bool (*)()> s_Call("TavroEngine.Caching::CleanCache()");
    return s_Call.Get()();
}

int64_t Caching::spaceFree() {
    static InternalCall<int64_t (*)()> s_Call("TavroEngine.Caching::get_spaceFree()");
    return s_Call.Get()();
}

int64_t Caching::maximumAvailableDiskSpace() {
    static InternalCall<int64_t (*)()> s_Call("TavroEngine.Caching::get_maximumAvailableDiskSpace()");
    return s_Call.Get()();
}

// Each size is a separate question, so values read one after another need not add up if the cache
// changes in between.
int64_t Caching::spaceOccupied() {
    static InternalCall<int64_t (*)()> s_Call("TavroEngine.Caching::get_spaceOccupied()");
    return s_Call.Get()();
}

int32_t Caching::expirationDelay() {
    static InternalCall<int32_t (*)()> s_Call("TavroEngine.Caching::get_expirationDelay()");
    return s_Call.Get()();
}

bool Caching::enabled() {
    static InternalCall<bool (*)()> s_Call("TavroEngine.Caching::get_enabled()");
    return s_Call.Get()();
}

bool Caching::ready() {
    static InternalCall<bool (*)()> s_Call("TavroEngine.Caching::get_ready()");
    return s_Call.Get()();
}

} // namespace TavroEngine
