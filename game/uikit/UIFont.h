#pragma once

// The UI kit's font: a behaviour on a font object that labels reference. A bitmap font keeps its glyph set
// (`BMFont`) and says where the glyphs are drawn from: a sprite of a kit atlas, or a texture through a material. A
// dynamic kit font wraps an engine TrueType `Font` instead. A font may list symbols (character sequences drawn as
// atlas sprites), and may forward everything to another font, its replacement, so a whole family of labels switches
// font by changing one reference.
//
// Unless marked "own", the properties read and write the effective font: the end of the chain that follows the
// replacement from font to font. A chain that closes on itself is refused when it is set (the assignment is logged
// and the old replacement kept); a loop that arrives by other means (stored data) is cut where the walk meets a font
// a second time. The text engine (`LoomText`) reads glyphs, texture size, texture area and symbols while it
// measures and prints; labels read material, size, shader flags and the TrueType font. Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/text/api/TextScripting.h"
#include "game/uikit/BMFont.h"
#include "game/uikit/BMSymbol.h"
#include "platform/runtime/List.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Material;
class Texture;
class Texture2D;
} // namespace TavroEngine

class UIAtlas;
class UISpriteData;

class UIFont : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIFont, TavroEngine::ScriptBehaviour)
public:
    using SymbolList = System::Collections::Generic::List<Ref<BMSymbol>>;

    UIFont();
    ~UIFont() override;

    // The glyph set (null once this font forwards to a replacement and the chain ends in one without).
    Ref<BMFont> bmFont();
    void set_bmFont(Ref<BMFont> value);
    // The glyph set's texture size; 1 without a glyph set. Setting stores into the glyph set when there is one.
    int32_t texWidth();
    void set_texWidth(int32_t value);
    int32_t texHeight();
    void set_texHeight(int32_t value);
    bool hasSymbols();
    Ref<SymbolList> symbols();
    Obj<UIAtlas> atlas();
    // Dropping the atlas keeps drawing the same pixels: the atlas's material and the font's area of it stay.
    void set_atlas(const Obj<UIAtlas>& value);
    Obj<TavroEngine::Material> material();
    // What material() names, as its instance ID and as a bare wrapper, for the panel's per-widget questions: no
    // handle is made where material() would only hand one over (a font drawing a TrueType font's texture through its
    // own material takes material()'s path, which hands that texture over first).
    int32_t materialInstanceID();
    TavroEngine::Material* materialPtr();
    void set_material(const Obj<TavroEngine::Material>& value);
    bool premultipliedAlphaShader();
    bool packedFontShader();
    Obj<TavroEngine::Texture2D> texture();
    // The font's area of its texture, in texture coordinates: the resolved atlas sprite's, else the whole texture.
    TavroEngine::Rect uvRect();
    // Ignored while an atlas sprite resolves (the sprite decides the area then).
    void set_uvRect(const TavroEngine::Rect& value);
    System::String spriteName();
    void set_spriteName(const System::String& value);
    // Own: a TrueType font, or an own glyph set with glyphs.
    bool isValid() const;
    int32_t size();
    void set_size(int32_t value);
    int32_t defaultSize() { return size(); }
    void set_defaultSize(int32_t value) { set_size(value); }
    // The glyph set's atlas sprite (looked up once, then kept until MarkAsChanged); null without atlas or sprite.
    Ref<UISpriteData> sprite();
    // Own.
    Obj<UIFont> replacement() const { return mReplacement; }
    void set_replacement(const Obj<UIFont>& value);
    bool isDynamic();
    Obj<TavroEngine::Font> dynamicFont();
    void set_dynamicFont(const Obj<TavroEngine::Font>& value);
    TavroEngine::FontStyle dynamicFontStyle();
    void set_dynamicFontStyle(TavroEngine::FontStyle value);

    // Marks the replacement chain changed from its far end back to this font: each forgets its sprite, makes the
    // labels of fonts related to it lay out again and marks its symbols changed, so the next layout resolves them.
    void MarkAsChanged();
    // The texture area from the atlas sprite, grown by the sprite's padding; trims the glyphs when it has padding.
    void UpdateUVRect();
    // Both fonts exist and are one, or either reaches the other through its chain, or both are dynamic over
    // TrueType fonts whose first family names are equal.
    static bool CheckIfRelated(const Obj<UIFont>& a, const Obj<UIFont>& b);
    // Moves on whenever a bitmap font changes what a layout of text with it gives (its glyphs, sizes, symbols,
    // replacement or its own MarkAsChanged): a label keeps its last layout only while this stayed the same.
    // Glyphs edited in place are seen once the font is marked as changed.
    static uint64_t LayoutGeneration() { return BMFont::LayoutGeneration(); }
    static void BumpLayoutGeneration() { BMFont::BumpLayoutGeneration(); }

    // Own list: the first symbol, in list order, whose sequence is not empty, fits in the `textLength - offset`
    // units left, equals the text there and validates against the font's atlas; null when none does. The first
    // match wins, not the longest.
    BMSymbol* MatchSymbol(const System::String& text, int32_t offset, int32_t textLength);
    void AddSymbol(const System::String& sequence, const System::String& spriteName);
    void RemoveSymbol(const System::String& sequence);
    void RenameSymbol(const System::String& before, const System::String& after);
    bool UsesSprite(const System::String& s);

    Obj<TavroEngine::Material> mMat;
    TavroEngine::Rect mUVRect{0.0f, 0.0f, 1.0f, 1.0f};
    Ref<BMFont> mFont = MakeRef<BMFont>();
    Obj<UIAtlas> mAtlas;
    Obj<UIFont> mReplacement;
    Ref<SymbolList> mSymbols = MakeRef<SymbolList>();
    Obj<TavroEngine::Font> mDynamicFont;
    int32_t mDynamicFontSize = 16;
    TavroEngine::FontStyle mDynamicFontStyle = TavroEngine::FontStyle::Normal;

private:
    // The end of the replacement chain (this font without replacement); a chain that loops ends before the first
    // font it would visit twice. A font whose replacement was never set (instance ID 0, which names no object) is
    // its own end without the walk: every label refill asks this several times.
    UIFont* Effective() { return mReplacement.GetInstanceID() == 0 ? this : EffectiveOverChain(); }
    UIFont* EffectiveOverChain();
    // This font or one further down its chain is `font`.
    bool References(const UIFont* font) const;
    // One font's part of MarkAsChanged, the chain below it left alone.
    void MarkOwnAsChanged();
    // The glyph texture of the TrueType font's material when the font is dynamic, else none.
    Obj<TavroEngine::Texture> dynamicTexture();
    void Trim();
    BMSymbol* GetSymbol(const System::String& sequence, bool createIfMissing);

    Ref<UISpriteData> mSprite;
    int32_t mPMA = -1;
    int32_t mPacked = -1;
};
