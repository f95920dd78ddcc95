// The blizzard skill: the ring's crystals, template and life by orbium id, its ride with the player at height 0,
// DOUBLE's second ring after the first ended (also unconnected, as the second action is read), the ZODEROD blast's
// collider (scale 1 for its first second, 1025 by 1.25 s, then off), the hit effect by level, and the ids and
// templates that fire nothing.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/skills/cChaseOrbium0006.h"
#include "tests/game/chase/skills/SkillKindFixture.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {
namespace {

using namespace Tovrin1::Chase;
using TavroEngine::GameObject;
using Tovrin1::GM::eOrbiumAction;

// The ring and the blast need more than a bare template: the ring test reads the children of the
// clone, and the blast test needs a collider on one of them.
class ChaseOrbium0006Test : public SkillKindTest {
protected:
    static void RegisterAll() {
        for (const char* path : cChaseOrbium0006010::PATHS)
            RegisterSkillTemplate(path, true);
        RegisterSkillTemplate(cChaseOrbium0006011::PATH01)->set_name(System::String(u"hit01"));
        RegisterSkillTemplate(cChaseOrbium0006011::PATH02)->set_name(System::String(u"hit02"));
        const Obj<GameObject> blast = RegisterSkillTemplate(cChaseOrbium0006100::PATH, true);
        // The collider is added to the template's second child, so that the clone brings one
        // along. The blast test stops if m_SpreadCollider is null.
        blast->transform()->GetChild(1)->gameObject()->AddComponent<TavroEngine::BoxCollider>();
    }
    void Blizzard(int32_t id, eOrbiumAction a2 = eOrbiumAction::NONE) {
        Fire(SkillAction(eOrbiumAction::BLIZZARD, id, a2, 100));
    }
};

TEST_F(ChaseOrbium0006Test, TheRingsCrystalsTemplateAndLifeFollowTheOrbiumId) {
    // Id 52 lies outside the table: index -1, a single crystal and a life of 7.0. As those two
    // values look usable, the index alone marks the id as having no ring.
    const struct {
        int32_t id, index, crystals;
        float life;
    } rows[] = {{4, 0, 2, 3.0f},  {5, 0, 3, 3.0f},  {6, 0, 4, 3.0f},  {40, 1, 2, 3.5f}, {43, 4, 2, 5.0f},
                {44, 1, 3, 3.5f}, {47, 4, 3, 5.0f}, {48, 1, 4, 3.5f}, {51, 4, 4, 5.0f}, {52, -1, 1, 7.0f}};
    for (const auto& r : rows) {
        const cChaseOrbium0006010::Ring ring = cChaseOrbium0006010::RingOf(r.id);
        EXPECT_EQ(ring.index, r.index) << r.id;
        // The type counts from 0: id 5 has type 2 and three crystals.
        EXPECT_EQ(ring.type + 1, r.crystals) << r.id;
        EXPECT_FLOAT_EQ(ring.life, r.life) << r.id;
    }
    RegisterAll();
    // Crystals are spread evenly over the circle: three stand 360/3 = 120 degrees apart, four
    // stand 90 degrees apart.
    const struct {
        int32_t id;
        std::vector<float> angles;
        double life;
    } cases[] = {{5, {0, 120, 240}, 3.0}, {51, {0, 90, 180, 270}, 5.0}};
    for (const auto& c : cases) {
        Blizzard(c.id);
        const auto rings = Live<cChaseOrbium0006010>();
        // Holds for the second case as well because LifeOf, at the end of each pass, runs the
        // previous ring out.
        ASSERT_EQ(rings.size(), 1u) << c.id;
        const Obj<TavroEngine::Transform> t = rings[0]->GetObject()->transform();
        // Stops the test on a wrong child count, since the loop below uses the child's index to
        // read angles.
        ASSERT_EQ(t->childCount(), int32_t(c.angles.size())) << c.id;
        for (int32_t i = 0; i < t->childCount(); ++i)
            EXPECT_NEAR(t->GetChild(i)->localEulerAngles().y, c.angles[size_t(i)], 1e-3f) << c.id << " " << i;
        StepFor(0.5);
        EXPECT_FLOAT_EQ(rings[0]->m_X, mm->GetPlayerX());
        EXPECT_FLOAT_EQ(rings[0]->m_Z, mm->GetPlayerZ());
        EXPECT_FLOAT_EQ(rings[0]->m_Y, 0.0f);
        // The half second already stepped and one frame are added back to the remaining life.
        EXPECT_NEAR(LifeOf(rings[0]) + 0.5 + 1.0 / 60, c.life, 0.05) << c.id;
    }
}

TEST_F(ChaseOrbium0006Test, DoubleRaisesTheSecondRingAsTheFirstEndsEvenUnconnectedReading) {
    RegisterAll();
    Blizzard(4, eOrbiumAction::DOUBLE);
    // Kept by Ref, so that its end can be awaited and the later ring shown to be a different one.
    const Ref<cChaseOrbium0006010> first = Live<cChaseOrbium0006010>().at(0);
    const Obj<cChaseAttackInfo> cai = first->GetObject()->GetComponent<cChaseAttackInfo>();
    ASSERT_NE(cai, nullptr);
    EXPECT_EQ(int32_t(cai->m_ID), 4);
    // The ring lives 3 s, about 180 frames, so 400 leaves ample room.
    ASSERT_TRUE(StepUntil([&] { return first->GetObject() == nullptr; }, 400));
    Step();
    const auto rings = Live<cChaseOrbium0006010>();
    ASSERT_EQ(rings.size(), 1u) << "the second ring, one frame after the first ended";
    EXPECT_NE(rings[0], first);
    // The behaviour does not wait for the last ring: it is gone one step after raising it, while
    // that ring has nearly all of its 3 s left.
    Step();
    EXPECT_FALSE(Firing<cChaseOrbium0006Beh>());
}

TEST_F(ChaseOrbium0006Test, TheZoderodBlastsColliderSwellsBetweenOneAndAQuarterSecondsAndIsThenSwitchedOff) {
    RegisterAll();
    Blizzard(4, eOrbiumAction::ZODEROD);
    const auto blasts = Live<cChaseOrbium0006100>();
    ASSERT_EQ(blasts.size(), 1u);
    ASSERT_EQ(Live<cChaseOrbium0006010>().size(), 1u) << "the ring is cast as well";
    const Obj<TavroEngine::Collider> col = blasts[0]->m_SpreadCollider;
    ASSERT_NE(col, nullptr);
    // 0.9 s is still inside the first second, in which the scale stays at 1.
    StepFor(0.9);
    EXPECT_FLOAT_EQ(col->transform()->localScale().x, 1.0f);
    // Now at 1.2 s, within the swell from 1.0 to 1.25 s: well past 100 but not yet at 1025.
    StepFor(0.3);
    EXPECT_GT(col->transform()->localScale().x, 100.0f);
    EXPECT_LT(col->transform()->localScale().x, 1025.0f);
    // At 1.3 s the swell is over. The collider is off but keeps its full scale, so both can be
    // checked in the same frame.
    StepFor(0.1);
    EXPECT_FLOAT_EQ(col->transform()->localScale().x, 1025.0f);
    EXPECT_FALSE(col->enabled()) << "off the frame after full size";
    // 1.3 s have been stepped since the cast, which leaves about 1.4 s of the blast's 2.7 s.
    EXPECT_NEAR(LifeOf(blasts[0]) + 1.3 + 1.0 / 60, 2.7, 0.05);
}

TEST_F(ChaseOrbium0006Test, TheHitEffectTakesItsLevelsTemplateForThreeSeconds) {
    RegisterAll();
    // The level goes in as the last of the position arguments, after x, y and z, and picks the
    // template by itself; no cast or orbium id is involved.
    for (const int32_t level : {1, 2}) {
        const Ref<cChaseEnemy> effect =
            EnemyDetail::EnterByName(*mm, "cChaseOrbium0006011", {ScriptValue::FromFloat(1.0f)},
                                     {ScriptValue::FromFloat(0), ScriptValue::FromFloat(1), ScriptValue::FromFloat(30),
                                      ScriptValue::FromInt32(level)});
        ASSERT_NE(effect, nullptr) << level;
        EXPECT_EQ(effect->GetObject()->name().ToUTF8(), std::string(level == 1 ? "hit01" : "hit02") + "(Clone)");
        mm->AddBullets(effect);
        EXPECT_NEAR(LifeOf(effect), 3.0 + 1.0 / 60, 0.05);
    }
}

TEST_F(ChaseOrbium0006Test, AnIdOutsideTheTableOrNoTemplateRaisesNoRingAndTheCastEnds) {
    LogCapture log;
    RegisterAll();
    // TRIPLE asks for three rings, each of which would normally hold up the next. The cast can be
    // over within 0.1 s only if a ring that failed to enter is skipped.
    Blizzard(52, eOrbiumAction::TRIPLE);
    EXPECT_TRUE(Live<cChaseOrbium0006010>().empty());
    EXPECT_TRUE(log.Contains("has no ring"));
    StepFor(0.1);
    EXPECT_FALSE(Firing<cChaseOrbium0006Beh>()) << "rings that never entered are not waited for";
}

} // namespace
} // namespace ChaseStageTests
