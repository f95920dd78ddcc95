// The chase stage frame with a boss fight at its heaviest against the same stage without it, in one run: boss 003
// split into its main body and four copies (five boss bodies, each with its entity, behaviour, 2D body and lock-on
// marks, updated and placed on the course every frame) and 150 live boss projectiles (the bombs' warning areas,
// cChaseBullet0034, standing on the road for the whole run and updated by the stage's projectile loop), against the
// stage with no boss and no projectiles. The stage is the chase tests' (ChaseStageFixture on its script loop, its
// test course) with the boss tests' code-built boss prefabs and effect templates (BossTestFixture); the boss has no
// behaviour table, so it fights nothing of its own and the load stays the same every frame. One iteration is one
// frame of 1/30 s. The difference of the two is the boss's share of the 16.7 ms frame budget (target: under 10 %).
// A second boss row: boss 021 throwing its mines with a helicopter action running and 150 of its projectiles.
// Figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include "engine/animation/AnimationManager.h"
#include "engine/animation/AnimationModule.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/player/EngineStartup.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss021Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss003.h"
#include "game/chase/bullet/cChaseBulletBoss021.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/boss/BossTestFixture.h"
#include "tools/bench/BenchScene.h"

#include <string>
#include <vector>

namespace {

constexpr int kCopies = 4;
constexpr int kProjectiles = 150;

void EnsureEngine() {
    static const bool modules = (InitializeAnimationModule(), bench::EnsureEngineOnce([] {}),
                                 InitializeEngineGraphics(), RegisterPhysicsBindings(), true);
    (void)modules;
}

std::vector<std::string> Boss003Templates() {
    const std::string path = TAVRO_BOSS003_PATH "Eff_Boss002_Type001_";
    std::vector<std::string> files;
    for (const char* f :
         {"Rush_ConfuMark_00", "Rush_smoke_00", "Rush_01", "Smoke_00", "Gun_01", "NearRollingAttack_00",
          "NearRollingAttack_01", "Gun_00", "Mine_00", "Explosives_Burst_00", "WarningArea_00", "Rush_00"})
        files.push_back(path + f + ".prefab");
    return files;
}

std::vector<std::string> Boss021Templates() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss010_Type001/Eff_Boss010_Type001_";
    std::vector<std::string> files;
    for (const char* f :
         {"MuzzleSmoke_00", "NearRushAttack_00", "MachineGun_MuzzleFlash_00", "SpinAttack_00", "SpinAttack_01",
          "RayBall_00", "Bomb", "RayBallHit_00", "Pyramid_00", "Mine_00", "PlasmaGrenade_01", "Heli", "Rocket_00",
          "RocketBurst_00", "Hovering_00", "DangerMarker_00", "MachineGun_00"})
        files.push_back(path + f + ".prefab");
    return files;
}

// The boss tests' stage, driven by hand.
class BossStage : public BossTests::BossTest {
public:
    void TestBody() override {}

    // With `boss`, boss 003 races with four copies in slots 1 to 4 and 150 warning areas on the road; without, the
    // stage races alone.
    bool Build(bool boss) {
        SetUp();
        if (!boss) {
            cMakeMap::m_BossKind = Tovrin1::Chase::eItemKind::NONE;
            BuildStage();
            Step();
            mm->m_raceStat = eRaceStat::RACE;
            Step();
            return mm->GetBoss() == nullptr;
        }
        bossNumber = 3;
        RegisterEffects(Boss003Templates());
        StartBossStage();
        if (mm->GetBoss() == nullptr || mm->GetBoss()->GetObject() == nullptr)
            return false;
        using Tovrin1::Chase::cChaseEnemy;
        for (int32_t slot = 1; slot <= kCopies; ++slot) {
            const Ref<cChaseEnemy> copy = cChaseEnemy::CreateBoss(cMakeMap::get_bossKind(), mm->gameObject());
            if (copy == nullptr ||
                copy->EntryEnemy(mm->transform(), cMakeMap::get_bossKind(), 2, false, 0, 0, slot) == nullptr)
                return false;
            mm->SetChaseBossSlot(slot, copy);
        }
        for (int i = 0; i < kProjectiles; ++i) {
            const auto mark = MakeRef<Tovrin1::Chase::cChaseBullet0034>(mm->gameObject());
            mark->LIFE_SPAN = 1e6f; // standing for the whole run
            if (mark->EntryDirect(mm->transform(), float(i % 5 - 2), 0.0f, 30.0f + 0.5f * float(i), 1.0f) == nullptr)
                return false;
            mm->AddBullets(mark);
        }
        Frame30();
        return mm->GetBullets().size() >= size_t(kProjectiles);
    }
    // Boss 021 in near attack A (started again whenever it ends) with a helicopter action always running (the
    // marks and machine gun, started again when it ends), and 150 live projectiles of its classes standing for the
    // whole run: mines in a long flight, grenades with a long life, rockets parked at the helicopter's muzzle and
    // machine-gun strafes.
    bool Build021() {
        SetUp();
        bossNumber = 21;
        RegisterEffects(Boss021Templates());
        StartBossStage();
        m_021 = mm->GetBossBehaviour().As<cBoss021Behaviour>();
        if (m_021 == nullptr || mm->GetBoss() == nullptr)
            return false;
        const Obj<TavroEngine::GameObject> muzzle = TavroEngine::GameObject::Create(u"muzzleR1");
        muzzle->transform()->set_parent(mm->transform());
        using namespace Tovrin1::Chase;
        for (int i = 0; i < kProjectiles; ++i) {
            const float x = float(i % 5 - 2), z = 30.0f + 0.5f * float(i);
            Ref<cChaseEnemy> shot;
            Obj<TavroEngine::GameObject> object;
            switch (i % 4) {
            case 0: {
                const auto mine = MakeRef<cChaseBullet0212>(mm->gameObject());
                mine->LIFE_SPAN1 = mine->LIFE_SPAN2 = 1e6f;
                object = mine->EntryDirect(mm->transform(), x, 1.2f, z, x, z - 10.0f);
                shot = mine;
                break;
            }
            case 1: {
                const auto grenade = MakeRef<cChaseBullet0213>(mm->gameObject());
                grenade->LIFE_SPAN = 1e6f;
                grenade->BULLET_SPEED = 0;
                object = grenade->EntryDirect(mm->transform(), x, 0, z);
                shot = grenade;
                break;
            }
            case 2: {
                const auto rocket = MakeRef<cChaseBullet0215>(mm->gameObject());
                rocket->m_Target = muzzle->transform();
                rocket->m_Wait = true;
                object = rocket->EntryDirect(mm->transform(), 0, 0, 20.0f);
                shot = rocket;
                break;
            }
            default: {
                const auto strafe = MakeRef<cChaseBullet0219>(mm->gameObject());
                strafe->BULLET_SPEED = 0;
                object = strafe->EntryDirect(mm->transform(), x, 0, z);
                shot = strafe;
                break;
            }
            }
            if (object == nullptr)
                return false;
            mm->AddBullets(shot);
        }
        Frame30();
        return mm->GetBullets().size() >= size_t(kProjectiles);
    }
    void Keep021Busy() {
        if (!m_021->m_ActionRunning)
            m_021->StartCoroutine(m_021->ActionTypeNAtkA());
        if (m_021->m_HeliStarted == m_021->m_HeliEnded)
            m_021->StartCoroutine(m_021->HeliAction3());
    }
    Obj<cBoss021Behaviour> m_021;

    void Frame30() {
        Step(1.0 / 30.0);
        if (AnimationManager* animations = GetAnimationManager())
            animations->Update();
    }
    Obj<cMakeMap> Stage() const { return mm; }
    void Finish() {
        cMakeMap::DestroyAll();
        TearDown();
    }
};

void Run(benchmark::State& state, bool boss) {
    EnsureEngine();
    BossStage stage;
    if (!stage.Build(boss)) {
        stage.Finish();
        state.SkipWithError(boss ? "the boss, its copies or its projectiles did not enter" : "the stage did not start");
        return;
    }
    for (auto _ : state)
        stage.Frame30();
    state.counters["projectiles"] = double(stage.Stage()->GetBullets().size());
    int32_t bodies = 0;
    for (const auto& b : stage.Stage()->get_ChaseBosses())
        if (b != nullptr && b->GetObject() != nullptr)
            ++bodies;
    state.counters["boss_bodies"] = double(bodies);
    if (cMakeMap::m_ChaseTime <= 0)
        state.SkipWithError("the stage frame did not run");
    stage.Finish();
}

void BM_ChaseBossFrame_Boss021NearAHelicopterAnd150Projectiles(benchmark::State& state) {
    EnsureEngine();
    BossStage stage;
    if (!stage.Build021()) {
        stage.Finish();
        state.SkipWithError("boss 021 or its projectiles did not enter");
        return;
    }
    for (auto _ : state) {
        stage.Keep021Busy();
        stage.Frame30();
    }
    state.counters["projectiles"] = double(stage.Stage()->GetBullets().size());
    state.counters["heli_actions"] = double(stage.m_021->m_HeliStarted);
    if (cMakeMap::m_ChaseTime <= 0)
        state.SkipWithError("the stage frame did not run");
    stage.Finish();
}

void BM_ChaseBossFrame_NoBoss(benchmark::State& state) {
    Run(state, false);
}
void BM_ChaseBossFrame_SplitAnd150Projectiles(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_ChaseBossFrame_NoBoss)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_ChaseBossFrame_SplitAnd150Projectiles)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_ChaseBossFrame_Boss021NearAHelicopterAnd150Projectiles)->Unit(benchmark::kMicrosecond)->Iterations(900);

} // namespace
