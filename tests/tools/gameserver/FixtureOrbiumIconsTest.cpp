// The test game server's rows name an orbium's icon bundle beside its name: the icon must be the one of the
// orbium's colour (iOrbium0001 red, iOrbium0002 blue), or a person reads "Blue orbium" under a red stone.

#include "platform/ios/JsonValue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(TAVRO_SOURCE_DIR) / "content";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Key -> English text of the text table (the third column).
std::map<std::string, std::string> EnglishTexts() {
    std::map<std::string, std::string> texts;
    std::ifstream in(kContent / "text" / "Localization.csv", std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find(',');
        const size_t second = first == std::string::npos ? first : line.find(',', first + 1);
        if (second != std::string::npos)
            texts[line.substr(0, first)] = line.substr(second + 1);
    }
    return texts;
}

struct Row {
    std::string file, name, icon;
};

std::string NameOf(const ios::JsonValue& row) {
    for (const char* key : {"name", "item_name"})
        if (const ios::JsonValue* v = row.Find(key); v != nullptr) {
            if (v->type == ios::JsonValue::Type::kString)
                return v->string;
            if (v->type == ios::JsonValue::Type::kNumber)
                return std::to_string(static_cast<long long>(v->number));
        }
    return {};
}

// Every object naming an orbium icon under a key ending in "asset_bundle_name", also inside the JSON texts some
// rows carry (a mission's reward list).
void Collect(const ios::JsonValue& value, const std::string& file, std::vector<Row>& rows) {
    using Type = ios::JsonValue::Type;
    if (value.type == Type::kArray)
        for (const auto& v : value.array)
            Collect(v, file, rows);
    if (value.type == Type::kString && !value.string.empty() &&
        (value.string.front() == '{' || value.string.front() == '[')) {
        ios::JsonValue inner;
        std::string error;
        if (ios::ParseJson(value.string, inner, error))
            Collect(inner, file, rows);
    }
    if (value.type != Type::kObject)
        return;
    for (const auto& [key, v] : value.object) {
        const std::string suffix = "asset_bundle_name";
        if (v.type == Type::kString && v.string.rfind("iOrbium", 0) == 0 && key.size() >= suffix.size() &&
            key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
            rows.push_back({file, NameOf(value), v.string});
        Collect(v, file, rows);
    }
}

} // namespace

TEST(FixtureOrbiumIconsTest, EveryOrbiumRowShowsTheIconOfItsColour) {
    const std::map<std::string, std::string> colourIcons = {{"Red", "iOrbium0001"}, {"Blue", "iOrbium0002"}};
    const std::map<std::string, std::string> texts = EnglishTexts();
    ASSERT_FALSE(texts.empty());
    std::vector<Row> rows;
    for (const auto& entry : fs::directory_iterator(kContent / "fixtures")) {
        if (entry.path().extension() != ".json")
            continue;
        ios::JsonValue doc;
        std::string error;
        ASSERT_TRUE(ios::ParseJson(ReadText(entry.path()), doc, error)) << entry.path() << ": " << error;
        Collect(doc, entry.path().filename().string(), rows);
    }
    int checked = 0;
    for (const Row& row : rows) {
        const auto text = texts.find(row.name);
        if (text == texts.end())
            continue;
        for (const auto& [colour, icon] : colourIcons)
            if (text->second.rfind(colour + " ", 0) == 0) {
                ++checked;
                EXPECT_EQ(row.icon, icon) << row.file << ": \"" << text->second << "\" (" << row.name << ")";
            }
    }
    // The mission rewards and the event quotas name the blue orbium; a check that finds no row checks nothing.
    EXPECT_GT(checked, 0);
}
