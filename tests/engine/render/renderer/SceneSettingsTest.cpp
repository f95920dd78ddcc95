// The scene's occlusion settings: the stored form, data the kit cannot read (dropped with a warning), and the
// renderer scene's set-up following the settings that are loaded and destroyed.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/render/renderer/OcclusionPortal.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/renderer/SceneSettings.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "platform/occlusion/OcclusionKit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TypeTreeRows.h"

namespace {

// Owns one default-created settings object and destroys it at scope end, or when a unique_ptr
// holding it is reset. Don't copy it: both copies would hold the same pointer and each destructor
// would destroy it.
struct OwnedSceneSettings {
    SceneSettings* settings = static_cast<SceneSettings*>(
        Object::Produce(SceneSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ~OwnedSceneSettings() {
        if (settings != nullptr)
            DestroySingleObject(settings);
    }
};

// Builds a valid data set of two unit boxes with a gap of 1 along x, with user values 0 and 1 and
// no portals.
std::vector<uint8_t> TwoObjects() {
    const int32_t users[] = {0, 1};
    const OcclusionBox boxes[] = {{{0, 0, 0}, {1, 1, 1}}, {{2, 0, 0}, {3, 1, 1}}};
    return OcclusionWriteDataSet(users, boxes, 2, nullptr, nullptr, 0);
}

TEST(SceneSettingsTest, StoredFormKeepsTheDataBytesAndTheReferences) {
    OwnedSceneSettings owned;
    TypeTree tree;
    BuildTypeTreeOfObject(*owned.settings, tree, 0);
    // Each row gives depth, name, type, byte size and flags. A size of -1 goes with the rows of
    // variable length, and a PPtr takes 8 bytes as its two ints take 4 each. Renaming or
    // reordering a field changes these rows, and so the stored form.
    ExpectTypeTreeRows(tree, {
                                 {0, "Base", "SceneSettings", -1, 0x8000},
                                 {1, "m_PVSData", "vector", -1, 0x4000},
                                 {2, "Array", "Array", -1, 0},
                                 {3, "size", "int", 4, 0},
                                 {3, "data", "UInt8", 1, 0},
                                 {1, "m_PVSObjectsArray", "vector", -1, 0},
                                 {2, "Array", "Array", -1, 0},
                                 {3, "size", "int", 4, 0},
                                 {3, "data", "PPtr<Renderer>", 8, 0},
                                 {4, "m_FileID", "int", 4, 1},
                                 {4, "m_PathID", "int", 4, 1},
                                 {1, "m_PVSPortalsArray", "vector", -1, 0},
                                 {2, "Array", "Array", -1, 0},
                                 {3, "size", "int", 4, 0},
                                 {3, "data", "PPtr<OcclusionPortal>", 8, 0},
                                 {4, "m_FileID", "int", 4, 1},
                                 {4, "m_PathID", "int", 4, 1},
                             });

    const std::vector<uint8_t> bytes = TwoObjects();
    ASSERT_TRUE(owned.settings->SetOcclusionBytes(bytes));
    // The entries stay at their defaults because just the counts are compared later. The lengths
    // differ, 2 and 1, so swapping the two lists would show.
    owned.settings->GetObjects().resize(2);
    owned.settings->GetPortals().resize(1);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*owned.settings, buffer, 0));
    // Reading into a second object means that whatever it holds afterwards came through the
    // buffer.
    OwnedSceneSettings copy;
    ASSERT_TRUE(ReadObjectFromBuffer(*copy.settings, buffer, 0));
    const OcclusionDataSet* data = copy.settings->GetOcclusionData();
    ASSERT_NE(data, nullptr);
    // This has to be an ASSERT: the memcmp below reads bytes.size() bytes from both sides, so
    // unequal sizes must stop the test first.
    ASSERT_EQ(OcclusionGetSerializedSize(*data), bytes.size());
    EXPECT_EQ(std::memcmp(OcclusionGetSerializedBytes(*data), bytes.data(), bytes.size()), 0);
    EXPECT_EQ(copy.settings->GetOcclusionDataExtra(), 0);
    EXPECT_EQ(copy.settings->GetObjects().size(), 2u);
    EXPECT_EQ(copy.settings->GetPortals().size(), 1u);
}

TEST(SceneSettingsTest, UnreadableDataIsDroppedWithAWarning) {
    std::vector<uint8_t> damaged = TwoObjects();
    // Losing one byte at the end leaves the start intact, so the data is still recognised as the
    // right format and gets the "damaged" warning, not the "deprecated" one.
    damaged.pop_back();
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* warning;
    } cases[] = {
        {"another format", {1, 2, 3, 4, 5, 6, 7, 8, 9},
         "Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data."},
        {"damaged", damaged, "The scene's occlusion culling data is damaged and is not used."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedSceneSettings owned;
        // Good data goes in first, so the null checked below shows that a failed load also
        // discards what was there, not merely that nothing was stored.
        ASSERT_TRUE(owned.settings->SetOcclusionBytes(TwoObjects()));
        // Capture begins after the good load, so the text searched belongs to the failing call.
        LogCapture log;
        EXPECT_FALSE(owned.settings->SetOcclusionBytes(c.bytes));
        EXPECT_EQ(owned.settings->GetOcclusionData(), nullptr) << "any data held before is gone too";
        EXPECT_TRUE(log.Contains(c.warning)) << log.Text();
    }
    OwnedSceneSettings owned;
    LogCapture log;
    // Empty input counts as success and returns true, unlike the unreadable cases, which return
    // false.
    EXPECT_TRUE(owned.settings->SetOcclusionBytes({}));
    EXPECT_TRUE(log.Text().empty()) << "no bytes: no data and nothing to warn about";
}

TEST(SceneSettingsTest, TheSceneRebuildsFromLoadedSettingsAndForgetsDestroyedOnes) {
    RendererScene& scene = GetRendererScene();
    // The scene is shared, so node counts are compared with this starting value and not with fixed
    // numbers.
    const int before = scene.GetNodeCount();
    // Held by pointer so that the settings can be destroyed halfway through, while the scene is
    // still being watched.
    auto owned = std::make_unique<OwnedSceneSettings>();
    ASSERT_TRUE(owned->settings->SetOcclusionBytes(TwoObjects()));
    SetManagerPtrInContext(kSceneSettingsSlot, owned->settings);
    owned->settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Loading just marks the set-up as stale. The rebuild waits for the next BeginCameraRender,
    // which clears the mark.
    EXPECT_TRUE(scene.IsOcclusionDirty());
    scene.BeginCameraRender();
    EXPECT_FALSE(scene.IsOcclusionDirty());
    EXPECT_EQ(scene.GetOcclusionData(), owned->settings->GetOcclusionData());
    // One static entry per box in the data. The settings' object list is empty here, yet both
    // entries still take a node each.
    EXPECT_EQ(scene.GetStaticCount(), 2);
    EXPECT_EQ(scene.GetNodeCount(), before + 2) << "no renderer resolves: two holes";

    // The slot is emptied before the object goes, so it doesn't keep a pointer to freed settings.
    SetManagerPtrInContext(kSceneSettingsSlot, nullptr);
    owned.reset();
    // Checked before another render: destroying the settings must itself make the scene let go of
    // the data and its nodes. The static count is checked after the next BeginCameraRender.
    EXPECT_EQ(scene.GetOcclusionData(), nullptr) << "the data is freed with its settings";
    EXPECT_EQ(scene.GetNodeCount(), before);
    scene.BeginCameraRender();
    EXPECT_EQ(scene.GetStaticCount(), 0);
}

// The settings' portal list names the portal components of the data's portals (a portal's user value minus the
// object count is its place in the list): each learns its index in the data, and its gate is open when the portal
// is open, has no game object or sits on an inactive one. An entry naming another class, none or nothing leaves
// the gate closed, without a word.
TEST(SceneSettingsTest, PortalsLearnTheirIndexAndSetTheirGates) {
    EnsureTestComponentClassesRegistered();
    RendererScene& scene = GetRendererScene();
    auto owned = std::make_unique<OwnedSceneSettings>();
    const int32_t users[] = {0, 1};
    const OcclusionBox boxes[] = {{{0, 0, 0}, {1, 1, 1}}, {{2, 0, 0}, {3, 1, 1}}};
    // With two objects, users 2 to 7 mean list places 0 to 5, and 40 means place 38, far past the
    // end of the six-entry list below.
    const int32_t portalUsers[] = {2, 3, 4, 5, 6, 7, 40};
    const std::vector<OcclusionBox> portalBoxes(7, OcclusionBox{{0, 0, 0}, {1, 1, 1}});
    ASSERT_TRUE(owned->settings->SetOcclusionBytes(
        OcclusionWriteDataSet(users, boxes, 2, portalUsers, portalBoxes.data(), 7)));

    GameObject* active = MakeTestGameObject("door");
    GameObject* inactive = MakeTestGameObject("gate", false);
    GameObject* other = MakeTestGameObject("window");
    auto* closed = AddTestComponent<OcclusionPortal>(*active);
    auto* open = AddTestComponent<OcclusionPortal>(*other);
    auto* asleep = AddTestComponent<OcclusionPortal>(*inactive);
    auto* loose = static_cast<OcclusionPortal*>(
        Object::Produce(OcclusionPortal::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // All three are closed by their own state, so an open gate for asleep or loose can come just
    // from the inactive or absent game object.
    closed->SetOpen(false);
    asleep->SetOpen(false);
    loose->SetOpen(false);
    EXPECT_TRUE(open->GetOpen()) << "a new portal is open";
    owned->settings->GetObjects().resize(2);
    // Place 2 holds the ID of a game object, which is the wrong class, and place 5 is a null
    // reference.
    owned->settings->GetPortals() = {PPtr<OcclusionPortal>(closed), PPtr<OcclusionPortal>(open),
                                     PPtr<OcclusionPortal>::FromInstanceID(other->GetInstanceID()),
                                     PPtr<OcclusionPortal>(asleep), PPtr<OcclusionPortal>(loose),
                                     PPtr<OcclusionPortal>()};
    SetManagerPtrInContext(kSceneSettingsSlot, owned->settings);
    owned->settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    LogCapture log;
    scene.BeginCameraRender();
    // In data order: closed gives 0, open gives 1, the wrong class 0, asleep 1 for its inactive
    // object, loose 1 for having none, the null entry 0, and user 40 gives 0.
    EXPECT_EQ(scene.GetGateStates(), (std::vector<uint8_t>{0, 1, 0, 1, 1, 0, 0}));
    EXPECT_EQ(closed->GetPortalIndex(), 0);
    EXPECT_EQ(open->GetPortalIndex(), 1);
    // The unusable entry at place 2 still takes up its index, so asleep gets 3 and not 2.
    EXPECT_EQ(asleep->GetPortalIndex(), 3);
    EXPECT_EQ(loose->GetPortalIndex(), 4);
    EXPECT_TRUE(log.Text().empty()) << log.Text();

    SetManagerPtrInContext(kSceneSettingsSlot, nullptr);
    owned.reset();
    // This portal has no game object, so destroying the hierarchies below would not reach it.
    DestroySingleObject(loose);
    for (GameObject* gameObject : {active, inactive, other})
        DestroyTestHierarchy(gameObject);
    // Rendering once more with the slot empty lets the shared scene settle without these settings
    // before other tests use it.
    scene.BeginCameraRender();
}

} // namespace
