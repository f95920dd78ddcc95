#include "game/uikit/UIPanel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/BehaviourInPlace.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/TransformInPlace.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/SpringPosition.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UILayoutAudit.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UIRoot.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UIWidget.h"
#include "game/uikit/UIWidgetPass.h"
#include "platform/runtime/ScriptClassBuilder.h"

// No using-directive: the file shares a unity unit with code that sees the engine's own classes of these names.
using TavroEngine::Bounds;
using TavroEngine::Mathf;
using TavroEngine::Matrix4x4;
using TavroEngine::Screen;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;
using Clipping = UIDrawCall::Clipping;

namespace {

// The camera that draws a layer: an event camera's first, else any camera's.
Obj<TavroEngine::Camera> CameraForLayer(int32_t layer) {
    if (Obj<UICamera> uiCam = UICamera::FindCameraForLayer(layer); uiCam != nullptr)
        return uiCam->cachedCamera();
    return LoomTools::FindCameraForLayer(layer);
}

bool Clips(Clipping c) {
    return c != Clipping::None && c != Clipping::ConstrainButDontClip;
}

} // namespace

// ---- alpha and depth

void UIPanel::set_alpha(float value) {
    const float a = Mathf::Clamp01(value);
    if (mAlpha == a)
        return;
    mAlphaFrameID = -1;
    mResized = true;
    mAlpha = a;
    SetDirty();
}

float UIPanel::CalculateFinalAlpha(int32_t frameID) {
    if (mAlphaFrameID != frameID) {
        mAlphaFrameID = frameID;
        Obj<UIRect> pt = parent();
        finalAlpha = pt != nullptr ? pt->CalculateFinalAlpha(frameID) * mAlpha : mAlpha;
    }
    return finalAlpha;
}

void UIPanel::Invalidate(bool includeChildren) {
    mAlphaFrameID = -1;
    UIRect::Invalidate(includeChildren);
}

int32_t UIPanel::nextUnusedDepth() {
    int32_t highest = INT_MIN;
    for (int32_t i = 0; i < list.size; ++i)
        if (list[i] != nullptr)
            highest = std::max(highest, list[i]->mDepth);
    return highest == INT_MIN ? 0 : highest + 1;
}

void UIPanel::set_depth(int32_t value) {
    if (mDepth == value)
        return;
    mDepth = value;
    list.Sort(CompareFunc);
}

void UIPanel::set_sortingOrder(int32_t value) {
    if (mSortingOrder == value)
        return;
    mSortingOrder = value;
    UpdateDrawCalls();
}

int32_t UIPanel::CompareFunc(const Obj<UIPanel>& a, const Obj<UIPanel>& b) {
    if (a.Get() == b.Get() || a == nullptr || b == nullptr)
        return 0;
    if (a->mDepth < b->mDepth)
        return -1;
    if (a->mDepth > b->mDepth)
        return 1;
    return a->GetInstanceID() < b->GetInstanceID() ? -1 : 1;
}

// ---- sizes and the clip region

Vector2 UIPanel::GetViewSize() {
    if (mClipping != Clipping::None)
        return Vector2(mClipRange.z, mClipRange.w);
    Vector2 size = LoomTools::screenSize();
    if (Obj<UIRoot> r = root(); r != nullptr)
        size = size * r->pixelSizeAdjustment();
    return size;
}

Vector2 UIPanel::GetWindowSize() {
    Vector2 size = LoomTools::screenSize();
    if (Obj<UIRoot> r = root(); r != nullptr)
        size = size * r->GetPixelSizeAdjustment(Mathf::RoundToInt(size.y));
    return size;
}

bool UIPanel::usedForUI() {
    return mCam != nullptr && mCam->orthographic();
}

Vector3 UIPanel::drawCallOffset() {
    if (mHalfPixelOffset && usedForUI()) {
        const float h = GetWindowSize().y;
        const float m = (1.0f / h) / mCam->orthographicSize();
        return Vector3(-m, m, 0);
    }
    return Vector3(0, 0, 0);
}

void UIPanel::set_clipping(Clipping value) {
    if (mClipping == value)
        return;
    mResized = true;
    mClipping = value;
    mMatrixFrame = -1;
}

void UIPanel::set_baseClipRegion(const Vector4& value) {
    if (std::fabs(mClipRange.x - value.x) <= 0.001f && std::fabs(mClipRange.y - value.y) <= 0.001f &&
        std::fabs(mClipRange.z - value.z) <= 0.001f && std::fabs(mClipRange.w - value.w) <= 0.001f)
        return;
    mResized = true;
    mCullTime = mCullTime == 0 ? 0.001f : RealTime::time() + 0.15f;
    mClipRange = value;
    mMatrixFrame = -1;
    if (Obj<UIScrollView> sv = GetComponent<UIScrollView>())
        sv->UpdatePosition();
    if (onClipMove)
        onClipMove.Invoke(Obj<UIPanel>(this));
}

void UIPanel::set_clipSoftness(const Vector2& value) {
    if (mClipSoftness != value)
        mClipSoftness = value;
}

int32_t UIPanel::clipCount() {
    int32_t count = 0;
    for (Obj<UIPanel> p = this; p != nullptr; p = p->mParentPanel)
        if (p->mClipping == Clipping::SoftClip)
            ++count;
    return count;
}

void UIPanel::set_clipOffset(const Vector2& value) {
    if (std::fabs(mClipOffset.x - value.x) <= 0.001f && std::fabs(mClipOffset.y - value.y) <= 0.001f)
        return;
    mClipOffset = value;
    InvalidateClipping();
    if (onClipMove)
        onClipMove.Invoke(Obj<UIPanel>(this));
}

Vector4 UIPanel::finalClipRegion() {
    const Vector2 size = GetViewSize();
    if (mClipping != Clipping::None)
        return Vector4(mClipRange.x + mClipOffset.x, mClipRange.y + mClipOffset.y, size.x, size.y);
    return Vector4(0, 0, size.x, size.y);
}

void UIPanel::InvalidateClipping() {
    mResized = true;
    mMatrixFrame = -1;
    mCullTime = mCullTime == 0 ? 0.001f : RealTime::time() + 0.15f;
    for (int32_t i = 0; i < list.size; ++i) {
        Obj<UIPanel> p = list[i];
        if (p != nullptr && p.Get() != this && p->mParentPanel.Get() == this)
            p->InvalidateClipping();
    }
}

void UIPanel::UpdateTransformMatrix() {
    UpdateTransformMatrix(TavroEngine::Time::frameCount());
}

void UIPanel::UpdateTransformMatrix(int32_t fc) {
    if (mMatrixFrame == fc)
        return;
    mMatrixFrame = fc;
    worldToLocal = cachedTransform()->worldToLocalMatrix();
    const Vector2 size = GetViewSize();
    const float hx = size.x * 0.5f;
    const float hy = size.y * 0.5f;
    const float cx = mClipOffset.x + mClipRange.x;
    const float cy = mClipOffset.y + mClipRange.y;
    mMin = Vector2(cx - hx, cy - hy);
    mMax = Vector2(cx + hx, cy + hy);
}

// ---- corners and sides

Vector3* UIPanel::localCorners() {
    if (mClipping != Clipping::None) {
        const float x0 = mClipOffset.x + mClipRange.x - 0.5f * mClipRange.z;
        const float y0 = mClipOffset.y + mClipRange.y - 0.5f * mClipRange.w;
        const float x1 = x0 + mClipRange.z;
        const float y1 = y0 + mClipRange.w;
        mCorners[0] = Vector3(x0, y0, 0);
        mCorners[1] = Vector3(x0, y1, 0);
        mCorners[2] = Vector3(x1, y1, 0);
        mCorners[3] = Vector3(x1, y0, 0);
        return mCorners;
    }
    const Vector2 size = GetViewSize();
    const float x0 = -0.5f * size.x;
    const float y0 = -0.5f * size.y;
    const float x1 = x0 + size.x;
    const float y1 = y0 + size.y;
    mCorners[0] = Vector3(x0, y0, 0);
    mCorners[1] = Vector3(x0, y1, 0);
    mCorners[2] = Vector3(x1, y1, 0);
    mCorners[3] = Vector3(x1, y0, 0);
    if (mCam != nullptr) {
        Obj<TavroEngine::Transform> camTrans = mCam->transform();
        Obj<TavroEngine::Transform> t = cachedTransform();
        for (Vector3& c : mCorners)
            c = t->InverseTransformPoint(camTrans->TransformPoint(c));
    }
    return mCorners;
}

Vector3* UIPanel::worldCorners() {
    if (mClipping != Clipping::None) {
        localCorners();
        Obj<TavroEngine::Transform> t = cachedTransform();
        for (Vector3& corner : mCorners)
            corner = t->TransformPoint(corner);
        return mCorners;
    }
    if (mCam != nullptr) {
        const Ref<System::Array<Vector3>>& corners = LoomTools::GetWorldCorners(mCam);
        if (Obj<UIRoot> r = root(); r != nullptr) {
            const float adj = r->pixelSizeAdjustment();
            for (Vector3& c : *corners)
                c = c * adj;
        }
        return corners->Data();
    }
    const Vector2 size = GetViewSize();
    const float x0 = -0.5f * size.x;
    const float y0 = -0.5f * size.y;
    mCorners[0] = Vector3(x0, y0, 0);
    mCorners[1] = Vector3(x0, y0 + size.y, 0);
    mCorners[2] = Vector3(x0 + size.x, y0 + size.y, 0);
    mCorners[3] = Vector3(x0 + size.x, y0, 0);
    return mCorners;
}

Vector3* UIPanel::GetSides(const Obj<TavroEngine::Transform>& relativeTo) {
    if (mClipping == Clipping::None && !anchorOffset)
        return UIRect::GetSides(relativeTo);
    const Vector2 size = GetViewSize();
    const Vector2 centre = mClipping != Clipping::None
                               ? Vector2(mClipRange.x + mClipOffset.x, mClipRange.y + mClipOffset.y)
                               : Vector2(0, 0);
    const float x0 = centre.x - 0.5f * size.x;
    const float y0 = centre.y - 0.5f * size.y;
    const float x1 = x0 + size.x;
    const float y1 = y0 + size.y;
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;
    const Matrix4x4 mat = cachedTransform()->localToWorldMatrix();
    mCorners[0] = mat.MultiplyPoint3x4(Vector3(x0, cy, 0));
    mCorners[1] = mat.MultiplyPoint3x4(Vector3(cx, y1, 0));
    mCorners[2] = mat.MultiplyPoint3x4(Vector3(x1, cy, 0));
    mCorners[3] = mat.MultiplyPoint3x4(Vector3(cx, y0, 0));
    if (relativeTo != nullptr)
        for (Vector3& side : mCorners)
            side = relativeTo->InverseTransformPoint(side);
    return mCorners;
}

// ---- visibility

bool UIPanel::IsVisible(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    return IsVisible(a, b, c, d, TavroEngine::Time::frameCount());
}

bool UIPanel::IsVisible(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, int32_t frame) {
    UpdateTransformMatrix(frame);
    const Vector3 pa = worldToLocal.MultiplyPoint3x4(a);
    const Vector3 pb = worldToLocal.MultiplyPoint3x4(b);
    const Vector3 pc = worldToLocal.MultiplyPoint3x4(c);
    const Vector3 pd = worldToLocal.MultiplyPoint3x4(d);
    const auto minOf = [] { return std::min(std::min(mTemp[0], mTemp[1]), std::min(mTemp[2], mTemp[3])); };
    const auto maxOf = [] { return std::max(std::max(mTemp[0], mTemp[1]), std::max(mTemp[2], mTemp[3])); };
    mTemp[0] = pa.x;
    mTemp[1] = pb.x;
    mTemp[2] = pc.x;
    mTemp[3] = pd.x;
    const float minX = minOf(), maxX = maxOf();
    mTemp[0] = pa.y;
    mTemp[1] = pb.y;
    mTemp[2] = pc.y;
    mTemp[3] = pd.y;
    const float minY = minOf(), maxY = maxOf();
    return !(maxX < mMin.x || maxY < mMin.y || minX > mMax.x || minY > mMax.y);
}

bool UIPanel::IsVisible(const Vector3& worldPos) {
    if (mAlpha < 0.001f)
        return false;
    if (!Clips(mClipping))
        return true;
    UpdateTransformMatrix();
    const Vector3 pos = worldToLocal.MultiplyPoint3x4(worldPos);
    return pos.x >= mMin.x && pos.x <= mMax.x && pos.y >= mMin.y && pos.y <= mMax.y;
}

bool UIPanel::IsVisible(const Obj<UIWidget>& w) {
    return IsVisible(*w, TavroEngine::Time::frameCount());
}

bool UIPanel::IsVisible(UIWidget& w, int32_t frame) {
    // This panel's own widget whose matrix into it is current in this frame (made now, or kept because only the
    // panel moved, as when a scroll moves the view): its corners in this panel's space come from that matrix,
    // without the four engine point transforms of its world corners. Panels above test the world corners.
    const bool ownCurrent = w.mPanelSpaceFrame == frame && w.panel.GetInstanceID() == GetInstanceID();
    Vector3 corners[4];
    bool haveCorners = false;
    for (UIPanel* p = this; p != nullptr; p = p->mParentPanel.Get()) {
        if (!Clips(p->mClipping) && !w.hideIfOffScreen)
            continue;
        if (ownCurrent && p == this) {
            if (!IsInClip(w, frame))
                return false;
            continue;
        }
        if (!haveCorners) {
            const Vector3* wc = w.worldCorners();
            for (int i = 0; i < 4; ++i)
                corners[i] = wc[i];
            haveCorners = true;
        }
        if (!p->IsVisible(corners[0], corners[1], corners[2], corners[3], frame))
            return false;
    }
    return true;
}

bool UIPanel::IsInClip(UIWidget& w, int32_t frame) {
    UpdateTransformMatrix(frame);
    const Vector3* lc = w.localCorners();
    const Vector4 rect(lc[0].x, lc[0].y, lc[2].x, lc[2].y);
    if (w.mBoundsCount != w.mMatrixCount || rect.x != w.mBoundsCorners.x || rect.y != w.mBoundsCorners.y ||
        rect.z != w.mBoundsCorners.z || rect.w != w.mBoundsCorners.w) {
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (int i = 0; i < 4; ++i) {
            const Vector3 c = w.mLocalToPanel.MultiplyPoint3x4(lc[i]);
            minX = i == 0 ? c.x : std::min(minX, c.x);
            maxX = i == 0 ? c.x : std::max(maxX, c.x);
            minY = i == 0 ? c.y : std::min(minY, c.y);
            maxY = i == 0 ? c.y : std::max(maxY, c.y);
        }
        w.mPanelBounds = Vector4(minX, minY, maxX, maxY);
        w.mBoundsCorners = rect;
        w.mBoundsCount = w.mMatrixCount;
    }
    return BoundsInClip(w.mPanelBounds);
}

bool UIPanel::IsVisibleInPass(UIWidget& w, int32_t frame, bool clipsAbove) {
    // Alone in a clipping panel, with a matrix into it that is current: one rectangle test, as a scroll needs for
    // every widget of its list.
    if (!clipsAbove && !w.hideIfOffScreen && Clips(mClipping) && w.mPanelSpaceFrame == frame &&
        w.panel.GetInstanceID() == GetInstanceID()) {
        // When only the panel moved, the move test has just found the kept rectangle the widget's own: the clip
        // test reads it, without the local corners (whose making, through a virtual call and a store the next read
        // waits for, was most of a scroll frame's visibility step).
        if (w.mBoundsKeptFrame == frame && w.mBoundsCount == w.mMatrixCount && !w.localCornersPending()) {
            UpdateTransformMatrix(frame);
            return BoundsInClip(w.mPanelBounds);
        }
        return IsInClip(w, frame);
    }
    return IsVisible(w, frame);
}

bool UIPanel::Affects(const Obj<UIWidget>& w) {
    if (w == nullptr || w->panel == nullptr)
        return false;
    for (Obj<UIPanel> p = this; p != nullptr; p = p->mParentPanel) {
        if (p == w->panel)
            return true;
        if (!p->hasCumulativeClipping())
            return false;
    }
    return false;
}

// ---- anchoring, rectangles and constraining

void UIPanel::OnAnchor() {
    if (mClipping == Clipping::None)
        return;
    Obj<TavroEngine::Transform> trans = cachedTransform();
    Obj<TavroEngine::Transform> parentTrans = trans->parent();
    const Vector2 size = GetViewSize();
    const Vector3 pos = trans->localPosition();
    float lt, bt, rt, tt;

    if (leftAnchor->target == bottomAnchor->target && leftAnchor->target == rightAnchor->target &&
        leftAnchor->target == topAnchor->target) {
        if (Vector3* sides = leftAnchor->GetSides(parentTrans)) {
            lt = LoomMath::Lerp(sides[0].x, sides[2].x, leftAnchor->relative) + float(leftAnchor->absolute);
            rt = LoomMath::Lerp(sides[0].x, sides[2].x, rightAnchor->relative) + float(rightAnchor->absolute);
            bt = LoomMath::Lerp(sides[3].y, sides[1].y, bottomAnchor->relative) + float(bottomAnchor->absolute);
            tt = LoomMath::Lerp(sides[3].y, sides[1].y, topAnchor->relative) + float(topAnchor->absolute);
        } else {
            const Vector3 lp = GetLocalPos(leftAnchor, parentTrans);
            lt = lp.x + float(leftAnchor->absolute);
            bt = lp.y + float(bottomAnchor->absolute);
            rt = lp.x + float(rightAnchor->absolute);
            tt = lp.y + float(topAnchor->absolute);
        }
    } else {
        auto horizontal = [&](const Ref<AnchorPoint>& a, float free) {
            if (a->target == nullptr)
                return free;
            if (Vector3* sides = a->GetSides(parentTrans))
                return LoomMath::Lerp(sides[0].x, sides[2].x, a->relative) + float(a->absolute);
            return GetLocalPos(a, parentTrans).x + float(a->absolute);
        };
        auto vertical = [&](const Ref<AnchorPoint>& a, float free) {
            if (a->target == nullptr)
                return free;
            if (Vector3* sides = a->GetSides(parentTrans))
                return LoomMath::Lerp(sides[3].y, sides[1].y, a->relative) + float(a->absolute);
            return GetLocalPos(a, parentTrans).y + float(a->absolute);
        };
        lt = horizontal(leftAnchor, mClipRange.x - 0.5f * size.x);
        rt = horizontal(rightAnchor, mClipRange.x + 0.5f * size.x);
        bt = vertical(bottomAnchor, mClipRange.y - 0.5f * size.y);
        tt = vertical(topAnchor, mClipRange.y + 0.5f * size.y);
    }

    lt -= pos.x + mClipOffset.x;
    rt -= pos.x + mClipOffset.x;
    bt -= pos.y + mClipOffset.y;
    tt -= pos.y + mClipOffset.y;

    float newWidth = rt - lt;
    float newHeight = tt - bt;
    const float minx = std::max(2.0f, mClipSoftness.x);
    const float miny = std::max(2.0f, mClipSoftness.y);
    if (newWidth < minx)
        newWidth = minx;
    if (newHeight < miny)
        newHeight = miny;
    set_baseClipRegion(Vector4((lt + rt) * 0.5f, (bt + tt) * 0.5f, newWidth, newHeight));
}

void UIPanel::SetRect(float x, float y, float width, float height) {
    int32_t w = Mathf::FloorToInt(width + 0.5f);
    int32_t h = Mathf::FloorToInt(height + 0.5f);
    w = (w >> 1) << 1;
    h = (h >> 1) << 1;
    if (w < 2)
        w = 2;
    if (h < 2)
        h = 2;
    set_baseClipRegion(Vector4(std::floor(x + 0.5f), std::floor(y + 0.5f), float(w), float(h)));
    if (isAnchored()) {
        Obj<TavroEngine::Transform> parentTrans = cachedTransform()->parent();
        if (leftAnchor->target != nullptr)
            leftAnchor->SetHorizontal(parentTrans, x);
        if (rightAnchor->target != nullptr)
            rightAnchor->SetHorizontal(parentTrans, x + width);
        if (bottomAnchor->target != nullptr)
            bottomAnchor->SetVertical(parentTrans, y);
        if (topAnchor->target != nullptr)
            topAnchor->SetVertical(parentTrans, y + height);
    }
}

Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) {
    const Vector4 cr = finalClipRegion();
    const float offsetX = cr.z * 0.5f;
    const float offsetY = cr.w * 0.5f;
    Vector2 minArea(cr.x - offsetX, cr.y - offsetY);
    Vector2 maxArea(cr.x + offsetX, cr.y + offsetY);
    if (mClipping == Clipping::SoftClip) {
        minArea.x += mClipSoftness.x;
        minArea.y += mClipSoftness.y;
        maxArea.x -= mClipSoftness.x;
        maxArea.y -= mClipSoftness.y;
    }
    const Vector2 offset = LoomMath::ConstrainRect(min, max, minArea, maxArea);
    return Vector3(offset.x, offset.y, 0);
}

bool UIPanel::ConstrainTargetToBounds(const Obj<TavroEngine::Transform>& target, Bounds& targetBounds, bool immediate) {
    const Vector3 offset = CalculateConstrainOffset(Vector2(targetBounds.min().x, targetBounds.min().y),
                                                    Vector2(targetBounds.max().x, targetBounds.max().y));
    if (offset.x == 0 && offset.y == 0 && offset.z == 0)
        return false;
    if (immediate) {
        target->set_localPosition(target->localPosition() + offset);
        targetBounds.set_center(targetBounds.center() + offset);
        if (Obj<SpringPosition> sp = target->GetComponent<SpringPosition>(); sp != nullptr)
            sp->set_enabled(false);
    } else {
        Obj<SpringPosition> sp = SpringPosition::Begin(target->gameObject(), target->localPosition() + offset, 13.0f);
        sp->ignoreTimeScale = true;
        sp->worldSpace = false;
    }
    return true;
}

bool UIPanel::ConstrainTargetToBounds(const Obj<TavroEngine::Transform>& target, bool immediate) {
    Bounds bounds = LoomMath::CalculateRelativeWidgetBounds(cachedTransform(), target);
    return ConstrainTargetToBounds(target, bounds, immediate);
}

// ---- finding panels

Obj<UIPanel> UIPanel::Find(const Obj<TavroEngine::Transform>& trans) {
    return Find(trans, false, -1);
}

Obj<UIPanel> UIPanel::Find(const Obj<TavroEngine::Transform>& trans, bool createIfMissing) {
    return Find(trans, createIfMissing, -1);
}

Obj<UIPanel> UIPanel::Find(const Obj<TavroEngine::Transform>& trans, bool createIfMissing, int32_t layer) {
    Obj<UIPanel> panel = LoomTools::FindInParents<UIPanel>(trans);
    // The walk ended at the topmost ancestor: the new UI is set up for that object (a root on it, else the first).
    if (panel == nullptr && createIfMissing && trans != nullptr)
        panel = LoomTools::CreateUI(LoomTools::GetRoot(trans->gameObject())->transform(), false, layer);
    return panel;
}

// ---- the widget list

namespace {

// The first index whose widget sorts after `w` (PanelCompareFunc answers -1), by bisection over the sorted list: the
// place a scan from the end would insert it, found in a logarithmic number of comparisons (each one asks both widgets
// for their material). False when a probed slot holds no live widget; the caller then scans as before.
bool WidgetUpperBound(const BetterList<Obj<UIWidget>>& widgets, const Obj<UIWidget>& w, int32_t& index) {
    int32_t low = 0;
    int32_t high = widgets.size;
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if (widgets[mid].Get() == nullptr)
            return false;
        if (UIWidget::PanelCompareFunc(w, widgets[mid]) == -1)
            high = mid;
        else
            low = mid + 1;
    }
    index = low;
    return true;
}

// The first index whose widget does not sort before `w`: the start of the run of widgets that compare equal to it.
bool WidgetLowerBound(const BetterList<Obj<UIWidget>>& widgets, const Obj<UIWidget>& w, int32_t& index) {
    int32_t low = 0;
    int32_t high = widgets.size;
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if (widgets[mid].Get() == nullptr)
            return false;
        if (UIWidget::PanelCompareFunc(widgets[mid], w) == -1)
            low = mid + 1;
        else
            high = mid;
    }
    index = low;
    return true;
}

} // namespace

void UIPanel::AddWidget(const Obj<UIWidget>& w) {
    mUpdateScroll = true;
    int32_t at = 0;
    if (widgets.size == 0) {
        widgets.Add(w);
    } else if (mSortWidgets) {
        widgets.Add(w);
        SortWidgets();
    } else if (WidgetUpperBound(widgets, w, at)) {
        // The list is kept sorted (a widget leaves it before its depth or material changes), so the bisection
        // finds the slot the scan below would: after the last widget that does not sort after `w`.
        widgets.Insert(at, w);
    } else if (UIWidget::PanelCompareFunc(w, widgets[0]) == -1) {
        widgets.Insert(0, w);
    } else {
        for (int32_t i = widgets.size; i > 0;) {
            if (UIWidget::PanelCompareFunc(w, widgets[--i]) == -1)
                continue;
            widgets.Insert(i + 1, w);
            break;
        }
    }
    FindDrawCall(w);
}

void UIPanel::RemoveWidget(const Obj<UIWidget>& w) {
    // The widget sits in the run of widgets that compare equal to it, unless it was never added or the list holds
    // a dead slot; then the whole list is searched.
    bool removed = false;
    if (w.Get() != nullptr && !mSortWidgets) {
        int32_t first = 0;
        int32_t end = 0;
        if (WidgetLowerBound(widgets, w, first) && WidgetUpperBound(widgets, w, end)) {
            for (int32_t i = first; i < end; ++i) {
                if (widgets[i] == w) {
                    widgets.RemoveAt(i);
                    removed = true;
                    break;
                }
            }
        }
    }
    if (!removed && !widgets.Remove(w))
        return;
    if (w == nullptr || w->drawCall == nullptr)
        return;
    const int32_t depth = w->depth();
    if (depth == w->drawCall->depthStart || depth == w->drawCall->depthEnd)
        mRebuild = true;
    w->drawCall->isDirty = true;
    w->drawCall = nullptr;
}

void UIPanel::SortWidgets() {
    mSortWidgets = false;
    widgets.Sort(UIWidget::PanelCompareFunc);
}

// ---- lifecycle

void UIPanel::Awake() {
    mGo = gameObject();
    mTrans = transform();
    // Its widgets tell a move of the panel (a scroll moves the view's transform) from a move relative to it.
    mTrans->set_changeScopeRoot(true);
    // The half-pixel shift belongs to Direct3D 9 class targets only (the shader level is asked on those alone).
    using TavroEngine::RuntimePlatform;
    const RuntimePlatform platform = TavroEngine::Application::platform();
    mHalfPixelOffset = (platform == RuntimePlatform::WindowsPlayer || platform == RuntimePlatform::WindowsWebPlayer ||
                        platform == RuntimePlatform::WindowsEditor || platform == RuntimePlatform::XBOX360) &&
                       TavroEngine::SystemInfo::graphicsShaderLevel() < 40;
}

void UIPanel::OnDestroy() {
    if (mTrans != nullptr)
        mTrans->set_changeScopeRoot(false);
}

void UIPanel::OnEnable() {
    mRebuild = true;
    mAlphaFrameID = -1;
    mMatrixFrame = -1;
    UIRect::OnEnable();
    mMatrixFrame = -1;
}

void UIPanel::FindParent() {
    Obj<TavroEngine::Transform> above = cachedTransform()->parent();
    mParentPanel = above != nullptr ? LoomTools::FindInParents<UIPanel>(above) : Obj<UIPanel>();
}

void UIPanel::OnInit() {
    UIRect::OnInit();
    // Event cameras of the 3D kinds find widgets by physics rays, which need a kinematic body on the panel.
    if (GetComponent<TavroEngine::Rigidbody>() == nullptr && mCam != nullptr) {
        Obj<UICamera> uiCam = mCam->GetComponent<UICamera>();
        if (uiCam != nullptr &&
            (uiCam->eventType == UICamera::EventType::World_3D || uiCam->eventType == UICamera::EventType::UI_3D)) {
            Obj<TavroEngine::Rigidbody> rb = cachedGameObject()->AddComponent<TavroEngine::Rigidbody>();
            rb->set_isKinematic(true);
            rb->set_useGravity(false);
        }
    }
    FindParent();
    mRebuild = true;
    mAlphaFrameID = -1;
    mMatrixFrame = -1;
    if (!list.Contains(Obj<UIPanel>(this)))
        list.Add(Obj<UIPanel>(this));
    list.Sort(CompareFunc);
}

void UIPanel::OnStart() {
    mLayer = cachedGameObject()->layer();
    mCam = CameraForLayer(mLayer);
}

void UIPanel::ParentHasChanged() {
    UIRect::ParentHasChanged();
    FindParent();
}

void UIPanel::OnDisable() {
    for (int32_t i = 0; i < drawCalls.size; ++i)
        UIDrawCall::Destroy(drawCalls[i]);
    drawCalls.Clear();
    list.Remove(Obj<UIPanel>(this));
    mAlphaFrameID = -1;
    mMatrixFrame = -1;
    if (list.size == 0) {
        UIDrawCall::ReleaseAll();
        mUpdateFrame = -1;
    }
    UIRect::OnDisable();
}

// ---- the frame

void UIPanel::LateUpdate() {
    const int32_t frame = TavroEngine::Time::frameCount();
    if (mUpdateFrame == frame)
        return;
    mUpdateFrame = frame;

    for (int32_t i = 0; i < list.size; ++i)
        if (Obj<UIPanel> p = list[i]; p != nullptr)
            p->UpdateSelf();

    int32_t rq = 3000;
    for (int32_t i = 0; i < list.size; ++i) {
        Obj<UIPanel> p = list[i];
        if (p == nullptr)
            continue;
        if (p->renderQueue == RenderQueue::Automatic) {
            p->startingRenderQueue = rq;
            p->UpdateDrawCalls();
            rq += p->drawCalls.size;
        } else if (p->renderQueue == RenderQueue::StartAt) {
            p->UpdateDrawCalls();
            if (p->drawCalls.size != 0)
                rq = std::max(rq, p->startingRenderQueue + p->drawCalls.size);
        } else {
            p->UpdateDrawCalls();
            if (p->drawCalls.size != 0)
                rq = std::max(rq, p->startingRenderQueue + 1);
        }
    }
    if (UILayoutAudit::afterFramePass != nullptr)
        UILayoutAudit::afterFramePass();
}

void UIPanel::UpdateSelf() {
    mUpdateTime = RealTime::time();
    UpdateTransformMatrix();
    UpdateLayers();
    UpdateWidgets();

    if (mRebuild) {
        mRebuild = false;
        FillAllDrawCalls();
    } else {
        for (int32_t i = 0; i < drawCalls.size;) {
            Obj<UIDrawCall> dc = drawCalls[i];
            if (dc != nullptr && dc->isDirty && !FillDrawCall(dc)) {
                UIDrawCall::Destroy(dc);
                drawCalls.RemoveAt(i);
                continue;
            }
            ++i;
        }
    }
    if (mUpdateScroll) {
        mUpdateScroll = false;
        if (Obj<UIScrollView> sv = GetComponent<UIScrollView>())
            sv->UpdateScrollbars();
    }
}

void UIPanel::UpdateLayers() {
    const int32_t layer = cachedGameObject()->layer();
    if (mLayer == layer)
        return;
    mLayer = layer;
    mCam = CameraForLayer(mLayer);
    LoomTools::SetChildLayer(cachedTransform(), mLayer);
    for (int32_t i = 0; i < drawCalls.size; ++i)
        if (drawCalls[i] != nullptr)
            drawCalls[i]->gameObject()->set_layer(mLayer);
}

namespace {

// The lines of a widget object, as many as a sprite (the commonest widget) has.
inline void PrefetchWidgetLines(const UIWidget* w) {
    if (w == nullptr)
        return;
    const char* at = reinterpret_cast<const char*>(w);
    for (size_t offset = 0; offset < sizeof(UISprite); offset += 64)
        __builtin_prefetch(at + offset);
}

// The lines the pass reads of a widget that neither moved nor changed: its object's first line, the rect's flags,
// the group the pass reads in every frame and the colour.
inline void PrefetchPassLines(const UIWidget* w) {
    if (w == nullptr)
        return;
    __builtin_prefetch(w);
    __builtin_prefetch(&w->mChanged);
    __builtin_prefetch(&w->panel);
    __builtin_prefetch(&w->mQuietSlots);
    __builtin_prefetch(&w->mColor);
}

// The lines the draw calls' fill reads of a widget: its visibility and alpha, its geometry, depth and draw call.
inline void PrefetchFillLines(const UIWidget* w) {
    if (w == nullptr)
        return;
    __builtin_prefetch(w);
    __builtin_prefetch(&w->finalAlpha);
    __builtin_prefetch(&w->mIsVisibleByPanel);
    __builtin_prefetch(&w->geometry);
    __builtin_prefetch(&w->drawCall);
}

// EnabledInPlace's answer, kept on the widget while the activation change count stands (every write of an enabled
// flag moves it), so the pass reads no component of a widget whose flag cannot have changed. A wrapper without its
// engine address asks every time (and raises as EnabledInPlace does).
inline bool EnabledKept(UIWidget& w) {
    if (w.GetInstanceID() == 0 || w.GetCachedPtr() == nullptr) [[unlikely]]
        return TavroEngine::EnabledInPlace(w);
    const uint32_t count = GetActivationChangeCount();
    if (count != w.mEnabledCount) {
        w.mEnabledAnswer = TavroEngine::EnabledInPlace(w);
        w.mEnabledCount = count;
    }
    return w.mEnabledAnswer;
}

} // namespace

void UIPanel::UpdateWidgets() {
    bool changed = false;
    const bool forced = !cullWhileDragging && mCullTime > mUpdateTime;
    if (mForced != forced) {
        mForced = forced;
        mResized = true;
    }
    const bool clipped = hasCumulativeClipping();
    bool clipsAbove = false;
    for (UIPanel* p = mParentPanel.Get(); p != nullptr && !clipsAbove; p = p->mParentPanel.Get())
        clipsAbove = Clips(p->mClipping);

    const int32_t frame = TavroEngine::Time::frameCount();
    // Each widget's handle is resolved once per pass (every `->` on a handle looks the object up again). A widget's
    // panel handle names this live panel exactly when it holds this panel's instance ID, so the membership test
    // compares IDs instead of looking the handle up (a panel without an ID owns no widget: no handle names it).
    const int32_t self = GetInstanceID();
    // The rare steps out of line, so that the loop's own handle look-ups stay inlined.
    const auto markDrawCall = [this](UIWidget& w) __attribute__((noinline)) {
        if (UIDrawCall* dc = w.drawCall.Get())
            dc->isDirty = true;
        else
            FindDrawCall(Obj<UIWidget>(&w));
    };
    const auto notifyGeometryUpdated = [this]() __attribute__((noinline)) {
        onGeometryUpdated.Invoke();
    };
    // Whether the last widget was refilled or transformed again: the widgets after it likely are too (a rebuild, a
    // scroll), and then the lines their refills read are asked for ahead (below).
    bool refilling = false;
    for (int32_t i = 0, imax = widgets.size; i < imax && i < widgets.size; ++i) {
        // A refill is long enough that the first touches of the next widget's lines do not overlap it: in a run of
        // refills the lines of the widget two ahead are asked for, by its remembered address (nothing is read through
        // it, so a widget gone meanwhile costs a useless prefetch). Its geometry's lines are not: the geometry is
        // found only through a confirmed handle, and that look-up for every widget cost more than the prefetch won.
        // A frame in which nothing changed reads a few lines of each widget only and asks for none.
        if (refilling) {
            if (i + 2 < widgets.size)
                PrefetchWidgetLines(widgets[i + 2].PrefetchAddress());
        } else if (i + 4 < widgets.size) {
            PrefetchPassLines(widgets[i + 4].PrefetchAddress());
        }
        UIWidget* w = widgets[i].GetInline();
        if (w == nullptr || self == 0 || w->panel.GetInstanceID() != self || !EnabledKept(*w))
            continue;

        // The widget's steps inlined (UIWidgetPass.h), the transform's change report too: a widget that neither
        // moved nor changed makes no call of its own.
        const auto take = [](const Obj<TavroEngine::Transform>& handle, int32_t& change) {
            return TavroEngine::TakeChangeInPlace(handle, change);
        };
        const bool placed = w->TransformStepWith(frame, this, take);
        if (placed || mResized) {
            const bool vis = forced || w->CumulativeAlphaStep(frame, this) > 0.001f;
            const bool byPanel = forced || (!clipped && !w->hideIfOffScreen) || IsVisibleInPass(*w, frame, clipsAbove);
            if (vis != w->mIsVisibleByAlpha || byPanel != w->mIsVisibleByPanel) {
                w->mChanged = true;
                w->mIsVisibleByAlpha = vis;
                w->mIsVisibleByPanel = byPanel;
            }
        }

        refilling = w->mChanged || w->mMoved;
        if (w->GeometryStep(frame, this)) {
            changed = true;
            if (!mRebuild)
                markDrawCall(*w);
        }
    }
    if (changed && onGeometryUpdated)
        notifyGeometryUpdated();
    mResized = false;
}

namespace {

// The engine's object equality, with the common case (one handle copied from the other) decided by the IDs alone.
template <class T> bool SameObject(const Obj<T>& a, const Obj<T>& b) {
    return a.GetInstanceID() == b.GetInstanceID() || a == b;
}

} // namespace

void UIPanel::FillAllDrawCalls() {
    // The last fill's draw calls go to this fill's runs in order, as handing them back last first to the pool,
    // which gives out its latest first, would hand them out again: each run that keeps its material gets the draw
    // call it had (its mesh sized for it, its widgets' handles already naming it). They are taken back still active
    // (UIDrawCall::TakeBack): deactivated and activated again, each destroyed its drawn material and made it anew,
    // and moved the activation change count, which every widget's active test then had to ask the engine again
    // about. Those no run takes go back to the pool at the end, last first, as they went before.
    ReturnHandBack(0);
    for (int32_t i = 0; i < drawCalls.size; ++i)
        mHandBack.Add(drawCalls[i]);
    drawCalls.Clear();
    int32_t handBack = 0;

    Obj<TavroEngine::Material> mat;
    Obj<TavroEngine::Texture> tex;
    Obj<TavroEngine::Shader> sdr;
    Obj<UIDrawCall> dc;
    UIDrawCall* current = nullptr;
    // tex and sdr are mat's own: a widget textured by that same material needs no further questions.
    bool runOfMaterial = false;

    if (mSortWidgets)
        SortWidgets();

    // The run's draw call's three lists held in locals while its widgets are written (their sizes and room read once
    // a run, not at every widget): WriteToBuffers read and wrote each list's size and storage through the draw call
    // for every widget. Only lists of one size are held (as they always are); their size goes back before anything
    // else reads them (the run's end, a write the general way).
    struct RunLists {
        UIDrawCall* owner = nullptr;
        TavroEngine::Vector3* verts = nullptr;
        TavroEngine::Vector2* uvs = nullptr;
        TavroEngine::Color32* cols = nullptr;
        int32_t size = 0;
        int32_t room = 0;
    } run;
    const auto putBack = [&run] {
        if (run.owner != nullptr) {
            run.owner->verts.size = run.size;
            run.owner->uvs.size = run.size;
            run.owner->cols.size = run.size;
            run.owner = nullptr;
        }
    };
    // Also when a widget's question throws out of the fill: the lists then keep what was appended.
    struct PutBackOnExit {
        const decltype(putBack)& then;
        ~PutBackOnExit() { then(); }
    } putBackOnExit{putBack};
    const auto hold = [&run](UIDrawCall& d) {
        System::Array<TavroEngine::Vector3>* v = d.verts.buffer.Get();
        System::Array<TavroEngine::Vector2>* u = d.uvs.buffer.Get();
        System::Array<TavroEngine::Color32>* c = d.cols.buffer.Get();
        if (v == nullptr || u == nullptr || c == nullptr || d.uvs.size != d.verts.size || d.cols.size != d.verts.size)
            return false;
        run.owner = &d;
        run.verts = v->Data();
        run.uvs = u->Data();
        run.cols = c->Data();
        run.size = d.verts.size;
        run.room = std::min(v->Length(), std::min(u->Length(), c->Length())) - d.verts.size;
        return true;
    };

    auto finish = [&] {
        putBack();
        if (current != nullptr && current->verts.size != 0) {
            drawCalls.Add(dc);
            current->UpdateGeometry();
        }
        dc = nullptr;
        current = nullptr;
    };

    for (int32_t i = 0; i < widgets.size; ++i) {
        // The lines read of the widget four ahead, asked for by its remembered address (nothing is read through it).
        // Its geometry's are not: found through a confirmed handle, they cost more than they won.
        if (i + 4 < widgets.size)
            PrefetchFillLines(widgets[i + 4].PrefetchAddress());
        UIWidget* w = widgets[i].GetInline();
        if (w == nullptr)
            continue;
        if (!w->isVisible() || !w->hasVertices()) {
            w->drawCall = nullptr;
            continue;
        }
        const bool byMaterial = w->texturedByMaterial();
        if (!(runOfMaterial && byMaterial && w->materialInstanceID() == mat.GetInstanceID())) {
            Obj<TavroEngine::Material> mt = w->material();
            Obj<TavroEngine::Texture> tx = w->mainTexture();
            Obj<TavroEngine::Shader> sd = w->shader();
            if (!SameObject(mat, mt) || !SameObject(tex, tx) || !SameObject(sdr, sd)) {
                finish();
                mat = std::move(mt);
                tex = std::move(tx);
                sdr = std::move(sd);
                runOfMaterial = byMaterial;
            }
        }
        if (mat == nullptr && tex == nullptr && sdr == nullptr)
            continue;
        const int32_t depth = w->depth();
        if (current == nullptr) {
            const Obj<UIPanel> self(this);
            while (handBack < mHandBack.size && !UIDrawCall::TakeBack(mHandBack[handBack], self, mat, tex, sdr))
                ++handBack;
            if (handBack < mHandBack.size)
                dc = mHandBack[handBack++];
            else
                dc = UIDrawCall::Create(self, mat, tex, sdr);
            current = dc.Get();
            current->depthStart = depth;
            current->depthEnd = depth;
            current->panel = Obj<UIPanel>(this);
        } else {
            if (depth < current->depthStart)
                current->depthStart = depth;
            if (depth > current->depthEnd)
                current->depthEnd = depth;
        }
        if (w->drawCall.GetInstanceID() != dc.GetInstanceID())
            w->drawCall = dc; // an ID names one object: the same draw call again needs no new handle
        // UIWidget::WriteToBuffers' own step, on the geometry hasVertices() just found: its common case (no
        // normals, the widget transformed, room in the run's lists) in line through the held lists, every other the
        // general way.
        const bool normals = generateNormals;
        UIGeometry& g = *w->geometry.Get();
        const int32_t count = g.mRtpVerts.size;
        const System::Array<TavroEngine::Vector3>* fromV = g.mRtpVerts.buffer.Get();
        const System::Array<TavroEngine::Vector2>* fromU = g.uvs.buffer.Get();
        const System::Array<TavroEngine::Color32>* fromC = g.cols.buffer.Get();
        if (!normals && count > 0 && fromV != nullptr && fromU != nullptr && fromC != nullptr &&
            fromU->Length() >= count && fromC->Length() >= count &&
            (run.owner == current || (putBack(), hold(*current))) && run.room >= count) {
            UIGeometry::CopyQuads(fromV->Data(), count, run.verts + run.size);
            UIGeometry::CopyQuads(fromU->Data(), count, run.uvs + run.size);
            UIGeometry::CopyQuads(fromC->Data(), count, run.cols + run.size);
            run.size += count;
            run.room -= count;
        } else {
            putBack();
            g.WriteToBuffers(current->verts, current->uvs, current->cols, normals ? &current->norms : nullptr,
                             normals ? &current->tans : nullptr);
        }
    }
    finish();
    ReturnHandBack(handBack);
}

void UIPanel::ReturnHandBack(int32_t taken) {
    for (int32_t i = mHandBack.size; i > taken;)
        UIDrawCall::Destroy(mHandBack[--i]);
    mHandBack.Clear();
}

bool UIPanel::FillDrawCall(const Obj<UIDrawCall>& handle) {
    UIDrawCall* dc = handle.Get();
    if (dc == nullptr)
        return false;
    dc->isDirty = false;
    const int32_t id = handle.GetInstanceID();
    for (int32_t i = 0; i < widgets.size;) {
        UIWidget* w = widgets[i].Get();
        if (w == nullptr) {
            widgets.RemoveAt(i);
            continue;
        }
        if (w->drawCall.GetInstanceID() == id && w->drawCall.Get() == dc) {
            if (w->isVisible() && w->hasVertices()) {
                if (generateNormals)
                    w->WriteToBuffers(dc->verts, dc->uvs, dc->cols, &dc->norms, &dc->tans);
                else
                    w->WriteToBuffers(dc->verts, dc->uvs, dc->cols, nullptr, nullptr);
            } else {
                w->drawCall = nullptr;
            }
        }
        ++i;
    }
    if (dc->verts.size != 0) {
        dc->UpdateGeometry();
        return true;
    }
    return false;
}

Obj<UIDrawCall> UIPanel::FindDrawCall(const Obj<UIWidget>& w) {
    const Obj<TavroEngine::Material> mat = w->material();
    const Obj<TavroEngine::Texture> tex = w->mainTexture();
    const int32_t depth = w->depth();
    for (int32_t i = 0; i < drawCalls.size; ++i) {
        Obj<UIDrawCall> dc = drawCalls[i];
        const int32_t dcStart = i == 0 ? INT_MIN : drawCalls[i - 1]->depthEnd + 1;
        const int32_t dcEnd = i + 1 == drawCalls.size ? INT_MAX : drawCalls[i + 1]->depthStart - 1;
        if (dcStart > depth || dcEnd < depth)
            continue;
        if (dc->baseMaterial() == mat && dc->mainTexture() == tex) {
            if (!w->isVisible())
                return nullptr;
            w->drawCall = dc;
            if (w->hasVertices())
                dc->isDirty = true;
            return dc;
        }
        mRebuild = true;
        return nullptr;
    }
    mRebuild = true;
    return nullptr;
}

void UIPanel::UpdateDrawCalls() {
    Obj<TavroEngine::Transform> trans = cachedTransform();
    const bool isUI = usedForUI();

    if (mClipping != Clipping::None) {
        drawCallClipRange = finalClipRegion();
        drawCallClipRange.z *= 0.5f;
        drawCallClipRange.w *= 0.5f;
    } else {
        drawCallClipRange = Vector4(0, 0, 0, 0);
    }
    // A zero half size would make the clipped shader's parameters infinite.
    if (drawCallClipRange.z == 0)
        drawCallClipRange.z = float(Screen::width()) * 0.5f;
    if (drawCallClipRange.w == 0)
        drawCallClipRange.w = float(Screen::height()) * 0.5f;
    if (mHalfPixelOffset) {
        drawCallClipRange.x -= 0.5f;
        drawCallClipRange.y += 0.5f;
    }

    Vector3 pos;
    if (isUI) {
        pos = trans->localPosition();
        if (Obj<TavroEngine::Transform> parentTrans = trans->parent(); parentTrans != nullptr) {
            const float rx = float(Mathf::RoundToInt(pos.x));
            const float ry = float(Mathf::RoundToInt(pos.y));
            drawCallClipRange.x += pos.x - rx;
            drawCallClipRange.y += pos.y - ry;
            pos = parentTrans->TransformPoint(Vector3(rx, ry, pos.z));
        }
        pos = pos + drawCallOffset();
    } else {
        pos = trans->position();
    }
    const TavroEngine::Quaternion rot = trans->rotation();
    const Vector3 scale = trans->lossyScale();

    for (int32_t i = 0; i < drawCalls.size; ++i) {
        Obj<UIDrawCall> dc = drawCalls[i];
        if (dc == nullptr)
            continue;
        Obj<TavroEngine::Transform> t = dc->cachedTransform();
        t->set_position(pos);
        t->set_rotation(rot);
        t->set_localScale(scale);
        dc->set_renderQueue(renderQueue == RenderQueue::Explicit ? startingRenderQueue : startingRenderQueue + i);
        dc->alwaysOnScreen = alwaysOnScreen && !Clips(mClipping);
        dc->set_sortingOrder(mSortingOrder);
    }
}

void UIPanel::SetDirty() {
    for (int32_t i = 0; i < drawCalls.size; ++i)
        if (drawCalls[i] != nullptr)
            drawCalls[i]->isDirty = true;
    Invalidate(true);
}

void UIPanel::Refresh() {
    mRebuild = true;
    if (list.size > 0 && list[0] != nullptr)
        list[0]->LateUpdate();
}

TAVRO_REGISTER_SCRIPT_TYPE(UIPanel::RenderQueue, "", "UIPanel/RenderQueue", "Tovrin1.dll") {
    klass.EnumValue("Automatic", UIPanel::RenderQueue::Automatic);
    klass.EnumValue("StartAt", UIPanel::RenderQueue::StartAt);
    klass.EnumValue("Explicit", UIPanel::RenderQueue::Explicit);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIPanel, "", "Tovrin1.dll") {
    klass.Field<&UIPanel::showInPanelTool>();
    klass.Field<&UIPanel::generateNormals>();
    klass.Field<&UIPanel::widgetsAreStatic>();
    klass.Field<&UIPanel::cullWhileDragging>();
    klass.Field<&UIPanel::alwaysOnScreen>();
    klass.Field<&UIPanel::anchorOffset>();
    klass.Field<&UIPanel::renderQueue>();
    klass.Field<&UIPanel::startingRenderQueue>();
    klass.Field<&UIPanel::mAlpha>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIPanel::mClipping>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIPanel::mClipRange>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIPanel::mClipSoftness>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIPanel::mDepth>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIPanel::mSortingOrder>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIPanel::mClipOffset>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
}
