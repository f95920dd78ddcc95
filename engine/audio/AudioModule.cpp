/*
 * Connects the audio code to the rest of the engine through one stateless object. Initialization
 * publishes that object as the engine's IAudio, points the player and level hooks at it, and
 * queues class and script binding registration for later. After that a hook or IAudio call lands
 * on the object, which looks up the audio manager at that moment or passes the work to a clip, a
 * script filter or the video textures. Script filters have an extra path: a unit first used
 * outside a routing walk is pushed into the chains of its game object straight away.
 */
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
#include "engine/audio/video/WebCamTexture.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/IAudio.h"
#include "engine/core/object/hooks/LevelIntegrationHooks.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/player/PlayerHooks.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/InternalCalls.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "platform/sound/SoundKit.h"

namespace {

// The callback runs later and has to be a plain function pointer, so the lambda cannot capture the
// initializer; it goes through a static instead. Each pair of T and Body is its own instantiation
// with its own static, so classes do not overwrite one another's initializer. Transfer is
// registered before the initializer runs.
template <class T, class Body = T> void RegisterWithTransfer(void (*initialize)() = nullptr) {
    static void (*s_Initialize)() = nullptr;
    s_Initialize = initialize;
    RegisterClassCallbacksFor<T>(+[] {
        RegisterObjectTransfer<T, Body>();
        if (s_Initialize != nullptr)
            s_Initialize();
    });
}

// Makes a clip at run time. No stored data will fill it, so Reset gives it its defaults before a
// caller sets anything. May return null, which both creators check.
AudioClip* NewClip() {
    auto* clip = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    if (clip != nullptr)
        clip->Reset();
    return clip;
}

// A script filter's unit made outside a listener's or source's walk (its behaviour was enabled after being added
// at run time, when "OnDidAddComponent" found no script yet) joins the chains of its game object at once, as a
// filter component would on "OnDidAddComponent".
void RouteNewScriptFilter(AudioCustomFilter& filter) {
    ScriptBehaviour* behaviour = filter.GetBehaviour();
    GameObject* gameObject = behaviour != nullptr ? behaviour->GetGameObject() : nullptr;
    if (gameObject == nullptr)
        return;
    // The loop does not stop at the first match: a game object may hold a listener as well as a
    // source, and each has its own chain to rebuild.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i) {
        Component* component = gameObject->GetComponentAt(i);
        if (auto* listener = dynamic_object_cast<AudioListener>(component))
            listener->ApplyFilters();
        else if (auto* source = dynamic_object_cast<AudioSource>(component))
            source->AttachFiltersToWetGroup();
    }
}

// The only implementation of IAudio; it holds no state.
class AudioModule final : public IAudio {
public:
    // The manager is looked up on each call rather than kept, so a hook that fires while there is
    // no manager does nothing.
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
    void StopVideoTextures() override { StopAllVideoTextures(); }
    void UpdateVideoTextures() override { UpdateAllVideoTextures(); }
    void PauseVideoTextures() override { PauseAllVideoTextures(); }

    AudioClip* CreateAudioClipFromWWW(WWW* request, bool threeD, bool stream, bool compressed, int type) override {
        AudioClip* clip = NewClip();
        if (clip == nullptr)
            return nullptr;
        clip->Set3D(threeD);
        // A clip that fails to initialize is destroyed here, so the caller gets either a usable
        // clip or null and has nothing to clean up.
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
        // Building a std::string from a null pointer is undefined, hence the test.
        std::string name = path != nullptr ? path : "";
        size_t slash = name.find_last_of('/');
        // The clip is named after the last path component: "sounds/door.ogg" gives "door.ogg", and
        // a path with no slash is used whole. The data is passed on as Ogg Vorbis whatever the
        // extension says.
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
        if (filter == nullptr)
            return nullptr;
        sound::DSP* dsp = filter->GetOrCreateDSP();
        // While a listener or source is collecting units, the scope is active and that walk will
        // place the unit itself; routing here as well would start a second walk inside the first.
        // TakeFirstUse stands before the scope test, so it is asked during a walk too.
        if (dsp != nullptr && filter->TakeFirstUse() && !AudioFilterRoutingScope::IsActive())
            RouteNewScriptFilter(*filter);
        return dsp;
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
    // Pairs with the new in CreateAudioCustomFilter: the caller holds the filter and hands it back
    // here. Null is fine, as delete ignores it.
    void DestroyAudioCustomFilter(AudioCustomFilter* filter) override { delete filter; }
};

// Being a global, it can be used by the hook lambdas without a capture, which lets them stay plain
// functions.
AudioModule g_AudioModule;

void NoAudioSetup() {}

} // namespace

void RegisterAudioClasses() {
    RegisterWithTransfer<AudioManager>();
    RegisterWithTransfer<AudioListener>(&AudioListener::InitializeClass);
    RegisterWithTransfer<AudioSource>(&AudioSource::InitializeClass);
    RegisterWithTransfer<AudioClip>();
    // Here Behaviour takes the Body slot that is the class itself in the other registrations.
    RegisterWithTransfer<AudioBehaviour, Behaviour>();
    RegisterWithTransfer<AudioReverbFilter>();
    RegisterWithTransfer<AudioHighPassFilter>();
    RegisterWithTransfer<AudioChorusFilter>();
    RegisterWithTransfer<AudioReverbZone>();
    RegisterWithTransfer<AudioEchoFilter>();
    RegisterWithTransfer<AudioLowPassFilter>();
    RegisterWithTransfer<AudioDistortionFilter>();
    RegisterWithTransfer<AudioFilter>();
    RegisterWithTransfer<WebCamTexture>(&WebCamTexture::InitializeClass);
}

namespace {
// The module table's entry for this module (filled when the script runtime starts); its class registration is
// called by engine start-up, not through the table.
[[maybe_unused]] const bool gAudioModuleDeclared = DeclareBuiltinModule(BuiltinModule::kAudio, &RegisterAudioClasses, &NoAudioSetup);
} // namespace

IAudio* InitializeAudioModule() {
    static bool s_Initialized = false;
    // Makes later calls return the same object without queuing the registrations or setting the
    // hooks again.
    if (s_Initialized)
        return &g_AudioModule;
    s_Initialized = true;
    AddModuleClassRegistration(&RegisterAudioClasses);
    SetIAudio(&g_AudioModule);
    PlayerHooks& hooks = GetPlayerHooks();
    hooks.audioSetPaused = [](bool paused) { g_AudioModule.SetPause(paused); };
    hooks.audioFixedUpdate = [] { g_AudioModule.FixedUpdate(); };
    hooks.audioUpdate = [] { g_AudioModule.Update(); };
    hooks.audioQuit = [] { g_AudioModule.StopVideoTextures(); };
    hooks.audioEndOfFrame = [] { g_AudioModule.UpdateVideoTextures(); };
    // The level hooks are handled as a set: copy the current ones, change one, store them all
    // back. Starting from an empty set would drop hooks that others installed.
    LevelIntegrationHooks levelHooks = GetLevelIntegrationHooks();
    levelHooks.audioLevelLoad = [] { g_AudioModule.PauseVideoTextures(); };
    SetLevelIntegrationHooks(&levelHooks);
    AddInternalCallRegistration(&RegisterAudioBindings);
    return &g_AudioModule;
}
