// Guards, the barrier and the prompt controller on a virtual clock: the slow motion of a guard prompt and its end,
// the success window's edges, overlapping guards, a won shield's hold and its damage factor, the controller's
// modes and the tap row's ×1.70, and the guarded-damage figure.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cQteBarrier.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/duel/cQteInfomation.h"
#include "game/duel/mbQteGuard.h"
#include "game/duel/mbQuickTimeEvent.h"
#include "game/sys/cResources.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/mbGameManager.h"
#include "tests/game/duel/DuelSceneFixture.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Time;
using TavroEngine::Vector3;

Ref<System::Array<Ref<cQtePlayData>>> Row(std::initializer_list<cQtePlayData> entries) {
    auto row = MakeRef<System::Array<Ref<cQtePlayData>>>(int32_t(entries.size()));
    int32_t i = 0;
    for (const cQtePlayData& e : entries)
        (*row)[i++] = MakeRef<cQtePlayData>(e.Type, e.EndTime, e.HoldTime);
    return row;
}

class mbQteGuardTest : public DuelSceneTest {
protected:
    Obj<mbQteGuard> NewGuard() {
        const Obj<GameObject> host = GameObject::Create(System::String(u"guard"));
        return host->AddComponent<mbQteGuard>();
    }
    // Frames of 1/8 s real time: under the slow motion one frame is 0.125 s of prompt clock exactly.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Step(0.125);
    }
    static bool CaptionShows(const char* text) {
        const Obj<GameObject> caption = GameObject::Find(System::String(u"mbQteResultString"));
        return caption != nullptr && caption->GetComponent<mbQteResultString>()->m_Text == text;
    }
};

TEST_F(mbQteGuardTest, AGuardSlowsTimeUntilItsTapAndTheTapWindowIncludesItsEnds) {
    const struct {
        float tapAt; // prompt clock of the frame that takes the tap
        eResult expected;
    } cases[] = {{0.7f, eResult::Perfect},
                 {1.2f, eResult::Perfect},
                 {0.8f, eResult::Perfect},
                 {0.69f, eResult::Miss},
                 {1.21f, eResult::Miss}};
    for (const auto& c : cases) {
        const Obj<mbQteGuard> guard = NewGuard();
        Frames(1); // Start
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.125f);
        while (guard->m_DelayTime > 0)
            Frames(1);
        ASSERT_FLOAT_EQ(Time::timeScale(), 0.125f);
        guard->m_Time = c.tapAt - 0.125f; // the next frame adds 8 × 0.125 × 0.125
        Tap();
        Frames(1);
        EXPECT_FLOAT_EQ(guard->m_Time, c.tapAt);
        EXPECT_EQ(guard->getResult(), c.expected) << c.tapAt;
        EXPECT_EQ(Time::timeScale(), 1.0f) << "the slow motion ends at the tap";
        EXPECT_EQ(CaptionShows("GUARD SUCCESS"), c.expected == eResult::Perfect) << c.tapAt;
        EXPECT_FLOAT_EQ(guard->getDamageRatio(), c.expected == eResult::Perfect ? 0.7f : 1.0f);
        guard->destroy();
        Frames(12); // the caption folds away within 1 s
        EXPECT_EQ(GameObject::Find(System::String(u"mbQteResultString")), nullptr);
    }
}

TEST_F(mbQteGuardTest, AnUntappedGuardShowsReadyTapLateAndEndsAsAMiss) {
    // The shared text generators, so that the prompt's texts are made.
    if (Tovrin1::Sys::cResources::instance() == nullptr)
        Tovrin1::Sys::cResources::Setup();
    Tovrin1::Common::cCommonString::Setup();
    struct Generators {
        ~Generators() { Tovrin1::Common::cCommonString::Remove(); }
    } generators;
    // A 4:3 screen, whose layout scale is not 1.
    const int32_t w = Tovrin1::Sys::cScreen::width(), h = Tovrin1::Sys::cScreen::height();
    struct ScreenBack {
        int32_t w, h;
        ~ScreenBack() { Tovrin1::Sys::cScreen::SetSize(w, h); }
    } screenBack{w, h};
    Tovrin1::Sys::cScreen::SetSize(1024, 768);
    Tovrin1::Sys::cLayout::Remove();
    Tovrin1::Sys::cLayout::Setup();
    // The target ring the text joins, kept under an inactive holder so that the prefab itself never runs.
    const Obj<GameObject> holder = GameObject::Create(System::String(u"RingPrefabs"));
    holder->SetActive(false);
    const Obj<GameObject> ring = GameObject::Create(System::String(u"ring"));
    ring->transform()->set_parent(holder->transform());
    Tovrin1::Sys::cResources::RegistLoadedAssets(mbQteGuard::RING_FIXED, {{mbQteGuard::RING_FIXED, ring}});
    const Obj<mbQteGuard> guard = NewGuard();
    ASSERT_NE(guard->m_FixedCircle, nullptr);
    EXPECT_EQ(guard->tapText(), "READY");
    // READY stands at its layout position in the world, whatever the guard's layout scale.
    ASSERT_NE(guard->m_TapText, nullptr);
    ASSERT_GT(std::abs(guard->transform()->localScale().x - 1.0f), 0.01f) << "the layout scale shows the fault";
    const Vector3 at = Tovrin1::Sys::cLayout::instance()->GetPosition(Tovrin1::Sys::eLayout::CENTER, 426, 320, -100);
    const Vector3 shown = guard->m_TapText->transform()->position();
    EXPECT_NEAR(shown.x, at.x, 1e-3f);
    EXPECT_NEAR(shown.y, at.y, 1e-3f);
    EXPECT_NEAR(shown.z, at.z, 1e-3f);
    Frames(1);
    while (guard->m_DelayTime > 0)
        Frames(1);
    while (guard->m_Time < 0.7f)
        Frames(1);
    EXPECT_EQ(guard->tapText(), "[c黄]TAP");
    while (guard->m_Time <= 1.2f)
        Frames(1);
    EXPECT_EQ(guard->tapText(), "[e白]LATE");
    while (!guard->isEnd())
        Frames(1);
    EXPECT_EQ(guard->getResult(), eResult::Miss);
    EXPECT_FLOAT_EQ(guard->m_Time, 1.25f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(mbQteGuardTest, OverlappingGuardsLeaveTheTimeScaleAsTheFirstFoundIt) {
    Time::set_timeScale(0.5f);
    const Obj<mbQteGuard> first = NewGuard();
    Frames(1);
    const Obj<mbQteGuard> second = NewGuard();
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f * 0.125f * 0.125f);
    // The first ends by its tap while the second still runs: the second's own slow motion remains.
    while (first->m_DelayTime > 0)
        Frames(1);
    first->m_Time = 0.8f;
    Tap();
    Frames(1);
    EXPECT_EQ(first->getResult(), eResult::Perfect);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f * 0.125f);
    // The second is destroyed before its end: the scale the first guard saw comes back.
    second->destroy();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(mbQteGuard::slowMotionHolders(), 0);
}

class QuickTimeEventTest : public mbQteGuardTest {
protected:
    void SetUp() override {
        mbQteGuardTest::SetUp();
        const Obj<GameObject> camera = GameObject::Create(System::String(u"DuelCamera"));
        // The screen-edge shields are the one barrier prefab these tests need.
        const Obj<GameObject> shield = GameObject::Create(System::String(u"ScreenShield"));
        Tovrin1::Sys::cResources::RegistLoadedAssets("test_duel_shield", {{cQteBarrier::SCREEN_EFFECT_PREFAB, shield}});
        qte = camera->AddComponent<mbQuickTimeEvent>();
        qte->initialize();
        cQteBarrier::set_IsBarrierOn(false);
    }
    void TearDown() override {
        qte->destroy();
        mbQteGuardTest::TearDown();
    }
    Obj<mbQuickTimeEvent> qte;
};

TEST_F(QuickTimeEventTest, EnemyAttackGuardWonAtPointEightHoldsTheShieldForTwoSeconds) {
    EXPECT_FLOAT_EQ(qte->getDamageRatio(), 1.0f) << "no row";
    qte->playBarrier(Row({{eQteType::PlayerGuard_EasyTap, 0.5f, 2.0f}}));
    EXPECT_EQ(qte->getType(), eDamageType::RealTime);
    Frames(4); // the row clock passes 0.5: the guard starts
    ASSERT_EQ(qte->m_Barrier->m_GuardQtes.size(), 1u);
    const Obj<mbQteGuard> guard = qte->m_Barrier->m_GuardQtes[0];
    ASSERT_NE(guard, nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.125f) << "during the guard prompt";
    while (guard->m_Time < 0.8f - 1e-4f)
        Step(1.0 / 60.0);
    Tap();
    Step(1.0 / 60.0);
    EXPECT_EQ(guard->getResult(), eResult::Perfect);
    EXPECT_TRUE(CaptionShows("GUARD SUCCESS"));
    EXPECT_EQ(Time::timeScale(), 1.0f) << "after the tap";
    while (!guard->isEnd())
        Step(1.0 / 60.0);
    Step(1.0 / 60.0);
    EXPECT_TRUE(qte->m_Barrier->m_IsBarrier);
    EXPECT_EQ(qte->m_Barrier->m_ShieldPercent, -30);
    EXPECT_TRUE(cQteBarrier::IsBarrierOn());
    // Hits in the hold are reduced; the hold lasts 2 s.
    EXPECT_FLOAT_EQ(qte->getDamageRatio(), 0.7f);
    qte->hit(TavroEngine::Vector3(426, 300, -50));
    EXPECT_FLOAT_EQ(qte->m_Barrier->m_ShakeTime, cQteBarrier::SHAKE_TIME);
    for (int i = 0; i < 110; ++i)
        Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(qte->getDamageRatio(), 0.7f) << "still within the 2 s";
    for (int i = 0; i < 20; ++i)
        Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(qte->getDamageRatio(), 1.0f) << "after the hold";
    EXPECT_FALSE(qte->m_Barrier->m_IsBarrier);
    // The same timing cannot raise its shield twice.
    qte->m_Barrier->openBarrier(0);
    EXPECT_FALSE(qte->m_Barrier->m_IsBarrier);
    qte->end();
    EXPECT_EQ(qte->getType(), eDamageType::None);
    Step();
    EXPECT_EQ(GameObject::Find(System::String(u"DuelBarrier")), nullptr);
}

TEST_F(QuickTimeEventTest, EndingTheBarrierDuringAGuardRestoresTheTimeScale) {
    qte->playBarrier(Row({{eQteType::PlayerGuard_EasyTap, 0.0f, 2.0f}}));
    Frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.125f);
    qte->end();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(qte->getDamageRatio(), 1.0f);
}

TEST_F(QuickTimeEventTest, ATapRowRecalculatesByThePanelsRatio) {
    // Windows open at 0, 2 and 4 s; tapped at 0.975 s (Perfect), 0.2 s (Good) and never (Miss).
    qte->play(Row({{eQteType::PlayerAttack_EasyTap, 1.5f},
                   {eQteType::None, 1.0f},
                   {eQteType::PlayerAttack_EasyTap, 3.5f},
                   {eQteType::PlayerAttack_EasyTap, 5.5f}}));
    EXPECT_EQ(qte->getType(), eDamageType::ReCalc);
    ASSERT_EQ(qte->m_Actions.size(), 4u);
    EXPECT_EQ(qte->m_Actions[1], nullptr) << "an entry of no prompt kind makes no action";
    double clock = 0;
    bool firstTapped = false, secondTapped = false;
    while (clock < 6.0) {
        Step(0.025);
        clock += 0.025;
        if (!firstTapped && clock >= 0.975 - 1e-6) {
            Tap();
            firstTapped = true;
        }
        if (!secondTapped && clock >= 2.2 - 1e-6) {
            Tap();
            secondTapped = true;
        }
    }
    EXPECT_EQ(qte->m_Actions[0]->getResult(), eResult::Perfect);
    EXPECT_EQ(qte->m_Actions[2]->getResult(), eResult::Good);
    EXPECT_EQ(qte->m_Actions[3]->getResult(), eResult::Miss);
    EXPECT_NEAR(qte->getDamageRatio(), 1.7f, 1e-5f);
    EXPECT_EQ(qte->m_Info->figureText(), "\u00d71.70");
    // Cancel drops the prompts but keeps the panel and the mode until the end.
    qte->cancel();
    EXPECT_TRUE(qte->m_Actions.empty());
    EXPECT_EQ(qte->getType(), eDamageType::ReCalc);
    EXPECT_NEAR(qte->getDamageRatio(), 1.7f, 1e-5f);
    qte->end();
    EXPECT_FLOAT_EQ(qte->getDamageRatio(), 1.0f);
    // Held back GUI (the game manager's GUI switch off): nothing starts.
    const Obj<GameObject> managerObject = GameObject::Create(System::String(u"GameManager"));
    const Obj<mbGameManager> manager = managerObject->AddComponent<mbGameManager>();
    ASSERT_EQ(mbGameManager::get_instance(), manager);
    EXPECT_FALSE(Common::isGuiDeterrence());
    manager->ToggleGui();
    EXPECT_TRUE(Common::isGuiDeterrence());
    qte->play(Row({{eQteType::PlayerAttack_EasyTap, 1.5f}}));
    EXPECT_EQ(qte->getType(), eDamageType::None);
    manager->ToggleGui();
    TavroEngine::Object::DestroyImmediate(managerObject);
    EXPECT_EQ(mbGameManager::get_instance(), nullptr);
}

TEST_F(QuickTimeEventTest, GuardedDamageFigureCountsToTheGuardedDamage) {
    const struct {
        int32_t src;
        float ratio;
        int32_t final;
        const char* difference;
        int32_t percent;
    } cases[] = {{1000, 0.5f, 500, "-500", 50}, {1000, 1.0f, 1000, "0", 100}, {1234, 0.7f, 863, "-371", 70}};
    for (const auto& c : cases) {
        const Obj<GameObject> obj = mbQteDamageString::Generate(c.src, c.ratio, Tovrin1::Sys::eLayout::CENTER,
                                                                TavroEngine::Vector3(426, 300, -50));
        const Obj<mbQteDamageString> figure = obj->GetComponent<mbQteDamageString>();
        EXPECT_EQ(figure->m_FinalDmg, c.final);
        EXPECT_EQ(figure->m_Percent, c.percent);
        EXPECT_EQ(figure->subText(), c.difference);
        // 1.8 s of phases, then it destroys itself.
        int frames = 0;
        while (figure != nullptr && figure->m_Phase != mbQteDamageString::ePhase::Max && frames < 200) {
            Step(1.0 / 60.0);
            ++frames;
        }
        EXPECT_EQ(figure->shownDamage(), c.final);
        EXPECT_NEAR(frames / 60.0, 1.8, 0.1);
        Step(1.0 / 60.0);
        Step(1.0 / 60.0);
        EXPECT_EQ(GameObject::Find(System::String(u"mbQteDamageString")), nullptr);
    }
}

} // namespace
} // namespace Tovrin1::Duel
