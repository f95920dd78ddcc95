#pragma once

// The per-widget steps every frame takes, defined inline for the places that run them: the panel's steps
// (UIWidget::UpdateTransform, UpdateGeometry and the final alpha they read) for the widget's own entry points
// (UIWidget.cpp) and the panel's pass (UIPanel::UpdateWidgets), and the widget's OnUpdate for the subclasses whose
// OnUpdate extends it (UISprite.cpp). What a widget that neither moved nor changed does is inlined; the rest (the
// move test, the refill, the parent's alpha through a call, finding a panel) stays out of line. Included by those
// files only.

#include <utility>

#include "engine/core/object/base/InstanceIDTable.h"
#include "engine/core/transform/TransformMarkCount.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIWidget.h"

namespace UIWidgetPassDetail {

// A handle names a live object exactly when it holds that object's instance ID (IDs are never reused while the object
// lives), so the pass's panel, alive (its wrapper keeps its engine address), stands for a handle holding its ID.
inline bool NamesPass(const ObjHandleBase& handle, const UIPanel* pass) {
    return pass != nullptr && pass->GetCachedPtr() != nullptr && handle.GetInstanceID() == pass->GetInstanceID();
}

} // namespace UIWidgetPassDetail

inline UIPanel& UIWidget::PanelOf(UIPanel* pass) {
    return UIWidgetPassDetail::NamesPass(panel, pass) ? *pass : PanelOfHandle();
}

inline bool UIWidget::TransformStep(int32_t frame, UIPanel* pass) {
    return TransformStepWith(frame, pass, [](const Obj<TavroEngine::Transform>& handle, int32_t& change) {
        return TavroEngine::TakeChangeOf(handle, change);
    });
}

// The change report read as nothing from the same transform's slot, with no watched transform marked and no slot
// written since: it would answer nothing again (engine/core/transform/TransformMarkCount.h), so the transform's
// lines, the first touch of them in the frame, are not read.
inline bool UIWidget::TransformQuiet() const {
    return mQuietMarks == GetTransformMarkCount() && mQuietTransformID == mTrans.GetInstanceID() &&
           mQuietSlots == InstanceIDTable::GetSlotWriteCount();
}

// mMadeFromStamp found standing with nothing marked or written since (see mStampQuietMarks).
inline bool UIWidget::StampQuiet() const {
    return mStampQuietMarks == GetTransformMarkCount() && mQuietTransformID == mTrans.GetInstanceID() &&
           mStampQuietSlots == InstanceIDTable::GetSlotWriteCount();
}

// `take` is TakeChangeOf(handle, change) or its inline form (engine/script/api/TransformInPlace.h, for the pass).
template <class TakeChange> inline bool UIWidget::TransformStepWith(int32_t frame, UIPanel* pass, TakeChange take) {
    // A widget already marked as moved (enabled again, resized) is placed anew too, and its corners are recorded
    // then: otherwise a later move back to the corners recorded before would count as no move, and the widget would
    // stay drawn where it was placed (a box moved away while hidden and back while shown kept its text behind).
    UIPanel& owner = PanelOf(pass);
    if (!owner.widgetsAreStatic) {
        // hasChanged, read and cleared, told apart by where the change came from (the panel's transform is a change
        // scope root): read from the transform handle's slot, every widget every frame; where the slot holds no live
        // transform, the cached transform is looked up once (TakeChangeByHandle).
        TavroEngine::Transform* tp = nullptr;
        int32_t change = 0;
        if (TransformQuiet()) {
            // Nothing again.
        } else if (!take(mTrans, change)) {
            change = TakeChangeByHandle(tp);
        } else if (change == 0) {
            // Read from the slot: the counts after the read (the report taken, the transform now watched).
            mQuietMarks = GetTransformMarkCount();
            mQuietTransformID = mTrans.GetInstanceID();
            mQuietSlots = InstanceIDTable::GetSlotWriteCount();
        }
        if (mMoved || change != 0)
            PlaceInPanel(frame, owner, change, tp);
    }
    if (mMoved && onChange)
        NotifyMoved();
    return mMoved || mChanged;
}

inline void UIWidget::FinalAlphaStep(int32_t frameID, UIPanel* pass) {
    if (!mIsVisibleByAlpha || !mIsInFront) {
        finalAlpha = 0;
        mParentAlphaFrame = -1;
        return;
    }
    // The parent's final alpha as the visibility step of this frame's pass has just read it, once.
    if (mParentAlphaFrame == frameID) {
        mParentAlphaFrame = -1;
        finalAlpha = mParentAlpha * mColor.a;
        return;
    }
    // One look-up of the parent's handle (its truth test and `->` would make two), every widget every frame; the
    // found parent read in place (parent() is a call).
    const Obj<UIRect>& parentRect = mParentFound ? std::as_const(mParent) : parent();
    if (UIWidgetPassDetail::NamesPass(parentRect, pass)) {
        // The pass's panel (whose CalculateFinalAlpha is final) answered for this frame already: read in place.
        finalAlpha =
            (pass->mAlphaFrameID == frameID ? pass->finalAlpha : pass->CalculateFinalAlpha(frameID)) * mColor.a;
        return;
    }
    FinalAlphaFromParent(frameID, parentRect);
}

inline float UIWidget::CumulativeAlphaStep(int32_t frameID, UIPanel* pass) {
    // The parent's final alpha is kept for this widget's own final alpha, which the panel's pass asks for next
    // (the same handle look-up and call again otherwise, for every widget a scroll takes through this step). The
    // parent's value is its own for the frame, and anything that could change it (an invalidation) drops the copy.
    // The found parent is read in place (parent() is a call), and the pass's panel answers as in FinalAlphaStep.
    const Obj<UIRect>& parentRect = mParentFound ? std::as_const(mParent) : parent();
    if (!UIWidgetPassDetail::NamesPass(parentRect, pass))
        return CumulativeAlphaFromParent(frameID, parentRect);
    mParentAlpha = pass->mAlphaFrameID == frameID ? pass->finalAlpha : pass->CalculateFinalAlpha(frameID);
    mParentAlphaFrame = frameID;
    return mParentAlpha * mColor.a;
}

inline bool UIWidget::GeometryStep(int32_t frame, UIPanel* pass) {
    // CalculateFinalAlpha (no class below the widget overrides it) with the pass's panel.
    if (mAlphaFrameID != frame) {
        mAlphaFrameID = frame;
        FinalAlphaStep(frame, pass);
    }
    const float fa = finalAlpha;
    if (mIsVisibleByAlpha && mLastAlpha != fa)
        mChanged = true;
    mLastAlpha = fa;
    // Neither changed nor moved: nothing to fill or transform (mMoved is already clear).
    if (!mChanged && !mMoved)
        return false;
    return RefillOrRetransform(frame, pass);
}

// UIWidget::OnUpdate: a widget without a live panel looks for one.
inline void UIWidget::PanelStep() {
    if (panel.GetInline() == nullptr)
        CreatePanel();
}
