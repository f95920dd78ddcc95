#pragma once

// Moves a panel's object to `target` (local position) with the kit's frame-rate independent spring, always on the
// unscaled clock, and shifts the panel's clip offset by the opposite amount so the visible area stays where it is on
// screen while the content scrolls, keeping a scroll view's bars on the same object in step. It lands exactly on the
// target once within 0.1 units, switches itself off and runs `onFinished` once, with `current` naming it meanwhile.
// Without a panel on its object nothing moves. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/UIPanel.h"
#include "platform/runtime/Delegate.h"

class UIScrollView;

class SpringPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(SpringPanel, TavroEngine::ScriptBehaviour)
public:
    using OnFinished = System::Action<>;

    // The spring whose finished callback is running, else null.
    static Obj<SpringPanel> current;

    // The object's spring (added when missing) aimed at `pos` with `strength`; `onFinished` is cleared, so callers
    // set it afterwards.
    static Obj<SpringPanel> Begin(const Obj<TavroEngine::GameObject>& go, const TavroEngine::Vector3& pos,
                                  float strength);

    TavroEngine::Vector3 target;
    float strength = 10;
    OnFinished onFinished;
    Obj<UIPanel> mPanel;
    Obj<TavroEngine::Transform> mTrans;
    Obj<UIScrollView> mDrag;

protected:
    virtual void AdvanceTowardsPosition();

private:
    void Start();
    void Update();
};
