/*
 * Lays out text for drawing and editing from static settings: it measures, wraps, turns characters
 * and inline markup into quads, and places carets, selections and hit-test points. Update derives
 * final sizes from the font settings, and the passes read those values, so it has to run again
 * after a setting changes. A pass typically has Prepare request the dynamic font's characters,
 * resolves the fonts once, then walks the text with a pen at x and y. Finished lines go to Align,
 * which shifts the vertices added since the line began. The glyph record, colour stack, alpha and
 * size list are shared statics, so two passes must not overlap.
 */
#include "game/uikit/LoomText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/script/api/Mathf.h"
#include "game/uikit/BMFont.h"
#include "game/uikit/BMSymbol.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/UIFont.h"
#include "platform/runtime/Exception.h"

namespace {

// The fonts of one operation, resolved once at its start rather than at every character: the bitmap font (the
// label's), the glyph set at the end of its replacement chain, and the TrueType font when no bitmap font is set.
struct TextFonts {
    UIFont* bitmap = nullptr;
    BMFont* glyphs = nullptr;
    TavroEngine::Font* dynamic = nullptr;
};

// A bitmap font takes precedence: once one is set the dynamic font is not looked at, even if the
// bitmap font yields no glyph set. Glyph lookups then find nothing rather than falling back.
TextFonts ResolveTextFonts() {
    TextFonts f;
    f.bitmap = LoomText::bitmapFont.Get();
    if (f.bitmap != nullptr)
        f.glyphs = f.bitmap->bmFont().Get();
    else
        f.dynamic = LoomText::dynamicFont.Get();
    return f;
}

// Halves away from zero, as the kit rounds everywhere.
int32_t TextRound(float value) {
    return TavroEngine::Mathf::RoundToInt(value);
}

// Masks to the low four bits, so callers may pass a shifted value without clearing what lies above
// the digit.
char16_t TextHexDigit(uint32_t value) {
    return u"0123456789ABCDEF"[value & 0xF];
}

// Writes the most significant digit first and drops bits above the requested digits: 0x0A with 2
// digits shifts by 4 for "0", then by 0 for "A". The buffer holds eight units, so digits must not
// exceed 8.
System::String TextHexString(uint32_t value, int digits) {
    char16_t units[8];
    for (int i = 0; i < digits; ++i)
        units[i] = TextHexDigit(value >> (4 * (digits - 1 - i)));
    return System::String(units, digits);
}

// Whether `digits` units at `offset` read back as `value` written with upper-case hex digits: true exactly when
// every unit is a hex digit (any other unit decodes as 15 and re-encodes as "F").
bool TextSameHex(const char16_t* text, int32_t offset, uint32_t value, int digits) {
    // Lower-case letters are folded first, so "ff8000" matches as well as "FF8000". A unit such as
    // "G" decodes as 15, is compared with "F" and fails, which is how ordinary bracketed text is
    // told from a colour.
    for (int i = 0; i < digits; ++i) {
        char16_t ch = text[offset + i];
        if (ch >= u'a' && ch <= u'z')
            ch = char16_t(ch - 32);
        if (ch != TextHexDigit(value >> (4 * (digits - 1 - i))))
            return false;
    }
    return true;
}

// Two digits make one byte: "7F" gives 7 << 4 | 15 = 127. There is no range check here, so the
// caller must know that both units exist.
int32_t TextHexPair(const char16_t* text, int32_t offset) {
    return (LoomMath::HexToDecimal(text[offset]) << 4) | LoomMath::HexToDecimal(text[offset + 1]);
}

// The decoders read a fixed number of units; outside the text they fail as an index of the text would.
void TextCheckRange(const System::String& text, int32_t offset, int32_t count) {
    // Subtracting from the length avoids overflow in offset + count. When the text is shorter than
    // count the right side is negative, so an offset of 0 fails too.
    if (offset < 0 || offset > text.Length() - count)
        throw System::IndexOutOfRangeException();
}

// An exact, case-sensitive comparison without a bounds check; the caller has to make sure that
// length units remain after the offset.
bool TextCodeIs(const char16_t* text, int32_t offset, const char16_t* code, int32_t length) {
    for (int32_t i = 0; i < length; ++i)
        if (text[offset + i] != code[i])
            return false;
    return true;
}

// The symbol whose sequence starts at `i`; null when symbols are off or none starts there.
BMSymbol* TextSymbolAt(const System::String& text, int32_t i, int32_t length) {
    return LoomText::useSymbols ? LoomText::GetSymbol(text, i, length) : nullptr;
}

// The corner order (x0,y0), (x0,y1), (x1,y1), (x1,y0) is a contract. Texture coordinates and
// colours are appended in the same order, and justified alignment reads vertex 0 as the left edge
// and vertex 2 as the right one.
void TextAddQuad(BetterList<TavroEngine::Vector3>& list, float x0, float y0, float x1, float y1) {
    TavroEngine::Vector3* v = list.Extend(4);
    v[0] = TavroEngine::Vector3(x0, y0, 0.0f);
    v[1] = TavroEngine::Vector3(x0, y1, 0.0f);
    v[2] = TavroEngine::Vector3(x1, y1, 0.0f);
    v[3] = TavroEngine::Vector3(x1, y0, 0.0f);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// State and markup

LoomText::GlyphInfo LoomText::glyph;

// Dynamic glyphs are requested at finalSize and scaled back by pixelDensity on lookup: fontSize 20
// at density 0.5 asks for size 40, and 40 * 0.5 is 20 units again. Line height includes the extra
// spacing, so size 20 with spacingY 4 at scale 0.5 gives 12.
void LoomText::UpdateSizes(UIFont* font) {
    finalSize = TextRound(float(fontSize) / pixelDensity);
    finalSpacingX = spacingX * fontScale;
    finalLineHeight = (float(fontSize) + spacingY) * fontScale;
    useSymbols = font != nullptr && font->hasSymbols() && encoding && symbolStyle != SymbolStyle::None;
}

// Sizes are refreshed in either case, while the baseline is measured just for a dynamic font and
// when request is true. Otherwise the baseline keeps its earlier value.
void LoomText::Update(bool request) {
    UpdateSizes(bitmapFont.Get());

    TavroEngine::Font* dynamic = dynamicFont.Get();
    if (dynamic == nullptr || !request)
        return;
    // The same texts every time, made once.
    static const System::String kBaselineProbe(u")_-");
    static const System::String kFallbackProbe(u"A");
    dynamic->RequestCharactersInTexture(kBaselineProbe, finalSize, fontStyle);
    // The parenthesis is the preferred probe. If the font lacks it, "A" is requested and measured
    // instead, and mTempChar then holds the metrics of whichever probe succeeded. With neither
    // available the baseline falls back to 0.
    if (!dynamic->GetCharacterInfo(u')', mTempChar, finalSize, fontStyle)) {
        dynamic->RequestCharactersInTexture(kFallbackProbe, finalSize, fontStyle);
        if (!dynamic->GetCharacterInfo(u'A', mTempChar, finalSize, fontStyle)) {
            baseline = 0.0f;
            return;
        }
    }
    const float yMax = mTempChar.vert.yMax();
    const float yMin = mTempChar.vert.yMin();
    // This is the middle of the probe glyph plus half of finalSize, so that the glyph sits centred
    // in its line. With yMax 15, yMin -5 and finalSize 24 it is 15 + (24 - 15 - 5) * 0.5 = 17, and
    // subtracting 17 puts the edges at -2 and -22, leaving 2 units on both sides.
    baseline = float(TextRound(yMax + (float(finalSize) - yMax + yMin) * 0.5f));
}

// Has to run after the sizes are updated and before dynamic glyphs are looked up, because the
// request uses finalSize and fontStyle and the lookups ask for the same pair. Bitmap fonts need no
// request.
void LoomText::Prepare(const System::String& text) {
    if (bitmapFont != nullptr)
        return;
    if (TavroEngine::Font* dynamic = dynamicFont.Get())
        dynamic->RequestCharactersInTexture(text, finalSize, fontStyle);
}

// For callers that just need to step over a code. Styles go to throwaway locals and the null stack
// leaves colours alone, but an alpha code still writes mAlpha; printing sets that back to 1 at its
// start.
bool LoomText::ParseSymbol(const System::String& text, int32_t& index) {
    int32_t sub = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    return ParseSymbol(text, index, nullptr, false, sub, bold, italic, underline, strike);
}

// Tries the codes from short to long, going by where the closing bracket sits and checking the
// remaining length before each longer read. On success index moves just past the code; on failure
// it is left alone, so the caller can treat the bracket as an ordinary character.
bool LoomText::ParseSymbol(const System::String& text, int32_t& index, BetterList<TavroEngine::Color>* colors,
                           bool premultiply, int32_t& sub, bool& bold, bool& italic, bool& underline, bool& strike) {
    const int32_t n = text.Length();
    const int32_t i = index;
    if (i < 0 || i + 3 > n || text.Data()[i] != u'[')
        return false;
    const char16_t* t = text.Data();

    if (t[i + 2] == u']') {
        if (t[i + 1] == u'-') {
            // The bottom entry is the base colour and stays, so surplus "[-]" codes are accepted
            // without emptying the stack. Printing reads the last entry right after a parse and
            // depends on this.
            if (colors != nullptr && colors->size > 1)
                colors->RemoveAt(colors->size - 1);
            index += 3;
            return true;
        }
        bool* style = nullptr;
        if (TextCodeIs(t, i, u"[b]", 3))
            style = &bold;
        else if (TextCodeIs(t, i, u"[i]", 3))
            style = &italic;
        else if (TextCodeIs(t, i, u"[u]", 3))
            style = &underline;
        else if (TextCodeIs(t, i, u"[s]", 3))
            style = &strike;
        if (style != nullptr) {
            *style = true;
            index += 3;
            return true;
        }
    }

    if (i + 4 > n)
        return false;
    // Closing style codes have to be tested before the alpha reading, since any four units ending
    // in a bracket would pass as alpha: "[/b]" would otherwise become a transparency. "[80]" gives
    // 128 / 255, about 0.5.
    if (t[i + 3] == u']') {
        bool* style = nullptr;
        if (TextCodeIs(t, i, u"[/b]", 4))
            style = &bold;
        else if (TextCodeIs(t, i, u"[/i]", 4))
            style = &italic;
        else if (TextCodeIs(t, i, u"[/u]", 4))
            style = &underline;
        else if (TextCodeIs(t, i, u"[/s]", 4))
            style = &strike;
        if (style != nullptr) {
            *style = false;
            index += 4;
            return true;
        }
        // Any other four units are an alpha code; units that are no hex digits count as 15.
        mAlpha = float(TextHexPair(t, i + 1)) / 255.0f;
        index += 4;
        return true;
    }

    if (i + 5 > n)
        return false;
    if (t[i + 4] == u']') {
        // The mode is 1 for subscript, 2 for superscript and 0 for neither. It is a single value,
        // not a stack, so either closing code returns to normal text.
        if (TextCodeIs(t, i, u"[sub]", 5)) {
            sub = 1;
            index += 5;
            return true;
        }
        if (TextCodeIs(t, i, u"[sup]", 5)) {
            sub = 2;
            index += 5;
            return true;
        }
    }

    if (i + 6 > n)
        return false;
    if (t[i + 5] == u']') {
        if (TextCodeIs(t, i, u"[/sub]", 6) || TextCodeIs(t, i, u"[/sup]", 6)) {
            sub = 0;
            index += 6;
            return true;
        }
        if (TextCodeIs(t, i, u"[/url]", 6)) {
            index += 6;
            return true;
        }
    }
    // The check for six units above also covers these four. For "[url=x]go[/url]" the bracket is
    // found at 6 and index becomes 7, so "go" prints as usual; without a closing bracket the rest
    // of the text is swallowed.
    if (TextCodeIs(t, i + 1, u"url=", 4)) {
        // Links are not drawn in any way of their own: the code is skipped, to its "]" or the end of the text.
        const int32_t close = text.IndexOf(u']', i + 4);
        index = close >= 0 ? close + 1 : n;
        return true;
    }

    if (i + 8 > n)
        return false;
    if (t[i + 7] == u']') {
        TavroEngine::Color c = ParseColor24(text, i + 1);
        // Colours are confirmed by encoding them again and comparing, so eight units that merely
        // look like a code stay visible text. The shift by 8 drops the alpha byte, which the six
        // digits do not contain.
        if (!TextSameHex(t, i + 1, uint32_t(LoomMath::ColorToInt(c)) >> 8, 6))
            return false;
        if (colors != nullptr) {
            // Six digits carry no alpha, so the new colour inherits that of the current top entry,
            // or 1 on an empty stack. Premultiplying then blends from mInvisible by that alpha
            // before the colour is pushed.
            c.a = colors->size > 0 ? (*colors)[colors->size - 1].a : 1.0f;
            if (premultiply && c.a != 1.0f)
                c = TavroEngine::Color::Lerp(mInvisible, c, c.a);
            colors->Add(c);
        }
        index += 8;
        return true;
    }

    // The longest form, eight digits, brings its own alpha and inherits nothing. Being last, it
    // rejects whatever is left.
    if (i + 10 > n || t[i + 9] != u']')
        return false;
    TavroEngine::Color c = ParseColor32(text, i + 1);
    if (!TextSameHex(t, i + 1, uint32_t(LoomMath::ColorToInt(c)), 8))
        return false;
    if (colors != nullptr) {
        if (premultiply && c.a != 1.0f)
            c = TavroEngine::Color::Lerp(mInvisible, c, c.a);
        colors->Add(c);
    }
    index += 10;
    return true;
}

// The copy starts at the first code found, so text without codes is returned as it came. For
// "a[b]c" the code at 1 seeds the buffer with "a", the walk resumes at 4 and "c" is added, giving
// "ac". Null text is handed back as null.
System::String LoomText::StripSymbols(const System::String& text) {
    if (text.IsNull())
        return text;
    std::u16string units;
    bool changed = false;
    for (int32_t i = 0, n = text.Length(); i < n;) {
        int32_t j = i;
        if (text.Data()[i] == u'[' && ParseSymbol(text, j)) {
            if (!changed) {
                units.assign(text.Data(), size_t(i));
                changed = true;
            }
            i = j;
            continue;
        }
        if (changed)
            units.push_back(text.Data()[i]);
        ++i;
    }
    return changed ? System::String(std::u16string_view(units)) : text;
}

// The index is that of the opening bracket, so the digits are read from index + 1. This differs
// from the colour decoders, whose offset points at the first digit.
float LoomText::ParseAlpha(const System::String& text, int32_t index) {
    TextCheckRange(text, index + 1, 2);
    const int32_t value = TextHexPair(text.Data(), index + 1);
    return TavroEngine::Mathf::Clamp01(float(value) / 255.0f);
}

// The factor is 1 / 255, mapping a byte to the range 0 to 1. Alpha is set to 1 here, and the
// markup parser replaces it with the inherited one.
TavroEngine::Color LoomText::ParseColor24(const System::String& text, int32_t offset) {
    TextCheckRange(text, offset, 6);
    const char16_t* t = text.Data();
    return TavroEngine::Color(float(TextHexPair(t, offset)) * 0.003921569f,
                              float(TextHexPair(t, offset + 2)) * 0.003921569f,
                              float(TextHexPair(t, offset + 4)) * 0.003921569f, 1.0f);
}

TavroEngine::Color LoomText::ParseColor32(const System::String& text, int32_t offset) {
    TextCheckRange(text, offset, 8);
    const char16_t* t = text.Data();
    return TavroEngine::Color(
        float(TextHexPair(t, offset)) * 0.003921569f, float(TextHexPair(t, offset + 2)) * 0.003921569f,
        float(TextHexPair(t, offset + 4)) * 0.003921569f, float(TextHexPair(t, offset + 6)) * 0.003921569f);
}

// The packed integer holds red in the top byte and alpha in the lowest. Casting to unsigned before
// the shift keeps a set top bit from spreading into the result.
System::String LoomText::EncodeColor24(const TavroEngine::Color& c) {
    return TextHexString(uint32_t(LoomMath::ColorToInt(c)) >> 8, 6);
}

System::String LoomText::EncodeColor32(const TavroEngine::Color& c) {
    return TextHexString(uint32_t(LoomMath::ColorToInt(c)), 8);
}

// Clamping after rounding keeps out-of-range alphas within two digits: 0.5 becomes 127.5, rounds
// to 128 and is written "80", while 1.5 is held at 255, "FF".
System::String LoomText::EncodeAlpha(float a) {
    return TextHexString(uint32_t(std::clamp(TextRound(a * 255.0f), 0, 255)), 2);
}

// ---------------------------------------------------------------------------------------------------------------
// Glyphs and symbols

namespace {

// Fills the one shared glyph record and returns its address, or null when no font or glyph is
// found. The next lookup overwrites it, so a caller that needs two glyphs at once must copy the
// first.
LoomText::GlyphInfo* TextGlyphOf(const TextFonts& fonts, int32_t ch, int32_t prev) {
    LoomText::GlyphInfo& g = LoomText::glyph;
    if (fonts.bitmap != nullptr) {
        if (fonts.glyphs == nullptr)
            return nullptr;
        const BMGlyph* b = fonts.glyphs->GetGlyph(ch);
        if (b == nullptr)
            return nullptr;
        // A prev of 0 means nothing to kern against, as at the start of a line. The kerning moves
        // both the glyph and its advance, so following characters shift along with it.
        const int32_t k = prev != 0 ? b->GetKerning(prev) : 0;
        g.v0.x = float(b->offsetX + k);
        // Bitmap offsets count downwards while vertex y grows upwards, hence the negation: offsetY
        // 3 and height 10 give a top of -3 and a bottom of -13.
        g.v1.y = float(-b->offsetY);
        g.v1.x = g.v0.x + float(b->width);
        g.v0.y = g.v1.y - float(b->height);
        // These are still pixel positions in the font's texture, with y counted from the top. The
        // printer turns them into texture coordinates.
        g.u0 = TavroEngine::Vector2(float(b->x), float(b->y + b->height));
        g.u1 = TavroEngine::Vector2(float(b->x + b->width), float(b->y));
        g.advance = float(b->advance + k);
        g.channel = b->channel;
        g.rotatedUVs = false;
        const float scale = LoomText::fontScale;
        if (scale != 1.0f) {
            g.v0 = g.v0 * scale;
            g.v1 = g.v1 * scale;
            g.advance *= scale;
        }
        return &g;
    }
    if (fonts.dynamic == nullptr)
        return nullptr;
    TavroEngine::CharacterInfo& info = LoomText::mTempChar;
    if (!fonts.dynamic->GetCharacterInfo(char16_t(ch), info, LoomText::finalSize, LoomText::fontStyle))
        return nullptr;
    const TavroEngine::Rect& vert = info.vert;
    const TavroEngine::Rect& uv = info.uv;
    g.v0.x = vert.xMin();
    g.v1.x = g.v0.x + vert.width();
    g.v0.y = vert.yMax() - LoomText::baseline;
    g.v1.y = g.v0.y - vert.height();
    g.u0 = TavroEngine::Vector2(uv.xMin(), uv.yMin());
    g.u1 = TavroEngine::Vector2(uv.xMax(), uv.yMax());
    g.advance = info.width;
    g.channel = 0;
    g.rotatedUVs = info.flipped;
    // Corners are rounded while still at the requested pixel size, before scaling. Rounding after
    // the scale would snap to layout units instead and could distort small glyphs.
    g.v0 = TavroEngine::Vector2(std::round(g.v0.x), std::round(g.v0.y));
    g.v1 = TavroEngine::Vector2(std::round(g.v1.x), std::round(g.v1.y));
    // Undoes the density division made when finalSize was computed and applies the font scale in
    // the same step.
    const float f = LoomText::fontScale * LoomText::pixelDensity;
    if (f != 1.0f) {
        g.v0 = g.v0 * f;
        g.v1 = g.v1 * f;
        g.advance *= f;
    }
    return &g;
}

// Gives the same advance as the full lookup without filling the shared record, though a dynamic
// lookup still overwrites mTempChar. Advance 12 with kerning -2 at scale 0.5 is 5. A result of 0
// also stands for a missing glyph, which is why the callers skip such characters.
float TextGlyphWidthOf(const TextFonts& fonts, int32_t ch, int32_t prev) {
    if (fonts.bitmap != nullptr) {
        if (fonts.glyphs == nullptr)
            return 0.0f;
        const BMGlyph* b = fonts.glyphs->GetGlyph(ch);
        if (b == nullptr)
            return 0.0f;
        return LoomText::fontScale * float(b->advance + (prev != 0 ? b->GetKerning(prev) : 0));
    }
    if (fonts.dynamic == nullptr)
        return 0.0f;
    TavroEngine::CharacterInfo& info = LoomText::mTempChar;
    if (fonts.dynamic->GetCharacterInfo(char16_t(ch), info, LoomText::finalSize, LoomText::fontStyle))
        return info.width * LoomText::fontScale * LoomText::pixelDensity;
    return 0.0f;
}

} // namespace

// The returned pointer refers to the shared record and holds good until the next glyph lookup.
// Fonts are resolved anew on each call, so loops here use the inner helper with fonts resolved
// once.
LoomText::GlyphInfo* LoomText::GetGlyph(int32_t ch, int32_t prev) {
    return TextGlyphOf(ResolveTextFonts(), ch, prev);
}

float LoomText::GetGlyphWidth(int32_t ch, int32_t prev) {
    return TextGlyphWidthOf(ResolveTextFonts(), ch, prev);
}

// Symbols belong to a bitmap font, so with a dynamic font the result is null.
BMSymbol* LoomText::GetSymbol(const System::String& text, int32_t index, int32_t textLength) {
    UIFont* font = bitmapFont.Get();
    return font != nullptr ? font->MatchSymbol(text, index, textLength) : nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Measuring and wrapping

TavroEngine::Vector2 LoomText::CalculatePrintedSize(const System::String& source) {
    if (System::String::IsNullOrEmpty(source))
        return TavroEngine::Vector2(0.0f, 0.0f);
    // Codes are removed up front, so the walk below has no markup to handle and the dynamic font
    // is asked just for characters that show.
    const System::String text = encoding ? StripSymbols(source) : source;
    Prepare(text);
    const TextFonts fonts = ResolveTextFonts();
    const char16_t* t = text.Data();
    const int32_t n = text.Length();
    float x = 0.0f, y = 0.0f, maxX = 0.0f;
    int32_t prev = 0;
    // Breaks by character rather than by word. In a width of 100, three widths of 40 without
    // spacing put two on the first line, recording maxX 80, and the third on the next, so the
    // result is 80 wide and two lines high.
    auto place = [&](float w) {
        if (float(TextRound(x + w)) > float(rectWidth)) {
            if (x > maxX)
                maxX = x - finalSpacingX;
            x = w;
            y += finalLineHeight;
        } else {
            x += w;
        }
    };
    for (int32_t i = 0; i < n; ++i) {
        const int32_t ch = t[i];
        if (ch == u'\n') {
            maxX = std::max(maxX, x);
            x = 0.0f;
            y += finalLineHeight;
            continue;
        }
        if (ch < u' ')
            continue;
        if (BMSymbol* symbol = TextSymbolAt(text, i, n)) {
            place(finalSpacingX + float(symbol->advance()) * fontScale);
            i += symbol->length() - 1;
            prev = 0;
            continue;
        }
        const float w = TextGlyphWidthOf(fonts, ch, prev);
        if (w == 0.0f)
            continue;
        place(w + finalSpacingX);
        prev = ch;
    }
    // Widths were added with their spacing, so the last one is taken off when the final line is
    // the widest. The height counts line breaks, and the extra line height accounts for the line
    // still open.
    return TavroEngine::Vector2(x > maxX ? x - finalSpacingX : maxX, y + finalLineHeight);
}

// Finds the index from which the tail of the text fits on one line, by listing the width of each
// unit and then subtracting from the end. Null or empty text, or a rectangle without width, gives
// 0.
int32_t LoomText::CalculateOffsetToFit(const System::String& text) {
    if (System::String::IsNullOrEmpty(text) || rectWidth < 1)
        return 0;
    Prepare(text);
    const TextFonts fonts = ResolveTextFonts();
    const char16_t* t = text.Data();
    const int32_t length = text.Length();
    int32_t prev = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (BMSymbol* symbol = TextSymbolAt(text, i, length)) {
            mSizes.Add(finalSpacingX + float(symbol->advance()) * fontScale);
            const int32_t len = symbol->length();
            // The symbol's width goes on its first unit and zeros on the others, which keeps
            // positions in mSizes equal to positions in the text.
            for (int32_t j = 1; j < len; ++j)
                mSizes.Add(0.0f);
            i += len - 1;
            prev = 0;
            continue;
        }
        const int32_t ch = t[i];
        const float w = TextGlyphWidthOf(fonts, ch, prev);
        mSizes.Add(w != 0.0f ? finalSpacingX + w : 0.0f);
        prev = ch;
    }
    float remaining = float(rectWidth);
    int32_t n = mSizes.size;
    // With a width of 50 and five units of 20, the remainder goes 30, 10, -10 and n stops at 2.
    // The unit at 2 overflowed, so n is raised to 3 and the last two units are kept. A remainder
    // of exactly 0 needs no correction.
    while (n > 0 && remaining > 0.0f)
        remaining -= mSizes[--n];
    // The list is shared and filled by appending, so it must be left empty for the next call.
    mSizes.Clear();
    if (remaining < 0.0f)
        ++n;
    return n;
}

System::String LoomText::GetEndOfLineThatFits(const System::String& text) {
    const int32_t offset = CalculateOffsetToFit(text);
    return System::String::IsNullOrEmpty(text) ? text : text.Substring(offset);
}

// A trailing space is turned into the line feed, so "ab " and "ab" both end as "ab" plus a feed. A
// lone space is not replaced; the feed is added after it.
void LoomText::EndLine(std::u16string& s) {
    const size_t n = s.size();
    if (n > 1 && IsSpace(s[n - 1]))
        s[n - 1] = u'\n';
    else
        s.push_back(u'\n');
}

// Leaves the length as it is: without a trailing space nothing happens. A word split in the middle
// therefore gets no line feed when the character count is kept, and the break there is left to the
// printer's own width check.
void LoomText::ReplaceSpaceWithNewline(std::u16string& s) {
    const size_t n = s.size();
    if (n > 1 && IsSpace(s[n - 1]))
        s[n - 1] = u'\n';
}

// Copies text word by word, inserting line feeds, and returns whether it fitted. Too small a
// rectangle, or a line height under 1, gives an empty result and false. Trace with width 50,
// glyphs of 10 and room for two lines: "aaa " is copied with 10 left, the second "b" of "bbbb"
// overflows, the space becomes a feed, and the word is measured again from its start on line two.
bool LoomText::WrapText(const System::String& source, System::String& finalText, bool keepCharCount) {
    if (rectWidth < 1 || rectHeight < 1 || finalLineHeight < 1.0f) {
        finalText = System::String::Empty();
        return false;
    }
    const float height =
        maxLines > 0 ? std::min(float(rectHeight), finalLineHeight * float(maxLines)) : float(rectHeight);
    const float limit = maxLines > 0 ? float(maxLines) : 1000000.0f;
    // The small addition absorbs float error, so 59.999 / 20 still counts as 3 lines. A height of
    // 50 with lines of 20 gives 2.
    const int32_t maxLineCount = int32_t(std::floor(std::min(limit, height / finalLineHeight) + 0.01f));
    if (maxLineCount == 0) {
        finalText = System::String::Empty();
        return false;
    }
    const System::String text = System::String::IsNullOrEmpty(source) ? System::String(u" ") : source;
    Prepare(text);
    const TextFonts fonts = ResolveTextFonts();
    const char16_t* t = text.Data();
    const int32_t textLength = text.Length();

    std::u16string sb;
    sb.reserve(size_t(textLength) + 8);
    auto endLine = [&] {
        if (keepCharCount)
            ReplaceSpaceWithNewline(sb);
        else
            EndLine(sb);
    };
    float remaining = float(rectWidth);
    // start is the first unit not yet copied and offset the one being measured, so the units
    // between them are the pending word. lineIsEmpty stays true until a whole word has been copied
    // to the current line.
    int32_t start = 0;
    int32_t offset = 0;
    int32_t lineCount = 1;
    int32_t prev = 0;
    bool lineIsEmpty = true;
    bool fits = true;
    bool eastern = false;
    bool cutAtLastLine = false;

    for (; offset < textLength; ++offset) {
        const int32_t ch = t[offset];
        if (ch >= 0x3000)
            eastern = true; // ideographic text: any character may end a line, and a split is no failure

        if (ch == u'\n') {
            // Leaving here keeps offset short of the end, which the result below uses to see that
            // text was left over.
            if (lineCount == maxLineCount)
                break;
            remaining = float(rectWidth);
            // The count of offset - start + 1 takes the pending word together with its line feed.
            if (start < offset)
                sb.append(t + start, size_t(offset - start + 1));
            else
                sb.push_back(u'\n');
            lineIsEmpty = true;
            ++lineCount;
            start = offset + 1;
            prev = 0;
            continue;
        }

        if (encoding && ch == u'[') {
            int32_t after = offset;
            if (ParseSymbol(text, after)) {
                // One less than the end of the code, because the loop adds one. Codes take no
                // width, and prev is untouched, so kerning carries across them.
                offset = after - 1; // the code stays in the word and is copied with it
                continue;
            }
        }

        BMSymbol* symbol = TextSymbolAt(text, offset, textLength);
        float glyphWidth;
        if (symbol != nullptr) {
            glyphWidth = finalSpacingX + float(symbol->advance()) * fontScale;
        } else {
            const float w = TextGlyphWidthOf(fonts, ch, prev);
            if (w == 0.0f)
                continue;
            glyphWidth = finalSpacingX + w;
        }
        remaining -= glyphWidth;

        // A space completes the pending word, which is copied with the space included. From then
        // on the line is no longer empty, so a later overflow can move a whole word.
        if (IsSpace(ch) && !eastern && start < offset) {
            int32_t count = offset - start + 1;
            // The last line does not end in a space. Keeping the character count, a space that still fits stays
            // (the label maps indices through the wrapped text); one that overflows ends the walk here anyway.
            if (lineCount == maxLineCount && remaining <= 0.0f && (!keepCharCount || TextRound(remaining) < 0))
                --count;
            sb.append(t + start, size_t(count));
            lineIsEmpty = false;
            start = offset + 1;
        }

        // Rounding tolerates an excess of less than half a unit: -0.4 still fits, -0.6 does not.
        if (TextRound(remaining) < 0) {
            if (lineIsEmpty || lineCount == maxLineCount) {
                // The word cannot move to a new line: it is split here. (A space that overflowed the last line
                // has already ended the word before it, and starts nothing.)
                const bool spaceTaken = start > offset;
                if (offset > start)
                    sb.append(t + start, size_t(offset - start));
                // Splitting a word of non-ideographic text is what makes the wrap report failure;
                // overflowing on a space, or in eastern text, does not.
                if (!IsSpace(ch) && !eastern)
                    fits = false;
                // The comparison uses the count before the increment. On the last line this leaves
                // lineCount one above the limit, which also tells the return value that lines ran
                // out.
                if (lineCount++ == maxLineCount) {
                    cutAtLastLine = true;
                    break;
                }
                // Keeping the character count, the space that ends the line stays and becomes its line feed, so
                // indices into the wrapped text are indices into the source.
                if (keepCharCount && IsSpace(ch) && !spaceTaken)
                    sb.push_back(char16_t(ch));
                endLine();
                lineIsEmpty = true;
                // A space that caused the break is consumed. Any other character opens the new
                // line, so its width is already taken from the fresh remainder.
                if (IsSpace(ch)) {
                    start = offset + 1;
                    remaining = float(rectWidth);
                } else {
                    start = offset;
                    remaining = float(rectWidth) - glyphWidth;
                }
                prev = 0;
            } else {
                // The word moves to a new line and is measured again from its start.
                lineIsEmpty = true;
                // Stepping back to start - 1 makes the loop resume at the word's first unit.
                // Marking the line empty is what guarantees progress: if the word overflows again
                // it is split instead of being moved once more.
                remaining = float(rectWidth);
                ++lineCount;
                endLine();
                prev = 0;
                offset = start - 1;
                continue;
            }
        } else {
            prev = ch;
        }

        if (symbol != nullptr) {
            offset += symbol->length() - 1;
            prev = 0;
        }
    }

    // Copies the pending word when the text ended or a line feed met the line limit. After a cut
    // on the last line the part that fits is already in the buffer, so copying again would
    // duplicate or overrun it.
    if (!cutAtLastLine && start < offset)
        sb.append(t + start, size_t(std::min(offset, textLength) - start));
    finalText = System::String(std::u16string_view(sb));
    // With maxLines at 0 the second condition cannot hold, because lineCount starts at 1, so just
    // reaching the end of the text counts as fitting.
    return fits && (offset == textLength || lineCount <= std::min(maxLines, maxLineCount));
}

// ---------------------------------------------------------------------------------------------------------------
// Printing

void LoomText::Print(const System::String& text, BetterList<TavroEngine::Vector3>& verts,
                     BetterList<TavroEngine::Vector2>* uvs, BetterList<TavroEngine::Color32>* cols) {
    if (System::String::IsNullOrEmpty(text))
        return;
    Prepare(text);
    PrintPrepared(text, verts, uvs, cols);
}

// Appends to the caller's lists without clearing them. uvs and cols may each be null; when present
// they get one entry per vertex, so lists that start level stay level. For a dynamic font the text
// must already have been requested at the current size and style.
void LoomText::PrintPrepared(const System::String& text, BetterList<TavroEngine::Vector3>& verts,
                             BetterList<TavroEngine::Vector2>* uvs, BetterList<TavroEngine::Color32>* cols) {
    if (System::String::IsNullOrEmpty(text))
        return;
    // Marks the first vertex of the line not yet aligned. It moves forward after each alignment,
    // so that a finished line is not shifted twice.
    int32_t indexOffset = verts.size;
    const TextFonts fonts = ResolveTextFonts();

    // White is the base of the colour stack, under whatever the markup pushes. The stack is
    // shared, so each exit after this point has to clear it or the next print would start on
    // leftover colours.
    mColors.Add(TavroEngine::Color::white());
    mAlpha = 1.0f;

    const float fs = fontScale;
    TavroEngine::Color gb = tint * gradientBottom;
    TavroEngine::Color gt = tint * gradientTop;
    TavroEngine::Color32 uc = TavroEngine::Color32(tint);
    const float sizePD = float(finalSize) * pixelDensity;

    TavroEngine::Rect uvRect;
    float invX = 0.0f, invY = 0.0f;
    if (fonts.bitmap != nullptr) {
        uvRect = fonts.bitmap->uvRect();
        // Scale factors from font pixels to the font's part of the texture. With xMin 0.5, width
        // 0.5 and texWidth 256, pixel 64 lands at 0.5 + 64 * 0.5 / 256 = 0.625. The y axis is
        // subtracted from yMax because pixels count from the top.
        invX = uvRect.width() / float(fonts.bitmap->texWidth());
        invY = uvRect.height() / float(fonts.bitmap->texHeight());
    }
    auto toTexture = [&](TavroEngine::Vector2& u) {
        if (fonts.bitmap == nullptr)
            return;
        u.x = uvRect.xMin() + invX * u.x;
        u.y = uvRect.yMax() - invY * u.y;
    };

    const char16_t* t = text.Data();
    const int32_t textLength = text.Length();
    float x = 0.0f, y = 0.0f;
    int32_t prev = 0;
    int32_t subscriptMode = 0;
    bool bold = false, italic = false, underline = false, strike = false;

    // A line is full: false when the character does not fit even an empty line, which ends the print.
    auto fullLine = [&]() {
        if (x == 0.0f)
            return false;
        if (alignment != Alignment::Left && indexOffset < verts.size) {
            Align(verts, indexOffset, x - finalSpacingX);
            indexOffset = verts.size;
        }
        x = 0.0f;
        y += finalLineHeight;
        return true;
    };
    // Takes heights relative to the glyph's own line, so each line runs through the whole
    // gradient. With sizePD 20 and scale 1, a y of -20 gives 0, the bottom colour, and a y of 0
    // gives 1, the top colour. Results go to the shared s_c0 and s_c1.
    auto gradientColors = [&](float y0, float y1) {
        const float t0 = (sizePD + y0 / fs) / sizePD;
        const float t1 = (sizePD + y1 / fs) / sizePD;
        s_c0 = TavroEngine::Color32(TavroEngine::Color::Lerp(gb, gt, t0));
        s_c1 = TavroEngine::Color32(TavroEngine::Color::Lerp(gb, gt, t1));
    };

    for (int32_t i = 0; i < textLength; ++i) {
        const int32_t ch = t[i];

        if (ch == u'\n') {
            // Aligned before x is reset, since the line's printed width is read from the pen, less
            // the spacing after its last character.
            if (alignment != Alignment::Left) {
                Align(verts, indexOffset, x - finalSpacingX);
                indexOffset = verts.size;
            }
            x = 0.0f;
            y += finalLineHeight;
            prev = 0;
            continue;
        }
        if (ch < u' ') {
            prev = ch;
            continue;
        }

        if (encoding && ch == u'[') {
            int32_t after = i;
            if (ParseSymbol(text, after, &mColors, premultiply, subscriptMode, bold, italic, underline, strike)) {
                // Recomputed after each code, whatever its kind, from the top of the stack, the
                // tint and the last alpha code. A closed colour thus restores the one beneath it.
                TavroEngine::Color fc = tint * mColors[mColors.size - 1];
                fc.a *= mAlpha;
                uc = TavroEngine::Color32(fc);
                for (int32_t j = 0; j < mColors.size - 2; ++j)
                    fc.a *= mColors[j].a;
                if (gradient) {
                    gb = gradientBottom * fc;
                    gt = gradientTop * fc;
                }
                i = after - 1;
                continue;
            }
        }

        if (BMSymbol* symbol = TextSymbolAt(text, i, textLength)) {
            float v0x = x + float(symbol->offsetX()) * fs;
            float v1x = v0x + float(symbol->width()) * fs;
            float v1y = -(y + float(symbol->offsetY()) * fs);
            float v0y = v1y - float(symbol->height()) * fs;
            const float advance = float(symbol->advance()) * fs;
            if (float(TextRound(x + advance)) > float(rectWidth)) {
                const float oldX = x;
                if (!fullLine()) {
                    mColors.Clear();
                    return;
                }
                // The corners were computed before the break, so they are moved back by the old
                // pen position and down one line. The old x must be saved first because fullLine
                // resets it.
                v0x -= oldX;
                v1x -= oldX;
                v0y -= finalLineHeight;
                v1y -= finalLineHeight;
            }
            TextAddQuad(verts, v0x, v0y, v1x, v1y);
            x += finalSpacingX + advance;
            i += symbol->length() - 1;
            prev = 0;
            if (uvs != nullptr) {
                // The symbol's rectangle is used directly, without the pixel conversion that
                // bitmap glyphs go through.
                const TavroEngine::Rect& r = symbol->uvRect();
                uvs->Add(TavroEngine::Vector2(r.xMin(), r.yMin()));
                uvs->Add(TavroEngine::Vector2(r.xMin(), r.yMax()));
                uvs->Add(TavroEngine::Vector2(r.xMax(), r.yMax()));
                uvs->Add(TavroEngine::Vector2(r.xMax(), r.yMin()));
            }
            if (cols != nullptr) {
                // Outside the coloured style a symbol keeps its own colours, since it is
                // multiplied by white, but still follows the text's alpha.
                const TavroEngine::Color32 c =
                    symbolStyle == SymbolStyle::Colored ? uc : TavroEngine::Color32(255, 255, 255, uc.a);
                for (int k = 0; k < 4; ++k)
                    cols->Add(c);
            }
            continue;
        }

        const GlyphInfo* found = TextGlyphOf(fonts, ch, prev);
        if (found == nullptr)
            continue;
        GlyphInfo g = *found; // the shared record is overwritten by the underline's lookup below

        if (subscriptMode != 0) {
            g.v0 = g.v0 * 0.75f;
            g.v1 = g.v1 * 0.75f;
            // Added after the corners were shrunk to three quarters, so the shift itself is not
            // shrunk. For size 20 at scale 1 a subscript drops by 8 units and a superscript rises
            // by 1.
            const float shift = subscriptMode == 1 ? -fs * float(fontSize) * 0.4f : fs * float(fontSize) * 0.05f;
            g.v0.y += shift;
            g.v1.y += shift;
        }
        float v0x = g.v0.x + x;
        float v1x = g.v1.x + x;
        float v0y = g.v0.y - y;
        float v1y = g.v1.y - y;

        // Positive spacing is left out, so the gap after the last character does not force a
        // break: at x 90 an advance of 10 fits a width of 100 even with spacing 2. Negative
        // spacing does count.
        const float w = g.advance + (finalSpacingX < 0.0f ? finalSpacingX : 0.0f);
        if (float(TextRound(x + w)) > float(rectWidth)) {
            const float oldX = x;
            if (!fullLine()) {
                mColors.Clear();
                return;
            }
            v0x -= oldX;
            v1x -= oldX;
            v0y -= finalLineHeight;
            v1y -= finalLineHeight;
        }

        // Read after a possible break, so an underline starts on the line where the character
        // ended up.
        const float startX = x;
        int32_t dc = ch;
        // dc just decides whether a space is drawn. A plain space advances the pen and adds no
        // quad, while an underlined or struck one goes on so that its piece of the line is drawn
        // and the line has no gaps between words.
        if (IsSpace(ch)) {
            if (underline)
                dc = u'_';
            else if (strike)
                dc = u'-';
        }
        const float newX = x + (finalSpacingX + g.advance) * (subscriptMode != 0 ? 0.75f : 1.0f);
        if (IsSpace(dc)) {
            x = newX;
            prev = ch;
            continue;
        }

        // Bold is the same glyph drawn four times at small offsets. Texture coordinates, colours
        // and vertices must all use this count, or the lists drift apart.
        const int copies = bold ? 4 : 1;
        if (uvs != nullptr) {
            toTexture(g.u0);
            toTexture(g.u1);
            TavroEngine::Vector2* u = uvs->Extend(4 * copies);
            for (int c = 0; c < copies; ++c, u += 4) {
                u[0] = g.u0;
                // A glyph stored turned in the texture has corners 1 and 3 exchanged, while the
                // vertices keep their usual order.
                if (g.rotatedUVs) {
                    u[1] = TavroEngine::Vector2(g.u1.x, g.u0.y);
                    u[2] = g.u1;
                    u[3] = TavroEngine::Vector2(g.u0.x, g.u1.y);
                } else {
                    u[1] = TavroEngine::Vector2(g.u0.x, g.u1.y);
                    u[2] = g.u1;
                    u[3] = TavroEngine::Vector2(g.u1.x, g.u0.y);
                }
            }
        }
        if (cols != nullptr) {
            if (g.channel == 0 || g.channel == 15) {
                if (gradient) {
                    gradientColors(g.v0.y, g.v1.y);
                    for (int c = 0; c < copies; ++c) {
                        cols->Add(s_c0);
                        cols->Add(s_c1);
                        cols->Add(s_c1);
                        cols->Add(s_c0);
                    }
                } else {
                    std::fill_n(cols->Extend(4 * copies), 4 * copies, uc);
                }
            } else {
                // A glyph of one channel of a packed texture: the channel's weight tells the shader where to read.
                TavroEngine::Color c = TavroEngine::Color(uc) * 0.49f;
                // White text with channel 4 becomes red 0.49 + 0.51 = 1 with the others at 0.49.
                // The text colour is squeezed into the lower half of the range and the raised
                // component marks the channel. The gradient is not applied to such glyphs.
                switch (g.channel) {
                case 1:
                    c.b += 0.51f;
                    break;
                case 2:
                    c.g += 0.51f;
                    break;
                case 4:
                    c.r += 0.51f;
                    break;
                case 8:
                    c.a += 0.51f;
                    break;
                default:
                    break;
                }
                const TavroEngine::Color32 packed(c);
                for (int k = 0; k < 4 * copies; ++k)
                    cols->Add(packed);
            }
        }

        // The italic slant: a tenth of the quad's height either way.
        const float k = fontSize != 0 ? float(fontSize) * 0.1f * ((v1y - v0y) / float(fontSize)) : (v1y - v0y) * 0.1f;
        // A quad whose v1y edge lies 20 above its v0y edge has k = 2: the v0y edge moves 2 left
        // and the v1y edge 2 right, so the glyph leans without changing width.
        if (!bold) {
            if (!italic) {
                TextAddQuad(verts, v0x, v0y, v1x, v1y);
            } else {
                verts.Add(TavroEngine::Vector3(v0x - k, v0y, 0.0f));
                verts.Add(TavroEngine::Vector3(v0x + k, v1y, 0.0f));
                verts.Add(TavroEngine::Vector3(v1x + k, v1y, 0.0f));
                verts.Add(TavroEngine::Vector3(v1x - k, v0y, 0.0f));
            }
        } else {
            // Offsets come in pairs. The first number acts like the slant, moving the v0y and v1y
            // edges in opposite directions, and italic simply adds to it; the second moves the
            // whole quad vertically.
            for (int c = 0; c < 4; ++c) {
                const float a = mBoldOffset[c * 2];
                const float b = mBoldOffset[c * 2 + 1];
                const float s = a + (italic ? k : 0.0f);
                verts.Add(TavroEngine::Vector3(v0x - s, v0y + b, 0.0f));
                verts.Add(TavroEngine::Vector3(v0x + s, v1y + b, 0.0f));
                verts.Add(TavroEngine::Vector3(v1x + s, v1y + b, 0.0f));
                verts.Add(TavroEngine::Vector3(v1x - s, v0y + b, 0.0f));
            }
        }

        // One line is drawn per character, and strike wins when both styles are on. This lookup
        // replaces the shared record, which is why the glyph's own data was copied before.
        if (underline || strike) {
            if (const GlyphInfo* dash = TextGlyphOf(fonts, strike ? u'-' : u'_', ch)) {
                GlyphInfo d = *dash;
                if (uvs != nullptr) {
                    toTexture(d.u0);
                    toTexture(d.u1);
                    // The middle column of the dash glyph, so the line shows no ends of its own.
                    const float cx = (d.u0.x + d.u1.x) * 0.5f;
                    uvs->Add(TavroEngine::Vector2(cx, d.u0.y));
                    uvs->Add(TavroEngine::Vector2(cx, d.u1.y));
                    uvs->Add(TavroEngine::Vector2(cx, d.u1.y));
                    uvs->Add(TavroEngine::Vector2(cx, d.u0.y));
                }
                const float e0 = d.v0.y - y;
                const float e1 = d.v1.y - y;
                // The piece runs from the pen before the character to the pen after it, spacing
                // included, so neighbouring pieces meet. Only the height is taken from the dash
                // glyph; its width and kerning play no part.
                verts.Add(TavroEngine::Vector3(startX, e0, 0.0f));
                verts.Add(TavroEngine::Vector3(startX, e1, 0.0f));
                verts.Add(TavroEngine::Vector3(newX, e1, 0.0f));
                verts.Add(TavroEngine::Vector3(newX, e0, 0.0f));
                if (cols != nullptr) {
                    if (gradient) {
                        gradientColors(d.v0.y, d.v1.y);
                        cols->Add(s_c0);
                        cols->Add(s_c1);
                        cols->Add(s_c1);
                        cols->Add(s_c0);
                    } else {
                        for (int c = 0; c < 4; ++c)
                            cols->Add(uc);
                    }
                }
            }
        }

        x = newX;
        prev = ch;
    }

    // The last line has no line feed or break to trigger its alignment, so it is done here.
    if (alignment != Alignment::Left && indexOffset < verts.size)
        Align(verts, indexOffset, x - finalSpacingX);
    mColors.Clear();
}

// Shifts the vertices from indexOffset to the end of the list, so it must run before the next line
// adds any. printedWidth is expected without trailing spacing. A line with no vertices is ignored,
// and one wider than the rectangle is left where it is.
void LoomText::Align(BetterList<TavroEngine::Vector3>& verts, int32_t indexOffset, float printedWidth) {
    if (indexOffset < 0 || indexOffset >= verts.size)
        return;
    TavroEngine::Vector3* v = verts.buffer->Data();
    const float width = float(rectWidth);
    switch (alignment) {
    case Alignment::Right: {
        const float pad = width - printedWidth;
        if (pad < 0.0f)
            return;
        for (int32_t i = indexOffset; i < verts.size; ++i)
            v[i].x += pad;
        return;
    }
    case Alignment::Center: {
        float pad = (width - printedWidth) * 0.5f;
        if (pad < 0.0f)
            return;
        // Half a unit more when the free space is odd against the rectangle, so glyph edges stay on whole units.
        const int32_t diff = TextRound(width - printedWidth);
        const int32_t intWidth = TextRound(width);
        // With a width of 100 and 61 printed, the free 39 is odd and 100 is even, so at scale 1
        // the pad goes from 19.5 to 20. With 101 and 60 both are odd and the pad stays 20.5.
        if ((diff & 1) != (intWidth & 1))
            pad += 0.5f * fontScale;
        for (int32_t i = indexOffset; i < verts.size; ++i)
            v[i].x += pad;
        return;
    }
    case Alignment::Justified: {
        if (printedWidth < width * 0.65f)
            return; // a short line (the last of a paragraph) stays left-aligned
        // Less than two units of free space in total is not worth spreading.
        if ((width - printedWidth) * 0.5f < 1.0f)
            return;
        const int32_t count = verts.size - indexOffset;
        if (count < 4)
            return;
        const int32_t quads = count / 4;
        if (quads < 2)
            return;
        const float scale = width / printedWidth;
        const float step = 1.0f / float(quads - 1);
        // The first quad stays put and the last ends at the right edge, with those between blended
        // by their order. For width 200 and 160 printed, a last quad from 140 to 160 has scaled
        // edges 175 and 200 and lands at 180 to 200, keeping its width of 20. This needs the
        // vertices to come in groups of four.
        for (int32_t m = 1; m < quads; ++m) {
            const int32_t j = indexOffset + m * 4;
            const float x0 = v[j].x;
            const float x1 = v[j + 2].x;
            const float w = x1 - x0;
            const float x0a = x0 * scale;
            const float x1a = x1 * scale;
            const float left = float(TextRound(TavroEngine::Mathf::Lerp(x0a, x1a - w, float(m) * step)));
            const float right = float(TextRound(TavroEngine::Mathf::Lerp(x0a + w, x1a, float(m) * step)));
            v[j].x = left;
            v[j + 1].x = left;
            v[j + 2].x = right;
            v[j + 3].x = right;
        }
        return;
    }
    // Automatic is not resolved here; it leaves the vertices as they are, the same as Left.
    case Alignment::Automatic:
    case Alignment::Left:
        return;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Character positions, caret and selection

void LoomText::PrintCharacterPositions(const System::String& source, BetterList<TavroEngine::Vector3>& verts,
                                       BetterList<int32_t>& indices) {
    const System::String text = System::String::IsNullOrEmpty(source) ? System::String(u" ") : source;
    Prepare(text);
    const TextFonts fonts = ResolveTextFonts();
    const char16_t* t = text.Data();
    const int32_t textLength = text.Length();
    // Half the line's font height, so points lie at mid-height of the text and a position anywhere
    // over a line is nearest to that line.
    const float h = float(fontSize) * fontScale * 0.5f;
    int32_t indexOffset = verts.size;
    float x = 0.0f, y = 0.0f;
    int32_t prev = 0;

    // Places a width; false when it does not fit even an empty line, which ends the walk.
    auto place = [&](float w) {
        if (float(TextRound(x + w)) > float(rectWidth)) {
            if (x == 0.0f)
                return false;
            if (alignment != Alignment::Left && indexOffset < verts.size) {
                Align(verts, indexOffset, x - finalSpacingX);
                indexOffset = verts.size;
            }
            x = w;
            y += finalLineHeight;
        } else {
            x += w;
        }
        return true;
    };

    for (int32_t i = 0; i < textLength; ++i) {
        const int32_t ch = t[i];
        // Added before any break is decided, so a character that wraps leaves this point at the
        // end of the old line and gets its second point on the new one.
        verts.Add(TavroEngine::Vector3(x, -y - h, 0.0f));
        indices.Add(i);

        if (ch == u'\n') {
            if (alignment != Alignment::Left) {
                Align(verts, indexOffset, x - finalSpacingX);
                indexOffset = verts.size;
            }
            x = 0.0f;
            y += finalLineHeight;
            prev = 0;
            continue;
        }
        if (ch < u' ') {
            prev = 0;
            continue;
        }
        if (encoding && ch == u'[') {
            int32_t after = i;
            if (ParseSymbol(text, after)) {
                // The code got a single point, at its opening bracket; the units inside it are
                // skipped and cannot be picked.
                i = after - 1;
                continue;
            }
        }
        if (BMSymbol* symbol = TextSymbolAt(text, i, textLength)) {
            if (!place(float(symbol->advance()) * fontScale + finalSpacingX))
                return;
            verts.Add(TavroEngine::Vector3(x, -y - h, 0.0f));
            indices.Add(i + 1);
            i += symbol->length() - 1;
            prev = 0;
            continue;
        }
        const float w = TextGlyphWidthOf(fonts, ch, prev);
        if (w == 0.0f)
            continue;
        if (!place(w + finalSpacingX))
            return;
        verts.Add(TavroEngine::Vector3(x, -y - h, 0.0f));
        indices.Add(i + 1);
        prev = ch;
    }
    if (alignment != Alignment::Left && indexOffset < verts.size)
        Align(verts, indexOffset, x - finalSpacingX);
}

// Returns a position in verts, which the caller maps to a text index through the list filled
// alongside it. An empty list gives 0.
int32_t LoomText::GetClosestCharacter(const BetterList<TavroEngine::Vector3>& verts, const TavroEngine::Vector2& pos) {
    float bestX = std::numeric_limits<float>::max();
    float bestY = std::numeric_limits<float>::max();
    int32_t best = 0;
    for (int32_t i = 0; i < verts.size; ++i) {
        const TavroEngine::Vector3& v = verts[i];
        const float dy = std::fabs(pos.y - v.y);
        if (dy > bestY)
            continue;
        const float dx = std::fabs(pos.x - v.x);
        // The nearest line is chosen first and x decides within it: a vertically closer point wins
        // however far away its x is. For (12, -5) against (10, -10), (20, -10) and (12, -30), the
        // first wins although the third matches x exactly. Ties keep the earlier point.
        if (dy < bestY || dx < bestX) {
            bestY = dy;
            bestX = dx;
            best = i;
        }
    }
    return best;
}

// Either output may be null and is then skipped. start and end may come in any order; the caret
// goes at end, the moving side of the selection. The walk follows the printer's breaking so that
// the marks line up with the drawn text.
void LoomText::PrintCaretAndSelection(const System::String& source, int32_t start, int32_t end,
                                      BetterList<TavroEngine::Vector3>* caret,
                                      BetterList<TavroEngine::Vector3>* highlight) {
    const System::String text = System::String::IsNullOrEmpty(source) ? System::String(u" ") : source;
    Prepare(text);
    const TextFonts fonts = ResolveTextFonts();
    const char16_t* t = text.Data();
    const int32_t textLength = text.Length();

    const int32_t caretPos = end;
    const int32_t selStart = std::min(start, end);
    const int32_t selEnd = std::max(start, end);
    const float h = float(fontSize) * fontScale;
    const int32_t caretOffset = caret != nullptr ? caret->size : 0;
    int32_t highlightOffset = highlight != nullptr ? highlight->size : 0;
    float x = 0.0f, y = 0.0f;
    int32_t ch = 0;
    bool caretSet = false;
    bool highlighting = false;
    TavroEngine::Vector2 last0, last1;

    auto thinQuad = [&] { TextAddQuad(*highlight, x, -y - h, x + 2.0f, -y); };
    // A highlight run is opened with its two left vertices and stays half a quad until this adds
    // the right two, taken from the last placed character. The order matches that of the other
    // quads. A run must be closed before the line is aligned.
    auto closeRun = [&] {
        highlight->Add(TavroEngine::Vector3(last1.x, last1.y, 0.0f));
        highlight->Add(TavroEngine::Vector3(last0.x, last0.y, 0.0f));
        highlighting = false;
    };
    // The end of a line (a line feed or a wrap before character i).
    auto finishLine = [&](int32_t i) {
        // Must be called while x and y still describe the line being finished, because both the
        // alignment width and the thin quad are read from them.
        if (caret != nullptr && caretSet) {
            if (alignment != Alignment::Left)
                Align(*caret, caretOffset, x - finalSpacingX);
            caret = nullptr; // placed and aligned with its line: later lines leave it alone
        }
        if (highlight != nullptr) {
            if (highlighting)
                closeRun();
            else if (selStart <= i && i < selEnd)
                thinQuad(); // a selected line end with nothing selected on its line
            if (alignment != Alignment::Left && highlightOffset < highlight->size) {
                Align(*highlight, highlightOffset, x - finalSpacingX);
                highlightOffset = highlight->size;
            }
        }
    };

    for (int32_t i = 0; i < textLength; ++i) {
        // Testing with <= handles a caret inside a markup code: with "[b]x" and position 1 the
        // walk jumps from 0 to 3, and the caret is placed before "x". It is placed before a
        // possible break, so at a wrap it stays at the end of the earlier line.
        if (caret != nullptr && !caretSet && caretPos <= i) {
            TextAddQuad(*caret, x - 1.0f, -y - h, x + 1.0f, -y);
            caretSet = true;
        }
        const int32_t prev = ch;
        ch = t[i];

        if (ch == u'\n') {
            finishLine(i);
            x = 0.0f;
            y += finalLineHeight;
            ch = 0;
            continue;
        }
        if (ch < u' ') {
            ch = 0;
            continue;
        }
        if (encoding && ch == u'[') {
            int32_t after = i;
            if (ParseSymbol(text, after)) {
                // ch doubles as the previous character for kerning, so units that take no room put
                // the old value back.
                ch = prev;
                i = after - 1;
                continue;
            }
        }

        BMSymbol* symbol = TextSymbolAt(text, i, textLength);
        const float w = symbol != nullptr ? float(symbol->advance()) * fontScale : TextGlyphWidthOf(fonts, ch, prev);
        if (w == 0.0f) {
            ch = prev;
            continue;
        }
        float v0x = x;
        float v1x = x + w;
        float v0y = -y - h;
        float v1y = -y;
        if (float(TextRound(v1x + finalSpacingX)) > float(rectWidth)) {
            if (x == 0.0f)
                return;
            finishLine(i);
            // The character moves to the start of the next line. This has to come before x is
            // reset, since the old pen position is what is subtracted.
            v0x -= x;
            v1x -= x;
            v0y -= finalLineHeight;
            v1y -= finalLineHeight;
            x = 0.0f;
            y += finalLineHeight;
        }
        x += w + finalSpacingX;

        if (highlight != nullptr) {
            // The range includes selStart and excludes selEnd, so a start of 4 and an end of 1
            // highlight the units 1, 2 and 3.
            if (i < selStart || i >= selEnd) {
                if (highlighting)
                    closeRun();
            } else if (!highlighting) {
                highlight->Add(TavroEngine::Vector3(v0x, v0y, 0.0f));
                highlight->Add(TavroEngine::Vector3(v0x, v1y, 0.0f));
                highlighting = true;
            }
        }
        // Updated after the run handling on purpose: closing a run at the first unselected
        // character needs the right edge of the character before it.
        last0 = TavroEngine::Vector2(v1x, v0y);
        last1 = TavroEngine::Vector2(v1x, v1y);

        if (symbol != nullptr) {
            // As the printer does: the rest of the sequence belongs to the symbol and takes no room of its own.
            i += symbol->length() - 1;
            ch = 0;
        }
    }

    // A non-null caret here was either placed on the last line or lies beyond the end of the text,
    // in which case it goes after the last character. Carets of earlier lines were already aligned
    // and the pointer cleared.
    if (caret != nullptr) {
        if (!caretSet)
            TextAddQuad(*caret, x - 1.0f, -y - h, x + 1.0f, -y);
        if (alignment != Alignment::Left)
            Align(*caret, caretOffset, x - finalSpacingX);
    }
    if (highlight != nullptr) {
        if (highlighting)
            closeRun();
        else if (selStart < textLength && selEnd == textLength)
            thinQuad(); // a selection that ends on an empty last line
        if (alignment != Alignment::Left && highlightOffset < highlight->size)
            Align(*highlight, highlightOffset, x - finalSpacingX);
    }
}
