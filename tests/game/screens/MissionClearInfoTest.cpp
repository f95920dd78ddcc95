// The mission clear information screen against a local table: rare drops are left out of the list, the first-clear
// slot comes last and its mark follows the clear count, owned counts are read one item at a time in list order
// (a costume skipped, a rare question never shown one), and a clear-reward reply that finds the screen hidden still
// asks for the first-clear rewards, whose reply fades the screen in. The reward item's own fill by kind is a table.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/db/Database.h"
#include "game/data/model/Item.h"
#include "game/data/model/Mission.h"
#include "game/data/model/Reward.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/Preferences.h"
#include "game/data/session/gv.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/UI_MissionClearInfo.h"
#include "game/screens/mission/UI_MissionSelect.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UIWidget.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"
#include "tests/game/screens/PrefabStore.h"

namespace MissionClearInfoTests {
namespace {

using GameEnum::Item;
using TavroEngine::GameObject;
using Tovrin1::Model::Reward;

Reward Row(const char* id, Item type, int64_t count, bool rare = false, bool achieved = false, bool first = false) {
    Reward r;
    r.ItemId = std::string(id);
    r.Type = type;
    r.Name = std::string("Label_Item_") + id;
    r.Count = count;
    r.MissionId = std::string("8");
    r.IsRareDrop = rare;
    r.IsAchieved = achieved;
    r.IsFirst = first;
    r.set_AssetName(std::string("it01"));
    return r;
}

class MissionClearInfoTest : public MenuWidgetTests::MenuBoxTest {
protected:
    void SetUp() override {
        MenuBoxTest::SetUp();
        gv::Create();
        prefabs.Install();
        prefabs.Register("Prefabs/UI/UI_MissionRewardItem", MakeItem("UI_MissionRewardItem", Obj<GameObject>()));
        const Obj<GameObject> go = MakeGroup("Menu_Mission_ClearInfo", Obj<GameObject>());
        screen = go->AddComponent<UI_MissionClearInfo>();
        screen->scrollView = MakeGroup("List", go);
        screen->scrollView->AddComponent<UIPanel>();
        screen->scrollView->AddComponent<UIScrollView>();
        screen->parent = MakeGroup("Grid", screen->scrollView);
        screen->parent->AddComponent<UIGrid>();
        screen->firstRewardItem = MakeItem("First", go);
        screen->owndLabelObject = MakeGroup("Obtained", go);
        auto mission = std::make_shared<Tovrin1::Model::Mission>();
        mission->Id = std::string("8");
        gv::Instance()->MissionData = mission;
    }
    void TearDown() override {
        prefabs.Uninstall();
        db.reset();
        gv::Destroy();
        Preferences::SetBackend({});
        if (!folder.empty())
            std::filesystem::remove_all(folder);
        MenuBoxTest::TearDown();
    }
    // A reward item with every widget the fill writes; the icon shows the rewards' picture already, so nothing
    // downloads.
    Obj<GameObject> MakeItem(const char* name, const Obj<GameObject>& parent) {
        const Obj<GameObject> root = MakeGroup(name, parent);
        const Obj<UI_MissionRewardItem> item = root->AddComponent<UI_MissionRewardItem>();
        item->icon = MakeGroup("Icon", root);
        item->icon->AddComponent<UISprite>()->set_spriteName(System::String(u"it01"));
        item->iconBg = MakeGroup("IconBg", root)->AddComponent<UISprite>();
        item->itemName = MakeGroup("Name", root)->AddComponent<UILabel>();
        item->itemType = MakeGroup("Type", root)->AddComponent<UILabel>();
        item->rarity = MakeGroup("Rarity", root)->AddComponent<UISprite>();
        item->rewardCount = MakeGroup("RewardCount", root);
        item->rewardCountValue = MakeGroup("Value", item->rewardCount)->AddComponent<UILabel>();
        item->countLabelSet = MakeGroup("Owned", root);
        item->countValue = MakeGroup("Value", item->countLabelSet)->AddComponent<UILabel>();
        item->rewardType = MakeGroup("Badge", root)->AddComponent<UISprite>();
        item->ownedLabelObject = MakeGroup("Obtained", root);
        item->level = MakeGroup("Level", root)->AddComponent<UILabel>();
        item->overLimitMark = MakeGroup("OverLimit", root);
        item->overLimitMarkLabel = MakeGroup("Value", item->overLimitMark)->AddComponent<UILabel>();
        return root;
    }
    // A local database with the given rows; without tables every read of it fails.
    void Database_(const std::vector<Reward>& rewards, const std::vector<Tovrin1::Model::Item>& items,
                   bool tables = true) {
        folder = std::filesystem::temp_directory_path() /
                 ("tavro-clearinfo-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        TavroLibs::File::SetDataFolder(folder.string());
        GameConfig::SetDbAuthKey("0xClearInfoPassphrase0123456789ab");
        Preferences::SetBackend({});
        db = std::make_unique<Database>();
        if (!tables)
            return;
        Tovrin1::Network::RequestHelper::createDefaultTable();
        for (const Reward& r : rewards)
            db->replace(r.TableName(), r.serialize(), {});
        for (const auto& i : items)
            db->replace(i.TableName(), i.serialize(), {});
    }
    // Frames (the database's replies among them) until `done` holds, bounded by real time.
    template <class F> bool FramesUntil(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            db->Update();
            Step();
            if (done())
                return true;
        }
        return false;
    }
    // The shown items, in list order: the reward's item and the owned count when shown.
    std::vector<std::string> Items() const {
        std::vector<std::string> shown;
        for (const Obj<GameObject>& go : screen->RewardObjectList) {
            const Obj<UI_MissionRewardItem> item = go->GetComponent<UI_MissionRewardItem>();
            std::string line = item->RewardData.ItemId.value_or("?");
            if (item->countLabelSet->activeSelf())
                line += " owned " + item->countValue->text().ToUTF8();
            shown.push_back(line);
        }
        return shown;
    }

    TestPrefabStore prefabs;
    Obj<UI_MissionClearInfo> screen;
    std::filesystem::path folder;
    std::unique_ptr<Database> db;
};

} // namespace

TEST_F(MissionClearInfoTest, TheListLeavesRareDropsOutAndCountsItemsInOrderWithTheFirstClearSlotLast) {
    Tovrin1::Model::Item held;
    held.Id = std::string("1");
    held.ItemId = std::string("31");
    held.Count = 6;
    held.CreatableEquipment = std::make_shared<Tovrin1::Model::Item::CreatableEquipmentInfo>(); // a stored row has one
    Database_({Row("31", Item::Material, 2), Row("77", Item::Costume, 1), Row("90", Item::Material, 1, true),
               Row("91", Item::Material, 1, true, true), Row("31", Item::Material, 5, false, false, true)},
              {held});
    gv::Instance()->MissionData->ClearCount = 0;
    screen->onEnter(MenuContents::CompleteEventHandler());
    ASSERT_TRUE(FramesUntil([&] { return screen->RewardObjectList.size() == 2; }));
    // Rare drops never join the list; the first-clear slot comes after the list, its mark hidden at clear count 0.
    ASSERT_TRUE(FramesUntil([&] { return screen->RewardObjectList.size() == 3; }));
    EXPECT_EQ(screen->RewardObjectList.back(), screen->firstRewardItem);
    EXPECT_TRUE(screen->firstRewardItem->activeSelf());
    EXPECT_FALSE(screen->owndLabelObject->activeSelf());
    ASSERT_TRUE(FramesUntil([&] { return screen->GetRewardIndex == 3 && !screen->IsRewardDataGetting; }));
    EXPECT_EQ(Items(), (std::vector<std::string>{"31 owned 6", "77", "31 owned 6"}))
        << "the costume is skipped";
}

TEST_F(MissionClearInfoTest, AReplyToAHiddenScreenStillAsksForTheFirstClearRewardsWhichFadeItIn) {
    Database_({Row("31", Item::Material, 2)}, {});
    gv::Instance()->MissionData->ClearCount = 3;
    screen->firstRewardItem->SetActive(true);
    screen->owndLabelObject->SetActive(true);
    screen->gameObject()->SetActive(false);
    screen->onGetClearRewardList({Row("31", Item::Material, 2)});
    EXPECT_TRUE(screen->RewardObjectList.empty()) << "no list built while hidden";
    screen->gameObject()->SetActive(true);
    // No first-clear rows: the slot and its mark hide (whatever the clear count), and the screen fades in.
    ASSERT_TRUE(FramesUntil([&] { return !screen->firstRewardItem->activeSelf(); }));
    EXPECT_FALSE(screen->owndLabelObject->activeSelf());
}

// A count read the database cannot run leaves its item without an owned count (not a count of 0) and moves on; the
// orbium read has no failure operation, so its failure arrives as an empty list.
TEST_F(MissionClearInfoTest, AFailedCountReadShowsNoOwnedCountAndMovesOn) {
    Database_({}, {}, false);
    screen->onGetClearRewardList({Row("31", Item::Material, 2), Row("12", Item::Bike, 1), Row("40", Item::Weapon, 1),
                                  Row("5", Item::Consume, 3), Row("70", Item::Orbium, 1)});
    ASSERT_TRUE(FramesUntil([&] { return screen->GetRewardIndex == 5 && !screen->IsRewardDataGetting; }));
    EXPECT_EQ(Items(), (std::vector<std::string>{"31", "12", "40", "5", "70 owned 0"}));
}

// The item's fill by kind: a rare question is masked and never shows an owned count; other kinds show their name or
// currency line, their quantity only above 1 (a currency's is not touched), and the owned count once it comes.
TEST_F(MissionClearInfoTest, ARewardItemShowsItsKindAndItsQuantityOnlyAboveOne) {
    struct Case {
        const char* row;
        Reward reward;
        const char* name;
        bool quantityShown; // the holder starts shown: a currency leaves it so
        bool ownedShown;
    } cases[] = {
        {"rare question", Row("90", Item::Material, 1, true), "Label_Common_RareName", true, false},
        {"achieved rare drop", Row("91", Item::Material, 1, true, true), "Label_Item_91", false, true},
        {"material of 1", Row("31", Item::Material, 1), "Label_Item_31", false, true},
        {"material of 2", Row("31", Item::Material, 2), "Label_Item_31", true, true},
        {"kor of 1500", Row("0", Item::Kor, 1500), "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const Obj<UI_MissionRewardItem> item = MakeItem("Item", Obj<GameObject>())->GetComponent<UI_MissionRewardItem>();
        item->setRewardData(c.reward, 0, 0);
        if (c.reward.Type == Item::Kor) {
            EXPECT_NE(item->itemName->text().ToUTF8().find("1500"), std::string::npos) << item->itemName->text().ToUTF8();
        } else {
            EXPECT_EQ(item->itemName->text(), Localization::Get(System::String::FromUTF8(c.name)));
        }
        EXPECT_EQ(item->rewardCount->activeSelf(), c.quantityShown);
        if (UI_MissionRewardItem::isRareQuestion(c.reward)) {
            EXPECT_EQ(item->iconBg->spriteName().ToUTF8(), "icon_supportchar_comingsoon");
        }
        EXPECT_FALSE(item->countLabelSet->activeSelf()) << "no owned count before its reply";
        item->setCount(4);
        EXPECT_EQ(item->countLabelSet->activeSelf(), c.ownedShown);
        TavroEngine::Object::DestroyImmediate(item->gameObject());
    }
}

} // namespace MissionClearInfoTests
