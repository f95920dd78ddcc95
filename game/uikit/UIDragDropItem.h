#pragma once

// An item that can be picked up and carried to another place: a drag that passes `restriction` lifts it (or, with
// `cloneOnDrag`, a copy of it) out of its parent (under `UIDragDropRoot::root` when one is enabled), the finger
// moves it, and the release puts it under the `UIDragDropContainer` at or above the object under the finger, or back
// under its old parent. The grids and tables above the old and the new parent lay themselves out again. While carried
// the item takes no touches (its button or collider is off) and its scroll forwarder is off. Main thread only.

#include <cstdint>
#include <limits>

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"

namespace TavroEngine {
class Collider;
class GameObject;
class Transform;
} // namespace TavroEngine
class UIButton;
class UIDragScrollView;
class UIGrid;
class UIRoot;
class UITable;

class UIDragDropItem : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIDragDropItem, TavroEngine::ScriptBehaviour)
public:
    enum class Restriction : int32_t { None = 0, Horizontal = 1, Vertical = 2, PressAndHold = 3 };
    static constexpr int32_t kNoTouch = std::numeric_limits<int32_t>::min();

    Restriction restriction = Restriction::None;
    bool cloneOnDrag = false;
    float pressAndHoldDelay = 1;

    void OnPress(bool isPressed);
    void OnDragStart();
    void OnDrag(TavroEngine::Vector2 delta);
    void OnDragEnd();

protected:
    virtual void Start();
    virtual void OnDragDropStart();
    virtual void OnDragDropMove(TavroEngine::Vector3 delta);
    virtual void OnDragDropRelease(Obj<TavroEngine::GameObject> surface);
    void SetTouchable(bool on);
    void FindLayouts();
    void Reposition();

public:
    Obj<TavroEngine::Transform> mTrans;
    Obj<TavroEngine::Transform> mParent;
    Obj<TavroEngine::Collider> mCollider;
    Obj<UIButton> mButton;
    Obj<UIRoot> mRoot;
    Obj<UIGrid> mGrid;
    Obj<UITable> mTable;
    int32_t mTouchID = kNoTouch;
    float mPressTime = 0;
    Obj<UIDragScrollView> mDragScrollView;
};

TAVRO_DECLARE_SCRIPT_TYPE(UIDragDropItem::Restriction)
