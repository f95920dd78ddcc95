#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/ios/PlatformValue.h"

namespace ios {

// Touch phases, numbered as the system numbers them.
enum class TouchPhase : int { kBegan = 0, kMoved = 1, kStationary = 2, kEnded = 3, kCancelled = 4 };

using Dictionary = std::map<std::string, std::string>;

// One input record, from the input script or from a back end, before it reaches the service it is for.
struct InputEvent {
    enum class Type : int {
        kTouch,        // finger, phase, x, y (points in the main window); `lost` drops it silently
        kKey,          // key (engine key name), down
        kText,         // text typed into the focused text input
        kComposition,  // text the input method is composing (not typed yet); empty when it ends
        kKeyboard,     // action: "return", "done", "cancel", "hide"
        kMotion,       // attitude / gravity / rotationRate / userAcceleration, as flagged in motionMask
        kPad,          // pad index; action "connect", "disconnect", "pause", "button", "axis"
        kLifecycle,    // action: "resign", "activate", "background", "foreground", "memoryWarning", "terminate"
        kOpenUrl,      // text = url, source, annotation
        kNotification, // remote or local, payload
        kOrientation,  // device orientation 1..6
        kCapture,      // text = path (may be empty)
        kTilt,         // sdl2 arrow keys: tilt rates around x and y (radians per second) in x, y
        kService,      // a device service's event (ServiceEvents.h): control = "alert", "navigation", "composer",
                       // "ad", "movie" or "audioRoute"; text = url / result / event; value = alert button
        kLocation,     // a position fix in geo (latitude, longitude, altitude, horizontal and vertical accuracy) at
                       // timestamp; action "fail" for a service error instead
        kHeading,      // geo: magnetic and true heading, raw field x, y, z; at timestamp
        kScroll,       // mouse wheel over x, y (points in the main window): value = steps right, value2 = steps up
    };

    enum MotionBits : unsigned { kAttitude = 1, kGravity = 2, kRotationRate = 4, kUserAcceleration = 8 };

    int64_t frame = 0;
    int line = 0; // line of the input script, 0 for live input
    Type type = Type::kTouch;

    int finger = 0;
    TouchPhase phase = TouchPhase::kBegan;
    bool lost = false;
    float x = 0.0f;
    float y = 0.0f;

    std::string key;
    bool down = false;

    std::string text;
    std::string action;
    std::string source;
    std::string annotation;

    unsigned motionMask = 0;
    float attitude[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float gravity[3] = {0.0f, 0.0f, 0.0f};
    float rotationRate[3] = {0.0f, 0.0f, 0.0f};
    float userAcceleration[3] = {0.0f, 0.0f, 0.0f};

    int pad = 0;
    std::string control; // pad button or axis name
    float value = 0.0f;
    float value2 = 0.0f; // second axis of a thumbstick or d-pad

    bool remote = false;
    PlatformValue payload = PlatformValue::Dictionary(); // a dictionary, typed as the platform delivers it

    int orientation = 0;

    double geo[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    double timestamp = 0.0; // seconds since 1970
};

} // namespace ios
