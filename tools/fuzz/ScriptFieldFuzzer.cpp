// libFuzzer target: the stored fields of script instances. The first byte picks one of the registered script classes
// that have serialized fields (the script API's and the game's classes linked into this target); the rest is read
// as that class's fields, as a script component or scriptable object in a serialized file holds them. What was read
// is written back and read again, which must give the same bytes.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/utility/DynamicArray.h"
#include "engine/script/ScriptFieldSerialization.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/serialize/TransferUtility.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptClass.h"
#include "tools/fuzz/FuzzEngine.h"

namespace {
bool HasFields(const ScriptClass* klass) {
    for (; klass != nullptr; klass = klass->parent) {
        if (!klass->fields.empty())
            return true;
    }
    return false;
}

const std::vector<const ScriptClass*>& ClassesWithFields() {
    static const std::vector<const ScriptClass*> classes = [] {
        std::vector<const ScriptClass*> found;
        for (const ScriptClass* klass : GetScriptClassRegistry().GetClasses()) {
            if (klass->factory != nullptr && !klass->IsValueType() && !klass->isGenericDefinition && HasFields(klass))
                found.push_back(klass);
        }
        return found;
    }();
    return classes;
}

struct FieldsCall {
    System::Object* instance;
    const ScriptClass* klass;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    const std::vector<const ScriptClass*>& classes = ClassesWithFields();
    if (classes.empty() || size == 0)
        return 0;
    const ScriptClass* klass = classes[data[0] % classes.size()];
    // Made as the engine makes script instances: a constructor that throws is logged and gives no instance.
    Ref<System::Object> instance = ScriptingObjectNew(klass);
    if (instance == nullptr)
        return 0;
    FieldsCall call{instance.Get(), klass};
    DynamicArray<uint8_t> input(kMemTempAlloc);
    input.assign(data + 1, data + size);
    if (!ReadFromBufferWith(
            input, 0,
            [](BinaryReadTransfer& transfer, void* context) {
                auto* c = static_cast<FieldsCall*>(context);
                TransferScriptFields(transfer, c->instance, c->klass, nullptr);
            },
            &call))
        return 0;

    DynamicArray<uint8_t> written(kMemTempAlloc);
    auto write = [](BinaryWriteTransfer& transfer, void* context) {
        auto* c = static_cast<FieldsCall*>(context);
        TransferScriptFields(transfer, c->instance, c->klass, nullptr);
    };
    if (!WriteToBufferWith(written, 0, write, &call))
        std::abort();
    Ref<System::Object> copy = ScriptingObjectNew(klass);
    if (copy == nullptr)
        std::abort();
    FieldsCall copyCall{copy.Get(), klass};
    if (!ReadFromBufferWith(
            written, 0,
            [](BinaryReadTransfer& transfer, void* context) {
                auto* c = static_cast<FieldsCall*>(context);
                TransferScriptFields(transfer, c->instance, c->klass, nullptr);
            },
            &copyCall))
        std::abort();
    DynamicArray<uint8_t> rewritten(kMemTempAlloc);
    if (!WriteToBufferWith(rewritten, 0, write, &copyCall) || rewritten.size() != written.size() ||
        !std::equal(written.begin(), written.end(), rewritten.begin()))
        std::abort();
    return 0;
}
