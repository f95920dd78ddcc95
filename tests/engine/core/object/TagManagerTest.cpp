/*
 * Checks the tag names, layer names and sorting layers that the tag manager loads, looks up and
 * saves. The name tables are reached through free functions and outlive a single manager, so the
 * fixture registers the built-ins again before and after each test. Sorting layers belong to a
 * TagManager object, which the free conversion functions find through the manager context, so a
 * test has to put it there first. For loading, a StoredTags value is written to bytes and read
 * into the manager; saving goes the other way, so both layouts must agree field by field.
 */
#include "engine/core/object/managers/TagManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TypeTreeRows.h"

namespace {

// The stored form written field by field, independently of the tag manager's own body.
struct StoredTags {
    std::vector<std::string> tags;
    std::string layers[kLayerCount];
    std::vector<SortingLayerEntry> sortingLayers;

    static const char* GetTypeString() { return "TagManager"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(tags, "tags");
        // Each layer is a field of its own, so no count precedes them. Align pads after each
        // string; without it the fields that follow would be read from the wrong offset whenever a
        // name's length needs padding.
        for (std::string& layer : layers) {
            transfer.Transfer(layer, "layer");
            transfer.Align();
        }
        transfer.Transfer(sortingLayers, "m_SortingLayers");
    }
};

class TagManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterBuiltinTagsAndLayers();
        manager = Make();
    }
    void TearDown() override {
        // The managers are destroyed first; the tables are then reset so that user tags and layers
        // read by one test do not reach the next.
        for (Object* object : made)
            DestroySingleObject(object);
        RegisterBuiltinTagsAndLayers();
    }
    TagManager* Make() {
        auto* object = static_cast<TagManager*>(
            Object::Produce(TagManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        made.push_back(object);
        return object;
    }
    // Reads `stored` into the tag manager, as loading the global managers does.
    void Read(StoredTags& stored, TagManager* target = nullptr) {
        // A failing ASSERT leaves only this helper, and the test that called it carries on.
        DynamicArray<uint8_t> buffer;
        ASSERT_TRUE(WriteValueToBuffer(stored, buffer));
        ASSERT_TRUE(ReadObjectFromBuffer(target != nullptr ? *target : *manager, buffer, 0));
    }
    StoredTags Write() {
        DynamicArray<uint8_t> buffer;
        StoredTags stored;
        // EXPECT is used because ASSERT does not compile in a function that returns a value. After
        // a failure the returned tags may be incomplete.
        EXPECT_TRUE(WriteObjectToBuffer(*manager, buffer, 0));
        EXPECT_TRUE(ReadValueFromBuffer(stored, buffer));
        return stored;
    }

    std::vector<Object*> made;
    TagManager* manager = nullptr;
};

TEST_F(TagManagerTest, RegisteredAsAGlobalManager) {
    const ClassRecord* record = Object::ClassIDToRTTI(78);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->className, "TagManager");
    EXPECT_FALSE(record->isAbstract);
    EXPECT_EQ(Object::GetSuperClassID(78), 6);
    ASSERT_NE(manager, nullptr);
    EXPECT_STREQ(manager->GetName(), "TagManager");
    EXPECT_TRUE(manager->SkipInGarbageScan());
    // A manager that has read nothing has no sorting layers, not even Default, yet gives 0 as the
    // default index. That index is therefore usable only once the list is filled.
    EXPECT_EQ(manager->GetSortingLayers().size(), 0u);
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 0);
}

TEST_F(TagManagerTest, BuiltinTagsAndLayersAreLookedUpBothWays) {
    const struct {
        uint32_t number;
        const char* name;
    } tags[] = {{0, "Untagged"},   {1, "Respawn"}, {2, "Finish"},        {3, "EditorOnly"},
                {5, "MainCamera"}, {6, "Player"},  {7, "GameController"}},
      layers[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    for (const auto& tag : tags) {
        EXPECT_EQ(TagFromName(tag.name), int32_t(tag.number)) << tag.name;
        EXPECT_EQ(TagName(tag.number), tag.name);
    }
    for (const auto& layer : layers) {
        EXPECT_EQ(LayerFromName(layer.name), int32_t(layer.number)) << layer.name;
        EXPECT_EQ(LayerName(layer.number), layer.name);
    }
    LogCapture log;
    // Tag 4 has no built-in name, and 20000, the first user number, has none until a read. A miss
    // shows differently in each direction: an empty string for a number, -1 for a name.
    EXPECT_EQ(TagName(4), "");
    EXPECT_EQ(TagName(20000), "");
    EXPECT_EQ(TagFromName("Enemy"), -1);
    EXPECT_EQ(TagFromName(""), -1);
    EXPECT_EQ(LayerFromName("player"), -1) << "names are matched exactly";
    EXPECT_EQ(LayerName(3), "");
    EXPECT_EQ(LayerName(31), "");
    EXPECT_EQ(log.Text(), "") << "unknown names and unnamed layers are not errors";
}

TEST_F(TagManagerTest, OutOfRangeLayersAreReportedWithTheEmptyName) {
    // Layers run from 0 to 31, so 32 is the first index out of range and uint32_t(-1) the largest.
    // A new capture in each round keeps one message from satisfying the next check.
    for (uint32_t layer : {32u, 1000u, uint32_t(-1)}) {
        LogCapture log;
        EXPECT_EQ(LayerName(layer), "");
        EXPECT_TRUE(log.Contains("Layer index out of bounds")) << layer;
    }
    LogCapture log;
    RegisterLayer(32, "Nowhere");
    EXPECT_TRUE(log.Contains("Layer index out of bounds"));
    EXPECT_EQ(LayerFromName("Nowhere"), -1);
}

TEST_F(TagManagerTest, DuplicateRegistrationsKeepTheFirstEntry) {
    LogCapture log;
    // Each direction has its own first entry. Player stays 6 by name, but number 20000 was free
    // and now gives Player as well, so going from 20000 to the name and back ends at 6. Further
    // down, number 6 is taken and Hero does not replace its name.
    RegisterTag(20000, "Player");
    EXPECT_TRUE(log.Contains("Default GameObject Tag: Player already registered"));
    EXPECT_EQ(TagFromName("Player"), 6);
    EXPECT_EQ(TagName(20000), "Player");

    log.Clear();
    RegisterTag(6, "Hero");
    EXPECT_TRUE(log.Contains("Default GameObject Tag for name: Hero already registered"));
    EXPECT_EQ(TagName(6), "Player");

    log.Clear();
    // Layers follow the same rule: Water stays 4 by name, while 9, unnamed until now, gives Water
    // too.
    RegisterLayer(9, "Water");
    EXPECT_TRUE(log.Contains("Default GameObject BitMask: Water already registered"));
    EXPECT_EQ(LayerFromName("Water"), 4);
    EXPECT_EQ(LayerName(9), "Water");

    log.Clear();
    RegisterLayer(0, "Ground");
    EXPECT_TRUE(log.Contains("Default GameObject BitMask for name: Ground already registered"));
    EXPECT_EQ(LayerName(0), "Default");
}

TEST_F(TagManagerTest, TypeTreeNamesEveryField) {
    TypeTree tree;
    BuildTypeTreeOfObject(*manager, tree, 0);
    // Rows come in stored order: tags, the 32 layers, then the sorting layers. The columns are
    // depth, field name, type, byte size and flags, with -1 as the size where the length varies.
    std::vector<TypeTreeRow> rows = {
        {0, "Base", "TagManager", -1, 0x8000}, {1, "tags", "vector", -1, 0x8800}, {2, "Array", "Array", -1, 0x8800},
        {3, "size", "int", 4, 0x800},          {3, "data", "string", -1, 0x8800}, {4, "Array", "Array", -1, 0x4801},
        {5, "size", "int", 4, 0x801},          {5, "data", "char", 1, 0x801},
    };
    // The rows keep only character pointers into these strings. All names are therefore added
    // before the first c_str() is taken, since growth of the vector moves the strings and can
    // leave earlier pointers dangling.
    static std::vector<std::string> names;
    names.clear();
    for (int layer = 0; layer < 32; ++layer)
        names.push_back((layer < 8 ? "Builtin Layer " : "User Layer ") + std::to_string(layer));
    for (int layer = 0; layer < 32; ++layer) {
        // Layers 0 to 7 differ from the user layers in the name prefix and in this one flag bit,
        // which all four of their rows carry.
        const int32_t flags = layer < 8 ? 0x10 : 0;
        rows.push_back({1, names[layer].c_str(), "string", -1, 0xc000 | flags});
        rows.push_back({2, "Array", "Array", -1, 0x4001 | flags});
        rows.push_back({3, "size", "int", 4, 0x1 | flags});
        rows.push_back({3, "data", "char", 1, 0x1 | flags});
    }
    const std::vector<TypeTreeRow> sorting = {
        {1, "m_SortingLayers", "vector", -1, 0x8000},
        {2, "Array", "Array", -1, 0x8000},
        {3, "size", "int", 4, 0},
        {3, "data", "SortingLayerEntry", -1, 0x8000},
        {4, "name", "string", -1, 0xc000},
        {5, "Array", "Array", -1, 0x4001},
        {6, "size", "int", 4, 0x1},
        {6, "data", "char", 1, 0x1},
        {4, "userID", "unsigned int", 4, 0},
        {4, "uniqueID", "unsigned int", 4, 0x4000},
    };
    rows.insert(rows.end(), sorting.begin(), sorting.end());
    ExpectTypeTreeRows(tree, rows);
}

TEST_F(TagManagerTest, ReadNumbersUserTagsAndWritesThemBackWithOneEmptyName) {
    StoredTags stored;
    // User tags are numbered from 20000 by position, so the empty name at index 2 becomes 20002.
    // It is then a real entry, and looking up "" finds it instead of giving -1.
    stored.tags = {"Enemy", "Pickup", ""};
    Read(stored);
    EXPECT_EQ(TagFromName("Enemy"), 20000);
    EXPECT_EQ(TagFromName("Pickup"), 20001);
    EXPECT_EQ(TagFromName(""), 20002);
    EXPECT_EQ(TagName(20002), "");
    EXPECT_EQ(TagFromName("Untagged"), 0) << "the built-ins come first";
    // The list is closed with an empty name on writing, and the empty name that was read is not
    // written a second time.
    EXPECT_EQ(Write().tags, (std::vector<std::string>{"Enemy", "Pickup", ""}));

    // Without user tags the array still ends with an empty name.
    StoredTags none;
    Read(none);
    EXPECT_EQ(TagFromName("Enemy"), -1) << "a read replaces the earlier user tags";
    EXPECT_EQ(Write().tags, (std::vector<std::string>{""}));
}

TEST_F(TagManagerTest, UserTagRepeatingABuiltinNameKeepsTheBuiltin) {
    StoredTags stored;
    // Player stands at index 1 and so takes number 20001 despite being a duplicate; only the
    // lookup by name still gives the built-in 6.
    stored.tags = {"Enemy", "Player", ""};
    LogCapture log;
    Read(stored);
    EXPECT_TRUE(log.Contains("Default GameObject Tag: Player already registered"));
    EXPECT_EQ(TagFromName("Player"), 6);
    EXPECT_EQ(TagName(20001), "Player");
}

TEST_F(TagManagerTest, OnlyUserLayerNamesAreRead) {
    StoredTags stored;
    // Layers 0 and 3 lie in the built-in range 0 to 7, so their stored names are dropped. Layers 9
    // and 31 are user layers and keep theirs.
    stored.layers[0] = "Ground";
    stored.layers[3] = "Secret";
    stored.layers[9] = "Enemies";
    stored.layers[31] = "Last";
    Read(stored);
    EXPECT_EQ(LayerName(0), "Default");
    EXPECT_EQ(LayerName(3), "");
    EXPECT_EQ(LayerFromName("Secret"), -1);
    EXPECT_EQ(LayerFromName("Ground"), -1);
    EXPECT_EQ(LayerFromName("Enemies"), 9);
    EXPECT_EQ(LayerName(31), "Last");
    // Built-in layer 3 is unnamed too but is not found this way. The user layers read as empty
    // share one name, and the first to register it, 8, keeps it.
    EXPECT_EQ(LayerFromName(""), 8) << "the lowest unnamed user layer";

    // Written back: every layer's current name, built-ins included.
    const StoredTags written = Write();
    EXPECT_EQ(written.layers[0], "Default");
    EXPECT_EQ(written.layers[2], "Ignore Raycast");
    EXPECT_EQ(written.layers[3], "");
    EXPECT_EQ(written.layers[9], "Enemies");
    EXPECT_EQ(written.layers[31], "Last");
}

TEST_F(TagManagerTest, SortingLayerOrderValues) {
    struct Case {
        // An entry is a name, a userID and a uniqueID. Conversion to an order value looks up the
        // uniqueID, while conversion back gives the userID, so the two functions are not inverses
        // of each other.
        std::vector<SortingLayerEntry> stored;
        int32_t defaultIndex;
        std::vector<std::pair<uint32_t, int32_t>> idToValue;
        std::vector<std::pair<int32_t, uint32_t>> valueToUserID;
    };
    // The value is the entry's index minus the default layer's index. In the second case Default
    // is at 1, so A gives 0 - 1 = -1 and B gives 2 - 1 = 1. Unknown IDs and values outside the
    // list give 0, the same answer as the default layer. The INT32 limits check that adding the
    // default index to a value does not wrap round to a valid index.
    const Case cases[] = {
        // No default layer stored: one is put in front.
        {{{"A", 5, 11}, {"B", 7, 12}},
         0,
         {{12, 2}, {11, 1}, {0, 0}, {99, 0}},
         {{1, 5}, {2, 7}, {3, 0}, {0, 0}, {-1, 0}}},
        // A stored default layer keeps its place.
        {{{"A", 5, 11}, {"Default", 0, 0}, {"B", 7, 12}},
         1,
         {{11, -1}, {12, 1}, {99, 0}},
         {{-1, 5}, {1, 7}, {-2, 0}, {INT32_MIN, 0}, {INT32_MAX, 0}}},
    };
    // The conversion functions take no manager and use the one in this slot, so it is set before
    // the first conversion.
    SetManagerPtrInContext(kTagManagerSlot, manager);
    for (const Case& c : cases) {
        StoredTags stored;
        stored.sortingLayers = c.stored;
        Read(stored);
        EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), c.defaultIndex);
        EXPECT_EQ(manager->GetSortingLayers()[size_t(c.defaultIndex)].name, "Default");
        for (const auto& [id, value] : c.idToValue)
            EXPECT_EQ(SortingLayerIDToValue(id), value) << "id " << id;
        for (const auto& [value, userID] : c.valueToUserID)
            EXPECT_EQ(SortingLayerValueToUserID(value), userID) << "value " << value;
    }
    // Holds the layers of the second case, the last ones read, for comparison with what is
    // written.
    const std::vector<SortingLayerEntry> layers(manager->GetSortingLayers().begin(), manager->GetSortingLayers().end());
    const StoredTags written = Write();
    ASSERT_EQ(written.sortingLayers.size(), layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        EXPECT_EQ(written.sortingLayers[i].name, layers[i].name);
        EXPECT_EQ(written.sortingLayers[i].userID, layers[i].userID);
        EXPECT_EQ(written.sortingLayers[i].uniqueID, layers[i].uniqueID);
    }
}

TEST_F(TagManagerTest, ResettingTheBuiltinsResetsTheContextsSortingLayers) {
    // One layer becomes two because a missing Default is put in front. Registering the built-ins
    // cuts the list back to Default only for the manager in the context.
    manager->SetSortingLayers({{"A", 5, 11}});
    RegisterBuiltinTagsAndLayers();
    EXPECT_EQ(manager->GetSortingLayers().size(), 2u) << "not in the context: left alone";

    SetManagerPtrInContext(kTagManagerSlot, manager);
    RegisterBuiltinTagsAndLayers();
    ASSERT_EQ(manager->GetSortingLayers().size(), 1u);
    EXPECT_EQ(manager->GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 0);
}

TEST_F(TagManagerTest, SortingLayerConversionsWithoutATagManagerAnswerZero) {
    LogCapture log;
    EXPECT_EQ(SortingLayerIDToValue(0), 0);
    EXPECT_EQ(log.Text(), "") << "ID 0 needs no tag manager";
    // The manager made by SetUp is not in the context, so none is found. ID 11 would need its list
    // and is reported, while ID 0 was answered without looking for one.
    EXPECT_EQ(SortingLayerIDToValue(11), 0);
    EXPECT_EQ(SortingLayerValueToUserID(1), 0u);
    EXPECT_NE(log.Text(), "") << "the missing manager is reported";
}

TEST_F(TagManagerTest, UserTagsAbove30000AreNotWrittenBack) {
    StoredTags stored;
    // Tag t0 gets 20000, t10000 gets 30000 and t10001 gets 30001. Writing stops after 30000, which
    // leaves 10001 names plus the closing empty one: 10002 again, but with "" in the place of
    // t10001.
    for (int i = 0; i < 10002; ++i)
        stored.tags.push_back("t" + std::to_string(i));
    Read(stored);
    EXPECT_EQ(TagFromName("t10001"), 30001);
    const StoredTags written = Write();
    ASSERT_EQ(written.tags.size(), 10002u);
    EXPECT_EQ(written.tags[10000], "t10000");
    EXPECT_EQ(written.tags[10001], "");
}

TEST_F(TagManagerTest, CorruptStreamLeavesTheBuiltinsAndADefaultSortingLayer) {
    DynamicArray<uint8_t> buffer;
    // As a little-endian int the first four bytes are 0x7fffffff, a count of 2147483647 tags with
    // two bytes left to read.
    const uint8_t bytes[] = {0xff, 0xff, 0xff, 0x7f, 'x', 'y'}; // a huge tag count, then nothing
    buffer.assign(bytes, bytes + sizeof(bytes));
    LogCapture log;
    EXPECT_FALSE(ReadObjectFromBuffer(*manager, buffer, 0));
    EXPECT_EQ(TagFromName("Player"), 6);
    EXPECT_EQ(LayerName(4), "Water");
    // A new manager has no sorting layers, so this one was added by the failed read. A false
    // result therefore does not mean that the manager is unchanged.
    ASSERT_EQ(manager->GetSortingLayers().size(), 1u);
    EXPECT_EQ(manager->GetSortingLayers()[0].userID, 0u);
}

} // namespace
