#pragma once

// One material of a creation ("Prefabs/UI/UI_CreateMaterialItem"): its icon, background and rarity, the count
// needed and, once the screen has read the player's row, the count held (tinted red when short; "0", dimmed and not
// tappable when the player never obtained it). A tap sends the target "onClick_MaterialIcon" with the held row
// (a copy, by RowMessage); before the row is known the tap reads it first and sends only when the row exists. Main
// thread only.

#include "game/data/model/EquipmentRecords.h"
#include "game/data/model/Item.h"
#include "game/data/util/GameObjectUtils.h"

#include <memory>

class UIButton;
class UILabel;
class UISprite;

class UI_CreateMaterialItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_CreateMaterialItem, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> iconBackground, rarity;
    Obj<TavroEngine::GameObject> iconFilter, countPanel;
    Obj<UILabel> needCount, currentCount;
    Obj<UISprite> countSprite;
    Obj<UIButton> button;

    Obj<TavroEngine::GameObject> Target;
    System::String MaterialId;
    std::shared_ptr<Tovrin1::Model::Item> ItemData; // none until the row is known, or when the player has none
    int64_t NeedCount = 0;

    // Named "UI_CreateMaterialItem"; the bike's and the weapon's creation materials share the record.
    static Obj<UI_CreateMaterialItem> create(const Obj<TavroEngine::GameObject>& parent,
                                             const Obj<TavroEngine::GameObject>& target,
                                             const Tovrin1::Model::EquipmentCreateMaterial& material);
    void setItemData(const Tovrin1::Model::Item* item);
    void onClick_Item();
};
