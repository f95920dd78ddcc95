#include <gtest/gtest.h>

#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "tests/engine/gfx/RecordingGfxDevice.h"

namespace {

BuiltinVector4 VectorOf(GfxDevice& device, int index) {
    return device.GetBuiltinParamValues().GetVector(index);
}

GfxVertexLight RedPointLight() {
    GfxVertexLight light;
    light.type = kLightPoint;
    light.position[0] = 1.0f;
    light.position[1] = 2.0f;
    light.position[2] = 3.0f;
    light.color[0] = 1.0f;
    light.color[3] = 1.0f;
    return light;
}

} // namespace

// Light values of the base follow SetLight and DisableLights on the client in both modes; a light index above 7
// does nothing at all.
TEST(ClientStateMirrorTest, LightsUpdateTheClientsLightValues) {
    for (bool threaded : {false, true}) {
        SCOPED_TRACE(threaded);
        auto* real = new RecordingGfxDevice;
        GfxDeviceClient client(real, threaded);
        client.SetLight(8, RedPointLight()); // counted below: only the two lights 0 and 2 reach the device
        EXPECT_EQ(VectorOf(client, kShaderVecLightColor0 + 7).x, 0.0f);

        client.SetLight(0, RedPointLight());
        client.SetLight(2, RedPointLight());
        const BuiltinVector4 position = VectorOf(client, kShaderVecLightPosition0 + 2);
        EXPECT_EQ(VectorOf(client, kShaderVecLightColor0 + 2).x, 1.0f);
        EXPECT_EQ(position.x, 1.0f); // identity view: the position itself, as a point
        EXPECT_EQ(position.z, 3.0f);
        EXPECT_EQ(position.w, 1.0f);

        client.DisableLights(1);
        EXPECT_EQ(VectorOf(client, kShaderVecLightColor0 + 0).x, 1.0f);
        EXPECT_EQ(VectorOf(client, kShaderVecLightColor0 + 2).x, 0.0f);
        const BuiltinVector4 cleared = VectorOf(client, kShaderVecLightPosition0 + 2);
        EXPECT_EQ(cleared.z, 1.0f);
        EXPECT_EQ(cleared.w, 0.0f);
        client.Flush();
        EXPECT_EQ(real->CountOf("SetLight"), 2);
        EXPECT_EQ(real->CountOf("DisableLights"), 1);
    }
}

namespace {

// A sheet stand-in: texture name n exists with generation mode n (names 1 to 5); others are missing.
int g_Texture = 0;
const void* FindTexture(int nameID, const Tincture::PropertySheet*) {
    return nameID >= 1 && nameID <= 5 ? &g_Texture : nullptr;
}
void PrepareData(const void*, int textureNameID, int, const Tincture::PropertySheet*, TexEnvData& out) {
    out.flags = kTexDim2D | (uint32_t(textureNameID) << 4);
}

// Accepts every stage set (the null device refuses them all).
class CombinerDevice : public RecordingGfxDevice {
public:
    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                   const Tincture::PropertySheet*, bool, bool) override {
        auto* handle = new TextureCombinersHandle;
        handle->count = count;
        handle->stages = stages;
        return handle;
    }
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override {
        delete combiners;
        combiners = nullptr;
    }
};

} // namespace

// SetTextureCombiners takes each unit's generation mode from its stage's texture in the sheet (modes 2 and 3 set
// the first mask, 1, 4 and 5 the second) and clears the units above the stage count.
TEST(ClientStateMirrorTest, CombinersSetTheTexGenMasksFromTheSheet) {
    Tincture::TexEnvHooks& hooks = Tincture::GetTexEnvHooks();
    const Tincture::TexEnvHooks saved = hooks;
    hooks.findTextureAnyDimension = FindTexture;
    hooks.prepareData = PrepareData;
    {
        GfxDeviceClient client(new CombinerDevice, true);
        TextureCombinerStage stages[4];
        const int modes[4] = {2, 4, 9 /* no such texture */, 3};
        for (int i = 0; i < 4; ++i)
            stages[i].textureNameID = modes[i];
        TextureCombinersHandle* four = client.CreateTextureCombiners(4, stages, nullptr, false, false);
        TextureCombinersHandle* one = client.CreateTextureCombiners(1, &stages[1], nullptr, false, false);
        ASSERT_NE(four, nullptr);
        ASSERT_NE(one, nullptr);

        client.SetTextureCombiners(four, nullptr);
        const bool expectA[4] = {true, false, false, true}, expectB[4] = {false, true, false, false};
        for (int unit = 0; unit < 4; ++unit) {
            EXPECT_EQ(client.TexGenQueryUnitA(unit), expectA[unit]) << unit;
            EXPECT_EQ(client.TexGenQueryUnitB(unit), expectB[unit]) << unit;
        }
        client.SetTextureCombiners(one, nullptr);
        EXPECT_TRUE(client.TexGenQueryUnitB(0));
        EXPECT_FALSE(client.TexGenQueryUnitA(0));
        EXPECT_FALSE(client.TexGenQueryAnyA()); // unit 3's bit went with the shorter set
        client.DeleteTextureCombiners(four);
        client.DeleteTextureCombiners(one);
        EXPECT_EQ(four, nullptr);
    }
    hooks = saved;
}
