// libFuzzer target: every input is read as a serialized file from memory and each of its loadable objects is
// read. Built only with a compiler that supports -fsanitize=fuzzer (see tools/fuzz/CMakeLists.txt).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/MessageHandler.h"
#include "engine/core/object/Object.h"
#include "engine/core/object/ObjectDestruction.h"
#include "engine/core/object/RegisterAllClasses.h"
#include "engine/core/object/RuntimeInitCleanupRegistry.h"
#include "engine/core/threads/Thread.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializationSetup.h"

namespace {
bool StartEngine() {
    Thread::SetCurrentThreadAsMainThread();
    InitializeMemoryForThread();
    RuntimeInitCleanupRegistry::RunInitialize();
    RegisterAllClasses();
    Object::RegisterClassesFromCallbacks();
    InitializeEngineSerialization();
    CreateMessageHandler();
    Object::InitializeClasses();
    Object::PostInitializeClasses();
    CloseMessageHandlers();
    InitPersistentManager();
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = StartEngine();
    (void)started;
    static int run = 0;
    std::vector<uint8_t> bytes(data, data + size);
    if (bytes.empty())
        bytes.push_back(0);
    uint8_t* block = bytes.data();
    PersistentManager& manager = *GetPersistentManager();
    const std::string name = "fuzz/" + std::to_string(run++);
    if (!manager.LoadStreamFromMemory(name, &block, 0, size))
        return 0;
    std::vector<int32_t> localIDs;
    {
        PersistentManagerLock lock(manager);
        manager.GetSerializedFileAtPath(name)->ListLoadableLocalIDs(localIDs);
    }
    std::vector<int32_t> loaded;
    for (int32_t localID : localIDs) {
        const int32_t id = manager.InstanceIDFromPathAndLocalID(name, localID);
        if (manager.ReadAndActivateObject(id) != nullptr)
            loaded.push_back(id);
    }
    // A batch delete: nothing walks the (possibly hostile) hierarchies the data described.
    DestroyObjectsByInstanceID(loaded.data(), int(loaded.size()));
    manager.UnloadStream(name);
    manager.ForgetInstanceIDsAtPath(name);
    return 0;
}
