#pragma once

// The manifest of the asset server's folder, written by the content builder (tools/contentbuilder) and read by the
// asset server and the test game server's launch reply, so the versions they announce agree: per bundle its name,
// the versioned file name that is hashed, the server file name (MD5, 32 lower-case hex digits), version, size and
// CRC-32 of the served bytes; besides, the application version and the store-review switch.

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

    const ContentManifestEntry* FindByMd5(const std::string& md5) const;
    const ContentManifestEntry* FindByName(const std::string& name) const;
};

// False with the reason for a missing or malformed file; server file names must be 32 lower-case hex digits and
// unique, so no request can name anything else.
bool ReadContentManifest(const std::string& path, ContentManifest& out, std::string& error);
std::string WriteContentManifestJson(const ContentManifest& manifest);

// The server file name of a bundle name: folder and extension dropped, "Resident" and "Common" get
// "_" + appVersion, the extension (".tavro3d" when there is none) appended, then the lower-case hex MD5 of it.
std::string ServerFileNameOf(const std::string& name, int32_t appVersion, std::string* versionedFile = nullptr);
std::string AssetManifestMd5Hex(const std::string& text);
bool IsServerFileName(const std::string& name);
std::string AssetManifestJsonEscape(const std::string& s);
