#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/math/Rect.h"
#include "engine/text/UTF16String.h"

// Types the font, the markup parser and the text layout exchange.

// Style bits of a request or a glyph: 1 bold, 2 italic.
enum FontStyle : int32_t { kStyleNormal = 0, kStyleBold = 1, kStyleItalic = 2, kStyleBoldAndItalic = 3 };

// Text is handled as UTF-16 code units (UTF16String); each unit is one character (surrogate halves are looked up
// separately).

// One character of a font. `size`, `style` and `lastUsedFrame` live in memory only.
struct CharacterInfo {
    uint32_t index = 0xFFFFFFFFu; // all bits set: the entry's index is its position in the stored list
    Rectf uv;
    Rectf vert;
    float width = 0.0f;
    int32_t size = 0;
    int32_t style = 0;
    int32_t lastUsedFrame = 0;
    bool flipped = false;

    static const char* GetTypeString() { return "CharacterInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        if constexpr (requires { transfer.SetVersion(2); })
            transfer.SetVersion(2);
        transfer.Transfer(index, "index");
        transfer.Transfer(uv, "uv");
        transfer.Transfer(vert, "vert");
        transfer.Transfer(width, "width");
        transfer.Transfer(flipped, "flipped");
        transfer.Align();
    }
};

// One kerning pair; the font keeps them sorted by (first, second), both unsigned.
struct KerningEntry {
    uint16_t first = 0;
    uint16_t second = 0;
    float amount = 0.0f;
};

// Flags of a format change.
enum TextFormatFlags : int32_t {
    kFormatBold = 0x1,
    kFormatItalic = 0x2,
    kFormatColor = 0x4,
    kFormatSize = 0x8,
    kFormatMaterial = 0x10,
    kFormatQuad = 0x20,
    kFormatClosing = 0x8000,
};

// One markup tag of a text: where it stands, how many characters it takes, and what it changes.
struct TextFormatChange {
    int32_t startPosition = 0;
    int32_t length = 0;
    int32_t reserved = 0;
    ColorRGBA32 color{255, 255, 255, 255};
    int32_t size = 0;
    int32_t material = 0;
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
    int32_t flags = kFormatClosing;
};

// The format a character is drawn in.
struct TextFormat {
    int32_t style = 0;
    ColorRGBA32 color{255, 255, 255, 255};
    int32_t size = 0;
    int32_t material = 0;
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

// The formats in force: opening tags push a changed copy of the top, closing tags pop. The first record is never
// popped (a stray closing change is ignored rather than emptying the stack).
class TextFormatStack {
public:
    explicit TextFormatStack(const TextFormat& base) { m_Formats.push_back(base); }
    void Apply(const TextFormatChange& change);
    const TextFormat& Top() const { return m_Formats.back(); }

private:
    std::vector<TextFormat> m_Formats;
};
