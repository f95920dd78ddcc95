#pragma once

// The last step of a weapon's veyl composition ("Menu_Custom_Weapon_VeylComposeSupportItem"): the weapon, the
// material chosen (gv.VeylComposeSelectedVeylStone or gv.VeylComposeSelectedOrbium) and the configured support items
// (the held rows, or placeholders of the login's descriptions with none held), then the preview ("/pre_composition"
// with category Weapon, execute type VeylComposition and the material), on which the screen fades in: the element
// the blend adds with the weapon's attack and compatibility in it, the chance and effect of every rank with and
// without the chosen booster (rises and falls marked), the Kor cost. A booster slot toggles the choice
// (gv.VeylComposeSelectedSupportItem) with its sound; no request is sent. Compose asks in the icon box and sends
// "/veyl_compose_weapon"; its reply (gv.VeylComposeWeaponResult) plays the weapon's veyl presentation
// (VeylComposeDirection.h), ended after `directionSecond` seconds or by a touch once it reports itself finished (a
// touch before asks it to skip ahead), and then the result opens. The bike's twin is
// UI_Custom_Weapon_VeylComposeSupportItem. Main thread only.

#include "game/data/model/Item.h"
#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/MenuContents.h"
#include "game/network/CallResponses.h"

#include <memory>
#include <vector>

class UIButton;
class VeylComposeDirectionCreater;
class UILabel;
class UISprite;
namespace TavroEngine {
class AudioClip;
} // namespace TavroEngine

class UI_Custom_Weapon_VeylComposeSupportItem : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_VeylComposeSupportItem, MenuContents)
public:
    using Preview = Tovrin1::Network::PreCompositionResponse;

    Obj<UILabel> name;
    Obj<TavroEngine::GameObject> icon, iconBackground;
    Obj<UISprite> rarity;
    Obj<TavroEngine::GameObject> isEquip, isProtect, isNew, isAntiEnemy;
    Obj<UILabel> level, elementPower, elementCompatibility;
    Obj<UISprite> elementCompatibilitySprite;
    Ref<System::Array<Obj<UISprite>>> elementIcon, elementTextIcon;
    Obj<TavroEngine::GameObject> overLimitObject;
    Obj<UILabel> overLimitLabel;
    Obj<TavroEngine::GameObject> veylCompositionObject;
    Obj<UILabel> veylCompositionLabel;
    Ref<System::Array<Obj<UILabel>>> veylRate, veylRateUpDown, veylElementAddValue;
    Obj<UILabel> materialTitle;
    Obj<TavroEngine::GameObject> materialIcon, materialIconBackground;
    Obj<UISprite> materialRarity;
    Obj<UILabel> materialName, materialEffect, materialUseCount;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> supportItemIcon, supportItemIconEffect;
    Ref<System::Array<Obj<UILabel>>> supportItemCount, supportItemButtonLabel;
    Ref<System::Array<Obj<UISprite>>> supportItemRarity, supportItemRank;
    Ref<System::Array<Obj<UIButton>>> supportItemButton;
    TavroEngine::Color enableSupportItemColor{1, 1, 1, 1}, disableSupportItemColor{0.5f, 0.5f, 0.5f, 1},
        selectedSupportItemButtonColor{1, 0.85f, 0.3f, 1};
    Obj<UILabel> cost;
    Obj<UIButton> composeButton;
    Obj<UILabel> composeLabel;
    Obj<TavroEngine::GameObject> composeHelpObject;
    Obj<UILabel> composeHelpLabel;
    Obj<TavroEngine::AudioClip> selectSupportItem, releaseSupportItem;
    Ref<System::Array<TavroEngine::Color>> elementColor;
    System::String rateUpColorString, rateDownColorString;
    Obj<VeylComposeDirectionCreater> direction;
    float directionSecond = 10.0f;

    std::shared_ptr<Tovrin1::Model::Weapon> WeaponData;
    std::vector<Tovrin1::Model::Item> VeylBooster;
    std::vector<Preview::VeylCompositionParam> VeylParam;
    GameEnum::Element DirectionElement = GameEnum::Element::None;
    int64_t DirectionCatalystRank = 0;
    bool IsRunDirection = false;

    void onEnter(CompleteEventHandler handler) override;
    void onGetVeylBoosterList(const std::vector<Tovrin1::Model::Item>& list);
    void preComposition();
    void onPreComposition(std::shared_ptr<Preview::VeylCompositionValue> value);
    void onPreCompositionFailed(int errorCode);
    void setData(const Preview::VeylCompositionValue& value);
    void setSupportItem();
    void onClick_SupportItem(int32_t index);
    void onClick_SupportItem01() { onClick_SupportItem(0); }
    void onClick_SupportItem02() { onClick_SupportItem(1); }
    void onClick_SupportItem03() { onClick_SupportItem(2); }
    void onClick_ChangeMaterial();
    void onClick_Compose();
    void veylCompose();
    void onVeylComposeWeapon(std::shared_ptr<Tovrin1::Model::Weapon> result);
    void onVeylComposeWeaponFailed(int errorCode);
    void onClick_Back();
    void Update();
    void startDirection(const std::shared_ptr<Tovrin1::Model::Weapon>& result);
    void endDirection();

    class Listener;

private:
    std::shared_ptr<Listener> m_Listener;
    uint32_t m_ReadSerial = 0;
    double m_DirectionElapsed = 0; // seconds of the presentation on the 60 Hz clock
};
