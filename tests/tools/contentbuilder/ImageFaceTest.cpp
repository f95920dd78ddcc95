#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/texture/Texture2D.h"
#include "platform/ios/JsonValue.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"
#include "tools/contentbuilder/SpriteFaces.h"

namespace {

// A font of one glyph, "I" three pixels wide and high with seven pixels inked, so a face's size shows in its count.
const char kFont[] = R"({"size": 3, "glyphs": {"I": ["###", ".#.", "###"], " ": ["...", "...", "..."]}})";

std::vector<uint8_t> Bytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Pixels of the texture whose red is high (the faces below draw in white or red on black).
int LitPixels(Texture2D& t) {
    int lit = 0;
    for (int y = 0; y < t.GetDataHeight(); ++y)
        for (int x = 0; x < t.GetDataWidth(); ++x)
            lit += t.GetPixel(0, x, y).r > 0.5f;
    return lit;
}

// The pixel at (x, y) counted from the image's top, as the description draws.
ColorRGBAf FromTop(Texture2D& t, int x, int y) {
    return t.GetPixel(0, x, t.GetDataHeight() - 1 - y);
}

} // namespace

class ImageFaceTest : public MediaBuildFixture {
protected:
    Texture2D* Build(const std::string& image, std::string& error) {
        WriteSource("f/font.json", Bytes(kFont));
        if (!BuildMedia(R"([{"path": "Assets/T/face.png", "texture": {"readable": true, "filter": "Point", "image": )" +
                            image + "}}]",
                        error, "out" + std::to_string(m_Run++)))
            return nullptr;
        return LoadOne<Texture2D>("Assets/T/face.png");
    }
    int m_Run = 0;
};

// A text is drawn at the largest whole scale that fits inside the frame, or at most "textScale": the inked pixels
// are the glyph's seven times the square of the scale, in the text colour, and the frame stays as it was.
TEST_F(ImageFaceTest, TextIsDrawnAtTheLargestScaleThatFits) {
    const struct {
        const char* image;
        int lit;
    } cases[] = {
        // 40x16 with a margin of one: 38x14 inside, so the 3x3 glyph grows four times.
        {R"({"size": [40, 16], "color": "#000000ff", "text": "I", "font": "f/font.json"})", 7 * 16},
        {R"({"size": [40, 16], "color": "#000000ff", "text": "I", "font": "f/font.json", "textScale": 2})", 7 * 4},
        // Two lines of two glyphs: 7 pixels wide (a gap between), 3 + 2 + 3 high: 38 / 7 and 14 / 8 give one.
        {R"({"size": [40, 16], "color": "#000000ff", "text": "II\nII", "font": "f/font.json"})", 7 * 4},
        // A frame of two: the margin grows with it (32x32: 2 + 2 each side, 24 inside, scale 8).
        {R"({"size": [32, 32], "color": "#000000ff", "frame": "#000000ff", "frameWidth": 2, "text": "I",
            "font": "f/font.json"})",
         7 * 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        std::string error;
        Texture2D* t = Build(c.image, error);
        ASSERT_NE(t, nullptr) << error;
        EXPECT_EQ(LitPixels(*t), c.lit);
    }
    std::string error;
    Texture2D* t = Build(R"({"size": [40, 16], "color": "#000000ff", "text": "I", "font": "f/font.json"})", error);
    ASSERT_NE(t, nullptr) << error;
    // The 12x12 glyph is centred: its top bar starts at (14, 2), its stem's middle column is clear beside it.
    EXPECT_GT(FromTop(*t, 14, 2).r, 0.9f);
    EXPECT_LT(FromTop(*t, 13, 2).r, 0.1f);
    EXPECT_LT(FromTop(*t, 15, 6).r, 0.1f);
    EXPECT_GT(FromTop(*t, 19, 6).r, 0.9f);
}

// Icons are drawn the way they point: the arrows' heads at their own side, the plus across the middle, in the
// icon colour over the fill.
TEST_F(ImageFaceTest, IconsPointTheirOwnWay) {
    const struct {
        const char* icon;
        int x, y; // counted from the top of a 32x32 image
        bool lit;
    } cases[] = {
        {"arrowLeft", 6, 16, true},   {"arrowLeft", 28, 16, true}, {"arrowLeft", 18, 8, false},
        {"arrowRight", 26, 16, true}, {"arrowRight", 18, 8, true}, {"arrowRight", 14, 5, false},
        {"arrowUp", 16, 6, true},     {"arrowUp", 8, 14, true},    {"arrowUp", 8, 18, false},
        {"arrowDown", 16, 26, true},  {"arrowDown", 8, 18, true},  {"arrowDown", 8, 14, false},
        {"plus", 16, 16, true},       {"plus", 4, 4, false},       {"house", 16, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.icon) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        std::string error;
        Texture2D* t = Build(std::string(R"({"size": [32, 32], "color": "#000000ff", "iconColor": "#ff0000ff",
                                              "icon": ")") +
                                 c.icon + "\"}",
                             error);
        ASSERT_NE(t, nullptr) << error;
        EXPECT_EQ(FromTop(*t, c.x, c.y).r > 0.5f, c.lit);
        EXPECT_LT(FromTop(*t, c.x, c.y).g, 0.1f);
    }
}

// The elements' pictures (their icons in the enemy rows' element columns) each draw a shape of their own at the
// columns' 24-pixel size: no two alike, so fire and frost, which share a first letter, read apart.
TEST_F(ImageFaceTest, EachElementsPictureIsItsOwn) {
    const char* elements[] = {"flame", "bolt", "snow", "drop", "wind", "peak", "weight", "bubbles", "holy"};
    std::vector<std::string> drawn;
    for (const char* icon : elements) {
        SCOPED_TRACE(icon);
        std::string error;
        Texture2D* t = Build(std::string(R"({"size": [24, 24], "color": "#000000ff", "frame": "#000000ff",
                                              "frameWidth": 2, "iconColor": "#ff0000ff", "icon": ")") +
                                 icon + "\"}",
                             error);
        ASSERT_NE(t, nullptr) << error;
        std::string lit;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                lit += FromTop(*t, x, y).r > 0.5f ? '#' : '.';
        const auto count = std::count(lit.begin(), lit.end(), '#');
        EXPECT_GT(count, 24) << "the picture is drawn";
        EXPECT_LT(count, 20 * 20) << "a shape, not a filled square";
        for (size_t k = 0; k < drawn.size(); ++k)
            EXPECT_NE(lit, drawn[k]) << "drawn as " << elements[k] << " is";
        drawn.push_back(lit);
    }
}

TEST_F(ImageFaceTest, FacesThatCannotBeDrawnStopTheBuild) {
    const struct {
        const char* image;
        const char* named;
    } cases[] = {
        {R"({"size": [12, 8], "text": "III", "font": "f/font.json"})", "does not fit"},
        {R"({"size": [40, 16], "text": "IX", "font": "f/font.json"})", "does not draw"},
        {R"({"size": [40, 16], "icon": "teapot"})", "none of"},
        {R"({"size": [40, 16], "text": "I", "font": "f/font.json", "textScale": 0})", "textScale"},
        {R"({"size": [40, 16], "text": "I", "font": "f/none.json"})", "f/none.json"},
        {R"({"size": [40, 16], "text": "I", "font": "f/font.json", "textColor": "red"})", "textColor"},
        {R"({"size": [4, 4], "icon": "plus"})", "no room"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        std::string error;
        EXPECT_EQ(Build(c.image, error), nullptr);
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_NE(error.find("Assets/T/face.png"), std::string::npos) << error;
    }
}

// The build's check of named sprites: a sprite its atlas lacks, and a button whose face is a plain fill with no
// word or picture on it, are each one line; a label, a drawn sprite, a clear sprite or a sprite the code names at
// run time is a face.
TEST(SpriteFacesTest, PlainButtonsAndMissingSpritesAreNamed) {
    const std::string atlas = R"({"path": "UI/A", "atlas": {"sprites": [
        {"name": "Plain", "image": {"size": [8, 8], "color": "#808080ff"}},
        {"name": "Word", "image": {"size": [40, 16], "text": "OK"}},
        {"name": "Clear", "image": {"size": [4, 4], "color": "#00000000"}},
        {"name": "File", "image": "ui/a.png"}]}})";
    auto sprite = [](const std::string& name) {
        return R"({"class": "UISprite", "fields": {"mAtlas": {"resource": "UI/A"}, "mSpriteName": ")" + name + "\"}}";
    };
    const std::string button = R"("UIButton")";
    const struct {
        std::string object;
        const char* problem; // empty: none
    } cases[] = {
        {R"({"name": "B", "components": [)" + sprite("Plain") + ", " + button + "]}",
         "the control P: B shows only plain rectangles: the sprite Plain of UI/A has no text or icon"},
        {R"({"name": "B", "components": [)" + sprite("Plain") + "]}", ""},
        {R"({"name": "B", "components": [)" + sprite("Word") + ", " + button + "]}", ""},
        {R"({"name": "B", "components": [)" + sprite("File") + ", " + button + "]}", ""},
        {R"({"name": "B", "components": [)" + sprite("Clear") + ", " + button + "]}", ""},
        {R"({"name": "B", "components": [)" + sprite("Plain") + ", " + button +
             R"(], "children": [{"name": "L", "components": ["UILabel"]}]})",
         ""},
        {R"({"name": "B", "components": [)" + sprite("Plain") + ", " + button +
             R"(], "children": [{"name": "I", "children": [{"name": "J", "components": [)" + sprite("Word") + "]}]}]}",
         ""},
        {R"({"name": "B", "components": [)" + sprite("Plain") + ", " + button +
             R"(], "children": [{"name": "I", "components": [{"class": "UISprite", "fields": {}}]}]})",
         ""},
        {R"({"name": "B", "components": [)" + sprite("Plain") + ", " + button +
             R"(], "children": [{"name": "I", "components": [)" + sprite("Plain") + "]}]}",
         "the control P: B shows only plain rectangles"},
        {R"({"name": "R", "children": [{"name": "S", "components": [)" + sprite("Gone") + "]}]}",
         "the sprite Gone is in no row of the atlas UI/A; used by P: R/S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        ios::JsonValue desc;
        std::string why;
        ASSERT_TRUE(ios::ParseJson(
            R"({"player": {"resources": [)" + atlas + R"(, {"path": "P", "prefab": )" + c.object + "}]}}", desc, why))
            << why;
        const std::vector<std::string> problems = CheckSpriteFaces(desc);
        if (*c.problem == 0) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
        }
    }
    // A level's objects are named by the level.
    ios::JsonValue desc;
    std::string why;
    ASSERT_TRUE(ios::ParseJson(R"({"player": {"resources": [)" + atlas + R"(], "levels": {"Home": [{"name": "B",
        "components": [)" + sprite("Plain") +
                                   ", " + button + "]}]}}}",
                               desc, why))
        << why;
    const std::vector<std::string> problems = CheckSpriteFaces(desc);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("the control level Home: B ", 0), 0u) << problems[0];
}
