#include "game/chase/runtime/ChaseShadowMaterials.h"

#include "engine/script/api/Component.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Mathf.h"

#include <vector>

float cChaseShadowRate::Rate(float h, float ymin, float ymax, float rateYmin, float rateYmax, float fadeSize) {
    using TavroEngine::Mathf;
    if (ymin >= ymax)
        return rateYmin;
    if (h > ymax)
        return rateYmax;
    if (h >= ymin)
        return Mathf::Lerp(rateYmin, rateYmax, (h - ymin) / (ymax - ymin));
    if (h + fadeSize <= ymin)
        return 0;
    return Mathf::Lerp(0, rateYmin, h - ymin + fadeSize);
}

void ChaseShadowMaterials::Write(TavroEngine::Component& self, const System::String& name, float rate) {
    // The renderers are looked up at every write, so one added below the shadow later gets the rate too;
    // `material()` makes a renderer's own instance the first time and hands the same instance back after that.
    const auto renderers = self.GetComponentsInChildren<TavroEngine::Renderer>();
    for (int32_t i = 0; i < renderers->Length(); ++i)
        if (const Obj<TavroEngine::Material> material = (*renderers)[i]->material(); material != nullptr)
            material->SetFloat(name, rate);
}

void ChaseShadowMaterials::DestroyAll(TavroEngine::Component& self) {
    const auto renderers = self.GetComponentsInChildren<TavroEngine::Renderer>(true);
    for (int32_t i = 0; i < renderers->Length(); ++i) {
        const auto materials = (*renderers)[i]->materials();
        if (materials == nullptr)
            continue;
        for (int32_t m = 0; m < materials->Length(); ++m)
            if ((*materials)[m] != nullptr)
                TavroEngine::Object::Destroy((*materials)[m]);
    }
}
