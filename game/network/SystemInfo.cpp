/*
 * Builds the device-facts table from the engine's static getters, turning engine strings into
 * UTF-8 text on the way. The one value from elsewhere is the installation identifier, which comes
 * from a replaceable function kept in a function-local static. SetInstallationIdentifierSource
 * fills that slot and toHashtable reads it, so the source has to be set before the first table
 * that should carry an identifier.
 */
#include "game/network/SystemInfo.h"

#include "engine/render/api/DeviceApi.h"

namespace Tovrin1 {

namespace {

// A null engine string becomes empty text, so the table cannot tell the two apart.
std::string Text(const System::String& s) {
    return s.IsNull() ? std::string() : s.ToUTF8();
}

// Returned by reference so that the setter and the reader share one slot; being built on first
// use, it does not depend on static initialisation order.
std::function<std::string()>& IdentifierSource() {
    static std::function<std::string()> source;
    return source;
}

const char* NameOf(TavroEngine::NPOTSupport support) {
    switch (support) {
    case TavroEngine::NPOTSupport::None:
        return "None";
    case TavroEngine::NPOTSupport::Restricted:
        return "Restricted";
    case TavroEngine::NPOTSupport::Full:
        return "Full";
    }
    // Reached only by a value outside the three enumerators, such as a cast integer.
    return "None";
}

} // namespace

ReplyMap SystemInfo::toHashtable() {
    using S = TavroEngine::SystemInfo;
    ReplyMap t;
    t.Set("device_model", Text(S::deviceModel()));
    t.Set("device_name", Text(S::deviceName()));
    // Calling an empty std::function throws std::bad_function_call, hence the test before the
    // call.
    t.Set("device_unique_identifier", IdentifierSource() ? IdentifierSource()() : std::string());
    t.Set("graphics_device_id", S::graphicsDeviceID());
    t.Set("graphics_device_name", Text(S::graphicsDeviceName()));
    t.Set("graphics_device_vendor", Text(S::graphicsDeviceVendor()));
    t.Set("graphics_device_vendor_id", S::graphicsDeviceVendorID());
    t.Set("graphics_device_version", Text(S::graphicsDeviceVersion()));
    t.Set("graphics_memory_size", S::graphicsMemorySize());
    t.Set("graphics_pixel_fillrate", S::graphicsPixelFillrate());
    t.Set("graphics_shader_level", S::graphicsShaderLevel());
    t.Set("npot_support", std::string(NameOf(S::npotSupport())));
    t.Set("operating_system", Text(S::operatingSystem()));
    t.Set("processor_count", S::processorCount());
    t.Set("processor_type", Text(S::processorType()));
    t.Set("supported_render_target_count", S::supportedRenderTargetCount());
    t.Set("supports_3d_textures", S::supports3DTextures());
    t.Set("supports_accelerometer", S::supportsAccelerometer());
    t.Set("supports_compute_shaders", S::supportsComputeShaders());
    t.Set("supports_gyroscope", S::supportsGyroscope());
    t.Set("supports_image_effects", S::supportsImageEffects());
    t.Set("supports_instancing", S::supportsInstancing());
    t.Set("supports_location_service", S::supportsLocationService());
    t.Set("supports_render_textures", S::supportsRenderTextures());
    t.Set("supports_render_to_cubemap", S::supportsRenderToCubemap());
    t.Set("supports_shadows", S::supportsShadows());
    t.Set("supports_stencil", S::supportsStencil());
    t.Set("supports_vibration", S::supportsVibration());
    t.Set("system_memory_size", S::systemMemorySize());
    return t;
}

void SystemInfo::SetInstallationIdentifierSource(std::function<std::string()> source) {
    IdentifierSource() = std::move(source);
}

} // namespace Tovrin1
