/*
 * Works out the desktop window's rectangle from frame size, zoom and usable area, staying in
 * doubles until the last conversion to whole pixels.
 */
#include "platform/ios/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace ios {

WindowRect PlaceWindow(int frameWidth, int frameHeight, float zoom, const WindowRect& usable) {
    double width = std::max(1.0, double(frameWidth) * double(zoom > 0.0f ? zoom : 1.0f));
    double height = std::max(1.0, double(frameHeight) * double(zoom > 0.0f ? zoom : 1.0f));
    if (usable.width > 0 && usable.height > 0) {
        const double fit = std::min(double(usable.width) / width, double(usable.height) / height);
        // Only shrinks: a 1000x2000 frame at zoom 1 in a 1920x1000 area at (0,40) gets fit 0.5, so
        // 500x1000 placed at (710,40).
        if (fit < 1.0) {
            width *= fit;
            height *= fit;
        }
    }
    WindowRect placed;
    // Rounded down after the fit, so neither side grows past the area by a rounding.
    placed.width = std::max(1, int(std::floor(width + 1e-6)));
    // The tiny addend keeps a product such as 499.9999999 from dropping to 499.
    placed.height = std::max(1, int(std::floor(height + 1e-6)));
    placed.x = usable.x;
    placed.y = usable.y;
    if (usable.width > 0 && usable.height > 0) {
        placed.x += std::max(0, (usable.width - placed.width) / 2);
        placed.y += std::max(0, (usable.height - placed.height) / 2);
    }
    return placed;
}

} // namespace ios
