#pragma once

// The sound behaviour of enemies, bosses and course objects. Indexed play (PlaySe) picks a clip of m_AudioClip by
// code: the clip is code mod 100, the action code div 100 (0 play once, 1 start a loop, 2 stop it; 3 and up do
// nothing). Named play (PlayAudio) finds the audio source so named below the prefab instance m_ReferAudioObj: names
// beginning "na_" (with something after it) play as voices, the rest as effects, "se_cry" and "se_scream" at a
// random pitch. In a stage everything goes through the chase wrappers (cChaseSe, cChaseVoice), which stay silent
// while the stage closes unless m_ForcePlay; outside a stage the object's own sources play directly.
// Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/Obj.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class AudioClip;
class AudioSource;
class GameObject;
} // namespace TavroEngine

class cChaseAudioClip : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseAudioClip, TavroEngine::ScriptBehaviour)
public:
    static constexpr float SE_PITCH_RANGE_MIN = 0.9f;
    static constexpr float SE_PITCH_RANGE_MAX = 1.3f;
    static constexpr const char* SE_CRY = "se_cry";
    static constexpr const char* SE_SCREAM = "se_scream";
    static inline const char* SE_LOOP_ALL = "se_loop_all";

    bool m_PlayerSe = false;
    Obj<TavroEngine::GameObject> m_ReferAudioObj;
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> m_AudioClip;
    Ref<System::Array<Obj<TavroEngine::AudioSource>>> m_AS;
    Obj<TavroEngine::GameObject> m_MakeRoot;
    bool m_ForcePlay = false;

    void Start();
    void Update() {}
    void NewEvent() {}

    static bool IsRandomPitch(const System::String& str);
    void PlaySe(int32_t idx);
    void PlayAudio(const System::String& str);
    void PlayAudioTarget(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj, bool forcePlay);
    void StopAudio(const System::String& str);
    // Needs no clip: "se_loop_all" stops every looping source on the target and under it, another name the first
    // descendant of that name.
    static void StopAudio(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj);

private:
    static Obj<TavroEngine::Transform> FindBelow(const Obj<TavroEngine::GameObject>& root, const System::String& name);
    static bool IsVoice(const System::String& str);
    static float PitchFor(const System::String& str);
    void PlayFound(const Obj<TavroEngine::AudioSource>& source, bool voice, float pitch, bool forcePlay);
};
