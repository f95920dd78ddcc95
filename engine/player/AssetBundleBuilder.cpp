/*
 * Turns a set of in-memory objects into the bytes of a bundle. The objects are first gathered
 * without duplicates, because their IDs decide which references count as inside the bundle. A
 * temporary bundle object is then filled, with a walk over references giving each asset its
 * preload list, and written together with the objects, after which their ties to the file are
 * undone. Packing into a web stream works on those bytes and is skipped when the file step fails.
 */
#include "engine/player/AssetBundleBuilder.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/player/AssetBundle.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializedFileWriter.h"

namespace {

// Every reference an object's body names, whatever its flags; nothing is loaded.
class BundleReferenceCollector final : public GenerateIDFunctor {
public:
    explicit BundleReferenceCollector(std::vector<int32_t>& found) : m_Found(found) {}
    int32_t GenerateInstanceID(int32_t instanceID, int32_t) override {
        if (instanceID != 0)
            m_Found.push_back(instanceID);
        // Handing back the same ID leaves the walked object's references as they are; the walk
        // just records them.
        return instanceID;
    }

private:
    std::vector<int32_t>& m_Found;
};

// The objects of the bundle an asset reaches, in the order they are first reached (the asset itself excluded).
std::vector<Object*> ReachableInBundle(Object* asset, const std::set<int32_t>& inBundle) {
    std::vector<Object*> result;
    // The asset starts out as seen, so a reference cycle leading back to it neither lists it nor
    // keeps the loop running.
    std::set<int32_t> seen{asset->GetInstanceID()};
    std::vector<Object*> pending{asset};
    while (!pending.empty()) {
        // Taking the newest entry first shapes the order: if A refers to B and C, B to D, and C to
        // E, the result is B, C, E, D.
        Object* object = pending.back();
        pending.pop_back();
        std::vector<int32_t> references;
        BundleReferenceCollector collector(references);
        PPtrRemapTransfer transfer(kNoTransferFlags, false, &collector);
        TransferObject(*object, transfer);
        for (int32_t id : references) {
            // An ID outside the bundle ends that path, so an object reached just through an
            // outside one is not listed.
            if (!inBundle.count(id) || !seen.insert(id).second)
                continue;
            if (Object* reached = Object::IDToPointer(id)) {
                result.push_back(reached);
                pending.push_back(reached);
            }
        }
    }
    return result;
}

bool BuildFail(std::string* error, const char* text) {
    if (error != nullptr)
        *error = text;
    return false;
}

} // namespace

bool BuildAssetBundleFile(const AssetBundleBuildInput& input, std::vector<uint8_t>& file, std::string* error) {
    // In the order given, each object once: a set answers "already stored?", so a prefab of many children (each
    // game object and component one object) is gathered in linear time, not a search of the list per object.
    std::vector<Object*> stored;
    std::unordered_set<Object*> storedSet;
    auto store = [&](Object* object) {
        if (object != nullptr && storedSet.insert(object).second)
            stored.push_back(object);
    };
    for (const AssetBundleBuildInput::NamedAsset& named : input.assets)
        store(named.asset);
    store(input.mainAsset);
    for (Object* object : input.objects)
        store(object);
    std::set<int32_t> inBundle;
    for (Object* object : stored)
        inBundle.insert(object->GetInstanceID());

    AssetBundle* bundle = dynamic_object_cast<AssetBundle>(
        Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    if (bundle == nullptr)
        return BuildFail(error, "no asset bundle object could be made");
    bundle->Reset();
    // An asset given under two names is stored once but gets two container entries, each with its
    // own span of the preload table.
    for (const AssetBundleBuildInput::NamedAsset& named : input.assets)
        if (named.asset != nullptr)
            bundle->AddAsset(named.name, named.asset, ReachableInBundle(named.asset, inBundle));
    if (input.mainAsset != nullptr)
        bundle->SetMainAsset(input.mainAsset, ReachableInBundle(input.mainAsset, inBundle));
    bundle->m_RuntimeCompatibility = input.runtimeCompatibility;
    bundle->m_ClassCompatibility = input.classCompatibility;

    // The bundle object must sit where FindAssetBundleLocalID looks, at local ID 1 or 2. Three
    // stored objects here get 2, 3 and 4.
    std::vector<SerializedObjectToWrite> objects{{bundle, 1}};
    int32_t localID = 2;
    for (Object* object : stored)
        objects.push_back({object, localID++});
    const bool written = WriteSerializedFile(input.fileName, objects, file);
    // The objects were tied to the file only for writing.
    PersistentManager* manager = GetPersistentManager();
    // Runs whether or not the write succeeded, and before the bundle is destroyed, since the list
    // still points to it.
    for (const SerializedObjectToWrite& object : objects)
        manager->MakeObjectUnpersistent(object.object->GetInstanceID(), false);
    manager->ForgetInstanceIDsAtPath(input.fileName);
    DestroySingleObject(bundle);
    return written || BuildFail(error, "the serialized file could not be written");
}

bool BuildAssetBundle(const AssetBundleBuildInput& input, const WebStreamWriteOptions& options,
                      std::vector<uint8_t>& stream, std::string* error) {
    std::vector<WebStreamFile> files(1);
    files[0].name = input.fileName;
    if (!BuildAssetBundleFile(input, files[0].data, error))
        return false;
    return WriteWebStream(files, options, stream, error);
}
