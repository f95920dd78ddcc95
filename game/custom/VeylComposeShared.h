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
#include <functional>
#include <string>
#include <vector>

class UIButton;
class UILabel;
class UISprite;
class VeylComposeDirectionCreater;
namespace TavroEngine {
class AudioClip;
} // namespace TavroEngine
namespace Tovrin1::Model {
class EquipmentVeylCompositionParam;
} // namespace Tovrin1::Model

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

// The hub's widgets of a hub screen, whose prefab wires the same names but for the total (defence or attack).
template <class Hub> VeylHubWidgets VeylHubWidgetsOf(const Hub& h, const Obj<UILabel>& total) {
    return {h.name,
            h.icon,
            h.iconBackground,
            h.rarity,
            h.isEquip,
            h.isProtect,
            h.isNew,
            h.isAntiEnemy,
            h.level,
            h.veylEndurance,
            h.veylFrame,
            total,
            h.effectValue,
            h.veylCompatibilitySprite,
            h.veylCompatibility,
            h.physicalValue,
            h.physicalCompotibility,
            h.overLimitObject,
            h.overLimitLabel,
            h.veylCompositionObject,
            h.veylCompositionLabel,
            h.decompose,
            h.stoneCompose,
            h.crumbCompose,
            h.orbiumCompose,
            h.stoneComposeCount,
            h.crumbComposeCount,
            h.orbiumComposeCount};
}

// What a bike's and a weapon's rows give the hub alike; the kind, the badges of equipping and the values (defences
// or attacks) are the caller's.
template <class Row, class Time> VeylHubItem VeylHubItemOf(const Row& r, const Time& now) {
    VeylHubItem item;
    item.name = r.Name;
    item.assetName = r.AssetName();
    item.rarity = r.Rarity;
    item.isProtected = r.Protected;
    item.isNew = r.IsNew;
    item.antiEnemy = r.isAntiEnemyEnable(now);
    item.level = r.Level;
    item.levelCap = r.LimitLevel + r.OverLimitLevel;
    item.veylCount = r.VeylCompositionCount;
    item.veylLimitCount = r.VeylCompositionLimitCount;
    item.veylFrames = r.VeylCompositionFrameCount;
    item.veylLimitFrames = r.VeylCompositionLimitFrameCount;
    item.compositionCount = r.CompositionCount;
    item.compatibility = &r.VeylElementCompatibility;
    return item;
}

// The hub's reads: the veyl stones held, then the compositions the crumbs make. `done` gets both unless `current`
// says by then that the visit they were read for is over. A failed read shows no message: it counts none of its
// catalyst (a warning in the log), and the hub fills and fades in.
void ReadVeylHubCounts(std::function<bool()> current, std::function<void(int64_t stones, int64_t crumbs)> done);

// The frames and endurance check before a way to compose: false after its refusal box.
bool VeylComposeGateOpen(int64_t limitFrames, int64_t frames, int64_t limitCount, int64_t count);

// The ways to compose, after the gate: the stone selection with stones (`stones`) or crumbs, the orbium selection.
void OpenVeylStoneSelection(bool stones);
void OpenVeylOrbiumSelection();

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
// The choice widgets both support-item screens wire; the weapon's adds its slot looks.
template <class Screen> VeylChoiceWidgets VeylChoiceOf(const Screen& s) {
    VeylChoiceWidgets w;
    w.veylRate = s.veylRate;
    w.veylRateUpDown = s.veylRateUpDown;
    w.veylElementAddValue = s.veylElementAddValue;
    w.cost = s.cost;
    w.composeLabel = s.composeLabel;
    w.composeHelpLabel = s.composeHelpLabel;
    w.composeHelpObject = s.composeHelpObject;
    w.composeButton = s.composeButton;
    w.supportItemIcon = s.supportItemIcon;
    w.supportItemIconEffect = s.supportItemIconEffect;
    w.supportItemButtonLabel = s.supportItemButtonLabel;
    w.rateUp = s.rateUpColorString;
    w.rateDown = s.rateDownColorString;
    return w;
}
void ShowVeylChoice(const VeylChoiceWidgets& w,
                    const std::vector<Tovrin1::Network::PreCompositionResponse::VeylCompositionParam>& params,
                    const std::vector<Tovrin1::Model::Item>& boosters);

// The composition's refusals with their boxes (40 with the literal "Failed"); `missingRowCode` is the kind's own
// (45 for a bike, 48 for a weapon).
std::vector<KnownError> VeylComposeRefusals(int32_t missingRowCode, const char16_t* missingRowKey);

// The support-item screen's material block for a veyl stone or crumbs (the crumbs show how many they take). The
// background and rarity widgets may be null: the bike's screen has none.
struct VeylMaterialWidgets {
    Obj<UILabel> title;
    Obj<TavroEngine::GameObject> icon, iconBackground;
    Obj<UISprite> rarity;
    Obj<UILabel> name, effect, useCount;
};
void ShowVeylStoneMaterial(const VeylMaterialWidgets& w, const Tovrin1::Model::Item& stone);

// The booster slots' icons and held counts; the rarity and rank arrays may be null (the bike's screen has none).
void ShowVeylBoosterSlots(const VeylWidgets<TavroEngine::GameObject>& icons, const VeylWidgets<UILabel>& counts,
                          const VeylWidgets<UISprite>& rarities, const VeylWidgets<UISprite>& ranks,
                          const std::vector<Tovrin1::Model::Item>& boosters);

// The catalyst rank of the material chosen (the orbium before the stone; 0 with neither), for the presentation.
int64_t SelectedVeylCatalystRank();

// A booster slot's tap: the booster chosen, or released when it was the choice, with its sound. A slot past the
// configured boosters does nothing and answers false.
bool ToggleVeylBooster(const std::vector<Tovrin1::Model::Item>& boosters, int32_t index,
                       const Obj<TavroEngine::AudioClip>& selectClip, const Obj<TavroEngine::AudioClip>& releaseClip,
                       const char* screen);

// The rank the presentation shows: the first blend of `after` whose id `before` lacks (F when there is none).
// Either list may be missing (no item before, no reply).
GameEnum::VeylCompositionRank
VeylPresentationRank(const std::vector<Tovrin1::Model::EquipmentVeylCompositionParam>* before,
                     const std::vector<Tovrin1::Model::EquipmentVeylCompositionParam>* after);

// The presentation around the screen: the menu camera off and the filter shown while it plays, both back after.
// Plays the presentation of the blend (the camera off and the filter shown): false, logged under `screen`, when
// there is none for it (no creator, or an element outside its prefabs), and the result is to open at once.
bool PlayVeylPresentation(const Obj<VeylComposeDirectionCreater>& direction, bool isBike, GameEnum::Element element,
                          const std::string& itemId, int64_t catalystRank, GameEnum::VeylCompositionRank rank,
                          const char* screen);
// Its end: the presentation gone, the filter and the camera back, logged under `screen` with the seconds it played.
void EndVeylPresentation(const Obj<VeylComposeDirectionCreater>& direction, double elapsed, const char* screen);
// The support-item screen's back: to its hub, the stack cut back to it.
void BackToVeylHub(const char16_t* hub);
// One frame of the presentation, `elapsed` seconds after it started: true when it is to end (its time is up, or a
// touch once it reports itself finished); a touch before that asks it to skip ahead.
bool VeylPresentationDue(double elapsed, float seconds, const Obj<VeylComposeDirectionCreater>& direction);

} // namespace Tovrin1::Custom
