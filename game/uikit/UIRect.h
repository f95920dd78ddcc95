#pragma once

// The abstract base of every rectangle of the UI kit: widgets (UIWidget, and through it sprites and labels) and
// panels (UIPanel). A script component that
// - caches its game object and transform;
// - finds its parent rect (the nearest UIRect above its transform) and its root (UIRoot, cached on the topmost rect
//   of the tree), and keeps the list of its child rects so that an invalidation can run down the tree;
// - holds four edge anchors (left, right, bottom, top), each tying its edge to a side of another rect, a side of a
//   camera's view or the position of a plain transform, at `relative` of the way across plus `absolute` units;
// - decides once per frame (in Update) whether its anchors are applied, and then calls the subclass's OnAnchor.
//
// Order within a frame: a rect's Update first runs the Update of every rect it is anchored to that has not run in
// this frame, so a rect is always anchored after its targets; `mUpdateFrame` keeps any rect from running twice.
// Engine messages: OnEnable, Start, Update, OnDisable. Main thread only. Engine objects it refers to (targets,
// parent, root, cameras) may be destroyed at any time: every use goes through the handles' existence test, and a
// destroyed target behaves as a free edge.
//
// Sides arrays have four entries: 0 left middle, 1 top middle, 2 right middle, 3 bottom middle. The arrays returned
// by GetSides (and the widgets' corner queries) are shared per class or per widget: read them before the next query.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/BetterList.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {
class Camera;
class GameObject;
class Transform;
} // namespace TavroEngine

class UIRoot;

class UIRect : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIRect, TavroEngine::ScriptBehaviour)
public:
    // One edge's anchor. `target` none means the edge is free.
    class AnchorPoint : public System::Object {
        TAVRO_SCRIPT_CLASS(AnchorPoint, System::Object)
    public:
        AnchorPoint() = default;
        explicit AnchorPoint(float relativeValue) : relative(relativeValue) {}

        Obj<TavroEngine::Transform> target;
        // 0 at the target's left (bottom) side, 1 at its right (top) side; not clamped.
        float relative = 0;
        // Units added after `relative` is applied.
        int32_t absolute = 0;
        // Found by the owner's ResetAnchors: the target's rect, or the camera drawing a plain target's layer.
        Obj<UIRect> rect;
        Obj<TavroEngine::Camera> targetCam;

        // absolute = floor(value + 0.5).
        void Set(float relativeValue, float absoluteValue);
        void Set(const Obj<TavroEngine::Transform>& t, float relativeValue, float absoluteValue);
        // The candidate with the smallest |absolute| wins; ties go to the last candidate.
        void SetToNearest(float abs0, float abs1, float abs2);
        void SetToNearest(float rel0, float rel1, float rel2, float abs0, float abs1, float abs2);
        // Keeps `relative` and recomputes `absolute` so that the anchored edge lies at `localPos` in `parent`'s space.
        // The target must be present (NullReferenceException otherwise).
        void SetHorizontal(const Obj<TavroEngine::Transform>& parent, float localPos);
        void SetVertical(const Obj<TavroEngine::Transform>& parent, float localPos);
        // The target rect's sides, a target camera's sides, or null for a plain transform (or no target).
        TavroEngine::Vector3* GetSides(const Obj<TavroEngine::Transform>& relativeTo);
    };

    enum class AnchorUpdate : int32_t { OnEnable = 0, OnUpdate = 1 };

    // Serialized.
    Ref<AnchorPoint> leftAnchor = MakeRef<AnchorPoint>(0.0f);
    Ref<AnchorPoint> rightAnchor = MakeRef<AnchorPoint>(1.0f);
    Ref<AnchorPoint> bottomAnchor = MakeRef<AnchorPoint>(0.0f);
    Ref<AnchorPoint> topAnchor = MakeRef<AnchorPoint>(1.0f);
    AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;

    // Run-time state. What every rect's Update and the panels' pass read in every frame comes first, beside the
    // anchors (an unchanged frame then touches few of the rect's cache lines).
    Obj<TavroEngine::Transform> mTrans;
    bool mChanged = true;
    bool mStarted = false;
    bool mParentFound = false;
    bool mUpdateAnchors = false;
    float finalAlpha = 1;
    int32_t mUpdateFrame = -1;
    bool mAnchorsCached = false;
    bool mRootSet = false;
    Obj<UIRect> mParent;
    Obj<TavroEngine::GameObject> mGo;
    BetterList<Obj<UIRect>> mChildren;
    Obj<UIRoot> mRoot;
    Obj<TavroEngine::Camera> mMyCam;

    // Virtual operations every rectangle answers.
    virtual bool isAnchoredHorizontally();
    virtual bool isAnchoredVertically();
    virtual bool canBeAnchored() { return true; }
    virtual float alpha() = 0;
    virtual void set_alpha(float value) = 0;
    // finalAlpha for this frame, computed at most once per frame.
    virtual float CalculateFinalAlpha(int32_t frameID) = 0;
    virtual TavroEngine::Vector3* localCorners() = 0;
    virtual TavroEngine::Vector3* worldCorners() = 0;
    virtual void Invalidate(bool includeChildren);
    virtual TavroEngine::Vector3* GetSides(const Obj<TavroEngine::Transform>& relativeTo);
    virtual void OnEnable();
    virtual void OnInit();
    virtual void OnDisable();
    // Moves and resizes the rectangle from its anchors.
    virtual void OnAnchor() = 0;
    virtual void SetRect(float x, float y, float width, float height) = 0;
    virtual void ParentHasChanged();
    virtual void OnStart() = 0;
    virtual void OnUpdate() {}

    Obj<TavroEngine::GameObject> cachedGameObject();
    // By reference: these run for every widget in every frame, and a returned copy takes and drops a hold on the
    // object (two atomic operations) each time.
    const Obj<TavroEngine::Transform>& cachedTransform();
    // ResetAnchors when needed, then the camera that draws this rect's layer.
    Obj<TavroEngine::Camera> anchorCamera();
    bool isFullyAnchored();
    bool isAnchored();
    const Obj<UIRect>& parent();
    Obj<UIRoot> root();

    // The target's screen position carried into this rect's camera and into `trans`'s space (x and y snapped), or
    // this rect's own local position when either camera is missing.
    TavroEngine::Vector3 GetLocalPos(const Ref<AnchorPoint>& ac, const Obj<TavroEngine::Transform>& trans);
    void UpdateAnchors();
    void ResetAnchors();
    void FindCameraFor(const Ref<AnchorPoint>& ap);
    void SetAnchor(const Obj<TavroEngine::Transform>& t);
    void SetAnchor(const Obj<TavroEngine::GameObject>& go);
    void SetAnchor(const Obj<TavroEngine::GameObject>& go, int32_t left, int32_t bottom, int32_t right, int32_t top);

    // Engine messages.
    void Start();
    void Update();

protected:
    // Update's walk over the sides with a target: each target's rect updated first, then OnAnchor when any side has
    // a live target.
    [[gnu::noinline]] void AnchorToTargets(int32_t frame);
    // Shared result of GetSides for rects without an anchor camera.
    static TavroEngine::Vector3 mSides[4];
};

using AnchorPoint = UIRect::AnchorPoint;

TAVRO_DECLARE_SCRIPT_TYPE(UIRect::AnchorUpdate)
