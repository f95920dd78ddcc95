// The ranking event's reward list entered with quota bands for the final and the first-half ranking: one row per
// item of every band of the chosen kind, each repeating its band's condition ("First place" for a band from 1, the
// range otherwise) and achieved mark, the item's name and " × " and its count; the pull-down's second kind shows the
// first-half bands, and two changes within one frame fill the list once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/EventRows.h"
#include "game/data/session/EventRecords.h"
#include "game/data/session/SessionRecords.h"
#include "game/data/session/gv.h"
#include "game/screens/mission/UI_Mission.h"
#include "game/screens/mission/UI_Mission_RankingEventReward.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIPopupList.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"
#include "tests/game/screens/PrefabStore.h"

namespace RankingRewardTests {
namespace {

using TavroEngine::GameObject;
using Quota = EventQuotaData::Quota;
using QuotaItem = EventQuotaData::QuotaItem;

// The item is built from a keyed map handed to its constructor, the way a reply would describe it.
// The kind goes in as decimal text, while the count and rarity go in as 64-bit integers. The asset
// name has to equal the sprite name set on the row template's icon in SetUp, so that the picture
// counts as already there.
std::shared_ptr<QuotaItem> Item(GameEnum::Item type, int64_t count, const char* name = "") {
    ReplyMap m;
    m.Set("item_id", std::string("1"));
    m.Set("item_type", std::to_string(int(type)));
    m.Set("item_name", std::string(name));
    m.Set("item_asset_bundle_name", std::string("it01"));
    m.Set("item_rarity", int64_t(3));
    m.Set("item_count", count);
    return std::make_shared<QuotaItem>(&m);
}

// The first rank of the band doubles as its id, so bands of one kind need different starting ranks
// to have different ids.
std::shared_ptr<Quota> Band(GameEnum::QuotaType type, int64_t from, int64_t to, bool achieved,
                            std::vector<std::shared_ptr<QuotaItem>> items) {
    ReplyMap m;
    m.Set("quota_id", std::to_string(from));
    m.Set("quota_count", from);
    m.Set("quota_count_to", to);
    m.Set("items", ReplyValue(ReplyList{}));
    m.Set("is_achieved", achieved);
    auto band = std::make_shared<Quota>(&m);
    // The map above carries no kind and an empty item list, so both are set on the finished band.
    // Without the items a band would give no rows, since the list shows one row per item.
    band->QuotaType = type;
    band->Items = std::move(items);
    return band;
}

class RankingRewardScreenTest : public MenuWidgetTests::MenuBoxTest {
protected:
    void SetUp() override {
        MenuBoxTest::SetUp();
        gv::Create();
        // The session must exist before its clock can be set, and a fixed server time keeps the
        // tests off the machine's own date.
        gv::Instance()->Now = std::make_shared<TimeNow>();
        gv::Instance()->Now->set_ServerTime(System::DateTime(2026, 12, 17, 10, 0, 0));
        prefabs.Install();
        // The pictures are there already: the event's small one ("S") and the items' own ("it01").
        const Obj<GameObject> banner = MakeGroup("UI_EventItem", Obj<GameObject>());
        const Obj<UISprite> small = MakeGroup("Small", banner)->AddComponent<UISprite>();
        small->set_spriteName(System::String(u"S"));
        banner->AddComponent<UI_EventItem>()->eventMissionSprite = small->gameObject();
        prefabs.Register("Prefabs/UI/UI_EventItem", banner);
        const Obj<GameObject> row = MakeGroup("UI_RankingEventRewardItem", Obj<GameObject>());
        // Rows() reads the condition label, the item label and the achieved object through these
        // references, so a part left unset here would break the reading as well as the fill.
        const Obj<UI_RankingEventRewardItem> item = row->AddComponent<UI_RankingEventRewardItem>();
        item->achieveCount = MakeGroup("Quota", row)->AddComponent<UILabel>();
        item->itemDescription = MakeGroup("Item", row)->AddComponent<UILabel>();
        item->status = MakeGroup("Achieved", row);
        item->iconBg = MakeGroup("IconBg", row)->AddComponent<UISprite>();
        item->icon = MakeGroup("Icon", row);
        item->icon->AddComponent<UISprite>()->set_spriteName(System::String(u"it01"));
        item->rarity = MakeGroup("Rarity", row)->AddComponent<UISprite>();
        prefabs.Register("Prefabs/UI/UI_RankingEventRewardItem", row);

        auto quota = std::make_shared<EventQuotaData>();
        // The list is indexed by the kind's number, so it needs five slots before 2 and 3 can be
        // assigned. The other slots stay empty and are not offered, which puts kind 2 at pull-down
        // position 0 and kind 3 at position 1.
        quota->QuotaData.resize(5);
        const auto final = GameEnum::QuotaType::RankingEvent, firstHalf = GameEnum::QuotaType::RankingEventFirstHalf;
        // Three items in the first band and one in the second make four rows for this kind.
        quota->QuotaData[2] = {Band(final, 1, 1, true,
                                    {Item(GameEnum::Item::Kor, 500), Item(GameEnum::Item::Crystal, 10),
                                     Item(GameEnum::Item::Material, 2, "Label_Menu_Gift_AP")}),
                               Band(final, 11, 50, false, {Item(GameEnum::Item::Kor, 7)})};
        quota->QuotaData[3] = {Band(firstHalf, 2, 10, false, {Item(GameEnum::Item::Crystal, 3)})};
        gv::Instance()->EventQuota = quota;
        auto e = std::make_shared<Tovrin1::Model::EventInfo>();
        e->EventMenuType = GameEnum::EventMenuType::EventMission_Ranking;
        e->IsRanking = true;
        gv::Instance()->EventInfoData = e;

        const Obj<GameObject> go = MakeGroup("Menu_Mission_RankingEventReward", Obj<GameObject>());
        screen = go->AddComponent<UI_Mission_RankingEventReward>();
        screen->eventItemParent = MakeGroup("Event", go);
        screen->scrollView = MakeGroup("List", go);
        screen->scrollView->AddComponent<UIPanel>();
        screen->scrollView->AddComponent<UIScrollView>();
        screen->eventAchieveRewardListParent = MakeGroup("Grid", screen->scrollView);
        screen->eventAchieveRewardListParent->AddComponent<UIGrid>();
        screen->pullDownList = MakeGroup("PullDown", go)->AddComponent<UIPopupList>();
        // The components just added get one frame before a test enters the screen.
        Steps(1);
    }
    void TearDown() override {
        prefabs.Uninstall();
        gv::Destroy();
        MenuBoxTest::TearDown();
    }
    // The rows shown: condition | item | achieved, in order.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        const Obj<TavroEngine::Transform> grid = screen->eventAchieveRewardListParent->transform();
        for (int32_t i = 0; i < grid->childCount(); ++i) {
            const Obj<GameObject> child = grid->GetChild(i)->gameObject();
            // Only the child's own flag is tested, so a row still counts when something above it
            // is hidden.
            if (!child->activeSelf())
                continue;
            const Obj<UI_RankingEventRewardItem> r = child->GetComponent<UI_RankingEventRewardItem>();
            rows.push_back(r->achieveCount->text().ToUTF8() + " | " + r->itemDescription->text().ToUTF8() +
                           (r->status->activeSelf() ? " | achieved" : ""));
        }
        return rows;
    }

    TestPrefabStore prefabs;
    Obj<UI_Mission_RankingEventReward> screen;
};

} // namespace

TEST_F(RankingRewardScreenTest, OneRowPerItemOfEachBandAndOneFillAFrame) {
    screen->onEnter(MenuContents::CompleteEventHandler());
    EXPECT_EQ(screen->pullDownList->value().ToUTF8(), "Label_UI_Listbox_RankingEvent_Reward_2");
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "First place | Kor × 500 | achieved", "First place | Gems × 10 | achieved",
                          "First place | Achievement points × 2 | achieved", "Ranks 11 to 50 | Kor × 7"}));
    // Entering has already filled the list in this frame, so a new frame is needed before the next
    // change can fill again.
    Steps(1);

    // Two changes in one frame: the first fills, the second waits for a later frame's change.
    const int32_t fills = screen->Fills;
    // The fill count was read before this call, so a fill started by setting the value itself
    // would also be counted in the check below.
    screen->pullDownList->set_value(System::String(u"Label_UI_Listbox_RankingEvent_Reward_3"));
    screen->changeSelectedInfo();
    screen->changeSelectedInfo();
    EXPECT_EQ(screen->Fills, fills + 1) << "one fill a frame";
    // The position in the pull-down and the kind's number differ: the second offered entry is
    // position 1 but reads slot 3 of the quota data.
    EXPECT_EQ(screen->currentIndex, 1);
    EXPECT_EQ(screen->getQuotaIndex(), 3);
    Steps(1);
    // The four rows from entering must be gone or inactive by now, as only the single first-half
    // item is expected.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ranks 2 to 10 | Gems × 3"}));
    // The selection is the same as before and the list is still filled again, so the limit depends
    // on the frame and not on whether the value changed.
    screen->changeSelectedInfo();
    EXPECT_EQ(screen->Fills, fills + 2) << "the next frame fills again";
}

// A band missing from the list ends the fill there: the bands after it are not shown. The fill runs beneath a
// hidden parent (the screen's own object is what counts).
TEST_F(RankingRewardScreenTest, AMissingBandEndsTheFillAndAHiddenParentDoesNotStopIt) {
    // This is a reference into the session's own quota data, so the gap must be made before
    // onEnter fills from it.
    auto& bands = gv::Instance()->EventQuota->QuotaData[2];
    // The bands become 1 to 1, null, 11 to 50. The fill stops at index 1, so the "Ranks 11 to 50 |
    // Kor × 7" row is missing from the expected list.
    bands.insert(bands.begin() + 1, nullptr);
    const Obj<GameObject> holder = MakeGroup("Holder", Obj<GameObject>());
    screen->transform()->SetParent(holder->transform(), false);
    // The screen's own flag stays set here; it is inactive only through its parent.
    holder->SetActive(false);
    screen->onEnter(MenuContents::CompleteEventHandler());
    // No frame is stepped between showing the holder and reading the rows, so they do not come
    // from a later frame's update.
    holder->SetActive(true);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"First place | Kor × 500 | achieved",
                                                "First place | Gems × 10 | achieved",
                                                "First place | Achievement points × 2 | achieved"}));
}

} // namespace RankingRewardTests
