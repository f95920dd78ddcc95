/*
 * Plays one main channel and any number of overlapping one-shots for a game object. Channels feed
 * a dry group, which runs through a wet group holding the object's filters, or around it when
 * effects are bypassed, and then into one of the manager's groups. Setters store a value and
 * mostly push it to the live channels at once, while position, velocity and distance curves follow
 * in the update pass. The source joins the manager when it plays, and leaves it with its filters
 * detached once neither the main channel nor a one-shot is left.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioCustomFilter.h"
#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/TimeManager.h"
#include "engine/script/ScriptBehaviour.h"

namespace {

// Marks a channel's user data as a OneShot pointer instead of an AudioSource pointer. Both types
// hold pointers and so have even addresses, which leaves the lowest bit free.
constexpr uintptr_t kOneShotTag = 1;
constexpr int32_t kScriptBehaviourClassID = 114;
constexpr int32_t kAudioFilterClassID = 181;

sound::Vector ToKit(const Vector3f& v) { return {v.x, v.y, v.z}; }

AudioManager* Manager() { return GetAudioManagerPtr(); }

// A filter added while the source exists has to enter the wet group's chain, so the chain is
// rebuilt when a component arrives.
void OnSourceDidAddComponent(Object* receiver, int, MessageArgument&) {
    static_cast<AudioSource*>(receiver)->AttachFiltersToWetGroup();
}

// A curve read the way the source reads its pan-level and spread curves: one key is its value, otherwise the
// curve at t held inside its key range.
float EvaluateDistanceCurve(const AnimationCurve& curve, float t) {
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    // An empty curve has no key range to hold t in, so it is answered before the range is read.
    if (curve.GetKeyCount() == 0)
        return 0.0f;
    auto range = curve.GetRange();
    return curve.Evaluate(std::clamp(t, range.first, range.second));
}

// Replaces the whole curve, dropping earlier keys, with one flat key at time 0. This is how a
// constant is stored where a distance curve is expected.
void SingleKey(AnimationCurve& curve, float value) {
    curve = AnimationCurve();
    curve.AddKey(AnimationCurve::Keyframe(0.0f, value, 0.0f, 0.0f));
}

} // namespace

AudioBehaviour::~AudioBehaviour() = default;

AudioSource::AudioSource(MemLabelId label, ObjectCreationMode mode)
    : AudioBehaviour(label, mode), m_ListNode(this), m_ScheduledNode(this) {
    SingleKey(m_PanLevelCustomCurve, 1.0f);
    SingleKey(m_SpreadCustomCurve, 0.0f);
    // A source made while the kit runs (added at run time) has its two groups at once, before it is awakened.
    if (AudioManager* manager = GetAudioManagerPtr(); manager != nullptr && manager->GetSystem() != nullptr)
        PushSettingsToChannels();
}

AudioSource::~AudioSource() {
    ReleaseChannelGroups();
    m_ScheduledNode.RemoveFromList();
    m_ListNode.RemoveFromList();
    for (OneShot* shot : m_OneShots)
        delete shot;
    m_OneShots.clear();
}

void AudioSource::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnDidAddComponent, &OnSourceDidAddComponent, 0);
}

// Finds the source behind a kit channel. A tagged pointer leads to a one-shot and from there to
// its owner; an untagged one is the source itself. Returns null for an empty channel, a failed
// query or a channel with no user data.
AudioSource* AudioSource::FromChannel(sound::Channel channel) {
    void* data = nullptr;
    if (!channel || channel.getUserData(&data) != sound::kOk || data == nullptr)
        return nullptr;
    uintptr_t bits = reinterpret_cast<uintptr_t>(data);
    if (bits & kOneShotTag)
        return reinterpret_cast<OneShot*>(bits & ~kOneShotTag)->source;
    return static_cast<AudioSource*>(data);
}

AudioClip* AudioSource::GetAudioClip() const { return m_AudioClip.Get(); }

void AudioSource::SetAudioClip(AudioClip* clip) {
    // Setting the clip that is already set leaves playback running; a different clip stops the
    // main channel and the one-shots too.
    if (GetAudioClip() == clip)
        return;
    Stop(true);
    m_AudioClip = clip;
}

void AudioSource::AwakeFromLoad(AwakeFromLoadMode mode) {
    GameObject* go = GetGameObject();
    if (go != nullptr && go->IsActive())
        ConnectChannelGroups();
    PushSettingsToChannels();
    // Takes the present position as the starting point for velocity, so that the first update does
    // not read the distance from an old position as a sudden movement.
    if (go != nullptr && go->IsActive() && (int(mode) & (1 | 4 | 8)))
        if (Transform* t = go->GetTransform())
            m_LastPosition = t->GetPosition();
    Super::AwakeFromLoad(mode);
}

void AudioSource::CheckConsistency() {
    Super::CheckConsistency();
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_Priority = std::clamp(m_Priority, 0, 255);
    m_Pitch = std::clamp(m_Pitch, -3.0f, 3.0f);
    m_DopplerLevel = std::clamp(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = std::max(0.0f, m_MinDistance);
    // Follows the minimum's own clamp because it builds on it. The small margin normally keeps the
    // two distances apart.
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance + 0.000001f);
    // The default rolloff falls from 1 at time 0 to 0 at time 1.
    if (m_RolloffCustomCurve.GetKeyCount() == 0) {
        m_RolloffCustomCurve.AddKey(AnimationCurve::Keyframe(0.0f, 1.0f, 0.0f, 0.0f));
        m_RolloffCustomCurve.AddKey(AnimationCurve::Keyframe(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (m_PanLevelCustomCurve.GetKeyCount() == 0)
        SingleKey(m_PanLevelCustomCurve, 1.0f);
    if (m_SpreadCustomCurve.GetKeyCount() == 0)
        SingleKey(m_SpreadCustomCurve, 0.0f);
    for (AnimationCurve* curve : {&m_RolloffCustomCurve, &m_PanLevelCustomCurve, &m_SpreadCustomCurve})
        if (curve->GetKeyCount() == 1) {
            // Only the value is brought into range: the key's time, slopes and the wrap modes are stored data.
            curve->m_Curve[0].value = std::clamp(curve->m_Curve[0].value, 0.0f, 1.0f);
            // The key was edited in place, behind the curve's back, so cached results have to be
            // dropped.
            curve->InvalidateCache();
        }
}

void AudioSource::Reset() {
    Super::Reset();
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Loop = false;
    m_Mute = false;
    m_Priority = 128;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_Pan = 0.0f;
    m_RolloffMode = 0;
    m_BypassEffects = m_BypassListenerEffects = m_BypassReverbZones = false;
    m_ConeInsideAngle = m_ConeOutsideAngle = 360.0f;
    m_ConeOutsideVolume = 1.0f;
    m_IgnoreListenerPause = false;
    m_PlayOnAwake = true;
    // The curves are only emptied here; CheckConsistency at the end sees that they have no keys
    // and fills in the defaults.
    m_RolloffCustomCurve = AnimationCurve();
    m_PanLevelCustomCurve = AnimationCurve();
    m_SpreadCustomCurve = AnimationCurve();
    CheckConsistency();
}

void AudioSource::Deactivate(DeactivateOperation operation) {
    if (int(operation) == 1)
        return;
    Super::Deactivate(operation);
    ReleaseChannelGroups();
}

// Mode 0 means not yet decided. The first update asks the manager and stores the answer, after
// which mode 2 does its work here and mode 1 in FixedUpdate. A source is therefore moved by one of
// the two and not twice, which would upset the velocity worked out from its last position.
void AudioSource::Update() {
    if (m_UpdateMode == 0 && GetGameObject() != nullptr)
        m_UpdateMode = AudioManager::GetAutomaticUpdateMode(*GetGameObject());
    if (m_UpdateMode == 2)
        UpdateChannels();
}

void AudioSource::FixedUpdate() {
    if (m_UpdateMode == 0 && GetGameObject() != nullptr)
        m_UpdateMode = AudioManager::GetAutomaticUpdateMode(*GetGameObject());
    if (m_UpdateMode == 1)
        UpdateChannels();
}

void AudioSource::AddToManager() {
    GameObject* go = GetGameObject();
    // Starts sound only in a playing world, and only if the source is not already playing, since
    // Play would cut off a running main channel and start again.
    if (m_PlayOnAwake && GameObject::IsWorldPlaying() && !IsPlaying() && go != nullptr && go->IsActive() &&
        GetEnabled())
        Play(0.0);
}

void AudioSource::RemoveFromManager() { Stop(true); }

bool AudioSource::CanPlay() {
    GameObject* go = GetGameObject();
    if (!GetEnabled() || go == nullptr || !go->IsActive()) {
        TAVRO_LOG_AT("Can not play a disabled audio source", kWarning, GetInstanceID());
        return false;
    }
    return true;
}

// Starts, resumes or restarts the main channel. A paused channel continues where it was, a running
// one is stopped and begun anew, and a source without a clip plays its first filter unit as a
// generator. Returns quietly when audio is disabled, the clip cannot be reloaded or no channel
// results.
void AudioSource::Play(double time) {
    AudioManager* manager = Manager();
    if (manager == nullptr || manager->IsAudioDisabled())
        return;
    if (!CanPlay())
        return;
    // Comes before the channel work because the dry group must exist for the channel to be put
    // into it.
    ConnectChannelGroups();
    AudioClip* clip = GetAudioClip();
    if (clip != nullptr && !clip->ReloadIfNeeded())
        return;
    if (m_Channel) {
        m_Channel.setChannelGroup(m_DryGroup);
        bool paused = false;
        if (m_Channel.getPaused(&paused) == sound::kOk && paused) {
            PushSettingsToChannels();
            // A paused listener keeps the channel paused unless this source ignores that pause.
            // The manager is told the same state.
            const bool p = manager->IsPaused() && !m_IgnoreListenerPause;
            m_Channel.setPaused(p);
            if (clip != nullptr)
                m_Channel.setMode(clip->Is3D() ? sound::kMode3D : sound::kMode2D);
            manager->AddAudioSource(this, p);
            return;
        }
        // One-shots are left running: restarting the main sound should not cut them off.
        Stop(false);
    }
    if (clip != nullptr) {
        m_Channel = clip->CreateChannel(this);
    } else {
        std::vector<sound::DSP*> units;
        CollectFilterDSPs(units, true);
        if (units.empty())
            return;
        void* user = nullptr;
        units[0]->getUserData(&user);
        // User data is what tells a script filter's unit from a built-in one, and it is the filter
        // object itself, as the cast below relies on. Only the first unit on the game object is
        // considered.
        if (user == nullptr) {
            std::string message = std::string("Only custom filters can be played. Please add a custom filter or an "
                                              "audioclip to the audiosource (") +
                                  (GetGameObject() ? GetGameObject()->GetName() : "") + ").";
            TAVRO_LOG_AT(message.c_str(), kWarning, GetInstanceID());
            return;
        }
        static_cast<AudioCustomFilter*>(user)->SetPlayingSource(this);
        m_GeneratorDSP = units[0];
        // The unit may still sit in a chain as an effect. It is taken out first because it now
        // produces the sound instead of processing it.
        m_GeneratorDSP->remove();
        AudioManager::CheckKitCall(manager->GetSystem()->playDSP(-1, m_GeneratorDSP, true, &m_Channel));
        if (m_Channel)
            AudioManager::CheckKitCall(m_Channel.setMode(sound::kMode3D));
    }
    if (!m_Channel)
        return;
    m_Channel.setChannelGroup(m_DryGroup);
    // Done after the generator is chosen, so that the walk can recognise that unit and leave it
    // alone.
    AttachFiltersToWetGroup();
    m_Channel.setUserData(this);
    // The new channel knows none of the source's settings yet. They, the 3D position, the start
    // sample and the schedule are all applied before setPaused below lets it run, so nothing is
    // heard with wrong values.
    PushSettingsToChannels();
    Update3DAttributes(m_Channel);
    m_Channel.setPosition(m_StartSample, sound::kTimeUnitPcm);
    manager->ScheduleSource(this, time);
    m_PausedByUser = false;
    const bool p = manager->IsPaused() && !m_IgnoreListenerPause;
    m_Channel.setPaused(p);
    manager->AddAudioSource(this, p);
}

// Plays a clip on a channel of its own, beside the main one and earlier one-shots. The OneShot
// record is owned by m_OneShots from the push until the sound ends or is stopped. Its volume is
// the source's times the scale: 0.5 with a scale of 0.8 plays at 0.4.
void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale) {
    AudioManager* manager = Manager();
    if (manager == nullptr || manager->IsAudioDisabled())
        return;
    if (!CanPlay())
        return;
    ConnectChannelGroups();
    auto* shot = new OneShot{sound::Channel(), nullptr, 0.0f, nullptr};
    shot->channel = clip.CreateChannel(this);
    AttachFiltersToWetGroup();
    // The tag lets FromChannel see that this pointer is a OneShot.
    shot->channel.setUserData(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(shot) | kOneShotTag));
    shot->clip = &clip;
    shot->volumeScale = volumeScale;
    shot->source = this;
    // Without a channel there is nothing to track, so the record is freed before it can enter the
    // list.
    if (!shot->channel) {
        delete shot;
        return;
    }
    if (m_DryGroup != nullptr)
        shot->channel.setChannelGroup(m_DryGroup);
    if (GetGameObject() != nullptr && GetGameObject()->GetTransform() != nullptr) {
        sound::Vector position = ToKit(GetGameObject()->GetTransform()->GetPosition());
        shot->channel.set3DAttributes(&position, nullptr);
    }
    m_OneShots.push_back(shot);
    // Goes after the push so that the loop over channels includes the new one.
    PushSettingsToChannels();
    const bool p = manager->IsPaused() && !m_IgnoreListenerPause;
    shot->channel.setPaused(p);
    manager->AddAudioSource(this, p);
}

// Undoes the generator setup in Play: takes the unit out of the kit's graph and clears the
// filter's link back to this source. Does nothing for a source that plays a clip.
void AudioSource::ClearGenerator() {
    if (m_GeneratorDSP == nullptr)
        return;
    m_GeneratorDSP->remove();
    void* user = nullptr;
    m_GeneratorDSP->getUserData(&user);
    if (user != nullptr)
        static_cast<AudioCustomFilter*>(user)->SetPlayingSource(nullptr);
    m_GeneratorDSP = nullptr;
}

// Called when nothing is left to play. Passing false means no script filter unit is made just to
// be removed again.
void AudioSource::DetachFiltersAndLeave() {
    std::vector<sound::DSP*> units;
    CollectFilterDSPs(units, false);
    for (sound::DSP* unit : units)
        AudioManager::CheckKitCall(unit->remove());
    if (AudioManager* manager = Manager())
        manager->RemoveAudioSource(this);
}

// Ends the main channel and, if asked, the one-shots. With Stop(false) and one-shots still
// sounding, the filters stay attached and the source stays with the manager, because those sounds
// still pass through the wet group and need updates.
void AudioSource::Stop(bool stopOneShots) {
    m_HasScheduledStart = m_HasScheduledEnd = false;
    if (m_Channel) {
        m_Channel.stop();
        m_Channel = sound::Channel();
    }
    if (stopOneShots) {
        for (OneShot* shot : m_OneShots) {
            shot->channel.stop();
            delete shot;
        }
        m_OneShots.clear();
    }
    ClearGenerator();
    if (m_OneShots.empty())
        DetachFiltersAndLeave();
}

// Affects the main channel only. The flag records that this source was asked to pause, which
// IsPlaying needs to tell it from a pause of the whole listener.
void AudioSource::Pause() {
    m_PausedByUser = true;
    if (m_Channel)
        m_Channel.setPaused(true);
}

bool AudioSource::IsPlaying() const {
    sound::Channel channel = m_Channel;
    if (!channel)
        return false;
    bool playing = false;
    // A failing query means the channel is gone: not playing (the kit's answer is tested).
    if (channel.isPlaying(&playing) != sound::kOk)
        playing = false;
    bool paused = false;
    if (channel.getPaused(&paused) != sound::kOk)
        return false;
    // With no pause asked of this source, a live channel counts as playing even if the kit reports
    // it paused, as it does while the listener is paused. Otherwise a listener pause would look
    // like the end of the sound.
    if (!m_PausedByUser)
        return true;
    return playing && !paused;
}

void AudioSource::PauseOneShots() {
    for (OneShot* shot : m_OneShots)
        shot->channel.setPaused(true);
}

// Does not simply unpause: if the listener is paused and the source respects that, the one-shots
// stay paused.
void AudioSource::ResumeOneShots() {
    AudioManager* manager = Manager();
    const bool p = manager != nullptr && manager->IsPaused() && !m_IgnoreListenerPause;
    for (OneShot* shot : m_OneShots)
        shot->channel.setPaused(p);
}

// Moves a planned start and end by the same number of clock ticks, so the length between them is
// kept: a start at 48000 shifted by 4800 becomes 52800. The flags limit this to times that were
// really scheduled.
void AudioSource::ShiftScheduledDelays(uint64_t ticks) {
    if (!m_Channel)
        return;
    uint64_t clock = 0;
    if (m_HasScheduledStart && m_Channel.getDelay(sound::kDelayDspClockStart, &clock) == sound::kOk)
        m_Channel.setDelay(sound::kDelayDspClockStart, clock + ticks);
    if (m_HasScheduledEnd && m_Channel.getDelay(sound::kDelayDspClockEnd, &clock) == sound::kOk)
        m_Channel.setDelay(sound::kDelayDspClockEnd, clock + ticks);
}

// Clears up after a channel that has finished. It is matched by handle, first against the main
// channel and then against the one-shots; an unknown channel changes nothing in either.
void AudioSource::OnChannelEnded(sound::Channel channel) {
    if (channel == m_Channel) {
        m_HasScheduledStart = m_HasScheduledEnd = false;
        m_Channel.stop();
        m_Channel = sound::Channel();
        ClearGenerator();
    } else {
        for (size_t i = 0; i < m_OneShots.size(); ++i) {
            if (m_OneShots[i]->channel == channel) {
                OneShot* shot = m_OneShots[i];
                m_OneShots.erase(m_OneShots.begin() + long(i));
                shot->channel.stop();
                delete shot;
                // The erase has shifted the list, and a channel belongs to one record, so the
                // search ends here.
                break;
            }
        }
    }
    if (!m_Channel && m_OneShots.empty())
        DetachFiltersAndLeave();
}

// Gives back what this game object holds in the kit: playback first, then the filter units, then
// the groups they were attached to. The fields keep their settings, and units and groups are
// created again on demand.
void AudioSource::ReleaseKitResources() {
    Stop(true);
    if (GameObject* go = GetGameObject()) {
        for (int i = 0; i < go->GetComponentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            if (c == nullptr)
                continue;
            if (Object::IsDerivedFrom(c->GetClassID(), kAudioFilterClassID))
                static_cast<AudioFilter*>(c)->ReleaseDSP();
            else if (Object::IsDerivedFrom(c->GetClassID(), kScriptBehaviourClassID))
                if (AudioCustomFilter* filter = static_cast<ScriptBehaviour*>(c)->GetAudioCustomFilter())
                    filter->ReleaseDSP();
        }
    }
    ReleaseChannelGroups();
}

// ---- settings ---------------------------------------------------------------------------------------------------

template <class Apply> void AudioSource::ForEachChannel(Apply apply) {
    if (m_Channel)
        apply(m_Channel, true, 1.0f);
    for (OneShot* shot : m_OneShots)
        apply(shot->channel, false, shot->volumeScale);
}

void AudioSource::SetConeOutsideAngle(float angle) {
    m_ConeOutsideAngle = angle;
    ForEachChannel([&](sound::Channel c, bool, float) {
        // The kit takes the three cone values together, so changing one resends the other two as
        // stored.
        c.set3DConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume);
    });
}
void AudioSource::SetConeInsideAngle(float angle) {
    m_ConeInsideAngle = angle;
    ForEachChannel([&](sound::Channel c, bool, float) {
        c.set3DConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume);
    });
}
void AudioSource::SetConeOutsideVolume(float volume) {
    m_ConeOutsideVolume = std::clamp(volume, 0.0f, 1.0f);
    ForEachChannel([&](sound::Channel c, bool, float) {
        c.set3DConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume);
    });
}
void AudioSource::SetDopplerLevel(float level) {
    m_DopplerLevel = std::clamp(level, 0.0f, 5.0f);
    ForEachChannel([&](sound::Channel c, bool, float) { c.set3DDopplerLevel(m_DopplerLevel); });
}

void AudioSource::ApplyPitch(sound::Channel channel, bool isMain) {
    // With no clip the main channel plays a filter unit, which has no sound to take a default
    // frequency from.
    if (isMain && GetAudioClip() == nullptr)
        return;
    sound::Sound* current = nullptr;
    float frequency = 0.0f;
    if (channel.getCurrentSound(&current) != sound::kOk || current == nullptr ||
        current->getDefaults(&frequency, nullptr, nullptr, nullptr) != sound::kOk)
        return;
    // Scales the sound's default frequency, not the channel's current one, so repeated calls do
    // not build up: 44100 at pitch 1.5 gives 66150 each time.
    channel.setFrequency(frequency * m_Pitch);
}

void AudioSource::SetPitch(float pitch) {
    // Infinity and NaN are refused and the old pitch is kept. NaN has to be caught here, as it
    // would pass through a clamp unchanged.
    if (std::isinf(pitch)) {
        TAVRO_LOG_AT("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!", kError, GetInstanceID());
        return;
    }
    if (std::isnan(pitch)) {
        TAVRO_LOG_AT("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!", kError, GetInstanceID());
        return;
    }
    AudioClip* clip = GetAudioClip();
    // A web-fed clip does not get a negative pitch: -1 becomes 0. For other clips the value is
    // stored as given, and the -3 to 3 range is applied in CheckConsistency.
    m_Pitch = (clip != nullptr && clip->IsWebFed()) ? std::clamp(pitch, 0.0f, 3.0f) : pitch;
    ForEachChannel([&](sound::Channel c, bool isMain, float) { ApplyPitch(c, isMain); });
}
void AudioSource::SetPriority(int priority) {
    m_Priority = std::clamp(priority, 0, 255);
    ForEachChannel([&](sound::Channel c, bool, float) { c.setPriority(m_Priority); });
}
void AudioSource::SetMinDistance(float distance) {
    m_MinDistance = std::max(0.0f, distance);
    ForEachChannel([&](sound::Channel c, bool, float) { c.set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}
void AudioSource::SetMaxDistance(float distance) {
    // A maximum below the minimum is raised to it: with a minimum of 10, asking for 5 stores 10.
    m_MaxDistance = distance < m_MinDistance ? m_MinDistance : distance;
    ForEachChannel([&](sound::Channel c, bool, float) { c.set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}
void AudioSource::SetPan(float pan) {
    m_Pan = std::clamp(pan, -1.0f, 1.0f);
    ForEachChannel([&](sound::Channel c, bool, float) { c.setPan(m_Pan); });
}
void AudioSource::SetVolume(float volume) {
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    ForEachChannel([&](sound::Channel c, bool, float scale) { c.setVolume(m_Volume * scale); });
}
void AudioSource::SetLoop(bool loop) {
    m_Loop = loop;
    ForEachChannel([&](sound::Channel c, bool isMain, float) {
        // One-shots are kept from looping whatever the source's setting, since a looping one would
        // not end by itself.
        c.setMode(isMain && m_Loop ? sound::kModeLoopNormal : sound::kModeLoopOff);
    });
}
void AudioSource::SetMute(bool mute) {
    m_Mute = mute;
    ForEachChannel([&](sound::Channel c, bool, float) { c.setMute(m_Mute); });
}
// Nothing is sent to the channels here. The new curve is heard when Update3DAttributes next reads
// it.
void AudioSource::SetPanLevel(float level) { SingleKey(m_PanLevelCustomCurve, std::clamp(level, 0.0f, 1.0f)); }
void AudioSource::SetSpread(float degrees) {
    // Spread is stored as a fraction of a full circle, so 90 degrees becomes 0.25;
    // Update3DAttributes multiplies it by 360 again.
    SingleKey(m_SpreadCustomCurve, std::clamp(degrees, 0.0f, 360.0f) / 360.0f);
}
void AudioSource::SetIgnoreListenerVolume(bool ignore) {
    if (ignore == m_IgnoreListenerVolume)
        return;
    m_IgnoreListenerVolume = ignore;
    // The setting decides which manager group is the parent, so the groups have to be linked
    // again.
    ConnectChannelGroups();
}

// Runs the stored values back through their setters, which clamp them again and send them to the
// live channels. Works with no channel too, when it mainly clamps and links the groups. Minimum
// distance goes before maximum because the latter is checked against it.
void AudioSource::PushSettingsToChannels() {
    SetConeOutsideAngle(m_ConeOutsideAngle);
    SetConeInsideAngle(m_ConeInsideAngle);
    SetConeOutsideVolume(m_ConeOutsideVolume);
    ConnectChannelGroups();
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    if (AudioClip* clip = GetAudioClip(); clip != nullptr && m_Channel)
        m_Channel.setMode(clip->Is3D() ? sound::kMode3D : sound::kMode2D);
}

// ---- groups and filters -----------------------------------------------------------------------------------------

void AudioSource::ConnectChannelGroups() {
    AudioManager* manager = Manager();
    // Before the kit and its master group exist there is nothing to link to. Callers need no test
    // of their own, and the groups stay null until a later call succeeds.
    if (manager == nullptr || manager->GetSystem() == nullptr || manager->GetMasterGroup() == nullptr)
        return;
    if (m_DryGroup == nullptr)
        AudioManager::CheckKitCall(manager->GetSystem()->createChannelGroup("Dry Group", &m_DryGroup));
    if (m_WetGroup == nullptr)
        AudioManager::CheckKitCall(manager->GetSystem()->createChannelGroup("Wet Group", &m_WetGroup));
    if (m_DryGroup == nullptr || m_WetGroup == nullptr)
        return;
    // Two settings pick one of four parents: whether the listener's effects apply and whether its
    // volume does.
    sound::ChannelGroup* parent = m_BypassListenerEffects
                                      ? (m_IgnoreListenerVolume ? manager->GetNoFXIgnoreVolumeGroup()
                                                                : manager->GetNoFXUseVolumeGroup())
                                      : (m_IgnoreListenerVolume ? manager->GetFXIgnoreVolumeGroup()
                                                                : manager->GetFXUseVolumeGroup());
    // Bypassing links the dry group straight to the parent, so the sound goes around the wet group
    // and its filters. Otherwise the route is dry, wet, parent.
    if (m_BypassEffects) {
        AudioManager::CheckKitCall(parent->addGroup(m_DryGroup));
    } else {
        AudioManager::CheckKitCall(m_WetGroup->addGroup(m_DryGroup));
        AudioManager::CheckKitCall(parent->addGroup(m_WetGroup));
    }
    if (GameObject* go = GetGameObject()) {
        for (int i = 0; i < go->GetComponentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            if (c != nullptr && Object::IsDerivedFrom(c->GetClassID(), kAudioFilterClassID))
                if (sound::DSP* unit = static_cast<AudioFilter*>(c)->GetOrCreateDSP())
                    unit->setActive(!m_BypassEffects);
        }
    }
    // -10000 is the bottom of the room range that a reverb zone accepts, and 0 is its top.
    const int room = m_BypassReverbZones ? -10000 : 0;
    ForEachChannel([&](sound::Channel c, bool, float) { c.setReverbProperties(0, room, 0, 0); });
}

void AudioSource::ReleaseChannelGroups() {
    if (m_DryGroup != nullptr)
        AudioManager::CheckKitCall(m_DryGroup->release());
    if (m_WetGroup != nullptr)
        AudioManager::CheckKitCall(m_WetGroup->release());
    // Null tells ConnectChannelGroups to create new groups next time and makes a second release
    // harmless.
    m_DryGroup = m_WetGroup = nullptr;
}

// Gathers the units of the game object's filters in component order, replacing what was in the
// vector. The create flag reaches script filters only; built-in filters make their unit in either
// case. Returns false when there are none.
bool AudioSource::CollectFilterDSPs(std::vector<sound::DSP*>& units, bool create) {
    units.clear();
    GameObject* go = GetGameObject();
    if (go == nullptr)
        return false;
    // Stays active for the whole walk, so that a script filter unit made on the way is not routed
    // by the audio module as well, which would call back into this source.
    AudioFilterRoutingScope routing;
    for (int i = 0; i < go->GetComponentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (c == nullptr)
            continue;
        sound::DSP* unit = nullptr;
        if (Object::IsDerivedFrom(c->GetClassID(), kAudioFilterClassID))
            unit = static_cast<AudioFilter*>(c)->GetOrCreateDSP();
        else if (Object::IsDerivedFrom(c->GetClassID(), kScriptBehaviourClassID))
            unit = static_cast<ScriptBehaviour*>(c)->GetOrCreateAudioCustomFilterDSP(create);
        if (unit != nullptr)
            units.push_back(unit);
    }
    return !units.empty();
}

// Rebuilds the wet group's chain from the components. Without a wet group it does nothing; Play
// and PlayOneShot call it again once the groups are connected.
void AudioSource::AttachFiltersToWetGroup() {
    if (m_WetGroup == nullptr)
        return;
    std::vector<sound::DSP*> units;
    CollectFilterDSPs(units, true);
    for (sound::DSP* unit : units) {
        // The generator is the source of the sound, so removing it and adding it as an effect
        // would break playback.
        if (unit == m_GeneratorDSP)
            continue;
        // Taken out before it is added, so that repeated calls do not leave a unit in the chain
        // twice.
        AudioManager::CheckKitCall(unit->remove());
        AudioManager::CheckKitCall(m_WetGroup->addDSP(unit));
    }
}

// ---- updates ----------------------------------------------------------------------------------------------------

void AudioSource::UpdateChannels() {
    GameObject* go = GetGameObject();
    if (!GetEnabled() || go == nullptr || !go->IsActive())
        return;
    // Every channel of the source gets the same velocity in a pass (not only the first one updated).
    Transform* transform = go->GetTransform();
    const Vector3f position = transform != nullptr ? transform->GetPosition() : m_LastPosition;
    // Worked out once, before a channel is touched, and kept for the pass. m_LastPosition is moved
    // on only at the end for the same reason.
    m_PassVelocity = CurrentVelocity(position);
    m_InUpdatePass = true;
    for (size_t i = 0; i < m_OneShots.size();) {
        OneShot* shot = m_OneShots[i];
        bool playing = true;
        if (shot->channel.isPlaying(&playing) != sound::kOk)
            playing = false;
        // A one-shot is dropped when it has ended or when it cannot be placed, for example because
        // there is no transform. The index advances only for those kept, since an erase moves the
        // next one into the same slot.
        if (playing && Update3DAttributes(shot->channel)) {
            ++i;
            continue;
        }
        shot->channel.stop();
        delete shot;
        m_OneShots.erase(m_OneShots.begin() + long(i));
    }
    if (m_Channel) {
        bool paused = false;
        // An invalid handle means the kit has already given the channel up, so it is forgotten
        // together with its schedule. A paused channel is kept but not moved.
        if (m_Channel.getPaused(&paused) == sound::kErrInvalidHandle) {
            m_HasScheduledStart = m_HasScheduledEnd = false;
            m_Channel = sound::Channel();
        } else if (!paused) {
            Update3DAttributes(m_Channel);
        }
    }
    m_InUpdatePass = false;
    m_LastPosition = position;
}

// Places one channel in space and applies what depends on distance from the listener. Returns
// false if the channel is gone or the object has no transform, which UpdateChannels takes as a
// reason to drop a one-shot. Without a listener the position is still set and the curves are
// skipped.
bool AudioSource::Update3DAttributes(sound::Channel channel) {
    bool playing = false;
    if (!channel || channel.isPlaying(&playing) == sound::kErrInvalidHandle)
        return false;
    GameObject* go = GetGameObject();
    Transform* transform = go != nullptr ? go->GetTransform() : nullptr;
    if (transform == nullptr)
        return false;
    const Vector3f position = transform->GetPosition();
    const Vector3f velocity = m_InUpdatePass ? m_PassVelocity : CurrentVelocity(position);
    Vector3f cone = QuaternionToEuler(transform->GetRotation());
    cone = Magnitude(cone) > 0.00001f ? Normalize(cone) : Vector3f(0, 0, 0);
    channel.set3DConeOrientation(ToKit(cone));
    sound::Vector p = ToKit(position), v = ToKit(velocity);
    channel.set3DAttributes(&p, &v);
    AudioManager* manager = Manager();
    if (AudioListener* listener = manager != nullptr ? manager->GetAudioListener() : nullptr) {
        const float d = Magnitude(position - listener->GetPosition());
        // MaxDistance may be 0 when MinDistance is: the curves are then read at their start.
        const float t = m_MaxDistance > 0.0f ? d / m_MaxDistance : 0.0f;
        channel.set3DPanLevel(EvaluateDistanceCurve(m_PanLevelCustomCurve, t));
        if (GetAudioClip() != nullptr)
            channel.set3DSpread(EvaluateDistanceCurve(m_SpreadCustomCurve, t) * 360.0f);
        // A low-pass filter beside the source can follow distance too, but a curve of fewer than
        // two keys leaves its cutoff alone.
        if (auto* lowPass = go->QueryComponent<AudioLowPassFilter>();
            lowPass != nullptr && lowPass->m_LowpassLevelCustomCurve.GetKeyCount() >= 2) {
            const float level = EvaluateDistanceCurve(lowPass->m_LowpassLevelCustomCurve, t);
            // Level 0 gives 22000, level 1 gives 10 and level 0.5 gives 11005, so a higher level
            // muffles more.
            lowPass->m_CutoffFrequency = 22000.0f - 21990.0f * level;
            lowPass->Update();
        }
    }
    // During a pass UpdateChannels stores the position itself. Outside one, as when Play starts a
    // channel, it is stored here so that the next velocity is measured from this point.
    if (!m_InUpdatePass)
        m_LastPosition = position;
    return true;
}

// Prefers the rigidbody's own velocity. Otherwise it divides the movement since the last stored
// position by the time step: 0.5 units in 0.02 seconds gives 25 units a second. Without a time
// manager the result is zero.
Vector3f AudioSource::CurrentVelocity(const Vector3f& position) {
    Vector3f velocity;
    if (GameObject* go = GetGameObject(); go != nullptr && GetRigidbodyVelocity(*go, &velocity))
        return velocity;
    TimeManager* time = GetTimeManagerPtr();
    return (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
}
