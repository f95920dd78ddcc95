#pragma once

// Tweens the alpha of the rect (widget or panel) on the tween's object, else of the first one below it.

#include "game/uikit/UIRect.h"
#include "game/uikit/UITweener.h"

class TweenAlpha : public UITweener {
    TAVRO_SCRIPT_CLASS(TweenAlpha, UITweener)
public:
    float value();
    void set_value(float v);
    float alpha() { return value(); }
    void set_alpha(float v) { set_value(v); }
    Obj<UIRect> cachedRect();

    static Obj<TweenAlpha> Begin(const Obj<TavroEngine::GameObject>& go, float duration, float alpha);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    float from = 1;
    float to = 1;
    Obj<UIRect> mRect;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};
