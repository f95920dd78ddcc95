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
    if (m_Materials == nullptr) {
        // `material()` makes the renderer's own instance once; the gathered list holds those instances.
        std::vector<Obj<TavroEngine::Material>> found;
        const auto renderers = self.GetComponentsInChildren<TavroEngine::Renderer>();
        for (int32_t i = 0; i < renderers->Length(); ++i)
            if (const Obj<TavroEngine::Material> material = (*renderers)[i]->material(); material != nullptr)
                found.push_back(material);
        m_Materials = MakeRef<System::Array<Obj<TavroEngine::Material>>>(int32_t(found.size()));
        for (size_t i = 0; i < found.size(); ++i)
            (*m_Materials)[int32_t(i)] = found[i];
    }
    for (int32_t i = 0; i < m_Materials->Length(); ++i)
        if ((*m_Materials)[i] != nullptr)
            (*m_Materials)[i]->SetFloat(name, rate);
}

void ChaseShadowMaterials::DestroyAll(TavroEngine::Component& self) {
    m_Materials = nullptr;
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
