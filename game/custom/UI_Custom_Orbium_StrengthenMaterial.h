#pragma once

// The orbium strengthening's execution ("Menu_Custom_Orbium_StrengthenMaterial", stacked from the material
// selection): the server's preview of gv.CustomSelectedOrbium fed with gv.SelectOrbiumList ("/pre_composition",
// category Orbium, execute type Strengthen, {"orbium_id_list": [...]}): level, experience, effect and cool time after
// it, the great-success chance, the Kor cost (the base's cost per fed orbium, red when short; the server refuses a
// shortfall with 40) and the experience gained, with a UI_OrbiumStrengthenMaterialItem per fed orbium (a tap opens
// its detail in view mode). Execute asks in the icon box, sends "/strengthen_orbium", plays the presentation
// (DirectionStrengthenOrbium on the composition frame's clock: 10 s, a touch or back) and opens
// "Menu_Custom_Orbium_ResultStrengthen" with gv.ComposedOrbiumResult. 232 goes back to the selection after its box.
// Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/custom/CompositionFrame.h"
#include "game/data/model/OrbiumRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class RowMessage;
class UILabel;
class UISprite;
class UI_OrbiumStrengthenMaterialItem;
namespace Tovrin1::Network {
class PreCompositionResponse;
class StrengthenOrbiumResponse;
} // namespace Tovrin1::Network

class UI_Custom_Orbium_StrengthenMaterial : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Orbium_StrengthenMaterial, MenuContents)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon, isEquip, isProtect, isNew;
    Obj<UISprite> rarity;
    Obj<UILabel> name, level, experience, effectType, effectValue, coolTime, effectDescription;
    Obj<UISprite> elementIcon, elementTextIcon;
    Obj<UILabel> successValue, costValue, getExperience;
    Obj<TavroEngine::GameObject> materialParent, feverParent;
    TavroEngine::Vector3 feverPosition;
    Obj<TavroEngine::GameObject> direction;
    float directionSecond = 10.0f;

    std::shared_ptr<Tovrin1::Model::Orbium> BaseOrbium;
    std::vector<Tovrin1::Model::Orbium> AddOrbiumList;
    std::shared_ptr<Tovrin1::Custom::CompositionFrame> Frame = std::make_shared<Tovrin1::Custom::CompositionFrame>();

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void Update();
    void preComposition();
    void onPreComposition(const Tovrin1::Network::PreCompositionResponse& response);
    void onPreCompositionFailed(int errorCode);
    void onClick_Execute();
    void strengthenOrbium();
    void onStrengthenOrbium(std::shared_ptr<Tovrin1::Model::Orbium> result);
    void onStrengthenOrbiumFailed(int errorCode);
    void onSelectOrbium(Ref<RowMessage> orbium);
    void onChargeFeverGauge(int32_t value);
    void endDirection();
    void onClick_Back();

    class Listener;

private:
    std::shared_ptr<Listener> m_Listener;
};
