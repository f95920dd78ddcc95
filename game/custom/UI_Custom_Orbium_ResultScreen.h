#pragma once

// The orbium's result screens, one mechanism: the orbium the server returned (gv.ComposedOrbiumResult, which becomes
// gv.CustomSelectedOrbium) as a card with its level, experience, effect, cool time, description and element, the
// great-success notice, and the achievement bar when achievements were cleared. Confirm (also the header's back) cuts
// the menu stack back to the orbium detail and opens it again, not stacked, on the result orbium. The screens on it:
// UI_Custom_Orbium_ResultStrengthen and UI_Custom_Orbium_ResultEvolve. Main thread only.

#include "game/data/model/OrbiumRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>

class UILabel;
class UISprite;

class UI_Custom_Orbium_ResultScreen : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Orbium_ResultScreen, MenuContents)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon, isEquip, isProtect, isNew;
    Obj<UISprite> rarity;
    Obj<UILabel> name, level, experience, effectType, effectValue, coolTime, effectDescription;
    Obj<UISprite> elementIcon, elementTextIcon;
    Obj<TavroEngine::GameObject> successMessage;

    std::shared_ptr<Tovrin1::Model::Orbium> ResultOrbiumData;

    void onEnter(CompleteEventHandler handler) override;
    void setData(const Tovrin1::Model::Orbium& orbium);
    void onClick_Confirm();

protected:
    // After the header is bound and the result taken: fills the card, opens the bar and fades in.
    virtual void show();
    virtual System::String coolTimeText(int64_t recoveryTime) const;
    void openAchievementBar();
};
