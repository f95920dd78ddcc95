/*
 * Checks that the text keys named by the content description have rows in the game's text tables.
 * CheckTextKeys reads the tables first, then the rules of the "textKeys" block, and only then
 * walks the rest of the description with DescribedWalk and the listed JSON files with Collect.
 * Both gather TextKeyUse entries, a key with the place that names it, and the gathered uses are
 * compared with the tables at the end. A malformed declaration or unreadable file stops the run
 * through `error`; a content mistake becomes a line in `problems` and the run goes on.
 */
#include "tools/contentbuilder/TextKeys.h"

#include "game/uikit/ByteReader.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;
using ios::JsonValue;

namespace {

// Reads the whole file in binary mode, so line endings reach the parsers unchanged. False means
// the file could not be opened; an empty file gives true and an empty text.
bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Null covers three cases alike: `v` is no object, the member is absent, or it has another type.
// Callers that must tell a wrong type from an absent member call Find themselves.
const JsonValue* MemberOf(const JsonValue& v, const char* key, JsonValue::Type type) {
    const JsonValue* m = v.type == JsonValue::Type::kObject ? v.Find(key) : nullptr;
    return m != nullptr && m->type == type ? m : nullptr;
}

std::string StringOf(const JsonValue& v, const char* key) {
    const JsonValue* m = MemberOf(v, key, JsonValue::Type::kString);
    return m != nullptr ? m->string : std::string();
}

// A key as the game reads it from a value: a string as it is, a whole number as its digits.
bool KeyOfValue(const JsonValue& v, std::string& key) {
    if (v.type == JsonValue::Type::kString) {
        key = v.string;
        return !key.empty();
    }
    // The floor test refuses fractions and NaN, and the bound refuses infinity and keeps the cast
    // to long long in range: 12.0 becomes "12", 12.5 is no key. Below 1e15 a double holds whole
    // numbers exactly, so no digit is lost.
    if (v.type == JsonValue::Type::kNumber && std::floor(v.number) == v.number && std::fabs(v.number) < 1e15) {
        char text[32];
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v.number));
        key = text;
        return true;
    }
    return false;
}

// Turns a place into the steps Collect follows: "items[].name" gives "items", "[]", "name". A lone
// "[]" fails the size test and goes in whole, so "[].name" gives "[]", "name". Empty parts between
// dots are dropped, and an empty spec gives no steps, which makes Collect take the document itself
// as the key.
std::vector<std::string> SplitSpec(const std::string& spec) {
    std::vector<std::string> steps;
    size_t start = 0;
    while (start <= spec.size()) {
        size_t dot = spec.find('.', start);
        std::string step = spec.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // "name[]" is the member, then each of its elements.
        if (step.size() > 2 && step.compare(step.size() - 2, 2, "[]") == 0) {
            steps.push_back(step.substr(0, step.size() - 2));
            steps.emplace_back("[]");
        } else if (!step.empty()) {
            steps.push_back(step);
        }
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return steps;
}

// Follows steps[i] onwards from `v`, one recursion level per step, and appends a use where the
// steps run out on a usable key. `where` grows along the way: "fixtures/items.json " with the
// steps "[]", "name" ends as "fixtures/items.json [0].name". A value of the wrong shape for its
// step ends that branch silently, without an error.
void Collect(const JsonValue& v, const std::vector<std::string>& steps, size_t i, const std::string& where,
             std::vector<TextKeyUse>& out) {
    if (i == steps.size()) {
        std::string key;
        if (KeyOfValue(v, key))
            out.push_back({key, where});
        return;
    }
    const std::string& step = steps[i];
    if (step == "[]") {
        if (v.type == JsonValue::Type::kArray)
            for (size_t n = 0; n < v.array.size(); ++n)
                Collect(v.array[n], steps, i + 1, where + "[" + std::to_string(n) + "]", out);
        return;
    }
    if (v.type != JsonValue::Type::kObject)
        return;
    if (step == "*") {
        for (const auto& [name, member] : v.object)
            Collect(member, steps, i + 1, where + "." + name, out);
        return;
    }
    // A missing member adds nothing, so entries of a list may leave out an optional key.
    if (const JsonValue* m = v.Find(step))
        Collect(*m, steps, i + 1, where + "." + step, out);
}

// One entry of "fields" or "labels": both lists share this shape and the reader below.
struct FieldRule {
    std::string className;
    std::string field;
    std::string localizedBy; // labels only
};

// Appends the entries of one rule list. An absent list is no error and leaves `rules` empty.
// `decl` must already be known to be an object, which CheckTextKeys makes sure of before calling.
bool ReadRules(const JsonValue& decl, const char* member, bool labels, std::vector<FieldRule>& rules,
               std::string& error) {
    const JsonValue* list = decl.Find(member);
    if (list == nullptr)
        return true;
    if (list->type != JsonValue::Type::kArray) {
        error = std::string("textKeys.") + member + " is a list";
        return false;
    }
    for (const JsonValue& r : list->array) {
        FieldRule rule{StringOf(r, "class"), StringOf(r, "field"), StringOf(r, "localizedBy")};
        // StringOf gives "" for an entry that is no object and for a member that is no string, so
        // this one test refuses those as well as missing names.
        if (rule.className.empty() || rule.field.empty() || (labels && rule.localizedBy.empty())) {
            error = std::string("textKeys.") + member + ": each entry names \"class\" and \"field\"" +
                    (labels ? " and \"localizedBy\"" : "");
            return false;
        }
        rules.push_back(std::move(rule));
    }
    return true;
}

// The class a component entry names ("Name" or {"class": "Name", ...}).
std::string ComponentClass(const JsonValue& c) {
    return c.type == JsonValue::Type::kString ? c.string : StringOf(c, "class");
}

// Keys named by an asset's path: a screen whose prefab path starts with `prefix` has its keys named after the
// path's last part (the screen's name) + each suffix.
struct ScreenRule {
    std::string prefix;
    std::vector<std::string> suffixes;
};

bool ReadScreenRules(const JsonValue& decl, std::vector<ScreenRule>& rules, std::string& error) {
    const JsonValue* list = decl.Find("screens");
    if (list == nullptr)
        return true;
    // A value that is no list is replaced by an empty one here, so the loop does nothing and the
    // type test after it reports the error.
    for (const JsonValue& r : list->type == JsonValue::Type::kArray ? list->array : std::vector<JsonValue>{}) {
        ScreenRule rule{StringOf(r, "prefix"), {}};
        if (const JsonValue* suffixes = MemberOf(r, "suffixes", JsonValue::Type::kArray))
            for (const JsonValue& x : suffixes->array)
                if (x.type == JsonValue::Type::kString)
                    rule.suffixes.push_back(x.string);
        // Suffixes that are not strings were skipped above, so a list holding nothing else counts
        // as empty and is refused here.
        if (rule.prefix.empty() || rule.suffixes.empty()) {
            error = "textKeys.screens: each entry names a path \"prefix\" and its key \"suffixes\"";
            return false;
        }
        rules.push_back(std::move(rule));
    }
    if (list->type != JsonValue::Type::kArray) {
        error = "textKeys.screens is a list";
        return false;
    }
    return true;
}

// Walks the description recursively: Any finds the game objects and the assets, Object reads the
// components, and Owned marks which asset or level is being walked. The results go into the
// caller's containers, held by reference, so those must outlive the walk and `earlyShows` must be
// filled before it starts.
struct DescribedWalk {
    const std::vector<FieldRule>& fields;
    const std::vector<FieldRule>& labels;
    const std::vector<ScreenRule>& screens;
    std::vector<TextKeyUse>& uses;
    std::vector<std::string>& rawLabels;
    // The prefabs and levels shown before the text bundle arrives ("early.shows"), those of them met, and the keys
    // their objects show.
    const std::set<std::string>& earlyShows;
    std::set<std::string>& earlyMet;
    std::vector<TextKeyUse>& earlyUses;
    // True while the walk is inside one of the early shows; Object reads it to decide whether a
    // key also goes into `earlyUses`.
    bool early = false;

    // Walks `v` as part of `owner` (an asset path or "level X"), early when the owner is one of the early shows.
    void Owned(const JsonValue& v, const std::string& owner, const std::string& where) {
        // The old value is put back rather than false, so an asset nested in an early one stays
        // early, and its end does not switch the flag off for the rest of the outer asset.
        const bool was = early;
        if (earlyShows.count(owner) != 0) {
            early = true;
            earlyMet.insert(owner);
        }
        Any(v, where);
        early = was;
    }

    // Applies the field and label rules to one game object, then to its children, extending
    // `where` into a path such as "level X: Root/Panel/Title". "behaviours" is read only when
    // there is no "components" list.
    void Object(const JsonValue& go, const std::string& where) {
        const JsonValue* components = MemberOf(go, "components", JsonValue::Type::kArray);
        if (components == nullptr)
            components = MemberOf(go, "behaviours", JsonValue::Type::kArray);
        if (components != nullptr) {
            // The classes are gathered before any rule is applied, because the localize component
            // may stand after the label in the list.
            std::set<std::string> classes;
            for (const JsonValue& c : components->array)
                classes.insert(ComponentClass(c));
            for (const JsonValue& c : components->array) {
                const std::string klass = ComponentClass(c);
                const JsonValue* values = MemberOf(c, "fields", JsonValue::Type::kObject);
                if (values == nullptr)
                    continue;
                for (const FieldRule& rule : fields) {
                    std::string key;
                    if (rule.className == klass)
                        if (const JsonValue* v = values->Find(rule.field); v != nullptr && KeyOfValue(*v, key)) {
                            uses.push_back({key, where + " (" + klass + "." + rule.field + ")"});
                            if (early)
                                earlyUses.push_back({key, where});
                        }
                }
                for (const FieldRule& rule : labels) {
                    const JsonValue* v = rule.className == klass ? values->Find(rule.field) : nullptr;
                    // Before its localize component runs (or without one) a label shows its own text.
                    if (early && v != nullptr && v->type == JsonValue::Type::kString && LooksLikeTextKey(v->string))
                        earlyUses.push_back({v->string, where});
                    // Reported only if the class named by `localizedBy` is absent from this same
                    // object; one on a parent or child does not count. Ordinary text such as "OK"
                    // has no underscore and passes.
                    if (v != nullptr && v->type == JsonValue::Type::kString && LooksLikeTextKey(v->string) &&
                        classes.count(rule.localizedBy) == 0)
                        rawLabels.push_back(where + " (" + klass + "." + rule.field + "): shows \"" + v->string +
                                            "\" as it stands; give it a " + rule.localizedBy +
                                            " with that key or a text of its own");
                }
            }
        }
        if (const JsonValue* children = MemberOf(go, "children", JsonValue::Type::kArray))
            for (const JsonValue& child : children->array)
                Object(child, where + "/" + StringOf(child, "name"));
    }

    // Any value of the description: an entry with a "path" names its asset, an object with components or children
    // is a game object.
    void Any(const JsonValue& v, const std::string& where) {
        if (v.type == JsonValue::Type::kArray) {
            for (const JsonValue& e : v.array)
                Any(e, where);
            return;
        }
        if (v.type != JsonValue::Type::kObject)
            return;
        // A list named "children" is not enough by itself, since plain data may have one too;
        // without components the entry also needs a name to count as a game object. From here
        // Object takes over the whole subtree.
        if (MemberOf(v, "components", JsonValue::Type::kArray) != nullptr ||
            MemberOf(v, "behaviours", JsonValue::Type::kArray) != nullptr ||
            (MemberOf(v, "children", JsonValue::Type::kArray) != nullptr && !StringOf(v, "name").empty())) {
            Object(v, where + ": " + StringOf(v, "name"));
            return;
        }
        const std::string path = StringOf(v, "path");
        const std::string scene = StringOf(v, "scene");
        // With the prefix "Prefabs/UI/Menu_" and the suffix "_Title", the path
        // "Prefabs/UI/Menu_Shop" asks for "Menu_Shop_Title". A path equal to the prefix does not
        // match. For a path without a slash, rfind gives npos, and npos + 1 wraps to 0, so the
        // whole path is the name.
        for (const ScreenRule& rule : screens)
            if (path.size() > rule.prefix.size() && path.compare(0, rule.prefix.size(), rule.prefix) == 0)
                for (const std::string& suffix : rule.suffixes)
                    uses.push_back({path.substr(path.rfind('/') + 1) + suffix, path + " (screen)"});
        // The place named in messages: the asset's path first, then the scene, else the place
        // inherited from the enclosing value.
        const std::string here = !path.empty() ? path : !scene.empty() ? "scene " + scene : where;
        for (const auto& [name, member] : v.object) {
            // The player's levels are named by their members.
            if (name == "levels" && member.type == JsonValue::Type::kObject) {
                for (const auto& [level, roots] : member.object)
                    Owned(roots, "level " + level, "level " + level);
                continue;
            }
            // Each member of an entry with a path is walked as part of that asset. The "path"
            // string itself is among them, so an asset is marked as met even when it holds no
            // objects.
            if (!path.empty())
                Owned(member, path, here);
            else
                Any(member, here);
        }
    }
};

} // namespace

// Only ASCII letters and digits count, so a space, punctuation or any byte of a non-ASCII
// character makes the text ordinary wording.
bool LooksLikeTextKey(std::string_view text) {
    bool underscore = false;
    for (char c : text) {
        const bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!word)
            return false;
        underscore = underscore || c == '_';
    }
    // "Menu_Title" passes; "Title", "_Title" and "Title_" do not. For an empty text `underscore`
    // is still false, so front() and back() are not reached.
    return underscore && !text.empty() && text.front() != '_' && text.back() != '_';
}

// Fills `table` from the header and the rows after it. A header without a language leaves `table`
// as it was, while a bad row leaves it partly filled, so its content counts only when the result
// is true.
bool ReadTextTable(std::string_view csv, TextTable& table, std::string& why) {
    ByteReader reader(MakeRef<ByteReader::Bytes>(csv.begin(), csv.end()));
    BetterList<System::String>* header = reader.ReadCSV();
    if (header == nullptr || header->size < 2) {
        why = "the header names no language";
        return false;
    }
    table = TextTable();
    for (int32_t i = 1; i < header->size; ++i)
        table.languages.push_back((*header)[i].ToUTF8());
    // Rows of fewer than two fields, such as blank lines, are skipped. A row with too few texts is
    // kept short, and CheckTextKeys reports the languages it lacks.
    while (BetterList<System::String>* row = reader.ReadCSV()) {
        if (row->size < 2)
            continue;
        const std::string key = (*row)[0].ToUTF8();
        // More texts than languages: a text holding a comma was not written in double quotes, so the game would
        // show it cut at the comma (and the rest as another language's text).
        // (The reader hands every row in one list, so the header's count is the languages kept above.)
        if (size_t(row->size - 1) > table.languages.size()) {
            why = "the row " + key + " has " + std::to_string(row->size - 1) + " texts for " +
                  std::to_string(table.languages.size()) + " languages: write a text holding a comma in double quotes";
            return false;
        }
        std::vector<std::string> texts;
        for (int32_t i = 1; i < row->size; ++i)
            texts.push_back((*row)[i].ToUTF8());
        // The first row of a repeated key wins. `order` grows only when the key is new, so it
        // names each key of `rows` exactly once.
        if (table.rows.emplace(key, std::move(texts)).second)
            table.order.push_back(key);
    }
    return true;
}

// The document's top is where the steps start, and `where` is put before each place as it stands,
// so the caller supplies any separator.
void CollectFileKeys(const JsonValue& doc, const std::string& spec, const std::string& where,
                     std::vector<TextKeyUse>& out) {
    Collect(doc, SplitSpec(spec), 0, where, out);
}

// True means the check ran to its end, not that the content is in order: the caller must look at
// `problems` too. With no "textKeys" member there is nothing to check. When the result is false,
// `problems` may already hold lines from the tables.
bool CheckTextKeys(const std::string& sourceFolder, const JsonValue& desc, std::vector<std::string>& problems,
                   std::string& error) {
    const JsonValue* decl = desc.Find("textKeys");
    if (decl == nullptr)
        return true;
    const JsonValue* tables = MemberOf(*decl, "tables", JsonValue::Type::kArray);
    if (decl->type != JsonValue::Type::kObject || tables == nullptr || tables->array.empty()) {
        error = "textKeys: \"tables\" lists the text tables, the game's main table first";
        return false;
    }
    const fs::path source(sourceFolder);
    std::vector<std::pair<std::string, TextTable>> read;
    for (const JsonValue& t : tables->array) {
        std::string text, why;
        // A name with ".." anywhere in it is refused, even inside a longer name such as
        // "a..b.csv".
        if (t.type != JsonValue::Type::kString || t.string.empty() || t.string.find("..") != std::string::npos ||
            !ReadFile(source / t.string, text)) {
            error = "textKeys: cannot read the table " + (t.type == JsonValue::Type::kString ? t.string : "?");
            return false;
        }
        read.emplace_back(t.string, TextTable());
        if (!ReadTextTable(text, read.back().second, why)) {
            error = t.string + ": " + why;
            return false;
        }
    }
    // Taken only after the loop above is done, since growing `read` could move its elements.
    // `read` must not change from here on: this reference and `earlyTable` point into it, and the
    // tests below tell the main table from the others by address.
    const TextTable& main = read.front().second;
    for (const auto& [file, table] : read) {
        for (const std::string& key : table.order) {
            const std::vector<std::string>& texts = table.rows.at(key);
            // Runs over the languages rather than the texts, so a short row gives one line for
            // each language it lacks: with three languages and one text, two lines.
            for (size_t i = 0; i < table.languages.size(); ++i)
                if (i >= texts.size() || texts[i].empty())
                    problems.push_back(file + ": the row " + key + " has no " + table.languages[i] + " text");
            if (&table != &main && main.rows.count(key) == 0)
                problems.push_back(file + ": the row " + key + " is not in " + read.front().first +
                                   ", which replaces this table once it is loaded");
        }
        // The order of the languages counts too, because a text belongs to its language by
        // position alone.
        if (&table != &main && table.languages != main.languages)
            problems.push_back(file + ": its languages differ from " + read.front().first + "'s");
    }

    std::vector<FieldRule> fields, labels;
    std::vector<ScreenRule> screens;
    if (!ReadRules(*decl, "fields", false, fields, error) || !ReadRules(*decl, "labels", true, labels, error) ||
        !ReadScreenRules(*decl, screens, error))
        return false;
    // The early table and what is shown before the text bundle arrives: the boot's and the title's prefabs and levels.
    std::set<std::string> earlyShows, earlyMet;
    std::vector<std::string> codeKeys;
    const TextTable* earlyTable = nullptr;
    std::string earlyName;
    if (const JsonValue* e = decl->Find("early")) {
        earlyName = StringOf(*e, "table");
        // The first table cannot be the early one: naming it leaves `earlyTable` null and leads to
        // the error below.
        for (const auto& [file, table] : read)
            if (file == earlyName && &table != &main)
                earlyTable = &table;
        const JsonValue* shows = MemberOf(*e, "shows", JsonValue::Type::kArray);
        if (earlyTable == nullptr || shows == nullptr) {
            error = "textKeys.early names its \"table\" (one of the later \"tables\") and what it \"shows\": asset "
                    "paths and \"level X\"";
            return false;
        }
        for (const JsonValue& s : shows->array) {
            if (s.type != JsonValue::Type::kString || s.string.empty()) {
                error = "textKeys.early.shows lists asset paths and \"level X\"";
                return false;
            }
            earlyShows.insert(s.string);
        }
        // Keys the boot's and the title's code shows in its own dialogs (the exit question, the error boxes): no
        // object names them, so they are listed.
        if (const JsonValue* keys = e->Find("keys")) {
            if (keys->type != JsonValue::Type::kArray) {
                error = "textKeys.early.keys lists text keys";
                return false;
            }
            for (const JsonValue& k : keys->array) {
                if (k.type != JsonValue::Type::kString || !LooksLikeTextKey(k.string)) {
                    error = "textKeys.early.keys lists text keys";
                    return false;
                }
                codeKeys.push_back(k.string);
            }
        }
    }
    std::vector<TextKeyUse> uses, earlyUses;
    // Listed keys go into both lists, since they need a row in the main table as well as in the
    // early one.
    for (const std::string& key : codeKeys) {
        uses.push_back({key, "textKeys.early.keys"});
        earlyUses.push_back({key, "the boot's or the title's code (textKeys.early.keys)"});
    }
    std::vector<std::string> rawLabels;
    DescribedWalk walk{fields, labels, screens, uses, rawLabels, earlyShows, earlyMet, earlyUses};
    // The "textKeys" block is left out, or its own rules and lists would be walked as if they were
    // content.
    for (const auto& [name, member] : desc.object)
        if (name != "textKeys")
            walk.Any(member, name);

    if (const JsonValue* files = decl->Find("files")) {
        if (files->type != JsonValue::Type::kArray) {
            error = "textKeys.files is a list";
            return false;
        }
        for (const JsonValue& f : files->array) {
            const std::string file = StringOf(f, "file");
            const JsonValue* keys = MemberOf(f, "keys", JsonValue::Type::kArray);
            std::string text, why;
            JsonValue doc;
            if (file.empty() || keys == nullptr || file.find("..") != std::string::npos) {
                error = "textKeys.files: each entry names a \"file\" under the content folder and its \"keys\"";
                return false;
            }
            // `why` stays empty when the file cannot be read and is set by the parser otherwise,
            // which picks the wording of the message.
            if (!ReadFile(source / file, text) || !ios::ParseJson(text, doc, why)) {
                error = "textKeys.files: " + file + ": " + (why.empty() ? "cannot read it" : why);
                return false;
            }
            for (const JsonValue& k : keys->array)
                if (k.type == JsonValue::Type::kString)
                    CollectFileKeys(doc, k.string, file + " ", uses);
        }
    }

    // One line per missing key, naming every place that asks for it.
    std::map<std::string, std::vector<std::string>> missing;
    // The map sorts by key, so this list keeps the order in which the missing keys were first met,
    // and the report follows it.
    std::vector<std::string> missingOrder;
    for (const TextKeyUse& use : uses) {
        if (main.rows.count(use.key) != 0)
            continue;
        auto [it, fresh] = missing.try_emplace(use.key);
        if (fresh)
            missingOrder.push_back(use.key);
        it->second.push_back(use.where);
    }
    for (const std::string& key : missingOrder) {
        std::string line = "the text key " + key + " is in no row of " + read.front().first + "; used by ";
        const std::vector<std::string>& places = missing[key];
        for (size_t i = 0; i < places.size(); ++i)
            line += (i ? ", " : "") + places[i];
        problems.push_back(line);
    }
    problems.insert(problems.end(), rawLabels.begin(), rawLabels.end());

    // With the asset server out of reach the early table is all the boot and the title have: a key it lacks shows
    // raw. One line per key and place, since each place is a prefab to mend or a row to add.
    std::set<std::pair<std::string, std::string>> earlySeen;
    // `earlyTable` is not null inside this loop: a use gets into `earlyUses` only through
    // "early.keys" or "early.shows", and both are read after the table was found. The set of pairs
    // matters because a label and the localize component beside it often hold the same key, which
    // would otherwise give the same line twice.
    for (const TextKeyUse& use : earlyUses)
        if (earlyTable->rows.count(use.key) == 0 && earlySeen.emplace(use.key, use.where).second)
            problems.push_back("the text key " + use.key + " is shown by " + use.where +
                               " before the text bundle arrives, and is in no row of " + earlyName);
    // Catches a misspelt or removed entry, which would otherwise match nothing and leave its keys
    // unchecked without a word.
    for (const std::string& show : earlyShows)
        if (earlyMet.count(show) == 0)
            problems.push_back("textKeys.early.shows: " + show + " is no asset or level of the content");
    return true;
}
