#pragma once

// A watcher for headless runs of the player through the shop (tests/game/shop/ShopFlowTest.sh): placed beside the
// game's start on the first level, kept across scene loads, it prints what a player would read, one line each, in
// the engine log ("mbShopFlowDriver: ... at frame N"): each message box's text as it opens, and the texts of the gem
// purchase and gem exchange screens that a sale or an exchange changes (the balances, the birthday steppers and their
// confirmation, the exchange's confirmation and result), whenever one changes while its screen is shown. It drives
// nothing: the taps come from the input file. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"

#include <map>
#include <string>

class UILabel;

class mbShopFlowDriver : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbShopFlowDriver, TavroEngine::ScriptBehaviour)

public:
    void Awake();
    void Update();

private:
    void Say(const std::string& text) const;
    // Prints `name` and the label's text when it is shown and differs from what was printed last under `name`.
    void Watch(const char* name, const Obj<UILabel>& label);

    std::string m_Box;
    std::map<std::string, std::string> m_Shown;
};
