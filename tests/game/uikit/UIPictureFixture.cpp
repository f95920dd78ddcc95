/*
 * Runs each picture test on a fresh GL ES 2 device and turns one drawn frame into colours that can
 * be looked up by world position. A test calls Screen, then Render, then Pixel: Screen makes the
 * target and the camera, Render copies the target into m_Picture, and Pixel reads that copy. SetUp
 * sets m_Gl once the device exists, and TearDown undoes nothing unless it is set.
 */
#include "tests/game/uikit/UIPictureFixture.h"

#include <cmath>
#include <vector>

#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/script/api/GameObject.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/uikit/UIDrawCall.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/LogCapture.h"

namespace UIKitTests {

void UIPictureTest::SetUp() {
    // GTEST_SKIP leaves only SetUp; TearDown still runs, and finds m_Gl false.
    if (!MakeGles2TestContextCurrent())
        GTEST_SKIP() << "no surfaceless EGL";
    ResetGlesTestState();
    // Copied before the device is created and written back after it is destroyed.
    m_SavedCaps = GetDeviceCaps();
    ResetGlesFunctions();
    {
        LogCapture quiet;
        SetGfxDevice(CreateGfxDeviceGLES(2));
    }
    m_Gl = true;
    Tincture::InitializeGlobalProperties();
    UIKitTest::SetUp();
}

void UIPictureTest::TearDown() {
    if (!m_Gl)
        return;
    UIDrawCall::ReleaseAll();
    UIKitTest::TearDown();
    ::Renderer::UpdateAllRenderers();
    ::RenderTexture::SetActive(nullptr);
    GetRenderTexturePool().Cleanup();
    // Ids are gathered first and looked up one at a time, so an object that has gone by its turn
    // is passed over.
    std::vector<int32_t> ids;
    ::Object::FindAllDerivedObjects(::RenderTexture::kClassID, &ids, true);
    for (int32_t id : ids)
        if (::Object* object = ::Object::IDToPointer(id))
            DestroySingleObject(object);
    ::Shader::CleanupClass();
    Tincture::CleanupGlobalProperties();
    DestroyGfxDevice();
    GetDeviceCaps() = m_SavedCaps;
    ResetGlesExtensionCache();
}

void UIPictureTest::Screen(int w, int h) {
    W = w;
    H = h;
    SetScreen(w, h);
    m_Target = TavroEngine::RenderTexture::Create(w, h, 16, TavroEngine::RenderTextureFormat::ARGB32);
    ASSERT_TRUE(m_Target->Create());
    m_Camera = NewObject("Camera")->AddComponent<TavroEngine::Camera>();
    m_Camera->set_clearFlags(TavroEngine::CameraClearFlags::SolidColor);
    m_Camera->set_backgroundColor(TavroEngine::Color(0, 0, 0, 1));
    m_Camera->set_orthographic(true);
    // The size is half the visible height: 320 for a screen 640 high, which makes one world unit
    // one pixel.
    m_Camera->set_orthographicSize(float(h) * 0.5f);
    m_Camera->set_nearClipPlane(-100);
    m_Camera->set_farClipPlane(100);
    m_Camera->set_targetTexture(m_Target);
}

void UIPictureTest::Render() {
    Step();
    ::Renderer::UpdateAllRenderers();
    GetRenderManager().RenderOffscreenCameras();
    GetRendererScene().ClearIntermediateRenderers();
    GetRendererScene().EndOfFrameVisibility();
    // ReadPixels reads the active render texture, so the target has to be active until the copy is
    // done.
    TavroEngine::RenderTexture::set_active(m_Target);
    m_Picture = TavroEngine::Texture2D::Create(W, H, TavroEngine::TextureFormat::ARGB32, false);
    m_Picture->ReadPixels(TavroEngine::Rect(0, 0, float(W), float(H)), 0, 0);
    m_Picture->Apply();
    TavroEngine::RenderTexture::set_active(nullptr);
}

TavroEngine::Color UIPictureTest::Pixel(float x, float y) const {
    // floor keeps positions left of or below the picture negative: with W 100, x -50.5 gives -1,
    // where a plain cast would give 0.
    return m_Picture->GetPixel(int(std::floor(x + float(W / 2))), int(std::floor(y + float(H / 2))));
}

} // namespace UIKitTests
