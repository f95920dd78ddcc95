/*
 * Answers for a font's glyph data, material, texture, sprite and inline symbols, whether they come
 * from bitmap font data, an atlas or a TrueType font. Fonts can be chained by replacement:
 * accessors built on Effective() read and write the font at the end of the chain, not the one they
 * are called on. The sprite, its texture rectangle and the shader flags are worked out on first
 * read and kept. Setters that end in MarkAsChanged drop the kept sprite and make labels with a
 * related font lay out again.
 */
#include "game/uikit/UIFont.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/Mathf.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace {

// Longer chains than this are not made by hand; a walk that gets this far is in a loop it has not recognised.
constexpr int kMaxFontChain = 32;

// The atlas material's shader name says whether it blends premultiplied colours.
bool FontShaderNameContains(const Obj<TavroEngine::Material>& material, const char16_t* word) {
    // A missing material or shader counts as a name without the word, so the callers get a plain
    // false instead of an error.
    TavroEngine::Material* m = material.Get();
    if (m == nullptr)
        return false;
    Obj<TavroEngine::Shader> shader = m->shader();
    return shader != nullptr && shader->name().Contains(System::String(word));
}

} // namespace

UIFont::UIFont() = default;
UIFont::~UIFont() = default;

// Follows the replacements to the last font. With A replaced by B and B by C, A gives C. If the
// links loop, the walk stops at the last font before a repeat: A to B to A gives B when started at
// A.
UIFont* UIFont::EffectiveOverChain() {
    UIFont* visited[kMaxFontChain];
    int count = 0;
    UIFont* font = this;
    while (count < kMaxFontChain) {
        visited[count++] = font;
        UIFont* next = font->mReplacement.Get();
        if (next == nullptr)
            return font;
        for (int i = 0; i < count; ++i)
            if (visited[i] == next)
                return font;
        font = next;
    }
    return font;
}

// A font references itself, as the first step compares `this`. The hop limit ends the walk when
// the links loop without passing `font`, and the answer is then false.
bool UIFont::References(const UIFont* font) const {
    if (font == nullptr)
        return false;
    const UIFont* f = this;
    for (int hops = 0; f != nullptr && hops <= kMaxFontChain; ++hops) {
        if (f == font)
            return true;
        f = f->mReplacement.Get();
    }
    return false;
}

Ref<BMFont> UIFont::bmFont() {
    return Effective()->mFont;
}

// This setter, like those for the texture size and the font size, bumps the layout generation but
// does not go through MarkAsChanged, so it does not itself walk the labels or drop the kept
// sprite.
void UIFont::set_bmFont(Ref<BMFont> value) {
    BumpLayoutGeneration();
    Effective()->mFont = std::move(value);
}

// Without bitmap font data the width reads 1, not 0, so dividing by it stays defined; texHeight
// does the same.
int32_t UIFont::texWidth() {
    UIFont* f = Effective();
    return f->mFont != nullptr ? f->mFont->texWidth() : 1;
}

void UIFont::set_texWidth(int32_t value) {
    BumpLayoutGeneration();
    UIFont* f = Effective();
    if (f->mFont != nullptr)
        f->mFont->set_texWidth(value);
}

int32_t UIFont::texHeight() {
    UIFont* f = Effective();
    return f->mFont != nullptr ? f->mFont->texHeight() : 1;
}

void UIFont::set_texHeight(int32_t value) {
    BumpLayoutGeneration();
    UIFont* f = Effective();
    if (f->mFont != nullptr)
        f->mFont->set_texHeight(value);
}

bool UIFont::hasSymbols() {
    UIFont* f = Effective();
    return f->mSymbols != nullptr && f->mSymbols->Count() > 0;
}

Ref<UIFont::SymbolList> UIFont::symbols() {
    return Effective()->mSymbols;
}

Obj<UIAtlas> UIFont::atlas() {
    return Effective()->mAtlas;
}

void UIFont::set_atlas(const Obj<UIAtlas>& value) {
    UIFont* f = Effective();
    if (f->mAtlas == value)
        return;
    // When the atlas is taken away, its material becomes the font's own, and material() goes on
    // returning it. These reads go through the old atlas, so they must come before mAtlas is
    // overwritten.
    if (value == nullptr && f->mAtlas != nullptr) {
        f->mMat = f->mAtlas->spriteMaterial();
        if (f->sprite() != nullptr)
            f->mUVRect = f->uvRect();
    }
    f->mPMA = -1;
    f->mAtlas = value;
    f->MarkAsChanged();
}

// The atlas material wins, then the font's own, then that of the TrueType font. Reading can also
// write: with an own material over a TrueType font, each call sets the glyph texture on it again.
Obj<TavroEngine::Material> UIFont::material() {
    UIFont* f = Effective();
    if (UIAtlas* a = f->mAtlas.Get())
        return a->spriteMaterial();
    if (TavroEngine::Material* own = f->mMat.Get()) {
        // A kit font over a TrueType font draws the TrueType font's glyph texture through its own material.
        if (TavroEngine::Font* ttf = f->mDynamicFont.Get()) {
            Obj<TavroEngine::Material> fontMaterial = ttf->material().As<TavroEngine::Material>();
            if (fontMaterial.Get() != own && fontMaterial != nullptr)
                own->set_mainTexture(f->dynamicTexture());
        }
        return f->mMat;
    }
    if (TavroEngine::Font* ttf = f->mDynamicFont.Get())
        return ttf->material().As<TavroEngine::Material>();
    return nullptr;
}

Obj<TavroEngine::Texture> UIFont::dynamicTexture() {
    UIFont* f = Effective();
    TavroEngine::Font* ttf = f->mDynamicFont.Get();
    if (ttf == nullptr)
        return nullptr;
    Obj<TavroEngine::Material> fontMaterial = ttf->material().As<TavroEngine::Material>();
    return fontMaterial != nullptr ? fontMaterial->mainTexture() : Obj<TavroEngine::Texture>();
}

// Makes the same choice as material(). The shortcut to mMat is taken only without a TrueType font,
// because with one the call to material() is also what puts the glyph texture on the own material.
int32_t UIFont::materialInstanceID() {
    UIFont* f = Effective();
    if (UIAtlas* a = f->mAtlas.Get())
        return a->spriteMaterialID();
    if (f->mDynamicFont == nullptr && f->mMat.Get() != nullptr)
        return f->mMat.GetInstanceID();
    return material().GetInstanceID();
}

TavroEngine::Material* UIFont::materialPtr() {
    UIFont* f = Effective();
    if (UIAtlas* a = f->mAtlas.Get())
        return a->spriteMaterialPtr();
    // With neither atlas nor TrueType font, material() would come down to mMat as well, so it is
    // returned directly.
    if (f->mDynamicFont == nullptr)
        return f->mMat.Get();
    return material().Get();
}

void UIFont::set_material(const Obj<TavroEngine::Material>& value) {
    UIFont* f = Effective();
    if (f->mMat == value)
        return;
    f->mPMA = -1;
    f->mMat = value;
    f->MarkAsChanged();
}

bool UIFont::premultipliedAlphaShader() {
    UIFont* f = Effective();
    if (UIAtlas* a = f->mAtlas.Get())
        return a->premultipliedAlpha();
    // -1 means not looked up yet; 0 and 1 are the kept answers. Code that changes the atlas or the
    // own material sets -1 again, so that the shader name is read anew.
    if (f->mPMA == -1)
        f->mPMA = FontShaderNameContains(f->material(), u"Premultiplied") ? 1 : 0;
    return f->mPMA == 1;
}

bool UIFont::packedFontShader() {
    UIFont* f = Effective();
    // The atlas is asked about before the kept answer, so a font with an atlas is never reported
    // as packed.
    if (f->mAtlas != nullptr)
        return false;
    if (f->mPacked == -1)
        f->mPacked = FontShaderNameContains(f->material(), u"Packed") ? 1 : 0;
    return f->mPacked == 1;
}

Obj<TavroEngine::Texture2D> UIFont::texture() {
    Obj<TavroEngine::Material> m = material();
    if (m == nullptr)
        return nullptr;
    return m->mainTexture().As<TavroEngine::Texture2D>();
}

// The call to sprite() is more than a test: on first use it finds the sprite and fills mUVRect,
// which is read only after it. Without an atlas or sprite the whole texture is given.
TavroEngine::Rect UIFont::uvRect() {
    UIFont* f = Effective();
    return f->mAtlas != nullptr && f->sprite() != nullptr ? f->mUVRect : TavroEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

void UIFont::set_uvRect(const TavroEngine::Rect& value) {
    UIFont* f = Effective();
    if (f->sprite() != nullptr)
        return;
    if (f->mUVRect == value)
        return;
    f->mUVRect = value;
    f->MarkAsChanged();
}

System::String UIFont::spriteName() {
    UIFont* f = Effective();
    return f->mFont != nullptr ? f->mFont->spriteName() : System::String();
}

void UIFont::set_spriteName(const System::String& value) {
    UIFont* f = Effective();
    if (f->mFont == nullptr || f->mFont->spriteName() == value)
        return;
    f->mFont->set_spriteName(value);
    // Drops the kept sprite, so the next sprite() call looks up the new name.
    f->MarkAsChanged();
}

bool UIFont::isValid() const {
    return mDynamicFont != nullptr || (mFont != nullptr && mFont->isValid());
}

// The stored size counts for a TrueType font, and also when there is no bitmap font data.
// Otherwise the bitmap font's own size is returned, whatever set_size stored.
int32_t UIFont::size() {
    UIFont* f = Effective();
    if (f->mDynamicFont != nullptr || f->mFont == nullptr)
        return f->mDynamicFontSize;
    return f->mFont->charSize();
}

void UIFont::set_size(int32_t value) {
    BumpLayoutGeneration();
    Effective()->mDynamicFontSize = value;
}

Ref<UISpriteData> UIFont::sprite() {
    UIFont* f = Effective();
    // The lookup runs only while no sprite is kept. It tries the name in the bitmap font data,
    // then the name of this font object. A miss clears the name directly on the font data and not
    // through set_spriteName, so a mere read does not set off MarkAsChanged.
    if (f->mSprite == nullptr && f->mFont != nullptr && !System::String::IsNullOrEmpty(f->mFont->spriteName())) {
        if (UIAtlas* a = f->mAtlas.Get()) {
            f->mSprite = a->GetSprite(f->mFont->spriteName());
            if (f->mSprite == nullptr)
                f->mSprite = a->GetSprite(f->name());
            if (f->mSprite != nullptr)
                f->UpdateUVRect();
            else
                f->mFont->set_spriteName(System::String::Empty()); // no lookup at every read
            if (f->mSymbols != nullptr)
                for (const Ref<BMSymbol>& s : *f->mSymbols)
                    if (s != nullptr)
                        s->MarkAsChanged();
        }
    }
    return f->mSprite;
}

void UIFont::UpdateUVRect() {
    UIAtlas* a = mAtlas.Get();
    if (a == nullptr || mSprite == nullptr)
        return;
    const UISpriteData& s = *mSprite;
    Obj<TavroEngine::Texture> texture = a->texture();
    if (TavroEngine::Texture* tex = texture.Get()) {
        // The rectangle is grown by the padding to the sprite's size before its empty border was
        // cut off. A sprite at (10, 20) of 100 by 50 with padding left 2, top 3, right 4, bottom 5
        // gives (8, 17) and 106 by 58.
        const TavroEngine::Rect padded(float(s.x - s.paddingLeft), float(s.y - s.paddingTop),
                                       float(s.width + s.paddingLeft + s.paddingRight),
                                       float(s.height + s.paddingTop + s.paddingBottom));
        mUVRect = LoomMath::ConvertToTexCoords(padded, tex->width(), tex->height());
    }
    if (s.hasPadding())
        Trim();
}

// Tells the bitmap font which part of the padded rectangle really lies in the atlas, measured from
// that rectangle's corner. If `full` is (8, 17) with 106 by 58 and the sprite is at (10, 20) with
// 100 by 50, the bounds are x 2 to 102 and y 3 to 53. UpdateUVRect must have set mUVRect first, as
// `full` is computed back from it.
void UIFont::Trim() {
    UIAtlas* a = mAtlas.Get();
    if (a == nullptr || a->texture() == nullptr || mSprite == nullptr || mFont == nullptr)
        return;
    Obj<TavroEngine::Texture2D> tex = texture();
    if (tex == nullptr)
        return;
    const TavroEngine::Rect full = LoomMath::ConvertToPixels(mUVRect, tex->width(), tex->height(), true);
    const UISpriteData& s = *mSprite;
    const TavroEngine::Rect trimmed(float(s.x), float(s.y), float(s.width), float(s.height));
    const int32_t xMin = TavroEngine::Mathf::RoundToInt(trimmed.xMin() - full.xMin());
    const int32_t yMin = TavroEngine::Mathf::RoundToInt(trimmed.yMin() - full.yMin());
    const int32_t xMax = TavroEngine::Mathf::RoundToInt(trimmed.xMax() - full.xMin());
    const int32_t yMax = TavroEngine::Mathf::RoundToInt(trimmed.yMax() - full.yMin());
    mFont->Trim(xMin, yMin, xMax, yMax);
}

void UIFont::set_replacement(const Obj<UIFont>& value) {
    UIFont* rep = value.Get();
    // Naming the font itself means no replacement.
    if (rep == this)
        rep = nullptr;
    if (mReplacement.Get() == rep)
        return;
    // A loop of just two fonts passes this check, since it is undone below by clearing the other
    // font's link. Refused is, say, A replaced by B when B already leads to C and C to A.
    if (rep != nullptr && rep->mReplacement.Get() != this && rep->References(this)) {
        // A longer loop would send every chain walk round it for ever: refuse it.
        TavroEngine::Debug::LogError(System::String::Concat(
            System::String(u"A font replacement may not close a loop; kept the old replacement of "), name()));
        return;
    }
    if (rep != nullptr && rep->mReplacement.Get() == this)
        rep->set_replacement(nullptr);
    // The old link is still in place here, so the fonts being left behind are marked too. The call
    // at the end does the same for the new chain.
    if (mReplacement != nullptr)
        MarkAsChanged();
    mReplacement = Obj<UIFont>(rep);
    // Reads now go to the replacement, so this font lets go of its own data. Setting the
    // replacement back to null later does not bring it back.
    if (rep != nullptr) {
        mPMA = -1;
        mMat = nullptr;
        mFont = nullptr;
        mDynamicFont = nullptr;
    }
    MarkAsChanged();
}

bool UIFont::isDynamic() {
    return Effective()->mDynamicFont != nullptr;
}

Obj<TavroEngine::Font> UIFont::dynamicFont() {
    return Effective()->mDynamicFont;
}

void UIFont::set_dynamicFont(const Obj<TavroEngine::Font>& value) {
    UIFont* f = Effective();
    if (f->mDynamicFont == value)
        return;
    // The own material may carry the old font's glyph texture, put there by material(). Once it is
    // dropped, a font without an atlas falls through to the new TrueType font's material.
    if (f->mDynamicFont != nullptr)
        f->set_material(nullptr);
    f->mDynamicFont = value;
    f->MarkAsChanged();
}

TavroEngine::FontStyle UIFont::dynamicFontStyle() {
    return Effective()->mDynamicFontStyle;
}

void UIFont::set_dynamicFontStyle(TavroEngine::FontStyle value) {
    UIFont* f = Effective();
    if (f->mDynamicFontStyle == value)
        return;
    f->mDynamicFontStyle = value;
    f->MarkAsChanged();
}

void UIFont::MarkAsChanged() {
    // Each font of the chain does its whole part, the far end first (each passes the call on before its own part):
    // a label is refreshed when its font is related to any font of the chain, not only to this one.
    UIFont* chain[kMaxFontChain];
    int count = 0;
    // The chain is gathered before any font does its part, so this walk does not depend on links
    // while labels are being changed. It ends at a font already seen or at the length limit.
    for (UIFont* f = this; f != nullptr && count < kMaxFontChain; f = f->mReplacement.Get()) {
        bool seen = false;
        for (int i = 0; i < count; ++i)
            seen = seen || chain[i] == f;
        if (seen)
            break;
        chain[count++] = f;
    }
    while (count > 0)
        chain[--count]->MarkOwnAsChanged();
}

void UIFont::MarkOwnAsChanged() {
    BumpLayoutGeneration();
    // Must come before the labels are refreshed, or they could lay out again with the sprite of
    // the old atlas or name.
    mSprite = nullptr;
    // Labels printing with a related font lay their text out again: they drop the font and take it back.
    const Obj<UIFont> self(this);
    // Counting down keeps the indices still to come valid if the label at `i` leaves the list
    // during its refresh.
    for (int32_t i = UILabel::mList.size - 1; i >= 0; --i) {
        const Obj<UILabel> label = UILabel::mList[i];
        if (label == nullptr || !label->enabled() || !label->gameObject()->activeInHierarchy())
            continue;
        // Held in a local, so the font is still at hand to give back after the label has dropped
        // it.
        const Obj<UIFont> font = label->bitmapFont();
        if (font == nullptr || !CheckIfRelated(self, font))
            continue;
        label->set_bitmapFont(nullptr);
        label->set_bitmapFont(font);
    }
    Ref<SymbolList> list = symbols();
    if (list != nullptr)
        for (const Ref<BMSymbol>& s : *list)
            if (s != nullptr)
                s->MarkAsChanged();
}

bool UIFont::CheckIfRelated(const Obj<UIFont>& a, const Obj<UIFont>& b) {
    UIFont* fa = a.Get();
    UIFont* fb = b.Get();
    if (fa == nullptr || fb == nullptr)
        return false;
    // Two separate kit fonts also count as related when the first names of their TrueType fonts
    // are equal, even with no replacement link between them.
    if (fa->isDynamic() && fb->isDynamic()) {
        Ref<System::Array<System::String>> na = fa->dynamicFont()->fontNames();
        Ref<System::Array<System::String>> nb = fb->dynamicFont()->fontNames();
        if (na != nullptr && nb != nullptr && na->Length() > 0 && nb->Length() > 0 && (*na)[0] == (*nb)[0])
            return true;
    }
    return fa == fb || fa->References(fb) || fb->References(fa);
}

// Returns the first symbol in list order that fits at `offset`, not the longest. With ":)" listed
// before ":))", the text ":))" gives ":)" if that one validates. The pointer is borrowed from the
// list.
BMSymbol* UIFont::MatchSymbol(const System::String& text, int32_t offset, int32_t textLength) {
    if (mSymbols == nullptr || text.IsNull())
        return nullptr;
    // Never past the text, whatever length the caller names.
    if (textLength > text.Length())
        textLength = text.Length();
    const char16_t* units = text.Data();
    for (const Ref<BMSymbol>& sym : *mSymbols) {
        if (sym == nullptr)
            continue;
        const int32_t len = sym->length();
        // Skips symbols that would run past the end: with a length of 10 and offset 8, two units
        // remain and a symbol of three cannot fit. This keeps the unit comparison below inside the
        // text.
        if (len == 0 || textLength - offset < len || offset < 0)
            continue;
        const char16_t* seq = sym->sequence.Data();
        bool match = true;
        for (int32_t j = 0; j < len && match; ++j)
            match = units[offset + j] == seq[j];
        // The atlas is consulted only once the text matches; a symbol that fails there does not
        // end the search.
        if (match && sym->Validate(atlas()))
            return sym.Get();
    }
    return nullptr;
}

// The result is not owned by the caller: the list holds the reference, so the pointer is good only
// while the symbol stays listed.
BMSymbol* UIFont::GetSymbol(const System::String& sequence, bool createIfMissing) {
    if (mSymbols == nullptr)
        mSymbols = MakeRef<SymbolList>();
    for (const Ref<BMSymbol>& sym : *mSymbols)
        if (sym != nullptr && sym->sequence == sequence)
            return sym.Get();
    if (!createIfMissing)
        return nullptr;
    Ref<BMSymbol> sym = MakeRef<BMSymbol>();
    sym->sequence = sequence;
    mSymbols->Add(sym);
    return sym.Get();
}

// A sequence already present gets the new sprite name instead of a second entry.
void UIFont::AddSymbol(const System::String& sequence, const System::String& spriteName) {
    GetSymbol(sequence, true)->spriteName = spriteName;
    MarkAsChanged();
}

// An unknown sequence leaves the list as it is, yet the font is still marked as changed;
// RenameSymbol behaves the same way.
void UIFont::RemoveSymbol(const System::String& sequence) {
    if (BMSymbol* sym = GetSymbol(sequence, false)) {
        Ref<SymbolList> list = symbols();
        if (list != nullptr)
            list->Remove(Ref<BMSymbol>(sym));
    }
    MarkAsChanged();
}

void UIFont::RenameSymbol(const System::String& before, const System::String& after) {
    if (BMSymbol* sym = GetSymbol(before, false))
        sym->sequence = after;
    MarkAsChanged();
}

// Compares names only, without an atlas lookup: first the sprite holding the glyphs, then the
// sprite of each symbol.
bool UIFont::UsesSprite(const System::String& s) {
    if (System::String::IsNullOrEmpty(s))
        return false;
    if (s == spriteName())
        return true;
    Ref<SymbolList> list = symbols();
    if (list != nullptr)
        for (const Ref<BMSymbol>& sym : *list)
            if (sym != nullptr && sym->spriteName == s)
                return true;
    return false;
}

// mSprite, mPMA and mPacked are left out because they are kept answers, worked out again from the
// fields listed here.
TAVRO_REGISTER_SCRIPT_CLASS(UIFont, "", "Tovrin1.dll") {
    klass.Field<&UIFont::mMat>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIFont::mUVRect>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIFont::mFont>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIFont::mAtlas>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIFont::mReplacement>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIFont::mSymbols>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIFont::mDynamicFont>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIFont::mDynamicFontSize>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIFont::mDynamicFontStyle>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
}
