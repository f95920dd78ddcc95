#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/2d/Rigidbody2D.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Transform.h"
#include "game/mission/oldselect/cMissionSelect.h"
#include "game/mission/oldselect/cMissionSelectStart.h"
#include "game/mission/oldselect/cPanelCollider.h"
#include "game/sys/Layers.h"
#include "game/sys/cResources.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/Exception.h"
#include "tests/game/sys/Gui3DTestSupport.h"

#include <gtest/gtest.h>

#include <array>

using TavroEngine::Color;
using GameObjectApi = TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using Tovrin1::Sys::eLayer;
using Tovrin1::Sys::eLayout;
using Tovrin1::Sys::eOriginIs;

namespace {

Obj<TavroEngine::Texture2D> White(int32_t size) {
    Obj<TavroEngine::Texture2D> tex;
    cMissionSelect::MakeTexture0(tex, size);
    return tex;
}

} // namespace

// The atlases' rectangle tables: their lengths and the rows the builders depend on.
TEST(OldSelectBuildTest, RectangleTables) {
    EXPECT_EQ(cMissionSelect::Rect_enemy_ic01().size(), 1u);
    EXPECT_EQ(cMissionSelect::Rect_boss_st().size(), 38u);
    EXPECT_EQ(cMissionSelect::Rect_msn_bn000().size(), 30u);
    EXPECT_EQ(cMissionSelect::Rect_msn_orbe().size(), 4u);
    EXPECT_EQ(cMissionSelect::Rect_deck().size(), 34u);
    const auto boss = cMissionSelect::Rect_boss_st();
    EXPECT_FLOAT_EQ(boss[11].x(), 256);
    EXPECT_FLOAT_EQ(boss[34].x(), 216);
    EXPECT_FLOAT_EQ(boss[37].x(), 244);
    const auto bn = cMissionSelect::Rect_msn_bn000();
    EXPECT_FLOAT_EQ(bn[19].x(), 352);
    EXPECT_FLOAT_EQ(bn[19].y(), 104);
    EXPECT_FLOAT_EQ(bn[28].y(), 192);
    EXPECT_FLOAT_EQ(bn[29].y(), 320);
    const auto deck = cMissionSelect::Rect_deck();
    EXPECT_FLOAT_EQ(deck[20].width(), -48);
    EXPECT_FLOAT_EQ(deck[17].x(), 360);
    EXPECT_FLOAT_EQ(deck[22].x(), 0);
    EXPECT_FLOAT_EQ(deck[33].x(), 216);
}

// The dot texture: a side under 2 becomes 2 (centre 0.5); its centre is opaque and its corners clear.
TEST(OldSelectBuildTest, DotTexture) {
    for (int32_t side : {0, 1}) {
        int32_t n = side;
        const auto tex = cMissionSelect::MakeDot(n);
        EXPECT_EQ(n, 2);
        EXPECT_EQ(tex->width(), 2);
    }
    int32_t n = 16;
    const auto tex = cMissionSelect::MakeDot(n);
    EXPECT_FLOAT_EQ(tex->GetPixel(0, 0).a, 0);
    EXPECT_GT(tex->GetPixel(8, 8).a, 0.8f);
    Obj<TavroEngine::Texture2D> panel;
    cMissionSelect::MakeTexture1(panel, 16);
    EXPECT_FLOAT_EQ(panel->GetPixel(15, 0).a, 0);
    EXPECT_FLOAT_EQ(panel->GetPixel(1, 0).a, 1);
}

namespace {

class OldSelectObjects : public Gui3DTests::Gui3DTest {
protected:
    void SetUp() override {
        EnsurePhysics2DModuleStarted();
        Gui3DTest::SetUp();
        Tovrin1::Sys::cResources::Setup();
        Tovrin1::Sys::cLayout::Setup();
    }
    void TearDown() override {
        Tovrin1::Sys::cLayout::Remove();
        Tovrin1::Sys::cResources::Remove();
        Gui3DTest::TearDown();
    }
};

Obj<cMissionSelect> Controller() {
    Obj<GameObjectApi> obj = GameObjectApi::Create(System::String(u"MissionSelect"));
    return obj->AddComponent<cMissionSelect>();
}

} // namespace

// Sprites: a mirrored rectangle gives a positive size; a piece index outside the table and short arrays are refused
// before anything is built.
TEST_F(OldSelectObjects, SpritesAndColliders) {
    const auto ms = Controller();
    const auto atlas = White(512);
    const auto deck = cMissionSelect::Rect_deck();
    const auto sprite = ms->MakeSprite(atlas, deck, {20}, {Vector3(0, 0, 0)}, {}, {eOriginIs::LEFT_TOP},
                                       Vector3(0, 0, 0), eLayout::CENTER, Color(1, 1, 1, 1), false, true);
    const auto mesh = sprite->GetComponent<TavroEngine::MeshFilter>()->sharedMesh();
    EXPECT_FLOAT_EQ(mesh->bounds().size().x, 48);
    EXPECT_FLOAT_EQ(mesh->bounds().size().y, 72);
    EXPECT_NE(sprite->GetComponent<cMissionPlane>(), nullptr);
    EXPECT_THROW(ms->MakeSprite(atlas, deck, {34}, {Vector3(0, 0, 0)}, {}, {eOriginIs::LEFT_TOP}, Vector3(0, 0, 0),
                                eLayout::CENTER, Color(1, 1, 1, 1), false, false),
                 System::ArgumentOutOfRangeException);
    EXPECT_THROW(ms->MakeSprite(atlas, deck, {1, 2}, {Vector3(0, 0, 0)}, {}, {eOriginIs::LEFT_TOP}, Vector3(0, 0, 0),
                                eLayout::CENTER, Color(1, 1, 1, 1), false, false),
                 System::ArgumentException);

    // A collider of insets (1, 4, 6, 7) on the 48 x 72 piece: the box shrinks from each side.
    const auto wall = ms->AddCollider(sprite, {1, 4, 6, 7}, 3, 1);
    const auto box = wall->GetComponent<TavroEngine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->size().x, 43);
    EXPECT_FLOAT_EQ(box->size().y, 59);
    EXPECT_EQ(wall->layer(), cMissionSelect::PANEL_LAYER);
    EXPECT_EQ(wall->GetComponent<cPanelCollider>()->id(), 3);
    EXPECT_EQ(wall->GetComponent<cPanelCollider>()->id2(), 1);
    const auto wallBody = wall->GetComponent<TavroEngine::Rigidbody2D>();
    ASSERT_NE(wallBody, nullptr);
    EXPECT_TRUE(static_cast<::Rigidbody2D*>(wallBody->GetCachedPtr())->IsKinematic());
    EXPECT_THROW(ms->AddCollider(sprite, {1, 4}, 0, 0), System::ArgumentException);

    // Without a mesh the "WALL" stays bare.
    const auto bare = ms->AddCollider(GameObjectApi::Create(System::String(u"Empty")), {0, 0, 0, 0}, 0, 0);
    EXPECT_EQ(bare->GetComponent<TavroEngine::BoxCollider2D>(), nullptr);
    EXPECT_EQ(bare->GetComponent<cPanelCollider>(), nullptr);

    // Layers: mode 1 twice changes nothing more; mode 0 restores what was moved and leaves the wall's layer.
    cMissionSelect::ChangeLayer({sprite}, 1);
    EXPECT_EQ(sprite->layer(), eLayer::GUI_Divide);
    cMissionSelect::ChangeLayer({sprite}, 1);
    EXPECT_EQ(sprite->layer(), eLayer::GUI_Divide);
    cMissionSelect::ChangeLayer({sprite}, 0);
    EXPECT_EQ(sprite->layer(), eLayer::GUI3D);
    EXPECT_EQ(wall->layer(), cMissionSelect::PANEL_LAYER);
}

// The start panel's revolver bar and deck status base: the revolver's 8-unit rectangle stretched to the bar's 300
// to the right of its 504-unit head; the deck's arrow and its mirror 280 either side of the middle.
TEST_F(OldSelectObjects, RevolverAndDeckBuilders) {
    const auto ms = Controller();
    ms->StartRect();
    ms->m_Tex_msn_orbe = White(512);
    ms->m_Tex_deck = White(512);
    const auto start = ms->gameObject()->AddComponent<cMissionSelectStart>();
    start->ms = ms.Get();
    const auto root = GameObjectApi::Create(System::String(u"StartRoot"));
    start->MakeOrbeumRevolver(root, Vector3(0, 0, float(cMissionSelect::MISSION_START_DEPTH)));
    start->MakeDeckStatusBase(root, 0, Vector3(0, 0, float(cMissionSelect::MISSION_START_DEPTH)));
    ASSERT_NE(start->m_StartPanel3A, nullptr);
    ASSERT_NE(start->m_StartPanel3B, nullptr);
    EXPECT_EQ(start->m_StartPanel3A->name().ToUTF8(), "ORBIUM REVOLVER");
    EXPECT_EQ(start->m_StartPanel3B->name().ToUTF8(), "Deck Status Base");
    EXPECT_EQ(start->m_StartPanel3A->transform()->parent(), root->transform());
    const auto bounds = [](const Obj<GameObjectApi>& o) {
        return o->GetComponent<TavroEngine::MeshFilter>()->sharedMesh()->bounds();
    };
    EXPECT_FLOAT_EQ(bounds(start->m_StartPanel3A).size().x, 504 + 300);
    EXPECT_FLOAT_EQ(bounds(start->m_StartPanel3A).size().y, 40);
    EXPECT_FLOAT_EQ(bounds(start->m_StartPanel3A).min().x, -504);
    EXPECT_FLOAT_EQ(bounds(start->m_StartPanel3B).size().x, 2 * (280 + 48));
    EXPECT_FLOAT_EQ(bounds(start->m_StartPanel3B).size().y, 72);
    EXPECT_FLOAT_EQ(bounds(start->m_StartPanel3B).center().y, 10);

    // Without the atlas neither is built.
    const auto bare = ms->gameObject()->AddComponent<cMissionSelectStart>();
    bare->ms = ms.Get();
    ms->m_Tex_msn_orbe = nullptr;
    bare->MakeOrbeumRevolver(root, Vector3(0, 0, 0));
    EXPECT_EQ(bare->m_StartPanel3A, nullptr);
}

// The start panel's builders read the controller's layout fields: moving the mission panel's, the boss status's and
// the start button's rectangles moves the pieces built after it by the same amount.
TEST_F(OldSelectObjects, StartPanelBuildersFollowTheLayoutFields) {
    const auto ms = Controller();
    ms->StartRect();
    ms->m_Tex_msn_title001 = ms->m_Tex_boss_st = ms->m_Tex_msn_orbe = White(512);
    const auto root = GameObjectApi::Create(System::String(u"StartRoot"));
    const auto build = [&] {
        const auto start = ms->gameObject()->AddComponent<cMissionSelectStart>();
        start->ms = ms.Get();
        start->m_MissionInfo = std::make_shared<cMissionInformation>(
            "Panel", "", 5, 3, "Boss", 100, 200, std::vector<uint8_t>{}, Tovrin1::GM::eMissionGoal::BOSS, std::nullopt,
            "m", Tovrin1::Map::eMap::m001002, eMissionDemoFlag::None, 0);
        const Vector3 pos(0, 0, float(cMissionSelect::MISSION_START_DEPTH));
        start->MakeMissionPanel(root, pos);
        start->MakeBossPanel(root, pos);
        start->MakeMissionStart(root, pos);
        return std::array{start->m_StartPanel1->transform()->localPosition(),
                          start->m_StartPanel2->transform()->localPosition(),
                          start->m_StartPanel4->transform()->localPosition()};
    };
    const auto before = build();
    // The boss name carries its colour prefix.
    const auto texts = root->GetComponentsInChildren<mbTextObj>(true);
    bool bossName = false;
    for (const auto& t : *texts)
        bossName = bossName || t->text.ToUTF8() == "[白]Boss";
    EXPECT_TRUE(bossName);
    ms->m_PANEL1_0 = TavroEngine::Rect(30, 40, 320, 120);
    ms->m_PANEL2_0 = TavroEngine::Rect(400, 70, 220, 110);
    ms->m_PANEL4 = TavroEngine::Rect(100, 380, 300, 40);
    const auto after = build();
    // The same move placed on a bare object by the layout.
    const auto moved = [](Vector3 from, float dx, float dy) {
        const auto probe = GameObjectApi::Create(System::String(u"Probe"));
        Tovrin1::Sys::cLayout::SetPosition(probe->transform(), eLayout::CENTER, 0, 0, 0);
        const Vector3 zero = probe->transform()->localPosition();
        Tovrin1::Sys::cLayout::SetPosition(probe->transform(), eLayout::CENTER, dx, dy, 0);
        const Vector3 d = probe->transform()->localPosition() - zero;
        return Vector3(from.x + d.x, from.y + d.y, from.z);
    };
    const Vector3 expected[] = {moved(before[0], 30, 40), moved(before[1], -20, 20), moved(before[2], -20, -20)};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(after[i].x, expected[i].x, 1e-3f) << "piece " << i;
        EXPECT_NEAR(after[i].y, expected[i].y, 1e-3f) << "piece " << i;
    }
}

// The goal lines name each enemy by its type's display name (id 0 "エネミー", a type no text names by its number); a
// boss goal names the boss, the convoy goal is its text.
TEST_F(OldSelectObjects, GoalTextsNameTheEnemyTypes) {
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\n38003,Charging Saucer\n"
                                      "Text_On_Mission_GoalView_Convoy_Title,Escort the truck\n"));
    EXPECT_EQ(
        cMissionSelectStart::getGoalTextEnemy({3, 2, 0, 5, 999, 1}),
        "[<c#ff0000]Charging Saucer[>]を2体倒せ!!\n[<c#ff0000]エネミー[>]を5体倒せ!!\n[<c#ff0000]999[>]を1体倒せ!!");
    EXPECT_EQ(cMissionSelectStart::getGoalText("Boss", 0), "[<c#ff0000]Boss[>]を倒せ!!");
    const auto ms = Controller();
    const auto start = ms->gameObject()->AddComponent<cMissionSelectStart>();
    start->m_MissionInfo = std::make_shared<cMissionInformation>(
        "Panel", "", 5, 3, "Boss", 100, 200, std::vector<uint8_t>{}, Tovrin1::GM::eMissionGoal::ENEMY,
        std::vector<int32_t>{3, 4}, "m", Tovrin1::Map::eMap::m001002, eMissionDemoFlag::None, 0);
    EXPECT_EQ(start->getGoalText(), "[<c#ff0000]Charging Saucer[>]を4体倒せ!!");
    start->m_MissionInfo->m_Goal = Tovrin1::GM::eMissionGoal::BOSS;
    EXPECT_EQ(start->getGoalText(), "[<c#ff0000]Boss[>]を倒せ!!");
    start->m_MissionInfo->m_Goal = Tovrin1::GM::eMissionGoal::CONVOY;
    EXPECT_EQ(start->getGoalText(), "Escort the truck");
    Localization::Clear();
}

// The builders no step calls: a two-text line from the rectangle's edges, the generated plane, the offset
// rectangle, the 2D boxes switched off with the object's own touch forgotten, and a capture's texture size.
TEST_F(OldSelectObjects, UncalledBuilders) {
    const auto ms = Controller();
    ms->m_PlaneTexture = White(8);
    const auto line = GameObjectApi::Create(System::String(u"Line"));
    ms->AddText2(line, "LEFT", "RIGHT", Vector3(10, 20, -1), TavroEngine::Rect(5, 6, 300, 40), eLayout::LEFT, 24, true);
    ASSERT_EQ(line->transform()->childCount(), 2);
    const auto left = line->transform()->GetChild(0), right = line->transform()->GetChild(1);
    EXPECT_LT(left->position().x, right->position().x);
    EXPECT_FLOAT_EQ(left->position().y, right->position().y);

    // The plane's mesh is generated at its position (and the object placed there as well).
    const auto plane = ms->MakePlane(Vector3(10, 0, -2), Vector2(64, 32), eLayout::CENTER, eOriginIs::Center,
                                     Color(1, 0, 0, 1), false);
    ASSERT_NE(plane, nullptr);
    EXPECT_NE(plane->GetComponent<cMissionPlane>(), nullptr);
    const auto planeBounds = plane->GetComponent<TavroEngine::MeshFilter>()->sharedMesh()->bounds();
    EXPECT_FLOAT_EQ(planeBounds.size().x, 64);
    EXPECT_FLOAT_EQ(planeBounds.center().x, 10);

    const auto r = cMissionSelect::GetRect(3, 4, TavroEngine::Rect(1, 2, 30, 40));
    EXPECT_FLOAT_EQ(r.x(), 4);
    EXPECT_FLOAT_EQ(r.y(), 6);
    EXPECT_FLOAT_EQ(r.width(), 30);
    EXPECT_FLOAT_EQ(r.height(), 40);

    const auto sprite =
        ms->MakeSprite(White(512), cMissionSelect::Rect_deck(), {20}, {Vector3(0, 0, 0)}, {}, {eOriginIs::LEFT_TOP},
                       Vector3(0, 0, 0), eLayout::CENTER, Color(1, 1, 1, 1), false, true);
    const auto wall = ms->AddCollider(sprite, {0, 0, 0, 0}, 1, 1);
    const auto own = wall->GetComponent<cPanelCollider>();
    own->m_Enter = own->m_Exit = true;
    cMissionSelect::ClearCollider2D({sprite, nullptr});
    EXPECT_FALSE(wall->GetComponent<TavroEngine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(own->Enter()) << "only an object's own panel collider is cleared";
    cMissionSelect::ClearCollider2D({wall});
    EXPECT_FALSE(own->Enter());
    EXPECT_FALSE(own->Exit());

    const auto shot = cMissionSelect::Capture(TavroEngine::Rect(0, 0, 10.4f, 5.6f), 2, 3);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 12);
    EXPECT_EQ(shot->height(), 9);
}

#include "game/mission/oldselect/cMissionSelectCategory.h"
#include "game/sys/cCoordinate.h"

namespace {

// The scroll bar's four part prefabs (bare objects: the bar places them).
void ScrollBarPrefabs() {
    for (const char* part : {"top", "middle", "bottom", "knob"}) {
        const std::string path = std::string("Assets/ABResources/Home/scrollbar/scrollbar_") + part + ".prefab";
        Obj<GameObjectApi> prefab = GameObjectApi::Create(System::String::FromUTF8(part));
        prefab->SetActive(false);
        Tovrin1::Sys::cResources::RegistLoadedAssets(std::string("Home_scrollbar_") + part, {{path, prefab}});
    }
}

bool RenderersOn(const Obj<GameObjectApi>& panel) {
    bool on = false;
    const auto renderers = panel->GetComponentsInChildren<TavroEngine::Renderer>(true);
    for (const auto& r : *renderers)
        on = on || r->enabled();
    return on;
}

} // namespace

// The category and theme lists scroll as the mission list does: five panels or more get the scroll bar and the
// clipping camera of their own name; the fifth starts hidden until the list is in place; four panels do not scroll.
TEST_F(OldSelectObjects, CategoryAndThemeListsOfFiveOrMoreScroll) {
    ScrollBarPrefabs();
    // The main 2D camera the clipping cameras copy.
    const auto manager = GameObjectApi::Create(System::String(u"GameManager"));
    const auto cameraObject = GameObjectApi::Create(System::String(u"CameraGUI3D"));
    cameraObject->transform()->set_parent(manager->transform());
    Tovrin1::Sys::cCameraGUI3D::Init(cameraObject, 90);
    const auto ms = Controller();
    ms->StartRect();
    ms->m_Tex_msn_bn000 = White(512);
    ms->m_PanelRoot = GameObjectApi::Create(System::String(u"PanelRoot"));
    const auto category = ms->gameObject()->AddComponent<cMissionSelectCategory>();
    const auto theme = ms->gameObject()->AddComponent<cMissionSelectTheme>();
    category->ms = theme->ms = ms.Get();

    auto themes = [](int n) {
        std::vector<cMissionThemeInformationPtr> list;
        for (int i = 0; i < n; ++i)
            list.push_back(std::make_shared<cMissionThemeInformation>(
                eMissionTheme::VOSTREL, "Theme " + std::to_string(i), std::vector<cMissionInformationPtr>{}, true));
        return list;
    };
    std::vector<std::shared_ptr<cMissionCategoryInformation>> categories;
    for (eMissionCategory c : {eMissionCategory::NORMAL, eMissionCategory::DAILY, eMissionCategory::RAID,
                               eMissionCategory::EMERGENCY, eMissionCategory::CHALLENGE})
        categories.push_back(
            std::make_shared<cMissionCategoryInformation>(c, eDayOfWeek::WEEK_MONDAY, themes(1), true));
    category->SetupMissionCategory(&categories, ms->m_PanelRoot, 480, 200);
    ASSERT_EQ(category->m_MissionCategoryObj.size(), 5u);
    EXPECT_TRUE(category->m_ScrollBar != nullptr);
    EXPECT_NE(GameObjectApi::Find(System::String(u"DIV Camera Cat")), nullptr);
    EXPECT_FALSE(RenderersOn(category->m_MissionCategoryObj[4]));
    EXPECT_TRUE(RenderersOn(category->m_MissionCategoryObj[3]));

    const auto five = themes(5);
    theme->SetupMissionTheme(&five, ms->m_PanelRoot, 480, 200);
    EXPECT_TRUE(theme->m_ScrollBar != nullptr);
    EXPECT_NE(GameObjectApi::Find(System::String(u"DIV Camera Theme")), nullptr);

    const auto four = themes(4);
    theme->SetupMissionTheme(&four, ms->m_PanelRoot, 480, 200);
    EXPECT_FALSE(theme->m_ScrollBar != nullptr);
}
