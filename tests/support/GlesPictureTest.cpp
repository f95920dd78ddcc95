/*
 * Puts the fixture's GL device in the global slot, draws frames through the engine's managers and
 * reads the square target back as bytes. SetUp, RenderFrame, ReadTarget and TearDown run in that
 * order, sharing the device, the target and the lists of objects to destroy. The installed flag
 * decides whether TearDown has engine state to undo before the base fixture's own.
 */
#include "tests/support/GlesPictureTest.h"

#include <GLES2/gl2.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/filters/ImageFilters.h"
#include "engine/render/loop/PrePassRenderLoop.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "tests/support/ShippedShaders.h"

void GlesPictureTest::SetUp() {
    GlesDeviceTest::SetUp();
    // A skip inside the base SetUp returns only from that function, so it has to be checked here.
    if (IsSkipped())
        return;
    SetGfxDevice(m_Device.release());
    // Set before the steps below, so a failed assertion on the target still gets the full
    // teardown.
    m_DeviceInstalled = true;
    Tincture::InitializeGlobalProperties();
    m_ShippedShaders = AddShippedHiddenShaders();
    InstallShippedLightVolumes();
    if (m_TargetSide <= 0)
        return;
    m_Target = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    m_Target->Reset();
    m_Target->SetWidth(m_TargetSide);
    m_Target->SetHeight(m_TargetSide);
    m_Target->SetDepthFormat(2);
    ASSERT_TRUE(m_Target->Create());
}

void GlesPictureTest::TearDown() {
    if (m_DeviceInstalled) {
        for (GameObject* gameObject : m_Objects)
            DestroyObjectImmediate(gameObject);
        m_Objects.clear();
        // Runs while the assets still exist, after their users are gone.
        Renderer::UpdateAllRenderers();
        for (Object* object : m_Assets)
            DestroySingleObject(object);
        m_Assets.clear();
        RenderTexture::SetActive(nullptr);
        if (m_Target != nullptr)
            DestroySingleObject(m_Target);
        m_Target = nullptr;
        GetRenderTexturePool().Cleanup();
        // The engine's copy material (Graphics.Blit's) holds device state of this device: it goes with it.
        CleanupBlitMaterial();
        RemoveShippedShaders(m_ShippedShaders);
        CleanupPrePassResources();
        RemoveShippedLightVolumes();
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
        DestroyGfxDevice();
        m_DeviceInstalled = false;
    }
    GlesDeviceTest::TearDown();
}

void GlesPictureTest::RenderFrame() {
    Renderer::UpdateAllRenderers();
    GetRenderManager().RenderOffscreenCameras();
    GetRendererScene().ClearIntermediateRenderers();
    GetRendererScene().EndOfFrameVisibility();
}

std::vector<uint8_t> GlesPictureTest::ReadTarget() {
    // Side 64 gives 64 * 64 * 4 = 16384 bytes, which stay zero without a target.
    std::vector<uint8_t> pixels(size_t(m_TargetSide) * size_t(m_TargetSide) * 4);
    if (m_Target == nullptr)
        return pixels;
    // Passing through null makes the next call a real change of target.
    RenderTexture::SetActive(nullptr);
    RenderTexture::SetActive(m_Target);
    // Rows are multiples of four bytes, so GL's default pack alignment adds no padding.
    glReadPixels(0, 0, m_TargetSide, m_TargetSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
