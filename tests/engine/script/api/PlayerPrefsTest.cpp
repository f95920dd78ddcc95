/*
 * Tests the script preferences on top of a store made of plain functions over an in-memory map.
 * SetUp installs those functions in the engine's PlayerPrefs, and the script calls reach the map
 * through them, so a test can check both the script's answer and the entry itself. Each entry
 * remembers its kind, which is what makes a getter of another kind fall back to its default.
 */
#include "engine/script/api/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

#include "engine/core/utility/PlayerPrefs.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace PlayerPrefsTestCases {

namespace {

using TavroEngine::PlayerPrefsException;
using ScriptPrefs = TavroEngine::PlayerPrefs;

// A typed in-memory store standing in for the platform's.
std::map<std::string, std::variant<int32_t, float, std::string>> s_Entries;

// Returns false both for a missing key and for an entry of another kind, and then leaves *value
// untouched. Nothing is converted: an int 3 read as a float counts as not found.
template <class T> bool Read(const char* key, T* value) {
    // find is used because operator[] would create the missing entry and so make hasKey true after
    // a mere read.
    auto found = s_Entries.find(key);
    if (found == s_Entries.end() || !std::holds_alternative<T>(found->second))
        return false;
    *value = std::get<T>(found->second);
    return true;
}

class PlayerPrefsApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_Entries.clear();
        // PlayerPrefs is the engine's class that owns the store; the script class of the same name
        // goes by ScriptPrefs here.
        PlayerPrefs::Store store;
        store.getInt = &Read<int32_t>;
        store.getFloat = &Read<float>;
        store.getString = &Read<std::string>;
        // The comma expression assigns first and then yields true, the sign of a successful write.
        // Assigning also replaces the kind, so a key holds one value of one kind at a time.
        store.setInt = [](const char* key, int32_t value) { return s_Entries[key] = value, true; };
        store.setFloat = [](const char* key, float value) { return s_Entries[key] = value, true; };
        // Wrapped in std::string so that the map keeps its own copy of the text instead of relying
        // on the caller's pointer.
        store.setString = [](const char* key, const char* value) { return s_Entries[key] = std::string(value), true; };
        store.hasKey = [](const char* key) { return s_Entries.count(key) != 0; };
        store.deleteKey = [](const char* key) { s_Entries.erase(key); };
        store.deleteAll = [] { s_Entries.clear(); };
        PlayerPrefs::SetStore(&store);
    }
    // Takes the store out again; the entries themselves stay in the static map until the next
    // SetUp clears them.
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }
};

TEST_F(PlayerPrefsApiTest, GettersAnswerOnlyTheStoredKind) {
    ScriptPrefs::SetInt(u"lives", 3);
    EXPECT_EQ(ScriptPrefs::GetInt(u"lives"), 3);
    // The stored int is not turned into 3.0; the caller's default of 1.5 comes back. GetString
    // without a default gives empty text.
    EXPECT_EQ(ScriptPrefs::GetFloat(u"lives", 1.5f), 1.5f);
    EXPECT_EQ(ScriptPrefs::GetString(u"lives"), System::String(u""));
    EXPECT_TRUE(ScriptPrefs::HasKey(u"lives"));

    ScriptPrefs::SetFloat(u"volume", 2.5f);
    EXPECT_EQ(ScriptPrefs::GetInt(u"volume", 7), 7);
    EXPECT_EQ(ScriptPrefs::GetFloat(u"volume", 0.0f), 2.5f);
    EXPECT_TRUE(ScriptPrefs::HasKey(u"volume"));

    // The accented letter has to survive the way from UTF-16 into the char-based store and back.
    ScriptPrefs::SetString(u"name", u"R\u00e9mi");
    EXPECT_EQ(ScriptPrefs::GetString(u"name", u"x"), System::String(u"R\u00e9mi"));
    EXPECT_EQ(ScriptPrefs::GetInt(u"name", -1), -1);

    ScriptPrefs::DeleteKey(u"lives");
    EXPECT_FALSE(ScriptPrefs::HasKey(u"lives"));
    EXPECT_EQ(ScriptPrefs::GetInt(u"lives", 9), 9);
    ScriptPrefs::DeleteAll();
    EXPECT_FALSE(ScriptPrefs::HasKey(u"volume"));
    EXPECT_FALSE(ScriptPrefs::HasKey(u"name"));
}

TEST_F(PlayerPrefsApiTest, NullKeysAndValuesAreEmptyText) {
    ScriptPrefs::SetString(System::String(), System::String());
    // Checked before the operator[] below, which would insert an entry if none existed and hide a
    // failed write.
    ASSERT_EQ(s_Entries.count(""), 1u);
    EXPECT_EQ(std::get<std::string>(s_Entries[""]), "");
    EXPECT_TRUE(ScriptPrefs::HasKey(System::String()));
}

TEST_F(PlayerPrefsApiTest, AWriteTheStoreCannotTakeRaises) {
    // With no store installed a write has nowhere to go and must raise, while the read at the end
    // quietly gives its default.
    PlayerPrefs::SetStore(nullptr);
    // The unary plus turns each lambda into a plain function pointer, giving the list the single
    // element type it needs.
    for (auto set : {+[] { ScriptPrefs::SetInt(u"a", 1); }, +[] { ScriptPrefs::SetFloat(u"a", 1.0f); },
                     +[] { ScriptPrefs::SetString(u"a", u"b"); }}) {
        try {
            set();
            FAIL() << "no exception";
        } catch (const PlayerPrefsException& exception) {
            EXPECT_STREQ(exception.what(), "Could not store preference value");
        }
    }
    EXPECT_EQ(ScriptPrefs::GetInt(u"a", 4), 4);
}

} // namespace

} // namespace PlayerPrefsTestCases
