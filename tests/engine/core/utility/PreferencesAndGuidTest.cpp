/*
 * Checks that boolean preferences are kept as the words yes and no, and that identifiers print as
 * 32 lowercase hex digits. The fixture installs a store whose string callbacks work on one map, so
 * a test can plant raw text under a key and see how the preference calls read it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/utility/Guid.h"
#include "engine/core/utility/PlayerPrefs.h"

namespace {

// The callbacks capture nothing, so they can reach the map only because it sits at namespace
// scope; it outlives each fixture and is cleared in SetUp.
std::map<std::string, std::string> s_Strings;

class PreferenceFlagsTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_Strings.clear();
        PlayerPrefs::Store store;
        store.getInt = [](const char*, int32_t*) { return false; };
        store.getString = [](const char* key, std::string* value) {
            auto it = s_Strings.find(key);
            // Returning false without touching the output keeps an absent key distinct from one
            // that holds an empty string.
            if (it == s_Strings.end())
                return false;
            *value = it->second;
            return true;
        };
        store.setString = [](const char* key, const char* value) {
            s_Strings[key] = value;
            return true;
        };
        PlayerPrefs::SetStore(&store);
    }
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }
};

} // namespace

TEST_F(PreferenceFlagsTest, BoolsAreExactYesOrNoTextOtherwiseTheDefault) {
    struct Case {
        const char* stored; // null: absent
        bool defaultValue, expected;
    };
    // The defaults expose loose parsing: "YES" and "1" would give true if accepted, and "" would
    // give false if read as no.
    const Case cases[] = {{"yes", false, true}, {"no", true, false}, {"YES", false, false},
                          {"", true, true},     {"1", false, false}, {nullptr, true, true}};
    for (const Case& c : cases) {
        s_Strings.clear();
        if (c.stored != nullptr)
            SetPreferenceString("Flag", c.stored);
        EXPECT_EQ(GetPreferenceBool("Flag", c.defaultValue), c.expected) << (c.stored ? c.stored : "(absent)");
    }
    SetPreferenceBool("StatsDone", true);
    EXPECT_EQ(GetPreferenceString("StatsDone"), "yes");
    EXPECT_TRUE(GetPreferenceBool("StatsDone", false));
    SetPreferenceBool("StatsDone", false);
    EXPECT_EQ(GetPreferenceString("StatsDone"), "no");
    EXPECT_EQ(GetPreferenceString("Missing"), "");
}

TEST(GuidTest, TextTakesEachByteLowDigitFirst) {
    const Guid bytes = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                        0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
    // Byte 0x01 prints as "10" and 0x23 as "32", so the text opens with "1032".
    EXPECT_EQ(GUIDToString(bytes), "1032547698badcfe0011223344556677");

    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string text = GUIDToString(CreateGUID());
        EXPECT_EQ(text.size(), 32u);
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 64u) << "identifiers repeat";
}
