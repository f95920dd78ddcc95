#pragma once

// The manifest of the asset server's folder, written by the content builder (tools/contentbuilder) and read by the
// asset server and the test game server's launch reply, so the versions they announce agree: per bundle its name,
// the versioned file name that is hashed, the server file name (MD5, 32 lower-case hex digits), version, size and
// CRC-32 of the served bytes; besides, the application version and the store-review switch. Loose files (images the
// game fetches by name through the same download service, not bundles) are listed apart, with the same fields: their
// name is the relative path the game asks for ("user_icon/icon_Elvaine_00.png"), served under its server file name
// like a bundle's, never as a path.

#include <cstdint>
#include <string>
#include <vector>

struct ContentManifestEntry {
    std::string name; // the bundle's name as the game asks for it ("Resident", "scene_HomeTop.tavro3d")
    std::string file; // the versioned file name that is hashed ("Resident_10700.tavro3d")
    std::string md5;  // the server file name: 32 lower-case hex digits
    int32_t version = 1;
    uint64_t size = 0;
    uint32_t crc32 = 0; // of the whole file, as served
    bool compressed = true;
};

struct ContentManifest {
    int32_t appVersion = 0;
    bool appleJudging = false;
    std::vector<ContentManifestEntry> bundles;
    std::vector<ContentManifestEntry> files; // loose files (compressed false)

    // Bundles only.
    const ContentManifestEntry* FindByMd5(const std::string& md5) const;
    const ContentManifestEntry* FindByName(const std::string& name) const;
    const ContentManifestEntry* FindFileByName(const std::string& name) const;
};

// False with the reason for a missing or malformed file; server file names must be 32 lower-case hex digits and
// unique over bundles and loose files, so no request can name anything else; a loose file's name must be a plain
// relative path (IsLooseFileName).
bool ReadContentManifest(const std::string& path, ContentManifest& out, std::string& error);
std::string WriteContentManifestJson(const ContentManifest& manifest);

// The server file name of a bundle name: folder and extension dropped, "Resident" and "Common" get
// "_" + appVersion, the extension (".tavro3d" when there is none) appended, then the lower-case hex MD5 of it.
std::string ServerFileNameOf(const std::string& name, int32_t appVersion, std::string* versionedFile = nullptr);
// The key the game looks a download's version up under: the server file name of the name with its extension
// replaced by ".tavro3d" ("user_icon/a.png" -> the MD5 of "a.tavro3d"); a bundle's own server file name.
std::string VersionKeyOf(const std::string& name, int32_t appVersion);
std::string AssetManifestMd5Hex(const std::string& text);
bool IsServerFileName(const std::string& name);
// A loose file's name: a relative path of "/"-separated parts, each non-empty, neither "." nor "..", without
// backslashes, control characters or DEL, at most 255 bytes in all; no leading "/" (nothing absolute).
bool IsLooseFileName(const std::string& name);
std::string AssetManifestJsonEscape(const std::string& s);
