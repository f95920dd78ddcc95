// The invite code registration against the test game server: the player's own code and a blank one refused here
// with nothing sent, a friend's code registered (the icon box with the reward's picture and its texts as shown, the
// invite event reported once, the registered code in view read-only), and a second registration's and an unknown
// code's boxes.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/db/Database.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/grids/IconMessageBox.h"
#include "game/network/PlatformServices.h"
#include "game/network/RequestHelper.h"
#include "game/screens/UI_Others_InviteCode_RegisterCode.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/sys/SendSocialMessage.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;

// Runs the invite code screen against the test server, with the plain message box of the title
// fixture for refusals and a hand-wired icon box for the reward. SetUp() opens the session, fills
// gv with a player whose own code is MINE01, wires the screen and enters it, so each test starts
// on a screen ready for input. One test types codes and follows them to the box, the request count
// and the tracked events; the other hands reward data to the screen directly, without a request.
class InviteCodeTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        gv::Instance()->Now = std::make_shared<TimeNow>();
        gv::Instance()->SessionId = std::string("invite-session");
        gv::Instance()->SharedKey = std::string("0123456789abcdef");
        server->OpenSession(*gv::Instance()->SessionId, *gv::Instance()->SharedKey);
        Tovrin1::Network::RequestHelper::createDefaultTable();
        gv::Instance()->My = std::make_shared<gv::User>();
        gv::Instance()->My->InviteCode = std::string("MINE01");
        // A fresh record for each test, put in place before onEnter() reads the state of the
        // registration. The first test later expects its flag to have turned true.
        gv::Instance()->InviteInfo = std::make_shared<InviteInfoData>();
        Obj<GameObject> go = MakeGroup("Menu_Others_InviteCodeRegisterCode", Obj<GameObject>());
        screen = go->AddComponent<UI_Others_InviteCode_RegisterCode>();
        screen->inviteCode = MakeGroup("Field", go)->AddComponent<UIInput>();
        screen->message = MakeGroup("Message", go)->AddComponent<UILabel>();
        screen->reward = MakeGroup("Reward", go);
        // The icon box as the menus' common UI has it: texts, the two button rows, the picture and its marks.
        Obj<GameObject> root = MakeGroup("IconMessageBox", Obj<GameObject>());
        iconBox = root->AddComponent<IconMessageBox>();
        // Each pair holds the address of a label field and the name of its object, so the loop can
        // assign the new label straight into the box.
        for (auto [field, name] : {std::pair{&iconBox->caption, "Caption"}, std::pair{&iconBox->message, "Message"},
                                   std::pair{&iconBox->okLabel, "OkLabel"}, std::pair{&iconBox->yesLabel, "YesLabel"},
                                   std::pair{&iconBox->noLabel, "NoLabel"}})
            *field = MakeGroup(name, root)->AddComponent<UILabel>();
        iconBox->yesNoObject = MakeGroup("YesNo", root);
        iconBox->confirmObject = MakeGroup("Confirm", root);
        iconBox->icon = MakeGroup("Icon", root);
        iconBox->icon->AddComponent<UISprite>();
        iconBox->iconBg = MakeGroup("IconBg", root)->AddComponent<UISprite>();
        iconBox->rarity = MakeGroup("Rarity", root)->AddComponent<UISprite>();
        iconBox->isEquip = MakeGroup("Equip", root);
        iconBox->isProtect = MakeGroup("Protect", root);
        iconBox->isNew = MakeGroup("New", root);
        Frame();
        // Entered only when the screen and the icon box are fully wired, since entering may
        // already touch their fields.
        screen->onEnter(MenuContents::CompleteEventHandler());
        Frame();
    }
    // Waits for the plain box and gives its caption and message as one text, or an empty text on a
    // time-out, which then shows up in the comparison. It does not close the box: the caller must
    // press OK before the next code, or the next call would return at once with the old text.
    std::string Answer() {
        if (!RunUntil([this] { return box->isShowing(); }, 10))
            return "";
        return box->Caption().ToUTF8() + ": " + BoxMessage();
    }
    // Counts the invite events in the whole list of sent events. That list may already hold some
    // from before, so the test compares with a count taken at its start instead of with a fixed
    // number.
    size_t InviteEvents() const {
        const std::vector<int> sent = Tovrin1::AdTracker::SentEvents();
        return size_t(std::count(sent.begin(), sent.end(), GameConfig::AdTracking_Id_Invite));
    }
    Obj<UI_Others_InviteCode_RegisterCode> screen;
    Obj<IconMessageBox> iconBox;
};

TEST_F(InviteCodeTest, OwnAndBlankCodesAreRefusedHereAndAFriendsIsRegisteredOnce) {
    server->SetInviteCode("FRIEND7");
    const size_t eventsBefore = InviteEvents();
    screen->inviteCode->set_value(System::String(u"MINE01"));
    screen->onClick_InviteCode();
    EXPECT_EQ(Answer(), "Error: You cannot register your own invite code.");
    EXPECT_EQ(screen->inviteCode->value().ToUTF8(), "") << "the own code is cleared";
    box->onClick_Ok();
    screen->inviteCode->set_value(System::String(u"   "));
    screen->onClick_InviteCode();
    EXPECT_EQ(Answer(), "Error: Please enter an invite code.");
    EXPECT_EQ(screen->inviteCode->value().ToUTF8(), "   ") << "a blank code stays";
    box->onClick_Ok();
    RunFor(0.1);
    // The short run before this gives a request sent by mistake time to reach the server, so 0
    // really means that both codes were refused on the client.
    EXPECT_EQ(Count("/input_invite_code"), 0);

    // This code passes the client's own checks and is refused by the server, so it makes the first
    // counted request.
    screen->inviteCode->set_value(System::String(u"NOSUCH"));
    screen->onClick_InviteCode();
    EXPECT_EQ(Answer(), "Error: This invite code cannot be used.");
    box->onClick_Ok();

    // A common error: the dialog's Retry sends nothing again, and the field keeps the code for another tap.
    InjectCode("/input_invite_code", 225);
    // The field still holds NOSUCH after the refusal, so this tap sends the second request, which
    // gets the injected code 225. A Retry that sent it again would bring the count below to 3.
    screen->onClick_InviteCode();
    ASSERT_TRUE(RunUntil([this] { return Dialogs() == 1 && box->isShowing(); }, 10));
    box->onClick_Ok(); // the common dialog's Retry
    RunFor(0.3);
    EXPECT_EQ(Count("/input_invite_code"), 2) << "no second registration from the dialog";
    EXPECT_EQ(screen->inviteCode->value().ToUTF8(), "NOSUCH");

    // Typed over the code that was left in the field. This is the one registration in the test
    // that succeeds.
    screen->inviteCode->set_value(System::String(u"FRIEND7"));
    screen->onClick_InviteCode();
    ASSERT_TRUE(RunUntil([this] { return iconBox->isShowing(); }, 10));
    EXPECT_FALSE(box->isShowing()) << "the reward is announced in the icon box";
    EXPECT_EQ(iconBox->Caption().ToUTF8(), "");
    EXPECT_EQ(iconBox->Message().ToUTF8(), "Registered. Gems ×10 wait in your gift box.") << "shown as formatted";
    EXPECT_EQ(iconBox->yesLabel->text().ToUTF8(), "To the gift box");
    EXPECT_EQ(iconBox->icon->GetComponent<UISprite>()->spriteName().ToUTF8(), "ic_jem_l");
    for (const Obj<GameObject>& mark : {iconBox->isEquip, iconBox->isProtect, iconBox->isNew})
        EXPECT_FALSE(mark->activeSelf()) << mark->name().ToUTF8() << ": every mark off";
    // Four attempts came before this one: the own code, the blank one, the unknown one and the
    // injected error. A rise of exactly 1 shows that none of them was reported.
    EXPECT_EQ(InviteEvents(), eventsBefore + 1) << "one invite event, none for the refusals";
    EXPECT_TRUE(gv::Instance()->InviteInfo->IsInputInviteCode);
    EXPECT_FALSE(screen->inviteCode->gameObject()->activeSelf()) << "the field goes once a code is registered";
    EXPECT_EQ(screen->inviteCode->value().ToUTF8(), "Registered: FRIEND7");
    EXPECT_EQ(screen->message->text().ToUTF8(), "Your invite code is registered.");
    // Closed with No, because Yes is the button labelled as the way to the gift box.
    iconBox->onClick_No();

    // Compared as a string view, so that the text counts and not the address of the literal.
    EXPECT_EQ(UI_Others_InviteCode_RegisterCode::FailureKey(221),
              std::u16string_view(u"Message_Menu_Others_InviteCode_AlreadyRegistered"));
    // No key of its own means that the screen leaves this code alone.
    EXPECT_EQ(UI_Others_InviteCode_RegisterCode::FailureKey(12), nullptr) << "the common dialog's";
}

// The reward on offer before a code is registered: the currencies with the menus' pictures, any other kind with
// its own icon (served here from the icon cache, as a finished download leaves it).
TEST_F(InviteCodeTest, TheRewardOnOfferShowsTheMenusPictureOrItsOwnIcon) {
    screen->icon = MakeGroup("RewardIcon", screen->gameObject())->AddComponent<UISprite>();
    screen->iconAtlas = MakeGroup("MenuAtlas", Obj<GameObject>())->AddComponent<UIAtlas>();
    Obj<UIAtlas> weaponAtlas = MakeGroup("iWeapon0001", Obj<GameObject>())->AddComponent<UIAtlas>();
    // The cache key is the same name the reward carries as its asset, so the icon is found here
    // and nothing has to be downloaded.
    AssetBundleHelper::AtlasCaches()["iWeapon0001"] = weaponAtlas;
    const struct {
        GameEnum::Item type;
        const char* asset;
        const char* sprite;
        Obj<UIAtlas> atlas;
    } rows[] = {{GameEnum::Item::Crystal, "", "ic_jem_l", screen->iconAtlas},
                {GameEnum::Item::Weapon, "iWeapon0001", "iWeapon0001", weaponAtlas}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sprite);
        // Built like a server's reply, with its numbers as 64-bit integers, because the reward
        // data is constructed from such a map.
        ReplyMap m;
        m.Set("item_type", int64_t(row.type));
        m.Set("name", int64_t(30001));
        m.Set("rarity", int64_t(1));
        m.Set("asset_bundle_name", std::string(row.asset));
        m.Set("count", int64_t(1));
        screen->icon->set_atlas(Obj<UIAtlas>());
        // Picture and atlas are reset for each row, so that a setData() that changed nothing could
        // not pass on what the row before left behind.
        screen->icon->set_spriteName(System::String(u"placeholder"));
        screen->InviteRewardData = std::make_shared<InputInviteCordRewardData>(&m);
        screen->setData();
        EXPECT_TRUE(screen->reward->activeSelf());
        EXPECT_EQ(screen->icon->spriteName().ToUTF8(), row.sprite);
        EXPECT_EQ(screen->icon->atlas(), row.atlas);
    }
    // The cache outlives the test, so it is emptied here to keep this atlas from being found by
    // later ones.
    AssetBundleHelper::ClearAtlasCaches();
}

} // namespace
} // namespace TitleTests
