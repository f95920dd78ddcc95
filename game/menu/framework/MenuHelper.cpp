/*
 * Turns game values into what the menus show: localised texts, sprite names, widget states, menu
 * stacks and icons. Most methods are lookups without state: they range-check an enum or number,
 * build a key or sprite name from it, and return a fallback such as an empty text when it does not
 * fit. Text lookups pass through the file-local Get, and the small formatters around it are shared
 * by several methods. State lives elsewhere: the clock, the player's Kor and the receipt flag in
 * gv, two entries in PlayerPrefs, and two callbacks kept in function-local statics. Those
 * callbacks must be set before the 3D model methods can do more than log a warning.
 */
#include "game/menu/framework/MenuHelper.h"

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/PlayerPrefs.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/Item.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/Reward.h"
#include "game/data/model/StoreRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/menu/framework/GlobalFilter.h"
#include "game/sys/cSceneManager.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UISprite.h"

#include <charconv>
#include <map>
#include <optional>

using System::String;
using namespace GameEnum;

namespace {
String Get(const std::string& key) {
    return Localization::Get(String::FromUTF8(key));
}
// The shared answer of the lookups that treat an out-of-range enum as a type mismatch instead of
// giving an empty text.
String Mismatch() {
    return String::FromUTF8(MenuHelper::TypeMismatch);
}

// A decimal number of the whole text, as the server writes them ("-5", "1200"); nothing for any other text.
std::optional<int64_t> ParseDecimal(const String& text) {
    const std::string utf8 = text.ToUTF8();
    int64_t value = 0;
    const char* first = utf8.data();
    const char* last = first + utf8.size();
    // std::from_chars takes a leading minus but no plus, so a plus is stepped over here. A lone
    // "+" then leaves an empty range and counts as no number.
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    // The end check rejects trailing characters: "12a" parses 12 but stops before the last
    // character, so the result is nothing. A value too large for 64 bits arrives here as an error
    // and is dropped as well.
    if (first == last || error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

// The label's number: the label itself is the key when it is above 0; 0 or less is no skill (the empty key's text
// or nothing). A text that is no number gives the empty text and is logged.
String NumberKeyText(const String& label, bool isEmptyString, const char* emptyKey, const char* what) {
    const std::optional<int64_t> number = ParseDecimal(label);
    if (!number) {
        Logger::warning(std::string("[MenuHelper] ") + what + " is no number: " + label.ToUTF8());
        return String::Empty();
    }
    if (*number > 0)
        return Localization::Get(label);
    return isEmptyString ? Get(emptyKey) : String::Empty();
}

// Pads to at least two digits and never shortens the number: 3 gives "03", 12 gives "12", 123
// gives "123". Prefix and number together must fit 31 characters, or snprintf cuts the end off.
String TwoDigits(const char* prefix, int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%02lld", prefix, static_cast<long long>(value));
    return String::FromUTF8(text);
}

// The name tables here are indexed by the enum's numeric value, so their order must follow the
// enum. The strings go unchanged into localisation keys, so altering a spelling alters the key
// that is looked up.
constexpr const char* kMaterialTypeNames[] = {"General", "AddEffect", "Weapon", "Bike"};
constexpr const char* kItemUseTypeNames[] = {"None",           "MaterialGeneral", "MaterialWeapon",  "MaterialBike",
                                             "OrbiumMaterial", "Custom",          "ConsumptionItem", "VeylStone",
                                             "VeylStoneCrumb"};
constexpr const char* kOrbiumEffectTypeNames[] = {
    "None",       "Damage",      "Absorption",    "Heal",          "OrbiumStrengthen", "DebuffParalysis",
    "DebuffDark", "DebuffAnger", "DebuffSadness", "DebuffSlience", "DebuffMinimum"};

constexpr const char* kAchievementTypeNames[] = {
    "None",
    "ClearMission",
    "DefeatEnemy",
    "DefeatBoss",
    "JumpGimmick",
    "SlidingGimmick",
    "PeakburstCount",
    "LimitBurstCount",
    "DefeatEnemiesWithOneLimitBurst",
    "ClearMissionWithNotUseOrbium",
    "ClearMissionWithNoDamage",
    "TotalDamage",
    "ClearMissionWithAbsorbDeathblow",
    "FinishBlowWithOrbium",
    "FinishBlowWithPeakburst",
    "FinishBlowWithLimitBurst",
    "DefeatBossWithNotUsePeakburst",
    "EvolveOrbium",
    "StrengthenOrbium",
    "StrengthenOrbiumToMaxLevel",
    "CreateWeapon",
    "StrengthenWeapon",
    "StrengthenWeaponToMaxLevel",
    "OverLimitWeapon",
    "CreateBike",
    "StrengthenBike",
    "StrengthenBikeToMaxLevel",
    "GetKor",
    "RunningDistance",
    "AchieveAll",
};

// N comes from the table itself, so adding a name widens the accepted range. A value outside the
// table is written as its number: ItemUseType 2 asks for "Label_Enum_ItemUseType_MaterialWeapon",
// while 9, one past the last name, asks for "Label_Enum_ItemUseType_9".
template <size_t N> String EnumString(const char* typeName, const char* const (&names)[N], int64_t value) {
    const std::string member = value >= 0 && value < int64_t(N) ? names[value] : std::to_string(value);
    return Get(std::string("Label_Enum_") + typeName + "_" + member);
}
constexpr const char* kMissionCategoryNames[] = {"Normal", "Dayly", "Event"};
// Slots 7 and 9 hold the same name on purpose of lookup: both item types read one filter label.
constexpr const char* kItemNames[] = {"None",   "Kor",      "Gem",  "Costume",  "Orbium",   "Bike",
                                      "Weapon", "Material", "Icon", "Material", "Supporter"};
constexpr const char* kVeylRankNames[] = {"None", "RankF", "RankE", "RankD", "RankC", "RankB", "RankA"};
} // namespace

// ---- errors and the title ----

void MenuHelper::processCommonError(int32_t errorCode, CompleteHandler handler) {
    CommonErrorHelper::process(errorCode, std::move(handler));
}

// The error session is reset and the filter hidden before the scene change is requested. A missing
// filter is simply skipped and does not stop the change.
void MenuHelper::changeSceneTitle() {
    Tovrin1::Sys::cCommonError::ResetSession();
    if (Obj<GlobalFilter> filter = GlobalFilter::Instance(); filter != nullptr)
        filter->hide();
    Tovrin1::Sys::cSceneManager::ChangeScene("QRT_Title", false, false);
}

// ---- localised texts ----

String MenuHelper::getFavoriteString(bool isFavorite) {
    return Get(isFavorite ? "Label_Common_FavoriteOn" : "Label_Common_FavoriteOff");
}

String MenuHelper::getEnumString(ItemUseType value) {
    return EnumString("ItemUseType", kItemUseTypeNames, int64_t(value));
}

String MenuHelper::getEnumString(AchievementType value) {
    return EnumString("AchievementType", kAchievementTypeNames, int64_t(value));
}

String MenuHelper::getEnumString(OrbiumEffectType value) {
    return EnumString("OrbiumEffectType", kOrbiumEffectTypeNames, int64_t(value));
}

String MenuHelper::getMaterialTypeString(MaterialType type) {
    // The unsigned cast turns a negative value into a very large one, so the single upper bound
    // rejects both ends. That bound is the table's length and has to grow with it.
    const auto index = static_cast<uint32_t>(type);
    return index < 4 ? Get(std::string("Label_Common_MaterialType_") + kMaterialTypeNames[index]) : Mismatch();
}

String MenuHelper::getMissionCategoryString(MissionCategory type) {
    const auto index = static_cast<uint32_t>(type);
    return index < 3 ? Get(std::string("Label_Menu_Mission_MissionCategory_") + kMissionCategoryNames[index])
                     : Mismatch();
}

String MenuHelper::getItemTypeString(Item type) {
    const auto index = static_cast<uint32_t>(type);
    // Slot 0, "None", is refused as a mismatch even though the table has a name for it.
    return index >= 1 && index <= 10 ? Get(std::string("Label_Filter_Item_") + kItemNames[index]) : Mismatch();
}

String MenuHelper::getVeylCompositionResultString(VeylCompositionRank rank) {
    const auto index = static_cast<uint32_t>(rank);
    // Ranks 2 to 6 keep their own name; all other values, 0 included, are shown as slot 1,
    // "RankF", so this lookup has no mismatch text.
    const uint32_t shown = index >= uint32_t(VeylCompositionRank::RankE) && index <= 6 ? index : 1;
    return Get(std::string("Label_VeylCompositionRank_") + kVeylRankNames[shown]);
}

// Shows the value as a row of marks: 3 gives the localised mark three times. Zero or less has a
// text of its own, so the result is not just an empty row.
String MenuHelper::getVeylCompatibilityString(int64_t compatibility) {
    if (compatibility <= 0)
        return Get("Label_Menu_Custom_Weapon_Element_Zero");
    const std::string mark = Get("Label_Menu_Common_VeylCompatibility_Mark").ToUTF8();
    std::string text;
    for (int64_t i = 0; i < compatibility; ++i)
        text += mark;
    return String::FromUTF8(text);
}

String MenuHelper::getLabelEventMissionPurpose(EventMenuType menuType) {
    switch (menuType) {
    case EventMenuType::EventMission_Ranking:
        return Get("Label_EventMission_NowCount_Ranking");
    case EventMenuType::EventMission_BossDefeat:
        return Get("Label_EventMission_NowCount_BossDefeat");
    default:
        return String::Empty();
    }
}

String MenuHelper::getLabelEventMissionQuota(EventMenuType menuType, QuotaType quotaType, int64_t count, int64_t count2,
                                             bool isTargetAll, int64_t targetAllMessage) {
    // The target-all message overrides both the quota type and the menu type. Its number, written
    // in decimal, is the localisation key.
    if (isTargetAll)
        return Get(std::to_string(targetAllMessage));
    switch (quotaType) {
    case QuotaType::EventMission:
    case QuotaType::EventCommon:
        // For these two quota types the menu type decides the wording. The ranking menu and its
        // result menu share the total-point text, and other menus get an empty text.
        if (menuType == EventMenuType::EventMission_Ranking || menuType == EventMenuType::EventMission_RankingResult)
            return String::Format(Get("Menu_Mission_EventMissionReward_Quota_TotalPoint"), count);
        if (menuType == EventMenuType::EventMission_BossDefeat)
            return String::Format(Get("Menu_Mission_EventMissionReward_Quota_BossDefeat"), count);
        return String::Empty();
    case QuotaType::RankingEvent:
    case QuotaType::RankingEventFirstHalf:
        // First place has a fixed text without numbers, so count2 is ignored here. Other places
        // pass both counts to the format, which is the one use of count2.
        if (count == 1)
            return Get("Menu_Mission_EventMissionReward_Quota_Ranking_First");
        return String::Format(Get("Menu_Mission_EventMissionReward_Quota_Ranking"), count, count2);
    case QuotaType::FirstClear:
        // The count selects a class name instead of being printed: 3 looks up the key ending in
        // "Class3", and that text is put into the first-clear format.
        return String::Format(Get("Menu_Mission_EventMissionReward_Quota_FirstClear"),
                              Get("Menu_Mission_EventMissionReward_Class" + std::to_string(count)));
    default:
        return String::Empty();
    }
}

String MenuHelper::getStringWeaponSkillDescription(const Tovrin1::Model::IWeaponSkill& weaponSkill, bool isEmptyString) {
    return getStringWeaponSkillDescription(weaponSkill.Description(), weaponSkill.SkillValue(), isEmptyString);
}

// The description is a numeric localisation key, and the text found under it is a format that
// receives skillValue. Zero or less means no skill: the placeholder text if isEmptyString is set,
// otherwise an empty text.
String MenuHelper::getStringWeaponSkillDescription(int64_t description, int64_t skillValue, bool isEmptyString) {
    if (description <= 0)
        return isEmptyString ? Get("Label_Custom_SkillEmpty") : String::Empty();
    return String::Format(Get(std::to_string(description)), skillValue);
}

// Unlike the weapon variant, the key arrives as text and no skill value is formatted into the
// result.
String MenuHelper::getStringBikeSkillDescription(const String& skillDescription, bool isEmptyString) {
    return NumberKeyText(skillDescription, isEmptyString, "Label_Custom_SkillEmpty", "bike skill");
}

String MenuHelper::getStringOrbiumSkillDescription(int64_t effectDescription) {
    return effectDescription <= 0 ? String::Empty() : Get(std::to_string(effectDescription));
}

String MenuHelper::getAntiEnemyDescription(const String& label, bool isEmptyString) {
    return NumberKeyText(label, isEmptyString, "Label_Custom_AntiEnemyDescription_Empty", "enemy description");
}

String MenuHelper::getAntiEnemyTarget(const String& label, bool isEmptyString) {
    return NumberKeyText(label, isEmptyString, "Label_Custom_AntiEnemyTarget_Empty", "enemy target");
}

// ---- numbers, times and strings ----

String MenuHelper::getKorString(int64_t value) {
    // Formats in two steps: the number is first grouped by thousands, 1234567 becoming
    // "1,234,567", and the finished text is then placed in the localised Kor format. The 0 in the
    // pattern keeps a zero amount visible.
    return String::Format(Get("Label_Common_KorValue"), String::Format(u"{0:#,0}", value));
}

String MenuHelper::getParameterAdditionalString(int64_t value) {
    // std::to_string writes a minus but never a plus, so the plus is added by hand. Zero gives an
    // empty text, so an unchanged parameter shows nothing.
    if (value > 0)
        return String::FromUTF8("+" + std::to_string(value));
    return value < 0 ? String::FromUTF8(std::to_string(value)) : String::Empty();
}

// Splits a count of thousandths into whole units and two decimals. For 12345 the parts are 12, 3
// and 4, giving "12.34"; the last digit is dropped, not rounded. Division keeps the sign in each
// part, so the layout holds for values of 0 or more.
String MenuHelper::getRecoveryTime(int64_t t) {
    return String::Format(u"{0}.{1}{2}", t / 1000, (t % 1000) / 100, ((t % 1000) % 100) / 10);
}

String MenuHelper::getTimeLimitString(System::DateTime limitTime, System::DateTime nowTime,
                                      const String& limitNoneText) {
    const System::TimeSpan span = limitTime - nowTime;
    // Days is the whole-day part of the span, so 365 days or more counts as having no limit and
    // shows the caller's text.
    if (span.Days() > 364)
        return limitNoneText;
    // Only the largest unit that is at least 1 is shown, and it is cut rather than rounded: 1 day
    // and 23 hours reads as 1 day. The checks must therefore run from days down to minutes.
    if (span.Days() >= 1)
        return String::Format(Get("Label_Common_Days"), span.Days());
    if (span.Hours() >= 1)
        return String::Format(Get("Label_Common_Hours"), span.Hours());
    // The parts of a negative span are negative too. A limit passed 30 minutes ago has 0 days, 0
    // hours and -30 minutes, fails the two checks above and gets the expiration text.
    if (span.Minutes() < 0)
        return Get("Label_Common_LimitExpiration");
    return String::Format(Get("Label_Common_Minutes"), span.Minutes());
}

String MenuHelper::getAgoText(System::DateTime dateTime) {
    gv* values = gv::Instance();
    // Without gv or its clock a default DateTime stands in for the current time, so the method
    // still runs through the same checks.
    const System::DateTime now = values != nullptr && values->Now ? values->Now->DateTimeNow() : System::DateTime();
    // The operands are the other way round from getTimeLimitString: a past date gives a positive
    // span. A date 5 minutes ahead gives -5 minutes and ends as an empty text.
    const System::TimeSpan span = now - dateTime;
    if (span.Days() >= 1)
        return String::Format(Get("Label_Common_Ago_Day"), span.Days());
    if (span.Hours() >= 1)
        return String::Format(Get("Label_Common_Ago_Hour"), span.Hours());
    if (span.Minutes() < 0)
        return String::Empty();
    return String::Format(Get("Label_Common_Ago_Minute"), span.Minutes());
}

String MenuHelper::getRomanNumeral(int32_t num, bool isDoubleByteCharacter) {
    // 3999 is the largest number the digit table can write, since its thousands row stops at
    // "MMM". Zero passes this check but also ends empty, because the entry for digit 0 is blank in
    // each row.
    if (num < 0 || num > 3999)
        return String::Empty();
    // Unicode has single characters for the numerals 1 to 12, starting at U+2160, so 4 becomes
    // U+2163. Larger numbers have no such run and fall through to plain letters even when the
    // double-byte form is asked for.
    if (isDoubleByteCharacter && num >= 1 && num <= 12)
        return String(char16_t(0x2160 + num - 1), 1);
    static constexpr const char* kDigits[4][10] = {
        {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"},
        {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"},
        {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"},
        {"", "M", "MM", "MMM", "", "", "", "", "", ""},
    };
    std::string text;
    // Walks from thousands to units and appends the letters for each decimal digit: 1994 gives
    // "M", "CM", "XC" and "IV", so "MCMXCIV".
    for (int place = 3, divisor = 1000; place >= 0; --place, divisor /= 10)
        text += kDigits[place][(num / divisor) % 10];
    return String::FromUTF8(text);
}

// Removes spaces, tabs and the full-width space U+3000 everywhere in the text, not just at its
// ends: "a b" becomes "ab". Line breaks stay; trimStringLineBreak takes those.
String MenuHelper::trimStringSpace(const String& value) {
    std::u16string text;
    for (int32_t i = 0; i < value.Length(); ++i)
        if (const char16_t c = value[i]; c != u' ' && c != u'\u3000' && c != u'\t')
            text += c;
    return String(std::u16string_view(text));
}

// Drops both characters of a CR LF pair and puts nothing in their place, so the last word of one
// line joins the first word of the next.
String MenuHelper::trimStringLineBreak(const String& value) {
    std::u16string text;
    for (int32_t i = 0; i < value.Length(); ++i)
        if (const char16_t c = value[i]; c != u'\r' && c != u'\n')
            text += c;
    return String(std::u16string_view(text));
}

// Tests for the ASCII range, so half-width katakana also fail although they are narrow on screen.
// An empty text passes.
bool MenuHelper::isSingleByteCharactersOnly(const String& value) {
    for (int32_t i = 0; i < value.Length(); ++i)
        if (value[i] > 0x7F)
            return false;
    return true;
}

// Red when the player's Kor is below the cost, white otherwise; having exactly the cost is enough.
// Without player data the balance counts as 0, so any cost above 0 is red.
TavroEngine::Color MenuHelper::getNecessaryCostTextColor(int64_t cost) {
    gv* values = gv::Instance();
    const int64_t kor = values != nullptr && values->My ? values->My->Kor : 0;
    return kor < cost ? TavroEngine::Color(1, 0, 0, 1) : TavroEngine::Color(1, 1, 1, 1);
}

// ---- sprite names ----

GameEnum::Element MenuHelper::convertSortTypeToElement(GridBase::SortType sortType) {
    using S = GridBase::SortType;
    // The distance from the Physical sort type is used directly as the Element number. The attack
    // and defence sort types must therefore stay in the same order as Element, without gaps. Sort
    // types outside the two ranges give None.
    if (sortType >= S::AttackElementFire && sortType <= S::AttackElementHoly)
        return GameEnum::Element(int32_t(sortType) - int32_t(S::AttackElementPhysical));
    if (sortType >= S::DefenceElementFire && sortType <= S::DefenceElementHoly)
        return GameEnum::Element(int32_t(sortType) - int32_t(S::DefenceElementPhysical));
    return GameEnum::Element::None;
}

String MenuHelper::getElementTypeSpriteName(Element type) {
    const auto index = static_cast<uint32_t>(type);
    return index <= 9 ? String::FromUTF8("icon_mt" + std::to_string(index)) : String::Empty();
}

String MenuHelper::getElementTypeTextSpriteName(Element type) {
    const auto index = static_cast<uint32_t>(type);
    // The name holds three fixed zeros and one digit, as in "ic_ele0003", so the bound of 9 also
    // keeps the number four digits wide.
    return index <= 9 ? String::FromUTF8("ic_ele000" + std::to_string(index)) : String::Empty();
}

String MenuHelper::getIconBgSpriteName(Rarity rarity) {
    // Neighbouring rarities share art at both ends: None and N use the first background, and Sr
    // and above use the fifth. A value outside the enum reaches the empty text after the switch.
    switch (rarity) {
    case Rarity::None:
    case Rarity::N:
        return u"icon_bg1";
    case Rarity::Np:
        return u"icon_bg2";
    case Rarity::R:
        return u"icon_bg3";
    case Rarity::Rp:
        return u"icon_bg4";
    case Rarity::Sr:
    case Rarity::Srp:
    case Rarity::Ssr:
    case Rarity::Ssrp:
        return u"icon_bg5";
    }
    return String::Empty();
}

String MenuHelper::getIconBgSpriteName(IconBackground iconBackground) {
    const auto index = static_cast<int32_t>(iconBackground);
    if (index == 0)
        return u"icon_bg6";
    if (index >= 1 && index <= 5)
        return String::FromUTF8("icon_bg" + std::to_string(index));
    // Each group of five restarts its numbering at 1, hence the subtraction: 8 gives "icon_vybg3"
    // and 13 gives "icon_vybg_s3".
    if (index >= 6 && index <= 10)
        return String::FromUTF8("icon_vybg" + std::to_string(index - 5));
    if (index >= 11 && index <= 15)
        return String::FromUTF8("icon_vybg_s" + std::to_string(index - 10));
    return String::Empty();
}

// The item type decides which argument counts: Consume and Material follow iconBackground, the
// types in the default case follow rarity, and the rest have a fixed sprite and ignore both.
String MenuHelper::getIconBgSpriteName(Item item, Rarity rarity, IconBackground iconBackground) {
    switch (item) {
    case Item::Kor:
    case Item::Crystal:
    case Item::AchievementPoint:
        return u"icon_bg6";
    case Item::Consume:
    case Item::Material:
        return getIconBgSpriteName(iconBackground);
    case Item::Icon:
    case Item::Supporter:
        return u"empty";
    default:
        return getIconBgSpriteName(rarity);
    }
}

// Uses the same value groups as the IconBackground overload of getIconBgSpriteName, but 6 to 15
// share one effect although their backgrounds come in two series. A new background range needs an
// entry in both methods.
String MenuHelper::getIconBgEffectSpriteName(IconBackground iconBackground) {
    const auto index = static_cast<int32_t>(iconBackground);
    if (index == 0)
        return u"item_effect_jem";
    if (index >= 1 && index <= 5)
        return u"item_effect";
    if (index >= 6 && index <= 15)
        return u"item_effect_veylu";
    return String::Empty();
}

String MenuHelper::getItemSelectSpriteName(int32_t number) {
    return TwoDigits("no", number);
}

String MenuHelper::getRaritySpriteName(Rarity rarity) {
    const auto index = static_cast<int32_t>(rarity);
    if (index == 0)
        return u"empty";
    if (index >= 1 && index <= 4)
        return TwoDigits("ic_star", index);
    // Rarities 5 to 8 share the five-star sprite; 1 to 4 have one each.
    return index >= 5 && index <= 8 ? String(u"ic_star05") : String::Empty();
}

String MenuHelper::getVeylCompatibilitySpriteName(int64_t compatibility) {
    // Values below 1 use the one-star sprite, so a compatibility of 0 still shows an icon here,
    // while getVeylCompatibilityString gives it a text of its own. There is no upper bound: the
    // name follows the number.
    return String::FromUTF8("ic_veylu_star" + std::to_string(compatibility <= 0 ? 1 : compatibility));
}

// Sprite numbers run against the rank: RankB is 5 and gives 7 - 5, so "cmp_veylu_rslt02". Values
// outside 2 to 6 use number 06, matching the RankF fallback of getVeylCompositionResultString.
String MenuHelper::getVeylCompositionResultSpriteName(VeylCompositionRank rank) {
    const auto index = static_cast<int32_t>(rank);
    // RankE (2) .. RankA (6) read 05 .. 01.
    return index >= 2 && index <= 6 ? TwoDigits("cmp_veylu_rslt", 7 - index) : String(u"cmp_veylu_rslt06");
}

String MenuHelper::getRankSpriteName(int64_t rank) {
    return rank >= 1 && rank <= 5 ? TwoDigits("icon_rank_", rank) : String::Empty();
}

// A first-clear reward wins over a bonus one when both flags are set. Otherwise the pocket,
// counted from 0, names the sprite: pocket 0 gives "roulette_no01".
String MenuHelper::getRewardTypeSpriteName(const Tovrin1::Model::Reward& reward, int64_t pocket) {
    if (reward.IsFirst)
        return u"ic_firstclear";
    if (reward.IsBonus)
        return u"ic_spmark";
    return TwoDigits("roulette_no", pocket + 1);
}

// ---- widgets ----

void MenuHelper::setRarity(const std::vector<Obj<TavroEngine::GameObject>>& rarityIcons, Rarity rarity) {
    // The rarity's number is the count of icons to light: 3 activates icons 0 to 2 and switches
    // the rest off, so a reused row is fully reset. A null entry is skipped but still takes up its
    // place.
    const auto count = static_cast<int64_t>(rarity);
    for (size_t i = 0; i < rarityIcons.size(); ++i)
        if (rarityIcons[i] != nullptr)
            rarityIcons[i]->SetActive(int64_t(i) < count);
}

void MenuHelper::setPresetEquip(const Obj<UISprite>& sprite, bool enable) {
    if (sprite == nullptr)
        return;
    sprite->set_spriteName(enable ? u"icon_equip2" : u"icon_equip");
    // The tint is set back to white in both states, so a colour given to the sprite earlier does
    // not carry over.
    sprite->set_color(TavroEngine::Color(1, 1, 1, 1));
}

void MenuHelper::setPresetEquip(const Obj<TavroEngine::GameObject>& spriteObject, bool enable) {
    // The object may lack a UISprite; the sprite overload does the null check.
    if (spriteObject != nullptr)
        setPresetEquip(spriteObject->GetComponent<UISprite>(), enable);
}

void MenuHelper::setEnableCanPressButton(const Obj<UIButton>& button, bool enable) {
    if (button == nullptr)
        return;
    if (enable) {
        // The disabled branch overwrites the default, hover and pressed colours with the disabled
        // one. The default has to be reset first, because the next two lines copy it.
        button->ResetDefaultColor();
        button->hover = button->defaultColor();
        button->pressed = button->defaultColor();
        button->set_isEnabled(true);
        button->SetState(UIButtonColor::State::Normal, true);
        return;
    }
    // The button is disabled before its collider is switched on, so the collider ends enabled
    // whatever the setter did to it.
    button->set_isEnabled(false);
    // Looks disabled, still takes presses, and a press changes nothing on screen.
    if (Obj<TavroEngine::Collider> collider = button->GetComponent<TavroEngine::Collider>(); collider != nullptr)
        collider->set_enabled(true);
    button->hover = button->disabledColor;
    button->pressed = button->disabledColor;
    button->set_defaultColor(button->disabledColor);
}

// Each camera is looked up by its scene path on each call and handled on its own, so one that is
// missing does not keep the other from being switched.
void MenuHelper::setCameraEnable(bool enable) {
    for (const char16_t* path : {u"/UI_MainMenu/Camera", u"/UI_Common/Camera"}) {
        Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Find(path);
        if (go == nullptr)
            continue;
        if (Obj<TavroEngine::Camera> camera = go->GetComponent<TavroEngine::Camera>(); camera != nullptr)
            camera->set_enabled(enable);
    }
}

// ---- menu names and stacks ----

std::string MenuHelper::getEventDetailMenuName(EventMenuType menuType) {
    switch (menuType) {
    case EventMenuType::EventMission_BossDefeat:
        return "Menu_Home_BossEventDetail";
    case EventMenuType::EventMission_Ranking:
        return "Menu_Home_RankingEventDetail";
    case EventMenuType::EventMission_RankingResult:
        return "Menu_Home_RankingEventFinalDetail";
    default:
        return "Menu_Home_EventDetail";
    }
}

// Gives the menus that lie beneath the named one, from Menu_Home upwards; the named menu itself is
// not in the list. A null or unlisted name gives an empty list, which callers must tell apart from
// a stack holding just Menu_Home.
std::vector<std::string> MenuHelper::getMenuStack(const char* menuName) {
    if (menuName == nullptr)
        return {};
    // Built on the first call and kept. The number selects a stack in the switch below: 0 for
    // weapon strengthening, 1 for bike strengthening, 2 for menus directly above Menu_Home.
    static const std::map<std::string, int> table = {
        {"Menu_Custom_Weapon_Strengthen", 0},
        {"Menu_Custom_Bike_Strengthen", 1},
        {"Menu_Roulette", 2},
        {"Menu_Custom", 2},
        {"Menu_Friend", 2},
        {"Menu_Mission", 2},
        {"Menu_Others", 2},
        {"Menu_Shop", 2},
        {"Menu_Home_GiftBox", 2},
        {"Menu_Mission_RaidHistory", 2},
    };
    const auto found = table.find(menuName);
    if (found == table.end())
        return {};
    switch (found->second) {
    case 0:
        return {"Menu_Home", "Menu_Custom", "Menu_Custom_TopWeapon", "Menu_Custom_Weapon_Selected"};
    case 1:
        return {"Menu_Home", "Menu_Custom", "Menu_Custom_TopBike", "Menu_Custom_Bike_Selected"};
    default:
        return {"Menu_Home"};
    }
}

// This stack does include the event mission list as its last entry, on top of the detail menu of
// the same event type. Other event types have no stack.
std::vector<std::string> MenuHelper::getMenuStackBackToEventMission(EventMenuType menuType) {
    switch (menuType) {
    case EventMenuType::EventMission_Ranking:
        return {"Menu_Home", "Menu_Mission", "Menu_Home_RankingEventDetail", "Menu_Mission_EventMissionList"};
    case EventMenuType::EventMission_BossDefeat:
        return {"Menu_Home", "Menu_Mission", "Menu_Home_BossEventDetail", "Menu_Mission_EventMissionList"};
    default:
        return {};
    }
}

// ---- preference entries ----

namespace {
// Values already stored on a device are found by these exact names; changing one makes the old
// entry unreachable.
constexpr const char16_t* kAllReceiptKey = u"is_all_receipt";
constexpr const char16_t* kLoginBonusKey = u"login_bonus_showed_date";
} // namespace

bool MenuHelper::IsAPAllReceipt() {
    return TavroEngine::PlayerPrefs::GetInt(kAllReceiptKey, 0) == 1;
}
// Writes just the stored entry. The copy in gv keeps its old value until UpdateAPWork is called.
void MenuHelper::set_IsAPAllReceipt(bool value) {
    TavroEngine::PlayerPrefs::SetInt(kAllReceiptKey, value ? 1 : 0);
}
// True when no entry has been stored yet. The setter writes 0 or 1, so reading back the default
// 65535 means the key is absent, which IsAPAllReceipt cannot tell from a stored 0.
bool MenuHelper::IsCreateAPPlayerPrefs() {
    return TavroEngine::PlayerPrefs::GetInt(kAllReceiptKey, 65535) == 65535;
}

void MenuHelper::UpdateAPWork() {
    if (gv* values = gv::Instance(); values != nullptr)
        values->IsAllReceipt = IsAPAllReceipt();
}

String MenuHelper::LoginBonusShowedDate() {
    return TavroEngine::PlayerPrefs::GetString(kLoginBonusKey, String::Empty());
}
void MenuHelper::set_LoginBonusShowedDate(const String& value) {
    TavroEngine::PlayerPrefs::SetString(kLoginBonusKey, value);
}

bool MenuHelper::IsShowedLoginBonus() {
    const String stored = LoginBonusShowedDate();
    if (String::IsNullOrEmpty(stored))
        return false;
    System::DateTime date;
    // A stored text that does not parse counts as not shown, the same as no entry.
    if (!System::DateTime::TryParse(stored, date))
        return false;
    gv* values = gv::Instance();
    // With a valid stored date but no clock to compare it with, the bonus counts as already shown.
    if (values == nullptr || !values->Now)
        return true;
    // The server time is cut to its date, so the stored text must carry no time of day; with one,
    // the two would differ even on the same day.
    return date == values->Now->ServerTime().Date();
}

namespace {
// A function-local static is created on first use, so the callback can be set at any point, even
// while other globals are still being initialised. The reference lets the setter replace it in
// place.
MenuHelper::CharacterView& CharacterViewSlot() {
    static MenuHelper::CharacterView view;
    return view;
}
} // namespace

void MenuHelper::SetCharacterView(CharacterView view) {
    CharacterViewSlot() = std::move(view);
}

namespace {
MenuHelper::CommonModelFinder& CommonModelFinderSlot() {
    static MenuHelper::CommonModelFinder finder;
    return finder;
}
} // namespace

// Replaces any earlier finder; passing an empty one unlinks it, and getCommonModel2 then logs and
// returns null.
void MenuHelper::SetCommonModelFinder(CommonModelFinder finder) {
    CommonModelFinderSlot() = std::move(finder);
}

// The finder runs on each call and its result is not kept, so callers get whatever display exists
// at that moment and must be ready for null.
Obj<mbCommonModel2> MenuHelper::getCommonModel2() {
    if (CommonModelFinderSlot())
        return CommonModelFinderSlot()();
    Logger::warning("[MenuHelper] no 3D model display linked");
    return {};
}

void MenuHelper::visibleCharacter(bool visible) {
    if (CharacterViewSlot())
        CharacterViewSlot()(visible);
    else
        Logger::warning("[MenuHelper] no 3D model display linked");
}

// Creates an empty model whose type tells the icon loader what kind of icon is meant; only the
// asset name is filled in. Costume and Icon borrow the Orbium model. Types without a case, such as
// Kor and Material, give null. The caller owns the result.
std::unique_ptr<Tovrin1::Model::IAssetBundleIcon>
MenuHelper::getAssetBundleModel(Item itemType, std::optional<std::string> assetBundleName) {
    namespace M = Tovrin1::Model;
    std::unique_ptr<M::IAssetBundleIcon> model;
    switch (itemType) {
    case Item::Costume:
    case Item::Orbium:
    case Item::Icon:
        model = std::make_unique<M::Orbium>();
        break;
    case Item::Bike:
        model = std::make_unique<M::Bike>();
        break;
    case Item::Weapon:
        model = std::make_unique<M::Weapon>();
        break;
    case Item::Consume:
        model = std::make_unique<M::Item>();
        break;
    case Item::Supporter:
        model = std::make_unique<M::Supporter>();
        break;
    default:
        return nullptr;
    }
    model->set_AssetName(std::move(assetBundleName));
    return model;
}

void MenuHelper::loadItemIcon(const Obj<TavroEngine::GameObject>& target, Item itemType,
                              const std::optional<std::string>& assetBundleName) {
    const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance();
    if (helper == nullptr)
        return;
    // The model lives only until this if statement ends, so loadIcon has it just for the duration
    // of the call. Item types without a model load by the bare name, and a missing name is passed
    // as an empty string.
    if (const auto model = getAssetBundleModel(itemType, assetBundleName))
        helper->loadIcon(target, *model);
    else
        helper->loadIcon(target, assetBundleName.value_or(std::string()));
}
