#pragma once

// The inline text markup both of the layer's text renderers read. Attributes are written between "[" and "]" as
// letters with arguments (colour "c", outline "e", shadow "k", font size "f", letter spacing "l", pen moves "x" and
// "w", switches "p" and "i", save "<" and restore ">"); ruby between "{" and "}" as base ":" reading. cTextAttr is
// one set of attributes (readFromText adds the letters of one bracket); cAttr records where in the plain text a
// set takes effect; cRubi is one ruby run. ScanMarkup strips the markup from a text into reused buffers, so a text
// rebuilt every frame allocates nothing once the buffers have grown. Main thread only.

#include "engine/script/api/Color.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BitmapFont {

class cPresetColor : public System::Object {
public:
    cPresetColor() = default;
    cPresetColor(char16_t _name, TavroEngine::Color _color) : name(_name), color(_color) {}
    cPresetColor(const cPresetColor& other) : System::Object(), name(other.name), color(other.color) {}
    cPresetColor& operator=(const cPresetColor& other) {
        name = other.name;
        color = other.color;
        return *this;
    }

    char16_t name = 0;
    TavroEngine::Color color;
};

class cTextAttr : public System::Object {
public:
    static constexpr int32_t flag_KAGE = 0x1, flag_EDGE = 0x2, flag_LOCATE_X = 0x4, flag_WHITE_X = 0x8,
                             flag_BACKUP = 0x10, flag_RECOVER = 0x20, flag_COLOR_SET = 0x40, flag_KAGE_SET = 0x80,
                             flag_EDGE_SET = 0x100, flag_FONTSIZE_SET = 0x200, flag_PROPORTIONAL = 0x400,
                             flag_PROPORTIONAL_SET = 0x800, flag_ITALIC = 0x1000, flag_ITALIC_SET = 0x2000,
                             flag_LETTERSPACING_SET = 0x4000;
    static constexpr std::u16string_view s_hexDigit = u"0123456789abcdef";
    static constexpr std::u16string_view s_decDigit = u"0123456789";
    static constexpr size_t kPresetCount = 9;
    // The named colours ("c赤", "c2"), in index order.
    static const std::array<cPresetColor, kPresetCount>& s_presetColor();

    cTextAttr() = default;
    cTextAttr(TavroEngine::Color mojiCol, TavroEngine::Color edgeCol, int32_t fontSize)
        : m_mojiCol(mojiCol), m_edgeCol(edgeCol), m_fontSize(fontSize) {}
    // A copy carries the flags, colours, font size and letter spacing; the pen moves belong to the record they
    // were read into and are not carried.
    cTextAttr(const cTextAttr& attr) : System::Object() { assign(attr); }
    cTextAttr& operator=(const cTextAttr& attr) {
        assign(attr);
        return *this;
    }

    // Adds the attribute letters of `text` (one bracket's contents, without the brackets) to this record.
    void readFromText(std::u16string_view text);
    // The argument readers: each starts at idx and leaves it after what it consumed.
    TavroEngine::Color readColor(std::u16string_view text, int32_t& idx, int32_t flag);
    static int32_t readInt(std::u16string_view text, int32_t& idx);
    static bool readBool(std::u16string_view text, int32_t& idx);
    void setFlag(int32_t flag, bool f) { m_flag = f ? (m_flag | flag) : (m_flag & ~flag); }

    TavroEngine::Color mojiCol() const { return m_mojiCol; }
    void set_mojiCol(TavroEngine::Color c) { m_mojiCol = c; }
    TavroEngine::Color edgeCol() const { return m_edgeCol; }
    void set_edgeCol(TavroEngine::Color c) { m_edgeCol = c; }
    TavroEngine::Color kageCol() const { return m_kageCol; }
    void set_kageCol(TavroEngine::Color c) { m_kageCol = c; }
    int32_t fontSize() const { return m_fontSize; }
    void set_fontSize(int32_t v) { m_fontSize = v; }
    int32_t locateX() const { return m_locateX; }
    void set_locateX(int32_t v) { m_locateX = v; }
    int32_t whiteX() const { return m_whiteX; }
    void set_whiteX(int32_t v) { m_whiteX = v; }
    float letterSpacing() const { return m_letterSpacing; }
    void set_letterSpacing(float v) { m_letterSpacing = v; }

    bool isKage() const { return (m_flag & flag_KAGE) != 0; }
    void set_isKage(bool f) { setFlag(flag_KAGE, f); }
    bool isEdge() const { return (m_flag & flag_EDGE) != 0; }
    void set_isEdge(bool f) { setFlag(flag_EDGE, f); }
    bool isProportional() const { return (m_flag & flag_PROPORTIONAL) != 0; }
    void set_isProportional(bool f) { setFlag(flag_PROPORTIONAL, f); }
    bool isItalic() const { return (m_flag & flag_ITALIC) != 0; }
    void set_isItalic(bool f) { setFlag(flag_ITALIC, f); }
    bool isBackup() const { return (m_flag & flag_BACKUP) != 0; }
    bool isRecover() const { return (m_flag & flag_RECOVER) != 0; }
    bool isColorSet() const { return (m_flag & flag_COLOR_SET) != 0; }
    bool isKageSet() const { return (m_flag & flag_KAGE_SET) != 0; }
    bool isEdgeSet() const { return (m_flag & flag_EDGE_SET) != 0; }
    bool isFontSizeSet() const { return (m_flag & flag_FONTSIZE_SET) != 0; }
    bool isProportionalSet() const { return (m_flag & flag_PROPORTIONAL_SET) != 0; }
    bool isItalicSet() const { return (m_flag & flag_ITALIC_SET) != 0; }
    bool isLetterSpacingSet() const { return (m_flag & flag_LETTERSPACING_SET) != 0; }
    bool isLocateX() const { return (m_flag & flag_LOCATE_X) != 0; }
    bool isWhiteX() const { return (m_flag & flag_WHITE_X) != 0; }

    // A debugging text of the record (" c" and the glyph colour, then each effect present).
    System::String ToString() const;

    int32_t m_flag = 0;
    TavroEngine::Color m_mojiCol = TavroEngine::Color::white();
    TavroEngine::Color m_edgeCol;
    TavroEngine::Color m_kageCol;
    int32_t m_locateX = 0;
    int32_t m_whiteX = 0;
    int32_t m_fontSize = 0;
    float m_letterSpacing = 0;

private:
    void assign(const cTextAttr& attr) {
        m_flag = attr.m_flag;
        m_mojiCol = attr.m_mojiCol;
        m_edgeCol = attr.m_edgeCol;
        m_kageCol = attr.m_kageCol;
        m_fontSize = attr.m_fontSize;
        m_letterSpacing = attr.m_letterSpacing;
        m_locateX = m_whiteX = 0;
    }
};

class cAttr : public cTextAttr {
public:
    cAttr() = default;
    explicit cAttr(int32_t idx) : aIdx(idx) {}
    cAttr(const cAttr& other) : cTextAttr() { *this = other; }
    // Records are stored whole, pen moves included.
    cAttr& operator=(const cAttr& other) {
        cTextAttr::operator=(other);
        m_locateX = other.m_locateX;
        m_whiteX = other.m_whiteX;
        aIdx = other.aIdx;
        return *this;
    }

    int32_t aIdx = 0;
};

class cRubi : public System::Object {
public:
    cRubi() = default;
    cRubi(int32_t idx, int32_t len, std::u16string_view _rubi) : kIdx0(idx), kIdx1(idx + len - 1), rubi(_rubi) {}
    cRubi(const cRubi& other) : System::Object() { *this = other; }
    cRubi& operator=(const cRubi& other) {
        kIdx0 = other.kIdx0;
        kIdx1 = other.kIdx1;
        rubi = other.rubi;
        x0 = other.x0;
        x1 = other.x1;
        y = other.y;
        return *this;
    }

    int32_t kIdx0 = 0, kIdx1 = 0;
    std::u16string rubi;
    float x0 = 0, x1 = 0, y = 0;
};

// Strips the markup from `text`: the plain text goes to `plain`, attribute records to `attrs` and, when `rubis` is
// given, ruby runs to it (without it braces are ordinary characters). The outputs are cleared first and reuse their
// storage. A ruby with an empty base is dropped: it has nothing to stand over.
void ScanMarkup(std::u16string_view text, std::u16string& plain, std::vector<cAttr>& attrs, std::vector<cRubi>* rubis);

} // namespace BitmapFont
