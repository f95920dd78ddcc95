// The bio skill: the muzzle and the straight shot (150 a second, gone after 3 s or at its first hit), DOUBLE's next
// shot after the tier's interval, the bio hit made by name with the landed record, its smokes drifting to x - 1 .. x
// (x - 2 .. x from the second tier, never past a wall), the damage box on the first smoke that spans them with the
// gas's record (no hit effect kind), the hit without smokes, and the id outside the table.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/skills/cChaseOrbium0011.h"
#include "tests/game/chase/skills/SkillKindFixture.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {
namespace {

using namespace Tovrin1::Chase;
using TavroEngine::GameObject;
using Tovrin1::GM::eOrbiumAction;

class ChaseOrbium0011Test : public SkillKindTest {
protected:
    static void RegisterAll(bool smokes = true) {
        RegisterSkillTemplate(cChaseOrbium0011010::PATH, true);
        RegisterSkillTemplate(cChaseOrbium0011011::PATH);
        RegisterSkillTemplate(cChaseOrbium0011012::PATH);
        if (smokes)
            for (const char* path : cChaseOrbium0011013::PATHS)
                RegisterSkillTemplate(path, true);
    }
    void Bio(int32_t id, eOrbiumAction a2 = eOrbiumAction::NONE) { Fire(SkillAction(eOrbiumAction::BIO, id, a2, 90)); }
    // The bio hit as the enemy's hit routine makes it, at lane x.
    Ref<cChaseOrbium0011012> Hit(int32_t id, float x) {
        const Obj<cChaseAttackInfo> landed = GameObject::Create("shot")->AddComponent<cChaseAttackInfo>();
        landed->set_orbiumAct(SkillAction(eOrbiumAction::BIO, id, eOrbiumAction::NONE, 90));
        const Ref<cChaseEnemy> made = EnemyDetail::EnterByName(
            *mm, "cChaseOrbium0011012",
            {ScriptValue::FromInt32(id), ScriptValue::FromFloat(1.0f),
             ScriptValueTraits<Obj<cChaseAttackInfo>>::To(landed)},
            {ScriptValue::FromFloat(x), ScriptValue::FromFloat(1.0f), ScriptValue::FromFloat(40.0f)});
        if (made != nullptr)
            mm->AddBullets(made);
        return RefAs<cChaseOrbium0011012>(made);
    }
};

TEST_F(ChaseOrbium0011Test, AShotFliesStraightAtAHundredAndFiftyForThreeSecondsAndDoubleFiresAgainAfterTheInterval) {
    RegisterAll();
    Bio(112, eOrbiumAction::DOUBLE);
    const auto shots = Live<cChaseOrbium0011010>();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(Live<cChaseOrbium0011011>().size(), 1u) << "its muzzle";
    const Obj<cChaseAttackInfo> cai = shots[0]->GetObject()->GetComponent<cChaseAttackInfo>();
    ASSERT_NE(cai, nullptr);
    EXPECT_EQ(int32_t(cai->m_ID), 112);
    Step();
    const float x = shots[0]->m_X, z = shots[0]->m_Z;
    StepFor(1.0);
    EXPECT_FLOAT_EQ(shots[0]->m_X, x);
    EXPECT_NEAR(shots[0]->m_Z - z, 150.0f, 0.01f);
    StepFor(1.45);
    EXPECT_EQ(Live<cChaseOrbium0011010>().size(), 1u);
    StepFor(0.1);
    EXPECT_EQ(Live<cChaseOrbium0011010>().size(), 2u) << "Bio01_02's interval is 2.5 s";
    EXPECT_NEAR(LifeOf(shots[0]) + 2.55 + 2.0 / 60, 3.0, 0.05);
    // A hit ends a shot at once.
    const Ref<cChaseOrbium0011010> second = Live<cChaseOrbium0011010>().at(0);
    second->GetObject()->GetComponentInChildren<cChaseCollision>()->m_Hit = true;
    Step();
    EXPECT_EQ(second->GetObject(), nullptr);
}

// Made from its id, the landed action and the attribute's rate: the tier from the id, the action kept for the gas.
TEST_F(ChaseOrbium0011Test, TheBioHitTakesTheLandedActionAndTheAttributesRate) {
    RegisterAll();
    const auto action = SkillAction(eOrbiumAction::BIO, 114, eOrbiumAction::NONE, 90);
    const Ref<cChaseOrbium0011012> hit = MakeRef<cChaseOrbium0011012>(mm->gameObject(), 114, action, 1.5f);
    EXPECT_EQ(hit->m_OrbiumAction, action);
    EXPECT_FLOAT_EQ(hit->m_AttributeEffect, 1.5f);
    EXPECT_EQ(hit->m_ID, 114);
    EXPECT_EQ(hit->m_SmokeNum, 5) << "a tier past the first releases five smokes";
}

TEST_F(ChaseOrbium0011Test, TheBioHitsSmokesDriftToTheirLanesUnderOneGrowingDamageBox) {
    RegisterAll();
    const struct {
        int32_t id;
        float x;
        std::vector<float> targets;
    } rows[] = {{111, 1.0f, {0.0f, 0.5f, 1.0f}},
                {113, 0.5f, {-1.5f, -1.0f, -0.5f, 0.0f, 0.5f}},
                {115, -1.5f, {-2.7f, -2.7f, -2.5f, -2.0f, -1.5f}}};
    for (const auto& r : rows) {
        const Ref<cChaseOrbium0011012> hit = Hit(r.id, r.x);
        ASSERT_NE(hit, nullptr) << r.id;
        Step();
        ASSERT_EQ(hit->m_Smokes.size(), r.targets.size()) << r.id;
        for (size_t i = 0; i < r.targets.size(); ++i) {
            EXPECT_FLOAT_EQ(hit->m_Smokes[i]->m_TX, r.targets[i]) << r.id << " " << i;
            EXPECT_FLOAT_EQ(hit->m_Smokes[i]->m_X, r.x) << "each starts at the hit";
            EXPECT_FLOAT_EQ(hit->m_Smokes[i]->m_Y, cChaseOrbium0011012::BIO_POS_Y);
        }
        const Obj<cChaseAttackInfo> gas = hit->m_Smokes[0]->GetObject()->GetComponent<cChaseAttackInfo>();
        ASSERT_NE(gas, nullptr);
        EXPECT_EQ(gas->m_Kind, eStageParamKind::SLIP_CHECK) << "the kind that makes no hit effect";
        EXPECT_EQ(gas->m_OrbiumAction, eOrbiumAction::BIO);
        EXPECT_EQ(gas->m_Attack, 90);
        EXPECT_EQ(hit->m_Smokes[1]->GetObject()->GetComponent<cChaseAttackInfo>(), nullptr) << "one record for all";
        StepFor(1.0);
        for (size_t i = 0; i < r.targets.size(); ++i)
            EXPECT_FLOAT_EQ(hit->m_Smokes[i]->m_X, r.targets[i]) << r.id << " " << i;
        const float span = (r.targets.back() - r.targets.front()) * cMakeMap::GetLaneSize() + 3.0f;
        ASSERT_NE(hit->m_BoxCol, nullptr);
        EXPECT_NEAR(hit->m_BoxCol->size().x, span, 1e-3f) << r.id;
        EXPECT_NEAR(hit->m_BoxCol->center().x, span * 0.5f - 1.5f, 1e-3f);
        EXPECT_NEAR(LifeOf(hit) + 1.0 + 1.0 / 60, 5.0, 0.05);
        EXPECT_NE(hit->m_Smokes[0]->GetObject(), nullptr) << "the gas outlives the hit";
        EXPECT_NEAR(LifeOf(hit->m_Smokes[0]) + 5.0, 7.0, 0.05);
    }
}

TEST_F(ChaseOrbium0011Test, AHitWithoutSmokesShowsItsEffectAndHasNoDamageBox) {
    RegisterAll(false);
    const Ref<cChaseOrbium0011012> hit = Hit(111, 0.0f);
    ASSERT_NE(hit, nullptr);
    StepFor(0.5);
    EXPECT_NE(hit->GetObject(), nullptr);
    EXPECT_EQ(hit->m_BoxCol, nullptr);
    EXPECT_TRUE(Live<cChaseOrbium0011013>().empty());
}

TEST_F(ChaseOrbium0011Test, AnIdOutsideTheTableStartsNothing) {
    LogCapture log;
    RegisterAll();
    Bio(116);
    EXPECT_TRUE(Live<cChaseOrbium0011010>().empty());
    EXPECT_FALSE(Firing<cChaseOrbium0011Beh>());
    EXPECT_TRUE(log.Contains("has no bio tier"));
}

} // namespace
} // namespace ChaseStageTests
