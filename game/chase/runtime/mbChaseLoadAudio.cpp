/*
 * Places copies of audio prefabs under their owners and plays named sounds out of them. Each copy
 * is registered as the m_ReferAudioObj of a cChaseAudioClip, and later calls find sounds through
 * that component, so Start has to run before anything can be heard from a copy. Appearance and
 * timed sounds run as coroutines; voices start from a flag that Update polls, pass the mode check,
 * and go through PlaySet, VoiceOf and PlayAudio, which hands the clip to a voice player.
 */
#include "game/chase/runtime/mbChaseLoadAudio.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cVoice.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace {

// The object's cChaseAudioClip, added when it has none.
Obj<cChaseAudioClip> AudioClipOf(const Obj<TavroEngine::GameObject>& obj) {
    Obj<cChaseAudioClip> clip = obj->GetComponent<cChaseAudioClip>();
    if (clip == nullptr)
        clip = obj->AddComponent<cChaseAudioClip>();
    return clip;
}

// A copy of `prefab` at the owner's world pose, parented to it.
Obj<TavroEngine::GameObject> CopyUnder(const Obj<TavroEngine::GameObject>& prefab,
                                       const Obj<TavroEngine::Transform>& owner) {
    const Obj<TavroEngine::GameObject> copy =
        TavroEngine::Object::Instantiate(prefab, owner->position(), owner->rotation());
    // Parenting makes the copy move with its owner and be destroyed with it.
    copy->transform()->set_parent(owner);
    return copy;
}

} // namespace

// The comparisons with 0 and 1 are exact, and two names mean both sounds start together. A rate of
// 0.5 gives se_magic_hit_strong with se_magic_hit, 1.5 gives se_magic_hit_weak with se_magic_hit.
// A rate that is not a number fails every test and ends in the weak case.
std::vector<const char16_t*> mbChaseLoadAudio::HitSounds(float rate) {
    if (rate < 0)
        return {u"se_magic_hit_absorption"};
    if (rate == 0)
        return {u"se_magic_hit_invalid"};
    if (rate < 1)
        return {u"se_magic_hit_strong", u"se_magic_hit"};
    if (rate == 1)
        return {u"se_magic_hit"};
    return {u"se_magic_hit_weak", u"se_magic_hit"};
}

void mbChaseLoadAudio::Start() {
    if (m_ReferObject == nullptr)
        return;
    m_SeBody = CopyUnder(m_ReferObject, transform());
    // Set before the coroutine starts, because its PlayAudio calls look the sounds up through this
    // component.
    AudioClipOf(gameObject())->m_ReferAudioObj = m_SeBody;
    StartCoroutine(StartAction());
}

IEnumerator mbChaseLoadAudio::StartAction() {
    // Delays the first sound by a frame, so an m_AppearSe written after Start in the spawning
    // frame is still used.
    co_yield nullptr;
    PlayAudio(m_AppearSe, nullptr);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.1f);
    if (System::String::IsNullOrEmpty(m_AppearSeLoop))
        co_return;
    PlayAudio(m_AppearSeLoop, nullptr);
    // At 0 or below the loop is left playing.
    if (m_AppearSeLoopStop <= 0)
        co_return;
    // Counted from the start of the loop: a value of 2 stops it about 2.1 s after the appearance
    // sound.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(m_AppearSeLoopStop);
    // Looked up again because the component may have gone during the wait.
    if (const Obj<cChaseAudioClip> clip = GetComponent<cChaseAudioClip>(); clip != nullptr)
        clip->StopAudio(m_AppearSeLoop);
}

void mbChaseLoadAudio::PlayAudio(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj) {
    if (const Obj<cChaseAudioClip> clip = GetComponent<cChaseAudioClip>(); clip != nullptr)
        clip->PlayAudioTarget(str, targetObj, false);
}

void mbChaseLoadAudio::PlayHit(float rate) {
    for (const char16_t* name : HitSounds(rate))
        PlayAudio(System::String(name), nullptr);
}

IEnumerator mbChasePlayAudio::StartAction() {
    if (m_StartTime > 0)
        co_yield MakeRef<TavroEngine::WaitForSeconds>(m_StartTime);
    const Obj<cChaseAudioClip> clip = GetComponent<cChaseAudioClip>();
    if (clip != nullptr && !System::String::IsNullOrEmpty(m_SeName))
        clip->PlayAudio(m_SeName);
    // Counts from the moment the sound starts, not from Start: m_StartTime 1 and m_StopTime 3 stop
    // it at about 4 s. At 0 or below it is never stopped here.
    if (m_StopTime > 0) {
        co_yield MakeRef<TavroEngine::WaitForSeconds>(m_StopTime);
        if (clip != nullptr)
            clip->StopAudio(m_SeName);
    }
}

// With picked "ab_hello" and prefabs "voice_cd" and "voice_ab", the code is "ab", the result is 1
// and sound becomes "na_hello". The third character is skipped whatever it is. When -1 is
// returned, sound is left untouched.
int32_t mbChasePlayVoice::VoiceOf(const System::String& picked, const std::vector<System::String>& prefabNames,
                                  System::String& sound) {
    if (System::String::IsNullOrEmpty(picked) || picked.Length() < 2)
        return -1;
    const System::String code = picked.Substring(0, 2);
    for (size_t i = 0; i < prefabNames.size(); ++i) {
        if (!System::String::IsNullOrEmpty(prefabNames[i]) && prefabNames[i].EndsWith(code)) {
            sound = System::String(u"na_") + (picked.Length() > 3 ? picked.Substring(3) : System::String(u""));
            return int32_t(i);
        }
    }
    return -1;
}

void mbChasePlayVoice::Start() {
    if (m_ReferObjects == nullptr)
        return;
    // Same length and order as m_ReferObjects, with null where a prefab is missing, so an index
    // found among the prefabs is valid here too.
    m_SeBody = MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(m_ReferObjects->Length());
    for (int32_t i = 0; i < m_ReferObjects->Length(); ++i) {
        const Obj<TavroEngine::GameObject> prefab = (*m_ReferObjects)[i];
        if (prefab == nullptr)
            continue;
        const Obj<TavroEngine::GameObject> copy = CopyUnder(prefab, transform());
        (*m_SeBody)[i] = copy;
        AudioClipOf(copy)->m_ReferAudioObj = copy;
    }
}

void mbChasePlayVoice::Update() {
    if (!m_Play)
        return;
    // Cleared before the checks, so a refused request is dropped and not retried. Several requests
    // before one Update collapse into the last m_PlaySet.
    m_Play = false;
    if (m_Set == nullptr || m_PlaySet < 0 || m_PlaySet >= m_Set->Length())
        return;
    if (m_Mode != nullptr) {
        // A set without a mode entry plays without a check.
        const int32_t mode = m_PlaySet < m_Mode->Length() ? (*m_Mode)[m_PlaySet] : 0;
        // Knows only the voice PlayAudio last stored in m_VoicePlayer: one started during a chase
        // and without a target object. Modes 1 and 2 take no notice of other voices.
        const bool playing = m_VoicePlayer != nullptr && m_VoicePlayer->isPlaying();
        if (mode == 1 && playing)
            return;
        if (mode == 2 && playing)
            m_VoicePlayer->Stop();
        if (mode != 0 && mode != 1 && mode != 2)
            return;
    }
    PlaySet(m_PlaySet);
}

// Does not look at m_Mode, so a direct call can overlap a playing voice.
void mbChasePlayVoice::PlaySet(int32_t idx) {
    if (m_Set == nullptr || idx < 0 || idx >= m_Set->Length() || m_ReferObjects == nullptr)
        return;
    const Ref<cChaseNames> set = (*m_Set)[idx];
    // Returns before the draw, so an empty set takes nothing from the random sequence.
    if (set == nullptr || set->m_Names == nullptr || set->m_Names->Length() == 0)
        return;
    // Every pick draws, a set of one name too, so the shared sequence the chase's spawns read next is the same
    // whatever a set holds.
    const System::String picked = (*set->m_Names)[TavroEngine::Random::Range(0, set->m_Names->Length())];
    std::vector<System::String> names;
    // A missing prefab still adds an entry, which keeps each position in names equal to the index
    // in m_SeBody.
    for (int32_t i = 0; i < m_ReferObjects->Length(); ++i)
        names.push_back((*m_ReferObjects)[i] != nullptr ? (*m_ReferObjects)[i]->name() : System::String());
    System::String sound;
    const int32_t id = VoiceOf(picked, names, sound);
    if (id >= 0)
        PlayAudio(id, sound, nullptr);
}

// Finds the child whose name equals str exactly and uses its audio source only as the holder of a
// clip; the source itself is not played. An unknown name or a child without a source ends
// silently.
void mbChasePlayVoice::PlayAudio(int32_t id, const System::String& str, const Obj<TavroEngine::GameObject>& targetObj) {
    if (m_SeBody == nullptr || id < 0 || id >= m_SeBody->Length() || (*m_SeBody)[id] == nullptr)
        return;
    const Obj<cChaseAudioClip> clip = (*m_SeBody)[id]->GetComponent<cChaseAudioClip>();
    if (clip == nullptr || clip->m_ReferAudioObj == nullptr)
        return;
    // Read on every call, since it decides below between the chase's voice players and the general
    // one.
    m_MakeRoot = cMakeMap::get_MapRoot();
    const auto transforms = clip->m_ReferAudioObj->GetComponentsInChildren<TavroEngine::Transform>();
    Obj<TavroEngine::GameObject> found;
    for (int32_t i = 0; i < transforms->Length() && found == nullptr; ++i)
        if ((*transforms)[i]->gameObject()->name() == str)
            found = (*transforms)[i]->gameObject();
    if (found == nullptr)
        return;
    Obj<TavroEngine::AudioSource> source;
    if (targetObj != nullptr) {
        const Obj<TavroEngine::GameObject> copy = TavroEngine::Object::Instantiate(found);
        copy->transform()->set_parent(targetObj->transform());
        // Has to follow set_parent: a local position of zero then means the target's own position,
        // while before parenting it would mean the world origin.
        copy->transform()->set_localPosition(TavroEngine::Vector3());
        source = copy->GetComponent<TavroEngine::AudioSource>();
    } else {
        source = found->GetComponent<TavroEngine::AudioSource>();
    }
    if (source == nullptr)
        return;
    if (m_MakeRoot == nullptr) {
        // Without a map root no player is kept, so m_VoicePlayer still holds whatever an earlier
        // chase voice left there.
        Tovrin1::Sys::cVoice::Play(source->clip());
        return;
    }
    const Ref<Tovrin1::Sys::cVoicePlayer> player = cChaseVoice::Play(source->clip(), false);
    // A voice on a target object is not remembered, so a later request in mode 2 cannot cut it
    // off.
    if (targetObj == nullptr)
        m_VoicePlayer = player;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseNames, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cChaseNames::m_Names>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseLoadAudio, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseLoadAudio::m_ReferObject, &mbChaseLoadAudio::m_AppearSe, &mbChaseLoadAudio::m_AppearSeLoop,
                 &mbChaseLoadAudio::m_AppearSeLoopStop, &mbChaseLoadAudio::m_SeObjOrg, &mbChaseLoadAudio::m_SeBody>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChasePlayAudio, "", "Tovrin1.dll") {
    klass.Fields<&mbChasePlayAudio::m_StartTime, &mbChasePlayAudio::m_SeName, &mbChasePlayAudio::m_StopTime>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChasePlayVoice, "", "Tovrin1.dll") {
    klass.Fields<&mbChasePlayVoice::m_ReferObjects, &mbChasePlayVoice::m_Set, &mbChasePlayVoice::m_PlaySet,
                 &mbChasePlayVoice::m_Play, &mbChasePlayVoice::m_Mode, &mbChasePlayVoice::m_SeBody,
                 &mbChasePlayVoice::m_MakeRoot>();
}
