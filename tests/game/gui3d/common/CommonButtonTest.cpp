// The common buttons: widths and face sizing (tables), rows and columns, and the press animation driven by the
// headless platform's input file through the touch registry.

#include <gtest/gtest.h>

#include "engine/animation/api/AnimationApi.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cCommonButton.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/gui3d/parts/mbCommonButton.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cTexObj.h"
#include "tests/game/gui3d/common/CommonAtlasFixture.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace Gui3DTests {

using namespace Tovrin1::Common;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Sys::cButtonReceiver;
using Tovrin1::Sys::eLayout;
using Tovrin1::Sys::eOriginIs;

class CommonButtonTest : public CommonAtlasTest {
protected:
    void SetUp() override {
        CommonAtlasTest::SetUp();
        ASSERT_TRUE(InstallTestFont());
        Tovrin1::Sys::cTexObj::Setup();
        prefab = MakeTestButtonPrefab(m_Clips);
    }
    void TearDown() override {
        Tovrin1::Sys::SysServices().fadeIsFade = nullptr;
        cButtonReceiver::Remove();
        Tovrin1::Sys::cTexObj::Remove();
        Tovrin1::Sys::cLayout::Remove();
        UninstallTestFont();
        DestroyClips(m_Clips);
        CommonAtlasTest::TearDown();
    }

    static float LabelWidth(const char16_t* text) {
        Tovrin1::Sys::cTextObj measure{Tovrin1::Sys::cTextObjParam()};
        measure.GenerateObj(System::String(text), eOriginIs::CENTER);
        return measure.textWid();
    }
    static Obj<mbCommonButton> ScriptOf(const Obj<GameObject>& button) {
        return button->GetComponent<mbCommonButton>();
    }

    Obj<GameObject> prefab;
    std::vector<int32_t> m_Clips;
};

// Caps 20 wide, centre part 10 at scale 1: a width of 0 takes the label between the caps plus one; the caps sit at
// the ends, the centre part is stretched between them.
TEST_F(CommonButtonTest, WidthsFollowTheLabelOrTheGivenWidthAndSizeBothFaces) {
    cCommonButton::Setup();
    ASSERT_NE(cCommonButton::s_inst, nullptr);
    const struct {
        float label;
        int32_t width, expected;
    } table[] = {{100, 0, 141}, {100, 200, 200}, {0, 0, 41}, {100, -5, 141}, {100.9f, 0, 141}};
    for (const auto& row : table)
        EXPECT_EQ(cCommonButton::s_inst->widthFor(row.label, row.width), row.expected)
            << row.label << ", " << row.width;

    const float ok = LabelWidth(u"OK");
    ASSERT_GT(ok, 0);
    for (int32_t width : {0, 200}) {
        SCOPED_TRACE(width);
        Obj<GameObject> button = cCommonButton::GenerateObj(System::String(u"OK"), width, nullptr);
        ASSERT_NE(button, nullptr);
        const float w = width > 0 ? float(width) : float(int32_t(40 + ok) + 1);
        EXPECT_EQ(cCommonButton::width(), int32_t(w));
        Obj<mbCommonButton> script = ScriptOf(button);
        for (const auto& parts : {script->m_normalParts, script->m_touchParts}) {
            EXPECT_FLOAT_EQ((*parts)[0]->transform()->localPosition().x, -w / 2 + 10);
            EXPECT_FLOAT_EQ((*parts)[1]->transform()->localScale().x, (w - 40) / 10);
            EXPECT_FLOAT_EQ((*parts)[2]->transform()->localPosition().x, w / 2 - 10);
        }
        ASSERT_NE(script->m_text, nullptr) << "the label is the behaviour's caption";
        EXPECT_EQ(script->m_text->transform()->parent(), button->transform());
        EXPECT_EQ(script->m_text->transform()->localPosition(), Vector3(0, 0, -1));
    }

    // Several labels share the widest rule, or a larger given width.
    const std::vector<System::String> texts = {System::String(u"NO"), System::String(u"CONTINUE"),
                                               System::String(u"BACK")};
    const int32_t widest = int32_t(40 + LabelWidth(u"CONTINUE")) + 1;
    for (int32_t width : {0, 300}) {
        const std::vector<Obj<GameObject>> row = cCommonButton::GenerateObjs(texts, width, nullptr);
        ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(cCommonButton::width(), std::max(width, widest));
        for (const Obj<GameObject>& b : row)
            EXPECT_FLOAT_EQ((*ScriptOf(b)->m_normalParts)[2]->transform()->localPosition().x,
                            float(std::max(width, widest)) / 2 - 10);
    }
}

// Bitmap-string labels follow the same rule with the string's measured width; a font outside the three takes the
// first; an empty label measures nothing, so its button is the caps plus one.
TEST_F(CommonButtonTest, BitmapStringLabelsSizeTheirButtonsByTheStringsWidth) {
    cCommonButton::Setup();
    const auto widthOf = [](eFont font, const char16_t* text) {
        auto measure = MakeRef<cCommonString>(font);
        measure->generateObj(System::String(text), eOriginIs::CENTER);
        return int32_t(40 + measure->textWid()) + 1;
    };
    const struct {
        eFont font, measuredAs;
        const char16_t* text;
    } table[] = {{eFont::HTECHNO1, eFont::HTECHNO1, u"123"},
                 {eFont::NRODIN1, eFont::NRODIN1, u"SKIP"},
                 {eFont(7), eFont::NRODIN1, u"SKIP"},
                 {eFont::HTECHNO2, eFont::HTECHNO2, u""}};
    for (const auto& row : table) {
        Obj<GameObject> button = cCommonButton::GenerateObj(row.font, System::String(row.text), 0, nullptr);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(cCommonButton::width(), widthOf(row.measuredAs, row.text)) << int(row.font);
        Obj<mbCommonButton> script = ScriptOf(button);
        ASSERT_NE(script->m_text, nullptr);
        EXPECT_EQ(script->m_text->transform()->localPosition(), Vector3(0, 0, -1));
    }
    EXPECT_EQ(widthOf(eFont::HTECHNO2, u""), 41);
    const std::vector<Obj<GameObject>> row =
        cCommonButton::GenerateObjs(eFont::NRODIN1, {System::String(u"1"), System::String(u"22222")}, 0, nullptr);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(cCommonButton::width(), widthOf(eFont::NRODIN1, u"22222"));
}

TEST_F(CommonButtonTest, GeneratorsAnswerNullWithoutSetupOrPrefab) {
    EXPECT_EQ(cCommonButton::GenerateObj(System::String(u"OK"), 0, nullptr), nullptr);
    EXPECT_EQ(cCommonButton::width(), 0);
    Tovrin1::Sys::cResources::Remove();
    Tovrin1::Sys::cResources::Setup(); // no atlas, no prefab
    LogCapture log;
    cCommonButton::Setup();
    EXPECT_EQ(cCommonButton::s_inst, nullptr);
    EXPECT_EQ(cCommonButton::GenerateObj(System::String(u"OK"), 0, nullptr), nullptr);
}

TEST_F(CommonButtonTest, RowsAndColumnsAreCentredOnTheirPosition) {
    Tovrin1::Sys::cLayout::Setup();
    Tovrin1::Sys::cLayout::instance()->Update();
    // The layout's design position for a reference point, to compare against.
    const auto designed = [](float x, float y) {
        Obj<GameObject> probe = GameObject::Create(System::String(u"Probe"));
        Tovrin1::Sys::cLayout::SetPosition(probe->transform(), eLayout::CENTER, x, y, 0);
        return probe->transform()->position();
    };
    std::vector<Obj<GameObject>> three, two, one;
    for (int i = 0; i < 3; ++i)
        three.push_back(GameObject::Create(System::String(u"B")));
    for (int i = 0; i < 2; ++i)
        two.push_back(GameObject::Create(System::String(u"B")));
    one.push_back(GameObject::Create(System::String(u"B")));
    cCommonButtonBase::ArrangeVertical(three, eLayout::CENTER, Vector3(100, 300, 0), 80);
    cCommonButtonBase::ArrangeHorizontal(two, eLayout::CENTER, Vector3(400, 300, 0), 200);
    cCommonButtonBase::ArrangeVertical(one, eLayout::CENTER, Vector3(100, 300, 0), 80);
    const float ys[] = {220, 300, 380};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(three[size_t(i)]->transform()->position(), designed(100, ys[i])) << "column " << i;
    EXPECT_EQ(two[0]->transform()->position(), designed(300, 300));
    EXPECT_EQ(two[1]->transform()->position(), designed(500, 300));
    EXPECT_EQ(one[0]->transform()->position(), designed(100, 300)) << "one button sits on the centre";
    cCommonButtonBase::ArrangeHorizontal({}, eLayout::CENTER, Vector3(), 10); // nothing to place
}

// The press animation from an input file: holding the button keeps the "Tap" clip at its half (0.2 s), the
// release plays it on to 0.4 s and calls back once, and reports during a screen fade are refused.
class CommonButtonInputTest : public CommonButtonTest {
protected:
    void SetUp() override {
        CommonButtonTest::SetUp();
        ASSERT_TRUE(m_Scripted.Start(m_Temp.Path()));
        cButtonReceiver::Setup();
        cCommonButton::Setup();
    }
    void TearDown() override {
        m_Scripted.Stop();
        CommonButtonTest::TearDown();
    }
    // One frame: the clock, the input, the touch registry, then the behaviours.
    void Step() {
        AdvanceTime(1.0 / 60);
        m_Scripted.Deliver();
        cButtonReceiver::Update();
        Frame();
    }
    float ClipTime(const Obj<GameObject>& button) {
        Ref<TavroEngine::AnimationState> tap =
            button->GetComponent<TavroEngine::Animation>()->GetState(System::String(u"Tap"));
        return tap->time();
    }

    TempDirectory m_Temp;
    GameSysTests::ScriptedInput m_Scripted;
};

TEST_F(CommonButtonInputTest, TheTapClipFollowsTheTouchAndTheCallbackRunsOnce) {
    std::vector<Obj<GameObject>> tapped;
    Obj<GameObject> button = cCommonButton::GenerateObj(System::String(u"OK"), 200,
                                                        [&](const Obj<GameObject>& obj) { tapped.push_back(obj); });
    ASSERT_NE(button, nullptr);
    button->transform()->set_position({0, 0, -100});
    Obj<mbCommonButton> script = ScriptOf(button);
    Step(); // Start: the clip's length sets the press times
    EXPECT_FLOAT_EQ(script->EFF_TIME, 0.4f);
    EXPECT_FLOAT_EQ(script->EFF_TIME_HALF, 0.2f);

    std::string lines = GameSysTests::ScriptedInput::Touch(2, "began", 50, 10);
    for (int f = 3; f < 40; ++f)
        lines += GameSysTests::ScriptedInput::Touch(f, "stationary", 50, 10);
    lines += GameSysTests::ScriptedInput::Touch(40, "ended", 50, 10);
    ASSERT_TRUE(m_Scripted.Load(lines));
    for (int f = 2; f < 40; ++f)
        Step();
    EXPECT_FLOAT_EQ(script->m_buttonTime, 0.2f) << "held at the pressed pose";
    EXPECT_FLOAT_EQ(ClipTime(button), 0.2f);
    EXPECT_TRUE(tapped.empty());

    Step(); // the release on the button: a tap
    EXPECT_EQ(tapped, std::vector<Obj<GameObject>>{button});
    float last = script->m_buttonTime;
    int frames = 0;
    while (script->m_buttonStat != mbButtonBase::STAT_IDLE && frames < 60) {
        EXPECT_GE(script->m_buttonTime, last);
        last = script->m_buttonTime;
        Step();
        ++frames;
    }
    // The last frame reaches the clip's end and returns to idle at once: the remaining 0.2 s were played.
    EXPECT_NEAR(last, 0.4f - 1.0f / 60, 1e-4f);
    EXPECT_NEAR(float(frames) / 60, 0.2f, 1.5f / 60) << "played on to the clip's end";
    EXPECT_EQ(script->m_buttonTime, 0.0f) << "then back to idle";
    EXPECT_FALSE(button->GetComponent<TavroEngine::Animation>()->isPlaying()) << "and the clip stopped";
    EXPECT_EQ(tapped.size(), 1u);
}

TEST_F(CommonButtonInputTest, ReportsDuringAScreenFadeAreRefused) {
    int taps = 0;
    Obj<GameObject> button =
        cCommonButton::GenerateObj(System::String(u"OK"), 200, [&](const Obj<GameObject>&) { ++taps; });
    button->transform()->set_position({0, 0, -100});
    Step();
    bool fading = true;
    Tovrin1::Sys::SysServices().fadeIsFade = [&fading] { return fading; };
    ASSERT_TRUE(m_Scripted.Load(GameSysTests::ScriptedInput::Touch(3, "began", 0, 0) +
                                GameSysTests::ScriptedInput::Touch(4, "stationary", 0, 0) +
                                GameSysTests::ScriptedInput::Touch(5, "ended", 0, 0)));
    for (int f = 2; f < 10; ++f)
        Step();
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(ScriptOf(button)->m_buttonTime, 0.0f) << "not pressed either";

    fading = false;
    ASSERT_TRUE(m_Scripted.Load(GameSysTests::ScriptedInput::Tap(12, 0, 0)));
    for (int f = 10; f < 16; ++f)
        Step();
    EXPECT_EQ(taps, 1);
}

// The touched face shows only while m_texIsTouch is set; the caption follows the normal face's scale.
TEST_F(CommonButtonTest, TheFaceFollowsTheTouchFlagAndTheCaptionTheNormalScale) {
    cCommonButton::Setup();
    Obj<GameObject> button = cCommonButton::GenerateObj(System::String(u"OK"), 200, nullptr);
    Obj<mbCommonButton> script = ScriptOf(button);
    script->m_normal->transform()->set_localScale(Vector3(0.9f, 0.9f, 1));
    Frame();
    EXPECT_TRUE(script->m_normal->activeSelf());
    EXPECT_FALSE(script->m_touch->activeSelf());
    EXPECT_EQ(script->m_text->transform()->localScale(), Vector3(0.9f, 0.9f, 1));
    script->m_texIsTouch = true;
    Frame();
    EXPECT_FALSE(script->m_normal->activeSelf());
    EXPECT_TRUE(script->m_touch->activeSelf());
    // SetLayer: the faces' parts themselves and the whole caption.
    script->SetLayer(5);
    EXPECT_EQ((*script->m_touchParts)[1]->layer(), 5);
    EXPECT_EQ(script->m_text->layer(), 5);
    EXPECT_NE(script->m_normal->layer(), 5) << "the face objects themselves are left";
}

} // namespace Gui3DTests

namespace Gui3DTests {

// The icon button: its quad at its texture's size, the hit rectangle around the design position; without the
// texture nothing is made and nothing is hit.
TEST_F(CommonButtonTest, AnIconButtonsHitRectangleSurroundsItsPlace) {
    Tovrin1::Sys::cLayout::Setup();
    Tovrin1::Sys::cLayout::instance()->Update();
    Tovrin1::Sys::cResources::RegistLoadedAssets(
        "Icons", {{"Assets/ABResources/Test/icon.png", TavroEngine::Texture2D::Create(64, 32)}});
    cButtonIcon icon("Assets/ABResources/Test/icon.png", eLayout::LEFT, 100, 50, -10);
    ASSERT_NE(icon.m_obj, nullptr);
    EXPECT_EQ(icon.m_rect, TavroEngine::Rect(68, 34, 64, 32));
    EXPECT_FALSE(icon.IsTap());
    icon.set_isTap(true);
    EXPECT_TRUE(icon.isTap()) << "stays until the owner resets it";
    icon.Show(false);
    EXPECT_FALSE(icon.m_obj->activeSelf());
    Obj<GameObject> quad = icon.m_obj;
    icon.Destroy();
    Frame();
    EXPECT_EQ(quad, nullptr);
    EXPECT_EQ(icon.m_obj, nullptr);
    // The hit box outlives the quad: its handler still goes on to the immediate-mode calls, which this program,
    // outside any GUI pass and without the GUI module, refuses by throwing.
    EXPECT_ANY_THROW(icon.OnGUI());

    LogCapture log;
    cButtonIcon missing("Assets/ABResources/Test/none.png", eLayout::LEFT, 100, 50, -10);
    EXPECT_EQ(missing.m_obj, nullptr);
    EXPECT_FALSE(missing.OnGUI());
    EXPECT_TRUE(log.Contains("no texture")) << log.Text();
}

} // namespace Gui3DTests
