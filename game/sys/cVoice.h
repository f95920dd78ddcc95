#pragma once

// The voice service: characters' voice lines on two players. Every clip belongs to a character through the voice
// table of the built-in asset "Param/VoiceSpecObject" (a clip without a row is character 0); a character speaks
// on one player at a time, so a new line of a character cuts the line it is still speaking. With both players busy
// with other characters, player 0's line is cut.
//
// The game manager calls Init in its Start, on an object of the service's own (CreatePlayerObject); before that
// every call does nothing (plays answer null). The pause service pauses and resumes it with the effects; there is
// no per-frame update. Static service, main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptableObject.h"
#include "game/sys/iAudioPlayer.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace TavroEngine {
class AudioClip;
class AudioSource;
class GameObject;
} // namespace TavroEngine

namespace Tovrin1::Sys {

class cVoiceSpec : public System::Object {
    TAVRO_SCRIPT_CLASS(cVoiceSpec, System::Object)
public:
    System::String name;
    int32_t chara = 0;
    bool ducking = false;
};

class cVoiceSpecObject : public TavroEngine::ScriptableObject {
    TAVRO_SCRIPT_CLASS(cVoiceSpecObject, TavroEngine::ScriptableObject)
public:
    Ref<System::Array<Ref<cVoiceSpec>>> m_spec;
};

class cVoicePlayer : public System::Object, public iAudioPlayer {
public:
    explicit cVoicePlayer(Obj<TavroEngine::AudioSource> audio) : m_audio(std::move(audio)) {}

    void play(const Obj<TavroEngine::AudioClip>& clip, const Ref<cVoiceSpec>& spec);
    void stop();
    void changeVolume();
    float getRealVolume() const;
    // The speaking character while playing or paused by the service, else -1.
    int32_t chara();
    // The line's name while playing or paused, else empty.
    std::string name();
    void pause();
    void play();
    bool isPause() const { return m_pause; }
    bool isAvail() { return m_pause || isPlaying(); }
    float pan();
    void set_pan(float value);
    const Obj<TavroEngine::AudioSource>& audio() const { return m_audio; }

    void Stop() override { stop(); }
    bool isPlaying() override;
    float pitch() override;
    void set_pitch(float value) override;
    float volume() override { return m_volume; }
    void set_volume(float value) override;

private:
    Obj<TavroEngine::AudioSource> m_audio;
    Ref<cVoiceSpec> m_spec;
    float m_volume = 1.0f;
    bool m_pause = false;
};

class cVoice {
public:
    static constexpr int32_t PLAYER_SIZE = 2;
    static constexpr const char* SPEC_PATH = "Param/VoiceSpecObject";

    // A new object kept across scene loads, for Init (the game manager has no voice object in its scene).
    static Obj<TavroEngine::GameObject> CreatePlayerObject();
    static void Init(const Obj<TavroEngine::GameObject>& obj);
    // A null clip, or a call before Init, plays nothing and answers null.
    static Ref<cVoicePlayer> Play(const Obj<TavroEngine::AudioClip>& clip);
    // Draws from the whole array; an empty or null array plays nothing and answers null.
    static Ref<cVoicePlayer> PlayRandom(const Ref<System::Array<Obj<TavroEngine::AudioClip>>>& clip);
    static void Stop(const Obj<TavroEngine::AudioClip>& clip);
    static void Stop(int32_t chara);
    static void Stop(const Ref<cVoicePlayer>& player);
    static bool IsPlaying(const Obj<TavroEngine::AudioClip>& clip);
    static bool IsPlaying(int32_t chara);
    static bool IsPlaying(const Ref<cVoicePlayer>& player);
    static float volume() { return s_volume; }
    static void set_volume(float value);
    static void setVolumePercent(int32_t vol) { set_volume(float(vol) / 100.0f); }
    // The pause service's hold and release of the speaking lines (false: hold, true: release).
    static void PauseAll(bool release);
    static void StopAll();

    // The service's state, for its tests and the debug pages.
    static Ref<cVoicePlayer> player(int32_t index);
    static bool isPause() { return s_pauseFlag; }
    static size_t specCount() { return s_spec.size(); }
    // Forgets everything Init set up; the volume stays.
    static void Reset();

private:
    static void pauseEnter();
    static void pauseExit();
    static Ref<cVoiceSpec> getSpec(const std::string& name);
    static Ref<cVoicePlayer> getPlayer(int32_t chara);
    static Ref<cVoicePlayer> getPlayerForPlay(int32_t chara);

    static inline Ref<cVoicePlayer> s_player[PLAYER_SIZE];
    static inline float s_volume = 1.0f;
    static inline std::unordered_map<std::string, Ref<cVoiceSpec>> s_spec;
    static inline bool s_pauseFlag = false;
};

} // namespace Tovrin1::Sys
