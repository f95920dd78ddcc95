/*
 * Caches what the text engine needs to draw a symbol, with mIsValid guarding the sprite metrics
 * and a nonzero mLength the sequence length.
 */
#include "game/uikit/BMSymbol.h"

#include "engine/render/api/TextureApi.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/UIAtlas.h"
#include "platform/runtime/ScriptClassBuilder.h"

// Defined here because the header only forward-declares UISpriteData, which mSprite refers to.
BMSymbol::BMSymbol() = default;
BMSymbol::~BMSymbol() = default;

int32_t BMSymbol::length() {
    if (mLength == 0)
        mLength = sequence.IsNull() ? 0 : sequence.Length();
    return mLength;
}

bool BMSymbol::Validate(const Obj<UIAtlas>& atlas) {
    UIAtlas* a = atlas.Get();
    if (a == nullptr)
        return false;
    // Once resolved, the atlas passed in is only checked for null; switching to another one needs
    // MarkAsChanged first.
    if (mIsValid)
        return mSprite != nullptr;
    if (System::String::IsNullOrEmpty(spriteName))
        return false;
    mSprite = a->GetSprite(spriteName);
    if (mSprite == nullptr)
        return false;
    Obj<TavroEngine::Texture> texture = a->texture();
    TavroEngine::Texture* tex = texture.Get();
    if (tex == nullptr) {
        mSprite = nullptr;
        return false;
    }
    const UISpriteData& s = *mSprite;
    mUV = LoomMath::ConvertToTexCoords(TavroEngine::Rect(float(s.x), float(s.y), float(s.width), float(s.height)),
                                       tex->width(), tex->height());
    mOffsetX = s.paddingLeft;
    mOffsetY = s.paddingTop;
    mWidth = s.width;
    mHeight = s.height;
    // Padding counts towards the pen movement: 2 left, 20 wide and 3 right advance by 25, with the
    // sprite drawn at offset 2.
    mAdvance = s.paddingLeft + s.width + s.paddingRight;
    mIsValid = true;
    return true;
}

void BMSymbol::MarkAsChanged() {
    mIsValid = false;
    mLength = 0;
}

TAVRO_REGISTER_SCRIPT_CLASS(BMSymbol, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&BMSymbol::sequence, &BMSymbol::spriteName>();
}
