#include "engine/shaders/PropertySheet.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/log/Log.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/ShaderParser.h"
#include "engine/shaders/ShaderTags.h"

namespace Tincture {

namespace {

const float kZeroFloat = 0.0f;
const float kZeroVector[4] = {0, 0, 0, 0};
const float kIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const uint32_t kZeroHandle = 0;

const char* const kDimensionNames[6] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};

const char* DimensionName(int dimension) {
    return dimension >= 0 && dimension < 6 ? kDimensionNames[dimension] : "unknown";
}

struct RuntimeGlobals {
    PropertySheet* globalSheet = nullptr;
    // One array of six, made at start-up and destroyed at clean-up, so a second start-up binds fresh defaults.
    TexEnv* defaults = nullptr;
    TexEnv builtins[kBuiltinTextureCount];
    int maximumLOD = INT_MAX;
    bool initialized = false;
};

RuntimeGlobals& Globals() {
    static RuntimeGlobals globals;
    return globals;
}

// A built-in's values on the device; zero when there is no device.
const float* BuiltinVector(int32_t id) {
    static float scratch[4];
    const int index = int(uint32_t(id) & 0x3FFFFFFFu);
    if (!IsGfxDevice() || index >= kShaderVecCount) {
        std::fill(scratch, scratch + 4, 0.0f);
        return scratch;
    }
    return &GetGfxDevice().GetBuiltinParamValues().GetVector(index).x;
}

const float* BuiltinMatrix(int32_t id) {
    const int index = int(uint32_t(id) & 0x3FFFFFFFu);
    if (!IsGfxDevice() || index >= kShaderMatCount)
        return kIdentityMatrix;
    return GetGfxDevice().GetBuiltinParamValues().GetMatrix(index).GetPtr();
}

float* BuiltinVectorWritable(int32_t id) {
    return const_cast<float*>(BuiltinVector(id));
}

// The built-in default textures a texture property names ("white", "black", "red", "gray", "grey", "bump") are 1x1
// textures made on the current device the first time a binding needs one; a new device starts without them. The
// ramps, lightmaps and other built-ins are set by their owners.
TextureID BuiltinDefaultTexture(int index) {
    if (!IsGfxDevice() || index < 0 || index >= kBuiltinTextureCount)
        return TextureID();
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    if (!values.GetTexture(0).texture.IsValid()) {
        static const struct {
            int index;
            uint8_t rgba[4];
        } kDefaults[] = {{0, {255, 255, 255, 255}}, {1, {0, 0, 0, 0}},         {2, {255, 0, 0, 0}},
                         {3, {128, 128, 128, 128}}, {4, {128, 128, 128, 128}}, {7, {128, 128, 255, 128}}};
        for (const auto& entry : kDefaults) {
            const TextureID id = device.CreateTextureID();
            device.UploadTexture2D(id, kTexDim2D, entry.rgba, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
            device.SetTextureParams(id, kTexDim2D, 0, 0, 1, false, 0);
            values.SetTexture(entry.index, BuiltinTextureBinding{id, kTexDim2D});
        }
    }
    return values.GetTexture(index).texture;
}

// The binding of a built-in default texture (a property's fallback). A slot bound from a texture object keeps that
// binding (with the texture's UV scale and mip bias) while the device's slot still holds its texture; a slot the
// device holds something else in (set by its owner, or the 1x1 defaults made here) is taken from the device.
TexEnv* BuiltinBinding(int32_t id) {
    const int index = int(uint32_t(id) & 0x3FFFFFFFu);
    if (index >= kBuiltinTextureCount)
        return nullptr;
    TexEnv& binding = Globals().builtins[index];
    const TextureID texture = BuiltinDefaultTexture(index);
    // The slot keeps its texture's dimension: a volume built-in (the LOD dither mask) binds as a volume.
    const int dimension =
        IsGfxDevice() ? GetGfxDevice().GetBuiltinParamValues().GetTexture(index).dimension : int(kTexDim2D);
    if (texture.IsValid() && binding.GetTextureID() == texture && binding.GetDimension() == dimension)
        return &binding;
    binding.InitDefault(dimension);
    binding.SetTextureInfo(texture, 1.0f, 1.0f);
    return &binding;
}

bool DimensionFits(const TexEnv& binding, int dimension) {
    return binding.HasTexture() && (dimension == kTexDimAny || binding.GetDimension() == dimension);
}

} // namespace

// ---- TexEnv ----

DefaultTextureSource& GetDefaultTextureSource() {
    static DefaultTextureSource source = nullptr;
    return source;
}

TexEnv::TexEnv(int32_t defaultTextureID, int32_t matrixPropertyID, int dimension, int texGenMode)
    : m_Dimension(dimension), m_PropertyDimension(dimension), m_MatrixProperty(matrixPropertyID),
      m_IdentityMatrix(matrixPropertyID == -1), m_TexGenMode(texGenMode), m_DefaultTexture(defaultTextureID) {}

TexEnv::TexEnv(const TexEnv& other)
    : m_Dimension(other.m_Dimension), m_PropertyDimension(other.m_PropertyDimension),
      m_AssignedTextureID(other.m_AssignedTextureID), m_TextureID(other.m_TextureID), m_MipBias(other.m_MipBias),
      m_MatrixProperty(other.m_MatrixProperty), m_IdentityMatrix(other.m_IdentityMatrix),
      m_RenderTexture(other.m_RenderTexture), m_TexGenMode(other.m_TexGenMode), m_DefaultTexture(other.m_DefaultTexture) {
    std::memcpy(m_UVScale, other.m_UVScale, sizeof(m_UVScale));
    std::memcpy(m_Matrix, other.m_Matrix, sizeof(m_Matrix));
    std::memcpy(m_ScaleOffset, other.m_ScaleOffset, sizeof(m_ScaleOffset));
    Link(other.m_Texture);
}

TexEnv::~TexEnv() {
    Unlink();
}

void TexEnv::InitDefault(int dimension) {
    m_Dimension = m_PropertyDimension = dimension;
}

void TexEnv::Link(TexEnvTexture* texture) {
    if (m_Texture == texture)
        return;
    Unlink();
    if (texture != nullptr)
        texture->AddTexEnvUser(this);
}

void TexEnv::Unlink() {
    if (m_Texture != nullptr)
        m_Texture->RemoveTexEnvUser(this, m_TextureUserIndex);
    SetTextureUser(nullptr, -1);
}

void TexEnv::MarkOwnerChanged() {
    if (m_Owner != nullptr && m_Owner->GetOwner() != nullptr)
        m_Owner->GetOwner()->SetPropertiesChanged();
}

void TexEnv::AssignTexture(TextureID gpuID, int dimension, TexEnvTexture* texture, float* scaleOffsetVector) {
    m_ScaleOffsetVector = scaleOffsetVector;
    m_AssignedTextureID = gpuID;
    if (gpuID.IsValid()) {
        m_TextureID = gpuID;
    } else if (m_DefaultTexture == -1) {
        m_TextureID = TextureID();
    } else if (!IsBuiltinPropertyID(m_DefaultTexture)) {
        const TexEnv* global = GetGlobalProperties().GetTexEnv(m_DefaultTexture);
        m_TextureID = global != nullptr ? global->m_TextureID : TextureID();
    } else {
        const int index = int(uint32_t(m_DefaultTexture) & 0x3FFFFFFFu);
        m_TextureID = BuiltinDefaultTexture(index);
    }
    m_Dimension = dimension;
    m_UVScale[0] = m_UVScale[1] = 1.0f;
    m_MipBias = 0.0f;
    if (texture != nullptr) {
        m_UVScale[0] = texture->uvScale[0];
        m_UVScale[1] = texture->uvScale[1];
        m_MipBias = texture->mipBias;
        Link(texture);
    }
}

void TexEnv::SetTexture(TextureID gpuID, int dimension, TexEnvTexture* texture, float* scaleOffsetVector) {
    AssignTexture(gpuID, dimension, texture, scaleOffsetVector);
    if (texture != nullptr && m_PropertyDimension != kTexDimAny && m_PropertyDimension != texture->GetDimension()) {
        const std::string message = std::string("Error assigning ") + DimensionName(texture->GetDimension()) +
                                    " texture to " + DimensionName(m_PropertyDimension) +
                                    " texture property: Dimensions must match";
        ErrorString(message.c_str());
    }
}

TexEnv* GetBuiltinTextureBinding(int slot) {
    return slot >= 0 && slot < kBuiltinTextureCount ? &Globals().builtins[slot] : nullptr;
}

void PublishBuiltinTexture(int slot) {
    TexEnv* binding = GetBuiltinTextureBinding(slot);
    if (binding == nullptr || !IsGfxDevice())
        return;
    BuiltinTextureBinding published;
    if (binding->GetTextureID().IsValid())
        published = BuiltinTextureBinding{binding->GetTextureID(), binding->GetDimension()};
    GetGfxDevice().GetBuiltinParamValues().SetTexture(slot, published);
}

bool IsTextureDimensionSupported(int dimension) {
    return dimension != kTexDim3D || GetDeviceCaps().supports3DTextures;
}

int TexEnv::SetTextureFromObject(TexEnvTexture* texture, float* outTexel, int builtinTexelSlot) {
    if (texture == nullptr) {
        AssignTexture(TextureID(), kTexDimNone, nullptr, nullptr);
        return 0;
    }
    SetTexture(texture->GetGpuTextureID(), texture->GetDimension(), texture, nullptr);
    // The device texture's size: a padded texture's is larger than its image.
    const float texel[4] = {texture->GetTexelSizeX(), texture->GetTexelSizeY(), float(texture->GetDeviceWidth()),
                            float(texture->GetDeviceHeight())};
    if (outTexel != nullptr)
        std::copy(texel, texel + 4, outTexel);
    if (builtinTexelSlot != -1)
        GetGfxDevice().GetBuiltinParamValues().SetVector(builtinTexelSlot, texel);
    return 1;
}

void TexEnv::ForgetTexture() {
    // Already out of the texture's list; binding its freed GPU name would sample whatever reuses it.
    SetTextureUser(nullptr, -1);
    SetTexture(TextureID(), kTexDimNone, nullptr, m_ScaleOffsetVector);
    if (m_ScaleOffsetVector != nullptr) {
        m_ScaleOffsetVector[0] = m_ScaleOffset[0];
        m_ScaleOffsetVector[1] = m_ScaleOffset[1];
    }
}

void TexEnv::SetTextureInfo(TextureID gpuID, float uvScaleX, float uvScaleY) {
    m_TextureID = gpuID;
    m_MipBias = 0.0f;
    Unlink();
    m_UVScale[0] = uvScaleX;
    m_UVScale[1] = uvScaleY;
    m_ScaleOffsetVector = nullptr;
}

void TexEnv::RefreshMatrix() {
    m_Matrix[0] = m_ScaleOffset[0];
    m_Matrix[5] = m_ScaleOffset[1];
    m_Matrix[12] = m_ScaleOffset[2];
    m_Matrix[13] = m_ScaleOffset[3];
}

void TexEnv::SetScale(float x, float y) {
    if (std::fabs(x - 1.0f) < 1e-6f && std::fabs(y - 1.0f) < 1e-6f) {
        x = y = 1.0f;
    } else {
        m_IdentityMatrix = false;
    }
    m_ScaleOffset[0] = x;
    m_ScaleOffset[1] = y;
    m_Matrix[0] = x;
    m_Matrix[5] = y;
}

void TexEnv::SetOffset(float x, float y) {
    if (std::fabs(x) < 1e-6f && std::fabs(y) < 1e-6f) {
        x = y = 0.0f;
    } else {
        m_IdentityMatrix = false;
    }
    m_ScaleOffset[2] = x;
    m_ScaleOffset[3] = y;
    m_Matrix[12] = x;
    m_Matrix[13] = y;
}

void TexEnv::SetScaleOffsetComponent(int index, float value) {
    if (index < 0 || index > 3)
        return;
    m_IdentityMatrix = false;
    m_ScaleOffset[index] = value;
    RefreshMatrix();
}

void TexEnv::SetMatrix(const float matrix[16]) {
    m_MatrixProperty = -1;
    std::memcpy(m_Matrix, matrix, sizeof(m_Matrix));
    m_IdentityMatrix = false;
}

void TexEnv::SetUVScale(float x, float y) {
    m_UVScale[0] = x;
    m_UVScale[1] = y;
    if (m_ScaleOffsetVector != nullptr) {
        m_ScaleOffsetVector[0] = x * m_ScaleOffset[0];
        m_ScaleOffsetVector[1] = y * m_ScaleOffset[1];
        m_ScaleOffsetVector[2] = m_ScaleOffset[2];
        m_ScaleOffsetVector[3] = m_ScaleOffset[3];
    }
    MarkOwnerChanged();
}

void TexEnv::SetTextureID(TextureID id) {
    // An ID of none (a texture not on the device yet) leaves the binding to the default texture when drawn.
    m_AssignedTextureID = id;
    m_TextureID = id;
    MarkOwnerChanged();
}

void TexEnv::SetMipBias(float bias) {
    m_MipBias = bias;
    MarkOwnerChanged();
}

void TexEnv::PrepareData(int propertyID, int matrixPropertyOverride, const PropertySheet* sheet, TexEnvData& out) {
    PrepareTextureData(propertyID, out);
    PrepareMatrix(matrixPropertyOverride, sheet, out);
}

void TexEnv::PrepareTextureData(int propertyID, TexEnvData& out) {
    if (!m_TextureID.IsValid()) {
        // Nothing assigned and no default named: the engine's default texture of the declared dimension (a grey
        // 2D, cube or volume texture), bound as that dimension; without that table (no render module) white.
        const int dimension = m_PropertyDimension >= 0 && m_PropertyDimension <= kTexDimAny ? m_PropertyDimension
                                                                                            : kTexDim2D;
        const DefaultTextureSource source = GetDefaultTextureSource();
        const TextureID byDimension = source != nullptr ? source(dimension) : TextureID();
        if (byDimension.IsValid()) {
            m_TextureID = byDimension;
            m_Dimension = dimension > kTexDimNone && dimension < kTexDimAny ? dimension : kTexDim2D;
        } else {
            m_TextureID = BuiltinDefaultTexture(0);
        }
        if (m_Dimension == kTexDimNone || m_Dimension == kTexDimAny)
            m_Dimension = kTexDim2D;
    }
    out.texture = m_TextureID;
    out.propertyID = propertyID;
    out.mipBias = m_MipBias;
    // A binding showing its default texture has no dimension of its own: it binds as its property's.
    const int boundDimension = m_Dimension != kTexDimNone && m_Dimension != kTexDimAny ? m_Dimension
                               : m_PropertyDimension > kTexDimNone && m_PropertyDimension < kTexDimAny
                                   ? m_PropertyDimension
                                   : kTexDim2D;
    out.flags = uint16_t(uint32_t(boundDimension & 15) | uint32_t(m_TexGenMode & 15) << 4);
}

void TexEnv::PrepareMatrix(int matrixPropertyOverride, const PropertySheet* sheet, TexEnvData& out) const {
    bool identity;
    if (matrixPropertyOverride == -1) {
        if (m_MatrixProperty != -1 && sheet != nullptr) {
            int count = 0;
            const float* m = sheet->FindMatrix(m_MatrixProperty, 16, &count, nullptr);
            std::memcpy(out.matrix, m, sizeof(out.matrix));
            identity = false;
        } else {
            std::memcpy(out.matrix, m_Matrix, sizeof(out.matrix));
            identity = m_IdentityMatrix;
        }
    } else {
        int count = 0;
        const float* m = sheet != nullptr ? sheet->FindMatrix(matrixPropertyOverride, 16, &count, nullptr)
                                          : kIdentityMatrix;
        std::memcpy(out.matrix, m, sizeof(out.matrix));
        identity = false;
    }
    if (m_UVScale[0] != 1.0f || m_UVScale[1] != 1.0f) {
        for (int i : {0, 4, 8, 12})
            out.matrix[i] *= m_UVScale[0];
        for (int i : {1, 5, 9, 13})
            out.matrix[i] *= m_UVScale[1];
        identity = false;
    }
    out.flags = uint16_t((out.flags & ~uint32_t(TexEnvData::kIdentityFlag)) |
                         (identity ? uint32_t(TexEnvData::kIdentityFlag) : 0u));
}

TexEnvTexture::~TexEnvTexture() {
    DetachTexEnvUsers();
}

void TexEnvTexture::AddTexEnvUser(TexEnv* binding) {
    if (!m_Bindings.push_back(binding))
        return; // reported by the array; the binding stays without a texture to follow
    binding->SetTextureUser(this, int(m_Bindings.size()) - 1);
}

void TexEnvTexture::RemoveTexEnvUser(TexEnv* binding, int index) {
    // A binding names its own index; one that does not match (never added here) leaves the list as it is.
    if (index < 0 || size_t(index) >= m_Bindings.size() || m_Bindings[size_t(index)] != binding)
        return;
    TexEnv* last = m_Bindings.back();
    m_Bindings[size_t(index)] = last;
    last->SetTextureUser(this, index);
    m_Bindings.pop_back();
    binding->SetTextureUser(nullptr, -1);
}

void TexEnvTexture::ClearTexEnvUsers() {
    for (size_t i = 0; i < m_Bindings.size(); ++i)
        m_Bindings[i]->SetTextureUser(nullptr, -1);
    m_Bindings.clear();
}

void TexEnvTexture::DetachTexEnvUsers() {
    // Out of the list before they fall back, so nothing they do on the way reaches it.
    DynamicArray<TexEnv*> bindings(kMemDynamicArray);
    std::swap(bindings, m_Bindings);
    for (size_t i = 0; i < bindings.size(); ++i)
        bindings[i]->ForgetTexture();
}

void TexEnvTexture::NotifyUVScale(float x, float y) {
    uvScale[0] = x;
    uvScale[1] = y;
    for (size_t i = 0; i < m_Bindings.size(); ++i)
        m_Bindings[i]->SetUVScale(x, y);
}

void TexEnvTexture::NotifyTextureID(TextureID id) {
    for (size_t i = 0; i < m_Bindings.size(); ++i)
        m_Bindings[i]->SetTextureID(id);
}

void TexEnvTexture::NotifyMipBias(float bias) {
    if (mipBias == bias)
        return;
    mipBias = bias;
    for (size_t i = 0; i < m_Bindings.size(); ++i)
        m_Bindings[i]->SetMipBias(bias);
}

// ---- PropertySheet ----

PropertySheet::PropertySheet(const PropertySheet& other)
    : ThreadSharedObject(), m_Floats(other.m_Floats), m_Vectors(other.m_Vectors), m_Matrices(other.m_Matrices),
      m_MatrixBuffer(other.m_MatrixBuffer), m_ColorIDs(other.m_ColorIDs), m_Handles(other.m_Handles) {
    for (const auto& entry : other.m_Textures) {
        TextureProperty copy;
        copy.texEnv.reset(new TexEnv(*entry.second.texEnv));
        copy.texEnv->SetOwner(this);
        LinkTextureVectors(copy, entry.first);
        // A source link into a gone device's built-in values is not read.
        const bool stale = entry.second.builtinGeneration != GetGfxDeviceGeneration();
        const bool scaleOffsetLive = !(entry.second.scaleOffsetBuiltin && stale);
        const bool texelSizeLive = !(entry.second.texelSizeBuiltin && stale);
        if (scaleOffsetLive && entry.second.scaleOffsetVector != nullptr &&
            copy.scaleOffsetVector != entry.second.scaleOffsetVector)
            std::memcpy(copy.scaleOffsetVector, entry.second.scaleOffsetVector, 16);
        if (texelSizeLive && entry.second.texelSizeVector != nullptr &&
            copy.texelSizeVector != entry.second.texelSizeVector)
            std::memcpy(copy.texelSizeVector, entry.second.texelSizeVector, 16);
        copy.texEnv->SetScaleOffsetVector(copy.scaleOffsetVector);
        m_Textures.emplace(entry.first, std::move(copy));
    }
}

PropertySheet::~PropertySheet() = default;

void PropertySheet::SetVectorComponent(int32_t id, int component, float value) {
    if (component < 0 || component > 3)
        return;
    Vector4Value& v = m_Vectors[id];
    (&v.x)[component] = value;
}

void PropertySheet::SetMatrix(int32_t id, int count, const float* values) {
    if (count < 0)
        return;
    auto found = m_Matrices.find(id);
    if (found != m_Matrices.end() && found->second.second >= count) {
        std::copy(values, values + count, m_MatrixBuffer.begin() + found->second.first);
        found->second.second = count;
        return;
    }
    const int32_t start = int32_t(m_MatrixBuffer.size());
    m_MatrixBuffer.insert(m_MatrixBuffer.end(), values, values + count);
    m_Matrices[id] = std::make_pair(start, int32_t(count));
}

namespace {

// Where one of a texture property's companion vectors ("<name>_ST" or "<name>_TexelSize") lives: a built-in vector's
// index, else the user ID of the name (registered by the first ask, as every ask registers it when missing).
struct CompanionVector {
    bool known = false;
    int builtin = -1;
    int32_t id = -1;
};

void FindCompanionVector(CompanionVector& v, const char* name, const char* suffix) {
    const std::string full = std::string(name) + suffix;
    v.builtin = FindBuiltinVectorParam(full.c_str());
    v.id = v.builtin >= 0 ? -1 : PropertyNameRegistry::Init(full);
    v.known = true;
}

// The two answers for a texture property ID, each found when first needed and kept for the registry's generation:
// every sheet made or copied links its textures (a material copy makes or copies several sheets), and the names,
// the built-in search and the registry look-ups were most of a small sheet's copy. A registered ID keeps its name
// for the whole generation and the built-in table is fixed, so a kept answer cannot change within one, and each
// name is registered at the same first need as before. An ID not registered (its name reads "<noninit>" until it
// is) is not kept. Per thread, as the registry's callers are.
struct CompanionVectors {
    int32_t property = -1;
    CompanionVector scaleOffset;
    CompanionVector texelSize;
};

CompanionVectors& CompanionVectorsOf(int32_t id, const char*& name) {
    thread_local std::vector<CompanionVectors> kept;
    thread_local uint32_t keptGeneration = 0;
    thread_local CompanionVectors unkept;
    const uint32_t generation = PropertyNameRegistry::GetGeneration();
    if (keptGeneration != generation) {
        kept.clear();
        keptGeneration = generation;
    }
    name = nullptr;
    for (CompanionVectors& k : kept)
        if (k.property == id)
            return k;
    name = PropertyNameRegistry::GetName(id);
    if (std::strcmp(name, "<noninit>") == 0) {
        unkept = CompanionVectors{};
        return unkept;
    }
    kept.push_back(CompanionVectors{id, {}, {}});
    return kept.back();
}

} // namespace

void PropertySheet::LinkTextureVectors(TextureProperty& property, int32_t id) {
    // A link into the built-in values of a device that is gone is made again on the current one.
    if ((property.scaleOffsetBuiltin || property.texelSizeBuiltin) &&
        property.builtinGeneration != GetGfxDeviceGeneration()) {
        if (property.scaleOffsetBuiltin)
            property.scaleOffsetVector = nullptr;
        if (property.texelSizeBuiltin)
            property.texelSizeVector = nullptr;
        property.scaleOffsetBuiltin = property.texelSizeBuiltin = false;
        LinkTextureVectors(property, id);
        if (property.texEnv != nullptr)
            property.texEnv->SetScaleOffsetVector(property.scaleOffsetVector);
        return;
    }
    if (property.scaleOffsetVector != nullptr && property.texelSizeVector != nullptr)
        return;
    const char* name = nullptr;
    CompanionVectors& vectors = CompanionVectorsOf(id, name);
    const auto nameOf = [&] { return name != nullptr ? name : (name = PropertyNameRegistry::GetName(id)); };
    if (property.scaleOffsetVector == nullptr) {
        if (!vectors.scaleOffset.known)
            FindCompanionVector(vectors.scaleOffset, nameOf(), "_ST");
        if (vectors.scaleOffset.builtin >= 0) {
            property.scaleOffsetVector = BuiltinVectorWritable(vectors.scaleOffset.builtin | kPropertyBuiltinVector);
            property.scaleOffsetBuiltin = true;
            property.builtinGeneration = GetGfxDeviceGeneration();
        } else {
            auto inserted = m_Vectors.emplace(vectors.scaleOffset.id, Vector4Value{1, 1, 0, 0});
            property.scaleOffsetVector = &inserted.first->second.x;
        }
    }
    if (property.texelSizeVector == nullptr) {
        if (!vectors.texelSize.known)
            FindCompanionVector(vectors.texelSize, nameOf(), "_TexelSize");
        if (vectors.texelSize.builtin >= 0) {
            property.texelSizeVector = BuiltinVectorWritable(vectors.texelSize.builtin | kPropertyBuiltinVector);
            property.texelSizeBuiltin = true;
            property.builtinGeneration = GetGfxDeviceGeneration();
        } else {
            auto inserted = m_Vectors.emplace(vectors.texelSize.id, Vector4Value{1, 1, 1, 1});
            property.texelSizeVector = &inserted.first->second.x;
        }
    }
}

PropertySheet::TextureProperty& PropertySheet::GetOrCreateTextureProperty(int32_t id) {
    auto found = m_Textures.find(id);
    if (found == m_Textures.end()) {
        TextureProperty property;
        property.texEnv.reset(new TexEnv());
        property.texEnv->SetOwner(this);
        found = m_Textures.emplace(id, std::move(property)).first;
    }
    LinkTextureVectors(found->second, id);
    return found->second;
}

void PropertySheet::AddTextureProperty(int32_t id, std::unique_ptr<TexEnv> binding) {
    TextureProperty property;
    binding->SetOwner(this);
    property.texEnv = std::move(binding);
    m_Textures[id] = std::move(property);
}

TexEnv* PropertySheet::SetTexture(int32_t id, TexEnvTexture* texture) {
    return BindTexture(id, texture, nullptr);
}

TexEnv* PropertySheet::SetTextureWithScaleOffset(int32_t id, TexEnvTexture* texture, float sx, float sy, float ox,
                                                 float oy) {
    const float scaleOffset[4] = {sx, sy, ox, oy};
    return BindTexture(id, texture, scaleOffset);
}

// Binds the texture, places it (when a scale and offset come with it), writes "_ST", and only then "_TexelSize" and
// the dimension check; a plain bind writes "_TexelSize" and checks before "_ST".
TexEnv* PropertySheet::BindTexture(int32_t id, TexEnvTexture* texture, const float* scaleOffset) {
    TextureProperty& property = GetOrCreateTextureProperty(id);
    TexEnv& binding = *property.texEnv;
    binding.SetRenderTexture(false);
    // Bound through the binding's own check, so a mismatch logs the binding's message and then the sheet's, which
    // names the property.
    if (texture != nullptr)
        binding.SetTexture(texture->GetGpuTextureID(), texture->GetDimension(), texture, nullptr);
    else
        binding.AssignTexture(TextureID(), kTexDimNone, nullptr, nullptr);
    binding.SetScaleOffsetVector(property.scaleOffsetVector);
    const auto writeTexelSizeAndCheck = [&] {
        if (texture == nullptr) {
            std::fill(property.texelSizeVector, property.texelSizeVector + 4, 1.0f);
            return;
        }
        property.texelSizeVector[0] = texture->GetTexelSizeX();
        property.texelSizeVector[1] = texture->GetTexelSizeY();
        // The device texture's size: a padded texture's is larger than its image.
        property.texelSizeVector[2] = float(texture->GetDeviceWidth());
        property.texelSizeVector[3] = float(texture->GetDeviceHeight());
        if (binding.GetPropertyDimension() != kTexDimAny && binding.GetPropertyDimension() != texture->GetDimension()) {
            const std::string message = std::string("Error assigning ") + DimensionName(texture->GetDimension()) +
                                        " texture to " + DimensionName(binding.GetPropertyDimension()) +
                                        " texture property '" + PropertyNameRegistry::GetName(id) +
                                        "': Dimensions must match";
            ErrorString(message.c_str());
        }
    };
    if (scaleOffset == nullptr)
        writeTexelSizeAndCheck();
    else {
        binding.SetOffset(scaleOffset[2], scaleOffset[3]);
        binding.SetScale(scaleOffset[0], scaleOffset[1]);
    }
    const float* uv = binding.GetUVScale();
    const float* so = binding.GetScaleOffset();
    property.scaleOffsetVector[0] = uv[0] * so[0];
    property.scaleOffsetVector[1] = uv[1] * so[1];
    property.scaleOffsetVector[2] = so[2];
    property.scaleOffsetVector[3] = so[3];
    if (scaleOffset != nullptr)
        writeTexelSizeAndCheck();
    return &binding;
}

TexEnv* PropertySheet::SetTextureWithID(int32_t id, TextureID gpuID, int width, int height, float texelX,
                                        float texelY, float uvScaleX, float uvScaleY) {
    TextureProperty& property = GetOrCreateTextureProperty(id);
    TexEnv& binding = *property.texEnv;
    if (gpuID.IsValid()) {
        binding.SetTexture(gpuID, kTexDim2D, nullptr, property.scaleOffsetVector);
        binding.SetUVScale(uvScaleX, uvScaleY);
        property.texelSizeVector[0] = texelX;
        property.texelSizeVector[1] = texelY;
        property.texelSizeVector[2] = float(width);
        property.texelSizeVector[3] = float(height);
    } else {
        binding.SetTexture(TextureID(), kTexDimNone, nullptr, property.scaleOffsetVector);
        std::fill(property.texelSizeVector, property.texelSizeVector + 4, 1.0f);
    }
    const float* uv = binding.GetUVScale();
    const float* so = binding.GetScaleOffset();
    property.scaleOffsetVector[0] = uv[0] * so[0];
    property.scaleOffsetVector[1] = uv[1] * so[1];
    property.scaleOffsetVector[2] = so[2];
    property.scaleOffsetVector[3] = so[3];
    return &binding;
}

void PropertySheet::SetTextureScale(int32_t id, float x, float y) {
    TextureProperty& property = GetOrCreateTextureProperty(id);
    property.texEnv->SetScale(x, y);
    property.scaleOffsetVector[0] = x * property.texEnv->GetUVScale()[0];
    property.scaleOffsetVector[1] = y * property.texEnv->GetUVScale()[1];
}

void PropertySheet::SetTextureOffset(int32_t id, float x, float y) {
    TextureProperty& property = GetOrCreateTextureProperty(id);
    property.texEnv->SetOffset(x, y);
    property.scaleOffsetVector[2] = x;
    property.scaleOffsetVector[3] = y;
}

void PropertySheet::SetTextureScaleOffsetComponent(int32_t id, int component, float value) {
    if (component < 0 || component > 3)
        return;
    TextureProperty& property = GetOrCreateTextureProperty(id);
    property.texEnv->SetScaleOffsetComponent(component, value);
    property.scaleOffsetVector[component] = component < 2 ? value * property.texEnv->GetUVScale()[component] : value;
}

const float* PropertySheet::GetFloatRef(int32_t id) const {
    auto found = m_Floats.find(id);
    return found != m_Floats.end() ? &found->second : &kZeroFloat;
}

const float* PropertySheet::GetVectorRef(int32_t id) const {
    auto found = m_Vectors.find(id);
    return found != m_Vectors.end() ? &found->second.x : kZeroVector;
}

const uint32_t* PropertySheet::GetHandleRef(int32_t id) const {
    auto found = m_Handles.find(id);
    return found != m_Handles.end() ? &found->second : &kZeroHandle;
}

const float* PropertySheet::GetMatrixData(int32_t id, int* count) const {
    auto found = m_Matrices.find(id);
    if (found == m_Matrices.end())
        return nullptr;
    if (count != nullptr)
        *count = found->second.second;
    return m_MatrixBuffer.data() + found->second.first;
}

TexEnv* PropertySheet::GetTexEnv(int32_t id) const {
    auto found = m_Textures.find(id);
    return found != m_Textures.end() ? found->second.texEnv.get() : nullptr;
}

const PropertySheet::TextureProperty* PropertySheet::GetTextureProperty(int32_t id) const {
    auto found = m_Textures.find(id);
    return found != m_Textures.end() ? &found->second : nullptr;
}

bool PropertySheet::HasProperty(int32_t id) const {
    return m_Floats.count(id) || m_Vectors.count(id) || m_Matrices.count(id) || m_Textures.count(id) ||
           m_Handles.count(id);
}

size_t PropertySheet::GetMemorySize() const {
    return sizeof(*this) + 8 * m_Floats.size() + 20 * m_Vectors.size() + 12 * m_Matrices.size() +
           m_MatrixBuffer.size() + 16 * m_Textures.size() + 8 * m_ColorIDs.size() + 8 * m_Handles.size();
}

const float* PropertySheet::FindFloat(int32_t id, int* source) const {
    int dummy;
    int& s = source != nullptr ? *source : dummy;
    if (id == -1) {
        s = kSourceNoID;
        return &kZeroFloat;
    }
    if (IsBuiltinPropertyID(id)) {
        s = kSourceBuiltin;
        return BuiltinVector(id);
    }
    auto found = m_Floats.find(id);
    if (found != m_Floats.end()) {
        s = kSourceSheet;
        return &found->second;
    }
    const PropertySheet& global = GetGlobalProperties();
    if (&global != this) {
        auto g = global.m_Floats.find(id);
        if (g != global.m_Floats.end()) {
            s = kSourceGlobal;
            return &g->second;
        }
    }
    s = kSourceNotFound;
    return &kZeroFloat;
}

const float* PropertySheet::FindVector(int32_t id, int* source) const {
    int dummy;
    int& s = source != nullptr ? *source : dummy;
    if (id == -1) {
        s = kSourceNoID;
        return kZeroVector;
    }
    if (IsBuiltinPropertyID(id)) {
        s = kSourceBuiltin;
        return BuiltinVector(id);
    }
    auto found = m_Vectors.find(id);
    if (found != m_Vectors.end()) {
        s = kSourceSheet;
        return &found->second.x;
    }
    const PropertySheet& global = GetGlobalProperties();
    if (&global != this) {
        auto g = global.m_Vectors.find(id);
        if (g != global.m_Vectors.end()) {
            s = kSourceGlobal;
            return &g->second.x;
        }
    }
    s = kSourceNotFound;
    return kZeroVector;
}

const float* PropertySheet::FindMatrix(int32_t id, int wanted, int* count, int* source) const {
    int dummy, dummyCount;
    int& s = source != nullptr ? *source : dummy;
    int& c = count != nullptr ? *count : dummyCount;
    const int capped = std::min(wanted, 16);
    if (id == -1) {
        s = kSourceNoID;
        c = capped;
        return kIdentityMatrix;
    }
    if (IsBuiltinPropertyID(id)) {
        s = kSourceBuiltin;
        c = capped;
        return BuiltinMatrix(id);
    }
    auto holds = [wanted](const std::pair<int32_t, int32_t>& entry) { return wanted > 16 || entry.second >= wanted; };
    auto found = m_Matrices.find(id);
    if (found != m_Matrices.end() && holds(found->second)) {
        s = kSourceSheet;
        c = std::min(found->second.second, wanted);
        return m_MatrixBuffer.data() + found->second.first;
    }
    const PropertySheet& global = GetGlobalProperties();
    if (&global != this) {
        auto g = global.m_Matrices.find(id);
        if (g != global.m_Matrices.end() && holds(g->second)) {
            s = kSourceGlobal;
            c = std::min(g->second.second, wanted);
            return global.m_MatrixBuffer.data() + g->second.first;
        }
    }
    s = kSourceNotFound;
    c = capped;
    return kIdentityMatrix;
}

TexEnv* PropertySheet::FindTexture(int32_t id, int dimension, int* source) const {
    int dummy;
    int& s = source != nullptr ? *source : dummy;
    const int fallbackDimension = dimension >= 0 && dimension <= kTexDimAny ? dimension : kTexDimAny;
    // ID -1 names no sheet texture and no global one either, so it ends as "not found" with the default binding of
    // the wanted dimension, like any name nothing holds.
    // A built-in texture (white, black, ...) is the device's own binding when it fits; other built-in IDs hold no
    // device texture. When the device's binding is empty or of another dimension the lookup goes on: a shader may
    // declare a texture property under a built-in name, and the material's texture (or its default) stands then.
    if (IsBuiltinPropertyID(id) && (uint32_t(id) & 0xC0000000u) == uint32_t(kPropertyBuiltinTexture)) {
        TexEnv* builtin = BuiltinBinding(id);
        if (builtin != nullptr && DimensionFits(*builtin, dimension)) {
            s = kSourceBuiltin;
            return builtin;
        }
    }
    auto found = m_Textures.find(id);
    if (found != m_Textures.end()) {
        TexEnv& binding = *found->second.texEnv;
        if (DimensionFits(binding, dimension)) {
            s = kSourceSheet;
            return &binding;
        }
        const int32_t fallback = binding.GetDefaultTexture();
        if (fallback != -1 && (uint32_t(fallback) & 0xC0000000u) == uint32_t(kPropertyBuiltinTexture)) {
            TexEnv* builtin = BuiltinBinding(fallback);
            if (builtin != nullptr && DimensionFits(*builtin, dimension)) {
                s = kSourceBuiltin;
                return builtin;
            }
        } else {
            TexEnv* global = GetGlobalProperties().GetTexEnv(fallback);
            if (global != nullptr && DimensionFits(*global, dimension)) {
                s = kSourceGlobal;
                return global;
            }
        }
    }
    const PropertySheet& global = GetGlobalProperties();
    if (&global != this) {
        TexEnv* g = global.GetTexEnv(id);
        if (g != nullptr && DimensionFits(*g, dimension)) {
            s = kSourceGlobal;
            return g;
        }
    }
    s = kSourceNotFound;
    return &GetDefaultTexEnv(fallbackDimension);
}

const uint32_t* PropertySheet::FindBuffer(int32_t id, int* source) const {
    int dummy;
    int& s = source != nullptr ? *source : dummy;
    if (id == -1) {
        s = kSourceNoID;
        return &kZeroHandle;
    }
    auto found = m_Handles.find(id);
    if (found != m_Handles.end() && found->second != 0) {
        s = kSourceSheet;
        return &found->second;
    }
    const PropertySheet& global = GetGlobalProperties();
    auto g = global.m_Handles.find(id);
    if (&global != this && g != global.m_Handles.end() && g->second != 0) {
        s = kSourceGlobal;
        return &g->second;
    }
    s = kSourceNotFound;
    return &kZeroHandle;
}

void PropertySheet::GetTextureDimension(int32_t id, int* dimension, int* texGenMode) const {
    // A built-in texture is the device's own binding: its dimension is the device's, with no texture-coordinate
    // generation. Built-in IDs of other kinds hold no texture.
    if (IsBuiltinPropertyID(id)) {
        const int index = int(uint32_t(id) & 0x3FFFFFFFu);
        const bool texture = (uint32_t(id) & 0xC0000000u) == uint32_t(kPropertyBuiltinTexture) &&
                             index < kBuiltinTextureCount;
        *dimension = !texture ? -1 : IsGfxDevice() ? GetGfxDevice().GetBuiltinParamValues().GetTexture(index).dimension
                                                   : int(kTexDim2D);
        *texGenMode = texture ? 0 : -1;
        return;
    }
    const TexEnv* binding = GetTexEnv(id);
    if (binding == nullptr)
        binding = GetGlobalProperties().GetTexEnv(id);
    *dimension = binding != nullptr ? binding->GetDimension() : -1;
    *texGenMode = binding != nullptr ? binding->GetTexGenMode() : -1;
}

// ---- Runtime start-up ----

namespace {

int32_t PropertyNameSeam(const char* name) {
    return PropertyNameRegistry::Init(name);
}

void HookPrepareData(const void* texture, int textureNameID, int matrixNameID, const PropertySheet* sheet,
                     TexEnvData& out) {
    TexEnv* binding = static_cast<TexEnv*>(const_cast<void*>(texture));
    if (binding == nullptr)
        binding = &GetDefaultTexEnv(kTexDim2D);
    binding->PrepareData(textureNameID, matrixNameID, sheet, out);
}
const void* HookFindTexture(int nameID, const PropertySheet* sheet) {
    return sheet != nullptr ? sheet->FindTextureAnyDimension(nameID)
                            : GetGlobalProperties().FindTextureAnyDimension(nameID);
}
void HookGetTextureInfo(int nameID, const PropertySheet* sheet, int* dimension, int* texGenMode) {
    (sheet != nullptr ? sheet : &GetGlobalProperties())->GetTextureDimension(nameID, dimension, texGenMode);
}
const void* HookFindTextureWithSource(int nameID, int dimension, const PropertySheet* sheet, int* source) {
    return (sheet != nullptr ? sheet : &GetGlobalProperties())->FindTexture(nameID, dimension, source);
}
// Where the matrix a binding's preparation reads comes from (TexEnv::PrepareMatrix): the property given, else the
// binding's own matrix property, looked up in the sheet; -1 when the binding reads its own fixed matrix.
int HookMatrixSource(const void* texture, int matrixNameID, const PropertySheet* sheet) {
    const TexEnv* binding = static_cast<const TexEnv*>(texture);
    const int32_t matrix = matrixNameID != -1 ? matrixNameID : binding != nullptr ? binding->GetMatrixProperty() : -1;
    if (matrix == -1 || sheet == nullptr)
        return -1;
    int count = 0, source = kSourceNotFound;
    sheet->FindMatrix(matrix, 16, &count, &source);
    return source;
}
float HookFindFloat(int nameID, const PropertySheet* sheet) {
    return *(sheet != nullptr ? sheet : &GetGlobalProperties())->FindFloat(nameID, nullptr);
}
void HookFindVector(int nameID, const PropertySheet* sheet, float out[4]) {
    const float* v = (sheet != nullptr ? sheet : &GetGlobalProperties())->FindVector(nameID, nullptr);
    std::copy(v, v + 4, out);
}

// Display-list lookups: where the value lives now (the sheet's, the global sheet's, the device's own storage or a
// shared zero), its ID and its source, from which the recording tells whether a later call must read it again.
static_assert(DisplayListValueHooks::kFromSheet == kSourceSheet && DisplayListValueHooks::kFromGlobal == kSourceGlobal &&
              DisplayListValueHooks::kFromBuiltin == kSourceBuiltin && DisplayListValueHooks::kNoName == kSourceNoID &&
              DisplayListValueHooks::kNotFound == kSourceNotFound);
const float* DisplayListFindFloat(const FastPropertyName* name, const PropertySheet* sheet, int32_t* nameID,
                                  int* source) {
    *nameID = name->index;
    return (sheet != nullptr ? sheet : &GetGlobalProperties())->FindFloat(name->index, source);
}
const float* DisplayListFindVector(const FastPropertyName* name, const PropertySheet* sheet, int32_t* nameID,
                                   int* source) {
    *nameID = name->index;
    return (sheet != nullptr ? sheet : &GetGlobalProperties())->FindVector(name->index, source);
}


// What a display-list patch without a value's address reads at each call of the list: the global sheet's (or the
// device's built-in) value of the same kind only, a float for a float and a vector for a vector, so a name that
// holds only the other kind reads the shared zero; a matrix counts only when it has all 16 floats.
bool DisplayListLookupValue(int nameID, int floats, float out[16]) {
    int source = kSourceNotFound;
    const PropertySheet& global = GetGlobalProperties();
    int count = 0;
    const float* value = floats >= 16 ? global.FindMatrix(nameID, 16, &count, &source)
                         : floats > 1 ? global.FindVector(nameID, &source)
                                      : global.FindFloat(nameID, &source);
    if (source != kSourceSheet && source != kSourceGlobal && source != kSourceBuiltin)
        return false;
    if (floats >= 16 && count < 16)
        return false;
    std::copy(value, value + (floats >= 16 ? 16 : floats > 1 ? 4 : 1), out);
    return true;
}

// The handle such a patch reads at a call of the list: the global sheet's (0 when it has none).
uint32_t DisplayListLookupHandle(int nameID) {
    return *GetGlobalProperties().GetHandleRef(nameID);
}

// A program texture binding at a call of the list, prepared by the binding object the recording found (a material
// that gains the property later does not take it over), its matrix read with the global sheet.
void DisplayListPrepareTexture(const void* texEnv, int nameID, int matrixNameID, TexEnvData& out) {
    static_cast<TexEnv*>(const_cast<void*>(texEnv))->PrepareData(nameID, matrixNameID, &GetGlobalProperties(), out);
}

} // namespace

void InitializeGlobalProperties() {
    RuntimeGlobals& g = Globals();
    if (g.initialized)
        return;
    g.initialized = true;
    g.maximumLOD = INT_MAX;
    g.globalSheet = new PropertySheet();
    g.defaults = new TexEnv[6];
    for (int d = 0; d < 6; ++d)
        g.defaults[d].InitDefault(d);
    SetPropertyNameInitFunction(&PropertyNameSeam);
    TexEnvHooks& hooks = GetTexEnvHooks();
    hooks.prepareData = &HookPrepareData;
    hooks.findTextureAnyDimension = &HookFindTexture;
    hooks.getTextureInfo = &HookGetTextureInfo;
    hooks.findTexture = &HookFindTextureWithSource;
    hooks.matrixSource = &HookMatrixSource;
    hooks.findFloat = &HookFindFloat;
    hooks.findVector = &HookFindVector;
    DisplayListValueHooks& listHooks = GetDisplayListValueHooks();
    listHooks.findFloat = &DisplayListFindFloat;
    listHooks.findVector = &DisplayListFindVector;
    // A list reads the global sheet at each call from the start, whatever it was recorded from (a pass, a colour,
    // a fog or blend record).
    listHooks.lookupValue = &DisplayListLookupValue;
    listHooks.lookupHandle = &DisplayListLookupHandle;
    listHooks.prepareTexture = &DisplayListPrepareTexture;
}

void CleanupGlobalProperties() {
    RuntimeGlobals& g = Globals();
    if (!g.initialized)
        return;
    g.initialized = false;
    g.globalSheet->Release();
    g.globalSheet = nullptr;
    delete[] g.defaults;
    g.defaults = nullptr;
    GetTexEnvHooks() = TexEnvHooks();
    GetDisplayListValueHooks() = DisplayListValueHooks();
    SetPropertyNameInitFunction(nullptr);
    PropertyNameRegistry::Cleanup();
    ShaderTag::Clear();
    ShaderKeyword::Cleanup();
    SetCurrentShaderName(std::string());
}

namespace {

void StartGlobalPropertiesNothing() {}

// The engine's shut-down table releases the global sheet and the registries at program exit, whether or not the
// engine's own clean-up ran first (which then leaves nothing to do). Touching the globals, the tag registry and
// the current shader name here makes them (empty) before any start-up code, so they outlive that exit-time clean-up.
// Nothing is cleared: another file's static initialiser may have registered a tag already.
[[maybe_unused]] const bool gGlobalPropertiesRegistered = [] {
    Globals().maximumLOD = INT_MAX;
    ShaderTag::GetName(-1);
    GetCurrentShaderName();
    return RuntimeInitCleanupRegistry::Register(0, &StartGlobalPropertiesNothing, &CleanupGlobalProperties);
}();

} // namespace

PropertySheet& GetGlobalProperties() {
    RuntimeGlobals& g = Globals();
    if (!g.initialized)
        InitializeGlobalProperties();
    return *g.globalSheet;
}

TexEnv& GetDefaultTexEnv(int dimension) {
    RuntimeGlobals& g = Globals();
    if (!g.initialized)
        InitializeGlobalProperties();
    return g.defaults[dimension >= 0 && dimension < 6 ? dimension : kTexDimAny];
}

int GetGlobalMaximumShaderLOD() {
    return Globals().maximumLOD;
}

void SetGlobalMaximumShaderLOD(int lod) {
    Globals().maximumLOD = lod;
}

} // namespace Tincture
