// wav_tone_check FILE.wav HZ: exits 0 when the tone HZ is heard somewhere in a 32-bit float WAV file (the player's
// offline mix, --audio-wav): a window of 2048 frames (channels summed, Hann-weighted) whose power at HZ is more than
// 20 times the power 60 Hz to either side and at least 2% of the window's. Prints the windows' times either way.
// Used by the chase flow test, which can only look at files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= uint32_t(b[at + size_t(i)]) << (8 * i);
    return v;
}

// The power of the frequency `hz` in `x` (Goertzel).
double Power(const std::vector<double>& x, double hz, double rate) {
    const double w = 2.0 * M_PI * hz / rate, c = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (double v : x) {
        const double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wav_tone_check FILE.wav HZ\n");
        return 2;
    }
    const double hz = std::atof(argv[2]);
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0 ||
        !(hz > 0)) {
        std::fprintf(stderr, "%s: not a WAV file (or no frequency)\n", argv[1]);
        return 2;
    }
    uint32_t channels = 0, rate = 0, format = 0, bits = 0;
    size_t data = 0, dataSize = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Le(b, at + 4, 4);
        if (size > b.size() - at - 8)
            break;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            format = Le(b, at + 8, 2);
            channels = Le(b, at + 10, 2);
            rate = Le(b, at + 12, 4);
            bits = Le(b, at + 22, 2);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            data = at + 8;
            dataSize = size;
        }
        at += 8 + size + (size & 1);
    }
    if (format != 3 || bits != 32 || channels == 0 || rate == 0 || data == 0) {
        std::fprintf(stderr, "%s: not a 32-bit float WAV file\n", argv[1]);
        return 2;
    }
    const size_t frames = dataSize / (4 * channels);
    constexpr size_t kWindow = 2048;
    std::vector<double> x(kWindow);
    int heard = 0;
    double first = -1;
    for (size_t start = 0; start + kWindow <= frames; start += kWindow / 2) {
        double energy = 0;
        for (size_t i = 0; i < kWindow; ++i) {
            double sum = 0;
            for (uint32_t c = 0; c < channels; ++c) {
                float f;
                std::memcpy(&f, b.data() + data + ((start + i) * channels + c) * 4, 4);
                sum += std::isfinite(f) ? f : 0.0;
            }
            const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(kWindow - 1));
            x[i] = sum * hann;
            energy += x[i] * x[i];
        }
        if (energy < 1e-9)
            continue;
        const double at = Power(x, hz, rate), below = Power(x, hz - 60, rate), above = Power(x, hz + 60, rate);
        // Parseval: a pure tone's Goertzel power is about N/2 times its share of the energy.
        if (at > 20 * std::max(below, above) && at > 0.02 * energy * double(kWindow) / 2) {
            ++heard;
            if (first < 0)
                first = double(start) / rate;
        }
    }
    std::printf("%s: %.0f Hz heard in %d windows of %zu frames (%.1f s mixed), first at %.2f s\n", argv[1], hz, heard,
                kWindow, double(frames) / rate, first);
    return heard > 0 ? 0 : 1;
}
