/*
 * Drives the preference store both through the static PlayerPrefs calls and through the user
 * defaults beneath them, and checks that the two see the same entries. Values set by a test live
 * in memory first and reach the file on Sync, on Synchronize or when the application enters the
 * background. RestartProcess drops the memory, so what is read after it has to come out of the
 * file. Tests of persistence therefore follow one order: set, save, restart, read. The damage
 * tests write the file by hand instead and restart to have it loaded.
 */
#include "Classes/Tavro/PlayerPrefsIPhone.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/object/base/Object.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/player/QualitySettings.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/bindings/Bindings.h"
#include "platform/ios/Application.h"
#include "platform/ios/Device.h"
#include "platform/ios/UserDefaults.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// The store is installed after the base fixture is up and detached before that fixture goes down,
// so it is never in place without the shell environment around it.
class PlayerPrefsIPhoneTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        PlayerPrefsIPhone::Install();
    }
    void TearDown() override {
        // Must come before the base TearDown, in the reverse of the SetUp order, so that no
        // installed store outlives the environment it was set up in.
        PlayerPrefs::SetStore(nullptr);
        ShellTest::TearDown();
    }
    // A restart of the process: nothing kept in memory, the same home folder.
    void RestartProcess() { Restart(DefaultOptions()); }
    // Asked for anew at each use rather than kept in a variable, so no test holds a reference
    // across a restart.
    static ios::UserDefaults& Defaults() { return ios::UserDefaults::Standard(); }
};

TEST_F(PlayerPrefsIPhoneTest, ReadsCheckTheStoredType) {
    EXPECT_TRUE(PlayerPrefs::SetInt("count", 5));
    EXPECT_TRUE(PlayerPrefs::SetFloat("speed", 2.5f));
    EXPECT_TRUE(PlayerPrefs::SetString("name", "R\xC3\xA9mi \"quoted\"\n"));
    EXPECT_EQ(PlayerPrefs::GetInt("count", 7), 5);
    // A read of the wrong kind gives the caller's default and converts nothing. The defaults
    // differ from any converted value to make that visible: "count" holds 5, yet the float read
    // gives 1.5 and not 5.0.
    EXPECT_EQ(PlayerPrefs::GetFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("speed", 1.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("speed", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("count", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("name", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("name", ""), "R\xC3\xA9mi \"quoted\"\n");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -4), -4);

    // Values written by other code keep their own types: a boolean reads as 0 or 1, a double as a float.
    Defaults().SetBool("flag", true);
    // 0.25 has an exact form in both double and float, so the later read can be compared for
    // equality.
    Defaults().SetDouble("ratio", 0.25);
    Defaults().SetObject("small", ios::PreferenceValue::Integer(-3, 's'));
    // The shift binds tighter than the bitwise or, so this is 2^33 + 9 = 8589934601. Its low 32
    // bits are 9, which is what the int read returns.
    Defaults().SetObject("wide", ios::PreferenceValue::Integer(int64_t(1) << 33 | 9, 'q'));
    EXPECT_EQ(PlayerPrefs::GetInt("flag", 7), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("ratio", 0.0f), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("small", 0), -3);
    EXPECT_EQ(PlayerPrefs::GetInt("wide", 0), 9); // cut to 32 bits
    // The boolean and the integers above convert to int, but a double does not: the default 2
    // comes back, not 0.25 cut to 0.
    EXPECT_EQ(PlayerPrefs::GetInt("ratio", 2), 2);

    // No null key ever reaches the store.
    EXPECT_FALSE(PlayerPrefs::SetInt(nullptr, 1));
    // A null value is refused like a null key, with false as the answer.
    EXPECT_FALSE(PlayerPrefs::SetString("k", nullptr));
    EXPECT_EQ(PlayerPrefs::GetInt(nullptr, 6), 6);
    EXPECT_FALSE(PlayerPrefs::HasKey(nullptr));
}

TEST_F(PlayerPrefsIPhoneTest, AtSignsNameTheSameEntryAsUnderscores) {
    PlayerPrefs::SetString("user@mail", "a");
    EXPECT_EQ(PlayerPrefs::GetString("user_mail", ""), "a");
    EXPECT_TRUE(PlayerPrefs::HasKey("user@mail"));
    // Looks beneath PlayerPrefs to show which spelling is stored: the entry set as "user@mail"
    // sits under "user_mail".
    EXPECT_TRUE(Defaults().ObjectForKey("user_mail").has_value());
    // Deleting by one spelling has to remove the entry for the other too, since both name a single
    // entry.
    PlayerPrefs::DeleteKey("user_mail");
    EXPECT_FALSE(PlayerPrefs::HasKey("user@mail"));
}

TEST_F(PlayerPrefsIPhoneTest, SurvivesARestartInAUserOnlyFile) {
    PlayerPrefs::SetInt("level", 12);
    // 0.1f has no short exact binary form, so the equality check after the restart also proves
    // that the file keeps enough digits to rebuild the same float.
    PlayerPrefs::SetFloat("volume", 0.1f);
    // Tab, quote and backslash in a key need escaping in the JSON file; an error there would lose
    // the entry or spoil the whole file.
    PlayerPrefs::SetString("tricky key\t\"\\", "v");
    ASSERT_TRUE(PlayerPrefs::Sync());

    const std::string path = Defaults().FilePath();
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: read and write for
    // the owner, nothing for group or others. The folder needs the execute bit as well, hence 0700
    // below.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(std::filesystem::path(path).parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    PlayerPrefs::SetInt("unsaved", 1); // lost: the process ends without saving
    RestartProcess();
    EXPECT_EQ(PlayerPrefs::GetInt("level", 0), 12);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.0f), 0.1f);
    // The kind is saved along with the value: after the restart "volume" is still a float, so an
    // int read gives the default 3.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("tricky key\t\"\\", ""), "v");
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    // Leftover temporary files would mean a write was not finished.
    int files = 0;
    // rfind with start position 0 can match at the very beginning alone, which makes it a prefix
    // test. The preference file itself counts as 1; a leftover sharing its name prefix would raise
    // the sum to 2.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        files += entry.path().filename().string().rfind("com.tavro.player", 0) == 0 ? 1 : 0;
    EXPECT_EQ(files, 1);
}

// Whatever bytes the writer was given come back, NUL (written as an escape) included; a file the writer made is
// never refused and set aside.
TEST_F(PlayerPrefsIPhoneTest, EveryByteTheWriterTakesReadsBack) {
    // Holds each byte value once, so it includes control characters, the quote, the backslash and
    // bytes from 0x80 up that do not form valid UTF-8.
    std::string allBytes;
    for (int c = 0; c < 256; ++c)
        allBytes += char(c);
    // The length is given because a plain literal would end at the NUL: 3 + 1 + 4 = 8 bytes. The
    // one-byte and three-byte strings below carry their lengths for the same reason.
    const std::string nulKey("key\0tail", 8);
    Defaults().SetString("all bytes", allBytes);
    Defaults().SetString(nulKey, std::string("\0", 1));
    Defaults().SetObject("list", ios::PreferenceValue::StringArray({std::string("a\0b", 3), ""}));
    ASSERT_TRUE(Defaults().Synchronize());

    // Capturing starts before the restart, so a complaint is caught whether the file is loaded
    // during the restart or at the first read.
    LogCapture log;
    RestartProcess();
    EXPECT_EQ(Defaults().ObjectForKey("all bytes"), ios::PreferenceValue::String(allBytes));
    EXPECT_EQ(Defaults().ObjectForKey(nulKey), ios::PreferenceValue::String(std::string("\0", 1)));
    EXPECT_EQ(Defaults().ObjectForKey("list"),
              ios::PreferenceValue::StringArray({std::string("a\0b", 3), ""}));
    EXPECT_FALSE(std::filesystem::exists(Defaults().FilePath() + ".unreadable"));
    EXPECT_EQ(log.Text(), "");
}

TEST_F(PlayerPrefsIPhoneTest, TheApplicationSavesWhenItLeavesTheScreen) {
    {
        ios::Application app(nullptr);
        app.Launch(ios::LaunchOptions());
        app.BecomeActive();
        PlayerPrefs::SetInt("kept", 4);
        // No Sync is called in this test; entering the background has to write the value by
        // itself. The block then ends the application before the process is restarted.
        app.EnterBackground();
    }
    RestartProcess();
    EXPECT_EQ(PlayerPrefs::GetInt("kept", 0), 4);
}

TEST_F(PlayerPrefsIPhoneTest, DeleteAllRemovesEveryKeyOfTheApplication) {
    PlayerPrefs::SetInt("score", 3);
    Defaults().SetBool("nativeSetting", true); // the game's native code, same database
    PlayerPrefs::SetInt(PlayerPrefs::kGraphicsQualityKey, 2);
    // Written through a separate helper function, to show that DeleteAll reaches those entries
    // too.
    SetPreferenceBool(PlayerPrefs::kStatsDoneKey, true);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("score"));
    EXPECT_FALSE(PlayerPrefs::HasKey("nativeSetting"));
    EXPECT_FALSE(PlayerPrefs::HasKey(PlayerPrefs::kGraphicsQualityKey));
    EXPECT_FALSE(GetPreferenceBool(PlayerPrefs::kStatsDoneKey, false));
    EXPECT_TRUE(PlayerPrefs::HasKey("AppleLanguages")); // the system's, not the application's
}

TEST_F(PlayerPrefsIPhoneTest, FailedWritesAreReportedAndKeepTheValuesInMemory) {
    PlayerPrefs::SetInt("a", 1);
    {
        ios::ScopedFault fault(ios::Fault::kPreferencesUnwritable);
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Sync());
        EXPECT_TRUE(log.Contains("cannot write"));
        EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 1);
    }
    // Nothing was set since the failed attempt, so this call writes the value just because the
    // failure left it marked as unsaved. The restart that follows proves it reached the file.
    EXPECT_TRUE(PlayerPrefs::Sync()); // still unsaved, so written now
    RestartProcess();
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 1);
}

TEST_F(PlayerPrefsIPhoneTest, DamagedFilesAreSetAsideAndBadEntriesSkipped) {
    const std::string path = Defaults().FilePath();
    {
        std::ofstream out(path, std::ios::trunc);
        // The document as a whole is valid JSON, so the file is kept and the entries are judged
        // one by one: "z" is no known type, "7x" has a character after the number, and "text"
        // holds a number where a string belongs.
        out << R"({"format": 1, "values": {"good": {"type": "i", "value": "7"},
                  "bad": {"type": "z", "value": "1"}, "worse": {"type": "i", "value": "7x"},
                  "text": {"type": "string", "value": 5}}})";
    }
    RestartProcess();
    {
        // Capturing starts after the restart and still sees the message, because the file is read
        // on the first access and not during the restart.
        LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("good", 0), 7);
        EXPECT_TRUE(log.Contains("malformed entry 'bad'"));
        EXPECT_FALSE(PlayerPrefs::HasKey("worse"));
        EXPECT_FALSE(PlayerPrefs::HasKey("text"));
    }
    {
        std::ofstream out(path, std::ios::trunc);
        out << "not json at all";
    }
    RestartProcess();
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("good"));
        EXPECT_TRUE(log.Contains("moved to " + path + ".unreadable,"));
        EXPECT_TRUE(std::filesystem::exists(path + ".unreadable"));
    }
    // A second damaged file is kept beside the first, which stays as it was (it was once overwritten).
    for (const char* text : {"second damage", "third damage"}) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the restart.
        std::ofstream(path, std::ios::trunc) << text;
        RestartProcess();
        // This read is what loads the file and sets it aside. Without it the next round would
        // overwrite the damaged text before it had been kept.
        EXPECT_FALSE(PlayerPrefs::HasKey("good"));
    }
    auto read = [](const std::string& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read(path + ".unreadable"), "not json at all");
    // The first damaged file takes the plain suffix and later ones are numbered from 2, so an
    // existing copy is never replaced.
    EXPECT_EQ(read(path + ".unreadable.2"), "second damage");
    EXPECT_EQ(read(path + ".unreadable.3"), "third damage");
}

TEST_F(PlayerPrefsIPhoneTest, QualityLevelIsStoredThroughTheStore) {
    auto* quality = static_cast<QualitySettings*>(
        Object::Produce(QualitySettings::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    ASSERT_NE(quality, nullptr);
    quality->Reset(); // the six built-in levels
    quality->SetCurrentIndex(1, false);
    // The default -1 is no valid index, so a missing entry could not pass for a stored level.
    EXPECT_EQ(PlayerPrefs::GetInt(QualitySettings::kPreferenceKey, -1), 1);
    ASSERT_TRUE(PlayerPrefs::Sync());
    DestroySingleObject(quality);

    RestartProcess();
    quality = static_cast<QualitySettings*>(
        Object::Produce(QualitySettings::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    quality->Reset();
    // Called once Reset has filled in the levels; this is the step expected to bring the saved
    // index 1 into the new object.
    quality->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(quality->GetCurrentIndex(), 1);
    DestroySingleObject(quality);
}

} // namespace

namespace {

// The script API over this store: the '@' rewrite, the kinds and a user-only file.
TEST_F(PlayerPrefsIPhoneTest, ScriptPreferencesReachTheUserOnlyStore) {
    RegisterPlayerPrefsBindings();
    using ScriptPrefs = TavroEngine::PlayerPrefs;
    ScriptPrefs::SetInt(u"best@level", 4);
    ScriptPrefs::SetFloat(u"gain", 1.0f);
    EXPECT_EQ(ScriptPrefs::GetInt(u"best_level", 0), 4);
    EXPECT_EQ(ScriptPrefs::GetFloat(u"best@level", 2.5f), 2.5f);
    // 1.0f is a whole number, and still the int read gives the default 7: the stored kind decides,
    // not whether the value would fit.
    EXPECT_EQ(ScriptPrefs::GetInt(u"gain", 7), 7);
    EXPECT_TRUE(ScriptPrefs::HasKey(u"gain"));
    ASSERT_TRUE(PlayerPrefs::Sync());
    struct stat info;
    ASSERT_EQ(::stat(Defaults().FilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    RestartProcess();
    // The bindings are not registered a second time; they stay in force across the restart and
    // read from the reloaded store.
    EXPECT_EQ(ScriptPrefs::GetInt(u"best@level", 0), 4);
}

} // namespace
