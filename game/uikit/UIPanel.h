#pragma once

// The UI kit's panel: a rect that owns the widgets below it (down to the next panel), keeps them sorted by depth
// and material, drives them once per frame in its late update and batches consecutive widgets that share material,
// texture and shader into draw calls (UIDrawCall). A panel may clip its content to a rectangle with soft edges.
// First declaration with the members the widget core uses; the panel's frame update, clipping and draw-call
// filling grow here.

#include <cstdint>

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
    // Raised with the panel when its clip offset moved.
    using OnClippingMoved = System::Delegate<void(Obj<UIPanel>)>;

    // Every enabled panel.
    inline static BetterList<Obj<UIPanel>> list;

    OnClippingMoved onClipMove;
    bool showInPanelTool = true;
    bool generateNormals = false;
    bool widgetsAreStatic = false;
    bool cullWhileDragging = true;
    bool alwaysOnScreen = false;
    bool anchorOffset = false;
    bool softBorderPadding = true;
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

    // UIRect's virtual operations.
    float alpha() override { return mAlpha; }
    void set_alpha(float value) override;
    // The panel's own alpha times its parent rect's final alpha, once per frame.
    float CalculateFinalAlpha(int32_t frameID) override;
    TavroEngine::Vector3* localCorners() override;
    TavroEngine::Vector3* worldCorners() override;
    TavroEngine::Vector3* GetSides(const Obj<TavroEngine::Transform>& relativeTo) override;
    void OnEnable() override;
    void OnInit() override;
    void OnDisable() override;
    void OnAnchor() override {}
    void SetRect(float x, float y, float width, float height) override;
    void OnStart() override {}

    // Properties.
    int32_t depth() const { return mDepth; }
    // Stores a different value and re-sorts `list` with CompareFunc.
    void set_depth(int32_t value);
    int32_t sortingOrder() const { return mSortingOrder; }
    UIDrawCall::Clipping clipping() const { return mClipping; }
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

    void AddWidget(const Obj<UIWidget>& w);
    void RemoveWidget(const Obj<UIWidget>& w);
    void SortWidgets();
    void RebuildAllDrawCalls() { mRebuild = true; }
    bool IsVisible(const Obj<UIWidget>& w);
    // Whether the bounding rectangle of four world corners overlaps the panel's visible area.
    bool IsVisible(const TavroEngine::Vector3& a, const TavroEngine::Vector3& b, const TavroEngine::Vector3& c,
                   const TavroEngine::Vector3& d);
    void FindDrawCall(const Obj<UIWidget>& w);
    TavroEngine::Vector2 GetViewSize();
    void InvalidateClipping();
    void UpdateTransformMatrix();

protected:
    TavroEngine::Vector3 mCorners[4];
};

TAVRO_DECLARE_SCRIPT_TYPE(UIPanel::RenderQueue)
