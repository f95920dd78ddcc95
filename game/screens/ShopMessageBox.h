#pragma once

// The least of the shop's message box that the menu's back key reaches: its game object is active while it shows,
// and onClick_Default closes it as its default button would. The shop's issue completes it in place. Registers with
// the menu controller's back key when its instance wakes. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/sys/UniqueComponent.h"

class ShopMessageBox : public UniqueComponent<ShopMessageBox> {
    TAVRO_SCRIPT_CLASS(ShopMessageBox, MyScriptBehaviour)
public:
    void onClick_Default();

protected:
    void initialize() override;

private:
    void Awake() { UniqueAwake(); }
};
