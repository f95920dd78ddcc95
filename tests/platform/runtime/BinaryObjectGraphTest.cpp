/*
 * Checks the object graph writer and reader against each other and against fixed bytes. Valid
 * graphs are built from nodes, written, read back and compared, either through the general calls
 * or the string array and dictionary helpers. Malformed input is assembled by hand as a header
 * plus records, and must give a null graph and an error naming the cause. Byte order, record ids
 * and error wording are therefore part of what these tests hold fixed.
 */
#include "platform/runtime/BinaryObjectGraph.h"

#include <gtest/gtest.h>

using namespace System::Runtime::Serialization;

namespace {

// Takes ints so that hex values and character literals can share one list. The cast keeps the low
// eight bits, so larger numbers must be split into bytes by the caller.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Only the type check is opened up. The other limits keep their defaults, which the nesting test
// further down relies on.
ObjectGraphReadLimits AllowAll() {
    ObjectGraphReadLimits limits;
    limits.allowType = [](const std::string&) { return true; };
    return limits;
}

} // namespace

// The layout is pinned byte for byte for the shape asset lists use: header, a string array, an inline string, a
// null, the end record.
TEST(BinaryObjectGraph, StringArrayHasThePublishedLayout) {
    auto root = GraphNode::StringArray({"a"});
    root->elements.push_back(GraphNode::Null());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectGraph(root, bytes));
    // Integers are stored low byte first. The header names root id 1, the array record carries
    // that id and a count of 2, and the string takes id 2 with a one-byte length of 1.
    EXPECT_EQ(bytes, Bytes({0x00, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0, // header
                            0x11, 1, 0, 0, 0, 2,    0,    0,    0,                            // array, 2 elements
                            0x06, 2, 0, 0, 0, 1,    'a',                                      // "a"
                            0x0a,                                                             // null
                            0x0b}));
    auto read = ReadStringArray(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0], std::optional<std::string>("a"));
    // A null element comes back as an empty optional, so it stays distinct from a string with no
    // characters.
    EXPECT_EQ((*read)[1], std::nullopt);
}

// Entries are vectors of pairs, so the comparison after reading fails on a changed order as well
// as on a changed value.
TEST(BinaryObjectGraph, DictionaryRoundTripsInOrderAndDeterministically) {
    std::vector<std::pair<std::string, int32_t>> entries = {{"version", 3}, {"Common", 1}, {"Resident", -7}};
    for (int i = 0; i < 40; ++i)
        entries.emplace_back("Chase_" + std::to_string(i), i);
    std::vector<uint8_t> a, b;
    ASSERT_TRUE(WriteStringInt32Dictionary(entries, a));
    ASSERT_TRUE(WriteStringInt32Dictionary(entries, b));
    EXPECT_EQ(a, b);
    std::string error;
    auto read = ReadStringInt32Dictionary(a.data(), a.size(), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, entries);

    std::vector<uint8_t> empty;
    // An empty dictionary must read as a present result with no entries. A missing result means
    // failure, and the two must not be confused.
    ASSERT_TRUE(WriteStringInt32Dictionary({}, empty));
    auto none = ReadStringInt32Dictionary(empty.data(), empty.size());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());

    // A duplicate key is refused at write time, even though the pair list itself can hold it.
    EXPECT_FALSE(WriteStringInt32Dictionary({{"a", 1}, {"a", 2}}, a, &error));
}

TEST(BinaryObjectGraph, GeneralGraphKeepsTypesSharedReferencesAndNullRuns) {
    const std::string lib = "Tovrin1, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // One node is placed in three rows, so the writer has to store the text once and refer to it
    // from the other two.
    auto shared = GraphNode::String("shared");
    auto rows = GraphNode::ObjectArray("Tovrin1.Model.Row", lib);
    for (int i = 0; i < 3; ++i) {
        auto row = GraphNode::Object("Tovrin1.Model.Row", lib);
        row->members.emplace_back("id", GraphNode::Int32(i));
        row->members.emplace_back("rate", GraphNode::Single(0.5f * i));
        row->members.emplace_back("on", GraphNode::Boolean(i % 2 == 1));
        row->members.emplace_back("name", shared);
        rows->elements.push_back(row);
    }
    // 300 nulls are more than a one-byte count can hold, so this run goes beyond what a single
    // 0x0d record, as used below, can express.
    for (int i = 0; i < 300; ++i)
        rows->elements.push_back(GraphNode::Null());
    auto table = GraphNode::Object("Tovrin1.Model.Table", lib);
    table->members.emplace_back("rows", rows);
    table->members.emplace_back("big", GraphNode::Int64(-1234567890123LL));
    // Array elements are given as raw bits: 0xffffffff is the Int32 value -1, which the read side
    // checks.
    table->members.emplace_back("ids", GraphNode::PrimitiveArray(PrimitiveType::Int32, {1, 2, 0xffffffffu}));
    table->members.emplace_back("none", GraphNode::Null());

    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(WriteObjectGraph(table, bytes, &error)) << error;
    auto read = ReadObjectGraph(bytes.data(), bytes.size(), AllowAll(), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->typeName, "Tovrin1.Model.Table");
    EXPECT_EQ(read->library, lib);
    // The first dereference reaches the member's slot, the arrow then goes through the node handle
    // in it. The reference points into the graph, so read must stay alive while it is used.
    const auto& readRows = *read->Member("rows");
    // Three rows plus 300 nulls make 303 elements, and index 302 below is the last null of the
    // run.
    ASSERT_EQ(readRows->elements.size(), 303u);
    EXPECT_EQ(readRows->elements[2]->Member("id")->get()->AsInt32(), 2);
    EXPECT_EQ(readRows->elements[1]->Member("on")->get()->bits, 1u);
    EXPECT_EQ(readRows->elements[302], nullptr);
    // The one shared string is one object after reading too.
    EXPECT_EQ(readRows->elements[0]->Member("name")->get(), readRows->elements[2]->Member("name")->get());
    EXPECT_EQ(static_cast<int64_t>((*read->Member("big"))->bits), -1234567890123LL);
    EXPECT_EQ((*read->Member("ids"))->elements[2]->AsInt32(), -1);
    // The slot exists and holds null, so a null member is kept and not dropped from the object.
    EXPECT_EQ(*read->Member("none"), nullptr);

    // Writing what was read gives the same bytes.
    std::vector<uint8_t> again;
    ASSERT_TRUE(WriteObjectGraph(read, again, &error)) << error;
    EXPECT_EQ(again, bytes);
}

TEST(BinaryObjectGraph, WriterRefusesCycles) {
    auto a = GraphNode::Object("A");
    auto b = GraphNode::Object("B");
    // Object a holds b and b holds a. Following members would never end, so the writer has to
    // notice that it has come back to a node still being written.
    a->members.emplace_back("b", b);
    b->members.emplace_back("a", a);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(WriteObjectGraph(a, bytes, &error));
    EXPECT_NE(error.find("cycle"), std::string::npos);
    // Breaks the loop between the two nodes, since counted handles that point at each other would
    // not be released on their own.
    b->members.clear();
}

// Untrusted input: every prefix of a valid file fails cleanly, and each hostile shape is refused with a reason.
TEST(BinaryObjectGraph, ReaderRefusesHostileInput) {
    std::vector<uint8_t> good;
    ASSERT_TRUE(WriteStringInt32Dictionary({{"x", 1}, {"y", 2}}, good));
    for (size_t n = 0; n + 1 < good.size(); ++n)
        EXPECT_FALSE(ReadStringInt32Dictionary(good.data(), n)) << "prefix " << n;

    // The same header as in the pinned layout: root id 1, version 1. Cases below vary only what
    // follows it, except the version case, which spells out its own header.
    const auto header = Bytes({0x00, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0});
    // Appends records to a copy of the header, so each case starts from the same valid beginning.
    auto with = [&](std::initializer_list<int> body) {
        auto bytes = header;
        auto rest = Bytes(body);
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        return bytes;
    };
    // The reason is a piece of the expected error text. A case that is refused for a different
    // cause still fails the test.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The string length uses seven bits per byte, so its five bytes spell 0xffffffff with no
    // characters behind them. The primitive array claims 0x00ffffff elements, 16,777,215, with two
    // bytes left. The null run covers 3 places in an array of 2. In the root case the header asks
    // for id 1, but the only record has id 2.
    const Case cases[] = {
        {"type not allowed", with({0x04, 1, 0, 0, 0, 4, 'E', 'v', 'i', 'l', 0, 0, 0, 0, 0x0b}), "not allowed"},
        {"huge string length", with({0x06, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x0f}), "past the end"},
        {"huge primitive array", with({0x0f, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0x00, 8, 0x0b}), "array"},
        {"negative length", with({0x11, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x0b}), "negative"},
        {"reference to nothing", with({0x10, 1, 0, 0, 0, 1, 0, 0, 0, 0x09, 7, 0, 0, 0, 0x0b}), "missing"},
        {"id used twice", with({0x10, 1, 0, 0, 0, 2, 0, 0, 0, 0x06, 1, 0, 0, 0, 0, 0x0a, 0x0b}), "twice"},
        {"self reference", with({0x10, 1, 0, 0, 0, 1, 0, 0, 0, 0x09, 1, 0, 0, 0, 0x0b}), "cycle"},
        {"null run past the end", with({0x10, 1, 0, 0, 0, 2, 0, 0, 0, 0x0d, 3, 0x0b}), "null run"},
        {"unknown record", with({0x63}), "unknown record"},
        {"no root", with({0x06, 2, 0, 0, 0, 0, 0x0b}), "root"},
        {"wrong version", Bytes({0x00, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 2, 0, 0, 0, 0, 0, 0, 0, 0x0b}), "version"},
    };
    for (const Case& c : cases) {
        std::string error;
        ObjectGraphReadLimits strict = AllowAll();
        // Refuses just the one name used by the first case, so the remaining cases cannot fail on
        // the type check.
        strict.allowType = [](const std::string& t) { return t != "Evil"; };
        EXPECT_EQ(ReadObjectGraph(c.bytes.data(), c.bytes.size(), strict, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }

    // Nesting beyond the bound: object arrays inside object arrays, each holding the next by reference.
    std::vector<uint8_t> deep = header;
    // Must lie above the default depth limit and not above the 64 set below, or one of the two
    // reads would give the opposite result.
    const int levels = 40;
    for (int i = 1; i <= levels; ++i) {
        // An array of one element whose id is i. Only the low id byte is filled in, so levels has
        // to stay within 255.
        auto rec = Bytes({0x10, i, 0, 0, 0, 1, 0, 0, 0});
        deep.insert(deep.end(), rec.begin(), rec.end());
        if (i < levels) {
            // Refers to the next array before its record appears, so the reader must accept
            // forward references and still measure the depth.
            auto ref = Bytes({0x09, i + 1, 0, 0, 0});
            deep.insert(deep.end(), ref.begin(), ref.end());
        } else {
            // The innermost array holds a null, which ends the chain and leaves depth as the only
            // ground for refusal.
            deep.push_back(0x0a);
        }
    }
    deep.push_back(0x0b);
    std::string error;
    ObjectGraphReadLimits limits = AllowAll();
    EXPECT_EQ(ReadObjectGraph(deep.data(), deep.size(), limits, &error), nullptr);
    EXPECT_NE(error.find("deep"), std::string::npos) << error;
    // The same bytes load once the limit is raised, which shows that the first refusal came from
    // the limit and not from the records.
    limits.maxDepth = 64;
    EXPECT_NE(ReadObjectGraph(deep.data(), deep.size(), limits, &error), nullptr) << error;
}
