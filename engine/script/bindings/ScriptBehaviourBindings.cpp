/*
 * Carries script calls on behaviours over to the native components: starting and stopping
 * coroutines, the GUI layout flag, and the enabled and active state. Calls on script components
 * resolve their target through Self(), which raises a script exception instead of returning a
 * null, so the code after it needs no further checks. The state calls accept any behaviour and
 * resolve it directly. The coroutine work itself is done by the native component; the functions
 * here check arguments and pick the matching start or stop variant.
 */
#include "engine/script/bindings/ScriptBehaviourBindings.h"

#include <string>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/NativeCoroutine.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/ScriptBehaviour.h"

namespace {

using Wrapper = TavroEngine::ScriptBehaviour;

// The bound script component: NullReferenceException for a dead one, ArgumentException with the operation's text
// when the object is not a script component.
::ScriptBehaviour& Self(Wrapper* self, const char* notABehaviour) {
    Object* object = ScriptingToObjectOrRaise(self, ::ScriptBehaviour::kClassID);
    ::ScriptBehaviour* behaviour = dynamic_object_cast<::ScriptBehaviour>(object);
    // The text is passed as an argument to "%s", so a percent sign in it would not be read as a
    // format directive.
    if (behaviour == nullptr)
        RaiseArgumentException("%s", notABehaviour);
    return *behaviour;
}

// The script-side constructor: a script component's native side is made by the engine, so there is nothing to do.
void Constructor(Wrapper*) {}

// Separate texts for starting and stopping, so the exception tells the script which operation was
// refused.
constexpr const char* kStartFromBehaviour = "Coroutines can only be started from a ScriptBehaviour";
constexpr const char* kStopOnBehaviour = "Coroutines can only be stopped on a ScriptBehaviour";

// The routine is tested before the target is resolved: if both are wrong, the exception is about
// the routine.
Ref<TavroEngine::Coroutine> StartCoroutine_Auto(Wrapper* self, IEnumerator routine) {
    if (!routine)
        RaiseNullArgument();
    return Self(self, kStartFromBehaviour).StartCoroutineManaged(routine);
}

// Starts a coroutine by method name. Only a null name raises here; an empty name and a null value
// are passed on to the component.
Ref<TavroEngine::Coroutine> StartCoroutine(Wrapper* self, System::String methodName, Ref<System::Object> value) {
    if (methodName.IsNull())
        RaiseNullArgument();
    ::ScriptBehaviour& behaviour = Self(self, kStartFromBehaviour);
    // The converted name is a temporary that dies at the end of this statement, so the pointer is
    // good only for the duration of the call.
    return behaviour.StartCoroutineManaged(ScriptingStringToUTF8(methodName).c_str(), value);
}

void StopCoroutine(Wrapper* self, System::String methodName) {
    Self(self, kStopOnBehaviour).StopCoroutineByName(ScriptingStringToUTF8(methodName).c_str());
}

// Coroutines can be stopped by method name, by the enumerator they were started with, or by the
// handle a start returned; each way has its own native lookup.
void StopCoroutineViaEnumerator_Auto(Wrapper* self, IEnumerator routine) {
    if (!routine)
        RaiseNullArgument();
    Self(self, kStopOnBehaviour).StopCoroutineByEnumerator(routine);
}

void StopCoroutine_Auto(Wrapper* self, Ref<TavroEngine::Coroutine> routine) {
    // A handle whose native record is gone is treated like a null handle. ReleaseCoroutine, for
    // one, clears the pointer of the handle it is given.
    if (routine == nullptr || routine->GetNativeCoroutine() == nullptr)
        RaiseNullArgument();
    Self(self, kStopOnBehaviour).StopCoroutineByRecord(routine->GetNativeCoroutine());
}

void StopAllCoroutines(Wrapper* self) {
    Self(self, kStopOnBehaviour).StopAllCoroutines();
}

bool get_useGUILayout(Wrapper* self) {
    return Self(self, "The object is not a ScriptBehaviour").GetUseGUILayout();
}

void set_useGUILayout(Wrapper* self, bool value) {
    Self(self, "The object is not a ScriptBehaviour").SetUseGUILayout(value);
}

bool get_enabled(TavroEngine::Behaviour* self) {
    // Works for every Behaviour, not just script components, so it resolves by Behaviour's class
    // ID and does not go through Self(), which would refuse the others.
    return static_cast<Behaviour*>(ScriptingToObjectOrRaise(self, Behaviour::kClassID))->GetEnabled();
}

void set_enabled(TavroEngine::Behaviour* self, bool value) {
    static_cast<Behaviour*>(ScriptingToObjectOrRaise(self, Behaviour::kClassID))->SetEnabled(value);
}

// get_enabled, then the component's game object's activeInHierarchy (what its wrapper's get_active reads), from one
// resolve: a component's game object is the one its wrapper answers.
bool Internal_GetEnabledAndActive(TavroEngine::Behaviour* self) {
    const Behaviour& behaviour = *static_cast<Behaviour*>(ScriptingToObjectOrRaise(self, Behaviour::kClassID));
    // A disabled behaviour is answered without looking at its game object.
    if (!behaviour.GetEnabled())
        return false;
    const GameObject* go = behaviour.GetGameObject();
    // A behaviour without a game object counts as inactive.
    return go != nullptr && go->IsActive();
}

// Asks whether the component is currently added to its manager, where Internal_GetEnabledAndActive
// works the answer out from the enabled flag and the game object.
bool get_isActiveAndEnabled(TavroEngine::Behaviour* self) {
    return static_cast<Behaviour*>(ScriptingToObjectOrRaise(self, Behaviour::kClassID))->IsAddedToManager();
}

} // namespace

// The empty constructor is registered too, so the script-side .ctor has a native function to call.
void RegisterScriptBehaviourBindings() {
    RegisterInternalCall("TavroEngine.Behaviour::get_enabled", &get_enabled);
    RegisterInternalCall("TavroEngine.Behaviour::set_enabled", &set_enabled);
    RegisterInternalCall("TavroEngine.Behaviour::get_isActiveAndEnabled", &get_isActiveAndEnabled);
    RegisterInternalCall("TavroEngine.Behaviour::Internal_GetEnabledAndActive", &Internal_GetEnabledAndActive);
    RegisterInternalCall("TavroEngine.ScriptBehaviour::.ctor", &Constructor);
    RegisterInternalCall("TavroEngine.ScriptBehaviour::StartCoroutine_Auto", &StartCoroutine_Auto);
    RegisterInternalCall("TavroEngine.ScriptBehaviour::StartCoroutine", &StartCoroutine);
    RegisterInternalCall("TavroEngine.ScriptBehaviour::StopCoroutine", &StopCoroutine);
    RegisterInternalCall("TavroEngine.ScriptBehaviour::StopCoroutineViaEnumerator_Auto",
                         &StopCoroutineViaEnumerator_Auto);
    RegisterInternalCall("TavroEngine.ScriptBehaviour::StopCoroutine_Auto", &StopCoroutine_Auto);
    RegisterInternalCall("TavroEngine.ScriptBehaviour::StopAllCoroutines", &StopAllCoroutines);
    RegisterInternalCall("TavroEngine.ScriptBehaviour::get_useGUILayout", &get_useGUILayout);
    RegisterInternalCall("TavroEngine.ScriptBehaviour::set_useGUILayout", &set_useGUILayout);
}
