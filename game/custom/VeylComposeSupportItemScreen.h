#pragma once

// The last step of a veyl composition, written once for the bike's and the weapon's screens
// (UI_Custom_Bike_VeylComposeSupportItem, UI_Custom_Weapon_VeylComposeSupportItem): the item, the material chosen
// (gv.VeylComposeSelectedVeylStone or gv.VeylComposeSelectedOrbium) and the configured support items (the held rows,
// or placeholders of the login's descriptions with none held), then the preview ("/pre_composition" with the kind's
// category, execute type VeylComposition and the material), on which the screen fades in: the element the blend
// adds, the chance and effect of every rank with and without the chosen booster (rises and falls marked), the Kor
// cost. A booster slot toggles the choice (gv.VeylComposeSelectedSupportItem) with its sound; no request is sent.
// Compose asks in the icon box and sends the kind's request; its reply plays the veyl presentation
// (VeylComposeDirection.h), ended after `directionSecond` seconds or by a touch once it reports itself finished (a
// touch before asks it to skip ahead), and then the result opens.
//
// `Self` is the screen (its script class, which registers the fields in its prefab's order with its own); it gives
// what its kind differs in: its names and menus (kScreen, kHub, kResult), its category, presentation and refusal
// values, the item in gv and whether it is equipped or in a preset, the element value it shows (the weapon's attack,
// the bike's defence in the blend's element: ElementValues and elementValueLabel), the request and where the result
// is kept. Both screens fill the same widgets: the marks, the compatibility stars in the element's colour, the
// element's name sprites, the material's frame and rarity, each booster's rarity and rank, the slot looks, the
// over-limit and veyl badges. `Row` is the item it composes. Included only by the two screens' headers; the bodies are in
// VeylComposeSupportItemScreenImpl.h, instantiated in the screens' units. Main thread only.

#include "engine/script/api/Color.h"
#include "game/custom/VeylComposeShared.h"
#include "game/data/model/Item.h"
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

namespace Tovrin1::Custom {

template <class Self, class Row> class VeylComposeSupportItemOf : public MenuContents {
public:
    using Preview = Tovrin1::Network::PreCompositionResponse;

    Obj<UILabel> name;
    Obj<TavroEngine::GameObject> icon, iconBackground;
    Obj<UISprite> rarity;
    Obj<TavroEngine::GameObject> isEquip, isProtect, isNew, isAntiEnemy;
    Obj<UILabel> level, elementCompatibility;
    Obj<UISprite> elementCompatibilitySprite;
    Ref<System::Array<Obj<UISprite>>> elementIcon, elementTextIcon;
    Ref<System::Array<Obj<UILabel>>> veylRate, veylRateUpDown, veylElementAddValue;
    Obj<TavroEngine::GameObject> overLimitObject;
    Obj<UILabel> overLimitLabel;
    Obj<TavroEngine::GameObject> veylCompositionObject;
    Obj<UILabel> veylCompositionLabel;
    Obj<UILabel> materialTitle;
    Obj<TavroEngine::GameObject> materialIcon, materialIconBackground;
    Obj<UISprite> materialRarity;
    Obj<UILabel> materialName, materialEffect, materialUseCount;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> supportItemIcon, supportItemIconBackground, supportItemIconEffect;
    Ref<System::Array<Obj<UISprite>>> supportItemRarity, supportItemRank;
    Ref<System::Array<Obj<UILabel>>> supportItemCount, supportItemButtonLabel;
    Ref<System::Array<Obj<UIButton>>> supportItemButton;
    TavroEngine::Color enableSupportItemColor{1, 1, 1, 1}, disableSupportItemColor{0.5f, 0.5f, 0.5f, 1},
        selectedSupportItemButtonColor{1, 0.85f, 0.3f, 1};
    Ref<System::Array<TavroEngine::Color>> elementColor;
    Obj<UILabel> cost;
    Obj<UIButton> composeButton;
    Obj<UILabel> composeLabel;
    Obj<TavroEngine::GameObject> composeHelpObject;
    Obj<UILabel> composeHelpLabel;
    Obj<TavroEngine::AudioClip> selectSupportItem, releaseSupportItem;
    System::String rateUpColorString, rateDownColorString;
    Obj<VeylComposeDirectionCreater> direction;
    float directionSecond = 10.0f;

    std::shared_ptr<Row> ItemData;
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
    // The widgets of the booster choice, the slot looks included.
    VeylChoiceWidgets choiceWidgets() const;
    void onClick_SupportItem(int32_t index);
    void onClick_SupportItem01() { onClick_SupportItem(0); }
    void onClick_SupportItem02() { onClick_SupportItem(1); }
    void onClick_SupportItem03() { onClick_SupportItem(2); }
    void onClick_ChangeMaterial();
    void onClick_Compose();
    void veylCompose();
    // The compose request's answers, from the screen's listener.
    void onVeylComposed(std::shared_ptr<Row> result);
    void onVeylComposeFailed(int errorCode);
    void onClick_Back();
    void Update();
    void startDirection(const std::shared_ptr<Row>& result);
    void endDirection();

    class Listener; // the preview's answers

private:
    Self& self() { return static_cast<Self&>(*this); }
    std::shared_ptr<Listener> m_Listener;
    uint32_t m_ReadSerial = 0;
    // The presentation's stopwatch: when it started on the real-time clock, and the seconds it has run.
    double DirectionStopwatch = 0;
    double m_DirectionElapsed = 0;
};

} // namespace Tovrin1::Custom
