/*
 * Turns bracket and brace markup into plain text plus records of what applies where. ScanMarkup
 * walks the text from left to right, copies ordinary characters to the plain output and hands each
 * bracket's contents to readFromText, which acts on one letter at a time. The argument readers
 * share its index by reference, so whatever they leave unread is taken as the next letter.
 * Unusable input doesn't stop the parse: it becomes a default value, a logged warning or literal
 * text.
 */
#include "game/gui3d/bitmapfont/cTextAttr.h"

#include "game/data/util/Logger.h"

namespace BitmapFont {

using TavroEngine::Color;

namespace {
constexpr char16_t kNone = u'\u7121'; // "無": the switch and colour "off" letter beside "-"

int32_t HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Takes red from the top byte and alpha from the lowest, so 0xF83E3DFF gives red 248/255 and alpha
// 1.
Color FromRGBA(uint32_t v) {
    return Color(float((v >> 24) & 0xFF) / 255.0f, float((v >> 16) & 0xFF) / 255.0f, float((v >> 8) & 0xFF) / 255.0f,
                 float(v & 0xFF) / 255.0f);
}
} // namespace

const std::array<cPresetColor, cTextAttr::kPresetCount>& cTextAttr::s_presetColor() {
    // The position is the number written in the markup ("c2" is the third entry), so reordering
    // the table recolours existing texts.
    static const std::array<cPresetColor, kPresetCount> s_table = {
        cPresetColor(u'\u7070', FromRGBA(0x545316FF)), cPresetColor(u'\u9752', FromRGBA(0x478FFFFF)),
        cPresetColor(u'\u8D64', FromRGBA(0xF83E3DFF)), cPresetColor(u'\u30DE', FromRGBA(0xFF6DF3FF)),
        cPresetColor(u'\u7DD1', FromRGBA(0x3FF131FF)), cPresetColor(u'\u30B7', FromRGBA(0xA3E8FFFF)),
        cPresetColor(u'\u9EC4', FromRGBA(0xF7EB67FF)), cPresetColor(u'\u767D', FromRGBA(0xFFFFFFFF)),
        cPresetColor(u'\u9ED2', Color(0, 0, 0, 1.0f)),
    };
    return s_table;
}

int32_t cTextAttr::readInt(std::u16string_view text, int32_t& idx) {
    const int32_t n = int32_t(text.size());
    if (idx >= n)
        return 0;
    bool negative = false;
    if (text[size_t(idx)] == u'-') {
        negative = true;
        if (++idx >= n)
            return 0;
    }
    // Unsigned so that an over-long number wraps instead of overflowing.
    uint32_t value = 0;
    while (idx < n && IsDigit(text[size_t(idx)]))
        value = value * 10 + uint32_t(text[size_t(idx++)] - u'0');
    return negative ? int32_t(0u - value) : int32_t(value);
}

bool cTextAttr::readBool(std::u16string_view text, int32_t& idx) {
    if (idx >= int32_t(text.size()))
        return true;
    const char16_t c = text[size_t(idx)];
    if (c == u'-' || c == kNone) {
        ++idx;
        return false;
    }
    // Nothing is consumed here: in "pi-" the p sees the i, answers true and leaves it to be read
    // as the next letter, which the minus then switches off.
    return true;
}

Color cTextAttr::readColor(std::u16string_view text, int32_t& idx, int32_t flag) {
    const int32_t n = int32_t(text.size());
    if (idx >= n)
        return Color::white();
    const char16_t c = text[size_t(idx)];
    if (c == u'#') {
        ++idx;
        uint32_t value = 0;
        int32_t digits = 0;
        // Takes every hex digit that follows, and c, e and f are hex digits too, so a space must
        // separate the colour from such a letter. Beyond eight digits the earliest are shifted
        // out.
        for (int32_t d; idx < n && (d = HexValue(text[size_t(idx)])) >= 0; ++idx, ++digits)
            value = (value << 4) | uint32_t(d);
        // Missing low digits (the alpha of "RRGGBB", or fewer digits still) read as F.
        if (digits < 8) {
            // "F83E3D" has six digits, so pad is 8 and the value becomes 0xF83E3DFF. A bare #
            // gives pad 32, which is handled apart because shifting a 32-bit value by 32 is
            // undefined.
            const int32_t pad = 4 * (8 - digits);
            value = pad >= 32 ? 0xFFFFFFFFu : (value << pad) | ((1u << pad) - 1);
        }
        setFlag(flag, true);
        return FromRGBA(value);
    }
    if (c == u'-' || c == kNone) {
        ++idx;
        setFlag(flag, false);
        return Color::white();
    }
    if (IsDigit(c)) {
        uint32_t index = 0;
        while (idx < n && IsDigit(text[size_t(idx)])) {
            // The cap keeps a long run of digits from wrapping round to a valid index; 1000 is
            // past the table, and the remaining digits are still consumed.
            index = std::min<uint32_t>(index * 10 + uint32_t(text[size_t(idx)] - u'0'), 1000);
            ++idx;
        }
        if (index >= kPresetCount)
            return Color::white();
        setFlag(flag, true);
        return s_presetColor()[index].color;
    }
    for (const cPresetColor& preset : s_presetColor())
        if (preset.name == c) {
            ++idx;
            setFlag(flag, true);
            return preset.color;
        }
    return Color::white();
}

void cTextAttr::readFromText(std::u16string_view text) {
    const int32_t n = int32_t(text.size());
    for (int32_t idx = 0; idx < n;) {
        const char16_t c = text[size_t(idx++)];
        switch (c) {
        case u' ':
            break;
        case u'<':
            m_flag |= flag_BACKUP;
            break;
        case u'>':
            m_flag |= flag_RECOVER;
            break;
        case u'c':
            m_flag |= flag_COLOR_SET;
            // Flag 0 makes setFlag change nothing, since the text colour has no on/off bit: "c-"
            // just gives white.
            m_mojiCol = readColor(text, idx, 0);
            break;
        case u'e':
            // The _SET bit records that the letter was present, even for "e-", which clears
            // flag_EDGE.
            m_flag |= flag_EDGE_SET;
            m_edgeCol = readColor(text, idx, flag_EDGE);
            break;
        case u'k':
            m_flag |= flag_KAGE_SET;
            m_kageCol = readColor(text, idx, flag_KAGE);
            break;
        case u'f':
            m_flag |= flag_FONTSIZE_SET;
            m_fontSize = readInt(text, idx);
            break;
        case u'l':
            m_flag |= flag_LETTERSPACING_SET;
            // The argument is in hundredths: "l-25" stores -0.25.
            m_letterSpacing = float(readInt(text, idx)) / 100.0f;
            break;
        case u'x':
            m_flag |= flag_LOCATE_X;
            m_locateX = readInt(text, idx);
            break;
        case u'w':
            m_flag |= flag_WHITE_X;
            m_whiteX = readInt(text, idx);
            break;
        case u'p':
            m_flag |= flag_PROPORTIONAL_SET;
            setFlag(flag_PROPORTIONAL, readBool(text, idx));
            break;
        case u'i':
            m_flag |= flag_ITALIC_SET;
            setFlag(flag_ITALIC, readBool(text, idx));
            break;
        default:
            // Only this one character is skipped, so "z12" logs three warnings.
            Logger::warning("illegal format:" + System::String(std::u16string(1, c)).ToUTF8());
            break;
        }
    }
}

System::String cTextAttr::ToString() const {
    std::u16string s = u" c" + std::u16string(m_mojiCol.ToString().View());
    if (m_flag & flag_KAGE)
        s += u" k" + std::u16string(m_kageCol.ToString().View());
    if (m_flag & flag_EDGE)
        s += u" e" + std::u16string(m_edgeCol.ToString().View());
    if (m_flag & flag_LOCATE_X)
        s += u" x" + std::u16string(System::String::FromUTF8(std::to_string(m_locateX)).View());
    if (m_flag & flag_WHITE_X)
        s += u" w" + std::u16string(System::String::FromUTF8(std::to_string(m_whiteX)).View());
    // Capitals mark letters that were read, not effects in force: after "e-" alone the text has "
    // E" but no " e".
    if (m_flag & flag_COLOR_SET)
        s += u" C";
    if (m_flag & flag_KAGE_SET)
        s += u" K";
    if (m_flag & flag_EDGE_SET)
        s += u" E";
    if (m_flag & flag_FONTSIZE_SET)
        s += u" F" + std::u16string(System::String::FromUTF8(std::to_string(m_fontSize)).View());
    return System::String(s);
}

void ScanMarkup(std::u16string_view text, std::u16string& plain, std::vector<cAttr>& attrs, std::vector<cRubi>* rubis) {
    plain.clear();
    attrs.clear();
    if (rubis != nullptr)
        rubis->clear();
    constexpr size_t npos = std::u16string_view::npos;
    const size_t n = text.size();
    size_t pos = 0;
    while (pos < n) {
        const size_t a0 = text.find(u'[', pos);
        const size_t r0 = rubis != nullptr ? text.find(u'{', pos) : npos;
        if (a0 == npos && r0 == npos) {
            plain.append(text.substr(pos));
            break;
        }
        if (a0 < r0) {
            const size_t limit = r0 == npos ? n : r0;
            const size_t a1 = text.find(u']', a0 + 1);
            if (a1 == npos) {
                const size_t end = std::min(a0 + 1, limit);
                plain.append(text.substr(pos, end - pos));
                pos = end;
                continue;
            }
            plain.append(text.substr(pos, a0 - pos));
            // The record's index is the plain length so far: "ab[c2]cd" gives plain "abcd" and a
            // record at 2. A bracket at the very end gets an index equal to the plain length.
            attrs.emplace_back(int32_t(plain.size()));
            attrs.back().readFromText(text.substr(a0 + 1, a1 - a0 - 1));
            pos = a1 + 1;
            continue;
        }
        const size_t limit = a0 == npos ? n : a0;
        const size_t d = text.find(u':', r0 + 1);
        const size_t e = d != npos ? text.find(u'}', d + 1) : npos;
        if (d == npos || e == npos) {
            // Incomplete ruby stays as text, but the copy stops before the next bracket: in
            // "{a[c2]:b" only "{a" is copied, and [c2] is then read as attributes.
            const size_t end = std::min(d == npos ? r0 + 1 : d + 1, limit);
            plain.append(text.substr(pos, end - pos));
            pos = end;
            continue;
        }
        plain.append(text.substr(pos, r0 - pos));
        // In "x{ab:cd}y" r0 is 1 and d is 4, so the base is 2 long and starts at plain index 1.
        // The base is appended as it stands, without a search for brackets inside it.
        const size_t baseLength = d - r0 - 1;
        if (baseLength > 0)
            rubis->emplace_back(int32_t(plain.size()), int32_t(baseLength), text.substr(d + 1, e - d - 1));
        plain.append(text.substr(r0 + 1, baseLength));
        pos = e + 1;
    }
}

} // namespace BitmapFont
