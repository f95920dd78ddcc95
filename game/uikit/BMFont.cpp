#include "game/uikit/BMFont.h"

#include "platform/runtime/ScriptClassBuilder.h"

BMGlyph* BMFont::GetGlyph(int32_t index, bool createIfMissing) {
    if (mSaved == nullptr)
        mSaved = MakeRef<GlyphList>();
    if (mDict.empty()) {
        for (const Ref<BMGlyph>& glyph : *mSaved)
            if (glyph != nullptr)
                mDict.emplace(glyph->index, glyph);
    }
    const auto found = mDict.find(index);
    if (found != mDict.end())
        return found->second.Get();
    if (!createIfMissing)
        return nullptr;
    Ref<BMGlyph> glyph = MakeRef<BMGlyph>();
    glyph->index = index;
    mSaved->Add(glyph);
    mDict.emplace(index, glyph);
    return glyph.Get();
}

void BMFont::Clear() {
    mDict.clear();
    if (mSaved != nullptr)
        mSaved->Clear();
}

void BMFont::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) {
    if (!isValid())
        return;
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
