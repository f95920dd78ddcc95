#pragma once

// The glyph set of a kit bitmap font (`UIFont`): nominal size, baseline offset, the size of the texture the glyph
// rectangles refer to, the atlas sprite that holds the glyphs, and the glyphs themselves. A stored record of the
// font; the glyph index by character code is built from the stored list on the first lookup. Main thread only.

#include <cstdint>
#include <unordered_map>

#include "game/uikit/BMGlyph.h"
#include "platform/runtime/List.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

class BMFont : public System::Object {
    TAVRO_SCRIPT_CLASS(BMFont, System::Object)
public:
    using GlyphList = System::Collections::Generic::List<Ref<BMGlyph>>;

    bool isValid() const { return mSaved != nullptr && mSaved->Count() > 0; }
    int32_t charSize() const { return mSize; }
    void set_charSize(int32_t value) {
        BumpLayoutGeneration();
        mSize = value;
    }
    int32_t baseOffset() const { return mBase; }
    void set_baseOffset(int32_t value) {
        BumpLayoutGeneration();
        mBase = value;
    }
    int32_t texWidth() const { return mWidth; }
    void set_texWidth(int32_t value) {
        BumpLayoutGeneration();
        mWidth = value;
    }
    int32_t texHeight() const { return mHeight; }
    void set_texHeight(int32_t value) {
        BumpLayoutGeneration();
        mHeight = value;
    }
    int32_t glyphCount() const { return isValid() ? mSaved->Count() : 0; }
    const System::String& spriteName() const { return mSpriteName; }
    void set_spriteName(const System::String& value) { mSpriteName = value; }
    const Ref<GlyphList>& glyphs() const { return mSaved; }

    // The glyph of character code `index`, or null; with `createIfMissing` a missing one is made, listed and
    // returned. The index is built from the stored list when it is empty; of two stored glyphs with one code the
    // first wins, and empty list slots are skipped.
    BMGlyph* GetGlyph(int32_t index, bool createIfMissing);
    BMGlyph* GetGlyph(int32_t index) { return GetGlyph(index, false); }
    // Forgets every glyph.
    void Clear();
    // Trims every glyph (BMGlyph::Trim) when the set has glyphs.
    void Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);

    // Moves on with every change through the calls above (and UIFont's): labels lay their text out again only
    // after it moved. Fields and glyphs written directly are seen once their font is marked as changed.
    static uint64_t LayoutGeneration() { return sLayoutGeneration; }
    static void BumpLayoutGeneration() { ++sLayoutGeneration; }

    int32_t mSize = 16;
    int32_t mBase = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    System::String mSpriteName;
    Ref<GlyphList> mSaved = MakeRef<GlyphList>();
    // Run-time index over mSaved; never stored. It holds its glyphs too, so a glyph taken out of the list while
    // indexed stays valid for whoever looked it up.
    std::unordered_map<int32_t, Ref<BMGlyph>> mDict;

private:
    void Index(const Ref<BMGlyph>& glyph);

    // The glyphs of codes below 256 again, in a flat table beside mDict (which keeps them alive): the text engine
    // looks up every character it measures or prints, and most are Latin.
    BMGlyph* mLow[256] = {};
    inline static uint64_t sLayoutGeneration = 0;
};
