// The quake skill: the tier's quake time (and the camera's shake as long), TRIPLE's quakes back to back, the ride
// with the player, one bomb of this quake on each grounded enemy at a time (not the airborne, unless they ignore the
// ground test; the bosses only in a boss mission), a tier template released with its bundle loaded again, and the id
// outside the table that starts nothing.

#include <gtest/gtest.h>

#include "engine/script/api/Physics2D.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/skills/cChaseOrbium0010.h"
#include "tests/game/chase/skills/SkillKindFixture.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {
namespace {

using namespace Tovrin1::Chase;
using TavroEngine::GameObject;
using Tovrin1::GM::eOrbiumAction;

class ChaseOrbium0010Test : public SkillKindTest {
protected:
    static void RegisterAll() {
        for (size_t i = 0; i < cChaseOrbium0010010::PATHS.size(); ++i)
            RegisterSkillTemplate(cChaseOrbium0010010::PATHS[i], i == cChaseOrbium0010010::BOMB_ID);
        RegisterSkillTemplate(cChaseOrbium0010011::PATH);
    }
    void Quake(int32_t id, eOrbiumAction a2 = eOrbiumAction::NONE) {
        Fire(SkillAction(eOrbiumAction::QUAKE, id, a2, 100));
    }
    // A target on the ground (an enabled 2D collider on the ground layer) or in the air.
    Ref<cChaseEnemy> Grounded(float x, float z, bool onGround = true) {
        const Ref<cChaseEnemy> e = Target(x, z);
        e->m_Collision2D = GameObject::Create("body2d");
        e->m_Collision2D->set_layer(cChaseEnemy::LAYER_COLLISION2D);
        e->m_Collision2D->AddComponent<TavroEngine::BoxCollider2D>()->set_enabled(onGround);
        e->m_Move2D = e->m_Collision2D->AddComponent<cChaseMove2D>();
        return e;
    }
    static int Bombs(const Ref<cChaseEnemy>& e) {
        int n = 0;
        const Obj<TavroEngine::Transform> t = e->GetObject()->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            n += t->GetChild(i)->gameObject()->name().ToUTF8() == cChaseOrbium0010010::ORBIUM_BOMB;
        return n;
    }
};

TEST_F(ChaseOrbium0010Test, TripleRunsThreeQuakesOfTheTiersTimeBackToBackShakingTheCamera) {
    RegisterAll();
    Quake(110, eOrbiumAction::TRIPLE);
    EXPECT_NEAR(mm->get_QuakeCamera(), 5.0f, 0.02f) << "the stage counts the shake down from 5 s";
    std::vector<Ref<cChaseOrbium0010010>> seen;
    std::vector<double> starts;
    double t = 0;
    for (int f = 0; f < 60 * 16 && Firing<cChaseOrbium0010Beh>(); ++f) {
        // The quakes are counted by their own loop: the shot counter is only cleared at the start.
        ASSERT_EQ(mm->gameObject()->GetComponent<cChaseOrbium0010Beh>()->m_FireCount, 0);
        for (const auto& q : Live<cChaseOrbium0010010>())
            if (std::find(seen.begin(), seen.end(), q) == seen.end()) {
                seen.push_back(q);
                starts.push_back(t);
                EXPECT_FLOAT_EQ(q->LIFE_TIME, 5.0f);
            }
        Step();
        t += TavroEngine::Time::deltaTime();
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(starts[1] - starts[0], 5.0, 0.04);
    EXPECT_NEAR(starts[2] - starts[1], 5.0, 0.04);
    EXPECT_FLOAT_EQ(seen[2]->m_X, mm->GetPlayerX());
    EXPECT_FLOAT_EQ(seen[2]->m_Z, mm->GetPlayerZ());
}

TEST_F(ChaseOrbium0010Test, EachGroundedEnemyCarriesOneBombOfTheQuakeAndTheAirborneNone) {
    RegisterAll();
    const Ref<cChaseEnemy> ground = Grounded(1.0f, 40.0f);
    const Ref<cChaseEnemy> air = Grounded(-1.0f, 45.0f, false);
    const Ref<cChaseEnemy> ignoring = Grounded(0.0f, 50.0f, false);
    ignoring->set_QuakeIgnoreCollision2D(true);
    const Ref<cChaseEnemy> cancelling = Grounded(0.5f, 55.0f);
    cancelling->m_QuakeCancel = true;
    Quake(106);
    StepFor(0.5);
    EXPECT_EQ(Bombs(ground), 1) << "one at a time while it lasts";
    EXPECT_EQ(Bombs(air), 0);
    EXPECT_EQ(Bombs(ignoring), 1);
    EXPECT_EQ(Bombs(cancelling), 0);
    const Obj<GameObject> bomb = ground->GetObject()->transform()->GetChild(1)->gameObject();
    const Obj<cChaseAttackInfo> cai = bomb->GetComponent<cChaseAttackInfo>();
    ASSERT_NE(cai, nullptr);
    EXPECT_EQ(cai->m_OrbiumAction, eOrbiumAction::QUAKE);
    EXPECT_EQ(int32_t(cai->m_ID), 106);
    // A bomb that has ended no longer marks its enemy: the quake plants the next.
    GameObject::Destroy(bomb);
    StepFor(0.1);
    EXPECT_EQ(Bombs(ground), 1);
}

TEST_F(ChaseOrbium0010Test, ATierTemplateReleasedWithItsBundleIsLoadedAgainForTheNextQuake) {
    RegisterAll();
    Quake(106);
    StepFor(0.1);
    ASSERT_EQ(Live<cChaseOrbium0010010>().size(), 1u);
    StepUntil([&] { return !Firing<cChaseOrbium0010Beh>() && Live<cChaseOrbium0010010>().empty(); }, 60 * 10);
    // The bundle released between two stages and loaded again: the old template is gone, a new one stands at its path.
    GameObject::Destroy(cChaseOrbium0010010::m_BulletOrgs[0]);
    Tovrin1::Sys::cResources::RemoveAssetBundle(std::string("test_") + cChaseOrbium0010010::PATHS[0]);
    const Obj<GameObject> fresh = RegisterSkillTemplate(cChaseOrbium0010010::PATHS[0]);
    Step();
    Quake(106);
    StepFor(0.1);
    EXPECT_EQ(Live<cChaseOrbium0010010>().size(), 1u);
    EXPECT_EQ(cChaseOrbium0010010::m_BulletOrgs[0], fresh);
}

TEST_F(ChaseOrbium0010Test, AnIdOutsideTheTableStartsNothing) {
    LogCapture log;
    RegisterAll();
    Quake(111);
    EXPECT_TRUE(Live<cChaseOrbium0010010>().empty());
    EXPECT_FALSE(Firing<cChaseOrbium0010Beh>());
    EXPECT_TRUE(log.Contains("has no quake tier"));
    EXPECT_FLOAT_EQ(mm->get_QuakeCamera(), 0.0f) << "no shake either";
}

} // namespace
} // namespace ChaseStageTests
