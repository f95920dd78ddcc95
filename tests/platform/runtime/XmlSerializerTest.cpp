/*
 * Runs object graphs through XmlSerializer in both directions and pins down the text, the values
 * read back and the errors. The registrations below tell the serializer which members and enum
 * names exist, so a change there changes the XML these tests expect. SampleRecord fills a record
 * with edge values, one shared serializer writes it, and Read turns text back into a record. The
 * later tests feed that reader documents from other writers, refused documents, and cut or altered
 * copies of the sample, then check that records with no XML form are refused when written.
 */
#include "platform/runtime/XmlSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace XmlTest {

using System::String;
using System::Collections::Generic::List;

// Plain values with no flags attribute, so one name is one value: "Gold Silver" is refused on
// reading, and 9, which has no name, on writing.
enum class eRank : int32_t { None = 0, Bronze = 1, Silver = 2, Gold = 3 };
enum class eRoute : uint8_t { Road = 1, Tunnel = 2, Bridge = 4 }; // a flags enum

struct Spot {
    float x = 0;
    float y = 0;
};

class cStageEntry : public System::Object {
    TAVRO_SCRIPT_CLASS(cStageEntry, System::Object)

    String name;
    int32_t stageId = 0;
    eRank rank = eRank::None;
    Spot spot;
};

// Holds the kinds of member the serializer must handle: text, numbers, enums, a nested struct,
// references, and lists and arrays with an array inside a list. The class name is also the name of
// the root element.
class cMissionRecord : public System::Object {
    TAVRO_SCRIPT_CLASS(cMissionRecord, System::Object)

    String title;
    int32_t id = 0;
    int64_t score = 0;
    uint32_t flagsWord = 0;
    uint8_t small = 0;
    char16_t letter = 0;
    bool cleared = false;
    float speed = 0;
    double distance = 0;
    eRank rank = eRank::None;
    eRoute route = eRoute::Road;
    Spot origin;
    Ref<cStageEntry> boss;
    Ref<cStageEntry> optional; // left null: not written
    Ref<List<Ref<cStageEntry>>> entries;
    Ref<System::Array<int32_t>> scores;
    Ref<System::Array<String>> notes;
    Ref<List<Ref<System::Array<int32_t>>>> waves;
    Ref<cMissionRecord> next; // a cycle when it points back
    int32_t hidden = 0;       // not public
    int32_t level = 0;

    // The getter and setter together form the property written as <Level>. The level field itself
    // is not registered, so its value reaches the XML through this pair alone.
    int32_t get_Level() const { return level; }
    void set_Level(int32_t value) { level = value; }
    // Has no matching setter, so a reader could not restore it; the round-trip test expects no
    // trace of it in the text.
    String get_Summary() const { return String(u"read only"); }
};

// A member typed as plain Object does not say what to read or write, so constructing a serializer
// for this class must throw.
class cLoose : public System::Object {
    TAVRO_SCRIPT_CLASS(cLoose, System::Object)
    Ref<System::Object> anything;
};

TAVRO_REGISTER_SCRIPT_CLASS(cStageEntry, "Tovrin1.Test", "Tovrin1.dll") {
    klass.Field<&cStageEntry::name>();
    klass.Field<&cStageEntry::stageId>();
    klass.Field<&cStageEntry::rank>();
    klass.Field<&cStageEntry::spot>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cMissionRecord, "Tovrin1.Test", "Tovrin1.dll") {
    klass.Field<&cMissionRecord::title>();
    klass.Field<&cMissionRecord::id>();
    klass.Field<&cMissionRecord::score>();
    klass.Field<&cMissionRecord::flagsWord>();
    klass.Field<&cMissionRecord::small>();
    klass.Field<&cMissionRecord::letter>();
    klass.Field<&cMissionRecord::cleared>();
    klass.Field<&cMissionRecord::speed>();
    klass.Field<&cMissionRecord::distance>();
    klass.Field<&cMissionRecord::rank>();
    klass.Field<&cMissionRecord::route>();
    klass.Field<&cMissionRecord::origin>();
    klass.Field<&cMissionRecord::boss>();
    klass.Field<&cMissionRecord::optional>();
    klass.Field<&cMissionRecord::entries>();
    klass.Field<&cMissionRecord::scores>();
    klass.Field<&cMissionRecord::notes>();
    klass.Field<&cMissionRecord::waves>();
    klass.Field<&cMissionRecord::next>();
    // The private flag keeps this field out of the XML: the sample sets 77, and the copy read back
    // still has the default 0.
    klass.Field<&cMissionRecord::hidden>(kFieldPrivate);
    klass.Method<&cMissionRecord::get_Level>();
    klass.Method<&cMissionRecord::set_Level>();
    klass.Method<&cMissionRecord::get_Summary>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cLoose, "Tovrin1.Test", "Tovrin1.dll") {
    klass.Field<&cLoose::anything>();
}

} // namespace XmlTest

// The enums and Spot do not derive from System::Object and have no StaticClass, so they are
// registered from outside with their script names spelled out.
TAVRO_DECLARE_SCRIPT_TYPE(XmlTest::eRank)
TAVRO_DECLARE_SCRIPT_TYPE(XmlTest::eRoute)
TAVRO_DECLARE_SCRIPT_TYPE(XmlTest::Spot)
TAVRO_REGISTER_SCRIPT_TYPE(XmlTest::eRank, "Tovrin1.Test", "eRank", "Tovrin1.dll") {
    // These strings are what appears in the XML and what the reader accepts; a value without a
    // string here cannot be written.
    klass.EnumValue("None", XmlTest::eRank::None).EnumValue("Bronze", XmlTest::eRank::Bronze);
    klass.EnumValue("Silver", XmlTest::eRank::Silver).EnumValue("Gold", XmlTest::eRank::Gold);
}
TAVRO_REGISTER_SCRIPT_TYPE(XmlTest::eRoute, "Tovrin1.Test", "eRoute", "Tovrin1.dll") {
    // Lets a value combine several names, written with spaces between them: 5 is 1 + 4 and becomes
    // "Road Bridge". A bit with no name, such as 8, is refused.
    klass.ClassAttribute("System.FlagsAttribute");
    klass.EnumValue("Road", XmlTest::eRoute::Road).EnumValue("Tunnel", XmlTest::eRoute::Tunnel);
    klass.EnumValue("Bridge", XmlTest::eRoute::Bridge);
}
TAVRO_REGISTER_SCRIPT_TYPE(XmlTest::Spot, "Tovrin1.Test", "Spot", "Tovrin1.dll") {
    klass.Field<&XmlTest::Spot::x>();
    klass.Field<&XmlTest::Spot::y>();
}

namespace {

using namespace XmlTest;
using System::Xml::Serialization::XmlReadLimits;
using System::Xml::Serialization::XmlSerializer;

// Mixes markup characters, both quotes, "]]>", a CR LF pair, a tab, text outside ASCII, a
// character beyond 16 bits and trailing spaces. The CR has to be written as &#xD;, because an XML
// reader turns a literal CR LF into a single LF.
const char16_t* const kAwkwardText = u"<b>Tom & \"Jerry\" 'x' ]]> </b>\r\n\tcaf\u00e9 \u65e5\u672c \U0001F3CD  ";

// The spot is the same for each entry, and ExpectEntry checks for the same numbers, so change both
// together. 1.5 and -2.25 are exact in binary and can be compared with ==.
Ref<cStageEntry> Entry(const char16_t* name, int32_t id, eRank rank) {
    auto entry = MakeRef<cStageEntry>();
    entry->name = String(name);
    entry->stageId = id;
    entry->rank = rank;
    entry->spot = {1.5f, -2.25f};
    return entry;
}

// Builds a new record on each call, so a test may alter its copy freely. The integers sit at the
// ends of their ranges, where a parser that overflows or loses a sign would show.
Ref<cMissionRecord> SampleRecord() {
    auto record = MakeRef<cMissionRecord>();
    record->title = String(kAwkwardText);
    record->id = std::numeric_limits<int32_t>::min();
    record->score = std::numeric_limits<int64_t>::max();
    record->flagsWord = 0xFFFFFFFFu;
    record->small = 200;
    record->letter = u'\u00e9';
    record->cleared = true;
    record->speed = 0.1f;
    record->distance = -1e300;
    record->rank = eRank::Gold;
    // Road (1) and Bridge (4) combine to 5, a value with no enumerator of its own.
    record->route = eRoute(uint8_t(eRoute::Road) | uint8_t(eRoute::Bridge));
    record->origin = {3, 4};
    record->boss = Entry(u"Boss <1>", 9, eRank::Silver);
    record->entries = MakeRef<List<Ref<cStageEntry>>>();
    record->entries->Add(Entry(u"first", 1, eRank::Bronze));
    // A null item must keep its place: it is written as a nil element, so the list still has three
    // items when read back.
    record->entries->Add(nullptr);
    record->entries->Add(Entry(u"", 3, eRank::None));
    record->scores = MakeRef<System::Array<int32_t>>(System::Array<int32_t>{5, -6, 7});
    // Index 1 is left unset and stays null, while index 2 is set to empty. The XML keeps them
    // apart, as <string xsi:nil="true" /> and <string />.
    record->notes = MakeRef<System::Array<String>>(3);
    (*record->notes)[0] = String(u"a&b");
    (*record->notes)[2] = String::Empty();
    record->waves = MakeRef<List<Ref<System::Array<int32_t>>>>();
    record->waves->Add(MakeRef<System::Array<int32_t>>(System::Array<int32_t>{1, 2}));
    // An empty array is not a null one: it is written as <ArrayOfInt /> and must come back with
    // length 0.
    record->waves->Add(MakeRef<System::Array<int32_t>>());
    record->hidden = 77;
    record->level = 12;
    return record;
}

// Built on the first call and then shared by the tests. It is const, so no test can change it for
// the next.
const XmlSerializer& RecordSerializer() {
    static const XmlSerializer serializer(cMissionRecord::StaticClass());
    return serializer;
}

// The size is passed along, so a NUL byte inside the text does not end the document early. A nil
// root gives a null result, which callers check before using it.
Ref<cMissionRecord> Read(const std::string& text, const XmlReadLimits& limits = {}) {
    return RefAs<cMissionRecord>(RecordSerializer().Deserialize(text.data(), text.size(), limits));
}

// On a null entry the ASSERT leaves this helper only; the calling test records the failure and
// carries on.
void ExpectEntry(const Ref<cStageEntry>& entry, const char16_t* name, int32_t id, eRank rank) {
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, String(name));
    EXPECT_EQ(entry->stageId, id);
    EXPECT_EQ(entry->rank, rank);
    EXPECT_EQ(entry->spot.x, 1.5f);
    EXPECT_EQ(entry->spot.y, -2.25f);
}

TEST(XmlSerializerTest, DataClassRoundTripsWithNestingListsEnumsAndAwkwardText) {
    const std::string text = RecordSerializer().Serialize(SampleRecord());
    const Ref<cMissionRecord> back = Read(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->title, String(kAwkwardText)) << text;
    EXPECT_EQ(back->id, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(back->score, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(back->flagsWord, 0xFFFFFFFFu);
    EXPECT_EQ(back->small, 200);
    EXPECT_EQ(back->letter, u'\u00e9');
    EXPECT_TRUE(back->cleared);
    EXPECT_EQ(back->speed, 0.1f);
    EXPECT_EQ(back->distance, -1e300);
    EXPECT_EQ(back->rank, eRank::Gold);
    EXPECT_EQ(uint8_t(back->route), 5);
    EXPECT_EQ(back->origin.x, 3);
    EXPECT_EQ(back->origin.y, 4);
    ExpectEntry(back->boss, u"Boss <1>", 9, eRank::Silver);
    EXPECT_EQ(back->optional, nullptr);
    ASSERT_NE(back->entries, nullptr);
    ASSERT_EQ(back->entries->Count(), 3);
    ExpectEntry((*back->entries)[0], u"first", 1, eRank::Bronze);
    EXPECT_EQ((*back->entries)[1], nullptr);
    ExpectEntry((*back->entries)[2], u"", 3, eRank::None);
    ASSERT_NE(back->scores, nullptr);
    EXPECT_EQ(std::vector<int32_t>(back->scores->begin(), back->scores->end()), (std::vector<int32_t>{5, -6, 7}));
    ASSERT_NE(back->notes, nullptr);
    ASSERT_EQ(back->notes->Length(), 3);
    EXPECT_EQ((*back->notes)[0], String(u"a&b"));
    EXPECT_TRUE((*back->notes)[1].IsNull());
    EXPECT_EQ((*back->notes)[2], String::Empty());
    ASSERT_NE(back->waves, nullptr);
    ASSERT_EQ(back->waves->Count(), 2);
    EXPECT_EQ((*back->waves)[0]->Length(), 2);
    EXPECT_EQ((*back->waves)[1]->Length(), 0);
    EXPECT_EQ(back->hidden, 0) << "private fields are not written";
    EXPECT_EQ(back->level, 12) << "read/write properties are";
    // Comparing the two texts also covers members that have no expectation of their own above.
    EXPECT_EQ(RecordSerializer().Serialize(back), text) << "a second round gives the same text";

    // The layout other tools read: element names from members and item types, invariant numbers, no byte-order
    // mark, null members left out, null items nil, read-only properties left out.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cMissionRecord xmlns:xsi=", 0), 0u) << text;
    // Pieces with leading spaces and line breaks fix the indentation too. The letter is written as
    // its code, 233 for U+00E9, not as a character.
    for (const char* piece :
         {"  <id>-2147483648</id>\n", "<flagsWord>4294967295</flagsWord>", "<letter>233</letter>",
          "<cleared>true</cleared>", "<speed>0.1</speed>", "<distance>-1E+300</distance>", "<rank>Gold</rank>",
          "<route>Road Bridge</route>", "  <origin>\n    <x>3</x>\n    <y>4</y>\n  </origin>\n",
          "<name>Boss &lt;1&gt;</name>", "&lt;b&gt;Tom &amp; \"Jerry\" 'x' ]]&gt; &lt;/b&gt;&#xD;\n\tcaf\xC3\xA9",
          "  <entries>\n    <cStageEntry>\n      <name>first</name>", "<cStageEntry xsi:nil=\"true\" />",
          "<name />", "<int>-6</int>", "<string xsi:nil=\"true\" />", "<string />",
          "<waves>\n    <ArrayOfInt>\n      <int>1</int>", "<ArrayOfInt />", "<Level>12</Level>"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
    // The search runs over the whole document, so the sample's own strings must not contain any of
    // these words.
    for (const char* absent : {"optional", "hidden", "Summary", "next", "\xEF\xBB\xBF"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

TEST(XmlSerializerTest, NumbersAtTheEdgesOfTheirForms) {
    auto record = MakeRef<cMissionRecord>();
    record->rank = eRank::None;
    for (const float speed : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN(), 1e10f, 1.17549435e-38f, -0.0f}) {
        record->speed = speed;
        const std::string text = RecordSerializer().Serialize(record);
        const float back = Read(text)->speed;
        // NaN is not equal to itself, so it needs isnan; the other values must come back equal.
        if (std::isnan(speed))
            EXPECT_TRUE(std::isnan(back)) << text;
        else
            EXPECT_EQ(back, speed) << text;
    }
    // XML Schema spells infinity "INF"; the reader refuses "inf", as a case further down shows.
    record->speed = std::numeric_limits<float>::infinity();
    EXPECT_NE(RecordSerializer().Serialize(record).find("<speed>INF</speed>"), std::string::npos);
}

// Documents other writers produce: a byte-order mark, CR LF line ends, comments, CDATA, unknown elements and
// attributes, members in another order, white space around numbers.
TEST(XmlSerializerTest, ReadsWhatOtherWritersProduce) {
    const std::string text = "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>\r\n<!-- made by a tool -->\r\n"
                             "<cMissionRecord xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" extra='1'>\r\n"
                             "  <unknown><deeper>x</deeper></unknown>\r\n"
                             "  <id> 42 </id>\r\n"
                             "  <title>a<![CDATA[<raw> & ]]>b&#233;&#x1F3CD;\r\nc</title>\r\n"
                             "  <rank>Silver</rank><?pi ignored?>\r\n"
                             "  <scores><int>1</int><other/><int>+2</int></scores>\r\n"
                             "  <boss><spot><y>2</y></spot></boss>\r\n"
                             "</cMissionRecord>\r\n<!-- trailing -->";
    const Ref<cMissionRecord> back = Read(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->id, 42);
    // The CDATA section gives "<raw> & " unchanged, the decimal and hexadecimal references give
    // one character each, and the literal CR LF arrives as a single LF.
    EXPECT_EQ(back->title, String(u"a<raw> & b\u00e9\U0001F3CD\nc"));
    EXPECT_EQ(back->rank, eRank::Silver);
    // The unknown <other/> is skipped without leaving an item, and "+2" is a valid int.
    EXPECT_EQ(std::vector<int32_t>(back->scores->begin(), back->scores->end()), (std::vector<int32_t>{1, 2}));
    ASSERT_NE(back->boss, nullptr);
    EXPECT_EQ(back->boss->spot.y, 2);
    EXPECT_TRUE(back->boss->name.IsNull()) << "members the document leaves out keep their defaults";

    const std::string nilRoot = "<cMissionRecord xmlns:xsi=\"x\" xsi:nil=\"true\" />";
    EXPECT_EQ(Read(nilRoot), nullptr);
    // Writing null produces a nil root, so null survives the round trip as well.
    EXPECT_EQ(Read(RecordSerializer().Serialize(nullptr)), nullptr);
}

TEST(XmlSerializerTest, BadDocumentsAreRefusedWithTheirPlace) {
    // The root and ten nested elements make 11 levels, past the limit of 8 set below. The elements
    // are unknown ones, so depth counts in skipped content too.
    const std::string deep = [] {
        std::string nested = "<cMissionRecord>";
        for (int i = 0; i < 10; ++i)
            nested += "<u>";
        for (int i = 0; i < 10; ++i)
            nested += "</u>";
        return nested + "</cMissionRecord>";
    }();
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE cMissionRecord [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>\n"
         "<cMissionRecord><title>&b;</title></cMissionRecord>",
         "(line 2, column 1): DTD processing is not allowed"},
        {"<!DOCTYPE cMissionRecord SYSTEM \"file:///etc/passwd\"><cMissionRecord/>", "DTD processing is not allowed"},
        {"<cMissionRecord><title>&xxe;</title></cMissionRecord>", "reference to undeclared entity 'xxe'"},
        {"<cMissionRecord><title><!DOCTYPE x></title></cMissionRecord>", "declarations are not allowed"},
        {"<cMissionRecord><title>&#1;</title></cMissionRecord>", "no valid character reference"},
        {"<cMissionRecord><title>\x01</title></cMissionRecord>", "character XML does not allow"},
        {"<cMissionRecord><title>\xC3\x28</title></cMissionRecord>", "invalid UTF-8"},
        {"<?xml version=\"1.0\" encoding=\"utf-16\"?><cMissionRecord/>", "only UTF-8"},
        {"<cMissionRecord><id>12</idx></cMissionRecord>", "</idx> does not close <id>"},
        {"<cMissionRecord><id>12</id>", "the document ends inside an element"},
        {"<cMissionRecord/><cMissionRecord/>", "content after the root element"},
        {"<cStageEntry/>", "<cStageEntry> was not expected"},
        {"", "the root element is missing"},
        {"<cMissionRecord>\n  <id>12x</id></cMissionRecord>", "(line 2, column 7): '12x' is not a valid int"},
        {"<cMissionRecord><id>2147483648</id></cMissionRecord>", "outside the range of int"},
        {"<cMissionRecord><small>-1</small></cMissionRecord>", "outside the range of unsignedByte"},
        {"<cMissionRecord><speed>1e99</speed></cMissionRecord>", "not a valid float"},
        {"<cMissionRecord><speed>inf</speed></cMissionRecord>", "not a valid float"},
        {"<cMissionRecord><cleared>yes</cleared></cMissionRecord>", "not a boolean"},
        {"<cMissionRecord><rank>Platinum</rank></cMissionRecord>", "'Platinum' is not a value of Tovrin1.Test.eRank"},
        {"<cMissionRecord><rank>Gold Silver</rank></cMissionRecord>", "is not a value of Tovrin1.Test.eRank"},
        {"<cMissionRecord><route>Road Ferry</route></cMissionRecord>", "'Ferry' is not a value"},
        {"<cMissionRecord><id><b/></id></cMissionRecord>", "an element inside the value of <id>"},
        {"<cMissionRecord><origin xmlns:xsi='x' xsi:nil='true'/></cMissionRecord>", "cannot be nil"},
        {"<cMissionRecord a='1' a='2'/>", "appears twice"},
        {"<cMissionRecord a='<'/>", "'<' inside an attribute value"},
        {"<cMissionRecord><title>a & b</title></cMissionRecord>", "a '&' that starts no reference"},
        {"<cMissionRecord><!-- open", "unterminated comment"},
        {deep, "nested deeper than 8 levels"},
    };
    XmlReadLimits limits;
    // Applies to each case in the table, so a new case must stay within 8 levels unless it is
    // meant to test depth.
    limits.maxDepth = 8;
    for (const auto& c : cases) {
        // EXPECT_THROW could not look at the message, so the exception is caught by hand. An
        // accepted document is recorded as a failure and the loop goes on; an exception of another
        // type ends the test.
        try {
            Read(c.text, limits);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const System::InvalidOperationException& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what() << "\n" << c.text;
            // rfind with position 0 matches at the start only, so the message must begin with the
            // place of the error. For '12x' that is column 7, since two spaces and <id> fill the
            // first six.
            EXPECT_EQ(std::string(e.what()).rfind("There is an error in the XML document (line ", 0), 0u) << e.what();
        }
    }

    // Resets the depth limit first, so that size is the only reason left to refuse this
    // well-formed document of 35 bytes.
    limits = {};
    limits.maxBytes = 16;
    EXPECT_THROW(Read("<cMissionRecord>  </cMissionRecord>", limits), System::InvalidOperationException);
}

// Every cut of a real document and a spread of changed bytes: each read either answers or throws the serialiser's
// error, never anything else (the sanitizer build also sees every byte the parser touches).
TEST(XmlSerializerTest, CutAndChangedDocumentsFailCleanly) {
    const std::string text = RecordSerializer().Serialize(SampleRecord());
    // Either outcome is accepted and the result is not examined. An exception of another type
    // passes through the catch and fails the test.
    const auto readOrRefuse = [](const std::string& document) {
        try {
            Read(document);
        } catch (const System::InvalidOperationException&) {
        }
    };
    // Tries every proper prefix, from the empty document to the one missing just its last byte.
    for (size_t length = 0; length < text.size(); ++length)
        ASSERT_NO_FATAL_FAILURE(readOrRefuse(text.substr(0, length)));
    // A fixed start makes the sequence the same on each run, so a failing document can be produced
    // again.
    uint32_t state = 12345;
    const char replacements[] = {'<', '>', '&', '/', '"', '\'', ';', '#', 'x', '!', '?', ' ', '\0', '\xC3', 'A'};
    for (int round = 0; round < 3000; ++round) {
        std::string changed = text;
        // Two of the three changes may hit the same byte or write what was already there, so a
        // round alters at most three bytes.
        for (int k = 0; k < 3; ++k) {
            state = state * 1664525u + 1013904223u;
            // The remainders keep both indexes in range. The shifts drop the lowest bits, which
            // repeat after a few steps in a generator of this kind.
            changed[(state >> 8) % changed.size()] = replacements[(state >> 4) % sizeof replacements];
        }
        ASSERT_NO_FATAL_FAILURE(readOrRefuse(changed));
    }
}

TEST(XmlSerializerTest, WhatHasNoXmlFormIsRefusedBeforeAnythingIsWritten) {
    // A member typed `object`, and roots that are no reference class.
    EXPECT_THROW(XmlSerializer{cLoose::StaticClass()}, System::InvalidOperationException);
    EXPECT_THROW(XmlSerializer{ScriptClassOf<Spot>()}, System::InvalidOperationException);
    EXPECT_THROW(XmlSerializer{ScriptClassOf<eRank>()}, System::InvalidOperationException);

    const struct {
        const char* what;
        // Each case damages one member of a valid record, so the reason in the message can come
        // from that change alone. The lambdas capture nothing and therefore convert to plain
        // function pointers.
        void (*spoil)(cMissionRecord&);
        const char* reason;
    } cases[] = {
        {"cycle", [](cMissionRecord& r) { r.next = Ref<cMissionRecord>(&r); }, "circular reference"},
        {"enum value without a name", [](cMissionRecord& r) { r.rank = eRank(9); }, "'9' is not a valid value"},
        {"flags outside the names", [](cMissionRecord& r) { r.route = eRoute(8); }, "'8' is not a valid value"},
        {"control character", [](cMissionRecord& r) { r.title = String(u"a\u0001b"); }, "U+0001"},
        {"lone surrogate", [](cMissionRecord& r) { r.title = String(u"a\xD800" u"b"); }, "U+D800"},
    };
    for (const auto& c : cases) {
        // A new sample for each case keeps one case's damage out of the next.
        Ref<cMissionRecord> record = SampleRecord();
        c.spoil(*record);
        try {
            RecordSerializer().Serialize(record);
            ADD_FAILURE() << "written: " << c.what;
        } catch (const System::InvalidOperationException& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
        record->next = nullptr; // break the cycle so the record is freed
    }
    EXPECT_THROW(RecordSerializer().Serialize(Entry(u"x", 1, eRank::None)), System::InvalidOperationException)
        << "an object of another class than the root";

    // Nesting deeper than the reader takes is refused when writing too.
    Ref<cMissionRecord> chain = MakeRef<cMissionRecord>();
    // A hundred wraps around the first record give 101 nested levels. No record appears twice, so
    // this is a matter of depth and not of a cycle.
    for (int i = 0; i < 100; ++i) {
        auto outer = MakeRef<cMissionRecord>();
        outer->next = chain;
        chain = outer;
    }
    EXPECT_THROW(RecordSerializer().Serialize(chain), System::InvalidOperationException);
}

} // namespace
