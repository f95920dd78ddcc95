// A 32 x 32 cloth pinned at two corners, swinging down for 120 fixed steps. The engine's run is the interactive cloth
// component's fixed step (random acceleration), the physics step (the kit's soft body, its mesh data written into
// the component's arrays) and the render mesh update; the baseline is Bullet's own soft-rigid world stepping the same
// soft body (same nodes, links, faces, bending links, mass, iterations and anchors) and reading its vertex positions
// and normals out. Their ratio is the engine's cost over the library.
#include <benchmark/benchmark.h>

#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/player/EngineStartup.h"
#include "engine/render/mesh/Mesh.h"
#include "platform/physics/PhysicsKit.h"
#include "tools/bench/BenchScene.h"

namespace {

constexpr int kSide = 32;
constexpr int kStepsPerRun = 120;
constexpr float kFixedStep = 0.02f;

void EnsurePhysicsEngine() {
    bench::EnsureEngineOnce([] { EnsurePhysicsModuleStarted(); });
}

using bench::Add;
using bench::MakeObject;
using bench::Produce;

// The grid: 2 units wide in the XZ plane, its points and triangles.
struct Grid {
    std::vector<Vector3f> points;
    std::vector<uint32_t> indices;
    Grid() {
        for (int z = 0; z < kSide; ++z)
            for (int x = 0; x < kSide; ++x)
                points.push_back(
                    Vector3f(2.0f * float(x) / float(kSide - 1) - 1, 0, 2.0f * float(z) / float(kSide - 1) - 1));
        for (int z = 0; z + 1 < kSide; ++z)
            for (int x = 0; x + 1 < kSide; ++x) {
                const uint32_t a = uint32_t(z * kSide + x), b = a + 1, c = a + uint32_t(kSide), d = c + 1;
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
    }
};

void BM_Cloth_Engine(benchmark::State& state) {
    EnsurePhysicsEngine();
    const Grid grid;
    std::vector<Vector3f> normals(grid.points.size(), Vector3f(0, 1, 0));
    Mesh* mesh = Produce<Mesh>();
    mesh->Reset();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetVertices(grid.points.data(), grid.points.size());
    mesh->SetNormals(normals.data(), normals.size());
    mesh->SetTriangles(grid.indices.data(), grid.indices.size(), 0);
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* left = MakeObject(Vector3f(-1, 3, -1));
        Add<BoxCollider>(*left)->SetSize(Vector3f(0.1f, 0.1f, 0.1f));
        GameObject* right = MakeObject(Vector3f(1, 3, -1));
        Add<BoxCollider>(*right)->SetSize(Vector3f(0.1f, 0.1f, 0.1f));
        GameObject* holder = MakeObject(Vector3f(0, 3, 0));
        auto* cloth = Add<InteractiveCloth>(*holder);
        cloth->SetMesh(mesh);
        cloth->SetThickness(0.05f);
        cloth->Create();
        cloth->AttachToCollider(left->QueryComponent<BoxCollider>(), false, false);
        cloth->AttachToCollider(right->QueryComponent<BoxCollider>(), false, false);
        physkit::Scene* scene = GetPhysicsScene();
        state.ResumeTiming();
        for (int step = 0; step < kStepsPerRun; ++step) {
            cloth->FixedUpdate();
            scene->simulate(kFixedStep);
            cloth->UpdateClothMesh();
        }
        benchmark::DoNotOptimize(cloth->GetCurrentPositions()[kSide * kSide - 1]);
        state.PauseTiming();
        DestroyObjectImmediate(holder);
        DestroyObjectImmediate(right);
        DestroyObjectImmediate(left);
        state.ResumeTiming();
    }
    DestroySingleObject(mesh);
}
BENCHMARK(BM_Cloth_Engine)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Cloth_BulletWorld(benchmark::State& state) {
    const Grid grid;
    std::vector<btVector3> positions(grid.points.size()), normals(grid.points.size());
    for (auto _ : state) {
        state.PauseTiming();
        btSoftBodyRigidBodyCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher(&configuration);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btSoftRigidDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 8;
        btSoftBodyWorldInfo& info = world.getWorldInfo();
        info.m_gravity = btVector3(0, -9.81f, 0);
        info.m_broadphase = &broadphase;
        info.m_dispatcher = &dispatcher;
        info.m_sparsesdf.Initialize();
        btBoxShape pinShape(btVector3(0.05f, 0.05f, 0.05f));
        btCompoundShape leftShape, rightShape;
        leftShape.addChildShape(btTransform::getIdentity(), &pinShape);
        rightShape.addChildShape(btTransform::getIdentity(), &pinShape);
        btRigidBody left(0, nullptr, &leftShape), right(0, nullptr, &rightShape);
        left.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-1, 3, -1)));
        right.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(1, 3, -1)));
        world.addRigidBody(&left);
        world.addRigidBody(&right);
        btSoftBody body(&info);
        btSoftBody::Material* material = body.appendMaterial();
        material->m_kLST = material->m_kAST = material->m_kVST = 1;
        for (const Vector3f& p : grid.points)
            body.appendNode(btVector3(p.x, p.y + 3, p.z), 1);
        std::set<std::pair<uint32_t, uint32_t>> edges;
        for (size_t t = 0; t < grid.indices.size(); t += 3) {
            const uint32_t* n = &grid.indices[t];
            for (int k = 0; k < 3; ++k) {
                const auto edge = std::minmax(n[k], n[(k + 1) % 3]);
                if (edges.insert(edge).second)
                    body.appendLink(int(edge.first), int(edge.second));
            }
            body.appendFace(int(n[0]), int(n[1]), int(n[2]));
        }
        btSoftBody::Material* bending = body.appendMaterial();
        bending->m_kLST = 0;
        body.generateBendingConstraints(2, bending);
        body.setTotalMass(4, true);
        body.m_cfg.piterations = 5;
        body.m_cfg.kDF = 0.5f;
        body.m_cfg.kAHR = 0.2f;
        body.getCollisionShape()->setMargin(0.05f);
        body.updateLinkConstants();
        world.addSoftBody(&body);
        // The two corners held still, as the kit pins them.
        for (int corner : {0, kSide - 1})
            body.m_nodes[corner].m_im = 0;
        state.ResumeTiming();
        for (int step = 0; step < kStepsPerRun; ++step) {
            world.stepSimulation(kFixedStep, 0);
            body.updateNormals();
            for (int i = 0; i < body.m_nodes.size(); ++i) {
                positions[size_t(i)] = body.m_nodes[i].m_x;
                normals[size_t(i)] = body.m_nodes[i].m_n;
            }
        }
        benchmark::DoNotOptimize(positions.back());
        state.PauseTiming();
        world.removeSoftBody(&body);
        world.removeRigidBody(&left);
        world.removeRigidBody(&right);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Cloth_BulletWorld)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
