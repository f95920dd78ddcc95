#include "game/network/SystemInfo.h"

namespace Tovrin1 {

namespace {
std::function<SystemInfo::Facts()>& Provider() {
    static std::function<SystemInfo::Facts()> provider;
    return provider;
}
} // namespace

void SystemInfo::SetFactsProvider(std::function<Facts()> provider) {
    Provider() = std::move(provider);
}

ReplyMap SystemInfo::toHashtable() {
    Facts f = Provider() ? Provider()() : Facts();
    ReplyMap t;
    t.Set("device_model", f.deviceModel);
    t.Set("device_name", f.deviceName);
    t.Set("device_unique_identifier", f.deviceUniqueIdentifier);
    t.Set("graphics_device_id", f.graphicsDeviceID);
    t.Set("graphics_device_name", f.graphicsDeviceName);
    t.Set("graphics_device_vendor", f.graphicsDeviceVendor);
    t.Set("graphics_device_vendor_id", f.graphicsDeviceVendorID);
    t.Set("graphics_device_version", f.graphicsDeviceVersion);
    t.Set("graphics_memory_size", f.graphicsMemorySize);
    t.Set("graphics_pixel_fillrate", f.graphicsPixelFillrate);
    t.Set("graphics_shader_level", f.graphicsShaderLevel);
    t.Set("npot_support", f.npotSupport);
    t.Set("operating_system", f.operatingSystem);
    t.Set("processor_count", f.processorCount);
    t.Set("processor_type", f.processorType);
    t.Set("supported_render_target_count", f.supportedRenderTargetCount);
    t.Set("supports_3d_textures", f.supports3DTextures);
    t.Set("supports_accelerometer", f.supportsAccelerometer);
    t.Set("supports_compute_shaders", f.supportsComputeShaders);
    t.Set("supports_gyroscope", f.supportsGyroscope);
    t.Set("supports_image_effects", f.supportsImageEffects);
    t.Set("supports_instancing", f.supportsInstancing);
    t.Set("supports_location_service", f.supportsLocationService);
    t.Set("supports_render_textures", f.supportsRenderTextures);
    t.Set("supports_render_to_cubemap", f.supportsRenderToCubemap);
    t.Set("supports_shadows", f.supportsShadows);
    t.Set("supports_stencil", f.supportsStencil);
    t.Set("supports_vibration", f.supportsVibration);
    t.Set("system_memory_size", f.systemMemorySize);
    return t;
}

} // namespace Tovrin1
