#include "engine/script/Obj.h"

#include <gtest/gtest.h>

#include "engine/script/ScriptingObjectWrapper.h"
#include "tests/engine/script/ScriptTestClasses.h"
#include "tests/support/TestObjectClasses.h"

namespace {

using TavroEngine::TestThing;

class ObjTest : public ::testing::Test {
protected:
    ScriptManagerScope manager;
};

TEST_F(ObjTest, WrappersAreMadeOnceAndFollowTheNearestScriptClass) {
    ::TestThing* thing = ProduceTestObject<::TestThing>();
    TavroEngine::Object* wrapper = GetScriptingWrapper(thing);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(&wrapper->GetScriptClass(), &TestThing::StaticClass());
    EXPECT_EQ(wrapper->GetCachedPtr(), thing);
    EXPECT_EQ(wrapper->GetInstanceID(), thing->GetInstanceID());
    EXPECT_EQ(GetScriptingWrapper(thing), wrapper);

    // TestLeafThing (1003) has no script class of its own: its nearest base's class stands for it.
    ::TestLeafThing* leaf = ProduceTestObject<::TestLeafThing>();
    EXPECT_EQ(&GetScriptingWrapper(leaf)->GetScriptClass(), &TestThing::StaticClass());
    EXPECT_EQ(manager->ClassIDToScriptingClass(1003), &TestThing::StaticClass());
    EXPECT_EQ(manager->GetClassIDForScriptingClass(&TestThing::StaticClass()), 1001);
    EXPECT_EQ(manager->GetClassIDForScriptingClass(&ScriptHostTest::Player::StaticClass()), -1);
    // TestOtherThing derives from Object directly, whose script class is TavroEngine.Object.
    ::TestOtherThing* other = ProduceTestObject<::TestOtherThing>();
    EXPECT_EQ(&GetScriptingWrapper(other)->GetScriptClass(), &TavroEngine::Object::StaticClass());
    EXPECT_EQ(GetScriptingWrapper(nullptr), nullptr);
    DestroySingleObject(thing);
    DestroySingleObject(leaf);
    DestroySingleObject(other);
    FlushDeferredScriptReleases();
}

TEST_F(ObjTest, HandleIsNullOnceTheObjectIsDestroyedAndThrowsOnUse) {
    ::TestThing* thing = ProduceTestObject<::TestThing>();
    Obj<TestThing> handle = Obj<TestThing>::FromInstanceID(thing->GetInstanceID());
    Obj<TavroEngine::Object> asBase = handle;
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->Poke(), 7);
    EXPECT_NE(handle, nullptr);
    EXPECT_TRUE(handle == asBase);

    const int handles = GetScriptingGCHandleCount();
    DestroySingleObject(thing);
    EXPECT_EQ(GetScriptingGCHandleCount(), handles - 1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(asBase, nullptr);
    try {
        handle->Poke();
        FAIL() << "a destroyed object must throw";
    } catch (const System::NullReferenceException& exception) {
        EXPECT_STREQ(exception.what(), "") << "as the bindings raise it for a destroyed object";
    }
    Obj<TestThing> never;
    try {
        never->Poke();
        FAIL();
    } catch (const System::NullReferenceException& exception) {
        EXPECT_STREQ(exception.what(), "Object reference not set to an instance of an object");
    }
    EXPECT_TRUE(never == handle) << "two dead handles are equal";
    // The wrapper itself lives until the end of the frame, so code running inside it stays valid.
    FlushDeferredScriptReleases();
    EXPECT_EQ(handle, nullptr);
}

TEST_F(ObjTest, HandlesCompareByObjectAndCastByClass) {
    ::TestThing* first = ProduceTestObject<::TestThing>();
    ::TestThing* second = ProduceTestObject<::TestThing>();
    ::TestOtherThing* other = ProduceTestObject<::TestOtherThing>();
    Obj<TestThing> a(static_cast<TestThing*>(GetScriptingWrapper(first)));
    Obj<TestThing> b = Obj<TestThing>::FromInstanceID(second->GetInstanceID());
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == Obj<TestThing>::FromInstanceID(first->GetInstanceID()));
    Obj<TavroEngine::Object> otherHandle = Obj<TavroEngine::Object>::FromInstanceID(other->GetInstanceID());
    EXPECT_TRUE(otherHandle);
    EXPECT_EQ(otherHandle.As<TestThing>(), nullptr) << "not a TestThing";
    EXPECT_EQ(Obj<TestThing>::FromInstanceID(other->GetInstanceID()).Get(), nullptr);
    EXPECT_NE(Obj<TavroEngine::Object>(a).As<TestThing>(), nullptr);

    // Handles cross calls by name as their wrapper objects.
    ScriptValue value = ToScriptValue(a);
    EXPECT_EQ(FromScriptValue<Obj<TestThing>>(value), a);
    DestroySingleObject(first);
    EXPECT_TRUE(ToScriptValue(a).IsNull());
    DestroySingleObject(second);
    DestroySingleObject(other);
    FlushDeferredScriptReleases();
}

TEST_F(ObjTest, BindingConversionRaisesForDestroyedObjects) {
    ::TestThing* thing = ProduceTestObject<::TestThing>();
    Ref<TavroEngine::Object> wrapper(GetScriptingWrapper(thing));
    EXPECT_EQ(ScriptingToObjectOrRaise(wrapper.Get(), 1001), thing);
    DestroySingleObject(thing);
    EXPECT_EQ(wrapper->GetCachedPtr(), nullptr);
    EXPECT_NE(wrapper->GetInstanceID(), 0) << "the ID stays for comparisons and messages";
    EXPECT_EQ(ScriptingToObject(wrapper.Get(), 1001), nullptr);
    EXPECT_THROW(ScriptingToObjectOrRaise(wrapper.Get(), 1001), System::NullReferenceException);
    EXPECT_EQ(ScriptingToObject(nullptr, 1001), nullptr);
    FlushDeferredScriptReleases();
}

} // namespace

#include "engine/core/object/GameObjectSearch.h"
#include "engine/core/object/ScriptCallHooks.h"
#include "engine/core/object/ScriptComponentHooks.h"
#include "engine/script/api/TavroException.h"

namespace {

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
