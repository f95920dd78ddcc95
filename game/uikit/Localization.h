#pragma once

// The UI kit's localisation table: a comma-separated text whose header row is "KEY" and one column per language,
// then one row per key. LoadCSV replaces the whole table; the selected language picks the column Get answers
// from (the first language when the selected one is not in the table). A table that does not parse (no "KEY"
// header, no language) is refused and the previous one stays. Fields may be quoted ("a, b", "" for a quote).
// Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Localization {
public:
    // False (table unchanged) when the text is no table.
    static bool LoadCSV(const std::string& text);
    static const std::string& language() { return s_language; }
    static void set_language(const std::string& value) { s_language = value; }
    // The text of `key` in the selected language; the key itself when absent.
    static std::string Get(const std::string& key);
    static bool Exists(const std::string& key) { return s_table.contains(key); }
    static const std::vector<std::string>& knownLanguages() { return s_languages; }
    static void Clear();

private:
    static inline std::string s_language;
    static inline std::vector<std::string> s_languages;
    static inline std::map<std::string, std::vector<std::string>> s_table;
};
