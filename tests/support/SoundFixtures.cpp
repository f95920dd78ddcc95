/*
 * Generates sine tones, turns float frames into sound file bytes in memory and measures the energy
 * of a channel. The WAV and AIFF writers lay out their headers by hand, in little-endian and
 * big-endian order, and share one conversion to 16-bit samples. The compressed formats go through
 * libsndfile, whose file callbacks work on a growing byte buffer instead of a disk file. Samples
 * are interleaved throughout, so a frame is one sample for each channel.
 */
#include "tests/support/SoundFixtures.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace soundfixtures {
namespace {

// Writes only the low `bytes` bytes, lowest first: 0x1234 in two bytes becomes 34 12. PutBE gives
// 12 34.
void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}
void PutBE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(uint8_t(value >> (8 * i)));
}
// The upper limit is one step below 1.0, because 1.0 * 32768 does not fit an int16_t. So 1.0 gives
// 32767, -1.0 gives -32768 and 0.5 gives 16384.
int16_t ToPcm16(float x) { return int16_t(std::lround(std::clamp(x, -1.0f, 32767.0f / 32768.0f) * 32768.0f)); }

struct MemoryFile {
    std::vector<uint8_t> bytes;
    sf_count_t position = 0;
};

} // namespace

std::vector<float> Sine(double hz, int rate, int frames, float amplitude, int channels) {
    std::vector<float> out(size_t(frames) * channels);
    // The phase comes from the frame number rather than a running sum, so rounding errors do not
    // build up. At 1000 Hz and a rate of 48000, frame 12 is a quarter period and holds the peak.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out[size_t(i) * channels + c] = float(amplitude * std::sin(2.0 * 3.14159265358979 * hz * i / rate));
    return out;
}

std::vector<uint8_t> WavPcm16(const std::vector<float>& samples, int channels, int rate) {
    std::vector<uint8_t> out;
    uint32_t data = uint32_t(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36. A hundred mono samples give 200 data bytes, a size of
    // 236 and 244 bytes in all.
    PutLE(out, 36 + data, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, uint32_t(channels), 2);
    PutLE(out, uint32_t(rate), 4);
    PutLE(out, uint32_t(rate * channels * 2), 4);
    PutLE(out, uint32_t(channels * 2), 2);
    PutLE(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLE(out, data, 4);
    for (float x : samples)
        PutLE(out, uint16_t(ToPcm16(x)), 2);
    return out;
}

std::vector<uint8_t> AiffPcm16(const std::vector<float>& samples, int channels, int rate) {
    std::vector<uint8_t> out;
    uint32_t data = uint32_t(samples.size() * 2);
    out.insert(out.end(), {'F', 'O', 'R', 'M'});
    // The size covers "AIFF" (4), the COMM chunk (8 + 18), and the SSND chunk's header with its
    // two zero fields (8 + 8), then the samples. Two bytes per sample keep the data length even,
    // so no padding byte is needed.
    PutBE(out, 4 + 26 + 16 + data, 4);
    out.insert(out.end(), {'A', 'I', 'F', 'F', 'C', 'O', 'M', 'M'});
    PutBE(out, 18, 4);
    PutBE(out, uint32_t(channels), 2);
    PutBE(out, uint32_t(samples.size() / size_t(channels)), 4);
    PutBE(out, 16, 2);
    // The rate as an 80-bit extended float.
    int exponent = 0;
    uint64_t mantissa = uint64_t(rate);
    // Shifts the rate until its highest set bit reaches bit 63; the rate must not be zero, or no
    // bit ever gets there. For 44100 that takes 48 shifts, so the exponent is 16383 + 63 - 48 =
    // 16398 and the mantissa starts with the bytes AC 44.
    while (!(mantissa & (uint64_t(1) << 63))) {
        mantissa <<= 1;
        ++exponent;
    }
    PutBE(out, uint32_t(16383 + 63 - exponent), 2);
    PutBE(out, uint32_t(mantissa >> 32), 4);
    PutBE(out, uint32_t(mantissa), 4);
    out.insert(out.end(), {'S', 'S', 'N', 'D'});
    PutBE(out, 8 + data, 4);
    PutBE(out, 0, 4);
    PutBE(out, 0, 4);
    for (float x : samples)
        PutBE(out, uint16_t(ToPcm16(x)), 2);
    return out;
}

// `file` stands in for the output file and is handed to each callback as `user`, so it must
// outlive the sf_close call.
std::vector<uint8_t> Encode(Codec codec, const std::vector<float>& samples, int channels, int rate) {
    MemoryFile file;
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* user) -> sf_count_t { return sf_count_t(static_cast<MemoryFile*>(user)->bytes.size()); };
    io.seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t {
        auto* f = static_cast<MemoryFile*>(user);
        sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->position : sf_count_t(f->bytes.size());
        f->position = std::max<sf_count_t>(0, base + offset);
        return f->position;
    };
    io.read = [](void* ptr, sf_count_t count, void* user) -> sf_count_t {
        auto* f = static_cast<MemoryFile*>(user);
        sf_count_t n = std::max<sf_count_t>(0, std::min<sf_count_t>(count, sf_count_t(f->bytes.size()) - f->position));
        std::memcpy(ptr, f->bytes.data() + f->position, size_t(n));
        f->position += n;
        return n;
    };
    io.write = [](const void* ptr, sf_count_t count, void* user) -> sf_count_t {
        auto* f = static_cast<MemoryFile*>(user);
        // The buffer grows only when the write runs past its end. After a seek back, existing
        // bytes are overwritten in place: 4 bytes written at position 10 of a 100-byte buffer
        // leave its size at 100.
        if (f->bytes.size() < size_t(f->position + count))
            f->bytes.resize(size_t(f->position + count));
        std::memcpy(f->bytes.data() + f->position, ptr, size_t(count));
        f->position += count;
        return count;
    };
    io.tell = [](void* user) -> sf_count_t { return static_cast<MemoryFile*>(user)->position; };
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = codec == Codec::kOggVorbis ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS)
                                             : (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sf)
        return {};
    // The count is in frames, not samples: 2000 stereo samples are 1000 frames.
    sf_writef_float(sf, samples.data(), sf_count_t(samples.size() / size_t(channels)));
    // Closing writes out what the encoder still holds, so the bytes are complete only after this.
    sf_close(sf);
    return file.bytes;
}

double Energy(const std::vector<float>& samples, int channels, int channel, size_t begin, size_t count) {
    double sum = 0.0;
    // The range is cut at the end of the buffer, so a `begin` past the end gives 0. Whole periods
    // of a sine of amplitude 0.5 give about 0.125 per frame.
    for (size_t i = begin; i < begin + count && (i * channels + channel) < samples.size(); ++i) {
        double x = samples[i * channels + channel];
        sum += x * x;
    }
    return sum;
}

} // namespace soundfixtures
