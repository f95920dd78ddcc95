/*
 * Starts and stops the sound kit and drives it frame by frame from lists of sources, listeners and
 * reverb zones. AwakeFromLoad builds the system through InitializeKit and InitializeOutput, and
 * restarts it through ReloadKit when the default speaker mode has changed; a null master group
 * marks a kit that is not running. A source queued by ScheduleSource waits for the next Update,
 * which sets its start on the kit's sample clock and moves it to the active or paused list before
 * the kit itself is updated. SetPause, GetDSPTime and the scheduling pass share the clock values
 * that keep paused time out of the audio time.
 */
#include "engine/audio/AudioManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioCustomFilter.h"
#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWebStream.h"
#include "engine/core/log/Log.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/IPhysics.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/TextConversion.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/CommandLine.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/TimeManager.h"
#include "engine/script/ScriptBehaviour.h"
#include "platform/runtime/Array.h"
#include "platform/sound/SoundKit.h"

namespace {

// The physics class is looked up by number, so this code also works when no such class is
// registered; both users test ClassIDToRTTI first.
constexpr int32_t kRigidbodyClassID = 54;

// The kit's large buffers come from the engine's allocator (sound data, effect delay lines).
void* KitAllocate(unsigned size, unsigned) {
    return TAVRO_MALLOC_ALIGNED(kMemAudio, size, 16);
}
// The three hooks share one memory label, since a block made by one of them comes back through the
// others.
void* KitReallocate(void* ptr, unsigned size, unsigned) {
    return TAVRO_REALLOC(kMemAudio, ptr, size);
}
void KitFreeMemory(void* ptr, unsigned) {
    TAVRO_FREE(kMemAudio, ptr);
}

// Callbacks of another type are accepted without action. With no driver left nothing is switched
// either, and the kit's own answer is returned.
sound::Result DeviceListChanged(sound::System* system, int type, void*, void*) {
    if (type != 0)
        return sound::kOk;
    int drivers = 0;
    sound::Result result = system->getNumDrivers(&drivers);
    if (result != sound::kOk || drivers == 0)
        return result;
    result = system->setDriver(0);
    if (result != sound::kOk) {
        std::string message = "Default audio device was changed, but the audio system failed to initialize it (";
        message += sound::ResultText(result);
        message += "). This may be because the audio device that Tavro was started on and the device switched to "
                   "have different sampling rates or speaker configurations. To get sound back you can either adjust "
                   "the sampling rate on the new device (on Windows using the control panel, on Mac via the Audio "
                   "MIDI Setup application), switch back to the old device or restart Tavro.";
        ErrorString(message.c_str());
    }
    return result;
}

// The kit calls this for a channel's distance gain. A channel without a source, or a missing
// manager, gives silence. The result is clamped to 0..1, so a listener closer than the minimum
// distance in mode 0 hears full volume, not more.
float Rolloff(sound::Channel channel, float distance) {
    AudioSource* source = AudioSource::FromChannel(channel);
    AudioManager* manager = GetAudioManagerPtr();
    if (source == nullptr || manager == nullptr)
        return 0.0f;
    const float minDistance = source->GetMinDistance();
    const float maxDistance = source->GetMaxDistance();
    float gain = 1.0f;
    switch (source->GetRolloffMode()) {
    case 0: {
        float d = distance;
        // Only the part of the distance beyond the minimum is scaled. With minimum 1, scale 2 and
        // distance 3, d becomes 1 + 2 * 2 = 5 and the gain 1 / 5 = 0.2.
        if (minDistance < d && manager->GetRolloffScale() != 1.0f)
            d = minDistance + manager->GetRolloffScale() * (d - minDistance);
        // The lower bound on d prevents a division by zero when the listener stands exactly on the
        // source.
        gain = minDistance / std::max(d, 1e-6f);
        break;
    }
    case 1: {
        // Falls in a straight line from the minimum to the maximum distance: with 1 and 11, a
        // distance of 6 gives 5 / 10 = 0.5. An empty or reversed range gives full volume instead
        // of dividing by zero or a negative number.
        float range = maxDistance - minDistance;
        gain = range > 0.0f ? (maxDistance - distance) / range : 1.0f;
        break;
    }
    case 2:
        // The curve runs over distance as a fraction of the maximum, so 1 on its axis is the
        // maximum distance; larger fractions are passed on as they are.
        gain = maxDistance > 0.0f ? source->GetCustomRolloffCurve().Evaluate(distance / maxDistance) : 1.0f;
        break;
    default:
        gain = 1.0f;
    }
    return std::clamp(gain, 0.0f, 1.0f);
}

// Copies the members out first, so a loop body may relink nodes, as SetPause does when it moves
// sources between lists, without disturbing the walk. The copy holds plain pointers and does not
// keep the objects alive.
template <class T> std::vector<T*> Members(List<T>& list) {
    std::vector<T*> members;
    for (auto* node = list.begin(); node != list.end(); node = node->GetNext())
        members.push_back(node->GetData());
    return members;
}

// Finds objects by class and not through the manager's lists, because disabled ones, which may be
// in no list, can hold kit resources too. The cast relies on the search returning only T and
// classes derived from it.
template <class T> std::vector<T*> LoadedObjects() {
    std::vector<Object*> objects;
    Object::FindObjectsOfType(T::kClassID, &objects, false);
    std::vector<T*> result;
    for (Object* o : objects)
        result.push_back(static_cast<T*>(o));
    return result;
}

} // namespace

// On false, *velocity is left untouched, so the caller must not read it without testing the
// result.
bool GetRigidbodyVelocity(GameObject& gameObject, Vector3f* velocity) {
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr || Object::ClassIDToRTTI(kRigidbodyClassID) == nullptr)
        return false;
    Component* body = gameObject.QueryComponent(kRigidbodyClassID);
    if (body == nullptr)
        return false;
    *velocity = physics->GetRigidbodyVelocity(*body);
    return true;
}

ScriptBufferManager::ScriptBufferManager(int32_t length)
    : m_DSPReadArray(new System::Array<float>(std::max(length, 0))), m_DSPReadLength(std::max(length, 0)) {}

// With a shared length of 2048, a request for 2048 returns the shared array itself, 512 returns a
// new array with the first 512 floats, and 4096 a new one with 2048 floats copied. Each request of
// another length allocates, and writes to such an array do not reach the shared one.
Ref<System::Array<float>> ScriptBufferManager::GetDSPReadArray(int32_t length) const {
    if (length == m_DSPReadLength)
        return m_DSPReadArray;
    Ref<System::Array<float>> array(new System::Array<float>(std::max(length, 0)));
    const int32_t shared = std::min(std::max(length, 0), m_DSPReadLength);
    if (shared > 0)
        std::memcpy(array->Data(), m_DSPReadArray->Data(), size_t(shared) * sizeof(float));
    return array;
}

ScriptBufferManager* AudioManager::GetScriptBuffers() {
    if (m_ScriptBuffers == nullptr && m_System != nullptr) {
        unsigned blockLength = 0;
        int outputChannels = 0, inputChannels = 0;
        m_System->getDSPBufferSize(&blockLength, nullptr);
        m_System->getSoftwareFormat(nullptr, nullptr, &outputChannels, &inputChannels, nullptr, nullptr);
        // Computed in 64 bits and then capped, so the product cannot overflow the int32 length. A
        // block of 1024 with 6 output and 2 input channels gives 1024 * 6 = 6144 floats.
        const int64_t length = int64_t(blockLength) * std::max(outputChannels, inputChannels);
        m_ScriptBuffers = new ScriptBufferManager(int32_t(std::min<int64_t>(length, INT32_MAX)));
    }
    return m_ScriptBuffers;
}

AudioManager::AudioManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

// CloseKit must run before the release, because the sources, filters, zones and clips give back
// their kit objects while the system still exists.
AudioManager::~AudioManager() {
    CloseKit();
    if (m_System != nullptr) {
        m_System->release();
        m_System = nullptr;
    }
    for (SourceList* list : {&m_ActiveSources, &m_PausedSources, &m_ScheduledSources})
        list->clear();
    m_Listeners.clear();
    m_ReverbZones.clear();
}

AudioManager* GetAudioManagerPtr() {
    return static_cast<AudioManager*>(dynamic_object_cast<AudioManager>(GetManagerPtrFromContext(kAudioManagerSlot)));
}

// Only for callers that know the manager exists: the pointer is dereferenced without a test.
AudioManager& GetAudioManager() {
    return *GetAudioManagerPtr();
}

// Success does not clear the last error, so GetLastErrorText can still tell of an earlier failure.
bool AudioManager::CheckKitResult(int result, const char* context) {
    if (result == sound::kOk)
        return true;
    m_LastErrorText = sound::ResultText(result);
    m_LastErrorCode = result;
    std::string message = std::string(context) + m_LastErrorText;
    ErrorString(message.c_str());
    return false;
}

bool AudioManager::CheckKitCall(int result) {
    if (result == sound::kOk)
        return true;
    ErrorString(sound::ResultText(result));
    return false;
}

// Returns false at the first step that fails and leaves what was already made; AwakeFromLoad does
// the tidying. After CloseKit the system object still exists, so a restart skips its creation and
// only configures and opens it again.
bool AudioManager::InitializeKit() {
    const char* kInit = "FMOD failed to initialize ... ";
    // This kit answers that it has no debug levels; the answer changes nothing, so it is not checked.
    (void)sound::Debug_SetLevel(std::atoi(GetFirstValueForCommandLineArgument("fmoddebuglevel").c_str()));
    if (m_System == nullptr) {
        // The memory hooks must be in place before the system is created. Changing them later
        // would let the kit free a block through an allocator that did not make it.
        sound::Memory_Initialize(KitAllocate, KitReallocate, KitFreeMemory);
        if (!CheckKitResult(sound::System_Create(&m_System), kInit))
            return false;
    }
    if (!InitializeOutput())
        return false;
    if (!CheckKitResult(m_System->setStreamBufferSize(64000, sound::kTimeUnitRawBytes), kInit))
        return false;
    if (!CheckKitResult(m_System->setCallback(DeviceListChanged), "FMOD failed to setup system callbacks ... "))
        return false;
    if (!CheckKitResult(m_System->set3DRolloffCallback(Rolloff), "FMOD failed to setup channel callbacks ... "))
        return false;
    const char* kGroups = "FMOD failed to setup channel groups ... ";
    // The chain stops at the first failure, so no group is nested before it has been made. Because
    // each UseVol group lies inside its IgnoreVol group, the volume set on the inner one leaves
    // sounds placed directly in the outer one alone, while filters on the outer one act on both.
    if (!CheckKitResult(m_System->getMasterChannelGroup(&m_MasterGroup), kGroups) ||
        !CheckKitResult(m_System->createChannelGroup("FX_IgnoreVol", &m_FXIgnoreVol), kGroups) ||
        !CheckKitResult(m_System->createChannelGroup("FX_UseVol", &m_FXUseVol), kGroups) ||
        !CheckKitResult(m_System->createChannelGroup("NoFX_IgnoreVol", &m_NoFXIgnoreVol), kGroups) ||
        !CheckKitResult(m_System->createChannelGroup("NoFX_UseVol", &m_NoFXUseVol), kGroups) ||
        !CheckKitResult(m_MasterGroup->addGroup(m_FXIgnoreVol), kGroups) ||
        !CheckKitResult(m_FXIgnoreVol->addGroup(m_FXUseVol), kGroups) ||
        !CheckKitResult(m_MasterGroup->addGroup(m_NoFXIgnoreVol), kGroups) ||
        !CheckKitResult(m_NoFXIgnoreVol->addGroup(m_NoFXUseVol), kGroups))
        return false;
    // Replaces the mode InitializeOutput chose with the requested one, because AwakeFromLoad
    // compares this field with the default. With default 6 on a driver of mode 2, a stored 2 would
    // differ at each awakening and restart the kit every time.
    m_ActiveSpeakerMode = m_DefaultSpeakerMode;
    return true;
}

namespace {
// A static inside a function is constructed on first use, so the path can be set before any
// manager exists, whatever the order of static initialization.
std::string& OfflineOutputFile() {
    static std::string path;
    return path;
}
} // namespace

void SetAudioOfflineOutputFile(const std::string& path) {
    OfflineOutputFile() = path;
}

// Chooses the output, speaker mode and buffer size and then opens the system. The order matters:
// these settings have to be made before init.
bool AudioManager::InitializeOutput() {
    int drivers = 0;
    if (!CheckKitResult(m_System->getNumDrivers(&drivers), "FMOD failed to get number of drivers ... "))
        return false;
    // Disabled audio wins over an offline path: with both set, the branch below selects the
    // no-sound output and no file is named.
    m_OfflineOutput = !OfflineOutputFile().empty() && !m_DisableAudio;
    if (m_OfflineOutput) {
        if (!CheckKitResult(m_System->setOutput(sound::kOutputOffline),
                            "FMOD failed to initialize offline output ... ") ||
            !CheckKitResult(m_System->setOfflineOutputFile(OfflineOutputFile().c_str()),
                            "FMOD failed to set the offline output file ... "))
            return false;
    } else if (drivers == 0 || m_DisableAudio) {
        if (!CheckKitResult(m_System->setOutput(sound::kOutputNoSound),
                            "FMOD failed to initialize nosound device ... "))
            return false;
    }
    // Stays 0, the first driver, if the kit cannot tell the current one.
    int driver = 0;
    m_System->getDriver(&driver);
    if (!CheckKitResult(m_System->getDriverCaps(driver, &m_DriverCaps, nullptr, &m_DriverSpeakerMode),
                        "FMOD failed to get driver capabilities ... "))
        return false;
    // Takes the lower of the requested and the driver's mode, except that a requested 7 is kept as
    // it is. Requested 6 on a driver of 2 gives 2; requested 2 on a driver of 6 stays 2.
    const int mode = (m_DefaultSpeakerMode == 7 || m_DriverSpeakerMode >= m_DefaultSpeakerMode) ? m_DefaultSpeakerMode
                                                                                                : m_DriverSpeakerMode;
    m_ActiveSpeakerMode = mode;
    int result = m_System->setSpeakerMode(mode);
    if (result != sound::kOk) {
        ErrorString("FMOD could not set speaker mode to the one specified in the project settings. Falling back to "
                    "stereo.");
        result = m_System->setSpeakerMode(2);
    }
    if (!CheckKitResult(result, "FMOD failed to set speaker mode ... "))
        return false;
    const unsigned flags = HasCommandLineArgument("fmodprofiler") ? 32u : 0u;
    // A size of 0 keeps the kit's own buffer length; other sizes are used with 4 buffers.
    if (m_DSPBufferSize != 0 && !CheckKitResult(m_System->setDSPBufferSize(unsigned(m_DSPBufferSize), 4),
                                                "FMOD failed to set DSP Buffer size ... "))
        return false;
    // The phone's session: recording takes category 4, the music override 2 (and keeps other applications' sound
    // out), otherwise 1.
    const auto* settings = dynamic_object_cast<PlayerSettings>(GetPlayerSettingsPtr());
    const bool record = settings != nullptr && settings->prepareIOSForRecording;
    const bool overrideMusic = settings != nullptr && settings->overrideIPodMusic;
    // Recording decides the category, but the music override alone decides the mixing: with both
    // set the session gets category 4 and does not mix with others.
    sound::IOSSessionSettings session;
    session.category = record ? 4 : overrideMusic ? 2 : 1;
    session.mixWithOthers = !overrideMusic;
    return CheckKitResult(m_System->init(100, flags, &session), "FMOD failed to initialize ... ");
}

// May run again on a living manager. It then leaves a running kit alone unless the default speaker
// mode has changed, and sends the volume and 3D settings again.
void AudioManager::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    if (m_System == nullptr || m_MasterGroup == nullptr) {
        if (!InitializeKit()) {
            // A failed start leaves no half-made system behind; the next awakening tries again.
            if (m_System != nullptr) {
                CloseKit();
                m_System->release();
                m_System = nullptr;
            }
            return;
        }
        m_Paused = false;
    }
    // After a fresh start the two are equal, so this restarts only a kit that was already running
    // when the setting changed.
    if (m_ActiveSpeakerMode != m_DefaultSpeakerMode) {
        ReloadKit();
        if (m_MasterGroup == nullptr)
            return;
    }
    // Sent after each start or restart, since the groups are then new and know nothing of the
    // project's volume.
    m_AppliedVolume = m_Volume;
    m_FXUseVol->setVolume(m_Volume);
    m_NoFXUseVol->setVolume(m_Volume);
    m_System->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

// Gives back everything made from the kit, users before what they use: sources before the groups
// and the clips' sounds, and all of these before the system closes. The system object is kept, so
// ReloadKit can open it again. A second call finds null groups and buffers and skips them.
void AudioManager::CloseKit() {
    if (m_System != nullptr) {
        for (AudioSource* source : LoadedObjects<AudioSource>())
            source->ReleaseKitResources();
        for (AudioListener* listener : LoadedObjects<AudioListener>())
            listener->ReleaseFilterDSPs();
        for (AudioReverbZone* zone : LoadedObjects<AudioReverbZone>())
            zone->ReleaseReverb();
        // Filters on game objects with neither a source nor a listener hold units too.
        for (AudioFilter* filter : LoadedObjects<AudioFilter>())
            filter->ReleaseDSP();
        for (sound::ChannelGroup** group : {&m_FXIgnoreVol, &m_NoFXIgnoreVol, &m_FXUseVol, &m_NoFXUseVol}) {
            if (*group != nullptr)
                (*group)->release();
            *group = nullptr;
        }
        // Only forgotten, not released: the master group belongs to the system. The null also
        // makes Update and FixedUpdate return early until the kit runs again.
        m_MasterGroup = nullptr;
        for (AudioClip* clip : LoadedObjects<AudioClip>())
            clip->ReleaseSounds();
        // Script filter units left (behaviours on no source or listener) die with the kit's objects.
        ReleaseAllAudioCustomFilterDSPs();
        m_System->close();
    }
    // The mixer thread has stopped: the script buffers it made can go, and their array with its last reference.
    delete m_ScriptBuffers;
    // Null makes GetScriptBuffers build a new array on next use, sized for the block length and
    // channels of the restarted kit.
    m_ScriptBuffers = nullptr;
}

// Rebuilds in order of dependence: the clips' sounds first, then the script filter units, then the
// sources and listeners that use them, and the zones last. Group volumes and 3D settings are not
// restored here; AwakeFromLoad sends them right after this call.
void AudioManager::ReloadKit() {
    CloseKit();
    InitializeKit();
    for (AudioClip* clip : LoadedObjects<AudioClip>())
        clip->Reload();
    // Every script behaviour that filters sound gets its unit (made now when it had none, for example one disabled
    // since it loaded) and the bypass of its enabled state.
    for (::ScriptBehaviour* behaviour : LoadedObjects<::ScriptBehaviour>())
        if (sound::DSP* dsp = behaviour->GetOrCreateAudioCustomFilterDSP(true))
            CheckKitCall(dsp->setBypass(!behaviour->GetEnabled()));
    for (AudioSource* source : LoadedObjects<AudioSource>())
        source->AwakeFromLoad(AwakeFromLoadMode(0));
    for (AudioListener* listener : Members(m_Listeners))
        listener->ApplyFilters();
    // The sources and listeners made the filters' units again, but a filter sends its fields only when it is added
    // to the manager, which a restart does not repeat: an enabled filter would otherwise play with the kit's values.
    for (AudioFilter* filter : LoadedObjects<AudioFilter>())
        if (filter->IsAddedToManager())
            filter->Update();
    for (AudioReverbZone* zone : Members(m_ReverbZones))
        zone->Activate();
}

// Returns 0 when there is no system or the kit gives no format, so a caller that divides by the
// rate must test it, as GetDSPTime does.
int AudioManager::GetOutputSampleRate() const {
    int rate = 0;
    if (m_System == nullptr || m_System->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr) != 0)
        return 0;
    return rate;
}

// Starts the sources queued since the last pass. The clock is read once for the whole pass, so
// sources queued with the same negative time start on the same sample.
void AudioManager::ProcessScheduledSources() {
    uint64_t clock = 0;
    m_System->getDSPClock(&clock);
    for (AudioSource* source : Members(m_ScheduledSources)) {
        sound::Channel channel = source->GetChannel();
        const double time = source->GetScheduledTime();
        if (time != 0.0) {
            const double rate = GetOutputSampleRate();
            // A positive time is on the audio clock without pauses, so the paused frames are added
            // back to reach the kit's clock. At 48000 Hz, time 12 with 96000 paused frames gives
            // 576000 + 96000 = 672000; time -0.5 at clock 480000 gives 24000 + 480000 = 504000.
            uint64_t start = time > 0.0 ? uint64_t(time * rate) + m_PausedDSPTime : uint64_t(-time * rate) + clock;
            // The delay is set before the channel is unpaused below; the other way round, the
            // sound could be heard before its start time.
            channel.setDelay(sound::kDelayDspClockStart, start);
            source->SetHasScheduledStart(true);
        }
        // The user's own pause comes first and holds even when the manager is not paused.
        if (source->IsPausedByUser()) {
            channel.setPaused(true);
            AddAudioSource(source, true);
        } else if (m_Paused) {
            // During a global pause, a source that ignores the listener's pause starts anyway and
            // goes to the active list, so it still gets its updates; the others wait in the paused
            // list.
            channel.setPaused(!source->GetIgnoreListenerPause());
            AddAudioSource(source, !source->GetIgnoreListenerPause());
        } else {
            channel.setPaused(false);
            AddAudioSource(source, false);
        }
    }
    // AddAudioSource links a different node, so the sources are still in this list. Without the
    // clear, each would be started again in the next frame.
    m_ScheduledSources.clear();
}

// Scheduled sources come first, so one started now is already in the active list and updated in
// this frame. The kit's update follows the passes, so it works with this frame's positions and
// settings, and offline frames are mixed after it for the same reason.
void AudioManager::Update() {
    if (m_System == nullptr || m_MasterGroup == nullptr)
        return;
    ProcessScheduledSources();
    for (AudioListener* listener : Members(m_Listeners))
        listener->Update();
    for (AudioSource* source : Members(m_ActiveSources))
        source->Update();
    for (AudioReverbZone* zone : Members(m_ReverbZones))
        zone->Update();
    m_System->update();
    if (m_OfflineOutput)
        MixOfflineFrames();
}

void AudioManager::MixOfflineFrames() {
    const TimeManager* time = GetTimeManagerPtr();
    int rate = 0;
    if (time == nullptr ||
        m_System->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr) != sound::kOk || rate <= 0)
        return;
    // Whole frames of the time passed; the fraction is carried into the next frame.
    m_OfflineFrames += std::max(0.0, time->GetUnscaledDeltaTime()) * double(rate);
    // Mixes at most one second per call; the rest stays for later calls. At 44100 Hz, a frame of
    // 1/64 s is 689.0625 frames: 689 are mixed and 0.0625 is kept, which adds one extra frame
    // every 16 updates. After a 3 s frame at 48000 Hz, 48000 frames are mixed and 96000 remain.
    const unsigned frames = unsigned(std::min(m_OfflineFrames, double(rate)));
    m_OfflineFrames -= double(frames);
    if (frames > 0)
        m_System->mixOffline(frames);
}

// Does not update the kit itself: what the listeners and sources set in a fixed step goes out with
// the next Update.
void AudioManager::FixedUpdate() {
    if (m_System == nullptr || m_MasterGroup == nullptr)
        return;
    for (AudioListener* listener : Members(m_Listeners))
        listener->FixedUpdate();
    for (AudioSource* source : Members(m_ActiveSources))
        source->FixedUpdate();
}

// A repeated call with the same state must do nothing: a second pause would overwrite the start
// clock and lose the time already paused, and a second resume would count the span twice.
void AudioManager::SetPause(bool pause) {
    if (pause == m_Paused)
        return;
    // Changed before the loops, because PlaySound reads it: a sound started through PlaySound
    // during a resume would otherwise begin paused.
    m_Paused = pause;
    uint64_t clock = 0;
    if (m_System != nullptr)
        m_System->getDSPClock(&clock);
    if (pause) {
        m_PauseStartClock = clock;
        // Only playing sources move to the paused list. One-shots are paused on every active
        // source, since they may sound while the source's own clip does not.
        for (AudioSource* source : Members(m_ActiveSources)) {
            if (source->IsPlaying()) {
                source->Pause();
                AddAudioSource(source, true);
            }
            source->PauseOneShots();
        }
    } else {
        // The kit's clock keeps running during a pause, so the pause is measured on it. Paused at
        // 480000 and resumed at 576000 gives 96000 frames, 2 s at 48000 Hz.
        const uint64_t span = clock - m_PauseStartClock;
        m_PausedDSPTime += span;
        for (AudioSource* source : Members(m_PausedSources)) {
            source->Play(0.0);
            // Pending starts are absolute clock values, so they need the span: with the pause
            // above, a start at 504000 has to become 600000 to keep its remaining wait of 24000
            // frames.
            source->ShiftScheduledDelays(span);
        }
        for (AudioSource* source : Members(m_ActiveSources))
            source->ResumeOneShots();
    }
}

// While paused, the clock value taken at the start of the pause is used, so the time stands still.
// After the resume it goes on from there: 480000 frames at the pause and (576000 - 96000) after it
// both give 10 s at 48000 Hz.
double AudioManager::GetDSPTime() {
    if (m_System == nullptr)
        return 0.0;
    const int rate = GetOutputSampleRate();
    uint64_t clock = m_PauseStartClock;
    if (!m_Paused)
        m_System->getDSPClock(&clock);
    return rate > 0 ? double(clock - m_PausedDSPTime) / rate : 0.0;
}

// Both lists link the same node of the source, so a source is in one of them at a time, and adding
// it to one moves it out of the other. SetPause counts on this.
void AudioManager::AddAudioSource(AudioSource* source, bool paused) {
    (paused ? m_PausedSources : m_ActiveSources).push_back(source->GetListNode());
}

// Unlinks both nodes, as a source can wait in the scheduled list while it is also active or
// paused. The nodes live in the source, so this must happen before it is destroyed.
void AudioManager::RemoveAudioSource(AudioSource* source) {
    source->GetScheduledNode().RemoveFromList();
    source->GetListNode().RemoveFromList();
}

// Scheduling again replaces the earlier request: the source keeps a single entry, now at the end,
// and the last time given counts. Nothing is started until the next Update.
void AudioManager::ScheduleSource(AudioSource* source, double time) {
    source->GetScheduledNode().RemoveFromList();
    source->SetScheduledTime(time);
    m_ScheduledSources.push_back(source->GetScheduledNode());
}

void AudioManager::AddAudioListener(AudioListener* listener) {
    m_Listeners.push_back(listener->GetListNode());
}
void AudioManager::RemoveAudioListener(AudioListener* listener) {
    listener->GetListNode().RemoveFromList();
}

// Listeners are added at the end, so the back of the list is the newest; an empty list gives null.
AudioListener* AudioManager::GetAudioListener() const {
    auto* node = m_Listeners.back();
    return node ? node->GetData() : nullptr;
}

void AudioManager::AddAudioReverbZone(AudioReverbZone* zone) {
    m_ReverbZones.push_back(zone->GetListNode());
}
void AudioManager::RemoveAudioReverbZone(AudioReverbZone* zone) {
    zone->GetListNode().RemoveFromList();
}

int AudioManager::GetAutomaticUpdateMode(GameObject& gameObject) {
    if (Object::ClassIDToRTTI(kRigidbodyClassID) != nullptr) {
        // Starts at the game object's own transform and climbs to the root, so a body on any
        // ancestor counts.
        for (Transform* t = gameObject.GetTransform(); t != nullptr; t = t->GetParent()) {
            GameObject* go = t->GetGameObject();
            if (go != nullptr && go->QueryComponent(kRigidbodyClassID) != nullptr)
                return 1;
        }
    }
    return 2;
}

// The kit is given a single listener, number 0, so with several callers the last call before the
// kit's update stands. This method takes up before forward, while the kit takes forward before up.
void AudioManager::UpdateListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                                            const Vector3f& forward) {
    if (m_System == nullptr)
        return;
    sound::Vector p{position.x, position.y, position.z}, v{velocity.x, velocity.y, velocity.z};
    sound::Vector f{forward.x, forward.y, forward.z}, u{up.x, up.y, up.z};
    m_System->set3DListenerAttributes(0, &p, &v, &f, &u);
}

sound::Sound* AudioManager::CreateSound(const char* nameOrData, sound::CreateSoundExInfo& info, uint32_t mode,
                                        bool useHardware) {
    if (m_System == nullptr)
        return nullptr;
    // Declared outside the block because name points into its buffer, which has to live until both
    // createSound calls are done.
    std::u16string wide;
    const char* name = nameOrData;
    // With any of these bits set the argument is passed on unchanged, as data and not as a path to
    // convert.
    if ((mode & 0x11000c00u) == 0) {
        // A file path: handed over as UTF-16 with two zero terminators, converted by the player's conversion (a
        // malformed sequence ends the name there, and the kit then finds no such file).
        std::vector<char16_t> units;
        ConvertUTF8StringToUTF16Array(nameOrData, units);
        wide.assign(units.begin(), units.end());
        wide += u'\0';
        wide += u'\0';
        name = reinterpret_cast<const char*>(wide.c_str());
        mode |= sound::kModeUnicode;
    }
    if (mode & sound::kModeCreateStream) {
        // The info belongs to the caller and is changed here, and again by the retry below, so it
        // should not be reused for another sound without setting the type again.
        if (info.suggestedSoundType == sound::kSoundTypeMpeg)
            info.suggestedSoundType = sound::kSoundTypeAudioQueue;
        info.audioQueuePolicy = useHardware ? 0 : 1;
    }
    sound::Sound* created = nullptr;
    int result = m_System->createSound(name, mode, &info, &created);
    // One second try, this time with the MPEG type named. Other errors are final at once.
    if (result == sound::kErrUnsupportedFormat) {
        info.suggestedSoundType = sound::kSoundTypeMpeg;
        result = m_System->createSound(name, mode, &info, &created);
    }
    // The failure is stored but not logged, so the caller has to report it from the last error.
    if (result != sound::kOk) {
        m_LastErrorText = sound::ResultText(result);
        m_LastErrorCode = result;
        return nullptr;
    }
    created->setMode(sound::kModeLoopOff);
    return created;
}

// Opens a sound whose bytes come from a web request through the four user callbacks. Streaming
// wins over keepCompressed; with neither, the sound is decoded fully into a sample.
sound::Sound* AudioManager::CreateStreamFromWeb(WWW* request, bool threeD, int type, int format, int frequency,
                                                int channels, bool streamWhileDownloading, bool keepCompressed) {
    if (m_System == nullptr)
        return nullptr;
    sound::CreateSoundExInfo info;
    info.decodeBufferSize = 16384;
    info.suggestedSoundType = type;
    info.format = format;
    info.defaultFrequency = frequency;
    info.numChannels = channels;
    info.userOpen = WebStreamOpen;
    info.userClose = WebStreamClose;
    info.userRead = WebStreamRead;
    info.userSeek = WebStreamSeek;
    uint32_t mode = sound::kModeLoopNormal | sound::kModeCustomRolloff | sound::kModeSoftware;
    if (type == sound::kSoundTypeRaw)
        mode |= sound::kModeOpenRaw;
    mode |= threeD ? sound::kMode3D : sound::kMode2D;
    mode |= type == sound::kSoundTypeMpeg ? sound::kModeMpegSearch : sound::kModeIgnoreTags;
    if (streamWhileDownloading)
        mode |= sound::kModeCreateStream;
    else if (keepCompressed)
        mode |= sound::kModeCreateCompressedSample;
    else
        mode |= sound::kModeCreateSample;
    // An exact MPEG length needs a scan of the whole data, so it is asked for only when the sound
    // is not streamed during the download.
    if (type == sound::kSoundTypeMpeg && !streamWhileDownloading)
        mode |= sound::kModeAccurateTime;
    sound::Sound* created = nullptr;
    // The request pointer travels in the name argument; with user callbacks set, the kit hands it
    // to WebStreamOpen instead of opening a file.
    int result =
        m_System->createSound(reinterpret_cast<const char*>(request), mode, &info, &created);
    if (result != sound::kOk) {
        m_LastErrorText = sound::ResultText(result);
        m_LastErrorCode = result;
        return nullptr;
    }
    // Opened with the loop flag but handed out with looping off, so whoever wants a loop must turn
    // it on.
    created->setMode(sound::kModeLoopOff);
    return created;
}

sound::Channel AudioManager::PlaySound(sound::Sound* sound, bool paused) {
    sound::Channel channel;
    if (m_System == nullptr || sound == nullptr)
        return channel;
    // The -1 lets the kit pick a free channel. During a global pause the sound starts paused
    // whatever the caller asked.
    int result = m_System->playSound(-1, sound, paused || m_Paused, &channel);
    if (result != sound::kOk) {
        m_LastErrorText = sound::ResultText(result);
        m_LastErrorCode = result;
        // A fresh, empty handle, so nothing the failed call may have written to channel reaches
        // the caller.
        return sound::Channel();
    }
    return channel;
}
