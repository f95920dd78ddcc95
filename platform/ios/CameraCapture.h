#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ios {

struct VideoSample;

// The camera-capture controller the webcam texture uses, over the device's capture devices. This machine has no
// camera: the devices are those the platform option --cameras lists (none by default), each a stand-in that, while
// its capture runs, makes a moving picture of its own on the main run loop at the capture's frame rate. Tests list
// scripted devices with SetCaptureDevices (what each can be set to: session presets, frame-rate ranges) and push
// frames with DeliverCameraFrame / DeliverCameraImage. Every frame goes through the shell's frame sampler (the
// sampling hooks below), and the frame callback gets the sampler's texture, on the calling (main) thread, as the
// phone delivers frames on its main queue.
struct FrameRateRange {
    double minFrameRate = 0;
    double maxFrameRate = 0;
};

struct CaptureDevice {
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
    // The device makes its own frames while its capture runs (the stand-in cameras of --cameras); scripted devices
    // of tests are given theirs.
    bool makesFrames = false;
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
    // The output's video settings: the pixel format asked of the frames (32-bit BGRA, 'BGRA').
    uint32_t videoPixelFormat = 0;
};

class CameraCaptureController;

// The frame callback: (the sampler's texture of the frame, GL name or Metal texture, 0 when it made none; the
// controller's user data). The frame's pixels are read with TavroCameraCaptureReadToMemory.
using CameraFrameCallback = void (*)(uintptr_t texture, void* userData);

void SetCaptureDevices(std::vector<CaptureDevice> devices);
// The devices of the --cameras option: entries "NAME[:front|:back][:WxH]" separated by commas (back and 640x480 by
// default). Each can be set to the table's presets up to its width, with one frame-rate range of 2 to 30. False with
// the reason in `error` (and nothing changed) on a bad entry.
bool ParseCaptureDeviceList(const std::string& list, std::vector<CaptureDevice>& devices, std::string& error);
void SetCameraFrameCallback(CameraFrameCallback callback);

// What the controller asks of the shell; a null entry: capture allowed, and no content orientation (a contract
// violation, answered with rotation 0).
struct CameraCaptureShellHooks {
    int32_t (*capturePermission)(int32_t mediaKind) = nullptr; // media kind 1 video: 0 undecided, 1 allowed, 2 refused
    int (*currentOrientation)() = nullptr;                      // the game view's content orientation, 1 to 4
    // The shell's frame sampler, one per controller: made when the capture is configured, given every frame (it
    // keeps the frame's image and answers its texture), asked whether that texture is flipped, freed at stop.
    // Without them a frame makes no texture and its flip is the image's.
    void* (*videoSamplingInitialize)() = nullptr;
    uintptr_t (*videoSamplingSample)(void* sampling, std::shared_ptr<const VideoSample> frame, int* width,
                                     int* height) = nullptr;
    bool (*videoSamplingIsFlipped)(const void* sampling) = nullptr;
    void (*videoSamplingUninitialize)(void* sampling) = nullptr;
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
// Whether a webcam texture may go without its frames' pixels in memory: no, as the engine's device draws only its
// own textures (the shell's frame sampler still makes its textures through the texture cache).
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

// While the capture runs: a new frame of the camera's size filled with `pixel`, sampled, and the frame callback.
void DeliverCameraFrame(CameraCaptureController* controller, uint32_t pixel);
// While the capture runs: a new frame from rows given in the device's order (`width` x `height` pixels), sampled,
// and the frame callback. A paused capture takes no frames.
void DeliverCameraImage(CameraCaptureController* controller, const std::vector<uint32_t>& pixels);

} // namespace ios
