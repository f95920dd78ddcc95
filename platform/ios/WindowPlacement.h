#pragma once

namespace ios {

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// Where the desktop window goes: the frame (`frameWidth` x `frameHeight` pixels) at `zoom`, shrunk with its aspect
// kept until it fits the display's usable area (the display less the task bars), and centred in that area. The
// position is computed here rather than left to a window manager, since without one nobody would centre it or keep
// it on the display when the frame turns. A usable area without a size (unknown) leaves the size alone and places
// the window at the area's corner. The result is at least 1 x 1.
WindowRect PlaceWindow(int frameWidth, int frameHeight, float zoom, const WindowRect& usable);

} // namespace ios
