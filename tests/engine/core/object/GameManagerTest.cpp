/*
 * Tests the abstract manager base classes, the context slots that hold manager pointers, and the
 * default cursor record. Two small concrete managers are registered once, and Make produces them
 * through the object system as the engine would. Slots, cursor record and class registry outlive a
 * single test, so the tests destroy the managers they make and release the cursor at the end.
 */
#include "engine/core/object/managers/GameManager.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestObjectClasses.h"
#include "tests/support/TypeTreeRows.h"
#include "tests/support/TestClassIDs.h"

namespace {

// Concrete managers for the tests; they keep their bases' (empty) stored form.
class TestGlobalManager : public GlobalGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(TestGlobalManager, GlobalGameManager, TestClassIDs::kTestGlobalManager, false)
    TestGlobalManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
};

class TestLevelManager : public LevelGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(TestLevelManager, LevelGameManager, TestClassIDs::kTestLevelManager, false)
    TestLevelManager(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
};

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before every test, but the classes may be registered just once per process,
        // hence the static flag.
        static bool registered = false;
        if (!registered) {
            registered = true;
            RegisterClassCallbacksFor<TestGlobalManager>();
            RegisterClassCallbacksFor<TestLevelManager>();
            // Turns the callbacks added above into class records, so it has to come after both of
            // them.
            Object::RegisterClassesFromCallbacks();
        }
    }
    // The cast relies on T::kClassID naming T itself. The caller owns the result and ends it with
    // DestroySingleObject.
    template <typename T> T* Make() {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    }
};

} // namespace

TEST_F(GameManagerTest, BasesAreRegisteredAbstractUnderTheirBases) {
    struct Row {
        int32_t classID;
        const char* name;
        int32_t base;
    };
    for (const Row& row : {Row{9, "GameManager", 0}, Row{3, "LevelGameManager", 9}, Row{6, "GlobalGameManager", 9}}) {
        // Adds the class name to any failure in the loop, which would otherwise not tell which row
        // failed.
        SCOPED_TRACE(row.name);
        const ClassRecord* record = Object::ClassIDToRTTI(row.classID);
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->className, row.name);
        EXPECT_TRUE(record->isAbstract);
        EXPECT_EQ(Object::GetSuperClassID(row.classID), row.base);

        // An abstract class yields null when produced, not an object of the base type.
        EXPECT_EQ(Object::Produce(row.classID, 0, kMemManager, ObjectCreationMode::CreateDefault), nullptr);
    }
    // This one is derived over two steps, 6 and then 9, while the next line checks a direct base.
    EXPECT_TRUE(Object::IsDerivedFrom(TestGlobalManager::kClassID, 9));
    EXPECT_TRUE(Object::IsDerivedFrom(TestLevelManager::kClassID, 3));
}

TEST_F(GameManagerTest, DestroyingAManagerClearsEverySlotHoldingIt) {
    TestGlobalManager* manager = Make<TestGlobalManager>();
    TestGlobalManager* other = Make<TestGlobalManager>();
    SetManagerPtrInContext(11, manager);
    SetManagerPtrInContext(12, other);
    // The same manager sits in slots 11 and 13 with another one between them. Clearing must
    // therefore go through all slots and compare pointers, neither stopping at the first hit nor
    // emptying slot 12.
    SetManagerPtrInContext(13, manager);

    DestroySingleObject(manager);
    EXPECT_EQ(GetManagerPtrFromContext(11), nullptr);
    EXPECT_EQ(GetManagerPtrFromContext(13), nullptr);
    EXPECT_EQ(GetManagerPtrFromContext(12), other);

    DestroySingleObject(other);
    EXPECT_EQ(GetManagerPtrFromContext(12), nullptr);
}

TEST_F(GameManagerTest, ContextAccessorsReportEmptyAndInvalidSlots) {
    LogCapture log;
    // This accessor treats an empty slot as normal and logs nothing.
    EXPECT_EQ(GetManagerPtrFromContext(14), nullptr);
    EXPECT_EQ(log.Text(), "");

    // The second accessor also returns null, but it reports the empty slot by number.
    EXPECT_EQ(GetManagerFromContext(14), nullptr);
    EXPECT_TRUE(log.Contains("slot 14 holds no manager"));

    log.Clear();
    // The slot count is the first index past the end and -1 lies just below the start, so both
    // sides of the valid range are tried.
    EXPECT_EQ(GetManagerFromContext(kManagerContextSlotCount), nullptr);
    SetManagerPtrInContext(-1, nullptr);
    EXPECT_TRUE(log.Contains("Invalid manager context index"));
}

// The two extra operations belong to GameManager itself (so managers inherit them unchanged) and do nothing.
TEST_F(GameManagerTest, ManagersInheritTwoOneArgumentNoOps) {
    // The type of a member pointer names the class that declares the function. An override in
    // TestGlobalManager or GlobalGameManager would change that type and stop the build.
    static_assert(
        std::is_same_v<decltype(&TestGlobalManager::ReservedManagerOperation1), void (GameManager::*)(void*)>);
    static_assert(std::is_same_v<decltype(&TestLevelManager::ReservedManagerOperation2), void (GameManager::*)(void*)>);
    TestGlobalManager* manager = Make<TestGlobalManager>();
    ASSERT_NE(manager, nullptr);
    const int32_t id = manager->GetInstanceID();
    GameManager& base = *manager;
    int argument = 5;
    // One call gets a real pointer and the other null. Afterwards the argument is still 5 and the
    // manager is still registered under the same ID, so neither call had a visible effect.
    base.ReservedManagerOperation1(&argument);
    base.ReservedManagerOperation2(nullptr);
    EXPECT_EQ(argument, 5);
    EXPECT_EQ(Object::IDToPointer(id), manager);
    EXPECT_EQ(manager->GetClassID(), TestGlobalManager::kClassID);
    DestroySingleObject(manager);
}

TEST_F(GameManagerTest, ManagersAreNamedAfterTheirClass) {
    TestLevelManager* level = Make<TestLevelManager>();
    TestGlobalManager* global = Make<TestGlobalManager>();
    // The call is accepted but has no effect, since GetName goes on returning the class name.
    level->SetName("ignored");
    EXPECT_STREQ(level->GetName(), "TestLevelManager");
    EXPECT_STREQ(global->GetName(), "TestGlobalManager");
    DestroySingleObject(level);
    DestroySingleObject(global);
}

TEST_F(GameManagerTest, StoredFormIsAnEmptyBaseNodeOfTheBaseClass) {
    TestGlobalManager* global = Make<TestGlobalManager>();
    TestLevelManager* level = Make<TestLevelManager>();
    TypeTree tree;
    // The cast selects the base as the static type, so the root node is named GlobalGameManager
    // and not TestGlobalManager.
    GenerateTypeTree(static_cast<GlobalGameManager&>(*global), tree);
    ExpectTypeTreeRows(tree, {{0, "Base", "GlobalGameManager", 0, 0}});
    // Reuses the same tree. Expecting a single row again also shows that generating replaces the
    // earlier contents.
    GenerateTypeTree(static_cast<LevelGameManager&>(*level), tree);
    ExpectTypeTreeRows(tree, {{0, "Base", "LevelGameManager", 0, 0}});
    DestroySingleObject(global);
    DestroySingleObject(level);
}

TEST(DefaultCursor, TakesTheTextureAndHotspotAndIgnoresANullTexture) {
    // Drops any record left from earlier use, so the test starts from a known state.
    ReleaseDefaultCursor();
    EXPECT_EQ(GetCursorRecord(), nullptr);

    // A null texture still brings the record into being, but the default cursor keeps texture ID 0
    // and the record is not marked as changed.
    SetDefaultCursor(nullptr, 1.0f, 2.0f);
    const CursorRecord* record = GetCursorRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->changed);
    EXPECT_EQ(record->defaultCursor.textureInstanceID, 0);

    TestThing* texture = ProduceTestObject<TestThing>();
    SetDefaultCursor(texture, 3.0f, 4.0f);
    // The record pointer was fetched before the second call and is read again here, so setting a
    // cursor must update the record in place. Both the current and the default state take the new
    // values.
    for (const CursorState& state : {record->current, record->defaultCursor}) {
        EXPECT_EQ(state.kind, 0);
        EXPECT_EQ(state.textureInstanceID, texture->GetInstanceID());
        EXPECT_EQ(state.hotspotX, 3.0f);
        EXPECT_EQ(state.hotspotY, 4.0f);
    }
    EXPECT_TRUE(record->changed);
    // The record refers to the texture by instance ID, not by pointer, so the texture can go
    // first.
    DestroySingleObject(texture);
    ReleaseDefaultCursor();
    EXPECT_EQ(GetCursorRecord(), nullptr);
}
