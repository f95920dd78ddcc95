/*
 * Each IK callback wraps the animator found in Start in a short-lived adapter and applies the hand
 * rule through it, left hand before right. The rule sees only the IKGoals interface, so it runs
 * the same on a sink that has no animator behind it.
 */
#include "game/sys/IKCtrl.h"

#include "engine/script/api/GameObject.h"

namespace {
using TavroEngine::AvatarIKGoal;

class AnimatorGoals final : public IKCtrl::IKGoals {
public:
    explicit AnimatorGoals(TavroEngine::Animator& animator) : m_Animator(animator) {}
    void SetIKPositionWeight(AvatarIKGoal goal, float value) override { m_Animator.SetIKPositionWeight(goal, value); }
    void SetIKRotationWeight(AvatarIKGoal goal, float value) override { m_Animator.SetIKRotationWeight(goal, value); }
    void SetIKPosition(AvatarIKGoal goal, TavroEngine::Vector3 position) override {
        m_Animator.SetIKPosition(goal, position);
    }

private:
    TavroEngine::Animator& m_Animator;
};

void Hand(IKCtrl::IKGoals& goals, AvatarIKGoal goal, bool active, const Obj<TavroEngine::Transform>& target) {
    if (!active) {
        // Zeros are written on every pass, so a hand switched off does not depend on what an
        // earlier pass left in the goals.
        goals.SetIKPositionWeight(goal, 0);
        goals.SetIKRotationWeight(goal, 0);
        return;
    }
    goals.SetIKPositionWeight(goal, 1);
    // A null target skips only the position call; the position weight of 1 has already been set.
    if (target != nullptr)
        goals.SetIKPosition(goal, target->position());
}
} // namespace

void IKCtrl::Start() { animator = GetComponent<TavroEngine::Animator>(); }

void IKCtrl::OnAnimatorIK(int32_t) {
    if (animator == nullptr)
        return;
    // Holds a plain reference to the animator, so it must not outlive this call.
    AnimatorGoals goals(*animator);
    ApplyHands(goals);
}

void IKCtrl::ApplyHands(IKGoals& goals) const {
    Hand(goals, AvatarIKGoal::LeftHand, ikActive_Left_hand, leftHandObj);
    Hand(goals, AvatarIKGoal::RightHand, ikActive_Right_hand, rightHandObj);
}

TAVRO_REGISTER_SCRIPT_CLASS(IKCtrl, "", "Tovrin1.dll") {
    klass.Field<&IKCtrl::animator>();
    klass.Field<&IKCtrl::ikActive_Left_hand>();
    klass.Field<&IKCtrl::ikActive_Right_hand>();
    klass.Field<&IKCtrl::leftHandObj>();
    klass.Field<&IKCtrl::rightHandObj>();
}
