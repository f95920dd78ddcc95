#pragma once

// Tweens a colour: of the widget on the tween's object, the material of its renderer and its light, each that
// exists (decided once, at the first use); with none of the three, of the first widget below it. Reading gives the
// widget's colour, else the light's, else the material's, else black. The light is switched off for colours whose
// red + green + blue is 0.01 or less.

#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Light.h"
#include "game/uikit/UITweener.h"
#include "game/uikit/UIWidget.h"

class TweenColor : public UITweener {
    TAVRO_SCRIPT_CLASS(TweenColor, UITweener)
public:
    TavroEngine::Color value();
    void set_value(const TavroEngine::Color& v);
    TavroEngine::Color color() { return value(); }
    void set_color(const TavroEngine::Color& v) { set_value(v); }

    static Obj<TweenColor> Begin(const Obj<TavroEngine::GameObject>& go, float duration,
                                 const TavroEngine::Color& color);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    TavroEngine::Color from = TavroEngine::Color::white();
    TavroEngine::Color to = TavroEngine::Color::white();
    bool mCached = false;
    Obj<UIWidget> mWidget;
    Obj<TavroEngine::Material> mMat;
    Obj<TavroEngine::Light> mLight;

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    void Cache();
};
