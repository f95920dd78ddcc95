// The chase stage frame with a boss fight at its heaviest against the same stage without it, in one run: boss 003
// split into its main body and four copies (five boss bodies, each with its entity, behaviour, 2D body and lock-on
// marks, updated and placed on the course every frame) and 150 live boss projectiles (the bombs' warning areas,
// cChaseBullet0034, standing on the road for the whole run and updated by the stage's projectile loop), against the
// stage with no boss and no projectiles. The stage is the chase tests' (ChaseStageFixture on its script loop, its
// test course) with the boss tests' code-built boss prefabs and effect templates (BossTestFixture); the boss has no
// behaviour table, so it fights nothing of its own and the load stays the same every frame. One iteration is one
// frame of 1/30 s. The difference of the two is the boss's share of the 16.7 ms frame budget (target: under 10 %).
// Figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include "engine/animation/AnimationManager.h"
#include "engine/animation/AnimationModule.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/player/EngineStartup.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/bullet/cChaseBulletBoss003.h"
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

void BM_ChaseBossFrame_NoBoss(benchmark::State& state) {
    Run(state, false);
}
void BM_ChaseBossFrame_SplitAnd150Projectiles(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_ChaseBossFrame_NoBoss)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_ChaseBossFrame_SplitAnd150Projectiles)->Unit(benchmark::kMicrosecond)->Iterations(900);

} // namespace
