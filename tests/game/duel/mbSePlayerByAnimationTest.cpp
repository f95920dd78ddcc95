// The sound players of the duel's animations: voices by clip name, the timed list after a boot, the ring of 32
// event handles, the shield's say over heavy and light impacts, and the manager booting and ending by label.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cQteBarrier.h"
#include "game/duel/mbDuelMotionSet.h"
#include "game/data/util/Logger.h"
#include "game/duel/mbSePlayerByAnimation.h"
#include "game/duel/mbSePlayerManager.h"
#include "game/sys/cSe.h"
#include "tests/game/duel/DuelSceneFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/game/gui3d/OfflineSound.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;

// Drives a sound player, and the manager above it, against an offline sound system and reads the
// results from the player's own counters and slots. Player builds an object named after its label,
// with two clips that the tests then request by index, by name or by engine message. Most tests
// must call boot() first, because the event ring takes requests only while the player is active.
// Accepted requests raise m_RingRequests, which is how a test tells a played sound from a dropped
// one.
class mbSePlayerByAnimationTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        m_Sound.Start();
    }
    void TearDown() override {
        // The shield flag is static and outlives the test, so it is cleared here; left on, it
        // would mute heavy impacts in whichever test runs next.
        cQteBarrier::set_IsBarrierOn(false);
        // Sound stops before the scene is torn down, the reverse of the order in SetUp.
        m_Sound.Stop();
        DuelSceneTest::TearDown();
    }
    Obj<TavroEngine::AudioClip> Clip(const char* name) { return m_Sound.NewClip(name, 0.25f); }
    // The player comes back not yet booted and with m_PlayDatas untouched. Tests rely on the clip
    // order: index 0 is the heavy impact, index 1 the light one.
    Obj<mbSePlayerByAnimation> Player(const char16_t* label) {
        const Obj<GameObject> obj = GameObject::Create(System::String(label));
        const Obj<mbSePlayerByAnimation> player = obj->AddComponent<mbSePlayerByAnimation>();
        player->m_Label = System::String(label);
        player->m_AudioClips = MakeRef<System::Array<Obj<TavroEngine::AudioClip>>>(2);
        (*player->m_AudioClips)[0] = Clip("se_hit_big");
        (*player->m_AudioClips)[1] = Clip("se_hit_small");
        return player;
    }
    Gui3DTests::OfflineSound m_Sound;
};

TEST_F(mbSePlayerByAnimationTest, VoicesAreKnownByTheirClipNames) {
    // The name has to be whole and in the right place: "se_duel_kael" is one letter short, and
    // "Na_kaelo" holds the full name but its capital keeps it from counting as the "na_" prefix.
    const struct {
        const char* name;
        bool voice;
    } cases[] = {{"na_kaelo_attack", true}, {"se_kaelo_shout", true}, {"se_duel_kaelo_lv3", true},
                 {"se_duel_hit", false},    {"Na_kaelo", false},      {"se_duel_kael", false}};
    for (const auto& c : cases)
        EXPECT_EQ(mbSePlayerByAnimation::IsVoice(c.name), c.voice) << c.name;
}

TEST_F(mbSePlayerByAnimationTest, TheTimedListStartsAfterABootAndTheRingWraps) {
    const Obj<mbSePlayerByAnimation> player = Player(u"duel_attack_KaeloL3");
    player->m_PlayDatas = MakeRef<System::Array<Ref<cSePlayData>>>(2);
    (*player->m_PlayDatas)[0] = MakeRef<cSePlayData>(); // StartTime 0, no clip
    (*player->m_PlayDatas)[1] = MakeRef<cSePlayData>();
    (*player->m_PlayDatas)[1]->StartTime = 0.5f;
    Step();
    EXPECT_FALSE(player->m_Active) << "inactive until booted";
    player->boot();
    Step();
    // The flag marks the entry as handled once its time has come, even though this entry has no
    // clip to play.
    EXPECT_TRUE(player->m_PlayFlags[0]) << "a start time of 0 starts in the first frame";
    EXPECT_FALSE(player->m_PlayFlags[1]);
    // Enough default frames to carry the player's clock past the second entry's 0.5 s.
    for (int i = 0; i < 40; ++i)
        Step();
    EXPECT_TRUE(player->m_PlayFlags[1]);

    // With 32 slots, requests 1 to 32 fill slots 0 to 31 and the 33rd goes to slot 0, leaving the
    // next index at 33 - 32 = 1. The count of exactly 33 also shows that the two timed entries
    // without clips used no slot.
    for (int i = 0; i < 33; ++i)
        player->playSeByIndex(0);
    EXPECT_EQ(player->m_RingRequests, 33);
    EXPECT_EQ(player->m_AAPindex, 1) << "the 33rd request took slot 0 again";
    player->end();
    EXPECT_FALSE(player->m_Active);
    player->playSeByIndex(0);
    EXPECT_EQ(player->m_RingRequests, 33) << "no ring after the end";
}

// A ring stop silences the slot's sound but leaves it in the slot, so a second stop of it finds a player again.
TEST_F(mbSePlayerByAnimationTest, ARingStopKeepsTheSlotsPlayer) {
    const Obj<mbSePlayerByAnimation> player = Player(u"duel_attack_KaeloL3");
    player->boot();
    player->playSeByIndex(0);
    // A reference, not a copy, so the checks after the stop see the slot as the ring holds it
    // then.
    const cSeHandle& slot = player->m_AnimeAudioPlayers[0];
    ASSERT_NE(slot.se, nullptr);
    ASSERT_TRUE(slot.se->isPlaying());
    player->StopIAnimeAudioPlayerByIndex(0);
    EXPECT_FALSE(slot.se->isPlaying());
    ASSERT_NE(slot.se, nullptr) << "the slot still holds its player";
    // Still being marked as started is what separates a silenced slot from one that never got a
    // player.
    EXPECT_TRUE(slot.started);
}

// A voice clip the voice service has no entry for gets no player: its ring slot stays empty, and a stop of it
// says so.
TEST_F(mbSePlayerByAnimationTest, ARingSlotWhoseVoiceGotNoPlayerIsEmpty) {
    const Obj<mbSePlayerByAnimation> player = Player(u"duel_attack_KaeloL3");
    player->boot();
    // The "na_" prefix makes this clip a voice, so it goes to the voice service instead of playing
    // as a plain effect.
    player->playByAnime(Clip("na_unknown_line"), false);
    EXPECT_FALSE(player->m_AnimeAudioPlayers[0].started);
    // Capturing begins only now, so the message found below comes from the stop and not from the
    // failed play.
    LogCapture log;
    player->StopIAnimeAudioPlayerByIndex(0);
    EXPECT_TRUE(log.Contains("AnimAudioPlayers[ 0 ] is null.")) << log.Text();
}

// The watcher is a plain function with no state of its own, so its lines gather here. The text
// lasts beyond a single test and has to be cleared before each use.
std::string g_InfoLines;
void RecordInfo(Logger::Level, std::string_view line) {
    // The line break closes each entry, so a search for "range 9\n" cannot match a longer number
    // that begins with 9.
    g_InfoLines.append(line).push_back('\n');
}

TEST_F(mbSePlayerByAnimationTest, AnOutOfRangeCommonSoundIsLoggedByItsName) {
    const Obj<mbSePlayerByAnimation> player = Player(u"duel_attack_KaeloL3");
    g_InfoLines.clear();
    Logger::setQuietWatcher(&RecordInfo);
    // Three ids around the limit: MAX is already outside, COUNT_DOWN is the last one inside, and 9
    // is cast from a number that has no enumerator to name it.
    player->playCommonSe(Tovrin1::Sys::eSeId::MAX);
    player->playCommonSe(Tovrin1::Sys::eSeId::COUNT_DOWN);
    player->playCommonSe(Tovrin1::Sys::eSeId(9));
    // Removed before the checks, so that no later logging in the process still reaches RecordInfo.
    Logger::setQuietWatcher(nullptr);
    EXPECT_NE(g_InfoLines.find("SePlay out of range MAX\n"), std::string::npos) << g_InfoLines;
    EXPECT_EQ(g_InfoLines.find("out of range COUNT_DOWN"), std::string::npos) << "the last counted id is in range";
    EXPECT_NE(g_InfoLines.find("SePlay out of range 9\n"), std::string::npos) << "an id with no name by its number";
}

TEST_F(mbSePlayerByAnimationTest, TheShieldMutesHeavyImpactsAndLetsLightOnesThrough) {
    const Obj<mbSePlayerByAnimation> player = Player(u"duel_damage_Gorran");
    player->boot();
    // Without a shield the heavy impact takes a slot and the light one is dropped, giving 1. With
    // the shield up the roles swap, so the next pair adds one more and gives 2. The first pair
    // asks by name and the second by index, so both routes must obey the shield.
    player->playBigDamageByName(System::String(u"se_hit_big"));
    player->playSmallDamageByName(System::String(u"se_hit_small"));
    EXPECT_EQ(player->m_RingRequests, 1) << "no shield: the heavy one only";
    cQteBarrier::set_IsBarrierOn(true);
    player->playBigDamageByIndex(0);
    player->playSmallDamageByIndex(1);
    EXPECT_EQ(player->m_RingRequests, 2) << "shield up: the light one only";
    // An unknown name and an index beyond the two clips are both ignored: neither uses a slot.
    player->playSeByName(System::String(u"no_such_clip"));
    player->playSeByIndex(7);
    EXPECT_EQ(player->m_RingRequests, 2);
}

// Clip events reach the play operations by name only (as the engine delivers them), with their argument.
TEST_F(mbSePlayerByAnimationTest, ThePlayOperationsAreReachedByNameWithTheirArgument) {
    const Obj<mbSePlayerByAnimation> player = Player(u"duel_attack_KaeloL3");
    player->boot();
    player->gameObject()->SendMessage(System::String(u"playSeByName"),
                                      MakeRef<System::Boxed<System::String>>(System::String(u"se_hit_small")));
    player->gameObject()->SendMessage(System::String(u"playSeByIndex"), MakeRef<System::Boxed<int32_t>>(0));
    EXPECT_EQ(player->m_RingRequests, 2);
    // If the message arrived without its argument, or the argument were ignored, this call could
    // still play something and the count would reach 3.
    player->gameObject()->SendMessage(System::String(u"playSeByName"),
                                      MakeRef<System::Boxed<System::String>>(System::String(u"no_such_clip")));
    EXPECT_EQ(player->m_RingRequests, 2) << "the argument chose the clip";
}

TEST_F(mbSePlayerByAnimationTest, TheManagerBootsItsLabelAndEndsAllOrOne) {
    const Obj<GameObject> managerObject = GameObject::Create(System::String(u"mbSePlayerManager"));
    const Obj<mbSePlayerManager> manager = managerObject->AddComponent<mbSePlayerManager>();
    const Obj<mbSePlayerByAnimation> attack = Player(u"duel_attack_KaeloL3");
    const Obj<mbSePlayerByAnimation> clear = Player(u"mission_clear");
    attack->transform()->SetParent(managerObject->transform(), false);
    clear->transform()->SetParent(managerObject->transform(), false);
    // Only the player whose label matches is booted; the other one under the same manager stays
    // inactive.
    manager->playSeAnimation(eDemoLabel::mission_clear);
    EXPECT_FALSE(attack->m_Active);
    EXPECT_TRUE(clear->m_Active);
    manager->playSeAnimationExtension("duel_attack_KaeloL3");
    manager->stopSeAnimation("duel_attack_KaeloL3");
    EXPECT_FALSE(attack->m_Active);
    EXPECT_TRUE(clear->m_Active) << "another label's player keeps running";
    manager->stopSeAnimation("");
    EXPECT_FALSE(clear->m_Active);
}

TEST_F(mbSePlayerByAnimationTest, TheObjectsOwnSourcesArePlayedAndStoppedByTheirClipsName) {
    const Obj<mbSePlayerByAnimation> player = Player(u"duel_attack_KaeloL3");
    // The object has no audio source yet, so this request must pass without finding one. The
    // player is never booted in this test either: these two operations do not depend on it.
    player->gameObject()->SendMessage(System::String(u"playAudioSource"),
                                      MakeRef<System::Boxed<System::String>>(System::String(u"se_engine")));
    std::vector<Obj<TavroEngine::AudioSource>> sources;
    for (const char* name : {"se_engine", "se_wind"}) {
        sources.push_back(player->gameObject()->AddComponent<TavroEngine::AudioSource>());
        sources.back()->set_clip(Clip(name));
        // Starts below full volume so that the later check for 1.0 shows that playing raised it.
        sources.back()->set_volume(0.25f);
    }
    const auto send = [&](const char16_t* operation, const char16_t* clip) {
        player->gameObject()->SendMessage(System::String(operation),
                                          MakeRef<System::Boxed<System::String>>(System::String(clip)));
    };
    send(u"playAudioSource", u"se_wind");
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying()) << "the argument picks the source by its clip";
    EXPECT_FLOAT_EQ(sources[1]->volume(), 1.0f);
    send(u"playAudioSource", u"se_none");
    EXPECT_FALSE(sources[0]->isPlaying()) << "no match plays nothing";
    // The se_engine source is not playing, so this stop must leave the running se_wind source
    // alone instead of stopping whatever is audible.
    send(u"stopAudioSource", u"se_engine");
    EXPECT_TRUE(sources[1]->isPlaying()) << "stopping another clip's source leaves this one";
    send(u"stopAudioSource", u"se_wind");
    EXPECT_FALSE(sources[1]->isPlaying());
}

} // namespace
} // namespace Tovrin1::Duel
