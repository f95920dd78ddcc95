#pragma once

// The device facts the launch, login, support-page and inheritance-id calls send as "system_info": 29 members in
// alphabetical order. The facts come from a provider that start-up installs (the platform layer knows the device);
// without one, neutral values describe this build. The device identifier is sent to the server only and is
// never logged.

#include "game/data/model/ReplyValue.h"

#include <functional>

namespace Tovrin1 {

class SystemInfo {
public:
    struct Facts {
        std::string deviceModel = "Linux", deviceName = "linux", deviceUniqueIdentifier;
        int32_t graphicsDeviceID = 0;
        std::string graphicsDeviceName = "llvmpipe", graphicsDeviceVendor = "Mesa";
        int32_t graphicsDeviceVendorID = 0;
        std::string graphicsDeviceVersion = "OpenGL ES 3.0";
        int32_t graphicsMemorySize = 256, graphicsPixelFillrate = -1, graphicsShaderLevel = 30;
        std::string npotSupport = "Full", operatingSystem = "Linux", processorType = "x86_64";
        int32_t processorCount = 1, supportedRenderTargetCount = 1;
        bool supports3DTextures = true, supportsAccelerometer = false, supportsComputeShaders = false,
             supportsGyroscope = false, supportsImageEffects = true, supportsInstancing = false,
             supportsLocationService = false, supportsRenderTextures = true, supportsRenderToCubemap = true,
             supportsShadows = true;
        int32_t supportsStencil = 1;
        bool supportsVibration = false;
        int32_t systemMemorySize = 1024;
    };
    static void SetFactsProvider(std::function<Facts()> provider);
    static ReplyMap toHashtable();
};

} // namespace Tovrin1
