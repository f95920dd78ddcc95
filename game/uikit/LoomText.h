#pragma once

// The UI kit's text engine. It has no instances: one process-wide state holds the settings of the text being laid
// out, and the operations measure, wrap, print and hit-test text against that state.
//
// How a caller uses it (a label, on the main thread): set every input field its text depends on (nothing resets
// them between callers), call `Update` (with `request` whenever it will measure or print, so a dynamic font's
// baseline is known), run its operations, then clear `bitmapFont` and `dynamicFont` again. Only one such sequence
// runs at a time; no operation calls back into a label. `GetGlyph` answers the one shared record `glyph`, which the
// next lookup overwrites.
//
// Coordinates are the label's local units: x to the right from the text rectangle's left edge, y upwards, the
// first line's top at y = 0, each further line one line height lower (printed text lies at negative y). Text is
// handled in 16-bit code units. With `encoding` on, inline markup is understood: "[RRGGBB]" and "[RRGGBBAA]" push a
// colour, "[-]" pops one, "[AA]" sets the alpha, "[b]" "[i]" "[u]" "[s]" and their "[/x]" forms switch bold, italic,
// underline and strike-through, "[sub]" "[sup]" and "[/sub]" "[/sup]" the script position, "[url=...]" and
// "[/url]" are skipped. A "[" that starts no valid code is an ordinary character.
//
// The buffers the operations append to are the caller's `BetterList`s; the engine clears only its own scratch
// lists (`mColors`, `mSizes`), which keep their storage, so steady-state layout does not allocate them again.

#include <cstdint>
#include <string>

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "engine/text/api/TextScripting.h"
#include "game/uikit/BetterList.h"
#include "platform/runtime/String.h"

class BMSymbol;
class UIFont;

class LoomText {
public:
    enum class Alignment : int32_t { Automatic = 0, Left = 1, Center = 2, Right = 3, Justified = 4 };
    enum class SymbolStyle : int32_t { None = 0, Normal = 1, Colored = 2 };

    // One glyph: its quad relative to the pen on the first line (v0, v1), the texture positions that go with the
    // corners (texture pixels, y down, for a bitmap font; texture coordinates for a dynamic font), the pen advance
    // with kerning, the packed-texture channel (0 or 15 for an ordinary glyph; 1 blue, 2 green, 4 red, 8 alpha) and
    // whether the glyph is stored rotated in its texture.
    struct GlyphInfo {
        TavroEngine::Vector2 v0;
        TavroEngine::Vector2 v1;
        TavroEngine::Vector2 u0;
        TavroEngine::Vector2 u1;
        float advance = 0.0f;
        int32_t channel = 0;
        bool rotatedUVs = false;
    };

    // Inputs.
    static inline Obj<UIFont> bitmapFont; // wins over dynamicFont when set
    static inline Obj<TavroEngine::Font> dynamicFont;
    static GlyphInfo glyph; // the record GetGlyph fills
    static inline int32_t fontSize = 16;
    static inline float fontScale = 1.0f;
    static inline float pixelDensity = 1.0f;
    static inline TavroEngine::FontStyle fontStyle = TavroEngine::FontStyle::Normal;
    static inline Alignment alignment = Alignment::Left;
    static inline TavroEngine::Color tint = TavroEngine::Color::white();
    static inline int32_t rectWidth = 1000000;
    static inline int32_t rectHeight = 1000000;
    static inline int32_t maxLines = 0; // 0: no limit
    static inline bool gradient = false;
    static inline TavroEngine::Color gradientBottom = TavroEngine::Color::white();
    static inline TavroEngine::Color gradientTop = TavroEngine::Color::white();
    static inline bool encoding = false;
    static inline float spacingX = 0.0f;
    static inline float spacingY = 0.0f;
    static inline bool premultiply = false;
    static inline SymbolStyle symbolStyle = SymbolStyle::None;

    // Derived by Update.
    static inline int32_t finalSize = 0;
    static inline float finalSpacingX = 0.0f;
    static inline float finalLineHeight = 0.0f;
    static inline float baseline = 0.0f;
    static inline bool useSymbols = false;

    // Constants and scratch.
    static constexpr TavroEngine::Color mInvisible{0.0f, 0.0f, 0.0f, 0.0f};
    static inline BetterList<TavroEngine::Color> mColors;
    static inline float mAlpha = 1.0f;
    static inline TavroEngine::CharacterInfo mTempChar;
    static inline BetterList<float> mSizes;
    static inline TavroEngine::Color32 s_c0;
    static inline TavroEngine::Color32 s_c1;
    static constexpr float mBoldOffset[8] = {-0.5f, 0.0f, 0.5f, 0.0f, 0.0f, -0.5f, 0.0f, 0.5f};

    // --- state and markup

    static void Update() { Update(true); }
    // Derives finalSize, finalSpacingX, finalLineHeight and useSymbols; with `request` and a dynamic font, also
    // the baseline that centres ")" (or "A") in a line of finalSize.
    static void Update(bool request);
    // Update's first part, with `font` for bitmapFont's object: finalSize, finalSpacingX, finalLineHeight and
    // useSymbols. All of Update for a caller that has no dynamic font and has not set the font handles.
    static void UpdateSizes(UIFont* font);
    // A dynamic font rasterises every character of `text` at finalSize and fontStyle.
    static void Prepare(const System::String& text);

    // One markup code at `index`: moves `index` past it and answers true, without applying it.
    static bool ParseSymbol(const System::String& text, int32_t& index);
    // One markup code at `index`, applied to the colour stack (optional), mAlpha and the style variables.
    static bool ParseSymbol(const System::String& text, int32_t& index, BetterList<TavroEngine::Color>* colors,
                            bool premultiply, int32_t& sub, bool& bold, bool& italic, bool& underline, bool& strike);
    // `text` without its markup codes; null stays null.
    static System::String StripSymbols(const System::String& text);
    static float ParseAlpha(const System::String& text, int32_t index);
    static TavroEngine::Color ParseColor(const System::String& text, int32_t offset) {
        return ParseColor24(text, offset);
    }
    static TavroEngine::Color ParseColor24(const System::String& text, int32_t offset);
    static TavroEngine::Color ParseColor32(const System::String& text, int32_t offset);
    static System::String EncodeColor(const TavroEngine::Color& c) { return EncodeColor24(c); }
    static System::String EncodeColor24(const TavroEngine::Color& c);
    static System::String EncodeColor32(const TavroEngine::Color& c);
    static System::String EncodeAlpha(float a);
    // Space, hair space and zero-width space.
    static bool IsSpace(int32_t ch) { return ch == 32 || ch == 0x200A || ch == 0x200B; }

    // --- glyphs and symbols

    // Fills `glyph` for `ch` kerned against `prev` (0: none), in layout units; null when the font has no such
    // glyph or no font is set.
    static GlyphInfo* GetGlyph(int32_t ch, int32_t prev);
    // The advance GetGlyph would give, without touching `glyph`; 0 when there is no glyph.
    static float GetGlyphWidth(int32_t ch, int32_t prev);
    // The bitmap font's symbol whose sequence starts at `index`, or null.
    static BMSymbol* GetSymbol(const System::String& text, int32_t index, int32_t textLength);

    // --- measuring and wrapping

    static TavroEngine::Vector2 CalculatePrintedSize(const System::String& text);
    // The first index from which the rest of a single line fits rectWidth.
    static int32_t CalculateOffsetToFit(const System::String& text);
    static System::String GetEndOfLineThatFits(const System::String& text);
    static bool WrapText(const System::String& text, System::String& finalText) {
        return WrapText(text, finalText, false);
    }
    // Line feeds inserted so every line fits rectWidth, at most as many lines as rectHeight and maxLines allow;
    // true when all of the text fits. With `keepCharCount` the result has exactly the input's units (line feeds
    // stand in for spaces), so indices into one are indices into the other.
    static bool WrapText(const System::String& text, System::String& finalText, bool keepCharCount);
    // A trailing space becomes a line feed, otherwise a line feed is appended (a text of one unit gets one too).
    static void EndLine(std::u16string& s);
    static void ReplaceSpaceWithNewline(std::u16string& s);

    // --- printing

    // Appends four vertices (bottom-left, top-left, top-right, bottom-right), texture coordinates and colours per
    // visible glyph or symbol; `uvs` and `cols` may be null.
    static void Print(const System::String& text, BetterList<TavroEngine::Vector3>& verts,
                      BetterList<TavroEngine::Vector2>* uvs, BetterList<TavroEngine::Color32>* cols);
    // Print without its first step, the dynamic font's request for the text's characters (Prepare), which the
    // caller made already: a label asks for the characters, then decides whether what it kept still holds.
    static void PrintPrepared(const System::String& text, BetterList<TavroEngine::Vector3>& verts,
                              BetterList<TavroEngine::Vector2>* uvs, BetterList<TavroEngine::Color32>* cols);
    // Moves the x of verts[indexOffset..] for a line `printedWidth` wide, by `alignment`.
    static void Align(BetterList<TavroEngine::Vector3>& verts, int32_t indexOffset, float printedWidth);

    // --- character positions, caret and selection

    // The pen before and after every character, each with its character index.
    static void PrintCharacterPositions(const System::String& text, BetterList<TavroEngine::Vector3>& verts,
                                        BetterList<int32_t>& indices);
    // The entry nearest to `pos`: the nearest line first, then the nearest position on it, the earliest of equals.
    static int32_t GetClosestCharacter(const BetterList<TavroEngine::Vector3>& verts, const TavroEngine::Vector2& pos);
    // The caret quad before character `end` and one highlight quad per line of the characters between `start` and
    // `end`; either list may be null.
    static void PrintCaretAndSelection(const System::String& text, int32_t start, int32_t end,
                                       BetterList<TavroEngine::Vector3>* caret,
                                       BetterList<TavroEngine::Vector3>* highlight);
};
