/*
 * Derives an asset's default object name from its path and holds the static table that links a
 * description's kind member to its maker.
 */
#include "tools/contentbuilder/AssetKinds.h"

std::string AssetMaker::Name() const {
    const std::string& path = Path();
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last dot counts, and a leading dot starts no extension: "a/x.tar.gz" gives "x.tar",
    // "a/.cfg" gives ".cfg".
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// One line per kind: the JSON member that selects it and its maker.
const std::vector<AssetKind>& GetAssetKinds() {
    static const std::vector<AssetKind> kinds = {
        {"text", MakeTextAsset},   {"textFile", MakeTextFileAsset}, {"strings", MakeStringsAsset},
        {"png", MakePngTexture},   {"tone", MakeToneClip},          {"mesh", MakeShapeMesh},
    };
    return kinds;
}
