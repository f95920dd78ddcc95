/*
 * Gives the bundle tests their objects, bundle bytes and engine state. Two small asset classes are
 * registered on first use; MakeBTAsset creates instances, and BundleFixture packs some into a
 * bundle, feeds such bytes to a WebStream and steps the preload manager. SetUp points the base
 * directory and the download cache into a temporary folder, and TearDown takes everything down in
 * a set order.
 */
#include "tests/engine/bundles/BundleTestSupport.h"

#include <chrono>
#include <thread>

#include "engine/bundles/CachingManager.h"
#include "engine/bundles/WebStream.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleBuilder.h"
#include "engine/player/AsyncOperation.h"
#include "engine/player/PreloadManager.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/PersistentManager.h"

BTAsset::~BTAsset() {
    ++s_Destroyed;
}
int BTAsset::s_Destroyed = 0;
BTOtherAsset::~BTOtherAsset() = default;

namespace {

void EnsureBundleTestClasses() {
    // SetUp and MakeBTAsset both come here, so the flag keeps the registration to one run per
    // process.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterClassCallbacksFor<BTAsset>();
    RegisterClassCallbacksFor<BTOtherAsset>();
    Object::RegisterClassesFromCallbacks();
    RegisterObjectTransfer<BTAsset>();
    RegisterObjectTransfer<BTOtherAsset>();
}

void DestroyAllOf(std::initializer_list<int32_t> classIDs) {
    std::vector<int32_t> ids;
    for (int32_t classID : classIDs)
        Object::FindAllDerivedObjects(classID, &ids, true);
    DestroyObjectsWithHierarchies(ids.data(), int(ids.size()));
}

} // namespace

BTAsset* MakeBTAsset(const char* name, int32_t value, Object* ref) {
    EnsureBundleTestClasses();
    BTAsset* asset =
        static_cast<BTAsset*>(Object::Produce(BTAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    asset->SetName(name);
    asset->m_Value = value;
    asset->m_Ref = PPtr<Object>(ref);
    return asset;
}

int CountBTObjects() {
    std::vector<int32_t> ids;
    Object::FindAllDerivedObjects(BTAsset::kClassID, &ids, true);
    Object::FindAllDerivedObjects(BTOtherAsset::kClassID, &ids, true);
    return int(ids.size());
}

void BundleFixture::SetUp() {
    EnsureBundleTestClasses();
    SetBaseDirectory(m_Folder.Path());
    InitPersistentManager();
    SetCachingRootPath(AppendPathName(m_Folder.Path(), "TavroCache"));
    // The root path is set first because "Shared" is a folder under it; the wait lets a test start
    // with a finished index.
    GetCachingManager().SetCurrentCache("Shared", INT64_MAX, false);
    GetCachingManager().GetCurrentCache().WaitForIndex();
}

void BundleFixture::TearDown() {
    // Preloading stops before the objects are destroyed, so that it cannot still be working on
    // them.
    StopPreloadManager();
    DestroyAllOf({AssetBundle::kClassID, BTAsset::kClassID, BTOtherAsset::kClassID, GameObject::kClassID});
    CleanupPersistentManager();
    ClearBaseDirectory();
    EXPECT_EQ(GetWebStreamCount(), 0) << "a stream was not released";
}

std::vector<uint8_t> BundleFixture::BuildSampleBundle(const std::string& name, bool compressed,
                                                      uint32_t runtimeCompatibility) {
    BTAsset* dep = MakeBTAsset("dep", 7);
    BTAsset* hero = MakeBTAsset("Hero", 42, dep);
    BTAsset* icon = MakeBTAsset("icon", 1);
    BTOtherAsset* otherIcon = static_cast<BTOtherAsset*>(
        Object::Produce(BTOtherAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    otherIcon->SetName("icon");
    AssetBundleBuildInput input;
    input.fileName = "CAB-" + name;
    // "dep" has no entry here and is reached through Hero's reference; the two "icon" entries
    // differ only in type.
    input.assets = {{"Assets/Hero", hero}, {"icon", icon}, {"icon", otherIcon}};
    input.mainAsset = hero;
    input.objects = {dep};
    input.runtimeCompatibility = runtimeCompatibility;
    WebStreamWriteOptions options;
    options.compressed = compressed;
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(BuildAssetBundle(input, options, bytes, &error)) << error;
    // Takes all objects of both classes, not just the four made above, so a test must create its
    // own after this call.
    DestroyAllOf({BTAsset::kClassID, BTOtherAsset::kClassID});
    return bytes;
}

WebStream* BundleFixture::LoadStream(const std::vector<uint8_t>& bytes, const char* cacheURL, int32_t version,
                                     uint32_t crc, size_t piece) {
    WebStream* stream = TAVRO_NEW(WebStream, kMemFile)(cacheURL, version, crc);
    // This reference passes to the caller, who has to release it or TearDown's stream count fails.
    stream->Retain();
    for (size_t position = 0; position < bytes.size(); position += piece) {
        const size_t length = std::min(piece, bytes.size() - position);
        // The flag is true only for the piece that reaches the end: 15000 bytes go as 7000, 7000
        // and 1000. The piece size must be above 0, or the loop would not advance.
        stream->FeedDownloadData(bytes.data() + position, length, position + length == bytes.size());
        UpdateWebStreams();
    }
    if (bytes.empty())
        stream->FeedDownloadData(nullptr, 0, true);
    stream->BlockUntilLoaded();
    return stream;
}

void BundleFixture::PumpPreloading(const AsyncOperation& operation) {
    // At most 2000 rounds of 2 ms sleep, so an operation that never finishes costs about four
    // seconds of sleeping and then fails.
    for (int i = 0; i < 2000 && !operation.IsDone(); ++i) {
        GetPreloadManager().UpdatePreloadingSingleStep(true);
        if (!operation.IsDone())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // ASSERT leaves only this function; the calling test runs on.
    ASSERT_TRUE(operation.IsDone());
}
