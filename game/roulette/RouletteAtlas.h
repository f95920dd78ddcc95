#pragma once

// The roulette scenes' own sprite atlas (the built-in resource "Roulette/Atlas/Roulette": pocket numbers, caption
// bands, window strips, price tags, the gem, the digits), and the one lookup every roulette class makes a sprite
// through: the roulette atlas when it has the name, else the chase-duel atlas (the mission's sprites the cards share
// with the duel). Null when neither has it, so a scene without the atlases still runs. Main thread only.

#include <string>

#include "engine/script/api/GameObject.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/cAtlas.h"

namespace Tovrin1::Duel {

class cRouletteAtlas : public ::Tovrin1::Common::cAtlasSingleton<cRouletteAtlas> {
public:
    static constexpr const char* PREFAB_PATH = "Roulette/Atlas/Roulette";
};

struct RouletteSprites {
    // The atlas that holds `name` (the roulette's first), or null.
    static Ref<Sys::cAtlasManager> atlasOf(const std::string& name);
    // A sprite of that atlas at its natural size (width or height 0), or stretched to the given ones; null without.
    static Obj<TavroEngine::GameObject> sprite(const std::string& name, Sys::eOriginIs origin, float width = 0.0f,
                                               float height = 0.0f);
    // The atlas digit text ("0" to "9", "×", ".", ":") in the roulette's digits; null for an empty text.
    static Obj<TavroEngine::GameObject> digits(const System::String& text, Sys::eOriginIs origin);
    // Its width in design units (the glyphs' widths).
    static float digitsWidth(const System::String& text);
};

} // namespace Tovrin1::Duel
