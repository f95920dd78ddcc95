// chase_frame_check FRAME.png REFERENCE.png [PERCENT]: exits 0 when a frame captured in a chase stage matches its
// reference picture: the same size, not one colour, and at most 2% (or PERCENT) of the pixels differing by more than 32
// in a channel (room for rasteriser rounding, none for a view that moved or a course that is not drawn). Prints the
// figures either way. Used by the chase flow test, which can only look at files.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/ios/PngFile.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: chase_frame_check FRAME.png REFERENCE.png [PERCENT]\n");
        return 2;
    }
    const double limit = argc == 4 ? std::atof(argv[3]) / 100.0 : 0.02;
    if (!(limit > 0 && limit < 1)) {
        std::fprintf(stderr, "%s: not a share of the pixels\n", argv[3]);
        return 2;
    }
    ios::PngImage frame, reference;
    if (!ios::ReadPngRGBA(argv[1], frame) || frame.width <= 0 || frame.height <= 0) {
        std::fprintf(stderr, "%s: not a readable PNG\n", argv[1]);
        return 2;
    }
    if (!ios::ReadPngRGBA(argv[2], reference) || reference.width <= 0 || reference.height <= 0) {
        std::fprintf(stderr, "%s: not a readable PNG\n", argv[2]);
        return 2;
    }
    if (frame.width != reference.width || frame.height != reference.height) {
        std::printf("%s: %d x %d, the reference is %d x %d\n", argv[1], frame.width, frame.height, reference.width,
                    reference.height);
        return 1;
    }
    const uint32_t first = frame.PixelAt(0, 0);
    long differing = 0, sameAsFirst = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const uint32_t a = frame.PixelAt(x, y), b = reference.PixelAt(x, y);
            sameAsFirst += a == first ? 1 : 0;
            int worst = 0;
            for (int shift = 8; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
            differing += worst > 32 ? 1 : 0;
        }
    }
    const long total = long(frame.width) * frame.height;
    const double share = double(differing) / double(total);
    std::printf("%s: %.3f%% of the pixels differ from %s\n", argv[1], share * 100.0, argv[2]);
    if (sameAsFirst == total) {
        std::printf("%s: the frame is one colour\n", argv[1]);
        return 1;
    }
    return share <= limit ? 0 : 1;
}
