#pragma once

// Shared pieces of the item grid and sort window tests: rows built field by field, grids with their cells, prefabs
// registered as built-in resources, and an in-memory preference file.

#include <functional>
#include <string>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/WeaponRows.h"
#include "game/menu/grids/UI_WeaponGridItem.h"
#include "game/menu/grids/WeaponGrids.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"

class ResourceManager;

namespace ModelDisplayTests {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using Tovrin1::Model::Weapon;
using SortType = GridBase::SortType;
using OrderType = GridBase::OrderType;

Weapon MakeWeapon(const std::string& id, const std::function<void(Weapon&)>& edit = {});

// The grid tests' fixture: prefabs can be registered under resource paths, and preferences live in memory.
class GridTest : public ModelDisplayTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A grid component on a new active object, woken and started (its defaults set, the kit grid initialised).
    template <class Grid> Obj<Grid> MakeGrid(const char* name = "Grid") {
        Obj<GameObject> go = GameObject::Create(System::String(name));
        Obj<Grid> grid = go->AddComponent<Grid>();
        Step();
        return grid;
    }
    // A weapon cell with a grey cover, added under `grid` in order.
    Obj<UI_WeaponGridItem> AddWeaponItem(const Obj<GridBase>& grid, const Weapon& weapon);
    // The names of the grid's active children, ordered by their laid-out place (left to right, then down).
    static std::vector<std::string> LaidOutNames(const Obj<GridBase>& grid);
    // Registers an (inactive) object as the prefab at `path`.
    void RegisterPrefab(const std::string& path, const Obj<GameObject>& prefab);

    ResourceManager* m_Resources = nullptr;
    ResourceManager* m_SavedResources = nullptr;
};

} // namespace ModelDisplayTests
