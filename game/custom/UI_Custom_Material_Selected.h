#pragma once

// One material's detail ("Menu_Custom_Material_Selected"), on gv.CustomSelectedMaterial: icon, rarity, name, kind,
// unit price and count held (the sale button on while any is held), and the equipment it is the key material of
// (with the count owned; its create button only when the list of materials opened this screen). The new mark is
// cleared on the row and in the local table on entry. Sale and sources open stacked. Main thread only.

#include "game/data/model/Item.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>

class UIButton;
class UILabel;
class UISprite;

class UI_Custom_Material_Selected : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Material_Selected, MenuContents)
public:
    Obj<UISprite> iconBg, rarity;
    Obj<TavroEngine::GameObject> icon, isNew;
    Obj<UILabel> name, type, sellPrice, count;
    Obj<UIButton> sellButton;
    Obj<TavroEngine::GameObject> creatableParent, creatableMaterialName, creatableEquipmentName,
        creatableEquipmentCount, creatableEquipementIcon, creatableEquipementIconBackground, createButton;
    Obj<UISprite> creatableEquipmentRarity;

    std::shared_ptr<Tovrin1::Model::Item> SelectedMaterialData;

    void onEnter(CompleteEventHandler handler) override;
    void setMaterialData(const Tovrin1::Model::Item& item);
    void setCreatableInfo(const Tovrin1::Model::Item::CreatableEquipmentInfo* info);
    void onClick_WayOfTaken();
    void onClick_Sell();
    void onClick_Create();
    void onClick_Back();

private:
    void updateItem();
};
