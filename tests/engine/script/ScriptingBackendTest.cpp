/*
 * Tests the scripting backend against script classes declared here: thread attachment, liveness
 * walks, wrapper lookup by instance id, handles and strings, metadata, arrays, boxes and
 * construction. Thread tests step several threads through fixed stages with a mutex and a
 * condition variable, so that it is known which threads hold a slot when a check runs. Liveness
 * and lookup tests create engine objects, name them from script fields or by id, and destroy them
 * again at the end. Several tests change process-wide state, such as static script fields,
 * liveness hooks or the persistent manager, and reset it before they return.
 */
#include "engine/script/ScriptingBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/object/hooks/IPersistentManager.h"
#include "engine/core/object/hooks/ScriptLivenessHooks.h"
#include "engine/player/PlayerHooks.h"
#include "engine/script/ScriptObjectHolds.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/ScriptTestClasses.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestObjectClasses.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ScriptingBackendTestCases {

// A base and a derived class that overrides one of its methods, for the metadata wrapper operations.
class Speaker : public System::Object {
    TAVRO_SCRIPT_CLASS(Speaker, System::Object)
    virtual System::String Speak() { return System::String(u"base"); }
    void Fail() { throw System::InvalidOperationException(System::String(u"no")); }
    int32_t volume = 3;
    static int32_t s_Count;
};
int32_t Speaker::s_Count = 0;
class LoudSpeaker : public Speaker {
    TAVRO_SCRIPT_CLASS(LoudSpeaker, Speaker)
    System::String Speak() override { return System::String(u"loud"); }
    Ref<System::Array<int32_t>> levels;
};
// The wrapper test reads these records by position: volume is fields[0] and s_Count fields[1],
// Speak is methods[0] and Fail methods[1]. Reordering the lines, or adding one, changes those
// indexes or the counts of two it asserts.
TAVRO_REGISTER_SCRIPT_CLASS(Speaker, "Game", "Tovrin1.dll") {
    klass.Field<&Speaker::volume>();
    klass.StaticField("s_Count", &Speaker::s_Count);
    klass.Method<&Speaker::Speak>();
    klass.Method<&Speaker::Fail>();
}
TAVRO_REGISTER_SCRIPT_CLASS(LoudSpeaker, "Game", "Tovrin1.dll") {
    // The private flag comes from this argument and is what makes ScriptingFieldIsPublic answer
    // false for levels; volume, registered without it, reads as public.
    klass.Field<&LoudSpeaker::levels>(kFieldPrivate);
    klass.Method<&LoudSpeaker::Speak>();
}

// A class with a constructor body apart from its allocation; the derived class has none of its own and runs the base's.
class Assembled : public System::Object {
    TAVRO_SCRIPT_CLASS(Assembled, System::Object)

public:
    void ScriptConstructor() {
        // The count goes up before the throw, so a failed run still shows in bodies. The
        // construction test relies on this to see 2 and then 3 after two failing runs.
        ++bodies;
        if (s_FailNext)
            throw System::InvalidOperationException(System::String(u"body failed"));
    }
    int32_t bodies = 0;
    // The body does not reset this flag, so constructions of Assembled and AssembledPart keep
    // failing until a test clears it.
    static bool s_FailNext;
};
bool Assembled::s_FailNext = false;
class AssembledPart : public Assembled {
    TAVRO_SCRIPT_CLASS(AssembledPart, Assembled)
};
// Nothing is registered in either body, yet the tests expect ScriptConstructor to run, so it needs
// no klass entry here.
TAVRO_REGISTER_SCRIPT_CLASS(Assembled, "Game", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(AssembledPart, "Game", "Tovrin1.dll") {}

namespace {

using ScriptHostTest::PlainHolder;

// Has to run on the thread that the runtime treats as its main thread; nothing in the test
// attaches it or creates the domain first.
TEST(ScriptingBackendTest, TheRootDomainAndTheMainThreadAreThereFromTheStart) {
    ASSERT_NE(ScriptingGetDomain(), nullptr);
    EXPECT_EQ(ScriptingGetDomain()->name, "Kodrel Root Domain");
    EXPECT_EQ(ScriptingGetDomain()->runtimeVersion, "v2.0.50727");
    EXPECT_TRUE(IsScriptingMainThread());
    EXPECT_TRUE(IsScriptingThreadAttached());
    EXPECT_EQ(ScriptingThreadAttach(), ScriptingThreadAttach()) << "a thread has one runtime thread object";
}

// Four foreign threads hold the four slots (one of them nested); a fifth gets 0 and runs unattached, until one of
// the four has released down to 0.
TEST(ScriptingBackendTest, AtMostFourForeignThreadsAttachAtOnce) {
    // The mutex guards holding and release, and the one condition variable serves both directions:
    // holders report that they are in, the main thread tells them to go. Hence notify_all, as the
    // waiters look for different things.
    std::mutex mutex;
    std::condition_variable changed;
    int holding = 0;
    bool release = false;
    std::vector<std::thread> holders;
    for (int i = 0; i < 4; ++i) {
        holders.emplace_back([&, i] {
            EXPECT_FALSE(IsScriptingThreadAttached());
            EXPECT_FALSE(ReleaseScriptingThread()) << "no slot yet";
            const uintptr_t id = AcquireScriptingThread();
            EXPECT_NE(id, 0u);
            // Holder 0 acquires twice and so must release twice: its first release only undoes the
            // nesting, and the second gives the slot back. Holders 1 to 3 do one of each.
            if (i == 0)
                EXPECT_EQ(AcquireScriptingThread(), id) << "nesting keeps the slot";
            EXPECT_TRUE(IsScriptingThreadAttached());
            std::unique_lock<std::mutex> lock(mutex);
            ++holding;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
            // The wait returns with the mutex held, and the other holders need it to get out of
            // their own wait, so it is let go before the releases.
            lock.unlock();
            if (i == 0)
                EXPECT_TRUE(ReleaseScriptingThread());
            EXPECT_TRUE(ReleaseScriptingThread());
            EXPECT_FALSE(IsScriptingThreadAttached());
        });
    }
    {
        // The fifth thread may start only once all four slots are taken; started earlier, it could
        // win a slot and one of the holders would get 0.
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return holding == 4; });
    }
    std::thread fifth([] {
        EXPECT_EQ(AcquireScriptingThread(), 0u);
        EXPECT_FALSE(IsScriptingThreadAttached());
        {
            ScriptingThreadScope scope;
            EXPECT_FALSE(IsScriptingThreadAttached()) << "the scope runs its code without a runtime thread";
        }
        EXPECT_FALSE(ReleaseScriptingThread());
    });
    // Joined before release is set, so the four holders keep their slots for the whole life of the
    // fifth thread.
    fifth.join();
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    for (std::thread& holder : holders)
        holder.join();
    std::thread later([] {
        ScriptingThreadScope scope;
        EXPECT_TRUE(IsScriptingThreadAttached());
    });
    later.join();
}

// The preload thread takes the domain on the main thread and attaches itself directly: all four slots stay free for
// the callbacks, and a callback scope on the preload thread leaves it attached.
TEST(ScriptingBackendTest, ThePreloadThreadAttachesWithoutTakingASlot) {
    const PlayerHooks& hooks = GetPlayerHooks();
    ASSERT_TRUE(hooks.getScriptDomain && hooks.attachScriptThread && hooks.detachScriptThread);
    const uintptr_t domain = hooks.getScriptDomain();
    EXPECT_EQ(domain, reinterpret_cast<uintptr_t>(ScriptingGetDomain()));

    std::mutex mutex;
    std::condition_variable changed;
    bool preloadAttached = false;
    int holding = 0;
    bool done = false;
    std::thread preload([&] {
        hooks.attachScriptThread(domain);
        EXPECT_TRUE(IsScriptingThreadAttached());
        EXPECT_FALSE(ReleaseScriptingThread()) << "it holds no slot";
        std::unique_lock<std::mutex> lock(mutex);
        preloadAttached = true;
        changed.notify_all();
        // Stays attached through the whole callback stage, so that a slot taken by this thread
        // would be missing there.
        changed.wait(lock, [&] { return done; });
        lock.unlock();
        {
            // Runs after the callbacks have been joined, so slots are free again; the scope still
            // has to notice the existing attachment and leave it alone.
            ScriptingThreadScope scope;
            EXPECT_TRUE(IsScriptingThreadAttached());
        }
        EXPECT_TRUE(IsScriptingThreadAttached()) << "the scope did not attach it, so it does not detach it";
        hooks.detachScriptThread();
        EXPECT_FALSE(IsScriptingThreadAttached());
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return preloadAttached; });
    }
    std::vector<std::thread> callbacks;
    for (int i = 0; i < kScriptingThreadSlots; ++i)
        callbacks.emplace_back([&] {
            EXPECT_NE(AcquireScriptingThread(), 0u);
            std::unique_lock<std::mutex> lock(mutex);
            // The number goes up even when the acquire failed, so a missing slot shows as a failed
            // expectation instead of leaving the other callbacks waiting forever.
            ++holding;
            changed.notify_all();
            // Each callback keeps its slot until all kScriptingThreadSlots of them have arrived.
            // Without this wait one could finish early and its slot be reused, and the test would
            // pass with fewer slots free.
            changed.wait(lock, [&] { return holding == kScriptingThreadSlots; });
            lock.unlock();
            EXPECT_TRUE(ReleaseScriptingThread());
        });
    for (std::thread& callback : callbacks)
        callback.join();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    changed.notify_all();
    preload.join();
}

struct Collected {
    std::vector<int32_t> ids;
};

// Appends rather than assigns, so the ids may arrive in one batch or in several.
void Collect(const int32_t* ids, int count, void* userData) {
    auto* collected = static_cast<Collected*>(userData);
    collected->ids.insert(collected->ids.end(), ids, ids + count);
}

// Builds a chain of three holders: near hangs on the root, far one next step away, other two steps
// away, and global only on the static field. Finding near, far and global therefore needs the
// root's own fields, the recursion through next and the walk over statics.
TEST(ScriptingBackendTest, LivenessFollowsReferenceFieldsAndStatics) {
    ScriptManagerScope manager;
    ::TestThing* near = ProduceTestObject<::TestThing>();
    ::TestThing* far = ProduceTestObject<::TestThing>();
    ::TestOtherThing* other = ProduceTestObject<::TestOtherThing>();
    ::TestThing* global = ProduceTestObject<::TestThing>();

    Ref<PlainHolder> root = MakeRef<PlainHolder>();
    root->thing = Obj<TavroEngine::Object>::FromInstanceID(near->GetInstanceID());
    root->next = MakeRef<PlainHolder>();
    root->next->thing = Obj<TavroEngine::Object>::FromInstanceID(far->GetInstanceID());
    root->next->next = MakeRef<PlainHolder>();
    root->next->next->thing = Obj<TavroEngine::Object>::FromInstanceID(other->GetInstanceID());
    PlainHolder::s_Global = Obj<TavroEngine::Object>::FromInstanceID(global->GetInstanceID());

    Collected collected;
    // Begin fixes the class filter and the callback, the two walks add to the same state, and End
    // closes it; the ids are compared only after that.
    ScriptingLivenessState* state =
        ScriptingLivenessBegin(&TavroEngine::TestThing::StaticClass(), 1, &Collect, &collected);
    ScriptingLivenessFromRoot(root.Get(), state);
    ScriptingLivenessFromStatics(state);
    ScriptingLivenessEnd(state);
    // Sorting both sides leaves the walk's order open. Comparing vectors, not sets, still fails if
    // an id is reported twice.
    std::sort(collected.ids.begin(), collected.ids.end());
    std::vector<int32_t> expected = {near->GetInstanceID(), far->GetInstanceID(), global->GetInstanceID()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(collected.ids, expected) << "TestOtherThing is no TestThing";

    // The static field outlives the test, so it is cleared before the object it names is
    // destroyed.
    PlainHolder::s_Global = nullptr;
    DestroySingleObject(near);
    DestroySingleObject(far);
    DestroySingleObject(other);
    DestroySingleObject(global);
    FlushDeferredScriptReleases();
}

// The collector's script walk runs the runtime's walk over the statics and counts the handles beside it (what native
// frames hold is seen only by the counts), so an object a static field names is reported by both; an object nothing
// names by neither.
TEST(ScriptingBackendTest, TheCollectorsWalkRunsTheRuntimeWalkAndTheHandleCounts) {
    ScriptManagerScope manager;
    // A copy, not a reference: the hooks are replaced on the next line, and the old ones have to
    // survive that to be restored at the end.
    const ScriptLivenessHooks previous = GetScriptLivenessHooks();
    InstallScriptLivenessHooks();
    ::TestThing* global = ProduceTestObject<::TestThing>();
    ::TestThing* unnamed = ProduceTestObject<::TestThing>();
    PlainHolder::s_Global = Obj<TavroEngine::Object>::FromInstanceID(global->GetInstanceID());

    // Static so that the lambda below can reach it without a capture; the lambda's pointer
    // argument is ignored. As the map keeps its contents between runs of the test, it is cleared
    // first.
    static std::map<int32_t, int> marks;
    marks.clear();
    const ScriptLivenessHooks& hooks = GetScriptLivenessHooks();
    void* walk = hooks.beginWalk(16, [](void*, int32_t instanceID) { ++marks[instanceID]; }, nullptr);
    hooks.walkStatics(walk);
    hooks.endWalk(walk);
    // One mark from the walk over statics and one from the count of handles make 2; a 1 would mean
    // that one of the two did not run or did not see the object.
    EXPECT_EQ(marks[global->GetInstanceID()], 2) << "the runtime walk and the handle count";
    EXPECT_EQ(marks.count(unnamed->GetInstanceID()), 0u);

    PlainHolder::s_Global = nullptr;
    SetScriptLivenessHooks(&previous);
    DestroySingleObject(global);
    DestroySingleObject(unnamed);
    FlushDeferredScriptReleases();
}

// The loading thread's wrapper lookup (transfer flag 0x800000) takes an object that is not in memory from the
// persistent manager's loading-thread read.
TEST(ScriptingBackendTest, ThreadedWrapperLookupFallsBackToThePersistentManager) {
    ScriptManagerScope manager;
    ::TestThing* pending = ProduceTestObject<::TestThing>();
    // Stands in for the persistent manager: ReadObject records the id it was asked for and answers
    // with a fixed object, whatever the id. The other overrides do nothing or answer null or
    // false, so a lookup that used them instead would not find pending.
    struct Reader : IPersistentManager {
        Object* object = nullptr;
        std::vector<int32_t> asked;
        void MakeObjectUnpersistent(int32_t, bool) override {}
        Object* ReadObject(int32_t instanceID) override {
            asked.push_back(instanceID);
            return object;
        }
        Object* ReadObjectByInstanceID(int32_t) override { return nullptr; }
        bool IsObjectAvailable(int32_t) override { return false; }
    } reader;
    reader.object = pending;
    IPersistentManager* previous = GetIPersistentManager();
    SetIPersistentManager(&reader);
    // This id works as long as no object in memory has it, which the assertion checks. It
    // therefore differs from pending's own id, so getting pending back shows that the result came
    // from the reader.
    const int32_t notInMemory = 0x7ffff0;
    ASSERT_EQ(Object::IDToPointer(notInMemory), nullptr);
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(InstanceIDToScriptingObject(notInMemory, 0x800000)), pending);
    EXPECT_EQ(reader.asked, std::vector<int32_t>{notInMemory});
    reader.asked.clear();
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(InstanceIDToScriptingObject(pending->GetInstanceID(), 0x800000)),
              pending);
    EXPECT_TRUE(reader.asked.empty()) << "an object in memory is taken as it is";
    EXPECT_EQ(InstanceIDToScriptingObject(0, 0x800000), nullptr);
    // The reader lives on this stack frame, so its pointer must not stay installed when the test
    // returns.
    SetIPersistentManager(previous);
    DestroySingleObject(pending);
    FlushDeferredScriptReleases();
}

TEST(ScriptingBackendTest, ObjectsAndStringsCrossTheBoundary) {
    EXPECT_EQ(ScriptingObjectNew(nullptr), nullptr);
    Ref<System::Object> holder = ScriptingObjectNew(&PlainHolder::StaticClass());
    EXPECT_NE(RefAs<PlainHolder>(holder), nullptr);
    EXPECT_EQ(ScriptingStringToUTF8(System::String()), "");
    // The four-byte UTF-8 character does not fit a single UTF-16 unit, so the round trip also
    // covers surrogate pairs.
    EXPECT_EQ(ScriptingStringToUTF8(ScriptingStringNew("\xF0\x9F\x98\x80 ok")), "\xF0\x9F\x98\x80 ok");
    EXPECT_EQ(ScriptingStringNewLength("abc", 2), System::String(u"ab"));
    const uint32_t handle = CreateScriptingGCHandle(holder.Get());
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(ScriptingGCHandleGetTarget(handle), holder.Get());
    FreeScriptingGCHandle(handle);
    EXPECT_EQ(ScriptingGCHandleGetTarget(handle), nullptr) << "a freed handle has no target";
    EXPECT_EQ(ScriptingGCHandleGetTarget(0), nullptr);
    std::vector<const ScriptMethod*> methods;
    CollectScriptingMethods(&ScriptHostTest::Player::StaticClass(), kSearchSkipStatic, methods);
    ASSERT_FALSE(methods.empty());
    EXPECT_EQ(methods.front()->name, "Update");
    EXPECT_EQ(methods.back()->declaringClass, &ScriptHostTest::BehaviourBase::StaticClass())
        << "the base class's methods come after the derived class's";
}

// The metadata, array and call wrappers read the runtime's records; a null record answers an empty value.
TEST(ScriptingBackendTest, WrapperOperationsReadTheRecordsAndAreNullSafe) {
    const ScriptClass* speaker = &Speaker::StaticClass();
    const ScriptClass* loud = &LoudSpeaker::StaticClass();
    EXPECT_STREQ(ScriptingClassGetName(loud), "LoudSpeaker");
    EXPECT_STREQ(ScriptingClassGetNamespace(loud), "Game");
    EXPECT_STREQ(ScriptingClassGetImage(loud), "Tovrin1.dll");
    EXPECT_EQ(ScriptingClassGetParent(loud), speaker);
    EXPECT_STREQ(ScriptingGetCorlibImage(), "mscorlib.dll");
    // Class to type to class, then the same through the System.Type object: both round trips must
    // end at the identical record, as classes are compared by address.
    EXPECT_EQ(ScriptingClassFromType(ScriptingClassGetType(loud)), loud);
    EXPECT_EQ(ScriptingClassOfSystemType(ScriptingClassGetSystemTypeObject(loud)), loud);
    EXPECT_TRUE(ScriptingClassIsSubclassOf(loud, speaker));
    EXPECT_FALSE(ScriptingClassIsSubclassOf(speaker, loud));
    EXPECT_FALSE(ScriptingClassIsValueType(loud));
    EXPECT_TRUE(ScriptingClassIsValueType(&ScriptClassOf<int32_t>()));

    std::vector<const ScriptField*> fields;
    ScriptingClassGetFields(speaker, fields);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_STREQ(ScriptingFieldGetName(fields[0]), "volume");
    EXPECT_TRUE(ScriptingFieldIsPublic(fields[0]));
    EXPECT_NE(ScriptingFieldGetFlags(fields[1]) & kFieldStatic, 0u);
    const ScriptField* levels = ScriptingClassGetField(loud, "levels");
    EXPECT_FALSE(ScriptingFieldIsPublic(levels));
    // For an array type the code names the array, while ScriptingTypeGetClassOrElementClass goes
    // on to the element: int32_t, not the array class.
    EXPECT_EQ(ScriptingTypeGetTypeCode(ScriptingFieldGetType(levels)), ScriptTypeCode::SzArray);
    EXPECT_EQ(ScriptingTypeGetClassOrElementClass(ScriptingFieldGetType(levels)), &ScriptClassOf<int32_t>());
    EXPECT_EQ(ScriptingTypeGetName(ScriptingFieldGetType(levels)), "System.Int32[]");
    EXPECT_EQ(ScriptingClassGetField(loud, "volume"), nullptr) << "a class's own fields only";

    std::vector<const ScriptMethod*> methods;
    ScriptingClassGetMethods(speaker, methods);
    ASSERT_EQ(methods.size(), 2u);
    EXPECT_STREQ(ScriptingMethodGetName(methods[0]), "Speak");
    EXPECT_TRUE(ScriptingMethodIsInstance(methods[0]));
    EXPECT_EQ(ScriptingMethodGetArgumentCount(methods[0]), 0);
    EXPECT_EQ(ScriptingMethodGetArgumentType(methods[0], 0), nullptr);
    EXPECT_EQ(ScriptingClassFromType(ScriptingMethodGetReturnType(methods[0])), &ScriptClassOf<System::String>());

    // The method a call runs on an object of the derived class is its override; the base's own on a base object.
    Ref<System::Object> derived = MakeRef<LoudSpeaker>();
    Ref<System::Object> base = MakeRef<Speaker>();
    const ScriptMethod* speak = methods[0];
    EXPECT_EQ(ScriptingObjectGetVirtualMethod(derived.Get(), speak), loud->FindMethod("Speak", 0));
    EXPECT_EQ(ScriptingObjectGetVirtualMethod(base.Get(), speak), speak);
    EXPECT_EQ(ScriptingObjectGetVirtualMethod(nullptr, speak), nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(derived.Get()), loud);
    EXPECT_EQ(ScriptingClassOfObject(nullptr), nullptr);

    std::exception_ptr thrown;
    // The base's record is invoked on a LoudSpeaker and yields "loud", so the call itself resolves
    // the override.
    EXPECT_EQ(ScriptingInvokeMethodNoArgs(speak, derived.Get(), &thrown).GetString().ToUTF8(), "loud");
    EXPECT_FALSE(thrown);
    // Fail returns void, so the null result alone would not show the failure; thrown does. It was
    // checked empty just above, so its content comes from this call.
    EXPECT_TRUE(ScriptingInvokeMethodNoArgs(methods[1], base.Get(), &thrown).IsNull());
    EXPECT_TRUE(thrown) << "a thrown exception comes back, it does not unwind";

    Ref<System::Object> array = ScriptingArrayNew(&ScriptClassOf<int32_t>(), sizeof(int32_t), 3);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(array.Get()), ScriptingArrayClassGet(&ScriptClassOf<int32_t>(), 1));
    EXPECT_EQ(ScriptingArrayLength(array.Get()), 3);
    *static_cast<int32_t*>(ScriptingArrayElementPtr(array.Get(), 2, sizeof(int32_t))) = 7;
    // Reads the raw write back through the typed array: index 2 of length 3 is the last element,
    // and both ways of addressing it must agree.
    EXPECT_EQ((*RefAs<System::Array<int32_t>>(array))[2], 7);
    EXPECT_EQ(ScriptingArrayElementPtr(array.Get(), 3, sizeof(int32_t)), nullptr);
    EXPECT_EQ(ScriptingArrayLength(nullptr), 0);
    EXPECT_EQ(ScriptingArrayNew(&ScriptClassOf<int32_t>(), 4, -1), nullptr);
    EXPECT_EQ(ScriptingArrayClassGet(&ScriptClassOf<int32_t>(), 2), nullptr) << "arrays have one dimension";

    auto speakers = MakeRef<System::Array<Ref<Speaker>>>(2);
    // A LoudSpeaker fits an array of Speaker, since derived classes are accepted; a refused store
    // is reported by the return value, not by an exception.
    EXPECT_TRUE(ScriptingArraySetElement(speakers.Get(), 1, derived.Get()));
    EXPECT_EQ(ScriptingArrayObjectElementPtr(speakers.Get(), 1), derived);
    EXPECT_FALSE(ScriptingArraySetElement(speakers.Get(), 0, MakeRef<PlainHolder>().Get())) << "not of the element type";
    EXPECT_TRUE(ScriptingIsListOfT(&System::Collections::Generic::List<int32_t>::StaticClass()));
    EXPECT_FALSE(ScriptingIsListOfT(speaker));

    EXPECT_STREQ(ScriptingClassGetName(nullptr), "");
    EXPECT_EQ(ScriptingClassGetParent(nullptr), nullptr);
    EXPECT_EQ(ScriptingClassGetFlags(nullptr), 0u);
    EXPECT_TRUE(ScriptingClassOfSystemType(ScriptValue()) == nullptr);
    EXPECT_TRUE(ScriptingClassGetSystemTypeObject(nullptr).IsNull());
    EXPECT_EQ(ScriptingMethodGetArgumentCount(nullptr), 0);
    EXPECT_TRUE(ScriptingFieldGetValue(nullptr, derived.Get()).IsNull());
    EXPECT_EQ(ScriptingNullObject(), nullptr);
}

// Allocation and construction are two steps: a new object has not run its constructor body; the body's exception
// is handed back or logged and the object stays as the body left it.
TEST(ScriptingBackendTest, ObjectsAreAllocatedFirstAndConstructedApart) {
    Assembled::s_FailNext = false;
    Ref<Assembled> made = RefAs<Assembled>(ScriptingObjectNew(&Assembled::StaticClass()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->bodies, 0) << "no constructor body in the allocation";
    std::exception_ptr thrown;
    ScriptingObjectInitWithException(made.Get(), &thrown);
    EXPECT_FALSE(thrown);
    EXPECT_EQ(made->bodies, 1);

    Assembled::s_FailNext = true;
    // The body runs a second time on the same object: nothing stops a repeated construction, and
    // the count goes to 2 despite the throw.
    ScriptingObjectInitWithException(made.Get(), &thrown);
    EXPECT_TRUE(thrown) << "the body's exception comes back";
    EXPECT_EQ(made->bodies, 2);
    {
        LogCapture log;
        ScriptingObjectInvokeDefaultConstructor(made.Get());
        EXPECT_TRUE(log.Contains("body failed")) << "logged instead of returned";
    }
    EXPECT_EQ(made->bodies, 3);
    // Cleared before the next construction, which runs the same base body and would otherwise meet
    // its exception.
    Assembled::s_FailNext = false;
    Ref<Assembled> part = RefAs<Assembled>(ScriptingObjectNewConstructed(&AssembledPart::StaticClass()));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->bodies, 1) << "a class without a body of its own runs its base's";
    // Null is accepted here; the check is simply that the test gets past this call.
    ScriptingObjectInvokeDefaultConstructor(nullptr);
    Ref<System::Object> speaker = ScriptingObjectNewConstructed(&Speaker::StaticClass());
    EXPECT_NE(speaker, nullptr) << "a class without any body is made all the same";
}

// A box gives its value back; element sizes agree with the element addresses of a real array.
TEST(ScriptingBackendTest, BoxesAndArrayElementsGiveTheirStorage) {
    const int32_t seven = 7;
    Ref<System::Object> box = ScriptingValueBox(&ScriptClassOf<int32_t>(), &seven);
    ASSERT_NE(ScriptingObjectUnboxData(box.Get()), nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(ScriptingObjectUnboxData(box.Get())), 7);
    EXPECT_EQ(ScriptingObjectUnboxData(MakeRef<Speaker>().Get()), nullptr) << "not a box";
    EXPECT_EQ(ScriptingObjectUnboxData(nullptr), nullptr);

    auto numbers = MakeRef<System::Array<int32_t>>(2);
    auto speakers = MakeRef<System::Array<Ref<Speaker>>>(2);
    auto names = MakeRef<System::Array<System::String>>(2);
    for (System::Object* array : {static_cast<System::Object*>(numbers.Get()),
                                  static_cast<System::Object*>(speakers.Get()),
                                  static_cast<System::Object*>(names.Get())}) {
        // An element size of 0 is passed, so the addresses have to come from the array's own
        // layout. The distance between elements 0 and 1 is then the true stride, for example 4
        // bytes for int32_t.
        const auto* first = static_cast<const char*>(ScriptingArrayElementPtr(array, 0, 0));
        const auto* second = static_cast<const char*>(ScriptingArrayElementPtr(array, 1, 0));
        EXPECT_EQ(ScriptingArrayClassElementSize(&array->GetScriptClass()), size_t(second - first))
            << array->GetScriptClass().fullName;
    }
    // Two similar names with different inputs: ScriptingClassArrayElementSize takes the element's
    // class, ScriptingArrayClassElementSize the class of the array. Speaker therefore gives the
    // size of a reference in the first and 0 in the second.
    EXPECT_EQ(ScriptingClassArrayElementSize(&ScriptClassOf<int32_t>()), sizeof(int32_t));
    EXPECT_EQ(ScriptingClassArrayElementSize(&Speaker::StaticClass()), sizeof(Ref<Speaker>));
    EXPECT_EQ(ScriptingArrayClassElementSize(&Speaker::StaticClass()), 0u) << "not an array class";
    EXPECT_EQ(ScriptingClassArrayElementSize(nullptr), 0u);
}

} // namespace

} // namespace ScriptingBackendTestCases
