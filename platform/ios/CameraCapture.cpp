#include "platform/ios/CameraCapture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/ios/SystemLog.h"

namespace ios {

class CameraCaptureController {
public:
    FakeCamera camera;
    CameraCaptureConfiguration configuration;
    void* userData = nullptr;
    bool running = false;
    // The frame size the session gives under its preset.
    int sessionWidth = 0, sessionHeight = 0;
    // The last frame: top-down rows of (width + rowPadding) pixels; 0 x 0 before the first.
    int width = 0, height = 0;
    std::vector<uint32_t> frame;
};

namespace {

struct SessionPreset {
    const char* name;
    int width, height;
};
// The presets considered, in this order.
constexpr SessionPreset kSessionPresets[] = {
    {"AVCaptureSessionPreset352x288", 352, 288},
    {"AVCaptureSessionPreset640x480", 640, 480},
    {"AVCaptureSessionPreset1280x720", 1280, 720},
    {"AVCaptureSessionPreset1920x1080", 1920, 1080},
};
constexpr const char* kSessionPresetHigh = "AVCaptureSessionPresetHigh";

std::vector<FakeCamera>& Cameras() {
    static std::vector<FakeCamera> cameras;
    return cameras;
}

CameraFrameCallback g_FrameCallback = nullptr;
CameraCaptureShellHooks g_ShellHooks;

// A failed check: reported, and the caller carries on.
void ReportFailedCheck(const char* condition) { SystemLog("Assertion failed: %s\n", condition); }

void DeliverFrame(CameraCaptureController* controller) {
    if (controller->running && g_FrameCallback != nullptr)
        g_FrameCallback(controller->userData);
}

} // namespace

void SetFakeCameras(std::vector<FakeCamera> cameras) { Cameras() = std::move(cameras); }
void SetCameraFrameCallback(CameraFrameCallback callback) { g_FrameCallback = callback; }
void SetCameraCaptureShellHooks(const CameraCaptureShellHooks& hooks) { g_ShellHooks = hooks; }

void TavroCameraCaptureEnumerateDevices(void* userData, VideoCaptureDeviceCallback callback) {
    if (callback == nullptr)
        return;
    for (const FakeCamera& camera : Cameras())
        callback(userData, camera.name.c_str(), camera.frontFacing);
}

std::string PickPresetFromWidth(int width, const std::vector<int>& settableWidths) {
    // Any preset is nearer than this for an ordinary width.
    double best = std::fabs(double(width) - -10000.0);
    const char* chosen = nullptr;
    for (const SessionPreset& preset : kSessionPresets) {
        const double distance = std::fabs(double(width) - double(preset.width));
        const bool settable =
            std::find(settableWidths.begin(), settableWidths.end(), preset.width) != settableWidths.end();
        if (distance < best && settable) {
            chosen = preset.name;
            best = distance;
        }
    }
    if (chosen == nullptr) {
        ReportFailedCheck("Cannot pick capture preset");
        return kSessionPresetHigh;
    }
    return chosen;
}

int PickFrameRateRange(float fps, const std::vector<FrameRateRange>& ranges) {
    double best = std::numeric_limits<double>::infinity();
    int chosen = -1;
    for (size_t i = 0; i < ranges.size(); ++i) {
        const FrameRateRange& range = ranges[i];
        float candidate;
        if (double(fps) > range.maxFrameRate)
            candidate = float(range.maxFrameRate);
        else if (double(fps) > range.minFrameRate)
            candidate = fps;
        else
            candidate = float(range.minFrameRate);
        const double distance = std::fabs(double(fps) - double(candidate));
        if (distance < best) {
            best = distance;
            chosen = int(i);
        }
    }
    if (chosen < 0) {
        ReportFailedCheck("Cannot pick frame rate range");
        return ranges.empty() ? -1 : 0;
    }
    return chosen;
}

int VideoRotationForOrientation(int orientation, bool frontFacing) {
    switch (orientation) {
    case 1: return 90;
    case 2: return 270;
    case 3: return frontFacing ? 180 : 0;
    case 4: return frontFacing ? 0 : 180;
    default: return -1;
    }
}

CameraCaptureController* TavroCameraCaptureInit(int deviceIndex, int width, int height, int framesPerSecond,
                                           void* userData) {
    (void)height; // only the width picks the preset
    if (deviceIndex < 0 || size_t(deviceIndex) >= Cameras().size())
        return nullptr;
    // Undecided goes on (the system asks the user when the session starts); refused opens nothing.
    if (g_ShellHooks.capturePermission != nullptr && g_ShellHooks.capturePermission(1) == 2)
        return nullptr;
    if (!Cameras()[size_t(deviceIndex)].inputAvailable)
        return nullptr;
    auto* controller = new CameraCaptureController();
    controller->camera = Cameras()[size_t(deviceIndex)];
    const FakeCamera& camera = controller->camera;
    CameraCaptureConfiguration& config = controller->configuration;
    config.alwaysDiscardsLateFrames = true;
    const float fps = float(framesPerSecond);
    if (camera.lockableForConfiguration) {
        const int index = camera.answersActiveFormat ? PickFrameRateRange(fps, camera.frameRateRanges) : -1;
        if (index >= 0) {
            // The whole chosen range is applied, not the requested rate.
            const FrameRateRange& range = camera.frameRateRanges[size_t(index)];
            config.hasFrameRateRange = true;
            config.frameRateRange = range;
            if (camera.answersActiveFrameDurations) {
                config.activeMinFrameDuration = range.maxFrameRate > 0 ? 1.0 / range.maxFrameRate : 0;
                config.activeMaxFrameDuration = range.minFrameRate > 0 ? 1.0 / range.minFrameRate : 0;
            }
        } else {
            config.outputMinFrameDurationTimescale = int(fps);
        }
    }
    config.sessionPreset = PickPresetFromWidth(width, camera.sessionPresets);
    controller->sessionWidth = camera.width;
    controller->sessionHeight = camera.height;
    for (const SessionPreset& preset : kSessionPresets) {
        if (config.sessionPreset == preset.name) {
            controller->sessionWidth = preset.width;
            controller->sessionHeight = preset.height;
        }
    }
    controller->userData = userData;
    return controller;
}

void TavroCameraCaptureStart(CameraCaptureController* controller) {
    if (controller != nullptr)
        controller->running = true;
}
void TavroCameraCapturePause(CameraCaptureController* controller) {
    if (controller != nullptr)
        controller->running = false;
}
void TavroCameraCaptureStop(CameraCaptureController* controller) { delete controller; }

void TavroCameraCaptureFrameSize(CameraCaptureController* controller, int* width, int* height) {
    if (width != nullptr)
        *width = controller != nullptr ? controller->width : 0;
    if (height != nullptr)
        *height = controller != nullptr ? controller->height : 0;
}

bool TavroCameraCaptureIsFlipped(CameraCaptureController* controller) {
    return controller != nullptr && controller->camera.flipped;
}
bool IsTextureCacheAvailable() { return false; }

int TavroCameraCaptureVideoRotationDeg(CameraCaptureController* controller) {
    if (controller == nullptr)
        return 0;
    const int orientation = g_ShellHooks.currentOrientation != nullptr ? g_ShellHooks.currentOrientation() : 0;
    const int degrees = VideoRotationForOrientation(orientation, controller->camera.frontFacing);
    if (degrees < 0) {
        ReportFailedCheck("false && \"bad orientation returned from TavroCurrentOrientation()\"");
        return 0;
    }
    return degrees;
}

bool TavroCameraCaptureReadToMemory(CameraCaptureController* controller, void* destination, int width, int height) {
    if (controller == nullptr || destination == nullptr)
        return false;
    if (width != controller->width || height != controller->height) {
        ReportFailedCheck("w == controller->_width && h == controller->_height");
        return false;
    }
    // The engine's images start at the bottom row.
    const size_t sourceRow = size_t(width) + size_t(std::max(controller->camera.rowPadding, 0));
    auto* out = static_cast<uint32_t*>(destination);
    for (int i = 0; i < height; ++i)
        std::memcpy(out + size_t(i) * size_t(width), controller->frame.data() + size_t(height - 1 - i) * sourceRow,
                    size_t(width) * sizeof(uint32_t));
    return true;
}

const CameraCaptureConfiguration* GetCameraCaptureConfiguration(const CameraCaptureController* controller) {
    return controller != nullptr ? &controller->configuration : nullptr;
}

void DeliverFakeCameraFrame(CameraCaptureController* controller, uint32_t pixel) {
    if (controller == nullptr)
        return;
    std::vector<uint32_t> pixels(size_t(controller->sessionWidth) * size_t(controller->sessionHeight), pixel);
    DeliverFakeCameraImage(controller, pixels);
}

void DeliverFakeCameraImage(CameraCaptureController* controller, const std::vector<uint32_t>& pixels) {
    if (controller == nullptr)
        return;
    const int width = controller->sessionWidth, height = controller->sessionHeight;
    const size_t padding = size_t(std::max(controller->camera.rowPadding, 0));
    const size_t row = size_t(width) + padding;
    controller->frame.assign(row * size_t(height), 0xDEADBEEFu); // padding that must never be copied
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            controller->frame[size_t(y) * row + size_t(x)] = at < pixels.size() ? pixels[at] : 0u;
        }
    controller->width = width;
    controller->height = height;
    DeliverFrame(controller);
}

} // namespace ios
