// The script ParticleSystem and ParticleSystemRenderer over their internal calls: Play, Stop and Clear reach the
// systems below through children that have one, the particle accessors and the renderer's length scale.
#include "engine/particles/api/ParticleSystemScripting.h"

#include <utility>

#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "platform/runtime/Exception.h"
#include "tests/engine/particles/ParticleRendererTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace {

using namespace particletest;

// The module queues its internal calls before the script host starts.
const bool s_ParticleModuleInstalled = (InitializeParticlesModule(), true);
const bool s_ParticleScriptHostStarts = StartScriptHostForTestProgram();

class ParticleScriptingTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)s_ParticleModuleInstalled;
        (void)s_ParticleScriptHostStarts;
        EnsureScriptHostStarted();
        Tincture::InitializeGlobalProperties();
        PrepareParticleRenderer();
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Scripts->SetAssemblyNames({"TavroEngine.dll"});
        LogCapture quiet;
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    void TearDown() override {
        ParticleSystem::SyncJobs();
        for (GameObject* gameObject : m_Roots)
            DestroyTestHierarchy(gameObject);
        Renderer::UpdateAllRenderers();
        ParticleSystemRenderer::CleanupClass();
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
        DestroySingleObject(m_Scripts);
        FillCommonScriptingClasses(false);
    }
    // A game object under `parent` (null: a root), with a particle system when asked.
    GameObject* Make(const char* name, GameObject* parent, bool withSystem) {
        GameObject* gameObject = MakeTestGameObject(name);
        if (parent != nullptr)
            gameObject->GetTransform()->SetParent(parent->GetTransform(), false);
        else
            m_Roots.push_back(gameObject);
        if (withSystem)
            AddTestComponent<::ParticleSystem>(*gameObject);
        return gameObject;
    }
    static TavroEngine::ParticleSystem* Script(GameObject* gameObject) {
        return dynamic_cast<TavroEngine::ParticleSystem*>(
            GetScriptingWrapper(gameObject->QueryComponent<::ParticleSystem>()));
    }

    ScriptRuntimeManager* m_Scripts = nullptr;
    std::vector<GameObject*> m_Roots;
};

// root(PS) -> A(no PS) -> B(PS) and root -> C(PS) -> D(PS): root, C and D play; B is behind a child without one.
TEST_F(ParticleScriptingTest, PlayReachesSystemsThroughChildrenThatHaveOne) {
    GameObject* root = Make("root", nullptr, true);
    GameObject* a = Make("A", root, false);
    GameObject* b = Make("B", a, true);
    GameObject* c = Make("C", root, true);
    GameObject* d = Make("D", c, true);
    TavroEngine::ParticleSystem* script = Script(root);
    ASSERT_NE(script, nullptr);
    Ref<System::Array<Obj<TavroEngine::ParticleSystem>>> systems =
        TavroEngine::ParticleSystem::GetParticleSystems(Obj<TavroEngine::ParticleSystem>(script));
    ASSERT_NE(systems, nullptr);
    ASSERT_EQ(systems->Length(), 3);
    EXPECT_EQ((*systems)[0].Get(), script);
    EXPECT_EQ((*systems)[1].Get(), Script(c));
    EXPECT_EQ((*systems)[2].Get(), Script(d));

    auto playing = [](GameObject* go) { return go->QueryComponent<::ParticleSystem>()->GetState().playing; };
    for (GameObject* go : {root, b, c, d}) { // systems may start playing on awake: stop and clear each alone
        Script(go)->Stop(false);
        Script(go)->Clear(false);
        ASSERT_FALSE(playing(go));
    }
    script->Play();
    EXPECT_TRUE(playing(root));
    EXPECT_TRUE(playing(c));
    EXPECT_TRUE(playing(d));
    EXPECT_FALSE(playing(b));
    auto stopping = [](GameObject* go) { return go->QueryComponent<::ParticleSystem>()->GetState().stopEmitting; };
    Script(c)->Stop(false);
    EXPECT_TRUE(stopping(c));
    EXPECT_FALSE(stopping(d)) << "without children only this system stops";
    script->Stop();
    EXPECT_TRUE(stopping(root));
    EXPECT_TRUE(stopping(d));
    EXPECT_FALSE(TavroEngine::ParticleSystem::GetParticleSystems(Obj<TavroEngine::ParticleSystem>()));
}

TEST_F(ParticleScriptingTest, MembersForwardAndParticlesTakeDegrees) {
    GameObject* root = Make("root", nullptr, true);
    TavroEngine::ParticleSystem* script = Script(root);
    // Speed and lifetime change where replayed particles go and how long they live, so a culled system drops its
    // prediction; a new start size only changes how the replayed particles look.
    ::ParticleSystem* native = root->QueryComponent<::ParticleSystem>();
    const struct {
        const char* name;
        void (TavroEngine::ParticleSystem::*setter)(float);
        bool invalidates;
    } setters[] = {
        {"startSize", &TavroEngine::ParticleSystem::set_startSize, false},
        {"startSpeed", &TavroEngine::ParticleSystem::set_startSpeed, true},
        {"startLifetime", &TavroEngine::ParticleSystem::set_startLifetime, true},
    };
    for (const auto& row : setters) {
        SCOPED_TRACE(row.name);
        native->GetState().proceduralInvalidated = false;
        (script->*row.setter)(2.5f);
        EXPECT_EQ(native->GetState().proceduralInvalidated, row.invalidates);
    }
    EXPECT_FLOAT_EQ(script->startSize(), 2.5f);
    script->set_startColor(TavroEngine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(script->startColor().r, 1.0f);
    EXPECT_FLOAT_EQ(script->startColor().g, 0.0f);

    TavroEngine::ParticleSystem::Particle particle;
    particle.set_rotation(180.0f);
    EXPECT_NEAR(particle.m_Rotation, 3.1415927f, 1e-6f);
    particle.set_position(TavroEngine::Vector3(1, 2, 3));
    particle.m_Lifetime = particle.m_StartLifetime = 4.0f;
    particle.m_Size = 1.0f;
    auto particles = MakeRef<System::Array<TavroEngine::ParticleSystem::Particle>>(3);
    (*particles)[0] = particle;
    script->SetParticles(particles, 1);
    EXPECT_EQ(script->particleCount(), 1);
    auto out = MakeRef<System::Array<TavroEngine::ParticleSystem::Particle>>(4);
    EXPECT_EQ(script->GetParticles(out), 1);
    EXPECT_FLOAT_EQ((*out)[0].position().y, 2.0f);
    EXPECT_FLOAT_EQ((*out)[0].lifetime(), 4.0f);
    // A missing array counts as an empty one: the live particles are replaced by none.
    script->SetParticles(Ref<System::Array<TavroEngine::ParticleSystem::Particle>>(), 5);
    EXPECT_EQ(script->particleCount(), 0);

    AddTestComponent<::ParticleSystemRenderer>(*root);
    auto* renderer = dynamic_cast<TavroEngine::ParticleSystemRenderer*>(
        GetScriptingWrapper(root->QueryComponent<::ParticleSystemRenderer>()));
    ASSERT_NE(renderer, nullptr);
    renderer->set_lengthScale(3.0f);
    EXPECT_FLOAT_EQ(renderer->lengthScale(), 3.0f);
    // A wrapper of another component class raises, even on a game object that has a particle renderer.
    auto getLengthScale = reinterpret_cast<float (*)(TavroEngine::Object*)>(
        ResolveInternalCall("TavroEngine.ParticleSystemRenderer::get_lengthScale()"));
    ASSERT_NE(getLengthScale, nullptr);
    EXPECT_THROW(getLengthScale(script), System::Exception);
    EXPECT_FLOAT_EQ(getLengthScale(renderer), 3.0f);
}

// A call finishes the frame's particle jobs before it looks at its object, so even a call that raises for a dead
// wrapper leaves no job half done.
TEST_F(ParticleScriptingTest, CallsFinishTheParticleJobsBeforeResolvingTheirObject) {
    GameObject* root = Make("root", nullptr, true);
    auto* renderer = AddTestComponent<::ParticleSystemRenderer>(*root);
    ::ParticleSystem* native = root->QueryComponent<::ParticleSystem>();
    native->m_Emission.rate = MinMaxCurve(50.0f);
    native->Play();
    ParticleTimeSource& time = GetParticleTimeSource();
    const ParticleTimeSource saved = time;
    time.deltaTime = [] { return 0.02f; };
    Renderer::UpdateAllRenderers();
    ASSERT_FALSE(renderer->IsQueuedForUpdate());

    ParticleSystem::BeginUpdateAll();
    EXPECT_FALSE(renderer->IsQueuedForUpdate()) << "the bounds wait for the jobs to be finished";
    auto setStartDelay = reinterpret_cast<void (*)(TavroEngine::ParticleSystem*, float)>(
        ResolveInternalCall("TavroEngine.ParticleSystem::set_startDelay(System.Single)"));
    ASSERT_NE(setStartDelay, nullptr);
    EXPECT_THROW(setStartDelay(nullptr, 1.0f), System::Exception);
    EXPECT_TRUE(renderer->IsQueuedForUpdate()) << "finishing the update handed the bounds over";
    ParticleSystem::EndUpdateAll();
    time = saved;
}

} // namespace
