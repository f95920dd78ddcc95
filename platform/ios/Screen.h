#pragma once

#include <vector>

#include "platform/ios/Geometry.h"

namespace ios {

// Interface orientations, numbered as the system numbers them. Masks are 1 << orientation.
enum class InterfaceOrientation : int {
    kUnknown = 0,
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeRight = 3,
    kLandscapeLeft = 4
};

constexpr unsigned OrientationMask(InterfaceOrientation orientation) {
    return 1u << static_cast<int>(orientation);
}
constexpr unsigned kOrientationMaskAll = 30;

inline bool IsLandscape(InterfaceOrientation orientation) {
    return orientation == InterfaceOrientation::kLandscapeLeft || orientation == InterfaceOrientation::kLandscapeRight;
}

// A display. Its bounds are in points and follow the interface orientation (width and height swap
// in landscape); its modes are in pixels, portrait.
class Screen {
public:
    // The built-in screen; null before the platform started.
    static Screen* Main();
    // Connected screens, the main one first.
    static std::vector<Screen*> Screens();

    // Simulates connecting an external display (points, portrait) and posts the connect notification.
    static Screen* Connect(float widthPoints, float heightPoints, float scale);
    // Posts the disconnect notification and removes the screen from the list. The object stays valid
    // (unlisted) until the platform shuts down, so holders of its address never dangle.
    static void Disconnect(Screen* screen);

    Rect Bounds() const;
    // What the application may draw in: the bounds less the status bar's strip at the top while the application
    // shows it (the main screen only; other screens have no status bar).
    Rect ApplicationFrame() const;
    float Scale() const { return m_Scale; }
    float NativeScale() const { return m_Scale; }
    // The current mode's size in pixels (portrait); zero without a mode.
    Size CurrentModeSize() const;
    bool HasPreferredMode() const { return true; }
    void UsePreferredMode() { m_HasMode = true; }
    int OverscanCompensation() const { return m_Overscan; }
    void SetOverscanCompensation(int value) { m_Overscan = value; }
    bool IsMain() const { return Main() == this; }

    InterfaceOrientation Orientation() const { return m_Orientation; }
    void SetOrientation(InterfaceOrientation orientation);

    // Platform start and shutdown.
    static Screen* CreateMain(float widthPoints, float heightPoints, float scale);
    static void DestroyAll();

private:
    Screen(float widthPoints, float heightPoints, float scale);

    float m_Width;
    float m_Height;
    float m_Scale;
    bool m_HasMode = true;
    int m_Overscan = 0;
    InterfaceOrientation m_Orientation = InterfaceOrientation::kPortrait;
};

} // namespace ios
