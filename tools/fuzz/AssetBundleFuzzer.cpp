// libFuzzer target: a bundle's information (its preload table, its container of named assets and its main asset),
// read from the input as the bundle object's stored form, then looked up the way the script API does: the main asset
// and every name of the container. The references lead nowhere here; what counts is that no stored count, index or
// span makes a lookup go astray.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>

#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/player/AssetBundle.h"
#include "engine/serialize/TransferUtility.h"
#include "tools/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    Object* object = Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    AssetBundle* bundle = dynamic_object_cast<AssetBundle>(object);
    if (bundle == nullptr)
        return 0;
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    bytes.assign(data, data + size);
    if (ReadObjectFromBuffer(*bundle, bytes, 0)) {
        (void)bundle->GetMainAsset();
        for (const AssetBundle::Entry& entry : bundle->GetContainer())
            (void)bundle->LoadAssets(entry.first);
    }
    DestroySingleObject(bundle);
    return 0;
}
