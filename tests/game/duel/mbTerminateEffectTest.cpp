// The finishing blow on a virtual clock: the slow motion of 0.1 and its end, the enemy's finishing voice heard a
// moment later, and the rare-drop panels of the chase HUD put up on the right by drop kind (from the mission
// start's reply, or both rows under the demo debugger).

#include <gtest/gtest.h>

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cRareDropPanel.h"
#include "game/data/model/ReplyValue.h"
#include "game/duel/cBattler.h"
#include "game/duel/mbDuelDemoDebugger.h"
#include "game/duel/mbDuelRoadCreator.h"
#include "game/duel/mbTerminateEffect.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/network/MissionResponses.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cVoice.h"
#include "tests/game/duel/DuelSceneFixture.h"
#include "tests/game/gui3d/OfflineSound.h"
#include "tests/game/mission/RaidTestSupport.h"
#include "tests/support/LogCapture.h"

#include <vector>

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Time;
using TavroEngine::Vector3;
using Tovrin1::Chase::cRareDropPanel;
using Tovrin1::Chase::mbRareDropPanel;

// Drives mbTerminateEffect in two ways: start() and then stepped frames until m_Running drops, for
// the time scale, the fades and the voice, or launchDropItem() called directly, for the panels.
// What the effect reacts to is set up as shared state: the mission start's reply, the debugger,
// the enemy, the voice service and the system hooks. TearDown clears the first three, and a test
// that touches anything else puts it back itself. Launched panels are read back as plain values
// and compared with positions worked out through the layout service.
class mbTerminateEffectTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        RegisterRareDropPanels();
    }
    void TearDown() override {
        // These statics outlive a test: a reply or a debugger left behind would give the next test
        // panels it does not expect. They are cleared before the base class takes the scene down,
        // since the debugger and the enemy belong to objects made in it.
        cMissionStartBridge::s_startMissionRes = nullptr;
        Common::Debugger = nullptr;
        Common::Enemy = nullptr;
        DuelSceneTest::TearDown();
    }
    Obj<mbTerminateEffect> NewEffect() {
        return GameObject::Create(System::String(u"DuelCamera"))->AddComponent<mbTerminateEffect>();
    }
    // The launched panels: prefab name, slot, position, pre-wait.
    struct Shown {
        std::string name;
        int32_t slot;
        Vector3 position;
        float delay;
    };
    // Copies the values out of the views, so the result can still be read after the panels are
    // destroyed. A view without a panel gets slot -9, which no case expects, so it fails a
    // comparison instead of dereferencing null.
    std::vector<Shown> Panels() const {
        std::vector<Shown> out;
        for (const Obj<mbRareDropPanel>& view : LaunchedRareDropPanels())
            out.push_back({view->gameObject()->name().ToUTF8(), view->m_panel != nullptr ? view->m_panel->m_Index : -9,
                           view->transform()->position(), view->m_PreWaitCount});
        return out;
    }
    // Where the layout puts a point under the right anchor.
    static Vector3 Right(float x, float y, float z) {
        const Obj<GameObject> probe = GameObject::Create(System::String(u"probe"));
        Sys::cLayout::SetPosition(probe->transform(), Sys::eLayout::RIGHT, x, y, z);
        const Vector3 p = probe->transform()->position();
        TavroEngine::Object::DestroyImmediate(probe);
        return p;
    }
    // The limit and lap counts are the same for every drop, so the cases differ only in kind,
    // entry index and flag. The enum goes into the map as an int64_t, like the other numbers.
    static Tovrin1::Network::StartMissionResponse::RareDrop Drop(GameEnum::DropType type, int64_t entry, bool isDrop) {
        return Tovrin1::Network::StartMissionResponse::RareDrop(ReplyMap()
                                                                    .Set("entry_index", entry)
                                                                    .Set("drop_type", int64_t(type))
                                                                    .Set("drop_flg", isDrop)
                                                                    .Set("drop_limit_count", int64_t(1))
                                                                    .Set("lap_count", int64_t(0)));
    }
};

TEST_F(mbTerminateEffectTest, TheFinishSlowsTimeToATenthAndTheEnemysVoiceFollows) {
    Gui3DTests::OfflineSound sound;
    sound.Start();
    {
        LogCapture quiet; // the voice table is not part of this test
        Sys::cVoice::Init(Sys::cVoice::CreatePlayerObject());
    }
    const Obj<TavroEngine::AudioClip> voice = sound.NewClip("boss_finish", 0.5f);
    const Obj<GameObject> boss = GameObject::Create(System::String(u"Boss"));
    const Obj<mbDuelOptionData> option = boss->AddComponent<mbDuelOptionData>();
    // The row gives the voice by name only. It has to match the name of the clip in the boss's
    // audio store, as the test later asks whether that very clip object is playing.
    const Ref<cDuelOptionData> row = MakeRef<cDuelOptionData>();
    row->Type = eDuelOption::FinishVoice;
    row->Value = System::String(u"boss_finish");
    option->m_Datas = MakeRef<System::Array<Ref<cDuelOptionData>>>(std::initializer_list<Ref<cDuelOptionData>>{row});
    boss->AddComponent<Tovrin1::Common::mbAudioStore>()->m_AudioClips =
        MakeRef<System::Array<Obj<TavroEngine::AudioClip>>>(std::initializer_list<Obj<TavroEngine::AudioClip>>{voice});
    Common::Enemy = MakeRef<cBattler>();
    Common::Enemy->setGameObject(boss);

    const Obj<mbTerminateEffect> effect = NewEffect();
    effect->start();
    bool slowed = false;
    int slowFrames = 0;
    // At most 120 frames, or 2 s: an effect that never ends fails the m_Running check below
    // instead of hanging the test.
    for (int i = 0; i < 120 && effect->m_Running; ++i) {
        Step(1.0 / 60.0);
        if (Time::timeScale() == mbTerminateEffect::TIME_RATIO) {
            slowed = true;
            ++slowFrames;
        }
    }
    EXPECT_TRUE(slowed);
    EXPECT_FALSE(effect->m_Running);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "back to 1.0 at the end";
    // The white-in (0.25 s) and then 0.03 s of game time at 0.1 (0.3 s).
    EXPECT_GE(slowFrames / 60.0, 0.28);
    // 0.25 s + 0.03 / 0.1 s = 0.55 s, about 33 frames at 60 a second. The two bounds together
    // accept 17 to 36 slowed frames.
    EXPECT_LE(slowFrames / 60.0, 0.6);
    bool heard = false;
    // Asked after every frame and not once at the end: the clip lasts only 0.5 s, so a single look
    // after 2 s could come when it is already over.
    for (int i = 0; i < 120 && !heard; ++i) {
        Step(1.0 / 60.0);
        heard = Sys::cVoice::IsPlaying(voice);
    }
    EXPECT_TRUE(heard) << "the enemy's finishing voice is played through the voice service";
    EXPECT_TRUE(Panels().empty()) << "no mission reply: no drops";
    // Taken down in the reverse order of the set-up: the voice service first, then the sound it
    // plays through.
    Sys::cVoice::Reset();
    sound.Stop();
}

TEST_F(mbTerminateEffectTest, RareDropPanelsGoUpOnTheRightByDropKind) {
    using GameEnum::DropType;
    // A row is two panels 128 apart (599 and 727), and the rows are 48 apart (264 and 312).
    const Vector3 upper = Right(599, 264, -520), upperRight = Right(727, 264, -520);
    const Vector3 lower = Right(599, 312, -520), lowerRight = Right(727, 312, -520);
    // A drop without its flag shows nothing, as with the Definite one at entry 0, and here the
    // flagged Definite ones at entries 1 and 2 show nothing either. The roulette row keeps slot 1
    // even when it moves up to the upper place.
    const struct {
        std::vector<Tovrin1::Network::StartMissionResponse::RareDrop> drops;
        std::vector<Shown> shown;
    } cases[] = {
        // A definite and a roulette drop: both rows, the roulette one 48 lower and 0.125 s later.
        {{Drop(DropType::DefiniteBoss, 0, true), Drop(DropType::RouletteBoss, 0, true)},
         {{"RareDropPanel21(Clone)", 0, upper, 0},
          {"RareDropPanel20(Clone)", 0, upperRight, 0},
          {"RareDropPanel11(Clone)", 1, lower, 0.125f},
          {"RareDropPanel10(Clone)", 1, lowerRight, 0.125f}}},
        // A roulette drop alone takes the upper place without a delay.
        {{Drop(DropType::Roulette, 0, true), Drop(DropType::Definite, 0, false), Drop(DropType::Definite, 1, true)},
         {{"RareDropPanel11(Clone)", 1, upper, 0}, {"RareDropPanel10(Clone)", 1, upperRight, 0}}},
        {{Drop(DropType::Definite, 2, true)}, {}},
    };
    for (const auto& c : cases) {
        auto reply = std::make_shared<Tovrin1::Network::StartMissionResponse>();
        reply->RareDrops = c.drops;
        cMissionStartBridge::s_startMissionRes = reply;
        const Obj<mbTerminateEffect> effect = NewEffect();
        effect->launchDropItem();
        const std::vector<Shown> shown = Panels();
        // Fatal on purpose: the loop below indexes both lists by the same i.
        ASSERT_EQ(shown.size(), c.shown.size());
        // The first 15 characters are "RareDropPanel" and its two digits, so the "(Clone)" ending
        // plays no part in the comparison.
        for (size_t i = 0; i < shown.size(); ++i) {
            // Names sort 21, 20, 11, 10: the same order as the cases list them.
            EXPECT_EQ(shown[i].name.substr(0, 15), c.shown[i].name.substr(0, 15));
            EXPECT_EQ(shown[i].slot, c.shown[i].slot) << shown[i].name;
            EXPECT_NEAR(shown[i].position.x, c.shown[i].position.x, 1e-3) << shown[i].name;
            EXPECT_NEAR(shown[i].position.y, c.shown[i].position.y, 1e-3) << shown[i].name;
            EXPECT_FLOAT_EQ(shown[i].delay, c.shown[i].delay) << shown[i].name;
        }
        // Without this the next case would count these panels as its own; the last case expects
        // none at all.
        DestroyLaunchedRareDropPanels();
    }
}

TEST_F(mbTerminateEffectTest, TheDemoDebuggerShowsBothRowsWithoutAMission) {
    EXPECT_EQ(mbTerminateEffect::checkBossRareDrop(), 0) << "without the mission start's reply";
    // No reply is set in this test, so the debugger alone accounts for the 3 and for the four
    // panels, two rows of two.
    Common::Debugger = GameObject::Create(System::String(u"debugger"))->AddComponent<mbDuelDemoDebugger>();
    EXPECT_EQ(mbTerminateEffect::checkBossRareDrop(), 3);
    NewEffect()->launchDropItem();
    EXPECT_EQ(Panels().size(), 4u);
}

TEST_F(mbTerminateEffectTest, ARaidShowsNoPanelsAtTheFinish) {
    RaidTests::SelectRaid(true);
    // The debugger is what brings up four panels in the test above, so an empty list here is due
    // to the raid.
    Common::Debugger = GameObject::Create(System::String(u"debugger"))->AddComponent<mbDuelDemoDebugger>();
    NewEffect()->launchDropItem();
    EXPECT_TRUE(Panels().empty());
    // TearDown does not touch the raid selection, so it is switched back here.
    RaidTests::SelectRaid(false);
}

TEST_F(mbTerminateEffectTest, TheFlashComesBackFromWhite) {
    std::vector<std::string> fades;
    // The hooks write into a local vector, so they must be cleared before the test returns. The
    // black fade is recorded too, so that an unwanted one would show up as an extra entry in the
    // list.
    Sys::SysServices().whiteOut = [&](float span) { fades.push_back("white out " + std::to_string(span)); };
    Sys::SysServices().whiteIn = [&](float span) { fades.push_back("white in " + std::to_string(span)); };
    Sys::SysServices().fadeIn = [&](float span) { fades.push_back("fade in " + std::to_string(span)); };
    const Obj<mbTerminateEffect> effect = NewEffect();
    effect->start();
    for (int i = 0; i < 120 && effect->m_Running; ++i)
        Step(1.0 / 60.0);
    Sys::SysServices().whiteOut = nullptr;
    Sys::SysServices().whiteIn = nullptr;
    Sys::SysServices().fadeIn = nullptr;
    // std::to_string prints six decimals, and 0.125 and 0.25 are exact in binary, so comparing the
    // text is reliable.
    EXPECT_EQ(fades, (std::vector<std::string>{"white out 0.125000", "white in 0.250000"}))
        << "a black fade in would turn the white flash black";
}

} // namespace
} // namespace Tovrin1::Duel
