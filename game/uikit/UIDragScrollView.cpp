/*
 * Passes pointer events on to a scroll view and keeps track of whether that view was found or
 * assigned. mScroll holds the view last accepted and mAutoFind says that it matches the parent
 * search; OnPress compares mScroll with scrollView and so notices an assignment from outside.
 */
#include "game/uikit/UIDragScrollView.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIScrollView.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UIDragScrollView, "", "Tovrin1.dll") {
    klass.Fields<&UIDragScrollView::scrollView, &UIDragScrollView::draggablePanel>();
    klass.Method<&UIDragScrollView::OnPress>();
    klass.Method<&UIDragScrollView::OnDrag>();
    klass.Method<&UIDragScrollView::OnScroll>();
}

void UIDragScrollView::OnEnable() {
    mTrans = transform();
    if (scrollView == nullptr && draggablePanel != nullptr) {
        scrollView = draggablePanel;
        draggablePanel = nullptr;
    }
    // The first enable comes before Start, which does the search itself; later enables search
    // again only for a found view or when none is known.
    if (mStarted && (mAutoFind || mScroll == nullptr))
        FindScrollView();
}

void UIDragScrollView::Start() {
    mStarted = true;
    FindScrollView();
}

void UIDragScrollView::FindScrollView() {
    Obj<UIScrollView> sv = LoomTools::FindInParents<UIScrollView>(mTrans);
    if (scrollView == nullptr) {
        scrollView = sv;
        mAutoFind = true;
    } else if (scrollView == sv) {
        mAutoFind = true;
    }
    mScroll = scrollView;
}

void UIDragScrollView::OnPress(bool pressed) {
    // A differing scrollView was assigned from outside, so it is kept and the search after the
    // release stops.
    if (mAutoFind && mScroll != scrollView) {
        mScroll = scrollView;
        mAutoFind = false;
    }
    if (scrollView != nullptr && enabled() && LoomTools::GetActive(gameObject())) {
        scrollView->Press(pressed);
        if (!pressed && mAutoFind) {
            scrollView = LoomTools::FindInParents<UIScrollView>(mTrans);
            mScroll = scrollView;
        }
    }
}

void UIDragScrollView::OnDrag(TavroEngine::Vector2 delta) {
    (void)delta;
    if (scrollView != nullptr && LoomTools::GetActive(Obj<TavroEngine::Behaviour>(this)))
        scrollView->Drag();
}

void UIDragScrollView::OnScroll(float delta) {
    if (scrollView != nullptr && LoomTools::GetActive(Obj<TavroEngine::Behaviour>(this)))
        scrollView->Scroll(delta);
}
