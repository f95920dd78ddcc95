// title_frame_check FRAME.png: exits 0 when a frame captured on the title screen shows the title's UI where the kit's
// layout puts it: the sliced frame (its edge and fill), the badge sprite above the centre and the "tap to start"
// label's ink below it, over the camera's background, and nothing drawn outside the frame. Used by the run
// command's test, which can only look at files.
//
// The places are the "QRT_Title" level's numbers in content/content.json (change both together), in the root's
// virtual pixels from the screen's centre, y up: a 960 x 640 design, so the root shows max(640, 960 * h / w) virtual
// pixels over the screen's height. Colours are the generated atlas's (point-filtered) and the label's colour.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/ios/PngFile.h"

namespace {

struct Rgb {
    int r, g, b;
};
constexpr Rgb kBackground{0x10, 0x18, 0x28};
constexpr Rgb kFrameEdge{0xe0, 0xc0, 0x60};
constexpr Rgb kFrameFill{0x20, 0x30, 0x48};
constexpr Rgb kBadge{0xe0, 0x40, 0x40};
constexpr Rgb kWhite{0xff, 0xff, 0xff};
constexpr Rgb kLabel{0xff, 0xe0, 0x80};

bool Near(Rgb a, Rgb b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

struct Checker {
    const ios::PngImage& image;
    double scale; // screen pixels per virtual pixel
    int failures = 0;

    Rgb At(int x, int y) const {
        const uint32_t p = image.PixelAt(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
        return {int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff)};
    }
    int Px(double vx) const { return int(std::floor(image.width / 2.0 + vx * scale)); }
    int Py(double vy) const { return int(std::floor(image.height / 2.0 - vy * scale)); }

    void Expect(const char* what, double vx, double vy, Rgb want) {
        const Rgb got = At(Px(vx), Py(vy));
        if (Near(got, want))
            return;
        std::printf("%s at (%d, %d): got #%02x%02x%02x, want #%02x%02x%02x\n", what, Px(vx), Py(vy), got.r, got.g,
                    got.b, want.r, want.g, want.b);
        ++failures;
    }
    // Pixels near `want` inside the virtual box centred on (cx, cy).
    int Count(double cx, double cy, double w, double h, Rgb want) const {
        int n = 0;
        for (int y = Py(cy + h / 2); y < Py(cy - h / 2); ++y)
            for (int x = Px(cx - w / 2); x < Px(cx + w / 2); ++x)
                n += Near(At(x, y), want, 40);
        return n;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: title_frame_check FRAME.png\n");
        return 2;
    }
    ios::PngImage image;
    if (!ios::ReadPngRGBA(argv[1], image) || image.width <= 0 || image.height <= 0) {
        std::fprintf(stderr, "%s: not a readable PNG\n", argv[1]);
        return 2;
    }
    const double activeHeight = std::max(640.0, 960.0 * image.height / image.width);
    Checker c{image, image.height / activeHeight};

    // Not one colour: the first pixel's colour must not fill the frame.
    const uint32_t first = image.PixelAt(0, 0);
    bool oneColour = true;
    for (int y = 0; y < image.height && oneColour; ++y)
        for (int x = 0; x < image.width && oneColour; ++x)
            oneColour = image.PixelAt(x, y) == first;
    if (oneColour) {
        std::printf("%s: the frame is one colour\n", argv[1]);
        return 1;
    }

    c.Expect("background", -450, 300, kBackground);
    c.Expect("background", 450, -300, kBackground);
    // The sliced frame: 640 x 400 around the centre, a bordered edge and its fill.
    c.Expect("frame edge (left)", -319, 0, kFrameEdge);
    c.Expect("frame edge (top)", 0, 199, kFrameEdge);
    c.Expect("frame fill", -280, 150, kFrameFill);
    c.Expect("frame fill", 280, -180, kFrameFill);
    // The badge: 128 x 128 at (0, 60), red with a white border.
    c.Expect("badge", 0, 60, kBadge);
    c.Expect("badge", -40, 90, kBadge);
    c.Expect("badge border", -62, 60, kWhite);
    c.Expect("beside the badge", -90, 60, kFrameFill);
    // The label at (0, -120), 480 x 48: ink in its colour inside its box, none in the frame's fill above it.
    const int ink = c.Count(0, -120, 480, 48, kLabel);
    const int stray = c.Count(0, -40, 480, 48, kLabel);
    if (ink < 200 || stray != 0) {
        std::printf("label ink %d pixels in its box (want at least 200), %d above it (want 0)\n", ink, stray);
        ++c.failures;
    }
    std::printf("%s: %dx%d, label ink %d px: %s\n", argv[1], image.width, image.height, ink,
                c.failures == 0 ? "the title is shown" : "the title is not shown");
    return c.failures == 0 ? 0 : 1;
}
