#include "engine/text/FontTypes.h"

UTF16String UTF8ToUTF16(const std::string& text) {
    UTF16String out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        uint32_t c = s[i];
        int extra = 0;
        uint32_t minimum = 0;
        if (c < 0x80) {
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, c &= 0x1F, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, c &= 0x0F, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, c &= 0x07, minimum = 0x10000;
        } else {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        bool ok = i + size_t(extra) < n;
        size_t j = 1;
        for (; ok && j <= size_t(extra); ++j) {
            if ((s[i + j] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (s[i + j] & 0x3F);
        }
        if (!ok || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            i += ok ? size_t(extra) + 1 : j;
            continue;
        }
        i += size_t(extra) + 1;
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(char16_t(0xD800 + (c >> 10)));
            out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(char16_t(c));
        }
    }
    return out;
}

void TextFormatStack::Apply(const TextFormatChange& change) {
    if (change.flags & kFormatClosing) {
        if (m_Formats.size() > 1)
            m_Formats.pop_back();
        return;
    }
    TextFormat next = m_Formats.back();
    if (change.flags & kFormatBold)
        next.style |= 1;
    if (change.flags & kFormatItalic)
        next.style |= 2;
    if (change.flags & kFormatColor)
        next.color = change.color;
    if (change.flags & kFormatSize)
        next.size = change.size;
    if (change.flags & kFormatMaterial)
        next.material = change.material;
    m_Formats.push_back(next);
}
