#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The stored property values of a material: every value authored for it, by property, whether or not its current
// shader declares the property, so switching shaders back and forth loses nothing. In files a property is named by
// its name text (IDs depend on the order names were first seen and are never written). Values move to and from the
// live property sheet (PropertySheet.h) through AddNewShaderProperties and AssignDefinedPropertiesTo.
namespace Tincture {
class PropertySheet;
class TexEnvTexture;
} // namespace Tincture

struct TavroTexEnv {
    float m_Scale[2] = {1, 1};
    float m_Offset[2] = {0, 0};
    // The texture reference as the standalone binary form stores it (file and path ID).
    int32_t fileID = 0;
    int32_t pathID = 0;
    // The texture object's instance ID (0 = none), the form references take in transfers. It is resolved each time
    // it is used, so a destroyed texture reads as none instead of a dangling pointer.
    int32_t textureInstanceID = 0;

    Tincture::TexEnvTexture* ResolveTexture() const;
};

struct ColorValue {
    float r = 0, g = 0, b = 0, a = 0;

    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};

class TavroPropertySheet {
public:
    std::map<int32_t, TavroTexEnv> m_TexEnvs;
    std::map<int32_t, float> m_Floats;
    std::map<int32_t, ColorValue> m_Colors;

    bool AddNewShaderProperties(const Tincture::PropertySheet& defaults);
    void AssignDefinedPropertiesTo(Tincture::PropertySheet& sheet) const;
    void AddMissingFrom(const TavroPropertySheet& other);
    TavroTexEnv& GetOrInsertTexEnv(int32_t id) { return m_TexEnvs[id]; }

    // The binary form: three maps (textures, floats, colours), each a 32-bit count and entries named by their
    // property name, sorted by name text, little-endian, strings padded to 4 bytes.
    void Write(std::vector<uint8_t>& out) const;
    // Reads the binary form; false (the store left empty) when the data is cut short or a count or a length
    // passes the bytes that remain. The first of two entries with one name wins.
    bool Read(const uint8_t* data, size_t size, size_t* consumed = nullptr);

    // The same form through the engine's transfers (materials' "m_SavedProperties"); the body is in
    // ShaderClasses.cpp, where the material's transfer instantiates it.
    static const char* GetTypeString() { return "TavroPropertySheet"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// sRGB <-> linear conversions of one channel (float arithmetic).
float GammaToLinearSpace(float value);
float LinearToGammaSpace(float value);
