#include "engine/render/image/ImageFiles.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/image/Image.h"

namespace {

// A target that keeps what the decoder made.
class ImageTarget : public ImageDecodeTarget {
public:
    ImageReference Prepare(int width, int height, int format) override {
        ++prepared;
        if (refuse)
            return ImageReference();
        image.SetImage(width, height, format, true);
        return image.GetReference();
    }
    Image image;
    int prepared = 0;
    bool refuse = false;
};

// A picture made in code: distinct colours per pixel, rows bottom-up like a texture.
Image MakePicture(int width, int height, int format) {
    Image rgba(width, height, kTexFormatRGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = rgba.GetImageData() + (y * width + x) * 4;
            p[0] = uint8_t(x * 40);
            p[1] = uint8_t(y * 60);
            p[2] = uint8_t((x + y) * 20);
            p[3] = uint8_t(255 - x * 10);
        }
    Image result(width, height, format);
    result.GetReference().BlitImage(rgba.GetReference(), 0);
    return result;
}

} // namespace

TEST(ImageFilesTest, PNGRoundTripKeepsPixelsAndRowOrder) {
    const Image picture = MakePicture(5, 3, kTexFormatARGB32);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(ConvertImageToPNGBuffer(picture.GetReference(), bytes));
    ImageTarget target;
    ASSERT_TRUE(DecodePNG(bytes.data(), bytes.size(), target));
    EXPECT_EQ(target.image.GetFormat(), kTexFormatARGB32);
    EXPECT_EQ(target.image.GetWidth(), 5);
    EXPECT_EQ(target.image.GetHeight(), 3);
    EXPECT_EQ(std::vector<uint8_t>(target.image.GetImageData(), target.image.GetImageData() + 60),
              std::vector<uint8_t>(picture.GetImageData(), picture.GetImageData() + 60));

    // The file is top-down: its first row is the image's last row. Read it back with libpng directly.
    png_image direct{};
    direct.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&direct, bytes.data(), bytes.size()));
    direct.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rows(PNG_IMAGE_SIZE(direct));
    ASSERT_TRUE(png_image_finish_read(&direct, nullptr, rows.data(), 0, nullptr));
    const uint8_t* last = picture.GetImageData() + 2 * 5 * 4; // ARGB32 row 2
    EXPECT_EQ(rows[0], last[1]);
    EXPECT_EQ(rows[1], last[2]);
    EXPECT_EQ(rows[3], last[0]);

    // RGB24 images are written as RGB.
    bytes.clear();
    const Image rgb = MakePicture(2, 2, kTexFormatRGB24);
    ASSERT_TRUE(ConvertImageToPNGBuffer(rgb.GetReference(), bytes));
    EXPECT_EQ(bytes[25], 2); // IHDR colour type
    EXPECT_FALSE(ConvertImageToPNGBuffer(ImageReference(), bytes));
    EXPECT_STREQ(GetPNGLibraryVersion(), PNG_LIBPNG_VER_STRING);
}

TEST(ImageFilesTest, JPEGRoundTripAndGreyImages) {
    // A smooth picture survives quality 100 within a few levels.
    Image picture(16, 8, kTexFormatRGB24);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = picture.GetImageData() + (y * 16 + x) * 3;
            p[0] = uint8_t(x * 16), p[1] = uint8_t(y * 32), p[2] = 128;
        }
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(ConvertImageToJPGBuffer(picture.GetReference(), bytes, 100));
    ImageTarget target;
    ASSERT_TRUE(DecodeJPEG(bytes.data(), bytes.size(), target));
    ASSERT_EQ(target.image.GetFormat(), kTexFormatRGB24);
    ASSERT_EQ(target.image.GetWidth(), 16);
    // Chroma subsampling blurs colour edges a little; swapped channels would be off by up to 112.
    int worst = 0, total = 0;
    for (int i = 0; i < 16 * 8 * 3; ++i) {
        const int error = std::abs(int(target.image.GetImageData()[i]) - int(picture.GetImageData()[i]));
        worst = std::max(worst, error);
        total += error;
    }
    EXPECT_LE(worst, 24);
    EXPECT_LE(total / (16 * 8 * 3), 3);

    // A grey picture (Alpha8 has no colour: written as black) decodes to equal channels.
    Image grey(4, 4, kTexFormatRGB24);
    std::fill(grey.GetImageData(), grey.GetImageData() + 48, uint8_t(77));
    bytes.clear();
    ASSERT_TRUE(ConvertImageToJPGBuffer(grey.GetReference(), bytes, 90));
    ASSERT_TRUE(DecodeJPEG(bytes.data(), bytes.size(), target));
    const uint8_t* p = target.image.GetImageData();
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);

    // Output past one 65535-byte chunk is kept whole.
    Image noisy(256, 256, kTexFormatRGB24);
    uint32_t seed = 1;
    for (int i = 0; i < 256 * 256 * 3; ++i) {
        seed = seed * 1103515245u + 12345u;
        noisy.GetImageData()[i] = uint8_t(seed >> 16);
    }
    bytes.clear();
    ASSERT_TRUE(ConvertImageToJPGBuffer(noisy.GetReference(), bytes, 100));
    ASSERT_GT(bytes.size(), 65535u);
    EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
    EXPECT_EQ(bytes[bytes.size() - 1], 0xD9);
    EXPECT_TRUE(DecodeJPEG(bytes.data(), bytes.size(), target));
}

TEST(ImageFilesTest, BadAndShortDataFailWithoutHarm) {
    const uint8_t seven[7] = {0x89, 'P', 'N', 'G', 0, 0, 0};
    ImageTarget target;
    EXPECT_FALSE(DecodePNG(seven, sizeof(seven), target));
    EXPECT_FALSE(DecodeJPEG(seven, sizeof(seven), target));
    const uint8_t junk[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(DecodePNG(junk, sizeof(junk), target));
    EXPECT_FALSE(DecodeJPEG(junk, sizeof(junk), target));
    EXPECT_EQ(target.prepared, 0);

    // A PNG cut short fails; a JPEG cut short decodes with the library's filler rows.
    const Image picture = MakePicture(32, 32, kTexFormatRGBA32);
    DynamicArray<uint8_t> png;
    ASSERT_TRUE(ConvertImageToPNGBuffer(picture.GetReference(), png));
    // libpng's own error handler reports the error on the error output before the decode recovers.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(DecodePNG(png.data(), png.size() / 2, target));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("libpng error: "), std::string::npos);
    DynamicArray<uint8_t> jpg;
    ASSERT_TRUE(ConvertImageToJPGBuffer(picture.GetReference(), jpg, 90));
    EXPECT_TRUE(DecodeJPEG(jpg.data(), jpg.size() * 2 / 3, target));
    EXPECT_EQ(target.image.GetWidth(), 32);

    // A target that refuses the size fails the decode.
    target.refuse = true;
    EXPECT_FALSE(DecodePNG(png.data(), png.size(), target));
    EXPECT_FALSE(DecodeJPEG(jpg.data(), jpg.size(), target));

    // Sizes past the limit are refused before anything is asked for (header says 20000 x 1).
    Image tall(1, 1, kTexFormatRGBA32);
    DynamicArray<uint8_t> one;
    ASSERT_TRUE(ConvertImageToPNGBuffer(tall.GetReference(), one));
    one[16] = 0, one[17] = 0, one[18] = 0x4E, one[19] = 0x20; // width 20000 (CRC now wrong as well)
    target.refuse = false;
    target.prepared = 0;
    EXPECT_FALSE(DecodePNG(one.data(), one.size(), target));
    EXPECT_EQ(target.prepared, 0);
}

// The memory source hands out the block, then an end-of-image marker for as long as the decoder asks; a skip past
// the end lands in that marker.
TEST(ImageFilesTest, JPEGMemorySourceEndsInAnEndMarker) {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    errors.output_message = [](j_common_ptr) {};
    jpeg_create_decompress(&info);
    const uint8_t data[5] = {1, 2, 3, 4, 5};
    SetupJPEGMemorySource(&info, data, sizeof(data));
    jpeg_source_mgr* source = info.src;
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->next_input_byte, data);
    EXPECT_EQ(source->bytes_in_buffer, 5u);

    (*source->skip_input_data)(&info, 0);
    EXPECT_EQ(source->bytes_in_buffer, 5u);
    (*source->skip_input_data)(&info, 3);
    EXPECT_EQ(source->next_input_byte, data + 3);
    (*source->skip_input_data)(&info, 3); // 2 left in the block, then 1 into the marker
    ASSERT_EQ(source->bytes_in_buffer, 1u);
    EXPECT_EQ(source->next_input_byte[0], 0xD9);
    EXPECT_GT(errors.num_warnings, 0); // the premature-end warning

    ASSERT_TRUE((*source->fill_input_buffer)(&info));
    ASSERT_EQ(source->bytes_in_buffer, 2u);
    EXPECT_EQ(source->next_input_byte[0], 0xFF);
    EXPECT_EQ(source->next_input_byte[1], 0xD9);

    // A second set-up reuses the manager.
    SetupJPEGMemorySource(&info, data + 1, 2);
    EXPECT_EQ(info.src, source);
    EXPECT_EQ(source->bytes_in_buffer, 2u);
    jpeg_destroy_decompress(&info);
}
