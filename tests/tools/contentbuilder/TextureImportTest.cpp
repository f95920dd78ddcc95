/*
 * Builds textures from JSON descriptions, loads them back and compares them with what was asked
 * for, then gives the builder descriptions and source files it must refuse. The sources come from
 * one small two-colour image encoded in memory as PNG or JPEG, and for the oversized cases the
 * size fields of the encoded bytes are patched. Sources are written before the build that names
 * them, and a texture is loaded only once its build has succeeded. Refused builds are judged by
 * fragments of their error text.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>

#include "engine/render/image/Image.h"
#include "engine/render/image/ImageFiles.h"
#include "engine/render/texture/Texture2D.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

namespace {

// A 16x8 image: red on the left half, blue on the right, alpha 128 throughout.
Image Halves() {
    Image image(16, 8, kTexFormatRGBA32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            // The row offset comes from GetRowBytes rather than 16 * 4, so the fill holds even if
            // rows are padded.
            uint8_t* px = image.GetImageData() + y * image.GetRowBytes() + x * 4;
            px[0] = x < 8 ? 255 : 0;
            px[1] = 0;
            px[2] = x < 8 ? 0 : 255;
            px[3] = 128;
        }
    return image;
}

} // namespace

class TextureImportTest : public MediaBuildFixture {};

// Settings from the description reach the loaded texture: format (pixels converted), size bounded by maxSize with
// the aspect kept, mip maps, sampler and the readable flag; PNG and JPEG sources both decode.
TEST_F(TextureImportTest, ImportSettingsReachTheLoadedTexture) {
    DynamicArray<uint8_t> png, jpg;
    ASSERT_TRUE(ConvertImageToPNGBuffer(Halves().GetReference(), png));
    ASSERT_TRUE(ConvertImageToJPGBuffer(Halves().GetReference(), jpg, 95));
    WriteSource("tex/halves.png", std::vector<uint8_t>(png.begin(), png.end()));
    WriteSource("tex/halves.jpg", std::vector<uint8_t>(jpg.begin(), jpg.end()));
    // Each settings text is spliced into the "texture" object of one description. The first row
    // gives no format, filter or wrap, so it also pins the defaults.
    const struct {
        const char* settings;
        // Worked sizes: maxSize 8 halves 16x8 to 8x4, keeping the 2:1 aspect. The full mip chain
        // of 16x8 is 16x8, 8x4, 4x2, 2x1 and 1x1, hence 5.
        int format, width, height, mips, filter, wrap;
        bool readable;
        // The source alpha of 128 survives in RGBA32 and Alpha8 as about 0.502. RGB24 and JPEG
        // store no alpha, so those texels read as opaque. The -1 of the unreadable row is never
        // compared.
        float alpha; // of a left-half texel
    } cases[] = {
        {R"("file": "tex/halves.png", "readable": true)", kTexFormatRGBA32, 16, 8, 1, 1, 0, true, 128 / 255.0f},
        {R"("file": "tex/halves.png", "format": "RGB24", "mipmaps": true, "filter": "Trilinear", "wrap": "Clamp",
            "readable": true)",
         kTexFormatRGB24, 16, 8, 5, 2, 1, true, 1.0f},
        {R"("file": "tex/halves.png", "format": "Alpha8", "maxSize": 8, "filter": "Point", "readable": true)",
         kTexFormatAlpha8, 8, 4, 1, 0, 0, true, 128 / 255.0f},
        {R"("file": "tex/halves.jpg", "readable": true)", kTexFormatRGBA32, 16, 8, 1, 1, 0, true, 1.0f},
        {R"("file": "tex/halves.png")", kTexFormatRGBA32, 16, 8, 1, 1, 0, false, -1},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        std::string error;
        // All rows build the same asset path, so each gets its own output name, out0 to out4. The
        // JPEG row keeps the .png asset path too: the source file decides the decoding, not the
        // asset's name.
        ASSERT_TRUE(BuildMedia(std::string(R"([{"path": "Assets/T/halves.png", "texture": {)") + c.settings + "}}]",
                               error, "out" + std::to_string(run++)))
            << error;
        auto* t = LoadOne<Texture2D>("Assets/T/halves.png");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetTextureFormat(), c.format);
        EXPECT_EQ(t->GetDataWidth(), c.width);
        EXPECT_EQ(t->GetDataHeight(), c.height);
        // A texture without mip maps counts as one level, its base image.
        EXPECT_EQ(t->HasMipMap() ? t->CountDataMipmaps() : 1, c.mips);
        EXPECT_EQ(t->GetSettings().m_FilterMode, c.filter);
        EXPECT_EQ(t->GetSettings().m_WrapMode, c.wrap);
        EXPECT_EQ(t->IsReadable(), c.readable);
        if (c.readable) {
            // Samples one texel in from each side, x = 1 and 14 at width 16 or 1 and 6 at width 8,
            // well away from the colour edge in the middle, where JPEG coding or downscaling may
            // blend red and blue.
            const ColorRGBAf left = t->GetPixel(0, 1, 1), right = t->GetPixel(0, t->GetDataWidth() - 2, 1);
            EXPECT_NEAR(left.a, c.alpha, 0.02f);
            // Alpha8 keeps no colour, so only its alpha can be compared. The loose bounds on the
            // others leave room for JPEG loss.
            if (c.format != kTexFormatAlpha8) {
                EXPECT_GT(left.r, 0.9f);
                EXPECT_GT(right.b, 0.9f);
                EXPECT_LT(right.r, 0.1f);
            }
        }
    }
}

// A generated image frames only the sides it names: the centre piece of a three-part button frames its top and
// bottom, so stretching it sideways draws no vertical lines through the button.
TEST_F(TextureImportTest, GeneratedImageFramesOnlyTheNamedSides) {
    std::string error;
    ASSERT_TRUE(BuildMedia(R"([{"path": "Assets/T/sides.png", "texture": {"readable": true, "image":
        {"size": [8, 6], "color": "#ff0000ff", "frame": "#0000ffff", "frameWidth": 2, "frameSides": "lt"}}}])",
                           error))
        << error;
    auto* t = LoadOne<Texture2D>("Assets/T/sides.png");
    ASSERT_NE(t, nullptr);
    // Rows count from the bottom, so in this 8x6 image the top frame covers y = 4 and 5 and the
    // left frame x = 0 and 1. Hence (2, 4) is frame while (4, 3), just below the band, is fill;
    // (7, 2) and (3, 0) lie on the sides left out.
    const struct {
        int x, y;
        bool frame;
    } pixels[] = {{0, 2, true}, {1, 2, true}, {2, 5, true}, {2, 4, true}, {7, 2, false}, {3, 0, false}, {4, 3, false}};
    for (const auto& p : pixels) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        // The fill is pure red and the frame pure blue, so the blue channel alone tells them
        // apart.
        EXPECT_NEAR(t->GetPixel(0, p.x, p.y).b, p.frame ? 1.f : 0.f, 0.02f);
    }
    // Sides are given as letters, as in "lt" above; the word "left" is refused although it
    // contains both of those letters.
    EXPECT_FALSE(BuildMedia(R"([{"path": "Assets/T/bad.png", "texture": {"image":
        {"size": [8, 6], "frame": "#0000ffff", "frameSides": "left"}}}])",
                            error));
    EXPECT_NE(error.find("frameSides"), std::string::npos) << error;
}

TEST_F(TextureImportTest, BadSettingsAndSourcesAreErrorsNamingTheAssetOrFile) {
    // A GIF signature under a .png name. The settings cases below reuse this file, and their
    // message must still name the bad setting.
    WriteSource("tex/notapng.png", {'G', 'I', 'F', '8', '9', 'a'});
    // A small file that claims 5000 x 5000 pixels: refused before its pixels are made.
    DynamicArray<uint8_t> huge;
    ASSERT_TRUE(ConvertImageToPNGBuffer(Halves().GetReference(), huge));
    // In a PNG the width starts at byte 16, after the 8-byte signature and the header chunk's
    // length and type, and the height follows at 20. Both are big-endian, so 0x13 0x88 gives 5000.
    for (int i = 0; i < 8; ++i)
        huge[16 + size_t(i)] = uint8_t(i % 4 == 2 ? 0x13 : i % 4 == 3 ? 0x88 : 0); // width, height 5000
    // The chunk checksum covers the 4 type bytes and 13 header bytes, from 12 up to 29, where it
    // is stored high byte first. Left stale, it could get the file rejected as corrupt before its
    // size mattered.
    const uLong crc = crc32(0L, huge.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        huge[29 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    WriteSource("tex/huge.png", std::vector<uint8_t>(huge.begin(), huge.end()));
    // Past the decoder's 10000 pixels a side (12000 x 1, as a PNG's header and a JPEG's frame header say): the
    // message gives the size and the limit, not only that the engine does not decode it.
    DynamicArray<uint8_t> wide;
    ASSERT_TRUE(ConvertImageToPNGBuffer(Halves().GetReference(), wide));
    const uint8_t wideSize[8] = {0, 0, 0x2E, 0xE0, 0, 0, 0, 1};
    std::copy(wideSize, wideSize + 8, wide.begin() + 16);
    const uLong wideCrc = crc32(0L, wide.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        wide[29 + size_t(i)] = uint8_t(wideCrc >> (24 - 8 * i));
    WriteSource("tex/wide.png", std::vector<uint8_t>(wide.begin(), wide.end()));
    DynamicArray<uint8_t> wideJpeg;
    ASSERT_TRUE(ConvertImageToJPGBuffer(Halves().GetReference(), wideJpeg, 90));
    // Looks for the baseline frame marker FF C0, starting after the two-byte start marker. Height
    // and then width follow the marker, a two-byte length and a precision byte, so they begin at
    // +5. The bound keeps the four written bytes, up to +8, inside the buffer.
    for (size_t at = 2; at + 9 < wideJpeg.size(); ++at)
        if (wideJpeg[at] == 0xFF && wideJpeg[at + 1] == 0xC0) {
            const uint8_t frame[4] = {0, 1, 0x2E, 0xE0}; // height 1, width 12000
            std::copy(frame, frame + 4, wideJpeg.begin() + long(at) + 5);
            break;
        }
    WriteSource("tex/wide.jpg", std::vector<uint8_t>(wideJpeg.begin(), wideJpeg.end()));
    // The 5000-pixel image lies between the two limits: the decoder's 10000 a side would admit it,
    // so the 4096 x 4096 message must answer, while 12000 breaks the decoder's own limit.
    const struct {
        const char* settings;
        const char* named;
    } cases[] = {
        {R"("file": "tex/notapng.png")", "tex/notapng.png"},
        {R"("file": "tex/none.png")", "tex/none.png"},
        {R"("file": "tex/huge.png")", "more than 4096 x 4096"},
        {R"("file": "tex/wide.png")", "tex/wide.png is 12000 x 1 pixels: the engine decodes images of at most 10000 pixels a side"},
        {R"("file": "tex/wide.jpg")", "tex/wide.jpg is 12000 x 1 pixels: the engine decodes images of at most 10000 pixels a side"},
        {R"("file": "../../etc/passwd")", "climbs out"},
        {R"("file": "tex/notapng.png", "format": "DXT5")", "format"},
        {R"("file": "tex/notapng.png", "filter": "Cubic")", "filter"},
        {R"("file": "tex/notapng.png", "maxSize": 0)", "maxSize"},
        {R"("file": "tex/notapng.png", "mipmaps": "yes")", "mipmaps"},
        {R"("image": {"size": [5000, 1]})", "generated image"},
        {R"("file": "tex/notapng.png", "image": {"size": [1, 1]})", "\"file\" or"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        std::string error;
        EXPECT_FALSE(
            BuildMedia(std::string(R"([{"path": "Assets/T/bad.png", "texture": {)") + c.settings + "}}]", error));
        EXPECT_NE(error.find("Assets/T/bad.png"), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}
