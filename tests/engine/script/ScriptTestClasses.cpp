/*
 * Fills the records of the script host tests' classes, starts the script host during static
 * initialization, and gives a test a script manager for the length of one scope. The scope's
 * constructor creates the manager, names its assemblies and then awakens it; its destructor
 * destroys the manager before the final call on the common classes.
 */
#include "tests/engine/script/ScriptTestClasses.h"

#include "engine/core/log/LogCallbacks.h"
#include "engine/script/CommonScriptingClasses.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tests/support/TestObjectClasses.h"

namespace TavroEngine {
TAVRO_REGISTER_SCRIPT_CLASS(TestThing, "TavroEngine", kEngineAssembly) {
    klass.Method<&TestThing::Poke>();
}
} // namespace TavroEngine

namespace ScriptHostTest {

// One object for the whole program: a value set by one test stays until something overwrites it.
Obj<TavroEngine::Object> PlainHolder::s_Global;

TAVRO_REGISTER_SCRIPT_CLASS(BehaviourBase, "Game", "Tovrin1.dll") {
    klass.Method<&BehaviourBase::Update>(kMethodPublic | kMethodVirtual);
}

TAVRO_REGISTER_SCRIPT_CLASS(Player, "Game", "Tovrin1.dll") {
    klass.Field<&Player::updates>();
    klass.Field<&Player::target>();
    klass.Field<&Player::payload>();
    klass.Method<&Player::Update>();
    klass.Method<&Player::Start>();
    klass.Method<&Player::Awake>();
    klass.Method<&Player::LateUpdate>();
    klass.Method<&Player::OnJointBreak>();
    klass.Method<&Player::OnTransformParentChanged>();
    klass.Method<&Player::Hit>();
    klass.Method<&Player::Boom>();
    klass.Method<&Player::IsReady>();
    klass.Method<&Player::Sum3>();
}

TAVRO_REGISTER_SCRIPT_CLASS(PlainHolder, "Game", "Tovrin1.dll") {
    klass.Field<&PlainHolder::thing>();
    klass.Field<&PlainHolder::next>();
    // A static member's address is an ordinary pointer, so the name is passed beside it.
    klass.StaticField("s_Global", &PlainHolder::s_Global);
}

TAVRO_REGISTER_SCRIPT_CLASS(Collide51929, "Game", "Collide.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Collide108077, "Game", "Collide.dll") {}

} // namespace ScriptHostTest

namespace {
// The variable exists for its initializer, which makes the call before any test body runs.
const bool s_ScriptHostStarts = StartScriptHostForTestProgram();
} // namespace

ScriptManagerScope::ScriptManagerScope(std::vector<std::string> assemblies) {
    EnsureTestObjectClassesRegistered();
    m_Manager = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    m_Manager->SetAssemblyNames(std::move(assemblies));
    // Most of the script API's classes do not exist yet; their "Unable to find type" reports are not the point.
    LogCapture quiet;
    // The log capture lasts until the constructor returns, so it covers this whole call.
    m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
}

ScriptManagerScope::~ScriptManagerScope() {
    // The scope owns the manager, so pointers taken from Get() dangle from here on.
    DestroySingleObject(m_Manager);
    FillCommonScriptingClasses(false);
}
