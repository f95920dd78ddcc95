#pragma once

#include <cstdint>

#include "engine/core/object/base/InstanceIDTable.h"
#include "engine/script/Obj.h"

// A material's shader and main texture as the script API answers them (Material::shader() and mainTexture()), as
// bare wrappers instead of handles, for per-widget tests that look at them once and let go: a handle takes and drops
// a hold on its object, two atomic operations each time. Null where the API answers none; a wrapper is only good
// until the next call that may destroy objects.

namespace TavroEngine {

class Material;
class Shader;
class Texture;

Shader* ShaderWrapperOf(Material& material);
Texture* MainTextureWrapperOf(Material& material);
// For a refill that tests the shader and then reads the main texture's size: 0 when ShaderWrapperOf answers none;
// else 1 when MainTextureWrapperOf answers none, or 2 with the size Texture::GetSize answers for it. The material is
// resolved once and the texture's wrapper is not looked up again for its size.
int ShaderAndMainTextureSizeOf(Material& material, int32_t& width, int32_t& height);

// Where an asker that puts the same question to one material again and again (an atlas for each of its sprites)
// finds that material without a handle: its instance ID, engine object and wrapper as the last full ask resolved
// them. Opaque to the asker; nothing in it is read before the ID's slot confirms it.
struct KeptMaterialAsk {
    int32_t materialID = 0;
    const void* object = nullptr;
    const void* wrapper = nullptr;
    // The answer confirmed at the object table's slot write count `slotWrites` (0: none): the material, its shader
    // and its texture were then in their slots with their wrappers and the material's remembered answer stood for
    // `propertyID` at change count `changeCount`. While the table's count is the same none of them is gone or
    // rewrapped, so the answer stands while the material's count (read at `liveChangeCount`) is the same too, and the
    // size is read from the texture's own fields (kept only for a texture whose size is those fields).
    uint64_t slotWrites = 0;
    int32_t propertyID = 0;
    uint32_t changeCount = 0;
    const uint32_t* liveChangeCount = nullptr;
    // The property-name registry's generation then (read at `liveGeneration`): while it is the same, the property's
    // name still has the ID `propertyID`.
    uint32_t generation = 0;
    const uint32_t* liveGeneration = nullptr;
    const int32_t* width = nullptr;
    const int32_t* height = nullptr;
};
// ShaderAndMainTextureSizeOf, which also leaves in `kept` where the material was found.
int ShaderAndMainTextureSizeOf(Material& material, KeptMaterialAsk& kept, int32_t& width, int32_t& height);
// The same question of the material `kept` found, for an asker whose material handle still has kept.materialID:
// 2 with the size while that ID's slot still holds the same object and wrapper and the answer the material
// remembered from its last full ask still stands (ShaderAndMainTextureSizeOf would answer it); else -1, and the
// asker asks in full. While no slot of the object table was written since `kept` confirmed the answer, only the
// material's change count and the property-name registry's generation are compared and the size is read in place
// (no engine call).
int KeptShaderAndMainTextureSizeOf(KeptMaterialAsk& kept, int32_t& width, int32_t& height);
// That answer's confirmed part alone, in line: true with the size (the answer 2) while no slot was written, the
// material's count and the registry's generation are the same as at the confirmation; else false and nothing
// written (the asker then calls KeptShaderAndMainTextureSizeOf).
inline bool ConfirmedShaderAndMainTextureSizeOf(const KeptMaterialAsk& kept, int32_t& width, int32_t& height) {
    if (kept.slotWrites != InstanceIDTable::GetSlotWriteCount() || *kept.liveChangeCount != kept.changeCount ||
        *kept.liveGeneration != kept.generation)
        return false;
    width = *kept.width;
    height = *kept.height;
    return true;
}

// The material's change count (Material::GetChangeCount: it moves on every change of what the material draws with,
// never 0), or 0 when the wrapper has no live material. A copy made from a material while its count is the same is
// the copy made now.
uint32_t ChangeCountOf(Material& material);

// The material that Material::Create(source), then set_hideFlags(hideFlags), CopyPropertiesFromMaterial(source),
// EnableKeyword of each of source->shaderKeywords() and set_shader(shader) leave, made in one engine call that builds
// its property sheet once (each of those steps built or copied one). Raises as Create(source) does.
Obj<Material> CreateMaterialCopyOnShader(const Obj<Material>& source, const Obj<Shader>& shader, int32_t hideFlags);

} // namespace TavroEngine
