#include "engine/script/ScriptingBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/object/hooks/IPersistentManager.h"
#include "engine/player/PlayerHooks.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "platform/runtime/ScriptClass.h"
#include "tests/engine/script/ScriptTestClasses.h"
#include "tests/support/TestObjectClasses.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ScriptingBackendTestCases {

namespace {

using ScriptHostTest::PlainHolder;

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
            if (i == 0)
                EXPECT_EQ(AcquireScriptingThread(), id) << "nesting keeps the slot";
            EXPECT_TRUE(IsScriptingThreadAttached());
            std::unique_lock<std::mutex> lock(mutex);
            ++holding;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
            lock.unlock();
            if (i == 0)
                EXPECT_TRUE(ReleaseScriptingThread());
            EXPECT_TRUE(ReleaseScriptingThread());
            EXPECT_FALSE(IsScriptingThreadAttached());
        });
    }
    {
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
        changed.wait(lock, [&] { return done; });
        lock.unlock();
        {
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
            ++holding;
            changed.notify_all();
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

void Collect(const int32_t* ids, int count, void* userData) {
    auto* collected = static_cast<Collected*>(userData);
    collected->ids.insert(collected->ids.end(), ids, ids + count);
}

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
    ScriptingLivenessState* state =
        ScriptingLivenessBegin(&TavroEngine::TestThing::StaticClass(), 1, &Collect, &collected);
    ScriptingLivenessFromRoot(root.Get(), state);
    ScriptingLivenessFromStatics(state);
    ScriptingLivenessEnd(state);
    std::sort(collected.ids.begin(), collected.ids.end());
    std::vector<int32_t> expected = {near->GetInstanceID(), far->GetInstanceID(), global->GetInstanceID()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(collected.ids, expected) << "TestOtherThing is no TestThing";

    PlainHolder::s_Global = nullptr;
    DestroySingleObject(near);
    DestroySingleObject(far);
    DestroySingleObject(other);
    DestroySingleObject(global);
    FlushDeferredScriptReleases();
}

// The loading thread's wrapper lookup (transfer flag 0x800000) takes an object that is not in memory from the
// persistent manager's loading-thread read.
TEST(ScriptingBackendTest, ThreadedWrapperLookupFallsBackToThePersistentManager) {
    ScriptManagerScope manager;
    ::TestThing* pending = ProduceTestObject<::TestThing>();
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
    const int32_t notInMemory = 0x7ffff0;
    ASSERT_EQ(Object::IDToPointer(notInMemory), nullptr);
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(InstanceIDToScriptingObject(notInMemory, 0x800000)), pending);
    EXPECT_EQ(reader.asked, std::vector<int32_t>{notInMemory});
    reader.asked.clear();
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(InstanceIDToScriptingObject(pending->GetInstanceID(), 0x800000)),
              pending);
    EXPECT_TRUE(reader.asked.empty()) << "an object in memory is taken as it is";
    EXPECT_EQ(InstanceIDToScriptingObject(0, 0x800000), nullptr);
    SetIPersistentManager(previous);
    DestroySingleObject(pending);
    FlushDeferredScriptReleases();
}

TEST(ScriptingBackendTest, ObjectsAndStringsCrossTheBoundary) {
    EXPECT_EQ(ScriptingObjectNew(nullptr), nullptr);
    Ref<System::Object> holder = ScriptingObjectNew(&PlainHolder::StaticClass());
    EXPECT_NE(RefAs<PlainHolder>(holder), nullptr);
    EXPECT_EQ(ScriptingStringToUTF8(System::String()), "");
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

} // namespace

} // namespace ScriptingBackendTestCases
