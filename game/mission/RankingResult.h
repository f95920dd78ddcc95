#pragma once

// The least of the ranking result and the other mission-screen pop-ups that the menu's start-of-screen chain
// opens: each is a window on its own object, shown by open and closed by onClick_Close, which hands the completion
// back once. The mission screens' issue completes them in place (their contents, requests and presentations).
// Each registers with the menu controller when its instance wakes. Main thread only.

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
