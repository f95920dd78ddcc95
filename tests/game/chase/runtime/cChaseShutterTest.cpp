// The shutter: it waits its delay, then closes with the smallest distance to the player seen so far and never
// opens again; its lengths are put right at start.
#include "game/chase/runtime/cChaseShutter.h"

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

class ShutterTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        player = GameObject::Create("Player");
        player->transform()->set_position(Vector3(0, 0, 10));
        obj = GameObject::Create("Shutter");
        obj->transform()->set_position(Vector3(0, 0, 0));
        shutter = obj->AddComponent<cChaseShutter>();
        shutter->m_ReferObject = player;
        shutter->m_MaxPos = Vector3(0, 0, -0.001f); // small enough not to change the distances below
    }
    void PlayerAt(float z) {
        player->transform()->set_position(Vector3(0, 0, z));
        Step();
    }
    Obj<GameObject> player, obj;
    Obj<cChaseShutter> shutter;
};

TEST_F(ShutterTest, WaitsItsDelayThenClosesWithTheNearestApproachAndStaysClosed) {
    Step();
    player->transform()->set_position(Vector3(0, 0, 1.5f));
    Step(); // within the 0.2 s delay: nothing tracked
    EXPECT_FALSE(shutter->m_UpdateOk);
    EXPECT_FLOAT_EQ(shutter->m_DistanceMin, 10000.0f);
    EXPECT_NEAR(obj->transform()->localPosition().z, 0, 1e-6f);
    ASSERT_TRUE(StepUntil([this] { return shutter->m_UpdateOk; }, 60));
    const struct {
        float z, opening;
    } rows[] = {{1.5f, 0.5f}, {10, 0.5f}, {1.2f, 0.2f}, {0.5f, 0}, {20, 0}}; // passed and left: still closed
    for (const auto& row : rows) {
        PlayerAt(row.z);
        EXPECT_NEAR(shutter->Opening(), row.opening, 1e-3f) << row.z;
        EXPECT_NEAR(obj->transform()->localPosition().z, -0.001f * row.opening, 1e-6f) << row.z;
    }
}

// The hit areas below the shutter stay where the gimmick stands while the shutter moves.
TEST_F(ShutterTest, CollisionObjectsBelowAreHeldAtTheirStartPositions) {
    const Obj<GameObject> hit = GameObject::Create("hit");
    hit->transform()->set_parent(obj->transform());
    hit->transform()->set_localPosition(Vector3(0, 1, 0));
    hit->AddComponent<cChaseCollision>();
    Step();
    ASSERT_EQ(shutter->m_ccs->Length(), 1);
    ASSERT_TRUE(StepUntil([this] { return shutter->m_UpdateOk; }, 60));
    hit->transform()->set_localPosition(Vector3(5, 5, 5));
    Step();
    EXPECT_EQ(hit->transform()->localPosition(), Vector3(0, 1, 0));
}

TEST_F(ShutterTest, LengthsBelowOneAndOutOfOrderArePutRight) {
    shutter->m_MinLen = 0.5f;
    shutter->m_MaxLen = 0.8f;
    Step();
    EXPECT_FLOAT_EQ(shutter->m_MinLen, 1.0f);
    EXPECT_FLOAT_EQ(shutter->m_MaxLen, 2.0f);
    ASSERT_TRUE(StepUntil([this] { return shutter->m_UpdateOk; }, 60));
    PlayerAt(1.5f);
    EXPECT_NEAR(shutter->Opening(), 0.5f, 1e-3f);
}

} // namespace
} // namespace ChaseStageTests
