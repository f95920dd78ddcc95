#pragma once

// The least of the ranking result that the menu's start-of-screen chain opens: a window on its own object, shown by
// open (which clears gv.IsResultAnnouncement) and closed by onClick_Close, which hands the completion back once.
// The mission screens' issue completes it in place. Registers with the menu controller when its instance wakes.
// Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/sys/UniqueComponent.h"
#include "platform/runtime/Delegate.h"

class RankingResult : public UniqueComponent<RankingResult> {
    TAVRO_SCRIPT_CLASS(RankingResult, MyScriptBehaviour)
public:
    using CompleteCallback = System::Delegate<void()>;
    // Clears gv.IsResultAnnouncement and shows the result; `callback` runs when it closes.
    void open(CompleteCallback callback);
    void onClick_Close();

protected:
    void initialize() override;

private:
    void Awake() { UniqueAwake(); }
    CompleteCallback m_Callback;
};
