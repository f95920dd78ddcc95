#include "engine/shaders/PropertyNames.h"

#include <cstring>
#include <map>
#include <memory>

#include "engine/gfx/BuiltinShaderParams.h"

namespace Tincture {

namespace {

struct NameRegistry {
    std::map<std::string, int32_t> names;
};

// Never destroyed: the engine's clean-up runs from an exit handler that may be queued before the first name is
// registered, and exit destroys the statics made after a handler before it runs that handler.
std::unique_ptr<NameRegistry>& Registry() {
    static std::unique_ptr<NameRegistry>& registry = *new std::unique_ptr<NameRegistry>();
    return registry;
}

// Grows only: a cleanup starts a new registry whose user IDs continue from here.
int32_t& UserCounter() {
    static int32_t counter = 0;
    return counter;
}

uint32_t& Generation() {
    static uint32_t generation = 1;
    return generation;
}

} // namespace

int32_t PropertyNameRegistry::Init(const char* name) {
    if (name == nullptr)
        return -1;
    if (!Registry()) {
        Registry().reset(new NameRegistry());
        InitBuiltinParamNames();
    }
    auto& names = Registry()->names;
    auto found = names.find(name);
    if (found != names.end())
        return found->second;
    int32_t id;
    int index = -1;
    if (FindBuiltinVector(name, index))
        id = index | kPropertyBuiltinVector;
    else if (FindBuiltinMatrix(name, index))
        id = index | kPropertyBuiltinMatrix;
    else if (FindBuiltinTexture(name, index))
        id = index | kPropertyBuiltinTexture;
    else
        id = UserCounter()++;
    names.emplace(name, id);
    return id;
}

const char* PropertyNameRegistry::GetName(int32_t id) {
    if (id == -1)
        return "<noninit>";
    const uint32_t kind = uint32_t(id) & 0xC0000000u;
    const int index = int(uint32_t(id) & 0x3FFFFFFFu);
    if (kind == uint32_t(kPropertyBuiltinVector))
        return index < kShaderVecCount ? GetBuiltinVectorParamName(index) : "<noninit>";
    if (kind == uint32_t(kPropertyBuiltinMatrix))
        return index < kShaderMatCount ? GetBuiltinMatrixParamName(index) : "<noninit>";
    if (kind == uint32_t(kPropertyBuiltinTexture))
        return index < kBuiltinTextureCount ? GetBuiltinTextureName(index) : "<noninit>";
    if (Registry())
        for (const auto& entry : Registry()->names)
            if (entry.second == id)
                return entry.first.c_str();
    return "<noninit>";
}

uint32_t PropertyNameRegistry::NameHash(const char* name) {
    // The standard CRC-32 (reflected polynomial 0xEDB88320, initial value and final complement all ones).
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p != 0; ++p) {
        crc ^= *p;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc & 0x0FFFFFFFu;
}

int32_t PropertyNameRegistry::FindByNameHash(uint32_t hash) {
    if (!Registry())
        return -1;
    int32_t result = -1;
    for (const auto& entry : Registry()->names)
        if (NameHash(entry.first.c_str()) == hash)
            result = entry.second;
    return result;
}

void PropertyNameRegistry::Cleanup() {
    Registry().reset();
    CleanupBuiltinParamNames();
    ++Generation();
}

uint32_t PropertyNameRegistry::GetGeneration() {
    return Generation();
}

const uint32_t* PropertyNameRegistry::GetGenerationAddress() {
    return &Generation();
}

} // namespace Tincture
