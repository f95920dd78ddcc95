// Property names, property sheets and their lookups by source, keywords and program variant choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/core/log/LogCallbacks.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/threaded/ThreadedDisplayList.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/ShaderParser.h"
#include "engine/shaders/ShaderRuntime.h"
#include "engine/shaders/ShaderTags.h"
#include "tests/engine/shaders/ShaderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using Tincture::PropertyNameRegistry;
using Tincture::PropertySheet;

class PropertySheetTest : public ShaderRuntimeTest {};

// A texture object for the sheet: a device texture of a dimension and size.
class FakeTexture : public Tincture::TexEnvTexture {
public:
    FakeTexture(int id, int dimension, int width, int height) : m_ID(id), m_Dimension(dimension), m_W(width), m_H(height) {}
    TextureID GetGpuTextureID() const override { return TextureID(m_ID); }
    int GetDimension() const override { return m_Dimension; }
    int GetWidth() const override { return m_W; }
    int GetHeight() const override { return m_H; }

private:
    int m_ID, m_Dimension, m_W, m_H;
};

} // namespace

TEST_F(PropertySheetTest, NamesGetIdsBuiltInTablesFirst) {
    const int32_t color = PropertyNameRegistry::Init("_Color");
    EXPECT_EQ(PropertyNameRegistry::Init("_Color"), color);
    EXPECT_EQ(PropertyNameRegistry::Init("_Next"), color + 1);
    EXPECT_EQ(PropertyNameRegistry::GetName(color), std::string("_Color"));
    const int white = PropertyNameRegistry::Init(GetBuiltinTextureName(0));
    EXPECT_EQ(uint32_t(white), 0xC0000000u);
    const int matrix = PropertyNameRegistry::Init(GetBuiltinMatrixParamName(1));
    EXPECT_EQ(uint32_t(matrix), 0x80000001u);
    EXPECT_EQ(PropertyNameRegistry::Init(GetBuiltinVectorParamName(32)), 0x40000000 | 32);
    EXPECT_TRUE(Tincture::IsBuiltinPropertyID(matrix));
    EXPECT_FALSE(Tincture::IsBuiltinPropertyID(-1));
    EXPECT_EQ(PropertyNameRegistry::GetName(-1), std::string("<noninit>"));
    EXPECT_EQ(PropertyNameRegistry::GetName(123456), std::string("<noninit>"));
    EXPECT_EQ(PropertyNameRegistry::NameHash("abc"), 0x052441C2u);
    EXPECT_EQ(PropertyNameRegistry::FindByNameHash(PropertyNameRegistry::NameHash("_Next")), color + 1);
    // The core's seam answers through the registry once the runtime started.
    EXPECT_EQ(Tincture::PropertyName::Init("_Color").index, color);
}

// A cleanup hands out new user IDs: an ID kept by a hot path is looked up again, not used stale.
TEST_F(PropertySheetTest, CachedIDsFollowTheRegistryAcrossACleanup) {
    Tincture::CachedPropertyID cached("_CachedName");
    const int32_t before = cached.Get();
    EXPECT_EQ(before, PropertyNameRegistry::Init("_CachedName"));
    PropertyNameRegistry::Cleanup();
    PropertyNameRegistry::Init("_RegisteredFirstNow");
    const int32_t after = cached.Get();
    EXPECT_NE(after, before);
    EXPECT_EQ(after, PropertyNameRegistry::Init("_CachedName"));
    EXPECT_EQ(PropertyNameRegistry::GetName(after), std::string("_CachedName"));
}

// A program's values are looked up by their kind only: a float as a float, a vector as a vector, each unit 16 bytes
// with a float's three words zero; a name that holds only the other kind is not found and gives zeros.
TEST_F(PropertySheetTest, ProgramValuesAreLookedUpByTheirKind) {
    PropertySheet sheet;
    const int32_t both = PropertyNameRegistry::Init("_KindBoth");
    const int32_t vectorOnly = PropertyNameRegistry::Init("_KindVectorOnly");
    const int32_t floatOnly = PropertyNameRegistry::Init("_KindFloatOnly");
    sheet.SetFloat(both, 2);
    sheet.SetVector4(both, 5, 6, 7, 8);
    sheet.SetVector4(vectorOnly, 9, 8, 7, 6);
    sheet.SetFloat(floatOnly, 3);
    GpuProgramParameters params;
    params.AddVectorParam(0, GpuProgramParameters::kFloat, 1, "_KindBoth", -1);
    params.AddVectorParam(16, GpuProgramParameters::kFloat, 4, "_KindBoth", -1);
    params.AddVectorParam(32, GpuProgramParameters::kFloat, 1, "_KindVectorOnly", -1);
    params.AddVectorParam(48, GpuProgramParameters::kFloat, 4, "_KindFloatOnly", -1);
    std::vector<uint8_t> out;
    params.PrepareValues(out, &Tincture::LookupProgramValue, &sheet);
    ASSERT_EQ(out.size(), size_t(64));
    // The units come in property-ID order: find each parameter's place by walking the sorted parameters.
    std::vector<std::pair<int32_t, int>> units;
    for (const GpuProgramParameters::ValueParameter& param : params.GetValueParams())
        units.emplace_back(param.nameID, param.columns);
    const struct {
        int32_t id;
        int columns;
        float expected[4];
    } cases[] = {
        {both, 1, {2, 0, 0, 0}},
        {both, 4, {5, 6, 7, 8}},
        {vectorOnly, 1, {0, 0, 0, 0}},
        {floatOnly, 4, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto at = std::find(units.begin(), units.end(), std::make_pair(c.id, c.columns));
        ASSERT_NE(at, units.end());
        float unit[4];
        std::memcpy(unit, out.data() + 16 * (at - units.begin()), 16);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(unit[i], c.expected[i]) << c.id << " columns " << c.columns << " float " << i;
    }
}

// While a list is recorded, a program value is looked up again at each call when it came from the global sheet, a
// built-in or nowhere; the sheet's own and a value without a property (ID -1) stay as recorded.
TEST_F(PropertySheetTest, RecordedProgramValuesRefreshOnlyFromGlobalBuiltinOrNowhere) {
    PropertySheet sheet;
    const int32_t own = PropertyNameRegistry::Init("_RefreshOwn");
    const int32_t global = PropertyNameRegistry::Init("_RefreshGlobal");
    const int32_t nowhere = PropertyNameRegistry::Init("_RefreshNowhere");
    sheet.SetFloat(own, 1);
    Tincture::GetGlobalProperties().SetFloat(global, 2);
    const struct {
        int32_t id;
        bool refresh;
    } cases[] = {
        {own, false}, {global, true}, {PropertyNameRegistry::Init("_Time"), true}, {nowhere, true}, {-1, false},
    };
    for (const auto& c : cases) {
        float value[16] = {};
        bool refresh = !c.refresh;
        Tincture::LookupRecordedProgramValue(&sheet, c.id, 1, value, refresh);
        EXPECT_EQ(refresh, c.refresh) << c.id;
    }
}

// From start-up, before any pass was recorded, a list's patches without a value's address read the global sheet at
// each call: a float, a vector and a handle of the name, and a program texture binding through its binding object.
TEST_F(PropertySheetTest, DisplayListsReadTheGlobalSheetFromStartUp) {
    PropertySheet& global = Tincture::GetGlobalProperties();
    const int32_t tint = PropertyNameRegistry::Init("_StartUpTint");
    const int32_t share = PropertyNameRegistry::Init("_StartUpShare");
    const int32_t handle = PropertyNameRegistry::Init("_StartUpHandle");
    PatchableData data;
    data.bytes.assign(28, 0);
    data.floatPatches.push_back({share, nullptr, 0});
    data.vectorPatches.push_back({tint, nullptr, 4});
    data.handlePatches.push_back({handle, nullptr, 20});
    global.SetFloat(share, 0.5f);
    global.SetVector4(tint, 1, 2, 3, 4);
    global.SetHandle(handle, 77);
    data.PatchInPlace();
    float floats[5];
    std::memcpy(floats, data.bytes.data(), 20);
    uint32_t handleValue = 0;
    std::memcpy(&handleValue, data.bytes.data() + 20, 4);
    EXPECT_EQ(floats[0], 0.5f);
    EXPECT_EQ(floats[1], 1.0f);
    EXPECT_EQ(floats[4], 4.0f);
    EXPECT_EQ(handleValue, 77u);
    EXPECT_NE(Tincture::GetDisplayListValueHooks().prepareTexture, nullptr);
}

// The prepared values end with the texture bindings the sheet gives (after the value units, before the handles).
// While a list is recorded, a texture from the global sheet is noted to be prepared again at each call, the sheet's
// own is not, and one found nowhere raises the texture-missing flag.
TEST_F(PropertySheetTest, PreparedValuesBindTheSheetsTexturesAndReportOneFoundNowhere) {
    PropertySheet sheet;
    const int32_t own = PropertyNameRegistry::Init("_PreparedOwnTex");
    const int32_t global = PropertyNameRegistry::Init("_PreparedGlobalTex");
    sheet.SetTextureWithID(own, TextureID(42), 1, 1, 1.0f, 1.0f, 1.0f, 1.0f);
    Tincture::GetGlobalProperties().SetTextureWithID(global, TextureID(43), 1, 1, 1.0f, 1.0f, 1.0f, 1.0f);
    GpuProgramParameters params;
    params.AddVectorParam(0, GpuProgramParameters::kFloat, 4, "_PreparedTint", -1);
    params.AddTextureParam(0, 0, "_PreparedOwnTex", kTexDim2D);
    params.AddTextureParam(1, 1, "_PreparedGlobalTex", kTexDim2D);
    params.AddHandleParam(0, "_PreparedHandle");
    std::vector<uint8_t> out;
    params.PrepareValues(out, &Tincture::LookupProgramValue, &sheet, &Tincture::LookupProgramHandle, &sheet);
    ASSERT_EQ(out.size(), size_t(16 + 160 + 4));
    TexEnvData bindings[2];
    std::memcpy(bindings, out.data() + 16, sizeof(bindings));
    EXPECT_EQ(bindings[0].texture.m_ID, 42);
    EXPECT_EQ(bindings[0].propertyID, own);
    EXPECT_EQ(bindings[1].texture.m_ID, 43);

    const struct {
        const char* missingName;
        bool missing;
    } cases[] = {{"_PreparedGlobalTex", false}, {"_PreparedNowhereTex", true}};
    for (const auto& c : cases) {
        GpuProgramParameters recorded;
        recorded.AddTextureParam(0, 0, "_PreparedOwnTex", kTexDim2D);
        recorded.AddTextureParam(1, 1, c.missingName, kTexDim2D);
        DisplayListPatchLists patches;
        bool missing = false;
        recorded.PrepareValuesForRecording(out, &Tincture::LookupRecordedProgramValue, &sheet, patches, nullptr,
                                           &sheet, &missing);
        EXPECT_EQ(missing, c.missing) << c.missingName;
        ASSERT_EQ(patches.texturePatches.size(), c.missing ? 0u : 1u) << c.missingName;
        if (!c.missing) {
            EXPECT_EQ(patches.texturePatches[0].nameID, global);
            EXPECT_EQ(patches.texturePatches[0].offset, 80);
            EXPECT_EQ(patches.texturePatches[0].parts, 1u);
            EXPECT_EQ(patches.texturePatches[0].recorded.texture.m_ID, 43);
        }
    }
}

TEST_F(PropertySheetTest, LookupsReportWhereTheValueCameFrom) {
    PropertySheet sheet;
    PropertySheet& global = Tincture::GetGlobalProperties();
    const int32_t own = PropertyNameRegistry::Init("_Own");
    const int32_t both = PropertyNameRegistry::Init("_Both");
    const int32_t globalOnly = PropertyNameRegistry::Init("_Global");
    sheet.SetFloat(own, 1);
    sheet.SetFloat(both, 2);
    global.SetFloat(both, 3);
    global.SetFloat(globalOnly, 4);
    m_Device->GetBuiltinParamValues().SetVector(5, 7, 8, 9, 10);
    const struct {
        int32_t id;
        float value;
        int source;
    } table[] = {
        {-1, 0, Tincture::kSourceNoID},         {own, 1, Tincture::kSourceSheet},
        {both, 2, Tincture::kSourceSheet},      {globalOnly, 4, Tincture::kSourceGlobal},
        {0x40000005, 7, Tincture::kSourceBuiltin}, {PropertyNameRegistry::Init("_None"), 0, Tincture::kSourceNotFound},
    };
    for (const auto& row : table) {
        int source = -1;
        EXPECT_EQ(*sheet.FindFloat(row.id, &source), row.value) << row.id;
        EXPECT_EQ(source, row.source) << row.id;
    }
    // Matrices: a stored run shorter than wanted is not found there.
    const float nine[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    sheet.SetMatrix(own, 9, nine);
    int count = 0, source = -1;
    const float* m = sheet.FindMatrix(own, 16, &count, &source);
    EXPECT_EQ(source, Tincture::kSourceNotFound);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(m[0], 1.0f);
    EXPECT_EQ(m[1], 0.0f); // identity
    sheet.FindMatrix(own, 4, &count, &source);
    EXPECT_EQ(source, Tincture::kSourceSheet);
    EXPECT_EQ(count, 4);
    // A grown matrix leaves its old run behind.
    const float sixteen[16] = {};
    const size_t before = sheet.GetMemorySize();
    sheet.SetMatrix(own, 16, sixteen);
    EXPECT_EQ(sheet.GetMatrixBufferSize(), 25u);
    EXPECT_EQ(sheet.GetMemorySize(), before + 16);
}

// A texture whose "_TexelSize" is a built-in vector writes it into the device's own values; on a device made after
// that one (the GUI's clip texture set again once the first device is gone) it writes into the new device's, never
// into the freed one.
TEST_F(PropertySheetTest, ABuiltinCompanionVectorFollowsTheDeviceItIsWrittenOn) {
    PropertySheet& global = Tincture::GetGlobalProperties();
    const int32_t clip = PropertyNameRegistry::Init("_GUIClipTexture");
    const int32_t texelID = PropertyNameRegistry::Init("_GUIClipTexture_TexelSize");
    ASSERT_TRUE((uint32_t(texelID) & Tincture::kPropertyBuiltinVector) != 0) << "a built-in vector";
    const int texelIndex = int(uint32_t(texelID) & 0x3FFFFFFFu);
    FakeTexture first(21, kTexDim2D, 16, 16);
    global.SetTexture(clip, &first);
    EXPECT_FLOAT_EQ(GetGfxDevice().GetBuiltinParamValues().GetVector(texelIndex).z, 16.0f);

    ShaderTestDevice* next = new ShaderTestDevice();
    SetGfxDevice(next); // frees the first device and its built-in values
    m_Device = next;
    FakeTexture second(22, kTexDim2D, 32, 8);
    global.SetTexture(clip, &second);
    const auto& texel = GetGfxDevice().GetBuiltinParamValues().GetVector(texelIndex);
    EXPECT_FLOAT_EQ(texel.x, 1.0f / 32.0f);
    EXPECT_FLOAT_EQ(texel.z, 32.0f);
    EXPECT_FLOAT_EQ(texel.w, 8.0f);
    EXPECT_EQ(global.GetTextures().at(clip).texelSizeVector, &texel.x);
}

TEST_F(PropertySheetTest, TexturesBringTheirCompanionVectorsAndFallBackByDimension) {
    PropertySheet& global = Tincture::GetGlobalProperties();
    const int32_t mainTex = PropertyNameRegistry::Init("_MainTex");
    const int32_t fallbackTex = PropertyNameRegistry::Init("_Fallback");
    FakeTexture flat(11, kTexDim2D, 64, 32);
    FakeTexture cube(12, kTexDimCUBE, 16, 16);
    global.SetTexture(fallbackTex, &flat);

    PropertySheet sheet;
    sheet.AddTextureProperty(mainTex, std::make_unique<Tincture::TexEnv>(fallbackTex, -1, kTexDim2D, 0));
    int source = -1;
    Tincture::TexEnv* found = sheet.FindTexture(mainTex, kTexDim2D, &source);
    EXPECT_EQ(source, Tincture::kSourceGlobal);
    EXPECT_EQ(found->GetTextureID(), TextureID(11));
    found = sheet.FindTexture(mainTex, kTexDim3D, &source);
    EXPECT_EQ(source, Tincture::kSourceNotFound);
    EXPECT_EQ(found, &Tincture::GetDefaultTexEnv(kTexDim3D));
    // A built-in texture named directly is the device's own binding, when the dimension fits.
    const int32_t white = PropertyNameRegistry::Init("white");
    found = sheet.FindTexture(white, kTexDim2D, &source);
    EXPECT_EQ(source, Tincture::kSourceBuiltin);
    EXPECT_TRUE(found->HasTexture());
    found = sheet.FindTexture(white, kTexDimCUBE, &source);
    EXPECT_EQ(source, Tincture::kSourceNotFound);
    EXPECT_EQ(found, &Tincture::GetDefaultTexEnv(kTexDimCUBE));
    // ID -1 is a name nothing holds: the default binding of the wanted dimension, as not found.
    found = sheet.FindTexture(-1, kTexDimCUBE, &source);
    EXPECT_EQ(source, Tincture::kSourceNotFound);
    EXPECT_EQ(found, &Tincture::GetDefaultTexEnv(kTexDimCUBE));
    // The dimension of a built-in texture is the device's binding's; other built-in IDs and unknown names have none.
    int dimension = 0, texGen = 0;
    sheet.GetTextureDimension(white, &dimension, &texGen);
    EXPECT_EQ(dimension, kTexDim2D);
    EXPECT_EQ(texGen, 0);
    sheet.GetTextureDimension(0x40000005, &dimension, &texGen);
    EXPECT_EQ(dimension, -1);
    EXPECT_EQ(texGen, -1);
    sheet.GetTextureDimension(PropertyNameRegistry::Init("_NoSuchTexture"), &dimension, &texGen);
    EXPECT_EQ(dimension, -1);
    EXPECT_EQ(texGen, -1);
    // A volume built-in keeps its dimension.
    const int32_t dither = PropertyNameRegistry::Init("_DitherMaskLOD");
    ASSERT_TRUE(Tincture::IsBuiltinPropertyID(dither));
    GetGfxDevice().GetBuiltinParamValues().SetTexture(int(uint32_t(dither) & 0x3FFFFFFFu),
                                                      BuiltinTextureBinding{TextureID(21), kTexDim3D});
    found = sheet.FindTexture(dither, kTexDim3D, &source);
    EXPECT_EQ(source, Tincture::kSourceBuiltin);
    EXPECT_EQ(found->GetTextureID(), TextureID(21));
    EXPECT_EQ(found->GetDimension(), kTexDim3D);
    sheet.GetTextureDimension(dither, &dimension, &texGen);
    EXPECT_EQ(dimension, kTexDim3D);

    sheet.SetTexture(mainTex, &flat);
    EXPECT_TRUE(sheet.HasProperty(PropertyNameRegistry::Init("_MainTex_ST")));
    const float* texel = sheet.GetVectorRef(PropertyNameRegistry::Init("_MainTex_TexelSize"));
    EXPECT_FLOAT_EQ(texel[0], 1.0f / 64);
    EXPECT_FLOAT_EQ(texel[3], 32.0f);
    sheet.FindTexture(mainTex, kTexDimAny, &source);
    EXPECT_EQ(source, Tincture::kSourceSheet);

    flat.NotifyUVScale(0.5f, 1.0f);
    sheet.SetTextureScale(mainTex, 2, 3);
    const float* st = sheet.GetVectorRef(PropertyNameRegistry::Init("_MainTex_ST"));
    EXPECT_FLOAT_EQ(st[0], 1.0f);
    EXPECT_FLOAT_EQ(st[1], 3.0f);

    // A cube map on a 2D property is bound, with two messages: the binding's, then the sheet's.
    LogCapture log;
    sheet.SetTexture(mainTex, &cube);
    std::vector<std::string> mismatches;
    for (const LogCapture::Entry& entry : log.Entries())
        if (entry.text.find("Dimensions must match") != std::string::npos)
            mismatches.push_back(entry.text);
    ASSERT_EQ(mismatches.size(), 2u);
    EXPECT_NE(mismatches[0].find("Error assigning cubemap texture to 2D texture property: Dimensions must match"),
              std::string::npos);
    EXPECT_NE(mismatches[1].find("property '_MainTex'"), std::string::npos);
    EXPECT_TRUE(log.Contains("Error assigning cubemap texture to 2D texture property '_MainTex': Dimensions must match"));
    EXPECT_EQ(sheet.GetTexEnv(mainTex)->GetTextureID(), TextureID(12));

    // A copy points at its own companion vectors.
    PropertySheet copy(sheet);
    sheet.SetTextureOffset(mainTex, 5, 6);
    EXPECT_FLOAT_EQ(copy.GetVectorRef(PropertyNameRegistry::Init("_MainTex_ST"))[2], 0.0f);
    EXPECT_EQ(copy.GetRefCount(), 1);

    // Tiling within 1e-6 of identity keeps the identity flag.
    Tincture::TexEnv binding;
    binding.SetScale(1.0000005f, 1.0f);
    EXPECT_TRUE(binding.IsIdentityMatrix());
    EXPECT_EQ(binding.GetScaleOffset()[0], 1.0f);
    binding.SetScale(1.01f, 1.0f);
    EXPECT_FALSE(binding.IsIdentityMatrix());

    // From a texture object: its texel vector to the out vector and to the device's built-in slot; none gives 0.
    float objTexel[4] = {};
    EXPECT_EQ(binding.SetTextureFromObject(&flat, objTexel, kShaderVecProjectionParams), 1);
    EXPECT_EQ(binding.GetTextureID(), TextureID(11));
    EXPECT_FLOAT_EQ(objTexel[0], 1.0f / 64.0f);
    EXPECT_FLOAT_EQ(objTexel[3], 32.0f);
    const auto& slot = GetGfxDevice().GetBuiltinParamValues().GetVector(kShaderVecProjectionParams);
    EXPECT_FLOAT_EQ(slot.y, 1.0f / 32.0f);
    EXPECT_FLOAT_EQ(slot.z, 64.0f);
    // The two halves of PrepareData: the texture's description, then the matrix with the texture's UV scale (0.5, 1)
    // and the identity bit, the dimension bits kept.
    TexEnvData prepared;
    prepared.matrix[0] = 7.0f;
    binding.PrepareTextureData(mainTex, prepared);
    EXPECT_EQ(prepared.texture, TextureID(11));
    EXPECT_EQ(prepared.flags, uint16_t(kTexDim2D));
    EXPECT_FLOAT_EQ(prepared.matrix[0], 7.0f) << "the matrix is PrepareMatrix's";
    binding.PrepareMatrix(-1, &sheet, prepared);
    EXPECT_FLOAT_EQ(prepared.matrix[0], 1.01f * 0.5f);
    EXPECT_EQ(prepared.flags, uint16_t(kTexDim2D));
    Tincture::TexEnv plain;
    plain.PrepareMatrix(-1, nullptr, prepared);
    EXPECT_EQ(prepared.flags, uint16_t(kTexDim2D | TexEnvData::kIdentityFlag));
    EXPECT_EQ(binding.SetTextureFromObject(nullptr, objTexel, -1), 0);
    DeviceCaps& caps = GetDeviceCaps();
    const bool had3D = caps.supports3DTextures;
    caps.supports3DTextures = false;
    EXPECT_FALSE(Tincture::IsTextureDimensionSupported(kTexDim3D));
    EXPECT_TRUE(Tincture::IsTextureDimensionSupported(kTexDimCUBE));
    caps.supports3DTextures = true;
    EXPECT_TRUE(Tincture::IsTextureDimensionSupported(kTexDim3D));
    caps.supports3DTextures = had3D;
    EXPECT_EQ(binding.GetDimension(), kTexDimNone);
    EXPECT_FLOAT_EQ(objTexel[3], 32.0f);
}

namespace {
const float* g_WatchedScaleOffset = nullptr;
std::vector<float> g_ScaleOffsetAtMessage;
int WatchScaleOffsetAtSheetMessage(int, const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof(text), format, args);
    if (std::string(text).find("texture property '") != std::string::npos)
        g_ScaleOffsetAtMessage.assign(g_WatchedScaleOffset, g_WatchedScaleOffset + 4);
    return 0;
}
} // namespace

// A texture set with its placement is placed before "_ST" is written, and its dimension is checked after that: the
// sheet's message finds the new "_ST" already there.
// A shader may declare a texture property under a built-in name: when the device's binding of that name is empty
// or of another dimension, the material's texture, its default and then the global sheet stand.
TEST_F(PropertySheetTest, ABuiltinNameWhoseDeviceBindingDoesNotFitGoesOnToTheSheetAndTheGlobals) {
    PropertySheet& global = Tincture::GetGlobalProperties();
    const int32_t dither = PropertyNameRegistry::Init("_DitherMaskLOD");
    const int32_t white = PropertyNameRegistry::Init("white");
    ASSERT_TRUE(Tincture::IsBuiltinPropertyID(dither));
    const int slot = int(uint32_t(dither) & 0x3FFFFFFFu);
    GetGfxDevice().GetBuiltinParamValues().SetTexture(slot, BuiltinTextureBinding{TextureID(21), kTexDim3D});
    FakeTexture flat(31, kTexDim2D, 8, 8);
    FakeTexture cube(32, kTexDimCUBE, 8, 8);
    PropertySheet sheet;
    sheet.AddTextureProperty(dither, std::make_unique<Tincture::TexEnv>(white, -1, kTexDim2D, 0));
    int source = -1;
    // The device's 3D binding is not the wanted 2D one: the sheet's entry has no texture, so its default (white).
    Tincture::TexEnv* found = sheet.FindTexture(dither, kTexDim2D, &source);
    EXPECT_EQ(source, Tincture::kSourceBuiltin);
    EXPECT_EQ(found, sheet.FindTexture(white, kTexDim2D, nullptr));
    sheet.SetTexture(dither, &flat);
    found = sheet.FindTexture(dither, kTexDim2D, &source);
    EXPECT_EQ(source, Tincture::kSourceSheet);
    EXPECT_EQ(found->GetTextureID(), TextureID(31));
    // The device binding still wins where it fits.
    EXPECT_EQ(sheet.FindTexture(dither, kTexDim3D, &source)->GetTextureID(), TextureID(21));
    EXPECT_EQ(source, Tincture::kSourceBuiltin);
    // A built-in name the sheet does not hold: the global sheet's texture of that name.
    global.SetTexture(white, &cube);
    found = sheet.FindTexture(white, kTexDimCUBE, &source);
    EXPECT_EQ(source, Tincture::kSourceGlobal);
    EXPECT_EQ(found->GetTextureID(), TextureID(32));
}

TEST_F(PropertySheetTest, ATextureSetWithItsPlacementWritesItsScaleOffsetBeforeTheDimensionCheck) {
    const int32_t mainTex = PropertyNameRegistry::Init("_MainTex");
    FakeTexture cube(12, kTexDimCUBE, 16, 16);
    PropertySheet sheet;
    sheet.AddTextureProperty(mainTex, std::make_unique<Tincture::TexEnv>(-1, -1, kTexDim2D, 0));
    sheet.GetOrCreateTextureProperty(mainTex); // links "_MainTex_ST", whose place the message watcher reads
    g_WatchedScaleOffset = sheet.GetVectorRef(PropertyNameRegistry::Init("_MainTex_ST"));
    g_ScaleOffsetAtMessage.clear();
    SetConsoleCallback(&WatchScaleOffsetAtSheetMessage);
    sheet.SetTextureWithScaleOffset(mainTex, &cube, 2, 3, 4, 5);
    SetConsoleCallback(nullptr);
    EXPECT_EQ(g_ScaleOffsetAtMessage, (std::vector<float>{2, 3, 4, 5}));
    const float* texel = sheet.GetVectorRef(PropertyNameRegistry::Init("_MainTex_TexelSize"));
    EXPECT_FLOAT_EQ(texel[0], 1.0f / 16);
    EXPECT_EQ(sheet.GetTexEnv(mainTex)->GetTextureID(), TextureID(12));
}

// A texture property's companion vectors are found by its name in the registry as it is: after a cleanup an old ID
// names nothing (its vectors are those of "<noninit>", as for any unregistered ID) and the name has a new ID, whose
// "_ST" and "_TexelSize" a sheet and its copy must link under their new IDs.
TEST_F(PropertySheetTest, CompanionVectorsFollowTheRegistryAcrossACleanup) {
    FakeTexture flat(11, kTexDim2D, 64, 32);
    const auto vectorIDs = [](const PropertySheet& sheet) {
        std::vector<int32_t> ids;
        for (const auto& entry : sheet.GetVectors())
            ids.push_back(entry.first);
        return ids;
    };
    const auto expectedIDs = [](const std::string& name) {
        std::vector<int32_t> ids = {PropertyNameRegistry::Init(name + "_ST"),
                                    PropertyNameRegistry::Init(name + "_TexelSize")};
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const int32_t old = PropertyNameRegistry::Init("_LinkFirst");
    PropertySheet before;
    before.SetTexture(old, &flat);
    EXPECT_EQ(vectorIDs(before), expectedIDs("_LinkFirst"));

    PropertyNameRegistry::Cleanup();
    const int32_t renewed = PropertyNameRegistry::Init("_LinkFirst");
    PropertySheet after;
    after.SetTexture(renewed, &flat);
    EXPECT_EQ(vectorIDs(after), expectedIDs("_LinkFirst"));
    PropertySheet copy(after);
    EXPECT_EQ(vectorIDs(copy), expectedIDs("_LinkFirst"));
    EXPECT_EQ(copy.GetVectorRef(PropertyNameRegistry::Init("_LinkFirst_TexelSize"))[0], 1.0f / 64);
    if (renewed != old) {
        ASSERT_EQ(PropertyNameRegistry::GetName(old), std::string("<noninit>"));
        PropertySheet stale;
        stale.SetTexture(old, &flat);
        EXPECT_EQ(vectorIDs(stale), expectedIDs("<noninit>"));
    }
}

// A texture destroyed while bound leaves its bindings (sheet and copies) on the property's default texture and
// untiled by its UV scale, never on the freed device texture.
TEST_F(PropertySheetTest, DestroyedTextureLeavesItsBindingsOnTheDefault) {
    PropertySheet& global = Tincture::GetGlobalProperties();
    const int32_t mainTex = PropertyNameRegistry::Init("_MainTex");
    const int32_t grey = PropertyNameRegistry::Init("_GreyDefault");
    FakeTexture fallback(7, kTexDim2D, 4, 4);
    global.SetTexture(grey, &fallback);

    PropertySheet sheet;
    sheet.AddTextureProperty(mainTex, std::make_unique<Tincture::TexEnv>(grey, -1, kTexDim2D, 0));
    auto doomed = std::make_unique<FakeTexture>(21, kTexDim2D, 8, 8);
    doomed->NotifyUVScale(0.5f, 0.5f);
    sheet.SetTextureWithScaleOffset(mainTex, doomed.get(), 2, 2, 0, 0);
    PropertySheet copy(sheet);
    EXPECT_EQ(doomed->GetBindingCount(), 2u);
    const float* st = sheet.GetVectorRef(PropertyNameRegistry::Init("_MainTex_ST"));
    EXPECT_FLOAT_EQ(st[0], 1.0f);

    doomed.reset();
    for (const PropertySheet* s : {&sheet, &copy}) {
        const Tincture::TexEnv* binding = s->GetTexEnv(mainTex);
        EXPECT_EQ(binding->GetTexture(), nullptr);
        EXPECT_EQ(binding->GetTextureID(), TextureID(7));
        EXPECT_FLOAT_EQ(s->GetVectorRef(PropertyNameRegistry::Init("_MainTex_ST"))[0], 2.0f);
        TexEnvData prepared;
        const_cast<Tincture::TexEnv*>(binding)->PrepareData(mainTex, -1, s, prepared);
        EXPECT_EQ(prepared.texture, TextureID(7));
        // The description carries the property it was prepared for, and the identity as bit 8 of its flags.
        EXPECT_EQ(prepared.propertyID, mainTex);
        EXPECT_EQ(prepared.flags & 0x100u, 0u); // tiled 2 x 2
    }
}

// The user list keeps each binding's index: leaving moves the last binding into the freed slot; clearing the list
// leaves the bindings on the device texture they hold, without the texture to follow.
TEST_F(PropertySheetTest, TextureUserListKeepsEachBindingsIndex) {
    const int32_t mainTex = PropertyNameRegistry::Init("_MainTex");
    FakeTexture texture(31, kTexDim2D, 4, 4);
    PropertySheet first, second, third;
    for (PropertySheet* sheet : {&first, &second, &third})
        sheet->SetTexture(mainTex, &texture);
    const Tincture::TexEnv* a = first.GetTexEnv(mainTex);
    const Tincture::TexEnv* c = third.GetTexEnv(mainTex);
    EXPECT_EQ(a->GetTextureUserIndex(), 0);
    EXPECT_EQ(c->GetTextureUserIndex(), 2);

    FakeTexture other(32, kTexDim2D, 4, 4);
    first.SetTexture(mainTex, &other); // the first binding leaves for another texture
    EXPECT_EQ(texture.GetBindingCount(), 2u);
    EXPECT_EQ(a->GetTexture(), &other);
    EXPECT_EQ(a->GetTextureUserIndex(), 0);
    EXPECT_EQ(c->GetTextureUserIndex(), 0);
    EXPECT_EQ(texture.GetBinding(0), c);
    EXPECT_EQ(second.GetTexEnv(mainTex)->GetTextureUserIndex(), 1);

    texture.ClearTexEnvUsers();
    EXPECT_EQ(texture.GetBindingCount(), 0u);
    EXPECT_EQ(c->GetTexture(), nullptr);
    EXPECT_EQ(c->GetTextureUserIndex(), -1);
    EXPECT_EQ(c->GetTextureID(), TextureID(31));
    third.SetTexture(mainTex, &texture); // joins again at the start of the new list
    EXPECT_EQ(c->GetTextureUserIndex(), 0);
}

// A binding with nothing assigned and no default named binds the engine's default texture of its declared
// dimension, as that dimension ("any" as 2D).
TEST_F(PropertySheetTest, ABindingWithoutTextureBindsTheDefaultOfItsDimension) {
    Tincture::DefaultTextureSource& source = Tincture::GetDefaultTextureSource();
    const Tincture::DefaultTextureSource saved = source;
    source = [](int dimension) { return TextureID(40 + dimension); };
    const struct {
        int declared;
        int texture;
        uint32_t boundDimension;
    } rows[] = {{kTexDimCUBE, 44, kTexDimCUBE}, {kTexDim3D, 43, kTexDim3D}, {kTexDimAny, 45, kTexDim2D}};
    for (const auto& row : rows) {
        Tincture::TexEnv binding(-1, -1, row.declared, 0);
        binding.SetTexture(TextureID(), kTexDimNone, nullptr, nullptr);
        TexEnvData prepared;
        binding.PrepareData(0, -1, nullptr, prepared);
        EXPECT_EQ(prepared.texture, TextureID(row.texture)) << row.declared;
        EXPECT_EQ(prepared.flags & 15u, row.boundDimension) << row.declared;
        EXPECT_EQ(prepared.flags & 0x100u, 0x100u) << row.declared;
    }
    source = saved;
}

// A binding given a texture object checks its dimension as any assignment does: reported, and the texture stays.
TEST_F(PropertySheetTest, ABindingGivenATextureObjectReportsADimensionItsPropertyDoesNotTake) {
    FakeTexture flat(11, kTexDim2D, 8, 8);
    FakeTexture cube(12, kTexDimCUBE, 8, 8);
    const struct {
        int declared;
        FakeTexture* texture;
        const char* message;
    } rows[] = {
        {kTexDim2D, &cube, "Error assigning cubemap texture to 2D texture property: Dimensions must match"},
        {kTexDimCUBE, &flat, "Error assigning 2D texture to cubemap texture property: Dimensions must match"},
        {kTexDimAny, &cube, nullptr},
        {kTexDim2D, &flat, nullptr},
    };
    for (const auto& row : rows) {
        Tincture::TexEnv binding(-1, -1, row.declared, 0);
        LogCapture log;
        EXPECT_EQ(binding.SetTextureFromObject(row.texture, nullptr, -1), 1);
        EXPECT_EQ(binding.GetTextureID(), row.texture->GetGpuTextureID());
        EXPECT_EQ(binding.GetDimension(), row.texture->GetDimension());
        if (row.message != nullptr) {
            EXPECT_TRUE(log.Contains(row.message)) << row.message;
            EXPECT_EQ(log.Entries().size(), 1u);
        } else {
            EXPECT_TRUE(log.Entries().empty()) << row.declared;
        }
    }
}

TEST_F(PropertySheetTest, TagsShareIdsWithoutRegardToCase) {
    const int queue = ShaderTag::GetID("Queue");
    EXPECT_EQ(ShaderTag::GetID("QUEUE"), queue);
    EXPECT_EQ(ShaderTag::GetName(queue), std::string("Queue"));
    EXPECT_EQ(ShaderTag::GetID("Other"), queue + 1);
    EXPECT_EQ(ShaderTag::GetName(9999), std::string("<unknown tag>"));
}

TEST_F(PropertySheetTest, KeywordIndicesAreFixedAndTheRegistryStopsAt64) {
    ShaderKeyword::Cleanup();
    // A new registry holds the 19 built-ins, then the keywords modules registered at their start-up.
    ShaderKeyword::Builtin(ShaderKeyword::kSpot);
    const int own = ShaderKeyword::GetRegisteredCount();
    EXPECT_GE(own, 19);
    EXPECT_EQ(ShaderKeyword::Create("FOO"), own);
    EXPECT_EQ(ShaderKeyword::Create("FOO"), own);
    EXPECT_EQ(ShaderKeyword::Create("SPOT"), 0);
    EXPECT_EQ(ShaderKeyword::Create("HDR_LIGHT_PREPASS_ON"), 18);
    EXPECT_EQ(ShaderKeyword::Create("foo"), own + 1);
    // The loops switch the built-in names by their fixed indices; each is its name's index, and asking for one first
    // makes the registry with the built-ins in it.
    const std::pair<ShaderKeyword::BuiltinKeyword, const char*> builtins[] = {
        {ShaderKeyword::kSpot, "SPOT"},
        {ShaderKeyword::kDirectional, "DIRECTIONAL"},
        {ShaderKeyword::kDirectionalCookie, "DIRECTIONAL_COOKIE"},
        {ShaderKeyword::kPoint, "POINT"},
        {ShaderKeyword::kPointCookie, "POINT_COOKIE"},
        {ShaderKeyword::kShadowsOff, "SHADOWS_OFF"},
        {ShaderKeyword::kShadowsDepth, "SHADOWS_DEPTH"},
        {ShaderKeyword::kShadowsScreen, "SHADOWS_SCREEN"},
        {ShaderKeyword::kShadowsCube, "SHADOWS_CUBE"},
        {ShaderKeyword::kShadowsSoft, "SHADOWS_SOFT"},
        {ShaderKeyword::kShadowsSplitSpheres, "SHADOWS_SPLIT_SPHERES"},
        {ShaderKeyword::kShadowsNative, "SHADOWS_NATIVE"},
        {ShaderKeyword::kLightmapOff, "LIGHTMAP_OFF"},
        {ShaderKeyword::kLightmapOn, "LIGHTMAP_ON"},
        {ShaderKeyword::kDirLightmapOff, "DIRLIGHTMAP_OFF"},
        {ShaderKeyword::kDirLightmapOn, "DIRLIGHTMAP_ON"},
        {ShaderKeyword::kVertexLightOn, "VERTEXLIGHT_ON"},
        {ShaderKeyword::kSoftParticlesOn, "SOFTPARTICLES_ON"},
        {ShaderKeyword::kHDRLightPrepassOn, "HDR_LIGHT_PREPASS_ON"},
    };
    for (const auto& [keyword, name] : builtins)
        EXPECT_EQ(ShaderKeyword::Builtin(keyword), ShaderKeyword::Create(name)) << name;
    ShaderKeyword::Cleanup();
    EXPECT_EQ(ShaderKeyword::Builtin(ShaderKeyword::kLightmapOn), 13);
    EXPECT_EQ(ShaderKeyword::GetRegisteredCount(), own);
    EXPECT_EQ(ShaderKeyword::Create("FOO"), own);
    EXPECT_EQ(ShaderKeyword::Create("foo"), own + 1);
    for (int i = own + 2; i < 64; ++i)
        EXPECT_EQ(ShaderKeyword::Create("K" + std::to_string(i)), i);
    LogCapture log;
    EXPECT_EQ(ShaderKeyword::Create("ONE_TOO_MANY"), 64);
    EXPECT_EQ(ShaderKeyword::Create("TWO_TOO_MANY"), 64);
    EXPECT_EQ(ShaderKeyword::GetRegisteredCount(), 64);
    // A full registry says nothing: the names simply stand for no keyword.
    EXPECT_TRUE(log.Entries().empty()) << log.Text();

    ShaderKeywordSet set;
    set.Enable(64);
    EXPECT_EQ(set.GetMask(), 0u);
    set.Enable(32);
    set.Enable(31);
    EXPECT_EQ(set.words[1], 1u);
    EXPECT_EQ(set.words[0], 0x80000000u);
    set.Disable(31);
    EXPECT_FALSE(set.IsEnabled(31));
}

TEST_F(PropertySheetTest, VariantScoresPickTheBestProgramAndCacheTheChoice) {
    const uint64_t A = 1, B = 2, C = 4;
    struct Case {
        std::vector<uint64_t> variants;
        uint64_t request;
        int chosen;
    };
    const Case cases[] = {
        {{0, A}, A, 1},     // 1 against 0
        {{0, A}, 0, 0},     // 0 against -16
        {{A | B, A}, A, 1}, // 1 - 16 against 1
        {{A, B}, A | B, 0}, // equal scores: the first added
        {{A | B, A | C}, A | B | C, 0},
        {{B, C}, A, 0},
    };
    for (const Case& c : cases) {
        Tincture::Program program(int(c.variants.size()), 1);
        std::vector<Tincture::SubProgram*> subs;
        for (uint64_t mask : c.variants) {
            auto sub = std::make_unique<Tincture::SubProgram>(nullptr, nullptr);
            subs.push_back(sub.get());
            program.AddSubProgram(std::move(sub), mask); // kept: the test device is the null renderer
        }
        EXPECT_EQ(program.GetSubProgram(c.request), subs[size_t(c.chosen)]);
        EXPECT_EQ(program.GetSubProgram(c.request), subs[size_t(c.chosen)]);
        EXPECT_EQ(program.GetSearchCount(), 1);
        EXPECT_TRUE(program.IsUsable());
    }
    Tincture::Program empty(0, 1);
    EXPECT_FALSE(empty.IsUsable());
    EXPECT_EQ(empty.GetSubProgram(A), nullptr);
    empty.programID = 3;
    EXPECT_TRUE(empty.IsUsable());
    EXPECT_EQ(empty.GetSubProgram(A), nullptr);
    EXPECT_EQ(empty.GetSearchCount(), 1);
}

TEST_F(PropertySheetTest, FloatPropertiesHashIsZeroForNoPropertiesAndFollowsValues) {
    PropertySheet sheet;
    EXPECT_EQ(Tincture::ComputeFloatPropertiesHash({}, sheet), 0u);
    const int32_t id = PropertyNameRegistry::Init("_Blend");
    const uint32_t zero = Tincture::ComputeFloatPropertiesHash({id}, sheet);
    sheet.SetFloat(id, 1);
    EXPECT_NE(Tincture::ComputeFloatPropertiesHash({id}, sheet), zero);
}

// The global sheet and the registries go with the engine's shut-down table at program exit; the clean-up also
// forgets the current shader name.
TEST_F(PropertySheetTest, CleanupIsOnTheShutdownTableAndForgetsTheShaderName) {
    const RuntimeInitCleanupRegistry& table = RuntimeInitCleanupRegistry::GetGlobal();
    bool registered = false;
    for (int i = 0; i < table.GetCount(); ++i)
        registered = registered || table.GetEntry(i).cleanup == &Tincture::CleanupGlobalProperties;
    EXPECT_TRUE(registered);
    Tincture::SetCurrentShaderName("Custom/Named");
    Tincture::CleanupGlobalProperties();
    EXPECT_EQ(Tincture::GetCurrentShaderName(), "");
    Tincture::InitializeGlobalProperties();
}

// The six default bindings are made at start-up and destroyed at clean-up: a binding changed during one run of the
// shader runtime is fresh after the next start-up.
TEST_F(PropertySheetTest, DefaultBindingsAreMadeAgainAfterCleanup) {
    Tincture::GetDefaultTexEnv(kTexDim2D).SetTexGenMode(3);
    Tincture::CleanupGlobalProperties();
    Tincture::InitializeGlobalProperties();
    const Tincture::TexEnv& fresh = Tincture::GetDefaultTexEnv(kTexDim2D);
    EXPECT_EQ(fresh.GetTexGenMode(), 0);
    EXPECT_EQ(fresh.GetDimension(), kTexDim2D);
}

// The last reference dropped through either release destroys the object; earlier ones leave it alive.
TEST(ThreadSharedObjectTest, BothReleasesDestroyWithTheLastReference) {
    struct Counted : ThreadSharedObject {
        explicit Counted(int& destroyed) : destroyed(destroyed) {}
        ~Counted() override { ++destroyed; }
        int& destroyed;
    };
    int destroyed = 0;
    Counted* a = new Counted(destroyed);
    a->AddRef();
    a->ReleaseNoFree();
    EXPECT_EQ(destroyed, 0);
    a->ReleaseNoFree();
    EXPECT_EQ(destroyed, 1);
    Counted* b = new Counted(destroyed);
    b->AddRef();
    b->Release();
    EXPECT_EQ(destroyed, 1);
    b->Release();
    EXPECT_EQ(destroyed, 2);
}
