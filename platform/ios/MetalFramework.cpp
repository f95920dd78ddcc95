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

bool MetalFrameworkBundle::ClassNamed(const std::string& name) const {
    static const char* const kClasses[] = {
        "MTLDepthStencilDescriptor",
        "MTLStencilDescriptor",
        "MTLRenderPipelineDescriptor",
        "MTLRenderPipelineColorAttachmentDescriptor",
        "MTLRenderPassDescriptor",
        "MTLRenderPassAttachmentDescriptor",
        "MTLRenderPassColorAttachmentDescriptor",
        "MTLRenderPassDepthAttachmentDescriptor",
        "MTLRenderPassStencilAttachmentDescriptor",
        "MTLSamplerDescriptor",
        "MTLVertexDescriptor",
        "MTLVertexAttributeDescriptor",
        "MTLVertexBufferLayoutDescriptor",
        "MTLTextureDescriptor",
    };
    for (const char* known : kClasses)
        if (name == known)
            return true;
    return false;
}

const MetalFrameworkBundle* GetMetalFrameworkBundle() {
    static const MetalFrameworkBundle s_Bundle;
    return s_Loaded ? &s_Bundle : nullptr;
}

std::shared_ptr<metal::Device> MetalCreateSystemDefaultDevice() {
    if (!s_Loaded || IsFaultSet(Fault::kMetalDeviceAbsent))
        return nullptr;
    return std::make_shared<metal::Device>("Stand-in GPU");
}

} // namespace ios
