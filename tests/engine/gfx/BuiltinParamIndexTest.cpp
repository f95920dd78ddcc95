#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "tests/engine/gfx/RecordingGfxDevice.h"

// A fresh block of built-in values is all zero but the eight light positions, which are (1, 0, 0, 0).
TEST(BuiltinParamIndexTest, FreshValuesAreZeroButTheLightPositions) {
    BuiltinShaderParamValues values;
    for (int i = 0; i < kShaderVecCount; ++i) {
        const BuiltinVector4& v = values.GetVector(i);
        const bool light = i >= kShaderVecLightPosition0 && i < kShaderVecLightPosition0 + 8;
        EXPECT_EQ(v.x, light ? 1.0f : 0.0f) << i;
        EXPECT_EQ(v.y + v.z + v.w, 0.0f) << i;
    }
}

// Every device holds its block of built-in values in place, as its first member: inside the device object, ahead of
// the rest of its state.
TEST(BuiltinParamIndexTest, TheDeviceHoldsItsValuesInPlace) {
    RecordingGfxDevice device;
    const char* begin = reinterpret_cast<const char*>(&device);
    const char* values = reinterpret_cast<const char*>(&device.GetBuiltinParamValues());
    EXPECT_GE(values, begin);
    EXPECT_LE(values + sizeof(BuiltinShaderParamValues), begin + sizeof(device));
    EXPECT_LE(size_t(values - begin), alignof(BuiltinShaderParamValues) + sizeof(void*)) << "after the vtable only";
}

// A uniform named like a built-in lands in its entry; any other name is refused and changes nothing.
TEST(BuiltinParamIndexTest, BuiltinNamesAreRecordedOthersRefused) {
    BuiltinShaderParamIndices table;
    EXPECT_TRUE(SetBuiltinMatrixParamIndex(table, "glstate_matrix_projection", 7, 4, 4, 3));
    EXPECT_EQ(table.matrices[kShaderMatProj].location, 7);
    EXPECT_EQ(table.matrices[kShaderMatProj].columns, 4);
    EXPECT_EQ(table.matrices[kShaderMatProj].constantBuffer, 3);
    EXPECT_TRUE(SetBuiltinVectorParamIndex(table, "tavro_LightColor3", 12, 4, -1));
    EXPECT_EQ(table.vectors[kShaderVecLightColor0 + 3].location, 12);
    EXPECT_EQ(table.vectors[kShaderVecLightColor0 + 3].dimension, 4);
    const BuiltinShaderParamIndices before = table;
    EXPECT_FALSE(SetBuiltinVectorParamIndex(table, "_MyTint", 3, 4, -1));
    EXPECT_FALSE(SetBuiltinMatrixParamIndex(table, "_MyMatrix", 3, 4, 4, -1));
    EXPECT_FALSE(SetBuiltinMatrixParamIndex(table, "tavro_LightColor3", 3, 4, 4, -1)); // a vector's name
    for (int i = 0; i < kShaderVecCount; ++i)
        EXPECT_EQ(table.vectors[i].location, before.vectors[i].location) << i;
    for (int i = 0; i < kShaderMatCount; ++i)
        EXPECT_EQ(table.matrices[i].location, before.matrices[i].location) << i;
}

// The program parameter builder notes where each built-in uniform lives, with the bind index of the constant buffer
// that holds it (-1 for a plain uniform); ordinary names stay material properties and leave the table alone.
TEST(BuiltinParamIndexTest, ParameterBuilderFillsTheProgramsIndexTable) {
    GpuProgramParameters params;
    params.AddConstantBuffer(101, 256, 6);
    params.AddVectorParam(3, GpuProgramParameters::kFloat, 4, "_MyTint", -1);
    EXPECT_EQ(params.GetBuiltinParamIndices(), nullptr);
    params.AddMatrixParam(5, GpuProgramParameters::kFloat, "glstate_matrix_projection", 4, 4, 0);
    params.AddVectorParam(9, GpuProgramParameters::kFloat, 3, "tavro_LightColor3", -1);
    const BuiltinShaderParamIndices* table = params.GetBuiltinParamIndices();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->matrices[kShaderMatProj].location, 5);
    EXPECT_EQ(table->matrices[kShaderMatProj].rows, 4);
    EXPECT_EQ(table->matrices[kShaderMatProj].constantBuffer, 6);
    EXPECT_EQ(table->vectors[kShaderVecLightColor0 + 3].location, 9);
    EXPECT_EQ(table->vectors[kShaderVecLightColor0 + 3].dimension, 3);
    EXPECT_EQ(table->vectors[kShaderVecLightColor0 + 3].constantBuffer, -1);
    int used = 0;
    for (int i = 0; i < kShaderVecCount; ++i)
        used += table->vectors[i].location >= 0;
    EXPECT_EQ(used, 1);
    // The built-ins are still filled through their flagged value parameters; the tint is a property.
    ASSERT_EQ(params.GetValueParams().size(), 2u);
    EXPECT_NE(params.GetValueParams()[0].nameID & GpuProgramParameters::kBuiltinFlagMask,
              GpuProgramParameters::kBuiltinVectorFlag);
    EXPECT_EQ(params.GetValueParams()[1].nameID & GpuProgramParameters::kBuiltinFlagMask,
              GpuProgramParameters::kBuiltinVectorFlag);
    ASSERT_EQ(params.GetConstantBuffers()[0].values.size(), 1u);
    EXPECT_EQ(params.GetConstantBuffers()[0].values[0].nameID & GpuProgramParameters::kBuiltinFlagMask,
              GpuProgramParameters::kBuiltinMatrixFlag);
}

// Each kind fills only its own per-object slots: tavro_Scale the vector slot when it is a vector, an instance
// matrix its slot when it is a matrix; the other way round each is a plain value parameter.
TEST(BuiltinParamIndexTest, PerObjectSlotsTakeOnlyTheirOwnKind) {
    GpuProgramParameters params;
    params.AddVectorParam(2, GpuProgramParameters::kFloat, 4, "glstate_matrix_mvp", -1);
    params.AddMatrixParam(4, GpuProgramParameters::kFloat, "tavro_Scale", 4, 4, -1);
    EXPECT_EQ(params.GetBuiltinObjectParam(0).location, -1);
    EXPECT_EQ(params.GetBuiltinObjectParam(GpuProgramParameters::kBuiltinObjectScale).location, -1);
    EXPECT_EQ(params.GetValueParams().size(), 2u);
    params.AddVectorParam(6, GpuProgramParameters::kFloat, 4, "tavro_Scale", -1);
    params.AddMatrixParam(8, GpuProgramParameters::kFloat, "glstate_matrix_mvp", 4, 4, -1);
    EXPECT_EQ(params.GetBuiltinObjectParam(GpuProgramParameters::kBuiltinObjectScale).location, 6);
    EXPECT_EQ(params.GetBuiltinObjectParam(0).location, 8);
    EXPECT_EQ(params.GetValueParams().size(), 2u);
}

// The record is new until a value or texture parameter is added, changed until its look-up is prepared, and changed
// again by any later value or texture parameter; a handle parameter leaves the status alone.
TEST(BuiltinParamIndexTest, ParameterStatusGoesNewChangedPrepared) {
    GpuProgramParameters params;
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusNew);
    params.AddHandleParam(0, 77);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusNew);
    params.AddVectorParam(3, GpuProgramParameters::kFloat, 4, "_MyTint", -1);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusChanged);
    EXPECT_NE(params.FindParam(params.GetValueParams()[0].nameID), nullptr);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusPrepared);
    params.AddHandleParam(1, 78);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusPrepared);
    params.AddTextureParam(0, 0, 79, 2);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusChanged);
    params.AddMatrixParam(5, GpuProgramParameters::kFloat, "_MyMatrix", 4, 4, -1);
    EXPECT_NE(params.FindParam(params.GetValueParams()[1].nameID), nullptr);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusPrepared);
}

// While a list is recorded, a value or handle the lookup marks (not the sheet's own) becomes a patch: a vector of
// 16 bytes, a float of 4 (its zero words stay), a handle of 4 at its place after the value units; the sheet's own
// handle is written and left as it is.
TEST(BuiltinParamIndexTest, RecordedValuesAndHandlesNotTheSheetsOwnArePatched) {
    GpuProgramParameters params;
    params.AddVectorParam(0, GpuProgramParameters::kFloat, 4, "_HandleTint", -1);
    params.AddVectorParam(1, GpuProgramParameters::kFloat, 1, "_HandleTintShare", -1);
    params.AddHandleParam(0, 77);
    params.AddHandleParam(1, 78);
    std::vector<uint8_t> out;
    DisplayListPatchLists patches;
    params.PrepareValuesForRecording(
        out,
        [](void*, int, int, float*, bool& refresh) {
            refresh = true;
            return 0;
        },
        nullptr, patches,
        [](void*, int nameID, bool& refresh) {
            refresh = nameID == 78;
            return uint32_t(nameID) + 1000u;
        },
        nullptr, nullptr);
    ASSERT_EQ(out.size(), 40u);
    uint32_t handles[2] = {};
    std::memcpy(handles, out.data() + 32, 8);
    EXPECT_EQ(handles[0], 1077u);
    EXPECT_EQ(handles[1], 1078u);
    // The values in property-ID order, each 16 bytes in the buffer: the vector a vector patch, the float a float
    // patch at its own place.
    const bool tintFirst = params.GetValueParams()[0].columns == 4;
    ASSERT_EQ(patches.vectorPatches.size(), 1u);
    ASSERT_EQ(patches.floatPatches.size(), 1u);
    EXPECT_EQ(patches.vectorPatches[0].offset, tintFirst ? 0 : 16);
    EXPECT_EQ(patches.floatPatches[0].offset, tintFirst ? 16 : 0);
    EXPECT_EQ(patches.vectorPatches[0].source, nullptr);
    EXPECT_TRUE(patches.matrixPatches.empty());
    ASSERT_EQ(patches.handlePatches.size(), 1u);
    EXPECT_EQ(patches.handlePatches[0].nameID, 78);
    EXPECT_EQ(patches.handlePatches[0].offset, 36);
}

// The used-property set takes the properties that are not built-ins, each once, with the bytes of its prepared value.
TEST(BuiltinParamIndexTest, UsedPropertiesSkipBuiltinsAndCountEachPropertyOnce) {
    GpuProgramParameters params;
    UsedPropertySet used;
    params.AddVectorParam(0, GpuProgramParameters::kFloat, 4, "_UsedTint", -1, &used);
    params.AddVectorParam(1, GpuProgramParameters::kFloat, 4, "_UsedTint", 0, &used); // again, in a buffer
    params.AddMatrixParam(2, GpuProgramParameters::kFloat, "_UsedMatrix", 4, 4, -1, &used);
    params.AddTextureParam(0, 0, "_UsedTex", 2, &used);
    params.AddHandleParam(3, 12345, &used);
    params.AddVectorParam(4, GpuProgramParameters::kFloat, 4, "tavro_LightColor0", -1, &used); // built-in
    params.AddMatrixParam(5, GpuProgramParameters::kFloat, "glstate_matrix_mvp", 4, 4, -1, &used); // per-object slot
    params.AddVectorParam(6, GpuProgramParameters::kFloat, 4, "tavro_Scale", -1, &used);     // per-object slot
    EXPECT_EQ(used.ids.size(), 4u);
    EXPECT_EQ(used.bytes, 16 + 68 + 80 + 4);
    EXPECT_EQ(used.ids.count(12345), 1u);
}

// A per-object built-in fills only its slot: a matrix its rows and columns, the scale its one row of components, and
// each the bind index of its block (not the block's place in the record).
TEST(BuiltinParamIndexTest, PerObjectBuiltinsFillTheirSlotWithShapeAndBlockBindIndex) {
    GpuProgramParameters params;
    params.AddConstantBuffer(101, 256, 5);
    params.AddConstantBuffer(102, 256, 7);
    params.AddMatrixParam(64, GpuProgramParameters::kFloat, "glstate_matrix_mvp", 4, 4, 1);
    params.AddMatrixParam(12, GpuProgramParameters::kFloat, "_glesNormalMatrix", 3, 3, -1);
    params.AddVectorParam(3, GpuProgramParameters::kFloat, 2, "tavro_Scale", 0);
    EXPECT_TRUE(params.GetValueParams().empty());
    EXPECT_EQ(params.GetValuesSize(), 0);
    const GpuProgramParameters::BuiltinObjectParam& mvp = params.GetBuiltinObjectParam(kShaderInstanceMatMVP);
    EXPECT_EQ(mvp.location, 64);
    EXPECT_EQ(mvp.rows, 4);
    EXPECT_EQ(mvp.columns, 4);
    EXPECT_EQ(mvp.blockID, 7);
    const GpuProgramParameters::BuiltinObjectParam& normal = params.GetBuiltinObjectParam(kShaderInstanceMatNormal);
    EXPECT_EQ(normal.Components(), 9);
    EXPECT_EQ(normal.blockID, -1);
    const GpuProgramParameters::BuiltinObjectParam& scale =
        params.GetBuiltinObjectParam(GpuProgramParameters::kBuiltinObjectScale);
    EXPECT_EQ(scale.Components(), 2);
    EXPECT_EQ(scale.blockID, 5);
}

// The threading mode says how the device was made: the device creation writes it once (CreateDeviceClientTest), so
// a client constructed on its own leaves it alone; a client's end puts it back to direct. Destroying the real
// device clears its record, so the main device answers again.
TEST(BuiltinParamIndexTest, ThreadingModeIsTheCreationsAndTheRealDeviceRecordIsCleared) {
    EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingDirect);
    {
        GfxDeviceClient client(new RecordingGfxDevice, true);
        EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingDirect);
    }
    SetGfxThreadingMode(kGfxThreadingClientUnthreaded);
    {
        GfxDeviceClient client(new RecordingGfxDevice, false);
        EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingClientUnthreaded);
    }
    EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingDirect);

    GfxDevice* main = CreateNullGfxDevice();
    SetGfxDevice(main);
    SetRealGfxDevice(CreateNullGfxDevice());
    EXPECT_NE(&GetRealGfxDevice(), main);
    DestroyRealGfxDevice();
    EXPECT_EQ(&GetRealGfxDevice(), main);
    DestroyGfxDevice();
}

// A client that made its real device destroys it through the device layer, so the real-device record is cleared
// before the device is torn down; a real device the record does not name is simply deleted.
TEST(BuiltinParamIndexTest, ClientDestroysItsRealDeviceThroughTheRecord) {
    struct WatchedDevice : RecordingGfxDevice {
        GfxDevice** seen = nullptr;
        ~WatchedDevice() override { *seen = GetRealGfxDevicePtr(); }
    };
    GfxDevice* main = CreateNullGfxDevice();
    SetGfxDevice(main);
    for (bool recorded : {true, false}) {
        SCOPED_TRACE(recorded);
        GfxDevice* seen = nullptr;
        auto* real = new WatchedDevice;
        real->seen = &seen;
        if (recorded)
            SetRealGfxDevice(real);
        { GfxDeviceClient client(real, false); }
        EXPECT_EQ(seen, main);
        EXPECT_EQ(GetRealGfxDevicePtr(), main);
    }
    DestroyGfxDevice();
}

// A prepared binding goes to the device that talks to the graphics API, not to the main-thread device; units 8 and
// above get the texture but no texture transform.
TEST(BuiltinParamIndexTest, PreparedTexturesBindOnTheRealDeviceAndOnlyUnitsBelowEightGetATransform) {
    auto* main = new RecordingGfxDevice;
    auto* real = new RecordingGfxDevice;
    SetGfxDevice(main);
    SetRealGfxDevice(real);
    TexEnvData data;
    ApplyTexEnvData(7, 7, data);
    ApplyTexEnvData(8, 8, data);
    EXPECT_EQ(real->Calls(), (std::vector<std::string>{"SetTexture", "SetTextureTransform", "SetTexture"}));
    EXPECT_TRUE(main->Calls().empty());
    DestroyRealGfxDevice();
    DestroyGfxDevice();
}

namespace {
// Gives each property its ID as the first float; property 0x99 is not found.
int LookupByID(void*, int nameID, int wanted, float* out) {
    if (nameID == Tincture::PropertyName::Init("_Missing").index)
        return 0;
    out[0] = float(nameID);
    return wanted;
}
} // namespace

namespace {
// Fills every float with the property's ID.
int LookupFillsID(void*, int nameID, int wanted, float* out) {
    std::fill(out, out + 16, float(nameID));
    return wanted;
}
} // namespace

// The look-up puts the value parameters in property-ID order (the program's own, then each constant buffer's), so
// the units follow that order whatever the order they were added in; a float unit is its value and three zeros.
TEST(BuiltinParamIndexTest, PreparedUnitsFollowPropertyIDOrderAndAFloatCarriesThreeZeros) {
    const int first = Tincture::PropertyName::Init("_SortFirst").index;
    const int second = Tincture::PropertyName::Init("_SortSecond").index;
    const int third = Tincture::PropertyName::Init("_SortThird").index;
    ASSERT_LT(first, second);
    ASSERT_LT(second, third);
    GpuProgramParameters params;
    params.AddConstantBuffer(101, 64, 0);
    params.AddVectorParam(0, GpuProgramParameters::kFloat, 4, "_SortThird", -1);
    params.AddVectorParam(16, GpuProgramParameters::kFloat, 1, "_SortFirst", -1);
    params.AddVectorParam(32, GpuProgramParameters::kFloat, 4, "_SortThird", 0);
    params.AddVectorParam(48, GpuProgramParameters::kFloat, 1, "_SortSecond", 0);
    std::vector<uint8_t> out;
    params.PrepareValues(out, &LookupFillsID, nullptr);
    ASSERT_EQ(out.size(), size_t(64));
    float f[16];
    std::memcpy(f, out.data(), 64);
    const float expected[16] = {float(first), 0, 0, 0, float(third), float(third), float(third), float(third),
                                float(second), 0, 0, 0, float(third), float(third), float(third), float(third)};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(f[i], expected[i]) << i;
    EXPECT_EQ(params.GetValueParams()[0].nameID, first);
    EXPECT_EQ(params.GetConstantBuffers()[0].values[0].nameID, second);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusPrepared);
    int buffer = 7;
    const GpuProgramParameters::ValueParameter* found = params.FindParam(third, &buffer);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->location, 0);
    EXPECT_EQ(buffer, -1);
}

// A matrix unit carries the count of floats the look-up found and those floats; its room stays the whole unit, zero
// behind them, so the next unit, the textures and the handles keep their places.
TEST(BuiltinParamIndexTest, AMatrixUnitCarriesTheCountFoundInItsWholeRoom) {
    GpuProgramParameters params;
    params.AddMatrixParam(0, GpuProgramParameters::kFloat, "_FoundNine", 3, 3, -1);
    params.AddVectorParam(64, GpuProgramParameters::kFloat, 4, "_FoundAfter", -1);
    ASSERT_LT(params.GetValueParams()[0].nameID, params.GetValueParams()[1].nameID);
    std::vector<uint8_t> out;
    params.PrepareValues(out, [](void*, int, int wanted, float* values) {
        for (int i = 0; i < 16; ++i)
            values[i] = float(i + 1);
        return wanted == 16 ? 9 : wanted;
    }, nullptr);
    ASSERT_EQ(out.size(), size_t(68 + 16));
    int32_t count = 0;
    std::memcpy(&count, out.data(), 4);
    EXPECT_EQ(count, 9);
    float floats[16];
    std::memcpy(floats, out.data() + 4, 64);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(floats[i], i < 9 ? float(i + 1) : 0.0f) << i;
    float after[4];
    std::memcpy(after, out.data() + 68, 16);
    EXPECT_EQ(after[0], 1.0f);
    EXPECT_EQ(after[3], 4.0f);
}

// A constant buffer's values count like the program's own and are prepared after them, before the textures and
// handles; a missing matrix is the identity, a missing vector zeros.
TEST(BuiltinParamIndexTest, ConstantBufferValuesArePreparedAfterTheProgramsOwn) {
    GpuProgramParameters params;
    params.AddConstantBuffer(101, 96, 0);
    params.AddVectorParam(0, GpuProgramParameters::kFloat, 4, "_OwnTint", -1);
    params.AddMatrixParam(0, GpuProgramParameters::kInt, "_BufferMatrix", 4, 4, 0);
    EXPECT_EQ(params.GetConstantBuffers()[0].values[0].type, GpuProgramParameters::kInt);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusChanged);
    params.AddVectorParam(64, GpuProgramParameters::kFloat, 4, "_BufferTint", 0);
    params.AddMatrixParam(80, GpuProgramParameters::kFloat, "_Missing", 4, 4, 0);
    params.AddTextureParam(0, 0, 79, 2);
    params.AddHandleParam(1, 78);
    EXPECT_EQ(params.GetValuesSize(), 16 + 68 + 16 + 68 + 80 + 4);
    EXPECT_EQ(params.PreparedTexturesOffset(), 16 + 68 + 16 + 68);
    std::vector<uint8_t> out;
    params.PrepareValues(out, &LookupByID, nullptr, [](void*, int id) { return uint32_t(id); });
    ASSERT_EQ(out.size(), size_t(params.GetValuesSize()));
    auto floatAt = [&out](size_t at) {
        float f = 0;
        std::memcpy(&f, out.data() + at, 4);
        return f;
    };
    auto wordAt = [&out](size_t at) {
        int32_t w = 0;
        std::memcpy(&w, out.data() + at, 4);
        return w;
    };
    EXPECT_EQ(floatAt(0), float(Tincture::PropertyName::Init("_OwnTint").index));
    EXPECT_EQ(wordAt(16), 16);
    EXPECT_EQ(floatAt(20), float(Tincture::PropertyName::Init("_BufferMatrix").index));
    EXPECT_EQ(floatAt(84), float(Tincture::PropertyName::Init("_BufferTint").index));
    EXPECT_EQ(wordAt(100), 16);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(floatAt(104 + 4 * size_t(i)), identity[i]) << i;
    EXPECT_EQ(wordAt(size_t(params.GetValuesSize()) - 4), 78);
    // The look-up finds a constant buffer's value with its buffer, the program's own with -1.
    int buffer = 7;
    const GpuProgramParameters::ValueParameter* tint =
        params.FindParam(Tincture::PropertyName::Init("_BufferTint").index, &buffer);
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->location, 64);
    EXPECT_EQ(buffer, 0);
    ASSERT_NE(params.FindParam(Tincture::PropertyName::Init("_OwnTint").index, &buffer), nullptr);
    EXPECT_EQ(buffer, -1);
    EXPECT_EQ(params.FindParam(Tincture::PropertyName::Init("_NotThere").index, &buffer), nullptr);
}

// A handle parameter named by its property takes the property's ID (a built-in name its flagged one), adds its 4
// bytes and goes into the used-property set; the status stays as it was.
TEST(BuiltinParamIndexTest, AHandleParameterByNameTakesThePropertysID) {
    GpuProgramParameters params;
    UsedPropertySet used;
    params.AddHandleParam(2, "_HandleByName", &used);
    params.AddHandleParam(3, "_Time", &used);
    ASSERT_EQ(params.GetHandleParams().size(), 2u);
    const int32_t id = Tincture::PropertyName::Init("_HandleByName").index;
    EXPECT_EQ(params.GetHandleParams()[0].nameID, id);
    EXPECT_EQ(params.GetHandleParams()[0].index, 2);
    EXPECT_EQ(params.GetHandleParams()[1].nameID, GpuProgramParameters::kBuiltinVectorFlag | 63);
    EXPECT_EQ(params.GetValuesSize(), 8);
    EXPECT_EQ(params.GetStatus(), GpuProgramParameters::kStatusNew);
    EXPECT_EQ(used.ids.size(), 1u);
    EXPECT_EQ(used.ids.count(id), 1u);
    EXPECT_EQ(used.bytes, 4);
}

// A matrix or array nothing holds is the matrix lookup's default: the identity with a count of 16, whatever the
// array's size; the rest of its unit stays zero. (An array of vectors comes only from a description read back.)
TEST(BuiltinParamIndexTest, AMissingMatrixOrArrayIsTheIdentityWithSixteenFloats) {
    GpuProgramParameters written;
    written.AddVectorParam(0, GpuProgramParameters::kFloat, 4, "_MissingArray", -1);
    written.AddMatrixParam(0, GpuProgramParameters::kFloat, "_MissingMatrix", 4, 4, -1);
    std::vector<uint8_t> bytes;
    written.WriteDescription(bytes);
    // The vector becomes an array of 20 vectors: its unit is a count and max(16, 80) floats.
    const int32_t vectorID = Tincture::PropertyName::Init("_MissingArray").index;
    const size_t paramSize = sizeof(GpuProgramParameters::ValueParameter);
    size_t vectorAt = 4;
    GpuProgramParameters::ValueParameter param;
    std::memcpy(&param, bytes.data() + vectorAt, paramSize);
    if (param.nameID != vectorID) {
        vectorAt += paramSize;
        std::memcpy(&param, bytes.data() + vectorAt, paramSize);
    }
    ASSERT_EQ(param.nameID, vectorID);
    param.arraySize = 20;
    std::memcpy(bytes.data() + vectorAt, &param, paramSize);
    const int32_t valuesSize = 68 + 4 + 80 * 4;
    std::memcpy(bytes.data() + 4 + 2 * paramSize + 12, &valuesSize, 4);
    GpuProgramParameters params;
    ASSERT_TRUE(params.ReadDescription(bytes.data(), bytes.size()));
    std::vector<uint8_t> out;
    params.PrepareValues(out, [](void*, int, int, float*) { return 0; }, nullptr);
    ASSERT_EQ(out.size(), size_t(valuesSize));
    size_t at = 0;
    for (const GpuProgramParameters::ValueParameter& value : params.GetValueParams()) {
        int32_t count = 0;
        std::memcpy(&count, out.data() + at, 4);
        EXPECT_EQ(count, 16) << value.nameID;
        std::vector<float> floats(size_t(GpuProgramParameters::PreparedFloatCount(value)));
        std::memcpy(floats.data(), out.data() + at + 4, floats.size() * 4);
        for (size_t i = 0; i < floats.size(); ++i)
            EXPECT_EQ(floats[i], i < 16 && i % 5 == 0 ? 1.0f : 0.0f) << value.nameID << " float " << i;
        at += size_t(GpuProgramParameters::PreparedUnitBytes(value));
    }
}

// Every program class answers IsSupported through the program's own slot.
TEST(BuiltinParamIndexTest, IsSupportedIsAProgramOperation) {
    struct Refusing : GpuProgram {
        void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}
        bool IsSupported() const override { return false; }
    };
    Refusing refusing;
    const GpuProgram& program = refusing;
    EXPECT_FALSE(program.IsSupported());
}

// The value parameters (the program's own and each constant buffer's) and the handle parameters are the engine's
// growable arrays charged to the dynamic-array label, whatever reading the description put in them.
TEST(BuiltinParamIndexTest, ParameterArraysAreLabelledGrowableArrays) {
    GpuProgramParameters params;
    params.AddConstantBuffer(101, 96, 0);
    params.AddVectorParam(0, GpuProgramParameters::kFloat, 4, "_OwnTint", -1);
    params.AddVectorParam(64, GpuProgramParameters::kFloat, 4, "_BufferTint", 0);
    params.AddHandleParam(1, 78);
    std::vector<uint8_t> description;
    params.WriteDescription(description);
    GpuProgramParameters read;
    ASSERT_TRUE(read.ReadDescription(description.data(), description.size()));
    MemoryManager& memory = GetMemoryManager();
    for (const GpuProgramParameters* p : {&params, &read}) {
        ASSERT_EQ(p->GetValueParams().size(), 1u);
        ASSERT_EQ(p->GetConstantBuffers()[0].values.size(), 1u);
        ASSERT_EQ(p->GetHandleParams().size(), 1u);
        EXPECT_EQ(p->GetValueParams().get_label(), kMemDynamicArray);
        EXPECT_EQ(p->GetConstantBuffers()[0].values.get_label(), kMemDynamicArray);
        EXPECT_EQ(p->GetHandleParams().get_label(), kMemDynamicArray);
        EXPECT_EQ(memory.FindAllocatorContaining(p->GetValueParams().data()), memory.GetAllocator(kMemDynamicArray));
        EXPECT_EQ(memory.FindAllocatorContaining(p->GetHandleParams().data()), memory.GetAllocator(kMemDynamicArray));
    }
}
