#pragma once

// Pins a character's hands to target objects during the animator's IK pass: an active hand gets position weight 1
// and, when it has a target, the target's world position (its rotation is not set); an inactive hand gets both
// weights 0. Without an animator on the object the pass does nothing. The hand rule works on IKGoals, which the
// pass fills from the animator; tests give a recording one. Main thread only.

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Transform.h"

class IKCtrl : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(IKCtrl, TavroEngine::ScriptBehaviour)
public:
    class IKGoals {
    public:
        virtual ~IKGoals() = default;
        virtual void SetIKPositionWeight(TavroEngine::AvatarIKGoal goal, float value) = 0;
        virtual void SetIKRotationWeight(TavroEngine::AvatarIKGoal goal, float value) = 0;
        virtual void SetIKPosition(TavroEngine::AvatarIKGoal goal, TavroEngine::Vector3 position) = 0;
    };

    Obj<TavroEngine::Animator> animator;
    bool ikActive_Left_hand = false;
    bool ikActive_Right_hand = false;
    Obj<TavroEngine::Transform> leftHandObj;
    Obj<TavroEngine::Transform> rightHandObj;

    void OnAnimatorIK(int32_t layerIndex);
    // The hand rule: left hand, then right hand.
    void ApplyHands(IKGoals& goals) const;

private:
    void Start();
};
