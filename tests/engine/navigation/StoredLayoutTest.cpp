// The navigation classes' stored forms: written and read back byte-identically, with the fields where the layout
// puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/utility/DynamicArray.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLayers.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/serialize/TransferUtility.h"
#include "tests/support/NavMeshFixtures.h"

namespace {

// Owns the objects of one test. Make records every object it produces in made, and TearDown
// destroys them once the body has ended, also when an ASSERT_ left it early, so a test must not
// destroy what Make or RoundTrip hands out.
class StoredLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureNavigationModuleStarted(); }
    void TearDown() override {
        for (Object* o : made)
            DestroyObjectImmediate(o);
    }
    // The static_cast relies on T::kClassID producing exactly a T. Reset runs before the caller
    // sees the object, so fields a test does not set start from Reset's values.
    template <class T> T* Make() {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        object->Reset();
        made.push_back(object);
        return object;
    }
    template <class T> std::vector<uint8_t> Bytes(T& object) {
        DynamicArray<uint8_t> buffer(kMemTempAlloc);
        EXPECT_TRUE(WriteObjectToBuffer(object, buffer, 0));
        return std::vector<uint8_t>(buffer.begin(), buffer.end());
    }
    // Writes source and reads the bytes into a second object from Make, so both live side by side
    // until TearDown. written, if given, receives the bytes before the read starts. The checks are
    // EXPECT_ because gtest's ASSERT_ macros return without a value and do not compile in a
    // function that returns a pointer.
    template <class T> T* RoundTrip(T& source, std::vector<uint8_t>* written = nullptr) {
        DynamicArray<uint8_t> buffer(kMemTempAlloc);
        EXPECT_TRUE(WriteObjectToBuffer(source, buffer, 0));
        if (written != nullptr)
            written->assign(buffer.begin(), buffer.end());
        T* target = Make<T>();
        EXPECT_TRUE(ReadObjectFromBuffer(*target, buffer, 0));
        return target;
    }
    std::vector<Object*> made;
};

TEST_F(StoredLayoutTest, NavMeshAssetRoundTripsByteForByte) {
    NavMesh* mesh = Make<NavMesh>();
    mesh->m_MeshData = navfixture::IslandsSet();
    mesh->m_MeshData.push_back(7); // an odd length, so the padding after the bytes shows
    HeightmapData hm;
    hm.position = Vector3f(1, 2, 3);
    mesh->m_Heightmaps.push_back(hm);
    std::vector<uint8_t> first;
    NavMesh* copy = RoundTrip(*mesh, &first);
    EXPECT_EQ(copy->m_MeshData, mesh->m_MeshData);
    ASSERT_EQ(copy->m_Heightmaps.size(), 1u);
    EXPECT_EQ(copy->m_Heightmaps[0].position.z, 3.0f);
    // Writing the copy again with the same flags must reproduce the first bytes. This also covers
    // stored fields that the test does not compare by name.
    EXPECT_EQ(Bytes(*copy), first);
    // The tile set follows its 32-bit count; "TESM" opens it, and padding brings the next field to 4 bytes.
    const uint8_t magic[4] = {'T', 'E', 'S', 'M'};
    auto found = std::search(first.begin(), first.end(), magic, magic + 4);
    ASSERT_NE(found, first.end());
    const size_t at = static_cast<size_t>(found - first.begin());
    uint32_t count;
    // Copied with memcpy because a position in a byte vector need not be aligned for a uint32_t.
    std::memcpy(&count, &first[at - 4], 4);
    EXPECT_EQ(count, mesh->m_MeshData.size());
    uint32_t heightmaps;
    // Rounds the length up to a multiple of 4: 101 bytes would give (101 + 3) & ~3 = 104, and the
    // next count is read there.
    std::memcpy(&heightmaps, &first[at + ((mesh->m_MeshData.size() + 3) & ~size_t(3))], 4);
    EXPECT_EQ(heightmaps, 1u);
}

TEST_F(StoredLayoutTest, AgentObstacleLinkAndLayersRoundTrip) {
    NavMeshAgent* agent = Make<NavMeshAgent>();
    agent->m_Height = 3.5f;
    agent->m_WalkableMask = 0x55;
    agent->m_ObstacleAvoidanceType = 2;
    std::vector<uint8_t> agentBytes;
    NavMeshAgent* agentCopy = RoundTrip(*agent, &agentBytes);
    EXPECT_EQ(agentCopy->m_WalkableMask, 0x55u);
    EXPECT_EQ(Bytes(*agentCopy), agentBytes);
    // The last 16 bytes: m_Height, m_BaseOffset, m_WalkableMask, m_ObstacleAvoidanceType.
    float height;
    int32_t avoidance;
    // Counting back from the end keeps the check independent of how many bytes the fields before
    // m_Height take. A field stored after m_ObstacleAvoidanceType would shift both reads.
    std::memcpy(&height, &agentBytes[agentBytes.size() - 16], 4);
    std::memcpy(&avoidance, &agentBytes[agentBytes.size() - 4], 4);
    EXPECT_EQ(height, 3.5f);
    EXPECT_EQ(avoidance, 2);

    NavMeshObstacle* obstacle = Make<NavMeshObstacle>();
    obstacle->m_Carve = true;
    obstacle->m_MoveThreshold = 0.25f;
    NavMeshObstacle* obstacleCopy = RoundTrip(*obstacle);
    EXPECT_TRUE(obstacleCopy->m_Carve);
    EXPECT_EQ(obstacleCopy->m_MoveThreshold, 0.25f);

    OffMeshLink* link = Make<OffMeshLink>();
    link->m_NavMeshLayer = 5;
    link->m_DtPolyRef = 1234;
    link->m_CostOverride = 2.5f;
    // The two flags get opposite values, so swapping them in the stored order would fail the
    // checks below.
    link->m_BiDirectional = false;
    link->m_AutoUpdatePositions = true;
    OffMeshLink* linkCopy = RoundTrip(*link);
    EXPECT_EQ(linkCopy->m_NavMeshLayer, 5u);
    EXPECT_EQ(linkCopy->m_DtPolyRef, 1234u);
    EXPECT_EQ(linkCopy->m_CostOverride, 2.5f);
    EXPECT_FALSE(linkCopy->m_BiDirectional);
    EXPECT_TRUE(linkCopy->m_AutoUpdatePositions);
    EXPECT_EQ(linkCopy->m_RuntimeRef, 0u); // not stored

    NavMeshLayers* layers = Make<NavMeshLayers>();
    layers->GetLayer(8).name = "Water";
    layers->GetLayer(8).cost = 4.0f;
    NavMeshLayers* layersCopy = RoundTrip(*layers);
    EXPECT_EQ(layersCopy->GetLayer(8).name, "Water");
    EXPECT_EQ(layersCopy->GetLayerCost(8), 4.0f);
    // Layer 1 was not touched, so its name must come through unchanged beside the edited layer 8.
    EXPECT_EQ(layersCopy->GetLayer(1).name, "Not Walkable");
}

} // namespace
