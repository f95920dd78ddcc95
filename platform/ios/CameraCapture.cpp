#include "platform/ios/CameraCapture.h"

#include <algorithm>
#include <cstring>

namespace ios {

class CameraCaptureController {
public:
    FakeCamera camera;
    void* userData = nullptr;
    bool running = false;
    std::vector<uint32_t> frame;
};

namespace {

std::vector<FakeCamera>& Cameras() {
    static std::vector<FakeCamera> cameras;
    return cameras;
}

CameraFrameCallback g_FrameCallback = nullptr;

} // namespace

void SetFakeCameras(std::vector<FakeCamera> cameras) { Cameras() = std::move(cameras); }
void SetCameraFrameCallback(CameraFrameCallback callback) { g_FrameCallback = callback; }

void ListVideoCaptureDevices(void* userData, VideoCaptureDeviceCallback callback) {
    if (callback == nullptr)
        return;
    for (const FakeCamera& camera : Cameras())
        callback(userData, camera.name.c_str(), camera.frontFacing);
}

CameraCaptureController* OpenCameraCapture(int deviceIndex, int width, int height, int, void* userData) {
    if (deviceIndex < 0 || size_t(deviceIndex) >= Cameras().size())
        return nullptr;
    auto* controller = new CameraCaptureController();
    controller->camera = Cameras()[size_t(deviceIndex)];
    if (width > 0 && height > 0) {
        controller->camera.width = width;
        controller->camera.height = height;
    }
    controller->userData = userData;
    controller->frame.assign(size_t(controller->camera.width) * size_t(controller->camera.height), 0u);
    return controller;
}

void RunCameraCapture(CameraCaptureController* controller) {
    if (controller != nullptr)
        controller->running = true;
}
void HoldCameraCapture(CameraCaptureController* controller) {
    if (controller != nullptr)
        controller->running = false;
}
void CloseCameraCapture(CameraCaptureController* controller) { delete controller; }

void GetCameraCaptureSize(CameraCaptureController* controller, int* width, int* height) {
    if (width != nullptr)
        *width = controller != nullptr ? controller->camera.width : 0;
    if (height != nullptr)
        *height = controller != nullptr ? controller->camera.height : 0;
}

bool IsCameraFrameFlipped(CameraCaptureController* controller) {
    return controller != nullptr && controller->camera.flipped;
}
bool IsTextureCacheAvailable() { return false; }
int CameraCaptureVideoRotationDeg(CameraCaptureController* controller) {
    return controller != nullptr ? controller->camera.rotationDegrees : 0;
}

bool CameraCaptureReadToMemory(CameraCaptureController* controller, void* destination, int width, int height) {
    if (controller == nullptr || destination == nullptr || width != controller->camera.width ||
        height != controller->camera.height)
        return false;
    std::memcpy(destination, controller->frame.data(), controller->frame.size() * sizeof(uint32_t));
    return true;
}

void DeliverFakeCameraFrame(CameraCaptureController* controller, uint32_t pixel) {
    if (controller == nullptr)
        return;
    std::fill(controller->frame.begin(), controller->frame.end(), pixel);
    if (controller->running && g_FrameCallback != nullptr)
        g_FrameCallback(controller->userData);
}

} // namespace ios
