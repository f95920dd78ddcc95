#include "game/data/model/ReplyValue.h"

#include "platform/runtime/Exception.h"
#include "tests/game/data/model/ReplyTestSupport.h"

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

    for (const char* bad : {"{\"a\":1,\"a\":2}", "[1,]", "99999999999999999999", "\"\\ud800\"", "{\"a\" 1}"})
        EXPECT_FALSE(ParseReplyJson(bad, round, error)) << bad;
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
