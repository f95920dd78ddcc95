#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/AudioModule.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/text/TextModule.h"
#include "game/gui3d/bitmapfont/Renderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

// The builder needs the audio and font classes registered; the layer's meshes are script objects, so the script
// host runs.
IAudio* const g_RendererBuildTestAudio = InitializeAudioModule();
const bool g_RendererBuildTestText = (InitializeTextModule(), true);
const bool g_RendererBuildTestScriptHost = StartScriptHostForTestProgram();

namespace fs = std::filesystem;

class RendererBuildTest : public ScriptedMediaBuildFixture {
protected:
    void TearDown() override {
        BitmapFont::Renderer::Install(nullptr, nullptr);
        ScriptedMediaBuildFixture::TearDown();
    }
};

// Fonts the content builder makes, read by the 2D layer as the game reads its font: a label finds every one of its
// characters (none falls back to "?"), and each quad's texture rectangle, read as the layer reads it (from the top
// left), covers inked texels of the built sheet.
TEST_F(RendererBuildTest, TheLayerDrawsALabelFromTheTexelsOfEachBuiltFontKind) {
    WriteSource("font/pixel.json", ReadFileBytes(fs::path(TAVRO_SOURCE_DIR) / "content/font/font24_x.json"));
    std::vector<std::string> paths = {"Font/pixel"};
    std::string assets = R"([{"path": "Font/pixel", "bitmapFont": {"pixelFont": "font/pixel.json"}})";
    if (fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) {
        assets += R"(, {"path": "Font/sans", "ttfFont": {"systemFont": "DejaVuSans.ttf", "size": 22}})";
        paths.push_back("Font/sans");
    }
    assets += "]";
    std::string error;
    ASSERT_TRUE(BuildMedia(assets, error)) << error;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto* data = LoadOne<TextAsset>(path);
        auto* sheet = LoadOne<Texture2D>(path);
        ASSERT_TRUE(data && sheet);
        const std::string& bytes = data->GetScript();
        std::string readError;
        Ref<BitmapFont::Data> font =
            BitmapFont::Data::Read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), path, readError);
        ASSERT_NE(font, nullptr) << readError;
        EXPECT_EQ(font->header.sheetWidth, sheet->GetDataWidth());
        EXPECT_EQ(font->header.sheetHeight, sheet->GetDataHeight());
        BitmapFont::Renderer::Install(font, nullptr);
        BitmapFont::Renderer label("label", float(font->header.fontSize), 0, 0, BitmapFont::Align::LEFT,
                                   BitmapFont::VerticalAlign::TOP, 0.5f, 1.2f, 0, 4, 0, 0);
        LogCapture log;
        ASSERT_TRUE(label.SetText(u"TAVRO 42", Tovrin1::Sys::eOriginIs::LEFT_TOP));
        EXPECT_FALSE(log.Contains("font not found")) << log.Text();
        ASSERT_EQ(label.charLength(), 7);
        EXPECT_GT(label.textWid(), 7.0f * float(font->header.fontSize) / 3);
        Ref<System::Array<TavroEngine::Vector2>> uv = label.mesh()->uv();
        ASSERT_EQ(uv->Length(), 4 * 7);
        const float W = float(font->header.sheetWidth), H = float(font->header.sheetHeight);
        for (int q = 0; q < 7; ++q) {
            SCOPED_TRACE(q);
            // Each quad's corners: top right, bottom right, top left, bottom left. The rectangle reaches half a
            // texel past the glyph on each side, so it is rounded inwards.
            const TavroEngine::Vector2 topLeft = (*uv)[4 * q + 2], bottomRight = (*uv)[4 * q + 1];
            auto in = [](float edge) { return int(std::ceil(edge - 1e-3f)); };
            auto out = [](float edge) { return int(std::floor(edge + 1e-3f)); };
            const int x0 = in(topLeft.x * W), x1 = out(bottomRight.x * W);
            // Texture rows count from the bottom: the quad's top edge is row v0 * H.
            const int top = out(topLeft.y * H), bottom = in(bottomRight.y * H);
            ASSERT_LT(x0, x1);
            ASSERT_LT(bottom, top);
            int ink = 0;
            for (int y = bottom; y < top; ++y)
                for (int x = x0; x < x1; ++x)
                    ink += sheet->GetPixel(0, x, y).a > 0.5f;
            EXPECT_GT(ink, 0);
        }
    }
}
