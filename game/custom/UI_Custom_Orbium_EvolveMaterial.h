#pragma once

// The evolution's material ("Menu_Custom_Orbium_EvolveMaterial", stacked from the evolution screen): the player's
// other orbium of gv.CustomSelectedOrbium's kind, in the table's order, each a UI_OrbiumEvolveMaterialItem (a
// protected one or one below its cap dimmed and not pickable); an equipped one is picked after the equip-weapon
// warning. The pick is asked in the icon box (the material named, the evolved orbium shown), "/evolve_orbium" is sent
// with both orbium, the presentation DirectionEvolutionOrbium plays on the composition frame's clock (10 s, a touch
// or back) and "Menu_Custom_Orbium_ResultEvolve" opens with gv.ComposedOrbiumResult. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/custom/CompositionFrame.h"
#include "game/data/model/OrbiumRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class RowMessage;
class UI_OrbiumEvolveMaterialItem;

class UI_Custom_Orbium_EvolveMaterial : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Orbium_EvolveMaterial, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView, evolveMaterialParent, feverParent;
    TavroEngine::Vector3 feverPosition;
    Obj<TavroEngine::GameObject> direction;
    float directionSecond = 10.0f;

    std::shared_ptr<Tovrin1::Model::Orbium> BaseOrbium, AddOrbium;
    std::shared_ptr<Tovrin1::Model::Item> Ticket; // never one here
    Obj<TavroEngine::GameObject> OrbiumEquipWeaponWindow;
    std::shared_ptr<Tovrin1::Custom::CompositionFrame> Frame = std::make_shared<Tovrin1::Custom::CompositionFrame>();

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void Update();
    void onGetOrbiumList(const std::vector<Tovrin1::Model::Orbium>& list);
    void onClick_OrbiumEvolveMaterialItem(Ref<RowMessage> orbium);
    void onClick_OrbiumEquipWeaponWindowExecute();
    void evolveOrbiumConfirm();
    void evolveOrbium();
    void onEvolveOrbium(std::shared_ptr<Tovrin1::Model::Orbium> evolved);
    void onEvolveOrbiumFailed(int errorCode);
    void endDirection();
    void onClick_Back();

    class Listener;

private:
    std::shared_ptr<Listener> m_Listener;
    uint32_t m_ReadSerial = 0;
};
