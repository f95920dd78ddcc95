#pragma once

// The sale of one material ("Menu_Custom_Material_Sell"), on gv.CustomSelectedMaterial: the pieces to sell, from 1 to
// the 64-bit count held, with -10, -1, +1, +10, reset and max, and the total (price x pieces in 64 bits; a total past
// that range is not offered). Execute asks Yes/No and sends "/sell_material"; a sale lands on the material list with
// the menu stack cut back to it; 183 keeps the screen as it was. Main thread only.

#include "game/data/model/Item.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>

class UILabel;
class UISprite;

class UI_Custom_Material_Sell : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Material_Sell, MenuContents)
public:
    Obj<UISprite> iconBg, rarity;
    Obj<TavroEngine::GameObject> icon, isNew;
    Obj<UILabel> name, count, sellPrice, sellCount, totalSellPrice;

    std::shared_ptr<Tovrin1::Model::Item> SelectedItemData;
    int64_t SetSellCount = 1;

    void onEnter(CompleteEventHandler handler) override;
    void setData(const Tovrin1::Model::Item& item);
    void updateDisplay();
    void onClick_TenMinus() { step(-10); }
    void onClick_OneMinus() { step(-1); }
    void onClick_OnePlus() { step(1); }
    void onClick_TenPlus() { step(10); }
    void onClick_Reset();
    void onClick_Max();
    void onClick_Execute();
    void onClick_Back();
    void sellMaterial();
    void onSellMaterial();
    void onSellMaterialFailed(int errorCode);

    class Listener;

private:
    void step(int64_t delta);
    std::shared_ptr<Listener> m_Listener;
};
