#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/threads/ThreadSharedObject.h"
#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/shaders/TexEnvTexture.h"

// Property values by property ID (PropertyNames.h): floats, vectors, matrices, texture bindings. A parsed shader keeps
// one sheet of declared defaults, every material a copy, and one global sheet holds values set for all shaders. The
// lookups (FindFloat, ...) search a sheet, then the global sheet, and read built-in IDs from the graphics device;
// they report where a value came from. Values live in node-based maps so their addresses stay valid while the sheet
// grows (texture bindings and the device keep raw addresses). Main thread only; the reference count is atomic since
// the threaded device may hold sheets.

struct TexEnvData;
class Material;

namespace Tincture {

class PropertySheet;
class TexEnvTexture;

enum PropertySource : int {
    kSourceSheet = 0,
    kSourceGlobal = 1,
    kSourceBuiltin = 2,
    kSourceNoID = 3,
    kSourceNotFound = 4,
};

// The binding of a texture property to the texture assigned to it: the GPU texture to bind (falling back to the
// default texture named in the shader), declared and actual dimensions, tiling scale and offset with the texture
// matrix made from them, an optional matrix property and the texture-generation mode.
// True unless the dimension is 3D and the device has no 3D textures.
bool IsTextureDimensionSupported(int dimension);

class TexEnv;
// The binding of built-in texture slot `slot` ("white", "black", ... "tavro_RandomRotation16"): the one a texture
// lookup of that built-in ID answers. Binding a texture object to it (`TexEnv::SetTextureFromObject`) links the two,
// so the texture's UV scale and mip bias reach draws of the slot; the device's slot table is then set from it with
// `PublishBuiltinTexture`. Null for a slot past the table.
TexEnv* GetBuiltinTextureBinding(int slot);
// The device's built-in slot takes the binding's texture and dimension (a cleared slot when it holds none).
void PublishBuiltinTexture(int slot);

class TexEnv {
public:
    TexEnv() = default;
    // From a declared property: default texture name, matrix property name, dimension, generation mode.
    TexEnv(int32_t defaultTextureID, int32_t matrixPropertyID, int dimension, int texGenMode);
    TexEnv(const TexEnv& other);
    TexEnv& operator=(const TexEnv&) = delete;
    ~TexEnv();

    // Binds the texture and reports a texture whose dimension the property does not take.
    void SetTexture(TextureID gpuID, int dimension, TexEnvTexture* texture, float* scaleOffsetVector);
    // Assigns a texture object (null: no texture, returns 0) and fills its texel vector (texel size x, y, device
    // width, height) into `outTexel` when given and into the device's built-in vector `builtinTexelSlot` unless -1.
    // Assigned through SetTexture, so a dimension the property does not take is reported.
    int SetTextureFromObject(TexEnvTexture* texture, float* outTexel, int builtinTexelSlot);
    void SetTextureInfo(TextureID gpuID, float uvScaleX, float uvScaleY);
    // The texture is being destroyed: fall back to the default texture.
    void ForgetTexture();
    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    void SetScaleOffsetComponent(int index, float value);
    void SetMatrix(const float matrix[16]);
    void SetTexGenMode(int mode) { m_TexGenMode = mode; }
    // The texture matrix is read from this matrix property (a built-in one is the device's) when bound; -1: none.
    void SetMatrixProperty(int32_t id) {
        m_MatrixProperty = id;
        m_IdentityMatrix = id == -1;
    }
    // Called by the texture when its UV scale or mip bias change.
    void SetUVScale(float x, float y);
    void SetMipBias(float bias);
    void SetTextureID(TextureID id);

    // The 80-byte prepared binding the devices bind: texture (the dimension's default when none), dimension and
    // generation mode in the flags, mip bias, identity flag and texture matrix.
    // PrepareTextureData (ID, falling back to the default texture of the declared dimension; property ID, mip bias,
    // dimension and texgen bits) then PrepareMatrix (the matrix, with the UV scale, and the identity bit).
    void PrepareData(int propertyID, int matrixPropertyOverride, const PropertySheet* sheet, TexEnvData& out);
    void PrepareTextureData(int propertyID, TexEnvData& out);
    void PrepareMatrix(int matrixPropertyOverride, const PropertySheet* sheet, TexEnvData& out) const;

    int GetDimension() const { return m_Dimension; }
    int GetPropertyDimension() const { return m_PropertyDimension; }
    TextureID GetTextureID() const { return m_TextureID; }
    TexEnvTexture* GetTexture() const { return m_Texture; }
    // This binding's place in its texture's user list (-1 when it references no texture).
    int GetTextureUserIndex() const { return m_TextureUserIndex; }
    // Kept by the texture's user list (TexEnvTexture::AddTexEnvUser and its siblings) only.
    void SetTextureUser(TexEnvTexture* texture, int index) {
        m_Texture = texture;
        m_TextureUserIndex = index;
    }
    float GetMipBias() const { return m_MipBias; }
    bool HasTexture() const { return m_TextureID.IsValid(); }
    int GetTexGenMode() const { return m_TexGenMode; }
    int32_t GetDefaultTexture() const { return m_DefaultTexture; }
    int32_t GetMatrixProperty() const { return m_MatrixProperty; }
    const float* GetScaleOffset() const { return m_ScaleOffset; }
    const float* GetUVScale() const { return m_UVScale; }
    const float* GetMatrix() const { return m_Matrix; }
    bool IsIdentityMatrix() const { return m_IdentityMatrix; }
    // Set by a render texture that bound itself here (it binds itself into the global sheet); every bind clears it.
    bool IsRenderTexture() const { return m_RenderTexture; }
    void SetRenderTexture(bool renderTexture) { m_RenderTexture = renderTexture; }
    void SetOwner(PropertySheet* owner) { m_Owner = owner; }
    void SetScaleOffsetVector(float* vector) { m_ScaleOffsetVector = vector; }
    // The dimension and default-texture fields of the six fallback bindings.
    void InitDefault(int dimension);

private:
    // A sheet binds its textures through this and reports a mismatch itself, naming the property.
    friend class PropertySheet;
    // SetTexture without the dimension check.
    void AssignTexture(TextureID gpuID, int dimension, TexEnvTexture* texture, float* scaleOffsetVector);
    void Link(TexEnvTexture* texture);
    void Unlink();
    void MarkOwnerChanged();
    void RefreshMatrix();

    int32_t m_Dimension = kTexDimNone;
    int32_t m_PropertyDimension = kTexDimAny;
    TextureID m_AssignedTextureID;
    TextureID m_TextureID;
    TexEnvTexture* m_Texture = nullptr;
    int m_TextureUserIndex = -1;
    PropertySheet* m_Owner = nullptr;
    float* m_ScaleOffsetVector = nullptr;
    float m_UVScale[2] = {1, 1};
    float m_MipBias = 0.0f;
    float m_Matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int32_t m_MatrixProperty = -1;
    float m_ScaleOffset[4] = {1, 1, 0, 0};
    bool m_IdentityMatrix = true;
    bool m_RenderTexture = false;
    int32_t m_TexGenMode = 0;
    int32_t m_DefaultTexture = -1;
};

struct Vector4Value {
    float x = 0, y = 0, z = 0, w = 0;
};

class PropertySheet : public ThreadSharedObject {
public:
    struct TextureProperty {
        std::unique_ptr<TexEnv> texEnv;
        float* scaleOffsetVector = nullptr; // "_ST": scale xy, offset zw
        float* texelSizeVector = nullptr;   // "_TexelSize"
        // Set when a vector above points into the device's built-in values: the device generation it was linked on
        // (a later device has its own table, so the link is made again there).
        bool scaleOffsetBuiltin = false, texelSizeBuiltin = false;
        uint64_t builtinGeneration = 0;
    };

    PropertySheet() = default;
    PropertySheet(const PropertySheet& other);
    ~PropertySheet() override;

    void SetFloat(int32_t id, float value) { m_Floats[id] = value; }
    void SetVector(int32_t id, const float value[4]) { m_Vectors[id] = Vector4Value{value[0], value[1], value[2], value[3]}; }
    void SetVector4(int32_t id, float x, float y, float z, float w) { m_Vectors[id] = Vector4Value{x, y, z, w}; }
    void SetVectorComponent(int32_t id, int component, float value);
    void SetMatrix(int32_t id, int count, const float* values);
    void AddColorProperty(int32_t id) { m_ColorIDs.insert(id); }
    // Handles come from outside the shader layer (0 means unset); the sheet only carries them.
    void SetHandle(int32_t id, uint32_t value) { m_Handles[id] = value; }
    TexEnv* SetTexture(int32_t id, TexEnvTexture* texture);
    TexEnv* SetTextureWithScaleOffset(int32_t id, TexEnvTexture* texture, float sx, float sy, float ox, float oy);
    TexEnv* SetTextureWithID(int32_t id, TextureID gpuID, int width, int height, float texelX, float texelY,
                             float uvScaleX, float uvScaleY);
    void SetTextureScale(int32_t id, float x, float y);
    void SetTextureOffset(int32_t id, float x, float y);
    void SetTextureScaleOffsetComponent(int32_t id, int component, float value);
    // Adds a declared texture property with its binding and no "_ST" or "_TexelSize" vector (a shader's default
    // sheet); a copy of the sheet, and every setter, links the two vectors of the entry it reaches.
    void AddTextureProperty(int32_t id, std::unique_ptr<TexEnv> binding);
    TextureProperty& GetOrCreateTextureProperty(int32_t id);

    const float* GetFloatRef(int32_t id) const;
    const float* GetVectorRef(int32_t id) const;
    const uint32_t* GetHandleRef(int32_t id) const;
    const float* GetMatrixData(int32_t id, int* count) const;
    TexEnv* GetTexEnv(int32_t id) const;
    const TextureProperty* GetTextureProperty(int32_t id) const;
    bool IsColorProperty(int32_t id) const { return m_ColorIDs.count(id) != 0; }
    bool HasProperty(int32_t id) const;
    size_t GetMemorySize() const;

    const std::map<int32_t, float>& GetFloats() const { return m_Floats; }
    const std::map<int32_t, Vector4Value>& GetVectors() const { return m_Vectors; }
    const std::map<int32_t, TextureProperty>& GetTextures() const { return m_Textures; }
    const std::map<int32_t, uint32_t>& GetHandles() const { return m_Handles; }
    const std::set<int32_t>& GetColorIDs() const { return m_ColorIDs; }
    size_t GetMatrixBufferSize() const { return m_MatrixBuffer.size(); }

    ::Material* GetOwner() const { return m_Owner; }
    void SetOwner(::Material* owner) { m_Owner = owner; }

    // Lookups with fallback (source codes above).
    const float* FindFloat(int32_t id, int* source) const;
    const float* FindVector(int32_t id, int* source) const;
    const float* FindMatrix(int32_t id, int wanted, int* count, int* source) const;
    TexEnv* FindTexture(int32_t id, int dimension, int* source) const;
    TexEnv* FindTextureAnyDimension(int32_t id) const { return FindTexture(id, kTexDimAny, nullptr); }
    const uint32_t* FindBuffer(int32_t id, int* source) const;
    void GetTextureDimension(int32_t id, int* dimension, int* texGenMode) const;

private:
    void LinkTextureVectors(TextureProperty& property, int32_t id);
    TexEnv* BindTexture(int32_t id, TexEnvTexture* texture, const float* scaleOffset);

    std::map<int32_t, float> m_Floats;
    std::map<int32_t, Vector4Value> m_Vectors;
    std::map<int32_t, std::pair<int32_t, int32_t>> m_Matrices;
    std::vector<float> m_MatrixBuffer;
    std::map<int32_t, TextureProperty> m_Textures;
    std::set<int32_t> m_ColorIDs;
    std::map<int32_t, uint32_t> m_Handles;
    ::Material* m_Owner = nullptr;
};

// The shader runtime's process-wide values: the global sheet, the six default bindings (one per dimension) and the
// global maximum shader LOD. InitializeGlobalProperties also installs the property-name registry as the core's seam
// and the texture-binding hooks of the GL ES combiners; CleanupGlobalProperties releases the sheet, destroys the
// default bindings and frees the hooks with the tag, name and keyword registries.
void InitializeGlobalProperties();
void CleanupGlobalProperties();
// The engine's default texture of a dimension (0 .. 5), which a binding with nothing assigned and no default named
// binds; installed by the render module that makes those textures. None: such a binding shows white.
using DefaultTextureSource = TextureID (*)(int dimension);
DefaultTextureSource& GetDefaultTextureSource();
PropertySheet& GetGlobalProperties();
TexEnv& GetDefaultTexEnv(int dimension);
int GetGlobalMaximumShaderLOD();
void SetGlobalMaximumShaderLOD(int lod);

} // namespace Tincture
