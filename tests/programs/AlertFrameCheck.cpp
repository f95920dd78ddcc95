// alert_frame_check FRAME.png [absent]: exits 0 when the captured frame shows the platform's alert overlay (its box
// fill, frame and button colours over a share of the frame that no game screen reaches by chance), or, with
// "absent", when it does not. Used by the scripted player runs, which can only look at files.

#include <cstdio>
#include <cstring>

#include "platform/ios/AlertOverlay.h"
#include "platform/ios/PngFile.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "absent") != 0)) {
        std::fprintf(stderr, "usage: alert_frame_check FRAME.png [absent]\n");
        return 2;
    }
    ios::PngImage image;
    if (!ios::ReadPngRGBA(argv[1], image) || image.width <= 0 || image.height <= 0) {
        std::fprintf(stderr, "%s: not a readable PNG\n", argv[1]);
        return 2;
    }
    size_t fill = 0, border = 0, button = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.PixelAt(x, y);
            fill += p == ios::kAlertFillColor;
            border += p == ios::kAlertBorderColor;
            button += p == ios::kAlertButtonColor;
        }
    }
    const double pixels = double(image.width) * double(image.height);
    const bool shown = fill / pixels > 0.05 && button / pixels > 0.005 && border > 0;
    std::printf("%s: %dx%d, alert fill %.1f%%, button %.1f%%, frame %zu px: alert %s\n", argv[1], image.width,
                image.height, 100.0 * fill / pixels, 100.0 * button / pixels, border, shown ? "shown" : "not shown");
    const bool wantAbsent = argc == 3;
    return shown != wantAbsent ? 0 : 1;
}
