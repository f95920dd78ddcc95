#include "engine/audio/AudioModule.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioCustomFilter.h"
#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/bindings/AudioBindings.h"
#include "engine/core/object/ClassRegistration.h"
#include "engine/core/object/IAudio.h"
#include "engine/core/object/ModuleInterfaces.h"
#include "engine/core/object/ModuleTable.h"
#include "engine/player/PlayerHooks.h"
#include "engine/script/InternalCalls.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "platform/sound/SoundKit.h"

namespace {

template <class T> void RegisterWithTransfer(void (*initialize)() = nullptr) {
    static void (*s_Initialize)() = nullptr;
    s_Initialize = initialize;
    RegisterClassCallbacksFor<T>(+[] {
        RegisterObjectTransfer<T>();
        if (s_Initialize != nullptr)
            s_Initialize();
    });
}

AudioClip* NewClip() {
    auto* clip = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    if (clip != nullptr)
        clip->Reset();
    return clip;
}

// The only implementation of IAudio; it holds no state.
class AudioModule final : public IAudio {
public:
    void SetPause(bool pause) override {
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->SetPause(pause);
    }
    void FixedUpdate() override {
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->FixedUpdate();
    }
    void Update() override {
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->Update();
    }
    // Video textures need the textures module; until it exists there are none to stop, update or pause.
    void StopVideoTextures() override {}
    void UpdateVideoTextures() override {}
    void PauseVideoTextures() override {}

    AudioClip* CreateAudioClipFromWWW(WWW* request, bool threeD, bool stream, bool compressed, int type) override {
        AudioClip* clip = NewClip();
        if (clip == nullptr)
            return nullptr;
        clip->Set3D(threeD);
        if (!clip->InitWWWStream(request, stream, compressed, type)) {
            DestroySingleObject(clip);
            return nullptr;
        }
        return clip;
    }
    AudioClip* CreateAudioClipFromMemory(const uint8_t* data, uint32_t size, const char* path) override {
        AudioClip* clip = NewClip();
        if (clip == nullptr)
            return nullptr;
        std::string name = path != nullptr ? path : "";
        size_t slash = name.find_last_of('/');
        clip->SetName((slash == std::string::npos ? name : name.substr(slash + 1)).c_str());
        if (!clip->InitFromMemory(data, size, false, false, 1, false, sound::kSoundTypeOggVorbis, sound::kFormatPcm16)) {
            DestroySingleObject(clip);
            return nullptr;
        }
        return clip;
    }
    bool IsFormatSupportedByURL(const char* url) override {
        return AudioClip::IsFormatSupportedByURL(url != nullptr ? url : "");
    }
    sound::DSP* GetOrCreateCustomFilterDSP(AudioCustomFilter* filter) override {
        return filter != nullptr ? filter->GetOrCreateDSP() : nullptr;
    }
    AudioCustomFilter* CreateAudioCustomFilter(ScriptBehaviour* behaviour) override {
        return new AudioCustomFilter(behaviour);
    }
    sound::DSP* GetCustomFilterDSP(AudioCustomFilter* filter) override {
        return filter != nullptr ? filter->GetDSP() : nullptr;
    }
    void SetDSPBypass(sound::DSP* dsp, bool bypass) override {
        if (dsp != nullptr)
            dsp->setBypass(bypass);
    }
    void AwakeAudioManager(int mode) override {
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->AwakeFromLoad(AwakeFromLoadMode(mode));
    }
    void DestroyAudioCustomFilter(AudioCustomFilter* filter) override { delete filter; }
};

AudioModule g_AudioModule;

void NoAudioSetup() {}

} // namespace

void RegisterAudioClasses() {
    RegisterWithTransfer<AudioManager>();
    RegisterWithTransfer<AudioListener>(&AudioListener::InitializeClass);
    RegisterWithTransfer<AudioSource>(&AudioSource::InitializeClass);
    RegisterWithTransfer<AudioClip>();
    RegisterWithTransfer<AudioBehaviour>();
    RegisterWithTransfer<AudioReverbFilter>();
    RegisterWithTransfer<AudioHighPassFilter>();
    RegisterWithTransfer<AudioChorusFilter>();
    RegisterWithTransfer<AudioReverbZone>();
    RegisterWithTransfer<AudioEchoFilter>();
    RegisterWithTransfer<AudioLowPassFilter>();
    RegisterWithTransfer<AudioDistortionFilter>();
    RegisterWithTransfer<AudioFilter>();
}

IAudio* InitializeAudioModule() {
    static bool s_Initialized = false;
    if (s_Initialized)
        return &g_AudioModule;
    s_Initialized = true;
    RegisterModule(&RegisterAudioClasses, &NoAudioSetup);
    SetIAudio(&g_AudioModule);
    PlayerHooks& hooks = GetPlayerHooks();
    hooks.audioSetPaused = [](bool paused) { g_AudioModule.SetPause(paused); };
    hooks.audioFixedUpdate = [] { g_AudioModule.FixedUpdate(); };
    hooks.audioUpdate = [] { g_AudioModule.Update(); };
    hooks.audioQuit = [] { g_AudioModule.StopVideoTextures(); };
    AddInternalCallRegistration(&RegisterAudioBindings);
    return &g_AudioModule;
}
