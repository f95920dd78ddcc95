#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/runtime/ScriptMemberName.h"
#include "platform/runtime/ScriptTraits.h"

// Registration of script classes. A class deriving from System::Object declares itself in its body:
//
//     class mbEnemy : public MyScriptBehaviour {
//         TAVRO_SCRIPT_CLASS(mbEnemy, MyScriptBehaviour) // the parent must be the C++ base
//         float speed = 1;
//         void Update();                                 // an engine message: found without a line
//         void Chase(float distance);                    // called by name: registered below
//     };
//
// and describes itself once, in one .cpp file, inside its C++ namespace:
//
//     TAVRO_REGISTER_SCRIPT_CLASS(mbEnemy, "Tovrin1.Chase", "Tovrin1.dll") {
//         klass.Fields<&mbEnemy::speed>(); // names come from the members, so they cannot be misspelt
//         klass.Method<&mbEnemy::Chase>();
//     }
//
// Typed calls (`SendMessage<&mbEnemy::Chase>(2.0f)`, `StartCoroutine<&mbEnemy::Run>()`) register the method they
// name if the description did not, so no call goes out by a name nobody registered. A field's type must be one the
// registry knows (primitives, System::String, registered enums and structs, Ref<T>, Obj<T>, the script
// containers); std::string, standard containers, raw pointers and lambdas are refused with the rule's text.
//
// A behaviour's or scriptable object's engine messages (TAVRO_SCRIPT_ENGINE_MESSAGES) are registered from the
// class's own member functions of those names at compile time; lines are needed only for fields and for methods
// called by name (SendMessage, Invoke, StartCoroutine by name, persistent event listeners). A message declared
// as an overload set is not picked up and needs its line.
//
// Enums and structs declare their record with TAVRO_DECLARE_SCRIPT_TYPE in their header and register with
// TAVRO_REGISTER_SCRIPT_TYPE, both at global scope. Records are built on first use and entered into the registry
// by a static registrar in the registering file, so a class is known by name once its file is linked: libraries
// that hold script classes only reachable by name are linked whole (see tavro_link_whole_archive).

// Every message the engine sends to script components by name.
#define TAVRO_SCRIPT_ENGINE_MESSAGES(X)                                                                                \
    X(Awake) X(Start) X(Main) X(Update) X(FixedUpdate) X(LateUpdate) X(OnEnable) X(OnDisable) X(OnDestroy) X(Reset)   \
    X(OnValidate) X(OnGUI) X(OnRenderObject) X(OnRenderImage) X(OnDrawGizmos) X(OnAudioFilterRead)                    \
    X(OnDidApplyAnimationProperties) X(OnSerializeNetworkView) X(OnNetworkInstantiate) X(OnTriggerEnter)              \
    X(OnTriggerExit) X(OnTriggerStay) X(OnCollisionEnter) X(OnCollisionExit) X(OnCollisionStay)                       \
    X(OnCollisionEnter2D) X(OnCollisionExit2D) X(OnCollisionStay2D) X(OnTriggerEnter2D) X(OnTriggerExit2D)            \
    X(OnTriggerStay2D) X(OnJointBreak) X(OnBeforeTransformParentChanged) X(OnTransformParentChanged)                  \
    X(OnTransformChildrenChanged) X(OnParticleCollision) X(OnBecameVisible) X(OnBecameInvisible)                      \
    X(OnWillRenderObject) X(OnPreCull) X(OnPostRender) X(OnPreRender) X(OnControllerColliderHit) X(OnAnimatorMove)    \
    X(OnAnimatorIK) X(OnServerInitialized) X(OnPlayerConnected) X(OnConnectedToServer) X(OnPlayerDisconnected)        \
    X(OnDisconnectedFromServer) X(OnFailedToConnect) X(OnFailedToConnectToMasterServer)                               \
    X(OnDisconnectedFromMasterServer) X(OnMasterServerEvent) X(OnLevelWasLoaded) X(OnApplicationPause)                \
    X(OnApplicationFocus) X(OnApplicationQuit) X(OnTerrainChanged) X(SetLightmapIndex) X(ShiftLightmapIndex)          \
    X(OnRectTransformRemoved) X(OnRectTransformDimensionsChange) X(OnCanvasGroupChanged)                              \
    X(OnCanvasHierarchyChanged) X(OnBeforeSerialize) X(OnAfterDeserialize)

template <class T> class ScriptClassBuilder;

namespace System {
template <class Signature> class Delegate;
}

namespace ScriptClassDetail {

// An interface method's call: the target's own method of that name and parameter count (NullReferenceException for
// no target, MissingMethodException when its class has none).
ScriptValue InvokeInterfaceMethod(const ScriptMethod& method, System::Object* target, const ScriptValue* arguments,
                                  int count);

template <class T, class = void> struct ScriptSuperOf { using Type = void; };
template <class T> struct ScriptSuperOf<T, std::void_t<typename T::ScriptSuper>> {
    using Type = typename T::ScriptSuper;
};

template <class T, class = void> struct HasScriptSuper : std::false_type {};
template <class T> struct HasScriptSuper<T, std::void_t<typename T::ScriptSuper>> : std::true_type {};

template <class T> T* InstanceOf(void* instance) {
    if constexpr (std::is_base_of_v<System::Object, T>)
        return static_cast<T*>(static_cast<System::Object*>(instance));
    else
        return static_cast<T*>(instance);
}
template <class T> const T* InstanceOf(const void* instance) {
    return InstanceOf<T>(const_cast<void*>(instance));
}

template <class Pointer> Pointer ReadMember(const ScriptMemberPointer& storage) {
    static_assert(sizeof(Pointer) <= sizeof(storage.bytes) && std::is_trivially_copyable_v<Pointer>);
    Pointer pointer;
    std::memcpy(&pointer, storage.bytes, sizeof(Pointer));
    return pointer;
}
template <class Pointer> ScriptMemberPointer WriteMember(Pointer pointer) {
    static_assert(sizeof(Pointer) <= sizeof(ScriptMemberPointer::bytes) && std::is_trivially_copyable_v<Pointer>);
    ScriptMemberPointer storage;
    std::memcpy(storage.bytes, &pointer, sizeof(Pointer));
    return storage;
}

[[noreturn]] void ThrowParameterCountMismatch();
// The invoke thunk of a native method: its arguments cannot cross as ScriptValues.
[[noreturn]] ScriptValue ThrowNotCallableByName(const ScriptMethod& method, System::Object* target,
                                                const ScriptValue* arguments, int count);
// The parameter type System.Exception of a native method that takes an exception in flight (Exception.cpp).
const ScriptType& ExceptionParameterType();
// The parameter type System.MulticastDelegate of a native method that takes a delegate (CoreLibrary.cpp).
const ScriptType& DelegateParameterType();
template <class P> struct IsDelegateParameter : std::false_type {};
template <class Signature> struct IsDelegateParameter<System::Delegate<Signature>> : std::true_type {};
template <class P> const ScriptType& NativeParameterType() {
    if constexpr (std::is_same_v<std::remove_cvref_t<P>, std::exception_ptr>)
        return ExceptionParameterType();
    else if constexpr (IsDelegateParameter<std::remove_cvref_t<P>>::value)
        return DelegateParameterType();
    else
        return ScriptTypeOf<P>();
}
// One tag per C++ signature; its address identifies the signature in every translation unit.
template <class F> inline constexpr char kNativeSignatureTag = 0;
[[noreturn]] void ThrowMissingTarget();
[[noreturn]] void ThrowForeignTarget(const ScriptMethod& method, const System::Object& target);

template <class... A, class Call, size_t... I>
decltype(auto) CallConverted(Call&& call, const ScriptValue* arguments, std::index_sequence<I...>) {
    // Braced initialisation converts left to right, like the script runtime's argument order.
    std::tuple<std::decay_t<A>...> converted{FromScriptValue<std::decay_t<A>>(arguments[I])...};
    return call(static_cast<A&&>(std::get<I>(converted))...);
}

template <class R, class... A, class Call>
ScriptValue InvokeConverted(Call&& call, const ScriptValue* arguments, int count) {
    if (count != int(sizeof...(A)))
        ThrowParameterCountMismatch();
    if constexpr (std::is_void_v<R>) {
        CallConverted<A...>(std::forward<Call>(call), arguments, std::index_sequence_for<A...>{});
        return ScriptValue();
    } else {
        return ToScriptValue<std::decay_t<R>>(
            CallConverted<A...>(std::forward<Call>(call), arguments, std::index_sequence_for<A...>{}));
    }
}

template <class T> T* TargetOf(const ScriptMethod& method, System::Object* target) {
    if (target == nullptr)
        ThrowMissingTarget();
    // The record's parents mirror the C++ bases, so an object whose class derives from the declaring record is a T.
    if (!target->GetScriptClass().IsSubclassOf(method.declaringClass))
        ThrowForeignTarget(method, *target);
    return static_cast<T*>(target);
}

template <class T, class Pointer, class R, class... A>
ScriptValue InvokeInstance(const ScriptMethod& method, System::Object* target, const ScriptValue* arguments,
                           int count) {
    if (count != int(sizeof...(A)))
        ThrowParameterCountMismatch();
    T* self = TargetOf<T>(method, target);
    const Pointer pointer = ReadMember<Pointer>(method.member);
    return InvokeConverted<R, A...>(
        [&](auto&&... values) -> R { return (self->*pointer)(static_cast<A&&>(values)...); }, arguments, count);
}

template <class T, class Pointer> void DirectCallInstance(const ScriptMethod& method, System::Object* target) {
    (static_cast<T*>(target)->*ReadMember<Pointer>(method.member))();
}

// The common C++ ABI on x86 keeps a member-function pointer as {function or 1 + virtual slot offset, this adjustment}
// (other processors mark virtual slots in the adjustment instead); where that layout is not known, no resolution.
#if defined(__GXX_ABI_VERSION) && (defined(__x86_64__) || defined(__i386__))
#define TAVRO_SCRIPT_RESOLVES_DIRECT_CALLS 1
template <class Pointer> struct MemberFunctionClass;
template <class R, class C, class... A> struct MemberFunctionClass<R (C::*)(A...)> { using type = C; };
template <class R, class C, class... A> struct MemberFunctionClass<R (C::*)(A...) const> { using type = C; };

// What DirectCallInstance reaches on this target (see ScriptDirectTarget).
template <class T, class Pointer>
ScriptDirectTarget ResolveDirectInstance(const ScriptMethod& method, System::Object* target) {
    using Declaring = typename MemberFunctionClass<Pointer>::type;
    struct Layout {
        uintptr_t function;
        ptrdiff_t adjustment;
    };
    static_assert(sizeof(Pointer) == sizeof(Layout));
    Layout layout;
    std::memcpy(&layout, method.member.bytes, sizeof(layout));
    Declaring* declaring = static_cast<T*>(target);
    char* const self = reinterpret_cast<char*>(declaring) + layout.adjustment;
    uintptr_t function = layout.function;
    if ((function & 1) != 0) {
        const char* table;
        std::memcpy(&table, self, sizeof(table));
        std::memcpy(&function, table + (function - 1), sizeof(function));
    }
    return {reinterpret_cast<void (*)(void*)>(function), self};
}
#endif

template <class R, class... A>
ScriptValue InvokeStatic(const ScriptMethod& method, System::Object*, const ScriptValue* arguments, int count) {
    using Pointer = R (*)(A...);
    const Pointer pointer = ReadMember<Pointer>(method.member);
    return InvokeConverted<R, A...>([&](auto&&... values) -> R { return pointer(static_cast<A&&>(values)...); },
                                    arguments, count);
}

// What a field may hold, checked where the field is registered so that a wrong type fails with the rule's text
// rather than deep inside the conversions: one message per rule.
template <class F> struct IsStdBasicString : std::false_type {};
template <class C, class Tr, class A> struct IsStdBasicString<std::basic_string<C, Tr, A>> : std::true_type {};

enum class FieldTypeRule { Allowed, StdString, StdContainer, RawPointer, Callable, Unregistered };

template <class F> constexpr FieldTypeRule FieldTypeRuleOf() {
    if constexpr (IsStdBasicString<F>::value || std::is_same_v<F, std::string_view>)
        return FieldTypeRule::StdString;
    else if constexpr (std::is_same_v<F, const ScriptClass*>)
        return FieldTypeRule::Allowed; // a `Type` field: the record itself
    else if constexpr (std::is_pointer_v<F> || std::is_reference_v<F> || std::is_member_pointer_v<F>)
        return FieldTypeRule::RawPointer;
    else if constexpr (!std::is_class_v<F> || std::is_base_of_v<System::Object, F> || HasScriptHandleTag<F>::value)
        return FieldTypeRule::Allowed;
    else if constexpr (requires { &F::StaticClass; } || requires { ScriptClassOfImpl<F>::kDeclared; })
        return FieldTypeRule::Allowed;
    else if constexpr (kIsLambdaClosure<F> || requires { &F::operator(); })
        return FieldTypeRule::Callable;
    else if constexpr (requires {
                           typename F::value_type;
                           typename F::iterator;
                       })
        return FieldTypeRule::StdContainer;
    else
        return FieldTypeRule::Unregistered;
}

template <class F> constexpr bool CheckFieldType() {
    constexpr FieldTypeRule rule = FieldTypeRuleOf<F>();
    static_assert(rule != FieldTypeRule::StdString, "script fields hold text as System::String, not std::string");
    static_assert(rule != FieldTypeRule::StdContainer,
                  "script fields hold lists as Ref<System::Collections::Generic::List<T>> or Ref<System::Array<T>>, "
                  "not standard containers");
    static_assert(rule != FieldTypeRule::RawPointer,
                  "script fields hold objects through Ref<T> (script objects) or Obj<T> (engine objects), not raw "
                  "pointers or references");
    static_assert(rule != FieldTypeRule::Callable,
                  "script fields cannot hold lambdas or std::function: register a method and call it by name");
    static_assert(rule != FieldTypeRule::Unregistered,
                  "a field's struct type needs its record: TAVRO_DECLARE_SCRIPT_TYPE and TAVRO_REGISTER_SCRIPT_TYPE");
    return rule == FieldTypeRule::Allowed;
}

// The same rules for the parameters and result of a method called by name, whose values cross as ScriptValues.
template <class P> constexpr bool CheckSignatureType() {
    using Type = std::remove_cvref_t<P>;
    if constexpr (std::is_void_v<Type>) {
        return true;
    } else {
        constexpr FieldTypeRule rule = FieldTypeRuleOf<Type>();
        static_assert(rule != FieldTypeRule::StdString,
                      "methods called by name take and return text as System::String, not std::string");
        static_assert(rule != FieldTypeRule::StdContainer,
                      "methods called by name take and return lists as Ref<System::Collections::Generic::List<T>> or "
                      "Ref<System::Array<T>>, not standard containers");
        static_assert(rule != FieldTypeRule::RawPointer,
                      "methods called by name take and return objects through Ref<T> or Obj<T>, not raw pointers");
        static_assert(rule != FieldTypeRule::Callable,
                      "methods called by name cannot take or return lambdas or std::function: pass a delegate");
        static_assert(rule != FieldTypeRule::Unregistered,
                      "a struct that a method called by name takes or returns needs its record: "
                      "TAVRO_DECLARE_SCRIPT_TYPE and TAVRO_REGISTER_SCRIPT_TYPE");
        return rule == FieldTypeRule::Allowed;
    }
}
template <class R, class... A> constexpr bool CheckSignature() {
    return (CheckSignatureType<R>() && ... && CheckSignatureType<A>());
}

template <class P> struct MemberFunctionTraits;
template <class R, class C, class... A> struct MemberFunctionTraits<R (C::*)(A...)> {
    using Class = C;
    using Parameters = std::tuple<std::remove_cvref_t<A>...>;
    static constexpr int kParameterCount = int(sizeof...(A));
};
template <class R, class C, class... A> struct MemberFunctionTraits<R (C::*)(A...) const> {
    using Class = C;
    using Parameters = std::tuple<std::remove_cvref_t<A>...>;
    static constexpr int kParameterCount = int(sizeof...(A));
};
template <class R, class C, class... A>
struct MemberFunctionTraits<R (C::*)(A...) noexcept> : MemberFunctionTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFunctionTraits<R (C::*)(A...) const noexcept> : MemberFunctionTraits<R (C::*)(A...) const> {};

} // namespace ScriptClassDetail

template <class T> class ScriptClassBuilder {
public:
    using Self = T;

    explicit ScriptClassBuilder(ScriptClass& klass) : m_Class(klass) {}
    ScriptClass& GetClass() { return m_Class; }

    ScriptClassBuilder& Flags(uint32_t flags) {
        m_Class.flags |= flags;
        return *this;
    }
    ScriptClassBuilder& Abstract() { return Flags(kClassAbstract); }
    ScriptClassBuilder& Sealed() { return Flags(kClassSealed); }
    ScriptClassBuilder& GenericDefinition() {
        m_Class.isGenericDefinition = true;
        return *this;
    }
    template <class I> ScriptClassBuilder& Implements() {
        m_Class.interfaces.push_back(&ScriptClassOf<I>());
        return *this;
    }

    ScriptClassBuilder& ClassAttribute(std::string typeName, std::vector<ScriptValue> arguments = {}) {
        m_Class.attributes.push_back({std::move(typeName), std::move(arguments)});
        return *this;
    }
    // An attribute of the member added last (the class itself before any member).
    ScriptClassBuilder& Attribute(std::string typeName, std::vector<ScriptValue> arguments = {}) {
        ScriptAttribute attribute{std::move(typeName), std::move(arguments)};
        if (m_Last == Last::Field)
            m_Class.fields.back().attributes.push_back(std::move(attribute));
        else if (m_Last == Last::Method)
            m_Class.methods.back().attributes.push_back(std::move(attribute));
        else
            m_Class.attributes.push_back(std::move(attribute));
        return *this;
    }

    // A field named by its member: `klass.Field<&mbEnemy::speed>()`; attributes follow (`.Attribute(...)`).
    template <auto Member> ScriptClassBuilder& Field(uint32_t flags = kFieldPublic) {
        static_assert(std::is_member_object_pointer_v<decltype(Member)>, "Field<&Class::member>() takes a data member");
        return FieldNamed(ScriptMemberName<Member>(), Member, flags);
    }
    // Several public fields in declaration order: `klass.Fields<&mbEnemy::speed, &mbEnemy::target>()`.
    template <auto... Members> ScriptClassBuilder& Fields() {
        (Field<Members>(), ...);
        return *this;
    }
    // A field stored under a name other than its member's. Only for a stored name the member cannot carry (a name
    // with a '.', a name fixed by stored data that a C++ name cannot spell); say why at each use.
    template <class F, class C>
    ScriptClassBuilder& FieldNamed(const char* name, F C::*member, uint32_t flags = kFieldPublic) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
        if constexpr (ScriptClassDetail::CheckFieldType<F>())
            AddField(name, member, flags);
        return *this;
    }

    // A registered instance method by its member: `klass.Method<&mbEnemy::Run>()` (StartCoroutine("Run")).
    template <auto Member> ScriptClassBuilder& Method(uint32_t flags = kMethodPublic) {
        return Method(ScriptMemberName<Member>(), Member, flags);
    }
    template <auto... Members> ScriptClassBuilder& Methods() {
        (Method<Members>(), ...);
        return *this;
    }

    template <class F> ScriptClassBuilder& StaticField(const char* name, F* address, uint32_t flags = kFieldPublic) {
        if constexpr (ScriptClassDetail::CheckFieldType<F>())
            AddStaticField(name, address, flags);
        return *this;
    }

private:
    template <class F, class C> void AddField(const char* name, F C::*member, uint32_t flags) {
        using Pointer = F C::*;
        ScriptField field;
        field.name = name;
        field.type = &ScriptTypeOf<F>();
        field.flags = flags & ~uint32_t(kFieldStatic);
        field.declaringClass = &m_Class;
        field.member = ScriptClassDetail::WriteMember<Pointer>(member);
        field.address = [](const ScriptField& self, void* instance) -> void* {
            return &(ScriptClassDetail::InstanceOf<T>(instance)->*ScriptClassDetail::ReadMember<Pointer>(self.member));
        };
        field.get = [](const ScriptField& self, const void* instance) -> ScriptValue {
            return ToScriptValue<F>(
                ScriptClassDetail::InstanceOf<T>(instance)->*ScriptClassDetail::ReadMember<Pointer>(self.member));
        };
        field.set = [](const ScriptField& self, void* instance, const ScriptValue& value) {
            ScriptClassDetail::InstanceOf<T>(instance)->*ScriptClassDetail::ReadMember<Pointer>(self.member) =
                FromScriptValue<F>(value);
        };
        m_Class.fields.push_back(std::move(field));
        m_Last = Last::Field;
    }

    template <class F> void AddStaticField(const char* name, F* address, uint32_t flags) {
        using Pointer = F*;
        ScriptField field;
        field.name = name;
        field.type = &ScriptTypeOf<F>();
        field.flags = flags | kFieldStatic;
        field.declaringClass = &m_Class;
        field.member = ScriptClassDetail::WriteMember<Pointer>(address);
        field.address = [](const ScriptField& self, void*) -> void* {
            return ScriptClassDetail::ReadMember<Pointer>(self.member);
        };
        field.get = [](const ScriptField& self, const void*) -> ScriptValue {
            return ToScriptValue<F>(*ScriptClassDetail::ReadMember<Pointer>(self.member));
        };
        field.set = [](const ScriptField& self, void*, const ScriptValue& value) {
            *ScriptClassDetail::ReadMember<Pointer>(self.member) = FromScriptValue<F>(value);
        };
        m_Class.fields.push_back(std::move(field));
        m_Last = Last::Field;
    }

public:
    template <class R, class C, class... A>
    ScriptClassBuilder& Method(const char* name, R (C::*method)(A...), uint32_t flags = kMethodPublic) {
        return AddInstanceMethod<R (C::*)(A...), C, R, A...>(name, method, flags);
    }
    template <class R, class C, class... A>
    ScriptClassBuilder& Method(const char* name, R (C::*method)(A...) const, uint32_t flags = kMethodPublic) {
        return AddInstanceMethod<R (C::*)(A...) const, C, R, A...>(name, method, flags);
    }
    template <class R, class... A>
    ScriptClassBuilder& Method(const char* name, R (*function)(A...), uint32_t flags = kMethodPublic) {
        if constexpr (ScriptClassDetail::CheckSignature<R, A...>()) {
            ScriptMethod method = MakeMethod<R, A...>(name, flags | kMethodStatic);
            method.member = ScriptClassDetail::WriteMember<R (*)(A...)>(function);
            method.invoke = &ScriptClassDetail::InvokeStatic<R, A...>;
            m_Class.methods.push_back(std::move(method));
            m_Last = Last::Method;
        }
        return *this;
    }

    // A static method the engine calls natively through its record, for parameters no call by name can pass (an
    // exception in flight, out strings): the record is found, listed and reported like any other, but only
    // ScriptMethodNativeFunction with the same signature calls it; a call by name throws NotSupportedException.
    template <class R, class... A>
    ScriptClassBuilder& NativeMethod(const char* name, R (*function)(A...), uint32_t flags = kMethodPublic) {
        ScriptMethod method;
        method.name = name;
        method.parameters = {&ScriptClassDetail::NativeParameterType<A>()...};
        method.returnType = &ScriptClassDetail::NativeParameterType<R>();
        method.flags = flags | kMethodStatic;
        method.declaringClass = &m_Class;
        method.member = ScriptClassDetail::WriteMember<R (*)(A...)>(function);
        method.invoke = &ScriptClassDetail::ThrowNotCallableByName;
        method.nativeSignature = &ScriptClassDetail::kNativeSignatureTag<R (*)(A...)>;
        m_Class.methods.push_back(std::move(method));
        m_Last = Last::Method;
        return *this;
    }

    // A method an interface declares without a body (the class may be a marker struct): calling its record runs the
    // method of that name and parameter count of the target's own class, as an interface call does.
    template <class R, class... A> ScriptClassBuilder& InterfaceMethod(const char* name) {
        ScriptMethod method = MakeMethod<R, A...>(name, kMethodPublic | kMethodVirtual | kMethodAbstract);
        method.invoke = &ScriptClassDetail::InvokeInterfaceMethod;
        m_Class.methods.push_back(std::move(method));
        m_Last = Last::Method;
        return *this;
    }

    // A constructor signature that script code can call by name (creation with arguments).
    template <class... A> ScriptClassBuilder& Constructor() {
        ScriptConstructor constructor;
        constructor.parameters = {&ScriptTypeOf<A>()...};
        constructor.create = [](const ScriptValue* arguments, int count) -> Ref<System::Object> {
            if (count != int(sizeof...(A)))
                ScriptClassDetail::ThrowParameterCountMismatch();
            return ScriptClassDetail::CallConverted<A...>(
                [](auto&&... values) { return Ref<System::Object>(new T(static_cast<A&&>(values)...)); },
                arguments, std::index_sequence_for<A...>{});
        };
        m_Class.constructors.push_back(std::move(constructor));
        return *this;
    }

    ScriptClassBuilder& EnumValue(const char* name, T value) {
        static_assert(std::is_enum_v<T>);
        m_Class.enumValues.push_back({name, int64_t(value), {}});
        return *this;
    }
    // An older name kept for a value, marked obsolete with the message that names its replacement.
    ScriptClassBuilder& ObsoleteEnumValue(const char* name, T value, const char16_t* message) {
        static_assert(std::is_enum_v<T>);
        m_Class.enumValues.push_back(
            {name, int64_t(value), {{"System.ObsoleteAttribute", {ScriptValue::FromString(System::String(message))}}}});
        return *this;
    }

    // The class's `void ScriptConstructor()` (its own, private too, or a public one of a base) as the record's
    // constructor body.
    void AddConstructorBody() {
        if constexpr (std::is_base_of_v<System::Object, T> && requires(T& instance) { instance.ScriptConstructor(); })
            m_Class.constructorBody = [](System::Object* instance) {
                if (auto* own = dynamic_cast<T*>(instance))
                    own->ScriptConstructor();
            };
    }

    // The class's own member functions named like engine messages, except names the description registered. Value
    // types take no messages (methods are called on reference objects): a struct's OnAfterDeserialize, say, is
    // called by the object that holds it.
    void AddEngineMessages() {
#define TAVRO_ADD_ENGINE_MESSAGE(Name)                                                                                 \
    if constexpr (std::is_base_of_v<System::Object, T> && requires { &T::Name; })                                      \
        AddMessage(#Name, &T::Name);
        TAVRO_SCRIPT_ENGINE_MESSAGES(TAVRO_ADD_ENGINE_MESSAGE)
#undef TAVRO_ADD_ENGINE_MESSAGE
    }

private:
    enum class Last { None, Field, Method };

    bool HasOwnMethod(const char* name) const {
        for (const ScriptMethod& method : m_Class.methods)
            if (method.name == name)
                return true;
        return false;
    }
    // Only functions T declares itself: an inherited one belongs to the record of the class that declares it.
    template <class R, class C, class... A> void AddMessage(const char* name, R (C::*method)(A...)) {
        if constexpr (std::is_same_v<C, T>)
            if (!HasOwnMethod(name))
                Method(name, method);
    }
    template <class R, class C, class... A> void AddMessage(const char* name, R (C::*method)(A...) const) {
        if constexpr (std::is_same_v<C, T>)
            if (!HasOwnMethod(name))
                Method(name, method);
    }
    template <class R, class C, class... A> void AddMessage(const char* name, R (C::*method)(A...) noexcept) {
        AddMessage(name, static_cast<R (C::*)(A...)>(method));
    }
    template <class R, class C, class... A> void AddMessage(const char* name, R (C::*method)(A...) const noexcept) {
        AddMessage(name, static_cast<R (C::*)(A...) const>(method));
    }
    // Static functions and data members of a message's name are not messages.
    template <class Other> void AddMessage(const char*, Other) {}

    template <class R, class... A> ScriptMethod MakeMethod(const char* name, uint32_t flags) {
        ScriptMethod method;
        method.name = name;
        method.parameters = {&ScriptTypeOf<A>()...};
        method.returnType = &ScriptTypeOf<R>();
        method.flags = flags;
        method.declaringClass = &m_Class;
        return method;
    }

    template <class Pointer, class C, class R, class... A>
    ScriptClassBuilder& AddInstanceMethod(const char* name, Pointer pointer, uint32_t flags) {
        static_assert(std::is_base_of_v<C, T>, "the method belongs to another class");
        static_assert(std::is_base_of_v<System::Object, T>, "methods are called on reference objects");
        if constexpr (ScriptClassDetail::CheckSignature<R, A...>()) {
            ScriptMethod method = MakeMethod<R, A...>(name, flags & ~uint32_t(kMethodStatic));
            method.member = ScriptClassDetail::WriteMember<Pointer>(pointer);
            method.invoke = &ScriptClassDetail::InvokeInstance<T, Pointer, R, A...>;
            if constexpr (sizeof...(A) == 0 && std::is_void_v<R>)
            {
                method.directCall = &ScriptClassDetail::DirectCallInstance<T, Pointer>;
#ifdef TAVRO_SCRIPT_RESOLVES_DIRECT_CALLS
                method.resolveDirect = &ScriptClassDetail::ResolveDirectInstance<T, Pointer>;
#endif
            }
            m_Class.methods.push_back(std::move(method));
            m_Last = Last::Method;
        }
        return *this;
    }

    ScriptClass& m_Class;
    Last m_Last = Last::None;
};

namespace ScriptClassDetail {

// Identity, parent, kind and factories of a record, then its description, then its entry in the registry.
void FinishIdentity(ScriptClass& klass, const char* namespaceName, const char* name, const char* assemblyName,
                    const ScriptClass* parent, bool isClass, bool isEnum, bool isAbstract);
void RegisterBuiltClass(const ScriptClass& klass);
const ScriptClass& ValueTypeClass();
const ScriptClass& EnumClass();

template <class T>
void BuildScriptClass(ScriptClass& klass, const char* namespaceName, const char* name, const char* assemblyName,
                      void (*describe)(ScriptClassBuilder<T>&)) {
    using Super = typename ScriptSuperOf<T>::Type;
    if constexpr (requires { typename T::ScriptDeclaredClass; }) {
        static_assert(std::is_same_v<typename T::ScriptDeclaredClass, T>, TAVRO_SCRIPT_CLASS_WITHOUT_OWN_LINE_TEXT);
        static_assert(std::is_base_of_v<Super, T> && !std::is_same_v<Super, T>,
                      "the parent named in TAVRO_SCRIPT_CLASS is not a C++ base of the class");
        static_assert(std::is_same_v<decltype(TavroNearestScriptClass(static_cast<T*>(nullptr),
                                                                      static_cast<T*>(nullptr))),
                                     Super*>,
                      "the parent named in TAVRO_SCRIPT_CLASS is not the class's nearest script base");
    }
    constexpr bool isClass = HasScriptSuper<T>::value || std::is_same_v<T, System::Object>;
    const ScriptClass* parent = nullptr;
    if constexpr (!std::is_void_v<Super>)
        parent = &ScriptClassOf<Super>();
    else if constexpr (std::is_enum_v<T>)
        parent = &EnumClass();
    else if constexpr (!isClass)
        parent = &ValueTypeClass();
    FinishIdentity(klass, namespaceName, name, assemblyName, parent, isClass, std::is_enum_v<T>, std::is_abstract_v<T>);
    klass.instanceSize = std::is_void_v<T> ? 0 : sizeof(T);
    if constexpr (std::is_base_of_v<System::Object, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        klass.factory = []() -> Ref<System::Object> { return Ref<System::Object>(new T()); };
    if constexpr (!isClass && std::is_copy_constructible_v<T>) {
        klass.box = [](const void* value) -> Ref<System::Object> {
            return MakeRef<System::Boxed<T>>(*static_cast<const T*>(value));
        };
        klass.unbox = [](System::Object* boxed) -> void* {
            auto* box = dynamic_cast<System::Boxed<T>*>(boxed);
            return box != nullptr ? &box->value : nullptr;
        };
    }
    if constexpr (std::is_enum_v<T>)
        klass.enumUnderlyingType = ScriptValueTraits<std::underlying_type_t<T>>::Code();
    ScriptClassBuilder<T> builder(klass);
    builder.AddConstructorBody();
    if (describe != nullptr)
        describe(builder);
    if constexpr (std::is_class_v<T>)
        if (klass.kind == ScriptClassKind::Behaviour || klass.kind == ScriptClassKind::ScriptableObject)
            builder.AddEngineMessages();
    if (klass.IsAbstract())
        klass.factory = nullptr;
    RegisterBuiltClass(klass);
}

// The storage of one record: never destroyed, so records outlive every static destructor that might ask for one.
class ScriptClassSlot {
public:
    // Constant-initialised (no guard, no order between files); the record is made in place at its first build.
    constexpr ScriptClassSlot() : m_Unmade() {}
    ~ScriptClassSlot() {}

    template <class T>
    const ScriptClass& Get(const char* namespaceName, const char* name, const char* assemblyName,
                           void (*describe)(ScriptClassBuilder<T>&)) {
        if (m_State.load(std::memory_order_acquire) == kBuilt)
            return m_Class;
        std::lock_guard<std::recursive_mutex> lock(GetScriptClassBuildMutex());
        // Asked again while being built (a member of its own type, or a cycle through other records): the
        // record's identity is already set, its members are still being added.
        if (m_State.load(std::memory_order_relaxed) == kUnbuilt) {
            m_State.store(kBuilding, std::memory_order_relaxed);
            new (&m_Class) ScriptClass();
            BuildScriptClass<T>(m_Class, namespaceName, name, assemblyName, describe);
            m_State.store(kBuilt, std::memory_order_release);
        }
        return m_Class;
    }

private:
    enum : int { kUnbuilt, kBuilding, kBuilt };
    union {
        char m_Unmade;
        ScriptClass m_Class;
    };
    std::atomic<int> m_State{kUnbuilt};
};

struct ScriptClassRegistrar {
    explicit ScriptClassRegistrar(const ScriptClass& (*get)()) { get(); }
};

// The method a typed call names (`SendMessage<&mbEnemy::Hit>()`), entered into the record of the class that
// declares it under the member's own name unless the description registered that name with that parameter count.
// Every typed call instantiates `registered`, so this runs during static initialisation, before any thread or
// lookup could read the record; a call made from another static initialiser registers on the spot. A record's
// methods never move (ScriptClass::methods), so an entry added this way leaves every pointer to the others valid.
template <auto Member> class TypedScriptMethod {
public:
    using Traits = MemberFunctionTraits<decltype(Member)>;

    static const char* Name() {
        (void)registered;
        return Register();
    }

private:
    static const char* Register() {
        static const char* const name = [] {
            using Class = typename Traits::Class;
            const char* memberName = ScriptMemberName<Member>();
            const ScriptClass& klass = ScriptClassOf<Class>();
            std::lock_guard<std::recursive_mutex> lock(GetScriptClassBuildMutex());
            if (klass.FindMethod(memberName, Traits::kParameterCount, kSearchNoBaseClasses) == nullptr) {
                // The record is never const storage: ScriptClassSlot holds it and hands it out as const.
                ScriptClassBuilder<Class> builder(const_cast<ScriptClass&>(klass));
                builder.Method(memberName, Member);
            }
            return memberName;
        }();
        return name;
    }
    static inline const char* const registered = Register();
};

} // namespace ScriptClassDetail

// The name to call a method by, for the typed calls (SendMessage<&Class::Method>, StartCoroutine<...>): registers
// the method in its class's record if nobody did, so no call goes out by a name no class answers to.
template <auto Member> const char* TypedScriptMethodName() {
    static_assert(std::is_member_function_pointer_v<decltype(Member)>,
                  "a typed call names an instance method: SendMessage<&Class::Method>()");
    if constexpr (std::is_member_function_pointer_v<decltype(Member)>)
        return ScriptClassDetail::TypedScriptMethod<Member>::Name();
    else
        return "";
}

// The function of a native method's record (ScriptClassBuilder::NativeMethod) when it has the signature F; null for
// a null record, a method called by name, or another signature.
template <class F> F* ScriptMethodNativeFunction(const ScriptMethod* method) {
    static_assert(std::is_function_v<F>, "ScriptMethodNativeFunction<void(int)> takes a function type");
    if (method == nullptr || method->nativeSignature != &ScriptClassDetail::kNativeSignatureTag<F*>)
        return nullptr;
    return ScriptClassDetail::ReadMember<F*>(method->member);
}

#define TAVRO_SCRIPT_CONCAT_INNER(a, b) a##b
#define TAVRO_SCRIPT_CONCAT(a, b) TAVRO_SCRIPT_CONCAT_INNER(a, b)
// File-local names are numbered with __COUNTER__, not __LINE__: a unity build compiles several files as one unit.

// In one .cpp file, in the class's C++ namespace, followed by the description body `{ klass.Field(...); ... }`.
#define TAVRO_REGISTER_SCRIPT_CLASS_NAMED(CppName, namespaceText, nameText, assemblyText)                              \
    TAVRO_REGISTER_SCRIPT_CLASS_WITH_ID(CppName, namespaceText, nameText, assemblyText, __COUNTER__)
#define TAVRO_REGISTER_SCRIPT_CLASS_WITH_ID(CppName, namespaceText, nameText, assemblyText, id)                        \
    static void TAVRO_SCRIPT_CONCAT(TavroDescribeScriptClass, id)(ScriptClassBuilder<CppName> & klass);                \
    const ScriptClass& CppName::StaticClass() {                                                                        \
        static ScriptClassDetail::ScriptClassSlot slot;                                                                \
        return slot.Get<CppName>(namespaceText, nameText, assemblyText,                                                \
                                 &TAVRO_SCRIPT_CONCAT(TavroDescribeScriptClass, id));                                  \
    }                                                                                                                  \
    static const ScriptClassDetail::ScriptClassRegistrar TAVRO_SCRIPT_CONCAT(tavroScriptClassRegistrar,                \
                                                                             id)(&CppName::StaticClass);               \
    static void TAVRO_SCRIPT_CONCAT(TavroDescribeScriptClass, id)([[maybe_unused]] ScriptClassBuilder<CppName> & klass)

#define TAVRO_REGISTER_SCRIPT_CLASS(ClassName, namespaceText, assemblyText)                                            \
    TAVRO_REGISTER_SCRIPT_CLASS_NAMED(ClassName, namespaceText, #ClassName, assemblyText)

// Enums and structs (declared with TAVRO_DECLARE_SCRIPT_TYPE), at global scope.
#define TAVRO_REGISTER_SCRIPT_TYPE(QualifiedName, namespaceText, nameText, assemblyText)                               \
    TAVRO_REGISTER_SCRIPT_TYPE_WITH_ID(QualifiedName, namespaceText, nameText, assemblyText, __COUNTER__)
#define TAVRO_REGISTER_SCRIPT_TYPE_WITH_ID(QualifiedName, namespaceText, nameText, assemblyText, id)                   \
    static void TAVRO_SCRIPT_CONCAT(TavroDescribeScriptType, id)(ScriptClassBuilder<QualifiedName> & klass);           \
    const ScriptClass& ScriptClassOfImpl<QualifiedName>::Get() {                                                       \
        static ScriptClassDetail::ScriptClassSlot slot;                                                                \
        return slot.Get<QualifiedName>(namespaceText, nameText, assemblyText,                                          \
                                       &TAVRO_SCRIPT_CONCAT(TavroDescribeScriptType, id));                             \
    }                                                                                                                  \
    static const ScriptClassDetail::ScriptClassRegistrar TAVRO_SCRIPT_CONCAT(tavroScriptTypeRegistrar, id)(            \
        &ScriptClassOfImpl<QualifiedName>::Get);                                                                       \
    static void TAVRO_SCRIPT_CONCAT(TavroDescribeScriptType,                                                           \
                                    id)([[maybe_unused]] ScriptClassBuilder<QualifiedName> & klass)
