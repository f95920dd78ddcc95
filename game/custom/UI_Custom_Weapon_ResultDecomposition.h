#pragma once

// The weapon decomposition's result ("Menu_Custom_Weapon_ResultDecomposition"): the weapon given up
// (gv.CustomSelectedWeapon) by name and level, the great-success mark, the achievements cleared and the items got
// (gv.DecomposeMaterials; none when the reply named none). Confirm (or the header's back) returns to the weapon list,
// the menu stack cut back to it. Main thread only.

#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

namespace Tovrin1::Model {
class Item;
class Weapon;
} // namespace Tovrin1::Model

class UILabel;

class UI_Custom_Weapon_ResultDecomposition : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_ResultDecomposition, MenuContents)
public:
    Obj<TavroEngine::GameObject> success;
    Obj<UILabel> resultMessage;
    Obj<TavroEngine::GameObject> scrollView, parent;
    // What the screen shows, taken from gv on entry: the weapon given up and the items it gave.
    std::shared_ptr<Tovrin1::Model::Weapon> DecomposedWeapon;
    std::shared_ptr<std::vector<std::shared_ptr<Tovrin1::Model::Item>>> ResultMaterials;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    // One result item per obtained item under parent (the old ones first taken down), scrolled to the top.
    void createDecomposeMaterialList(const std::vector<std::shared_ptr<Tovrin1::Model::Item>>* list);
    void onClick_Confirm();
};
