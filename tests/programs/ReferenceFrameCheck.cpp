// reference_frame_check FIRST.png SECOND.png: exits 0 when two frames of the reference world, captured at two
// different times of the rider's clip, show what its level holds. Used by the scripted player run, which can only
// look at files.
//   - the atlas sprite "badge" (magenta, a green frame) where the camera projects the "Badge" object;
//   - the pixel-font label (yellow) at the top left and the FreeType label (cyan) lower down, where their GUIText
//     positions put them, drawn as letters: ink in each label's box and more than half of the box bare (a glyph
//     sheet sampled as opaque fills every glyph's rectangle, about three quarters of the box), and upright (both
//     labels start with a "T", whose bar is the only ink in the box's leftmost column);
//   - the rider (any other colour than the background) around the middle, drawn differently at the two times: its
//     top edge (the head) moves as the jump clip lifts the hips.
// The expected places are computed from the level's own numbers (copied below from the reference world's
// content.json): the camera, the sprite's place and size, the labels' viewport positions.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/ios/PngFile.h"

namespace {

// The reference level: camera at (0, 1.2, -5) looking along +z, 60 degrees of vertical field of view; the badge's
// centre at (-2.6, 1.2, 0), 32 texels at 32 texels per unit; the background (0, 0, 0.25).
constexpr double kCameraDistance = 5.0, kFieldOfView = 60.0, kBadgeX = -2.6, kBadgeSize = 1.0;
constexpr uint32_t kBackground = 0x000040ffu;

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int count = 0;
    void Add(int x, int y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        ++count;
    }
};

int R(uint32_t p) { return int(p >> 24); }
int G(uint32_t p) { return int((p >> 16) & 0xff); }
int B(uint32_t p) { return int((p >> 8) & 0xff); }
bool Near(int v, int want) { return std::abs(v - want) <= 24; }
bool Magenta(uint32_t p) { return Near(R(p), 255) && Near(G(p), 0) && Near(B(p), 255); }
bool Green(uint32_t p) { return Near(R(p), 0) && Near(G(p), 255) && Near(B(p), 0); }
bool Yellow(uint32_t p) { return R(p) > 128 && G(p) > 128 && B(p) < 64 && std::abs(R(p) - G(p)) < 24; }
bool Cyan(uint32_t p) { return R(p) < 64 && G(p) > 128 && B(p) > 128 && std::abs(G(p) - B(p)) < 24; }

struct Frame {
    Box badge, frame, yellow, cyan, rider;
};

bool Read(const char* path, ios::PngImage& image, Frame& f) {
    if (!ios::ReadPngRGBA(path, image) || image.width <= 0 || image.height <= 0) {
        std::fprintf(stderr, "%s: not a readable PNG\n", path);
        return false;
    }
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.PixelAt(x, y);
            if (Magenta(p))
                f.badge.Add(x, y);
            else if (Green(p))
                f.frame.Add(x, y);
            else if (Yellow(p))
                f.yellow.Add(x, y);
            else if (Cyan(p))
                f.cyan.Add(x, y);
            else if (p != kBackground && x > image.width / 3 && x < image.width * 2 / 3)
                f.rider.Add(x, y);
        }
    return true;
}

// What a label's box holds: its colour's texels, the rest, and where the leftmost column's ink sits (0 the box's top
// row, 1 its bottom row; -1 when that column has none).
struct Letters {
    int ink = 0, gap = 0;
    double leftInkAt = -1;
};
Letters LettersIn(const ios::PngImage& image, const Box& b, bool (*colour)(uint32_t)) {
    Letters l;
    double rows = 0;
    int left = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            const bool inked = colour(image.PixelAt(x, y));
            (inked ? l.ink : l.gap) += 1;
            if (inked && x == b.x0)
                rows += y - b.y0, ++left;
        }
    if (left > 0 && b.y1 > b.y0)
        l.leftInkAt = rows / left / (b.y1 - b.y0);
    return l;
}

int failures = 0;
void Expect(bool ok, const std::string& what) {
    if (!ok) {
        std::printf("FAIL: %s\n", what.c_str());
        ++failures;
    }
}
std::string Text(const Box& b) {
    char text[96];
    std::snprintf(text, sizeof text, "%d px in (%d, %d)-(%d, %d)", b.count, b.x0, b.y0, b.x1, b.y1);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: reference_frame_check FIRST.png SECOND.png\n");
        return 2;
    }
    ios::PngImage images[2];
    Frame frames[2];
    for (int i = 0; i < 2; ++i)
        if (!Read(argv[1 + i], images[i], frames[i]))
            return 2;
    const int w = images[0].width, h = images[0].height;
    Expect(images[1].width == w && images[1].height == h, "both frames have one size");
    // Pixels per world unit at the sprite's depth, and where its centre lands.
    const double unit = h / (2.0 * kCameraDistance * std::tan(kFieldOfView * M_PI / 360.0));
    const double cx = w / 2.0 + kBadgeX * unit, cy = h / 2.0, half = kBadgeSize * unit / 2.0;
    for (int i = 0; i < 2; ++i) {
        const Frame& f = frames[i];
        std::printf("frame %d: badge %s, frame %s, yellow %s, cyan %s, rider %s\n", i + 1, Text(f.badge).c_str(),
                    Text(f.frame).c_str(), Text(f.yellow).c_str(), Text(f.cyan).c_str(), Text(f.rider).c_str());
        // The badge fills its projected square (a texel or two of rounding at the edges) and its frame rings it.
        Expect(std::abs(f.badge.x0 - (cx - half)) <= 6 && std::abs(f.badge.x1 - (cx + half)) <= 6 &&
                   std::abs(f.badge.y0 - (cy - half)) <= 6 && std::abs(f.badge.y1 - (cy + half)) <= 6,
               "the badge lies where the camera projects it");
        Expect(f.badge.count > 0.7 * (2 * half) * (2 * half), "the badge is filled");
        Expect(f.frame.count > 4 * half && f.frame.x0 < f.badge.x0 && f.frame.x1 > f.badge.x1,
               "the badge's green frame surrounds it");
        // Labels: the pixel font's at 95% of the height from the bottom, the FreeType one's at 20%.
        Expect(f.yellow.count > 40 && f.yellow.x0 >= int(0.05 * w) - 2 && f.yellow.x1 < w / 2 &&
                   f.yellow.y0 >= int(0.05 * h) - 2 && f.yellow.y1 < int(0.25 * h),
               "the pixel-font label is inked at the top left");
        Expect(f.cyan.count > 40 && f.cyan.x0 >= int(0.05 * w) - 2 && f.cyan.x1 < w / 2 &&
                   f.cyan.y0 >= int(0.8 * h) - 2,
               "the FreeType label is inked at the bottom left");
        const struct {
            const char* name;
            const Box& box;
            bool (*colour)(uint32_t);
        } labels[] = {{"pixel-font", f.yellow, Yellow}, {"FreeType", f.cyan, Cyan}};
        for (const auto& label : labels) {
            if (label.box.count == 0)
                continue; // reported above
            const Letters l = LettersIn(images[i], label.box, label.colour);
            const int area = l.ink + l.gap;
            std::printf("frame %d: %s label: %d inked, %d bare texels; leftmost ink at %.2f of the height\n", i + 1,
                        label.name, l.ink, l.gap, l.leftInkAt);
            Expect(l.ink > area / 8 && l.gap > area / 2,
                   std::string("the ") + label.name + " label shows letters, not a solid box");
            Expect(l.leftInkAt >= 0 && l.leftInkAt < 0.3,
                   std::string("the ") + label.name + " label's letters stand upright");
        }
        Expect(f.rider.count > 2000 && f.rider.y0 < h / 2 && f.rider.y1 > h / 2, "the rider stands in the middle");
    }
    int moved = 0;
    for (int y = 0; y < h; ++y)
        for (int x = w / 3; x < w * 2 / 3; ++x)
            moved += images[0].PixelAt(x, y) != images[1].PixelAt(x, y);
    std::printf("rider: %d px differ; top edge %d -> %d\n", moved, frames[0].rider.y0, frames[1].rider.y0);
    Expect(moved > 500, "the rider is drawn differently at the two times");
    // The head rides on the hips, which the clip moves by up to 0.6 units (about 66 pixels here) between samples.
    Expect(std::abs(frames[0].rider.y0 - frames[1].rider.y0) >= 20, "the rider's head moves with the clip");
    return failures == 0 ? 0 : 1;
}
