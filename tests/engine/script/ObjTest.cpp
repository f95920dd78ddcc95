/*
 * Checks how script code refers to engine objects through wrappers, Obj handles and the instance
 * ID table beneath them. The tests produce native objects, reach them through GetScriptingWrapper
 * or Obj::FromInstanceID, destroy them, and look at what the wrapper, handle, array slot or
 * converted value reads afterwards. A handle to a destroyed object reads null but keeps its ID,
 * and its hold on that ID stays counted until the handle itself goes or is pointed elsewhere. The
 * last test ties this to the unused-asset sweep, which must spare an object while a handle names
 * it. A wrapper outlives its object until the deferred releases are flushed, so the tests flush
 * after destroying.
 */
#include "engine/script/Obj.h"

#include <gtest/gtest.h>

#include "engine/script/ScriptingArrayResults.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "tests/engine/script/ScriptTestClasses.h"
#include "tests/support/TestObjectClasses.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/core/object/hooks/ScriptCallHooks.h"
#include "engine/core/object/hooks/ScriptComponentHooks.h"
#include "engine/script/api/TavroException.h"
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/object/base/InstanceIDTable.h"
#include "engine/player/GenericSlowGarbageCollector.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/List.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ObjTestCases {

namespace {

using TavroEngine::TestThing;

// gtest builds a new fixture for each test, so the script manager is in place before the body
// makes its first wrapper and goes away after the body's last statement.
class ObjTest : public ::testing::Test {
protected:
    ScriptManagerScope manager;
};

// The first request for an object's wrapper makes it and later requests return the same pointer,
// so script code can compare wrappers by address. The test also covers how a native class without
// a script class of its own gets one from its bases.
TEST_F(ObjTest, WrappersAreMadeOnceAndFollowTheNearestScriptClass) {
    ::TestThing* thing = ProduceTestObject<::TestThing>();
    TavroEngine::Object* wrapper = GetScriptingWrapper(thing);
    ASSERT_NE(wrapper, nullptr);
    // Script classes are compared by address: StaticClass() returns one class object, so identity
    // is the test for the same class.
    EXPECT_EQ(&wrapper->GetScriptClass(), &TestThing::StaticClass());
    EXPECT_EQ(wrapper->GetCachedPtr(), thing);
    EXPECT_EQ(wrapper->GetInstanceID(), thing->GetInstanceID());
    EXPECT_EQ(GetScriptingWrapper(thing), wrapper);

    // TestLeafThing has no script class of its own: its nearest base's class stands for it.
    ::TestLeafThing* leaf = ProduceTestObject<::TestLeafThing>();
    EXPECT_EQ(&GetScriptingWrapper(leaf)->GetScriptClass(), &TestThing::StaticClass());
    // The class mapping is not symmetric: TestLeafThing maps to the TestThing script class, but
    // that script class maps back to TestThing's own class ID. A script class that stands for no
    // native class, such as Player, gives -1.
    EXPECT_EQ(manager->ClassIDToScriptingClass(::TestLeafThing::kClassID), &TestThing::StaticClass());
    EXPECT_EQ(manager->GetClassIDForScriptingClass(&TestThing::StaticClass()), ::TestThing::kClassID);
    EXPECT_EQ(manager->GetClassIDForScriptingClass(&ScriptHostTest::Player::StaticClass()), -1);
    // TestOtherThing derives from Object directly, whose script class is TavroEngine.Object.
    ::TestOtherThing* other = ProduceTestObject<::TestOtherThing>();
    EXPECT_EQ(&GetScriptingWrapper(other)->GetScriptClass(), &TavroEngine::Object::StaticClass());
    EXPECT_EQ(GetScriptingWrapper(nullptr), nullptr);
    DestroySingleObject(thing);
    DestroySingleObject(leaf);
    DestroySingleObject(other);
    // Destroying the objects only queues the release of their wrappers. No frame runs here to do
    // it, so the test drains the queue itself before the manager goes.
    FlushDeferredScriptReleases();
}

// Askers that confirmed some slots trust them while the write count reads the same, so every write of an object or
// wrapper into a slot must move it, and the reads and holds that askers and handles make must not.
TEST_F(ObjTest, EverySlotWriteMovesTheSlotWriteCountAndReadsLeaveIt) {
    uint64_t before = InstanceIDTable::GetSlotWriteCount();
    EXPECT_NE(before, 0u);
    ::TestThing* thing = ProduceTestObject<::TestThing>();
    EXPECT_GT(InstanceIDTable::GetSlotWriteCount(), before) << "an object registered";

    before = InstanceIDTable::GetSlotWriteCount();
    TavroEngine::Object* wrapper = GetScriptingWrapper(thing);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_GT(InstanceIDTable::GetSlotWriteCount(), before) << "its wrapper made and mirrored in the slot";

    before = InstanceIDTable::GetSlotWriteCount();
    EXPECT_EQ(GetScriptingWrapper(thing), wrapper);
    {
        // The inner block makes the handles die before the count is read again, so the check below
        // covers dropping a hold as well as taking one, copying and dereferencing.
        Obj<TestThing> handle = Obj<TestThing>::FromInstanceID(thing->GetInstanceID());
        Obj<TestThing> copy = handle;
        EXPECT_EQ(copy->Poke(), 7);
        EXPECT_EQ(::Object::IDToPointer(thing->GetInstanceID()), thing);
    }
    EXPECT_EQ(InstanceIDTable::GetSlotWriteCount(), before) << "look-ups, handles and holds";

    // The baseline from before the block still serves here, because the check above has just shown
    // that the count did not move.
    DestroySingleObject(thing);
    EXPECT_GT(InstanceIDTable::GetSlotWriteCount(), before) << "the object destroyed";
    FlushDeferredScriptReleases();
}

// Follows one handle and its base-class copy through the destruction of their object. Both turn
// null without being touched, and a dereference throws rather than reaching freed memory.
TEST_F(ObjTest, HandleIsNullOnceTheObjectIsDestroyedAndThrowsOnUse) {
    ::TestThing* thing = ProduceTestObject<::TestThing>();
    Obj<TestThing> handle = Obj<TestThing>::FromInstanceID(thing->GetInstanceID());
    Obj<TavroEngine::Object> asBase = handle;
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->Poke(), 7);
    EXPECT_NE(handle, nullptr);
    EXPECT_TRUE(handle == asBase);

    // The count is taken while the wrapper exists, so the check after the destroy sees exactly one
    // GC handle given back, even though the wrapper object itself is released later.
    const int handles = GetScriptingGCHandleCount();
    DestroySingleObject(thing);
    EXPECT_EQ(GetScriptingGCHandleCount(), handles - 1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(asBase, nullptr);
    // A try block is used instead of EXPECT_THROW because the message matters too. FAIL() leaves
    // the test at once if nothing is thrown.
    try {
        handle->Poke();
        FAIL() << "a destroyed object must throw";
    } catch (const System::NullReferenceException& exception) {
        // The expected text is built from the dead handle's own GetInstanceID(), so this also
        // shows that a handle keeps its ID after the object is gone, although it compares equal to
        // null.
        const std::string expected = "Obj<TavroEngine.TestThing> of instance ID " +
                                     std::to_string(handle.GetInstanceID()) +
                                     ": the object is destroyed, missing or not a TestThing";
        EXPECT_EQ(exception.what(), expected) << "names the handle's class and the ID it held";
    }
    // A handle that was never given an object has no ID worth naming, so it throws the plain null
    // reference message instead of the detailed one.
    Obj<TestThing> never;
    try {
        never->Poke();
        FAIL();
    } catch (const System::NullReferenceException& exception) {
        EXPECT_STREQ(exception.what(), "Object reference not set to an instance of an object");
    }
    // The two hold different IDs, yet both resolve to no object. Equality goes by the object a
    // handle resolves to, so a dead handle equals an empty one.
    EXPECT_TRUE(never == handle) << "two dead handles are equal";
    // The wrapper itself lives until the end of the frame, so code running inside it stays valid.
    FlushDeferredScriptReleases();
    EXPECT_EQ(handle, nullptr);
}

TEST_F(ObjTest, HandlesCompareByObjectAndCastByClass) {
    ::TestThing* first = ProduceTestObject<::TestThing>();
    ::TestThing* second = ProduceTestObject<::TestThing>();
    ::TestOtherThing* other = ProduceTestObject<::TestOtherThing>();
    // One handle is made from a wrapper and the other from an ID. The way a handle was made does
    // not affect comparison, as the check against a second handle to the same object shows.
    Obj<TestThing> a(static_cast<TestThing*>(GetScriptingWrapper(first)));
    Obj<TestThing> b = Obj<TestThing>::FromInstanceID(second->GetInstanceID());
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == Obj<TestThing>::FromInstanceID(first->GetInstanceID()));
    Obj<TavroEngine::Object> otherHandle = Obj<TavroEngine::Object>::FromInstanceID(other->GetInstanceID());
    EXPECT_TRUE(otherHandle);
    EXPECT_EQ(otherHandle.As<TestThing>(), nullptr) << "not a TestThing";
    // FromInstanceID accepts the ID of an object of another class without complaint. The mismatch
    // shows when the handle is resolved: Get() returns null.
    EXPECT_EQ(Obj<TestThing>::FromInstanceID(other->GetInstanceID()).Get(), nullptr);
    // Widening to a base handle loses nothing: As<TestThing>() on it finds the object's real class
    // again.
    EXPECT_NE(Obj<TavroEngine::Object>(a).As<TestThing>(), nullptr);

    // Handles cross calls by name as their wrapper objects.
    ScriptValue value = ToScriptValue(a);
    EXPECT_EQ(FromScriptValue<Obj<TestThing>>(value), a);
    DestroySingleObject(first);
    // The handle a still carries an ID here, but conversion resolves the object first, so a callee
    // receives null and not a dead wrapper.
    EXPECT_TRUE(ToScriptValue(a).IsNull());
    DestroySingleObject(second);
    DestroySingleObject(other);
    FlushDeferredScriptReleases();
}

// Arrays of engine objects are filled by the script host: a wrapper goes into its handle slot by instance ID (so the
// element reads null once the object is destroyed), null stores null, and a wrapper of another class, an object that
// is no engine object, or an index outside is refused and leaves the array as it was.
TEST_F(ObjTest, ArraySetElementStoresWrappersInHandleSlots) {
    ::TestThing* thing = ProduceTestObject<::TestThing>();
    ::TestOtherThing* other = ProduceTestObject<::TestOtherThing>();
    auto* wrapper = dynamic_cast<TestThing*>(GetScriptingWrapper(thing));
    ASSERT_NE(wrapper, nullptr);
    Ref<System::Array<Obj<TestThing>>> things = NewScriptingArray<Obj<TestThing>>(3);
    ASSERT_NE(things, nullptr);
    // To script code this is a one-dimensional array of TestThing. That the elements are stored as
    // handles does not show in the array's class.
    EXPECT_EQ(ScriptingObjectGetClass(things.Get()), ScriptingArrayClassGet(&TestThing::StaticClass(), 1));

    EXPECT_TRUE(ScriptingArraySetElement(things.Get(), 1, wrapper));
    EXPECT_EQ((*things)[1].Get(), wrapper);
    EXPECT_EQ((*things)[1].GetInstanceID(), thing->GetInstanceID());
    // Slot 1 already holds a valid wrapper when the three refusals are tried, so the later check
    // can tell a store that was refused from one that cleared the slot first.
    EXPECT_FALSE(ScriptingArraySetElement(things.Get(), 1, GetScriptingWrapper(other))) << "not a TestThing";
    EXPECT_FALSE(ScriptingArraySetElement(things.Get(), 1, MakeRef<ScriptHostTest::PlainHolder>().Get()));
    // The array has three elements, so 2 is the last valid index and 3 is the first one outside.
    EXPECT_FALSE(ScriptingArraySetElement(things.Get(), 3, wrapper)) << "outside";
    EXPECT_EQ((*things)[1].Get(), wrapper) << "a refused store leaves the slot";
    EXPECT_EQ((*things)[0], nullptr) << "unwritten";
    EXPECT_EQ((*things)[2], nullptr) << "unwritten";

    // Slot 0 is filled through the typed call so that one slot still names the object after slot 1
    // is set to null, ready for the check after the destroy.
    SetScriptingArrayElement(*things, 0, wrapper);
    EXPECT_TRUE(ScriptingArraySetElement(things.Get(), 1, nullptr));
    // An ID of 0 is what tells a stored null from a handle whose object died: both read null, but
    // the dead one keeps its old ID.
    EXPECT_EQ((*things)[1].GetInstanceID(), 0) << "null stores null";
    DestroySingleObject(thing);
    EXPECT_EQ((*things)[0], nullptr) << "a handle, not a reference: the destroyed object reads null";
    DestroySingleObject(other);
    FlushDeferredScriptReleases();
    // A negative length raises the overflow exception and returns no array, unlike a bad index,
    // which only makes the store return false.
    EXPECT_THROW(NewScriptingArray<Obj<TestThing>>(-1), System::OverflowException);
}

TEST_F(ObjTest, BindingConversionRaisesForDestroyedObjects) {
    ::TestThing* thing = ProduceTestObject<::TestThing>();
    // The Ref keeps the wrapper alive for the whole test, so it can be questioned after its native
    // object is gone.
    Ref<TavroEngine::Object> wrapper(GetScriptingWrapper(thing));
    EXPECT_EQ(ScriptingToObjectOrRaise(wrapper.Get(), ::TestThing::kClassID), thing);
    DestroySingleObject(thing);
    EXPECT_EQ(wrapper->GetCachedPtr(), nullptr);
    EXPECT_NE(wrapper->GetInstanceID(), 0) << "the ID stays for comparisons and messages";
    // The two conversions differ only in how they report a dead object: ScriptingToObject returns
    // null and leaves the decision to the caller, while ScriptingToObjectOrRaise throws into
    // script code.
    EXPECT_EQ(ScriptingToObject(wrapper.Get(), ::TestThing::kClassID), nullptr);
    EXPECT_THROW(ScriptingToObjectOrRaise(wrapper.Get(), ::TestThing::kClassID), System::NullReferenceException);
    EXPECT_EQ(ScriptingToObject(nullptr, ::TestThing::kClassID), nullptr);
    FlushDeferredScriptReleases();
}

} // namespace

namespace {

// A plain TEST, so no ScriptManagerScope is set up: the hook tables and the registered classes
// have to answer without one.
TEST(ScriptingHooksTest, TheCoreReachesTheScriptHostThroughItsHooks) {
    try {
        TagFromScriptString("NoSuchTagAnywhere");
        FAIL() << "an undefined tag raises into script code";
    } catch (const TavroEngine::TavroException& exception) {
        EXPECT_STREQ(exception.what(), "Tag: NoSuchTagAnywhere is not defined!");
    }
    const ScriptCallHooks& calls = GetScriptCallHooks();
    ScriptingClass* player = calls.findClass("", "Game", "Player");
    ASSERT_NE(player, nullptr);
    // ScriptingClass is the opaque name the core uses for a ScriptClass. The hook hands out the
    // same address under the other type, so the cast back must give the registered class itself.
    EXPECT_EQ(reinterpret_cast<const ScriptClass*>(player), &ScriptHostTest::Player::StaticClass());
    EXPECT_FALSE(calls.findMethod(player, "Hit", 2).IsNull());
    EXPECT_TRUE(calls.findMethodByFlags(player, "Update", 2).IsNull()) << "flag 2 skips instance methods";
    EXPECT_EQ(reinterpret_cast<const ScriptClass*>(calls.getParent(player)),
              &ScriptHostTest::BehaviourBase::StaticClass());
    const ScriptComponentHooks& components = GetScriptComponentHooks();
    EXPECT_STREQ(components.getClassNamespace(player), "Game");
    EXPECT_TRUE(components.isSubclassOf(player, calls.getParent(player)));
}

} // namespace

namespace {

using TavroEngine::TestThing;

// The count is looked up by ID and needs no live object, which lets the tests below read it after
// a destroy.
int32_t Holds(int32_t instanceID) {
    return InstanceIDTable::GetScriptHoldCount(instanceID);
}

// Walks handles through copy, move, assignment, re-pointing and destruction, checking after each
// step that the number of holds equals the number of handles naming the ID.
TEST_F(ObjTest, EveryLiveHandleCountsOnceOnItsInstanceID) {
    ::TestThing* thing = ProduceTestObject<::TestThing>();
    ::TestThing* other = ProduceTestObject<::TestThing>();
    const int32_t id = thing->GetInstanceID();
    const int32_t otherID = other->GetInstanceID();
    {
        Obj<TestThing> a = Obj<TestThing>::FromInstanceID(id);
        EXPECT_EQ(Holds(id), 1);
        Obj<TavroEngine::Object> b = a; // copy, also to a base
        EXPECT_EQ(Holds(id), 2);
        Obj<TestThing> c = std::move(a); // a move takes the hold over
        EXPECT_EQ(Holds(id), 2);
        const auto& self = c;
        // Assigning through a const reference selects the copy assignment and not the move. The
        // handle gives up and takes the same ID in one step, so b and c must still make 2.
        c = self; // self-assignment keeps it
        EXPECT_EQ(Holds(id), 2);
        // Assignment moves the hold from one ID to the other: id drops from 2 to 1, with c left,
        // and otherID rises from 0 to 1.
        b = Obj<TestThing>::FromInstanceID(otherID);
        EXPECT_EQ(Holds(id), 1);
        EXPECT_EQ(Holds(otherID), 1);
        c.SetInstanceID(otherID); // as field serialization re-points a handle
        EXPECT_EQ(Holds(id), 0);
        EXPECT_EQ(Holds(otherID), 2);
        // A handle made from a wrapper counts just like one made from an ID. The wrapper adds no
        // hold of its own, or this would read 2.
        Obj<TestThing> d(static_cast<TestThing*>(GetScriptingWrapper(thing)));
        EXPECT_EQ(Holds(id), 1);
        // The count belongs to the ID: destroying the object leaves it until the handle goes.
        DestroySingleObject(thing);
        EXPECT_EQ(Holds(id), 1);
        EXPECT_EQ(d, nullptr);
        d = nullptr;
        EXPECT_EQ(Holds(id), 0);
    }
    // Leaving the block destroyed b and c, which both named otherID. The moved-from a and the
    // nulled d must not release anything a second time.
    EXPECT_EQ(Holds(otherID), 0);
    DestroySingleObject(other);
    FlushDeferredScriptReleases();
}

// Checks that taking and dropping holds is atomic across threads: one lost update would leave the
// final counts off by one.
TEST_F(ObjTest, HandlesCopiedAndDroppedOnManyThreadsKeepAnExactCount) {
    ::TestThing* thing = ProduceTestObject<::TestThing>();
    const int32_t id = thing->GetInstanceID();
    // An ID on a page of the table that nothing made yet: the threads race to create it.
    const int32_t farID = -2 * (1 << 24);
    // This handle stays alive throughout and is the 1 in the expected counts below.
    const Obj<TestThing> original = Obj<TestThing>::FromInstanceID(id);
    constexpr int kThreads = 4;
    constexpr int kCopies = 20000;
    // Each thread fills only its own vector, so the vectors need no lock and the hold count is the
    // only thing contended. The handles that a growing vector relocates must leave the count
    // unchanged as well.
    std::vector<std::vector<Obj<TestThing>>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index t is captured by value because the loop changes it while the threads run. The
        // other captures are references, which stay valid because the threads are joined before
        // the test returns.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCopies; ++i) {
                kept[size_t(t)].push_back(original);
                Obj<TestThing> transient = Obj<TestThing>::FromInstanceID(farID);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // One original plus 4 threads times 20000 copies makes 80001. The count is read only after the
    // joins, when no thread can still change it. The transient handles on farID have all died by
    // then, so that count is back to 0.
    EXPECT_EQ(Holds(id), 1 + kThreads * kCopies);
    EXPECT_EQ(Holds(farID), 0);
    // The joined threads are cleared so the vector can take the second batch, which drops the
    // copies in parallel.
    threads.clear();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] { kept[size_t(t)].clear(); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(Holds(id), 1);
    DestroySingleObject(thing);
    FlushDeferredScriptReleases();
}

// The parameter is taken by value so that the handle lives in the coroutine frame. A reference
// would leave it in the caller, and the frame would hold nothing.
IEnumerator HoldInFrame(Obj<TestThing> held) {
    co_yield nullptr;
    (void)held;
}

// Unloading unused assets keeps an object that any handle names, wherever the handle lives, and unloads it once the
// last one is gone.
TEST_F(ObjTest, UnusedAssetSweepKeepsWhatAnyHandleNamesAndUnloadsItAfterTheLast) {
    // A static outlives the test and its script manager, so the matching drop must set it back to
    // null before the test ends.
    static Obj<TestThing> s_Static;
    // One place a handle can live: take puts a handle to the given ID there, drop removes it, and
    // where labels a failure.
    struct Hold {
        const char* where;
        std::function<void(int32_t)> take;
        std::function<void()> drop;
    };
    // The holders are declared outside the lambdas, which capture them by reference, so a handle
    // stored by take is still there when the sweep runs.
    std::optional<Obj<TestThing>> local;
    Ref<System::Collections::Generic::List<Obj<TestThing>>> list;
    System::Action<> action;
    IEnumerator coroutine;
    const Hold holds[] = {
        {"local", [&](int32_t id) { local.emplace(Obj<TestThing>::FromInstanceID(id)); }, [&] { local.reset(); }},
        {"static", [&](int32_t id) { s_Static = Obj<TestThing>::FromInstanceID(id); }, [&] { s_Static = nullptr; }},
        {"list",
         [&](int32_t id) {
             list = MakeRef<System::Collections::Generic::List<Obj<TestThing>>>();
             // The temporary handle dies at the end of this statement, so the list's own copy is
             // the only hold left.
             list->Add(Obj<TestThing>::FromInstanceID(id));
         },
         [&] { list = nullptr; }},
        {"delegate",
         [&](int32_t id) {
             // The local handle goes when take returns. What remains is the copy inside the lambda
             // that the delegate owns.
             Obj<TestThing> captured = Obj<TestThing>::FromInstanceID(id);
             action = System::Action<>(System::Unbound([captured] { (void)captured; }));
         },
         [&] { action = System::Action<>(); }},
        {"coroutine frame",
         [&](int32_t id) {
             coroutine = HoldInFrame(Obj<TestThing>::FromInstanceID(id));
             // Runs the coroutine up to its co_yield, so the sweep meets a suspended frame that
             // has already started.
             coroutine.MoveNext();
         },
         [&] { coroutine = IEnumerator(); }},
    };
    for (const Hold& hold : holds) {
        ::TestThing* thing = ProduceTestObject<::TestThing>();
        // The ID is kept because thing dangles once the sweep has unloaded the object. A raw
        // pointer is no hold, so only the handle made by take protects it.
        const int32_t id = thing->GetInstanceID();
        hold.take(id);
        UnloadUnusedAssetsNow(true);
        EXPECT_EQ(Object::IDToPointer(id), thing) << hold.where;
        hold.drop();
        // With the last handle dropped, this sweep is what destroys the object. The test never
        // destroys it itself.
        UnloadUnusedAssetsNow(true);
        EXPECT_EQ(Object::IDToPointer(id), nullptr) << hold.where;
        FlushDeferredScriptReleases();
    }
}

} // namespace

} // namespace ObjTestCases
