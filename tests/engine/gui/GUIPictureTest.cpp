// A GUILayout window with a label, a button, a toggle, a slider and a text field drawn by the GL ES 2 device into a
// render target and read back.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gui/GUIDrawing.h"
#include "engine/gui/GUIElement.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/gui/GUIModule.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/player/BuiltinResourceManager.h"
#include "engine/render/api/GraphicsApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/text/Font.h"
#include "engine/text/FontShader.h"
#include "engine/text/StrokeFont.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/engine/gui/GUITestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace GUITests {
namespace {

constexpr int kPictureWidth = 320, kPictureHeight = 480;

class GUIPictureTest : public GUITest {
protected:
    void SetUp() override {
        GUITest::SetUp();
        m_Device.SetUp();
        if (m_Device.IsSkipped())
            GTEST_SKIP() << "no surfaceless EGL";
        // As in the player, engine objects reach script code as wrappers of the engine's script classes (the GUI's
        // own materials through GUI.blendMaterial and GUI.blitMaterial): that takes the script runtime's class table.
        m_Scripts = StartTestScriptRuntime(true);
    }
    void TearDown() override {
        if (m_Device.Ready()) {
            CleanupGUIModule(); // materials and skin textures belong to this device
            InitializeGUIModule();
            InitGUIManager();
        }
        if (m_Scripts != nullptr)
            DestroySingleObject(m_Scripts);
        m_Device.TearDown();
        GUITest::TearDown();
    }
    ScriptRuntimeManager* m_Scripts = nullptr;
    // The device side of the test: a real GL ES 2 device and a colour target of the picture's size.
    struct DeviceFixture : GlesDeviceTest {
        void TestBody() override {}
        void SetUp() override {
            GlesDeviceTest::SetUp();
            if (IsSkipped())
                return;
            SetGfxDevice(m_Device.get());
            Tincture::InitializeGlobalProperties();
            glGenTextures(1, &target);
            glBindTexture(GL_TEXTURE_2D, target);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPictureWidth, kPictureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            glBindTexture(GL_TEXTURE_2D, 0);
            glGenFramebuffers(1, &framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        void TearDown() override {
            if (m_Device) {
                ::Shader::CleanupClass();
                Tincture::CleanupGlobalProperties();
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                glDeleteFramebuffers(1, &framebuffer);
                glDeleteTextures(1, &target);
                m_Device.release();
                DestroyGfxDevice();
            }
            GlesDeviceTest::TearDown();
        }
        bool Ready() const { return m_Device != nullptr; }
        GLuint target = 0, framebuffer = 0;
    };
    // The pixel at GUI coordinates (origin top left).
    const uint8_t* Pixel(int x, int y) const {
        return &m_Pixels[(size_t(kPictureHeight - 1 - y) * kPictureWidth + size_t(x)) * 4];
    }
    void ReadBack() {
        m_Pixels.assign(size_t(kPictureWidth) * kPictureHeight * 4, 0);
        glReadPixels(0, 0, kPictureWidth, kPictureHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_Pixels.data());
    }
    DeviceFixture m_Device;
    std::vector<uint8_t> m_Pixels;
};

// A 2 x 2 texture of one colour; the test destroys it.
::Texture2D* MakeSolidTexture(ColorRGBAf colour) {
    auto* texture = static_cast<::Texture2D*>(
        ::Object::Produce(::Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->InitTexture(2, 2, kTexFormatRGBA32, 0, 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture->SetPixel(0, x, y, colour);
    texture->Apply(false, false);
    return texture;
}

::testing::AssertionResult Near(const uint8_t* p, int r, int g, int b, int tolerance = 6) {
    if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2])
                                         << ") expected (" << r << ", " << g << ", " << b << ")";
}

TEST_F(GUIPictureTest, ALayoutWindowWithFiveControls) {
    using namespace TavroEngine;
    Rect window(20, 20, 280, 200);
    Rect label, button, toggle, slider, field;
    System::String text(u"abc");
    AddGUIScript("Window", [&](GUIScript&) {
        window = GUILayout::Window(1, window, GUI::WindowFunction(System::Unbound([&](int32_t) {
                                       GUILayout::Label(System::String(u"Hello"));
                                       label = GUILayoutUtility::GetLastRect();
                                       GUILayout::Button(System::String(u"Press"));
                                       button = GUILayoutUtility::GetLastRect();
                                       GUILayout::Toggle(true, System::String(u"On"));
                                       toggle = GUILayoutUtility::GetLastRect();
                                       GUILayout::HorizontalSlider(0.5f, 0.0f, 1.0f);
                                       slider = GUILayoutUtility::GetLastRect();
                                       text = GUILayout::TextField(text);
                                       field = GUILayoutUtility::GetLastRect();
                                   })),
                                   System::String(u"Tools"));
    });
    Repaint();
    ReadBack();
    ASSERT_GT(button.m_Width, 20.0f);
    auto at = [&](const Rect& r, float dx, float dy) {
        return Pixel(int(window.m_XMin + r.m_XMin + dx), int(window.m_YMin + r.m_YMin + dy));
    };
    // Outside the window the target is untouched.
    EXPECT_TRUE(Near(Pixel(5, 5), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(310, 470), 0, 0, 0));
    // The window's own background (0.12, 0.12, 0.16 at 0.9 over black) between its title and the first control.
    EXPECT_TRUE(Near(Pixel(int(window.m_XMin) + 4, int(window.m_YMin + window.m_Height) - 4), 28, 28, 37));
    // Each control's background, away from its text.
    EXPECT_TRUE(Near(at(button, 3, button.m_Height / 2), 64, 64, 64)) << "button";
    EXPECT_TRUE(Near(at(toggle, 4, toggle.m_Height / 2), 26, 153, 51)) << "toggle (on)";
    EXPECT_TRUE(Near(at(field, field.m_Width - 4, field.m_Height / 2), 13, 13, 13)) << "text field";
    // The slider: dark trough at its ends, the light thumb in the middle.
    EXPECT_TRUE(Near(at(slider, 4, 6), 20, 20, 20)) << "trough";
    EXPECT_TRUE(Near(at(slider, slider.m_Width / 2, 6), 179, 179, 179)) << "thumb";
    // The label's glyphs (solid quads of the test font in the label colour) show somewhere in its rectangle.
    int bright = 0;
    for (int y = 0; y < int(label.m_Height); ++y)
        for (int x = 0; x < int(label.m_Width); ++x)
            if (at(label, float(x), float(y))[0] > 200)
                ++bright;
    EXPECT_GT(bright, 20);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The built-in resource file as the content builder writes it (with the default skin) becomes the GUI's default
// skin: a button drawn with it shows the skin's own background texture, loaded from the file.
TEST_F(GUIPictureTest, TheBuiltInResourceFileGivesTheDefaultSkin) {
    using namespace TavroEngine;
    resources.reset();
    BuiltinResourceFile file(true);
    ASSERT_TRUE(file.written);
    Obj<GUISkin> skin = GUISkin::GetBuiltinSkin();
    ASSERT_NE(skin, nullptr);
    BuiltinResourceManager& table = *GetBuiltinResourceManager();
    EXPECT_EQ(skin.GetInstanceID(),
              table.GetResourceInstanceID(::Object::StringToClassID("ScriptBehaviour"), "GameSkin/GameSkin.guiskin"));
    EXPECT_EQ(skin->m_Font.GetInstanceID(), table.GetResourceInstanceID(::Font::kClassID, "Arial.ttf"));
    // The twenty slots carry their names; the backgrounds are the file's textures.
    for (const char* name : {"box", "button", "toggle", "label", "textfield", "textarea", "window", "horizontalslider",
                             "horizontalsliderthumb", "verticalslider", "verticalsliderthumb", "horizontalscrollbar",
                             "horizontalscrollbarthumb", "verticalscrollbar", "verticalscrollbarthumb", "scrollview"})
        EXPECT_NE(skin->FindStyle(System::String(name)), nullptr) << name;
    const int32_t buttonTexture = table.GetResourceInstanceID(::Texture2D::kClassID, "GameSkin/button.png");
    EXPECT_EQ(skin->button()->m_Ptr->m_Normal.m_Background.instanceID, buttonTexture);
    EXPECT_EQ(skin->textField()->m_Ptr->m_Focused.m_Background.instanceID,
              table.GetResourceInstanceID(::Texture2D::kClassID, "GameSkin/textfield on.png"));

    int32_t drawnWith = 0;
    AddGUIScript("Button", [&](GUIScript&) {
        drawnWith = GUI::skin().GetInstanceID();
        GUI::Button(Rect(10, 10, 60, 24), System::String(u""));
    });
    Repaint();
    ReadBack();
    EXPECT_EQ(drawnWith, skin.GetInstanceID());
    EXPECT_NE(::Object::IDToPointer(buttonTexture), nullptr) << "loaded from the file when drawn";
    // The button's grey fill (0.25) inside its dark one-pixel edge; the target around it stays black.
    EXPECT_TRUE(Near(Pixel(40, 22), 64, 64, 64));
    EXPECT_TRUE(Near(Pixel(12, 12), 64, 64, 64));
    EXPECT_TRUE(Near(Pixel(10, 22), 13, 13, 13, 10)) << "edge";
    EXPECT_TRUE(Near(Pixel(5, 22), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(75, 22), 0, 0, 0));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A focused text field draws its selection in the skin's selection colour (0.5, 0.5, 1) behind the selected
// characters only (the test font advances 10 pixels; the field's padding is 3).
// A focused field (its whole text selected) draws as its style draws the content: no selection band, no cursor.
TEST_F(GUIPictureTest, AFocusedTextFieldDrawsNoSelectionBand) {
    using namespace TavroEngine;
    System::String text(u"abcdefgh");
    AddGUIScript("Field", [&](GUIScript&) { text = GUI::TextField(Rect(10, 10, 200, 26), text); });
    SendKey(9, 9); // Tab: focus arrives and selects the whole text
    Repaint();
    ReadBack();
    int band = 0;
    for (int y = 10; y < 36; ++y)
        for (int x = 10; x < 210; ++x)
            if (Near(Pixel(x, y), 128, 128, 255, 8))
                ++band;
    EXPECT_EQ(band, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The clip is cut in the group's own coordinates, before the GUI matrix: under a rotation the drawing fills the
// rotated group and nothing of its corners' screen-aligned bounding box.
TEST_F(GUIPictureTest, AGroupClipsItsContentUnderARotatedMatrix) {
    using namespace TavroEngine;
    ::Texture2D* white = MakeSolidTexture(ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f});
    // 30 degrees about the group's centre (130, 130).
    const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    Matrix4x4 rotation = Matrix4x4::identity();
    rotation.m00 = c, rotation.m01 = -s, rotation.m10 = s, rotation.m11 = c;
    rotation.m03 = 130.0f - c * 130.0f + s * 130.0f;
    rotation.m13 = 130.0f - s * 130.0f - c * 130.0f;
    AddGUIScript("Rotated", [&](GUIScript&) {
        GUI::set_matrix(rotation);
        GUI::BeginGroup(Rect(100, 100, 60, 60));
        GUI::DrawTexture(Rect(-100, -100, 300, 300), Obj<TavroEngine::Object>::FromInstanceID(white->GetInstanceID()));
        GUI::EndGroup();
    });
    Repaint();
    ReadBack();
    for (auto [dx, dy] : {std::pair{20, 0}, {0, 25}, {-20, 0}, {0, -25}})
        EXPECT_TRUE(Near(Pixel(130 + dx, 130 + dy), 255, 255, 255)) << dx << ", " << dy;
    // Inside the rotated square's screen-aligned bounds (half extent 41) but outside the square.
    for (auto [dx, dy] : {std::pair{38, 38}, {-38, 38}, {38, -38}, {-38, -38}})
        EXPECT_TRUE(Near(Pixel(130 + dx, 130 + dy), 0, 0, 0)) << dx << ", " << dy;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    DestroySingleObject(white);
}

// GUI.DrawTexture blends with alpha unless told not to; then the blit material copies the texture's colour.
TEST_F(GUIPictureTest, DrawTextureWithoutAlphaBlendingCopiesTheColour) {
    using namespace TavroEngine;
    ::Texture2D* white = MakeSolidTexture(ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f});
    ::Texture2D* red = MakeSolidTexture(ColorRGBAf{1.0f, 0.0f, 0.0f, 0.5f});
    AddGUIScript("Textures", [&](GUIScript&) {
        GUI::DrawTexture(Rect(0, 0, 200, 100), Obj<TavroEngine::Object>::FromInstanceID(white->GetInstanceID()));
        GUI::DrawTexture(Rect(0, 0, 100, 100), Obj<TavroEngine::Object>::FromInstanceID(red->GetInstanceID()),
                         ScaleMode::StretchToFill, true);
        GUI::DrawTexture(Rect(100, 0, 100, 100), Obj<TavroEngine::Object>::FromInstanceID(red->GetInstanceID()),
                         ScaleMode::StretchToFill, false);
        GUI::DrawTexture(Rect(0, 150, 100, 100), Obj<TavroEngine::Object>::FromInstanceID(white->GetInstanceID()),
                         ScaleMode(7));
    });
    Repaint();
    ReadBack();
    EXPECT_TRUE(Near(Pixel(50, 50), 255, 128, 128, 8)) << "blended over the white";
    EXPECT_TRUE(Near(Pixel(150, 50), 255, 0, 0)) << "copied";
    EXPECT_TRUE(Near(Pixel(50, 200), 0, 0, 0)) << "an unknown scale mode draws nothing";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    DestroySingleObject(white);
    DestroySingleObject(red);
}

// Scripts reach the GUI's own materials, with which GUI.DrawTexture draws through Graphics.DrawTexture: the blend
// material when alpha blending, else the blit one.
TEST_F(GUIPictureTest, TheGUIMaterialsReachScripts) {
    using namespace TavroEngine;
    AddGUIScript("Materials", [&](GUIScript&) {
        EXPECT_EQ(GUI::blendMaterial().GetInstanceID(), GetGUIBlendMaterial()->GetInstanceID());
        EXPECT_EQ(GUI::blitMaterial().GetInstanceID(), GetGUIBlitMaterial()->GetInstanceID());
        EXPECT_NE(GUI::blendMaterial(), GUI::blitMaterial());
    });
    Repaint();
}

// Graphics.DrawTexture hands its record to the GUI's texture drawing at once: the rectangle, the part of the
// texture, the tint and the material (none: the plain texture material); a record without a texture is refused.
TEST_F(GUIPictureTest, GraphicsDrawTextureDrawsItsRecord) {
    using namespace TavroEngine;
    ::Texture2D* white = MakeSolidTexture(ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f});
    LogCapture log;
    AddGUIScript("Record", [&](GUIScript&) {
        if (Event::current()->type() != EventType::Repaint)
            return;
        InternalDrawTextureArguments arguments;
        arguments.screenRect = Rect(20, 30, 40, 10);
        arguments.texture = Obj<TavroEngine::Texture>::FromInstanceID(white->GetInstanceID());
        arguments.sourceRect = Rect(0, 0, 1, 1);
        arguments.color = Color32(0, 255, 0, 255);
        Graphics::DrawTexture(arguments);
        arguments.screenRect = Rect(100, 30, 40, 10);
        arguments.texture = nullptr;
        Graphics::DrawTexture(arguments);
    });
    Repaint();
    ReadBack();
    EXPECT_TRUE(Near(Pixel(40, 35), 0, 255, 0)) << "tinted white";
    EXPECT_TRUE(Near(Pixel(40, 45), 0, 0, 0)) << "below the rectangle";
    EXPECT_TRUE(Near(Pixel(120, 35), 0, 0, 0)) << "no texture, nothing drawn";
    EXPECT_TRUE(log.Contains("DrawGUITexture: texture is null")) << log.Text();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    DestroySingleObject(white);
}

// A texture drawn at a fractional place covers whole pixels: (0.5, 0.5, 10, 10) fills pixels 1 to 10.
TEST_F(GUIPictureTest, TexturesSnapToWholePixels) {
    using namespace TavroEngine;
    ::Texture2D* white = MakeSolidTexture(ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f});
    AddGUIScript("Snapped", [&](GUIScript&) {
        if (Event::current()->type() == EventType::Repaint)
            DrawGUITexture(Rectf(0.5f, 0.5f, 10, 10), white, Rectf(0, 0, 1, 1), 0, 0, 0, 0,
                           ColorRGBA32(255, 255, 255, 255), GetGUIBlitMaterial());
    });
    Repaint();
    ReadBack();
    for (int k : {1, 10}) {
        EXPECT_TRUE(Near(Pixel(k, 5), 255, 255, 255)) << "column " << k;
        EXPECT_TRUE(Near(Pixel(5, k), 255, 255, 255)) << "row " << k;
    }
    EXPECT_TRUE(Near(Pixel(0, 5), 0, 0, 0)) << "column 0";
    EXPECT_TRUE(Near(Pixel(11, 5), 0, 0, 0)) << "column 11";
    EXPECT_TRUE(Near(Pixel(5, 0), 0, 0, 0)) << "row 0";
    DestroySingleObject(white);
}

// Borders keep their size in a rectangle narrower than the two: in 6 pixels, 4-pixel borders overlap and the right
// one, drawn later, covers pixels 2 to 5.
TEST_F(GUIPictureTest, NineSliceBordersOverlapInANarrowRectangle) {
    using namespace TavroEngine;
    // 12 x 4: columns 0-3 red, 4-7 green, 8-11 blue.
    auto* texture = static_cast<::Texture2D*>(
        ::Object::Produce(::Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->InitTexture(12, 4, kTexFormatRGBA32, 0, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x)
            texture->SetPixel(0, x, y,
                              x < 4 ? ColorRGBAf{1, 0, 0, 1} : x < 8 ? ColorRGBAf{0, 1, 0, 1} : ColorRGBAf{0, 0, 1, 1});
    texture->Apply(false, false);
    AddGUIScript("Narrow", [&](GUIScript&) {
        if (Event::current()->type() == EventType::Repaint)
            DrawGUITexture(Rectf(0, 0, 6, 20), texture, Rectf(0, 0, 1, 1), 4, 4, 0, 0, ColorRGBA32(255, 255, 255, 255),
                           GetGUIBlitMaterial());
    });
    Repaint();
    ReadBack();
    EXPECT_TRUE(Near(Pixel(0, 10), 255, 0, 0, 60)) << "the left border";
    for (int x : {2, 3, 5})
        EXPECT_TRUE(Near(Pixel(x, 10), 0, 0, 255, 60)) << "the right border over it, column " << x;
    EXPECT_TRUE(Near(Pixel(6, 10), 0, 0, 0)) << "nothing past the rectangle";
    DestroySingleObject(texture);
}

// The clip texture: 16 x 16 alpha, opaque inside a one-pixel transparent frame, point-filtered and clamped, installed
// globally with the device's clip matrix over the eye-space position. The clip rectangle maps onto its inside.
TEST_F(GUIPictureTest, TheClipRectangleMapsOntoTheInsideOfTheClipTexture) {
    ASSERT_NE(GetGUIBlendMaterial(), nullptr);
    ::Texture2D* clip = GetGUIClipTexture();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetDataWidth(), 16);
    EXPECT_EQ(clip->GetDataHeight(), 16);
    EXPECT_EQ(clip->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_FALSE(clip->HasMipMap());
    EXPECT_EQ(clip->GetSettings().m_FilterMode, 0);
    EXPECT_EQ(clip->GetSettings().m_WrapMode, 1);
    const uint8_t* alpha = clip->GetRawImageData(0);
    const struct {
        int x, y, value;
    } pixels[] = {{0, 0, 0}, {1, 1, 255}, {14, 14, 255}, {7, 0, 0}, {15, 7, 0}, {7, 15, 0}, {1, 14, 255}};
    for (const auto& p : pixels)
        EXPECT_EQ(alpha[p.y * 16 + p.x], p.value) << p.x << ", " << p.y;
    const Tincture::TexEnv* binding =
        Tincture::GetGlobalProperties().GetTexEnv(Tincture::PropertyNameRegistry::Init("_GUIClipTexture"));
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->GetTexGenMode(), 3);
    EXPECT_EQ(binding->GetMatrixProperty(), Tincture::PropertyNameRegistry::Init("_GUIClipTextureMatrix"));

    const auto matrix = [] { return GetGfxDevice().GetBuiltinParamValues().GetMatrix(kShaderMatGUIClip); };
    SetGUIClipRect(Rectf(0, 0, 100, 50));
    const Vector3f from = matrix().MultiplyPoint3(Vector3f(0, 0, 7)), to = matrix().MultiplyPoint3(Vector3f(100, 50, 0));
    EXPECT_FLOAT_EQ(from.x, 0.0625f);
    EXPECT_FLOAT_EQ(from.y, 0.0625f);
    EXPECT_FLOAT_EQ(from.z, 1.0f);
    EXPECT_FLOAT_EQ(to.x, 0.9375f);
    EXPECT_FLOAT_EQ(to.y, 0.9375f);
    SetGUIClipRect(Rectf(10, 10, 0, 5));
    EXPECT_EQ(matrix().Get(0, 0), std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(matrix().Get(1, 1), 0.875f / 5);
}

// The blend material clips in its shader at the clip rectangle's edge; the plain material (DrawGUITexture without
// one, as Graphics.DrawTexture draws) does not clip at all, whatever clip a GUI pass left behind. The clipped draw
// turns its colour to bytes: above 1 is 255, below 0 is 0, else rounded.
TEST_F(GUIPictureTest, OnlyTheClippingMaterialsCutAtTheClipRectangle) {
    using namespace TavroEngine;
    ::Texture2D* white = MakeSolidTexture(ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f});
    AddGUIScript("Clipped", [&](GUIScript&) {
        if (Event::current()->type() != EventType::Repaint)
            return;
        SetGUIClipRect(Rectf(0, 0, 15, 480));
        DrawClippedGUITexture(Rectf(10, 10, 20, 20), white, ColorRGBAf{1.5f, -0.2f, 0.5f, 1.0f}, 0, 0, 0, 0);
        DrawGUITexture(Rectf(40, 10, 20, 20), white, Rectf(0, 0, 1, 1), 0, 0, 0, 0, ColorRGBA32(0, 255, 0, 255));
    });
    Repaint();
    ReadBack();
    EXPECT_TRUE(Near(Pixel(14, 20), 255, 0, 128, 2)) << "inside the clip";
    EXPECT_TRUE(Near(Pixel(15, 20), 0, 0, 0)) << "cut at the clip's edge";
    EXPECT_TRUE(Near(Pixel(50, 20), 0, 255, 0)) << "the plain material ignores the clip";
    ::Material* plain = LoadGUITextureMaterial();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetShader()->GetName(), std::string("Hidden/Internal-GUITexture"));
    const int32_t mainTex = Tincture::PropertyNameRegistry::Init("_MainTex");
    ASSERT_NE(plain->GetPropertySheet(), nullptr);
    const Tincture::TexEnv* binding = plain->GetPropertySheet()->GetTexEnv(mainTex);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->GetTexture(), static_cast<Tincture::TexEnvTexture*>(white));
    EXPECT_FLOAT_EQ(binding->GetScaleOffset()[0], 1.0f);
    EXPECT_FLOAT_EQ(binding->GetScaleOffset()[1], 1.0f);
    EXPECT_FLOAT_EQ(binding->GetScaleOffset()[2], 0.0f);
    EXPECT_FLOAT_EQ(binding->GetScaleOffset()[3], 0.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    DestroySingleObject(white);
}

// GUI text in a font without a texture of its own samples the texture its font's material shows.
TEST_F(GUIPictureTest, GUITextWithoutAFontTextureTakesItsMaterialsTexture) {
    using namespace TavroEngine;
    ::Texture2D* clear = MakeSolidTexture(ColorRGBAf{1.0f, 1.0f, 1.0f, 0.0f});
    ::Material* material = ::Material::CreateMaterialFromShaderText(kBuiltinFontShaderSource, 0);
    ASSERT_NE(material, nullptr);
    const int32_t mainTex = Tincture::PropertyNameRegistry::Init("_MainTex");
    material->SetTexture(mainTex, clear);
    ASSERT_EQ(font->GetTexture(), nullptr);
    font->SetMaterialInstanceID(material->GetInstanceID());
    AddGUIScript("Text", [&](GUIScript&) { GUI::Label(Rect(10, 10, 200, 40), System::String(u"HI")); });
    Repaint();
    const Tincture::TexEnv* binding = GetGUIClipTextMaterial()->GetPropertySheet()->GetTexEnv(mainTex);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->GetTexture(), static_cast<Tincture::TexEnvTexture*>(clear));
    font->SetMaterialInstanceID(0);
    DestroySingleObject(material);
    DestroySingleObject(clear);
}

// Drawing without a texture is a fault: the error, and nothing on the picture.
TEST_F(GUIPictureTest, DrawingANullTextureLogsAndDrawsNothing) {
    using namespace TavroEngine;
    LogCapture log;
    AddGUIScript("Nothing", [&](GUIScript&) {
        if (Event::current()->type() == EventType::Repaint)
            DrawGUITexture(Rectf(0, 0, 100, 100), nullptr, Rectf(0, 0, 1, 1), 0, 0, 0, 0,
                           ColorRGBA32(255, 255, 255, 255), GetGUIBlitMaterial());
    });
    Repaint();
    ReadBack();
    EXPECT_TRUE(Near(Pixel(50, 50), 0, 0, 0));
    EXPECT_TRUE(log.Contains("DrawGUITexture: texture is null")) << log.Text();
}

// A nine-slice border is counted in texture pixels of the whole texture: drawn from the left half of a texture, a
// 4-pixel border takes a quarter of the texture's width, and the middle starts right after it.
TEST_F(GUIPictureTest, NineSliceBordersAreTexturePixelsOfTheWholeTexture) {
    using namespace TavroEngine;
    // 16 x 4: columns 0-3 red, 4-7 green, 8-15 blue.
    auto* texture = static_cast<::Texture2D*>(
        ::Object::Produce(::Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->InitTexture(16, 4, kTexFormatRGBA32, 0, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            texture->SetPixel(0, x, y,
                              x < 4 ? ColorRGBAf{1, 0, 0, 1} : x < 8 ? ColorRGBAf{0, 1, 0, 1} : ColorRGBAf{0, 0, 1, 1});
    texture->Apply(false, false);
    AddGUIScript("Slices", [&](GUIScript&) {
        if (Event::current()->type() == EventType::Repaint)
            DrawGUITexture(Rectf(0, 0, 100, 50), texture, Rectf(0, 0, 0.5f, 1), 4, 0, 0, 0,
                           ColorRGBA32(255, 255, 255, 255), GetGUIBlitMaterial());
    });
    Repaint();
    ReadBack();
    EXPECT_TRUE(Near(Pixel(1, 25), 255, 0, 0, 40)) << "the border: the red columns";
    EXPECT_TRUE(Near(Pixel(18, 25), 0, 255, 0, 40)) << "the middle starts at the green columns";
    EXPECT_TRUE(Near(Pixel(90, 25), 0, 255, 0, 40)) << "and ends there: the source is the left half";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    DestroySingleObject(texture);
}

// A GUI text element draws its generated mesh with every pass of its own material (here the built-in font shader,
// whose white default texture turns the test font's glyph quads solid); without any material (the test's built-in
// font has none) it draws nothing.
TEST_F(GUIPictureTest, ATextElementDrawsWithItsOwnMaterial) {
    ::GameObject* gameObject = CreateGameObject("Text", {"Transform"});
    created.push_back(gameObject->GetInstanceID());
    gameObject->GetTransform()->SetLocalPosition(Vector3f(0.25f, 0.5f, 0.0f));
    auto* text = static_cast<::GUIText*>(AddComponent(*gameObject, ::GUIText::kClassID));
    text->SetText("abcd");
    text->SetFont(font);
    text->SetColor(ColorRGBA32(255, 0, 0, 255));
    const Rectf camera(0, 0, float(kPictureWidth), float(kPictureHeight));
    auto redPixels = [&]() {
        ReadBack();
        int count = 0;
        for (size_t k = 0; k + 3 < m_Pixels.size(); k += 4)
            if (m_Pixels[k] > 200 && m_Pixels[k + 1] < 50)
                ++count;
        return count;
    };
    GetGfxDevice().SetViewport(0, 0, kPictureWidth, kPictureHeight); // the camera's, in a frame
    text->RenderGUIElement(camera);
    EXPECT_EQ(redPixels(), 0);

    ::Material* material = ::Material::CreateMaterialFromShaderText(kBuiltinFontShaderSource, 0);
    ASSERT_NE(material, nullptr);
    // The test font has no texture: a white one stands in, as a font's material carries its font texture.
    ::Texture2D* white = MakeSolidTexture(ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f});
    material->SetTexture(Tincture::PropertyNameRegistry::Init("_MainTex"), white);
    text->SetMaterial(material);
    // The draw leaves the device's matrices as it found them.
    Matrix4x4f world;
    world.SetTranslate(Vector3f(3, 4, 5));
    GetGfxDevice().SetWorldMatrix(world.GetPtr());
    text->RenderGUIElement(camera);
    EXPECT_EQ(redPixels(), 4 * 8 * 12) << "four solid 8 x 12 glyph quads";
    const float* after = GetGfxDevice().GetWorldMatrix();
    for (int k = 0; k < 16; ++k)
        EXPECT_FLOAT_EQ(after[k], world.GetPtr()[k]) << "world matrix element " << k;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    DestroySingleObject(material);
    DestroySingleObject(white);
}

// The built-in typeface's glyphs hang down from the pen (their rectangles are measured from the ascent), so a GUI
// text element's block lies inside the rectangle GetScreenRect reports for hit tests, for each anchor row: the glyphs
// of the first line start just under the block's top, none show above it or below it; also when the block is placed
// and sized in viewport units (not pixel correct).
TEST_F(GUIPictureTest, ATextElementDrawsInsideItsScreenRectangle) {
    ::Font* stroke = CreateStrokeFont(16);
    ::Material* material = ::Material::CreateMaterialFromShaderText(kBuiltinFontShaderSource, 0);
    ASSERT_NE(material, nullptr);
    material->SetTexture(Tincture::PropertyNameRegistry::Init("_MainTex"), stroke->GetTexture());
    ::GameObject* gameObject = CreateGameObject("Text", {"Transform"});
    created.push_back(gameObject->GetInstanceID());
    gameObject->GetTransform()->SetLocalPosition(Vector3f(0.25f, 0.5f, 0.0f));
    auto* text = static_cast<::GUIText*>(AddComponent(*gameObject, ::GUIText::kClassID));
    text->SetText("HILT\nEF");
    text->SetFont(stroke);
    text->SetMaterial(material);
    text->SetColor(ColorRGBA32(255, 0, 0, 255));
    const Rectf camera(0, 0, float(kPictureWidth), float(kPictureHeight));
    // The screen rectangle is in the render window's pixels: the window is the picture.
    GetRenderManager().SetWindowRect(CameraRect{0, 0, float(kPictureWidth), float(kPictureHeight)});
    // Without pixel correction the block is sized by the transform's scale and the font's pixel scale in viewport
    // units; this scale makes one font pixel one screen pixel again.
    const float k = stroke->GetPixelScale() * 0.05f;
    const Vector3f unitScale(1.0f / (k * float(kPictureWidth)), 1.0f / (k * float(kPictureHeight)), 1.0f);
    for (int round = 0; round < 6; ++round) {
        const int anchor = (round % 3) * 4; // upper left, middle centre, lower right
        const bool pixelCorrect = round < 3;
        SCOPED_TRACE(testing::Message() << "anchor " << anchor << (pixelCorrect ? "" : ", not pixel correct"));
        text->SetAnchor(anchor);
        text->SetPixelCorrect(pixelCorrect);
        gameObject->GetTransform()->SetLocalScale(pixelCorrect ? Vector3f(1, 1, 1) : unitScale);
        glClear(GL_COLOR_BUFFER_BIT);
        GetGfxDevice().SetViewport(0, 0, kPictureWidth, kPictureHeight);
        text->RenderGUIElement(camera);
        ReadBack();
        // The lit pixels' extent, in window pixels with y growing upwards (the space of the screen rectangle).
        int minX = kPictureWidth, maxX = -1, minY = kPictureHeight, maxY = -1, lit = 0;
        for (int y = 0; y < kPictureHeight; ++y)
            for (int x = 0; x < kPictureWidth; ++x) {
                const uint8_t* p = &m_Pixels[(size_t(y) * kPictureWidth + size_t(x)) * 4];
                if (p[0] < 128)
                    continue;
                ++lit;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        ASSERT_GT(lit, 40);
        const Rectf r = text->GetScreenRect(camera);
        EXPECT_GE(minX, int(r.x) - 1);
        EXPECT_LE(maxX, int(r.x + r.width));
        EXPECT_GE(minY, int(r.y) - 1) << "nothing below the rectangle";
        EXPECT_LE(maxY, int(r.y + r.height)) << "nothing above the rectangle";
        // The capitals reach up to within a few pixels of the block's top; two lines fill most of its height.
        EXPECT_GE(maxY, int(r.y + r.height) - 5);
        EXPECT_GE(maxY - minY, int(r.height * 0.6f));
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GetRenderManager().SetWindowRect(CameraRect{});
    DestroySingleObject(material);
    ::Texture* texture = stroke->GetTexture();
    DestroySingleObject(stroke);
    DestroySingleObject(texture);
}

} // namespace
} // namespace GUITests
