// The object pool: free copies are reused at z = 0, busy ones never handed out twice, and prefabs are kept apart
// by instance ID even when they are copies of one asset.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector2.h"
#include "game/chase/runtime/mbChasePool.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

using mbChasePoolTest = ChaseStageTest;
using TavroEngine::GameObject;
using TavroEngine::Quaternion;
using TavroEngine::Vector2;

// Requests copies of prefabs from the pool, releases some and checks which object the next request
// returns. A released copy is switched off but kept, and a later request for the same prefab
// switches it on again and places it anew. The lists are keyed by the prefab's instance ID, so two
// prefabs that look alike still have separate copies. The last test checks that a stage brings its
// own pool and that the shared accessor returns that one.
TEST_F(mbChasePoolTest, AReleasedCopyIsHandedOutAgainAtZeroDepth) {
    const Obj<mbChasePool> pool = mbChasePool::instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject()->name().ToUTF8(), "mbChasePool") << "created when the scene has none";
    EXPECT_EQ(mbChasePool::instance(), pool);

    const Obj<GameObject> prefab = GameObject::Create(u"mark");
    const Obj<GameObject> first = pool->GetGameObject(prefab, Vector2(1, 2), Quaternion::identity());
    const Obj<GameObject> second = pool->GetGameObject(prefab, Vector2(3, 4), Quaternion::identity());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second) << "both are busy";
    EXPECT_EQ(first->transform()->parent(), pool->transform());

    // All three coordinates are moved away, so the check below proves that reuse overwrites the
    // old place, z included.
    first->transform()->set_position(TavroEngine::Vector3(7, 8, 9));
    pool->ReleaseGameObject(first);
    EXPECT_FALSE(first->activeSelf());
    const Obj<GameObject> third = pool->GetGameObject(prefab, Vector2(5, 6), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(third, first);
    EXPECT_TRUE(third->activeSelf());
    const TavroEngine::Vector3 at = third->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 5);
    EXPECT_FLOAT_EQ(at.y, 6);
    EXPECT_FLOAT_EQ(at.z, 0);
    EXPECT_NEAR(third->transform()->rotation().eulerAngles().y, 90, 1e-3);
    // Three requests made only two objects. The list holds busy and free copies alike, so its size
    // does not fall on a release.
    EXPECT_EQ(pool->pooledGameObjects[prefab->GetInstanceID()].size(), 2u);
}

TEST_F(mbChasePoolTest, CopiesOfOneAssetWithDifferentIdsNeverShareObjects) {
    const Obj<mbChasePool> pool = mbChasePool::instance();
    const Obj<GameObject> a = GameObject::Create(u"effect");
    // The clone has the same name and content as its source; only the instance ID tells them
    // apart.
    const Obj<GameObject> b = TavroEngine::Object::Instantiate(a);
    const Obj<GameObject> fromA = pool->GetGameObject(a, Vector2(0, 0), Quaternion::identity());
    pool->ReleaseGameObject(fromA);
    const Obj<GameObject> fromB = pool->GetGameObject(b, Vector2(0, 0), Quaternion::identity());
    EXPECT_NE(fromB, fromA) << "a free copy of the other prefab is not taken";
    // The copy released earlier is still free for its own prefab after the other one was served.
    EXPECT_EQ(pool->GetGameObject(a, Vector2(0, 0), Quaternion::identity()), fromA);
}

TEST_F(mbChasePoolTest, TheStageAddsItsOwnPoolWhichInstanceFinds) {
    BuildStage();
    Step();
    const Obj<mbChasePool> pool = mm->gameObject()->GetComponent<mbChasePool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(mbChasePool::instance(), pool);
}

} // namespace ChaseStageTests
