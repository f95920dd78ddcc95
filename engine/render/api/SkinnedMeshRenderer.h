#pragma once

#include <cstdint>

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/Transform.h"

namespace TavroEngine {

// Bones per vertex: Auto follows the quality level.
enum class SkinQuality : int32_t {
    Auto = 0,
    Bone1 = 1,
    Bone2 = 2,
    Bone4 = 4,
};

// The script side of the skinned mesh renderer (engine/render/mesh/SkinnedMeshRenderer.h).
class SkinnedMeshRenderer : public Renderer {
    TAVRO_SCRIPT_CLASS(SkinnedMeshRenderer, Renderer)

    // The mesh it deforms (shared with every renderer that draws the same asset).
    Obj<Mesh> sharedMesh();
    Obj<Transform> rootBone();
    void set_rootBone(const Obj<Transform>& value);
    SkinQuality quality();
    void set_quality(SkinQuality value);
    bool updateWhenOffscreen();
    void set_updateWhenOffscreen(bool value);
    // Bounds in the root bone's space.
    Bounds localBounds();
    void set_localBounds(const Bounds& value);
    // 0 past the weights; setting past the mesh's channels logs an error and changes nothing.
    float GetBlendShapeWeight(int32_t index);
    void SetBlendShapeWeight(int32_t index, float value);
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::SkinQuality)
