// ui_frame_check FRAME.png ACTIVE_HEIGHT: exits 0 when a captured frame of the test UI world
// (tests/support/uiworld) shows its widgets where the kit's layout puts them. Used by the scripted player run, which
// can only look at files.
//
// The places are the description's own numbers (tests/support/uiworld/make_description.py; change both together),
// in the root's virtual pixels from the screen's centre, y up. The root shows ACTIVE_HEIGHT virtual pixels over the
// screen's height (640 at 1136 x 640, 720 at 1024 x 768 for its 960 x 640 design), so one virtual pixel is
// height / ACTIVE_HEIGHT screen pixels; the panel's view (the anchored sprite) follows the screen's width.
// Colours come from the generated atlas (point-filtered, so exact up to blending) times each widget's colour.
// Points are sampled a few pixels inside the edges they are about; text is checked by counting its ink.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "tests/programs/UIFrameChecker.h"

namespace {

constexpr Rgb kBackground{0x10, 0x18, 0x28};
constexpr Rgb kBadge{0xe0, 0x40, 0x40};
constexpr Rgb kWhite{0xff, 0xff, 0xff};
constexpr Rgb kFrameEdge{0xe0, 0xc0, 0x60};
constexpr Rgb kFrameFill{0x20, 0x30, 0x48};
constexpr Rgb kTileFill{0x40, 0x60, 0xa0};
constexpr Rgb kTileEdge{0xa0, 0xc0, 0xff};
constexpr Rgb kGreenFill{0x40, 0xff, 0x40};
constexpr Rgb kMarkerRed{0xe0, 0x30, 0x30};
constexpr Rgb kMarkerGreen{0x30, 0xc8, 0x40};
constexpr Rgb kButton{0x80, 0x80, 0x80};
constexpr Rgb kButtonTinted{0x80, 0x68, 0x20}; // the button's grey times #ffd040
constexpr Rgb kBarBack{0x40, 0x40, 0x40};
constexpr Rgb kBarFront{0x40, 0xc0, 0xff};
constexpr Rgb kSliderFront{0xff, 0x90, 0x20};


bool NotBackground(Rgb p) {
    return !Near(p, kBackground, 12);
}
bool Light(Rgb p) {
    return p.r > 160 && p.g > 160 && p.b > 160;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FRAME.png ACTIVE_HEIGHT\n", argv[0]);
        return 2;
    }
    ios::PngImage image;
    if (!ios::ReadPngRGBA(argv[1], image) || image.width <= 0 || image.height <= 0) {
        std::fprintf(stderr, "%s: not a readable PNG\n", argv[1]);
        return 1;
    }
    const double activeHeight = std::atof(argv[2]);
    if (!(activeHeight > 0)) {
        std::fprintf(stderr, "the active height is a positive number\n");
        return 2;
    }
    Checker c{image, image.height / activeHeight, image.width / 2.0 / (image.height / activeHeight)};
    std::printf("%s: %dx%d, %.4f screen pixels per virtual pixel, virtual width %.1f\n", argv[1], image.width,
                image.height, c.scale, 2 * c.halfW);

    // Nothing is drawn between the rows.
    c.Colour("background", 0, 170, kBackground);

    // Simple: the 32-texel badge drawn at 64, its 2-texel white frame 4 pixels wide.
    c.Colour("simple sprite, inside", -400, 230, kBadge);
    c.Colour("simple sprite, frame", -400 - 30, 230, kWhite);
    // Sliced: the 3-texel edge stays 3 pixels wide however wide the sprite is; a stretched sprite would draw the
    // edge 20 pixels wide at the left and the fill only further in.
    c.Colour("sliced sprite, edge", -260 - 79, 230, kFrameEdge);
    c.Colour("sliced sprite, fill near the edge", -260 - 72, 230, kFrameFill);
    c.Colour("sliced sprite, fill", -260, 230, kFrameFill);
    // Tiled: 8-texel tiles with a 1-texel edge repeat at their own size: about 44 percent of the area is edge
    // colour (a stretched tile would give about 23 percent).
    {
        const int edges = c.Count(-110, 230, 90, 58, [](Rgb p) { return Near(p, kTileEdge); });
        const int fills = c.Count(-110, 230, 90, 58, [](Rgb p) { return Near(p, kTileFill); });
        const double share = double(edges) / std::max(1, edges + fills);
        c.Expect(share > 0.35 && share < 0.55 && edges + fills > c.Area(90, 58) * 0.9, "tiled sprite",
                 "edge share " + std::to_string(share) + " of " + std::to_string(edges + fills) + " pixels");
    }
    // Filled horizontally to a quarter: the left 32 of 128 virtual pixels.
    c.Colour("horizontal fill, drawn quarter", 30 - 64 + 16, 230, kGreenFill);
    c.Colour("horizontal fill, empty rest", 30 + 10, 230, kBackground);
    c.Colour("horizontal fill, empty end", 30 + 56, 230, kBackground);
    // Filled radially to an eighth: about an eighth of the box is drawn.
    {
        const double share = c.Count(170, 230, 64, 64, NotBackground) / c.Area(64, 64);
        c.Expect(share > 0.07 && share < 0.2, "radial fill", "drawn share " + std::to_string(share));
    }
    // Flipped horizontally: the marker's red left half is on the right, its white top rows stay on top.
    c.Colour("flipped sprite, left", 290 - 16, 220, kMarkerGreen);
    c.Colour("flipped sprite, right", 290 + 16, 220, kMarkerRed);
    c.Colour("flipped sprite, top rows", 290, 230 + 30, kWhite);
    // Anchored 12 to 60 virtual pixels in from the top-right corner of the panel's view.
    c.Colour("anchored sprite", c.halfW - 36, activeHeight / 2 - 36, kBadge);

    // Labels: ink in their boxes, in their colours, but no filled boxes.
    auto text = [&](const char* what, double x, double y, double w, double h, const std::function<bool(Rgb)>& ink,
                    int minimum) {
        const int n = c.Count(x, y, w, h, ink);
        c.Expect(n >= minimum && n < c.Area(w, h) * 0.6, what,
                 std::to_string(n) + " ink pixels in a box of " + std::to_string(int(c.Area(w, h))));
    };
    text("bitmap font label", -380, 120, 200, 30, Light, 60);
    text("dynamic font label", -140, 120, 200, 30, Light, 60);
    // Each in its own font: the pixel font's sheet is point-filtered, so its ink is the text colour only; the
    // built-in typeface is rasterised with soft edges, so much of its ink lies between text and background.
    {
        auto soft = [](Rgb p) { return NotBackground(p) && !Near(p, kWhite, 15); };
        const int bitmapInk = c.Count(-380, 120, 200, 30, NotBackground);
        const int bitmapSoft = c.Count(-380, 120, 200, 30, soft);
        c.Expect(bitmapInk > 0 && bitmapSoft == 0, "bitmap font label, hard edges",
                 std::to_string(bitmapSoft) + " of " + std::to_string(bitmapInk) + " ink pixels are blended");
        const int dynamicInk = c.Count(-140, 120, 200, 30, NotBackground);
        const int dynamicSoft = c.Count(-140, 120, 200, 30, soft);
        c.Expect(dynamicSoft * 4 > dynamicInk, "dynamic font label, soft edges",
                 std::to_string(dynamicSoft) + " of " + std::to_string(dynamicInk) + " ink pixels are blended");
    }
    text("markup, red part", 90, 120, 200, 30, [](Rgb p) { return p.r > 180 && p.g < 80 && p.b < 80; }, 20);
    text("markup, white part", 90, 120, 200, 30, Light, 20);
    text("shadow", 290, 120, 140, 30, [](Rgb p) { return p.r < 80 && p.g > 180 && p.b > 180; }, 20);
    text("outline", 290, 70, 140, 30, [](Rgb p) { return p.r > 180 && p.g < 80 && p.b > 180; }, 20);
    // Wrapped at 100: two lines, so the ink is taller than one line of the 20-pixel font.
    {
        int x0, x1, y0, y1;
        const int n = c.Count(-380, 10, 140, 120, Light, &x0, &x1, &y0, &y1);
        c.Expect(n > 0 && (y1 - y0) > 30 * c.scale && (x1 - x0) <= 104 * c.scale, "wrapped label",
                 "ink spans " + std::to_string(x1 - x0 + 1) + " x " + std::to_string(y1 - y0 + 1) + " pixels");
    }
    // Shrunk and clamped into 120 virtual pixels; resized out of its 20 to the text's width.
    {
        int x0, x1, y0, y1;
        c.Count(-200, 10, 160, 40, Light, &x0, &x1, &y0, &y1);
        c.Expect(x1 >= x0 && (x1 - x0) <= 122 * c.scale && (x1 - x0) > 60 * c.scale, "shrunk label",
                 "ink spans " + std::to_string(x1 - x0 + 1) + " pixels");
        c.Count(-40, 10, 160, 40, Light, &x0, &x1, &y0, &y1);
        c.Expect(x1 >= x0 && (x1 - x0) <= 122 * c.scale, "clamped label",
                 "ink spans " + std::to_string(x1 - x0 + 1) + " pixels");
        c.Count(120, 10, 160, 40, Light, &x0, &x1, &y0, &y1);
        c.Expect(x1 >= x0 && (x1 - x0) > 40 * c.scale, "resized label",
                 "ink spans " + std::to_string(x1 - x0 + 1) + " pixels");
    }

    // The scroll view at (250, -130) clips to 300 x 200 with soft edges 10 wide; its grid puts item i at
    // (-100 + 100 * (i % 3), 70 - 60 * (i / 3)) inside it, white and tinted items alternating.
    c.Colour("grid item 0", 250 - 100, -130 + 70, kButton);
    c.Colour("grid item 1", 250, -130 + 70, kButtonTinted);
    c.Colour("grid item 4", 250, -130 + 10, kButton);
    c.Colour("grid item 8, inside the clip", 250 + 100, -130 - 50, kButton);
    c.Colour("grid item 10, past the clip", 250, -130 - 125, kBackground);
    c.Colour("grid item 13, past the clip", 250, -130 - 170, kBackground);
    {
        // Inside the soft edge the item fades towards the background.
        const Rgb faded = At(image, c.Px(250 - 100), c.Py(-130 - 97));
        c.Expect(faded.r < kButton.r - 8 && faded.r > kBackground.r, "scroll view soft edge",
                 "red " + std::to_string(faded.r) + " between the background's and the item's");
    }

    // The progress bar at 0.6 and the slider at 0.3 with five steps (0.25), both 200 wide.
    c.Colour("progress bar, filled", -300 - 100 + 60, -250, kBarFront);
    c.Colour("progress bar, empty", -300 + 100 - 20, -250, kBarBack);
    c.Colour("slider, filled", -20 - 100 + 20, -250, kSliderFront);
    c.Colour("slider, empty", -20 + 100 - 20, -250, kBarBack);
    c.Colour("slider thumb", -20 - 100 + 50, -250, kBadge);

    if (c.failures > 0) {
        std::fprintf(stderr, "%d checks failed\n", c.failures);
        return 1;
    }
    std::printf("every widget is where the layout puts it\n");
    return 0;
}
