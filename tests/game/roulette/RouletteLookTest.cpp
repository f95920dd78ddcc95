// The roulette's drawn pieces on small test atlases: which atlas a sprite comes from, and the pockets' numbers, the
// won pocket's mark and the reserved pockets' price tags as the statuses change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/model/cRouletteData.h"
#include "game/roulette/RouletteAtlas.h"
#include "game/roulette/cResultRoulette.h"
#include "game/roulette/mbRouletteBonusGauge.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
#include "game/duel/mb2dMotion.h"
#include "game/duel/cAssist.h"
#include "game/duel/mbLoomObjects.h"
#include "game/mission/cRouletteRestart.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "game/gui3d/common/cCommon.h"
#include "game/gui3d/Gui3DServices.h"
#include "game/sys/Layers.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/api/MeshApi.h"
#include "engine/shaders/ScriptMapper.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cResources.h"
#include "tests/game/roulette/RouletteSceneFixture.h"
#include "tests/game/roulette/RouletteTestAtlas.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using Tovrin1::GM::cRewardItem;
using Tovrin1::GM::cRouletteData;
using Tovrin1::Sys::cAtlasInfo;

using RouletteTests::RegisterAtlas;

class RouletteLookTest : public RouletteSceneTest {
protected:
    void SetUp() override {
        RouletteSceneTest::SetUp();
        std::vector<std::string> own = {"shared", "roulette_hit", "roulette_price_left", "roulette_price_center",
                                        "roulette_price_right", "roulette_jem", "dmgf_x", "dmgf_slash",
                                        "roulette_guage_frame", "roulette_guage", "roulette_flash", "result_s"};
        for (int d = 0; d <= 9; ++d)
            own.push_back("dmgf_" + std::to_string(d));
        for (int n = 1; n <= 10; ++n)
            own.push_back((n < 10 ? "no0" : "no") + std::to_string(n));
        RegisterAtlas(cRouletteAtlas::PREFAB_PATH, own);
        // The chase-duel atlas has the damage panel's digits too, wider than the roulette's (the points to add), and
        // the pockets' numbers, which the pockets take from it.
        std::vector<std::string> duel = {"shared", "only_duel"};
        for (int d = 0; d <= 9; ++d)
            duel.push_back("dmgf_" + std::to_string(d));
        for (int n = 1; n <= 10; ++n)
            duel.push_back((n < 10 ? "no0" : "no") + std::to_string(n));
        RegisterAtlas("Assets/ABResources/ChaseDuel/ChaseDuel.prefab", duel, 24, 30);
    }
    // A gauge set up without the result screen, at the 2D layer's scale of a 640-high screen (the tests have no
    // screen).
    static Obj<mbRouletteBonusGauge> MakeGauge(int32_t current, int32_t max, int32_t addition) {
        auto data = std::make_shared<cRouletteData>();
        data->CurrentBonusPoint = current;
        data->MaxBonusPoint = max;
        data->AdditionBonusPoint = addition;
        mbRouletteManager::RouletteData = data; // the handed-over draw
        const Obj<mbRouletteBonusGauge> gauge = mbRouletteBonusGauge::createObj();
        gauge->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
        gauge->setup(nullptr, nullptr, nullptr);
        return gauge;
    }
    void TearDown() override {
        cRouletteAtlas::Destroy();
        Tovrin1::Common::cChaseDuelAtlas::Destroy();
        RouletteSceneTest::TearDown();
    }
};

TEST_F(RouletteLookTest, SpritesComeFromTheRouletteAtlasFirstThenTheChaseDuelOne) {
    const auto own = cRouletteAtlas::instance();
    const auto duel = Tovrin1::Common::cChaseDuelAtlas::instance();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(duel, nullptr);
    EXPECT_EQ(RouletteSprites::atlasOf("shared"), Ref<Sys::cAtlasManager>(own));
    EXPECT_EQ(RouletteSprites::atlasOf("only_duel"), Ref<Sys::cAtlasManager>(duel));
    EXPECT_EQ(RouletteSprites::atlasOf("nowhere"), nullptr);
    EXPECT_EQ(RouletteSprites::sprite("nowhere", Sys::eOriginIs::CENTER), nullptr);
    EXPECT_NE(RouletteSprites::sprite("only_duel", Sys::eOriginIs::CENTER), nullptr);
    // The digits are the roulette atlas's glyphs: three of 16.
    EXPECT_FLOAT_EQ(RouletteSprites::digitsWidth(System::String(u"120")), 48.0f);
    EXPECT_EQ(RouletteSprites::digits(System::String(u""), Sys::eOriginIs::CENTER), nullptr);
}

TEST_F(RouletteLookTest, PocketsShowTheirNumbersTheWonMarkAndThePriceTagsOfReservedPockets) {
    auto data = IngredientDraw(4);
    data->MaxBonusPoint = 100;
    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(data, false);
    for (int32_t i = 0; i < 10; ++i) {
        ASSERT_NE(r->m_IndexLabels[i], nullptr) << i;
        char name[8];
        std::snprintf(name, sizeof name, "no%02d", int(i + 1));
        EXPECT_EQ(r->m_IndexLabels[i]->transform()->parent(), r->m_ItemUnions[i]->transform()) << i;
        EXPECT_EQ(r->m_IndexLabels[i]->name().ToUTF8().rfind(name, 0), 0u) << r->m_IndexLabels[i]->name().ToUTF8();
        const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(r->m_IndexLabels[i]);
        ASSERT_NE(mesh, nullptr) << i;
        const Ref<cAtlasInfo> duel = Tovrin1::Common::cChaseDuelAtlas::instance()->GetInfo(name);
        ASSERT_NE(duel, nullptr);
        ASSERT_NE(duel->x, cRouletteAtlas::instance()->GetInfo(name)->x) << "the fixture tells the two apart";
        const Ref<System::Array<TavroEngine::Vector2>> uv = mesh->uv();
        ASSERT_NE(uv, nullptr);
        bool fromDuel = false;
        for (int32_t k = 0; k < uv->Length(); ++k)
            fromDuel = fromDuel || std::abs((*uv)[k].x - duel->x) < 1e-4f;
        EXPECT_TRUE(fromDuel) << "the chase/duel sprite of the pocket's number";
    }
    const auto marked = [&] {
        std::string s;
        for (int32_t i = 0; i < 10; ++i)
            s += r->m_SelectMarkers[i] != nullptr ? 'F' : r->m_PriceMarkers[i] != nullptr ? 'R' : '.';
        return s;
    };
    for (auto& status : r->m_Statuses)
        status = eThumbnailStatus::Selectable;
    r->m_Statuses[4] = eThumbnailStatus::Fix;
    r->updateThumbnailLink();
    r->select(5, true);
    r->select(3, true);
    r->updateThumbnailStatus();
    EXPECT_EQ(marked(), "...RFR....");
    r->select(5, false);
    r->updateThumbnailStatus();
    EXPECT_EQ(marked(), "...RF.....");
    // A pocket bought past the ninth has no price: it keeps its status but shows no tag.
    r->m_PriceNums[3] = 10;
    r->updateThumbnailStatus();
    EXPECT_EQ(marked(), "....F.....");
    r->Finalize();
}

// Finalize leaves nothing of the run: the pockets' numbers, the won mark and the price tags are destroyed and their
// entries cleared, and the scene's 2D registry ("UI Root", taken when the run is made) goes with it.
TEST_F(RouletteLookTest, FinalizeDestroysThePocketsPiecesAndTheScenesRegistry) {
    const Obj<GameObject> root = MakeLoomRoot({});
    auto data = IngredientDraw(4);
    data->MaxBonusPoint = 100;
    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(data, false);
    EXPECT_EQ(r->m_LoomObjects, root->GetComponent<mbLoomObjects>());
    for (auto& status : r->m_Statuses)
        status = eThumbnailStatus::Selectable;
    r->m_Statuses[4] = eThumbnailStatus::Fix;
    r->updateThumbnailLink();
    r->select(5, true);
    r->updateThumbnailStatus();
    const std::vector<Obj<GameObject>> pieces = {r->m_IndexLabels[0], r->m_SelectMarkers[4], r->m_PriceMarkers[5]};
    for (const auto& piece : pieces)
        ASSERT_NE(piece, nullptr);
    r->Finalize();
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_TRUE(r->m_IndexLabels[i] == nullptr && r->m_SelectMarkers[i] == nullptr &&
                    r->m_PriceMarkers[i] == nullptr && r->m_ItemUnions[i] == nullptr)
            << i;
    EXPECT_EQ(r->m_LoomObjects, nullptr);
    Step();
    for (const auto& piece : pieces)
        EXPECT_EQ(piece, nullptr) << "destroyed";
    EXPECT_EQ(root, nullptr) << "the registry's object went with the run";
}

// The points still to add are the damage panel's digits (chase-duel atlas, right edge and middle at their point,
// each in a cell of 64): 64 right of the rank icon, 300 in front, under the gauge on the 2D layer. They keep their
// digits' objects while counting down past 100 and 10: the holder drops its first glyphs and the rest show what a
// number made anew shows, where it shows it.
// At the commit the lost pockets' numbers fade out over a quarter second while the won pocket's stays.
TEST_F(RouletteLookTest, TheLostPocketsNumbersFadeOutAtTheCommit) {
    cRouletteRestart::set_RouletteStopIndex(0); // the restart: won pocket 4, no spin
    auto data = IngredientDraw(4);
    data->MaxBonusPoint = 100;
    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(data, false);
    // The test atlas's sprites draw nothing: each number gets a renderer for its tint.
    for (const auto& label : r->m_IndexLabels)
        label->AddComponent<TavroEngine::MeshRenderer>();
    const auto alpha = [&](int32_t pocket) {
        const auto tint = r->m_IndexLabels[pocket]->GetComponentInChildren<mbAnimMaterialColor>();
        return tint != nullptr ? tint->m_materialColor.a : 1.0f;
    };
    ASSERT_TRUE(StepUntil([&] {
        r->update();
        return r->m_Phase == cResultRoulette::ePhase::Select;
    }));
    r->decide();
    ASSERT_TRUE(StepUntil([&] {
        r->update();
        return r->windowWaits();
    }, 60));
    EXPECT_EQ(alpha(0), 1.0f);
    r->decide();
    ASSERT_TRUE(StepUntil([&] {
        r->update();
        return alpha(0) == 0.0f;
    }, 120));
    EXPECT_EQ(alpha(9), 0.0f);
    EXPECT_EQ(alpha(4), 1.0f) << "the won pocket keeps its number";
    r->Finalize();
    cRouletteRestart::set_RouletteStopIndex(-1);
}

TEST_F(RouletteLookTest, ThePointsToAddAreDamageDigitsBesideTheRankShortenedInPlace) {
    const Obj<mbRouletteBonusGauge> gauge = MakeGauge(0, 1000, 100);
    gauge->m_RankIcon->transform()->set_position(TavroEngine::Vector3(-20, -117, -50));
    gauge->updateAdditionNumber();
    const Obj<GameObject> holder = gauge->m_AdditionNumber;
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform()->parent(), gauge->transform());
    EXPECT_EQ(holder->transform()->localScale(), TavroEngine::Vector3(1, 1, 1));
    EXPECT_EQ(holder->transform()->position(), TavroEngine::Vector3(44, -117, -300));
    EXPECT_EQ(holder->layer(), Sys::eLayer::GUI3D);
    for (const int32_t value : {100, 99, 90, 9, 0}) {
        gauge->m_CurrentAdditionValue = value;
        gauge->updateAdditionNumber();
        ASSERT_EQ(gauge->m_AdditionNumber, holder) << value;
        const Obj<GameObject> fresh =
            Tovrin1::Common::cEnemyDamagePanel::createNumber(value, Sys::eOriginIs::RIGHT_MIDDLE, true, false);
        ASSERT_NE(fresh, nullptr);
        ASSERT_EQ(holder->transform()->childCount(), fresh->transform()->childCount()) << value;
        for (int32_t k = 0; k < fresh->transform()->childCount(); ++k) {
            const Obj<TavroEngine::Transform> a = holder->transform()->GetChild(k), b = fresh->transform()->GetChild(k);
            EXPECT_NEAR(a->localPosition().x, b->localPosition().x, 1e-4f) << value << " glyph " << k;
            EXPECT_NEAR(a->localPosition().y, b->localPosition().y, 1e-4f) << value << " glyph " << k;
            const auto ua = Sys::cMisc::GetMesh(a->gameObject())->uv(), ub = Sys::cMisc::GetMesh(b->gameObject())->uv();
            for (int32_t v = 0; v < 4; ++v)
                EXPECT_EQ((*ua)[v], (*ub)[v]) << value << " glyph " << k;
        }
        TavroEngine::Object::DestroyImmediate(fresh);
    }
    // The digits are the chase-duel atlas's, not the roulette's own.
    const Ref<cAtlasInfo> zero = Tovrin1::Common::cChaseDuelAtlas::instance()->GetInfo("dmgf_0");
    EXPECT_FLOAT_EQ((*Sys::cMisc::GetMesh(holder->transform()->GetChild(0)->gameObject())->uv())[0].x, zero->x);
    gauge->destroy();
}

// Shown after the rank's burst, the points to add hop in digit by digit and are back at their places, fully
// coloured, before the fill starts to count them down.
TEST_F(RouletteLookTest, ThePointsToAddHopInBeforeTheFillCountsThem) {
    const Obj<mbRouletteBonusGauge> gauge = MakeGauge(0, 1000, 100);
    gauge->StartCoroutine(gauge->sequence());
    ASSERT_TRUE(StepUntil([&] { return gauge->m_AdditionNumber != nullptr; }));
    const Obj<GameObject> holder = gauge->m_AdditionNumber;
    ASSERT_EQ(holder->transform()->childCount(), 3);
    std::vector<TavroEngine::Vector3> rest;
    for (int32_t k = 0; k < 3; ++k) {
        const Obj<GameObject> digit = holder->transform()->GetChild(k)->gameObject();
        const Obj<mb2dDance> dance = digit->GetComponent<mb2dDance>();
        ASSERT_NE(dance, nullptr) << k;
        EXPECT_FALSE(dance->isStopped()) << k;
        rest.push_back(dance->m_StartPosition);
    }
    ASSERT_TRUE(StepUntil([&] { return gauge->m_Phase == mbRouletteBonusGauge::ePhase::Gauge; }));
    for (int32_t k = 0; k < 3; ++k) {
        const Obj<GameObject> digit = holder->transform()->GetChild(k)->gameObject();
        EXPECT_TRUE(digit->GetComponent<mb2dDance>()->isStopped()) << k;
        EXPECT_NEAR((digit->transform()->position() - rest[size_t(k)]).magnitude(), 0, 1e-3f) << k;
    }
    gauge->destroy();
}

// An overflow lets off a burst of the flash: its own object over the flash's middle, the flash's picture 9.5 up in
// it, growing and then gone by itself.
TEST_F(RouletteLookTest, AnOverflowBurstsTheFlashWhichGrowsAndGoes) {
    const Obj<mbRouletteBonusGauge> gauge = MakeGauge(90, 100, 20);
    gauge->StartCoroutine(gauge->sequence());
    ASSERT_TRUE(StepUntil([&] { return gauge->m_Phase == mbRouletteBonusGauge::ePhase::Bonus; }));
    const Obj<mb2dExpand> burst = gauge->m_FlashBurst;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform()->parent(), nullptr);
    const TavroEngine::Vector3 at = gauge->m_Flash->transform()->position() + TavroEngine::Vector3(8, 0, 0);
    EXPECT_NEAR((burst->transform()->position() - at).magnitude(), 0, 1e-3f) << "half the flash's 16 to the right";
    ASSERT_NE(burst->m_2D, nullptr);
    EXPECT_EQ(burst->m_2D->name().ToUTF8().rfind("roulette_flash", 0), 0u);
    EXPECT_EQ(burst->m_2D->transform()->localPosition(), TavroEngine::Vector3(0, 9.5f, 0));
    EXPECT_EQ(burst->gameObject()->layer(), Sys::eLayer::GUI3D);
    float grown = 0;
    ASSERT_TRUE(StepUntil([&] {
        if (burst != nullptr)
            grown = std::max(grown, burst->transform()->localScale().x);
        return burst == nullptr;
    })) << "the burst destroys itself";
    EXPECT_GT(grown, 2.0f);
    gauge->play();
    ASSERT_TRUE(StepUntil([&] { return gauge->isEnd(); }));
    gauge->destroy();
}

TEST_F(RouletteLookTest, TheGaugeBarIsCutToItsFillAndItsPartsHideWhileSkipping) {
    // The value and capacity are a bitmap text: the 2D layer's text generators with a font.
    Tovrin1::Gui3D::InstallGui3DServices();
    ::Shader* const shader =
        ::Shader::CreateShaderFromText(Gui3DTests::ContentText("shaders/GUI3D_AlphaBlendBack.shader"));
    ASSERT_NE(shader, nullptr);
    GetScriptMapper().AddShader(shader);
    struct Texts {
        ::Shader* shader;
        ~Texts() {
            Tovrin1::Common::cCommon::Remove();
            Gui3DTests::UninstallTestFont();
            GetScriptMapper().RemoveShader(shader);
            DestroySingleObject(shader);
        }
    } texts{shader};
    ASSERT_TRUE(Gui3DTests::InstallTestFont());
    Setup2DLayer();
    const Obj<mbRouletteBonusGauge> gauge = MakeGauge(40, 100, 30);
    for (const auto& part : {gauge->m_Frame, gauge->m_Bar, gauge->m_Flash, gauge->m_RankIcon})
        ASSERT_NE(part, nullptr);
    // A gauge effect from the scene rides the end of the fill.
    gauge->m_GaugeEffect = GameObject::Create(System::String(u"GaugeEffect"));
    gauge->m_GaugeEffect->transform()->SetParent(gauge->m_Bar->transform(), false);
    EXPECT_FALSE(gauge->m_Flash->activeSelf()) << "the flash waits for an overflow";
    EXPECT_EQ(gauge->m_RankIcon->name().ToUTF8().rfind("result_s", 0), 0u) << "rank S without a restart";
    const Ref<cAtlasInfo> bar = RouletteSprites::atlasOf("roulette_guage")->GetInfo("roulette_guage");
    const float u0 = bar->x, d = bar->width;
    const struct {
        int32_t value;
        float right, wisp;
    } cases[] = {
        {40, 89 + 427 * 0.4f, 89 + 427 * 0.5f}, // the wisp target leads the fill by a tenth
        {0, 89, 89},
        {95, 89 + 427 * 0.95f, 516},           // past the end: the bar's end
        {150, 516, 516},                        // clamped to the capacity
    };
    for (const auto& c : cases) {
        gauge->updateGauge(c.value);
        const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(gauge->m_Bar);
        ASSERT_NE(mesh, nullptr);
        const Ref<System::Array<TavroEngine::Vector3>> vs = mesh->vertices();
        const Ref<System::Array<TavroEngine::Vector2>> uv = mesh->uv();
        EXPECT_FLOAT_EQ((*vs)[0].x, 89) << c.value;
        EXPECT_FLOAT_EQ((*vs)[3].x, 89) << c.value;
        EXPECT_NEAR((*vs)[1].x, c.right, 1e-3f) << c.value;
        EXPECT_NEAR((*vs)[2].x, c.right, 1e-3f) << c.value;
        EXPECT_NEAR((*uv)[0].x, u0 + d * 89 / 605, 1e-6f) << c.value;
        EXPECT_NEAR((*uv)[1].x, u0 + d * (c.right / 605), 1e-6f) << c.value;
        EXPECT_NEAR(gauge->m_WispTarget->transform()->localPosition().x, c.wisp, 1e-3f) << c.value;
        EXPECT_EQ(gauge->m_GaugeEffect->transform()->localPosition(), Vector3(c.right, -12, -100)) << c.value;
    }
    EXPECT_EQ(gauge->m_CurrentNumberText, "100/100");
    gauge->updateGauge(41);
    EXPECT_EQ(gauge->m_CurrentNumberText, "041/100");
    gauge->set_IsSkipMode(true);
    for (const auto& part : {gauge->m_Frame, gauge->m_Bar, gauge->m_RankIcon})
        EXPECT_FALSE(part->activeSelf()) << part->name().ToUTF8();
    gauge->set_IsSkipMode(false);
    EXPECT_TRUE(gauge->m_Bar->activeSelf());
    EXPECT_FALSE(gauge->m_Flash->activeSelf()) << "showing the parts again leaves the flash hidden";
    gauge->destroy();
}

} // namespace
} // namespace Tovrin1::Duel
