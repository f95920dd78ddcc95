/*
 * Fades a rect between two alpha values: OnUpdate blends them by the factor it is given and writes
 * the result through the kept lookup, while Begin starts from the alpha the rect has now.
 */
#include "game/uikit/TweenAlpha.h"

#include "engine/script/api/Mathf.h"
#include "platform/runtime/ScriptClassBuilder.h"

// Only a hit is kept, so without a rect the search repeats at each use and a rect added later is
// still found.
Obj<UIRect> TweenAlpha::cachedRect() {
    if (mRect == nullptr) {
        mRect = GetComponent<UIRect>();
        if (mRect == nullptr)
            mRect = GetComponentInChildren<UIRect>();
    }
    return mRect;
}

float TweenAlpha::value() {
    Obj<UIRect> rect = cachedRect();
    return rect != nullptr ? rect->alpha() : 0.0f;
}

void TweenAlpha::set_value(float v) {
    if (Obj<UIRect> rect = cachedRect(); rect != nullptr)
        rect->set_alpha(v);
}

void TweenAlpha::OnUpdate(float factor, bool) {
    set_value(TavroEngine::Mathf::Lerp(from, to, factor));
}

Obj<TweenAlpha> TweenAlpha::Begin(const Obj<TavroEngine::GameObject>& go, float duration, float alpha) {
    Obj<TweenAlpha> comp = UITweener::Begin<TweenAlpha>(go, duration);
    comp->from = comp->value();
    comp->to = alpha;
    // Zero, negative and NaN durations come here: one sample at factor 1, then the tween is
    // switched off.
    if (!(duration > 0)) {
        comp->Sample(1, true);
        comp->set_enabled(false);
    }
    return comp;
}

TAVRO_REGISTER_SCRIPT_CLASS(TweenAlpha, "", "Tovrin1.dll") {
    klass.Fields<&TweenAlpha::from, &TweenAlpha::to>();
}
