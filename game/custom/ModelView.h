#pragma once

// The menus' shared model display as the customisation's viewers reach it, and the card the viewers show beside the
// model. The display is the persistent object "CommonModel2" the menu scene loads; a viewer only picks its mode and
// model and puts it back to NONE on leaving. Main thread only.

#include "engine/script/Obj.h"
#include "game/data/model/GameEnum.h"
#include "game/data/model/ReplyValue.h"

#include <string_view>

class mbCommonModel2;
class UILabel;
class UISprite;
namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Custom {

// The display of the scene, found by its object's name; null (logged) when the scene carries none.
Obj<mbCommonModel2> FindCommonModel2();

// The object names the bike viewer switches as lights: those beginning with one of the two light prefixes.
bool IsBikeLightName(std::string_view name);

// The equipped mark shows for the equipped row or one a preset holds; its preset look only when the row is not the
// equipped one.
struct EquipLook {
    bool shown = false;
    bool presetLook = false;
};
EquipLook EquipLookOf(bool equipped, bool inPreset);

// The card of a viewer (the widgets it fills) and what it shows of one bike or weapon row.
struct ViewCard {
    Obj<UISprite> iconBg, rarity;
    Obj<TavroEngine::GameObject> icon, isEquip, isProtect, isNew, isAntiEnemy;
    Obj<UILabel> name;
};
struct ViewCardData {
    GameEnum::Item kind = GameEnum::Item::Bike;
    GameEnum::Rarity rarity = GameEnum::Rarity::None;
    NString name, assetName;
    bool equipped = false, inPreset = false, isProtected = false, isNew = false, antiEnemy = false;
};
void FillViewCard(const ViewCard& card, const ViewCardData& data);

} // namespace Tovrin1::Custom
