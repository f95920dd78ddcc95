#pragma once

// Three small behaviours menu prefabs attach to UI kit widgets:
// - LinkedTweenAlpha_Child: a widget's alpha follows an alpha tween elsewhere (the tween of the nearest
//   LinkedTweenAlpha_Parent above it, else one it names), scaled by a rate; the parent only names that tween.
// - ListItemRoot: a list item's content is switched off while outside a vertical band of the world and on again
//   inside it, so long lists draw only what is near the view; at the band's edges the content keeps its state.
// - UI_SliderColor: a sprite coloured by a slider's value, blended from the minimum to the maximum colour or, with a
//   threshold, the minimum colour up to and at the threshold and the maximum above it.
// Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/data/util/GameObjectUtils.h"

class TweenAlpha;
class UIRect;
class UISlider;
class UISprite;

class LinkedTweenAlpha_Parent : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(LinkedTweenAlpha_Parent, TavroEngine::ScriptBehaviour)
public:
    Obj<TweenAlpha> BaseTween;
};

class LinkedTweenAlpha_Child : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(LinkedTweenAlpha_Child, TavroEngine::ScriptBehaviour)
public:
    Obj<LinkedTweenAlpha_Parent> parent;
    Obj<TweenAlpha> tweenAlpha;
    float tweenRate = 1.0f;
    Obj<UIRect> mRect;

    // The alpha of the rect followed (1 without one).
    float value();
    void set_value(float v);
    // The widget or panel whose alpha is set: the given one, the object's own, else the first among its children.
    Obj<UIRect> cachedRect();
    void findParent();
    // The alpha a source tween's value gives: the value times the rate.
    static float Followed(float tweenValue, float rate) { return tweenValue * rate; }

    void Start();
    void OnEnable();
    void Update();
};

// The LinkedTweenAlpha_Child on `rect` switched on or off: on, it follows a ping-pong alpha tween (from, to,
// duration) of the rect's child named `source`, made on the first use (the content builder makes no tweens); off,
// that tween stops and the rect is whole again, so a blink stopped midway leaves nothing dimmed. Nothing for a rect
// without the component; without the child the component follows whatever it already follows.
void SwitchLinkedAlpha(const Obj<UIRect>& rect, bool on, const char16_t* source, float from, float to, float duration);

class ListItemRoot : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(ListItemRoot, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> ListItemDummyRect;
    Obj<TavroEngine::GameObject> ListItemObject;
    float enableTop = 1.125f;
    float enableBottom = -1.125f;
    bool forceEnable = false;

    // The content's state after a frame at world height `y`, from `shown`.
    static bool ShownAt(bool shown, float y, float top, float bottom, bool force);

    void Update();
};

class UI_SliderColor : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_SliderColor, MyScriptBehaviour)
public:
    Obj<UISlider> slider;
    Obj<UISprite> targetSprite;
    TavroEngine::Color maxColor = TavroEngine::Color(0, 1, 0, 1);
    TavroEngine::Color minColor = TavroEngine::Color(1, 0, 0, 1);
    bool isAppointValueChange = false;
    float appointValue = 0.3f;

    void onValueChange();
    TavroEngine::Color getHpColor(float value) const {
        return ColorAt(value, minColor, maxColor, isAppointValueChange, appointValue);
    }
    static TavroEngine::Color ColorAt(float value, const TavroEngine::Color& min, const TavroEngine::Color& max,
                                      bool threshold, float appoint);
};
