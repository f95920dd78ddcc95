// The stored form of terrain data: record sizes and alignment, byte-identical write-read-write, and refusal of
// downloaded data whose sizes and counts do not hold together.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TypeTreeRows.h"
#include "tests/support/terrain/TerrainFixtures.h"

namespace {

// Copies the bytes into a standard vector, so whole records can be compared with EXPECT_EQ, cut
// short or patched before they are read back through ToBuffer.
std::vector<uint8_t> Bytes(const DynamicArray<uint8_t>& buffer) {
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

// A failed write is reported with EXPECT_TRUE and not ASSERT_TRUE, since gtest's fatal assertions
// need a function returning void; the caller then still gets the bytes written so far.
template <class T> std::vector<uint8_t> WriteValue(T& value) {
    DynamicArray<uint8_t> buffer(kMemTempAlloc);
    EXPECT_TRUE(WriteValueToBuffer(value, buffer));
    return Bytes(buffer);
}

DynamicArray<uint8_t> ToBuffer(const std::vector<uint8_t>& bytes) {
    DynamicArray<uint8_t> buffer(kMemTempAlloc);
    buffer.resize(bytes.size());
    // An empty vector may hand out a null data pointer, which memcpy must not be given even for
    // zero bytes.
    if (!bytes.empty())
        std::memcpy(buffer.data(), bytes.data(), bytes.size());
    return buffer;
}

// Overwrites four bytes in the machine's own byte order. The memcpy allows an offset that is not
// aligned for an int. Nothing checks the range, so offset + 4 must lie within the bytes.
void PutInt(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    std::memcpy(bytes.data() + offset, &value, 4);
}

// Objects made through Empty, Load and TestTerrain belong to the fixture: they are listed in made
// and destroyed in TearDown, so a test must not destroy them itself.
class TerrainDataLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTerrainModuleStarted();
        terrain_fixtures::InstallTreePrototypeStandIn();
    }
    void TearDown() override {
        // Goes backwards, so a terrain data is destroyed before the textures and prefabs that
        // TestTerrain listed ahead of it.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            DestroyObjectImmediate(*it);
    }
    TerrainData* Empty(const char* name) {
        auto* data = static_cast<TerrainData*>(
            Object::Produce(TerrainData::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
        // The data is reset and named but not awakened, so the load's checks have not run on it.
        // Tests that need them call Load.
        data->Reset();
        data->SetName(name);
        made.push_back(data);
        return data;
    }
    std::vector<uint8_t> Write(TerrainData& data) {
        DynamicArray<uint8_t> buffer(kMemTempAlloc);
        EXPECT_TRUE(WriteObjectToBuffer(data, buffer, 0));
        return Bytes(buffer);
    }
    // Reads into a new terrain data and awakens it as a load from disk does.
    TerrainData* Load(const std::vector<uint8_t>& bytes, bool expectRead = true) {
        // The read alone accepts records whose values contradict each other; the checks that
        // refuse them run in AwakeFromLoad. Tests that look at the state between the two steps
        // therefore read without this helper.
        TerrainData* data = Empty("");
        EXPECT_EQ(ReadObjectFromBuffer(*data, ToBuffer(bytes), 0), expectRead);
        data->AwakeFromLoad(kDidLoadFromDisk);
        return data;
    }
    TerrainData* TestTerrain() {
        TerrainData* data = terrain_fixtures::MakeTestTerrain(assets);
        // The element type is spelled out so that pointers to different classes convert to
        // Object*. The assets are listed before the data because TearDown works from the back.
        for (Object* object : std::initializer_list<Object*>{assets.splat0, assets.splat1, assets.alphamap, assets.grass,
                                                             assets.treePrefab0, assets.treePrefab1})
            made.push_back(object);
        made.push_back(data);
        return data;
    }

    terrain_fixtures::TestTerrainAssets assets;
    std::vector<Object*> made;
};

TEST_F(TerrainDataLayoutTest, EmptyRecordsHaveTheirFixedSizes) {
    // The 8 bytes are the name: a length of 4, three characters and one pad byte. The 16 are an
    // empty splat database and the last 44 an empty height map: count 4, two empty tables 8,
    // reference 8, three ints 12, scale 12.
    EXPECT_EQ(Write(*Empty("abc")).size(), 8u + 16u + 60u + 44u);
    // An empty name is its 4-byte length with no padding, so the record is 128 - 4 = 124 bytes.
    EXPECT_EQ(Write(*Empty("")).size(), 124u);

    SplatDatabase splats(nullptr);
    EXPECT_EQ(WriteValue(splats).size(), 16u);
    splats.GetSplatPrototypes().resize(2);
    splats.GetAlphaTextures().resize(1);
    // 16 bytes for the empty form, 2 x 32 for the prototypes and 8 for one texture reference make
    // 88.
    EXPECT_EQ(WriteValue(splats).size(), 88u);

    DetailPatch patch;
    patch.layerIndices = {0};
    patch.numberOfObjects = {7};
    // 24 bytes come before the lists; each list then takes a 4-byte count, 1 element and 3 pad
    // bytes, so 24 + 2 x 8 = 40.
    EXPECT_EQ(WriteValue(patch).size(), 40u); // 3 pad bytes after each byte list
}

TEST_F(TerrainDataLayoutTest, OddSampleCountsArePaddedToFourBytes) {
    // count, 3 samples, 2 pad bytes, two empty tables, reference, width, height, levels, scale.
    for (int32_t samples : {3, 4}) {
        // Both counts give the same total: 3 samples take 6 bytes and 2 of padding, 4 samples take
        // 8 bytes and none, and the count with the remaining fields adds 44.
        std::vector<uint8_t> bytes(52, 0);
        PutInt(bytes, 0, samples);
        // Comes to 12 for both counts: 4 + 6 + 2 or 4 + 8 + 0. The width is then at offset 28. If
        // the reader skipped the padding of the odd count, it would take the 7 from the wrong
        // place.
        const size_t tables = 4 + size_t(samples) * 2 + (samples % 2 == 0 ? 0 : 2);
        PutInt(bytes, tables + 16, 7); // m_Width, after both empty tables (8) and the reference (8)
        Heightmap heightmap(nullptr);
        // A width of 7 does not match 3 or 4 samples, yet the read succeeds, because reading does
        // not compare the sizes.
        ASSERT_TRUE(ReadValueFromBuffer(heightmap, ToBuffer(bytes)));
        EXPECT_EQ(heightmap.GetHeights().size(), size_t(samples));
        EXPECT_EQ(heightmap.GetWidth(), 7);
        // The input is zero apart from the two ints, so equality also shows that the pad bytes are
        // written as zeros.
        EXPECT_EQ(WriteValue(heightmap), bytes) << samples;
    }
}

TEST_F(TerrainDataLayoutTest, WrittenTerrainReadsBackAndWritesTheSameBytes) {
    TerrainData* source = TestTerrain();
    const std::vector<uint8_t> first = Write(*source);
    TerrainData* copy = Load(first);
    // Load has awakened the copy, so this also shows that awakening sound data changes nothing
    // that is stored.
    EXPECT_EQ(Write(*copy), first);
    EXPECT_STREQ(copy->GetName(), "TestTerrain");
    EXPECT_EQ(copy->GetHeightmap().GetWidth(), 65);
    EXPECT_EQ(copy->GetSplatDatabase().GetSplatPrototypes().size(), 2u);
    EXPECT_EQ(copy->GetDetailDatabase().GetPatches().size(), 16u);
    EXPECT_EQ(copy->GetTreeDatabase().GetInstances().size(), 5u);
    // The reference comes back as the same instance ID, without the prefab being copied.
    EXPECT_EQ(copy->GetTreeDatabase().GetTreePrototypes()[1].prefab.GetInstanceID(),
              assets.treePrefab1->GetInstanceID());
    EXPECT_FLOAT_EQ(copy->GetHeightmap().GetInterpolatedHeight(0.3f, 0.4f),
                    source->GetHeightmap().GetInterpolatedHeight(0.3f, 0.4f));

    // Reading a shorter record into the same object shrinks its lists to the stored counts.
    TerrainData* small = Empty("small");
    const std::vector<uint8_t> smallBytes = Write(*small);
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, ToBuffer(smallBytes), 0));
    EXPECT_TRUE(copy->GetTreeDatabase().GetInstances().empty());
    // Checks the capacity and not just the size: a list that was merely cleared would keep the
    // memory of the larger terrain.
    EXPECT_EQ(copy->GetHeightmap().GetHeights().capacity(), 0u);
}

TEST_F(TerrainDataLayoutTest, TruncatedOrOverlongDataIsRefusedWithoutAllocating) {
    const std::vector<uint8_t> good = Write(*TestTerrain());
    // The cuts end inside the name's 4-byte length, in the middle of the record, and one byte
    // before its end.
    for (size_t cut : {size_t(3), good.size() / 2, good.size() - 1}) {
        LogCapture quiet;
        TerrainData* data = Empty("");
        EXPECT_FALSE(ReadObjectFromBuffer(*data, ToBuffer(std::vector<uint8_t>(good.begin(), good.begin() + cut)), 0))
            << cut;
    }
    // A splat count far beyond the bytes that follow: the read fails and nothing of that size is made.
    std::vector<uint8_t> huge = Write(*Empty("abc"));
    // Offset 8 is the splat prototype count, right after the 8 bytes of the name "abc". At 32
    // bytes a prototype, this count would ask for about 64 GB.
    PutInt(huge, 8, 0x7fffffff);
    LogCapture quiet;
    TerrainData* data = Empty("");
    EXPECT_FALSE(ReadObjectFromBuffer(*data, ToBuffer(huge), 0));
    EXPECT_TRUE(data->GetSplatDatabase().GetSplatPrototypes().empty());
}

TEST_F(TerrainDataLayoutTest, HeightsThatDoNotFitTheirSizesAreRefusedAndDrawNothing) {
    const std::vector<uint8_t> good = Write(*TestTerrain());
    // The height map is the last record; it ends with width, height, levels and the scale (24 bytes).
    const size_t widthOffset = good.size() - 24;
    // The sound record has 65 x 65 samples at 2 levels, as 16 x 2^2 + 1 = 65. The rows break this
    // in turn: width 64, height 64, level 1 (which calls for 33), level 40 (a shift too wide for a
    // 32-bit int) and a negative width.
    const struct {
        int32_t width, height, levels;
    } cases[] = {{64, 65, 2}, {65, 64, 2}, {65, 65, 1}, {65, 65, 40}, {-1, 65, 2}};
    for (const auto& row : cases) {
        std::vector<uint8_t> bytes = good;
        PutInt(bytes, widthOffset, row.width);
        PutInt(bytes, widthOffset + 4, row.height);
        PutInt(bytes, widthOffset + 8, row.levels);
        // Before the load's checks run (a collider may be awakened first) the grid is already unusable.
        TerrainData* unchecked = Empty("");
        // The read itself must succeed here. The getters below have to notice the mismatch on
        // their own, since nothing has refused the record yet.
        ASSERT_TRUE(ReadObjectFromBuffer(*unchecked, ToBuffer(bytes), 0));
        EXPECT_FALSE(unchecked->GetHeightmap().IsValid());
        EXPECT_EQ(unchecked->GetHeightmap().GetPhysicsHeightField(), nullptr);
        EXPECT_EQ(unchecked->GetHeightmap().GetPatchBounds(0, 0, 0).m_Extent.x, 0.0f);
        // Starts before Load, because the refusal is logged while the data awakens.
        LogCapture log;
        TerrainData* data = Load(bytes);
        EXPECT_TRUE(log.Contains("the height map is refused")) << row.width << " " << row.height << " " << row.levels;
        const Heightmap& heightmap = data->GetHeightmap();
        EXPECT_FALSE(heightmap.IsValid());
        // A refused map answers height queries with 0 instead of indexing samples with sizes that
        // do not fit them.
        EXPECT_EQ(heightmap.GetHeight(3, 3), 0.0f);
        EXPECT_EQ(data->GetHeightmap().GetPhysicsHeightField(), nullptr);
    }
}

TEST_F(TerrainDataLayoutTest, DetailsAndTreesThatNameMissingPrototypesAreRefused) {
    TerrainData* source = TestTerrain();
    // Layer 0 exists and layer 3 does not, as the terrain has a single detail prototype. The 128
    // counts below are 64 for each of the two layers.
    source->GetDetailDatabase().GetPatches()[5].layerIndices = {0, 3};
    source->GetDetailDatabase().GetPatches()[5].numberOfObjects.assign(128, 1);
    source->GetTreeDatabase().GetInstances()[2].index = 9;
    const std::vector<uint8_t> bytes = Write(*source);
    LogCapture log;
    TerrainData* data = Load(bytes);
    EXPECT_TRUE(log.Contains("patch 5 names prototype 3 of 1"));
    EXPECT_TRUE(log.Contains("Tree removed: invalid prototype index 9"));
    // One bad patch discards the whole patch grid, while below a bad tree is dropped alone: 5
    // trees become 4.
    EXPECT_EQ(data->GetDetailDatabase().GetPatchCount(), 0);
    EXPECT_TRUE(data->GetDetailDatabase().IsPatchEmpty(0, 0));
    EXPECT_EQ(data->GetTreeDatabase().GetInstances().size(), 4u);
}

TEST_F(TerrainDataLayoutTest, TypeTreesCarryTheStoredVersionsAndMarks) {
    TreeInstance tree;
    TypeTree tree0;
    GenerateTypeTree(tree, tree0);
    // A row holds depth, field name, type name, byte size and meta flags. The root's 32 bytes are
    // the sum of the depth 1 rows: 12 + 5 x 4.
    ExpectTypeTreeRows(tree0, {
                                  {0, "Base", "TreeInstance", 32, 0},
                                  {1, "position", "Vector3f", 12, 0x200000},
                                  {2, "x", "float", 4, 0x200000},
                                  {2, "y", "float", 4, 0x200000},
                                  {2, "z", "float", 4, 0x200000},
                                  {1, "widthScale", "float", 4, 0},
                                  {1, "heightScale", "float", 4, 0},
                                  {1, "color", "ColorRGBA", 4, 0},
                                  {2, "rgba", "unsigned int", 4, 1},
                                  {1, "lightmapColor", "ColorRGBA", 4, 0},
                                  {2, "rgba", "unsigned int", 4, 1},
                                  {1, "index", "int", 4, 0},
                              });
    // Child 3 is color, after position and the two scales. The rows have no version column, so the
    // version is checked apart.
    EXPECT_EQ(tree0.Child(3).m_Version, 2);

    DetailPrototype prototype;
    TypeTree detail;
    GenerateTypeTree(prototype, detail);
    EXPECT_EQ(detail.m_Version, 2);
    EXPECT_EQ(detail.m_ByteSize, 84);

    // A patch's byte lists align right after their elements: the mark sits on each list's "Array" node.
    DetailPatch patch;
    TypeTree patchTree;
    GenerateTypeTree(patch, patchTree);
    ASSERT_EQ(patchTree.ChildCount(), 3u);
    // Starts at 1 because child 0 is not a byte list; the two lists follow it.
    for (size_t i = 1; i < 3; ++i) {
        const TypeTree& list = patchTree.Child(i);
        SCOPED_TRACE(list.m_FieldName.c_str());
        EXPECT_STREQ(list.m_TypeName.c_str(), "vector");
        EXPECT_EQ(list.m_MetaFlags & 0x4000, 0);
        ASSERT_EQ(list.ChildCount(), 1u);
        EXPECT_NE(list.Child(0).m_MetaFlags & 0x4000, 0);
    }

    // The whole asset: the parts carry meta flag 1, and the height samples' alignment is marked up to the root.
    TypeTree whole;
    TypeTreeTransfer transfer(whole, 0, nullptr, 0);
    TransferObject(*Empty("t"), transfer);
    const TypeTree* heightmap = nullptr;
    // Looks the field up by name, so the test does not depend on where it stands among the asset's
    // fields.
    for (size_t i = 0; i < whole.ChildCount(); ++i)
        if (whole.Child(i).m_FieldName == "m_Heightmap")
            heightmap = &whole.Child(i);
    ASSERT_NE(heightmap, nullptr);
    EXPECT_EQ(heightmap->m_MetaFlags & 1, 1);
    EXPECT_NE(heightmap->m_MetaFlags & 0x8000, 0);
    // Here the list node itself carries the alignment mark, unlike a patch's byte lists, where it
    // is on the "Array" node below.
    EXPECT_NE(heightmap->Child(0).m_MetaFlags & 0x4000, 0); // m_Heights
    EXPECT_NE(whole.m_MetaFlags & 0x8000, 0);

    // The random rotations' elements are vector nodes, marked down to their coordinates.
    const TypeTree* details = nullptr;
    for (size_t i = 0; i < whole.ChildCount(); ++i)
        if (whole.Child(i).m_FieldName == "m_DetailDatabase")
            details = &whole.Child(i);
    ASSERT_NE(details, nullptr);
    const TypeTree* rotations = nullptr;
    for (size_t i = 0; i < details->ChildCount(); ++i)
        if (details->Child(i).m_FieldName == "m_RandomRotations")
            rotations = &details->Child(i);
    ASSERT_NE(rotations, nullptr);
    EXPECT_EQ(rotations->m_MetaFlags & 0x200000, 0);
    ASSERT_EQ(rotations->ChildCount(), 1u);
    ASSERT_EQ(rotations->Child(0).ChildCount(), 2u);
    // An "Array" node has two children, the element count and then the element's own type, so
    // child 1 describes one rotation.
    const TypeTree& element = rotations->Child(0).Child(1);
    EXPECT_STREQ(element.m_TypeName.c_str(), "Vector3f");
    EXPECT_NE(element.m_MetaFlags & 0x200000, 0);
    ASSERT_EQ(element.ChildCount(), 3u);
    EXPECT_NE(element.Child(2).m_MetaFlags & 0x200000, 0);
}

} // namespace
