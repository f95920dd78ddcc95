// The duel's lose view on a scripted touch: continue against the gem price, the gem shop and its way back, the
// raid's rescue offer, the rescue error answers, the give-up confirmation's way back, a give-up without the
// menus, and the one key the view answers (the back key on the give-up offer).

#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/InputManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/duel/cDuelLoseView.h"
#include "game/duel/cDuelViewRunner.h"
#include "game/duel/mbDuelButton.h"
#include "game/mission/cMissionContinueBridge.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "tests/game/duel/DuelSceneFixture.h"

#include <cmath>

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using eStat = cDuelLoseView::eStat;

// Runs the view frame by frame on a host behaviour. Tests touch the screen through tapDown and
// choose a button by calling the view's tap method; the view takes the choice up in the next
// frame, hence the Step before stat or result is read.
class cDuelLoseViewTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        Sys::cButtonReceiver::Setup();
        // The exchange hands each tap out once: the first poll reads true and clears it, so one
        // touch cannot count again in later frames.
        cViewInput::touchDown = [this] { return std::exchange(tapDown, false); };
        host = GameObject::Create(System::String(u"Duel"))->AddComponent<TavroEngine::ScriptBehaviour>();
    }
    void TearDown() override {
        // The hook captures this fixture, so it is removed before the fixture goes. The raid flag,
        // the debug setting and gv outlive a test and would otherwise reach the next one.
        cViewInput::touchDown = nullptr;
        cMissionStartBridge::set_isRaid(false);
        Tovrin1_Debug::cDebugSetting::set_isQRTMenu(false);
        gv::Destroy();
        Sys::cButtonReceiver::Remove();
        DuelSceneTest::TearDown();
    }
    // Takes the view past its opening prompt to its first offer: one frame to start, the tap, then
    // two frames to move on. That offer is CONTINUE_CONFIRM, or RAID_RESCUE_CONFIRM when a running
    // raid was set beforehand.
    Ref<cDuelLoseView> Open() {
        Ref<cDuelLoseView> view = cDuelLoseView::StartLoseView(host);
        Step();
        tapDown = true;
        Step();
        Step();
        return view;
    }
    // Gives gv a fresh User along with the price, so no balance carries over from an earlier row.
    static void Gems(int64_t price, int64_t owned) {
        gv& g = gv::Create();
        g.ContinueMissionGem = price;
        g.My = std::make_shared<User>();
        g.My->Crystal = owned;
    }
    Obj<TavroEngine::ScriptBehaviour> host;
    bool tapDown = false;
};

// The rider's narration is made at the origin without rotation, whatever the prefab's own pose.
TEST_F(cDuelLoseViewTest, TheNarrationStartsAtTheOriginWithoutRotation) {
    const char* path = "Assets/ABResources/Chase/Char/001/voice003.prefab";
    const Obj<GameObject> holder = GameObject::Create(System::String(u"VoicePrefabs"));
    // Under an inactive parent the prefab is inactive in the scene too, and its name differs from
    // the one searched for, so the search can only meet the view's own copy.
    holder->SetActive(false);
    const Obj<GameObject> voice = GameObject::Create(System::String(u"voice003"));
    voice->transform()->set_parent(holder->transform());
    voice->transform()->set_position(TavroEngine::Vector3(40, -12, 7));
    voice->transform()->set_rotation(TavroEngine::Quaternion::Euler(0, 90, 0));
    // Registered before the view starts, since the narration is looked up right after
    // StartLoseView with no frame in between.
    Sys::cResources::RegistLoadedAssets(path, {{path, voice}});
    const Ref<cDuelLoseView> view = cDuelLoseView::StartLoseView(host);
    const Obj<GameObject> narration = GameObject::Find(System::String(u"PlayerNarration"));
    ASSERT_NE(narration, nullptr);
    const TavroEngine::Vector3 at = narration->transform()->position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, 0, 1e-4f);
    EXPECT_NEAR(at.z, 0, 1e-4f);
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared with 1 and its sign ignored.
    EXPECT_NEAR(std::abs(TavroEngine::Quaternion::Dot(narration->transform()->rotation(),
                                                      TavroEngine::Quaternion::identity())),
                1.0f, 1e-4f);
}

TEST_F(cDuelLoseViewTest, ExactlyThePriceContinues) {
    // The tap weighs the gems against the price the values hold, 0 too (the panel's texts show 0 as 128).
    for (const auto& [price, owned] : {std::pair<int64_t, int64_t>{300, 300}, {0, 10}}) {
        Gems(price, owned);
        const Ref<cDuelLoseView> view = Open();
        ASSERT_EQ(view->stat(), eStat::CONTINUE_CONFIRM);
        view->tapContinue(nullptr);
        Step();
        EXPECT_FALSE(view->IsAvail()) << price;
        EXPECT_EQ(view->result(), eDuelLose::CONTINUE) << price;
    }
}

TEST_F(cDuelLoseViewTest, OneGemShortOpensTheShopAndItsBackButtonReturns) {
    Gems(300, 299);
    const Ref<cDuelLoseView> view = Open();
    view->tapContinue(nullptr);
    Step();
    ASSERT_EQ(view->stat(), eStat::GEM_SHOP);
    EXPECT_EQ(view->result(), eDuelLose::NONE);
    ASSERT_NE(view->m_DuelBackButton, nullptr);
    // Setting IsEnd is how the test presses the button. The view has to clear it on the way back,
    // or the next visit to the shop would find it already pressed.
    view->m_DuelBackButton->IsEnd = true;
    Step();
    EXPECT_EQ(view->stat(), eStat::CONTINUE_CONFIRM);
    EXPECT_FALSE(view->m_DuelBackButton->IsEnd);
    EXPECT_TRUE(view->IsAvail());
}

TEST_F(cDuelLoseViewTest, RunningRaidOffersRescueFirst) {
    cMissionStartBridge::set_isRaid(true);
    // The raid flag and the running raid are both set before Open, because Open already carries
    // the view to its first offer.
    gv::Create().SelectedRunningRaidData = std::make_shared<Tovrin1::Model::RunningRaid>();
    const Ref<cDuelLoseView> view = Open();
    ASSERT_EQ(view->stat(), eStat::RAID_RESCUE_CONFIRM);
    view->tapCancelRescue(nullptr);
    Step();
    EXPECT_EQ(view->stat(), eStat::CONTINUE_CONFIRM);
}

TEST_F(cDuelLoseViewTest, RescueErrorAnswers) {
    const Ref<cDuelLoseView> view = Open();
    struct Row {
        int code;
        cDuelLoseView::eReqRescue answer;
        bool goHome;
    } rows[] = {{260, cDuelLoseView::eReqRescue::GOTO_HOME, true},
                {262, cDuelLoseView::eReqRescue::GOTO_HOME, true},
                {263, cDuelLoseView::eReqRescue::SELECT_CONTINUE, false}};
    for (const Row& r : rows) {
        // Cleared for each row: 260 and 262 share an answer, so a value left by the first would
        // hide a second call that set nothing.
        view->m_ReqRescue = cDuelLoseView::eReqRescue::NONE;
        view->onSendRescueFailed(r.code);
        EXPECT_EQ(view->m_ReqRescue, r.answer) << r.code;
        const std::string message = view->m_ErrorMessage.ToUTF8();
        // rfind from position 0 can match only at the start, so the message must begin with the
        // key of its code; the go-home text may stand anywhere after it.
        EXPECT_EQ(message.rfind(cMissionContinueBridge::getRaidErrorKey(r.code), 0), 0u) << message;
        EXPECT_EQ(message.find("Error_Send_Rescue_GoTo_Home") != std::string::npos, r.goHome) << message;
    }
}

TEST_F(cDuelLoseViewTest, GiveUpConfirmationReturnsToTheOfferUnchosen) {
    const Ref<cDuelLoseView> view = Open();
    view->tapCancel(nullptr);
    Step();
    ASSERT_EQ(view->stat(), eStat::GAMEOVER_CONFIRM);
    view->tapReturn(nullptr);
    Step();
    EXPECT_EQ(view->stat(), eStat::CONTINUE_CONFIRM);
    EXPECT_EQ(view->result(), eDuelLose::NONE);
}

TEST_F(cDuelLoseViewTest, GiveUpWithoutTheMenusEndsAtOnce) {
    const Ref<cDuelLoseView> view = Open();
    view->tapCancel(nullptr);
    Step();
    // Retiring is chosen on the confirmation that tapCancel opened; one frame later the view has
    // ended, where tapReturn would have led back to the offer.
    view->tapRetire(nullptr);
    Step();
    EXPECT_FALSE(view->IsAvail());
    EXPECT_EQ(view->result(), eDuelLose::GAMEOVER);
}

// Keys: only Escape (the device's back key) on the give-up offer answers, as its return button. Return never
// stands for a tap: not on the prompt, not for Continue, not for Retire; Escape is no way out of the continue offer.
TEST_F(cDuelLoseViewTest, OnlyTheBackKeyOnTheGiveUpOfferAnswers) {
    using TavroEngine::KeyCode;
    auto* input = static_cast<InputManager*>(
        ::Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kInputManagerSlot, input);
    // One key stroke: a frame with the key down, a frame with it up, and one more for the view to
    // act. The frame input is cleared after each of the first two, so a press is not taken for a
    // new one again.
    const auto press = [&](KeyCode key) {
        input->SetKeyState(int32_t(key), true);
        Step();
        input->ClearFrameInput();
        input->SetKeyState(int32_t(key), false);
        Step();
        input->ClearFrameInput();
        Step();
    };
    // 30 gems cover the price of 5, so a key mistaken for Continue would give CONTINUE instead of
    // leaving NONE.
    Gems(5, 30);
    // Not through Open, whose tap would pass the prompt on which the keys are tried first.
    const Ref<cDuelLoseView> view = cDuelLoseView::StartLoseView(host);
    Step();
    for (const KeyCode key : {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Escape, KeyCode::A})
        press(key);
    ASSERT_EQ(view->stat(), eStat::LOSE) << "a key is no tap";
    tapDown = true;
    Step();
    Step();
    ASSERT_EQ(view->stat(), eStat::CONTINUE_CONFIRM);
    for (const KeyCode key : {KeyCode::Return, KeyCode::Escape, KeyCode::A})
        press(key);
    EXPECT_EQ(view->stat(), eStat::CONTINUE_CONFIRM);
    EXPECT_EQ(view->result(), eDuelLose::NONE) << "no continue bought";
    view->tapCancel(nullptr);
    Step();
    ASSERT_EQ(view->stat(), eStat::GAMEOVER_CONFIRM);
    press(KeyCode::Return);
    EXPECT_EQ(view->stat(), eStat::GAMEOVER_CONFIRM);
    EXPECT_EQ(view->result(), eDuelLose::NONE) << "not given up";
    press(KeyCode::Escape);
    EXPECT_EQ(view->stat(), eStat::CONTINUE_CONFIRM) << "the back key returns to the continue offer";
    EXPECT_EQ(view->result(), eDuelLose::NONE);
    // The slot is emptied before the manager is destroyed, so the context does not keep a pointer
    // to a dead object.
    SetManagerPtrInContext(kInputManagerSlot, nullptr);
    DestroySingleObject(input);
}

} // namespace
} // namespace Tovrin1::Duel
