/*
 * Animates a widget's whole-number height: OnUpdate blends in floats, rounds, sets the height and
 * then passes the table setting on to UpdateTable.
 */
#include "game/uikit/TweenHeight.h"

#include "engine/script/api/Mathf.h"
#include "game/uikit/UITable.h"
#include "platform/runtime/ScriptClassBuilder.h"

Obj<UIWidget> TweenHeight::cachedWidget() {
    if (mWidget == nullptr)
        mWidget = GetComponent<UIWidget>();
    return mWidget;
}

int32_t TweenHeight::value() {
    Obj<UIWidget> widget = cachedWidget();
    return widget != nullptr ? widget->height() : 0;
}

void TweenHeight::set_value(int32_t v) {
    if (Obj<UIWidget> widget = cachedWidget(); widget != nullptr)
        widget->set_height(v);
}

void TweenHeight::OnUpdate(float factor, bool) {
    // From 10 to 21 at factor 0.25 the blend is 12.75, so the height becomes 13.
    set_value(TavroEngine::Mathf::RoundToInt(float(from) * (1.0f - factor) + float(to) * factor));
    // Comes after the height is set, so the new size is already in place when it runs.
    UpdateTable(updateTable, mTable);
}

// The widget is dereferenced at once, so it must not be null; the start height is read from it
// directly, not through the cached lookup.
Obj<TweenHeight> TweenHeight::Begin(const Obj<UIWidget>& widget, float duration, int32_t height) {
    Obj<TweenHeight> comp = UITweener::Begin<TweenHeight>(widget->gameObject(), duration);
    comp->from = widget->height();
    comp->to = height;
    if (!(duration > 0)) {
        comp->Sample(1, true);
        comp->set_enabled(false);
    }
    return comp;
}

TAVRO_REGISTER_SCRIPT_CLASS(TweenHeight, "", "Tovrin1.dll") {
    klass.Fields<&TweenHeight::from, &TweenHeight::to, &TweenHeight::updateTable>();
}
