// The menus' campaign login bonus presentation and the achievement, chapter-clear and collaboration pop-ups, on
// the message boxes' fixture (the chapter clear asks through the common box).

#include <gtest/gtest.h>

#include "engine/script/api/PlayerPrefs.h"
#include "game/data/model/ReplyValue.h"
#include "game/data/session/LoginRecords.h"
#include "game/data/session/SessionRecords.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/popups/CampaignLoginBonus.h"
#include "game/menu/popups/MenuPopups.h"
#include "game/sys/cCommonError.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"

// A target of the chapter clear's next-chapter message.
class ChapterClearTarget : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(ChapterClearTarget, MyScriptBehaviour)
public:
    void onNextChapter() { ++calls; }
    int calls = 0;
};
// The pop-ups are handed the handler as a string, so the method is registered with its class here;
// the tests pass the same spelling.
TAVRO_REGISTER_SCRIPT_CLASS(ChapterClearTarget, "", "Tovrin1.dll") {
    klass.Method<&ChapterClearTarget::onNextChapter>();
}

namespace MenuWidgetTests {
namespace {

using TavroEngine::GameObject;

// One bonus as the server's reply would carry it. The name is a text number: 900002 reads "Bonus",
// but the tests see it only for kinds without wording of their own.
ReplyValue Bonus(int64_t itemType, int64_t count, int64_t footer) {
    ReplyMap b;
    b.Set("item_type", itemType);
    b.Set("item_id", int64_t(0));
    b.Set("name", int64_t(900002));
    b.Set("rarity", int64_t(1));
    b.Set("count", count);
    b.Set("level", int64_t(0));
    b.Set("composition_count", int64_t(0));
    b.Set("asset_bundle_name", std::string());
    // Zero leaves the key out instead of writing a zero, which is how a test gets a bonus without
    // footer.
    if (footer != 0)
        b.Set("footer", footer);
    return ReplyValue(b);
}

class MenuPopupsTest : public MenuBoxTest {
protected:
    void SetUp() override {
        MenuBoxTest::SetUp();
        gv::Create();
        Obj<GameObject> root = MakeGroup("CampaignLoginBonus", Obj<GameObject>());
        // Kept inactive while the component is added and its fields are filled, so that it wakes
        // with its layout complete.
        root->SetActive(false);
        bonus = root->AddComponent<CampaignLoginBonus>();
        bonus->cutInDirection = MakeGroup("CutIn", root);
        bonus->todayNextBonus = MakeGroup("Panel", root);
        bonus->campaignName = MakeGroup("Name", bonus->todayNextBonus)->AddComponent<UILabel>();
        bonus->detailHeader = MakeGroup("Header", bonus->todayNextBonus)->AddComponent<UILabel>();
        bonus->detailFooter = MakeGroup("Footer", bonus->todayNextBonus)->AddComponent<UILabel>();
        bonus->itemName = MakeGroup("Item", bonus->todayNextBonus)->AddComponent<UILabel>();
        bonus->todayEffect = MakeGroup("Today", bonus->todayNextBonus);
        // Short times that the waits in the tests are built around: the sound at about half a
        // second, the cut-in over before two and a half. Changing one means checking each wait.
        bonus->startDirectionSecond = 0.1f;
        bonus->seStartDirectionSecond = 0.5f;
        bonus->directionSec = 2.0f;
        root->SetActive(true);
        // One frame lets the pop-up start, and hide itself as it does, before a test opens it.
        Step();
    }
    // The reverse of the set-up: the session goes first, while the fixture beneath it still
    // stands.
    void TearDown() override {
        gv::Destroy();
        MenuBoxTest::TearDown();
    }
    // Goes through a reply map and the data class's own reading instead of setting fields, so the
    // tests also cover that reading. Item type 2 shows as gems, type 1 as Kor.
    void SetCampaign(bool withNext) {
        ReplyMap c;
        c.Set("campaign_name", int64_t(900001));
        c.Set("today_bonus", Bonus(2, 5, 900003));
        if (withNext)
            c.Set("next_bonus", Bonus(1, 1000, 0));
        const ReplyValue value(c);
        gv::Instance()->CampaignLoginBonus = std::make_shared<CampaignLoginBonusData>(value.AsMap());
    }
    // Runs whole frames of a sixtieth, so it can overshoot by part of a frame: half a second is
    // about 30 steps. Keep waits clear of the exact moment something changes.
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            Step(1.0 / 60);
    }
    Obj<CampaignLoginBonus> bonus;
    // Raised by the completion callback that the bonus tests hand to open.
    int closed = 0;
};

TEST_F(MenuPopupsTest, TheCampaignBonusShowsTodayThenNextAndClearsItselfFromTheSession) {
    SetCampaign(true);
    // Stored preferences can outlast a test, so the day left by another one is removed first.
    TavroEngine::PlayerPrefs::DeleteKey(u"login_bonus_showed_date");
    bonus->open(CampaignLoginBonus::BonusType::Campaign,
                CampaignLoginBonus::CompleteCallback(System::Unbound([this] { ++closed; })));
    EXPECT_TRUE(bonus->gameObject()->activeSelf());
    EXPECT_TRUE(bonus->cutInDirection->activeSelf());
    EXPECT_FALSE(bonus->todayNextBonus->activeSelf());

    // At 0.3 seconds the sound, due at 0.5, has not played, and the click must change nothing.
    Wait(0.3);
    bonus->onClick_Default();
    EXPECT_TRUE(bonus->cutInDirection->activeSelf()) << "no skipping before the cut-in's sound";
    // About 0.8 seconds in: past the sound but well short of the two-second cut-in, so it is the
    // next click, not the clock, that brings up the panel.
    Wait(0.5);
    EXPECT_TRUE(bonus->isPlayDirectionSe);
    bonus->onClick_Default();
    ASSERT_TRUE(bonus->todayNextBonus->activeSelf());
    EXPECT_FALSE(bonus->cutInDirection->activeSelf());
    EXPECT_EQ(bonus->campaignName->text().ToUTF8(), "Starter campaign");
    EXPECT_EQ(bonus->detailHeader->text().ToUTF8(), "Today's bonus");
    EXPECT_EQ(bonus->itemName->text().ToUTF8(), "Gems ×5");
    EXPECT_EQ(bonus->detailFooter->text().ToUTF8(), "Comes every day");

    // With a next bonus waiting, this confirmation only changes the panel's texts; the callback
    // must not have run yet.
    bonus->onClick_Default();
    EXPECT_EQ(bonus->detailHeader->text().ToUTF8(), "Next bonus");
    EXPECT_EQ(bonus->itemName->text().ToUTF8(), "Next: Kor ×1000");
    EXPECT_EQ(bonus->detailFooter->text().ToUTF8(), "Comes every day") << "a next bonus without footer keeps it";
    EXPECT_FALSE(bonus->todayEffect->activeSelf());
    EXPECT_EQ(closed, 0);

    bonus->onClick_Default();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(bonus->gameObject()->activeSelf());
    EXPECT_EQ(gv::Instance()->CampaignLoginBonus, nullptr) << "the chain does not open it again";
}

TEST_F(MenuPopupsTest, TheCutInEndsByItselfAndABonusWithoutNextClosesOnTheFirstConfirmation) {
    SetCampaign(false);
    bonus->seStartDirectionSecond = 3.0f; // later than the cut-in's length: both in one frame
    bonus->open(CampaignLoginBonus::BonusType::Campaign,
                CampaignLoginBonus::CompleteCallback(System::Unbound([this] { ++closed; })));
    // Past the cut-in's two seconds, yet it stays up because the sound at three seconds is still
    // due. The next wait reaches about 3.3, where both have happened without a click.
    Wait(2.5);
    EXPECT_TRUE(bonus->cutInDirection->activeSelf());
    EXPECT_FALSE(bonus->isPlayDirectionSe);
    Wait(0.8);
    EXPECT_TRUE(bonus->isPlayDirectionSe);
    EXPECT_TRUE(bonus->todayNextBonus->activeSelf()) << "ended in the frame the sound played";
    bonus->onClick_Default();
    EXPECT_EQ(closed, 1);
}

// The fixed-day kind: the day is recorded as it opens (before anything shows), an item icon whose bonus names no
// bundle fails at once through the default failure (the common error of a failed bundle load), and closing clears
// the fixed-day bonus alone.
TEST_F(MenuPopupsTest, TheFixedDayBonusRecordsTheDayFailsANamelessIconAndClearsOnlyItsKind) {
    // Both kinds are in the session at once, so that closing one can be seen to spare the other.
    SetCampaign(false);
    const std::shared_ptr<CampaignLoginBonusData> campaign = gv::Instance()->CampaignLoginBonus;
    // A reply always names a bundle (a null name is refused as it is read); a bonus made otherwise may not.
    auto fixed = std::make_shared<CampaignLoginBonusData>();
    fixed->CampaignName = std::string("900001");
    fixed->TodayBonus = std::make_shared<LoginBonusData>();
    // A kind without wording of its own, so its text falls back on the bonus's name. No next bonus
    // is set, and one confirmation closes the pop-up.
    fixed->TodayBonus->ItemType = GameEnum::Item::Weapon;
    fixed->TodayBonus->Name = std::string("900002");
    fixed->TodayBonus->Count = 2;
    gv::Instance()->FixedDayLoginBonus = fixed;
    // One second before midnight: the stored text must be that of 2026/12/17 at 0:00, so the time
    // of day is dropped and not rounded up to the 18th.
    gv::Instance()->Now = std::make_shared<TimeNow>("2026/12/17 23:59:59");
    bonus->icon = MakeGroup("Icon", bonus->todayNextBonus)->AddComponent<UISprite>();
    std::vector<int32_t> errors;
    // Collects the codes instead of showing a box. It never calls the completion handler it is
    // given.
    Tovrin1::Sys::cCommonError::SetPresenter(
        [&errors](int32_t code, Tovrin1::Sys::cCommonError::CompleteHandler) { errors.push_back(code); });
    TavroEngine::PlayerPrefs::DeleteKey(u"login_bonus_showed_date");

    bonus->open(CampaignLoginBonus::BonusType::FixedDay,
                CampaignLoginBonus::CompleteCallback(System::Unbound([this] { ++closed; })));
    // Read straight after opening, without a frame in between, so the day has to be written inside
    // open itself.
    EXPECT_EQ(TavroEngine::PlayerPrefs::GetString(u"login_bonus_showed_date").ToUTF8(),
              System::DateTime(2026, 12, 17).ToString().ToUTF8())
        << "the server day, written as it opens";
    // Nothing has failed yet: the icon's error arrives only during the wait that leads to the
    // panel.
    EXPECT_TRUE(errors.empty());
    Wait(2.5);
    ASSERT_TRUE(bonus->todayNextBonus->activeSelf());
    EXPECT_EQ(errors, std::vector<int32_t>{202}) << "the icon without a bundle name";
    EXPECT_EQ(bonus->itemName->text().ToUTF8(), "Bonus ×2");
    bonus->onClick_Default();
    // The presenter is shared by the whole program and refers to the local list, so it is taken
    // out once the last click is done.
    Tovrin1::Sys::cCommonError::SetPresenter(nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(gv::Instance()->FixedDayLoginBonus, nullptr);
    // Compares the pointer, so a fresh copy with equal content would fail too.
    EXPECT_EQ(gv::Instance()->CampaignLoginBonus, campaign) << "the campaign bonus waits for its own turn";
}

// Calls the text function directly, with no pop-up opened. The name is set in each case, yet only
// the weapon's text uses it; the next flag puts "Next: " in front.
TEST_F(MenuPopupsTest, TheBonusTextsByItemType) {
    struct Case {
        GameEnum::Item type;
        bool next;
        const char* text;
    };
    const Case cases[] = {
        {GameEnum::Item::Kor, false, "Kor ×7"},
        {GameEnum::Item::Crystal, true, "Next: Gems ×7"},
        {GameEnum::Item::AchievementPoint, false, "Achievement points ×7"},
        {GameEnum::Item::Weapon, false, "Bonus ×7"},
    };
    for (const Case& c : cases) {
        LoginBonusData data;
        data.ItemType = c.type;
        data.Count = 7;
        data.Name = std::string("900002");
        EXPECT_EQ(CampaignLoginBonus::getBonusString(data, c.next).ToUTF8(), c.text);
    }
}

TEST_F(MenuPopupsTest, TheAchievementBarCountsAndMarksRewardsAsWaiting) {
    Obj<GameObject> go = MakeGroup("AchievementBar", Obj<GameObject>());
    Obj<AchievementBar> bar = go->AddComponent<AchievementBar>();
    bar->message = MakeGroup("Text", go)->AddComponent<UILabel>();
    Step();
    // Raised first, so that the check below proves opening the bar lowers it.
    MenuHelper::set_IsAPAllReceipt(true);
    // A count of zero still opens the bar and is written out like any other.
    bar->open(0);
    EXPECT_EQ(bar->Message().ToUTF8(), "0 achievements cleared");
    EXPECT_FALSE(MenuHelper::IsAPAllReceipt());
    EXPECT_FALSE(gv::Instance()->IsAllReceipt);
    // Called by hand as a finished closing tween would call it; the bar hides at once.
    bar->onTweenFinished();
    EXPECT_FALSE(go->activeSelf());

    // Without closing tweens of its layout it still closes: shown for its seconds, then faded out.
    bar->waitShowSeconds = 1.0f;
    bar->open(2);
    // Just short of the one second set above. The following wait brings it to 1.5 seconds, so the
    // fade has to finish within half a second.
    Wait(0.9);
    EXPECT_TRUE(go->activeSelf()) << "shown for its seconds";
    Wait(0.6);
    EXPECT_FALSE(go->activeSelf()) << "its own fade hid it";
    // Opens the same bar after its fade. Half a second in it must be visible, so neither the spent
    // timer nor the faded state may carry over.
    bar->open(2);
    Wait(0.5);
    EXPECT_TRUE(go->activeSelf()) << "a second opening waits again";
    Wait(1.0);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(MenuPopupsTest, TheChapterClearAsksAndNotifiesItsTargetOnlyForTheNextChapter) {
    Obj<GameObject> go = MakeGroup("ChapterClear", Obj<GameObject>());
    Obj<ChapterClear> clear = go->AddComponent<ChapterClear>();
    // The wait of 0.6 seconds in the loop is chosen to pass this.
    clear->directionSecond = 0.5f;
    Step();
    Obj<GameObject> targetObject = MakeGroup("Mission", Obj<GameObject>());
    Obj<ChapterClearTarget> target = targetObject->AddComponent<ChapterClearTarget>();
    gv::Instance()->ClearChapterName = std::string("900001");

    struct Case {
        bool newChapter;
        bool withTarget;
        MessageBox::Selected answer;
        int notified;
    };
    // The target hears of it in one row alone: a new chapter, a target and a Yes. The last row
    // answers Yes with no target, which must still complete.
    const Case cases[] = {
        {false, true, MessageBox::Selected::Ok, 0},
        {true, true, MessageBox::Selected::No, 0},
        {true, true, MessageBox::Selected::Yes, 1},
        {true, false, MessageBox::Selected::Yes, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // One target serves all rows, so its count starts afresh in each.
        target->calls = 0;
        gv::Instance()->NewChapter = c.newChapter;
        // Set again for each row, because opening the pop-up uses it up.
        gv::Instance()->ChapterClear = true;
        // Also replaces the target of the row before; without this the last row would still notify
        // the mission object.
        clear->setClickYesMessage(c.withTarget ? targetObject : Obj<GameObject>(), u"onNextChapter");
        int done = 0;
        clear->open(ChapterClear::CompleteCallback(System::Unbound([&done] { ++done; })));
        Wait(0.6);
        // Fatal, since the checks that follow read the box and answer it.
        ASSERT_TRUE(MessageBox::IsShowing());
        // The pop-up is already gone and the session flag lowered while the question is still
        // unanswered.
        EXPECT_FALSE(go->activeSelf());
        EXPECT_FALSE(gv::Instance()->ChapterClear);
        EXPECT_EQ(box->message->text().ToUTF8(), c.newChapter
                                                     ? "Starter campaign is cleared. Go on to the next chapter?"
                                                     : "Starter campaign is cleared.");
        // Stands in for the player's answer. Completion runs inside this call and exactly once
        // whatever the answer, as no frame passes before the checks.
        box->close(c.answer);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(target->calls, c.notified);
    }
}

TEST_F(MenuPopupsTest, TheCollaborationWindowNotifiesOnlyWithAMessage) {
    Obj<GameObject> go = MakeGroup("Collaboration", Obj<GameObject>());
    Obj<CollaborationMenu> menu = go->AddComponent<CollaborationMenu>();
    Step();
    Obj<GameObject> targetObject = MakeGroup("Home", Obj<GameObject>());
    Obj<ChapterClearTarget> target = targetObject->AddComponent<ChapterClearTarget>();
    // Both showings use the same target and banner, so the message alone accounts for the count
    // going from 0 to 1.
    menu->show(targetObject, u"", u"banner");
    EXPECT_TRUE(go->activeSelf());
    menu->onClick_Close();
    EXPECT_EQ(target->calls, 0);
    menu->show(targetObject, u"onNextChapter", u"banner");
    menu->onClick_Close();
    EXPECT_EQ(target->calls, 1);
    EXPECT_TRUE(go->activeSelf()) << "the target's handler hides it";
    // Closing merely sends the message and leaves the window up; hiding is a separate call, which
    // here the test makes in place of the target's handler.
    menu->hide();
    EXPECT_FALSE(go->activeSelf());
}

} // namespace
} // namespace MenuWidgetTests
