#pragma once

// The orbium strengthening's first step ("Menu_Custom_Orbium_Strengthen", stacked from the orbium detail): every
// orbium held as a UI_StrengthenOrbiumItem placeholder cell under the stored "HaveOrbium" sort (in the orbium
// strengthen tutorial the tutorial's rows, the list not scrolling); up to five picked as food for
// gv.CustomSelectedOrbium (the base orbium and protected ones cannot be picked, an equipped one after the
// equip-weapon warning), numbered in picking order, with the count, the experience they give and the Kor it costs.
// Decide hands the picks to "Menu_Custom_Orbium_StrengthenMaterial" through gv.SelectOrbiumList. Beside the shared
// sort window, the list's own key window (UI_StrengthenOrbiumSortWindow in `keyWindow`) picks the first key alone
// and flips favourites first on the grid; its key is not stored. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/custom/CompositionRules.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/grids/GridBase.h"
#include "game/menu/grids/OrbiumGrids.h"
#include "platform/runtime/Array.h"

#include <memory>
#include <vector>

class OrbiumGrid;
class UIButton;
class UILabel;
class UISprite;
namespace TavroEngine {
class AudioClip;
}

// A cell of the list: icon, marks, rarity, name, level and the strengthening's cost, the base look (its veil and
// mark), the protect veil and the pick's veil with its number as a sprite (`selectIconName`, the names for picks 1,
// 2, ...: prefab data, at least MaxSelectCount of them).
class UI_StrengthenOrbiumItem : public ListItemBase, public OrbiumGrid::IOrbium {
    TAVRO_SCRIPT_CLASS(UI_StrengthenOrbiumItem, ListItemBase)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon, isEquip, isProtect, isNew;
    Obj<UISprite> rarity;
    Obj<UILabel> name, level, cost;
    Obj<TavroEngine::GameObject> baseFilter, selectFilter, protectFilter;
    Obj<UISprite> baseIcon, selectIcon;
    Ref<System::Array<System::String>> selectIconName;
    Obj<TavroEngine::AudioClip> audioClipOrbiumSelect, audioClipOrbiumRelease;

    Obj<TavroEngine::GameObject> Target, Parent;
    int32_t SelectNumber = 0, Index = 0;
    bool IsBase = false, IsProtect = false;

    static Obj<UI_StrengthenOrbiumItem> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Obj<TavroEngine::GameObject>& target,
                                               const Tovrin1::Model::Orbium& orbium, int32_t index);
    // Fills the cell; gv.CustomSelectedOrbium (the orbium being strengthened) must be set before.
    void setOrbiumData(const Tovrin1::Model::Orbium& orbium);
    // 0 (or less) hides the pick's veil and number; n shows both, the number as selectIconName[n - 1].
    void setSelectNumber(int32_t number);
    // Nothing for the orbium being strengthened or a protected one; else the pick's sound and "addSelectOrbiumItem",
    // or the release's and "removeSelectOrbiumItem", with this cell.
    void onClick_StrengthenOrbiumItem();

    const Tovrin1::Model::Orbium* OrbiumData() const override { return m_Orbium.get(); }
    std::shared_ptr<Tovrin1::Model::Orbium> m_Orbium;
};

class UI_Custom_Orbium_Strengthen : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Orbium_Strengthen, MenuContents)
public:
    static constexpr int32_t MaxSelectCount = 5;
    Obj<TavroEngine::GameObject> scrollView, orbiumParent;
    Obj<UILabel> materialCount, getExperience, cost, sort;
    Obj<TavroEngine::GameObject> feverParent, orbiumBoxParent;
    TavroEngine::Vector3 feverPosition, orbiumBoxPosition;
    Obj<UIButton> executeButton, unselectButton;
    Obj<TavroEngine::AudioClip> audioClipOrbiumRelease;
    Obj<TavroEngine::GameObject> keyWindow;

    std::vector<Obj<UI_StrengthenOrbiumItem>> selectOrbiumList;
    Obj<UI_StrengthenOrbiumItem> selectOrbiumItem;
    Obj<OrbiumGrid> Grid;
    Obj<TavroEngine::GameObject> OrbiumEquipWeaponWindow;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetOrbiumList(std::vector<Tovrin1::Model::Orbium> list);
    void onCreate_Item(Obj<UI_StrengthenOrbiumItem> item);
    void addSelectOrbiumItem(Obj<UI_StrengthenOrbiumItem> item);
    void removeSelectOrbiumItem(Obj<UI_StrengthenOrbiumItem> item);
    void onClick_OrbiumEquipWeaponWindowExecute();
    void onClick_Decide();
    void onClick_Unselect();
    void onClick_Sort();
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    // The shared window's settings, or the key window's one key.
    void onChangeActiveSort(Ref<System::Object> answer);
    void onClick_SortKey();
    void onClick_Back();
    void setSelectInfo();

private:
    void addStep();
    void renumber();
    Tovrin1::Custom::OrbiumSalePicks m_Picks{size_t(MaxSelectCount)};
    uint32_t m_ReadSerial = 0;
};
