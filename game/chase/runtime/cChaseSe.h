#pragma once

// The chase's sound wrappers over the game's effect and voice services: every request is dropped while no stage
// runs (m_MakeMap null) or the running stage is closing, so no sound starts in the closing sequence or after the
// scene has left the chase. A dropped request does nothing and answers null. The stage manager sets m_MakeMap of
// both when its stage starts and clears it when it is destroyed. Enemies, bullets, bosses, the player, the HUD and
// the stage call them directly. Main thread only.

#include "engine/script/Obj.h"
#include "game/sys/cSe.h"
#include "game/sys/cVoice.h"

#include <string>

class cMakeMap;

class cChaseSe {
public:
    using eSeId = Tovrin1::Sys::eSeId;
    using AudioClipObj = Obj<TavroEngine::AudioClip>;
    using GameObjectObj = Obj<TavroEngine::GameObject>;
    using SourceObj = Obj<TavroEngine::AudioSource>;
    using PlayerRef = Ref<Tovrin1::Sys::cSePlayer>;

    static inline Obj<cMakeMap> m_MakeMap;

    static bool IsSeNG();

    static void PlayOneShot(eSeId id);
    static void PlayOneShot(const std::string& seAssetPath);
    static void PlayOneShot(const AudioClipObj& clip);
    static void PlayOneShot(const GameObjectObj& obj, eSeId id);
    static void PlayOneShot(const GameObjectObj& obj, const std::string& seAssetPath);
    static void PlayOneShot(const GameObjectObj& obj, const AudioClipObj& clip);

    static PlayerRef PlaySlot(eSeId id, bool loop, float pitch = 1.0f);
    static PlayerRef PlaySlot(const std::string& seAssetPath, bool loop, float pitch = 1.0f);
    static PlayerRef PlaySlot(const AudioClipObj& clip, bool loop, float pitch = 1.0f);

    static SourceObj PlayAtObj(const GameObjectObj& obj, eSeId id, bool loop, float pitch = 1.0f);
    static SourceObj PlayAtObj(const GameObjectObj& obj, const std::string& seAssetPath, bool loop, float pitch = 1.0f);
    static SourceObj PlayAtObj(const GameObjectObj& obj, const AudioClipObj& clip, bool loop, float pitch);
    // The most used entry. A loop, or a one-shot with DontAttach, follows obj. Any other one-shot is detached so
    // that it outlives obj: it plays on a new object "audio" under the player's object, placed where obj is, which
    // removes itself 0.2 s after the clip's end.
    static SourceObj PlayAtObj(const GameObjectObj& obj, const AudioClipObj& clip, bool loop, bool DontAttach);
    // The object that carries a detached one-shot: "audio" under the player's object, placed where obj is, removed
    // 0.2 s after clipLength seconds. Null without a player or obj.
    static GameObjectObj DetachedCarrier(const GameObjectObj& obj, float clipLength);
    // Plays obj's own source (its clip and loop setting) at the pitch; forcePlay lets it through a closing stage.
    static void PlayAudio(const GameObjectObj& obj, float pitch, bool forcePlay);
};

class cChaseVoice {
public:
    static inline Obj<cMakeMap> m_MakeMap;

    static bool IsVoiceNG();
    static Ref<Tovrin1::Sys::cVoicePlayer> Play(const Obj<TavroEngine::AudioClip>& clip, bool forcePlay);
};
