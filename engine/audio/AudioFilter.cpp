/*
 * Runs the life of the kit unit behind each built-in effect and holds each effect's defaults,
 * limits and parameter numbering. A unit is made on demand by GetOrCreateDSP, when a filter is
 * enabled or when a walk over a game object's components asks for it, and is kept in m_DSP until
 * ReleaseDSP. Values flow one way: CheckConsistency clamps the fields, Update checks that a unit
 * exists, and the subclass's SendParameters passes them through SetParameter. Changing a field
 * does not reach the unit until Update runs again.
 */
#include "engine/audio/AudioFilter.h"

#include <algorithm>

#include "engine/audio/AudioManager.h"
#include "engine/audio/ReverbPresets.h"
#include "platform/sound/SoundKit.h"

namespace {

// Clamps in place; low must not exceed high, as std::clamp requires.
template <class T> void ClampField(T& value, T low, T high) { value = std::clamp(value, low, high); }

} // namespace

// ReleaseDSP is not virtual and calls no subclass code, so it can run here, when the subclass part
// is already destroyed.
AudioFilter::~AudioFilter() { ReleaseDSP(); }

// Loading can change the fields while a unit is already in use, so they are sent again. Without a
// unit this sends nothing and makes none.
void AudioFilter::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    Update();
}

// If no unit can be made, for instance because the sound system is not up, the filter stays
// without one and the call has no further effect.
void AudioFilter::AddToManager() {
    if (sound::DSP* dsp = GetOrCreateDSP()) {
        // The fields go in before the bypass is lifted, so a unit that was waiting bypassed does
        // not start working with the kit's own values.
        Update();
        dsp->setBypass(false);
    }
}

// The unit is bypassed, not released: it keeps its place in the chain, and enabling the filter
// again needs no new routing.
void AudioFilter::RemoveFromManager() {
    if (m_DSP != nullptr)
        m_DSP->setBypass(true);
}

void AudioFilter::Update() {
    if (m_DSP != nullptr)
        SendParameters();
}

// Returns the cached unit or makes one, and null when that is not possible. Routing the new unit
// into a channel or group is left to the caller.
sound::DSP* AudioFilter::GetOrCreateDSP() {
    if (m_DSP != nullptr)
        return m_DSP;
    const int type = GetUnitType();
    AudioManager* manager = GetAudioManagerPtr();
    if (type == kNoUnitType || manager == nullptr || manager->GetSystem() == nullptr)
        return nullptr;
    sound::DSP* dsp = nullptr;
    // On failure m_DSP stays null, so a later call tries again.
    if (manager->GetSystem()->createDSPByType(type, &dsp) != sound::kOk)
        return nullptr;
    // The fields reach the unit when the filter is added to the manager (or awakened), not here: a unit made for a
    // disabled filter by a listener's or source's walk keeps the kit's values, bypassed, until the filter is enabled.
    m_DSP = dsp;
    m_DSP->setBypass(!GetEnabled());
    return m_DSP;
}

// Clearing the pointer makes a second call harmless and lets GetOrCreateDSP build a fresh unit
// later, which then has to be routed and given its fields again.
void AudioFilter::ReleaseDSP() {
    if (m_DSP != nullptr) {
        m_DSP->release();
        m_DSP = nullptr;
    }
}

// The index is the kit's parameter number for this unit type. Without a unit the value is dropped;
// nothing is lost, since the field keeps it for the next Update.
void AudioFilter::SetParameter(int index, float value) {
    if (m_DSP != nullptr)
        m_DSP->setParameter(index, value);
}

// ---- low-pass ----

AudioLowPassFilter::~AudioLowPassFilter() = default;
AudioLowPassFilter::AudioLowPassFilter(MemLabelId label, ObjectCreationMode mode) : AudioFilter(label, mode, sound::kDspLowPass) {}
void AudioLowPassFilter::Reset() {
    Super::Reset();
    m_CutoffFrequency = 5000.0f;
    m_LowpassResonanceQ = 1.0f;
    m_LowpassLevelCustomCurve = AnimationCurve();
    // The curve was just emptied, so this call gives it its one default key, computed from the
    // cutoff set above.
    CheckConsistency();
}
void AudioLowPassFilter::CheckConsistency() {
    Super::CheckConsistency();
    ClampField(m_CutoffFrequency, 10.0f, 22000.0f);
    ClampField(m_LowpassResonanceQ, 1.0f, 10.0f);
    // An empty curve gets a single key at time 0 whose value falls as the cutoff rises: 5000 gives
    // 1 - 5000 / 22000, about 0.77. The cutoff is clamped first, which keeps the value between 0
    // and 1. A curve that already has keys is left alone, even when the cutoff changes.
    if (m_LowpassLevelCustomCurve.GetKeyCount() == 0)
        m_LowpassLevelCustomCurve.AddKey(AnimationCurve::Keyframe(0.0f, 1.0f - m_CutoffFrequency / 22000.0f, 0.0f, 0.0f));
}
void AudioLowPassFilter::SendParameters() {
    SetParameter(0, m_CutoffFrequency);
    SetParameter(1, m_LowpassResonanceQ);
}

// ---- high-pass ----

AudioHighPassFilter::~AudioHighPassFilter() = default;
AudioHighPassFilter::AudioHighPassFilter(MemLabelId label, ObjectCreationMode mode) : AudioFilter(label, mode, sound::kDspHighPass) {}
void AudioHighPassFilter::Reset() {
    Super::Reset();
    m_CutoffFrequency = 5000.0f;
    m_HighpassResonanceQ = 1.0f;
}
// Same limits as the low-pass filter: a cutoff of 5 becomes 10, and one of 30000 becomes 22000.
void AudioHighPassFilter::CheckConsistency() {
    Super::CheckConsistency();
    ClampField(m_CutoffFrequency, 10.0f, 22000.0f);
    ClampField(m_HighpassResonanceQ, 1.0f, 10.0f);
}
void AudioHighPassFilter::SendParameters() {
    SetParameter(0, m_CutoffFrequency);
    SetParameter(1, m_HighpassResonanceQ);
}

// ---- echo ----

AudioEchoFilter::~AudioEchoFilter() = default;
AudioEchoFilter::AudioEchoFilter(MemLabelId label, ObjectCreationMode mode) : AudioFilter(label, mode, sound::kDspEcho) {}
void AudioEchoFilter::Reset() {
    Super::Reset();
    m_Delay = 500;
    m_DecayRatio = 0.5f;
    m_WetMix = 1.0f;
    m_DryMix = 1.0f;
}
void AudioEchoFilter::CheckConsistency() {
    Super::CheckConsistency();
    // The delay is compared as a signed number, so a wrapped-around value counts as too small.
    m_Delay = uint32_t(std::clamp(int32_t(m_Delay), 10, 5000));
    ClampField(m_DecayRatio, 0.0f, 1.0f);
    ClampField(m_WetMix, 0.0f, 1.0f);
    ClampField(m_DryMix, 0.0f, 1.0f);
}
// The numbers are not consecutive: the dry mix is parameter 3, the wet mix is 4, and parameter 2
// is not set, so it keeps the kit's value. The pairing of field and number matters, not the order
// of the calls.
void AudioEchoFilter::SendParameters() {
    SetParameter(0, float(m_Delay));
    SetParameter(1, m_DecayRatio);
    SetParameter(4, m_WetMix);
    SetParameter(3, m_DryMix);
}

// ---- distortion ----

AudioDistortionFilter::~AudioDistortionFilter() = default;
AudioDistortionFilter::AudioDistortionFilter(MemLabelId label, ObjectCreationMode mode) : AudioFilter(label, mode, sound::kDspDistortion) {}
void AudioDistortionFilter::Reset() {
    Super::Reset();
    m_DistortionLevel = 0.5f;
}
void AudioDistortionFilter::CheckConsistency() {
    Super::CheckConsistency();
    ClampField(m_DistortionLevel, 0.0f, 1.0f);
}
void AudioDistortionFilter::SendParameters() { SetParameter(0, m_DistortionLevel); }

// ---- chorus ----

AudioChorusFilter::~AudioChorusFilter() = default;
AudioChorusFilter::AudioChorusFilter(MemLabelId label, ObjectCreationMode mode) : AudioFilter(label, mode, sound::kDspChorus) {}
void AudioChorusFilter::Reset() {
    Super::Reset();
    m_DryMix = m_WetMix1 = m_WetMix2 = m_WetMix3 = 0.5f;
    m_Delay = 40.0f;
    m_Rate = 0.8f;
    m_Depth = 0.03f;
}
// The three wet mixes and the dry mix are levels from 0 to 1. The delay has a lower limit of 0.1,
// so it cannot reach zero, while rate and depth can.
void AudioChorusFilter::CheckConsistency() {
    Super::CheckConsistency();
    ClampField(m_DryMix, 0.0f, 1.0f);
    ClampField(m_WetMix1, 0.0f, 1.0f);
    ClampField(m_WetMix2, 0.0f, 1.0f);
    ClampField(m_WetMix3, 0.0f, 1.0f);
    ClampField(m_Delay, 0.1f, 100.0f);
    ClampField(m_Rate, 0.0f, 20.0f);
    ClampField(m_Depth, 0.0f, 1.0f);
}
void AudioChorusFilter::SendParameters() {
    // The position in this array is the parameter number, so the delay is parameter 4. Reordering
    // the entries would send values to the wrong parameters, and the loop bound must match the
    // entry count.
    const float values[] = {m_DryMix, m_WetMix1, m_WetMix2, m_WetMix3, m_Delay, m_Rate, m_Depth};
    for (int i = 0; i < 7; ++i)
        SetParameter(i, values[i]);
}

// ---- reverb ----

AudioReverbFilter::~AudioReverbFilter() = default;
AudioReverbFilter::AudioReverbFilter(MemLabelId label, ObjectCreationMode mode) : AudioFilter(label, mode, sound::kDspSfxReverb) {}
void AudioReverbFilter::Reset() {
    Super::Reset();
    m_DryLevel = 0.0f;
    m_Room = 0.0f;
    m_RoomHF = 0.0f;
    m_RoomRolloff = 10.0f;
    m_DecayTime = 1.0f;
    m_DecayHFRatio = 0.5f;
    m_ReflectionsLevel = -10000.0f;
    m_ReverbLevel = 0.0f;
    m_ReverbDelay = 0.04f;
    m_Diffusion = 100.0f;
    m_Density = 100.0f;
    m_HFReference = 5000.0f;
    m_RoomLF = 0.0f;
    m_LFReference = 250.0f;
    m_ReflectionsDelay = 0.0f;
    // 27 lies just past the last preset that SendParameters applies, so the values set above are
    // used as they are.
    m_ReverbPreset = 27;
}
// Limits the fields as set or loaded. Values that SendParameters later copies from a preset do not
// pass through here before they are sent.
void AudioReverbFilter::CheckConsistency() {
    Super::CheckConsistency();
    ClampField(m_DryLevel, -10000.0f, 0.0f);
    ClampField(m_Room, -10000.0f, 0.0f);
    ClampField(m_RoomHF, -10000.0f, 0.0f);
    ClampField(m_RoomRolloff, 0.0f, 10.0f);
    ClampField(m_DecayTime, 0.1f, 20.0f);
    ClampField(m_DecayHFRatio, 0.1f, 2.0f);
    ClampField(m_ReflectionsLevel, -10000.0f, 1000.0f);
    ClampField(m_ReverbLevel, -10000.0f, 2000.0f);
    ClampField(m_ReverbDelay, 0.0f, 0.1f);
    ClampField(m_Diffusion, 0.0f, 100.0f);
    ClampField(m_Density, 0.0f, 100.0f);
    ClampField(m_HFReference, 20.0f, 20000.0f);
    ClampField(m_RoomLF, -10000.0f, 0.0f);
    ClampField(m_LFReference, 20.0f, 10000.0f); // the reverb zone keeps its own, lower limit
}
// Sending can also change the component: with a preset chosen, the preset's values replace the
// matching fields first, and then the fields are sent.
void AudioReverbFilter::SendParameters() {
    // Presets up to 26 win over hand-set values: a m_Room edited while one is chosen is
    // overwritten at the next send. Setting the preset to 27 keeps the last copied values as a
    // starting point for editing. The dry level is not part of the copy and stays the user's own.
    if (m_ReverbPreset <= 26) {
        const sound::ReverbProperties& p = GetReverbPreset(m_ReverbPreset);
        m_Room = float(p.room);
        m_RoomHF = float(p.roomHF);
        m_RoomLF = float(p.roomLF);
        m_ReflectionsLevel = float(p.reflections);
        m_ReverbLevel = float(p.reverb);
        m_DecayTime = p.decayTime;
        m_DecayHFRatio = p.decayHFRatio;
        m_ReverbDelay = p.reverbDelay;
        m_HFReference = p.hfReference;
        m_LFReference = p.lfReference;
        m_Diffusion = p.diffusion;
        m_Density = p.density;
    }
    SetParameter(0, m_DryLevel);
    SetParameter(1, m_Room);
    SetParameter(2, m_RoomHF);
    SetParameter(3, m_DecayTime);
    SetParameter(4, m_DecayHFRatio);
    SetParameter(5, m_ReflectionsLevel);
    SetParameter(6, m_ReflectionsDelay);
    SetParameter(7, m_ReverbLevel);
    SetParameter(8, m_ReverbDelay);
    SetParameter(9, m_Diffusion);
    SetParameter(10, m_Density);
    SetParameter(11, m_HFReference);
    SetParameter(12, m_RoomLF);
    SetParameter(13, m_LFReference);
}
