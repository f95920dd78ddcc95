#pragma once

#include <cstddef>

// Memory of the navigation runtime: 16-byte aligned blocks under the navigation label. A failed request answers null
// quietly; the runtime turns it into an out-of-memory status.
void* navAlloc(size_t size);
void* navRealloc(void* ptr, size_t size);
void navFree(void* ptr);
