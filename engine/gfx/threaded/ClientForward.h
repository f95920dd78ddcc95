#pragma once

#include <cstdint>

// Shared by the client's source files: how a pointer travels (an 8-byte unit) and the forward-or-record step.

inline uint64_t ClientPointerUnit(const void* pointer) {
    return uint64_t(reinterpret_cast<uintptr_t>(pointer));
}

// Forwards when not serializing; otherwise the body that follows writes the command.
#define TAVRO_CLIENT_FORWARD(call)                                                                                     \
    if (!m_Serialize) {                                                                                                \
        Real().call;                                                                                                   \
        return;                                                                                                        \
    }
