/*
 * Holds the fallback a sink inherits unless it overrides the address query.
 */
#include "engine/serialize/CacheWriterBase.h"

#include "engine/core/log/Log.h"

uint8_t* CacheWriterBase::GetAddressOfMemory() {
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}
