/*
 * Blends the object's local scale and can make a table follow it. Begin takes the starting scale
 * from the object itself, so a tween set up there leaves from the present size.
 */
#include "game/uikit/TweenScale.h"

#include "game/uikit/UITable.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Vector3;

Obj<TavroEngine::Transform> TweenScale::cachedTransform() {
    if (mTrans == nullptr)
        mTrans = transform();
    return mTrans;
}

Vector3 TweenScale::value() {
    return cachedTransform()->localScale();
}

void TweenScale::set_value(const Vector3& v) {
    cachedTransform()->set_localScale(v);
}

void TweenScale::OnUpdate(float factor, bool) {
    // The weights are not clamped: from 1 to 2 at factor 1.1 gives 1 * -0.1 + 2 * 1.1 = 2.1.
    set_value(from * (1.0f - factor) + to * factor);
    // Runs after the scale is written, so that the table sees the new size.
    UpdateTable(updateTable, mTable);
}

Obj<TweenScale> TweenScale::Begin(const Obj<TavroEngine::GameObject>& go, float duration, const Vector3& scale) {
    Obj<TweenScale> comp = UITweener::Begin<TweenScale>(go, duration);
    comp->from = comp->value();
    comp->to = scale;
    if (!(duration > 0)) {
        comp->Sample(1, true);
        comp->set_enabled(false);
    }
    return comp;
}

TAVRO_REGISTER_SCRIPT_CLASS(TweenScale, "", "Tovrin1.dll") {
    klass.Fields<&TweenScale::from, &TweenScale::to, &TweenScale::updateTable>();
}
