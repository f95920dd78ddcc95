#pragma once

#include <cstdint>
#include <string>

// Shader keywords: names that select among the compiled variants of a shader program. The registry gives each name a
// small fixed index (0-63) in order of first use, after the 19 built-in names; a 64-bit set has one bit per index.
// Lights, shadows and scripts switch keywords in the global set; a material adds its own set while one of its passes
// is applied. Main thread only.
struct ShaderKeywordSet {
    uint32_t words[2] = {0, 0};

    void Enable(int index) {
        if (index >= 0 && index < 64)
            words[index >> 5] |= 1u << (index & 31);
    }
    void Disable(int index) {
        if (index >= 0 && index < 64)
            words[index >> 5] &= ~(1u << (index & 31));
    }
    bool IsEnabled(int index) const { return index >= 0 && index < 64 && (words[index >> 5] >> (index & 31)) & 1u; }
    void Add(const ShaderKeywordSet& other) {
        words[0] |= other.words[0];
        words[1] |= other.words[1];
    }
    void Clear() { words[0] = words[1] = 0; }
    uint64_t GetMask() const { return uint64_t(words[0]) | uint64_t(words[1]) << 32; }
    void SetMask(uint64_t mask) {
        words[0] = uint32_t(mask);
        words[1] = uint32_t(mask >> 32);
    }
    friend bool operator==(const ShaderKeywordSet& a, const ShaderKeywordSet& b) {
        return a.words[0] == b.words[0] && a.words[1] == b.words[1];
    }
};

namespace ShaderKeyword {
enum { kMaxKeywords = 64, kBuiltinKeywordCount = 19 };
// The index of `name`, registering it when new; 64 when the registry is full (64 stands for no keyword). A full
// registry is silent.
int Create(const std::string& name);
// The built-in names are registered first, in this order, whenever a registry is made, so their indices never
// change: Builtin(k) is Create of the name (registering the built-ins when there is no registry yet) without the
// name's look-up, for the loops that switch them at every change of draw state.
enum BuiltinKeyword {
    kSpot = 0,
    kDirectional,
    kDirectionalCookie,
    kPoint,
    kPointCookie,
    kShadowsOff,
    kShadowsDepth,
    kShadowsScreen,
    kShadowsCube,
    kShadowsSoft,
    kShadowsSplitSpheres,
    kShadowsNative,
    kLightmapOff,
    kLightmapOn,
    kDirLightmapOff,
    kDirLightmapOn,
    kVertexLightOn,
    kSoftParticlesOn,
    kHDRLightPrepassOn,
};
int Builtin(BuiltinKeyword keyword);
void RegisterBuiltins();
// Registers a keyword of another module at its start-up: every registry made from now on takes it right after the
// built-ins (in the order of these calls), so its index does not depend on what was drawn first. Returns it.
int RegisterAtStartup(const std::string& name);
void Cleanup();
int GetRegisteredCount();
} // namespace ShaderKeyword

// The keywords enabled for every draw.
extern ShaderKeywordSet g_ShaderKeywords;
