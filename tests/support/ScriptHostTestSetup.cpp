/*
 * Starts the scripting runtime once for a test program and ties its life to the events of the
 * googletest run. A listener brings the runtime up after the environments are set up and shuts it
 * down before they are torn down. Tests can then create a script runtime manager on top of it.
 */
#include "tests/support/ScriptHostTestSetup.h"

#include <gtest/gtest.h>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/Object.h"
#include "engine/script/RegisterScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "tests/support/LogCapture.h"

namespace {

class ScriptHostListener : public ::testing::EmptyTestEventListener {
public:
    void OnEnvironmentsSetUpEnd(const ::testing::UnitTest&) override { EnsureScriptHostStarted(); }
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest&) override { ScriptingRuntimeShutdown(); }
};

} // namespace

// Does nothing while the runtime is already running, so it may be called again. Otherwise the
// scripting classes are registered first, then the late class initialisation runs, and the runtime
// starts last.
void EnsureScriptHostStarted() {
    if (IsScriptingRuntimeStarted())
        return;
    RegisterScriptingClasses();
    Object::RegisterClassesFromCallbacks();
    InitializeScriptingClassesLate();
    ScriptingRuntimeStart(0, nullptr);
}

// The listener list takes ownership of the new listener. The result is a constant true, so that a
// static variable's initialiser can make the call before main.
bool StartScriptHostForTestProgram() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScriptHostListener());
    return true;
}

ScriptRuntimeManager* StartTestScriptRuntime(bool install) {
    auto* manager = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // The names are set before AwakeFromLoad, so they are in place when the manager awakes.
    manager->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
    {
        LogCapture quiet;
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    if (install)
        SetManagerPtrInContext(kScriptRuntimeManagerSlot, manager);
    return manager;
}
