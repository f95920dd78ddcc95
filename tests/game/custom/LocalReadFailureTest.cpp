// The customisation's local reads whose table cannot be read: each caller answers with the data-read dialog (218,
// whose answer returns to the title), once per failure, but the weapon's support-item screen returns to the title
// without one; the veyl hub's two catalyst reads (one table) show no
// dialog and deliver their counts as 0, so the hub fills and fades in, and a material source's show none either
// (its button stays off). The ranking result popup (a mission screen
// that reads the same way) answers its failed event read alike.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "game/custom/UI_Custom_Bike_CreateList.h"
#include "game/custom/MaterialCellReads.h"
#include "game/custom/UI_Custom_Weapon_VeylComposeSupportItem.h"
#include "game/custom/UI_DecomposeMaterialItem.h"
#include "game/custom/UI_MaterialWayOfTakenItem.h"
#include "game/custom/UI_OrbiumEquipWeaponWindow.h"
#include "game/custom/VeylComposeShared.h"
#include "game/data/db/Database.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/EventRecords.h"
#include "game/data/session/gv.h"
#include "game/mission/RankingResult.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/UISprite.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

// The prefabs the callers make on the way: the fever gauge of the design list and the error dialog's carrier.
class LocalReadFailureTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        prefabs.Install();
        for (const char* path : {"Prefabs/UI/UI_Fever", "Prefabs/Common/CommonErrorHelper"})
            prefabs.Register(path, MakeGroup("Prefab", Obj<TavroEngine::GameObject>()));
    }
    void TearDown() override {
        prefabs.Uninstall();
        TitleTest::TearDown();
    }
    // `table` dropped, then `start`: one data-read dialog, whose answer
    // returns to the title. `settled` waits for what the caller does behind the dialog: the reads answer on the
    // database's worker, and the return to the title drops the answers still on their way.
    void ExpectOneDataReadDialog(const char* table, const std::function<void()>& start,
                                 const std::function<bool()>& settled = {}) {
        Tovrin1::Network::RequestHelper::createDefaultTable();
        db->drop(table);
        start();
        ASSERT_TRUE(RunUntil([&] { return Dialogs() == 1 && (!settled || settled()); }, 10));
        RunFor(0.2);
        EXPECT_EQ(Dialogs(), 1) << "one dialog for the failure";
        EXPECT_EQ(BoxMessage(), "The game data could not be read. Returning to the title.");
        box->onClick_Ok();
        EXPECT_TRUE(RunUntil([&] { return !loaded.empty(); }, 10));
        EXPECT_EQ(loaded, std::vector<std::string>{"QRT_Title"});
    }
    TestPrefabStore prefabs;
};

TEST_F(LocalReadFailureTest, TheVeylHubCountsNoCatalystAndShowsNoDialog) {
    // The hub carries on without its catalysts: both counts 0, no dialog, no return to the title.
    Tovrin1::Network::RequestHelper::createDefaultTable();
    db->drop("item");
    std::optional<std::pair<int64_t, int64_t>> counts;
    Tovrin1::Custom::ReadVeylHubCounts([] { return true; },
                                       [&](int64_t stones, int64_t crumbs) { counts = {stones, crumbs}; });
    ASSERT_TRUE(RunUntil([&] { return counts.has_value(); }, 10)) << "the hub fills without its counts";
    RunFor(0.2);
    EXPECT_EQ(*counts, (std::pair<int64_t, int64_t>{0, 0}));
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(LocalReadFailureTest, TheWeaponSupportItemScreenReturnsToTheTitleWithoutADialog) {
    // Its support items unread, the weapon's last composition step cannot go on: straight to the title.
    Tovrin1::Network::RequestHelper::createDefaultTable();
    db->drop("item");
    Obj<TavroEngine::GameObject> go =
        MakeGroup("Menu_Custom_Weapon_VeylComposeSupportItem", Obj<TavroEngine::GameObject>());
    go->AddComponent<UI_Custom_Weapon_VeylComposeSupportItem>()->onEnter(MenuContents::CompleteEventHandler());
    ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }, 10));
    EXPECT_EQ(loaded, std::vector<std::string>{"QRT_Title"});
    EXPECT_EQ(Dialogs(), 0);
}

TEST_F(LocalReadFailureTest, ADecompositionMaterialWhoseRowIsUnreadKeepsItsLook) {
    // The cell as its prefab holds it: its count through the table's count text, the cover as the prefab has it.
    const Obj<TavroEngine::GameObject> prefab = MakeGroup("Prefab", Obj<TavroEngine::GameObject>());
    const Obj<UI_DecomposeMaterialItem> cell = prefab->AddComponent<UI_DecomposeMaterialItem>();
    cell->icon = MakeGroup("Icon", prefab)->AddComponent<UISprite>();
    cell->count = MakeGroup("Count", prefab)->AddComponent<UILabel>();
    cell->filter = MakeGroup("Cover", prefab);
    cell->button = prefab->AddComponent<UIButton>();
    prefabs.Register("Prefabs/UI/UI_DecomposeMaterialItem", prefab);
    Tovrin1::Model::EquipmentCompositionMaterial material;
    material.ItemId = std::string("9001");
    material.Count = 5;
    std::vector<Obj<UI_DecomposeMaterialItem>> cells = {
        UI_DecomposeMaterialItem::create(MakeGroup("Grid", Obj<TavroEngine::GameObject>()), Obj<TavroEngine::GameObject>(),
                                         material)};
    ASSERT_NE(cells[0], nullptr);
    EXPECT_EQ(cells[0]->count->text().ToUTF8(),
              System::String::Format(Localization::Get(u"Message_Menu_Custom_Weapon_DecompositionWeapon_ItemCount"),
                                     System::String(u"5"))
                  .ToUTF8());
    EXPECT_TRUE(cells[0]->filter->activeSelf()) << "the cover waits for the row";

    // The row cannot be read: the cell stays as made (a tap reads again), the reads go on to the next cell.
    Tovrin1::Network::RequestHelper::createDefaultTable();
    db->drop("item");
    const bool enabled = cells[0]->button->isEnabled();
    size_t next = 0;
    bool waiting = false;
    Tovrin1::Custom::ReadNextMaterialCell<UI_DecomposeMaterialItem>(
        [&]() -> std::optional<Tovrin1::Custom::MaterialCellReads<UI_DecomposeMaterialItem>> {
            return Tovrin1::Custom::MaterialCellReads<UI_DecomposeMaterialItem>{&cells, &next, &waiting};
        });
    ASSERT_TRUE(RunUntil([&] { return next == 1; }, 10));
    EXPECT_FALSE(waiting);
    EXPECT_TRUE(cells[0]->filter->activeSelf());
    EXPECT_EQ(cells[0]->button->isEnabled(), enabled);
    EXPECT_EQ(cells[0]->ItemData, nullptr);
}

TEST_F(LocalReadFailureTest, TheBikeDesignListAnswersItsFailedRead) {
    ExpectOneDataReadDialog("unlock_bike", [&] {
        Obj<TavroEngine::GameObject> go = MakeGroup("Menu_Custom_Bike_CreateList", Obj<TavroEngine::GameObject>());
        go->AddComponent<UI_Custom_Bike_CreateList>()->onEnter(MenuContents::CompleteEventHandler());
    });
}

// A material source whose mission table cannot be read: no dialog and no trip to the title, the row's button off.
TEST_F(LocalReadFailureTest, AMaterialSourceWhoseMissionIsUnreadKeepsItsButtonOff) {
    Tovrin1::Network::RequestHelper::createDefaultTable();
    db->drop("mission");
    Obj<TavroEngine::GameObject> go = MakeGroup("UI_MaterialWayOfTakenItem", Obj<TavroEngine::GameObject>());
    Obj<UI_MaterialWayOfTakenItem> source = go->AddComponent<UI_MaterialWayOfTakenItem>();
    source->toMissionButton = MakeGroup("ToMission", go)->AddComponent<UIButton>();
    source->toMissionButton->set_isEnabled(true);
    Tovrin1::Model::WayOfTakeMaterial row;
    row.MissionCategory = GameEnum::MissionCategory::Event;
    row.MissionId = std::string("101");
    source->setWayOfTakeMaterialStatus(row);
    EXPECT_FALSE(RunUntil([&] { return Dialogs() > 0; }, 2)) << "no dialog";
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(source->toMissionButton->isEnabled());
}

// The window closed (destroyed) while its weapon read is on the database's worker: the read's failure is still
// answered, and only a success reply is dropped with the window.
TEST_F(LocalReadFailureTest, TheOrbiumEquipWeaponWindowAnswersAFailureThatArrivesAfterIt) {
    ExpectOneDataReadDialog("weapon", [&] {
        Obj<TavroEngine::GameObject> go = MakeGroup("UI_OrbiumEquipWeaponWindow", Obj<TavroEngine::GameObject>());
        go->AddComponent<UI_OrbiumEquipWeaponWindow>()->setData(Tovrin1::Model::Orbium());
        TavroEngine::GameObject::DestroyImmediate(go);
    });
}

int g_rankingClosed = 0;

TEST_F(LocalReadFailureTest, TheRankingResultAnswersItsFailedEventRead) {
    // A ranked player whose event rows cannot be read: the popup closes at once (the popup chain goes on) and the
    // data-read dialog tells the player, whose answer returns to the title.
    g_rankingClosed = 0;
    gv::Instance()->RankingEventData = std::make_shared<RankingEventInfo>();
    gv::Instance()->RankingEventData->MyRanking = 12;
    ExpectOneDataReadDialog("event", [&] {
        Obj<TavroEngine::GameObject> go = MakeGroup("RankingResult", Obj<TavroEngine::GameObject>());
        go->AddComponent<RankingResult>()->open(RankingResult::CompleteCallback(+[] { ++g_rankingClosed; }));
    });
    EXPECT_EQ(g_rankingClosed, 1) << "closed once, when the read failed";
}

TEST_F(LocalReadFailureTest, TheRankingResultStaysOpenWhenItsPictureFailsToLoad) {
    // The event's picture is in no bundle: the load-failure dialog carries no action, so its answer leaves the
    // player on the popup, which goes on to its result (no return to the title, the chain not yet continued).
    g_rankingClosed = 0;
    gv::Instance()->RankingEventData = std::make_shared<RankingEventInfo>();
    gv::Instance()->RankingEventData->MyRanking = 12;
    if (AssetBundleHelper::Instance() == nullptr)
        MakeGroup("AssetBundleHelper", Obj<TavroEngine::GameObject>())->AddComponent<AssetBundleHelper>();
    Obj<TavroEngine::GameObject> go = MakeGroup("RankingResult", Obj<TavroEngine::GameObject>());
    const Obj<RankingResult> popup = go->AddComponent<RankingResult>();
    popup->bgSprite = MakeGroup("Bg", go)->AddComponent<UISprite>();
    popup->sprite = MakeGroup("Picture", go)->AddComponent<UISprite>();
    popup->direction = MakeGroup("Direction", go);
    popup->direction->SetActive(false);
    RunFor(0.05); // the popup is in the scene from the start: it has hidden itself before it opens
    // No running event in the tables: the event chosen before stays, and its pictures are loaded.
    Tovrin1::Network::RequestHelper::createDefaultTable();
    auto event = std::make_shared<Tovrin1::Model::EventInfo>();
    event->IsRanking = true;
    event->set_AssetName(std::string("evMissing"));
    gv::Instance()->EventInfoData = event;
    popup->open(RankingResult::CompleteCallback(+[] { ++g_rankingClosed; }));
    ASSERT_TRUE(RunUntil([&] { return Dialogs() >= 1; }, 10));
    EXPECT_EQ(BoxMessage(), "Some game data could not be loaded.");
    box->onClick_Ok();
    RunFor(0.5);
    EXPECT_TRUE(loaded.empty()) << "no return to the title";
    EXPECT_EQ(g_rankingClosed, 0) << "the popup is still open";
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(popup->direction->activeSelf()) << "the result's title is shown";
}

} // namespace
} // namespace TitleTests
