#pragma once

// The base behaviour of every menu screen: the menu controller opens a screen with onEnter and leaves it with
// onLeave, each reporting completion through a callback, and animates the screen's Alpha by its FadeState. A screen
// derived from it calls the base onEnter first and startFadeIn() once its content is ready; until then it stays at
// alpha 0 and the controller's input cover stays up. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/util/GameObjectUtils.h"
#include "platform/runtime/Delegate.h"

#include <cstdint>

class UIPanel;
class UIWidget;

class MenuContents : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(MenuContents, MyScriptBehaviour)
public:
    enum class Fade : int32_t {
        ObjectDisable = 0,
        FadeInStart = 1,
        FadeInNow = 2,
        ObjectEnable = 3,
        FadeOutStart = 4,
        FadeOutNow = 5,
    };
    using CompleteEventHandler = System::Delegate<void()>;

    // Empty hooks kept for screens.
    virtual void animateNode() {}
    virtual void changeScene(System::String sceneName) { (void)sceneName; }
    // Activates the screen, finds (or adds, depth 2) its panel, points the loading indicator at the loading screen,
    // runs `handler`, then arms one fade-in and sets the alpha to 0.
    virtual void onEnter(CompleteEventHandler handler);
    // Starts the fade-out and runs `handler`.
    virtual void onLeave(CompleteEventHandler handler);

    // The first call after an onEnter moves the screen to FadeInStart; later calls do nothing.
    void startFadeIn();

    void set_Enable(bool value) { activate(value); }
    // The panel's alpha, else the widget's, else 0; writes go to the same place and are dropped without either.
    float Alpha();
    void set_Alpha(float value);

    Fade FadeState() const { return m_FadeState; }
    void set_FadeState(Fade value) { m_FadeState = value; }
    const CompleteEventHandler& Handler() const { return m_Handler; }
    Obj<UIPanel> Panel() const { return m_Panel; }
    Obj<UIWidget> Widget() const { return m_Widget; }

private:
    bool m_isFadeInOnlyOnce = false;
    CompleteEventHandler m_Handler;
    Obj<UIPanel> m_Panel;
    Obj<UIWidget> m_Widget;
    Fade m_FadeState = Fade::ObjectDisable;
};

// The component of screens that need nothing beyond the base.
class GridMenuContents : public MenuContents {
    TAVRO_SCRIPT_CLASS(GridMenuContents, MenuContents)
};
