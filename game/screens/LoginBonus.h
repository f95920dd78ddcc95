#pragma once

// The least of the daily login-bonus screen that the menus' touch handlers ask about: the one instance, whose game
// object is active while the screen shows. The home screens' issue completes the class in place. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/sys/UniqueComponent.h"

class LoginBonus : public UniqueComponent<LoginBonus> {
    TAVRO_SCRIPT_CLASS(LoginBonus, MyScriptBehaviour)
public:
    // Whether the one instance exists and its object is active: touches below it are ignored.
    static bool IsShowing() {
        Obj<LoginBonus> instance = Instance();
        return instance != nullptr && instance->gameObject()->activeSelf();
    }

private:
    void Awake() { UniqueAwake(); }
};
