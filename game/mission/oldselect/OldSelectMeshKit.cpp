/*
 * Builds a drawable object in two halves: a material over a texture, and a game object that
 * carries a mesh with such a material. The caller supplies the mesh and joins the pieces; nothing
 * is kept here between calls.
 */
#include "game/mission/oldselect/OldSelectMeshKit.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Resources.h"
#include "game/sys/Layers.h"
#include "game/sys/cDebug.h"

namespace Tovrin1::Sys::OldSelectMeshKit {

Obj<TavroEngine::Texture> DefaultTexture() {
    return TavroEngine::Resources::Load(System::String(RES_LOCATION) + System::String(u"cm_win"))
        .As<TavroEngine::Texture>();
}

Obj<TavroEngine::Material> BuilderMaterial(const Obj<TavroEngine::Texture>& tex) {
    const Obj<TavroEngine::Shader> shader = TavroEngine::Shader::Find(System::String(u"GUI3D/Alpha Blend Back"));
    // Asserted before the material is created from it, so a missing shader is reported at its
    // source.
    Tovrin1_Debug::cDebug::Assert(shader != nullptr, "no shader");
    const Obj<TavroEngine::Material> material = TavroEngine::Material::Create(shader);
    material->set_color(TavroEngine::Color(1, 1, 1, 1));
    material->set_mainTexture(tex);
    return material;
}

// Mesh and material are attached as shared ones, so the object draws the caller's own instances
// and several objects can use the same pair.
Obj<TavroEngine::GameObject> BuilderObject(const Obj<TavroEngine::Mesh>& mesh,
                                           const Obj<TavroEngine::Material>& material) {
    const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create(System::String(u"New Game Object"));
    obj->set_layer(eLayer::GUI3D);
    obj->AddComponent<TavroEngine::MeshFilter>()->set_sharedMesh(mesh);
    const Obj<TavroEngine::MeshRenderer> renderer = obj->AddComponent<TavroEngine::MeshRenderer>();
    renderer->set_sharedMaterial(material);
    renderer->set_castShadows(false);
    renderer->set_receiveShadows(false);
    return obj;
}

} // namespace Tovrin1::Sys::OldSelectMeshKit
