#pragma once

// The text keys of the content: every key a described component or a listed data file names must have its row in
// the game's text table, with a text for each language the table carries. content.json says where keys are:
//
//   "textKeys": {
//     "tables": ["text/Localization.csv", "text/EarlyLocalization.csv"],
//     "fields": [{"class": "UILocalize", "field": "key"}],
//     "labels": [{"class": "UILabel", "field": "mText", "localizedBy": "UILocalize"}],
//     "screens": [{"prefix": "Prefabs/UI/Menu_", "suffixes": ["_Title", "_HelpMessage"]}],
//     "files": [{"file": "fixtures/items.json", "keys": ["[].name"]}],
//     "early": {"table": "text/EarlyLocalization.csv", "shows": ["level QRT_Title", "Prefabs/UI/UI_MessageBox"],
//               "keys": ["Caption_Exit_Confirmation"]}
//   }
//
// The first table is the one the game reads its texts from once its bundles are in; every later table (the early
// start-up table) holds only keys of the first, since loading the first replaces it. "fields" name component
// fields whose value is a key; "labels" name text fields that a key-shaped value (letters, digits and underscores
// with at least one underscore) would show raw unless the named localize component sits on the same object;
// "screens" name keys after the screens themselves: an asset whose path starts with the prefix (a menu screen's
// prefab) asks for its name (the path's last part) + each suffix, as the menus' header does.
// "files" name JSON files under content/ and the places of their keys: members separated by ".", "[]" after a
// member (or alone, for the top) for each element of an array, "*" for every member of an object; a number stands
// for its digits, null and "" for no text.
// "early" names the early table and the prefabs (asset paths) and levels ("level X") the boot and the title show
// before the main table arrives: every key their objects show (a "fields" key, or a "labels" text shaped like a
// key) must be in the early table, or the player draws it raw while the asset server is out of reach. Its "keys"
// list the keys the boot's and the title's code shows in dialogs of its own (no object names them): each must be in
// the early table and in the first.

#include "platform/ios/JsonValue.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct TextTable {
    std::vector<std::string> languages;                   // the header's fields after the key column
    std::map<std::string, std::vector<std::string>> rows; // key -> one text per language (may be short)
    std::vector<std::string> order;                       // keys in file order
};

// Reads a table with the game's own CSV reader; false with the reason when the header has no language.
bool ReadTextTable(std::string_view csv, TextTable& table, std::string& why);

struct TextKeyUse {
    std::string key;
    std::string where;
};

// The problems of the content's text keys, one line each: keys no table row holds (with each place that names
// them), rows lacking a language's text, early-table keys missing from the main table, labels showing keys raw.
// Empty when all is well. `error` is set (and the result false) when the declaration itself is malformed or a
// named file cannot be read.
bool CheckTextKeys(const std::string& sourceFolder, const ios::JsonValue& desc, std::vector<std::string>& problems,
                   std::string& error);

// The keys the places `spec` names in `doc` (see above), each with `where` + the element's place.
void CollectFileKeys(const ios::JsonValue& doc, const std::string& spec, const std::string& where,
                     std::vector<TextKeyUse>& out);

// Whether a text looks like a key: letters, digits and underscores, with at least one underscore.
bool LooksLikeTextKey(std::string_view text);
