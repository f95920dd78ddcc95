#pragma once

// The kit's check box and, through `group`, its radio button. The state shows as the alpha of `activeSprite` and
// by `activeAnimation` played forward (on) or back (off); every
// change is announced to `onChange` with `UIToggle::current` naming the toggle. Switching a grouped toggle on first
// switches the others of its group off, so their announcements come first, in `list` order. A change made while
// another announcement runs changes the state but is not announced. Main thread only.

#include "engine/script/Obj.h"
#include "game/uikit/BetterList.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/UIWidgetContainer.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Animation;
class GameObject;
} // namespace TavroEngine
class UISprite;
class UIWidget;

class UIToggle : public UIWidgetContainer {
    TAVRO_SCRIPT_CLASS(UIToggle, UIWidgetContainer)
public:
    // Every enabled toggle, in enabling order.
    inline static BetterList<Obj<UIToggle>> list;
    static Obj<UIToggle> current;

    int32_t group = 0;
    Obj<UIWidget> activeSprite;
    Obj<TavroEngine::Animation> activeAnimation;
    bool startsActive = false;
    bool instantTween = false;
    bool optionCanBeNone = false;
    Ref<EventDelegate::List> onChange = MakeRef<EventDelegate::List>();

    // Older settings, moved over at start.
    Obj<UISprite> checkSprite;
    Obj<TavroEngine::Animation> checkAnimation;
    Obj<TavroEngine::GameObject> eventReceiver;
    System::String functionName = System::String(u"OnActivate");
    bool startsChecked = false;

    bool value() const { return mStarted ? mIsActive : startsActive; }
    void set_value(bool state);
    bool isChecked() const { return value(); }
    void set_isChecked(bool state) { set_value(state); }

    static Obj<UIToggle> GetActiveToggle(int32_t group);

    void OnClick();

protected:
    void OnEnable();
    void OnDisable();
    void Start();
    void Set(bool state);

public:
    bool mIsActive = true;
    bool mStarted = false;
};
