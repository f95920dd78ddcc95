#pragma once

// The sound-effect service. Three ways to play an effect, each by menu id, by asset path or by clip: one-shot on a
// shared source (any number overlap, no handle), in one of eight pooled slots (loop and pitch, a handle), or on a
// game object's own source, which the service gives fixed 3D settings. Play(audio) takes over a source someone
// else prepared. Within one frame only the first play of a clip name is heard: later plays of that name start at
// volume 0 (the over-play rule; Play(audio) is exempt). The service volume multiplies each player's own factor.
//
// The game manager calls Init once on its effect object (nine sources: one-shot and eight slots) and Update once a
// frame before cBgm::Update; the pause service pauses and resumes it (one-shots are never paused, so the pause
// menu's own sounds play). Static service; before Init nothing plays and StopAll does nothing. Main thread only.
//
// mbSePlayer plays one effect on its own object without the service (it sits on objects of the game's data).

#include "engine/script/Obj.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/sys/cSeTables.h"
#include "game/sys/iAudioPlayer.h"
#include "platform/runtime/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TavroEngine {
class AudioClip;
class AudioSource;
class GameObject;
} // namespace TavroEngine

namespace Tovrin1::Sys {

class cSePlayer : public System::Object, public iAudioPlayer {
public:
    explicit cSePlayer(Obj<TavroEngine::AudioSource> audio) : m_audio(std::move(audio)) {}

    void play(const Obj<TavroEngine::AudioClip>& clip, bool loop, float vol);
    void playOneShot(const Obj<TavroEngine::AudioClip>& clip, float vol);
    void changeVolume();
    bool AudioSourceOk();
    void pause();
    void play();
    bool isPause() const { return m_pause; }
    bool isAvail() { return m_pause || isPlaying(); }
    float pan();
    void set_pan(float value);
    const Obj<TavroEngine::AudioSource>& audio() const { return m_audio; }

    void Stop() override;
    bool isPlaying() override;
    float pitch() override;
    void set_pitch(float value) override;
    float volume() override { return m_volume; }
    void set_volume(float value) override;

private:
    Obj<TavroEngine::AudioSource> m_audio;
    float m_volume = 1.0f;
    bool m_pause = false;
};

class cSe {
public:
    static constexpr int32_t SLOT_SIZE = 8;
    static constexpr const char* SE_ASSET_PATH = "Assets/ABResources/Sound/Se/";
    static constexpr const char* SE_ASSET_HOUND_PATH = "Assets/ABResources/Sound/Se/Enemy/en_007001/";
    static constexpr const char* GET_ENERGY = "Assets/ABResources/Sound/Se/get_energy.wav";
    static constexpr const char* SWORD_HIT = "Assets/ABResources/Sound/Se/se_sword_hit_02.wav";
    static constexpr const char* BOSS_MAGIC_CAST = "Assets/ABResources/Sound/Se/se_boss_magic_cast.wav";
    static constexpr const char* MAGIC_ICE_BULLET = "Assets/ABResources/Sound/Se/se_boss_magic_ice_bullet.wav";
    static constexpr const char* ENEMY_BIKE_RUN = "Assets/ABResources/Sound/Se/se_bike_enemy_loop.wav";
    static constexpr const char* MAGIC_LIGHTNING_LOOP = "Assets/ABResources/Sound/Se/se_boss_magic_lightning_loop.wav";
    static constexpr const char* HOUND_APPEAR = "Assets/ABResources/Sound/Se/Enemy/en_007001/se_talvorn_arrive.wav";
    static constexpr const char* HOUND_ERASE = "Assets/ABResources/Sound/Se/Enemy/en_007001/se_talvorn_erase.wav";
    static constexpr const char* HOUND_RUN =
        "Assets/ABResources/Sound/Se/Enemy/en_007001/se_talvorn_footstep_loop.wav";
    static constexpr const char* HOUND_SPIN_ATTACK_LOOP =
        "Assets/ABResources/Sound/Se/Enemy/en_007001/se_hound_spin_attack_loop.wav";
    static constexpr const char* PLAYER_BIKE_RUN = "Assets/ABResources/Sound/Se/se_bike_player_loop.wav";
    static constexpr const char* REVOLVER_ON = "Assets/ABResources/Sound/Se/get_orbrevolver.wav";
    static constexpr const char* REVOLVER_ROT = "Assets/ABResources/Sound/Se/se_slot_roll_loop.wav";
    static constexpr const char* REVOLVER_ROT_SLOW = "Assets/ABResources/Sound/Se/se_slot_roll_slow_loop.wav";
    static constexpr const char* REVOLVER_STOP = "Assets/ABResources/Sound/Se/se_slot_stop.wav";
    static constexpr const char* FEVER_GEAR_ACTIVATE = "Assets/ABResources/Sound/Se/fever_gear_activate.wav";
    static constexpr const char* SKILL_ACTIVATE = "Assets/ABResources/Sound/Se/se_spell_activate.wav";
    static constexpr const char* SKILL_STATUS_UP = "Assets/ABResources/Sound/Se/se_skill_status_up.wav";
    static constexpr const char* ATTACK_TO_WEAK = "Assets/ABResources/Sound/Se/se_atk_weak_attr.wav";
    static constexpr const char* ATTACK_TO_STRONG = "Assets/ABResources/Sound/Se/se_atk_strong_attr.wav";
    static constexpr const char* COUNT_DOWN = "Assets/ABResources/Sound/Se/se_mode_duel_countdown.wav";
    static constexpr const char* INTO_DUEL = "Assets/ABResources/Sound/Se/se_mode_into_duel.wav";
    static constexpr const char* ENEMY_BIKE_CRASH = "Assets/ABResources/Sound/Se/bike_crash.wav";
    static constexpr const char* PLAYER_BIKE_DRIFT = "Assets/ABResources/Sound/Se/se_bike_drift_loop.wav";
    static constexpr const char* HOUND_ATTACK = "Assets/ABResources/Sound/Se/se_talvon_attack.wav";

    static void Init(const Obj<TavroEngine::GameObject>& obj);
    static float volume() { return s_volume; }
    static void set_volume(float value);
    static void setVolumePercent(int32_t vol) { set_volume(float(vol) / 100.0f); }

    static void PlayOneShot(eSeId id);
    static void PlayOneShot(const std::string& seAssetPath);
    static void PlayOneShot(const Obj<TavroEngine::AudioClip>& clip);
    // A missing clip plays nothing and answers null.
    static Ref<cSePlayer> PlaySlot(eSeId id, bool loop, float pitch);
    static Ref<cSePlayer> PlaySlot(const std::string& seAssetPath, bool loop, float pitch);
    static Ref<cSePlayer> PlaySlot(const Obj<TavroEngine::AudioClip>& clip, bool loop, float pitch);
    static void PlayOneShot(const Obj<TavroEngine::GameObject>& obj, eSeId id);
    static void PlayOneShot(const Obj<TavroEngine::GameObject>& obj, const std::string& seAssetPath);
    static void PlayOneShot(const Obj<TavroEngine::GameObject>& obj, const Obj<TavroEngine::AudioClip>& clip);
    // A missing clip plays nothing; the object's source is answered all the same.
    static Obj<TavroEngine::AudioSource> PlayAtObj(const Obj<TavroEngine::GameObject>& obj, eSeId id, bool loop,
                                                   float pitch);
    static Obj<TavroEngine::AudioSource> PlayAtObj(const Obj<TavroEngine::GameObject>& obj,
                                                   const std::string& seAssetPath, bool loop, float pitch);
    static Obj<TavroEngine::AudioSource> PlayAtObj(const Obj<TavroEngine::GameObject>& obj,
                                                   const Obj<TavroEngine::AudioClip>& clip, bool loop, float pitch);
    static Ref<cSePlayer> Play(const Obj<TavroEngine::AudioSource>& audio);
    static void Update();
    static void PauseAll(bool release);
    static void StopAll();

    // The menu ids' clips: built-in paths (no "Assets/" prefix, no extension); empty for ids without an effect.
    static std::string getFname(eSeId id);
    static std::string getAssetPath(eSeId id);

    // The service's state, for its tests and the debug pages.
    static const Ref<cSePlayer>& oneShotPlayer() { return s_oneShot; }
    static Ref<cSePlayer> slot(int32_t index);
    static size_t activeCount() { return s_active.size(); }
    static bool isPause() { return s_pauseFlag; }
    // Forgets everything Init set up; the volume stays.
    static void Reset();

private:
    static Obj<TavroEngine::AudioClip> getClip(const std::string& seAssetPath);
    static Obj<TavroEngine::AudioSource> getAudioSource(const Obj<TavroEngine::GameObject>& obj);
    static void _3dSetting(const Obj<TavroEngine::AudioSource>& audio);
    static void initAudio(const Obj<TavroEngine::AudioSource>& audio);
    static void addPlayer(const Ref<cSePlayer>& player);
    static bool isOverPlay(const Obj<TavroEngine::AudioClip>& clip);
    static Ref<cSePlayer> getPlayerForPlay();
    static void pauseEnter();
    static void pauseExit();
    static void deletePass();

    static inline Ref<cSePlayer> s_oneShot;
    static inline Ref<cSePlayer> s_slot[SLOT_SIZE];
    static inline float s_volume = 1.0f;
    static inline std::vector<Ref<cSePlayer>> s_active;
    static inline std::vector<std::string> s_clip;
    static inline std::vector<Ref<cSePlayer>> s_delete;
    static inline bool s_pauseFlag = false;
};

} // namespace Tovrin1::Sys

// Plays one effect on its own game object, outside the service (the service's volume does not apply).
class mbSePlayer : public MyScriptBehaviour, public Tovrin1::Sys::iAudioPlayer {
    TAVRO_SCRIPT_CLASS(mbSePlayer, MyScriptBehaviour)
public:
    void Play(const Obj<TavroEngine::AudioClip>& clip, bool loop, float pitch, float volume);
    void DestroyObj();

    void Stop() override;
    bool isPlaying() override;
    float pitch() override;
    void set_pitch(float value) override;
    float volume() override;
    void set_volume(float value) override;

private:
    void Awake();
    Obj<TavroEngine::AudioSource> source();
};
