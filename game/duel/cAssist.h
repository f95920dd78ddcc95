#pragma once

// The duel's 2D assist helpers, which the chase HUD, the roulettes, the 2D layer parts and the older customisation
// mode use as well:
// - changeColor: the vertex-colour tint (alpha included) of the active renderers under an object, through a
//   material colour behaviour on each renderer's object (one added where missing is switched to its mesh-colour
//   mode at once; one already there keeps its mode), which applies it in its late update. Header-only, so the 2D
//   layer can use it without linking the duel.
// - changeColorByMaterial: the colour of the active renderers' own material copies.
// - Glyph texts: rows of chase/duel atlas glyphs (s_FontDictionary: "dmgf_0".."dmgf_9", dot, the multiplication
//   sign, '#' and ':') laid right to left and shifted by the anchor, and their width;
//   other characters are skipped. A caller may pass another atlas that holds the same glyph names.
// - Sprites of the chase/duel atlas by name, the quadratic spline, and the staggered hop of a row (mb2dDance).
// Main thread only.

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Vector3.h"
#include "game/gui3d/parts/mbAnimMaterial.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/String.h"

#include <map>
#include <memory>
#include <string>

namespace Tovrin1::Sys {
class cAtlasManager;
}

namespace Tovrin1::Duel {

class cAssist {
public:
    // The quadratic spline through p0 and p2 with control point p1, t clamped to 0..1.
    static TavroEngine::Vector3 CalcSpline2(const TavroEngine::Vector3& p0, const TavroEngine::Vector3& p1,
                                            const TavroEngine::Vector3& p2, float t) {
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        const float s = 1 - t;
        return p0 * (s * s) + p1 * (2 * t * s) + p2 * (t * t);
    }
    // The digit hop of a row (cAssist.cpp): every direct child gets a dance that waits 0.085 s per place from the
    // left (by world x), hops `jump_scale` times as high and shows `color`; started at once when asked.
    static void addDance(const Obj<TavroEngine::GameObject>& parent, float jump_scale, const TavroEngine::Color& color,
                         bool start);
    static void startDance(const Obj<TavroEngine::GameObject>& parent);
    static void removeDance(const Obj<TavroEngine::GameObject>& parent);

    // The glyph table, made on first use; destroyFontDictionary drops it (it is made again when next used).
    static void createFontDictionary();
    static void destroyFontDictionary() { s_FontDictionary.reset(); }
    static const std::map<char16_t, std::string>& fontDictionary() {
        createFontDictionary();
        return *s_FontDictionary;
    }
    static inline std::unique_ptr<std::map<char16_t, std::string>> s_FontDictionary;

    // A root "Duel_cAssit_Created" with one glyph sprite per known character, the row shifted by the anchor; null
    // for an empty text. A glyph the atlas lacks is logged and left out. Null `atlas`: the chase/duel atlas.
    static Obj<TavroEngine::GameObject> createTextSprites(const System::String& text, Sys::eOriginIs anchor,
                                                          const Ref<Sys::cAtlasManager>& atlas = nullptr);
    // The width createTextSprites gives `text`: the glyphs' pixel widths (other characters add nothing).
    static float getTextLength(const System::String& text, const Ref<Sys::cAtlasManager>& atlas = nullptr);
    // The shift of a row W wide and H high that ends at x = 0 with its top at y = 0, by the text's anchor.
    static void anchorShift(int32_t anchor, float w, float h, float& dx, float& dy);
    // A quad of a chase/duel atlas sprite; a width or height of 0 or less means the sprite's own.
    static Obj<TavroEngine::GameObject> createChaseDuelSprite(const std::string& name, Sys::eOriginIs anchor,
                                                              float width = 0, float height = 0);
    static void changeColorByMaterial(const Obj<TavroEngine::GameObject>& obj, const TavroEngine::Color& color);

    static void changeColor(const Obj<TavroEngine::GameObject>& obj, const TavroEngine::Color& color) {
        if (obj == nullptr)
            return;
        const auto renderers = obj->GetComponentsInChildren<TavroEngine::Renderer>(false);
        if (renderers == nullptr)
            return;
        for (int32_t i = 0; i < renderers->Length(); ++i) {
            const Obj<TavroEngine::GameObject> holder = (*renderers)[i]->gameObject();
            Obj<mbAnimMaterialColor> anim = holder->GetComponent<mbAnimMaterialColor>();
            if (anim == nullptr) {
                anim = holder->AddComponent<mbAnimMaterialColor>();
                if (anim != nullptr)
                    anim->ChangeToAnimMeshColor();
            }
            if (anim != nullptr)
                anim->m_materialColor = color;
        }
    }
};

} // namespace Tovrin1::Duel
