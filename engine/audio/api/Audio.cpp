/*
 * Forwards script-side audio calls to the engine and registers the script types that carry them. A
 * typical method holds a function-local static `InternalCall`, made from a text signature, and
 * calls the function that `Get()` returns, passing `this` first when the method belongs to an
 * instance. No playback state is kept in these methods; the two PCM callbacks are the exception to
 * the forwarding, since they run a callback stored in the clip. The registrations at the end
 * describe the classes, one struct and one enum to the script runtime.
 */
#include "engine/audio/api/Audio.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/GameObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

AudioSpeakerMode AudioSettings::driverCaps() {
    // Being a local static, `s_Call` is constructed the first time control gets here and then
    // reused, so it doesn't depend on the order in which globals are initialized. The compiler
    // can't compare the text with the function pointer type: when one changes, the other must
    // change with it. This call is static on the script side, hence no object argument.
    static InternalCall<AudioSpeakerMode (*)()> s_Call("TavroEngine.AudioSettings::get_driverCaps()");
    return s_Call.Get()();
}
AudioSpeakerMode AudioSettings::speakerMode() {
    static InternalCall<AudioSpeakerMode (*)()> s_Call("TavroEngine.AudioSettings::get_speakerMode()");
    return s_Call.Get()();
}
double AudioSettings::dspTime() {
    static InternalCall<double (*)()> s_Call("TavroEngine.AudioSettings::get_dspTime()");
    return s_Call.Get()();
}
int32_t AudioSettings::outputSampleRate() {
    static InternalCall<int32_t (*)()> s_Call("TavroEngine.AudioSettings::get_outputSampleRate()");
    return s_Call.Get()();
}

float AudioClip::length() {
    static InternalCall<float (*)(AudioClip*)> s_Call("TavroEngine.AudioClip::get_length()");
    return s_Call.Get()(this);
}
// Makes no internal call. The callback gets the same array reference that came in, and with no
// callback set this code leaves the array as it was.
void AudioClip::InvokePCMReaderCallback_Internal(Ref<System::Array<float>> data) {
    if (m_PCMReaderCallback)
        m_PCMReaderCallback(data);
}
// Without a callback the new position is dropped; nothing here stores it.
void AudioClip::InvokePCMSetPositionCallback_Internal(int32_t position) {
    if (m_PCMSetPositionCallback)
        m_PCMSetPositionCallback(position);
}

// The same as a delay of 0, so both forms go through one internal call.
void AudioSource::Play() { Play(uint64_t(0)); }
void AudioSource::Play(uint64_t delay) {
    static InternalCall<void (*)(AudioSource*, uint64_t)> s_Call("TavroEngine.AudioSource::Play(System.UInt64)");
    s_Call.Get()(this, delay);
}
// The float is passed on unconverted, through its own internal call; it doesn't become the integer
// delay of `Play`.
void AudioSource::PlayDelayed(float delay) {
    static InternalCall<void (*)(AudioSource*, float)> s_Call("TavroEngine.AudioSource::PlayDelayed(System.Single)");
    s_Call.Get()(this, delay);
}
void AudioSource::Stop() {
    static InternalCall<void (*)(AudioSource*)> s_Call("TavroEngine.AudioSource::Stop()");
    s_Call.Get()(this);
}
void AudioSource::Pause() {
    // Here the object is spelled out in the signature's parameter list, under a prefixed name; the
    // other instance calls leave it out of the text although they pass it too.
    static InternalCall<void (*)(AudioSource*)> s_Call(
        "TavroEngine.AudioSource::INTERNAL_CALL_Pause(TavroEngine.AudioSource)");
    s_Call.Get()(this);
}
// The internal call takes a raw pointer, so the `Obj` handle is unwrapped first.
void AudioSource::PlayOneShot(Obj<AudioClip> clip, float volumeScale) {
    static InternalCall<void (*)(AudioSource*, AudioClip*, float)> s_Call(
        "TavroEngine.AudioSource::PlayOneShot(TavroEngine.AudioClip,System.Single)");
    s_Call.Get()(this, clip.Get(), volumeScale);
}
bool AudioSource::isPlaying() {
    static InternalCall<bool (*)(AudioSource*)> s_Call("TavroEngine.AudioSource::get_isPlaying()");
    return s_Call.Get()(this);
}

// `Type` sets both the return type and the function pointer type, so those two can't drift apart;
// the signature text still has to be matched by hand. Each expansion is a separate method with its
// own `s_Call`.
#define TAVRO_AUDIO_GETTER(Type, name, signature)                                                                   \
    Type AudioSource::name() {                                                                                       \
        static InternalCall<Type (*)(AudioSource*)> s_Call(signature);                                               \
        return s_Call.Get()(this);                                                                                   \
    }
// The value type appears twice in a use, as `Type` and in script spelling inside the text: for
// `set_pitch` these are `float` and `System.Single`. A bool pairs with `System.Boolean`, an enum
// with its full script name.
#define TAVRO_AUDIO_SETTER(Type, name, signature)                                                                   \
    void AudioSource::name(Type value) {                                                                             \
        static InternalCall<void (*)(AudioSource*, Type)> s_Call(signature);                                         \
        s_Call.Get()(this, value);                                                                                   \
    }

TAVRO_AUDIO_GETTER(float, volume, "TavroEngine.AudioSource::get_volume()")
TAVRO_AUDIO_SETTER(float, set_volume, "TavroEngine.AudioSource::set_volume(System.Single)")
TAVRO_AUDIO_GETTER(float, pitch, "TavroEngine.AudioSource::get_pitch()")
TAVRO_AUDIO_SETTER(float, set_pitch, "TavroEngine.AudioSource::set_pitch(System.Single)")
TAVRO_AUDIO_GETTER(bool, loop, "TavroEngine.AudioSource::get_loop()")
TAVRO_AUDIO_SETTER(bool, set_loop, "TavroEngine.AudioSource::set_loop(System.Boolean)")
TAVRO_AUDIO_GETTER(float, pan, "TavroEngine.AudioSource::get_pan()")
TAVRO_AUDIO_SETTER(float, set_pan, "TavroEngine.AudioSource::set_pan(System.Single)")
TAVRO_AUDIO_SETTER(bool, set_ignoreListenerVolume, "TavroEngine.AudioSource::set_ignoreListenerVolume(System.Boolean)")
TAVRO_AUDIO_SETTER(bool, set_playOnAwake, "TavroEngine.AudioSource::set_playOnAwake(System.Boolean)")
TAVRO_AUDIO_SETTER(bool, set_ignoreListenerPause, "TavroEngine.AudioSource::set_ignoreListenerPause(System.Boolean)")
TAVRO_AUDIO_SETTER(float, set_panLevel, "TavroEngine.AudioSource::set_panLevel(System.Single)")
TAVRO_AUDIO_SETTER(float, set_dopplerLevel, "TavroEngine.AudioSource::set_dopplerLevel(System.Single)")
TAVRO_AUDIO_SETTER(float, set_spread, "TavroEngine.AudioSource::set_spread(System.Single)")
TAVRO_AUDIO_SETTER(float, set_minDistance, "TavroEngine.AudioSource::set_minDistance(System.Single)")
TAVRO_AUDIO_SETTER(float, set_maxDistance, "TavroEngine.AudioSource::set_maxDistance(System.Single)")
TAVRO_AUDIO_SETTER(AudioRolloffMode, set_rolloffMode,
                   "TavroEngine.AudioSource::set_rolloffMode(TavroEngine.AudioRolloffMode)")

#undef TAVRO_AUDIO_GETTER
#undef TAVRO_AUDIO_SETTER

Obj<AudioClip> AudioSource::clip() {
    // The raw pointer that comes back is wrapped in `Obj` here; `set_clip` does the reverse.
    static InternalCall<AudioClip* (*)(AudioSource*)> s_Call("TavroEngine.AudioSource::get_clip()");
    return Obj<AudioClip>(s_Call.Get()(this));
}
void AudioSource::set_clip(Obj<AudioClip> value) {
    static InternalCall<void (*)(AudioSource*, AudioClip*)> s_Call(
        "TavroEngine.AudioSource::set_clip(TavroEngine.AudioClip)");
    s_Call.Get()(this, value.Get());
}

// The braces are the body that describes members. They are empty for these four classes, which
// register no fields here; their methods find the engine by signature text instead.
TAVRO_REGISTER_SCRIPT_CLASS(AudioSettings, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(AudioClip, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(AudioListener, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(AudioSource, "TavroEngine", kEngineAssembly) {}

// The component shortcuts that answer with this class (declared on Component and GameObject).
Obj<AudioSource> Component::audio() {
    // The internal call is typed to return a `Component`, so the result is wrapped as that first
    // and then turned into an `AudioSource` handle by `As`.
    static InternalCall<Component* (*)(Component*)> s_Call("TavroEngine.Component::get_audio()");
    return Obj<Component>(s_Call.Get()(this)).As<AudioSource>();
}

Obj<AudioSource> GameObject::audio() {
    // A separate call from the one on `Component`, because the object passed is a `GameObject`.
    static InternalCall<Component* (*)(GameObject*)> s_Call("TavroEngine.GameObject::get_audio()");
    return Obj<Component>(s_Call.Get()(this)).As<AudioSource>();
}

} // namespace TavroEngine

// Fields are named by member pointer, so renaming a member without changing this list fails to
// compile.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::WebCamDevice, "TavroEngine", "WebCamDevice", TavroEngine::kEngineAssembly) {
    klass.Field<&TavroEngine::WebCamDevice::m_Name>();
    klass.Field<&TavroEngine::WebCamDevice::m_Flags>();
}

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::AudioSpeakerMode, "TavroEngine", "AudioSpeakerMode",
                           TavroEngine::kEngineAssembly) {
    using E = TavroEngine::AudioSpeakerMode;
    // Each text is the enumerator's name on the script side, while the number comes from the C++
    // enum and isn't repeated. A new enumerator needs its own line here to be registered.
    klass.EnumValue("Raw", E::Raw);
    klass.EnumValue("Mono", E::Mono);
    klass.EnumValue("Stereo", E::Stereo);
    klass.EnumValue("Quad", E::Quad);
    klass.EnumValue("Surround", E::Surround);
    klass.EnumValue("Mode5point1", E::Mode5point1);
    klass.EnumValue("Mode7point1", E::Mode7point1);
    klass.EnumValue("Prologic", E::Prologic);
}
