/*
 * Loads a folder of JSON files into row tables and ready-made call replies, and reads whole
 * numbers out of requests. LoadGameFixtures runs in two passes: it first reads, bounds and checks
 * each file and stores the tables, while the content of replies.json is set aside.
 * ReferenceResolver then walks those replies and puts table rows in place of the "$row" objects,
 * which needs the tables complete. Table and Reply are lookups into the result. Errors travel as a
 * false return with a text that each level prefixes with its own place.
 */
#include "tools/gameserver/GameFixtures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kRepliesFile = "replies";
constexpr const char* kReferenceKey = "$row";

// Takes the name without ".json", 1 to 64 characters. A name that fails stops the load with an
// error; the file is not skipped.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool ReadWholeFile(const fs::path& path, std::string& text, std::string& error) {
    std::error_code ec;
    // The size is asked first so that an oversized file is refused before its bytes are held in
    // memory. On failure the returned size means nothing, hence the check of ec before it is
    // compared.
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read: " + ec.message();
        return false;
    }
    if (size > kMaxFixtureFileBytes) {
        error = "larger than " + std::to_string(kMaxFixtureFileBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without the end-of-file bit and is
    // refused here. An empty file passes with an empty text.
    if (!in.good() && !in.eof()) {
        error = "cannot read";
        return false;
    }
    if (text.size() > kMaxFixtureFileBytes) { // grew while being read
        error = "larger than " + std::to_string(kMaxFixtureFileBytes) + " bytes";
        return false;
    }
    return true;
}

// Kinds are not converted: the number 5 does not match the text "5", and booleans, lists and
// objects match nothing.
bool SameScalar(const ReplyValue& a, const ReplyValue& b) {
    if (a.AsInt() && b.AsInt())
        return *a.AsInt() == *b.AsInt();
    if (a.AsText() && b.AsText())
        return *a.AsText() == *b.AsText();
    return false;
}

// For error texts only. The quotes tell the text "5" from the number 5.
std::string ScalarText(const ReplyValue& v) {
    if (v.AsInt())
        return std::to_string(*v.AsInt());
    if (v.AsText())
        return "\"" + *v.AsText() + "\"";
    return "?";
}

// Whether any object inside the value has a reference member (rows are not resolved, so one there is a mistake).
bool HoldsReference(const ReplyValue& value) {
    if (const ReplyMap* map = value.AsMap()) {
        for (const auto& [key, member] : map->Entries())
            if (key == kReferenceKey || HoldsReference(member))
                return true;
    } else if (const ReplyList* list = value.AsList()) {
        for (const ReplyValue& item : *list)
            if (HoldsReference(item))
                return true;
    }
    return false;
}

// Keeps a reference to the tables, so they must outlive it. A row is put in as it stands and not
// walked again, so one reference cannot lead to another and the recursion ends with the reply's
// own nesting.
class ReferenceResolver {
public:
    explicit ReferenceResolver(const std::map<std::string, ReplyList>& tables) : tables(tables) {}

    // A copy of the value with every reference replaced by its row; `where` names the place in errors.
    bool Resolve(const ReplyValue& value, const std::string& where, ReplyValue& out, std::string& error) const {
        if (const ReplyMap* map = value.AsMap()) {
            // An object with the reference key goes to Row whatever else it holds, so a surplus
            // member is an error and is not silently dropped.
            if (map->ContainsKey(kReferenceKey))
                return Row(*map, where, out, error);
            ReplyMap copy;
            for (const auto& [key, member] : map->Entries()) {
                ReplyValue resolved;
                if (!Resolve(member, where + "." + key, resolved, error))
                    return false;
                copy.Set(key, std::move(resolved));
            }
            out = ReplyValue(std::move(copy));
        } else if (const ReplyList* list = value.AsList()) {
            ReplyList copy;
            copy.reserve(list->size());
            for (size_t i = 0; i < list->size(); ++i) {
                ReplyValue resolved;
                // The place grows with the depth: the third element of member "bikes" in "/login"
                // is reported as "/login.bikes[2]".
                if (!Resolve((*list)[i], where + "[" + std::to_string(i) + "]", resolved, error))
                    return false;
                copy.push_back(std::move(resolved));
            }
            out = ReplyValue(std::move(copy));
        } else {
            out = value;
        }
        return true;
    }

private:
    bool Row(const ReplyMap& reference, const std::string& where, ReplyValue& out, std::string& error) const {
        const std::string* table = reference[kReferenceKey].AsText();
        const auto& entries = reference.Entries();
        if (table == nullptr || entries.size() != 2) {
            error = where + ": a reference is {\"$row\": \"<table>\", \"<key>\": <number or text>}";
            return false;
        }
        // The two members may stand in either order; the one that is not "$row" gives the key and
        // the value sought.
        const auto& [key, wanted] = entries[0].first == kReferenceKey ? entries[1] : entries[0];
        if (!wanted.AsInt() && !wanted.AsText()) {
            error = where + ": a reference is {\"$row\": \"<table>\", \"<key>\": <number or text>}";
            return false;
        }
        auto found = tables.find(*table);
        if (found == tables.end()) {
            error = where + ": no table \"" + *table + "\" (" + *table + ".json)";
            return false;
        }
        const ReplyValue* match = nullptr;
        for (const ReplyValue& row : found->second) {
            // The row is used as an object unchecked because LoadGameFixtures refuses tables with
            // any other kind of row.
            const ReplyValue* member = row.AsMap()->Find(key);
            if (member == nullptr || !SameScalar(*member, wanted))
                continue;
            // The scan goes on after the first match so that a second one is found and reported;
            // otherwise the row order would decide.
            if (match != nullptr) {
                error =
                    where + ": more than one row with " + key + " " + ScalarText(wanted) + " in " + *table + ".json";
                return false;
            }
            match = &row;
        }
        if (match == nullptr) {
            error = where + ": no row with " + key + " " + ScalarText(wanted) + " in " + *table + ".json";
            return false;
        }
        out = *match;
        return true;
    }

    const std::map<std::string, ReplyList>& tables;
};

} // namespace

// The pointer leads into the map itself, so it is valid only while these fixtures live and are not
// loaded anew. An empty table gives an empty list, not null.
const ReplyList* GameFixtures::Table(const std::string& name) const {
    auto it = tables.find(name);
    return it == tables.end() ? nullptr : &it->second;
}

const ReplyMap* GameFixtures::Reply(const std::string& path) const {
    auto it = replies.find(path);
    return it == replies.end() ? nullptr : &it->second;
}

std::string DefaultGameFixtureFolder() {
    return TAVRO_GAME_FIXTURE_DIR;
}

// `out` is emptied first and filled along the way, so it is to be used only after a true return.
// An empty folder loads successfully.
bool LoadGameFixtures(const std::string& folder, GameFixtures& out, std::string& error) {
    out = GameFixtures{};
    std::error_code ec;
    std::vector<fs::path> files;
    // If the folder cannot be opened, ec is set and the body does not run; the check after the
    // loop reports it.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Regular files only: a link could lead out of the folder.
        if (it->path().extension() != ".json" || it->symlink_status(ec).type() != fs::file_type::regular)
            continue;
        // Tested before adding, so 256 files pass and the 257th is refused. Only files that got
        // past the filter count.
        if (files.size() == kMaxFixtureFiles) {
            error = folder + ": more than " + std::to_string(kMaxFixtureFiles) + " fixture files";
            return false;
        }
        files.push_back(it->path());
    }
    if (ec) {
        error = folder + ": cannot list the fixture folder: " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting makes the same folder report the same first error on
    // each run.
    std::sort(files.begin(), files.end());

    ReplyValue replies;
    bool haveReplies = false;
    size_t totalBytes = 0;
    for (const fs::path& path : files) {
        const std::string name = path.stem().string();
        const std::string file = path.string();
        if (!IsPlainName(name)) {
            error = file + ": a fixture file's name is lower-case letters, digits and '_'";
            return false;
        }
        std::string text, reason;
        ReplyValue value;
        if (!ReadWholeFile(path, text, reason)) {
            error = file + ": " + reason;
            return false;
        }
        totalBytes += text.size();
        // replies.json counts too. Eight files of the full 4 MiB reach exactly 32 MiB and pass;
        // one byte more is refused.
        if (totalBytes > kMaxFixtureTotalBytes) {
            error = file + ": the fixtures pass " + std::to_string(kMaxFixtureTotalBytes) + " bytes in all";
            return false;
        }
        if (!ParseReplyJson(text, value, reason)) {
            error = file + ": " + reason;
            return false;
        }
        // The replies wait here because a table such as "users" sorts after "replies" and is not
        // loaded yet. They never become a table, so no reference can name them.
        if (name == kRepliesFile) {
            if (!value.AsMap()) {
                error = file + ": not an object of call paths";
                return false;
            }
            replies = std::move(value);
            haveReplies = true;
            continue;
        }
        const ReplyList* rows = value.AsList();
        if (rows == nullptr) {
            error = file + ": not an array of rows";
            return false;
        }
        if (rows->size() > kMaxFixtureRows) {
            error = file + ": more than " + std::to_string(kMaxFixtureRows) + " rows";
            return false;
        }
        for (size_t i = 0; i < rows->size(); ++i) {
            if (!(*rows)[i].AsMap()) {
                error = file + ": row " + std::to_string(i) + ": not an object";
                return false;
            }
            if (HoldsReference((*rows)[i])) {
                error = file + ": row " + std::to_string(i) + ": \"$row\" references are read in replies.json only";
                return false;
            }
        }
        out.tables.emplace(name, *rows);
    }

    if (haveReplies) {
        const std::string file = (fs::path(folder) / (std::string(kRepliesFile) + ".json")).string();
        const ReferenceResolver resolver(out.tables);
        for (const auto& [path, members] : replies.AsMap()->Entries()) {
            if (path.empty() || path[0] != '/' || !members.AsMap()) {
                error = file + ": " + path + ": a call path (\"/name\") with an object of members";
                return false;
            }
            ReplyValue resolved;
            if (!resolver.Resolve(members, path, resolved, error)) {
                // The resolver's text already holds the place, so the result reads like
                // "replies.json: /login.bike: no row with id 5 in bikes.json", after the folder.
                error = file + ": " + error;
                return false;
            }
            // The result is an object in both cases: a resolved copy of the members or, when the
            // whole reply is a reference, a table row.
            out.replies[path] = *resolved.AsMap();
        }
    }
    return true;
}

std::optional<int64_t> RequestInt(const ReplyMap& data, const char* key) {
    const ReplyValue* v = data.Find(key);
    if (v == nullptr)
        return std::nullopt;
    if (v->AsInt())
        return *v->AsInt();
    // The empty text is excluded first, since strtoll would stop at its end at once and it would
    // count as 0.
    if (const std::string* t = v->AsText(); t != nullptr && !t->empty()) {
        char* end = nullptr;
        const long long n = std::strtoll(t->c_str(), &end, 10);
        // The number must reach the end of the text: "12" gives 12, "12a" gives none.
        if (end != nullptr && *end == '\0')
            return n;
    }
    return std::nullopt;
}
