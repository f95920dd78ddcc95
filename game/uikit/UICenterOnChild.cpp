/*
 * Picks the child of this object closest to the middle of the scroll view's panel and starts a
 * spring that brings it there. Enabling, a finished drag or a direct call leads to Recenter, which
 * finds the scroll view on first use, chooses a child and hands it to the protected CenterOn. That
 * one stores the chosen object, starts the spring and tells onCenter. The public CenterOn skips
 * the choice and relies on the scroll view an earlier Recenter has stored.
 */
#include "game/uikit/UICenterOnChild.h"

#include <cmath>

#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIProgressBar.h"
#include "game/uikit/UIScrollView.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Transform;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(UICenterOnChild, "", "Tovrin1.dll") {
    klass.Fields<&UICenterOnChild::springStrength, &UICenterOnChild::nextPageThreshold>();
    klass.Method<&UICenterOnChild::Recenter>();
}

// The paging test compares against both the threshold and its negative, so the sign is dropped
// here: -40 becomes 40.
void UICenterOnChild::OnValidate() {
    nextPageThreshold = std::fabs(nextPageThreshold);
}

// The delegates stay attached while this component is disabled, so the enabled state is checked on
// each call.
void UICenterOnChild::OnDragFinished() {
    if (enabled())
        Recenter();
}

void UICenterOnChild::Recenter() {
    Obj<Transform> trans = transform();
    // With no children the scroll view is not looked up either, so the drag listeners are attached
    // by the first call that finds a child.
    if (trans->childCount() == 0)
        return;

    if (mScrollView == nullptr) {
        mScrollView = LoomTools::FindInParents<UIScrollView>(gameObject());
        if (mScrollView == nullptr) {
            TavroEngine::Debug::LogWarning(System::String::FromUTF8(GetScriptClass().fullName + " requires " +
                                                                    UIScrollView::StaticClass().fullName +
                                                                    " on a parent object in order to work"),
                                           Obj<TavroEngine::Object>(this));
            // Turning the component off keeps it idle; enabling it again runs Recenter and repeats
            // the search.
            set_enabled(false);
            return;
        }
        // Plain assignments: whatever listened before is replaced.
        mScrollView->onDragFinished = UIScrollView::OnDragNotification(this, &UICenterOnChild::OnDragFinished);
        if (mScrollView->horizontalScrollBar != nullptr)
            mScrollView->horizontalScrollBar->onDragFinished =
                UIProgressBar::OnDragFinished(this, &UICenterOnChild::OnDragFinished);
        if (mScrollView->verticalScrollBar != nullptr)
            mScrollView->verticalScrollBar->onDragFinished =
                UIProgressBar::OnDragFinished(this, &UICenterOnChild::OnDragFinished);
    }
    Obj<UIPanel> panel = mScrollView->panel();
    if (panel == nullptr)
        return;

    Vector3* corners = panel->worldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre of the panel.
    Vector3 center = (corners[0] + corners[2]) * 0.5f;
    // After a throw the pick lies against the content's motion, on the item the throw carries to the centre.
    Vector3 pickingPoint = center - mScrollView->currentMomentum() * (mScrollView->momentumAmount * 0.1f);
    // The throw has already been counted in pickingPoint; left running, it would pull against the
    // spring.
    mScrollView->set_currentMomentum(Vector3(0, 0, 0));

    float minDist = 3.40282347E+38f;
    Obj<Transform> closest;
    int32_t index = 0;
    int32_t count = trans->childCount();
    for (int32_t i = 0; i < count; ++i) {
        Obj<Transform> t = trans->GetChild(i);
        if (!t->gameObject()->activeInHierarchy())
            continue;
        // Squared distances order the children just as real ones do. The strict comparison keeps
        // the earlier child on a tie, and inactive children are skipped but still count in index.
        float sqr = Vector3::SqrMagnitude(t->position() - pickingPoint);
        if (sqr < minDist) {
            minDist = sqr;
            closest = t;
            index = i;
        }
    }

    // Paging applies only when the nearest child is the one already centred. With a threshold of
    // 50 and child 2 centred, a horizontal total of 80 picks child 1 and -80 picks child 3; at the
    // first or last child the choice stays.
    if (nextPageThreshold > 0 && UICamera::currentTouch != nullptr && mCenteredObject != nullptr &&
        closest != nullptr && mCenteredObject == closest->gameObject()) {
        TavroEngine::Vector2 total = UICamera::currentTouch->totalDelta;
        float delta = 0;
        switch (mScrollView->movement) {
        case UIScrollView::Movement::Horizontal:
            delta = total.x;
            break;
        case UIScrollView::Movement::Vertical:
            delta = total.y;
            break;
        default:
            delta = total.magnitude();
            break;
        }
        if (delta > nextPageThreshold && index > 0)
            closest = trans->GetChild(index - 1);
        else if (delta < -nextPageThreshold && index < count - 1)
            closest = trans->GetChild(index + 1);
    }
    // When every child is inactive, closest is null: the centred object is cleared and onCenter
    // still runs, with null.
    CenterOn(closest, center);
}

void UICenterOnChild::CenterOn(const Obj<Transform>& target, const Vector3& panelCenter) {
    Obj<UIPanel> panel = mScrollView != nullptr ? mScrollView->panel() : nullptr;
    if (target != nullptr && panel != nullptr) {
        mCenteredObject = target->gameObject();
        Obj<Transform> panelTrans = panel->cachedTransform();
        Vector3 cp = panelTrans->InverseTransformPoint(target->position());
        Vector3 cc = panelTrans->InverseTransformPoint(panelCenter);
        // Both points are in panel space, so the panel moves by the opposite of their difference.
        // An item at x 300 with the centre at 100 gives 200, and a panel at -100 springs to -300.
        // Axes the view cannot scroll keep their place.
        Vector3 offset = cp - cc;
        if (!mScrollView->canMoveHorizontally())
            offset.x = 0;
        if (!mScrollView->canMoveVertically())
            offset.y = 0;
        offset.z = 0;
        Obj<SpringPanel> spring =
            SpringPanel::Begin(panel->cachedGameObject(), panelTrans->localPosition() - offset, springStrength);
        spring->onFinished = onFinished;
    } else {
        mCenteredObject = nullptr;
    }
    // Runs as soon as the spring has started, not on arrival; onFinished is the callback handed to
    // the spring.
    if (!onCenter.IsNull())
        onCenter(mCenteredObject);
}

void UICenterOnChild::CenterOn(const Obj<Transform>& target) {
    if (mScrollView == nullptr)
        return;
    Obj<UIPanel> panel = mScrollView->panel();
    if (panel == nullptr)
        return;
    Vector3* corners = panel->worldCorners();
    CenterOn(target, (corners[0] + corners[2]) * 0.5f);
}
