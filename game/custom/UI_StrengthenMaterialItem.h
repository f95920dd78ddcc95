#pragma once

// A material a strengthening needs ("Prefabs/UI/UI_StrengthenMaterialItem", named "StrengthenMaterialItem"): its
// icon in its background and rarity frame; once the screen gives the player's row, the count needed and the count
// held, the held count's background red when short. A material never obtained (no row) is veiled, its button off.
// A tile only ever turns short: a later row lifts no veil, red background or disabled button that an earlier call
// set (the screen gives each tile one row or none per visit). A tap with the row known sends
// the target "onClick_MaterialIcon" with the row; without, the row is read from the local table and sent when one
// exists (not kept: the next tap reads again). Main thread only.

#include "engine/script/api/Color.h"
#include "game/data/model/EquipmentRecords.h"
#include "game/data/model/Item.h"
#include "game/data/util/GameObjectUtils.h"

#include <memory>
#include <optional>

class UIButton;
class UILabel;
class UISprite;

class UI_StrengthenMaterialItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_StrengthenMaterialItem, MyScriptBehaviour)
public:
    Obj<UISprite> icon, iconBackground, rarity;
    Obj<UILabel> count, needCount;
    Obj<UIButton> button;
    Obj<TavroEngine::GameObject> filter;
    Obj<UISprite> countBackGround;
    Obj<TavroEngine::GameObject> target;

    System::String MaterialId;
    std::shared_ptr<Tovrin1::Model::Item> ItemData; // the player's row, none until given or when never obtained
    int64_t NeedCount = 0;
    bool IsShort = false;

    static Obj<UI_StrengthenMaterialItem> create(const Obj<TavroEngine::GameObject>& parent,
                                                 const Obj<TavroEngine::GameObject>& target,
                                                 const Tovrin1::Model::EquipmentCompositionMaterial& material);
    void setItemData(const Tovrin1::Model::Item* item);
    void onClick_StrengthenMaterialItem();
    // The row read for a tap made before the screen gave one: sent on when it exists.
    void onGetItem(const std::optional<Tovrin1::Model::Item>& response);
    void onGetItemFailed();

private:
    void getItem();
    void sendRow(const Tovrin1::Model::Item& row);
};
