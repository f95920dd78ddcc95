/*
 * Turns the object by blending three Euler angles separately and writing the resulting quaternion
 * to the transform's local rotation. Begin starts from the object's live rotation, and value,
 * set_value and OnUpdate all go through the one cached transform.
 */
#include "game/uikit/TweenRotation.h"

#include "engine/script/api/Mathf.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Mathf;
using TavroEngine::Quaternion;

Obj<TavroEngine::Transform> TweenRotation::cachedTransform() {
    if (mTrans == nullptr)
        mTrans = transform();
    return mTrans;
}

Quaternion TweenRotation::value() {
    return cachedTransform()->localRotation();
}

void TweenRotation::set_value(const Quaternion& v) {
    cachedTransform()->set_localRotation(v);
}

void TweenRotation::OnUpdate(float factor, bool) {
    // Blending angles keeps the long way round: y from 0 to 360 at factor 0.25 gives 90, where a
    // quaternion blend would see two equal ends.
    set_value(Quaternion::Euler(Mathf::Lerp(from.x, to.x, factor), Mathf::Lerp(from.y, to.y, factor),
                                Mathf::Lerp(from.z, to.z, factor)));
}

Obj<TweenRotation> TweenRotation::Begin(const Obj<TavroEngine::GameObject>& go, float duration, const Quaternion& rot) {
    Obj<TweenRotation> comp = UITweener::Begin<TweenRotation>(go, duration);
    comp->from = comp->value().eulerAngles();
    comp->to = rot.eulerAngles();
    // Written as a negation so that a NaN duration also takes the immediate path.
    if (!(duration > 0)) {
        comp->Sample(1, true);
        comp->set_enabled(false);
    }
    return comp;
}

TAVRO_REGISTER_SCRIPT_CLASS(TweenRotation, "", "Tovrin1.dll") {
    klass.Fields<&TweenRotation::from, &TweenRotation::to>();
}
