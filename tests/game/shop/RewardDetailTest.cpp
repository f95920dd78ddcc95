// The reward details of a result roulette: the reward cell's texts, marks and frames, the pocket list from the stop
// pocket on with prices and pairing, the owned counts, back with the material panel open, and the material panel's
// entries, counts and loading.

#include <gtest/gtest.h>

#include "game/data/db/Database.h"

#include "engine/script/api/Transform.h"
#include "game/data/session/gv.h"
#include "game/screens/mission/UI_MaterialDetailItem.h"
#include "game/screens/mission/UI_MissionClearRewardItem.h"
#include "game/screens/mission/UI_MissionClearRewardsDetail.h"
#include "game/screens/mission/UI_RewardMaterialDetailInfomation.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "tests/game/shop/ShopFixture.h"
#include "tests/support/LogCapture.h"

namespace ShopTests {
namespace {

using TavroEngine::GameObject;
using Tovrin1::GM::cRewardItem;
using Tovrin1::GM::cRewardItemPtr;
using Tovrin1::GM::eItemRareType;
using Tovrin1::GM::eRewardType;
using Tovrin1::Roulette::MaterialInfo::cEquipmentParameter;
using Tovrin1::Roulette::MaterialInfo::UI_MaterialDetailItem;
using Item = GameEnum::Item;

// Fills in the fields these tests rely on. The default name key resolves to "Repair kit", which is
// why that name turns up in the expectations, and the rarity is fixed at R, so a mark or frame in
// a test comes from the draw type and the rarest flag passed to the cell.
cRewardItemPtr Reward(Item type, int32_t id, int32_t number, std::string nameKey = "931009") {
    auto r = std::make_shared<cRewardItem>();
    r->ItemType = type;
    r->ID = id;
    r->Number = number;
    r->NameKey = std::move(nameKey);
    r->ItemRarity = GameEnum::Rarity::R;
    return r;
}

std::string Text(const Obj<UILabel>& label) {
    return label->text().ToUTF8();
}

// Registers the reward prefabs on top of the shop fixture before each test body, so cells, pocket
// headings and the material panel can be created by path. The helpers build the small object trees
// that the screens expect around them.
class RewardDetailTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterRewardPrefabs();
    }
    // A grid inside its scroll view, as the layouts carry them.
    Obj<GameObject> ScrollGrid(const char* name, const Obj<GameObject>& parent) {
        // The returned object is the inner grid, not the scroll view. A test that stores it as a
        // list parent therefore checks the active state of the grid, while the panel and scroll
        // view sit one level up.
        Obj<GameObject> scroll = MakeGroup(name, parent);
        scroll->AddComponent<UIPanel>();
        scroll->AddComponent<UIScrollView>();
        Obj<GameObject> grid = MakeGroup("Grid", scroll);
        grid->AddComponent<UIGrid>();
        return grid;
    }
    // Gives null when the object carries no reward cell component, so callers that index into the
    // mixed list of headings and cells assert on the result first.
    Obj<UI_MissionClearRewardItem> Cell(const Obj<GameObject>& go) { return go->GetComponent<UI_MissionClearRewardItem>(); }
    // The screen is placed under "UI Root" and not left at the top, because the material panel is
    // opened beside the screen: the tests find it through the screen's parent.
    Obj<UI_MissionClearRewardsDetail> MakeDetail() {
        Obj<GameObject> uiRoot = MakeGroup("UI Root", Obj<GameObject>());
        Obj<GameObject> go = MakeGroup("Menu_Mission_ClearRewardDetail", uiRoot);
        auto d = go->AddComponent<UI_MissionClearRewardsDetail>();
        d->parent = MakeGroup("Grid", go);
        return d;
    }
};

// With a number of 1 the name key's text is used even for gems. Above 1, gems and kor switch to
// their currency name, kor also gets thousands separators and a unit, and an ingredient keeps its
// own name with the number after it.
TEST_F(RewardDetailTest, NameAndTypeLinesFollowTheRewardKind) {
    struct Case {
        eRewardType type;
        std::string key;
        int64_t number;
        std::string name;
    } cases[] = {
        {eRewardType::Gem, "931009", 1, "Repair kit"}, // one of anything is the bare name, currencies included
        {eRewardType::Gem, "931009", 5, "Gems \u00d75"},
        {eRewardType::Kor, "931009", 12000, "Kor \u00d712,000 KOR"},
        {eRewardType::Ingredient, "931009", 3, "Repair kit \u00d73"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI_MissionClearRewardItem::ItemNameText(c.type, c.key, c.number).ToUTF8(), c.name) << c.number;

    using U = GameEnum::ItemUseType;
    // The use type matters for ingredients. The orbium row passes the same MaterialBike as the
    // first ingredient row and still expects "Orbium". A costume has no line of its own and gets
    // the fallback text, whose spelling is matched exactly.
    struct TypeCase {
        eRewardType type;
        U use;
        std::string text;
    } types[] = {
        {eRewardType::Ingredient, U::MaterialBike, "Bike material"},
        {eRewardType::Ingredient, U::Custom, "Materials"},
        {eRewardType::Ingredient, U::VeylStoneCrumb, "Veyl stone shard"},
        {eRewardType::Orbium, U::MaterialBike, "Orbium"},
        {eRewardType::Gem, U::None, "Gems"},
        {eRewardType::Costume, U::None, "type missmatch."},
    };
    for (const TypeCase& c : types)
        EXPECT_EQ(UI_MissionClearRewardItem::getItemTypeString(c.type, c.use).ToUTF8(), c.text) << int(c.type);
}

TEST_F(RewardDetailTest, MarksAndFramesByHowTheRewardWasDrawn) {
    Obj<GameObject> grid = MakeGroup("Grid", Obj<GameObject>());
    // A treasure that is not the rarest: its own mark only, no frame.
    Obj<UI_MissionClearRewardItem> special =
        Cell(UI_MissionClearRewardItem::create(grid, Reward(Item::Consume, 12, 2), eItemRareType::SPECIAL, false));
    // A rare drop that is also the rarest: the red frame wins.
    Obj<UI_MissionClearRewardItem> rare =
        Cell(UI_MissionClearRewardItem::create(grid, Reward(Item::Weapon, 7, 1), eItemRareType::RARE_DROP, true));
    // The rarest ordinary item: green.
    Obj<UI_MissionClearRewardItem> rarest =
        Cell(UI_MissionClearRewardItem::create(grid, Reward(Item::Costume, 8, 1), eItemRareType::NORMAL, true));
    // A null reward asks for the blank cell that fills up a row.
    Obj<GameObject> blank = UI_MissionClearRewardItem::create(grid, nullptr, eItemRareType::NORMAL, false);
    Frame();

    // Marks that do not apply must compare equal to null, not merely be inactive. The detail
    // button is different: it still exists in a filled cell and is switched off, so it is checked
    // through its active state.
    EXPECT_NE(special->m_specialIcon, nullptr);
    EXPECT_EQ(special->m_rareIcon, nullptr);
    EXPECT_EQ(special->m_rarestIcon, nullptr);
    EXPECT_EQ(special->m_itemIconFrame, nullptr);
    EXPECT_FALSE(special->m_buttonObject->activeSelf()) << "a filled cell never shows the detail button";

    // Both marks are present here, the rare one and the rarest one, but there is a single frame,
    // so the draw type decides its colour before the rarest flag does.
    EXPECT_EQ(rare->m_specialIcon, nullptr);
    EXPECT_NE(rare->m_rareIcon, nullptr);
    EXPECT_NE(rare->m_rarestIcon, nullptr);
    // The green channel tells the two frames apart: 0.23 for the red one, 1.0 for the green one.
    // Red alone would not show that the rarest flag had lost.
    const TavroEngine::Color red = rare->m_itemIconFrame->GetComponent<UISprite>()->color();
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.g, 0.23f);
    EXPECT_TRUE(rare->m_itemLevel->gameObject()->activeSelf()) << "weapons show their level";

    const TavroEngine::Color green = rarest->m_itemIconFrame->GetComponent<UISprite>()->color();
    EXPECT_FLOAT_EQ(green.g, 1.0f);
    EXPECT_FLOAT_EQ(green.b, 0.55f);
    // The type line of a costume falls through to the fallback text, and its level label stays
    // hidden because it is not a weapon.
    EXPECT_EQ(Text(rarest->m_itemType), "type missmatch.");
    EXPECT_FALSE(rarest->m_itemLevel->gameObject()->activeSelf());

    // The blank keeps its frame and shows nothing.
    EXPECT_EQ(Child(blank, "root"), nullptr);
    // The button template object itself remains in the blank cell, but it must have no children,
    // so there is nothing in it to see or tap.
    Obj<GameObject> buttons = Child(blank, "UITemplate_CmnWinBtn");
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->transform()->childCount(), 0);
}

TEST_F(RewardDetailTest, PocketOrderAndPairing) {
    // The order starts at the stop pocket and wraps past the last one: with 10 pockets and stop 7
    // the list runs 7, 8, 9 and goes on from 0 to 6, naming each pocket once.
    EXPECT_EQ(UI_MissionClearRewardsDetail::PocketOrder(7, 10), (std::vector<int32_t>{7, 8, 9, 0, 1, 2, 3, 4, 5, 6}));
    {
        LogCapture log;
        EXPECT_EQ(UI_MissionClearRewardsDetail::PocketOrder(12, 3), (std::vector<int32_t>{0, 1, 2}))
            << "a stop outside the pockets starts at pocket 0";
        // This case separates falling back from wrapping: -1 wrapped over 2 pockets would start at
        // 1, while the expected list starts at 0. For 12 over 3 both ways give 0.
        EXPECT_EQ(UI_MissionClearRewardsDetail::PocketOrder(-1, 2), (std::vector<int32_t>{0, 1}));
    }
    EXPECT_TRUE(UI_MissionClearRewardsDetail::PocketOrder(0, 0).empty());

    const std::vector<cRewardItemPtr> items = {Reward(Item::Consume, 1, 1), Reward(Item::Consume, 2, 1)};
    const std::vector<int32_t> longer = {4, 5, 6}; // one index more than items
    // The pocket's position in the index list selects the item at the same position. Pocket 5 is
    // at position 1, so it gets items[1]; pocket 6 is at position 2, past the two items, and gets
    // null instead of an out of range read.
    EXPECT_EQ(UI_MissionClearRewardsDetail::PairedItem(&items, &longer, 5), items[1]);
    EXPECT_EQ(UI_MissionClearRewardsDetail::PairedItem(&items, &longer, 6), nullptr) << "no item pairs with index 2";
    const std::vector<int32_t> shorter = {4};
    // Here the index list is the short one: pocket 5 is not in it, so the second item is never
    // reached. A missing index list also means no pair.
    EXPECT_EQ(UI_MissionClearRewardsDetail::PairedItem(&items, &shorter, 5), nullptr);
    EXPECT_EQ(UI_MissionClearRewardsDetail::PairedItem(&items, nullptr, 4), nullptr);
}

TEST_F(RewardDetailTest, TheListStartsAtTheStopPocketWithPricesPairsAndOwnedCounts) {
    Sync(); // the local item table: item 12 owned 4 times
    // A fatal assertion inside a helper returns from that helper alone, so the test has to stop
    // itself before it uses tables that were not loaded.
    ASSERT_FALSE(HasFatalFailure());
    auto data = std::make_shared<Tovrin1::GM::cRouletteData>();
    for (int32_t p = 0; p < 10; ++p)
        data->NormalItems.push_back(Reward(Item::Kor, 100 + p, 500));
    // The won pocket holds the one ingredient, so its cell is the one expected to look up an owned
    // count; the other normal rewards are kor.
    data->NormalItems[7] = Reward(Item::Consume, 12, 2);
    data->LotteryIndex = 7;
    // The rarest item and the treasure are two separate objects with equal type, id and number.
    // The treasure is still expected to carry the rarest mark, so the match cannot depend on both
    // being the same pointer.
    data->RarestItem = Reward(Item::Weapon, 7, 1);
    data->Treasures = {Reward(Item::Weapon, 7, 1)};
    data->TreasureIndexes = {8};
    // Pocket 8 gets both a treasure and a rare drop, pocket 9 a rare drop only. That gives the
    // list one pocket with three rewards, one with two, and the rest with one.
    data->RareDrops = std::make_shared<std::vector<cRewardItemPtr>>(
        std::vector<cRewardItemPtr>{Reward(Item::Orbium, 3, 1), Reward(Item::Orbium, 4, 1)});
    data->RareDropIndexes = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{8, 9});
    // One price per pocket, indexed by pocket number and not by place in the list. Pocket 0
    // appears fourth, so its 30 is read back at jem[3], and the 0 of pocket 1 at jem[4].
    std::vector<int32_t> prices(10, 10);
    prices[0] = 30;
    prices[1] = 0;

    Obj<UI_MissionClearRewardsDetail> detail = MakeDetail();
    detail->SetRewardData(data, prices);
    // Per pocket: the name and its filler, then 2 or 4 reward cells.
    std::vector<std::string> names, jem;
    std::vector<int> cellsAfter;
    // The list is flat: a heading, its filler, then that pocket's reward cells. Headings and
    // fillers share a component and differ by whether "Name" is active. Every other object is
    // counted for the latest heading, so a heading has to come before the first cell.
    for (const Obj<GameObject>& go : detail->m_rewardObjectList) {
        if (Obj<UI_MissionClearRewardSaucerName> n = go->GetComponent<UI_MissionClearRewardSaucerName>()) {
            if (Child(go, "Name") == nullptr || !Child(go, "Name")->activeSelf())
                continue; // the filler beside the name
            names.push_back(Text(n->saucerNameLabel));
            const bool win = Child(go, "WinPrize") != nullptr && Child(go, "WinPrize")->activeSelf();
            const bool price = Child(go, "JemRoot") != nullptr && Child(go, "JemRoot")->activeSelf();
            // The win mark is tested before the price: the won pocket has a price of 10 in the
            // input and must still read "win".
            jem.push_back(win ? "win" : price ? Text(n->jemLabel) : "-");
            cellsAfter.push_back(0);
        } else {
            ++cellsAfter.back();
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Pocket H", "Pocket I", "Pocket J", "Pocket A", "Pocket B", "Pocket C",
                                               "Pocket D", "Pocket E", "Pocket F", "Pocket G"}));
    EXPECT_EQ(jem[0], "win");
    EXPECT_EQ(jem[3], "x30");
    EXPECT_EQ(jem[4], "-") << "a price of 0 shows neither mark nor price";
    EXPECT_EQ(cellsAfter, (std::vector<int>{2, 4, 2, 2, 2, 2, 2, 2, 2, 2}));

    // The treasure of pocket I is the rarest (green); its rare drop keeps red.
    Obj<UI_MissionClearRewardItem> treasure = Cell(detail->m_rewardObjectList[7]);
    ASSERT_NE(treasure, nullptr);
    EXPECT_NE(treasure->m_rarestIcon, nullptr);
    EXPECT_FLOAT_EQ(treasure->m_itemIconFrame->GetComponent<UISprite>()->color().g, 1.0f);

    // The owned count of the ingredient arrives from the local table; currencies never ask.
    Obj<UI_MissionClearRewardItem> ingredient = Cell(detail->m_rewardObjectList[2]);
    // The count arrives some time after the list is built, so the test keeps running until the
    // label set turns active. The kor cell is checked after this, when a count would have had time
    // to appear.
    ASSERT_TRUE(RunUntil([&] { return ingredient->m_countLabelSet->activeSelf(); }, 10));
    EXPECT_EQ(Text(ingredient->m_countValue), "4");
    EXPECT_FALSE(Cell(detail->m_rewardObjectList[16])->m_countLabelSet->activeSelf()) << "kor shows no count";
}

// Stands in for the duel scene's back button. It starts locked so that a test can see the screen
// unlock it, and it keeps the callback so that a test can press back by calling the handler
// directly.
class FakeHostButton : public IHostBackButton {
public:
    bool IsLock() const override { return lock; }
    void set_IsLock(bool v) override { lock = v; }
    bool IsEnd() const override { return end; }
    void set_IsEnd(bool v) override { end = v; }
    void setCallBack(ClickBackHandler h) override { handler = std::move(h); }
    Obj<GameObject> ButtonObject() const override { return object; }
    bool lock = true, end = false;
    ClickBackHandler handler;
    Obj<GameObject> object;
};

TEST_F(RewardDetailTest, BackClosesTheMaterialPanelFirstThenEndsTheScreen) {
    Sync();
    ASSERT_FALSE(HasFatalFailure());
    auto data = std::make_shared<Tovrin1::GM::cRouletteData>();
    // Two pockets and no stop set: the list starts at pocket 0, so entry 2, after the heading and
    // its filler, is the cell of item 12. The request checked further down confirms that id.
    data->NormalItems = {Reward(Item::Consume, 12, 1), Reward(Item::Consume, 13, 1)};
    Obj<UI_MissionClearRewardsDetail> detail = MakeDetail();
    auto host = std::make_shared<FakeHostButton>();
    host->object = MakeGroup("HostBack", Obj<GameObject>());
    detail->setDuelBackButton(host);
    EXPECT_FALSE(host->lock);
    detail->onEnter(MenuContents::CompleteEventHandler());
    detail->SetRewardData(data, {0, 10});

    // A tap on a cell opens the panel under "UI Root" and the screen hides.
    Cell(detail->m_rewardObjectList[2])->onClick_RewardItem();
    RunFor(0.1);
    EXPECT_FALSE(detail->gameObject()->activeSelf());
    Obj<GameObject> info = Child(detail->transform()->parent()->gameObject(), "rewardMaterialInfo");
    ASSERT_NE(info, nullptr);
    // The back button has to outlive the hidden screen, since it is the way to close the panel
    // again.
    EXPECT_TRUE(host->object->activeSelf());
    // The panel shows its lists once its three sources have reported: the server's answer names one weapon of
    // the player's that the material strengthens.
    auto panel = info->GetComponent<UI_RewardMaterialDetailInfomation>();
    // The panel drops m_equipParam when all three sources are in, so a null here serves as the
    // signal that loading is over.
    ASSERT_TRUE(RunUntil([&] { return panel->m_equipParam == nullptr; }, 10));
    EXPECT_EQ(Count("/get_material_equipment_info"), 1);
    const ReplyMap asked = LastData("/get_material_equipment_info");
    ASSERT_TRUE(asked.Find("item_id") && asked.Find("item_id")->AsText());
    EXPECT_EQ(*asked.Find("item_id")->AsText(), "12");
    EXPECT_TRUE(panel->m_createListParent->activeSelf());
    EXPECT_EQ(ActiveChildren(panel->m_strengthListParent), (std::vector<std::string>{"equip"}));
    // The 4 is what the player owns; the reward itself was built with a number of 1, so the two
    // cannot be mixed up.
    EXPECT_EQ(panel->m_rewardMaterialCount, 4) << "the head cell's own count, from the local item table";

    // The first press removes the panel and shows the screen again but must leave the end flag
    // alone. Only with the panel gone does the same handler set it.
    host->handler();
    Frame();
    EXPECT_TRUE(detail->gameObject()->activeSelf());
    EXPECT_EQ(Child(detail->transform()->parent()->gameObject(), "rewardMaterialInfo"), nullptr);
    EXPECT_FALSE(host->end);
    host->handler();
    EXPECT_TRUE(host->end) << "the second back ends the screen";
}

// ---- the material panel -----------------------------------------------------------------------------------------

Tovrin1::Model::UnlockWeapon Creatable(const std::string& name, std::vector<std::tuple<std::string, std::string, int>> m) {
    Tovrin1::Model::UnlockWeapon w;
    w.Name = name;
    w.Level = 1;
    w.LimitLevel = 40;
    w.Rarity = GameEnum::Rarity::Ssr;
    // Stops at whichever is shorter, the given tuples or the weapon's own material slots. Slots
    // past the given ones keep their defaults. Each tuple is id, icon name and needed count.
    for (size_t i = 0; i < m.size() && i < w.Materials.size(); ++i) {
        w.Materials[i].MaterialId = std::get<0>(m[i]);
        w.Materials[i].set_AssetName(std::get<1>(m[i]));
        w.Materials[i].Count = std::get<2>(m[i]);
    }
    return w;
}

TEST_F(RewardDetailTest, MaterialEntriesCountOnceEachAndDropWhatDoesNotFit) {
    Sync();
    ASSERT_FALSE(HasFatalFailure());
    Obj<GameObject> root = MakeGroup("Panel", Obj<GameObject>());
    auto panel = root->AddComponent<UI_RewardMaterialDetailInfomation>();
    panel->m_createListParent = MakeGroup("Create", root);
    panel->m_strengthListParent = MakeGroup("Strength", root);
    // Presets what the head cell would have found, item 12 with 4 owned, so slots for that item
    // can take the count from here.
    panel->m_rewardMaterialId = "12";
    panel->m_rewardMaterialCount = 4;
    panel->m_equipParam = std::make_shared<cEquipmentParameter>();
    // Two of the three sources are marked as done, which leaves the weapon list as the one this
    // test feeds and waits for.
    panel->m_loadedCreateBikes = panel->m_loadedEquipments = true;

    LogCapture log;
    // Taken before the list is handed over, so the later check measures only the requests this
    // list causes.
    const uint32_t asked = panel->CountRequests();
    panel->onGetUnlockWeaponList({
        // The same icon twice is one slot; an unknown material counts -1.
        Creatable("931009", {{"12", "ing12", 5}, {"12", "ing12", 5}, {"77", "ing77", 2}}),
        // Six distinct materials: the sixth is left out.
        Creatable("931010", {{"12", "a", 1}, {"21", "b", 1}, {"22", "c", 1}, {"23", "d", 1}, {"24", "e", 1},
                             {"25", "f", 1}}),
        // Not made from item 12: not listed.
        Creatable("931011", {{"99", "z", 1}}),
    });
    ASSERT_TRUE(RunUntil([&] { return panel->m_loadedCreateWeapons; }, 10));
    std::vector<Obj<UI_MaterialDetailItem>> entries;
    for (const std::string& n : ActiveChildren(panel->m_createListParent))
        (void)n;
    for (int32_t i = 0; i < panel->m_createListParent->transform()->childCount(); ++i)
        entries.push_back(panel->m_createListParent->transform()->GetChild(i)->GetComponent<UI_MaterialDetailItem>());
    ASSERT_EQ(entries.size(), 2u);
    // Every slot of both entries is counted in turn, the three empty ones of the first too; item 12 takes the head's
    // count without a request.
    EXPECT_EQ(panel->CountRequests() - asked, 8u);

    auto slots = [](const Obj<UI_MaterialDetailItem>& e) {
        // Turns the five slots into short strings so a whole entry compares in one go: "-" for a
        // hidden slot, otherwise the shortage text followed by masked, lit or grey. Lit marks the
        // slot of the reward's own material, and grey a need already met.
        std::vector<std::string> shown;
        for (int32_t i = 0; i < 5; ++i) {
            Obj<GameObject> slot = (*e->m_materialInfoObjs)[i];
            if (!slot->activeSelf()) {
                shown.push_back("-");
                continue;
            }
            Obj<UILabel> remain = Child(slot, "remainNeedCount/label_remainNeedText")->GetComponent<UILabel>();
            const bool masked = Child(slot, "icon/sprite_secret")->activeSelf();
            const bool lit = Child(slot, "icon/sprite_iconEffect")->activeSelf();
            shown.push_back(remain->text().ToUTF8() + (masked ? " masked" : "") + (lit ? " lit" : "") +
                            (remain->color().r == 0.5f ? " grey" : ""));
        }
        return shown;
    };
    // Item 12: 5 needed, 4 owned (the head's count, no new request); item 77: no row, so masked and 2 short.
    EXPECT_EQ(slots(entries[0]), (std::vector<std::string>{"1 short lit", "2 short masked", "-", "-", "-"}));
    // Item 12 needs 1 and 4 are owned; the shortage stops at 0 and does not go negative.
    EXPECT_EQ(slots(entries[1]),
              (std::vector<std::string>{"0 short lit grey", "1 short masked", "1 short masked", "1 short masked",
                                        "1 short masked"}));
    EXPECT_TRUE(log.Contains("931010")) << "the dropped sixth material is logged";
    EXPECT_EQ(Text(entries[0]->m_equipParameterLabel), "Attack");
    EXPECT_EQ(Text(entries[0]->m_levelLabel), "Lv 1 of 40");
    EXPECT_FALSE(Child(entries[0]->gameObject(), "EquipIcon/sprite_iconEffect")->activeSelf())
        << "the equipment's own icon is never lit";
}

TEST_F(RewardDetailTest, ACountReplyForAnotherRequestIsDropped) {
    Obj<GameObject> root = MakeGroup("Panel", Obj<GameObject>());
    auto panel = root->AddComponent<UI_RewardMaterialDetailInfomation>();
    panel->m_isActiveGetItemCount = true;
    Tovrin1::Model::Item owned;
    owned.Count = 9;
    {
        LogCapture log;
        // The reply carries a valid item with a count of 9, so its request number is the sole
        // reason to refuse it.
        panel->onGetItem(&owned, 42); // no such request in flight
    }
    // The count keeps its -1, meaning not known yet, and the flag stays set, so the panel goes on
    // waiting for the reply it did ask for.
    EXPECT_EQ(panel->m_rewardMaterialCount, -1);
    EXPECT_TRUE(panel->m_isActiveGetItemCount);
}

TEST_F(RewardDetailTest, TheLoadingIndicatorWaitsForAllThreeSources) {
    Obj<GameObject> root = MakeGroup("Panel", Obj<GameObject>());
    auto panel = root->AddComponent<UI_RewardMaterialDetailInfomation>();
    panel->m_createListParent = ScrollGrid("Create", root);
    panel->m_strengthListParent = ScrollGrid("Strength", root);
    panel->m_equipParam = std::make_shared<cEquipmentParameter>();
    // The coroutine watches the three loaded flags. It is started before any of them is set, so
    // the test sees the waiting state first.
    panel->StartCoroutine(UI_RewardMaterialDetailInfomation::checkLoadedList(panel));
    panel->m_loadedCreateWeapons = panel->m_loadedCreateBikes = true;
    RunFor(0.1);
    EXPECT_FALSE(panel->m_createListParent->activeSelf()) << "one source has not reported";
    EXPECT_TRUE(panel->m_strengthListParent->activeSelf()) << "the strengthen list is never hidden";
    // A failed request still counts as reported; otherwise one server error would leave the list
    // hidden and the indicator running for good.
    panel->onGetMaterialEquipmentInfoFailed(5);
    RunFor(0.05);
    EXPECT_TRUE(panel->m_createListParent->activeSelf());
    EXPECT_EQ(panel->m_equipParam, nullptr);
}

} // namespace
} // namespace ShopTests
