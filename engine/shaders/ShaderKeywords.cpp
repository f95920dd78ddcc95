#include "engine/shaders/ShaderKeywords.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>


ShaderKeywordSet g_ShaderKeywords;

namespace {

struct KeywordRegistry {
    std::map<std::string, int> names;
};

std::unique_ptr<KeywordRegistry>& Registry() {
    // Never destroyed: the engine's clean-up may reset it from an exit handler queued before it was made.
    static std::unique_ptr<KeywordRegistry>& registry = *new std::unique_ptr<KeywordRegistry>();
    return registry;
}

// Keywords of other modules registered at start-up: every registry takes them right after the built-ins, so their
// indices stay the same across a runtime clean-up too.
std::vector<std::string>& StartupKeywords() {
    static std::vector<std::string> names;
    return names;
}

const char* const kBuiltinKeywords[ShaderKeyword::kBuiltinKeywordCount] = {
    "SPOT",          "DIRECTIONAL",   "DIRECTIONAL_COOKIE", "POINT",          "POINT_COOKIE",
    "SHADOWS_OFF",   "SHADOWS_DEPTH", "SHADOWS_SCREEN",     "SHADOWS_CUBE",   "SHADOWS_SOFT",
    "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE", "LIGHTMAP_OFF", "LIGHTMAP_ON", "DIRLIGHTMAP_OFF",
    "DIRLIGHTMAP_ON", "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "HDR_LIGHT_PREPASS_ON",
};
static_assert(ShaderKeyword::kHDRLightPrepassOn + 1 == ShaderKeyword::kBuiltinKeywordCount);

int Register(KeywordRegistry& registry, const std::string& name) {
    auto found = registry.names.find(name);
    if (found != registry.names.end())
        return found->second;
    const int count = int(registry.names.size());
    // A full registry answers 64 without a word: that index sets no bit anywhere, so whatever uses the name acts
    // as if the keyword were off, and shader parsing or a script switching it every frame stays quiet.
    if (count >= ShaderKeyword::kMaxKeywords)
        return count;
    registry.names.emplace(name, count);
    return count;
}

} // namespace

namespace ShaderKeyword {

void RegisterBuiltins() {
    Registry().reset(new KeywordRegistry());
    for (const char* name : kBuiltinKeywords)
        Register(*Registry(), name);
    for (const std::string& name : StartupKeywords())
        Register(*Registry(), name);
}

int RegisterAtStartup(const std::string& name) {
    std::vector<std::string>& names = StartupKeywords();
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
    return Create(name);
}

int Create(const std::string& name) {
    if (!Registry())
        RegisterBuiltins();
    return Register(*Registry(), name);
}

int Builtin(BuiltinKeyword keyword) {
    if (!Registry())
        RegisterBuiltins();
    return int(keyword);
}

void Cleanup() {
    Registry().reset();
}

int GetRegisteredCount() {
    return Registry() ? int(Registry()->names.size()) : 0;
}

} // namespace ShaderKeyword
