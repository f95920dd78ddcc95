#pragma once

// Allocators that recycle blocks inside their own memory (pools, the temporary
// stack) mark the bytes of a freed block as poisoned for AddressSanitizer and
// clear the mark when the block is handed out again, so that a use after free
// there is reported as it would be for a system block. Without the sanitizer
// the marks compile to nothing.
#if defined(__SANITIZE_ADDRESS__)
#define TAVRO_ASAN_POOLS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRO_ASAN_POOLS 1
#endif
#endif

#if defined(TAVRO_ASAN_POOLS)
#include <sanitizer/asan_interface.h>
#define TAVRO_POISON_BLOCK(p, size) ASAN_POISON_MEMORY_REGION((p), (size))
#define TAVRO_UNPOISON_BLOCK(p, size) ASAN_UNPOISON_MEMORY_REGION((p), (size))
#else
#define TAVRO_POISON_BLOCK(p, size) ((void)(p), (void)(size))
#define TAVRO_UNPOISON_BLOCK(p, size) ((void)(p), (void)(size))
#endif
