/*
 * Keeps a material's property values by property ID and moves them between the store, a live sheet
 * and a byte form. Defaults from a sheet fill gaps in the store, and stored values are then pushed
 * onto the properties a sheet already has. Filling only inserts, so a value already stored
 * survives it. Colours stay in the store unconverted and become linear, where needed, on the way
 * to a sheet. The Put helpers and Reader share one byte layout and must change together.
 */
#include "engine/shaders/SavedProperties.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/base/RememberedCast.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"

// Linear near black, a power curve above: 0.5 gives (0.555 / 1.055)^2.4, about 0.214. From 1 up
// the bare power is used, which meets the curve at 1 and leaves brighter values unclamped.
float GammaToLinearSpace(float v) {
    if (v <= 0.04045f)
        return v / 12.92f;
    if (v < 1.0f)
        return std::pow((v + 0.055f) / 1.055f, 2.4f);
    return std::pow(v, 2.4f);
}

// Negative input becomes 0 here, while the opposite conversion keeps its sign. The exponent is a
// rounded 1/2.4, so a round trip is close, not exact.
float LinearToGammaSpace(float v) {
    if (v <= 0.0f)
        return 0.0f;
    if (v <= 0.0031308f)
        return v * 12.92f;
    if (v <= 1.0f)
        return 1.055f * std::pow(v, 0.41666f) - 0.055f;
    return std::pow(v, 0.41666f);
}

Tincture::TexEnvTexture* TavroTexEnv::ResolveTexture() const {
    // Resolved as any reference is: a texture stored in a file that is not read yet (a font's glyph sheet, say) is
    // read now. Looking only at loaded objects would leave the material's sheet on the property's default texture.
    // Asked per draw and per script query: the cast remembers its last answer (RememberedCast).
    return RememberedCast<Tincture::TexEnvTexture>(PPtrResolve(textureInstanceID));
}

bool TavroPropertySheet::AddNewShaderProperties(const Tincture::PropertySheet& defaults) {
    bool added = false;
    for (const auto& entry : defaults.GetFloats())
        added |= m_Floats.emplace(entry.first, entry.second).second;
    // Vectors that belong to a texture property (its scale-offset or texel-size vector) are not stored.
    std::vector<const float*> textureVectors;
    for (const auto& entry : defaults.GetTextures()) {
        textureVectors.push_back(entry.second.scaleOffsetVector);
        textureVectors.push_back(entry.second.texelSizeVector);
    }
    for (const auto& entry : defaults.GetVectors()) {
        // The match is by address: a texture's vector pointers are compared with where the sheet
        // stores each vector. The loop variable must therefore stay a reference, as a copy would
        // not match.
        if (std::find(textureVectors.begin(), textureVectors.end(), &entry.second.x) != textureVectors.end())
            continue;
        const ColorValue color{entry.second.x, entry.second.y, entry.second.z, entry.second.w};
        added |= m_Colors.emplace(entry.first, color).second;
    }
    for (const auto& entry : defaults.GetTextures()) {
        if (m_TexEnvs.count(entry.first))
            continue;
        // Elements 0 and 5 of the matrix hold the scale, 12 and 13 the offset. No texture
        // reference is taken from the defaults, so the new entry's IDs stay 0.
        const float* matrix = entry.second.texEnv->GetMatrix();
        TavroTexEnv texEnv;
        texEnv.m_Scale[0] = matrix[0];
        texEnv.m_Scale[1] = matrix[5];
        texEnv.m_Offset[0] = matrix[12];
        texEnv.m_Offset[1] = matrix[13];
        m_TexEnvs.emplace(entry.first, texEnv);
        added = true;
    }
    return added;
}

// Walks the sheet's properties, not the store's: a stored value the sheet lacks is skipped, and a
// sheet property with no stored value is not set. IDs are copied out first so that no Set call
// runs while the sheet's own container is being iterated.
void TavroPropertySheet::AssignDefinedPropertiesTo(Tincture::PropertySheet& sheet) const {
    const bool linear = GetActiveColorSpace() == 1;
    std::vector<int32_t> ids;
    for (const auto& entry : sheet.GetFloats())
        ids.push_back(entry.first);
    for (int32_t id : ids) {
        auto found = m_Floats.find(id);
        if (found != m_Floats.end())
            sheet.SetFloat(id, found->second);
    }
    ids.clear();
    for (const auto& entry : sheet.GetVectors())
        ids.push_back(entry.first);
    for (int32_t id : ids) {
        auto found = m_Colors.find(id);
        if (found == m_Colors.end())
            continue;
        ColorValue c = found->second;
        // Plain vectors are kept in m_Colors too and must arrive unchanged, hence the
        // IsColorProperty test. Alpha is not converted, and c is a copy, so repeated calls do not
        // convert twice.
        if (linear && sheet.IsColorProperty(id)) {
            c.r = GammaToLinearSpace(c.r);
            c.g = GammaToLinearSpace(c.g);
            c.b = GammaToLinearSpace(c.b);
        }
        sheet.SetVector4(id, c.r, c.g, c.b, c.a);
    }
    ids.clear();
    for (const auto& entry : sheet.GetTextures())
        ids.push_back(entry.first);
    for (int32_t id : ids) {
        auto found = m_TexEnvs.find(id);
        if (found == m_TexEnvs.end())
            continue;
        const TavroTexEnv& t = found->second;
        sheet.SetTextureWithScaleOffset(id, t.ResolveTexture(), t.m_Scale[0], t.m_Scale[1], t.m_Offset[0], t.m_Offset[1]);
    }
}

void TavroPropertySheet::AddMissingFrom(const TavroPropertySheet& other) {
    for (const auto& entry : other.m_TexEnvs)
        m_TexEnvs.emplace(entry);
    for (const auto& entry : other.m_Floats)
        m_Floats.emplace(entry);
    for (const auto& entry : other.m_Colors)
        m_Colors.emplace(entry);
}

namespace {

// The shifts put the least significant byte first on any host: 0x01020304 is stored as 04 03 02
// 01.
void PutWord(std::vector<uint8_t>& out, uint32_t word) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(word >> (8 * i)));
}
void PutFloat(std::vector<uint8_t>& out, float value) {
    uint32_t word;
    std::memcpy(&word, &value, 4);
    PutWord(out, word);
}
// The length word leaves out the padding: a 5-byte name takes 4 + 5 + 3 = 12 bytes. Padding is
// measured from the start of out, and Reader::Name measures from the start of its data, so a sheet
// has to begin at a multiple of 4 in out for the two to agree.
void PutName(std::vector<uint8_t>& out, int32_t id) {
    const std::string name = Tincture::PropertyNameRegistry::GetName(id);
    PutWord(out, uint32_t(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    while (out.size() % 4 != 0)
        out.push_back(0);
}

// Map order is ID order, which can differ between runs; sorting by name keeps the bytes the same.
// The result holds iterators, so the map must outlive it unchanged.
template <typename Map>
std::vector<typename Map::const_iterator> SortedByName(const Map& map) {
    std::vector<typename Map::const_iterator> entries;
    for (auto it = map.begin(); it != map.end(); ++it)
        entries.push_back(it);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return std::strcmp(Tincture::PropertyNameRegistry::GetName(a->first),
                           Tincture::PropertyNameRegistry::GetName(b->first)) < 0;
    });
    return entries;
}

// A cursor over bytes it does not own. m_Pos never passes m_Size, which keeps the unsigned m_Size
// - m_Pos from wrapping. A failed call may already have moved past a length or count, so callers
// stop at the first failure.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    bool Word(uint32_t& out) {
        if (m_Size - m_Pos < 4)
            return false;
        std::memcpy(&out, m_Data + m_Pos, 4);
        m_Pos += 4;
        return true;
    }
    bool Float(float& out) {
        uint32_t word;
        if (!Word(word))
            return false;
        std::memcpy(&out, &word, 4);
        return true;
    }
    bool Name(std::string& out) {
        uint32_t length;
        if (!Word(length) || length > m_Size - m_Pos)
            return false;
        out.assign(reinterpret_cast<const char*>(m_Data + m_Pos), length);
        m_Pos += length;
        // Rounds up to a multiple of 4: 9 becomes 12, 12 stays. Data that ends inside the padding
        // is refused.
        const size_t padded = (m_Pos + 3) & ~size_t(3);
        if (padded > m_Size)
            return false;
        m_Pos = padded;
        return true;
    }
    // A count is refused when even the smallest entries it announces would not fit in what remains.
    bool Count(uint32_t& out, size_t smallestEntry) {
        return Word(out) && uint64_t(out) * smallestEntry <= uint64_t(m_Size - m_Pos);
    }
    size_t Position() const { return m_Pos; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Pos = 0;
};

} // namespace

void TavroPropertySheet::Write(std::vector<uint8_t>& out) const {
    PutWord(out, uint32_t(m_TexEnvs.size()));
    for (const auto& it : SortedByName(m_TexEnvs)) {
        PutName(out, it->first);
        // textureInstanceID is not part of this form, so Read leaves it at 0.
        PutWord(out, uint32_t(it->second.fileID));
        PutWord(out, uint32_t(it->second.pathID));
        PutFloat(out, it->second.m_Scale[0]);
        PutFloat(out, it->second.m_Scale[1]);
        PutFloat(out, it->second.m_Offset[0]);
        PutFloat(out, it->second.m_Offset[1]);
    }
    PutWord(out, uint32_t(m_Floats.size()));
    for (const auto& it : SortedByName(m_Floats)) {
        PutName(out, it->first);
        PutFloat(out, it->second);
    }
    PutWord(out, uint32_t(m_Colors.size()));
    for (const auto& it : SortedByName(m_Colors)) {
        PutName(out, it->first);
        PutFloat(out, it->second.r);
        PutFloat(out, it->second.g);
        PutFloat(out, it->second.b);
        PutFloat(out, it->second.a);
    }
}

// Entries gather in a local sheet that replaces this one only once all three maps are read. On
// failure consumed is not written. Bytes after the last map are no error; consumed tells where
// they start.
bool TavroPropertySheet::Read(const uint8_t* data, size_t size, size_t* consumed) {
    m_TexEnvs.clear();
    m_Floats.clear();
    m_Colors.clear();
    Reader reader(data, size);
    TavroPropertySheet read;
    uint32_t count;
    std::string name;
    // The smallest entry is a length word, two ID words and four floats, 28 bytes: with 100 bytes
    // left a count of 3 passes and 4 is refused.
    bool ok = reader.Count(count, 4 + 24);
    for (uint32_t i = 0; ok && i < count; ++i) {
        TavroTexEnv texEnv;
        uint32_t file = 0, path = 0;
        ok = reader.Name(name) && reader.Word(file) && reader.Word(path) && reader.Float(texEnv.m_Scale[0]) &&
             reader.Float(texEnv.m_Scale[1]) && reader.Float(texEnv.m_Offset[0]) && reader.Float(texEnv.m_Offset[1]);
        texEnv.fileID = int32_t(file);
        texEnv.pathID = int32_t(path);
        if (ok)
            read.m_TexEnvs.emplace(Tincture::PropertyNameRegistry::Init(name), texEnv);
    }
    ok = ok && reader.Count(count, 4 + 4);
    for (uint32_t i = 0; ok && i < count; ++i) {
        float value = 0;
        ok = reader.Name(name) && reader.Float(value);
        if (ok)
            read.m_Floats.emplace(Tincture::PropertyNameRegistry::Init(name), value);
    }
    ok = ok && reader.Count(count, 4 + 16);
    for (uint32_t i = 0; ok && i < count; ++i) {
        ColorValue c;
        ok = reader.Name(name) && reader.Float(c.r) && reader.Float(c.g) && reader.Float(c.b) && reader.Float(c.a);
        if (ok)
            read.m_Colors.emplace(Tincture::PropertyNameRegistry::Init(name), c);
    }
    if (!ok)
        return false;
    *this = std::move(read);
    if (consumed != nullptr)
        *consumed = reader.Position();
    return true;
}
