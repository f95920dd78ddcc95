/*
 * Keeps two lookup tables over the stored glyph list: mDict holds references, mLow plain pointers
 * to the same glyphs. An empty mDict makes GetGlyph rebuild both from mSaved; once it has entries,
 * glyphs put into mSaved directly are not found.
 */
#include "game/uikit/BMFont.h"

#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <iterator>

void BMFont::Index(const Ref<BMGlyph>& glyph) {
    const int32_t index = glyph->index;
    // A duplicate code leaves before mLow is written, so both tables answer with the first glyph.
    if (!mDict.emplace(index, glyph).second)
        return;
    if (index >= 0 && index < 256)
        mLow[index] = glyph.Get();
}

BMGlyph* BMFont::GetGlyph(int32_t index, bool createIfMissing) {
    if (mSaved == nullptr)
        mSaved = MakeRef<GlyphList>();
    if (mDict.empty()) {
        // mLow does not keep glyphs alive, so pointers from an earlier index must go before the
        // rebuild.
        std::fill(std::begin(mLow), std::end(mLow), nullptr);
        for (const Ref<BMGlyph>& glyph : *mSaved)
            if (glyph != nullptr)
                Index(glyph);
    }
    if (index >= 0 && index < 256 && mLow[index] != nullptr)
        return mLow[index];
    const auto found = mDict.find(index);
    if (found != mDict.end())
        return found->second.Get();
    if (!createIfMissing)
        return nullptr;
    BumpLayoutGeneration(); // the caller fills the new glyph next
    Ref<BMGlyph> glyph = MakeRef<BMGlyph>();
    glyph->index = index;
    // Listed and indexed together, since a filled index is not rebuilt from the list.
    mSaved->Add(glyph);
    Index(glyph);
    return glyph.Get();
}

void BMFont::Clear() {
    BumpLayoutGeneration();
    // Both tables are emptied together, or mLow would point at released glyphs.
    mDict.clear();
    std::fill(std::begin(mLow), std::end(mLow), nullptr);
    if (mSaved != nullptr)
        mSaved->Clear();
}

void BMFont::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) {
    if (!isValid())
        return;
    BumpLayoutGeneration();
    for (const Ref<BMGlyph>& glyph : *mSaved)
        if (glyph != nullptr)
            glyph->Trim(xMin, yMin, xMax, yMax);
}

TAVRO_REGISTER_SCRIPT_CLASS(BMFont, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&BMFont::mSize>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&BMFont::mBase>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&BMFont::mWidth>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&BMFont::mHeight>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&BMFont::mSpriteName>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&BMFont::mSaved>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
}
