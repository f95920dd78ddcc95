#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Sound data made in code for the audio tests: tones as float frames, and the same frames encoded as WAV, AIFF,
// Ogg Vorbis or MP3 (the last two written by libsndfile).
namespace soundfixtures {

// `frames` frames of a sine of `hz` at `amplitude`, `channels` wide (every channel alike).
std::vector<float> Sine(double hz, int rate, int frames, float amplitude = 0.5f, int channels = 1);
// 16-bit PCM WAV bytes of `samples` (interleaved).
std::vector<uint8_t> WavPcm16(const std::vector<float>& samples, int channels, int rate);
// 16-bit big-endian AIFF bytes.
std::vector<uint8_t> AiffPcm16(const std::vector<float>& samples, int channels, int rate);
enum class Codec { kOggVorbis, kMp3 };
// Encoded bytes through libsndfile; empty when the library cannot write the codec.
std::vector<uint8_t> Encode(Codec codec, const std::vector<float>& samples, int channels, int rate);
// Sum of squares of one channel of interleaved frames, from frame `begin` for `count` frames.
double Energy(const std::vector<float>& samples, int channels, int channel, size_t begin, size_t count);

} // namespace soundfixtures
