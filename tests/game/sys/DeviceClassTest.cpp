// Device classification with the parameter bundle's white lists: the memory class gates the fast bloom, the
// half-resolution list is read on every device, a missing list is reported and leaves its flag, the first-launch
// mark, and the parameter set-up running at once when bundles are built in.

#include <gtest/gtest.h>

#include <map>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/render/bindings/DeviceFactsHooks.h"
#include "game/sys/cStartupBundles.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/script/api/PlayerPrefs.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "game/sys/cSysInfo.h"
#include "tests/game/sys/SoundServicesFixture.h"
#include "tests/support/LogCapture.h"

namespace DeviceClassTestCases {

using namespace Tovrin1::Sys;

// An in-memory preference store of integers.
std::map<std::string, int32_t>& DeviceTestPrefs() {
    // Shared by the store's functions below, which capture nothing. It lives for the whole
    // process, so a test must delete the keys it needs absent.
    static std::map<std::string, int32_t> prefs;
    return prefs;
}
const ::PlayerPrefs::Store kDeviceTestStore = [] {
    ::PlayerPrefs::Store store;
    store.getInt = [](const char* key, int32_t* value) {
        auto it = DeviceTestPrefs().find(key);
        // For a known key the comma expression writes the value and yields true. For an unknown
        // key the left side is false, so the caller's value is left untouched.
        return it != DeviceTestPrefs().end() && (*value = it->second, true);
    };
    store.setInt = [](const char* key, int32_t value) { return DeviceTestPrefs()[key] = value, true; };
    store.hasKey = [](const char* key) { return DeviceTestPrefs().contains(key); };
    store.deleteKey = [](const char* key) { DeviceTestPrefs().erase(key); };
    return store;
}();

// The hooks read these two at call time, so a test can change the device without installing hooks
// again. They keep their values between tests; a test that depends on them sets both first.
int32_t g_MemoryMB = 2048;
std::string g_Model = "iPhone6,2";

// Replaces the device facts with the values above and supplies the white lists as text assets.
// TearDown destroys those assets and puts the hooks and the bundle source back.
class DeviceClassTest : public SoundServicesTest {
protected:
    void SetUp() override {
        SoundServicesTest::SetUp();
        static const bool s_Bindings = (RegisterRenderScriptBindings(), true);
        (void)s_Bindings;
        DeviceFactsHooks hooks;
        hooks.physicalMemoryMB = [] { return g_MemoryMB; };
        hooks.deviceModel = [] { return g_Model; };
        hooks.gyroAvailable = [] { return true; };
        SetDeviceFactsHooks(hooks);
    }
    void TearDown() override {
        // Instance IDs are kept instead of pointers, so an asset that is already gone looks up as
        // null and is skipped.
        for (int32_t id : texts)
            if (Object* o = Object::IDToPointer(id))
                DestroyObjectImmediate(o);
        SetDeviceFactsHooks({});
        // This setting outlives the fixture, and the last test switches it to built-in bundles.
        Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(Tovrin1_Debug::eAssetBundleFrom::DOWNLOAD);
        SoundServicesTest::TearDown();
    }
    // The parameter bundle's lists, registered as the bundle would register them (a null text: no such list).
    void RegisterLists(const char* fastBloom, const char* halfResolution) {
        std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
        for (auto [path, text] : {std::pair{cSysInfo::FAST_BLOOM_LIST, fastBloom},
                                  std::pair{cSysInfo::HALF_RESOLUTION_LIST, halfResolution}}) {
            // Skipping the entry leaves its path unregistered, which is how a test makes a list
            // missing.
            if (text == nullptr)
                continue;
            auto* asset = static_cast<TextAsset*>(
                Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
            asset->SetScript(text);
            texts.push_back(asset->GetInstanceID());
            assets.emplace_back(path, Obj<TavroEngine::Object>::FromInstanceID(asset->GetInstanceID()));
        }
        cResources::RegistLoadedAssets("Param", assets);
    }
    std::vector<int32_t> texts;
};

TEST_F(DeviceClassTest, MemoryClassGatesTheFastBloomButNotTheHalfResolution) {
    const struct {
        int32_t memory;
        const char* model;
        bool fastBloom, halfResolution;
    } rows[] = {
        {2048, "iPhone6,2", true, true},   // "iphone 6 2" on both lists
        {512, "iPhone6,2", false, true},   // the smallest devices never bloom
        {1024, "iPad4,1", true, false},    // "iPad 4" matches every iPad4,x
        {2048, "iPhone5,1", false, false}, // on neither list
    };
    // The first list mixes a ";" line, a quoted model and the line ends \n, \r\n and \r. The first
    // and third rows match only if quotes, letter case, a trailing \r and the difference between
    // "6,2" and "6 2" do not matter.
    RegisterLists("; bloom\n\"iPhone6,2\"\r\niPad 4\r", "iphone 6 2\n");
    for (const auto& row : rows) {
        g_MemoryMB = row.memory;
        g_Model = row.model;
        // Runs first in each row, so that the two checks judge this row's memory and model and not
        // those of the row before.
        cSysInfo::Setup();
        cSysInfo::checkFastBloom();
        cSysInfo::checkHalfResolution();
        EXPECT_EQ(cSysInfo::isFastBloom, row.fastBloom) << row.model << " " << row.memory;
        EXPECT_EQ(cSysInfo::isHalfResolution, row.halfResolution) << row.model << " " << row.memory;
        // The limit is inclusive: 512 counts as low memory and 1024 does not.
        EXPECT_EQ(cSysInfo::isLowMemory(), row.memory <= 512);
        EXPECT_EQ(cSysInfo::getSysMemory(), cSysInfo::MemoryClass(row.memory));
        EXPECT_TRUE(cSysInfo::isSupportGyro);
    }
}

TEST_F(DeviceClassTest, AMissingListIsReportedAndLeavesItsFlag) {
    // The entry "iphone" is enough to match "iPhone6,2"; a list line need not spell out the whole
    // model.
    RegisterLists(nullptr, "iphone\n");
    g_MemoryMB = 2048;
    g_Model = "iPhone6,2";
    cSysInfo::Setup();
    // Capturing starts after Setup, so the expected message can only come from the two checks.
    LogCapture log;
    cSysInfo::checkFastBloom();
    cSysInfo::checkHalfResolution();
    EXPECT_TRUE(log.Contains("no Assets/ABResources/Param/FastBloomWhiteList.txt"));
    EXPECT_FALSE(cSysInfo::isFastBloom);
    EXPECT_TRUE(cSysInfo::isHalfResolution);
}

TEST_F(DeviceClassTest, TheFirstLaunchMarkIsWrittenOnce) {
    ::PlayerPrefs::SetStore(&kDeviceTestStore);
    // The store's map may hold the mark from an earlier run in this process, so it is removed to
    // make the next Setup the first launch. That call raises the flag and writes the mark; the
    // second finds the mark and lowers the flag.
    TavroEngine::PlayerPrefs::DeleteKey(System::String::FromUTF8(cSysInfo::FIRST_LAUNCH));
    cSysInfo::Setup();
    EXPECT_TRUE(cSysInfo::isResetMarathon);
    EXPECT_TRUE(TavroEngine::PlayerPrefs::HasKey(System::String::FromUTF8(cSysInfo::FIRST_LAUNCH)));
    cSysInfo::Setup();
    EXPECT_FALSE(cSysInfo::isResetMarathon);
    ::PlayerPrefs::SetStore(nullptr);
}

TEST_F(DeviceClassTest, BuiltInParametersAreSetUpInsideSetup) {
    RegisterLists("iphone 6\n", "");
    g_MemoryMB = 2048;
    g_Model = "iPhone6,2";
    cSysInfo::Setup();
    Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(Tovrin1_Debug::eAssetBundleFrom::INCLUSION);
    LogCapture quiet; // the access tables' classes are not in this test's content
    // With built-in bundles the set-up finishes inside this call, so it is done with no frame run
    // in between. It also runs the white-list checks itself: "iphone 6" matches "iPhone6,2", which
    // turns the fast bloom on.
    cParam::Setup();
    EXPECT_TRUE(cParam::IsDone());
    EXPECT_TRUE(cSysInfo::isFastBloom);
    EXPECT_FALSE(cSysInfo::isHalfResolution);
}

} // namespace DeviceClassTestCases
