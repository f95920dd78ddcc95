/*
 * Moves an object between two positions in local or world space. Reads and writes both follow
 * worldSpace, so changing it after Begin leaves `from` measured in the old space.
 */
#include "game/uikit/TweenPosition.h"

#include "game/uikit/LoomMath.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Vector3;

void TweenPosition::Awake() {
    // The rect is looked up only here; one added later is not seen, and the object is then moved
    // through its transform.
    mRect = GetComponent<UIRect>();
}

Obj<TavroEngine::Transform> TweenPosition::cachedTransform() {
    if (mTrans == nullptr)
        mTrans = transform();
    return mTrans;
}

Vector3 TweenPosition::value() {
    return worldSpace ? cachedTransform()->position() : cachedTransform()->localPosition();
}

void TweenPosition::set_value(const Vector3& v) {
    // An anchored rect is shifted by the difference instead of being placed: at local (10, 5) with
    // a new value of (14, 5) it moves by (4, 0). The z of the value is not used on this path.
    if (mRect != nullptr && mRect->isAnchored() && !worldSpace) {
        const Vector3 local = cachedTransform()->localPosition();
        LoomMath::MoveRect(mRect, v.x - local.x, v.y - local.y);
    } else if (worldSpace) {
        cachedTransform()->set_position(v);
    } else {
        cachedTransform()->set_localPosition(v);
    }
}

void TweenPosition::OnUpdate(float factor, bool) {
    set_value(from * (1.0f - factor) + to * factor);
}

Obj<TweenPosition> TweenPosition::Begin(const Obj<TavroEngine::GameObject>& go, float duration, const Vector3& pos) {
    Obj<TweenPosition> comp = UITweener::Begin<TweenPosition>(go, duration);
    comp->from = comp->value();
    comp->to = pos;
    if (!(duration > 0)) {
        comp->Sample(1, true);
        comp->set_enabled(false);
    }
    return comp;
}

TAVRO_REGISTER_SCRIPT_CLASS(TweenPosition, "", "Tovrin1.dll") {
    klass.Fields<&TweenPosition::from, &TweenPosition::to, &TweenPosition::worldSpace>();
}
