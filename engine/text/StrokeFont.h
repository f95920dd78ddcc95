#pragma once

#include "engine/text/Font.h"

// The engine's own built-in typeface, made here rather than taken from a font file: every printable ASCII character
// (and the few signs past it that the texts use: the times sign and the right arrow)
// is a few strokes on a grid four units wide and six high (capitals and digits; lower case is the capitals at x-height,
// descenders reach unit 7), rasterised with anti-aliased round strokes at whatever size a text asks for. Bold strokes
// are thicker, italic ones lean. The font is dynamic: glyphs enter its Alpha8 texture on demand through its own
// rasteriser, so size and style markup work as with any dynamic font. Main thread, like every font.
//
// Made by CreateStrokeFont (the caller owns the font and its texture). The built-in resources hold it as "Arial.ttf"
// (tools/datagen writes them); tests may install it as the built-in font (SetBuiltinFallbackFontOverride).
Font* CreateStrokeFont(int fontSize);

// The family name the typeface carries in its font names. A stored dynamic font without font bytes that names this
// family gets the rasteriser back when it loads (a function pointer cannot be stored).
inline constexpr const char* kStrokeFontFamily = "Tavro Stroke";
bool NamesStrokeFont(const Font& font);

// The rasteriser: a glyph of `code` at `size` pixels (0: the font's size) in `style` (bit 1 bold, bit 2 italic). The
// bitmap stays valid until the next call. False for characters the typeface lacks (they get no glyph).
bool RenderStrokeGlyph(Font& font, int code, int size, int style, Font::GlyphBitmap& out);
