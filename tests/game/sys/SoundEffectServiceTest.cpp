// The sound-effect service on the offline output: the menu ids and the catalogue, the one-frame over-play rule,
// slot stealing, plays at an object, volumes from the preference, pause and stop.

#include "tests/game/sys/SoundServicesFixture.h"

#include "engine/audio/api/Audio.h"
#include "engine/player/LoadedLevel.h"
#include "engine/script/api/GameObject.h"
#include "game/data/session/GameSetting.h"
#include "game/sys/cSe.h"
#include "engine/script/ScriptBehaviour.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>

namespace SoundEffectServiceTestCases {

using namespace Tovrin1::Sys;
using TavroEngine::AudioClip;
using TavroEngine::AudioSource;

TEST(SoundEffectTables, MenuIdsNameBuiltInClips) {
    const struct {
        eSeId id;
        const char* path;
    } rows[] = {
        {eSeId::NONE, ""},
        {eSeId::DECIDE, "Sound/Se/menu_decide"},
        {eSeId::CANCEL, "Sound/Se/menu_cancel"},
        {eSeId::BACK, "Sound/Se/menu_cancel"},
        {eSeId::CURSOR, "Sound/Se/menu_select"},
        {eSeId::COUNT_DOWN, "Sound/Se/se_mode_duel_countdown"},
        {eSeId::MAX, ""},
    };
    // BACK and CANCEL share one clip, while the two boundary ids NONE and MAX give an empty path
    // instead of failing.
    for (const auto& row : rows)
        EXPECT_EQ(cSe::getAssetPath(row.id), row.path) << int(row.id);
}

TEST(SoundEffectTables, CatalogueRowsAndFlags) {
    const struct {
        int number;
        const char* fname;
        int8_t is3D, isLoop;
    } rows[] = {
        {0, "", 0, 0},
        {4, "get_energy", 0, 0},
        {6, "se_slot_roll_loop", 0, 1},
        {18, "se_bike_enemy_loop", 1, 1},
        {19, "bike_crash", 1, 0},
        {55, "tovrin1_duel_start_loop", 0, 1},
        {72, "se_hound_spin_attack_loop", 1, 1},
        {73, "", 0, 0},
    };
    // The instance getters and the static getters used below are both exercised, since callers may
    // hold a cSeIdDB or just an id.
    for (const auto& row : rows) {
        const cSeIdDB db(eSeId(row.number));
        EXPECT_EQ(db.getfname(), row.fname) << row.number;
        EXPECT_EQ(db.getis3D(), row.is3D) << row.number;
        EXPECT_EQ(db.getisLoop(), row.isLoop) << row.number;
    }
    // Totals over the whole table catch a changed flag in a row that the sample above leaves out.
    // A row that gains or loses a flag on purpose needs the matching total changed here.
    int positional = 0, looping = 0;
    for (int i = 0; i < cSeIdDB::kRowCount; ++i) {
        positional += cSeIdDB::getis3D(eSeId(i));
        looping += cSeIdDB::getisLoop(eSeId(i));
    }
    EXPECT_EQ(positional, 11);
    EXPECT_EQ(looping, 15);
    // Row 73 is the last valid one and has an empty name; 74 and -1 lie just outside the table and
    // throw instead of returning a default.
    EXPECT_THROW(cSeIdDB::getfname(eSeId(74)), System::IndexOutOfRangeException);
    EXPECT_THROW(cSeIdDB::getis3D(eSeId(-1)), System::IndexOutOfRangeException);
}

// Bare is never given an attribute, so it drives the failure path; Horn gets two, for the
// ambiguous case.
enum class eTestSe : int32_t { Engine = 0, Horn = 1, Bare = 2 };

TEST(SoundEffectTables, AttributesOnEnumerationMembers) {
    cSeSpecAttribute::Attach(eTestSe::Engine, "Engine", MakeRef<cSeSpecAttribute>("se_engine", true, true));
    cSeSpecAttribute::Attach(eTestSe::Horn, "Horn", MakeRef<cSeSpecAttribute>("se_horn", false, false));
    // A second attribute on the same member does not replace the first. The lookup below still
    // answers se_horn, but logs the member's name.
    cSeSpecAttribute::Attach(eTestSe::Horn, "Horn", MakeRef<cSeSpecAttribute>("se_horn2", true, false));
    EXPECT_EQ(cSeSpecAttribute::GetName(eTestSe::Engine), "se_engine");
    EXPECT_TRUE(cSeSpecAttribute::GetIs3D(eTestSe::Engine));
    EXPECT_TRUE(cSeSpecAttribute::GetIsLoop(eTestSe::Engine));
    {
        LogCapture log;
        EXPECT_EQ(cSeSpecAttribute::GetName(eTestSe::Horn), "se_horn") << "two attributes: the first";
        EXPECT_TRUE(log.Contains("cannot GetCustomAttr(Horn)"));
    }
    // The lookup logs before it throws, so the capture has to be alive around the throwing call.
    // Until NameMembers has run, Bare is known only by its value, hence the 2 in the text.
    LogCapture log;
    EXPECT_THROW(cSeSpecAttribute::GetCustomAttr(eTestSe::Bare), System::IndexOutOfRangeException);
    EXPECT_TRUE(log.Contains("cannot GetCustomAttr(2)")) << "a member nobody named: its number";
    cSeSpecAttribute::NameMembers<eTestSe>(
        {{eTestSe::Engine, "Engine"}, {eTestSe::Horn, "Horn"}, {eTestSe::Bare, "Bare"}});
    EXPECT_THROW(cSeSpecAttribute::GetCustomAttr(eTestSe::Bare), System::IndexOutOfRangeException);
    EXPECT_TRUE(log.Contains("cannot GetCustomAttr(Bare)"));
    EXPECT_EQ(cSeSpecAttribute::GetName(eTestSe::Engine), "se_engine") << "naming keeps the attributes";
}

class SoundEffectServiceTest : public SoundServicesTest {
protected:
    // The volume preference is set to 100 after the base class has reset the service, so a mixed
    // level equals the clip level unless a test changes it. Init is left to each test, because
    // some need to act before it.
    void SetUp() override {
        SoundServicesTest::SetUp();
        GameSetting::set_SeVolume(100);
        host = NewObject("SePlayer");
    }
    // A frame as the game manager runs it: the service's update follows the behaviours.
    void GameFrame() {
        // The behaviours run before the service's update. That update is what ends the frame for
        // the one-name rule and drops finished players, so a bare Step would not let a clip name
        // sound again.
        Step();
        cSe::Update();
    }
    Obj<TavroEngine::GameObject> host;
};

// Before Init there are no slots: each call must return quietly, PlaySlot with null, and the mix
// must stay silent.
TEST_F(SoundEffectServiceTest, NothingPlaysOrFailsBeforeInit) {
    Obj<AudioClip> hit = NewClip("hit", 0.25f);
    cSe::StopAll();
    cSe::PlayOneShot(hit);
    EXPECT_EQ(cSe::PlaySlot(hit, false, 1.0f), nullptr);
    cSe::Update();
    cSe::PauseAll(false);
    cSe::PauseAll(true);
    EXPECT_EQ(MixLevel(), 0.0f);
}

// The level record is reset at both ends, so the host's id is looked for in a list this test
// started itself. The list holds instance ids, not pointers.
TEST_F(SoundEffectServiceTest, TheSlotsLiveOnAnObjectKeptAcrossLevelLoads) {
    ResetLoadedLevel(-1);
    cSe::Init(host);
    const auto& kept = GetLoadedLevel().keepList;
    EXPECT_NE(std::find(kept.begin(), kept.end(), host.GetInstanceID()), kept.end());
    ResetLoadedLevel(-1);
}

TEST_F(SoundEffectServiceTest, OneClipNameIsHeardOncePerFrame) {
    cSe::Init(host);
    // Init adds one source more than the eight slots.
    EXPECT_EQ(host->GetComponents<AudioSource>()->Length(), 9);
    Obj<AudioClip> hit = NewClip("hit", 0.25f);
    cSe::PlayOneShot(hit);
    cSe::PlayOneShot(hit);
    // Two plays at 0.25 would mix to 0.5 if both were heard. After GameFrame the third play is
    // audible and adds to the first, which is still sounding because clips last two seconds by
    // default: 0.25 + 0.25 = 0.5.
    EXPECT_FLOAT_EQ(MixLevel(), 0.25f) << "the second play of the frame is silent";
    GameFrame();
    cSe::PlayOneShot(hit);
    EXPECT_FLOAT_EQ(MixLevel(), 0.5f) << "in the next frame it is heard again";

    // The rule binds slots too, and counts names, not clips.
    GameFrame();
    // The frame before this frees the names and StopAll clears the earlier plays, so the level
    // below comes from the bells alone.
    cSe::StopAll();
    Ref<cSePlayer> first = cSe::PlaySlot(NewClip("bell", 0.125f), false, 1.0f);
    // A separate clip object with the same name. It still takes a slot and starts, but with a
    // factor of 0, so the caller gets a working handle and the mix holds just the first bell's
    // 0.125.
    Ref<cSePlayer> second = cSe::PlaySlot(NewClip("bell", 0.125f), false, 1.0f);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isPlaying()) << "it starts all the same";
    EXPECT_EQ(first->volume(), 1.0f);
    EXPECT_EQ(second->volume(), 0.0f);
    EXPECT_FLOAT_EQ(MixLevel(), 0.125f);
}

TEST_F(SoundEffectServiceTest, ANinthSlotPlayCutsSlotZero) {
    cSe::Init(host);
    std::vector<Ref<cSePlayer>> players;
    // Each clip gets its own name, otherwise the one-name rule would mute all but the first. The
    // plays loop, so no slot falls free by itself.
    for (int i = 0; i < cSe::SLOT_SIZE; ++i)
        players.push_back(cSe::PlaySlot(NewClip("loop" + std::to_string(i), 0.01f), true, 1.0f));
    for (int i = 0; i < cSe::SLOT_SIZE; ++i)
        EXPECT_EQ(players[size_t(i)], cSe::slot(i));
    Obj<AudioClip> ninth = NewClip("ninth", 0.5f);
    // With all slots busy, slot 0 is taken over: the handle returned is the same player object,
    // now with the new clip and pitch. Whoever kept players[0] therefore controls the ninth sound
    // from here on.
    Ref<cSePlayer> stolen = cSe::PlaySlot(ninth, false, 1.5f);
    EXPECT_EQ(stolen, cSe::slot(0));
    EXPECT_EQ(stolen->audio()->clip(), ninth);
    EXPECT_EQ(stolen->pitch(), 1.5f);
    EXPECT_EQ(cSe::activeCount(), 8u) << "no duplicates in the looked-after list";

    // A slot that went quiet is taken first, in index order.
    cSe::slot(3)->Stop();
    cSe::slot(5)->Stop();
    // Slots 3 and 5 are both idle, and the lower index wins. Slot 0 keeps its sound, as stealing
    // happens only when no slot is free.
    EXPECT_EQ(cSe::PlaySlot(NewClip("next", 0.1f), false, 1.0f), cSe::slot(3));

}

TEST_F(SoundEffectServiceTest, PlaysAtAnObjectUseItsOwnPositionalSource) {
    cSe::Init(host);
    Obj<TavroEngine::GameObject> bike = NewObject("Bike");
    Obj<AudioClip> engine = NewClip("engine", 0.25f);
    // The bike starts without an AudioSource, so the call adds one to the bike itself, starts it
    // and puts it on the looked-after list.
    Obj<AudioSource> source = cSe::PlayAtObj(bike, engine, true, 1.0f);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(bike->GetComponent<AudioSource>(), source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(cSe::activeCount(), 1u);

    // The same clip again in this frame while it sounds there: nothing changes.
    EXPECT_EQ(cSe::PlayAtObj(bike, engine, false, 2.0f), source);
    EXPECT_EQ(cSe::activeCount(), 1u);
    // The second call asked for no loop and pitch 2. Loop still on and pitch still 1 show that it
    // left the running source alone.
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->pitch(), 1.0f);

    // A missing clip plays nothing; the source is answered all the same.
    EXPECT_EQ(cSe::PlayAtObj(bike, std::string("Assets/ABResources/Sound/Se/none.wav"), false, 1.0f), source);
    EXPECT_EQ(cSe::activeCount(), 1u);

    // A one-shot on the object joins the list until it ends.
    cSe::PlayOneShot(NewObject("Horn"), NewClip("horn", 0.5f, 0.01f));
    // The engine loop and the horn make two.
    EXPECT_EQ(cSe::activeCount(), 2u);
    // The horn lasts 0.01 seconds, which is 441 samples at 44100 Hz, so mixing 2000 frames runs
    // past its end. Mixing alone does not shorten the list; the service's update in GameFrame
    // does.
    MixLevel(2000);
    GameFrame();
    EXPECT_EQ(cSe::activeCount(), 1u) << "the ended one-shot is dropped by the update";
}

TEST_F(SoundEffectServiceTest, VolumesComeFromThePreferenceAndAreClamped) {
    // The preference has to be set before Init, which is where the service reads it: 40 percent
    // becomes 0.4.
    GameSetting::set_SeVolume(40);
    cSe::Init(host);
    EXPECT_FLOAT_EQ(cSe::volume(), 0.4f);
    Ref<cSePlayer> slot = cSe::PlaySlot(NewClip("tone", 0.5f), true, 1.0f);
    // Clip 0.5 times player factor 1 times service 0.4 gives 0.2; halving the factor then gives
    // 0.1.
    EXPECT_FLOAT_EQ(MixLevel(), 0.2f);
    slot->set_volume(0.5f);
    EXPECT_FLOAT_EQ(MixLevel(), 0.1f) << "the player's factor times the service volume";
    // Percentages outside 0 to 100 are clamped, so 150 gives 1 and -20 gives 0.
    const struct {
        int percent;
        float volume;
    } rows[] = {{150, 1.0f}, {100, 1.0f}, {25, 0.25f}, {0, 0.0f}, {-20, 0.0f}};
    for (const auto& row : rows) {
        cSe::setVolumePercent(row.percent);
        EXPECT_FLOAT_EQ(cSe::volume(), row.volume) << row.percent;
    }
    cSe::setVolumePercent(100);
    // The slot was started before the volume changed and still follows it: 0.5 clip times 0.5
    // factor times 1 is 0.25.
    EXPECT_FLOAT_EQ(MixLevel(), 0.25f) << "an active player follows the service volume";

    // A taken-over source keeps its own volume as its factor.
    Obj<AudioSource> own = NewObject("Own")->AddComponent<AudioSource>();
    own->set_clip(NewClip("own", 0.5f));
    own->set_volume(0.5f);
    own->set_loop(true);
    // Play reads the source's volume as the player's factor, so it must be set beforehand. With
    // the service at 0.5 the source itself ends up at 0.5 times 0.5, or 0.25.
    Ref<cSePlayer> taken = cSe::Play(own);
    EXPECT_EQ(taken->volume(), 0.5f);
    cSe::set_volume(0.5f);
    EXPECT_FLOAT_EQ(own->volume(), 0.25f);
}

TEST_F(SoundEffectServiceTest, PauseHoldsSlotsButNotOneShots) {
    cSe::Init(host);
    Ref<cSePlayer> loop = cSe::PlaySlot(NewClip("loop", 0.25f), true, 1.0f);
    cSe::PlayOneShot(NewClip("shot", 0.125f));
    // The argument false pauses and true resumes. Each is called twice in a row to show that a
    // repeat neither stacks up nor undoes the first.
    cSe::PauseAll(false);
    cSe::PauseAll(false);
    EXPECT_TRUE(cSe::isPause());
    EXPECT_TRUE(loop->isPause());
    // Loop and shot would mix to 0.375; with the loop held just the shot's 0.125 is left.
    EXPECT_FLOAT_EQ(MixLevel(), 0.125f) << "the one-shot plays on through the pause";
    GameFrame();
    // The count is the paused slot alone, since a one-shot played without an object is not on the
    // list. The update must not take a paused player for a finished one.
    EXPECT_EQ(cSe::activeCount(), 1u) << "a paused slot is kept";

    cSe::PauseAll(true);
    EXPECT_FALSE(loop->isPause());
    EXPECT_TRUE(loop->isPlaying());
    cSe::PauseAll(true);
    EXPECT_FLOAT_EQ(MixLevel(), 0.375f);

    // Paused, then stopped: a later resume does not bring it back.
    cSe::PauseAll(false);
    cSe::StopAll();
    // StopAll also ends the pause state, which leaves the following resume with nothing to
    // restart.
    EXPECT_FALSE(cSe::isPause());
    cSe::PauseAll(true);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(MixLevel(), 0.0f) << "StopAll silences the one-shots too";
}

TEST_F(SoundEffectServiceTest, APlayerWhoseSourceWasDestroyedOnlyUpdatesItsFlags) {
    cSe::Init(host);
    Obj<TavroEngine::GameObject> bike = NewObject("Bike");
    cSe::PlayAtObj(bike, NewClip("engine", 0.25f), true, 1.0f);
    // The service still lists a player whose source is now gone. Pausing and resuming must work
    // without touching that source, and the next update drops the player.
    TavroEngine::Object::DestroyImmediate(bike.As<TavroEngine::Object>());
    cSe::PauseAll(false);
    cSe::PauseAll(true);
    cSe::Update();
    EXPECT_EQ(cSe::activeCount(), 0u);
}

TEST_F(SoundEffectServiceTest, AnEffectPlayerBehaviourPlaysOutsideTheService) {
    cSe::Init(host);
    cSe::set_volume(0.25f);
    ::ScriptBehaviour* native = AddScript(mbSePlayer::StaticClass(), "Chime");
    ASSERT_NE(native, nullptr);
    // The behaviour gets a frame to wake up before its AudioSource is looked for.
    Frame();
    Obj<mbSePlayer> player = Obj<mbSePlayer>::FromInstanceID(native->GetInstanceID());
    ASSERT_NE(player, nullptr);
    Obj<AudioSource> source = player->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr) << "its wake-up adds a source";
    player->Play(NewClip("chime", 0.5f), true, 1.0f, 0.5f);
    EXPECT_TRUE(player->isPlaying());
    // The clip's 0.5 times the volume argument 0.5 is 0.25. Had the service volume of 0.25 been
    // applied as well, the level would be 0.0625.
    EXPECT_FLOAT_EQ(MixLevel(), 0.25f) << "its own volume, not the service's";
    // Stopping goes through the iAudioPlayer interface, which lets callers treat this behaviour
    // like any other player; the service's own list stays empty throughout.
    iAudioPlayer& handle = *player;
    handle.Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(cSe::activeCount(), 0u);
}

} // namespace SoundEffectServiceTestCases
