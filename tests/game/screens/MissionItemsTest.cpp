// The mission screens' items made from their prefabs: the enemy drop shows its localised name and as many rarity
// marks as its rarity at the parent's origin, with the icon of its asset; the clear item holder keeps its target and
// reward and draws nothing; the event item carries its bonus-time badge; the status panel's recommended reward.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/ResourceManager.h"
#include "engine/script/api/Transform.h"
#include "game/data/db/Database.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/CallResponses.h"
#include "game/screens/UI_BonusTime.h"
#include "game/screens/mission/UI_Mission.h"
#include "game/screens/mission/UI_MissionEnemyInfo.h"
#include "game/screens/mission/UI_MissionSelect.h"
#include "game/screens/mission/UI_Mission_EventMissionList.h"
#include "game/screens/mission/UI_Mission_EventMissionReward.h"
#include "game/screens/mission/UI_Mission_EventMissionSelect.h"
#include "game/screens/mission/UI_SupportSelect.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"
#include "tests/game/screens/PrefabStore.h"

namespace MenuWidgetTests {
namespace {

using TavroEngine::GameObject;

// An empty local store in a folder of its own, for screens whose local reads a test answers by hand (the reads
// themselves find no table; the store reports them failed when it closes).
struct ScratchDatabase {
    ScratchDatabase() {
        std::filesystem::create_directories(folder);
        TavroLibs::File::SetDataFolder(folder.string());
        GameConfig::SetDbAuthKey("0xMissionItemsTestPassphrase01234");
        db = std::make_unique<Database>();
    }
    ~ScratchDatabase() {
        Close();
        std::filesystem::remove_all(folder);
    }
    void Close() { db.reset(); }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavro-mission-items-" + std::to_string(::getpid()));
    std::unique_ptr<Database> db;
};

class MissionItemsTest : public MenuBoxTest {
protected:
    void SetUp() override {
        MenuBoxTest::SetUp();
        m_Prefabs.Install();
        // The drop's icon atlas as a finished download leaves it.
        m_Atlas = MakeGroup("iEnemy0001", Obj<GameObject>())->AddComponent<UIAtlas>();
        AssetBundleHelper::AtlasCaches()["iEnemy0001"] = m_Atlas;
        // The drop item with five marks, laid out away from its origin; the holder with its three parts.
        Obj<GameObject> drop = MakeGroup("UI_EnemyDropItem", Obj<GameObject>());
        drop->transform()->set_localPosition(TavroEngine::Vector3(40, -12, 0));
        Obj<UI_EnemyDropItem> item = drop->AddComponent<UI_EnemyDropItem>();
        item->name = MakeGroup("Name", drop)->AddComponent<UILabel>();
        item->icon = MakeGroup("Icon", drop);
        item->icon->AddComponent<UISprite>();
        item->rare = MakeRef<System::Array<Obj<GameObject>>>(5);
        for (int i = 0; i < 5; ++i)
            (*item->rare)[i] = MakeGroup(("Rare" + std::to_string(i)).c_str(), drop);
        Register("Prefabs/UI/UI_EnemyDropItem", drop);
        Obj<GameObject> holder = MakeGroup("UI_ClearItemInfo", Obj<GameObject>());
        Obj<UI_ClearItemInfo> info = holder->AddComponent<UI_ClearItemInfo>();
        info->itemCount = MakeGroup("Count", holder);
        info->backGround = MakeGroup("Back", holder);
        info->itemIcon = MakeGroup("Icon", holder);
        Register("Prefabs/UI/UI_ClearItemInfo", holder);
        // The event item with its banner picture and badge anchor, and the badge.
        Obj<GameObject> event = MakeGroup("UI_EventItem", Obj<GameObject>());
        Obj<UI_EventItem> eventItem = event->AddComponent<UI_EventItem>();
        eventItem->eventMissionSprite = MakeGroup("Banner", event);
        eventItem->eventMissionSprite->AddComponent<UISprite>();
        eventItem->bonusTime = MakeGroup("BonusTime", event);
        eventItem->limitDate1 = MakeGroup("LimitDate", event)->AddComponent<UILabel>();
        Register("Prefabs/UI/UI_EventItem", event);
        Obj<GameObject> badge = MakeGroup("UI_BonusTime", Obj<GameObject>());
        badge->AddComponent<UI_BonusTime>()->bonusLimitTime = MakeGroup("Limit", badge)->AddComponent<UILabel>();
        Register("Prefabs/UI/UI_BonusTime", badge);
        AssetBundleHelper::AtlasCaches()["ev9S"] = m_Atlas;
    }
    void TearDown() override {
        m_Prefabs.Uninstall();
        AssetBundleHelper::ClearAtlasCaches();
        MenuBoxTest::TearDown();
    }
    void Register(const std::string& path, const Obj<GameObject>& prefab) { m_Prefabs.Register(path, prefab); }

    TestPrefabStore m_Prefabs;
    Obj<UIAtlas> m_Atlas;
};

TEST_F(MissionItemsTest, DropItemShowsItsRarityAndTheHolderKeepsItsRow) {
    Obj<GameObject> parent = MakeGroup("Drops", Obj<GameObject>());
    struct Case {
        GameEnum::Rarity rarity;
        int marks;
    } cases[] = {{GameEnum::Rarity::R, 3}, {GameEnum::Rarity::None, 0}, {GameEnum::Rarity::Ssrp, 5}};
    for (const Case& c : cases) {
        Tovrin1::Model::Item row;
        row.Name = std::string("30001");
        row.Rarity = c.rarity;
        row.set_AssetName(std::string("iEnemy0001"));
        Obj<GameObject> go = UI_EnemyDropItem::create(parent, row);
        ASSERT_NE(go, nullptr);
        const Obj<UI_EnemyDropItem> drop = go->GetComponent<UI_EnemyDropItem>();
        EXPECT_EQ(drop->name->text().ToUTF8(), "Harbour 1");
        EXPECT_EQ(go->transform()->localPosition(), TavroEngine::Vector3(0, 0, 0)) << "at the parent's origin";
        int shown = 0;
        for (int i = 0; i < 5; ++i)
            shown += (*drop->rare)[i]->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.marks);
        EXPECT_TRUE((*drop->rare)[0]->activeSelf() == (c.marks > 0)) << "the marks from the left";
        EXPECT_EQ(drop->icon->GetComponent<UISprite>()->atlas(), m_Atlas) << "the icon from the row's asset";
    }

    auto reward = std::make_shared<Tovrin1::Model::Reward>();
    Obj<GameObject> target = MakeGroup("Target", Obj<GameObject>());
    const Obj<UI_ClearItemInfo> holder =
        UI_ClearItemInfo::create(target, parent, reward)->GetComponent<UI_ClearItemInfo>();
    EXPECT_EQ(holder->Target, target);
    EXPECT_EQ(holder->RewardData, reward);
    EXPECT_EQ(holder->gameObject()->transform()->parent(), parent->transform());
}

// An event's item carries the bonus-time badge on its anchor, watching that event.
TEST_F(MissionItemsTest, EventItemCarriesTheBonusTimeBadge) {
    Obj<GameObject> list = MakeGroup("List", Obj<GameObject>());
    auto event = std::make_shared<Tovrin1::Model::EventInfo>();
    event->Id = std::string("9");
    event->set_AssetName(std::string("ev9"));
    const Obj<UI_EventItem> item = UI_EventItem::create(list, list, event, false)->GetComponent<UI_EventItem>();
    ASSERT_NE(item->bonusTimeTarget, nullptr);
    EXPECT_EQ(item->bonusTimeTarget->transform()->parent(), item->bonusTime->transform());
    const Obj<UI_BonusTime> badge = item->bonusTimeTarget->GetComponent<UI_BonusTime>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->EventInfoData.Id, event->Id);
    EXPECT_EQ(item->eventMissionSprite->GetComponent<UISprite>()->atlas(), m_Atlas) << "the small banner picture";
}

// The end date is written in the language's own form: month and weekday in words on the English screens, the
// month-day-weekday marks on the Japanese ones.
TEST_F(MissionItemsTest, AnEventItemsEndIsWrittenInTheSelectedLanguage) {
    Obj<GameObject> list = MakeGroup("List", Obj<GameObject>());
    auto event = std::make_shared<Tovrin1::Model::EventInfo>();
    event->set_AssetName(std::string("ev9"));
    event->EndDate = System::DateTime(2026, 12, 17, 23, 59, 0);
    const Obj<UI_EventItem> item = UI_EventItem::create(list, list, event, false)->GetComponent<UI_EventItem>();
    EXPECT_EQ(item->limitDate1->text().ToUTF8(), "Thursday Dec 17 23:59");
    Localization::set_language(u"Japanese");
    item->setEventInfoData(event);
    EXPECT_EQ(item->limitDate1->text().ToUTF8(), "12月17日(Thursday) 23:59");
    Localization::set_language(u"English");
}

// The status panel's recommended reward: gems and kor take the menus' icons and their own names, other items their
// localised name and asset icon; a first-rank reward shows its count. The creatable block hides for a record without
// a name and otherwise names the material and the equipment.
TEST_F(MissionItemsTest, RecommendedRewardAndCreatableEquipment) {
    Obj<GameObject> go = MakeGroup("UI_MissionStatus", Obj<GameObject>());
    const Obj<UI_MissionStatus> panel = go->AddComponent<UI_MissionStatus>();
    auto labelled = [&](const char* name) {
        Obj<GameObject> o = MakeGroup(name, go);
        o->AddComponent<UILabel>();
        return o;
    };
    auto sprite = [&](const char* name) { return MakeGroup(name, go)->AddComponent<UISprite>(); };
    panel->clearItemName = labelled("Item");
    panel->clearItemSprite = sprite("Icon")->gameObject();
    panel->clearItemIconBackground = sprite("IconBg")->gameObject();
    panel->clearItemRarity = sprite("Rarity");
    panel->menuAtlas = MakeGroup("MenuAtlas", Obj<GameObject>())->AddComponent<UIAtlas>();
    panel->creatableParent = MakeGroup("Creatable", go);
    panel->creatableMaterialName = labelled("Material");
    panel->creatableEquipmentName = labelled("Name");
    panel->creatableEquipementIcon = sprite("EquipmentIcon")->gameObject();
    panel->creatableEquipmentRarity = sprite("EquipmentRarity");
    AssetBundleHelper::AtlasCaches()["iWeapon0001"] = m_Atlas;

    using GameEnum::Item;
    struct Case {
        Item type;
        bool first;
        const char* text;
        const char* sprite; // the menus' icon, or null for the asset's
    } cases[] = {{Item::Crystal, true, "Gems \u00d75", "ic_jem_l"},
                 {Item::Kor, false, "Kor", "ic_kor_l"},
                 {Item::Weapon, true, "Harbour 1 \u00d75", nullptr},
                 {Item::Weapon, false, "Harbour 1", nullptr}};
    for (const Case& c : cases) {
        Tovrin1::Model::Mission::RecommendItem item;
        item.ItemType = c.type;
        item.Name = 30001;
        item.Count = 5;
        item.Rarity = GameEnum::Rarity::Sr;
        item.set_AssetName(std::string("iWeapon0001"));
        panel->setRewardInfo(item, c.first);
        EXPECT_EQ(panel->clearItemName->GetComponent<UILabel>()->text().ToUTF8(), c.text);
        const Obj<UISprite> icon = panel->clearItemSprite->GetComponent<UISprite>();
        EXPECT_EQ(icon->atlas(), c.sprite != nullptr ? panel->menuAtlas : m_Atlas) << c.text;
        if (c.sprite != nullptr) {
            EXPECT_EQ(icon->spriteName().ToUTF8(), c.sprite);
        }
        EXPECT_EQ(panel->clearItemRarity->spriteName(), MenuHelper::getRaritySpriteName(GameEnum::Rarity::Sr));
    }

    Tovrin1::Model::Mission::CreatableEquipment creatable;
    panel->setCreatableInfo(&creatable);
    EXPECT_FALSE(panel->creatableParent->activeSelf()) << "no name: no block";
    panel->setCreatableInfo(nullptr);
    EXPECT_FALSE(panel->creatableParent->activeSelf());
    creatable.Name = 30002;
    creatable.MaterialName = 30001;
    creatable.set_AssetName(std::string("iWeapon0001"));
    panel->setCreatableInfo(&creatable);
    EXPECT_TRUE(panel->creatableParent->activeSelf());
    EXPECT_EQ(panel->creatableMaterialName->GetComponent<UILabel>()->text().ToUTF8(), "Made with Harbour 1");
    EXPECT_EQ(panel->creatableEquipmentName->GetComponent<UILabel>()->text().ToUTF8(), "Harbour 2");
    EXPECT_EQ(panel->creatableEquipementIcon->GetComponent<UISprite>()->atlas(), m_Atlas);
}

// The enemy tab's grid goes below the boss rows once the tab has been shown and the boss list is in: by the boss
// grid's scale times its cell height per boss, once per panel; an empty boss list leaves it in place for good.
TEST_F(MissionItemsTest, TheEnemyGridMovesBelowTheBossesOncePerPanel) {
    gv::Create();
    auto panelWith = [&](size_t bosses) {
        Obj<GameObject> go = MakeGroup("UI_MissionStatus", Obj<GameObject>());
        const Obj<UI_MissionStatus> panel = go->AddComponent<UI_MissionStatus>();
        panel->bossGrid = MakeGroup("BossGrid", go);
        panel->bossGrid->AddComponent<UIGrid>()->cellHeight = 80;
        panel->bossGrid->transform()->set_localScale(TavroEngine::Vector3(1, 0.5f, 1));
        panel->enemyGrid = MakeGroup("EnemyGrid", go);
        panel->enemyGrid->transform()->set_localPosition(TavroEngine::Vector3(5, -10, 0));
        panel->MissionBossList.resize(bosses);
        return panel;
    };
    auto enemyY = [](const Obj<UI_MissionStatus>& panel) { return panel->enemyGrid->transform()->localPosition().y; };

    const Obj<UI_MissionStatus> panel = panelWith(3);
    panel->LateUpdate();
    EXPECT_FLOAT_EQ(enemyY(panel), -10) << "the enemy tab was not shown";
    panel->showEnemyInfo();
    panel->LateUpdate();
    EXPECT_FLOAT_EQ(enemyY(panel), -10) << "the boss list has not arrived";
    panel->IsBossListPresent = true;
    panel->LateUpdate();
    EXPECT_FLOAT_EQ(enemyY(panel), -10 - 0.5f * 80 * 3);
    EXPECT_EQ(panel->enemyGrid->transform()->localPosition().x, 5);
    panel->showEnemyInfo();
    panel->LateUpdate();
    EXPECT_FLOAT_EQ(enemyY(panel), -130) << "moved once per panel";

    const Obj<UI_MissionStatus> empty = panelWith(0);
    empty->IsBossListPresent = true;
    empty->showEnemyInfo();
    empty->LateUpdate();
    empty->MissionBossList.resize(2);
    empty->showEnemyInfo();
    empty->LateUpdate();
    EXPECT_FLOAT_EQ(enemyY(empty), -10) << "an empty boss list keeps the grid in place for good";
    EXPECT_EQ(gv::Instance()->LastMissionStatusTab, 2);
    gv::Destroy();
}

// The detail cache lives in gv for the mission start to drop: a panel that fetched a mission's detail leaves it for
// the next panel of that mission, which opens on the remembered enemy tab with the cached lists and moves its enemy
// grid below the bosses; after a mission start the next panel opens on the base tab and has no lists until it asks.
TEST_F(MissionItemsTest, TheDetailCacheAndTheEnemyTab) {
    ScratchDatabase store; // for the panel's clear-condition read (its reply is handed in below)
    gv::Create();
    for (const char* item : {"UI_BossEnemyInfoItem", "UI_EnemyInfoItem"}) {
        Obj<GameObject> prefab = MakeGroup(item, Obj<GameObject>());
        const Obj<GameObject> icon = MakeGroup("Icon", prefab);
        icon->AddComponent<UISprite>();
        if (std::string(item) == "UI_BossEnemyInfoItem")
            prefab->AddComponent<UI_BossEnemyInfoItem>()->icon = icon;
        else
            prefab->AddComponent<UI_EnemyInfoItem>()->icon = icon;
        Register(std::string("Prefabs/UI/") + item, prefab);
    }
    AssetBundleHelper::AtlasCaches()["iEnemy0001L"] = m_Atlas; // the bosses' large icons
    auto mission = std::make_shared<Tovrin1::Model::Mission>();
    mission->Id = std::string("m1");
    mission->set_AssetName(std::string("iEnemy0001"));
    using Objects = System::Collections::Generic::List<Obj<GameObject>>;
    auto panelFor = [&] {
        Obj<GameObject> go = MakeGroup("UI_MissionStatus", Obj<GameObject>());
        const Obj<UI_MissionStatus> panel = go->AddComponent<UI_MissionStatus>();
        panel->baseInfo = MakeRef<Objects>();
        panel->baseInfo->Add(MakeGroup("Base", go));
        panel->enemyInfo = MakeRef<Objects>();
        panel->enemyInfo->Add(MakeGroup("Enemies", go));
        panel->rewardParent = MakeGroup("Rewards", go);
        panel->rewardParent->AddComponent<UIGrid>();
        panel->stageSprite = MakeGroup("Stage", go);
        panel->stageSprite->AddComponent<UISprite>();
        panel->bossGrid = MakeGroup("BossGrid", go);
        panel->bossGrid->AddComponent<UIGrid>()->cellHeight = 80;
        panel->enemyGrid = MakeGroup("EnemyGrid", go);
        panel->enemyGrid->AddComponent<UIGrid>();
        panel->enemyGrid->transform()->set_localPosition(TavroEngine::Vector3(0, -10, 0));
        panel->setData(mission);
        return panel;
    };
    const auto shown = [](const Ref<Objects>& tab) { return (*tab)[0]->activeSelf(); };
    const auto enemyY = [](const Obj<UI_MissionStatus>& p) { return p->enemyGrid->transform()->localPosition().y; };

    const Obj<UI_MissionStatus> first = panelFor();
    EXPECT_TRUE(shown(first->baseInfo));
    first->showEnemyInfo();
    Tovrin1::Network::GetMissionDetailResponse reply;
    reply.MissionBossList.resize(2);
    reply.MissionEnemyList.resize(1);
    for (auto& boss : reply.MissionBossList)
        boss.set_AssetName(std::string("iEnemy0001"));
    reply.MissionEnemyList[0].set_AssetName(std::string("iEnemy0001"));
    first->onGetMissionDetail(&reply);
    ASSERT_NE(gv::Instance()->MissionBossDictionary, nullptr);
    EXPECT_EQ(gv::Instance()->MissionBossDictionary->at("m1").size(), 2u);
    EXPECT_EQ(gv::Instance()->MissionEnemyDictionary->at("m1").size(), 1u);

    const Obj<UI_MissionStatus> second = panelFor();
    EXPECT_TRUE(shown(second->enemyInfo));
    EXPECT_FALSE(shown(second->baseInfo));
    second->onGetClearConditionList({});
    EXPECT_EQ(second->MissionBossList.size(), 2u);
    EXPECT_EQ(second->MissionEnemyList.size(), 1u);
    second->LateUpdate();
    EXPECT_FLOAT_EQ(enemyY(second), -10 - 80 * 2) << "opened on the enemy tab: the grid goes below the bosses";

    gv::Instance()->startMissionOrderliness();
    const Obj<UI_MissionStatus> third = panelFor();
    EXPECT_TRUE(shown(third->baseInfo));
    EXPECT_EQ(gv::Instance()->LastMissionStatusTab, 0);
    third->onGetClearConditionList({});
    EXPECT_TRUE(third->MissionBossList.empty()) << "the lists fetched before the mission are gone";
    store.Close();
    gv::Destroy();
}

// The clear-condition table: numbered from 1, the escort and clear-time icons by name, a raid boss condition only
// numbered (its text and laid-out icon stay). The enemy items: an undiscovered rare enemy is the rare name and the
// question mark, without the rare mark; once defeated its own name, picture and the rare mark. A boss during a
// running raid shows the raid's name with its level and its current hit points.
TEST_F(MissionItemsTest, ClearConditionsAndEnemyItems) {
    gv::Create();
    Obj<GameObject> conditionPrefab = MakeGroup("UI_ClearCondition", Obj<GameObject>());
    const Obj<UI_ClearCondition> condition = conditionPrefab->AddComponent<UI_ClearCondition>();
    condition->ClearConditionNumber = MakeGroup("Number", conditionPrefab);
    condition->ClearConditionNumber->AddComponent<UILabel>();
    condition->ClearCondition = MakeGroup("Text", conditionPrefab);
    condition->ClearCondition->AddComponent<UILabel>();
    condition->Icon = MakeGroup("Icon", conditionPrefab);
    condition->Icon->AddComponent<UISprite>()->set_spriteName(System::String(u"laid"));
    Register("Prefabs/UI/UI_ClearCondition", conditionPrefab);
    const auto text = [](const Obj<GameObject>& o) { return o->GetComponent<UILabel>()->text().ToUTF8(); };
    using Type = GameEnum::MissionConditionType;
    struct Case {
        Type type;
        const char* icon;
        bool hasText;
    } cases[] = {{Type::Escort, "icon_EscortMission", true},
                 {Type::ClearTime, "icon_DeliveryMission", true},
                 {Type::RaidBoss, "laid", false}};
    const Obj<GameObject> grid = MakeGroup("Grid", Obj<GameObject>());
    for (size_t i = 0; i < std::size(cases); ++i) {
        Tovrin1::Model::ClearCondition c;
        c.ConditionType = cases[i].type;
        c.TargetName = std::string("38001");
        c.NeedValue = 90;
        const auto item = UI_ClearCondition::create(grid, c, int64_t(i))->GetComponent<UI_ClearCondition>();
        EXPECT_EQ(text(item->ClearConditionNumber), "Goal " + std::to_string(i + 1));
        EXPECT_EQ(item->Icon->GetComponent<UISprite>()->spriteName().ToUTF8(), cases[i].icon) << i;
        EXPECT_EQ(!text(item->ClearCondition).empty(), cases[i].hasText) << i;
    }

    Obj<GameObject> enemyPrefab = MakeGroup("UI_EnemyInfoItem", Obj<GameObject>());
    const Obj<UI_EnemyInfoItem> enemyItem = enemyPrefab->AddComponent<UI_EnemyInfoItem>();
    enemyItem->name = MakeGroup("Name", enemyPrefab)->AddComponent<UILabel>();
    enemyItem->defence = MakeGroup("Defence", enemyPrefab)->AddComponent<UILabel>();
    enemyItem->icon = MakeGroup("Icon", enemyPrefab);
    enemyItem->icon->AddComponent<UISprite>();
    enemyItem->questionIcon = MakeGroup("Question", enemyPrefab);
    enemyItem->rareIcon = MakeGroup("Rare", enemyPrefab);
    Register("Prefabs/UI/UI_EnemyInfoItem", enemyPrefab);
    Tovrin1::Model::Enemy rare;
    rare.Name = std::string("38001");
    rare.DefencePower = 40;
    rare.IsRareEnemy = true;
    rare.set_AssetName(std::string("iEnemy0001"));
    for (bool defeated : {false, true}) {
        rare.IsDefeated = defeated;
        const auto e = UI_EnemyInfoItem::create(grid, rare)->GetComponent<UI_EnemyInfoItem>();
        EXPECT_EQ(e->name->text().ToUTF8(), defeated ? "Saucer" : "???");
        EXPECT_EQ(e->defence->text().ToUTF8(), defeated ? "40" : "???");
        EXPECT_EQ(e->icon->activeSelf(), defeated);
        EXPECT_EQ(e->questionIcon->activeSelf(), !defeated);
        EXPECT_EQ(e->rareIcon->activeSelf(), defeated);
    }

    Obj<GameObject> bossPrefab = MakeGroup("UI_BossEnemyInfoItem", Obj<GameObject>());
    const Obj<UI_BossEnemyInfoItem> bossItem = bossPrefab->AddComponent<UI_BossEnemyInfoItem>();
    bossItem->name = MakeGroup("Name", bossPrefab)->AddComponent<UILabel>();
    bossItem->hp = MakeGroup("Hp", bossPrefab)->AddComponent<UILabel>();
    bossItem->defence = MakeGroup("Defence", bossPrefab)->AddComponent<UILabel>();
    bossItem->icon = MakeGroup("Icon", bossPrefab);
    bossItem->icon->AddComponent<UISprite>();
    Register("Prefabs/UI/UI_BossEnemyInfoItem", bossPrefab);
    AssetBundleHelper::AtlasCaches()["iEnemy0001L"] = m_Atlas;
    Tovrin1::Model::Boss boss;
    boss.Name = std::string("38001");
    boss.Hp = 9000;
    boss.set_AssetName(std::string("iEnemy0001"));
    auto raid = std::make_shared<Tovrin1::Model::RunningRaid>();
    raid->Name = std::string("38001");
    raid->Level = 12;
    raid->NowHp = 4321;
    raid->Defence = 55;
    gv::Instance()->SelectedRunningRaidData = raid;
    const auto b = UI_BossEnemyInfoItem::create(grid, boss)->GetComponent<UI_BossEnemyInfoItem>();
    EXPECT_EQ(b->name->text().ToUTF8(), "Saucer Lv.12");
    EXPECT_EQ(b->hp->text().ToUTF8(), "4321");
    EXPECT_EQ(b->defence->text().ToUTF8(), "55");
    gv::Destroy();
}

// The status panel's tab choice and late replies: a new mission's data empties the boss and enemy grids; a raid
// mission remembered on the reward tab opens on the base tab with the reward tab's button hidden; a clear-condition
// reply after the screen has left builds no condition or reward item. The owned counts go one query at a time in
// display order; kor, gems and costumes are passed without a query or a count.
TEST_F(MissionItemsTest, StatusPanelTabsLateRepliesAndOwnedCounts) {
    ScratchDatabase store; // for the panel's local reads (their replies are handed in below)
    gv::Create();
    using Objects = System::Collections::Generic::List<Obj<GameObject>>;
    Obj<GameObject> go = MakeGroup("UI_MissionStatus", Obj<GameObject>());
    const Obj<UI_MissionStatus> panel = go->AddComponent<UI_MissionStatus>();
    panel->baseInfo = MakeRef<Objects>();
    panel->baseInfo->Add(MakeGroup("Base", go));
    panel->rewardInfo = MakeRef<Objects>();
    panel->rewardInfo->Add(MakeGroup("Rewards", go));
    panel->tabRewardInfo = MakeGroup("RewardTab", go);
    panel->rewardParent = MakeGroup("RewardGrid", go);
    panel->rewardParent->AddComponent<UIGrid>();
    panel->clearConditionParent = MakeRef<Objects>();
    panel->clearConditionParent->Add(MakeGroup("Conditions", go));
    panel->stageSprite = MakeGroup("Stage", go);
    panel->stageSprite->AddComponent<UISprite>();
    panel->bossGrid = MakeGroup("BossGrid", go);
    panel->enemyGrid = MakeGroup("EnemyGrid", go);
    // Rows of an earlier mission go with the new mission's data.
    const Obj<GameObject> staleBoss = MakeGroup("OldBoss", panel->bossGrid);
    const Obj<GameObject> staleEnemy = MakeGroup("OldEnemy", panel->enemyGrid);
    auto mission = std::make_shared<Tovrin1::Model::Mission>();
    mission->Id = std::string("m1");
    mission->set_AssetName(std::string("iEnemy0001"));
    gv::Instance()->SelectedRunningRaidData = std::make_shared<Tovrin1::Model::RunningRaid>();
    gv::Instance()->LastMissionStatusTab = 1;
    panel->setData(mission);
    EXPECT_FALSE(staleBoss->activeSelf());
    EXPECT_FALSE(staleEnemy->activeSelf());
    EXPECT_TRUE((*panel->baseInfo)[0]->activeSelf());
    EXPECT_FALSE((*panel->rewardInfo)[0]->activeSelf());
    EXPECT_FALSE(panel->tabRewardInfo->activeSelf());
    EXPECT_EQ(gv::Instance()->LastMissionStatusTab, 0);

    panel->IsRelease = true;
    Tovrin1::Model::ClearCondition c;
    c.ConditionType = GameEnum::MissionConditionType::Range;
    panel->onGetClearConditionList({c});
    EXPECT_EQ((*panel->clearConditionParent)[0]->transform()->childCount(), 0);
    EXPECT_TRUE(panel->RewardObjectList.empty());
    panel->IsRelease = false;

    // Four reward items: an orbium, kor, a costume and a material.
    panel->RewardObjectList.clear();
    for (GameEnum::Item type :
         {GameEnum::Item::Orbium, GameEnum::Item::Kor, GameEnum::Item::Costume, GameEnum::Item::Material}) {
        Obj<GameObject> o = MakeGroup("Reward", panel->rewardParent);
        const Obj<UI_MissionRewardItem> item = o->AddComponent<UI_MissionRewardItem>();
        item->RewardData.Type = type;
        item->RewardData.ItemId = std::string("5");
        item->countLabelSet = MakeGroup("Count", o);
        item->countLabelSet->SetActive(false);
        item->countValue = MakeGroup("Value", o)->AddComponent<UILabel>();
        panel->RewardObjectList.push_back(o);
    }
    const auto counted = [&](size_t i) {
        return panel->RewardObjectList[i]->transform()->GetChild(0)->gameObject()->activeSelf();
    };
    panel->GetRewardIndex = 0;
    panel->IsRewardDataGetting = false;
    panel->Update();
    panel->Update();
    EXPECT_EQ(panel->GetRewardIndex, 0) << "one query at a time";
    panel->onGetOrbiumList(std::vector<Tovrin1::Model::Orbium>(2));
    EXPECT_TRUE(counted(0));
    EXPECT_EQ(panel->RewardObjectList[0]->GetComponent<UI_MissionRewardItem>()->countValue->text().ToUTF8(), "2");
    panel->Update();
    panel->Update();
    EXPECT_EQ(panel->GetRewardIndex, 3) << "kor and the costume need no query";
    EXPECT_FALSE(counted(1));
    EXPECT_FALSE(counted(2));
    panel->Update();
    EXPECT_TRUE(panel->IsRewardDataGetting);
    panel->onGetItemFailed();
    EXPECT_EQ(panel->GetRewardIndex, 4);
    EXPECT_FALSE(counted(3)) << "a failed read counts nothing";
    panel->RewardObjectList.clear();
    store.Close();
    gv::Destroy();
}

// The enemy screen moves its enemy grid below the bosses once per visit, when the enemy list is in, and puts both
// grids back when it is left.
TEST_F(MissionItemsTest, TheEnemyScreenPlacesItsEnemyGridOncePerVisit) {
    ScratchDatabase store; // for the enemy list read that the boss list starts
    gv::Create();
    Obj<GameObject> bossPrefab = MakeGroup("UI_BossEnemyInfoItem", Obj<GameObject>());
    bossPrefab->AddComponent<UI_BossEnemyInfoItem>()->icon = MakeGroup("Icon", bossPrefab);
    bossPrefab->transform()->GetChild(0)->gameObject()->AddComponent<UISprite>();
    Register("Prefabs/UI/UI_BossEnemyInfoItem", bossPrefab);
    AssetBundleHelper::AtlasCaches()["iEnemy0001L"] = m_Atlas;
    Obj<GameObject> go = MakeGroup("Menu_Mission_EnemyInfo", Obj<GameObject>());
    const Obj<UI_MissionEnemyInfo> screen = go->AddComponent<UI_MissionEnemyInfo>();
    screen->scrollView = MakeGroup("List", go);
    screen->scrollView->AddComponent<UIScrollView>();
    screen->bossGrid = MakeGroup("Bosses", go);
    screen->bossGrid->AddComponent<UIGrid>()->cellHeight = 80;
    screen->enemyGrid = MakeGroup("Enemies", go);
    screen->enemyGrid->AddComponent<UIGrid>();
    std::vector<Tovrin1::Model::Boss> bosses(2);
    for (auto& b : bosses)
        b.set_AssetName(std::string("iEnemy0001"));
    screen->onGetMissionBossList(bosses);
    screen->LateUpdate();
    EXPECT_FLOAT_EQ(screen->enemyGrid->transform()->localPosition().y, 0) << "the enemies are not in yet";
    screen->onGetMissionEnemyList({});
    screen->LateUpdate();
    screen->LateUpdate();
    EXPECT_FLOAT_EQ(screen->enemyGrid->transform()->localPosition().y, -160);
    screen->onLeave(nullptr);
    EXPECT_FLOAT_EQ(screen->enemyGrid->transform()->localPosition().y, 0);
    store.Close();
    gv::Destroy();
}

// A reply rebuilds a screen's list when the screen's own object is active, even while the menu root above it is
// hidden, and leaves the list alone when the screen itself was switched off. The probe is a stale row in the list:
// a rebuild switches it off on its way out.
TEST_F(MissionItemsTest, RepliesRebuildAListByTheScreensOwnActiveFlag) {
    ScratchDatabase store; // for the reads a rebuilt list starts
    gv::Create();
    struct Case {
        const char* name;
        std::function<void(const Obj<GameObject>& go, const Obj<GameObject>& list)> reply;
    };
    const auto event = std::make_shared<Tovrin1::Model::EventInfo>();
    const auto scroll = [&](const Obj<GameObject>& go) {
        Obj<GameObject> view = MakeGroup("Scroll", go);
        view->AddComponent<UIScrollView>();
        return view;
    };
    const Case cases[] = {
        {"enemy info, boss list",
         [&](const Obj<GameObject>& go, const Obj<GameObject>& list) {
             const Obj<UI_MissionEnemyInfo> s = go->AddComponent<UI_MissionEnemyInfo>();
             s->bossGrid = list;
             s->enemyGrid = MakeGroup("Enemies", go);
             s->enemyGrid->AddComponent<UIGrid>();
             s->scrollView = scroll(go);
             s->onGetMissionBossList({});
         }},
        {"enemy info, enemy list",
         [&](const Obj<GameObject>& go, const Obj<GameObject>& list) {
             const Obj<UI_MissionEnemyInfo> s = go->AddComponent<UI_MissionEnemyInfo>();
             s->bossGrid = MakeGroup("Bosses", go);
             s->bossGrid->AddComponent<UIGrid>();
             s->enemyGrid = list;
             s->scrollView = scroll(go);
             s->onGetMissionEnemyList({});
         }},
        {"event mission list",
         [&](const Obj<GameObject>& go, const Obj<GameObject>& list) {
             const Obj<UI_Mission_EventMissionList> s = go->AddComponent<UI_Mission_EventMissionList>();
             s->listParent = list;
             s->scrollView = scroll(go);
             s->SelectedEventInfo = event;
             s->createEventMissionList({});
         }},
        {"event mission select",
         [&](const Obj<GameObject>& go, const Obj<GameObject>& list) {
             const Obj<UI_Mission_EventMissionSelect> s = go->AddComponent<UI_Mission_EventMissionSelect>();
             s->listParent = list;
             s->scrollView = scroll(go);
             s->createMissionList({});
         }},
        {"event mission reward",
         [&](const Obj<GameObject>& go, const Obj<GameObject>& list) {
             const Obj<UI_Mission_EventMissionReward> s = go->AddComponent<UI_Mission_EventMissionReward>();
             s->eventAchieveRewardListParent = list;
             s->scrollView = scroll(go);
             s->SelectedEventInfo = event;
             s->setData(0);
         }},
        {"support select",
         [&](const Obj<GameObject>& go, const Obj<GameObject>& list) {
             const Obj<UI_SupportSelect> s = go->AddComponent<UI_SupportSelect>();
             s->parent = list;
             s->scrollView = scroll(go);
             s->onGetSupporterList({});
         }},
    };
    for (const Case& c : cases) {
        for (const bool screenActive : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (screenActive ? ", screen active" : ", screen switched off"));
            Obj<GameObject> root = MakeGroup("MenuRoot", Obj<GameObject>());
            Obj<GameObject> go = MakeGroup("Screen", root);
            Obj<GameObject> list = MakeGroup("List", go);
            list->AddComponent<UIGrid>();
            Obj<GameObject> stale = MakeGroup("StaleRow", list);
            root->SetActive(false);
            go->SetActive(screenActive);
            c.reply(go, list);
            EXPECT_EQ(stale->activeSelf(), !screenActive);
        }
    }
    store.Close();
    gv::Destroy();
}

} // namespace
} // namespace MenuWidgetTests
