#pragma once

// The least of the raid-clear presentation that the menu's start-of-screen chain opens: shown by open and closed by
// onClick_Close, which hands the completion back once (the menu controller clears the raid flags itself). The
// mission screens' issue completes it in place. Registers with the menu controller when its instance wakes. Main
// thread only.

#include "engine/script/api/GameObject.h"
#include "game/sys/UniqueComponent.h"
#include "platform/runtime/Delegate.h"

class UI_RaidClear : public UniqueComponent<UI_RaidClear> {
    TAVRO_SCRIPT_CLASS(UI_RaidClear, MyScriptBehaviour)
public:
    using CompleteCallback = System::Delegate<void()>;
    // Shows the raid-clear presentation; `callback` runs when it closes (the caller clears the raid flags).
    void open(CompleteCallback callback);
    void onClick_Close();

protected:
    void initialize() override;

private:
    void Awake() { UniqueAwake(); }
    CompleteCallback m_Callback;
};
