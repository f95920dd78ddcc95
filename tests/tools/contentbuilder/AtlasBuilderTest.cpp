#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/render/image/Image.h"
#include "engine/render/image/ImageFiles.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/SavedProperties.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteModule.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

// Sprites join the engine through the module table, before the test environment starts it.
const bool g_AtlasBuilderTestSprites = (InitializeSpriteModule(), true);

namespace {

constexpr const char* kPath = "Assets/UI/HudAtlas.prefab";

// A 6x4 PNG: left half blue, right half yellow, fully opaque.
std::vector<uint8_t> TwoColourPng() {
    Image image(6, 4, kTexFormatRGBA32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            uint8_t* px = image.GetImageData() + y * image.GetRowBytes() + x * 4;
            const uint8_t c[4] = {uint8_t(x < 3 ? 0 : 255), uint8_t(x < 3 ? 0 : 255), uint8_t(x < 3 ? 255 : 0), 255};
            std::copy(c, c + 4, px);
        }
    DynamicArray<uint8_t> png;
    ConvertImageToPNGBuffer(image.GetReference(), png);
    return std::vector<uint8_t>(png.begin(), png.end());
}

const char kShader[] = "Shader \"Test/Atlas\" {\n"
                       "  Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
                       "  SubShader { Pass { SetTexture [_MainTex] { combine texture } } }\n"
                       "}\n";

const std::string kAtlas = std::string(R"([{"path": ")") + kPath + R"(", "atlas": {
    "padding": 1, "filter": "Point", "readable": true, "shader": "shaders/atlas.shader",
    "sprites": [
      {"name": "panel", "image": {"size": [20, 12], "color": "#ff0000ff", "frame": "#00ff00ff"},
       "border": [3, 4, 2, 1], "pivot": [0, 1]},
      {"name": "flag", "image": "ui/flag.png", "padding": [1, 2, 3, 4]},
      {"name": "dot", "image": {"size": [2, 2], "color": "#ffffff80"}}
    ]}}])";

bool Near(const ColorRGBAf& c, float r, float g, float b, float a) {
    return std::fabs(c.r - r) < 0.01f && std::fabs(c.g - g) < 0.01f && std::fabs(c.b - b) < 0.01f &&
           std::fabs(c.a - a) < 0.01f;
}

} // namespace

class AtlasBuilderTest : public MediaBuildFixture {};

// Each sprite after the round trip: its texels on the page where its rectangle says, its borders and padding kept
// (engine borders count from the full rectangle, so they include the padding), and the pivot at the mesh origin.
TEST_F(AtlasBuilderTest, PackedSpritesLoadWithTheirTexelsBordersAndPivots) {
    WriteSource("ui/flag.png", TwoColourPng());
    WriteSource("shaders/atlas.shader", std::vector<uint8_t>(kShader, kShader + sizeof kShader - 1));
    std::string error;
    ASSERT_TRUE(BuildMedia(kAtlas, error)) << error;

    auto* prefab = dynamic_object_cast<GameObject>(Load(kPath).front());
    ASSERT_NE(prefab, nullptr) << "the prefab is the main object of the path";
    auto* page = LoadOne<Texture2D>(kPath);
    auto* material = LoadOne<Material>(kPath);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetSavedProperties()
                  .GetOrInsertTexEnv(Tincture::PropertyNameRegistry::Init("_MainTex"))
                  .textureInstanceID,
              page->GetInstanceID());
    EXPECT_EQ(page->GetSettings().m_FilterMode, 0);
    ASSERT_NE(material->GetShaderPPtr().Get(), nullptr);
    EXPECT_STREQ(material->GetShaderPPtr()->GetName(), "Test/Atlas");
    std::map<std::string, Sprite*> sprites;
    for (Object* o : Load(kPath))
        if (auto* s = dynamic_object_cast<Sprite>(o))
            sprites[s->GetName()] = s;
    ASSERT_EQ(sprites.size(), 3u);

    const Sprite& panel = *sprites["panel"];
    const Rectf& t = panel.GetRenderData().textureRect;
    EXPECT_EQ(t.width, 20);
    EXPECT_EQ(t.height, 12);
    EXPECT_TRUE(panel.GetRenderData().texture.Get() == page);
    // Frame at the corners of the rectangle, fill inside; the page is clear next to it (the padding).
    EXPECT_TRUE(Near(page->GetPixel(0, int(t.x), int(t.y)), 0, 1, 0, 1));
    EXPECT_TRUE(Near(page->GetPixel(0, int(t.x + t.width - 1), int(t.y + t.height - 1)), 0, 1, 0, 1));
    EXPECT_TRUE(Near(page->GetPixel(0, int(t.x) + 5, int(t.y) + 5), 1, 0, 0, 1));
    EXPECT_TRUE(Near(page->GetPixel(0, int(t.x) - 1, int(t.y)), 0, 0, 0, 0));
    // Borders: left 3, right 4, top 2, bottom 1 as (left, bottom, right, top).
    EXPECT_EQ(panel.m_Border.x, 3);
    EXPECT_EQ(panel.m_Border.y, 1);
    EXPECT_EQ(panel.m_Border.z, 4);
    EXPECT_EQ(panel.m_Border.w, 2);
    // Pivot at the top-left corner: every vertex lies right of and below the origin.
    for (const SpriteVertex& v : panel.GetRenderData().vertices) {
        EXPECT_GE(v.pos.x, 0);
        EXPECT_LE(v.pos.y, 0);
    }
    EXPECT_EQ(panel.GetRenderData().indices.size(), 6u);

    const Sprite& flag = *sprites["flag"];
    const Rectf& f = flag.GetRenderData().textureRect;
    EXPECT_EQ(f.width, 6);
    EXPECT_EQ(f.height, 4);
    EXPECT_TRUE(Near(page->GetPixel(0, int(f.x), int(f.y)), 0, 0, 1, 1)) << "left half blue";
    EXPECT_TRUE(Near(page->GetPixel(0, int(f.x) + 5, int(f.y) + 3), 1, 1, 0, 1)) << "right half yellow";
    // Padding [1, 2, 3, 4]: the full rectangle grows by it, the texels stay where they are.
    EXPECT_EQ(flag.m_Rect.width, 6 + 1 + 2);
    EXPECT_EQ(flag.m_Rect.height, 4 + 3 + 4);
    const Vector4f pad = flag.GetPadding(); // left, bottom, right, top
    EXPECT_EQ(pad.x, 1);
    EXPECT_EQ(pad.y, 4);
    EXPECT_EQ(pad.z, 2);
    EXPECT_EQ(pad.w, 3);

    // Outer UVs of each sprite are its texel rectangle on the page.
    const Vector4f uv = flag.GetOuterUVs();
    EXPECT_FLOAT_EQ(uv.x, f.x / float(page->GetDataWidth()));
    EXPECT_FLOAT_EQ(uv.w, (f.y + f.height) / float(page->GetDataHeight()));

    // The tools tests start the script host (the description tests need it), so the prefab carries the UI kit's
    // atlas and nothing is reported as left out.
    for (const std::string& p : m_Placeholders)
        EXPECT_EQ(p.find("UI kit's atlas"), std::string::npos) << p;
    bool hasAtlas = false;
    for (int i = 0; i < prefab->GetComponentCount(); ++i)
        hasAtlas = hasAtlas || dynamic_object_cast<ScriptBehaviour>(prefab->GetComponentAt(i)) != nullptr;
    EXPECT_TRUE(hasAtlas);
}

// Half the padding around each sprite repeats its outer texels (the corner texels into the corners), so a sample
// that lands a hair outside a sprite drawn to its edge (the tiles of a window's centre) still takes the sprite's
// colour; beyond that half the page stays clear for the neighbour's half. A padding of 1 has no half to fill.
TEST_F(AtlasBuilderTest, HalfThePaddingRepeatsEachSpritesEdges) {
    WriteSource("ui/flag.png", TwoColourPng());
    WriteSource("shaders/atlas.shader", std::vector<uint8_t>(kShader, kShader + sizeof kShader - 1));
    const std::string atlas = std::string(R"([{"path": ")") + kPath + R"(", "atlas": {
        "padding": 4, "filter": "Point", "readable": true, "shader": "shaders/atlas.shader",
        "sprites": [{"name": "flag", "image": "ui/flag.png"}]}}])";
    std::string error;
    ASSERT_TRUE(BuildMedia(atlas, error)) << error;
    auto* page = LoadOne<Texture2D>(kPath);
    ASSERT_NE(page, nullptr);
    Sprite* flag = nullptr;
    for (Object* o : Load(kPath))
        if (auto* s = dynamic_object_cast<Sprite>(o))
            flag = s;
    ASSERT_NE(flag, nullptr);
    const Rectf& f = flag->GetRenderData().textureRect;
    ASSERT_EQ(f.width, 6) << "the sprite's rectangle is its own texels still";
    const int x0 = int(f.x), y0 = int(f.y), x1 = x0 + 5, y1 = y0 + 3;
    const auto pixel = [&](int x, int y) { return page->GetPixel(0, x, y); };
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Near(pixel(x0 - k, y0 + 1), 0, 0, 1, 1)) << "left of the blue half";
        EXPECT_TRUE(Near(pixel(x1 + k, y0 + 1), 1, 1, 0, 1)) << "right of the yellow half";
        EXPECT_TRUE(Near(pixel(x0, y0 - k), 0, 0, 1, 1)) << "under the blue half";
        EXPECT_TRUE(Near(pixel(x1, y1 + k), 1, 1, 0, 1)) << "over the yellow half";
        EXPECT_TRUE(Near(pixel(x0 - k, y0 - k), 0, 0, 1, 1)) << "the corner";
        EXPECT_TRUE(Near(pixel(x1 + k, y1 + k), 1, 1, 0, 1)) << "the opposite corner";
    }
    EXPECT_TRUE(Near(pixel(x0 - 3, y0 + 1), 0, 0, 0, 0)) << "the other half of the padding stays clear";
    EXPECT_TRUE(Near(pixel(x1 + 3, y1 + 3), 0, 0, 0, 0));
}

TEST_F(AtlasBuilderTest, TheSameDescriptionGivesTheSameBytes) {
    WriteSource("ui/flag.png", TwoColourPng());
    WriteSource("shaders/atlas.shader", std::vector<uint8_t>(kShader, kShader + sizeof kShader - 1));
    std::string error;
    ASSERT_TRUE(BuildMedia(kAtlas, error, "a")) << error;
    const std::vector<uint8_t> first = BundleBytes();
    ASSERT_TRUE(BuildMedia(kAtlas, error, "b")) << error;
    EXPECT_TRUE(first == BundleBytes());
    EXPECT_FALSE(first.empty());
}

// Malformed atlases are errors that name the asset (and the file where one is at fault); nothing is written.
TEST_F(AtlasBuilderTest, MalformedAtlasesAreErrorsNamingTheAssetOrFile) {
    WriteSource("ui/broken.png", {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H'});
    WriteSource("shaders/none.shader", {'P', 'a', 's', 's', ' ', '{', '}'});
    const struct {
        const char* sprites;
        const char* options;
        const char* named;
    } cases[] = {
        {R"([{"name": "a", "image": {"size": [4, 4]}}, {"name": "a", "image": {"size": [4, 4]}}])", "", "listed twice"},
        {R"([{"name": "a", "image": "../outside.png"}])", "", "outside.png"},
        {R"([{"name": "a", "image": "/etc/hostname"}])", "", "/etc/hostname"},
        {R"([{"name": "a", "image": "ui/broken.png"}])", "", "ui/broken.png"},
        {R"([{"name": "a", "image": "ui/missing.png"}])", "", "ui/missing.png"},
        {R"([{"name": "a", "image": {"size": [4, 4]}, "border": [3, 2, 0, 0]}])", "", "borders"},
        {R"([{"name": "a/b", "image": {"size": [4, 4]}}])", "", "name"},
        {R"([{"name": "a", "image": {"size": [40, 40]}}])", R"("maxSize": 32,)", "32"},
        {R"([{"name": "a", "image": {"size": [0, 4]}}])", "", "generated image"},
        {R"([])", "", "1 to 4096"},
        {R"([{"name": "a", "image": {"size": [4, 4]}}])", R"("shader": "shaders/none.shader",)", "declares no shader"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprites);
        std::string error;
        const std::string assets = std::string(R"([{"path": "Assets/UI/Bad.prefab", "atlas": {)") + c.options +
                                   R"("sprites": )" + c.sprites + "}}]";
        EXPECT_FALSE(BuildMedia(assets, error));
        EXPECT_NE(error.find("Assets/UI/Bad.prefab"), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}
