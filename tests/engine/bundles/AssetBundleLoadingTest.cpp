#include "engine/player/AssetBundleLoading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/bundles/CachingManager.h"
#include "engine/bundles/DiskCacheFileStream.h"
#include "engine/bundles/FileStream.h"
#include "engine/bundles/WebStream.h"
#include "engine/bundles/WebStreamFormat.h"
#include "engine/bundles/WebStreamWriter.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AsyncCachedTavroWebStream.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/engine/bundles/BundleTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

std::vector<Object*> OfClass(const std::vector<Object*>& objects, int32_t classID) {
    std::vector<Object*> result;
    for (Object* object : objects)
        if (object->IsDerivedFromClass(classID))
            result.push_back(object);
    return result;
}

using AssetBundleLoadingTest = BundleFixture;

// A bundle is never saved (hide flag 4), the collector does not follow its references, and its stored form is
// version 3 of "AssetBundle".
TEST(AssetBundleObjectTest, ANewBundleIsDontSaveAndStoresVersion3) {
    Object* bundle = Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetHideFlags(), uint32_t(kDontSave));
    EXPECT_TRUE(bundle->SkipInGarbageScan());
    TypeTree tree;
    BuildTypeTreeOfObject(*bundle, tree, 0);
    EXPECT_EQ(std::string(tree.m_TypeName.c_str()), "AssetBundle");
    EXPECT_EQ(tree.m_Version, 3);
    DestroySingleObject(bundle);
}

TEST_F(AssetBundleLoadingTest, AStreamOpensAsABundleWhoseAssetsLoadByNameAndType) {
    for (bool compressed : {true, false}) {
        const std::vector<uint8_t> bytes = BuildSampleBundle("sample", compressed);
        ASSERT_EQ(CountBTObjects(), 0);
        WebStream* stream = LoadStream(bytes);
        ASSERT_TRUE(stream->IsDone());
        ASSERT_FALSE(stream->IsFailed()) << stream->GetError();
        AssetBundle* bundle = ExtractAssetBundle(stream, "http://host/sample", true);
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(ExtractAssetBundle(stream, "http://host/sample", true), bundle) << "asked twice: the same bundle";

        const std::vector<Object*> heroes = bundle->LoadAssets("assets/HERO");
        ASSERT_EQ(heroes.size(), 1u);
        BTAsset* hero = dynamic_object_cast<BTAsset>(heroes[0]);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->m_Value, 42);
        BTAsset* dep = dynamic_object_cast<BTAsset>(hero->m_Ref.Get());
        ASSERT_NE(dep, nullptr);
        EXPECT_STREQ(dep->GetName(), "dep");
        EXPECT_EQ(bundle->GetMainAsset(), hero);
        // Two assets share a name: each class finds its own.
        const std::vector<Object*> icons = bundle->LoadAssets("icon");
        EXPECT_EQ(OfClass(icons, BTAsset::kClassID).size(), 1u);
        EXPECT_EQ(OfClass(icons, BTOtherAsset::kClassID).size(), 1u);
        EXPECT_TRUE(bundle->LoadAssets("missing").empty());

        // Unloaded without its objects: the asset lives on, the file name is free again.
        UnloadAssetBundle(*bundle, false);
        EXPECT_EQ(hero->m_Value, 42);
        EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded("CAB-sample"));
        AssetBundle* again = ExtractAssetBundle(stream, "http://host/sample", true);
        ASSERT_NE(again, nullptr);
        ASSERT_EQ(again->LoadAssets("icon").size(), 2u);
        const int destroyedBefore = BTAsset::s_Destroyed;
        {
            // The bundle object read from the first file goes with the file's objects, without the error a
            // script's direct destruction of a bundle gets.
            LogCapture log;
            UnloadAssetBundle(*again, true);
            EXPECT_FALSE(log.Contains("Destroying AssetBundle directly is not permitted."));
        }
        EXPECT_EQ(BTAsset::s_Destroyed, destroyedBefore + 1) << "only the loaded icon goes; nothing is loaded for it";
        stream->Release();
        DestroySingleObject(hero);
        DestroySingleObject(dep);
    }
}

// Loading by name and script type, with the script host's answers faked: type 1 is the test asset's class, type 2 the
// game object's, and a game object's "component" of type 2 or 3 is the part. The first entry that answers wins and
// only its slice is loaded; an entry whose asset is gone is skipped; without stopping a game object of the type also
// gives its component.
TEST_F(AssetBundleLoadingTest, LoadAnswersTheFirstEntryOfTheTypeOrAGameObjectsComponent) {
    static const int kAsset = 1, kGameObject = 2, kPart = 3;
    static int32_t partID = 0;
    AssetBundle::ScriptTypeQueries queries;
    queries.isOfType = [](Object& asset, AssetBundle::ScriptType type) {
        const int wanted = *static_cast<const int*>(type);
        return (wanted == kAsset && dynamic_object_cast<BTAsset>(&asset) != nullptr) ||
               (wanted == kGameObject && dynamic_object_cast<GameObject>(&asset) != nullptr);
    };
    queries.componentOfType = [](GameObject&, AssetBundle::ScriptType type) -> Object* {
        return *static_cast<const int*>(type) == kAsset ? nullptr : Object::IDToPointer(partID);
    };
    AssetBundle::SetScriptTypeQueries(queries);
    struct Restore {
        ~Restore() { AssetBundle::SetScriptTypeQueries(AssetBundle::ScriptTypeQueries()); }
    } restore;

    AssetBundle* bundle = dynamic_object_cast<AssetBundle>(
        Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ASSERT_NE(bundle, nullptr);
    BTAsset* gone = MakeBTAsset("gone", 0);
    BTAsset* texture = MakeBTAsset("icon", 1);
    BTAsset* part = MakeBTAsset("part", 2);
    partID = part->GetInstanceID();
    GameObject* gameObject = dynamic_object_cast<GameObject>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ASSERT_NE(gameObject, nullptr);
    bundle->AddAsset("icon", gone);
    bundle->AddAsset("icon", gameObject);
    bundle->AddAsset("icon", texture);
    DestroySingleObject(gone);

    EXPECT_EQ(bundle->Load("ICON", &kAsset), texture) << "the dead entry and the game object are passed over";
    EXPECT_EQ(bundle->Load("icon", &kGameObject), gameObject);
    EXPECT_EQ(bundle->Load("icon", &kPart), part) << "the game object's component";
    EXPECT_EQ(bundle->Load("missing", &kAsset), nullptr);

    std::vector<Object*> all;
    bundle->CollectMatchingAssets(bundle->GetPathRange("icon"), &kGameObject, all, false);
    EXPECT_EQ(all, (std::vector<Object*>{gameObject, part}));
    std::vector<Object*> first;
    bundle->CollectMatchingAssets(bundle->GetPathRange("icon"), &kGameObject, first, true);
    EXPECT_EQ(first, (std::vector<Object*>{gameObject}));
    EXPECT_EQ(bundle->LoadAssets("icon"), (std::vector<Object*>{gameObject, texture}));
    DestroySingleObject(bundle);
}

// Unloading one file's objects destroys what of it is in memory (never loading anything for it) and detaches the
// rest; the file stays open until it is unloaded.
TEST_F(AssetBundleLoadingTest, DestroyingAFilesObjectsDestroysWhatIsLoadedAndDetachesTheRest) {
    WebStream* stream = LoadStream(BuildSampleBundle("files"));
    AssetBundle* bundle = ExtractAssetBundle(stream, "files", true);
    ASSERT_NE(bundle, nullptr);
    const std::vector<Object*> heroes = bundle->LoadAssets("assets/HERO");
    ASSERT_EQ(heroes.size(), 1u);
    const int32_t heroID = heroes[0]->GetInstanceID();
    const int32_t depID = dynamic_object_cast<BTAsset>(heroes[0])->m_Ref.GetInstanceID();
    const int destroyedBefore = BTAsset::s_Destroyed;
    ASSERT_TRUE(GetPersistentManager()->IsStreamLoaded("CAB-files"));

    DestroyLoadedObjectsOfFile("CAB-files");
    EXPECT_EQ(Object::IDToPointer(heroID), nullptr);
    EXPECT_EQ(Object::IDToPointer(depID), nullptr);
    EXPECT_EQ(BTAsset::s_Destroyed, destroyedBefore + 2) << "the hero and what it references; the icon never loaded";
    ASSERT_TRUE(GetPersistentManager()->IsStreamLoaded("CAB-files"));
    SerializedObjectIdentifier identifier;
    EXPECT_FALSE(GetPersistentManager()->InstanceIDToSerializedObjectIdentifier(heroID, identifier));
    DestroySingleObject(bundle);
    GetPersistentManager()->UnloadStream("CAB-files");
    stream->Release();
}

// The loading thread reads "download complete" once per pass: a download that completes while a pass processes a
// chunk is seen only by the next pass, after the pass's 0.05 s sleep, which then takes the last partial chunk and
// ends the stream.
struct CompletedMidPass {
    static inline std::vector<uint8_t> rest;
    static inline std::atomic<bool> fed{false};
    static inline std::chrono::steady_clock::time_point at;
    static void Hook(WebStream& stream) {
        if (fed.exchange(true))
            return;
        stream.FeedDownloadData(rest.data(), rest.size(), true);
        at = std::chrono::steady_clock::now();
    }
};

TEST_F(AssetBundleLoadingTest, ADownloadCompletedDuringAPassIsSeenByTheNextPass) {
    WebStreamWriteOptions plain;
    plain.compressed = false;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(WriteWebStream({{"CAB-big", std::vector<uint8_t>(200000, 7)}}, plain, bytes));
    ASSERT_GT(bytes.size(), kWebStreamChunkSize);
    CompletedMidPass::rest.assign(bytes.begin() + kWebStreamChunkSize, bytes.end());
    CompletedMidPass::fed = false;
    WebStream::SetChunkProcessedHookForTests(&CompletedMidPass::Hook);
    WebStream* stream = TAVRO_NEW(WebStream, kMemFile)(nullptr, 0, 0);
    stream->Retain();
    stream->FeedDownloadData(bytes.data(), kWebStreamChunkSize, false); // one full chunk: the pass takes it
    stream->BlockUntilLoaded();
    const auto finished = std::chrono::steady_clock::now();
    WebStream::SetChunkProcessedHookForTests(nullptr);
    ASSERT_TRUE(CompletedMidPass::fed.load());
    EXPECT_TRUE(stream->IsFinished());
    EXPECT_FALSE(stream->IsFailed()) << stream->GetError();
    EXPECT_GE(std::chrono::duration<double>(finished - CompletedMidPass::at).count(), 0.045)
        << "the end came after a new pass's sleep";
    stream->Release();
}

TEST_F(AssetBundleLoadingTest, TheSameFilesOpenOnceAtATime) {
    const std::vector<uint8_t> bytes = BuildSampleBundle("twice");
    WebStream* first = LoadStream(bytes);
    WebStream* second = LoadStream(bytes);
    AssetBundle* bundle = ExtractAssetBundle(first, "first", true);
    ASSERT_NE(bundle, nullptr);
    LogCapture log;
    EXPECT_EQ(ExtractAssetBundle(second, "second", true), nullptr);
    EXPECT_TRUE(log.Contains("The asset bundle 'second' can't be loaded because another asset bundle with the same "
                             "files are already loaded"));
    UnloadAssetBundle(*bundle, true);
    EXPECT_NE(ExtractAssetBundle(second, "second", true), nullptr);
    first->Release();
    second->Release();
}

TEST_F(AssetBundleLoadingTest, FailedOpensUnregisterTheirFilesSoARetryDoesNotCollide) {
    LogCapture log;
    // The runtime stamp says the bundle is not for this runtime: unloaded again, and the retry fails the same way.
    WebStream* incompatible = LoadStream(BuildSampleBundle("old", true, 0));
    for (int attempt = 0; attempt < 2; ++attempt) {
        log.Clear();
        EXPECT_EQ(ExtractAssetBundle(incompatible, "old", true), nullptr);
        EXPECT_TRUE(log.Contains("is not compatible with this newer version of the Tavro runtime")) << log.Text();
        EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded("CAB-old"));
    }
    incompatible->Release();

    // A second file that is no serialized file: the first is unregistered again, so a retry reports the same fault
    // instead of "already loaded".
    std::vector<uint8_t> good;
    {
        const std::vector<uint8_t> bytes = BuildSampleBundle("pair", false);
        WebStreamHeader header;
        std::vector<WebStreamFile> files;
        std::string error;
        ASSERT_TRUE(ReadWebStream(bytes.data(), bytes.size(), 0, header, files, error)) << error;
        files.push_back({"CAB-pair.extra", std::vector<uint8_t>(64, 0xEE)});
        ASSERT_TRUE(WriteWebStream(files, WebStreamWriteOptions(), good));
    }
    WebStream* broken = LoadStream(good);
    for (int attempt = 0; attempt < 2; ++attempt) {
        log.Clear();
        EXPECT_EQ(ExtractAssetBundle(broken, "pair", true), nullptr);
        EXPECT_TRUE(log.Contains("can't be loaded because it was not built with the right version")) << log.Text();
        EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded("CAB-pair"));
    }
    broken->Release();

    // File names of no bundle.
    std::vector<uint8_t> notBundle;
    ASSERT_TRUE(WriteWebStream({{"readme", {1, 2, 3}}}, WebStreamWriteOptions(), notBundle));
    WebStream* plain = LoadStream(notBundle);
    log.Clear();
    EXPECT_EQ(ExtractAssetBundle(plain, "readme", true), nullptr);
    EXPECT_TRUE(log.Contains("The tavro3d file is not a valid asset bundle."));
    plain->Release();
    // Written to the cache, the same files do not open from it either: a wrong CRC reports the mismatch and a file
    // that is no serialized file cannot be registered. The cache does not test the names: files that register open
    // as the bundle found in the first file (or an empty one), whatever they are called.
    std::vector<uint8_t> namedWrong;
    {
        const std::vector<uint8_t> bytes = BuildSampleBundle("named", false);
        WebStreamHeader header;
        std::vector<WebStreamFile> files;
        std::string error;
        ASSERT_TRUE(ReadWebStream(bytes.data(), bytes.size(), 0, header, files, error)) << error;
        files[0].name = "readme";
        ASSERT_TRUE(WriteWebStream(files, WebStreamWriteOptions(), namedWrong));
    }
    const std::string url = "http://host/iOS/readme.tavro3d?0000000001";
    Cache& cache = GetCachingManager().GetCurrentCache();
    struct CachedCase {
        const std::vector<uint8_t>* bytes;
        uint32_t crc;
        std::string error;
        bool folderKept; // files that do not register leave the entry for the download that replaces it
        bool indexed;    // a CRC mismatch deletes the folder; eviction forgets the line later
    };
    char mismatch[160];
    std::snprintf(mismatch, sizeof mismatch,
                  "CRC Mismatch. Provided 1234, calculated %x from downloaded data. Will not load cached AssetBundle",
                  Crc32Final(Crc32Update(Crc32Init(), std::vector<uint8_t>{1, 2, 3}.data(), 3)));
    for (const CachedCase& c :
         {CachedCase{&notBundle, 0x1234, mismatch, false, true},
          CachedCase{&notBundle, 0, "Cannot load cached AssetBundle.", true, true}}) {
        WebStream* cachedPlain = LoadStream(*c.bytes, url.c_str(), 1);
        ASSERT_FALSE(cachedPlain->IsFailed()) << cachedPlain->GetError();
        cachedPlain->Release();
        AsyncCachedTavroWebStream* load = AsyncCachedTavroWebStream::Create(url, 1, c.crc);
        PumpPreloading(*load);
        EXPECT_EQ(load->GetBundleInstanceID(), 0);
        EXPECT_EQ(load->GetError(), c.error);
        load->Release();
        const std::string folder = cache.GetFolderPath(cache.URLToFolderName(url, 1), false);
        EXPECT_EQ(fs::exists(folder), c.folderKept) << c.error;
        const std::vector<CacheEntry> entries = cache.GetEntries();
        EXPECT_EQ(std::any_of(entries.begin(), entries.end(), [&](const CacheEntry& e) { return e.path == folder; }),
                  c.indexed)
            << c.error;
        EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded("readme")) << c.error;
    }
    WebStream* cachedNamedWrong = LoadStream(namedWrong, url.c_str(), 1);
    ASSERT_FALSE(cachedNamedWrong->IsFailed()) << cachedNamedWrong->GetError();
    cachedNamedWrong->Release();
    AsyncCachedTavroWebStream* load = AsyncCachedTavroWebStream::Create(url, 1, 0);
    PumpPreloading(*load);
    EXPECT_EQ(load->GetError(), "");
    auto* opened = dynamic_object_cast<AssetBundle>(Object::IDToPointer(load->GetBundleInstanceID()));
    load->Release();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->LoadAssets("assets/HERO").size(), 1u);
    EXPECT_TRUE(GetPersistentManager()->IsStreamLoaded("readme"));
    UnloadAssetBundle(*opened, true);
    EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded("readme"));
    EXPECT_TRUE(fs::exists(cache.GetFolderPath(cache.URLToFolderName(url, 1), false)));
}

TEST_F(AssetBundleLoadingTest, BrokenDownloadsFailAndNeverOpen) {
    const std::vector<uint8_t> bytes = BuildSampleBundle("broken");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t crc;
        std::string error;
    };
    std::vector<uint8_t> flipped = bytes;
    flipped[flipped.size() - 40] ^= 0xFF;
    // A level table that promises more data than the stream holds: the stream would never become ready.
    std::vector<uint8_t> lyingLevels = BuildSampleBundle("levels", false);
    const size_t levelEnd = 9 + 4 + 2 + 8 + 4 + 4 + 4 + 4 + 4;
    for (size_t i = 0; i < 4; ++i)
        lyingLevels[levelEnd + i] = i == 0 ? 0x7F : 0xFF;
    // A bundle whose directory truly lists tens of megabytes of zeros, from a few kilobytes of LZMA.
    std::vector<uint8_t> zeros;
    {
        WebStreamHeader header;
        std::vector<WebStreamFile> files;
        std::string error;
        ASSERT_TRUE(ReadWebStream(bytes.data(), bytes.size(), 0, header, files, error)) << error;
        files.push_back({"CAB-broken.resS", std::vector<uint8_t>(24u << 20, 0)});
        ASSERT_TRUE(WriteWebStream(files, WebStreamWriteOptions(), zeros));
    }
    const std::vector<Case> cases = {
        {"truncated", std::vector<uint8_t>(bytes.begin(), bytes.end() - 10), 0, kWebStreamErrorLength},
        {"unpacks past its allowance", zeros, 0, "Invalid Tavro Web File (LZMA data unpacks past the "},
        {"wrong crc", bytes, 0xDEADBEEF, "CRC Mismatch. Provided deadbeef"},
        {"not a stream's header", std::vector<uint8_t>(60, 'x'), 0, kWebStreamErrorHeader},
        {"corrupted data", flipped, 0x1, ""},
        {"level past the data", lyingLevels, 0, kWebStreamErrorLength},
    };
    LogCapture log;
    for (const Case& c : cases) {
        WebStream* stream = LoadStream(c.bytes, nullptr, 0, c.crc);
        EXPECT_TRUE(stream->IsDone()) << c.what;
        EXPECT_TRUE(stream->IsFailed()) << c.what;
        EXPECT_EQ(stream->GetError().rfind(c.error, 0), 0u) << c.what << ": " << stream->GetError();
        if (c.error == kWebStreamErrorHeader) { // a chunk that fails ends the thread; only the end check finishes
            EXPECT_FALSE(stream->IsFinished()) << c.what;
        }
        // Opened directly, without a request that looks at the error first: still no bundle, nothing registered.
        log.Clear();
        EXPECT_EQ(ExtractAssetBundle(stream, c.what, true), nullptr) << c.what;
        if (stream->GetFileStream() != nullptr) { // past the header: the files were there to open
            EXPECT_TRUE(log.Contains("because its download failed")) << c.what << ": " << log.Text();
        }
        EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded("CAB-broken")) << c.what;
        // A refused stream keeps what it unpacked until its last reference goes: frame updates leave it alone.
        if (c.crc == 0xDEADBEEF) {
            FileStream* data = stream->GetFileStream();
            ASSERT_NE(data, nullptr);
            UpdateWebStreams();
            EXPECT_EQ(data->GetFiles().size(), 1u) << c.what;
            ASSERT_EQ(data->GetKind(), FileStream::kCompressedMemory);
            EXPECT_TRUE(static_cast<CompressedFileStreamMemory*>(data)->Blocks().IsReserved()) << c.what;
        }
        stream->Release();
    }

    // Written to the cache, a download is committed whatever its CRC; the cached load that opens it with the CRC
    // finds the mismatch, removes the entry and opens nothing.
    const std::string url = "http://host/iOS/broken.tavro3d?0000000001";
    Cache& cache = GetCachingManager().GetCurrentCache();
    WebStream* cached = LoadStream(bytes, url.c_str(), 1, 0xDEADBEEF);
    EXPECT_FALSE(cached->IsFailed()) << cached->GetError();
    cached->Release();
    const std::string folder = cache.GetFolderPath(cache.URLToFolderName(url, 1), false);
    EXPECT_TRUE(fs::exists(folder));
    AsyncCachedTavroWebStream* load = AsyncCachedTavroWebStream::Create(url, 1, 0xDEADBEEF);
    PumpPreloading(*load);
    EXPECT_EQ(load->GetBundleInstanceID(), 0);
    EXPECT_EQ(load->GetError().rfind("CRC Mismatch. Provided deadbeef", 0), 0u) << load->GetError();
    EXPECT_NE(load->GetError().find("Will not load cached AssetBundle"), std::string::npos) << load->GetError();
    load->Release();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded("CAB-broken"));
}

// The platform's no-backup mark, recorded per path (the paths of a committed entry move, so the mark is looked
// for where the files end up).
std::set<std::string>& MarkedPaths() {
    static std::set<std::string> paths;
    return paths;
}

int RecordNoBackupMark(const char* path) {
    MarkedPaths().insert(fs::weakly_canonical(path).string());
    return 0;
}

TEST_F(AssetBundleLoadingTest, StreamsWrittenToTheCacheOpenFromIt) {
    const std::vector<uint8_t> bytes = BuildSampleBundle("cached");
    const std::string url = "http://host/iOS/cached.tavro3d?0000000003";
    Cache& cache = GetCachingManager().GetCurrentCache();
    const std::string entry = cache.GetFolderPath(cache.URLToFolderName(url, 3), false);
    const ApplicationPlatformHooks saved = GetApplicationPlatformHooks();
    ApplicationPlatformHooks marking = saved;
    marking.setNoBackupFlag = &RecordNoBackupMark;
    SetApplicationPlatformHooks(marking);
    MarkedPaths().clear();
    {
        LogCapture log;
        WebStream* stream = LoadStream(bytes, url.c_str(), 3);
        ASSERT_FALSE(stream->IsFailed()) << stream->GetError();
        EXPECT_TRUE(stream->IsDone());
        EXPECT_TRUE(log.Contains(url + " cached to " + entry));
        stream->Release();
    }
    SetApplicationPlatformHooks(saved);
    EXPECT_TRUE(fs::exists(entry + "/CAB-cached"));
    EXPECT_TRUE(fs::exists(entry + "/__info"));
    // Device backups skip the downloaded files in their final place, and the entry's info file.
    EXPECT_TRUE(MarkedPaths().count(fs::weakly_canonical(entry + "/CAB-cached").string()));
    EXPECT_TRUE(std::any_of(MarkedPaths().begin(), MarkedPaths().end(),
                            [](const std::string& path) { return path.find("/__info") != std::string::npos; }));
    EXPECT_FALSE(fs::exists(entry + "/__lock"));
    EXPECT_EQ(cache.GetEntries().size(), 1u);
    EXPECT_TRUE(fs::is_empty(AppendPathName(GetCachingRootPath(), "Temp")));

    WebStreamHeader header;
    std::vector<WebStreamFile> files;
    std::string error;
    ASSERT_TRUE(ReadWebStream(bytes.data(), bytes.size(), 0, header, files, error));
    AsyncCachedTavroWebStream* load = AsyncCachedTavroWebStream::Create(url, 3, ComputeWebStreamFilesCrc(files));
    PumpPreloading(*load);
    ASSERT_NE(load->GetBundleInstanceID(), 0) << load->GetError();
    AssetBundle* bundle = dynamic_object_cast<AssetBundle>(Object::IDToPointer(load->GetBundleInstanceID()));
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(bundle->LoadAssets("assets/hero").size(), 1u);

    // The same entry again while it is open: its files are in use.
    AsyncCachedTavroWebStream* second = AsyncCachedTavroWebStream::Create(url, 3, 0);
    PumpPreloading(*second);
    EXPECT_TRUE(second->IsFileInUse());
    EXPECT_EQ(second->GetBundleInstanceID(), 0);
    second->Release();

    UnloadAssetBundle(*bundle, true);
    load->Release();
    AsyncCachedTavroWebStream* reopened = AsyncCachedTavroWebStream::Create(url, 3, 0);
    PumpPreloading(*reopened);
    EXPECT_NE(reopened->GetBundleInstanceID(), 0) << reopened->GetError();
    if (AssetBundle* again = dynamic_object_cast<AssetBundle>(Object::IDToPointer(reopened->GetBundleInstanceID())))
        UnloadAssetBundle(*again, true);
    reopened->Release();

    // A wrong CRC deletes the entry's folder; its index line stays until eviction finds the folder gone. A version
    // never written is the ordinary miss, and an entry whose info lists no file is a miss that deletes nothing.
    AsyncCachedTavroWebStream* wrong = AsyncCachedTavroWebStream::Create(url, 3, 0x1234);
    PumpPreloading(*wrong);
    EXPECT_EQ(wrong->GetError().rfind("CRC Mismatch. Provided 1234", 0), 0u) << wrong->GetError();
    EXPECT_FALSE(fs::exists(entry));
    wrong->Release();
    ASSERT_EQ(cache.GetEntries().size(), 1u);
    EXPECT_EQ(cache.GetEntries()[0].path, entry);
    EXPECT_TRUE(cache.FreeSpace(cache.GetMaximumDiskSpace()));
    EXPECT_TRUE(cache.GetEntries().empty());
    const std::string empty = cache.GetFolderPath(cache.URLToFolderName(url, 5), true);
    ASSERT_GT(WriteCacheInfo(empty, {}, CacheTimeNow()), 0u);
    cache.AddEntry(empty, 10);
    for (int version : {4, 5}) {
        AsyncCachedTavroWebStream* miss = AsyncCachedTavroWebStream::Create(url, version, 0);
        PumpPreloading(*miss);
        EXPECT_EQ(miss->GetError(), "Could not read __info file.");
        miss->Release();
    }
    EXPECT_TRUE(fs::exists(empty + "/__info"));
    EXPECT_EQ(cache.GetEntries().size(), 1u);
}

TEST_F(AssetBundleLoadingTest, ACacheThatCannotTakeTheStreamKeepsItInMemory) {
    const std::vector<uint8_t> bytes = BuildSampleBundle("full");
    GetCachingManager().GetCurrentCache().SetMaximumDiskSpace(100);
    WebStream* stream = LoadStream(bytes, "http://host/full", 1);
    EXPECT_FALSE(stream->IsFailed()) << stream->GetError();
    EXPECT_FALSE(stream->IsCached());
    ASSERT_NE(stream->GetFileStream(), nullptr);
    EXPECT_TRUE(stream->GetFileStream()->IsInMemory());
    AssetBundle* bundle = ExtractAssetBundle(stream, "full", true);
    ASSERT_NE(bundle, nullptr);
    UnloadAssetBundle(*bundle, true);
    stream->Release();
    EXPECT_TRUE(GetCachingManager().GetCurrentCache().GetEntries().empty());
}

} // namespace

namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

// A plain stream by hand whose directory lists its files in another order than their offsets, with an empty file.
std::vector<uint8_t> HandMadeRawStream(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<uint8_t> directory;
    PutBigEndian(directory, uint32_t(files.size()));
    size_t directorySize = 4;
    for (const auto& file : files)
        directorySize += file.first.size() + 9;
    // Data in reverse directory order.
    std::vector<uint32_t> offsets(files.size());
    uint32_t position = uint32_t(directorySize);
    for (size_t i = files.size(); i-- > 0;) {
        offsets[i] = position;
        position += uint32_t(files[i].second.size());
    }
    for (size_t i = 0; i < files.size(); ++i) {
        directory.insert(directory.end(), files[i].first.begin(), files[i].first.end());
        directory.push_back(0);
        PutBigEndian(directory, offsets[i]);
        PutBigEndian(directory, uint32_t(files[i].second.size()));
    }
    for (size_t i = files.size(); i-- > 0;)
        directory.insert(directory.end(), files[i].second.begin(), files[i].second.end());
    std::vector<uint8_t> out;
    const std::string signature = "TavroRaw";
    out.insert(out.end(), signature.begin(), signature.end());
    out.push_back(0);
    PutBigEndian(out, 2);
    out.insert(out.end(), {'1', 0, '2', 0});
    PutBigEndian(out, 0);
    const uint32_t headerSize = uint32_t(out.size() + 4 + 4 + 4 + 8 + 4);
    PutBigEndian(out, headerSize);
    PutBigEndian(out, 1);
    PutBigEndian(out, 1);
    PutBigEndian(out, 0);
    PutBigEndian(out, uint32_t(directory.size()));
    PutBigEndian(out, uint32_t(headerSize + directory.size()));
    out.insert(out.end(), directory.begin(), directory.end());
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(AssetBundleLoadingTest, DiskCacheEntriesHoldEveryFileByteForByte) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"CAB-b", std::string(250000, 'b') + "end"}, {"empty", ""}, {"CAB-a", "first bytes"}};
    const std::vector<uint8_t> raw = HandMadeRawStream(files);
    Cache& cache = GetCachingManager().GetCurrentCache();
    int version = 1;
    for (size_t piece : {size_t(100), size_t(131072), size_t(1) << 20}) {
        WebStream* stream = LoadStream(raw, "http://host/hand", version, 0, piece);
        EXPECT_FALSE(stream->IsFailed()) << stream->GetError();
        EXPECT_TRUE(stream->IsCached());
        stream->Release();
        const std::string entry = cache.GetFolderPath(cache.URLToFolderName("http://host/hand", version++), false);
        for (const auto& [name, data] : files)
            EXPECT_EQ(ReadFile(entry + "/" + name), data) << name << " in pieces of " << piece;
        std::vector<std::string> names;
        ASSERT_TRUE(ReadCacheInfo(entry, nullptr, &names));
        EXPECT_EQ(names, (std::vector<std::string>{"CAB-b", "empty", "CAB-a"}));
    }
    // A download that fails after some files were written leaves no temporary folder, and the previous entry of
    // that URL and version is gone.
    WebStream* cut = LoadStream(std::vector<uint8_t>(raw.begin(), raw.end() - 5), "http://host/hand", 1);
    EXPECT_EQ(cut->GetError(), kWebStreamErrorLength);
    cut->Release();
    EXPECT_FALSE(fs::exists(cache.GetFolderPath(cache.URLToFolderName("http://host/hand", 1), false)));
    EXPECT_TRUE(fs::is_empty(AppendPathName(GetCachingRootPath(), "Temp")));
}

// A plain piece that runs past the expected size is written up to the end of the data and counted whole; pieces after
// it are ignored. The stream's length check, not the feed, reports the surplus.
TEST_F(AssetBundleLoadingTest, APlainCachePieceRunningPastTheEndIsWrittenUpToTheEnd) {
    const std::vector<std::pair<std::string, std::string>> files = {{"CAB-b", std::string(300000, 'b') + "end"},
                                                                    {"CAB-a", "first bytes"}};
    // The stream is fed its data area: the directory and the files, after the header.
    std::vector<uint8_t> raw = HandMadeRawStream(files);
    size_t areaSize = 4;
    for (const auto& [name, data] : files)
        areaSize += name.size() + 9 + data.size();
    raw.erase(raw.begin(), raw.end() - std::ptrdiff_t(areaSize));
    const uint32_t size = uint32_t(raw.size());
    raw.insert(raw.end(), {'x', 'y', 'z'});
    for (size_t head : {size_t(0), size_t(200)}) {
        UncompressedFileStreamDiskCache stream("http://host/over", 1);
        stream.SetExpectedSize(size);
        LogCapture log;
        if (head > 0)
            stream.Feed(raw.data(), head);
        stream.Feed(raw.data() + head, raw.size() - head);
        EXPECT_EQ(stream.GetProcessedSize(), size + 3u) << head;
        const uint8_t late[] = {1, 2};
        stream.Feed(late, sizeof(late));
        EXPECT_EQ(stream.GetProcessedSize(), size + 3u) << "ignored once past the end";
        EXPECT_FALSE(stream.HasError()) << stream.GetError();
        EXPECT_FALSE(log.Contains("Processing more than expected")) << log.Text();
        for (const auto& [name, data] : files)
            EXPECT_TRUE(ReadFile(stream.GetWriter().GetTempFolder() + "/" + name) == data) << name << ", head " << head;
    }
}

} // namespace

// An entry whose first file holds no bundle object opens as an empty bundle made on the loading thread: it has its
// instance ID only once the operation is done, carries the entry's file list and frees the names when unloaded.
TEST_F(AssetBundleLoadingTest, ACachedEntryWithoutABundleObjectOpensAsAnEmptyBundle) {
    const std::string url = "http://host/iOS/plain.tavro3d?0000000002";
    Cache& cache = GetCachingManager().GetCurrentCache();
    const std::string entry = cache.GetFolderPath(cache.URLToFolderName(url, 2), true);
    ASSERT_FALSE(entry.empty());
    BTAsset* asset = MakeBTAsset("plain", 7);
    std::vector<uint8_t> file;
    ASSERT_TRUE(WriteSerializedFile("CAB-plain", {{asset, 1}}, file));
    DestroySingleObject(asset);
    {
        std::ofstream out(entry + "/CAB-plain", std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    ASSERT_GT(WriteCacheInfo(entry, {"CAB-plain"}, CacheTimeNow()), 0u);
    cache.AddEntry(entry, int64_t(file.size()));

    std::vector<int32_t> before;
    Object::FindAllDerivedObjects(AssetBundle::kClassID, &before, true);
    AsyncCachedTavroWebStream* load = AsyncCachedTavroWebStream::Create(url, 2, 0);
    PumpPreloading(*load);
    ASSERT_NE(load->GetBundleInstanceID(), 0) << load->GetError();
    EXPECT_EQ(load->GetError(), "");
    AssetBundle* bundle = dynamic_object_cast<AssetBundle>(Object::IDToPointer(load->GetBundleInstanceID()));
    ASSERT_NE(bundle, nullptr);
    std::vector<int32_t> after;
    Object::FindAllDerivedObjects(AssetBundle::kClassID, &after, true);
    EXPECT_EQ(after.size(), before.size() + 1) << "one bundle, registered once";
    ASSERT_NE(bundle->GetCachedFiles(), nullptr);
    EXPECT_EQ(bundle->GetCachedFiles()->version, 2);
    EXPECT_EQ(bundle->GetCachedFiles()->names, std::vector<std::string>{"CAB-plain"});
    EXPECT_TRUE(bundle->LoadAssets("plain").empty());
    UnloadAssetBundle(*bundle, true);
    EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded("CAB-plain"));
    load->Release();
}
