#pragma once

#include <cstdint>

#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/gameobject/GameObject.h" // Component's inline accessors need it
#include "engine/core/object/base/ListNode.h"
#include "platform/sound/SoundKit.h"

// A sphere around its game object in which the kit mixes a room reverb: full within the minimum distance, fading
// out towards the maximum. Described by one of the 27 presets or, with preset 27, by its own fields. Main thread.
class AudioReverbZone : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(AudioReverbZone, Behaviour, 167, false)

    AudioReverbZone(MemLabelId label, ObjectCreationMode mode);
    ~AudioReverbZone() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    static const char* GetTypeString() { return "AudioReverbZone"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_MinDistance, "m_MinDistance");
        transfer.Transfer(m_MaxDistance, "m_MaxDistance");
        transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
        transfer.Transfer(m_Room, "m_Room");
        transfer.Transfer(m_RoomHF, "m_RoomHF");
        transfer.Transfer(m_DecayTime, "m_DecayTime");
        transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
        transfer.Transfer(m_Reflections, "m_Reflections");
        transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
        transfer.Transfer(m_Reverb, "m_Reverb");
        transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
        transfer.Transfer(m_HFReference, "m_HFReference");
        transfer.Transfer(m_RoomRolloffFactor, "m_RoomRolloffFactor");
        transfer.Transfer(m_Diffusion, "m_Diffusion");
        transfer.Transfer(m_Density, "m_Density");
        transfer.Transfer(m_LFReference, "m_LFReference");
        transfer.Transfer(m_RoomLF, "m_RoomLF");
    }

    // The preset row for 0 to 26, else a record from the fields.
    sound::ReverbProperties GetReverbProperties(int preset) const;
    void RefreshFromPreset();
    void Activate();
    void UpdateProperties();
    void ReleaseReverb();
    sound::Reverb* GetReverb() const { return m_KitReverb; }
    ListNode<AudioReverbZone>& GetListNode() { return m_ListNode; }

    float m_MinDistance = 10.0f;
    float m_MaxDistance = 15.0f;
    int32_t m_ReverbPreset = 1;
    int32_t m_Room = 0, m_RoomHF = 0;
    float m_DecayTime = 0, m_DecayHFRatio = 0;
    int32_t m_Reflections = 0;
    float m_ReflectionsDelay = 0;
    int32_t m_Reverb = 0;
    float m_ReverbDelay = 0, m_HFReference = 0, m_RoomRolloffFactor = 0, m_Diffusion = 0, m_Density = 0;
    float m_LFReference = 0;
    int32_t m_RoomLF = 0;

private:
    sound::Reverb* m_KitReverb = nullptr;
    ListNode<AudioReverbZone> m_ListNode;
};
