#pragma once

// The least of the event reward window that the menu's start-of-screen chain opens: activated, filled and given its
// completion by open; onClick_Close hands the completion back once. The mission screens' issue completes it in
// place. Registers with the menu controller when its instance wakes. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/sys/UniqueComponent.h"
#include "platform/runtime/Delegate.h"

class EventAchieveReward : public UniqueComponent<EventAchieveReward> {
    TAVRO_SCRIPT_CLASS(EventAchieveReward, MyScriptBehaviour)
public:
    using CompleteCallback = System::Delegate<void()>;
    CompleteCallback Callback; // run when the window closes

    // Activates the window, fills it and keeps `callback` for its close.
    void open(CompleteCallback callback);
    // Fills the window from the session's reward gifts; the least window has nothing to fill.
    void setData() {}
    void onClick_Close();

protected:
    void initialize() override;

private:
    void Awake() { UniqueAwake(); }
};
