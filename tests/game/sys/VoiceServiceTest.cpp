// The voice service on the offline output: one line per character, the choice of player, random lines drawn from
// the whole array, pause and resume, stops by clip and by character, the voice table with a duplicate name.

#include "tests/game/sys/SoundServicesFixture.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptableObject.h"
#include "game/data/session/GameSetting.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cVoice.h"
#include "game/sys/mbGameManager.h"
#include "tests/support/LogCapture.h"

#include <set>

namespace VoiceServiceTestCases {

using namespace Tovrin1::Sys;
using TavroEngine::AudioClip;

// Builds one row of the voice table, which ties a clip's name to the number of the character who
// speaks it.
Ref<cVoiceSpec> VoiceRow(const char16_t* name, int32_t chara) {
    Ref<cVoiceSpec> spec = MakeRef<cVoiceSpec>();
    spec->name = System::String(name);
    spec->chara = chara;
    return spec;
}

class VoiceServiceTest : public SoundServicesTest {
protected:
    // Full volume makes the mix equal the plain sum of the clip levels. The table must be
    // registered under its resource path before the service starts, so tests call Init after this.
    void SetUp() override {
        SoundServicesTest::SetUp();
        GameSetting::set_VoiceVolume(100);
        table = TavroEngine::ScriptableObject::CreateInstance<cVoiceSpecObject>();
        assets.push_back(table->GetInstanceID());
        // The last row repeats rin_hello with character 9, so a lookup shows which of the two rows
        // was kept.
        table->m_spec = MakeRef<System::Array<Ref<cVoiceSpec>>>(std::initializer_list<Ref<cVoiceSpec>>{
            VoiceRow(u"rin_hello", 1), VoiceRow(u"rin_go", 1), VoiceRow(u"kai_hello", 2), VoiceRow(u"mox_hello", 3),
            VoiceRow(u"rin_hello", 9)});
        AddBuiltin("Param/VoiceSpecObject", table.As<TavroEngine::Object>());
        // The levels are different powers of two, so a sum tells exactly which lines are sounding:
        // 0.3125 can only be 0.25 + 0.0625, rin_go with kai_hello.
        rinHello = NewClip("rin_hello", 0.125f);
        rinGo = NewClip("rin_go", 0.25f);
        kai = NewClip("kai_hello", 0.0625f);
        mox = NewClip("mox_hello", 0.5f);
    }
    void InitService() {
        // Starting the service reports the table's duplicate name; the capture keeps that expected
        // message out of the test output.
        LogCapture quiet;
        cVoice::Init(cVoice::CreatePlayerObject());
    }
    Obj<cVoiceSpecObject> table;
    Obj<AudioClip> rinHello, rinGo, kai, mox;
};

// Without players each call has to be harmless: play requests answer null, questions answer false
// and the output stays silent.
TEST_F(VoiceServiceTest, CallsBeforeInitDoNothing) {
    EXPECT_EQ(cVoice::Play(rinHello), nullptr);
    EXPECT_EQ(cVoice::PlayRandom(MakeRef<System::Array<Obj<AudioClip>>>(std::initializer_list<Obj<AudioClip>>{kai})),
              nullptr);
    cVoice::Stop(rinHello);
    cVoice::Stop(1);
    cVoice::PauseAll(false);
    EXPECT_FALSE(cVoice::isPause());
    cVoice::StopAll();
    EXPECT_FALSE(cVoice::IsPlaying(1));
    EXPECT_EQ(MixLevel(), 0.0f);
}

TEST_F(VoiceServiceTest, TheGameManagerStartsTheService) {
    // The manager starts the voices through this hook, so it must be set before the frame in which
    // the manager's Start runs.
    SysServices().voiceInit = [] { cVoice::Init(cVoice::CreatePlayerObject()); };
    ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
    EXPECT_EQ(cVoice::Play(rinHello), nullptr) << "before the game manager's Start";
    {
        LogCapture quiet;
        // The first frame runs Start, which calls the hook; until then Play answers null.
        Frame();
    }
    Ref<cVoicePlayer> player = cVoice::Play(rinHello);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->chara(), 1);
    EXPECT_FLOAT_EQ(MixLevel(), 0.125f);
    // The hooks are global, so they are put back to their defaults for the tests that follow.
    SysServices() = cSysServices();
}

TEST_F(VoiceServiceTest, ADuplicateNameIsReportedAndTheFirstRowKept) {
    // Set before Init, which takes the volume over: 140 percent is limited to 1.0.
    GameSetting::set_VoiceVolume(140);
    LogCapture log;
    cVoice::Init(cVoice::CreatePlayerObject());
    EXPECT_TRUE(log.Contains("duplicate voice name \"rin_hello\""));
    // Five rows with one name repeated leave four entries, and the clip speaks as character 1, not
    // as the later row's 9.
    EXPECT_EQ(cVoice::specCount(), 4u) << "the rest of the table is there";
    EXPECT_FLOAT_EQ(cVoice::volume(), 1.0f);
    EXPECT_EQ(cVoice::Play(rinHello)->chara(), 1);
}

// There are two players. A character who is already speaking keeps the same player and the old
// line is cut; otherwise an idle player is taken, and if none is idle player 0 gives way.
TEST_F(VoiceServiceTest, ACharacterSpeaksOneLineAtATime) {
    InitService();
    Ref<cVoicePlayer> first = cVoice::Play(rinHello);
    Ref<cVoicePlayer> second = cVoice::Play(rinGo);
    EXPECT_EQ(first, second) << "the same character's player";
    EXPECT_EQ(second->name(), "rin_go");
    EXPECT_FLOAT_EQ(MixLevel(), 0.25f) << "the first line was cut";

    Ref<cVoicePlayer> kaiPlayer = cVoice::Play(kai);
    EXPECT_NE(kaiPlayer, first) << "another character takes the idle player";
    EXPECT_FLOAT_EQ(MixLevel(), 0.3125f);
    Ref<cVoicePlayer> moxPlayer = cVoice::Play(mox);
    // Character 1 held player 0, so that line of 0.25 ends while the other player goes on: 0.0625
    // + 0.5 = 0.5625.
    EXPECT_EQ(moxPlayer, cVoice::player(0)) << "both busy: player 0's line is cut";
    EXPECT_FALSE(cVoice::IsPlaying(1));
    EXPECT_TRUE(cVoice::IsPlaying(3));
    EXPECT_FLOAT_EQ(MixLevel(), 0.5625f);

    // A clip without a row in the voice table speaks as character 0.
    Ref<cVoicePlayer> unknown = cVoice::Play(NewClip("crowd", 0.01f));
    // The player's name comes from the table row, not from the clip, so it is empty here although
    // the clip is called crowd.
    EXPECT_EQ(unknown->chara(), 0);
    EXPECT_EQ(unknown->name(), "");
    EXPECT_EQ(cVoice::Play(Obj<AudioClip>()), nullptr);
}

TEST_F(VoiceServiceTest, StopsByClipCharacterAndPlayer) {
    InitService();
    Ref<cVoicePlayer> rin = cVoice::Play(rinGo);
    // Both clips belong to character 1, so finding the right player is not enough: the clip must
    // also be the one being spoken.
    cVoice::Stop(rinHello);
    EXPECT_TRUE(rin->isPlaying()) << "the character speaks another line: nothing stops";
    cVoice::Stop(rinGo);
    EXPECT_FALSE(rin->isPlaying());
    EXPECT_EQ(rin->chara(), -1) << "an idle player belongs to nobody";
    cVoice::Play(kai);
    // A whole number selects the character, not the index of a player.
    cVoice::Stop(2);
    EXPECT_FALSE(cVoice::IsPlaying(kai));
    Ref<cVoicePlayer> m = cVoice::Play(mox);
    cVoice::Stop(m);
    // A null player is accepted and changes nothing.
    cVoice::Stop(Ref<cVoicePlayer>());
    EXPECT_FALSE(cVoice::IsPlaying(m));
}

// With more than one clip the index is drawn from 0 to length - 2, here 0 or 1, so an array needs
// a spare last entry if all its lines are to be heard.
TEST_F(VoiceServiceTest, RandomLinesLeaveOutTheLastClip) {
    InitService();
    auto clips = MakeRef<System::Array<Obj<AudioClip>>>(std::initializer_list<Obj<AudioClip>>{rinHello, kai, mox});
    std::set<std::string> heard;
    // With two equally likely lines, 200 draws make it practically impossible that one of them is
    // missing by chance.
    for (int i = 0; i < 200; ++i)
        heard.insert(cVoice::PlayRandom(clips)->name());
    EXPECT_EQ(heard, (std::set<std::string>{"rin_hello", "kai_hello"})) << "the last clip is never drawn";
    auto one = MakeRef<System::Array<Obj<AudioClip>>>(std::initializer_list<Obj<AudioClip>>{mox});
    EXPECT_EQ(cVoice::PlayRandom(one)->name(), "mox_hello") << "a single clip is index 0";
    // An empty array and a null one both answer null, with no draw made.
    EXPECT_EQ(cVoice::PlayRandom(MakeRef<System::Array<Obj<AudioClip>>>(0)), nullptr);
    EXPECT_EQ(cVoice::PlayRandom(nullptr), nullptr);
}

TEST_F(VoiceServiceTest, PauseHoldsSpeakingLinesOnly) {
    InitService();
    Ref<cVoicePlayer> rin = cVoice::Play(rinHello);
    // A very short line of another character, so it gets the second player and can end by itself
    // before the pause.
    Ref<cVoicePlayer> done = cVoice::Play(NewClip("mox_hello", 0.5f, 0.001f));
    EXPECT_NE(rin, done);
    // Lets the output run long enough for the short line to end while the first one is still
    // speaking.
    MixLevel(200);
    // False pauses and true resumes. The second pause must not disturb the first: a single resume
    // has to be enough afterwards.
    cVoice::PauseAll(false);
    cVoice::PauseAll(false);
    EXPECT_TRUE(rin->isPause());
    // A paused player is not idle; an idle one would report -1 and could be given to another
    // character.
    EXPECT_EQ(rin->chara(), 1) << "a paused line still belongs to its character";
    EXPECT_EQ(MixLevel(), 0.0f);
    cVoice::PauseAll(true);
    EXPECT_FALSE(rin->isPause());
    EXPECT_FALSE(done->isPlaying()) << "a line that had ended is not restarted";
    EXPECT_FLOAT_EQ(MixLevel(), 0.125f);

    // The new volume reaches the line already sounding: 0.125 * 0.5 = 0.0625.
    cVoice::setVolumePercent(50);
    EXPECT_FLOAT_EQ(MixLevel(), 0.0625f);
    // A player's own volume is limited to 1 as well.
    rin->set_volume(2.0f);
    EXPECT_EQ(rin->volume(), 1.0f);
    cVoice::PauseAll(false);
    // Stopping also ends the pause state, so the resume that follows finds no held line to bring
    // back.
    cVoice::StopAll();
    EXPECT_FALSE(cVoice::isPause());
    cVoice::PauseAll(true);
    EXPECT_EQ(MixLevel(), 0.0f);
}

} // namespace VoiceServiceTestCases
