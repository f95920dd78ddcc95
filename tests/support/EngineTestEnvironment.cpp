#include "tests/support/EngineTestEnvironment.h"

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/memory/TLSAllocator.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/core/threads/Thread.h"
#include "engine/player/EngineStartup.h"
#include "engine/player/PreloadManager.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/shaders/BuiltinShaderTexts.h"
#include "engine/shaders/ShaderAsset.h"

namespace {

// A test program has no default resource file, so the built-in error shader the player loads from it is made here
// from the text that file carries, served by a built-in lookup over the engine's (other names go on to it). Made
// again when a test destroyed it, as the file's would be loaded again.
BuiltinResourceLookup g_EngineLookup = nullptr;
int32_t g_ErrorShaderID = 0;

Object* LookUpWithErrorShader(int32_t classID, const std::string& name) {
    if (classID == Shader::kClassID && name == "Internal-ErrorShader.shader") {
        if (Object* alive = Object::IDToPointer(g_ErrorShaderID))
            return alive;
        auto* shader = static_cast<Shader*>(
            Object::Produce(Shader::kClassID, 0, kMemShader, ObjectCreationMode::CreateDefault));
        if (shader == nullptr)
            return nullptr;
        shader->SetHideFlags(kHideAndDontSave);
        shader->SetText(kErrorShaderText);
        g_ErrorShaderID = shader->GetInstanceID();
        return shader;
    }
    return g_EngineLookup != nullptr ? g_EngineLookup(classID, name) : nullptr;
}

} // namespace

// Brings the engine up the way the player does, without a graphics device.
void EngineTestEnvironment::SetUp() {
    PlayerPreInitialize();
    InitializeEngineNoGraphics();
    InitializeEngineGraphics();
    g_EngineLookup = GetBuiltinResourceLookup();
    SetBuiltinResourceLookup(&LookUpWithErrorShader);
    Shader::GetDefault();
    // The job scheduler's workers start in the background, each registering a temporary buffer of its own. Tests
    // that count the process's buffers or read its allocators' figures start once they have (or after 5 s).
    if (const JobScheduler* scheduler = GetJobScheduler()) {
        const auto* temp = GetMemoryManager().GetTempAllocator();
        const int wanted = 1 + scheduler->GetWorkerCount();
        for (int i = 0; i < 5000 && temp != nullptr && temp->GetRegisteredAllocatorCount() < wanted; ++i)
            Thread::Sleep(0.001);
    }
}

void EngineTestEnvironment::TearDown() {
    ReleasePreloadManager();
    CleanupEngine();
    SetBuiltinResourceLookup(g_EngineLookup);
    PlayerStaticShutdown();
}
