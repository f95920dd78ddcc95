// The skip icon on a test chase/duel atlas, touched through the headless platform's input file.

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/parts/cSkipIcon.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseFade.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/TempDirectory.h"

namespace {

using Tovrin1::Common::cSkipIcon;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

// A pause fade that is showing exactly while `on`.
class FakePauseFade : public Tovrin1::Sys::iPauseFade {
public:
    // The calls that would start, set or advance a fade do nothing, so the state changes only when
    // the test flips `on`.
    void fadeStart(const TavroEngine::Color&, float, float) override {}
    void fadeSet(const TavroEngine::Color&, float) override {}
    bool isFade() override { return on; }
    // Agrees with isFade(): fully opaque while showing and clear otherwise, with no steps between.
    float alpha() override { return on ? 1.0f : 0.0f; }
    void Update() override {}
    void Destroy() override {}
    bool on = false;
};

// Fixture that feeds touches from a script to the button receiver. SetUp starts the input, then
// the resources, then the receiver; TearDown undoes them in reverse, after the atlas and the pause
// manager, which live on top of them.
class SkipIconTest : public Gui3DTests::Gui3DTest {
protected:
    void SetUp() override {
        Gui3DTest::SetUp();
        // If the input cannot start, the ASSERT ends SetUp and the test body is not run, while
        // TearDown still is.
        ASSERT_TRUE(m_Scripted.Start(m_Temp.Path()));
        Tovrin1::Sys::cResources::Setup();
        Tovrin1::Sys::cButtonReceiver::Setup();
    }
    void TearDown() override {
        // The atlas is shared state. Left alive, it would give an icon to the test that expects
        // none.
        Tovrin1::Common::cChaseDuelAtlas::Destroy();
        Tovrin1::Sys::cPauseManager::Remove();
        // The factory set by the pause test holds a reference to its fade; an empty one releases
        // it and keeps it away from later tests.
        Tovrin1::Sys::cPauseManager::SetFadeFactory({});
        Tovrin1::Sys::cButtonReceiver::Remove();
        Tovrin1::Sys::cResources::Remove();
        m_Scripted.Stop();
        Gui3DTest::TearDown();
    }
    // The chase/duel atlas with its skip sprite, where the game loads it.
    void RegisterAtlas() {
        const Obj<mbAtlas> atlas = GameObject::Create(System::String(u"ChaseDuel"))->AddComponent<mbAtlas>();
        atlas->m_texWid = atlas->m_texHei = 256;
        atlas->m_material = TavroEngine::Material::Create(Tovrin1::Sys::cMisc::GetGUIShader());
        atlas->m_material->set_mainTexture(TavroEngine::Texture2D::Create(256, 256));
        atlas->m_info = MakeRef<System::Collections::Generic::List<Ref<Tovrin1::Sys::cAtlasInfo>>>();
        // Half of the 256 wide page and a quarter of its height, which matches the 128 x 64 given
        // as the sprite's size.
        atlas->m_info->Add(MakeRef<Tovrin1::Sys::cAtlasInfo>(System::String(u"ic_skip"), 0.0f, 0.0f, 0.5f, 0.25f, 128,
                                                             64));
        Tovrin1::Sys::cResources::RegistLoadedAssets(
            "ChaseDuel", {{Tovrin1::Common::cChaseDuelAtlas::PREFAB_PATH, atlas->gameObject()}});
    }
    // One step is one frame of the script. Touches are delivered before the receiver looks at
    // them, and the behaviours run last, so a touch written for frame n has reached the icon when
    // step n returns.
    void Step() {
        AdvanceTime(1.0 / 60);
        m_Scripted.Deliver();
        Tovrin1::Sys::cButtonReceiver::Update();
        Frame();
    }
    static std::string Touch(int frame, const char* phase, float x, float y) {
        return GameSysTests::ScriptedInput::Touch(frame, phase, x, y);
    }

    TempDirectory m_Temp;
    GameSysTests::ScriptedInput m_Scripted;
};

TEST_F(SkipIconTest, AnyContactMarksTheIconAndIsClickedAnswersItOnce) {
    RegisterAtlas();
    // Placed in world units (no layout): the icon's centre at (200, 100), 124 x 64.
    const Ref<cSkipIcon> icon = MakeRef<cSkipIcon>(Tovrin1::Sys::eLayout::CENTER, Vector3(0, 0, -100));
    ASSERT_NE(icon->gameObject(), nullptr);
    icon->gameObject()->transform()->set_position({200, 100, -100});
    // The icon covers x 138 to 262 and y 68 to 132. So (400, 100) is beside it, (250, 120) is on
    // it and (250, 300) is above it.
    ASSERT_TRUE(m_Scripted.Load(Touch(1, "began", 400, 100) + Touch(2, "ended", 400, 100) + // beside it
                                Touch(4, "began", 250, 120) + Touch(5, "stationary", 250, 120) +
                                Touch(6, "moved", 250, 300) + Touch(7, "ended", 250, 300) +
                                Touch(10, "began", 200, 100) + Touch(11, "ended", 200, 100)));
    Step();
    Step();
    Step();
    EXPECT_FALSE(icon->isClicked()) << "a tap beside the icon";
    Step(); // frame 4: a touch begins on the icon and is still held
    EXPECT_TRUE(icon->isClicked()) << "a touch not released yet counts";
    // Reading the answer clears the mark, so a second read in the same frame is false.
    EXPECT_FALSE(icon->isClicked()) << "once per report";
    Step();
    Step(); // frame 6: it slides off
    // The reads in frame 4 cleared the mark, so this one comes from frames 5 and 6, and sliding
    // off has not taken it back.
    EXPECT_TRUE(icon->isClicked());
    Step();
    Step();
    // Destroy drops the object at once. The icon itself can still be asked afterwards, and the tap
    // in frame 11 must not reach it.
    icon->Destroy();
    EXPECT_EQ(icon->gameObject(), nullptr);
    Step();
    Step();
    Step(); // frame 11: a tap where the icon was
    EXPECT_FALSE(icon->isClicked()) << "unregistered with Destroy";
}

TEST_F(SkipIconTest, TheIconShrinksToNothingWhilePausedAndComesBackAfter) {
    RegisterAtlas();
    const Ref<cSkipIcon> icon = MakeRef<cSkipIcon>(Tovrin1::Sys::eLayout::CENTER, Vector3(100, 100, -100));
    ASSERT_NE(icon->gameObject(), nullptr);
    // Taken before the pause, so the icon is compared with the scale its layout gave it and not
    // with a fixed 1.
    const Vector3 scale = icon->gameObject()->transform()->localScale();
    Ref<FakePauseFade> fade = MakeRef<FakePauseFade>();
    // Set before Start, so that the manager works with the test's fade; the lambda returns the
    // same object whatever value it is given.
    Tovrin1::Sys::cPauseManager::SetFadeFactory([fade](float) -> Ref<Tovrin1::Sys::iPauseFade> { return fade; });
    Tovrin1::Sys::cPauseManager::Start();
    Frame();
    // The manager has started but the fade is not showing, so the icon keeps its size. It is the
    // fade that hides it, not the start.
    EXPECT_EQ(icon->gameObject()->transform()->localScale(), scale);
    fade->on = true;
    Frame();
    EXPECT_EQ(icon->gameObject()->transform()->localScale(), Vector3(0, 0, 0));
    fade->on = false;
    Frame();
    EXPECT_EQ(icon->gameObject()->transform()->localScale(), scale);
    icon->Destroy();
}

TEST_F(SkipIconTest, WithoutTheAtlasThereIsNoIconAndNothingToSkip) {
    // No atlas is registered. The constructor still succeeds, and isClicked and Destroy must work
    // without an object behind them.
    const Ref<cSkipIcon> icon = MakeRef<cSkipIcon>(Tovrin1::Sys::eLayout::CENTER, Vector3(100, 100, -100));
    EXPECT_EQ(icon->gameObject(), nullptr);
    EXPECT_FALSE(icon->isClicked());
    icon->Destroy();
}

} // namespace
