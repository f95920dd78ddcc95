#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ios/CameraCapture.h"

namespace {

TEST(CameraCapture, NoCameraByDefaultAndScriptedFakeCameras) {
    ios::SetFakeCameras({});
    std::vector<std::string> names;
    auto collect = [](void* user, const char* name, bool front) {
        static_cast<std::vector<std::string>*>(user)->push_back(std::string(name) + (front ? " front" : ""));
    };
    ios::ListVideoCaptureDevices(&names, collect);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(ios::OpenCameraCapture(0, 0, 0, 0, nullptr), nullptr);

    ios::SetFakeCameras({{"Back", false, 4, 2, 90, false}, {"Front", true, 8, 8, 0, true}});
    ios::ListVideoCaptureDevices(&names, collect);
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Front front"}));

    static int frames = 0;
    ios::SetCameraFrameCallback([](void* user) { frames += *static_cast<int*>(user); });
    int weight = 1;
    ios::CameraCaptureController* camera = ios::OpenCameraCapture(0, 0, 0, 30, &weight);
    ASSERT_NE(camera, nullptr);
    ios::DeliverFakeCameraFrame(camera, 0x11223344u); // not running: no callback
    EXPECT_EQ(frames, 0);
    ios::RunCameraCapture(camera);
    ios::DeliverFakeCameraFrame(camera, 0xAABBCCDDu);
    EXPECT_EQ(frames, 1);
    int width = 0, height = 0;
    ios::GetCameraCaptureSize(camera, &width, &height);
    EXPECT_EQ(width * 10 + height, 42);
    EXPECT_EQ(ios::CameraCaptureVideoRotationDeg(camera), 90);
    std::vector<uint32_t> pixels(8);
    EXPECT_FALSE(ios::CameraCaptureReadToMemory(camera, pixels.data(), 2, 4)); // wrong size: nothing written
    EXPECT_EQ(pixels[0], 0u);
    EXPECT_TRUE(ios::CameraCaptureReadToMemory(camera, pixels.data(), 4, 2));
    EXPECT_EQ(pixels[7], 0xAABBCCDDu);
    ios::CloseCameraCapture(camera);
    ios::SetCameraFrameCallback(nullptr);
    ios::SetFakeCameras({});
}

} // namespace
