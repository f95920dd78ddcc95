#include "tests/support/ScriptHostTestSetup.h"

#include <gtest/gtest.h>

#include "engine/core/object/Object.h"
#include "engine/script/RegisterScriptingClasses.h"
#include "engine/script/ScriptingBackend.h"

namespace {

class ScriptHostListener : public ::testing::EmptyTestEventListener {
public:
    void OnEnvironmentsSetUpEnd(const ::testing::UnitTest&) override { EnsureScriptHostStarted(); }
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest&) override { ScriptingRuntimeShutdown(); }
};

} // namespace

void EnsureScriptHostStarted() {
    if (IsScriptingRuntimeStarted())
        return;
    RegisterScriptingClasses();
    Object::RegisterClassesFromCallbacks();
    InitializeScriptingClassesLate();
    ScriptingRuntimeStart(0, nullptr);
}

bool StartScriptHostForTestProgram() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScriptHostListener());
    return true;
}
