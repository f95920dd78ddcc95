/*
 * Makes the weapon rows, cells and prefab entries for the grid tests and reads a laid-out grid
 * back as a list of names. SetUp puts a fresh resource manager and an in-memory preference store
 * in place of the current ones, and TearDown puts the earlier manager back. Prefabs go into that
 * fresh manager, so they can be registered only after SetUp. Cells are named by weapon id, so the
 * names read back are ids.
 */
#include "tests/game/menu/grids/GridTestSupport.h"

#include <algorithm>
#include <cctype>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/ResourceManager.h"
#include "game/uikit/UILabel.h"
#include "tests/game/uikit/KitPrefsStore.h"

namespace ModelDisplayTests {

Weapon MakeWeapon(const std::string& id, const std::function<void(Weapon&)>& edit) {
    Weapon w;
    w.Id = id;
    w.Name = "weapon" + id;
    w.Sort = id;
    // Runs after the defaults, so an edit can replace any of them, the name and sort value
    // included.
    if (edit)
        edit(w);
    return w;
}

void GridTest::SetUp() {
    ModelDisplayTest::SetUp();
    UIKitTests::InstallMemoryPrefs();
    m_SavedResources = GetResourceManager();
    m_Resources = static_cast<ResourceManager*>(
        Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kResourceManagerSlot, m_Resources);
}

void GridTest::TearDown() {
    SetManagerPtrInContext(kResourceManagerSlot, m_SavedResources);
    UIKitTests::RemoveMemoryPrefs();
    ModelDisplayTest::TearDown();
}

Obj<UI_WeaponGridItem> GridTest::AddWeaponItem(const Obj<GridBase>& grid, const Weapon& weapon) {
    Obj<GameObject> go = GameObject::Create(System::String((*weapon.Id).c_str()));
    go->transform()->SetParent(grid->transform(), false);
    Obj<UI_WeaponGridItem> item = go->AddComponent<UI_WeaponGridItem>();
    item->filterObject = GameObject::Create(System::String("cover"));
    item->filterObject->transform()->SetParent(go->transform(), false);
    item->filterObject->SetActive(false);
    item->setWeapon(weapon);
    return item;
}

std::vector<std::string> GridTest::LaidOutNames(const Obj<GridBase>& grid) {
    std::vector<std::pair<std::pair<float, float>, std::string>> placed;
    Obj<Transform> t = grid->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        Obj<Transform> child = t->GetChild(i);
        if (!child->gameObject()->activeSelf())
            continue;
        // Height is negated because y falls down the grid: cells at (0, 0), (1, 0) and (0, -1) get
        // the keys (0, 0), (0, 1) and (1, 0), which sort in reading order.
        placed.push_back({{-child->localPosition().y, child->localPosition().x}, child->name().ToUTF8()});
    }
    std::sort(placed.begin(), placed.end());
    std::vector<std::string> names;
    for (auto& p : placed)
        names.push_back(p.second);
    return names;
}

void GridTest::RegisterPrefab(const std::string& path, const Obj<GameObject>& prefab) {
    prefab->SetActive(false);
    std::string key = path;
    // Assets are registered under the lower-case path. The unsigned char parameter keeps
    // std::tolower defined for bytes above 127.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    m_Resources->AddAsset(key, prefab->GetCachedPtr());
}

} // namespace ModelDisplayTests
