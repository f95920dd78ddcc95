#include <atomic>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioCustomFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "platform/sound/SoundKit.h"
#include "tests/engine/audio/AudioTestFixture.h"
#include "tests/support/SoundFixtures.h"

namespace AudioFilterTest {

std::atomic<int> g_Calls{0};
std::atomic<int> g_LastLength{0}, g_LastChannels{0};
std::atomic<int> g_OffMainThread{0}, g_OffMainThreadAttached{0};

// Negates every sample it is given.
class Negate : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Negate, ScriptBehaviour)
    void OnAudioFilterRead(Ref<System::Array<float>> data, int32_t channels) {
        ++g_Calls;
        if (!IsScriptingMainThread()) {
            ++g_OffMainThread;
            g_OffMainThreadAttached += IsScriptingThreadAttached() ? 1 : 0;
        }
        g_LastLength = data->Length();
        g_LastChannels = channels;
        for (float& x : *data)
            x = -x;
    }
};

// Fills its block with a constant: played as a source's main sound without a clip.
class Constant : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Constant, ScriptBehaviour)
    void OnAudioFilterRead(Ref<System::Array<float>> data, int32_t) {
        for (float& x : *data)
            x = 0.25f;
    }
};

// Notes, in its OnDisable, whether its filter still lets the sound through it.
::ScriptBehaviour* g_Watched = nullptr;
int g_Disables = 0;
bool g_BypassedInOnDisable = true;

class DisableWatcher : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DisableWatcher, ScriptBehaviour)
    void OnAudioFilterRead(Ref<System::Array<float>>, int32_t) {}
    void OnDisable() {
        ++g_Disables;
        bool bypass = true;
        if (sound::DSP* dsp = g_Watched != nullptr ? g_Watched->GetOrCreateAudioCustomFilterDSP(false) : nullptr)
            dsp->getBypass(&bypass);
        g_BypassedInOnDisable = bypass;
    }
};

TAVRO_REGISTER_SCRIPT_CLASS(Negate, "Game", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(DisableWatcher, "Game", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Constant, "Game", "Tovrin1.dll") {}

} // namespace AudioFilterTest

namespace {

namespace sf = soundfixtures;
using AudioFilterTest::g_Calls;

::ScriptBehaviour* AddScript(GameObject& gameObject, const ScriptClass& klass) {
    ScriptingClass* opaque = reinterpret_cast<ScriptingClass*>(const_cast<ScriptClass*>(&klass));
    return dynamic_object_cast<::ScriptBehaviour>(AddComponent(gameObject, ScriptBehaviour::kClassID, opaque));
}

TEST_F(AudioTest, AScriptFilterOnTheSourceNegatesItsSoundAndPassesItWhenDisabled) {
    std::vector<float> tone = sf::Sine(440, kRate, 4000);
    AudioSource* source = NewSource(NewClip(tone, false));
    ::ScriptBehaviour* filter =
        AddScript(*source->GetGameObject(), ScriptClassOf<AudioFilterTest::Negate>());
    ASSERT_NE(filter, nullptr);
    source->Play();
    std::vector<float> out = UpdateAndMix(2048);
    for (size_t i = 0; i < 2048; ++i)
        ASSERT_EQ(out[i * 2], -tone[i]) << i;
    ASSERT_NE(filter->GetAudioCustomFilter(), nullptr);
    // The script's array holds exactly one block of the chain's channels, not padded to the kit's widest input.
    unsigned block = 0;
    manager->GetSystem()->getDSPBufferSize(&block, nullptr);
    EXPECT_GT(AudioFilterTest::g_LastChannels.load(), 0);
    EXPECT_EQ(AudioFilterTest::g_LastLength.load(), int(block) * AudioFilterTest::g_LastChannels.load());

    filter->SetEnabled(false);
    g_Calls = 0;
    out = UpdateAndMix(1024);
    EXPECT_EQ(g_Calls, 0);
    EXPECT_EQ(out[100 * 2], tone[2048 + 100]);
}

// The mixer's thread runs OnAudioFilterRead attached to the script runtime.
TEST_F(AudioTest, AScriptFilterRunsAttachedOnTheMixerThread) {
    AudioSource* source = NewSource(NewClip(sf::Sine(440, kRate, 4000), false));
    ASSERT_NE(AddScript(*source->GetGameObject(), ScriptClassOf<AudioFilterTest::Negate>()), nullptr);
    source->Play();
    manager->Update();
    AudioFilterTest::g_OffMainThread = 0;
    AudioFilterTest::g_OffMainThreadAttached = 0;
    std::thread mixer([&] {
        Kit().ClearOfflineBuffer();
        Kit().mixOffline(1024);
        EXPECT_FALSE(IsScriptingThreadAttached()) << "detached again after the block";
    });
    mixer.join();
    EXPECT_GT(AudioFilterTest::g_OffMainThread.load(), 0);
    EXPECT_EQ(AudioFilterTest::g_OffMainThreadAttached.load(), AudioFilterTest::g_OffMainThread.load());
}

// Disabling bypasses the filter after OnDisable: what the script does there still passes its filter.
TEST_F(AudioTest, AScriptFilterIsBypassedOnlyAfterOnDisable) {
    AudioSource* source = NewSource(NewClip(sf::Sine(440, kRate, 4000), false));
    ::ScriptBehaviour* watcher = AddScript(*source->GetGameObject(), ScriptClassOf<AudioFilterTest::DisableWatcher>());
    ASSERT_NE(watcher, nullptr);
    AudioFilterTest::g_Watched = watcher;
    AudioFilterTest::g_Disables = 0;
    ASSERT_NE(watcher->GetOrCreateAudioCustomFilterDSP(false), nullptr);
    watcher->SetEnabled(false);
    EXPECT_EQ(AudioFilterTest::g_Disables, 1);
    EXPECT_FALSE(AudioFilterTest::g_BypassedInOnDisable);
    bool bypass = false;
    watcher->GetOrCreateAudioCustomFilterDSP(false)->getBypass(&bypass);
    EXPECT_TRUE(bypass);
    AudioFilterTest::g_Watched = nullptr;
    // Releasing the component's resources takes its filter out of the mixer too.
    EXPECT_TRUE(watcher->ReleaseResources());
    EXPECT_EQ(watcher->GetAudioCustomFilter(), nullptr);
}

TEST_F(AudioTest, AScriptFilterOnTheListenerActsOnTheFXGroupsOnly) {
    // The listener routes the filters it finds when it is enabled (a scene's order: the script is there first).
    GameObject* ear = NewGameObject("Ear with filter");
    ASSERT_NE(AddScript(*ear, ScriptClassOf<AudioFilterTest::Negate>()), nullptr);
    ASSERT_NE(AddComponent(*ear, AudioListener::kClassID), nullptr);
    int units = 0;
    manager->GetFXIgnoreVolumeGroup()->getNumDSPs(&units);
    EXPECT_EQ(units, 1);
    std::vector<float> ones(4000, 1.0f);
    AudioSource* fx = NewSource(NewClip(ones, false));
    fx->Play();
    EXPECT_EQ(UpdateAndMix(100)[0], -1.0f);
    fx->Stop(true);
    AudioSource* past = NewSource(NewClip(ones, false));
    past->m_BypassListenerEffects = true;
    past->Play();
    EXPECT_EQ(UpdateAndMix(100)[0], 1.0f);
}

TEST_F(AudioTest, AScriptFilterAddedAtRunTimeJoinsTheListenerAndAPlayingSourceAtOnce) {
    std::vector<float> ones(8000, 1.0f);
    // The listener of the scene: a filter added to its game object acts on the next block.
    AudioSource* fx = NewSource(NewClip(ones, false));
    fx->Play();
    EXPECT_EQ(UpdateAndMix(100)[0], 1.0f);
    ASSERT_NE(AddScript(*listener->GetGameObject(), ScriptClassOf<AudioFilterTest::Negate>()), nullptr);
    int units = 0;
    manager->GetFXIgnoreVolumeGroup()->getNumDSPs(&units);
    EXPECT_EQ(units, 1);
    EXPECT_EQ(UpdateAndMix(100)[0], -1.0f);

    // A source already playing takes a filter added to its game object into its chain, without a new Play.
    fx->m_BypassListenerEffects = true;
    fx->Stop(true);
    fx->Play();
    EXPECT_EQ(UpdateAndMix(100)[0], 1.0f);
    ASSERT_NE(AddScript(*fx->GetGameObject(), ScriptClassOf<AudioFilterTest::Negate>()), nullptr);
    EXPECT_EQ(UpdateAndMix(100)[0], -1.0f);
}

TEST_F(AudioTest, ASourceWithoutAClipPlaysItsScriptFilter) {
    GameObject* gameObject = NewGameObject("Generator");
    ASSERT_NE(AddScript(*gameObject, ScriptClassOf<AudioFilterTest::Constant>()), nullptr);
    auto* source = static_cast<AudioSource*>(AddComponent(*gameObject, AudioSource::kClassID));
    source->SetPlayOnAwake(false);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(UpdateAndMix(100)[10], 0.25f);
    // Destroying the behaviour takes its unit out of the mixer first: the source stops, nothing plays.
    source->Stop(true);
    EXPECT_EQ(UpdateAndMix(100)[10], 0.0f);
}

} // namespace
