/*
 * Gives a game object a reverb in the sound kit and keeps it in step with the zone's settings. The
 * kit reverb is created on the first activation that finds a running system, switched off when the
 * zone leaves the manager, and released with the zone. Settings travel from the preset number to a
 * property record, and from there both into the zone's own fields and to the kit. Without a kit
 * reverb the pushing methods do nothing, so fields can be changed at any time and reach the kit on
 * activation.
 */
#include "engine/audio/AudioReverbZone.h"

#include <algorithm>

#include "engine/audio/AudioManager.h"
#include "engine/audio/ReverbPresets.h"
#include "engine/core/transform/Transform.h"

// The preset's default member value is already set here, so the fields start out filled from
// preset 1 rather than with zeros.
AudioReverbZone::AudioReverbZone(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_ListNode(this) {
    RefreshFromPreset();
}

AudioReverbZone::~AudioReverbZone() {
    ReleaseReverb();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioReverbZone(this);
    m_ListNode.RemoveFromList();
}

sound::ReverbProperties AudioReverbZone::GetReverbProperties(int preset) const {
    // Preset 5 returns its table row and ignores the fields; 27, or a negative number, falls
    // through to a record built from them. The values written as constants below have no field in
    // the zone.
    if (preset >= 0 && preset < kReverbPresetCount)
        return GetReverbPreset(preset);
    sound::ReverbProperties p;
    p.instance = 0;
    p.environment = -1;
    p.envDiffusion = 1.0f;
    p.room = m_Room;
    p.roomHF = m_RoomHF;
    p.roomLF = m_RoomLF;
    p.decayTime = m_DecayTime;
    p.decayHFRatio = m_DecayHFRatio;
    p.decayLFRatio = 1.0f;
    p.reflections = m_Reflections;
    p.reflectionsDelay = m_ReflectionsDelay;
    p.reverb = m_Reverb;
    p.reverbDelay = m_ReverbDelay;
    p.modulationTime = 0.25f;
    p.modulationDepth = 0.0f;
    p.hfReference = m_HFReference;
    p.lfReference = m_LFReference;
    p.diffusion = m_Diffusion;
    p.density = m_Density;
    p.flags = 0x33f;
    return p;
}

// Copies the chosen record into the fields so that they show what is heard. With preset 27 the
// record was itself built from these fields, so their values survive the round trip.
void AudioReverbZone::RefreshFromPreset() {
    const sound::ReverbProperties p = GetReverbProperties(m_ReverbPreset);
    m_Room = p.room;
    m_RoomHF = p.roomHF;
    m_RoomLF = p.roomLF;
    m_DecayTime = p.decayTime;
    m_DecayHFRatio = p.decayHFRatio;
    m_Reflections = p.reflections;
    m_ReflectionsDelay = p.reflectionsDelay;
    m_Reverb = p.reverb;
    m_ReverbDelay = p.reverbDelay;
    m_HFReference = p.hfReference;
    m_LFReference = p.lfReference;
    m_Diffusion = p.diffusion;
    m_Density = p.density;
    m_RoomRolloffFactor = 0.0f;
}

void AudioReverbZone::Reset() {
    Super::Reset();
    m_MinDistance = 10.0f;
    m_MaxDistance = 15.0f;
    // The preset has to be set before the refresh, which reads it.
    m_ReverbPreset = 1;
    RefreshFromPreset();
}

void AudioReverbZone::CheckConsistency() {
    Super::CheckConsistency();
    // The minimum is fixed first because the maximum is measured against it: 20 and 15 become 20
    // and 20, while -5 and 15 become 0 and 15.
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance);
    m_Room = std::clamp(m_Room, -10000, 0);
    m_RoomHF = std::clamp(m_RoomHF, -10000, 0);
    m_DecayTime = std::clamp(m_DecayTime, 0.1f, 20.0f);
    m_DecayHFRatio = std::clamp(m_DecayHFRatio, 0.1f, 2.0f);
    m_Reflections = std::clamp(m_Reflections, -10000, 1000);
    m_ReflectionsDelay = std::clamp(m_ReflectionsDelay, 0.0f, 0.3f);
    m_Reverb = std::clamp(m_Reverb, -10000, 2000);
    m_ReverbDelay = std::clamp(m_ReverbDelay, 0.0f, 0.1f);
    m_HFReference = std::clamp(m_HFReference, 1000.0f, 20000.0f);
    m_RoomRolloffFactor = std::clamp(m_RoomRolloffFactor, 0.0f, 10.0f);
    m_Diffusion = std::clamp(m_Diffusion, 0.0f, 100.0f);
    m_Density = std::clamp(m_Density, 0.0f, 100.0f);
    m_LFReference = std::clamp(m_LFReference, 20.0f, 1000.0f);
    m_RoomLF = std::clamp(m_RoomLF, -10000, 0);
}

void AudioReverbZone::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    RefreshFromPreset();
    UpdateProperties();
}

void AudioReverbZone::AddToManager() {
    Activate();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddAudioReverbZone(this);
}

void AudioReverbZone::RemoveFromManager() {
    // The reverb is only switched off, not released, so that a later Activate can reuse it.
    if (m_KitReverb != nullptr)
        m_KitReverb->setActive(false);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioReverbZone(this);
}

void AudioReverbZone::Update() {
    if (m_KitReverb == nullptr || GetGameObject() == nullptr || GetGameObject()->GetTransform() == nullptr)
        return;
    const Vector3f p = GetGameObject()->GetTransform()->GetPosition();
    sound::Vector position{p.x, p.y, p.z};
    m_KitReverb->set3DAttributes(&position, m_MinDistance, m_MaxDistance);
}

void AudioReverbZone::Activate() {
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->GetSystem() == nullptr)
        return;
    // Reached again after a removal, this keeps the existing reverb and just turns it back on.
    if (m_KitReverb == nullptr) {
        // A zone the kit cannot give a reverb to stays silent, but the kit's update below still runs so that
        // whatever else this call changed reaches the mixer now rather than a frame later.
        sound::Reverb* reverb = nullptr;
        if (AudioManager::CheckKitCall(manager->GetSystem()->createReverb(&reverb)))
            m_KitReverb = reverb;
    }
    if (m_KitReverb != nullptr)
        m_KitReverb->setActive(true);
    UpdateProperties();
    manager->GetSystem()->update();
}

// Sends everything the kit needs: Update supplies position and distances, then the record supplies
// the sound. Call it after changing a field that should be heard.
void AudioReverbZone::UpdateProperties() {
    if (m_KitReverb == nullptr)
        return;
    Update();
    const sound::ReverbProperties properties = GetReverbProperties(m_ReverbPreset);
    m_KitReverb->setProperties(&properties);
}

void AudioReverbZone::ReleaseReverb() {
    if (m_KitReverb != nullptr) {
        m_KitReverb->release();
        // Cleared so that a second release does nothing and a later Activate creates a new reverb.
        m_KitReverb = nullptr;
    }
}
