#pragma once

// Where a material is found ("Menu_Custom_Material_WayOfTaken", stacked on the material's detail, on
// gv.CustomSelectedMaterial): the material's icon, name, use and count, and its sources, the missions that drop it,
// asked of the server ("/get_way_of_take_material") the first time a material is shown and kept in
// gv.WayOfTakeMaterialDictionary for later visits, in the numeric order of their mission ids. A source's to-mission
// button (on when its mission can be played now, see UI_MaterialWayOfTakenItem) reads the mission (and an event
// mission's event) from the local table, clears the chapter, supporter, event and raid selections and opens
// "Menu_MissionSelect" stacked with that mission, to be started as a normal mission. Main thread only.

#include "game/data/model/Item.h"
#include "game/data/model/RaidRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class UILabel;
class UISprite;
class WayOfTakeMaterialMessage;
namespace Tovrin1::Model {
class Mission;
}

class UI_Custom_Material_WayOfTaken : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Material_WayOfTaken, MenuContents)
public:
    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> iconBackground, rarity;
    Obj<UILabel> name, type, count;
    Obj<TavroEngine::GameObject> scrollView, parent;

    std::shared_ptr<Tovrin1::Model::Item> SelectedMaterial;
    std::shared_ptr<Tovrin1::Model::WayOfTakeMaterial> SelectedWayOfTakeMaterial;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onClick_Back();
    void onClick_ToMission(Ref<WayOfTakeMaterialMessage> source);

    void requestSources();
    void onGetWayOfTakeMaterial(std::shared_ptr<std::vector<Tovrin1::Model::WayOfTakeMaterial>> rows);
    void onGetWayOfTakeMaterialFailed(int errorCode);
    void onGetMission(const Tovrin1::Model::Mission& mission);
    void toMissionSelect();

    class Listener;

private:
    void setMaterialStatus();
    void createWayOfTakeMaterialList(std::vector<Tovrin1::Model::WayOfTakeMaterial>& rows);
    std::shared_ptr<Listener> m_Listener;
};
