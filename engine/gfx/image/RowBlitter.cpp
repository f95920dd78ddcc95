#include "engine/gfx/image/RowBlitter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace {

using Kernel = RowBlitter::Kernel;

// The specialised formats' masks (index 0 = none): bits, red, green, blue, alpha.
struct SpecialisedMasks {
    int bits;
    uint32_t red, green, blue, alpha;
};
constexpr SpecialisedMasks kSpecialised[7] = {
    {0, 0, 0, 0, 0},
    {8, 0xE0, 0x1C, 0x03, 0},
    {16, 0xF800, 0x07E0, 0x001F, 0},
    {24, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {16, 0x7C00, 0x03E0, 0x001F, 0x8000},
    {16, 0x0F00, 0x00F0, 0x000F, 0xF000},
    {32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000},
};
enum { kRGB332 = 1, kRGB565, kRGB888, kARGB1555, kARGB4444, kARGB8888 };

// Pixels are little-endian integers of 1 to 4 bytes.
template <int B> inline uint32_t Load(const uint8_t* p) {
    uint32_t v = p[0];
    if constexpr (B > 1)
        v |= uint32_t(p[1]) << 8;
    if constexpr (B > 2)
        v |= uint32_t(p[2]) << 16;
    if constexpr (B > 3)
        v |= uint32_t(p[3]) << 24;
    return v;
}

template <int B> inline void Store(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    if constexpr (B > 1)
        p[1] = uint8_t(v >> 8);
    if constexpr (B > 2)
        p[2] = uint8_t(v >> 16);
    if constexpr (B > 3)
        p[3] = uint8_t(v >> 24);
}

inline uint32_t Apply(const BlitChannelTerm& t, uint32_t p) {
    return t.mask ? ((p >> t.right) << t.left) & t.mask : 0;
}

// Source pixel of destination pixel j: the 16.16 sample, held at the row's last pixel.
inline int SampleX(const BlitRow& row, int j) {
    return std::min(int((row.xStart + uint32_t(j) * row.xStep) >> 16), row.sourceCount - 1);
}

constexpr int TopBit(uint32_t mask) {
    return 31 - std::countl_zero(mask);
}

// The term that moves a source channel into a destination channel: the top bits line up, missing low bits are 0.
constexpr BlitChannelTerm PlaceChannel(uint32_t source, uint32_t destination) {
    BlitChannelTerm term;
    if (source == 0 || destination == 0)
        return term;
    const int shift = TopBit(destination) - TopBit(source);
    term.left = uint32_t(shift > 0 ? shift : 0);
    term.right = uint32_t(shift < 0 ? -shift : 0);
    term.mask = destination & ((source >> term.right) << term.left);
    return term;
}

// The 8-bit window of a channel for generic bilinear filtering: its top bits and any pixel bits below them.
BlitChannelTerm WindowTerm(uint32_t mask) {
    BlitChannelTerm term;
    if (!mask)
        return term;
    const int s = 7 - TopBit(mask);
    term.left = uint32_t(s > 0 ? s : 0);
    term.right = uint32_t(s > 0 ? 0 : -s);
    term.mask = mask & ((0xFFu >> term.left) << term.right);
    return term;
}

// --- Nearest-pixel copies (scaling within one format). ---
template <int B> void NearestCopy(const RowBlitter&, const BlitRow& row) {
    for (int j = 0; j < row.count; ++j)
        std::memcpy(row.destination + j * B, row.source + SampleX(row, j) * B, B);
}

// --- Generic converters and their sampling twins. ---
template <bool TwoChannel, int SB, int DB, bool Sample> void GenericConvert(const RowBlitter& b, const BlitRow& row) {
    const auto& table = GetLuminanceTable();
    for (int j = 0; j < row.count; ++j) {
        const uint32_t p = Load<SB>(row.source + (Sample ? SampleX(row, j) : j) * SB);
        uint32_t out;
        if constexpr (TwoChannel) {
            const uint32_t sum = uint32_t(table[Apply(b.red, p)][2]) + table[Apply(b.green, p)][1] +
                                 table[Apply(b.blue, p)][0];
            out = Apply(b.luminance, std::min<uint32_t>(sum, 254)) | Apply(b.alpha, p) | b.alphaFill;
        } else {
            out = Apply(b.red, p) | Apply(b.green, p) | Apply(b.blue, p) | Apply(b.alpha, p) | b.alphaFill;
        }
        Store<DB>(row.destination + j * DB, out);
    }
}

template <bool TwoChannel, bool Sample, int SB, int DB> constexpr Kernel GenericFor() {
    return &GenericConvert<TwoChannel, SB, DB, Sample>;
}

// --- Dedicated converters between the specialised formats (terms fixed at compile time). ---
template <int SI, int DI> inline uint32_t DedicatedPixel(uint32_t p) {
    constexpr SpecialisedMasks s = kSpecialised[SI], d = kSpecialised[DI];
    constexpr BlitChannelTerm red = PlaceChannel(s.red, d.red), green = PlaceChannel(s.green, d.green),
                              blue = PlaceChannel(s.blue, d.blue), alpha = PlaceChannel(s.alpha, d.alpha);
    constexpr uint32_t fill = s.alpha ? 0 : d.alpha;
    const uint32_t colour = Apply(red, p) | Apply(green, p) | Apply(blue, p) | fill;
    // Three pairs widen alpha to all its bits instead of to the top ones.
    if constexpr (SI == kARGB1555 && DI == kARGB4444)
        return colour | ((p & 0x8000) ? 0xF000u : 0u);
    else if constexpr (SI == kARGB1555 && DI == kARGB8888)
        return colour | ((p & 0x8000) ? 0xFF000000u : 0u);
    else if constexpr (SI == kARGB4444 && DI == kARGB8888)
        return colour | ((((p >> 12) & 0xF) * 0x11u) << 24);
    else
        return colour | Apply(alpha, p);
}

template <int SI, int DI, bool Sample> void DedicatedConvert(const RowBlitter&, const BlitRow& row) {
    constexpr int SB = kSpecialised[SI].bits / 8, DB = kSpecialised[DI].bits / 8;
    int j = 0;
    if constexpr (SB == 2 && DB == 2 && !Sample) {
        // Between two 16-bit formats whose rows start at the same address modulo 4, two pixels move per 32-bit
        // word (the first in its low half) once a leading odd pixel is done.
        const uintptr_t from = reinterpret_cast<uintptr_t>(row.source);
        const uintptr_t to = reinterpret_cast<uintptr_t>(row.destination);
        if (((from ^ to) & 3) == 0) {
            if ((from & 3) != 0 && row.count > 0) {
                Store<2>(row.destination, DedicatedPixel<SI, DI>(Load<2>(row.source)));
                j = 1;
            }
            for (; j + 1 < row.count; j += 2) {
                uint32_t pair;
                std::memcpy(&pair, row.source + j * 2, 4);
                const uint32_t out =
                    (DedicatedPixel<SI, DI>(pair & 0xFFFFu) & 0xFFFFu) | (DedicatedPixel<SI, DI>(pair >> 16) << 16);
                std::memcpy(row.destination + j * 2, &out, 4);
            }
        }
    }
    for (; j < row.count; ++j) {
        const uint32_t p = Load<SB>(row.source + (Sample ? SampleX(row, j) : j) * SB);
        Store<DB>(row.destination + j * DB, DedicatedPixel<SI, DI>(p));
    }
}

template <int SI, int DI, bool Sample> constexpr Kernel DedicatedFor() {
    if constexpr (SI == 0 || DI == 0 || SI == DI)
        return nullptr;
    else
        return &DedicatedConvert<SI, DI, Sample>;
}

template <bool Sample, size_t... I> constexpr std::array<Kernel, 49> DedicatedTable(std::index_sequence<I...>) {
    return {{DedicatedFor<int(I / 7), int(I % 7), Sample>()...}};
}

// --- Dedicated bilinear kernels: k fraction bits on the format's own fields. ---
// The fields are weighed in lanes: a lane holds several fields of one pixel in one 32-bit integer, with gaps below
// each upper field wide enough that the weighted sums (at most the field's maximum times 2^k) never carry into it.
// After each shift by k the lane mask drops what an upper field's fraction left in the gap, so every field comes out
// as if weighed alone.
struct BilinearLane {
    int shift;
    uint32_t mask;
};
struct BilinearLayout {
    int k;
    int laneCount;
    BilinearLane lanes[2];
    uint32_t keep; // bits copied from the top-left neighbour
};
constexpr BilinearLayout kBilinear[7] = {
    {}, {},
    {5, 2, {{0, 0xF81F}, {5, 0x3F}}, 0},              // RGB565: red and blue, green
    {8, 2, {{0, 0xFF00FF}, {8, 0xFF}}, 0},            // RGB888: red and blue, green
    {5, 2, {{0, 0x7C1F}, {5, 0x1F}}, 0x8000},         // ARGB1555: red and blue, green; alpha kept
    {4, 2, {{0, 0x0F0F}, {4, 0x0F0F}}, 0},            // ARGB4444: red and blue, alpha and green
    {8, 2, {{0, 0x00FF00FF}, {8, 0x00FF00FF}}, 0},    // ARGB8888: red and blue, alpha and green
};

template <int SI> void DedicatedBilinear(const RowBlitter&, const BlitRow& row) {
    constexpr BilinearLayout layout = kBilinear[SI];
    constexpr int B = kSpecialised[SI].bits / 8, k = layout.k;
    constexpr uint32_t one = 1u << k;
    const uint32_t fy = row.yFraction >> (16 - k);
    for (int j = 0; j < row.count; ++j) {
        const uint32_t x = row.xStart + uint32_t(j) * row.xStep;
        const int i = std::min(int(x >> 16), row.sourceCount - 1), i1 = std::min(i + 1, row.sourceCount - 1);
        const uint32_t fx = (x & 0xFFFF) >> (16 - k);
        const uint32_t p00 = Load<B>(row.source + i * B), p01 = Load<B>(row.source + i1 * B);
        const uint32_t p10 = Load<B>(row.nextSource + i * B), p11 = Load<B>(row.nextSource + i1 * B);
        uint32_t out = p00 & layout.keep;
        for (int l = 0; l < layout.laneCount; ++l) {
            const int shift = layout.lanes[l].shift;
            const uint32_t m = layout.lanes[l].mask;
            const uint32_t top = ((((p00 >> shift) & m) * (one - fx) + ((p01 >> shift) & m) * fx) >> k) & m;
            const uint32_t bottom = ((((p10 >> shift) & m) * (one - fx) + ((p11 >> shift) & m) * fx) >> k) & m;
            out |= (((top * (one - fy) + bottom * fy) >> k) & m) << shift;
        }
        Store<B>(row.destination + j * B, out);
    }
}

// --- Generic bilinear kernels: 8-bit channel windows, 16 fraction bits. ---
template <bool TwoChannel, int B> void GenericBilinear(const RowBlitter& b, const BlitRow& row) {
    const BlitChannelTerm* windows[4] = {&b.red, &b.green, &b.blue, &b.alpha};
    if constexpr (TwoChannel)
        windows[0] = &b.luminance, windows[1] = windows[2] = nullptr;
    const uint32_t fy = row.yFraction;
    for (int j = 0; j < row.count; ++j) {
        const uint32_t x = row.xStart + uint32_t(j) * row.xStep;
        const int i = std::min(int(x >> 16), row.sourceCount - 1), i1 = std::min(i + 1, row.sourceCount - 1);
        const uint32_t fx = x & 0xFFFF;
        const uint32_t p00 = Load<B>(row.source + i * B), p01 = Load<B>(row.source + i1 * B);
        const uint32_t p10 = Load<B>(row.nextSource + i * B), p11 = Load<B>(row.nextSource + i1 * B);
        uint32_t out = 0;
        for (const BlitChannelTerm* w : windows) {
            if (!w || !w->mask)
                continue;
            const auto read = [w](uint32_t p) { return ((p >> w->right) << w->left) & 0xFFu; };
            const uint32_t top = (read(p00) * (65536 - fx) + read(p01) * fx) >> 16;
            const uint32_t bottom = (read(p10) * (65536 - fx) + read(p11) * fx) >> 16;
            const uint32_t v = (top * (65536 - fy) + bottom * fy) >> 16;
            out |= ((v >> w->left) << w->right) & w->mask;
        }
        Store<B>(row.destination + j * B, out);
    }
}

constexpr Kernel kNearest[5] = {nullptr, &NearestCopy<1>, &NearestCopy<2>, &NearestCopy<3>, &NearestCopy<4>};

// [two-channel][sampling][source bytes][destination bytes]
constexpr Kernel kGeneric[2][2][5][5] = {
#define TAVRO_GENERIC_ROW(T, S, SB)                                                                                    \
    {nullptr, GenericFor<T, S, SB, 1>(), GenericFor<T, S, SB, 2>(), GenericFor<T, S, SB, 3>(),                         \
     GenericFor<T, S, SB, 4>()}
#define TAVRO_GENERIC_BLOCK(T, S)                                                                                      \
    {{}, TAVRO_GENERIC_ROW(T, S, 1), TAVRO_GENERIC_ROW(T, S, 2), TAVRO_GENERIC_ROW(T, S, 3), TAVRO_GENERIC_ROW(T, S, 4)}
    {TAVRO_GENERIC_BLOCK(false, false), TAVRO_GENERIC_BLOCK(false, true)},
    {TAVRO_GENERIC_BLOCK(true, false), TAVRO_GENERIC_BLOCK(true, true)},
#undef TAVRO_GENERIC_BLOCK
#undef TAVRO_GENERIC_ROW
};

constexpr std::array<Kernel, 49> kDedicated = DedicatedTable<false>(std::make_index_sequence<49>());
constexpr std::array<Kernel, 49> kDedicatedSampling = DedicatedTable<true>(std::make_index_sequence<49>());

constexpr Kernel kDedicatedBilinear[7] = {nullptr,
                                          nullptr,
                                          &DedicatedBilinear<kRGB565>,
                                          &DedicatedBilinear<kRGB888>,
                                          &DedicatedBilinear<kARGB1555>,
                                          &DedicatedBilinear<kARGB4444>,
                                          &DedicatedBilinear<kARGB8888>};

// [two-channel][bytes]
constexpr Kernel kGenericBilinear[2][5] = {
    {nullptr, &GenericBilinear<false, 1>, &GenericBilinear<false, 2>, &GenericBilinear<false, 3>,
     &GenericBilinear<false, 4>},
    {nullptr, &GenericBilinear<true, 1>, &GenericBilinear<true, 2>, &GenericBilinear<true, 3>,
     &GenericBilinear<true, 4>}};

// The generic conversion terms of a pair (see GenericConvert).
void SetupConvertTerms(RowBlitter& b, const PixelFormatDesc& d, const PixelFormatDesc& s) {
    // A two-channel source feeds its luminance to red, green and blue.
    const bool sourceLum = s.IsLuminanceAlpha();
    const uint32_t sourceColor[3] = {sourceLum ? s.blueMask : s.redMask, sourceLum ? s.blueMask : s.greenMask,
                                     s.blueMask};
    BlitChannelTerm* colour[3] = {&b.red, &b.green, &b.blue};
    if (d.IsLuminanceAlpha()) {
        // Each colour channel as a byte, its top bit at bit 7, for the luminance table.
        for (int c = 0; c < 3; ++c)
            if (sourceColor[c]) {
                const int shift = 7 - TopBit(sourceColor[c]);
                colour[c]->left = uint32_t(shift > 0 ? shift : 0);
                colour[c]->right = uint32_t(shift < 0 ? -shift : 0);
                colour[c]->mask = ((sourceColor[c] >> colour[c]->right) << colour[c]->left) & 0xFF;
            }
        // The luminance byte's top bits into the destination's field, shifted up when the field ends above bit 7.
        if (d.blueMask) {
            const int n = TopBit(d.blueMask) + 1;
            b.luminance.left = uint32_t(n > 8 ? n - 8 : 0);
            b.luminance.right = uint32_t(n > 8 ? 0 : 8 - n);
            b.luminance.mask = d.blueMask & ((0xFFu >> b.luminance.right) << b.luminance.left);
        }
    } else {
        const uint32_t destColor[3] = {d.redMask, d.greenMask, d.blueMask};
        for (int c = 0; c < 3; ++c)
            *colour[c] = PlaceChannel(sourceColor[c], destColor[c]);
    }
    b.alpha = PlaceChannel(s.alphaMask, d.alphaMask);
    b.alphaFill = s.alphaMask ? 0 : d.alphaMask;
}

} // namespace

int GetSpecialisedBlitFormatIndex(const PixelFormatDesc& desc) {
    static const PixelFormatDesc kList[7] = {
        PixelFormatDesc(),
        PixelFormatDesc(8, 0xE0, 0x1C, 0x03, 0, kPixelKindPacked),
        PixelFormatDesc(16, 0xF800, 0x07E0, 0x001F, 0, kPixelKindPacked),
        PixelFormatDesc(24, 0xFF0000, 0x00FF00, 0x0000FF, 0, kPixelKindPacked),
        PixelFormatDesc(16, 0x7C00, 0x03E0, 0x001F, 0x8000, kPixelKindPacked),
        PixelFormatDesc(16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelKindPacked),
        PixelFormatDesc(32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000, kPixelKindPacked),
    };
    for (int i = 1; i < 7; ++i)
        if (kList[i] == desc)
            return i;
    return 0;
}

const uint8_t (&GetLuminanceTable())[256][4] {
    struct Table {
        uint8_t entries[256][4];
        Table() {
            for (int i = 0; i < 256; ++i) {
                entries[i][0] = uint8_t(float(i) * 0.114f);
                entries[i][1] = uint8_t(float(i) * 0.587f);
                entries[i][2] = uint8_t(float(i) * 0.299f);
                entries[i][3] = 0;
            }
        }
    };
    // Loading threads and the main thread blit at once: built exactly once, by the first.
    static const Table table;
    return table.entries;
}

void RowBlitter::Setup(RowBlitter& record, const PixelFormatDesc& destination, const PixelFormatDesc& source,
                       int operation) {
    record = RowBlitter();
    if (destination.BitsPerPixel() > 32 || source.BitsPerPixel() > 32)
        return;
    record.operation = operation;
    record.destination = destination;
    record.source = source;
    const int si = GetSpecialisedBlitFormatIndex(source), di = GetSpecialisedBlitFormatIndex(destination);
    const int sb = source.BytesPerPixel(), db = destination.BytesPerPixel();
    if (sb < 1 || sb > 4 || db < 1 || db > 4)
        return;
    switch (operation) {
    case 1:
        record.kernel = kNearest[sb];
        break;
    case 2:
    case 3:
        if (si != 0 && di != 0) {
            record.kernel = (operation == 2 ? kDedicated : kDedicatedSampling)[size_t(si * 7 + di)];
            break;
        }
        SetupConvertTerms(record, destination, source);
        record.kernel = kGeneric[destination.IsLuminanceAlpha() ? 1 : 0][operation == 3 ? 1 : 0][sb][db];
        break;
    case 5:
        if (si >= kRGB565) {
            record.kernel = kDedicatedBilinear[si];
            break;
        }
        if (source.IsLuminanceAlpha()) {
            record.luminance = WindowTerm(source.blueMask);
        } else {
            record.red = WindowTerm(source.redMask);
            record.green = WindowTerm(source.greenMask);
            record.blue = WindowTerm(source.blueMask);
        }
        record.alpha = WindowTerm(source.alphaMask);
        record.kernel = kGenericBilinear[source.IsLuminanceAlpha() ? 1 : 0][sb];
        break;
    default:
        break;
    }
}
