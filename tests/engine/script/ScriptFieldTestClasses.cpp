/*
 * Registers the test script classes with the script runtime and names the test containers. Each
 * registration block describes one class by its flags, fields, attributes and methods; a C++
 * member without a line in its block is not part of that description. Container names come from
 * the element type's class, and the containers are instantiated here for a fixed list of element
 * types. Classes are registered inside the namespace, value types and enums after it, by their
 * qualified C++ names.
 */
#include "tests/engine/script/ScriptFieldTestClasses.h"

#include <string>

namespace ScriptFieldTest {

namespace {
// Handles get an Obj<...> wrapper in the name, so an array of handles and an array of plain
// references to one class do not share a name. A type without a class gives "?" instead of a read
// through null.
std::string ElementName(const ScriptType& element) {
    if (element.klass == nullptr)
        return "?";
    return element.isEngineObject ? "Obj<" + element.klass->fullName + ">" : element.klass->fullName;
}
} // namespace

template <class T> const char* ContainerName(bool list) {
    static const std::string array = ElementName(ScriptTypeOf<T>()) + "[]";
    static const std::string generic = "List`1[" + ElementName(ScriptTypeOf<T>()) + "](test)";
    return list ? generic.c_str() : array.c_str();
}

// The body of ContainerName is visible only in this file, so a new element type used in the header
// needs a line below or the link fails.
#define SCRIPT_FIELD_TEST_CONTAINERS(T)                                                                                \
    template const char* ContainerName<T>(bool);                                                                       \
    template class Array<T>;                                                                                           \
    template class List<T>;
SCRIPT_FIELD_TEST_CONTAINERS(uint8_t)
SCRIPT_FIELD_TEST_CONTAINERS(bool)
SCRIPT_FIELD_TEST_CONTAINERS(int16_t)
SCRIPT_FIELD_TEST_CONTAINERS(int32_t)
SCRIPT_FIELD_TEST_CONTAINERS(char16_t)
SCRIPT_FIELD_TEST_CONTAINERS(uint16_t)
SCRIPT_FIELD_TEST_CONTAINERS(uint32_t)
SCRIPT_FIELD_TEST_CONTAINERS(int64_t)
SCRIPT_FIELD_TEST_CONTAINERS(System::String)
SCRIPT_FIELD_TEST_CONTAINERS(Vector3)
SCRIPT_FIELD_TEST_CONTAINERS(Matrix4x4)
SCRIPT_FIELD_TEST_CONTAINERS(Obj<TavroEngine::Object>)
SCRIPT_FIELD_TEST_CONTAINERS(Ref<Inner>)
SCRIPT_FIELD_TEST_CONTAINERS(InnerStruct)
SCRIPT_FIELD_TEST_CONTAINERS(Ref<GUIStyle>)
#undef SCRIPT_FIELD_TEST_CONTAINERS

int Inner::s_Constructed = 0;
int32_t Eligibility::s_Static = 0;

// The block is empty because the content lives in a native value, which is reached through
// IScriptNativeValue and not through described fields. Gradient and RectOffset work the same way.
TAVRO_REGISTER_SCRIPT_CLASS(AnimationCurve, "TavroEngine", kAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(Gradient, "TavroEngine", kAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(RectOffset, "TavroEngine", kAssembly) {}
// No described fields here either, but the method is registered; it counts its own calls.
TAVRO_REGISTER_SCRIPT_CLASS(GUIStyle, "TavroEngine", kAssembly) {
    klass.Method<&GUIStyle::InternalOnAfterDeserialize>();
}
TAVRO_REGISTER_SCRIPT_CLASS(ISerializationCallbackReceiver, "TavroEngine", kAssembly) {
    klass.Flags(kClassInterface);
}

// The serializable flag is set on the classes embedded in others; those derived from
// TavroEngine::Object are registered without it. The static construction counter is left out of
// the description.
TAVRO_REGISTER_SCRIPT_CLASS(Inner, "Game", kAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field<&Inner::a>();
    klass.Field<&Inner::s>();
}

TAVRO_REGISTER_SCRIPT_CLASS(Node, "Game", kAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field<&Node::v>();
    klass.Field<&Node::next>();
}

TAVRO_REGISTER_SCRIPT_CLASS(PingA, "Game", kAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field<&PingA::n>();
    klass.Field<&PingA::b>();
}
// Each level of the nesting carries a string, a struct, an array and a handle, with numbers and
// thing coming after the nested PingA.
TAVRO_REGISTER_SCRIPT_CLASS(PingB, "Game", kAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field<&PingB::n>();
    klass.Field<&PingB::text>();
    klass.Field<&PingB::where>();
    klass.Field<&PingB::a>();
    klass.Field<&PingB::numbers>();
    klass.Field<&PingB::thing>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Chain, "Game", kAssembly) {
    klass.Field<&Chain::head>();
}

// Each line is one case of the question whether a field is serialized: by access, attribute, name,
// type or static storage.
TAVRO_REGISTER_SCRIPT_CLASS(Eligibility, "Game", kAssembly) {
    klass.Field<&Eligibility::visible>();
    // Registered just like hiddenPrivate below except for the attribute, so the pair isolates its
    // effect.
    klass.Field<&Eligibility::serializedPrivate>(kFieldPrivate)
        .Attribute("TavroEngine.SerializeField");
    klass.Field<&Eligibility::hiddenPrivate>(kFieldPrivate);
    klass.Field<&Eligibility::readOnly>(kFieldPublic | kFieldInitOnly);
    klass.Field<&Eligibility::notSerialized>(kFieldPublic | kFieldNotSerialized);
    // A stored name with a '.', which no member can carry: such fields are never serialized.
    klass.FieldNamed("a.dotted", &Eligibility::dotted);
    // Public counts only when the low four bits are exactly 6: with bit 0x8 beside it the field is not public.
    klass.Field<&Eligibility::publicWithBit8>(kFieldPublic | 0x8);
    // In Everything the types of these four fields occur only as list elements, not as plain
    // fields.
    klass.Field<&Eligibility::shortField>();
    klass.Field<&Eligibility::longField>();
    klass.Field<&Eligibility::uintField>();
    klass.Field<&Eligibility::charField>();
    klass.Field<&Eligibility::shortArray>();
    klass.Field<&Eligibility::shortList>();
    klass.Field<&Eligibility::self>();
    klass.Field<&Eligibility::anything>();
    klass.Field<&Eligibility::shortEnum>();
    klass.Field<&Eligibility::badVector>();
    klass.StaticField("s_Static", &Eligibility::s_Static);
}

TAVRO_REGISTER_SCRIPT_CLASS(PrivateByDefault, "Game", kAssembly) {
    // The attribute sits on the class, and secret has none of its own, unlike serializedPrivate in
    // Eligibility.
    klass.ClassAttribute("TavroEngine.SerializePrivateVariables");
    klass.Field<&PrivateByDefault::secret>(kFieldPrivate);
}

TAVRO_REGISTER_SCRIPT_CLASS(BaseScript, "Game", kAssembly) {
    klass.Field<&BaseScript::baseValue>();
}
// Only its own field is listed; baseValue is described once, by BaseScript, the parent named in
// the class declaration.
TAVRO_REGISTER_SCRIPT_CLASS(DerivedScript, "Game", kAssembly) {
    klass.Field<&DerivedScript::ownValue>();
}

// The lines follow the declaration order of the members in the header; a new member needs a line
// in both places.
TAVRO_REGISTER_SCRIPT_CLASS(Everything, "Game", kAssembly) {
    klass.Field<&Everything::flag>();
    klass.Field<&Everything::byteValue>();
    klass.Field<&Everything::sbyteValue>();
    klass.Field<&Everything::intValue>();
    klass.Field<&Everything::floatValue>();
    klass.Field<&Everything::doubleValue>();
    klass.Field<&Everything::text>();
    klass.Field<&Everything::byteEnum>();
    klass.Field<&Everything::intEnum>();
    klass.Field<&Everything::v2>();
    klass.Field<&Everything::v3>();
    klass.Field<&Everything::v4>();
    klass.Field<&Everything::rect>();
    klass.Field<&Everything::rotation>();
    klass.Field<&Everything::matrix>();
    klass.Field<&Everything::bounds>();
    klass.Field<&Everything::color>();
    klass.Field<&Everything::color32>();
    klass.Field<&Everything::mask>();
    klass.Field<&Everything::target>();
    klass.Field<&Everything::bytes>();
    klass.Field<&Everything::bools>();
    klass.Field<&Everything::ints>();
    klass.Field<&Everything::shorts>();
    klass.Field<&Everything::chars>();
    klass.Field<&Everything::ushorts>();
    klass.Field<&Everything::uints>();
    klass.Field<&Everything::longs>();
    klass.Field<&Everything::strings>();
    klass.Field<&Everything::points>();
    klass.Field<&Everything::matrices>();
    klass.Field<&Everything::targets>();
    klass.Field<&Everything::inner>();
    klass.Field<&Everything::innerStruct>();
    klass.Field<&Everything::inners>();
    klass.Field<&Everything::innerStructs>();
    klass.Field<&Everything::node>();
    klass.Field<&Everything::curve>();
    klass.Field<&Everything::gradient>();
    klass.Field<&Everything::offset>();
    klass.Field<&Everything::style>();
    klass.Field<&Everything::styles>();
}

TAVRO_REGISTER_SCRIPT_CLASS(Receiver, "Game", kAssembly) {
    // This call is what ties Receiver to the interface, since the C++ class does not derive from
    // it. The counters and the order string are not described as fields, so they stay plain
    // bookkeeping.
    klass.Implements<ISerializationCallbackReceiver>();
    klass.Field<&Receiver::value>();
    klass.Method<&Receiver::OnBeforeSerialize>();
    klass.Method<&Receiver::OnAfterDeserialize>();
}

TAVRO_REGISTER_SCRIPT_CLASS(NumbersOnly, "Game", kAssembly) {
    klass.Field<&NumbersOnly::a>();
    klass.Field<&NumbersOnly::b>();
    klass.Field<&NumbersOnly::c>();
}

} // namespace ScriptFieldTest

TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::Vector2, "TavroEngine", "Vector2", ScriptFieldTest::kAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::Vector3, "TavroEngine", "Vector3", ScriptFieldTest::kAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::Vector4, "TavroEngine", "Vector4", ScriptFieldTest::kAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::Rect, "TavroEngine", "Rect", ScriptFieldTest::kAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::Quaternion, "TavroEngine", "Quaternion", ScriptFieldTest::kAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::Matrix4x4, "TavroEngine", "Matrix4x4", ScriptFieldTest::kAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::Bounds, "TavroEngine", "Bounds", ScriptFieldTest::kAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::Color, "TavroEngine", "Color", ScriptFieldTest::kAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::Color32, "TavroEngine", "Color32", ScriptFieldTest::kAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::LayerMask, "TavroEngine", "LayerMask", ScriptFieldTest::kAssembly) {}
// A second Vector2 under the same namespace and name; the separate assembly keeps the two
// registrations apart.
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::BadVector2, "TavroEngine", "Vector2", "ScriptFieldTestBad.dll") {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::ByteEnum, "Game", "ByteEnum", ScriptFieldTest::kAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::IntEnum, "Game", "IntEnum", ScriptFieldTest::kAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::ShortEnum, "Game", "ShortEnum", ScriptFieldTest::kAssembly) {}
// The one value type here with described fields and the serializable flag; the registrations above
// it have empty bodies.
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::InnerStruct, "Game", "InnerStruct", ScriptFieldTest::kAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field<&ScriptFieldTest::InnerStruct::x>();
    klass.Field<&ScriptFieldTest::InnerStruct::y>();
}
