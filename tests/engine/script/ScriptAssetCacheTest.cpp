/*
 * Checks the cache that holds a script class's methods, one slot per fixed callback or engine
 * message, and the name table used for other lookups. BuildScriptAssetCache classifies the class,
 * checks the signature of each method it knows and registers the result under a key of assembly,
 * namespace and class. Later builds of the same class share that entry through a reference count,
 * so each build needs a matching ReleaseScriptCache. ScriptAsset reaches the same caches by name.
 */
#include "engine/script/ScriptAssetCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/messages/MessageHandler.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptAsset.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/ScriptTestClasses.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ScriptAssetCacheTestCases {

namespace {

using ScriptHostTest::BehaviourBase;
using ScriptHostTest::Player;

// The cache tests treat the test behaviour base as the script component base.
class ScriptAssetCacheTest : public ::testing::Test {
protected:
    // A class counts as a behaviour script when it derives from this entry, so it must be replaced
    // before a cache is built. TearDown fills the table again, so the replacement does not leak
    // into other tests.
    void SetUp() override { GetCommonScriptingClasses().scriptBehaviour = &BehaviourBase::StaticClass(); }
    void TearDown() override { FillCommonScriptingClasses(false); }

    // Message slots follow the fixed ones, so a message's slot is its handler ID plus
    // kFirstMessageSlot.
    int SlotOfMessage(const char* name) const { return kFirstMessageSlot + GetMessageHandler()->MessageNameToID(name); }
};

// Player has methods that fit and methods that do not. A method with a wrong signature leaves its
// slot empty and is reported in the log, so a caller can use a non-null slot without checking the
// signature again.
TEST_F(ScriptAssetCacheTest, FixedSlotsAndMessagesAreCheckedOnce) {
    LogCapture capture;
    ScriptAssetCache* cache = BuildScriptAssetCache(&Player::StaticClass(), nullptr);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->scriptType, kScriptTypeBehaviour);
    EXPECT_EQ(cache->key, "Tovrin1.dll:Game:Player");
    EXPECT_EQ(cache->GetMethod(kUpdateSlot), Player::StaticClass().FindMethod("Update", 0))
        << "the most derived Update";
    EXPECT_EQ(cache->GetMethod(kStartSlot), nullptr) << "a coroutine Start leaves the plain slot empty";
    // A coroutine Start is called differently from a plain one, so it has a slot of its own and
    // only one of the two is filled.
    EXPECT_NE(cache->GetMethod(kCoroutineStartSlot), nullptr);
    EXPECT_EQ(cache->GetMethod(kAwakeSlot), nullptr);
    EXPECT_EQ(cache->GetMethod(kLateUpdateSlot), nullptr);
    EXPECT_TRUE(capture.Contains("Script error (Player): Awake() can not take parameters."));
    EXPECT_TRUE(capture.Contains("Script error (Player): LateUpdate() can not be a coroutine."));
    EXPECT_FALSE(capture.Contains("Start()")) << "Start as a coroutine is no error";

    EXPECT_NE(cache->GetMethod(SlotOfMessage("OnJointBreak")), nullptr) << "a float message with a float parameter";
    EXPECT_EQ(cache->GetMethod(SlotOfMessage("OnTransformParentChanged")), nullptr);
    EXPECT_TRUE(capture.Contains("Script error: OnTransformParentChanged\nThe message may not have any "
                                 "parameters.\nThe message will be ignored."));
    // The table has a slot for every message the handler knows, null where the class has no
    // method, so any message ID can index it.
    EXPECT_EQ(cache->methods.size(), size_t(kFirstMessageSlot + GetMessageHandler()->GetMessageCount()));
    ReleaseScriptCache(cache);
}

// A class that cannot be a script still yields a cache, which carries the reason in scriptType.
// Callers therefore read the type and do not test for null.
TEST_F(ScriptAssetCacheTest, ScriptTypesOfClassesThatCannotBeScripts) {
    ScriptAssetCache* missing = BuildScriptAssetCache(nullptr, nullptr);
    EXPECT_EQ(missing->scriptType, kScriptTypeClassMissing);
    EXPECT_EQ(missing->key, "ClassNotFound");
    ScriptAssetCache* plain = BuildScriptAssetCache(&ScriptHostTest::PlainHolder::StaticClass(), nullptr);
    EXPECT_EQ(plain->scriptType, kScriptTypeNotDerived);
    EXPECT_TRUE(plain->methods.empty());
    EXPECT_EQ(GetScriptTypeWarning(kScriptTypeNotDerived, "PlainHolder"),
              "The class named 'PlainHolder' is not derived from ScriptBehaviour or ScriptableObject!");
    EXPECT_EQ(GetScriptTypeWarning(kScriptTypeAbstract, ""),
              "The class named 'Unknown' is abstract. The script class can't be abstract!");
    // A usable type gives an empty text, so the caller can take an empty result as nothing to warn
    // about.
    EXPECT_EQ(GetScriptTypeWarning(kScriptTypeBehaviour, "X"), "");
    ReleaseScriptCache(missing);
    ReleaseScriptCache(plain);
}

TEST_F(ScriptAssetCacheTest, SharedByEveryHolderAndFreedWithTheLast) {
    LogCapture quiet;
    // Only the difference from this count is checked, since other caches may already be
    // registered.
    const int registered = GetRegisteredScriptCacheCount();
    ScriptAssetCache* first = BuildScriptAssetCache(&Player::StaticClass(), nullptr);
    ScriptAssetCache* second = BuildScriptAssetCache(&Player::StaticClass(), nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->refCount.load(), 3) << "two holders and the registry";
    EXPECT_EQ(GetRegisteredScriptCacheCount(), registered + 1);
    // Takes the count from 3 to 2. The second release leaves only the registry's own reference, at
    // which point the entry is removed as well.
    ReleaseScriptCache(first);
    EXPECT_EQ(FindScriptCache(second->keyHash, second->key), second) << "kept alive for the other holder";
    ReleaseScriptCache(second);
    EXPECT_EQ(GetRegisteredScriptCacheCount(), registered);
}

// The audio filter message takes the sample buffer as a float array and the channel count.
class AudioFilter : public BehaviourBase {
    // The handler's two parameters match the message, so building the cache must accept it without
    // logging anything.
    TAVRO_SCRIPT_CLASS(AudioFilter, BehaviourBase)
    void OnAudioFilterRead(Ref<System::Array<float>>, int32_t) {}
};

TAVRO_REGISTER_SCRIPT_CLASS(AudioFilter, "Game", "Tovrin1.dll") {
    klass.Method<&AudioFilter::OnAudioFilterRead>();
}

TEST_F(ScriptAssetCacheTest, AudioFilterTakesAFloatArray) {
    // Filling the table again may put back the usual script base, so the test base is set after it
    // and not before.
    FillCommonScriptingClasses(false);
    GetCommonScriptingClasses().scriptBehaviour = &BehaviourBase::StaticClass();
    LogCapture capture;
    ScriptAssetCache* cache = BuildScriptAssetCache(&AudioFilter::StaticClass(), nullptr);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->GetMethod(kAudioFilterReadSlot), AudioFilter::StaticClass().FindMethod("OnAudioFilterRead", 2));
    EXPECT_FALSE(capture.Contains("OnAudioFilterRead"));
    ReleaseScriptCache(cache);
}

// The registry is searched by hash, but the full key decides. Without the key comparison the
// second class would be handed the first one's cache and run the wrong methods.
TEST_F(ScriptAssetCacheTest, KeysSharingTheirHashKeepSeparateCaches) {
    // These two class keys have the same 32-bit hash.
    ScriptAssetCache* a = BuildScriptAssetCache(&ScriptHostTest::Collide51929::StaticClass(), nullptr);
    ScriptAssetCache* b = BuildScriptAssetCache(&ScriptHostTest::Collide108077::StaticClass(), nullptr);
    ASSERT_EQ(a->keyHash, b->keyHash);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->klass, &ScriptHostTest::Collide51929::StaticClass());
    EXPECT_EQ(b->klass, &ScriptHostTest::Collide108077::StaticClass());
    // The hash comes from a and the key from b, which is allowed because the hashes are equal, and
    // the key picks b.
    EXPECT_EQ(FindScriptCache(a->keyHash, b->key), b);
    ReleaseScriptCache(a);
    EXPECT_EQ(FindScriptCache(b->keyHash, b->key), b) << "releasing one leaves the other registered";
    // The released key must not fall back to the other cache that still sits under the same hash.
    EXPECT_EQ(FindScriptCache(b->keyHash, "Collide.dll:Game:Collide51929"), nullptr);
    ReleaseScriptCache(b);
}

TEST_F(ScriptAssetCacheTest, ScriptAssetsBuildTheirCacheFromTheirNames) {
    ScriptManagerScope manager;
    LogCapture quiet;
    // Set after the script manager has been made, so the test base is the one in force when the
    // asset builds its cache.
    GetCommonScriptingClasses().scriptBehaviour = &BehaviourBase::StaticClass();
    ScriptAsset* script = CreateScriptAssetForClass(&Player::StaticClass());
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->GetAssemblyName(), "Tovrin1.dll");
    EXPECT_EQ(script->GetFullClassName(), "Game.Player");
    EXPECT_EQ(script->GetDeclaredName(), "Player");
    EXPECT_EQ(script->GetClass(), &Player::StaticClass());
    EXPECT_EQ(script->GetScriptType(), kScriptTypeBehaviour);
    EXPECT_EQ(manager->FindScriptAssetForClass(&Player::StaticClass()), script);

    // The second asset is made by hand from names alone, as a loaded one would be. AwakeFromLoad
    // is where it gets its cache.
    auto* other = static_cast<ScriptAsset*>(
        Object::Produce(ScriptAsset::kClassID, 0, kMemTextAsset, ObjectCreationMode::CreateDefault));
    other->Init("", "Player", "Game", "Tovrin1.dll", false);
    other->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(other->GetCache(), script->GetCache()) << "two scripts of one class share the cache";
    // Gives up one holder of the shared cache. The other asset must still resolve its class
    // afterwards.
    DestroySingleObject(script);
    EXPECT_EQ(other->GetClass(), &Player::StaticClass());
    // No class has this name, so the rebuild replaces the shared cache with one of the missing
    // type and does not keep the old class.
    other->Init("", "Nobody", "Game", "Tovrin1.dll", false);
    other->RebuildCacheFromNames();
    EXPECT_EQ(other->GetScriptType(), kScriptTypeClassMissing);
    DestroySingleObject(other);
}

} // namespace

namespace {

// The name table behind SendMessage: names around the eight-byte words the hash reads (and the shorter tails it
// reads as overlapping or single bytes), names that differ only in their last or a middle byte, enough names to
// make the table grow, and a second method of a taken name (the first stays).
TEST(ScriptMethodNameTableTest, FindsEveryNameAndOnlyThose) {
    std::vector<std::string> names = {"",
                                      "A",
                                      "Abcdefg",
                                      "Abcdefgh",
                                      "Abcdefghi",
                                      "Abcdefgi",
                                      "Abcdefgh12345678",
                                      "Abcdefgh12345679",
                                      "OnCollisionEnter",
                                      "OnCollisionExit",
                                      "Ab",
                                      "Abc",
                                      "Abcde",
                                      "Abcdefghijkl"};
    for (int i = 0; i < 40; ++i)
        names.push_back("Generated" + std::to_string(i));
    // The table keeps pointers to these elements, so the vector gets its full size at once: 54
    // names plus one for the duplicate. Growing it later would leave the table with dangling
    // pointers.
    std::vector<ScriptMethod> methods(names.size() + 1);
    ScriptMethodNameTable table;
    EXPECT_EQ(table.Find("A"), nullptr) << "an empty table";
    for (size_t i = 0; i < names.size(); ++i) {
        methods[i].name = names[i];
        table.Insert(&methods[i]);
    }
    // The duplicate goes into the spare last element. The size must stay at 54, and looking up
    // "Abcdefgh" must still give the element at index 3.
    methods.back().name = "Abcdefgh";
    table.Insert(&methods.back());
    EXPECT_EQ(table.size(), names.size());

    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(table.Find(names[i]), &methods[i]) << names[i];
    // Each of these is a near miss: one character short or long, a different case, one changed
    // byte, or the number after the last generated name. A lookup that trusted the hash or part of
    // the name could accept one of them.
    for (const char* absent :
         {"B", "Abcdef", "Abcdefghij", "Abcdefgh1234567", "Abcdefgh123456780", "Generated40", "onCollisionEnter", "Ac", "Axc",
                                "Abxde", "Abcdefghijkx", "Abcdefghxjkl"})
        EXPECT_EQ(table.Find(absent), nullptr) << absent;
}

} // namespace
} // namespace ScriptAssetCacheTestCases
