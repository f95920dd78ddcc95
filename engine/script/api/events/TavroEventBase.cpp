/*
 * Finds the methods that serialised listeners name and keeps an event's call list in step with its
 * stored listeners. A look-up turns the listener's mode into a list of wanted parameter types,
 * then searches the target's class and its parents, preferring exact matches to convertible ones.
 * Deserialising only clears the persistent calls and sets a dirty flag; the next raise rebuilds
 * them through the listener group, which calls back into this event for methods and records.
 * Listeners added by script code go straight to the list and don't touch that flag.
 */
#include "engine/script/api/events/TavroEventBase.h"

#include <string>
#include <vector>

#include "engine/script/ScriptingBackend.h"
#include "engine/script/api/Attributes.h"
#include "engine/script/api/events/InvokableCall.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::Events {

namespace {

// Classes are compared by address, which relies on one ScriptClass object per type. Null, strings
// and other reference types answer false.
bool IsPrimitiveClass(const ScriptClass* klass) {
    if (klass == nullptr)
        return false;
    static const ScriptClass* const kPrimitives[] = {
        &ScriptClassOf<bool>(),    &ScriptClassOf<char16_t>(), &ScriptClassOf<int8_t>(),  &ScriptClassOf<uint8_t>(),
        &ScriptClassOf<int16_t>(), &ScriptClassOf<uint16_t>(), &ScriptClassOf<int32_t>(), &ScriptClassOf<uint32_t>(),
        &ScriptClassOf<int64_t>(), &ScriptClassOf<uint64_t>(), &ScriptClassOf<float>(),   &ScriptClassOf<double>(),
    };
    for (const ScriptClass* primitive : kPrimitives)
        if (klass == primitive)
            return true;
    return false;
}

bool IsPrimitiveType(const ScriptType& type) {
    switch (type.code) {
    case ScriptTypeCode::Boolean:
    case ScriptTypeCode::Char:
    case ScriptTypeCode::I1:
    case ScriptTypeCode::U1:
    case ScriptTypeCode::I2:
    case ScriptTypeCode::U2:
    case ScriptTypeCode::I4:
    case ScriptTypeCode::U4:
    case ScriptTypeCode::I8:
    case ScriptTypeCode::U8:
    case ScriptTypeCode::R4:
    case ScriptTypeCode::R8:
    case ScriptTypeCode::I:
    case ScriptTypeCode::U:
        return true;
    default:
        return IsPrimitiveClass(type.klass);
    }
}

bool ParameterIs(const ScriptType* parameter, const ScriptClass* wanted) {
    // The code is tested as well as the class, so an array or a generic instance isn't an exact
    // match even when its klass is the wanted one.
    return parameter != nullptr && parameter->klass == wanted && parameter->code != ScriptTypeCode::SzArray &&
           parameter->code != ScriptTypeCode::GenericInst;
}

bool SameParameters(const ScriptMethod& a, const ScriptMethod& b) {
    if (a.GetParameterCount() != b.GetParameterCount())
        return false;
    for (size_t i = 0; i < a.parameters.size(); ++i) {
        const ScriptType* x = a.parameters[i];
        const ScriptType* y = b.parameters[i];
        // Identical pointers, two nulls included, are equal; a null against a type differs.
        if (x != y && (x == nullptr || y == nullptr || x->code != y->code || x->klass != y->klass))
            return false;
    }
    return true;
}

// Whether every parameter of `a` is at least as specific as the one of `b` for the binder: the same type, a class
// derived from it, or any type against an object parameter.
bool AtLeastAsSpecific(const ScriptMethod& a, const ScriptMethod& b) {
    // Both methods must have the same parameter count, since the count of one indexes the other;
    // the candidates compared below all do.
    for (size_t i = 0; i < a.parameters.size(); ++i) {
        const ScriptType& x = *a.parameters[i];
        const ScriptType& y = *b.parameters[i];
        // The order of the two tests matters: anything passes against an object parameter, object
        // included, and only then does an object parameter fail against a narrower one. So
        // f(String) is as specific as f(Object), but not the reverse.
        if (y.code == ScriptTypeCode::Object || (x.klass != nullptr && x.klass == y.klass))
            continue;
        if (x.code == ScriptTypeCode::Object || x.klass == nullptr || y.klass == nullptr ||
            !x.klass->IsSubclassOf(y.klass))
            return false;
    }
    return true;
}

// The instance method of that name that a look-up on `klass` for instance, public and non-public members finds:
// among the methods `klass` declares and the non-private ones it inherits (a method hidden by one of the same
// parameters nearer `klass` left out), an exact match of the types, else the most specific method the binder would
// call with such arguments (reference conversions, object parameters). Between two equally specific methods the
// one nearer `klass` wins, and where neither is more specific the first found stays.
const ScriptMethod* FindVisibleMethod(const ScriptClass& klass, const std::string& name,
                                      std::span<const ScriptClass* const> types) {
    const int32_t count = int32_t(types.size());
    std::vector<const ScriptMethod*> candidates;
    // Walking from the class upwards puts the nearest methods first in the candidates; both the
    // hiding test and the tie-break below depend on that order.
    for (const ScriptClass* level = &klass; level != nullptr; level = level->parent) {
        for (const ScriptMethod& method : level->methods) {
            if (method.IsStatic() || method.isGenericDefinition || method.name != name ||
                method.GetParameterCount() != count)
                continue;
            // The access level is a value within the flags, so it is masked out before the
            // comparison. A parent's private method is passed over here, but GetValidMethodInfo
            // can still find it when it starts from that parent.
            if (level != &klass && (method.flags & kMethodAccessMask) == kMethodPrivate)
                continue;
            // The names already match, so equal parameters are enough to hide a method: an
            // override in a derived class keeps out the parent's version.
            bool hidden = false;
            for (const ScriptMethod* nearer : candidates)
                hidden = hidden || SameParameters(*nearer, method);
            if (!hidden)
                candidates.push_back(&method);
        }
    }
    const ScriptMethod* best = nullptr;
    for (const ScriptMethod* method : candidates) {
        bool exact = true;
        for (int32_t i = 0; i < count && exact; ++i)
            exact = ParameterIs(method->parameters[size_t(i)], types[size_t(i)]);
        // An exact match ends the search even after a convertible method nearer the class was
        // noted in best. With no wanted types the loop above doesn't run, so the first candidate
        // is returned.
        if (exact)
            return method;
        if (!EventDetail::AcceptsArguments(*method, types.data(), count))
            continue;
        // Replaced only by a strictly more specific method, hence the test in both directions; a
        // tie keeps the earlier, nearer one. If f(base class) came first, f(derived class) takes
        // its place when both accept the argument.
        if (best == nullptr || (AtLeastAsSpecific(*method, *best) && !AtLeastAsSpecific(*best, *method)))
            best = method;
    }
    return best;
}

// "Namespace.Name, Assembly, ..." or "Namespace.Name": the class, or null.
const ScriptClass* ClassFromAssemblyQualifiedName(const System::String& text) {
    if (System::String::IsNullOrEmpty(text))
        return nullptr;
    std::string name = ScriptingStringToUTF8(text);
    // Only the part before the first comma is used, and the assembly is ignored: "Game.Ui.Panel,
    // Game" becomes namespace "Game.Ui" and class "Panel", looked up in any assembly. A name
    // without a dot gets an empty namespace.
    const size_t comma = name.find(',');
    if (comma != std::string::npos)
        name.resize(comma);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    const size_t dot = name.rfind('.');
    const std::string namespaceName = dot == std::string::npos ? std::string() : name.substr(0, dot);
    const std::string className = dot == std::string::npos ? name : name.substr(dot + 1);
    return GetScriptClassRegistry().FindInAnyAssembly(namespaceName, className);
}

} // namespace

TavroEventBase::TavroEventBase() = default;

// Lets PersistentCall::GetObjectCall resolve a stored name just as FindMethod does.
const ScriptClass* TavroEventBase::ArgumentTypeFromName(const System::String& assemblyQualifiedName) {
    return ClassFromAssemblyQualifiedName(assemblyQualifiedName);
}

void TavroEventBase::OnBeforeSerialize() {
    if (System::String::IsNullOrEmpty(m_TypeName))
        m_TypeName = GetTypeName();
}

void TavroEventBase::OnAfterDeserialize() {
    // No method is searched for here; that waits for the next raise.
    DirtyPersistentCalls();
    m_TypeName = GetTypeName();
}

// The named class matters only in Object mode; the other modes ignore it. A listener without an
// ArgumentCache can still be looked up.
MethodInfo TavroEventBase::FindMethod(const PersistentCall& call) {
    const ScriptClass* argumentType = &TavroEngine::Object::StaticClass();
    if (call.m_Arguments != nullptr)
        if (const ScriptClass* named =
                ClassFromAssemblyQualifiedName(call.m_Arguments->m_ObjectArgumentAssemblyTypeName))
            argumentType = named;
    return FindMethod(call.m_MethodName, call.m_Target.Get(), call.m_Mode, argumentType);
}

MethodInfo TavroEventBase::FindMethod(System::String name, System::Object* listener, PersistentListenerMode mode,
                                      const ScriptClass* argumentType) {
    const ScriptClass* type = nullptr;
    switch (mode) {
    case PersistentListenerMode::EventDefined:
        return FindMethod_Impl(std::move(name), listener);
    case PersistentListenerMode::Void:
        // An empty type list asks for a method without parameters.
        return GetValidMethodInfo(listener, name, {});
    case PersistentListenerMode::Object:
        // Repeats the default for callers of this overload that pass a null type.
        type = argumentType != nullptr ? argumentType : &TavroEngine::Object::StaticClass();
        break;
    case PersistentListenerMode::Int:
        type = &ScriptClassOf<int32_t>();
        break;
    case PersistentListenerMode::Float:
        type = &ScriptClassOf<float>();
        break;
    case PersistentListenerMode::String:
        type = &ScriptClassOf<System::String>();
        break;
    case PersistentListenerMode::Bool:
        type = &ScriptClassOf<bool>();
        break;
    default:
        return nullptr;
    }
    // The array lives only for this call; the result points at a method of a registered class, not
    // into it.
    const ScriptClass* const types[] = {type};
    return GetValidMethodInfo(listener, name, types);
}

MethodInfo TavroEventBase::GetValidMethodInfo(System::Object* obj, const System::String& functionName,
                                              std::span<const ScriptClass* const> argumentTypes) {
    if (obj == nullptr)
        throw System::NullReferenceException();
    const std::string name = ScriptingStringToUTF8(functionName);
    const ScriptClass* root = &System::Object::StaticClass();
    // Each parent is tried as a starting class of its own, because its private methods are visible
    // only from there. Say the derived class has Set(object), its parent a private Set(int), and
    // an int is wanted: the first pass can yield only Set(object), which the check below rejects,
    // and the pass from the parent then finds Set(int) as an exact match.
    for (const ScriptClass* klass = &obj->GetScriptClass(); klass != nullptr && klass != root; klass = klass->parent) {
        const ScriptMethod* method = FindVisibleMethod(*klass, name, argumentTypes);
        if (method == nullptr)
            continue;
        bool agrees = true;
        // Wanted and actual must both be primitive or both not. An int for an object parameter
        // gives false against true and is refused; an int for a long parameter passes this check
        // if the binder took it.
        for (size_t i = 0; i < argumentTypes.size() && agrees; ++i)
            agrees = IsPrimitiveType(*method->parameters[i]) == IsPrimitiveClass(argumentTypes[i]);
        if (agrees)
            return method;
    }
    return nullptr;
}

// Clearing and marking belong together: the rebuild only appends, so old records left in place
// would run beside the new ones. Runtime listeners are kept.
void TavroEventBase::DirtyPersistentCalls() {
    m_Calls.ClearPersistent();
    m_CallsDirty = true;
}

void TavroEventBase::RebuildPersistentCallsIfNeeded() {
    if (!m_CallsDirty)
        return;
    // The group gets this event so that EventDefined listeners are resolved against its own
    // argument types. Without a group there is nothing to add, and the flag is still lowered.
    if (m_PersistentCalls != nullptr)
        m_PersistentCalls->Initialize(m_Calls, this);
    m_CallsDirty = false;
}

System::String TavroEventBase::ToString() const {
    return System::String::Concat(System::Object::ToString(), System::String(u" "),
                                  System::String::FromUTF8(GetScriptClass().fullName));
}

System::String TavroEventBase::GetTypeName() const {
    const ScriptClass& klass = GetScriptClass();
    std::string assembly = klass.assemblyName;
    // "Game.dll" is stored as "Game"; the length test keeps a name that is nothing but the
    // extension from becoming empty.
    if (assembly.size() > 4 && assembly.compare(assembly.size() - 4, 4, ".dll") == 0)
        assembly.resize(assembly.size() - 4);
    return System::String::FromUTF8(klass.fullName + ", " + assembly);
}

void TavroEventBase::AddCall(Ref<BaseInvokableCall> call) {
    m_Calls.AddListener(std::move(call));
}

void TavroEventBase::RemoveListener(const void* targetObj, const MethodIdentity& method) {
    m_Calls.RemoveListener(targetObj, method);
}

void TavroEventBase::Invoke(ObjectArray* parameters) {
    // Has to precede the raise: the flag starts out true, so without this the stored listeners
    // would be absent from the first one.
    RebuildPersistentCallsIfNeeded();
    m_Calls.Invoke(parameters);
}

// The serialised listeners are the event's stored state; its runtime listeners are never saved.
TAVRO_REGISTER_SCRIPT_CLASS(TavroEventBase, "TavroEngine.Events", kEngineAssembly) {
    // The call list and its dirty flag aren't registered, as both can be derived again from
    // m_PersistentCalls. After loading, OnAfterDeserialize is what makes the next raise pick up
    // the new listeners, so both callbacks are registered along with the interface.
    klass.Flags(kClassSerializable);
    klass.Implements<ISerializationCallbackReceiver>();
    klass.Field<&TavroEventBase::m_PersistentCalls>(kFieldPrivate)
        .Attribute("TavroEngine.SerializeField");
    klass.Field<&TavroEventBase::m_TypeName>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Method<&TavroEventBase::OnBeforeSerialize>();
    klass.Method<&TavroEventBase::OnAfterDeserialize>();
}

} // namespace TavroEngine::Events
