#include "tests/engine/script/ScriptFieldTestClasses.h"

#include <string>

namespace ScriptFieldTest {

namespace {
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

TAVRO_REGISTER_SCRIPT_CLASS(AnimationCurve, "TavroEngine", kAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(Gradient, "TavroEngine", kAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(RectOffset, "TavroEngine", kAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(GUIStyle, "TavroEngine", kAssembly) {
    klass.Method("InternalOnAfterDeserialize", &GUIStyle::InternalOnAfterDeserialize);
}
TAVRO_REGISTER_SCRIPT_CLASS(ISerializationCallbackReceiver, "TavroEngine", kAssembly) {
    klass.Flags(kClassInterface);
}

TAVRO_REGISTER_SCRIPT_CLASS(Inner, "Game", kAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field("a", &Inner::a);
    klass.Field("s", &Inner::s);
}

TAVRO_REGISTER_SCRIPT_CLASS(Node, "Game", kAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field("v", &Node::v);
    klass.Field("next", &Node::next);
}

TAVRO_REGISTER_SCRIPT_CLASS(PingA, "Game", kAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field("n", &PingA::n);
    klass.Field("b", &PingA::b);
}
TAVRO_REGISTER_SCRIPT_CLASS(PingB, "Game", kAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field("n", &PingB::n);
    klass.Field("text", &PingB::text);
    klass.Field("where", &PingB::where);
    klass.Field("a", &PingB::a);
    klass.Field("numbers", &PingB::numbers);
    klass.Field("thing", &PingB::thing);
}
TAVRO_REGISTER_SCRIPT_CLASS(Chain, "Game", kAssembly) {
    klass.Field("head", &Chain::head);
}

TAVRO_REGISTER_SCRIPT_CLASS(Eligibility, "Game", kAssembly) {
    klass.Field("visible", &Eligibility::visible);
    klass.Field("serializedPrivate", &Eligibility::serializedPrivate, kFieldPrivate)
        .Attribute("TavroEngine.SerializeField");
    klass.Field("hiddenPrivate", &Eligibility::hiddenPrivate, kFieldPrivate);
    klass.Field("readOnly", &Eligibility::readOnly, kFieldPublic | kFieldInitOnly);
    klass.Field("notSerialized", &Eligibility::notSerialized, kFieldPublic | kFieldNotSerialized);
    klass.Field("a.dotted", &Eligibility::dotted);
    klass.Field("shortField", &Eligibility::shortField);
    klass.Field("longField", &Eligibility::longField);
    klass.Field("uintField", &Eligibility::uintField);
    klass.Field("charField", &Eligibility::charField);
    klass.Field("shortArray", &Eligibility::shortArray);
    klass.Field("shortList", &Eligibility::shortList);
    klass.Field("self", &Eligibility::self);
    klass.Field("anything", &Eligibility::anything);
    klass.Field("shortEnum", &Eligibility::shortEnum);
    klass.Field("badVector", &Eligibility::badVector);
    klass.StaticField("s_Static", &Eligibility::s_Static);
}

TAVRO_REGISTER_SCRIPT_CLASS(PrivateByDefault, "Game", kAssembly) {
    klass.ClassAttribute("TavroEngine.SerializePrivateVariables");
    klass.Field("secret", &PrivateByDefault::secret, kFieldPrivate);
}

TAVRO_REGISTER_SCRIPT_CLASS(BaseScript, "Game", kAssembly) {
    klass.Field("baseValue", &BaseScript::baseValue);
}
TAVRO_REGISTER_SCRIPT_CLASS(DerivedScript, "Game", kAssembly) {
    klass.Field("ownValue", &DerivedScript::ownValue);
}

TAVRO_REGISTER_SCRIPT_CLASS(Everything, "Game", kAssembly) {
    klass.Field("flag", &Everything::flag);
    klass.Field("byteValue", &Everything::byteValue);
    klass.Field("sbyteValue", &Everything::sbyteValue);
    klass.Field("intValue", &Everything::intValue);
    klass.Field("floatValue", &Everything::floatValue);
    klass.Field("doubleValue", &Everything::doubleValue);
    klass.Field("text", &Everything::text);
    klass.Field("byteEnum", &Everything::byteEnum);
    klass.Field("intEnum", &Everything::intEnum);
    klass.Field("v2", &Everything::v2);
    klass.Field("v3", &Everything::v3);
    klass.Field("v4", &Everything::v4);
    klass.Field("rect", &Everything::rect);
    klass.Field("rotation", &Everything::rotation);
    klass.Field("matrix", &Everything::matrix);
    klass.Field("bounds", &Everything::bounds);
    klass.Field("color", &Everything::color);
    klass.Field("color32", &Everything::color32);
    klass.Field("mask", &Everything::mask);
    klass.Field("target", &Everything::target);
    klass.Field("bytes", &Everything::bytes);
    klass.Field("bools", &Everything::bools);
    klass.Field("ints", &Everything::ints);
    klass.Field("shorts", &Everything::shorts);
    klass.Field("chars", &Everything::chars);
    klass.Field("ushorts", &Everything::ushorts);
    klass.Field("uints", &Everything::uints);
    klass.Field("longs", &Everything::longs);
    klass.Field("strings", &Everything::strings);
    klass.Field("points", &Everything::points);
    klass.Field("matrices", &Everything::matrices);
    klass.Field("targets", &Everything::targets);
    klass.Field("inner", &Everything::inner);
    klass.Field("innerStruct", &Everything::innerStruct);
    klass.Field("inners", &Everything::inners);
    klass.Field("innerStructs", &Everything::innerStructs);
    klass.Field("node", &Everything::node);
    klass.Field("curve", &Everything::curve);
    klass.Field("gradient", &Everything::gradient);
    klass.Field("offset", &Everything::offset);
    klass.Field("style", &Everything::style);
    klass.Field("styles", &Everything::styles);
}

TAVRO_REGISTER_SCRIPT_CLASS(Receiver, "Game", kAssembly) {
    klass.Implements<ISerializationCallbackReceiver>();
    klass.Field("value", &Receiver::value);
    klass.Method("OnBeforeSerialize", &Receiver::OnBeforeSerialize);
    klass.Method("OnAfterDeserialize", &Receiver::OnAfterDeserialize);
}

TAVRO_REGISTER_SCRIPT_CLASS(NumbersOnly, "Game", kAssembly) {
    klass.Field("a", &NumbersOnly::a);
    klass.Field("b", &NumbersOnly::b);
    klass.Field("c", &NumbersOnly::c);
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
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::BadVector2, "TavroEngine", "Vector2", "ScriptFieldTestBad.dll") {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::ByteEnum, "Game", "ByteEnum", ScriptFieldTest::kAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::IntEnum, "Game", "IntEnum", ScriptFieldTest::kAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::ShortEnum, "Game", "ShortEnum", ScriptFieldTest::kAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(ScriptFieldTest::InnerStruct, "Game", "InnerStruct", ScriptFieldTest::kAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field("x", &ScriptFieldTest::InnerStruct::x);
    klass.Field("y", &ScriptFieldTest::InnerStruct::y);
}
