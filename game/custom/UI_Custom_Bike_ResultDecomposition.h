#pragma once

// The decomposition's result ("Menu_Custom_Bike_ResultDecomposition"): the bike given up (gv.CustomSelectedBike) by
// name and level, the great-success mark and the items got (gv.DecomposeMaterials). Confirm (or the header's back)
// returns to the bike list, the menu stack cut back to it. Main thread only.

#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

namespace Tovrin1::Model {
class Bike;
class Item;
} // namespace Tovrin1::Model

class UILabel;

class UI_Custom_Bike_ResultDecomposition : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_ResultDecomposition, MenuContents)
public:
    Obj<TavroEngine::GameObject> success;
    Obj<UILabel> resultMessage;
    Obj<TavroEngine::GameObject> scrollView, materialParent;
    // What the screen shows, taken from gv on entry: the bike given up and the items it gave.
    std::shared_ptr<Tovrin1::Model::Bike> DecomposedBike;
    std::shared_ptr<std::vector<std::shared_ptr<Tovrin1::Model::Item>>> ResultMaterials;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    // One result item per obtained item under materialParent (the old ones first taken down), scrolled to the top.
    void createDecomposeMaterialList(const std::vector<std::shared_ptr<Tovrin1::Model::Item>>* list);
    void onClick_Confirm();
};
