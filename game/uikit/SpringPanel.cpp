/*
 * Scrolls a panel by moving its transform and its clip offset in opposite directions until the
 * spring settles. Begin finds or adds the component and arms it, Start looks up the panel, scroll
 * view and transform on the same object, and Update runs one step per frame. The last step
 * disables the component, so another Begin is needed to set it going again.
 */
#include "game/uikit/SpringPanel.h"

#include "engine/script/api/GameObject.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/UIScrollView.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Vector2;
using TavroEngine::Vector3;

Obj<SpringPanel> SpringPanel::current;

namespace {
// Clears `current` however the callback ends.
struct PanelSpringScope {
    explicit PanelSpringScope(SpringPanel* spring) { SpringPanel::current = Obj<SpringPanel>(spring); }
    ~PanelSpringScope() { SpringPanel::current = nullptr; }
};
} // namespace

Obj<SpringPanel> SpringPanel::Begin(const Obj<TavroEngine::GameObject>& go, const Vector3& pos, float strength) {
    Obj<SpringPanel> sp = go->GetComponent<SpringPanel>();
    if (sp == nullptr)
        sp = go->AddComponent<SpringPanel>();
    sp->target = pos;
    sp->strength = strength;
    sp->onFinished = nullptr;
    sp->set_enabled(true);
    return sp;
}

void SpringPanel::Start() {
    mPanel = GetComponent<UIPanel>();
    mDrag = GetComponent<UIScrollView>();
    mTrans = transform();
}

void SpringPanel::Update() {
    AdvanceTowardsPosition();
}

void SpringPanel::AdvanceTowardsPosition() {
    if (mPanel == nullptr || mTrans == nullptr)
        return; // nothing to scroll
    const float dt = RealTime::deltaTime();
    bool trigger = false;
    const Vector3 before = mTrans->localPosition();
    Vector3 after = Vector3::Lerp(before, target, LoomMath::SpringLerp(strength, dt));
    // Compares squared lengths: 0.08 units left gives 0.0064 and snaps to the target, 0.2 left
    // gives 0.04 and goes on.
    if ((after - target).sqrMagnitude() < 0.01f) {
        after = target;
        set_enabled(false);
        trigger = true;
    }
    mTrans->set_localPosition(after);
    // Taken after the snap, so the clip offset shifts by exactly the distance moved, even on the
    // last step.
    const Vector3 offset = after - before;
    Vector2 clip = mPanel->clipOffset();
    clip.x -= offset.x;
    clip.y -= offset.y;
    mPanel->set_clipOffset(clip);
    if (mDrag != nullptr)
        mDrag->UpdateScrollbars(false);
    // The spring is already switched off here, so a callback that enables it again is not undone.
    if (trigger && onFinished) {
        PanelSpringScope scope(this);
        onFinished();
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(SpringPanel, "", "Tovrin1.dll") {
    klass.Fields<&SpringPanel::target, &SpringPanel::strength>();
}
