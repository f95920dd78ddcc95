#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ScriptType.h"
#include "platform/runtime/ScriptValue.h"

// The class registry that stands in for the script runtime's type metadata. Every script class (plain classes,
// script components, scriptable objects, engine-object wrappers, enums, structs, the core library's types) has one
// ScriptClass record, built once on first use and entered into a function-local registry; records never change
// or move after that, so pointers to them, their fields and their methods stay valid for the whole run.

// Field attribute bits of the script runtime's metadata.
enum ScriptFieldFlags : uint32_t {
    kFieldPrivate = 0x1,
    kFieldFamily = 0x4,
    kFieldPublic = 0x6,
    kFieldAccessMask = 0x7,
    kFieldStatic = 0x10,
    kFieldInitOnly = 0x20,
    kFieldLiteral = 0x40,
    kFieldNotSerialized = 0x80,
};

// Method attribute bits.
enum ScriptMethodFlags : uint32_t {
    kMethodPrivate = 0x1,
    kMethodPublic = 0x6,
    kMethodAccessMask = 0x7,
    kMethodStatic = 0x10,
    kMethodVirtual = 0x40,
    kMethodAbstract = 0x400,
};

// Type attribute bits.
enum ScriptClassFlags : uint32_t {
    kClassPublic = 0x1,
    kClassInterface = 0x20,
    kClassAbstract = 0x80,
    kClassSealed = 0x100,
    kClassSerializable = 0x2000,
};

enum class ScriptClassKind : uint8_t {
    Plain,            // a reference class that is neither of the next two
    Behaviour,        // derives from TavroEngine.ScriptBehaviour
    ScriptableObject, // derives from TavroEngine.ScriptableObject
    Enum,
    Struct, // value types, the core library's primitives included
    Interface,
};

// An attribute on a class, field or method: its class's full name and its constructor arguments (a typeof
// argument is a ScriptValue of kind Type).
struct ScriptAttribute {
    std::string typeName;
    std::vector<ScriptValue> arguments;
};

// Member pointers are stored type-erased in the record; the thunks made for the member's own C++ type read them
// back. Pointers to data and to member functions fit in 16 bytes on the platforms we build for.
struct ScriptMemberPointer {
    alignas(16) unsigned char bytes[16] = {};
};

struct ScriptField;
struct ScriptMethod;

// Instance arguments of the thunks: for a reference class a System::Object* of the instance, for a value type the
// address of the value; ignored for static members.
using ScriptFieldAddressFunction = void* (*)(const ScriptField& field, void* instance);
using ScriptFieldGetFunction = ScriptValue (*)(const ScriptField& field, const void* instance);
using ScriptFieldSetFunction = void (*)(const ScriptField& field, void* instance, const ScriptValue& value);
// Calls the method with `count` arguments (at most kMaxScriptArguments). A count other than the method's
// parameter count throws TargetParameterCountException, an argument that does not convert ArgumentException, a
// missing or foreign target for an instance method TargetException; nothing is ever read past `count`.
using ScriptInvokeFunction = ScriptValue (*)(const ScriptMethod& method, System::Object* target,
                                             const ScriptValue* arguments, int count);
// The direct call of an instance method without parameters that returns nothing (the engine's per-frame
// messages): no argument conversion and no target check, so only for a target whose class has the method (a
// method found in the target's own class or its bases).
using ScriptDirectCallFunction = void (*)(const ScriptMethod& method, System::Object* target);
// What a direct call reaches on one object: the function it runs and the object pointer it runs it with, found once
// by reading the method's member-function pointer (its virtual slot looked up in that object's table). An object's
// virtual functions stay the same while it lives, so a caller that keeps the object may keep this and call
// `code(self)` as often as it would have made the direct call.
struct ScriptDirectTarget {
    void (*code)(void* self) = nullptr;
    void* self = nullptr;
};
using ScriptDirectResolveFunction = ScriptDirectTarget (*)(const ScriptMethod& method, System::Object* target);
using ScriptObjectFactory = Ref<System::Object> (*)();
using ScriptConstructorFunction = Ref<System::Object> (*)(const ScriptValue* arguments, int count);
using ScriptBoxFunction = Ref<System::Object> (*)(const void* value);
using ScriptUnboxFunction = void* (*)(System::Object* boxed);
using ScriptConstructorBodyFunction = void (*)(System::Object* instance);

inline constexpr int kMaxScriptArguments = 10;

struct ScriptField {
    std::string name;
    const ScriptType* type = nullptr;
    uint32_t flags = kFieldPublic;
    const ScriptClass* declaringClass = nullptr;
    std::vector<ScriptAttribute> attributes;
    ScriptMemberPointer member;
    ScriptFieldAddressFunction address = nullptr;
    ScriptFieldGetFunction get = nullptr;
    ScriptFieldSetFunction set = nullptr;

    bool IsPublic() const { return (flags & kFieldAccessMask) == kFieldPublic; }
    bool IsStatic() const { return (flags & kFieldStatic) != 0; }
    bool HasAttribute(std::string_view typeName) const;
    // Typed access; throws ArgumentException when the value does not convert to the field's type.
    ScriptValue GetValue(const void* instance) const { return get(*this, instance); }
    void SetValue(void* instance, const ScriptValue& value) const { set(*this, instance, value); }
    void* GetAddress(void* instance) const { return address(*this, instance); }
};

struct ScriptMethod {
    std::string name;
    std::vector<const ScriptType*> parameters;
    const ScriptType* returnType = nullptr;
    uint32_t flags = kMethodPublic;
    bool isGenericDefinition = false;
    const ScriptClass* declaringClass = nullptr;
    std::vector<ScriptAttribute> attributes;
    ScriptMemberPointer member;
    ScriptInvokeFunction invoke = nullptr;
    ScriptDirectCallFunction directCall = nullptr; // set for instance methods `void Name()`
    // Set with directCall where this build can read member-function pointers (the common C++ ABI's layout);
    // null elsewhere, and then callers make the direct call.
    ScriptDirectResolveFunction resolveDirect = nullptr;
    // Set for a native method (ScriptClassBuilder::NativeMethod), whose parameters no call by name can pass: the tag
    // of its C++ signature, which ScriptMethodNativeFunction checks before it hands out the function.
    const void* nativeSignature = nullptr;

    bool IsStatic() const { return (flags & kMethodStatic) != 0; }
    int GetParameterCount() const { return int(parameters.size()); }
    bool HasAttribute(std::string_view typeName) const;
    ScriptValue Invoke(System::Object* target, const ScriptValue* arguments, int count) const {
        return invoke(*this, target, arguments, count);
    }
};

struct ScriptConstructor {
    std::vector<const ScriptType*> parameters;
    ScriptConstructorFunction create = nullptr;
};

struct ScriptEnumValue {
    std::string name;
    int64_t value = 0;
    std::vector<ScriptAttribute> attributes; // e.g. "System.ObsoleteAttribute" with its message
    bool HasAttribute(std::string_view typeName) const;
};

// Search flags of FindMethod, as the engine's method lookups pass them.
enum ScriptMethodSearchFlags : int {
    kSearchSkipStatic = 1,
    kSearchSkipInstance = 2,
    kSearchSkipWithParameters = 4,
    kSearchNoBaseClasses = 8,
};

struct ScriptClass {
    std::string name;
    std::string namespaceName; // "" for the global namespace
    std::string assemblyName;  // the file name of the image that holds the class ("TavroEngine.dll")
    std::string fullName;      // namespace, ".", name; the name alone without namespace
    const ScriptClass* parent = nullptr;
    ScriptClassKind kind = ScriptClassKind::Plain;
    uint32_t flags = kClassPublic;
    bool isGenericDefinition = false;
    size_t instanceSize = 0;
    std::vector<const ScriptClass*> interfaces;
    ScriptType type; // the class as a field or parameter type

    ScriptObjectFactory factory = nullptr; // default constructor; null for abstract classes and value types
    std::vector<ScriptConstructor> constructors;
    ScriptBoxFunction box = nullptr;   // value types: a boxed copy of a value
    ScriptUnboxFunction unbox = nullptr; // value types: the address of a box's value (null for another object)
    // The body of the parameterless constructor, run apart from the allocation (the factory): a class's member
    // `void ScriptConstructor()`, its nearest base's when it declares none (a class that declares its own calls the
    // base's first, as a constructor would). Script components run it once their instance is attached to the
    // engine object, so it may already reach its game object; a body that throws leaves a usable instance. Null
    // when neither the class nor a base has one.
    ScriptConstructorBodyFunction constructorBody = nullptr;
    std::vector<ScriptField> fields;   // declaration order
    // Declaration order, overloads adjacent as declared; a typed call may add its method after the description
    // (TypedScriptMethodName), so the entries live in a deque and never move.
    std::deque<ScriptMethod> methods;
    std::vector<ScriptAttribute> attributes;
    ScriptTypeCode enumUnderlyingType = ScriptTypeCode::I4;
    std::vector<ScriptEnumValue> enumValues;

    bool IsAbstract() const { return (flags & kClassAbstract) != 0; }
    bool IsInterface() const { return kind == ScriptClassKind::Interface; }
    bool IsValueType() const { return kind == ScriptClassKind::Enum || kind == ScriptClassKind::Struct; }
    bool IsEnum() const { return kind == ScriptClassKind::Enum; }

    // True for the class itself, for classes derived from `base` and for implemented interfaces.
    bool IsSubclassOf(const ScriptClass* base) const;
    bool HasAttribute(std::string_view typeName) const;
    // The first field of that name in this class (base classes not searched).
    const ScriptField* FindField(std::string_view fieldName) const;
    // The first method in declaration order with that name and parameter count (-1: any), not an open generic
    // definition and not excluded by the search flags; base classes after, unless kSearchNoBaseClasses.
    const ScriptMethod* FindMethod(std::string_view methodName, int parameterCount, int searchFlags = 0) const;
    // A new instance through the default factory; null for classes that have none.
    Ref<System::Object> CreateInstance() const { return factory != nullptr ? factory() : nullptr; }
};

inline constexpr const char* kCoreLibraryAssembly = "mscorlib.dll";

class ScriptClassRegistry {
public:
    // Enters a built record. A second record with the same assembly, namespace and name is refused (recorded in
    // GetRefusedRegistrations, so the engine can report it once its log exists).
    bool Register(const ScriptClass& klass);
    // Exact (case-sensitive) lookups; null when absent.
    const ScriptClass* Find(std::string_view assembly, std::string_view namespaceName, std::string_view name) const;
    // The first class of that namespace and name in the core library, then in the other assemblies in the order
    // their first class registered.
    const ScriptClass* FindInAnyAssembly(std::string_view namespaceName, std::string_view name) const;
    bool HasAssembly(std::string_view assembly) const;
    // Registration order.
    std::vector<const ScriptClass*> GetClasses() const;
    std::vector<const ScriptClass*> GetClassesOfAssembly(std::string_view assembly) const;
    std::vector<std::string> GetAssemblyNames() const;
    std::vector<std::string> GetRefusedRegistrations() const;

private:
    struct Impl;
    Impl& GetImpl() const;
};

// The process-wide registry (function-local, so classes may register from any static initialiser).
ScriptClassRegistry& GetScriptClassRegistry();
