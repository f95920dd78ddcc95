/*
 * Checks the video reader on files made during the test: a movie of four solid colours is read to
 * its end, and a junk file and a missing one are refused. Encoding shifts the colours slightly, so
 * they are compared within a tolerance, while sizes and alpha must match exactly.
 */
#include "platform/ios/AssetReader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/VideoFixtures.h"

using namespace ios;

namespace {

// Blue, green and red channels of the BGRA pixel at (x, y), compared with a 0xRRGGBB colour within the loss of
// the encoder's colour conversion.
void ExpectPixelNear(const VideoSample& sample, int x, int y, uint32_t rgb) {
    // Rows are packed without padding: pixel (5, 7) of a 32 wide frame starts at byte (7 * 32 + 5)
    // * 4 = 916.
    const uint8_t* p = sample.pixels.data() + (size_t(y) * sample.width + x) * 4;
    EXPECT_NEAR(p[0], int(rgb & 0xFF), 12);
    EXPECT_NEAR(p[1], int((rgb >> 8) & 0xFF), 12);
    EXPECT_NEAR(p[2], int((rgb >> 16) & 0xFF), 12);
    EXPECT_EQ(p[3], 255);
}

TEST(AssetReaderTest, ReadsEveryFrameAsBgraInPresentationOrder) {
    TempDirectory temp;
    const std::string path = temp.Path() + "/three.mp4";
    const std::vector<uint32_t> colours = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080};
    ASSERT_TRUE(WriteSolidColourMovie(path, 32, 16, 10, colours));

    auto reader = VideoAssetReader::Open(path);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->Width(), 32);
    EXPECT_EQ(reader->Height(), 16);
    // Four frames at 10 a second last 0.4 seconds; the tolerance allows an error of about one
    // frame.
    EXPECT_NEAR(reader->Duration(), 0.4, 0.11);
    VideoSample sample;
    for (size_t i = 0; i < colours.size(); ++i) {
        ASSERT_TRUE(reader->CopyNextSample(sample)) << i;
        EXPECT_EQ(sample.width, 32);
        EXPECT_EQ(sample.pixels.size(), 32u * 16u * 4u);
        EXPECT_NEAR(sample.presentationTime, 0.1 * double(i), 1e-6);
        ExpectPixelNear(sample, 5, 7, colours[i]);
    }
    EXPECT_FALSE(reader->CopyNextSample(sample));
    EXPECT_FALSE(reader->IsReading());
    // The end is final: asking again fails the same way.
    EXPECT_FALSE(reader->CopyNextSample(sample));
}

TEST(AssetReaderTest, FilesThatAreNoMoviesDoNotOpen) {
    TempDirectory temp;
    const std::string junk = temp.Path() + "/junk.mp4";
    std::ofstream(junk) << "this is not a movie";
    std::string error;
    EXPECT_EQ(VideoAssetReader::Open(junk, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(VideoAssetReader::Open(temp.Path() + "/missing.mp4", &error), nullptr);
}

} // namespace
