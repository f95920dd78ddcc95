// Mistakes that the script layer's types refuse. Each SCRIPT_TYPE_ERROR_* case must fail to compile with its own
// message (tests/CMakeLists.txt); the file without a case must compile, so the cases fail for their reason only.
#include <string>

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TypeErrors {

class Item : public System::Object {
    TAVRO_SCRIPT_CLASS(Item, System::Object)
};
TAVRO_REGISTER_SCRIPT_CLASS(Item, "TypeErrors", "Tovrin1.dll") {}

class Other : public System::Object {
    TAVRO_SCRIPT_CLASS(Other, System::Object)
};
TAVRO_REGISTER_SCRIPT_CLASS(Other, "TypeErrors", "Tovrin1.dll") {}

class Walker : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Walker, TavroEngine::ScriptBehaviour)
    void Update() {}
    IEnumerator Run(float delay, std::string name, Ref<Item> item) {
        (void)delay;
        (void)name;
        (void)item;
        co_return;
    }
    Obj<TavroEngine::ScriptBehaviour> next; // engine objects: handles
    Ref<Item> item;                         // plain script objects: owning references
#if defined(SCRIPT_TYPE_ERROR_COROUTINE_REFERENCE)
    IEnumerator Wait(const std::string& name) { co_return; }
#elif defined(SCRIPT_TYPE_ERROR_COROUTINE_POINTER)
    IEnumerator Wait(Item* item) { co_return; }
#elif defined(SCRIPT_TYPE_ERROR_REF_TO_BEHAVIOUR)
    Ref<Walker> self;
#endif
};
TAVRO_REGISTER_SCRIPT_CLASS(Walker, "TypeErrors", "Tovrin1.dll") {}

class Sprinter : public Walker {
#if defined(SCRIPT_TYPE_ERROR_WRONG_PARENT)
    TAVRO_SCRIPT_CLASS(Sprinter, Other)
#elif defined(SCRIPT_TYPE_ERROR_SKIPPED_PARENT)
    TAVRO_SCRIPT_CLASS(Sprinter, TavroEngine::ScriptBehaviour)
#else
    TAVRO_SCRIPT_CLASS(Sprinter, Walker)
#endif
};
TAVRO_REGISTER_SCRIPT_CLASS(Sprinter, "TypeErrors", "Tovrin1.dll") {}

} // namespace TypeErrors
