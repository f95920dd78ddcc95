#pragma once

#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/GfxDeviceTypes.h"

// The values of the built-in shader parameters that every device keeps and writes itself (matrices, lights, fog,
// ambient); GPU programs read them by name. Indexes follow the name tables in BuiltinShaderParams.cpp.

enum BuiltinShaderVectorParam : int {
    kShaderVecLightColor0 = 0,     // 0..7
    kShaderVecLightPosition0 = 8,  // 8..15
    kShaderVecSpotDirection0 = 16, // 16..23
    kShaderVecLightAtten0 = 24,    // 24..31
    kShaderVecLightModelAmbient = 32,
    kShaderVecProjectionParams = 36,
    kShaderVecGlesFFColor = 101,
    kShaderVecGlesTextureEnvColor0 = 102, // 102..109
    kShaderVecGlesFrontMaterialEmission = 110,
    kShaderVecGlesFrontMaterialAmbient = 111,
    kShaderVecGlesFrontMaterialDiffuse = 112,
    kShaderVecGlesFrontMaterialSpecular = 113,
    kShaderVecGlesFrontMaterialShininess = 114,
    kShaderVecGlesAlphaTestReference = 115,
    kShaderVecGlesFogColor = 116,
    kShaderVecGlesFogParams = 117,
    kShaderVecCount = 118,
};

enum BuiltinShaderMatrixParam : int {
    kShaderMatView = 0,
    kShaderMatProj = 1,
    kShaderMatViewProj = 2,
    kShaderMatGUIClip = 13, // "_GUIClipTextureMatrix"
    kShaderMatCount = 15,
};

enum BuiltinShaderInstanceMatrixParam : int {
    kShaderInstanceMatMVP = 0,
    kShaderInstanceMatMV = 1,
    kShaderInstanceMatInvTransMV = 5,
    kShaderInstanceMatTexture0 = 6, // 6..13
    kShaderInstanceMatNormal = 14,
    kShaderInstanceMatCount = 15,
};

enum { kBuiltinTextureCount = 14 };

struct BuiltinVector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

// A built-in texture binding (white, black, ...): the texture and its dimension.
struct BuiltinTextureBinding {
    TextureID texture;
    int32_t dimension = kTexDim2D;
};

class BuiltinShaderParamValues {
public:
    BuiltinShaderParamValues();

    const BuiltinVector4& GetVector(int index) const { return m_Vectors[index]; }
    void SetVector(int index, float x, float y, float z, float w) { m_Vectors[index] = BuiltinVector4{x, y, z, w}; }
    void SetVector(int index, const float* v) { m_Vectors[index] = BuiltinVector4{v[0], v[1], v[2], v[3]}; }
    const Matrix4x4f& GetMatrix(int index) const { return m_Matrices[index]; }
    Matrix4x4f& GetWritableMatrix(int index) { return m_Matrices[index]; }
    void SetMatrix(int index, const Matrix4x4f& m) { m_Matrices[index] = m; }
    const BuiltinTextureBinding& GetTexture(int index) const { return m_Textures[index]; }
    void SetTexture(int index, const BuiltinTextureBinding& binding) { m_Textures[index] = binding; }
    const BuiltinVector4& GetInstanceVector() const { return m_InstanceVector; }
    void SetInstanceVector(float x, float y, float z, float w) { m_InstanceVector = BuiltinVector4{x, y, z, w}; }

private:
    BuiltinVector4 m_Vectors[kShaderVecCount];
    Matrix4x4f m_Matrices[kShaderMatCount];
    BuiltinTextureBinding m_Textures[kBuiltinTextureCount];
    BuiltinVector4 m_InstanceVector;
};

// Name tables: the names GPU programs use for the built-in values.
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinInstanceMatrixParamName(int index);
const char* GetBuiltinTextureName(int index);
// Where one GPU program keeps each built-in matrix and vector (entry i belongs to built-in i of the name tables):
// the uniform's location (-1 none), its shape and the constant buffer holding it: the buffer's bind index, the
// name draws match a block by (-1 for a plain uniform). An index rather than the buffer's address: the program's
// buffers live in a list that grows while its uniforms are added, so an address taken then would not last.
struct BuiltinShaderParamIndices {
    struct MatrixEntry {
        int location = -1;
        int16_t rows = 0;
        int16_t columns = 0;
        int32_t constantBuffer = -1;
    };
    struct VectorEntry {
        int location = -1;
        int16_t dimension = 0;
        int16_t spare = 0;
        int32_t constantBuffer = -1;
    };
    MatrixEntry matrices[kShaderMatCount];
    VectorEntry vectors[kShaderVecCount];
};
// Records a uniform named like a built-in matrix or vector in its entry; false (the table unchanged) for any other
// name, which the program's builder then adds as an ordinary material property.
bool SetBuiltinMatrixParamIndex(BuiltinShaderParamIndices& table, const char* name, int location, int16_t rows,
                                int16_t columns, int32_t constantBuffer);
bool SetBuiltinVectorParamIndex(BuiltinShaderParamIndices& table, const char* name, int location, int16_t dimension,
                                int32_t constantBuffer);

// The built-in name maps (per-object matrices, the per-object scale vector, vectors and matrices with their
// aliases, default textures), sorted by name; the property-name registry makes them with itself and frees them with
// its cleanup (a look-up in between builds them again).
void InitBuiltinParamNames();
void CleanupBuiltinParamNames();
// Exact, case-sensitive name look-ups; true with the entry's index on a match.
bool FindBuiltinInstanceMatrix(const char* name, int& index);
bool FindBuiltinInstanceVector(const char* name, int& index);
bool FindBuiltinVector(const char* name, int& index);
bool FindBuiltinMatrix(const char* name, int& index);
bool FindBuiltinTexture(const char* name, int& index);
// The index of a built-in vector or matrix by name (aliases included), -1 when the name is not built in.
int FindBuiltinVectorParam(const char* name);
int FindBuiltinMatrixParam(const char* name);
int FindBuiltinInstanceMatrixParam(const char* name);
