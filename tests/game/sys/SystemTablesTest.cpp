// Table values of the system layer: layers and depths, the layout and coordinate spaces, the asset server's URL
// scheme, device white lists, access tables, data files and the mesh maker.

#include <gtest/gtest.h>

#include "game/data/util/DataCompressor.h"
#include "game/model/eDuelBoss.h"
#include "game/sys/Layers.h"
#include "game/sys/cAssetBundleAccessTable.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMeshMaker.h"
#include "game/sys/cResources.h"
#include "game/sys/cSerializeUtil.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cVersion.h"
#include "game/sys/cWWW.h"
#include "engine/script/api/Input.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace GameSysTablesTest {

// Initialising this namespace-scope constant calls the start function before main runs, so the
// script host is up before a test body executes. The value is not read again; the call is what
// matters.
const bool s_ScriptHostStarts = StartScriptHostForTestProgram();

using namespace Tovrin1::Sys;
namespace ser = System::Runtime::Serialization;

// Scope guard for the global screen size. It has to be a named local declared before the layout
// that reads the size: an unnamed temporary would put the size back to 0x0 at the end of its own
// statement.
struct ScreenSize {
    explicit ScreenSize(int w, int h) { cScreen::SetSize(w, h); }
    ~ScreenSize() { cScreen::SetSize(0, 0); }
};

TEST(GameSysLayersTest, PresetFollowsTheLayerTableNames) {
    // The layers are mutable statics shared by the whole test program, so the three values are
    // saved here and put back at the end. The checks in between are EXPECT, not ASSERT, so a
    // failure does not skip the restoring lines.
    const int32_t gui3d = eLayer::GUI3D, player = eLayer::hit_player, ignore = eLayer::IgnoreRaycast;
    eLayer::preset("GUI3D", 12);
    eLayer::preset("IgnoreRaycast", 7); // not a layer name of the table: logged only
    EXPECT_EQ(eLayer::GUI3D, 12);
    EXPECT_EQ(eLayer::hit_player, 12) << "an unnamed layer keeps its default, so two statics may agree";
    EXPECT_EQ(eLayer::IgnoreRaycast, 2);
    // The table spells this layer with a space, unlike the C++ identifier, so this call takes
    // effect where the one above left the value at 2.
    eLayer::preset("Ignore Raycast", 5);
    EXPECT_EQ(eLayer::IgnoreRaycast, 5);
    eLayer::GUI3D = gui3d;
    eLayer::hit_player = player;
    eLayer::IgnoreRaycast = ignore;
    // Checked while compiling: a change to one of these constants, or to the order of FRONT and
    // BACK, stops the build instead of failing a test.
    static_assert(eGUI3Dz::FRONT < eGUI3Dz::BACK && eGUI3Dz::CameraZ == -1002 && eGUI3Dz::CameraFar == 1003);
    static_assert(eCameraDepth::GUI3D == 90 && eCameraDepth::NOW_LOADING == 130 && eGUIDepth::ALERT == -200);
}

TEST(GameSysLayoutTest, ScalesAndOffsetsPerScreen) {
    struct Case {
        int w, h;
        float scale, canvas, centre, right, screenWidth;
    };
    const Case cases[] = {
        {1136, 640, 1, 853, 141.5f, 283, 1136},           {960, 640, 1, 853, 53.5f, 107, 960},
        {1024, 768, 1.2f, 1023.6f, 0.2f, 0.4f, 853.33f}, {2048, 1536, 2.4f, 2047.2f, 0.4f, 0.8f, 853.33f},
        {1334, 750, 1.171875f, 999.61f, 167.20f, 334.39f, 1138.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ScreenSize screen(c.w, c.h);
        cLayout layout;
        // Update works the values out from the current screen size, so it comes after the guard
        // has set that size and before the getters are read.
        layout.Update();
        EXPECT_TRUE(layout.avail());
        EXPECT_NEAR(layout.guiScale(), c.scale, 1e-5);
        EXPECT_NEAR(layout.availWidth(), c.canvas, 0.01);
        EXPECT_NEAR(layout.centerMatrix().MultiplyPoint3x4({0, 0, 0}).x, c.centre, 0.01);
        EXPECT_NEAR(layout.rightMatrix().MultiplyPoint3x4({0, 0, 0}).x, c.right, 0.01);
        // screenWidth is a static of cLayout, so it is shared by the layouts and reflects the
        // screen of this pass once Update has run.
        EXPECT_NEAR(cLayout::screenWidth, c.screenWidth, 0.01);
        // The design point under a screen point comes back (even heights).
        const TavroEngine::Vector3 world = layout.GetPosition(eLayout::CENTER, 300, 200, 0);
        // World points are measured from the screen centre and pointer points from the lower left
        // corner, hence the added half sizes. At 1136x640 the design point (300, 200) is (-126.5,
        // 120) in the world and (441.5, 440) as a pointer, which leads back to (300, 200).
        const TavroEngine::Vector3 back =
            layout.GetMousePosition(eLayout::CENTER, {world.x + float(c.w / 2), world.y + float(c.h / 2), 0});
        EXPECT_NEAR(back.x, 300, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
        // Without a pointer argument: where the engine's pointer is.
        EXPECT_EQ(layout.GetMousePosition(eLayout::RIGHT),
                  layout.GetMousePosition(eLayout::RIGHT, TavroEngine::Input::mousePosition()));
    }
    // The centre is a whole number: 853 / 2 is cut to 426, half a unit left of the true middle.
    EXPECT_EQ(cLayout::LAYOUT_CENTER, TavroEngine::Vector2(426, 320));
}

// Here the width decides the scale and the spare height is shared out. For 640x1136: 640 / 853 =
// 0.750293, the canvas is 640 * 0.750293 = 480.19 high, the bottom offset is 1136 - 480.19 =
// 655.81 and the middle offset is half of that, 327.91.
TEST(GameSysLayoutTest, APortraitLayoutFillsTheWidthAndStandsAtTopMiddleOrBottom) {
    const struct {
        int w, h;
        float scale, canvas, middle, bottom;
    } cases[] = {{640, 1136, 0.750293f, 480.19f, 327.91f, 655.81f}, {768, 1024, 0.900352f, 576.23f, 223.89f, 447.77f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ScreenSize screen(c.w, c.h);
        // Unlike cLayout above, no Update call follows: the values are ready after construction,
        // so the screen size must be set before this line.
        cPortraitLayout layout(cLayout::LAYOUT_WIDTH, cLayout::LAYOUT_HEIGHT);
        EXPECT_NEAR(layout.guiScale(), c.scale, 1e-5);
        EXPECT_NEAR(layout.availHeight(), c.canvas, 0.01);
        EXPECT_NEAR(layout.middleMatrix().MultiplyPoint3x4({0, 0, 0}).y, c.middle, 0.01);
        EXPECT_NEAR(layout.bottomMatrix().MultiplyPoint3x4({0, 0, 0}).y, c.bottom, 0.01);
        EXPECT_EQ(layout.topMatrix().MultiplyPoint3x4({0, 0, 0}).y, 0);
        // Half sizes turn offsets from the top left corner, with y growing downwards, into world
        // positions around the screen centre, with y growing upwards.
        const float wh = float(c.w / 2), hh = float(c.h / 2);
        const TavroEngine::Vector3 top = layout.Get3DVectorTop(0, 0, 5);
        EXPECT_NEAR(top.x, -wh, 1e-3);
        EXPECT_NEAR(top.y, hh, 1e-3);
        // Depth passes through as given; the layout scale applies to x and y.
        EXPECT_EQ(top.z, 5);
        // For 640x1136 the middle canvas starts 327.91 below the top edge, so its origin lies at
        // 568 - 327.91 = 240.09 in the world.
        EXPECT_NEAR(layout.Get3DVectorMiddle(0, 0, 0).y, hh - c.middle, 0.01);
        // The canvas's far corner at the bottom lands on the screen's lower right corner.
        const TavroEngine::Vector3 corner = layout.Get3DVectorBottom(853, 640, 0);
        // 853 * 0.750293 is the full 640 of the width, so x ends at 640 - 320 = 320. Downwards,
        // 655.81 + 480.19 = 1136 gives y = 568 - 1136 = -568.
        EXPECT_NEAR(corner.x, float(c.w) - wh, 0.01);
        EXPECT_NEAR(corner.y, hh - float(c.h), 0.01);
        // A size is scaled but not moved, so no anchoring offset enters. Exact equality holds
        // because both sides do the same multiplication.
        EXPECT_EQ(layout.Get3DVectorScale(2, 3, 4), TavroEngine::Vector3(2 * layout.guiScale(), 3 * layout.guiScale(), 4));
    }
}

TEST(GameSysLayoutTest, DesignPointsLandInTheWorldByAnchoring) {
    // At this size the scale is 1, so the expected values show the offsets alone: the left edge is
    // -568, the centre canvas starts at -568 + 141.5 = -426.5 and the right one at -568 + 283 =
    // -285. The truncated LAYOUT_CENTER_X of 426 then gives -426.5 + 426 = -0.5 instead of 0.
    ScreenSize screen(1136, 640);
    cLayout layout;
    const struct {
        eLayout anchoring;
        float x, y, wx, wy;
    } cases[] = {
        {eLayout::LEFT, 0, 0, -568, 320},
        {eLayout::CENTER, 0, 0, -426.5f, 320},
        {eLayout::RIGHT, 0, 0, -285, 320},
        {eLayout::CENTER, cLayout::LAYOUT_CENTER_X, cLayout::LAYOUT_CENTER_Y, -0.5f, 0},
        {eLayout(7), 0, 0, -568, 320}, // an unknown anchoring is the left one
    };
    for (const auto& c : cases) {
        const TavroEngine::Vector3 p = layout.GetPosition(c.anchoring, c.x, c.y, -5);
        EXPECT_FLOAT_EQ(p.x, c.wx);
        EXPECT_FLOAT_EQ(p.y, c.wy);
        EXPECT_FLOAT_EQ(p.z, -5);
    }
    // This uses the true middle, 426.5, and not the truncated constant: 426.5 - 50 = 376.5 across
    // and 320 - 50 = 270 down. The rectangle is in design units, so the screen size plays no part
    // in these numbers.
    const TavroEngine::Rect r = cLayout::GetRectAtCenter(100, 100);
    EXPECT_EQ(r, TavroEngine::Rect(376.5f, 270, 100, 100));
}

TEST(GameSysCoordinateTest, SpacesConvert) {
    {
        ScreenSize screen(1136, 640);
        // Screen space starts at the lower left and object space at the centre, both with y
        // upwards; GUI space starts at the upper left with y downwards. The same (0, 0) is
        // therefore y = -320 from the screen and y = 320 from the GUI.
        const TavroEngine::Vector3 o = cCoordinate::ScreenToObject({0, 0});
        EXPECT_EQ(o, TavroEngine::Vector3(-568, -320, 0));
        // The object's z of 5 is dropped on the way to the two-dimensional screen point.
        EXPECT_EQ(cCoordinate::ObjectToScreen({0, 0, 5}), TavroEngine::Vector2(568, 320));
        EXPECT_EQ(cCoordinate::GUIToObject({0, 0}), TavroEngine::Vector3(-568, 320, 0));
        const TavroEngine::Vector2 p(100, 40);
        EXPECT_EQ(cCoordinate::GUIToScreen(cCoordinate::ScreenToGUI(p)), p);
        // The viewport runs from 0 to 1 with y upwards, so 0.25 of the height is 160 from below
        // and 640 - 160 = 480 from above.
        EXPECT_EQ(cCoordinate::ViewportToGUI({0.25f, 0.25f}), TavroEngine::Vector2(284, 480));
    }
    // With odd sizes the two routes from the object origin to the screen differ by half a pixel:
    // the direct one halves in whole numbers, 1023 / 2 = 511, while the viewport one takes 0.5 *
    // 1023 = 511.5. Code that mixes both must allow for this.
    ScreenSize odd(1023, 767);
    EXPECT_EQ(cCoordinate::ObjectToScreen({0, 0, 0}), TavroEngine::Vector2(511, 383));
    EXPECT_EQ(cCoordinate::ViewportToScreen(cCoordinate::ObjectToViewport({0, 0, 0})),
              TavroEngine::Vector2(511.5f, 383.5f));
}

class GameSysUrlTest : public ::testing::Test {
protected:
    // The version tables are static, so a list installed by one test would otherwise answer the
    // lookups of the next.
    void TearDown() override { cVersion::Reset(); }
};

TEST_F(GameSysUrlTest, ServerNamesAndVersionedUrls) {
    // The version suffix goes to exactly the names Resident and Common. A longer name or a
    // different case is returned unchanged.
    EXPECT_EQ(cWWW::AddAppVer("Resident"), "Resident_10700");
    EXPECT_EQ(cWWW::AddAppVer("Common"), "Common_10700");
    EXPECT_EQ(cWWW::AddAppVer("ResidentX"), "ResidentX");
    EXPECT_EQ(cWWW::AddAppVer("common"), "common");
    // Encode drops the directory, puts the version suffix before the extension where one applies,
    // and hashes the result. This row compares with a fixed digest, so it also notices a change in
    // the hash itself, which the rows built with cMd5::get would follow unnoticed.
    EXPECT_EQ(cWWW::Encode("Resident.tavro3d"), "b70432970d92c2d4ff8abaa6624e1ef7");
    EXPECT_EQ(cWWW::Encode("Common.tavro3d"), cMd5::get("Common_10700.tavro3d"));
    EXPECT_EQ(cWWW::Encode("dir/scene_Home.tavro3d"), cMd5::get("scene_Home.tavro3d"));

    // The list is keyed by encoded file names, so the plain names have to go through Encode first;
    // a plain key would not be found by the lookups below.
    cVersion::SetAssetBundleList({{cWWW::Encode("Resident.tavro3d"), 7}, {cWWW::Encode("scene_Home.tavro3d"), 12}});
    const std::string base = "http://127.0.0.1:9/";
    // A name without an extension gets .tavro3d before it is encoded. The version follows as ten
    // digits, so 7 becomes ?0000000007.
    EXPECT_EQ(cWWW::GetUrl("Resident", base + "iOS/"),
              base + "iOS/b70432970d92c2d4ff8abaa6624e1ef7?0000000007");
    EXPECT_EQ(cWWW::GetUrl("scene_Home.tavro3d", base), base + cMd5::get("scene_Home.tavro3d") + "?0000000012");
    // Unknown bundles take version 1; another extension looks up the .tavro3d name.
    EXPECT_EQ(cWWW::GetUrl("Missing", base), base + cMd5::get("Missing.tavro3d") + "?0000000001");
    EXPECT_EQ(cVersion::GetVersion("Resident.bytes"), 7);
    EXPECT_TRUE(cVersion::isExistAssetBundle("Resident"));
    // This question tells an unlisted bundle from one listed with version 1, which the URL and the
    // version number cannot do.
    EXPECT_FALSE(cVersion::isExistAssetBundle("Missing"));
}

// One serialised table feeds three things: the versions, the list of names starting with Chase_
// and the list of names starting with Duel_. Common ends up in neither list.
TEST_F(GameSysUrlTest, VersionTableListsChaseAndDuelBundlesAndYieldsToTheLaunchReply) {
    std::vector<uint8_t> bytes;
    // ASSERT, because everything below reads these bytes.
    ASSERT_TRUE(ser::WriteStringInt32Dictionary(
        {{"Chase_e001001", 3}, {"Duel_e001001", 4}, {"Common", 2}, {"Chase_road", 5}}, bytes));
    cVersion::loadVersion(bytes);
    EXPECT_EQ(cVersion::chaseAssetBundle(), (std::vector<std::string>{"Chase_e001001", "Chase_road"}));
    EXPECT_EQ(cVersion::duelAssetBundle(), (std::vector<std::string>{"Duel_e001001"}));
    EXPECT_EQ(cVersion::GetVersion("Common"), 2);
    // The argument names the bundles to keep: an empty one leaves the whole chase list for
    // unloading, and naming Chase_road takes just that entry out.
    EXPECT_EQ(cVersion::GetChaseUnloadList({}), cVersion::chaseAssetBundle());
    EXPECT_EQ(cVersion::GetChaseUnloadList({"Chase_road"}), (std::vector<std::string>{"Chase_e001001"}));

    // Start again with the other order: the reply's list is in place before the table is loaded.
    // Common is 2 in the table and 9 in the reply, and 9 has to survive, while the chase and duel
    // lists are still filled from the table.
    cVersion::Reset();
    cVersion::SetAssetBundleList({{cWWW::Encode("Common.tavro3d"), 9}});
    cVersion::loadVersion(bytes);
    EXPECT_EQ(cVersion::GetVersion("Common"), 9) << "the launch reply's versions take precedence";
    EXPECT_EQ(cVersion::duelAssetBundle().size(), 1u);

    // A table cut in half must raise an exception and not pass for a shorter one.
    const std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + bytes.size() / 2);
    EXPECT_THROW(cVersion::loadVersion(truncated), System::FormatException);
}

// Files of the streaming-assets folder: the address form follows the platform.
TEST(GameSysUrlFormTest, LocalFilesAreAddressedPerPlatform) {
    using TavroEngine::RuntimePlatform;
    const struct {
        RuntimePlatform platform;
        const char* url;
    } rows[] = {{RuntimePlatform::IPhonePlayer, "file://localhost/app/Data/Raw/x"},
                {RuntimePlatform::OSXEditor, "file://localhost/app/Data/Raw/x"},
                {RuntimePlatform::WindowsEditor, "file:///app/Data/Raw/x"},
                {RuntimePlatform::Android, "/app/Data/Raw/x"},
                {RuntimePlatform::LinuxPlayer, "file:///app/Data/Raw/x"}};
    for (const auto& r : rows)
        EXPECT_EQ(cWWW::LocalFileUrl("/app/Data/Raw/x", r.platform), r.url) << int(r.platform);
}

TEST_F(GameSysUrlTest, ServerSelectionIgnoresIndicesOutOfRange) {
    // Compared with whatever address is selected at this point, so the test depends on no
    // particular server. The two calls try both ends of the range: MAX counts the entries and is
    // itself not a valid index.
    const std::string before = cWWW::SERVER_URL();
    cWWW::Setup(Tovrin1_Debug::eServerIs(-1));
    cWWW::Setup(Tovrin1_Debug::eServerIs::MAX);
    EXPECT_EQ(cWWW::SERVER_URL(), before);
}

TEST(GameSysDeviceTest, WhiteListsMatchNormalisedModels) {
    // Normalising lowers the case, turns punctuation into a space, splits letters from digits and
    // trims the ends. A text of nothing but punctuation therefore becomes empty.
    EXPECT_EQ(cSysInfo::regular("iPhone6,2", cSysInfo::ALNUM), "iphone 6 2");
    EXPECT_EQ(cSysInfo::regular("iPad 4", cSysInfo::ALNUM), "ipad 4");
    EXPECT_EQ(cSysInfo::regular(",;-", cSysInfo::ALNUM), "");
    EXPECT_EQ(cSysInfo::regular("ab12cd", cSysInfo::ALNUM), "ab 12 cd");
    // An unquoted line matches when its normalised text occurs anywhere in the normalised model:
    // "phone 6" is found inside "iphone 6 2". A quoted line is compared exactly, case included,
    // and needs its closing quote. A leading semicolon makes a comment. A line that normalises to
    // nothing has to be skipped, since an empty text occurs in every model. A lone carriage return
    // also ends a line.
    const struct {
        const char* list;
        const char* model;
        bool match;
    } cases[] = {
        {"iPad 4\n", "iPad4,1", true},
        {"; iPad 4\r\n", "iPad4,1", false},
        {"\"iPhone6,2\"", "iPhone6,2", true},
        {"\"iphone6,2\"", "iPhone6,2", false},
        {"\"iPhone6,2", "iPhone6,2", false},
        {",,,\r\n", "iPhone6,2", false},
        {"x\rphone 6", "iPhone6,2", true},
        {"ipad 4", "iPad5,3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cSysInfo::checkWhiteList(c.list, c.model), c.match) << c.list << " / " << c.model;
    // Each class reaches up to and including its own size, so 1024 is still _1G and 1025 already
    // counts as _2G.
    EXPECT_EQ(cSysInfo::MemoryClass(512), eSysMemory::_512M);
    EXPECT_EQ(cSysInfo::MemoryClass(1024), eSysMemory::_1G);
    EXPECT_EQ(cSysInfo::MemoryClass(1025), eSysMemory::_2G);
}

// Bit i of a row stands for name i, 32 bits to a word. The load list holds the names whose bit is
// set, the unload list those whose bit is clear, and a null name appears in neither.
TEST(GameSysAccessTableTest, RowsListBundlesByBit) {
    cAssetBundleAccessTable::NameList names;
    for (int i = 0; i < 40; ++i)
        names.push_back("AB" + std::to_string(i));
    // Bit 2 is set in the Home row, so this null has to be passed over without shifting the names
    // after it.
    names[2] = std::nullopt;
    names[5] = "Chase_e001001";
    names[6] = "Chase_eXYZ";
    // Home sets bits 0, 2, 5 and 6 in its first word and bit 1 in its second, which is name 32 + 1
    // = 33. Short has a single word with just the sign bit set, so names 32 to 39 lie beyond its
    // data.
    auto table = MakeRef<cAssetBundleAccessTable>(
        names, std::vector<Ref<cSceneFlag>>{MakeRef<cSceneFlag>("Home", std::vector<int32_t>{0b1100101, 1 << 1}),
                                            MakeRef<cSceneFlag>("Short", std::vector<int32_t>{int32_t(1u << 31)})});
    cAssetBundleAccessTable::SetTables(nullptr, nullptr);
    // Two different answers to keep apart: without tables the result is an empty list, while with
    // tables an unknown scene gives no list at all.
    EXPECT_EQ(cAssetBundleAccessTable::GetLoadList("Home"), std::vector<std::string>()) << "before Setup: empty";
    cAssetBundleAccessTable::SetTables(table, table);

    const auto load = cAssetBundleAccessTable::GetLoadList("Home");
    ASSERT_TRUE(load);
    EXPECT_EQ(*load, (std::vector<std::string>{"AB0", "Chase_e001001", "Chase_eXYZ", "AB33"}));
    const auto unload = cAssetBundleAccessTable::GetUnloadList("Short");
    ASSERT_TRUE(unload);
    // 40 names less AB31, whose bit is set, less the null one leaves 38.
    EXPECT_EQ(unload->size(), 38u) << "bit 31 set, name 2 null, the rest beyond the array clear";
    EXPECT_EQ(std::count(unload->begin(), unload->end(), "AB33"), 1);
    EXPECT_FALSE(cAssetBundleAccessTable::GetLoadList("Nowhere")) << "a missing row answers null";
    // Bosses are read from the bundle names: Chase_e001001 names a value of the enum, while
    // Chase_eXYZ is loaded like the others but yields no boss.
    EXPECT_EQ(cAssetBundleAccessTable::GetMissionBoss("Home"),
              (std::vector<Tovrin1::Model::eDuelBoss>{Tovrin1::Model::eDuelBoss::e001001}));
    // The argument is the number of bits to print, so the set bit 31 does not show among the first
    // three.
    EXPECT_EQ((*table->m_sceneFlags)[1]->ToString(3), "               Short:000");
    // The tables are static; clearing them leaves no test data behind for later tests.
    cAssetBundleAccessTable::SetTables(nullptr, nullptr);
}

// Loading accepts plain data such as string arrays as it is, but an object node only if its class
// name is on the list passed in.
TEST(GameSysSerializeTest, DataFilesRoundTripAndRefuseForeignTypes) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ser::WriteStringArray({"Assets/a.prefab", "Assets/b.png"}, bytes));
    const auto list = ser::StringArrayFromGraph(cSerializeUtil::Load(bytes));
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<std::optional<std::string>>{"Assets/a.prefab", "Assets/b.png"}));

    // One node is used for two members on purpose, so the round trip can show whether identity
    // survives and not just equal text.
    auto shared = ser::GraphNode::String("shared");
    auto root = ser::GraphNode::Object("Tovrin1.Sys.cTestRecord", "Tovrin1");
    root->members = {{"a", shared}, {"b", shared}, {"n", ser::GraphNode::Int32(5)}};
    const std::vector<uint8_t> graph = cSerializeUtil::Save(root);
    {
        // A class outside the whitelist is refused by every form; only the local binder says so in the log.
        LogCapture log;
        EXPECT_THROW(cSerializeUtil::Load(graph), System::FormatException);
        EXPECT_THROW(cSerializeUtil::Load(graph, false), System::FormatException);
        // This has to be asked before the local form runs: the capture collects messages, and the
        // next call adds the very text looked for.
        EXPECT_FALSE(log.Contains("no typeToDeserialize:"));
        EXPECT_THROW(cSerializeUtil::Load(graph, true), System::FormatException);
        EXPECT_TRUE(log.Contains("no typeToDeserialize:Tovrin1.Sys.cTestRecord"));
    }
    // A binder may refuse a whitelisted class; it is asked with the type's name.
    struct Refusing : SerializationBinder {
        // Keeps the names in the order asked, so the test can show that the binder was consulted
        // once, and with the type name instead of the assembly name.
        std::vector<std::string> asked;
        bool BindToType(const std::string&, const std::string& typeName) override {
            asked.push_back(typeName);
            return false;
        }
    } refusing;
    // The class is on the list here, so the refusal can come from the binder alone: both have to
    // agree before a class is loaded.
    EXPECT_THROW(cSerializeUtil::Load(graph, &refusing, {"Tovrin1.Sys.cTestRecord"}), System::FormatException);
    EXPECT_EQ(refusing.asked, std::vector<std::string>{"Tovrin1.Sys.cTestRecord"});
    // With the class listed, the local and the ordinary form both load it; they differ in logging,
    // not in what they admit.
    for (bool local : {false, true})
        EXPECT_TRUE(cSerializeUtil::Load(graph, local, {"Tovrin1.Sys.cTestRecord"})) << local;
    const auto back = cSerializeUtil::Load(graph, {"Tovrin1.Sys.cTestRecord"});
    ASSERT_TRUE(back);
    EXPECT_EQ((*back->Member("a"))->text, "shared");
    // Compares the nodes themselves. Two separate copies would pass the text check above but fail
    // here.
    EXPECT_EQ(*back->Member("a"), *back->Member("b")) << "shared references stay shared";
    EXPECT_EQ((*back->Member("n"))->AsInt32(), 5);
    // Empty input is malformed data and throws; it does not come back as a null graph.
    EXPECT_THROW(cSerializeUtil::Load(std::vector<uint8_t>()), System::FormatException);
}

TEST(GameSysMeshMakerTest, QuadsAppendCornersAndTriangles) {
    cMeshMaker maker;
    for (int quad = 0; quad < 2; ++quad) {
        // Taken before the corners are appended: the triangle indices count from the first vertex
        // of this quad, 0 for the first and 4 for the second. Read later, they would point past
        // the quad.
        const int32_t first = int32_t(maker.p_vertices.size());
        maker.AddRectVertices(0, 10, 20, 0, -100);
        maker.AddRectUv(0, 1, 1, 0);
        maker.AddRectColors(TavroEngine::Color(1, 1, 1, 1));
        maker.AddRectTriangles(first);
    }
    EXPECT_EQ(maker.p_vertices.size(), 8u);
    // Each quad is split along the line from corner 1 to corner 3: (0, 1, 3) and (3, 1, 2), with 4
    // added for the second quad. This winding decides which side faces the viewer, so the order
    // matters as well as the set.
    EXPECT_EQ(maker.p_triangles, (std::vector<int32_t>{0, 1, 3, 3, 1, 2, 4, 5, 7, 7, 5, 6}));
    // Corner 2 takes the third and fourth arguments as x and y; depth is the same for the whole
    // quad.
    EXPECT_EQ(maker.p_vertices[2], TavroEngine::Vector3(20, 0, -100));
    EXPECT_EQ(maker.p_uv[3], TavroEngine::Vector2(0, 0));
    maker.Clear();
    EXPECT_TRUE(maker.p_vertices.empty() && maker.p_colors.empty() && maker.p_triangles.empty());
}

// A path carries a count of the bundles that registered it. Removing a bundle lowers the counts of
// its own paths, and a path is forgotten once its count reaches 0.
TEST(GameSysRegistryTest, SharedPathsLiveUntilTheirLastBundleGoes) {
    // Needs a state without a registry, which is why the tests that call Setup end with Remove.
    EXPECT_FALSE(cResources::IsLoading()) << "no registry: the static questions answer false";
    EXPECT_EQ(cResources::FindFile("a.prefab"), "");
    cResources::Setup();
    cResources::RegistLoadedAssets("A", {{"Assets/x/a.prefab", {}}, {"Assets/x/shared.png", {}}});
    cResources::RegistLoadedAssets("B", {{"Assets/x/shared.png", {}}});
    cResources::RegistLoadedAssets("A", {{"Assets/x/other.png", {}}}); // already registered: nothing changes
    const Ref<cResources> registry = cResources::instance();
    // Bundles A and B both list this path, so it counts 2; removing A leaves 1 and removing B
    // leaves 0.
    EXPECT_EQ(registry->linkCount("Assets/x/shared.png"), 2);
    EXPECT_EQ(registry->linkCount("Assets/x/other.png"), 0);
    // The lookup goes by bare file name and answers with the full registered path.
    EXPECT_EQ(cResources::FindFile("a.prefab"), "Assets/x/a.prefab");
    cResources::RemoveAssetBundle("A");
    EXPECT_EQ(registry->linkCount("Assets/x/shared.png"), 1);
    EXPECT_EQ(registry->linkCount("Assets/x/a.prefab"), 0);
    cResources::RemoveAssetBundle("A"); // not registered: logged only
    cResources::RemoveAssetBundle("B");
    EXPECT_EQ(registry->linkCount("Assets/x/shared.png"), 0);
    EXPECT_FALSE(cResources::IsRegistAssetBundle("B"));
    // Asking for a registered name queues nothing; slots change only while nothing loads.
    cResources::RegistLoadedAssets("C", {});
    cResources::RegistAssetBundleLoad("C");
    EXPECT_FALSE(cResources::IsLoading());
    registry->set_slot(1);
    EXPECT_EQ(registry->slot(), 1);
    cResources::Remove();
}

// "The first registered path" of a file name is the one registered first, however the paths hash; a removed path
// gives way to the next one.
TEST(GameSysRegistryTest, FindFileAnswersInRegistrationOrder) {
    cResources::Setup();
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    // The folders are registered from Dir39 down to Dir0, against their sorted order, so a
    // container that sorts its paths would answer with another folder than the expected Dir39.
    for (int i = 0; i < 40; ++i)
        assets.push_back({"Assets/Dir" + std::to_string(39 - i) + "/icon.png", {}});
    cResources::RegistLoadedAssets("Icons", assets);
    // Sorts before all the Dir paths but is registered last, so it must not be the answer until
    // the bundle Icons has gone.
    cResources::RegistLoadedAssets("Late", {{"Assets/AAA/icon.png", {}}});
    EXPECT_EQ(cResources::FindFile("icon.png"), "Assets/Dir39/icon.png");
    cResources::RemoveAssetBundle("Icons");
    EXPECT_EQ(cResources::FindFile("icon.png"), "Assets/AAA/icon.png");
    cResources::Remove();
}

} // namespace GameSysTablesTest
