#pragma once

// Sits on the items of a scroll view and forwards the event camera's "OnPress", "OnDrag" and "OnScroll" to it, so
// dragging any item scrolls the list. The scroll view is the one set, or the nearest among the parents (looked up
// again after each release while it was found that way, since an item may have moved to another list).
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"

namespace TavroEngine {
class Transform;
}
class UIScrollView;

class UIDragScrollView : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIDragScrollView, TavroEngine::ScriptBehaviour)
public:
    Obj<UIScrollView> scrollView;
    // Older stored name of `scrollView`, moved over on enable.
    Obj<UIScrollView> draggablePanel;

    void OnEnable();
    void Start();
    void OnPress(bool pressed);
    void OnDrag(TavroEngine::Vector2 delta);
    void OnScroll(float delta);

    Obj<TavroEngine::Transform> mTrans;
    Obj<UIScrollView> mScroll;
    bool mAutoFind = false;
    bool mStarted = false;

private:
    void FindScrollView();
};
