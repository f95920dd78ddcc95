// The chase stage's 2D physics: the flat top-down world the stage keeps beside the 3D scene (no gravity), with the
// player's body (a kinematic circle of radius 0.3 riding up the course at 18 m/s) and 30 course bodies in view (the
// one-circle form of the stage's 2D bodies, radius 0.5, dynamic, spread over the five lanes ahead and closing in on
// the player, so they meet it and one another). 300 fixed steps of 0.02 s a run (6 s of the chase). The pair runs the
// same bodies through the engine (the step, the pose write-back into the transforms, the contact reports) and
// through Box2D's own world alone, in one run; the engine's cost over the library is their ratio (target: 1.5x at
// most).
//
// The stage frame: the stage manager on the script loop of the chase tests (ChaseStageFixture) over the road parts
// of the content's course (map001's ten pieces imported as the world builds them), with the least player and 30
// course objects (a box collider and a mesh renderer each) placed on the course ahead every frame, as the frame
// places its actors. One benchmark iteration is one frame of 1/30 s: the behaviours (the stage frame), the legacy
// animations (the rail clip) and the 30 placements; a second form draws that frame on headless GL ES 2. Figures in
// docs/performance.md.
//
// The stage frame with enemies (BM_ChaseStageEnemies): the same frame with 40 live enemies of the riders' and bike
// riders' types (024 to 027, the two swarms of each rider type included, flocking beside a stand-in boss) and 200
// live projectiles (the riders' grenades on long arcs), against the same frame without them, in one run and on one
// thread's CPU clock: the stage update, the behaviours and their coroutines, the flock, the 2D physics step and the
// placements. Enemies and projectiles that end are replaced between frames (untimed), so every timed frame holds
// all of them. Target: the difference under 15 % of the 16.7 ms frame.
//
// The same with the later types (BM_ChaseStageCasters): 40 live enemies, ten each of types 052 (the blizzard
// casters), 056 (the flying rushers), 057 (thunder casters) and 060 (acid hoverers), and 200 live blizzards and
// acids, against the bare frame in the same run; same target. And the
// bombs (BM_ChaseStageBombs): 40 live bombs of types 030 to 033 (swelling, the thunder pairs) and 200 sparks and
// tornadoes; and the convoy frame (BM_ChaseStageConvoy): the stage with an escort vehicle in the boss's slot (argument
// 1: ESCORT001, smoking at a third of its hit points; 2: ESCORT002, its wheels turning), frame by frame. The later
// types of their own (BM_ChaseStageLaterTypes): ten each of 052, 065, 068 (the four elements in turn) and 084 (claw
// and ice), with 200 blizzards, rolling acids, element pillars and ice blocks with their shadows; same target.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/2d/Rigidbody2D.h"
#include "engine/player/EngineStartup.h"

#include "engine/animation/AnimationManager.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/animator/AnimatorManager.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Transform.h"
#include "engine/shaders/Material.h"
#include "game/chase/bullet/cChaseBulletCaster.h"
#include "game/chase/enemy/types/cChaseEnemy024.h"
#include "game/chase/enemy/types/cChaseEnemy025.h"
#include "game/chase/stage/ChaseStageRecords.h"
#include "game/chase/stage/ChaseStageTypes.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cResources.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/game/chase/enemy/RiderPrefabs.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderContent.h"
#include "tools/bench/BenchClock.h"
#include "tools/bench/BenchScene.h"
#include "tools/contentbuilder/ModelImport.h"
#include <cmath>
#include <ctime>

#include <algorithm>

namespace {

constexpr int kBodies = 30;
constexpr int kStepsPerRun = 300;
constexpr float kFixedStep = 0.02f;   // the time manager's fixed step, which the engine's 2D step takes
constexpr float kLane = 1.8f;         // lane width of the course plane
constexpr float kPlayerSpeed = 18.0f; // the rail's speed at course speed 1
constexpr float kPlayerRadius = 0.3f;
constexpr float kBodyRadius = 0.5f;

void EnsureEngine() {
    bench::EnsureEngineOnce([] {
        // Every body of the bench has a gravity scale of 0.
        EnsurePhysics2DModuleStarted();
    });
}

using bench::MakeObject;
using bench::Produce;

// Components attached without a wake-up call (unlike bench::Add), as this benchmark has always made them.
template <typename T> T* Add(GameObject& go) {
    T* component = Produce<T>();
    component->Reset();
    go.AttachComponent(*component);
    return component;
}

// Body i: lane i % 5, from 8 m to 80 m ahead, drifting toward the player's lane and back down the course.
Vector2f BodyPosition(int i) {
    return Vector2f(float(i % 5 - 2) * kLane, 8.0f + 2.5f * float(i));
}
Vector2f BodyVelocity(int i) {
    return Vector2f(-0.4f * float(i % 5 - 2), 4.0f + 0.2f * float(i % 7));
}

void BM_ChaseBodies2D_Engine(benchmark::State& state) {
    EnsureEngine();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<GameObject*> objects;
        GameObject* player = MakeObject(Vector3f(0, 0, 0));
        Rigidbody2D* playerBody = Add<Rigidbody2D>(*player);
        playerBody->SetIsKinematic(true);
        playerBody->SetGravityScale(0);
        Add<CircleCollider2D>(*player)->SetRadius(kPlayerRadius);
        playerBody->GetBody()->SetLinearVelocity(b2Vec2(0, kPlayerSpeed));
        objects.push_back(player);
        for (int i = 0; i < kBodies; ++i) {
            const Vector2f p = BodyPosition(i);
            GameObject* go = MakeObject(Vector3f(p.x, p.y, 0));
            Rigidbody2D* body = Add<Rigidbody2D>(*go);
            body->SetGravityScale(0);
            body->SetFixedAngle(true);
            Add<CircleCollider2D>(*go)->SetRadius(kBodyRadius);
            const Vector2f v = BodyVelocity(i);
            body->GetBody()->SetLinearVelocity(b2Vec2(v.x, v.y));
            objects.push_back(go);
        }
        state.ResumeTiming();
        for (int step = 0; step < kStepsPerRun; ++step)
            Physics2DFixedUpdate();
        state.PauseTiming();
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyObjectImmediate(*it);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChaseBodies2D_Engine)->Unit(benchmark::kMicrosecond)->Iterations(20);

// The same bodies in a Box2D world of the settings' iteration counts (8 velocity, 3 position).
void BM_ChaseBodies2D_Box2DWorld(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto owned = std::make_unique<b2World>(b2Vec2(0, 0));
        b2World& world = *owned;
        b2CircleShape playerShape;
        playerShape.m_radius = kPlayerRadius;
        b2BodyDef playerDef;
        playerDef.type = b2_kinematicBody;
        playerDef.linearVelocity.Set(0, kPlayerSpeed);
        world.CreateBody(&playerDef)->CreateFixture(&playerShape, 1);
        b2CircleShape circle;
        circle.m_radius = kBodyRadius;
        for (int i = 0; i < kBodies; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            const Vector2f p = BodyPosition(i), v = BodyVelocity(i);
            def.position.Set(p.x, p.y);
            def.linearVelocity.Set(v.x, v.y);
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1;
            fixture.friction = 0.4f;
            world.CreateBody(&def)->CreateFixture(&fixture);
        }
        state.ResumeTiming();
        for (int step = 0; step < kStepsPerRun; ++step)
            world.Step(kFixedStep, 8, 3);
        state.PauseTiming();
        owned.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChaseBodies2D_Box2DWorld)->Unit(benchmark::kMicrosecond)->Iterations(20);

// The chase tests' stage on its script loop, driven by hand.
class StageHarness : public ChaseStageTests::ChaseStageTest {
public:
    void TestBody() override {}
    // With `shader`, the road parts are imported with it and the course objects get a cube of `objectMaterial`.
    bool Build(::Shader* shader = nullptr, ::Mesh* cube = nullptr, ::Material* objectMaterial = nullptr) {
        SetUp();
        const std::vector<int32_t> course{0, 0, 2, 1, 4, 0, 3, 20, 21, 24};
        const std::string parts = "Assets/ABResources/Chase/MapParts/BG/m001/001/parts/";
        std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> loaded;
        for (const int32_t kind : course) {
            const std::string& name = cMakeMap::partsName[size_t(kind)][0];
            if (std::any_of(loaded.begin(), loaded.end(),
                            [&](const auto& l) { return l.first == parts + name + ".prefab"; }))
                continue;
            ImportedModel model;
            std::string error;
            ModelImportSettings settings;
            settings.shader = shader;
            if (!ImportModel(TAVRO_SOURCE_DIR "/content", "models/roadparts/" + name + ".gltf", name, settings, model,
                             error))
                return false;
            loaded.emplace_back(parts + name + ".prefab",
                                Obj<TavroEngine::Object>::FromInstanceID(model.root->GetInstanceID()));
            imported.push_back(model);
        }
        Tovrin1::Sys::cResources::RegistLoadedAssets("Chase_m001", loaded);
        BuildContentStage(course);
        for (int i = 0; i < 60 && mm->GetMaps().size() != course.size(); ++i)
            Frame30();
        if (mm->GetMaps().size() != course.size())
            return false;
        for (int i = 0; i < kBodies; ++i) {
            const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create("CourseObject");
            obj->AddComponent<TavroEngine::BoxCollider>();
            const Obj<TavroEngine::MeshFilter> filter = obj->AddComponent<TavroEngine::MeshFilter>();
            const Obj<TavroEngine::MeshRenderer> renderer = obj->AddComponent<TavroEngine::MeshRenderer>();
            if (cube != nullptr && objectMaterial != nullptr) {
                filter->set_sharedMesh(Obj<TavroEngine::Mesh>::FromInstanceID(cube->GetInstanceID()));
                renderer->set_sharedMaterial(
                    Obj<TavroEngine::Material>::FromInstanceID(objectMaterial->GetInstanceID()));
            }
            obj->transform()->set_parent(mm->transform());
            objects.push_back(obj);
        }
        return true;
    }
    void Frame30() {
        Step(1.0 / 30.0);
        if (AnimationManager* animations = GetAnimationManager())
            animations->Update();
    }
    // One frame and the 30 placements: lanes -2 to 2, from 10 to 80 frames of course ahead of the player.
    void StageFrame() {
        Frame30();
        const float ctime = mm->m_Ctime;
        for (int i = 0; i < kBodies; ++i)
            mm->ObjectUpdate(objects[size_t(i)], nullptr, float(i % 5 - 2), 0, 30.0f + 2.0f * float(i), ctime, 0,
                             false);
    }
    // Everything the stage and the import made, as the chase tests tear down.
    void Finish() {
        objects.clear();
        cMakeMap::DestroyAll();
        std::vector<int32_t> ids;
        for (const ImportedModel& m : imported) {
            ids.push_back(m.root->GetInstanceID());
            for (::Object* o : m.objects)
                ids.push_back(o->GetInstanceID());
        }
        DestroyObjectsWithHierarchies(ids.data(), int(ids.size()));
        TearDown();
    }
    std::vector<Obj<TavroEngine::GameObject>> objects;
    std::vector<ImportedModel> imported;
};

void BM_ChaseStageFrame(benchmark::State& state) {
    // The engine as the tests' environment starts it (this program's 2D benchmarks start it without graphics).
    static const bool modules =
        (InitializeAnimationModule(), EnsureEngine(), InitializeEngineGraphics(), RegisterPhysicsBindings(), true);
    (void)modules;
    StageHarness stage;
    if (!stage.Build()) {
        stage.Finish();
        state.SkipWithError("the stage did not start on the content's course");
        return;
    }
    for (auto _ : state)
        stage.StageFrame();
    // The stage ran: the chase clock and the rail's pieces moved on.
    state.counters["chase_seconds"] = cMakeMap::m_ChaseTime;
    state.counters["rail_index"] = double(cMakeMap::m_animIdx);
    if (cMakeMap::m_ChaseTime <= 0)
        state.SkipWithError("the stage frame did not run");
    stage.Finish();
}
BENCHMARK(BM_ChaseStageFrame)->Unit(benchmark::kMicrosecond)->Iterations(900);

// The same frame drawn on headless GL ES 2 (llvmpipe): the stage's main camera (its true camera) renders the
// course and the 30 objects (unlit) into a 1136x640 target, and GL is waited for at the end of each frame. The
// benchmark's CPU time is this thread's (the stage, the culling and the draw submission); llvmpipe rasterises on
// threads of its own, reported as the process CPU time beyond this thread's ("raster_cpu_us", not counted).
void BM_ChaseStageFrameDrawn(benchmark::State& state) {
    static const bool modules =
        (InitializeAnimationModule(), EnsureEngine(), InitializeEngineGraphics(), RegisterPhysicsBindings(), true);
    (void)modules;
    if (!MakeGles2TestContextCurrent()) {
        state.SkipWithError("no surfaceless EGL");
        return;
    }
    ResetGlesTestState();
    ResetGlesFunctions();
    {
        LogCapture quiet;
        SetGfxDevice(CreateGfxDeviceGLES(2));
    }
    ::Material* roadMaterial = RenderContent::MakeUnlitColorMaterial(ColorValue{0.3f, 0.3f, 0.35f, 1});
    ::Material* objectMaterial = RenderContent::MakeUnlitColorMaterial(ColorValue{0.9f, 0.6f, 0.1f, 1});
    ::Mesh* cube = RenderContent::MakeCubeMesh(0.5f);
    StageHarness stage;
    bool ok = stage.Build(roadMaterial->GetShader(), cube, objectMaterial);
    Obj<TavroEngine::Camera> camera;
    Obj<TavroEngine::RenderTexture> target;
    if (ok) {
        const Obj<TavroEngine::GameObject> view = cChaseCamera::get_TrueCamera();
        camera = view != nullptr ? view->GetComponent<TavroEngine::Camera>() : Obj<TavroEngine::Camera>();
        target = TavroEngine::RenderTexture::Create(1136, 640, 16, TavroEngine::RenderTextureFormat::ARGB32);
        ok = camera != nullptr && target->Create();
        if (ok)
            camera->set_targetTexture(target);
    }
    if (!ok) {
        state.SkipWithError(camera == nullptr ? "the stage did not start on the content's course with its camera"
                                              : "no render target");
    } else {
        timespec p0{}, p1{}, t0{}, t1{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &p0);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
        for (auto _ : state) {
            stage.StageFrame();
            ::Renderer::UpdateAllRenderers();
            GetRenderManager().RenderOffscreenCameras();
            GetRendererScene().ClearIntermediateRenderers();
            GetRendererScene().EndOfFrameVisibility();
            GetGfxDevice().FinishRendering();
        }
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &p1);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
        const auto us = [](const timespec& a, const timespec& b) {
            return double(b.tv_sec - a.tv_sec) * 1e6 + double(b.tv_nsec - a.tv_nsec) / 1e3;
        };
        const double frames = double(state.iterations());
        state.counters["raster_cpu_us"] = (us(p0, p1) - us(t0, t1)) / frames;
        state.counters["chase_seconds"] = cMakeMap::m_ChaseTime;
        // The last frame, read back: the share of its pixels in the objects' colour, and of the others that are not
        // the camera's clear colour (the course: the parts keep their own colours).
        // ReadPixels reads into ARGB32 or RGB24 textures only (it refuses others with an error and reads nothing, so
        // the counts below would be of an unread picture): the read's own log says whether it read.
        TavroEngine::RenderTexture::set_active(target);
        const Obj<TavroEngine::Texture2D> picture =
            TavroEngine::Texture2D::Create(1136, 640, TavroEngine::TextureFormat::ARGB32, false);
        std::string readLog;
        {
            LogCapture read;
            picture->ReadPixels(TavroEngine::Rect(0, 0, 1136, 640), 0, 0);
            readLog = read.Text();
            readLog = readLog.substr(0, readLog.find('\n'));
        }
        picture->Apply();
        TavroEngine::RenderTexture::set_active(nullptr);
        const TavroEngine::Color clear = camera->backgroundColor();
        int objects = 0, road = 0;
        for (int y = 0; y < 640; y += 4)
            for (int x = 0; x < 1136; x += 4) {
                const TavroEngine::Color c = picture->GetPixel(x, y);
                const bool object = c.r > 0.8f && c.g > 0.5f && c.g < 0.7f && c.b < 0.2f;
                objects += object ? 1 : 0;
                road +=
                    !object && std::fabs(c.r - clear.r) + std::fabs(c.g - clear.g) + std::fabs(c.b - clear.b) > 0.06f
                        ? 1
                        : 0;
            }
        state.counters["object_pixels"] = double(objects) / (284.0 * 160.0);
        state.counters["course_pixels"] = double(road) / (284.0 * 160.0);
        TavroEngine::Object::DestroyImmediate(picture);
        if (cMakeMap::m_ChaseTime <= 0)
            state.SkipWithError("the stage frame did not run");
        else if (!readLog.empty())
            state.SkipWithError(("the frame was not read back: " + readLog).c_str());
        else if (objects == 0 || road == 0)
            state.SkipWithError("the frame shows no road or no course object");
    }
    if (camera != nullptr)
        camera->set_targetTexture(nullptr);
    ::RenderTexture::SetActive(nullptr);
    target = nullptr;
    stage.Finish();
    GetRenderTexturePool().Cleanup();
    DestroySingleObject(cube);
    DestroySingleObject(objectMaterial);
    DestroySingleObject(roadMaterial);
    DestroyGfxDevice();
}
BENCHMARK(BM_ChaseStageFrameDrawn)->Unit(benchmark::kMicrosecond)->Iterations(900);

} // namespace

namespace {

// The enemies the loaded frame holds: the swarms (three and two to a group, beside the stand-in boss), the side
// attackers, the jump-in and drifting riders and the bike riders, 40 in all.
struct BenchEnemy {
    int32_t type;
    Tovrin1::Chase::eItemKind kind;
    int32_t posX;
    std::vector<int32_t> target;
};
const std::vector<BenchEnemy>& BenchEnemies() {
    using K = Tovrin1::Chase::eItemKind;
    static const std::vector<BenchEnemy> rows = [] {
        std::vector<BenchEnemy> r;
        for (int i = 0; i < 8; ++i)
            r.push_back({24, K::ENEMY_024_03, 10 + 5 * (i % 5), {30, 200, 150}});
        for (int i = 0; i < 6; ++i)
            r.push_back({24, K::ENEMY_024_04, 10 + 5 * (i % 5), {40, 200, 70}});
        for (int i = 0; i < 6; ++i)
            r.push_back({25, K::ENEMY_025_03, 10 + 5 * (i % 5), {30, 200, 150}});
        for (int i = 0; i < 4; ++i)
            r.push_back({25, K::ENEMY_025_04, 10 + 5 * (i % 5), {40, 200, 70}});
        for (int i = 0; i < 4; ++i)
            r.push_back({24, K::ENEMY_024_05, 10 + 5 * (i % 5), {30, 100, 10, 10, 100, 10, 10, 100}});
        for (int i = 0; i < 3; ++i)
            r.push_back({25, K::ENEMY_025_01, 10 + 5 * (i % 5), {30, 100, 10, 10, 100, 100, 10}});
        r.push_back({24, K::ENEMY_024_02, 20, {30, 150, 0, 10, 20, 100, 2, 1}});
        for (int i = 0; i < 4; ++i)
            r.push_back({26, K::ENEMY_026_01, 10 + 5 * (i % 5), {30, 10, 100, 10, 300, 10, 20}});
        for (int i = 0; i < 4; ++i)
            r.push_back({27, K::ENEMY_027_01, 10 + 5 * (i % 5), {30, 10, 100, 20, 200, 50, 30, 10, 100}});
        return r;
    }();
    return rows;
}
constexpr int kEnemies = 40;
constexpr int kProjectiles = 200;

class EnemyStage : public StageHarness {
public:
    bool Start() {
        if (!Build())
            return false;
        ChaseStageTests::RegisterRiderPrefabs(templates);
        mm->m_raceStat = eRaceStat::RACE;
        // The swarms steer by the boss's place: a stand-in at the lanes' centre, 40 ahead.
        boss = MakeRef<Tovrin1::Chase::cChaseEnemy>();
        boss->m_X = 0;
        boss->m_Z = 40;
        mm->set_ChaseBoss(boss);
        return BenchEnemies().size() == size_t(kEnemies);
    }
    // Every row whose enemy has gone enters again; projectiles are made up to `kProjectiles`.
    void Refill() {
        const std::vector<BenchEnemy>& rows = BenchEnemies();
        live.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            if (live[i] != nullptr && live[i]->GetObject() != nullptr)
                continue;
            const BenchEnemy& r = rows[i];
            const Ref<Tovrin1::Chase::cChaseEnemy> e =
                Tovrin1::Chase::cChaseEnemy::CreateEnemy(r.type, mm->gameObject());
            if (e != nullptr && e->EntryEnemy(mm->transform(), r.kind, r.posX, true, 0,
                                              std::span<const int32_t>(r.target)) != nullptr) {
                mm->AddChaseEnemies(e);
                live[i] = e;
            }
        }
        const Ref<Tovrin1::Chase::cChaseEnemy024> thrower = RefAs<Tovrin1::Chase::cChaseEnemy024>(live[0]);
        if (thrower == nullptr || thrower->m_Beh == nullptr)
            return;
        for (size_t n = mm->GetBullets().size(); n < size_t(kProjectiles); ++n) {
            const float x = float(int(n % 5) - 2);
            const Ref<Tovrin1::Chase::cChaseBulletE0243> g =
                MakeRef<Tovrin1::Chase::cChaseBulletE0243>(mm->gameObject());
            // A long arc: the grenade is still in the air when the run ends.
            g->EntryDirect(mm->transform(), TavroEngine::Vector3(x, 1.3f, 30), TavroEngine::Vector3(x, 3, 60),
                           TavroEngine::Vector3(x, 0, 90), 1000.0f, 0, thrower->m_Beh);
            mm->AddBullets(g);
        }
    }
    int64_t LiveProjectiles() const { return int64_t(mm->GetBullets().size()); }
    int32_t LiveEnemies() const {
        int32_t n = 0;
        for (const auto& e : live)
            n += e != nullptr && e->GetObject() != nullptr;
        return n;
    }
    void EnemyFrame() {
        StageFrame();
        if (AnimatorManager* animators = GetAnimatorManager())
            animators->Update(false, 1.0f / 30.0f);
    }
    void End() {
        live.clear();
        mm->set_ChaseBoss(nullptr);
        boss = nullptr;
        Tovrin1::Chase::cChaseEnemy::unloadAll();
        ChaseStageTests::UnloadRiders();
        ChaseStageTests::ReleaseTemplates(templates);
        Finish();
    }
    std::vector<Obj<TavroEngine::GameObject>> templates;
    std::vector<Ref<Tovrin1::Chase::cChaseEnemy>> live;
    Ref<Tovrin1::Chase::cChaseEnemy> boss;
};

} // namespace

// The rows' one run: the first half of the iterations are frames of the bare stage, the second half frames with
// the enemies and projectiles (entered before the first of them and kept up between frames, untimed), each on one
// thread's CPU clock; the counters give both frames, their difference and its share of the 16.7 ms frame.
template <class Stage> void BareThenLoaded(benchmark::State& state, void (Stage::*stageFrame)()) {
    static const bool modules =
        (InitializeAnimationModule(), EnsureEngine(), InitializeEngineGraphics(), RegisterPhysicsBindings(), true);
    (void)modules;
    LogCapture quiet;
    Stage stage;
    if (!stage.Start()) {
        stage.End();
        state.SkipWithError("the stage did not start on the content's course");
        return;
    }
    const int64_t half = state.max_iterations / 2;
    double empty = 0, loaded = 0;
    int64_t frame = 0, liveSum = 0, bulletSum = 0;
    for (auto _ : state) {
        if (frame < half) {
            const double t0 = ThreadSeconds();
            (stage.*stageFrame)();
            empty += ThreadSeconds() - t0;
        } else {
            state.PauseTiming();
            stage.Refill();
            liveSum += stage.LiveEnemies();
            bulletSum += stage.LiveProjectiles();
            state.ResumeTiming();
            const double t0 = ThreadSeconds();
            (stage.*stageFrame)();
            loaded += ThreadSeconds() - t0;
        }
        ++frame;
    }
    const int64_t n = std::max<int64_t>(frame - half, 1);
    const double perEmpty = empty / double(std::max<int64_t>(half, 1)), perLoaded = loaded / double(n);
    state.counters["frame_empty_us"] = perEmpty * 1e6;
    state.counters["frame_enemies_us"] = perLoaded * 1e6;
    state.counters["difference_us"] = (perLoaded - perEmpty) * 1e6;
    state.counters["difference_pct_of_16_7ms"] = (perLoaded - perEmpty) / (1.0 / 60.0) * 100.0;
    state.counters["live_enemies"] = double(liveSum) / double(n);
    state.counters["live_projectiles"] = double(bulletSum) / double(n);
    state.counters["us_per_object"] = (perLoaded - perEmpty) * 1e6 / double(kEnemies + kProjectiles);
    if (liveSum == 0)
        state.SkipWithError("no enemy entered");
    stage.End();
}

// 40 live enemies of types 004 to 027 and 200 projectiles against the bare frame in the same run.
void BM_ChaseStageEnemies(benchmark::State& state) {
    BareThenLoaded<EnemyStage>(state, &EnemyStage::EnemyFrame);
}
BENCHMARK(BM_ChaseStageEnemies)->Unit(benchmark::kMicrosecond)->Iterations(600);

// ---- the later types: blizzard casters and flying rushers ----

#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "tests/game/chase/enemy/CasterPrefabs.h"

namespace {

const std::vector<BenchEnemy>& CasterEnemies() {
    using K = Tovrin1::Chase::eItemKind;
    static const std::vector<BenchEnemy> rows = [] {
        std::vector<BenchEnemy> r;
        // Casters from 40 to 60 ahead, drifting back slowly; rushers hovering before their rush.
        // Thunder casters waiting for the player in front; acid hoverers closing in, circling and spitting.
        for (int i = 0; i < 10; ++i)
            r.push_back({52, K::ENEMY_052_01, 10 + 5 * (i % 5), {60 + 5 * (i % 4), -7, 100, 2, 300}});
        for (int i = 0; i < 10; ++i)
            r.push_back({56, K::ENEMY_056_01, 10 + 5 * (i % 5), {60 + 5 * (i % 4), 300, 100, 300}});
        for (int i = 0; i < 10; ++i)
            r.push_back({57, K::ENEMY_057_02, 10 + 5 * (i % 5), {60 + 5 * (i % 4), 100, 200, 60, 100, 200}});
        for (int i = 0; i < 10; ++i)
            r.push_back({60,
                         K::ENEMY_060_02,
                         10 + 5 * (i % 5),
                         {60 + 5 * (i % 4), 60, 60, 150, 150, 40, 100, 500, 500, 50, 5}});
        return r;
    }();
    return rows;
}

class CasterStage : public StageHarness {
public:
    bool Start() {
        if (!Build())
            return false;
        ChaseStageTests::RegisterCasterPrefabs(templates);
        mm->m_raceStat = eRaceStat::RACE;
        return CasterEnemies().size() == size_t(kEnemies);
    }
    void Refill() {
        const std::vector<BenchEnemy>& rows = CasterEnemies();
        live.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            if (live[i] != nullptr && live[i]->GetObject() != nullptr)
                continue;
            const BenchEnemy& r = rows[i];
            const Ref<Tovrin1::Chase::cChaseEnemy> e =
                Tovrin1::Chase::cChaseEnemy::CreateEnemy(r.type, mm->gameObject());
            if (e != nullptr && e->EntryEnemy(mm->transform(), r.kind, r.posX, true, 0,
                                              std::span<const int32_t>(r.target)) != nullptr) {
                mm->AddChaseEnemies(e);
                live[i] = e;
            }
        }
        // Blizzards and acids on the course, in the lanes ahead; the enemies' own count among them.
        for (size_t n = mm->GetBullets().size(); n < size_t(kProjectiles); ++n) {
            const float x = float(int(n % 5) - 2), z = 20.0f + float(n % 40);
            Ref<Tovrin1::Chase::cChaseEnemy> made;
            if (n % 2 == 0) {
                const auto b = MakeRef<Tovrin1::Chase::cChaseBulletE0521>(mm->gameObject());
                made = b->EntryDirect(mm->transform(), x, 0, z) != nullptr ? b : nullptr;
            } else {
                const auto a = MakeRef<Tovrin1::Chase::cChaseBulletE0601>(mm->gameObject());
                a->m_ScaleX = cMakeMap::GetLaneSize();
                a->m_ScaleZ = cMakeMap::GetCollision2DScaleY();
                a->BULLET_DIRECTION = TavroEngine::Vector3(0, 0, -1);
                made = a->EntryDirect(mm->transform(), x, 1.0f, z) != nullptr ? a : nullptr;
            }
            if (made == nullptr)
                return;
            mm->AddBullets(made);
        }
    }
    int64_t LiveProjectiles() const { return int64_t(mm->GetBullets().size()); }
    int32_t LiveEnemies() const {
        int32_t n = 0;
        for (const auto& e : live)
            n += e != nullptr && e->GetObject() != nullptr;
        return n;
    }
    void End() {
        live.clear();
        Tovrin1::Chase::cChaseEnemy::unloadAll();
        ChaseStageTests::UnloadCasters();
        ChaseStageTests::ReleaseTemplates(templates);
        Finish();
    }
    std::vector<Obj<TavroEngine::GameObject>> templates;
    std::vector<Ref<Tovrin1::Chase::cChaseEnemy>> live;
};

} // namespace

void BM_ChaseStageCasters(benchmark::State& state) {
    BareThenLoaded<CasterStage>(state, &CasterStage::StageFrame);
}
BENCHMARK(BM_ChaseStageCasters)->Unit(benchmark::kMicrosecond)->Iterations(600);

// ---- the bombs: swelling bombs and thunder pairs ----

#include "game/chase/bullet/cChaseBulletSparks.h"

namespace {

const std::vector<BenchEnemy>& BombEnemies() {
    using K = Tovrin1::Chase::eItemKind;
    static const std::vector<BenchEnemy> rows = [] {
        std::vector<BenchEnemy> r;
        // Long approaches and swells, so a timed frame holds bombs swelling; five pairs whose leaders enter their
        // partners (the partners count among the 40).
        for (int i = 0; i < 10; ++i)
            r.push_back({30, K::ENEMY_030_01, 10 + 5 * (i % 5), {60 + 5 * (i % 4), 100, 900, 2, 2}});
        for (int i = 0; i < 10; ++i)
            r.push_back({31, K::ENEMY_031_01, 10 + 5 * (i % 5), {60 + 5 * (i % 4), 100, 900, 2, 2, 60}});
        for (int i = 0; i < 5; ++i)
            r.push_back({32, K::ENEMY_032_02, 10 + 5 * (i % 2), {60 + 10 * i, 30, 60 + 10 * i, 600, 1, 50, 300, 2, 1}});
        for (int i = 0; i < 10; ++i)
            r.push_back({33, K::ENEMY_033_01, 10 + 5 * (i % 5), {60 + 5 * (i % 4), 5, 100, 900, 2, 200}});
        return r;
    }();
    return rows;
}

class BombStage : public CasterStage {
public:
    bool Start() {
        if (!Build())
            return false;
        ChaseStageTests::RegisterBombPrefabs(templates);
        mm->m_raceStat = eRaceStat::RACE;
        return true;
    }
    void Refill() {
        const std::vector<BenchEnemy>& rows = BombEnemies();
        live.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            if (live[i] != nullptr && live[i]->GetObject() != nullptr)
                continue;
            const BenchEnemy& r = rows[i];
            const Ref<Tovrin1::Chase::cChaseEnemy> e =
                Tovrin1::Chase::cChaseEnemy::CreateEnemy(r.type, mm->gameObject());
            if (e != nullptr && e->EntryEnemy(mm->transform(), r.kind, r.posX, true, 0,
                                              std::span<const int32_t>(r.target)) != nullptr) {
                mm->AddChaseEnemies(e);
                live[i] = e;
            }
        }
        // Sparks and tornadoes on the course in the lanes ahead (the bombs' own among them).
        for (size_t n = mm->GetBullets().size(); n < size_t(kProjectiles); ++n) {
            const float x = float(int(n % 5) - 2), z = 20.0f + float(n % 40);
            Obj<TavroEngine::GameObject> o;
            Ref<Tovrin1::Chase::cChaseEnemy> b;
            if (n % 2 == 0) {
                const auto spark = MakeRef<Tovrin1::Chase::cChaseBulletE0323>(mm->gameObject());
                spark->SPARK_TIME = 30.0f;
                o = spark->EntryDirect(mm->transform(), x, 0, z);
                b = spark;
            } else {
                const auto tornado = MakeRef<Tovrin1::Chase::cChaseBulletE0333>(mm->gameObject());
                o = tornado->EntryDirect(mm->transform(), x, 0, z);
                b = tornado;
            }
            if (o == nullptr)
                return;
            mm->AddBullets(b);
        }
    }
    // Every live enemy of the stage (the pairs' partners included).
    int32_t LiveEnemies() const {
        int32_t n = 0;
        for (const auto& e : mm->get_ChaseEnemies())
            n += e != nullptr && e->GetObject() != nullptr;
        return n;
    }
    void End() {
        live.clear();
        Tovrin1::Chase::cChaseEnemy::unloadAll();
        ChaseStageTests::UnloadBombs();
        ChaseStageTests::ReleaseTemplates(templates);
        Finish();
    }
};

} // namespace

void BM_ChaseStageBombs(benchmark::State& state) {
    BareThenLoaded<BombStage>(state, &BombStage::StageFrame);
}
BENCHMARK(BM_ChaseStageBombs)->Unit(benchmark::kMicrosecond)->Iterations(600);

// ---- the convoy: an escort vehicle in the boss's slot ----

#include "game/model/cBattleParam.h"

namespace {

class ConvoyStage : public StageHarness {
public:
    explicit ConvoyStage(Tovrin1::Chase::eItemKind kind) : m_Kind(kind) {}
    // The convoy's goal and escort are the stage's statics, set after the fixture puts them back and before the
    // stage is built.
    void SetUp() override {
        StageHarness::SetUp();
        ChaseStageTests::RegisterEscortPrefabs(templates);
        cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::CONVOY;
        cMakeMap::m_BossKind = m_Kind;
        auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
        enemy.hp = enemy.hpMax = 3000;
    }
    bool Start() {
        if (!Build())
            return false;
        mm->m_raceStat = eRaceStat::RACE;
        // Smoke of the second level on kind 001.
        Tovrin1::GM::cBattleParam::instance()->enemy.hp = 1000;
        return mm->GetBoss() != nullptr && mm->GetBoss()->GetObject() != nullptr;
    }
    void End() {
        Tovrin1::Chase::cChaseEnemy::unloadAll();
        ChaseStageTests::UnloadEscorts();
        ChaseStageTests::ReleaseTemplates(templates);
        Finish();
    }
    std::vector<Obj<TavroEngine::GameObject>> templates;
    Tovrin1::Chase::eItemKind m_Kind;
};

} // namespace

void BM_ChaseStageConvoy(benchmark::State& state) {
    static const bool modules =
        (InitializeAnimationModule(), EnsureEngine(), InitializeEngineGraphics(), RegisterPhysicsBindings(), true);
    (void)modules;
    LogCapture quiet;
    ConvoyStage stage(state.range(0) == 1 ? Tovrin1::Chase::eItemKind::ESCORT001
                                          : Tovrin1::Chase::eItemKind::ESCORT002);
    if (!stage.Start()) {
        stage.End();
        state.SkipWithError("the convoy stage did not start with its escort");
        return;
    }
    double spent = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        stage.StageFrame();
        spent += ThreadSeconds() - t0;
        ++frames;
    }
    state.counters["frame_us"] = spent / double(std::max<int64_t>(frames, 1)) * 1e6;
    state.counters["pct_of_16_7ms"] = spent / double(std::max<int64_t>(frames, 1)) / (1.0 / 60.0) * 100.0;
    stage.End();
}
BENCHMARK(BM_ChaseStageConvoy)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(600);

// ---- boss 085's attack A at its full fan ----

#include "game/boss/types/cBoss085Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss085.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/effects/Eff_EnemyFade2.h"

namespace {

// The fan of attack A at the defaults: 49 rings of 5 spikes.
constexpr int kFanSpikes = 49 * 5;

Obj<TavroEngine::GameObject> BenchNode(const Obj<TavroEngine::GameObject>& parent, const char16_t* name) {
    const Obj<TavroEngine::GameObject> o = TavroEngine::GameObject::Create(name);
    if (parent != nullptr)
        o->transform()->set_parent(parent->transform());
    return o;
}

class Boss085Stage : public StageHarness {
public:
    explicit Boss085Stage(bool withBoss) : m_WithBoss(withBoss) {}
    // Boss 085's prefab (its behaviour, body collision, hips, hands, signal, shadow) and the spike's template, made
    // in code; the stage enters the boss of the kind set before it is built.
    void SetUp() override {
        StageHarness::SetUp();
        if (!m_WithBoss)
            return;
        const Obj<TavroEngine::GameObject> root = BenchNode(nullptr, u"boss085");
        const Obj<TavroEngine::GameObject> control = BenchNode(root, u"control_boss085");
        control->AddComponent<TavroEngine::Animator>();
        control->AddComponent<cBoss085Behaviour>();
        const Obj<TavroEngine::GameObject> body = BenchNode(control, u"bodycollision");
        body->AddComponent<TavroEngine::BoxCollider>();
        body->AddComponent<cChaseCollision>();
        for (const char16_t* part : {u"Hips", u"RightHand", u"handPos", u"signal"})
            BenchNode(control, part)->transform()->set_localPosition(TavroEngine::Vector3(0, 1.5f, 0));
        BenchNode(control, u"model")->AddComponent<Eff_EnemyFade2>();
        BenchNode(root, u"shadow")->AddComponent<cChaseShadow>();
        root->transform()->set_position(TavroEngine::Vector3(0, -2000, 0));
        const Obj<TavroEngine::GameObject> spike = BenchNode(nullptr, u"Eff_Boss022_Type001_FrozenNova_00");
        BenchNode(spike, u"control");
        const Obj<TavroEngine::GameObject> hit = BenchNode(spike, u"col");
        hit->AddComponent<TavroEngine::BoxCollider>();
        hit->AddComponent<cChaseCollision>();
        spike->transform()->set_position(TavroEngine::Vector3(0, -2000, 0));
        templates = {root, spike};
        Tovrin1::Sys::cResources::RegistLoadedAssets(
            "bench_boss085",
            {{"Assets/ABResources/Chase/Boss/boss085.prefab", root},
             {Tovrin1::Chase::cChaseBullet0851::EFFPATH + Tovrin1::Chase::cChaseBullet0851::kFiles[0], spike}});
        cMakeMap::m_BossKind = Tovrin1::Chase::eItemKind::BOSS085;
        auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
        enemy.hp = enemy.hpMax = 100000;
    }
    bool Start() {
        if (!Build())
            return false;
        mm->m_raceStat = eRaceStat::RACE;
        return !m_WithBoss || mm->GetBossBehaviour().As<cBoss085Behaviour>() != nullptr;
    }
    // The fan kept whole: every spike that ended is raised again at its place (the fan's positions, inside the
    // road's bounds, 5 a ring across the lanes and 49 rings along the course).
    void Refill() {
        if (!m_WithBoss)
            return;
        live.resize(kFanSpikes);
        for (int i = 0; i < kFanSpikes; ++i) {
            if (live[size_t(i)] != nullptr && live[size_t(i)]->GetObject() != nullptr)
                continue;
            const Ref<Tovrin1::Chase::cChaseBullet0851> s = MakeRef<Tovrin1::Chase::cChaseBullet0851>(mm->gameObject());
            s->BULLET_SPEED = 0;
            const float x = float(i % 5 - 2) * 1.1f, z = 8.0f + float(i / 5) * 1.6f;
            if (s->EntryDirect(mm->transform(), x, 0, z, 180.0f + float(i % 5 - 2) * 11.25f) != nullptr) {
                mm->AddBullets(s);
                live[size_t(i)] = s;
            }
        }
    }
    int64_t Live() const { return int64_t(mm->GetBullets().size()); }
    void End() {
        live.clear();
        Tovrin1::Chase::cChaseEnemy::unloadAll();
        cBoss085Behaviour::unload();
        Tovrin1::Chase::cChaseBullet0851::unload();
        for (const auto& t : templates)
            TavroEngine::Object::Destroy(t);
        templates.clear();
        Finish();
    }
    bool m_WithBoss;
    std::vector<Obj<TavroEngine::GameObject>> templates;
    std::vector<Ref<Tovrin1::Chase::cChaseEnemy>> live;
};

} // namespace

// The first half of the iterations are frames of the stage without a boss or projectiles; then, in the same run,
// the stage is built again with boss 085 and its 245 spikes (kept whole between frames, untimed).
void BM_ChaseStageBoss085Fan(benchmark::State& state) {
    static const bool modules =
        (InitializeAnimationModule(), EnsureEngine(), InitializeEngineGraphics(), RegisterPhysicsBindings(), true);
    (void)modules;
    LogCapture quiet;
    auto bare = std::make_unique<Boss085Stage>(false);
    if (!bare->Start()) {
        bare->End();
        state.SkipWithError("the bare stage did not start");
        return;
    }
    std::unique_ptr<Boss085Stage> boss;
    const int64_t half = state.max_iterations / 2;
    double empty = 0, loaded = 0;
    int64_t frame = 0, liveSum = 0;
    for (auto _ : state) {
        if (frame < half) {
            const double t0 = ThreadSeconds();
            bare->StageFrame();
            empty += ThreadSeconds() - t0;
        } else {
            state.PauseTiming();
            if (boss == nullptr) {
                bare->End();
                bare = nullptr;
                boss = std::make_unique<Boss085Stage>(true);
                if (!boss->Start()) {
                    state.ResumeTiming();
                    state.SkipWithError("the stage did not enter boss 085");
                    break;
                }
            }
            boss->Refill();
            liveSum += boss->Live();
            state.ResumeTiming();
            const double t0 = ThreadSeconds();
            boss->StageFrame();
            loaded += ThreadSeconds() - t0;
        }
        ++frame;
    }
    const int64_t n = std::max<int64_t>(frame - half, 1);
    const double perEmpty = empty / double(std::max<int64_t>(half, 1)), perLoaded = loaded / double(n);
    state.counters["frame_empty_us"] = perEmpty * 1e6;
    state.counters["frame_fan_us"] = perLoaded * 1e6;
    state.counters["difference_us"] = (perLoaded - perEmpty) * 1e6;
    state.counters["difference_pct_of_16_7ms"] = (perLoaded - perEmpty) / (1.0 / 60.0) * 100.0;
    state.counters["live_projectiles"] = double(liveSum) / double(n);
    if (bare != nullptr)
        bare->End();
    if (boss != nullptr)
        boss->End();
}
BENCHMARK(BM_ChaseStageBoss085Fan)->Unit(benchmark::kMicrosecond)->Iterations(600);

// ---- boss 065's attack F: its three summoned 058s ----

#include "game/boss/types/cBoss065Behaviour.h"
#include "game/chase/enemy/types/cChaseEnemy058.h"
#include "tests/game/chase/enemy/CasterPrefabs.h"

namespace {

// Boss 065 on the stage with attack F's load: three enemies of type 058 made through the enemy factory and entered
// as the attack enters them (one a lane, the servants' default tuning), each raised again once it has rushed past.
class Boss065Stage : public StageHarness {
public:
    explicit Boss065Stage(bool withBoss) : m_WithBoss(withBoss) {}
    void SetUp() override {
        StageHarness::SetUp();
        if (!m_WithBoss)
            return;
        const Obj<TavroEngine::GameObject> root = BenchNode(nullptr, u"boss065");
        const Obj<TavroEngine::GameObject> control = BenchNode(root, u"control_boss");
        control->AddComponent<TavroEngine::Animator>();
        control->AddComponent<cBoss065Behaviour>();
        const Obj<TavroEngine::GameObject> body = BenchNode(control, u"bodycollision");
        body->AddComponent<TavroEngine::BoxCollider>();
        body->AddComponent<cChaseCollision>();
        for (const char16_t* part : {u"Hip", u"headPos", u"signal"})
            BenchNode(control, part)->transform()->set_localPosition(TavroEngine::Vector3(0, 1.5f, 0));
        BenchNode(control, u"model")->AddComponent<Eff_EnemyFade2>();
        BenchNode(root, u"shadow")->AddComponent<cChaseShadow>();
        root->transform()->set_position(TavroEngine::Vector3(0, -2000, 0));
        bossTemplates = {root};
        Tovrin1::Sys::cResources::RegistLoadedAssets("bench_boss065",
                                                     {{"Assets/ABResources/Chase/Boss/boss065.prefab", root}});
        ChaseStageTests::RegisterFireRusherPrefabs(templates);
        cMakeMap::m_BossKind = Tovrin1::Chase::eItemKind::BOSS065;
        auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
        enemy.hp = enemy.hpMax = 100000;
    }
    bool Start() {
        if (!Build())
            return false;
        mm->m_raceStat = eRaceStat::RACE;
        return !m_WithBoss || mm->GetBossBehaviour().As<cBoss065Behaviour>() != nullptr;
    }
    void Refill() {
        if (!m_WithBoss)
            return;
        live.resize(3);
        for (int i = 0; i < 3; ++i) {
            if (live[size_t(i)] != nullptr && live[size_t(i)]->GetObject() != nullptr)
                continue;
            const Ref<Tovrin1::Chase::cChaseEnemy> e = Tovrin1::Chase::cChaseEnemy::CreateEnemy(58, mm->gameObject());
            // Depth 30 ahead; 2 s waits, speed 10, no burn.
            const std::array<int32_t, 10> target = {90, 200, 100, 200, 0, 300, 50, 1, 0, 0};
            if (e != nullptr &&
                e->EntryEnemy(mm->transform(), Tovrin1::Chase::eItemKind::ENEMY_058_01, 10 + 10 * i, false, 0,
                              std::span<const int32_t>(target.data(), target.size())) != nullptr) {
                mm->AddChaseEnemies(e);
                live[size_t(i)] = e;
            }
        }
    }
    int64_t Live() const {
        int64_t n = 0;
        for (const auto& e : live)
            n += e != nullptr && e->GetObject() != nullptr ? 1 : 0;
        return n;
    }
    void End() {
        live.clear();
        Tovrin1::Chase::cChaseEnemy::unloadAll();
        cBoss065Behaviour::unload();
        if (m_WithBoss)
            ChaseStageTests::UnloadFireRushers();
        ChaseStageTests::ReleaseTemplates(templates);
        for (const auto& t : bossTemplates)
            TavroEngine::Object::Destroy(t);
        bossTemplates.clear();
        Finish();
    }
    bool m_WithBoss;
    std::vector<Obj<TavroEngine::GameObject>> templates, bossTemplates;
    std::vector<Ref<Tovrin1::Chase::cChaseEnemy>> live;
};

} // namespace

// As the fan's row: the first half of the iterations are frames of the bare stage; then, in the same run, the
// stage is built again with boss 065 and its three summons (kept at three between frames, untimed).
void BM_ChaseStageBoss065Summons(benchmark::State& state) {
    static const bool modules =
        (InitializeAnimationModule(), EnsureEngine(), InitializeEngineGraphics(), RegisterPhysicsBindings(), true);
    (void)modules;
    LogCapture quiet;
    auto bare = std::make_unique<Boss065Stage>(false);
    if (!bare->Start()) {
        bare->End();
        state.SkipWithError("the bare stage did not start");
        return;
    }
    std::unique_ptr<Boss065Stage> boss;
    const int64_t half = state.max_iterations / 2;
    double empty = 0, loaded = 0;
    int64_t frame = 0, liveSum = 0;
    for (auto _ : state) {
        if (frame < half) {
            const double t0 = ThreadSeconds();
            bare->StageFrame();
            empty += ThreadSeconds() - t0;
        } else {
            state.PauseTiming();
            if (boss == nullptr) {
                bare->End();
                bare = nullptr;
                boss = std::make_unique<Boss065Stage>(true);
                if (!boss->Start()) {
                    state.ResumeTiming();
                    state.SkipWithError("the stage did not enter boss 065");
                    break;
                }
            }
            boss->Refill();
            liveSum += boss->Live();
            state.ResumeTiming();
            const double t0 = ThreadSeconds();
            boss->StageFrame();
            loaded += ThreadSeconds() - t0;
        }
        ++frame;
    }
    const int64_t n = std::max<int64_t>(frame - half, 1);
    const double perEmpty = empty / double(std::max<int64_t>(half, 1)), perLoaded = loaded / double(n);
    state.counters["frame_empty_us"] = perEmpty * 1e6;
    state.counters["frame_summons_us"] = perLoaded * 1e6;
    state.counters["difference_us"] = (perLoaded - perEmpty) * 1e6;
    state.counters["difference_pct_of_16_7ms"] = (perLoaded - perEmpty) / (1.0 / 60.0) * 100.0;
    state.counters["live_summons"] = double(liveSum) / double(n);
    if (bare != nullptr)
        bare->End();
    if (boss != nullptr)
        boss->End();
}
BENCHMARK(BM_ChaseStageBoss065Summons)->Unit(benchmark::kMicrosecond)->Iterations(600);

// ---- the later types of their own: the blizzard casters, acid riders, bandits and ice-and-claw beasts ----

#include "game/chase/bullet/cChaseBulletE0681.h"
#include "game/chase/bullet/cChaseBulletE0841.h"

namespace {

// Ten each of 052 (blizzards), 065 (the acid riders), 068 (the bandits, one element each in turn) and 084 (five
// clawing, five casting ice).
const std::vector<BenchEnemy>& LaterTypeEnemies() {
    using K = Tovrin1::Chase::eItemKind;
    static const std::vector<BenchEnemy> rows = [] {
        std::vector<BenchEnemy> r;
        for (int i = 0; i < 10; ++i)
            r.push_back({52, K::ENEMY_052_01, 10 + 5 * (i % 5), {60 + 5 * (i % 4), -7, 100, 2, 300}});
        for (int i = 0; i < 10; ++i)
            r.push_back({65,
                         i % 2 == 0 ? K::ENEMY_065_01 : K::ENEMY_065_02,
                         10 + 5 * (i % 5),
                         {90 + 5 * (i % 4), 100, 20, 200, 30, 30, 50, 500, 500, 50, 5}});
        for (int i = 0; i < 10; ++i)
            r.push_back({68,
                         K(int32_t(K::ENEMY_068_01) + i % 4),
                         10 + 5 * (i % 5),
                         {-15, 30, 20, 20, 150, 450, 0, 30, 300, 20}});
        for (int i = 0; i < 10; ++i) {
            if (i % 2 == 0)
                r.push_back({84, K::ENEMY_084_01, 10 + 5 * (i % 5), {45 + 5 * (i % 4), 0, 100, 10, 20, 10, 40}});
            else
                r.push_back({84, K::ENEMY_084_02, 10 + 5 * (i % 5), {45 + 5 * (i % 4), 0, 100, 2, 50, 10, 10, 300}});
        }
        return r;
    }();
    return rows;
}

class LaterTypeStage : public StageHarness {
public:
    bool Start() {
        if (!Build())
            return false;
        ChaseStageTests::RegisterCasterPrefabs(templates);
        ChaseStageTests::RegisterLaterTypePrefabs(templates);
        mm->m_raceStat = eRaceStat::RACE;
        return LaterTypeEnemies().size() == size_t(kEnemies);
    }
    void Refill() {
        const std::vector<BenchEnemy>& rows = LaterTypeEnemies();
        live.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            if (live[i] != nullptr && live[i]->GetObject() != nullptr)
                continue;
            const BenchEnemy& r = rows[i];
            const Ref<Tovrin1::Chase::cChaseEnemy> e =
                Tovrin1::Chase::cChaseEnemy::CreateEnemy(r.type, mm->gameObject());
            if (e != nullptr && e->EntryEnemy(mm->transform(), r.kind, r.posX, true, 0,
                                              std::span<const int32_t>(r.target)) != nullptr) {
                mm->AddChaseEnemies(e);
                live[i] = e;
            }
        }
        // Blizzards, acids, pillars and ice blocks (each with its shadow) in the lanes ahead; the enemies' own count
        // among them.
        for (size_t n = mm->GetBullets().size(); n < size_t(kProjectiles); ++n) {
            const float x = float(int(n % 5) - 2), z = 20.0f + float(n % 40);
            Ref<Tovrin1::Chase::cChaseEnemy> made;
            switch (n % 4) {
            case 0: {
                const auto b = MakeRef<Tovrin1::Chase::cChaseBulletE0521>(mm->gameObject());
                made = b->EntryDirect(mm->transform(), x, 0, z) != nullptr ? b : nullptr;
                break;
            }
            case 1: {
                const auto a = MakeRef<Tovrin1::Chase::cChaseBulletE0651>(mm->gameObject());
                a->m_ScaleX = cMakeMap::GetLaneSize();
                a->m_ScaleZ = cMakeMap::GetCollision2DScaleY();
                a->BULLET_DIRECTION = TavroEngine::Vector3(n % 8 == 1 ? 1.0f : -1.0f, 0, 0);
                a->BULLET_DISTANCE = 3.0f;
                made = a->EntryDirect(mm->transform(), x * 0.5f, 1.2f, z) != nullptr ? a : nullptr;
                break;
            }
            case 2: {
                const auto p = MakeRef<Tovrin1::Chase::cChaseBulletE0682>(mm->gameObject());
                made = p->EntryDirect(mm->transform(), x, 0, z, int32_t(n / 4 % 4), 3.0f, nullptr) != nullptr ? p
                                                                                                              : nullptr;
                break;
            }
            default: {
                const auto ice = MakeRef<Tovrin1::Chase::cChaseBulletE0841>(mm->gameObject());
                ice->BULLET_SPEED = 10.0f;
                ice->FALL_TIME = 0.5f;
                made = ice->EntryDirect(mm->transform(), x, 3.0f, z) != nullptr ? ice : nullptr;
                break;
            }
            }
            if (made == nullptr)
                return;
            mm->AddBullets(made);
        }
    }
    int64_t LiveProjectiles() const { return int64_t(mm->GetBullets().size()); }
    int32_t LiveEnemies() const {
        int32_t n = 0;
        for (const auto& e : live)
            n += e != nullptr && e->GetObject() != nullptr;
        return n;
    }
    void End() {
        live.clear();
        Tovrin1::Chase::cChaseEnemy::unloadAll();
        ChaseStageTests::UnloadCasters();
        ChaseStageTests::UnloadLaterTypes();
        ChaseStageTests::ReleaseTemplates(templates);
        Finish();
    }
    std::vector<Obj<TavroEngine::GameObject>> templates;
    std::vector<Ref<Tovrin1::Chase::cChaseEnemy>> live;
};

} // namespace

// 40 live enemies of the later types and 200 live projectiles against the bare frame in the same run, on one
// thread's CPU clock (target: the difference under 15 % of the 16.7 ms frame).
void BM_ChaseStageLaterTypes(benchmark::State& state) {
    BareThenLoaded<LaterTypeStage>(state, &LaterTypeStage::StageFrame);
}
BENCHMARK(BM_ChaseStageLaterTypes)->Unit(benchmark::kMicrosecond)->Iterations(600);

// ---- boss 018 in its attack E with 150 live projectiles ----

#include "game/boss/types/cBoss018Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss018.h"

namespace {

// Fifty each of the homing sparks, the fan shots and the rings.
constexpr int kBoss018Each = 50;

class Boss018Stage : public StageHarness {
public:
    explicit Boss018Stage(bool withBoss) : m_WithBoss(withBoss) {}
    // Boss 018's prefab (its behaviour, body collision, signal, four anchors, shadow) and the templates of the spark,
    // the fan shot and the ring (each its control child and collision), made in code.
    void SetUp() override {
        StageHarness::SetUp();
        if (!m_WithBoss)
            return;
        namespace C = Tovrin1::Chase;
        const Obj<TavroEngine::GameObject> root = BenchNode(nullptr, u"boss018");
        const Obj<TavroEngine::GameObject> control = BenchNode(root, u"control_boss018");
        control->AddComponent<TavroEngine::Animator>();
        control->AddComponent<cBoss018Behaviour>();
        const Obj<TavroEngine::GameObject> body = BenchNode(control, u"bodycollision");
        body->AddComponent<TavroEngine::BoxCollider>();
        body->AddComponent<cChaseCollision>();
        for (const char16_t* part : {u"Hips", u"signal", u"posBelly", u"posHandR", u"posHandL", u"Muzzle"})
            BenchNode(control, part)->transform()->set_localPosition(TavroEngine::Vector3(0, 1.5f, 0));
        BenchNode(control, u"model")->AddComponent<Eff_EnemyFade2>();
        BenchNode(root, u"shadow")->AddComponent<cChaseShadow>();
        root->transform()->set_position(TavroEngine::Vector3(0, -2000, 0));
        const auto shot = [](const char16_t* name, const char16_t* collision) {
            const Obj<TavroEngine::GameObject> t = BenchNode(nullptr, name);
            const Obj<TavroEngine::GameObject> c = BenchNode(t, u"control");
            const Obj<TavroEngine::GameObject> hit = BenchNode(c, collision);
            hit->AddComponent<TavroEngine::BoxCollider>();
            hit->AddComponent<cChaseCollision>();
            BenchNode(t, u"anim");
            t->transform()->set_position(TavroEngine::Vector3(0, -2000, 0));
            return t;
        };
        const Obj<TavroEngine::GameObject> spark = shot(u"Eff_Boss009_Type002_Attack05_01", u"fence");
        const Obj<TavroEngine::GameObject> fan = shot(u"Eff_Boss009_Type002_Attack02_03", u"col");
        const Obj<TavroEngine::GameObject> ring = shot(u"Eff_Boss009_Type002_Attack03_02", u"col");
        templates = {root, spark, fan, ring};
        Tovrin1::Sys::cResources::RegistLoadedAssets(
            "bench_boss018", {{"Assets/ABResources/Chase/Boss/boss018.prefab", root},
                              {C::cChaseBullet0187::EFFPATH + C::cChaseBullet0187::kFiles[0], spark},
                              {C::cChaseBullet0183::EFFPATH + C::cChaseBullet0183::kFiles[0], fan},
                              {C::cChaseBullet0185::EFFPATH + C::cChaseBullet0185::kFiles[0], ring}});
        cMakeMap::m_BossKind = Tovrin1::Chase::eItemKind::BOSS018;
        auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
        enemy.hp = enemy.hpMax = 100000;
    }
    // Built and racing, the boss asked for its attack E.
    bool Start() {
        if (!Build())
            return false;
        mm->m_raceStat = eRaceStat::RACE;
        if (!m_WithBoss)
            return true;
        return mm->GetBossBehaviour().As<cBoss018Behaviour>() != nullptr;
    }
    // The boss held 40 m ahead (inside the range where it takes a requested action) and asked once for attack E.
    void HoldInAttackE() {
        if (!m_WithBoss || mm->GetBoss() == nullptr)
            return;
        const float at = 40.0f / cMakeMap::FRAME_2_METER + cMakeMap::PLAYER_DEFAULT_Z - mm->GetBoss()->m_Z;
        mm->m_DuelBossDistance = mm->m_DuelBossDistanceOld = at;
        if (!m_Asked) {
            mm->GetBossBehaviour()->SetAction(cBossBehaviour::eAction::ACTION_ATTACK_E);
            m_Asked = true;
        }
    }
    bool m_Asked = false;
    // The 150 kept whole: every one that ended is entered again at its place (sparks and fan shots ahead of the
    // player across the lanes, rings about the player's row).
    void Refill() {
        if (!m_WithBoss)
            return;
        namespace C = Tovrin1::Chase;
        live.resize(3 * kBoss018Each);
        for (int i = 0; i < 3 * kBoss018Each; ++i) {
            if (live[size_t(i)] != nullptr && live[size_t(i)]->GetObject() != nullptr)
                continue;
            const int k = i % kBoss018Each;
            const float x = float(k % 5 - 2) * 1.1f, z = 30.0f + float(k / 5) * 3.0f;
            Ref<C::cChaseEnemy> made;
            if (i < kBoss018Each) {
                const Ref<C::cChaseBullet0187> s = MakeRef<C::cChaseBullet0187>(mm->gameObject());
                s->STRAIGHT_TIME = 0;
                if (s->EntryDirect(mm->transform(), x, 2.0f, z, float(k % 7 - 3) * 10.0f) != nullptr)
                    made = s;
            } else if (i < 2 * kBoss018Each) {
                const Ref<C::cChaseBullet0183> s = MakeRef<C::cChaseBullet0183>(mm->gameObject());
                if (s->EntryDirect(mm->transform(), x * 0.5f, 2.0f, z, float(k % 5 - 2) * 20.0f) != nullptr)
                    made = s;
            } else {
                const Ref<C::cChaseBullet0185> s = MakeRef<C::cChaseBullet0185>(mm->gameObject());
                if (s->EntryDirect(mm->transform(), x, 0, 15.0f + float(k / 5), 0.5f) != nullptr)
                    made = s;
            }
            if (made != nullptr) {
                mm->AddBullets(made);
                live[size_t(i)] = made;
            }
        }
    }
    int64_t Live() const { return int64_t(mm->GetBullets().size()); }
    bool InAttackE() const {
        const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
        return beh != nullptr && beh->m_Action == cBossBehaviour::eAction::ACTION_ATTACK_E;
    }
    void End() {
        live.clear();
        Tovrin1::Chase::cChaseEnemy::unloadAll();
        cBoss018Behaviour::unload();
        for (const auto& t : templates)
            TavroEngine::Object::Destroy(t);
        templates.clear();
        Finish();
    }
    bool m_WithBoss;
    std::vector<Obj<TavroEngine::GameObject>> templates;
    std::vector<Ref<Tovrin1::Chase::cChaseEnemy>> live;
};

} // namespace

// The first half of the iterations are frames of the stage without a boss or projectiles; then, in the same run,
// the stage is built again with boss 018 in its attack E and 150 of its projectiles (kept whole between frames,
// untimed).
void BM_ChaseStageBoss018Sparks(benchmark::State& state) {
    static const bool modules =
        (InitializeAnimationModule(), EnsureEngine(), InitializeEngineGraphics(), RegisterPhysicsBindings(), true);
    (void)modules;
    LogCapture quiet;
    auto bare = std::make_unique<Boss018Stage>(false);
    if (!bare->Start()) {
        bare->End();
        state.SkipWithError("the bare stage did not start");
        return;
    }
    std::unique_ptr<Boss018Stage> boss;
    const int64_t half = state.max_iterations / 2;
    double empty = 0, loaded = 0;
    int64_t frame = 0, liveSum = 0, inE = 0;
    for (auto _ : state) {
        if (frame < half) {
            const double t0 = ThreadSeconds();
            bare->StageFrame();
            empty += ThreadSeconds() - t0;
        } else {
            state.PauseTiming();
            if (boss == nullptr) {
                bare->End();
                bare = nullptr;
                boss = std::make_unique<Boss018Stage>(true);
                if (!boss->Start()) {
                    state.ResumeTiming();
                    state.SkipWithError("the stage did not enter boss 018");
                    break;
                }
            }
            boss->HoldInAttackE();
            boss->Refill();
            liveSum += boss->Live();
            inE += boss->InAttackE();
            state.ResumeTiming();
            const double t0 = ThreadSeconds();
            boss->StageFrame();
            loaded += ThreadSeconds() - t0;
        }
        ++frame;
    }
    const int64_t n = std::max<int64_t>(frame - half, 1);
    const double perEmpty = empty / double(std::max<int64_t>(half, 1)), perLoaded = loaded / double(n);
    state.counters["frame_empty_us"] = perEmpty * 1e6;
    state.counters["frame_sparks_us"] = perLoaded * 1e6;
    state.counters["difference_us"] = (perLoaded - perEmpty) * 1e6;
    state.counters["difference_pct_of_16_7ms"] = (perLoaded - perEmpty) / (1.0 / 60.0) * 100.0;
    state.counters["live_projectiles"] = double(liveSum) / double(n);
    state.counters["frames_in_attack_e"] = double(inE);
    if (bare != nullptr)
        bare->End();
    if (boss != nullptr)
        boss->End();
}
BENCHMARK(BM_ChaseStageBoss018Sparks)->Unit(benchmark::kMicrosecond)->Iterations(600);
