// The name and comment editors against the test game server: a pasted line feed dropped and a 12-character name
// cut to 11 and sent with its spaces, the new name in the record, restore, a blank comment refused here with
// nothing sent, a comment sent, and the editors' own failure codes in their box.

#include <gtest/gtest.h>

#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/network/RequestHelper.h"
#include "game/screens/UI_OthersChangeComment.h"
#include "game/screens/UI_OthersChangeName.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UILabel.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;

// Both editors run here against the same open session and player record; the helpers build a
// screen, read its answer box and look up what the server was sent.
class ProfileTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        gv::Instance()->Now = std::make_shared<TimeNow>();
        gv::Instance()->SessionId = std::string("profile-session");
        gv::Instance()->SharedKey = std::string("0123456789abcdef");
        // The server is given the same id and key that the session record holds, so both sides
        // agree on them before any request goes out.
        server->OpenSession(*gv::Instance()->SessionId, *gv::Instance()->SharedKey);
        Tovrin1::Network::RequestHelper::createDefaultTable();
        // The editors fill their fields from this record on entry, so these two texts are the
        // first values the tests expect to see.
        gv::Instance()->My = std::make_shared<gv::User>();
        gv::Instance()->My->Name = std::string("Rider");
        gv::Instance()->My->Introduction = std::string("Hello");
    }
    // The frame runs before the caller has attached the input field, so a test must set that field
    // itself before calling onEnter.
    template <class Screen> Obj<Screen> Make(const char* menu) {
        Obj<GameObject> go = MakeGroup(menu, Obj<GameObject>());
        Obj<Screen> s = go->AddComponent<Screen>();
        Frame();
        return s;
    }
    // Gives "caption: message", or an empty text if no box shows in time, which matches no
    // expected answer. The box is left open, so the caller has to close it before asking again.
    std::string Answer() {
        if (!RunUntil([this] { return box->isShowing(); }, 10))
            return "";
        return box->Caption().ToUTF8() + ": " + BoxMessage();
    }
    // A missing key and a value that is not text both give "(none)", which keeps them apart from
    // an empty text that was really sent.
    std::string Sent(const char* path, const char* key) const {
        const ReplyMap data = LastData(path);
        return data.Find(key) != nullptr && data.Find(key)->AsText() != nullptr ? *data.Find(key)->AsText() : "(none)";
    }
};

TEST_F(ProfileTest, TheNameIsCleanedCutAndSentWithItsSpaces) {
    Obj<UI_OthersChangeName> editor = Make<UI_OthersChangeName>("Menu_Others_ChangeName");
    editor->name = MakeGroup("Field", editor->gameObject())->AddComponent<UIInput>();
    editor->onEnter(MenuContents::CompleteEventHandler());
    EXPECT_EQ(editor->name->value().ToUTF8(), "Rider");

    // 13 units with the line feed and 12 without it; the cut to 11 then takes the trailing space,
    // while the leading one stays and counts.
    editor->name->set_value(System::String(u" Ab\ncdefghij "));
    editor->onChange_Name();
    EXPECT_EQ(editor->name->value().ToUTF8(), " Abcdefghij") << "the line feed goes, 12 units cut to 11";
    editor->onClick_Decide();
    ASSERT_TRUE(RunUntil([&] { return Count("/change_name") == 1 && gv::Instance()->My->Name == " Abcdefghij"; }, 10));
    EXPECT_EQ(Sent("/change_name", "name"), " Abcdefghij");

    // Restore must bring back the name just saved, not "Rider", which the field held on entry.
    editor->name->set_value(System::String(u"edited"));
    editor->onClick_Restore();
    EXPECT_EQ(editor->name->value().ToUTF8(), " Abcdefghij");

    const struct {
        int code;
        const char* box;
    } rows[] = {{11, "Error: The name holds a word that cannot be used."},
                {231, "Error: The name holds a character that cannot be used."},
                {43, "Error: Your profile could not be updated."}};
    // Closing the box at the end of each turn matters: left open, it would satisfy the next wait
    // at once with the previous row's message.
    for (const auto& row : rows) {
        InjectCode("/change_name", row.code);
        editor->onClick_Decide();
        EXPECT_EQ(Answer(), row.box) << row.code;
        box->onClick_Ok();
    }
    EXPECT_EQ(editor->name->value().ToUTF8(), " Abcdefghij") << "the field stays after a failure";
}

TEST_F(ProfileTest, ABlankCommentIsRefusedHereAndAnotherSent) {
    Obj<UI_OthersChangeComment> editor = Make<UI_OthersChangeComment>("Menu_Others_ChangeComment");
    editor->comment = MakeGroup("Field", editor->gameObject())->AddComponent<UIInput>();
    editor->onEnter(MenuContents::CompleteEventHandler());
    EXPECT_EQ(editor->comment->value().ToUTF8(), "Hello");
    // The ideographic space U+3000 is in the mix, so blank means more than ASCII spaces and tabs.
    editor->comment->set_value(System::String(u" \u3000\t "));
    editor->onClick_Decide();
    EXPECT_EQ(Answer(), "Error: Please enter a name.");
    EXPECT_EQ(editor->comment->value().ToUTF8(), "") << "emptied";
    box->onClick_Ok();
    // Gives a wrongly sent request time to arrive; without the wait the count of zero could pass
    // too early.
    RunFor(0.1);
    EXPECT_EQ(Count("/change_introduction"), 0);

    editor->comment->set_value(System::String(u"See you on the road"));
    editor->onClick_Decide();
    ASSERT_TRUE(RunUntil([&] { return gv::Instance()->My->Introduction == "See you on the road"; }, 10));
    EXPECT_EQ(Sent("/change_introduction", "introduction"), "See you on the road");
}

// Cleaned is called on the class with its limit as an argument, so no screen, session or server is
// needed.
TEST(ProfileRules, Cleaning) {
    EXPECT_EQ(UI_OthersChangeName::Cleaned(System::String(u"a\r\nb"), 11).ToUTF8(), "ab");
    EXPECT_EQ(UI_OthersChangeName::Cleaned(System::String(u"abcdefghijkl"), 11).ToUTF8(), "abcdefghijk");
    // A text below the limit comes back as it was, neither padded nor cut.
    EXPECT_EQ(UI_OthersChangeName::Cleaned(System::String(u"short"), 20).ToUTF8(), "short");
}

} // namespace
} // namespace TitleTests
