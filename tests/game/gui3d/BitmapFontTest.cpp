#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/AudioModule.h"
#include "engine/core/object/ObjectDestruction.h"
#include "engine/core/object/TextAsset.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/text/TextModule.h"
#include "game/gui3d/BitmapFont.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

// The builder needs the audio and font classes registered; the layer's meshes are script objects, so the script
// host runs.
IAudio* const g_BitmapFontTestAudio = InitializeAudioModule();
const bool g_BitmapFontTestText = (InitializeTextModule(), true);
const bool g_BitmapFontTestScriptHost = StartScriptHostForTestProgram();

namespace fs = std::filesystem;

class BitmapFontTest : public ScriptedMediaBuildFixture {
protected:
    void TearDown() override {
        BitmapFont::Font::Install(nullptr);
        ScriptedMediaBuildFixture::TearDown();
    }
};

// Fonts the content builder makes, read by the 2D layer as the game reads its font: a label finds every one of its
// characters (none falls back to "?"), and each quad's texture rectangle, read as the layer reads it (from the top
// left), covers inked texels of the built sheet.
TEST_F(BitmapFontTest, TheLayerDrawsALabelFromTheTexelsOfEachBuiltFontKind) {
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
        auto font = MakeRef<BitmapFont::Font>();
        const std::string& bytes = data->GetScript();
        ASSERT_TRUE(font->Read(std::vector<uint8_t>(bytes.begin(), bytes.end())));
        EXPECT_EQ(font->sheetWidth, sheet->GetDataWidth());
        EXPECT_EQ(font->sheetHeight, sheet->GetDataHeight());
        BitmapFont::Font::Install(font);
        BitmapFont::Renderer label("label", float(font->em), 0, 0, BitmapFont::Align::LEFT,
                                   BitmapFont::VerticalAlign::TOP, 0.5f, 1.2f, 0, 4, 0, 0);
        LogCapture log;
        ASSERT_TRUE(label.SetText(u"TAVRO 42", Tovrin1::Sys::eOriginIs::LEFT_TOP));
        EXPECT_FALSE(log.Contains("font not found")) << log.Text();
        ASSERT_EQ(label.charLength(), 7);
        EXPECT_GT(label.textWid(), 7.0f * font->em / 3);
        Ref<System::Array<TavroEngine::Vector2>> uv = label.mesh()->uv();
        ASSERT_EQ(uv->Length(), 4 * 7);
        const float W = float(font->sheetWidth), H = float(font->sheetHeight);
        for (int q = 0; q < 7; ++q) {
            SCOPED_TRACE(q);
            const TavroEngine::Vector2 topLeft = (*uv)[4 * q], bottomRight = (*uv)[4 * q + 2];
            const int x0 = int(std::lround(topLeft.x * W)), x1 = int(std::lround(bottomRight.x * W));
            // Texture rows count from the bottom: the quad's top edge is row v0 * H.
            const int top = int(std::lround(topLeft.y * H)), bottom = int(std::lround(bottomRight.y * H));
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
