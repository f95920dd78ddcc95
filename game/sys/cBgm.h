#pragma once

// The music service. Two players, so that one piece fades out while the next fades in; each player has two audio
// sources, one for an intro (or the whole piece) and one for the looping part that follows the intro. Pieces are
// named by eBgmId and described by the table of the built-in asset "Param/BgmSpecObject" (row k is id k + 1);
// their clips come from an asset bundle (loaded through the registry on demand, released by Unload after a scene
// load) or from the built-in resources. Fades and delays run on unscaled time, so the music goes on through a pause.
//
// The game manager calls Init once on its music object, Update once a frame (after cSe::Update) and Unload after
// each scene load; everyone else plays, preloads, stops and ducks. AddAudioSource also equips the effect and voice
// objects. Static service; every operation is safe before Init (it does nothing). Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptableObject.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TavroEngine {
class AudioClip;
class AudioSource;
class GameObject;
} // namespace TavroEngine

namespace Tovrin1::Sys {

enum class eBgmId : int32_t {
    NONE = 0,
    BGM_001,
    SARVEK_FANFARE,
    BGM_MENU_001,
    BGM_VQ7OST_02_19_FAIRDOME,
    BGM_VQ7OST_02_20_PAWLEN,
    BGM_VQ7OST_02_13_GREATSUCCESS,
    BGM_VQ7OST_02_15_CONTINUE,
    BGM_TITLE,
    BGM_HOME,
    BGM_MISSION_SELECT,
    BGM_CUSTOM_WEAPON_BIKE,
    BGM_CUSTOM_ORBIUM,
    BGM_WIN_RESULT,
    BGM_LOSE_CONTINUE,
    BGM_ROULETTE,
    BGM_BATTLE_DAYTIME,
    BGM_BATTLE_EVENING,
    BGM_BATTLE_NIGHT,
    BGM_BATTLE_BOSS01,
    BGM_BATTLE_BOSS02,
    BGM_EVENT_BATTLE,
    BGM_EVENT_BOSS_BATTLE,
    BGM_DAILY_BATTLE,
    BGM_EVENT_BOSS_BATTLE02,
    BGM_MISSION_SELECT02,
    BGM_MISSION_SELECT03,
    BGM_ROULETTE_FANFARE,
    BGM_EXTENSION_HURRY,
    MAX,
};

// One piece: its bundle (null for built-in music), intro and loop clip names, fade times.
class cBgmSpec : public System::Object {
    TAVRO_SCRIPT_CLASS(cBgmSpec, System::Object)
public:
    System::String abName;
    System::String clip0;
    System::String clip1;
    float fin = 0;
    float fout = 0;
    bool isAssetBundle() const { return !abName.IsNull(); }
};

class cBgmSpecObject : public TavroEngine::ScriptableObject {
    TAVRO_SCRIPT_CLASS(cBgmSpecObject, TavroEngine::ScriptableObject)
public:
    System::String m_resourceDir1;
    System::String m_resourceDir2;
    Ref<System::Array<Ref<cBgmSpec>>> m_spec;
};

class cBgmPlayer : public System::Object {
public:
    enum class eStat : int32_t { NONE = 0, PLAY_DELAY, PLAY_FADEIN, PLAY, STOP_FADEOUT, DUCKING_FADE, DUCKING };

    cBgmPlayer(Obj<TavroEngine::AudioSource> audio0, Obj<TavroEngine::AudioSource> audio1);

    void fadeinPlay(const Ref<cBgmSpec>& spec, float fadein);
    void delayPlay(const Ref<cBgmSpec>& spec, float delay);
    void stop();
    void stop(float fadeout);
    void ducking(float volume, float span);
    void update();
    void changeVolume();
    const Ref<cBgmSpec>& spec() const { return m_spec; }
    bool isPlaying();
    bool isAvail();
    System::String ToString() const override;

    // For the service's tests and the debug pages.
    eStat stat() const { return m_stat; }
    float nowVolume() const { return m_nowVolume; }
    float loopDelay() const { return m_loopDelay; }
    const Obj<TavroEngine::AudioSource>& audio0() const { return m_audio0; }
    const Obj<TavroEngine::AudioSource>& audio1() const { return m_audio1; }

private:
    void _play();
    void playFade(float fadein);
    void playNow();
    void _stop();
    float getRealVolume() const;
    void fadeStart(float startVolume, float distVolume, float span_sec);
    void fadeOutOver(float span);
    bool holds(const Ref<cBgmSpec>& spec) const;

    Obj<TavroEngine::AudioSource> m_audio0;
    Obj<TavroEngine::AudioSource> m_audio1;
    Ref<cBgmSpec> m_spec;
    Obj<TavroEngine::AudioClip> m_clip0;
    Obj<TavroEngine::AudioClip> m_clip1;
    eStat m_stat = eStat::NONE;
    float m_nowVolume = 0;
    float m_distVolume = 0;
    float m_speedVolume = 0;
    float m_delay = 0;
    float m_loopDelay = 0;
};

class cBgm {
public:
    static constexpr float DUCKING_VOLUME = 0.5f;
    static constexpr float DUCKING_SPAN = 0.3f;
    static constexpr float FADEIN_SPAN = 0.5f;
    static constexpr float FADEOUT_SPAN = 0.5f;
    static constexpr int32_t PLAYER_SIZE = 2;
    static inline float TITLE_W = 1.0f;

    static void Init(const Obj<TavroEngine::GameObject>& obj);
    static void Play(eBgmId bgmId) { Play(bgmId, FADEIN_SPAN, false); }
    static void Play(eBgmId bgmId, float span, bool crossFade);
    static void Preload(eBgmId bgmId);
    static bool IsPreloaded(eBgmId bgmId);
    static void Stop();
    static void Stop(float fade_span);
    static bool isPlaying();
    // Music plays or is on its way: a piece waiting out its delay or for its bundle to load. A piece whose clip
    // could not be had is neither (nothing will play), nor is a stopped player.
    static bool isComing();
    static void Ducking(float volume, float fade_span);
    static void DuckingIn() { Ducking(DUCKING_VOLUME, DUCKING_SPAN); }
    static void DuckingOut() { Ducking(1.0f, DUCKING_SPAN); }
    static float volume() { return s_volume; }
    static void set_volume(float value);
    static void setVolumePercent(int32_t vol) { set_volume(float(vol) / 100.0f); }
    static void Update();
    static void Unload();
    static void AddUnload(const std::string& abName);
    static Ref<System::Array<Obj<TavroEngine::AudioSource>>> AddAudioSource(const Obj<TavroEngine::GameObject>& obj,
                                                                           int32_t num);
    static Obj<TavroEngine::AudioClip> getClip(const System::String& name, bool isAssetBundle);

    // The service's state, for its tests and the debug pages.
    static Ref<cBgmPlayer> player(int32_t index);
    static int32_t playerIndex() { return s_playerIndex; }
    static const std::vector<std::string>& unloadList() { return s_unload; }
    static const Ref<cBgmSpec>& specToPlay() { return s_specToPlay; }
    static std::string RES_LOCATION1() { return s_resLocation1; }
    static std::string RES_LOCATION2() { return s_resLocation2; }
    // Forgets everything Init set up (players, table, lists); the volume stays.
    static void Reset();

private:
    static Ref<cBgmSpec> getSpec(eBgmId bgmId);
    static std::string getAssetBundleName(eBgmId bgmId);
    static std::string getDir(const System::String& dir);
    static int32_t revPlayerIndex() { return s_playerIndex == 0 ? 1 : 0; }
    static void _play(const Ref<cBgmSpec>& spec, float span, bool crossFade);

    static inline Ref<cBgmPlayer> s_player[PLAYER_SIZE];
    static inline float s_volume = 1.0f;
    static inline int32_t s_playerIndex = 0;
    static inline std::vector<std::string> s_load;
    static inline std::vector<std::string> s_unload;
    static inline std::vector<std::string> s_tmp;
    static inline Ref<cBgmSpec> s_specToPlay;
    static inline float s_spanToPlay = 0;
    static inline bool s_crossFade = false;
    static inline Ref<System::Array<Ref<cBgmSpec>>> s_bgmSpec;
    static inline std::string s_resLocation1 = "Sound/Bgm/";
    static inline std::string s_resLocation2 = "Assets/ABResources/Sound/Bgm/";
};

} // namespace Tovrin1::Sys
