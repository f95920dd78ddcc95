#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/ui/CanvasBatchBuilder.h"
#include "engine/ui/CanvasBatchData.h"

class Camera;
class Material;

namespace UI {

class RectTransform;

enum RenderMode : int32_t {
    kScreenSpaceOverlay = 0,
    kScreenSpaceCamera = 1,
    kWorldSpace = 2,
};

// The root of a tree of canvas UI. Everything the canvas renderers below it draw is collected into its batch data,
// batched (CanvasBatchBuilder.h) and drawn over the screen (overlay), in front of one camera (screen-space camera)
// or in the world. Canvases nest: a nested canvas takes its render mode, camera and scale from its root and is drawn
// inside its parent unless it overrides sorting. A root screen-space canvas drives its own rect transform to cover
// the screen or the camera's view. Filed with the canvas manager (CanvasManager.h), which runs the frame hooks.
// Main thread only.
class Canvas : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(Canvas, Behaviour, 223, false)

    Canvas(MemLabelId label, ObjectCreationMode mode);
    ~Canvas() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // --- Derived settings ---
    Canvas* GetRootCanvas();
    int32_t GetEffectiveRenderMode();
    bool GetEffectivePixelPerfect();
    Canvas* GetSortingRoot();
    float GetCanvasAlpha();
    Camera* GetCamera() const;
    RectTransform* GetRectTransform() const;

    // --- Settings (the setters of scale and reference pixels act on the root) ---
    void SetScaleFactor(float value);
    void SetReferencePixelsPerUnit(float value);
    void SetRenderMode(int32_t mode) { m_RenderMode = mode; }
    void SetCamera(Camera* camera);

    void UpdateCanvasRectTransform(bool placeForCamera);
    int32_t PlaceInFrontOfCamera();
    void PlaceInFrontOfCameraAndNotify();
    Matrix4x4f GetOverlayMatrix();
    void UpdateParentCanvas();
    void OnTransformChanged(int32_t mask);

    // --- Render list (CanvasRenderList.cpp) ---
    bool UpdateCanvas();
    void RebuildRenderList();
    AABB GetCombinedBounds();

    static Material* GetDefaultCanvasMaterial();
    static Material* GetDefaultCanvasTextMaterial();

    static const char* GetTypeString() { return "Canvas"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.SetVersion(2);
        transfer.Transfer(m_RenderMode, "m_RenderMode");
        transfer.Transfer(m_Camera, "m_Camera");
        transfer.Transfer(m_PlaneDistance, "m_PlaneDistance");
        transfer.Transfer(m_PixelPerfect, "m_PixelPerfect");
        transfer.Transfer(m_ReceivesEvents, "m_ReceivesEvents");
        transfer.Transfer(m_OverrideSorting, "m_OverrideSorting");
        transfer.Transfer(m_OverridePixelPerfect, "m_OverridePixelPerfect");
        transfer.Align();
        transfer.Transfer(m_SortingLayerID, "m_SortingLayerID");
        transfer.Transfer(m_SortingOrder, "m_SortingOrder");
    }

    int32_t m_RenderMode = kWorldSpace;
    PPtr<Camera> m_Camera;
    // The overlay projection, recomputed at each request (the screen may have changed size).
    Matrix4x4f m_OverlayMatrix;
    CanvasBatchData m_BatchData;
    BatchMap m_Batches;
    Canvas* m_ParentCanvas = nullptr;
    float m_NestedOrder = 0;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
    bool m_PixelPerfect = false;
    bool m_OverridePixelPerfect = false;
    bool m_ReceivesEvents = true;
    float m_PlaneDistance = 100.0f;
    uint32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    Vector3f m_BoundsMin{RenderElement::kInfinity, RenderElement::kInfinity, RenderElement::kInfinity};
    Vector3f m_BoundsMax{-RenderElement::kInfinity, -RenderElement::kInfinity, -RenderElement::kInfinity};
    bool m_BoundsDirty = true;
    int16_t m_CachedSortingLayerValue = 0;
    std::vector<Canvas*> m_ChildCanvases;

private:
    void BroadcastToSubtree(const class MessageDefinition& message);
    void SetBoundsDirtyUp();
    void AssignDepths(int32_t& counter);
};

} // namespace UI
