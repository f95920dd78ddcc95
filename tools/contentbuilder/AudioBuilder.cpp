/*
 * Turns a JSON description of voices and an envelope into an audio clip that holds encoded WAV or
 * Ogg bytes. MakeAudioAsset drives the stages: ReadSynth checks the description, SynthesizeSamples
 * renders it to interleaved floats, and EncodeAudio passes those through libsndfile into a
 * MemoryFile. SynthesizeSamples checks no ranges itself and relies on the limits ReadSynth
 * enforces. The clip object is made last, once the bytes exist, so a bad description or a failed
 * encode ends before it.
 */
#include "tools/contentbuilder/AudioBuilder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "platform/ios/JsonValue.h"

using ios::JsonValue;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Limits the clip length and the envelope times alike. At 48000 Hz in stereo this is 5,760,000
// frames, or 11,520,000 floats before encoding. The error text in ReadSynth repeats the number.
constexpr int kMaxMilliseconds = 120000;

// The encoder writes into memory through libsndfile's virtual I/O.
struct MemoryFile {
    std::vector<uint8_t> bytes;
    // May lie beyond the end of `bytes` after a seek; MemRead then gives 0 bytes, and MemWrite
    // fills the gap with zeros as it grows the vector.
    sf_count_t position = 0;
};
sf_count_t MemLength(void* user) {
    return sf_count_t(static_cast<MemoryFile*>(user)->bytes.size());
}
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->position : sf_count_t(f->bytes.size());
    // A target before the start is refused and leaves the position where it was.
    if (base + offset < 0)
        return -1;
    f->position = base + offset;
    return f->position;
}
sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t left = std::max<sf_count_t>(0, sf_count_t(f->bytes.size()) - f->position);
    const sf_count_t n = std::min(count, left);
    if (n > 0)
        std::memcpy(ptr, f->bytes.data() + f->position, size_t(n));
    f->position += n;
    return n;
}
sf_count_t MemWrite(const void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    // The vector grows only when the write ends past it, so an encoder can go back and rewrite a
    // header. With 100 bytes stored, 20 bytes at position 90 grow it to 110, while 44 bytes at 0
    // leave it at 100.
    if (size_t(f->position) + size_t(count) > f->bytes.size())
        f->bytes.resize(size_t(f->position) + size_t(count));
    std::memcpy(f->bytes.data() + f->position, ptr, size_t(count));
    f->position += count;
    return count;
}
sf_count_t MemTell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

// The checksum of an Ogg page: highest bit first, starting from 0, with no final inversion. The
// common zlib CRC-32 reflects its bits and gives other values, so it cannot stand in here.
uint32_t OggCrc(const uint8_t* data, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= uint32_t(data[i]) << 24;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// The encoder picks a random stream serial number; every page gets a fixed one (and its checksum again).
bool FixOggSerial(std::vector<uint8_t>& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
        // A page header has 27 fixed bytes before its segment table. The length is tested first so
        // that the comparison stays inside the vector.
        if (bytes.size() - at < 27 || std::memcmp(&bytes[at], "OggS", 4) != 0)
            return false;
        const size_t segments = bytes[at + 26];
        if (bytes.size() - at < 27 + segments)
            return false;
        // The segment table holds one length byte per segment, and the body is their sum. Two
        // segments of 255 and 10 give a body of 265 and a page of 27 + 2 + 265 = 294 bytes.
        size_t body = 0;
        for (size_t s = 0; s < segments; ++s)
            body += bytes[at + 27 + s];
        const size_t page = 27 + segments + body;
        if (bytes.size() - at < page)
            return false;
        // Pages of one logical stream are tied together by their serial, so each page must get the
        // same four bytes.
        const uint8_t serial[4] = {0x61, 0x76, 0x72, 0x54};
        std::memcpy(&bytes[at + 14], serial, 4);
        // The checksum covers the whole page with its own field set to zero, so the field is
        // cleared after the serial changes and before the sum is taken. It is then stored low byte
        // first.
        std::memset(&bytes[at + 22], 0, 4);
        const uint32_t crc = OggCrc(&bytes[at], page);
        for (int i = 0; i < 4; ++i)
            bytes[at + 22 + size_t(i)] = uint8_t(crc >> (8 * i));
        at += page;
    }
    return true;
}

// A missing key counts as success and leaves `out` alone, so callers put the default there first.
// The range test is negated as a whole so that NaN fails it too.
bool Number(const JsonValue& o, const char* key, double lo, double hi, double& out) {
    const JsonValue* v = o.Find(key);
    if (v == nullptr)
        return true;
    if (v->type != JsonValue::Type::kNumber || !(v->number >= lo && v->number <= hi))
        return false;
    out = v->number;
    return true;
}

bool ReadSynth(const JsonValue& value, SynthDescription& d, std::string& error) {
    // Whole numbers are read as doubles, range-checked, cast, and compared with what was read. An
    // "ms" of 250.5 passes the range, becomes 250 and is refused by the comparison.
    double rate = d.rate, channels = d.channels, ms = d.milliseconds, seed = d.seed;
    bool ok = value.type == JsonValue::Type::kObject && Number(value, "rate", 8000, 48000, rate) &&
              Number(value, "channels", 1, 2, channels) && Number(value, "ms", 1, kMaxMilliseconds, ms) &&
              Number(value, "gain", 0, 1, d.gain) && Number(value, "seed", 0, 4294967295.0, seed);
    if (!ok) {
        error = "an audio clip gives \"rate\" 8000 to 48000, \"channels\" 1 or 2, \"ms\" 1 to 120000, \"gain\" 0 to 1";
        return false;
    }
    d.rate = int(rate);
    d.channels = int(channels);
    d.milliseconds = int(ms);
    d.seed = uint32_t(seed);
    if (d.rate != rate || d.channels != channels || d.milliseconds != ms || d.seed != seed) {
        error = "\"rate\", \"channels\", \"ms\" and \"seed\" are whole numbers";
        return false;
    }
    if (const JsonValue* env = value.Find("envelope")) {
        if (env->type != JsonValue::Type::kObject || !Number(*env, "attack", 0, kMaxMilliseconds, d.attackMs) ||
            !Number(*env, "decay", 0, kMaxMilliseconds, d.decayMs) || !Number(*env, "sustain", 0, 1, d.sustain) ||
            !Number(*env, "release", 0, kMaxMilliseconds, d.releaseMs)) {
            error = "the \"envelope\" gives \"attack\", \"decay\", \"release\" in ms and \"sustain\" 0 to 1";
            return false;
        }
    }
    const JsonValue* voices = value.Find("voices");
    if (!voices || voices->type != JsonValue::Type::kArray || voices->array.empty() || voices->array.size() > 16) {
        error = "an audio clip has 1 to 16 \"voices\"";
        return false;
    }
    static const std::pair<const char*, SynthVoice::Wave> kWaves[] = {
        {"sine", SynthVoice::kSine},         {"square", SynthVoice::kSquare}, {"saw", SynthVoice::kSaw},
        {"triangle", SynthVoice::kTriangle}, {"white", SynthVoice::kWhite},   {"pink", SynthVoice::kPink}};
    for (const JsonValue& v : voices->array) {
        SynthVoice voice;
        // A voice that is not an object gets no wave, so `known` stays false and the test below
        // stops before it looks up "hz".
        const JsonValue* wave = v.type == JsonValue::Type::kObject ? v.Find("wave") : nullptr;
        bool known = false;
        for (const auto& [name, w] : kWaves)
            if (wave && wave->type == JsonValue::Type::kString && wave->string == name) {
                voice.wave = w;
                known = true;
            }
        const double nyquist = d.rate / 2.0;
        if (!known || !Number(v, "hz", 1, nyquist, voice.hz)) {
            error = "a voice has a \"wave\" (sine, square, saw, triangle, white, pink) and \"hz\" up to half the rate";
            return false;
        }
        // Must come before "toHz" is read: without that key the voice then holds its pitch instead
        // of sweeping to the default 440.
        voice.toHz = voice.hz;
        if (!Number(v, "toHz", 1, nyquist, voice.toHz) || !Number(v, "gain", 0, 1, voice.gain)) {
            error = "a voice's \"toHz\" lies up to half the rate and its \"gain\" between 0 and 1";
            return false;
        }
        d.voices.push_back(voice);
    }
    return true;
}

} // namespace

std::vector<float> SynthesizeSamples(const SynthDescription& d) {
    // The product needs 64 bits: 48000 * 120000 is 5,760,000,000. A clip of 400 ms at 22050 Hz has
    // 8820 frames.
    const int64_t frames = int64_t(d.rate) * d.milliseconds / 1000;
    std::vector<float> out(size_t(frames) * size_t(d.channels), 0.0f);
    // The xorshift generator below never leaves a state of 0, so seed 0 is replaced. All voices
    // draw from this one state, so adding or moving a noise voice changes the noise of those after
    // it.
    uint32_t state = d.seed ? d.seed : 0x9e3779b9u;
    auto noise = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483647.5 - 1.0;
    };
    // Envelope times in samples, kept fractional: 5 ms at 22050 Hz is 110.25.
    const double attack = d.attackMs * d.rate / 1000, decay = d.decayMs * d.rate / 1000,
                 release = d.releaseMs * d.rate / 1000;
    for (const SynthVoice& v : d.voices) {
        double phase = 0;
        // Pink noise: the sum of eight white rows, row k renewed every 2^k samples.
        double rows[8] = {}, rowSum = 0;
        for (int64_t i = 0; i < frames; ++i) {
            // Runs from 0 to 1 inclusive, so the last frame reaches `toHz`; a clip of one frame
            // avoids a division by zero.
            const double t = frames > 1 ? double(i) / double(frames - 1) : 0;
            const double hz = v.hz + (v.toHz - v.hz) * t;
            double s = 0;
            switch (v.wave) {
            case SynthVoice::kSine:
                s = std::sin(2 * kPi * phase);
                break;
            case SynthVoice::kSquare:
                s = phase < 0.5 ? 1 : -1;
                break;
            case SynthVoice::kSaw:
                s = 2 * phase - 1;
                break;
            case SynthVoice::kTriangle:
                // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back.
                s = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
                break;
            case SynthVoice::kWhite:
                s = noise();
                break;
            case SynthVoice::kPink:
                // Row k is renewed when the low k bits of i are zero: all eight at i = 0, rows 0
                // to 2 at i = 4, row 0 alone at i = 5. Dividing the sum by 8 keeps it within
                // -1..1.
                for (int k = 0; k < 8; ++k)
                    if ((i & ((int64_t(1) << k) - 1)) == 0) {
                        rowSum -= rows[k];
                        rows[k] = noise();
                        rowSum += rows[k];
                    }
                s = rowSum / 8;
                break;
            }
            // The phase is accumulated rather than computed from i, so a sweep has no jumps.
            // Keeping just the fraction holds it in the 0..1 range that the wave formulas expect.
            phase += hz / d.rate;
            phase -= std::floor(phase);
            for (int c = 0; c < d.channels; ++c)
                out[size_t(i) * size_t(d.channels) + size_t(c)] += float(s * v.gain);
        }
    }
    for (int64_t i = 0; i < frames; ++i) {
        double env = 1;
        // A zero attack or decay never enters its branch, so neither divides by zero. With a
        // sustain of 0.7, the middle of the decay gives 0.85.
        if (i < attack)
            env = double(i) / attack;
        else if (i < attack + decay)
            env = 1 - (1 - d.sustain) * (double(i) - attack) / decay;
        else
            env = d.sustain;
        // The release is counted back from the clip's end and multiplies whatever stage is
        // running, so it also works when it overlaps the attack or decay.
        const double left = double(frames - i);
        if (left < release)
            env *= left / release;
        for (int c = 0; c < d.channels; ++c) {
            float& s = out[size_t(i) * size_t(d.channels) + size_t(c)];
            // Clamped after summing, since two voices at gain 1 can reach 2 together.
            s = float(std::clamp(double(s) * env * d.gain, -1.0, 1.0));
        }
    }
    return out;
}

bool EncodeAudio(const std::vector<float>& samples, int rate, int channels, bool ogg, std::vector<uint8_t>& out,
                 std::string& error) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SF_VIRTUAL_IO io{&MemLength, &MemSeek, &MemRead, &MemWrite, &MemTell};
    MemoryFile file;
    // The library calls back into `file` until sf_close, so it must stay alive and in place until
    // then.
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (sf == nullptr) {
        error = std::string("the encoder refused the clip: ") + sf_strerror(nullptr);
        return false;
    }
    if (ogg) {
        // Has to be set before the first samples are written.
        double quality = 0.4;
        sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    const sf_count_t frames = sf_count_t(samples.size() / size_t(channels));
    // The result is kept rather than returned at once, because the handle must be closed on
    // failure too, and its error text can be read only before that.
    const bool written = sf_writef_float(sf, samples.data(), frames) == frames;
    if (!written)
        error = std::string("the encoder failed: ") + sf_strerror(sf);
    // Closing writes what the encoder still holds, so `file.bytes` is complete only afterwards. An
    // earlier write error keeps its own message.
    if (sf_close(sf) != 0 && written) {
        error = "the encoder could not finish the clip";
        return false;
    }
    if (!written)
        return false;
    if (ogg && !FixOggSerial(file.bytes)) {
        error = "the encoder wrote Ogg pages this builder cannot read";
        return false;
    }
    out = std::move(file.bytes);
    return true;
}

Object* MakeAudioAsset(AssetMakeContext& ctx, const JsonValue& value, const std::string& path, std::vector<Object*>&) {
    SynthDescription d;
    std::string why;
    if (!ReadSynth(value, d, why)) {
        ctx.Fail(path + ": " + why);
        return nullptr;
    }
    bool ogg = false;
    if (const JsonValue* f = value.Find("format")) {
        if (f->type != JsonValue::Type::kString || (f->string != "wav" && f->string != "ogg")) {
            ctx.Fail(path + ": \"format\" is \"wav\" or \"ogg\"");
            return nullptr;
        }
        ogg = f->string == "ogg";
    }
    std::vector<uint8_t> bytes;
    if (!EncodeAudio(SynthesizeSamples(d), d.rate, d.channels, ogg, bytes, why)) {
        ctx.Fail(path + ": " + why);
        return nullptr;
    }
    AudioClip* clip = ctx.Make<AudioClip>(AssetNameOf(path));
    if (clip == nullptr) {
        ctx.Fail(path + ": the audio clip class is not registered");
        return nullptr;
    }
    clip->m_AudioData = std::move(bytes);
    // Must name the same format that `ogg` selected for the encoder above.
    clip->m_Type = ogg ? sound::kSoundTypeOggVorbis : sound::kSoundTypeWav;
    if (const JsonValue* three = value.Find("3d"); three && three->type == JsonValue::Type::kBool)
        clip->m_3D = three->boolean;
    return clip;
}
