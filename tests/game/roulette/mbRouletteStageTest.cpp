// The roulette's set and stop marker: lit pockets and pipes, the paid roulette's spotlight beams and prize effects by
// rarity, the table's turn with its pillars kept upright, and the marker's fades and sway.

#include <gtest/gtest.h>

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "game/roulette/mbRouletteStage.h"
#include "platform/runtime/Exception.h"
#include "game/roulette/mbRouletteStopMarker.h"
#include "tests/game/roulette/RouletteSceneFixture.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;

// Returns the new object so that calls can be nested to build a path, as for "veyl_red" under
// "Eff_veyl". The renderer is added only on request, for the objects that Lit reads later.
Obj<GameObject> Child(const Obj<GameObject>& parent, const std::string& name, bool renderer = false) {
    const Obj<GameObject> c = GameObject::Create(System::String::FromUTF8(name));
    c->transform()->set_parent(parent->transform());
    if (renderer)
        c->AddComponent<TavroEngine::MeshRenderer>();
    return c;
}

// Pads to two digits: 3 gives "03", 10 stays "10".
std::string Two(int i) {
    return (i < 10 ? "0" : "") + std::to_string(i);
}

// Reads the renderer's enabled flag, not the object's active state. The object must have been made
// with a renderer, since the component is used without a null check.
bool Lit(const Obj<GameObject>& obj) {
    return obj->GetComponent<TavroEngine::MeshRenderer>()->enabled();
}

class mbRouletteStageTest : public RouletteSceneTest {
protected:
    // Builds the hierarchy by name first and calls scan last, once the children exist and the
    // charge mode is set. A name changed here has to stay in step with what scan looks up.
    Obj<mbRouletteStage> MakeSet(bool charge) {
        const Obj<GameObject> root = GameObject::Create(System::String(u"Eff_Roulette_ALL"));
        const Obj<GameObject> table = Child(root, "RouletteTurnTable");
        const Obj<GameObject> on = Child(table, "pos_Roulette_pillar_00");
        const Obj<GameObject> off = Child(table, "pos_Roulette_pillar_OFF_00");
        const Obj<GameObject> onPipes = Child(root, "pos_Roulette_Link_ON_ALL_00");
        const Obj<GameObject> offPipes = Child(root, "pos_Roulette_Link_OFF_ALL_00");
        // Lit and unlit pillars carry the same ten names, and so do the lit and unlit pipes. Only
        // the group above them tells the two apart.
        for (int i = 0; i < 10; ++i) {
            Child(on, "Eff_Roulette_pillar" + Two(i), true);
            Child(off, "Eff_Roulette_pillar" + Two(i), true);
            Child(onPipes, "Eff_Roulette_Link_" + Two(i), true);
            Child(offPipes, "Eff_Roulette_Link_" + Two(i), true);
        }
        const Obj<GameObject> red = Child(Child(root, "Eff_veyl"), "veyl_red");
        for (const char* name : {"Class1_only", "Class1_or_more", "Class3_or_more", "Class6_or_more"})
            Child(red, name);
        Child(root, "spotlight_rot");
        Child(root, "pos_Roulette_Cursor_00");
        const Obj<GameObject> pos = Child(Child(root, "Eff_spotlight_rot"), "Eff_spotlight_pos");
        for (int i = 0; i < 3; ++i)
            Child(pos, "Eff_spotlight_" + Two(i));
        Obj<mbRouletteStage> stage = root->AddComponent<mbRouletteStage>();
        stage->m_ChargeMode = charge;
        stage->scan();
        return stage;
    }
};

TEST_F(mbRouletteStageTest, ASelectedPocketLightsItsPillarAndBothPipes) {
    const Obj<mbRouletteStage> stage = MakeSet(false);
    ASSERT_NE(stage->m_OnSaucers[9], nullptr);
    // Starts from everything unlit, so the one pocket found lit below comes from the selection.
    stage->unselectAll();
    stage->selectSaucer(0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Lit(stage->m_OnSaucers[i]), i == 0) << i;
        EXPECT_EQ(Lit(stage->m_OffSaucers[i]), i != 0) << i;
        // Pocket 0 is the wrap-around case: its pipes are 0 and 9, so a neighbour index taken
        // without closing the ring would fail here.
        EXPECT_EQ(Lit(stage->m_OnPipes[i]), i == 0 || i == 9) << i;
        EXPECT_EQ(Lit(stage->m_OffPipes[i]), i != 0 && i != 9) << i;
    }
    stage->selectSaucer(10);
    stage->selectSaucer(-1);
    EXPECT_FALSE(Lit(stage->m_OnSaucers[1])) << "outside the ring: nothing";
    stage->setTableTurn(72);
    EXPECT_NEAR(stage->getTableTurn(), 72.0f, 1e-3f);
    // These are world angles: the pillar's parent stands at 72 degrees, so the pillar has to be
    // turned back by as much to read 0.
    EXPECT_NEAR(stage->m_OnSaucers[3]->transform()->eulerAngles().y, 0.0f, 1e-3f) << "the pillars stay upright";
}

// The selection light is a copy of the cursor effect on the pocket's lit pillar that goes 5 s after its time; a
// pocket outside the ring gets none, and asking for its pillar is an index error.
TEST_F(mbRouletteStageTest, TheSelectionLightSitsOnThePocketsPillarForItsTimeAndFiveSeconds) {
    const Obj<mbRouletteStage> stage = MakeSet(false);
    ASSERT_NE(stage->m_CursorEffect, nullptr);
    EXPECT_FALSE(stage->m_CursorEffect->activeSelf());
    EXPECT_EQ(stage->getOnSaucer(3), stage->m_OnSaucers[3]);
    EXPECT_THROW(stage->getOnSaucer(10), System::IndexOutOfRangeException);
    stage->createSelectLight(10, 1);
    stage->createSelectLight(-1, 1);
    // Also the baseline for the count of 1 after the valid call below.
    EXPECT_EQ(stage->m_OnSaucers[3]->transform()->childCount(), 0);
    stage->createSelectLight(3, 1.5f);
    ASSERT_EQ(stage->m_OnSaucers[3]->transform()->childCount(), 1);
    const Obj<GameObject> light = stage->m_OnSaucers[3]->transform()->GetChild(0)->gameObject();
    // The effect it is copied from is inactive, so the copy has to be switched on to be seen.
    EXPECT_TRUE(light->activeSelf());
    const Obj<cChaseAutoKill> kill = light->GetComponent<cChaseAutoKill>();
    ASSERT_NE(kill, nullptr);
    // 1.5 s asked for plus the 5 s gives 6.5.
    EXPECT_FLOAT_EQ(kill->m_KillTime, 6.5f);
}

TEST_F(mbRouletteStageTest, SpotlightBeamsAndPrizeEffectsByLevel) {
    const Obj<mbRouletteStage> stage = MakeSet(true);
    // The rows run in order on one stage, so the lights also have to change from one level to the
    // next. Above level 1 the beams stay at three, and in the last row the spotlight is off while
    // three beams still count as shown.
    const struct {
        int32_t level;
        int beams;
        bool spotlight;
    } lights[] = {{0, 0, false}, {1, 1, true}, {2, 3, true}, {5, 3, true}, {-1, 3, false}};
    for (const auto& c : lights) {
        stage->switchSpotLight(c.level);
        // A beam counts as shown while its local y is 0; a hidden one is expected at another
        // height, whatever its active flag says.
        int shown = 0;
        for (const auto& beam :
             {stage->m_ChargeSpotLightEffect00, stage->m_ChargeSpotLightEffect01, stage->m_ChargeSpotLightEffect02})
            shown += beam->transform()->localPosition().y == 0 ? 1 : 0;
        EXPECT_EQ(shown, c.beams) << c.level;
        EXPECT_EQ(stage->m_ChargeSpotLight->activeSelf(), c.spotlight) << c.level;
    }
    const struct {
        int32_t rarity;
        bool lv3, lv6;
    } effects[] = {{0, false, false}, {1, true, false}, {7, true, true}};
    for (const auto& c : effects) {
        // Stops the row before, so that a stronger effect left active cannot be taken for this
        // row's. The flash and the first level are expected at every rarity, even 0.
        stage->stopGetEffect();
        stage->startGetEffect(c.rarity);
        EXPECT_TRUE(stage->m_GetEffectRed_Flash->activeSelf());
        EXPECT_TRUE(stage->m_GetEffectRed_LV1->activeSelf());
        EXPECT_EQ(stage->m_GetEffectRed_LV3->activeSelf(), c.lv3) << c.rarity;
        EXPECT_EQ(stage->m_GetEffectRed_LV6->activeSelf(), c.lv6) << c.rarity;
    }
}

} // namespace
} // namespace Tovrin1::Duel

namespace Tovrin1::Duel {
namespace {

class mbRouletteStopMarkerTest : public RouletteSceneTest {};

TEST_F(mbRouletteStopMarkerTest, FadesInAndOutInAQuarterSecondAndSwaysBetweenZeroAndItsRange) {
    const Obj<mbRouletteStopMarker> marker = mbRouletteStopMarker::createObj();
    EXPECT_EQ(marker->m_Alpha, 0.0f) << "invisible until open";
    marker->open();
    Step(0.125);
    // Half of the quarter second gives half the alpha. The next step brings the total to 0.325 s,
    // past the end, so the alpha must stop at exactly 1.
    EXPECT_NEAR(marker->m_Alpha, 0.5f, 1e-4f);
    Step(0.2);
    EXPECT_EQ(marker->m_Alpha, 1.0f);
    // A close right after an open starts at opaque white.
    marker->open();
    marker->close();
    EXPECT_EQ(marker->m_Alpha, 1.0f);
    Step(0.0625);
    // 0.0625 s is a quarter of the fade: 1 - 0.25 = 0.75.
    EXPECT_NEAR(marker->m_Alpha, 0.75f, 1e-4f);
    // The sway peaks at 20 after 0.25 s and is back at 0 after 0.5 s; reverse only changes the
    // sign. The last row fixes the curve: 20 * (1 - cos 45°) = 5.857864, where a straight line
    // would give 10.
    const struct {
        bool reverse;
        float time, offset;
    } sway[] = {{false, 0, 0}, {false, 0.25f, 20}, {false, 0.5f, 0}, {true, 0.25f, -20}, {false, 0.125f, 5.857864f}};
    for (const auto& c : sway) {
        marker->m_Reverse = c.reverse;
        EXPECT_NEAR(marker->swayOffset(c.time), c.offset, 1e-3f) << c.time;
    }
    EXPECT_TRUE(mbRouletteStopMarker::createRareArrow()->m_Reverse);
}

} // namespace
} // namespace Tovrin1::Duel
