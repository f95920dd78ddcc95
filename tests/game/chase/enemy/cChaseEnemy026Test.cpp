// Enemy types 026 and 027, the bike riders: the entry's worked values (lane and its push, the second wait's -1,
// the second kind's opposite ride, the shot's cone), the refused kinds, the energy trails of one steal, the aiming
// quarters and the range wedge (its yaw, its scale, only active nodes), the station keeping's three bands, and the
// closing fade-out that runs once while the white fade runs each time.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/types/cChaseEnemy026.h"
#include "game/chase/enemy/types/cChaseEnemy027.h"
#include "game/chase/enemy/types/cChaseEnemy068.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

class cChaseEnemy026Test : public ChaseEnemyTest {};

TEST_F(cChaseEnemy026Test, TheEntryTakesTheLaneTheWaitsAndTheRidesSide) {
    StartRace();
    struct Row {
        eItemKind kind;
        int32_t posX, t4;
        float x, xadd, wait2, spd1;
        const char* name;
    };
    for (const Row& r : {Row{eItemKind::ENEMY_026_01, 25, 50, 0.5f, -0.5f, 0.5f, 3.0f, "enemy026_01"},
                         Row{eItemKind::ENEMY_026_02, 20, 0, 0.0f, 0.5f, -1.0f, -3.0f, "enemy026_02"}}) {
        const Ref<cChaseEnemy026> e = RefAs<cChaseEnemy026>(Enter(26, r.kind, r.posX, {30, 30, 100, 10, r.t4, 0, 45}));
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->m_X, r.x);
        EXPECT_FLOAT_EQ(e->m_Xadd, r.xadd);
        EXPECT_FLOAT_EQ(e->m_Beh->get_ATK01_WAIT2(), r.wait2);
        EXPECT_FLOAT_EQ(e->m_Beh->get_ATK01_MOVE_SPD1(), r.spd1);
        EXPECT_FLOAT_EQ(e->m_Beh->get_ATK01_MOVE_SPD3(), 0.0f) << "0 scales to 0";
        EXPECT_EQ(e->m_Beh->get_ATK01_REDUCE_ENERGY(), 45);
        EXPECT_EQ(e->GetObject()->name(), System::String::FromUTF8(r.name));
        EXPECT_NE(e->m_ShadowObj, nullptr);
    }
    for (const Row& r : {Row{eItemKind::ENEMY_027_01, 20, 0, 0, 0.5f, -1.0f, 3.0f, "enemy027_01"},
                         Row{eItemKind::ENEMY_027_02, 30, 150, 1.0f, -0.5f, 1.5f, -3.0f, "enemy027_02"}}) {
        const Ref<cChaseEnemy027> e =
            RefAs<cChaseEnemy027>(Enter(27, r.kind, r.posX, {30, 30, 100, 10, r.t4, 50, 30, 10, 200}));
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->m_X, r.x);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_WAIT2, r.wait2);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_MOVE_SPD1, r.spd1);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_FIRE_DIST, 5.0f);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_FIRE_ANGLE, 15.0f);
        EXPECT_FLOAT_EQ(e->m_Beh->ATK01_FIRE_WAIT, 2.0f);
        EXPECT_EQ(e->GetObject()->name(), System::String::FromUTF8(r.name));
        EXPECT_NE(e->m_ScaleObj, nullptr);
    }
    const size_t before = mm->get_ChaseEnemies().size();
    for (const eItemKind k : {eItemKind::ENEMY_026_03, eItemKind::ENEMY_026_04})
        EXPECT_EQ(Enter(26, k, 20, {30, 30, 100, 10, 50, 10, 45}), nullptr);
    for (const eItemKind k : {eItemKind::ENEMY_027_03, eItemKind::ENEMY_027_04})
        EXPECT_EQ(Enter(27, k, 20, {30, 30, 100, 10, 50, 50, 30, 10, 200}), nullptr);
    EXPECT_EQ(Enter(27, eItemKind::ENEMY_027_01, 20, {30, 30, 100, 10, 50, 50, 30, 10}), nullptr) << "short";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before);
    Step();
    EXPECT_EQ(mm->gameObject()->GetComponentsInChildren<mbChaseEnemy026>(true)->Length(), 2) << "nothing left behind";
}

TEST(mbChaseEnemy026Trails, OneStealIsSplitIntoTrailsOfTwentyWithTheRestSpread) {
    using V = std::vector<int32_t>;
    EXPECT_EQ(mbChaseEnemy026::TrailValues(45, 20), (V{21, 21})) << "42 taken";
    EXPECT_EQ(mbChaseEnemy026::TrailValues(40, 20), (V{20, 20}));
    EXPECT_EQ(mbChaseEnemy026::TrailValues(61, 20), (V{21, 20, 20}));
    EXPECT_EQ(mbChaseEnemy026::TrailValues(19, 20), (V{19}));
    EXPECT_EQ(mbChaseEnemy026::TrailValues(3, 20), (V{3}));
    EXPECT_EQ(mbChaseEnemy026::TrailValues(0, 20), (V{}));
}

TEST_F(cChaseEnemy026Test, TheAimingQuarterAndItsWedge) {
    StartRace();
    const Ref<cChaseEnemy027> e =
        RefAs<cChaseEnemy027>(Enter(27, eItemKind::ENEMY_027_01, 20, {30, 30, 100, 10, 50, 50, 30, 10, 200}));
    ASSERT_NE(e, nullptr);
    Step();
    mbChaseEnemy027& b = *e->m_Beh;
    // The player at x 0, depth 20 (the base); the rider placed around it.
    struct Row {
        float x, z;
        int32_t far, cone;
    };
    for (const Row& r : {Row{1.0f, 22.0f, -1, -2}, Row{1.0f, 16.0f, 0, 0}, Row{-1.0f, 16.0f, 1, 1},
                         Row{-1.0f, 22.0f, 2, -2}, Row{0.0f, 400.0f, -2, -2}}) {
        b.m_X = r.x;
        b.m_Z = r.z;
        EXPECT_EQ(b.checkPlayerPosInAttackRange(100, 45), r.far) << r.x << " " << r.z;
        EXPECT_EQ(b.checkPlayerPosInAttackRange(b.ATK01_FIRE_DIST, b.ATK01_FIRE_ANGLE), r.cone) << r.x << " " << r.z;
    }
    EXPECT_FLOAT_EQ(mbChaseEnemy027::RangeYaw(-1), -135.0f);
    EXPECT_FLOAT_EQ(mbChaseEnemy027::RangeYaw(0), -45.0f);
    EXPECT_FLOAT_EQ(mbChaseEnemy027::RangeYaw(1), 45.0f);
    EXPECT_FLOAT_EQ(mbChaseEnemy027::RangeYaw(2), 135.0f);

    // The wedge under the body: its "pos_scale_control" scaled to the cone, an inactive one left alone; an inactive
    // body takes none.
    b.createAttackRangeEffect(0);
    ASSERT_NE(b.m_rangeEffect, nullptr);
    const auto node = [](const Obj<TavroEngine::GameObject>& root, const char16_t* name) {
        const auto all = root->GetComponentsInChildren<TavroEngine::Transform>(true);
        for (int32_t i = 0; i < all->Length(); ++i)
            if ((*all)[i]->gameObject()->name() == System::String(name))
                return (*all)[i];
        return Obj<TavroEngine::Transform>();
    };
    EXPECT_FLOAT_EQ(node(b.m_rangeEffect, u"pos_scale_control")->localScale().z, b.ATK01_FIRE_DIST);
    const Obj<TavroEngine::GameObject> scaler = node(mbChaseEnemy027::m_Range_Org, u"pos_scale_control")->gameObject();
    scaler->SetActive(false);
    b.createAttackRangeEffect(0);
    EXPECT_FLOAT_EQ(node(b.m_rangeEffect, u"pos_scale_control")->localScale().z, 1.0f) << "inactive: left alone";
    scaler->SetActive(true);
    ASSERT_NE(b.GetTransform(u"S_body1"), nullptr);
    b.GetTransform(u"S_body1")->gameObject()->SetActive(false);
    EXPECT_EQ(b.GetTransform(u"S_body1"), nullptr);
    b.m_rangeEffect = nullptr;
    b.createAttackRangeEffect(0);
    EXPECT_EQ(b.m_rangeEffect, nullptr) << "an inactive body takes no wedge";
}

TEST_F(cChaseEnemy026Test, StationKeepingHeadsInSlowsInTheBandHoldsInItsMiddleAndFlees) {
    StartRace();
    const Ref<cChaseEnemy026> e =
        RefAs<cChaseEnemy026>(Enter(26, eItemKind::ENEMY_026_01, 20, {30, 30, 100, 10, 50, 10, 45}));
    ASSERT_NE(e, nullptr);
    Step();
    mbChaseEnemy026& b = *e->m_Beh;
    const Obj<cChaseMove2D> mover = e->get_Move2D();
    const float px = mm->GetPlayerX(), pz = mm->GetPlayerZ();
    // The rider straight ahead of the player at world distance d (depth = d / 0.4), an earlier target of (1, 33).
    auto at = [&](float d) {
        b.m_X = px;
        b.m_Z = pz + d / 0.4f;
        b.m_targetX = 1;
        b.m_targetZ = 33;
        b.touchedEdge = true;
        mover->m_UseTarget = false;
        b.setMoveSpdByDistance(1);
    };
    at(7.5f);
    EXPECT_TRUE(mover->m_UseTarget);
    EXPECT_FLOAT_EQ(b.m_targetX, px) << "far: heads for the player";
    EXPECT_FLOAT_EQ(b.m_targetZ, pz);
    EXPECT_FALSE(b.touchedEdge);
    at(6.9f);
    EXPECT_TRUE(mover->m_UseTarget);
    EXPECT_FLOAT_EQ(b.m_targetX, 1) << "slow band: the target is kept";
    EXPECT_FLOAT_EQ(b.m_targetZ, 33);
    EXPECT_FALSE(b.touchedEdge);
    const float fast = mover->GetSpeed();
    at(6.5f);
    EXPECT_NEAR(mover->GetSpeed() / fast, 0.5f / 0.9f, 1e-3f) << "the speed falls as (d - 6)";
    at(6.05f);
    EXPECT_FALSE(mover->m_UseTarget) << "below 0.1 the rider holds its place";
    EXPECT_FLOAT_EQ(mover->GetDirectionX(), 0);
    EXPECT_FLOAT_EQ(mover->GetDirectionY(), 0);
    b.touchedEdge = false;
    b.m_X = px;
    b.m_Z = pz + 4.9f / 0.4f;
    b.setMoveSpdByDistance(1);
    EXPECT_TRUE(mover->m_UseTarget);
    EXPECT_FLOAT_EQ(b.m_targetX, px) << "near: straight away from the player";
    EXPECT_NEAR(b.m_targetZ, b.m_Z + 0.4f, 1e-4f);
    EXPECT_FALSE(b.touchedEdge) << "inside the band";
}

TEST_F(cChaseEnemy026Test, TheClosingFadeRunsOnceTheWhiteFadeEachTime) {
    StartRace();
    const Ref<cChaseEnemy026> e =
        RefAs<cChaseEnemy026>(Enter(26, eItemKind::ENEMY_026_01, 20, {30, 30, 100, 10, 50, 10, 45}));
    ASSERT_NE(e, nullptr);
    const Obj<Eff_EnemyFade2> fade = e->GetObject()->AddComponent<Eff_EnemyFade2>();
    e->setFadeOut();
    EXPECT_TRUE(fade->m_DoStart && fade->reverse && fade->m_alpha_out);
    EXPECT_FLOAT_EQ(fade->m_fade_in, 0.07f);
    fade->m_fade_in = 1.0f;
    e->setFadeOut();
    EXPECT_FLOAT_EQ(fade->m_fade_in, 1.0f) << "once";
    e->SetFadeWhite();
    EXPECT_FLOAT_EQ(fade->m_fade_in, 0.07f) << "every time";
}

// Root objects made without a name (the engine names them "New Game Object"): the steal's markers among them.
static int32_t UnnamedRoots() {
    int32_t n = 0;
    const auto all = TavroEngine::Object::FindObjectsOfType<TavroEngine::Transform>();
    for (int32_t i = 0; i < all->Length(); ++i)
        n += (*all)[i]->parent() == nullptr && (*all)[i]->gameObject()->name() == System::String(u"New Game Object");
    return n;
}

// A steal's trails fly to an unnamed marker the rider never removes (a trail that flies its whole 5 s still finds
// it); an inactive body node takes no trails. The provoke's other operations: the absorption effect stopped, all
// effects stopped, the steal never below 0 and the Direction request test.
TEST_F(cChaseEnemy026Test, TheStealsMarkerStaysAndAnInactiveBodyTakesNoTrails) {
    StartRace();
    mm->AddEnergy(100);
    const Ref<cChaseEnemy026> e =
        RefAs<cChaseEnemy026>(Enter(26, eItemKind::ENEMY_026_01, 20, {30, 30, 100, 10, 0, 0, 45}));
    ASSERT_NE(e, nullptr);
    Frame();
    mbChaseEnemy026& b = *e->m_Beh;
    // No provoke of its own (no second wait), no exit speed; no trail objects: the marker is what is looked at.
    const Obj<TavroEngine::GameObject> glowtide = mbChaseEnemy026::m_GlowtideOrg;
    mbChaseEnemy026::m_GlowtideOrg = nullptr;
    const int32_t before = UnnamedRoots();
    b.createReduceEnergiesEffect(45);
    EXPECT_EQ(UnnamedRoots(), before + 1) << "one marker for the steal";
    for (int32_t f = 0; f < 7 * 30; ++f)
        Frame();
    EXPECT_EQ(UnnamedRoots(), before + 1) << "still there past the longest flight";
    EXPECT_EQ(TavroEngine::GameObject::Find(u"reduceEnergyTarget"), nullptr);
    const auto nodes = b.GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < nodes->Length(); ++i)
        if ((*nodes)[i]->gameObject()->name() == System::String(u"bi_001_009_body"))
            (*nodes)[i]->gameObject()->SetActive(false);
    b.createReduceEnergiesEffect(45);
    EXPECT_EQ(UnnamedRoots(), before + 1) << "an inactive body: no marker, no trails";

    b.m_reduceEnergyEffect01 = TavroEngine::GameObject::Create(u"absorption");
    const Obj<TavroEngine::GameObject> absorption = b.m_reduceEnergyEffect01;
    b.stopReduceEnergyAbsorptionEffect();
    Frame();
    EXPECT_EQ(b.m_reduceEnergyEffect01, nullptr);
    EXPECT_EQ(absorption, nullptr) << "destroyed";
    b.m_reduceEnergyEffect00 = TavroEngine::GameObject::Create(u"energyDown");
    const Obj<TavroEngine::GameObject> down = b.m_reduceEnergyEffect00;
    b.stopAllEffects();
    Frame();
    EXPECT_EQ(down, nullptr);
    b.set_ATK01_REDUCE_ENERGY(-5);
    EXPECT_EQ(b.getReduceEnegyValue(), 0);
    b.set_ATK01_REDUCE_ENERGY(30);
    EXPECT_EQ(b.getReduceEnegyValue(), 30);
    b.m_currentTargetBikeDirection = 1;
    EXPECT_FALSE(b.checkChangeCurrentTargetDirection(1.005f));
    EXPECT_TRUE(b.checkChangeCurrentTargetDirection(0.98f));
    mbChaseEnemy026::m_GlowtideOrg = glowtide;
}

// The sway's record is registered in its place among the provoking riders' fields (right after finishedProvoke), as
// run-time state that the prefab does not store.
TEST(mbChaseEnemy026Fields, TheSwayRecordIsALiveFieldAfterFinishedProvoke) {
    struct Row {
        const ScriptClass* klass;
        const char* next;
    };
    for (const Row& r : {Row{&ScriptClassOf<mbChaseEnemy026>(), "m_closedRace"},
                         Row{&ScriptClassOf<mbChaseEnemy068>(), "targetX"}}) {
        SCOPED_TRACE(r.klass->name);
        const auto at = [&](const char* name) {
            for (size_t i = 0; i < r.klass->fields.size(); ++i)
                if (r.klass->fields[i].name == name)
                    return int32_t(i);
            return -1;
        };
        ASSERT_GE(at("finishedProvoke"), 0);
        EXPECT_EQ(at("m_provokeCalcParam"), at("finishedProvoke") + 1);
        EXPECT_EQ(at(r.next), at("finishedProvoke") + 2);
        const ScriptField* f = r.klass->FindField("m_provokeCalcParam");
        ASSERT_NE(f, nullptr);
        EXPECT_NE(f->flags & kFieldNotSerialized, 0u);
    }
}

// 027 and 068 steer their depth at speed x depth scale / 2.2, the quotient itself: at speed 1 it differs in the last
// bit from the product with the rounded reciprocal of 2.2.
TEST_F(cChaseEnemy026Test, TheDividingRidersSteerTheirDepthByTheQuotient) {
    StartRace();
    const float scale = cMakeMap::GetCollision2DScaleY();
    const float quotient = 1.0f * scale / 2.2f;
    ASSERT_NE(quotient, 1.0f * scale * (1.0f / 2.2f));
    struct Row {
        int32_t id;
        eItemKind kind;
        std::vector<int32_t> target;
    };
    for (const Row& r : {Row{27, eItemKind::ENEMY_027_01, {30, 10, 100, 10, 0, 50, 30, 10, 200}},
                         Row{68, eItemKind::ENEMY_068_01, {-15, 10, 20, 20, 150, 450, 7, 30, 300, 20}}}) {
        SCOPED_TRACE(r.id);
        const Ref<cChaseEnemy> e = Enter(r.id, r.kind, 20, r.target);
        ASSERT_NE(e, nullptr);
        bool seen = false;
        for (int32_t f = 0; f < 90 && !seen; ++f) {
            Frame();
            seen = e->get_Move2D() != nullptr && e->get_Move2D()->GetSpeed() == quotient;
        }
        EXPECT_TRUE(seen) << "the depth steering at speed 1";
    }
}

} // namespace ChaseStageTests
