/*
 * Checks the conversion of script strings to shader property IDs, with a small name table standing
 * in for the shader system. SetUp installs FakeInit as the function that hands out IDs and
 * TearDown removes it, so the tests can see which names were registered and in what form.
 */
#include "engine/script/PropertyNameFromScriptString.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/gfx/ShaderPropertyNames.h"
#include "platform/runtime/String.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace PropertyNameFromScriptStringTestCases {

namespace {

// A stand-in for the shader system's name table.
std::map<std::string, int32_t>& Names() {
    // The map is shared by all tests in the process, which is why SetUp clears it.
    static std::map<std::string, int32_t> names;
    return names;
}

// A new name gets the table's size before the insertion, so IDs run 0, 1, 2. For a known name
// emplace adds nothing and the earlier ID is returned.
int32_t FakeInit(const char* name) {
    auto [it, added] = Names().emplace(name, static_cast<int32_t>(Names().size()));
    return it->second;
}

class PropertyNameFromScriptStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        Names().clear();
        Tincture::SetPropertyNameInitFunction(&FakeInit);
    }
    void TearDown() override { Tincture::SetPropertyNameInitFunction(nullptr); }
};

TEST_F(PropertyNameFromScriptStringTest, NullIsMinusOneAndRegistersNothing) {
    EXPECT_EQ(PropertyNameFromScriptString(System::String()), -1);
    EXPECT_TRUE(Names().empty());
}

TEST_F(PropertyNameFromScriptStringTest, TheSameNameGivesTheSameIdInItsUtf8Form) {
    const int32_t color = PropertyNameFromScriptString(System::String(u"_Color"));
    const int32_t tint = PropertyNameFromScriptString(System::String(u"_F\u00e4rbe"));
    EXPECT_EQ(PropertyNameFromScriptString(System::String(u"_Color")), color);
    EXPECT_NE(tint, color);
    EXPECT_EQ(Names().count("_F\xc3\xa4rbe"), 1u);
    // _Color took 0 and the second name 1; repeating _Color added nothing, so the next new name
    // gets 2.
    EXPECT_EQ(PropertyNameFromScriptString(System::String::Empty()), 2); // empty is a name like any other
}

TEST_F(PropertyNameFromScriptStringTest, WithoutAShaderSystemNamesHaveNoId) {
    Tincture::SetPropertyNameInitFunction(nullptr);
    LogCapture log;
    EXPECT_EQ(PropertyNameFromScriptString(System::String(u"_MainTex")), -1);
    EXPECT_TRUE(log.Contains("no shader system"));
}

} // namespace

} // namespace PropertyNameFromScriptStringTestCases
