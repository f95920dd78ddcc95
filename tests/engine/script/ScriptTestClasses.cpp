#include "tests/engine/script/ScriptTestClasses.h"

#include "engine/core/log/LogCallbacks.h"
#include "engine/script/CommonScriptingClasses.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tests/support/TestObjectClasses.h"

namespace TavroEngine {
TAVRO_REGISTER_SCRIPT_CLASS(TestThing, "TavroEngine", kEngineAssembly) {
    klass.Method("Poke", &TestThing::Poke);
}
} // namespace TavroEngine

namespace ScriptHostTest {

Obj<TavroEngine::Object> PlainHolder::s_Global;

TAVRO_REGISTER_SCRIPT_CLASS(BehaviourBase, "Game", "Tovrin1.dll") {
    klass.Method("Update", &BehaviourBase::Update, kMethodPublic | kMethodVirtual);
}

TAVRO_REGISTER_SCRIPT_CLASS(Player, "Game", "Tovrin1.dll") {
    klass.Field("updates", &Player::updates);
    klass.Field("target", &Player::target);
    klass.Field("payload", &Player::payload);
    klass.Method("Update", &Player::Update);
    klass.Method("Start", &Player::Start);
    klass.Method("Awake", &Player::Awake);
    klass.Method("LateUpdate", &Player::LateUpdate);
    klass.Method("OnJointBreak", &Player::OnJointBreak);
    klass.Method("OnTransformParentChanged", &Player::OnTransformParentChanged);
    klass.Method("Hit", &Player::Hit);
    klass.Method("Boom", &Player::Boom);
    klass.Method("IsReady", &Player::IsReady);
    klass.Method("Sum3", &Player::Sum3);
}

TAVRO_REGISTER_SCRIPT_CLASS(PlainHolder, "Game", "Tovrin1.dll") {
    klass.Field("thing", &PlainHolder::thing);
    klass.Field("next", &PlainHolder::next);
    klass.StaticField("s_Global", &PlainHolder::s_Global);
}

TAVRO_REGISTER_SCRIPT_CLASS(Collide51929, "Game", "Collide.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Collide108077, "Game", "Collide.dll") {}

} // namespace ScriptHostTest

namespace {
const bool s_ScriptHostStarts = StartScriptHostForTestProgram();
} // namespace

ScriptManagerScope::ScriptManagerScope(std::vector<std::string> assemblies) {
    EnsureTestObjectClassesRegistered();
    m_Manager = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    m_Manager->SetAssemblyNames(std::move(assemblies));
    // Most of the script API's classes do not exist yet; their "Unable to find type" reports are not the point.
    LogCapture quiet;
    m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
}

ScriptManagerScope::~ScriptManagerScope() {
    DestroySingleObject(m_Manager);
    FillCommonScriptingClasses(false);
}
