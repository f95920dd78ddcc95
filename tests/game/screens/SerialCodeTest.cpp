// The serial code screen against the test game server: blank and non-ASCII codes refused here with nothing sent, a
// code redeemed and its presents listed in reply order, a used code's box with the field emptied, and the common
// dialog for other codes.

#include <gtest/gtest.h>

#include "engine/script/api/Transform.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/network/RequestHelper.h"
#include "game/screens/UI_Others_SerialCode.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;

// Builds one present in the shape the server's reply carries it. Only id, type and count vary, so
// two rows can differ in text only through the last two: type 2 with count 50 is listed as
// "Gems×50", type 1 with count 3000 as "Kor×3000".
ReplyValue Present(int64_t id, int64_t type, int64_t count) {
    ReplyMap g;
    g.Set("id", id);
    g.Set("item_id", int64_t(0));
    g.Set("name", int64_t(900002));
    g.Set("rarity", int64_t(1));
    g.Set("count", count);
    g.Set("item_type", type);
    g.Set("message", std::string("900003"));
    g.Set("limited_time", std::string("2027/01/31 00:00:00"));
    g.Set("get_time", std::string("2026/12/17 10:00:00"));
    g.Set("received", false);
    g.Set("asset_bundle_name", std::string());
    return ReplyValue(g);
}

class SerialCodeTest : public TitleTest {
protected:
    // The row prefab, the session and the tables are in place before the screen is entered, since
    // the tests act on it straight after this.
    void SetUp() override {
        TitleTest::SetUp();
        m_Prefabs.Install();
        // The item script and its label sit on the row object itself, not on a child, because
        // Presents() reads the UILabel from each row directly.
        Obj<GameObject> row = MakeGroup("UI_SerialCodeItem", Obj<GameObject>());
        row->AddComponent<UI_SerialCodeItem>()->name = row->AddComponent<UILabel>();
        m_Prefabs.Register("Prefabs/UI/UI_SerialCodeItem", row);
        gv::Instance()->Now = std::make_shared<TimeNow>();
        gv::Instance()->SessionId = std::string("serial-session");
        gv::Instance()->SharedKey = std::string("0123456789abcdef");
        // The server gets the same session id and key as the client holds in gv; the two must stay
        // equal for its requests to be accepted.
        server->OpenSession(*gv::Instance()->SessionId, *gv::Instance()->SharedKey);
        Tovrin1::Network::RequestHelper::createDefaultTable();
        gv::Instance()->My = std::make_shared<gv::User>();

        Obj<GameObject> go = MakeGroup("Menu_Others_SerialCode", Obj<GameObject>());
        // Kept inactive while its fields are filled, so whatever runs on activation finds the
        // panels, the input and the grid already set.
        go->SetActive(false);
        screen = go->AddComponent<UI_Others_SerialCode>();
        screen->input = MakeGroup("Input", go);
        screen->serialCode = MakeGroup("Field", screen->input)->AddComponent<UIInput>();
        screen->result = MakeGroup("Result", go);
        screen->scrollView = MakeGroup("Scroll", screen->result);
        screen->scrollView->AddComponent<UIPanel>();
        screen->scrollView->AddComponent<UIScrollView>();
        screen->giftParent = MakeGroup("Grid", screen->scrollView);
        screen->giftParent->AddComponent<UIGrid>();
        go->SetActive(true);
        Frame();
        screen->onEnter(MenuContents::CompleteEventHandler());
        Frame();
    }
    void TearDown() override {
        m_Prefabs.Uninstall();
        TitleTest::TearDown();
    }
    // Waits for the box and joins its caption and text. With no box in time it gives an empty
    // string, which fails the comparison with a clear message. It leaves the box open: the caller
    // must press OK, or the next call would return the old text at once.
    std::string Answer() {
        if (!RunUntil([this] { return box->isShowing(); }, 10))
            return "";
        return box->Caption().ToUTF8() + ": " + BoxMessage();
    }
    // Lists the grid's active children in child order, each as object name, space, label text.
    // Hidden rows are left out; an active one must have a UILabel on its own object.
    std::vector<std::string> Presents() const {
        std::vector<std::string> rows;
        Obj<TavroEngine::Transform> t = screen->giftParent->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->activeSelf())
                rows.push_back(t->GetChild(i)->name().ToUTF8() + " " +
                               t->GetChild(i)->gameObject()->GetComponent<UILabel>()->text().ToUTF8());
        return rows;
    }

    Obj<UI_Others_SerialCode> screen;
    TestPrefabStore m_Prefabs;
};

TEST_F(SerialCodeTest, LocalRefusalsSendNothing) {
    // The second code is blank without being empty: a space, an ideographic space and a tab. The
    // third ends in a full-width C, which looks like ASCII but is not.
    const struct {
        const char16_t* code;
        const char* box;
    } rows[] = {{u"", "Error: Please enter a name."},
                {u" \u3000\t", "Error: Please enter a name."},
                {u"AB\uff23", "Error: The name holds a character that cannot be used."},
                {u"caf\u00e9", "Error: The name holds a character that cannot be used."}};
    for (const auto& row : rows) {
        screen->serialCode->set_value(System::String(row.code));
        screen->onClick_SerialCode();
        EXPECT_EQ(Answer(), row.box) << System::String(row.code).ToUTF8();
        box->onClick_Ok();
    }
    // A request sent late would still be counted, as the game runs on a little before the check.
    RunFor(0.1);
    EXPECT_EQ(Count("/input_serial_code"), 0);
}

TEST_F(SerialCodeTest, ACodeListsItsPresentsOnceThenItsUseIsRefused) {
    // The higher id and type come first, so a list sorted upwards by either would put Kor first
    // and fail.
    server->SetSerialCode("TAVRO-2026", {Present(61, 2, 50), Present(60, 1, 3000)});
    screen->serialCode->set_value(System::String(u"TAVRO-2026\n"));
    screen->onSubmit_InputSerialCode();
    EXPECT_EQ(screen->serialCode->value().ToUTF8(), "TAVRO-2026") << "a pasted line feed goes";
    screen->onClick_SerialCode();
    // The panel may show before its rows are made, so both are awaited.
    ASSERT_TRUE(RunUntil([this] { return screen->result->activeSelf() && Presents().size() == 2; }, 10));
    // Every entry is named "UI_SerialCodeItem"; the name lines give the reply's order.
    EXPECT_EQ(Presents(), (std::vector<std::string>{"UI_SerialCodeItem Gems×50", "UI_SerialCodeItem Kor×3000"}))
        << "in reply order";
    EXPECT_EQ(screen->serialCode->value().ToUTF8(), "");
    screen->onClick_Back();
    EXPECT_TRUE(screen->input->activeSelf()) << "back from the result is the input panel";

    // Refused only because the same code was redeemed above; the two halves of this test cannot be
    // swapped.
    screen->serialCode->set_value(System::String(u"TAVRO-2026"));
    screen->onClick_SerialCode();
    EXPECT_EQ(Answer(), "Error: This serial code was used already.");
    EXPECT_EQ(screen->serialCode->value().ToUTF8(), "");
    box->onClick_Ok();

    // Any other code goes to the common dialog, with the field emptied.
    const int dialogs = Dialogs();
    InjectCode("/input_serial_code", 101);
    screen->serialCode->set_value(System::String(u"OTHER"));
    screen->onClick_SerialCode();
    EXPECT_TRUE(RunUntil([&] { return Dialogs() > dialogs; }, 10));
    // The request must carry the code even though the field is empty by now.
    EXPECT_EQ(*LastData("/input_serial_code").Find("input_code")->AsText(), "OTHER");
    EXPECT_EQ(screen->serialCode->value().ToUTF8(), "");
}

// The common dialog's Retry sends the failed request's code again, though the field was emptied.
TEST_F(SerialCodeTest, ARetrySendsTheFailedCodeAgain) {
    InjectCode("/input_serial_code", 225);
    screen->serialCode->set_value(System::String(u"AGAIN"));
    screen->onClick_SerialCode();
    // The request is counted before its answer is shown, so the box is awaited too; OK has nothing
    // to press until then.
    ASSERT_TRUE(RunUntil([&] { return Count("/input_serial_code") == 1 && box->isShowing(); }, 10));
    EXPECT_EQ(screen->serialCode->value().ToUTF8(), "");
    box->onClick_Ok(); // Retry
    // Without this wait the last data could still be the first request's, which holds the same
    // code and would prove nothing about the retry.
    ASSERT_TRUE(RunUntil([&] { return Count("/input_serial_code") == 2; }, 10));
    EXPECT_EQ(*LastData("/input_serial_code").Find("input_code")->AsText(), "AGAIN");
}

} // namespace
} // namespace TitleTests
