#pragma once

// An embedded symbol of a kit bitmap font: a character sequence (an emoticon, a button icon) that the text engine
// draws as a sprite of the font's atlas instead of as glyphs. The font owns its list of symbols and stores them; the
// sprite and its metrics are resolved on the first match (`UIFont::MatchSymbol` calls `Validate`) and kept until
// `MarkAsChanged`. The accessors read the cached values and do not validate. Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Rect.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

class UIAtlas;
class UISpriteData;

class BMSymbol : public System::Object {
    TAVRO_SCRIPT_CLASS(BMSymbol, System::Object)
public:
    BMSymbol();
    ~BMSymbol() override;

    // The sequence's length in code units, computed on first use and kept until the symbol is marked changed.
    int32_t length();
    int32_t offsetX() const { return mOffsetX; }
    int32_t offsetY() const { return mOffsetY; }
    int32_t width() const { return mWidth; }
    int32_t height() const { return mHeight; }
    int32_t advance() const { return mAdvance; }
    const TavroEngine::Rect& uvRect() const { return mUV; }

    // Resolves the sprite in `atlas` and caches its metrics; false while the atlas, the sprite name, the sprite or
    // the atlas texture is missing (tried again at the next call; a missing texture also forgets the sprite).
    bool Validate(const Obj<UIAtlas>& atlas);
    // The next validation resolves again. The cached length is forgotten too, so a renamed sequence is matched by
    // its new length.
    void MarkAsChanged();

    System::String sequence;
    System::String spriteName;

private:
    Ref<UISpriteData> mSprite;
    bool mIsValid = false;
    int32_t mLength = 0;
    int32_t mOffsetX = 0;
    int32_t mOffsetY = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mAdvance = 0;
    TavroEngine::Rect mUV;
};
