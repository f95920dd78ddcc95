/*
 * Checks how ResourceManager finds assets by path and loads them with what they depend on. Most
 * tests first load the manager from the level data of the fixture, then query its path table or go
 * through LoadResource with a picker that chooses by class. The data holds two text assets,
 * "Dialogue" and "Credits", where the dialogue depends on the credits, and several tests build on
 * that pair.
 */
#include <gtest/gtest.h>

#include "engine/core/object/base/TextAsset.h"
#include "engine/player/ResourceManager.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "tests/engine/player/LevelDataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class ResourceManagerTest : public LevelDataFixture {};

// Gives the asset's name, not its contents. Anything that is not a TextAsset gives "(none)", so a
// wrong asset fails the comparison with a readable message.
std::string TextOf(Object* object) {
    TextAsset* text = dynamic_object_cast<TextAsset>(object);
    return text != nullptr ? text->GetName() : std::string("(none)");
}

TEST_F(ResourceManagerTest, PathsAreFoundInLowerCaseWithEveryEntryInStoredOrder) {
    ResourceManager* resources = static_cast<ResourceManager*>(LoadManager(ResourceManager::kClassID, 12));
    ASSERT_NE(resources, nullptr);
    ASSERT_EQ(GetResourceManager(), resources);

    ResourceManager::Range lines = resources->GetPathRange("Texts/LINES");
    // Fatal on purpose: the next two checks dereference both entries of the range.
    ASSERT_EQ(std::distance(lines.first, lines.second), 2);
    EXPECT_EQ(TextOf(lines.first->second.Get()), "Dialogue");
    EXPECT_EQ(TextOf(std::next(lines.first)->second.Get()), "Credits");

    // Only a whole path matches: neither the prefix "credit" nor the folder "texts" finds
    // anything. The last literal is split because the "d" of "dits" is a hex digit and would
    // otherwise be read as part of the escape.
    const struct {
        const char* path;
        int count;
    } cases[] = {{"credits", 1},
                 {"CREDITS", 1},
                 {"credit", 0},
                 {"", 0},
                 {"texts", 0},
                 {"cr\xc3\x89"
                  "dits",
                  0}};
    for (const auto& c : cases) {
        ResourceManager::Range range = resources->GetPathRange(c.path);
        EXPECT_EQ(std::distance(range.first, range.second), c.count) << c.path;
    }
    // A stored key with capitals can never be found.
    resources->AddAsset("Mixed", resources);
    // The query is lowered to "mixed", which differs from the stored "Mixed". An empty range is
    // recognised by its equal ends.
    ResourceManager::Range mixed = resources->GetPathRange("Mixed");
    EXPECT_EQ(mixed.first, mixed.second);
}

namespace {
// The walk picking by engine class, as the script binding picks by script class.
Object* LoadByClass(const std::string& path, int32_t classID) {
    return LoadResource(path, [classID](Object& asset) -> Object* {
        // The asset itself is tried before its components, so asking for the GameObject class
        // gives the object and not something attached to it. Null means that this asset does not
        // fit.
        if (asset.IsDerivedFromClass(classID))
            return &asset;
        if (GameObject* gameObject = dynamic_object_cast<GameObject>(&asset))
            return gameObject->QueryComponent(classID);
        return nullptr;
    });
}
} // namespace

TEST_F(ResourceManagerTest, LoadingResolvesTheFirstFittingAssetAfterItsDependencies) {
    ASSERT_NE(LoadManager(ResourceManager::kClassID, 12), nullptr);
    const int32_t creditsID = Manager().InstanceIDFromPathAndLocalID("sharedassets0.assets", 1);
    // The credits must not be in memory yet, or finding them after the load would prove nothing.
    ASSERT_EQ(Object::IDToPointer(creditsID), nullptr);

    // The first entry under "texts/lines" is the dialogue, which needs the credits loaded first.
    Object* dialogue = LoadByClass("texts/lines", TextAsset::kClassID);
    EXPECT_EQ(TextOf(dialogue), "Dialogue");
    EXPECT_NE(Object::IDToPointer(creditsID), nullptr);

    // A class no entry has gives null; so does a path without entries.
    EXPECT_EQ(LoadByClass("texts/lines", LTHolder::kClassID), nullptr);
    EXPECT_EQ(LoadByClass("nothing/here", TextAsset::kClassID), nullptr);
}

TEST_F(ResourceManagerTest, ComponentsOfGameObjectAssetsAndCyclicDependencies) {
    ResourceManager* resources = static_cast<ResourceManager*>(LoadManager(ResourceManager::kClassID, 12));
    ASSERT_NE(resources, nullptr);
    GameObject* prefab = MakeSceneGameObject("prefab");
    LTHolder* holder = AddTestComponent<LTHolder>(*prefab);
    resources->AddAsset("prefabs/bike", prefab);
    EXPECT_EQ(LoadByClass("prefabs/bike", LTHolder::kClassID), holder);
    // The entry exists, but its GameObject has no component of this class, so the result is null
    // and not the GameObject.
    EXPECT_EQ(LoadByClass("prefabs/bike", LTScript::kClassID), nullptr);

    // Two assets that need each other are each loaded once and the preload ends.
    LTAsset* a = MakeLevelTestObject<LTAsset>();
    LTAsset* b = MakeLevelTestObject<LTAsset>();
    resources->AddDependency(a, {b});
    resources->AddDependency(b, {a});
    // Starting at a leads to b and back to a. Returning from this call at all is the check that
    // the cycle is broken.
    resources->PreloadDependencies(a->GetInstanceID());
    resources->PreloadDependencies(holder->GetInstanceID()); // no entry: nothing to do
    DestroyIfAlive({a->GetInstanceID(), b->GetInstanceID(), prefab->GetInstanceID()});
}

TEST_F(ResourceManagerTest, ReadingSortsDependenciesByAsset) {
    ResourceManager* resources = static_cast<ResourceManager*>(LoadManager(ResourceManager::kClassID, 12));
    ASSERT_NE(resources, nullptr);
    const std::vector<ResourceManager_Dependency>& table = resources->GetDependentAssets();
    ASSERT_EQ(table.size(), 1u);
    // Local ID 2 is the dialogue and 1 the credits. Comparing instance IDs identifies them without
    // going through loaded objects.
    EXPECT_EQ(table[0].m_Object.GetInstanceID(), Manager().InstanceIDFromPathAndLocalID("sharedassets0.assets", 2));
    ASSERT_EQ(table[0].m_Dependencies.size(), 1u);
    EXPECT_EQ(table[0].m_Dependencies[0].GetInstanceID(),
              Manager().InstanceIDFromPathAndLocalID("sharedassets0.assets", 1));
    EXPECT_EQ(resources->GetContainer().front().first, "credits");
}

TEST_F(ResourceManagerTest, BuiltinResourceByTypeRefusesAnEmptyPath) {
    // Created before the call so that the message is logged while the capture exists.
    LogCapture log;
    EXPECT_EQ(GetBuiltinResourceByType(TextAsset::kClassID, ""), nullptr);
    EXPECT_TRUE(log.Contains("Invalid path"));
}

} // namespace
