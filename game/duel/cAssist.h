#pragma once

// The least of the duel's assist functions the 2D layer uses: tint every renderer under an object (alpha
// included). Header-only, so the 2D layer can use it without linking the duel; the duel's own issue completes it in
// place. Main thread only.

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"

namespace Tovrin1::Duel {

class cAssist {
public:
    static void changeColor(const Obj<TavroEngine::GameObject>& obj, const TavroEngine::Color& color) {
        if (obj == nullptr)
            return;
        const auto renderers = obj->GetComponentsInChildren<TavroEngine::Renderer>(true);
        if (renderers == nullptr)
            return;
        for (int32_t i = 0; i < renderers->Length(); ++i) {
            const Obj<TavroEngine::Material> mat = (*renderers)[i]->material();
            if (mat != nullptr)
                mat->set_color(color);
        }
    }
};

} // namespace Tovrin1::Duel
