#pragma once

#include <memory>
#include <string>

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
// The loaded framework's bundle, null while the framework is not loaded. Its classes are found by name, as the
// program reaches them without linking to the framework: the descriptor classes the stand-in provides.
class MetalFrameworkBundle {
public:
    bool ClassNamed(const std::string& name) const;
};
const MetalFrameworkBundle* GetMetalFrameworkBundle();
std::shared_ptr<metal::Device> MetalCreateSystemDefaultDevice();

} // namespace ios
