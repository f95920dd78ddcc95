#pragma once

// The shop's top screen ("Menu_Shop"): the player's weapon, orbium, bike and friend counts with their limits, and
// the buttons to buy gems ("Menu_Shop_Jem"), exchange gems ("Menu_Shop_GemExchange", shown only while the server
// allows it), recover stamina and extend the four possessions through the shop's message box, whose result box
// refreshes the counts. While the tutorial shows an explanation step the screen waits before it comes in.
// Main thread only.

#include <cstdint>

#include "game/menu/framework/MenuContents.h"
#include "game/screens/ShopMessageBox.h"
#include "platform/runtime/IEnumerator.h"

class UILabel;

class UI_Shop : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Shop, MenuContents)
public:
    Obj<UILabel> wepaonPossession;
    Obj<UILabel> orbiumPossession;
    Obj<UILabel> bikePossession;
    Obj<UILabel> friendCount;
    Obj<TavroEngine::GameObject> itemExchangeButton;
    // A purpose property: the buttons open the box each with their own purpose, so the screen never reads it.
    GameEnum::Shop ShopType = GameEnum::Shop::None;
    int64_t useGemCount = 0;

    void onEnter(CompleteEventHandler handler) override;
    void initialize();
    void setBoxCount();

    void onClick_BuyJem();
    void onClick_RecoveryGasoline();
    void onClick_GemExchange();
    void onClick_ExtendWeapon();
    void onClick_ExtendOrbium();
    void onClick_ExtendBike();
    void onClick_ExtendFriend();

private:
    static IEnumerator waitExplanationStepFinish(Obj<UI_Shop> self);
    void openShopBox(ShopMessageBox::Shop purpose);
};
