/*
 * Reads source files for asset makers, derives object names from asset paths and maps JSON member
 * names to maker functions. The reader checks the path's text, then its resolved location, then
 * file type and size, before loading bytes. Refusals go through Fail, which keeps the first error
 * set on the context.
 */
#include "tools/contentbuilder/AssetKindMaker.h"

#include <fstream>
#include <iterator>

#include "tools/contentbuilder/UIFontBuilder.h"

bool AssetMakeContext::ReadSourceFile(const std::string& relative, std::vector<uint8_t>& out, uint64_t maxBytes) {
    namespace fs = std::filesystem;
    const fs::path p(relative);
    if (relative.empty() || p.is_absolute() || relative.find('\0') != std::string::npos)
        return Fail("source path \"" + relative + "\" must be relative to the content folder");
    // Whole components are compared, so "a..b/c.png" passes while "a/../c.png" is refused.
    for (const auto& part : p)
        if (part == "..")
            return Fail("source path \"" + relative + "\" climbs out of the content folder");
    // Links are followed before the check, so a link cannot lead out either.
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(source, ec);
    // A path that does not exist still resolves here, so a missing file is refused by the
    // regular-file test below.
    const fs::path full = fs::weakly_canonical(source / p, ec);
    if (ec)
        return Fail("cannot read " + relative + ": " + ec.message());
    // The added slash stops a sibling folder matching as a prefix: with root "/w/content",
    // "/w/content2/a.png" fails.
    const std::string rootText = root.string() + "/";
    if (full.string().compare(0, rootText.size(), rootText) != 0)
        return Fail("source path \"" + relative + "\" leads out of the content folder");
    if (!fs::is_regular_file(full, ec))
        return Fail("cannot read " + relative + ": not a file");
    const uint64_t size = fs::file_size(full, ec);
    if (ec || size > maxBytes)
        return Fail(relative + " is larger than " + std::to_string(maxBytes) + " bytes");
    std::ifstream in(full, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof())
        return Fail("cannot read " + relative);
    return true;
}

std::string AssetNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // Only the last extension goes: "ui/hero.v2.png" gives "hero.v2". A leading dot is kept, so
    // ".png" stays ".png" instead of becoming empty.
    if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

const std::vector<AssetKindEntry>& MediaAssetKinds() {
    // Built once on the first call, so the returned reference stays valid between calls.
    static const std::vector<AssetKindEntry> kinds = {
        {"texture", &MakeTextureAsset},       {"atlas", &MakeAtlasAsset},
        {"bitmapFont", &MakeBitmapFontAsset}, {"ttfFont", &MakeTtfFontAsset},
        {"audio", &MakeAudioAsset},           {"uiFont", &MakeUIFontAsset},
        {"strokeFont", &MakeStrokeFontAsset}, {"stringFont", &MakeStringFontAsset},
        {"cubemap", &MakeCubemapAsset}};
    return kinds;
}
