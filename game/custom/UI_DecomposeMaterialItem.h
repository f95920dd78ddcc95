#pragma once

// A material a decomposition gives ("Prefabs/UI/UI_DecomposeMaterialItem"): its icon, background, rarity and the
// count received. Once the screen has read the player's row of it, a material the player never had is dimmed and
// not tappable; a tap sends the target "onClick_MaterialIcon" with this item. Main thread only.

#include "game/data/model/EquipmentRecords.h"
#include "game/data/model/Item.h"
#include "game/data/util/GameObjectUtils.h"

#include <memory>

class UIButton;
class UILabel;
class UISprite;

class UI_DecomposeMaterialItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_DecomposeMaterialItem, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> icon, filter;
    Obj<UISprite> iconBackground, rarity;
    Obj<UILabel> count;
    Obj<UIButton> button;

    Obj<TavroEngine::GameObject> Target;
    System::String MaterialId;
    std::shared_ptr<Tovrin1::Model::Item> ItemData;

    static Obj<UI_DecomposeMaterialItem> create(const Obj<TavroEngine::GameObject>& parent,
                                                const Obj<TavroEngine::GameObject>& target,
                                                const Tovrin1::Model::EquipmentCompositionMaterial& material);
    void setItemData(const Tovrin1::Model::Item* item);
    void onClick_Item();
};

// An item a decomposition gave ("Prefabs/UI/UI_DecomposeResultItem"): icon, background, rarity, name and count.
class UI_DecomposeResultItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_DecomposeResultItem, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> iconBackground, rarity;
    Obj<UILabel> name, count;

    static Obj<UI_DecomposeResultItem> create(const Obj<TavroEngine::GameObject>& parent,
                                              const Tovrin1::Model::Item& item);
};
