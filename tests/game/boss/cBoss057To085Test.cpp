// The pieces of bosses 057 to 085 that a trace does not pin down, as tables: 057's explosive arc and its one landing
// report, the ring's life by its speed and the stage's ring speed setting, the shell that is gone before it lands,
// the fireball leaving the road, the flame cone's margin and the rush's clipping; the entries that refuse under
// another boss.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss057Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss057.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cResources.h"
#include "tests/game/boss/BossTestFixture.h"

#include <cmath>
#include <vector>

namespace BossTests {

using TavroEngine::GameObject;
using AI = Tovrin1::Chase::cChaseEnemy::eAIState;

namespace {

// A template for class T at its path: a root with a "control" child and `parts` under the control.
template <class T> void RegisterTemplate057(std::initializer_list<const char16_t*> parts = {}) {
    const Obj<GameObject> org = GameObject::Create(u"template");
    const Obj<GameObject> control = GameObject::Create(u"control");
    control->transform()->set_parent(org->transform());
    for (const char16_t* part : parts)
        GameObject::Create(part)->transform()->set_parent(control->transform());
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    assets.emplace_back(T::EFFPATH + T::kFiles[0], org);
    Tovrin1::Sys::cResources::RegistLoadedAssets(std::string("test_template_") + T::kFiles[0], assets);
    T::unload();
}

} // namespace

class cBoss057To085Test : public BossTest {
protected:
    Obj<cBoss057Behaviour> Start057() {
        bossNumber = 57;
        RegisterTemplate057<Tovrin1::Chase::cChaseBullet0571>();
        RegisterTemplate057<Tovrin1::Chase::cChaseBullet0572>({u"anim"});
        RegisterTemplate057<Tovrin1::Chase::cChaseBullet0573>();
        StartBossStage();
        return mm->GetBossBehaviour().As<cBoss057Behaviour>();
    }
};

// 0571's arc from 1.2 under TOP_Y 3: d = -1.8, k = -0.4365, a = -9.4476; it peaks at 3 at u = 0.4365 and reaches the
// road at u = 1. A start on the road or at or above the apex has no arc and is refused.
TEST_F(cBoss057To085Test, TheExplosivesArcPeaksAtItsTopAndLandsAtOne) {
    using Tovrin1::Chase::cChaseBullet0571;
    float k = 0, a = 0;
    ASSERT_TRUE(cChaseBullet0571::Arc(1.2f, 3.0f, k, a));
    EXPECT_NEAR(k, -0.4365f, 1e-4f);
    EXPECT_NEAR(a, -9.4476f, 1e-3f);
    EXPECT_NEAR(3.0f + a * k * k, 1.2f, 1e-4f);
    EXPECT_NEAR(3.0f + a * (1 + k) * (1 + k), 0.0f, 1e-4f);
    struct Case {
        float y, top;
    } refused[] = {{0, 3}, {-0.5f, 3}, {3, 3}, {4, 3}};
    for (const Case& c : refused)
        EXPECT_FALSE(cChaseBullet0571::Arc(c.y, c.top, k, a)) << c.y << " under " << c.top;
}

// The landing report comes once, in the step that first reaches LIFE_SPAN1, even when that step also passes
// LIFE_SPAN2 (the report comes before the removal); an explosive aimed at its own x flies straight.
TEST_F(cBoss057To085Test, TheLandingIsReportedOnceEvenWhenTheStepAlsoEndsTheFlight) {
    using Tovrin1::Chase::cChaseBullet0571;
    const Obj<cBoss057Behaviour> beh = Start057();
    ASSERT_NE(beh, nullptr);
    const Ref<cChaseBullet0571> shell = MakeRef<cChaseBullet0571>(mm->gameObject());
    shell->LIFE_SPAN1 = 0.05f;
    shell->LIFE_SPAN2 = 0.06f;
    ASSERT_NE(shell->EntryDirect(mm->transform(), 0.5f, 1.2f, 60, 0.5f, 40), nullptr);
    EXPECT_EQ(shell->m_AddX, 0.0f);
    beh->m_BombFlag = false;
    shell->UpdateEnemy(0, 0); // the first update only starts the flight
    Step(0.1);                // one step past both times (the shell is not registered: updated by hand)
    shell->UpdateEnemy(0, 0);
    EXPECT_TRUE(beh->m_BombFlag);
    EXPECT_NEAR(beh->m_BombX, 0.5f, 1e-5f);
    EXPECT_EQ(shell->m_State, AI::AI_STATE_NONE) << "removed in the same step";
    beh->m_BombFlag = false;
    shell->UpdateEnemy(0, 0);
    EXPECT_FALSE(beh->m_BombFlag) << "reported once";
}

// The ring lives DEFAULT_LIFE / speed (5.0 s at speed 1); the stage's BOSSVAR_001 gives the ring speed setting (0 or
// less: 5, so a ring speed of 1; 40 is cut to 20, a ring speed of 4).
TEST_F(cBoss057To085Test, TheRingLivesFiveSecondsAtSpeedOneAndTheStageSetsItsSpeed) {
    struct Setting {
        float var1, setting;
    } settings[] = {{0, 5}, {-3, 5}, {40, 20}, {0.05f, 0.1f}, {7, 7}};
    for (const Setting& c : settings)
        EXPECT_NEAR(cBoss057Behaviour::RingSpeedSetting(c.var1), c.setting, 1e-6f) << c.var1;
    EXPECT_NEAR(0.2f * cBoss057Behaviour::RingSpeedSetting(40), 4.0f, 1e-6f);

    using Tovrin1::Chase::cChaseBullet0572;
    Start057();
    for (float speed : {1.0f, 4.0f}) {
        const Ref<cChaseBullet0572> ring = MakeRef<cChaseBullet0572>(mm->gameObject());
        ASSERT_NE(ring->EntryDirect(mm->transform(), 0, 0, 40, speed), nullptr);
        EXPECT_NEAR(ring->m_WaitCount, 5.0f / speed, 1e-6f);
    }
    const Ref<cChaseBullet0572> still = MakeRef<cChaseBullet0572>(mm->gameObject());
    EXPECT_EQ(still->EntryDirect(mm->transform(), 0, 0, 40, 0), nullptr) << "a ring of no speed never ends";
}

// A shell that is gone before it lands ends the ring's wait without a ring; a later landing (the next attack's)
// finds no stale wait to release a second ring and judgement.
TEST_F(cBoss057To085Test, TheRingsWaitEndsWithoutARingOnceItsShellIsGone) {
    const Obj<cBoss057Behaviour> beh = Start057();
    const Ref<Tovrin1::Chase::cChaseBullet0571> shell = MakeRef<Tovrin1::Chase::cChaseBullet0571>(mm->gameObject());
    ASSERT_NE(shell->EntryDirect(mm->transform(), 0, 1.2f, 60, 0, 40), nullptr);
    beh->m_BombFlag = false;
    const int32_t rings = beh->m_Rings;
    beh->StartCoroutine(beh->ActionTypeAtkA2(shell));
    Step(1.0 / 30);
    shell->RemoveBullet(); // gone without landing
    for (int i = 0; i < 5; ++i)
        Step(1.0 / 30);
    beh->m_BombFlag = true;
    for (int i = 0; i < 5; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(beh->m_Rings, rings);
    beh->m_BombFlag = false;
    beh->StartCoroutine(beh->ActionTypeAtkA2(nullptr)); // no shell at all: no wait for ever either
    Step(1.0 / 30);
    EXPECT_EQ(beh->m_Rings, rings);
}

// A fireball carried past +-2.7 ends in that update with life left and leaves the count; under another boss none
// of the three enters.
TEST_F(cBoss057To085Test, AFireballLeavingTheRoadEndsAndLeavesTheCount) {
    using Tovrin1::Chase::cChaseBullet0573;
    const Obj<cBoss057Behaviour> beh = Start057();
    beh->m_BulletNum = 0;
    const Ref<cChaseBullet0573> ball = MakeRef<cChaseBullet0573>(mm->gameObject());
    ASSERT_NE(ball->EntryDirect(mm->transform(), 2.6f, 1, 40, 6.0f, 0), nullptr);
    EXPECT_EQ(beh->m_BulletNum, 1);
    Step(1.0 / 30); // not registered: updated by hand below
    ball->UpdateEnemy(0, 0);
    EXPECT_EQ(ball->m_State, AI::AI_STATE_NONE);
    EXPECT_GT(ball->m_WaitCount, -1.0f);
    EXPECT_EQ(beh->m_BulletNum, 0);
    ball->BulletDropped(); // the stage dropping the gone entry gives nothing back twice
    EXPECT_EQ(beh->m_BulletNum, 0);
}

TEST_F(cBoss057To085Test, Boss057sProjectilesRefuseUnderAnotherBoss) {
    using namespace Tovrin1::Chase;
    bossNumber = 1;
    RegisterTemplate057<cChaseBullet0571>();
    RegisterTemplate057<cChaseBullet0572>({u"anim"});
    RegisterTemplate057<cChaseBullet0573>();
    StartBossStage();
    const size_t before = mm->GetBullets().size();
    EXPECT_EQ(MakeRef<cChaseBullet0571>(mm->gameObject())->EntryDirect(mm->transform(), 0, 1.2f, 60, 0, 40), nullptr);
    EXPECT_EQ(MakeRef<cChaseBullet0572>(mm->gameObject())->EntryDirect(mm->transform(), 0, 0, 40, 1), nullptr);
    EXPECT_EQ(MakeRef<cChaseBullet0573>(mm->gameObject())->EntryDirect(mm->transform(), 0, 1, 40, 0, -30), nullptr);
    EXPECT_EQ(mm->GetBullets().size(), before);
}

// Attack B's cone along the control object's -x: a player beside (local x in (-0.01, 0]), on the +x side or past
// the cone's length is not measured; inside the margin is negative.
TEST_F(cBoss057To085Test, TheFlameConesMargin) {
    const float tanSita = std::tan(35.0f * 0.017453292f);
    struct Case {
        float px, pz;
        bool measured;
        float margin;
    } cases[] = {
        {-10, 0, true, -tanSita},
        {-10, 10, true, 1.0f - tanSita},
        {-0.005f, 0, false, 0},
        {0, 1, false, 0},
        {3, 0, false, 0},
        {-20, 0, false, 0}, // exactly the length
        {-19.9f, 0, true, -tanSita},
    };
    for (const Case& c : cases) {
        float m = 0;
        EXPECT_EQ(cBoss057Behaviour::ConeMargin(c.px, c.pz, 20, tanSita, m), c.measured) << c.px << "," << c.pz;
        if (c.measured)
            EXPECT_NEAR(m, c.margin, 1e-5f) << c.px << "," << c.pz;
    }
}

// Attack D's rush: straight at the player it keeps ATK_D_WAIT2 over the full length; cut at a side edge after a
// tenth of its length it takes ATK_D_MIN_TIME (0.5, not 0.35); a rush along z is never cut at the sides, one across
// never at the near edge.
TEST_F(cBoss057To085Test, TheRushIsClippedAtTheRoadsEdges) {
    const Obj<cBoss057Behaviour> beh = GameObject::Create(u"b")->AddComponent<cBoss057Behaviour>();
    const float sx = cMakeMap::GetLaneSize();
    const float wallX = 2.6f * sx;
    // Toward the player far below: cut at the near edge (z = 6), not at the sides.
    auto r = beh->AimRush(0, 30, 0, -100);
    EXPECT_TRUE(r.zClipped);
    EXPECT_FALSE(r.sideClipped);
    EXPECT_NEAR(r.tz, 6.0f, 1e-4f);
    EXPECT_NEAR(r.time, 3.5f * 24.0f / 40.0f, 1e-4f);
    // Straight ahead with room: the full length and time.
    r = beh->AimRush(0, 60, 0, 0);
    EXPECT_FALSE(r.zClipped || r.sideClipped);
    EXPECT_NEAR(r.tz, 20.0f, 1e-4f);
    EXPECT_NEAR(r.time, 3.5f, 1e-5f);
    // Across toward the right side from 4 short of it: a tenth of the length, the shortest time.
    r = beh->AimRush(wallX - 4.0f, 30, 100, 30);
    EXPECT_TRUE(r.sideClipped);
    EXPECT_NEAR(r.tx, wallX, 1e-4f);
    EXPECT_NEAR(r.time, 0.5f, 1e-6f);
}

} // namespace BossTests
