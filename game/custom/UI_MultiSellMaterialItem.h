#pragma once

// One entry of the multi-sale ("Prefabs/UI/UI_MultiSellMaterialItem"): the material's icon, rarity, name, its sale
// price per piece in kor, the count held and the pieces chosen, from 0 to the 64-bit count held with -10, -1, +1 and
// +10. Made full only (the list's PlaceholderList makes it as its row nears the view); every press sends the screen
// "onClick_ItemPlusMinus" with the price of the change (0 when the bound held it). Main thread only.

#include "game/data/model/Item.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/menu/grids/MaterialGrid.h"

#include <memory>

class UILabel;
class UISprite;

class UI_MultiSellMaterialItem : public ListItemBase, public MaterialGrid::IMaterial {
    TAVRO_SCRIPT_CLASS(UI_MultiSellMaterialItem, ListItemBase)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon, isNew;
    Obj<UISprite> rarity;
    Obj<UILabel> name, sellPrice, sellCount, haveCount;

    Obj<TavroEngine::GameObject> Parent, Target;
    int32_t Index = 0;
    int64_t SetSellCount = 0;
    // The pieces chosen before the last press.
    int64_t BeforeSetSellCount = 0;

    static Obj<UI_MultiSellMaterialItem> create(const Obj<TavroEngine::GameObject>& parent,
                                                const Obj<TavroEngine::GameObject>& target,
                                                const Tovrin1::Model::Item& material, int32_t index);
    void setData(const Tovrin1::Model::Item& material);
    // Shows the pieces chosen and tells the screen the price of the change since the last press.
    void updateDisplay();
    void onClick_TenMinus() { step(-10); }
    void onClick_OneMinus() { step(-1); }
    void onClick_OnePlus() { step(1); }
    void onClick_TenPlus() { step(10); }

    const Tovrin1::Model::Item* MaterialData() const override { return m_Item.get(); }
    std::shared_ptr<Tovrin1::Model::Item> m_Item;

private:
    void step(int64_t delta);
};
