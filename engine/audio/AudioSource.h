#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/gameobject/GameObject.h" // Component's inline accessors need it
#include "engine/core/object/base/ListNode.h"
#include "engine/core/object/base/PPtr.h"
#include "platform/sound/SoundKit.h"

class AudioClip;

// The common base of AudioSource and AudioListener; no fields of its own, so it keeps Behaviour's transfers and
// their type name.
class AudioBehaviour : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(AudioBehaviour, Behaviour, 180, true)
    AudioBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~AudioBehaviour() override;
};

// Plays sound at a game object: one main sound (its clip, or without a clip a script filter that makes the
// samples) and any number of one-shots. Every sound gets a kit channel, routed
//   channel -> "Dry Group" -> "Wet Group" (the game object's filter units) -> one of the manager's four groups
// ("Dry Group" straight to the manager's group with "BypassEffects"). The source pushes its settings to every
// channel and, on every update, the 3D position, velocity, pan level, spread and the distance low-pass. The
// distance gain comes from the manager's rolloff callback, which reads this source's settings. Main thread only.
class AudioSource : public AudioBehaviour {
    TAVRO_DECLARE_OBJECT_CLASS(AudioSource, AudioBehaviour, 82, false)

    AudioSource(MemLabelId label, ObjectCreationMode mode);
    ~AudioSource() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    static void InitializeClass();

    static const char* GetTypeString() { return "AudioSource"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        if constexpr (requires { transfer.SetVersion(3); })
            transfer.SetVersion(3);
        transfer.Transfer(m_AudioClip, "m_audioClip");
        transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", 2048);
        transfer.Align();
        transfer.Transfer(m_Volume, "m_Volume");
        transfer.Transfer(m_Pitch, "m_Pitch");
        transfer.Transfer(m_Loop, "Loop");
        transfer.Transfer(m_Mute, "Mute");
        transfer.Align();
        transfer.Transfer(m_Priority, "Priority");
        transfer.Transfer(m_DopplerLevel, "DopplerLevel");
        transfer.Transfer(m_MinDistance, "MinDistance");
        transfer.Transfer(m_MaxDistance, "MaxDistance");
        transfer.Transfer(m_Pan, "Pan2D");
        transfer.Transfer(m_RolloffMode, "rolloffMode");
        transfer.Transfer(m_BypassEffects, "BypassEffects");
        transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
        transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
        transfer.Align();
        transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
        transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
        transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
    }

    // Playback (time as for AudioManager::ScheduleSource).
    void Play(double time = 0.0);
    void PlayOneShot(AudioClip& clip, float volumeScale);
    void Stop(bool stopOneShots);
    void Pause();
    bool IsPlaying() const;
    void PauseOneShots();
    void ResumeOneShots();
    void ShiftScheduledDelays(uint64_t ticks);
    void OnChannelEnded(sound::Channel channel);
    void SetAudioClip(AudioClip* clip);
    AudioClip* GetAudioClip() const;
    static AudioSource* FromChannel(sound::Channel channel);
    void ReleaseKitResources();

    // Settings (each stores its value and applies it to every channel).
    void PushSettingsToChannels();
    void SetConeOutsideAngle(float angle);
    void SetConeInsideAngle(float angle);
    void SetConeOutsideVolume(float volume);
    void SetDopplerLevel(float level);
    void SetPitch(float pitch);
    void SetPriority(int priority);
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);
    void SetPan(float pan);
    void SetVolume(float volume);
    void SetLoop(bool loop);
    void SetMute(bool mute);
    void SetPanLevel(float level);
    void SetSpread(float degrees);
    void SetRolloffMode(int mode) { m_RolloffMode = mode; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    void SetIgnoreListenerPause(bool ignore) { m_IgnoreListenerPause = ignore; }
    void SetIgnoreListenerVolume(bool ignore);

    float GetVolume() const { return m_Volume; }
    float GetPitch() const { return m_Pitch; }
    bool GetLoop() const { return m_Loop; }
    float GetPan() const { return m_Pan; }
    float GetMinDistance() const { return m_MinDistance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    int GetRolloffMode() const { return m_RolloffMode; }
    const AnimationCurve& GetCustomRolloffCurve() const { return m_RolloffCustomCurve; }
    const AnimationCurve& GetPanLevelCurve() const { return m_PanLevelCustomCurve; }
    const AnimationCurve& GetSpreadCurve() const { return m_SpreadCustomCurve; }
    bool GetIgnoreListenerPause() const { return m_IgnoreListenerPause; }
    bool IsPausedByUser() const { return m_PausedByUser; }

    // Channel groups and the filter chain.
    void ConnectChannelGroups();
    void ReleaseChannelGroups();
    bool CollectFilterDSPs(std::vector<sound::DSP*>& units, bool create);
    void AttachFiltersToWetGroup();
    void UpdateChannels();
    bool Update3DAttributes(sound::Channel channel);

    // For the manager's lists.
    ListNode<AudioSource>& GetListNode() { return m_ListNode; }
    ListNode<AudioSource>& GetScheduledNode() { return m_ScheduledNode; }
    sound::Channel GetChannel() const { return m_Channel; }
    double GetScheduledTime() const { return m_ScheduledTime; }
    void SetScheduledTime(double time) { m_ScheduledTime = time; }
    void SetHasScheduledStart(bool value) { m_HasScheduledStart = value; }
    sound::ChannelGroup* GetDryGroup() const { return m_DryGroup; }
    sound::ChannelGroup* GetWetGroup() const { return m_WetGroup; }
    int GetOneShotCount() const { return int(m_OneShots.size()); }
    sound::Channel GetOneShotChannel(int index) const { return m_OneShots[size_t(index)]->channel; }

    PPtr<AudioClip> m_AudioClip;
    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    int32_t m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan = 0.0f;
    int32_t m_RolloffMode = 0;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    AnimationCurve m_RolloffCustomCurve;
    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_SpreadCustomCurve;

private:
    struct OneShot {
        sound::Channel channel;
        AudioClip* clip;
        float volumeScale;
        AudioSource* source;
    };
    template <class Apply> void ForEachChannel(Apply apply);
    void ApplyPitch(sound::Channel channel, bool isMain);
    void DetachFiltersAndLeave();
    void ClearGenerator();
    bool CanPlay();
    Vector3f CurrentVelocity(const Vector3f& position);

    float m_ConeInsideAngle = 360.0f;
    float m_ConeOutsideAngle = 360.0f;
    float m_ConeOutsideVolume = 1.0f;
    bool m_IgnoreListenerVolume = false;
    bool m_IgnoreListenerPause = false;
    std::vector<OneShot*> m_OneShots;
    sound::Channel m_Channel;
    sound::ChannelGroup* m_DryGroup = nullptr;
    sound::ChannelGroup* m_WetGroup = nullptr;
    double m_ScheduledTime = 0.0;
    bool m_HasScheduledStart = false;
    bool m_HasScheduledEnd = false;
    bool m_PausedByUser = true;
    int m_UpdateMode = 0;
    Vector3f m_LastPosition = Vector3f(0, 0, 0);
    Vector3f m_PassVelocity = Vector3f(0, 0, 0);
    bool m_InUpdatePass = false;
    uint32_t m_StartSample = 0;
    sound::DSP* m_GeneratorDSP = nullptr;
    ListNode<AudioSource> m_ListNode;
    ListNode<AudioSource> m_ScheduledNode;
};
