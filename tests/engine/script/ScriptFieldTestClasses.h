/*
 * Supplies the value types, containers and script classes that the field serialization tests work
 * on. Array and List share one resizable store, reached by raw element pointer or, for Ref
 * elements, by object. The ScriptValueTraits specialisations give the two containers their field
 * types and convert them to and from ScriptValue. The order matters to the compiler: containers,
 * type declarations and traits have to precede the classes whose fields use them.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/GradientNEW.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/RectOffset.h"
#include "engine/script/Obj.h"
#include "tests/engine/script/DetachedWrapper.h"
#include "engine/script/ScriptNativeValue.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "platform/runtime/ScriptContainer.h"

// Script classes of the script-field serialization tests. The script API's value types and engine classes are
// stood in for by test classes of the same full names in the test assembly (the serializer knows them by name),
// and arrays and lists by small containers that implement IScriptContainer.
namespace ScriptFieldTest {

inline constexpr const char* kAssembly = "ScriptFieldTest.dll";

// --- Containers ------------------------------------------------------------------------------------------------------

template <class T> class Container : public System::Object, public IScriptContainer {
public:
    int32_t GetContainerCount() const override { return m_Count; }
    // Elements lie in one contiguous array, so this is also the step between neighbours: 12 bytes
    // for Vector3.
    size_t GetContainerElementSize() const override { return sizeof(T); }
    // Moves to new storage on every call, even for an unchanged count, so pointers from
    // GetContainerElement do not outlive it. Growing from 3 to 5 copies elements 0 to 2 and leaves
    // 3 and 4 value-initialised; shrinking drops the tail.
    void ResizeContainer(int32_t count) override {
        // A negative count would turn into a huge size_t in the allocation.
        if (count < 0)
            count = 0;
        // The trailing () value-initialises the elements; without it new numbers and plain structs
        // would hold garbage.
        std::unique_ptr<T[]> items(new T[size_t(count)]());
        for (int32_t i = 0; i < count && i < m_Count; ++i)
            items[size_t(i)] = m_Items[size_t(i)];
        m_Items = std::move(items);
        m_Count = count;
    }
    void* GetContainerElement(int32_t index) override {
        return index >= 0 && index < m_Count ? static_cast<void*>(&m_Items[size_t(index)]) : nullptr;
    }
    // Null has three meanings here: the elements are not Ref, the index is out of range, or the
    // slot itself is empty. The compile-time test is needed because a number or a struct cannot be
    // turned into a Ref.
    Ref<System::Object> GetContainerObject(int32_t index) override {
        if constexpr (IsRef<T>::value)
            if (index >= 0 && index < m_Count)
                return Ref<System::Object>(m_Items[size_t(index)]);
        return nullptr;
    }
    bool SetContainerObject(int32_t index, System::Object* object) override {
        if constexpr (IsRef<T>::value) {
            using Element = typename T::element_type;
            // The cast gives null both for a null object and for one of another class. Only the
            // second is refused, so passing null clears the slot, and a refused call leaves it as
            // it was.
            auto* typed = dynamic_cast<Element*>(object);
            if (index < 0 || index >= m_Count || (object != nullptr && typed == nullptr))
                return false;
            m_Items[size_t(index)] = Ref<Element>(typed);
            return true;
        }
        return false;
    }

    // Unchecked, unlike GetContainerElement: the index has to lie between 0 and Count() - 1.
    T& operator[](int32_t index) { return m_Items[size_t(index)]; }
    int32_t Count() const { return m_Count; }
    void Add(const T& value) {
        ResizeContainer(m_Count + 1);
        m_Items[size_t(m_Count - 1)] = value;
    }

private:
    template <class U> struct IsRef : std::false_type {};
    template <class U> struct IsRef<Ref<U>> : std::true_type {};

    // Null until the first resize; m_Count is 0 until then, which makes the checked accessors
    // return before they touch it.
    std::unique_ptr<T[]> m_Items;
    int32_t m_Count = 0;
};

template <class T> const char* ContainerName(bool list);

template <class T> class Array final : public Container<T> {
public:
    using ScriptSuper = System::Object;
    // The static slot exists once per T, so every element type has a script class of its own.
    static const ScriptClass& StaticClass() {
        static ScriptClassDetail::ScriptClassSlot slot;
        return slot.Get<Array>("ScriptFieldTest", ContainerName<T>(false), kAssembly, nullptr);
    }
    const ScriptClass& GetScriptClass() const override { return StaticClass(); }
};

// Registered as the core library's List<T>, under a name of its own.
template <class T> class List final : public Container<T> {
public:
    using ScriptSuper = System::Object;
    static const ScriptClass& StaticClass() {
        static ScriptClassDetail::ScriptClassSlot slot;
        return slot.Get<List>("System.Collections.Generic", ContainerName<T>(true), kCoreLibraryAssembly, nullptr);
    }
    const ScriptClass& GetScriptClass() const override { return StaticClass(); }
    int32_t capacity = 8; // a list's capacity never reaches the stream
};

// --- Engine value types ----------------------------------------------------------------------------------------------

struct Vector2 {
    float x, y;
};
struct Vector3 {
    float x, y, z;
};
struct Vector4 {
    float x, y, z, w;
};
struct Rect {
    float x, y, width, height;
};
struct Quaternion {
    float x, y, z, w;
};
struct Matrix4x4 {
    float m[16]; // column-major
};
struct Bounds {
    Vector3 center, extents;
};
struct Color {
    float r, g, b, a;
};
struct Color32 {
    uint8_t r, g, b, a;
};
struct LayerMask {
    int32_t value;
};
// Registered as TavroEngine.Vector2 like the struct above, but 16 bytes long where Vector2 has 8.
struct BadVector2 {
    double x, y; // not the engine's layout
};

struct InnerStruct {
    int32_t x = 0;
    float y = 0;
};

// 200 does not fit a signed byte: read as one it would come out as -56.
enum class ByteEnum : uint8_t { A = 1, B = 200 };
// 70000 needs more than 16 bits; cut down to them it would become 4464.
enum class IntEnum : int32_t { X = -5, Y = 70000 };
enum class ShortEnum : int16_t { P = 1 };

} // namespace ScriptFieldTest

// These stand at global scope and ahead of the first class that uses the types as fields. Each
// line has its TAVRO_REGISTER_SCRIPT_TYPE partner in the .cpp file.
TAVRO_DECLARE_SCRIPT_TYPE(ScriptFieldTest::Vector2)
TAVRO_DECLARE_SCRIPT_TYPE(ScriptFieldTest::Vector3)
TAVRO_DECLARE_SCRIPT_TYPE(ScriptFieldTest::Vector4)
TAVRO_DECLARE_SCRIPT_TYPE(ScriptFieldTest::Rect)
TAVRO_DECLARE_SCRIPT_TYPE(ScriptFieldTest::Quaternion)
TAVRO_DECLARE_SCRIPT_TYPE(ScriptFieldTest::Matrix4x4)
TAVRO_DECLARE_SCRIPT_TYPE(ScriptFieldTest::Bounds)
TAVRO_DECLARE_SCRIPT_TYPE(ScriptFieldTest::Color)
TAVRO_DECLARE_SCRIPT_TYPE(ScriptFieldTest::Color32)
TAVRO_DECLARE_SCRIPT_TYPE(ScriptFieldTest::LayerMask)
TAVRO_DECLARE_SCRIPT_TYPE(ScriptFieldTest::BadVector2)
TAVRO_DECLARE_SCRIPT_TYPE(ScriptFieldTest::ByteEnum)
TAVRO_DECLARE_SCRIPT_TYPE(ScriptFieldTest::IntEnum)
TAVRO_DECLARE_SCRIPT_TYPE(ScriptFieldTest::ShortEnum)
TAVRO_DECLARE_SCRIPT_TYPE(ScriptFieldTest::InnerStruct)

// Arrays and lists are typed as such in field records.
template <class T> struct ScriptValueTraits<Ref<ScriptFieldTest::Array<T>>> {
    // The third part points at the element's type, so a Ref<Array<int32_t>> field describes itself
    // as an array whose elements are int32_t.
    static ScriptType MakeType() {
        return {ScriptTypeCode::SzArray, &ScriptFieldTest::Array<T>::StaticClass(), &ScriptTypeOf<T>()};
    }
    // Null converts to an empty reference and counts as success. An object of another class leaves
    // out null and returns false.
    static bool From(const ScriptValue& value, Ref<ScriptFieldTest::Array<T>>& out) {
        out = value.IsNull() ? nullptr : RefAs<ScriptFieldTest::Array<T>>(value.GetObject());
        return value.IsNull() || out != nullptr;
    }
    static ScriptValue To(const Ref<ScriptFieldTest::Array<T>>& value) { return ScriptValue::FromObject(value); }
};
template <class T> struct ScriptValueTraits<Ref<ScriptFieldTest::List<T>>> {
    static ScriptType MakeType() {
        return {ScriptTypeCode::GenericInst, &ScriptFieldTest::List<T>::StaticClass(), &ScriptTypeOf<T>()};
    }
    static bool From(const ScriptValue& value, Ref<ScriptFieldTest::List<T>>& out) {
        out = value.IsNull() ? nullptr : RefAs<ScriptFieldTest::List<T>>(value.GetObject());
        return value.IsNull() || out != nullptr;
    }
    static ScriptValue To(const Ref<ScriptFieldTest::List<T>>& value) { return ScriptValue::FromObject(value); }
};

namespace ScriptFieldTest {

// --- Engine classes over a native value ----------------------------------------------------------------------------

template <class Native> class NativeHolder : public System::Object, public IScriptNativeValue<Native> {
public:
    // Hands out the member itself, so a caller writing through the reference changes this object.
    Native& GetNativeValue() override { return value; }
    Native value;
};

// The leading :: selects the engine's global class; inside this namespace the bare name means the
// script class being declared.
class AnimationCurve : public NativeHolder<::AnimationCurve> {
    TAVRO_SCRIPT_CLASS(AnimationCurve, System::Object)
};
class Gradient : public NativeHolder<GradientNEW> {
    TAVRO_SCRIPT_CLASS(Gradient, System::Object)
};
class RectOffset : public NativeHolder<::RectOffset> {
    TAVRO_SCRIPT_CLASS(RectOffset, System::Object)
};
class GUIStyle : public NativeHolder<::GUIStyle> {
    TAVRO_SCRIPT_CLASS(GUIStyle, System::Object)
    void InternalOnAfterDeserialize() { ++afterDeserialize; }
    int32_t afterDeserialize = 0;
};

// Has no virtual methods and is not a C++ base of Receiver; the relation is made at registration.
// StaticClass is declared by hand because TAVRO_SCRIPT_CLASS is not used here.
struct ISerializationCallbackReceiver {
    using ScriptSuper = void;
    static const ScriptClass& StaticClass();
};

// --- Script classes --------------------------------------------------------------------------------------------------

class Inner : public System::Object {
    TAVRO_SCRIPT_CLASS(Inner, System::Object)
    Inner() { ++s_Constructed; }
    int32_t a = 7;
    System::String s = System::String(u"inner");
    // Grows with each default construction and is not reset here; an implicit copy does not count.
    static int s_Constructed;
};

// A class holding itself is dropped (no endless embedding).
class Node : public System::Object {
    TAVRO_SCRIPT_CLASS(Node, System::Object)
    int32_t v = 0;
    Ref<Node> next;
};

// Two classes that embed each other: the serializer stops at the depth limit.
class PingB;
class PingA : public System::Object {
    TAVRO_SCRIPT_CLASS(PingA, System::Object)
    int32_t n = 0;
    Ref<PingB> b;
};
class PingB : public System::Object {
    TAVRO_SCRIPT_CLASS(PingB, System::Object)
    int32_t n = 0;
    System::String text;
    Vector3 where{};
    Ref<PingA> a;
    Ref<Array<int32_t>> numbers;
    Obj<TavroEngine::Object> thing;
};

class Chain : public TavroEngine::Object {
    TAVRO_SCRIPT_CLASS(Chain, TavroEngine::Object)
    Ref<PingA> head;
};

// The first seven fields hold 1 to 7, so a value that lands in the wrong place tells which field
// it came from.
class Eligibility : public TavroEngine::Object {
    TAVRO_SCRIPT_CLASS(Eligibility, TavroEngine::Object)
    int32_t visible = 1;
    int32_t serializedPrivate = 2;
    int32_t hiddenPrivate = 3;
    int32_t readOnly = 4;
    int32_t notSerialized = 5;
    int32_t dotted = 6;
    int32_t publicWithBit8 = 7;
    int16_t shortField = 0;
    int64_t longField = 0;
    uint32_t uintField = 0;
    char16_t charField = 0;
    Ref<Array<int16_t>> shortArray;
    Ref<List<int16_t>> shortList;
    Obj<Eligibility> self; // an engine object class: a handle, kept
    Ref<System::Object> anything;
    ShortEnum shortEnum = ShortEnum::P;
    BadVector2 badVector{};
    static int32_t s_Static;
};

class PrivateByDefault : public TavroEngine::Object {
    TAVRO_SCRIPT_CLASS(PrivateByDefault, TavroEngine::Object)
    int32_t secret = 9;
};

class BaseScript : public TavroEngine::Object {
    TAVRO_SCRIPT_CLASS(BaseScript, TavroEngine::Object)
    int32_t baseValue = 1;
};
class DerivedScript : public BaseScript {
    TAVRO_SCRIPT_CLASS(DerivedScript, BaseScript)
    int32_t ownValue = 2;
};

// Every kind of value the serializer moves.
class Everything : public TavroEngine::Object {
    TAVRO_SCRIPT_CLASS(Everything, TavroEngine::Object)
    bool flag = true;
    // The top bit is set, so a signed reading would give -85.
    uint8_t byteValue = 0xAB;
    int8_t sbyteValue = -3;
    int32_t intValue = -123456;
    // 1.5 and -2.25 are exact in binary, so a round trip can be compared with plain equality.
    float floatValue = 1.5f;
    double doubleValue = -2.25;
    // Five UTF-16 units but six bytes in UTF-8, where the accented letter takes two.
    System::String text = System::String(u"h\u00e9llo");
    ByteEnum byteEnum = ByteEnum::B;
    IntEnum intEnum = IntEnum::Y;
    Vector2 v2{1, 2};
    Vector3 v3{3, 4, 5};
    Vector4 v4{6, 7, 8, 9};
    Rect rect{1, 2, 3, 4};
    Quaternion rotation{0, 0, 0, 1};
    Matrix4x4 matrix{};
    Bounds bounds{{1, 2, 3}, {4, 5, 6}};
    Color color{0.25f, 0.5f, 0.75f, 1};
    Color32 color32{1, 2, 3, 4};
    LayerMask mask{0x55};
    Obj<TavroEngine::Object> target;
    // Containers and nested objects start null; a test has to create those it wants filled.
    Ref<Array<uint8_t>> bytes;
    Ref<Array<bool>> bools;
    Ref<List<int32_t>> ints;
    Ref<List<int16_t>> shorts;
    Ref<List<char16_t>> chars;
    Ref<List<uint16_t>> ushorts;
    Ref<List<uint32_t>> uints;
    Ref<List<int64_t>> longs;
    Ref<Array<System::String>> strings;
    Ref<Array<Vector3>> points;
    Ref<Array<Matrix4x4>> matrices;
    Ref<Array<Obj<TavroEngine::Object>>> targets;
    Ref<Inner> inner;
    // Held by value, so it is always present, unlike inner above, which may be null.
    InnerStruct innerStruct{};
    Ref<Array<Ref<Inner>>> inners;
    Ref<List<InnerStruct>> innerStructs;
    Ref<Node> node;
    Ref<AnimationCurve> curve;
    Ref<Gradient> gradient;
    Ref<RectOffset> offset;
    Ref<GUIStyle> style;
    Ref<Array<Ref<GUIStyle>>> styles;
};

// One save followed by one load leaves the order string as BA; the counters alone could not show
// the order.
class Receiver : public TavroEngine::Object {
    TAVRO_SCRIPT_CLASS(Receiver, TavroEngine::Object)
    void OnBeforeSerialize() {
        ++before;
        order += "B";
    }
    void OnAfterDeserialize() {
        ++after;
        order += "A";
    }
    int32_t value = 5;
    int32_t before = 0;
    int32_t after = 0;
    std::string order;
};

// Numbers only: the remap list holds nothing.
class NumbersOnly : public TavroEngine::Object {
    TAVRO_SCRIPT_CLASS(NumbersOnly, TavroEngine::Object)
    int32_t a = 1;
    float b = 2;
    Ref<Array<int32_t>> c;
};

} // namespace ScriptFieldTest
