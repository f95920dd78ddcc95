// Pictures of the 2D layer on the headless GL ES 2 device, read back: a quad placed by the layout on two screen
// sizes, a half fade, atlas quads, tiles and fans, text, and a list clipped by a divided camera. The 2D camera draws
// over a black background camera into a render texture of the screen's size; world (x, y) is pixel
// (x + W/2, y + H/2).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/gui3d/Gui3DServices.h"
#include "game/sys/Layers.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDivideCamera.h"
#include "game/sys/cFade.h"
#include "game/sys/cLayout.h"
#include "game/sys/cTexObj.h"
#include "game/sys/cTextObj.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace Gui3DPictureTests {

using namespace Tovrin1::Sys;
using System::String;
using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

const Color kBlack(0, 0, 0, 1);
const Color kWhite(1, 1, 1, 1);
const Color kRed(1, 0, 0, 1);
const Color kGreen(0, 1, 0, 1);

bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
}

std::string Describe(const Color& c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

class Gui3DPictureTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        if (IsSkipped())
            return;
        SetGfxDevice(m_Device.release());
        Tincture::InitializeGlobalProperties();
        EnsureScriptHostStarted();
        Tovrin1::Gui3D::InstallGui3DServices(); // text objects lay out with the 2D layer's renderer
        RegisterBuiltinTagsAndLayers();
        static const bool s_RenderBindings = (RegisterRenderScriptBindings(), true);
        (void)s_RenderBindings;
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            ::Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
        {
            LogCapture quiet;
            m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        }
        SetManagerPtrInContext(kScriptRuntimeManagerSlot, m_Scripts);
        const char* files[] = {"shaders/GUI3D_AlphaBlendBack.shader", "shaders/GUI3D_SolidColor.shader"};
        for (int i = 0; i < 2; ++i) {
            m_Shaders[i] = ::Shader::CreateShaderFromText(Gui3DTests::ContentText(files[i]));
            ASSERT_NE(m_Shaders[i], nullptr);
            GetScriptMapper().AddShader(m_Shaders[i]);
        }
        cTexObj::Setup();
    }
    void TearDown() override {
        if (!IsSkipped()) {
            cTexObj::Remove();
            cLayout::Remove();
            Gui3DTests::UninstallTestFont();
            cScreen::SetSize(0, 0);
            for (int32_t classID : {::GameObject::kClassID, ::Mesh::kClassID, ::Material::kClassID,
                                    ::Texture2D::kClassID, ::RenderTexture::kClassID}) {
                std::vector<int32_t> ids;
                ::Object::FindAllDerivedObjects(classID, &ids, true);
                for (int32_t id : ids)
                    if (::Object* object = ::Object::IDToPointer(id))
                        classID == ::GameObject::kClassID ? DestroyObjectImmediate(static_cast<::GameObject*>(object))
                                                          : DestroySingleObject(object);
            }
            ::Renderer::UpdateAllRenderers();
            ::RenderTexture::SetActive(nullptr);
            GetRenderTexturePool().Cleanup();
            for (::Shader*& shader : m_Shaders)
                if (shader != nullptr) {
                    GetScriptMapper().RemoveShader(shader);
                    DestroySingleObject(shader);
                }
            SetManagerPtrInContext(kScriptRuntimeManagerSlot, nullptr);
            DestroySingleObject(m_Scripts);
            FlushDeferredScriptReleases();
            FillCommonScriptingClasses(false);
            ::Shader::CleanupClass();
            Tincture::CleanupGlobalProperties();
            DestroyGfxDevice();
        }
        GlesDeviceTest::TearDown();
    }

    // The screen: a render texture of its size, a black background camera and the 2D camera
    // ("GameManager/CameraGUI3D") over it, and the layout for that size.
    void Screen(int w, int h) {
        W = w;
        H = h;
        cScreen::SetSize(w, h);
        m_Target = TavroEngine::RenderTexture::Create(w, h, 16, TavroEngine::RenderTextureFormat::ARGB32);
        ASSERT_TRUE(m_Target->Create());
        Obj<GameObject> back = GameObject::Create(String(u"Background"));
        Obj<TavroEngine::Camera> backCam = back->AddComponent<TavroEngine::Camera>();
        backCam->set_clearFlags(TavroEngine::CameraClearFlags::SolidColor);
        backCam->set_backgroundColor(kBlack);
        backCam->set_cullingMask(0);
        backCam->set_depth(0);
        backCam->set_targetTexture(m_Target);
        Obj<GameObject> manager = GameObject::Create(String(u"GameManager"));
        Obj<GameObject> cam = GameObject::Create(String(u"CameraGUI3D"));
        cam->transform()->set_parent(manager->transform());
        cCameraGUI3D::Init(cam, 90);
        cCameraGUI3D::camera()->set_targetTexture(m_Target);
        cLayout::Setup();
        cLayout::instance()->Update();
    }
    // Every game object goes (the next screen starts empty).
    void ClearScene() {
        std::vector<int32_t> ids;
        ::Object::FindAllDerivedObjects(::GameObject::kClassID, &ids, true);
        for (int32_t id : ids)
            if (::Object* object = ::Object::IDToPointer(id))
                DestroyObjectImmediate(static_cast<::GameObject*>(object));
    }
    void Render() {
        ::Renderer::UpdateAllRenderers();
        GetRenderManager().RenderOffscreenCameras();
        GetRendererScene().ClearIntermediateRenderers();
        GetRendererScene().EndOfFrameVisibility();
        TavroEngine::RenderTexture::set_active(m_Target);
        m_Picture = TavroEngine::Texture2D::Create(W, H, TavroEngine::TextureFormat::ARGB32, false);
        m_Picture->ReadPixels(TavroEngine::Rect(0, 0, float(W), float(H)), 0, 0);
        m_Picture->Apply();
        TavroEngine::RenderTexture::set_active(nullptr);
    }
    // The pixel under world (x, y).
    Color At(float x, float y) const {
        return m_Picture->GetPixel(int(std::floor(x + float(W / 2))), int(std::floor(y + float(H / 2))));
    }
    void Expect(float x, float y, const Color& expected, const char* what) {
        const Color seen = At(x, y);
        EXPECT_TRUE(Near(seen, expected)) << what << " at world (" << x << ", " << y << ") on " << W << "x" << H << ": "
                                          << Describe(seen) << ", expected " << Describe(expected);
    }
    Obj<TavroEngine::Texture2D> SolidTexture(const Color& c) {
        Obj<TavroEngine::Texture2D> tex = TavroEngine::Texture2D::Create(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                tex->SetPixel(x, y, c);
        tex->Apply();
        return tex;
    }
    Obj<GameObject> Quad(const Color& c, float wid, float hei, eOriginIs origin, Vector3 at) {
        Obj<GameObject> obj = cTexObj::Generate(Obj<TavroEngine::Texture>(SolidTexture(c)), wid, hei, kWhite, origin);
        obj->transform()->set_position(at);
        return obj;
    }

    int W = 0, H = 0;
    ScriptRuntimeManager* m_Scripts = nullptr;
    ::Shader* m_Shaders[2] = {};
    Obj<TavroEngine::RenderTexture> m_Target;
    Obj<TavroEngine::Texture2D> m_Picture;
};

// The two screens every picture is taken on: a wide phone and a 4:3 tablet.
struct ScreenSize {
    int w, h;
};
constexpr ScreenSize kScreens[] = {{1136, 640}, {1024, 768}};

TEST_F(Gui3DPictureTest, TheLayoutPlacesAQuadOnEveryScreen) {
    // The caution image's place: design (426, 320) centred is world (-0.5, 0) on 1136 x 640 (centre offset 141.5)
    // and (-0.6, 0) at scale 1.2 on 1024 x 768.
    const struct {
        int w, h;
        float cx, scale;
    } screens[] = {{1136, 640, -0.5f, 1}, {1024, 768, -0.6f, 1.2f}};
    for (const auto& s : screens) {
        Screen(s.w, s.h);
        Obj<GameObject> caution = Quad(kRed, 100, 50, eOriginIs::CENTER, {0, 0, 0});
        cLayout::SetPosition(caution->transform(), eLayout::CENTER, cLayout::LAYOUT_CENTER_X, cLayout::LAYOUT_CENTER_Y,
                             -100);
        cLayout::SetScale(caution->transform());
        EXPECT_NEAR(caution->transform()->position().x, s.cx, 1e-4);
        Render();
        const float halfW = 50 * s.scale, halfH = 25 * s.scale;
        Expect(s.cx, 0, kRed, "the quad's centre");
        Expect(s.cx - halfW + 2, halfH - 2, kRed, "inside its left-top corner");
        Expect(s.cx + halfW - 2, -halfH + 2, kRed, "inside its right-bottom corner");
        Expect(s.cx - halfW - 3, 0, kBlack, "left of it");
        Expect(s.cx + halfW + 3, 0, kBlack, "right of it");
        Expect(s.cx, halfH + 3, kBlack, "above it");
        ClearScene();
    }
}

TEST_F(Gui3DPictureTest, AHalfFadeDarkensWhatIsBehindIt) {
    for (const ScreenSize& s : kScreens) {
        Screen(s.w, s.h);
        Quad(kWhite, float(s.w), float(s.h), eOriginIs::CENTER, {0, 0, -100});
        cFade3D pauseLike(-850);
        pauseLike.fadeStart(Color(0, 0, 0, 1), 0.5f, 0);
        pauseLike.Update();
        cFadeScreen::Setup();
        cFadeScreen::FadeSet(0.5f); // the screen fade over the right half only
        cFadeScreen::instance()->obj()->transform()->set_position({float(s.w / 2), 0, -999});
        Render();
        Expect(-float(s.w / 4), 0, Color(0.5f, 0.5f, 0.5f, 1), "white under one half fade");
        Expect(float(s.w / 4), 0, Color(0.25f, 0.25f, 0.25f, 1), "white under both half fades");
        cFadeScreen::Remove();
        ClearScene();
    }
}

TEST_F(Gui3DPictureTest, AtlasQuadsTilesAndFansShowTheirImage) {
    for (const ScreenSize& s : kScreens) {
        Screen(s.w, s.h);
        // A 64 x 64 atlas: the left half red, the right half green.
        Obj<TavroEngine::Texture2D> sheet = TavroEngine::Texture2D::Create(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                sheet->SetPixel(x, y, x < 32 ? kRed : kGreen);
        sheet->Apply();
        Obj<GameObject> holder = GameObject::Create(String(u"Atlas"));
        Obj<mbAtlas> atlas = holder->AddComponent<mbAtlas>();
        atlas->m_texWid = atlas->m_texHei = 64;
        atlas->m_material = TavroEngine::Material::Create(cTexObj::instance()->shader());
        atlas->m_material->set_mainTexture(sheet);
        atlas->m_info = MakeRef<System::Collections::Generic::List<Ref<cAtlasInfo>>>();
        atlas->m_info->Add(MakeRef<cAtlasInfo>(String(u"red"), 0, 0, 0.5f, 1, 32, 64));
        atlas->m_info->Add(MakeRef<cAtlasInfo>(String(u"green"), 0.5f, 0, 0.5f, 1, 32, 64));

        atlas->GenerateObj("green", Vector3(-300, 0, -100), eOriginIs::CENTER, 0, 0, false);
        atlas->GenerateObj("red", Vector3(-100, 32, -100), eOriginIs::LEFT_TOP, 80, 64, true);
        auto fan = MakeRef<cAtlasMeshSpec>("green", Vector3(200, 0, -100), eOriginIs::CENTER, 100, 100, false);
        fan->SetFan(0, std::numbers::pi_v<float> / 2, std::numbers::pi_v<float> / 16);
        atlas->GenerateObj(fan);
        Render();
        Expect(-300, 0, kGreen, "the atlas quad");
        Expect(-300 + 18, 0, kBlack, "beside the 32-pixel quad");
        Expect(-100 + 10, 0, kRed, "the first tile");
        Expect(-100 + 70, 0, kRed, "the cut third tile");
        Expect(-100 + 84, 0, kBlack, "past the tiled area");
        Expect(220, 20, kGreen, "inside the quarter fan");
        Expect(180, 20, kBlack, "left of the fan's start");
        Expect(220, -20, kBlack, "below the fan");
        ClearScene();
    }
}

TEST_F(Gui3DPictureTest, TextShowsItsGlyphs) {
    ASSERT_TRUE(Gui3DTests::InstallTestFont());
    for (const ScreenSize& s : kScreens) {
        Screen(s.w, s.h);
        cTextObj text{cTextObjParam()};
        Obj<GameObject> shown = text.GenerateObj(String(u"1"), eOriginIs::LEFT_TOP);
        shown->transform()->set_position({0, 0, -100});
        Render();
        // "1" is ..#.. in the middle rows and .###. in the last: columns of 24/7 units. The sheet is sampled with
        // filtering, so a glyph pixel reads as lit above half brightness.
        const float unit = 24.0f / 7;
        const struct {
            float col, row;
            bool lit;
            const char* what;
        } samples[] = {
            {2.5f, 3.5f, true, "the stem"},
            {0.5f, 3.5f, false, "left of the stem"},
            {4.5f, 3.5f, false, "right of the stem"},
            {1.5f, 6.5f, true, "the foot's left end"},
            {3.5f, 6.5f, true, "the foot's right end"},
            {4.5f, 6.5f, false, "past the foot"},
            {2.5f, 8.5f, false, "below the line"},
        };
        for (const auto& p : samples) {
            const Color seen = At(p.col * unit, -p.row * unit);
            EXPECT_EQ(seen.r > 0.5f, p.lit) << p.what << " on " << s.w << "x" << s.h << ": " << Describe(seen);
        }
        ClearScene();
    }
}

TEST_F(Gui3DPictureTest, ADividedCameraClipsAListToItsWindow) {
    for (const ScreenSize& s : kScreens) {
        Screen(s.w, s.h);
        cDivideCameraParameter param; // window (0, 0, 426, 320) of the design canvas, left anchored
        cDivideCamera divided(param);
        ASSERT_NE(divided.camera(), nullptr);
        const float scale = float(s.h) / 640;
        const float right = -float(s.w / 2) + 426 * scale; // the window's right edge in the world
        // Three list items on the divided layer: inside, across the right edge, below the window.
        const float ys[] = {100, 200, -100};
        for (float y : ys) {
            Obj<GameObject> item = Quad(kWhite, 400, 40, eOriginIs::LEFT_MIDDLE, {right - 200, y, -100});
            item->set_layer(eLayer::GUI_Divide);
        }
        Render();
        Expect(right - 100, 100, kWhite, "an item inside the window");
        Expect(right - 4, 200, kWhite, "an item just inside the right edge");
        Expect(right + 4, 200, kBlack, "the same item just past the edge");
        Expect(right - 100, -100, kBlack, "an item below the window");
        divided.destroy();
        ClearScene();
    }
}

// Text objects through the font renderer, with the markup: a preset colour, a saved and restored span, outline and
// shadow, ruby, a word wrapped at the box width, a centred line and "?" for a missing glyph. At size 48 one pixel
// of the 7-pixel font is 48/7 screen pixels; glyphs advance six of them.
TEST_F(Gui3DPictureTest, MarkedUpTextsShowTheirColoursEffectsRubyAndLayout) {
    ASSERT_TRUE(Gui3DTests::InstallTestFont());
    const float p = 48.0f / 7;
    auto lit = [](const Color& c) { return std::max({c.r, c.g, c.b}) > 0.5f; };
    for (const ScreenSize& s : kScreens) {
        Screen(s.w, s.h);
        auto text = [](const String& str, float x, float y, int32_t wid = 0,
                       BitmapFont::Align align = BitmapFont::Align::LEFT, int32_t size = 48) {
            cTextObjParam param(wid, 0);
            param.fontSize = size;
            param.align = align;
            cTextObj gen(param);
            Obj<GameObject> obj = gen.GenerateObj(str, eOriginIs::LEFT_TOP);
            obj->transform()->set_position({x, y, -100});
        };
        // Column c, row r of glyph k of a text at (x, y): the centre of that font pixel.
        auto at = [&](float x, float y, int k, float c, float r) {
            return At(x + 6 * p * float(k) + (c + 0.5f) * p, y - (r + 0.5f) * p);
        };
        text(String(u"[c\u8D64]A"), -480, 300);
        text(String(u"B[<c#ff0000]C[>]D"), -480, 220);
        // At size 24, where one mesh unit is more than a sheet pixel, so the one-unit outline shows past the
        // glyph's filtered edge.
        text(String(u"[e#0000FF k#00FF00]A"), -480, 140, 0, BitmapFont::Align::LEFT, 24);
        text(String(u"{\u6F22\u5B57:\u304B\u3093\u3058}"), -480, 40);
        text(String(u"AB CD"), -480, -60, 120);
        text(String(u"A"), 0, 300, 300, BitmapFont::Align::CENTER);
        text(String(u"\u00E9"), 0, 140);
        {
            LogCapture quiet; // the missing glyph is reported
            Render();
        }
        const std::string on = " on " + std::to_string(s.w) + "x" + std::to_string(s.h);

        const Color red = at(-480, 300, 0, 0, 3);
        EXPECT_TRUE(red.r > 0.8f && red.g < 0.4f && red.b < 0.4f) << "preset red" << on << ": " << Describe(red);
        const Color b = at(-480, 220, 0, 0, 3), c = at(-480, 220, 1, 0, 3), d = at(-480, 220, 2, 0, 3);
        EXPECT_TRUE(b.r > 0.8f && b.g > 0.8f) << "before the span" << on << ": " << Describe(b);
        EXPECT_TRUE(c.r > 0.8f && c.g < 0.2f) << "in the span" << on << ": " << Describe(c);
        EXPECT_TRUE(d.r > 0.8f && d.g > 0.8f) << "restored after it" << on << ": " << Describe(d);

        // The outline one unit left of the stem; the shadow two units below the foot, shifted right by two.
        const float q = 24.0f / 7;
        const Color outline = At(-480 - 0.5f, 140 - 3.5f * q), shadow = At(-480 + 0.5f * q + 2, 140 - 24.5f);
        const Color face = At(-480 + 0.5f * q, 140 - 3.5f * q);
        EXPECT_TRUE(outline.b > 0.25f && outline.b > 2 * std::max(outline.r, outline.g))
            << "outline" << on << ": " << Describe(outline);
        EXPECT_TRUE(shadow.g > 0.4f && shadow.g > 2 * std::max(shadow.r, shadow.b))
            << "shadow" << on << ": " << Describe(shadow);
        EXPECT_TRUE(face.r > 0.8f && face.g > 0.8f && face.b > 0.8f) << "the glyph itself" << on;

        // The ruby stands in the half size above the base: ink in that band over the base's width.
        int rubyInk = 0, baseInk = 0;
        for (float y = 2; y < 22; y += 1)
            for (float x = 0; x < 12 * p; x += 1)
                rubyInk += lit(At(-480 + x, 40 + y));
        for (float y = -46; y < -2; y += 1)
            for (float x = 0; x < 12 * p; x += 1)
                baseInk += lit(At(-480 + x, 40 + y));
        EXPECT_GT(rubyInk, 40) << "ruby" << on;
        EXPECT_GT(baseInk, 200) << "its base" << on;

        // "CD" does not fit the 120-wide box after "AB ": it starts the next line.
        EXPECT_TRUE(lit(at(-480, -60 - 48, 0, 0, 3))) << "C on the second line" << on;
        const float cFirstLine = -480 + 12 * p + 48 * 0.25f * std::round(6 * 4096.0f / 7) / 8192;
        EXPECT_FALSE(lit(At(cFirstLine + 0.5f * p, -60 - 3.5f * p))) << "nothing where C would have been" << on;

        // "A" (ink five pixels wide) centred in a 300-wide box.
        const float left = (300 - 5 * p) / 2;
        EXPECT_TRUE(lit(at(left, 300, 0, 0, 3))) << "centred A's stem" << on;
        EXPECT_FALSE(lit(at(0, 300, 0, 0, 3))) << "nothing at the box's left" << on;

        // "?" stands in for the missing character: its dot (row 6) and the gap above it (row 5).
        EXPECT_TRUE(lit(at(0, 140, 0, 2, 6))) << "the stand-in's dot" << on;
        EXPECT_FALSE(lit(at(0, 140, 0, 2, 5))) << "the gap above it" << on;
        ClearScene();
    }
}

} // namespace Gui3DPictureTests
