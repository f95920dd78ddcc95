#pragma once

// The kit widget that draws one of the engine's own 2D sprites (TavroEngine::Sprite: a rectangle of a texture with
// its packed part) instead of an atlas sprite, with any of the basic sprite fills (UIBasicSprite); without a sprite
// it has the material's main texture but draws nothing. The margins between the sprite's full rectangle and its
// packed part are cut off the widget rectangle (scaled with the widget for simple and filled sprites, on the other
// side when flipped). `nextSprite` lets an animation switch the picture from its own update: the widget takes it at
// its next update. Changing sprite, material or shader takes the widget out of its panel so it is sorted into the
// right draw call again. Used by the panel's widget pass; main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "game/uikit/UIBasicSprite.h"

namespace TavroEngine {
class Sprite;
} // namespace TavroEngine

class UI2DSprite : public UIBasicSprite {
    TAVRO_SCRIPT_CLASS(UI2DSprite, UIBasicSprite)
public:
    // Serialized.
    Obj<TavroEngine::Sprite> mSprite;
    Obj<TavroEngine::Material> mMat;
    Obj<TavroEngine::Shader> mShader;
    TavroEngine::Vector4 mBorder;
    // Taken as the sprite at the widget's next update.
    Obj<TavroEngine::Sprite> nextSprite;

    // Premultiplied-alpha cache: -1 not known yet, 0 no, 1 yes.
    int32_t mPMA = -1;

    Obj<TavroEngine::Sprite> sprite2D() const { return mSprite; }
    void set_sprite2D(const Obj<TavroEngine::Sprite>& value);

    // UIRect's and UIWidget's slots.
    void OnUpdate() override;
    TavroEngine::Vector4 drawingDimensions() override;
    Obj<TavroEngine::Material> material() override { return mMat; }
    void set_material(const Obj<TavroEngine::Material>& value) override;
    // The sprite's texture, else the material's main texture.
    Obj<TavroEngine::Texture> mainTexture() override;
    // The material's shader; without a material the stored one, found as "Unlit/Transparent Colored" when none.
    Obj<TavroEngine::Shader> shader() override;
    bool texturedByMaterial() override { return false; }
    void set_shader(const Obj<TavroEngine::Shader>& value) override;
    void MakePixelPerfect() override;
    TavroEngine::Vector4 border() override { return mBorder; }
    void set_border(const TavroEngine::Vector4& value) override;
    void OnFill(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                BetterList<TavroEngine::Color32>& cols) override;
    // UIBasicSprite's slot: the shader's name contains "Premultiplied".
    bool premultipliedAlpha() override;
};
