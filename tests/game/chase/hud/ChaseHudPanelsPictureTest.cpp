// Pictures of the HUD's panels on the headless GL ES 2 device, read back at 1136 x 640 and 1024 x 768: the boss
// gauge beside its target, the target mark with its gauge and a damage number, the buff and debuff pies, the action
// caption with its element icons, the mission goal banner with its rows, the time-up digit, the speed meter and
// progress panel with its time, the support and treasure panel with its counters, the auto-play button, and a raid
// announcement's band in mid-flow.

#include <gtest/gtest.h>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cBossGaugePanel.h"
#include "game/chase/hud/cBuffIconPanel.h"
#include "game/chase/hud/cChainKillPanel.h"
#include "game/chase/hud/cDebuffIconPanel.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
#include "game/chase/hud/cMissionGoalPanel.h"
#include "game/chase/hud/cPlayerLimitPanel.h"
#include "game/chase/hud/cSpeedProgressPanel.h"
#include "game/chase/hud/cSupportTreasurePanel.h"
#include "game/chase/hud/cTargetMarkPanel.h"
#include "game/chase/hud/mbActionPanel.h"
#include "game/chase/hud/mbAutoPlayButton.h"
#include "game/chase/hud/mbChaseAnnounceMessage.h"
#include "game/chase/hud/mbHpGaugeParts.h"
#include "game/chase/hud/mbMissionGoalView.h"
#include "game/chase/hud/mbSpeedMeter.h"
#include "game/chase/hud/mbTimeUpCountDown.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/duel/cAssist.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayerLayoutAudit.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/uikit/Localization.h"
#include "tests/game/chase/hud/ChaseHudFixture.h"
#include "tests/game/gui3d/Gui3DPictureFixture.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tools/contentbuilder/StringFontBuilder.h"

#include <cmath>

namespace ChaseHudTests {

using Gui3DTests::kPictureScreens;
using Gui3DTests::ScreenSize;
using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using namespace Tovrin1::Chase;

namespace {

// The bitmap-string font the panels' counters and time use, drawn as the content builder draws it.
void RegisterStringFont() {
    std::vector<uint8_t> rgba;
    std::string why;
    ASSERT_TRUE(BuildStringFontSheet(Gui3DTests::ContentText("font/font24_x.json"), 0, false, rgba, why)) << why;
    Obj<TavroEngine::Texture2D> sheet = TavroEngine::Texture2D::Create(512, 384);
    sheet->set_filterMode(TavroEngine::FilterMode::Point);
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 512; ++x) {
            const uint8_t* px = &rgba[(size_t(y) * 512 + size_t(x)) * 4];
            sheet->SetPixel(x, y, Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f));
        }
    sheet->Apply();
    Obj<TavroEngine::Material> material = TavroEngine::Material::Create(Tovrin1::Sys::cMisc::GetGUIShader());
    material->set_mainTexture(sheet);
    Tovrin1::Sys::cResources::RegistLoadedAssets("Font/font_nrodin1", {{"Font/font_nrodin1", material}});
}

} // namespace

class ChaseHudPanelsPictureTest : public Gui3DTests::Gui3DPictureTest {
protected:
    void SetUp() override {
        Gui3DPictureTest::SetUp();
        cMakeMap::m_MapRoot = nullptr;
        Tovrin1::GM::cBattleParam::Reset();
    }
    void TearDown() override {
        if (!IsSkipped()) {
            Gui3DTests::UninstallTestFont();
            Tovrin1::Common::cCommonString::Remove();
            DropHud();
        }
        Gui3DTests::Gui3DPictureTest::TearDown();
    }
    void Begin(const ScreenSize& s) {
        Screen(s.w, s.h);
        MakeTestChaseDuelAtlas();
        ASSERT_TRUE(Gui3DTests::InstallTestFont());
        RegisterStringFont();
        Tovrin1::Common::cCommonString::Setup();
        RegisterEnemyDamagePanelPrefab();
        RegisterHudPrefabs();
    }
    void End() {
        ClearScene();
        Gui3DTests::UninstallTestFont();
        Tovrin1::Common::cCommonString::Remove();
        DropHud();
    }
    // A main camera at the origin looking down +z that draws nothing itself.
    Obj<TavroEngine::Camera> MainCamera() {
        const Obj<GameObject> eye = GameObject::Create(System::String(u"Eye"));
        eye->set_tag(System::String(u"MainCamera"));
        const Obj<TavroEngine::Camera> cam = eye->AddComponent<TavroEngine::Camera>();
        cam->set_fieldOfView(60);
        cam->set_cullingMask(0);
        cam->set_clearFlags(TavroEngine::CameraClearFlags::Nothing);
        cam->set_depth(-1);
        cam->set_targetTexture(m_Target);
        return cam;
    }
    // The layer point of a world point seen by the camera.
    Vector3 Layer(const Obj<TavroEngine::Camera>& cam, const Vector3& world) {
        const Vector3 s = cam->WorldToScreenPoint(world);
        return Tovrin1::Sys::cCoordinate::ScreenToObject(Vector2(s.x, s.y));
    }
    // A gauge bar's world point at a share of its width.
    static Vector3 AtShare(const Obj<mbHpGaugeParts>& g, float share) {
        return g->transform()->TransformPoint(Vector3(g->m_left + share * g->m_wid, 0, 0));
    }
    // Pixels of the world rectangle (left, top, width, height; y up) near a colour.
    int CountNear(float left, float top, float width, float height, const Color& c) const {
        int n = 0;
        for (float y = top - 0.5f; y > top - height; y -= 1)
            for (float x = left + 0.5f; x < left + width; x += 1)
                n += Gui3DTests::NearColor(At(x, y), c);
        return n;
    }
};

TEST_F(ChaseHudPanelsPictureTest, TheBossGaugeAndTheTargetMarkShowBesideTheirTargets) {
    if (IsSkipped())
        return;
    for (const ScreenSize& s : kPictureScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Begin(s);
        const Obj<TavroEngine::Camera> cam = MainCamera();

        // The target mark over an enemy: cursor, a gauge that just lost half, and a damage number over it.
        const Obj<GameObject> enemy = GameObject::Create(u"enemy");
        enemy->transform()->set_position(Vector3(2, 1, 10));
        const Ref<Tovrin1::Common::cTargetMarkPanel> marks = MakeRef<Tovrin1::Common::cTargetMarkPanel>();
        const Obj<GameObject> mark = marks->generateObj(enemy->transform(), Vector3(), false);
        ASSERT_NE(mark, nullptr);
        const Obj<mbTargetMarkPanel> view = mark->GetComponent<mbTargetMarkPanel>();
        view->SetGauge(1);
        view->SetGauge(0.5f);
        view->SetDamage(345);
        const Vector3 at = Layer(cam, enemy->transform()->position());
        EXPECT_NEAR(mark->transform()->position().x, at.x, 0.01f) << "the mark sits on its enemy";

        // The boss gauge: out of view without a stage that reports the boss visible; where the placement puts a
        // visible one, its bars show.
        const Obj<GameObject> boss = GameObject::Create(u"boss");
        boss->transform()->set_position(Vector3(-3, -1, 10));
        const Ref<cBossGaugePanel> gauge = MakeRef<cBossGaugePanel>(1);
        Tovrin1::Sys::cGUIRoot::Add(gauge->get_obj());
        gauge->set_target(boss->transform());
        gauge->set_offset(Vector3(0, 1, 0));
        gauge->SetHpGauge(1, -1);
        gauge->SetHpGauge(0.6f, -1);
        gauge->SetAttackGauge(0.5f);
        gauge->m_script->updatePosition();
        EXPECT_EQ(gauge->get_obj()->transform()->position().z, -10000);
        const Vector3 bs = cam->WorldToScreenPoint(boss->transform()->position() + Vector3(0, 1, 0));
        const Vector2 placed =
            mbBossGaugePanel::PlaceOnScreen(Vector2(bs.x, bs.y), Vector2(0, 0), float(W), float(H), true);
        const Vector3 layer = Tovrin1::Sys::cCoordinate::ScreenToObject(placed);
        gauge->get_obj()->transform()->set_position(Vector3(layer.x, layer.y + gauge->m_script->m_offy, -200));
        Render();

        Expect(at.x + 18, at.y + 12, kCursorColor, "the cursor over the enemy");
        const Obj<mbHpGaugeParts> mg = view->m_HpGaugeParts;
        Expect(AtShare(mg, 0.25f).x, AtShare(mg, 0.25f).y, kMainBar, "the mark's gauge keeps half");
        Expect(AtShare(mg, 0.75f).x, AtShare(mg, 0.75f).y, kDamageBar, "and shows the half just lost");
        const Obj<GameObject> number = marks->m_enemyDamagePanel->pooled(0);
        ASSERT_TRUE(number->activeSelf());
        const Vector3 np = number->transform()->position();
        EXPECT_GT(LitPixels(np.x - 14, np.y + 6, 28, 12), 60) << "the damage number's white digits";

        const Obj<mbHpGaugeParts> bg = gauge->m_hpGaugeParts;
        Expect(AtShare(bg, 0.3f).x, AtShare(bg, 0.3f).y, kMainBar, "the boss's HP");
        Expect(AtShare(bg, 0.8f).x, AtShare(bg, 0.8f).y, kDamageBar, "the boss's HP just lost");
        const Obj<mbAtkGaugeParts> atk = gauge->m_atkGaugeParts;
        const Vector3 a25 = atk->transform()->TransformPoint(Vector3(atk->m_left + 0.25f * atk->m_wid, 0, 0));
        const Vector3 a75 = atk->transform()->TransformPoint(Vector3(atk->m_left + 0.75f * atk->m_wid, 0, 0));
        Expect(a25.x, a25.y, kAttackBar, "the attack bar half full");
        Expect(a75.x, a75.y, Color(0, 0, 0, 1), "and empty beyond");
        const Vector3 bossAt = Layer(cam, boss->transform()->position());
        EXPECT_LT(std::fabs(gauge->get_obj()->transform()->position().x - bossAt.x), 0.23f * float(H) + 1)
            << "beside its target";

        gauge->Destroy();
        End();
    }
}

// The limit link from the limit panel's place (layout RIGHT (766, 87), z -100) to a boss gauge 200 layout units to
// its left and 100 deeper (z -200): the beam's length counts the depth, so it runs sqrt(200^2 + (100 / scale)^2) -
// 115 units (108.6 at scale 1) and the target mark (40 units wide) stands at its end, past where the 85 units of the
// gap across the screen alone would put it.
TEST_F(ChaseHudPanelsPictureTest, TheLimitLinksBeamReachesItsMarkOverTheDepthGap) {
    if (IsSkipped())
        return;
    for (const ScreenSize& s : kPictureScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Begin(s);
        const float scale = Tovrin1::Sys::cLayout::instance()->guiScale();
        const Obj<GameObject> src = GameObject::Create(u"limit"), dst = GameObject::Create(u"gauge");
        Tovrin1::Sys::cLayout::SetPosition(src->transform(), Tovrin1::Sys::eLayout::RIGHT, 766, 87, -100);
        const Vector3 from = src->transform()->position();
        dst->transform()->set_position(from + Vector3(-200 * scale, 0, -100));
        const Ref<cLimitLink> link = MakeRef<cLimitLink>(src, dst);
        link->LinkOn(false);
        link->update();
        Render();

        const float gap = 200 * scale;
        const float length = std::sqrt(gap * gap + 100 * 100) / scale - 115;
        EXPECT_NEAR(link->length, length, 0.01f);
        const auto along = [&](float units) { return from.x - units * scale; };
        Expect(along(0), from.y + 12 * scale, kLinkMarkColor, "the root mark on the panel");
        Expect(along(length / 2), from.y, kLimitColor, "the beam between the marks");
        Expect(along(length / 2), from.y + 10 * scale, Color(0, 0, 0, 1), "the beam is a thin line");
        Expect(along(length), from.y + 12 * scale, kLinkMarkColor, "the target mark at the beam's end");
        Expect(along(length + 14), from.y, kLinkMarkColor, "its far half");
        Expect(along(length + 24), from.y, Color(0, 0, 0, 1), "nothing past the target mark");

        link->Destroy();
        End();
    }
}

TEST_F(ChaseHudPanelsPictureTest, PiesCaptionBannerAndCountdownDigit) {
    if (IsSkipped())
        return;
    for (const ScreenSize& s : kPictureScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Begin(s);
        const float scale = Tovrin1::Sys::cLayout::instance()->guiScale();

        // A buff a quarter gone: the pie covers three quarters from 12 o'clock counter-clockwise; the symbol shows
        // in the quarter from 12 to 3 o'clock. A debuff half gone shows its symbol in the right half.
        const Ref<cBuffIconPanel> buff = MakeRef<cBuffIconPanel>(0, -200, 10, 10, 0, nullptr);
        buff->m_script->Start();
        buff->m_script->setGauge(0.25f);
        const Ref<cDebuffIconPanel> debuff = MakeRef<cDebuffIconPanel>(3, 5, 10, nullptr);
        debuff->m_script->Start();
        debuff->m_script->setGauge(0.5f);
        Tovrin1::Sys::cGUIRoot::Add(buff->get_obj());
        Tovrin1::Sys::cGUIRoot::Add(debuff->get_obj());

        // The caption with two element icons.
        const Obj<GameObject> caption = mbActionPanel::create(System::String(u"BLADE"), {1, 2});
        ASSERT_NE(caption, nullptr);
        // The goal banner as the pause menu shows it: title, time line and two target rows on their plates.
        const std::vector<Ref<cChaseGoalEnemy>> targets = {MakeRef<cChaseGoalEnemy>(1, 10),
                                                           MakeRef<cChaseGoalEnemy>(2, 3)};
        const Obj<mbMissionGoalView> goal =
            mbMissionGoalView::createObj(Tovrin1::Sys::cGUIRoot::root(), Tovrin1::GM::eMissionGoal::ENEMY, targets,
                                         Tovrin1::Model::eDuelBoss{}, -230);
        goal->setPauseMode();
        goal->updateNorma();
        // The countdown's first digit, once faded in.
        const Obj<mbTimeUpCountDown> countdown = mbTimeUpCountDown::createObj();
        ASSERT_NE(countdown->m_CountObjects[3], nullptr);
        Tovrin1::Duel::cAssist::changeColor(countdown->m_CountObjects[3], Color(1, 1, 1, 1));
        Render();

        const Vector3 b = buff->get_obj()->transform()->position(), d = debuff->get_obj()->transform()->position();
        const float q = 10 * scale;
        Expect(b.x + q, b.y + q, kBuffColor, "the buff's symbol in the quarter left");
        Expect(b.x - q, b.y + q, kPieColor, "the pie over the rest");
        Expect(b.x - q, b.y - q, kPieColor, "the pie over the rest");
        Expect(b.x + q, b.y - q, kPieColor, "the pie over the rest");
        Expect(d.x + q, d.y, kDebuffColor, "the debuff's symbol in the right half");
        Expect(d.x - q, d.y, kPieColor, "the pie over the left half");

        const Obj<GameObject> bar = caption->transform()->GetChild(0)->gameObject();
        const TavroEngine::Bounds barBounds = Tovrin1::Sys::cMisc::GetMesh(bar)->bounds();
        const Vector3 left =
            bar->transform()->TransformPoint(barBounds.center() - Vector3(barBounds.extents().x - 4, 0, 0));
        Expect(left.x, left.y, kCaptionColor, "the caption bar's left end");
        const Vector3 icon = caption->transform()->GetChild(1)->GetChild(0)->position();
        Expect(icon.x, icon.y, Color(1, 0.5f, 0, 1), "the first element icon before the name");
        const Vector3 name = caption->transform()->GetChild(1)->position();
        EXPECT_GT(LitPixels(name.x - 10, name.y + 12, 60, 24), 30) << "the action's name";

        for (size_t i = 0; i < 2; ++i) {
            const Vector3 row = goal->m_Targets[i]->transform()->position();
            // Above the name's line: the name (here its text key, drawn in full) runs across the plate's middle.
            Expect(row.x - 200 * scale, row.y + 16 * scale, kPlateColor,
                   "target row " + std::to_string(i) + "'s plate");
            EXPECT_GT(LitPixels(row.x - 120 * scale, row.y + 12 * scale, 200 * scale, 24 * scale), 20)
                << "target row " << i << "'s name and count";
        }
        const Vector3 title = goal->m_CaptionText->transform()->position();
        EXPECT_GT(LitPixels(title.x - 100, title.y + 18, 200, 36), 60) << "the goal's title";

        const Vector3 digit = countdown->m_CountObjects[3]->transform()->position();
        EXPECT_GT(LitPixels(digit.x - 25 * scale, digit.y + 35 * scale, 50 * scale, 70 * scale),
                  int(0.8f * 50 * 70 * scale * scale))
            << "the time-up digit";
        End();
    }
}

TEST_F(ChaseHudPanelsPictureTest, TheChainCounterDrawsItsDigitsFromTheAtlas) {
    if (IsSkipped())
        return;
    for (const ScreenSize& s : kPictureScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Begin(s);
        const Ref<cChainKillPanel> chain = MakeRef<cChainKillPanel>();
        ASSERT_NE(chain->m_script, nullptr);
        chain->setNum(45);
        Render();
        for (int i = 0; i < 2; ++i) {
            const Vector3 at = (*chain->m_script->m_nums)[i]->transform()->position();
            Expect(at.x, at.y, kChainColor, "digit " + std::to_string(i) + " in its atlas sprite, not a flat plate");
        }
        chain->Destroy();
        End();
    }
}

// The goal popup stands at its fixed places (the icon's right edge at 32, the prefix over the count at 48, the unit
// at 90, the completion text at 58, the window 220 long round the middle), and the content's English words fit
// them: each in the window and none over another, as the layout check of the runs that capture sees them. The
// check sees a text leave the window it sits on, a part of the popup beside the texts, not above them, and is not
// blinded by a perspective camera that draws every layer and has the 2D layer behind it (as the chase's has).
TEST_F(ChaseHudPanelsPictureTest, TheGoalPopupStandsAtItsPlacesWithTheContentsWordsInItsWindowAndApart) {
    if (IsSkipped())
        return;
    ASSERT_TRUE(Localization::LoadCSV(Gui3DTests::ContentText("text/Localization.csv")));
    Localization::set_language(System::String(u"English"));
    const auto popupProblems = [&] {
        std::string found;
        for (const std::string& line : Tovrin1::Sys::cLayerLayoutAudit::Problems())
            if (line.find("Norma_Progress") != std::string::npos)
                found += line + "\n";
        return found;
    };
    const auto at = [](const Obj<GameObject>& part) { return part->transform()->localPosition(); };
    for (const ScreenSize& s : kPictureScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Begin(s);
        MainCamera()->set_cullingMask(-1);
        const Ref<cChaseGoalEnemy> wolf = MakeRef<cChaseGoalEnemy>(4, 10);
        cMakeMap::m_GoalEnemy = {wolf};
        cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::ENEMY;
        const Ref<cMissionGoalPanel> panel = MakeRef<cMissionGoalPanel>();
        wolf->defeatedCount = 9;
        panel->update();
        ASSERT_TRUE(panel->m_RestNumber->activeSelf());
        EXPECT_EQ(at(panel->m_RestNumber), Vector3(48, 8, -1));
        EXPECT_EQ(at(panel->m_RestPrefix), Vector3(48, 12, -1));
        EXPECT_EQ(at(panel->m_Unit), Vector3(90, -20, -1));
        EXPECT_EQ(at(panel->m_FinishText), Vector3(58, 0, -1));
        EXPECT_EQ(at(panel->m_Window), Vector3(0, 0, 0));
        for (const Obj<GameObject>& part : {panel->m_RestNumber, panel->m_RestPrefix, panel->m_Unit})
            EXPECT_EQ(part->transform()->localScale(), Vector3(1, 1, 1));
        if (panel->m_Icon != nullptr) {
            EXPECT_EQ(at(panel->m_Icon), Vector3(32, 0, -1));
        }
        Render();
        EXPECT_EQ(popupProblems(), "") << "one still to defeat";
        const Vector3 number = panel->m_RestNumber->transform()->position();
        EXPECT_GT(LitPixels(number.x - 20, number.y + 20, 40, 40), 20) << "the count drawn";

        wolf->defeatedCount = 10;
        panel->update();
        ASSERT_TRUE(panel->m_FinishText->activeSelf());
        EXPECT_EQ(at(panel->m_FinishText), Vector3(58, 0, -1));
        Render();
        EXPECT_EQ(popupProblems(), "") << "the goal reached";
        cMakeMap::m_GoalEnemy.clear();
        End();
    }
    Localization::Clear();
}

// The panel makes its three text generators at once; its time frame stands as the prefab has it, and a countdown
// against a limit of 0 leaves the time alone.
TEST_F(ChaseHudPanelsPictureTest, TheTimeFrameStandsAsThePrefabHasIt) {
    if (IsSkipped())
        return;
    Begin(kPictureScreens[0]);
    const Ref<cSpeedProgressPanel> panel = MakeRef<cSpeedProgressPanel>();
    ASSERT_NE(panel->m_progress, nullptr);
    ASSERT_NE(panel->m_progress->m_timeFrame, nullptr);
    EXPECT_TRUE(panel->m_genSpd != nullptr && panel->m_genTime != nullptr && panel->m_genRemain != nullptr);
    EXPECT_TRUE(panel->m_progress->m_timeFrame->activeSelf()) << "nothing hides the prefab's frame";
    const Vector3 frameScale = panel->m_progress->m_timeFrame->transform()->localScale();
    panel->setTime(12, 0);
    EXPECT_TRUE(panel->m_progress->m_timeFrame->activeSelf());
    EXPECT_EQ(panel->m_progress->m_timeFrame->transform()->localScale(), frameScale) << "a limit of 0: untouched";
    EXPECT_EQ(panel->beeps, 0);
    panel->setTime(12);
    EXPECT_TRUE(panel->m_progress->m_timeFrame->activeSelf()) << "the elapsed time stands in its frame";
    panel->Destroy();
}

TEST_F(ChaseHudPanelsPictureTest, TheSpeedMeterAndTheProgressPanelWithItsTime) {
    if (IsSkipped())
        return;
    for (const ScreenSize& s : kPictureScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Begin(s);
        const Ref<cSpeedProgressPanel> panel = MakeRef<cSpeedProgressPanel>();
        ASSERT_NE(panel->m_progress, nullptr);
        Tovrin1::Sys::cGUIRoot::Add(panel->obj());
        panel->setTime(100, 120);
        panel->setPlayerLocation(250, 1000);
        panel->setBossLocation(0.9f);
        panel->setBossVisible(true);

        const Obj<GameObject> root = GameObject::Create(System::String(u"Meter"));
        Tovrin1::Sys::cGUIRoot::Add(root);
        root->transform()->set_localPosition(Vector3(0, -200, -100));
        const Obj<mbSpeedMeter> meter = root->AddComponent<mbSpeedMeter>();
        meter->m_Bars = MakeRef<System::Array<Obj<GameObject>>>(4);
        meter->m_Levels = MakeRef<System::Array<Obj<GameObject>>>(4);
        for (int i = 0; i < 4; ++i) {
            (*meter->m_Levels)[i] = GameObject::Create(System::String(u"Lamp"));
            (*meter->m_Bars)[i] = Tovrin1::Common::cChaseDuelAtlas::instance()->GenerateObj(
                "speed_gauge3", Tovrin1::Sys::eOriginIs::LEFT_TOP, 0.0f, 0.0f, false);
            (*meter->m_Bars)[i]->transform()->set_parent(root->transform());
            (*meter->m_Bars)[i]->transform()->set_localPosition(Vector3(-200 + 110.0f * i, 0, 0));
        }
        meter->Awake();
        meter->Start();
        meter->updateGauge(1, 0.5f);
        Render();

        const Vector3 player = panel->m_progress->m_player->transform()->position();
        const Vector3 bossIcon = panel->m_progress->m_boss->transform()->position();
        Expect(player.x, player.y, Color(1, 1, 1, 1), "the player's icon three quarters along");
        Expect(bossIcon.x, bossIcon.y, Color(1, 0, 0, 1), "the boss's icon further on");
        EXPECT_GT(bossIcon.x, player.x);
        const float scale = Tovrin1::Sys::cLayout::instance()->guiScale();
        const Vector3 line = panel->m_progress->transform()->TransformPoint(Vector3(-40, -8, 0));
        Expect(line.x, line.y, kLineColor, "the progress line");
        const Vector3 time = panel->m_progress->m_time->transform()->position();
        EXPECT_GT(CountNear(time.x - 60 * scale, time.y + 14 * scale, 120 * scale, 28 * scale, Color(1, 1, 0, 1)), 20)
            << "twenty seconds left shows the time in yellow";

        const auto lit = [&](int i, float share) {
            const Vector3 p = (*meter->m_Bars)[i]->transform()->TransformPoint(Vector3(share * 100, -10, 0));
            return LitPixels(p.x - 2, p.y + 2, 4, 4);
        };
        EXPECT_GT(lit(0, 0.5f), 10) << "a reached level's segment is lit";
        EXPECT_GT(lit(2, 0.2f), 10) << "the next segment is lit up to its rate";
        EXPECT_EQ(lit(2, 0.9f), 0) << "and no further";
        EXPECT_EQ(lit(3, 0.5f), 0) << "the segment after it is dark";
        panel->Destroy();
        End();
    }
}

TEST_F(ChaseHudPanelsPictureTest, TheSupportPanelShowsTwoSkillsOrTheSpecialsInTheirPlaceAndItsCounters) {
    if (IsSkipped())
        return;
    auto& bp = *Tovrin1::GM::cBattleParam::instance();
    for (const ScreenSize& s : kPictureScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Begin(s);
        const float scale = Tovrin1::Sys::cLayout::instance()->guiScale();
        // Two supporter skills (their placeholders show: the icon bundles are not here), counts 7 and 123.
        bp.supportSkill.resize(2);
        const Ref<cSupportTreasurePanel> panel = MakeRef<cSupportTreasurePanel>();
        ASSERT_NE(panel->m_script, nullptr);
        Tovrin1::Sys::cGUIRoot::Add(panel->get_obj());
        panel->setBoxNum1(7);
        panel->setBoxNum2(123);
        // The same panel without supporter skills: the specials in the supporter group's place, and an empty count.
        bp.supportSkill.clear();
        bp.antiEnemyDescriptionOfBike = std::make_shared<std::string>("bike");
        bp.antiEnemyDescriptionOfWeapon = std::make_shared<std::string>("weapon");
        const Ref<cSupportTreasurePanel> specials = MakeRef<cSupportTreasurePanel>();
        Tovrin1::Sys::cGUIRoot::Add(specials->get_obj());
        specials->get_obj()->transform()->Translate(Vector3(300 * scale, 0, 0));
        specials->setBoxNum1(-1);
        Render();

        const Vector3 at = panel->get_obj()->transform()->position();
        const Vector3 want = Tovrin1::Sys::cLayout::instance()->GetPosition(Tovrin1::Sys::eLayout::LEFT, 84, 90, -100);
        EXPECT_NEAR(at.x, want.x, 0.01f) << "under the pause button at the top left";
        EXPECT_NEAR(at.y, want.y, 0.01f);
        const auto point = [](const Obj<GameObject>& o, float x, float y) {
            return o->transform()->TransformPoint(Vector3(x, y, 0));
        };
        for (int i = 0; i < 3; ++i) {
            const Vector3 slot = point(panel->get_obj(), -42.0f + 42.0f * float(i), 15);
            if (i < 2)
                Expect(slot.x, slot.y, kBuffColor, "supporter slot " + std::to_string(i));
            else
                Expect(slot.x, slot.y, kPanelColor, "the third slot hides");
        }
        const auto lit = [&](const Obj<GameObject>& text) {
            const Vector3 c = text->transform()->position();
            return LitPixels(c.x - 18 * scale, c.y + 11 * scale, 36 * scale, 22 * scale);
        };
        const Obj<GameObject> n1 = panel->m_script->m_boxNum1, n2 = panel->m_script->m_boxNum2;
        ASSERT_NE(Tovrin1::Sys::cMisc::GetSharedMesh(n1), nullptr) << "the empty counter got a text object";
        EXPECT_GT(lit(n1), 20) << "*07";
        EXPECT_GT(lit(n2), 20) << "*99";
        EXPECT_GT(lit(specials->m_script->m_boxNum1), 20) << "*00";

        for (int i = 0; i < 2; ++i) {
            const Vector3 slot = point(specials->get_obj(), -21.0f + 42.0f * float(i), 15);
            Expect(slot.x, slot.y, kDebuffColor, "special slot " + std::to_string(i) + " in the supporters' place");
        }
        const Vector3 gone = point(specials->get_obj(), 42, 15);
        Expect(gone.x, gone.y, kPanelColor, "the supporter group hides");
        panel->Destroy();
        specials->Destroy();
        bp.antiEnemyDescriptionOfBike = bp.antiEnemyDescriptionOfWeapon = nullptr;
        End();
    }
}

TEST_F(ChaseHudPanelsPictureTest, TheAutoPlayButtonShowsOnAndOffAtTheTopRight) {
    if (IsSkipped())
        return;
    for (const ScreenSize& s : kPictureScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Begin(s);
        cMakeMap::m_IsAutoPlay = false;
        const Obj<mbAutoPlayButton> button = mbAutoPlayButton::createObj();
        Tovrin1::Sys::cGUIRoot::Add(button->gameObject());
        button->set_Activity(true);
        const Vector3 at = button->transform()->position();
        const Vector3 want =
            Tovrin1::Sys::cLayout::instance()->GetPosition(Tovrin1::Sys::eLayout::RIGHT, 597, 96, -100);
        EXPECT_NEAR(at.x, want.x, 0.01f);
        EXPECT_NEAR(at.y, want.y, 0.01f);
        EXPECT_GT(at.x, 0) << "on the right half";
        EXPECT_GT(at.y, 0) << "in the upper half";
        Render();
        Expect(at.x, at.y, kAutoOnColor, "on");
        button->set_Activity(false);
        Render();
        Expect(at.x, at.y, kAutoOffColor, "off");
        const float scale = Tovrin1::Sys::cLayout::instance()->guiScale();
        Expect(at.x + 40 * scale, at.y + 20 * scale, kAutoOffColor, "the sprite's own size, scaled to the layout");
        EXPECT_EQ(button->toggleSounds, 1);
        button->destroy();
        cMakeMap::m_IsAutoPlay = false;
        End();
    }
}

TEST_F(ChaseHudPanelsPictureTest, ARaidAnnouncementsBandCrossesTheUpperScreenWithItsTextInMidFlow) {
    if (IsSkipped())
        return;
    for (const ScreenSize& s : kPictureScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Begin(s);
        const Obj<GameObject> obj = mbChaseAnnounceMessage::CreateObj(System::String(u"RAID BOSS DOWN"), 0, nullptr,
                                                                      eChaseAnnounceMessageType::RAID_REPORT, nullptr);
        const Obj<mbChaseAnnounceMessage> a = obj->GetComponent<mbChaseAnnounceMessage>();
        // The band open and the text two seconds into its flow from the right edge, as the sequence leaves them
        // (the sequence itself runs in the announcement tests; here no frame loop runs).
        a->m_bgWindow->SetActive(true);
        a->m_bgWindow->transform()->set_localScale(Vector3(1, mbChaseAnnounceMessage::BACKGROUND_WINDOW_SCALE_Y, 1));
        a->m_textObjParent->SetActive(true);
        const Vector3 start = a->m_text->transform()->localPosition();
        a->m_text->transform()->set_localPosition(
            Vector3(start.x - 2 * 200 * a->m_screenWidth / 853, start.y, start.z));
        Render();
        const float scale = Tovrin1::Sys::cLayout::instance()->guiScale();
        const Vector3 band = a->m_bgWindow->transform()->position();
        EXPECT_NEAR(band.y,
                    Tovrin1::Sys::cLayout::instance()->GetPosition(Tovrin1::Sys::eLayout::CENTER, 426, 180, 0).y,
                    0.01f);
        EXPECT_GT(band.y, 0) << "in the upper half";
        for (const float x : {-0.45f, 0.0f, 0.45f})
            Expect(x * float(W), band.y - 10 * scale, kPlateColor, "the band across the screen");
        Expect(0, band.y + 40 * scale, Color(0, 0, 0, 1), "above the band's 0.7 height nothing");
        const Vector3 text = a->m_text->transform()->position();
        // 200 design units a second on the design width: 200 x W / 853 pixels a second on any screen.
        const float flowed = float(W) / 2 - text.x, perSecond = 200 * float(W) / 853;
        EXPECT_NEAR(flowed, 2 * perSecond, 1) << "the text started at the screen's right edge";
        EXPECT_GT(LitPixels(text.x + 2, text.y + 8 * scale, 60 * scale, 16 * scale), 30) << "its letters";
        End();
    }
}

} // namespace ChaseHudTests
