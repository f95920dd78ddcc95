#pragma once

// Reading a captured UI frame in the root's virtual pixels, for the frame-check programs (title_frame_check,
// ui_frame_check): virtual (x, y) is the screen's centre + (x, -y) times `scale` screen pixels; colours are compared
// within a tolerance and failures counted with what was seen.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/ios/PngFile.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const ios::PngImage& image, int x, int y) {
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    const uint32_t p = image.PixelAt(x, y);
    return {int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff)};
}

bool Near(Rgb a, Rgb b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

struct Checker {
    const ios::PngImage& image;
    double scale;   // screen pixels per virtual pixel
    double halfW;   // half the screen width, in virtual pixels
    int failures = 0;

    int Px(double vx) const { return int(std::floor(image.width / 2.0 + vx * scale)); }
    int Py(double vy) const { return int(std::floor(image.height / 2.0 - vy * scale)); }

    void Colour(const char* what, double vx, double vy, Rgb want) {
        const Rgb got = At(image, Px(vx), Py(vy));
        if (!Near(got, want)) {
            std::fprintf(stderr, "%s: at virtual (%g, %g), pixel (%d, %d): got #%02x%02x%02x, want #%02x%02x%02x\n",
                         what, vx, vy, Px(vx), Py(vy), got.r, got.g, got.b, want.r, want.g, want.b);
            ++failures;
        }
    }

    // Counts the pixels of the virtual box (centre, size) for which `is` holds.
    int Count(double cx, double cy, double w, double h, const std::function<bool(Rgb)>& is,
              int* left = nullptr, int* right = nullptr, int* top = nullptr, int* bottom = nullptr) const {
        int n = 0, x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
        for (int y = Py(cy + h / 2); y < Py(cy - h / 2); ++y)
            for (int x = Px(cx - w / 2); x < Px(cx + w / 2); ++x)
                if (is(At(image, x, y))) {
                    ++n;
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        if (left)
            *left = x0, *right = x1, *top = y0, *bottom = y1;
        return n;
    }
    double Area(double w, double h) const { return w * h * scale * scale; }

    void Expect(bool ok, const char* what, const std::string& detail) {
        if (!ok) {
            std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
            ++failures;
        }
    }
};

} // namespace
