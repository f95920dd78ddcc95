#pragma once

// A material a decomposition gives ("Prefabs/UI/UI_DecomposeMaterialItem"): its icon, background, rarity and the
// count received. Once the screen has read the player's row of it, a material the player never had is dimmed and
// not tappable. A tap sends the target "onClick_MaterialIcon" with a copy of the row (RowMessage); before the screen
// has given one, the row is read locally and sent when it exists (not kept: the next tap reads again). Main thread
// only.

#include "game/data/model/EquipmentRecords.h"
#include "game/data/model/Item.h"
#include "game/data/util/GameObjectUtils.h"

#include <memory>
#include <optional>

class UIButton;
class UILabel;
class UISprite;

class UI_DecomposeMaterialItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_DecomposeMaterialItem, MyScriptBehaviour)
public:
    Obj<UISprite> icon;
    Obj<TavroEngine::GameObject> filter;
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
    void onGetItem(const std::optional<Tovrin1::Model::Item>& response);
    void onGetItemFailed();
};

// An item a decomposition gave ("Prefabs/UI/UI_DecomposeResultItem"): icon, background, rarity, name and count, the
// new mark of an item the player had not had, and the great-success mark beside the count when the last composition
// was a great success (gv.IsGreatSuccess as it is when the item is filled). Main thread only.
class UI_DecomposeResultItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_DecomposeResultItem, MyScriptBehaviour)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon, isNew;
    Obj<UISprite> rarity;
    Obj<UILabel> count;
    Obj<TavroEngine::GameObject> countSuccess;
    Obj<UILabel> name;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                              const Tovrin1::Model::Item& material);
    // The decomposition results' list: the old items under `parent` taken down, one item per obtained item (none
    // without a list), the list scrolled to its top. The bike's and the weapon's result screens both show it.
    static void createList(const Obj<TavroEngine::GameObject>& scrollView, const Obj<TavroEngine::GameObject>& parent,
                           const std::vector<std::shared_ptr<Tovrin1::Model::Item>>* list);
    void setData(const Tovrin1::Model::Item& item);
};

// The over-limit's material item: a shell that makes the general help item ("Prefabs/UI/UI_HelpItem", named
// "Help") under `parent`; its fields are not filled and `target` is not used, as no screen lists over-limit
// materials with it yet.
class UI_OverLimitMaterialItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_OverLimitMaterialItem, MyScriptBehaviour)
public:
    Obj<UISprite> icon;
    Obj<UILabel> count;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Obj<TavroEngine::GameObject>& target);
};
