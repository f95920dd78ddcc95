// The duel's buttons and the lose view's panels: the press curve frame by frame, the back button's lock, the gem
// count against the continue price and the panels' wording switches.

#include <gtest/gtest.h>

#include "game/model/cPlayerWealth.h"

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/InputManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/duel/mbDuelButton.h"
#include "game/duel/mbDuelPanels.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCoordinate.h"
#include "tests/game/duel/DuelSceneFixture.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using Sys::cButtonInfo;
using Sys::eButtonStat;

// Checks the duel's buttons and the lose view's panels by feeding them touch states, key states
// and global values, then reading the scale, callback counts and texts that result. Touch states
// go straight to a button's onButton, while the button receiver is consulted only to see whether
// an object is registered for touches. The panels take their input from the global values and the
// map's statics, so a test sets those before it creates or starts a panel. TearDown puts this
// shared state back, since it outlives a single test.
class mbDuelButtonTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        Sys::cButtonReceiver::Setup();
        // Taps are refused during a screen fade; a fade left by an earlier test would refuse them all.
        Sys::cScreen::FadeSet(0);
    }
    void TearDown() override {
        Sys::cButtonReceiver::Remove();
        gv::Destroy();
        ::cMakeMap::RareDropVal1 = ::cMakeMap::RareDropVal2 = 0;
        ::cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::BOSS;
        DuelSceneTest::TearDown();
    }
    // Skips the receiver and any hit test, so no screen position is needed; the button must also
    // report the event as handled.
    static void Send(const Obj<mbDuelButton>& b, eButtonStat stat) {
        cButtonInfo info(b->gameObject());
        info.m_stat = stat;
        EXPECT_TRUE(b->onButton(info));
    }
    static float Scale(const Obj<mbDuelButton>& b) { return b->transform()->localScale().x; }
    // Looks for an entry in the receiver's list whose info points to the object.
    static bool Registered(const Obj<GameObject>& obj) {
        for (const auto& button : Sys::cButtonReceiver::instance()->buttons())
            if (button->m_info->m_obj == obj)
                return true;
        return false;
    }
    // Replaces the user with a fresh one, so only the price and the gems owned are set by the row.
    static void SetGems(int64_t price, int64_t owned) {
        gv& g = gv::Create();
        g.ContinueMissionGem = price;
        g.My = std::make_shared<User>();
        g.My->Crystal = owned;
    }
};

TEST_F(mbDuelButtonTest, PressCurveTable) {
    // For ratio 1.25 the scale is 1 before time 0, half-way at 0.05 s (1 + 0.25 / 2 = 1.125), at
    // the ratio at 0.1 s, over it at 1.5 at 0.125 s and back at the ratio at 0.2 s. The 0.1001 row
    // checks that the curve doesn't jump just past 0.1 s.
    struct Row {
        float time, ratio, scale;
    } rows[] = {{-0.01f, 1.25f, 1.0f}, {0.05f, 1.25f, 1.125f}, {0.1f, 1.25f, 1.25f}, {0.125f, 1.25f, 1.5f},
                {0.2f, 1.25f, 1.25f},  {0.2f, 1.1f, 1.1f},     {0.1001f, 1.1f, 1.1f}};
    for (const Row& r : rows)
        EXPECT_NEAR(mbDuelButton::StretchScale(r.time, r.ratio), r.scale, 2e-3f) << r.time << " " << r.ratio;
}

TEST_F(mbDuelButtonTest, PressAndReleaseReturnToExactlyOne_HeldPressSettles) {
    const Obj<mbDuelButton> b = GameObject::Create(System::String(u"b"))->AddComponent<mbDuelButton>();
    int taps = 0;
    b->setTapCB([&](const Obj<GameObject>&) { ++taps; });
    Send(b, eButtonStat::TOUCH);
    Step(0.05);
    EXPECT_NEAR(Scale(b), 1.125f, 1e-4f);
    Send(b, eButtonStat::TAP);
    // The callback runs inside the TAP itself, before another frame passes.
    EXPECT_EQ(taps, 1);
    for (int i = 0; i < 5; ++i)
        Step(0.05);
    // Exact equality, with the speed at 0 as well: the button has come to rest and no rounding is
    // left in its scale.
    EXPECT_EQ(Scale(b), 1.0f);
    EXPECT_EQ(b->m_StretchSpeed, 0.0f);

    Send(b, eButtonStat::TOUCH);
    for (int i = 0; i < 10; ++i)
        Step(0.05);
    // Held for 0.5 s, the press time stops at TIME_A2 instead of counting on, and the scale rests
    // at the ratio.
    EXPECT_EQ(b->m_StretchTime, mbDuelButton::TIME_A2);
    EXPECT_EQ(Scale(b), 1.25f);
}

TEST_F(mbDuelButtonTest, AButtonOnAHiddenPanelKeepsItsCallbackWhenThePanelShows) {
    const Obj<GameObject> panel = GameObject::Create(System::String(u"panel"));
    // The component is added while its object is inactive, so start-up work that waits for
    // activation runs after setTapCB and must not clear the callback.
    panel->SetActive(false);
    const Obj<mbDuelButton> b = panel->AddComponent<mbDuelButton>();
    int taps = 0;
    b->setTapCB([&](const Obj<GameObject>&) { ++taps; });
    panel->SetActive(true);
    Step(0.05);
    Send(b, eButtonStat::TAP);
    EXPECT_EQ(taps, 1);
}

TEST_F(mbDuelButtonTest, BackButtonLockReleasesAndRestoresItsTouch) {
    const Obj<GameObject> obj = GameObject::Create(System::String(u"back"));
    const Obj<mbDuelBackButton> back = obj->AddComponent<mbDuelBackButton>();
    // The component serves as its own touch target here, so registration is checked on the same
    // object.
    back->m_Button = obj;
    int calls = 0;
    back->setCallBack([&] { ++calls; });
    // Setting the callback is enough to register the touch; locking takes the registration away
    // and unlocking puts it back.
    EXPECT_TRUE(Registered(obj));
    back->set_IsLock(true);
    EXPECT_FALSE(Registered(obj));
    back->set_IsLock(false);
    EXPECT_TRUE(Registered(obj));
    // The callback set before the lock is still there afterwards.
    Send(back, eButtonStat::TAP);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(back->IsClicked);
}

// The common button's operations are the duel button's too and change nothing: a press held half-way goes on to
// rest at its ratio, its callback and touch registration stay.
TEST_F(mbDuelButtonTest, TheCommonButtonOperationsLeaveAPressAsItIs) {
    const Obj<GameObject> obj = GameObject::Create(System::String(u"b"));
    const Obj<mbDuelButton> b = obj->AddComponent<mbDuelButton>();
    int taps = 0;
    b->setTapCB([&](const Obj<GameObject>&) { ++taps; });
    Send(b, eButtonStat::TOUCH);
    Step(0.05);
    b->Start();
    b->Update();
    b->buttonInit();
    b->SetLayer(5);
    b->buttonEffect(1.0f);
    // Time, speed and scale are still those of the single 0.05 s frame, and the layer is still 0
    // despite SetLayer(5).
    EXPECT_NEAR(b->m_StretchTime, 0.05f, 1e-5f);
    EXPECT_EQ(b->m_StretchSpeed, 1.0f);
    EXPECT_NEAR(Scale(b), 1.125f, 1e-4f);
    EXPECT_EQ(obj->layer(), 0);
    EXPECT_TRUE(Registered(obj));
    // 0.2 s more makes 0.25 s in all, past the overshoot, so the scale has settled at 1.25.
    for (int i = 0; i < 4; ++i)
        Step(0.05);
    EXPECT_EQ(Scale(b), 1.25f);
    Send(b, eButtonStat::TAP);
    EXPECT_EQ(taps, 1);
}

// The back arrow answers Escape and the back key "a" as a tap, each frame the engine runs it (the duel button's own
// empty Update does not stand in for it), unless it is locked or has no callback yet.
TEST_F(mbDuelButtonTest, TheBackArrowAnswersTheBackKeysUnlessLocked) {
    using TavroEngine::KeyCode;
    auto* input = static_cast<InputManager*>(
        ::Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    // The key states are read through the manager in this slot, so it must be in place before the
    // first press.
    SetManagerPtrInContext(kInputManagerSlot, input);
    // One full key stroke: a frame with the key down, then one with it released. Clearing the
    // frame input after each Step keeps the same key-down from counting again in the next frame,
    // so a stroke gives at most one tap.
    const auto press = [&](KeyCode key) {
        input->SetKeyState(int32_t(key), true);
        Step();
        input->ClearFrameInput();
        input->SetKeyState(int32_t(key), false);
        Step();
        input->ClearFrameInput();
    };
    const Obj<GameObject> obj = GameObject::Create(System::String(u"back"));
    const Obj<mbDuelBackButton> back = obj->AddComponent<mbDuelBackButton>();
    back->m_Button = obj;
    Step();
    press(KeyCode::Escape);
    EXPECT_FALSE(back->IsClicked) << "no callback yet";
    int calls = 0;
    back->setCallBack([&] { ++calls; });
    press(KeyCode::Escape);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(back->IsClicked);
    press(KeyCode::A);
    // IsClicked is already true from the first tap and doesn't block further ones.
    EXPECT_EQ(calls, 2);
    press(KeyCode::Return);
    EXPECT_EQ(calls, 2) << "Return is no back";
    back->set_IsLock(true);
    press(KeyCode::Escape);
    EXPECT_EQ(calls, 2) << "locked";
    back->set_IsLock(false);
    press(KeyCode::Escape);
    // The Escape pressed under the lock was dropped, not kept for later: the count goes from 2 to
    // 3, not to 4.
    EXPECT_EQ(calls, 3);
    // The slot is emptied before the manager is destroyed, so that the context never points to a
    // dead object.
    SetManagerPtrInContext(kInputManagerSlot, nullptr);
    DestroySingleObject(input);
}

TEST_F(mbDuelButtonTest, GemCountAgainstThePrice) {
    // Owning exactly the price is enough; one gem less shows the lack object and puts the prefix
    // before the number. A price of 0 falls back to 128, so 128 gems suffice and 127 don't.
    struct Row {
        int64_t price, owned;
        bool lack;
        const char16_t* text;
    } rows[] = {{300, 300, false, u"300"}, {300, 299, true, u"[c赤]299"}, {0, 128, false, u"128"},
                {0, 127, true, u"[c赤]127"}};
    for (const Row& r : rows) {
        SetGems(r.price, r.owned);
        const Obj<GameObject> root = GameObject::Create(System::String(u"ContinuePanel"));
        const Obj<GameObject> lack = GameObject::Create(System::String(u"lack"));
        // As a child of the panel, the lack object is destroyed together with root at the end of
        // the row.
        lack->transform()->set_parent(root->transform());
        const Obj<mbContinuePanel> panel = root->AddComponent<mbContinuePanel>();
        panel->m_GemLack = lack;
        panel->start();
        EXPECT_EQ(panel->m_GemNumberText, System::String(r.text)) << r.price << " " << r.owned;
        EXPECT_EQ(lack->activeSelf(), r.lack) << r.price << " " << r.owned;
        TavroEngine::Object::Destroy(root);
        gv::Destroy();
    }
    // The last row destroyed the global values, so this is the same fallback price that the rows
    // with price 0 use.
    EXPECT_EQ(ContinuePrice(), 128) << "no global values";
    // Without global values the gems owned are the game model's.
    EXPECT_EQ(OwnedGems(), Tovrin1::GM::cUserData::instance()->crystal());
    // Keeps the comparison above from passing merely because both sides are 0.
    EXPECT_GT(OwnedGems(), 0);
}

TEST_F(mbDuelButtonTest, HuntingMissionSwitchesToTheRestartWording) {
    ::cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::ENEMY;
    const Obj<GameObject> root = GameObject::Create(System::String(u"ContinuePanel"));
    const Obj<mbContinuePanel> panel = root->AddComponent<mbContinuePanel>();
    panel->m_RestartMainText = GameObject::Create(System::String(u"rm"));
    panel->m_RestartButtonText = GameObject::Create(System::String(u"rb"));
    panel->m_ContinueButtonText = GameObject::Create(System::String(u"cb"));
    // Starts hidden, so the panel has to choose it as its main text by the mission goal, not by
    // what is visible.
    panel->m_RestartMainText->SetActive(false);
    panel->start();
    EXPECT_EQ(panel->m_MainText, panel->m_RestartMainText);
    EXPECT_TRUE(panel->m_RestartButtonText->activeSelf());
    EXPECT_FALSE(panel->m_ContinueButtonText->activeSelf());
}

TEST_F(mbDuelButtonTest, RetireTextAddsTheDropNoticeOnlyWithADrop) {
    // Either drop value alone is enough for the notice; with both at 0 it is left out.
    for (const auto& [v1, v2, notice] : {std::tuple{0, 0, false}, std::tuple{0, 1, true}, std::tuple{2, 0, true}}) {
        ::cMakeMap::RareDropVal1 = v1;
        ::cMakeMap::RareDropVal2 = v2;
        const Obj<mbLoseRetirePanel> panel =
            GameObject::Create(System::String(u"LoseRetirePanel"))->AddComponent<mbLoseRetirePanel>();
        // Read straight after AddComponent, with no start() call or frame between: the text is
        // built as the component is added, so the drop values have to be set before that.
        const std::string text = panel->m_MainString.ToUTF8();
        EXPECT_EQ(text.find("\n\nTextContinue_LOSE_DROPITEM") != std::string::npos, notice) << v1 << v2;
        EXPECT_TRUE(text.starts_with("TextContinue_RETIRE_MAIN")) << text;
    }
}

} // namespace
} // namespace Tovrin1::Duel
