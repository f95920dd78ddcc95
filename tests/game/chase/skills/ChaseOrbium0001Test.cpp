// The wind skill: the tornado's tiers, the one-after-another schedule of DOUBLE and TRIPLE, the ride with the
// player, the bomb and the pull on an enemy (and who is not pulled), the ZODEROD shock's growing collider, the hit
// effect found by name, and the identities and templates that fire nothing.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/mbChaseCourseBehaviours.h"
#include "game/chase/skills/cChaseOrbium0001.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleDamage.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/skills/SkillTemplates.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/LogCapture.h"

#include <memory>

namespace ChaseStageTests {
namespace {

using namespace Tovrin1::Chase;
using TavroEngine::GameObject;
using Tovrin1::GM::cOrbiumAction;
using Tovrin1::GM::eOrbiumAction;

// Builds the action record the way a tap would hand it over. The id ends up in the bomb's attack
// record and, in the tier test, also goes to the tornado's constructor. Attack 180 is read back
// from the bomb, and element 5 is the index that the defence rows of the pull test change.
std::shared_ptr<cOrbiumAction> Gale(int32_t id, eOrbiumAction a2 = eOrbiumAction::NONE) {
    auto ma = std::make_shared<cOrbiumAction>(nullptr, nullptr, 1.0f, 1.0f, 0);
    ma->action1 = eOrbiumAction::GALE;
    ma->action2 = a2;
    ma->action1ID = id;
    ma->attack = 180;
    ma->element = 5;
    return ma;
}

// Templates live in static members of the skill classes, so they outlast a test. Dropping them on
// both sides of each test lets the no-template cases start empty, whatever order the tests run in.
void DropGaleTemplates() {
    cChaseOrbium0001010::unload();
    cChaseOrbium0001012::unload();
    cChaseOrbium0001013::unload();
}

class ChaseOrbium0001Test : public ChaseStageTest {
protected:
    // The mission goal and the template drop come before BuildStage, so the stage is built with a
    // known goal and no wind templates. The closing Step runs one frame before the test body
    // starts. Templates are not registered here; a test that needs them calls RegisterAll itself.
    void SetUp() override {
        ChaseStageTest::SetUp();
        Tovrin1::GM::cBattleParam::Reset();
        cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::BOSS;
        DropGaleTemplates();
        BuildStage(true);
        Step();
    }
    void TearDown() override {
        DropGaleTemplates();
        // The enemies were pushed into the manager's list by the tests and may point at defence
        // values local to a test body, so the list is emptied before the base fixture takes the
        // stage apart.
        mm->m_ChaseEnemies.clear();
        ChaseStageTest::TearDown();
    }
    static void RegisterAll() {
        for (size_t i = 0; i < cChaseOrbium0001010::PATHS.size(); ++i)
            RegisterSkillTemplate(cChaseOrbium0001010::PATHS[i], true);
        RegisterSkillTemplate(cChaseOrbium0001012::PATH);
        // The shock looks for a collider to spread, so its template gets a child object with a box
        // collider. That child is what the shock test later finds in m_SpreadCollider and whose
        // local scale it measures.
        const Obj<GameObject> shock = RegisterSkillTemplate(cChaseOrbium0001013::PATH);
        const Obj<GameObject> ring = GameObject::Create("ring");
        ring->AddComponent<TavroEngine::BoxCollider>();
        ring->transform()->set_parent(shock->transform());
    }
    // Walks the manager's bullet list and keeps the entries that still have a game object and are
    // of type T. An ended projectile can still be in the list without its object, which is why
    // both null checks are made before the cast.
    template <class T> std::vector<Ref<T>> Live() const {
        std::vector<Ref<T>> found;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            if (b != nullptr && b->GetObject() != nullptr)
                if (T* t = dynamic_cast<T*>(b.Get()))
                    found.push_back(Ref<T>(t));
        return found;
    }
    // The schedule is a component on the manager's object that goes away when its last shot is
    // done, so its presence is the sign that a cast is still running. A tornado may be absent
    // while this is true, in the interval between two shots.
    bool Firing() const { return mm->gameObject()->GetComponent<cChaseOrbium0001Beh>() != nullptr; }
    // An enemy the tornado can pull: its object with a hit node on the enemy hit layer, a 2D body with a collider,
    // hit points; placed `dz` course units ahead of the player on the player's lane.
    Ref<cChaseEnemy> Enemy(float dz) {
        const Ref<cChaseEnemy> e = MakeRef<cChaseEnemy>(mm->gameObject());
        e->m_Object = GameObject::Create("enemy");
        const Obj<GameObject> hit = GameObject::Create("hit");
        hit->set_layer(cMakeMap::LAYER_HIT_ENEMY);
        hit->transform()->set_parent(e->m_Object->transform());
        e->m_Collision2D = GameObject::Create("body2d");
        e->m_Collision2D->AddComponent<TavroEngine::BoxCollider2D>();
        e->m_Move2D = e->m_Collision2D->AddComponent<cChaseMove2D>();
        // The radius matters to the expected pull: an enemy 3.0 away on the plane has its edge at
        // 3.0 - 0.2 = 2.8, and the pull test divides by that 2.8.
        e->m_Collision2DRadius = 0.2f;
        e->m_Collision2DHeight = 0;
        e->m_HP = 100;
        e->m_EnemyId = -1; // not placed by the stage: the test holds it where it is
        e->m_X = mm->GetPlayerX();
        e->m_Z = mm->GetPlayerZ() + dz;
        mm->m_ChaseEnemies.push_back(e);
        return e;
    }
    // Counts direct children carrying the bomb's name, each match adding 1. Counting rather than
    // finding is what lets a test tell one bomb from a second one hung on the same enemy. The
    // enemy must still have its object.
    static int Bombs(const Ref<cChaseEnemy>& e) {
        int n = 0;
        const Obj<TavroEngine::Transform> t = e->GetObject()->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            n += t->GetChild(i)->gameObject()->name().ToUTF8() == cChaseOrbium0001010::ORBIUM_BOMB;
        return n;
    }
};

TEST_F(ChaseOrbium0001Test, EachIdentityTakesItsTiersTornadoLifeAndRadii) {
    // Both radii are fractions of this width, not plain units. With a lane size of 2.6 it is 7.02,
    // so tier 0 has a damage radius of 0.3 x 7.02 = 2.106 and a suction radius of 0.6 x 7.02 =
    // 4.212.
    const float lane = cMakeMap::GetLaneSize() * 2.7f;
    const struct {
        int32_t id;
        int32_t index;
        float life, damage, suction;
    } rows[] = {{10, 0, 3.0f, 0.3f, 0.6f}, {12, 0, 3.0f, 0.3f, 0.6f}, {64, 1, 3.5f, 0.5f, 1.0f},
                {69, 2, 4.0f, 0.5f, 1.0f}, {74, 3, 4.5f, 0.5f, 1.0f}, {67, 4, 5.0f, 0.5f, 1.0f},
                {75, 4, 5.0f, 0.5f, 1.0f}};
    for (const auto& r : rows) {
        const cChaseOrbium0001010 t(mm->gameObject(), r.id, Gale(r.id), nullptr);
        EXPECT_EQ(t.m_PrefabIndex, r.index) << r.id;
        EXPECT_FLOAT_EQ(t.m_LifeTime, r.life) << r.id;
        EXPECT_FLOAT_EQ(t.m_DamageRadius, r.damage * lane) << r.id;
        EXPECT_FLOAT_EQ(t.m_SuctionRadius, r.suction * lane) << r.id;
        EXPECT_FLOAT_EQ(t.BULLET_SCALE_X, cMakeMap::GetLaneSize());
    }
    // Outside the table: no tier, no tornado, logged.
    RegisterAll();
    // 0 and 76 lie outside the two ends of the table, 13 and 63 sit just inside the gap between 12
    // and 64. The templates are registered beforehand so that the null from EntryDirect can only
    // come from the missing tier, not from a missing template.
    for (const int32_t id : {0, 13, 63, 76}) {
        LogCapture log;
        cChaseOrbium0001010 t(mm->gameObject(), id, Gale(id), nullptr);
        EXPECT_EQ(t.m_PrefabIndex, -1) << id;
        EXPECT_EQ(t.EntryDirect(mm->transform(), 0, 0, 20), nullptr) << id;
        EXPECT_TRUE(log.Contains("no tornado tier")) << id;
    }
}

TEST_F(ChaseOrbium0001Test, TornadoesComeOneAfterAnotherAndRideWithThePlayer) {
    RegisterAll();
    const struct {
        eOrbiumAction a2;
        int shots;
    } cases[] = {{eOrbiumAction::NONE, 1}, {eOrbiumAction::TRIPLE, 3}};
    for (const auto& c : cases) {
        cChaseOrbiumMisc::FireOrbium(Gale(10, c.a2), mm->gameObject());
        std::vector<double> starts;
        std::vector<Ref<cChaseOrbium0001010>> seen;
        double t = 0;
        // Runs until the schedule is gone and no tornado is left; either one alone would stop too
        // early, in an interval or during the last tornado. The limit of 1200 frames, 20 s at 1/60
        // s, leaves room for TRIPLE's 12.6 s and ends the loop if something never finishes.
        for (int i = 0; i < 60 * 20 && (Firing() || !Live<cChaseOrbium0001010>().empty()); ++i) {
            Step();
            t += TavroEngine::Time::deltaTime();
            const auto live = Live<cChaseOrbium0001010>();
            ASSERT_LE(live.size(), 1u) << "never two at once";
            // A new shot is recognised by identity: the live tornado differs from the last one
            // recorded. Its start is noted after the step, so each time is exact to about a frame,
            // and the spacing check below allows 0.05 s, three frames.
            if (!live.empty() && (seen.empty() || seen.back() != live[0])) {
                seen.push_back(live[0]);
                starts.push_back(t);
            }
            // The position is compared only in the running state, so the entry frame and the fade
            // are left out of the check.
            if (!live.empty() && live[0]->m_State == cChaseEnemy::eAIState::AI_STATE_ACCEL1) {
                EXPECT_FLOAT_EQ(live[0]->m_X, mm->GetPlayerX());
                EXPECT_FLOAT_EQ(live[0]->m_Z, mm->GetPlayerZ());
                // A tornado flies nowhere and aims at nothing: its flight fields stay as they were made.
                const auto& w = *live[0];
                EXPECT_EQ(w.m_Target, nullptr);
                for (const float f : {w.m_BulletSpeed, w.m_AddX, w.m_AddY, w.m_AddZ, w.m_TargetX, w.m_TargetY,
                                      w.m_TargetZ, w.m_TargetYOfs})
                    EXPECT_EQ(f, 0.0f);
            }
            // The schedule counts its shots in its own loop; the shot counter is only cleared at the start.
            if (const Obj<cChaseOrbium0001Beh> beh = mm->gameObject()->GetComponent<cChaseOrbium0001Beh>()) {
                EXPECT_EQ(beh->m_FireCount, 0);
            }
        }
        ASSERT_EQ(int(seen.size()), c.shots);
        for (size_t k = 1; k < starts.size(); ++k)
            EXPECT_NEAR(starts[k] - starts[k - 1], 3.0 + 1.0 + 0.3, 0.05) << "life, fade, interval";
        EXPECT_FALSE(Firing());
        // The whole schedule, plus a few frames a shot (its entry frame, its start, the waits' last frames).
        const double whole = c.shots * 4.0 + (c.shots - 1) * 0.3;
        // For TRIPLE this is 3 x 4.0 + 2 x 0.3 = 12.6 s, with an upper bound of 12.6 + 12/60 +
        // 0.01 = 12.81 s. The lower bound fails if shots overlap or an interval is skipped, the
        // upper one if a wait is counted twice.
        EXPECT_GE(t, whole);
        EXPECT_LE(t, whole + c.shots * 4.0 / 60 + 0.01);
    }
}

TEST_F(ChaseOrbium0001Test, AnEnemyInReachGetsOneBombAndIsPulledUnlessTheWindCannotTouchIt) {
    RegisterAll();
    using A = GameEnum::ElementAttribute;
    // Makes a defence row that is neutral to five elements and has the given attribute at index 5,
    // the element Gale sets. The result is copied out, and the cases below keep addresses of the
    // three named locals, which therefore have to live until the loop is over.
    const auto airIs = [](A a) {
        std::vector<A> row(6, A::None);
        row[5] = a;
        return *Tovrin1::GM::cDefenceParam::FromRow(0, row);
    };
    const Tovrin1::GM::cDefenceParam absorbs = airIs(A::Absorption), invalid = airIs(A::Invalid),
                                     strong = airIs(A::Strong);
    const struct {
        const char* name;
        const Tovrin1::GM::cDefenceParam* defence;
        bool cancel;
        bool pulled;
    } cases[] = {{"plain", nullptr, false, true},
                 {"absorbs wind", &absorbs, false, false},
                 {"wind is invalid to it", &invalid, false, false},
                 {"strong against wind", &strong, false, true},
                 {"cancels suction", nullptr, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Air01_05: damage radius 0.5 x 2.6 x 2.7 = 3.51, suction 7.02; 10 units ahead is 3.0 on the plane, 2.8 from
        // the enemy's edge.
        const Ref<cChaseEnemy> e = Enemy(10.0f);
        e->m_DefenceParam = c.defence;
        e->m_SuctionCancel = c.cancel;
        cChaseOrbiumMisc::FireOrbium(Gale(67), mm->gameObject());
        // The player moves on, so the enemy is put back at the same distance before each frame;
        // otherwise the 3.0 and 2.8 behind the expected speed would drift. Five frames also give
        // the tornado several chances to hang a second bomb, which it must not take.
        for (int i = 0; i < 5; ++i) {
            e->m_Z = mm->GetPlayerZ() + 10.0f;
            e->m_X = mm->GetPlayerX();
            Step();
        }
        // The bomb is expected in each case, also where the pull is refused: absorbing, being
        // invalid to wind or cancelling suction stops only the movement, not the attack record
        // with its id and attack value.
        EXPECT_EQ(Bombs(e), 1) << "one bomb from the same tornado while it lives";
        const Obj<GameObject> bomb = e->GetObject()->transform()->Find("orbium_bomb")->gameObject();
        const Obj<cChaseAttackInfo> cai = bomb->GetComponent<cChaseAttackInfo>();
        ASSERT_NE(cai, nullptr);
        EXPECT_EQ(cai->m_Kind, eStageParamKind::ORBIUM_ATTACK);
        EXPECT_EQ(int32_t(cai->m_ID), 67);
        EXPECT_EQ(cai->m_Attack, 180);
        ASSERT_NE(bomb->GetComponent<mbChaseInstanceID>(), nullptr);
        const Obj<cChaseMove2D> move = e->get_Move2D();
        EXPECT_EQ(move->m_Suction, c.pulled);
        if (c.pulled) {
            // The expected speed is 0.5 x 3.0 / 2.8, about 0.536: centre distance over edge
            // distance, times the rate. A pull computed from the centre alone would give 0.5 and
            // fail the 0.001 tolerance.
            EXPECT_NEAR(move->m_SuctionSpeed, 0.5f * 3.0f / 2.8f, 1e-3f) << "towards the tornado at 0.5 per unit";
            EXPECT_LT(move->m_SuctionDir.y, 0.0f) << "back towards the player";
            EXPECT_FLOAT_EQ(e->m_SuctionCount, cChaseOrbium0001010::SUCTION_COUNT);
        }
        // Id 67 lives 5 s and fades for 1 s, so 8 s is enough to see it out. Without this wait the
        // old tornado would still be there when the next case places its enemy and counts its
        // bombs.
        StepUntil([&] { return !Firing() && Live<cChaseOrbium0001010>().empty(); }, 60 * 8);
        mm->m_ChaseEnemies.clear();
    }
}

TEST_F(ChaseOrbium0001Test, AnEnemyCloserThanTwoIsHeldWithoutANewPull) {
    RegisterAll();
    const Ref<cChaseEnemy> e = Enemy(0.0f);
    cChaseOrbiumMisc::FireOrbium(Gale(10), mm->gameObject());
    for (int i = 0; i < 4; ++i) {
        // Held exactly at the player's position, the enemy is at distance 0 from the tornado. It
        // is well within reach, so the bomb and the hold count are expected, while the pull would
        // have no direction to take.
        e->m_Z = mm->GetPlayerZ();
        e->m_X = mm->GetPlayerX();
        Step();
    }
    EXPECT_EQ(Bombs(e), 1);
    EXPECT_FALSE(e->get_Move2D()->m_Suction) << "no pull vector inside the minimum radius";
    EXPECT_FLOAT_EQ(e->m_SuctionCount, cChaseOrbium0001010::SUCTION_COUNT) << "but held";
}

TEST_F(ChaseOrbium0001Test, ZoderodsShockGrowsItsColliderFromAQuarterSecondAndSwitchesItOff) {
    RegisterAll();
    cChaseOrbiumMisc::FireOrbium(Gale(10, eOrbiumAction::ZODEROD), mm->gameObject());
    Step();
    const auto shocks = Live<cChaseOrbium0001013>();
    ASSERT_EQ(shocks.size(), 1u);
    const Ref<cChaseOrbium0001013> shock = shocks[0];
    const Obj<cChaseAttackInfo> cai = shock->GetObject()->GetComponent<cChaseAttackInfo>();
    ASSERT_NE(cai, nullptr);
    EXPECT_EQ(cai->m_OrbiumAction2, eOrbiumAction::ZODEROD);
    EXPECT_EQ(int32_t(cai->m_ID), 10);
    // A handle of the test's own is kept because the shock clears m_SpreadCollider once it has
    // switched the collider off, and the last checks still need to look at it.
    const Obj<TavroEngine::Collider> ring = shock->m_SpreadCollider;
    ASSERT_NE(ring, nullptr);
    bool grew = false;
    for (int i = 0; i < 90 && !shock->m_ColliderEnd; ++i) {
        Step();
        // The wait count runs down from LIFE_TIME, so the difference is the time lived, less the
        // quarter second before growth. At t = 0.5 the scale is 0.5 x 1024 + 1 = 513, and at t = 1
        // it reaches 1025. That is 1.25 s or about 75 frames, inside the loop's 90.
        const float t = (cChaseOrbium0001013::LIFE_TIME - shock->m_WaitCount) - 0.25f;
        const float scale = ring->transform()->localScale().x;
        if (t < 0) {
            EXPECT_FLOAT_EQ(scale, 1.0f) << "nothing before a quarter second";
        } else if (!shock->m_ColliderEnd) {
            // The frame that sets m_ColliderEnd is left out here, since t may already be past 1
            // while the scale stops at 1025; that value is checked after the loop.
            EXPECT_NEAR(scale, t * 1024.0f + 1.0f, 0.01f);
            grew = true;
        }
    }
    EXPECT_TRUE(grew);
    ASSERT_TRUE(shock->m_ColliderEnd);
    EXPECT_FLOAT_EQ(ring->transform()->localScale().x, 1025.0f);
    EXPECT_TRUE(ring->enabled());
    Step();
    EXPECT_FALSE(ring->enabled()) << "switched off on the next frame";
    EXPECT_EQ(shock->m_SpreadCollider, nullptr);
}

TEST_F(ChaseOrbium0001Test, TheHitEffectIsMadeByNameWithItsAttributeAndLivesTwoSeconds) {
    using Tovrin1::Chase::EnemyDetail::EnterByName;
    const std::vector<ScriptValue> at{ScriptValue::FromFloat(0), ScriptValue::FromFloat(1), ScriptValue::FromFloat(30)};
    EXPECT_EQ(EnterByName(*mm, "cChaseOrbium0001012", {ScriptValue::FromFloat(1.5f)}, at), nullptr)
        << "no template: nothing";
    // Returns the kind to its unloaded state after the failed entry, so the next one looks its
    // template up afresh and finds the one registered here.
    cChaseOrbium0001012::unload();
    RegisterAll();
    const Ref<cChaseEnemy> made = EnterByName(*mm, "cChaseOrbium0001012", {ScriptValue::FromFloat(1.5f)}, at);
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(dynamic_cast<cChaseOrbium0001012*>(made.Get())->m_AttributeEffect, 1.5f);
    // EnterByName only makes the effect. The test adds it to the manager's bullets itself, and the
    // time is counted from there.
    mm->AddBullets(made);
    double t = 0;
    for (int i = 0; i < 300 && made->GetObject() != nullptr; ++i) {
        Step();
        t += TavroEngine::Time::deltaTime();
    }
    EXPECT_GE(t, 2.0);
    EXPECT_LE(t, 2.0 + 4.0 / 60) << "2 s and the frames of its entry and start";
}

TEST_F(ChaseOrbium0001Test, WithoutTemplatesTheScheduleEndsAtOnceAndNothingIsRegistered) {
    LogCapture log;
    const size_t before = mm->GetBullets().size();
    cChaseOrbiumMisc::FireOrbium(Gale(10, eOrbiumAction::TRIPLE), mm->gameObject());
    // 120 frames are 2 s, less than the 3 s life of a single tornado, so a schedule that waited
    // for even one missing shot would fail here. The two 0.3 s intervals of TRIPLE still fit.
    const bool ended = StepUntil([&] { return !Firing(); }, 120);
    EXPECT_TRUE(ended) << "a tornado that was not entered is not waited for";
    EXPECT_EQ(mm->GetBullets().size(), before);
    EXPECT_TRUE(log.Contains("no template"));
}

} // namespace
} // namespace ChaseStageTests
