#pragma once

// Audio clips of the content builder: a small synthesiser (voices of sine, square, saw, triangle, white or pink
// noise, each with an optional frequency sweep and gain, summed and shaped by one attack-decay-sustain-release
// envelope) whose samples libsndfile encodes as 16-bit PCM WAV or Ogg Vorbis; the clip's type follows the format.
//
//   {"audio": {"format": "ogg", "rate": 22050, "channels": 1, "ms": 400, "gain": 0.5, "seed": 7,
//              "voices": [{"wave": "saw", "hz": 220, "toHz": 440, "gain": 0.6}, {"wave": "pink", "gain": 0.2}],
//              "envelope": {"attack": 10, "decay": 50, "sustain": 0.7, "release": 100}}}
//
// Noise comes from a seeded generator of our own and Ogg pages get a fixed stream serial number, so the same
// description always gives the same bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/contentbuilder/AssetKindMaker.h"

struct SynthVoice {
    enum Wave { kSine, kSquare, kSaw, kTriangle, kWhite, kPink } wave = kSine;
    double hz = 440, toHz = 440, gain = 1;
};
struct SynthDescription {
    int rate = 22050, channels = 1, milliseconds = 500;
    double gain = 0.5;
    uint32_t seed = 1;
    double attackMs = 5, decayMs = 0, sustain = 1, releaseMs = 5;
    std::vector<SynthVoice> voices;
};

// Interleaved samples in -1..1 (every channel the same).
std::vector<float> SynthesizeSamples(const SynthDescription& desc);
// Encodes through libsndfile; false with the library's reason.
bool EncodeAudio(const std::vector<float>& samples, int rate, int channels, bool ogg, std::vector<uint8_t>& out,
                 std::string& error);
