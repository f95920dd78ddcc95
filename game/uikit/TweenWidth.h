#pragma once

// Tweens the width of the widget on the tween's object in whole units (rounded, halves away from zero). With
// `updateTable` the nearest table above lays its rows out again after each step.

#include "game/uikit/UITweener.h"
#include "game/uikit/UIWidget.h"

class TweenWidth : public UITweener {
    TAVRO_SCRIPT_CLASS(TweenWidth, UITweener)
public:
    int32_t value();
    void set_value(int32_t v);
    int32_t width() { return value(); }
    void set_width(int32_t v) { set_value(v); }
    Obj<UIWidget> cachedWidget();

    // The tween goes on the widget's object; it starts from the widget's present width.
    static Obj<TweenWidth> Begin(const Obj<UIWidget>& widget, float duration, int32_t width);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    int32_t from = 100;
    int32_t to = 100;
    bool updateTable = false;
    Obj<UIWidget> mWidget;
    Obj<UITable> mTable;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};
