// The stage's bullet loop: 200 projectiles, 25 of each of the eight motion patterns (countdown, aimed shot, arc,
// return arc, gravity drop, course rush, boss-anchored effect, ground marker), stepped and placed by
// cMakeMap::UpdateBullets on the chase tests' stage, against a plain loop moving 200 positions through the same
// placement call (cMakeMap::ObjectUpdate) on the same objects (target: 2x at most). Then the purge: one frame with
// 100 ended entries in the list beside the 200 live ones against one where none ended (target: 1.3x at most). One
// iteration is one frame at 1/30 s; every projectile lives far longer than the run. Figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include "engine/animation/AnimationModule.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/player/EngineStartup.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletCaster.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <vector>

namespace {

using namespace Tovrin1::Chase;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

constexpr int kPerPattern = 25;

class BulletHarness : public ChaseStageTests::ChaseStageTest {
public:
    void TestBody() override {}
    using ChaseStageTest::mm;
    void Build() {
        SetUp();
        BuildStage();
        Step(1.0 / 30.0);
        mm->m_raceStat = eRaceStat::RACE;
        org = GameObject::Create("BenchBullet");
        GameObject::Create("control")->transform()->set_parent(org->transform());
        org->transform()->set_position(Vector3(0, -2000, 0));
        boss = MakeRef<cChaseEnemy>();
        boss->m_Z = 10;
        mm->set_ChaseBoss(boss);
        rider = GameObject::Create("rider")->AddComponent<mbChaseEnemy024>();
        Use<cChaseBulletE0235>();
        Use<cChaseBulletE0233>();
        Use<cChaseBulletE0241>();
        Use<cChaseBulletE0236>();
        Use<cChaseBulletE0237>();
        Use<cChaseBulletE0244>();
        Use<cChaseBulletE0245>();
        Step(1.0 / 30.0); // the delta time the loop reads from here on
    }
    template <class T> void Use() {
        T::m_EffOrg[0] = org;
        T::m_Loaded = true;
    }
    template <class T> Ref<T> Make() { return MakeRef<T>(mm->gameObject()); }
    // The 200 projectiles, in pattern order, registered with the stage.
    void Fill() {
        mm->GetBullets().clear();
        const auto add = [this](const Ref<cChaseEnemy>& b) {
            mm->AddBullets(b);
            live.push_back(b);
        };
        for (int i = 0; i < kPerPattern; ++i) {
            const float x = float(i % 5 - 2) * 0.5f, z = 30.0f + float(i);
            auto countdown = Make<cChaseBulletE0235>();
            countdown->LIFE_SPAN = 1e6f;
            countdown->EntryDirect(mm->transform(), x, 0.5f, z);
            add(countdown);
            auto shot = Make<cChaseBulletE0233>();
            shot->LIFE_SPAN = 1e6f;
            shot->WALL_LIMIT = 1e6f;
            shot->BULLET_SPEED = 0.01f;
            shot->EntryDirect(mm->transform(), x, 1, z);
            add(shot);
            auto arc = Make<cChaseBulletE0241>();
            arc->EntryDirect(mm->transform(), Vector3(x, 1, z), Vector3(x, 4, z - 5), Vector3(0, 0, 20), 1e6f, 1e6f,
                             rider);
            add(arc);
            auto back = Make<cChaseBulletE0241>();
            back->EntryDirect(mm->transform(), Vector3(x, 1, z), Vector3(x, 4, z - 5), Vector3(0, 0, 20), 1e6f, 1e6f,
                              rider);
            back->m_State = cChaseEnemy::eAIState::AI_STATE_ACCEL1;
            back->StartReturnArc(Vector3(0, 0.5f, 60));
            add(back);
            auto ice = Make<cChaseBulletE0236>();
            ice->BULLET_SPEED = 1e-6f;
            ice->FALL_TIME = 0;
            ice->EntryDirect(mm->transform(), x, 3, z);
            add(ice);
            auto rush = Make<cChaseBulletE0244>();
            rush->BULLET_SPEED = 1e-6f;
            rush->BULLET_WAIT = 0;
            rush->EntryDirect(mm->transform(), x, 0, z, rider);
            add(rush);
            auto tackle = Make<cChaseBulletE0245>();
            tackle->LIFE_SPAN = 1e6f;
            tackle->EntryDirect(mm->transform(), x, 0, float(i), nullptr);
            add(tackle);
            auto marker = Make<cChaseBulletE0237>();
            marker->EntryDirect(mm->transform(), x, 0, z);
            add(marker);
        }
        // The ice's shadows came along: only the 200 of the patterns stay.
        mm->GetBullets().assign(live.begin(), live.end());
    }
    void Finish() {
        live.clear();
        mm->GetBullets().clear();
        boss = nullptr;
        TearDown();
    }
    Obj<GameObject> org;
    Ref<cChaseEnemy> boss;
    Obj<mbChaseEnemy024> rider;
    std::vector<Ref<cChaseEnemy>> live;
};

void EnsureEngine() {
    static const bool started =
        (PlayerPreInitialize(), InitializeAnimationModule(), InitializeEngineNoGraphics([] {}),
         InitializeEngineGraphics(), RegisterPhysicsBindings(), EnsurePhysics2DModuleStarted(), true);
    (void)started;
}

void BM_BulletLoop(benchmark::State& state) {
    EnsureEngine();
    BulletHarness h;
    h.Build();
    h.Fill();
    const float px = h.mm->GetPlayerX();
    for (auto _ : state)
        h.mm->UpdateBullets(px, h.mm->m_Ctime);
    state.counters["bullets"] = double(h.mm->GetBullets().size());
    if (h.mm->GetBullets().size() != 8u * kPerPattern)
        state.SkipWithError("projectiles ended during the run");
    h.Finish();
}
BENCHMARK(BM_BulletLoop)->Unit(benchmark::kMicrosecond)->Iterations(900);

// The same objects moved by a plain loop through the same placement call.
void BM_PlainPlacementLoop(benchmark::State& state) {
    EnsureEngine();
    BulletHarness h;
    h.Build();
    h.Fill();
    struct Pos {
        Obj<GameObject> obj, ctrl;
        float x, y, z, vz;
    };
    std::vector<Pos> pos;
    for (const Ref<cChaseEnemy>& b : h.live)
        pos.push_back({b->GetObject(), b->GetControlObject(), b->m_X, b->m_Y, b->m_Z, -0.01f});
    for (auto _ : state) {
        const float dt = 1.0f / 30.0f;
        for (Pos& p : pos) {
            p.z += dt * p.vz;
            h.mm->ObjectUpdate(p.obj, p.ctrl, p.x, p.y, p.z, h.mm->m_Ctime, 0, false);
        }
    }
    h.Finish();
}
BENCHMARK(BM_PlainPlacementLoop)->Unit(benchmark::kMicrosecond)->Iterations(900);

// A frame with `ended` entries whose objects are gone beside the 200 live ones: the purge and the updates.
void BulletFrameWithEnded(benchmark::State& state, int ended) {
    EnsureEngine();
    BulletHarness h;
    h.Build();
    h.Fill();
    std::vector<Ref<cChaseEnemy>> gone;
    for (int i = 0; i < ended; ++i)
        gone.push_back(MakeRef<cChaseBulletE0235>(h.mm->gameObject())); // never entered: no object
    const float px = h.mm->GetPlayerX();
    for (auto _ : state) {
        state.PauseTiming();
        auto& list = h.mm->GetBullets();
        list.clear();
        // Ended entries spread through the list, as projectiles of all ages end.
        for (size_t i = 0, g = 0; i < h.live.size(); ++i) {
            list.push_back(h.live[i]);
            if (g < gone.size() && i % 2 == 0)
                list.push_back(gone[g++]);
        }
        state.ResumeTiming();
        h.mm->UpdateBullets(px, h.mm->m_Ctime);
    }
    h.Finish();
}
void BM_BulletFrame_NoneEnds(benchmark::State& state) {
    BulletFrameWithEnded(state, 0);
}
void BM_BulletFrame_HundredEnd(benchmark::State& state) {
    BulletFrameWithEnded(state, 100);
}
BENCHMARK(BM_BulletFrame_NoneEnds)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_BulletFrame_HundredEnd)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
