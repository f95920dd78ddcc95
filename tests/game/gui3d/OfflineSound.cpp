/*
 * Runs the real audio manager with no sound device and reads the mixed samples from memory. Start
 * makes the manager, a listener and the sound-effect service, NewClip adds clips to play, and
 * Heard moves the mixer on and returns one sample. The manager slot and the service are global, so
 * each Start needs its Stop.
 */
#include "tests/game/gui3d/OfflineSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/api/Audio.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/script/api/GameObject.h"
#include "game/sys/cSe.h"
#include "platform/sound/SoundKit.h"

#include <gtest/gtest.h>

namespace Gui3DTests {

namespace {
// Runs during static initialisation, before a test can make an audio object.
IAudio* const g_OfflineAudio = InitializeAudioModule();
}

void OfflineSound::Start() {
    (void)g_OfflineAudio;
    // Both settings come before the manager awakes, so that its sound system starts without a
    // device.
    sound::SetNoSoundPacing(sound::NoSoundPacing::kManual);
    sound::SetAudioDevicesHidden(true);
    m_Audio = static_cast<AudioManager*>(
        Object::Produce(AudioManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    m_Audio->Reset();
    SetManagerPtrInContext(kAudioManagerSlot, m_Audio);
    m_Audio->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(m_Audio->GetSystem(), nullptr);
    AddComponent(*static_cast<::GameObject*>(TavroEngine::GameObject::Create(u"Ear")->GetCachedPtr()), AudioListener::kClassID);
    Tovrin1::Sys::cSe::Reset();
    Tovrin1::Sys::cSe::Init(TavroEngine::GameObject::Create(u"SePlayer"));
}

void OfflineSound::Stop() {
    Tovrin1::Sys::cSe::Reset();
    // Clips are kept by id, so one that is already gone looks up as null and is passed over.
    for (int32_t id : m_Clips)
        if (::Object* clip = ::Object::IDToPointer(id))
            DestroyObjectImmediate(clip);
    m_Clips.clear();
    SetManagerPtrInContext(kAudioManagerSlot, nullptr);
    DestroySingleObject(m_Audio);
    m_Audio = nullptr;
}

Obj<TavroEngine::AudioClip> OfflineSound::NewClip(const char* name, float level) {
    auto* clip =
        static_cast<::AudioClip*>(::Object::Produce(::AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    clip->Reset();
    clip->SetRawLayout(1, 44100);
    // Two seconds of mono at 44100 Hz: 88200 floats, or 352800 bytes.
    std::vector<float> samples(2 * 44100, level);
    EXPECT_TRUE(clip->InitFromMemory(reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(float),
                                     false, false, 0, false, sound::kSoundTypeRaw, sound::kFormatPcmFloat));
    clip->SetName(name);
    m_Clips.push_back(clip->GetInstanceID());
    return Obj<TavroEngine::AudioClip>::FromInstanceID(clip->GetInstanceID());
}

float OfflineSound::Heard() {
    m_Audio->Update();
    sound::System& kit = *m_Audio->GetSystem();
    // Drops the samples of earlier calls, so out[0] belongs to this mix. With clips of 0.25 and
    // 0.5 playing at full volume it reads 0.75.
    kit.ClearOfflineBuffer();
    kit.mixOffline(64);
    const std::vector<float>& out = kit.GetOfflineBuffer();
    return out.empty() ? 0.0f : out[0];
}

} // namespace Gui3DTests
