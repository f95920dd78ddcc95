// The address book on the synchronised supporters: one row each with its name and friendship, the points shown, and
// a tap on a row handing its supporter (by the message "onClick_SupportItem") to the page it opens; with no
// supporters the book still comes in, empty.

#include <gtest/gtest.h>

#include "engine/script/api/Transform.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/network/Responses.h"
#include "game/screens/UI_Address.h"
#include "game/screens/mission/MissionRowRefs.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISlider.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;
using namespace Tovrin1::Network;

// Keeps the outcome of the sync in two flags instead of checking inside the callbacks. A wait that
// ends on either flag stops as soon as a failure is reported, and the test can then tell that
// failure from a reply that did not come.
struct AddressSyncDone : SyncUserDataListener::IEventListener {
    bool done = false, failed = false;
    void onSyncUserData(SyncUserDataResponse*) override { done = true; }
    void onSyncUserDataFailed(int) override { failed = true; }
};

class AddressTest : public TitleTest {
protected:
    // The prefabs go before the base fixture is torn down. This also runs after the tests below
    // that do not install the store, so Uninstall has to accept a store that was not installed.
    void TearDown() override {
        m_Prefabs.Uninstall();
        TitleTest::TearDown();
    }
    TestPrefabStore m_Prefabs;
};

TEST_F(AddressTest, EverySupporterIsARowAndATapOpensItsPage) {
    m_Prefabs.Install();
    // The row is built by hand and registered under the path of the real prefab, so the book gets
    // its rows from here. Just the name label is wired; the gauges stay unset, and the row has to
    // work without them.
    Obj<GameObject> row = MakeGroup("UI_SupportItem", Obj<GameObject>());
    Obj<UI_SupportItem> item = row->AddComponent<UI_SupportItem>();
    item->supportName = MakeGroup("Name", row)->AddComponent<UILabel>();
    m_Prefabs.Register("Prefabs/UI/UI_SupportItem", row);
    gv::Instance()->Now = std::make_shared<TimeNow>();
    gv::Instance()->SessionId = std::string("address-session");
    gv::Instance()->SharedKey = std::string("0123456789abcdef");
    // The server is told the same session id and key that gv holds. Change one side and the other
    // must follow, or the sync request no longer belongs to an open session.
    server->OpenSession(*gv::Instance()->SessionId, *gv::Instance()->SharedKey);
    // The tables must exist before the sync, because its reply is stored in them and the book
    // later reads its supporters from there.
    RequestHelper::createDefaultTable();
    auto listener = std::make_shared<AddressSyncDone>();
    RequestHelper::syncUserDataRequest(listener);
    ASSERT_TRUE(RunUntil([&] { return listener->done || listener->failed; }));
    // The wait also ends on a failure, so success is asserted separately before the book is built
    // on the synced data.
    ASSERT_TRUE(listener->done);
    gv::Instance()->My = std::make_shared<gv::User>();
    gv::Instance()->My->AP = 12;

    Obj<GameObject> go = MakeGroup("Menu_Address", Obj<GameObject>());
    Obj<UI_Address> book = go->AddComponent<UI_Address>();
    book->parent = MakeGroup("Grid", go);
    book->parent->AddComponent<UIGrid>();
    book->AP = MakeGroup("AP", go)->AddComponent<UILabel>();
    Frame();
    // Puts the fade in a known state before the entry. The wait below takes any other state as the
    // sign that the book is coming in, so without this line it could end before the entry had done
    // anything.
    book->set_FadeState(MenuContents::Fade::ObjectDisable);
    book->onEnter(MenuContents::CompleteEventHandler());
    ASSERT_TRUE(RunUntil([&] { return book->FadeState() != MenuContents::Fade::ObjectDisable; }, 10));
    EXPECT_EQ(book->AP->text().ToUTF8(), "12");
    Obj<TavroEngine::Transform> t = book->parent->transform();
    // Stops the test here when the grid is empty, since the next line takes child 0.
    ASSERT_GT(t->childCount(), 0) << "the mission fixtures' supporters";
    Obj<UI_SupportItem> first = t->GetChild(0)->gameObject()->GetComponent<UI_SupportItem>();
    ASSERT_NE(first, nullptr);
    // The name comes from the fixtures' data, so the test asks just for some text. The prefab's
    // label was made without any, so a non-empty one was filled by the row.
    EXPECT_FALSE(first->supportName->text().ToUTF8().empty());
    first->onClick_SupportItem();
    ASSERT_NE(gv::Instance()->CheckSupporterData, nullptr);
    // Compares ids, which is enough to show that the page gets the supporter of the tapped row and
    // not of another one.
    EXPECT_EQ(gv::Instance()->CheckSupporterData->Id, first->SupporterData->Id);

    // The message carries the supporter itself: any sender of one opens its page.
    auto other = std::make_shared<Tovrin1::Model::Supporter>(*first->SupporterData);
    // The copy gets an id of its own and is a separate object, so the supporter left in gv by the
    // tap above cannot satisfy the last check, which compares pointers.
    other->Id = std::string("sent-by-name");
    go->SendMessage(System::String(u"onClick_SupportItem"), Ref<System::Object>(MakeRef<SupporterRef>(other)));
    EXPECT_EQ(gv::Instance()->CheckSupporterData, other);
}

TEST_F(AddressTest, WithNoSupportersTheBookStillComesIn) {
    gv::Instance()->My = std::make_shared<gv::User>();
    RequestHelper::createDefaultTable(); // no sync: the supporter table is empty
    Obj<GameObject> go = MakeGroup("Menu_Address", Obj<GameObject>());
    Obj<UI_Address> book = go->AddComponent<UI_Address>();
    book->parent = MakeGroup("Grid", go);
    book->parent->AddComponent<UIGrid>();
    // A leftover child from before the entry. Without it the count of 0 below would hold even if
    // the book did not clear its grid.
    MakeGroup("Stale", book->parent);
    Frame();
    book->set_FadeState(MenuContents::Fade::ObjectDisable);
    book->onEnter(MenuContents::CompleteEventHandler());
    EXPECT_TRUE(RunUntil([&] { return book->FadeState() != MenuContents::Fade::ObjectDisable; }, 10));
    EXPECT_EQ(book->parent->transform()->childCount(), 0);
    // Having no supporters is a normal state, so no dialog may report it as an error.
    EXPECT_EQ(Dialogs(), 0);
}

// A row's gauges run every frame while one counts down, the wait by its whole hours; once both are full the row
// stops refreshing them.
TEST_F(AddressTest, ARowRefreshesItsGaugesOnlyWhileOneRuns) {
    RequestHelper::createDefaultTable();
    gv::Instance()->Now = std::make_shared<TimeNow>();
    // The server time is fixed first because the times below are offsets from it: one wait still
    // to run and one an hour past.
    const System::DateTime now(2026, 12, 17, 9, 0, 0);
    gv::Instance()->Now->set_ServerTime(now);
    Obj<GameObject> go = MakeGroup("Row", Obj<GameObject>());
    Obj<UI_SupportItem> row = go->AddComponent<UI_SupportItem>();
    row->SortieSlider = MakeGroup("Sortie", go)->AddComponent<UISlider>();
    row->SortieSliderTime = MakeGroup("SortieTime", go)->AddComponent<UILabel>();
    row->TalkSlider = MakeGroup("Talk", go)->AddComponent<UISlider>();
    row->TalkSliderTime = MakeGroup("TalkTime", go)->AddComponent<UILabel>();
    auto supporter = std::make_shared<Tovrin1::Model::Supporter>();
    // 25 h 30 min 5 s is one day, 1 h 30 min 5 s. A label built from the hours part alone would
    // read 1:30, so this value shows that the day is counted into the hours. It is also shorter
    // than the 30-hour recovery span, so the gauge is not full yet.
    supporter->SortieTime = now + System::TimeSpan(25, 30, 5);
    supporter->SortieRecoverySpan = System::TimeSpan(30, 0, 0).Ticks();
    supporter->TalkTime = now - System::TimeSpan(1, 0, 0);
    supporter->TalkRecoverySpan = System::TimeSpan(1, 0, 0).Ticks();
    row->setData(supporter);
    EXPECT_TRUE(row->IsUpdateTimeValue);
    // The match stops before the last digit of the seconds, since the clock may move on from 05
    // while the test runs.
    EXPECT_TRUE(row->SortieSliderTime->text().ToUTF8().starts_with("Ready to ride in 25:30:0"))
        << row->SortieSliderTime->text().ToUTF8() << ": the whole hours, a day kept";
    // The talk time has passed, so this gauge is full from the start. The row still counts as
    // updating, which shows that one running gauge is enough.
    EXPECT_EQ(row->TalkSliderTime->text().ToUTF8(), "Free to talk");
    EXPECT_FLOAT_EQ(row->TalkSlider->value(), 1.0f);

    supporter->SortieTime = now - System::TimeSpan(0, 0, 1); // the wait is over: the next frame fills the gauge
    // The row shares the supporter object with the test, so the changed time is seen in the next
    // frame without another setData.
    Frame();
    EXPECT_FALSE(row->IsUpdateTimeValue);
    EXPECT_FLOAT_EQ(row->SortieSlider->value(), 1.0f);
    EXPECT_EQ(row->SortieSliderTime->text().ToUTF8(), "Ready to ride");

    // A new wait of two hours on the same object. A row that still looked at it would change its
    // text, so the unchanged label proves that the refresh has stopped.
    supporter->SortieTime = now + System::TimeSpan(2, 0, 0);
    Frame();
    EXPECT_EQ(row->SortieSliderTime->text().ToUTF8(), "Ready to ride") << "no per-frame work once both are full";
    EXPECT_EQ(Dialogs(), 0);
}

} // namespace
} // namespace TitleTests
