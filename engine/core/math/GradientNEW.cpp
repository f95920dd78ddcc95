#include "engine/core/math/GradientNEW.h"

#include <algorithm>

#include "engine/core/log/Log.h"

namespace {

const uint32_t kMaxTime = 65535;

// The time as a 16-bit fraction. The comparisons are written so that NaN lands on 0.
uint32_t TimeToFixed(float time) {
    if (time > 1.0f)
        return kMaxTime;
    const float clamped = time > 0.0f ? time : 0.0f;
    return static_cast<uint32_t>(clamped * 65535.0f + 0.5f);
}

// Counts beyond the arrays (corrupt data read before repair) are never followed.
int UsableKeyCount(uint8_t count) {
    return count < GradientNEW::kMaxKeys ? count : GradientNEW::kMaxKeys;
}

// Finds the keys around t among count ascending times and answers the left key's index and the 8-bit fraction
// 0 … 256 of the way to the next key.
void FindFixedSegment(const uint16_t* times, int count, uint32_t t, int& left, uint32_t& fraction) {
    const uint32_t clamped = std::min<uint32_t>(std::max<uint32_t>(t, times[0]), times[count - 1]);
    int i = 1;
    while (i < count - 1 && times[i] < clamped)
        ++i;
    left = i - 1;
    uint32_t span = uint32_t(times[i]) - uint32_t(times[i - 1]);
    if (span == 0)
        span = 1;
    // Unsigned arithmetic wraps on keys out of order; the cap keeps the fraction a fraction there too.
    fraction = (((clamped - times[i - 1]) * 65536u) / span) >> 8;
    fraction = std::min<uint32_t>(fraction, 256u);
}

// c0 + floor((c1 − c0)·f / 256), with the arithmetic shift giving the floor for negative differences.
int BlendChannel(int c0, int c1, uint32_t fraction) {
    return c0 + (((c1 - c0) * static_cast<int>(fraction)) >> 8);
}

} // namespace

GradientNEW::GradientNEW() : m_ColorTimes(), m_AlphaTimes(), m_NumColorKeys(2), m_NumAlphaKeys(2) {
    m_Keys[0] = ColorRGBA32(255, 255, 255, 255);
    m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    m_ColorTimes[1] = kMaxTime;
    m_AlphaTimes[1] = kMaxTime;
}

uint32_t GradientNEW::EvaluateFixed(float time) const {
    const uint32_t t = TimeToFixed(time);
    int r = 255;
    int g = 255;
    int b = 255;
    int alpha = 255;

    const int colorCount = UsableKeyCount(m_NumColorKeys);
    if (colorCount >= 2) {
        int left;
        uint32_t f;
        FindFixedSegment(m_ColorTimes, colorCount, t, left, f);
        const ColorRGBA32& c0 = m_Keys[left];
        const ColorRGBA32& c1 = m_Keys[left + 1];
        r = BlendChannel(c0.r, c1.r, f);
        g = BlendChannel(c0.g, c1.g, f);
        b = BlendChannel(c0.b, c1.b, f);
        alpha = BlendChannel(c0.a, c1.a, f); // provisional, for gradients without alpha keys
    }
    const int alphaCount = UsableKeyCount(m_NumAlphaKeys);
    if (alphaCount >= 2) {
        int left;
        uint32_t f;
        FindFixedSegment(m_AlphaTimes, alphaCount, t, left, f);
        alpha = BlendChannel(m_Keys[left].a, m_Keys[left + 1].a, f);
    }
    return ColorRGBA32(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(alpha)).GetUInt32();
}

void GradientNEW::BuildLookup(GradientLookup& out) const {
    const GradientNEW& gradient = *this;
    const int colorCount = UsableKeyCount(gradient.m_NumColorKeys);
    const int alphaCount = UsableKeyCount(gradient.m_NumAlphaKeys);
    int n = 0;
    for (int i = 0; i < colorCount; ++i)
        out.times[n++] = gradient.m_ColorTimes[i];
    for (int i = 0; i < alphaCount; ++i)
        out.times[n++] = gradient.m_AlphaTimes[i];

    // Duplicates are swapped with the last live entry, which is then tested in their place.
    for (int i = 0; i < n - 1; ++i) {
        int j = i + 1;
        while (j < n) {
            if (out.times[j] == out.times[i]) {
                --n;
                std::swap(out.times[j], out.times[n]);
            } else {
                ++j;
            }
        }
    }
    std::sort(out.times, out.times + n);

    for (int k = 0; k < n; ++k)
        out.colors[k] = gradient.EvaluateFixed(static_cast<float>(out.times[k]) / 65535.0f);
    out.count = static_cast<uint32_t>(n);
    for (int k = 1; k < n; ++k)
        out.inverseSpans[k] = 16777216u / (out.times[k] - out.times[k - 1]) + 1u;
}

void GradientNEW::RepairKeyCounts() {
    if (m_NumColorKeys > kMaxKeys || m_NumAlphaKeys > kMaxKeys) {
        ErrorString("Gradient: more than 8 colour or alpha keys in stored data; the extra keys are ignored");
        m_NumColorKeys = std::min<uint8_t>(m_NumColorKeys, kMaxKeys);
        m_NumAlphaKeys = std::min<uint8_t>(m_NumAlphaKeys, kMaxKeys);
    }
    if (m_NumColorKeys < 2) {
        m_NumColorKeys = 2;
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = kMaxTime;
    }
    if (m_NumAlphaKeys < 2) {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = kMaxTime;
    }
}
