#pragma once

// A duel character's sound player for one animation label. Its manager (mbSePlayerManager) boots the players of the
// label the duel plays and ends the others; a booted player starts the clips of its timed list (cSePlayData) at their
// start times and stops them at their end times, and the label's animation events call its play operations by clip
// name or index into a ring of 32 handles. Clips whose names begin with "na_", "se_kaelo" or "se_duel_kaelo_lv" are
// voices (voice channel, never looped); the rest go to the effect slots. Heavy impacts are muted while a guard
// shield is up and light ones play only then. Main thread.

#include "engine/audio/api/Audio.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/sys/cSeTables.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"

#include <string>
#include <vector>

namespace Tovrin1::Sys {
class cSePlayer;
class cVoicePlayer;
} // namespace Tovrin1::Sys

namespace Tovrin1::Duel {

class cSePlayData : public System::Object {
    TAVRO_SCRIPT_CLASS(cSePlayData, System::Object)
public:
    Obj<TavroEngine::AudioClip> Clip;
    float StartTime = 0;
    float EndTime = 0;
    bool isLoop = false;
};

// One playing sound on the effect or the voice channel (either may be empty: nothing to stop).
struct cSeHandle {
    Ref<Tovrin1::Sys::cSePlayer> se;
    Ref<Tovrin1::Sys::cVoicePlayer> voice;
    bool started = false;
    // Stops the sound and keeps the handle.
    void StopPlayer() const;
    // Stops the sound and forgets it.
    void Stop();
};

class mbSePlayerByAnimation : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbSePlayerByAnimation, TavroEngine::ScriptBehaviour)
public:
    static constexpr int32_t RING_SIZE = 32;

    // A voice by its clip's name.
    static bool IsVoice(const std::string& clip_name);
    static cSeHandle play(const Obj<TavroEngine::AudioClip>& clip, bool isLoop);

    void Awake();
    void Update();
    void boot();
    void end();
    void playByAnime(const Obj<TavroEngine::AudioClip>& clip, bool loop);

    // Animation events.
    void playSeByName(const System::String& name);
    void playSeByIndex(int32_t index);
    void StopIAnimeAudioPlayerByIndex(int32_t index);
    void playBigDamageByName(const System::String& name);
    void playBigDamageByIndex(int32_t index);
    void playSmallDamageByName(const System::String& name);
    void playSmallDamageByIndex(int32_t index);
    void playCommonSe(Tovrin1::Sys::eSeId id);
    void playAudioSource(const System::String& clip_name);
    void stopAudioSource(const System::String& clip_name);

    bool m_Active = false;
    float m_Time = 0;
    std::vector<cSeHandle> m_AudioPlayers;
    std::vector<cSeHandle> m_AnimeAudioPlayers;
    int32_t m_AAPindex = 0;
    std::vector<bool> m_PlayFlags;
    System::String m_Label;
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> m_AudioClips;
    Ref<System::Array<Ref<cSePlayData>>> m_PlayDatas;
    // Ring requests made (tests and the debug overlay read it).
    int32_t m_RingRequests = 0;

private:
    Obj<TavroEngine::AudioSource> findAudioSource(const System::String& clip_name);
    void resetTimedList();
};

} // namespace Tovrin1::Duel
