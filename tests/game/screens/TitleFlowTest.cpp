// The title screen's road against the test game server: tap, login, name entry, the two tutorial questions, the
// character creation, the parallel synchronisation with one dialog per attempt, the routing to the menu scene,
// and the failure tables of the login and the creation.

#include <gtest/gtest.h>

#include <filesystem>

#include <chrono>

#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/Time.h"
#include "game/data/db/Database.h"
#include "game/data/model/Mission.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/sys/mbGameManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/Localization.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using Selected = MessageBox::Selected;

// The tests call the title's click handlers and callbacks directly, step frames until an awaited
// panel, dialog or scene name appears, then check what the test server received. A tap sends the
// login; its reply decides between the name panel for a new player and the synchronisation for a
// created one, and both roads end in a scene name noted in loaded. That list and the server's
// request list grow through a test, so later steps clear the one or count from a mark in the
// other. A failure is injected before the step that sends the call it is meant for.
TEST_F(TitleTest, ANewPlayerSkipsTheTutorialAndReachesTheMenuSceneOneSecondAfterReady) {
    LoadTitle();
    EXPECT_TRUE(title->touchScreen->activeSelf()) << "the tap layer is released one frame after start";
    EXPECT_TRUE(title->touchFilter->isEnabled());
    EXPECT_FALSE(title->filter->activeSelf());
    EXPECT_EQ(title->version->text().ToUTF8(), "Version 1.7.0");
    EXPECT_EQ(title->nameValue->value().ToUTF8(), "KAELO") << "the English screens offer the hero's English name";
    Localization::set_language(u"Japanese");
    EXPECT_EQ(UI_Title::defaultName().ToUTF8(), "カエロ");
    Localization::set_language(u"English");

    title->onClick_TouchScreen();
    EXPECT_TRUE(title->filter->activeSelf());
    ASSERT_TRUE(RunUntil([this] { return title->nameInput->activeSelf(); }));
    EXPECT_EQ(title->LoginState, UI_Title::UserState::Newer);
    EXPECT_FALSE(title->titleScreen->activeSelf());
    // The extra time lets a stray request go out and be recorded; without it the check below could
    // pass just because it came too early.
    RunFor(0.2);
    EXPECT_EQ(Paths(), std::vector<std::string>{"/login"}) << "nothing is synchronised before the character exists";

    // Twelve characters, the last one beyond the field's eleven.
    DecideName(u"ABCDEFGHIJKL");
    EXPECT_EQ(title->nameValue->value().ToUTF8(), "ABCDEFGHIJK");
    EXPECT_FALSE(title->nameInput->activeSelf());
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(BoxMessage(), "Play the tutorial?");
    box->onClick_No();
    EXPECT_EQ(BoxMessage(), "Really skip the tutorial?");
    box->onClick_No();
    EXPECT_EQ(BoxMessage(), "Play the tutorial?") << "no, then no again returns to the first question";
    // No to playing and then Yes to skipping settles the choice. The same second question answered
    // with No, as above, decides nothing and leaves the character uncreated.
    box->onClick_No();
    box->onClick_Yes();
    EXPECT_TRUE(title->IsTutorialSkip);
    EXPECT_FALSE(MessageBox::IsShowing());

    // The request list printed on a time-out shows which call the flow got to before it stopped.
    ASSERT_TRUE(RunUntil([this] { return !loaded.empty(); })) << ::testing::PrintToString(Paths());
    EXPECT_EQ(loaded, std::vector<std::string>{"QRT_MainMenu"});
    const ReplyMap create = LastData("/create_character");
    ASSERT_NE(create.Find("name"), nullptr);
    // The request carries the name as cut by the field, so the twelfth character is gone before
    // anything is sent.
    EXPECT_EQ(*create.Find("name")->AsText(), "ABCDEFGHIJK");
    EXPECT_EQ(prologueStarts, 0);

    std::vector<std::string> paths = Paths();
    // Four entries are required before the indexing and the begin() + 2 below, which would run
    // past the end of a shorter list.
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0], "/login");
    EXPECT_EQ(paths[1], "/create_character");
    // The login and the creation have a fixed order, but the two synchronisation calls run in
    // parallel and may arrive either way round. Sorting the last two alone keeps the order of the
    // first two under test.
    std::sort(paths.begin() + 2, paths.end());
    EXPECT_EQ(paths[2], "/get_mission");
    EXPECT_EQ(paths[3], "/sync_user_data");
}

// A folder in the local database's place: the store is made again empty (the folder moved aside) and the title says
// so in a box over its tap, which logs in once the box is closed. The title stayed dead without a word.
TEST_F(TitleTest, ALocalDatabaseMadeAgainIsToldAndTheTitleGoesOn) {
    // The open store is let go before its file is swapped for a folder, so that the Database made
    // below is the one that meets the folder. A file that does not exist yet is no error for
    // remove.
    db.reset();
    const std::string path = TavroLibs::File::getFullPath(Database::Master_db_File_Name);
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    db = std::make_unique<Database>();
    // The title is loaded after the store was made again, because the notice is expected as soon
    // as the title stands, before any tap.
    LoadTitle();
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(BoxMessage(), "This device's saved data could not be read and starts again empty. Your data is "
                            "fetched from the server.");
    box->onClick_Ok();
    EXPECT_FALSE(MessageBox::IsShowing());
    EXPECT_TRUE(title->touchScreen->activeSelf());
    title->onClick_TouchScreen();
    ASSERT_TRUE(RunUntil([this] { return title->nameInput->activeSelf(); }));
    // The folder is kept under a new name beside the store rather than deleted, so whatever it
    // held can still be found.
    EXPECT_TRUE(std::filesystem::is_directory(path + ".folder"));
}

TEST_F(TitleTest, TheMenuSceneIsAskedForOneSecondAfterTheGameManagerIsReady) {
    mbGameManager::set_IsReady(false);
    LoadTitle();
    title->LoginState = UI_Title::UserState::Created;
    // With this key stored the achievement list need not be read first, so the wait measured below
    // is that for the game manager and the one second after it.
    TavroEngine::PlayerPrefs::SetInt(u"is_all_receipt", 1);
    title->checkLogin();
    // Two seconds is longer than the delay of one second, so a delay counted from checkLogin
    // instead of from the ready flag would show up here as a loaded scene.
    RunFor(2.0);
    EXPECT_TRUE(loaded.empty()) << "the game manager is not ready yet";
    mbGameManager::set_IsReady(true);
    const float ready = TavroEngine::Time::time();
    ASSERT_TRUE(RunUntil([this] { return !loaded.empty(); }));
    EXPECT_EQ(loaded, std::vector<std::string>{"QRT_MainMenu"});
    // The lower bound allows a hundredth of a second for float rounding, the upper one a tenth for
    // the frames between the ready flag and the load.
    EXPECT_GE(TavroEngine::Time::time() - ready, 0.99f);
    EXPECT_LE(TavroEngine::Time::time() - ready, 1.1f);
}

TEST_F(TitleTest, ASecondRunLogsInSynchronisesAndGoesToTheMenu) {
    // The character exists on the server (the tutorial skipped), the receipt preference is not yet stored: the
    // achievement list is read first and its state stored.
    LoadTitle();
    title->onClick_TouchScreen();
    ASSERT_TRUE(RunUntil([this] { return title->nameInput->activeSelf(); }));
    DecideName(u"Rider");
    box->onClick_No();
    box->onClick_Yes();
    ASSERT_TRUE(RunUntil([this] { return !loaded.empty(); }));
    // The menu load of the first run has to go, or the wait after the second tap would end at once
    // on the old entry.
    loaded.clear();
    // The first run may have stored the key already. Without it the second run has to work the
    // receipt state out and store it again, which the HasKey check below relies on.
    TavroEngine::PlayerPrefs::DeleteKey(u"is_all_receipt");
    const size_t before = Paths().size();

    title->onClick_TouchScreen();
    ASSERT_TRUE(RunUntil([this] { return !loaded.empty(); })) << ::testing::PrintToString(Paths());
    EXPECT_EQ(title->LoginState, UI_Title::UserState::Created);
    EXPECT_EQ(loaded, std::vector<std::string>{"QRT_MainMenu"});
    const std::vector<std::string> all = Paths();
    // This cuts off the requests of the first run. Exactly three remain: the login and the two
    // synchronisation calls, with no second creation for a character that exists.
    std::vector<std::string> paths(all.begin() + long(before), all.end());
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0], "/login");
    std::sort(paths.begin() + 1, paths.end());
    EXPECT_EQ(paths[1], "/get_mission");
    EXPECT_EQ(paths[2], "/sync_user_data");
    EXPECT_TRUE(TavroEngine::PlayerPrefs::HasKey(u"is_all_receipt")) << "the receipt state was stored";
    EXPECT_TRUE(MenuHelper::IsAPAllReceipt()) << "no cleared achievement: all received";
}

// ---- the join of the two synchronisation calls ----------------------------------------------------------------

struct JoinCase {
    const char* name;
    // The replies in arrival order: 'u'/'m' success of user data / missions, 'U'/'M' their failures.
    const char* replies;
    int dialogs;      // dialogs open after the last reply
    const char* text; // the dialog's message ("" for none)
};

// The reply callbacks are called by hand instead of sending requests, which fixes the arrival
// order that a real parallel pair leaves open. The expected texts show that the first failure
// picks the message: "UM" reports 124 and "MU" reports 6, although both calls failed in each.
TEST_F(TitleTest, TheTwoSyncRepliesOpenOneDialogOnceBothAreIn) {
    // User data fails with 124 (maintenance), missions with 6 (session time-out) where they fail; both dialogs
    // answer Title, so no call is resent between the cases.
    const JoinCase cases[] = {
        {"both fail, user data first", "UM", 1, "The game is under maintenance. Returning to the title."},
        {"both fail, missions first", "MU", 1, "Your session has expired. Returning to the title."},
        {"user data fails after missions", "mU", 1, "The game is under maintenance. Returning to the title."},
        {"user data fails before missions", "Um", 1, "The game is under maintenance. Returning to the title."},
        {"missions fail after user data", "uM", 1, "Your session has expired. Returning to the title."},
    };
    LoadTitle();
    title->LoginState = UI_Title::UserState::Created;
    TavroEngine::PlayerPrefs::SetInt(u"is_all_receipt", 1);
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The join state and the error code are put back for each case. Left over from the case
        // before, they could make the first reply count as the second or choose the wrong message.
        title->syncRequestInitialize();
        title->syncErrorCode = 0;
        // Holds the number of open dialogs after each reply. For "Um" the failed user data gives
        // 0, since the missions are still out, and the mission success then gives 1, so a success
        // arriving last also opens the dialog for the earlier failure.
        std::vector<int> dialogsAfter;
        for (const char* r = c.replies; *r != 0; ++r) {
            switch (*r) {
            case 'u':
                title->onSyncUserData();
                break;
            case 'm':
                title->onGetMission();
                break;
            case 'U':
                title->onSyncUserDataFailed(124);
                break;
            case 'M':
                title->onGetMissionFailed(6);
                break;
            }
            Frame();
            dialogsAfter.push_back(Dialogs());
        }
        EXPECT_EQ(dialogsAfter.front(), 0) << "nothing is shown before the second reply";
        EXPECT_EQ(dialogsAfter.back(), c.dialogs);
        if (c.dialogs == 1) {
            EXPECT_EQ(BoxMessage(), c.text);
            box->onClick_Ok();
            Frame();
        }
        EXPECT_EQ(Dialogs(), 0);
        loaded.clear();
    }
}

TEST_F(TitleTest, AFailedUserDataSyncIsShownAfterTheMissionReplyAndRetriedAlone) {
    TapToName();
    DecideName(u"Rider");
    // The fault is set before the tutorial question is answered, because that answer starts the
    // creation and the synchronisation behind it. It is spent on one call, so the retry further
    // down gets a normal reply.
    server->InjectFault("/sync_user_data", {TestGameServer::Fault::Kind::ResultCode, 225});
    box->onClick_No();
    box->onClick_Yes();
    ASSERT_TRUE(RunUntil([this] { return Dialogs() == 1; }));
    EXPECT_TRUE(title->IsFinishSyncMission) << "the dialog opened once the mission reply was in";
    EXPECT_EQ(title->syncErrorCode, 225);
    box->onClick_Ok(); // Retry
    ASSERT_TRUE(RunUntil([this] { return !loaded.empty(); })) << ::testing::PrintToString(Paths());
    EXPECT_EQ(Count("/sync_user_data"), 2);
    EXPECT_EQ(Count("/get_mission"), 1) << "the retry resends the failed call alone";
}

TEST_F(TitleTest, BothSyncsFailingGiveOneDialogWhoseRetryResendsBoth) {
    TapToName();
    DecideName(u"Rider");
    // Both calls fail with the same code, so the dialog offers the same retry whichever reply
    // comes in first.
    InjectCode("/sync_user_data", 225);
    InjectCode("/get_mission", 225);
    box->onClick_No();
    box->onClick_Yes();
    ASSERT_TRUE(RunUntil([this] { return Count("/sync_user_data") == 1 && Count("/get_mission") == 1 && Dialogs(); }));
    // The wait above ends with the first dialog; these further frames give a second one the time
    // to open, if there were one.
    RunFor(0.2);
    EXPECT_EQ(Dialogs(), 1);
    box->onClick_Ok();
    ASSERT_TRUE(RunUntil([this] { return !loaded.empty(); }));
    EXPECT_EQ(Count("/sync_user_data"), 2);
    EXPECT_EQ(Count("/get_mission"), 2);
}

TEST_F(TitleTest, ASyncFailureAnsweredWithTitleReturnsToTheTapWithTheFlagsKept) {
    TapToName();
    DecideName(u"Rider");
    InjectCode("/get_mission", 6);
    box->onClick_No();
    box->onClick_Yes();
    ASSERT_TRUE(RunUntil([this] { return Dialogs() == 1; }));
    box->onClick_Ok();
    Frame();
    EXPECT_TRUE(title->touchScreen->activeSelf()) << "back at the tap";
    // Going back to the tap clears neither flag. The user data arrived and stays marked as
    // finished, while the failed mission call stays open.
    EXPECT_TRUE(title->IsFinishSyncUserData);
    EXPECT_FALSE(title->IsFinishSyncMission);
}

// ---- login failures -------------------------------------------------------------------------------------------

struct LoginCase {
    int code;
    const char* message; // of the box shown
    bool updateBox;      // shown in the update box instead of the message box
    // This owns its text, unlike the message beside it, because the addresses come from calls made
    // while the table is filled.
    std::string url;     // the address opened once the box closes ("" for none)
};

TEST_F(TitleTest, LoginFailuresShowTheirBoxAndLogInAgain) {
    // The table reads the support address through gv::Instance() before LoadTitle, so the session
    // values must exist by the time the test body starts.
    const LoginCase cases[] = {
        {27, "The device record could not be updated. Logging in again.", false, ""},
        {123, "This account is locked. The support page opens next.", false, gv::Instance()->SupportUrl()},
        {124, "The servers are being serviced. The news page opens next.", false, GameConfig::Official_Site_Url()},
        {215, "A newer version of the app is needed to play.", true, GameConfig::Store_Url()},
    };
    LoadTitle();
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Addresses opened by the case before are dropped, so the comparison below sees those of
        // this case and also proves that none was opened where none is expected.
        s_urls.clear();
        // The server's count runs on through all cases, so each one measures from here. The first
        // case goes from 0 to 2 and the second from 2 to 4: the failed login and the one sent
        // again after the box closes.
        const int logins = Count("/login");
        InjectCode("/login", c.code);
        // Hang the retry so that the next case starts from a quiet server.
        title->onClick_TouchScreen();
        if (c.updateBox) {
            ASSERT_TRUE(RunUntil([this] { return UpdateMessageBox::IsShowing(); }));
            EXPECT_EQ(updateBox->message->text().ToUTF8(), c.message);
            EXPECT_EQ(updateBox->storeMessage->text().ToUTF8(), "Please update the app in the store.");
            EXPECT_FALSE(updateBox->yesNoObject->activeSelf());
            updateBox->onClick_Default();
        } else {
            ASSERT_TRUE(RunUntil([this] { return MessageBox::IsShowing(); }));
            EXPECT_EQ(BoxMessage(), c.message);
            box->onClick_Ok();
        }
        EXPECT_EQ(s_urls, c.url.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.url});
        ASSERT_TRUE(RunUntil([&] { return Count("/login") == logins + 2 && title->nameInput->activeSelf(); }));
        // Cancelling the name entry brings the tap layer back; without it the next case would have
        // nothing to tap.
        title->onClick_Cancel();
    }
}

TEST_F(TitleTest, AnyOtherLoginFailureWipesTheLocalDataBeforeTheRetry) {
    LoadTitle();
    // The probe table belongs to this test alone, so its presence or absence tells whether the
    // local database was wiped.
    db->execute("CREATE TABLE probe (x INTEGER)");
    InjectCode("/login", 225);
    title->onClick_TouchScreen();
    ASSERT_TRUE(RunUntil([this] { return Dialogs() == 1; }));
    EXPECT_TRUE(db->exists("probe")) << "nothing is deleted while the dialog shows";
    box->onClick_Ok();
    // No frame is stepped between the click and this check: the wipe happens while the box closes,
    // ahead of the reply to the second login.
    EXPECT_FALSE(db->exists("probe"));
    ASSERT_TRUE(RunUntil([this] { return title->nameInput->activeSelf(); }));
    EXPECT_EQ(Count("/login"), 2);
}

// ---- name entry and creation failures ---------------------------------------------------------------------------

TEST_F(TitleTest, TheDecideButtonCleansTheName) {
    struct Case {
        const char16_t* typed;
        const char* kept;  // the field afterwards
        bool asked;        // the tutorial question opened
        bool emptyMessage; // "Please enter a name." shown
    };
    // A name that still holds characters but is nothing but blanks gets the message, the
    // ideographic space included. One that is empty once the line breaks are taken out, such as
    // "\r\n", gets no box at all. In both cases the panel stays open.
    const Case cases[] = {
        {u"カエロ", "カエロ", true, false},
        {u"Ri\r\nder", "Rider", true, false},
        {u"ABCDEFGHI\nJKL", "ABCDEFGHIJK", true, false}, // joined before the cut
        {u" A B ", " A B ", true, false},                // inner and outer spaces kept
        {u" \u3000\t ", "", false, true},
        {u"\r\n", "", false, false},
        {u"", "", false, false},
    };
    TapToName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        // An accepted name closes the panel, so it is opened again for the next row.
        title->nameInput->SetActive(true);
        DecideName(c.typed);
        EXPECT_EQ(title->nameValue->value().ToUTF8(), c.kept);
        EXPECT_EQ(MessageBox::IsShowing(), c.asked || c.emptyMessage);
        if (MessageBox::IsShowing()) {
            EXPECT_EQ(BoxMessage(), c.asked ? "Play the tutorial?" : "Please enter a name.");
            // Ok is neither Yes nor No, so the tutorial question closes without choosing anything
            // and no creation is sent, as the count after the loop confirms.
            box->close(Selected::Ok);
        }
        EXPECT_EQ(title->nameInput->activeSelf(), !c.asked);
    }
    EXPECT_EQ(Count("/create_character"), 0);
}

TEST_F(TitleTest, ARejectedWordReturnsToTheNamePanelWithTheNameKept) {
    for (int code : {11, 231}) {
        SCOPED_TRACE(code);
        // The first pass brings the title to the name panel. The second goes on from the panel
        // that the first one left open, which also shows that a rejected name can be entered
        // again.
        if (title == nullptr)
            TapToName();
        InjectCode("/create_character", code);
        DecideName(u"BadWord");
        box->onClick_Yes();
        ASSERT_TRUE(RunUntil([this] { return MessageBox::IsShowing(); }));
        EXPECT_EQ(BoxMessage(), code == 11 ? "The name holds a word that cannot be used."
                                           : "The name holds a character that cannot be used.");
        EXPECT_FALSE(title->nameInput->activeSelf());
        box->onClick_Ok();
        // The panel is back as soon as the box closes, without a frame in between, and the typed
        // name is still there to be corrected.
        EXPECT_TRUE(title->nameInput->activeSelf());
        EXPECT_EQ(title->nameValue->value().ToUTF8(), "BadWord");
    }
}

TEST_F(TitleTest, ACreationAlreadyDoneShowsItsBoxAndReturnsToTheTitleAtOnce) {
    TapToName();
    InjectCode("/create_character", 26);
    DecideName(u"Rider");
    box->onClick_Yes();
    // The scene is asked for while the box is still unanswered, so the return to the title does
    // not wait for Ok.
    ASSERT_TRUE(RunUntil([this] { return !loaded.empty(); }));
    EXPECT_EQ(loaded, std::vector<std::string>{"QRT_Title"});
    EXPECT_TRUE(MessageBox::IsShowing()) << "the box stays over the reloaded title";
    EXPECT_EQ(BoxMessage(), "The rider exists already. Returning to the title.");
    EXPECT_EQ(gv::Instance(), nullptr);

    // The reloaded title makes the session values again, so its tap logs in (it used to dereference none).
    box->onClick_Ok();
    // The old title is switched off first, so that it does not stay active beside the one
    // TapToName loads.
    title->gameObject()->SetActive(false);
    TapToName();
    ASSERT_NE(gv::Instance(), nullptr);
    EXPECT_EQ(Count("/login"), 2);
}

TEST_F(TitleTest, ACreationRetriedAfterANetworkFailureIsNotAskedAgain) {
    TapToName();
    InjectCode("/create_character", 225);
    DecideName(u"Rider");
    box->onClick_No();
    box->onClick_Yes(); // skip
    ASSERT_TRUE(RunUntil([this] { return Dialogs() == 1; }));
    box->onClick_Ok(); // Retry
    // The retry is the one answer given since the failure, so a tutorial question asked again
    // would leave the flow waiting here.
    ASSERT_TRUE(RunUntil([this] { return !loaded.empty(); }));
    EXPECT_EQ(Count("/create_character"), 2);
    const ReplyMap again = LastData("/create_character");
    ASSERT_NE(again.Find("tutorial_skip"), nullptr);
    EXPECT_TRUE(*again.Find("tutorial_skip")->AsBool()) << "the same choice went out again";
    EXPECT_EQ(loaded, std::vector<std::string>{"QRT_MainMenu"});
}

TEST_F(TitleTest, CancellingTheNameEntryGoesBackToTheTapAndTheNextTapLogsInAgain) {
    TapToName();
    title->onClick_Cancel();
    EXPECT_FALSE(title->nameInput->activeSelf());
    EXPECT_TRUE(title->titleScreen->activeSelf());
    EXPECT_TRUE(title->touchScreen->activeSelf());
    // The flag has to fall with the return to the tap, since the title menu refuses the cache
    // clear while it is set.
    EXPECT_FALSE(title->isLogin);
    title->onClick_TouchScreen();
    ASSERT_TRUE(RunUntil([this] { return title->nameInput->activeSelf(); }));
    // The second tap sends a login of its own instead of reusing the reply of the cancelled one.
    EXPECT_EQ(Count("/login"), 2);
}

} // namespace
} // namespace TitleTests
