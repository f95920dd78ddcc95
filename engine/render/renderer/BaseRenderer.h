#pragma once

#include <cstdint>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/object/base/PPtr.h"

class Material;
class MaterialPropertyBlock;
class Shader;
struct VertexChannelBindings;

// The drawable part of everything the render loops draw: the scene's renderer components (Renderer.h puts it after
// their component part) and, later, the one-frame intermediate renderers. It carries what culling copies into the
// cull results (the world matrix, world and local bounds, inverse scale, transform type), the lightmap and shadow
// flags, the visibility flag and the per-renderer property block. Main thread only.

// Kinds of renderer, fixed by each class's constructor.
enum RendererType : uint8_t {
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererCloth = 3,
    kRendererSprite = 4,
    kRendererTrail = 6,
    kRendererParticleSystem = 8,
    kRendererIntermediate = 9,
};

struct TransformInfo {
    Matrix4x4f worldMatrix;
    AABB worldAABB;
    AABB localAABB;
    float invScale = 1.0f;
    int32_t transformType = 0;
};

class BaseRenderer {
public:
    explicit BaseRenderer(RendererType type) : m_RendererType(type) {}
    virtual ~BaseRenderer() = default;
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // Draws one sub-set (sub-mesh) with the vertex channels the current pass reads; the caller has set the world
    // matrix and the pass.
    virtual void Render(int subsetIndex, const VertexChannelBindings& channels) = 0;
    virtual void UpdateTransformInfo() = 0;
    virtual void RendererBecameVisible() { m_IsVisibleInScene = true; }
    virtual void RendererBecameInvisible() { m_IsVisibleInScene = false; }
    virtual int GetLayer() const = 0;
    virtual float GetSortingFudge() const { return 0.0f; }
    virtual int GetMaterialCount() const = 0;
    virtual PPtr<Material> GetMaterial(int index) const = 0;
    virtual int GetSubsetIndex(int index) const { return index; }
    virtual int32_t GetStaticBatchKey() const { return 0; }
    virtual int32_t GetMeshBufferKey() const { return 0; }
    virtual uint16_t GetDistanceSortingOrder() const { return 0; }

    RendererType GetRendererType() const { return m_RendererType; }
    // The world bounds, recomputed first when the transform or the bounds are out of date.
    const AABB& GetWorldAABB();
    // The whole transform information, brought up to date the same way.
    const TransformInfo& GetTransformInfo();
    const TransformInfo& GetTransformInfoAsIs() const { return m_TransformInfo; }
    bool IsTransformOrBoundsDirty() const { return m_TransformDirty || m_BoundsDirty; }

    // -1 for none; 256 and over are refused with an error and stored as none.
    int GetLightmapIndexInt() const { return m_LightmapIndex == 255 ? -1 : int(m_LightmapIndex); }
    void SetLightmapIndexInt(int index);
    uint8_t GetLightmapIndex() const { return m_LightmapIndex; }
    bool IsLightmapped() const { return m_LightmapIndex < 254; }
    bool HasLightmapIndex() const { return m_LightmapIndex != 255; }
    const float* GetLightmapTilingOffset() const { return m_LightmapTilingOffset; }
    void SetLightmapTilingOffset(const float scaleOffset[4]) {
        for (int i = 0; i < 4; ++i)
            m_LightmapTilingOffset[i] = scaleOffset[i];
    }
    bool GetNeedsForwardLighting() const { return m_NeedsForwardLighting; }
    void SetNeedsForwardLighting(bool value) { m_NeedsForwardLighting = value; }
    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool value) { m_CastShadows = value; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool value) { m_ReceiveShadows = value; }
    bool IsVisibleInScene() const { return m_IsVisibleInScene; }
    uint32_t GetSortKey() const { return m_SortKey; }

    MaterialPropertyBlock* GetCustomProperties() const { return m_CustomProperties; }
    uint32_t GetCustomPropertiesHash() const { return m_CustomPropertiesHash; }
    // Hash of the block's float values (0 without a block), stored and returned.
    uint32_t UpdateCustomPropertiesHash();
    // Hands the block's values that the sub-shader uses (matrices, vectors, floats) to the device as the next draw's
    // property block. The material is never changed: it is shared by every renderer that uses it.
    void ApplyCustomProperties(Material& material, Shader* shader, int subShaderIndex);

protected:
    float m_LightmapTilingOffset[4] = {1, 1, 0, 0};
    RendererType m_RendererType;
    uint8_t m_LightmapIndex = 255;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
    bool m_IsVisibleInScene = false;
    bool m_TransformDirty = true;
    bool m_BoundsDirty = true;
    // Set by a pre-pass camera's culling: one of the materials has no pre-pass sub-shader, so the forward loop draws
    // the renderer and it needs its lights.
    bool m_NeedsForwardLighting = false;
    TransformInfo m_TransformInfo;
    MaterialPropertyBlock* m_CustomProperties = nullptr;
    uint32_t m_CustomPropertiesHash = 0;
    uint32_t m_SortKey = 0;
};
