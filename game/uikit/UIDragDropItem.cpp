/*
 * Carries an item from press to drop. OnDragStart decides whether the drag may lift it and whether
 * the item or a clone travels; OnDragDropStart, OnDragDropMove and OnDragDropRelease then do the
 * work and can be overridden. mTouchID ties the carry to one pointer, and kNoTouch means the item
 * is not being carried. Layouts are looked up from mParent, once for the place left and once for
 * the place entered.
 */
#include "game/uikit/UIDragDropItem.h"

#include <cmath>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/SpringPosition.h"
#include "game/uikit/TweenPosition.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIDragDropContainer.h"
#include "game/uikit/UIDragDropRoot.h"
#include "game/uikit/UIDragScrollView.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UIRoot.h"
#include "game/uikit/UITable.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_TYPE(UIDragDropItem::Restriction, "", "UIDragDropItem/Restriction", "Tovrin1.dll") {
    klass.EnumValue("None", UIDragDropItem::Restriction::None);
    klass.EnumValue("Horizontal", UIDragDropItem::Restriction::Horizontal);
    klass.EnumValue("Vertical", UIDragDropItem::Restriction::Vertical);
    klass.EnumValue("PressAndHold", UIDragDropItem::Restriction::PressAndHold);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIDragDropItem, "", "Tovrin1.dll") {
    klass.Fields<&UIDragDropItem::restriction, &UIDragDropItem::cloneOnDrag, &UIDragDropItem::pressAndHoldDelay>();
    klass.Method<&UIDragDropItem::OnPress>();
    klass.Method<&UIDragDropItem::OnDragStart>();
    klass.Method<&UIDragDropItem::OnDrag>();
    klass.Method<&UIDragDropItem::OnDragEnd>();
}

void UIDragDropItem::Start() {
    mTrans = transform();
    mCollider = GetComponent<TavroEngine::Collider>();
    mButton = GetComponent<UIButton>();
    mDragScrollView = GetComponent<UIDragScrollView>();
}

void UIDragDropItem::OnPress(bool isPressed) {
    if (isPressed)
        mPressTime = RealTime::time();
}

// An item that already has a touch ignores a second pointer.
void UIDragDropItem::OnDragStart() {
    if (!enabled() || mTouchID != kNoTouch)
        return;
    if (restriction != Restriction::None) {
        TavroEngine::Vector2 delta =
            UICamera::currentTouch != nullptr ? UICamera::currentTouch->totalDelta : TavroEngine::Vector2(0, 0);
        // A total of (30, 12) passes Horizontal and fails Vertical; an exact diagonal passes both.
        // For PressAndHold, a press at 10.0 with a delay of 1 refuses a drag that starts at 10.6.
        if (restriction == Restriction::Horizontal && std::fabs(delta.x) < std::fabs(delta.y))
            return;
        if (restriction == Restriction::Vertical && std::fabs(delta.x) > std::fabs(delta.y))
            return;
        if (restriction == Restriction::PressAndHold && mPressTime + pressAndHoldDelay > RealTime::time())
            return;
    }
    if (!cloneOnDrag) {
        OnDragDropStart();
        return;
    }
    Obj<Transform> trans = transform();
    // A copy is made beside the item: an item without a parent has nowhere to leave it.
    if (trans->parent() == nullptr)
        return;
    Obj<GameObject> clone = LoomTools::AddChild(trans->parent()->gameObject(), gameObject());
    Obj<Transform> t = clone->transform();
    t->set_localPosition(trans->localPosition());
    t->set_localRotation(trans->localRotation());
    t->set_localScale(trans->localScale());
    if (Obj<UIButtonColor> bc = clone->GetComponent<UIButtonColor>())
        if (Obj<UIButtonColor> own = GetComponent<UIButtonColor>())
            bc->set_defaultColor(own->defaultColor());
    // Later drag messages go to the touch's dragged object, so it must now be the clone; this item
    // keeps kNoTouch and stays where it is.
    if (UICamera::currentTouch != nullptr)
        UICamera::currentTouch->dragged = clone;
    if (Obj<UIDragDropItem> item = clone->GetComponent<UIDragDropItem>()) {
        // Called by hand so that the clone's references point to its own components before the
        // lift uses them.
        item->Start();
        item->OnDragDropStart();
    }
}

// Messages from any pointer but the one that lifted the item are ignored.
void UIDragDropItem::OnDrag(TavroEngine::Vector2 delta) {
    if (!enabled() || mTouchID != UICamera::currentTouchID)
        return;
    // Without a root above the item a pixel is a unit.
    float adjustment = mRoot != nullptr ? mRoot->pixelSizeAdjustment() : 1.0f;
    // Turns pixels into UI units: with an adjustment of 1.5, a delta of (10, -4) moves the item by
    // (15, -6).
    OnDragDropMove(Vector3(delta.x, delta.y, 0) * adjustment);
}

void UIDragDropItem::OnDragEnd() {
    if (!enabled() || mTouchID != UICamera::currentTouchID)
        return;
    OnDragDropRelease(UICamera::hoveredObject);
}

// The button takes precedence, and the collider is switched directly only without one. While this
// is off the pointer can find the surface beneath the carried item.
void UIDragDropItem::SetTouchable(bool on) {
    if (mButton != nullptr)
        mButton->set_isEnabled(on);
    else if (mCollider != nullptr)
        mCollider->set_enabled(on);
}

// Reads mParent, so that must be set first. Each result replaces the old one, even with null.
void UIDragDropItem::FindLayouts() {
    mRoot = LoomTools::FindInParents<UIRoot>(mParent);
    mGrid = LoomTools::FindInParents<UIGrid>(mParent);
    mTable = LoomTools::FindInParents<UITable>(mParent);
}

void UIDragDropItem::Reposition() {
    if (mTable != nullptr)
        mTable->set_repositionNow(true);
    if (mGrid != nullptr)
        mGrid->set_repositionNow(true);
}

void UIDragDropItem::OnDragDropStart() {
    if (mTrans == nullptr)
        Start();
    if (mDragScrollView != nullptr)
        mDragScrollView->set_enabled(false);
    SetTouchable(false);
    mTouchID = UICamera::currentTouchID;
    // The old parent and its layouts must be recorded before the item moves under the drag root: a
    // release without a container returns it there, and Reposition below has to reach the layouts
    // it left.
    mParent = mTrans->parent();
    FindLayouts();
    if (UIDragDropRoot::root != nullptr)
        mTrans->set_parent(UIDragDropRoot::root);
    Vector3 pos = mTrans->localPosition();
    pos.z = 0;
    mTrans->set_localPosition(pos);
    // A running tween or spring would keep moving the item away from the finger.
    if (Obj<TweenPosition> tp = GetComponent<TweenPosition>())
        tp->set_enabled(false);
    if (Obj<SpringPosition> sp = GetComponent<SpringPosition>())
        sp->set_enabled(false);
    LoomTools::MarkParentAsChanged(gameObject());
    Reposition();
}

void UIDragDropItem::OnDragDropMove(Vector3 delta) {
    mTrans->set_localPosition(mTrans->localPosition() + delta);
}

void UIDragDropItem::OnDragDropRelease(Obj<GameObject> surface) {
    // Only the clone is carried in this mode, so it is destroyed wherever it was dropped.
    if (cloneOnDrag) {
        LoomTools::Destroy(gameObject());
        return;
    }
    // Frees the item to be lifted again.
    mTouchID = kNoTouch;
    SetTouchable(true);
    Obj<UIDragDropContainer> container =
        surface != nullptr ? LoomTools::FindInParents<UIDragDropContainer>(surface) : nullptr;
    if (container != nullptr) {
        mTrans->set_parent(container->reparentTarget != nullptr ? container->reparentTarget : container->transform());
        Vector3 pos = mTrans->localPosition();
        pos.z = 0;
        mTrans->set_localPosition(pos);
    } else {
        // Only the parent is restored here; the position is left to the layouts above it.
        mTrans->set_parent(mParent);
    }
    // From here on mParent is the new home, so the layouts found and repositioned are those of the
    // drop place. The ones left behind were asked at the lift.
    mParent = mTrans->parent();
    FindLayouts();
    if (mDragScrollView != nullptr)
        mDragScrollView->set_enabled(true);
    LoomTools::MarkParentAsChanged(gameObject());
    Reposition();
}
