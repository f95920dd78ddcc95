// The comet skill: the comet of a tier 10 ahead of the player at height 0.2 for 7 s, TRIPLE's comets 2 s apart,
// the blast on the player once per comet when the player comes within the blast sphere's radius and half a metre
// (the rider moves within a frame, so the test keeps clear of the edge), and the ids and templates that fire nothing.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/skills/cChaseOrbium0009.h"
#include "tests/game/chase/skills/SkillKindFixture.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {
namespace {

using namespace Tovrin1::Chase;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::GM::eOrbiumAction;

// Fires comets by id and checks which tier drops, where, for how long, and when its blast lands on
// the player. RegisterAll has to run before a cast that should drop a comet, since it also gives
// the tier templates the sphere that the distance test depends on. A blast shows up as a child of
// the player carrying an attack record, and Blasts counts those children. The distance test takes
// the sphere off the comet and places it by hand before each step.
class ChaseOrbium0009Test : public SkillKindTest {
protected:
    static void RegisterAll() {
        for (size_t i = 0; i < cChaseOrbium0009010::PATHS.size(); ++i) {
            // The first five paths are the tiers, matching indices 0 to 4 from IndexOf; the
            // entries after them get no sphere.
            const Obj<GameObject> prefab = RegisterSkillTemplate(cChaseOrbium0009010::PATHS[i], i < 5);
            if (i < 5) {
                // The sphere goes on the second child, so a tier template needs at least two
                // children.
                const Obj<TavroEngine::SphereCollider> sphere =
                    prefab->transform()->GetChild(1)->gameObject()->AddComponent<TavroEngine::SphereCollider>();
                sphere->set_radius(2.0f);
            }
        }
        RegisterSkillTemplate(cChaseOrbium0009011::PATH);
    }
    void Comet(int32_t id, eOrbiumAction a2 = eOrbiumAction::NONE) {
        Fire(SkillAction(eOrbiumAction::COMET, id, a2, 100));
    }
    int Blasts() const {
        int n = 0;
        const Obj<TavroEngine::Transform> t = mm->GetPlayer()->transform();
        // Looks at direct children alone; a record deeper under the player would not be counted.
        // Each comparison adds 0 or 1.
        for (int32_t i = 0; i < t->childCount(); ++i)
            n += t->GetChild(i)->gameObject()->GetComponent<cChaseAttackInfo>() != nullptr;
        return n;
    }
};

TEST_F(ChaseOrbium0009Test, OneCometOfItsTierTenAheadForSevenSecondsAndTheFiringEndsTwoSecondsLater) {
    EXPECT_EQ(cChaseOrbium0009010::IndexOf(88), 0);
    // The ids have gaps: 88, 99 and 101 map to 0, 2 and 4, while 89, between two valid ids, gives
    // -1.
    EXPECT_EQ(cChaseOrbium0009010::IndexOf(99), 2);
    EXPECT_EQ(cChaseOrbium0009010::IndexOf(101), 4);
    EXPECT_EQ(cChaseOrbium0009010::IndexOf(89), -1);
    RegisterAll();
    const float px = mm->GetPlayerX(), pz = mm->GetPlayerZ();
    Comet(99);
    const auto comets = Live<cChaseOrbium0009010>();
    ASSERT_EQ(comets.size(), 1u);
    EXPECT_EQ(comets[0]->m_PrefabIndex, 2);
    // The template table is reached through a pointer, so it must be non-null before the next line
    // indexes it.
    ASSERT_NE(cChaseOrbium0009010::s_BulletOrgs, nullptr);
    EXPECT_NE((*cChaseOrbium0009010::s_BulletOrgs)[cChaseOrbium0009010::BOMB_IDX], nullptr) << "the blast loaded";
    EXPECT_FLOAT_EQ(comets[0]->m_X, px);
    EXPECT_FLOAT_EQ(comets[0]->m_Y, 0.2f);
    EXPECT_FLOAT_EQ(comets[0]->m_Z, pz + cChaseOrbium0009Beh::OFFSET_Z);
    const Obj<cChaseAttackInfo> cai = comets[0]->GetObject()->GetComponent<cChaseAttackInfo>();
    ASSERT_NE(cai, nullptr);
    EXPECT_EQ(int32_t(cai->m_ID), 99);
    // The two checks bracket the end of the firing, at 1.9 s and 2.1 s, while the comet itself
    // flies on to 7 s.
    StepFor(1.9);
    EXPECT_TRUE(Firing<cChaseOrbium0009Beh>());
    StepFor(0.2);
    EXPECT_FALSE(Firing<cChaseOrbium0009Beh>());
    EXPECT_NEAR(LifeOf(comets[0]) + 2.1 + 1.0 / 60, 7.0, 0.05);
}

TEST_F(ChaseOrbium0009Test, TripleDropsThreeCometsTwoSecondsApart) {
    RegisterAll();
    Comet(88, eOrbiumAction::TRIPLE);
    EXPECT_EQ(Live<cChaseOrbium0009010>().size(), 1u);
    // Checks fall at 1.95, 2.05 and 4.05 s around drops at 0, 2 and 4 s. The first comet lives 7
    // s, so at the last check all three are still there to be counted.
    StepFor(1.95);
    EXPECT_EQ(Live<cChaseOrbium0009010>().size(), 1u);
    StepFor(0.1);
    EXPECT_EQ(Live<cChaseOrbium0009010>().size(), 2u);
    StepFor(2.0);
    EXPECT_EQ(Live<cChaseOrbium0009010>().size(), 3u);
}

TEST_F(ChaseOrbium0009Test, ThePlayerInsideTheBlastSphereGetsOneBlastPerCometAndNoneAtItsEdge) {
    RegisterAll();
    Comet(88);
    const Ref<cChaseOrbium0009010> comet = Live<cChaseOrbium0009010>().at(0);
    ASSERT_NE(comet->m_PlayerBomb, nullptr);
    // The blast sphere held where the test wants it: radius 2, so the player counts as inside below 2.5.
    const Obj<TavroEngine::Transform> sphere = comet->m_PlayerBomb->transform();
    // Without a parent the sphere no longer moves with the comet, so the distance set by place is
    // the one tested.
    sphere->set_parent(nullptr);
    const auto place = [&](float d) {
        sphere->set_position(mm->GetPlayer()->transform()->position() + Vector3(d, 0, 0));
    };
    for (int i = 0; i < 12; ++i) {
        place(3.0f);
        Step();
    }
    EXPECT_EQ(Blasts(), 0) << "beyond the radius and the player's half metre: outside";
    // 1.5 is below the 2.5 limit, so a single step is enough for the blast.
    place(1.5f);
    Step();
    EXPECT_EQ(Blasts(), 1);
    // The blast was added in the last step, so it is the player's last child.
    const Obj<GameObject> blast =
        mm->GetPlayer()->transform()->GetChild(mm->GetPlayer()->transform()->childCount() - 1)->gameObject();
    const Obj<cChaseAttackInfo> cai = blast->GetComponent<cChaseAttackInfo>();
    EXPECT_EQ(cai->m_Kind, eStageParamKind::ORBIUM_ATTACK);
    EXPECT_FLOAT_EQ(cai->m_SpeedDeceleration, 50.0f);
    // Even rounds put the sphere on the player and odd rounds 5 away, so the player enters it five
    // more times. A comet that forgot its blast would raise the count.
    for (int i = 0; i < 10; ++i) {
        place(i % 2 == 0 ? 0.0f : 5.0f);
        Step();
    }
    EXPECT_EQ(Blasts(), 1) << "one blast per comet";
}

TEST_F(ChaseOrbium0009Test, AnIdOutsideTheTableOrNoTemplateDropsNoComet) {
    LogCapture log;
    // 101 is a valid tier, index 4, so this cast gets as far as the template and fails there. It
    // has to come before RegisterAll; afterwards 89 fails on its id although the templates are
    // present.
    Comet(101);
    EXPECT_TRUE(Live<cChaseOrbium0009010>().empty());
    EXPECT_TRUE(log.Contains("no template"));
    RegisterAll();
    Comet(89);
    EXPECT_TRUE(Live<cChaseOrbium0009010>().empty());
    EXPECT_TRUE(log.Contains("has no comet"));
}

} // namespace
} // namespace ChaseStageTests
