#pragma once

// A button: the colour states of `UIButtonColor`, plus a sprite per state on its target's sprite widget (an atlas
// sprite or an engine sprite; the Normal one is whatever the widget showed at initialisation, replaced through
// `normalSprite` / `normalSprite2D`), an enabled flag
// that is its collider's, and the `onClick` callbacks, run on the event camera's "OnClick" with `UIButton::current`
// naming the button while they run. A click that arrives while another button's callbacks run is ignored.
// Main thread only.

#include "engine/script/Obj.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/UIButtonColor.h"
#include "platform/runtime/String.h"

class UI2DSprite;
class UISprite;
namespace TavroEngine {
class Sprite;
}

class UIButton : public UIButtonColor {
    TAVRO_SCRIPT_CLASS(UIButton, UIButtonColor)
public:
    static Obj<UIButton> current;

    bool dragHighlight = false;
    System::String hoverSprite;
    System::String pressedSprite;
    System::String disabledSprite;
    Obj<TavroEngine::Sprite> hoverSprite2D;
    Obj<TavroEngine::Sprite> pressedSprite2D;
    Obj<TavroEngine::Sprite> disabledSprite2D;
    bool pixelSnap = false;
    Ref<EventDelegate::List> onClick = MakeRef<EventDelegate::List>();

    bool isEnabled() override;
    void set_isEnabled(bool value) override;
    System::String normalSprite();
    void set_normalSprite(const System::String& value);
    Obj<TavroEngine::Sprite> normalSprite2D();
    void set_normalSprite2D(const Obj<TavroEngine::Sprite>& value);

    void SetState(State state, bool instant) override;
    void OnDragOver() override;
    void OnDragOut() override;
    virtual void OnClick();

protected:
    void OnInit() override;
    void OnEnable() override;
    void SetSprite(const System::String& name);
    void SetSprite(const Obj<TavroEngine::Sprite>& sprite);

public:
    Obj<UISprite> mSprite;
    Obj<UI2DSprite> mSprite2D;
    System::String mNormalSprite;
    Obj<TavroEngine::Sprite> mNormalSprite2D;
};
