// The geometric side of UIWidget: corners, sides and bounds of its rectangle, following its anchors, placing it by a
// rectangle and snapping it to whole units.

#include "engine/script/api/Bounds.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/UIWidget.h"

// The script API's value types by their short names (the engine's own classes of the same names stay qualified).
using TavroEngine::Bounds;
using TavroEngine::Mathf;
using TavroEngine::Matrix4x4;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

// The order is bottom-left, top-left, top-right, bottom-right, so entries 0 and 2 are opposite
// corners. localSize, localCenter and CalculateBounds rely on that and call this virtually, so an
// override changes their results too.
Vector3* UIWidget::localCorners() {
    const Vector4 r = LocalRect();
    mCorners[0] = Vector3(r.x, r.y, 0);
    mCorners[1] = Vector3(r.x, r.w, 0);
    mCorners[2] = Vector3(r.z, r.w, 0);
    mCorners[3] = Vector3(r.z, r.y, 0);
    return mCorners;
}

// Starts from LocalRect rather than localCorners, so an override of localCorners has no effect
// here. The world points replace whatever local corners mCorners held.
Vector3* UIWidget::worldCorners() {
    const Vector4 r = LocalRect();
    Obj<TavroEngine::Transform> t = cachedTransform();
    mCorners[0] = t->TransformPoint(r.x, r.y, 0);
    mCorners[1] = t->TransformPoint(r.x, r.w, 0);
    mCorners[2] = t->TransformPoint(r.z, r.w, 0);
    mCorners[3] = t->TransformPoint(r.z, r.y, 0);
    return mCorners;
}

// The diagonal gives the size: corners (-50, -20) and (50, 20) make (100, 40).
Vector2 UIWidget::localSize() {
    Vector3* corners = localCorners();
    const Vector3 size = corners[2] - corners[0];
    return Vector2(size.x, size.y);
}

Vector3 UIWidget::localCenter() {
    Vector3* corners = localCorners();
    return Vector3::Lerp(corners[0], corners[2], 0.5f);
}

// The centre comes back by value, but mCorners is left holding the local corners, not world ones.
Vector3 UIWidget::worldCenter() {
    return cachedTransform()->TransformPoint(localCenter());
}

// Answers edge midpoints in the order left, top, right, bottom. OnAnchor depends on it: it takes x
// from entries 0 and 2 and y from entries 3 and 1.
Vector3* UIWidget::GetSides(const Obj<TavroEngine::Transform>& relativeTo) {
    const Vector4 r = LocalRect();
    const float cx = (r.x + r.z) * 0.5f;
    const float cy = (r.y + r.w) * 0.5f;
    Obj<TavroEngine::Transform> t = cachedTransform();
    mCorners[0] = t->TransformPoint(r.x, cy, 0);
    mCorners[1] = t->TransformPoint(cx, r.w, 0);
    mCorners[2] = t->TransformPoint(r.z, cy, 0);
    mCorners[3] = t->TransformPoint(cx, r.y, 0);
    // Without a transform to relate to, the midpoints stay in world space; otherwise each is
    // converted in place.
    if (relativeTo)
        for (Vector3& side : mCorners)
            side = relativeTo->InverseTransformPoint(side);
    return mCorners;
}

Bounds UIWidget::CalculateBounds() {
    return CalculateBounds(nullptr);
}

Bounds UIWidget::CalculateBounds(const Obj<TavroEngine::Transform>& relativeParent) {
    if (!relativeParent) {
        Vector3* corners = localCorners();
        // The box starts as a point on the first corner, so the origin is not drawn into it when
        // the rectangle lies elsewhere.
        Bounds b(corners[0], Vector3::zero());
        for (int i = 1; i < 4; ++i)
            b.Encapsulate(corners[i]);
        return b;
    }
    // The result is axis-aligned in the parent's space, so a rotated widget gets a larger box than
    // its own size: 100 by 100 turned by 45 degrees spans about 141 each way.
    const Matrix4x4 m = relativeParent->worldToLocalMatrix();
    Vector3* corners = worldCorners();
    Bounds b(m.MultiplyPoint3x4(corners[0]), Vector3::zero());
    for (int i = 1; i < 4; ++i)
        b.Encapsulate(m.MultiplyPoint3x4(corners[i]));
    return b;
}

// Works out the four edges in the parent's space, then derives position and size from them.
// Position and size are read before anything is written, so edges without a target are computed
// from one consistent old rectangle.
void UIWidget::OnAnchor() {
    Obj<TavroEngine::Transform> t = cachedTransform();
    Obj<TavroEngine::Transform> parentTransform = t->parent();
    const Vector3 pos = t->localPosition();
    const Vector2 pvt = pivotOffset();
    float left, right, bottom, top;

    AnchorPoint& la = *leftAnchor;
    AnchorPoint& ra = *rightAnchor;
    AnchorPoint& ba = *bottomAnchor;
    AnchorPoint& ta = *topAnchor;

    // With one target shared by all edges, a single GetSides call serves all four.
    if (la.target == ba.target && la.target == ra.target && la.target == ta.target) {
        if (Vector3* sides = la.GetSides(parentTransform)) {
            // With target sides at x -400 and 400, relative 0 and absolute 10 put the left edge at
            // -390; relative 1 and absolute -10 put the right edge at 390.
            left = LoomMath::Lerp(sides[0].x, sides[2].x, la.relative) + float(la.absolute);
            right = LoomMath::Lerp(sides[0].x, sides[2].x, ra.relative) + float(ra.absolute);
            bottom = LoomMath::Lerp(sides[3].y, sides[1].y, ba.relative) + float(ba.absolute);
            top = LoomMath::Lerp(sides[3].y, sides[1].y, ta.relative) + float(ta.absolute);
            mIsInFront = true;
        } else {
            // A plain transform: every edge is offset from its position.
            const Vector3 p = GetLocalPos(leftAnchor, parentTransform);
            left = p.x + float(la.absolute);
            bottom = p.y + float(ba.absolute);
            right = p.x + float(ra.absolute);
            top = p.y + float(ta.absolute);
            // A target behind the zero plane (negative z) clears mIsInFront when hideIfOffScreen
            // is set; the writes below then move and resize the widget without raising mChanged.
            mIsInFront = !hideIfOffScreen || p.z >= 0;
        }
    } else {
        mIsInFront = true;
        // Each call uses up its sides before the next one asks, since different anchors may answer
        // from the same shared array.
        const auto horizontal = [&](const Ref<AnchorPoint>& ap, float freeEdge) {
            if (!ap->target)
                return freeEdge;
            if (Vector3* sides = ap->GetSides(parentTransform))
                return LoomMath::Lerp(sides[0].x, sides[2].x, ap->relative) + float(ap->absolute);
            return GetLocalPos(ap, parentTransform).x + float(ap->absolute);
        };
        const auto vertical = [&](const Ref<AnchorPoint>& ap, float freeEdge) {
            if (!ap->target)
                return freeEdge;
            if (Vector3* sides = ap->GetSides(parentTransform))
                return LoomMath::Lerp(sides[3].y, sides[1].y, ap->relative) + float(ap->absolute);
            return GetLocalPos(ap, parentTransform).y + float(ap->absolute);
        };
        // An edge without a target stays where it is, so anchoring one side stretches the widget.
        // At x 50, pivot 0.5 and width 100, the free edges are 0 and 100.
        left = horizontal(leftAnchor, pos.x - pvt.x * float(mWidth));
        right = horizontal(rightAnchor, pos.x - pvt.x * float(mWidth) + float(mWidth));
        bottom = vertical(bottomAnchor, pos.y - pvt.y * float(mHeight));
        top = vertical(topAnchor, pos.y - pvt.y * float(mHeight) + float(mHeight));
    }

    // The position is the pivot's point between the edges, and z is kept. It is taken before the
    // aspect ratio and minimums alter the size, so those grow or shrink the widget around its
    // pivot.
    const Vector3 newPos(Mathf::Lerp(left, right, pvt.x), Mathf::Lerp(bottom, top, pvt.y), pos.z);
    int32_t w = Mathf::FloorToInt(right - left + 0.5f);
    int32_t h = Mathf::FloorToInt(top - bottom + 0.5f);
    // A zero ratio is skipped, which also avoids the division below. Based on height, 50 high at
    // ratio 2 gives a width of 100.
    if (keepAspectRatio != AspectRatioSource::Free && aspectRatio != 0) {
        if (keepAspectRatio == AspectRatioSource::BasedOnHeight)
            w = Mathf::RoundToInt(float(h) * aspectRatio);
        else
            h = Mathf::RoundToInt(float(w) / aspectRatio);
    }
    // The minimums come last and win over the aspect ratio.
    w = std::max(w, minWidth());
    h = std::max(h, minHeight());

    // The threshold is a squared distance, about 0.03 units, so rounding noise does not rewrite
    // the transform of a resting widget.
    if (Vector3::SqrMagnitude(pos - newPos) > 0.001f) {
        t->set_localPosition(newPos);
        if (mIsInFront)
            mChanged = true;
    }
    if (mWidth != w || mHeight != h) {
        mWidth = w;
        mHeight = h;
        if (mIsInFront)
            mChanged = true;
        // Runs once both dimensions are stored, so the collider is never sized from one new and
        // one old value.
        if (autoResizeBoxCollider)
            ResizeCollider();
    }
}

// x and y are the bottom-left corner in the parent's space, whatever the pivot; the transform is
// placed at the pivot's point inside the rectangle.
void UIWidget::SetRect(float x, float y, float width, float height) {
    const Vector2 pvt = pivotOffset();
    const float fx = Mathf::Lerp(x, x + width, pvt.x);
    const float fy = Mathf::Lerp(y, y + height, pvt.y);
    // Rounds to the nearest whole unit, halves up: 100.6 becomes 101, which a horizontally centred
    // pivot then lowers to 100.
    int32_t fw = Mathf::FloorToInt(width + 0.5f);
    int32_t fh = Mathf::FloorToInt(height + 0.5f);
    // A centred widget keeps an even size, so that its edges stay on whole units.
    if (pvt.x == 0.5f)
        fw &= ~1;
    if (pvt.y == 0.5f)
        fh &= ~1;
    Obj<TavroEngine::Transform> t = cachedTransform();
    Vector3 pos = t->localPosition();
    pos.x = Mathf::Floor(fx + 0.5f);
    pos.y = Mathf::Floor(fy + 0.5f);
    // Applied after the even rounding, so an odd minimum stays odd.
    fw = std::max(fw, minWidth());
    fh = std::max(fh, minHeight());
    t->set_localPosition(pos);
    set_width(fw);
    set_height(fh);
    // OnAnchor derives the rectangle from the anchors, so they are given the new edges too;
    // otherwise its next run would put the old rectangle back. They receive the requested edges,
    // not the rounded ones.
    if (isAnchored()) {
        Obj<TavroEngine::Transform> parentTransform = t->parent();
        if (leftAnchor->target)
            leftAnchor->SetHorizontal(parentTransform, x);
        if (rightAnchor->target)
            rightAnchor->SetHorizontal(parentTransform, x + width);
        if (bottomAnchor->target)
            bottomAnchor->SetVertical(parentTransform, y);
        if (topAnchor->target)
            topAnchor->SetVertical(parentTransform, y + height);
    }
}

// Snaps only the transform and leaves width and height alone.
void UIWidget::MakePixelPerfect() {
    Obj<TavroEngine::Transform> t = cachedTransform();
    Vector3 pos = t->localPosition();
    pos.x = Mathf::Round(pos.x);
    pos.y = Mathf::Round(pos.y);
    pos.z = Mathf::Round(pos.z);
    t->set_localPosition(pos);
    const Vector3 scale = t->localScale();
    // Keeping the sign preserves mirroring: a scale of (-0.8, 1.3) becomes (-1, 1), so one local
    // unit is one parent unit.
    t->set_localScale(Vector3(Mathf::Sign(scale.x), Mathf::Sign(scale.y), 1));
}
