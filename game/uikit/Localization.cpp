#include "game/uikit/Localization.h"

namespace {
// Splits one line into fields: commas separate, double quotes enclose (a doubled quote is one quote).
std::vector<std::string> SplitCsvLine(const std::string& text, size_t& pos) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (quoted) {
            if (c == '"') {
                if (pos + 1 < text.size() && text[pos + 1] == '"') {
                    field += '"';
                    ++pos;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(std::move(field));
            field.clear();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
                ++pos;
            ++pos;
            break;
        } else {
            field += c;
        }
    }
    fields.push_back(std::move(field));
    return fields;
}
} // namespace

bool Localization::LoadCSV(const std::string& text) {
    size_t pos = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    std::vector<std::string> header = SplitCsvLine(text, pos);
    if (header.size() < 2 || header[0] != "KEY")
        return false;
    std::vector<std::string> languages(header.begin() + 1, header.end());
    std::map<std::string, std::vector<std::string>> table;
    while (pos < text.size()) {
        std::vector<std::string> row = SplitCsvLine(text, pos);
        if (row.empty() || row[0].empty())
            continue;
        std::string key = row[0];
        row.erase(row.begin());
        row.resize(languages.size());
        table[std::move(key)] = std::move(row);
    }
    // A table without rows would blank every text: the table in place stays.
    if (table.empty())
        return false;
    s_languages = std::move(languages);
    s_table = std::move(table);
    return true;
}

std::string Localization::Get(const std::string& key) {
    auto it = s_table.find(key);
    if (it == s_table.end() || s_languages.empty())
        return key;
    size_t column = 0;
    for (size_t i = 0; i < s_languages.size(); ++i)
        if (s_languages[i] == s_language)
            column = i;
    return it->second[column];
}

void Localization::Clear() {
    s_languages.clear();
    s_table.clear();
}
