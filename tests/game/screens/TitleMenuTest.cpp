// The title menu (account transfer, cache clear, links), the back key on the title, and the update box.

#include <gtest/gtest.h>

#include "game/data/db/Database.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/gv.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/sys/cDebugSetting.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIToggle.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using Detail = UI_Title::MenuDetail;
using Selected = MessageBox::Selected;
using UpdateSelected = UpdateMessageBox::UpdateSelected;

// The tests work the title menu through its handlers and read the result from the active page, the
// open boxes, the opened addresses and a probe table that disappears when the local data is wiped.
// The helpers of this fixture hide three details: which page is showing, how a button looks while
// it still takes presses, and the two frames a key press needs. The transfer runs from the first
// confirmation over the ticked boxes to the server call, and the wipe follows its successful
// reply. The last test works the update box alone, without a loaded title.
class TitleMenuTest : public TitleTest {
protected:
    // Gives the first active page by its place in the array, which therefore has to follow the
    // order of MenuDetail. With no page active the result is -1, which equals none of the pages
    // the tests ask for.
    Detail Page() const {
        for (int32_t i = 0; i < title->titleMenuDetail->Length(); ++i)
            if ((*title->titleMenuDetail)[i]->activeSelf())
                return Detail(i);
        return Detail(-1);
    }
    // Disabled here is the look (the disabled colour on hover) while the button keeps taking presses.
    bool LooksDisabled() const {
        // Both halves matter: a button that was really disabled would have the colour too, but
        // could not answer a press with the message about the boxes.
        const Obj<UIButton>& b = title->inheritExecuteButton;
        return b->hover == b->disabledColor && b->isEnabled();
    }
    // The value is set before the handler is called, because the handler is told just the new
    // state and not which box changed, while the button's look depends on both boxes.
    void Tick(int32_t index, bool on) {
        (*title->inheritConfirmToggle)[index]->set_value(on);
        title->onValueChange_ConfirmToggle(on);
    }
    void OpenTransfer() {
        title->onClick_Menu();
        Frame();
        title->onClick_Inherit();
    }
    // The key goes down in the next frame and up in the one after: at frame 10 the script presses
    // in 11 and releases in 12. Both frames are run here, so the key is up again on return and a
    // second call counts as a new press.
    void PressA() {
        const int64_t frame = m_Input.frame();
        LoadScript(Key(frame + 1, "a", true) + Key(frame + 2, "a", false));
        Frame();
        Frame();
    }
};

TEST_F(TitleMenuTest, TheTransferWipesTheLocalDataOnlyOnceTheNewIdIsIssued) {
    LoadTitle();
    db->execute("CREATE TABLE probe (x INTEGER)");
    OpenTransfer();
    EXPECT_TRUE(title->titleMenu->activeSelf());
    EXPECT_EQ(Page(), Detail::InheritConfirmFirst);
    title->onClick_Backuped();
    EXPECT_EQ(Page(), Detail::InheritConfirmFinal);
    EXPECT_TRUE(LooksDisabled()) << "shown disabled until every box is ticked";

    // One box unticked: the message, no call; the disabled-looking button still reacts.
    Tick(0, true);
    EXPECT_TRUE(LooksDisabled());
    title->onClick_IheritExecute();
    EXPECT_EQ(BoxMessage(), "Please tick every box first.");
    box->onClick_Ok();
    Tick(1, true);
    EXPECT_FALSE(LooksDisabled());
    // A single box taken back is enough to lose the enabled look, although the other one is still
    // ticked.
    Tick(1, false);
    EXPECT_TRUE(LooksDisabled()) << "unticking disables it again";
    Tick(1, true);

    // A network failure keeps everything and is retried without ticking again.
    InjectCode("/get_inherit_unique_id", 225);
    title->onClick_IheritExecute();
    ASSERT_TRUE(RunUntil([this] { return Dialogs() == 1; }));
    EXPECT_TRUE(db->exists("probe")) << "nothing is deleted before the server answers";
    EXPECT_EQ(Page(), Detail::InheritConfirmFinal);
    box->onClick_Ok(); // Retry
    // The retry leads straight to the deleted page: the ticks have survived the failure, and no
    // second press on the execute button is needed.
    ASSERT_TRUE(RunUntil([this] { return Page() == Detail::InheritDeleted; }));
    EXPECT_EQ(Count("/get_inherit_unique_id"), 2);
    EXPECT_FALSE(db->exists("probe"));
    EXPECT_EQ(title->inheritUniqueId.ToUTF8(), "inherit-7");

    // The back key leaves the deleted page alone; the portal page opens with the new id.
    title->onClick_Cancel();
    EXPECT_EQ(Page(), Detail::InheritDeleted);
    title->onClick_OpenPortway();
    // The size is required first because the checks below index the list.
    ASSERT_EQ(s_urls.size(), 1u);
    EXPECT_EQ(s_urls[0], GameConfig::getInhertUrl("inherit-7"));
    // Looking for the literal part as well keeps the test from comparing getInhertUrl with nothing
    // but itself.
    EXPECT_NE(s_urls[0].find("/update/top?UUID=inherit-7&type=1"), std::string::npos) << s_urls[0];
}

TEST_F(TitleMenuTest, OpeningTheTransferAgainUnticksEveryBoxAndBackWalksThePages) {
    LoadTitle();
    OpenTransfer();
    Tick(0, true);
    Tick(1, true);
    title->onClick_Backuped();
    title->onClick_Cancel();
    // From the final confirmation, back goes straight to the menu page and not to the first
    // confirmation. A further back on the menu page closes the menu.
    EXPECT_EQ(Page(), Detail::Menu);
    title->onClick_Inherit();
    // Both boxes were ticked before the page was left, so the state read here can only come from
    // opening the transfer again.
    EXPECT_FALSE((*title->inheritConfirmToggle)[0]->value());
    EXPECT_FALSE((*title->inheritConfirmToggle)[1]->value());
    EXPECT_FALSE(title->isAllChecked());
    title->onClick_Cancel();
    EXPECT_EQ(Page(), Detail::Menu);
    title->onClick_Cancel();
    EXPECT_FALSE(title->titleMenu->activeSelf());
}

TEST_F(TitleMenuTest, TheCacheClearAsksFirstAndIsRefusedOnceLoggedIn) {
    LoadTitle();
    db->execute("CREATE TABLE probe (x INTEGER)");
    title->onClick_CacheClear();
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(BoxMessage(), "Delete the saved and downloaded data?");
    box->onClick_No();
    EXPECT_TRUE(db->exists("probe")) << "no deletes nothing";

    title->onClick_CacheClear();
    box->onClick_Yes();
    EXPECT_FALSE(db->exists("probe"));
    // The notice is already open when the Yes handler returns: the box is used again from within
    // its own answer, with no frame between.
    EXPECT_EQ(BoxMessage(), "The data was deleted.");
    box->onClick_Ok();

    // The wipe took the table away, so it is made again to show whether the refused clear leaves
    // the data alone.
    db->execute("CREATE TABLE probe (x INTEGER)");
    title->isLogin = true;
    title->onClick_CacheClear();
    EXPECT_FALSE(MessageBox::IsShowing()) << "refused silently while the title moves on";
    EXPECT_TRUE(db->exists("probe"));
}

TEST_F(TitleMenuTest, TheStoreReviewServerHidesTransferSupportAndMenuInformation) {
    // The server kind is set before the title loads, because the buttons are expected to be hidden
    // from the moment it stands.
    Tovrin1_Debug::cDebugSetting::set_serverIs(Tovrin1_Debug::eServerIs::EXAMIN);
    LoadTitle();
    EXPECT_FALSE(title->inheritButton->activeSelf());
    EXPECT_FALSE(title->supportButton->activeSelf());
    EXPECT_FALSE(title->menuButtonInfo->activeSelf());
    EXPECT_FALSE(title->gpgsButton->activeSelf());
}

TEST_F(TitleMenuTest, TheBackKeyAnswersTheBoxClosesPanelsOrAsksToQuit) {
    LoadTitle();
    PressA();
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(BoxMessage(), "Quit the game?");
    // The second press goes to the open box and is answered there with its default; the title
    // beneath does not ask a second time.
    PressA();
    EXPECT_FALSE(MessageBox::IsShowing()) << "the default No closed it";

    title->onClick_Menu();
    Frame();
    ASSERT_TRUE(title->titleMenu->activeSelf());
    // An open menu takes the press for itself, so the menu closes and the question about quitting
    // does not appear.
    PressA();
    EXPECT_FALSE(title->titleMenu->activeSelf());
    EXPECT_FALSE(MessageBox::IsShowing());

    // Over the update box the back key asks to quit as on the bare title; the update box keeps its question.
    std::vector<UpdateSelected> answers;
    updateBox->ok(
        u"Error_Message", u"Error_Current_App_Version_Need_Update_Message", u"Label_UpdateMessageBox_Ok",
        [&](UpdateSelected s) { answers.push_back(s); }, UpdateSelected::Ok);
    Frame();
    PressA();
    EXPECT_TRUE(answers.empty()) << "the store is not opened";
    EXPECT_TRUE(UpdateMessageBox::IsShowing());
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(BoxMessage(), "Quit the game?");
    EXPECT_TRUE(s_urls.empty());
}

TEST_F(TitleMenuTest, ATapBeforeTheStartReleasesItIsNotTaken) {
    // The object stays inactive until its fields are assigned. Waking runs on activation, and it
    // already needs the tap layer and its filter.
    Obj<TavroEngine::GameObject> go = MakeGroup("Early", Obj<TavroEngine::GameObject>());
    go->SetActive(false);
    Obj<UI_Title> early = go->AddComponent<UI_Title>();
    early->touchScreen = MakeTarget("Tap", 0, 0, 1136, 640);
    early->touchFilter = early->touchScreen->AddComponent<UIButton>();
    go->SetActive(true);
    EXPECT_FALSE(early->touchFilter->isEnabled()) << "disabled while waking";
    EXPECT_FALSE(early->touchScreen->activeSelf());
    // One frame is for the start and one for the release that follows it a frame later.
    Frame();
    Frame();
    EXPECT_TRUE(early->touchFilter->isEnabled());
}

// ---- the update box ---------------------------------------------------------------------------------------------

TEST_F(TitleMenuTest, TheUpdateBoxLooksItsTextsUpAndAnOkBoxAlwaysDefaultsToOk) {
    std::vector<UpdateSelected> got;
    updateBox->open(
        u"Error_Message", u"Error_Current_App_Version_Need_Update_Message", UpdateMessageBox::UpdateKind::Ok,
        [&](UpdateSelected s) { got.push_back(s); }, UpdateSelected::No, u"Label_App_Version_Need_Update",
        u"Label_UpdateMessageBox_Yes", u"Label_UpdateMessageBox_No");
    EXPECT_EQ(updateBox->caption->text().ToUTF8(), "Error");
    EXPECT_EQ(updateBox->okLabel->text().ToUTF8(), "To the store");
    EXPECT_TRUE(updateBox->confirmObject->activeSelf());
    // The box was opened with No as its default, yet the default press answers Ok, because a box
    // of the Ok kind has no other answer.
    updateBox->onClick_Default();
    EXPECT_EQ(got, std::vector<UpdateSelected>{UpdateSelected::Ok});
    EXPECT_FALSE(UpdateMessageBox::IsShowing());

    // A yes/no box keeps its default; a handler that opens the box again stays with its new handler.
    updateBox->yesNo(
        u"Error_Message", u"Error_Message", u"Label_UpdateMessageBox_Yes", u"Label_UpdateMessageBox_No",
        [&](UpdateSelected s) {
            got.push_back(s);
            // The handler opens the same box again while its own answer is being delivered. The
            // box must have let go of the old handler by then, or finishing the close would throw
            // the new one away.
            updateBox->ok(
                u"Error_Message", u"Error_Message", u"Label_UpdateMessageBox_Ok",
                [&](UpdateSelected again) { got.push_back(again); }, UpdateSelected::Yes);
        },
        UpdateSelected::No);
    EXPECT_TRUE(updateBox->yesNoObject->activeSelf());
    EXPECT_EQ(updateBox->yesLabel->text().ToUTF8(), "Yes");
    updateBox->onClick_Default();
    EXPECT_TRUE(UpdateMessageBox::IsShowing()) << "reopened by the handler";
    updateBox->close();
    // The list runs over both boxes and the reopened one: Ok from the first, No as the default of
    // the yes/no box, then Ok from the plain close, although the reopened box was given Yes.
    EXPECT_EQ(got, (std::vector<UpdateSelected>{UpdateSelected::Ok, UpdateSelected::No, UpdateSelected::Ok}));

    // Without a handler the close only logs.
    updateBox->ok(u"Error_Message", u"Error_Message", u"Label_UpdateMessageBox_Ok", nullptr, UpdateSelected::Ok);
    // Yes is pressed on a box of the Ok kind with a null handler, so the close has to check the
    // handler before calling it.
    updateBox->onClick_Yes();
    EXPECT_FALSE(UpdateMessageBox::IsShowing());
}

} // namespace
} // namespace TitleTests
