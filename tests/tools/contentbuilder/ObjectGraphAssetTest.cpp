// The builder's object-graph data form: values typed by the class registry, the stage tables as the example, and
// the mistakes it refuses with the field path.

#include "tools/contentbuilder/ObjectGraphAsset.h"

#include "platform/ios/JsonValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace ser = System::Runtime::Serialization;

// Malformed text is recorded as a test failure with the parser's error, but it does not stop the
// caller: the test goes on with whatever value the parser left.
ios::JsonValue Json(const std::string& text) {
    ios::JsonValue value;
    std::string error;
    EXPECT_TRUE(ios::ParseJson(text, value, error)) << error;
    return value;
}

TEST(ObjectGraphAssetTest, FieldsFollowTheRegistryInDeclarationOrder) {
    std::string error;
    // The keys stand out of declaration order (escape before hpRate) and several are left out, so
    // the order and the defaults checked below can't come from the JSON itself.
    const auto root = DescribeObjectGraph(
        "cChaseBossEntryBinary",
        Json(R"({"m_Data": [{"escape": true, "hpRate": 0.25, "farTable": [{"kind": "BOSS_MOVE_B", "rate": 3},
                                                                          {"kind": 190}]}, null]})"),
        error);
    // Stops the test here, since the lines below dereference root.
    ASSERT_NE(root, nullptr) << error;
    EXPECT_EQ(root->typeName, "cChaseBossEntryBinary");
    EXPECT_EQ(root->library, "Tovrin1");
    const auto& data = *root->Member("m_Data");
    ASSERT_EQ(data->elements.size(), 2u);
    // A null entry keeps its place in the array as a Null node, which is why the size above is 2.
    EXPECT_EQ(data->elements[1]->kind, ser::GraphNode::Kind::Null);
    const auto& phase = data->elements[0];
    // Every field, in declaration order, the left-out ones at their defaults.
    std::vector<std::string> names;
    for (const auto& [name, member] : phase->members)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"hpRate", "escape", "farInterval", "farDuration", "farTable",
                                               "nearInterval", "nearDuration", "nearTable"}));
    EXPECT_EQ((*phase->Member("escape"))->bits, 1u);
    // A left-out array field defaults to null, not to an empty array.
    EXPECT_EQ((*phase->Member("nearTable"))->kind, ser::GraphNode::Kind::Null);
    const auto& table = *phase->Member("farTable");
    // An array node's typeName is that of its elements.
    EXPECT_EQ(table->typeName, "cChaseBossOne");
    // Enumerations by name or number, as objects of the enum's type holding "value__".
    const auto& kind = *table->elements[0]->Member("kind");
    EXPECT_EQ(kind->typeName, "eStageParamKind");
    // The name BOSS_MOVE_B resolves to 213 through the enum, while the number 190 in the next
    // entry is taken as written.
    EXPECT_EQ((*kind->Member("value__"))->AsInt32(), 213);
    EXPECT_EQ((*(*table->elements[1]->Member("kind"))->Member("value__"))->AsInt32(), 190);

    // Names and numbers may be mixed within one enum array; the array node still carries the
    // enum's type name.
    const auto course = DescribeObjectGraph("cChaseMapCourseBinary",
                                            Json(R"({"m_PartsIdx": ["JUMP_00", 25]})"), error);
    ASSERT_NE(course, nullptr) << error;
    EXPECT_EQ((*course->Member("m_PartsIdx"))->typeName, "eMAPID");
}

TEST(ObjectGraphAssetTest, MistakesNameTheFieldPath) {
    // Each pair is a JSON text and a part of the message expected for it. 4294967296 is 2^32, one
    // more than 32 bits can hold: cut to 32 bits it would pass as 0, so it has to be refused by
    // its range. A mistake in the outermost value has no field to name and is reported as
    // "(root)".
    const std::pair<const char*, const char*> cases[] = {
        {R"({"m_Data": [{"m_ItemKind": 3}]})", "field m_Data[0].m_ItemKind: a string field"},
        {R"({"m_Data": [{"m_X": 1.5}]})", "field m_Data[0].m_X: an int field takes a whole number"},
        {R"({"m_Data": [{"m_X": 4294967296}]})", "field m_Data[0].m_X: an int field"},
        {R"({"m_Data": [{"m_Lane": 1}]})", "field m_Data[0].m_Lane: cChaseEntry has no such field"},
        {R"({"m_Data": {"m_X": 1}})", "field m_Data: an array field takes an array"},
        {R"([1, 2])", "field (root): an object of cChaseMapEntryBinary"},
    };
    for (const auto& [json, message] : cases) {
        // Declared inside the loop so that a message left by an earlier case can't satisfy a later
        // one.
        std::string error;
        EXPECT_EQ(DescribeObjectGraph("cChaseMapEntryBinary", Json(json), error), nullptr) << json;
        EXPECT_NE(error.find(message), std::string::npos) << json << ": " << error;
    }
    std::string error;
    // The path gives the element's index even when the array is a direct field of the root.
    EXPECT_EQ(DescribeObjectGraph("cChaseMapCourseBinary", Json(R"({"m_PartsIdx": ["STRAIGHT99"]})"), error), nullptr);
    EXPECT_NE(error.find("field m_PartsIdx[0]: \"STRAIGHT99\" is no eMAPID value"), std::string::npos) << error;
    // Only serializable plain data classes: not a behaviour, not an unknown name.
    for (const char* klass : {"cChaseStageParams", "cNoSuchTable", "System.String"}) {
        // The empty object holds no field to complain about, so the refusal can only come from the
        // class name.
        EXPECT_EQ(DescribeObjectGraph(klass, Json("{}"), error), nullptr) << klass;
        EXPECT_NE(error.find("no registered serializable data class"), std::string::npos) << klass << ": " << error;
    }
}

} // namespace
