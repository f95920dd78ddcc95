/*
 * Keeps the process-wide table of script class records and answers lookups by name, ancestry,
 * method and attribute. A record gets its names, kind and type from FinishIdentity, then
 * RegisterBuiltClass settles interface and abstract details and enters it in the registry. The
 * registry stores addresses, not copies, so a registered record must stay where it is for as long
 * as lookups can happen. One mutex guards the registry's tables, and each method that touches them
 * takes it for itself. The last part holds the call paths for methods that can't be invoked
 * directly, including interface methods, which are resolved against the target's own class.
 */
#include "platform/runtime/ScriptClass.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "platform/runtime/ScriptClassBuilder.h"

namespace {

// Names are compared whole and case-sensitively, so typeName must be spelled exactly as it is
// stored in the attribute.
bool HasAttributeIn(const std::vector<ScriptAttribute>& attributes, std::string_view typeName) {
    return std::any_of(attributes.begin(), attributes.end(),
                       [&](const ScriptAttribute& attribute) { return attribute.typeName == typeName; });
}

// The separator keeps the parts from running together: without it, assembly "Ab" with namespace
// "c" and assembly "A" with namespace "bc" would give the same key. Register and Find must both
// build keys here, or lookups would miss.
std::string MakeKey(std::string_view assembly, std::string_view namespaceName, std::string_view name) {
    std::string key;
    key.reserve(assembly.size() + namespaceName.size() + name.size() + 2);
    key.append(assembly).push_back('\x1f');
    key.append(namespaceName).push_back('\x1f');
    key.append(name);
    return key;
}

} // namespace

bool ScriptEnumValue::HasAttribute(std::string_view typeName) const {
    return HasAttributeIn(attributes, typeName);
}

bool ScriptField::HasAttribute(std::string_view typeName) const {
    return HasAttributeIn(attributes, typeName);
}

bool ScriptMethod::HasAttribute(std::string_view typeName) const {
    return HasAttributeIn(attributes, typeName);
}

// Looks at this class's own attributes only; an attribute on a parent is not found.
bool ScriptClass::HasAttribute(std::string_view typeName) const {
    return HasAttributeIn(attributes, typeName);
}

// A class counts as a subclass of itself, and a null base gives false. Parents are walked upwards
// from this class.
bool ScriptClass::IsSubclassOf(const ScriptClass* base) const {
    if (base == nullptr)
        return false;
    for (const ScriptClass* klass = this; klass != nullptr; klass = klass->parent) {
        if (klass == base)
            return true;
        // Interfaces are searched only when the base is one. The recursive call starts from the
        // implemented interface, so a base reached through another interface's own list is found
        // too.
        if (base->IsInterface())
            for (const ScriptClass* implemented : klass->interfaces)
                if (implemented->IsSubclassOf(base))
                    return true;
    }
    return false;
}

// Searches this class only, unlike FindMethod, which goes on to the parents. The result points
// into the record's own fields.
const ScriptField* ScriptClass::FindField(std::string_view fieldName) const {
    for (const ScriptField& field : fields)
        if (field.name == fieldName)
            return &field;
    return nullptr;
}

// The most derived class is searched first, so an override hides the parent's method; within one
// class the first match in stored order wins. A parameterCount of -1 accepts any count. Passing
// both kSearchSkipStatic and kSearchSkipInstance rejects every method.
const ScriptMethod* ScriptClass::FindMethod(std::string_view methodName, int parameterCount, int searchFlags) const {
    for (const ScriptClass* klass = this; klass != nullptr; klass = klass->parent) {
        for (const ScriptMethod& method : klass->methods) {
            if (method.name != methodName || method.isGenericDefinition)
                continue;
            if (parameterCount != -1 && method.GetParameterCount() != parameterCount)
                continue;
            if ((searchFlags & kSearchSkipStatic) != 0 && method.IsStatic())
                continue;
            if ((searchFlags & kSearchSkipInstance) != 0 && !method.IsStatic())
                continue;
            if ((searchFlags & kSearchSkipWithParameters) != 0 && method.GetParameterCount() != 0)
                continue;
            return &method;
        }
        // Tested after the class's own methods, so the flag still lets the starting class be
        // searched and only stops the climb to its parent.
        if ((searchFlags & kSearchNoBaseClasses) != 0)
            break;
    }
    return nullptr;
}

// --- Registry ----------------------------------------------------------------------------------------------------

struct ScriptClassRegistry::Impl {
    // Guards the four containers below. It is not recursive, so a registry method must not call
    // another locking one while holding it.
    mutable std::mutex mutex;
    std::vector<const ScriptClass*> classes;
    std::map<std::string, const ScriptClass*> byKey;
    std::vector<std::string> assemblies; // order of first registration
    std::vector<std::string> refused;
};

ScriptClassRegistry::Impl& ScriptClassRegistry::GetImpl() const {
    // Never destroyed: records are asked for by static destructors of other files.
    static Impl* impl = new Impl();
    return *impl;
}

// The first record under a key wins. A later one with the same assembly, namespace and name
// returns false and is noted as, for example, "[Game]Game.Door"; the other lists are left
// untouched, so classes never holds two records for one key.
bool ScriptClassRegistry::Register(const ScriptClass& klass) {
    Impl& impl = GetImpl();
    std::lock_guard<std::mutex> lock(impl.mutex);
    const std::string key = MakeKey(klass.assemblyName, klass.namespaceName, klass.name);
    if (!impl.byKey.emplace(key, &klass).second) {
        impl.refused.push_back("[" + klass.assemblyName + "]" + klass.fullName);
        return false;
    }
    impl.classes.push_back(&klass);
    if (std::find(impl.assemblies.begin(), impl.assemblies.end(), klass.assemblyName) == impl.assemblies.end())
        impl.assemblies.push_back(klass.assemblyName);
    return true;
}

const ScriptClass* ScriptClassRegistry::Find(std::string_view assembly, std::string_view namespaceName,
                                             std::string_view name) const {
    Impl& impl = GetImpl();
    std::lock_guard<std::mutex> lock(impl.mutex);
    auto found = impl.byKey.find(MakeKey(assembly, namespaceName, name));
    return found != impl.byKey.end() ? found->second : nullptr;
}

// The core library takes precedence, then assemblies in order of first registration, so a name
// found in several gives the earliest. No lock is taken here, because Find and GetAssemblyNames
// each lock the mutex and would deadlock if it were already held.
const ScriptClass* ScriptClassRegistry::FindInAnyAssembly(std::string_view namespaceName, std::string_view name) const {
    if (const ScriptClass* klass = Find(kCoreLibraryAssembly, namespaceName, name))
        return klass;
    for (const std::string& assembly : GetAssemblyNames())
        if (const ScriptClass* klass = Find(assembly, namespaceName, name))
            return klass;
    return nullptr;
}

bool ScriptClassRegistry::HasAssembly(std::string_view assembly) const {
    Impl& impl = GetImpl();
    std::lock_guard<std::mutex> lock(impl.mutex);
    return std::find(impl.assemblies.begin(), impl.assemblies.end(), assembly) != impl.assemblies.end();
}

// Returns a copy, so the caller can walk it without the lock; classes registered later don't
// appear in it.
std::vector<const ScriptClass*> ScriptClassRegistry::GetClasses() const {
    Impl& impl = GetImpl();
    std::lock_guard<std::mutex> lock(impl.mutex);
    return impl.classes;
}

std::vector<const ScriptClass*> ScriptClassRegistry::GetClassesOfAssembly(std::string_view assembly) const {
    Impl& impl = GetImpl();
    std::lock_guard<std::mutex> lock(impl.mutex);
    std::vector<const ScriptClass*> result;
    for (const ScriptClass* klass : impl.classes)
        if (klass->assemblyName == assembly)
            result.push_back(klass);
    return result;
}

std::vector<std::string> ScriptClassRegistry::GetAssemblyNames() const {
    Impl& impl = GetImpl();
    std::lock_guard<std::mutex> lock(impl.mutex);
    return impl.assemblies;
}

std::vector<std::string> ScriptClassRegistry::GetRefusedRegistrations() const {
    Impl& impl = GetImpl();
    std::lock_guard<std::mutex> lock(impl.mutex);
    return impl.refused;
}

ScriptClassRegistry& GetScriptClassRegistry() {
    static ScriptClassRegistry registry;
    return registry;
}

// Recursive, so a thread that already holds it can lock it again. Like the registry's tables, it
// is never destroyed and stays usable during static destruction.
std::recursive_mutex& GetScriptClassBuildMutex() {
    static std::recursive_mutex* mutex = new std::recursive_mutex();
    return *mutex;
}

// --- Building ----------------------------------------------------------------------------------------------------

namespace ScriptClassDetail {

// The parent must have been through this step already, because its kind is read here.
void FinishIdentity(ScriptClass& klass, const char* namespaceName, const char* name, const char* assemblyName,
                    const ScriptClass* parent, bool isClass, bool isEnum, bool isAbstract) {
    klass.name = name;
    klass.namespaceName = namespaceName != nullptr ? namespaceName : "";
    klass.assemblyName = assemblyName;
    // "System" and "Object" give "System.Object"; a null or empty namespace gives just "Object".
    klass.fullName = klass.namespaceName.empty() ? klass.name : klass.namespaceName + "." + klass.name;
    klass.parent = parent;
    if (isAbstract)
        klass.flags |= kClassAbstract;
    // The order matters: isEnum wins whatever isClass says, and the two root classes are
    // recognised by full name before the parent is consulted. Other classes copy a Behaviour or
    // ScriptableObject kind from their parent, so it passes down one level at a time through any
    // depth. When no case applies, kind keeps the value it had.
    if (isEnum)
        klass.kind = ScriptClassKind::Enum;
    else if (!isClass)
        klass.kind = ScriptClassKind::Struct;
    else if (klass.fullName == "TavroEngine.ScriptBehaviour")
        klass.kind = ScriptClassKind::Behaviour;
    else if (klass.fullName == "TavroEngine.ScriptableObject")
        klass.kind = ScriptClassKind::ScriptableObject;
    else if (parent != nullptr &&
             (parent->kind == ScriptClassKind::Behaviour || parent->kind == ScriptClassKind::ScriptableObject))
        klass.kind = parent->kind;
    klass.type.code = klass.IsValueType() ? ScriptTypeCode::ValueType : ScriptTypeCode::Class;
    // The type points back at its own record, so a copy of the record would still refer to the
    // original.
    klass.type.klass = &klass;
}

// The record is changed through the const_cast, so it must not be an object defined const.
void RegisterBuiltClass(const ScriptClass& built) {
    ScriptClass& klass = const_cast<ScriptClass&>(built);
    if ((klass.flags & kClassInterface) != 0) {
        // Replaces the kind FinishIdentity chose, and the abstract flag must be set before the
        // factory is dropped below.
        klass.kind = ScriptClassKind::Interface;
        klass.flags |= kClassAbstract;
    }
    if (klass.IsAbstract())
        klass.factory = nullptr;
    // The result is not passed on; a refused duplicate shows up only in GetRefusedRegistrations.
    GetScriptClassRegistry().Register(klass);
}

} // namespace ScriptClassDetail

namespace ScriptClassDetail {

void ThrowParameterCountMismatch() {
    throw System::Reflection::TargetParameterCountException();
}

// Has the same signature as InvokeInterfaceMethod, so it can fill a method's invoke slot and turn
// a call by name into an exception.
ScriptValue ThrowNotCallableByName(const ScriptMethod& method, System::Object*, const ScriptValue*, int) {
    throw System::NotSupportedException(
        System::String::FromUTF8("Method " + method.name + " is called by the engine only."));
}

void ThrowMissingTarget() {
    throw System::Reflection::TargetException();
}

// Names the target's actual class first and the method's declaring class second; without a
// declaring class the second pair of quotes is empty.
void ThrowForeignTarget(const ScriptMethod& method, const System::Object& target) {
    const std::string message = "Object of type '" + target.GetScriptClass().fullName +
                                "' does not match the target type '" +
                                (method.declaringClass != nullptr ? method.declaringClass->fullName : "") + "'.";
    throw System::Reflection::TargetException(System::String::FromUTF8(message));
}

} // namespace ScriptClassDetail

namespace ScriptClassDetail {

// The interface's method carries only a name to look up; the body comes from the target's class or
// its parents, matched by name and argument count.
ScriptValue InvokeInterfaceMethod(const ScriptMethod& method, System::Object* target, const ScriptValue* arguments,
                                  int count) {
    if (target == nullptr)
        throw System::NullReferenceException();
    const ScriptMethod* implementation = target->GetScriptClass().FindMethod(method.name, count, kSearchSkipStatic);
    // Finding another interface stub, or this same method, would lead straight back here without
    // end, so both count as no implementation.
    if (implementation == nullptr || implementation == &method || implementation->invoke == nullptr ||
        implementation->invoke == &InvokeInterfaceMethod)
        throw System::MissingMethodException();
    return implementation->Invoke(target, arguments, count);
}

} // namespace ScriptClassDetail
