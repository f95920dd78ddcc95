/*
 * Keeps one lazily built map from tag text to number, plus a counter that Clear advances, because
 * emptying the map makes the numbers start over and name other tags.
 */
#include "engine/shaders/ShaderTags.h"

#include <map>

#include "engine/core/utility/StringUtilities.h"

namespace {

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const { return StrICmp(a.c_str(), b.c_str()) < 0; }
};

std::map<std::string, int, CaseInsensitiveLess>& TagRegistry() {
    static std::map<std::string, int, CaseInsensitiveLess> registry;
    return registry;
}

uint32_t& GenerationCounter() {
    static uint32_t generation = 0;
    return generation;
}

} // namespace

namespace ShaderTag {

int GetID(const std::string& name) {
    auto& registry = TagRegistry();
    auto found = registry.find(name);
    if (found != registry.end())
        return found->second;
    // Entries are not erased singly, so the current size is a number no entry holds: with three
    // tags registered, the next one gets 3.
    const int id = int(registry.size());
    registry.emplace(name, id);
    return id;
}

int FindID(const std::string& name) {
    auto& registry = TagRegistry();
    auto found = registry.find(name);
    return found != registry.end() ? found->second : -1;
}

const char* GetName(int id) {
    // The map is keyed by text, so an ID needs a full scan. The returned pointer belongs to the
    // entry and dies with Clear.
    for (const auto& entry : TagRegistry())
        if (entry.second == id)
            return entry.first.c_str();
    return "<unknown tag>";
}

void Clear() {
    TagRegistry().clear();
    ++GenerationCounter();
}

uint32_t Generation() {
    return GenerationCounter();
}

} // namespace ShaderTag
