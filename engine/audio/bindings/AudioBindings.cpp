/*
 * Connects script calls on audio settings, clips and sources to the native audio objects.
 * RegisterAudioBindings pairs each script method name with a function here; a call then arrives
 * with the script wrapper, which is resolved to its native object before the work is forwarded.
 * The settings getters have no wrapper and ask the audio manager instead, with a fixed answer
 * while there is none. No state is kept here, so what persists lives in the native objects.
 */
#include "engine/audio/bindings/AudioBindings.h"

#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/bindings/BindingSupport.h"

namespace {

using Wrapper = TavroEngine::AudioSource;

::AudioSource& Self(Wrapper* self) { return ResolveOrRaise<::AudioSource>(self); }

// Infinite: all exponent bits set, fraction zero; NaN: all exponent bits set, fraction not zero.
bool IsInfiniteBits(float value) {
    // Copying the bytes reads the bit pattern without breaking aliasing rules. The masks leave out
    // the sign bit, so 0x7f800000 and 0xff800000 (plus and minus infinity) both match.
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return (bits & 0x7f800000u) == 0x7f800000u && (bits & 0x007fffffu) == 0;
}
// Being an integer test, this still holds where compiler options allow a floating-point NaN
// comparison to be folded away. 0x7fc00000 matches; 0x7f800000 has a zero fraction and does not.
bool IsNaNBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return (bits & 0x7f800000u) == 0x7f800000u && (bits & 0x007fffffu) != 0;
}

// Without a manager the answer is 2, which is Stereo. The manager's int is cast unchecked, so its
// numbering has to stay the same as AudioSpeakerMode's.
TavroEngine::AudioSpeakerMode get_driverCaps() {
    AudioManager* manager = GetAudioManagerPtr();
    return TavroEngine::AudioSpeakerMode(manager != nullptr ? manager->GetDriverSpeakerMode() : 2);
}
TavroEngine::AudioSpeakerMode get_speakerMode() {
    AudioManager* manager = GetAudioManagerPtr();
    return TavroEngine::AudioSpeakerMode(manager != nullptr ? manager->GetSpeakerMode() : 2);
}
double get_dspTime() {
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetDSPTime() : 0.0;
}
// Gives 0 while there is no manager, so a caller that divides by the rate has to allow for that.
int32_t get_outputSampleRate() {
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetOutputSampleRate() : 0;
}

float get_length(TavroEngine::AudioClip* self) { return ResolveOrRaise<::AudioClip>(self).GetLengthSeconds(); }

float get_volume(Wrapper* self) { return Self(self).GetVolume(); }
// The value goes on as it came. Of the float setters here, only set_pitch filters its input.
void set_volume(Wrapper* self, float value) { Self(self).SetVolume(value); }
float get_pitch(Wrapper* self) { return Self(self).GetPitch(); }
// Infinite and NaN values are dropped with a warning and the old pitch stays. The checks come
// before Self, so for such a value the wrapper is resolved only through ResolveOrNull, to give the
// warning its object.
void set_pitch(Wrapper* self, float value) {
    if (IsInfiniteBits(value)) {
        WarningStringObject("Attempt to set pitch to infinite value from script ignored!", ResolveOrNull<::AudioSource>(self));
        return;
    }
    if (IsNaNBits(value)) {
        WarningStringObject("Attempt to set pitch to NaN value from script ignored!", ResolveOrNull<::AudioSource>(self));
        return;
    }
    Self(self).SetPitch(value);
}
// Converts the native clip back to its script wrapper, the reverse of what set_clip does.
TavroEngine::AudioClip* get_clip(Wrapper* self) {
    return WrapperAs<TavroEngine::AudioClip>(Self(self).GetAudioClip());
}
// The source is resolved first, so a bad source is reported whatever the clip is. A null clip, or
// a wrapper that resolves to no native clip, sets the source's clip to null.
void set_clip(Wrapper* self, TavroEngine::AudioClip* value) {
    ::AudioSource& source = Self(self);
    source.SetAudioClip(value != nullptr ? ResolveOrNull<::AudioClip>(value) : nullptr);
}
// The native Play takes a delay as negative seconds, hence the negative factor of 1/44100: 44100
// samples become about -1.0 and 22050 about -0.5. A delay of 0 gives -0.0, which compares equal to
// 0.
void Play(Wrapper* self, uint64_t delay) {
    if (delay != 0)
        WarningStringObject("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
                            ResolveOrNull<::AudioSource>(self));
    // The delay counts samples at 44100 Hz whatever the output rate.
    Self(self).Play(double(delay) * -0.000022675736961451248);
}
// Uses the same negative-seconds form as Play: 1.5 is passed on as -1.5, while -2 is clamped to
// 0.0. Without the clamp a negative input would turn into a positive argument, which is not the
// delay form.
void PlayDelayed(Wrapper* self, float seconds) { Self(self).Play(seconds < 0.0f ? 0.0 : -double(seconds)); }
void Stop(Wrapper* self) { Self(self).Stop(true); }
void INTERNAL_CALL_Pause(Wrapper* self) { Self(self).Pause(); }
bool get_isPlaying(Wrapper* self) { return Self(self).IsPlaying(); }
// The source is resolved even when the clip is null, so a bad source is still reported. The native
// call takes a reference, so a clip that resolves to null has to be stopped here.
void PlayOneShot(Wrapper* self, TavroEngine::AudioClip* clip, float volumeScale) {
    ::AudioSource& source = Self(self);
    if (::AudioClip* native = clip != nullptr ? ResolveOrNull<::AudioClip>(clip) : nullptr)
        source.PlayOneShot(*native, volumeScale);
}
bool get_loop(Wrapper* self) { return Self(self).GetLoop(); }
void set_loop(Wrapper* self, bool value) { Self(self).SetLoop(value); }
void set_ignoreListenerVolume(Wrapper* self, bool value) { Self(self).SetIgnoreListenerVolume(value); }
void set_playOnAwake(Wrapper* self, bool value) { Self(self).SetPlayOnAwake(value); }
void set_ignoreListenerPause(Wrapper* self, bool value) { Self(self).SetIgnoreListenerPause(value); }
void set_panLevel(Wrapper* self, float value) { Self(self).SetPanLevel(value); }
void set_dopplerLevel(Wrapper* self, float value) { Self(self).SetDopplerLevel(value); }
void set_spread(Wrapper* self, float value) { Self(self).SetSpread(value); }
void set_minDistance(Wrapper* self, float value) { Self(self).SetMinDistance(value); }
void set_maxDistance(Wrapper* self, float value) { Self(self).SetMaxDistance(value); }
float get_pan(Wrapper* self) { return Self(self).GetPan(); }
void set_pan(Wrapper* self, float value) { Self(self).SetPan(value); }
// The enum's number is passed on unchanged and without a range check: Logarithmic is 0, Linear 1
// and Custom 2.
void set_rolloffMode(Wrapper* self, TavroEngine::AudioRolloffMode value) { Self(self).SetRolloffMode(int(value)); }

} // namespace

// The strings are the link to the script side: a renamed script method needs its string changed
// here too. The compiler checks neither the names nor that a function's parameters match the
// script declaration, so both have to be kept in step by hand.
void RegisterAudioBindings() {
    RegisterInternalCall("TavroEngine.AudioSettings::get_driverCaps", &get_driverCaps);
    RegisterInternalCall("TavroEngine.AudioSettings::get_speakerMode", &get_speakerMode);
    RegisterInternalCall("TavroEngine.AudioSettings::get_dspTime", &get_dspTime);
    RegisterInternalCall("TavroEngine.AudioSettings::get_outputSampleRate", &get_outputSampleRate);
    RegisterInternalCall("TavroEngine.AudioClip::get_length", &get_length);
    RegisterInternalCall("TavroEngine.AudioSource::get_volume", &get_volume);
    RegisterInternalCall("TavroEngine.AudioSource::set_volume", &set_volume);
    RegisterInternalCall("TavroEngine.AudioSource::get_pitch", &get_pitch);
    RegisterInternalCall("TavroEngine.AudioSource::set_pitch", &set_pitch);
    RegisterInternalCall("TavroEngine.AudioSource::get_clip", &get_clip);
    RegisterInternalCall("TavroEngine.AudioSource::set_clip", &set_clip);
    RegisterInternalCall("TavroEngine.AudioSource::Play", &Play);
    RegisterInternalCall("TavroEngine.AudioSource::PlayDelayed", &PlayDelayed);
    RegisterInternalCall("TavroEngine.AudioSource::Stop", &Stop);
    RegisterInternalCall("TavroEngine.AudioSource::INTERNAL_CALL_Pause", &INTERNAL_CALL_Pause);
    RegisterInternalCall("TavroEngine.AudioSource::get_isPlaying", &get_isPlaying);
    RegisterInternalCall("TavroEngine.AudioSource::PlayOneShot", &PlayOneShot);
    RegisterInternalCall("TavroEngine.AudioSource::get_loop", &get_loop);
    RegisterInternalCall("TavroEngine.AudioSource::set_loop", &set_loop);
    RegisterInternalCall("TavroEngine.AudioSource::set_ignoreListenerVolume", &set_ignoreListenerVolume);
    RegisterInternalCall("TavroEngine.AudioSource::set_playOnAwake", &set_playOnAwake);
    RegisterInternalCall("TavroEngine.AudioSource::set_ignoreListenerPause", &set_ignoreListenerPause);
    RegisterInternalCall("TavroEngine.AudioSource::set_panLevel", &set_panLevel);
    RegisterInternalCall("TavroEngine.AudioSource::set_dopplerLevel", &set_dopplerLevel);
    RegisterInternalCall("TavroEngine.AudioSource::set_spread", &set_spread);
    RegisterInternalCall("TavroEngine.AudioSource::set_minDistance", &set_minDistance);
    RegisterInternalCall("TavroEngine.AudioSource::set_maxDistance", &set_maxDistance);
    RegisterInternalCall("TavroEngine.AudioSource::get_pan", &get_pan);
    RegisterInternalCall("TavroEngine.AudioSource::set_pan", &set_pan);
    RegisterInternalCall("TavroEngine.AudioSource::set_rolloffMode", &set_rolloffMode);
}
