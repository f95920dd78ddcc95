// The older customisation mode's orbium and material views on the 2D layer's fixture (objects made, no art
// loaded): the pit editor's working copy, the sort window's toggles and choice, the thumbnails' parameter and
// badges, the material list's kinds and counts, the synthesis lists' modes, sort hand-over and teardown order, and
// the weapon panel's rebuild rule.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/custom/legacy/cOrbiumSynthesis.h"
#include "game/custom/legacy/cRecipeViews.h"
#include "game/custom/legacy/cWeaponCraft.h"
#include "game/custom/legacy/mbCustomTop.h"
#include "game/debug/cDumpSettings.h"
#include "game/duel/eDuelKeys.h"
#include "game/gui3d/old/cCommonSelect.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "game/sys/cTextObj.h"
#include "game/sys/mbGuiScrollBar.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/gui3d/common/CommonAtlasFixture.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace Tovrin1::Custom;
using Tovrin1::GM::cOrbium;
using Tovrin1::GM::cPlayerWealth;
using Tovrin1::GM::cWeapon;
using Tovrin1::GM::eOrbiumFlag;
using Tovrin1::Model::eIngredient;

// Notes its tag when its object goes.
class mbOrbiumTeardownProbe : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbOrbiumTeardownProbe, TavroEngine::ScriptBehaviour)
public:
    static inline std::vector<std::string> gone;
    std::string tag;
    void OnDestroy() { gone.push_back(tag); }
};
TAVRO_REGISTER_SCRIPT_CLASS(mbOrbiumTeardownProbe, "", "Tovrin1.dll") {}

namespace {

// How many touch layers stand over the registry's first button (the list's own).
int32_t LayersOverTheList() {
    const auto& buttons = Tovrin1::Sys::cButtonReceiver::instance()->buttons();
    return buttons.empty() ? -1 : buttons.front()->m_overlap;
}

// The old list, noting at each order test of its sort whether the sort window still stands and how many touch
// layers stand over the list.
class SortProbeList : public cOrbiumListOld {
public:
    bool checkMoreFront(const ContainerRef& thum1, const ContainerRef& thum2) override {
        seen.push_back({controls().sortWindow() != nullptr, LayersOverTheList()});
        return cOrbiumListOld::checkMoreFront(thum1, thum2);
    }
    std::vector<std::pair<bool, int32_t>> seen;
};

class OrbiumViewsTest : public Gui3DTests::CommonAtlasTest {
protected:
    void SetUp() override {
        CommonAtlasTest::SetUp();
        Tovrin1::Sys::cButtonReceiver::Setup();
        Tovrin1::Sys::cLayout::Setup();
        cPlayerWealth::setup();
        // The lists' scroll bar is made of four prefab parts: empty stand-ins registered where it loads them.
        std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> parts;
        for (const char* part : {"top", "middle", "bottom", "knob"})
            parts.push_back({std::string(Tovrin1::Sys::mbGuiScrollBar::ASSET_PATH) + "scrollbar_" + part + ".prefab",
                             TavroEngine::GameObject::Create(System::String::FromUTF8(part))});
        Tovrin1::Sys::cResources::RegistLoadedAssets("ScrollBar", parts);
    }
    void TearDown() override {
        cPlayerWealth::remove();
        Tovrin1::Sys::cLayout::Remove();
        Tovrin1::Sys::cButtonReceiver::Remove();
        CommonAtlasTest::TearDown();
    }
    Tovrin1::Sys::cButtonInfo m_Info{nullptr};
};

TEST_F(OrbiumViewsTest, MountWindowEditsACopyAndWritesItBackOnRequest) {
    auto weapon = std::make_shared<cWeapon>(4);
    weapon->initialize(6, 1); // two open pits of four
    ASSERT_EQ(weapon->getMaxPitNumber(), 4);
    ASSERT_EQ(weapon->getAvailablePitNumber(), 2);
    auto first = std::make_shared<cOrbium>(1), second = std::make_shared<cOrbium>(2);
    second->setFlag(eOrbiumFlag::New, true);
    weapon->setOrbium(0, first);
    weapon->setOrbiumRatio(0, 0.155f);

    cOrbiumMountWindow mmw;
    mmw.setWeapon(weapon);
    EXPECT_EQ(mmw.getNextIndex(), 1);
    ASSERT_EQ(mmw.m_Orbiums.size(), 4u);
    for (size_t i : {size_t(2), size_t(3)}) // the closed pits show the lock
        EXPECT_EQ(mmw.m_Orbiums[i]->name().ToUTF8(), "mt_lock") << i;
    EXPECT_EQ(mmw.m_Orbiums[1]->name().ToUTF8(), "dummy_orbium");
    EXPECT_NE(mmw.m_Ratios[0], nullptr);
    EXPECT_EQ(mmw.m_Ratios[1], nullptr);

    mmw.setOrbium(second, 1);
    mmw.searchEmptyPit();
    EXPECT_EQ(mmw.getNextIndex(), -1);
    EXPECT_EQ(mmw.getOrbiumIndex(second), 1);
    EXPECT_EQ(mmw.getOrbiumIndex(std::make_shared<cOrbium>(2)), -1); // identity, not equal contents
    EXPECT_EQ(weapon->getOrbium(1), nullptr);                        // nothing written yet

    mmw.setOrbium(nullptr, 0);
    mmw.setOrbium(first, 7); // outside the candidates: nothing
    mmw.searchEmptyPit();
    EXPECT_EQ(mmw.getNextIndex(), 0);
    EXPECT_EQ(mmw.m_Orbiums[0]->name().ToUTF8(), "dummy_orbium");

    mmw.storeOrbiumPits();
    EXPECT_EQ(weapon->getOrbium(0), nullptr);
    EXPECT_EQ(weapon->getOrbium(1), second);
    Tovrin1::GM::cOrbiumBox box;
    box.NewSign = true;
    EXPECT_TRUE(cWeaponCraft::ClearFittedNewMarks(*weapon, box));
    EXPECT_FALSE(second->checkFlag(eOrbiumFlag::New));
    EXPECT_FALSE(box.NewSign);

    mmw.loadOrbiumPits(); // discarding an edit reads the weapon again
    mmw.setOrbium(nullptr, 1);
    mmw.loadOrbiumPits();
    EXPECT_EQ(mmw.getOrbiumIndex(second), 1);
}

TEST_F(OrbiumViewsTest, MountLinksFollowTheConnectPattern) {
    auto weapon = std::make_shared<cWeapon>(4);
    weapon->initialize(6, 1);
    for (const auto& [connect, first, second] : {std::tuple{0, false, false}, std::tuple{1, true, false},
                                                 std::tuple{2, false, true}, std::tuple{3, true, true}}) {
        weapon->orbiumConnect = connect;
        cOrbiumMount mount;
        mount.setWeapon(weapon);
        EXPECT_EQ(mount.m_1stLink != nullptr, first) << connect;
        EXPECT_EQ(mount.m_2ndLink != nullptr, second) << connect;
        EXPECT_EQ(mount.m_Orbiums[1], nullptr) << "an open empty pit shows nothing";
    }
}

TEST_F(OrbiumViewsTest, SortWindowTogglesElementsAndChoosesOneSortType) {
    cOrbiumSortWindow window(eSortType::Atk, 0);
    window.setPosition(Tovrin1::Sys::eLayout::CENTER, TavroEngine::Vector3(197.5f, 174, -300));
    for (int32_t i = 0; i < cOrbiumSortWindow::ELEMENTS; ++i)
        EXPECT_TRUE(window.elementShowsOn(i)) << i; // a clear bit shows highlighted
    EXPECT_EQ(window.getFilterFlag(), 0);
    window.tapElementFire(m_Info);
    EXPECT_EQ(window.getFilterFlag(), 1);
    EXPECT_FALSE(window.elementShowsOn(0));
    window.tapElementFire(m_Info);
    EXPECT_EQ(window.getFilterFlag(), 0);
    window.tapElementBlizzard(m_Info);
    EXPECT_EQ(window.getFilterFlag(), 1 << 1);
    window.tapSortHp(m_Info);
    EXPECT_EQ(window.getSortType(), eSortType::Hp);
    EXPECT_TRUE(window.sortShowsOn(int32_t(eSortType::Hp)));
    EXPECT_FALSE(window.isCanceld());
    // A second placement moves the window and keeps the word and the choice.
    window.setPosition(Tovrin1::Sys::eLayout::CENTER, TavroEngine::Vector3(0, 0, -300));
    EXPECT_EQ(window.getFilterFlag(), 1 << 1);
    window.tapCancel(m_Info);
    EXPECT_TRUE(window.isCanceld());
    EXPECT_EQ(window.getSortType(), eSortType::Hp);
}

TEST_F(OrbiumViewsTest, OldThumbnailParameterAndBadges) {
    auto orbium = std::make_shared<cOrbium>();
    orbium->initialize(2, 1); // rarity 2
    orbium->setFlag(eOrbiumFlag::New, true);
    orbium->setFlag(eOrbiumFlag::Equip, true);
    cOrbiumThumbnailOld thumb;
    thumb.setPosition(Tovrin1::Sys::eLayout::CENTER, TavroEngine::Vector3(100, 100, -100));
    thumb.setOrbium(orbium);
    ASSERT_NE(thumb.getGameObject(), nullptr);
    for (const auto& [param, text] :
         {std::pair{eOrbiumParam::Level, std::string("1")},
          std::pair{eOrbiumParam::Rarity, std::to_string(int32_t(Tovrin1::Duel::eTexScrap::OrbiumRank_N) + 2)},
          std::pair{eOrbiumParam::Cost, std::to_string(orbium->getCost())},
          std::pair{eOrbiumParam::Max, std::string()}}) {
        thumb.changeParam(param);
        EXPECT_EQ(thumb.m_ParamText, text) << ToString(param);
    }
    for (const auto& [number, shown] :
         {std::pair{3, 3}, std::pair{6, 0}, std::pair{5, 5}, std::pair{0, 0}, std::pair{-1, 0}}) {
        thumb.select(number);
        EXPECT_EQ(thumb.m_SelectNumber, shown) << number;
    }
    // The same orbium again keeps the view (and its badge); another rebuilds it without parameter or badge.
    thumb.select(2);
    thumb.changeParam(eOrbiumParam::Level);
    thumb.setOrbium(orbium);
    EXPECT_EQ(thumb.m_ParamText, "1");
    EXPECT_EQ(thumb.m_SelectNumber, 2);
    thumb.setOrbium(std::make_shared<cOrbium>(3));
    EXPECT_EQ(thumb.m_ParamText, "");
    EXPECT_EQ(thumb.m_SelectNumber, 0);
    EXPECT_EQ(thumb.m_ParamNumber, nullptr);
}

TEST_F(OrbiumViewsTest, MaterialListShowsHeldKindsInIdOrder) {
    auto& box = cPlayerWealth::Instance()->IngredientBox;
    box.add(eIngredient(5), 3);
    box.add(eIngredient(2), 1);
    box.add(eIngredient(9), 1);
    box.remove(eIngredient(9), 1); // obtained once, none held: not listed
    box.add(eIngredient(24), 2);   // an additional material
    cIngredientList list;
    list.createView();
    ASSERT_EQ(list.containerNumber(), 3);
    const struct {
        int32_t id, count;
        float x;
    } rows[] = {{2, 1, 300}, {5, 3, 440}, {24, 2, 580}};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(int32_t(list.container(i)->getData()->getID()), rows[i].id);
        EXPECT_EQ(list.container(i)->numberText(), std::to_string(rows[i].count));
        EXPECT_FLOAT_EQ(list.container(i)->m_Position.x, rows[i].x);
    }
    list.destroyView();
    list.set_IsReinforce(true); // only additional materials, read at the next build
    list.createView();
    ASSERT_EQ(list.containerNumber(), 1);
    EXPECT_EQ(int32_t(list.container(0)->getData()->getID()), 24);
}

TEST_F(OrbiumViewsTest, SynthesisListsByModeAndFlag) {
    auto& box = cPlayerWealth::Instance()->OrbiumBox;
    auto plain = std::make_shared<cOrbium>(), equipped = std::make_shared<cOrbium>(),
         material = std::make_shared<cOrbium>();
    plain->initialize(1, 1);
    equipped->initialize(2, 2);
    equipped->setFlag(eOrbiumFlag::Equip, true);
    material->initialize(101, 3); // kinds above 100 are synthesis materials
    ASSERT_TRUE(material->checkFlag(eOrbiumFlag::JustAsSynthesisIngredient));
    for (const auto& o : {plain, equipped, material})
        box.addOrbium(o);

    cOrbiumListOld list;
    list.createView();
    EXPECT_EQ(list.containerNumber(), 2); // the base choice leaves the material out
    EXPECT_EQ(list.controls().viewParamText(), "[e黒]Level");
    list.changeMode(eOrbiumListMode::SynthesisSelect);
    ASSERT_EQ(list.containerNumber(), 2); // the material choice leaves the equipped one out
    EXPECT_EQ(list.container(1)->getOrbium(), material);
    EXPECT_EQ(list.container(0)->getThumbnail()->m_ParamSelect, eOrbiumParam::Rarity);
    list.changeMode(eOrbiumListMode::SynthesisSelect); // the same mode changes nothing
    list.changeMode(eOrbiumListMode::SingleSelect);
    EXPECT_EQ(list.containerNumber(), 2);
    EXPECT_NE(list.controls().m_ViewParamTextParent, nullptr);
    // The plate cycles Level -> Rarity -> Cost -> Level.
    for (const char* name : {"Rarity", "Cost", "Level"}) {
        list.tapViewParam(m_Info);
        EXPECT_EQ(list.controls().viewParamText(), std::string("[e黒]") + name);
        EXPECT_EQ(list.container(0)->getThumbnail()->m_ParamSelect, list.expandedParam()->ViewParam);
    }

    cIngredientListOld materials;
    materials.createView();
    ASSERT_EQ(materials.containerNumber(), 1);
    EXPECT_EQ(materials.container(0)->getOrbium(), material);
}

TEST_F(OrbiumViewsTest, SortWindowHandOverHoldsTheListUntilClosed) {
    auto& box = cPlayerWealth::Instance()->OrbiumBox;
    for (int32_t id : {1, 2, 3}) {
        auto o = std::make_shared<cOrbium>();
        o->initialize(id, id);
        o->setFlag(eOrbiumFlag::Favorite, id == 3);
        box.addOrbium(o);
    }
    SortProbeList list;
    list.createView();
    ASSERT_EQ(LayersOverTheList(), 0);
    list.tapSort(m_Info);
    ASSERT_TRUE(list.controls().sorting());
    ASSERT_EQ(LayersOverTheList(), 1) << "the window's layer over the list";
    list.controls().m_SortWindow->tapSortFavorite(m_Info);
    list.update();
    EXPECT_EQ(list.container(0)->getOrbium()->getID(), 1); // still open: nothing moves
    EXPECT_TRUE(list.seen.empty());
    list.controls().m_SortWindow->tapCancel(m_Info);
    list.update();
    EXPECT_FALSE(list.controls().sorting());
    EXPECT_EQ(list.controls().m_SortType, eSortType::Favorite);
    EXPECT_EQ(list.container(0)->getOrbium()->getID(), 3); // the favourite ahead, the others in their order
    EXPECT_EQ(list.container(1)->getOrbium()->getID(), 1);
    // The sort ran while the window and its layer still stood; both went after it.
    ASSERT_FALSE(list.seen.empty());
    for (const auto& [window, layers] : list.seen) {
        EXPECT_TRUE(window);
        EXPECT_EQ(layers, 1);
    }
    EXPECT_EQ(list.controls().sortWindow(), nullptr);
    EXPECT_EQ(LayersOverTheList(), 0);
}

// Taking the old list's view down removes its parts in their order: the sort button, the entries, the parameter
// plate.
TEST_F(OrbiumViewsTest, TakingDownTheOldListRemovesButtonsThenEntriesThenThePlate) {
    auto& box = cPlayerWealth::Instance()->OrbiumBox;
    for (int32_t id : {1, 2}) {
        auto o = std::make_shared<cOrbium>();
        o->initialize(id, id);
        box.addOrbium(o);
    }
    cOrbiumListOld list;
    list.createView();
    ASSERT_EQ(list.containerNumber(), 2);
    const auto tag = [](const Obj<TavroEngine::GameObject>& go, const char* name) {
        ASSERT_NE(go, nullptr) << name;
        go->AddComponent<mbOrbiumTeardownProbe>()->tag = name;
    };
    tag(list.controls().m_Buttons[0]->getParent(), "sort button");
    tag(list.container(0)->getGameObject(), "entry 0");
    tag(list.container(1)->getGameObject(), "entry 1");
    tag(list.controls().m_ViewParamTextParent, "plate");
    mbOrbiumTeardownProbe::gone.clear();
    list.destroyView();
    Frame();
    EXPECT_EQ(mbOrbiumTeardownProbe::gone, (std::vector<std::string>{"sort button", "entry 0", "entry 1", "plate"}));
}

TEST_F(OrbiumViewsTest, StatusPanelBuildsOncePerWeapon) {
    auto weapon = std::make_shared<cWeapon>();
    weapon->initialize(1, 1);
    cFeverGage gauge;
    gauge.setWeapon(weapon);
    gauge.setWeapon(weapon);
    EXPECT_EQ(gauge.m_Builds, 1);
    EXPECT_EQ(gauge.getGameObject()->name().ToUTF8(), "cFeverGage");
    gauge.setWeapon(nullptr);
    EXPECT_EQ(gauge.getGameObject(), nullptr);
    cSuccessRatio ratio;
    ratio.setWeapon(weapon);
    EXPECT_EQ(ratio.getGameObject()->name().ToUTF8(), "cSuccessRatio");
}

TEST_F(OrbiumViewsTest, OrbiumListMarksThePitsOfTheEditedCopy) {
    auto& box = cPlayerWealth::Instance()->OrbiumBox;
    std::vector<std::shared_ptr<cOrbium>> orbs;
    for (int32_t id = 1; id <= 4; ++id) {
        orbs.push_back(std::make_shared<cOrbium>());
        orbs.back()->initialize(id, id);
        box.addOrbium(orbs.back());
    }
    auto weapon = std::make_shared<cWeapon>(4);
    weapon->initialize(63, 1); // four open pits
    ASSERT_EQ(weapon->getAvailablePitNumber(), 4);
    cOrbiumMountWindow mmw;
    mmw.setWeapon(weapon);
    mmw.setOrbium(orbs[1], 0);
    mmw.setOrbium(orbs[3], 2);
    cOrbiumList list;
    list.createView();
    ASSERT_EQ(list.containerNumber(), 4);
    list.container(0)->select(4); // a stale badge goes
    EXPECT_EQ(list.container(0)->m_SelectNumber, 4);
    list.updateEquip(mmw);
    for (const auto& [entry, badge] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 0}, std::pair{3, 3}})
        EXPECT_EQ(list.container(entry)->m_SelectNumber, badge) << entry;
    // Seven orbium: three rows of three against two visible, so the bar scrolls 130 (10 - 1 x 140).
    for (int32_t id = 5; id <= 7; ++id)
        box.addOrbium(std::make_shared<cOrbium>(id));
    EXPECT_FLOAT_EQ(ScrollMinimum(7, *list.expandedParam()), -130);
}

// A tap names its entry: the first one holding the tapped orbium, and none (not the last tap's) for an orbium no
// entry holds.
TEST_F(OrbiumViewsTest, ATapSelectsTheEntryHoldingItsOrbiumOrNone) {
    auto& box = cPlayerWealth::Instance()->OrbiumBox;
    std::vector<std::shared_ptr<cOrbium>> orbs;
    for (int32_t id = 1; id <= 2; ++id) {
        orbs.push_back(std::make_shared<cOrbium>());
        orbs.back()->initialize(id, id);
        box.addOrbium(orbs.back());
    }
    cOrbiumList list;
    list.createView();
    ASSERT_EQ(list.containerNumber(), 2);
    // A touch inside the list's area, in the screen's pixels as the receiver reports it.
    Tovrin1::Sys::cLayout::instance()->Update();
    const TavroEngine::Vector3 gui = Tovrin1::Sys::cLayout::GetGUImatrix(list.expandedParam()->Layout)
                                         .MultiplyPoint3x4(TavroEngine::Vector3(400, 200, 0));
    Tovrin1::Sys::cButtonInfo info(nullptr);
    info.m_mousePosition = TavroEngine::Vector3(gui.x, float(Tovrin1::Sys::cScreen::height()) - gui.y, 0);
    ASSERT_TRUE(list.tapThumbnail(list.container(1)->getData(), info));
    EXPECT_EQ(list.SelectedContainer(), list.container(1));
    auto stranger = std::make_shared<cOrbium>();
    stranger->initialize(9, 9);
    ASSERT_TRUE(list.tapThumbnail(stranger, info));
    EXPECT_EQ(list.SelectedData(), stranger);
    EXPECT_EQ(list.SelectedContainer(), nullptr);
}

TEST_F(OrbiumViewsTest, RecipeRowsAndTheAdditionalSlot) {
    auto& box = cPlayerWealth::Instance()->IngredientBox;
    const auto recipe = Tovrin1::GM::eWeaponRecipe(3); // three materials
    ASSERT_EQ(Tovrin1::GM::cWeaponRecipeDB::getIngredientNumber(recipe), 3);
    const eIngredient first = Tovrin1::GM::cWeaponRecipeDB::getIngredient(recipe, 0);
    box.add(first, Tovrin1::GM::cWeaponRecipeDB::getNumber(recipe, 0)); // exactly enough of the first
    cRecipeView view;
    view.setRecipe(recipe);
    ASSERT_EQ(view.m_IngredientNumber, 3);
    EXPECT_EQ(view.m_HeldTexts[0], std::to_string(Tovrin1::GM::cWeaponRecipeDB::getNumber(recipe, 0)));
    EXPECT_EQ(view.m_HeldTexts[1], "[c赤]0");
    // The same recipe keeps the view even when the holdings changed; None clears it.
    box.add(Tovrin1::GM::cWeaponRecipeDB::getIngredient(recipe, 1), 9);
    view.setRecipe(recipe);
    EXPECT_EQ(view.m_HeldTexts[1], "[c赤]0");
    view.setRecipe(Tovrin1::GM::eWeaponRecipe::None);
    EXPECT_EQ(view.getGameObject(), nullptr);
    EXPECT_EQ(view.m_IngredientNumber, 0);

    cAdditionRecipe slot;
    int32_t taps = 0;
    slot.setIngredient(eIngredient(24));
    slot.setCallBack([&taps](const IngredientDBRef&, Tovrin1::Sys::cButtonInfo&) { return ++taps > 0; });
    EXPECT_FALSE(slot.m_Thumbs[0]->tap(m_Info)); // the callback reaches the thumbnail at the next build
    slot.createView();
    EXPECT_TRUE(slot.m_Thumbs[0]->tap(m_Info));
    EXPECT_EQ(taps, 1);
    EXPECT_NE(slot.getGameObject(), nullptr);
}

TEST_F(OrbiumViewsTest, SynthesisWindowNamesTheOrbiumByItsName) {
    ASSERT_TRUE(Gui3DTests::InstallTestFont());
    Tovrin1::Sys::cTextObj::Setup();
    auto orbium = std::make_shared<cOrbium>();
    orbium->initialize(7, 1);
    orbium->setName("Ember");
    cOrbiumSynthesisResult window;
    window.result(Tovrin1::Sys::eLayout::CENTER, TavroEngine::Vector3(0, 0, 0), orbium, {});
    ASSERT_NE(window.nameObj(), nullptr);
    const Obj<mbTextObj> text = window.nameObj()->GetComponent<mbTextObj>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text.ToUTF8(), "Ember");
    window.destroy();
    EXPECT_EQ(window.nameObj(), nullptr);
    // An orbium made from its kind alone (a grant, a prize; here before the texts are loaded, as a grant at boot is)
    // carries the kind's name from the texts, and the window shows it as it stands.
    auto granted = std::make_shared<cOrbium>();
    granted->initialize(7, 1);
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\nOrbium_Name_7,Thunder\n"));
    window.result(Tovrin1::Sys::eLayout::CENTER, TavroEngine::Vector3(0, 0, 0), granted, {});
    ASSERT_NE(window.nameObj(), nullptr);
    EXPECT_EQ(window.nameObj()->GetComponent<mbTextObj>()->text.ToUTF8(), "Thunder");
    window.destroy();
    Localization::Clear();
    Tovrin1::Sys::cTextObj::Remove();
    Gui3DTests::UninstallTestFont();
}

// Every kind the debug grant gives (and so every prize kind) has its name in the game's texts, so no thumbnail or
// window of the mode shows a blank name.
TEST_F(OrbiumViewsTest, EveryGrantedKindIsNamedByTheTexts) {
    ASSERT_TRUE(Localization::LoadCSV(Gui3DTests::ContentText("text/Localization.csv")));
    for (int32_t id = 1; id <= Tovrin1_Debug::cDumpItemSettings::ORBIUM_COUNT; ++id) {
        cOrbium orbium;
        orbium.initialize(id, 1);
        EXPECT_FALSE(orbium.getName().empty()) << id;
    }
    Localization::Clear();
}

TEST_F(OrbiumViewsTest, EvolutionPhaseStepsBackToItsEnd) {
    cOrbiumEvolutionMode mode;
    EXPECT_FALSE(mode.isEnd());
    mode.back();
    EXPECT_TRUE(mode.isEnd());
    mode.back(); // stays at None
    EXPECT_EQ(mode.phase(), cOrbiumEvolutionMode::ePhase::None);
}

} // namespace

namespace {
// How far right of its window's root a design x lies, in world units (windows are built under LEFT).
float DesignX(float x) {
    const Obj<TavroEngine::GameObject> probe = TavroEngine::GameObject::Create(System::String(u"probe"));
    Tovrin1::Sys::cLayout::SetPosition(probe->transform(), Tovrin1::Sys::eLayout::LEFT, x, 0, 0);
    const float at = probe->transform()->position().x;
    Tovrin1::Sys::cLayout::SetPosition(probe->transform(), Tovrin1::Sys::eLayout::LEFT, 0, 0, 0);
    const float origin = probe->transform()->position().x;
    TavroEngine::Object::DestroyImmediate(probe);
    return at - origin;
}

float FromRoot(const Obj<TavroEngine::GameObject>& obj, const Obj<TavroEngine::GameObject>& root) {
    return obj->transform()->position().x - root->transform()->position().x;
}
} // namespace

TEST_F(OrbiumViewsTest, ValueColumnsStandWhereTheWindowsPlaceThem) {
    // The texts are laid out with the test font, so each is an object with a width.
    ASSERT_TRUE(Gui3DTests::InstallTestFont());
    Tovrin1::Sys::cTextObj::Setup();
    struct Font {
        ~Font() {
            Tovrin1::Sys::cTextObj::Remove();
            Gui3DTests::UninstallTestFont();
        }
    } font;
    auto weapon = std::make_shared<cWeapon>();
    weapon->initialize(1, 1);
    cWeaponCatalogWindow catalogue;
    catalogue.setWeapon(weapon);
    cFeverGage panel;
    panel.setWeapon(weapon);
    cWeaponDetailWindow detail;
    detail.setWeapon(weapon);
    cIngredientDetailWindow material;
    material.setIngredient(std::make_shared<Tovrin1::GM::cIngredientDB>(eIngredient(1)));
    struct Row {
        const char* what;
        const Obj<TavroEngine::GameObject>& value;
        const Obj<TavroEngine::GameObject>& root;
        float x;
    };
    for (const Row& r : {Row{"catalogue grade", catalogue.m_GradeValue, catalogue.m_Parent, 256},
                         Row{"catalogue attack", catalogue.m_AttackValue, catalogue.m_Parent, 256},
                         Row{"catalogue speed", catalogue.m_SpeedValue, catalogue.m_Parent, 256},
                         Row{"panel grade", panel.m_GradeValue, panel.m_Parent, 256},
                         Row{"panel attack", panel.m_AttackValue, panel.m_Parent, 256},
                         Row{"detail grade", detail.m_GradeValue, detail.m_Parent, 256},
                         Row{"detail speed", detail.m_SpeedValue, detail.m_Parent, 256},
                         Row{"material grade", material.m_GradeValue, material.m_Parent, 320},
                         Row{"material attack", material.m_AttackValue, material.m_Parent, 320},
                         Row{"material speed", material.m_SpeedValue, material.m_Parent, 320}}) {
        ASSERT_NE(r.value, nullptr) << r.what;
        EXPECT_NEAR(FromRoot(r.value, r.root), DesignX(r.x), 1e-3f) << r.what;
    }
    // A caption this font draws wider than its room is narrowed to end before its value; its left edge stays.
    EXPECT_NEAR(FromRoot(material.m_GradeCaption, material.m_Parent), DesignX(160), 1e-3f);
    EXPECT_LT(material.m_GradeCaption->transform()->localScale().x, material.m_GradeValue->transform()->localScale().x);
    // The catalogue's Grade row shows the level, the status panel's the rarity.
    auto ranked = std::make_shared<cWeapon>();
    ranked->initialize(1, 7);
    for (int32_t i = 0; i < 4; ++i)
        ranked->addLevel();
    ASSERT_NE(ranked->getLevel(), ranked->getRarity());
    catalogue.setWeapon(ranked);
    panel.setWeapon(ranked);
    EXPECT_EQ(catalogue.m_GradeString, std::to_string(ranked->getLevel()));
    EXPECT_EQ(panel.m_GradeString, std::to_string(ranked->getRarity()));
}

TEST_F(OrbiumViewsTest, ThumbnailBacksAndPitLinksSitWithTheirParts) {
    auto weapon = std::make_shared<cWeapon>(4);
    weapon->initialize(6, 1);
    weapon->orbiumConnect = 3;
    cWeaponThumbnail thumb;
    thumb.setPosition(Tovrin1::Sys::eLayout::LEFT, TavroEngine::Vector3(100, 100, -100));
    thumb.setData(weapon);
    ASSERT_NE(thumb.m_Back, nullptr);
    EXPECT_NEAR(thumb.m_Back->transform()->position().x, thumb.getGameObject()->transform()->position().x, 1e-4f);
    EXPECT_NEAR(thumb.m_Back->transform()->position().y, thumb.getGameObject()->transform()->position().y, 1e-4f);
    // Without the chase-and-duel atlas its sprites are empty holders of their names, not frames.
    EXPECT_EQ(thumb.m_Back->name().ToUTF8(), "icon_bg1");
    EXPECT_EQ(thumb.m_Back->GetComponent<TavroEngine::Renderer>(), nullptr);
    // The links lie at the pit frames' depth, in the window and in the compact picture.
    cOrbiumMountWindow mmw;
    mmw.setWeapon(weapon);
    cOrbiumMount mount;
    mount.setWeapon(weapon);
    for (const auto& [pit, link] : {std::pair{mmw.m_Pits[0], mmw.m_1stLink}, std::pair{mmw.m_Pits[2], mmw.m_2ndLink},
                                    std::pair{mount.m_Pits[0], mount.m_1stLink},
                                    std::pair{mount.m_Pits[2], mount.m_2ndLink}}) {
        ASSERT_NE(link, nullptr);
        EXPECT_NEAR(link->transform()->position().z, pit->transform()->position().z, 1e-4f);
        EXPECT_EQ(link->name().ToUTF8(), "mt_slot2");
    }
}

TEST_F(OrbiumViewsTest, NumberStylesAndRootNames) {
    const auto style = OldThumbnailNumberStyle();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->fontSize(), 24);
    EXPECT_EQ(style->mojiColor(), TavroEngine::Color(1, 1, 1, 1));
    EXPECT_EQ(style->edgeColor(), TavroEngine::Color(0, 0, 0, 1));
    cOrbiumSimpleWindow panel(0);
    ASSERT_NE(panel.m_ParamStringProperty, nullptr);
    EXPECT_EQ(panel.m_ParamStringProperty->fontSize(), 26);
    EXPECT_EQ(panel.m_ParamStringProperty->edgeColor(), TavroEngine::Color(0, 0, 0, 1));
    // Roots carry the id's member name, or its number where the enumeration names none.
    for (const auto& [id, name] : {std::pair{1, "OrbiumThumbnail_Fire01"}, std::pair{15, "OrbiumThumbnail_Drain"},
                                   std::pair{9, "OrbiumThumbnail_9"}}) {
        cOrbiumThumbnail thumb;
        thumb.setData(std::make_shared<cOrbium>(id));
        ASSERT_NE(thumb.getGameObject(), nullptr);
        EXPECT_EQ(thumb.getGameObject()->name().ToUTF8(), name);
    }
    cIngredientThumbnail material;
    material.setIngredientDB(std::make_shared<Tovrin1::GM::cIngredientDB>(eIngredient(12)));
    EXPECT_EQ(material.getGameObject()->name().ToUTF8(), "IngredientDBThumbnail_12");
}

// The synthesis mode's material step: a tapped material is numbered in order, tapping it again renumbers the ones
// after it; Clear drops the choice; Decide with nothing chosen opens the dialog, which holds the list until it goes;
// the forecast's Clear returns to the materials, and back from the materials returns to the base's confirmation
// with nothing chosen.
TEST_F(OrbiumViewsTest, SynthesisMaterialsAreNumberedInTheOrderTheyAreChosen) {
    LogCapture quiet; // no art here
    auto& box = cPlayerWealth::Instance()->OrbiumBox;
    auto base = std::make_shared<cOrbium>();
    base->initialize(1, 1);
    box.addOrbium(base);
    for (int32_t id = 2; id <= 4; ++id) {
        auto material = std::make_shared<cOrbium>();
        material->initialize(id, id);
        material->setFlag(eOrbiumFlag::JustAsSynthesisIngredient, true);
        box.addOrbium(material);
    }
    using Mode = cOrbiumSynthesisMode;
    Ref<Mode> mode = MakeRef<Mode>();
    mode->start();
    // The base from the list, then the material route.
    ASSERT_GT(mode->list().containerNumber(), 0);
    mode->list().set_SelectedData(base);
    mode->update();
    ASSERT_EQ(mode->Phase(), Mode::ePhase::ConfirmBase);
    mode->set_Phase(Mode::ePhase::SelectIngredientItem);
    cIngredientListOld& list = mode->ingredientList();
    ASSERT_EQ(list.containerNumber(), 3);
    const auto tap = [&](int32_t entry) {
        list.set_SelectedContainer(list.container(entry));
        list.set_SelectedData(list.container(entry)->getData());
        mode->update();
    };
    const auto badges = [&] {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < 3; ++i)
            out.push_back(list.container(i)->m_SelectNumber);
        return out;
    };
    tap(0), tap(1), tap(2);
    EXPECT_EQ(badges(), (std::vector<int32_t>{1, 2, 3}));
    tap(0);
    EXPECT_EQ(badges(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(mode->ingredientNumber(), 2);
    mode->decideOrClear().Result = cSelection_DecideOrClear::eSelection::Clear;
    mode->update();
    EXPECT_EQ(badges(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(mode->ingredientNumber(), 0);
    // Decide with nothing: the dialog, and the list ignored while it stands.
    mode->decideOrClear().Result = cSelection_DecideOrClear::eSelection::Decide;
    mode->update();
    EXPECT_TRUE(cPopupWindow::isLock());
    EXPECT_EQ(mode->Phase(), Mode::ePhase::SelectIngredientItem);
    tap(1);
    EXPECT_EQ(mode->ingredientNumber(), 0);
    cPopupWindow::hideDialog();
    // One material decided: the forecast; its Clear back to the materials.
    tap(1);
    mode->decideOrClear().Result = cSelection_DecideOrClear::eSelection::Decide;
    mode->update();
    ASSERT_EQ(mode->Phase(), Mode::ePhase::Preview);
    mode->preview().Result = cOrbiumSynthesisPreview::eSelection::Clear;
    mode->update();
    EXPECT_EQ(mode->Phase(), Mode::ePhase::SelectIngredientItem);
    tap(2);
    EXPECT_EQ(mode->ingredientNumber(), 1);
    mode->back();
    EXPECT_EQ(mode->Phase(), Mode::ePhase::ConfirmBase);
    EXPECT_EQ(mode->ingredientNumber(), 0);
    mode->end();
}

// Each box's new-item sign badges its own weapon-top button, and any of the three badges the top's weapon icon.
TEST_F(OrbiumViewsTest, NewSignsBadgeTheirButtons) {
    auto& w = *cPlayerWealth::Instance();
    struct Row {
        bool weapon, orbium, ingredient;
        std::array<bool, 5> signs;
    };
    for (const Row& r : {Row{false, false, false, {false, false, false, false, false}},
                         Row{false, true, false, {false, true, false, false, false}},
                         Row{false, false, true, {false, false, true, false, false}},
                         Row{true, true, true, {true, true, true, false, false}}}) {
        w.WeaponBox.NewSign = r.weapon;
        w.OrbiumBox.NewSign = r.orbium;
        w.IngredientBox.NewSign = r.ingredient;
        EXPECT_EQ(cWeaponTopSequence::Signs(), r.signs);
        EXPECT_EQ(mbCustomTop::WeaponBadge(), r.weapon || r.orbium || r.ingredient);
    }
}

// Taking down a list's view takes the common tab strip down with it, as any list's does; a list dropped while its
// screen stays up (a fresh one built in its place) takes only its own objects.
TEST_F(OrbiumViewsTest, TakingDownAListsViewTakesTheTabStripWithIt) {
    using Tovrin1::Common::cCommonTab;
    const auto check = [](const char* name, auto list) {
        SCOPED_TRACE(name);
        list->createView();
        cCommonTab::Setup();
        list.reset();
        EXPECT_NE(cCommonTab::instance(), nullptr) << "a dropped list leaves the strip";
        cCommonTab::Remove();
    };
    const auto takeDown = [](const char* name, auto list) {
        SCOPED_TRACE(name);
        list->createView();
        cCommonTab::Setup();
        list->destroyView();
        EXPECT_EQ(cCommonTab::instance(), nullptr);
        cCommonTab::Remove();
    };
    takeDown("orbium list", std::make_unique<cOrbiumList>());
    takeDown("old orbium list", std::make_unique<cOrbiumListOld>());
    takeDown("material list", std::make_unique<cIngredientList>());
    takeDown("old material list", std::make_unique<cIngredientListOld>());
    check("orbium list", std::make_unique<cOrbiumList>());
    check("old orbium list", std::make_unique<cOrbiumListOld>());
    check("material list", std::make_unique<cIngredientList>());
    check("old material list", std::make_unique<cIngredientListOld>());
}
