#include <algorithm>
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
#include "platform/runtime/Array.h"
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

// The script arrays come from the manager's script buffers: made on the first script block for the usual block
// (DSP buffer length x the larger of the output and input channels), freed when the kit closes. The shared array is
// handed out for a block of its length; a block of another length gets a new array each time.
TEST_F(AudioTest, ScriptFiltersTakeTheirArraysFromTheManagersScriptBuffers) {
    AudioSource* source = NewSource(NewClip(sf::Sine(440, kRate, 4000), false));
    ::ScriptBehaviour* filter = AddScript(*source->GetGameObject(), ScriptClassOf<AudioFilterTest::Negate>());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(manager->ScriptBuffersIfMade(), nullptr);
    source->Play();
    UpdateAndMix(1024);
    ScriptBufferManager* buffers = manager->ScriptBuffersIfMade();
    ASSERT_NE(buffers, nullptr);
    unsigned block = 0;
    int outputs = 0, inputs = 0;
    manager->GetSystem()->getDSPBufferSize(&block, nullptr);
    manager->GetSystem()->getSoftwareFormat(nullptr, nullptr, &outputs, &inputs, nullptr, nullptr);
    const int32_t usual = int32_t(block) * std::max(outputs, inputs);
    EXPECT_EQ(buffers->GetDSPReadLength(), usual);
    ASSERT_NE(filter->GetAudioCustomFilter(), nullptr);
    EXPECT_EQ(filter->GetAudioCustomFilter()->GetDomain(), ScriptingGetDomain());

    Ref<System::Array<float>> shared = buffers->GetDSPReadArray(usual);
    ASSERT_NE(shared.Get(), nullptr);
    EXPECT_EQ(buffers->GetDSPReadArray(usual).Get(), shared.Get());
    (*shared)[0] = 0.5f;
    (*shared)[1] = 0.75f;
    for (int32_t length : {2, usual + 3}) {
        Ref<System::Array<float>> first = buffers->GetDSPReadArray(length);
        Ref<System::Array<float>> second = buffers->GetDSPReadArray(length);
        EXPECT_NE(first.Get(), shared.Get()) << length;
        EXPECT_NE(first.Get(), second.Get()) << length;
        EXPECT_EQ(first->Length(), length);
        EXPECT_EQ((*first)[1], 0.75f) << length; // the first floats come from the shared array
        if (length > usual) {
            EXPECT_EQ((*first)[usual], 0.0f);
        }
    }
    EXPECT_EQ(buffers->GetDSPReadArray(usual).Get(), shared.Get()); // not replaced

    manager->CloseKit();
    EXPECT_EQ(manager->ScriptBuffersIfMade(), nullptr);
    manager->ReloadKit();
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

// A behaviour disabled since it was made has no filter yet; the kit's restart makes its unit and bypasses it, and
// gives an enabled behaviour's unit back its pass-through off.
TEST_F(AudioTest, AKitRestartGivesEveryFilteringScriptItsUnitAndBypass) {
    GameObject* quiet = NewGameObject("Disabled filter");
    quiet->SetActive(false);
    ::ScriptBehaviour* disabled = AddScript(*quiet, ScriptClassOf<AudioFilterTest::Negate>());
    ASSERT_NE(disabled, nullptr);
    disabled->SetEnabled(false);
    quiet->SetActive(true);
    ASSERT_EQ(disabled->GetAudioCustomFilter(), nullptr);
    AudioSource* source = NewSource(NewClip(sf::Sine(440, kRate, 4000), false));
    ::ScriptBehaviour* enabled = AddScript(*source->GetGameObject(), ScriptClassOf<AudioFilterTest::Negate>());
    ASSERT_NE(enabled->GetOrCreateAudioCustomFilterDSP(false), nullptr);

    manager->ReloadKit();
    struct Case {
        ::ScriptBehaviour* behaviour;
        bool bypass;
    };
    for (Case c : {Case{disabled, true}, Case{enabled, false}}) {
        sound::DSP* dsp = c.behaviour->GetOrCreateAudioCustomFilterDSP(false);
        ASSERT_NE(dsp, nullptr) << c.bypass;
        bool bypass = !c.bypass;
        dsp->getBypass(&bypass);
        EXPECT_EQ(bypass, c.bypass);
    }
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
