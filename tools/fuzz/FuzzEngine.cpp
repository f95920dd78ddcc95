#include "tools/fuzz/FuzzEngine.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/animation/AnimationModule.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/RegisterAllClasses.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/threads/Thread.h"
#include "engine/player/PlayerClasses.h"
#include "engine/script/RegisterScriptingClasses.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializationSetup.h"

namespace {
bool Start() {
    Thread::SetCurrentThreadAsMainThread();
    InitializeMemoryForThread();
    RuntimeInitCleanupRegistry::RunInitialize();
    // As in the player: the animation module's internal calls must be there before the script host starts, or
    // constructing its script classes (curves, events; every target links them with the game) throws.
    InitializeAnimationModule();
    ScriptingRuntimeStart(0, nullptr);
    RegisterAllClasses();
    RegisterPlayerClasses();
    RegisterScriptingClasses();
    // Modules a target initialised before starting (animation, ...) register their classes as the player's start does.
    RegisterModuleClassesFromList();
    Object::RegisterClassesFromCallbacks();
    InitializeEngineSerialization();
    RegisterPlayerTransfers();
    CreateMessageHandler();
    Object::InitializeClasses();
    Object::PostInitializeClasses();
    CloseMessageHandlers();
    InitPersistentManager();
    return true;
}
} // namespace

void StartFuzzEngine() {
    static const bool started = Start();
    (void)started;
}

const std::string& FuzzTemporaryFolder() {
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tavro-fuzz-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        return std::string(name.data());
    }();
    return folder;
}

bool WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

