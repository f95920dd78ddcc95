/*
 * Turns the content manifest into JSON and back, and computes the 32-digit names under which
 * content is listed. The writer emits the two lists, bundles and loose files, in the shape the
 * reader accepts. The reader checks each entry's name, md5 and number ranges before storing it,
 * and allows an md5 only once across both lists, so a lookup by md5 can match one bundle at most.
 * The name helpers hash only the last path part, with the app version worked into two special
 * names. No state is kept between calls.
 */
#include "tools/assetserver/AssetManifest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "platform/ios/JsonValue.h"

namespace {

// A member of the wrong type gives null just as an absent one does, so callers can't tell the two
// apart.
const ios::JsonValue* ManifestMember(const ios::JsonValue& v, const char* key, ios::JsonValue::Type type) {
    const ios::JsonValue* m = v.Find(key);
    return m && m->type == type ? m : nullptr;
}

// Takes whole numbers from min to max inclusive and leaves `out` alone on failure. The range is
// checked on the double, before the cast, because converting an out-of-range double to an integer
// is undefined. NaN fails too, as it never equals its own floor.
bool ManifestInt(const ios::JsonValue& v, const char* key, int64_t min, int64_t max, int64_t& out) {
    const ios::JsonValue* m = ManifestMember(v, key, ios::JsonValue::Type::kNumber);
    if (!m || m->number != std::floor(m->number) || m->number < static_cast<double>(min) ||
        m->number > static_cast<double>(max))
        return false;
    out = static_cast<int64_t>(m->number);
    return true;
}

} // namespace

// The digest's 16 bytes become 32 lower-case digits, high half first (0x3a gives "3a"), which is
// the form IsServerFileName accepts.
std::string AssetManifestMd5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

bool IsServerFileName(const std::string& name) {
    return name.size() == 32 && std::all_of(name.begin(), name.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Walks the parts between slashes, so "a/b" passes while "a//b", "a/../b" and "/a" fail.
bool IsLooseFileName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name.front() == '/')
        return false;
    size_t start = 0;
    // `<=` lets a trailing slash be seen: for "a/" the second round starts at 2, the size, and
    // finds an empty part.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        // Unsigned, so that UTF-8 bytes from 0x80 up don't count as negative and fall below 0x20.
        for (unsigned char c : part)
            if (c < 0x20 || c == 0x7f || c == '\\')
                return false;
        start = end + 1;
    }
    return true;
}

std::string AssetManifestJsonEscape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The result points into `bundles` and holds only until that list changes; null means no match.
const ContentManifestEntry* ContentManifest::FindByMd5(const std::string& md5) const {
    for (const auto& e : bundles)
        if (e.md5 == md5)
            return &e;
    return nullptr;
}

const ContentManifestEntry* ContentManifest::FindByName(const std::string& name) const {
    for (const auto& e : bundles)
        if (e.name == name)
            return &e;
    return nullptr;
}

// Searches the loose files only, as FindByName searches the bundles only.
const ContentManifestEntry* ContentManifest::FindFileByName(const std::string& name) const {
    for (const auto& e : files)
        if (e.name == name)
            return &e;
    return nullptr;
}

// Hashes the last path part, so the folder has no influence: "ui/Common.png" at app version 7
// hashes "Common_7.png", and "ui/Menu" hashes "Menu.tavro3d". `versionedFile`, which may be null,
// receives the text before hashing.
std::string ServerFileNameOf(const std::string& name, int32_t appVersion, std::string* versionedFile) {
    std::string file = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    std::string ext = ".tavro3d";
    const size_t dot = file.find_last_of('.');
    if (dot != std::string::npos) {
        ext = file.substr(dot);
        file = file.substr(0, dot);
    }
    if (file == "Resident" || file == "Common")
        file += "_" + std::to_string(appVersion);
    file += ext;
    if (versionedFile)
        *versionedFile = file;
    return AssetManifestMd5Hex(file);
}

// Drops the extension first, so "ui/Common.png" and "ui/Common" share one key, the hash of
// "Common_7.tavro3d" at version 7. A dot before the last slash belongs to a folder and is kept.
std::string VersionKeyOf(const std::string& name, int32_t appVersion) {
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return ServerFileNameOf(hasExtension ? name.substr(0, dot) : name, appVersion);
}

std::string WriteContentManifestJson(const ContentManifest& manifest) {
    std::ostringstream s;
    // Each list opens with its own comma, so it must follow a member already written.
    auto list = [&s](const char* key, const std::vector<ContentManifestEntry>& entries) {
        s << ",\n  \"" << key << "\": [";
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            s << (i ? "," : "") << "\n    {\"name\": \"" << AssetManifestJsonEscape(e.name) << "\", \"file\": \""
              << AssetManifestJsonEscape(e.file) << "\", \"md5\": \"" << e.md5 << "\", \"version\": " << e.version
              << ", \"size\": " << e.size << ", \"crc32\": " << e.crc32
              << ", \"compressed\": " << (e.compressed ? "true" : "false") << "}";
        }
        s << "\n  ]";
    };
    s << "{\n  \"appVersion\": " << manifest.appVersion
      << ",\n  \"appleJudging\": " << (manifest.appleJudging ? "true" : "false");
    list("bundles", manifest.bundles);
    // Written only when there are any, so a world without loose files keeps the manifest it always had.
    if (!manifest.files.empty())
        list("files", manifest.files);
    s << "\n}\n";
    return s.str();
}

// On false, `error` says why. `out` is untouched if the file can't be read or parsed; after that
// it is reset, and a later failure can leave it partly filled.
bool ReadContentManifest(const std::string& path, ContentManifest& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ios::JsonValue root;
    if (!ios::ParseJson(text, root, error)) {
        error = path + ": " + error;
        return false;
    }
    out = ContentManifest();
    int64_t n = 0;
    if (root.type != ios::JsonValue::Type::kObject || !ManifestInt(root, "appVersion", 0, INT32_MAX, n)) {
        error = path + ": no appVersion";
        return false;
    }
    out.appVersion = static_cast<int32_t>(n);
    if (const ios::JsonValue* j = ManifestMember(root, "appleJudging", ios::JsonValue::Type::kBool))
        out.appleJudging = j->boolean;
    const ios::JsonValue* bundles = ManifestMember(root, "bundles", ios::JsonValue::Type::kArray);
    if (!bundles) {
        error = path + ": no bundles";
        return false;
    }
    // Shared by both readList calls, so a loose file can't repeat a bundle's md5 either.
    std::set<std::string> md5s;
    auto readList = [&](const ios::JsonValue& list, bool loose, std::vector<ContentManifestEntry>& into) {
        for (const ios::JsonValue& b : list.array) {
            ContentManifestEntry e;
            int64_t version = 0, size = 0, crc = 0;
            if (const ios::JsonValue* v = ManifestMember(b, "name", ios::JsonValue::Type::kString))
                e.name = v->string;
            if (const ios::JsonValue* v = ManifestMember(b, "file", ios::JsonValue::Type::kString))
                e.file = v->string;
            if (const ios::JsonValue* v = ManifestMember(b, "md5", ios::JsonValue::Type::kString))
                e.md5 = v->string;
            // These ranges make the narrowing casts below lossless. `file` isn't required and
            // stays empty when absent.
            if (e.name.empty() || !IsServerFileName(e.md5) || !ManifestInt(b, "version", 0, INT32_MAX, version) ||
                !ManifestInt(b, "size", 0, INT64_C(1) << 40, size) || !ManifestInt(b, "crc32", 0, UINT32_MAX, crc)) {
                error = path + ": a" + std::string(loose ? " file" : " bundle") +
                        " entry is incomplete or its md5 is not 32 lower-case hex digits";
                return false;
            }
            if (loose && !IsLooseFileName(e.name)) {
                error =
                    path + ": the file name \"" + AssetManifestJsonEscape(e.name) + "\" is not a plain relative path";
                return false;
            }
            if (!md5s.insert(e.md5).second) {
                error = path + ": the server file name " + e.md5 + " is listed twice";
                return false;
            }
            e.version = static_cast<int32_t>(version);
            e.size = static_cast<uint64_t>(size);
            e.crc32 = static_cast<uint32_t>(crc);
            // Without a "compressed" member, bundles count as compressed and loose files don't.
            e.compressed = !loose;
            if (const ios::JsonValue* c = ManifestMember(b, "compressed", ios::JsonValue::Type::kBool))
                e.compressed = c->boolean;
            into.push_back(e);
        }
        return true;
    };
    if (!readList(*bundles, false, out.bundles))
        return false;
    // Find rather than ManifestMember, so a "files" of the wrong type is an error while an absent
    // one, as the writer leaves it for an empty list, is fine.
    if (const ios::JsonValue* files = root.Find("files")) {
        if (files->type != ios::JsonValue::Type::kArray) {
            error = path + ": \"files\" is not a list";
            return false;
        }
        if (!readList(*files, true, out.files))
            return false;
    }
    return true;
}
