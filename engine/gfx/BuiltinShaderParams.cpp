/*
 * Translates shader parameter names into the slot numbers of built-in values, and back. Name
 * tables give slots by position; look-ups go through sorted maps that also hold aliases, built on
 * first need or by the explicit init and guarded by one mutex. The setters use these look-ups to
 * record where a shader keeps a built-in parameter, and answer false for a name of another kind.
 * Reverse look-ups read the tables directly and need no lock.
 */
#include "engine/gfx/BuiltinShaderParams.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct NameIndex {
    const char* name;
    int index;
};

// An entry's position is its slot number, so the order has to follow the kShaderVec constants: the
// light positions begin at 8 here, and the constructor below writes from kShaderVecLightPosition0.
// Inserting a name in the middle also shifts the slots that the aliases spell out as numbers.
const char* const kVectorNames[] = {
    "tavro_LightColor0",
    "tavro_LightColor1",
    "tavro_LightColor2",
    "tavro_LightColor3",
    "tavro_LightColor4",
    "tavro_LightColor5",
    "tavro_LightColor6",
    "tavro_LightColor7",
    "tavro_LightPosition0",
    "tavro_LightPosition1",
    "tavro_LightPosition2",
    "tavro_LightPosition3",
    "tavro_LightPosition4",
    "tavro_LightPosition5",
    "tavro_LightPosition6",
    "tavro_LightPosition7",
    "tavro_SpotDirection0",
    "tavro_SpotDirection1",
    "tavro_SpotDirection2",
    "tavro_SpotDirection3",
    "tavro_SpotDirection4",
    "tavro_SpotDirection5",
    "tavro_SpotDirection6",
    "tavro_SpotDirection7",
    "tavro_LightAtten0",
    "tavro_LightAtten1",
    "tavro_LightAtten2",
    "tavro_LightAtten3",
    "tavro_LightAtten4",
    "tavro_LightAtten5",
    "tavro_LightAtten6",
    "tavro_LightAtten7",
    "glstate_lightmodel_ambient",
    "_WorldSpaceLightPos0",
    "_LightColor0",
    "_WorldSpaceCameraPos",
    "_ProjectionParams",
    "_ScreenParams",
    "_ZBufferParams",
    "_LightPositionRange",
    "tavro_Ambient",
    "tavro_LightmapFade",
    "_ShadowOffsets0",
    "_ShadowOffsets1",
    "_ShadowOffsets2",
    "_ShadowOffsets3",
    "_LightShadowData",
    "tavro_LightShadowBias",
    "_LightSplitsNear",
    "_LightSplitsFar",
    "tavro_ShadowSplitSpheres0",
    "tavro_ShadowSplitSpheres1",
    "tavro_ShadowSplitSpheres2",
    "tavro_ShadowSplitSpheres3",
    "tavro_ShadowSplitSqRadii",
    "tavro_ShadowFadeCenterAndType",
    "tavro_SHAr",
    "tavro_SHAg",
    "tavro_SHAb",
    "tavro_SHBr",
    "tavro_SHBg",
    "tavro_SHBb",
    "tavro_SHC",
    "_Time",
    "_SinTime",
    "_CosTime",
    "_PiTime",
    "tavro_DeltaTime",
    "tavro_4LightPosX0",
    "tavro_4LightPosY0",
    "tavro_4LightPosZ0",
    "tavro_4LightAtten0",
    "tavro_LightmapST",
    "tavro_FogStart",
    "tavro_FogEnd",
    "tavro_FogDensity",
    "tavro_FogColor",
    "tavro_ColorSpaceGrey",
    "tavro_NPOTScale",
    "tavro_CameraWorldClipPlanes0",
    "tavro_CameraWorldClipPlanes1",
    "tavro_CameraWorldClipPlanes2",
    "tavro_CameraWorldClipPlanes3",
    "tavro_CameraWorldClipPlanes4",
    "tavro_CameraWorldClipPlanes5",
    "white_TexelSize",
    "black_TexelSize",
    "red_TexelSize",
    "gray_TexelSize",
    "grey_TexelSize",
    "grayscaleRamp_TexelSize",
    "greyscaleRamp_TexelSize",
    "bump_TexelSize",
    "lightmap_TexelSize",
    "tavro_Lightmap_TexelSize",
    "tavro_LightmapInd_TexelSize",
    "tavro_LightmapThird_TexelSize",
    "_LightTextureB0_TexelSize",
    "_GUIClipTexture_TexelSize",
    "_DitherMaskLOD_TexelSize",
    "tavro_RandomRotation16_TexelSize",
    "_glesFFColor",
    "_glesTextureEnvColor0",
    "_glesTextureEnvColor1",
    "_glesTextureEnvColor2",
    "_glesTextureEnvColor3",
    "_glesTextureEnvColor4",
    "_glesTextureEnvColor5",
    "_glesTextureEnvColor6",
    "_glesTextureEnvColor7",
    "_glesFrontMaterial.emission",
    "_glesFrontMaterial.ambient",
    "_glesFrontMaterial.diffuse",
    "_glesFrontMaterial.specular",
    "_glesFrontMaterial.shininess",
    "_glesAlphaTestReference",
    "_glesFogColor",
    "_glesFogParams",
};
const char* const kMatrixNames[] = {
    "tavro_MatrixV",  "glstate_matrix_projection",
    "tavro_MatrixVP", "_WorldToCamera",
    "_CameraToWorld", "_World2Shadow",
    "_World2Shadow1", "_World2Shadow2",
    "_World2Shadow3", "tavro_LightmapMatrix",
    "_Projector",     "_ProjectorDistance",
    "_ProjectorClip", "_GUIClipTextureMatrix",
    "_LightMatrix0",
};
// These have their own numbering, separate from the matrices above: 0 is glstate_matrix_mvp here
// and tavro_MatrixV there.
const char* const kInstanceMatrixNames[] = {
    "glstate_matrix_mvp",
    "glstate_matrix_modelview0",
    "_Object2World",
    "_World2Object",
    "glstate_matrix_transpose_modelview0",
    "glstate_matrix_invtrans_modelview0",
    "glstate_matrix_texture0",
    "glstate_matrix_texture1",
    "glstate_matrix_texture2",
    "glstate_matrix_texture3",
    "glstate_matrix_texture4",
    "glstate_matrix_texture5",
    "glstate_matrix_texture6",
    "glstate_matrix_texture7",
    "_glesNormalMatrix",
};
const char* const kTextureNames[] = {
    "white",
    "black",
    "red",
    "gray",
    "grey",
    "grayscaleRamp",
    "greyscaleRamp",
    "bump",
    "lightmap",
    "tavro_Lightmap",
    "tavro_LightmapInd",
    "tavro_LightmapThird",
    "_DitherMaskLOD",
    "tavro_RandomRotation16",
};
// Further spellings for slots that already have a main name. glstate_light1_position leads to 9,
// and the reverse look-up of 9 answers tavro_LightPosition1. The numbers have to be updated by
// hand when the order of the vector table changes.
const NameIndex kVectorAliases[] = {
    {"glstate_light0_diffuse", 0},        {"glstate_light1_diffuse", 1},        {"glstate_light2_diffuse", 2},
    {"glstate_light3_diffuse", 3},        {"glstate_light0_position", 8},       {"glstate_light1_position", 9},
    {"glstate_light2_position", 10},      {"glstate_light3_position", 11},      {"glstate_light0_attenuation", 24},
    {"glstate_light1_attenuation", 25},   {"glstate_light2_attenuation", 26},   {"glstate_light3_attenuation", 27},
    {"glstate_light0_spotDirection", 16}, {"glstate_light1_spotDirection", 17}, {"glstate_light2_spotDirection", 18},
    {"glstate_light3_spotDirection", 19},
};
// tavro_World2Shadow and tavro_World2Shadow0 both lead to slot 5, whose main name is
// _World2Shadow.
const NameIndex kMatrixAliases[] = {
    {"tavro_World2Shadow", 5},  {"tavro_World2Shadow0", 5}, {"tavro_World2Shadow1", 6},
    {"tavro_World2Shadow2", 7}, {"tavro_World2Shadow3", 8},
};

// The counts catch a name added without its constant, or the reverse, but two swapped names still
// compile and would exchange their slots.
static_assert(sizeof(kVectorNames) / sizeof(kVectorNames[0]) == kShaderVecCount);
static_assert(sizeof(kMatrixNames) / sizeof(kMatrixNames[0]) == kShaderMatCount);
static_assert(sizeof(kInstanceMatrixNames) / sizeof(kInstanceMatrixNames[0]) == kShaderInstanceMatCount);
static_assert(sizeof(kTextureNames) / sizeof(kTextureNames[0]) == kBuiltinTextureCount);

// The five name maps: (name, index) pairs sorted by byte-wise name, aliases among them.
struct BuiltinNameMaps {
    using Map = std::vector<NameIndex>;
    Map instanceMatrices, instanceVector, vectors, matrices, textures;
};

// N is deduced from the array, so the loop bound follows the table. The map keeps the bare
// pointer, which suits string literals because they live as long as the program.
template <int N> void AddNames(BuiltinNameMaps::Map& map, const char* const (&names)[N]) {
    for (int i = 0; i < N; ++i)
        map.push_back(NameIndex{names[i], i});
}

// Takes no lock itself: the callers already hold the mutex, which is not recursive. Aliases go in
// before the sort because the binary search needs the whole map in strcmp order; the stored slot
// number survives the reordering.
std::unique_ptr<BuiltinNameMaps> BuildNameMaps() {
    auto maps = std::make_unique<BuiltinNameMaps>();
    AddNames(maps->instanceMatrices, kInstanceMatrixNames);
    maps->instanceVector.push_back(NameIndex{"tavro_Scale", 0});
    AddNames(maps->vectors, kVectorNames);
    maps->vectors.insert(maps->vectors.end(), std::begin(kVectorAliases), std::end(kVectorAliases));
    AddNames(maps->matrices, kMatrixNames);
    maps->matrices.insert(maps->matrices.end(), std::begin(kMatrixAliases), std::end(kMatrixAliases));
    AddNames(maps->textures, kTextureNames);
    for (BuiltinNameMaps::Map* map :
         {&maps->instanceMatrices, &maps->instanceVector, &maps->vectors, &maps->matrices, &maps->textures})
        std::sort(map->begin(), map->end(),
                  [](const NameIndex& a, const NameIndex& b) { return std::strcmp(a.name, b.name) < 0; });
    return maps;
}

// Never destroyed, as the property-name registry that cleans them up from the engine's exit handler.
std::mutex& NameMapsMutex() {
    static std::mutex& mutex = *new std::mutex();
    return mutex;
}
// Read and replaced with NameMapsMutex held; a null pointer means the maps are not built.
std::unique_ptr<BuiltinNameMaps>& NameMaps() {
    static std::unique_ptr<BuiltinNameMaps>& maps = *new std::unique_ptr<BuiltinNameMaps>();
    return maps;
}

// An exact, case-sensitive match in one map. A look-up outside Init/Cleanup builds the maps rather than answer
// "not built in" for a name that is.
bool FindInMap(BuiltinNameMaps::Map BuiltinNameMaps::*which, const char* name, int& index) {
    // Null is refused before it can reach strcmp. A failed look-up leaves index untouched.
    if (name == nullptr)
        return false;
    // Held until the slot is read, since a cleanup on another thread could otherwise free the map
    // during the search.
    std::lock_guard<std::mutex> lock(NameMapsMutex());
    if (NameMaps() == nullptr)
        NameMaps() = BuildNameMaps();
    const BuiltinNameMaps::Map& map = (*NameMaps()).*which;
    auto it = std::lower_bound(map.begin(), map.end(), name,
                               [](const NameIndex& entry, const char* n) { return std::strcmp(entry.name, n) < 0; });
    // lower_bound gives the first name not less than the one sought, which may be a different
    // name: an unknown tavro_SHB stops at tavro_SHBb.
    if (it == map.end() || std::strcmp(it->name, name) != 0)
        return false;
    index = it->index;
    return true;
}

// An index outside 0 to N - 1 gives null. The answer points at a literal, so it stays valid after
// the maps are cleaned up.
template <int N> const char* NameAt(const char* const (&names)[N], int index) {
    return index >= 0 && index < N ? names[index] : nullptr;
}

} // namespace

BuiltinShaderParamValues::BuiltinShaderParamValues() {
    // Every vector and matrix starts at zero but the light positions, which point along +x (a directional light's
    // default): a value nothing has set yet draws nothing rather than looking set.
    for (Matrix4x4f& m : m_Matrices)
        m.SetZero();
    // Relies on the eight position constants being consecutive, as their names are at 8 to 15.
    for (int i = 0; i < 8; ++i)
        m_Vectors[kShaderVecLightPosition0 + i].x = 1.0f;
}

// An alias and its main name share a slot, so when both are set the later call wins. Instance
// matrix names such as glstate_matrix_mvp are not in the map searched here and give false, with
// the table unchanged.
bool SetBuiltinMatrixParamIndex(BuiltinShaderParamIndices& table, const char* name, int location, int16_t rows,
                                int16_t columns, int32_t constantBuffer) {
    const int index = name != nullptr ? FindBuiltinMatrixParam(name) : -1;
    if (index < 0 || index >= kShaderMatCount)
        return false;
    table.matrices[index] = BuiltinShaderParamIndices::MatrixEntry{location, rows, columns, constantBuffer};
    return true;
}

// Works as the matrix setter does, on the vector slots: glstate_light0_diffuse and
// tavro_LightColor0 both fill entry 0.
bool SetBuiltinVectorParamIndex(BuiltinShaderParamIndices& table, const char* name, int location, int16_t dimension,
                                int32_t constantBuffer) {
    const int index = name != nullptr ? FindBuiltinVectorParam(name) : -1;
    if (index < 0 || index >= kShaderVecCount)
        return false;
    table.vectors[index] = BuiltinShaderParamIndices::VectorEntry{location, dimension, 0, constantBuffer};
    return true;
}

// Answers the main name, never an alias, because it reads the table and not the map.
const char* GetBuiltinVectorParamName(int index) {
    return NameAt(kVectorNames, index);
}
const char* GetBuiltinMatrixParamName(int index) {
    return NameAt(kMatrixNames, index);
}
const char* GetBuiltinInstanceMatrixParamName(int index) {
    return NameAt(kInstanceMatrixNames, index);
}
const char* GetBuiltinTextureName(int index) {
    return NameAt(kTextureNames, index);
}
// Does nothing while the maps exist. Calling it early spares the first look-up the cost of
// building and sorting.
void InitBuiltinParamNames() {
    std::lock_guard<std::mutex> lock(NameMapsMutex());
    if (NameMaps() == nullptr)
        NameMaps() = BuildNameMaps();
}
// Not final: a later look-up or init builds the maps again.
void CleanupBuiltinParamNames() {
    std::lock_guard<std::mutex> lock(NameMapsMutex());
    NameMaps().reset();
}
bool FindBuiltinInstanceMatrix(const char* name, int& index) {
    return FindInMap(&BuiltinNameMaps::instanceMatrices, name, index);
}
// This map has one entry, tavro_Scale, so a successful look-up gives 0.
bool FindBuiltinInstanceVector(const char* name, int& index) {
    return FindInMap(&BuiltinNameMaps::instanceVector, name, index);
}
bool FindBuiltinVector(const char* name, int& index) {
    return FindInMap(&BuiltinNameMaps::vectors, name, index);
}
bool FindBuiltinMatrix(const char* name, int& index) {
    return FindInMap(&BuiltinNameMaps::matrices, name, index);
}
bool FindBuiltinTexture(const char* name, int& index) {
    return FindInMap(&BuiltinNameMaps::textures, name, index);
}
// Folds the result and the slot into one value for the setter above; 0 is a valid slot, so failure
// has to be -1.
int FindBuiltinVectorParam(const char* name) {
    int index = -1;
    return FindBuiltinVector(name, index) ? index : -1;
}
int FindBuiltinMatrixParam(const char* name) {
    int index = -1;
    return FindBuiltinMatrix(name, index) ? index : -1;
}
// An ordinary matrix name such as tavro_MatrixV gives -1 here, as it is numbered in the other
// table.
int FindBuiltinInstanceMatrixParam(const char* name) {
    int index = -1;
    return FindBuiltinInstanceMatrix(name, index) ? index : -1;
}
