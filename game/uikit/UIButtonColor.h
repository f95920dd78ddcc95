#pragma once

// A button's colour: a four-state machine (Normal, Hover, Pressed, Disabled) driven by the event camera's "OnHover",
// "OnPress", "OnDragOver", "OnDragOut" and "OnSelect", which tints `tweenTarget` (a widget, a renderer's material or
// a light) toward the state's colour with a `TweenColor` of `duration` seconds. The colour found on the target at
// initialisation is the Normal colour (`defaultColor`, which screens change and `ResetDefaultColor` restores). A
// target without widget, renderer or light leaves the button uninitialised; the next event tries again.
// Main thread only, inside the engine's messages and the event camera's notifications.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "game/uikit/UIWidgetContainer.h"

namespace TavroEngine {
class GameObject;
}
class UIWidget;

class UIButtonColor : public UIWidgetContainer {
    TAVRO_SCRIPT_CLASS(UIButtonColor, UIWidgetContainer)
public:
    enum class State : int32_t { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

    Obj<TavroEngine::GameObject> tweenTarget;
    TavroEngine::Color hover = TavroEngine::Color(225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1);
    TavroEngine::Color pressed = TavroEngine::Color(183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1);
    TavroEngine::Color disabledColor = TavroEngine::Color(0.5f, 0.5f, 0.5f, 1);
    float duration = 0.2f;

    State state() const { return mState; }
    void set_state(State value) { SetState(value, false); }
    TavroEngine::Color defaultColor();
    void set_defaultColor(const TavroEngine::Color& value);
    void ResetDefaultColor() { set_defaultColor(mStartingColor); }

    virtual bool isEnabled();
    virtual void set_isEnabled(bool value);
    virtual void SetState(State state, bool instant);

    // Event camera notifications.
    virtual void OnHover(bool isOver);
    virtual void OnPress(bool isPressed);
    virtual void OnDragOver();
    virtual void OnDragOut();
    virtual void OnSelect(bool isSelected);

protected:
    virtual void OnInit();
    virtual void OnEnable();
    virtual void OnDisable();
    void Awake();
    void Start();
    void UpdateColor(bool instant);

public:
    TavroEngine::Color mStartingColor;
    TavroEngine::Color mDefaultColor;
    bool mInitDone = false;
    Obj<UIWidget> mWidget;
    State mState = State::Normal;
};

TAVRO_DECLARE_SCRIPT_TYPE(UIButtonColor::State)
