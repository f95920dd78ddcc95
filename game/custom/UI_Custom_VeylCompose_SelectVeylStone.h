#pragma once

// The veyl stones, or the crumbs, held as the catalyst of a veyl composition
// ("Menu_Custom_VeylCompose_SelectVeylStone", gv.IsVeylComposeVeylStone choosing which): one
// UI_VeylComposeVeylStoneItem per row in the table's order, every cell made at once (a player holds few kinds of
// stone). A chosen one becomes gv.VeylComposeSelectedVeylStone (the orbium choice cleared) and the support items of the
// weapon or bike being composed open. Main thread only.

#include "game/data/model/Item.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class UIButton;
class UILabel;
class UISprite;

class UI_VeylComposeVeylStoneItem : public ListItemBase {
    TAVRO_SCRIPT_CLASS(UI_VeylComposeVeylStoneItem, ListItemBase)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon;
    Obj<UILabel> name, veylEffect, count;
    Obj<TavroEngine::GameObject> newObject;
    Obj<UIButton> button;
    Obj<UISprite> rarity;
    Obj<TavroEngine::GameObject> protectFilter, needCountObject;
    Obj<UILabel> needCountLabel;

    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Item> MaterialData;
    bool IsSelect = false;

    // Named "{index:D3}_{id}".
    static Obj<UI_VeylComposeVeylStoneItem> create(const Obj<TavroEngine::GameObject>& parent,
                                                   const Obj<TavroEngine::GameObject>& target,
                                                   const Tovrin1::Model::Item& material, int32_t index);
    void setMaterialData(const Tovrin1::Model::Item& material);
    void onClick_SelectMaterialItem();
};

class UI_Custom_VeylCompose_SelectVeylStone : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_VeylCompose_SelectVeylStone, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView, materialParent;
    Obj<UILabel> helpLabel;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void createMaterialList(std::vector<Tovrin1::Model::Item> list);
    void selectOrbiumItem(Obj<UI_VeylComposeVeylStoneItem> item);
    void onClick_Back();

private:
    uint32_t m_ReadSerial = 0;
};
