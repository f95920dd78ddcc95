#pragma once

#include <cstdint>

// The platform code this player reports (the script API's platform query and the hardware statistics report).
constexpr int32_t kRuntimePlatformIPhone = 8;
inline int32_t GetRuntimePlatform() {
    return kRuntimePlatformIPhone;
}
