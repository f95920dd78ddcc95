// The pre-pass lighting samples scene depth from the camera target's own depth on devices that neither redraw nor
// copy it (Metal): that must be a depth texture, never the target's colour texture.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/MetalContext.h"
#include "engine/render/texture/RenderTexture.h"
#include "platform/metal/MetalStandIn.h"

namespace {

class PrePassTargetDepthTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_SavedCaps = GetDeviceCaps();
        m_Api = std::make_unique<metal::Device>("Test GPU");
        MetalHostHooks& hooks = GetMetalHostHooks();
        hooks = MetalHostHooks();
        hooks.device = m_Api.get();
        hooks.commandQueue = m_Api->newCommandQueue();
        hooks.screenWidth = 64;
        hooks.screenHeight = 32;
        // Reset before the device is made, so the capabilities a test reads come from this set-up
        // and not from a device used earlier.
        GetDeviceCaps().ResetToInitial();
        m_Metal = static_cast<GfxDeviceMetal*>(CreateGfxDeviceMetal());
        SetGfxDevice(m_Metal); // the render texture reaches the device through the global, which owns it
    }
    void TearDown() override {
        // The target goes first, while the Metal device behind its surfaces is still the global
        // one. The pointer is null if a test stopped before MakeTarget.
        if (m_Target != nullptr)
            DestroySingleObject(m_Target);
        SetGfxDevice(CreateNullGfxDevice());
        ResetMetalFrameState();
        GetMetalHostHooks() = MetalHostHooks();
        // Freed only after the global device has been replaced and the hooks, which held this raw
        // pointer, have been cleared.
        m_Api.reset();
        GetDeviceCaps() = m_SavedCaps;
    }
    RenderTexture* MakeTarget() {
        m_Target = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        m_Target->Reset();
        m_Target->SetWidth(16);
        m_Target->SetHeight(8);
        m_Target->SetDepthFormat(2);
        return m_Target;
    }

    DeviceCaps m_SavedCaps;
    std::unique_ptr<metal::Device> m_Api;
    GfxDeviceMetal* m_Metal = nullptr;
    RenderTexture* m_Target = nullptr;
};

} // namespace

TEST_F(PrePassTargetDepthTest, AColourTargetsDepthOnMetalIsADepthTextureOfItsOwn) {
    EXPECT_TRUE(GetDeviceCaps().hasDepthStencilTexture);
    RenderTexture* target = MakeTarget();
    ASSERT_TRUE(target->Create());
    // Kept by value, so the old ID can still be looked up once Release has made the target forget
    // it.
    const TextureID depth = target->GetDepthTextureID();
    ASSERT_TRUE(depth.IsValid());
    EXPECT_NE(depth.m_ID, target->GetTextureID().m_ID);
    auto depthTexture = GetTextureEntryMetal(depth);
    auto colorTexture = GetTextureEntryMetal(target->GetTextureID());
    ASSERT_NE(depthTexture, nullptr);
    ASSERT_NE(colorTexture, nullptr);
    EXPECT_EQ(depthTexture->pixelFormat(), uint32_t(metal::kPixelFormatDepth32Float));
    EXPECT_NE(colorTexture->pixelFormat(), uint32_t(metal::kPixelFormatDepth32Float));
    // Released surfaces leave no depth texture behind.
    target->Release();
    EXPECT_FALSE(target->GetDepthTextureID().IsValid());
    EXPECT_EQ(GetTextureEntryMetal(depth), nullptr);
}

TEST_F(PrePassTargetDepthTest, ADepthFormatTargetIsItsOwnDepthAndATargetWithoutDepthHasNone) {
    RenderTexture* target = MakeTarget();
    target->SetColorFormat(1); // Depth
    ASSERT_TRUE(target->Create());
    EXPECT_EQ(target->GetDepthTextureID().m_ID, target->GetTextureID().m_ID);
    target->Release();
    // The same object is created a second time, so a depth ID left from the first round would show
    // up below.
    target->SetColorFormat(0);
    target->SetDepthFormat(0);
    ASSERT_TRUE(target->Create());
    EXPECT_FALSE(target->GetDepthTextureID().IsValid());
}
