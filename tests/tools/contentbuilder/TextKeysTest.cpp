#include "tools/contentbuilder/TextKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TempDirectory.h"
#include "tools/contentbuilder/ContentBuilder.h"

namespace fs = std::filesystem;

namespace text_keys_test {

const fs::path kSource = fs::path(TAVRO_SOURCE_DIR);

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

// A small content folder: a main and an early table, one level whose objects name keys, one data file of names.
void WriteKeyedContent(const fs::path& src, const std::string& mainTable, const std::string& rootComponents,
                       const std::string& items) {
    WriteText(src / "t" / "main.csv", mainTable);
    WriteText(src / "t" / "early.csv", "KEY,Japanese,English\nA_Ok,\xE3\x81\x82,a\nEarly_Only,\xE3\x81\x84,i\n");
    WriteText(src / "f" / "items.json", items);
    WriteText(src / "content.json", R"({"appVersion": 10700, "textKeys": {
        "tables": ["t/main.csv", "t/early.csv"],
        "fields": [{"class": "UILocalize", "field": "key"}],
        "labels": [{"class": "UILabel", "field": "mText", "localizedBy": "UILocalize"}],
        "screens": [{"prefix": "Prefabs/UI/Menu_", "suffixes": ["_Title", "_HelpMessage"]}],
        "files": [{"file": "f/items.json", "keys": ["[].name", "[].reward[].name"]}]},
      "player": {"scenes": ["Boot"], "resources": [{"path": "Prefabs/UI/Menu_Test", "prefab": {"name": "Menu_Test"}}],
                 "levels": {"Boot": [{"name": "Root", "components": [], "children": [
        {"name": "Title", "components": )" +
                                        rootComponents + R"(}]}]}}})");
}

} // namespace text_keys_test

using namespace text_keys_test;

TEST(TextKeysTest, KeysWithoutTheirRowsStopTheBuildNamingEachPlace) {
    TempDirectory folder;
    const fs::path src = fs::path(folder.Path()) / "src";
    WriteKeyedContent(src, "KEY,Japanese,English\nA_Ok,\xE3\x81\x82,a\nShort_Row,x\n",
                      R"([{"class": "UILabel", "fields": {"mText": "Raw_Key"}},
                          {"class": "UILocalize", "fields": {"key": "Not_There"}}])",
                      R"([{"name": 12003, "reward": [{"name": "A_Ok"}, {"name": "Not_There"}]},
                          {"name": null}, {"name": ""}, {"name": "A_Ok"}])");
    ContentBuildReport report;
    std::string error;
    EXPECT_FALSE(BuildContent(src.string(), (fs::path(folder.Path()) / "out").string(), report, error));
    EXPECT_FALSE(fs::exists(fs::path(folder.Path()) / "out" / "server" / "manifest.json")) << "nothing is written";
    for (const char* expected : {
             "the text key Not_There is in no row of t/main.csv; used by level Boot: Root/Title (UILocalize.key), "
             "f/items.json [0].reward[1].name",
             "the text key 12003 is in no row of t/main.csv; used by f/items.json [0].name",
             "t/main.csv: the row Short_Row has no English text",
             "t/early.csv: the row Early_Only is not in t/main.csv",
             "the text key Menu_Test_HelpMessage is in no row of t/main.csv; used by Prefabs/UI/Menu_Test (screen)",
         })
        EXPECT_NE(error.find(expected), std::string::npos) << expected << "\n" << error;
    EXPECT_EQ(error.find("A_Ok"), std::string::npos) << "keys with their rows are not named: " << error;
    EXPECT_EQ(error.find("Raw_Key"), std::string::npos) << "a label with a localize component is localized";

    // The same places with their rows; a label showing a key-shaped text without a localize component is named.
    WriteKeyedContent(src,
                      "KEY,Japanese,English\nA_Ok,\xE3\x81\x82,a\nShort_Row,x,y\nNot_There,n,n\n12003,k,k\n"
                      "Early_Only,e,e\nMenu_Test_Title,t,t\nMenu_Test_HelpMessage,h,h\n",
                      R"([{"class": "UILabel", "fields": {"mText": "Raw_Key"}}])", R"([{"name": 12003}])");
    std::vector<std::string> problems;
    ios::JsonValue desc;
    std::string why;
    ASSERT_TRUE(ios::ParseJson(ReadText(src / "content.json"), desc, why)) << why;
    ASSERT_TRUE(CheckTextKeys(src.string(), desc, problems, error)) << error;
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "level Boot: Root/Title (UILabel.mText): shows \"Raw_Key\" as it stands; give it a "
                            "UILocalize with that key or a text of its own"}));
    for (const char* text : {"Plain text", "Ticket", "x 4", "_Lead", "Trail_", "Two_Words"})
        EXPECT_EQ(LooksLikeTextKey(text), std::string(text) == "Two_Words") << text;
}

// What the boot and the title show before the text bundle arrives reads the early table only: a key of theirs the
// early table lacks stops the build, naming the key and the object that shows it, wherever the key is localized
// (a localize component's key, a label's own key-shaped text) and however deep the object sits in its prefab.
// A text holding a comma is quoted; unquoted, its row has more texts than the table has languages and is refused
// (the game would show the text cut at the comma).
TEST(TextKeysTest, ATextWithAnUnquotedCommaIsRefusedAndAQuotedOneKept) {
    TextTable table;
    std::string why;
    ASSERT_TRUE(ReadTextTable("KEY,Japanese,English\nA_One,\xE3\x81\x82,\"Wait, then ride\"\n", table, why)) << why;
    EXPECT_EQ(table.rows.at("A_One").back(), "Wait, then ride");
    EXPECT_FALSE(ReadTextTable("KEY,Japanese,English\nA_One,\xE3\x81\x82,Wait, then ride\n", table, why));
    EXPECT_NE(why.find("A_One has 3 texts for 2 languages"), std::string::npos) << why;
}

TEST(TextKeysTest, TheTitlesKeysMustBeInTheEarlyTable) {
    TempDirectory folder;
    const fs::path src = fs::path(folder.Path()) / "src";
    text_keys_test::WriteText(src / "t" / "main.csv",
                              "KEY,Japanese,English\nA_Ok,a,a\nTap_Start,t,t\nMenu_Word,m,m\nLater_Only,l,l\n");
    text_keys_test::WriteText(src / "t" / "early.csv", "KEY,Japanese,English\nA_Ok,a,a\n");
    auto write = [&](const std::string& shows) {
        text_keys_test::WriteText(src / "content.json", R"({"appVersion": 10700, "textKeys": {
            "tables": ["t/main.csv", "t/early.csv"],
            "fields": [{"class": "UILocalize", "field": "key"}],
            "labels": [{"class": "UILabel", "field": "mText", "localizedBy": "UILocalize"}],
            "early": {"table": "t/early.csv", "shows": )" + shows +
                                                            R"(}},
          "player": {"scenes": ["Title"],
            "resources": [{"path": "Prefabs/TitleBox", "prefab": {"name": "TitleBox", "components": [], "children": [
                            {"name": "Pane", "components": [], "children": [{"name": "Menu", "components": [
                              {"class": "UILabel", "fields": {"mText": "Menu_Word"}},
                              {"class": "UILocalize", "fields": {"key": "Menu_Word"}}]}]}]}},
                          {"path": "Prefabs/Later", "prefab": {"name": "Later", "components": [
                            {"class": "UILocalize", "fields": {"key": "Later_Only"}}]}}],
            "levels": {"Title": [{"name": "Root", "components": [], "children": [
              {"name": "Tap", "components": [{"class": "UILabel", "fields": {"mText": "Tap_Start"}},
                                             {"class": "UILocalize", "fields": {"key": "A_Ok"}}]}]}]}}})");
    };
    write(R"(["level Title", "Prefabs/TitleBox"])");
    ContentBuildReport report;
    std::string error;
    EXPECT_FALSE(BuildContent(src.string(), (fs::path(folder.Path()) / "out").string(), report, error));
    EXPECT_FALSE(fs::exists(fs::path(folder.Path()) / "out" / "server" / "manifest.json")) << "nothing is written";
    for (const char* expected : {
             "the text key Tap_Start is shown by level Title: Root/Tap before the text bundle arrives, and is in no "
             "row of t/early.csv",
             "the text key Menu_Word is shown by Prefabs/TitleBox: TitleBox/Pane/Menu before the text bundle "
             "arrives, and is in no row of t/early.csv",
         })
        EXPECT_NE(error.find(expected), std::string::npos) << expected << "\n" << error;
    EXPECT_EQ(error.find("Later_Only"), std::string::npos) << "a prefab shown later may use the main table: " << error;
    EXPECT_EQ(error.find("Menu_Word is shown by Prefabs/TitleBox: TitleBox/Pane/Menu before",
                         error.find("Menu_Word is shown") + 1),
              std::string::npos)
        << "one line per key and object: " << error;

    // A declaration naming what the content does not have checks nothing, so it is a problem of its own; a
    // declaration without its table is malformed.
    write(R"(["level Title", "Prefabs/TitleBx"])");
    ios::JsonValue desc;
    std::string why;
    std::vector<std::string> problems;
    ASSERT_TRUE(ios::ParseJson(text_keys_test::ReadText(src / "content.json"), desc, why)) << why;
    ASSERT_TRUE(CheckTextKeys(src.string(), desc, problems, error)) << error;
    EXPECT_NE(text_keys_test::Joined(problems).find(
                  "textKeys.early.shows: Prefabs/TitleBx is no asset or level of the content"),
              std::string::npos)
        << text_keys_test::Joined(problems);
    text_keys_test::WriteText(src / "content.json",
                              R"({"appVersion": 10700, "textKeys": {"tables": ["t/main.csv", "t/early.csv"],
        "early": {"table": "t/main.csv", "shows": []}}})");
    ASSERT_TRUE(ios::ParseJson(text_keys_test::ReadText(src / "content.json"), desc, why)) << why;
    EXPECT_FALSE(CheckTextKeys(src.string(), desc, problems, error));
    EXPECT_NE(error.find("textKeys.early names its \"table\""), std::string::npos) << error;
}

// The title's own dialogs (the exit question, its error boxes) are opened by code, so no object names their keys:
// the declaration lists them, and each must be in the early table and in the main one.
TEST(TextKeysTest, TheEarlyKeysOfTheTitlesCodeMustBeInBothTables) {
    TempDirectory folder;
    const fs::path src = fs::path(folder.Path()) / "src";
    text_keys_test::WriteText(src / "t" / "main.csv", "KEY,Japanese,English\nA_Ok,a,a\nQuit_Caption,q,q\n");
    text_keys_test::WriteText(src / "t" / "early.csv", "KEY,Japanese,English\nA_Ok,a,a\n");
    const auto check = [&](const std::string& keys, std::vector<std::string>& problems, std::string& error) {
        text_keys_test::WriteText(src / "content.json", R"({"appVersion": 10700, "textKeys": {
            "tables": ["t/main.csv", "t/early.csv"],
            "early": {"table": "t/early.csv", "shows": [], "keys": )" + keys + R"(}}})");
        ios::JsonValue desc;
        std::string why;
        problems.clear();
        EXPECT_TRUE(ios::ParseJson(text_keys_test::ReadText(src / "content.json"), desc, why)) << why;
        return CheckTextKeys(src.string(), desc, problems, error);
    };
    std::vector<std::string> problems;
    std::string error;
    ASSERT_TRUE(check(R"(["A_Ok", "Quit_Caption", "Gone_Key"])", problems, error)) << error;
    const std::string joined = text_keys_test::Joined(problems);
    EXPECT_NE(joined.find("the text key Quit_Caption is shown by the boot's or the title's code (textKeys.early.keys) "
                          "before the text bundle arrives, and is in no row of t/early.csv"),
              std::string::npos)
        << joined;
    EXPECT_NE(joined.find("the text key Gone_Key is in no row of t/main.csv"), std::string::npos) << joined;
    EXPECT_EQ(joined.find("A_Ok"), std::string::npos) << joined;
    EXPECT_FALSE(check(R"(["not a key"])", problems, error));
    EXPECT_NE(error.find("textKeys.early.keys lists text keys"), std::string::npos) << error;
}

// The world's list is the title's code: every key its code names (and the message box's default buttons) is listed,
// so a dialog added to the title cannot show its key raw while the asset server is out of reach.
TEST(TextKeysTest, TheWorldsEarlyKeysCoverTheTitlesDialogs) {
    ios::JsonValue desc;
    std::string why;
    ASSERT_TRUE(ios::ParseJson(text_keys_test::ReadText(text_keys_test::kSource / "content" / "content.json"), desc,
                               why))
        << why;
    std::set<std::string> listed;
    const ios::JsonValue* early = desc.Find("textKeys") ? desc.Find("textKeys")->Find("early") : nullptr;
    ASSERT_NE(early, nullptr);
    if (const ios::JsonValue* keys = early->Find("keys"))
        for (const ios::JsonValue& k : keys->array)
            listed.insert(k.string);
    const std::regex literal("u\"([A-Za-z0-9]+_[A-Za-z0-9_]*)\"");
    for (const char* file : {"game/screens/UI_Title.cpp", "game/menu/widgets/MessageBox.h"}) {
        const std::string text = text_keys_test::ReadText(text_keys_test::kSource / file);
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            EXPECT_TRUE(listed.count((*it)[1].str()) != 0)
                << (*it)[1].str() << " (" << file << ") is not in textKeys.early.keys";
    }
    for (const char* key : {"Caption_Exit_Confirmation", "Message_Exit_Confirmation", "Confirm_Exit_Confirmation_Yes"})
        EXPECT_TRUE(listed.count(key) != 0) << key;
}

// The game's content, its server's fixtures and its code ask for keys; each has its row in every language.
TEST(TextKeysTest, TheWorldsContentBuildsWithEveryKeyInItsTable) {
    ios::JsonValue desc;
    std::string why, error;
    ASSERT_TRUE(ios::ParseJson(ReadText(kSource / "content" / "content.json"), desc, why)) << why;
    ASSERT_TRUE(MergeContentParts((kSource / "content").string(), desc, error)) << error;
    std::vector<std::string> problems;
    ASSERT_TRUE(CheckTextKeys((kSource / "content").string(), desc, problems, error)) << error;
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

namespace text_keys_test {

// Functions of the game that take a text key and look it up, or pass it to a box or label that does, with the
// sources they are called in (a folder or a file). A literal argument of theirs that is shaped like a key is a key
// the table must hold.
const std::pair<const char*, const char*> kKeyTakers[] = {
    {"game/", "Localization::Get"},
    {"game/", "Localization::Localize"},
    {"game/", "Localization::Exists"},
    {"game/chase/hud/", "L"},
    {"game/chase/hud/cPausePanels.cpp", "PauseText"},
    {"game/gui3d/result/", "L"},
    {"game/screens/mission/", "L"},
    {"game/chase/hud/mbSupportView.cpp", "Caption"},
    {"game/duel/", "ViewText"},
    {"game/duel/", "replaceButtonText"},
    {"game/duel/cDuelPhases.cpp", "MakeCaption"},
    {"game/boss/", "CreateCaption"},
    {"game/roulette/cResultRouletteChargeWindows.cpp", "Text"},
    {"game/roulette/RouletteListeners.cpp", "LocalText"},
    {"game/screens/UI_Roulette.cpp", "Text"},
    {"game/roulette/", "WindowText"},
    {"game/roulette/", "BonusText"},
    {"game/roulette/", "createChargeWindow"},
    {"game/roulette/", "createChargeButton"},
    {"game/roulette/", "answerChargeWindow"},
    {"game/roulette/", "createResultBoard"},
    {"game/menu/popups/CampaignLoginBonus.cpp", "Localized"},
    {"game/menu/framework/CommonErrorHelper.cpp", "showError"},
};

// Literals of these families are text keys wherever they appear (tables of keys, keys kept for later).
const std::regex
    kKeyFamily("(Label|Message|Error|Result|Text|TextPause|TextContinue|TextCommon|TextRaid|Caption|"
               "TutorialMessage|UI_EnemyInfoItem)_[A-Za-z0-9_]*[A-Za-z0-9]|Menu_[A-Za-z0-9_]*_(Title|HelpMessage)");

// Literals of a key family that name something else: objects found by name.
const std::set<std::string> kNotKeys = {"Label_Caption", "Label_Caution", "Label_Cross",
                                        "Label_Large",   "Label_Small",   "Label_AdditionScore"};

struct Use {
    std::string file;
    int line;
};

int LineOf(const std::string& text, size_t offset) {
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
}

// The text between the parenthesis at `open` and its partner (string literals skipped).
std::string Arguments(const std::string& text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                i += text[i] == '\\';
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return text.substr(open + 1, i - open - 1);
        }
    }
    return std::string();
}

// Calls `take(word, offset)` for each string literal that is one word of letters, digits and underscores
// ("Label_Ok"), left to right as a search for "[A-Za-z0-9_]+" (quotes included) finds them, at the offset of its
// opening quote. A plain scan: std::regex over every game source took seconds in this unoptimised program.
template <class Take> void ForEachWordLiteral(const std::string& text, Take&& take) {
    auto word = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    };
    size_t at = text.find('"');
    while (at != std::string::npos) {
        size_t end = at + 1;
        while (end < text.size() && word(text[end]))
            ++end;
        if (end > at + 1 && end < text.size() && text[end] == '"') {
            take(text.substr(at + 1, end - at - 1), at);
            at = text.find('"', end + 1);
        } else {
            at = text.find('"', at + 1);
        }
    }
}

} // namespace text_keys_test

using namespace text_keys_test;

// The literal keys of the game's sources: every key-shaped literal passed to a lookup or a key-taking helper, and
// every literal of a key family anywhere, against the table the game reads.
TEST(TextKeysTest, TheGamesLiteralKeysHaveTheirRows) {
    TextTable table;
    std::string why;
    ASSERT_TRUE(ReadTextTable(ReadText(kSource / "content" / "text" / "Localization.csv"), table, why)) << why;
    std::map<std::string, std::vector<Use>> missing;
    std::set<std::string> takersSeen;
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "game")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        ++files;
        const std::string text = ReadText(entry.path());
        const std::string file = fs::relative(entry.path(), kSource).string();
        auto note = [&](const std::string& key, size_t offset) {
            if (table.rows.count(key) == 0 && kNotKeys.count(key) == 0)
                missing[key].push_back({file, LineOf(text, offset)});
        };
        ForEachWordLiteral(text, [&](const std::string& key, size_t offset) {
            if (std::regex_match(key, kKeyFamily))
                note(key, offset);
        });
        for (const auto& [scope, taker] : kKeyTakers) {
            if (file.rfind(scope, 0) != 0)
                continue;
            const std::string name = taker;
            for (size_t at = text.find(name + "("); at != std::string::npos; at = text.find(name + "(", at + 1)) {
                const char before = at > 0 ? text[at - 1] : ' ';
                // A whole name: not the tail of a longer one, not a declaration's parameter list.
                if (std::isalnum(static_cast<unsigned char>(before)) || before == '_' ||
                    (name.find("::") == std::string::npos && before == ':'))
                    continue;
                takersSeen.insert(std::string(scope) + name);
                const std::string args = Arguments(text, at + name.size());
                ForEachWordLiteral(args, [&](const std::string& key, size_t) {
                    if (LooksLikeTextKey(key))
                        note(key, at);
                });
            }
        }
    }
    ASSERT_GT(files, 100u) << "the game's sources are found";
    for (const auto& [scope, taker] : kKeyTakers)
        EXPECT_TRUE(takersSeen.count(std::string(scope) + taker))
            << taker << " is called nowhere in " << scope << " now: take it off the list";
    std::string report;
    for (const auto& [key, uses] : missing) {
        report += key + ":";
        for (const Use& u : uses)
            report += " " + u.file + ":" + std::to_string(u.line);
        report += "\n";
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " keys without rows in content/text/Localization.csv:\n"
                                 << report;
}
