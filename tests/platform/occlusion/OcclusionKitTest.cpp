// The occlusion kit stand-in: what it reads and refuses, and that its answers only ever keep what a frustum can show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/occlusion/OcclusionKit.h"

namespace {

// A cube given by its centre and half its edge: Box(5, 0, 0, 0.5f) spans 4.5 to 5.5 in x.
OcclusionBox Box(float x, float y, float z, float half) {
    return OcclusionBox{{x - half, y - half, z - half}, {x + half, y + half, z + half}};
}

// The identity world-to-clip matrix: the view is the cube from -1 to 1.
OcclusionFrustum UnitView() {
    // The identity reads the same by rows and by columns, so the tests do not depend on the matrix
    // layout.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    OcclusionFrustum frustum;
    OcclusionFrustumInit(frustum);
    OcclusionFrustumSetWorldToClip(frustum, identity);
    return frustum;
}

// Frees the data set even when a failed ASSERT leaves the test early.
struct OwnedData {
    OcclusionDataSet* data = nullptr;
    ~OwnedData() { OcclusionFreeDataSet(data); }
};

// Against the view from -1 to 1, object 0 lies inside, object 1 lies outside at x 4.5 to 5.5, and
// object 2 spans y 0.9 to 1.9 and so just reaches in. The user values 7, 3 and 9 differ from the
// indices, so mixing the two up shows.
std::vector<uint8_t> ThreeObjectsOnePortal() {
    const int32_t users[] = {7, 3, 9};
    const OcclusionBox boxes[] = {Box(0, 0, 0, 0.5f), Box(5, 0, 0, 0.5f), Box(0, 1.4f, 0, 0.5f)};
    const int32_t portalUsers[] = {12};
    const OcclusionBox portalBoxes[] = {Box(0, 0, 2, 1)};
    return OcclusionWriteDataSet(users, boxes, 3, portalUsers, portalBoxes, 1);
}

TEST(OcclusionKit, DataSetRoundTripsThroughItsBytes) {
    const std::vector<uint8_t> bytes = ThreeObjectsOnePortal();
    OwnedData owned;
    ASSERT_EQ(OcclusionLoadDataSet(bytes.data(), bytes.size(), &owned.data), kOcclusionLoaded);
    const OcclusionDataSet& data = *owned.data;
    EXPECT_EQ(OcclusionGetObjectCount(data), 3);
    EXPECT_EQ(OcclusionGetInputListSize(data), 3);
    EXPECT_EQ(OcclusionGetPortalCount(data), 1);
    EXPECT_EQ(OcclusionGetObjectUserValue(data, 1), 3);
    EXPECT_EQ(OcclusionGetPortalUserValue(data, 0), 12);
    // Three objects have indices 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(OcclusionGetObjectUserValue(data, 3), -1) << "out of range";
    EXPECT_EQ(OcclusionGetPortalStateSize(data), 1u);
    // The sizes must agree before memcmp, which reads that many bytes from both sides.
    ASSERT_EQ(OcclusionGetSerializedSize(data), bytes.size());
    EXPECT_EQ(std::memcmp(OcclusionGetSerializedBytes(data), bytes.data(), bytes.size()), 0);
}

TEST(OcclusionKit, UnreadableBytesAreRefusedByKind) {
    const std::vector<uint8_t> good = ThreeObjectsOnePortal();
    // Changes one field in a fresh copy of the good bytes, so each such case fails for that field
    // alone.
    auto with = [&](size_t offset, const void* value, size_t size) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + offset, value, size);
        return bytes;
    };
    const uint32_t version2 = 2, hugeCount = 0xffffffffu;
    // 100 is larger than any coordinate in the good data, so as a box's lower bound it lies above
    // the upper one.
    const float nan = std::numeric_limits<float>::quiet_NaN(), large = 100.0f;
    // The 12 bytes of the short header still include the right magic at 0 and version at 4, which
    // is why it counts as bad data and not as an old format.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 1), longer = good, header(good.begin(), good.begin() + 12);
    longer.push_back(0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        OcclusionLoadResult expected;
    };
    const Case cases[] = {
        {"empty", {}, kOcclusionOldFormat},
        {"foreign magic", with(0, "PVS1", 4), kOcclusionOldFormat},
        {"other version", with(4, &version2, 4), kOcclusionOldFormat},
        {"short header", header, kOcclusionBadData},
        {"truncated", truncated, kOcclusionBadData},
        {"trailing byte", longer, kOcclusionBadData},
        {"count past the bytes", with(8, &hugeCount, 4), kOcclusionBadData},
        {"non-finite box", with(16 + 4, &nan, 4), kOcclusionBadData},
        {"inverted box", with(16 + 4, &large, 4), kOcclusionBadData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as a non-null pointer that is never followed, so the null check below proves that
        // a failed load clears the result.
        OcclusionDataSet* data = reinterpret_cast<OcclusionDataSet*>(&header);
        EXPECT_EQ(OcclusionLoadDataSet(c.bytes.data(), c.bytes.size(), &data), c.expected);
        EXPECT_EQ(data, nullptr);
    }
}

TEST(OcclusionKit, PortalQueryKeepsObjectsInTheFrustumAndFailsWithoutRoom) {
    const std::vector<uint8_t> bytes = ThreeObjectsOnePortal();
    OwnedData owned;
    ASSERT_EQ(OcclusionLoadDataSet(bytes.data(), bytes.size(), &owned.data), kOcclusionLoaded);
    OcclusionQuery* query = OcclusionCreateQuery(*owned.data);
    uint8_t gates[1] = {0};
    OcclusionQuerySetPortalStates(*query, gates);
    // Portal 0 is the lowest bit of the first byte, so opening it turns 0 into 1.
    OcclusionSetPortalState(gates, 0, true);
    EXPECT_EQ(gates[0], 1);

    OcclusionBuffer buffer;
    const float far[3] = {5, 5, 5}, farMax[3] = {6, 6, 6};
    EXPECT_TRUE(OcclusionBufferIsBoxVisible(buffer, far, farMax)) << "no view yet: everything may be seen";

    // Starting from -1 shows that the values checked later were written by the query.
    int indices[3] = {-1, -1, -1}, count = -1;
    OcclusionFrustum frustum = UnitView();
    ASSERT_EQ(OcclusionQueryPortalVisibility(*query, frustum, indices, 3, &count, &buffer), kOcclusionQueryOK);
    ASSERT_EQ(count, 2) << "object 1 lies past x = 1; object 2 only touches the top";
    EXPECT_EQ(indices[0], 0);
    EXPECT_EQ(indices[1], 2);
    // The query has stored its view in the buffer: the box from 5 to 6, accepted before, is now
    // refused.
    EXPECT_FALSE(OcclusionBufferIsBoxVisible(buffer, far, farMax));

    // A point is kept where -y is at least 0. Object 2 starts at y 0.9 and is wholly outside;
    // object 0 spans -0.5 to 0.5, crosses the plane and stays.
    const float plane[4] = {0, -1, 0, 0}; // keep y <= 0
    ASSERT_TRUE(OcclusionFrustumAddPlane(frustum, plane));
    ASSERT_EQ(OcclusionQueryPortalVisibility(*query, frustum, indices, 3, &count, nullptr), kOcclusionQueryOK);
    EXPECT_EQ(count, 1) << "the extra plane drops object 2";

    // One object is visible and there is room for two, yet the query fails: the room must be
    // enough for all three objects of the data set. The count is set to 0, so an old result cannot
    // be taken for a new one.
    EXPECT_EQ(OcclusionQueryPortalVisibility(*query, frustum, indices, 2, &count, nullptr), kOcclusionQueryFailed);
    EXPECT_EQ(count, 0);
    // This frustum was never given a matrix, so there is nothing to test against.
    OcclusionFrustum empty;
    EXPECT_EQ(OcclusionQueryPortalVisibility(*query, empty, indices, 3, &count, nullptr), kOcclusionQueryFailed);
    // The query goes first; the data set it was made from is freed when owned leaves scope.
    OcclusionDestroyQuery(query);
}

TEST(OcclusionKit, SpheresAndShadowCastersAreKeptWhenTheyCanReachTheView) {
    OcclusionBuffer buffer;
    buffer.frustum = UnitView();
    buffer.hasView = true;
    // Four numbers each, centre and radius. The second sphere sits at x 3 but its radius 2.5
    // reaches back to 0.5, inside the view; the third reaches only to 2.5.
    const float spheres[] = {0, 0, 0, 0.1f, 3, 0, 0, 2.5f, 3, 0, 0, 0.5f};
    int indices[] = {0, 1, 2};
    // The index list is culled in place: the kept indices move to the front and the result says
    // how many there are.
    ASSERT_EQ(OcclusionCullSpheres(buffer, spheres, indices, 3), 2);
    EXPECT_EQ(indices[1], 1) << "a sphere reaching into the view stays";

    const int32_t users[] = {0, 1};
    const OcclusionBox boxes[] = {Box(0, 5, 0, 0.5f), Box(0, -5, 0, 0.5f)};
    const std::vector<uint8_t> bytes = OcclusionWriteDataSet(users, boxes, 2, nullptr, nullptr, 0);
    OwnedData owned;
    ASSERT_EQ(OcclusionLoadDataSet(bytes.data(), bytes.size(), &owned.data), kOcclusionLoaded);
    // The light shines downwards: things above the view cast into it, things below do not.
    const float towardsLight[3] = {0, 1, 0};
    // The first box is straight above the view and the third is inside it, so both are kept. The
    // second spans x 3.5 to 4.5, and a shadow falling straight down from there misses the view,
    // which ends at 1.
    const OcclusionBox dynamicBoxes[] = {Box(0, 9, 0, 0.5f), Box(4, 9, 0, 0.5f), Box(0, 0, 0, 0.1f)};
    // Each output has a slot for every input box, enough for the case where none is culled.
    int staticOut[2], staticCount = 0, dynamicOut[3], dynamicCount = 0;
    OcclusionCullShadowCasters(*owned.data, buffer.frustum, towardsLight, dynamicBoxes, 3, staticOut, &staticCount,
                               dynamicOut, &dynamicCount);
    ASSERT_EQ(staticCount, 1);
    EXPECT_EQ(staticOut[0], 0);
    ASSERT_EQ(dynamicCount, 2) << "the box off to the side never falls into the view";
    EXPECT_EQ(dynamicOut[0], 0);
    // The outputs are indices into the input list, so the dropped box leaves a gap between 0 and
    // 2.
    EXPECT_EQ(dynamicOut[1], 2);
}

} // namespace
