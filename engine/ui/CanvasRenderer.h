#pragma once

#include <cstdint>

#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/ui/CanvasBatchData.h"

class Material;
class Texture;

namespace UI {

class Canvas;
struct UIVertexData;

// One drawable piece of canvas UI: a copy of the vertices a script-side graphic generated, a tint, a material with
// an optional texture and a mask flag. It draws nothing itself: changes raise dirty flags and put the renderer on
// its canvas's dirty set; before the canvas batches, `SyncElements` copies what changed into the renderer's entries
// of the canvas's batch data. A mask also owns two stencil copies of its material (write, then clear its bit).
class CanvasRenderer : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(CanvasRenderer, Component, 222, false)

    enum DirtyFlags : uint16_t {
        kDirtyRect = 0x001,
        kDirtyTransform = 0x002,
        kDirtyLocalBounds = 0x004,
        kDirtyMaterial = 0x008,
        kDirtyMaskMode = 0x010,
        kDirtyVertices = 0x020,
        kDirtyColor = 0x040,
        kDirtyGroupAlpha = 0x080,
        kDirtyOrder = 0x100,
        kSyncWhileInactive = 0x200,
        kRebatch = 0x400,
    };

    CanvasRenderer(MemLabelId label, ObjectCreationMode mode);
    ~CanvasRenderer() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetIsMask(bool mask);
    bool IsMask() const { return m_IsMask; }
    void SetMaterial(Material* material, Texture* texture);
    // Copies `count` records (a negative count is taken as 0); null items with a count copy nothing.
    void SetVertices(const UIVertexData* items, int32_t count);
    void Clear();
    int32_t GetAbsoluteDepth() const { return m_Primary.IsRegistered() ? m_Primary.absoluteDepth : -1; }

    void SyncElements();
    // `which` 0 or 1 registers the primary entry, 2 the mask's pop entry; answers the canvas found above.
    Canvas* RegisterWithCanvas(Canvas* canvas, int which);
    void MarkCanvasTransformChanged() { m_CanvasTransformChanged = 1; }
    void OnTransformChanged(int32_t mask);
    void OnCanvasGroupChanged();

    // The nearest canvas found last, or null once that canvas was destroyed.
    Canvas* GetCanvas() const;
    uint16_t GetDirtyFlags() const { return m_DirtyFlags; }
    int32_t GetMaterialID() const { return m_Material; }
    int32_t GetMaskPushMaterialID() const { return m_MaskPushMaterial; }
    int32_t GetMaskPopMaterialID() const { return m_MaskPopMaterial; }
    const BatchRegistration& GetPrimaryRegistration() const { return m_Primary; }
    const BatchRegistration& GetPopRegistration() const { return m_Pop; }
    int32_t GetVertexCount() const { return m_VertexCount; }
    const UIVertexData* GetVertices() const { return m_Vertices; }

    static const char* GetTypeString() { return "CanvasRenderer"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

private:
    void MarkDirty(uint16_t flags);
    void CreateStencilMaterials();
    void DestroyStencilMaterials();
    Canvas* FindNearestCanvas() const;
    void SetCanvas(Canvas* canvas);
    void MarkEnclosingCanvasesChanged(Canvas* canvas);

    ColorRGBAf m_Color{1, 1, 1, 1};
    UIVertexData* m_Vertices = nullptr;
    int32_t m_VertexCount = 0;
    int32_t m_Material = 0;
    int32_t m_MaskPushMaterial = 0;
    int32_t m_MaskPopMaterial = 0;
    int32_t m_Texture = 0;
    uint16_t m_DirtyFlags = 0;
    bool m_IsMask = false;
    Canvas* m_Canvas = nullptr; // used as a key as it is; dereferenced only through GetCanvas
    int32_t m_CanvasID = 0;
    uint8_t m_CanvasTransformChanged = 0;
    BatchRegistration m_Primary;
    BatchRegistration m_Pop;
};

} // namespace UI
