/*
 * Gives a model its reflection cubemap by walking every renderer below the object and setting the
 * texture on the materials whose name marks them as reflective.
 */
#include "game/model/cMap.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"

namespace Tovrin1::GM {

void cMap::SetReflection(const Obj<TavroEngine::GameObject>& obj, const Obj<TavroEngine::Texture>& cubemap,
                         const Obj<TavroEngine::Shader>&) {
    if (obj == nullptr)
        return;
    // The suffix includes the ending of a renderer's own material copy, so the match depends on
    // materials() handing out copies: a material named just "x_ref" is passed over.
    constexpr std::u16string_view kSuffix = u"_ref (Instance)";
    const Ref<System::Array<Obj<TavroEngine::Renderer>>> renderers =
        obj->GetComponentsInChildren<TavroEngine::Renderer>(true);
    for (const Obj<TavroEngine::Renderer>& renderer : *renderers) {
        Ref<System::Array<Obj<TavroEngine::Material>>> materials = renderer->materials();
        if (materials == nullptr)
            continue;
        for (const Obj<TavroEngine::Material>& material : *materials) {
            if (material == nullptr)
                continue;
            if (material->name().View().ends_with(kSuffix))
                material->SetTexture(System::String(u"_Cube"), cubemap);
        }
    }
}

} // namespace Tovrin1::GM
