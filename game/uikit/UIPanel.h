#pragma once

// The UI kit's panel: a rect that owns the widgets below it (down to the next panel), keeps them in draw order
// (depth, then material), carries an alpha that multiplies into every widget under it, optionally clips them to a
// rectangle with soft edges, and turns them into batched draw calls (UIDrawCall) with render queues.
//
// Frame (main thread only): every enabled panel gets the engine's LateUpdate, but the work runs once per frame for
// all panels, in `list` order (depth, then instance ID): each panel refreshes its clip rectangle, follows a layer
// change, updates its widgets' transforms, visibility and geometry, and refills only the draw calls that a changed
// widget marked dirty (a full rebuild when depth ranges or materials no longer fit); then render queues are handed
// out across all panels (automatic panels take consecutive queues from 3000, one per draw call) and every draw
// call is placed on its panel with the clip range its clipped shader reads before drawing.
//
// Panels nest: `mParentPanel` is the nearest panel above; a widget is clipped by every SoftClip panel up the chain.
// Queries that answer corners or sides return one shared array (`mCorners`), to be read before the next query.

#include <cstdint>

#include "engine/script/api/Bounds.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector4.h"
#include "game/uikit/UIDrawCall.h"
#include "game/uikit/UIRect.h"
#include "platform/runtime/Delegate.h"

class UIWidget;

class UIPanel : public UIRect {
    TAVRO_SCRIPT_CLASS(UIPanel, UIRect)
public:
    enum class RenderQueue : int32_t { Automatic = 0, StartAt = 1, Explicit = 2 };
    // Raised with the panel when its clip region or offset moved.
    using OnClippingMoved = System::Delegate<void(Obj<UIPanel>)>;
    // Raised after a frame in which at least one widget's geometry changed.
    using OnGeometryUpdated = System::Delegate<void()>;

    // Every enabled panel.
    inline static BetterList<Obj<UIPanel>> list;

    // The frame in which the panels were last updated (-1: none since the last panel went away).
    inline static int32_t mUpdateFrame = -1;

    OnGeometryUpdated onGeometryUpdated;
    OnClippingMoved onClipMove;
    bool showInPanelTool = true;
    bool generateNormals = false;
    bool widgetsAreStatic = false;
    bool cullWhileDragging = false;
    bool alwaysOnScreen = false;
    bool anchorOffset = false;
    RenderQueue renderQueue = RenderQueue::Automatic;
    int32_t startingRenderQueue = 3000;
    // Sorted by UIWidget::PanelCompareFunc.
    BetterList<Obj<UIWidget>> widgets;
    BetterList<Obj<UIDrawCall>> drawCalls;
    TavroEngine::Matrix4x4 worldToLocal = TavroEngine::Matrix4x4::identity();
    // Clip centre x, centre y, half width, half height in the panel's space.
    TavroEngine::Vector4 drawCallClipRange = TavroEngine::Vector4(0, 0, 1, 1);
    float mAlpha = 1;
    UIDrawCall::Clipping mClipping = UIDrawCall::Clipping::None;
    // Centre x, centre y, width, height.
    TavroEngine::Vector4 mClipRange = TavroEngine::Vector4(0, 0, 300, 200);
    TavroEngine::Vector2 mClipSoftness = TavroEngine::Vector2(4, 4);
    int32_t mDepth = 0;
    int32_t mSortingOrder = 0;
    bool mRebuild = false;
    bool mResized = false;
    TavroEngine::Vector2 mClipOffset;
    float mCullTime = 0;
    float mUpdateTime = 0;
    int32_t mMatrixFrame = -1;
    int32_t mAlphaFrameID = 0;
    int32_t mLayer = -1;
    TavroEngine::Vector2 mMin;
    TavroEngine::Vector2 mMax;
    bool mHalfPixelOffset = false;
    bool mSortWidgets = false;
    bool mUpdateScroll = false;
    Obj<UIPanel> mParentPanel;
    Obj<TavroEngine::Camera> mCam;
    bool mForced = false;

    // UIRect's virtual operations.
    bool canBeAnchored() override { return mClipping != UIDrawCall::Clipping::None; }
    float alpha() override { return mAlpha; }
    // Clamped to 0..1; a change invalidates the panel and dirties its draw calls.
    void set_alpha(float value) override;
    // The panel's own alpha times its parent rect's final alpha, once per frame.
    // Final: a widget's pass reads a panel's answer for the frame in place (UIWidget::UpdateFinalAlpha).
    float CalculateFinalAlpha(int32_t frameID) final;
    TavroEngine::Vector3* localCorners() override;
    TavroEngine::Vector3* worldCorners() override;
    TavroEngine::Vector3* GetSides(const Obj<TavroEngine::Transform>& relativeTo) override;
    void OnEnable() override;
    void OnInit() override;
    void OnDisable() override;
    void Invalidate(bool includeChildren) override;
    void OnAnchor() override;
    // Region (floor(x + 0.5), floor(y + 0.5), even sizes of at least 2); anchors follow the unrounded values.
    void SetRect(float x, float y, float width, float height) override;
    void ParentHasChanged() override;
    void OnStart() override;

    // Properties.
    // One above the deepest enabled panel (0 without panels).
    static int32_t nextUnusedDepth();
    int32_t depth() const { return mDepth; }
    // Stores a different value and re-sorts `list` with CompareFunc.
    void set_depth(int32_t value);
    int32_t sortingOrder() const { return mSortingOrder; }
    // Stores a different value and places the draw calls at once.
    void set_sortingOrder(int32_t value);
    float width() { return GetViewSize().x; }
    float height() { return GetViewSize().y; }
    bool halfPixelOffset() const { return mHalfPixelOffset; }
    // Drawn by an orthographic camera.
    bool usedForUI();
    TavroEngine::Vector3 drawCallOffset();
    UIDrawCall::Clipping clipping() const { return mClipping; }
    void set_clipping(UIDrawCall::Clipping value);
    bool clipsChildren() { return clipCount() != 0; }
    TavroEngine::Vector4 clipRange() const { return mClipRange; }
    void set_clipRange(const TavroEngine::Vector4& value) { set_baseClipRegion(value); }
    TavroEngine::Vector4 baseClipRegion() const { return mClipRange; }
    // Ignores changes of 0.001 or less in every component.
    void set_baseClipRegion(const TavroEngine::Vector4& value);
    void set_clipSoftness(const TavroEngine::Vector2& value);
    bool hasClipping() const { return mClipping == UIDrawCall::Clipping::SoftClip; }
    // SoftClip panels from this one up the parent-panel chain.
    int32_t clipCount();
    bool hasCumulativeClipping() { return clipCount() != 0; }
    Obj<UIPanel> parentPanel() const { return mParentPanel; }
    TavroEngine::Vector2 clipSoftness() const { return mClipSoftness; }
    TavroEngine::Vector2 clipOffset() const { return mClipOffset; }
    void set_clipOffset(const TavroEngine::Vector2& value);
    // (centre x, centre y, width, height) of the clip area in the panel's local space.
    TavroEngine::Vector4 finalClipRegion();

    static int32_t CompareFunc(const Obj<UIPanel>& a, const Obj<UIPanel>& b);
    // The first UIPanel on `trans` or above it; when none and `createIfMissing`, a UI set up at the topmost ancestor.
    static Obj<UIPanel> Find(const Obj<TavroEngine::Transform>& trans, bool createIfMissing, int32_t layer);
    static Obj<UIPanel> Find(const Obj<TavroEngine::Transform>& trans);
    static Obj<UIPanel> Find(const Obj<TavroEngine::Transform>& trans, bool createIfMissing);

    void AddWidget(const Obj<UIWidget>& w);
    void RemoveWidget(const Obj<UIWidget>& w);
    void SortWidgets();
    void RebuildAllDrawCalls() { mRebuild = true; }
    bool IsVisible(const Obj<UIWidget>& w);
    // Whether the bounding rectangle of four world corners overlaps the panel's visible area.
    bool IsVisible(const TavroEngine::Vector3& a, const TavroEngine::Vector3& b, const TavroEngine::Vector3& c,
                   const TavroEngine::Vector3& d);
    // The same two within the panels' pass of a frame (Time.frameCount read once).
    bool IsVisible(UIWidget& w, int32_t frame);
    bool IsVisible(const TavroEngine::Vector3& a, const TavroEngine::Vector3& b, const TavroEngine::Vector3& c,
                   const TavroEngine::Vector3& d, int32_t frame);
    // A world point inside the clip area (always, without clipping; never, at alpha below 0.001).
    bool IsVisible(const TavroEngine::Vector3& worldPos);
    // Whether this panel's clipping reaches the widget (it is the widget's panel or clips it from above).
    bool Affects(const Obj<UIWidget>& w);
    // The draw call a widget joins without a rebuild, or none (and a rebuild is due).
    Obj<UIDrawCall> FindDrawCall(const Obj<UIWidget>& w);
    TavroEngine::Vector2 GetViewSize();
    TavroEngine::Vector2 GetWindowSize();
    void InvalidateClipping();
    // The world-to-local matrix and the local clip rectangle, at most once per frame.
    void UpdateTransformMatrix();
    void UpdateTransformMatrix(int32_t frame);

    // The offset that moves a rectangle (panel space) inside the clip area, less the softness when clipping.
    virtual TavroEngine::Vector3 CalculateConstrainOffset(TavroEngine::Vector2 min, TavroEngine::Vector2 max);
    bool ConstrainTargetToBounds(const Obj<TavroEngine::Transform>& target, TavroEngine::Bounds& targetBounds,
                                 bool immediate);
    bool ConstrainTargetToBounds(const Obj<TavroEngine::Transform>& target, bool immediate);

    // The frame: LateUpdate runs UpdateSelf of every panel once per frame, then places the draw calls.
    void LateUpdate();
    void UpdateSelf();
    void UpdateLayers();
    void UpdateWidgets();
    void FillAllDrawCalls();
    bool FillDrawCall(const Obj<UIDrawCall>& dc);
    void UpdateDrawCalls();
    // Marks every draw call dirty and invalidates the panel and its child rects.
    void SetDirty();
    // A full rebuild, in this frame's update when it has not run yet, else in the next.
    void Refresh();

    void Awake();
    void OnDestroy();

protected:
    // Scratch for the minimum and maximum of four corner coordinates (IsVisible of four corners).
    inline static float mTemp[4] = {0, 0, 0, 0};
    inline static TavroEngine::Vector3 mCorners[4];

private:
    // The draw calls of the last fill while FillAllDrawCalls hands them to its runs (empty outside it).
    BetterList<Obj<UIDrawCall>> mHandBack;
    // Sends those from `taken` on back to the pool, last first, and empties the list.
    void ReturnHandBack(int32_t taken);
    void FindParent();
    // Within the widgets' pass: `clipsAbove` tells whether a panel above this one clips.
    bool IsVisibleInPass(UIWidget& w, int32_t frame, bool clipsAbove);
    // The widget's corners in this panel's space (through its current matrix into it) against the clip area.
    bool IsInClip(UIWidget& w, int32_t frame);
    // A rectangle in this panel's space (min x, min y, max x, max y) against the clip area made for this frame.
    bool BoundsInClip(const TavroEngine::Vector4& b) const {
        return !(b.z < mMin.x || b.w < mMin.y || b.x > mMax.x || b.y > mMax.y);
    }
};

TAVRO_DECLARE_SCRIPT_TYPE(UIPanel::RenderQueue)
