// The roulettes' drawn buttons on the duel scene fixture with a duel atlas: where the selection's decide and detail
// buttons and the paid selection's start button and back arrow stand, that their own taps (through the touch
// registry) answer as the tap boxes do, once, and when they hide and go.

#include <gtest/gtest.h>

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/duel/mb2dMotion.h"
#include "game/duel/mbDuelButton.h"
#include "game/duel/mbLoomObjects.h"
#include "game/roulette/mbBonusInformationWindow.h"
#include "game/roulette/mbChargeRouletteHeader.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/uikit/UILabel.h"
#include "game/screens/shop/UI_ShopJem.h"
#include "game/sys/cFade.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/mission/cRouletteRestart.h"
#include "game/roulette/cResultRoulette.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cLayout.h"
#include "game/uikit/Localization.h"
#include "tests/game/roulette/RouletteSceneFixture.h"
#include "tests/game/roulette/RouletteTestAtlas.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

class RouletteDrawnButtonsTest : public RouletteSceneTest {
protected:
    void SetUp() override {
        RouletteSceneTest::SetUp();
        Sys::cButtonReceiver::Setup();
        // The buttons' caps leave room for a centre tile in their 100-wide bars.
        RouletteTests::RegisterAtlas(Tovrin1::Common::cChaseDuelAtlas::PREFAB_PATH,
                                     {"btn_common22", "back_arrow", "button_green_left", "button_green_center"}, 48, 64);
        Localization::LoadCSV(std::string_view("KEY,English\n"
                                               "roulette_button_decide,Decide\n"
                                               "roulette_button_detail,Details\n"
                                               "Label_ChargeRoulette_Start,Spin for {0}\n"));
    }
    void TearDown() override {
        Localization::set_dictionary(nullptr);
        Tovrin1::Common::cChaseDuelAtlas::Destroy();
        Sys::cButtonReceiver::Remove();
        RouletteSceneTest::TearDown();
    }
    // A roulette set with its camera one unit before the ring.
    Obj<TavroEngine::Camera> MakeSet(const char16_t* name) {
        m_Set = GameObject::Create(System::String(name));
        const Obj<GameObject> eye = GameObject::Create(System::String(u"RouletteCamera"));
        eye->transform()->SetParent(m_Set->transform(), false);
        eye->transform()->set_localPosition(Vector3(0, 0, -1));
        const Obj<TavroEngine::Camera> camera = eye->AddComponent<TavroEngine::Camera>();
        camera->set_nearClipPlane(0.1f);
        camera->set_farClipPlane(100);
        return camera;
    }
    // A tap on a registered button as the touch registry delivers it; false when nothing is registered for it.
    static bool TapRegistered(const Obj<GameObject>& obj) {
        for (const auto& button : Sys::cButtonReceiver::instance()->buttons())
            if (button->m_info->m_obj == obj && button->m_callback) {
                button->m_info->m_stat = Sys::eButtonStat::TAP;
                return button->m_callback(*button->m_info);
            }
        return false;
    }
    // Where cLayout puts a layout point for an anchor.
    static Vector3 LayoutPoint(Sys::eLayout anchor, float x, float y, float z) {
        const Obj<GameObject> probe = GameObject::Create(System::String(u"probe"));
        Sys::cLayout::SetPosition(probe->transform(), anchor, x, y, z);
        const Vector3 p = probe->transform()->position();
        TavroEngine::Object::DestroyImmediate(probe);
        return p;
    }
    static void ExpectAt(const Obj<GameObject>& obj, Vector3 p) {
        const Vector3 q = obj->transform()->position();
        EXPECT_NEAR(q.x, p.x, 1e-3f);
        EXPECT_NEAR(q.y, p.y, 1e-3f);
        EXPECT_NEAR(q.z, p.z, 1e-3f);
    }
    // Steps the paid roulette until its selection has ended (or ten frames pass).
    bool StepUntilSelectionLeft(cResultRoulette& r) {
        return StepUntil(
            [&] {
                r.update();
                return r.m_ChargePhase != cResultRoulette::eChargePhase::SelectRoulette;
            },
            10);
    }
    // A restarted draw (won pocket 5, no spin) taken to its selection.
    Ref<cResultRoulette> MakeSelection() {
        cRouletteRestart::set_RouletteStopIndex(0);
        auto data = std::make_shared<Tovrin1::GM::cRouletteData>();
        for (int32_t i = 0; i < 10; ++i) {
            auto item = std::make_shared<Tovrin1::GM::cRewardItem>();
            item->setIngredient(100 + i, 1);
            data->NormalItems.push_back(item);
        }
        data->StoppableIndexes = {5};
        data->MaxBonusPoint = 100;
        const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(data, false);
        EXPECT_TRUE(StepUntil(
            [&] {
                r->update();
                return r->m_Phase == cResultRoulette::ePhase::Select && r->m_DecideDrawn != nullptr;
            },
            10));
        return r;
    }
    Obj<GameObject> m_Set;
};

TEST_F(RouletteDrawnButtonsTest, TheSelectionsDrawnButtonsStandAtTheirPointsAndAnswerOnce) {
    MakeSet(u"Eff_Roulette_ALL");
    const Ref<cResultRoulette> r = MakeSelection();
    ASSERT_NE(r->m_DecideDrawn, nullptr);
    const Obj<GameObject> decide = r->m_DecideDrawn, detail = r->m_DetailDrawn;
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(decide->transform()->parent(), r->m_Parent->transform());
    ExpectAt(decide, LayoutPoint(Sys::eLayout::RIGHT, 697, 586, -700));
    ExpectAt(detail, LayoutPoint(Sys::eLayout::RIGHT, 697, 70, -700));
    EXPECT_NE(decide->GetComponent<mb2dBand>(), nullptr);
    // Both unfold from flat in a quarter second.
    EXPECT_LT(decide->transform()->localScale().y, 1.0f);
    for (int i = 0; i < 30; ++i) {
        Step();
        r->update();
    }
    EXPECT_FLOAT_EQ(decide->transform()->localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(detail->transform()->localScale().y, 1.0f);
    // The tap boxes stay at the same points for taps that come through the stage camera.
    EXPECT_NE(r->decideButton(), nullptr);
    EXPECT_NE(r->detailButton(), nullptr);

    // The drawn decide button opens the decision's window; every selection button hides meanwhile.
    ASSERT_TRUE(TapRegistered(decide));
    TapRegistered(decide);
    for (int i = 0; i < 30 && !r->windowWaits(); ++i) {
        Step();
        r->update();
    }
    ASSERT_TRUE(r->windowWaits());
    for (const auto& button : {decide, detail, r->decideButton(), r->detailButton()})
        EXPECT_FALSE(button->activeSelf());
    // A late tap on the hidden decide button is not the window's answer.
    TapRegistered(decide);
    Step();
    r->update();
    EXPECT_TRUE(r->windowWaits());
    r->cancel();
    for (int i = 0; i < 30 && r->windowObject() != nullptr; ++i) {
        Step();
        r->update();
    }
    EXPECT_TRUE(decide->activeSelf());
    EXPECT_TRUE(detail->activeSelf());

    // Decided and confirmed: the decide button goes, the detail button stays hidden.
    ASSERT_TRUE(TapRegistered(decide));
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            if (r->windowWaits())
                r->decide();
            return r->m_DecideDrawn == nullptr;
        },
        200));
    ASSERT_NE(r->m_DetailDrawn, nullptr);
    EXPECT_FALSE(r->m_DetailDrawn->activeSelf());
    r->Finalize();
    TavroEngine::Object::DestroyImmediate(m_Set);
}

TEST_F(RouletteDrawnButtonsTest, ThePaidSelectionsStartButtonAndBackArrowAnswerOnceEach) {
    MakeSet(u"Eff_Roulette_ALL_itudemo");
    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(cResultRoulette::debugDataCreate(), true);
    const auto waitSelect = [&] {
        return StepUntil(
            [&] {
                r->update();
                return r->m_ChargeStartDrawn != nullptr && r->windowOkButton() != nullptr;
            },
            60);
    };
    ASSERT_TRUE(waitSelect());
    const Obj<GameObject> start = r->m_ChargeStartDrawn, back = r->m_ChargeBackDrawn;
    ASSERT_NE(back, nullptr);
    ExpectAt(start, LayoutPoint(Sys::eLayout::RIGHT, 697, 586, -700));
    ExpectAt(back, LayoutPoint(Sys::eLayout::LEFT, 80, 592, -200));
    EXPECT_TRUE(start->activeSelf()) << "gems: the start button shows";
    EXPECT_NE(back->GetComponent<mbDuelBackButton>(), nullptr);

    // Start: the confirmation follows, and the buttons are gone.
    ASSERT_TRUE(TapRegistered(start));
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->m_ChargePhase == cResultRoulette::eChargePhase::ConfirmPay;
        },
        10));
    EXPECT_EQ(r->m_ChargeStartDrawn, nullptr);
    EXPECT_EQ(r->m_ChargeBackDrawn, nullptr);
    // Cancelled back to the selection, whose back arrow ends the roulette; its start tap after that is no answer.
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            if (r->windowOkButton() != nullptr && r->m_ChargePhase == cResultRoulette::eChargePhase::ConfirmPay)
                r->cancel();
            return r->m_ChargePhase == cResultRoulette::eChargePhase::SelectRoulette && r->m_ChargeStartDrawn != nullptr &&
                   r->windowOkButton() != nullptr;
        },
        120));
    ASSERT_TRUE(TapRegistered(r->m_ChargeBackDrawn));
    TapRegistered(r->m_ChargeStartDrawn);
    ASSERT_TRUE(StepUntilSelectionLeft(*r));
    EXPECT_EQ(r->m_ChargePhase, cResultRoulette::eChargePhase::End);
    r->Finalize();
    TavroEngine::Object::DestroyImmediate(m_Set);
}

// A visit's back arrow has one way in: drawn, it takes its own taps and gets no tap box beside it (with both, one tap
// closed the material panel and at once the reward detail); undrawn, a tap box at its point stands in. The touch
// that ended the visit is not left latched for the selection.
TEST_F(RouletteDrawnButtonsTest, AVisitsBackArrowHasOneWayInAndLeavesNoLatchedTouch) {
    MakeSet(u"Eff_Roulette_ALL");
    const Ref<cResultRoulette> r = MakeSelection();
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "undrawn");
        const Obj<mbDuelBackButton> back =
            drawn ? mbDuelBackButton::createObj()
                  : GameObject::Create(System::String(u"cHorizontalBar"))->AddComponent<mbDuelBackButton>();
        IEnumerator wait = r->waitHostBack(back);
        ASSERT_TRUE(wait.MoveNext());
        const Obj<GameObject> box = GameObject::Find(System::String(u"RouletteBackButton"));
        EXPECT_EQ(box != nullptr, !drawn);
        Common::s_clickDown = true;
        back->IsEnd = true;
        EXPECT_FALSE(wait.MoveNext());
        EXPECT_FALSE(Common::s_clickDown);
        TavroEngine::Object::DestroyImmediate(back->gameObject());
        if (box != nullptr)
            TavroEngine::Object::DestroyImmediate(box);
    }
    r->Finalize();
    TavroEngine::Object::DestroyImmediate(m_Set);
}

// The bonus window's detail button is made hidden, and its tap (were it shown) asks for the bonus detail: the scene's
// gem shop over the hidden roulette layer, from the selection and from a decision's window, each back where it was
// with the screen faded in again.
TEST_F(RouletteDrawnButtonsTest, TheBonusDetailOpensFromTheBonusWindowsButtonAndReturnsWhereItWas) {
    const Obj<GameObject> shopObj = GameObject::Create(System::String(u"Menu_Shop_Jem"));
    shopObj->SetActive(false);
    const Obj<UI_ShopJem> shop = shopObj->AddComponent<UI_ShopJem>();
    const Obj<GameObject> root = MakeLoomRoot({shopObj});
    MakeSet(u"Eff_Roulette_ALL");
    const Ref<cResultRoulette> r = MakeSelection();
    ASSERT_TRUE(r->m_SelectPermission);
    auto rarest = std::make_shared<Tovrin1::GM::cRewardItem>();
    rarest->setIngredient(5, 1);
    r->m_BonusWindow = mbBonusInformationWindow::createObj(r->m_Parent, rarest, rarest, 1, 0);
    const Obj<GameObject> button = r->m_BonusWindow->m_ButtonBack;
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeSelf()) << "made hidden";
    EXPECT_EQ(button->transform()->parent(), r->m_BonusWindow->transform());
    EXPECT_FALSE(r->m_BonusWindow->m_Tapped);

    const auto visit = [&](const char* where) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(TapRegistered(button)) << "its tap, as the touch registry would give it when shown";
        ASSERT_TRUE(StepUntil(
            [&] {
                r->update();
                return r->InBonusDetail();
            },
            10));
        EXPECT_FALSE(r->m_BonusWindow->m_Tapped) << "the request is taken once";
        EXPECT_TRUE(shopObj->activeSelf());
        EXPECT_FALSE(r->m_Parent->activeSelf());
        ASSERT_NE(shop->m_DuelBackButton, nullptr);
        EXPECT_EQ(r->m_Phase, cResultRoulette::ePhase::Select);
        shop->onClick_Back();
        ASSERT_TRUE(StepUntil(
            [&] {
                r->update();
                return !r->InBonusDetail() && r->m_Parent->activeSelf() && !Sys::cScreen::IsFadeExec();
            },
            120));
        EXPECT_FALSE(shopObj->activeSelf());
        EXPECT_EQ(shop->m_DuelBackButton, nullptr);
        EXPECT_FALSE(Sys::cScreen::IsFade()) << "the selection is not left dark";
    };
    visit("from the selection");
    Step();
    r->update();
    EXPECT_TRUE(r->m_SelectPermission);

    ASSERT_TRUE(r->pick(6));
    Step();
    r->update();
    r->decide();
    for (int i = 0; i < 30 && !r->windowWaits(); ++i) {
        Step();
        r->update();
    }
    ASSERT_TRUE(r->windowWaits());
    visit("from the decision's window");
    for (int i = 0; i < 5; ++i) {
        Step();
        r->update();
    }
    EXPECT_TRUE(r->windowWaits()) << "the window still waits for its answer";
    EXPECT_EQ(r->claimedPockets(), (std::vector<int32_t>{5, 6}));
    r->m_BonusWindow->destroy();
    r->Finalize();
    TavroEngine::Object::DestroyImmediate(m_Set);
    TavroEngine::Object::DestroyImmediate(root);
    TavroEngine::Object::DestroyImmediate(shopObj);
}

// A campaign's paid selection starts from the header's campaign button (the scene's "ChargeRouletteRight"): shown
// with the row's message and the price, the drawn start button hidden; its click starts once, and after the
// selection it is hidden again without its callback.
TEST_F(RouletteDrawnButtonsTest, ACampaignStartsFromTheHeadersStartButton) {
    Localization::LoadCSV(std::string_view("KEY,English\n"
                                           "campaign_start,Campaign spin for {0}\n"));
    gv& g = gv::Create();
    auto info = std::make_shared<Tovrin1::Model::RouletteInfo>();
    info->Id = std::string("101");
    info->Gem = 50;
    info->IsCampaign = true;
    info->ExecuteMessage = std::string("campaign_start");
    g.ChargeRouletteInfoList = std::make_shared<std::vector<std::shared_ptr<Tovrin1::Model::RouletteInfo>>>(
        std::vector<std::shared_ptr<Tovrin1::Model::RouletteInfo>>{info});
    g.SelectedChargeRouletteIndex = 0;
    g.My = std::make_shared<User>();
    g.My->Crystal = 999;
    g.My->LimitedGiftCount = 100;
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);

    const Obj<GameObject> right = GameObject::Create(System::String(u"ChargeRouletteRight"));
    right->SetActive(false);
    const Obj<mbChargeRouletteStartButton> header = right->AddComponent<mbChargeRouletteStartButton>();
    header->m_Label = GameObject::Create(System::String(u"Label"))->AddComponent<UILabel>();
    const Obj<GameObject> root = MakeLoomRoot({right});

    MakeSet(u"Eff_Roulette_ALL_itudemo");
    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(cResultRoulette::debugDataCreate(), true);
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->windowOkButton() != nullptr;
        },
        60));
    EXPECT_EQ(r->m_CostMode, cResultRoulette::eCostMode::Campaign);
    EXPECT_EQ(r->m_HeaderStartButton, header);
    EXPECT_TRUE(right->activeSelf());
    EXPECT_EQ(header->m_Label->text().ToUTF8(), "Campaign spin for 50");
    ASSERT_NE(r->m_ChargeStartDrawn, nullptr);
    EXPECT_FALSE(r->m_ChargeStartDrawn->activeSelf()) << "the header's button takes its place";
    EXPECT_FALSE(r->windowOkButton()->activeSelf()) << "no live spot where the hidden start button stood";

    header->onClickStart();
    header->onClickStart();
    ASSERT_TRUE(StepUntilSelectionLeft(*r));
    EXPECT_EQ(r->m_ChargePhase, cResultRoulette::eChargePhase::ConfirmPay);
    EXPECT_FALSE(right->activeSelf());
    EXPECT_FALSE(bool(header->m_CallBack));
    r->Finalize();
    TavroEngine::Object::DestroyImmediate(m_Set);
    TavroEngine::Object::DestroyImmediate(root);
    TavroEngine::Object::DestroyImmediate(right);
}

} // namespace
} // namespace Tovrin1::Duel
