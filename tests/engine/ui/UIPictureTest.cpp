// Script-side graphics drawn by an overlay canvas on the strict GL ES 2 device into a 64x64 render texture: a
// sliced image, a radial-filled image and a text clipped by a mask whose own graphic is hidden.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <vector>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/StrokeFont.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasManager.h"
#include "engine/ui/scripts/Image.h"
#include "engine/ui/scripts/Text.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/engine/ui/CanvasTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace {

// Draws canvas graphics into a 64x64 render texture, reads the pixels back and judges them by
// region. The fixture brings up the device, script runtime, target and screen; each test then
// makes its assets and a material, builds graphics under one overlay canvas, and calls DrawFrame
// once. Graphics are made through their script wrappers, while the canvas, scene and assets are
// handled as native objects. The constant is there for its initializer, which starts the script
// host during static initialization, before any fixture exists.
const bool s_PictureScriptHostStarts = StartScriptHostForTestProgram();
constexpr int kUIPictureSize = 64;

using namespace TavroEngine::UI;

// Holds what both tests share. A test must set m_Material before its first Graphic call, since
// Graphic hands that material to everything it makes, and must list each native asset in m_Assets
// to have it destroyed.
class UIPictureTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        // The base SetUp may skip the test, for which nothing below is created; TearDown makes the
        // same check so that it does not undo steps that never ran.
        if (IsSkipped())
            return;
        EnsureScriptHostStarted();
        // Ownership leaves the fixture's m_Device here, so the device is ended by DestroyGfxDevice
        // in TearDown and not by the base fixture's pointer.
        SetGfxDevice(m_Device.release());
        Tincture::InitializeGlobalProperties();
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Scripts->SetAssemblyNames({"TavroEngine.dll", "TavroEngine.UI.dll"});
        {
            LogCapture quiet;
            m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        }
        m_Target = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
        m_Target->Reset();
        m_Target->SetWidth(kUIPictureSize);
        m_Target->SetHeight(kUIPictureSize);
        m_Target->SetDepthFormat(2);
        // A failure here leaves SetUp at once and the test body does not run, but TearDown still
        // does and destroys the target and the script manager made above.
        ASSERT_TRUE(m_Target->Create());
        canvastest::InstallScreen(kUIPictureSize, kUIPictureSize);
        // The hook is optional; when one is installed it is told the same 64x64 rectangle as the
        // screen, so both agree on the size the canvas is fitted to.
        if (RenderWindowRectHook hook = GetRenderWindowRectHook())
            hook(0, 0, kUIPictureSize, kUIPictureSize);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            // The scene goes first because its graphics still refer to the material, sprite and
            // font destroyed next.
            m_Scene.reset();
            // Last in, first out: an asset that uses another must be pushed after it. In the
            // markup test the font is pushed after its texture and so is destroyed before it.
            for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
                DestroyObjectImmediate(*it);
            // DrawFrame leaves the target active, so it is unbound before it is destroyed.
            RenderTexture::SetActive(nullptr);
            DestroySingleObject(m_Target);
            DestroySingleObject(m_Scripts);
            FillCommonScriptingClasses(false);
            canvastest::InstallScreen(0, 0);
            ::Shader::CleanupClass();
            Tincture::CleanupGlobalProperties();
            // The device outlives the render texture, materials and shaders released above.
            DestroyGfxDevice();
        }
        GlesDeviceTest::TearDown();
    }

    // Adds the component through the game object's script wrapper, so the result is a script
    // component the tests can drive by its script properties.
    template <class T> Obj<T> Add(GameObject* gameObject) {
        auto* wrapper = dynamic_cast<TavroEngine::GameObject*>(GetScriptingWrapper(gameObject));
        return wrapper->AddComponent<T>();
    }
    // Takes the lower-left corner and size of a rectangle, measured from the parent's centre, and
    // converts the corner to a centre position. For x = -32 and w = 32 the anchored x is -16,
    // which on the 64-pixel canvas covers pixel columns 0 to 31.
    template <class T> Obj<T> Graphic(const char* name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* gameObject = m_Scene->Make(name, parent, {"CanvasRenderer"});
        Obj<T> graphic = Add<T>(gameObject);
        Obj<TavroEngine::RectTransform> rect = graphic->rectTransform();
        rect->set_sizeDelta(TavroEngine::Vector2(w, h));
        rect->set_anchoredPosition(TavroEngine::Vector2(x + w / 2, y + h / 2));
        graphic->set_material(m_Material);
        return graphic;
    }

    // One frame's canvas work: fitting, the script-side rebuild, then the overlay drawing.
    std::vector<uint8_t> DrawFrame() {
        UI::GetCanvasManager()->UpdateCanvasRectTransforms();
        UI::GetCanvasManager()->SendWillRenderCanvases();
        // The target must be active before the viewport and clear calls, which act on whatever
        // framebuffer is bound, and must stay so until the pixels are read.
        RenderTexture::SetActive(m_Target);
        glViewport(0, 0, kUIPictureSize, kUIPictureSize);
        glClearColor(0, 0, 0, 1);
        // Masking counts on a known stencil value, so the stencil is cleared to zero together with
        // the colour.
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        UI::GetCanvasManager()->DrawOverlayCanvases();
        // Four bytes a pixel, 16384 in all. Rows of RGBA bytes need no padding, and glReadPixels
        // returns the bottom row first, so y grows upwards in the tests.
        std::vector<uint8_t> pixels(size_t(kUIPictureSize) * kUIPictureSize * 4);
        glReadPixels(0, 0, kUIPictureSize, kUIPictureSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    ScriptRuntimeManager* m_Scripts = nullptr;
    RenderTexture* m_Target = nullptr;
    Obj<TavroEngine::Material> m_Material;
    // Held by pointer so that TearDown can destroy the scene before the assets and the device, not
    // when the fixture itself is destroyed.
    std::unique_ptr<canvastest::Scene> m_Scene = std::make_unique<canvastest::Scene>();
    std::vector<Object*> m_Assets;
};

TEST_F(UIPictureTest, SlicedAndRadialImagesAndAMaskedText) {
    Material* material = canvastest::MakeCanvasMaterial();
    m_Assets.push_back(material);
    m_Material = Obj<TavroEngine::Object>(GetScriptingWrapper(material)).As<TavroEngine::Material>();
    Sprite* sprite = canvastest::MakeSprite(16, 4, 100.0f);
    m_Assets.push_back(sprite);
    ::Font* font = canvastest::MakeFixedFont();
    m_Assets.push_back(font);
    Obj<TavroEngine::Sprite> spriteWrapper(dynamic_cast<TavroEngine::Sprite*>(GetScriptingWrapper(sprite)));

    UI::Canvas* canvas = m_Scene->MakeCanvas("Canvas", nullptr, UI::kScreenSpaceOverlay);
    GameObject* root = canvas->GetGameObject();
    // Canvas space is centred on the screen: (-32, -32) is the lower-left pixel corner.
    Obj<Image> sliced = Graphic<Image>("Sliced", root, -32, -32, 32, 32);
    sliced->set_sprite(spriteWrapper);
    sliced->set_type(Image::Type::Sliced);
    sliced->set_color(TavroEngine::Color(1, 0, 0, 1));

    Obj<Image> radial = Graphic<Image>("Radial", root, 0, 0, 32, 32);
    radial->set_sprite(spriteWrapper);
    radial->set_type(Image::Type::Filled);
    radial->set_fillMethod(Image::FillMethod::Radial360);
    radial->set_fillOrigin(0);
    radial->set_fillAmount(0.5f); // from the bottom, clockwise: the left half
    radial->set_color(TavroEngine::Color(0, 0, 1, 1));

    Obj<Image> maskImage = Graphic<Image>("Mask", root, -32, 0, 16, 32);
    GameObject* maskObject = static_cast<GameObject*>(maskImage->gameObject()->GetCachedPtr());
    Obj<Mask> mask = Add<Mask>(maskObject);
    // The hidden graphic must leave no colour: any white pixel in the mask's area is counted as
    // text below, and a visible white mask would pass that check by itself.
    mask->set_showMaskGraphic(false);
    // Wider than the mask: its glyphs run on to the right of it, where the stencil must drop them.
    Obj<Text> text = Graphic<Text>("Text", maskObject, 0, 0, 64, 32);
    // Replaces the position Graphic computed. The mask's centre is (-24, 16), so adding (24, -16)
    // centres the text on the canvas: it spans columns 0 to 63 and rows 16 to 47, starting at the
    // mask's left edge and running past its right and lower edges.
    text->rectTransform()->set_anchoredPosition(TavroEngine::Vector2(24, -16));
    text->set_font(Obj<TavroEngine::Font>(dynamic_cast<TavroEngine::Font*>(GetScriptingWrapper(font))));
    text->set_fontSize(16);
    text->set_text(System::String(u"MMMMMM\nMMMMMM"));
    text->set_color(TavroEngine::Color(1, 1, 1, 1));

    const std::vector<uint8_t> pixels = DrawFrame();
    auto at = [&](int x, int y) { return &pixels[(size_t(y) * kUIPictureSize + size_t(x)) * 4]; };
    int redWrong = 0, blueWrong = 0, textInside = 0, textOutside = 0;
    for (int y = 0; y < kUIPictureSize; ++y)
        for (int x = 0; x < kUIPictureSize; ++x) {
            const uint8_t* p = at(x, y);
            if (x < 32 && y < 32)
                redWrong += !(p[0] > 250 && p[1] < 5 && p[2] < 5);
            // Counts errors both ways: a pixel left of column 48 that is not blue, and one from
            // column 48 on that is.
            if (x >= 32 && y >= 32)
                blueWrong += (x < 48) != (p[2] > 250 && p[0] < 5);
            // The upper-left quarter is split at column 16, the mask's right edge, into text that
            // may show and text the stencil must have dropped.
            if (x < 32 && y >= 32) {
                const bool white = p[0] > 250 && p[1] > 250 && p[2] > 250;
                (x < 16 ? textInside : textOutside) += white ? 1 : 0;
            }
        }
    EXPECT_EQ(redWrong, 0) << "the sliced image fills its rectangle";
    EXPECT_EQ(blueWrong, 0) << "the radial fill covers the left half of its rectangle";
    EXPECT_GT(textInside, 50) << "the text shows inside the mask";
    EXPECT_EQ(textOutside, 0) << "and nothing of it outside";
    // The text is the fourth graphic made, and its glyphs are quads of four vertices each.
    EXPECT_EQ(canvas->m_BatchData.elements[3].vertexCount % 4, 0);
    EXPECT_EQ(canvas->m_BatchData.elements.size(), 5u) << "four graphics and the mask's pop entry";
}

// The built-in typeface through a canvas text with markup: a bold run covers more pixels than the same letters in
// the regular style, a colour run draws in its colour, and a size run stands taller than the text around it.
TEST_F(UIPictureTest, MarkupInTheBuiltInFontChangesWeightColourAndSize) {
    // Colour comes from the vertices alone and the texture contributes only alpha, so the atlas
    // shapes the letters while a colour tag decides their colour.
    static const char kTextShader[] =
        "Shader \"Test/CanvasText\" {\n"
        "  Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
        "  SubShader { Pass {\n"
        "    Cull Off ZTest Always ZWrite Off\n"
        "    Blend SrcAlpha OneMinusSrcAlpha\n"
        "    BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
        "    SetTexture [_MainTex] { combine primary, texture * primary }\n"
        "  } }\n"
        "}\n";
    Material* material = Material::CreateMaterialFromShaderText(kTextShader, 0);
    m_Assets.push_back(material);
    m_Material = Obj<TavroEngine::Object>(GetScriptingWrapper(material)).As<TavroEngine::Material>();
    ::Font* font = CreateStrokeFont(12);
    m_Assets.push_back(font->GetTexture());
    m_Assets.push_back(font);
    // As the built-in resources make it, the font's own material shows its atlas as the main texture.
    Material* fontMaterial = Material::CreateMaterialFromShaderText(kTextShader, 0);
    m_Assets.push_back(fontMaterial);
    Obj<TavroEngine::Object>(GetScriptingWrapper(fontMaterial))
        .As<TavroEngine::Material>()
        ->set_mainTexture(Obj<TavroEngine::Object>(GetScriptingWrapper(font->GetTexture())).As<TavroEngine::Texture>());
    // The font refers to its material by instance ID, so the material has to stay alive while the
    // text is drawn.
    font->SetMaterialInstanceID(fontMaterial->GetInstanceID());
    const Obj<TavroEngine::Font> fontWrapper(dynamic_cast<TavroEngine::Font*>(GetScriptingWrapper(font)));

    UI::Canvas* canvas = m_Scene->MakeCanvas("Canvas", nullptr, UI::kScreenSpaceOverlay);
    GameObject* root = canvas->GetGameObject();
    // Canvas space is centred on the screen; three lines of 20 pixels from the top.
    const char16_t* lines[3] = {u"<b>HH</b>HH", u"<color=#ff0000>HH</color>HH", u"H<size=18>H</size>"};
    for (int i = 0; i < 3; ++i) {
        // The lower edges are 12, -8 and -28 in canvas space, which are pixel rows 44, 24 and 4;
        // the bottom four rows stay unused.
        Obj<Text> text = Graphic<Text>("Line", root, -32, 12 - 20 * float(i), 64, 20);
        text->set_font(fontWrapper);
        text->set_fontSize(12);
        text->set_alignment(TavroEngine::TextAnchor::LowerLeft);
        // Overflow both ways keeps the larger or bolder letters from being wrapped or cut at the
        // 64x20 rectangle.
        text->set_horizontalOverflow(TavroEngine::HorizontalWrapMode::Overflow);
        text->set_verticalOverflow(TavroEngine::VerticalWrapMode::Overflow);
        text->set_text(System::String(lines[i]));
    }

    const std::vector<uint8_t> pixels = DrawFrame();
    auto at = [&](int x, int y) { return &pixels[(size_t(y) * kUIPictureSize + size_t(x)) * 4]; };
    // Rows from the bottom: line i covers y in [44 - 20 i, 64 - 20 i).
    auto coverage = [&](int line, int x0, int x1, bool (*match)(const uint8_t*)) {
        int count = 0;
        for (int y = 44 - 20 * line; y < 64 - 20 * line; ++y)
            for (int x = x0; x < x1; ++x)
                count += match(at(x, y)) ? 1 : 0;
        return count;
    };
    // The threshold of 96 counts partly covered edge pixels as well as full ones, but not the
    // faintest.
    auto lit = [](const uint8_t* p) { return p[0] > 96 || p[1] > 96 || p[2] > 96; };
    auto red = [](const uint8_t* p) { return p[0] > 96 && p[1] < 40 && p[2] < 40; };
    auto white = [](const uint8_t* p) { return p[0] > 96 && p[1] > 96 && p[2] > 96; };
    // Two letters of 9 pixels' advance (regular) each side: the bold pair also advances a little further.
    const int boldLit = coverage(0, 0, 19, lit), regularLit = coverage(0, 20, 40, lit);
    EXPECT_GT(regularLit, 20) << "the regular letters draw";
    // The bold window is 19 columns against 20 for the regular one, so its width gives bold no
    // advantage. With 40 regular pixels, bold needs more than 50.
    EXPECT_GT(boldLit, regularLit + regularLit / 4) << "bold strokes are thicker";
    EXPECT_GT(coverage(1, 0, 18, red), 20) << "the colour run is red";
    // Column 18 belongs to neither window, leaving a gap where the two colours meet.
    EXPECT_EQ(coverage(1, 19, 40, red), 0) << "and only the colour run";
    EXPECT_GT(coverage(1, 19, 40, white), 20);
    // The size run: its letter reaches higher above the shared baseline than the small one before it.
    auto topOf = [&](int x0, int x1) {
        int top = -1;
        for (int y = 0; y < kUIPictureSize; ++y)
            for (int x = x0; x < x1; ++x)
                if (y < 24 && lit(at(x, y)))
                    top = std::max(top, y);
        return top;
    };
    const int smallTop = topOf(0, 9), bigTop = topOf(10, 30);
    // Rules out a blank small letter, whose -1 would let the comparison below pass too easily.
    EXPECT_GT(smallTop, 0);
    EXPECT_GE(bigTop, smallTop + 4) << "the larger letter stands taller";
}

} // namespace
