#pragma once

// A clipped panel turned into a list the player drags. It sits on the panel's object; its content is every widget
// below it. Scrolling moves the scroll view's own transform and the panel's clip offset by the opposite amount, so
// the clipped window stays put while the content slides under it. After a release the content coasts on its momentum
// (`LateUpdate`, on the kit's real time) and, past an edge, springs back (`SpringPanel`, strength 13); the bars follow
// the content and the content follows the bars.
//
// The scroll view hears no touches itself: the items carry a `UIDragScrollView`, which forwards "OnPress", "OnDrag"
// and "OnScroll" to `Press`, `Drag` and `Scroll`. The panel calls `UpdatePosition` when its clip region changes and
// `UpdateScrollbars` when widgets were added. Content bounds are cached until `InvalidateBounds`, `Press`,
// `ResetPosition`, `UpdatePosition` or `UpdateScrollbars(true)`. Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/Plane.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/BetterList.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/Delegate.h"

namespace TavroEngine {
class Transform;
}
class UIPanel;
class UIProgressBar;

class UIScrollView : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIScrollView, TavroEngine::ScriptBehaviour)
public:
    enum class Movement : int32_t { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };
    enum class DragEffect : int32_t { None = 0, Momentum = 1, MomentumAndSpring = 2 };
    enum class ShowCondition : int32_t { Always = 0, OnlyIfNeeded = 1, WhenDragging = 2 };
    using OnDragNotification = System::Delegate<void()>;

    // Every enabled scroll view, in the order they were enabled.
    static BetterList<Obj<UIScrollView>> list;

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    bool smoothDragStart = true;
    bool iOSDragEmulation = true;
    float scrollWheelFactor = 0.25f;
    float momentumAmount = 35;
    Obj<UIProgressBar> horizontalScrollBar;
    Obj<UIProgressBar> verticalScrollBar;
    ShowCondition showScrollBars = ShowCondition::OnlyIfNeeded;
    TavroEngine::Vector2 customMovement = TavroEngine::Vector2(1, 0);
    UIWidget::Pivot contentPivot = UIWidget::Pivot::TopLeft;
    OnDragNotification onDragStarted;
    OnDragNotification onDragFinished;
    // Older stored forms, converted in Awake.
    TavroEngine::Vector3 scale = TavroEngine::Vector3(1, 0, 0);
    TavroEngine::Vector2 relativePositionOnReset = TavroEngine::Vector2(0, 0);

    Obj<UIPanel> panel() const { return mPanel; }
    bool isDragging() const { return mPressed && mDragStarted; }
    virtual TavroEngine::Bounds bounds();
    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    virtual bool shouldMoveHorizontally();
    virtual bool shouldMoveVertically();
    TavroEngine::Vector3 currentMomentum() const { return mMomentum; }
    void set_currentMomentum(const TavroEngine::Vector3& value) {
        mMomentum = value;
        mShouldMove = true;
    }

    bool RestrictWithinBounds(bool instant) { return RestrictWithinBounds(instant, true, true); }
    bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
    void DisableSpring();
    void UpdateScrollbars() { UpdateScrollbars(true); }
    virtual void UpdateScrollbars(bool recalculateBounds);
    virtual void SetDragAmount(float x, float y, bool updateScrollbars);
    void InvalidateBounds() { mCalculatedBounds = false; }
    void ResetPosition();
    void UpdatePosition();
    void OnScrollBar();
    virtual void MoveRelative(const TavroEngine::Vector3& relative);
    void MoveAbsolute(const TavroEngine::Vector3& absolute);
    void Press(bool pressed);
    void Drag();
    void Scroll(float delta);

    void Awake();
    void OnEnable();
    void OnDisable();
    virtual void Start();
    void LateUpdate();

protected:
    virtual bool shouldMove();
    void UpdateScrollbars(const Obj<UIProgressBar>& slider, float contentMin, float contentMax, float contentSize,
                          float viewSize, bool inverted);

public:
    Obj<TavroEngine::Transform> mTrans;
    Obj<UIPanel> mPanel;
    TavroEngine::Plane mPlane;
    TavroEngine::Vector3 mLastPos;
    bool mPressed = false;
    TavroEngine::Vector3 mMomentum;
    float mScroll = 0;
    TavroEngine::Bounds mBounds;
    bool mCalculatedBounds = false;
    bool mShouldMove = false;
    bool mIgnoreCallbacks = false;
    int32_t mDragID = -10;
    TavroEngine::Vector2 mDragStartOffset;
    bool mDragStarted = false;
};

TAVRO_DECLARE_SCRIPT_TYPE(UIScrollView::Movement)
TAVRO_DECLARE_SCRIPT_TYPE(UIScrollView::DragEffect)
TAVRO_DECLARE_SCRIPT_TYPE(UIScrollView::ShowCondition)
