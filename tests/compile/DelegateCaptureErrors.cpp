// Lambdas that delegates and event listeners refuse. Each DELEGATE_ERROR_* case must fail to compile with its own
// message (tests/CMakeLists.txt); the file without a case must compile, so the cases fail for their reason only.
#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/events/TavroEvent.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace DelegateErrors {

using TavroEngine::Events::TavroAction;
using TavroEngine::Events::TavroEvent;

class Counter : public System::Object {
    TAVRO_SCRIPT_CLASS(Counter, System::Object)
    int count = 0;
};
TAVRO_REGISTER_SCRIPT_CLASS(Counter, "DelegateErrors", "Tovrin1.dll") {}

struct Plain {
    int count = 0;
};

class Panel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Panel, TavroEngine::ScriptBehaviour)

    void Wire() {
        int local = 0;
        (void)local;
        // The accepted forms: a method, a lambda that takes its target (with bound values or without), a lambda that
        // captures nothing, the explicit opt-out, and a target reached through a handle.
        onChanged->AddListener(TavroAction<float>(this, &Panel::OnChanged));
        onChanged->AddListener(TavroAction<float>(this, [](Panel& self, float v) { self.value = v; }));
        onChanged->AddListener(TavroAction<float>(
            this,
            [](Panel& self, int32_t slot, Obj<Panel> peer, float v) {
                self.value = v + float(slot) + (peer ? 1.0f : 0.0f);
            },
            local, Obj<Panel>(this)));
        onChanged->AddListener([](float) {});
        onChanged->AddListener(System::Unbound([&local](float) { ++local; }));
        onChanged->AddListener(TavroAction<float>(counter, [](Counter& c, float) { ++c.count; }));
        onChanged->AddListener(TavroAction<float>(Obj<Panel>(this), [](Panel& self, float) { ++self.value; }));
#if defined(DELEGATE_ERROR_CAPTURED_THIS)
        onChanged->AddListener([this](float v) { value = v; });
#elif defined(DELEGATE_ERROR_CAPTURED_REF)
        System::Action<> a([held = counter] { ++held->count; });
#elif defined(DELEGATE_ERROR_CAPTURED_LOCAL)
        System::Func<int> f([&local] { return local; });
#elif defined(DELEGATE_ERROR_TARGET_CAPTURED)
        System::Action<> a(this, [this](Panel&) { ++value; });
#elif defined(DELEGATE_ERROR_TARGET_NOT_TAKEN)
        System::Action<> a(this, [this] { ++value; });
#elif defined(DELEGATE_ERROR_BOUND_REF)
        System::Action<> a(
            this, [](Panel&, const Ref<Counter>& c) { ++c->count; }, counter);
#elif defined(DELEGATE_ERROR_BOUND_POINTER)
        System::Action<> a(
            this, [](Panel&, int* p) { ++*p; }, &local);
#elif defined(DELEGATE_ERROR_TARGET_NOT_OBJECT)
        Plain plain;
        System::Action<> a(&plain, [](Plain& p) { ++p.count; });
#endif
    }
    void OnChanged(float v) {
        value = v;
    }

    float value = 0.0f;
    Ref<Counter> counter = MakeRef<Counter>();
    Ref<TavroEvent<float>> onChanged = MakeRef<TavroEvent<float>>();
};
TAVRO_REGISTER_SCRIPT_CLASS(Panel, "DelegateErrors", "Tovrin1.dll") {}

} // namespace DelegateErrors
