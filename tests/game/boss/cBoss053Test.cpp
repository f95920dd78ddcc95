// Bosses 053 and 054 and their projectiles: the ring's life and its one bomb on the line, the auto-play jump, the
// ring that only shows; the puff's slide, hold and travel, its count given back once; the rock's wait, fall and lie,
// the rock without a body giving its count back once; the rock grid (five columns at z 17.5, distinct cells, more
// rocks than cells held to the cells); the stage tunings' fallbacks; the dodge judgement's limits; the counter that
// forces the press; the steering put back when the boss dies during the close combat; the entries that refuse
// another boss.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossCameraHook.h"
#include "game/boss/cBossForms.h"
#include "game/boss/types/cBoss023Behaviour.h"
#include "game/boss/types/cBoss053Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss053.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/mbChaseDispCollider.h"
#include "game/sys/cDebugSetting.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "tests/game/boss/BossTestFixture.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace BossTests {

using K = eStageParamKind;
using TavroEngine::GameObject;
using namespace Tovrin1::Chase;

namespace {

// A template at its path: a root with a "control" child carrying `parts`; a part named "bomb" is a collision with a
// box collider, as the puff's and the rock's bodies are.
Obj<GameObject> BeastTemplate(const std::string& path, std::initializer_list<const char16_t*> parts) {
    const Obj<GameObject> org = GameObject::Create(u"template");
    const Obj<GameObject> control = GameObject::Create(u"control");
    control->transform()->set_parent(org->transform());
    for (const char16_t* part : parts) {
        const Obj<GameObject> o = GameObject::Create(part);
        o->transform()->set_parent(control->transform());
        if (std::u16string(part) == u"bomb") {
            o->AddComponent<TavroEngine::BoxCollider>();
            o->AddComponent<cChaseCollision>();
        }
    }
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    assets.emplace_back(path, org);
    // A path keeps the first template registered under it.
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_template_" + path, assets);
    // The boss's start-up loaded the classes before the template was there: they load it again.
    for (auto unload : {&cChaseBullet0531::unload, &cChaseBullet0532::unload, &cChaseBullet0541::unload,
                        &cChaseBullet0542::unload, &cChaseBullet0543::unload})
        unload();
    return control;
}

template <class T> std::string PathOf(size_t i = 0) {
    return T::EFFPATH + T::kFiles[i];
}

void BeastVariables(std::initializer_list<std::pair<K, float>> values) {
    InstallBossVariables(18, values);
}

} // namespace

class cBoss053Test : public BossTest {
protected:
    void TearDown() override {
        cMakeMap::m_StageParam = nullptr;
        cMakeMap::m_IsAutoPlay = false;
        for (auto unload : {&cChaseBullet0531::unload, &cChaseBullet0532::unload, &cChaseBullet0541::unload,
                            &cChaseBullet0542::unload, &cChaseBullet0543::unload})
            unload();
        BossTest::TearDown();
    }
    // Boss `n` (53 or 54) on the stage, asleep: its table brings no action, so the tests alone fire.
    template <class B> Obj<B> Start(int32_t n) {
        bossNumber = n;
        RegisterFlyerPrefab({});
        StartBossStage();
        const Obj<B> b = mm->GetBossBehaviour().As<B>();
        EXPECT_NE(b, nullptr);
        return b;
    }
    // Boss `n` (53 or 54) started afresh with a 16-point close-combat path: one call of its camera function at the
    // rate `rate` (053's CameraFuncNC, 054's CameraFuncNB) each time the answer is called.
    std::function<bool()> CloseCombatCamera(int32_t n, float rate) {
        TearDown();
        SetUp();
        Obj<cBoss053Behaviour> b53;
        Obj<cBoss054Behaviour> b54;
        if (n == 53)
            b53 = Start<cBoss053Behaviour>(53);
        else
            b54 = Start<cBoss054Behaviour>(54);
        if (b53 == nullptr && b54 == nullptr)
            return {};
        cBossOrbitPath& orbit = b53 != nullptr ? b53->m_Orbit : b54->m_Orbit;
        if (!cBossCameraHook::BuildOrbit(*mm, orbit, 1.0f, TavroEngine::Vector3(-2, 0, 3), 15.0f,
                                         TavroEngine::Vector3(0, 1, 6), 10.0f, 16))
            return {};
        return [b53, b54, rate] {
            if (b53 != nullptr) {
                b53->m_curRate = rate;
                return b53->CameraFuncNC();
            }
            b54->m_curRate = rate;
            return b54->CameraFuncNB();
        };
    }
public:
    void Frame() { Step(1.0 / 30.0); }

protected:
    // Frames of 1/30 s until `done` or `limit` frames; answers the frames stepped.
    int32_t StepUntil(const std::function<bool()>& done, int32_t limit) {
        int32_t f = 0;
        while (!done() && f < limit) {
            Step(1.0 / 30.0);
            ++f;
        }
        return f;
    }
};

// The ring lives DEFAULT_LIFE / speed: 3.0 s at speed 1 (boss 053's defaults, 0.2 x 5) and 1.5 s at speed 2; 054's
// ring the same whatever the player does, never touching DistanceMin.
TEST_F(cBoss053Test, TheRingLivesThreeSecondsAtItsDefaultSpeed) {
    const Obj<cBoss053Behaviour> b = Start<cBoss053Behaviour>(53);
    ASSERT_NE(b, nullptr);
    BeastTemplate(PathOf<cChaseBullet0531>(0), {u"anim"});
    BeastTemplate(PathOf<cChaseBullet0531>(1), {});
    struct Case {
        float speed;
        int32_t frames; // at 1/30 s: the frame whose step takes the timer to 0 or below
    } cases[] = {{b->ATK_NA_EF_SPEED0 * b->ATK_NA_EF_SPEED, 90}, {2.0f, 45}};
    for (const Case& c : cases) {
        const Ref<cChaseBullet0531> ring = MakeRef<cChaseBullet0531>(mm->gameObject());
        // Far down the course: the player is never on its line.
        ASSERT_NE(ring->EntryDirect(mm->transform(), 0, 0, 400, c.speed), nullptr);
        EXPECT_NEAR(ring->m_WaitCount, 3.0f / c.speed, 1e-5f);
        mm->AddBullets(ring);
        const int32_t f = StepUntil([&] { return ring->GetObject() == nullptr; }, 200);
        EXPECT_NEAR(f, c.frames, 1) << c.speed;
    }
}

// Under the collision display 054's shock, which never tests the player, draws no band although its spawner hands it
// the collision fields (a ring that hits draws one: cBoss031Test).
TEST_F(cBoss053Test, OnlyTheHittingRingDrawsItsBandUnderTheCollisionDisplay) {
    const Obj<cBoss054Behaviour> b = Start<cBoss054Behaviour>(54);
    ASSERT_NE(b, nullptr);
    BeastTemplate(PathOf<cChaseBullet0541>(0), {u"anim"});
    Tovrin1_Debug::cDebugSetting::set_showCollision(true);
    const Ref<cChaseBullet0541> shows = MakeRef<cChaseBullet0541>(mm->gameObject());
    shows->COLLISION_SCALE = b->ATK_NA_COLLISION_SCALE;
    const bool entered = shows->EntryDirect(mm->transform(), 0, 0, 400, 1) != nullptr;
    Tovrin1_Debug::cDebugSetting::set_showCollision(false);
    ASSERT_TRUE(entered);
    ASSERT_NE(shows->m_AnimObj, nullptr);
    EXPECT_EQ(shows->m_AnimObj->GetComponent<mbChaseDispCollider>(), nullptr);
}

// A player at the ring's centre with a ring of radius 0 is on its line: with auto play off one bomb is placed on
// the player (it carries near attack A's record) and DistanceMin is 0 for the rest of the attack; with auto play on
// the player jumps instead and the attack keeps the large value (a plain dodge). In the air the ring does nothing.
TEST_F(cBoss053Test, OnTheRingsLineOneBombIsPlacedOrAutoPlayJumps) {
    const Obj<cBoss053Behaviour> b = Start<cBoss053Behaviour>(53);
    ASSERT_NE(b, nullptr);
    const Obj<GameObject> anim = BeastTemplate(PathOf<cChaseBullet0531>(0), {u"anim"});
    BeastTemplate(PathOf<cChaseBullet0531>(1), {});
    anim->transform()->GetChild(0)->set_localScale(TavroEngine::Vector3(0, 1, 1));
    for (const bool autoPlay : {false, true}) {
        cMakeMap::m_IsAutoPlay = autoPlay;
        b->m_DistanceMin = 10000.0f;
        const Ref<cChaseBullet0531> ring = MakeRef<cChaseBullet0531>(mm->gameObject());
        ASSERT_NE(ring->EntryDirect(mm->transform(), mm->GetPlayerX(), mm->GetPlayerY(), mm->GetPlayerZ(), 1.0f),
                  nullptr);
        mm->AddBullets(ring);
        for (int i = 0; i < 10; ++i)
            Step(1.0 / 30.0);
        if (autoPlay) {
            EXPECT_TRUE(ring->m_SemiAuto);
            EXPECT_EQ(ring->m_BombsPlaced, 0);
            EXPECT_EQ(b->m_DistanceMin, cChaseBullet::LARGE_NUM);
        } else {
            EXPECT_EQ(ring->m_BombsPlaced, 1) << "one bomb an attack";
            EXPECT_EQ(b->m_DistanceMin, 0.0f);
            const Obj<GameObject> player = mm->GetPlayer();
            const Obj<cChaseAttackInfo> info = player->GetComponentInChildren<cChaseAttackInfo>();
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->m_Kind, K::BOSS_ATTACK_NA);
        }
        ring->RemoveBullet();
    }
}

// The update that runs the ring's timer out still tests the player: a ring of one frame's life places its bomb.
TEST_F(cBoss053Test, TheRingsLastUpdateStillTestsThePlayer) {
    const Obj<cBoss053Behaviour> b = Start<cBoss053Behaviour>(53);
    ASSERT_NE(b, nullptr);
    const Obj<GameObject> anim = BeastTemplate(PathOf<cChaseBullet0531>(0), {u"anim"});
    BeastTemplate(PathOf<cChaseBullet0531>(1), {});
    anim->transform()->GetChild(0)->set_localScale(TavroEngine::Vector3(0, 1, 1));
    cMakeMap::m_IsAutoPlay = false;
    b->m_DistanceMin = 10000.0f;
    const Ref<cChaseBullet0531> ring = MakeRef<cChaseBullet0531>(mm->gameObject());
    // 3.0 / 120 = 0.025 s: the first 1/30 s update runs it out.
    ASSERT_NE(ring->EntryDirect(mm->transform(), mm->GetPlayerX(), mm->GetPlayerY(), mm->GetPlayerZ(), 120.0f),
              nullptr);
    mm->AddBullets(ring);
    Step(1.0 / 30.0);
    EXPECT_EQ(ring->GetObject(), nullptr) << "the ring ended in that update";
    EXPECT_EQ(ring->m_BombsPlaced, 1);
    EXPECT_EQ(b->m_DistanceMin, 0.0f);
}

// The puff slides BULLET_MOVE_X_TIME (unbounded), holds BULLET_WAIT_TIME (a negative one skips the hold), then
// travels 30 / BULLET_SPEED + 0.5 held inside the walls; it counts in m_BulletNum from entry to removal, and a
// puff the stage drops early gives its count back once.
TEST_F(cBoss053Test, ThePuffSlidesHoldsAndTravelsCountingItselfOnce) {
    const Obj<cBoss053Behaviour> b = Start<cBoss053Behaviour>(53);
    ASSERT_NE(b, nullptr);
    BeastTemplate(PathOf<cChaseBullet0532>(), {u"bomb"});
    struct Case {
        float wait;
        int32_t frames; // slide 1 s + hold + travel 30 / 10 + 0.5, at 1/30 s
    } cases[] = {{0.5f, 30 + 15 + 105}, {-1.0f, 30 + 105}};
    for (const Case& c : cases) {
        b->m_BulletNum = 0;
        const Ref<cChaseBullet0532> puff = MakeRef<cChaseBullet0532>(mm->gameObject());
        puff->BULLET_MOVE_X_SPEED = 5.0f;
        puff->BULLET_MOVE_X_TIME = 1.0f;
        puff->BULLET_WAIT_TIME = c.wait;
        puff->BULLET_SPEED = 10.0f;
        ASSERT_NE(puff->EntryDirect(mm->transform(), 0, 1, 400), nullptr);
        mm->AddBullets(puff);
        EXPECT_EQ(b->m_BulletNum, 1);
        float peakX = 0;
        bool clamped = false;
        const int32_t f = StepUntil(
            [&] {
                peakX = std::max(peakX, puff->m_X);
                if (puff->m_State == cChaseEnemy::eAIState::AI_STATE_ACCEL2)
                    clamped = clamped || puff->m_X <= 2.7f;
                return puff->GetObject() == nullptr;
            },
            400);
        EXPECT_NEAR(f, c.frames, 2) << c.wait;
        EXPECT_GT(peakX, 4.9f) << "the slide is not bounded";
        EXPECT_TRUE(clamped) << "the walls hold it once it travels";
        EXPECT_EQ(b->m_BulletNum, 0);
    }
    const Ref<cChaseBullet0532> dropped = MakeRef<cChaseBullet0532>(mm->gameObject());
    ASSERT_NE(dropped->EntryDirect(mm->transform(), 0, 1, 400), nullptr);
    mm->AddBullets(dropped);
    EXPECT_EQ(b->m_BulletNum, 1);
    TavroEngine::Object::Destroy(dropped->GetObject());
    Step(1.0 / 30.0);
    Step(1.0 / 30.0);
    EXPECT_EQ(b->m_BulletNum, 0) << "dropped by the stage: its count back once";
}

// The puff has no semi-automatic jump rule: a jump under semi-automatic input does not end its measuring, so the
// attack keeps the player's real distance.
TEST_F(cBoss053Test, APuffKeepsMeasuringThroughAJumpUnderSemiAutomaticInput) {
    const Obj<cBoss053Behaviour> b = Start<cBoss053Behaviour>(53);
    ASSERT_NE(b, nullptr);
    BeastTemplate(PathOf<cChaseBullet0532>(), {u"bomb"});
    b->m_DistanceMin = 10000.0f;
    const Ref<cChaseBullet0532> puff = MakeRef<cChaseBullet0532>(mm->gameObject());
    puff->BULLET_MOVE_X_SPEED = 0;
    puff->BULLET_MOVE_X_TIME = 0.01f;
    puff->BULLET_WAIT_TIME = -1.0f;
    ASSERT_NE(puff->EntryDirect(mm->transform(), mm->GetPlayerX(), 1, 40), nullptr);
    mm->AddBullets(puff);
    const Obj<cPlayer01Behaviour> rider = mm->get_ChasePlayer()->GetPlayerBehavior();
    ASSERT_NE(rider, nullptr);
    rider->m_IsJump = true;
    mm->set_InputSemiAuto(true);
    for (int i = 0; i < 10; ++i)
        Step(1.0 / 30.0);
    rider->m_IsJump = false;
    mm->set_InputSemiAuto(false);
    EXPECT_EQ(puff->m_State, cChaseEnemy::eAIState::AI_STATE_ACCEL2) << "travelling";
    EXPECT_GT(b->m_DistanceMin, 0.0f);
    EXPECT_LT(b->m_DistanceMin, 100.0f) << "the jump did not end the puff's measuring";
    puff->RemoveBullet();
}

// A rock with fall speed 1 and wait 2 waits 2 s, then stays 7 s more; one that lands (its body carried more than 1
// below its origin) leaves the count at once, one without a body gives it back when it is removed (else the rock
// fall waited for ever).
TEST_F(cBoss053Test, TheRockWaitsFallsAndLiesAndAlwaysGivesItsCountBack) {
    const Obj<cBoss054Behaviour> b = Start<cBoss054Behaviour>(54);
    ASSERT_NE(b, nullptr);
    for (const bool body : {true, false}) {
        BeastTemplate(PathOf<cChaseBullet0543>(), {u"bomb"});
        b->m_BulletNum = 0;
        const Ref<cChaseBullet0543> rock = MakeRef<cChaseBullet0543>(mm->gameObject());
        ASSERT_NE(rock->EntryDirect(mm->transform(), 0, 0, 400, 1.0f, 2.0f), nullptr);
        mm->AddBullets(rock);
        EXPECT_EQ(b->m_BulletNum, 1);
        ASSERT_NE(rock->m_Bomb, nullptr);
        // A template without its "bomb" body, as the entry finds it.
        if (!body)
            rock->m_Bomb = nullptr;
        const int32_t waited = StepUntil([&] { return rock->m_State == cChaseEnemy::eAIState::AI_STATE_ACCEL1; }, 200);
        EXPECT_NEAR(waited, 60, 1);
        if (body) {
            // The fall animation carries the body down: it lands in that update.
            rock->m_Bomb->transform()->set_localPosition(TavroEngine::Vector3(0, -1.5f, 0));
            Step(1.0 / 30.0);
            EXPECT_TRUE(rock->m_FallDone);
            EXPECT_EQ(b->m_BulletNum, 0);
        }
        const int32_t lay = StepUntil([&] { return rock->GetObject() == nullptr; }, 400);
        EXPECT_NEAR(waited + lay + (body ? 1 : 0), 60 + 210, 2) << body;
        EXPECT_EQ(b->m_BulletNum, 0) << "the count back once, body " << body;
    }
}

// A falling rock lowers the attack's nearest approach by whatever the distance look-up answers: a body with its
// collider on gives its distance, one with it off gives the look-up's -1, which then ends the measuring.
TEST_F(cBoss053Test, TheFallingRockTakesAnyLowerDistanceTheMinusOneIncluded) {
    const Obj<cBoss054Behaviour> b = Start<cBoss054Behaviour>(54);
    ASSERT_NE(b, nullptr);
    BeastTemplate(PathOf<cChaseBullet0543>(), {u"bomb"});
    for (const bool colliderOn : {true, false}) {
        const Ref<cChaseBullet0543> rock = MakeRef<cChaseBullet0543>(mm->gameObject());
        ASSERT_NE(rock->EntryDirect(mm->transform(), 0, 0, 400, 1.0f, 0.01f), nullptr);
        mm->AddBullets(rock);
        ASSERT_NE(rock->m_Bomb, nullptr);
        rock->m_Bomb->GetComponent<TavroEngine::BoxCollider>()->set_enabled(colliderOn);
        StepUntil([&] { return rock->m_State == cChaseEnemy::eAIState::AI_STATE_ACCEL1; }, 10);
        b->set_DistanceMin(10000.0f);
        Step(1.0 / 30.0);
        Step(1.0 / 30.0);
        ASSERT_FALSE(rock->m_FallDone);
        if (colliderOn) {
            EXPECT_GE(b->DistanceMin(), 0.0f);
            EXPECT_LT(b->DistanceMin(), 10000.0f);
        } else {
            EXPECT_FLOAT_EQ(b->DistanceMin(), -1.0f);
        }
        rock->RemoveBullet();
    }
}

// A rock whose body goes down in the update that runs its timer out still lands in that update (sound, camera).
TEST_F(cBoss053Test, TheRocksLastUpdateStillSeesItLand) {
    const Obj<cBoss054Behaviour> b = Start<cBoss054Behaviour>(54);
    ASSERT_NE(b, nullptr);
    BeastTemplate(PathOf<cChaseBullet0543>(), {u"bomb"});
    const Ref<cChaseBullet0543> rock = MakeRef<cChaseBullet0543>(mm->gameObject());
    ASSERT_NE(rock->EntryDirect(mm->transform(), 0, 0, 400, 1.0f, 0.01f), nullptr);
    mm->AddBullets(rock);
    StepUntil([&] { return rock->m_State == cChaseEnemy::eAIState::AI_STATE_ACCEL1; }, 10);
    rock->m_WaitCount = 0.01f;
    rock->m_Bomb->transform()->set_localPosition(TavroEngine::Vector3(0, -1.5f, 0));
    mm->set_BossCamera(0);
    Step(1.0 / 30.0);
    EXPECT_EQ(rock->GetObject(), nullptr) << "removed in that update";
    EXPECT_TRUE(rock->m_FallDone);
    EXPECT_FLOAT_EQ(mm->get_BossCamera(), cChaseBullet0543::DOSIN_WAIT);
}

// The default grid is 5 columns (4 / 0.769) by 1 row (11 / 6.666): cells at x -2, -1, 0, 1, 2, all at z 17.5. A
// draw equal to a taken cell moves up past every taken one. More rocks than cells are held to the cells.
TEST_F(cBoss053Test, TheRockGridHasFiveColumnsAtZ175AndRocksTakeDistinctCells) {
    cBoss054Behaviour b;
    int32_t cols = 0, rows = 0;
    b.RockGrid(cols, rows);
    EXPECT_EQ(cols, 5);
    EXPECT_EQ(rows, 1);
    const float xs[5] = {-2, -1, 0, 1, 2};
    for (int32_t r = 0; r < 5; ++r) {
        float x = 0, z = 0;
        b.RockCell(r, cols, rows, x, z);
        EXPECT_NEAR(x, xs[r], 1e-5f);
        EXPECT_NEAR(z, 17.5f, 1e-5f);
    }
    struct Case {
        int32_t draw;
        std::vector<int32_t> taken;
        int32_t cell;
    } cases[] = {{0, {}, 0}, {1, {1}, 2}, {1, {2, 1}, 3}, {0, {0, 1, 2}, 3}, {2, {0, 4}, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(cBoss054Behaviour::NextFreeCell(c.draw, c.taken), c.cell) << c.draw;
}

// Near attack A on the stage: four rocks in four columns at z 17.5 with the defaults; BOSSVAR_001 0 falls back to
// 7 s between rocks (not the class's 0.7); BOSSVAR_002 10 asks for more rocks than the 5 cells and 5 fall.
TEST_F(cBoss053Test, TheRockFallPlacesItsRocksOnDistinctCellsUntilTheGridIsFull) {
    const Obj<cBoss054Behaviour> b = Start<cBoss054Behaviour>(54);
    ASSERT_NE(b, nullptr);
    BeastTemplate(PathOf<cChaseBullet0541>(0), {u"anim"});
    BeastTemplate(PathOf<cChaseBullet0543>(), {});
    struct Case {
        float var1, var2;
        int32_t rocks;
        float gap;
    } cases[] = {{0, 0, 4, 7.0f}, {0.1f, 10, 10, 0.1f}};
    for (const Case& c : cases) {
        BeastVariables(
            {{K::BOSSVAR_001, c.var1}, {K::BOSSVAR_002, c.var2}, {K::BOSSVAR_003, 0.5f}, {K::BOSSVAR_004, 5}});
        b->m_Rocks = 0;
        b->m_RockPlaces.clear();
        b->m_ActionNA1done = false;
        b->StartCoroutine(b->ActionTypeNAtkA());
        StepUntil([&] { return b->m_ActionNA1done; }, 30 * 60);
        EXPECT_TRUE(b->m_ActionNA1done);
        EXPECT_NEAR(b->ATK_NA_EF_INTERVAL, c.gap, 1e-6f);
        ASSERT_EQ(int32_t(b->m_RockPlaces.size()), c.rocks);
        // The default grid is one row of 5: its first five rocks take a column each; the rest draw from an empty
        // range and land by the same formulas wherever the engine's draw puts them.
        std::set<float> columns;
        for (size_t i = 0; i < b->m_RockPlaces.size(); ++i)
            if (i < 5)
                columns.insert(b->m_RockPlaces[i].x);
        for (const auto& p : b->m_RockPlaces)
            EXPECT_NEAR(p.z, 17.5f, 1e-5f);
        EXPECT_EQ(int32_t(columns.size()), std::min(c.rocks, 5)) << "each rock its own column while there are cells";
        EXPECT_EQ(b->m_BulletNum, 0);
        StepUntil([&] { return !b->m_ActionRunning; }, 200);
    }
}

// The stage tunings read at each attack's start: a block whose first value is not above 0 takes its fallbacks
// (053's ring 5 and 3, 054's spit's ill interval 70 not the class's 100); values are clamped (50 to 20).
TEST_F(cBoss053Test, StageTuningsFallBackAsABlockAndAreClamped) {
    cBoss053Behaviour b3;
    cBoss054Behaviour b4;
    BeastVariables({{K::BOSSVAR_001, 50}, {K::BOSSVAR_002, 0}});
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_001, 5, 0.1f, 20, &b3.ATK_NA_EF_SPEED}, {K::BOSSVAR_002, 3, 0.01f, 10, &b3.ATK_NA_WAIT2}});
    EXPECT_EQ(b3.ATK_NA_EF_SPEED, 20.0f);
    EXPECT_EQ(b3.ATK_NA_WAIT2, 0.01f);
    BeastVariables({{K::BOSSVAR_007, 7.9f}, {K::BOSSVAR_006, 1}});
    b4.ReadPressTuning();
    EXPECT_EQ(b4.ATK_A_MOVE_SPEED, 5.0f) << "BOSSVAR_016 absent: the block's fallbacks";
    cBoss053Behaviour rams;
    cBossForms::ReadStageTuning({{K::BOSSVAR_006, 5, 0.1f, 20, &rams.ATK_NC_RUSH_SPEED},
                                 {K::BOSSVAR_007, 3, 1, 5, nullptr, &rams.ATK_NC_RUSH_NUM},
                                 {K::BOSSVAR_008, 2, 0.01f, 10, &rams.ATK_NC_WAIT3}});
    EXPECT_EQ(rams.ATK_NC_RUSH_NUM, 5) << "7.9 truncated to 7, clamped to 5";
}

// The dodge judgement: above the threshold a nice dodge, above 0 up to it a cool one, 0 (hit) nothing.
TEST_F(cBoss053Test, TheDodgeJudgementsLimits) {
    const Obj<cBoss053Behaviour> b = Start<cBoss053Behaviour>(53);
    ASSERT_NE(b, nullptr);
    struct Case {
        float distance;
        int32_t nice, cool;
    } cases[] = {{2.5f, 0, 1}, {2.51f, 1, 0}, {0.0f, 0, 0}, {10000.0f, 1, 0}};
    for (const Case& c : cases) {
        b->m_Dodges = b->m_CoolDodges = 0;
        b->m_DistanceMin = c.distance;
        b->Judge(2.5f);
        EXPECT_EQ(b->m_Dodges, c.nice) << c.distance;
        EXPECT_EQ(b->m_CoolDodges, c.cool) << c.distance;
    }
}

// A weapon hit with BOSSVAR_009 at 100 % grants the counter: the update asks for the press every frame until its
// hit window ends the counter. A hit during the press grants none.
TEST_F(cBoss053Test, AWeaponHitGrantsTheCounterAndThePressEndsIt) {
    auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    enemy.hp = enemy.hpMax = 1000;
    const Obj<cBoss053Behaviour> b = Start<cBoss053Behaviour>(53);
    ASSERT_NE(b, nullptr);
    BeastVariables({{K::BOSSVAR_009, 100}});
    BossEntity()->m_LastDamageKind = K::PLAYER_WEAPON;
    b->ExecDamage(1, 0);
    EXPECT_TRUE(b->m_CounterAttack);
    EXPECT_EQ(b->m_Counters, 1);
    Step(1.0 / 30.0);
    EXPECT_TRUE(b->m_Action == cBossBehaviour::eAction::ACTION_ATTACK_A ||
                b->m_NextAction == cBossBehaviour::eAction::ACTION_ATTACK_A);
    StepUntil([&] { return !b->m_CounterAttack; }, 30 * 10);
    EXPECT_FALSE(b->m_CounterAttack) << "the press's hit window ends the counter";
    EXPECT_EQ(b->m_Presses, 1);
    // During the press (running attack A) no counter is rolled.
    b->m_RejectCounterAttack = false;
    b->m_ActionRunning = true;
    b->m_Action = cBossBehaviour::eAction::ACTION_ATTACK_A;
    b->ExecDamage(1, 0);
    EXPECT_FALSE(b->m_CounterAttack);
}

// A hit during the press's window closes it the next frame: the volume, its attack info and the counter go at once
// instead of staying armed for the rest of the window (1 s for 053, 0.5 s for 054), and the press counts no dodge.
template <class B> void PressWindowClosesOnAHit(cBoss053Test& t, const Obj<B>& b, cMakeMap& mm) {
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->m_ControlObject, nullptr);
    Obj<GameObject> bomb = FindBombCollision(b->m_ControlObject);
    if (bomb == nullptr) {
        bomb = GameObject::Create(u"bomb");
        bomb->transform()->set_parent(b->m_ControlObject->transform());
        bomb->AddComponent<TavroEngine::BoxCollider>()->set_enabled(false);
        bomb->AddComponent<cChaseCollision>();
    }
    const Obj<TavroEngine::Collider> col = bomb->GetComponent<TavroEngine::Collider>();
    col->set_enabled(false);
    b->m_CounterAttack = true;
    b->StartCoroutine(b->ActionTypeAtkA());
    int32_t f = 0;
    for (; !col->enabled() && f < 30 * 10; ++f)
        t.Frame();
    ASSERT_TRUE(col->enabled()) << "the press armed its volume";
    ASSERT_NE(bomb->GetComponent<cChaseAttackInfo>(), nullptr);
    const int32_t judged = b->m_Judged;
    mm.get_ChasePlayer()->BarrierWaitCount = 1.0f;
    t.Frame();
    mm.get_ChasePlayer()->BarrierWaitCount = 1.0f;
    t.Frame();
    mm.get_ChasePlayer()->BarrierWaitCount = 0.0f;
    EXPECT_EQ(b->m_DistanceMin, 0.0f);
    EXPECT_FALSE(col->enabled()) << "the window ends on the hit";
    EXPECT_FALSE(b->m_CounterAttack);
    EXPECT_EQ(b->m_Judged, judged + 1);
    EXPECT_EQ(b->m_Dodges + b->m_CoolDodges, 0);
    t.Frame();
    EXPECT_EQ(bomb->GetComponent<cChaseAttackInfo>(), nullptr);
}

TEST_F(cBoss053Test, ThePressWindowClosesOnAHit) {
    const Obj<cBoss053Behaviour> b = Start<cBoss053Behaviour>(53);
    PressWindowClosesOnAHit(*this, b, *mm);
}

TEST_F(cBoss053Test, ThePressWindowOf054ClosesOnAHit) {
    const Obj<cBoss054Behaviour> b = Start<cBoss054Behaviour>(54);
    PressWindowClosesOnAHit(*this, b, *mm);
}

// A killing hit during the rams stops the close combat with the steering turned: the death puts it back.
TEST_F(cBoss053Test, DeathDuringTheRamsPutsTheSteeringBack) {
    auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    enemy.hp = enemy.hpMax = 10;
    const Obj<cBoss053Behaviour> b = Start<cBoss053Behaviour>(53);
    ASSERT_NE(b, nullptr);
    b->StartCoroutine(b->ActionTypeNAtkC());
    StepUntil([&] { return b->m_Rams > 0; }, 30 * 20);
    ASSERT_GT(b->m_Rams, 0);
    EXPECT_NEAR(b->m_SteerTurn, 180.0f, 1e-3f) << "turned for the rams";
    b->ExecDamage(10, 0);
    Step(1.0 / 30.0);
    EXPECT_EQ(b->m_SteerTurn, 0.0f);
    EXPECT_EQ(b->m_Action, cBossBehaviour::eAction::ACTION_DEAD);
}

// A swing of no time (ATK_NC_WAIT1 0 or below) turns nothing: the rate and the steering stay as they were.
TEST_F(cBoss053Test, ASwingOfNoTimeLeavesTheSteering) {
    const Obj<cBoss053Behaviour> b = Start<cBoss053Behaviour>(53);
    ASSERT_NE(b, nullptr);
    for (const float wait : {0.0f, -1.0f}) {
        b->StopAllCoroutines();
        b->ATK_NC_WAIT1 = wait;
        b->m_curRate = 0;
        b->StartCoroutine(b->ActionTypeAtkNC1());
        Step(1.0 / 30.0);
        EXPECT_EQ(b->m_curRate, 0.0f) << wait;
        EXPECT_EQ(b->m_SteerTurn, 0.0f) << wait;
    }
}

// The close combat (053's near attack C, 054's near attack B) ends with the camera and the steering swinging back
// while the boss moves off ahead: the move (1 s) and the last second's wait, not the swing before them.
TEST_F(cBoss053Test, TheCloseCombatSwingsBackWhileTheBossMovesOff) {
    for (const int32_t n : {53, 54}) {
        SCOPED_TRACE(n);
        TearDown();
        SetUp();
        Obj<cBossBehaviour> boss;
        int32_t rams = 0;
        if (n == 53) {
            const Obj<cBoss053Behaviour> b = Start<cBoss053Behaviour>(53);
            ASSERT_NE(b, nullptr);
            b->StartCoroutine(b->ActionTypeNAtkC());
            boss = b;
        } else {
            const Obj<cBoss054Behaviour> b = Start<cBoss054Behaviour>(54);
            ASSERT_NE(b, nullptr);
            b->StartCoroutine(b->ActionTypeNAtkB());
            boss = b;
        }
        const auto rate = [&] {
            return n == 53 ? boss.As<cBoss053Behaviour>()->m_curRate : boss.As<cBoss054Behaviour>()->m_curRate;
        };
        const auto ramsNow = [&] {
            return n == 53 ? boss.As<cBoss053Behaviour>()->m_Rams : boss.As<cBoss054Behaviour>()->m_Rams;
        };
        const int32_t want = n == 53 ? boss.As<cBoss053Behaviour>()->ATK_NC_RUSH_NUM
                                     : boss.As<cBoss054Behaviour>()->ATK_NB_RUSH_NUM;
        StepUntil([&] { return ramsNow() >= want && rate() < 1.0f; }, 30 * 60);
        rams = ramsNow();
        ASSERT_EQ(rams, want);
        ASSERT_EQ(camera->get_BossAim(), 0.0f) << "the attack's camera aim off";
        const float z0 = boss->m_Z;
        bool movedInSwing = false;
        // The attack's end turns the camera's boss aim back on.
        const int32_t frames = StepUntil(
            [&] {
                movedInSwing = movedInSwing || (rate() > 0.05f && std::abs(boss->m_Z - z0) > 1.0f);
                return camera->get_BossAim() > 0;
            },
            30 * 10);
        EXPECT_TRUE(movedInSwing) << "the boss moves off while the view still looks back";
        EXPECT_LT(frames / 30.0, 2.0) << "the move and the last second's wait, no swing before them";
        EXPECT_EQ(rate(), 0.0f);
    }
}

// The close combat's view (053's near attack C, 054's near attack B) leans with the rider's steering, -25 degrees
// at full steer: at the blend's start and on the hook's last call, when the view comes back.
TEST_F(cBoss053Test, TheCloseCombatsViewLeansWithTheSteering) {
    for (const int32_t n : {53, 54}) {
        SCOPED_TRACE(n);
        const std::function<bool()> frame = CloseCombatCamera(n, 0);
        ASSERT_TRUE(frame);
        const Obj<GameObject> stand = cChaseCamera::get_StandCamera();
        const Obj<cChasePlayer> player = mm->get_ChasePlayer();
        ASSERT_NE(stand, nullptr);
        ASSERT_NE(player, nullptr);
        for (const float steer : {0.0f, 0.8f, -1.0f}) {
            player->SteerInputOld = steer;
            const TavroEngine::Quaternion expected =
                TavroEngine::Quaternion::Euler(camera->CameraPitchOld, 0, -25.0f * steer);
            mm->set_BossCamera(5.0f);
            EXPECT_TRUE(frame());
            EXPECT_NEAR(TavroEngine::Quaternion::Angle(stand->transform()->localRotation(), expected), 0, 0.1f)
                << "steer " << steer;
            mm->set_BossCamera(0.0f);
            EXPECT_FALSE(frame());
            EXPECT_NEAR(TavroEngine::Quaternion::Angle(stand->transform()->localRotation(), expected), 0, 0.1f)
                << "steer " << steer << ", the last call";
        }
    }
}

// The close combat's camera (053's near attack C, 054's near attack B) brings the stand camera's parent along with
// the player's forward offset, (0, 0.05, -0.3) times it, after every frame, on the path and on the last call.
TEST_F(cBoss053Test, TheCloseCombatsCameraBringsTheStandParentAlong) {
    for (const int32_t n : {53, 54}) {
        SCOPED_TRACE(n);
        const std::function<bool()> frame = CloseCombatCamera(n, 0.5f);
        ASSERT_TRUE(frame);
        const Obj<GameObject> stand = cChaseCamera::get_StandCamera();
        const Obj<cChasePlayer> player = mm->get_ChasePlayer();
        ASSERT_NE(stand, nullptr);
        ASSERT_NE(player, nullptr);
        const Obj<TavroEngine::Transform> parent = stand->transform()->parent();
        ASSERT_NE(parent, nullptr);
        for (const auto& [oz, time] : {std::pair{4.0f, 5.0f}, std::pair{-3.0f, 0.0f}}) {
            player->PlayerOffsetZ = oz;
            parent->set_localPosition(TavroEngine::Vector3(9, 9, 9));
            mm->set_BossCamera(time);
            EXPECT_EQ(frame(), time > 0);
            EXPECT_NEAR(TavroEngine::Vector3::Distance(parent->localPosition(),
                                                       TavroEngine::Vector3(0, 0.05f * oz, -0.3f * oz)),
                        0, 1e-5f)
                << (time > 0 ? "on the path" : "the last call");
        }
    }
}

// The ring, puff and rock read their boss's fields: under another boss they are not entered (nothing made).
TEST_F(cBoss053Test, TheProjectilesRefuseAnotherBoss) {
    bossNumber = 23;
    RegisterFlyerPrefab({});
    StartBossStage();
    BeastTemplate(PathOf<cChaseBullet0531>(0), {u"anim"});
    BeastTemplate(PathOf<cChaseBullet0532>(), {u"bomb"});
    BeastTemplate(PathOf<cChaseBullet0543>(), {u"bomb"});
    const size_t before = mm->transform()->childCount();
    EXPECT_EQ(MakeRef<cChaseBullet0531>(mm->gameObject())->EntryDirect(mm->transform(), 0, 0, 60, 1), nullptr);
    EXPECT_EQ(MakeRef<cChaseBullet0532>(mm->gameObject())->EntryDirect(mm->transform(), 0, 0, 60), nullptr);
    EXPECT_EQ(MakeRef<cChaseBullet0543>(mm->gameObject())->EntryDirect(mm->transform(), 0, 0, 60, 1, 2), nullptr);
    EXPECT_EQ(size_t(mm->transform()->childCount()), before);
}

} // namespace BossTests
