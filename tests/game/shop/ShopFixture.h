#pragma once

// The shop and reward-detail screens on the title's fixture (message box, game server, local database, game
// manager): the list items' layouts registered as prefabs in the resources, and helpers to read a grid's rows.

#include <string>
#include <vector>

#include "engine/player/ResourceManager.h"
#include "tests/game/screens/TitleFixture.h"

namespace ShopTests {

class ShopTest : public TitleTests::TitleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void RegisterPrefab(const std::string& path, const Obj<TavroEngine::GameObject>& prefab);
    // The layouts of the reward cell, the pocket-name cell, the material panel and its entry.
    void RegisterRewardPrefabs();
    // The offer rows of the two shop screens.
    void RegisterShopPrefabs();
    // Logs in to the test server's session and synchronises the user data (the shop rows among it).
    void Sync();
    // The names of the active children of `parent`, in order.
    static std::vector<std::string> ActiveChildren(const Obj<TavroEngine::GameObject>& parent);
    static Obj<TavroEngine::GameObject> Child(const Obj<TavroEngine::GameObject>& parent, const char* path);

    ResourceManager* m_Resources = nullptr;
    ResourceManager* m_SavedResources = nullptr;
};

} // namespace ShopTests
