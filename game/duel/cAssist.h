#pragma once

// The least of the duel's assist functions the 2D layer uses: the colour (alpha included) of every renderer under
// an object, set through its material colour behaviour (one is added to a renderer that has none), which applies
// it in its late update. Header-only, so the 2D layer can use it without linking the duel; the duel's own issue
// completes it in place. Main thread only.

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Vector3.h"
#include "game/gui3d/parts/mbAnimMaterial.h"
#include "game/sys/cTextObj.h"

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

    // The least of the atlas digit text: an object named after the text (null for an empty text) carrying the
    // bitmap-font text where the 2D layer serves one; the atlas sprites come with the 2D assist helpers.
    static Obj<TavroEngine::GameObject> createTextSprites(const System::String& text, Sys::eOriginIs origin) {
        if (text.Length() == 0)
            return nullptr;
        const Obj<TavroEngine::GameObject> holder = TavroEngine::GameObject::Create(text);
        if (const Obj<TavroEngine::GameObject> glyphs = Sys::cTextObj::Generate(text, origin); glyphs != nullptr)
            glyphs->transform()->SetParent(holder->transform(), false);
        return holder;
    }

    // The width of an atlas digit text in design units: the digits are half as wide as the font's 64-unit height.
    static float getTextLength(const System::String& text) { return float(text.Length()) * 32.0f; }

    static void changeColor(const Obj<TavroEngine::GameObject>& obj, const TavroEngine::Color& color) {
        if (obj == nullptr)
            return;
        const auto renderers = obj->GetComponentsInChildren<TavroEngine::Renderer>(true);
        if (renderers == nullptr)
            return;
        for (int32_t i = 0; i < renderers->Length(); ++i) {
            const Obj<TavroEngine::GameObject> holder = (*renderers)[i]->gameObject();
            Obj<mbAnimMaterialColor> anim = holder->GetComponent<mbAnimMaterialColor>();
            if (anim == nullptr)
                anim = holder->AddComponent<mbAnimMaterialColor>();
            if (anim != nullptr)
                anim->m_materialColor = color;
        }
    }
};

} // namespace Tovrin1::Duel
