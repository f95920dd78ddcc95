#pragma once

// The kit's texture widget: draws a whole texture, or a part of it (`uvRect`, normalised, origin bottom-left),
// with its own texture, material or shader instead of an atlas, with any of the basic sprite fills (UIBasicSprite).
// Its border is in texture pixels. Changing the texture, material or shader takes the widget out of its panel (it
// is sorted into a draw call again on the panel's next pass) and resets the premultiplied-alpha test, which only a
// material's shader can pass. Used by the panel's widget pass; main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Rect.h"
#include "game/uikit/UIBasicSprite.h"

class UITexture : public UIBasicSprite {
    TAVRO_SCRIPT_CLASS(UITexture, UIBasicSprite)
public:
    // Serialized.
    TavroEngine::Rect mRect = TavroEngine::Rect(0, 0, 1, 1);
    Obj<TavroEngine::Texture> mTexture;
    Obj<TavroEngine::Material> mMat;
    Obj<TavroEngine::Shader> mShader;
    TavroEngine::Vector4 mBorder;

    // Premultiplied-alpha cache: -1 not known yet, 0 no, 1 yes.
    int32_t mPMA = -1;

    TavroEngine::Rect uvRect() const { return mRect; }
    void set_uvRect(const TavroEngine::Rect& value);

    // UIWidget's slots.
    TavroEngine::Vector4 drawingDimensions() override;
    Obj<TavroEngine::Material> material() override { return mMat; }
    void set_material(const Obj<TavroEngine::Material>& value) override;
    // The texture, else the material's main texture.
    Obj<TavroEngine::Texture> mainTexture() override;
    void set_mainTexture(const Obj<TavroEngine::Texture>& value) override;
    // The material's shader; without a material the stored one, found as "Unlit/Transparent Colored" when none.
    Obj<TavroEngine::Shader> shader() override;
    bool texturedByMaterial() override { return false; }
    void set_shader(const Obj<TavroEngine::Shader>& value) override;
    void MakePixelPerfect() override;
    TavroEngine::Vector4 border() override { return mBorder; }
    void set_border(const TavroEngine::Vector4& value) override;
    void OnFill(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                BetterList<TavroEngine::Color32>& cols) override;
    // UIBasicSprite's slot.
    bool premultipliedAlpha() override;
};
