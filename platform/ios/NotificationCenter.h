#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ios/Geometry.h"
#include "platform/ios/InputEvent.h"
#include "platform/ios/PlatformValue.h"

namespace ios {

// System notification names posted by the platform.
inline constexpr const char* kScreenDidConnectNotification = "UIScreenDidConnectNotification";
inline constexpr const char* kScreenDidDisconnectNotification = "UIScreenDidDisconnectNotification";
inline constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
inline constexpr const char* kDeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";
// The audio session's route changed (headphones plugged in or out; the input script's "audioRoute" events).
inline constexpr const char* kAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";

struct Notification {
    std::string name;
    const void* object = nullptr;
    Dictionary userInfo;
    // The typed user info of the application's notification posts: a received notification or payload, a device
    // token's data, a registration error's text (empty text otherwise).
    PlatformValue payload;
    // Keyboard notifications carry the keyboard's final frame in screen coordinates.
    bool hasKeyboardFrame = false;
    Rect keyboardFrameEnd;
};

// Named notifications delivered synchronously to observers on the main thread.
class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;

    static NotificationCenter& Default();

    // Observes `name` (posted by `object`, or by anyone when null). `owner` groups observers for removal.
    uint64_t AddObserver(const std::string& name, const void* object, Observer observer,
                         const void* owner = nullptr);
    void RemoveObserver(uint64_t token);
    void RemoveObserversOwnedBy(const void* owner);
    void Post(const Notification& notification);
    void Post(const std::string& name, const void* object = nullptr, const Dictionary& userInfo = {});
    void Clear();

private:
    struct Entry {
        uint64_t token;
        std::string name;
        const void* object;
        const void* owner;
        Observer observer;
    };
    std::vector<Entry> m_Entries;
    uint64_t m_NextToken = 1;
};

} // namespace ios
