/*
 * Runs text literals through the byte reader (lines, key=value dictionaries, CSV rows) and through
 * the localization table, and compares the answers as UTF-8 strings. A localization test loads a
 * CSV table, selects a language and then looks up keys, and the selection turns a language name
 * into a column index that later lookups read through. That table, the selection and the
 * preference store are static, so the fixture empties them around each test. Preferences go to a
 * map in this file instead of the player's real ones, which lets a test plant a stored language or
 * see whether one was written.
 */
#include <gtest/gtest.h>

#include "engine/core/utility/PlayerPrefs.h"
#include "game/uikit/BetterList.h"
#include "game/uikit/ByteReader.h"
#include "game/uikit/Localization.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Backs the string preferences. Tests write "Language" here to stand for an earlier run's choice
// and read it to see whether a selection was saved.
std::map<std::string, std::string> s_Prefs;

// The store is a function-local static because SetStore is handed its address, which has to
// outlive the call. The lambdas capture nothing and reach the map directly, so clearing the map is
// enough to reset the store.
const PlayerPrefs::Store& PrefsStore() {
    static const PlayerPrefs::Store store = [] {
        PlayerPrefs::Store s;
        // Numbers are reported as not stored and the output is left untouched; strings alone have
        // a map behind them.
        s.getInt = [](const char*, int32_t*) { return false; };
        s.getFloat = [](const char*, float*) { return false; };
        s.getString = [](const char* key, std::string* value) {
            auto found = s_Prefs.find(key);
            // The && keeps the end iterator from being dereferenced, and the comma expression
            // stores the value and then yields true. For a missing key *value keeps what it held.
            return found != s_Prefs.end() && (*value = found->second, true);
        };
        s.setString = [](const char* key, const char* value) { return s_Prefs[key] = value, true; };
        s.hasKey = [](const char* key) { return s_Prefs.count(key) != 0; };
        s.deleteKey = [](const char* key) { s_Prefs.erase(key); };
        return s;
    }();
    return store;
}

// Bytes go in one by one without decoding, so the reader sees UTF-8 as it stands: the single
// character of the UTF-8 check arrives as three bytes.
Ref<ByteReader> ReaderOf(std::string_view text) {
    return MakeRef<ByteReader>(MakeRef<ByteReader::Bytes>(text.begin(), text.end()));
}

using Rows = std::vector<std::vector<std::string>>;
// Reads until ReadCSV returns null, which ends the text. Each row is copied into strings before
// the next call, so the result holds whether or not the reader hands out the same list again.
Rows ReadAllCSV(std::string_view text) {
    Ref<ByteReader> reader = ReaderOf(text);
    Rows rows;
    while (BetterList<System::String>* row = reader->ReadCSV()) {
        rows.emplace_back();
        for (int32_t i = 0; i < row->size; ++i)
            rows.back().push_back((*row)[i].ToUTF8());
    }
    return rows;
}

std::string Get(const char* key) {
    return Localization::Get(key).ToUTF8();
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureScriptHostStarted();
        // Emptied before the store is installed, so a language saved by the previous test cannot
        // be picked up as the stored one.
        s_Prefs.clear();
        PlayerPrefs::SetStore(&PrefsStore());
        Localization::Clear();
    }
    void TearDown() override {
        Localization::Clear();
        // Takes the map-backed store out again, so that later tests in the same process do not
        // write into this file's map.
        PlayerPrefs::SetStore(nullptr);
    }
};

} // namespace

TEST(ByteReaderTest, LinesEndAtCarriageReturnsAndLineFeeds) {
    Ref<ByteReader> skipping = ReaderOf("a\r\nb");
    EXPECT_EQ(skipping->ReadLine(true).ToUTF8(), "a");
    EXPECT_EQ(skipping->ReadLine(true).ToUTF8(), "b");
    // The end of the text is a null string, not an empty one, because an empty line is a valid
    // result, as the keeping reader shows below.
    EXPECT_TRUE(skipping->ReadLine(true).IsNull());
    Ref<ByteReader> keeping = ReaderOf("a\r\nb");
    EXPECT_EQ(keeping->ReadLine(false).ToUTF8(), "a");
    EXPECT_EQ(keeping->ReadLine(false).ToUTF8(), "") << "the line feed of the pair is a line of its own";
    EXPECT_EQ(keeping->ReadLine(false).ToUTF8(), "b");
    EXPECT_FALSE(keeping->canRead());
    EXPECT_EQ(ReaderOf("\t\x01  x\n")->ReadLine().ToUTF8(), "  x") << "bytes below 32 go, spaces stay";
    EXPECT_EQ(ReaderOf("\xE3\x81\x82")->ReadLine().ToUTF8(), "\xE3\x81\x82") << "UTF-8";
    // The static form reads from index 1 of two bytes, so 'b' is all that is left however large
    // the last argument is.
    EXPECT_EQ(
        ByteReader::ReadLine(MakeRef<ByteReader::Bytes>(std::initializer_list<uint8_t>{'a', 'b'}), 1, 99).ToUTF8(), "b")
        << "a range past the end is clamped";
}

TEST(ByteReaderTest, DictionaryLinesSplitAtTheFirstEqualsSign) {
    // Seven lines leave three entries: name, a and line. The comment line, the line without a
    // value and the line without a key add nothing, and the padded first line must share the key
    // "name" with the last one, or the count would be 4.
    Ref<ByteReader::StringDictionary> d =
        ReaderOf("  name = value  \n// skipped=yes\na=b=c\nempty=\n=novalue\nline=one\\ntwo\nname=later\n")
            ->ReadDictionary();
    EXPECT_EQ(d->Count(), 3);
    EXPECT_EQ(d->get_Item("name").ToUTF8(), "later") << "a later line wins";
    EXPECT_EQ(d->get_Item("a").ToUTF8(), "b=c");
    // The text holds a backslash followed by an n, two characters, which the reader turns into one
    // line feed.
    EXPECT_EQ(d->get_Item("line").ToUTF8(), "one\ntwo");
    EXPECT_FALSE(d->ContainsKey("// skipped"));
}

// The row grammar, one text per case.
TEST(ByteReaderTest, CSVRowsFollowTheGrammar) {
    // In these cases a quote ends its field when a comma or the line end follows, and a doubled
    // quote inside gives one quote. So in a,"b"c,d the quote after b is plain text: the opening
    // one is dropped and the field reads b"c, up to the comma.
    const struct {
        const char* name;
        const char* text;
        Rows rows;
    } cases[] = {
        {"plain fields, not trimmed", "a, b ,c\n", {{"a", " b ", "c"}}},
        {"empty field kept, trailing comma adds none", "a,,b,\n", {{"a", "", "b"}}},
        {"comma and doubled quotes in a quoted field", "k,\"x, \"\"b\"\"\",y\n", {{"k", "x, \"b\"", "y"}}},
        {"quoted field over two lines", "k,\"one\ntwo\",z\nnext,row\n", {{"k", "one\ntwo", "z"}, {"next", "row"}}},
        {"quoted field opening at a line end", "k,\"\nsecond\"\n", {{"k", "\nsecond"}}},
        {"empty lines inside a quoted field stay", "k,\"a\n\nb\"\n", {{"k", "a\n\nb"}}},
        {"empty lines between rows go", "a,1\n\n\r\nb,2\n", {{"a", "1"}, {"b", "2"}}},
        {"backslash n is a line feed", "k,a\\nb\n", {{"k", "a\nb"}}},
        {"quoted last field at the line end", "k,\"v\"\n", {{"k", "v"}}},
        {"CR LF rows", "a,1\r\nb,2\r\n", {{"a", "1"}, {"b", "2"}}},
        {"text after a closing quote stays in its field", "a,\"b\"c,d\n", {{"a", "b\"c", "d"}}},
        {"text after a closing quote at the line end", "a,\"b\" c\n", {{"a", "b\" c"}}},
        {"a quoted field closing before the comma", "\"a\",\"\",b\n", {{"a", "", "b"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAllCSV(c.text), c.rows) << c.name;
}

// A text that ends inside a quoted field loses the row it was reading; the rows before it stay.
TEST(ByteReaderTest, ATextEndingInsideAQuotedFieldLosesItsLastRow) {
    // The row "a,1" is complete and comes out. The next call meets the open quote, runs out of
    // text and returns null, so "Last" is lost with its row and the loop ends.
    EXPECT_EQ(ReadAllCSV("a,1\nLast,\"open\nmore"), (Rows{{"a", "1"}}));
    EXPECT_EQ(ReadAllCSV("Only,\"x"), Rows{}) << "also when the field opens on the last line";
}

TEST_F(LocalizationTest, TheSelectedColumnAnswersAndMissingKeysAnswerThemselves) {
    // The key column is not counted as a language, so English is column 0 and Japanese column 1.
    // The row Short has one value and therefore nothing at column 1.
    ASSERT_TRUE(Localization::LoadCSV("KEY,English,Japanese\nHello,Hello,Konnichiwa\nShort,OnlyEnglish\n"));
    Localization::set_language("Japanese");
    EXPECT_EQ(Get("Hello"), "Konnichiwa");
    EXPECT_EQ(Get("KEY"), "Japanese") << "the header is the row KEY";
    EXPECT_EQ(Get("Missing"), "Missing");
    // There is no fallback to another language: the English text "OnlyEnglish" exists, yet the key
    // comes back. Exists still says yes, since it asks for the row and not for the column.
    EXPECT_EQ(Get("Short"), "Short") << "a row without the selected column answers its key";
    EXPECT_TRUE(Localization::Exists("Short"));
    EXPECT_FALSE(Localization::Exists("Missing"));
    Ref<Localization::Row> languages = Localization::knownLanguages();
    ASSERT_NE(languages, nullptr);
    ASSERT_EQ(languages->Length(), 2);
    EXPECT_EQ((*languages)[0].ToUTF8(), "English");
    EXPECT_EQ((*languages)[1].ToUTF8(), "Japanese");
    EXPECT_EQ(s_Prefs["Language"], "Japanese") << "the selection is stored";
    EXPECT_EQ(Localization::mLanguageIndex, 1);
}

TEST_F(LocalizationTest, TheMobileVariantIsAskedFirstUnlessItsRowIsShort) {
    // A lookup tries the key with " Mobile" appended before the key itself. At column 1 "Hello
    // Mobile" gives Yaa, which beats Konnichiwa, while "Short Mobile" ends at column 0 and is
    // passed over.
    ASSERT_TRUE(Localization::LoadCSV("KEY,English,Japanese\nHello,Hello,Konnichiwa\nHello Mobile,Hi,Yaa\n"
                                      "Only Mobile,o,O\nShort,OnlyEnglish\nShort Mobile,X\n"));
    Localization::set_language("Japanese");
    EXPECT_EQ(Get("Hello"), "Yaa");
    EXPECT_TRUE(Localization::Exists("Only")) << "the variant alone counts";
    EXPECT_EQ(Get("Short"), "Short") << "a short variant falls through to the plain key, which is short too";
}

TEST_F(LocalizationTest, ALanguageThatIsNoColumnSelectsNone) {
    ASSERT_TRUE(Localization::LoadCSV("KEY,English,Japanese\nHello,Hello,Konnichiwa\n"));
    // English is selected first so that there is a valid index and a stored preference to compare
    // with: French then sets the index to -1 but leaves "English" in the store.
    Localization::set_language("English");
    Localization::set_language("French");
    EXPECT_EQ(Localization::mLanguage.ToUTF8(), "French");
    EXPECT_EQ(Localization::mLanguageIndex, -1);
    EXPECT_EQ(Get("Hello"), "Hello");
    EXPECT_EQ(s_Prefs["Language"], "English") << "only a selected column is stored";
}

TEST_F(LocalizationTest, HeadersAreTakenAsTheKeyColumnAndNeedALanguage) {
    // A byte order mark before KEY, another name and an empty cell: whatever the first header cell
    // holds, the row is filed under "KEY", which is why Get("KEY") answers the language name each
    // time.
    for (const char* header : {"\xEF\xBB\xBFKEY", "Name", ""}) {
        Localization::Clear();
        ASSERT_TRUE(Localization::LoadCSV(std::string(header) + ",English\nA,a\n")) << header;
        Localization::set_language("English");
        EXPECT_EQ(Get("A"), "a") << header;
        EXPECT_EQ(Get("KEY"), "English") << header;
    }
    // A header with a key column alone names no language, and an empty text has no header at all;
    // both are refused. Nothing clears the table after the loop, so the one from its last pass is
    // still there to answer.
    EXPECT_FALSE(Localization::LoadCSV("KEY\nA,b\n"));
    EXPECT_FALSE(Localization::LoadCSV(""));
    EXPECT_EQ(Get("A"), "a") << "a refused table leaves the previous one";
}

TEST_F(LocalizationTest, ADuplicateKeyKeepsItsFirstRowAndLogsOneError) {
    // The capture starts before the load because the duplicate is reported while the table is
    // read, not at a lookup.
    LogCapture log;
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\nDup,first\nDup,second\n"));
    Localization::set_language("English");
    EXPECT_EQ(Get("Dup"), "first");
    EXPECT_TRUE(log.Contains("Unable to add 'Dup' to the Localization dictionary.\n")) << log.Text();
    size_t errors = 0;
    // Each comparison adds 0 or 1, so a second report of the same duplicate would bring the sum to
    // 2.
    for (const LogCapture::Entry& e : log.Entries())
        errors += e.text.find("Unable to add") != std::string::npos;
    EXPECT_EQ(errors, 1u);
}

// A label asks for its text on every refresh: the log names each missing key once, probes through Exists and empty
// keys name none, and a short row (the key answers) counts as missing.
TEST_F(LocalizationTest, AMissingKeyIsLoggedOncePerKey) {
    ASSERT_TRUE(Localization::LoadCSV("KEY,English,Japanese\nHello,Hello,Konnichiwa\nShort,OnlyEnglish\n"));
    Localization::set_language("Japanese");
    // Capturing starts after the load and the selection, so the entries come from the lookups
    // below.
    LogCapture log;
    // Three passes stand for three refreshes: the two missing keys are asked for six times and
    // must leave two entries, in the order in which they were first missed.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Get("Gone"), "Gone");
        EXPECT_EQ(Get("Short"), "Short");
        EXPECT_EQ(Get("Hello"), "Konnichiwa");
        EXPECT_EQ(Get(""), "");
        EXPECT_FALSE(Localization::Exists("Probe"));
    }
    std::vector<std::string> missing;
    // Compares the first line of an entry. Without a line feed find returns npos and substr then
    // takes the whole text.
    for (const LogCapture::Entry& e : log.Entries())
        if (e.text.find("missing text key") != std::string::npos)
            missing.push_back(e.text.substr(0, e.text.find('\n')));
    EXPECT_EQ(missing, (std::vector<std::string>{"missing text key: Gone", "missing text key: Short"})) << log.Text();
}

// The game's start-up: a small table, the language, then the full table, read through the column selected before.
TEST_F(LocalizationTest, ALaterTableKeepsTheSelectedColumn) {
    ASSERT_TRUE(Localization::LoadCSV("KEY,English,Japanese\nTitle,Title,Taitoru\n"));
    Localization::set_language("Japanese");
    // "Start" exists in this second table alone, so its Japanese text proves that the new rows are
    // read through the earlier selection without another set_language.
    ASSERT_TRUE(Localization::LoadCSV("KEY,English,Japanese\nTitle,Title,Taitoru\nStart,Start,Sutato\n"));
    EXPECT_EQ(Get("Start"), "Sutato");
    EXPECT_EQ(Localization::language().ToUTF8(), "Japanese");
}

// Loading a table keeps a selected column: the index chosen before reads it (a table with its columns in another
// order is read through the old index), with no new selection. A language set before any table had its column (the
// game's start-up order) is selected by the table that brings it.
TEST_F(LocalizationTest, LoadingATableKeepsTheSelectedColumnIndex) {
    ASSERT_TRUE(Localization::LoadCSV("KEY,English,Japanese\nTitle,Title,Taitoru\n"));
    Localization::set_language("Japanese");
    // Written behind the localization's back as a marker: any new save of the selection would
    // overwrite it.
    s_Prefs["Language"] = "Stored";
    // The columns are swapped, so the kept index 1, chosen as Japanese, now points at the English
    // text.
    ASSERT_TRUE(Localization::LoadCSV("KEY,Japanese,English\nStart,Sutato,Start\n"));
    EXPECT_EQ(Localization::mLanguageIndex, 1);
    EXPECT_EQ(Get("Start"), "Start") << "read through the index selected before";
    EXPECT_EQ(s_Prefs["Language"], "Stored") << "the preference is not written again";

    // French is no column yet, so the index drops to -1 while the name is remembered. The next
    // table has French at column 1, and loading it completes the selection and stores it.
    Localization::set_language("French");
    ASSERT_EQ(Localization::mLanguageIndex, -1);
    ASSERT_TRUE(Localization::LoadCSV("KEY,English,French\nStart,Start,Commencer\n"));
    EXPECT_EQ(Get("Start"), "Commencer");
    EXPECT_EQ(s_Prefs["Language"], "French");
}

TEST_F(LocalizationTest, ASingleLanguageTableAnswersUntilAColumnIsSelected) {
    // This table maps a key straight to one text, with no columns; the language name is given
    // beside it in Set.
    Ref<Localization::StringDictionary> table = MakeRef<Localization::StringDictionary>();
    table->set_Item("Hello", "Salut");
    Localization::Set("French", table);
    EXPECT_EQ(Get("Hello"), "Salut");
    EXPECT_EQ(s_Prefs["Language"], "French");
    ASSERT_EQ(Localization::knownLanguages()->Length(), 1);
    // The new table has no French column, so no column gets selected and the single-language text
    // goes on answering.
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\nHello,Hello\n"));
    EXPECT_EQ(Get("Hello"), "Salut") << "a loaded table alone selects nothing";
    Localization::set_language("English");
    EXPECT_EQ(Get("Hello"), "Hello");
    EXPECT_EQ(Localization::mOldDictionary->Count(), 0) << "selecting a column drops the single-language table";
}

TEST_F(LocalizationTest, TheStoredLanguageIsReadOnFirstUse) {
    // Planted after SetUp has cleared everything and before the first lookup, since the preference
    // is read at first use.
    s_Prefs["Language"] = "Japanese";
    // The rows go straight into the dictionary, so neither LoadCSV nor set_language can select a
    // language beforehand. Get has to read the preference itself, find Japanese at index 1 of the
    // KEY row and answer with the second text of "A".
    Localization::mDictionary->Add(
        "KEY", MakeRef<Localization::Row>(std::initializer_list<System::String>{"English", "Japanese"}));
    Localization::mDictionary->Add("A", MakeRef<Localization::Row>(std::initializer_list<System::String>{"a", "A-ja"}));
    EXPECT_EQ(Get("A"), "A-ja");
    EXPECT_EQ(Localization::language().ToUTF8(), "Japanese");
}
