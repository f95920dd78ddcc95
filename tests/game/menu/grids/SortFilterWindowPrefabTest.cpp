// The sort and filter window as the content describes it ("Prefabs/UI/UI_SortFilterWindow" of content/content.json),
// built by the content builder and loaded from the built bundle: its fields hold the prefab's own objects, and its
// buttons, bound in the prefab, drive the window (a key picked, Decide storing the choice). The atlas and font
// references are left out of the description: the test builds that one prefab, not the resources it draws with.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/AudioModule.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/text/TextModule.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/grids/UI_SortFilterWindow.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "tests/game/menu/grids/GridTestSupport.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

namespace ModelDisplayTests {
namespace {

using TavroEngine::PlayerPrefs;
using SortKey = GridBase::SortType;

// The builder stores the buttons' sounds as audio clips and the labels' font: their modules register the classes.
IAudio* const g_SortWindowAudio = InitializeAudioModule();
const bool g_SortWindowText = (InitializeTextModule(), true);

constexpr const char* kPrefabPath = "Assets/ABResources/Test/UI_SortFilterWindow.prefab";

// The window's description taken out of the content file, under a bundle path, without its atlas and font.
std::string WindowDescription() {
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/content.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const std::string head = R"({"path": "Prefabs/UI/UI_SortFilterWindow", )";
    const size_t start = all.find(head);
    if (start == std::string::npos)
        return {};
    size_t end = start;
    for (int depth = 0; end < all.size(); ++end) {
        depth += all[end] == '{' ? 1 : all[end] == '}' ? -1 : 0;
        if (depth == 0)
            break;
    }
    std::string d = all.substr(start, end + 1 - start);
    d.replace(0, head.size(), std::string(R"({"path": ")") + kPrefabPath + R"(", )");
    // References to other resources of the content (the kit's atlas and font, the click tone) are left out: this
    // build holds the window alone.
    for (const std::string drop :
         {R"("mAtlas": {"resource": "UI/Atlas/UIAtlas"}, )", R"("mTrueTypeFont": {"resource": "UI/Font/Dynamic"}, )",
          R"(, {"class": "ButtonSound", "fields": {"clip": {"resource": "Sound/Se/ui/se_ui_tap_general"}}})"})
        for (size_t at = d.find(drop); at != std::string::npos; at = d.find(drop))
            d.erase(at, drop.size());
    return "[" + d + "]";
}

// The builder and the bundle reader of the content tests, run inside the grid tests' script loop.
struct PrefabBuild : MediaBuildFixture {
    void TestBody() override {}
    void Open() { MediaBuildFixture::SetUp(); }
    void Close() { MediaBuildFixture::TearDown(); }
    using MediaBuildFixture::BuildMedia;
    using MediaBuildFixture::Load;
};

Obj<GameObject> WindowChild(const Obj<GameObject>& parent, const char* name) {
    Obj<GameObject> go = GameObject::Create(System::String(name));
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

class SortWindowPrefabTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        build.Open();
        // The key cells' prefab.
        Obj<GameObject> sortItem = GameObject::Create(System::String("UI_SortItem"));
        Obj<UI_FilterItem> cell = sortItem->AddComponent<UI_FilterItem>();
        cell->label = WindowChild(sortItem, "Label")->AddComponent<UILabel>();
        Obj<GameObject> hit = WindowChild(sortItem, "Button");
        hit->AddComponent<TavroEngine::BoxCollider>();
        EventDelegate::Add(hit->AddComponent<UIButton>()->onClick,
                           MakeRef<EventDelegate>(cell, System::String("onClick_Filter")));
        RegisterPrefab("Prefabs/UI/UI_SortItem", sortItem);
        RegisterPrefab("Prefabs/UI/UI_SortElementItem", GameObject::Create(System::String("UI_SortElementItem")));
        RegisterPrefab("Prefabs/UI/UI_DummyItem", GameObject::Create(System::String("UI_DummyItem")));
    }
    void TearDown() override {
        build.Close();
        GridTest::TearDown();
    }
    // The prefab's transform at `path` below the window.
    Obj<Transform> At(const char* path) { return window->transform()->Find(System::String(path)); }
    void Tap(const char* path) {
        const Obj<Transform> t = At(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject()->SendMessage(System::String("OnClick"));
    }

    PrefabBuild build;
    Obj<UI_SortFilterWindow> window;
};

TEST_F(SortWindowPrefabTest, TheBuiltPrefabIsWiredToItsOwnObjectsAndButtons) {
    const std::string description = WindowDescription();
    ASSERT_FALSE(description.empty()) << "the content describes the window";
    std::string error;
    ASSERT_TRUE(build.BuildMedia(description, error)) << error;
    const std::vector<::Object*> loaded = build.Load(kPrefabPath);
    ::GameObject* prefab = nullptr;
    for (::Object* o : loaded)
        if (auto* go = dynamic_object_cast<::GameObject>(o);
            go != nullptr && go->GetName() == std::string("UI_SortFilterWindow"))
            prefab = go;
    ASSERT_NE(prefab, nullptr);
    const Obj<GameObject> instance =
        TavroEngine::Object::Instantiate(Obj<GameObject>::FromInstanceID(prefab->GetInstanceID())).As<GameObject>();
    ASSERT_NE(instance, nullptr);
    window = instance->GetComponent<UI_SortFilterWindow>();
    ASSERT_NE(window, nullptr);
    Step();

    // Each field holds the object of its name in the prefab.
    EXPECT_EQ(window->settingWindow->transform(), At("Setting"));
    EXPECT_EQ(window->sortWindow->transform(), At("Sort"));
    EXPECT_EQ(window->filterGrid->transform(), At("Setting/Filters"));
    ASSERT_EQ(window->filterObjectList->Length(), 4);
    EXPECT_EQ((*window->filterObjectList)[3]->transform(), At("Setting/Filters/Row3"));
    ASSERT_EQ(window->sortLabel->Length(), 2);
    EXPECT_EQ((*window->sortLabel)[1]->transform(), At("Setting/Sort2/Key2"));
    EXPECT_EQ(window->sortTypeNoneObject->transform(), At("Sort/NoKey"));

    // Opened on the owned weapons; key 1 picked through the prefab's buttons; Decide stores it.
    const Obj<GameObject> screen = GameObject::Create(System::String("Menu_Custom_Weapon"));
    window->initializeSetting(screen, System::String(UI_SortFilterWindow::BaseKey_HaveWeapon), SortKey::GetTiming,
                              OrderType::Ascending, false);
    window->open(screen, System::String("Label_SortFilterWindow_Title_Weapon"),
                 {SortKey::GetTiming, SortKey::Level, SortKey::Rarity},
                 {System::String("Label_SortFilterWindow_FilterFavorite")}, SortKey::None);
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_TRUE(window->settingWindow->activeSelf());
    Tap("Setting/Sort1");
    EXPECT_TRUE(window->sortWindow->activeSelf()) << "the key button opens the picking page";
    EXPECT_FALSE(window->settingWindow->activeSelf());
    Obj<UIButton> level;
    for (int32_t i = 0; i < window->sortParent->transform()->childCount(); ++i) {
        const Obj<UI_FilterItem> cell = window->sortParent->transform()->GetChild(i)->GetComponent<UI_FilterItem>();
        if (cell != nullptr && cell->gameObject()->activeSelf() && cell->sort == SortKey::Level)
            level = cell->transform()->Find(System::String("Button"))->GetComponent<UIButton>();
    }
    ASSERT_NE(level, nullptr) << "the key cells are laid under the prefab's key grid";
    level->gameObject()->SendMessage(System::String("OnClick"));
    EXPECT_TRUE(window->settingWindow->activeSelf());
    EXPECT_EQ((*window->sortLabel)[0]->text().ToUTF8(), "Label_Sort_Level");
    Tap("Setting/Sort1Order");
    Tap("Setting/Filters/Row0/Switch");
    Tap("Setting/Decide");
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(System::String("HaveWeaponsort_type1"), -100), int32_t(SortKey::Level));
    EXPECT_EQ(PlayerPrefs::GetInt(System::String("HaveWeaponorder_type1"), -100), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(System::String("HaveWeaponfilter0"), -100), 1);
    TavroEngine::Object::DestroyImmediate(instance);
    TavroEngine::Object::DestroyImmediate(screen);
}

} // namespace
} // namespace ModelDisplayTests
