// The read-only properties the enemy types offer over their behaviours' values: which type has which (a shared
// shape gives each type only its own set), and that each returns the live field of the behaviour on the prefab
// (017's damage motions are the behaviour's "...1" fields; 015's pattern-5 times are remaining times).

#include <gtest/gtest.h>

#include "game/chase/enemy/types/cChaseEnemy011.h"
#include "game/chase/enemy/types/cChaseEnemy012.h"
#include "game/chase/enemy/types/cChaseEnemy014.h"
#include "game/chase/enemy/types/cChaseEnemy015.h"
#include "game/chase/enemy/types/cChaseEnemy016.h"
#include "game/chase/enemy/types/cChaseEnemy017.h"
#include "game/chase/enemy/types/cChaseEnemy018.h"
#include "game/chase/enemy/types/cChaseEnemy019.h"
#include "game/chase/enemy/types/cChaseEnemy020.h"
#include "game/chase/enemy/types/cChaseEnemy022.h"
#include "game/chase/enemy/types/cChaseEnemy023.h"
#include "game/chase/enemy/types/cChaseEnemy027.h"
#include "game/chase/enemy/types/cChaseEnemy028.h"
#include "game/chase/enemy/types/cChaseEnemy029.h"
#include "game/chase/enemy/types/cChaseEnemy030.h"
#include "game/chase/enemy/types/cChaseEnemy031.h"
#include "game/chase/enemy/types/cChaseEnemy032.h"
#include "game/chase/enemy/types/cChaseEnemy033.h"
#include "game/chase/enemy/types/cChaseEnemy034.h"
#include "game/chase/enemy/types/cChaseEnemy046.h"
#include "game/chase/enemy/types/cChaseEnemy047.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

// One test per property name: whether type T offers get_NAME.
#define PROPERTY_TEST(NAME)                                                                                            \
    template <class T> constexpr bool has_##NAME = requires(const T& e) {                                              \
        e.get_##NAME();                                                                                                \
    };
// Each use makes a constant `has_NAME` for a type T. Because T is a template parameter, a missing
// getter gives false instead of a build error, which is what lets the asserts below state absence.
// The getter is called on a const reference, so one that is not const counts as missing.
PROPERTY_TEST(ATK01_BOMB_TIME)
PROPERTY_TEST(ATK01_POS_Y)
PROPERTY_TEST(ATK01_WAIT1)
PROPERTY_TEST(ATK02_TURN_R_END)
PROPERTY_TEST(ATK03_YOKOKU_TIME)
PROPERTY_TEST(ATK04_POS_Z0)
PROPERTY_TEST(ATK05_SE_TIME)
PROPERTY_TEST(DEAD_MOVE_SPD)
PROPERTY_TEST(LOCKON_POS_Z)
PROPERTY_TEST(POS_Z_LIMIT)
PROPERTY_TEST(STATE_ATTACK001)
PROPERTY_TEST(STATE_ATTACK004)
PROPERTY_TEST(STATE_DAMAGE)
PROPERTY_TEST(STATE_DAMAGE_RIGHT)
PROPERTY_TEST(STATE_DAMAGE_RIGHT1)
PROPERTY_TEST(STATE_DEATH)
PROPERTY_TEST(STATE_LEFT_ROTATION_SW)
PROPERTY_TEST(WALL_ATTACK_LIMIT)
PROPERTY_TEST(WALL_ATTACK_RADIUS)
#define HAS_PROPERTY(T, NAME) has_##NAME<T>

// The searchlights' five, the same for both.
static_assert(HAS_PROPERTY(cChaseEnemy011, STATE_DEATH) && HAS_PROPERTY(cChaseEnemy011, STATE_DAMAGE) &&
              HAS_PROPERTY(cChaseEnemy011, LOCKON_POS_Z) && HAS_PROPERTY(cChaseEnemy011, DEAD_MOVE_SPD) &&
              HAS_PROPERTY(cChaseEnemy011, POS_Z_LIMIT) && HAS_PROPERTY(cChaseEnemy012, STATE_DEATH) &&
              HAS_PROPERTY(cChaseEnemy012, STATE_DAMAGE) && HAS_PROPERTY(cChaseEnemy012, LOCKON_POS_Z) &&
              HAS_PROPERTY(cChaseEnemy012, DEAD_MOVE_SPD) && HAS_PROPERTY(cChaseEnemy012, POS_Z_LIMIT) &&
              !HAS_PROPERTY(cChaseEnemy011, WALL_ATTACK_RADIUS));
// The follower frame's four, and the dead drift only where the type lists it.
static_assert(HAS_PROPERTY(cChaseEnemy020, STATE_DEATH) && HAS_PROPERTY(cChaseEnemy020, STATE_DAMAGE) &&
              HAS_PROPERTY(cChaseEnemy020, LOCKON_POS_Z) && HAS_PROPERTY(cChaseEnemy020, POS_Z_LIMIT) &&
              HAS_PROPERTY(cChaseEnemy020, DEAD_MOVE_SPD));
// The first half matters to the second: it shows that the type does offer properties, so the
// missing drift is not just the lack of them all.
static_assert(HAS_PROPERTY(cChaseEnemy022, POS_Z_LIMIT) && !HAS_PROPERTY(cChaseEnemy022, DEAD_MOVE_SPD));
static_assert(HAS_PROPERTY(cChaseEnemy023, STATE_DAMAGE) && !HAS_PROPERTY(cChaseEnemy023, DEAD_MOVE_SPD));
static_assert(HAS_PROPERTY(cChaseEnemy034, LOCKON_POS_Z) && !HAS_PROPERTY(cChaseEnemy034, DEAD_MOVE_SPD));
static_assert(HAS_PROPERTY(cChaseEnemy028, DEAD_MOVE_SPD) && HAS_PROPERTY(cChaseEnemy029, DEAD_MOVE_SPD) &&
              HAS_PROPERTY(cChaseEnemy029, STATE_DAMAGE) && HAS_PROPERTY(cChaseEnemy028, POS_Z_LIMIT));
// The casters' follower four, made here (their shapes replace other steps of the follower frame).
static_assert(HAS_PROPERTY(cChaseEnemy028, STATE_DEATH) && HAS_PROPERTY(cChaseEnemy028, STATE_DAMAGE) &&
              HAS_PROPERTY(cChaseEnemy028, LOCKON_POS_Z) && HAS_PROPERTY(cChaseEnemy029, STATE_DEATH) &&
              HAS_PROPERTY(cChaseEnemy029, LOCKON_POS_Z) && HAS_PROPERTY(cChaseEnemy029, POS_Z_LIMIT) &&
              HAS_PROPERTY(cChaseEnemy046, STATE_DEATH) && HAS_PROPERTY(cChaseEnemy046, LOCKON_POS_Z) &&
              HAS_PROPERTY(cChaseEnemy046, POS_Z_LIMIT) && HAS_PROPERTY(cChaseEnemy047, STATE_DEATH) &&
              HAS_PROPERTY(cChaseEnemy047, LOCKON_POS_Z));
// Unlike 028 and 029 above, 046 and 047 have the four values without the dead drift.
static_assert(HAS_PROPERTY(cChaseEnemy046, STATE_DAMAGE) && HAS_PROPERTY(cChaseEnemy047, STATE_DAMAGE) &&
              HAS_PROPERTY(cChaseEnemy047, POS_Z_LIMIT) && !HAS_PROPERTY(cChaseEnemy046, DEAD_MOVE_SPD) &&
              !HAS_PROPERTY(cChaseEnemy047, DEAD_MOVE_SPD));
// The bombers' eleven; 032 and 033 only the shape's four.
static_assert(HAS_PROPERTY(cChaseEnemy030, ATK01_BOMB_TIME) && HAS_PROPERTY(cChaseEnemy031, STATE_ATTACK004) &&
              HAS_PROPERTY(cChaseEnemy030, DEAD_MOVE_SPD) && HAS_PROPERTY(cChaseEnemy031, ATK01_POS_Y));
// The two absent names are ones that 030 and 031 do offer, which marks the line between the two
// sets.
static_assert(HAS_PROPERTY(cChaseEnemy032, STATE_DAMAGE) && HAS_PROPERTY(cChaseEnemy033, POS_Z_LIMIT) &&
              !HAS_PROPERTY(cChaseEnemy032, LOCKON_POS_Z) && !HAS_PROPERTY(cChaseEnemy033, STATE_ATTACK001));
// The spinners: every value but the wall-attack reach.
static_assert(HAS_PROPERTY(cChaseEnemy018, ATK04_POS_Z0) && HAS_PROPERTY(cChaseEnemy019, ATK02_TURN_R_END) &&
              HAS_PROPERTY(cChaseEnemy019, STATE_LEFT_ROTATION_SW) &&
              !HAS_PROPERTY(cChaseEnemy018, WALL_ATTACK_RADIUS) && !HAS_PROPERTY(cChaseEnemy019, WALL_ATTACK_LIMIT));
static_assert(HAS_PROPERTY(cChaseEnemy015, ATK03_YOKOKU_TIME) && HAS_PROPERTY(cChaseEnemy016, ATK05_SE_TIME) &&
              !HAS_PROPERTY(cChaseEnemy015, WALL_ATTACK_RADIUS));
// The getter has no digit although the behaviour's field is `STATE_DAMAGE_RIGHT1`. The name with
// the digit must not exist as a property, and the live test below checks that the getter reads
// that field.
static_assert(HAS_PROPERTY(cChaseEnemy017, STATE_DAMAGE_RIGHT) && HAS_PROPERTY(cChaseEnemy017, ATK04_POS_Z0) &&
              !HAS_PROPERTY(cChaseEnemy017, STATE_DAMAGE_RIGHT1) && !HAS_PROPERTY(cChaseEnemy017, ATK01_WAIT1));
static_assert(HAS_PROPERTY(cChaseEnemy027, POS_Z_LIMIT));

// The fields the types declare and never read, where their descriptions list them: four for 028, 034, 046 and 047,
// three for the bombers 030 and 031.
template <class T> constexpr bool has_unused_four = requires(T& e) {
    // Naming a member is enough: the constant is true when all four exist and can be reached,
    // whatever their types are.
    e.m_Quat1;
    e.m_Quat2;
    e.m_interTimeMax;
    e.m_interTime;
};
// A subset of the four above, without `m_interTime`, so a type that has the four meets this one
// too.
template <class T> constexpr bool has_unused_three = requires(T& e) {
    e.m_Quat1;
    e.m_Quat2;
    e.m_interTimeMax;
};
static_assert(has_unused_four<cChaseEnemy028> && has_unused_four<cChaseEnemy034> && has_unused_four<cChaseEnemy046> &&
              has_unused_four<cChaseEnemy047>);
// Having three does not rule out having four, so the second assert is what shows that 030 lacks
// `m_interTime`.
static_assert(has_unused_three<cChaseEnemy030> && has_unused_three<cChaseEnemy031> &&
              !has_unused_four<cChaseEnemy030>);

// Every property a type offers, named once, so a name its behaviour lacks fails to build here (the shared shapes'
// properties are made only where they are used).
namespace Offers {
// Nothing calls this function; compiling it is the test. The calls depend on T, so they are
// checked only when the template is instantiated for a type. The casts to void drop the results
// without warnings about unused values.
template <class T> void OffersBombValues(const T& e) {
    (void)e.get_STATE_DEATH();
    (void)e.get_STATE_DAMAGE();
    (void)e.get_STATE_ATTACK001();
    (void)e.get_STATE_ATTACK002();
    (void)e.get_STATE_ATTACK003();
    (void)e.get_STATE_ATTACK004();
    (void)e.get_LOCKON_POS_Z();
    (void)e.get_ATK01_POS_Z0();
    (void)e.get_ATK01_POS_Z1();
    (void)e.get_ATK01_POS_Z2();
    (void)e.get_ATK01_POS_Y();
    (void)e.get_ATK01_POS_ZE();
    (void)e.get_ATK01_MOVE_SPD1T();
    (void)e.get_ATK01_MOVE_SPD1X();
    (void)e.get_ATK01_MOVE_SPD1Y();
    (void)e.get_ATK01_MOVE_SPD2();
    (void)e.get_ATK01_MOVE_SPD3();
    (void)e.get_ATK01_WAIT();
    (void)e.get_ATK01_BOMB_TIME();
    (void)e.get_ATK01_DECELERATION();
    (void)e.get_ATK02_POS_Y();
    (void)e.get_ATK02_POS_Z0();
    (void)e.get_ATK02_POS_Z1();
    (void)e.get_ATK02_POS_ZE();
    (void)e.get_ATK02_MOVE_SPD2();
    (void)e.get_ATK02_MOVE_SPD1X();
    (void)e.get_ATK02_MOVE_SPD1Y();
    (void)e.get_ATK02_FIRE_TIME();
    (void)e.get_ATK02_DECELERATION();
    (void)e.get_ATK03_POS_Z0();
    (void)e.get_ATK03_POS_Z1();
    (void)e.get_ATK03_SCALE_1();
    (void)e.get_ATK03_SCALE_2();
    (void)e.get_ATK03_SCALE_POSY1();
    (void)e.get_ATK03_SCALE_POSY2();
    (void)e.get_ATK03_OFFSET_X();
    (void)e.get_ATK03_OFFSET_ROOM();
    (void)e.get_ATK03_MOVE_SPD_X();
    (void)e.get_ATK03_MOVE_SPD_Z1();
    (void)e.get_ATK03_MOVE_SPD_Z2();
    (void)e.get_ATK03_YOKOKU_TIME();
    (void)e.get_ATK03_DECELERATION();
    (void)e.get_ATK05_POS_Z0();
    (void)e.get_ATK05_KILL_TIME();
    (void)e.get_ATK05_DECELERATION();
    (void)e.get_DEAD_MOVE_SPD();
    (void)e.get_POS_Z_LIMIT();
    (void)e.get_ATK05_EF_TIME();
    (void)e.get_ATK05_SE_TIME();
    (void)e.get_ATK05_BOMB_TIME();
}
// These explicit instantiations compile the whole body for each type, including the bodies of
// getters that a shared class template would otherwise leave unbuilt. A getter that reads a field
// the behaviour lacks stops the build here, even though the simple presence checks above may pass.
template void OffersBombValues(const cChaseEnemy014&);
template void OffersBombValues(const cChaseEnemy015&);
template void OffersBombValues(const cChaseEnemy016&);
// Works like the function above, for the types with right and left variants of their states. It
// lists neither wall-attack value, in line with the asserts that 018 and 019 lack them.
template <class T> void OffersSpinValues(const T& e) {
    (void)e.get_STATE_DEATH_RIGHT();
    (void)e.get_STATE_DEATH_LEFT();
    (void)e.get_STATE_DAMAGE_RIGHT();
    (void)e.get_STATE_DAMAGE_LEFT();
    (void)e.get_STATE_ATTACK001_RIGHT();
    (void)e.get_STATE_ATTACK001_LEFT();
    (void)e.get_STATE_ATTACK002_RIGHT();
    (void)e.get_STATE_ATTACK002_LEFT();
    (void)e.get_STATE_RIGHT_ROTATION();
    (void)e.get_STATE_RIGHT_ROTATION_SW();
    (void)e.get_STATE_LEFT_ROTATION();
    (void)e.get_STATE_LEFT_ROTATION_SW();
    (void)e.get_LOCKOFF_POS_Z();
    (void)e.get_ATK01_POS_Z0();
    (void)e.get_ATK01_POS_ZA();
    (void)e.get_ATK01_POS_Z1();
    (void)e.get_ATK01_POS_Y();
    (void)e.get_ATK01_POS_ZE();
    (void)e.get_ATK01_MOVE_SPD1();
    (void)e.get_ATK01_MOVE_SPD2();
    (void)e.get_ATK01_MOVE_SPD3();
    (void)e.get_ATK01_TURN_L_END();
    (void)e.get_ATK01_TURN_R_END();
    (void)e.get_ATK01_WAIT2();
    (void)e.get_ATK01_DECELERATION();
    (void)e.get_ATK02_DECELERATION();
    (void)e.get_ATK02_WAIT2();
    (void)e.get_ATK02_POS_Y();
    (void)e.get_ATK02_POS_Z0();
    (void)e.get_ATK02_POS_ZA();
    (void)e.get_ATK02_POS_Z1();
    (void)e.get_ATK02_POS_ZE();
    (void)e.get_ATK02_MOVE_SPD1();
    (void)e.get_ATK02_MOVE_SPD2();
    (void)e.get_ATK02_MOVE_SPD3();
    (void)e.get_DEAD_MOVE_SPD();
    (void)e.get_ATK02_TURN_L_END();
    (void)e.get_ATK02_TURN_R_END();
    (void)e.get_ATK03_POS_Z0();
    (void)e.get_ATK03_MOVE_SPD1();
    (void)e.get_ATK03_MOVE_SPD2();
    (void)e.get_ATK03_POS_ZA();
    (void)e.get_ATK03_MOVE_SPDX();
    (void)e.get_ATK04_POS_Z0();
    (void)e.get_POS_Z_LIMIT();
}
template void OffersSpinValues(const cChaseEnemy018&);
template void OffersSpinValues(const cChaseEnemy019&);
// The follower values plus `DEAD_MOVE_SPD`. A type belongs here or with `OffersFollowerValues`
// below, depending on that one getter.
template <class T> void OffersFollowerValuesAndDrift(const T& e) {
    (void)e.get_STATE_DEATH();
    (void)e.get_STATE_DAMAGE();
    (void)e.get_LOCKON_POS_Z();
    (void)e.get_POS_Z_LIMIT();
    (void)e.get_DEAD_MOVE_SPD();
}
template void OffersFollowerValuesAndDrift(const cChaseEnemy020&);
template void OffersFollowerValuesAndDrift(const cChaseEnemy028&);
template void OffersFollowerValuesAndDrift(const cChaseEnemy029&);
template <class T> void OffersFollowerValues(const T& e) {
    (void)e.get_STATE_DEATH();
    (void)e.get_STATE_DAMAGE();
    (void)e.get_LOCKON_POS_Z();
    (void)e.get_POS_Z_LIMIT();
}
// These are the five types asserted above to have no `DEAD_MOVE_SPD`; moving one of them to the
// function with the drift would break the build.
template void OffersFollowerValues(const cChaseEnemy022&);
template void OffersFollowerValues(const cChaseEnemy023&);
template void OffersFollowerValues(const cChaseEnemy034&);
template void OffersFollowerValues(const cChaseEnemy046&);
template void OffersFollowerValues(const cChaseEnemy047&);
// Begins with the four getters that `OffersDestructValues` lists and adds seven. There is no
// `get_STATE_ATTACK002` among them: the attack states go from 001 to 003.
template <class T> void OffersBomberValues(const T& e) {
    (void)e.get_STATE_DEATH();
    (void)e.get_STATE_DAMAGE();
    (void)e.get_DEAD_MOVE_SPD();
    (void)e.get_POS_Z_LIMIT();
    (void)e.get_STATE_ATTACK001();
    (void)e.get_STATE_ATTACK003();
    (void)e.get_STATE_ATTACK004();
    (void)e.get_LOCKON_POS_Z();
    (void)e.get_ATK01_POS_Z0();
    (void)e.get_ATK01_POS_Y();
    (void)e.get_ATK01_BOMB_TIME();
}
template void OffersBomberValues(const cChaseEnemy030&);
template void OffersBomberValues(const cChaseEnemy031&);
// The whole set for 032 and 033. A getter added to those types has to be added here too, or
// nothing in this group makes it compile.
template <class T> void OffersDestructValues(const T& e) {
    (void)e.get_STATE_DEATH();
    (void)e.get_STATE_DAMAGE();
    (void)e.get_DEAD_MOVE_SPD();
    (void)e.get_POS_Z_LIMIT();
}
template void OffersDestructValues(const cChaseEnemy032&);
template void OffersDestructValues(const cChaseEnemy033&);
} // namespace Offers

class EnemyTypePropertiesTest : public ChaseEnemyTest {};

// Writes to a behaviour's field after the enemy has entered, then reads the property. A property
// that returned a copy taken at entry would still give the prefab's value and fail. One or a few
// fields per type stand for the rest, whose getters are only compiled above.
TEST_F(EnemyTypePropertiesTest, EachReturnsTheLiveFieldOfItsBehaviour) {
    StartRace();
    // The length of the last argument depends on the type and kind: a single value is enough for
    // these kinds of 015, 017 and 018, while those from 020 on are given longer lists.
    const Ref<cChaseEnemy015> bomb = RefAs<cChaseEnemy015>(Enter(15, eItemKind::ENEMY_015_02, 3, {0}));
    const Ref<cChaseEnemy017> robot = RefAs<cChaseEnemy017>(Enter(17, eItemKind::ENEMY_017_03, 101, {25350}));
    const Ref<cChaseEnemy018> spinner = RefAs<cChaseEnemy018>(Enter(18, eItemKind::ENEMY_018_01, 2, {100}));
    const Ref<cChaseEnemy020> cactus =
        RefAs<cChaseEnemy020>(Enter(20, eItemKind::ENEMY_020_01, 25, {30, 0, 0, 0, 0, 0, 0}));
    const Ref<cChaseEnemy029> caster =
        RefAs<cChaseEnemy029>(Enter(29, eItemKind::ENEMY_029_01, 20, {30, 0, 0, 0, 0, 0}));
    const Ref<cChaseEnemy030> bomber = RefAs<cChaseEnemy030>(Enter(30, eItemKind::ENEMY_030_01, 20, {30, 0, 0, 0, 0}));
    const Ref<cChaseEnemy032> spark =
        RefAs<cChaseEnemy032>(Enter(32, eItemKind::ENEMY_032_01, 20, {30, 0, 0, 0, 0, 0}));
    const Ref<cChaseEnemy046> rusher =
        RefAs<cChaseEnemy046>(Enter(46, eItemKind::ENEMY_046_01, 20, {30, 0, 0, 0, 0, 0, 0}));
    // All eight are checked together before the first one is used, because the lines below go
    // through `m_Beh` without another check. The failure does not say which one is null.
    ASSERT_TRUE(bomb != nullptr && robot != nullptr && spinner != nullptr && cactus != nullptr && caster != nullptr &&
                bomber != nullptr && spark != nullptr && rusher != nullptr);

    const Ref<cChaseEnemy014> flyer = RefAs<cChaseEnemy014>(Enter(14, eItemKind::ENEMY_014_02, 2, {0}));
    ASSERT_NE(flyer, nullptr);
    flyer->m_Beh->ATK03_YOKOKU_TIME = 2.0f;
    flyer->m_Beh->ATK05_KILL_TIME = 3.0f;
    EXPECT_FLOAT_EQ(flyer->get_ATK03_YOKOKU_TIME(), 2.0f);
    // The property is a difference, `ATK05_KILL_TIME` minus `ATK05_BOMB_TIME`. The second field
    // keeps the prefab's value and is read again for the expectation, so the check holds whatever
    // the content says: a field of 0.5 would give 3.0 - 0.5 = 2.5.
    EXPECT_FLOAT_EQ(flyer->get_ATK05_BOMB_TIME(), 3.0f - flyer->m_Beh->ATK05_BOMB_TIME) << "the remaining time";
    bomb->m_Beh->ATK01_BOMB_TIME = 2.5f;
    // Needed for the `ATK05_SE_TIME` check, as the kill time is the value subtracted from: 3.0 -
    // 1.25 = 1.75. A getter that returned the bare field would give 1.25 and fail.
    // `ATK01_BOMB_TIME`, by contrast, comes back as it was set.
    bomb->m_Beh->ATK05_KILL_TIME = 3.0f;
    bomb->m_Beh->ATK05_SE_TIME = 1.25f;
    EXPECT_FLOAT_EQ(bomb->get_ATK01_BOMB_TIME(), 2.5f);
    EXPECT_FLOAT_EQ(bomb->get_ATK05_SE_TIME(), 1.75f) << "the remaining time";
    // The write goes to the field with the digit and the read uses the getter without it, so this
    // covers the mapping that the asserts on 017 cannot see.
    robot->m_Beh->STATE_DAMAGE_RIGHT1 = u"hurt_right";
    robot->m_Beh->ATK04_POS_Z0 = 7.0f;
    EXPECT_EQ(robot->get_STATE_DAMAGE_RIGHT(), System::String(u"hurt_right"));
    EXPECT_FLOAT_EQ(robot->get_ATK04_POS_Z0(), 7.0f);
    spinner->m_Beh->ATK02_TURN_R_END = u"turned";
    EXPECT_EQ(spinner->get_ATK02_TURN_R_END(), System::String(u"turned"));
    // A negative speed must come back with its sign, so the getter may neither clamp it nor take
    // its absolute value.
    cactus->m_Beh->DEAD_MOVE_SPD = -0.75f;
    cactus->m_Beh->STATE_DAMAGE = u"ouch";
    EXPECT_FLOAT_EQ(cactus->get_DEAD_MOVE_SPD(), -0.75f);
    EXPECT_EQ(cactus->get_STATE_DAMAGE(), System::String(u"ouch"));
    caster->m_Beh->POS_Z_LIMIT = -3.0f;
    EXPECT_FLOAT_EQ(caster->get_POS_Z_LIMIT(), -3.0f);
    // 0.6 has no exact binary form, but both sides start from the same float, and the comparison
    // allows a few units in the last place anyway.
    bomber->m_Beh->ATK01_POS_Y = 0.6f;
    EXPECT_FLOAT_EQ(bomber->get_ATK01_POS_Y(), 0.6f);
    spark->m_Beh->STATE_DAMAGE = u"sting";
    EXPECT_EQ(spark->get_STATE_DAMAGE(), System::String(u"sting"));
    rusher->m_Beh->LOCKON_POS_Z = 11.0f;
    EXPECT_FLOAT_EQ(rusher->get_LOCKON_POS_Z(), 11.0f);
    // A static member of the type, so it can be checked without entering an 027. The path ends in
    // a slash, which is part of the expected text.
    EXPECT_EQ(cChaseEnemy027::EFFPATH, "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne010_002/");
}

} // namespace ChaseStageTests
