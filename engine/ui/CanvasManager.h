#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class Camera;

namespace UI {

class Canvas;
class CanvasRenderer;
struct Batch;

// Connects canvases to the frame. Holds the canvases drawn on their own (roots and nested canvases that override
// sorting) and, per canvas, the renderers changed since its last update. Its six hooks sit in the player loop's
// canvas slots: fit root screen-space canvases (frame start), place camera canvases, raise the script event
// "SendWillRenderCanvases", submit world-space and camera canvases to the cameras as one-frame renderers (end of
// frame), and draw overlay canvases after all cameras rendered. Created by the canvas class's initialisation.
class CanvasManager {
public:
    CanvasManager();
    ~CanvasManager();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Orders each render mode's canvases among themselves (camera: farther first; overlay: sorting order), leaving
    // every canvas in a slot of its own mode.
    void SortCanvases();
    int32_t IndexOfCanvas(const Canvas* canvas) const;
    const std::vector<Canvas*>& GetCanvases() const { return m_Canvases; }

    void AddDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer);
    void RemoveDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer);
    void UpdateDirtyRenderers(Canvas* canvas);
    size_t GetDirtyRendererCount(Canvas* canvas) const;

    // --- Frame hooks ---
    void UpdateCanvasRectTransforms();
    void PlaceCameraCanvases();
    void SendWillRenderCanvases();
    void SubmitWorldSpaceCanvases();
    void SubmitCameraSpaceCanvases();
    void DrawOverlayCanvases();
    void SubmitCanvasesForCamera(Camera* camera);

    void DrawOverlayCanvas(Canvas& canvas);
    void DrawCanvasBatch(const Batch& batch, size_t index);
    void SubmitCanvas(Canvas& canvas, Camera* camera, uint16_t& order, bool placeFirst);

private:
    std::vector<Canvas*> m_Canvases;
    std::map<Canvas*, std::set<CanvasRenderer*>> m_DirtyRenderers;
};

CanvasManager* GetCanvasManager();
void CreateCanvasManager();
void DestroyCanvasManager();

} // namespace UI
