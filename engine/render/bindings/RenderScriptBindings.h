#pragma once

#include <atomic>
#include <cstdint>

#include "engine/gfx/MaterialPropertyBlock.h"

// The native halves of the graphics script API (engine/render/api): meshes and renderers, shaders, materials and text
// assets, textures, cameras, quality settings, Graphics and GL, and the device facts. Each family registers its
// internal calls by bare name; the library queues them with the script host's registrations when it is linked (it
// is linked whole, as its script classes are found by name).
void RegisterMeshBindings();
void RegisterMaterialBindings();
void RegisterTextureBindings();
void RegisterCameraBindings();
void RegisterGraphicsBindings();
void RegisterDeviceBindings();
void RegisterRenderScriptBindings();

namespace TavroEngine {
class MaterialPropertyBlock;
}
// What a script property block's m_Ptr holds, when it holds anything: a native block with a reference count, shared
// by the script object and whatever the block was handed to; DestroyBlock releases the script object's reference.
struct SharedPropertyBlock {
    std::atomic<int32_t> references{1};
    MaterialPropertyBlock block;
};
// The native block behind a script property block, or null (MeshBindings.cpp; used by Graphics.DrawMesh).
const MaterialPropertyBlock* GetScriptPropertyBlock(const TavroEngine::MaterialPropertyBlock* block);
