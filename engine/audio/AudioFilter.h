/*
 * Declares the base component that owns one kit sound unit, and the effect components built on it.
 * The base handles making, bypassing and releasing the unit; a subclass passes its unit type to
 * the constructor and supplies defaults, limits, stored fields and SendParameters. A listener or a
 * source asks for the unit through GetOrCreateDSP and places it in the sound path. Enabling,
 * loading and Update send the fields on to it.
 */
#pragma once

#include <cstdint>

#include "engine/core/math/AnimationCurve.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/gameobject/GameObject.h" // Component's inline accessors need it

namespace sound {
class DSP;
}

// A component that puts one built-in kit unit into the sound path of its game object: on a listener's game object
// it acts on everything through the FX groups, on a source's game object on that source. Where the unit sits is the
// listener's and the source's business; the filter only makes its unit, sends its fields and toggles the bypass
// (a disabled filter stays in its chain and passes the sound on). Main thread only.
class AudioFilter : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(AudioFilter, Behaviour, 181, true)

    // A filter without a kit unit of its own (the script filter makes its unit itself).
    static constexpr int kNoUnitType = 0x10000;

    // The unit type is fixed for the life of the object. A subclass that leaves it out gets null
    // from GetOrCreateDSP, and its unit has to come from elsewhere.
    AudioFilter(MemLabelId label, ObjectCreationMode mode, int unitType = kNoUnitType)
        : Behaviour(label, mode), m_UnitType(unitType) {}
    ~AudioFilter() override;

    // Sends the loaded fields to a unit that already exists; it does not create one.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Called on enabling: makes the unit if needed, sends the fields, then lifts the bypass.
    void AddToManager() override;
    // Called on disabling: bypasses the unit but keeps it.
    void RemoveFromManager() override;
    // Sends the fields to the unit when it exists.
    void Update() override;

    // Callers must expect null: there may be no unit type, no sound system, or the kit may refuse.
    // It also makes units for disabled filters, which start bypassed.
    sound::DSP* GetOrCreateDSP();
    // Only looks; null means that no unit has been made or that it was released.
    sound::DSP* GetDSP() const { return m_DSP; }
    // Gives the unit back to the kit. The component stays usable, and the next GetOrCreateDSP
    // makes a new unit.
    void ReleaseDSP();

    static const char* GetTypeString() { return "AudioFilter"; }
    // The base stores nothing of its own: the unit type comes from the subclass's constructor and
    // the unit is made at run time.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

protected:
    int GetUnitType() const { return m_UnitType; }
    // The unit's parameters from the fields.
    virtual void SendParameters() = 0;
    // Does nothing while there is no unit, so SendParameters needs no check of its own.
    void SetParameter(int index, float value);

private:
    // The kit unit type each filter class makes (kNoUnitType: none), then the unit once made.
    int m_UnitType;
    // Owned by this component and released in its destructor. Whoever routes the unit borrows the
    // pointer and must not keep it past ReleaseDSP.
    sound::DSP* m_DSP = nullptr;
};

// Low-pass effect with a cutoff, a resonance and a level curve. SendParameters passes on the first
// two; the curve is kept and stored with the component.
class AudioLowPassFilter : public AudioFilter {
    TAVRO_DECLARE_OBJECT_CLASS(AudioLowPassFilter, AudioFilter, 169, false)
    AudioLowPassFilter(MemLabelId label, ObjectCreationMode mode);
    ~AudioLowPassFilter() override;
    void Reset() override;
    void CheckConsistency() override;
    static const char* GetTypeString() { return "AudioLowPassFilter"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        // Sets the version only on transfer types that have SetVersion; for the others this
        // compiles to nothing.
        if constexpr (requires { transfer.SetVersion(3); })
            transfer.SetVersion(3);
        transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
        transfer.Transfer(m_LowpassResonanceQ, "m_LowpassResonanceQ");
        // The stored name has no "m_" prefix, unlike the member, so it must not be changed to
        // match.
        transfer.Transfer(m_LowpassLevelCustomCurve, "lowpassLevelCustomCurve");
    }
    float m_CutoffFrequency = 5000.0f;
    float m_LowpassResonanceQ = 1.0f;
    // Empty after construction; CheckConsistency adds a default key derived from the cutoff.
    AnimationCurve m_LowpassLevelCustomCurve;

protected:
    void SendParameters() override;
};

// High-pass effect: a cutoff from 10 to 22000 and a resonance from 1 to 10, with no curve.
class AudioHighPassFilter : public AudioFilter {
    TAVRO_DECLARE_OBJECT_CLASS(AudioHighPassFilter, AudioFilter, 165, false)
    AudioHighPassFilter(MemLabelId label, ObjectCreationMode mode);
    ~AudioHighPassFilter() override;
    void Reset() override;
    void CheckConsistency() override;
    static const char* GetTypeString() { return "AudioHighPassFilter"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
        transfer.Transfer(m_HighpassResonanceQ, "m_HighpassResonanceQ");
    }
    float m_CutoffFrequency = 5000.0f;
    float m_HighpassResonanceQ = 1.0f;

protected:
    void SendParameters() override;
};

// Echo effect: a delay, the decay ratio and separate levels for the echoed and the direct sound.
class AudioEchoFilter : public AudioFilter {
    TAVRO_DECLARE_OBJECT_CLASS(AudioEchoFilter, AudioFilter, 168, false)
    AudioEchoFilter(MemLabelId label, ObjectCreationMode mode);
    ~AudioEchoFilter() override;
    void Reset() override;
    void CheckConsistency() override;
    static const char* GetTypeString() { return "AudioEchoFilter"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Delay, "m_Delay");
        transfer.Transfer(m_DecayRatio, "m_DecayRatio");
        transfer.Transfer(m_WetMix, "m_WetMix");
        transfer.Transfer(m_DryMix, "m_DryMix");
    }
    // Stored unsigned but limited as a signed number to 10 to 5000: 0xFFFFFFFF reads as -1 and
    // becomes 10. It is converted to float when sent.
    uint32_t m_Delay = 500;
    float m_DecayRatio = 0.5f;
    float m_WetMix = 1.0f;
    float m_DryMix = 1.0f;

protected:
    void SendParameters() override;
};

// Distortion effect with a single level from 0 to 1, sent as parameter 0.
class AudioDistortionFilter : public AudioFilter {
    TAVRO_DECLARE_OBJECT_CLASS(AudioDistortionFilter, AudioFilter, 170, false)
    AudioDistortionFilter(MemLabelId label, ObjectCreationMode mode);
    ~AudioDistortionFilter() override;
    void Reset() override;
    void CheckConsistency() override;
    static const char* GetTypeString() { return "AudioDistortionFilter"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_DistortionLevel, "m_DistortionLevel");
    }
    float m_DistortionLevel = 0.5f;

protected:
    void SendParameters() override;
};

// Chorus effect: the direct sound and three wet levels, plus the delay, rate and depth they share.
class AudioChorusFilter : public AudioFilter {
    TAVRO_DECLARE_OBJECT_CLASS(AudioChorusFilter, AudioFilter, 166, false)
    AudioChorusFilter(MemLabelId label, ObjectCreationMode mode);
    ~AudioChorusFilter() override;
    void Reset() override;
    void CheckConsistency() override;
    static const char* GetTypeString() { return "AudioChorusFilter"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_DryMix, "m_DryMix");
        transfer.Transfer(m_WetMix1, "m_WetMix1");
        transfer.Transfer(m_WetMix2, "m_WetMix2");
        transfer.Transfer(m_WetMix3, "m_WetMix3");
        transfer.Transfer(m_Delay, "m_Delay");
        transfer.Transfer(m_Rate, "m_Rate");
        transfer.Transfer(m_Depth, "m_Depth");
    }
    // These defaults repeat the ones in Reset, so a change to one has to be made in both.
    float m_DryMix = 0.5f, m_WetMix1 = 0.5f, m_WetMix2 = 0.5f, m_WetMix3 = 0.5f;
    float m_Delay = 40.0f, m_Rate = 0.8f, m_Depth = 0.03f;

protected:
    void SendParameters() override;
};

// Reverb effect driven either by a preset or by its own fields. With a preset chosen,
// SendParameters writes the preset's values into the fields, so they show what was last sent.
class AudioReverbFilter : public AudioFilter {
    TAVRO_DECLARE_OBJECT_CLASS(AudioReverbFilter, AudioFilter, 164, false)
    AudioReverbFilter(MemLabelId label, ObjectCreationMode mode);
    ~AudioReverbFilter() override;
    void Reset() override;
    void CheckConsistency() override;
    static const char* GetTypeString() { return "AudioReverbFilter"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_DryLevel, "m_DryLevel");
        transfer.Transfer(m_Room, "m_Room");
        transfer.Transfer(m_RoomHF, "m_RoomHF");
        transfer.Transfer(m_RoomRolloff, "m_RoomRolloff");
        transfer.Transfer(m_DecayTime, "m_DecayTime");
        transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
        transfer.Transfer(m_ReflectionsLevel, "m_ReflectionsLevel");
        transfer.Transfer(m_ReverbLevel, "m_ReverbLevel");
        transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
        transfer.Transfer(m_Diffusion, "m_Diffusion");
        transfer.Transfer(m_Density, "m_Density");
        transfer.Transfer(m_HFReference, "m_HFReference");
        transfer.Transfer(m_RoomLF, "m_RoomLF");
        transfer.Transfer(m_LFReference, "m_LFReference");
        transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
        transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
    }
    // The initial values match those in Reset. Levels such as -10000 are the lower end of the
    // range that CheckConsistency allows, and 0 is the upper end for the dry and room levels.
    float m_DryLevel = 0.0f, m_Room = 0.0f, m_RoomHF = 0.0f, m_RoomRolloff = 10.0f, m_DecayTime = 1.0f;
    float m_DecayHFRatio = 0.5f, m_ReflectionsLevel = -10000.0f, m_ReverbLevel = 0.0f, m_ReverbDelay = 0.04f;
    float m_Diffusion = 100.0f, m_Density = 100.0f, m_HFReference = 5000.0f, m_RoomLF = 0.0f;
    float m_LFReference = 250.0f, m_ReflectionsDelay = 0.0f;
    // Up to 26 selects a preset that overwrites the matching fields on each send; 27, the default,
    // leaves them to the user.
    int32_t m_ReverbPreset = 27;

protected:
    void SendParameters() override;
};
