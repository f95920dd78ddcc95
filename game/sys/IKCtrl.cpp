#include "game/sys/IKCtrl.h"

#include "engine/script/api/GameObject.h"

namespace {
using TavroEngine::Animator;
using TavroEngine::AvatarIKGoal;

IKCtrl::IKGoalSink& TheGoalSink() {
    static IKCtrl::IKGoalSink s_sink;
    return s_sink;
}
} // namespace

void IKCtrl::SetGoalSink(IKGoalSink sink) { TheGoalSink() = std::move(sink); }

void IKCtrl::Start() { animator = GetComponent<Animator>(); }

void IKCtrl::OnAnimatorIK(int32_t) {
    if (animator == nullptr)
        return;
    hand(AvatarIKGoal::LeftHand, ikActive_Left_hand, leftHandObj);
    hand(AvatarIKGoal::RightHand, ikActive_Right_hand, rightHandObj);
}

void IKCtrl::hand(AvatarIKGoal goal, bool active, const Obj<TavroEngine::Transform>& target) {
    const IKGoalSink& sink = TheGoalSink();
    Animator& a = *animator;
    auto positionWeight = [&](float w) {
        sink.positionWeight ? sink.positionWeight(a, goal, w) : a.SetIKPositionWeight(goal, w);
    };
    if (active) {
        positionWeight(1);
        if (target != nullptr)
            sink.position ? sink.position(a, goal, target->position()) : a.SetIKPosition(goal, target->position());
        return;
    }
    positionWeight(0);
    sink.rotationWeight ? sink.rotationWeight(a, goal, 0) : a.SetIKRotationWeight(goal, 0);
}

TAVRO_REGISTER_SCRIPT_CLASS(IKCtrl, "", "Tovrin1.dll") {
    klass.Field("animator", &IKCtrl::animator);
    klass.Field("ikActive_Left_hand", &IKCtrl::ikActive_Left_hand);
    klass.Field("ikActive_Right_hand", &IKCtrl::ikActive_Right_hand);
    klass.Field("leftHandObj", &IKCtrl::leftHandObj);
    klass.Field("rightHandObj", &IKCtrl::rightHandObj);
}
