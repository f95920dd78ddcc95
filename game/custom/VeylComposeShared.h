#pragma once

// What the bike's and the weapon's veyl composition screens share, written once: the hub's fill (the item, its veyl
// endurance and frames, element values and compatibilities, badges and the ways to compose with their counts), the
// support-item slots built from the login's booster list, the preview's material addition, the chances and cost for
// the booster chosen, and the composition's known refusals. Each screen gives its widgets and its item's values;
// only the kinds' differences (defence or attack, the row, the request) stay in the screens. Main thread only.

#include "game/custom/CustomErrors.h"
#include "game/data/model/GameEnum.h"
#include "game/data/model/Item.h"
#include "game/data/model/ReplyValue.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/network/CallResponses.h"

#include <array>
#include <cstdint>
#include <vector>

class UIButton;
class UILabel;
class UISprite;

namespace Tovrin1::Custom {

template <class T> using VeylWidgets = Ref<System::Array<Obj<T>>>;

// The hub's widgets, as both hubs' prefabs wire them.
struct VeylHubWidgets {
    Obj<UILabel> name;
    Obj<TavroEngine::GameObject> icon, iconBackground;
    Obj<UISprite> rarity;
    Obj<TavroEngine::GameObject> isEquip, isProtect, isNew, isAntiEnemy;
    Obj<UILabel> level, veylEndurance, veylFrame, total;
    VeylWidgets<UILabel> effectValue;
    VeylWidgets<UISprite> veylCompatibilitySprite;
    VeylWidgets<UILabel> veylCompatibility;
    Obj<UILabel> physicalValue, physicalCompotibility;
    Obj<TavroEngine::GameObject> overLimitObject;
    Obj<UILabel> overLimitLabel;
    Obj<TavroEngine::GameObject> veylCompositionObject;
    Obj<UILabel> veylCompositionLabel;
    Obj<UIButton> decompose, stoneCompose, crumbCompose, orbiumCompose;
    Obj<UILabel> stoneComposeCount, crumbComposeCount, orbiumComposeCount;
};

// The item the hub shows: a bike's defences or a weapon's attacks.
struct VeylHubItem {
    NString name, assetName;
    GameEnum::Item kind = GameEnum::Item::Weapon;
    GameEnum::Rarity rarity = GameEnum::Rarity::None;
    bool equipped = false, preset = false, isProtected = false, isNew = false, antiEnemy = false;
    int64_t level = 0, levelCap = 0, veylCount = 0, veylLimitCount = 0, veylFrames = 0, veylLimitFrames = 0,
            compositionCount = 0, physical = 0, total = 0;
    const std::array<int64_t, 10>* elements = nullptr;
    const std::array<int64_t, 10>* compatibility = nullptr;
};

void FillVeylHub(const VeylHubWidgets& w, const VeylHubItem& item, int64_t stones, int64_t crumbCompositions);

// One slot per booster of the login's list, in its order: the player's row, or the list's description with a count
// of 0 (the description lists may be shorter than the ids). Held rows the list does not name are not shown.
std::vector<Tovrin1::Model::Item> VeylBoosterSlots(const std::vector<Tovrin1::Model::Item>& held);

// The preview's addition: {"material": {"item_type": 4 (orbium) or 9 (stone or crumbs), "user_item_id": its row}}.
ReplyMap VeylMaterialAddition();

// The chances, cost, help line, compose label and button, and the slots' looks for the booster chosen
// (gv.VeylComposeSelectedSupportItem). Rises and falls against the chances without a booster are marked; a
// preview without a row for the choice keeps the ranks, cost and help as they were. `slotButtons` and the colours
// are the weapon screen's slot looks (null on the bike's).
struct VeylChoiceWidgets {
    VeylWidgets<UILabel> veylRate, veylRateUpDown, veylElementAddValue;
    Obj<UILabel> cost, composeLabel, composeHelpLabel;
    Obj<TavroEngine::GameObject> composeHelpObject;
    Obj<UIButton> composeButton;
    VeylWidgets<TavroEngine::GameObject> supportItemIcon, supportItemIconEffect;
    VeylWidgets<UILabel> supportItemButtonLabel;
    const VeylWidgets<UIButton>* slotButtons = nullptr;
    const TavroEngine::Color *enableColor = nullptr, *disableColor = nullptr, *selectedButtonColor = nullptr;
    System::String rateUp, rateDown;
};
void ShowVeylChoice(const VeylChoiceWidgets& w,
                    const std::vector<Tovrin1::Network::PreCompositionResponse::VeylCompositionParam>& params,
                    const std::vector<Tovrin1::Model::Item>& boosters);

// The composition's refusals with their boxes (40 with the literal "Failed"); `missingRowCode` is the kind's own
// (45 for a bike, 48 for a weapon).
std::vector<KnownError> VeylComposeRefusals(int32_t missingRowCode, const char16_t* missingRowKey);

} // namespace Tovrin1::Custom
