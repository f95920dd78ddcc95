/*
 * Fills a tree prototype's run-time record from its prefab. BuildTreePrototype checks the mesh,
 * renderer and materials, sizes the per-material arrays and calls SetTreePrototypeMaterial for
 * each slot, which makes one copy for the mesh trees and one for the imposter pictures. The record
 * keeps instance ids of these copies, so whoever replaces a slot must destroy the old copies
 * first.
 */
#include "engine/terrain/render/TreePrototypeBuilder.h"

#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/terrain/render/TerrainPropertyID.h"

namespace {

// Clears the caller's id as well, so the record never keeps the id of a destroyed copy. An id
// without a live object is only reset.
void DestroyTreeMaterial(int32_t& id) {
    if (Object* material = Object::IDToPointer(id))
        DestroySingleObject(material);
    id = 0;
}

// The text follows the prefab's name directly, so it has to begin with a space.
void WarnTree(GameObject& prefab, const char* text) {
    const std::string message = std::string("The tree ") + prefab.GetName() + text;
    Object* context = &prefab;
    WarningStringObject(message.c_str(), context);
}

} // namespace

// The four per-material arrays run in parallel and only materials is checked, so all must have the
// same length. An index past the end changes nothing and returns true, which raises no warning.
bool SetTreePrototypeMaterial(TreeDatabase::Prototype& record, size_t index, Material& source) {
    if (index >= record.materials.size())
        return true;
    static TerrainPropertyID colorIDName{"_Color"};
    const int32_t colorID = colorIDName.Get();
    static TerrainPropertyID cutoffIDName{"_Cutoff"};
    const int32_t cutoffID = cutoffIDName.Get();
    if (source.HasProperty(colorID)) {
        const ColorValue c = source.GetColor(colorID);
        record.sourceMaterialColors[index] = ColorRGBAf(c.r, c.g, c.b, c.a);
    } else {
        // White stands in for a source without a colour property.
        record.sourceMaterialColors[index] = ColorRGBAf(1, 1, 1, 1);
    }
    record.inverseAlphaCutoff[index] = 1;
    // Holds 0.5 divided by the cut-off: 0.25 gives 2, and 0.5 gives 1, the same as a material
    // without a cut-off. RenderPrototype hands the factor to the imposter material as
    // "_HalfOverCutoff".
    if (source.HasProperty(cutoffID))
        record.inverseAlphaCutoff[index] = 0.5f / source.GetFloat(cutoffID);
    DestroyTreeMaterial(record.materials[index]);
    record.materials[index] = Material::CreateMaterialCopy(source, kHideAndDontSave)->GetInstanceID();
    DestroyTreeMaterial(record.imposterMaterials[index]);
    Material* imposter = Material::CreateMaterialCopy(source, kHideAndDontSave);
    record.imposterMaterials[index] = imposter->GetInstanceID();
    Shader* shader = imposter->GetShader();
    Shader* billboard = shader != nullptr ? shader->FindDependency("BillboardShader") : nullptr;
    // The imposter copy is already in the record and keeps the source's shader, so a false result
    // means a usable slot with a warning, not a failure.
    if (billboard == nullptr)
        return false;
    imposter->SetShader(billboard);
    return true;
}

bool BuildTreePrototype(TreeDatabase::Prototype& record, GameObject& prefab, TerrainData&) {
    MeshFilter* filter = prefab.QueryComponent<MeshFilter>();
    Renderer* renderer = prefab.QueryComponent<Renderer>();
    Mesh* mesh = filter != nullptr ? filter->GetSharedMesh().Get() : nullptr;
    if (mesh == nullptr || renderer == nullptr) {
        WarnTree(prefab, " couldn't be instanced because the prefab contains no valid mesh renderer");
        return false;
    }
    record.mesh = mesh->GetInstanceID();
    const int count = renderer->GetMaterialCount();
    // All materials are checked before any copy is made, so a missing one leaves no half-filled
    // arrays. The mesh id has been written by then.
    for (int i = 0; i < count; ++i) {
        if (renderer->GetMaterial(i).Get() == nullptr) {
            WarnTree(prefab, " couldn't be instanced because one of the materials is missing");
            return false;
        }
    }
    // Sized together, since SetTreePrototypeMaterial writes to all four by the same index. The
    // zero ids mark slots that hold no copy yet.
    record.imposterMaterials.assign(size_t(count), 0);
    record.materials.assign(size_t(count), 0);
    record.sourceMaterialColors.assign(size_t(count), ColorRGBAf(0, 0, 0, 0));
    record.inverseAlphaCutoff.assign(size_t(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        if (!SetTreePrototypeMaterial(record, size_t(i), *renderer->GetMaterial(i).Get()))
            WarnTree(prefab, " must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will not "
                             "work correctly.");
    }
    record.SetBounds(mesh->GetLocalAABB());
    return true;
}
