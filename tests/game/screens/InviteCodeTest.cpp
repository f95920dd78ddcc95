// The invite code registration against the test game server: the player's own code and a blank one refused here
// with nothing sent, a friend's code registered (the result box, the registered state read-only), and a second
// registration's and an unknown code's boxes.

#include <gtest/gtest.h>

#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/network/RequestHelper.h"
#include "game/screens/UI_Others_InviteCode_RegisterCode.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UILabel.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;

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
        gv::Instance()->InviteInfo = std::make_shared<InviteInfoData>();
        Obj<GameObject> go = MakeGroup("Menu_Others_InviteCodeRegisterCode", Obj<GameObject>());
        screen = go->AddComponent<UI_Others_InviteCode_RegisterCode>();
        screen->inviteCode = MakeGroup("Field", go)->AddComponent<UIInput>();
        screen->message = MakeGroup("Message", go)->AddComponent<UILabel>();
        screen->reward = MakeGroup("Reward", go);
        Frame();
        screen->onEnter(MenuContents::CompleteEventHandler());
        Frame();
    }
    std::string Answer() {
        if (!RunUntil([this] { return box->isShowing(); }, 10))
            return "";
        return box->Caption().ToUTF8() + ": " + BoxMessage();
    }
    Obj<UI_Others_InviteCode_RegisterCode> screen;
};

TEST_F(InviteCodeTest, OwnAndBlankCodesAreRefusedHereAndAFriendsIsRegisteredOnce) {
    server->SetInviteCode("FRIEND7");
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
    EXPECT_EQ(Count("/input_invite_code"), 0);

    screen->inviteCode->set_value(System::String(u"NOSUCH"));
    screen->onClick_InviteCode();
    EXPECT_EQ(Answer(), "Error: This invite code cannot be used.");
    box->onClick_Ok();

    screen->inviteCode->set_value(System::String(u"FRIEND7"));
    screen->onClick_InviteCode();
    EXPECT_EQ(Answer(), ": Registered. Gems ×10 wait in your gift box.");
    EXPECT_TRUE(gv::Instance()->InviteInfo->IsInputInviteCode);
    EXPECT_TRUE(screen->inviteCode->gameObject()->activeSelf()) << "the registered code stays in view";
    EXPECT_FALSE(screen->inviteCode->enabled()) << "read-only from now on";
    EXPECT_EQ(screen->inviteCode->value().ToUTF8(), "Registered: FRIEND7");
    EXPECT_EQ(screen->message->text().ToUTF8(), "Your invite code is registered.");
    box->onClick_No();

    EXPECT_EQ(UI_Others_InviteCode_RegisterCode::FailureKey(221),
              std::u16string_view(u"Message_Menu_Others_InviteCode_AlreadyRegistered"));
    EXPECT_EQ(UI_Others_InviteCode_RegisterCode::FailureKey(12), nullptr) << "the common dialog's";
}

} // namespace
} // namespace TitleTests
