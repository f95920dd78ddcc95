/*
 * Connects the engine core to the script runtime through tables of plain function pointers.
 * InstallScriptingHooks fills the tables and registers them; afterwards the core calls the
 * functions here with opaque class and method handles, which are cast back to registry records.
 * Lookups report a missing class, script or behaviour by null, false or an empty string. Calls
 * into a behaviour try its direct entry first and fall back to the general invocation, which
 * handles arguments and coroutines.
 */
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ScriptCallHooks.h"
#include "engine/core/object/hooks/ScriptComponentHooks.h"
#include "engine/core/object/hooks/ScriptingWrapper.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptBehaviourDirectCall.h"
#include "engine/script/ScriptFieldSerialization.h"
#include "engine/script/ScriptObjectHolds.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingInvocation.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/AttributeHelperEngine.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/TavroException.h"
#include "engine/script/bindings/Bindings.h"
#include "engine/script/bindings/ScriptBehaviourBindings.h"
#include "engine/serialize/AwakeFromLoadQueue.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptClass.h"

// The core names script classes and methods through opaque types; here they are the registry's records.
namespace {

// The handle is the record's own address, so the cast costs nothing, null stays null, and two
// handles are equal exactly when they name the same record.
const ScriptClass* ClassOf(ScriptingClass* scriptClass) {
    return reinterpret_cast<const ScriptClass*>(scriptClass);
}
// The opaque type has no const form, so const is cast away to fit it. The records are still
// read-only: ClassOf puts the const back before they are used here.
ScriptingClass* Opaque(const ScriptClass* klass) {
    return reinterpret_cast<ScriptingClass*>(const_cast<ScriptClass*>(klass));
}
// A method that wasn't found becomes a ScriptingMethod whose handle is null.
// CallMethodWithArgument tests for that and does nothing.
ScriptingMethod Opaque(const ScriptMethod* method) {
    ScriptingMethod result;
    result.method = reinterpret_cast<ScriptingMethodHandle*>(const_cast<ScriptMethod*>(method));
    return result;
}

// --- Calls -------------------------------------------------------------------------------------------------------

ScriptingClass* ClassOfObject(ScriptingWrapper* object) {
    // The static_cast checks nothing at run time. It relies on wrappers handed to the core being
    // TavroEngine::Object instances, as those made by NewObject are.
    return object != nullptr ? Opaque(ScriptingObjectGetClass(static_cast<TavroEngine::Object*>(object))) : nullptr;
}

// Null at the top of the hierarchy and for a null class, so a loop over parents can end on null.
ScriptingClass* GetParent(ScriptingClass* scriptClass) {
    return scriptClass != nullptr ? Opaque(ClassOf(scriptClass)->parent) : nullptr;
}

ScriptingClass* FindClass(const char* assemblyName, const char* nameSpace, const char* className) {
    return Opaque(ScriptingClassFromName(assemblyName, nameSpace, className));
}

ScriptingMethod FindMethod(ScriptingClass* scriptClass, const char* name, int argumentCount) {
    return Opaque(ScriptingFindMethod(ClassOf(scriptClass), name, argumentCount));
}

// kSearchNoBaseClasses is added to whatever flags the caller gives, so a caller can't switch it
// off. GetParent gives the step to a base class.
ScriptingMethod FindMethodByFlags(ScriptingClass* scriptClass, const char* name, int flags) {
    return Opaque(ScriptingFindMethodInHierarchy(ClassOf(scriptClass), name, -1, flags | kSearchNoBaseClasses));
}

ScriptingWrapper* NewObject(ScriptingClass* scriptClass) {
    Ref<TavroEngine::Object> wrapper = RefAs<TavroEngine::Object>(ScriptingObjectNew(ClassOf(scriptClass)));
    // RefAs gives null when the new object is not a TavroEngine::Object. If the runtime isn't
    // started the object is dropped as well, before anything is queued for the end of the frame.
    if (wrapper == nullptr || !IsScriptingRuntimeStarted())
        return nullptr;
    // Kept until the end of the frame: the caller attaches it (its handle then owns it) or drops it when another
    // wrapper was attached first.
    ReleaseScriptObjectAfterFrame(wrapper);
    // A raw pointer leaves the function while the local Ref ends here. The hold registered above
    // has to come first, or nothing would keep the object alive for the caller.
    return wrapper.Get();
}

void RaiseException(const char* message) {
    // Doesn't return to the core: the exception unwinds the native frames between here and the
    // script code, so callers must not expect code after the hook call to run.
    throw TavroEngine::TavroException(System::String(message));
}

// --- Components --------------------------------------------------------------------------------------------------

bool FindScriptRecordForClass(ScriptingClass* scriptClass, ScriptRecordInfo* out) {
    // The manager is fetched anew on each call and may be null, in which case no script is found.
    // The other lookups through the manager follow the same pattern.
    ScriptRuntimeManager* manager = GetScriptRuntimeManagerPtr();
    ScriptAsset* script = manager != nullptr ? manager->FindScriptAssetForClass(ClassOf(scriptClass)) : nullptr;
    // On false, `out` is left untouched, so the caller must not read it unless the answer was
    // true.
    if (script == nullptr || out == nullptr)
        return false;
    out->scriptType = script->GetScriptType();
    out->isEditorScript = script->IsEditorScript();
    out->name = script->GetName();
    out->declaredName = script->GetScriptClassName().c_str();
    return true;
}

// The answer is about the script, not its class: true means a script has this name. The class
// output is optional, and callers that only test for existence pass null.
bool FindScriptRecordByClassName(const char* className, ScriptingClass** scriptClass) {
    ScriptRuntimeManager* manager = GetScriptRuntimeManagerPtr();
    ScriptAsset* script =
        manager != nullptr && className != nullptr ? manager->FindScriptByClassName(className) : nullptr;
    if (script == nullptr)
        return false;
    if (scriptClass != nullptr)
        *scriptClass = Opaque(script->GetClass());
    return true;
}

// Gives an empty string and never null, so the core can compare or print the result without a
// check. The pointer refers to the class record's own string and must not be freed.
const char* GetClassName(ScriptingClass* scriptClass) {
    return scriptClass != nullptr ? ClassOf(scriptClass)->name.c_str() : "";
}

const char* GetClassNamespace(ScriptingClass* scriptClass) {
    return scriptClass != nullptr ? ClassOf(scriptClass)->namespaceName.c_str() : "";
}

bool IsSubclassOf(ScriptingClass* scriptClass, ScriptingClass* base) {
    return ScriptingClassIsSubclassOf(ClassOf(scriptClass), ClassOf(base));
}

ScriptingClass* ScriptAssetClass(ScriptAsset* script) {
    return script != nullptr ? Opaque(script->GetClass()) : nullptr;
}

// Class IDs are mapped by the manager, so before it exists each ID gives null.
ScriptingClass* ClassIDToScriptingClass(int32_t classID) {
    ScriptRuntimeManager* manager = GetScriptRuntimeManagerPtr();
    return manager != nullptr ? Opaque(manager->ClassIDToScriptingClass(classID)) : nullptr;
}

// Both answer through the script API's engine entry points, as the engine asks them when it adds components.
ScriptingClass* ParentTypeDisallowingMultipleInclusion(ScriptingClass* scriptClass) {
    return Opaque(TavroEngine::AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(ClassOf(scriptClass)));
}

// Through the well-known table's entry, as script code: its Type[] answer (null: nothing required); an exception is
// logged and requires nothing.
void RequiredComponents(ScriptingClass* scriptClass, std::vector<ScriptingClass*>* out) {
    // Taken from the well-known table at each call. If the entry is missing, nothing counts as
    // required and the list stays as it was.
    const ScriptMethod* getRequired = GetCommonScriptingClasses().getRequiredComponents;
    if (out == nullptr || getRequired == nullptr)
        return;
    ScriptingInvocation call(getRequired);
    // The method takes a script Type object, so the class record is wrapped as a type value and
    // passed as an object argument.
    call.arguments.Add(ScriptValue::FromType(ClassOf(scriptClass)), ScriptingArguments::kObject);
    const ScriptValue result = call.InvokeNoExceptionOut();
    // The kind is tested before GetObject is used. An answer of another kind adds nothing to the
    // list.
    if (result.GetKind() != ScriptValueKind::Object)
        return;
    // The cast also turns away an object that is not an array of types. Results are appended in
    // array order without clearing `out` or removing duplicates, and a null element is passed on
    // as a null class.
    if (auto required = RefAs<System::Array<const ScriptClass*>>(result.GetObject()))
        for (const ScriptClass* type : *required)
            out->push_back(Opaque(type));
}

// --- The script component ----------------------------------------------------------------------------------------

ScriptBehaviour* AsScriptBehaviour(Component* component) {
    return dynamic_object_cast<ScriptBehaviour>(component);
}

ScriptingClass* GetBehaviourClass(Component* component) {
    ScriptBehaviour* behaviour = AsScriptBehaviour(component);
    return behaviour != nullptr ? Opaque(behaviour->GetClass()) : nullptr;
}

// Through the behaviour's method cache: the same most derived instance method, found by one hashed lookup.
ScriptingMethod FindBehaviourMethod(Component* component, const char* name) {
    ScriptBehaviour* behaviour = AsScriptBehaviour(component);
    return behaviour != nullptr ? Opaque(behaviour->FindMethod(name)) : ScriptingMethod();
}

// The walk gives only script components (class 114, which is ScriptBehaviour's own ID): one lookup through the
// method cache, hashing the name once, then the call as CallMethodWithArgument makes it.
static_assert(ScriptBehaviour::kClassID == kScriptBehaviourClassID);
// Returns whether the behaviour has a method of this name, not whether the call went well. The
// component must already be known to be a script component, as the cast is unchecked.
bool CallBehaviourMethodByName(Component* component, std::string_view name, ScriptingObject* argument) {
    ScriptBehaviour* behaviour = static_cast<ScriptBehaviour*>(component);
    // The method cache's table inline (the walk has seen the script instance); FindMethod for a class without one.
    const uint64_t hash = ScriptMethodNameTable::Hash(name);
    // A cache whose table is empty is treated like no cache at all, and the behaviour's own
    // FindMethod decides.
    const ScriptAssetCache* cache = behaviour->GetScriptCache();
    const ScriptMethod* method = cache != nullptr && !cache->methodTable.empty() ? cache->methodTable.Find(name, hash)
                                                                                : behaviour->FindMethod(name, hash);
    if (method == nullptr)
        return false;
    // Needs an existing script instance. The argument isn't passed on this path, and a true answer
    // ends the function, as going on would run the method a second time.
    if (ScriptingWrapper* instance = behaviour->GetCachedScriptingObject())
        if (behaviour->TryCallMessageDirect(*method, *static_cast<TavroEngine::Object*>(instance)))
            return true;
    // The general path takes what the direct one turned down or what had no instance yet. The
    // opaque argument is viewed as a System::Object and held by a Ref for the call.
    behaviour->InvokeMethodOrCoroutine(method, Ref<System::Object>(reinterpret_cast<System::Object*>(argument)));
    return true;
}

// Class records never move, so their names can be handed out.
const char* GetBehaviourClassName(Component* component) {
    // Two things can be missing, the behaviour and its class, and both lead to an empty string.
    ScriptBehaviour* behaviour = AsScriptBehaviour(component);
    const ScriptClass* klass = behaviour != nullptr ? behaviour->GetClass() : nullptr;
    return klass != nullptr ? klass->name.c_str() : "";
}

const char* GetScriptFullClassName(Component* component) {
    ScriptBehaviour* behaviour = AsScriptBehaviour(component);
    const ScriptClass* klass = behaviour != nullptr ? behaviour->GetClass() : nullptr;
    return klass != nullptr ? klass->fullName.c_str() : "";
}

// A component that is not a script behaviour answers false, the same as a behaviour that isn't
// being destroyed.
bool IsBehaviourDestructionBegun(Component* component) {
    ScriptBehaviour* behaviour = AsScriptBehaviour(component);
    return behaviour != nullptr && behaviour->IsDestroying();
}

// Takes the script from the source behaviour itself, where AssignScript goes by class. Both
// components must be script behaviours, otherwise the clone is left as it is.
void AssignScriptFromSource(Component* clone, Component* source) {
    ScriptBehaviour* copy = AsScriptBehaviour(clone);
    const ScriptBehaviour* original = AsScriptBehaviour(source);
    if (copy != nullptr && original != nullptr)
        copy->SetScriptFromSource(*original);
}

void AssignScript(Component* component, ScriptingClass* scriptClass) {
    if (ScriptBehaviour* behaviour = AsScriptBehaviour(component))
        behaviour->SetScriptByClass(ClassOf(scriptClass));
}

// For a method the caller has already looked up. Unlike the call by name, it accepts any component
// type and reports nothing back, so a wrong type or a null method handle passes silently.
void CallMethodWithArgument(Component* component, ScriptingMethod method, ScriptingObject* argument) {
    ScriptBehaviour* behaviour = AsScriptBehaviour(component);
    if (behaviour == nullptr || method.method == nullptr)
        return;
    const ScriptMethod* scriptMethod = reinterpret_cast<const ScriptMethod*>(method.method);
    // A `void Name()` method goes straight through its direct entry (messages by name are sent every frame by some
    // scripts); any other through the general call with argument conversion and coroutine start.
    if (ScriptingWrapper* instance = behaviour->GetCachedScriptingObject())
        if (behaviour->TryCallMessageDirect(*scriptMethod, *static_cast<TavroEngine::Object*>(instance)))
            return;
    behaviour->InvokeMethodOrCoroutine(scriptMethod, Ref<System::Object>(reinterpret_cast<System::Object*>(argument)));
}

} // namespace

// The core can't reach script code through these hooks until this has run. Each table is filled
// completely before it is registered, and the field types make the compiler reject a function
// whose signature doesn't match.
void InstallScriptingHooks() {
    RegisterScriptBehaviourBindings();

    ScriptCallHooks calls;
    calls.classOfObject = &ClassOfObject;
    calls.getParent = &GetParent;
    calls.findClass = &FindClass;
    calls.findMethod = &FindMethod;
    calls.findMethodByFlags = &FindMethodByFlags;
    calls.newObject = &NewObject;
    calls.raiseException = &RaiseException;
    calls.getScriptFullClassName = &GetScriptFullClassName;
    calls.callMethodWithArgument = &CallMethodWithArgument;
    SetScriptCallHooks(&calls);

    // This table serves components: finding scripts and classes, asking for component rules, and
    // assigning scripts. The table above covers classes, objects and calls.
    ScriptComponentHooks components;
    components.findScriptRecordForClass = &FindScriptRecordForClass;
    components.findScriptRecordByClassName = &FindScriptRecordByClassName;
    components.getClassName = &GetClassName;
    components.getClassNamespace = &GetClassNamespace;
    components.isSubclassOf = &IsSubclassOf;
    components.getScriptAssetClass = &ScriptAssetClass;
    components.classIDToScriptingClass = &ClassIDToScriptingClass;
    components.getParentTypeDisallowingMultipleInclusion = &ParentTypeDisallowingMultipleInclusion;
    components.getRequiredComponents = &RequiredComponents;
    components.getBehaviourClass = &GetBehaviourClass;
    components.findBehaviourMethod = &FindBehaviourMethod;
    components.callBehaviourMethodByName = &CallBehaviourMethodByName;
    components.getBehaviourClassName = &GetBehaviourClassName;
    components.isBehaviourDestructionBegun = &IsBehaviourDestructionBegun;
    components.assignScript = &AssignScript;
    components.assignScriptFromSource = &AssignScriptFromSource;
    SetScriptComponentHooks(&components);

    // These installers register further functions outside the two tables. The order function set
    // after them casts without a check, so it may be given ScriptBehaviour objects only; it
    // captures nothing and so can serve as a plain function pointer.
    InstallScriptFieldSerialization();
    InstallAsyncOperationCoroutineFunctions();
    InstallScriptLivenessHooks();
    // Behaviours awakened together wake in their scripts' execution order.
    SetScriptExecutionOrderFunction(
        [](Object& object) { return static_cast<ScriptBehaviour&>(object).GetExecutionOrder(); });
}
