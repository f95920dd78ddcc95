#pragma once

// An endless list over a fixed set of item objects: the items are lined up `itemSize` apart along the scroll view's
// axis and, each time the panel's clip moves, an item that drifts more than half the strip from the centre jumps
// by the whole strip to the other end and is announced through `onInitializeItem` with its slot and the place it
// now shows (`realIndex`, unbounded: mapping it to data is the caller's business). Items outside the view (plus one
// item) are switched off with `cullContent`, except one under a finger. It takes over the panel's `onClipMove`.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/uikit/BetterList.h"
#include "platform/runtime/Delegate.h"

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine
class UIPanel;
class UIScrollView;

class UIWrapContent : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIWrapContent, TavroEngine::ScriptBehaviour)
public:
    using OnInitializeItem = System::Delegate<void(Obj<TavroEngine::GameObject>, int32_t, int32_t)>;

    int32_t itemSize = 100;
    bool cullContent = true;
    OnInitializeItem onInitializeItem;

    void SortBasedOnScrollMovement();
    void SortAlphabetically();
    void WrapContent();

protected:
    virtual void Start();
    virtual void OnMove(Obj<UIPanel> panel);
    virtual void UpdateItem(const Obj<TavroEngine::Transform>& item, int32_t index);
    bool CacheScrollView();
    void ResetChildPositions();

public:
    Obj<TavroEngine::Transform> mTrans;
    Obj<UIPanel> mPanel;
    Obj<UIScrollView> mScroll;
    bool mHorizontal = false;
    bool mFirstTime = true;
    BetterList<Obj<TavroEngine::Transform>> mChildren;
};
