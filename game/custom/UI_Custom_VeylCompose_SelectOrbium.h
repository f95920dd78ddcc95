#pragma once

// The veyl composition's orbium choice ("Menu_Custom_VeylCompose_SelectOrbium", from a weapon's or bike's veyl hub):
// the fever gauge and the orbium box first, the equipped weapon read into gv.CurrentEquipWeapon (unless it is
// already there), then the player's orbium as `UI_VeylComposeOrbiumItem` cells under the stored "HaveOrbium" sort,
// on the placeholder list's schedule (a screenful and a line at once, then one every second frame). A selectable cell
// becomes gv.VeylComposeSelectedOrbium (the stone cleared); an equipped one after the equip-weapon window (back closes
// it first). Then the weapon's support items when gv.CustomSelectedWeapon is set, else the bike's (back to them when
// they opened this screen). The list does not scroll in a forced tutorial. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/OrbiumRows.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/grids/GridBase.h"

#include <memory>
#include <vector>

class RowMessage;
class OrbiumGrid;
class UILabel;
class UI_SelectOrbiumItem;
class UI_VeylComposeOrbiumItem;

class UI_Custom_VeylCompose_SelectOrbium : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_VeylCompose_SelectOrbium, MenuContents)
public:
    Obj<UILabel> sort;
    Obj<TavroEngine::GameObject> sortWindow, scrollView, orbiumParent, feverParent, orbiumBoxParent;
    TavroEngine::Vector3 feverPosition, orbiumBoxPosition;

    Obj<OrbiumGrid> Grid;
    // Cells made with the list (a screenful and a line); the others follow one every second frame.
    size_t InitializeListCount = 0;
    std::vector<Tovrin1::Model::Orbium> OrbiumList;
    Obj<TavroEngine::GameObject> OrbiumEquipWeaponWindow; // the equipped orbium's warning, made on first use

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetOrbiumList(std::vector<Tovrin1::Model::Orbium> list);
    void onCreate_Item(Obj<UI_VeylComposeOrbiumItem> item);
    void selectOrbiumItem(Obj<UI_VeylComposeOrbiumItem> item);
    // The generic orbium cell's tap (a layout placing UI_SelectOrbiumItem here): the orbium's detail opens.
    void onClick_SelectOrbiumItem(Ref<RowMessage> orbium);
    void onClick_OrbiumEquipWeaponWindowExecute();
    void onClick_Sort();
    void onChangeFavoritePrior();
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    // The shared window's settings, or the key window's one key (UI_SelectOrbiumSortWindow in `sortWindow`, not
    // stored).
    void onChangeActiveSort(Ref<System::Object> answer);
    void onClick_SortKey();
    void onClick_Back();

private:
    void readOrbium();
    void nextMenu();
    uint32_t m_ReadSerial = 0;
};
