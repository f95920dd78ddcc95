/*
 * Opens sound data that is already in memory and hands out interleaved float frames, whatever the
 * stored sample format was. OpenDecoder tries the WAV and AIFF parsers first; each walks its
 * chunks until it finds the samples, then moves the bytes into a PcmDecoder that converts on
 * demand. Data that both answer with kErrUnsupportedFormat goes to libsndfile, while kErrFileBad
 * ends the search. The parsers take the byte vector by reference and move from it on success
 * alone, because the next reader needs the same bytes. Each decoder keeps its own read position,
 * which Read advances and Seek sets.
 */
#include "platform/sound/Decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sound {
namespace {

// The top byte is widened to uint32_t before its shift, since a value of 128 or more shifted by 24
// would not fit a signed int.
uint32_t ReadLE32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t ReadLE16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t ReadBE32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
uint16_t ReadBE16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

// 80-bit IEEE extended (AIFF sample rate).
double ReadExtended(const uint8_t* p) {
    // Fifteen exponent bits biased by 16383, then a 64-bit mantissa whose integer bit is stored
    // explicitly, hence the extra 63 in the scaling. For 44100 the exponent is 16398 and the
    // mantissa starts with 0xAC44; scaling by 2^-48 leaves 0xAC44, which is 44100.
    int exponent = ((p[0] & 0x7f) << 8) | p[1];
    uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa = (mantissa << 8) | p[2 + i];
    if (exponent == 0 && mantissa == 0)
        return 0.0;
    double value = std::ldexp(double(mantissa), exponent - 16383 - 63);
    return (p[0] & 0x80) ? -value : value;
}

// Plain PCM in memory: WAV, AIFF and raw data all end here.
class PcmDecoder : public Decoder {
public:
    // `format` must be one of the PCM formats and `channels` at least 1: kFormatNone has zero
    // bytes per sample and would make the frame division below divide by zero. The callers check
    // both first. `offset` and `size` mark the sample data inside `bytes`, which also still holds
    // the file's headers.
    PcmDecoder(std::vector<uint8_t> bytes, size_t offset, size_t size, int format, bool bigEndian, bool unsigned8,
               int channels, int rate, int type)
        : m_Bytes(std::move(bytes)), m_Offset(offset), m_BigEndian(bigEndian), m_Unsigned8(unsigned8) {
        m_Format.type = type;
        m_Format.format = format;
        m_Format.channels = channels;
        m_Format.sampleRate = rate;
        static const int kBytes[] = {0, 1, 2, 3, 4, 4};
        m_Format.bits = kBytes[format] * 8;
        m_FrameBytes = size_t(kBytes[format]) * channels;
        // The division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a
        // frame, count as 2 frames.
        m_Format.frames = int64_t(size / m_FrameBytes);
    }

    int64_t Read(float* out, int64_t frames) override {
        // Clamped to the frames left, so a read at the end gives 0 and a read across it comes back
        // short.
        int64_t n = std::min(frames, m_Format.frames - m_Position);
        if (n <= 0)
            return 0;
        const uint8_t* p = m_Bytes.data() + m_Offset + size_t(m_Position) * m_FrameBytes;
        int64_t samples = n * m_Format.channels;
        for (int64_t i = 0; i < samples; ++i)
            out[i] = Sample(p, i);
        m_Position += n;
        return n;
    }
    bool Seek(int64_t frame) override {
        // The position just past the last frame is accepted; the next Read there returns 0. A
        // refused seek leaves the position as it was.
        if (frame < 0 || frame > m_Format.frames)
            return false;
        m_Position = frame;
        return true;
    }

private:
    // `i` counts single samples from `p`, across channels. Integer formats are divided by their
    // negative full scale, so the lowest value gives exactly -1.0 and the highest stays just below
    // 1.0.
    float Sample(const uint8_t* p, int64_t i) const {
        switch (m_Format.format) {
            case kFormatPcm8:
                // Unsigned bytes have their silence at 128: 0 becomes -1.0, 128 becomes 0 and 255
                // about 0.992. Signed bytes have it at 0.
                return m_Unsigned8 ? (int(p[i]) - 128) / 128.0f : int8_t(p[i]) / 128.0f;
            case kFormatPcm16: {
                const uint8_t* s = p + i * 2;
                return int16_t(m_BigEndian ? ReadBE16(s) : ReadLE16(s)) / 32768.0f;
            }
            case kFormatPcm24: {
                const uint8_t* s = p + i * 3;
                // The three bytes go into the top of a 32-bit word so that the sample's sign bit
                // becomes the word's sign bit, with no separate sign extension. Little-endian 00
                // 00 80 becomes 0x80000000, which is -1.0 after the division.
                uint32_t v = m_BigEndian ? (uint32_t(s[0]) << 24) | (s[1] << 16) | (s[2] << 8)
                                         : (uint32_t(s[2]) << 24) | (s[1] << 16) | (s[0] << 8);
                return float(int32_t(v) / 2147483648.0);
            }
            case kFormatPcm32: {
                const uint8_t* s = p + i * 4;
                return float(int32_t(m_BigEndian ? ReadBE32(s) : ReadLE32(s)) / 2147483648.0);
            }
            default: {
                const uint8_t* s = p + i * 4;
                // The bytes are put in order as an integer first and then copied into the float,
                // which avoids reading the buffer through a misaligned or wrongly typed pointer.
                // Values beyond 1.0 pass through unclamped.
                uint32_t bits = m_BigEndian ? ReadBE32(s) : ReadLE32(s);
                float f;
                std::memcpy(&f, &bits, 4);
                return f;
            }
        }
    }

    std::vector<uint8_t> m_Bytes;
    size_t m_Offset;
    size_t m_FrameBytes = 1;
    bool m_BigEndian;
    bool m_Unsigned8;
    int64_t m_Position = 0;
};

// Answers kFormatNone for sizes PcmDecoder cannot read, such as 12-bit integers or 64-bit floats;
// the callers must test for it before building a decoder.
int FormatFromBits(int bits, bool isFloat) {
    if (isFloat)
        return bits == 32 ? kFormatPcmFloat : kFormatNone;
    switch (bits) {
        case 8: return kFormatPcm8;
        case 16: return kFormatPcm16;
        case 24: return kFormatPcm24;
        case 32: return kFormatPcm32;
        default: return kFormatNone;
    }
}

// Also catches header rates too large for an int, which arrive here as negative numbers.
bool ValidLayout(int channels, int rate) { return channels >= 1 && channels <= 8 && rate >= 1 && rate <= 384000; }

// kErrUnsupportedFormat means "not for this parser" and lets OpenDecoder go on with the others;
// kErrFileBad means a WAV file with broken structure and is final. The size field of the RIFF
// header is not consulted, the vector's size bounds everything.
Result OpenWav(std::vector<uint8_t>& bytes, std::unique_ptr<Decoder>* out) {
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return kErrUnsupportedFormat;
    int channels = 0, rate = 0, bits = 0, tag = 0;
    bool haveFormat = false;
    for (size_t pos = 12; pos + 8 <= size;) {
        const uint8_t* chunk = bytes.data() + pos;
        // Lengths and offsets are kept in 64 bits, so adding a 32-bit chunk length to a position
        // cannot wrap.
        uint64_t length = ReadLE32(chunk + 4);
        uint64_t body = pos + 8;
        uint64_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || length > available)
                return kErrFileBad;
            const uint8_t* f = bytes.data() + body;
            tag = ReadLE16(f);
            channels = ReadLE16(f + 2);
            rate = int(ReadLE32(f + 4));
            bits = ReadLE16(f + 14);
            // Reading the word at offset 24 takes a chunk of at least 26 bytes. With a shorter one
            // the tag stays 0xFFFE and is refused at the data chunk.
            if (tag == 0xFFFE && length >= 26)
                tag = ReadLE16(f + 24); // the sub-format's first word
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return kErrFileBad;
            int format = FormatFromBits(bits, tag == 3);
            // Tag 1 is integer PCM and 3 is float. Compressed WAV files leave here with `bytes`
            // untouched, so libsndfile can still try them.
            if ((tag != 1 && tag != 3) || format == kFormatNone || !ValidLayout(channels, rate))
                return kErrUnsupportedFormat;
            // A data chunk longer than the file (streamed writers leave it open) is cut to what is there.
            size_t dataSize = size_t(std::min(length, available));
            *out = std::make_unique<PcmDecoder>(std::move(bytes), size_t(body), dataSize, format, false, true,
                                                channels, rate, kSoundTypeWav);
            return kOk;
        }
        // Chunks are padded to an even length and the pad byte is not counted in the length: a
        // body at 20 with length 17 puts the next chunk at 38.
        pos = size_t(body + length + (length & 1));
        if (body + length > size)
            break;
    }
    return kErrFileBad;
}

// Follows the same contract as OpenWav, but with big-endian headers, and with signed 8-bit
// samples.
Result OpenAiff(std::vector<uint8_t>& bytes, std::unique_ptr<Decoder>* out) {
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(bytes.data(), "FORM", 4) != 0)
        return kErrUnsupportedFormat;
    bool aifc = std::memcmp(bytes.data() + 8, "AIFC", 4) == 0;
    if (!aifc && std::memcmp(bytes.data() + 8, "AIFF", 4) != 0)
        return kErrUnsupportedFormat;
    int channels = 0, bits = 0, rate = 0;
    bool haveCommon = false, isFloat = false, bigEndian = true;
    for (size_t pos = 12; pos + 8 <= size;) {
        const uint8_t* chunk = bytes.data() + pos;
        uint64_t length = ReadBE32(chunk + 4);
        uint64_t body = pos + 8;
        uint64_t available = size - body;
        if (std::memcmp(chunk, "COMM", 4) == 0) {
            if (length < 18 || length > available)
                return kErrFileBad;
            const uint8_t* c = bytes.data() + body;
            channels = ReadBE16(c);
            bits = ReadBE16(c + 6);
            double r = ReadExtended(c + 8);
            // The range is tested on the double, because converting a huge or infinite value to
            // int is undefined. A rate outside it becomes 0, which ValidLayout refuses later.
            rate = (r >= 1.0 && r <= 384000.0) ? int(r) : 0;
            if (aifc) {
                if (length < 22)
                    return kErrFileBad;
                // AIFC adds a four-byte compression id after the 18 common bytes: "sowt" is
                // little-endian PCM, "fl32" is 32-bit float, and "NONE" keeps the big-endian
                // default. Other ids are left to libsndfile.
                const uint8_t* id = c + 18;
                if (std::memcmp(id, "sowt", 4) == 0)
                    bigEndian = false;
                else if (std::memcmp(id, "fl32", 4) == 0 || std::memcmp(id, "FL32", 4) == 0)
                    isFloat = true;
                else if (std::memcmp(id, "NONE", 4) != 0)
                    return kErrUnsupportedFormat;
            }
            haveCommon = true;
        } else if (std::memcmp(chunk, "SSND", 4) == 0) {
            if (!haveCommon || length < 8 || length > available)
                return kErrFileBad;
            // The chunk opens with 8 bytes of its own, the first four being an offset to the first
            // sample. With length 108 and offset 4, the samples start 12 bytes into the body and
            // take 96 bytes. The earlier check for length < 8 keeps `length - 8` from wrapping.
            uint64_t offset = ReadBE32(bytes.data() + body);
            if (offset > length - 8)
                return kErrFileBad;
            int format = FormatFromBits(bits, isFloat);
            if (format == kFormatNone || !ValidLayout(channels, rate))
                return kErrUnsupportedFormat;
            *out = std::make_unique<PcmDecoder>(std::move(bytes), size_t(body + 8 + offset),
                                                size_t(length - 8 - offset), format, bigEndian, false, channels, rate,
                                                kSoundTypeAiff);
            return kOk;
        }
        pos = size_t(body + length + (length & 1));
        if (body + length > size)
            break;
    }
    return kErrFileBad;
}

// libsndfile over bytes in memory.
class SndfileDecoder : public Decoder {
public:
    explicit SndfileDecoder(std::vector<uint8_t> bytes) : m_Bytes(std::move(bytes)) {}
    // Runs before the members are destroyed, so m_Bytes still exists while libsndfile closes.
    // m_File is null if opening failed.
    ~SndfileDecoder() override {
        if (m_File)
            sf_close(m_File);
    }

    // Gives libsndfile callbacks that carry `this` as their user data, so the object must stay at
    // its address while the file is open; OpenDecoder keeps it on the heap and moves just the
    // pointer. Must succeed before Read or Seek is used.
    Result Open(int type) {
        SF_VIRTUAL_IO io{};
        io.get_filelen = [](void* self) -> sf_count_t { return sf_count_t(static_cast<SndfileDecoder*>(self)->m_Bytes.size()); };
        io.seek = [](sf_count_t offset, int whence, void* self) -> sf_count_t {
            auto* d = static_cast<SndfileDecoder*>(self);
            sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? d->m_Read : sf_count_t(d->m_Bytes.size());
            sf_count_t target = base + offset;
            // A target equal to the size is valid, as end of file. Anything outside returns -1 and
            // keeps the old position.
            if (target < 0 || target > sf_count_t(d->m_Bytes.size()))
                return -1;
            d->m_Read = target;
            return target;
        };
        io.read = [](void* ptr, sf_count_t count, void* self) -> sf_count_t {
            auto* d = static_cast<SndfileDecoder*>(self);
            sf_count_t n = std::min<sf_count_t>(count, sf_count_t(d->m_Bytes.size()) - d->m_Read);
            if (n <= 0)
                return 0;
            std::memcpy(ptr, d->m_Bytes.data() + d->m_Read, size_t(n));
            d->m_Read += n;
            return n;
        };
        io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
        io.tell = [](void* self) -> sf_count_t { return static_cast<SndfileDecoder*>(self)->m_Read; };
        SF_INFO info{};
        m_File = sf_open_virtual(&io, SFM_READ, &info, this);
        if (!m_File)
            return kErrUnsupportedFormat;
        // The open handle needs no closing here; the destructor does it when the caller drops the
        // decoder.
        if (!ValidLayout(info.channels, info.samplerate))
            return kErrUnsupportedFormat;
        int major = info.format & SF_FORMAT_TYPEMASK;
        int sub = info.format & SF_FORMAT_SUBMASK;
        // The container found in the data wins; the caller's suggested type is reported just for
        // containers without a mapping here.
        m_Format.type = major == SF_FORMAT_OGG ? kSoundTypeOggVorbis
                        : major == SF_FORMAT_MPEG ? kSoundTypeMpeg
                        : major == SF_FORMAT_WAV ? kSoundTypeWav
                        : major == SF_FORMAT_AIFF ? kSoundTypeAiff
                                                  : type;
        m_Format.channels = info.channels;
        m_Format.sampleRate = info.samplerate;
        m_Format.frames = info.frames;
        // Sub-formats not listed, Vorbis among them, are reported as 16-bit. This affects the
        // description alone, since Read delivers floats in any case.
        m_Format.format = sub == SF_FORMAT_PCM_U8 || sub == SF_FORMAT_PCM_S8 ? kFormatPcm8
                          : sub == SF_FORMAT_PCM_24                          ? kFormatPcm24
                          : sub == SF_FORMAT_PCM_32                          ? kFormatPcm32
                          : sub == SF_FORMAT_FLOAT                           ? kFormatPcmFloat
                                                                             : kFormatPcm16;
        static const int kBits[] = {0, 8, 16, 24, 32, 32};
        m_Format.bits = kBits[m_Format.format];
        return kOk;
    }

    int64_t Read(float* out, int64_t frames) override {
        sf_count_t n = sf_readf_float(m_File, out, frames);
        // A negative count is turned into 0, so callers see it as the end of the data.
        return n < 0 ? 0 : n;
    }
    bool Seek(int64_t frame) override { return sf_seek(m_File, frame, SEEK_SET) == frame; }

private:
    std::vector<uint8_t> m_Bytes;
    sf_count_t m_Read = 0;
    SNDFILE* m_File = nullptr;
};

bool IsTrackerOrXma(int type) {
    return type == kSoundTypeIt || type == kSoundTypeMod || type == kSoundTypeS3m || type == kSoundTypeXm ||
           type == kSoundTypeXma;
}

} // namespace

Result OpenDecoder(std::vector<uint8_t> bytes, int type, int rawFormat, int rawChannels, int rawRate,
                   std::unique_ptr<Decoder>* decoder) {
    // Cleared first, so that after any failure the caller holds null and not an earlier decoder.
    decoder->reset();
    if (IsTrackerOrXma(type))
        return kErrUnsupportedFormat;
    // Raw data has no header to detect, so this comes before the parsers; raw bytes that happen to
    // start with "RIFF" are still played as samples. They are taken as little-endian, with 8-bit
    // samples signed.
    if (type == kSoundTypeRaw) {
        if (rawFormat < kFormatPcm8 || rawFormat > kFormatPcmFloat || !ValidLayout(rawChannels, rawRate))
            return kErrInvalidParameter;
        // Taken before the call, as the order in which arguments are evaluated is not fixed and
        // the move could empty the vector first.
        size_t size = bytes.size();
        *decoder = std::make_unique<PcmDecoder>(std::move(bytes), 0, size, rawFormat, false, false, rawChannels,
                                                rawRate, kSoundTypeRaw);
        return kOk;
    }
    // The data decides over the suggestion: a suggested type only picks which reader is tried first.
    Result result = OpenWav(bytes, decoder);
    if (result != kErrUnsupportedFormat)
        return result;
    result = OpenAiff(bytes, decoder);
    if (result != kErrUnsupportedFormat)
        return result;
    // From here the bytes belong to this decoder, which is why it comes last.
    auto sndfile = std::make_unique<SndfileDecoder>(std::move(bytes));
    result = sndfile->Open(type);
    if (result != kOk)
        return result;
    *decoder = std::move(sndfile);
    return kOk;
}

} // namespace sound
