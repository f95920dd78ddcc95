/*
 * Moves, scales and turns an object towards a target transform. Both ends are read again at each
 * step, so a target that moves is followed, while a missing start is replaced by the pose captured
 * in mPos, mRot and mScale.
 */
#include "game/uikit/TweenTransform.h"

#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Quaternion;
using TavroEngine::Transform;
using TavroEngine::Vector3;

void TweenTransform::OnUpdate(float factor, bool isFinished) {
    if (to == nullptr)
        return;
    // The cached transform doubles as the mark that the start pose has been captured. It must be
    // read before the first write below, or the blend would start from an already moved pose.
    if (mTrans == nullptr) {
        mTrans = transform();
        mPos = mTrans->position();
        mRot = mTrans->rotation();
        mScale = mTrans->localScale();
    }
    const float rest = 1.0f - factor;
    if (from != nullptr) {
        mTrans->set_position(from->position() * rest + to->position() * factor);
        mTrans->set_localScale(from->localScale() * rest + to->localScale() * factor);
        mTrans->set_rotation(Quaternion::Slerp(from->rotation(), to->rotation(), factor));
    } else {
        mTrans->set_position(mPos * rest + to->position() * factor);
        mTrans->set_localScale(mScale * rest + to->localScale() * factor);
        mTrans->set_rotation(Quaternion::Slerp(mRot, to->rotation(), factor));
    }
    if (parentWhenFinished && isFinished)
        mTrans->set_parent(to);
}

Obj<TweenTransform> TweenTransform::Begin(const Obj<TavroEngine::GameObject>& go, float duration,
                                          const Obj<Transform>& to) {
    // The null start selects the captured pose in OnUpdate.
    return Begin(go, duration, nullptr, to);
}

Obj<TweenTransform> TweenTransform::Begin(const Obj<TavroEngine::GameObject>& go, float duration,
                                          const Obj<Transform>& from, const Obj<Transform>& to) {
    Obj<TweenTransform> comp = UITweener::Begin<TweenTransform>(go, duration);
    comp->from = from;
    comp->to = to;
    // Both ends have to be stored by now, because the immediate step reads them.
    if (!(duration > 0)) {
        comp->Sample(1, true);
        comp->set_enabled(false);
    }
    return comp;
}

TAVRO_REGISTER_SCRIPT_CLASS(TweenTransform, "", "Tovrin1.dll") {
    klass.Fields<&TweenTransform::from, &TweenTransform::to, &TweenTransform::parentWhenFinished>();
}
