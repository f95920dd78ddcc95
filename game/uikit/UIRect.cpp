/*
 * Ties a rectangle's edges to other rects, camera views or plain transforms, and keeps each rect
 * linked to its parent, its children and its root. ResetAnchors resolves each side's target into a
 * rect or a camera, and Update then applies the anchors through the subclass's OnAnchor, after the
 * targets' own Update. Parent, root and anchor look-ups are cached behind flags that enabling,
 * disabling and reparenting clear, so code that changes a target directly must call ResetAnchors
 * before the new one counts.
 */
#include "game/uikit/UIRect.h"

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIRoot.h"
#include "platform/runtime/ScriptClassBuilder.h"

// The script API's value types by their short names (the engine's own classes of the same names stay qualified).
using TavroEngine::Mathf;
using TavroEngine::Time;
using TavroEngine::Vector3;

Vector3 UIRect::mSides[4];

// AnchorPoint

void UIRect::AnchorPoint::Set(float relativeValue, float absoluteValue) {
    // Rounds to the nearest whole unit with halves going up, also below zero: 2.5 gives 3 and -2.5
    // gives -2.
    relative = relativeValue;
    absolute = Mathf::FloorToInt(absoluteValue + 0.5f);
}

// Changes the target but leaves `rect` and `targetCam` as they were; the owner's ResetAnchors has
// to run before they match the new target.
void UIRect::AnchorPoint::Set(const Obj<TavroEngine::Transform>& t, float relativeValue, float absoluteValue) {
    target = t;
    Set(relativeValue, absoluteValue);
}

void UIRect::AnchorPoint::SetToNearest(float abs0, float abs1, float abs2) {
    SetToNearest(0, 0.5f, 1, abs0, abs1, abs2);
}

void UIRect::AnchorPoint::SetToNearest(float rel0, float rel1, float rel2, float abs0, float abs1, float abs2) {
    // Only the distances are compared, while the signed offset is what gets stored: offsets -3, 10
    // and 40 choose the first candidate with `absolute` -3.
    const float a0 = Mathf::Abs(abs0), a1 = Mathf::Abs(abs1), a2 = Mathf::Abs(abs2);
    if (a0 < a1 && a0 < a2)
        Set(rel0, abs0);
    else if (a1 < a0 && a1 < a2)
        Set(rel1, abs1);
    else
        Set(rel2, abs2);
}

// With target sides at x -100 and 100 and `relative` 0.25, the reference point is -50; a
// `localPos` of -37.6 leaves 12.4, stored as `absolute` 12.
void UIRect::AnchorPoint::SetHorizontal(const Obj<TavroEngine::Transform>& parent, float localPos) {
    if (rect) {
        Vector3* sides = rect->GetSides(parent);
        const float t = Mathf::Lerp(sides[0].x, sides[2].x, relative);
        absolute = Mathf::FloorToInt(localPos - t + 0.5f);
    } else {
        // A plain transform has no width, so `relative` plays no part here and the offset is
        // measured from its position.
        Vector3 p = target->position();
        if (parent)
            p = parent->InverseTransformPoint(p);
        absolute = Mathf::FloorToInt(localPos - p.x + 0.5f);
    }
}

// Vertical twin of SetHorizontal: it interpolates from the bottom side (entry 3) up to the top
// side (entry 1).
void UIRect::AnchorPoint::SetVertical(const Obj<TavroEngine::Transform>& parent, float localPos) {
    if (rect) {
        Vector3* sides = rect->GetSides(parent);
        const float t = Mathf::Lerp(sides[3].y, sides[1].y, relative);
        absolute = Mathf::FloorToInt(localPos - t + 0.5f);
    } else {
        Vector3 p = target->position();
        if (parent)
            p = parent->InverseTransformPoint(p);
        absolute = Mathf::FloorToInt(localPos - p.y + 0.5f);
    }
}

// A rect takes precedence over a camera on the same target. Callers must test for null, which
// means the target offers only a position.
Vector3* UIRect::AnchorPoint::GetSides(const Obj<TavroEngine::Transform>& relativeTo) {
    if (!target)
        return nullptr;
    if (rect)
        return rect->GetSides(relativeTo);
    Obj<TavroEngine::Camera> cam = target->GetComponent<TavroEngine::Camera>();
    if (cam)
        return LoomTools::GetSides(cam, relativeTo)->Data();
    return nullptr;
}

// UIRect

bool UIRect::isAnchoredHorizontally() {
    // One live target is enough, since the opposite edge may stay free.
    return leftAnchor->target || rightAnchor->target;
}

bool UIRect::isAnchoredVertically() {
    return bottomAnchor->target || topAnchor->target;
}

Obj<TavroEngine::GameObject> UIRect::cachedGameObject() {
    if (!mGo)
        mGo = gameObject();
    return mGo;
}

const Obj<TavroEngine::Transform>& UIRect::cachedTransform() {
    if (!mTrans)
        mTrans = transform();
    return mTrans;
}

// Going through here rather than reading `mMyCam` directly also guarantees that every side's
// `rect` and `targetCam` have been looked up.
Obj<TavroEngine::Camera> UIRect::anchorCamera() {
    if (!mAnchorsCached)
        ResetAnchors();
    return mMyCam;
}

bool UIRect::isFullyAnchored() {
    return leftAnchor->target && rightAnchor->target && topAnchor->target && bottomAnchor->target;
}

bool UIRect::isAnchored() {
    // The subclass has the last word through canBeAnchored, even when targets are set.
    return (leftAnchor->target || rightAnchor->target || topAnchor->target || bottomAnchor->target) && canBeAnchored();
}

const Obj<UIRect>& UIRect::parent() {
    if (!mParentFound) {
        // The flag is set whatever the search finds, so a topmost rect does not search its
        // ancestors again on every call.
        mParentFound = true;
        // The search starts at the transform's parent; starting at its own transform would find
        // this rect itself.
        mParent = LoomTools::FindInParents<UIRect>(cachedTransform()->parent());
    }
    return mParent;
}

Obj<UIRoot> UIRect::root() {
    // The root is cached on the topmost rect of the tree, so every rect of one tree answers the same root.
    UIRect* top = this;
    for (Obj<UIRect> above = parent(); above; above = above->parent())
        top = above.Get();
    // A missing root is remembered too, until `mRootSet` is cleared on the topmost rect.
    if (!top->mRootSet) {
        top->mRootSet = true;
        top->mRoot = LoomTools::FindInParents<UIRoot>(top->cachedTransform());
    }
    return top->mRoot;
}

// Moves this rect from the old parent's child list to the new one's. The removal must come before
// `mParent` is overwritten, or the old parent would go on invalidating a rect that has left it.
void UIRect::ParentHasChanged() {
    mParentFound = false;
    Obj<UIRect> found = LoomTools::FindInParents<UIRect>(cachedTransform()->parent());
    if (mParent.Get() != found.Get()) {
        if (mParent)
            mParent->mChildren.Remove(Obj<UIRect>(this));
        mParent = found;
        if (mParent)
            mParent->mChildren.Add(Obj<UIRect>(this));
        mRootSet = false;
    }
}

Vector3 UIRect::GetLocalPos(const Ref<AnchorPoint>& ac, const Obj<TavroEngine::Transform>& trans) {
    if (!anchorCamera() || !ac->targetCam)
        return cachedTransform()->localPosition();
    // Viewport coordinates are the common ground between the two cameras: a target at the middle
    // of its camera's view (0.5, 0.5) lands at the middle of this rect's camera view, wherever the
    // two cameras stand.
    Vector3 p = ac->targetCam->WorldToViewportPoint(ac->target->position());
    p = mMyCam->ViewportToWorldPoint(p);
    if (trans)
        p = trans->InverseTransformPoint(p);
    p.x = Mathf::Floor(p.x + 0.5f);
    p.y = Mathf::Floor(p.y + 0.5f);
    return p;
}

// Applies the anchors at once, without waiting for Update and without running the targets' Update
// first.
void UIRect::UpdateAnchors() {
    if (isAnchored())
        OnAnchor();
}

void UIRect::ResetAnchors() {
    mAnchorsCached = true;
    // The rects must be resolved before the FindCameraFor calls below, which look for a camera
    // only where no rect was found.
    for (const Ref<AnchorPoint>* ap : {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor}) {
        AnchorPoint& anchor = **ap;
        anchor.rect = anchor.target ? anchor.target->GetComponent<UIRect>() : Obj<UIRect>();
    }
    mMyCam = LoomTools::FindCameraForLayer(cachedGameObject()->layer());
    FindCameraFor(leftAnchor);
    FindCameraFor(bottomAnchor);
    FindCameraFor(rightAnchor);
    FindCameraFor(topAnchor);
    // Makes the next Update apply the anchors even when `updateAnchors` is OnEnable.
    mUpdateAnchors = true;
}

void UIRect::FindCameraFor(const Ref<AnchorPoint>& ap) {
    if (!ap->target || ap->rect)
        ap->targetCam = nullptr;
    else
        ap->targetCam = LoomTools::FindCameraForLayer(ap->target->gameObject()->layer());
}

// Retargets all four sides and keeps their `relative` and `absolute` values. An empty handle frees
// every edge, and UpdateAnchors then does nothing.
void UIRect::SetAnchor(const Obj<TavroEngine::Transform>& t) {
    leftAnchor->target = t;
    rightAnchor->target = t;
    topAnchor->target = t;
    bottomAnchor->target = t;
    ResetAnchors();
    UpdateAnchors();
}

void UIRect::SetAnchor(const Obj<TavroEngine::GameObject>& go) {
    SetAnchor(go ? go->transform() : Obj<TavroEngine::Transform>());
}

void UIRect::SetAnchor(const Obj<TavroEngine::GameObject>& go, int32_t left, int32_t bottom, int32_t right,
                       int32_t top) {
    const Obj<TavroEngine::Transform> t = go ? go->transform() : Obj<TavroEngine::Transform>();
    leftAnchor->target = t;
    rightAnchor->target = t;
    topAnchor->target = t;
    bottomAnchor->target = t;
    // Each edge is tied to the same edge of the target, so 10, 10, -10, -10 insets the rect by 10
    // units on every side.
    leftAnchor->relative = 0;
    rightAnchor->relative = 1;
    bottomAnchor->relative = 0;
    topAnchor->relative = 1;
    leftAnchor->absolute = left;
    rightAnchor->absolute = right;
    bottomAnchor->absolute = bottom;
    topAnchor->absolute = top;
    ResetAnchors();
    UpdateAnchors();
}

// With an anchor camera the sides are those of its view, scaled by the root's adjustment. Without
// one, all four entries collapse to this rect's position, so every `relative` value gives the same
// point.
Vector3* UIRect::GetSides(const Obj<TavroEngine::Transform>& relativeTo) {
    if (Obj<TavroEngine::Camera> cam = anchorCamera()) {
        Vector3* sides = LoomTools::GetSides(cam, relativeTo)->Data();
        if (Obj<UIRoot> r = root()) {
            const float adjustment = r->pixelSizeAdjustment();
            for (int i = 0; i < 4; ++i)
                sides[i] *= adjustment;
        }
        return sides;
    }
    const Vector3 pos = cachedTransform()->position();
    for (Vector3& side : mSides)
        side = pos;
    if (relativeTo)
        for (Vector3& side : mSides)
            side = relativeTo->InverseTransformPoint(side);
    return mSides;
}

// Recursion follows `mChildren`, so it reaches just the rects that OnInit or ParentHasChanged has
// entered there.
void UIRect::Invalidate(bool includeChildren) {
    mChanged = true;
    if (!includeChildren)
        return;
    for (int32_t i = 0; i < mChildren.size; ++i)
        if (Obj<UIRect> child = mChildren[i])
            child->Invalidate(true);
}

void UIRect::OnEnable() {
    mAnchorsCached = false;
    // -1 matches no frame number, so an Update later in this frame is not turned away.
    mUpdateFrame = -1;
    if (updateAnchors == AnchorUpdate::OnEnable)
        mUpdateAnchors = true;
    // On the first enabling Start has not run yet and will call OnInit itself; later enablings
    // have no Start and need it here.
    if (mStarted)
        OnInit();
    mUpdateFrame = -1;
}

void UIRect::OnInit() {
    mChanged = true;
    mRootSet = false;
    // Cleared before parent() is called, which would otherwise return the cached parent and
    // register this rect there.
    mParentFound = false;
    if (Obj<UIRect> p = parent())
        p->mChildren.Add(Obj<UIRect>(this));
}

void UIRect::OnDisable() {
    // Leaves the child list while `mParent` still names the parent; the fields are cleared only
    // afterwards.
    if (mParent)
        mParent->mChildren.Remove(Obj<UIRect>(this));
    mParent = nullptr;
    mRoot = nullptr;
    mRootSet = false;
    mParentFound = false;
}

void UIRect::Start() {
    mStarted = true;
    OnInit();
    OnStart();
}

void UIRect::Update() {
    if (!mAnchorsCached)
        ResetAnchors();
    const int32_t frame = Time::frameCount();
    if (mUpdateFrame == frame)
        return;
    if (updateAnchors == AnchorUpdate::OnUpdate || mUpdateAnchors) {
        // Stamped before the targets are visited, which ends circular anchoring: if A and B are
        // anchored to each other, A's Update runs B's, and B finds A already stamped and does not
        // call back.
        mUpdateFrame = frame;
        // Cleared before the walk, so a ResetAnchors made from within OnAnchor still counts for
        // the next Update.
        mUpdateAnchors = false;
        // Most rects have no target on any side (a never-set handle is told by its ID): the walk would skip all four.
        // The four IDs are read together rather than one after another's test, so their first touches overlap (the
        // walk below reads all four records anyway). The walk is out of line, so a rect without targets, every rect
        // every frame, takes a short call.
        const bool anyTarget = (leftAnchor->target.GetInstanceID() | bottomAnchor->target.GetInstanceID() |
                                rightAnchor->target.GetInstanceID() | topAnchor->target.GetInstanceID()) != 0;
        if (anyTarget)
            AnchorToTargets(frame);
    }
    OnUpdate();
}

// OnAnchor runs once after the whole walk, however many sides have targets, so it sees all of them
// already updated.
void UIRect::AnchorToTargets(int32_t frame) {
    bool anchored = false;
    for (const Ref<AnchorPoint>* ap : {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor}) {
        AnchorPoint& anchor = **ap;
        // A side without a target is told by its handle's ID, before the handle's out-of-line look-up.
        if (anchor.target.GetInstanceID() == 0 || !anchor.target)
            continue;
        anchored = true;
        // A rect is anchored after the rects it is anchored to, within the same frame.
        if (Obj<UIRect> r = anchor.rect; r && r->mUpdateFrame != frame)
            r->Update();
    }
    if (anchored)
        OnAnchor();
}

TAVRO_REGISTER_SCRIPT_TYPE(UIRect::AnchorUpdate, "", "UIRect/AnchorUpdate", "Tovrin1.dll") {
    klass.EnumValue("OnEnable", UIRect::AnchorUpdate::OnEnable);
    klass.EnumValue("OnUpdate", UIRect::AnchorUpdate::OnUpdate);
}

// `rect` and `targetCam` are not registered, as ResetAnchors derives them from `target`.
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(UIRect::AnchorPoint, "", "UIRect/AnchorPoint", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&UIRect::AnchorPoint::target>();
    klass.Field<&UIRect::AnchorPoint::relative>();
    klass.Field<&UIRect::AnchorPoint::absolute>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UIRect, "", "Tovrin1.dll") {
    klass.Field<&UIRect::leftAnchor>();
    klass.Field<&UIRect::rightAnchor>();
    klass.Field<&UIRect::bottomAnchor>();
    klass.Field<&UIRect::topAnchor>();
    klass.Field<&UIRect::updateAnchors>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
}
