#pragma once

// The menus' shared model display as the customisation's viewers reach it, and the card the viewers show beside the
// model. The display is the persistent object "CommonModel2" the menu scene loads; a viewer only picks its mode and
// model and puts it back to NONE on leaving. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "game/data/model/GameEnum.h"
#include "game/data/model/ReplyValue.h"
#include "platform/runtime/IEnumerator.h"

#include <string>
#include <string_view>

class mbCommonModel2;
class UILabel;
class UISprite;
namespace TavroEngine {
class GameObject;
class ScriptBehaviour;
} // namespace TavroEngine

namespace Tovrin1::Custom {

// The display of the scene (MenuHelper::getCommonModel2); null (logged) when the scene carries none.
Obj<mbCommonModel2> FindCommonModel2();

// Where a result screen shows its model: the display's camera viewport (normalised screen coordinates, right of
// the status panel) and the rotation object's world Euler angles, per kind.
enum class ResultModelKind { Weapon, Bike };
struct ResultModelPlacement {
    float x = 0, y = 0, width = 1, height = 1;
    TavroEngine::Vector3 euler;
};
ResultModelPlacement ResultModelPlacementOf(ResultModelKind kind);

// A result screen's model: the display put in the kind's mode with the row's model id (the previous model
// cleared). Null when the scene carries no display. The caller starts PlaceResultModel on it.
Obj<mbCommonModel2> ShowResultModel(ResultModelKind kind, const std::string& modelId);
// The placement, as a coroutine of the screen: the camera off for the first frame and while the model loads, so the
// unplaced model never shows, then on with the kind's viewport and the model turned. It prints
// "ResultModel: <weapon|bike> <model id> placed".
IEnumerator PlaceResultModel(Obj<mbCommonModel2> model, ResultModelKind kind);
// ShowResultModel, then PlaceResultModel started on the screen.
Obj<mbCommonModel2> StartResultModel(TavroEngine::ScriptBehaviour& screen, ResultModelKind kind,
                                     const std::string& modelId);
// Leaving: every model hidden (NONE).
void HideResultModel(const Obj<mbCommonModel2>& model);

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
