#pragma once

// One orbium in full ("Menu_Custom_Orbium_Selected", stacked): icon, marks, rarity, level, experience, effect, cool
// time, element and skill text. In view mode (the opener left the row in gv.OrbiumDetailData, which this empties)
// it only shows; otherwise it shows gv.CustomSelectedOrbium read again (as handed over in the orbium-strengthen
// tutorial) with four actions: strengthen and evolve (their screens), the favourite mark toggled on the server after
// a question ("/change_protected_orbium") and the orbium taken off every weapon after the equip-weapon window has
// listed them ("/remove_all_equip_orbium"). Both write the changed row back to gv.CustomSelectedOrbium. Main thread
// only.

#include "game/data/model/OrbiumRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>

class UIButton;
class UILabel;
class UISprite;

class UI_Custom_Orbium_Selected : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Orbium_Selected, MenuContents)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon, isEquip, isProtect, isNew;
    Obj<UISprite> rarity;
    Obj<UILabel> name, level, experience, effectType, effectValue, coolTime, effectDescription;
    Obj<UISprite> elementIcon, elementTextIcon;
    Obj<UIButton> buttonStrengthen, buttonEvolve, buttonFavorite, buttonRemove;
    Obj<UISprite> spriteFavoriteIcon;

    std::shared_ptr<Tovrin1::Model::Orbium> SelectedOrbiumData;
    Obj<TavroEngine::GameObject> OrbiumEquipWeaponWindow; // made on the first removal, then reused

    void onEnter(CompleteEventHandler handler) override;
    void setData(const Tovrin1::Model::Orbium& orbium);
    void onClick_Strengthen();
    void onClick_Evolve();
    void onClick_Favorite();
    void onClick_Remove();
    void onClick_OrbiumEquipWeaponWindowExecute();
    void onClick_Back();
    void changeProtectedOrbium();
    void requestRemoveAllEquipOrbium();
    void onChangeProtectedOrbium(std::shared_ptr<Tovrin1::Model::Orbium> target);
    void onRemoveAllEquipOrbium();
    void onRequestFailed(int errorCode, bool isRemoval);

    class Listener;

private:
    std::shared_ptr<Listener> m_Listener;
    uint32_t m_ReadSerial = 0;
};
