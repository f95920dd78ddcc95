#pragma once

// Moves its object to `target` (world position with `worldSpace`, else local) with the kit's spring, on the engine's
// scaled time or, with `ignoreTimeScale`, the kit's unscaled clock. It stops exactly on the target once within a
// thousandth (world) or a hundred-thousandth (local) of the squared distance it started from, switches itself off
// and notifies: `onFinished`, then the message `callWhenFinished` to `eventReceiver`, with `current` naming it
// meanwhile. `Begin` on a moving spring only retargets it and keeps its threshold. With `updateScrollView` the scroll
// view above the object recomputes its bounds and bars at every step. Main thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Delegate.h"

class UIScrollView;

class SpringPosition : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(SpringPosition, TavroEngine::ScriptBehaviour)
public:
    using OnFinished = System::Action<>;

    static Obj<SpringPosition> current;

    // The object's spring (added when missing) aimed at `pos`; `onFinished` is cleared; a switched-off spring
    // starts with a fresh threshold.
    static Obj<SpringPosition> Begin(const Obj<TavroEngine::GameObject>& go, const TavroEngine::Vector3& pos,
                                     float strength);

    TavroEngine::Vector3 target;
    float strength = 10;
    bool worldSpace = false;
    bool ignoreTimeScale = false;
    bool updateScrollView = false;
    OnFinished onFinished;
    Obj<TavroEngine::GameObject> eventReceiver;
    System::String callWhenFinished;
    Obj<TavroEngine::Transform> mTrans;
    float mThreshold = 0;
    Obj<UIScrollView> mSv;

private:
    void Start();
    void Update();
    void NotifyListeners();
};
