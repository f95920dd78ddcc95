#pragma once

// The base of everything the UI kit draws: a rectangle (UIRect) with a colour, a pivot, an integer size, a depth and
// a geometry buffer (UIGeometry) that it fills with quads when something about it changes. A bare UIWidget draws
// nothing (no material, empty fill): it serves as an invisible rectangle for anchoring, layout and touch areas.
//
// Every widget belongs to one panel (UIPanel), found among its ancestors when the widget starts. The panel keeps
// its widgets sorted by depth and material (PanelCompareFunc) and drives each once per frame in its late update:
//   1. UpdateTransform(frame): did the widget move relative to the panel?
//   2. when it did (or the panel was resized): UpdateVisibility(by alpha, by the panel's clip areas);
//   3. UpdateGeometry(frame): refill (OnFill) when changed, retransform into panel space when changed or moved;
//      true means the widget's draw call must be rewritten;
//   4. when the panel refills a draw call: WriteToBuffers for each visible widget of it, in order.
// Two pending flags drive this: `mChanged` (refill and retransform) and `mMoved` (retransform only). While playing,
// setters only raise them; the panel's pass consumes them.
//
// Fill contract for drawing subclasses (sprites, textures, labels):
// - OnFill(verts, uvs, cols) appends quads in the widget's local space inside `drawingDimensions`: four vertices per
//   quad in the order bottom-left, top-left, top-right, bottom-right, one texture coordinate and one colour each,
//   never clearing the lists; appending nothing means nothing to draw;
// - `material` answers the material to draw with (a widget whose `shader` is null is never filled); `mainTexture`
//   and `shader` come from it unless overridden;
// - minWidth/minHeight are the smallest size the content allows (at least 2); `border` its fixed edges;
// - a change the fill depends on calls MarkAsChanged (or sets mChanged for a pure refill);
// - finalAlpha is valid inside OnFill (UpdateGeometry computes it first).
//
// The geometric side (corners, sides, bounds, anchoring, SetRect, MakePixelPerfect) is in UIWidgetLayout.cpp.
// Main thread only. Corner and side queries return the widget's shared `mCorners`: read it before the next query.

#include <cstdint>

#include "engine/script/api/Bounds.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector4.h"
#include "engine/script/api/WorldMatrixStamp.h"
#include "game/uikit/UIGeometry.h"
#include "game/uikit/UIRect.h"
#include "platform/runtime/Delegate.h"

namespace TavroEngine {
class Material;
class Shader;
class Texture;
} // namespace TavroEngine

class UIPanel;
class UIDrawCall;

class UIWidget : public UIRect {
    TAVRO_SCRIPT_CLASS(UIWidget, UIRect)
public:
    // The point of the rectangle that stays at the transform's position.
    enum class Pivot : int32_t {
        TopLeft = 0,
        Top = 1,
        TopRight = 2,
        Left = 3,
        Center = 4,
        Right = 5,
        BottomLeft = 6,
        Bottom = 7,
        BottomRight = 8,
    };
    enum class AspectRatioSource : int32_t { Free = 0, BasedOnWidth = 1, BasedOnHeight = 2 };

    // Notified after the widget moved or changed (UpdateTransform).
    using OnDimensionsChanged = System::Delegate<void()>;
    // A per-widget hit filter: the event camera ignores a hit when it answers false for the world hit point.
    using HitCheck = System::Delegate<bool(TavroEngine::Vector3)>;

    // The fields are in three groups by when they are read, so that a pass touches few of the widget's cache lines:
    // first what neither an unchanged frame nor a refill reads (notifications, corner queries, the move test's and
    // the clip test's records: a move or a scroll), which lies beside the rect's own rarely read tail; then what the
    // panel's pass reads of every widget in every frame; then what a refill and the draw call's fill read
    // (size, pivot, draw region, geometry, the matrix into the panel and what it was made from).
    // The script layer registers the serialized fields by name in UIWidget.cpp, in an order of its own.

    // Run-time state read by a notification, a corner query or a move.
    OnDimensionsChanged onChange;
    HitCheck hitCheck;
    TavroEngine::Vector3 mCorners[4];
    // Serialized, read by layout and colliders only.
    bool autoResizeBoxCollider = false;
    AspectRatioSource keepAspectRatio = AspectRatioSource::Free;
    float aspectRatio = 1;
    // Run-time state of the move test and the clip test.
    TavroEngine::Vector3 mOldV0;
    TavroEngine::Vector3 mOldV1;
    // When the move test last ran: whether the panel's transform was the nearest change scope root above the
    // widget's (so a change that only moved the panel leaves the widget where it was in the panel), and the local
    // rectangle it placed.
    bool mInPanelScope = false;
    TavroEngine::Vector4 mScopeRect;
    // The rectangle the widget's corners span in its panel's space is kept with the count of mLocalToPanel's
    // makings (mMatrixCount) and the local corners it was made from (a scroll tests every widget against the moved
    // clip).
    int32_t mBoundsCount = -1;
    TavroEngine::Vector4 mBoundsCorners;
    TavroEngine::Vector4 mPanelBounds;
    // The frame in which the move test found the rectangle kept in the panel (mPanelBounds) still the widget's own:
    // its matrix kept and its local rectangle the one the bounds were made from. The clip test then reads the
    // bounds without asking for the local corners again.
    int32_t mBoundsKeptFrame = -1;

    // What the panel's pass reads of every widget in every frame, beside the colour: the panel, the visibility
    // flags, the move flag, the alpha of the last fill and the frames of the alpha and the matrix.
    Obj<UIPanel> panel;
    bool mIsVisibleByAlpha = true;
    bool mIsVisibleByPanel = true;
    bool mIsInFront = true;
    bool mMoved = false;
    // activeAndEnabled()'s last answer from the engine, and the enabled flag the panel's pass last read from it, at
    // the activation change counts mActiveCount and mEnabledCount (0: none).
    bool mActiveAnswer = false;
    bool mEnabledAnswer = false;
    float mLastAlpha = 0;
    int32_t mAlphaFrameID = -1;
    int32_t mMatrixFrame = -1;
    // The parent's final alpha as CalculateCumulativeAlpha read it, and the frame it was read in (-1: none kept);
    // taken once by UpdateFinalAlpha in that frame.
    float mParentAlpha = 0;
    int32_t mParentAlphaFrame = -1;
    uint32_t mActiveCount = 0;
    uint32_t mEnabledCount = 0;
    // The transform's change report last read as nothing, from the slot of the transform with ID mQuietTransformID,
    // at the transform mark count mQuietMarks and the slot write count mQuietSlots (0: none kept). While all three
    // stand, the report is nothing again and the pass does not read the transform (TransformQuiet).
    uint32_t mQuietMarks = 0;
    int32_t mQuietTransformID = 0;
    uint64_t mQuietSlots = 0;
    // Serialized.
    TavroEngine::Color mColor = TavroEngine::Color(1, 1, 1, 1);

    // What a refill and the draw call's fill read.
    // Serialized.
    Pivot mPivot = Pivot::Center;
    int32_t mWidth = 100;
    int32_t mHeight = 100;
    int32_t mDepth = 0;
    bool hideIfOffScreen = false;
    // Run-time state.
    // False: the geometry is filled by someone else and only transformed again.
    bool fillGeometry = true;
    bool mPlayMode = true;
    // Serialized.
    TavroEngine::Vector4 mDrawRegion = TavroEngine::Vector4(0, 0, 1, 1);
    // Run-time state.
    Ref<UIGeometry> geometry = MakeRef<UIGeometry>();
    Obj<UIDrawCall> drawCall;
    // The frame in which mLocalToPanel was made, or found still current because only the panel or what lies above
    // it moved (the panel's visibility test reads the widget's corners through it then).
    int32_t mPanelSpaceFrame = -1;
    // Counts the makings of mLocalToPanel.
    int32_t mMatrixCount = 0;
    TavroEngine::Matrix4x4 mLocalToPanel;
    // What mLocalToPanel was made from: the panel's worldToLocal and the stamp of the transform's localToWorldMatrix
    // (an empty stamp never stands, so the first making always multiplies).
    TavroEngine::Matrix4x4 mMadeFromPanel;
    TavroEngine::WorldMatrixStamp mMadeFromStamp;
    // mMadeFromStamp found standing at the transform mark count mStampQuietMarks and the slot write count
    // mStampQuietSlots, for the transform named by mQuietTransformID (whose report the pass took, so its marks move
    // the count); 0: none kept. While both stand it stands still (StampQuiet); a matrix made again drops it.
    uint32_t mStampQuietMarks = 0;
    uint64_t mStampQuietSlots = 0;

    // UIRect's virtual operations.
    float alpha() override { return mColor.a; }
    void set_alpha(float value) override;
    float CalculateFinalAlpha(int32_t frameID) override;
    TavroEngine::Vector3* localCorners() override;
    TavroEngine::Vector3* worldCorners() override;
    void Invalidate(bool includeChildren) override;
    TavroEngine::Vector3* GetSides(const Obj<TavroEngine::Transform>& relativeTo) override;
    void OnInit() override;
    void OnDisable() override;
    void OnAnchor() override;
    void SetRect(float x, float y, float width, float height) override;
    void ParentHasChanged() override;
    void OnStart() override;
    void OnUpdate() override;

    // UIWidget's own virtual operations.
    virtual TavroEngine::Vector2 localSize();
    // True when asking for the local corners would first do work that may change them (a label's text waiting to
    // be processed): the rectangle kept from an earlier look is then not to be trusted.
    virtual bool localCornersPending() { return false; }
    // (left, bottom, right, top) of the drawn area in local units.
    virtual TavroEngine::Vector4 drawingDimensions();
    virtual Obj<TavroEngine::Material> material();
    // The base class throws NotImplementedException "<type> has no material setter" (and likewise below).
    virtual void set_material(const Obj<TavroEngine::Material>& value);
    virtual Obj<TavroEngine::Texture> mainTexture();
    virtual void set_mainTexture(const Obj<TavroEngine::Texture>& value);
    virtual Obj<TavroEngine::Shader> shader();
    // Whether shader() answers one: the refill's test, which a widget may answer without making a handle.
    virtual bool hasShader();
    // The refill's shader test in UpdateGeometry, whose OnFill (when it fills) follows at once: hasShader(), unless
    // a widget takes in the same engine call what that OnFill will ask.
    virtual bool ShadedForRefill() { return hasShader(); }
    // True where mainTexture() and shader() are those of material(), so the panel's batching may ask one material
    // once for a run of widgets sharing it.
    virtual bool texturedByMaterial();
    // material()'s instance ID, which a widget may answer without making a handle (the batching compares it with
    // the run's material for every widget).
    virtual int32_t materialInstanceID() { return material().GetInstanceID(); }
    virtual void set_shader(const Obj<TavroEngine::Shader>& value);
    virtual void MarkAsChanged();
    virtual void Awake();
    // A widget saved in the old format kept its size in the local scale.
    virtual void UpgradeFrom265();
    virtual void MakePixelPerfect();
    virtual int32_t minWidth() { return 2; }
    virtual int32_t minHeight() { return 2; }
    // (left, bottom, right, top) in local units.
    virtual TavroEngine::Vector4 border() { return TavroEngine::Vector4(0, 0, 0, 0); }
    virtual void set_border(const TavroEngine::Vector4&) {}
    virtual void OnFill(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                        BetterList<TavroEngine::Color32>& cols);

    // Properties.
    TavroEngine::Color color() const { return mColor; }
    void set_color(const TavroEngine::Color& value);
    Pivot pivot() const { return mPivot; }
    // Keeps the rectangle where it is on screen.
    void set_pivot(Pivot value);
    Pivot rawPivot() const { return mPivot; }
    // Moves the rectangle with the new pivot.
    void set_rawPivot(Pivot value);
    TavroEngine::Vector2 pivotOffset() const;
    int32_t width() const { return mWidth; }
    void set_width(int32_t value);
    int32_t height() const { return mHeight; }
    void set_height(int32_t value);
    void SetDimensions(int32_t w, int32_t h);
    int32_t depth() const { return mDepth; }
    void set_depth(int32_t value);
    int32_t raycastDepth();
    TavroEngine::Vector4 drawRegion() const { return mDrawRegion; }
    void set_drawRegion(const TavroEngine::Vector4& value);
    bool isVisible();
    // LoomTools::GetActive(this): enabled, and its game object active in the hierarchy. The engine's answer is kept
    // while the activation change count stands, so a mark or a fill of an unchanged widget does not read its
    // component or game object.
    bool activeAndEnabled();
    bool hasVertices() const { return geometry != nullptr && geometry->hasVertices(); }
    TavroEngine::Vector2 relativeSize() const { return TavroEngine::Vector2(1, 1); }
    bool hasBoxCollider();
    TavroEngine::Vector3 localCenter();
    TavroEngine::Vector3 worldCenter();

    float CalculateCumulativeAlpha(int32_t frameID) { return CalculateCumulativeAlpha(frameID, nullptr); }
    // The same from the pass of the panel `pass` (see UpdateTransform).
    float CalculateCumulativeAlpha(int32_t frameID, UIPanel* pass);
    void UpdateFinalAlpha(int32_t frameID) { UpdateFinalAlpha(frameID, nullptr); }
    bool UpdateVisibility(bool visibleByAlpha, bool visibleByPanel);
    void SetDirty();
    void CheckLayer();
    Obj<UIPanel> CreatePanel();
    void RemoveFromPanel();
    void ResizeCollider();
    bool UpdateTransform(int32_t frame) { return UpdateTransform(frame, nullptr); }
    bool UpdateGeometry(int32_t frame) { return UpdateGeometry(frame, nullptr); }
    // The same steps from the pass of the panel `pass` (or null): where the widget's panel or parent handle holds
    // that live panel's ID it is that panel, and the pass's pointer serves without the handle's look-up.
    bool UpdateTransform(int32_t frame, UIPanel* pass);
    bool UpdateGeometry(int32_t frame, UIPanel* pass);
    // Those two as the panel's pass runs them, inline (game/uikit/UIWidgetPass.h, which UIPanel.cpp includes).
    bool TransformStep(int32_t frame, UIPanel* pass);
    // TransformStep with the transform's change report taken by `take` (see UIWidgetPass.h).
    template <class TakeChange> bool TransformStepWith(int32_t frame, UIPanel* pass, TakeChange take);
    bool TransformQuiet() const;
    bool StampQuiet() const;
    bool GeometryStep(int32_t frame, UIPanel* pass);
    // CalculateCumulativeAlpha as the panel's pass runs it, inline.
    float CumulativeAlphaStep(int32_t frameID, UIPanel* pass);
    // OnUpdate's own step, inline for the subclasses that extend it.
    void PanelStep();
    // `n` and `t` may be null (no normals and tangents).
    void WriteToBuffers(BetterList<TavroEngine::Vector3>& v, BetterList<TavroEngine::Vector2>& u,
                        BetterList<TavroEngine::Color32>& c, BetterList<TavroEngine::Vector3>* n,
                        BetterList<TavroEngine::Vector4>* t);
    TavroEngine::Bounds CalculateBounds();
    TavroEngine::Bounds CalculateBounds(const Obj<TavroEngine::Transform>& relativeParent);

    // By depth, then by material (same or none: 0; lower material instance ID first; a material before none).
    static int32_t PanelCompareFunc(const Obj<UIWidget>& left, const Obj<UIWidget>& right);
    // By panel (UIPanel::CompareFunc), then PanelCompareFunc.
    static int32_t FullCompareFunc(const Obj<UIWidget>& left, const Obj<UIWidget>& right);

    // Engine messages beyond UIRect's.
    void OnApplicationPause(bool paused);
    void OnDestroy();

private:
    // The local rectangle (x0, y0, x1, y1) from the pivot and size.
    TavroEngine::Vector4 LocalRect() const;
    void UpdateLocalToPanel(int32_t frame, UIPanel* pass);
    // The matrix into the panel made anew from the transform (`tp`, or the cached one when null) and `toPanel`.
    [[gnu::noinline]] void MakeLocalToPanel(TavroEngine::Transform* tp, const TavroEngine::Matrix4x4& toPanel);
    void UpdateFinalAlpha(int32_t frameID, UIPanel* pass);
    // The widget's panel: `pass` when the panel handle names it (see UpdateTransform), else the handle's object
    // (`->`, which throws for a panel gone as before).
    UIPanel& PanelOf(UIPanel* pass);
    [[gnu::noinline]] UIPanel& PanelOfHandle();
    // The out-of-line parts of the steps in UIWidgetPass.h: the change report through the handle when the slot
    // holds no live transform (`tp` set to the transform found); the move test and placing into the panel; the
    // onChange notification; the final alpha from a parent other than the pass's panel; the refill or the transform
    // again of a widget changed or moved.
    void FinalAlphaStep(int32_t frameID, UIPanel* pass);
    [[gnu::noinline]] int32_t TakeChangeByHandle(TavroEngine::Transform*& tp);
    [[gnu::noinline]] void PlaceInPanel(int32_t frame, UIPanel& owner, int32_t change, TavroEngine::Transform* tp);
    [[gnu::noinline]] void NotifyMoved();
    [[gnu::noinline]] void FinalAlphaFromParent(int32_t frameID, const Obj<UIRect>& parentRect);
    [[gnu::noinline]] float CumulativeAlphaFromParent(int32_t frameID, const Obj<UIRect>& parentRect);
    [[gnu::noinline]] bool RefillOrRetransform(int32_t frame, UIPanel* pass);
};

TAVRO_DECLARE_SCRIPT_TYPE(UIWidget::Pivot)
TAVRO_DECLARE_SCRIPT_TYPE(UIWidget::AspectRatioSource)
