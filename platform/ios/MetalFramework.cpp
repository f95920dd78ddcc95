#include "platform/ios/MetalFramework.h"

#include "platform/ios/Faults.h"
#include "platform/ios/Platform.h"
#include "platform/metal/MetalStandIn.h"

namespace ios {
namespace {
bool s_Loaded = false;
} // namespace

bool LoadMetalFramework() {
    s_Loaded = Platform::Get().Options().metal;
    return s_Loaded;
}

void UnloadMetalFramework() {
    s_Loaded = false;
}

bool IsMetalFrameworkLoaded() {
    return s_Loaded;
}

std::shared_ptr<metal::Device> MetalCreateSystemDefaultDevice() {
    if (!s_Loaded || IsFaultSet(Fault::kMetalDeviceAbsent))
        return nullptr;
    return std::make_shared<metal::Device>("Stand-in GPU");
}

} // namespace ios
