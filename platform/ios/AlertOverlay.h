#pragma once

// How the front alert (AlertView.h) is shown on a platform that has no dialog window: the platform draws it over
// every presented frame, in the window and in headless captures alike, as a framed box with the title, the message
// and a row of buttons in a small pixel font of our own (ASCII; other characters show as an empty box). The layout is
// computed here on the CPU as plain coloured rectangles, so it can be checked without GL; GLContext draws them into
// the presented renderbuffer with scissored clears (no shader, no state left behind). The same layout answers which
// button a click falls on. Main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ios/AlertView.h"

namespace ios {

// A filled rectangle in frame pixels, top-left origin; rgba is 0xRRGGBBAA.
struct OverlayRect {
    int x = 0, y = 0, width = 0, height = 0;
    uint32_t rgba = 0;
};

struct AlertLayout {
    OverlayRect box;                  // the frame of the whole alert
    std::vector<OverlayRect> buttons; // one per button, in button order
    std::vector<OverlayRect> fills;   // everything to draw, in drawing order
};

// The colours the overlay draws with (tests look for them in captured frames).
constexpr uint32_t kAlertBorderColor = 0xF0F0F0FF;
constexpr uint32_t kAlertFillColor = 0x1E2238FF;
constexpr uint32_t kAlertButtonColor = 0x3C5AA0FF;

AlertLayout LayoutAlert(const AlertContent& content, int frameWidth, int frameHeight);

// The front alert's layout for a frame of that size; false when no alert is shown.
bool FrontAlertLayout(int frameWidth, int frameHeight, AlertLayout& out);

// A click at (fx, fy), fractions of the shown frame from its top left: taps the front alert's button there and
// answers true when one was hit (or when the click fell anywhere while an alert is shown: the alert is modal).
bool ClickAlertAt(float fx, float fy);

// Enter presses the alert's last button (the confirming one; the only one for a single button), Escape its first
// (the cancel button), or closes an alert whose back key passes on and leaves the key to the screen under it.
// Answers true when the key was taken by an alert. Key names as the engine spells them.
bool PressAlertKey(const std::string& keyName);

} // namespace ios
