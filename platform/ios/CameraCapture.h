#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ios {

// The camera-capture controller the webcam texture uses, over the device's capture devices. This machine has no
// camera: by default the device list is empty and opening fails (null). Tests script fake cameras with
// SetFakeCameras (what each device can be set to: session presets, frame-rate ranges) and push frames with
// DeliverFakeCameraFrame / DeliverFakeCameraImage, which call the frame callback on the calling (main) thread, as the
// phone delivers frames on its main queue.
struct FrameRateRange {
    double minFrameRate = 0;
    double maxFrameRate = 0;
};

struct FakeCamera {
    std::string name;
    bool frontFacing = false;
    // The frame size under a session preset outside the picked table (the device's own "high" choice).
    int width = 640;
    int height = 480;
    bool flipped = false;
    // Widths of the table's presets (352, 640, 1280, 1920) the session can be set to with this device.
    std::vector<int> sessionPresets = {};
    // The active format's frame-rate ranges; without an active format there is nothing to pick among.
    bool answersActiveFormat = true;
    std::vector<FrameRateRange> frameRateRanges = {};
    // Whether the device answers activeVideoMin/MaxFrameDuration (older systems do not).
    bool answersActiveFrameDurations = true;
    bool lockableForConfiguration = true;
    // Extra pixels at the end of each image row (the image buffer's bytes per row exceed width x 4).
    int rowPadding = 0;
    // Whether a capture input can be made for the device (not when another application holds the camera).
    bool inputAvailable = true;
};

// What opening configured (for tests and the diagnostics page).
struct CameraCaptureConfiguration {
    std::string sessionPreset;
    bool hasFrameRateRange = false;
    FrameRateRange frameRateRange;
    // Frame durations applied to the device (seconds; 0 = left as the device has them) and the output's minimum
    // frame duration timescale (0 = not set): a range applies its whole span, the requested rate applies 1 / fps.
    double activeMinFrameDuration = 0;
    double activeMaxFrameDuration = 0;
    int outputMinFrameDurationTimescale = 0;
    bool alwaysDiscardsLateFrames = false;
};

class CameraCaptureController;

// The frame callback: (controller's user data). The frame's pixels are read with TavroCameraCaptureReadToMemory.
using CameraFrameCallback = void (*)(void* userData);

void SetFakeCameras(std::vector<FakeCamera> cameras);
void SetCameraFrameCallback(CameraFrameCallback callback);

// What the controller asks of the shell; a null entry: capture allowed, and no content orientation (a contract
// violation, answered with rotation 0).
struct CameraCaptureShellHooks {
    int32_t (*capturePermission)(int32_t mediaKind) = nullptr; // media kind 1 video: 0 undecided, 1 allowed, 2 refused
    int (*currentOrientation)() = nullptr;                      // the game view's content orientation, 1 to 4
};
void SetCameraCaptureShellHooks(const CameraCaptureShellHooks& hooks);

using VideoCaptureDeviceCallback = void (*)(void* userData, const char* name, bool frontFacing);
void TavroCameraCaptureEnumerateDevices(void* userData, VideoCaptureDeviceCallback callback);
// Null when there is no camera of that index, video capture is refused or the device gives no input. The width picks the session preset, the
// rate the frame-rate range.
CameraCaptureController* TavroCameraCaptureInit(int deviceIndex, int width, int height, int framesPerSecond,
                                           void* userData);
void TavroCameraCaptureStart(CameraCaptureController* controller);
void TavroCameraCapturePause(CameraCaptureController* controller);
void TavroCameraCaptureStop(CameraCaptureController* controller);
// The size of the last frame; 0 x 0 before the first.
void TavroCameraCaptureFrameSize(CameraCaptureController* controller, int* width, int* height);
bool TavroCameraCaptureIsFlipped(CameraCaptureController* controller);
bool IsTextureCacheAvailable();
// By the content orientation and whether the camera faces the user.
int TavroCameraCaptureVideoRotationDeg(CameraCaptureController* controller);
// Copies the last frame bottom-up as packed 32-bit BGRA rows; false (nothing written) when the size is not the
// last frame's.
bool TavroCameraCaptureReadToMemory(CameraCaptureController* controller, void* destination, int width, int height);
const CameraCaptureConfiguration* GetCameraCaptureConfiguration(const CameraCaptureController* controller);

// The table's preset pick: the preset whose width is nearest (only the width decides) among those `canSet` allows,
// "AVCaptureSessionPresetHigh" when none (reported).
std::string PickPresetFromWidth(int width, const std::vector<int>& settableWidths);
// The frame-rate range pick: the first range that holds fps, else the one with the nearest bound; with an empty list
// none (reported). Answers the index in `ranges`, or -1.
int PickFrameRateRange(float fps, const std::vector<FrameRateRange>& ranges);
// The rotation by content orientation (1 to 4) and camera side; -1 for any other orientation.
int VideoRotationForOrientation(int orientation, bool frontFacing);

// A new frame of the camera's size filled with `pixel` and, while it runs, the frame callback.
void DeliverFakeCameraFrame(CameraCaptureController* controller, uint32_t pixel);
// A new frame from rows given top-down (`width` x `height` pixels); while it runs, the frame callback.
void DeliverFakeCameraImage(CameraCaptureController* controller, const std::vector<uint32_t>& pixels);

} // namespace ios
