#pragma once

// Static operations the menu screens share: localised texts of enumeration values, items, events and skills; sprite
// names by rarity, element and background; number, time and Roman-numeral formats; small widget operations; the
// back stacks installed for a return from a mission; three preference entries; and the ways to the common error
// dialog and back to the title. No state beyond the stack table built on first use. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "game/data/model/GameEnum.h"
#include "game/data/session/EventRecords.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/grids/GridBase.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class GameObject;
}
class UIButton;
class UISprite;
class SupportSkillChunk;
class mbCommonModel2;
namespace Tovrin1::Model {
class IAssetBundleIcon;
class IWeaponSkill;
class Reward;
class SupporterSkill;
} // namespace Tovrin1::Model

class MenuHelper {
public:
    using CompleteHandler = CommonErrorHelper::CompleteHandler;

    // The sprite of a supporter that is not available yet.
    static constexpr const char* RareQuestionBg = "icon_supportchar_comingsoon";
    // What text operations give for values they do not cover.
    static constexpr const char* TypeMismatch = "type missmatch.";
    // The red of shortage backgrounds.
    static constexpr TavroEngine::Color BackGround_Color_Red{0.8f, 0.16f, 0.16f, 1.0f};

    // The common error dialog of `errorCode` (CommonErrorHelper::process).
    static void processCommonError(int32_t errorCode, CompleteHandler handler);
    // Drops the session values, wipes the local database and the bundle cache, hides the global filter and changes
    // to "QRT_Title" without fade or loading indicator.
    static void changeSceneTitle();

    // Localised texts.
    static System::String getFavoriteString(bool isFavorite);
    // "Label_Enum_" + the enumeration's name + "_" + the member's name, localised; a value the enumeration does
    // not name stands as its number, as the enumeration's own text gives it.
    static System::String getEnumString(GameEnum::ItemUseType value);
    static System::String getEnumString(GameEnum::OrbiumEffectType value);
    static System::String getEnumString(GameEnum::AchievementType value);
    static System::String getMaterialTypeString(GameEnum::MaterialType type);
    static System::String getMissionCategoryString(GameEnum::MissionCategory type);
    static System::String getItemTypeString(GameEnum::Item type);
    static System::String getVeylCompositionResultString(GameEnum::VeylCompositionRank rank);
    static System::String getVeylCompatibilityString(int64_t compatibility);
    static System::String getLabelEventMissionPurpose(GameEnum::EventMenuType menuType);
    static System::String getLabelEventMissionQuota(GameEnum::EventMenuType menuType, GameEnum::QuotaType quotaType,
                                                    int64_t count, int64_t count2, bool isTargetAll,
                                                    int64_t targetAllMessage);
    // Skill texts: the server gives a description as a number whose decimal text is the localisation key; 0 or
    // less is no skill. The bike's number arrives as text, and so do the anti-enemy labels: a text that is no
    // decimal number gives the empty text (logged), where the number parser would throw.
    static System::String getStringWeaponSkillDescription(const Tovrin1::Model::IWeaponSkill& weaponSkill,
                                                          bool isEmptyString);
    // The same from the two numbers (the owned weapon's skill record carries them as plain fields).
    static System::String getStringWeaponSkillDescription(int64_t description, int64_t skillValue, bool isEmptyString);
    static System::String getStringBikeSkillDescription(const System::String& skillDescription, bool isEmptyString);
    static System::String getStringOrbiumSkillDescription(int64_t effectDescription);
    static System::String getAntiEnemyDescription(const System::String& label, bool isEmptyString);
    static System::String getAntiEnemyTarget(const System::String& label, bool isEmptyString);

    // Numbers, times and strings.
    static System::String getKorString(int64_t value);
    static System::String getParameterAdditionalString(int64_t value);
    // Milliseconds as seconds with two truncated decimals (999 gives "0.99").
    static System::String getRecoveryTime(int64_t recoveryTime);
    static System::String getTimeLimitString(System::DateTime limitTime, System::DateTime nowTime,
                                             const System::String& limitNoneText);
    static System::String getAgoText(System::DateTime dateTime);
    static System::String getRomanNumeral(int32_t num, bool isDoubleByteCharacter);
    static System::String trimStringSpace(const System::String& value);
    static System::String trimStringLineBreak(const System::String& value);
    static bool isSingleByteCharactersOnly(const System::String& value);
    static TavroEngine::Color getNecessaryCostTextColor(int64_t cost);

    // Sprite names.
    // The element an element sort key of the item grids stands for: the attack and defence keys of Fire to Holy
    // give that element; every other key (the physical and the none keys included) gives None.
    static GameEnum::Element convertSortTypeToElement(GridBase::SortType sortType);
    static System::String getElementTypeSpriteName(GameEnum::Element type);
    static System::String getElementTypeTextSpriteName(GameEnum::Element type);
    static System::String getIconBgSpriteName(GameEnum::Rarity rarity);
    static System::String getIconBgSpriteName(GameEnum::IconBackground iconBackground);
    static System::String getIconBgSpriteName(GameEnum::Item item, GameEnum::Rarity rarity,
                                              GameEnum::IconBackground iconBackground);
    static System::String getIconBgEffectSpriteName(GameEnum::IconBackground iconBackground);
    static System::String getItemSelectSpriteName(int32_t number);
    static System::String getRaritySpriteName(GameEnum::Rarity rarity);
    static System::String getVeylCompatibilitySpriteName(int64_t compatibility);
    static System::String getVeylCompositionResultSpriteName(GameEnum::VeylCompositionRank rank);
    static System::String getRankSpriteName(int64_t rank);
    static System::String getRewardTypeSpriteName(const Tovrin1::Model::Reward& reward, int64_t pocket);

    // Widgets.
    static void setRarity(const std::vector<Obj<TavroEngine::GameObject>>& rarityIcons, GameEnum::Rarity rarity);
    static void setPresetEquip(const Obj<UISprite>& sprite, bool enable);
    static void setPresetEquip(const Obj<TavroEngine::GameObject>& spriteObject, bool enable);
    static void setEnableCanPressButton(const Obj<UIButton>& button, bool enable);
    // A supporter row's skill slot: the skill's level text and icon, or emptied (SupportSkillChunk.cpp).
    static void setSupportSkill(const Obj<SupportSkillChunk>& chunk, const Tovrin1::Model::SupporterSkill& skill);
    static void releaseSupportSkill(const Obj<SupportSkillChunk>& chunk);
    static void setCameraEnable(bool enable);
    // The common 3D model with the player's equipped weapon, bike and character, shown or hidden. The model display
    // stands above the menus: the 2D layer installs the view when it is linked; without it this only logs.
    using CharacterView = std::function<void(bool visible)>;
    static void SetCharacterView(CharacterView view);
    static void visibleCharacter(bool visible);
    // The menus' shared model display (the scene object "CommonModel2"): the 2D layer installs the finder when it
    // is linked; without it, or with no such object in the scene, this logs and answers null.
    using CommonModelFinder = std::function<Obj<mbCommonModel2>()>;
    static void SetCommonModelFinder(CommonModelFinder finder);
    static Obj<mbCommonModel2> getCommonModel2();
    // An empty row of the item's kind that carries only `assetBundleName`, for loading an icon by name: Costume,
    // Orbium and Icon make an orbium row, Bike, Weapon, Consume (an item row) and Supporter their own. The kinds
    // without such a row (None, Kor, Crystal, Material, AchievementPoint) give null.
    static std::unique_ptr<Tovrin1::Model::IAssetBundleIcon>
    getAssetBundleModel(GameEnum::Item itemType, std::optional<std::string> assetBundleName);
    // Loads the icon of an item of that kind and bundle name onto `target` through the asset bundle helper: by the
    // row getAssetBundleModel makes, or by the plain name for a kind without a row of its own (a material still
    // shows its icon). Nothing happens without the helper.
    static void loadItemIcon(const Obj<TavroEngine::GameObject>& target, GameEnum::Item itemType,
                             const std::optional<std::string>& assetBundleName);

    // Menu names and stacks.
    static std::string getEventDetailMenuName(GameEnum::EventMenuType menuType);
    static std::vector<std::string> getMenuStack(const char* menuName);
    static std::vector<std::string> getMenuStackBackToEventMission(GameEnum::EventMenuType menuType);

    // Preference entries.
    static bool IsAPAllReceipt();
    static void set_IsAPAllReceipt(bool value);
    static bool IsCreateAPPlayerPrefs();
    static void UpdateAPWork();
    static System::String LoginBonusShowedDate();
    static void set_LoginBonusShowedDate(const System::String& value);
    static bool IsShowedLoginBonus();
};
