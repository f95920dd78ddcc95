/*
 * Builds a small engine around the sound services for each test and takes it down again. SetUp
 * produces the script, time, resource and audio managers in that order and places each in its
 * context slot; TearDown resets the services first and then removes the managers in reverse. Sound
 * advances only through MixLevel and the clock only through Step, both on the calling thread, so
 * levels and times are exact. Clips made here are remembered by instance id in assets and
 * destroyed at teardown.
 */
#include "tests/game/sys/SoundServicesFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/api/Audio.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/player/ResourceManager.h"
#include "engine/player/TimeManager.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "game/sys/cBgm.h"
#include "game/sys/cResources.h"
#include "game/sys/cSe.h"
#include "game/sys/cVoice.h"
#include "platform/sound/SoundKit.h"
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace {
// Fake real time in seconds, read by the time manager through SoundTestClock and moved only by
// SetUp and Step.
double g_SoundTestNow = 0.0;
double SoundTestClock() { return g_SoundTestNow; }
// The module is initialised during static initialisation, once per process, and shared by all
// tests; only the AudioManager is made anew each time.
IAudio* const g_SoundServicesAudio = InitializeAudioModule();
} // namespace

void SoundServicesTest::SetUp() {
    ScriptLoopTest::SetUp();
    // Other tests' game managers set up the voice service: every test here starts from nothing.
    Tovrin1::Sys::cSe::Reset();
    Tovrin1::Sys::cBgm::Reset();
    Tovrin1::Sys::cVoice::Reset();
    (void)g_SoundServicesAudio;
    scripts = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
    {
        LogCapture quiet; // script API classes that do not exist yet are reported
        scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    // Managers are found through their context slots, so each is published as soon as it can be
    // used and before the next step may need it.
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, scripts);

    // The clock is set and installed before the time manager exists, so that it never reads the
    // machine's real time.
    g_SoundTestNow = 100.0;
    SetRealClockFunction(&SoundTestClock);
    time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kTimeManagerSlot, time);
    // Two frames pass while the clock stands at 100, so the first Step of a test sees a difference
    // of just its own dt.
    time->AdvanceFrame();
    time->AdvanceFrame();

    resources = static_cast<ResourceManager*>(
        Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kResourceManagerSlot, resources);

    // With manual pacing nothing is mixed in the background. Pacing and hidden devices must be set
    // before the audio manager is loaded, as it opens its output then.
    sound::SetNoSoundPacing(sound::NoSoundPacing::kManual);
    sound::SetAudioDevicesHidden(true);
    audio = static_cast<AudioManager*>(
        Object::Produce(AudioManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    audio->Reset();
    SetManagerPtrInContext(kAudioManagerSlot, audio);
    audio->AwakeFromLoad(kDefaultAwakeFromLoad);
    // A fatal failure here ends SetUp and keeps the test body from running; TearDown still runs.
    ASSERT_NE(audio->GetSystem(), nullptr);
    AddComponent(*NewGameObject("Ear"), AudioListener::kClassID);

    Tovrin1::Sys::cResources::Setup();
}

// The services hold players on live sources, so they are reset while the audio manager and objects
// still exist. Their volumes are static and outlast the test, which is why they are put back to 1
// by hand.
void SoundServicesTest::TearDown() {
    Tovrin1::Sys::cSe::Reset();
    Tovrin1::Sys::cBgm::Reset();
    Tovrin1::Sys::cVoice::Reset();
    Tovrin1::Sys::cSe::set_volume(1.0f);
    Tovrin1::Sys::cBgm::set_volume(1.0f);
    Tovrin1::Sys::cVoice::set_volume(1.0f);
    Tovrin1::Sys::cResources::Remove();
    ScriptLoopTest::TearDown();
    // Looking assets up by id skips any that a test has already destroyed.
    for (int32_t id : assets)
        if (Object* object = Object::IDToPointer(id))
            DestroyObjectImmediate(object);
    assets.clear();
    // Each slot is emptied before its manager is destroyed, so no lookup can return a dying
    // object.
    SetManagerPtrInContext(kAudioManagerSlot, nullptr);
    DestroySingleObject(audio);
    SetManagerPtrInContext(kResourceManagerSlot, nullptr);
    DestroySingleObject(resources);
    SetManagerPtrInContext(kTimeManagerSlot, nullptr);
    DestroySingleObject(time);
    SetRealClockFunction(nullptr);
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, nullptr);
    DestroySingleObject(scripts);
    FillCommonScriptingClasses(false);
}

Obj<TavroEngine::AudioClip> SoundServicesTest::NewClip(const std::string& name, float level, float seconds) {
    auto* clip = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    clip->Reset();
    clip->SetRawLayout(1, kRate);
    // Mono samples, seconds times 44100 of them: the default two seconds make 88200. The size
    // passed on below is in bytes, four per float sample.
    std::vector<float> samples(size_t(seconds * kRate), level);
    EXPECT_TRUE(clip->InitFromMemory(reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(float),
                                     false, false, 0, false, sound::kSoundTypeRaw, sound::kFormatPcmFloat));
    clip->SetName(name.c_str());
    assets.push_back(clip->GetInstanceID());
    return Obj<TavroEngine::AudioClip>::FromInstanceID(clip->GetInstanceID());
}

void SoundServicesTest::RegisterBundle(
    const std::string& abName, const std::vector<std::pair<std::string, Obj<TavroEngine::AudioClip>>>& clips) {
    // The registry takes plain Object handles, so each clip is converted while its path is kept as
    // given.
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> list;
    for (const auto& [path, clip] : clips)
        list.emplace_back(path, clip.As<TavroEngine::Object>());
    Tovrin1::Sys::cResources::RegistLoadedAssets(abName, list);
}

void SoundServicesTest::AddBuiltin(const std::string& path, const Obj<TavroEngine::Object>& asset) {
    std::string lower = path;
    // Going through unsigned char matters because tolower is undefined for negative values, which
    // a plain char can hold. "Prefabs/Bike" is stored as "prefabs/bike".
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    resources->AddAsset(lower, asset->GetCachedPtr());
}

Obj<TavroEngine::GameObject> SoundServicesTest::NewObject(const char* name) {
    GameObject* go = NewGameObject(name);
    return Obj<TavroEngine::GameObject>::FromInstanceID(go->GetInstanceID());
}

void SoundServicesTest::Step(float dt) {
    // The clock moves before AdvanceFrame reads it; the behaviours then run with the new time, and
    // the audio manager updates last to pick up what they changed.
    g_SoundTestNow += dt;
    time->AdvanceFrame();
    Frame(1, dt);
    audio->Update();
}

// The audio update comes first so that pending changes reach the mixer, and the buffer is cleared
// so that element 0 belongs to this mix. Every call also moves the playing sounds on by that many
// frames; the default 64 is tiny against a two-second clip. An empty buffer counts as silence.
float SoundServicesTest::MixLevel(unsigned frames) {
    audio->Update();
    sound::System& kit = *audio->GetSystem();
    kit.ClearOfflineBuffer();
    kit.mixOffline(frames);
    const std::vector<float>& out = kit.GetOfflineBuffer();
    return out.empty() ? 0.0f : out[0];
}
