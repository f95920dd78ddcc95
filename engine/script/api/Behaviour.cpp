#include "engine/script/api/Behaviour.h"
#include "engine/script/api/BehaviourInPlace.h"

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/script/InternalCalls.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

bool Behaviour::enabled() {
    static InternalCall<bool (*)(Behaviour*)> s_Call("TavroEngine.Behaviour::get_enabled()");
    return s_Call.Get()(this);
}

void Behaviour::set_enabled(bool value) {
    static InternalCall<void (*)(Behaviour*, bool)> s_Call("TavroEngine.Behaviour::set_enabled(System.Boolean)");
    s_Call.Get()(this, value);
}

// The binding's answer read in place where the wrapper holds its engine address (what the binding resolves it to,
// without a class test, as EnabledOf): the UI kit asks it of every widget marked or drawn. A wrapper without one
// asks the binding, which raises as it always does.
bool Behaviour::enabledAndActiveInHierarchy() {
    const ::Object* object = GetCachedPtr();
    if (GetInstanceID() != 0 && object != nullptr) [[likely]] {
        const ::Behaviour& behaviour = *static_cast<const ::Behaviour*>(object);
        if (!behaviour.GetEnabled())
            return false;
        const ::GameObject* go = behaviour.GetGameObject();
        return go != nullptr && go->IsActive();
    }
    static InternalCall<bool (*)(Behaviour*)> s_Call("TavroEngine.Behaviour::Internal_GetEnabledAndActive()");
    return s_Call.Get()(this);
}

bool EnabledOf(Behaviour& behaviour) {
    return EnabledInPlace(behaviour);
}

bool Behaviour::isActiveAndEnabled() {
    static InternalCall<bool (*)(Behaviour*)> s_Call("TavroEngine.Behaviour::get_isActiveAndEnabled()");
    return s_Call.Get()(this);
}

TAVRO_REGISTER_SCRIPT_CLASS(Behaviour, "TavroEngine", kEngineAssembly) {
    klass.Method("get_enabled", &Behaviour::enabled);
    klass.Method<&Behaviour::set_enabled>();
    klass.Method("get_isActiveAndEnabled", &Behaviour::isActiveAndEnabled);
}

} // namespace TavroEngine
