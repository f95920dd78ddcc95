#include "game/uikit/UIPanel.h"

#include <climits>

#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UIKitLookups.h"
#include "game/uikit/UIRoot.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/ScriptClassBuilder.h"

using namespace TavroEngine;

void UIPanel::set_alpha(float value) {
    if (mAlpha == value)
        return;
    mAlpha = value;
    mAlphaFrameID = -1;
    Invalidate(true);
}

float UIPanel::CalculateFinalAlpha(int32_t frameID) {
    if (mAlphaFrameID != frameID) {
        mAlphaFrameID = frameID;
        Obj<UIRect> pt = parent();
        finalAlpha = pt ? pt->CalculateFinalAlpha(frameID) * mAlpha : mAlpha;
    }
    return finalAlpha;
}

TavroEngine::Vector2 UIPanel::GetViewSize() {
    if (mClipping != UIDrawCall::Clipping::None)
        return Vector2(mClipRange.z, mClipRange.w);
    Vector2 size(float(Screen::width()), float(Screen::height()));
    if (Obj<UIRoot> r = root())
        size = size * r->pixelSizeAdjustment();
    return size;
}

Vector3* UIPanel::localCorners() {
    const Vector4 region = finalClipRegion();
    const float x0 = region.x - 0.5f * region.z;
    const float y0 = region.y - 0.5f * region.w;
    const float x1 = x0 + region.z;
    const float y1 = y0 + region.w;
    mCorners[0] = Vector3(x0, y0, 0);
    mCorners[1] = Vector3(x0, y1, 0);
    mCorners[2] = Vector3(x1, y1, 0);
    mCorners[3] = Vector3(x1, y0, 0);
    return mCorners;
}

Vector3* UIPanel::worldCorners() {
    localCorners();
    Obj<Transform> t = cachedTransform();
    for (Vector3& corner : mCorners)
        corner = t->TransformPoint(corner);
    return mCorners;
}

Vector3* UIPanel::GetSides(const Obj<Transform>& relativeTo) {
    if (mClipping == UIDrawCall::Clipping::None)
        return UIRect::GetSides(relativeTo);
    const Vector4 region = finalClipRegion();
    const float x0 = region.x - 0.5f * region.z;
    const float y0 = region.y - 0.5f * region.w;
    const float x1 = x0 + region.z;
    const float y1 = y0 + region.w;
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;
    Obj<Transform> t = cachedTransform();
    mCorners[0] = t->TransformPoint(x0, cy, 0);
    mCorners[1] = t->TransformPoint(cx, y1, 0);
    mCorners[2] = t->TransformPoint(x1, cy, 0);
    mCorners[3] = t->TransformPoint(cx, y0, 0);
    if (relativeTo)
        for (Vector3& side : mCorners)
            side = relativeTo->InverseTransformPoint(side);
    return mCorners;
}

void UIPanel::OnEnable() {
    list.Add(this);
    list.Sort(CompareFunc);
    UIRect::OnEnable();
}

void UIPanel::OnInit() {
    UIRect::OnInit();
    Obj<Transform> above = cachedTransform()->parent();
    mParentPanel = above ? UIKitLookups::FindInParents<UIPanel>(above) : Obj<UIPanel>();
    UpdateTransformMatrix();
}

void UIPanel::OnDisable() {
    for (int32_t i = 0; i < drawCalls.size; ++i)
        UIDrawCall::Destroy(drawCalls[i]);
    drawCalls.Clear();
    list.Remove(this);
    if (list.size == 0)
        UIDrawCall::ReleaseAll();
    UIRect::OnDisable();
}

void UIPanel::SetRect(float, float, float, float) {}

void UIPanel::set_depth(int32_t value) {
    if (mDepth == value)
        return;
    mDepth = value;
    list.Sort(CompareFunc);
}

int32_t UIPanel::clipCount() {
    int32_t count = 0;
    for (Obj<UIPanel> p = this; p; p = p->mParentPanel)
        if (p->mClipping == UIDrawCall::Clipping::SoftClip)
            ++count;
    return count;
}

void UIPanel::set_clipOffset(const Vector2& value) {
    if (Mathf::Abs(mClipOffset.x - value.x) <= 0.001f && Mathf::Abs(mClipOffset.y - value.y) <= 0.001f)
        return;
    mClipOffset = value;
    InvalidateClipping();
    if (onClipMove)
        onClipMove.Invoke(this);
}

Vector4 UIPanel::finalClipRegion() {
    const Vector2 size = GetViewSize();
    if (mClipping != UIDrawCall::Clipping::None)
        return Vector4(mClipRange.x + mClipOffset.x, mClipRange.y + mClipOffset.y, size.x, size.y);
    return Vector4(0, 0, size.x, size.y);
}

int32_t UIPanel::CompareFunc(const Obj<UIPanel>& a, const Obj<UIPanel>& b) {
    if (a.Get() == b.Get() || !a || !b)
        return 0;
    if (a->mDepth < b->mDepth)
        return -1;
    if (a->mDepth > b->mDepth)
        return 1;
    return a->GetInstanceID() < b->GetInstanceID() ? -1 : 1;
}

Obj<UIPanel> UIPanel::Find(const Obj<Transform>& trans) {
    return Find(trans, false, -1);
}

Obj<UIPanel> UIPanel::Find(const Obj<Transform>& trans, bool, int32_t) {
    // Creating a UI where none exists comes with the kit's tools.
    return UIKitLookups::FindInParents<UIPanel>(trans);
}

void UIPanel::AddWidget(const Obj<UIWidget>& w) {
    mUpdateScroll = true;
    if (widgets.size == 0) {
        widgets.Add(w);
    } else if (mSortWidgets) {
        widgets.Add(w);
        SortWidgets();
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
    if (!widgets.Remove(w) || !w->drawCall)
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

bool UIPanel::IsVisible(const Obj<UIWidget>& w) {
    Vector3 corners[4];
    bool haveCorners = false;
    for (Obj<UIPanel> p = this; p; p = p->mParentPanel) {
        const UIDrawCall::Clipping clip = p->mClipping;
        if ((clip == UIDrawCall::Clipping::None || clip == UIDrawCall::Clipping::ConstrainButDontClip) &&
            !w->hideIfOffScreen)
            continue;
        if (!haveCorners) {
            Vector3* wc = w->worldCorners();
            for (int i = 0; i < 4; ++i)
                corners[i] = wc[i];
            haveCorners = true;
        }
        if (!p->IsVisible(corners[0], corners[1], corners[2], corners[3]))
            return false;
    }
    return true;
}

bool UIPanel::IsVisible(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    UpdateTransformMatrix();
    const Vector3 pa = worldToLocal.MultiplyPoint3x4(a);
    const Vector3 pb = worldToLocal.MultiplyPoint3x4(b);
    const Vector3 pc = worldToLocal.MultiplyPoint3x4(c);
    const Vector3 pd = worldToLocal.MultiplyPoint3x4(d);
    const Vector3 lo = Vector3::Min(Vector3::Min(pa, pb), Vector3::Min(pc, pd));
    const Vector3 hi = Vector3::Max(Vector3::Max(pa, pb), Vector3::Max(pc, pd));
    return !(hi.x < mMin.x || hi.y < mMin.y || lo.x > mMax.x || lo.y > mMax.y);
}

void UIPanel::FindDrawCall(const Obj<UIWidget>& w) {
    const Obj<Material> mat = w->material();
    const Obj<Texture> tex = w->mainTexture();
    const int32_t depth = w->depth();
    for (int32_t i = 0; i < drawCalls.size; ++i) {
        Obj<UIDrawCall> dc = drawCalls[i];
        const int32_t start = i == 0 ? INT_MIN : drawCalls[i - 1]->depthEnd + 1;
        const int32_t end = i + 1 == drawCalls.size ? INT_MAX : drawCalls[i + 1]->depthStart - 1;
        if (start > depth || end < depth)
            continue;
        if (dc->baseMaterial() == mat && dc->mainTexture() == tex) {
            if (w->isVisible()) {
                w->drawCall = dc;
                if (w->hasVertices())
                    dc->isDirty = true;
                return;
            }
        } else {
            mRebuild = true;
            return;
        }
    }
    mRebuild = true;
}

void UIPanel::InvalidateClipping() {
    mResized = true;
    mMatrixFrame = -1;
}

void UIPanel::UpdateTransformMatrix() {
    worldToLocal = cachedTransform()->worldToLocalMatrix();
    const Vector4 region = finalClipRegion();
    mMin = Vector2(region.x - 0.5f * region.z, region.y - 0.5f * region.w);
    mMax = Vector2(region.x + 0.5f * region.z, region.y + 0.5f * region.w);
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
    klass.Field<&UIPanel::softBorderPadding>();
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
