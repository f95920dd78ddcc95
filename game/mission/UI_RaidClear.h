#pragma once

// The raid clear popup the menu's start-of-screen chain opens when the raid roulette's reward reply reported the
// raid boss beaten: it shows itself with its appear tweens, hides itself after directionSecond (there is no tap
// handler, and the keys are held while it shows), then tells in a message box whether a reward was won (own raid
// or a helper's, over-killed or not, the reward state; none for a raid that gives this player nothing) and hands
// the completion back once the box is closed, or at once without a box. The menu controller clears the raid flags
// itself. Registers with the menu controller when its instance wakes. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Delegate.h"

class UITweener;

class UI_RaidClear : public UniqueComponent<UI_RaidClear> {
    TAVRO_SCRIPT_CLASS(UI_RaidClear, MyScriptBehaviour)
public:
    using CompleteCallback = System::Delegate<void()>;
    float directionSecond = 2.0f;
    Ref<System::Array<Obj<UITweener>>> tweens;
    // The completion of the current showing; handed back once when the popup is done.
    CompleteCallback Callback;

    // Shows the popup; `callback` runs when it is done (after the message box, when one shows).
    void open(CompleteCallback callback);
    void close();
    // Real seconds since the popup opened; negative while it is not timing.
    double StopwatchSeconds() const;

protected:
    // Its entries in the menu controller's tables, made once it has woken (the inherited initialize is empty).
    void registerWithMenuController();

private:
    void Awake() {
        UniqueAwake();
        registerWithMenuController();
    }
    // Nothing of the kit stays selected beneath the dialog (MenuController::DialogOpened).
    void OnEnable();
    void Start() { deactivate(); }
    void Update();
    void finish();
    // A key pressed while the popup shows: taken, and nothing more.
    void holdKey() {}
    double m_stopwatchStart = -1;
};
