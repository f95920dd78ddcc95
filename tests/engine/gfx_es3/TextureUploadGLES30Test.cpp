/*
 * Uploads textures through a GL ES 3 device and checks what reached GL: texels read back through
 * framebuffers, the colour encoding, the tracked memory size, the log text and the GL error state.
 * The format table test is a plain one that needs no context; the others share a fixture that
 * creates a device per test. Several tests switch off format support in the global device caps
 * before uploading, which steers the upload to its fallback path, and the fixture puts the caps
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <memory>
#include <vector>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/gfx/gles/TextureUploadGLES30.h"
#include "tests/engine/gfx_es3/Gles3TestContext.h"
#include "tests/support/LogCapture.h"

namespace {

// Owns the device and a copy of the global caps for one test. Without a usable context the test is
// skipped before either is set.
class Gles3UploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!MakeGles3TestContextCurrent())
            GTEST_SKIP() << "no surfaceless EGL with GL ES 3";
        // Copied before the device is created and before a test changes a support flag, so that
        // neither carries over into the next test.
        m_SavedCaps = GetDeviceCaps();
        ResetGlesFunctions();
        LogCapture quiet;
        m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(3)));
        ASSERT_NE(m_Device, nullptr);
    }
    void TearDown() override {
        m_Device.reset();
        // GoogleTest calls TearDown even after a skip in SetUp. The saved caps were not filled in
        // then, so writing them back would overwrite the global ones with unset values.
        if (!IsSkipped())
            GetDeviceCaps() = m_SavedCaps;
    }
    // Level `level` of a 2D texture read back as RGBA8 through a framebuffer (empty when not readable).
    std::vector<uint8_t> ReadLevel(TextureID texture, int level, int width, int height) {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GetTextureNameGLES(texture), level);
        std::vector<uint8_t> pixels;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            pixels.resize(size_t(width) * height * 4);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
        // Binds framebuffer 0 rather than the previous one, so a caller that needs its own
        // framebuffer must bind it again.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        return pixels;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    DeviceCaps m_SavedCaps;
};

TEST(TextureFormatsGLES30, RowsAndFamilies) {
    // In these rows a substitute is non-zero just where the kind is 2: format 5 gives way to 4,
    // format 8 to 3 and format 14 to 4.
    const struct {
        int format, kind, substitute;
    } rows[] = {{0, 0, 0}, {4, 1, 0}, {5, 2, 4}, {8, 2, 3}, {14, 2, 4}, {12, 3, 0}, {20, 0, 0}, {37, 1, 0}, {59, 3, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(GetTextureFormatInfoGLES30(r.format).kind, r.kind) << r.format;
        EXPECT_EQ(GetTextureFormatInfoGLES30(r.format).substitute, r.substitute) << r.format;
    }
    EXPECT_EQ(GetTextureFormatInfoGLES30(3).srgbInternalFormat, unsigned(GL_SRGB8));
    // Zero stands for a format without an sRGB form, in contrast to format 3 above.
    EXPECT_EQ(GetTextureFormatInfoGLES30(7).srgbInternalFormat, 0u);
    const struct {
        int format;
        const char* family;
    } families[] = {{31, "PVRTC"}, {11, "DXT"}, {34, "ETC1"}, {36, "ATC"}, {46, "ETC2"}, {43, "EAC"}, {50, "UNKNOWN"}};
    for (const auto& f : families)
        EXPECT_STREQ(GetCompressedFormatFamilyName(f.format), f.family);
}

TEST_F(Gles3UploadTest, SubstituteFormatsAreConvertedWithAWarningPerUpload) {
    // ARGB32 (format 5), 4 x 4 with 3 levels: converted to RGBA32.
    std::vector<uint8_t> argb;
    // Edges 4, 2 and 1 give 16 + 4 + 1 = 21 texels, or 84 bytes, packed with no gap between
    // levels.
    for (int s = 4; s >= 1; s /= 2)
        for (int i = 0; i < s * s; ++i)
            argb.insert(argb.end(), {40, 10, 20, 30}); // a, r, g, b
    const TextureID texture(9201);
    LogCapture log;
    m_Device->UploadTexture2D(texture, kTexDim2D, argb.data(), int(argb.size()), 4, 4, kTexFormatARGB32, 3, 0, 0, 0, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Compares the whole log, so a warning repeated for each of the three levels would fail here.
    EXPECT_EQ(log.Text(), "WARNING: no native support for texture format 5, converting to 4!\n");
    const auto level1 = ReadLevel(texture, 1, 2, 2);
    ASSERT_EQ(level1.size(), 16u);
    // Level 1 is read, not the base, to show that conversion reaches the smaller levels as well.
    // Source bytes 40, 10, 20, 30 move alpha from first to last and become 10, 20, 30, 40.
    EXPECT_EQ(std::vector<uint8_t>(level1.begin(), level1.begin() + 4), (std::vector<uint8_t>{10, 20, 30, 40}));
    EXPECT_EQ(GetTextureMemoryGLES(texture), (16 + 4 + 1) * 4);
    m_Device->DeleteTexture(texture);
}

TEST_F(Gles3UploadTest, SkippedLevelsMoveTheBaseAndTheLevelLimit) {
    // 16 x 16 with 5 levels, 2 skipped: a 4 x 4 base and 3 levels.
    std::vector<uint8_t> data;
    // Fills each level with its own edge length, so a texel tells which source level it came from:
    // 16, 8, 4, 2 or 1.
    for (int s = 16; s >= 1; s /= 2)
        data.insert(data.end(), size_t(s) * s * 4, uint8_t(s));
    const TextureID texture(9202);
    m_Device->UploadTexture2D(texture, kTexDim2D, data.data(), int(data.size()), 16, 16, kTexFormatRGBA32, 5, 0, 2, 0,
                              0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLint maxLevel = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    // The limit is an index counted from the new base: 5 levels less 2 skipped leaves 3, numbered
    // 0 to 2.
    EXPECT_EQ(maxLevel, 2);
    const auto base = ReadLevel(texture, 0, 4, 4);
    ASSERT_FALSE(base.empty());
    // The value 4 shows that the data of the 16 and 8 levels was stepped over, not uploaded at a
    // smaller size.
    EXPECT_EQ(base[0], 4);
    // Data shorter than the chain: the levels it holds, then an error; nothing read past it.
    LogCapture log;
    // 1034 bytes cover level 0 (1024) and leave 10, while level 1 needs 8 * 8 * 4 = 256.
    m_Device->UploadTexture2D(texture, kTexDim2D, data.data(), 16 * 16 * 4 + 10, 16, 16, kTexFormatRGBA32, 5, 0, 0, 0,
                              0);
    EXPECT_TRUE(log.Contains("shorter than its mip levels"));
    // The texture id is reused, so this also shows that the tracked size is replaced: the 84 bytes
    // of the first upload are not added to the 1024.
    EXPECT_EQ(GetTextureMemoryGLES(texture), 16 * 16 * 4);
    m_Device->DeleteTexture(texture);
}

TEST_F(Gles3UploadTest, UnsupportedCompressionIsDecompressedAndCompressed3DRefused) {
    // Cleared so that the fallback runs even on a driver that supports DXT1.
    GetDeviceCaps().textureFormatSupported[kTexFormatDXT1] = false;
    // One DXT1 block: colour 0 white, colour 1 black, all texels colour 0.
    const uint8_t block[8] = {0xFF, 0xFF, 0x00, 0x00, 0, 0, 0, 0};
    const TextureID texture(9203);
    LogCapture log;
    m_Device->UploadTexture2D(texture, kTexDim2D, block, 8, 4, 4, kTexFormatDXT1, 1, 0, 0, 0, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(log.Contains("WARNING: DXT compressed texture format not supported, decompressing!\n"));
    const auto pixels = ReadLevel(texture, 0, 4, 4);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels[0], 255);

    log.Clear();
    const TextureID volume(9204);
    m_Device->UploadTexture3D(volume, block, 8, 4, 4, 1, kTexFormatDXT1, 1, 0);
    EXPECT_TRUE(log.Contains("Compressed 3D textures are not supported!"));
    // A refused upload must leave no memory counted against the texture.
    EXPECT_EQ(GetTextureMemoryGLES(volume), 0);
    // An uncompressed volume uploads every slice.
    std::vector<uint8_t> rgba(2 * 2 * 3 * 4, 7);
    // Reuses the id that was just refused, so the refusal must not block a later valid upload.
    // Three slices of 2 * 2 * 4 bytes make 48.
    m_Device->UploadTexture3D(volume, rgba.data(), int(rgba.size()), 2, 2, 3, kTexFormatRGBA32, 1, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(GetTextureMemoryGLES(volume), int64_t(rgba.size()));
    m_Device->DeleteTexture(texture);
    m_Device->DeleteTexture(volume);
}

// Colour spaces 1 and 2 give the sRGB form only to a format that has one: a decompressed DXT1 (which has) and the
// RGBA32 that ARGB32 is converted to are sRGB, a decompressed ETC1 (which has none natively) stays linear.
TEST_F(Gles3UploadTest, SRGBFollowsTheFormatsOwnSRGBForm) {
    GetDeviceCaps().textureFormatSupported[kTexFormatDXT1] = false;
    GetDeviceCaps().textureFormatSupported[kTexFormatETC_RGB4] = false;
    const uint8_t block[8] = {0xFF, 0xFF, 0x00, 0x00, 0, 0, 0, 0};
    const uint8_t argb[4 * 4 * 4] = {};
    // DXT1 and ARGB32 appear with colour space 0 and 1, so that the encoding is seen to change
    // with the argument. The texel values play no part in the check.
    const struct {
        int format, colorSpace;
        const uint8_t* data;
        int size;
        GLint encoding;
    } cases[] = {
        {kTexFormatDXT1, 1, block, 8, GL_SRGB},        {kTexFormatDXT1, 0, block, 8, GL_LINEAR},
        {kTexFormatETC_RGB4, 2, block, 8, GL_LINEAR},  {kTexFormatARGB32, 1, argb, 64, GL_SRGB},
        {kTexFormatARGB32, 0, argb, 64, GL_LINEAR},
    };
    LogCapture quiet;
    for (const auto& c : cases) {
        // The same id serves every case, so the delete at the end of the loop is needed for each
        // upload to start from a new texture.
        const TextureID texture(9210);
        m_Device->UploadTexture2D(texture, kTexDim2D, c.data, c.size, 4, 4, c.format, 1, 0, 0, 0, c.colorSpace);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GetTextureNameGLES(texture), 0);
        GLint encoding = 0;
        // Asks GL how the attached image is encoded, which reveals the internal format chosen
        // without depending on texel values.
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING, &encoding);
        EXPECT_EQ(encoding, c.encoding) << "format " << c.format << " colour space " << c.colorSpace;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        m_Device->DeleteTexture(texture);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Gles3UploadTest, CubeFacesAdvanceByTheGivenFaceSize) {
    // 2 x 2 faces of one level (16 bytes) with 16 spare bytes after each.
    std::vector<uint8_t> data(6 * 32, 0);
    for (int face = 0; face < 6; ++face)
        std::fill(data.begin() + face * 32, data.begin() + face * 32 + 16, uint8_t(10 * (face + 1)));
    const TextureID texture(9205);
    // Passes 32 as the face size although a 2 x 2 RGBA32 face needs 16 bytes, so the step between
    // faces differs from the amount uploaded.
    m_Device->UploadTextureCube(texture, data.data(), int(data.size()), 32, 2, kTexFormatRGBA32, 1, 0, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Counts the 96 bytes of texels and leaves out the 96 spare ones.
    EXPECT_EQ(GetTextureMemoryGLES(texture), 6 * 16);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Negative Z is the last of the six faces, where a wrong step adds up the most. Face 5 starts
    // at 5 * 32 = 160 and holds 60; stepping by 16 would land on byte 80, a spare zero.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
                           GetTextureNameGLES(texture), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        uint8_t pixel[4] = {};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[0], 60);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    m_Device->DeleteTexture(texture);
}

} // namespace
