#pragma once

#include <cstdint>

namespace TavroEngine {

class Font;

// The engine font's glyph stamp (::Font::GetGlyphStamp) read straight through the wrapper, for a text widget that
// keeps what it printed while the font's character answers stay the same. 0 for a wrapper without a font.
uint64_t GlyphStampOf(const Font& font);

} // namespace TavroEngine
