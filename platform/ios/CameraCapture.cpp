/*
 * Runs webcam capture over a replaceable list of scripted devices. Opening a device copies it into
 * a controller and settles the preset, frame size and frame rate; starting it arms a self-renewing
 * timer on the main run loop if the device makes its own pictures. Generated and pushed frames
 * both end in DeliverCameraImage, which builds the image, passes it to the sampler hook, stores it
 * as the last frame and calls the frame callback. The device list, callback and hooks are shared
 * by all controllers, so they need to be set before a capture is opened. Stopping frees the
 * controller.
 */
#include "platform/ios/CameraCapture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/ios/AssetReader.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/SystemLog.h"

namespace ios {

class CameraCaptureController {
public:
    // A copy taken at opening, so replacing the device list later does not change an open capture.
    CaptureDevice camera;
    CameraCaptureConfiguration configuration;
    // The shell's frame sampler (null without the sampling hooks).
    void* videoSampling = nullptr;
    // Handed back with each frame callback; the callback is global, so this is what tells one
    // controller's frames from another's.
    void* userData = nullptr;
    // DeliverCameraImage drops frames while this is false, whether they come from the timer or are
    // pushed.
    bool running = false;
    // The frame size the session gives under its preset.
    int sessionWidth = 0, sessionHeight = 0;
    // The last frame's image (the sampler keeps the same one); 0 x 0 before the first.
    int width = 0, height = 0;
    // Const and shared, since the sampler hook is given the same image and may hold it after the
    // next frame replaces it here.
    std::shared_ptr<const VideoSample> frame;
    // Bumped whenever the capture stops running, so that a stand-in frame timer of an earlier run ends; shared with
    // the timers, which may outlive the controller.
    std::shared_ptr<uint64_t> runs = std::make_shared<uint64_t>(0);
    // Moves the gradient on; pausing does not reset it, so the picture resumes where it left off.
    uint64_t framesMade = 0;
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
// The fallback name. It is deliberately absent from the table above: opening finds no size for it
// there and keeps the device's own width and height.
constexpr const char* kSessionPresetHigh = "AVCaptureSessionPresetHigh";

// A local static is built on first use, so the list is valid even if another file's static
// initializer asks for it. A position in this vector is the device index that opening takes.
std::vector<CaptureDevice>& Cameras() {
    static std::vector<CaptureDevice> cameras;
    return cameras;
}

CameraFrameCallback g_FrameCallback = nullptr;
CameraCaptureShellHooks g_ShellHooks;

// A failed check: reported, and the caller carries on.
void ReportFailedCheck(const char* condition) { SystemLog("Assertion failed: %s\n", condition); }

// The frame rate a stand-in camera makes its pictures at: the applied range's fastest, else the requested rate.
double StandInFrameRate(const CameraCaptureController& controller) {
    const CameraCaptureConfiguration& config = controller.configuration;
    double rate = config.hasFrameRateRange ? config.frameRateRange.maxFrameRate
                                           : double(config.outputMinFrameDurationTimescale);
    // Written as a negated comparison so that NaN is caught along with zero and negative rates;
    // each of these becomes 30.
    if (!(rate >= 1.0))
        rate = 30.0;
    // The cap keeps the timer from firing more than 60 times a second: a maximum of 240 still
    // gives a delay of 1/60 s.
    return std::min(rate, 60.0);
}

// The stand-in camera's picture: a gradient that drifts a little with every frame, so a running camera is seen to
// run.
void MakeStandInFrame(CameraCaptureController* controller) {
    const int width = controller->sessionWidth, height = controller->sessionHeight;
    // One word per pixel in packed rows; any row padding of the device is added later by
    // DeliverCameraImage.
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    const uint32_t drift = uint32_t(controller->framesMade++ * 4u);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The divisor is at least 1, so a picture one pixel wide does not divide by zero. At
            // width 640 the last column gives 639 * 255 / 639 = 255.
            const uint32_t blue = uint32_t(x * 255 / std::max(width - 1, 1));
            const uint32_t green = uint32_t(y * 255 / std::max(height - 1, 1));
            // Wraps at 256: on the third frame drift is 8, so the pixel at x = 250, y = 10 gets
            // 268 & 0xFF = 12.
            const uint32_t red = (drift + uint32_t(x + y)) & 0xFFu;
            // BGRA in memory: blue first.
            pixels[size_t(y) * size_t(width) + size_t(x)] = 0xFF000000u | red << 16 | green << 8 | blue;
        }
    DeliverCameraImage(controller, pixels);
}

// Arms a single timer; the timer arms the next one after making its picture, so frames continue
// until the run count changes. The rate is read again each time.
void ScheduleStandInFrame(CameraCaptureController* controller) {
    std::shared_ptr<uint64_t> runs = controller->runs;
    const uint64_t run = *runs;
    RunLoop::Main().PerformAfterDelay(1.0 / StandInFrameRate(*controller), [controller, runs, run] {
        // This check must come before any use of controller, which may already be deleted. The
        // counter itself is still alive because the closure holds its own reference.
        if (*runs != run)
            return; // paused, stopped or freed since
        MakeStandInFrame(controller);
        ScheduleStandInFrame(controller);
    });
}

// Accepts one 'x' with one to four digits on each side, such as 1280x720. The outputs are written
// before the final range check, so 0x480 leaves them changed although it is refused; the list
// parser then drops the whole device.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size() ||
        text.find_first_not_of("0123456789x") != std::string::npos || text.find('x', x + 1) != std::string::npos ||
        x > 4 || text.size() - x - 1 > 4)
        return false;
    // At most four digits get here, so stoi can neither throw nor overflow.
    width = std::stoi(text.substr(0, x));
    height = std::stoi(text.substr(x + 1));
    return width >= 1 && height >= 1;
}

} // namespace

void SetCaptureDevices(std::vector<CaptureDevice> devices) { Cameras() = std::move(devices); }

bool ParseCaptureDeviceList(const std::string& list, std::vector<CaptureDevice>& devices, std::string& error) {
    std::vector<CaptureDevice> parsed;
    size_t start = 0;
    // The bound is inclusive so that a trailing comma yields one more, empty entry: for "A," start
    // becomes 2, equal to the size, and the empty name is then refused. An empty list skips the
    // loop and gives no devices.
    while (!list.empty() && start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string entry = list.substr(start, comma - start);
        start = comma + 1;
        std::vector<std::string> parts;
        // Splits at colons and keeps empty parts: "Cam:front:1280x720" gives three parts, while
        // "Cam:" gives "Cam" and an empty option, which is refused below.
        for (size_t from = 0;;) {
            const size_t colon = entry.find(':', from);
            parts.push_back(entry.substr(from, colon == std::string::npos ? std::string::npos : colon - from));
            if (colon == std::string::npos)
                break;
            from = colon + 1;
        }
        CaptureDevice device;
        device.name = parts[0];
        bool nameOk = !device.name.empty();
        // Unsigned, so bytes above 0x7F, as in UTF-8 names, pass instead of comparing as negative.
        // Control characters are refused.
        for (unsigned char c : device.name)
            nameOk = nameOk && c >= 0x20 && c != 0x7F;
        if (!nameOk) {
            error = "camera entry '" + entry + "' has no usable name";
            return false;
        }
        bool sideGiven = false, sizeGiven = false;
        // The options may come in either order, but each kind once: a second side or size falls
        // through to the error.
        for (size_t i = 1; i < parts.size(); ++i) {
            if (!sideGiven && (parts[i] == "front" || parts[i] == "back")) {
                device.frontFacing = parts[i] == "front";
                sideGiven = true;
            } else if (!sizeGiven && ParseSize(parts[i], device.width, device.height)) {
                sizeGiven = true;
            } else {
                error = "camera entry '" + entry + "': '" + parts[i] + "' is neither front, back nor a size WxH";
                return false;
            }
        }
        // A width of 1280 allows 352, 640 and 1280. A width below 352 allows none, so opening
        // falls back to the high preset and the device's own size.
        for (const SessionPreset& preset : kSessionPresets)
            if (preset.width <= device.width)
                device.sessionPresets.push_back(preset.width);
        device.frameRateRanges = {{2.0, 30.0}};
        device.makesFrames = true;
        parsed.push_back(std::move(device));
    }
    // Assigned only once the whole list has parsed, which leaves the caller's devices untouched
    // after an error.
    devices = std::move(parsed);
    return true;
}
void SetCameraFrameCallback(CameraFrameCallback callback) { g_FrameCallback = callback; }
void SetCameraCaptureShellHooks(const CameraCaptureShellHooks& hooks) { g_ShellHooks = hooks; }

void TavroCameraCaptureEnumerateDevices(void* userData, VideoCaptureDeviceCallback callback) {
    if (callback == nullptr)
        return;
    // Devices are reported in index order. The name pointer refers to the list's own string, and
    // the callback must not replace the list while this loop walks it.
    for (const CaptureDevice& camera : Cameras())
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
        // The strict comparison keeps the earlier, smaller preset on a tie: with all four
        // settable, 960 is 320 away from both 640 and 1280 and picks 640x480.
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

// Clamps fps into each range and takes the range where the clamp moves it least. For 60 with
// ranges 2 to 30 and 2 to 60 the distances are 30 and 0, so index 1 wins; equal distances keep the
// first.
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
    // Reached with an empty list, or when no distance was finite, as with a NaN rate. Only the
    // empty list answers -1; otherwise the first range is used.
    if (chosen < 0) {
        ReportFailedCheck("Cannot pick frame rate range");
        return ranges.empty() ? -1 : 0;
    }
    return chosen;
}

// Orientations 1 and 2 turn both cameras alike, while 3 and 4 swap their answers for a front
// camera. Failure is -1 because 0 is a valid rotation.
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
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    if (deviceIndex < 0 || size_t(deviceIndex) >= Cameras().size())
        return nullptr;
    // Undecided goes on (the system asks the user when the session starts); refused opens nothing.
    if (g_ShellHooks.capturePermission != nullptr && g_ShellHooks.capturePermission(1) == 2)
        return nullptr;
    if (!Cameras()[size_t(deviceIndex)].inputAvailable)
        return nullptr;
    // The caller owns the result and releases it through TavroCameraCaptureStop, even if the
    // capture was never started.
    auto* controller = new CameraCaptureController();
    controller->camera = Cameras()[size_t(deviceIndex)];
    const CaptureDevice& camera = controller->camera;
    CameraCaptureConfiguration& config = controller->configuration;
    config.alwaysDiscardsLateFrames = true;
    const float fps = float(framesPerSecond);
    if (camera.lockableForConfiguration) {
        // A negative index means no active format or no ranges; the requested rate is then
        // recorded as the output's timescale instead.
        const int index = camera.answersActiveFormat ? PickFrameRateRange(fps, camera.frameRateRanges) : -1;
        if (index >= 0) {
            // The whole chosen range is applied, not the requested rate.
            const FrameRateRange& range = camera.frameRateRanges[size_t(index)];
            config.hasFrameRateRange = true;
            config.frameRateRange = range;
            // Durations are reciprocals, so the fastest rate gives the shortest: 2 to 30 becomes
            // 1/30 s minimum and 0.5 s maximum. A zero rate leaves the duration at 0 rather than
            // dividing by it.
            if (camera.answersActiveFrameDurations) {
                config.activeMinFrameDuration = range.maxFrameRate > 0 ? 1.0 / range.maxFrameRate : 0;
                config.activeMaxFrameDuration = range.minFrameRate > 0 ? 1.0 / range.minFrameRate : 0;
            }
        } else {
            config.outputMinFrameDurationTimescale = int(fps);
        }
    }
    // Frames come as 32-bit BGRA, on the main queue (the run loop that delivers them).
    config.videoPixelFormat = 0x42475241u;
    config.sessionPreset = PickPresetFromWidth(width, camera.sessionPresets);
    controller->sessionWidth = camera.width;
    controller->sessionHeight = camera.height;
    // A preset from the table overrides the device's size: a 1000x700 device limited to 352 and
    // 640 and asked for 800 delivers 640x480.
    for (const SessionPreset& preset : kSessionPresets) {
        if (config.sessionPreset == preset.name) {
            controller->sessionWidth = preset.width;
            controller->sessionHeight = preset.height;
        }
    }
    if (g_ShellHooks.videoSamplingInitialize != nullptr)
        controller->videoSampling = g_ShellHooks.videoSamplingInitialize();
    controller->width = controller->height = 0;
    controller->userData = userData;
    return controller;
}

void TavroCameraCaptureStart(CameraCaptureController* controller) {
    // A second start must do nothing, or two timer chains would run and double the frame rate.
    if (controller == nullptr || controller->running)
        return;
    controller->running = true;
    if (controller->camera.makesFrames)
        ScheduleStandInFrame(controller);
}
// Changing the run count ends the pending timer. The last frame and its size stay readable, and a
// later start arms a timer under the new count.
void TavroCameraCapturePause(CameraCaptureController* controller) {
    if (controller == nullptr || !controller->running)
        return;
    controller->running = false;
    ++*controller->runs;
}
// The count is raised before the delete so that a pending timer sees the change and leaves the
// freed controller alone. The sampler is released first, while its handle is still at hand. The
// pointer is dead after this call.
void TavroCameraCaptureStop(CameraCaptureController* controller) {
    if (controller == nullptr)
        return;
    controller->running = false;
    ++*controller->runs;
    if (controller->videoSampling != nullptr && g_ShellHooks.videoSamplingUninitialize != nullptr)
        g_ShellHooks.videoSamplingUninitialize(controller->videoSampling);
    controller->videoSampling = nullptr;
    delete controller;
}

void TavroCameraCaptureFrameSize(CameraCaptureController* controller, int* width, int* height) {
    if (width != nullptr)
        *width = controller != nullptr ? controller->width : 0;
    if (height != nullptr)
        *height = controller != nullptr ? controller->height : 0;
}

bool TavroCameraCaptureIsFlipped(CameraCaptureController* controller) {
    if (controller == nullptr)
        return false;
    // The flip is the sampled texture's, which follows the row order of the image it was made from.
    if (controller->videoSampling != nullptr && g_ShellHooks.videoSamplingIsFlipped != nullptr)
        return g_ShellHooks.videoSamplingIsFlipped(controller->videoSampling);
    return controller->frame != nullptr && controller->frame->flipped;
}
bool IsTextureCacheAvailable() { return false; }

int TavroCameraCaptureVideoRotationDeg(CameraCaptureController* controller) {
    if (controller == nullptr)
        return 0;
    // With no orientation hook this is 0, which maps to -1 and so is reported and answered as 0
    // degrees.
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
    // Before the first frame the stored size is 0 x 0, so a request for 0 x 0 passes here and
    // succeeds without copying.
    if (width != controller->width || height != controller->height) {
        ReportFailedCheck("w == controller->_width && h == controller->_height");
        return false;
    }
    const VideoSample* image = controller->frame.get();
    if (image == nullptr)
        return true; // 0 x 0 before the first frame: nothing to copy
    // The engine's images start at the bottom row.
    const size_t rowBytes = size_t(width) * 4;
    auto* out = static_cast<uint8_t*>(destination);
    // The destination needs width * height * 4 bytes. Rows are reversed: at height 480, output row
    // 0 comes from source row 479. The source steps by its full row length, but only the visible
    // pixels are copied, which leaves out the padding.
    for (int i = 0; i < height; ++i)
        std::memcpy(out + size_t(i) * rowBytes, image->pixels.data() + size_t(height - 1 - i) * image->RowBytes(),
                    rowBytes);
    return true;
}

const CameraCaptureConfiguration* GetCameraCaptureConfiguration(const CameraCaptureController* controller) {
    // Points into the controller, so it is valid only until the capture is stopped.
    return controller != nullptr ? &controller->configuration : nullptr;
}

void DeliverCameraFrame(CameraCaptureController* controller, uint32_t pixel) {
    if (controller == nullptr)
        return;
    std::vector<uint32_t> pixels(size_t(controller->sessionWidth) * size_t(controller->sessionHeight), pixel);
    DeliverCameraImage(controller, pixels);
}

// Takes packed rows of the session's size. Missing pixels become 0 and surplus ones are ignored,
// so a vector of the wrong length is never read past its end.
void DeliverCameraImage(CameraCaptureController* controller, const std::vector<uint32_t>& pixels) {
    if (controller == nullptr || !controller->running)
        return;
    const int width = controller->sessionWidth, height = controller->sessionHeight;
    const size_t padding = size_t(std::max(controller->camera.rowPadding, 0));
    // Counted in pixels: a width of 640 with padding 16 gives 656 words, or 2624 bytes per row.
    // Negative padding counts as none.
    const size_t row = size_t(width) + padding;
    auto image = std::make_shared<VideoSample>();
    image->width = width;
    image->height = height;
    image->bytesPerRow = int(row * 4);
    image->flipped = controller->camera.flipped;
    std::vector<uint32_t> words(row * size_t(height), 0xDEADBEEFu); // padding that must never be copied
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            words[size_t(y) * row + size_t(x)] = at < pixels.size() ? pixels[at] : 0u;
        }
    image->pixels.resize(words.size() * 4);
    std::memcpy(image->pixels.data(), words.data(), image->pixels.size());
    // The sampler turns the frame into a texture and stores its size; the frame then goes to the engine.
    uintptr_t texture = 0;
    // Preset to the frame's size, which therefore stands when there is no sampler or the sampler
    // leaves them alone.
    int sampledWidth = width, sampledHeight = height;
    if (controller->videoSampling != nullptr && g_ShellHooks.videoSamplingSample != nullptr)
        texture = g_ShellHooks.videoSamplingSample(controller->videoSampling, image, &sampledWidth, &sampledHeight);
    // The frame and its size are stored before the callback runs, so the callback can already ask
    // for the size and copy the pixels.
    controller->frame = std::move(image);
    controller->width = sampledWidth;
    controller->height = sampledHeight;
    if (g_FrameCallback != nullptr)
        g_FrameCallback(texture, controller->userData);
}

} // namespace ios
