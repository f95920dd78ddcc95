// The menu helper's formats and texts, and the common error table, over the project's localisation table.

#include <gtest/gtest.h>

#include <typeinfo>

#include "game/data/model/BikeRows.h"
#include "game/data/model/Item.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/Reward.h"
#include "game/data/model/StoreRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/Localization.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"

namespace {

using GameEnum::Element;
using GameEnum::IconBackground;
using GameEnum::Item;
using GameEnum::Rarity;
using System::DateTime;
using System::String;
using System::TimeSpan;
using Type = CommonErrorHelper::Type;

// The table tests read the project's localisation table, which the menu fixture loads (its preference store and
// script runtime too).
class MenuHelperTest : public MenuWidgetTests::MenuBoxTest {};

// gtest compares and prints std::string directly, so the tests bring a String to UTF-8 before
// matching it with a narrow literal.
std::string U(const String& text) {
    return text.ToUTF8();
}

TEST_F(MenuHelperTest, EveryResultCodeHasItsMessageAndKind) {
    struct Case {
        int32_t code;
        const char* key;
        Type type;
    };
    // The last three rows are codes with no message of their own. They share the Error_Abnormality
    // fallback with a Title box, and 226 sits just above 225, the highest code listed here with
    // its own message.
    const Case cases[] = {
        {6, "Error_Session_Time_Out", Type::Title},
        {12, "Error_PORTWAY_Connection_Failed", Type::Title},
        {39, "Error_Gem_Not_Enough", Type::None},
        {123, "Error_Account_Lock", Type::Title},
        {124, "Error_Maintenance", Type::Title},
        {202, "Error_Asset_Bundle_Load_Failed", Type::None},
        {215, "Error_Current_App_Version_Need_Update", Type::Title},
        {218, "Error_Data_Get_Failed", Type::Title},
        {225, "Error_Network_Connection_Failed", Type::Retry},
        {0, "Error_Abnormality", Type::Title}, // no failure path reports 0
        {-1, "Error_Abnormality", Type::Title},
        {226, "Error_Abnormality", Type::Title},
    };
    for (const Case& c : cases) {
        const CommonErrorHelper::ErrorInfo info = CommonErrorHelper::Lookup(c.code);
        EXPECT_EQ(U(info.messageKey), c.key) << c.code;
        EXPECT_EQ(info.type, c.type) << c.code;
        // A matching key is not enough: if the table lost or renamed the entry, the checks above
        // would still pass, so the key is also looked up in the loaded table.
        EXPECT_TRUE(Localization::Exists(info.messageKey)) << c.key << " has a text";
    }
    // These keys are not among the lookup results above, so their presence in the table is checked
    // separately.
    for (const char* key : {"Error_Message", "Label_MessageBox_Ok", "Label_MessageBox_Yes", "Label_MessageBox_No"})
        EXPECT_TRUE(Localization::Exists(String::FromUTF8(key))) << key;
}

// An enumeration's text is "Label_Enum_" + its name + "_" + the member's name: every member of the material use
// types, the orbium effect types and the achievement types (but None) has its text in the table; a value no member names keeps its number.
TEST_F(MenuHelperTest, EnumerationTextsAreKeyedByTypeAndMemberName) {
    // The wording comes from the table and not from the member name, which is why VeylStoneCrumb
    // reads as a shard.
    EXPECT_EQ(U(MenuHelper::getEnumString(GameEnum::ItemUseType::VeylStoneCrumb)), "Veyl stone shard");
    EXPECT_EQ(U(MenuHelper::getEnumString(GameEnum::ItemUseType::ConsumptionItem)), "Consumable");
    // Comparing with the table entry itself pins the key and leaves the wording free to change,
    // unlike the two literal checks above.
    EXPECT_EQ(U(MenuHelper::getEnumString(GameEnum::OrbiumEffectType::Heal)),
              U(Localization::Get(u"Label_Enum_OrbiumEffectType_Heal")));
    // With no member name to use, the number 12 ends the key. The table has no such entry, so the
    // key itself comes back as the text.
    EXPECT_EQ(U(MenuHelper::getEnumString(GameEnum::ItemUseType(12))), "Label_Enum_ItemUseType_12");
    // The loop relies on the values running without gaps from 0 to VeylStoneCrumb. A member added
    // after that one is not covered until the bound moves.
    for (int32_t i = 0; i <= int32_t(GameEnum::ItemUseType::VeylStoneCrumb); ++i) {
        const std::string text = U(MenuHelper::getEnumString(GameEnum::ItemUseType(i)));
        // A missing text shows up as its own key. Calling rfind with position 0 can match just at
        // the start of the string, so this asks whether the text begins with the key prefix.
        EXPECT_EQ(text.rfind("Label_Enum_", 0), std::string::npos) << "use type " << i << " has no text";
    }
    for (int32_t i = 1; i <= int32_t(GameEnum::AchievementType::AchieveAll); ++i) {
        const std::string text = U(MenuHelper::getEnumString(GameEnum::AchievementType(i)));
        EXPECT_EQ(text.rfind("Label_Enum_", 0), std::string::npos) << "achievement type " << i << " has no text";
    }
    for (int32_t i = 0; i <= int32_t(GameEnum::OrbiumEffectType::DebuffMinimum); ++i) {
        const std::string text = U(MenuHelper::getEnumString(GameEnum::OrbiumEffectType(i)));
        EXPECT_EQ(text.rfind("Label_Enum_", 0), std::string::npos) << "effect type " << i << " has no text";
    }
}

TEST_F(MenuHelperTest, NumbersAndRomanNumerals) {
    struct Recovery {
        int64_t ms;
        const char* text;
    };
    // Milliseconds become seconds with two decimals, and the rest is cut off, not rounded: 999
    // gives 0.99 where rounding would give 1.00, and 1009 gives 1.00 where rounding would give
    // 1.01.
    for (const Recovery& r : {Recovery{999, "0.99"}, Recovery{1000, "1.00"}, Recovery{1009, "1.00"},
                              Recovery{12345, "12.34"}, Recovery{0, "0.00"}})
        EXPECT_EQ(U(MenuHelper::getRecoveryTime(r.ms)), r.text) << r.ms;

    struct Roman {
        int32_t num;
        bool wide;
        const char* text;
    };
    // Plain numerals cover 1 to 3999, for example 1994 = M + CM + XC + IV; values outside that
    // range give the empty text in both modes. The wide mode uses the single Unicode characters,
    // which run from U+2160 for 1 to U+216B for 12, so 13 falls back to the letters XIII.
    const Roman romans[] = {
        {4, false, "IV"},         {3999, false, "MMMCMXCIX"},
        {1994, false, "MCMXCIV"}, {0, false, ""},
        {4000, false, ""},        {-1, false, ""},
        {4000, true, ""},         {-5, true, ""},
        {12, true, "\u216B"},     {1, true, "\u2160"},
        {13, true, "XIII"},       {0, true, ""},
    };
    for (const Roman& r : romans)
        EXPECT_EQ(U(MenuHelper::getRomanNumeral(r.num, r.wide)), r.text) << r.num << " " << r.wide;

    // Zero yields no text instead of "+0". A positive number gets a plus sign put in front, while
    // a negative one already carries its minus.
    EXPECT_EQ(U(MenuHelper::getParameterAdditionalString(0)), "");
    EXPECT_EQ(U(MenuHelper::getParameterAdditionalString(5)), "+5");
    EXPECT_EQ(U(MenuHelper::getParameterAdditionalString(-5)), "-5");
    EXPECT_EQ(U(MenuHelper::getKorString(1234567)), "1,234,567 KOR");
    EXPECT_EQ(U(MenuHelper::getItemSelectSpriteName(7)), "no07");
    // Values 0 and 1 share one sprite. The two results are compared with each other, so the name
    // itself is not fixed here.
    EXPECT_EQ(U(MenuHelper::getVeylCompatibilitySpriteName(0)), U(MenuHelper::getVeylCompatibilitySpriteName(1)));
    EXPECT_EQ(U(MenuHelper::getRankSpriteName(3)), "icon_rank_03");
    // Rank 6 has no icon, and the result is the empty name, not "icon_rank_06".
    EXPECT_EQ(U(MenuHelper::getRankSpriteName(6)), "");
    const auto rewardSprite = [](bool isFirst, bool isBonus, int64_t pocket) {
        Tovrin1::Model::Reward reward;
        reward.IsFirst = isFirst;
        reward.IsBonus = isBonus;
        return U(MenuHelper::getRewardTypeSpriteName(reward, pocket));
    };
    // The first-clear flag outranks the bonus flag, and either one outranks the pocket number,
    // which is ignored in this row and the next.
    EXPECT_EQ(rewardSprite(true, true, 3), "ic_firstclear");
    EXPECT_EQ(rewardSprite(false, true, 3), "ic_spmark");
    // Pockets count from 0 but sprite names count from 1 with two digits, so pocket 0 is no01 and
    // pocket 9 is no10.
    EXPECT_EQ(rewardSprite(false, false, 0), "roulette_no01");
    EXPECT_EQ(rewardSprite(false, false, 9), "roulette_no10");
    EXPECT_TRUE(MenuHelper::isSingleByteCharactersOnly(u"Plain ASCII"));
    // The last letter is U+00E9, whose value would fit in one byte, yet it is refused, so the test
    // is stricter than "below 256".
    EXPECT_FALSE(MenuHelper::isSingleByteCharactersOnly(u"caf\u00e9"));
    // Spaces are removed inside the text as well as at its ends, and the ideographic space U+3000
    // and the tab count as spaces.
    EXPECT_EQ(U(MenuHelper::trimStringSpace(u" a\u3000b\tc ")), "abc");
    EXPECT_EQ(U(MenuHelper::trimStringLineBreak(u"a\r\nb\n")), "ab");
}

TEST_F(MenuHelperTest, TimeLimitsCountDaysHoursAndMinutesAsComponents) {
    // The current time is a fixed argument, so the results do not depend on when the test runs.
    const DateTime now(2026, 5, 1, 12, 0, 0);
    // Builds a deadline the given number of seconds from now; a negative number puts it in the
    // past. The last argument is the text for a deadline too far away to count down.
    auto limit = [&](int64_t seconds) {
        return U(MenuHelper::getTimeLimitString(now + TimeSpan::FromTicks(seconds * TimeSpan::TicksPerSecond), now,
                                                u"NO LIMIT"));
    };
    // 365 whole days is enough for the no-limit text, while one hour less, in the next row, still
    // counts as 364 days.
    EXPECT_EQ(limit(365 * 86400), "NO LIMIT");
    EXPECT_EQ(limit(364 * 86400 + 23 * 3600), "364 DAYS LEFT");
    EXPECT_EQ(limit(86400 + 5 * 3600), "1 DAYS LEFT");
    // The largest unit that is not zero is shown and the remainder is dropped: 5 hours 59 minutes
    // reads as 5 hours, without rounding up.
    EXPECT_EQ(limit(5 * 3600 + 59 * 60), "5 HOURS LEFT");
    EXPECT_EQ(limit(30), "0 MIN LEFT");
    EXPECT_EQ(limit(-30), "0 MIN LEFT") << "under a minute past still reads 0 minutes";
    // Parts of a minute are cut toward zero, so 30 seconds late has a minutes part of 0, whereas
    // 120 seconds late has -2 and counts as expired.
    EXPECT_EQ(limit(-120), "EXPIRED");
}

TEST_F(MenuHelperTest, SpriteNamesAndTextsOfEnumerations) {
    EXPECT_EQ(U(MenuHelper::getIconBgSpriteName(Rarity::None)), "icon_bg1");
    EXPECT_EQ(U(MenuHelper::getIconBgSpriteName(Rarity::Ssrp)), "icon_bg5");
    EXPECT_EQ(U(MenuHelper::getIconBgSpriteName(IconBackground::VeylStoneRank3)), "icon_vybg3");
    EXPECT_EQ(U(MenuHelper::getIconBgSpriteName(IconBackground::VeylStoneCrumbRank5)), "icon_vybg_s5");
    // For a material the given background decides and the rarity is ignored: NormalRarity2 gives
    // icon_bg2 although the rarity is Ssr. A supporter with the same arguments gets "empty".
    EXPECT_EQ(U(MenuHelper::getIconBgSpriteName(Item::Material, Rarity::Ssr, IconBackground::NormalRarity2)),
              "icon_bg2");
    EXPECT_EQ(U(MenuHelper::getIconBgSpriteName(Item::Supporter, Rarity::Ssr, IconBackground::NormalRarity2)), "empty");
    EXPECT_EQ(U(MenuHelper::getRaritySpriteName(Rarity::Rp)), "ic_star04");
    EXPECT_EQ(U(MenuHelper::getElementTypeTextSpriteName(Element::Holy)), "ic_ele0009");
    EXPECT_EQ(U(MenuHelper::getItemTypeString(Item::AchievementPoint)), "type missmatch.");
    EXPECT_EQ(U(MenuHelper::getItemTypeString(Item(42))), "type missmatch.");
    // A menu without a recorded path and a null name both give an empty stack, so callers must
    // allow for one.
    EXPECT_EQ(MenuHelper::getMenuStack("Menu_Custom_TopWeapon").size(), 0u);
    EXPECT_EQ(MenuHelper::getMenuStack(nullptr).size(), 0u);
    // The path runs from the outermost menu inward and leaves out the requested menu itself.
    EXPECT_EQ(
        MenuHelper::getMenuStack("Menu_Custom_Bike_Strengthen"),
        (std::vector<std::string>{"Menu_Home", "Menu_Custom", "Menu_Custom_TopBike", "Menu_Custom_Bike_Selected"}));
}

TEST_F(MenuHelperTest, ElementSortKeysGiveTheirElement) {
    using S = GridBase::SortType;
    // Attack and defence keys lead to the same element. The physical and None keys give None, and
    // so do keys that name no single element, such as Rarity and Element itself.
    const std::pair<S, Element> cases[] = {
        {S::AttackElementFire, Element::Fire},     {S::AttackElementPoison, Element::Poison},
        {S::AttackElementHoly, Element::Holy},     {S::DefenceElementFire, Element::Fire},
        {S::DefenceElementHoly, Element::Holy},    {S::AttackElementPhysical, Element::None},
        {S::AttackElementNone, Element::None},     {S::DefenceElementPhysical, Element::None},
        {S::DefenceElementNone, Element::None},    {S::Rarity, Element::None},
        {S::Element, Element::None},
    };
    for (const auto& [type, element] : cases)
        EXPECT_EQ(MenuHelper::convertSortTypeToElement(type), element) << int32_t(type);
}

// Server texts that should hold decimal numbers: a number above 0 is the key, 0 or less is no skill, and anything
// else gives the empty text (logged) where the number parser would throw.
TEST_F(MenuHelperTest, EnemyAndSkillTextsGiveTheEmptyTextForNonNumbers) {
    struct Case {
        const char16_t* label;
        // Matters just for numbers of 0 or less: "0" with true gives the "NO ..." texts, "-3" with
        // false gives empty ones. Text that is not a number stays empty even with true.
        bool isEmptyString;
        const char* description;
        const char* target;
        const char* bike;
    };
    const Case cases[] = {
        {u"Label_Common_FavoriteOn", true, "", "", ""}, // not a number
        {u"", true, "", "", ""},
        {u"12x", true, "", "", ""},
        {u"99999999999999999999", true, "", "", ""}, // beyond 64 bits
        {u"0", true, "NO BANE", "NO TARGET", "NO SKILL"},
        {u"-3", false, "", "", ""},
        {u"1001", false, "1001", "1001", "1001"}, // a number: its text is the key (none here, so the key itself)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U(MenuHelper::getAntiEnemyDescription(c.label, c.isEmptyString)), c.description);
        EXPECT_EQ(U(MenuHelper::getAntiEnemyTarget(c.label, c.isEmptyString)), c.target);
        EXPECT_EQ(U(MenuHelper::getStringBikeSkillDescription(c.label, c.isEmptyString)), c.bike);
    }
    // Description 0 means no skill, so the value 5 is not used.
    EXPECT_EQ(U(MenuHelper::getStringWeaponSkillDescription(0, 5, true)), "NO SKILL");
    // A creatable weapon's skill record is read through the skill interface, fresh (no description) or set.
    Tovrin1::Model::UnlockWeapon::WeaponSkill skill;
    EXPECT_EQ(U(MenuHelper::getStringWeaponSkillDescription(skill, true)), "NO SKILL");
    EXPECT_EQ(U(MenuHelper::getStringWeaponSkillDescription(skill, false)), "");
    skill.set_Description(6201);
    skill.set_SkillValue(7);
    // The description number picks the table text and the skill value is filled into it, so 6201
    // with 7 reads as an increase by 7.
    EXPECT_EQ(U(MenuHelper::getStringWeaponSkillDescription(skill, true)), "Attack up by 7");
    EXPECT_EQ(U(MenuHelper::getStringOrbiumSkillDescription(-1)), "");
}

// An icon loaded by name goes through an empty row of the item's kind; the kinds with no such row give none.
TEST_F(MenuHelperTest, AssetBundleModelIsAnEmptyRowOfTheItemsKind) {
    namespace M = Tovrin1::Model;
    // Costume, Orbium and Icon share the Orbium row. Keeping pointers is fine because type_info
    // objects live until the program ends.
    const std::pair<Item, const std::type_info*> rows[] = {
        {Item::Costume, &typeid(M::Orbium)},      {Item::Orbium, &typeid(M::Orbium)}, {Item::Icon, &typeid(M::Orbium)},
        {Item::Bike, &typeid(M::Bike)},           {Item::Weapon, &typeid(M::Weapon)}, {Item::Consume, &typeid(M::Item)},
        {Item::Supporter, &typeid(M::Supporter)},
    };
    for (const auto& [type, row] : rows) {
        const std::unique_ptr<M::IAssetBundleIcon> model = MenuHelper::getAssetBundleModel(type, "iOrbium0001");
        // Stops the test on null, since typeid on a dereferenced null pointer would throw in the
        // next line.
        ASSERT_NE(model, nullptr) << int32_t(type);
        // Compares the type_info objects and not their addresses, because the language does not
        // promise one address per type.
        EXPECT_TRUE(typeid(*model) == *row) << int32_t(type);
        EXPECT_EQ(model->AssetName(), std::optional<std::string>("iOrbium0001")) << int32_t(type);
    }
    // A missing name stays missing in the row and does not turn into an empty string.
    EXPECT_EQ(MenuHelper::getAssetBundleModel(Item::Bike, std::nullopt)->AssetName(), std::nullopt);
    for (const Item type : {Item::None, Item::Kor, Item::Crystal, Item::Material, Item::AchievementPoint})
        EXPECT_EQ(MenuHelper::getAssetBundleModel(type, "x"), nullptr) << int32_t(type);
}

TEST_F(MenuHelperTest, TheAllReceiptPreferenceTellsAFreshInstallAndCompatibilityRepeatsItsMark) {
    // Must come before the first set_IsAPAllReceipt call, since storing either value ends the
    // fresh state.
    EXPECT_TRUE(MenuHelper::IsCreateAPPlayerPrefs()) << "a fresh install has no stored choice";
    // Storing false counts as a choice too: the fresh-install check asks whether a value exists,
    // not what it is.
    for (const bool receipt : {false, true}) {
        MenuHelper::set_IsAPAllReceipt(receipt);
        EXPECT_FALSE(MenuHelper::IsCreateAPPlayerPrefs()) << receipt;
        EXPECT_EQ(MenuHelper::IsAPAllReceipt(), receipt);
    }
    const std::string mark = U(Localization::Get(u"Label_Menu_Common_VeylCompatibility_Mark"));
    // With an empty mark the repeat checks below would also pass for a function that returns
    // nothing.
    ASSERT_FALSE(mark.empty());
    EXPECT_EQ(U(MenuHelper::getVeylCompatibilityString(3)), mark + mark + mark);
    EXPECT_EQ(U(MenuHelper::getVeylCompatibilityString(1)), mark);
    // Zero and negative values share the table's zero text instead of giving an empty row of
    // marks.
    for (const int64_t none : {0, -2})
        EXPECT_EQ(U(MenuHelper::getVeylCompatibilityString(none)),
                  U(Localization::Get(u"Label_Menu_Custom_Weapon_Element_Zero")))
            << none;
}

// The login bonus counts as shown on the server's day the stored date names (and whenever there is no clock); a date
// that does not parse, or none, counts as not shown.
TEST_F(MenuHelperTest, TheLoginBonusIsShownForTheServersDayOnly) {
    EXPECT_FALSE(MenuHelper::IsShowedLoginBonus()) << "nothing stored";
    MenuHelper::set_LoginBonusShowedDate(u"2026/12/01");
    // This needs gv to have no clock yet, so it has to run before the clock is set below.
    EXPECT_TRUE(MenuHelper::IsShowedLoginBonus()) << "no clock to compare with";
    // One second before midnight, so the first row shows that the calendar day counts and not the
    // hours passed.
    gv::Create().Now = std::make_shared<TimeNow>("2026/12/17 23:59:59");
    // The second row names the same day but carries a time, and the stored form is a bare date, so
    // it counts as not shown.
    const std::pair<const char*, bool> rows[] = {
        {"2026/12/17", true}, {"2026/12/17 08:00:00", false}, {"2026/12/16", false}, {"not a date", false}, {"", false}};
    for (const auto& [stored, shown] : rows) {
        MenuHelper::set_LoginBonusShowedDate(String::FromUTF8(stored));
        EXPECT_EQ(MenuHelper::IsShowedLoginBonus(), shown) << stored;
    }
    // gv is shared state, so it is torn down to keep this clock out of later tests. The checks
    // above are EXPECTs, which let the test run on to this call after a failure.
    gv::Destroy();
}

} // namespace
