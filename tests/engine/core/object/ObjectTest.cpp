/*
 * Exercises the object registry end to end: class records and type tests, instance IDs and the map
 * behind them, destruction listeners, script wrappers and lookups through a persistent manager.
 * The fixture registers the test classes before each test, but the registry belongs to the whole
 * process, so a class registered by one test is still there in the next. Searches count live
 * objects across the process too, which is why tests destroy what they make. Plain fakes stand in
 * for the persistent manager and the script handle functions; each is taken out again before its
 * test ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/memory/MemoryPool.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/hooks/IPersistentManager.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/hooks/ScriptingWrapper.h"
#include "engine/core/threads/Thread.h"
#include "tests/engine/core/object/EngineClassStandIns.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestObjectClasses.h"

namespace {

constexpr int32_t kAbstract = TestAbstractThing::kClassID;
constexpr int32_t kThing = TestThing::kClassID;
constexpr int32_t kOther = TestOtherThing::kClassID;
constexpr int32_t kLeaf = TestLeafThing::kClassID;
// These two are bare IDs that a test registers by hand with no factory, so no object of them can
// be produced.
constexpr int32_t kLateBase = TestClassIDs::kTestLateBase;
constexpr int32_t kOrphan = TestClassIDs::kTestOrphan;

class ObjectTest : public ::testing::Test {
protected:
    // Runs before each test, so the call is repeated many times in one process; a test may count
    // on the test classes whatever the order or filter of the run.
    void SetUp() override { EnsureTestObjectClassesRegistered(); }
};

// Records what the registry asks of the persistent manager and serves objects of positive IDs from a table.
class FakePersistentManager : public IPersistentManager {
public:
    // Logs the request as text so that a test can compare the exact calls and their order: 20000
    // with remove set becomes "remove 20000", and without it "forget 20000". The flag is cleared
    // only if the ID still resolves to an object.
    void MakeObjectUnpersistent(int32_t instanceID, bool remove) override {
        calls.push_back((remove ? "remove " : "forget ") + std::to_string(instanceID));
        if (Object* object = Object::IDToPointer(instanceID))
            object->SetIsPersistent(false);
    }
    // The two read functions give the same answer but log different words, so a test can tell
    // which route a lookup took.
    Object* ReadObject(int32_t instanceID) override {
        calls.push_back("thread-read " + std::to_string(instanceID));
        return instanceID == servedID ? served : nullptr;
    }
    Object* ReadObjectByInstanceID(int32_t instanceID) override {
        calls.push_back("read " + std::to_string(instanceID));
        return instanceID == servedID ? served : nullptr;
    }
    bool IsObjectAvailable(int32_t instanceID) override { return instanceID == servedID; }

    std::vector<std::string> calls;
    // One ID at a time is served. With the defaults every read gives null, because even ID 0 then
    // yields the null pointer below.
    int32_t servedID = 0;
    // Not owned: the test that sets it also destroys the object.
    Object* served = nullptr;
};

// Installs a manager for one scope and leaves none installed afterwards, also when an ASSERT
// returns early. Declare it after the manager it is given, so that it is destroyed first and the
// registry is not left with a dangling pointer.
struct ScopedPersistentManager {
    explicit ScopedPersistentManager(IPersistentManager* manager) { SetIPersistentManager(manager); }
    ~ScopedPersistentManager() { SetIPersistentManager(nullptr); }
};

} // namespace

TEST_F(ObjectTest, BuiltinClassesAreRegisteredWithTheirBases) {
    const ClassRecord* object = Object::ClassIDToRTTI(0);
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->className, "Object");
    EXPECT_TRUE(object->isAbstract);
    EXPECT_EQ(object->factory, nullptr);
    EXPECT_EQ(object->base, nullptr);

    const ClassRecord* extension = Object::ClassIDToRTTI(18);
    ASSERT_NE(extension, nullptr);
    EXPECT_STREQ(extension->className, "EditorExtension");
    EXPECT_EQ(extension->base, object);
    EXPECT_FALSE(extension->isAbstract);
    EXPECT_EQ(Object::GetSuperClassID(18), 0);
    EXPECT_EQ(Object::StringToClassID("EditorExtension"), 18);
    // Names are matched with their case. A miss gives -1 because 0 is a real class ID, that of
    // Object.
    EXPECT_EQ(Object::StringToClassID("editorextension"), -1);
}

TEST_F(ObjectTest, UnknownClassLookupsGiveDefaults) {
    EXPECT_EQ(Object::ClassIDToRTTI(-5), nullptr);
    EXPECT_EQ(Object::ClassIDToRTTI(999), nullptr);
    EXPECT_STREQ(Object::ClassIDToString(999), "");
    EXPECT_EQ(Object::StringToClassID("NoSuchClass"), -1);
    EXPECT_EQ(Object::StringToClassID(nullptr), -1);
    // The default for an unknown class is also the true answer for a class directly under Object,
    // such as 18, so a result of 0 does not show that the class exists.
    EXPECT_EQ(Object::GetSuperClassID(999), 0);
}

TEST_F(ObjectTest, DerivationIsOneBitPerPair) {
    struct Case {
        int32_t derived, base;
        bool expected;
    };
    // A class derives from itself as long as its ID lies in the sets, so 18 from 18 holds and 500
    // from 500 does not. kOther reaches Object without passing through 18 or kAbstract. Negative
    // IDs and IDs past the end, on either side of the pair, answer false; 236 is the first one
    // past the end.
    const Case cases[] = {
        {kLeaf, kLeaf, true},  {kLeaf, kThing, true}, {kLeaf, kAbstract, true}, {kLeaf, 18, true},    {kLeaf, 0, true},
        {kThing, kLeaf, false}, {kOther, 0, true},    {kOther, 18, false},  {kOther, kAbstract, false}, {18, 18, true},
        {0, 0, true},        {-1, 0, false},     {0, -1, false},     {5000, 0, false},    {500, 500, false},
        {236, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Object::IsDerivedFrom(c.derived, c.base), c.expected) << c.derived << " from " << c.base;
    EXPECT_EQ(Object::GetClassCount(), 236);
}

// The bit sets cover class IDs 0 to 235 and no more: a class registered above them is in the registry but answers
// false to every type test, and the rebuild says so.
TEST_F(ObjectTest, ClassesAbove235AreOutsideTheBitSets) {
    // The record outlives the test, so a repeated run finds it already there.
    if (Object::ClassIDToRTTI(236) == nullptr)
        Object::RegisterClass(236, 18, "TestBeyondTheSets", 16, nullptr, false);
    // The capture starts after the registration, so the message it must contain comes from the
    // rebuild.
    LogCapture log;
    Object::RegisterClassesFromCallbacks();
    EXPECT_TRUE(log.Contains("class ID 236 (TestBeyondTheSets) is outside the class IDs 0 to 235"));
    EXPECT_EQ(Object::StringToClassID("TestBeyondTheSets"), 236);
    EXPECT_FALSE(Object::IsDerivedFrom(236, 236));
    EXPECT_FALSE(Object::IsDerivedFrom(236, 18));
    EXPECT_EQ(Object::GetClassCount(), 236);
    std::vector<int32_t> derived;
    Object::FindAllDerivedClasses(18, &derived, false);
    // The record names 18 as its base, yet a search for classes derived from 18 leaves it out.
    EXPECT_EQ(std::count(derived.begin(), derived.end(), 236), 0);
}

// The class map's and name map's nodes come from the allocator of the Permanent label, not from the global new
// (the name copy is the registry's own, under BaseObject).
TEST_F(ObjectTest, ClassMapNodesLiveUnderThePermanentLabel) {
    MemoryManager& memory = GetMemoryManager();
    ASSERT_TRUE(memory.IsActive());
    BaseAllocator* permanent = memory.GetAllocator(kMemPermanent);
    BaseAllocator* newDelete = memory.GetAllocator(kMemNewDelete);
    // The two usage counts below tell the labels apart only if different allocators serve them.
    ASSERT_NE(permanent, newDelete);
    // Registering an ID again keeps the first record, so on a second run the usage would not grow
    // as expected below.
    if (Object::ClassIDToRTTI(TestClassIDs::kTestLabelProbe) != nullptr)
        GTEST_SKIP() << "the probe class was registered by an earlier repetition";
    const size_t permanentBefore = permanent->GetUsedSize();
    const size_t newDeleteBefore = newDelete->GetUsedSize();
    Object::RegisterClass(TestClassIDs::kTestLabelProbe, 0, "TestLabelProbe", 16, nullptr, true);
    EXPECT_EQ(newDelete->GetUsedSize(), newDeleteBefore);
    // A lower bound for the two new nodes, one in each map; the allocator's own bookkeeping may
    // add to it.
    EXPECT_GE(permanent->GetUsedSize(), permanentBefore + 2 * sizeof(ClassRecord));
}

TEST_F(ObjectTest, FindAllDerivedClassesAscendingWithOrWithoutAbstract) {
    std::vector<int32_t> all;
    // The result includes the class asked about, not just its descendants. With the last argument
    // true, abstract classes are dropped, which here removes kAbstract alone.
    Object::FindAllDerivedClasses(kAbstract, &all, false);
    EXPECT_EQ(all, (std::vector<int32_t>{kAbstract, kThing, kLeaf}));
    std::vector<int32_t> concrete;
    Object::FindAllDerivedClasses(kAbstract, &concrete, true);
    EXPECT_EQ(concrete, (std::vector<int32_t>{kThing, kLeaf}));
}

TEST_F(ObjectTest, FirstRecordWinsAndAClassBeforeItsBaseStaysAlone) {
    // A second registration of an ID keeps the first record.
    Object::RegisterClass(kThing, 0, "Impostor", 8, nullptr, true);
    EXPECT_STREQ(Object::ClassIDToString(kThing), "TestThing");
    // A refused registration leaves nothing behind in the name map either.
    EXPECT_EQ(Object::StringToClassID("Impostor"), -1);

    // IDs no test class holds, so the test also passes with the whole program in one process.
    // kOrphan registers naming kLateBase as its base before kLateBase exists.
    Object::RegisterClass(kOrphan, kLateBase, "TestOrphan", 16, nullptr, true);
    Object::RegisterClass(kLateBase, 0, "TestLateBase", 16, nullptr, true);
    Object::RegisterClassesFromCallbacks();
    // The base is looked up when the class is registered, and the rebuild does not look again.
    // kOrphan therefore keeps a null base and derives from itself only, not even from Object,
    // while kLateBase, registered after its own base, is linked as usual.
    EXPECT_EQ(Object::ClassIDToRTTI(kOrphan)->base, nullptr);
    EXPECT_TRUE(Object::IsDerivedFrom(kOrphan, kOrphan));
    EXPECT_FALSE(Object::IsDerivedFrom(kOrphan, kLateBase));
    EXPECT_FALSE(Object::IsDerivedFrom(kOrphan, 0));
    EXPECT_TRUE(Object::IsDerivedFrom(kLateBase, 0));
}

TEST_F(ObjectTest, CallbacksRegisteredTwiceAreReportedAndReplaced) {
    LogCapture log;
    // The fixture has already registered these callbacks, so this is the second time for the same
    // ID.
    RegisterClassCallbacksFor<TestOtherThing>();
    EXPECT_TRUE(log.Contains("ClassID: " + std::to_string(kOther) +
                             " is already registered. ClassID's have to be unique"));
    // Emptied so that the next check sees only what the call with ID 4096 logs.
    log.Clear();
    Object::RegisterClassCallbacks(4096, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(log.Contains("4096"));
}

// The root class has no line of its own in the class list: the first class registered brings it in as its base.
TEST_F(ObjectTest, TheRootClassIsRegisteredAsEveryClassesBase) {
    const ClassRecord* root = Object::ClassIDToRTTI(0);
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->className, "Object");
    EXPECT_TRUE(root->isAbstract);
    EXPECT_EQ(root->base, nullptr);
    LogCapture log;
    // A class record does not count as registered callbacks: ID 0 has its record already, yet
    // giving it callbacks is not reported as a duplicate.
    Object::RegisterClassCallbacks(0, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(log.Contains("ClassID: 0 is already registered"));
}

TEST_F(ObjectTest, ProducedObjectsGetDescendingEvenRuntimeIDs) {
    TestThing* first = ProduceTestObject<TestThing>();
    TestLeafThing* second = ProduceTestObject<TestLeafThing>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Runtime IDs count down in steps of two, so if the first object gets -12 the second gets -14.
    // The exact start depends on what ran before, hence a bound here and a difference below.
    EXPECT_LT(first->GetInstanceID(), -10);
    EXPECT_EQ(first->GetInstanceID() % 2, 0);
    EXPECT_EQ(second->GetInstanceID(), first->GetInstanceID() - 2);
    EXPECT_EQ(first->GetCachedClassID(), kThing);
    EXPECT_EQ(second->GetCachedClassID(), kLeaf);
    EXPECT_STREQ(second->GetClassName(), "TestLeafThing");
    EXPECT_EQ(first->GetMemoryLabel(), kMemBaseObject);
    EXPECT_EQ(Object::IDToPointer(first->GetInstanceID()), first);
    // The cast goes by the object's real class: a leaf seen as Object* converts to its base
    // TestThing, while a plain TestThing gives null when asked for as a leaf.
    EXPECT_EQ(dynamic_object_cast<TestThing>(static_cast<Object*>(second)), second);
    EXPECT_EQ(dynamic_object_cast<TestLeafThing>(static_cast<Object*>(first)), nullptr);

    // Copied now, because the object cannot be asked for its ID once it is destroyed.
    const int32_t id = first->GetInstanceID();
    // The counter is static and runs on across tests, so only the difference means anything.
    const int destroyedBefore = TestThing::s_Destroyed;
    DestroySingleObject(first);
    EXPECT_EQ(TestThing::s_Destroyed, destroyedBefore + 1);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    // An ID counts as available if a live object has it or the persistent manager can supply it;
    // neither holds here.
    EXPECT_FALSE(Object::IsInstanceIDAvailable(id));
    UnloadObjectByInstanceID(id); // a destroyed ID is harmless
    DestroySingleObject(second);
    DestroySingleObject(nullptr);
}

TEST_F(ObjectTest, RaisingTheFloorMovesRuntimeIDsBelowMinusTenThousand) {
    Object::RaiseInstanceIDFloor();
    TestThing* thing = ProduceTestObject<TestThing>();
    // -10002 is the first even number below -10000. Other tests may have moved the counter further
    // down already, so this is a bound and not an equality.
    EXPECT_LE(thing->GetInstanceID(), -10002);
    const int32_t id = thing->GetInstanceID();
    Object::RaiseInstanceIDFloor(); // already below: unchanged
    TestThing* next = ProduceTestObject<TestThing>();
    // Had the second call set the counter back to the floor, this ID could repeat one in use; it
    // has to follow on from the last.
    EXPECT_EQ(next->GetInstanceID(), id - 2);
    DestroySingleObject(thing);
    DestroySingleObject(next);
}

// A class that is not registered, or is abstract, gives null without a word (its callers say what it means); an odd
// instance ID, which no object can have, is reported.
TEST_F(ObjectTest, BadProduceRequestsGiveNull) {
    struct Case {
        int32_t classID, instanceID;
        const char* expectedText; // "" for none
    };
    // Instance ID 0 asks for a newly allocated one, so the first three rows fail on their class
    // alone. The last row has a class that can be produced and fails on its ID alone.
    const Case cases[] = {
        {777, 0, ""},
        {kAbstract, 0, ""}, // TestAbstractThing
        {0, 0, ""},    // Object
        {kThing, 13, "instance ID 13 is odd"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Object::Produce(c.classID, c.instanceID, kMemBaseObject, ObjectCreationMode::CreateDefault), nullptr);
        if (*c.expectedText == 0)
            EXPECT_EQ(log.Text(), "") << c.classID;
        else
            EXPECT_TRUE(log.Contains(c.expectedText)) << log.Text();
    }
}

TEST_F(ObjectTest, LoadingThreadObjectsEnterTheMapOnlyWhenIntegrated) {
    // In this mode the object carries its instance ID and class ID at once but is left out of the
    // map, so a lookup by ID cannot find it until RegisterInstanceID is called.
    Object* loaded = Object::Produce(kThing, 4242, kMemBaseObject, ObjectCreationMode::CreateOnLoadingThread);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetInstanceID(), 4242);
    EXPECT_EQ(loaded->GetCachedClassID(), kThing);
    EXPECT_EQ(Object::IDToPointer(4242), nullptr);
    Object::RegisterInstanceID(loaded);
    EXPECT_EQ(Object::IDToPointer(4242), loaded);
    DestroySingleObject(loaded);
    EXPECT_EQ(Object::IDToPointer(4242), nullptr);
}

// The map keeps the first object of an ID; destroying the later one must not unregister the first.
TEST_F(ObjectTest, ADuplicateInstanceIDKeepsTheFirstObjectRegistered) {
    Object* first = Object::Produce(kThing, 5000, kMemBaseObject, ObjectCreationMode::CreateDefault);
    LogCapture log;
    // The second object is still created, but its ID leads to the first one, so it can be reached
    // and destroyed only through this pointer.
    Object* second = Object::Produce(kOther, 5000, kMemBaseObject, ObjectCreationMode::CreateDefault);
    EXPECT_TRUE(log.Contains("instance ID 5000 is already used"));
    EXPECT_EQ(Object::IDToPointer(5000), first);
    DestroySingleObject(second);
    EXPECT_EQ(Object::IDToPointer(5000), first);
    DestroySingleObject(first);
    EXPECT_EQ(Object::IDToPointer(5000), nullptr);
}

TEST_F(ObjectTest, CallerHoldsLockModeAllocatesWithoutDeadlock) {
    // This mode expects the caller to have the creation lock, so Produce must not take it again.
    // The lock is released before the checks, because a failing ASSERT returns from the test and
    // would leave it held.
    LockObjectCreation();
    Object* object = Object::Produce(kOther, 0, kMemBaseObject, ObjectCreationMode::CreateCallerHoldsLock);
    UnlockObjectCreation();
    ASSERT_NE(object, nullptr);
    EXPECT_LT(object->GetInstanceID(), 0);
    EXPECT_EQ(Object::IDToPointer(object->GetInstanceID()), object);
    DestroySingleObject(object);
}

TEST_F(ObjectTest, SearchesFindDerivedObjectsSortedByID) {
    std::vector<Object*> made;
    for (int i = 0; i < 5; ++i)
        made.push_back(ProduceTestObject<TestLeafThing>());
    // One object of an unrelated class, to show that the search for leaves passes it over.
    made.push_back(ProduceTestObject<TestOtherThing>());
    std::vector<int32_t> ids;
    // The count covers the whole process, so a leaf left alive by another test would break it.
    EXPECT_EQ(Object::FindAllDerivedObjects(kLeaf, &ids, true), 5);
    ASSERT_EQ(ids.size(), 5u);
    for (size_t i = 0; i + 1 < ids.size(); ++i)
        EXPECT_LT(ids[i], ids[i + 1]);
    // IDs descend as objects are made, so the fifth leaf has the lowest ID and comes first in
    // ascending order.
    EXPECT_EQ(ids.front(), made[4]->GetInstanceID());
    EXPECT_EQ(Object::FindAllDerivedObjects(kLeaf, nullptr, false), 5);
    std::vector<Object*> objects;
    EXPECT_EQ(Object::FindObjectsOfType(kOther, &objects, true), 1);
    EXPECT_EQ(objects.front(), made[5]);

    // IDs of objects already in memory are overwritten with 0 in place, and the rest stay in their
    // positions. 123456 belongs to no object, so it is the one left to load. The caller holds the
    // creation lock around the call.
    std::vector<int32_t> toLoad = {made[0]->GetInstanceID(), 123456, made[1]->GetInstanceID()};
    LockObjectCreation();
    Object::ClearLoadedInstanceIDs(toLoad.data(), int(toLoad.size()));
    UnlockObjectCreation();
    EXPECT_EQ(toLoad, (std::vector<int32_t>{0, 123456, 0}));
    for (Object* object : made)
        DestroySingleObject(object);
    EXPECT_EQ(Object::FindAllDerivedObjects(kLeaf, nullptr, false), 0);
}

TEST_F(ObjectTest, FlagWordFields) {
    TestThing* thing = ProduceTestObject<TestThing>();
    thing->SetHideFlags(0x1d); // only the low 4 bits are kept
    // 0x1d is 1 1101 in binary; its low four bits, 1101, are 0xd.
    EXPECT_EQ(thing->GetHideFlags(), 0xdu);
    thing->SetTemporaryMark(true);
    thing->SetIsPersistent(true);
    EXPECT_TRUE(thing->GetTemporaryMark());
    EXPECT_TRUE(thing->IsPersistent());
    // Setting the mark and the persistent flag must leave the neighbouring fields alone, and
    // clearing them below must leave the hide flags as they were.
    EXPECT_EQ(thing->GetCachedClassID(), kThing);
    EXPECT_EQ(thing->GetMemoryLabel(), kMemBaseObject);
    thing->SetTemporaryMark(false);
    thing->SetIsPersistent(false);
    EXPECT_FALSE(thing->GetTemporaryMark());
    EXPECT_EQ(thing->GetHideFlags(), 0xdu);
    DestroySingleObject(thing);
}

// Bit 13 records whether the allocator serving the object's label answers GetAllocationRoot for its address: the
// default allocator does, the new/delete label's allocator does not.
TEST_F(ObjectTest, AllocationRootBitFollowsTheLabelsAllocator) {
    const struct {
        MemLabelId label;
        bool root;
    } cases[] = {{kMemBaseObject, true}, {kMemDefault, true}, {kMemNewDelete, false}};
    for (const auto& c : cases) {
        // The class stays the same and only the label changes, so a difference in the bit can come
        // only from the allocator.
        Object* thing = Object::Produce(TestThing::kClassID, 0, c.label, ObjectCreationMode::CreateDefault);
        ASSERT_NE(thing, nullptr);
        EXPECT_EQ(thing->IsAllocationRoot(), c.root) << c.label;
        DestroySingleObject(thing);
    }
}

namespace {
// Listeners are plain functions with no state of their own, so they write to this shared trace as
// "name:event". Destroying an object with listeners adds to it as well, so a test clears it before
// the step it checks.
std::vector<std::string> gEventTrace;

// The user data must point to a C string, which is read on each event.
void RecordEvent(void* userData, Object*, int eventType) {
    gEventTrace.push_back(std::string(static_cast<const char*>(userData)) + ":" + std::to_string(eventType));
}
// Takes itself off the list while the list is being walked. A listener is identified by its
// function together with its user data.
void RemoveSelf(void* userData, Object* object, int eventType) {
    RecordEvent(userData, object, eventType);
    object->RemoveEvent(&RemoveSelf, userData);
}
// Removes the listener that would be called next.
void RemoveOther(void* userData, Object* object, int eventType) {
    RecordEvent(userData, object, eventType);
    object->RemoveEvent(&RecordEvent, const_cast<char*>("victim"));
}
} // namespace

TEST_F(ObjectTest, DestructionTellsListenersFrontFirst) {
    TestThing* thing = ProduceTestObject<TestThing>();
    thing->AddEvent(&RecordEvent, const_cast<char*>("first"));
    thing->AddEvent(&RemoveSelf, const_cast<char*>("self"));
    thing->AddEvent(&RecordEvent, const_cast<char*>("last"));
    EXPECT_TRUE(thing->HasEvent(&RemoveSelf, const_cast<char*>("self")));
    // Both halves are registered, but not as a pair, so there is no such listener.
    EXPECT_FALSE(thing->HasEvent(&RemoveSelf, const_cast<char*>("first")));
    gEventTrace.clear();
    DestroySingleObject(thing);
    // A listener added later is called earlier, and destruction sends event type 2. "first" is
    // still reached although "self" removed itself just before it.
    EXPECT_EQ(gEventTrace, (std::vector<std::string>{"last:2", "self:2", "first:2"}));
}

// Listener nodes come from the "EventManager" pool: one node per block, 4096-byte bubbles.
TEST_F(ObjectTest, ListenerNodesComeFromTheEventPool) {
    const MemoryPool* pool = Object::GetEventPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetBlockSize(), int(sizeof(ObjectEventNode)));
    EXPECT_EQ(pool->GetBubbleSize(), 4096);
    const size_t bubbles = pool->GetBubbleCount();
    TestThing* thing = ProduceTestObject<TestThing>();
    // Static storage starts zeroed, so each element is an empty C string, which RecordEvent can
    // read on destruction. The 600 distinct addresses make 600 distinct listeners. A node has to
    // keep at least the callback and its user data, 16 bytes with 8-byte pointers, so they need at
    // least 9600 bytes, more than two bubbles.
    static char users[600];
    for (char& user : users)
        thing->AddEvent(&RecordEvent, &user);
    EXPECT_GT(pool->GetBubbleCount(), bubbles); // more nodes than any earlier test left free
    gEventTrace.clear();
    thing->RemoveEvent(&RecordEvent, &users[0]);
    EXPECT_FALSE(thing->HasEvent(&RecordEvent, &users[0]));
    EXPECT_TRUE(thing->HasEvent(&RecordEvent, &users[1]));
    DestroySingleObject(thing);
}

TEST_F(ObjectTest, AListenerMayRemoveTheNextListener) {
    TestThing* thing = ProduceTestObject<TestThing>();
    thing->AddEvent(&RecordEvent, const_cast<char*>("after"));
    thing->AddEvent(&RecordEvent, const_cast<char*>("victim"));
    // Added last and so called first, with "victim" due next. The walk has to go on to "after"
    // without touching the node that has just been removed.
    thing->AddEvent(&RemoveOther, const_cast<char*>("remover"));
    gEventTrace.clear();
    thing->InvokeEvent(kRendererBecameVisibleEvent);
    EXPECT_EQ(gEventTrace, (std::vector<std::string>{"remover:0", "after:0"}));
    thing->RemoveEvent(&RecordEvent, const_cast<char*>("nobody")); // absent: nothing happens
    gEventTrace.clear();
    // The remover runs again and asks for "victim", which is already gone; that request changes
    // nothing.
    DestroySingleObject(thing);
    EXPECT_EQ(gEventTrace, (std::vector<std::string>{"remover:2", "after:2"}));
}

namespace {
uint32_t gNextHandle = 100;
std::vector<uint32_t> gFreedHandles;
// Counts up before returning, so the first handle is 101 and each one differs from the last. None
// of them is 0, the value that the test below takes as no handle.
uint32_t FakeHandleNew(ScriptingWrapper*, bool) {
    return ++gNextHandle;
}
void FakeHandleFree(uint32_t handle) {
    gFreedHandles.push_back(handle);
}
} // namespace

TEST_F(ObjectTest, DestroyingAnObjectReleasesItsScriptWrapper) {
    // Must come before the wrapper is attached, because attaching it is what creates the handle.
    SetScriptingGCHandleFunctions(&FakeHandleNew, &FakeHandleFree);
    TestThing* thing = ProduceTestObject<TestThing>();
    ScriptingWrapper wrapper{thing->GetInstanceID(), thing};
    Object::SetCachedScriptingObject(thing, &wrapper);
    const uint32_t handle = thing->GetScriptHandle();
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(thing->GetCachedScriptingObject(), &wrapper);
    gFreedHandles.clear();
    DestroySingleObject(thing);
    // The wrapper outlives its object. Its pointer is cleared so that the script side does not
    // follow it to freed memory.
    EXPECT_EQ(wrapper.cachedPtr, nullptr);
    EXPECT_EQ(gFreedHandles, std::vector<uint32_t>{handle});
    SetScriptingGCHandleFunctions(nullptr, nullptr);
}

// The ID's slot mirrors the registered object's wrapper through every change (handles confirm their wrapper from
// it): set, replaced, cleared, gone with the object; a duplicate that lost the ID never writes the first one's slot.
TEST_F(ObjectTest, TheInstanceIDSlotMirrorsTheRegisteredObjectsWrapper) {
    SetScriptingGCHandleFunctions(&FakeHandleNew, &FakeHandleFree);
    Object* first = Object::Produce(kThing, 5002, kMemBaseObject, ObjectCreationMode::CreateDefault);
    // Both wrappers live until the end of the test, longer than the object that refers to them.
    ScriptingWrapper a{5002, first}, b{5002, first};
    EXPECT_EQ(Object::IDToCachedScriptingObject(5002), nullptr);
    Object::SetCachedScriptingObject(first, &a);
    EXPECT_EQ(Object::IDToCachedScriptingObject(5002), &a);
    Object::SetCachedScriptingObject(first, &b);
    EXPECT_EQ(Object::IDToCachedScriptingObject(5002), &b);
    {
        // Takes in the message about the reused ID, which this test does not check.
        LogCapture log;
        Object* second = Object::Produce(kOther, 5002, kMemBaseObject, ObjectCreationMode::CreateDefault);
        // Declared in the same block as its object, which is destroyed before the block ends, so
        // the object never holds a pointer to a dead wrapper.
        ScriptingWrapper other{5002, second};
        Object::SetCachedScriptingObject(second, &other);
        EXPECT_EQ(Object::IDToCachedScriptingObject(5002), &b);
        DestroySingleObject(second);
        EXPECT_EQ(Object::IDToCachedScriptingObject(5002), &b);
    }
    Object::SetCachedScriptingObject(first, nullptr);
    EXPECT_EQ(Object::IDToCachedScriptingObject(5002), nullptr);
    // Set again so that the destruction below starts from a filled slot; after the clearing above
    // it would prove nothing.
    Object::SetCachedScriptingObject(first, &a);
    DestroySingleObject(first);
    EXPECT_EQ(Object::IDToCachedScriptingObject(5002), nullptr);
    SetScriptingGCHandleFunctions(nullptr, nullptr);
}

TEST_F(ObjectTest, ScriptSideIdentity) {
    TestThing* thing = ProduceTestObject<TestThing>();
    ScriptingWrapper cached{thing->GetInstanceID(), thing};
    // The ID is valid but the pointer was never filled in. Such a wrapper counts as alive as long
    // as its ID resolves.
    ScriptingWrapper uncached{thing->GetInstanceID(), nullptr};
    TestThing* doomed = ProduceTestObject<TestThing>();
    // Its ID was real and now resolves to nothing. A dead wrapper compares equal to null, and
    // unequal to a wrapper whose object lives.
    ScriptingWrapper dead{doomed->GetInstanceID(), nullptr};
    DestroySingleObject(doomed);

    EXPECT_TRUE(IsScriptReferenceAlive(&uncached));
    EXPECT_FALSE(IsScriptReferenceAlive(&dead));
    EXPECT_FALSE(IsScriptReferenceAlive(nullptr));
    EXPECT_TRUE(CompareBaseObjects(&cached, &uncached));
    EXPECT_TRUE(CompareBaseObjects(nullptr, &dead));
    EXPECT_FALSE(CompareBaseObjects(nullptr, &cached));
    EXPECT_FALSE(CompareBaseObjects(&dead, &uncached));
    DestroySingleObject(thing);
}

namespace {
// Stands in for the script component class (ID 114) until it exists.
class FakeScriptBehaviour : public Object {
    TAVRO_DECLARE_OBJECT_CLASS(FakeScriptBehaviour, Object, 114, false)
    FakeScriptBehaviour(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {}
};
} // namespace

TEST_F(ObjectTest, ScriptBehaviourWithoutCachedPointerCountsAsDestroyed) {
    // Class 114 as the rest of this program knows it (a component): registering it here as a bare object would make
    // the script-component tests that run later in the same process skip themselves.
    EnsureEngineClassStandInsRegistered();
    ASSERT_NE(Object::ClassIDToRTTI(114), nullptr);
    // Built directly as this type, because Produce would make whatever class is registered under
    // 114. The object has no instance ID until the next call gives it one and enters it in the
    // map.
    Object* behaviour = ProduceObject<FakeScriptBehaviour>(kMemBaseObject, ObjectCreationMode::CreateDefault);
    Object::AllocateAndAssignInstanceID(behaviour);
    ASSERT_EQ(behaviour->GetCachedClassID(), 114);
    ScriptingWrapper uncached{behaviour->GetInstanceID(), nullptr};
    ScriptingWrapper cached{behaviour->GetInstanceID(), behaviour};
    EXPECT_EQ(Object::IDToPointer(behaviour->GetInstanceID()), behaviour);
    // The map still finds the object, but for this class the ID is not enough: without the cached
    // pointer the reference is dead. Compare the uncached TestThing in ScriptSideIdentity, which
    // is alive.
    EXPECT_FALSE(IsScriptReferenceAlive(&uncached));
    EXPECT_TRUE(IsScriptReferenceAlive(&cached));
    DestroySingleObject(behaviour);
}

TEST_F(ObjectTest, PersistentObjectsLeaveTheirFileWhenDestroyed) {
    FakePersistentManager manager;
    ScopedPersistentManager scope(&manager);
    Object* fileObject = Object::Produce(kThing, 20000, kMemBaseObject, ObjectCreationMode::CreateDefault);
    fileObject->SetIsPersistent(true);
    DestroySingleObject(fileObject);
    // Destroying a persistent object asks for its removal, whereas unloading, below, only asks the
    // manager to forget it.
    EXPECT_EQ(manager.calls, std::vector<std::string>{"remove 20000"});

    Object* unloaded = Object::Produce(kThing, 20002, kMemBaseObject, ObjectCreationMode::CreateDefault);
    manager.calls.clear();
    UnloadObjectByInstanceID(20002);
    // The manager is told even though this object was never marked persistent.
    EXPECT_EQ(manager.calls, std::vector<std::string>{"forget 20002"});
    EXPECT_EQ(Object::IDToPointer(20002), nullptr);
    (void)unloaded;
}

TEST_F(ObjectTest, LookupsFallBackToThePersistentManagerOffTheMainThread) {
    FakePersistentManager manager;
    ScopedPersistentManager scope(&manager);
    TestThing* live = ProduceTestObject<TestThing>();
    // Left out of the map on purpose, so that its ID can be resolved only through the manager.
    Object* fromFile = Object::Produce(kThing, 30000, kMemBaseObject, ObjectCreationMode::CreateOnLoadingThread);
    manager.servedID = 30000;
    manager.served = fromFile;

    EXPECT_EQ(InstanceIDToObjectThreadSafe(live->GetInstanceID()), live);
    EXPECT_EQ(InstanceIDToObjectThreadSafe(30000), fromFile); // main thread: resolved like a reference
    // The live object was found in the map, so only the second lookup reached the manager.
    EXPECT_EQ(manager.calls, std::vector<std::string>{"read 30000"});
    EXPECT_TRUE(Object::IsInstanceIDAvailable(30000));

    manager.calls.clear();
    Object* seenLive = nullptr;
    Object* seenFile = nullptr;
    // The results are written through references to locals, so they are read only after the join.
    std::thread worker([&] {
        seenLive = InstanceIDToObjectThreadSafe(live->GetInstanceID());
        seenFile = InstanceIDToObjectThreadSafe(30000);
    });
    worker.join();
    EXPECT_EQ(seenLive, live);
    EXPECT_EQ(seenFile, fromFile);
    EXPECT_EQ(manager.calls, std::vector<std::string>{"thread-read 30000"});
    EXPECT_EQ(ReadObjectFromPersistentManager(-4), nullptr);

    // The main thread is whichever thread start-up recorded last, not the one that set up the registry.
    manager.calls.clear();
    std::thread recorded([&] {
        Thread::SetCurrentThreadAsMainThread();
        seenFile = InstanceIDToObjectThreadSafe(30000);
    });
    recorded.join();
    // The finished thread was the recorded main thread. This thread has to take the role back, or
    // later lookups would go the way of a worker thread.
    Thread::SetCurrentThreadAsMainThread();
    EXPECT_EQ(seenFile, fromFile);
    EXPECT_EQ(manager.calls, std::vector<std::string>{"read 30000"});

    DestroySingleObject(live);
    DestroySingleObject(fromFile);
}
