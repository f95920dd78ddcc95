// title_frame_check FRAME.png: exits 0 when a frame captured on the title screen shows the title's UI where the kit's
// layout puts it: the sliced frame (its edge and fill), the logo above the centre (the wheel and the name in gold on
// its own fill) and the "tap to start" label's ink below it, over the camera's background, and nothing drawn outside
// the frame. Used by the run command's test, which can only look at files.
//
// The places are the "QRT_Title" level's numbers in content/content.json (change both together), in the root's
// virtual pixels from the screen's centre, y up: a 960 x 640 design, so the root shows max(640, 960 * h / w) virtual
// pixels over the screen's height. Colours are the generated atlas's (point-filtered) and the label's colour.

#include "tests/programs/UIFrameChecker.h"

namespace {

constexpr Rgb kBackground{0x10, 0x18, 0x28};
constexpr Rgb kFrameEdge{0xe0, 0xc0, 0x60};
constexpr Rgb kFrameFill{0x20, 0x30, 0x48};
constexpr Rgb kLogoFill{0x1c, 0x28, 0x40};
constexpr Rgb kLabel{0xff, 0xe0, 0x80};

bool LabelInk(Rgb p) {
    return Near(p, kLabel, 40);
}

bool LogoInk(Rgb p) {
    return Near(p, kFrameEdge, 40);
}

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
    const double scale = image.height / activeHeight;
    Checker c{image, scale, image.width / 2.0 / scale};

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

    c.Colour("background", -450, 300, kBackground);
    c.Colour("background", 450, -300, kBackground);
    // The sliced frame: 640 x 400 around the centre, a bordered edge and its fill.
    c.Colour("frame edge (left)", -319, 0, kFrameEdge);
    c.Colour("frame edge (top)", 0, 199, kFrameEdge);
    c.Colour("frame fill", -280, 150, kFrameFill);
    c.Colour("frame fill", 280, -180, kFrameFill);
    // The logo: 128 x 128 at (0, 60), its fill inside a gold border, the wheel and the name drawn in gold.
    c.Colour("logo fill", -54, 116, kLogoFill);
    c.Colour("logo border", -62, 60, kFrameEdge);
    c.Colour("beside the logo", -90, 60, kFrameFill);
    const int logoInk = c.Count(0, 60, 112, 112, LogoInk);
    if (logoInk < 1500) {
        std::printf("logo ink %d pixels inside its border (want at least 1500)\n", logoInk);
        ++c.failures;
    }
    // The label at (0, -120), 480 x 48: ink in its colour inside its box, none in the frame's fill above it.
    const int ink = c.Count(0, -120, 480, 48, LabelInk);
    const int stray = c.Count(0, -40, 480, 48, LabelInk);
    if (ink < 200 || stray != 0) {
        std::printf("label ink %d pixels in its box (want at least 200), %d above it (want 0)\n", ink, stray);
        ++c.failures;
    }
    std::printf("%s: %dx%d, logo ink %d px, label ink %d px: %s\n", argv[1], image.width, image.height, logoInk, ink,
                c.failures == 0 ? "the title is shown" : "the title is not shown");
    return c.failures == 0 ? 0 : 1;
}
