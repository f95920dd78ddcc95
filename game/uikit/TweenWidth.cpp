/*
 * Blends a widget's width in whole units and can have a table follow it. The widget is looked up
 * once and cached; without one the width reads as 0 and writes do nothing.
 */
#include "game/uikit/TweenWidth.h"

#include "engine/script/api/Mathf.h"
#include "game/uikit/UITable.h"
#include "platform/runtime/ScriptClassBuilder.h"

Obj<UIWidget> TweenWidth::cachedWidget() {
    if (mWidget == nullptr)
        mWidget = GetComponent<UIWidget>();
    return mWidget;
}

int32_t TweenWidth::value() {
    Obj<UIWidget> widget = cachedWidget();
    return widget != nullptr ? widget->width() : 0;
}

void TweenWidth::set_value(int32_t v) {
    if (Obj<UIWidget> widget = cachedWidget(); widget != nullptr)
        widget->set_width(v);
}

void TweenWidth::OnUpdate(float factor, bool) {
    // Blended as float and rounded only at the end: 100 to 105 at factor 0.5 is 102.5, which
    // becomes 103.
    set_value(TavroEngine::Mathf::RoundToInt(float(from) * (1.0f - factor) + float(to) * factor));
    UpdateTable(updateTable, mTable);
}

Obj<TweenWidth> TweenWidth::Begin(const Obj<UIWidget>& widget, float duration, int32_t width) {
    // The widget must not be null here, as its game object carries the tween.
    Obj<TweenWidth> comp = UITweener::Begin<TweenWidth>(widget->gameObject(), duration);
    comp->from = widget->width();
    comp->to = width;
    if (!(duration > 0)) {
        comp->Sample(1, true);
        comp->set_enabled(false);
    }
    return comp;
}

TAVRO_REGISTER_SCRIPT_CLASS(TweenWidth, "", "Tovrin1.dll") {
    klass.Fields<&TweenWidth::from, &TweenWidth::to, &TweenWidth::updateTable>();
}
