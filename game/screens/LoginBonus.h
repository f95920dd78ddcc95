#pragma once

// The least of the daily login-bonus screen: the menus' touch handlers ask whether it shows (its game object is
// active while it does), the menu's start-of-screen chain opens it and the back key closes it. Opening records the
// server's day as the day the bonus was shown and empties the day count; closing hands the completion back once.
// The home screens' issue completes the class in place. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/sys/UniqueComponent.h"
#include "platform/runtime/Delegate.h"

class LoginBonus : public UniqueComponent<LoginBonus> {
    TAVRO_SCRIPT_CLASS(LoginBonus, MyScriptBehaviour)
public:
    using CompleteCallback = System::Delegate<void()>;

    void open(CompleteCallback callback);
    // Closes the screen as its default button does.
    void onClick_Default();

    // Whether the one instance exists and its object is active: touches below it are ignored.
    static bool IsShowing() {
        Obj<LoginBonus> instance = Instance();
        return instance != nullptr && instance->gameObject()->activeSelf();
    }

protected:
    void initialize() override;

private:
    void Awake() { UniqueAwake(); }
    // Fills the window from the session's bonus table; the least window only takes the day count.
    void setData();

    CompleteCallback m_Callback;
};
