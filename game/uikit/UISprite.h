#pragma once

// The kit's atlas sprite widget: draws one named sprite (UISpriteData) of an atlas (UIAtlas) with any of the basic
// sprite fills (UIBasicSprite). Screens and buttons change its atlas and sprite name at run time; the widget resolves
// the name to the atlas entry (cached in mSprite while mSpriteSet says it may be trusted), sizes itself to it on
// request (MakePixelPerfect), and fills its geometry from the entry's rectangle, nine-slice border and trimmed
// padding (added back as empty space, scaled with the widget for simple and filled sprites).
//
// Resolution rules: a sprite name the atlas does not hold draws nothing (no fall-back to another entry); an empty
// name takes the atlas's first entry and reports its name. Any change of the widget (the frame's OnUpdate sees it
// marked changed) drops the cached entry, so it is looked up once more. The material, main texture and shader come
// from the atlas; setting them on a sprite is a caller error (the widget base's not-implemented error).
//
// Used by the panel's widget pass (OnUpdate, OnFill); main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Rect.h"
#include "game/uikit/UIBasicSprite.h"
#include "game/uikit/UISpriteData.h"
#include "platform/runtime/String.h"

class UIAtlas;

class UISprite final : public UIBasicSprite {
    TAVRO_SCRIPT_CLASS(UISprite, UIBasicSprite)
public:
    // The fields a refill reads come first, beside the basic sprite's; the name, read only when the entry is looked
    // up again, is last (the script layer registers the serialized fields by name, in an order of its own).
    // Serialized.
    Obj<UIAtlas> mAtlas;

    // Run-time state.
    Ref<UISpriteData> mSprite;
    bool mSpriteSet = false;

    Obj<UIAtlas> atlas() const { return mAtlas; }
    void set_atlas(const Obj<UIAtlas>& value);
    System::String spriteName() const { return mSpriteName; }
    void set_spriteName(const System::String& value);
    bool fillCenter() const { return centerType != AdvancedType::Invisible; }
    void set_fillCenter(bool value);
    bool isValid() { return GetAtlasSprite() != nullptr; }

    // The resolved entry, or none.
    Ref<UISpriteData> GetAtlasSprite();
    // The same, held by mSprite (no counted copy).
    UISpriteData* ResolveAtlasSprite();
    // Takes `sp` as the resolved entry (its name becomes the sprite name); none keeps the previous entry's name.
    void SetAtlasSprite(const Ref<UISpriteData>& sp);

    // UIRect's and UIWidget's slots.
    void OnInit() override;
    void OnUpdate() override;
    TavroEngine::Vector4 drawingDimensions() override;
    Obj<TavroEngine::Material> material() override;
    // The atlas material's shader and identity, asked of the material wrapper without a handle to the material.
    Obj<TavroEngine::Shader> shader() override;
    bool hasShader() override;
    // hasShader(), and with a shader the atlas texture's size for the OnFill that follows, from one engine call.
    bool ShadedForRefill() override;
    int32_t materialInstanceID() override;
    void MakePixelPerfect() override;
    int32_t minWidth() override;
    int32_t minHeight() override;
    // The entry's borders as stored (left, bottom, right, top), not scaled by the pixel size; zero without one.
    TavroEngine::Vector4 border() override;
    void OnFill(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                BetterList<TavroEngine::Color32>& cols) override;
    // UIBasicSprite's slots: the atlas's, or false and 1 without one.
    bool premultipliedAlpha() override;
    float pixelSize() override;

    // Every value drawingDimensions() reads, as bits (the entry's size, borders and paddings, zero without one;
    // the widget's size and pivot, the type, the flip, the atlas's pixel size, the draw region): the rectangle is
    // made from these alone, so the same bits give the same rectangle and the last one is taken again.
    struct DrawInputs {
        int32_t entry[10];
        int32_t hasEntry;
        int32_t width, height, pivot, type, flip;
        float pixelSize;
        int32_t hasAtlas;
        float drawRegion[4];
        int32_t unused[2];
    };

private:
    // What ShadedForRefill found for the OnFill right after it (taken and dropped there): 0 nothing kept, 1 no main
    // texture, 2 the texture's width and height below; and the atlas it asked (alive until that OnFill).
    int32_t mRefillTexture = 0;
    UIAtlas* mRefillAtlas = nullptr;
    // The atlas while OnFill's Fill runs, else null.
    UIAtlas* mFillAtlas = nullptr;
    UIAtlas* AtlasForFill();
    int32_t mRefillWidth = 0;
    int32_t mRefillHeight = 0;
    // The texture coordinates of the last fill and what they were made from (the entry's rectangle and borders, the
    // texture's size): a refill with the same values takes them again instead of converting both rectangles.
    struct UVSource {
        int32_t x, y, width, height, borderLeft, borderBottom, borderRight, borderTop, textureWidth, textureHeight;
        bool operator==(const UVSource&) const = default;
    };
    bool mKeptUVs = false;
    UVSource mUVSource{};
    TavroEngine::Rect mKeptOuterUV, mKeptInnerUV;
    static TavroEngine::Vector4 MakeDrawingDimensions(const DrawInputs& in);
    bool mKeptDrawing = false;
    DrawInputs mDrawInputs{};
    TavroEngine::Vector4 mKeptDrawing4;

public:
    // Serialized.
    System::String mSpriteName;
    // Stored by older data; settled once in OnInit (false gives an invisible centre).
    bool mFillCenter = true;
};
