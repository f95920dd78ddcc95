// The music service on the offline output: the intro-to-loop hand-over on the sample clock, cross-fades and the
// plain change of piece, a replay of the playing piece, ducking, pieces that wait for their bundles and the release
// pass after a scene load.

#include "tests/game/sys/SoundServicesFixture.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/ResourceManager.h"
#include "engine/player/TimeManager.h"
#include "engine/audio/api/Audio.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptableObject.h"
#include "game/data/session/GameSetting.h"
#include "game/sys/cBgm.h"
#include "game/sys/cResources.h"
#include "platform/sound/SoundKit.h"
#include "tests/support/LogCapture.h"

namespace MusicServiceTestCases {

using namespace Tovrin1::Sys;
using TavroEngine::AudioClip;
using Stat = cBgmPlayer::eStat;

Ref<cBgmSpec> Spec(const char16_t* abName, const char16_t* clip0, const char16_t* clip1, float fout) {
    Ref<cBgmSpec> spec = MakeRef<cBgmSpec>();
    spec->abName = abName != nullptr ? System::String(abName) : System::String();
    spec->clip0 = System::String(clip0);
    spec->clip1 = clip1 != nullptr ? System::String(clip1) : System::String();
    spec->fout = fout;
    return spec;
}

class MusicServiceTest : public SoundServicesTest {
protected:
    void SetUp() override {
        SoundServicesTest::SetUp();
        GameSetting::set_BgmVolume(100);
        TavroEngine::Application::set_targetFrameRate(30);
        table = TavroEngine::ScriptableObject::CreateInstance<cBgmSpecObject>();
        assets.push_back(table->GetInstanceID());
        table->m_resourceDir1 = System::String(u"Sound/Music");
        table->m_resourceDir2 = System::String(u"Assets/ABResources/Sound/Bgm/");
        table->m_spec = MakeRef<System::Array<Ref<cBgmSpec>>>(std::initializer_list<Ref<cBgmSpec>>{
            Spec(u"bgm_a", u"intro_a", u"loop_a", 0.5f), // BGM_001: intro and loop from a bundle
            Spec(u"bgm_b", u"whole_b", nullptr, 0.0f),   // SARVEK_FANFARE: one looping clip
            Spec(u"", u"bgm_title_intro", u"bgm_title_loop", 0.0f), // BGM_MENU_001: built in, title timing
            Spec(u"bgm_d", u"whole_d", u"missing_loop", 0.0f),      // a loop clip that is not there
        });
        AddBuiltin("Param/BgmSpecObject", table.As<TavroEngine::Object>());
        host = NewObject("BgmPlayer");
    }

    void RegisterA(float introSeconds = 2.0f) {
        RegisterBundle("bgm_a", {{"Assets/ABResources/Sound/Bgm/intro_a.wav", NewClip("intro_a", 0.125f, introSeconds)},
                                 {"Assets/ABResources/Sound/Bgm/loop_a.wav", NewClip("loop_a", 0.25f)}});
    }
    void RegisterB() {
        RegisterBundle("bgm_b", {{"Assets/ABResources/Sound/Bgm/whole_b.wav", NewClip("whole_b", 0.5f)}});
    }
    // Frames of the music's clock, with its per-frame update.
    void Run(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            Step(dt);
            cBgm::Update();
        }
    }
    std::vector<float> Mix(unsigned frames) {
        audio->Update();
        sound::System& kit = *audio->GetSystem();
        kit.ClearOfflineBuffer();
        kit.mixOffline(frames);
        return kit.GetOfflineBuffer();
    }
    Ref<cBgmPlayer> Current() { return cBgm::player(cBgm::playerIndex()); }

    Obj<cBgmSpecObject> table;
    Obj<TavroEngine::GameObject> host;
};

TEST_F(MusicServiceTest, InitReadsTheTableAndTheVolumePreference) {
    GameSetting::set_BgmVolume(60);
    TavroEngine::Application::set_targetFrameRate(-1);
    cBgm::Init(host);
    EXPECT_EQ(TavroEngine::Application::targetFrameRate(), 30);
    EXPECT_FLOAT_EQ(cBgm::volume(), 0.6f);
    EXPECT_EQ(host->GetComponents<TavroEngine::AudioSource>()->Length(), 4);
    EXPECT_EQ(cBgm::RES_LOCATION1(), "Sound/Music/") << "a slash is added";
    EXPECT_EQ(cBgm::RES_LOCATION2(), "Assets/ABResources/Sound/Bgm/");
    EXPECT_TRUE((*table->m_spec)[2]->abName.IsNull()) << "an empty bundle name means built in";
    EXPECT_TRUE(cBgm::IsPreloaded(eBgmId::BGM_MENU_001));
    EXPECT_TRUE(cBgm::IsPreloaded(eBgmId::BGM_TITLE)) << "an id without a row";
    EXPECT_FALSE(cBgm::IsPreloaded(eBgmId::BGM_001));
    for (int percent : {150, -5}) {
        cBgm::setVolumePercent(percent);
        EXPECT_FLOAT_EQ(cBgm::volume(), percent > 0 ? 1.0f : 0.0f);
    }

    cBgm::Reset();
    SetManagerPtrInContext(kResourceManagerSlot, nullptr);
    LogCapture log;
    cBgm::Init(host);
    EXPECT_TRUE(log.Contains("ASSERT:no BgmSpecObject"));
    cBgm::Play(eBgmId::BGM_001);
    EXPECT_FALSE(cBgm::isPlaying());
    SetManagerPtrInContext(kResourceManagerSlot, resources);
}

TEST_F(MusicServiceTest, TheLoopPartTakesOverJustBeforeTheIntroEnds) {
    // Ordinary pieces hand over 0.1 s before the intro's end, title pieces 1.1 s before.
    const struct {
        eBgmId id;
        float introSeconds;
        float handOver;
    } rows[] = {{eBgmId::BGM_001, 1.0f, 0.9f}, {eBgmId::BGM_MENU_001, 2.0f, 0.9f}};
    RegisterA(1.0f);
    RegisterBundle("built-in", {{"Sound/Music/bgm_title_intro", NewClip("bgm_title_intro", 0.125f, 2.0f)},
                                {"Sound/Music/bgm_title_loop", NewClip("bgm_title_loop", 0.25f)}});
    cBgm::Init(host);
    for (const auto& row : rows) {
        cBgm::Play(row.id, 0.0f, false);
        ASSERT_TRUE(cBgm::isPlaying()) << int(row.id);
        Ref<cBgmPlayer> player = Current();
        EXPECT_EQ(player->stat(), Stat::PLAY);
        // The loop source stays silent for three frames at 30 per second.
        EXPECT_FLOAT_EQ(player->loopDelay(), 0.1f);
        EXPECT_EQ(player->audio1()->volume(), 0.0f);
        Run(0.1f);
        EXPECT_EQ(player->audio1()->volume(), 1.0f);

        const std::vector<float> out = Mix(unsigned(kRate * (row.introSeconds + 0.2f)));
        auto at = [&](float seconds) { return out[size_t(seconds * kRate) * 2]; };
        EXPECT_FLOAT_EQ(at(row.handOver - 0.02f), 0.125f) << "intro alone";
        EXPECT_FLOAT_EQ(at(row.handOver + 0.02f), 0.375f) << "the loop has started under the intro's tail";
        EXPECT_FLOAT_EQ(at(row.introSeconds + 0.05f), 0.25f) << "the loop alone";
        cBgm::Stop(0.0f);
        EXPECT_FALSE(cBgm::isPlaying());
    }
}

TEST_F(MusicServiceTest, AMissingLoopClipLetsTheIntroLoopAlone) {
    RegisterBundle("bgm_d", {{"Assets/ABResources/Sound/Bgm/whole_d.wav", NewClip("whole_d", 0.125f, 0.5f)}});
    cBgm::Init(host);
    cBgm::Play(eBgmId::BGM_VQ7OST_02_19_FAIRDOME, 0.0f, false);
    ASSERT_TRUE(cBgm::isPlaying());
    EXPECT_TRUE(Current()->audio0()->loop());
    const std::vector<float> out = Mix(kRate);
    EXPECT_FLOAT_EQ(out[size_t(0.75f * kRate) * 2], 0.125f);
}

TEST_F(MusicServiceTest, CrossFadesAndPlainChangesOfPiece) {
    RegisterA();
    RegisterB();
    cBgm::Init(host);
    cBgm::Play(eBgmId::BGM_001, 0.0f, false);
    Ref<cBgmPlayer> first = Current();
    EXPECT_EQ(cBgm::playerIndex(), 1) << "every play switches to the other player";

    // Cross-fade over a second: both fades run at once.
    cBgm::Play(eBgmId::SARVEK_FANFARE, 1.0f, true);
    Ref<cBgmPlayer> second = Current();
    ASSERT_NE(first, second);
    EXPECT_EQ(first->stat(), Stat::STOP_FADEOUT);
    EXPECT_EQ(second->stat(), Stat::PLAY_FADEIN);
    Run(0.5f);
    EXPECT_NEAR(first->nowVolume(), 0.5f, 1e-4f);
    EXPECT_NEAR(second->nowVolume(), 0.5f, 1e-4f);
    EXPECT_NEAR(Mix(64)[0], 0.5f * 0.125f + 0.5f * 0.5f, 1e-4f);
    Run(0.55f);
    EXPECT_EQ(first->stat(), Stat::NONE);
    EXPECT_EQ(second->stat(), Stat::PLAY);
    EXPECT_FLOAT_EQ(Mix(64)[0], 0.5f);
    EXPECT_EQ(cBgm::unloadList(), std::vector<std::string>{"bgm_a"}) << "the stopped piece's bundle";

    // Without cross-fade: the old piece fades out over the span, then the new one starts at full level.
    cBgm::Play(eBgmId::BGM_001, 0.5f, false);
    Ref<cBgmPlayer> third = Current();
    EXPECT_EQ(third->stat(), Stat::PLAY_DELAY);
    Run(0.25f);
    EXPECT_FALSE(third->isPlaying());
    EXPECT_NEAR(second->nowVolume(), 0.5f, 1e-4f);
    Run(0.3f);
    EXPECT_TRUE(third->isPlaying());
    EXPECT_EQ(third->nowVolume(), 1.0f);
    EXPECT_FALSE(second->isPlaying());

    // Cross-fade with span 0: the old piece stops at once, the new one is at full level.
    cBgm::Play(eBgmId::SARVEK_FANFARE, 0.0f, true);
    EXPECT_FALSE(third->isPlaying());
    EXPECT_EQ(Current()->nowVolume(), 1.0f);
    EXPECT_EQ(Current()->stat(), Stat::PLAY);
}

TEST_F(MusicServiceTest, ReplayingThePlayingPieceDoesNotRestartIt) {
    RegisterA();
    cBgm::Init(host);
    cBgm::Play(eBgmId::BGM_001, 0.0f, false);
    Ref<cBgmPlayer> player = Current();
    cBgm::Ducking(0.5f, 0.0f);
    Run(0.05f);
    EXPECT_EQ(player->stat(), Stat::DUCKING);
    EXPECT_FLOAT_EQ(player->nowVolume(), 0.5f);
    Mix(kRate / 2); // half a second of the intro has played

    cBgm::Play(eBgmId::BGM_001);
    EXPECT_EQ(Current(), player) << "the player that holds the piece stays current";
    EXPECT_EQ(player->stat(), Stat::PLAY_FADEIN);
    Run(0.1f);
    EXPECT_NEAR(player->nowVolume(), 0.7f, 1e-4f) << "back up at two per second";
    Run(0.4f);
    EXPECT_EQ(player->stat(), Stat::PLAY);
    // Not restarted: the intro goes on from 0.5 s and ends 1.5 s later, where the loop plays alone (a restarted
    // intro would still sound).
    const std::vector<float> out = Mix(unsigned(kRate * 1.6f));
    EXPECT_FLOAT_EQ(out[size_t(1.55f * kRate) * 2], 0.25f);

    // Cross-fade of span 0 to the playing piece: full level at once and the loop silent for a second.
    cBgm::Play(eBgmId::BGM_001, 0.0f, true);
    EXPECT_EQ(player->nowVolume(), 1.0f);
    EXPECT_EQ(player->loopDelay(), 1.0f);
    EXPECT_EQ(player->audio1()->volume(), 0.0f);
}

TEST_F(MusicServiceTest, DuckingActsOnlyOnPlayingMusic) {
    RegisterA();
    cBgm::Init(host);
    cBgm::DuckingIn();
    EXPECT_EQ(Current()->stat(), Stat::NONE);
    cBgm::Play(eBgmId::BGM_001, 0.0f, false);
    cBgm::DuckingIn();
    Run(0.35f);
    EXPECT_EQ(Current()->stat(), Stat::DUCKING);
    EXPECT_NEAR(Mix(64)[0], 0.0625f, 1e-4f);
    cBgm::DuckingOut();
    Run(0.35f);
    EXPECT_EQ(Current()->stat(), Stat::PLAY);
}

// A piece waiting for its bundle is on its way (isComing); once it plays it is too, and a stopped player is not.
TEST_F(MusicServiceTest, PiecesWaitForTheirBundlesAndOnlyTheLastRequestPlays) {
    cBgm::Init(host);
    EXPECT_FALSE(cBgm::isComing()) << "nothing asked for";
    cBgm::Play(eBgmId::BGM_001);
    cBgm::Play(eBgmId::SARVEK_FANFARE);
    EXPECT_FALSE(cBgm::isPlaying());
    EXPECT_TRUE(cBgm::isComing()) << "its bundle is awaited";
    EXPECT_EQ(cBgm::specToPlay().Get(), (*table->m_spec)[1].Get());

    RegisterA(); // the first request's bundle arrives: nobody waits for it
    Run(0.05f);
    EXPECT_FALSE(cBgm::isPlaying());
    EXPECT_EQ(cBgm::unloadList(), std::vector<std::string>{"bgm_a"});
    RegisterB();
    Run(0.05f);
    EXPECT_TRUE(cBgm::isPlaying());
    EXPECT_TRUE(cBgm::isComing());
    EXPECT_EQ(cBgm::specToPlay(), nullptr);

    // The release pass after a scene load keeps what still plays.
    cBgm::AddUnload("bgm_b");
    cBgm::AddUnload("bgm_b");
    EXPECT_EQ(cBgm::unloadList().size(), 2u);
    cBgm::Unload();
    EXPECT_FALSE(cResources::IsRegistAssetBundle("bgm_a"));
    EXPECT_TRUE(cResources::IsRegistAssetBundle("bgm_b"));
    EXPECT_TRUE(cBgm::unloadList().empty());
    EXPECT_EQ(Current()->ToString(), System::String(u"bgm_b"));

    // A stop with the piece's own fade-out of 0 stops at once.
    cBgm::Stop();
    EXPECT_FALSE(cBgm::isPlaying());
    EXPECT_FALSE(cBgm::isComing());
    EXPECT_EQ(Current()->ToString(), System::String(u"nullSpec"));
}

// A built-in piece whose clip is not there plays nothing and is not on its way (a wait for it would be in vain); a
// piece given a delay is on its way until it plays.
TEST_F(MusicServiceTest, APieceWithoutItsClipIsNotOnItsWay) {
    cBgm::Init(host);
    cBgm::Play(eBgmId::BGM_MENU_001, 0.0f, false);
    EXPECT_FALSE(cBgm::isPlaying());
    EXPECT_FALSE(cBgm::isComing());
    RegisterB();
    cBgm::Play(eBgmId::SARVEK_FANFARE, 0.0f, false); // nothing plays: no delay
    ASSERT_TRUE(cBgm::isPlaying());
    cBgm::Play(eBgmId::BGM_MENU_001, 0.5f, false); // after the playing piece's half-second fade
    EXPECT_TRUE(cBgm::isComing());
    Run(1.0f);
    EXPECT_FALSE(cBgm::isPlaying());
    EXPECT_FALSE(cBgm::isComing());
}

TEST_F(MusicServiceTest, MusicFadesRunOnUnscaledTime) {
    RegisterA();
    cBgm::Init(host);
    cBgm::Play(eBgmId::BGM_001, 0.5f, true);
    time->SetTimeScale(0.0f);
    Run(0.25f);
    EXPECT_NEAR(Current()->nowVolume(), 0.5f, 1e-4f);
    time->SetTimeScale(1.0f);
}

} // namespace MusicServiceTestCases
