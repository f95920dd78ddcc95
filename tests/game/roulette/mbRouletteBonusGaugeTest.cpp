// The bonus gauge: how the points split, each fill's frames, the whole sequence with its overflow hand-over, and
// the time scale it holds while it exists; the rare-drop box's pop-in and fade.

#include <gtest/gtest.h>

#include "engine/core/utility/ApplicationPlatform.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseHoming.h"
#include "game/roulette/mbResultThrough.h"
#include "game/roulette/mbRouletteBonusGauge.h"
#include "tests/game/roulette/RouletteSceneFixture.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::Time;

// The values in a given frame of a fill at 60 frames a second (frames away from the counts' steps).
struct FillAt {
    int frame;
    int32_t value, addition;
};

TEST(cGaugeFillTest, PointsSplitAtTheCapacity) {
    const struct {
        int32_t prev, max, addition, add2;
        int32_t add1Out, add2Out;
        bool bonus;
    } cases[] = {
        {40, 100, 30, 0, 30, 0, false},    {80, 100, 50, 0, 20, 30, true},
        {80, 100, 20, 0, 20, 0, true},     // uses the points up exactly: no second fill
        {0, 100, 150, -1, 150, -1, false}, // the remainder is not tested again
        {0, 100, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        const cGaugeFill::Plan p = cGaugeFill::plan(c.prev, c.max, c.addition, c.add2);
        EXPECT_EQ(p.add1, c.add1Out) << c.prev << "+" << c.addition;
        EXPECT_EQ(p.add2, c.add2Out) << c.prev << "+" << c.addition;
        EXPECT_EQ(p.isBonus, c.bonus) << c.prev << "+" << c.addition;
    }
}

TEST(cGaugeFillTest, FillsCountDownFirstAndMoveTheBarHalfASecondLater) {
    const struct {
        int32_t prev, max, addition, add1;
        float endTime, lastSeconds;
        std::vector<FillAt> at;
        int32_t finalValue, finalAddition;
    } cases[] = {
        // 30 of 100: 1.5 s; the count ends at 1.5 s, the bar at 2.0 s.
        {40, 100, 30, 30, 1.5f, 2.0f, {{0, 40, 30}, {31, 40, 20}, {61, 50, 10}, {91, 60, 0}}, 70, 0},
        // The first part of an overflow: 20 of 100 in 1 s.
        {80, 100, 50, 20, 1.0f, 1.5f, {{0, 80, 50}, {31, 80, 40}, {61, 90, 30}}, 100, 30},
        // A fill shorter than the bar's half second of delay (1 of 120: 0.04 s, the prologue's): the count ends at
        // once, the bar still starts at 0.5 s and ends.
        {3, 120, 1, 1, 5.0f / 120, 0.5f + 5.0f / 120, {{0, 3, 1}, {10, 3, 0}, {29, 3, 0}}, 4, 0},
        // A fill of nothing ends in its first pass and keeps the counts.
        {40, 100, 0, 0, 0.0f, 0.0f, {{0, 40, 0}}, 40, 0},
    };
    for (const auto& c : cases) {
        cGaugeFill fill;
        fill.begin(c.prev, c.max, c.addition, c.add1);
        EXPECT_FLOAT_EQ(fill.endTime, c.endTime);
        size_t next = 0;
        int frame = 0;
        bool loop = true;
        for (; loop && frame < 1000; ++frame) {
            loop = fill.pass(1.0f / 60, frame == 0);
            if (next < c.at.size() && frame == c.at[next].frame) {
                EXPECT_EQ(fill.currentValue, c.at[next].value) << c.add1 << " in frame " << frame;
                EXPECT_EQ(fill.currentAdditionValue, c.at[next].addition) << c.add1 << " in frame " << frame;
                ++next;
            }
        }
        EXPECT_EQ(next, c.at.size()) << c.add1;
        EXPECT_EQ(fill.currentValue, c.finalValue) << c.add1;
        EXPECT_EQ(fill.currentAdditionValue, c.finalAddition) << c.add1;
        EXPECT_NEAR(float(frame - 1) / 60, c.lastSeconds, 1.0f / 60 + 1e-4f) << c.add1;
    }
}

class mbRouletteBonusGaugeTest : public RouletteSceneTest {};

TEST_F(mbRouletteBonusGaugeTest, AnOverflowWaitsForItsReleaseThenFillsTheRest) {
    auto data = std::make_shared<Tovrin1::GM::cRouletteData>();
    data->CurrentBonusPoint = 80;
    data->MaxBonusPoint = 100;
    data->AdditionBonusPoint = 50;
    mbRouletteManager::RouletteData = data; // the handed-over draw
    const Obj<mbRouletteBonusGauge> gauge = mbRouletteBonusGauge::createObj();
    EXPECT_EQ(gauge->m_CurrentNumberText, "080/100");
    gauge->StartCoroutine(gauge->sequence());
    ASSERT_TRUE(StepUntil([&] { return gauge->m_Phase == mbRouletteBonusGauge::ePhase::Bonus; }));
    EXPECT_EQ(Time::timeScale(), 4.0f) << "the gauge runs the scene fast";
    EXPECT_EQ(gauge->m_CurrentValue, 100);
    ASSERT_TRUE(StepUntil([&] { return gauge->m_CurrentNumberText == "000/100"; }));
    // Held until the roulette releases it.
    for (int i = 0; i < 120; ++i)
        Step();
    EXPECT_EQ(gauge->m_Phase, mbRouletteBonusGauge::ePhase::Bonus);
    gauge->play();
    ASSERT_TRUE(StepUntil([&] { return gauge->isEnd(); }));
    EXPECT_EQ(gauge->m_CurrentValue, 30) << "the rest filled from 0";
    EXPECT_EQ(gauge->m_CurrentNumberText, "030/100");
    Common::s_clickDown = false;
    gauge->destroy();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Wisps: copies of the template, made active under the gauge, homing from the points still to add to the wisp
// target; none without a template, a source or a count; a copy without homing stays where it was made. The fill
// lets one off every tenth of a second, and the template itself never shows.
TEST_F(mbRouletteBonusGaugeTest, WispsAreTemplateCopiesHomingFromThePointsToTheTarget) {
    auto data = std::make_shared<Tovrin1::GM::cRouletteData>();
    data->CurrentBonusPoint = 40;
    data->MaxBonusPoint = 100;
    data->AdditionBonusPoint = 30;
    const auto makeTemplate = [](bool homing) {
        const Obj<TavroEngine::GameObject> t = TavroEngine::GameObject::Create(System::String(u"Eff_particle2D"));
        if (homing)
            t->AddComponent<cChaseHoming2D>();
        t->SetActive(false);
        return t;
    };
    const Obj<TavroEngine::GameObject> homingTemplate = makeTemplate(true), plainTemplate = makeTemplate(false);
    mbRouletteManager::RouletteData = data; // the handed-over draw
    const Obj<mbRouletteBonusGauge> gauge = mbRouletteBonusGauge::createObj();
    gauge->setup(nullptr, nullptr, homingTemplate);
    gauge->updateAdditionNumber();
    gauge->set_IsSkipMode(false);
    EXPECT_FALSE(homingTemplate->activeSelf());
    const Obj<TavroEngine::Transform> t = gauge->transform();
    const struct {
        bool source;
        int32_t count;
        int32_t made;
    } cases[] = {{false, 1, 0}, {true, 0, 0}, {true, -2, 0}, {true, 3, 3}};
    for (const auto& c : cases) {
        const int32_t before = t->childCount();
        gauge->EmitGlowtide(c.source ? gauge->gameObject() : nullptr, TavroEngine::Vector3(0, 0, 0), c.count);
        ASSERT_EQ(t->childCount() - before, c.made) << c.count;
        for (int32_t i = before; i < t->childCount(); ++i) {
            const Obj<TavroEngine::GameObject> wisp = t->GetChild(i)->gameObject();
            EXPECT_TRUE(wisp->activeSelf());
            const Obj<cChaseHoming2D> homing = wisp->GetComponent<cChaseHoming2D>();
            ASSERT_NE(homing, nullptr);
            EXPECT_EQ(homing->m_Base, gauge->m_AdditionNumber);
            EXPECT_EQ(homing->m_Target, gauge->m_WispTarget);
            EXPECT_EQ(homing->m_GUIz, -200.0f);
            EXPECT_EQ(homing->m_After, eAFTER::NONE);
        }
    }
    EXPECT_FALSE(homingTemplate->activeSelf());
    // Without a template nothing is made; a template without homing still gives copies (logged).
    gauge->m_WispPrefab = nullptr;
    int32_t before = t->childCount();
    gauge->EmitGlowtide(gauge->gameObject(), TavroEngine::Vector3(0, 0, 0), 2);
    EXPECT_EQ(t->childCount(), before);
    gauge->m_WispPrefab = plainTemplate;
    gauge->EmitGlowtide(gauge->gameObject(), TavroEngine::Vector3(0, 0, 0), 2);
    EXPECT_EQ(t->childCount(), before + 2);
    // The fill of 30 points lasts 1.5 s: about fifteen wisps.
    const auto wisps = [&] {
        int32_t n = 0;
        for (int32_t i = 0; i < t->childCount(); ++i)
            n += t->GetChild(i)->gameObject()->name().ToUTF8().rfind("Eff_particle2D", 0) == 0;
        return n;
    };
    Step(); // the homing copies find no camera here and go
    Step();
    before = wisps();
    gauge->StartCoroutine(gauge->sequence());
    ASSERT_TRUE(StepUntil([&] { return gauge->isEnd(); }));
    EXPECT_NEAR(wisps() - before, 15, 1);
    EXPECT_FALSE(plainTemplate->activeSelf());
    gauge->destroy();
    TavroEngine::Object::DestroyImmediate(homingTemplate);
    TavroEngine::Object::DestroyImmediate(plainTemplate);
}

// The duel result's hand-over object: the gauge clears its black, folds its caption and goes with it; a gauge that
// skips clears and folds at once. (The roulette after a won duel showed the black and the welcome for good.)
TEST_F(mbRouletteBonusGaugeTest, TheResultsHandOverIsClearedFoldedAndDestroyedWithTheGauge) {
    for (const bool skipping : {false, true}) {
        const Obj<TavroEngine::GameObject> carried =
            TavroEngine::GameObject::Create(System::String(u"ForRouletteObject"));
        const Obj<mbResultThrough> through = carried->AddComponent<mbResultThrough>();
        through->m_Caption = TavroEngine::GameObject::Create(System::String(u"welcome_cutin"));
        through->m_Caption->transform()->SetParent(carried->transform(), false);
        through->m_Fade = MakeRef<Tovrin1::Sys::cFade3D>();
        through->m_Fade->fadeSet(TavroEngine::Color(0, 0, 0, 1), 1);
        auto data = std::make_shared<Tovrin1::GM::cRouletteData>();
        data->CurrentBonusPoint = 3;
        data->MaxBonusPoint = 120;
        data->AdditionBonusPoint = skipping ? 0 : 1;
        mbRouletteManager::RouletteData = data; // the handed-over draw
        const Obj<mbRouletteBonusGauge> gauge = mbRouletteBonusGauge::createObj();
        gauge->setup(through, nullptr, nullptr);
        if (skipping) {
            gauge->set_IsSkipMode(true);
            gauge->skip();
        } else {
            gauge->StartCoroutine(gauge->sequence());
        }
        ASSERT_TRUE(StepUntil([&] { return through->m_Caption->transform()->localScale().y == 0; })) << skipping;
        EXPECT_EQ(through->m_Fade->nowAlpha(), 0.0f) << skipping;
        if (!skipping) {
            ASSERT_TRUE(StepUntil([&] { return gauge->isEnd(); })) << "a fill shorter than the bar's delay ends";
        }
        gauge->destroy();
        Step();
        EXPECT_EQ(TavroEngine::GameObject::Find(System::String(u"ForRouletteObject")), nullptr) << skipping;
    }
}

// A touch doubles the speed for good (the left button held counts in the editor only, which has no touches).
TEST_F(mbRouletteBonusGaugeTest, ATouchDoublesTheSpeedUntilTheGaugeGoes) {
    auto data = std::make_shared<Tovrin1::GM::cRouletteData>();
    data->MaxBonusPoint = 100;
    mbRouletteManager::RouletteData = data; // the handed-over draw
    const Obj<mbRouletteBonusGauge> gauge = mbRouletteBonusGauge::createObj();
    Step();
    EXPECT_EQ(Time::timeScale(), 4.0f);
    ClickHalf(); // the left button held
    Step();
    EXPECT_EQ(Time::timeScale(), 4.0f) << "no touch in the player";
    const ApplicationPlatformHooks saved = GetApplicationPlatformHooks();
    ApplicationPlatformHooks hooks = saved;
    hooks.isEditorHost = [] { return true; };
    SetApplicationPlatformHooks(hooks);
    Step();
    SetApplicationPlatformHooks(saved);
    ClickHalf();
    EXPECT_EQ(Time::timeScale(), 8.0f) << "the button held in the editor";
    EXPECT_TRUE(gauge->m_Touched);
    Step();
    EXPECT_EQ(Time::timeScale(), 8.0f);
    gauge->destroy();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Step();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

} // namespace
} // namespace Tovrin1::Duel

#include "game/roulette/mbRouletteRareDrop.h"

namespace Tovrin1::Duel {
namespace {

class mbRouletteRareDropTest : public RouletteSceneTest {};

TEST_F(mbRouletteRareDropTest, PopsInOpensAndFadesOut) {
    EXPECT_EQ(mbRouletteRareDrop::countText(3), "x03");
    EXPECT_EQ(mbRouletteRareDrop::countText(12), "x12");
    const Obj<mbRouletteRareDrop> box = mbRouletteRareDrop::createObject(3, nullptr);
    EXPECT_EQ(box->m_Label, "x03");
    box->start();
    for (int i = 0; i < 20; ++i)
        Step(1.0 / 60);
    EXPECT_EQ(box->transform()->localScale().y, 1.0f) << "settled after 0.25 s";
    EXPECT_EQ(box->transform()->localPosition(), TavroEngine::Vector3(-292.8f, 274.8f, -900.0f));
    box->end();
    ASSERT_TRUE(StepUntil([&] { return box->isEnd(); }, 200));
    EXPECT_EQ(box->m_Alpha, 0.0f);
    // A move of no time puts the box at its end at once.
    IEnumerator now = box->move(TavroEngine::Vector3(0, 0, 0), TavroEngine::Vector3(5, 6, 7), 0);
    EXPECT_FALSE(now.MoveNext());
    EXPECT_EQ(box->transform()->position(), TavroEngine::Vector3(5, 6, 7));
    box->destory();
    Step();
    EXPECT_EQ(box, nullptr);
}

} // namespace
} // namespace Tovrin1::Duel
