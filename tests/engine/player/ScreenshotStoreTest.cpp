#include "engine/player/ScreenshotStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gfx/GfxNullDevice.h"
#include "engine/player/PlayerHooks.h"
#include "engine/player/PlayerLoop.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/image/Image.h"
#include "engine/render/image/ImageFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace {

// Each read-back fills the frame with its own number (1, 2, ...) in red, and the pixel's column and row in green
// and blue, so a stored image shows which read-back and which frame pixel every one of its pixels came from.
class NumberingDevice : public GfxNullDevice {
public:
    bool CaptureScreenshot(int, int, int width, int height, uint8_t* rgba32) override {
        if (fails)
            return false;
        ++captures;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* pixel = rgba32 + (int64_t(y) * width + x) * 4;
                pixel[0] = uint8_t(captures);
                pixel[1] = uint8_t(x);
                pixel[2] = uint8_t(y);
                pixel[3] = 255;
            }
        return true;
    }
    int captures = 0;
    bool fails = false;
};

struct DecodedImage : ImageDecodeTarget {
    ImageReference Prepare(int width, int height, int format) override {
        image.SetImage(width, height, format, true);
        return image.GetReference();
    }
    Image image;
};

// The red, green and blue of pixel (x, y), y counted from the image's bottom row as the frame is read (the decoder
// gives ARGB).
std::vector<int> PixelFromBottom(const Image& image, int x, int y) {
    const uint8_t* pixel = image.GetImageData() + int64_t(y) * image.GetRowBytes() + int64_t(x) * 4;
    return {pixel[1], pixel[2], pixel[3]};
}

class ScreenshotStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = new NumberingDevice();
        SetGfxDevice(device);
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect({0, 0, 3, 2});
    }
    void TearDown() override {
        StopScreenshotThread();
        GetRenderManager().SetWindowRect(m_SavedWindow);
        SetGfxDevice(nullptr);
    }
    bool Read(const std::string& path, DecodedImage& decoded) {
        std::ifstream file(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return !bytes.empty() && DecodePNG(bytes.data(), bytes.size(), decoded);
    }

    NumberingDevice* device = nullptr; // owned by the device slot
    TempDirectory dir;

private:
    CameraRect m_SavedWindow;
};

TEST_F(ScreenshotStoreTest, FactorsBelowTwoStoreTheWindowSizedFrame) {
    for (int factor : {0, 1}) {
        const std::string path = dir.Path() + "/shot" + std::to_string(factor) + ".png";
        RequestScreenshot(path, factor);
        ASSERT_TRUE(IsScreenshotPending());
        CapturePendingScreenshot();
        EXPECT_FALSE(IsScreenshotPending());
        StopScreenshotThread();
        DecodedImage decoded;
        ASSERT_TRUE(Read(path, decoded)) << factor;
        EXPECT_EQ(decoded.image.GetWidth(), 3);
        EXPECT_EQ(decoded.image.GetHeight(), 2);
        // The frame's bottom row is the image's bottom row.
        EXPECT_EQ(PixelFromBottom(decoded.image, 2, 0), (std::vector<int>{factor + 1, 2, 0}));
        EXPECT_EQ(PixelFromBottom(decoded.image, 0, 1), (std::vector<int>{factor + 1, 0, 1}));
    }
}

TEST_F(ScreenshotStoreTest, ASupersizedShotInterleavesItsTiles) {
    const std::string path = dir.Path() + "/large.png";
    RequestScreenshot(path, 2);
    CapturePendingScreenshot();
    StopScreenshotThread();
    EXPECT_EQ(device->captures, 4);
    DecodedImage decoded;
    ASSERT_TRUE(Read(path, decoded));
    ASSERT_EQ(decoded.image.GetWidth(), 6);
    ASSERT_EQ(decoded.image.GetHeight(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            // Tiles are read row by row, column by column: tile (row y mod 2, column x mod 2) is read-back
            // number row * 2 + column + 1, and its pixel (x / 2, y / 2) lands here.
            EXPECT_EQ(PixelFromBottom(decoded.image, x, y), (std::vector<int>{(y % 2) * 2 + (x % 2) + 1, x / 2, y / 2}))
                << x << "," << y;
        }
}

std::string gDrawOrder;

// Every tile of a supersized shot renders the cameras, then the immediate-mode GUI, then the overlay canvases over it.
TEST_F(ScreenshotStoreTest, EachTileDrawsTheGUIBeforeTheOverlayCanvases) {
    PlayerHooks& hooks = GetPlayerHooks();
    ModuleCallbacks& modules = GetModuleCallbacks();
    const auto savedGUI = hooks.guiRepaint;
    const auto savedCanvas = modules.slots[ModuleCallbacks::kCanvasBeforeGUIRepaint];
    gDrawOrder.clear();
    hooks.guiRepaint = [] { gDrawOrder += "g"; };
    modules.slots[ModuleCallbacks::kCanvasBeforeGUIRepaint] = [] { gDrawOrder += "c"; };
    RequestScreenshot(dir.Path() + "/order.png", 2);
    CapturePendingScreenshot();
    StopScreenshotThread();
    hooks.guiRepaint = savedGUI;
    modules.slots[ModuleCallbacks::kCanvasBeforeGUIRepaint] = savedCanvas;
    EXPECT_EQ(gDrawOrder, "gcgcgcgc");
}

TEST_F(ScreenshotStoreTest, FailuresAreReportedAndLeaveNothingPending) {
    LogCapture log;
    device->fails = true;
    RequestScreenshot(dir.Path() + "/none.png", 1);
    CapturePendingScreenshot();
    EXPECT_TRUE(log.Contains("Failed to capture screen shot"));
    EXPECT_FALSE(IsScreenshotPending());

    // A factor whose image would pass the size limit is refused before anything is allocated or drawn.
    device->fails = false;
    log.Clear();
    RequestScreenshot(dir.Path() + "/huge.png", 1 << 20);
    CapturePendingScreenshot();
    EXPECT_TRUE(log.Contains("Failed to capture screen shot"));
    EXPECT_EQ(device->captures, 0);

    // A path that cannot be written fails on the screenshot thread.
    log.Clear();
    RequestScreenshot(dir.Path() + "/missing/folder/shot.png", 1);
    CapturePendingScreenshot();
    StopScreenshotThread();
    EXPECT_TRUE(log.Contains("Failed to store screen shot"));

    // No request: the capture step does nothing.
    const int before = device->captures;
    CapturePendingScreenshot();
    EXPECT_EQ(device->captures, before);
}

TEST_F(ScreenshotStoreTest, BackToBackCapturesBothStore) {
    const std::string first = dir.Path() + "/first.png", second = dir.Path() + "/second.png";
    RequestScreenshot(first, 2);
    CapturePendingScreenshot();
    RequestScreenshot(second, 1);
    CapturePendingScreenshot();
    StopScreenshotThread();
    DecodedImage a, b;
    ASSERT_TRUE(Read(first, a));
    ASSERT_TRUE(Read(second, b));
    EXPECT_EQ(a.image.GetWidth(), 6);
    EXPECT_EQ(b.image.GetWidth(), 3);
    EXPECT_EQ(PixelFromBottom(b.image, 0, 0)[0], 5);
}

} // namespace
