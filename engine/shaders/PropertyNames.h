#pragma once

#include <cstdint>
#include <string>

#include "engine/core/gfx/ShaderPropertyNames.h"

// Shader property names as 32-bit IDs. User names get 0, 1, 2, ... in order of first registration (never reused,
// never stored in files); names of the device's built-in values get their table index with the kind in the top two
// bits (0x40000000 vectors, 0x80000000 matrices, 0xC0000000 default textures), aliases sharing their entry's ID.
// -1 is "no property". The registry is installed as the core's property-name seam by the shader runtime's start-up.
namespace Tincture {

enum : int32_t {
    kPropertyBuiltinVector = 0x40000000,
    kPropertyBuiltinMatrix = int32_t(0x80000000),
    kPropertyBuiltinTexture = int32_t(0xC0000000),
    kPropertyIndexMask = 0x3FFFFFFF,
};

inline bool IsBuiltinPropertyID(int32_t id) {
    return id != -1 && uint32_t(id) > 0x3FFFFFFFu;
}

class PropertyNameRegistry {
public:
    static int32_t Init(const char* name);
    static int32_t Init(const std::string& name) { return Init(name.c_str()); }
    // "<noninit>" for -1 and for IDs nobody registered.
    static const char* GetName(int32_t id);
    // CRC-32 of the name's bytes, masked to 28 bits.
    static uint32_t NameHash(const char* name);
    static int32_t FindByNameHash(uint32_t hash);
    // Forgets every name; the next registration hands out new user IDs, so IDs kept from before no longer match.
    static void Cleanup();
    // Counts the cleanups (starts at 1).
    static uint32_t GetGeneration();
    // Where the generation lives (for the whole process), for an asker that compares it in line.
    static const uint32_t* GetGenerationAddress();
};

// The ID of a fixed name, kept for hot paths (a function-local static) and looked up again after a cleanup of the
// registry: the shader runtime can be shut down and started again within one process, and a stale user ID would
// silently bind nothing. Main thread only.
class CachedPropertyID {
public:
    explicit constexpr CachedPropertyID(const char* name) : m_Name(name) {}
    int32_t Get() {
        const uint32_t generation = PropertyNameRegistry::GetGeneration();
        if (m_Generation != generation) {
            m_ID = PropertyNameRegistry::Init(m_Name);
            m_Generation = generation;
        }
        return m_ID;
    }

private:
    const char* m_Name;
    int32_t m_ID = -1;
    uint32_t m_Generation = 0;
};

} // namespace Tincture
