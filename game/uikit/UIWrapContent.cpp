/*
 * Lines the children up along the scroll axis and, whenever the panel's clip moves, shifts those
 * that fell too far behind to the other end. Start sorts, wraps once and hooks the panel, after
 * which OnMove leads each clip move into WrapContent. Both sorts refresh the cached references and
 * axis before rebuilding mChildren; wrapping reads only that list, so a child added later takes
 * part after another sort.
 */
#include "game/uikit/UIWrapContent.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Transform;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(UIWrapContent, "", "Tovrin1.dll") {
    klass.Fields<&UIWrapContent::itemSize, &UIWrapContent::cullContent>();
    klass.Method<&UIWrapContent::SortBasedOnScrollMovement>();
    klass.Method<&UIWrapContent::SortAlphabetically>();
    klass.Method<&UIWrapContent::WrapContent>();
}

// The sort comes first because it fills mChildren and the references WrapContent needs. mFirstTime
// is still true during this wrap, so items that stay in place are announced too.
void UIWrapContent::Start() {
    SortBasedOnScrollMovement();
    WrapContent();
    if (mScroll != nullptr) {
        // A plain assignment: any other listener of the panel's clip moves is replaced.
        if (Obj<UIPanel> panel = mScroll->GetComponent<UIPanel>())
            panel->onClipMove = UIPanel::OnClippingMoved(this, &UIWrapContent::OnMove);
        mScroll->restrictWithinPanel = false;
        if (mScroll->dragEffect == UIScrollView::DragEffect::MomentumAndSpring)
            mScroll->dragEffect = UIScrollView::DragEffect::Momentum;
    }
    mFirstTime = false;
}

void UIWrapContent::OnMove(Obj<UIPanel>) {
    WrapContent();
}

// Fails without a panel above, without a scroll view on that panel's own object, or when the
// movement is neither purely horizontal nor vertical. The references are overwritten even then,
// while the sorts return early and leave mChildren as it was.
bool UIWrapContent::CacheScrollView() {
    mTrans = transform();
    mPanel = LoomTools::FindInParents<UIPanel>(gameObject());
    mScroll = mPanel != nullptr ? mPanel->GetComponent<UIScrollView>() : nullptr;
    if (mScroll == nullptr)
        return false;
    if (mScroll->movement == UIScrollView::Movement::Horizontal)
        mHorizontal = true;
    else if (mScroll->movement == UIScrollView::Movement::Vertical)
        mHorizontal = false;
    else
        return false;
    return true;
}

void UIWrapContent::SortBasedOnScrollMovement() {
    if (!CacheScrollView())
        return;
    mChildren.Clear();
    for (int32_t i = 0; i < mTrans->childCount(); ++i)
        mChildren.Add(mTrans->GetChild(i));
    mChildren.Sort(mHorizontal ? &UIGrid::SortHorizontal : &UIGrid::SortVertical);
    ResetChildPositions();
}

void UIWrapContent::SortAlphabetically() {
    if (!CacheScrollView())
        return;
    mChildren.Clear();
    for (int32_t i = 0; i < mTrans->childCount(); ++i)
        mChildren.Add(mTrans->GetChild(i));
    mChildren.Sort(&UIGrid::SortByName);
    ResetChildPositions();
}

// With itemSize 100 a vertical list gets y = 0, -100, -200 and a horizontal one x = 0, 100, 200.
// The other two coordinates are reset to 0.
void UIWrapContent::ResetChildPositions() {
    for (int32_t i = 0; i < mChildren.size; ++i) {
        float step = float(i * itemSize);
        mChildren[i]->set_localPosition(mHorizontal ? Vector3(step, 0, 0) : Vector3(0, -step, 0));
    }
}

void UIWrapContent::WrapContent() {
    if (mChildren.size == 0 || mPanel == nullptr || mTrans == nullptr)
        return;
    float extents = float(itemSize * mChildren.size) * 0.5f;
    Vector3* corners = mPanel->worldCorners();
    for (int32_t i = 0; i < 4; ++i)
        corners[i] = mTrans->InverseTransformPoint(corners[i]);
    Vector3 center = Vector3::Lerp(corners[0], corners[2], 0.5f);
    const float min = (mHorizontal ? corners[0].x : corners[0].y) - float(itemSize);
    const float max = (mHorizontal ? corners[2].x : corners[2].y) + float(itemSize);
    const float centre = mHorizontal ? center.x : center.y;

    for (int32_t i = 0; i < mChildren.size; ++i) {
        Obj<Transform> t = mChildren[i];
        Vector3 pos = t->localPosition();
        // A reference into `pos`, so the shift below changes the vector that is written back.
        float& axis = mHorizontal ? pos.x : pos.y;
        float distance = axis - centre;
        // Five items of 100 give extents 250: with the centre at 0, an item at -260 moves by 500
        // to 240, while one at exactly -250 stays. One call shifts an item by at most one strip.
        if (distance < -extents || distance > extents) {
            axis += distance < -extents ? extents * 2.0f : -extents * 2.0f;
            t->set_localPosition(pos);
            distance = axis - centre;
            UpdateItem(t, i);
        } else if (mFirstTime) {
            UpdateItem(t, i);
        }
        if (cullContent) {
            distance += mHorizontal ? mPanel->clipOffset().x - mTrans->localPosition().x
                                    : mPanel->clipOffset().y - mTrans->localPosition().y;
            if (!UICamera::IsPressed(t->gameObject()))
                LoomTools::SetActive(t->gameObject(), distance > min && distance < max);
        }
    }
}

// Must run after a jump has been written, since the index comes from the item's current position:
// y = -300 with itemSize 100 gives realIndex -3.
void UIWrapContent::UpdateItem(const Obj<Transform>& item, int32_t index) {
    if (onInitializeItem.IsNull())
        return;
    Vector3 pos = item->localPosition();
    float along = mScroll != nullptr && mScroll->movement == UIScrollView::Movement::Vertical ? pos.y : pos.x;
    int32_t realIndex = TavroEngine::Mathf::RoundToInt(along / float(itemSize));
    onInitializeItem(item->gameObject(), index, realIndex);
}
