#include "tools/contentbuilder/ContentBuilder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/bundles/WebStream.h"
#include "engine/bundles/WebStreamWriter.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/player/BuiltinResourceManager.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/ResourceManager.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/SavedProperties.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/text/Font.h"
#include "engine/text/TextModule.h"
#include "game/sys/cAssetBundleAccessTable.h"
#include "game/uikit/UIAtlas.h"
#include "platform/runtime/BinaryObjectGraph.h"
#include "tests/engine/bundles/BundleTestSupport.h"
#include "tests/support/TempDirectory.h"

namespace fs = std::filesystem;
using namespace System::Runtime::Serialization;

// The audio module joins the engine's start-up through the module table, before the test environment starts it.
IAudio* const g_ContentBuilderTestAudio = InitializeAudioModule();
// The text module too: the built-in resources carry its font.
const bool g_ContentBuilderTestText = (InitializeTextModule(), true);

namespace {

const fs::path kContentSource = fs::path(TAVRO_SOURCE_DIR) / "content";

std::vector<uint8_t> ReadBuiltFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::vector<uint8_t>> ReadTree(const fs::path& root) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = ReadBuiltFile(entry.path());
    return files;
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class ContentBuilderTest : public BundleFixture {
protected:
    fs::path Out(const char* name) const { return fs::path(m_Folder.Path()) / name; }

    bool Build(const fs::path& source, const fs::path& out, std::string& error) {
        ContentBuildReport report;
        const bool ok = BuildContent(source.string(), out.string(), report, error);
        m_Placeholders = report.placeholders;
        return ok;
    }

    // The game's content/ built once for the suite's tests that read it (a build takes seconds), with the placeholders
    // its report named; `error` says why a failed build failed.
    struct ContentWorld {
        TempDirectory folder;
        fs::path out;
        std::vector<std::string> placeholders;
        std::string error;
        bool built = false;
    };
    static const ContentWorld& TheContentWorld() {
        static ContentWorld world;
        static const bool once = [] {
            world.out = fs::path(world.folder.Path()) / "world";
            ContentBuildReport report;
            world.built = BuildContent(kContentSource.string(), world.out.string(), report, world.error);
            world.placeholders = report.placeholders;
            return true;
        }();
        (void)once;
        return world;
    }

    std::vector<std::string> m_Placeholders;
};

// Opens a served file as the player would (stream, then the bundle with its checks on).
struct OpenedBundle {
    WebStream* stream = nullptr;
    AssetBundle* bundle = nullptr;
};

} // namespace

TEST_F(ContentBuilderTest, EveryBundleOpensWithChecksAndEveryListedPathLoads) {
    const ContentWorld& world = TheContentWorld();
    ASSERT_TRUE(world.built) << world.error;
    m_Placeholders = world.placeholders;
    std::string error;
    ContentManifest manifest;
    ASSERT_TRUE(ReadContentManifest((world.out / "server" / "manifest.json").string(), manifest, error)) << error;
    ASSERT_NE(manifest.FindByName("version"), nullptr);
    ASSERT_NE(manifest.FindByName("Resident"), nullptr);
    // The name the game hashes for the resident bundle of application version 10700.
    EXPECT_EQ(manifest.FindByName("Resident")->md5, "b70432970d92c2d4ff8abaa6624e1ef7");
    EXPECT_EQ(manifest.FindByName("Resident")->file, "Resident_10700.tavro3d");
    EXPECT_NE(manifest.FindByName("scene_HomeTop.tavro3d"), nullptr);
    EXPECT_FALSE(manifest.FindByName("Common")->compressed) << "the raw container is used too";

    for (const ContentManifestEntry& entry : manifest.bundles) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(ServerFileNameOf(entry.name, manifest.appVersion), entry.md5);
        const std::vector<uint8_t> bytes = ReadBuiltFile(world.out / "server" / "iOS" / entry.md5);
        ASSERT_EQ(bytes.size(), entry.size);
        EXPECT_EQ(uint32_t(crc32(0L, bytes.data(), uInt(bytes.size()))), entry.crc32);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 8),
                  entry.compressed ? "TavroWeb" : "TavroRaw");

        WebStream* stream = LoadStream(bytes);
        ASSERT_TRUE(stream->IsDone());
        ASSERT_FALSE(stream->IsFailed()) << stream->GetError();
        AssetBundle* bundle = ExtractAssetBundle(stream, "http://127.0.0.1/iOS/" + entry.md5, true);
        ASSERT_NE(bundle, nullptr);
        for (const auto& item : bundle->GetContainer())
            for (char c : item.first)
                EXPECT_FALSE(c >= 'A' && c <= 'Z') << "container key " << item.first;

        // The asset list: every path it names loads by that path.
        const std::vector<Object*> lists = bundle->LoadAssets("AssetList");
        ASSERT_EQ(lists.size(), 1u);
        const std::string& listBytes = static_cast<TextAsset*>(lists[0])->GetScript();
        auto paths = ReadStringArray(reinterpret_cast<const uint8_t*>(listBytes.data()), listBytes.size(), &error);
        ASSERT_TRUE(paths) << error;
        for (const auto& path : *paths) {
            ASSERT_TRUE(path);
            EXPECT_FALSE(bundle->LoadAssets(*path).empty()) << *path;
        }
        if (entry.name == "version") {
            auto* table = dynamic_object_cast<TextAsset>(bundle->GetMainAsset());
            ASSERT_NE(table, nullptr);
            const std::string& t = table->GetScript();
            auto versions = ReadStringInt32Dictionary(reinterpret_cast<const uint8_t*>(t.data()), t.size(), &error);
            ASSERT_TRUE(versions) << error;
            EXPECT_EQ(versions->size(), manifest.bundles.size() - 1) << "every bundle but the table itself";
            for (const auto& [name, version] : *versions) {
                const ContentManifestEntry* listed = manifest.FindByName(name);
                if (listed == nullptr)
                    listed = manifest.FindByName(name + ".tavro3d");
                ASSERT_NE(listed, nullptr) << name;
                EXPECT_EQ(listed->version, version) << name;
            }
        }
        if (entry.name == "Sound_Se") {
            auto clips = bundle->LoadAssets("Assets/ABResources/Sound/Se/get_energy.wav");
            ASSERT_EQ(clips.size(), 1u);
            auto* clip = dynamic_object_cast<AudioClip>(clips[0]);
            ASSERT_NE(clip, nullptr);
            ASSERT_GT(clip->GetAudioData().size(), 44u);
            EXPECT_EQ(std::memcmp(clip->GetAudioData().data(), "RIFF", 4), 0);
        }
        if (entry.name == "Chase_road01") {
            auto crates = bundle->LoadAssets("Assets/ABResources/Chase/MapParts/Road/road01_crate.asset");
            ASSERT_EQ(crates.size(), 1u);
            auto* crate = dynamic_object_cast<Mesh>(crates[0]);
            ASSERT_NE(crate, nullptr);
            EXPECT_EQ(crate->GetVertexCount(), 24u);
        }
        if (entry.name == "Param") {
            // The access tables are script objects whose rows came from the data files under content/param.
            auto tables = bundle->LoadAssets("Assets/ABResources/Param/AccessTable.asset");
            ASSERT_EQ(tables.size(), 1u);
            auto* object = dynamic_object_cast<ScriptBehaviour>(tables[0]);
            ASSERT_NE(object, nullptr);
            auto* table = dynamic_cast<Tovrin1::Sys::cAccessTableObject*>(object->GetInstance());
            ASSERT_NE(table, nullptr);
            ASSERT_NE(table->m_accessTable, nullptr);
            // The chase's scene brings the rider, its HUD, the enemies and the first boss with the road.
            EXPECT_EQ(table->m_accessTable->List("Chase", true),
                      (std::optional<std::vector<std::string>>{
                          {"Sound_Se", "Chase_road01", "Chase_Road", "Chase_m001", "Chase_Common", "ChaseDuel",
                           "Chase_Player", "ChaseUI4c_Hud", "Chase_Enemy", "Chase_Boss001", "Chase_Boss001_Shots"}}));
            // The duel keeps the chase's road bundles (its road is made of the chase's road parts) and the HUD's (its
            // lose view shows the rare drop panels), adds its views', which the chase lets go, and lets the rider,
            // the enemies and the boss go (and the older screens' parts and the older mission select's atlases,
            // which the older home and select bring).
            EXPECT_EQ(table->m_accessTable->List("Duel", false),
                      (std::optional<std::vector<std::string>>{{"Chase_Player", "Chase_Enemy", "Chase_Boss001",
                                                                "Chase_Boss001_Shots", "Old_Common", "Old_Mission"}}));
            EXPECT_EQ(table->m_accessTable->List("Duel", true),
                      (std::optional<std::vector<std::string>>{{"Sound_Se", "Chase_road01", "Chase_Road", "Chase_m001",
                                                                "Chase_Common", "Duel_Views", "ChaseDuel",
                                                                "ChaseUI4c_Hud"}}));
            EXPECT_EQ(table->m_accessTable->List("Chase", false),
                      (std::optional<std::vector<std::string>>{{"Duel_Views", "Old_Common", "Old_Mission"}}));
            // The older home brings the menu sounds and the older screens' parts.
            EXPECT_EQ(table->m_accessTable->List("HomeTop", true),
                      (std::optional<std::vector<std::string>>{{"Sound_Se", "Old_Common"}}));
            // The roulettes keep the 2D layer's duel atlas (their buttons, bars and back arrow); the paid one, entered
            // from the menus, lets the chase's bundles go.
            EXPECT_EQ(table->m_accessTable->List("Roulette", true),
                      (std::optional<std::vector<std::string>>{{"Sound_Se", "Duel_Views", "ChaseDuel"}}));
            EXPECT_EQ(table->m_accessTable->List("ChargeRoulette", true),
                      (std::optional<std::vector<std::string>>{{"Sound_Se", "ChaseDuel"}}));
            // A boss's bundle is its missions' own: the mission table's row of the mission that fights it brings it
            // with the boss missions' stage tables, and the missions without a row bring nothing more.
            auto missions = bundle->LoadAssets("Assets/ABResources/Param/MissionAccessTable.asset");
            ASSERT_EQ(missions.size(), 1u);
            auto* missionObject = dynamic_object_cast<ScriptBehaviour>(missions[0]);
            ASSERT_NE(missionObject, nullptr);
            auto* missionTable = dynamic_cast<Tovrin1::Sys::cAccessTableObject*>(missionObject->GetInstance());
            ASSERT_NE(missionTable, nullptr);
            ASSERT_NE(missionTable->m_accessTable, nullptr);
            // Each row names its own columns: the lanes that appended columns at the same time left no row
            // pointing at another mission's boss.
            const std::pair<const char*, const char*> rows[] = {
                {"mission0003", "Chase_Boss003"}, {"mission0006", "Chase_Boss004"}, {"mission0007", "Chase_Boss017"},
                {"mission0008", "Chase_Boss032"}, {"mission0010", "Chase_Boss008"}, {"mission0011", "Chase_Boss009"},
                {"mission0012", "Chase_Boss065"}, {"mission0013", "Chase_Boss085"}, {"mission0016", "Chase_Boss024"},
                {"mission0017", "Chase_Boss025"}, {"mission0018", "Chase_Boss007"}, {"mission0019", "Chase_Boss002"},
                {"mission0020", "Chase_Boss031"}};
            for (const auto& [mission, boss] : rows) {
                std::vector<std::string> bundles{"Chase_BossStages", boss};
                // 065 and 025 play from the shared sound set bo_013001, in a bundle of its own.
                if (std::string(boss) == "Chase_Boss065" || std::string(boss) == "Chase_Boss025")
                    bundles.emplace_back("Chase_BossSound013001");
                EXPECT_EQ(missionTable->m_accessTable->List(mission, true), std::optional{bundles}) << mission;
            }
            // The sixth chapter's: an enemy mission brings the stage tables alone, a boss mission its boss's bundle
            // too (010 and 011 with 009's, whose effects they share).
            EXPECT_EQ(missionTable->m_accessTable->List("mission0301", true),
                      (std::optional<std::vector<std::string>>{{"Chase_BossStages"}}));
            EXPECT_EQ(missionTable->m_accessTable->List("mission0332", true),
                      (std::optional<std::vector<std::string>>{{"Chase_BossStages", "Chase_Boss009", "Chase_Boss010"}}));
            EXPECT_EQ(missionTable->m_accessTable->List("mission0348", true),
                      (std::optional<std::vector<std::string>>{{"Chase_BossStages", "Chase_Boss057"}}));
            EXPECT_EQ(missionTable->m_accessTable->List("mission0014", true),
                      (std::optional<std::vector<std::string>>{{"Chase_Escort"}}));
            for (const char* other : {"mission0001", "mission0002", "mission0005", "mission0009", "mission0015"})
                EXPECT_EQ(missionTable->m_accessTable->List(other, true), std::nullopt) << other;
        }
        if (entry.name == "iOrbium0001") {
            EXPECT_NE(dynamic_object_cast<GameObject>(bundle->GetMainAsset()), nullptr);
            auto textures = bundle->LoadAssets("Assets/ABResources/Icon/Orbium/iOrbium0001.png");
            ASSERT_EQ(textures.size(), 1u);
            auto* texture = dynamic_object_cast<Texture2D>(textures[0]);
            ASSERT_NE(texture, nullptr);
            // An orbium picture is drawn at its kind's 114 pixels, so it is made at that size.
            EXPECT_EQ(texture->GetDataWidth(), 114);
            // The icon prefab carries its atlas: a material drawing the texture, and the icon's sprite row.
            auto* prefab = dynamic_object_cast<GameObject>(bundle->GetMainAsset());
            UIAtlas* atlas = nullptr;
            for (int i = 0; prefab != nullptr && i < prefab->GetComponentCount() && atlas == nullptr; ++i)
                if (auto* b = dynamic_object_cast<ScriptBehaviour>(prefab->GetComponentAt(i)))
                    atlas = dynamic_cast<UIAtlas*>(b->GetInstance());
            ASSERT_NE(atlas, nullptr);
            auto* material = dynamic_object_cast<Material>(PPtrResolve(atlas->material.GetInstanceID()));
            ASSERT_NE(material, nullptr);
            ASSERT_EQ(material->GetSavedProperties().m_TexEnvs.size(), 1u);
            EXPECT_EQ(material->GetSavedProperties().m_TexEnvs.begin()->second.textureInstanceID,
                      texture->GetInstanceID());
            const Ref<UISpriteData> sprite = atlas->GetSprite(System::String(u"iOrbium0001"));
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->width, 114);
        }
        UnloadAssetBundle(*bundle, true);
        stream->Release();
    }
    EXPECT_FALSE(m_Placeholders.empty()) << "placeholders are reported by name";
}

TEST_F(ContentBuilderTest, SameSourcesGiveIdenticalBytesAndChangedBytesNeedANewVersion) {
    // The suite's build of content/ and a second one.
    const ContentWorld& first = TheContentWorld();
    ASSERT_TRUE(first.built) << first.error;
    std::string error;
    ASSERT_TRUE(Build(kContentSource, Out("b"), error)) << error;
    const auto a = ReadTree(first.out);
    const auto b = ReadTree(Out("b"));
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between two builds of the same sources";
    }

    // A small world of its own: one text bundle. Rebuilding over the same output with changed bytes and the same
    // version is refused; raising the version is accepted.
    const fs::path src = Out("src");
    auto describe = [&](const std::string& text, int version) {
        WriteText(src / "content.json", R"({"appVersion": 10700, "bundles": [{"name": "Localization", "version": )" +
                                            std::to_string(version) +
                                            R"(, "assets": [{"path": "Assets/T.txt", "text": ")" + text + R"("}]}]})");
    };
    describe("one", 1);
    ASSERT_TRUE(Build(src, Out("small"), error)) << error;
    describe("one", 1);
    EXPECT_TRUE(Build(src, Out("small"), error)) << "unchanged bytes rebuild under the same version: " << error;
    describe("two", 1);
    EXPECT_FALSE(Build(src, Out("small"), error));
    EXPECT_NE(error.find("raise its version"), std::string::npos) << error;
    describe("two", 2);
    EXPECT_TRUE(Build(src, Out("small"), error)) << error;
    // The version table changed with it, so its own version rose by itself.
    ContentManifest manifest;
    ASSERT_TRUE(ReadContentManifest((Out("small") / "server" / "manifest.json").string(), manifest, error));
    EXPECT_EQ(manifest.FindByName("Localization")->version, 2);
    EXPECT_EQ(manifest.FindByName("version")->version, 2);
}

TEST_F(ContentBuilderTest, UnsafeOrMalformedSourcesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string json;
        const char* reason;
    };
    const Case cases[] = {
        {"slash in a bundle name", R"({"appVersion": 1, "bundles": [{"name": "a/b"}]})", "unsafe bundle name"},
        {"dots in a bundle name", R"({"appVersion": 1, "bundles": [{"name": ".."}]})", "unsafe bundle name"},
        {"control character", "{\"appVersion\": 1, \"bundles\": [{\"name\": \"a\\u0001\"}]}", "unsafe bundle name"},
        {"unsafe scene", R"({"appVersion": 1, "sceneBundles": [{"scene": "../x"}]})", "unsafe scene name"},
        {"source outside", R"({"appVersion": 1, "bundles": [{"name": "x", "assets": [{"path": "Assets/a",
            "textFile": "../../etc/passwd"}]}]})",
         "climbs out"},
        {"absolute source", R"({"appVersion": 1, "bundles": [{"name": "x", "assets": [{"path": "Assets/a",
            "textFile": "/etc/passwd"}]}]})",
         "relative"},
        {"no source", R"({"appVersion": 1, "bundles": [{"name": "x", "assets": [{"path": "Assets/a"}]}]})",
         "no source"},
        {"path twice", R"({"appVersion": 1, "bundles": [{"name": "x", "assets": [{"path": "A", "text": "1"},
            {"path": "A", "text": "2"}]}]})",
         "twice"},
        {"path in two bundles", R"({"appVersion": 1, "bundles": [{"name": "x", "assets": [{"path": "A", "text": "1"}]},
            {"name": "y", "assets": [{"path": "A", "text": "2"}]}]})",
         "the path A is written by more than one bundle: x y"},
        {"version zero", R"({"appVersion": 1, "bundles": [{"name": "x", "version": 0}]})", "version"},
        {"described version bundle", R"({"appVersion": 1, "bundles": [{"name": "version"}]})", "version"},
        {"no app version", R"({"bundles": []})", "appVersion"},
        {"bad tone", R"({"appVersion": 1, "bundles": [{"name": "x", "assets": [{"path": "a.wav",
            "tone": {"hz": 440}}]}]})",
         "tone"},
    };
    for (const Case& c : cases) {
        const fs::path src = Out("bad");
        WriteText(src / "content.json", c.json);
        std::string error;
        EXPECT_FALSE(Build(src, Out(("bad-out-" + std::to_string(&c - cases)).c_str()), error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(fs::exists(Out(("bad-out-" + std::to_string(&c - cases)).c_str()) / "server" / "manifest.json"))
            << c.name << ": nothing is published for a failed build";
    }
}

// Loose files: PNG images written as they are under the server file name of their plain relative name, listed
// apart from the bundles; a name that could lead anywhere else, a source that is no PNG and a name that clashes on
// the server are refused.
// A member of content.json the builder does not read is named in a warning (a misspelt member once left its content
// out without a word); the build goes on.
TEST_F(ContentBuilderTest, AnUnknownTopLevelMemberIsWarnedAbout) {
    const fs::path src = Out("unknown-member");
    WriteText(src / "content.json", R"({"appVersion": 10700, "sceneBundle": [], "bundles": [{"name": "Localization",
        "assets": [{"path": "Assets/T.txt", "text": "t"}]}]})");
    ContentBuildReport report;
    std::string error;
    ASSERT_TRUE(BuildContent(src.string(), Out("unknown-member-out").string(), report, error)) << error;
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings[0], "content.json: the member \"sceneBundle\" is not one the builder reads; it is ignored");
}

TEST_F(ContentBuilderTest, LooseFilesAreWrittenAsTheyAreUnderPlainRelativeNames) {
    const fs::path src = Out("loose");
    fs::create_directories(src / "img");
    fs::copy_file(kContentSource / "old" / "user_icon" / "icon_Tev_00.png", src / "img" / "a.png");
    fs::copy_file(kContentSource / "old" / "user_icon" / "icon_Nera_00.png", src / "img" / "b.png");
    WriteText(src / "img" / "not.png", "not an image");
    auto describe = [&](const std::string& files) {
        WriteText(src / "content.json",
                  R"({"appVersion": 10700, "bundles": [{"name": "Localization", "assets": [{"path": "Assets/T.txt",
                      "text": "t"}]}], "files": [)" +
                      files + "]}");
    };
    std::string error;
    describe(R"({"name": "user_icon/a.png", "png": "img/a.png"})");
    ASSERT_TRUE(Build(src, Out("loose-out"), error)) << error;
    ContentManifest manifest;
    ASSERT_TRUE(ReadContentManifest((Out("loose-out") / "server" / "manifest.json").string(), manifest, error))
        << error;
    ASSERT_EQ(manifest.files.size(), 1u);
    const ContentManifestEntry& file = manifest.files[0];
    EXPECT_EQ(file.md5, AssetManifestMd5Hex("a.png")) << "the folder is dropped, the extension kept";
    EXPECT_EQ(file.version, 1);
    EXPECT_FALSE(file.compressed);
    EXPECT_EQ(manifest.FindByName("user_icon/a.png"), nullptr) << "not a bundle";
    EXPECT_EQ(ReadBuiltFile(Out("loose-out") / "server" / "iOS" / file.md5), ReadBuiltFile(src / "img" / "a.png"));

    // New bytes under the same version are refused; a file no longer described leaves the server folder.
    describe(R"({"name": "user_icon/a.png", "png": "img/b.png"})");
    EXPECT_FALSE(Build(src, Out("loose-out"), error));
    EXPECT_NE(error.find("raise its version"), std::string::npos) << error;
    describe(R"({"name": "user_icon/c.png", "png": "img/b.png"})");
    ASSERT_TRUE(Build(src, Out("loose-out"), error)) << error;
    EXPECT_FALSE(fs::exists(Out("loose-out") / "server" / "iOS" / file.md5));

    const struct {
        std::string files;
        const char* reason;
    } refused[] = {
        {R"({"name": "../a.png", "png": "img/a.png"})", "plain relative path"},
        {R"({"name": "user_icon/../../a.png", "png": "img/a.png"})", "plain relative path"},
        {R"({"name": "/etc/a.png", "png": "img/a.png"})", "plain relative path"},
        {R"({"name": "user_icon//a.png", "png": "img/a.png"})", "plain relative path"},
        {R"({"name": "./a.png", "png": "img/a.png"})", "plain relative path"},
        {R"({"name": "user_icon\\a.png", "png": "img/a.png"})", "plain relative path"},
        {"{\"name\": \"a\\u0001.png\", \"png\": \"img/a.png\"}", "plain relative path"},
        {R"({"name": "a.png", "png": "../img/a.png"})", "climbs out"},
        {R"({"name": "a.png", "png": "/etc/passwd"})", "relative"},
        {R"({"name": "a.png", "png": "img/not.png"})", "not a PNG"},
        {R"({"name": "a.png"})", "\"png\""},
        {R"({"name": "a.png", "png": "img/a.png"}, {"name": "a.png", "png": "img/b.png"})", "twice"},
        {R"({"name": "x/a.png", "png": "img/a.png"}, {"name": "y/a.png", "png": "img/b.png"})", "share"},
        {R"({"name": "x/Localization.png", "png": "img/a.png"})", "server file name of a bundle"},
    };
    for (const auto& c : refused) {
        describe(c.files);
        EXPECT_FALSE(Build(src, Out("loose-bad"), error)) << c.files;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.files << ": " << error;
    }
}

// A pixel font's source is read whole and parsed as one JSON text: past 4 MiB it is refused before it is read.
TEST_F(ContentBuilderTest, APixelFontSourcePastItsCapIsRefused) {
    const fs::path src = Out("big-font");
    WriteText(src / "content.json", R"({"appVersion": 1, "bundles": [], "player": {"resources": [
        {"path": "Font/big", "pixelFont": "font/big.json"}]}})");
    WriteText(src / "font" / "big.json",
              "{\"size\": 8, \"ascent\": 7, \"glyphs\": {}, \"pad\": \"" + std::string(size_t(4) << 20, 'x') + "\"}");
    std::string error;
    EXPECT_FALSE(Build(src, Out("big-font-out"), error));
    EXPECT_NE(error.find("font/big.json is larger than 4194304 bytes"), std::string::npos) << error;
}

TEST_F(ContentBuilderTest, BehavioursAreWrittenByClassNameOrReportedByName) {
    const fs::path src = Out("src");
    WriteText(src / "content.json", R"({"appVersion": 10700, "bundles": [{"name": "Actors", "assets": [
        {"path": "Assets/Actor.prefab", "main": true,
         "prefab": {"behaviours": ["DemoGame.DemoMover", "Tovrin1.Sys.NotYetWritten"]}}]}],
        "sceneBundles": [{"scene": "Garage", "behaviours": ["Tovrin1.Sys.NotYetWrittenEither"]}]})");
    std::string error;
    ASSERT_TRUE(Build(src, Out("actors"), error)) << error;
    bool reported = false;
    for (const std::string& p : m_Placeholders)
        reported =
            reported || p.find("Tovrin1.Sys.NotYetWritten is not a registered script class") != std::string::npos;
    EXPECT_TRUE(reported) << "the missing class is named";
    reported = false;
    for (const std::string& p : m_Placeholders)
        reported =
            reported || p.find("scene Garage: the behaviour Tovrin1.Sys.NotYetWrittenEither") != std::string::npos;
    EXPECT_TRUE(reported) << "scene roots name their behaviours too";
    for (const std::string& p : m_Placeholders)
        EXPECT_EQ(p.find("DemoGame.DemoMover is not a registered"), std::string::npos) << p;

    WriteText(src / "content.json", R"({"appVersion": 10700, "bundles": [{"name": "Actors", "assets": [
        {"path": "Assets/Actor.prefab", "prefab": {"behaviours": [7]}}]}]})");
    EXPECT_FALSE(Build(src, Out("actors-bad"), error));
    EXPECT_NE(error.find("full class name"), std::string::npos) << error;
}

TEST_F(ContentBuilderTest, PlayerDataHoldsTheBuiltInResourcesByLowerCasePath) {
    const ContentWorld& world = TheContentWorld();
    ASSERT_TRUE(world.built) << world.error;
    m_Placeholders = world.placeholders;
    std::string error;
    const fs::path data = world.out / "player" / "Data";
    for (const char* file : {"mainData", "resources.assets", "level1", "level9", "tavro default resources"})
        EXPECT_TRUE(fs::exists(data / file)) << file;
    {
        // The engine's own built-in resources: the font "Arial.ttf" and the GUI shaders load through the table.
        GetPersistentManager()->SetPathRemap(kDefaultResourcesPath, (data / "tavro default resources").string());
        BuiltinResourceManager table;
        table.RegisterBuiltinResources();
        Object* font = table.GetResource(Font::kClassID, "Arial.ttf");
        EXPECT_NE(dynamic_object_cast<Font>(font), nullptr);
        Object* gui = table.GetResource(Shader::kClassID, "Internal-GUITextureClipText.shader");
        EXPECT_NE(dynamic_object_cast<Shader>(gui), nullptr);
        // The default GUI skin is a script object: this program starts the script host (the description tests
        // need it), so the skin is written and not reported as left out (the GUI tests load it and draw with it).
        for (const std::string& p : m_Placeholders)
            EXPECT_EQ(p.find("the GUI skin needs the script host"), std::string::npos) << p;
        for (Object* object : {font, gui})
            if (object != nullptr)
                DestroySingleObject(object);
    }

    SetBaseDirectory(data.string());
    PersistentManager& manager = *GetPersistentManager();
    // The world's managers read here are destroyed at the end: left loaded, they would stay in force for the
    // program's later tests (whose bundle references then resolve to the wrong objects).
    struct DestroyRead {
        std::vector<int32_t> ids;
        fs::path folder;
        ~DestroyRead() {
            std::set<int32_t> loaded;
            for (const auto& entry : fs::directory_iterator(folder))
                GetPersistentManager()->GetLoadedInstanceIDsAtPath(entry.path().filename().string(), loaded);
            ids.insert(ids.end(), loaded.begin(), loaded.end());
            DestroyObjectsWithHierarchies(ids.data(), int(ids.size()));
        }
    } read{{}, data};
    ResourceManager* resources = nullptr;
    for (int32_t localID = 1; localID < 64 && resources == nullptr; ++localID)
        if (manager.GetClassIDFromPathAndLocalID("mainData", localID) == ResourceManager::kClassID) {
            read.ids.push_back(manager.InstanceIDFromPathAndLocalID("mainData", localID));
            resources = dynamic_object_cast<ResourceManager>(manager.ReadAndActivateObject(read.ids.back()));
        }
    ASSERT_NE(resources, nullptr);
    auto loaded = [&](const std::string& path) {
        std::vector<Object*> out;
        auto range = resources->GetPathRange(path);
        for (auto it = range.first; it != range.second; ++it)
            if (Object* o = it->second.Get())
                out.push_back(o);
        return out;
    };
    auto early = loaded("Text/EarlyLocalization");
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(static_cast<TextAsset*>(early[0])->GetScript().rfind("KEY,", 0), 0u);
    auto decide = loaded("Sound/Se/menu_decide");
    ASSERT_EQ(decide.size(), 1u);
    EXPECT_NE(dynamic_object_cast<AudioClip>(decide[0]), nullptr);
    for (const char* shader :
         {"Shaders/GUI3D/Alpha Blend Back", "Shaders/GUI3D/Solid Color", "Shaders/Hidden/FastBloom"})
        EXPECT_EQ(loaded(shader).size(), 1u) << shader;
    // The common atlas: its prefab, page and material (and a sprite per entry) under one path.
    const auto common = loaded("Common/Material/Common");
    EXPECT_EQ(std::count_if(common.begin(), common.end(),
                            [](Object* o) { return dynamic_object_cast<Material>(o) != nullptr; }),
              1);
    EXPECT_EQ(std::count_if(common.begin(), common.end(),
                            [](Object* o) { return dynamic_object_cast<GameObject>(o) != nullptr; }),
              1);
    // The common button's prefab plays its own "Tap" clip of 0.4 s.
    const auto tap = loaded("Common/CommonButton/Tap");
    ASSERT_EQ(tap.size(), 1u);
    auto* tapClip = dynamic_object_cast<AnimationClip>(tap[0]);
    ASSERT_NE(tapClip, nullptr);
    EXPECT_NEAR(tapClip->GetLength(), 0.4f, 1e-5f);
    const auto button = loaded("Common/CommonButton/CommonButton");
    ASSERT_EQ(button.size(), 1u);
    auto* buttonAnimation = dynamic_object_cast<GameObject>(button[0])->QueryComponent<Animation>();
    ASSERT_NE(buttonAnimation, nullptr);
    EXPECT_EQ(buttonAnimation->GetClip(), tapClip);
    // Its face parts are 2D-layer quads: the caps 24 x 36 about their centre.
    Transform* leftCap = dynamic_object_cast<GameObject>(button[0])->QueryComponent<Transform>()->Find("Normal/Left");
    ASSERT_NE(leftCap, nullptr);
    auto* capFilter = leftCap->GetGameObject()->QueryComponent<MeshFilter>();
    ASSERT_TRUE(capFilter != nullptr && capFilter->GetSharedMesh().Get() != nullptr);
    const Mesh& cap = *capFilter->GetSharedMesh().Get();
    EXPECT_EQ(cap.GetVertexCount(), 4u);
    EXPECT_FLOAT_EQ(cap.GetLocalAABB().GetExtent().x, 12);
    EXPECT_FLOAT_EQ(cap.GetLocalAABB().GetExtent().y, 18);

    // The game's shaders are written for GL ES 2, which the player is told to use, and are found by name from the
    // start (the graphics settings include them); the game starts in landscape.
    for (int32_t localID = 1; localID < 64; ++localID) {
        const int32_t classID = manager.GetClassIDFromPathAndLocalID("mainData", localID);
        if (classID == PlayerSettings::kClassID || classID == GraphicsSettings::kClassID)
            read.ids.push_back(manager.InstanceIDFromPathAndLocalID("mainData", localID));
        Object* object = classID == PlayerSettings::kClassID || classID == GraphicsSettings::kClassID
                             ? manager.ReadAndActivateObject(read.ids.back())
                             : nullptr;
        if (auto* player = dynamic_object_cast<PlayerSettings>(object)) {
            EXPECT_EQ(player->targetIOSGraphics, 2);
            EXPECT_EQ(player->defaultScreenOrientation, 3) << "the game is played in landscape";
        }
        if (auto* graphics = dynamic_object_cast<GraphicsSettings>(object)) {
            std::set<std::string> names;
            for (const PPtr<Shader>& shader : graphics->m_AlwaysIncludedShaders)
                if (Shader* s = shader.Get())
                    names.insert(s->GetName());
            EXPECT_EQ(names,
                      (std::set<std::string>{"GUI3D/Additive Back", "GUI3D/Alpha Blend Back", "GUI3D/Solid Color",
                                             "Hidden/FastBloom", "Hidden/GUI3D/Alpha Blend Back 1",
                                             "Hidden/GUI3D/Alpha Blend Back 2", "Hidden/GUI3D/Alpha Blend Back 3",
                                             "Hidden/Unlit/Text 1", "Hidden/Unlit/Text 2",
                                             "Hidden/Unlit/Text 3", "Hidden/Unlit/Transparent Colored 1",
                                             "Hidden/Unlit/Transparent Colored 2", "Hidden/Unlit/Transparent Colored 3",
                                             "Unlit/Text", "Unlit/Transparent Colored", "Hidden/Camera-DepthTexture",
                                             "Hidden/Camera-DepthNormalTexture", "Hidden/BlitCopy",
                                             "Hidden/Internal-PrePassLighting"}))
                << "the 2D layer's, the bloom's, the UI kit's and the engine's hidden built-ins";
        }
    }

    // The font: its data file, its glyph sheet and its material under one path; the data file's layout is the one
    // the 2D layer's text renderer reads.
    TextAsset* fontData = nullptr;
    Texture2D* sheet = nullptr;
    Material* fontMaterial = nullptr;
    int materials = 0;
    for (Object* o : loaded("Font/font24_x")) {
        if (auto* t = dynamic_object_cast<TextAsset>(o); t && !dynamic_object_cast<Shader>(o))
            fontData = t;
        sheet = sheet ? sheet : dynamic_object_cast<Texture2D>(o);
        fontMaterial = fontMaterial ? fontMaterial : dynamic_object_cast<Material>(o);
        materials += dynamic_object_cast<Material>(o) ? 1 : 0;
    }
    ASSERT_NE(fontData, nullptr);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(materials, 1);
    // The material draws the sheet: the text renderer takes it as it loads it.
    ASSERT_NE(fontMaterial, nullptr);
    const auto& texEnvs = fontMaterial->GetSavedProperties().m_TexEnvs;
    const auto texEnv = texEnvs.find(Tincture::PropertyNameRegistry::Init("_MainTex"));
    ASSERT_NE(texEnv, texEnvs.end());
    EXPECT_EQ(texEnv->second.textureInstanceID, sheet->GetInstanceID());
    const std::string& f = fontData->GetScript();
    ASSERT_GT(f.size(), 1040u);
    auto i16 = [&](size_t at) { return int16_t(uint8_t(f[at]) | (uint8_t(f[at + 1]) << 8)); };
    const int count = i16(10);
    EXPECT_EQ(i16(12), sheet->GetDataWidth());
    EXPECT_EQ(i16(14), sheet->GetDataHeight());
    ASSERT_EQ(f.size(), 1040u + 12u * count + std::string("font24_x").size() + 1);
    // 'A' (0x41) is in group 0 at the index the table gives, and the records of the group are sorted.
    const int offset = i16(16), size = i16(18);
    ASSERT_GT(size, 0);
    bool foundA = false;
    for (int r = offset; r < offset + size; ++r) {
        const uint16_t code = uint16_t(i16(1040 + 12 * r));
        if (r > offset) {
            EXPECT_GT(code, uint16_t(i16(1040 + 12 * (r - 1))));
        }
        foundA = foundA || code == 'A';
    }
    EXPECT_TRUE(foundA);
    EXPECT_EQ(f.substr(1040 + 12 * count), std::string("font24_x") + '\0');
    ClearBaseDirectory();
}

// Player levels described by scene name: their roots replace the generator's scene or placeholder. (Behaviours and
// their fields need the script host: game_sys_tests checks them on the game's own classes.)
TEST_F(ContentBuilderTest, PlayerLevelsCarryTheirRootsInPlaceOfTheSampleScene) {
    const fs::path src = Out("src");
    const std::string head = R"({"appVersion": 10700, "player": {"scenes": ["Boot", "Second", "Third"], "levels": )";
    WriteText(src / "content.json", head + R"({
        "Boot": [{"name": "Keeper"}], "Third": [{"name": "Mover"}, {"name": "Empty"}]}}})");
    std::string error;
    ASSERT_TRUE(Build(src, Out("levels"), error)) << error;

    SetBaseDirectory((Out("levels") / "player" / "Data").string());
    PersistentManager& manager = *GetPersistentManager();
    auto gameObjects = [&](const char* file) {
        int count = 0;
        for (int32_t localID = 1; localID < 256; ++localID)
            count += manager.GetClassIDFromPathAndLocalID(file, localID) == GameObject::kClassID;
        return count;
    };
    EXPECT_EQ(gameObjects("mainData"), 1) << "the keeper alone, no sample scene";
    EXPECT_EQ(gameObjects("level1"), 2);
    EXPECT_GT(gameObjects("level0"), 2) << "a level not described keeps the generator's scene";
    ClearBaseDirectory();

    const struct {
        const char* levels;
        const char* reason;
    } cases[] = {
        {R"({}, "targetIOSGraphics": 7)", "player.targetIOSGraphics"},
        {R"({}, "defaultScreenOrientation": 5)", "player.defaultScreenOrientation"},
        {R"({"Nowhere": [{"name": "A"}]})", "Nowhere is not in player.scenes"},
        {R"({"Boot": [{"behaviours": []}]})", "every root object has a name"},
        {R"({"Boot": {"name": "A"}})", "a list of root objects"},
        {R"({"Boot": [{"name": "A"}, {"name": "A"}]})", "two root objects are named A"},
    };
    for (const auto& c : cases) {
        WriteText(src / "content.json", head + c.levels + "}}");
        EXPECT_FALSE(Build(src, Out(("bad-levels-" + std::to_string(&c - cases)).c_str()), error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.reason << ": " << error;
    }
}

// A description split into parts builds as one: a part's bundles and levels join content.json's, and a name that two
// files give, or a member a part may not give, is refused naming the part.
TEST_F(ContentBuilderTest, PartsJoinTheDescriptionAndRefuseNamesGivenTwice) {
    const fs::path src = Out("parts-src");
    WriteText(src / "content.json", R"({"appVersion": 10700, "bundles": [{"name": "Localization", "assets": [
        {"path": "Assets/T.txt", "text": "main"}]}], "player": {"scenes": ["Boot", "Second"], "levels": {
        "Boot": [{"name": "Keeper"}]}}})");
    WriteText(src / "parts" / "b.json", R"({"bundles": [{"name": "Second", "assets": [
        {"path": "Assets/S.txt", "text": "part"}]}], "player": {"levels": {"Second": [{"name": "Mover"}]}}})");
    WriteText(src / "parts" / "a.json", R"({"bundles": [{"name": "First", "assets": [
        {"path": "Assets/F.txt", "text": "part"}]}]})");
    WriteText(src / "parts" / "notes.txt", "not a part");
    std::string error;
    ASSERT_TRUE(Build(src, Out("parts"), error)) << error;
    ContentManifest manifest;
    ASSERT_TRUE(ReadContentManifest((Out("parts") / "server" / "manifest.json").string(), manifest, error)) << error;
    std::vector<std::string> names;
    for (const auto& b : manifest.bundles)
        names.push_back(b.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Localization", "First", "Second", "version"}))
        << "content.json's bundles first, then each part's in file-name order";
    SetBaseDirectory((Out("parts") / "player" / "Data").string());
    int partRoots = 0;
    for (int32_t localID = 1; localID < 256; ++localID)
        partRoots += GetPersistentManager()->GetClassIDFromPathAndLocalID("level0", localID) == GameObject::kClassID;
    EXPECT_EQ(partRoots, 1) << "the second scene's file holds the part's one root, not the generator's scene";
    ClearBaseDirectory();

    const struct {
        const char* part;
        const char* reason;
    } cases[] = {
        {R"({"bundles": [{"name": "Localization"}]})", "Localization is described twice"},
        {R"({"player": {"levels": {"Boot": [{"name": "Again"}]}}})", "parts/c.json: the level Boot is described twice"},
        {R"({"player": {"scenes": ["Boot"]}})", "parts/c.json: the scene Boot is listed twice"},
        {R"({"appVersion": 3})", "parts/c.json: \"appVersion\" cannot be given by a part"},
        {R"({"player": {"targetIOSGraphics": 1}})", "parts/c.json: player.targetIOSGraphics cannot be given"},
        {R"({"bundles": {}})", "parts/c.json: \"bundles\" must be an array"},
        {R"([1])", "parts/c.json: a part is an object"},
        {R"({"bundles": [)", "parts/c.json: "},
    };
    for (const auto& c : cases) {
        WriteText(src / "parts" / "c.json", c.part);
        EXPECT_FALSE(Build(src, Out(("bad-parts-" + std::to_string(&c - cases)).c_str()), error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.reason << ": " << error;
    }
}
