#pragma once

#include <memory>

namespace metal {
class Device;
} // namespace metal

namespace ios {

// The Metal framework as the shell finds it at run time. It is present only when the platform was started with the
// `metal` option; the device it gives is the recording stand-in (platform/metal), which draws no pixels.
// Loading answers false when the framework is absent; creating the system device answers null when the framework
// is not loaded or the `metal-device` fault is set (a framework without a usable GPU).
bool LoadMetalFramework();
void UnloadMetalFramework();
bool IsMetalFrameworkLoaded();
std::shared_ptr<metal::Device> MetalCreateSystemDefaultDevice();

} // namespace ios
