#pragma once

// The duel's tiled bars and glyph texts (the chase/duel atlas):
// - cDuelBar::Layout: the geometry of a bar from its caps and centre: the centre tiled to a whole number of
//   tiles (FLAG_CENTER_SCALING: one stretched quad of the given width), the anchor point of its top-left corner.
//   A bar too short for its caps (width − left − right below 1, tiled) has no room for a centre and is refused.
// - cDuelBar::createTiledBar: one mesh object "cHorizontalBar" on the 2D layer from that geometry; null for
//   a refused bar. (createHorizontalBar, the least form the 2D layer's screens draw with today, stays as it is.)
// - cAssist glyph texts: rows of atlas glyphs ("dmgf_0".."dmgf_9", dot, ×, '#', ':') laid right to left and
//   shifted by the anchor; their width; atlas sprites by name; material tints. A null atlas means the
//   chase/duel atlas.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::Sys {
class cAtlasManager;
}

namespace Tovrin1::Duel {

struct cBarLayout {
    int32_t tiles = 1;
    float width = 0;
    float x0 = 0, y0 = 0;
};

struct cDuelBar {
    static constexpr int32_t FLAG_CENTER_SCALING = 1;
    static constexpr int32_t FLAG_RIGHT_IS_REVERSE_OF_LEFT = 2;
    static constexpr float OFFSET_U = 1;

    // Lw, Rw, Cw: the pixel widths of the caps and the centre; M the tallest piece's height.
    static std::optional<cBarLayout> Layout(float lw, float cw, float rw, float m, float width, int32_t anchor,
                                            int32_t flags);
    // Null for a refused bar or a sprite missing from the atlas (logged).
    static Obj<TavroEngine::GameObject> createTiledBar(const Ref<Sys::cAtlasManager>& atlas, const std::string& left,
                                                       const std::string& centre, const std::string& right,
                                                       float width, float height, Sys::eOriginIs anchor,
                                                       int32_t flags);
};

struct cGlyphText {
    static const std::map<char16_t, std::string>& FontDictionary();
    // The width createTextSprites gives `text`: the glyphs' pixel widths (other characters add nothing).
    static float getTextLength(const System::String& text, const Ref<Sys::cAtlasManager>& atlas = nullptr);
    // A root "Duel_cAssit_Created" with one glyph sprite per known character; null for an empty text.
    static Obj<TavroEngine::GameObject> createTextSprites(const System::String& text, Sys::eOriginIs anchor,
                                                          const Ref<Sys::cAtlasManager>& atlas = nullptr);
    // The anchor's shift of a row W wide and H high that ends at x = 0 with its top at y = 0.
    static void AnchorShift(int32_t anchor, float w, float h, float& dx, float& dy);
    static Obj<TavroEngine::GameObject> createChaseDuelSprite(const std::string& name, Sys::eOriginIs anchor,
                                                              float width = 0, float height = 0);
    static void changeColorByMaterial(const Obj<TavroEngine::GameObject>& obj, const TavroEngine::Color& color);
};

} // namespace Tovrin1::Duel
