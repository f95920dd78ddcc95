// libFuzzer target: arrays that a serialized object takes from the resource image beside its file. The input is a
// 16-bit image length, the image bytes, then an object stream: each step reads a selector byte that may make the
// next array come from one of the images, then one value of the selected kind (plain arrays, a string, a transform's
// stored form, a script instance's fields), until the stream ends.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/script/ScriptFieldSerialization.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/ResourceImage.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptClass.h"
#include "tools/fuzz/FuzzEngine.h"

namespace {
const std::vector<const ScriptClass*>& ScriptClassesWithFactories() {
    static const std::vector<const ScriptClass*> classes = [] {
        std::vector<const ScriptClass*> found;
        for (const ScriptClass* klass : GetScriptClassRegistry().GetClasses()) {
            if (klass->factory != nullptr && !klass->IsValueType() && !klass->isGenericDefinition)
                found.push_back(klass);
        }
        return found;
    }();
    return classes;
}

void ReadOne(BinaryReadTransfer& transfer, uint8_t selector) {
    CachedStreamReader& reader = transfer.GetCachedReader();
    if ((selector & 0x80) != 0)
        reader.SetActiveResourceImage(ResourceImageGroup((selector >> 4) % kResourceImageCount));
    switch (selector & 7) {
    case 0: {
        std::vector<float> values;
        transfer.Transfer(values, "values");
        break;
    }
    case 1: {
        std::vector<int32_t> values;
        transfer.Transfer(values, "values");
        break;
    }
    case 2: {
        std::vector<uint8_t> values;
        transfer.Transfer(values, "values");
        break;
    }
    case 3: {
        std::string text;
        transfer.Transfer(text, "text");
        break;
    }
    case 4:
    case 5: {
        Object* object = Object::Produce(Transform::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        if (object != nullptr) {
            TransferObject(*object, transfer);
            DestroySingleObject(object);
        }
        break;
    }
    default: {
        const std::vector<const ScriptClass*>& classes = ScriptClassesWithFactories();
        if (classes.empty())
            break;
        const ScriptClass* klass = classes[(selector >> 3) % classes.size()];
        Ref<System::Object> instance = klass->CreateInstance();
        if (instance != nullptr)
            TransferScriptFields(transfer, instance.Get(), klass, nullptr);
        break;
    }
    }
    reader.ClearActiveResourceImage();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    if (size < 2)
        return 0;
    const size_t imageSize = std::min<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
    const std::string imagePath = FuzzTemporaryFolder() + "/image.res";
    if (!WriteFuzzFile(imagePath, data + 2, imageSize))
        return 0;
    ResourceImage loaded(imagePath, false);
    ResourceImage streamed(imagePath, true);
    ResourceImage* const images[kResourceImageCount] = {&loaded, &loaded, &streamed};

    DynamicArray<uint8_t> stream(kMemTempAlloc);
    stream.assign(data + 2 + imageSize, data + size);
    MemoryCacheReader cache(stream);
    BinaryReadTransfer transfer(0);
    CachedStreamReader& reader = transfer.GetCachedReader();
    reader.InitRead(cache, 0, stream.size());
    reader.SetResourceImages(images);
    for (int step = 0; step < 64 && !reader.IsOutOfBounds() && reader.GetRemainingBytes() > 0; ++step) {
        uint8_t selector = 0;
        reader.Read(selector);
        ReadOne(transfer, selector);
    }
    reader.End();
    return 0;
}
