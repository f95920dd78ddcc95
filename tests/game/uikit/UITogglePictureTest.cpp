// A radio group of three toggles drawn on the headless GL ES 2 device at 1136 x 640 and read back: each toggle a
// grey box with a green check mark; only the active toggle's mark shows, and a click moves it after the fade. An
// orthographic camera of half the screen height in size over a black background, so world (x, y) is pixel
// (x + W/2, y + H/2).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object/ManagerContext.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIToggle.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/game/uikit/UIKitTestSupport.h"
#include "tests/support/LogCapture.h"

namespace UIKitTests {
namespace {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

class UITogglePictureTest : public UIKitTest {
protected:
    void SetUp() override {
        if (!MakeGles2TestContextCurrent())
            GTEST_SKIP() << "no surfaceless EGL";
        ResetGlesTestState();
        m_SavedCaps = GetDeviceCaps();
        ResetGlesFunctions();
        {
            LogCapture quiet;
            SetGfxDevice(CreateGfxDeviceGLES(2));
        }
        m_Gl = true;
        Tincture::RuntimeInitialize();
        UIKitTest::SetUp();
    }
    void TearDown() override {
        if (!m_Gl)
            return;
        UIDrawCall::ReleaseAll();
        UIKitTest::TearDown();
        ::Renderer::UpdateAllRenderers();
        ::RenderTexture::SetActive(nullptr);
        GetRenderTexturePool().Cleanup();
        std::vector<int32_t> ids;
        ::Object::FindAllDerivedObjects(::RenderTexture::kClassID, &ids, true);
        for (int32_t id : ids)
            if (::Object* object = ::Object::IDToPointer(id))
                DestroySingleObject(object);
        ::Shader::CleanupClass();
        Tincture::RuntimeCleanup();
        DestroyGfxDevice();
        GetDeviceCaps() = m_SavedCaps;
        ResetGlesExtensionCache();
    }

    void Screen(int w, int h) {
        W = w;
        H = h;
        SetScreen(w, h);
        m_Target = TavroEngine::RenderTexture::Create(w, h, 16, TavroEngine::RenderTextureFormat::ARGB32);
        ASSERT_TRUE(m_Target->Create());
        Obj<TavroEngine::Camera> cam = NewObject("Camera")->AddComponent<TavroEngine::Camera>();
        cam->set_clearFlags(TavroEngine::CameraClearFlags::SolidColor);
        cam->set_backgroundColor(Color(0, 0, 0, 1));
        cam->set_orthographic(true);
        cam->set_orthographicSize(float(h) * 0.5f);
        cam->set_nearClipPlane(-100);
        cam->set_farClipPlane(100);
        cam->set_targetTexture(m_Target);
    }
    void Render() {
        Step();
        ::Renderer::UpdateAllRenderers();
        GetRenderManager().RenderOffscreenCameras();
        GetRendererScene().EndOfFrameVisibility();
        TavroEngine::RenderTexture::set_active(m_Target);
        m_Picture = TavroEngine::Texture2D::Create(W, H, TavroEngine::TextureFormat::RGBA32, false);
        m_Picture->ReadPixels(TavroEngine::Rect(0, 0, float(W), float(H)), 0, 0);
        m_Picture->Apply();
        TavroEngine::RenderTexture::set_active(nullptr);
    }
    // The colour under world (x, y).
    Color At(float x, float y) const {
        return m_Picture->GetPixel(int(std::floor(x + float(W / 2))), int(std::floor(y + float(H / 2))));
    }

    bool m_Gl = false;
    DeviceCaps m_SavedCaps;
    int W = 0, H = 0;
    Obj<TavroEngine::RenderTexture> m_Target;
    Obj<TavroEngine::Texture2D> m_Picture;
};

TEST_F(UITogglePictureTest, OnlyTheActiveToggleOfAGroupShowsItsMark) {
    Screen(1136, 640);
    Obj<UIPanel> panel = Add<UIPanel>("Panel", nullptr);
    Obj<UIToggle> toggles[3];
    for (int i = 0; i < 3; ++i) {
        Obj<UIToggle> t = Add<UIToggle>("Toggle", panel->gameObject());
        t->transform()->set_localPosition(Vector3(-200.0f + 200.0f * float(i), 0, 0));
        t->group = 1;
        t->startsActive = i == 0;
        Obj<UIKitTestQuad> box = AddQuad(t->gameObject(), 0, NewMaterial(), 60);
        box->set_color(Color(0.5f, 0.5f, 0.5f, 1));
        Obj<UIKitTestQuad> mark = AddQuad(t->gameObject(), 1, NewMaterial(), 30);
        mark->set_color(Color(0, 1, 0, 1));
        t->activeSprite = Obj<UIWidget>(mark.Get());
        toggles[i] = t;
    }
    Render();
    // The mark (green) covers the box's centre; the box's rim stays grey.
    const float xs[] = {-200, 0, 200};
    auto marked = [&](int i) { return At(xs[i], 0).g > 0.9f && At(xs[i], 0).r < 0.1f; };
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(1));
    EXPECT_FALSE(marked(2));
    for (float x : xs)
        EXPECT_NEAR(At(x + 25, 0).r, 0.5f, 0.02f) << "the box at " << x;

    toggles[2]->OnClick();
    for (int i = 0; i < 10; ++i)
        Step(0.05);
    Render();
    EXPECT_FALSE(marked(0));
    EXPECT_FALSE(marked(1));
    EXPECT_TRUE(marked(2));
    EXPECT_NEAR(At(-200, 0).r, 0.5f, 0.02f) << "the box shows through where the mark faded out";
}

} // namespace
} // namespace UIKitTests
