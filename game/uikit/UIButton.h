#pragma once

// A button: the colour states of `UIButtonColor`, plus a sprite per state on its target's sprite widget (the
// Normal sprite is whatever the widget showed at initialisation, replaced through `normalSprite`), an enabled flag
// that is its collider's, and the `onClick` callbacks, run on the event camera's "OnClick" with `UIButton::current`
// naming the button while they run. A click that arrives while another button's callbacks run is ignored.
// Main thread only.

#include "engine/script/Obj.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/UIButtonColor.h"
#include "platform/runtime/String.h"

class UISprite;

class UIButton : public UIButtonColor {
    TAVRO_SCRIPT_CLASS(UIButton, UIButtonColor)
public:
    static Obj<UIButton> current;

    bool dragHighlight = false;
    System::String hoverSprite;
    System::String pressedSprite;
    System::String disabledSprite;
    bool pixelSnap = false;
    Ref<EventDelegate::List> onClick = MakeRef<EventDelegate::List>();

    bool isEnabled() override;
    void set_isEnabled(bool value) override;
    System::String normalSprite();
    void set_normalSprite(const System::String& value);

    void SetState(State state, bool instant) override;
    void OnDragOver() override;
    void OnDragOut() override;
    virtual void OnClick();

protected:
    void OnInit() override;
    void OnEnable() override;
    void SetSprite(const System::String& name);

public:
    Obj<UISprite> mSprite;
    System::String mNormalSprite;
};
