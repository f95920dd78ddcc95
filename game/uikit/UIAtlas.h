#pragma once

// The UI kit's sprite atlas and sprite widget, as far as the game system layer uses them so far: an atlas is a
// texture with named pixel rectangles (measured from the texture's top-left corner) and the material that draws it
// (stored in atlas prefabs as "material"); a sprite shows one named rectangle of its atlas. The sprite list and pixel
// size are stored fields, so atlases the content builder packs carry their sprites. Drawing joins with the rest of
// the UI kit, which grows these classes in place. Main thread only.

#include "engine/render/api/TextureApi.h"
#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/List.h"
#include "platform/runtime/String.h"

#include <string>
#include <vector>

namespace TavroEngine {
class Material;
} // namespace TavroEngine

// One named rectangle of an atlas, in texels from the texture's top-left corner (y grows downwards), with its
// nine-slice borders and the empty margin that belongs to the sprite's full size but has no texels.
class UISpriteData : public System::Object {
    TAVRO_SCRIPT_CLASS(UISpriteData, System::Object)
public:
    bool hasBorder() const { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
    bool hasPadding() const { return (paddingLeft | paddingRight | paddingTop | paddingBottom) != 0; }

    System::String name = System::String::FromUTF8("Sprite");
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    int32_t paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
};

class UIAtlas : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIAtlas, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Material> spriteMaterial() const { return material; }
    void set_spriteMaterial(Obj<TavroEngine::Material> value) { material = std::move(value); }

    using SpriteList = System::Collections::Generic::List<Ref<UISpriteData>>;
    const Ref<SpriteList>& spriteList() const { return mSprites; }
    void set_spriteList(Ref<SpriteList> value) { mSprites = std::move(value); }
    float pixelSize() const { return mPixelSize; }

    // The first sprite of that exact name (empty names never match), or null.
    const UISpriteData* GetSprite(const std::string& name) const;

    Obj<TavroEngine::Material> material;
    Ref<SpriteList> mSprites = MakeRef<SpriteList>();
    float mPixelSize = 1;
    Obj<TavroEngine::Texture> texture;
};

class UISprite : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UISprite, TavroEngine::ScriptBehaviour)
public:
    Obj<UIAtlas> atlas;
    std::string spriteName;
};
