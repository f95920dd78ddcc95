#pragma once

#include <cstddef>

#include "engine/core/memory/Allocation.h"

// Objects a graphics device makes for itself (render surfaces, framebuffer records, skinning infos) are allocated
// under the device's memory label, so memory reports count them with the device. Placed in a class, every `new` and
// `delete` of it and its derived classes goes through the label, whoever writes the expression.
#define TAVRO_GFX_DEVICE_OBJECT                                                                                        \
    static void* operator new(size_t size) {                                                                           \
        return TAVRO_MALLOC(kMemGfxDevice, size);                                                                      \
    }                                                                                                                  \
    static void operator delete(void* block) {                                                                         \
        TAVRO_FREE(kMemGfxDevice, block);                                                                              \
    }
