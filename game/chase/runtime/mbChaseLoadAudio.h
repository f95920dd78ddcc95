#pragma once

// Sounds and voices on course objects, enemies and stage objects. None mixes: every sound goes through the named
// sounds of cChaseAudioClip and the voice players of the chase audio.
// - mbChaseLoadAudio: puts a copy of its audio prefab (a tree of named audio sources) under its object, points
//   the object's cChaseAudioClip at it, plays an appearance sound and an optional appearance loop (stopped after
//   m_AppearSeLoopStop seconds when that is above 0), and plays the hit sounds of magic attacks (PlayHit).
// - mbChasePlayAudio: plays one named sound of its object after m_StartTime and stops it after m_StopTime.
// - mbChasePlayVoice: voice prefabs for several characters (the last two characters of a prefab's name are its
//   character code) and sets of voice names ("<code><separator><name>"); the stage asks for a set by writing
//   m_PlaySet and setting m_Play, and the next Update plays one name picked at random, as "na_<name>" from the
//   first prefab of that character. m_Mode per set: 0 plays at once, 1 does not interrupt a playing voice, 2 stops
//   it and plays, any other value plays nothing.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::Sys {
class cVoicePlayer;
}

// One voice set: a list of names.
class cChaseNames : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseNames, System::Object)

public:
    Ref<System::Array<System::String>> m_Names;
};

class mbChaseLoadAudio : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseLoadAudio, TavroEngine::ScriptBehaviour)

public:
    Obj<TavroEngine::GameObject> m_ReferObject;
    System::String m_AppearSe = System::String(u"");
    System::String m_AppearSeLoop = System::String(u"");
    float m_AppearSeLoopStop = 0;
    Obj<TavroEngine::GameObject> m_SeObjOrg;
    Obj<TavroEngine::GameObject> m_SeBody;

    // The hit sounds of an attack's attribute rate, in the order they play.
    static std::vector<const char16_t*> HitSounds(float rate);

    void PlayAudio(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj);
    void PlayHit(float rate);
    IEnumerator StartAction();

    void Awake() {}
    void Start();
};

class mbChasePlayAudio : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChasePlayAudio, TavroEngine::ScriptBehaviour)

public:
    float m_StartTime = 0;
    System::String m_SeName = System::String(u"");
    float m_StopTime = 0;

    IEnumerator StartAction();

    void Awake() {}
    void Start() { StartCoroutine(StartAction()); }
};

class mbChasePlayVoice : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChasePlayVoice, TavroEngine::ScriptBehaviour)

public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_ReferObjects;
    Ref<System::Array<Ref<cChaseNames>>> m_Set;
    int32_t m_PlaySet = 0;
    bool m_Play = false;
    Ref<System::Array<int32_t>> m_Mode;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_SeBody;
    Obj<TavroEngine::GameObject> m_MakeRoot;
    Ref<Tovrin1::Sys::cVoicePlayer> m_VoicePlayer;

    // The prefab index and sound name of a picked voice name: the first prefab whose name ends with the name's
    // first two characters, and "na_" followed by the name from its fourth character; index -1 when none matches.
    static int32_t VoiceOf(const System::String& picked, const std::vector<System::String>& prefabNames,
                           System::String& sound);

    void PlaySet(int32_t idx);
    void PlayAudio(int32_t id, const System::String& str, const Obj<TavroEngine::GameObject>& targetObj);

    void Awake() {}
    void Start();
    void Update();
};
