#pragma once

// The UI kit's sprite atlas: a component holding one material, whose main texture packs many images, and the named
// rectangles (UISpriteData) that cut it into sprites. Sprite widgets (UISprite), bitmap fonts and their symbols,
// the kit's tools, the bundle icon loader of the system layer and the screens find sprites by name through it.
//
// Replacement: an atlas with `replacement` set answers every question through it, so a whole set of widgets can be
// switched to another atlas by changing one reference. Only `replacement` itself, References and CheckIfRelated
// answer for the atlas itself. Setting a replacement that would close a loop (the new atlas already leads back to
// this one over any number of steps) is refused with an error and the old replacement stays; a two-atlas loop is
// undone as before (the other atlas drops its replacement first). A loop read from stored data is cut where it is
// found, with an error, so no call passes on without end.
//
// Changes of the material, the pixel size or the replacement tell every user (MarkAsChanged): active sprites whose
// atlas is related take their atlas off and back on, which makes them drop what they derived from it.
//
// Legacy data: atlases saved in the older layout keep their sprites as UIAtlas::Sprite records (`sprites`), in
// pixels or texture coordinates (`mCoordinates`); they are converted to UISpriteData the first time the sprite list
// is needed (Upgrade) and the legacy list is emptied.
//
// Lookups by name scan the list in order (first match wins); nothing is indexed. Main thread only.

#include <cstdint>

#include "engine/render/api/MaterialWrappers.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/Obj.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/uikit/BetterList.h"
#include "game/uikit/UISpriteData.h"
#include "platform/runtime/List.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Material;
} // namespace TavroEngine

class UIAtlas : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIAtlas, TavroEngine::ScriptBehaviour)
public:
    enum class Coordinates : int32_t { Pixels = 0, TexCoords = 1 };

    // A sprite of the older layout: rectangles in the unit of `mCoordinates` running downwards like texel
    // rectangles, padding as fractions of the outer width (left, right) and height (top, bottom).
    class Sprite : public System::Object {
        TAVRO_SCRIPT_CLASS(Sprite, System::Object)
    public:
        System::String name = System::String(u"Tavro Bug");
        TavroEngine::Rect outer = TavroEngine::Rect(0, 0, 1, 1);
        TavroEngine::Rect inner = TavroEngine::Rect(0, 0, 1, 1);
        bool rotated = false;
        float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
        bool hasPadding() const {
            return paddingLeft != 0 || paddingRight != 0 || paddingTop != 0 || paddingBottom != 0;
        }
    };

    using SpriteList = System::Collections::Generic::List<Ref<UISpriteData>>;
    using LegacyList = System::Collections::Generic::List<Ref<Sprite>>;

    // Serialized.
    Obj<TavroEngine::Material> material;
    Ref<SpriteList> mSprites = MakeRef<SpriteList>();
    float mPixelSize = 1;
    Obj<UIAtlas> mReplacement;
    Coordinates mCoordinates = Coordinates::Pixels;
    Ref<LegacyList> sprites = MakeRef<LegacyList>();
    // Premultiplied-alpha cache: -1 not known yet, 0 no, 1 yes.
    int32_t mPMA = -1;

    Obj<TavroEngine::Material> spriteMaterial();
    // The same material's wrapper without a new handle (null when there is none or it is gone): for the per-sprite
    // questions of every refill and batching pass.
    TavroEngine::Material* spriteMaterialPtr();
    // The instance ID spriteMaterial() answers with.
    int32_t spriteMaterialID();
    // TavroEngine::ShaderAndMainTextureSizeOf of spriteMaterial(), or 0 without one: the sprite refill's question,
    // which every sprite of the atlas asks. What the last full ask found stands in for the material handle and its
    // resolve while the atlas has no replacement and its material handle names the same material ID (the engine
    // confirms the rest: the same object and wrapper, and the material's own remembered answer). While no slot of
    // the object table was written since the engine last confirmed that, the answer is given here in line.
    int32_t RefillShaderAndTextureSize(int32_t& width, int32_t& height) {
        const int32_t id = material.GetInstanceID();
        if (mReplacement.GetInstanceID() == 0 && id != 0 && id == mKeptRefill.materialID &&
            TavroEngine::ConfirmedShaderAndMainTextureSizeOf(mKeptRefill, width, height))
            return 2;
        return AskRefillShaderAndTextureSize(width, height);
    }
    void set_spriteMaterial(const Obj<TavroEngine::Material>& value);
    // The material's shader name contains "Premultiplied" (tested once per material). Every sprite refill asks
    // this and pixelSize(): an atlas without a replacement answers a known value without a call.
    bool premultipliedAlpha() {
        if (mReplacement.GetInstanceID() == 0 && mPMA != -1)
            return mPMA == 1;
        return FindPremultipliedAlpha();
    }
    // Upgrades legacy sprites first when the list is empty.
    Ref<SpriteList> spriteList();
    // Replaces the list; nobody is told.
    void set_spriteList(const Ref<SpriteList>& value);
    // The material's main texture, or none.
    Obj<TavroEngine::Texture> texture();
    float pixelSize() { return mReplacement.GetInstanceID() == 0 ? mPixelSize : ForwardChainPixelSize(); }
    // Clamped to 0.25..4.
    void set_pixelSize(float value);
    Obj<UIAtlas> replacement() const { return mReplacement; }
    void set_replacement(const Obj<UIAtlas>& value);

    // The first sprite of exactly that name (ordinal, case-sensitive; empty names never match), or none.
    Ref<UISpriteData> GetSprite(const System::String& name);
    // The names of all sprites with a name, in stored order.
    BetterList<System::String> GetListOfSprites();
    // The one name equal to `match` ignoring case, else every name that contains all of `match`'s space-separated
    // words ignoring case, in stored order.
    BetterList<System::String> GetListOfSprites(const System::String& match);
    void SortAlphabetically();
    void MarkAsChanged();
    // Converts legacy sprites; true when it did.
    bool Upgrade();
    // True when `atlas` is this atlas or lies along its replacement chain.
    bool References(const Obj<UIAtlas>& atlas);
    static bool CheckIfRelated(const Obj<UIAtlas>& a, const Obj<UIAtlas>& b);

private:
    // The end of the replacement chain when there is a replacement, else null. A chain that loops (only possible
    // in stored data) is cut with an error. Every atlas question asks it, several per sprite refill, and almost no
    // atlas has a replacement: a handle that never named one answers here without the call.
    UIAtlas* Forward() { return mReplacement.GetInstanceID() == 0 ? nullptr : ForwardChain(); }
    UIAtlas* ForwardChain();
    int32_t AskRefillShaderAndTextureSize(int32_t& width, int32_t& height);
    bool FindPremultipliedAlpha();
    float ForwardChainPixelSize();
    // Where RefillShaderAndTextureSize's last full ask found the material (not serialized).
    TavroEngine::KeptMaterialAsk mKeptRefill;
};

TAVRO_DECLARE_SCRIPT_TYPE(UIAtlas::Coordinates)
