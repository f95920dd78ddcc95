// Pausing a stage's sounds: which sources are muted, what comes back on resume, and the idempotent calls.

#include <gtest/gtest.h>

#include "engine/audio/AudioModule.h"
#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/mbChaseAudioPause.h"
#include "game/sys/cSe.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

namespace {

// Audio sources come with the audio module.
IAudio* const g_ChaseAudioPauseTestAudio = InitializeAudioModule();

} // namespace

using TavroEngine::AudioSource;
using TavroEngine::GameObject;

class mbChaseAudioPauseTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        root = GameObject::Create(u"MapRoot");
        const Obj<GameObject> bike = GameObject::Create(u"bike");
        bike->transform()->set_parent(root->transform());
        engine = bike->AddComponent<AudioSource>();
        engine->set_loop(true);
        engine->set_volume(0.8f);
        horn = bike->AddComponent<AudioSource>(); // neither playing nor looping, on the same object
        horn->set_volume(0.6f);
        const Obj<GameObject> sign = GameObject::Create(u"sign");
        sign->transform()->set_parent(root->transform());
        idle = sign->AddComponent<AudioSource>();
        idle->set_volume(0.4f);
    }
    int Pauses() { return root->GetComponentsInChildren<mbChaseAudioPause>(true)->Length(); }

    Obj<GameObject> root;
    Obj<AudioSource> engine, horn, idle;
};

TEST_F(mbChaseAudioPauseTest, MutesLoopingSourcesAndGivesEveryVolumeBack) {
    mbChaseAudioPause::PauseSeAll(root);
    EXPECT_TRUE(mbChaseAudioPause::m_Paused);
    EXPECT_EQ(Pauses(), 1) << "only the object with a sounding source";
    EXPECT_EQ(engine->volume(), 0);
    EXPECT_FLOAT_EQ(horn->volume(), 0.6f) << "a silent source keeps its volume";
    EXPECT_FLOAT_EQ(idle->volume(), 0.4f);
    mbChaseAudioPause::PauseSeAll(root);
    EXPECT_EQ(Pauses(), 1) << "a second pause adds nothing";

    horn->set_volume(0.3f); // changed during the pause: the saved value wins
    mbChaseAudioPause::ResumeSeAll(root);
    Step();
    EXPECT_FALSE(mbChaseAudioPause::m_Paused);
    EXPECT_EQ(Pauses(), 0);
    EXPECT_FLOAT_EQ(engine->volume(), 0.8f);
    EXPECT_FLOAT_EQ(horn->volume(), 0.6f);
}

// A copy of a paused object carries the saved volumes: made during the pause, its own sources are muted, yet the
// resume gives them the volumes from before the pause.
TEST_F(mbChaseAudioPauseTest, ACopyMadeDuringThePauseGetsTheVolumesFromBeforeIt) {
    mbChaseAudioPause::PauseSeAll(root);
    Step();
    const Obj<GameObject> copy = TavroEngine::Object::Instantiate(engine->gameObject());
    copy->transform()->set_parent(root->transform());
    Step();
    const auto sources = copy->GetComponents<AudioSource>();
    ASSERT_EQ(sources->Length(), 2);
    EXPECT_EQ((*sources)[0]->volume(), 0) << "muted as its original";
    mbChaseAudioPause::ResumeSeAll(root);
    Step();
    EXPECT_FLOAT_EQ((*sources)[0]->volume(), 0.8f);
    EXPECT_FLOAT_EQ((*sources)[1]->volume(), 0.6f);
    EXPECT_FLOAT_EQ(engine->volume(), 0.8f);
}

TEST_F(mbChaseAudioPauseTest, ResumeWithoutAPauseDoesNothing) {
    engine->set_volume(0.1f);
    engine->gameObject()->AddComponent<mbChaseAudioPause>();
    mbChaseAudioPause::ResumeSeAll(root);
    Step();
    EXPECT_EQ(Pauses(), 1) << "no pause, nothing destroyed";
    EXPECT_FALSE(mbChaseAudioPause::m_Paused);
}

TEST_F(mbChaseAudioPauseTest, AVolumeSettingChangeDuringThePauseKeepsTheCurrentVolumes) {
    const float before = Tovrin1::Sys::cSe::volume();
    mbChaseAudioPause::PauseSeAll(root);
    Step();
    engine->set_volume(0.5f); // the sound player set a new volume under the new setting
    Tovrin1::Sys::cSe::set_volume(before > 0.5f ? 0.2f : 0.9f);
    Step();
    mbChaseAudioPause::ResumeSeAll(root);
    Step();
    Tovrin1::Sys::cSe::set_volume(before);
    EXPECT_FLOAT_EQ(engine->volume(), 0.5f);
}

} // namespace ChaseStageTests
