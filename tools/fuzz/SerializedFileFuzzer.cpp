// libFuzzer target: every input is read as a serialized file from memory, each of its loadable objects is read and
// awakened, and then the loaded data is used the way the player uses it: every hierarchy walk (change notification,
// matrices, searches, broadcasts, re-parenting), the bundle lookups, and destruction with whole hierarchies.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/AssetBundle.h"
#include "engine/serialize/PersistentManager.h"
#include "tools/fuzz/FuzzEngine.h"

namespace {
void UseLoadedObject(Object& object) {
    if (Transform* transform = dynamic_object_cast<Transform>(&object)) {
        transform->SendTransformChanged(kChangedPosition);
        (void)transform->GetLocalToWorldMatrix();
        (void)transform->GetPosition();
        (void)transform->GetDepth();
        (void)transform->Find("a/../b");
        MessageArgument none{};
        transform->BroadcastMessageAny(kOnTransformParentChanged, none);
        if (transform->GetChildrenCount() > 0)
            if (Transform* child = transform->GetChild(0))
                child->SetParent(transform->GetParent(), true);
    } else if (AssetBundle* bundle = dynamic_object_cast<AssetBundle>(&object)) {
        (void)bundle->GetMainAsset();
        for (const AssetBundle::Entry& entry : bundle->GetContainer())
            (void)bundle->LoadAssets(entry.first);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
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
    for (int32_t id : loaded) {
        if (Object* object = Object::IDToPointer(id))
            UseLoadedObject(*object);
    }
    DestroyObjectsWithHierarchies(loaded.data(), int(loaded.size()));
    manager.UnloadStream(name);
    manager.ForgetInstanceIDsAtPath(name);
    return 0;
}
