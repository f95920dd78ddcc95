#include "game/network/SystemInfo.h"

#include "engine/gfx/DeviceCaps.h"
#include "engine/render/bindings/DeviceFactsHooks.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/gv.h"
#include "game/network/NetworkSettings.h"
#include "game/network/Requests.h"

#include <gtest/gtest.h>

namespace {

// The engine's device script classes answer through its internal calls; the player registers them at start-up, and
// this suite's requests that carry the device facts (launch, login, support page, inheritance id) need them too.
const bool s_DeviceBindings = (RegisterRenderScriptBindings(), true);

class SystemInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedCaps = GetDeviceCaps();
        gv::Create();
        GameConfig::SetGameServerUrl("https://game.example/api");
    }
    void TearDown() override {
        gv::Destroy();
        GetDeviceCaps() = savedCaps;
        SetDeviceFactsHooks(DeviceFactsHooks());
    }
    DeviceCaps savedCaps;
};

TEST_F(SystemInfoTest, TheTableCarriesTheEngineFactsOfTheMomentItIsBuilt) {
    DeviceFactsHooks hooks;
    hooks.deviceModel = [] { return std::string("iPhone9,1"); };
    hooks.deviceName = [] { return std::string("Rin's phone"); };
    hooks.operatingSystem = [] { return std::string("iPhone OS 10.3"); };
    hooks.physicalMemoryMB = [] { return int32_t(2048); };
    hooks.gyroAvailable = [] { return false; };
    hooks.isIPhone = [] { return true; };
    SetDeviceFactsHooks(hooks);
    DeviceCaps& caps = GetDeviceCaps();
    caps.npotSupport = 1;
    caps.hasStencil = true;
    caps.rendererName = "PowerVR";

    const ReplyMap t = Tovrin1::SystemInfo::toHashtable();
    ASSERT_EQ(t.Entries().size(), 29u);
    EXPECT_EQ(*t["device_model"].AsText(), "iPhone9,1");
    EXPECT_EQ(*t["device_name"].AsText(), "Rin's phone");
    EXPECT_EQ(*t["operating_system"].AsText(), "iPhone OS 10.3");
    EXPECT_EQ(*t["graphics_device_name"].AsText(), "PowerVR");
    EXPECT_EQ(*t["system_memory_size"].AsInt(), 2048);
    EXPECT_EQ(*t["supports_gyroscope"].AsBool(), false);
    EXPECT_EQ(*t["supports_vibration"].AsBool(), true);
    // The enumeration by its member's name, the stencil support as a number.
    EXPECT_EQ(*t["npot_support"].AsText(), "Restricted");
    ASSERT_TRUE(t["supports_stencil"].AsInt());
    EXPECT_EQ(*t["supports_stencil"].AsInt(), 1);

    // Read again for each table: a later request reports the later facts.
    caps.hasStencil = false;
    caps.npotSupport = 2;
    LaunchRequest launch;
    const ReplyMap* info = launch.Data["system_info"].AsMap();
    ASSERT_TRUE(info);
    EXPECT_EQ(*(*info)["supports_stencil"].AsInt(), 0);
    EXPECT_EQ(*(*info)["npot_support"].AsText(), "Full");
}

} // namespace
