#pragma once

// Pins a character's hands to target objects during the animator's IK pass: an active hand gets position weight 1
// and, when it has a target, the target's world position (its rotation is not set); an inactive hand gets both
// weights 0. Without an animator on the object the pass does nothing. The goals go to the animator through
// IKGoalSink, which tests (and, until the animator runs its IK pass, anything that wants to watch the goals)
// replace. Main thread only.

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <functional>

class IKCtrl : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(IKCtrl, TavroEngine::ScriptBehaviour)
public:
    struct IKGoalSink {
        std::function<void(TavroEngine::Animator&, TavroEngine::AvatarIKGoal, float)> positionWeight;
        std::function<void(TavroEngine::Animator&, TavroEngine::AvatarIKGoal, float)> rotationWeight;
        std::function<void(TavroEngine::Animator&, TavroEngine::AvatarIKGoal, TavroEngine::Vector3)> position;
    };
    // Empty members restore the animator's own calls.
    static void SetGoalSink(IKGoalSink sink);

    Obj<TavroEngine::Animator> animator;
    bool ikActive_Left_hand = false;
    bool ikActive_Right_hand = false;
    Obj<TavroEngine::Transform> leftHandObj;
    Obj<TavroEngine::Transform> rightHandObj;

    void OnAnimatorIK(int32_t layerIndex);

private:
    void Start();
    void hand(TavroEngine::AvatarIKGoal goal, bool active, const Obj<TavroEngine::Transform>& target);
};
