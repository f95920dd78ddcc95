#pragma once

// The orbium sale: the list ("Menu_Custom_Orbium_SellList", stacked from the orbium list) shows every orbium as a
// UI_SellOrbiumItem placeholder cell under the stored "HaveOrbium" sort; up to ten are picked (a protected one not
// at all, an equipped one after the equip-weapon window), numbered in picking order, with the count and the summed
// sale price (64-bit; a sum past the range shows "-" and keeps execute off). Execute hands the picks to the check
// ("Menu_Custom_Orbium_SellCheck") through gv.SelectOrbiumList. After a sale the list is read again with nothing
// picked. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/custom/CompositionRules.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/grids/GridBase.h"
#include "game/menu/grids/OrbiumGrids.h"

#include <memory>
#include <vector>

class OrbiumGrid;
class UIButton;
class UILabel;
class UISprite;
namespace TavroEngine {
class AudioClip;
}

// A cell of the sale list: icon, marks, rarity, name, level, price, the protect and pick veils and the pick's number.
class UI_SellOrbiumItem : public ListItemBase, public OrbiumGrid::IOrbium {
    TAVRO_SCRIPT_CLASS(UI_SellOrbiumItem, ListItemBase)
public:
    Obj<UIButton> button;
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon, isEquip, isProtect, isNew;
    Obj<UISprite> rarity;
    Obj<UILabel> name, level, sellMoney;
    Obj<TavroEngine::GameObject> protectFilter, selectFilter;
    Obj<UISprite> selectNumberSprite;
    Obj<TavroEngine::AudioClip> audioClipOrbiumSelect, audioClipOrbiumRelease;

    Obj<TavroEngine::GameObject> Target, Parent;
    int32_t SelectNumber = 0, Index = 0;
    bool IsSell = false;

    static Obj<UI_SellOrbiumItem> create(const Obj<TavroEngine::GameObject>& parent,
                                         const Obj<TavroEngine::GameObject>& target,
                                         const Tovrin1::Model::Orbium& orbium, int32_t index);
    void SetOrbiumData(const Tovrin1::Model::Orbium& orbium);
    void setSelectNumber(int32_t number);
    void onClick_SelectOrbiumItem();

    const Tovrin1::Model::Orbium* OrbiumData() const override { return m_Orbium.get(); }
    std::shared_ptr<Tovrin1::Model::Orbium> m_Orbium;
};

class UI_Custom_Orbium_SellList : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Orbium_SellList, MenuContents)
public:
    static constexpr int32_t MaxSelectNumber = 10;
    Obj<UILabel> sort, sellCount, sellMoney;
    Obj<TavroEngine::GameObject> scrollView, orbiumParent, orbiumBoxParent, keyWindow;
    TavroEngine::Vector3 orbiumBoxPosition;
    Obj<UIButton> executeButton, unselectButton;
    Obj<TavroEngine::AudioClip> audioClipOrbiumRelease;

    std::vector<Obj<UI_SellOrbiumItem>> selectOrbiumList;
    Obj<UI_SellOrbiumItem> selectOrbiumItem;
    Obj<OrbiumGrid> Grid;
    Obj<TavroEngine::GameObject> OrbiumEquipWeaponWindow; // made on the first equipped pick, then reused

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetOrbiumList(std::vector<Tovrin1::Model::Orbium> list);
    void onCreate_Item(Obj<UI_SellOrbiumItem> item);
    void setSelectOrbiumItem(Obj<UI_SellOrbiumItem> item);
    void onClick_OrbiumEquipWeaponWindowExecute();
    void removeSelectOrbiumItem(Obj<UI_SellOrbiumItem> item);
    void onClick_Execute();
    void onClick_Unselect();
    void onClick_Sort();
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    // The shared window's settings, or the key window's one key (UI_SellOrbiumSortWindow in `keyWindow`, not stored).
    void onChangeActiveSort(Ref<System::Object> answer);
    void onClick_SortKey();
    void onClick_Back();

private:
    void pickSelected();
    void setSelectInfo();
    void renumber();
    Tovrin1::Custom::OrbiumSalePicks m_Picks;
    uint32_t m_ReadSerial = 0;
};
