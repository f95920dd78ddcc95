/*
 * Writes main data files into a temporary folder and runs the stages that fill the global manager
 * slots from them: preloading the five early managers, loading the rest, and validating the slots
 * after a level. The tests follow what each stage does with a manager that is missing, duplicated
 * or unreadable: preloading fails on a missing one, loading creates it from code but refuses
 * duplicates, and validation repairs both. The slots, the object table and the instance ID
 * counters are shared state, so objects made or destroyed before a call decide its outcome.
 */
#include "engine/player/GlobalManagers.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/InputManager.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/QualitySettings.h"
#include "engine/player/TimeManager.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/serialize/AwakeFromLoadQueue.h"
#include "engine/shaders/ShaderAsset.h"
#include "tests/engine/player/PlayerDataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// The managers preloading insists on, in the order it looks for them. A main data file with only
// these still loads, because the remaining managers can be created from code.
const std::vector<int32_t> kEarlyClasses = {PlayerSettings::kClassID, InputManager::kClassID, BuildSettings::kClassID,
                                            GraphicsSettings::kClassID, QualitySettings::kClassID};

class GlobalManagersTest : public PlayerDataFixture {};

TEST_F(GlobalManagersTest, SlotClassesComeFromTheRegistry) {
    EXPECT_EQ(GetManagerContextClassID(kPlayerSettingsManagerSlot), PlayerSettings::kClassID);
    EXPECT_EQ(GetManagerContextClassID(kGraphicsSettingsSlot), GraphicsSettings::kClassID);
    EXPECT_EQ(GetManagerContextClassID(kTimeManagerSlot), TimeManager::kClassID);
    // Classes this build does not have keep their slot empty for good.
    EXPECT_EQ(GetManagerContextClassID(kNetworkManagerSlot), -1);
    EXPECT_EQ(GetManagerContextClassID(kMasterServerInterfaceSlot), -1);
    EXPECT_EQ(GetManagerContextClassID(kRenderSettingsSlot), 104);
    EXPECT_EQ(GetManagerContextClassID(kHaloManagerSlot), 127);
    // A slot without a class answers -1, so the result has to be checked before it is used as a
    // class ID.
    EXPECT_EQ(GetManagerContextClassID(22), -1);
    EXPECT_STREQ(GetManagerContextClassName(kBuildSettingsSlot), "BuildSettings");
}

TEST_F(GlobalManagersTest, PreloadFillsTheFiveEarlySlotsOnly) {
    Generate();
    // The old text shows that a successful call clears the error string instead of leaving it
    // alone.
    std::string error = "stale";
    ASSERT_TRUE(PlayerPreloadGlobalManagers("mainData", error));
    EXPECT_EQ(error, "");
    for (int slot : {kPlayerSettingsManagerSlot, kInputManagerSlot, kBuildSettingsSlot, kGraphicsSettingsSlot,
                     kQualitySettingsSlot})
        EXPECT_TRUE(ManagerContextSlotFilled(slot)) << slot;
    EXPECT_FALSE(ManagerContextSlotFilled(kTimeManagerSlot));
    EXPECT_FALSE(ManagerContextSlotFilled(kTagManagerSlot));
    // The build settings were read from the file, not made up.
    ASSERT_NE(GetBuildSettings(), nullptr);
    EXPECT_EQ(GetBuildSettings()->levels.size(), 2u);
}

TEST_F(GlobalManagersTest, PreloadNamesTheFirstEarlyManagerThatIsMissing) {
    struct Case {
        std::vector<int32_t> classes;
        const char* error;
    };
    // In the message, i is the position in the early order, while the number after # belongs to
    // the manager and does not follow that order. Without graphics settings, positions 0 to 2
    // succeed and the call stops at i=3. With the input manager alone, four are missing, but only
    // the first, i=0, is reported.
    const Case cases[] = {
        {{PlayerSettings::kClassID, InputManager::kClassID, BuildSettings::kClassID, QualitySettings::kClassID},
         "Could..... not preload global game manager #6   i=3"},
        {{InputManager::kClassID}, "Could..... not preload global game manager #0   i=0"},
        {{PlayerSettings::kClassID, InputManager::kClassID, GraphicsSettings::kClassID, QualitySettings::kClassID},
         "Could..... not preload global game manager #10   i=2"},
    };
    for (const Case& c : cases) {
        WriteMainData(c.classes);
        std::string error;
        EXPECT_FALSE(PlayerPreloadGlobalManagers("mainData", error));
        EXPECT_EQ(error, c.error);
        // Managers preloaded for one case must be gone before the next, or they could stand in for
        // a class that the next file leaves out on purpose.
        DestroyEverything();
    }
}

TEST_F(GlobalManagersTest, PreloadFailsCleanlyWithoutOrWithACorruptFile) {
    std::string error;
    // There is no main data file yet. That is reported as the first early manager missing, with no
    // message of its own, and the corrupt file below gives the same text.
    EXPECT_FALSE(PlayerPreloadGlobalManagers("mainData", error));
    EXPECT_EQ(error, "Could..... not preload global game manager #0   i=0");

    FILE* file = std::fopen(AppendPathName(m_Folder.Path(), "mainData").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("this is not a serialized file, only some text long enough to have a header", file);
    // Closing flushes the buffered text, so the load below reads the whole content and not an
    // empty file.
    std::fclose(file);
    LogCapture log;
    EXPECT_FALSE(PlayerPreloadGlobalManagers("mainData", error));
    EXPECT_EQ(error, "Could..... not preload global game manager #0   i=0");
}

// Defined before the first clean load of this program: the counters are process-wide and only ever rise.
TEST_F(GlobalManagersTest, OnlyALoadWithACleanTableRaisesTheFileObjectCounter) {
    Generate();
    // The ID handed out for a new path and local ID pair shows where the counter stands. Each
    // probe uses another local ID (1, 2, 3), since a pair that is already known would say nothing
    // new about the counter.
    const int32_t before = GetPersistentManager()->InstanceIDFromPathAndLocalID("later.assets", 1);
    // This second time manager makes the first load fail as a duplicate, so the table is not clean
    // and the counter must stay where it is.
    Object* extra = Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    ASSERT_NE(extra, nullptr);
    std::string error;
    EXPECT_FALSE(PlayerLoadGlobalManagers("mainData", error));
    // If a clean load has already run in this process, for example because the tests were
    // shuffled, the counter is past 10000 and this check could not hold.
    if (before < 10000)
        EXPECT_LT(GetPersistentManager()->InstanceIDFromPathAndLocalID("later.assets", 2), 10000);
    // With the duplicate gone the same file loads, and only now does the next file object ID land
    // above 10000.
    DestroySingleObject(extra);
    ASSERT_TRUE(PlayerLoadGlobalManagers("mainData", error)) << error;
    EXPECT_GT(GetPersistentManager()->InstanceIDFromPathAndLocalID("later.assets", 3), 10000);
}

TEST_F(GlobalManagersTest, LoadCreatesMissingManagersFromCodeAndRaisesTheIDFloor) {
    WriteMainData(kEarlyClasses);
    LogCapture log;
    std::string error = "stale";
    ASSERT_TRUE(PlayerLoadGlobalManagers("mainData", error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_TRUE(log.Contains("Loading manager failed, creating from code 5\n"));
    EXPECT_TRUE(log.Contains("Loading manager failed, creating from code 78\n"));
    EXPECT_FALSE(log.Contains("creating from code 129\n")); // player settings came from the file
    TimeManager* time = GetTimeManagerPtr();
    ASSERT_NE(time, nullptr);
    EXPECT_STREQ(time->GetName(), "TimeManager");
    EXPECT_NE(GetManagerPtrFromContext(kTagManagerSlot), nullptr);
    EXPECT_NE(GetManagerPtrFromContext(kDelayedCallManagerSlot), nullptr);
    // A slot whose class this build does not have stays empty, and the load still counts as a
    // success.
    EXPECT_EQ(GetManagerPtrFromContext(kNetworkManagerSlot), nullptr);

    // An ID of 0 lets Produce choose one. Objects made at run time count downwards from zero, so
    // the raised floor shows as a value of -10002 or lower; without it a small negative number
    // would come back.
    Object* later = Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    ASSERT_NE(later, nullptr);
    EXPECT_LE(later->GetInstanceID(), -10002);
    DestroySingleObject(later);
}

TEST_F(GlobalManagersTest, LoadReportsDuplicatesAndLeavesTheirSlotEmpty) {
    Generate();
    // Made before the load, so that two time managers exist by the time the slots are filled.
    Object* extra = Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    ASSERT_NE(extra, nullptr);
    std::string error;
    EXPECT_FALSE(PlayerLoadGlobalManagers("mainData", error));
    EXPECT_EQ(error, "PlayerLoadGlobalManagers:  Too many instances of TimeManager\n");
    // Loading does not choose between duplicates: the slot stays empty while the other slots are
    // filled as usual. Validation after a level, tested next, keeps one instead.
    EXPECT_EQ(GetManagerPtrFromContext(kTimeManagerSlot), nullptr);
    EXPECT_NE(GetManagerPtrFromContext(kInputManagerSlot), nullptr);
}

TEST_F(GlobalManagersTest, ValidationAfterALevelKeepsOneOfDuplicatesAndRecreatesMissingOnes) {
    Generate();
    std::string error;
    ASSERT_TRUE(PlayerLoadGlobalManagers("mainData", error)) << error;
    Object* loadedTime = GetManagerPtrFromContext(kTimeManagerSlot);
    // Several copies made at run time, so that the order of addresses and the order of instance IDs part.
    std::vector<Object*> copies{loadedTime};
    for (int i = 0; i < 3; ++i)
        copies.push_back(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    Object* tags = GetManagerPtrFromContext(kTagManagerSlot);
    // Destroying a manager also empties its slot, which is the gap that validation has to fill
    // below.
    DestroySingleObject(tags);
    EXPECT_EQ(GetManagerPtrFromContext(kTagManagerSlot), nullptr);

    AwakeFromLoadQueue queue(kMemTempAlloc);
    LogCapture log;
    ValidateManagersAfterLoad(queue);
    EXPECT_TRUE(log.Contains("Multiple managers are loaded of type: TimeManager"));
    EXPECT_FALSE(log.Contains("TagManager")); // recreated silently
    Object* kept = GetManagerPtrFromContext(kTimeManagerSlot);
    // The first in address order wins, whichever was loaded or made first.
    ASSERT_NE(kept, nullptr);
    // The built-in < gives no dependable order for pointers to separate objects; std::less does.
    EXPECT_EQ(kept, *std::min_element(copies.begin(), copies.end(), std::less<Object*>()));
    EXPECT_EQ(CountOfClass(TagManager::kClassID), 1);
    EXPECT_NE(GetManagerPtrFromContext(kTagManagerSlot), nullptr);
}

TEST_F(GlobalManagersTest, LevelManagersAreCollectedAndDestroyed) {
    std::vector<int32_t> ids;
    CollectLevelManagers(ids);
    EXPECT_TRUE(ids.empty());
    DestroyLevelManagers(); // nothing to do, nothing breaks
}

} // namespace

namespace {

// The script mapper is a stored global manager: the player finds the build's shaders by name through the one
// loaded from its main data, which resolves (and so loads) them from their file; a shader made at run time is not
// listed, and names are matched exactly.
TEST_F(GlobalManagersTest, TheStoredScriptMapperFindsTheBuildsShadersByName) {
    auto* shader = static_cast<Shader*>(
        Object::Produce(Shader::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ASSERT_NE(shader, nullptr);
    // Stored as source, unparsed, as the content builder stores it: listed under its asset name.
    shader->SetName("Test/Mapped");
    shader->SetScript("Shader \"Test/Mapped\" { SubShader { Pass { Color (1, 0, 0, 1) } } }");
    PlayerDataOptions options;
    // The shader enters the build by two routes, as a resource and as an always included shader,
    // yet the mapper must list it once.
    options.resources.push_back({"shaders/test/mapped", shader});
    options.alwaysIncludedShaders.push_back(shader);
    ASSERT_TRUE(GeneratePlayerData(m_Folder.Path(), nullptr, options));
    // Generation reads the shader through the options, so it can go only afterwards. It has to go,
    // so that the lookup below is answered from the build's files and not by this object.
    DestroySingleObject(shader);
    Restart();

    std::string error;
    ASSERT_TRUE(PlayerLoadGlobalManagers("mainData", error)) << error;
    auto* mapper = dynamic_object_cast<ScriptMapper>(GetManagerPtrFromContext(kScriptMapperSlot));
    ASSERT_NE(mapper, nullptr);
    // The accessor must return the loaded mapper and not make a second one, which the count of 1
    // confirms.
    EXPECT_EQ(&GetScriptMapper(), mapper);
    EXPECT_EQ(CountOfClass(ScriptMapper::kClassID), 1);
    ASSERT_EQ(mapper->GetObjectToName().size(), 1u);
    EXPECT_EQ(mapper->GetObjectToName()[0].second, "Test/Mapped");
    EXPECT_EQ(mapper->GetNameMapSize(), 1u);
    Shader* found = GetScriptMapper().FindShader("Test/Mapped");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetInstanceID(), mapper->GetObjectToName()[0].first.GetInstanceID());
    // The lower-case spelling matches the resource path's style but not the shader's name, so
    // nothing is found.
    EXPECT_EQ(GetScriptMapper().FindShader("test/mapped"), nullptr);
    Shader* later = Shader::CreateShaderFromText("Shader \"Test/Made Later\" { SubShader { Pass { } } }");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(GetScriptMapper().FindShader("Test/Made Later"), nullptr);
    DestroySingleObject(later);
}

} // namespace
