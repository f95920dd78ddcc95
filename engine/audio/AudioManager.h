#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/base/ListNode.h"
#include "platform/runtime/Ref.h"

namespace sound {
class System;
class Sound;
class ChannelGroup;
class Channel;
struct CreateSoundExInfo;
} // namespace sound

namespace System {
template <class T> class Array;
}

class AudioSource;
class AudioListener;
class AudioReverbZone;
class GameObject;
class WWW;

// The script float array that script filters hand to "OnAudioFilterRead": one for every filter, made on the kit's
// mixer thread when the first script block runs, for the usual block (DSP buffer length x the larger of the output
// and the input channels). Only the mixer thread uses it; the manager frees it after the kit's close has stopped
// that thread.
class ScriptBufferManager {
public:
    explicit ScriptBufferManager(int32_t length);
    // The shared array when its length is `length`; otherwise a new array of that length (its first floats copied
    // from the shared one), which does not replace the shared one.
    Ref<System::Array<float>> GetDSPReadArray(int32_t length) const;
    int32_t GetDSPReadLength() const { return m_DSPReadLength; }

private:
    Ref<System::Array<float>> m_DSPReadArray;
    int32_t m_DSPReadLength;
};

// The project's sound manager (manager-context slot 3). It owns the sound kit's system and the four groups every
// sound plays through:
//   master -> "FX_IgnoreVol" -> "FX_UseVol"       (the listener's filters act here)
//          -> "NoFX_IgnoreVol" -> "NoFX_UseVol"   (past the listener's filters)
// The UseVol groups follow "m_Volume". It keeps the lists of active, paused and scheduled sources, of listeners and
// of reverb zones, runs their per-frame and fixed-step passes (the audio module calls Update and FixedUpdate from the
// player loop), implements the global pause and the DSP clock that leaves paused time out, and logs every failing
// kit result. Main thread only.
class AudioManager : public GlobalGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(AudioManager, GlobalGameManager, 11, false)

    AudioManager(MemLabelId label, ObjectCreationMode mode);
    ~AudioManager() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    static const char* GetTypeString() { return "AudioManager"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Volume, "m_Volume", 2048);
        transfer.Transfer(m_RolloffScale, "Rolloff Scale");
        transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
        transfer.Transfer(m_DopplerFactor, "Doppler Factor");
        transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
        transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
        transfer.Transfer(m_DisableAudio, "m_DisableAudio");
    }

    bool InitializeKit();
    bool InitializeOutput();
    void CloseKit();
    void ReloadKit();

    void Update();
    void FixedUpdate();
    void SetPause(bool pause);
    bool IsPaused() const { return m_Paused; }
    // Seconds of the DSP clock, paused time left out.
    double GetDSPTime();

    void AddAudioSource(AudioSource* source, bool paused);
    void RemoveAudioSource(AudioSource* source);
    // time > 0: absolute DSP time in seconds; < 0: -time seconds after the next update's clock; 0: none.
    void ScheduleSource(AudioSource* source, double time);
    void AddAudioListener(AudioListener* listener);
    void RemoveAudioListener(AudioListener* listener);
    // The most recently enabled listener, or null.
    AudioListener* GetAudioListener() const;
    void AddAudioReverbZone(AudioReverbZone* zone);
    void RemoveAudioReverbZone(AudioReverbZone* zone);
    // 1 (fixed-step updates) when the game object or an ancestor has a Rigidbody, else 2.
    static int GetAutomaticUpdateMode(GameObject& gameObject);
    void UpdateListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                                  const Vector3f& forward);

    sound::Sound* CreateSound(const char* nameOrData, sound::CreateSoundExInfo& info, uint32_t mode, bool useHardware);
    sound::Sound* CreateStreamFromWeb(WWW* request, bool threeD, int type, int format, int frequency, int channels,
                                      bool streamWhileDownloading, bool keepCompressed);
    sound::Channel PlaySound(sound::Sound* sound, bool paused);
    // True for success; otherwise logs context + the kit's text as an error and keeps them as the last error.
    bool CheckKitResult(int result, const char* context);
    // Logs a bare kit failure (no context) and answers false; true for success.
    static bool CheckKitCall(int result);
    // The script buffers, made on first use (mixer thread, by the script filters' read callback); null without a
    // kit. ScriptBuffersIfMade does not make them.
    ScriptBufferManager* GetScriptBuffers();
    ScriptBufferManager* ScriptBuffersIfMade() const { return m_ScriptBuffers; }

    sound::System* GetSystem() const { return m_System; }
    sound::ChannelGroup* GetMasterGroup() const { return m_MasterGroup; }
    sound::ChannelGroup* GetFXIgnoreVolumeGroup() const { return m_FXIgnoreVol; }
    sound::ChannelGroup* GetFXUseVolumeGroup() const { return m_FXUseVol; }
    sound::ChannelGroup* GetNoFXIgnoreVolumeGroup() const { return m_NoFXIgnoreVol; }
    sound::ChannelGroup* GetNoFXUseVolumeGroup() const { return m_NoFXUseVol; }
    int GetSpeakerMode() const { return m_DefaultSpeakerMode; }
    int GetDriverSpeakerMode() const { return m_DriverSpeakerMode; }
    int GetActiveSpeakerMode() const { return m_ActiveSpeakerMode; }
    int GetOutputSampleRate() const;
    const std::string& GetLastErrorText() const { return m_LastErrorText; }
    int GetLastErrorCode() const { return m_LastErrorCode; }
    bool IsAudioDisabled() const { return m_DisableAudio; }
    float GetRolloffScale() const { return m_RolloffScale; }

    float m_Volume = 1.0f;
    float m_RolloffScale = 1.0f;
    float m_SpeedOfSound = 347.0f;
    float m_DopplerFactor = 1.0f;
    int32_t m_DefaultSpeakerMode = 2;
    int32_t m_DSPBufferSize = 0;
    bool m_DisableAudio = false;

    // Lists of the sources, listeners and zones; the members keep their nodes.
    using SourceList = List<AudioSource>;
    using ListenerList = List<AudioListener>;
    using ZoneList = List<AudioReverbZone>;

private:
    void ProcessScheduledSources();
    // The offline output's pace: the frames of the game time passed (unscaled), mixed at each Update.
    void MixOfflineFrames();
    double m_OfflineFrames = 0;
    bool m_OfflineOutput = false;

    float m_AppliedVolume = 1.0f;
    bool m_Paused = false;
    SourceList m_ActiveSources;
    SourceList m_PausedSources;
    ListenerList m_Listeners;
    SourceList m_ScheduledSources;
    ZoneList m_ReverbZones;
    sound::System* m_System = nullptr;
    sound::ChannelGroup* m_MasterGroup = nullptr;
    sound::ChannelGroup* m_FXIgnoreVol = nullptr;
    sound::ChannelGroup* m_FXUseVol = nullptr;
    sound::ChannelGroup* m_NoFXIgnoreVol = nullptr;
    sound::ChannelGroup* m_NoFXUseVol = nullptr;
    int m_ActiveSpeakerMode = 2;
    int m_DriverCaps = 0;
    int m_DriverSpeakerMode = 2;
    std::string m_LastErrorText;
    int m_LastErrorCode = 0;
    ScriptBufferManager* m_ScriptBuffers = nullptr;
    uint64_t m_PausedDSPTime = 0;
    uint64_t m_PauseStartClock = 0;
};

AudioManager* GetAudioManagerPtr();
AudioManager& GetAudioManager();

// The linear velocity of the Rigidbody on a game object, asked of the physics module; false without physics or
// without a Rigidbody (sources then take their velocity from their displacement).
bool GetRigidbodyVelocity(GameObject& gameObject, Vector3f* velocity);

// A run whose sound is mixed offline at the pace of the game's frames and written as a 32-bit float WAV file at
// `path` when the sound system closes (the headless player's --audio-wav); empty: the usual output. Set before the
// audio manager starts.
void SetAudioOfflineOutputFile(const std::string& path);
