/*
 * Each audio test gets a script manager, an audio manager whose kit renders without a device, and
 * a listener. The audio module and the script host are put in place earlier, by static
 * initialisers that run once per program. Objects made by the helpers are remembered by instance
 * ID, and TearDown destroys them before the managers they depend on.
 */
#include "tests/engine/audio/AudioTestFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "platform/sound/SoundKit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace {
// The module joins the engine before the test environment starts it; the script host too (script filters).
const bool s_AudioModuleInstalled = (InitializeAudioModule(), true);
// Initialisers in one file run from top to bottom, so the audio module is in place before this
// one.
const bool s_ScriptHostStarts = StartScriptHostForTestProgram();
} // namespace

void AudioTest::SetUp() {
    EnsureScriptHostStarted();
    // Wrappers of the audio classes and the tests' script filters are found through the script manager.
    scripts = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
    {
        LogCapture quiet; // the script API classes that do not exist yet are reported
        scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    // Both switches must be set before the manager awakens, since that starts the kit. Manual
    // pacing leaves the clock to mixOffline, and hidden devices lead to the no-sound output.
    sound::SetNoSoundPacing(sound::NoSoundPacing::kManual);
    sound::SetAudioDevicesHidden(true);
    manager = static_cast<AudioManager*>(
        Object::Produce(AudioManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    ASSERT_NE(manager, nullptr);
    manager->Reset();
    // The slot is filled before the awakening, so code that looks the manager up through the
    // context finds it from then on.
    SetManagerPtrInContext(kAudioManagerSlot, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(manager->GetSystem(), nullptr);
    GameObject* ear = NewGameObject("Ear");
    listener = static_cast<AudioListener*>(AddComponent(*ear, AudioListener::kClassID));
    ASSERT_NE(listener, nullptr);
}

void AudioTest::TearDown() {
    // IDs are kept instead of pointers because a test may have destroyed an object already; its ID
    // then gives null and is passed over.
    for (int32_t id : created)
        if (Object* object = Object::IDToPointer(id))
            DestroyObjectImmediate(object);
    created.clear();
    SetManagerPtrInContext(kAudioManagerSlot, nullptr);
    DestroySingleObject(manager);
    DestroySingleObject(scripts);
    FillCommonScriptingClasses(false);
}

GameObject* AudioTest::NewGameObject(const char* name, const Vector3f& position) {
    GameObject* gameObject = CreateGameObject(name, {"Transform"});
    gameObject->GetTransform()->SetPosition(position);
    created.push_back(gameObject->GetInstanceID());
    return gameObject;
}

AudioClip* AudioTest::NewClip(const std::vector<float>& samples, bool threeD) {
    auto* clip = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    clip->Reset();
    // Raw float data: the kit reads it with the clip's format, channel count and rate.
    clip->SetRawLayout(1, kRate);
    EXPECT_TRUE(clip->InitFromMemory(reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(float),
                                     threeD, false, 0, false, sound::kSoundTypeRaw, sound::kFormatPcmFloat));
    created.push_back(clip->GetInstanceID());
    return clip;
}

AudioSource* AudioTest::NewSource(AudioClip* clip, const Vector3f& position) {
    GameObject* gameObject = NewGameObject("Source", position);
    auto* source = static_cast<AudioSource*>(AddComponent(*gameObject, AudioSource::kClassID));
    // Sound should start at a test's own call to Play, not when the object awakens.
    source->SetPlayOnAwake(false);
    source->SetAudioClip(clip);
    return source;
}

std::vector<float> AudioTest::UpdateAndMix(unsigned frames) {
    // The update comes first so that volumes, starts and pauses reach the kit before it renders.
    // Clearing the buffer makes index 0 the first sample of this call; 64 frames give 128 floats.
    manager->Update();
    Kit().ClearOfflineBuffer();
    Kit().mixOffline(frames);
    return Kit().GetOfflineBuffer();
}

// The system is fetched anew at each call, as a restart may replace it.
sound::System& AudioTest::Kit() { return *manager->GetSystem(); }
