#include "engine/script/ScriptingBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "engine/script/ScriptingObjectWrapper.h"
#include "platform/runtime/ScriptClass.h"
#include "tests/engine/script/ScriptTestClasses.h"
#include "tests/support/TestObjectClasses.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ScriptingBackendTestCases {

namespace {

using ScriptHostTest::PlainHolder;

TEST(ScriptingBackendTest, ThreadsAttachWithoutALimit) {
    EXPECT_EQ(ScriptingRootDomainName(), "Kodrel Root Domain");
    EXPECT_TRUE(IsScriptingMainThread());
    EXPECT_TRUE(IsScriptingThreadAttached());
    std::vector<std::thread> threads;
    std::vector<int> attached(6, 0);
    for (int i = 0; i < 6; ++i) {
        threads.emplace_back([&attached, i] {
            EXPECT_FALSE(IsScriptingThreadAttached());
            EXPECT_FALSE(ReleaseScriptingThread());
            ScriptingThreadScope scope;
            attached[size_t(i)] = IsScriptingThreadAttached() ? 1 : 0;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(std::count(attached.begin(), attached.end(), 1), 6) << "more than four threads attach at once";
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

TEST(ScriptingBackendTest, ObjectsAndStringsCrossTheBoundary) {
    EXPECT_EQ(ScriptingObjectNew(nullptr), nullptr);
    Ref<System::Object> holder = ScriptingObjectNew(&PlainHolder::StaticClass());
    EXPECT_NE(RefAs<PlainHolder>(holder), nullptr);
    EXPECT_EQ(ScriptingStringToUTF8(System::String()), "");
    EXPECT_EQ(ScriptingStringToUTF8(ScriptingStringNew("\xF0\x9F\x98\x80 ok")), "\xF0\x9F\x98\x80 ok");
    EXPECT_EQ(ScriptingStringNewLength("abc", 2), System::String(u"ab"));
    std::vector<const ScriptMethod*> methods;
    CollectScriptingMethods(&ScriptHostTest::Player::StaticClass(), kSearchSkipStatic, methods);
    ASSERT_FALSE(methods.empty());
    EXPECT_EQ(methods.front()->name, "Update");
    EXPECT_EQ(methods.back()->declaringClass, &ScriptHostTest::BehaviourBase::StaticClass())
        << "the base class's methods come after the derived class's";
}

} // namespace

} // namespace ScriptingBackendTestCases
