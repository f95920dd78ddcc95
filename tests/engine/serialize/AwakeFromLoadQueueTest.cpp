/*
 * Checks the queue that holds loaded objects until they are awakened: which queue a class goes to,
 * the order of awakening, the separate consistency pass and the registering of instance IDs. The
 * test classes append a line to the shared SerializedFileAwakeLog() as they awaken, and the tests
 * compare that log with the order they expect. The hooks on SFTestAsset are static, so a test that
 * sets one must clear it before it ends.
 */
#include "engine/serialize/AwakeFromLoadQueue.h"

#include <gtest/gtest.h>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "tests/engine/serialize/SerializedFileFixture.h"

namespace {

class AwakeFromLoadQueueTest : public SerializedFileFixture {};

TEST_F(AwakeFromLoadQueueTest, QueueOfAClass) {
    struct Case {
        int32_t classID;
        int queue;
    };
    // A lower queue number is awakened earlier. Several classes may share a queue, as 50 and 54 do
    // in queue 2, and within one queue the instance ID decides the order.
    const Case cases[] = {{95, 5},  {114, 7}, {156, 6}, {50, 2}, {54, 2}, {1, 4}, {223, 3},
                          {4, 4},   {SFTestManager::kClassID, 0}, {SFTestAsset::kClassID, 1}, {28, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(AwakeFromLoadQueue::GetQueueIndex(c.classID), c.queue) << c.classID;
}

TEST_F(AwakeFromLoadQueueTest, AwakensByQueueThenByInstanceID) {
    GameObject* gameObject = Make<GameObject>();
    SFTestAsset* asset = Make<SFTestAsset>();
    SFTestManager* manager = Make<SFTestManager>();
    SFTestPart* part = Make<SFTestPart>();
    SFTestOwner* owner = Make<SFTestOwner>();
    AwakeFromLoadQueue queue(kMemTempAlloc);
    // The reservation goes to queue 1 and leaves queue 0 without storage. Three is also the number
    // of objects this test puts there: the part, the asset and the owner.
    queue.Reserve(3);
    EXPECT_EQ(queue.GetCapacity(0), 0u);
    EXPECT_GE(queue.GetCapacity(1), 3u);
    // Run-time IDs fall as objects are made, so the later objects have the lower IDs.
    queue.Add(*part);
    // The order of adding differs from the expected order, so a queue that merely kept insertion
    // order would fail.
    queue.Add(*asset);
    queue.Add(*owner);
    queue.Add(*manager);
    queue.Add(*gameObject);
    EXPECT_EQ(queue.GetItemCount(4), 1u);
    queue.AwakeFromLoad(kPersistentManagerAwakeFromLoadMode);
    // The manager is alone in queue 0 and comes first. The other three share queue 1, where the
    // asset, made first and so holding the highest ID, comes last. The game object in queue 4
    // writes no line, and the final 3 is the mode passed in.
    const std::vector<std::string> expected = {
        "SFTestManager " + std::to_string(manager->GetInstanceID()) + " 3",
        "SFTestOwner " + std::to_string(owner->GetInstanceID()) + " 3",
        "SFTestPart " + std::to_string(part->GetInstanceID()) + " 3",
        "SFTestAsset " + std::to_string(asset->GetInstanceID()) + " 3",
    };
    EXPECT_EQ(SerializedFileAwakeLog(), expected);

    // Script order keeps insertion order in every queue other than the script behaviours'.
    SerializedFileAwakeLog().clear();
    // The owner is destroyed while the queue may still refer to it; Clear then makes sure nothing
    // from the first round is carried into the second.
    DestroySingleObject(owner);
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    // The asset has a higher ID than the part, so sorting would put the part first. Seeing the
    // asset first proves that insertion order was kept.
    queue.Add(*asset);
    queue.Add(*part);
    queue.AwakeFromLoadInScriptOrder(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_EQ(SerializedFileAwakeLog(), (std::vector<std::string>{
                                            "SFTestAsset " + std::to_string(asset->GetInstanceID()) + " 4",
                                            "SFTestPart " + std::to_string(part->GetInstanceID()) + " 4"}));
}

TEST_F(AwakeFromLoadQueueTest, AnObjectDestroyedByAnEarlierAwakeIsSkipped) {
    SFTestAsset* victim = Make<SFTestAsset>();
    SFTestAsset* killer = Make<SFTestAsset>(); // made later: lower ID, awakened first
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Add(*victim);
    queue.Add(*killer);
    const int32_t killerID = killer->GetInstanceID();
    // The hook runs for every SFTestAsset that awakens, hence the ID test: only the killer's
    // awakening destroys the other object, whose entry is still waiting in the same queue.
    SFTestAsset::s_AwakeHook = [&](SFTestAsset& awakened) {
        if (awakened.GetInstanceID() == killerID)
            DestroySingleObject(victim);
    };
    queue.AwakeFromLoad(kDidLoadFromDisk);
    // The hook is static and captures locals of this test by reference, so it must not outlive
    // them.
    SFTestAsset::s_AwakeHook = nullptr;
    EXPECT_EQ(SerializedFileAwakeLog(), (std::vector<std::string>{"SFTestAsset " + std::to_string(killerID) + " 1"}));
}

// The awakening only awakens, queue by queue, each sorted by instance ID; the repair is a step of its own that the
// loaders run after it, over the queues in the same order.
TEST_F(AwakeFromLoadQueueTest, AwakeningDoesNotRepairAndTheRepairFollowsInQueueOrder) {
    SFTestAsset* first = Make<SFTestAsset>();
    SFTestManager* manager = Make<SFTestManager>();
    SFTestAsset* second = Make<SFTestAsset>(); // made later: lower ID
    SFTestAsset::s_CheckHook = [](SFTestAsset& checked) {
        SerializedFileAwakeLog().push_back("check " + std::to_string(checked.GetInstanceID()));
    };
    // Builds the line an object logs when it awakens: class name, instance ID and mode.
    const auto awakened = [](Object* object, int mode) {
        return std::string(object->GetClassName()) + " " + std::to_string(object->GetInstanceID()) + " " +
               std::to_string(mode);
    };
    // Both rounds must give the same log: once with a single call for all queues, once with the
    // caller stepping through queues 0 and 1.
    for (const bool whole : {true, false}) {
        SerializedFileAwakeLog().clear();
        AwakeFromLoadQueue queue(kMemTempAlloc);
        queue.Add(*first);
        queue.Add(*manager);
        queue.Add(*second);
        if (whole) {
            queue.AwakeFromLoad(kPersistentManagerAwakeFromLoadMode);
        } else {
            // Awakening queue by queue leaves the order to the caller, who must go upwards from 0
            // to match AwakeFromLoad.
            queue.AwakeQueue(0, kPersistentManagerAwakeFromLoadMode);
            queue.AwakeQueue(1, kPersistentManagerAwakeFromLoadMode);
        }
        // The absence of "check" lines shows that awakening did not run the repair.
        EXPECT_EQ(SerializedFileAwakeLog(),
                  (std::vector<std::string>{awakened(manager, 3), awakened(second, 3), awakened(first, 3)}));
        SerializedFileAwakeLog().clear();
        queue.CheckConsistency();
        // The hook belongs to SFTestAsset, so the manager leaves no line; the second asset has the
        // lower ID and is checked first.
        EXPECT_EQ(SerializedFileAwakeLog(),
                  (std::vector<std::string>{"check " + std::to_string(second->GetInstanceID()),
                                            "check " + std::to_string(first->GetInstanceID())}));
    }
    SFTestAsset::s_CheckHook = nullptr;
}

TEST_F(AwakeFromLoadQueueTest, RegisteringLoadedObjects) {
    // An object produced in this mode already has its ID, but a lookup by that ID finds nothing
    // until the queue registers it.
    Object* object = Object::Produce(SFTestAsset::kClassID, 4000, kMemBaseObject,
                                     ObjectCreationMode::CreateOnLoadingThread);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Object::IDToPointer(4000), nullptr);
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Add(*object);
    queue.RegisterObjectInstanceIDs();
    EXPECT_EQ(Object::IDToPointer(4000), object);
    EXPECT_EQ(object->GetCachedClassID(), SFTestAsset::kClassID);
}

} // namespace
