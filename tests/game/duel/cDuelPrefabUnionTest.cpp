// The participant descriptor: decoding union and catalogue keys, file and union names, the key look-ups with their
// fallbacks and messages, the attack walk by level and the motion owner.

#include <gtest/gtest.h>

#include "game/duel/cDuelPrefabUnion.h"
#include "platform/runtime/Exception.h"
#include "tests/support/LogCapture.h"

#include <array>

namespace Tovrin1::Duel {
namespace {

using U = eDuelUnionType;

// Lists the numbers in the order in which a key spells them and the six-number constructor takes
// them: character, bike, weapon, with the category before the type. One array comparison then
// covers a whole descriptor.
std::array<int32_t, 6> Numbers(const cDuelPrefabUnion& u) {
    return {u.CharaCategory(), u.CharaType(), u.BikeCategory(), u.BikeType(), u.WeaponCategory(), u.WeaponType()};
}

// A key is read in groups of three digits after its two-letter prefix: 001 001 002 003 001 001
// gives 1, 1, 2, 3, 1, 1. The three file names are built from the same numbers, two groups for
// each part.
TEST(cDuelPrefabUnionTest, AUnionKeyGivesItsNumbersAndNames) {
    const cDuelPrefabUnion u(eDuelPlayerUnion::up001001002003001001);
    EXPECT_EQ(u.UnionType(), U::Player);
    EXPECT_EQ(Numbers(u), (std::array<int32_t, 6>{1, 1, 2, 3, 1, 1}));
    EXPECT_EQ(u.getUnionName(), "up001001002003001001");
    EXPECT_EQ(u.getCharacterFileName(), "p001001");
    EXPECT_EQ(u.getBikeFileName(), "b002003");
    EXPECT_EQ(u.getWeaponFileName(), "w001001");
    // The motions belong to another union: here bike type 3 goes to 1 and the rest stays. The
    // enemy below changes two groups at once, character type 2 to 1 and bike type 5 to 4.
    EXPECT_EQ(u.getMotionRedirect(), "up001001002001001001");
    EXPECT_EQ(u.solveMotionRedirect(), "up001001002001001001");
    EXPECT_EQ(u.getSeAttachNode(), "Hips");

    const cDuelPrefabUnion enemy(eDuelEnemyUnion::ue001002002005601001);
    EXPECT_EQ(enemy.UnionType(), U::Enemy);
    EXPECT_EQ(enemy.getCharacterFileName(), "e001002");
    EXPECT_EQ(enemy.getMotionRedirect(), "ue001001002004601001");
    EXPECT_EQ(cDuelPrefabUnion(eDuelEnemyUnion::ue005001000000000000).getSeAttachNode(), "hip");
    // Zero numbers still give a file name, so a name that is not empty does not mean that the
    // participant has a bike.
    EXPECT_EQ(cDuelPrefabUnion(eDuelEnemyUnion::ue003001000000000000).getBikeFileName(), "b000000");
}

TEST(cDuelPrefabUnionTest, AnEmptyDescriptorNamesNothing) {
    const cDuelPrefabUnion u(eDuelPlayerUnion::None);
    EXPECT_FALSE(u.isValid());
    EXPECT_EQ(u.getUnionName(), "");
    EXPECT_EQ(u.getCharacterFileName(), "");
    EXPECT_EQ(u.getPlayerUnion(), eDuelPlayerUnion::None);
    EXPECT_EQ(u.getEnemyUnion(), eDuelEnemyUnion::None);
    EXPECT_EQ(u.getPlayerID(), eDuelPlayer::None);
    EXPECT_EQ(u.getMotionRedirect(), "");
    EXPECT_EQ(u.solveMotionRedirect(), "");
    // Max is no union: decoding its name is refused.
    cDuelPrefabUnion target;
    EXPECT_THROW(target.setPlayerUnion(eDuelPlayerUnion::Max), System::ArgumentException);
    // The refused key leaves the target as empty as it was, so a caller that catches the exception
    // holds no half-decoded union.
    EXPECT_FALSE(target.isValid());
}

// An unlisted type is replaced by type 1 without a message: 1, 1, 2, 9, 1, 1 gives
// up001001002001001001, with bike category 2 kept. The unlisted character category 11 ends at the
// first union and logs the numbers that were asked for.
TEST(cDuelPrefabUnionTest, PlayerUnionFallsBackByWeaponBikeAndCharacter) {
    const struct {
        std::array<int32_t, 6> numbers;
        eDuelPlayerUnion expected;
        const char* error; // the logged numbers, or null
    } cases[] = {
        {{1, 1, 1, 1, 1, 16}, eDuelPlayerUnion::up001001001001001001, nullptr}, // unlisted weapon type
        {{1, 1, 2, 9, 1, 1}, eDuelPlayerUnion::up001001002001001001, nullptr},  // unlisted bike type
        {{1, 4, 1, 1, 1, 1}, eDuelPlayerUnion::up001001001001001001, nullptr},  // unlisted costume
        {{1, 1, 2, 3, 1, 1}, eDuelPlayerUnion::up001001002003001001, nullptr},  // exact
        {{11, 1, 1, 1, 1, 1}, eDuelPlayerUnion::up001001001001001001, "(011:001:001:001:001:001)"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const auto& n = c.numbers;
        const cDuelPrefabUnion u(U::Player, n[0], n[1], n[2], n[3], n[4], n[5]);
        EXPECT_EQ(u.getPlayerUnion(), c.expected) << u.getUnionName();
        EXPECT_EQ(Numbers(u), n) << "the descriptor itself never changes";
        if (c.error != nullptr)
            EXPECT_TRUE(log.Contains(std::string("eDuelPlayerUnion:Parse Error ") + c.error)) << log.Text();
        else
            EXPECT_FALSE(log.Contains("Parse Error")) << log.Text();
    }
}

TEST(cDuelPrefabUnionTest, CatalogueKeysFallBackToTypeOneThenKeyOne) {
    LogCapture log;
    // A known category with an unlisted type falls to type 1 silently, while an unknown category
    // falls to key 001001 and logs. The silent look-up has to stand before the failing one,
    // because both write to the same log.
    EXPECT_EQ(cDuelPrefabUnion(U::Player, 1, 1, 2, 9, 1, 1).getBike(), eDuelBike::b002001);
    EXPECT_FALSE(log.Contains("Bike Parse Error"));
    EXPECT_EQ(cDuelPrefabUnion(U::Player, 1, 1, 9, 9, 1, 1).getBike(), eDuelBike::b001001);
    EXPECT_TRUE(log.Contains("Bike Parse Error(009:009)")) << log.Text();
    // The pair 0, 0 means no bike or no weapon and gives None; it does not take the fallback to
    // the first entry.
    EXPECT_EQ(cDuelPrefabUnion(U::Player, 1, 1, 0, 0, 1, 1).getBike(), eDuelBike::None);
    EXPECT_EQ(cDuelPrefabUnion(U::Player, 1, 1, 0, 0, 0, 0).getWeapon(), eDuelWeapon::None);
    EXPECT_EQ(cDuelPrefabUnion(U::Player, 1, 1, 1, 1, 1, 70).getWeapon(), eDuelWeapon::w001001);
    EXPECT_EQ(cDuelPrefabUnion(U::Player, 3, 5, 0, 0, 0, 0).getPlayerID(), eDuelPlayer::p003001);
    EXPECT_EQ(cDuelPrefabUnion(U::Enemy, 9, 2, 0, 0, 0, 0).getEnemyID(), eDuelEnemy::e009002);
    // An unlisted opponent has no fallback.
    EXPECT_THROW(cDuelPrefabUnion(U::Enemy, 9, 9, 0, 0, 0, 0).getEnemyUnion(), System::ArgumentException);
}

TEST(cDuelPrefabUnionTest, AttackByLevelWalksTheAttackTable) {
    const cDuelPrefabUnion hero(eDuelPlayerUnion::up001001001001001001);
    // Levels 1 to 3, 4 to 5 and 6 upwards share one attack each: a level between two steps takes
    // the next higher one, and a level past the last step stays on the last. Level 0 and below
    // skip the steps and give the large attack.
    const struct {
        int32_t level;
        eDuelAttack attack;
    } levels[] = {{0, eDuelAttack::KaeloLarge}, {-3, eDuelAttack::KaeloLarge}, {1, eDuelAttack::KaeloL3},
                  {3, eDuelAttack::KaeloL3},    {4, eDuelAttack::KaeloL5},     {5, eDuelAttack::KaeloL5},
                  {6, eDuelAttack::KaeloL7},    {9, eDuelAttack::KaeloL7}};
    for (const auto& l : levels)
        EXPECT_EQ(hero.getAttack(l.level), l.attack) << l.level;
    EXPECT_EQ(cDuelPrefabUnion(eDuelPlayerUnion::up002001000000000000).getAttack(), eDuelAttack::NeraAssist);
    EXPECT_EQ(cDuelPrefabUnion(eDuelPlayerUnion::up002001000000000000).getAttack(0), eDuelAttack::NeraAssist);
    const cDuelPrefabUnion boss(eDuelEnemyUnion::ue009002000000000000);
    EXPECT_EQ(boss.getAttack(1), eDuelAttack::WyrmaxFury);
    EXPECT_EQ(boss.getAttack(7), eDuelAttack::WyrmaxFury);
}

TEST(cDuelPrefabUnionTest, VipLargeBossCopiesAndCatalogueConstructors) {
    const cDuelPrefabUnion vip(eDuelEnemyUnion::ue700001000000000000);
    EXPECT_TRUE(vip.isVip());
    cDuelPrefabUnion same(vip);
    // Being a VIP depends on the union type as well as on the numbers: the same 700, 1 read as a
    // player is not one.
    same.set_UnionType(U::Player);
    EXPECT_FALSE(same.isVip());
    EXPECT_TRUE(cDuelPrefabUnion(eDuelEnemyUnion::ue009002000000000000).isLargeBoss());
    EXPECT_FALSE(cDuelPrefabUnion(eDuelEnemyUnion::ue009003000000000000).isLargeBoss());
    EXPECT_FALSE(cDuelPrefabUnion(eDuelPlayerUnion::up001001001001001001).isLargeBoss());

    const auto source = MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion::up001001002003001001);
    cDuelPrefabUnion copy(source);
    EXPECT_EQ(Numbers(copy), Numbers(*source));
    EXPECT_EQ(copy.UnionType(), source->UnionType());
    copy.set_WeaponType(9);
    EXPECT_EQ(source->WeaponType(), 1);
    {
        LogCapture log;
        // The braces matter: with parentheses this line would declare a function. A null source is
        // logged and gives an empty descriptor instead of an exception.
        const cDuelPrefabUnion fromNull{Ref<cDuelPrefabUnion>()};
        EXPECT_FALSE(fromNull.isValid());
        EXPECT_TRUE(log.Contains("original is null"));
    }

    const cDuelPrefabUnion first(eDuelPlayer::None, eDuelBike::None, eDuelWeapon::None);
    EXPECT_EQ(first.UnionType(), U::Player);
    // A None catalogue key counts as the first entry, 1, 1, and not as zeros.
    EXPECT_EQ(Numbers(first), (std::array<int32_t, 6>{1, 1, 1, 1, 1, 1}));
    const cDuelPrefabUnion model(Tovrin1::GM::eCharaId::p001003, Tovrin1::GM::eBike(28), Tovrin1::GM::eWeapon(5));
    EXPECT_EQ(Numbers(model), (std::array<int32_t, 6>{1, 3, 1, 1, 1, 5})) << "b001001_06 reads as 1, 1";
}

} // namespace
} // namespace Tovrin1::Duel
