// The duel's built-in tables against their worked values: catalogue rows, unions and their redirects, attack
// levels, effect managers and the 2D atlases, with the range rule every table shares.

#include <gtest/gtest.h>

#include "game/duel/DuelTables.h"
#include "platform/runtime/Exception.h"

#include <set>

namespace Tovrin1::Duel {
namespace {

// Checks the tables in two ways: literal values for picked keys, and template walks that take a
// key's expected numbers from its own spelled name. KeyName turns a key into text, the digit
// groups cut from that text are compared with what the table's getters return, and the picked keys
// cover columns the name can't predict, such as row numbers, names and redirects. The None and Max
// rows are read as real rows, while keys beyond them must throw. The tests only read the tables
// and leave nothing behind for one another, so their order is free.
TEST(DuelTablesTest, CatalogueRowsCarryTheirKeysDigitGroups) {
    EXPECT_EQ(cDuelPlayerDB::getCategory(eDuelPlayer::p002001), 2);
    EXPECT_EQ(cDuelPlayerDB::getType(eDuelPlayer::p002001), 1);
    EXPECT_EQ(cDuelPlayerDB::getNumber(eDuelPlayer::p002001), 8);
    EXPECT_EQ(cDuelBikeDB::getCategory(eDuelBike::b999999), 999);
    EXPECT_EQ(cDuelBikeDB::getType(eDuelBike::b999999), 999);
    EXPECT_EQ(cDuelBikeDB::getName(eDuelBike::b999999), "＜欠番＞");
    EXPECT_EQ(cDuelWeaponDB::getCategory(eDuelWeapon::w601001), 601);
    EXPECT_EQ(cDuelWeaponDB::getNumber(eDuelWeapon::w602001), 65);
    EXPECT_EQ(cDuelEnemyDB::getCategory(eDuelEnemy::e700001), 700);
    EXPECT_EQ(cDuelEnemyDB::getType(eDuelEnemy::e700001), 1);
    EXPECT_EQ(cDuelBikeDB::getName(eDuelBike::b001014), "＜欠番＞001014");
    EXPECT_EQ(cDuelBikeDB::getName(eDuelBike::b002012), "バンディット用バイク");
    EXPECT_EQ(cDuelWeaponDB::getName(eDuelWeapon::w001031), "＊欠番＊");
    EXPECT_EQ(cDuelWeaponDB::getName(eDuelWeapon::w001039), "未定:39");
    EXPECT_TRUE(cDuelPlayerDB::getName(eDuelPlayer::p001004).ends_with("(欠番)"));
}

// Every row of every catalogue: number = index, digit groups = name, None and Max as fixed; an instance answers as
// the class does; Max + 1 is out of range.
template <class Table, class Key> void CheckCatalogue(int32_t max) {
    // None and Max have rows of their own, so a table whose Max is 17 holds 18 rows. A new row
    // moves Max, and the number passed in has to move with it.
    EXPECT_EQ(int32_t(Table::s_Data().size()), max + 1);
    for (int32_t i = 0; i <= max; ++i) {
        const Key key = Key(i);
        const Table instance(key);
        EXPECT_EQ(instance.getNumber(), i);
        EXPECT_EQ(instance.getName(), Table::getName(key));
        EXPECT_EQ(instance.getCategory(), Table::getCategory(key));
        EXPECT_EQ(instance.getType(), Table::getType(key));
        // The end rows leave the loop before the name is parsed: "Max" has no digits, and
        // std::stoi would throw on it.
        if (i == 0 || i == max) {
            EXPECT_EQ(Table::getCategory(key), 0);
            EXPECT_EQ(Table::getType(key), 0);
            continue;
        }
        const std::string name = KeyName(key);
        // For b002012, substr(1, 3) is "002" and substr(4, 3) is "012", giving category 2 and type
        // 12. std::stoi reads base 10 by default, so the leading zeros don't make the number
        // octal.
        EXPECT_EQ(Table::getCategory(key), std::stoi(name.substr(1, 3))) << name;
        EXPECT_EQ(Table::getType(key), std::stoi(name.substr(4, 3))) << name;
    }
    EXPECT_EQ(Table::getName(Key(0)), "なし");
    EXPECT_EQ(Table::getName(Key(max)), "【終端】");
    EXPECT_EQ(KeyName(Key(max)), "Max");
    EXPECT_THROW(Table::getName(Key(max + 1)), System::IndexOutOfRangeException);
    EXPECT_THROW(Table::getNumber(Key(-1)), System::IndexOutOfRangeException);
    // The whole expression is under test, so it passes whether the constructor or the getter does
    // the range check.
    EXPECT_THROW(Table(Key(max + 1)).getCategory(), System::IndexOutOfRangeException);
}

TEST(DuelTablesTest, EveryCatalogueFollowsTheRowRules) {
    CheckCatalogue<cDuelPlayerDB, eDuelPlayer>(17);
    CheckCatalogue<cDuelEnemyDB, eDuelEnemy>(90);
    CheckCatalogue<cDuelBikeDB, eDuelBike>(64);
    CheckCatalogue<cDuelWeaponDB, eDuelWeapon>(66);
}

template <class Table, class Key> void CheckUnionDigits(int32_t max) {
    for (int32_t i = 1; i < max; ++i) {
        const std::string name = KeyName(Key(i));
        // The getters stand in the order of the groups in the name (character, bike, weapon, each
        // category then type), because the loop below pairs them by position.
        const int32_t groups[] = {Table::getCharacterCategory(Key(i)), Table::getCharacterType(Key(i)),
                                  Table::getBikeCategory(Key(i)),      Table::getBikeType(Key(i)),
                                  Table::getWeaponCategory(Key(i)),    Table::getWeaponType(Key(i))};
        // The prefix is two letters here, so group g starts at 2 + 3 * g. In up001001002007001021,
        // g = 3 starts at 11 and reads "007", the bike type; g = 5 starts at 17 and reads "021",
        // the weapon type.
        for (size_t g = 0; g < 6; ++g)
            EXPECT_EQ(groups[g], std::stoi(name.substr(2 + 3 * g, 3))) << name;
    }
    EXPECT_EQ(Table::getName(Key(0)), "なし");
    EXPECT_EQ(Table::getName(Key(max)), "【終端】");
    EXPECT_EQ(Table::getAttack(Key(0)), 0);
    // Max's attack only has to be readable; its value is left open, unlike None's 0.
    EXPECT_NO_THROW(Table::getAttack(Key(max)));
    EXPECT_THROW(Table::getAttack(Key(max + 1)), System::IndexOutOfRangeException);
    EXPECT_THROW(Table::getAttack(Key(-1)), System::IndexOutOfRangeException);
}

TEST(DuelTablesTest, UnionRowsAndTheirRedirects) {
    CheckUnionDigits<cDuelPlayerUnionDB, eDuelPlayerUnion>(48);
    CheckUnionDigits<cDuelEnemyUnionDB, eDuelEnemyUnion>(90);
    EXPECT_EQ(cDuelEnemyUnionDB::getSeAttachNode(eDuelEnemyUnion::None), "Hips");
    EXPECT_EQ(cDuelEnemyUnionDB::getSeAttachNode(eDuelEnemyUnion::ue017001000000000000), "Hip");
    EXPECT_EQ(cDuelEnemyUnionDB::getSeAttachNode(eDuelEnemyUnion::ue003001000000000000), "body");

    using P = eDuelPlayerUnion;
    EXPECT_EQ(int32_t(P::up001001002003001001), 6);
    // A redirect holds the row number of another union, and 0 means there is none. Row 6 goes to 4
    // for motion and stops there, while its effects go on from 4 to 1.
    EXPECT_EQ(cDuelPlayerUnionDB::getMotionRedirect(P(6)), 4);
    EXPECT_EQ(cDuelPlayerUnionDB::getMotionRedirect(P(4)), 0);
    EXPECT_EQ(cDuelPlayerUnionDB::getEffectRedirect(P(6)), 4);
    EXPECT_EQ(cDuelPlayerUnionDB::getEffectRedirect(P(4)), 1);
    EXPECT_EQ(cDuelPlayerUnionDB::getWeaponType(P::up001001002007001021), 21);
    EXPECT_EQ(int32_t(P::up001001002007001021), 44);
    EXPECT_EQ(cDuelPlayerUnionDB(P(32)).getAttack(), 5);

    using E = eDuelEnemyUnion;
    // Motion and effect redirect independently: row 11 has only an effect target, row 41 only a
    // motion target, and row 13 goes to a different row for each.
    const struct {
        int32_t key, motion, effect;
    } redirects[] = {{11, 0, 10}, {13, 11, 10}, {41, 26, 0}, {2, 1, 1}, {89, 37, 37}};
    for (const auto& r : redirects) {
        EXPECT_EQ(cDuelEnemyUnionDB::getMotionRedirect(E(r.key)), r.motion) << r.key;
        EXPECT_EQ(cDuelEnemyUnionDB::getEffectRedirect(E(r.key)), r.effect) << r.key;
    }
    EXPECT_EQ(cDuelEnemyUnionDB::getAttack(E::ue700001000000000000), 0);
    EXPECT_EQ(cDuelEnemyUnionDB::getAttack(E::ue009002000000000000), 28);

    // Opponent chains are one step long; player motion chains one step and effect chains at most two.
    for (int32_t i = 1; i < 90; ++i) {
        // A target must have no redirect itself, which also rules out a row that points to itself
        // or two rows that point to each other.
        if (const int32_t m = cDuelEnemyUnionDB::getMotionRedirect(E(i))) {
            EXPECT_EQ(cDuelEnemyUnionDB::getMotionRedirect(E(m)), 0) << i;
        }
        if (const int32_t e = cDuelEnemyUnionDB::getEffectRedirect(E(i))) {
            EXPECT_EQ(cDuelEnemyUnionDB::getEffectRedirect(E(e)), 0) << i;
        }
    }
    for (int32_t i = 1; i < 48; ++i) {
        if (const int32_t m = cDuelPlayerUnionDB::getMotionRedirect(P(i))) {
            EXPECT_EQ(cDuelPlayerUnionDB::getMotionRedirect(P(m)), 0) << i;
        }
        int32_t e = i, steps = 0;
        // Counts the jumps until 0: row 6 goes to 4, then 1, then 0, which is two steps. The walk
        // ends only at 0, so the effect redirects must not form a ring.
        while ((e = cDuelPlayerUnionDB::getEffectRedirect(P(e))) != 0)
            ++steps;
        EXPECT_LE(steps, 2) << i;
    }
}

TEST(DuelTablesTest, AttackLevelsAndEffectManagers) {
    using A = eDuelAttack;
    EXPECT_EQ(cDuelAttackDB::getLevel(A::KaeloL3), 3);
    EXPECT_EQ(cDuelAttackDB::getLevel(A::KaeloL5), 5);
    EXPECT_EQ(cDuelAttackDB::getLevel(A::KaeloL7), 7);
    EXPECT_EQ(cDuelAttackDB::getLevel(A::KaeloLarge), 16);
    EXPECT_EQ(cDuelAttackDB::getLevel(A::None), 7);
    // Max's 99 is above any threshold of 8, so a forward search for such a level ends at this row
    // at the latest.
    EXPECT_EQ(cDuelAttackDB::getLevel(A::Max), 99);
    EXPECT_EQ(cDuelAttackDB::getNumber(A::Max), 37);
    EXPECT_EQ(cDuelAttackDB::getNumber(A::None), 0);
    // Both end rows are included: None and Max carry the same default damage number as the
    // ordinary rows.
    for (int32_t i = 0; i <= 37; ++i) {
        const std::string expected = i == 5    ? "up002001001001001001"
                                     : i == 14 ? "ue001001002004601001"
                                               : "up001001001001001001";
        EXPECT_EQ(cDuelAttackDB(A(i)).getDamageNumber(), expected) << i;
    }
    // From any enemy attack the forward walk meets no level of 8 or more before Max.
    for (int32_t i = int32_t(A::HaldorSoldier); i < int32_t(A::Max); ++i)
        EXPECT_LT(cDuelAttackDB::getLevel(A(i)), 8);
    EXPECT_THROW(cDuelAttackDB::getLevel(A(38)), System::IndexOutOfRangeException);

    using M = eDuelPrefabEffectManager;
    // The key's name joins a player union to an enemy union. "single" takes the enemy's place
    // where the row's enemy is None; key 22 spells out the enemy, row 30.
    EXPECT_EQ(KeyName(M(1)), "eff_up001001001001001001single");
    EXPECT_EQ(cDuelPrefabEffectManagerDB::getPlayer(M(1)), eDuelPlayerUnion::up001001001001001001);
    EXPECT_EQ(cDuelPrefabEffectManagerDB::getEnemy(M(1)), eDuelEnemyUnion::None);
    EXPECT_EQ(int32_t(cDuelPrefabEffectManagerDB::getEnemy(M(22))), 30);
    EXPECT_EQ(KeyName(M(22)), "eff_up001001001001001001ue015001000000000000");
    EXPECT_EQ(cDuelPrefabEffectManagerDB::getPlayer(M::Max), eDuelPlayerUnion::None);
    EXPECT_EQ(cDuelPrefabEffectManagerDB::getEnemy(M::Max), eDuelEnemyUnion::None);
    EXPECT_EQ(cDuelPrefabEffectManagerDB(M::Max).getNumber(), 31);
    EXPECT_EQ(cDuelPrefabEffectManagerDB::getNumber(M::None), 0);
    EXPECT_THROW(cDuelPrefabEffectManagerDB::getPlayer(M(32)), System::IndexOutOfRangeException);
}

TEST(DuelTablesTest, AtlasTexturesAndScraps) {
    EXPECT_EQ(cTexInfoDB::getWidth(eTexInfo::Window00), 820);
    EXPECT_EQ(cTexInfoDB::getHeight(eTexInfo::Window00), 512);
    EXPECT_EQ(cTexInfoDB::getModule(eTexInfo::ItemIcon002), 0);
    for (int32_t i = 1; i <= 11; ++i)
        EXPECT_EQ(cTexInfoDB(eTexInfo(i)).getModule(), 3) << i;
    EXPECT_EQ(cTexInfoDB::getPath(eTexInfo::OrbiumTop), "Assets/ABResources/Custom/cstm_icon.tga");
    EXPECT_EQ(cTexInfoDB::getPath(eTexInfo::Max), "");

    // EXPECT_EQ compares floats exactly, so the row must hold the very float that 16.0f / 120.0f
    // gives, about 0.133.
    EXPECT_EQ(cTexScrapDB::getScaleX(eTexScrap::UpdateBadgeNumber0), 16.0f / 120.0f);
    EXPECT_EQ(cTexScrapDB::getOffsetY(eTexScrap::UpdateBadgeNumber0), 0.6f);
    EXPECT_EQ(cTexScrapDB::getTexture(eTexScrap::UpdateBadgeNumber0), int32_t(eTexInfo::NewNumber));
    EXPECT_EQ(cTexScrapDB::getScaleY(eTexScrap::CustomTitle_LineExtension), 48.0f / 256.0f);
    EXPECT_EQ(cTexScrapDB::getScaleX(eTexScrap::CustomTitle_LineExtension), 8.0f / 256.0f);
    // Scales may exceed 1 and offsets may be negative; clamping either to the 0 to 1 range would
    // break these two rows.
    EXPECT_EQ(cTexScrapDB::getScaleX(eTexScrap::OrbiumResultWindow), 1.6015625f);
    EXPECT_EQ(cTexScrapDB::getOffsetY(eTexScrap::OrbiumSimpleWindow), -128.0f / 384.0f);
    // None is a 16 x 16 cut of the first atlas; Max is all zero.
    EXPECT_EQ(cTexScrapDB::getTexture(eTexScrap::None), int32_t(eTexInfo::OrbiumTop));
    EXPECT_EQ(cTexScrapDB::getOffsetY(eTexScrap::None), 80.0f / 216.0f);
    const cTexScrapDB max(eTexScrap::Max);
    EXPECT_EQ(max.getTexture(), 0);
    EXPECT_EQ(max.getOffsetX() + max.getOffsetY() + max.getScaleX() + max.getScaleY(), 0.0f);
    EXPECT_EQ(int32_t(eTexScrap::Max), 182);
    EXPECT_THROW(cTexScrapDB::getTexture(eTexScrap(183)), System::IndexOutOfRangeException);
    EXPECT_THROW(cTexInfoDB::getPath(eTexInfo(14)), System::IndexOutOfRangeException);
}

TEST(DuelTablesTest, KeyNamesParseBackExactly) {
    eDuelBike bike = eDuelBike::None;
    EXPECT_TRUE(TryKeyParse("b002003", bike));
    EXPECT_EQ(bike, eDuelBike::b002003);
    EXPECT_FALSE(TryKeyParse("B002003", bike));
    // Well-formed digits are not enough: the text must be the name of an existing key, and its
    // case must match.
    EXPECT_FALSE(TryKeyParse("b002009", bike));
    // Relies on the first parse having set b002003; the two failed ones must not reset it to None.
    EXPECT_EQ(bike, eDuelBike::b002003) << "a failed parse leaves the key alone";
    // Names are unique within each enumeration.
    std::set<std::string> names;
    // insert reports false in second when the name is already in the set, so the message gives the
    // later key of a duplicate pair. The walk covers the 91 keys of eDuelEnemyUnion, ends
    // included.
    for (int32_t i = 0; i <= 90; ++i)
        EXPECT_TRUE(names.insert(KeyName(eDuelEnemyUnion(i))).second) << i;
    // KeyName doesn't throw beyond Max as the table getters do: 40 lies past eDuelAttack's Max of
    // 37 and comes back as its decimal text.
    EXPECT_EQ(KeyName(eDuelAttack(40)), "40");
}

} // namespace
} // namespace Tovrin1::Duel

#include "game/duel/cAbilityDB.h"

namespace Tovrin1::Duel {
namespace {

TEST(DuelTablesTest, AbilityRows) {
    EXPECT_EQ(cAbilityDB::getValue(eAbility::AttackPlus15), 15.0f);
    // The f suffix matters: 0.33 as a double differs from the stored float, and the exact
    // comparison would fail.
    EXPECT_EQ(cAbilityDB::getRatio(eAbility::AttackPlus15), 0.33f);
    EXPECT_EQ(cAbilityDB(eAbility::AttackPlus5).getType(), eAbilityType::AttackPlus);
    EXPECT_EQ(cAbilityDB::getName(eAbility::Max), "【総数】");
    // The closing row's ratio is a neutral 1, not the zero that the scrap table's Max row holds.
    EXPECT_EQ(cAbilityDB::getRatio(eAbility::Max), 1.0f);
    EXPECT_THROW(cAbilityDB::getName(eAbility(4)), System::IndexOutOfRangeException);
    EXPECT_THROW(cAbilityDB(eAbility(-1)).getValue(), System::IndexOutOfRangeException);
}

} // namespace
} // namespace Tovrin1::Duel
