#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/SoundKit.h"

namespace sound {

// What a decoder found in its data.
struct DecodedFormat {
    int type = kSoundTypeUnknown;
    int format = kFormatNone;
    int channels = 0;
    int bits = 0;
    int sampleRate = 0;
    int64_t frames = 0; // -1 when unknown
};

// Turns encoded bytes into interleaved float frames. WAV, AIFF and raw PCM are read here; Ogg Vorbis and MP3 go
// through libsndfile's virtual I/O over the same bytes. A decoder owns its bytes.
class Decoder {
public:
    virtual ~Decoder() = default;
    const DecodedFormat& Format() const { return m_Format; }
    // Reads up to `frames` frames; answers how many (0 at the end).
    virtual int64_t Read(float* out, int64_t frames) = 0;
    virtual bool Seek(int64_t frame) = 0;

protected:
    DecodedFormat m_Format;
};

// Opens a decoder over `bytes`. `type` is a suggested type (0: detect from the data); raw data needs `rawFormat`,
// `rawChannels` and `rawRate`. Tracker and XMA types answer kErrUnsupportedFormat, as does data no reader knows.
Result OpenDecoder(std::vector<uint8_t> bytes, int type, int rawFormat, int rawChannels, int rawRate,
                   std::unique_ptr<Decoder>* decoder);

} // namespace sound
