/*
 * Lets tests drive the particle system frame by frame with time, renderer lookups and physics
 * hooks under their own control. SetUp points the engine's time source and renderer link at the
 * static clock and the renderer map, which a test may change between frames. The helper methods
 * create systems and record them, and TearDown finishes running jobs before it destroys them and
 * puts the global hooks back. As this state is shared by the whole process, the tests can't run
 * side by side in one.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/particles/ParticlePhysics.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/ParticlesModule.h"
#include "tests/support/TestComponents.h"

// Frames for the particle driver without a player: the time values, the renderer settings per game object and the
// physics hooks are the test's own, reset for every test.
struct ParticleTestClock {
    static inline float deltaTime = 0.02f;
    static inline float fixedDeltaTime = 0.02f;
    static inline double curTime = 0.0;
    static inline int32_t raycastBudget = 4;
};

// Having an entry here is what makes a game object count as having a renderer. A std::map keeps
// its elements in place as others are added, so pointers and references to the settings stay valid
// until the entry is erased.
inline std::map<GameObject*, ParticleRendererSettings>& TestRenderers() {
    static std::map<GameObject*, ParticleRendererSettings> renderers;
    return renderers;
}

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeParticlesModule();
        EnsureParticleClassesRegistered();
        ParticleTestClock::deltaTime = 0.02f;
        ParticleTestClock::fixedDeltaTime = 0.02f;
        ParticleTestClock::curTime = 0.0;
        ParticleTestClock::raycastBudget = 4;
        ParticleTimeSource& time = GetParticleTimeSource();
        // Copied before the functions are replaced, so that TearDown can put the previous time
        // source back.
        saved = time;
        // These functions read the clock when called, so a value changed in the middle of a test
        // applies from the next frame.
        time.deltaTime = [] { return ParticleTestClock::deltaTime; };
        time.fixedDeltaTime = [] { return ParticleTestClock::fixedDeltaTime; };
        time.curTime = [] { return ParticleTestClock::curTime; };
        time.timeSinceLevelLoad = [] { return ParticleTestClock::curTime; };
        time.raycastBudget = [] { return ParticleTestClock::raycastBudget; };
        ParticleRendererLink& link = GetParticleRendererLink();
        link.findSettings = [](GameObject& go) -> ParticleRendererSettings* {
            auto it = TestRenderers().find(&go);
            return it != TestRenderers().end() ? &it->second : nullptr;
        };
        link.setLocalBounds = [](GameObject& go, const Vector3f& center, const Vector3f& extents) {
            auto it = TestRenderers().find(&go);
            if (it != TestRenderers().end()) {
                it->second.localBoundsCenter = center;
                it->second.localBoundsExtents = extents;
            }
        };
        link.isInScene = [](GameObject& go) { return TestRenderers().count(&go) != 0; };
        GetParticlePhysicsHooks() = ParticlePhysicsHooks();
    }
    void TearDown() override {
        // Has to come first: a job still running could be using the particles of a system
        // destroyed below.
        ParticleSystem::SyncJobs();
        for (ParticleSystem* system : detached)
            DestroyObjectImmediate(system);
        detached.clear();
        // Destroyed in reverse order of creation, so later objects go before the earlier ones they
        // may refer to.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyTestHierarchy(*it);
        objects.clear();
        // The keys are pointers to game objects that no longer exist, and a new object at the same
        // address would otherwise inherit old settings.
        TestRenderers().clear();
        GetParticleTimeSource() = saved;
        GetParticleRendererLink() = ParticleRendererLink();
        GetParticlePhysicsHooks() = ParticlePhysicsHooks();
        SetParticleJobScheduler(nullptr);
        GameObject::SetWorldPlaying(false);
    }

    // A system on its own game object with a fixed seed; nothing plays yet.
    ParticleSystem* MakeSystem(const char* name = "particles", uint32_t seed = 1234, GameObject* parent = nullptr) {
        GameObject* go = parent != nullptr ? MakeTestChild(parent, name) : MakeTestGameObject(name);
        // A child is not listed, because it is destroyed along with its parent's hierarchy.
        if (parent == nullptr)
            objects.push_back(go);
        ParticleSystem* system = AddTestComponent<ParticleSystem>(*go);
        system->GetSettings().randomSeed = seed;
        // The modules take their random state from the settings, so they are reseeded after the
        // seed changes.
        system->m_Initial.ResetSeed(system->GetSettings());
        system->m_Shape.ResetSeed(system->GetSettings());
        return system;
    }
    // A system on no game object, for reading stored forms (whose game object reference must not re-attach a live
    // component); destroyed by the fixture.
    ParticleSystem* Detached() {
        auto* system = static_cast<ParticleSystem*>(
            Object::Produce(ParticleSystem::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        system->Reset();
        detached.push_back(system);
        return system;
    }
    ParticleRendererSettings& AddRenderer(ParticleSystem* system) { return TestRenderers()[system->GetGameObject()]; }
    // One player frame of the particle driver.
    static void Frame() {
        // Schedules the updates and then completes them. The clock is left alone, so a test that
        // needs curTime to move must advance it itself.
        ParticleSystem::BeginUpdateAll();
        ParticleSystem::EndUpdateAll();
    }

    ParticleTimeSource saved;
    std::vector<ParticleSystem*> detached;
    std::vector<GameObject*> objects;
};
