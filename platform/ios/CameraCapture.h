#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ios {

// The camera-capture operations the webcam texture uses. This machine has no camera: by default the device list is
// empty and opening fails (null). Tests script fake cameras with SetFakeCameras and push frames with
// DeliverFakeCameraFrame, which calls the controller's frame callback on the calling (main) thread, as the phone
// delivers frames on its main queue.
struct FakeCamera {
    std::string name;
    bool frontFacing = false;
    int width = 640;
    int height = 480;
    int rotationDegrees = 0;
    bool flipped = false;
};

class CameraCaptureController;

// The frame callback: (controller's user data). The frame's pixels are read with CameraCaptureReadToMemory.
using CameraFrameCallback = void (*)(void* userData);

void SetFakeCameras(std::vector<FakeCamera> cameras);
void SetCameraFrameCallback(CameraFrameCallback callback);

using VideoCaptureDeviceCallback = void (*)(void* userData, const char* name, bool frontFacing);
void ListVideoCaptureDevices(void* userData, VideoCaptureDeviceCallback callback);
// Null when there is no camera of that index. 0 for width, height or rate is the camera's own choice.
CameraCaptureController* OpenCameraCapture(int deviceIndex, int width, int height, int framesPerSecond,
                                           void* userData);
void RunCameraCapture(CameraCaptureController* controller);
void HoldCameraCapture(CameraCaptureController* controller);
void CloseCameraCapture(CameraCaptureController* controller);
void GetCameraCaptureSize(CameraCaptureController* controller, int* width, int* height);
bool IsCameraFrameFlipped(CameraCaptureController* controller);
bool IsTextureCacheAvailable();
int CameraCaptureVideoRotationDeg(CameraCaptureController* controller);
// Copies the current frame as 32-bit pixels; false (nothing written) when the size is not the controller's.
bool CameraCaptureReadToMemory(CameraCaptureController* controller, void* destination, int width, int height);
// Fills the current frame of a fake camera with `pixel` and, while it runs, calls the frame callback.
void DeliverFakeCameraFrame(CameraCaptureController* controller, uint32_t pixel);

} // namespace ios
