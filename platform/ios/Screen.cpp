/*
 * Keeps the list of screens and answers their geometry in points and pixels. The first connected
 * screen is the main one; CreateMain starts the list afresh, and Connect and Disconnect change
 * what follows it and post a notification afterwards. The list owns the screens, so the pointers
 * handed out are borrowed and end with DestroyAll.
 */
#include "platform/ios/Screen.h"

#include <algorithm>
#include <memory>

#include "engine/core/log/Log.h"
#include "platform/ios/Application.h"
#include "platform/ios/NotificationCenter.h"

namespace ios {
namespace {

// A disconnected screen is kept, not freed, so pointers to it stay valid until DestroyAll. Holding
// screens by unique_ptr also keeps their addresses fixed while the vectors grow.
struct ScreenList {
    std::vector<std::unique_ptr<Screen>> connected;
    std::vector<std::unique_ptr<Screen>> disconnected;
};

ScreenList& List() {
    static ScreenList list;
    return list;
}

bool ValidSize(float width, float height, float scale) {
    // The upper limit is in pixels, not points: 568 points at scale 2 are 1136. A NaN fails these
    // comparisons and is refused as well.
    return width >= 1.0f && height >= 1.0f && scale > 0.0f && width * scale <= 16384.0f &&
           height * scale <= 16384.0f;
}

} // namespace

Screen::Screen(float widthPoints, float heightPoints, float scale)
    : m_Width(widthPoints), m_Height(heightPoints), m_Scale(scale) {}

Screen* Screen::Main() {
    ScreenList& list = List();
    return list.connected.empty() ? nullptr : list.connected.front().get();
}

std::vector<Screen*> Screen::Screens() {
    std::vector<Screen*> screens;
    for (auto& screen : List().connected)
        screens.push_back(screen.get());
    return screens;
}

Screen* Screen::CreateMain(float widthPoints, float heightPoints, float scale) {
    // Runs before the size check, so pointers to earlier screens are dead even when the defaults
    // end up being used.
    DestroyAll();
    if (!ValidSize(widthPoints, heightPoints, scale)) {
        ErrorString("Screen: bad main screen size, using 320x568 points at scale 2");
        widthPoints = 320.0f;
        heightPoints = 568.0f;
        scale = 2.0f;
    }
    List().connected.emplace_back(new Screen(widthPoints, heightPoints, scale));
    return Main();
}

void Screen::DestroyAll() {
    List().connected.clear();
    List().disconnected.clear();
}

Screen* Screen::Connect(float widthPoints, float heightPoints, float scale) {
    if (Main() == nullptr) {
        ErrorString("Screen: cannot connect a screen before the platform started");
        return nullptr;
    }
    if (!ValidSize(widthPoints, heightPoints, scale)) {
        ErrorString("Screen: refused to connect a screen of bad size");
        return nullptr;
    }
    List().connected.emplace_back(new Screen(widthPoints, heightPoints, scale));
    // Taken before posting, because an observer may connect another screen and then back() would
    // be a different one.
    Screen* screen = List().connected.back().get();
    screen->m_HasMode = false; // an external display starts in no mode until told to use its preferred one
    NotificationCenter::Default().Post(kScreenDidConnectNotification, screen);
    return screen;
}

void Screen::Disconnect(Screen* screen) {
    ScreenList& list = List();
    auto it = std::find_if(list.connected.begin(), list.connected.end(),
                           [&](const std::unique_ptr<Screen>& s) { return s.get() == screen; });
    // The first entry is refused because it is the main screen, and removing it would promote the
    // next one. A null or already disconnected pointer is not found and ends here too.
    if (it == list.connected.end() || it == list.connected.begin()) {
        ErrorString("Screen: only a connected external screen can be disconnected");
        return;
    }
    // Ownership moves before the empty slot is erased, so the screen is still alive when the
    // notification carries it to observers.
    list.disconnected.push_back(std::move(*it));
    list.connected.erase(it);
    NotificationCenter::Default().Post(kScreenDidDisconnectNotification, screen);
}

Rect Screen::Bounds() const {
    // Sizes are stored in portrait; landscape swaps them, so 320x568 becomes 568x320.
    if (IsLandscape(m_Orientation))
        return MakeRect(0.0f, 0.0f, m_Height, m_Width);
    return MakeRect(0.0f, 0.0f, m_Width, m_Height);
}

Rect Screen::ApplicationFrame() const {
    Rect frame = Bounds();
    const Application* app = IsMain() ? Application::Shared() : nullptr;
    // Only the main screen gives up room for the status bar. Capping it at the frame's height
    // keeps the remaining height from going negative: a bar of 20 on 568 leaves 548, starting at y
    // 20.
    const float statusBar = app != nullptr ? std::min(app->StatusBarHeight(), frame.size.height) : 0.0f;
    frame.origin.y += statusBar;
    frame.size.height -= statusBar;
    return frame;
}

Size Screen::CurrentModeSize() const {
    if (!m_HasMode)
        return Size{};
    // Whole pixels, with fractions cut off, and not turned with the orientation: 320x568 at scale
    // 2 gives 640x1136 in landscape too.
    return Size{static_cast<float>(static_cast<int>(m_Width * m_Scale)),
                static_cast<float>(static_cast<int>(m_Height * m_Scale))};
}

void Screen::SetOrientation(InterfaceOrientation orientation) {
    // A value outside this range is ignored and the previous orientation stays.
    if (orientation >= InterfaceOrientation::kPortrait && orientation <= InterfaceOrientation::kLandscapeLeft)
        m_Orientation = orientation;
}

} // namespace ios
