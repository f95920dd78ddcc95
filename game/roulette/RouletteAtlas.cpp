/*
 * Finds which of two sprite atlases holds a name and builds objects from it. atlasOf is the common
 * entry: sprite asks it for the name it was given, while the two digit functions ask it for the
 * glyph dmgf_0 and use the atlas that answers for their whole text.
 */
#include "game/roulette/RouletteAtlas.h"

#include "engine/script/api/Transform.h"
#include "game/duel/cAssist.h"

namespace Tovrin1::Duel {

Ref<Sys::cAtlasManager> RouletteSprites::atlasOf(const std::string& name) {
    if (const auto own = cRouletteAtlas::instance(); own != nullptr && own->GetInfo(name) != nullptr)
        return Ref<Sys::cAtlasManager>(own);
    if (const auto shared = ::Tovrin1::Common::cChaseDuelAtlas::instance(); shared != nullptr && shared->GetInfo(name) != nullptr)
        return Ref<Sys::cAtlasManager>(shared);
    return nullptr;
}

Obj<TavroEngine::GameObject> RouletteSprites::sprite(const std::string& name, Sys::eOriginIs origin, float width,
                                                     float height) {
    const Ref<Sys::cAtlasManager> atlas = atlasOf(name);
    if (atlas == nullptr)
        return nullptr;
    // A negative size is passed on as 0, so it gives the natural size too.
    return atlas->GenerateObj(name, origin, width > 0 ? width : 0.0f, height > 0 ? height : 0.0f, false);
}

namespace {
Ref<Sys::cAtlasManager> digitAtlas() {
    return RouletteSprites::atlasOf("dmgf_0");
}
} // namespace

Obj<TavroEngine::GameObject> RouletteSprites::digits(const System::String& text, Sys::eOriginIs origin) {
    const Ref<Sys::cAtlasManager> atlas = digitAtlas();
    if (atlas == nullptr || text.Length() == 0)
        return nullptr;
    return cAssist::createTextSprites(text, origin, atlas);
}

// Measured with the same atlas that digits() draws with, so the width fits the drawn text.
float RouletteSprites::digitsWidth(const System::String& text) {
    const Ref<Sys::cAtlasManager> atlas = digitAtlas();
    return atlas != nullptr ? cAssist::getTextLength(text, atlas) : 0.0f;
}

} // namespace Tovrin1::Duel
