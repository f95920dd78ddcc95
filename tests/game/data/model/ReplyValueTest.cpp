#include "game/data/model/ReplyValue.h"

#include "platform/runtime/Exception.h"
#include "tests/game/data/model/ReplyTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <limits>

TEST(ReplyValueTest, JsonKeepsKindsAndDocumentOrder) {
    ReplyMap m = ReplyFromJson(R"({"b":12,"a":-3,"r":1.5,"t":"x\u00e9","n":null,"f":true,"l":[1,{"k":2}]})");
    std::vector<std::string> keys;
    for (const auto& e : m.Entries()) keys.push_back(e.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "r", "t", "n", "f", "l"}));
    EXPECT_EQ(Reply::DecimalText(m["a"]), "-3");
    EXPECT_EQ(*m["r"].AsReal(), 1.5);
    EXPECT_EQ(*Reply::Text(m["t"]), "x\xc3\xa9");
    EXPECT_FALSE(Reply::Text(m["n"]).has_value());
    EXPECT_EQ(Reply::TextForm(m["b"]), "12");

    ReplyValue round;
    std::string error;
    ASSERT_TRUE(ParseReplyJson(WriteReplyJson(ReplyValue(m)), round, error)) << error;
    EXPECT_EQ(WriteReplyJson(round), WriteReplyJson(ReplyValue(m)));
    EXPECT_EQ(WriteReplyJson(ReplyValue(ReplyList{ReplyValue(1)})), "[\n\t1\n]");

    for (const char* bad : {"{\"a\":1,\"a\":2}", "[1,]", "\"\\ud800\"", "{\"a\" 1}"})
        EXPECT_FALSE(ParseReplyJson(bad, round, error)) << bad;
}

// A number written without a decimal point is an integer, exponent or not, while its value is a whole 64-bit
// number; digits alone beyond 64 bits are refused (not read as 0), and the reason names the range.
TEST(ReplyValueTest, NumbersWithoutAPointAreIntegersAndDigitsBeyond64BitsAreRefused) {
    struct Whole {
        const char* text;
        int64_t value;
    };
    for (const Whole& c : {Whole{"1E+2", 100}, Whole{"20e1", 200}, Whole{"0e1", 0}, Whole{"-0e-7", 0},
                           Whole{"100e-2", 1}, Whole{"-12E0", -12}, Whole{"9223372036854775807", INT64_MAX},
                           Whole{"-9223372036854775808", INT64_MIN}, Whole{"9e18", 9000000000000000000}}) {
        ReplyMap m = ReplyFromJson(std::string(R"({"n":)") + c.text + "}");
        EXPECT_EQ(Reply::ToInt64(m["n"]), c.value) << c.text;
    }
    // Not whole, or past 64 bits only through the exponent: the real the text means.
    for (const char* real : {"1e-1", "15e-1", "1e19", "-1e30"}) {
        ReplyMap m = ReplyFromJson(std::string(R"({"n":)") + real + "}");
        ASSERT_NE(m["n"].AsReal(), nullptr) << real;
        EXPECT_EQ(*m["n"].AsReal(), std::strtod(real, nullptr)) << real;
    }
    for (const char* big : {"9223372036854775808", "-9223372036854775809", "99999999999999999999"}) {
        ReplyValue value;
        std::string error;
        EXPECT_FALSE(ParseReplyJson(std::string(R"({"big":)") + big + R"(,"next":7})", value, error)) << big;
        EXPECT_NE(error.find("64-bit"), std::string::npos) << error;
    }
}

// Reals written into a JSON text column read back as reals, whole or not, large or small.
TEST(ReplyValueTest, RealsReadBackAsReals) {
    for (const double d : {1.0, -3.0, 0.0, 1.5, 1e20, 1e-310, 123456789012.0, -2.5e-8}) {
        const std::string json = WriteReplyJson(ReplyValue(ReplyList{ReplyValue(d)}));
        ReplyValue back;
        std::string error;
        ASSERT_TRUE(ParseReplyJson(json, back, error)) << json << ": " << error;
        const ReplyValue& item = Reply::List(back)[0];
        ASSERT_NE(item.AsReal(), nullptr) << json;
        EXPECT_EQ(*item.AsReal(), d) << json;
    }
    EXPECT_EQ(WriteReplyJson(ReplyValue(1.0)), "1.0");
    EXPECT_EQ(WriteReplyJson(ReplyValue(1e20)), "1.0e+20");
    EXPECT_EQ(WriteReplyJson(ReplyValue(std::numeric_limits<double>::infinity())), "null");
}

// The writer's fixed layout, which the server receives inside the encryption.
TEST(ReplyValueTest, WriterLayoutAndEscapes) {
    struct Case {
        ReplyValue value;
        const char* json;
    } cases[] = {
        {ReplyValue(ReplyMap()), "{\n\t\n}"},
        {ReplyValue(ReplyList()), "[\n\t\n]"},
        {[] {
             ReplyMap outer;
             outer.Set("m", ReplyValue(ReplyMap()));
             outer.Set("l", ReplyValue(ReplyList()));
             return ReplyValue(outer);
         }(),
         "{\n\t\"m\":{\n\t\t\n\t},\n\t\"l\":[\n\t\t\n\t]\n}"},
        {ReplyValue(std::string("q\"b\\\b\f\n\r\t\x01")), R"("q\"b\\\b\f\n\r\t\u0001")"},
        {ReplyValue(std::string("~\x7f")), R"("~\u007f")"},
        {ReplyValue(std::string("\xc3\xa9\xe2\x82\xac")), R"("\u00e9\u20ac")"},             // e acute, euro
        {ReplyValue(std::string("\xf0\x9f\x98\x80")), R"("\ud83d\ude00")"},                   // beyond the basic plane
        {ReplyValue(std::string("a\xff\xc3")), R"("a\ufffd\ufffd")"},                         // not UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteReplyJson(c.value), c.json);
        ReplyValue back;
        std::string error;
        ASSERT_TRUE(ParseReplyJson(c.json, back, error)) << c.json << ": " << error;
        EXPECT_EQ(WriteReplyJson(back), c.json);
    }
}

TEST(ReplyValueTest, ConversionsRefuseOtherKinds) {
    ReplyMap m = ReplyFromJson(R"({"i":12,"s":"12","r":12.0,"n":null,"two":2,"one":1,"b":true})");
    EXPECT_EQ(Reply::DecimalText(m["i"]), "12");
    EXPECT_THROW(Reply::ToInt64(m["s"]), System::InvalidCastException);
    EXPECT_THROW(Reply::ToInt64(m["r"]), System::InvalidCastException);
    EXPECT_THROW(Reply::ToInt64(m["n"]), System::NullReferenceException);
    EXPECT_FALSE(Reply::FlagFromInt(m["two"]));
    EXPECT_TRUE(Reply::FlagFromInt(m["one"]));
    EXPECT_THROW(Reply::FlagFromBool(m["one"]), System::InvalidCastException);
    EXPECT_TRUE(Reply::FlagFromBool(m["b"]));
    EXPECT_THROW(m["missing"], System::KeyNotFoundException);
    EXPECT_EQ(Reply::ToInt32(ReplyValue(int64_t(4294967297))), 1);
}

// Only JSON numbers are numbers: the forms other readers let through are refused, alone and inside a list. The
// smallest doubles read as themselves and an underflow reads as 0, as in the platform's reader (one number reader).
TEST(ReplyValueTest, NumbersFollowTheJsonGrammar) {
    ReplyValue value;
    std::string error;
    for (const char* bad : {"012", "-01", ".123", "1.", "-2.", "0.e1", "2.e3", "2.e+3", ".2e-3", "+1", "-", "1e", "1e+",
                            "1e400", "-1e400"}) {
        EXPECT_FALSE(ParseReplyJson(bad, value, error)) << bad;
        EXPECT_FALSE(ParseReplyJson(std::string("[") + bad + "]", value, error)) << bad;
    }
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c : {Case{"1e-310", 1e-310}, Case{"4.9e-324", 4.9e-324},
                          Case{"2.2250738585072011e-308", 2.2250738585072011e-308}, Case{"1e-400", 0.0},
                          Case{"-1e-400", -0.0}, Case{"0.5e1", 5.0}, Case{"-0", 0.0}}) {
        ASSERT_TRUE(ParseReplyJson(c.text, value, error)) << c.text << ": " << error;
        const double got = value.AsReal() ? *value.AsReal() : double(Reply::ToInt64(value));
        EXPECT_EQ(got, c.value) << c.text;
    }
}

// An object of many members reads in linear time (a server reply cannot stall the client): 80,000 members took ten
// seconds when each new key scanned the ones before it. Order, duplicates and replacement are as for a small map.
TEST(ReplyValueTest, AnObjectOfManyMembersReadsInLinearTime) {
    constexpr int kMembers = 80000;
    std::string text = "{";
    for (int i = 0; i < kMembers; ++i)
        text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    ReplyValue value;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(ParseReplyJson(text, value, error)) << error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    const ReplyMap& map = *value.AsMap();
    ASSERT_EQ(map.Entries().size(), size_t(kMembers));
    EXPECT_EQ(map.Entries()[12345].first, "key12345");
    for (int i : {0, 1, 15, 16, 17, 4095, 65535, kMembers - 1})
        EXPECT_EQ(Reply::ToInt64(map["key" + std::to_string(i)]), i) << i;
    EXPECT_EQ(map.Find("key80000"), nullptr);
    EXPECT_FALSE(ParseReplyJson(text.substr(0, text.size() - 1) + ",\"key777\":1}", value, error)) << "a duplicate";

    // Replacing keeps the place; sizes across the switch to the table keep every key.
    for (int size : {1, 15, 16, 17, 64, 100}) {
        ReplyMap m;
        for (int i = 0; i < size; ++i)
            m.Set("k" + std::to_string(i), ReplyValue(i));
        m.Set("k0", ReplyValue("again"));
        ASSERT_EQ(m.Entries().size(), size_t(size)) << size;
        EXPECT_EQ(m.Entries().front().first, "k0");
        EXPECT_EQ(*m["k0"].AsText(), "again");
        for (int i = 1; i < size; ++i)
            EXPECT_EQ(Reply::ToInt64(m["k" + std::to_string(i)]), i) << size << " " << i;
        const ReplyMap copy = m;
        EXPECT_EQ(*copy["k0"].AsText(), "again") << "a copy finds its keys";
    }
}
