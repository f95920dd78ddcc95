// The shared boss forms as tables: the event clock of the attacks' checks, the aim-on's rates, the turn's short way
// round, and boss 007's fire wave thrown sideways.

#include <gtest/gtest.h>

#include "engine/core/math/Rand.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossForms.h"
#include "game/boss/types/cBoss003Behaviour.h"
#include "game/boss/types/cBoss004Behaviour.h"
#include "game/boss/types/cBoss005Behaviour.h"
#include "game/boss/types/cBoss006Behaviour.h"
#include "game/boss/types/cBoss007Behaviour.h"
#include "game/boss/types/cBoss008Behaviour.h"
#include "game/boss/types/cBoss009Behaviour.h"
#include "game/boss/types/cChaseBoss003.h"
#include "game/boss/types/cChaseBoss005.h"
#include "game/chase/bullet/cChaseBulletBoss003.h"
#include "game/chase/bullet/cChaseBulletBoss004.h"
#include "game/chase/bullet/cChaseBulletBoss005.h"
#include "game/chase/bullet/cChaseBulletBoss007.h"
#include "game/chase/bullet/cChaseBulletBoss009.h"
#include "game/chase/bullet/cChaseBulletHit.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "tests/game/boss/BossTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QuietLogCapture.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace BossTests {

using TavroEngine::GameObject;
using Forms = cBossFormsOf<cBoss007Behaviour>;

class cBossFormsTest : public BossTest {
protected:
    // Boss 003 on its stage (made on the first call) with a 100-point gauge and the split of near attack A begun;
    // false when it did not begin.
    bool SplitBoss003(Obj<cBoss003Behaviour>& beh);
};

TEST_F(cBossFormsTest, AnEventFiresOnceInTheFrameItsTimeFallsInAndNeverAtZero) {
    struct Case {
        float curTime, deltaTime, at;
        bool fires;
    } cases[] = {
        {0.0f, 1.0f / 30, 0.0f, false},  // an event at 0 never fires
        {0.0f, 1.0f / 30, -1.0f, false}, // nor one below 0
        {0.5f, 0.5f, 1.0f, true},        // a frame ending exactly at the time fires
        {1.0f, 0.5f, 1.0f, false},       // ... and the next frame does not fire it again
        {0.9f, 0.05f, 1.0f, false},      // the time not reached yet
        {2.0f, 0.5f, 1.0f, false},       // a clock already past the time never fires it
    };
    for (const Case& c : cases)
        EXPECT_EQ(Forms::Passes(c.curTime, c.deltaTime, c.at), c.fires)
            << c.curTime << " +" << c.deltaTime << " @" << c.at;
}

TEST_F(cBossFormsTest, TheTurnTakesTheShortWayRoundAndKeepsItsYawWithinHalfATurn) {
    struct Case {
        float current, target, t, expect;
    } cases[] = {
        {170, -170, 0.0f, 170},   // no weight, no turn
        {170, -170, 0.5f, 180},   // -170 is taken as 190: halfway is 180, still within range
        {170, -170, 0.75f, -175}, // 185 is stored as -175: across the back, never through 0
        {170, -170, 1.0f, -170},  {-170, 170, 0.75f, 175}, {10, 40, 0.5f, 25},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Forms::TurnToward(c.current, c.target, c.t), c.expect, 1e-3f)
            << c.current << " -> " << c.target << " by " << c.t;
}

TEST_F(cBossFormsTest, AimOnRaisesTheRateOverItsTimeAndAWaitOfZeroLeavesItAlone) {
    const Obj<cBoss007Behaviour> beh = GameObject::Create(u"boss")->AddComponent<cBoss007Behaviour>();
    Step(0.25);
    beh->m_AimRate = 0;
    beh->StartCoroutine(beh->ActionAimOn(1.0f));
    std::vector<float> rates{beh->m_AimRate};
    for (int i = 0; i < 4; ++i) {
        Step(0.25);
        rates.push_back(beh->m_AimRate);
    }
    const std::vector<float> expect = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
    ASSERT_EQ(rates.size(), expect.size());
    for (size_t i = 0; i < expect.size(); ++i)
        EXPECT_NEAR(rates[i], expect[i], 1e-5f) << i;

    beh->m_AimRate = 0.3f;
    beh->StartCoroutine(beh->ActionAimOn(0.0f));
    Step(0.25);
    EXPECT_EQ(beh->m_AimRate, 0.3f) << "a wait of 0 finishes at once";
}

TEST_F(cBossFormsTest, TheFireWaveThrownAtNinetyDegreesRunsSidewaysAndEndsAtTheLaneLimit) {
    using Tovrin1::Chase::cChaseBullet0073;
    const Obj<GameObject> org = GameObject::Create(u"wave");
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    assets.emplace_back(cChaseBullet0073::EFFPATH + cChaseBullet0073::kFiles[0], org);
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_wave", assets);
    cChaseBullet0073::unload();
    const Obj<GameObject> stage = GameObject::Create(u"stage");
    const Ref<cChaseBullet0073> wave = MakeRef<cChaseBullet0073>(stage);
    ASSERT_NE(wave->EntryDirect(stage->transform(), 0, 0.2f, 30, 90), nullptr);
    Step(0.1);
    wave->UpdateEnemy(0, 20);
    EXPECT_NEAR(wave->m_AddX, -6.0f, 1e-4f);
    EXPECT_NEAR(wave->m_AddZ, 0.0f, 1e-4f);
    wave->UpdateEnemy(0, 20);
    EXPECT_EQ(wave->m_Y, cChaseBullet0073::BULLET_Y) << "entered below the wave's height, it is lifted to it";
    int updates = 0;
    while (wave->GetObject() != nullptr && updates < 100) {
        wave->UpdateEnemy(0, 20);
        ++updates;
    }
    EXPECT_EQ(wave->GetObject(), nullptr) << "the wave ends beyond lane -5.7";
    EXPECT_LT(wave->m_X, -cChaseBullet0073::WAVE_LIMIT);
    EXPECT_NEAR(wave->m_Z, 30.0f, 1e-3f);
    cChaseBullet0073::unload();
}

// Boss 008's pillar spell: each ball lands at least two lanes from the one before; the first anywhere on the road.
TEST_F(cBossFormsTest, ThePillarLanesKeepTwoLanesFromTheLastOne) {
    const std::pair<int32_t, std::set<int32_t>> cases[] = {{0, {-2, 2}},    {1, {-2, -1}}, {2, {-2, -1, 0}},
                                                           {-2, {0, 1, 2}}, {-1, {1, 2}},  {-10, {-2, -1, 0, 1, 2}}};
    GetScriptingRand().SetSeed(77);
    for (const auto& [last, allowed] : cases) {
        std::set<int32_t> drawn;
        for (int i = 0; i < 200; ++i)
            drawn.insert(cBoss008Behaviour::PillarLane(last));
        EXPECT_EQ(drawn, allowed) << "after lane " << last;
    }
}

// The stage's BOSSVAR rows retune the spells when their first value is at least 1 (its whole part taken); a default
// (0) or a value below 1 leaves the tuning as it is.
TEST_F(cBossFormsTest, BossVariablesRetuneTheSpellsOnlyFromOneUp) {
    using K = eStageParamKind;
    InstallBossVariables(7);
    struct Pillar {
        float var1, var2;
        int32_t num;
        float interval;
    } pillars[] = {{0, 9, 1, 0.5f}, {0.9f, 9, 1, 0.5f}, {-2, 9, 1, 0.5f}, {3.7f, 0.25f, 3, 0.25f}, {1, 2, 1, 2}};
    for (const Pillar& c : pillars) {
        const Obj<cBoss008Behaviour> beh = GameObject::Create(u"boss")->AddComponent<cBoss008Behaviour>();
        cMakeMap::SetStageParam(K::BOSSVAR_001, c.var1);
        cMakeMap::SetStageParam(K::BOSSVAR_002, c.var2);
        beh->ApplyPillarVars();
        EXPECT_EQ(beh->ATK_B_PILLAR_NUM, c.num) << c.var1;
        EXPECT_EQ(beh->ATK_B_PILLAR_INT, c.interval) << c.var1;
    }
    const Obj<cBoss008Behaviour> beh = GameObject::Create(u"boss")->AddComponent<cBoss008Behaviour>();
    const float ice[] = {0.9f, 0.3f, 4.9f, 1.5f, 0.8f};
    for (int32_t i = 0; i < 5; ++i)
        cMakeMap::SetStageParam(K(int32_t(K::BOSSVAR_003) + i), ice[i]);
    beh->ApplyIceVars();
    EXPECT_EQ(beh->ATK_NA_ICE_TIME, 1) << "0.9 rows is below one: nothing changes";
    EXPECT_EQ(beh->ATK_NA_ICE_NUM, 1);
    cMakeMap::SetStageParam(K::BOSSVAR_003, 2.5f);
    beh->ApplyIceVars();
    EXPECT_EQ(beh->ATK_NA_ICE_TIME, 2);
    EXPECT_EQ(beh->ATK_NA_ICE_INT, 0.3f);
    EXPECT_EQ(beh->ATK_NA_ICE_NUM, 4);
    EXPECT_EQ(beh->ATK_NA_ICE_GAP, 1.5f);
    EXPECT_EQ(beh->ATK_NA_ICE_FALL, 0.8f);
    cMakeMap::m_StageParam = nullptr;
}

namespace {

// A template with the "control" child the explosive needs, under the class's asset path.
template <class T> void RegisterTemplate() {
    const Obj<GameObject> org = GameObject::Create(u"template");
    GameObject::Create(u"control")->transform()->set_parent(org->transform());
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    assets.emplace_back(T::EFFPATH + T::kFiles[0], org);
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_template", assets);
    T::unload();
}

} // namespace

// Boss 009's near attack B: four explosives thrown 0.3 s apart, each flying its lap shorter, land together (within
// the jitter of 0.002 either way) after the same distance along the course.
TEST_F(cBossFormsTest, FourExplosivesThrownApartLandTogether) {
    using Tovrin1::Chase::cChaseBullet0093;
    RegisterTemplate<cChaseBullet0093>();
    const Obj<GameObject> stage = GameObject::Create(u"stage");
    GetScriptingRand().SetSeed(5);
    std::vector<float> landings, distances;
    for (int32_t i = 0; i < 4; ++i) {
        const Ref<cChaseBullet0093> bomb = MakeRef<cChaseBullet0093>(stage);
        bomb->LIFE_SPAN1 = 1.5f;
        const float lap = 0.3f * float(i);
        ASSERT_NE(bomb->EntryDirect(stage->transform(), 0, 2.0f, 100, 180, lap), nullptr);
        landings.push_back(lap + bomb->m_LifeSpan);
        distances.push_back(bomb->m_BulletScale * bomb->m_LifeSpan);
    }
    const auto [lo, hi] = std::minmax_element(landings.begin(), landings.end());
    EXPECT_LE(*hi - *lo, 0.004f + 1e-6f);
    for (const float d : distances)
        EXPECT_NEAR(d, 1.5f * cChaseBullet0093::BULLET_SCALE, 1e-3f) << "every throw covers the same distance";
    cChaseBullet0093::unload();
}

// Boss 009 without its sound body starts silent at its bigger hit size, saying nothing about it.
TEST_F(cBossFormsTest, Boss009WithoutItsSoundBodyStartsSilentlyAtHitSizeTwo) {
    bossNumber = 9;
    RegisterFlyerPrefab({});
    LogCapture log;
    StartBossStage();
    const Obj<cBoss009Behaviour> beh = mm->GetBossBehaviour().As<cBoss009Behaviour>();
    ASSERT_NE(beh, nullptr);
    ASSERT_EQ(beh->m_SeObjOrg, nullptr);
    EXPECT_EQ(beh->get_IllSize(), 2);
    EXPECT_EQ(log.Text().find("cBoss009Behaviour"), std::string::npos) << log.Text().substr(0, 300);
}

// A guide of no mark shows no guide, but the race view still starts the attack's caption in a boss mission.
TEST_F(cBossFormsTest, AGuideOfNoMarkStillStartsTheAttacksCaption) {
    bossNumber = 9;
    RegisterFlyerPrefab({});
    StartBossStage();
    const Obj<cBoss009Behaviour> beh = mm->GetBossBehaviour().As<cBoss009Behaviour>();
    ASSERT_NE(beh, nullptr);
    ASSERT_NE(mm->get_raceView(), nullptr);
    auto& goal = Tovrin1::GM::cBattleParam::instance()->missionGoal;
    const auto before = goal;
    goal = Tovrin1::GM::eMissionGoal::BOSS;
    beh->m_Action = cBossBehaviour::eAction::ACTION_ATTACK_A;
    beh->m_Caption = nullptr;
    int32_t shown = 0;
    cBossForms::ShowGuide(*beh, Tovrin1::Chase::eActionGuide::NONE, shown);
    beh->m_Action = cBossBehaviour::eAction::ACTION_ATTACK_A;
    Step(1.0 / 30);
    goal = before;
    EXPECT_NE(beh->m_Caption, nullptr);
    EXPECT_EQ(shown, 0) << "no guide was shown";
}

// The count boss 009's dodge judgement waits on: an impact the stage drops early (a restart, the stage's end) gives
// its place back once, and never twice.
TEST_F(cBossFormsTest, AnImpactDroppedEarlyGivesItsCountBackOnce) {
    using Tovrin1::Chase::cChaseBullet0091;
    bossNumber = 9;
    RegisterFlyerPrefab({});
    RegisterTemplate<cChaseBullet0091>();
    StartBossStage();
    const Obj<cBoss009Behaviour> beh = mm->GetBossBehaviour().As<cBoss009Behaviour>();
    ASSERT_NE(beh, nullptr);
    beh->m_BulletNum = 0;
    const Ref<cChaseBullet0091> shot = MakeRef<cChaseBullet0091>(mm->gameObject());
    ASSERT_NE(shot->EntryDirect(mm->transform(), 0, 1, 40), nullptr);
    EXPECT_EQ(beh->m_BulletNum, 1);
    mm->AddBullets(shot);
    TavroEngine::Object::Destroy(shot->GetObject());
    for (int i = 0; i < 3; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(beh->m_BulletNum, 0);
    shot->BulletDropped();
    EXPECT_EQ(beh->m_BulletNum, 0) << "a second drop gives nothing back";
    cChaseBullet0091::unload();
}

// A thunder ring thrown at 90 degrees runs across the road at 5 lanes a second; past lane -3 it is hidden but moves
// on, and it goes when its 5.1 s are over.
TEST_F(cBossFormsTest, AThunderRingOffTheRoadIsHiddenAndEndsWithItsTime) {
    using Tovrin1::Chase::cChaseBullet0092;
    RegisterTemplate<cChaseBullet0092>();
    const Obj<GameObject> stage = GameObject::Create(u"stage");
    const Ref<cChaseBullet0092> ring = MakeRef<cChaseBullet0092>(stage);
    ASSERT_NE(ring->EntryDirect(stage->transform(), 0, 3.0f, 100, 90), nullptr);
    Step(0.1);
    ring->UpdateEnemy(0, 20); // the set-up: nothing moves
    EXPECT_EQ(ring->m_X, 0.0f);
    int32_t updates = 0, hiddenAt = -1;
    while (ring->GetObject() != nullptr && updates < 100) {
        ring->UpdateEnemy(0, 20);
        ++updates;
        if (hiddenAt < 0 && ring->GetObject() != nullptr && !ring->GetObject()->activeSelf())
            hiddenAt = updates;
    }
    EXPECT_EQ(hiddenAt, 7) << "hidden on the update it passes lane -3 (-3.5)";
    // Its 5.1 s counted down by the frame time in single precision: the 51st or the 52nd frame of 0.1 s ends it.
    EXPECT_GE(updates, 51) << "removed once its 5.1 s are over, not when it left the road";
    EXPECT_LE(updates, 52);
    EXPECT_NEAR(ring->m_Y, cChaseBullet0092::LAND_Y, 1e-5f) << "sunk to its rolling height";
    cChaseBullet0092::unload();
}

// Boss 008's ice fall: a row of five ices 1.0 apart is centred on the player's lane, and only the middle one (index
// 2) is the row's centre that sounds.
TEST_F(cBossFormsTest, ARowOfFiveIcesCoversTheLanesAroundThePlayer) {
    using Tovrin1::Chase::cChaseBullet0085;
    bossNumber = 8;
    RegisterFlyerPrefab({});
    RegisterTemplate<cChaseBullet0085>();
    StartBossStage();
    const Obj<cBoss008Behaviour> beh = mm->GetBossBehaviour().As<cBoss008Behaviour>();
    ASSERT_NE(beh, nullptr);
    beh->ATK_NA_ICE_NUM = 5;
    beh->ATK_NA_ICE_GAP = 1.0f;
    beh->ATK_NA_ICE_TIME = 1;
    const size_t before = mm->GetBullets().size();
    beh->StartCoroutine(beh->ActionTypeAtkNA1());
    std::vector<std::pair<float, bool>> row;
    for (size_t i = before; i < mm->GetBullets().size(); ++i)
        if (const auto* ice = dynamic_cast<cChaseBullet0085*>(mm->GetBullets()[i].Get()))
            row.emplace_back(ice->m_X - mm->GetPlayerX(), ice->IS_CENTER);
    ASSERT_EQ(row.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(row[i].first, float(i) - 2.0f, 1e-4f) << i;
        EXPECT_EQ(row[i].second, i == 2) << i;
    }
    cChaseBullet0085::unload();
}

// ---- boss 003 ----

// Far attack A's blade speed and far attack B's bomb values from the stage: a value of 0 or less keeps the defaults
// (the bombs' interval then 0.3 whatever the second value), others are clamped. With a stage speed of 20 the blade
// flies 5 / 10 = 0.5 s and the dodge is judged at 0.5 + 0.5 x 0.75 = 0.875 s.
TEST_F(cBossFormsTest, Boss003TakesItsBladeAndBombValuesFromTheStageOnlyAboveZero) {
    struct Blade {
        float stage, speed;
    } blades[] = {{20, 10}, {0, 3}, {-1, 3}, {0.05f, 0.1f}, {5, 5}};
    for (const Blade& c : blades)
        EXPECT_EQ(cBoss003Behaviour::BladeSpeed(c.stage, 3.0f), c.speed) << c.stage;
    EXPECT_FLOAT_EQ(Tovrin1::Chase::cChaseBullet0031::ORBIT_WAIT / cBoss003Behaviour::BladeSpeed(20, 3), 0.5f);
    struct Bombs {
        float a, b, scale, interval;
    } bombs[] = {
        {0, 5, 1.0f, 0.3f}, {-2, 0.7f, 1.0f, 0.3f}, {2, 0.001f, 2, 0.01f}, {20, 20, 10, 10}, {0.5f, 0.4f, 0.5f, 0.4f}};
    for (const Bombs& c : bombs) {
        float scale = 0, interval = 0;
        cBoss003Behaviour::BombValues(c.a, c.b, scale, interval);
        EXPECT_EQ(scale, c.scale) << c.a;
        EXPECT_EQ(interval, c.interval) << c.a;
    }
}

// A copy's lane skips the main body's: the four copies take the four other lanes of -2 to 2.
TEST_F(cBossFormsTest, Boss003CopiesTakeTheFourLanesBesideTheMainBody) {
    for (int32_t main = -2; main <= 2; ++main) {
        std::set<int32_t> lanes = {main};
        for (int32_t slot = 1; slot <= 4; ++slot)
            lanes.insert(cBoss003Behaviour::CopyLane(slot, main));
        EXPECT_EQ(lanes, (std::set<int32_t>{-2, -1, 0, 1, 2})) << main;
    }
    EXPECT_EQ(cBoss003Behaviour::CopyLane(1, -2), -1);
}

// Near attack B's roll in the scaled plane: straight at a player ahead it never crashes into a side wall; aimed far
// to the side it ends at the wall after a shorter, accelerating roll, never shorter than ATK_NB_MIN_TIME; a roll
// that would pass the rear limit stops there.
TEST_F(cBossFormsTest, Boss003RollStopsAtTheSideWallsAndTheRearLimit) {
    using TavroEngine::Vector3;
    const Obj<cBoss003Behaviour> beh = GameObject::Create(u"boss")->AddComponent<cBoss003Behaviour>();
    const float sx = 1.0f, wallX = beh->ATK_NB_LIMIT_X * sx;
    const auto ahead = beh->AimRoll(Vector3(0, 0, 10), Vector3(0, 0, 5), sx);
    EXPECT_FALSE(ahead.crash);
    EXPECT_TRUE(ahead.clipped) << "12 units back from 10 would pass the rear limit at 6";
    EXPECT_FLOAT_EQ(ahead.end.z, beh->ATK_NB_LIMIT_Z2 * 0.3f);
    EXPECT_FLOAT_EQ(ahead.time, std::max(beh->ATK_NB_MIN_TIME, beh->ATK_NB_WAIT2 * 4.0f / 12.0f));
    const auto across = beh->AimRoll(Vector3(0, 0, 20), Vector3(5, 0, 20), sx);
    EXPECT_TRUE(across.crash);
    EXPECT_FALSE(across.clipped) << "straight across never clips at the rear";
    EXPECT_FLOAT_EQ(across.end.x, wallX);
    EXPECT_FLOAT_EQ(across.time, beh->ATK_NB_MIN_TIME) << "2.3 of 12 units: the shortest roll";
    const auto open = beh->AimRoll(Vector3(0, 0, 20), Vector3(0.5f, 0, 40), sx);
    EXPECT_FALSE(open.crash || open.clipped);
    EXPECT_FLOAT_EQ(open.time, beh->ATK_NB_WAIT2);
    const auto still = beh->AimRoll(Vector3(1, 0, 20), Vector3(1, 0, 20), sx);
    EXPECT_FALSE(still.crash || still.clipped) << "a player on the boss gives no direction";
    EXPECT_EQ(still.end.x, 1.0f);
}

namespace {

std::vector<std::string> Boss003Templates() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss002_Type001/Eff_Boss002_Type001_";
    std::vector<std::string> files;
    for (const char* f : {"Rush_ConfuMark_00", "Rush_01", "Smoke_00", "Gun_00", "Mine_00", "Explosives_Burst_00",
                          "WarningArea_00", "Rush_00"})
        files.push_back(path + f + ".prefab");
    return files;
}

} // namespace

bool cBossFormsTest::SplitBoss003(Obj<cBoss003Behaviour>& beh) {
    if (beh == nullptr) {
        bossNumber = 3;
        RegisterEffects(Boss003Templates());
        GetScriptingRand().SetSeed(7);
        StartBossStage();
        beh = mm->GetBossBehaviour().As<cBoss003Behaviour>();
        if (beh == nullptr)
            return false;
    }
    auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    enemy.hp = enemy.hpMax = 100;
    beh->StartAction(cBossBehaviour::eAction::ACTION_NEAR_ATTACK_A);
    for (int32_t f = 0; f < 300 && !beh->m_AcceptPiyo; ++f)
        Step(1.0 / 30);
    return beh->m_AcceptPiyo;
}

// The blade entered on the player's own place flies a small loop with the direction (0, 0, -1) and a distance of 1,
// and its loop's ends are its start; a blade, a burst or a copy under another boss enters nothing.
TEST_F(cBossFormsTest, Boss003BladeOnThePlayerLoopsInPlaceAndItsEntriesCheckTheirBossFirst) {
    using namespace Tovrin1::Chase;
    bossNumber = 3;
    RegisterEffects(Boss003Templates());
    StartBossStage();
    const Obj<cBoss003Behaviour> beh = mm->GetBossBehaviour().As<cBoss003Behaviour>();
    ASSERT_NE(beh, nullptr);
    const Ref<cChaseBullet0031> blade = MakeRef<cChaseBullet0031>(mm->gameObject());
    ASSERT_NE(blade->EntryDirect(mm->transform(), mm->GetPlayerX(), 1.0f, mm->GetPlayerZ()), nullptr);
    EXPECT_EQ(blade->m_Distance, 1.0f);
    EXPECT_FLOAT_EQ(blade->m_WaitMax, 5.0f / 3.0f);
    const TavroEngine::Vector3 first = blade->GetPos(0), last = blade->GetPos(1.0f);
    EXPECT_EQ(blade->GetPos(2.0f), last);
    EXPECT_EQ(blade->GetPos(-1.0f), first);
    EXPECT_LT((first - last).magnitude(), 1e-4f) << "the loop comes back to its start";
    bool wide = false;
    for (float r = 0; r <= 1; r += 0.05f)
        wide = wide || std::fabs(blade->GetPos(r).x - first.x) > 0.01f;
    EXPECT_TRUE(wide) << "the loop swings to the side";
    // Another boss's stage: the blade and the burst refuse before making anything, as does a copy of 003.
    mm->m_BossBehaviour = GameObject::Create(u"other")->AddComponent<cBoss008Behaviour>();
    const int32_t before = GameObject::FindObjectsOfType<GameObject>()->Length();
    EXPECT_EQ(MakeRef<cChaseBullet0031>(mm->gameObject())->EntryDirect(mm->transform(), 0, 1, 40), nullptr);
    EXPECT_EQ(MakeRef<cChaseBullet0033>(mm->gameObject())->EntryDirect(mm->transform(), 0, 0, 40, 1), nullptr);
    const Ref<cChaseEnemy> copy = cChaseEnemy::CreateBoss(eItemKind::BOSS003, mm->gameObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->EntryEnemy(mm->transform(), eItemKind::BOSS003, 2, false, 0, 0, 1), nullptr);
    EXPECT_EQ(GameObject::FindObjectsOfType<GameObject>()->Length(), before) << "nothing made";
    mm->m_BossBehaviour = beh;
}

// The blade's assisted-dodge rule comes before the hit step: sliding under semi-automatic input while hit ends the
// blade's measuring for good (the large value, then 0 from the hit).
TEST_F(cBossFormsTest, Boss003BladeTakesTheAssistedDodgeBeforeTheHitStep) {
    using namespace Tovrin1::Chase;
    bossNumber = 3;
    RegisterEffects(Boss003Templates());
    StartBossStage();
    const Obj<cBoss003Behaviour> beh = mm->GetBossBehaviour().As<cBoss003Behaviour>();
    ASSERT_NE(beh, nullptr);
    const Ref<cChaseBullet0031> blade = MakeRef<cChaseBullet0031>(mm->gameObject());
    ASSERT_NE(blade->EntryDirect(mm->transform(), 0, 1.0f, 40), nullptr);
    const Obj<cPlayer01Behaviour> rider = mm->get_ChasePlayer()->GetPlayerBehavior();
    ASSERT_NE(rider, nullptr);
    beh->m_DistanceMin = 100.0f;
    rider->m_SlideKind = 0;
    mm->set_InputSemiAuto(true);
    mm->set_DamageCameraCountW(0.5f);
    blade->UpdateEnemy(0, 20); // appear
    blade->UpdateEnemy(0, 20);
    rider->m_SlideKind = -1;
    mm->set_InputSemiAuto(false);
    mm->set_DamageCameraCountW(0);
    EXPECT_TRUE(blade->m_SemiAuto);
    EXPECT_EQ(beh->m_DistanceMin, 0.0f);
    blade->RemoveBullet();
}

// A burst whose count lands exactly on 0 ends in that update instead of standing for good; the blades load and
// release the hit flash their hits show together with their own template.
TEST_F(cBossFormsTest, Boss003BurstEndsOnAZeroCountAndTheBladesCarryTheHitFlash) {
    using namespace Tovrin1::Chase;
    bossNumber = 3;
    RegisterEffects(Boss003Templates());
    StartBossStage();
    const Ref<cChaseBullet0033> burst = MakeRef<cChaseBullet0033>(mm->gameObject());
    ASSERT_NE(burst->EntryDirect(mm->transform(), 0, 0, 40, 1), nullptr);
    ASSERT_GT(cChaseBullet::DeltaTime(), 0.0f);
    burst->m_WaitCount = cChaseBullet::DeltaTime();
    burst->UpdateEnemy(0, 20);
    EXPECT_EQ(burst->GetObject(), nullptr);
    EXPECT_EQ(burst->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
    for (const auto& [preload, unload] : {std::pair{&cChaseBullet0031::preload, &cChaseBullet0031::unload},
                                          std::pair{&cChaseBullet0041::preload, &cChaseBullet0041::unload}}) {
        cChaseBulletH001::unload();
        preload();
        EXPECT_TRUE(cChaseBulletH001::m_Loaded);
        unload();
        EXPECT_FALSE(cChaseBulletH001::m_Loaded);
    }
}

// The times of bosses 003 and 004's standing effects are their rows' constants under the rows' names; the rush
// wave ends by the standard removal once its count is below 0.
TEST_F(cBossFormsTest, Boss003And004StandingEffectsCarryTheirTimesAndTheWaveEndsByTheStandardRemoval) {
    using namespace Tovrin1::Chase;
    bossNumber = 3;
    RegisterEffects(Boss003Templates());
    StartBossStage();
    EXPECT_FLOAT_EQ(MakeRef<cChaseBullet0033>(mm->gameObject())->BULLET_WAIT, 3.5f);
    EXPECT_FLOAT_EQ(MakeRef<cChaseBullet0043>(mm->gameObject())->BULLET_WAIT, 3.5f);
    EXPECT_FLOAT_EQ(MakeRef<cChaseBullet0045>(mm->gameObject())->LIFE_SPAN, 10.0f);
    const Ref<cChaseBullet0035> wave = MakeRef<cChaseBullet0035>(mm->gameObject());
    EXPECT_FLOAT_EQ(wave->BULLET_WAIT, 3.5f);
    ASSERT_NE(wave->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
    EXPECT_FLOAT_EQ(wave->m_WaitCount, 3.5f);
    wave->m_WaitCount = cChaseBullet::DeltaTime() * 0.5f;
    wave->UpdateEnemy(0, 20);
    EXPECT_EQ(wave->GetObject(), nullptr);
    EXPECT_EQ(wave->GetControlObject(), nullptr);
    EXPECT_EQ(wave->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
    EXPECT_FLOAT_EQ(wave->m_WaitCount, 0.0f);
}

// A hit on the main body during the split stuns it (spin, knock-back, stun, then the end of the action) and sends
// every copy into its death, which removes it and its slot; a copy hit on its own dies at once.
TEST_F(cBossFormsTest, Boss003HitDuringTheSplitStunsTheMainBodyAndEndsTheCopies) {
    using A = cBossBehaviour::eAction;
    Obj<cBoss003Behaviour> beh;
    ASSERT_TRUE(SplitBoss003(beh)) << "the split phase began";
    auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    int32_t f = 0;
    Step(1.0 / 30);
    std::vector<Obj<cBoss003Behaviour>> copies;
    std::set<int32_t> lanes = {beh->m_BodyX};
    for (size_t i = 1; i <= 4; ++i) {
        const Ref<Tovrin1::Chase::cChaseEnemy>& e = mm->get_ChaseBosses()[i];
        ASSERT_NE(e, nullptr) << i;
        copies.push_back(e->GetObject()->GetComponentInChildren<cBoss003Behaviour>());
        ASSERT_NE(copies.back(), nullptr);
        EXPECT_EQ(copies.back()->m_Slot, int32_t(i));
        lanes.insert(copies.back()->m_BodyX);
    }
    EXPECT_EQ(lanes.size(), 5u) << "five bodies in five lanes";
    // A copy hit on its own dies at once and still costs the boss hit points.
    copies[0]->ExecDamage(5, 0);
    EXPECT_EQ(copies[0]->m_Action, A::ACTION_DEAD);
    EXPECT_EQ(enemy.hp, 95);
    beh->ExecDamage(5, 0);
    EXPECT_FALSE(beh->m_AcceptPiyo);
    for (size_t i = 1; i < copies.size(); ++i)
        EXPECT_EQ(copies[i]->m_Action, A::ACTION_DEAD) << i;
    // A copy whose slot has lost its entity when its death looks dies as the main body does: held, not removed.
    mm->SetChaseBossSlot(2, nullptr);
    bool stunned = false;
    for (f = 0; f < 300 && beh->m_ActionRunning; ++f) {
        Step(1.0 / 30);
        stunned = stunned || mm->GetBoss()->m_Unconscious;
    }
    EXPECT_TRUE(stunned);
    EXPECT_FALSE(beh->m_ActionRunning) << "the stun closes near attack A";
    EXPECT_FALSE(mm->GetBoss()->m_Unconscious);
    // Spin 1 s, knock-back 1 s and stun 4 s: some six seconds.
    EXPECT_NEAR(f / 30.0f, 6.0f, 0.2f);
    for (size_t i = 1; i <= 4; ++i)
        EXPECT_EQ(mm->get_ChaseBosses()[i], nullptr) << "copy " << i << " is gone";
    ASSERT_NE(copies[1], nullptr) << "the copy without its entity is held, not removed";
    EXPECT_TRUE(copies[1]->m_ActionRunning) << "for ten seconds";
}

// Far attack A's muzzle flash stands at the boss's own place and turn, carried by the control object.
TEST_F(cBossFormsTest, Boss003MuzzleFlashStandsAtTheBossAndRidesOnTheControlObject) {
    bossNumber = 3;
    RegisterEffects(Boss003Templates());
    StartBossStage();
    const Obj<cBoss003Behaviour> beh = mm->GetBossBehaviour().As<cBoss003Behaviour>();
    ASSERT_NE(beh, nullptr);
    const Obj<GameObject> flash = GameObject::Create(u"muzzle flash");
    flash->transform()->set_position(TavroEngine::Vector3(0, -2000, 0));
    const Obj<GameObject> before = cBoss003Behaviour::m_Gun_01Org;
    cBoss003Behaviour::m_Gun_01Org = flash;
    const Obj<GameObject> control = GameObject::Create(u"control elsewhere");
    control->transform()->set_position(beh->transform()->position() + TavroEngine::Vector3(3, 1, 5));
    control->transform()->set_rotation(TavroEngine::Quaternion::Euler(0, 40, 0));
    const Obj<GameObject> ownControl = beh->m_ControlObject;
    beh->m_ControlObject = control;
    float curTime = beh->ATK_A_GUN01_TIME - 0.01f;
    beh->CheckAtkA(curTime, 0.02f);
    beh->m_ControlObject = ownControl;
    cBoss003Behaviour::m_Gun_01Org = before;
    ASSERT_EQ(control->transform()->childCount(), 1);
    const Obj<TavroEngine::Transform> placed = control->transform()->GetChild(0);
    EXPECT_LT((placed->position() - beh->transform()->position()).magnitude(), 1e-4f);
    EXPECT_GT(TavroEngine::Quaternion::Dot(placed->rotation(), beh->transform()->rotation()), 0.9999f);
}

// Far attack A's hold runs its clock before it holds the boss ahead: the blade thrown in a frame leaves from where
// the boss stood after the frame before, seen when the boss's course place moves between the two.
TEST_F(cBossFormsTest, Boss003BladeLeavesFromThePlaceOfTheFrameBefore) {
    using A = cBossBehaviour::eAction;
    bossNumber = 3;
    RegisterEffects(Boss003Templates());
    RegisterTemplate<Tovrin1::Chase::cChaseBullet0031>();
    StartBossStage();
    const Obj<cBoss003Behaviour> beh = mm->GetBossBehaviour().As<cBoss003Behaviour>();
    ASSERT_NE(beh, nullptr);
    beh->StartAction(A::ACTION_ATTACK_A);
    // The boss's course place moves on every frame; the frame that throws is caught with the place before it.
    const int32_t shots = beh->m_Shots;
    float zBefore = 0;
    for (int32_t f = 0; f < 600 && beh->m_Shots == shots; ++f) {
        zBefore = beh->m_Z;
        mm->m_DuelBossDistance = mm->m_DuelBossDistanceOld = mm->GetBossZ() + 0.5f;
        Step(1.0 / 30);
    }
    ASSERT_EQ(beh->m_Shots, shots + 1) << "the blade was thrown";
    ASSERT_FALSE(mm->GetBullets().empty());
    const Ref<cChaseEnemy> blade = mm->GetBullets().back();
    EXPECT_NEAR(blade->m_Z, mm->GetBossZ() + zBefore + beh->m_HandPos.z * 3.3333333f, 1e-3f);
    EXPECT_NEAR(beh->m_Z, cMakeMap::GetPlayerOffset() + beh->ATK_A_POS_Z - mm->GetBossZ(), 1e-3f)
        << "then held ahead by its distance";
    Tovrin1::Chase::cChaseBullet0031::unload();
}

// The stun's end leaves a rush effect the hit stopped where it is; a death request during the stun ends it at once,
// the boss still stunned (its death takes it from there).
TEST_F(cBossFormsTest, Boss003StunEndsWithoutTheRushEffectAndStopsOnADeathRequest) {
    using A = cBossBehaviour::eAction;
    Obj<cBoss003Behaviour> beh;
    for (const bool deathRequest : {false, true}) {
        ASSERT_TRUE(SplitBoss003(beh)) << "the split phase began";
        Step(1.0 / 30);
        beh->ExecDamage(5, 0);
        int32_t f = 0;
        for (; f < 300 && !mm->GetBoss()->m_Unconscious; ++f)
            Step(1.0 / 30);
        ASSERT_TRUE(mm->GetBoss()->m_Unconscious) << deathRequest;
        const Obj<GameObject> rush = GameObject::Create(u"rush left by the hit");
        beh->m_RushObj = rush;
        if (deathRequest)
            beh->m_NextAction = A::ACTION_DEAD;
        for (f = 0; f < 300 && mm->GetBoss()->m_Unconscious && beh->m_ActionRunning; ++f)
            Step(1.0 / 30);
        Step(1.0 / 30);
        EXPECT_NE(rush, nullptr) << deathRequest;
        EXPECT_EQ(beh->m_RushObj, rush) << deathRequest;
        EXPECT_EQ(mm->GetBoss()->m_Unconscious, deathRequest);
        beh->StopAllCoroutines();
        beh->m_ActionRunning = false;
        beh->m_NextAction = A::ACTION_SLEEP;
        mm->GetBoss()->m_Unconscious = false;
        TavroEngine::Object::Destroy(rush);
        for (size_t i = 1; i <= 4; ++i)
            mm->SetChaseBossSlot(int32_t(i), nullptr);
        Step(1.0 / 30);
    }
}

// ---- boss 004 ----

namespace {

// The stage's BOSSVAR_001 to _015 as records (all 0 until set); the previous table comes back with the object.
struct StageVars {
    Obj<cChaseStageParams> before = cMakeMap::m_StageParam;
    StageVars() { InstallBossVariables(15); }
    ~StageVars() { cMakeMap::m_StageParam = before; }
};

std::vector<std::string> Boss004Templates() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss002_Type002/Eff_Boss002_Type002_";
    std::vector<std::string> files;
    for (const char* f :
         {"Rush_ConfuMark_00", "Smoke_00", "Gun_00", "Makibishi_00", "Rush_smoke_00", "Mine_00", "ThunderPillar_00"})
        files.push_back(path + f + ".prefab");
    return files;
}

} // namespace

// Far attack B's row across the road of 15: the stage's defaults (range 1, gap 5, three bombs) make a row of 12; a row
// wider than the road keeps the bombs that fit (range 2, gap 6, five bombs: (15 - 4) / 6 = 1.8 gives two); a range
// wider than the road keeps one bomb at (range - 7.5) x 0.3846154 lanes; a gap of 0 or less cannot space a row out.
// The blade riders' own start-up, death and release: 003's start disarms the split's stun, 004's leaves it as the
// prefab holds it; the main body's death fades every body fade under the control object, one switched off too.
TEST_F(cBossFormsTest, TheBladeRidersStartAndDieByTheirOwnSteps) {
    for (const int32_t number : {3, 4}) {
        TearDown();
        SetUp();
        bossNumber = number;
        StartBossStage();
        const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
        ASSERT_NE(beh, nullptr) << number;
        bool* armed =
            number == 3 ? &beh.As<cBoss003Behaviour>()->m_AcceptPiyo : &beh.As<cBoss004Behaviour>()->m_AcceptPiyo;
        *armed = true;
        beh->Start();
        EXPECT_EQ(*armed, number == 4) << number;
        const Obj<GameObject> control =
            number == 3 ? beh.As<cBoss003Behaviour>()->m_ControlObject : beh.As<cBoss004Behaviour>()->m_ControlObject;
        ASSERT_NE(control, nullptr) << number;
        const Obj<GameObject> off = GameObject::Create(u"off");
        off->transform()->set_parent(control->transform());
        const Obj<Eff_EnemyFade2> offFade = off->AddComponent<Eff_EnemyFade2>();
        off->SetActive(false);
        beh->StopAllCoroutines();
        beh->StartCoroutine(beh->ActionTypeDead());
        Step(1.0 / 30);
        Step(1.0 / 30);
        EXPECT_TRUE(offFade->reverse) << number;
        EXPECT_TRUE(offFade->m_DoStart) << number;
    }
}

// 004's release clears its five effect templates and leaves the stun mark and the sound prefab, which every preload
// loads again.
TEST_F(cBossFormsTest, Boss004ReleasesItsFiveEffectTemplates) {
    cBoss004Behaviour::m_Rush_ConfuMark_00Org = GameObject::Create(u"mark");
    cBoss004Behaviour::m_SeObjOrg = GameObject::Create(u"se");
    cBoss004Behaviour::m_Smoke_00Org = GameObject::Create(u"smoke");
    cBoss004Behaviour::m_Loaded = true;
    cBoss004Behaviour::unload();
    EXPECT_FALSE(cBoss004Behaviour::m_Loaded);
    EXPECT_EQ(cBoss004Behaviour::m_Smoke_00Org, nullptr);
    EXPECT_NE(cBoss004Behaviour::m_Rush_ConfuMark_00Org, nullptr);
    EXPECT_NE(cBoss004Behaviour::m_SeObjOrg, nullptr);
    cBoss004Behaviour::m_Rush_ConfuMark_00Org = cBoss004Behaviour::m_SeObjOrg = nullptr;
}

TEST_F(cBossFormsTest, Boss004BombRowsKeepTheBombsTheRoadHasRoomFor) {
    struct Case {
        float range, gap;
        int32_t num, count;
        float width;
    } cases[] = {{1, 5, 3, 3, 12},  {2, 6, 5, 2, 10}, {8, 5, 3, 1, 16},
                 {20, 5, 3, 1, 40}, {8, 0, 3, 1, 16}, {1, 5, 1, 1, 2}};
    for (const Case& c : cases) {
        const cBoss004Behaviour::Row row = cBoss004Behaviour::BombRow(c.range, c.gap, c.num, 15);
        EXPECT_EQ(row.count, c.count) << c.range << "/" << c.gap << "/" << c.num;
        EXPECT_FLOAT_EQ(row.width, c.width) << c.range << "/" << c.gap << "/" << c.num;
        EXPECT_FLOAT_EQ(row.firstX, (c.range - 7.5f) * 0.3846154f);
    }
    EXPECT_NEAR(cBoss004Behaviour::BombRow(8, 5, 3, 15).firstX, 0.1923077f, 1e-6f);
}

// The formation: the first step into the corners takes ATK_NA_WAIT2, every later one ATK_NA_WAIT3 / speed, so 10 s
// at speed 5 are 1 + 95 steps; the corners go round counter-clockwise 0, 1, 3, 2 or clockwise 0, 2, 3, 1; a copy
// takes the corners the real body does not hold.
TEST_F(cBossFormsTest, Boss004FormationStepsCornersAndCopies) {
    EXPECT_EQ(cBoss004Behaviour::FormationSteps(10, 0.5f, 0.5f, 5), 96);
    EXPECT_EQ(cBoss004Behaviour::FormationSteps(20, 0.5f, 0.5f, 0.1f), 5) << "steps of 5 s at speed 0.1";
    for (const bool cw : {false, true}) {
        std::vector<int32_t> visit;
        for (int32_t c = 0, i = 0; i < 4; ++i)
            visit.push_back(c = cBoss004Behaviour::NextCorner(c, cw));
        EXPECT_EQ(visit, cw ? (std::vector<int32_t>{2, 3, 1, 0}) : (std::vector<int32_t>{1, 3, 2, 0})) << cw;
    }
    for (int32_t main = 0; main < 4; ++main) {
        std::set<int32_t> corners = {main};
        for (int32_t slot = 1; slot <= 3; ++slot)
            corners.insert(cBoss004Behaviour::CopyLane(slot, main));
        EXPECT_EQ(corners.size(), 4u) << main;
    }
    EXPECT_EQ(cBoss004Behaviour::CopyLane(1, 2), 0);
    EXPECT_EQ(cBoss004Behaviour::CopyLane(2, 2), 1);
    EXPECT_EQ(cBoss004Behaviour::CopyLane(3, 2), 3);
    EXPECT_EQ(cBoss004Behaviour::CopyLane(1, 1), 0);
    const Obj<cBoss004Behaviour> beh = GameObject::Create(u"boss")->AddComponent<cBoss004Behaviour>();
    EXPECT_EQ(beh->Corner(0), TavroEngine::Vector3(-2.5f, 0, 20));
    EXPECT_EQ(beh->Corner(3), TavroEngine::Vector3(2.5f, 0, 40));
}

// A hit in the split stops every coroutine of the boss, the bank fade with them: the lean in curves stays where the
// fade had taken it through the stun and after it (only the split's own ending brings it back); the stun gives the
// body its 2D collision back.
TEST_F(cBossFormsTest, Boss004StunKeepsTheLeanTheHitLeftAndGivesTheCollisionBack) {
    bossNumber = 4;
    RegisterEffects(Boss004Templates());
    GetScriptingRand().SetSeed(7);
    StartBossStage();
    const Obj<cBoss004Behaviour> beh = mm->GetBossBehaviour().As<cBoss004Behaviour>();
    ASSERT_NE(beh, nullptr);
    auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    enemy.hp = enemy.hpMax = 100;
    beh->StartAction(cBossBehaviour::eAction::ACTION_NEAR_ATTACK_A);
    for (int32_t f = 0; f < 600 && !beh->m_AcceptPiyo; ++f)
        Step(1.0 / 30);
    ASSERT_TRUE(beh->m_AcceptPiyo) << "the formation began";
    Step(1.0 / 30);
    beh->ExecDamage(5, 0);
    const float lean = beh->AVEX_SCALE;
    EXPECT_LT(lean, 0.5f) << "the fade had begun";
    bool stunned = false;
    int32_t f = 0;
    for (; f < 600 && beh->m_ActionRunning; ++f) {
        Step(1.0 / 30);
        stunned = stunned || mm->GetBoss()->m_Unconscious;
    }
    ASSERT_TRUE(stunned);
    EXPECT_FALSE(beh->m_ActionRunning);
    for (int32_t i = 0; i < 30; ++i)
        Step(1.0 / 30);
    EXPECT_FLOAT_EQ(beh->AVEX_SCALE, lean);
    EXPECT_FALSE(beh->m_ThroughCollision);
}

// The stage values of the attacks: far attack A's weapon speed 3 without BOSSVAR_001 (a flight of 5 / 3 s judged at
// 0.5 + 1.25 = 1.75 s), 50 limited to 10 (0.5 s); the formation's time of 50 limited to 20 s, a speed of 0.01 to
// 0.1; without BOSSVAR_008 the formation takes its own defaults whatever the others hold.
TEST_F(cBossFormsTest, Boss004TakesItsStageValuesWithinTheirLimits) {
    using A = cBossBehaviour::eAction;
    using K = eStageParamKind;
    bossNumber = 4;
    RegisterEffects(Boss004Templates());
    StartBossStage();
    const Obj<cBoss004Behaviour> beh = mm->GetBossBehaviour().As<cBoss004Behaviour>();
    ASSERT_NE(beh, nullptr);
    StageVars vars;
    struct Blade {
        float stage, speed, coolTime;
    } blades[] = {{0, 3, 1.75f}, {50, 10, 0.875f}, {-4, 3, 1.75f}};
    for (const Blade& c : blades) {
        cMakeMap::SetStageParam(K::BOSSVAR_001, c.stage);
        beh->StopAllCoroutines();
        beh->m_ActionRunning = false;
        beh->StartAction(A::ACTION_ATTACK_A);
        for (int32_t f = 0; f < 200 && beh->m_WaitCount <= 0; ++f)
            Step(1.0 / 30);
        EXPECT_FLOAT_EQ(beh->ATK_A_EF_SPEED, c.speed) << c.stage;
        EXPECT_FLOAT_EQ(beh->ATK_A_COOL_TIME, c.coolTime) << c.stage;
        beh->m_WaitCount = 0;
    }
    struct Split {
        float speed, time, others;
        float expSpeed, expTime, expInt1;
    } splits[] = {{0, 50, 3, 5, 10, 1}, {0.01f, 50, 3, 0.1f, 20, 3}, {20, 0.001f, 9, 10, 0.01f, 5}};
    for (const Split& c : splits) {
        cMakeMap::SetStageParam(K::BOSSVAR_008, c.speed);
        cMakeMap::SetStageParam(K::BOSSVAR_009, c.others);
        cMakeMap::SetStageParam(K::BOSSVAR_011, c.time);
        beh->StopAllCoroutines();
        beh->m_ActionRunning = false;
        beh->StartAction(A::ACTION_NEAR_ATTACK_A);
        Step(1.0 / 30);
        EXPECT_FLOAT_EQ(beh->ATK_NA_BUNSIN_SPEED, c.expSpeed) << c.speed;
        EXPECT_FLOAT_EQ(beh->ATK_NA_BUNSIN_TIME, c.expTime) << c.speed;
        EXPECT_FLOAT_EQ(beh->ATK_NA_BOMB_INT1, c.expInt1) << c.speed;
        beh->StopAllCoroutines();
        beh->m_ActionRunning = false;
    }
}

// The caltrop counts itself on the boss while it is in play and gives the count back once, also when the stage drops
// it early; under another boss, the weapon, the caltrop and the pillar enter nothing; a bomb whose LIFE_SPAN2 comes
// first turns invisible before it lands, leaves its pillar (on the road, at height 0) and ends in the same update.
TEST_F(cBossFormsTest, Boss004CaltropCountAndEntriesThatCheckTheirBossFirst) {
    using namespace Tovrin1::Chase;
    bossNumber = 4;
    RegisterEffects(Boss004Templates());
    StartBossStage();
    const Obj<cBoss004Behaviour> beh = mm->GetBossBehaviour().As<cBoss004Behaviour>();
    ASSERT_NE(beh, nullptr);
    beh->m_BulletCount = 0;
    const Ref<cChaseBullet0042> caltrop = MakeRef<cChaseBullet0042>(mm->gameObject());
    ASSERT_NE(caltrop->EntryDirect(mm->transform(), 0, 1.2f, 60, 1, 40), nullptr);
    EXPECT_EQ(beh->m_BulletCount, 1);
    mm->AddBullets(caltrop);
    TavroEngine::Object::Destroy(caltrop->GetObject());
    for (int i = 0; i < 3; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(beh->m_BulletCount, 0) << "dropped early, its count comes back";
    caltrop->BulletDropped();
    EXPECT_EQ(beh->m_BulletCount, 0) << "once";

    const Ref<cChaseBullet0044> bomb = MakeRef<cChaseBullet0044>(mm->gameObject());
    bomb->LIFE_SPAN1 = 0.5f;
    bomb->LIFE_SPAN2 = 0.2f;
    ASSERT_NE(bomb->EntryDirect(mm->transform(), 0, 1.2f, 60, 1, 40), nullptr);
    const size_t before = mm->GetBullets().size();
    int32_t updates = 0;
    for (; updates < 30 && bomb->GetObject() != nullptr; ++updates) {
        Step(0.1);
        bomb->UpdateEnemy(0, 20);
        if (bomb->GetObject() != nullptr) {
            EXPECT_EQ(mm->GetBullets().size(), before) << "no pillar before the landing: " << updates;
        }
    }
    EXPECT_EQ(updates, 5) << "the pillar and the end in the update that lands it, 0.5 s in";
    ASSERT_EQ(mm->GetBullets().size(), before + 1);
    const auto* pillar = dynamic_cast<cChaseBullet0045*>(mm->GetBullets().back().Get());
    ASSERT_NE(pillar, nullptr);
    EXPECT_EQ(pillar->m_Y, 0.0f);
    EXPECT_NEAR(pillar->m_X, 1.0f, 1e-3f) << "at the bomb's target";

    mm->m_BossBehaviour = GameObject::Create(u"other")->AddComponent<cBoss003Behaviour>();
    const int32_t objects = GameObject::FindObjectsOfType<GameObject>()->Length();
    EXPECT_EQ(MakeRef<cChaseBullet0041>(mm->gameObject())->EntryDirect(mm->transform(), 0, 1, 40), nullptr);
    EXPECT_EQ(MakeRef<cChaseBullet0042>(mm->gameObject())->EntryDirect(mm->transform(), 0, 1, 40, 0, 30), nullptr);
    EXPECT_EQ(MakeRef<cChaseBullet0045>(mm->gameObject())->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
    EXPECT_EQ(GameObject::FindObjectsOfType<GameObject>()->Length(), objects) << "nothing made";
    mm->m_BossBehaviour = beh;
}

// In the formation a hit on a copy makes it vanish and costs the boss nothing; a hit on the real body stuns it (spin
// 1 s, stun 4 s), dispels the other copies and gives the body its 2D collision back when the stun ends.
TEST_F(cBossFormsTest, Boss004HitOnACopyCostsNothingAndOnTheRealBodyStunsIt) {
    using A = cBossBehaviour::eAction;
    bossNumber = 4;
    RegisterEffects(Boss004Templates());
    StartBossStage();
    const Obj<cBoss004Behaviour> beh = mm->GetBossBehaviour().As<cBoss004Behaviour>();
    ASSERT_NE(beh, nullptr);
    auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    enemy.hp = enemy.hpMax = 100;
    beh->StartAction(A::ACTION_NEAR_ATTACK_A);
    for (int32_t f = 0; f < 300 && !beh->m_AcceptPiyo; ++f)
        Step(1.0 / 30);
    ASSERT_TRUE(beh->m_AcceptPiyo) << "the formation began";
    for (int32_t f = 0; f < 30; ++f)
        Step(1.0 / 30);
    std::vector<Obj<cBoss004Behaviour>> copies;
    for (size_t i = 1; i <= 3; ++i) {
        const Ref<Tovrin1::Chase::cChaseEnemy>& e = mm->get_ChaseBosses()[i];
        ASSERT_NE(e, nullptr) << i;
        EXPECT_EQ(e->GetObject()->name().ToUTF8(), "boss004_" + std::to_string(i));
        copies.push_back(e->GetObject()->GetComponentInChildren<cBoss004Behaviour>());
        ASSERT_NE(copies.back(), nullptr);
    }
    EXPECT_FALSE(beh->m_ThroughCollision) << "the body can be hit from the second step on";
    copies[0]->ExecDamage(5, 0);
    EXPECT_EQ(copies[0]->m_Action, A::ACTION_DEAD);
    EXPECT_EQ(enemy.hp, 100) << "a copy's hit costs the boss nothing";
    beh->ExecDamage(5, 0);
    EXPECT_EQ(enemy.hp, 95);
    EXPECT_FALSE(beh->m_AcceptPiyo);
    for (size_t i = 1; i < copies.size(); ++i)
        EXPECT_EQ(copies[i]->m_Action, A::ACTION_DEAD) << i;
    bool stunned = false;
    int32_t f = 0;
    for (; f < 400 && beh->m_ActionRunning; ++f) {
        Step(1.0 / 30);
        stunned = stunned || mm->GetBoss()->m_Unconscious;
    }
    EXPECT_TRUE(stunned);
    EXPECT_FALSE(beh->m_ActionRunning) << "the stun closes near attack A";
    EXPECT_NEAR(f / 30.0f, 5.0f, 0.2f) << "spin 1 s, stun 4 s";
    EXPECT_FALSE(beh->m_ThroughCollision);
    for (size_t i = 1; i <= 3; ++i)
        EXPECT_EQ(mm->get_ChaseBosses()[i], nullptr) << "copy " << i << " is gone";
}

// ---- bosses 005 and 006 ----

namespace {

std::vector<std::string> TankTemplates() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss003_Type001/Eff_Boss003_Type001_";
    std::vector<std::string> files;
    for (const char* f :
         {"Explosives_00", "Explosives_Burst_00", "SupportMachine_01", "NearExplosives_00", "GroundFire_00", "aim_00"})
        files.push_back(path + f + ".prefab");
    return files;
}

} // namespace

// The aim of far attack A: 005 takes the player's place in the control object's frame, straight behind (on -Z)
// giving 0 and a quarter turn 1; 006 takes the lane difference / 4, limited to -1 to 1, so four lanes or more to a
// side give the full value.
TEST_F(cBossFormsTest, TheTanksAimFollowsThePlayer) {
    using TavroEngine::Vector3;
    struct Case {
        Vector3 local;
        float aim;
    } cases[] = {{{0, 0, -5}, 0}, {{5, 0, 0}, 1}, {{-5, 0, 0}, -1}, {{3, 0, -3}, 0.5f}};
    for (const Case& c : cases)
        EXPECT_NEAR(cBoss005Behaviour::AimAngle(c.local), c.aim, 1e-5f) << c.local.x << "," << c.local.z;
    struct Lane {
        float player, boss, aim;
    } lanes[] = {{0, 0, 0}, {2, 0, 0.5f}, {4, 0, 1}, {9, 0, 1}, {-2, 2, -1}, {-1, 0, -0.25f}};
    for (const Lane& c : lanes)
        EXPECT_FLOAT_EQ(cBoss006Behaviour::AimValue(c.player, c.boss), c.aim) << c.player << " " << c.boss;
}

// The tanks' projectiles: the shell bursts where it lands 1.5 s in and flies on below the road until 2.0 s; the near
// shell's fire burns in lane 0 at 0.1 whatever its own lane; a machine entered at depth 10 or beyond flies back or
// stands; the two-phase machine from lane 2 is at lane 1 halfway through WAIT1; the aim mark stands at height 0 for
// 5 s; under boss 006 the burst, the machine and the fire run the same, silent.
TEST_F(cBossFormsTest, TheTanksProjectilesLandBurnAndFlyAsTheirRowsSay) {
    using namespace Tovrin1::Chase;
    bossNumber = 6;
    RegisterFlyerPrefab(TankTemplates());
    StartBossStage();
    ASSERT_NE(mm->GetBossBehaviour().As<cBoss006Behaviour>(), nullptr);
    const auto run = [&](cChaseEnemy& shot, int32_t updates) {
        for (int32_t i = 0; i < updates && shot.GetObject() != nullptr; ++i) {
            Step(0.1);
            shot.UpdateEnemy(0, 20);
        }
    };
    const size_t before = mm->GetBullets().size();
    const Ref<cChaseBullet0051> shell = MakeRef<cChaseBullet0051>(mm->gameObject());
    ASSERT_NE(shell->EntryDirect(mm->transform(), 0, 2.0f, 60, 1, 30), nullptr);
    run(*shell, 15);
    ASSERT_EQ(mm->GetBullets().size(), before + 1) << "the burst at 1.5 s";
    const auto* burst = dynamic_cast<cChaseBullet0052*>(mm->GetBullets().back().Get());
    ASSERT_NE(burst, nullptr);
    EXPECT_NEAR(burst->m_X, 1.0f, 1e-3f);
    EXPECT_NEAR(burst->m_Z, 30.0f, 1e-2f);
    EXPECT_EQ(burst->m_Y, 0.0f);
    EXPECT_FLOAT_EQ(burst->LIFE_SPAN, 2.1f) << "its life is its own field";
    ASSERT_NE(shell->GetObject(), nullptr) << "the shell flies on";
    run(*shell, 4);
    EXPECT_LT(shell->m_Y, 0.0f) << "below the road after its landing";
    run(*shell, 1);
    EXPECT_EQ(shell->GetObject(), nullptr) << "gone at 2.0 s";

    const Ref<cChaseBullet0055> nearShell = MakeRef<cChaseBullet0055>(mm->gameObject());
    ASSERT_NE(nearShell->EntryDirect(mm->transform(), 2, 2.0f, 60, 2, 70), nullptr);
    run(*nearShell, 20);
    const auto* fire = dynamic_cast<cChaseBullet0056*>(mm->GetBullets().back().Get());
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->m_X, 0.0f) << "the middle lane";
    EXPECT_NEAR(fire->m_Y, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(fire->LIFE_SPAN, 10.5f);

    struct Machine {
        float z, speed;
    } machines[] = {{60, -20}, {10, 0}, {5, 2}};
    for (const Machine& c : machines) {
        const Ref<cChaseBullet0053> m = MakeRef<cChaseBullet0053>(mm->gameObject());
        ASSERT_NE(m->EntryDirect(mm->transform(), 0, 0, c.z), nullptr);
        EXPECT_FLOAT_EQ(m->m_AddZ, c.speed) << c.z;
        run(*m, 30);
        EXPECT_EQ(m->GetObject(), nullptr) << "gone at the end of its 2.5 s";
        EXPECT_NEAR(m->m_Z, 10.0f, 0.5f + std::fabs(c.speed) * 0.1f) << "at depth 10 when its life runs out";
    }
    const Ref<cChaseBullet0054> m2 = MakeRef<cChaseBullet0054>(mm->gameObject());
    m2->WAIT1 = 1.0f;
    ASSERT_NE(m2->EntryDirect(mm->transform(), 2, 0, 20), nullptr);
    run(*m2, 5);
    EXPECT_NEAR(m2->m_X, 1.0f, 1e-4f) << "halfway through WAIT1";
    // The last frame of the slide goes past lane 0 by its overshoot, and the second phase keeps that lane.
    const Ref<cChaseBullet0054> m3 = MakeRef<cChaseBullet0054>(mm->gameObject());
    m3->WAIT1 = 0.25f;
    ASSERT_NE(m3->EntryDirect(mm->transform(), 2, 0, 20), nullptr);
    run(*m3, 3);
    ASSERT_EQ(m3->m_State, cChaseEnemy::eAIState::AI_STATE_ACCEL2);
    EXPECT_NEAR(m3->m_X, -0.4f, 1e-3f);
    run(*m3, 2);
    EXPECT_NEAR(m3->m_X, -0.4f, 1e-3f);
    // A shell whose LIFE_SPAN2 comes before its landing ends then, in the air, and leaves no burst.
    const size_t bullets = mm->GetBullets().size();
    const Ref<cChaseBullet0051> shortShell = MakeRef<cChaseBullet0051>(mm->gameObject());
    shortShell->LIFE_SPAN2 = 1.0f;
    ASSERT_NE(shortShell->EntryDirect(mm->transform(), 0, 2.0f, 60, 1, 30), nullptr);
    run(*shortShell, 9);
    EXPECT_NE(shortShell->GetObject(), nullptr);
    run(*shortShell, 2);
    EXPECT_EQ(shortShell->GetObject(), nullptr) << "gone at 1.0 s";
    EXPECT_GT(shortShell->m_Y, 0.0f) << "in the air";
    EXPECT_EQ(mm->GetBullets().size(), bullets) << "no burst";
    const Ref<cChaseBullet0057> mark = MakeRef<cChaseBullet0057>(mm->gameObject());
    ASSERT_NE(mark->EntryDirect(mm->transform(), 1, 3.0f, 20), nullptr);
    EXPECT_EQ(mark->m_Y, 0.0f);
    EXPECT_FLOAT_EQ(mark->LIFE_SPAN, 5.0f);
    run(*mark, 50);
    EXPECT_NE(mark->GetObject(), nullptr) << "still standing after 4.9 s";
    run(*mark, 2);
    EXPECT_EQ(mark->GetObject(), nullptr);
}

// The tank entity takes its batteries, tyre-smoke place and holes by name: "SMHole1" goes to the first slot, a hole
// with another digit is passed over.
TEST_F(cBossFormsTest, TheTankEntityTakesItsPartsByName) {
    bossNumber = 5;
    RegisterFlyerPrefab(TankTemplates());
    StartBossStage();
    const Ref<Tovrin1::Chase::cChaseBoss005> e = RefAs<Tovrin1::Chase::cChaseBoss005>(mm->GetBoss());
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->m_BatteryBObj, nullptr);
    ASSERT_NE(e->m_BatteryCObj, nullptr);
    ASSERT_NE(e->m_ShadowBObj, nullptr);
    ASSERT_NE(e->GetEmitter(), nullptr);
    EXPECT_EQ(e->GetEmitter()->name().ToUTF8(), "body");
    ASSERT_NE(e->m_SMHoleObj[0], nullptr);
    EXPECT_EQ(e->m_SMHoleObj[0]->name().ToUTF8(), "SMHole1");
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(e->m_SMHoleObj[i], nullptr) << i;
    EXPECT_FLOAT_EQ(e->get_BossDistanceOffset(), 10.0f) << "the behaviour's DISTANCE_OFFSET";
}

// The dodge judgement of boss 004's attacks: above the limit a nice dodge, at or below it (but above 0) a cool one, 0
// (the player was hit) nothing; the large start value (never approached) is nice.
TEST_F(cBossFormsTest, Boss004JudgesTheDodgeByTheClosestApproach) {
    bossNumber = 4;
    RegisterEffects(Boss004Templates());
    StartBossStage();
    const Obj<cBoss004Behaviour> beh = mm->GetBossBehaviour().As<cBoss004Behaviour>();
    ASSERT_NE(beh, nullptr);
    struct Case {
        float distance;
        int32_t nice, cool;
    } cases[] = {{1e7f, 1, 0}, {0.21f, 1, 0}, {0.2f, 0, 1}, {0.01f, 0, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        beh->m_Dodges = beh->m_CoolDodges = 0;
        beh->m_DistanceMin = c.distance;
        beh->Judge(beh->ATK_A_COOL);
        EXPECT_EQ(beh->m_Dodges, c.nice) << c.distance;
        EXPECT_EQ(beh->m_CoolDodges, c.cool) << c.distance;
    }
}

// The one dodge grading every boss uses: above the cool distance a nice dodge, above 0 a cool one, else none; a
// graded dodge is counted in the boss's tally every time and rewarded as nice or cool through the stage, which pays
// at most one a second; no grade (and no tally) touches nothing.
TEST_F(cBossFormsTest, AGradedDodgeIsCountedEveryTimeAndRewardedAtMostOnceASecond) {
    using G = eBossDodgeGrade;
    struct GradeCase {
        float distance;
        G grade;
    } grades[] = {{1e7f, G::NICE}, {2.01f, G::NICE}, {2.0f, G::COOL}, {0.01f, G::COOL}, {0, G::NONE}, {-1, G::NONE}};
    for (const GradeCase& c : grades)
        EXPECT_EQ(cBossForms::DodgeGrade(c.distance, 2.0f), c.grade) << c.distance;

    bossNumber = 4;
    RegisterEffects(Boss004Templates());
    StartBossStage();
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    ASSERT_NE(beh, nullptr);
    auto& bp = *Tovrin1::GM::cBattleParam::instance();
    int32_t nice = 0, cool = 0;
    struct Case {
        G grade;
        bool paid; // the stage's last reward is a second old
        int32_t nice, cool, niceRewards, coolRewards;
    } cases[] = {
        {G::NICE, true, 1, 0, 1, 0},
        {G::COOL, true, 0, 1, 0, 1},
        {G::COOL, false, 0, 1, 0, 0}, // counted, not paid again within the second
        {G::NONE, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        nice = cool = 0;
        const int niceBefore = bp.niceActionCount, coolBefore = bp.coolActionCount;
        mm->m_niceDodgeTime = c.paid ? -100.0f : TavroEngine::Time::timeSinceLevelLoad();
        EXPECT_EQ(cBossForms::CreditDodge(*beh, c.grade, {&nice, &cool}), c.grade);
        EXPECT_EQ(nice, c.nice) << int(c.grade);
        EXPECT_EQ(cool, c.cool) << int(c.grade);
        EXPECT_EQ(bp.niceActionCount - niceBefore, c.niceRewards) << int(c.grade);
        EXPECT_EQ(bp.coolActionCount - coolBefore, c.coolRewards) << int(c.grade);
    }
    // A boss that keeps no tally (047's slash) is still rewarded.
    mm->m_niceDodgeTime = -100.0f;
    const int niceBefore = bp.niceActionCount;
    EXPECT_EQ(cBossForms::GradeDodge(*beh, 5.0f, 2.0f), G::NICE);
    EXPECT_EQ(bp.niceActionCount - niceBefore, 1);
}

// An attack's ailment rows: the four stage parameters from the first named, each with the one fallback and range of
// every such block (70 in 0 to 1e6, 10 in 0.01 to 120, 1.5 in 0.01 to 10, 100 in 1 to 1e9); they fall back with their
// block, and a block of ailment rows only falls back on its rate.
TEST_F(cBossFormsTest, AnAttacksAilmentRowsReadFourParametersWithOneSetOfLimits) {
    using K = eStageParamKind;
    struct Ailment {
        float rate = -1, time = -1, interval = -1, damage = -1;
    };
    const auto read = [](Ailment& a, bool withRow, float& row) {
        if (withRow)
            cBossForms::ReadStageTuning({{K::BOSSVAR_001, 5, 0.1f, 20, &row}},
                                        {K::BOSSVAR_003, &a.rate, &a.time, &a.interval, &a.damage});
        else
            cBossForms::ReadStageTuning({}, {K::BOSSVAR_003, &a.rate, &a.time, &a.interval, &a.damage});
    };
    float row = 0;
    Ailment a;
    InstallBossVariables(8, {{K::BOSSVAR_001, 4},
                             {K::BOSSVAR_003, 2e6f},
                             {K::BOSSVAR_004, 0.001f},
                             {K::BOSSVAR_005, 3},
                             {K::BOSSVAR_006, 0.5f}});
    read(a, true, row);
    EXPECT_EQ(row, 4.0f);
    EXPECT_EQ(a.rate, 1000000.0f) << "clamped";
    EXPECT_EQ(a.time, 0.01f) << "clamped";
    EXPECT_EQ(a.interval, 3.0f);
    EXPECT_EQ(a.damage, 1.0f) << "clamped";
    InstallBossVariables(8, {{K::BOSSVAR_001, 0}, {K::BOSSVAR_003, 50}, {K::BOSSVAR_004, 5}});
    a = {};
    read(a, true, row);
    EXPECT_EQ(row, 5.0f);
    EXPECT_EQ(a.rate, 70.0f) << "the block falls back whole";
    EXPECT_EQ(a.time, 10.0f);
    EXPECT_EQ(a.interval, 1.5f);
    EXPECT_EQ(a.damage, 100.0f);
    a = {};
    read(a, false, row);
    EXPECT_EQ(a.rate, 50.0f) << "alone, the rate decides";
    EXPECT_EQ(a.time, 5.0f);
}

// The tanks' far attack A runs its clock on from the aim into the hold before the shot: 006's signal at a time within
// the hold shows there, past it never; 005's move guide shows only within that hold (its clock starts there), and its
// signal shows twice, in the aim and after the shot.
TEST_F(cBossFormsTest, TheTanksSignalAndGuideFallWhereTheirClocksRun) {
    using A = cBossBehaviour::eAction;
    struct Case {
        int32_t boss;
        float signalTime, tutorial;
        int32_t signals, guides;
    } cases[] = {{6, 1.5f, 0.5f, 1, 0},
                 {6, 2.2f, 0.5f, 1, 0},
                 {6, 3.0f, 0.5f, 0, 0},
                 {5, 1.5f, 0.4f, 2, 1},
                 {5, 1.5f, 0.7f, 2, 0}};
    for (const Case& c : cases) {
        bossNumber = c.boss;
        RegisterFlyerPrefab(TankTemplates());
        StartBossStage();
        const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
        ASSERT_NE(beh, nullptr);
        int32_t* signals = nullptr;
        int32_t* guides = nullptr;
        if (const auto b5 = beh.As<cBoss005Behaviour>()) {
            b5->ATK_A_SIGNAL_TIME = c.signalTime;
            b5->ATK_A_TUTORIAL = c.tutorial;
            signals = &b5->m_Signals;
            guides = &b5->m_Guides;
        } else if (const auto b6 = beh.As<cBoss006Behaviour>()) {
            b6->ATK_A_SIGNAL_TIME = c.signalTime;
            signals = &b6->m_Signals;
            guides = &b6->m_Guides;
        }
        ASSERT_NE(signals, nullptr);
        *signals = *guides = 0;
        // The boss's own update starts the next action once none runs.
        beh->m_NextAction = A::ACTION_ATTACK_A;
        bool began = false, ended = false;
        for (int32_t f = 0; f < 600 && !ended; ++f) {
            SetBossDistance(80);
            Step(1.0 / 30);
            const bool attacking = beh->m_ActionRunning && beh->m_Action == A::ACTION_ATTACK_A;
            ended = began && !attacking;
            began = began || attacking;
        }
        EXPECT_TRUE(ended) << c.boss << " " << c.signalTime;
        EXPECT_EQ(*signals, c.signals) << c.boss << " " << c.signalTime;
        EXPECT_EQ(*guides, c.guides) << c.boss << " " << c.tutorial;
        TearDown();
        SetUp();
    }
}

// The long death: the standard death with the large animal fade: the fade placed only with both its template and the
// control object, and otherwise an info line for each one missing; the fades under the control object turned back;
// the boss held 10 s, and a next action the scheduler chose meanwhile left as it was.
TEST_F(cBossFormsTest, TheLongDeathPlacesTheLargeFadeAndKeepsAChosenNextAction) {
    bossNumber = 47;
    RegisterFlyerPrefab({});
    StartBossStage();
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    ASSERT_NE(beh, nullptr);
    const Obj<GameObject> saved = cBossBehaviour::m_FadeInL_00Org;
    const Obj<GameObject> fade = GameObject::Create(u"fadeL");
    const Obj<GameObject> control = GameObject::Create(u"control");
    for (const auto& [withFade, withControl] : {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        QuietLogCapture quiet;
        const Obj<GameObject> part = GameObject::Create(u"part");
        part->transform()->set_parent(control->transform());
        const Obj<Eff_EnemyFade2> partFade = part->AddComponent<Eff_EnemyFade2>();
        const Obj<Eff_EnemyEffFade> partEffect = part->AddComponent<Eff_EnemyEffFade>();
        cBossBehaviour::m_FadeInL_00Org = withFade ? fade : nullptr;
        beh->StopAllCoroutines();
        beh->StartCoroutine(cBossForms::LongDeath(*beh, withControl ? control : nullptr, 5.0f));
        int32_t frames = 0;
        for (; frames < 12 * 30 && beh->m_ActionRunning && beh->m_Action == cBossBehaviour::eAction::ACTION_DEAD;
             ++frames) {
            if (frames == 60)
                beh->m_NextAction = cBossBehaviour::eAction::ACTION_MOVE_B;
            Step(1.0 / 30.0);
        }
        EXPECT_NEAR(frames / 30.0, 10.0, 0.1) << "held 10 s";
        EXPECT_EQ(beh->m_NextAction, cBossBehaviour::eAction::ACTION_MOVE_B) << "the scheduler's choice kept";
        EXPECT_EQ(control->transform()->childCount(), withFade && withControl ? 2 : 1) << "the fade effect placed";
        EXPECT_EQ(quiet.Count("m_FadeInL_00Org null"), withFade ? 0 : 1) << withFade << withControl;
        EXPECT_EQ(quiet.Count("m_ControlObject null"), withControl ? 0 : 1) << withFade << withControl;
        EXPECT_EQ(partFade->reverse, withControl) << "the control object's fades turned to fade out";
        EXPECT_FALSE(partEffect->m_EffStop) << "the body's effects left running";
        for (int32_t i = control->transform()->childCount() - 1; i >= 0; --i)
            TavroEngine::Object::Destroy(control->transform()->GetChild(i)->gameObject());
        Step(1.0 / 30.0);
    }
    cBossBehaviour::m_FadeInL_00Org = saved;
}

// The timed-effect restart: the boss held at X 0.5, Z 0 for 0.5 s and RESTART_WAIT in full even when the scheduler
// chooses meanwhile; its effect made under the boss's shadow, scaled, in the frame its moment falls in (never for a
// moment at 0 or past the restart's end) and gone at the end; the escape length that keeps the player 50 away.
TEST_F(cBossFormsTest, TheTimedRestartMakesItsEffectAtItsMomentAndHoldsTheBossItsWholeTime) {
    bossNumber = 47;
    RegisterFlyerPrefab({});
    StartBossStage();
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    ASSERT_NE(beh, nullptr);
    const Obj<GameObject> shadow = mm->GetBoss()->GetShadow();
    ASSERT_NE(shadow, nullptr);
    const Obj<GameObject> prefab = GameObject::Create(u"restartEffect");
    const double dt = 1.0 / 30.0;
    const float whole = 0.5f + beh->RESTART_WAIT;
    for (const float moment : {0.25f, 0.0f, whole + 0.1f}) {
        Obj<GameObject> made;
        beh->StopAllCoroutines();
        beh->m_NextAction = cBossBehaviour::eAction::ACTION_RESTART;
        beh->StartCoroutine(cBossForms::TimedRestart(*beh, {&prefab, &made, moment, 2.0f}));
        int32_t frames = 0, madeAt = -1;
        for (; frames < 5 * 30 && beh->m_ActionRunning; ++frames) {
            if (frames == 20)
                beh->m_NextAction = cBossBehaviour::eAction::ACTION_MOVE_A;
            Step(dt);
            if (beh->m_ActionRunning) {
                EXPECT_EQ(beh->m_X, 0.5f);
                EXPECT_EQ(beh->m_Z, 0.0f);
            }
            if (made != nullptr && madeAt < 0) {
                madeAt = frames;
                EXPECT_EQ(made->transform()->parent().Get(), shadow->transform().Get()) << "under the shadow";
                EXPECT_EQ(made->transform()->localScale(), TavroEngine::Vector3(2, 2, 2));
            }
        }
        // Its first step and the frames each phase's count needs (one more where the sum of 1/30 s falls short).
        EXPECT_GE(frames * dt, whole) << "its whole time whatever the scheduler chose";
        EXPECT_LE(frames * dt, whole + 4 * dt);
        if (moment == 0.25f) {
            EXPECT_NEAR(madeAt * dt, 0.25, 1.5 * dt) << "made at its moment";
        } else {
            EXPECT_EQ(madeAt, -1) << "a moment at " << moment << " never comes";
        }
        EXPECT_EQ(made, nullptr) << "the effect goes at the end";
        EXPECT_EQ(beh->m_NextAction, cBossBehaviour::eAction::ACTION_MOVE_A) << "the scheduler's choice kept";
        const float distance = mm->get_ChaseCamera()->GetPlayerBossDistance();
        if (distance < beh->AFTER_PEAKBURST_ESCAPE) {
            EXPECT_NEAR(beh->get_EscapeLength(), beh->AFTER_PEAKBURST_ESCAPE - distance, 1e-3f);
        }
    }
}

// The short wait shows its guide once its time is up and counts it; NONE shows and counts nothing.
TEST_F(cBossFormsTest, TheShortWaitShowsItsGuideAfterItsTime) {
    bossNumber = 8;
    RegisterFlyerPrefab({});
    StartBossStage();
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    ASSERT_NE(beh, nullptr);
    using G = Tovrin1::Chase::eActionGuide;
    for (const auto& [mark, shown] : {std::pair<G, int32_t>{G::SLIDE, 1}, {G::NONE, 0}}) {
        int32_t count = 0;
        beh->StartCoroutine(cBossForms::ShortWait(*beh, 0.5f, mark, {&count}));
        for (int32_t i = 0; i < 12; ++i)
            Step(1.0 / 30.0);
        EXPECT_EQ(count, 0) << "not before its time";
        for (int32_t i = 0; i < 6; ++i)
            Step(1.0 / 30.0);
        EXPECT_EQ(count, shown);
    }
}

} // namespace BossTests
