#pragma once

// A material a strengthening needs ("Prefabs/UI/UI_StrengthenMaterialItem"): its icon in its rarity frame, the
// pieces needed and, once the player's row is known, the pieces held, marked when short; a material never obtained
// shows its cover and takes no taps. A tap on a known row sends the target "onClick_MaterialIcon" with the widget,
// whose row the screen reads. Main thread only.

#include "game/data/model/EquipmentRecords.h"
#include "game/data/model/Item.h"
#include "game/data/util/GameObjectUtils.h"

#include <memory>

class UIButton;
class UILabel;
class UISprite;

class UI_StrengthenMaterialItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_StrengthenMaterialItem, MyScriptBehaviour)
public:
    Obj<UISprite> iconBg, rarity;
    Obj<TavroEngine::GameObject> icon, cover, shortMark;
    Obj<UILabel> needCount, haveCount;
    Obj<UIButton> button;

    Obj<TavroEngine::GameObject> Target;
    System::String MaterialId;
    int64_t NeedCount = 0;
    std::shared_ptr<Tovrin1::Model::Item> ItemData; // the player's row, none while unknown or never obtained

    static Obj<UI_StrengthenMaterialItem> create(const Obj<TavroEngine::GameObject>& parent,
                                                 const Obj<TavroEngine::GameObject>& target,
                                                 const Tovrin1::Model::EquipmentCompositionMaterial& material);
    void setItemData(const Tovrin1::Model::Item* item);
    void onClick_MaterialIcon();
};
